// The package lists: reservations with the package price split (FCS160)
// and the consumption pivoted by outlet (FCS170), on both engines, with
// their Excel files.
#include "outlet_sales/fcs160_package_lists.h"

#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/pos_fixture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/xls_sheet.h"

#include <QPushButton>

namespace fcs160_test {

using outlet_sales::TfrmFCS160;
using outlet_sales::TfrmFCS170;

// Each test gets one two-person package priced 300000, split over three outlets, five reservations
// of which only one qualifies, and one set of sales lines for the consumption pivot.
class Packages : public pos_test::PosTest {
protected:
    void SetUp() override {
        PosTest::SetUp();
        if (IsSkipped())
            return;
        // The detail tables are listed before their masters, so each detail row is deleted before
        // its master row.
        for (const char *t : {"CA011DT", "CA010MS", "JI010DT", "JI010MS", "DA010MS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Only sales lines whose accept number begins with 53 are removed, so other IA010MS rows
        // are left as they are.
        exec("DELETE FROM IA010MS WHERE ACCEPT_MEMBER_NO LIKE '53%'");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('5200000001', '스키 패키지')");
        exec("INSERT INTO JI010MS (PAKAGE_NO, PKG_MASTER_NO, PAKAGE_NAME, INWON_CNT, SALE_AMT) "
             "VALUES ('5300000001', '5200000001', '스키 2인', 2, 300000)");
        // The split is 20000 and 10000 at the two leased outlets and 200000 at outlet 1001.
        exec("INSERT INTO JI010DT (PAKAGE_NO, UPJANG_CODE, PAKAGE_AMT) VALUES ('5300000001', '4001', 20000)");
        exec("INSERT INTO JI010DT (PAKAGE_NO, UPJANG_CODE, PAKAGE_AMT) VALUES ('5300000001', '4002', 10000)");
        exec("INSERT INTO JI010DT (PAKAGE_NO, UPJANG_CODE, PAKAGE_AMT) VALUES ('5300000001', '1001', 200000)");
        // reservation, accept number, status
        const char *rsv[][3] = {{"R000000001", "5300000001", "R"}, {"R000000002", "5300000001", "C"},
                                {"R000000003", "5300000001", "N"}, {"R000000004", "530000001", "R"},
                                {"R000000005", "4000100100", "R"}};
        // Every reservation gets the same master row (2 rooms, guest type 310) and one 200000
        // usage row at outlet 1001. Only the status and the accept number decide which ones count:
        // R000000002 and R000000003 differ only in status, R000000004 in an accept number one
        // digit short.
        for (const auto &r : rsv) {
            exec(QStringLiteral("INSERT INTO CA010MS (RSV_NO, ACCEPT_NO, ROOM_CNT, GUEST_TYPE, STATUS_CODE) "
                                "VALUES ('%1', '%2', 2, '310', '%3')")
                     .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2])));
            exec(QStringLiteral("INSERT INTO CA011DT (RSV_NO, USE_DATE, UPJANG_CODE, USE_AMT) "
                                "VALUES ('%1', '20261216', '1001', 200000)")
                     .arg(QLatin1String(r[0])));
        }
        // This front-desk row ties bill 1612160001 to room 801; bill 77 has no such row, and
        // FCS170 shows the bill number in its place.
        exec("INSERT INTO DA010MS (SALE_DATE, RSV_NO, MANAGE_NO, ROOM_NO) VALUES ('20261216', '1612160001', 1, '801')");
        // outlet, POS, bill, item1, item2, item3, menu, quantity, amount, accept number
        const char *lines[][10] = {
            {"1001", "01", "1612160001", "D1", "", "1", "D1001", "1", "200000", "5300000001"},   // the room
            {"1001", "02", "1612160001", "D2", "", "", "D2001", "1", "3000", "5300000001"},      // telephone
            {"3002", "01", "1612160001", "", "AB2", "", "F1", "2", "50000", "5300000001"},      // two coupons
            {"5001", "01", "77", "", "ABx", "", "S1", "1", "40000", "5300000001"},              // no room: the bill
            {"4001", "01", "78", "", "", "", "", "1", "0", "7000000001"},                       // a meal coupon
        };
        // NULLIF stores the empty menu fields as NULL rather than as empty strings; the bill
        // number is unquoted because it is numeric.
        for (const auto &l : lines)
            exec(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                                "MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_CODE, SALE_QTY, SALE_AMT, ACCEPT_MEMBER_NO) "
                                "VALUES ('20261216', '%1', '%2', %3, 1, 'P', NULLIF('%4', ''), NULLIF('%5', ''), "
                                "NULLIF('%6', ''), NULLIF('%7', ''), %8, %9, '%10')")
                     .arg(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]));
    }
    // cells() takes the first `columns` cells of each row unsorted, so the grid's row order is
    // part of what is compared.
    static QStringList cells(platform::Grid *g, int columns) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->rowCells(r).mid(0, columns).join(QLatin1Char('|'));
        return out;
    }
};

