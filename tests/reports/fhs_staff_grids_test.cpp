// The staff performance grids against figures worked out by hand from the
// summer 2025 demo banquets (schema/demo/081): FHS022's office subtotals and
// grand total, FHS023's outlet classes, FHS024's months, FHS025 and FHS040
// without the cancelled banquet and with each payment counted once, and
// the pop-ups their buttons open.
#include "app/fzs040_master_detail.h"
#include "app/zzi080_grid_edit.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"
#include "reports/fhs_staff_grids.h"
#include "tests/reports/performance_fixture.h"
#include "tests/support/modal_driver.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace fhs_grids_test {

using namespace reports;
namespace f = reports::filters;

const QString M = QStringLiteral("/REPORT/단체관리/");

// The visible cells of every row, "|"-joined (the last column is the RowID).
QStringList gridRows(platform::Grid *g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->rowCells(r).mid(0, g->columnCount() - 1).join(QLatin1Char('|'));
    return out;
}

// The cells of every row of a list, "|"-joined (a list has no RowID).
QStringList listRows(platform::Grid *g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->rowCells(r).join(QLatin1Char('|'));
    return out;
}

class StaffGrids : public performance_test::PerformanceTest {};

TEST_P(StaffGrids, RoomNightsPerStaffWithOfficeSubtotalsAndAGrandTotal) {
    auto *s = show<TfrmFHS022>();
    EXPECT_EQ(s->filter(f::kStaffKind), "001") << "the first search is of kind 001";
    searchGrid(s, {{f::kFrom, "20250701"}, {f::kTo, "20250930"}});
    EXPECT_EQ(gridRows(s->rgrGrid),
              QStringList({"서울영업소|박판촉|82|10|1500000|5|600000|8|800000|23|2900000",
                           "서울영업소|소계|82|10|1500000|5|600000|8|800000|23|2900000",
                           "합계||82|10|1500000|5|600000|8|800000|23|2900000"}));
    // Every kind and office: the room-service line (D2001) is in no figure.
    searchGrid(s, {{f::kStaffKind, ""}});
    EXPECT_EQ(gridRows(s->rgrGrid),
              QStringList({"본사|최팀장|20|4|480000|0|0|0|0|4|480000", "본사|소계|20|4|480000|0|0|0|0|4|480000",
                           "서울영업소|박판촉|82|10|1500000|5|600000|8|800000|23|2900000",
                           "서울영업소|이대응|100|0|0|6|540000|0|0|6|540000",
                           "서울영업소|소계|182|10|1500000|11|1140000|8|800000|29|3440000",
                           "합계||202|14|1980000|11|1140000|8|800000|33|3920000"}));
    searchGrid(s, {{f::kOffice, "001"}});
    EXPECT_EQ(gridRows(s->rgrGrid).size(), 3);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), M + "판촉직원별객실매출실적조회.mrd /rp [20250701] [20250930] [] [001]");
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
}

TEST_P(StaffGrids, SalesByOutletClassAndByMonth) {
    auto *s = show<TfrmFHS023>();
    searchGrid(s, {{f::kFrom, "20250701"}, {f::kTo, "20250930"}});
    // 4053 counts as rooms, 2003 as food and beverage; the reversal (R) nowhere.
    EXPECT_EQ(listRows(s->rgrGrid),
              QStringList({"본사|최팀장|20250701 ~ 20250930|20|480000|480000|0|0|0|0|0",
                           "서울영업소|박판촉|20250701 ~ 20250930|82|4000000|1800000|250000|1100000|100000|50000|700000"}));
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), M + "판촉직원별매출실적조회.mrd /rp [20250701] [20250930] [] []");

    auto *y = show<TfrmFHS024>();
    EXPECT_EQ(y->filter(f::kYear), "2026");
    searchGrid(y, {{f::kYear, "2025"}, {f::kStaffKind, "001"}});
    EXPECT_EQ(listRows(y->rgrGrid),
              QStringList({"서울영업소|박판촉|2025|4000000|0|0|0|0|0|0|3300000|0|700000|0|0|0"}));
    searchGrid(y, {{f::kStaffKind, ""}, {f::kOffice, "001"}});
    EXPECT_EQ(listRows(y->rgrGrid), QStringList({"본사|최팀장|2025|480000|0|0|0|0|0|0|0|480000|0|0|0|0"}));
    QTest::mouseClick(y->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), M + "판촉직원별년간매출실적조회.mrd /rp [2025] [] [001]");
}

