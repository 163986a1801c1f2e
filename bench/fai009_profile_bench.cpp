// Opening and saving a contract of about 500 lines on the daily-ski screen
// ("FAI009") beside the contract screen ("FAI010") it is a profile of.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fai009_profile [--rounds=N] [--lines=N]
//
// Each round, on each screen: F3 on the contract (every grid filled), then
// F2 (the checks, the header and every line written, the success box), then
// Cancel outside the timing. The two screens alternate, --rounds times each
// (default 9), taking turns at going first; the figures are medians of the wall time and the ratio is
// FAI009 / FAI010. SQLite runs on a file in a temporary folder, PostgreSQL
// when PILO_TEST_PG names a server (a database of its own, dropped at the
// end). A save that does not succeed, or an open that does not load every
// line, ends the program with exit code 1.
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "contracts/fai009_daily_ski_screen.h"
#include "contracts/fai010_save.h"
#include "db/connection.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace fai009_profile_bench {

int g_rounds = 9;
int g_lines = 84;
bool g_failed = false;

void fail(const QString &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
}

// Boxes are kept, never shown.
class SilentPrompts : public platform::Prompts {
public:
    QString last;
    void message(platform::BoxKind, const QString &text) override { last = text; }
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

const QString kEventNo = QStringLiteral("4126120500");

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Figures {
    std::vector<double> open, save;
};

// One round on the screen: F3 and F2 timed, Cancel not.
void round(contracts::TfrmFAI010 &s, SilentPrompts &prompts, Figures &f, int expectedLines) {
    QElapsedTimer t;
    s.wedt_Event_No->setText(kEventNo);
    t.start();
    QTest::keyClick(s.wedt_Event_No, Qt::Key_F3);
    settle();
    f.open.push_back(double(t.nsecsElapsed()) / 1e6);
    int lines = 0;
    for (contracts::fai010::LineKind kind : contracts::fai010::lineKinds())
        lines += s.lineGrid(kind)->rowCount();
    if (lines != expectedLines)
        fail(QStringLiteral("%1 loaded %2 of %3 lines").arg(s.programId()).arg(lines).arg(expectedLines));
    prompts.last.clear();
    t.restart();
    QTest::keyClick(s.wedt_Event_Name, Qt::Key_F2);
    settle();
    f.save.push_back(double(t.nsecsElapsed()) / 1e6);
    if (prompts.last != contracts::fai010::kSaveDoneMessage)
        fail(QStringLiteral("%1 did not save: %2").arg(s.programId(), prompts.last));
    s.bbtCancel->click();
    settle();
}

void measure(const QString &engine, db::Connection &c, SilentPrompts &prompts) {
    schema::create(c);
    fai010_test::seed(c);
    fai010_test::seedLargeContract(c, kEventNo, g_lines);
    // What the contract screen's save asks for besides the lines.
    fai010_test::exec(c, QStringLiteral("UPDATE FA010MS SET CUST_BUSEO_NAME = 'LARGE EVENT', EMP_CONTRACT_NO = '%1', "
                                        "EMP_FACING_NO = '%2' WHERE EVENT_NO = '%3'")
                             .arg(fai010_test::kContractStaff, fai010_test::kFacingStaff, kEventNo));
    // The seminar lines with their table set, their room confirmed on the board.
    fai010_test::exec(c, QStringLiteral("UPDATE FA012MS SET TABLE_SET = '강의식' WHERE EVENT_NO = '%1'").arg(kEventNo));
    fai010_test::exec(c, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, "
                                        "END_TIME, STATUS) VALUES ('20261228', '6002', 'R01', 1, '0900', '1200', '2')"));
    app::InstallDb(&c);
    app::Running().LoginEmpNo = fai010_test::kLoginEmp;
    app::Running().LocalIp = QStringLiteral("127.0.0.1");
    const int expected = g_lines * contracts::fai010::kLineKindCount;
    auto contractScreen = std::make_unique<contracts::TfrmFAI010>();
    auto dailyScreen = std::make_unique<contracts::TfrmFAI009>();
    for (contracts::TfrmFAI010 *s : {contractScreen.get(), static_cast<contracts::TfrmFAI010 *>(dailyScreen.get())}) {
        s->resize(1280, 900);
        s->show();
        settle();
    }
    Figures contract, daily;
    // Every save adds a snapshot of each line to the history tables: the
    // screens take turns at going first, so that neither always meets the
    // larger tables.
    for (int r = 0; r < g_rounds && !g_failed; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool contractTurn = (r + turn) % 2 == 0;
            contracts::TfrmFAI010 *s = contractTurn ? contractScreen.get() : dailyScreen.get();
            QApplication::setActiveWindow(s);
            round(*s, prompts, contractTurn ? contract : daily, expected);
        }
    }
    contractScreen.reset();
    dailyScreen.reset();
    app::InstallDb(nullptr);
    const double o9 = median(daily.open), o10 = median(contract.open);
    const double s9 = median(daily.save), s10 = median(contract.save);
    std::printf("%s, %d lines, %d rounds: open FAI009 %.2f ms / FAI010 %.2f ms = %.2fx; "
                "save FAI009 %.2f ms / FAI010 %.2f ms = %.2fx\n",
                qPrintable(engine), expected, g_rounds, o9, o10, o10 > 0 ? o9 / o10 : 0, s9, s10,
                s10 > 0 ? s9 / s10 : 0);
}

} // namespace fai009_profile_bench

int main(int argc, char **argv) {
    using namespace fai009_profile_bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_lines = std::max(1, std::atoi(argv[i] + 8));
    }
    QTemporaryDir home;
    qputenv("PILO_HOME", home.path().toUtf8());
    schema::registerAll();
    SilentPrompts prompts;
    platform::Prompts::install(&prompts);
    fai010_test::FixedClocks clocks;
    try {
        {
            QTemporaryDir dir;
            db::ConnectionParams p;
            p.driver = db::Driver::Sqlite;
            p.path = dir.filePath(QStringLiteral("bench.db"));
            db::Connection c;
            c.open(p);
            measure(QStringLiteral("SQLite"), c, prompts);
        }
        if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
            std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figure is left out.\n");
        } else {
            bench_support::ScratchPgDatabase scratch(QStringLiteral("pilo_profilebench"));
            db::Connection c;
            c.open(bench_support::pgParams(scratch.name()));
            measure(QStringLiteral("PostgreSQL"), c, prompts);
        }
    } catch (const std::exception &ex) {
        fail(QString::fromUtf8(ex.what()));
    }
    platform::Prompts::install(nullptr);
    return g_failed ? 1 : 0;
}
