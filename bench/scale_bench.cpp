// Every screen's search on years of data, as the clerk presses it: the scale
// database (schema/scale_data.h) of --months months, then each program of the
// registry opened as the main window opens one (a window of 1024 x 746, shown,
// active) on a session of its own (a new connection), and its search pressed:
// a click on its "조회" button (--press=key: F3 to the focused field through
// the window's shortcuts), timed to the window's last paint (bench_press.h),
// with the screen's own defaults and, where the screen has date ranges, again
// with every range set to last month; FDI010, FDS010 and FAI010 also with one
// banquet's number typed. The first press on a newly opened screen is timed
// once ("first"; a month's on a screen opened for it, on a new session), then
// the statements are captured and each press is followed by the bare replay of
// the statements it sent (SQLite: the statement trace with bound values
// expanded; PostgreSQL: the session's statement log) through the engine's own
// client calls, every value of every row read as text. Then the contract
// number look-up as the clerk presses it on FAI010 (its button: the dialog
// made and run modal, to its paint; its 조회 with the field empty, to the last
// paint; 조회 again in the open dialog; the process's first press apart), and
// its statement alone with an empty field and with a name fragment.
//
// Before every press the screen is put back to its search state (its Cancel),
// as a user does before searching again: the list and input bases refuse F3
// while a result is shown.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_scale --months=120 [--rounds=5] [--only=FDI010,FDS010,lookup]
//                                                          [--keep=DIR [--engine=sqlite|postgres]] [--press=key]
//                                                          [--lookup-presses=N]
//
// --keep=DIR loads each engine's database once and reuses it in later runs
// (DIR/scale-<months>.sqlite, PostgreSQL database pilo_scale_<months>);
// --engine= then runs one of them only (the two loads can run side by side).
// --lookup-presses=N makes N look-up presses and nothing else (for a timing of
// the whole process from outside, beside a run of none).
//
// Press and bare replay alternate, --rounds times each (default 5); the
// figures are medians with their ranges. Each line: the first press, the press
// to the last paint, of it the handler (up to the button's handler returning)
// and the paint after it, the bare replay, and the ratio of press to paint over
// the bare replay; the load average is printed at the start and the end. A
// screen without a search hotkey is listed as such.
// PILO_BENCH_SHOW=1 prints each captured statement (for EXPLAIN); PILO_BENCH_DUMP=DIR writes
// what the grids list after each search (dumpGrids); PILO_BENCH_QUIET_MS the
// quiet time that ends a press (40 ms unless set).
// Figures: bench/scale_figures.md (bench/scale_table.py makes their tables).
#include "app/fah010_lookup_dialog.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "bench/bench_capture.h"
#include "bench/bench_engines.h"
#include "bench/bench_press.h"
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
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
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
int g_lookupPresses = -1;   // --lookup-presses=N: N look-up presses alone (timed from outside), nothing else
QString g_pressBy = QStringLiteral("click");   // a screen's search: "click" on its 조회 button, or "key" (F3)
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
    double first = -1;    // the first press on the screen newly opened, press to its last paint (one run)
    double program = 0;   // the handler: the press delivered to its return (the statements, the rows, the grids)
    double paint = 0;     // after the handler, up to the last paint of the window
    double total = 0, totalMin = 0, totalMax = 0;   // press to the last paint, each round's own
    double bare = 0, bareMin = 0, bareMax = 0;
    qint64 statements = 0;
    qint64 rows = 0;
};

