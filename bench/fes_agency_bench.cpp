// The day's agency-sales build (PR_FEI030MS_01) and the three-season ski-camp
// list (FES050) over ten times the demo's point-of-sale lines, beside their
// bare statements.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fes_agency [--times=N] [--rounds=N]
//
// The demo database with every IA010MS line copied (times - 1) more times
// under other bill numbers. Program figures: PR_FEI030MS_01 on the demo's
// agency day in its own transaction, committed; F3 of FES050 over the
// default season up to the rows in the grid. The bare twins: the same
// build as two statements (DELETE, INSERT ... SELECT ... GROUP BY) in one
// transaction through db::Query, and FES050's SQL text with the same values
// through db::Query, every value read as text. A step that builds or lists
// nothing ends the program with code 1.
#include "app/module_routines.h"
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "customers/fes050_ski_camp_seasons.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace fes_agency_bench {

int g_times = 10;
int g_rounds = 0;

// Every point-of-sale line copied (times - 1) more times, bills 100000 apart.
void multiply(db::Connection &c) {
    c.begin();
    for (int k = 1; k < g_times; ++k) {
        db::Query q(
            c,
            QStringLiteral(
                "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                "EVENT_NO, "
                "MEMBER_NO, ACCEPT_MEMBER_NO, SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT) "
                "SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO + :k * 100000, BILL_SEQ, LINE_KIND, "
                "EVENT_NO, "
                "MEMBER_NO, ACCEPT_MEMBER_NO, SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT FROM IA010MS "
                "WHERE BILL_NO < 100000"));
        q.setParam(QStringLiteral("k"), k);
        q.exec();
    }
    c.commit();
}

using bench_support::readAll;

int count(db::Connection &c, const QString &sql, const QString &day = QString()) {
    db::Query q(c, sql);
    if (!day.isEmpty())
        q.setParam(QStringLiteral("d"), day);
    q.open();
    return q.value(0).toInt();
}

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    multiply(c);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    const QString day = app::DbTodayYmd(c);
    const int lines = count(c, QStringLiteral("SELECT COUNT(*) FROM IA010MS"));
    const int dayLines =
        count(c,
              QStringLiteral("SELECT COUNT(*) FROM IA010MS I JOIN FE010MS F ON F.AGENT_NO = "
                             "I.ACCEPT_MEMBER_NO WHERE I.SALE_DATE = :d AND I.LINE_KIND = 'P'"),
              day);

    const auto build = [&] {
        db::Transaction t(c);
        db::StoredProc p(c, QStringLiteral("PR_FEI030MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE"), day);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("127.0.0.1"));
        p.exec();
        t.commit();
    };
    const auto buildBare = [&] {
        db::Transaction t(c);
        db::Query del(c, QStringLiteral("DELETE FROM FE030MS WHERE SALE_DATE = :d"));
        del.setParam(QStringLiteral("d"), day);
        del.exec();
        db::Query ins(
            c, QStringLiteral(
                   "INSERT INTO FE030MS (AGENT_NO, SALE_DATE, UPJANG_CODE, SALE_AMT, REMARKS, U_EMP_NO, "
                   "U_IP, U_DATE) "
                   "SELECT I.ACCEPT_MEMBER_NO, I.SALE_DATE, I.UPJANG_CODE, SUM(I.SALE_AMT), NULL, '2024001', "
                   "'127.0.0.1', '20261216100000' FROM IA010MS I JOIN FE010MS F ON F.AGENT_NO = "
                   "I.ACCEPT_MEMBER_NO "
                   "WHERE I.SALE_DATE = :d AND I.LINE_KIND = 'P' GROUP BY I.ACCEPT_MEMBER_NO, I.SALE_DATE, "
                   "I.UPJANG_CODE"));
        ins.setParam(QStringLiteral("d"), day);
        ins.exec();
        t.commit();
    };

    customers::TfrmFES050 screen;
    screen.resize(1024, 746);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not exposed\n");
    const QString from = screen.wedt_Date_From->value(), to = screen.wedt_Date_To->value();
    // F3 as a user presses it; a mouse click would time the pressed button's
    // repaint of the whole window too.
    const auto seasons = [&] { QTest::keyClick(&screen, Qt::Key_F3); };
    size_t bytes = 0;
    const auto seasonsBare = [&] {
        db::Query q(c, customers::fes050::seasonsSql());
        q.setParam(QStringLiteral("from_date"), from);
        q.setParam(QStringLiteral("to_date"), to);
        customers::fes050::bindSeasonBounds(q, from, to);
        bytes += readAll(q);
    };
    char a[96], ab[64], r[96], rb[64];
    std::snprintf(a, sizeof a, "%s: PR_FEI030MS_01 (%d agency lines of %d)", name, dayLines, lines);
    std::snprintf(ab, sizeof ab, "%s: DELETE + INSERT ... SELECT", name);
    std::snprintf(r, sizeof r, "%s: FES050 F3 (%s-%s)", name, qPrintable(from), qPrintable(to));
    std::snprintf(rb, sizeof rb, "%s: its query", name);
    bench_ratio::run({{a, ab, build, buildBare, false}, {r, rb, seasons, seasonsBare, false}}, g_rounds);
    build();
    const int built = count(c, QStringLiteral("SELECT COUNT(*) FROM FE030MS WHERE SALE_DATE = :d"), day);
    const bool good = built > 0 && screen.rgrGrid->rowCount() > 0 && bytes > 0;
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d agency rows built, %d season rows\n", name, built,
                     screen.rgrGrid->rowCount());
    app::InstallDb(nullptr);
    return good;
}

} // namespace fes_agency_bench

int main(int argc, char **argv) {
    using namespace fes_agency_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--times=", 8) == 0)
            g_times = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return bench_support::runOnEngines(argc, argv, "bench_fes_agency", QStringLiteral("pilo_fesbench"), runEngine);
}
