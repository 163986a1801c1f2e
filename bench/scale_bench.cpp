// Every screen's search on years of data: the scale database (schema/scale_data.h)
// of --months months, then each program of the registry created, shown and its F3
// (the "조회" hotkey) triggered with the screen's own defaults and, where the
// screen has date ranges, again with every range set to last month; FDI010,
// FDS010 and FAI010 also with one banquet's number typed. Each beside the bare
// replay of the statements that search sent (SQLite: the statement trace with
// bound values expanded; PostgreSQL: the session's statement log) through the
// engine's own client calls, every value of every row read as text. Then the
// contract number look-up with an empty field and with a name fragment (its
// statement alone), and the look-up dialog's search with an empty field: as
// a press of the look-up button gets it (a new dialog each press, its first
// search; the run's very first press apart), the press without its search,
// and a repeated search in one dialog.
//
// Before every F3 the screen is put back to its search state (its Cancel), as
// a user does before searching again: the list and input bases refuse F3 while
// a result is shown.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_scale --months=120 [--rounds=5] [--only=FDI010,FDS010]
//                                                          [--keep=DIR [--engine=sqlite|postgres]]
//
// --keep=DIR loads each engine's database once and reuses it in later runs
// (DIR/scale-<months>.sqlite, PostgreSQL database pilo_scale_<months>);
// --engine= then runs one of them only (the two loads can run side by side).
//
// Program and bare replay alternate, --rounds times each (default 5); the
// figures are medians. The program's time is split: "search" is the F3
// handler (the statements, the rows read, the grids filled), "paint" the
// events it left (the screen laid out and painted, offscreen); the ratio is
// search / bare. A screen without a search hotkey is listed as such.
// PILO_BENCH_SHOW=1 prints each captured statement (for EXPLAIN); PILO_BENCH_DUMP=DIR writes
// what the grids list after each search (dumpGrids).
// Figures: bench/scale_figures.md.
#include "app/fah010_lookup_dialog.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "bench/bench_capture.h"
#include "bench/bench_engines.h"
#include "contracts/contracts_programs.h"
#include "contracts/fai010_contract_data.h"
#include "customers/customers_programs.h"
#include "db/connection.h"
#include "db/query.h"
#include "operations/operations_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/reports_programs.h"
#include "schema/scale_data.h"
#include "schema/schema.h"
#include "settlement/settlement_programs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scale_bench {

int g_months = 12;
int g_rounds = 5;
QString g_only;
QString g_keep;  // a folder: the SQLite file kept there, the PostgreSQL database kept on the server
QString g_engine;  // "sqlite" or "postgres": that engine only (both when empty)
using bench_support::Statements;

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using bench_support::pgHandle;
using bench_support::scalar;
using bench_support::sqliteHandle;

// The statements the action sent, on either engine (on PostgreSQL when the
// server's log can be read; else the action runs and nothing is captured).
Statements capture(db::Connection &c, const std::function<void()> &action) {
    if (sqlite3 *h = sqliteHandle(c))
        return bench_support::captureSqlite(h, action);
    Statements out;
    if (!bench_support::capturePostgres(c, bench_support::postgresLogPath(c), action, out))
        action();
    return out;
}

// Only reads are replayed: a search that writes (a log row, a lock) is
// measured without them, and says how many it left out.
bool isRead(const std::string &s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '(' || s[i] == '\t'))
        ++i;
    return s.compare(i, 6, "SELECT") == 0 || s.compare(i, 6, "select") == 0 || s.compare(i, 4, "WITH") == 0;
}