double lowest(const std::vector<double> &v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double highest(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void printHeader() {
    std::printf("engine     | figure                                       |    first | press to paint (min-max)   | "
                "handler |   paint | bare (min-max)             | ratio | stmts |    rows\n");
}

// One line a figure: the first press (one run; "-" when not timed), the
// medians of the rounds and their ranges, the ratio of press-to-paint to
// the bare replay's median.
void print(const char *engine, const Figure &f) {
    char first[16] = "       -";
    if (f.first >= 0)
        std::snprintf(first, sizeof first, "%8.2f", f.first);
    std::printf("%-10s | %-44s | %s | %8.2f (%7.2f-%8.2f) | %7.2f | %7.2f | %8.2f (%7.2f-%8.2f) | %5.2f | %5lld | %7lld\n",
                engine, qPrintable(f.what), first, f.total, f.totalMin, f.totalMax, f.program, f.paint, f.bare,
                f.bareMin, f.bareMax, f.bare > 0 ? f.total / f.bare : 0.0, static_cast<long long>(f.statements),
                static_cast<long long>(f.rows));
    std::fflush(stdout);
}

bench_support::PaintWatch *g_watch = nullptr;

// One press timed: the handler, then up to the last paint of `window` (with
// no window, the action is no press: the events it left are run once).
struct Timed {
    double handler = 0, total = 0;
};
Timed timePress(const std::function<void()> &press, const QWidget *window) {
    Timed out;
    QElapsedTimer t;
    t.start();
    press();
    out.handler = bench_support::msSince(t);
    if (window) {
        const double painted = bench_support::untilPainted(*g_watch, window, t);
        out.total = std::max(out.handler, painted);
    } else {
        QCoreApplication::processEvents();
        out.total = bench_support::msSince(t);
    }
    return out;
}

// Times `press` as the clerk gives it (a key or a click, bench_press.h), to
// the last paint of `window`, and the replay of the statements it sent,
// alternating, g_rounds times each after the capture (which is not timed).
// `before` puts the screen back into its state before the press (untimed).
// With `first`, the first press on the screen as it stands is timed once
// before the capture (the first press of a newly opened screen).
Figure measure(db::Connection &c, const QString &what, const std::function<void()> &press,
               const std::function<void()> &before = {}, const QWidget *window = nullptr, bool first = false) {
    Figure f;
    f.what = what;
    if (first) {
        if (before)
            before();
        f.first = timePress(press, window).total;
    }
    if (before)
        before();
    const Statements sent = capture(c, [&] { timePress(press, window); });
    f.statements = qint64(std::count_if(sent.begin(), sent.end(), isRead));
    if (!qEnvironmentVariableIsEmpty("PILO_BENCH_SHOW"))
        for (const std::string &s : sent)
            std::printf("  > %s\n", s.c_str());
    if (!qEnvironmentVariableIsEmpty("PILO_BENCH_EXPLAIN"))
        explain(c, sent);
    std::vector<double> prog, paint, total, bare;
    for (int r = 0; r < g_rounds; ++r) {
        if (before)
            before();
        const Timed t = timePress(press, window);
        prog.push_back(t.handler);
        paint.push_back(t.total - t.handler);
        total.push_back(t.total);
        QElapsedTimer b;
        b.start();
        f.rows = replay(c, sent);
        bare.push_back(bench_support::msSince(b));
    }
    f.program = median(prog);
    f.paint = median(paint);
    f.total = median(total);
    f.totalMin = lowest(total);
    f.totalMax = highest(total);
    f.bare = median(bare);
    f.bareMin = lowest(bare);
    f.bareMax = highest(bare);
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

// The contract look-up as the clerk presses it, the field empty. On FAI010
// (opened as the main window opens it) a click on the look-up button beside
// the contract number: app::OpenLookup makes the dialog and runs it modal (its
// own event loop) up to its paint ("open"); a click on its 조회: the
// statement, the rows kept, the grid filled, the columns fitted and the
// dialog resized, up to its last paint ("조회"); 조회 clicked again in the
// same dialog ("조회 again"); 종료 (not timed). The process's first press is
// printed as "first" (no look-up before it: nothing left by a dialog closed
// before); then g_rounds presses, each followed by the bare replay of the
// statement the search sent (captured in one more press, untimed).
struct LookupPress {
    double open = -1;
    double search = -1, searchHandler = 0;
    double again = -1, againHandler = 0;
    int rows = 0;
};

LookupPress pressLookup(QPushButton *button) {
    LookupPress out;
    QElapsedTimer t;
    QObject guard;   // drops a pending look inside when the press has ended
    g_watch->watch(nullptr);
    const long long atPress = g_watch->paints();
    std::function<void()> inside = [&] {
        auto *dialog = qobject_cast<app::TfrmFAH010 *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(0, &guard, inside);
            return;
        }
        out.open = bench_support::untilPainted(*g_watch, nullptr, t, atPress, true);
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer s;
            s.start();
            QTest::mouseClick(dialog->bbtSearch, Qt::LeftButton);
            const double handler = bench_support::msSince(s);
            const double total = std::max(handler, bench_support::untilPainted(*g_watch, dialog, s, -1, true));
            (i == 0 ? out.searchHandler : out.againHandler) = handler;
            (i == 0 ? out.search : out.again) = total;
        }
        out.rows = dialog->grdR_Help->rowCount();
        QTest::mouseClick(dialog->bbtClose, Qt::LeftButton);
    };
    QTimer::singleShot(0, &guard, inside);
    t.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// A session of its own for a screen, as the program just started has it;
// the bench's session is put back after.
struct OwnSession {
    db::Connection &bench;
    db::Connection own;
    explicit OwnSession(db::Connection &c) : bench(c) {
        own.open(c.params());
        app::InstallDb(&own);
    }
    ~OwnSession() { app::InstallDb(&bench); }
    OwnSession(const OwnSession &) = delete;
    OwnSession &operator=(const OwnSession &) = delete;
};

// A screen shown as the main window shows it: its window shown and active,
// and painted before anything is timed.
void showAsTheMainWindowDoes(QWidget &host, QWidget *screen) {
    host.show();
    screen->show();
    host.activateWindow();
    QApplication::setActiveWindow(&host);
    QElapsedTimer shown;
    shown.start();
    bench_support::untilPainted(*g_watch, &host, shown, -1, true);
}

bool clerkLookup(const char *engine, db::Connection &c) {
    QWidget host;
    host.resize(1024, 746);
    QWidget *screen = app::ProgramRegistry::instance().create(QStringLiteral("FAI010"), &host);
    auto *button = screen ? screen->findChild<QPushButton *>(QStringLiteral("bbt_Event_No")) : nullptr;
    if (!button) {
        std::printf("%-10s | contract look-up: FAI010 or its look-up button missing\n", engine);
        return false;
    }
    showAsTheMainWindowDoes(host, screen);
    if (g_lookupPresses >= 0) {
        // The presses alone, for a whole-process timing from outside: N of
        // them beside a run of none tell what a press costs in all (the
        // dialog's making, both searches, its closing).
        int listed = 0;
        for (int i = 0; i < g_lookupPresses; ++i)
            listed += pressLookup(button).rows >= 2 ? 1 : 0;
        std::printf("%-10s | %d look-up presses, %d listed rows\n", engine, g_lookupPresses, listed);
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return listed == g_lookupPresses;
    }
    const LookupPress first = pressLookup(button);
    Statements sent;
    {
        const Statements all = capture(c, [&] { pressLookup(button); });
        std::copy_if(all.begin(), all.end(), std::back_inserter(sent), isRead);
    }
    // The bare replay of the first search's statement (the second runs the same).
    if (sent.size() > 1)
        sent.resize(1);
    std::vector<double> open, search, searchHandler, again, againHandler, bare;
    qint64 rows = 0;
    for (int r = 0; r < g_rounds; ++r) {
        const LookupPress p = pressLookup(button);
        open.push_back(p.open);
        search.push_back(p.search);
        searchHandler.push_back(p.searchHandler);
        again.push_back(p.again);
        againHandler.push_back(p.againHandler);
        QElapsedTimer b;
        b.start();
        rows = replay(c, sent);
        bare.push_back(bench_support::msSince(b));
        if (p.rows < 2 || p.search < 0 || p.again < 0)
            rows = -1;
    }
    const auto figure = [&](const char *what, double firstValue, const std::vector<double> &total,
                            const std::vector<double> &handler, bool withBare) {
        Figure f;
        f.what = QString::fromUtf8(what);
        f.first = firstValue;
        f.total = median(total);
        f.totalMin = lowest(total);
        f.totalMax = highest(total);
        f.program = median(handler);
        f.paint = median([&] {
            std::vector<double> d;
            for (size_t i = 0; i < total.size(); ++i)
                d.push_back(total[i] - handler[i]);
            return d;
        }());
        if (withBare) {
            f.bare = median(bare);
            f.bareMin = lowest(bare);
            f.bareMax = highest(bare);
            f.statements = qint64(sent.size());
            f.rows = rows;
        }
        print(engine, f);
    };
    const std::vector<double> none(open.size(), 0.0);
    figure("look-up press: the dialog open", first.open, open, none, false);
    figure("look-up press: 조회, the first in the dialog", first.search, search, searchHandler, true);
    figure("look-up press: 조회 again in the open dialog", first.again, again, againHandler, true);
    {
        std::vector<double> sum;
        for (size_t i = 0; i < open.size(); ++i)
            sum.push_back(open[i] + search[i]);
        figure("look-up press: open + 조회 (the clerk's wait)", first.open + first.search, sum, none, true);
    }
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rows < 2)
        std::printf("%-10s | contract look-up: a press listed no rows or did not paint\n", engine);
    return rows >= 2;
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
    bench_support::printLoadAverage("start");
    printHeader();
    // Every press is timed to the window's last paint (bench_press.h); no
    // blinking text cursor paints meanwhile.
    bench_support::PaintWatch watch;
    g_watch = &watch;
    struct Unwatch {
        ~Unwatch() { g_watch = nullptr; }
    } unwatch;
    QApplication::setCursorFlashTime(0);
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
    // A screen as the main window opens it: in a window of 1024 x 746, shown,
    // the window active.
    const auto open = [&](const QString &id, QWidget &host) -> QWidget * {
        host.resize(1024, 746);
        QWidget *screen = nullptr;
        try {
            screen = registry.create(id, &host);
        } catch (const std::exception &e) {
            std::printf("%-10s | %-44s | not opened: %s\n", engine, qPrintable(id), e.what());
            return nullptr;
        }
        if (!screen)
            return nullptr;
        showAsTheMainWindowDoes(host, screen);
        return screen;
    };
    // F3 as the clerk presses it: the key to the field that has the focus
    // (the screen itself when none of its fields has it), through the
    // window's shortcuts. A press that did not reach the search is told.
    for (const QString &id : registry.builtPrograms()) {
        if (!g_only.isEmpty() && !g_only.split(QLatin1Char(',')).contains(id))
            continue;
        QAction *search = nullptr;
        int searches = 0;
        QWidget *screen = nullptr;
        QWidget *window = nullptr;
        const auto pressF3 = [&] {
            const int before = searches;
            QAbstractButton *button = nullptr;
            if (g_pressBy == QLatin1String("click"))
                for (QAbstractButton *b : screen->findChildren<QAbstractButton *>(QStringLiteral("bbtSearch")))
                    if (b->isVisible() && b->isEnabled())
                        button = b;
            if (button) {
                QTest::mouseClick(button, Qt::LeftButton);
                if (searches == before)
                    ++searches;   // the button's own handler, not the hotkey's action
                return;
            }
            QWidget *target = QApplication::focusWidget();
            if (!target || !screen->isAncestorOf(target))
                target = screen;
            QTest::keyClick(target, Qt::Key_F3);
            if (searches == before)
                std::printf("           (F3 did not reach the search of %s)\n", qPrintable(id));
        };
        const auto ready = [&] {
            backToSearch(screen);
            QApplication::setActiveWindow(window);
            if (QWidget *w = QApplication::focusWidget(); !w || !screen->isAncestorOf(w))
                screen->setFocus();
        };
        const auto monthFields = [&] {
            if (!setMonthRanges(screen, lastMonth))
                return false;
            // Beside the dates, what a user types for a month there.
            for (const auto &[field, value] : monthExtras.value(id))
                if (auto *e = screen->findChild<QLineEdit *>(field))
                    e->setText(value);
            return true;
        };
        const auto hook = [&](QWidget *s) {
            screen = s;
            window = s->window();
            search = s->findChild<QAction *>(QStringLiteral("popHotkeySearch"));
            if (search)
                QObject::connect(search, &QAction::triggered, s, [&searches] { ++searches; });
            return search != nullptr;
        };
        // The month's first press on a screen opened for it (the dates typed
        // first): its figure's "first".
        double monthFirst = -1;
        {
            const OwnSession session(c);   // the program just started
            QWidget host;
            QWidget *s = open(id, host);
            if (!s)
                continue;
            if (!hook(s)) {
                std::printf("%-10s | %-44s | no search hotkey\n", engine, qPrintable(id));
                delete s;
                continue;
            }
            ready();
            if (monthFields())
                monthFirst = timePress(pressF3, window).total;
            delete s;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        OwnSession session(c);
        db::Connection &own = session.own;
        QWidget host;
        QWidget *s = open(id, host);
        if (!s || !hook(s))
            continue;
        const auto run = [&](const QString &what, bool first, double given = -1) {
            try {
                Figure f = measure(own, id + what, pressF3, ready, window, first);
                if (given >= 0)
                    f.first = given;
                print(engine, f);
                dumpGrids(engine, screen, id + what);
                if (f.rows < 0)
                    std::printf("           (a statement of %s did not replay)\n", qPrintable(id));
            } catch (const std::exception &e) {
                std::printf("%-10s | %-44s | failed: %s\n", engine, qPrintable(id + what), e.what());
                good = false;
            }
        };
        run(QStringLiteral(" F3"), true);
        backToSearch(screen);
        if (monthFields())
            run(QStringLiteral(" F3 last month"), false, monthFirst);
        if (const QString field = eventFields.value(id); !field.isEmpty() && !banquet.isEmpty()) {
            backToSearch(screen);
            if (typeEventNo(screen, field, banquet))
                run(QStringLiteral(" F3 one banquet"), false);
        }
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The contract number look-up: an empty field lists every contract, a
    // name fragment those whose name holds it (--only=lookup: these alone).
    if (g_only.isEmpty() || g_only.split(QLatin1Char(',')).contains(QLatin1String("lookup"))) {
        closer.stop();   // the look-up dialog is modal: the clerk's presses close it
        {
            db::Connection own;   // the program just started: a session of its own
            own.open(c.params());
            app::InstallDb(&own);
            good = clerkLookup(engine, own) && good;
            app::InstallDb(&c);
        }
        closer.start(50);
        if (g_lookupPresses >= 0) {
            bench_support::printLoadAverage("end");
            app::InstallDb(nullptr);
            return good;
        }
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
        // The look-up as the clerk presses it: clerkLookup (FAI010's button,
        // the dialog's 조회) was timed before these statement figures.
    }
    bench_support::printLoadAverage("end");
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
        else if (a.startsWith(QLatin1String("--lookup-presses=")))
            scale_bench::g_lookupPresses = a.mid(17).toInt();
        else if (a.startsWith(QLatin1String("--press=")))
            scale_bench::g_pressBy = a.mid(8);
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
