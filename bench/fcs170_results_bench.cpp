// The package results list (FCS170) over a month of ten times the demo's
// point-of-sale lines, beside its bare query.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fcs170_results [--times=N] [--rounds=N]
//
// The demo database with this month's IA010MS lines copied (times - 1) more
// times under other bill numbers. Program figure: 취소, the month's first and
// last day set into the period, 조회, up to the pivoted rows in the grid (the
// window is not painted). The bare twin runs the same SQL text (TfrmFCS170::ResultsSql, the
// outlet lists of the settings bound) with the same values through db::Query
// on the same connection and reads every value as text. A search that lists
// no row ends the program with code 1.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "outlet_sales/fcs160_package_lists.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fcs170_bench {

int g_times = 10;
int g_rounds = 0;

// The month's point-of-sale lines copied (times - 1) more times, bills
// 100000 apart.
void multiply(db::Connection &c, const QString &month) {
    c.begin();
    for (int k = 1; k < g_times; ++k) {
        db::Query q(c, QStringLiteral(
                           "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, EVENT_NO, "
                           "MEMBER_NO, SALE_YN, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, UNIT_AMT, SALE_QTY, SALE_AMT, "
                           "ACCEPT_MEMBER_NO) "
                           "SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO + :k * 100000, BILL_SEQ, LINE_KIND, EVENT_NO, "
                           "MEMBER_NO, SALE_YN, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, UNIT_AMT, SALE_QTY, SALE_AMT, "
                           "ACCEPT_MEMBER_NO FROM IA010MS WHERE SALE_DATE LIKE :month AND BILL_NO < 100000"));
        q.setParam(QStringLiteral("k"), k);
        q.setParam(QStringLiteral("month"), month + QStringLiteral("%"));
        q.exec();
    }
    c.commit();
}

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    const QDate today = platform::Clock::instance().now().date();
    const QString month = today.toString(QStringLiteral("yyyyMM"));
    multiply(c, month);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    const QString first = month + QStringLiteral("01");
    const QString last = QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
    db::Query count(c, QStringLiteral("SELECT COUNT(*) FROM IA010MS WHERE SALE_DATE LIKE :month"));
    count.setParam(QStringLiteral("month"), month + QStringLiteral("%"));
    count.open();
    const int lines = count.value(0).toInt();
    count.close();

    outlet_sales::TfrmFCS170 screen;
    screen.resize(1024, 746);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not exposed\n");
    const auto search = [&] {
        // The buttons' own click: QTest::mouseClick would also time the
        // window's repaint that a pressed button forces (QWidget::repaint).
        screen.bbtCancel->click();
        screen.med_From_Date->setValue(first);
        screen.med_To_Date->setValue(last);
        screen.bbtSearch->click();
    };
    size_t bytes = 0;
    int bareRows = 0;
    const auto searchBare = [&] {
        QList<QPair<QString, QString>> params;
        db::Query q(c, outlet_sales::TfrmFCS170::ResultsSql(params));
        for (const auto &[param, code] : params)
            q.setParam(param, code);
        q.setParam(QStringLiteral("TASK_DATE_FROM"), first);
        q.setParam(QStringLiteral("TASK_DATE_TO"), last);
        bareRows = 0;
        for (q.open(); !q.eof(); q.next()) {
            ++bareRows;
            for (int f = 0; f < q.fieldCount(); ++f)
                bytes += size_t(q.value(f).toString().size());
        }
        q.close();
    };
    char p[96], b[64];
    std::snprintf(p, sizeof p, "%s: FCS170 search (%d sale lines)", name, lines);
    std::snprintf(b, sizeof b, "%s: its query", name);
    bench_ratio::run({{p, b, search, searchBare, false}}, g_rounds);
    const int rows = screen.rgrGrid->rowCount();
    const bool good = rows > 0 && rows == bareRows && bytes > 0;
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d rows listed, %d by the bare query\n", name, rows, bareRows);
    else
        std::printf("%s: %d rows listed\n", name, rows);
    app::InstallDb(nullptr);
    return good;
}

} // namespace fcs170_bench

int main(int argc, char **argv) {
    using namespace fcs170_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--times=", 8) == 0)
            g_times = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return bench_support::runOnEngines(argc, argv, "bench_fcs170_results", QStringLiteral("pilo_fcs170bench"), runEngine);
}
