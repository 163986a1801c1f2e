// The remaining rooms board: 31 days of the four lodgings from the chosen
// date, counts in brackets where the second count is zero or less, repeated
// dates blank, Saturdays red, and a new search after Cancel.
#include "operations/fas070_remaining_rooms.h"
#include "app/running_values.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace fas070_test {

using namespace boards_test;
using operations::TfrmFAS070;

const char *kDays[] = {"일", "월", "화", "수", "목", "금", "토"};

// Counts for every day of December 2026 and January 2027: for each lodging
// two seasons (1002 also two exclusive codes); the first count is the day
// of the month, the second that minus 10 (zero or less until the 10th).
void seedCounts(db::Connection &c) {
    db::Transaction tx(c);
    db::Query a(c, QStringLiteral("INSERT INTO CA002VE (USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code, "
                                  "Use_Date_View, r_h, r_na, r_dx, r_ss, r_ya) VALUES (:d, :u, :s, :e, :v, :n, :n, "
                                  ":n, :n, :n)"));
    db::Query b(c, QStringLiteral("INSERT INTO CA009VE (USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code, r_h0, "
                                  "r_na0, r_dx0, r_ss0, r_ya0) VALUES (:d, :u, :s, :e, :n, :n, :n, :n, :n)"));
    for (QDate d(2026, 12, 1); d <= QDate(2027, 1, 31); d = d.addDays(1)) {
        const QString ymd = d.toString(QStringLiteral("yyyyMMdd"));
        const QString view = d.toString(QStringLiteral("MM/dd")) + QStringLiteral(" (") +
                             QString::fromUtf8(kDays[d.dayOfWeek() % 7]) + QStringLiteral(")");
        for (const char *u : {"1001", "1002", "1003", "1004"})
            for (const char *e : {"01", "02"}) {
                if (e[1] == '2' && QLatin1String(u) != QLatin1String("1002"))
                    continue;
                for (const char *season : {"A", "B"}) {
                    a.setParam("d", ymd).setParam("u", QString::fromLatin1(u)).setParam("s", QString::fromLatin1(season))
                        .setParam("e", QString::fromLatin1(e)).setParam("v", view).setParam("n", d.day());
                    a.exec();
                    // Season B of 1004 has no partner and is never shown.
                    if (QLatin1String(u) == QLatin1String("1004") && season[0] == 'B')
                        continue;
                    b.setParam("d", ymd).setParam("u", QString::fromLatin1(u)).setParam("s", QString::fromLatin1(season))
                        .setParam("e", QString::fromLatin1(e)).setParam("n", d.day() - 10);
                    b.exec();
                }
            }
    }
    tx.commit();
}

class Fas070Test : public BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        if (IsSkipped())
            return;
        seedCounts(db());
        s = std::make_unique<TfrmFAS070>();
        s->ensureCreated();
        ASSERT_TRUE(showActive(s.get()));
    }
    void search(const QString &from) {
        static_cast<platform::TwMaskEdit *>(s->med_From_Date)->setValue(from);
        QTest::keyClick(s.get(), Qt::Key_F3);
    }
    std::unique_ptr<TfrmFAS070> s;
};

