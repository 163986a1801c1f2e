// What the row editor adds to the procedure calls of its save: 5,000 new
// rows of a row editor saved (the key check of every row, the calls with
// their parameters matched by name, one transaction) beside the same 5,000
// calls made bare through db::StoredProc in one transaction, on SQLite and,
// when PILO_TEST_PG names a server, on PostgreSQL (a database of its own,
// dropped at the end). Each round starts from an empty table; before timing
// both are run once and must store the same rows (exit code 1 otherwise).
//
//   build-rel/bench/bench_row_editor [--rows=N] [--rounds=N] [--smoke]
//
// Figures and how they were taken: bench/row_editor_figures.md.
#include "app/row_editor.h"
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

namespace row_editor_bench {

int g_rows = 5000;
int g_rounds = 9;
bool g_smoke = false;

class QuietPrompts final : public platform::Prompts {
public:
    QStringList texts;
    void message(platform::BoxKind, const QString &text) override { texts << text; }
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

void registerProcedure() {
    db::ProcedureDef def;
    def.name = QStringLiteral("PR_ROWBENCH_T_01");
    for (const char *n : {"aHead", "aDetail", "aDetail_Name", "aStatus", "aU_EMP_NO", "aU_IP"})
        def.params.append({QString::fromLatin1(n), db::ParamDir::In, db::ParamType::Text});
    def.body = [](db::ProcedureCall &call) {
        if (call.text(QStringLiteral("aStatus")) != QLatin1String("I"))
            return;
        db::Query q(call.db(), QStringLiteral("INSERT INTO ROWBENCH_T (HEAD, DETAIL, DETAIL_NAME, U_EMP_NO, U_IP) "
                                              "VALUES (:h, :d, :n, :e, :i)"));
        q.setParam(QStringLiteral("h"), call.text(QStringLiteral("aHead")))
            .setParam(QStringLiteral("d"), call.text(QStringLiteral("aDetail")))
            .setParam(QStringLiteral("n"), call.text(QStringLiteral("aDetail_Name")))
            .setParam(QStringLiteral("e"), call.text(QStringLiteral("aU_EMP_NO")))
            .setParam(QStringLiteral("i"), call.text(QStringLiteral("aU_IP")));
        q.exec();
    };
    db::ProcedureRegistry::global().addProcedure(def);
}

QString detail(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
QString detailName(int i) { return QStringLiteral("연회 코드 %1").arg(i); }

// The row editor of a code screen holding g_rows new rows, filled as "신규"
// does it (each row added after the key check of the row before).
struct Editor {
    platform::Grid grid;
    QObject owner;
    app::RowEditor *rows;
    explicit Editor()
        : rows(new app::RowEditor(&owner, {.grid = &grid,
                                           .columns = {platform::cols::Text(QStringLiteral("DETAIL"), QStringLiteral("코드"), 80),
                                                       platform::cols::Text(QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), 200)},
                                           .keys = {QStringLiteral("코드"), QStringLiteral("코드명")},
                                           .logChanged = true,
                                           .procedure = QStringLiteral("PR_ROWBENCH_T_01"),
                                           .bind = [](db::StoredProc &p, const app::RowEditorRow &) {
                                               p.setParam(QStringLiteral("aHead"), QStringLiteral("F0001"));
                                           }})) {
        for (int i = 1; i <= g_rows; ++i)
            rows->add({{QStringLiteral("코드"), detail(i)}, {QStringLiteral("코드명"), detailName(i)}});
    }
};

void bareSave(db::Connection &c) {
    db::StoredProc p(c, QStringLiteral("PR_ROWBENCH_T_01"));
    db::Transaction t(c);
    for (int i = 1; i <= g_rows; ++i) {
        p.setParam(QStringLiteral("aHead"), QStringLiteral("F0001"));
        p.setParam(QStringLiteral("aDetail"), detail(i));
        p.setParam(QStringLiteral("aDetail_Name"), detailName(i));
        p.setParam(QStringLiteral("aStatus"), QStringLiteral("I"));
        p.setParam(QStringLiteral("aU_EMP_NO"), QStringLiteral("E0001"));
        p.setParam(QStringLiteral("aU_IP"), QStringLiteral("127.0.0.1"));
        p.exec();
    }
    t.commit();
}

QString stored(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N, MIN(DETAIL) AS LO, MAX(DETAIL_NAME) AS HI, "
                                  "MIN(U_EMP_NO) AS E FROM ROWBENCH_T"));
    q.open();
    return QStringLiteral("%1|%2|%3|%4").arg(q.str(QStringLiteral("N")), q.str(QStringLiteral("LO")),
                                             q.str(QStringLiteral("HI")), q.str(QStringLiteral("E")));
}

