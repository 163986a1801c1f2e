// The sales and settlement status (FDI020) over a year: 2,000 events with
// 200,000 sales lines, 100,000 payment lines and a deposit each, searched
// from the Search button to the list, its footer and the first event's
// details filled, beside the bare list query reading every value, on SQLite
// and on PostgreSQL (PILO_TEST_PG names the server).
//
//   build-rel/bench/bench_fdi020_search               # the ratio table
//   build-rel/bench/bench_fdi020_search --events=40   # a quick run that only checks the list
//
// PILO_BENCH_ROUNDS sets the rounds (default 9). Figures: bench/fdi020_search_figures.md.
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
#include "settlement/fdi020_status_screen.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Default 2,000 events; --events changes it, and the timing runs only at 2,000 or more.
int g_events = 2000;
// 100 sales per event makes 200,000 sales lines at the default.
constexpr int kSalesPerEvent = 100;
// 50 payments per event makes 100,000 payment lines at the default.
constexpr int kPaysPerEvent = 50;

using bench_support::QuietPrompts;

// Rows written in statements of many rows each (the values are the bench's
// own numbers).
void insertRows(db::Connection &c, const QString &head, int count, const std::function<QString(int)> &row) {
    // Rows are sent in statements of up to 500; the last partial batch is flushed when i reaches
    // count - 1. 101 rows make one statement, 200,000 make 400, and a count of 0 executes nothing.
    QStringList batch;
    for (int i = 0; i < count; ++i) {
        batch << row(i);
        if (batch.size() == 500 || i == count - 1) {
            c.execute(head + batch.join(QStringLiteral(", ")));
            batch.clear();
        }
    }
}

// The event index is zero-padded to six digits: e = 7 gives "4125000007".
QString eventNo(int e) { return QStringLiteral("4125%1").arg(e, 6, 10, QLatin1Char('0')); }
// The month cycles 1..12 and the day 1..28: i = 13 gives "20250214". Every date falls in 2025,
// inside the searched year.
QString dayOf(int i) { return QStringLiteral("2025%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')); }

// Expected sums: every sale 10,000; payments alternate 150 (20,000), card
// (10,000) and at the counter cash (5,000, with its 151 summary line).
qint64 g_expectedSales = 0;

// Only the schema is created, with no demo data, so every row in these tables is the bench's own.
void fill(db::Connection &c) {
    schema::create(c);
    db::Transaction tx(c);
    insertRows(c, QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) VALUES "),
               5, [](int i) {
                   // Five outlets, 6001 among them, with types 10, 20, 30, 40 and 50.
                   static const char *codes[] = {"1001", "2001", "3002", "4001", "6001"};
                   return QStringLiteral("('%1', '영업장 %1', '%2', 'Y', 'Y')").arg(QLatin1String(codes[i])).arg((i + 1) * 10);
               });
    // 100 group members, plus member '1010001000', which every event names as EMP_CONTRACT_NO.
    insertRows(c, QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES "), 101, [](int i) {
        return i < 100 ? QStringLiteral("('40%1', '단체 %1')").arg(i, 8, 10, QLatin1Char('0'))
                       : QStringLiteral("('1010001000', '박판촉')");
    });
    // Each event belongs to member e % 100, so 2,000 events give 20 per member, and each event
    // starts and ends on dayOf(e).
    insertRows(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, EMP_CONTRACT_NO, DATE_FROM, DATE_TO, ROW_VERSION) VALUES "),
               g_events, [](int e) {
                   return QStringLiteral("('%1', '연회 %2', '40%3', '1010001000', '%4', '%4', 1)")
                       .arg(eventNo(e))
                       .arg(e)
                       .arg(e % 100, 8, 10, QLatin1Char('0'))
                       .arg(dayOf(e));
               });
    // Sales use only the first four outlets, never 6001.
    static const char *outlets[] = {"1001", "2001", "3002", "4001"};
    insertRows(c, QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, MEMBER_NO, "
                                 "MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT) VALUES "),
               g_events * kSalesPerEvent, [](int i) {
                   // Sale i belongs to event i / 100 as its line n = i % 100, dated dayOf(e + n),
                   // under BILL_NO e * 10 + n % 10 and BILL_SEQ i.
                   const int e = i / kSalesPerEvent, n = i % kSalesPerEvent;
                   return QStringLiteral("('%1', '%2', '01', %3, %4, '%5', '40%6', 'M%7', 5000, 2, 10000)")
                       .arg(dayOf(e + n))
                       .arg(QLatin1String(outlets[n % 4]))
                       .arg(e * 10 + n % 10)
                       .arg(i)
                       .arg(eventNo(e))
                       .arg(e % 100, 8, 10, QLatin1Char('0'))
                       .arg(n % 7);
               });
    // 2,000 x 100 x 10,000 = 2,000,000,000, the value expected in footer column 5 of the list.
    g_expectedSales = qint64(g_events) * kSalesPerEvent * 10000;
    insertRows(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, "
                                 "MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) VALUES "),
               g_events * kPaysPerEvent, [](int i) {
                   const int e = i / kPaysPerEvent, n = i % kPaysPerEvent;
                   // Each run of five lines totals 20,000 + 20,000 + 10,000 + 5,000 + 5,000 =
                   // 60,000, so the 50 lines of an event sum to 600,000.
                   const int kind = n % 5;
                   // Kinds 3 and 4 (the 110 and 151 lines) are written at outlet 6001.
                   const QString upjang = kind >= 3 ? QStringLiteral("6001") : QLatin1String(outlets[n % 4]);
                   const char *code = kind == 0 || kind == 1 ? "150" : kind == 2 ? "120" : kind == 3 ? "110" : "151";
                   const int amt = kind <= 1 ? 20000 : kind == 2 ? 10000 : 5000;
                   // BILL_NO is 1,000,000 + i, so every payment line has its own bill.
                   return QStringLiteral("('%1', '%2', '01', %3, '%4', %5, '%6', '40%7', %8, 'Y', '0')")
                       .arg(dayOf(e + n))
                       .arg(upjang)
                       .arg(1000000 + i)
                       .arg(QLatin1String(code))
                       .arg(1)
                       .arg(eventNo(e))
                       .arg(e % 100, 8, 10, QLatin1Char('0'))
                       .arg(amt);
               });
    // One deposit per event: 100,000 under pay code 110 and GUBUN '001', with the event index as
    // SERIAL.
    insertRows(c, QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, AMT) VALUES "),
               g_events, [](int e) {
                   return QStringLiteral("('20250101', '40%1', %2, '%3', '001', '110', 100000)")
                       .arg(e % 100, 8, 10, QLatin1Char('0'))
                       .arg(e)
                       .arg(eventNo(e));
               });
    tx.commit();
    // ANALYZE runs after the commit so the planner has statistics on the full tables.
    c.execute(QStringLiteral("ANALYZE"));
}

