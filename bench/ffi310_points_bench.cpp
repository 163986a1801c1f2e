// The group points screen's search over 20,000 groups with 200,000 earnings
// and uses (five of each per group), beside its bare queries: the balance
// list of every group (the empty search) and of one group by its number,
// each with the first group's earnings and uses listed. The bare twin runs
// the same three statements through db::Query on the same connection into
// QStandardItemModels under QTableViews. SQLite, and PostgreSQL when
// PILO_TEST_PG names a server.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_ffi310_points [--groups=N] [--rounds=N]
//
// Figures and how they were taken: bench/ffi310_points_figures.md. A search
// that lists other rows than its twin ends the program with code 1.
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "customers/ffi310_group_points.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstring>
#include <memory>

namespace ffi310_bench {

// Default group count; --groups overrides it before fill runs, and the final checks compare
// against it.
int g_groups = 20'000;
// Passed to bench_ratio::run as its round count; --rounds overrides it.
int g_rounds = 0;
constexpr int kPerGroup = 5;   // earnings and uses per group

// "40" plus eight digits, so 12 gives "4000000012"; the fixed width keeps text order equal to
// numeric order.
QString groupNo(int i) { return QStringLiteral("40%1").arg(i, 8, 10, QLatin1Char('0')); }
// "41" plus seven digits of i plus k: i = 12, k = 3 gives "4100000123". Since k stays below 10 it
// is a single digit, so each (i, k) pair yields a different number while i has at most seven
// digits.
QString eventNo(int i, int k) { return QStringLiteral("41%1%2").arg(i, 7, 10, QLatin1Char('0')).arg(k); }

// Creates the schema, then inserts two outlets with one menu each, and for every group one BA040MS
// row, plus five events with one earning and one use each, all in one transaction committed at the
// end.
void fill(db::Connection &c) {
    schema::create(c);
    db::Transaction t(c, true);
    const auto exec = [&c](const char *sql) { db::Query(c, QString::fromUtf8(sql)).exec(); };
    exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('3001', '한식당', '30', 'Y')");
    exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('4001', '커피숍', '40', 'Y')");
    exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) "
         "VALUES ('3001', 'F1001', '한정식 A코스', 45000, 'Y')");
    exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) "
         "VALUES ('4001', 'A1001', '커피 세트', 8000, 'Y')");
    // Four statements prepared once and rebound on every pass of the loops.
    db::Query group(c, QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, "
                                      "USE_DATE_TO) VALUES (:no, '40', :name, '20200101', '99991231')"));
    db::Query event(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO) "
                                      "VALUES (:ev, :name, :no, '20260901', '20260902')"));
    db::Query earning(c, QStringLiteral("INSERT INTO FF010MS (MEMBER_NO, EVENT_NO, SAVE_DATE, SALE_AMT, POINT_AMT) "
                                        "VALUES (:no, :ev, '20260903', :sale, :points)"));
    db::Query use(c, QStringLiteral("INSERT INTO FF020MS (MEMBER_NO, EVENT_NO, SEQ_NO, SAVE_DATE, UPJANG_CODE, "
                                    "MENU_CODE, POINT_AMT) VALUES (:no, :ev, 1, '20261001', :outlet, :menu, :points)"));
    for (int i = 1; i <= g_groups; ++i) {
        const QString no = groupNo(i);
        group.setParam(QStringLiteral("no"), no).setParam(QStringLiteral("name"), QStringLiteral("단체 %1").arg(i));
        group.exec();
        for (int k = 0; k < kPerGroup; ++k) {
            const QString ev = eventNo(i, k);
            event.setParam(QStringLiteral("ev"), ev)
                .setParam(QStringLiteral("name"), QStringLiteral("연회 %1-%2").arg(i).arg(k))
                .setParam(QStringLiteral("no"), no);
            event.exec();
            earning.setParam(QStringLiteral("no"), no)
                .setParam(QStringLiteral("ev"), ev)
                .setParam(QStringLiteral("sale"), qint64(1'000'000 + i * 10 + k))
                .setParam(QStringLiteral("points"), qint64(10'000 + k));
            earning.exec();
            use.setParam(QStringLiteral("no"), no)
                .setParam(QStringLiteral("ev"), ev)
                .setParam(QStringLiteral("outlet"), k % 2 ? QStringLiteral("4001") : QStringLiteral("3001"))
                .setParam(QStringLiteral("menu"), k % 2 ? QStringLiteral("A1001") : QStringLiteral("F1001"))
                .setParam(QStringLiteral("points"), qint64(1'000 + k));
            use.exec();
        }
    }
    t.commit();
}

// The bare twin: a statement into a model under a view.
struct BareList {
    QStandardItemModel model;
    QTableView view;
    // The view is shown so the bare load pays for a visible view, as the screen's grids do.
    BareList() {
        view.setModel(&model);
        view.show();
    }
    // Clears the model, binds the member number, opens the statement and copies each field as text
    // into a new row. It selects the first row when there is one and returns the row count.
    int load(db::Connection &c, const QString &sql, const QString &member, const QString &name = QString()) {
        model.clear();
        db::Query q(c, sql);
        q.setParam(QStringLiteral("MEMBER_NO"), member);
        // load serves all three statements, and only those whose text names :MEMBER_NAME get it
        // bound.
        if (sql.contains(QLatin1String(":MEMBER_NAME")))
            q.setParam(QStringLiteral("MEMBER_NAME"), name);
        q.open();
        const int fields = q.fieldCount();
        model.setColumnCount(fields);
        for (; !q.eof(); q.next()) {
            QList<QStandardItem *> row;
            row.reserve(fields);
            for (int i = 0; i < fields; ++i)
                row << new QStandardItem(q.value(i).toString());
            model.appendRow(row);
        }
        // On an empty result nothing is selected; index(0, 0) would be invalid.
        if (model.rowCount() > 0)
            view.setCurrentIndex(model.index(0, 0));
        return model.rowCount();
    }
};

// What a search listed: balances, earnings and uses of the selected group,
// and the selected group's balance.
struct Listed {
    int balances = 0, earnings = 0, uses = 0;
    QString remain;
    // Both sides must match on every count and on the balance text.
    bool operator==(const Listed &o) const {
        return balances == o.balances && earnings == o.earnings && uses == o.uses && remain == o.remain;
    }
};

// Runs both cases on one engine with its connection installed, prints what each side listed, and
// returns whether they agree.
bool runEngine(bench_support::Engine &e) {
    app::InstallDb(e.conn.get());
    customers::TfrmFFI310 screen;
    screen.resize(1024, 700);
    screen.show();
    BareList bareBalances, bareEarnings, bareUses;
    const QString balanceSql = customers::TfrmFFI310::balanceSql();
    const QString earningSql = customers::TfrmFFI310::earningListSql();
    const QString useSql = customers::TfrmFFI310::useListSql();
    // Slot 0 holds the empty search, slot 1 the search for one group.
    Listed program[2], bare[2];
    // A group from the middle: with 20,000 groups, groupNo(10000).
    const QString one = groupNo(g_groups / 2);
    // Types the number (empty for the empty search) into the member box, presses search, then
    // reads the three grids' row counts and column 5 of the first balance row.
    const auto search = [&](const QString &group, Listed &out) {
        // Back to search mode, then F3 as the user presses it.
        screen.bbtCancel->click();
        screen.wedt_Member_No->setText(group);
        screen.bbtSearch->click();
        out = {screen.rgrGridPointSum->rowCount(), screen.rgrGridDetail->rowCount(), screen.rgrGrid->rowCount(),
               screen.rgrGridPointSum->rowCount() ? screen.rgrGridPointSum->cell(0, 5) : QString()};
    };
    const auto bareSearch = [&](const QString &group, Listed &out) {
        // The name filter is bound as "%%".
        out.balances = bareBalances.load(*e.conn, balanceSql, group, QStringLiteral("%%"));
        // The earnings and uses lists follow the first balance row's group, mirroring the detail
        // grids of the selected row; with no balances an empty number is bound.
        const QString first = out.balances ? bareBalances.model.item(0, 0)->text() : QString();
        out.remain = out.balances ? bareBalances.model.item(0, 5)->text() : QString();
        out.earnings = bareEarnings.load(*e.conn, earningSql, first);
        out.uses = bareUses.load(*e.conn, useSql, first);
    };
    const QByteArray all = (e.name + QStringLiteral(": empty search, balances + lists")).toUtf8();
    const QByteArray byNo = (e.name + QStringLiteral(": one group by number")).toUtf8();
    bench_ratio::run({{all.constData(), "the 3 statements into plain views",
                       [&] { search(QString(), program[0]); }, [&] { bareSearch(QString(), bare[0]); }, false},
                      {byNo.constData(), "the 3 statements into plain views",
                       [&] { search(one, program[1]); }, [&] { bareSearch(one, bare[1]); }, false}},
                     g_rounds);
    // Uninstalled before the engine and its connection are released by the caller.
    app::InstallDb(nullptr);
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        std::printf("%s: listed %d/%d/%d, balance %s; bare %d/%d/%d, balance %s\n", qPrintable(e.name),
                    program[i].balances, program[i].earnings, program[i].uses, qPrintable(program[i].remain),
                    bare[i].balances, bare[i].earnings, bare[i].uses, qPrintable(bare[i].remain));
        // Each case also must list exactly five earnings and five uses for its group.
        ok = ok && program[i] == bare[i] && program[i].earnings == kPerGroup && program[i].uses == kPerGroup;
    }
    // The empty search must list every group, the search by number exactly one.
    return ok && program[0].balances == g_groups && program[1].balances == 1;
}

} // namespace ffi310_bench

int main(int argc, char **argv) {
    // Options are read before QApplication; atoi turns an unreadable value into 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--groups=", 9) == 0)
            ffi310_bench::g_groups = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            ffi310_bench::g_rounds = std::atoi(argv[i] + 9);
    }
    QApplication a(argc, argv);
    QTemporaryDir home;
    // PILO_HOME points at a temporary folder removed on exit.
    qputenv("PILO_HOME", home.path().toUtf8());
    // Prompts installed here record the last box text instead of showing it; any recorded box
    // fails the run.
    bench_support::QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    schema::registerAll();
    bool ok = true;
    // An engine that cannot be set up yields nothing and is skipped; the PostgreSQL one needs
    // PILO_TEST_PG.
    if (auto e = bench_support::sqliteEngine(ffi310_bench::fill))
        ok = ffi310_bench::runEngine(*e) && ok;
    if (auto e = bench_support::postgresEngine(QStringLiteral("pilo_ffi310bench"), ffi310_bench::fill))
        ok = ffi310_bench::runEngine(*e) && ok;
    platform::Prompts::install(nullptr);
    if (!prompts.last.isEmpty()) {
        std::printf("a box was shown: %s\n", qPrintable(prompts.last));
        ok = false;
    }
    return ok ? 0 : 1;
}
