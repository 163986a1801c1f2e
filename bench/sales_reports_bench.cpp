// The department analysis (FDS040) and the monthly sales print's roll-up
// (TfrmFDP020) over a month of ten times the demo's banquet sales, beside
// their bare queries.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_sales_reports [--times=N] [--rounds=N]
//
// The demo database with December 2026's FA040MS lines copied nine more
// times under other bill numbers. Program figures: F3 of FDS040 over the
// month up to the rows and the footer in the grid, and TfrmFDP020's load of
// the month (its query, the dates, the 일계/계약자계/총계 rows added by the
// list layer's roll-up into the print's rows; the pages are not painted).
// The bare twins run the same SQL texts with the same values through
// db::Query on the same connection and read every value as text. A search
// that lists no row ends the program with code 1.
//
// F3 is the key, as a user presses it; nothing is painted in that figure.
// Two more lines tell the painting apart, each beside the same bare query:
// one paint of the whole window (after a search the result mode changes the
// look of both panels and the buttons, so the whole window is painted
// again), and the search button clicked with the mouse: the button's press
// and release repaint it at once, which paints everything the window has
// pending (the previous search's result and the Cancel) inside the click.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds040_department_analysis.h"
#include "schema/schema.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace sales_reports_bench {

int g_times = 10;
int g_rounds = 0;

// December's sales copied (times - 1) more times, bills 100000 apart.
void multiply(db::Connection &c) {
    c.begin();
    for (int k = 1; k < g_times; ++k) {
        db::Query q(c, QStringLiteral(
                           "INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, MEMBER_NO, "
                           "SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, STATUS) "
                           "SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO + :k * 100000, BILL_SEQ, EVENT_NO, MEMBER_NO, "
                           "SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, STATUS FROM FA040MS "
                           "WHERE SALE_DATE LIKE '202612%' AND BILL_NO < 100000"));
        q.setParam(QStringLiteral("k"), k);
        q.exec();
    }
    c.commit();
}

using bench_support::readAll;

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    multiply(c);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    db::Query count(c, QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE SALE_DATE LIKE '202612%'"));
    count.open();
    const int lines = count.value(0).toInt();

    reports::TfrmFDS040 screen;
    screen.resize(1024, 746);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not exposed\n");
    const auto period = [&] {
        screen.bbtCancelClick();
        screen.med_From_Date->setValue(QStringLiteral("20261201"));
        screen.med_To_Date->setValue(QStringLiteral("20261231"));
    };
    const auto analysis = [&] {
        period();
        QTest::keyClick(&screen, Qt::Key_F3);
    };
    const auto analysisClicked = [&] {
        period();
        QTest::mouseClick(screen.bbtSearch, Qt::LeftButton);
    };
    const auto windowPaint = [&] { screen.repaint(); };
    size_t bytes = 0;
    const auto analysisBare = [&] {
        db::Query q(c, screen.declaration().sql);
        q.setParam(QStringLiteral("Sale_Date_From"), QStringLiteral("20261201"));
        q.setParam(QStringLiteral("Sale_Date_To"), QStringLiteral("20261231"));
        screen.bindCodes(q);
        bytes += readAll(q);
    };
    int printRows = 0;
    const auto rollup = [&] {
        reports::TfrmFDP020 form;
        form.load(QStringLiteral("202612"));
        printRows = form.cdsQuery.rowCount();
    };
    const auto rollupBare = [&] {
        db::Query q(c, reports::TfrmFDP020::detailSql());
        q.setParam(QStringLiteral("Sale_date"), QStringLiteral("202612%"));
        bytes += readAll(q);
    };
    char a[96], ab[64], r[96], rb[64], p[96], k[96];
    std::snprintf(a, sizeof a, "%s: FDS040 F3 (%d sales lines)", name, lines);
    std::snprintf(ab, sizeof ab, "%s: its query", name);
    std::snprintf(p, sizeof p, "%s: FDS040 one paint of the window", name);
    std::snprintf(k, sizeof k, "%s: FDS040 search button clicked", name);
    std::snprintf(r, sizeof r, "%s: FDP020 roll-up of the month", name);
    std::snprintf(rb, sizeof rb, "%s: its detail query", name);
    bench_ratio::run({{a, ab, analysis, analysisBare, false},
                      {p, ab, windowPaint, analysisBare, false},
                      {k, ab, analysisClicked, analysisBare, false},
                      {r, rb, rollup, rollupBare, false}},
                     g_rounds);
    // The key's search lists the rows as the click's does.
    analysis();
    const bool good = screen.RealGrid10->rowCount() > 0 && printRows > 0 && bytes > 0;
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d rows, %d print rows\n", name, screen.RealGrid10->rowCount(), printRows);
    app::InstallDb(nullptr);
    return good;
}

} // namespace sales_reports_bench

int main(int argc, char **argv) {
    using namespace sales_reports_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--times=", 8) == 0)
            g_times = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return bench_support::runOnEngines(argc, argv, "bench_sales_reports", QStringLiteral("pilo_salesbench"), runEngine);
}
