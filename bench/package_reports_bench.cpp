// The room-package sales reports (FIS010, FIS011, FIS020) over a year of ten
// times the demo's January 2025 package stays, beside their bare queries.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_package_reports [--times=N] [--rounds=N]
//
// The demo database with the January stays and their days copied into every
// month of 2025, `times` copies a month. Program figures: F3 of each screen
// over the year (F3 pressed, as a user presses it, after an untimed Cancel and
// both dates set) up to the summary rows, the breakdown of the first row (FIS010, FIS011) and
// the footers (FIS011). The bare twins run the same SQL texts with the same
// values through db::Query on the same connection (the summary and the
// first row's breakdown) and read every value as text. A search that lists
// no row ends the program with code 1.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fis_package_reports.h"
#include "schema/schema.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace package_reports_bench {

int g_times = 10;
int g_rounds = 0;

// January's package stays ("25010…") and their days copied into each month
// of 2025, `times` copies a month (the January original is the first).
void multiply(db::Connection &c) {
    c.begin();
    for (int m = 1; m <= 12; ++m) {
        for (int k = 0; k < g_times; ++k) {
            if (m == 1 && k == 0)
                continue;
            const QString prefix = QStringLiteral("25%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(k % 10);
            const QString month = QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0'));
            db::Query stays(c, QStringLiteral(
                                   "INSERT INTO CA010MS (RSV_NO, MEMBER_NO, UPJANG_CODE, CHECKIN_DATE, CHECKOUT_DATE, NIGHTS, "
                                   "ROOM_TYPE, ROOM_CNT, GUEST_TYPE, STATUS_CODE, CHECKIN_YN) "
                                   "SELECT :p || SUBSTR(RSV_NO, 6, 5), MEMBER_NO, UPJANG_CODE, :m || SUBSTR(CHECKIN_DATE, 7, 2), "
                                   ":m || SUBSTR(CHECKOUT_DATE, 7, 2), NIGHTS, ROOM_TYPE, ROOM_CNT, GUEST_TYPE, STATUS_CODE, "
                                   "CHECKIN_YN FROM CA010MS WHERE RSV_NO LIKE '25010%'"));
            stays.setParam(QStringLiteral("p"), prefix);
            stays.setParam(QStringLiteral("m"), month);
            stays.exec();
            db::Query days(c, QStringLiteral(
                                  "INSERT INTO CA011DT (RSV_NO, USE_DATE, UPJANG_CODE, USE_AMT, MENU_CODE, MENU_ITEM1, MENU_ITEM2, "
                                  "MENU_ITEM3) SELECT :p || SUBSTR(RSV_NO, 6, 5), :m || SUBSTR(USE_DATE, 7, 2), UPJANG_CODE, "
                                  "USE_AMT, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3 FROM CA011DT WHERE RSV_NO LIKE '25010%'"));
            days.setParam(QStringLiteral("p"), prefix);
            days.setParam(QStringLiteral("m"), month);
            days.exec();
        }
    }
    c.commit();
}

using bench_support::readAll;

void bindYear(db::Query &q) {
    q.setParam(QStringLiteral("DATE_FROM"), QStringLiteral("20250101"));
    q.setParam(QStringLiteral("DATE_TO"), QStringLiteral("20251231"));
    q.setParam(QStringLiteral("CHECKIN_YN"), QString());
}

// The summary's query, then the first row's breakdown, read plainly.
size_t bareSummary(db::Connection &c, const QString &sql, const QString &detailSql) {
    db::Query q(c, sql);
    bindYear(q);
    size_t bytes = 0;
    QString key;
    for (q.open(); !q.eof(); q.next()) {
        if (key.isEmpty())
            key = q.value(0).toString();
        for (int f = 0; f < q.fieldCount(); ++f)
            bytes += size_t(q.value(f).toString().size());
    }
    q.close();
    if (detailSql.isEmpty())
        return bytes;
    db::Query d(c, detailSql);
    bindYear(d);
    d.setParam(QStringLiteral("PKG_KEY"), key);
    return bytes + readAll(d);
}

// Before each search (untimed): the screen made the active window (F3 is a
// window shortcut), Cancel and the year in both dates.
template <class S>
void prepareYear(S &screen, platform::TwMaskEdit *from, platform::TwMaskEdit *to) {
    QApplication::setActiveWindow(&screen);
    QTest::mouseClick(screen.bbtCancel, Qt::LeftButton);
    from->setValue(QStringLiteral("20250101"));
    to->setValue(QStringLiteral("20251231"));
}

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    multiply(c);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    db::Query count(c, QStringLiteral("SELECT COUNT(*) FROM CA011DT WHERE USE_DATE LIKE '2025%'"));
    count.open();
    const int lines = count.value(0).toInt();

    reports::TfrmFIS010 fis010;
    reports::TfrmFIS011 fis011;
    reports::TfrmFIS020 fis020;
    for (QWidget *w : {static_cast<QWidget *>(&fis010), static_cast<QWidget *>(&fis011), static_cast<QWidget *>(&fis020)}) {
        w->resize(1024, 746);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            std::fprintf(stderr, "NOTICE: a screen was not exposed\n");
    }
    size_t bytes = 0;
    char n10[96], n11[96], n20[96], bare[64];
    std::snprintf(n10, sizeof n10, "%s: FIS010 F3 (%d day lines)", name, lines);
    std::snprintf(n11, sizeof n11, "%s: FIS011 F3 (%d day lines)", name, lines);
    std::snprintf(n20, sizeof n20, "%s: FIS020 F3 (%d day lines)", name, lines);
    std::snprintf(bare, sizeof bare, "%s: its queries", name);
    // F3, not a mouse click: a pressed button repaints the whole window inside
    // the timed step, which is the paint's figure, not the search's.
    const auto search = [](QWidget *screen) { QTest::keyClick(screen, Qt::Key_F3); };
    bench_ratio::run({{n10, bare, [&] { search(&fis010); },
                       [&] { bytes += bareSummary(c, fis010.qryQuery().sql(), fis010.detailSql()); }, false,
                       [&] { prepareYear(fis010, fis010.wmeDateFrom, fis010.wmeDateTo); }},
                      {n11, bare, [&] { search(&fis011); },
                       [&] { bytes += bareSummary(c, fis011.qryQuery().sql(), fis011.detailSql()); }, false,
                       [&] { prepareYear(fis011, fis011.wmeDateFrom, fis011.wmeDateTo); }},
                      {n20, bare, [&] { search(&fis020); },
                       [&] { bytes += bareSummary(c, fis020.declaration().sql, QString()); }, false,
                       [&] { prepareYear(fis020, fis020.edt_Accept_From, fis020.edt_Accept_To); }}},
                     g_rounds);
    const bool good = fis010.rgrGrid->rowCount() > 0 && fis010.rgrPkgDetail->rowCount() > 0 &&
                      fis011.rgrGrid->rowCount() > 0 && fis011.rgrPkgDetail->rowCount() > 0 &&
                      fis020.RealGrid10->rowCount() > 0 && bytes > 0;
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d / %d / %d rows\n", name, fis010.rgrGrid->rowCount(), fis011.rgrGrid->rowCount(),
                     fis020.RealGrid10->rowCount());
    app::InstallDb(nullptr);
    return good;
}

} // namespace package_reports_bench

int main(int argc, char **argv) {
    using namespace package_reports_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--times=", 8) == 0)
            g_times = std::clamp(std::atoi(argv[i] + 8), 1, 10);
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return bench_support::runOnEngines(argc, argv, "bench_package_reports", QStringLiteral("pilo_packagebench"), runEngine);
}
