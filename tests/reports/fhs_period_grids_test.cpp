// The banquet period, market and order grids against the summer 2025 demo
// banquets: FHS015 a row per banquet and sale day with its footer sums,
// FHS035's three groupings with one total, FHS080 without cancelled or
// unpriced lines and a seminar room priced as it stands; the Excel files
// read back with a reader that is not ours; the pop-ups.
#include "app/zzi080_grid_edit.h"
#include "platform/grid/grid.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_period_grids.h"
#include "reports/fhs_report_viewers.h"
#include "tests/reports/performance_fixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace fhs_period_test {

using namespace reports;
namespace f = reports::filters;

const QString M = QStringLiteral("/REPORT/단체관리/");
const QString S = QStringLiteral("/second/REPORT/단체관리/");

QStringList shown(platform::Grid *g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->rowCells(r).mid(0, g->columnCount() - 1).join(QLatin1Char('|'));
    return out;
}

// The first sheet of a workbook as its reader sees it.
QJsonArray readSheet(const QString &path) {
    const QString script = QStringLiteral(
        "import json,sys,xlrd\n"
        "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "print(json.dumps([[str(s.cell(r,c).value) for c in range(s.ncols)] for r in range(s.nrows)]))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

class PeriodGrids : public performance_test::PerformanceTest {};

TEST_P(PeriodGrids, ARowPerBanquetAndSaleDayWithFooterSumsAndExcel) {
    auto *s = show<TfrmFHS015>();
    EXPECT_TRUE(s->bbtSave->isHidden());
    searchGrid(s, {{f::kFrom, "20250701"}, {f::kTo, "20250930"}, {f::kStaff, "1010001000"}});
    // Each outlet payment once, a group charge at the counter included; the
    // counter's settlement (card and the deposit applied on the 12th), the
    // deposit's own line (1 July) and the summaries are no sale.
    EXPECT_EQ(shown(s->rgrGrid),
              QStringList({"4125070001|새봄상사 하계 연수|20250710 - 20250712|32|20250710|400000|0|0|400000|0|0|0|0",
                           "4125070002|푸른학교 수련회|20250720 - 20250721|50|20250721|700000|0|0|0|0|0|700000|0",
                           "4125080005|취소된 하계 세미나|20250810 - 20250811|10|20250801|900000|0|0|0|0|0|900000|0"}));
    EXPECT_EQ(s->rgrGrid->footerDisplayText(5), "2,000,000");
    EXPECT_EQ(s->rgrGrid->footerDisplayText(8), "400,000");
    EXPECT_EQ(s->rgrGrid->footerDisplayText(11), "1,600,000");

    const QString path = home.path() + QStringLiteral("/FHS015.xls");
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FHS015");
    EXPECT_EQ(prompts.lastText(), "저장한 Excel 파일을 불러올까요?");
    const QJsonArray sheet = readSheet(path);
    ASSERT_EQ(sheet.size(), 3 + 3);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), "연회 기간별 매출 실적");
    EXPECT_EQ(sheet[2].toArray()[4].toString(), "매출일자");
    EXPECT_EQ(sheet[4].toArray()[0].toString(), "4125070002");
    EXPECT_EQ(sheet[4].toArray()[11].toString(), "700000.0");

    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(popupAsked(), S + "연회기간별매출실적조회.mrd /rp [20250701] [20250930] [1010001000]");
}

TEST_P(PeriodGrids, TheChoiceOnlyChangesTheGroupingAndItsReport) {
    auto *s = show<TfrmFHS035>();
    const struct {
        int level;
        QStringList rows;   // classification|head count|total
        const char *report;
    } cases[] = {
        // Outlet payments only: 4125070001's settlement at the counter is
        // no sale.
        {0, {"공공기관|10|900000", "기업|152|1880000", "학교|50|700000"}, "시장구분1매출조회.mrd"},
        {1, {"대기업|20|480000", "중소기업|132|1400000", "중앙부처|10|900000", "초중고|50|700000"}, "시장구분2매출조회.mrd"},
        {2, {"세미나|10|900000", "수련회|50|700000", "연수|32|400000", "워크숍|120|1480000"}, "행사구분매출조회.mrd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        QApplication::setActiveWindow(s);
        if (!s->isSearchMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        QRadioButton *item = s->rdo_LevelItems[c.level];
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        ASSERT_EQ(s->level(), c.level);
        searchGrid(s, {{f::kFrom, "20250701"}, {f::kTo, "20250930"}});
        QStringList rows;
        qint64 total = 0;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r) {
            rows << QStringList{s->rgrGrid->cell(r, 0), s->rgrGrid->cell(r, 1), s->rgrGrid->cell(r, 2)}.join('|');
            total += s->rgrGrid->cell(r, 2).toLongLong();
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(total, 3480000) << "every grouping adds up to the same total";
        QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
        EXPECT_EQ(popupAsked(), M + QString::fromUtf8(c.report) + " /rp [20250701] [20250930] [] [] [] [] [] []");
    }
    // The staff member and office restrict the banquets; their names ride along hidden.
    searchGrid(s, {{f::kStaff, "1010001000"}, {f::kOffice, "002"}});
    EXPECT_EQ(shown(s->rgrGrid),
              QStringList({"세미나|10|900000|0|0|0|0|0|900000|0|박판촉|서울영업소",
                           "수련회|50|700000|0|0|0|0|0|700000|0|박판촉|서울영업소",
                           "연수|32|400000|0|0|400000|0|0|0|0|박판촉|서울영업소"}));
}

TEST_P(PeriodGrids, OrdersLeaveOutCancelledAndUnpricedLinesAndPriceSeminarsAsTheyStand) {
    auto *s = show<TfrmFHS080>();
    // The grid-edit template of TfrmZZI080: Cancel never asks, the last
    // three footers are the grid's own.
    EXPECT_EQ(s->variant().cancelQuestion, app::TfrmZZI080::settings().cancelQuestion);
    EXPECT_EQ(s->variant().noChangesText, app::TfrmZZI080::settings().noChangesText);
    EXPECT_EQ(s->variant().footerKeepLast, 3);
    searchGrid(s, {{"_From_Date", "20250701"}, {"_To_Date", "20250930"}});
    EXPECT_EQ(shown(s->rgrGrid),
              QStringList({"4125070001|새봄상사 하계 연수|3001|한식당|F1001|한정식 A코스|20250710|1830|32|1440000",
                           "4125070001|새봄상사 하계 연수|6002|벨타세미나|R0101|벨타 1세미나실|20250711|0900|32|800000"}));
    const QString path = home.path() + QStringLiteral("/orders.xls");
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::keyClick(s, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FHS080");
    const QJsonArray sheet = readSheet(path);
    ASSERT_EQ(sheet.size(), 3 + 2);
    EXPECT_EQ(sheet[3].toArray()[5].toString(), "한정식 A코스");
    EXPECT_EQ(sheet[4].toArray()[9].toString(), "800000.0");
}

PILO_DB_TEST_SUITE(PeriodGrids);

} // namespace fhs_period_test