// Rows read by the replay; -1 on a failed statement.
qint64 replay(db::Connection &c, const Statements &statements) {
    qint64 rows = 0;
    size_t bytes = 0;
    if (sqlite3 *h = sqliteHandle(c)) {
        for (const std::string &s : statements) {
            if (!isRead(s))
                continue;
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(h, s.c_str(), int(s.size()), &st, nullptr) != SQLITE_OK)
                return -1;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                ++rows;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    sqlite3_column_text(st, i);
                    bytes += size_t(sqlite3_column_bytes(st, i));
                }
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                return -1;
        }
        return rows + qint64(bytes > 0 ? 0 : 0);
    }
    PGconn *pg = pgHandle(c);
    if (!pg)
        return -1;
    for (const std::string &s : statements) {
        if (!isRead(s))
            continue;
        PGresult *r = PQexec(pg, s.c_str());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            return -1;
        }
        rows += PQntuples(r);
        for (int i = 0; i < PQntuples(r); ++i)
            for (int j = 0; j < PQnfields(r); ++j)
                bytes += std::strlen(PQgetvalue(r, i, j));
        PQclear(r);
    }
    return rows;
}

// The search state again: Cancel when the screen shows a result.
void backToSearch(QWidget *screen) {
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>(QStringLiteral("bbtCancel")))
        if (b->isEnabled() && b->isVisible()) {
            b->click();
            QCoreApplication::processEvents();
            return;
        }
    // The record forms: their Cancel hotkey (F8).
    if (auto *a = screen->findChild<QAction *>(QStringLiteral("popHotkeyCancel")); a && a->isEnabled()) {
        a->trigger();
        QCoreApplication::processEvents();
    }
}

bool isDateMask(const platform::TwMaskEdit *e) {
    const QString m = QString(e->editMask()).remove(QLatin1Char('!'));
    return m.startsWith(QLatin1String("9999-99-99")) || m.startsWith(QLatin1String("0000-00-00"));
}

// The date fields of the screen in their tab order.
QList<platform::TwMaskEdit *> dateFields(QWidget *screen) {
    QList<platform::TwMaskEdit *> out;
    const QList<platform::TwMaskEdit *> all = screen->findChildren<platform::TwMaskEdit *>();
    if (all.isEmpty())
        return out;
    QWidget *start = all.first();
    QWidget *w = start;
    do {
        if (auto *e = qobject_cast<platform::TwMaskEdit *>(w); e && isDateMask(e) && e->isVisible() && !out.contains(e))
            out.append(e);
        w = w->nextInFocusChain();
    } while (w && w != start && out.size() < all.size());
    for (platform::TwMaskEdit *e : all)   // fields outside the focus chain, in creation order
        if (isDateMask(e) && e->isVisible() && !out.contains(e))
            out.append(e);
    return out;
}

// Sets every pair of date fields (from, to) to the month's first and last day;
// false when the screen has no pair.
bool setMonthRanges(QWidget *screen, const QDate &first) {
    const QList<platform::TwMaskEdit *> dates = dateFields(screen);
    if (dates.size() < 2)
        return false;
    const QDate last = first.addMonths(1).addDays(-1);
    for (qsizetype i = 0; i + 1 < dates.size(); i += 2) {
        dates[i]->setValue(first.toString(QStringLiteral("yyyyMMdd")));
        dates[i + 1]->setValue(last.toString(QStringLiteral("yyyyMMdd")));
    }
    return true;
}

// Types a banquet's number into the screen's event field, as the user does.
bool typeEventNo(QWidget *screen, const QString &field, const QString &eventNo) {
    auto *e = screen->findChild<QLineEdit *>(field);
    if (!e)
        return false;
    e->setFocus();
    e->setText(eventNo);
    QCoreApplication::processEvents();
    return true;
}

