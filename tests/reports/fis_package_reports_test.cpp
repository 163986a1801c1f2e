// The room-package sales reports against the January 2025 demo stays,
// driven as a user would on both engines: the stay choice as a table over
// the three screens, a family without stays absent, the breakdown following
// the summary row, FIS011's footers (a zero total shown empty), FIS020's
// room nights (a three-night stay of two rooms counts 6, its amounts once)
// and the report pop-ups with the values handed to them.
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fis_package_reports.h"
#include "tests/reports/performance_fixture.h"
#include "tests/support/modal_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace fis_package_test {

using namespace reports;

const QString M = QStringLiteral("/REPORT/단체관리/");
const QString S = QStringLiteral("/second/REPORT/단체관리/");

QStringList cellsOf(platform::Grid *g, int upTo = -1) {
    QStringList out;
    const int n = upTo < 0 ? g->columnCount() : upTo;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->rowCells(r).mid(0, n).join(QLatin1Char('|'));
    return out;
}

class PackageReports : public performance_test::PerformanceTest {
protected:
    // The stay choice as a user makes it: the first item, then Down `index` times.
    static void chooseStay(platform::TwCombo *combo, int index) {
        combo->setFocus();
        combo->setCurrentIndex(0);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
    void search(PackageSummaryGrid *s, const QString &from, const QString &to, int stay) {
        QApplication::setActiveWindow(s);
        if (!s->isSearchMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        typeInto(s->wmeDateFrom, from);
        typeInto(s->wmeDateTo, to);
        chooseStay(s->wcbYN, stay);
        QTest::keyClick(s, Qt::Key_F3);
    }
    void search(TfrmFIS020 *s, const QString &from, const QString &to, int stay) {
        QApplication::setActiveWindow(s);
        if (s->resultMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        typeInto(s->edt_Accept_From, from);
        typeInto(s->edt_Accept_To, to);
        chooseStay(s->wcbYN, stay);
        QTest::keyClick(s, Qt::Key_F3);
    }
    void clickRow(platform::Grid *g, int row) {
        QTableView *view = g->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
    }
};

TEST_P(PackageReports, StayChoiceFiltersEveryScreenAndCancelledStaysNeverCount) {
    auto *fis010 = show<TfrmFIS010>();
    EXPECT_EQ(fis010->wcbYN->currentText(), "전체");
    EXPECT_EQ(fis010->wmeDateFrom->value(), "20261216");
    EXPECT_TRUE(fis010->bbtSave->isHidden());
    struct Case {
        int stay;
        const char *fis010;                 // the family row
        QStringList fis011;                 // package|hotel|rooms|package amount|room amount|other
        QStringList fis020;                 // package|hotel|...|room nights|amounts
    };
    const QList<Case> cases = {
        {0, "5320000000|동계 가족 패키지|6|2200000|1100000|620000|120000|280000|80000",
         {"5220000101|1001|4|880000|400000|480000", "5220000101|1002|1|260000|150000|110000",
          "5220000102|1001|3|780000|600000|180000"},
         {"동계 가족 2인|1001|01|703|패키지|01|비수기|6|1800000|660000|1140000",
          "동계 가족 4인|1002|04|399|유스호스텔면세|02|준성수기|2|1000000|440000|560000"}},
        {1, "5320000000|동계 가족 패키지|3|900000|450000|240000|90000|120000|0",
         {"5220000101|1001|4|880000|400000|480000", "5220000102|1001|3|780000|600000|180000"},
         {"동계 가족 2인|1001|01|703|패키지|01|비수기|6|1800000|660000|1140000"}},
        {2, "5320000000|동계 가족 패키지|3|1300000|650000|380000|30000|160000|80000",
         {"5220000101|1002|1|260000|150000|110000"},
         {"동계 가족 4인|1002|04|399|유스호스텔면세|02|준성수기|2|1000000|440000|560000"}},
    };
    auto *fis011 = new TfrmFIS011;
    auto *fis020 = new TfrmFIS020;
    for (QWidget *w : {static_cast<QWidget *>(fis011), static_cast<QWidget *>(fis020)}) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1024, 746);
        w->show();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stay);
        search(fis010, "20250101", "20250131", c.stay);
        EXPECT_EQ(cellsOf(fis010->rgrGrid, 9), QStringList{QString::fromUtf8(c.fis010)});

        search(fis011, "20250101", "20250131", c.stay);
        QStringList got;
        for (const QString &row : cellsOf(fis011->rgrGrid, 13)) {
            const QStringList f = row.split(QLatin1Char('|'));
            got << QStringList{f[0], f[2], f[9], f[10], f[11], f[12]}.join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, c.fis011);

        search(fis020, "20250101", "20250131", c.stay);
        EXPECT_EQ(cellsOf(fis020->RealGrid10), c.fis020);
    }
    fis011->close();
    fis020->close();
}

