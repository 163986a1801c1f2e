// "계약복사" on the contract screen and the copy's first save.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fai010_copy [--rounds=N] [--lines=N]
//
// Each round opens a contract of about 500 lines (84 of each of the six
// kinds by default) with F3, untimed, then times two steps: the copy (the
// question answered Yes: a proposed number, the dates, sign-offs and outlet
// answers cleared, every line marked new) and its first save (F2's handler:
// the checks, a fresh number drawn under the lock, the header and every line
// inserted, commit). Every round checks that the save reported success, that
// a new contract stored under a new number holds as many lines of each kind
// as the source, and that the source kept its lines and its version; any
// failure ends the program with exit code 1. The figures are the medians of
// the wall time, on SQLite (a file in a temporary folder) and, when
// PILO_TEST_PG names a server, on PostgreSQL (a database of its own, dropped
// at the end). The plain first save of the same size is bench_contract_save's
// FirstSave; see bench/contract_copy_figures.md.
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "contracts/fai010_screen.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fai010_copy_bench {

int g_rounds = 9;
int g_lines = 84;
bool g_failed = false;

void fail(const std::string &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
}

// Every question is answered Yes; the boxes are kept, never shown.
class YesPrompts : public platform::Prompts {
public:
    QStringList questions, messages;
    void message(platform::BoxKind, const QString &text) override { messages << text; }
    bool confirmYesNo(const QString &text) override {
        questions << text;
        return true;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
    void clear() {
        questions.clear();
        messages.clear();
    }
};

const QString kEventNo = QStringLiteral("4126120500");
const QString kCopyQuestion = QStringLiteral("계약복사를 하시겠습니까?\r\n"
                                             "내용수정후 저장버튼을 누르시면 신규연회번호로 저장됩니다.");
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

using bench_support::pgParams;

QString scalar(db::Connection &c, const QString &sql, const QString &eventNo = QString()) {
    db::Query q(c, sql);
    if (!eventNo.isNull())
        q.setParam(QStringLiteral("event"), eventNo);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Lines of each kind stored for a contract, and its version.
QString storedState(db::Connection &c, const QString &eventNo) {
    QStringList parts;
    for (const char *table : {"FA011MS", "FA014MS", "FA013MS", "FA012MS"})
        parts << scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EVENT_NO = :event").arg(QLatin1String(table)),
                        eventNo);
    parts << scalar(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :event"), eventNo);
    return parts.join(QLatin1Char('/'));
}

QString linesOnly(const QString &state) { return state.section(QLatin1Char('/'), 0, 3); }

struct Engine {
    QString name;
    QTemporaryDir dir;
    QString pgDatabase;
    std::unique_ptr<db::Connection> conn;

    ~Engine() {
        conn.reset();
        if (pgDatabase.isEmpty())
            return;
        try {
            db::Connection admin;
            admin.open(pgParams(QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "could not drop the bench database %s: %s\n", qPrintable(pgDatabase), e.what());
        }
    }
};

void seedEngine(Engine &e, const db::ConnectionParams &p) {
    e.conn = std::make_unique<db::Connection>();
    e.conn->open(p);
    schema::create(*e.conn);
    fai010_test::seed(*e.conn);
    fai010_test::seedLargeContract(*e.conn, kEventNo, g_lines);
    // What the save asks of a header beyond what an open needs.
    fai010_test::exec(*e.conn, QStringLiteral("UPDATE FA010MS SET CUST_BUSEO_NAME = 'Large Event', EMP_CONTRACT_NO = '%1', "
                                              "EMP_FACING_NO = '%2' WHERE EVENT_NO = '%3'")
                                   .arg(fai010_test::kContractStaff, fai010_test::kFacingStaff, kEventNo));
    fai010_test::exec(*e.conn, QStringLiteral("UPDATE FA012MS SET TABLE_SET = '강의식' WHERE EVENT_NO = '%1'").arg(kEventNo));
    // The seminar room of its lines, confirmed on the board.
    fai010_test::exec(*e.conn, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, "
                                              "START_TIME, END_TIME, STATUS) VALUES ('20261228', '6002', 'R01', 1, "
                                              "'0900', '1200', '2')"));
}

std::unique_ptr<Engine> sqliteEngine() {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("SQLite");
    db::ConnectionParams p;
    p.driver = db::Driver::Sqlite;
    p.path = e->dir.filePath(QStringLiteral("bench.db"));
    seedEngine(*e, p);
    return e;
}

std::unique_ptr<Engine> postgresEngine() {
    if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
        std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figure is left out "
                    "(./scripts/test or scripts/pg-test-server start a private server).\n");
        return nullptr;
    }
    db::Connection admin;
    try {
        admin.open(pgParams(QStringLiteral("postgres")));
    } catch (const std::exception &ex) {
        std::printf("NOTICE: no PostgreSQL server answers at PILO_TEST_PG (%s); the PostgreSQL figure is left out.\n",
                    ex.what());
        return nullptr;
    }
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("PostgreSQL");
    const QString name =
        QStringLiteral("pilo_copybench_%1_%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1u << 30));
    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    admin.close();
    e->pgDatabase = name;
    seedEngine(*e, pgParams(name));
    return e;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void measure(Engine &e, YesPrompts &prompts) {
    app::InstallDb(e.conn.get());
    app::Running().LoginEmpNo = fai010_test::kLoginEmp;
    const std::string engine = e.name.toStdString();
    const QString source = storedState(*e.conn, kEventNo);
    contracts::TfrmFAI010 screen;
    screen.resize(1280, 900);
    screen.show();
    QCoreApplication::processEvents();

    std::vector<double> copyTimes, saveTimes;
    int lines = 0;
    for (int round = 0; round < g_rounds && !g_failed; ++round) {
        screen.wedt_Event_No->setText(kEventNo);
        screen.runHandler([&] { screen.bbtSearchClick(); });
        if (screen.isSearchMode() || screen.wedt_Event_No->text() != kEventNo) {
            fail(engine + ": the contract did not open");
            break;
        }
        prompts.clear();
        QElapsedTimer t;
        t.start();
        screen.runHandler([&] { screen.BitBtn1Click(); });
        copyTimes.push_back(double(t.nsecsElapsed()) / 1e6);
        if (prompts.questions != QStringList{kCopyQuestion} || screen.loadedVersion() != 0 ||
            screen.wedt_Event_No->text() == kEventNo) {
            fail(engine + ": the copy did not turn the contract into a new one");
            break;
        }

        prompts.clear();
        t.restart();
        screen.runHandler([&] { screen.bbtSaveClick(); });
        saveTimes.push_back(double(t.nsecsElapsed()) / 1e6);
        const QString copyNo = screen.wedt_Event_No->text();
        if (prompts.messages != QStringList{kSaved}) {
            fail(engine + ": the copy's save said: " + prompts.messages.join(QLatin1Char(';')).toStdString() +
                 " (asked: " + prompts.questions.join(QLatin1Char(';')).toStdString() + ")");
            break;
        }
        const QString copied = storedState(*e.conn, copyNo);
        if (copyNo == kEventNo || linesOnly(copied) != linesOnly(source)) {
            fail(engine + ": the copy " + copyNo.toStdString() + " stored " + copied.toStdString() +
                 ", the source holds " + source.toStdString());
            break;
        }
        if (storedState(*e.conn, kEventNo) != source) {
            fail(engine + ": the source changed to " + storedState(*e.conn, kEventNo).toStdString());
            break;
        }
        lines = 0;
        for (const QString &n : linesOnly(copied).split(QLatin1Char('/')))
            lines += n.toInt();
        screen.runHandler([&] { screen.bbtCancelClick(); });
    }
    if (!g_failed)
        std::printf("%-10s %d lines: copy %7.2f ms, first save of the copy %7.2f ms (medians of %d)\n",
                    qPrintable(e.name), lines, median(copyTimes), median(saveTimes), int(saveTimes.size()));
    app::InstallDb(nullptr);
}

} // namespace fai010_copy_bench

int main(int argc, char **argv) {
    using namespace fai010_copy_bench;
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
    YesPrompts prompts;
    platform::Prompts::install(&prompts);
    fai010_test::FixedClocks clocks;
    try {
        if (auto e = sqliteEngine())
            measure(*e, prompts);
        if (auto e = postgresEngine())
            measure(*e, prompts);
    } catch (const std::exception &ex) {
        fail(ex.what());
    }
    platform::Prompts::install(nullptr);
    return g_failed ? 1 : 0;
}
