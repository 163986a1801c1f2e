// The banquet settlement screen's search on an event of 500 contract lines
// (100 room, 50 golf, 150 F&B, 50 ancillary, 50 sports, 100 seminar) and 200
// payments over 200 sale lines, the settlement data rebuilt on the way, beside
// its bare twin: the same statements on QSqlQuery in one transaction (the
// rebuild's delete and two grouped inserts, the header, the six contract
// queries, the two actual queries, the figures' four), every value read into
// plain rows. SQLite, and PostgreSQL when PILO_TEST_PG names the server.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fdi010_search            # the ratio table
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fdi010_search --check    # one search, rows checked
//
// PILO_BENCH_ROUNDS sets the rounds (default 9). Figures: bench/fdi010_search_figures.md.
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/fdi010_settlement_screen.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// The one event every row written below belongs to; both the screen's search and the bare twin
// bind it as :e.
const QString kEvent = QStringLiteral("4126129999");
// 100 room + 50 golf + 150 + 50 + 50 function lines + 100 seminar lines = 500, the row count the
// screen's contract grids must reach.
constexpr int kContractLines = 500;
// Each payment comes with one sale line, so the bare twin reads at least 2 x 200 actual rows on
// top of the header and the contract lines.
constexpr int kPayments = 200;
// 100 x (2 rooms x 1 night x 150,000) + 50 x 2,000,000 + 250 x (40,000 x 20) + 100 x 1,000,000.
constexpr qint64 kContractTotal = 100LL * 300000 + 50LL * 2000000 + 250LL * 40000 * 20 + 100LL * 1000000;

using bench_support::QuietPrompts;

using bench_support::Engine;

// The day cycles through 1..28, zero-padded: i = 1 gives "20261202", i = 27 gives "20261228", i =
// 28 gives "20261201", so every date stays inside the event's 20261201 to 20261228 span.
QString day(int i) { return QStringLiteral("202612%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')); }

// The demo database and one large event of the demo group.
void fill(db::Connection &c) {
    // Schema and demo data are written first and outside the transaction below, which holds only
    // this bench's own event rows.
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench-key"));
    // Every insert that follows runs in this one transaction and is committed only at the end of
    // fill.
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO) "
                             "VALUES ('%1', '대형 연회', '4000100100', '20261201', '20261228')").arg(kEvent));
    // Each room line is 2 rooms x 150,000 = 300,000 in SALE_AMT_TOT, the first term of
    // kContractTotal; the prepared statement is reused with new parameters for each row.
    db::Query room(c, QStringLiteral("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, "
                                     "HOTEL_CODE, ROOM_CNT, SALE_AMT, SALE_AMT_TOT) VALUES (:e, :k, 'Y', :d, 1, '1001', 2, 150000, 300000)"));
    // 50 golf lines at 2,000,000 each give 100,000,000 of the contract total.
    db::Query golf(c, QStringLiteral("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, "
                                     "UPJANG_CODE, COURSE_CODE, PERSON_CNT, SALE_AMT) "
                                     "VALUES (:e, :k, 'Y', :d, '0730', '2001', '001', 16, 2000000)"));
    // One statement serves all three function codes; FUNC_CODE tells them apart, and each line is
    // 40,000 x 20 = 800,000.
    db::Query item(c, QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                     "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) "
                                     "VALUES (:e, :f, :k, 'Y', :d, :u, :m, 40000, 20)"));
    // 100 seminar lines at 1,000,000 each give the last 100,000,000 of the contract total.
    db::Query seminar(c, QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                                        "END_TIME, UPJANG_CODE, MENU_CODE, PERSON_CNT, SALE_AMT) "
                                        "VALUES (:e, :k, 'Y', :d, '0900', '1200', '6002', 'R0101', 80, 1000000)"));
    for (int i = 1; i <= 100; ++i)
        room.setParam("e", kEvent).setParam("k", i).setParam("d", day(i)).exec();
    for (int i = 1; i <= 50; ++i)
        golf.setParam("e", kEvent).setParam("k", i).setParam("d", day(i)).exec();
    // Function codes "1", "2" and "3" match the three per-function queries of the bare twin;
    // counts 150 + 50 + 50 make the 250 lines of the total.
    const struct {
        const char *func, *outlet, *menu;
        int count;
    } items[] = {{"1", "3002", "F2001", 150}, {"2", "4001", "A1001", 50}, {"3", "5097", "S9701", 50}};
    // KEY_SEQ restarts at 1 for each function, so only (FUNC_CODE, KEY_SEQ) is distinct within the
    // event, not KEY_SEQ alone.
    for (const auto &it : items)
        for (int i = 1; i <= it.count; ++i)
            item.setParam("e", kEvent).setParam("f", it.func).setParam("k", i).setParam("d", day(i))
                .setParam("u", it.outlet).setParam("m", it.menu).exec();
    // KEY_SEQ also restarts at 1 here, separately from the room and golf tables.
    for (int i = 1; i <= 100; ++i)
        seminar.setParam("e", kEvent).setParam("k", i).setParam("d", day(i)).exec();

    // 200 bills at six outlets: a sale line each, paid by card, in cash or
    // charged to the group.
    const QStringList outlets = {"1001", "2001", "3002", "4053", "5002", "7001"};
    // None of these codes is 151 or 401 and PAY_GUBUN is written as '0', so every payment passes
    // the filters of the bare twin's receipt queries.
    const QStringList pays = {"120", "110", "150"};
    // Each bill has a single sale line (BILL_SEQ 1) under BILL_NO 5000 + i, shared with its
    // payment line.
    db::Query sale(c, QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, "
                                     "MEMBER_NO, SALE_YN, MENU_CODE, SALE_QTY, SALE_AMT, STATUS) "
                                     "VALUES (:d, :u, '01', :b, 1, :e, '4000100100', 'Y', 'M1', 2, :a, 'I')"));
    db::Query pay(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                    "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) "
                                    "VALUES (:d, :u, '01', :b, :p, 1, :e, '4000100100', :a, 'Y', '0')"));
    // Bill i gets one sale line and one payment of the same amount at the same date, outlet and
    // bill number.
    for (int i = 0; i < kPayments; ++i) {
        // Amounts cycle every 37 bills: i = 0 gives 10,000, i = 36 gives 370,000, and i = 37
        // starts again at 10,000.
        const qint64 amt = 10000 * (1 + i % 37);
        // Outlets cycle every 6 bills, so outlet "7001" gets bills i = 5, 11, ..., 197, which is
        // 33 of the 200.
        sale.setParam("d", day(i)).setParam("u", outlets[i % outlets.size()]).setParam("b", 5000 + i)
            .setParam("e", kEvent).setParam("a", amt).exec();
        pay.setParam("d", day(i)).setParam("u", outlets[i % outlets.size()]).setParam("b", 5000 + i)
            .setParam("p", pays[i % pays.size()]).setParam("e", kEvent).setParam("a", amt).exec();
    }
    // Committing here makes the event visible to every later search on this connection.
    t.commit();
}