bool run(bench_support::Engine &e, QuietPrompts &prompts) {
    app::InstallDb(e.conn.get());
    settlement::TfrmFDI020 screen;
    screen.ensureCreated();
    bool ok = true;
    // Each round clears the screen, sets the whole of 2025 and searches. The check expects one
    // list row per event, the sales total in footer column 5 and at least one row in the detail
    // grid.
    auto search = [&] {
        screen.runHandler([&] { screen.bbtCancelClick(); });
        screen.msk_Date_From.edit->setValue(QStringLiteral("20250101"));
        screen.msk_Date_To.edit->setValue(QStringLiteral("20251231"));
        screen.runHandler([&] { screen.bbtSearchClick(); });
        if (screen.rgr_Mkam_Info->rowCount() != g_events ||
            screen.rgr_Mkam_Info->footerText(5) != QString::number(g_expectedSales) ||
            screen.rgr_Sale_Detail->rowCount() == 0) {
            std::fprintf(stderr, "%s: %d rows, sales %s (%s)\n", qPrintable(e.name), screen.rgr_Mkam_Info->rowCount(),
                         qPrintable(screen.rgr_Mkam_Info->footerText(5)), qPrintable(prompts.last));
            ok = false;
        }
    };
    auto bare = [&] {
        // The list query alone, bound with the same date range; every value is read by field name
        // and its length summed, and a total of 0 counts as a failure.
        db::Query q(*e.conn, settlement::status::listSql());
        settlement::status::bind(q, {QString(), QString(), QStringLiteral("20250101"), QStringLiteral("20251231")});
        qint64 n = 0;
        for (q.open(); !q.eof(); q.next())
            for (int j = 0; j < q.fieldCount(); ++j)
                n += q.str(q.fieldName(j)).size();
        if (n == 0)
            ok = false;
    };
    search();
    // Smaller --events runs only check the list and skip the timing.
    if (ok && g_events >= 2000) {
        const std::string a = "FDI020 search, a year (" + e.name.toStdString() + ")";
        bench_ratio::run({{a.c_str(), "bare list query", search, bare, false}});
    }
    app::InstallDb(nullptr);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--events="))
            g_events = qMax(1, a.mid(9).toInt());
    }
    QApplication app(argc, argv);
    QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    bool ok = true;
    for (int engine = 0; engine < 2; ++engine) {
        std::unique_ptr<bench_support::Engine> e =
            engine == 0 ? bench_support::sqliteEngine(fill)
                        : bench_support::postgresEngine(QStringLiteral("pilo_fdi020bench"), fill);
        if (e)
            ok = run(*e, prompts) && ok;
    }
    platform::Prompts::install(nullptr);
    std::printf("%s\n", ok ? "list checked" : "LIST WRONG");
    // Exit code 1 when the list check failed on any engine.
    return ok ? 0 : 1;
}