TEST_P(Packages, ReservationsSplitThePackagePriceOncePerDay) {
    auto *s = show<TfrmFCS160>();
    EXPECT_EQ(s->windowTitle(), "패키지 예약 조회");
    EXPECT_FALSE(s->bbtSave->isVisible());
    // Only R000000001 is left. The rest column is the whole less rooms and food: 600000 − 400000 −
    // 60000 = 140000.
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // rooms 200,000 x 2, food the two leased-outlet amounts x 2, the rest, the whole, coupons 2 x 2
    EXPECT_EQ(cells(s->rgrGrid, 11),
              QStringList{"20261216|호텔 본관|스키 패키지|스키 2인|310|2|400000|60000|140000|600000|4"})
        << "cancelled, unconfirmed and other accept numbers are left out";

    // The save dialog is answered in advance with a path under the test's home, and the offer to
    // open the file is answered no.
    const QString path = home.path() + QStringLiteral("/FCS160.xls");
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    // The file name offered by default is the form's id.
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FCS160");
    EXPECT_EQ(prompts.lastText(), "저장한 Excel 파일을 불러올까요?");
    // Read back cell by cell: the title, the empty row, every column's title
    // (not the template's row number), the row as listed, numbers as numbers.
    EXPECT_EQ(test_support::xlsSheetRows(path),
              (QStringList{"패키지 예약 조회||||||||||", "||||||||||",
                           "예약일자|호텔명|패키지명|패키지 상세|고객구분코드|객실수|객실합계|식음합계|기타합계|총 합계|쿠폰수량",
                           "2026-12-16|호텔 본관|스키 패키지|스키 2인|310|2.0|400000.0|60000.0|140000.0|600000.0|4.0"}));

    // Cancel clears the screen. A period with no usage rows then gives an empty grid and a
    // status-bar message rather than a prompt.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->med_From_Date->setValue(QStringLiteral("20260101"));
    s->med_To_Date->setValue(QStringLiteral("20260131"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(s->statusMessage(), "조회할 내용이 없습니다.");
}

TEST_P(Packages, ResultsArePivotedByOutletPerDayPackageAndRoom) {
    auto *s = show<TfrmFCS170>();
    EXPECT_EQ(s->windowTitle(), "패키지 실적 조회");
    // Outlet 4001's line is left out because its accept number is not the package's. Bill 77 gets
    // a row of its own, holding only the 40000 line.
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // day|package|detail|room|qty|coupons|room type|room|food|lift|gondola|sauna|vioren|slide|tel|etc|total
    EXPECT_EQ(cells(s->rgrGrid, 17),
              (QStringList{"20261216|스키 패키지|스키 2인|77|1|0||||40000|||||||40000",
                           "20261216|스키 패키지|스키 2인|801|3|2|1|200000|50000||||||3000||253000"}))
        << "the room line's quantity is not counted; a non-digit coupon character is 0; the bill stands for "
           "a room the front desk does not know";
    const QString path = home.path() + QStringLiteral("/FCS170.xls");
    prompts.answerSaveFile(path);
    prompts.answerNo();
    // Ctrl+F11 runs the export here instead of a button, and must offer the same default name.
    QTest::keyClick(s, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FCS170");
    // The money columns are numbers in the workbook: a column the grid leaves
    // empty is written as 0 there, as every numeric export writes it.
    EXPECT_EQ(test_support::xlsSheetRows(path),
              (QStringList{"패키지 실적 조회||||||||||||||||", "||||||||||||||||",
                           "영업일자|패키지명|패키지상세|객실번호|패키지수량|쿠폰수량|객실타입|객실합계|식음료합계|리프트합계|"
                           "곤도라합계|사우나합계|비오렌합계|물썰매합계|객실전화료|객실_기타|총 합계",
                           "2026-12-16|스키 패키지|스키 2인|77|1.0|0.0||0.0|0.0|40000.0|0.0|0.0|0.0|0.0|0.0|0.0|40000.0",
                           "2026-12-16|스키 패키지|스키 2인|801|3.0|2.0|1|200000.0|50000.0|0.0|0.0|0.0|0.0|0.0|3000.0|0.0|"
                           "253000.0"}));
}

PILO_DB_TEST_SUITE(Packages);

} // namespace fcs160_test