TEST_P(StaffGrids, BanquetsOfAStaffMemberCountEachPaymentOnceAndNeverTheCancelled) {
    auto *s = show<TfrmFHS025>();
    searchGrid(s, {{f::kStaff, "1010001000"}});
    // 4125070001: the restaurant's cash 400,000; the counter's settlement
    // (card 2,000,000 and the deposit applied 500,000) is no outlet's sale,
    // nor are the summaries 151 and 401 and the deposit's own line.
    EXPECT_EQ(listRows(s->rgrGrid).mid(0, 2),
              QStringList({"1010001000|박판촉|4125070001|새봄상사 하계 연수|20250710|20250712|32|20250710~20250710|400000",
                           "1010001000|박판촉|4125070002|푸른학교 수련회|20250720|20250721|50|20250721~20250721|700000"}));
    // A banquet without a contract staff member is listed after every staff
    // member's, on both engines.
    db().execute("UPDATE FA010MS SET EMP_CONTRACT_NO = NULL WHERE EVENT_NO = '4125090006'");
    searchGrid(s, {{f::kStaff, ""}});
    const QStringList listed = listRows(s->rgrGrid);
    ASSERT_GE(listed.size(), 3);
    EXPECT_TRUE(listed.last().startsWith("|")) << listed.last().toStdString();
    for (const QString &row : listed) {
        if (row.contains("4125090006")) {
            EXPECT_TRUE(row.startsWith("|")) << row.toStdString();
        }
    }
    EXPECT_FALSE(listed.first().startsWith("|")) << listed.first().toStdString();
    for (int i = 1; i < listed.size(); ++i)
        EXPECT_FALSE(listed.at(i - 1).startsWith("|") && !listed.at(i).startsWith("|")) << "row " << i;
    const QString all = listed.join('\n');
    EXPECT_TRUE(all.contains("4125080004")) << all.toStdString();
    EXPECT_TRUE(all.contains("4125090006"));
    EXPECT_FALSE(all.contains("4125080005")) << "a cancelled banquet is never listed";
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), M + "판촉직원별연회매출실적조회.mrd /rp []");
}

// FHS023, FHS024 and FHS025 are lists of the master/detail template: a
// title click sorts the query by that column, the footer counts the
// records; FHS080 keeps the settings of TfrmZZI080.
TEST_P(StaffGrids, TheStaffListsSortByTheirTitlesAndCountTheirRecords) {
    EXPECT_NE(qobject_cast<app::TfrmFZS040 *>(show<TfrmFHS024>()), nullptr);
    EXPECT_NE(qobject_cast<app::TfrmFZS040 *>(show<TfrmFHS025>()), nullptr);
    auto *s = show<TfrmFHS023>();
    ASSERT_NE(qobject_cast<app::TfrmFZS040 *>(s), nullptr);
    searchGrid(s, {{f::kFrom, "20250701"}, {f::kTo, "20250930"}});
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    const int total = s->rgrGrid->columnByTitle(QStringLiteral("총매출"));
    QHeaderView *h = s->rgrGrid->view()->horizontalHeader();
    const auto clickTotal = [&] {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, s->rgrGrid->headerTitleRect(total).center());
    };
    clickTotal();   // ascending: 480,000 first
    EXPECT_EQ(s->rgrGrid->cell(0, 1), "최팀장");
    clickTotal();   // descending: 4,000,000 first
    EXPECT_EQ(s->rgrGrid->cell(0, 1), "박판촉");
    EXPECT_EQ(s->rgrGrid->sortMark(total), platform::SortMark::Descending);
    s->rgrGrid->setCurrentRow(1);
    EXPECT_EQ(s->rgrGrid->footerTitle(), "Cnt: ");
    EXPECT_EQ(s->rgrGrid->footerText(0), "2");
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
}

TEST_P(StaffGrids, TheRankingByMonthYearAndAllAndItsDetailWindow) {
    auto *s = show<TfrmFHS040>();
    EXPECT_EQ(s->filter(f::kYear), "2026");
    EXPECT_EQ(s->cmb_Month->code(), "");
    // A double click on the empty grid opens nothing.
    QTest::mouseDClick(s->rgrGrid->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const struct {
        const char *staff, *year, *month;
        QStringList events;   // largest first
    } cases[] = {
        {"", "2025", "07", {"4125070002", "4125070001"}},
        {"", "2025", "", {"4125090006", "4125070002", "4125080004", "4125070001"}},
        {"1010001000", "2025", "", {"4125070002", "4125070001"}},
        {"1010001000", "2025", "09", {}},
        {"1010002000", "", "", {"4125090006"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.staff) + "/" + c.year + "/" + c.month);
        if (!s->isSearchMode())
            QTest::keyClick(s, Qt::Key_F8);
        s->cmb_Month->setCurrentIndex(s->cmb_Month->indexOfCode(QString::fromLatin1(c.month)));
        searchGrid(s, {{f::kStaff, QString::fromLatin1(c.staff)}, {f::kYear, QString::fromLatin1(c.year)}});
        QStringList events;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            events << s->rgrGrid->cell(r, 2);
        EXPECT_EQ(events, c.events);
    }
    // With every year, the payments of every year count.
    s->cmb_Month->setCurrentIndex(0);
    searchGrid(s, {{f::kStaff, ""}, {f::kYear, ""}});
    EXPECT_GT(s->rgrGrid->rowCount(), 4);

    searchGrid(s, {{f::kStaff, "1010001000"}, {f::kYear, "2025"}});
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    QTableView *view = s->rgrGrid->view();
    const QRect at = view->visualRect(view->model()->index(1, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    modal_driver::withModal<TfrmFHH040>(
        [&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center()); },
        [&](TfrmFHH040 &d) {
            EXPECT_EQ(asked(), M + "연회별매출세부실적조회.mrd /rp [4125070001]");
            d.close();
        });
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), M + "매출순위별연회실적조회.mrd /rp [1010001000] [2025] []");
}

PILO_DB_TEST_SUITE(StaffGrids);

} // namespace fhs_grids_test