// One round of each: the table emptied, then the timed save. Returns the
// milliseconds of the save; -1 when it did not store every row.
double g_cpuMs = 0;   // the CPU time of the last timed save

double timeEditor(db::Connection &c, QuietPrompts &prompts) {
    c.execute(QStringLiteral("DELETE FROM ROWBENCH_T"));
    Editor ed;
    prompts.texts.clear();
    QElapsedTimer t;
    const double cpu = bench_ratio::cpuMs();
    t.start();
    const bool ok = ed.rows->save();
    const double ms = t.nsecsElapsed() / 1e6;
    g_cpuMs = bench_ratio::cpuMs() - cpu;
    return ok && !ed.rows->hasChanges() ? ms : -1;
}

double timeBare(db::Connection &c) {
    c.execute(QStringLiteral("DELETE FROM ROWBENCH_T"));
    QElapsedTimer t;
    const double cpu = bench_ratio::cpuMs();
    t.start();
    bareSave(c);
    const double ms = t.nsecsElapsed() / 1e6;
    g_cpuMs = bench_ratio::cpuMs() - cpu;
    return ms;
}

bool runEngine(const QString &name, db::Connection &c) {
    c.execute(QStringLiteral("CREATE TABLE ROWBENCH_T (HEAD VARCHAR(10) NOT NULL, DETAIL VARCHAR(10) NOT NULL, "
                             "DETAIL_NAME VARCHAR(40), U_EMP_NO VARCHAR(20), U_IP VARCHAR(40), "
                             "PRIMARY KEY (HEAD, DETAIL))"));
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("E0001");
    app::Running().LocalIp = QStringLiteral("127.0.0.1");
    QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    bool good = true;
    // Both store the same rows.
    if (timeEditor(c, prompts) < 0) {
        std::fprintf(stderr, "%s: the row editor's save failed: %s\n", qPrintable(name), qPrintable(prompts.texts.join('/')));
        good = false;
    }
    const QString byEditor = stored(c);
    timeBare(c);
    const QString byBare = stored(c);
    if (good && (byEditor != byBare || !byEditor.startsWith(QString::number(g_rows) + QLatin1Char('|')))) {
        std::fprintf(stderr, "%s: the two stored other rows: %s against %s\n", qPrintable(name), qPrintable(byEditor),
                     qPrintable(byBare));
        good = false;
    }
    if (good) {
        std::vector<double> a, b, ca, cb;
        for (int i = 0; i < (g_smoke ? 1 : g_rounds); ++i) {
            a.push_back(timeEditor(c, prompts));
            ca.push_back(g_cpuMs);
            b.push_back(timeBare(c));
            cb.push_back(g_cpuMs);
        }
        const double pm = bench_ratio::medianMs(a), bm = bench_ratio::medianMs(b);
        const double pc = bench_ratio::medianMs(ca), bc = bench_ratio::medianMs(cb);
        std::printf("%-9s %d new rows: row editor save %8.1f ms, bare calls %8.1f ms, %.2fx;"
                    "  CPU %8.1f / %8.1f ms, %.2fx\n",
                    qPrintable(name), g_rows, pm, bm, bm > 0 ? pm / bm : 0.0, pc, bc, bc > 0 ? pc / bc : 0.0);
    }
    platform::Prompts::install(nullptr);
    app::InstallDb(nullptr);
    return good;
}

} // namespace row_editor_bench

int main(int argc, char **argv) {
    using namespace row_editor_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--smoke") == 0)
            g_smoke = true;
    }
    registerProcedure();
    // The engines under the names this bench prints.
    return bench_support::runOnEngines(argc, argv, "bench_row_editor", QStringLiteral("pilo_rowbench"),
                                       [](const char *name, db::Connection &c) {
                                           return runEngine(QLatin1String(name) == QLatin1String("SQLite")
                                                                ? QStringLiteral("Sqlite")
                                                                : QStringLiteral("Postgres"),
                                                            c);
                                       });
}