// The bare twin: the statements of a search in one transaction, every value
// read. Returns the number of rows read.
qint64 bareSearch(QSqlDatabase &sql) {
    // Prepares, binds :e and executes one statement, throwing with the driver's error text on
    // failure. With read false (DELETE and INSERT) it returns 0 without stepping rows; with read
    // true it copies every column of every row into strings and returns the row count.
    const auto run = [&](const QString &text, bool read) {
        QSqlQuery q(sql);
        // Forward-only lets the driver step rows without keeping them for scrolling back, which is
        // all this loop does.
        q.setForwardOnly(true);
        q.prepare(text);
        q.bindValue(QStringLiteral(":e"), kEvent);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        qint64 n = 0;
        if (read) {
            QList<QStringList> rows;
            // The column count is taken once from the result's record before the loop, not per
            // row.
            const int columns = q.record().count();
            while (q.next()) {
                QStringList r;
                r.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    r << q.value(i).toString();
                rows << std::move(r);
                ++n;
            }
        }
        return n;
    };
    // The rebuild (delete and both grouped inserts) happens in one transaction, committed before
    // any of the reading queries run.
    sql.transaction();
    // Only checks that the event header exists; its row count is not added to the total returned.
    run(QStringLiteral("SELECT 1 FROM FA010MS WHERE EVENT_NO = :e"), true);
    // Clearing the event's FA060MS rows first keeps each round from stacking another copy of the
    // grouped rows on the last one.
    run(QStringLiteral("DELETE FROM FA060MS WHERE EVENT_NO = :e"), false);
    // Sale lines grouped by date, outlet and menu group; the LEFT JOIN with COALESCE puts lines
    // whose menu has no JB010MS row into one '' group instead of dropping them.
    run(QStringLiteral("INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                       "SALE_QTY, SALE_AMT) SELECT :e, A.SALE_DATE, A.UPJANG_CODE, 'S', '', "
                       "COALESCE(M.MENU_GUBUN_CODE, ''), SUM(COALESCE(A.SALE_QTY, 0)), SUM(COALESCE(A.SALE_AMT, 0)) "
                       "FROM FA040MS A LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
                       "WHERE A.EVENT_NO = :e GROUP BY A.SALE_DATE, A.UPJANG_CODE, COALESCE(M.MENU_GUBUN_CODE, '')"),
        false);
    // Receipts grouped by date, outlet and pay code, leaving out codes 151 and 401 and lines whose
    // PAY_GUBUN is '1'; a NULL PAY_GUBUN counts as '0' and is kept.
    run(QStringLiteral("INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                       "SALE_QTY, SALE_AMT) SELECT :e, A.SALE_DATE, A.UPJANG_CODE, 'R', A.PAY_CODE, '', 0, "
                       "SUM(COALESCE(A.SALE_AMT, 0)) FROM FA050MS A WHERE A.EVENT_NO = :e "
                       "AND A.PAY_CODE NOT IN ('151', '401') AND COALESCE(A.PAY_GUBUN, '0') <> '1' "
                       "GROUP BY A.SALE_DATE, A.UPJANG_CODE, A.PAY_CODE"),
        false);
    sql.commit();
    // Only the reads after the commit count toward the returned total.
    qint64 n = 0;
    // The event header: one row for this event.
    n += run(QStringLiteral("SELECT A.EVENT_NAME, A.MEMBER_NO, B.MEMBER_NAME, A.DATE_FROM, A.DATE_TO, A.FINISH_DATE "
                            "FROM FA010MS A LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO WHERE A.EVENT_NO = :e"),
             true);
    // The 100 live room lines in KEY_SEQ order.
    n += run(QStringLiteral("SELECT A.KEY_SEQ, A.RSV_NO, B.UPJANG_NAME, A.CHECKIN_DATE, A.NIGHTS, A.ROOM_CNT, A.SALE_AMT_TOT "
                            "FROM FA011MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.HOTEL_CODE "
                            "WHERE A.EVENT_NO = :e AND A.STATUS_CODE = 'Y' ORDER BY A.KEY_SEQ"),
             true);
    // The 50 live golf lines, with the course name looked up under head 'C0101'.
    n += run(QStringLiteral("SELECT A.KEY_SEQ, A.COME_DATE, A.COME_TIME, C.DETAIL_NAME, A.PERSON_CNT, A.SALE_AMT "
                            "FROM FA014MS A LEFT JOIN ZX010MS C ON C.HEAD = 'C0101' AND C.DETAIL = A.COURSE_CODE "
                            "WHERE A.EVENT_NO = :e AND A.STATUS_CODE = 'Y' ORDER BY A.KEY_SEQ"),
             true);
    // The function code is placed into the SQL text rather than bound; the three queries read 150,
    // 50 and 50 lines.
    for (const char *func : {"1", "2", "3"})
        n += run(QStringLiteral("SELECT A.KEY_SEQ, A.START_DATE, B.UPJANG_NAME, M.MENU_NAME, A.SALE_AMT, A.PERSON_CNT "
                                "FROM FA013MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                                "LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
                                "WHERE A.EVENT_NO = :e AND A.FUNC_CODE = '%1' AND A.STATUS_CODE = 'Y' "
                                "ORDER BY A.KEY_SEQ").arg(QLatin1String(func)),
                 true);
    n += run(QStringLiteral("SELECT A.KEY_SEQ, A.START_DATE, A.START_TIME, A.END_TIME, M.MENU_NAME, A.PERSON_CNT, "
                            "A.SALE_AMT FROM FA012MS A LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE "
                            "AND M.MENU_CODE = A.MENU_CODE WHERE A.EVENT_NO = :e AND A.STATUS_CODE = 'Y' "
                            "ORDER BY A.KEY_SEQ"),
             true);
    // Actual payments outside outlet 6001; fill uses no 6001, so all 200 are read.
    n += run(QStringLiteral("SELECT A.SALE_DATE, A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.UPJANG_NAME, B.UPJANG_TYPE, "
                            "B.DIRECT_MANAGE_YN FROM FA050MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                            "WHERE A.EVENT_NO = :e AND A.UPJANG_CODE <> '6001' AND A.PAY_CODE NOT IN ('151', '401') "
                            "AND COALESCE(A.PAY_GUBUN, '0') <> '1'"),
             true);
    // Sale lines of outlet 7001 only: 33 of the 200.
    n += run(QStringLiteral("SELECT A.SALE_DATE, A.SALE_AMT, B.UPJANG_NAME FROM FA040MS A LEFT JOIN JA010MS B "
                            "ON B.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :e AND A.UPJANG_CODE = '7001'"),
             true);
    // All 200 sale lines of the event.
    n += run(QStringLiteral("SELECT UPJANG_CODE, SALE_AMT FROM FA040MS WHERE EVENT_NO = :e"), true);
    // The same 200 payments, without the outlet join.
    n += run(QStringLiteral("SELECT A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT FROM FA050MS A WHERE A.EVENT_NO = :e "
                            "AND A.PAY_CODE NOT IN ('151', '401') AND COALESCE(A.PAY_GUBUN, '0') <> '1'"),
             true);
    n += run(QStringLiteral("SELECT GUBUN, AMT FROM FD020MS WHERE EVENT_NO = :e"), true);
    // With the header, 500 contract lines, 200 + 33 + 200 + 200 actual rows and the FD020MS rows,
    // the total is at least 1,134.
    return n;
}