// The plan of each read sent (EXPLAIN QUERY PLAN; EXPLAIN ANALYZE on
// PostgreSQL), for the figures file.
void explain(db::Connection &c, const Statements &sent) {
    const bool pg = sqliteHandle(c) == nullptr;
    for (const std::string &s : sent) {
        if (!isRead(s))
            continue;
        const QString text = QString::fromStdString(s);
        std::printf("  plan of: %s\n", qPrintable(text.left(160).simplified()));
        db::Query q(c, (pg ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                           text);
        try {
            for (q.open(); !q.eof(); q.next())
                std::printf("    %s\n", qPrintable(q.text(pg ? 0 : q.fieldCount() - 1)));
        } catch (const std::exception &e) {
            std::printf("    (no plan: %s)\n", e.what());
        }
    }
}

struct Figure {
    QString what;
    double program = 0;   // the search itself: the handler, the query and the grid filled
    double paint = 0;     // the events after it: the screen laid out and painted
    double bare = 0;
    qint64 statements = 0;
    qint64 rows = 0;
};

void print(const char *engine, const Figure &f) {
    std::printf("%-10s | %-44s | %9.2f | %7.2f | %9.2f | %6.2f | %5lld | %7lld\n", engine, qPrintable(f.what), f.program,
                f.paint, f.bare, f.bare > 0 ? f.program / f.bare : 0.0, static_cast<long long>(f.statements),
                static_cast<long long>(f.rows));
    std::fflush(stdout);
}

// Times `action`, the events it left (paint), and the replay of what it
// sent, alternating.
Figure measure(db::Connection &c, const QString &what, const std::function<void()> &action,
               const std::function<void()> &before = {}) {
    Figure f;
    f.what = what;
    if (before)
        before();
    const Statements sent = capture(c, [&] {
        action();
        QCoreApplication::processEvents();
    });
    f.statements = qint64(std::count_if(sent.begin(), sent.end(), isRead));
    if (!qEnvironmentVariableIsEmpty("PILO_BENCH_SHOW"))
        for (const std::string &s : sent)
            std::printf("  > %s\n", s.c_str());
    if (!qEnvironmentVariableIsEmpty("PILO_BENCH_EXPLAIN"))
        explain(c, sent);
    std::vector<double> prog, paint, bare;
    for (int r = 0; r < g_rounds; ++r) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        action();
        prog.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        QCoreApplication::processEvents();
        paint.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        f.rows = replay(c, sent);
        bare.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    f.program = median(prog);
    f.paint = median(paint);
    f.bare = median(bare);
    return f;
}

// PILO_BENCH_DUMP=DIR: what every grid of the screen lists after a search
// (each cell's stored text and the text it shows, the footers), one file a
// search, so that two builds' lists can be compared.
void dumpGrids(const char *engine, QWidget *screen, const QString &what) {
    const QString dir = qEnvironmentVariable("PILO_BENCH_DUMP");
    if (dir.isEmpty())
        return;
    QFile f(dir + QLatin1Char('/') + QLatin1String(engine) + QLatin1Char('-') + QString(what).replace(QLatin1Char(' '), QLatin1Char('_')) +
            QStringLiteral(".txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    for (platform::Grid *g : screen->findChildren<platform::Grid *>()) {
        out << "grid " << g->objectName() << " rows " << g->rowCount() << '\n';
        const QAbstractItemModel *m = g->model();
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int col = 0; col < g->columnCount(); ++col)
                out << g->cell(r, col) << '|' << m->data(m->index(r, col), Qt::DisplayRole).toString() << '\t';
            out << '\n';
        }
        if (g->footerVisible()) {
            out << "footer";
            for (int col = 0; col < g->columnCount(); ++col)
                out << '\t' << g->footerDisplayText(col);
            out << '\n';
        }
    }
}

// Row counts of the tables the searches read most, for the figures file.
void printTableRows(const char *engine, db::Connection &c) {
    std::printf("%s rows:", engine);
    for (const char *t : {"FA010MS", "FA011MS", "FA013MS", "FA040MS", "FA050MS", "IA010MS", "IA030MS", "FD020MS", "FA060MS"})
        std::printf(" %s %s", t, qPrintable(scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)))));
    std::printf("\n");
}

