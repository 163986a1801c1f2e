// The booking board by hour driven as a user: the outlet types offered, the
// count of lines per hour, cancelled contracts left out, open date bounds,
// the merged outlet, a cell's lines with both staff names and their sum, the
// required outlet, and the two report windows.
#include "operations/fas040_booking_board.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fas040_test {

using namespace boards_test;
using operations::TfrmFAS040;

class Fas040Test : public BoardsTest {
protected:
    void SetUp() override {
        BoardsTest::SetUp();
        if (IsSkipped())
            return;
        s = std::make_unique<TfrmFAS040>();
        s->ensureCreated();
        ASSERT_TRUE(showActive(s.get()));
    }
    void search(int type, const QString &outlet, const QString &from, const QString &to) {
        if (!s->panSearch->isEnabled())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        s->cmb_Upjang_Type->setCurrentIndex(type);
        s->wedt_Upjang_Code->setText(outlet);
        static_cast<platform::TwMaskEdit *>(s->med_From_Date)->setValue(from);
        static_cast<platform::TwMaskEdit *>(s->med_To_Date)->setValue(to);
        QTest::keyClick(s.get(), Qt::Key_F3);
    }
    // "outlet|day|hour=count ..." of every row.
    QStringList board() const {
        QStringList out;
        for (int r = 0; r < s->rgr_Main->rowCount(); ++r) {
            QString line = s->rgr_Main->cell(r, 0) + QLatin1Char('|') + s->rgr_Main->cell(r, 2) + QLatin1Char('|');
            for (int c = 3; c < s->rgr_Main->columnCount(); ++c)
                if (!s->rgr_Main->cell(r, c).isEmpty())
                    line += s->rgr_Main->column(c).title + QLatin1Char('=') + s->rgr_Main->cell(r, c) + QLatin1Char(' ');
            out << line.trimmed();
        }
        return out;
    }
    void click(int row, const QString &hour) {
        const int column = hour.isEmpty() ? 2 : s->rgr_Main->columnByTitle(hour);
        s->rgr_Main->setCurrentCell(row, column);
        emit s->rgr_Main->cellClicked(row, column);
    }
    std::unique_ptr<TfrmFAS040> s;
};

TEST_P(Fas040Test, TheBoardCountsLinesPerHourAndACellListsThem) {
    // The types 30, 40 and 50 in the table's order; today in both dates.
    QStringList items;
    for (int i = 0; i < s->cmb_Upjang_Type->count(); ++i)
        items << s->cmb_Upjang_Type->itemText(i);
    EXPECT_EQ(items, (QStringList{"30 - 식음료", "40 - 부대업장", "50 - 스포츠"}));
    EXPECT_EQ(static_cast<platform::TwMaskEdit *>(s->med_From_Date)->value(), kToday);

    // 09:00, 09:30 and 09:45 give 3 under "09"; the 09:10 line of the cancelled
    // contract is not counted.
    search(0, QStringLiteral("3001"), kToday, kToday);
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_EQ(board(), QStringList{"3001|20261215|09=3"});
    EXPECT_EQ(s->rgr_Main->column(3 + 9).color, operations::HourBandColor(9));
    click(0, QStringLiteral("09"));
    // The line without a facing employee is listed too; the footer sums 인원.
    EXPECT_EQ(rows(s->rgr_Sub, {0, 4, 5, 6, 7, 8}),
              (QStringList{"4126120001|한정식|40|김계약|이현장|0900", "4126120001|한정식|5|김계약|이현장|0930",
                           "4126120002|한정식|20|김계약||0945"}));
    EXPECT_EQ(s->rgr_Sub->footerText(5), QStringLiteral("65"));
    // The chosen cell is red.
    platform::CellStyle style;
    emit s->rgr_Main->drawCell(0, 3 + 9, style);
    EXPECT_EQ(style.background, QColor(Qt::red));
    // A click on the date or an empty hour lists nothing.
    click(0, QString());
    EXPECT_EQ(s->rgr_Sub->rowCount(), 0);
    click(0, QStringLiteral("10"));
    EXPECT_EQ(s->rgr_Sub->rowCount(), 0);

    // Open bounds: an empty from or to date leaves that end open.
    exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                              "UPJANG_CODE, MENU_CODE, PERSON_CNT) VALUES "
                              "('4126120001', '1', 8, 'Y', '20261101', '1200', '3001', 'M1', 3), "
                              "('4126120001', '1', 9, 'Y', '20270105', '1900', '3001', 'M1', 4)"));
    search(0, QStringLiteral("3001"), QString(), kToday);
    EXPECT_EQ(board(), (QStringList{"3001|20261101|12=1", "3001|20261215|09=3"}));
    search(0, QStringLiteral("3001"), kToday, QString());
    EXPECT_EQ(board(), (QStringList{"3001|20261215|09=3", "3001|20270105|19=1"}));
    search(0, QStringLiteral("3001"), QString(), QString());
    EXPECT_EQ(board().size(), 3);
}

TEST_P(Fas040Test, TheMergedOutletCountsOnItsPartnersRowAndListsItsLines) {
    search(1, QStringLiteral("4110"), kToday, kToday);
    EXPECT_EQ(board(), QStringList{"2002|20261215|14=1"});
    EXPECT_EQ(s->rgr_Main->cell(0, 1), QStringLiteral("스파(통합)"));
    click(0, QStringLiteral("14"));
    EXPECT_EQ(rows(s->rgr_Sub, {0, 4, 5}), QStringList{"4126120001|스파이용|12"});
    // The partner's own code shows the same row; sports lines are another kind.
    search(1, QStringLiteral("2002"), kToday, kToday);
    EXPECT_EQ(board(), QStringList{"2002|20261215|14=1"});
    search(2, QStringLiteral("5001"), kToday, kToday);
    EXPECT_EQ(board(), QStringList{"5001|20261215|10=1"});
    // Changing the type empties the outlet.
    s->cmb_Upjang_Type->setCurrentIndex(0);
    EXPECT_TRUE(s->wedt_Upjang_Code->text().isEmpty());
}

TEST_P(Fas040Test, AnOutletIsRequired) {
    for (const char *outlet : {"", "9999"}) {
        search(0, QString::fromLatin1(outlet), kToday, kToday);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("영업장 코드는 필수입력 사항 입니다")}) << outlet;
        EXPECT_EQ(QApplication::focusWidget(), s->wedt_Upjang_Code);
        EXPECT_EQ(s->rgr_Main->rowCount(), 0);
        prompts.clear();
    }
}

PILO_DB_TEST_SUITE(Fas040Test);

} // namespace fas040_test
