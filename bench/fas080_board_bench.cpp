// Seminar-room board: F3 to the five boards built (rooms by the days of one
// month, every cell's count), over ten times the demo's seminar bookings in
// that month (and the same density in the five months either side), beside
// its bare queries in the same run: the calendar's days once and, per outlet,
// its rooms and its counts read into plain values. SQLite, and PostgreSQL
// when PILO_TEST_PG names a server.
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "operations/fas080_board_data.h"
#include "operations/fas080_seminar_board.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <cstdio>
#include <vector>
#include <memory>

namespace fas080_board_bench {

using operations::fas080::boardOutlets;

// Returns the first column of the first row as text, or an empty string when the query yields no
// row.
QString scalar(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// from and to are the current month's first and last days as yyyyMMdd; demoEntries is counted
// before the fill, and monthEntries after it.
struct World {
    QString from, to;
    int monthEntries = 0;
    int demoEntries = 0;
};

// The demo database; its board entries replaced by ten times as many in the
// month, spread over every room and day of the board outlets.
World prepare(db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench-password-key"));
    World w;
    // Steps back to day 1 of the current month; on the 15th, for example, it adds -14 days.
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    w.from = first.toString(QStringLiteral("yyyyMMdd"));
    w.to = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    w.demoEntries = scalar(c, QStringLiteral("SELECT COUNT(*) FROM FA012HH WHERE START_DATE BETWEEN '%1' AND '%2' "
                                             "AND UPJANG_CODE IN ('6002','6003','6004','6005','6007')")
                                  .arg(w.from, w.to))
                        .toInt();
    // Ten times the demo's entries in the five outlets, with a minimum of 10 when the demo has
    // none there.
    const int target = 10 * qMax(1, w.demoEntries);
    QStringList rooms;
    // Each room is kept as "outlet|menu" in sorted order and split back into the two codes in the
    // insert loop.
    db::Query r(c, QStringLiteral("SELECT UPJANG_CODE || '|' || MENU_CODE AS K FROM JB010MS WHERE USE_YN = 'Y' "
                                  "AND UPJANG_CODE IN ('6002','6003','6004','6005','6007') ORDER BY 1"));
    for (r.open(); !r.eof(); r.next())
        rooms << r.str(QStringLiteral("K"));
    db::Transaction t(c, true);
    // The whole table is emptied, not just this month, so the later counts see only the rows
    // inserted here.
    db::Query del(c, QStringLiteral("DELETE FROM FA012HH"));
    del.exec();
    db::Query ins(c, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, "
                                    "END_TIME, STATUS, FACING_EMP_NO, REMARKS, BLOCKDATE, THE_DATE) VALUES (:d, :u, :m, "
                                    ":s, :b, :e, :st, '10100010', '벤치 행사', :d, '20261201090000')"));
    // Eleven months get the same target each, from five months before to five months after.
    for (int month = -5; month <= 5; ++month) {
        const QDate start = first.addMonths(month);
        const int days = start.daysInMonth();
        for (int i = 0; i < target; ++i) {
            // With 4 rooms and 30 days there are 120 cells; i = 125 gives slot 1 and at 5, so room
            // index 1, the second day, KEY_SEQ 200, and a start of 1000 with an end of 1159. Each
            // further slot moves two hours later.
            const int slot = i / (days * int(rooms.size()));   // the how-many-th entry of its room and day
            const int at = i % (days * int(rooms.size()));
            const QStringList room = rooms[at % rooms.size()].split(QLatin1Char('|'));
            const QDate d = start.addDays(at / rooms.size());
            ins.setParam(QStringLiteral("d"), d.toString(QStringLiteral("yyyyMMdd")));
            ins.setParam(QStringLiteral("u"), room[0]);
            ins.setParam(QStringLiteral("m"), room[1]);
            ins.setParam(QStringLiteral("s"), (slot + 1) * 100);
            ins.setParam(QStringLiteral("b"), QStringLiteral("%1").arg(8 + 2 * slot, 2, 10, QLatin1Char('0')) + QStringLiteral("00"));
            ins.setParam(QStringLiteral("e"), QStringLiteral("%1").arg(9 + 2 * slot, 2, 10, QLatin1Char('0')) + QStringLiteral("59"));
            // Every third entry, starting with i = 0, gets status "1", and the rest get "2".
            ins.setParam(QStringLiteral("st"), i % 3 ? QStringLiteral("2") : QStringLiteral("1"));
            ins.exec();
        }
    }
    t.commit();
    // Counted over all outlets, which equals the inserted month's rows because the table was
    // emptied first; both totals must match this.
    w.monthEntries = scalar(c, QStringLiteral("SELECT COUNT(*) FROM FA012HH WHERE START_DATE BETWEEN '%1' AND '%2'")
                                   .arg(w.from, w.to))
                         .toInt();
    return w;
}

// Sums the cells from column 2 onward in every row of every outlet's board; columns 0 and 1 are
// not counts.
int boardTotal(const operations::TfrmFAS080 &s) {
    int n = 0;
    for (int tab = 0; tab < int(boardOutlets().size()); ++tab) {
        const platform::Grid *g = s.board(tab);
        for (int r = 0; r < g->rowCount(); ++r)
            for (int col = 2; col < g->columnCount(); ++col)
                n += g->cell(r, col).toInt();
    }
    return n;
}

bool figure(const char *engine, db::Connection &c) {
    const World w = prepare(c);
    app::InstallDb(&c);
    // Deleted near the end of this function, before the connection is uninstalled.
    auto *s = new operations::TfrmFAS080;
    s->resize(1024, 746);
    s->show();
    QApplication::processEvents();
    s->med_From_Date->setValue(w.from);
    s->med_To_Date->setValue(w.to);
    int programTotal = 0, bareTotal = 0;
    // F3 as the user presses it, from search mode (the Cancel before each
    // round is not timed).
    const auto program = [&] {
        QTest::keyClick(s->med_From_Date, Qt::Key_F3);
        programTotal = boardTotal(*s);
    };
    // The twin fetches days and rooms only to time them, and sums only the counts.
    const auto bare = [&] {
        int n = 0;
        const auto days = operations::fas080::boardDays(c, w.from, w.to);
        (void)days;
        for (const auto &o : boardOutlets()) {
            const auto rooms = operations::fas080::boardRooms(c, o.upjangCode);
            (void)rooms;
            for (const auto &k : operations::fas080::roomCounts(c, o.upjangCode, w.from, w.to))
                n += k.count;
        }
        bareTotal = n;
    };
    std::printf("%s: %d entries in %s-%s (demo: %d), %s rows in all\n", engine, w.monthEntries, qPrintable(w.from),
                qPrintable(w.to), w.demoEntries, qPrintable(scalar(c, QStringLiteral("SELECT COUNT(*) FROM FA012HH"))));
    // PILO_BENCH_ROUNDS is used when positive; otherwise 15 rounds run.
    const int rounds = qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("PILO_BENCH_ROUNDS") : 15;
    std::vector<double> pw, bw, pc, bc;
    // Round -1 is timed like the others but dropped as the warm-up, so rounds samples remain.
    for (int i = -1; i < rounds; ++i) {
        // The Cancel runs before the timer starts, so it is never counted.
        s->runHandler([s] { s->bbtCancelClick(); });
        QApplication::processEvents();
        QElapsedTimer t;
        double cpu = bench_ratio::cpuMs();
        t.start();
        program();
        // Wall time is converted from ns to ms; CPU time is the difference of two cpuMs()
        // readings.
        const double pWall = t.nsecsElapsed() / 1e6, pCpu = bench_ratio::cpuMs() - cpu;
        cpu = bench_ratio::cpuMs();
        t.restart();
        bare();
        const double bWall = t.nsecsElapsed() / 1e6, bCpu = bench_ratio::cpuMs() - cpu;
        if (i < 0)
            continue;   // warm-up
        pw.push_back(pWall);
        pc.push_back(pCpu);
        bw.push_back(bWall);
        bc.push_back(bCpu);
    }
    const double p = bench_ratio::medianMs(pw), b = bench_ratio::medianMs(bw);
    const double pcm = bench_ratio::medianMs(pc), bcm = bench_ratio::medianMs(bc);
    // A ratio is printed as 0 when the bare median is 0, instead of dividing by zero.
    std::printf("%-36s wall %7.2f ms / %7.2f ms = %.2fx   CPU %7.2f ms / %7.2f ms = %.2fx   (%d rounds)\n", engine, p, b,
                b > 0 ? p / b : 0.0, pcm, bcm, bcm > 0 ? pcm / bcm : 0.0, rounds);
    std::fflush(stdout);
    delete s;
    app::InstallDb(nullptr);
    // Only the totals of the last round are checked, and both must equal monthEntries.
    if (programTotal != w.monthEntries || bareTotal != w.monthEntries) {
        std::fprintf(stderr, "%s: the board counted %d and the queries %d of %d entries\n", engine, programTotal,
                     bareTotal, w.monthEntries);
        return false;
    }
    return true;
}

} // namespace fas080_board_bench

int main(int argc, char **argv) {
    using namespace fas080_board_bench;
    QApplication a(argc, argv);
    schema::registerAll();
    app::Running().LoginEmpNo = QStringLiteral("10100010");
    bool ok = true;
    {
        // The connection is declared after dir, so it is destroyed first, before the temporary
        // folder is removed.
        QTemporaryDir dir;
        db::ConnectionParams p;
        p.driver = db::Driver::Sqlite;
        p.path = dir.filePath(QStringLiteral("board.db"));
        db::Connection c;
        c.open(p);
        // figure() stands first in the expression, so it still runs after an earlier failure.
        ok = figure("board F3, one month, SQLite", c) && ok;
    }
    // The PostgreSQL figure runs only when PILO_TEST_PG is set, on a scratch database named for
    // this bench.
    if (!qEnvironmentVariableIsEmpty("PILO_TEST_PG")) {
        bench_support::ScratchPgDatabase scratch(QStringLiteral("pilo_boardbench"));
        db::Connection c;
        c.open(bench_support::pgParams(scratch.name()));
        ok = figure("board F3, one month, PostgreSQL", c) && ok;
    }
    return ok ? 0 : 1;
}