bool runEngine(const char *engine, db::Connection &c, bool fresh) {
    if (fresh) {
        QElapsedTimer made;
        made.start();
        schema::create(c);
        schema::loadDemo(c, QStringLiteral("bench-key"));
        const schema::ScaleCounts n = schema::loadScale(c, g_months, 7, platform::Clock::instance().now().date());
        std::printf("%s: %d months: %lld contracts, %lld contract lines, %lld sales and payment lines, %lld other rows, "
                    "made in %.1f s\n",
                    engine, g_months, static_cast<long long>(n.contracts), static_cast<long long>(n.contractLines),
                    static_cast<long long>(n.salesLines), static_cast<long long>(n.otherRows), double(made.elapsed()) / 1e3);
        if (!sqliteHandle(c))
            c.execute(QStringLiteral("ANALYZE"));
    } else {
        // A kept database: brought up to the schema files of this build. One
        // whose load did not finish holds no scale data: it is refused.
        schema::upgrade(c);
        if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '409%'")) == QLatin1String("0"))
            throw std::runtime_error("the kept database holds no scale data (its load did not finish): drop it and rerun");
        std::printf("%s: %d months, kept database\n", engine, g_months);
    }
    printTableRows(engine, c);
    std::printf("engine     | search                                       |    search |   paint |      bare |  ratio | stmts |    rows\n");
    app::InstallDb(&c);
    app::RunningValues &rv = app::Running();
    rv.LoginEmpNo = QStringLiteral("2024001");
    rv.LocalIp = QStringLiteral("10.1.2.3");
    bool good = true;

    // Dialogs a search opens are closed at once.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *m = QApplication::activeModalWidget())
            m->close();
    });
    closer.start(50);

    // Last month, and a banquet of it with sales, for the typical filters.
    const QDate lastMonth = [] {
        const QDate today = platform::Clock::instance().now().date();
        return QDate(today.year(), today.month(), 1).addMonths(-1);
    }();
    const QString banquet = scalar(
        c, QStringLiteral("SELECT MIN(A.EVENT_NO) FROM FA010MS A WHERE A.EVENT_NO >= '41%1' AND A.EVENT_NO < '41%1A' "
                          "AND EXISTS (SELECT 1 FROM FA040MS S WHERE S.EVENT_NO = A.EVENT_NO)")
               .arg(lastMonth.toString(QStringLiteral("yyMM"))));
    const QHash<QString, QString> eventFields = {{QStringLiteral("FDI010"), QStringLiteral("wedt_Event_No")},
                                                 {QStringLiteral("FDS010"), QStringLiteral("edt_Event_No")},
                                                 {QStringLiteral("FAI010"), QStringLiteral("wedt_Event_No")}};
    // FDI020 lists every banquet that ever took a deposit whatever the dates;
    // a month's status is asked with that month's banquet numbers, 41YYMM0001
    // to 41YYMM9999 (the number and its digits joined after .arg(): "%10"
    // would be read as a place marker of its own).
    const QString yymm = lastMonth.toString(QStringLiteral("yyMM"));
    const QHash<QString, QList<std::pair<QString, QString>>> monthExtras = {
        {QStringLiteral("FDI020"),
         {{QStringLiteral("edt_Event_No_From"), QStringLiteral("41%1").arg(yymm) + QStringLiteral("0001")},
          {QStringLiteral("edt_Event_No_To"), QStringLiteral("41%1").arg(yymm) + QStringLiteral("9999")}}}};
    std::printf("last month %s, one banquet %s\n", qPrintable(lastMonth.toString(QStringLiteral("yyyy-MM"))),
                qPrintable(banquet));

    app::ProgramRegistry &registry = app::ProgramRegistry::instance();
    for (const QString &id : registry.builtPrograms()) {
        if (!g_only.isEmpty() && !g_only.split(QLatin1Char(',')).contains(id))
            continue;
        QWidget host;
        host.resize(1024, 746);
        QWidget *screen = nullptr;
        try {
            screen = registry.create(id, &host);
        } catch (const std::exception &e) {
            std::printf("%-10s | %-44s | not opened: %s\n", engine, qPrintable(id), e.what());
            continue;
        }
        if (!screen)
            continue;
        host.show();
        screen->show();
        QCoreApplication::processEvents();
        QAction *search = screen->findChild<QAction *>(QStringLiteral("popHotkeySearch"));
        if (!search) {
            std::printf("%-10s | %-44s | no search hotkey\n", engine, qPrintable(id));
            delete screen;
            continue;
        }
        const auto run = [&](const QString &what) {
            try {
                const Figure f = measure(
                    c, id + what, [search] { search->trigger(); }, [screen] { backToSearch(screen); });
                print(engine, f);
                dumpGrids(engine, screen, id + what);
                if (f.rows < 0)
                    std::printf("           (a statement of %s did not replay)\n", qPrintable(id));
            } catch (const std::exception &e) {
                std::printf("%-10s | %-44s | failed: %s\n", engine, qPrintable(id + what), e.what());
                good = false;
            }
        };
        run(QStringLiteral(" F3"));
        backToSearch(screen);
        if (setMonthRanges(screen, lastMonth)) {
            // Beside the dates, what a user types for a month there.
            for (const auto &[field, value] : monthExtras.value(id))
                if (auto *e = screen->findChild<QLineEdit *>(field))
                    e->setText(value);
            run(QStringLiteral(" F3 last month"));
        }
        if (const QString field = eventFields.value(id); !field.isEmpty() && !banquet.isEmpty()) {
            backToSearch(screen);
            if (typeEventNo(screen, field, banquet))
                run(QStringLiteral(" F3 one banquet"));
        }
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The contract number look-up: an empty field lists every contract, a
    // name fragment those whose name holds it (--only=lookup: these alone).
    if (g_only.isEmpty() || g_only.split(QLatin1Char(',')).contains(QLatin1String("lookup"))) {
        const QString lookup = contracts::fai010::lookup_sql::eventNo();
        for (const auto &[what, param] : {std::pair{QStringLiteral("contract look-up, empty field"), QStringLiteral("%")},
                                          std::pair{QStringLiteral("contract look-up, name '%전자 워크숍%'"),
                                                    QStringLiteral("%전자 워크숍%")}}) {
            qint64 rows = 0;
            const Figure f = measure(c, what, [&] {
                db::Query q(c, lookup);
                q.setParam(QStringLiteral("aParam"), param);
                rows = 0;
                for (q.open(); !q.eof(); q.next()) {
                    for (int i = 0; i < q.fieldCount(); ++i)
                        q.text(i);
                    ++rows;
                }
            });
            print(engine, f);
            if (rows < 2)
                good = false;
        }
        // The look-up as the clerk gets it: each press of the look-up
        // button opens a new dialog (app::OpenLookup), whose first search
        // (the statement, the rows kept, the grid's model filled) and paint
        // are timed, the field empty; the dialog of the round before is
        // closed first. The first press of the run is timed on its own (no
        // look-up closed before it in this process).
        {
            std::unique_ptr<app::TfrmFAH010> dialog;
            const auto press = [&] {
                dialog.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                dialog = std::make_unique<app::TfrmFAH010>();
                dialog->title = QStringLiteral("연회번호");
                dialog->sqlText = lookup;
                dialog->edtR_Help_Form->setText(app::Running().LookupSearchText);
                dialog->show();
                QCoreApplication::processEvents();
            };
            {
                press();
                QElapsedTimer t;
                t.start();
                dialog->bbtSearch->click();
                const double search = double(t.nsecsElapsed()) / 1e6;
                t.restart();
                QCoreApplication::processEvents();
                std::printf("%-10s | %-44s | %9.2f | %7.2f | (one run)\n", engine, "contract look-up dialog, first press",
                            search, double(t.nsecsElapsed()) / 1e6);
            }
            const Figure f = measure(c, QStringLiteral("contract look-up dialog, new press, empty field"),
                                     [&] { dialog->bbtSearch->click(); }, press);
            print(engine, f);
            if (!dialog || dialog->grdR_Help->rowCount() < 2)
                good = false;
            // What the press costs before its search: the dialog made and shown.
            const Figure opened = measure(c, QStringLiteral("contract look-up dialog opened (no search)"), press);
            print(engine, opened);
            dialog.reset();
        }
        // The same dialog searched again each round (a repeated search).
        {
            app::TfrmFAH010 dialog;
            dialog.title = QStringLiteral("연회번호");
            dialog.sqlText = lookup;
            dialog.show();
            QCoreApplication::processEvents();
            dialog.edtR_Help_Form->clear();
            const Figure f = measure(c, QStringLiteral("contract look-up dialog, empty field"),
                                     [&] { dialog.bbtSearch->click(); });
            print(engine, f);
            if (dialog.grdR_Help->rowCount() < 2)
                good = false;
            dialog.close();
        }
    }
    app::InstallDb(nullptr);
    return good;
}

