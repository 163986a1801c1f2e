// The three-season ski-camp list (FES050) on both engines: the default
// season from the database's day, the earlier seasons' bounds, rows by
// season month and day with 29 February only where a season has it, shares
// in tenths half up, empty cells for a season without the day, and Excel.
#include "customers/fes050_ski_camp_seasons.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/xls_sheet.h"

#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QPushButton>

namespace fes050_ski_camp_seasons_test {

using customers::TfrmFES050;
namespace fes050 = customers::fes050;

// Checks the season arithmetic without a database. Season 0 is the period itself, and seasons 1
// and 2 move both ends back by one and two years. A 29 February moved into a year that lacks it
// becomes 28 February, as in the last two cases. campFrom is the earliest camp start that counts:
// 31 October for a 1 December start, and 29 January for a 28 February start.
TEST(Fes050Bounds, TheSeasonsBeforeAreThePeriodMovedBackWholeYears) {
    // Parses yyyyMMdd strings into QDate values for the cases.
    const auto d = [](const char *ymd) {
        return QDate::fromString(QString::fromLatin1(ymd), QStringLiteral("yyyyMMdd"));
    };
    // Each case holds the period, the season index, and the expected from, to and camp start in
    // yyyyMMdd form.
    const struct {
        const char *from, *to;
        int season;
        const char *bFrom, *bTo, *bCamp;
    } cases[] = {
        {"20271201", "20280301", 0, "20271201", "20280301", "20271031"},
        {"20271201", "20280301", 1, "20261201", "20270301", "20261031"},
        {"20271201", "20280301", 2, "20251201", "20260301", "20251031"},
        {"20271201", "20280229", 1, "20261201", "20270228", "20261031"}, // no 29 February that year
        {"20280229", "20280229", 2, "20260228", "20260228", "20260129"},
    };
    // A failing check prints the case's start day and season, so the broken row can be found.
    for (const auto &c : cases) {
        const fes050::SeasonBounds b = fes050::seasonBounds(d(c.from), d(c.to), c.season);
        EXPECT_EQ(b.from, c.bFrom) << c.from << " " << c.season;
        EXPECT_EQ(b.to, c.bTo) << c.from << " " << c.season;
        EXPECT_EQ(b.campFrom, c.bCamp) << c.from << " " << c.season;
    }
    // The default season of a day in it, before it, after it.
    EXPECT_EQ(fes050::defaultFrom(d("20261216")), "20261201");
    EXPECT_EQ(fes050::defaultTo(d("20261216")), "20270301");
    EXPECT_EQ(fes050::defaultFrom(d("20270210")), "20261201");
    EXPECT_EQ(fes050::defaultTo(d("20270210")), "20270301");
    EXPECT_EQ(fes050::defaultFrom(d("20260415")), "20251201");
}

// Fixture for the three-season list. Outlet 5001 has two menus and 5002 has one. There are camps
// of market '024' starting in December of 2025, 2026 and 2027, a workshop of market '001', and a
// camp that began in September 2027. Calendar rows carry the weekday codes, and sale lines are
// added for each season.
class Fes050Test : public agency_test::AgencyTest {
protected:
    void SetUp() override {
        AgencyTest::SetUp();
        if (IsSkipped())
            return;
        for (const char *sql : {
                 "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('5001', '스키장')",
                 "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, DAESO_CODE) VALUES ('5001', 'S1', "
                 "'리프트 대인', '1')",
                 "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, DAESO_CODE) VALUES ('5001', 'S2', "
                 "'리프트 소인', '2')",
                 "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, DAESO_CODE) VALUES ('5002', 'S1', "
                 "'렌탈', '1')",
                 "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, MARKET_CODE) VALUES ('4127120001', "
                 "'캠프 27', '20271215', '024')",
                 "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, MARKET_CODE) VALUES ('4126120001', "
                 "'캠프 26', '20261210', '024')",
                 "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, MARKET_CODE) VALUES ('4125120001', "
                 "'캠프 25', '20251210', '024')",
                 "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, MARKET_CODE) VALUES ('4127120002', "
                 "'워크숍', '20271215', '001')",
                 // A camp that started too long before the season.
                 "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, MARKET_CODE) VALUES ('4127090001', "
                 "'가을 캠프', '20270901', '024')",
             })
            exec(QString::fromUtf8(sql));
        // Each calendar row gives the weekday code the list turns into a day name. As the expected
        // rows show, 4 becomes 수, 3 becomes 화, 2 becomes 월 and 5 becomes 목.
        const char *days[][2] = {{"20271215", "4"}, {"20271216", "5"}, {"20280229", "3"},
                                 {"20261215", "3"}, {"20270301", "2"}, {"20251215", "2"}};
        for (const auto &d : days)
            exec(QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES ('%1', '%2')")
                     .arg(d[0], d[1]));
        // day, outlet, menu, event, quantity, amount
        const char *lines[][6] = {
            {"20271215", "5001", "S1", "4127120001", "3", "150000"},
            {"20271215", "5001", "S2", "4127120001", "1", "40000"},
            {"20271216", "5001", "S1", "4127120001", "2", "100000"},
            {"20280229", "5001", "S1", "4127120001", "1", "50000"},
            {"20280229", "5001", "S2", "4127120001", "2", "80000"},
            {"20261215", "5001", "S1", "4126120001", "1", "45000"},
            {"20261215", "5001", "S2", "4126120001", "2", "70000"},
            {"20270301", "5001", "S2", "4126120001", "4", "120000"},
            {"20251215", "5001", "S1", "4125120001", "1", "40000"},
            {"20251215", "5001", "S2", "4125120001", "15", "450000"},
            // Left out: not a camp, another outlet, a camp begun before the season.
            {"20271215", "5001", "S1", "4127120002", "9", "900000"},
            {"20271215", "5002", "S1", "4127120001", "9", "900000"},
            {"20271216", "5001", "S1", "4127090001", "9", "900000"},
        };
        // Bills are numbered from 1 and go up by one, so each sale line is its own bill.
        int bill = 1;
        for (const auto &l : lines)
            exec(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, "
                                "LINE_KIND, MENU_CODE, "
                                "ACCEPT_MEMBER_NO, SALE_QTY, SALE_AMT) VALUES ('%1', '%2', '01', %3, 1, 'P', "
                                "'%4', '%5', %6, %7)")
                     .arg(l[0], l[1], QString::number(bill++), l[2], l[3], l[4], l[5]));
        // A bill head of the same day is no sale line.
        exec(QStringLiteral(
            "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, MENU_CODE, "
            "ACCEPT_MEMBER_NO, SALE_QTY, SALE_AMT) VALUES ('20271215', '5001', '01', 1, 0, 'H', '00000000', "
            "'4127120001', 1, 190000)"));
    }
    // Reads every column through displayedText, so it sees what the grid shows: "150,000", shares
    // to one decimal, and empty cells.
    static QStringList listed(const TfrmFES050 &s) {
        QStringList out;
        for (int r = 0; r < s.rgrGrid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < s.rgrGrid->columnCount(); ++c)
                cells << s.displayedText(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Nine empty cells, the width of one season block: day name, quantity, share and amount for each
// of the two menus, then total quantity and total amount.
const QString kNone = QStringLiteral("|||||||||");

// Checks the default season, then the 2027-28 season next to the two before it. The grid has 28
// columns, the month-day column plus three blocks of nine, and the group headings sit at 1, 10 and
// 19.
TEST_P(Fes050Test, ThreeSeasonsSideBySideByDayOfTheSeason) {
    auto *s = show<TfrmFES050>();
    EXPECT_EQ(s->wedt_Date_From->value(), "20261201");
    EXPECT_EQ(s->wedt_Date_To->value(), "20270301");
    ASSERT_EQ(s->rgrGrid->columnCount(), 28);
    EXPECT_EQ(s->rgrGrid->column(1).group, "현재시즌");
    EXPECT_EQ(s->rgrGrid->column(10).group, "전년시즌");
    EXPECT_EQ(s->rgrGrid->column(19).group, "전전년시즌");

    s->wedt_Date_From->setValue(QStringLiteral("20271201"));
    s->wedt_Date_To->setValue(QStringLiteral("20280301"));
    // The lines left out do not count anywhere: the workshop of market '001', outlet 5002, the
    // September camp, and the 'H' bill head.
    QTest::keyClick(s, Qt::Key_F3);
    // On 12-15 the current season has S1 3 and S2 1, so the shares are 3/4 = 75.0 and 1/4 = 25.0.
    // The previous season has 1 and 2, giving 33.3 and 66.7. Two seasons back has 1 and 15, so
    // 1/16 = 6.25 rounds half up to 6.3 and 15/16 = 93.75 to 93.8. 02-29 exists only in the
    // current season, a leap year. 03-01 has sales only in the previous season, so it fills the
    // second block.
    EXPECT_EQ(listed(*s),
              (QStringList{
                  "12-15|수|3|75.0|150,000|1|25.0|40,000|4|190,000|화|1|33.3|45,000|2|66.7|70,000|3|115,000|"
                  "월|1|6.3|40,000|15|93.8|450,000|16|490,000",
                  "12-16|목|2|100.0|100,000|0|0.0|0|2|100,000" + kNone + kNone,
                  "02-29|화|1|33.3|50,000|2|66.7|80,000|3|130,000" + kNone + kNone,
                  "03-01" + kNone + "|월|0|0.0|0|4|100.0|120,000|4|120,000" + kNone,
              }));
    // The search raised no message at all.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.lastText().toStdString();

    // Excel: the whole list as shown.
    const QString xls = home.path() + QStringLiteral("/FES050.xls");
    // The path answers the save dialog and No answers the following question, the same pair of
    // prompts FES010 uses.
    prompts.answerSaveFile(xls);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FES050");
    const QStringList sheet = test_support::xlsSheetRows(xls);
    // Title, an empty row (the season groups are not written), the headings,
    // then the rows (the export writes an empty number cell as 0).
    ASSERT_EQ(sheet.size(), 7) << sheet.join(QLatin1Char('\n')).toStdString();
    // Row 1 has cells but every one of them is empty.
    EXPECT_TRUE(QString(sheet[1]).remove(QLatin1Char('|')).isEmpty()) << sheet[1].toStdString();
    EXPECT_TRUE(sheet[2].startsWith(QStringLiteral("월일|요일|수량(D)|비율(D)|판매금액(D)|")))
        << sheet[2].toStdString();
    // Quantities and amounts come out as numbers with ".0", while the shares keep their single
    // decimal.
    EXPECT_EQ(sheet[3],
              "12-15|수|3.0|75.0|150000.0|1.0|25.0|40000.0|4.0|190000.0|화|1.0|33.3|45000.0|2.0|66.7|70000.0|"
              "3.0|115000.0|월|1.0|6.3|40000.0|15.0|93.8|450000.0|16.0|490000.0");
    EXPECT_TRUE(
        sheet[5].startsWith(QStringLiteral("02-29|화|1.0|33.3|50000.0|2.0|66.7|80000.0|3.0|130000.0|")));
    // The 03-01 row is present even though its current-season block has no sales.
    EXPECT_TRUE(sheet[6].startsWith(QStringLiteral("03-01|"))) << sheet[6].toStdString();

    // A season that never sold: no rows, no error.
    const qsizetype asked = prompts.texts().size();
    // The 2023-24 season has no lines. The number of prompts is compared with the count taken just
    // before, which shows the empty search added no message.
    s->wedt_Date_From->setValue(QStringLiteral("20231201"));
    s->wedt_Date_To->setValue(QStringLiteral("20240301"));
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(prompts.texts().size(), asked) << prompts.lastText().toStdString();
}

PILO_DB_TEST_SUITE(Fes050Test);

} // namespace fes050_ski_camp_seasons_test
