// A roll-up list of 60,000 rows (20 staff members x 30 days x 100 sales, a
// day total per staff member and day, a staff total and the grand total)
// searched into the module's list base, beside the bare query reading every
// value, on SQLite and on PostgreSQL (PILO_TEST_PG names the server).
//
//   build-rel/bench/bench_list_rollup                # the ratio table
//   build-rel/bench/bench_list_rollup --rows=600     # a quick run that only checks the rows
//
// A second line per engine times the same list without its roll-up, so the
// totals' own share shows. PILO_BENCH_ROUNDS sets the rounds (default 9).
// Figures: bench/list_rollup_figures.md.
#include "app/fzs010_list_screen.h"
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kStaff = 20;
constexpr int kDays = 30;
int g_rows = 60000;

const char *const kSql = "SELECT SALES_EMP_NAME, SALE_DATE, GROUP_NAME, SALE_QTY, SALE_AMT FROM ZT_ROLLUP_BENCH "
                         "WHERE SALE_QTY >= :aMin ORDER BY SALES_EMP_NAME, SALE_DATE, SEQ";

app::list::Declaration declaration(bool rollup) {
    namespace cols = platform::cols;
    app::list::Declaration d{
        .caption = QStringLiteral("기간별 연회매출현황"),
        .sql = QString::fromLatin1(kSql),
        .search = {app::list::NumberField(QStringLiteral("aMin"), QString())},
        .columns = {cols::Text("SALES_EMP_NAME", "계약자", 80), cols::Text("SALE_DATE", "일자", 80),
                    cols::Text("GROUP_NAME", "단체명", 120), cols::Integer("SALE_QTY", "매출수량", 70),
                    cols::Money("SALE_AMT", "매출금액", 110)},
    };
    if (rollup)
        d.rollup = {.levels = {{"SALES_EMP_NAME", QStringLiteral("계약자계")}, {"SALE_DATE", QStringLiteral("일계")}},
                    .grandTotal = QStringLiteral("총계"),
                    .sums = {"SALE_QTY", "SALE_AMT"}};
    return d;
}

using bench_support::QuietPrompts;

using bench_support::Engine;

void fill(db::Connection &c) {
    c.execute(QStringLiteral("CREATE TABLE ZT_ROLLUP_BENCH (SEQ INTEGER NOT NULL PRIMARY KEY, SALES_EMP_NAME VARCHAR(20), "
                             "SALE_DATE VARCHAR(8), GROUP_NAME VARCHAR(40), SALE_QTY INTEGER, SALE_AMT BIGINT)"));
    db::Transaction tx(c);
    db::Query ins(c, QStringLiteral("INSERT INTO ZT_ROLLUP_BENCH VALUES (:s, :e, :d, :g, :q, :a)"));
    for (int i = 0; i < g_rows; ++i) {
        ins.setParam("s", i)
            .setParam("e", QStringLiteral("판촉%1").arg(i % kStaff, 2, 10, QLatin1Char('0')))
            .setParam("d", QStringLiteral("202612%1").arg(1 + (i / kStaff) % kDays, 2, 10, QLatin1Char('0')))
            .setParam("g", QStringLiteral("단체%1").arg(i))
            .setParam("q", 1 + i % 7)
            .setParam("a", static_cast<qint64>(i % 1000) * 1000 + 500);
        ins.exec();
    }
    tx.commit();
}


// The expected grid: every row, a day total per staff member and day, a
// staff total per staff member, the grand total.
int expectedRows() { return g_rows + kStaff * kDays + kStaff + 1; }

bool run(Engine &e, QuietPrompts &prompts) {
    app::InstallDb(e.conn.get());
    app::TfrmFZS010 rolled(nullptr, declaration(true));
    app::TfrmFZS010 plain(nullptr, declaration(false));
    rolled.ensureCreated();
    plain.ensureCreated();
    bool ok = true;
    auto search = [&](app::TfrmFZS010 &s, int rows) {
        s.bbtCancelClick();
        s.runHandler([&] { s.bbtSearchClick(); });
        if (s.RealGrid10->rowCount() != rows) {
            std::fprintf(stderr, "%s: %d rows instead of %d (%s)\n", qPrintable(e.name), s.RealGrid10->rowCount(), rows,
                         qPrintable(prompts.last));
            ok = false;
        }
    };
    auto bare = [&] {
        db::Query q(*e.conn, QString::fromLatin1(kSql));
        q.setParam("aMin", 0);
        qint64 n = 0;
        for (q.open(); !q.eof(); q.next())
            for (int j = 0; j < 5; ++j)
                n += q.value(j).toString().size();
        if (n == 0)
            ok = false;
    };
    search(rolled, expectedRows());
    const QString grand = rolled.RealGrid10->cell(rolled.RealGrid10->rowCount() - 1, 0);
    if (grand != QStringLiteral("총계")) {
        std::fprintf(stderr, "%s: the last row is not the grand total\n", qPrintable(e.name));
        ok = false;
    }
    if (ok && g_rows >= 60000) {
        const std::string a = "Roll-up list, " + std::to_string(g_rows) + " rows (" + e.name.toStdString() + ")";
        const std::string b = "Plain list, " + std::to_string(g_rows) + " rows (" + e.name.toStdString() + ")";
        bench_ratio::run({{a.c_str(), "bare query", [&] { search(rolled, expectedRows()); }, bare, false},
                          {b.c_str(), "bare query", [&] { search(plain, g_rows); }, bare, false}});
    }
    app::InstallDb(nullptr);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--rows="))
            g_rows = qMax(kStaff * kDays, a.mid(7).toInt() / (kStaff * kDays) * (kStaff * kDays));
    }
    QApplication app(argc, argv);
    QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    bool ok = true;
    for (int engine = 0; engine < 2; ++engine) {
        std::unique_ptr<Engine> e = engine == 0 ? bench_support::sqliteEngine(fill)
                                                : bench_support::postgresEngine(QStringLiteral("pilo_rollupbench"), fill);
        if (e)
            ok = run(*e, prompts) && ok;
    }
    platform::Prompts::install(nullptr);
    std::printf("%s\n", ok ? "rows checked" : "ROWS WRONG");
    return ok ? 0 : 1;
}