TEST_P(PackageReports, BreakdownFollowsTheFamilyRowAndFamiliesWithoutStaysAreAbsent) {
    auto *s = show<TfrmFIS010>();
    // March holds only the golf family's stay; January only the winter family.
    search(s, "20250301", "20250331", 0);
    EXPECT_EQ(cellsOf(s->rgrGrid, 2), QStringList{"5330000000|봄 골프 패키지"});
    search(s, "20250101", "20250331", 0);
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(cellsOf(s->rgrPkgDetail),
              (QStringList{"동계 가족 2인|1|01|패키지|01|2|2|300000|4|1200000|600000|320000|120000|160000|0",
                           "동계 가족 4인|1|02|유스호스텔면세|04|4|1|500000|2|1000000|500000|300000|0|120000|80000"}));
    clickRow(s->rgrGrid, 1);
    EXPECT_EQ(cellsOf(s->rgrPkgDetail), QStringList{"봄 골프 2인|1|03|패키지|02|2|1|450000|1|450000|200000|0|0|0|0"});
    QTest::keyClick(s->rgrGrid->view(), Qt::Key_Up);
    EXPECT_EQ(s->rgrPkgDetail->rowCount(), 2);

    // The pop-ups of the summary and of the breakdown, modally, with the
    // values as they stand.
    modal_driver::withModal<TfrmFIR010>([&] { QTest::mouseClick(s->bbt_PkgPrint, Qt::LeftButton); },
                                        [&](TfrmFIR010 &d) {
                                            EXPECT_EQ(asked(), S + "패키지매출집계.mrd /rp [20250101] [20250331] []");
                                            d.close();
                                        });
    modal_driver::withModal<TfrmFIR011>([&] { QTest::mouseClick(s->bbt_PkgDetailPrint, Qt::LeftButton); },
                                        [&](TfrmFIR011 &d) {
                                            EXPECT_EQ(asked(), S + "패키지별매출세부집계.mrd /rp [20250101] [20250331] [] [5320000000]");
                                            d.close();
                                        });

    // Cancel empties both; a search that finds nothing says so.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->rgrPkgDetail->rowCount(), 0);
    search(s, "20240101", "20240131", 0);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(s->rgrPkgDetail->rowCount(), 0);
    EXPECT_EQ(s->statusMessage(), "조회할 내용이 없습니다.");
}

TEST_P(PackageReports, RoomPackageDayLinesFollowTheRowAndFootersSumEveryHotel) {
    auto *s = show<TfrmFIS011>();
    search(s, "20250101", "20250131", 0);
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    EXPECT_EQ(cellsOf(s->rgrGrid, 4).value(0), "5220000101|객실 특가 일반|1001|호텔 본관");
    // The day lines of the package at every hotel; the "N" reservation never.
    EXPECT_EQ(cellsOf(s->rgrPkgDetail),
              (QStringList{"2501000006|20250112|1001|02|320|02|2|180000|440000",
                           "2501000006|20250113|1001|02|320|02|2|220000|440000",
                           "2501000007|20250119|1002|03|703|03|1|150000|260000"}));
    clickRow(s->rgrGrid, 2);
    EXPECT_EQ(cellsOf(s->rgrPkgDetail), QStringList{"2501000009|20250126|1001|03|703|03|3|600000|780000"});
    auto footer = [&](const char *name) { return s->rgrGrid->footerDisplayText(s->rgrGrid->columnByName(QLatin1String(name))); };
    EXPECT_EQ(footer("PKG_QTY"), "8");
    EXPECT_EQ(footer("PKG_AMT"), "1,920,000");
    EXPECT_EQ(footer("ROOM_AMT"), "1,150,000");
    EXPECT_EQ(footer("ETC_AMT"), "770,000");

    modal_driver::withModal<TfrmFIP010>([&] { QTest::mouseClick(s->bbt_PkgPrint, Qt::LeftButton); },
                                        [&](TfrmFIP010 &d) {
                                            EXPECT_EQ(asked(), M + "객실패키지매출집계.mrd /rp [20250101] [20250131] []");
                                            d.close();
                                        });

    // A stay priced at its room rate leaves no other amount: that footer is empty.
    exec("INSERT INTO CA010MS (RSV_NO, MEMBER_NO, UPJANG_CODE, CHECKIN_DATE, NIGHTS, ROOM_TYPE, ROOM_CNT, GUEST_TYPE, "
         "STATUS_CODE, CHECKIN_YN) VALUES ('2502000001', '5220000101', '1001', '20250210', 1, '02', 1, '320', 'R', 'Y')");
    exec("INSERT INTO CA011DT (RSV_NO, USE_DATE, UPJANG_CODE, USE_AMT, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3) "
         "VALUES ('2502000001', '20250210', '1001', 220000, '02', '320', '02')");
    search(s, "20250201", "20250228", 1);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    EXPECT_EQ(footer("PKG_AMT"), "220,000");
    EXPECT_EQ(footer("ETC_AMT"), "");
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(footer("PKG_AMT"), "");
    EXPECT_EQ(s->rgrPkgDetail->rowCount(), 0);
}

TEST_P(PackageReports, RoomNightsCountEachDayOnceWithItsOwnPrice) {
    auto *s = show<TfrmFIS020>();
    EXPECT_EQ(s->wlbl_Accept_From->text(), "수요일");
    EXPECT_FALSE(s->lbl_Unit->text().isEmpty());
    typeInto(s->edt_Accept_From, "20250110");
    EXPECT_EQ(s->wlbl_Accept_From->text(), "금요일");
    // The stay of three nights and two rooms: 6 room nights, each day's
    // rate and the package's price per room once (not the whole stay on
    // every day).
    search(s, "20250110", "20250110", 0);
    EXPECT_EQ(cellsOf(s->RealGrid10), QStringList{"동계 가족 2인|1001|01|703|패키지|01|비수기|6|1800000|660000|1140000"});
    // Outside the check-in period nothing is found.
    search(s, "20250111", "20250116", 0);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
}

PILO_DB_TEST_SUITE(PackageReports);

} // namespace fis_package_test