// The same run on kept databases (--keep=DIR): the SQLite file
// DIR/scale-<months>.sqlite and the PostgreSQL database pilo_scale_<months>
// of PILO_TEST_PG's server, each loaded on the first run and reused after.
int runKept(int argc, char **argv, platform::Prompts &prompts, const std::function<void()> &registerPrograms) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Prompts::install(&prompts);
    schema::registerAll();
    registerPrograms();
    bool good = true;
    try {
        QDir().mkpath(g_keep);
        qputenv("PILO_HOME", g_keep.toUtf8());
        if (g_engine != QLatin1String("postgres")) {
            db::ConnectionParams p;
            p.driver = db::Driver::Sqlite;
            p.path = QDir(g_keep).filePath(QStringLiteral("scale-%1.sqlite").arg(g_months));
            const bool fresh = !QFileInfo::exists(p.path);
            db::Connection c;
            c.open(p);
            good = runEngine("SQLite", c, fresh) && good;
        }
        if (g_engine == QLatin1String("sqlite")) {
        } else if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
            std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figures are left out.\n");
        } else {
            const QString name = QStringLiteral("pilo_scale_%1").arg(g_months);
            bool fresh = false;
            {
                db::Connection admin;
                admin.open(bench_support::pgParams(QStringLiteral("postgres")));
                if (scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(name)) ==
                    QLatin1String("0")) {
                    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
                    fresh = true;
                }
            }
            db::Connection c;
            c.open(bench_support::pgParams(name));
            good = runEngine("PostgreSQL", c, fresh) && good;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_scale: %s\n", e.what());
        good = false;
    }
    platform::Prompts::install(nullptr);
    return good ? 0 : 1;
}

} // namespace scale_bench

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--months=")))
            scale_bench::g_months = a.mid(9).toInt();
        else if (a.startsWith(QLatin1String("--rounds=")))
            scale_bench::g_rounds = a.mid(9).toInt();
        else if (a.startsWith(QLatin1String("--only=")))
            scale_bench::g_only = a.mid(7);
        else if (a.startsWith(QLatin1String("--keep=")))
            scale_bench::g_keep = a.mid(7);
        else if (a.startsWith(QLatin1String("--engine=")))
            scale_bench::g_engine = a.mid(9);
    }
    bench_support::QuietPrompts prompts;
    const auto registerPrograms = [] {
        app::ProgramRegistry &r = app::ProgramRegistry::instance();
        static bool registered = false;
        if (!registered) {
            contracts::registerPrograms(r);
            operations::registerPrograms(r);
            outlet_sales::registerPrograms(r);
            customers::registerPrograms(r);
            reports::registerPrograms(r);
            settlement::registerPrograms(r);
            registered = true;
        }
    };
    if (scale_bench::g_keep.isEmpty())
        return bench_support::runOnEngines(argc, argv, "bench_scale", QStringLiteral("bench_scale"), prompts,
                                           [&](const char *engine, db::Connection &c) {
                                               registerPrograms();
                                               return scale_bench::runEngine(engine, c, true);
                                           });
    return scale_bench::runKept(argc, argv, prompts, registerPrograms);
}