// Adds up the rows of every grid in the column, giving the contract lines across all sections.
int gridRows(const settlement::PanelColumn *col) {
    int n = 0;
    for (auto *g : col->grids())
        n += g->rowCount();
    return n;
}

// Shows the real screen on the engine's connection, runs one checked search and one bare twin, and
// times the pair only if both checks pass and --check was not given.
bool run(Engine &e, QuietPrompts &prompts, bool checkOnly) {
    app::InstallDb(e.conn.get());
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    // Created on the heap and deleted before the connection is uninstalled, so the screen goes
    // away while its database is still installed.
    auto *screen = new settlement::TfrmFDI010;
    screen->resize(1024, 746);
    screen->show();
    // Handles the events queued by show() before the first search.
    QCoreApplication::processEvents();
    // The event number is set only here; each search round presses Cancel and then Search without
    // setting it again.
    screen->wedt_Event_No->setText(kEvent);
    bool ok = true;
    // Each round clears the screen before searching. The check expects 30,000,000 + 100,000,000 +
    // 200,000,000 + 100,000,000 = 430,000,000, 500 grid rows and no text in prompts.last. A
    // failure is reported and sets ok but does not stop the run.
    const auto search = [&] {
        screen->runHandler([&] { screen->bbtCancelClick(); });
        screen->runHandler([&] { screen->bbtSearchClick(); });
        if (screen->nl_Contract->value() != kContractTotal || gridRows(screen->colContract) != kContractLines ||
            !prompts.last.isEmpty()) {
            std::fprintf(stderr, "%s: contract total %lld, %d contract rows (%s)\n", qPrintable(e.name),
                         static_cast<long long>(screen->nl_Contract->value()), gridRows(screen->colContract),
                         qPrintable(prompts.last));
            ok = false;
        }
    };
    qint64 bareRows = 0;
    const auto bare = [&] { bareRows = bareSearch(e.conn->sql()); };
    search();
    // The floor checked below is 1 + 500 + 400 = 901 rows, less than the 1,134 the bare twin reads
    // from this data.
    bare();
    // Header, 500 contract lines, the actual rows, the figures' lines.
    if (bareRows < 1 + kContractLines + 2 * kPayments) {
        std::fprintf(stderr, "%s: the bare twin read %lld rows\n", qPrintable(e.name), static_cast<long long>(bareRows));
        ok = false;
    }
    // Timing only follows checks that passed, and never with --check.
    if (ok && !checkOnly) {
        const std::string a = "Search, 500 lines, 200 payments (" + e.name.toStdString() + ")";
        bench_ratio::run({{a.c_str(), "bare statements", search, bare, false}});
    }
    delete screen;
    // The screen is already gone, so nothing still uses the connection when it is uninstalled.
    app::InstallDb(nullptr);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    bool checkOnly = false;
    // Any argument equal to "--check" turns on check-only mode; the scan runs on argv before
    // QApplication is built.
    for (int i = 1; i < argc; ++i)
        checkOnly = checkOnly || QByteArray(argv[i]) == "--check";
    QApplication application(argc, argv);
    schema::registerAll();
    QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    // PILO_HOME points at a fresh temporary directory, which QTemporaryDir removes when main
    // returns.
    QTemporaryDir home;
    qputenv("PILO_HOME", home.path().toUtf8());
    bool ok = true;
    // Engine 0 is SQLite and engine 1 is PostgreSQL; a null engine is skipped.
    for (int engine = 0; engine < 2; ++engine) {
        std::unique_ptr<Engine> e = engine == 0 ? bench_support::sqliteEngine(fill)
                                                : bench_support::postgresEngine(QStringLiteral("pilo_fdi010bench"), fill);
        if (e)
            ok = run(*e, prompts, checkOnly) && ok;
    }
    // The prompt handler is uninstalled only after both engines are done with it.
    platform::Prompts::install(nullptr);
    std::printf("%s\n", ok ? "rows checked" : "ROWS WRONG");
    // Exit code 1 when any engine's check failed.
    return ok ? 0 : 1;
}