TEST_P(Fas070Test, ThirtyOneDaysWithBracketsBlankRepeatsAndRedSaturdays) {
    // Shown: today, no search, the youth hostel's tab; no print or Excel.
    EXPECT_EQ(static_cast<platform::TwMaskEdit *>(s->med_From_Date)->value(), kToday);
    EXPECT_EQ(s->wlbl_Yoil->text(), QStringLiteral("화요일"));
    EXPECT_EQ(s->pgcMain->currentIndex(), 3);
    EXPECT_EQ(s->rgr_Youth->rowCount(), 0);
    EXPECT_TRUE(s->bbtPrint->isHidden());
    EXPECT_TRUE(s->bbtExcel->isHidden());
    EXPECT_TRUE(s->bbtPreview->isHidden());

    search(QStringLiteral("20261201"));
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_EQ(s->pgcMain->currentIndex(), 0);
    EXPECT_EQ(s->wlbl_Yoil->text(), QStringLiteral("화요일"));
    // 31 days of December: two seasons (and 1002 two exclusive codes) a day.
    ASSERT_EQ(s->rgr_Family->rowCount(), 31 * 4);
    ASSERT_EQ(s->rgr_Hanul->rowCount(), 31 * 2);
    ASSERT_EQ(s->rgr_Blta->rowCount(), 31 * 2);
    ASSERT_EQ(s->rgr_Youth->rowCount(), 31);   // season B has no second count
    // The family hotel: date, exclusive code, HoneyMoon; repeats blank.
    EXPECT_EQ(rows(s->rgr_Family, {0, 1, 2}).mid(0, 5),
              (QStringList{"12/01 (화)|일반객실|[1]", "||[1]", "|전용객실|[1]", "||[1]", "12/02 (수)|일반객실|[2]"}));
    // On the 10th the second count is 0: brackets; on the 11th plain.
    EXPECT_EQ(s->rgr_Hanul->cell(18, 1), QStringLiteral("[10]"));
    EXPECT_EQ(s->rgr_Hanul->cell(20, 1), QStringLiteral("11"));
    EXPECT_EQ(s->rgr_Hanul->cell(21, 0), QString());
    // Belta repeats its dates; the suite titles are the site's; a type with
    // neither count shows empty.
    EXPECT_EQ(s->rgr_Blta->cell(1, 0), QStringLiteral("12/01 (화)"));
    EXPECT_EQ(s->rgr_Blta->column(12).title, QStringLiteral("SS"));
    EXPECT_EQ(s->rgr_Blta->cell(40, 12), QStringLiteral("21"));
    EXPECT_EQ(s->rgr_Blta->cell(40, 2), QString());
    EXPECT_EQ(s->rgr_Youth->cell(30, 0), QStringLiteral("12/31 (목)"));

    // Saturdays (5 December) are red in every grid; other days and blank cells not.
    for (platform::Grid *g : s->grids()) {
        const int perDay = g->rowCount() / 31;
        const auto colourOf = [g](int row) {
            platform::CellStyle style;
            emit g->drawCell(row, 0, style);
            return style.foreground;
        };
        EXPECT_EQ(colourOf(4 * perDay), QColor(Qt::red)) << g->objectName().toStdString();
        EXPECT_FALSE(colourOf(3 * perDay).isValid()) << g->objectName().toStdString();
        if (perDay > 1 && g != s->rgr_Blta) {
            EXPECT_FALSE(colourOf(4 * perDay + 1).isValid());
        }
    }

    // Cancel empties all four; a search from the 2nd reaches 2 January.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    for (platform::Grid *g : s->grids())
        EXPECT_EQ(g->rowCount(), 0);
    EXPECT_TRUE(s->panSearch->isEnabled());
    search(QStringLiteral("20261202"));
    ASSERT_EQ(s->rgr_Youth->rowCount(), 31);
    EXPECT_EQ(s->rgr_Youth->cell(0, 0), QStringLiteral("12/02 (수)"));
    EXPECT_EQ(s->rgr_Youth->cell(30, 0), QStringLiteral("01/01 (금)"));
    EXPECT_EQ(s->rgr_Family->rowCount(), 31 * 4);
}

TEST(RemainingRooms, SaturdayIsReadFromBytesEightAndNineOfTheDateText) {
    const struct {
        const char *text;
        bool saturday;
    } cases[] = {{"12/05 (토)", true}, {"12/06 (일)", false}, {"1205 (토)", false}, {"12/05 토", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(operations::IsSaturdayText(QString::fromUtf8(c.text)), c.saturday) << c.text;
}

PILO_DB_TEST_SUITE(Fas070Test);

} // namespace fas070_test
