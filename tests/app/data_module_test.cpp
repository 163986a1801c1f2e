// The data module: launch parameters, the stored password, connecting and
// its three messages.
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using test_support::Engine;
using test_support::PromptRecorder;

// The updater's side of the cipher, for the tests: the inverse of
// DecipherIniValue with the same constants.
QString encipherForTest(const QString &plain, const app::CipherConstants &c) {
    QByteArray inner;
    quint16 key = c.startKey;
    for (const char ch : platform::cp949::encode(plain)) {
        // Each plain byte is XORed with the high byte of the running key. With the start key
        // 0x5A3C that byte is 0x5A, so 't' (0x74) becomes 0x2E.
        const quint8 b = static_cast<quint8>(static_cast<quint8>(ch) ^ (key >> 8));
        inner.append(static_cast<char>(b));
        // The key advances from the enciphered byte, not the plain one, so the decipher can
        // recompute the same key sequence from the stored bytes alone. The sum is taken in 32 bits
        // and truncated to 16, which makes it arithmetic modulo 65536.
        key = static_cast<quint16>((static_cast<quint32>(b) + key) * c.multiplier + c.addend);
    }
    // The hex text is twice the byte count: "tiger" gives 5 bytes and 10 characters.
    QByteArray first = inner.toHex().toUpper();
    // Padding with spaces to 32 characters lets the table reach every position. A longer text is
    // not padded, and only its first 32 characters are shifted.
    while (first.size() < 32)
        first.append(' ');
    for (int i = 0; i < 32; ++i)
        first[i] = static_cast<char>((static_cast<quint8>(first[i]) - c.table[static_cast<size_t>(i)]) & 0xFF);
    // A second hex pass turns the shifted bytes, spaces included, back into plain hex ASCII. A
    // first stage of 32 characters gives 64.
    return QString::fromLatin1(first.toHex().toUpper());
}

// Each test gets its own temporary home folder, exported through PILO_HOME. The ini files the
// tests write there are therefore the ones the module reads at construction.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_folder = m_home.path() + QLatin1Char('/');
        // The previous PILO_HOME is kept so TearDown can put it back for whatever runs after this
        // suite.
        m_oldHome = qgetenv("PILO_HOME");
        qputenv("PILO_HOME", m_folder.toLocal8Bit());
        // Running() is process-wide state filled by each module. Resetting it keeps one test's
        // login values from showing up in the next test.
        app::Running() = app::RunningValues();
        // These constants must match what writeCipherSettings puts in pilo_f.ini. Otherwise the
        // module would decipher passwords with different numbers than encipherForTest used.
        m_constants.startKey = 0x5A3C;
        m_constants.multiplier = 0x6F1D;
        m_constants.addend = 0x2B97;
        for (int i = 0; i < 32; ++i)
            m_constants.table[static_cast<size_t>(i)] = static_cast<quint8>((i * 37 + 11) & 0xFF);
    }
    void TearDown() override {
        qputenv("PILO_HOME", m_oldHome);
        // Clears the globally installed database, since the module objects that own connections
        // are destroyed with each test.
        app::InstallDb(nullptr);
    }
    void write(const QString &name, const QByteArray &text) {
        QFile f(m_folder + name);
        // Append mode means a second write to the same name adds to the file. Tests that need new
        // content remove the file first.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(text);
    }
    void writeCipherSettings() {
        QByteArray table;
        for (int i = 0; i < 32; ++i)
            table += (i ? "," : "") + QByteArray::number(m_constants.table[static_cast<size_t>(i)]);
        // Multiplier is written as decimal 28445, which equals 0x6F1D, while StartKey and Addend
        // are hex. The settings reader must accept both notations to reproduce m_constants.
        write(QStringLiteral("pilo_f.ini"), "[Cipher]\nStartKey=0x5A3C\nMultiplier=28445\nAddend=0x2B97\nTable=" + table + "\n");
    }
    // Every test passes the values in the order alias, database user, employee number, user name.
    app::LaunchParameters params(const QStringList &v) {
        app::LaunchParameters p;
        p.values = v;
        return p;
    }

    QTemporaryDir m_home;
    QString m_folder;
    QByteArray m_oldHome;
    app::CipherConstants m_constants;
};

TEST_F(DataModuleTest, NotFourParametersShowsTheBoxAndNeverConnects) {
    write(QStringLiteral("databases.ini"), "[DEMO]\nDriver=sqlite\nPath=demo.sqlite\n");
    // Three values, five values and none: every count other than four must be refused.
    const QStringList cases[] = {
        {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001")},
        {QStringLiteral("DEMO"), QStringLiteral("DEMO"), QStringLiteral("2024001"), QStringLiteral("홍길동"), QStringLiteral("x")},
        {},
    };
    for (const QStringList &values : cases) {
        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        // Reset for each case, because the previous case already filled the login values.
        app::Running() = app::RunningValues();
        app::TfrmZZD000 dm(params(values));
        EXPECT_TRUE(dm.quitRequested());
        EXPECT_FALSE(dm.connectAttempted());
        EXPECT_FALSE(app::HasDb());
        ASSERT_EQ(rec.texts(), QStringList{QString::fromUtf8(app::kMsgStandAlone)});
        EXPECT_EQ(rec.prompts().first().kind, platform::BoxKind::Error);
        // QStringList::value returns an empty string past the end. The empty case therefore
        // expects empty login values, while the short case still keeps the employee number it was
        // given.
        EXPECT_EQ(app::Running().LoginEmpNo, values.value(2));
        EXPECT_EQ(app::Running().LoginUserName, values.value(3));
        EXPECT_EQ(app::Running().ExeFolder, m_folder);
        // The alias's database file must not be created, which shows no connection was opened.
        EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("demo.sqlite")));
    }
    // The refused start leaves the application's event loops working: a
    // dialog opened later still waits for its user.
    QEventLoop loop;
    bool ran = false;
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.exit(7);
    });
    // The exit code 7 proves the loop really ran and was left by the timer, rather than returning
    // at once.
    EXPECT_EQ(loop.exec(), 7);
    EXPECT_TRUE(ran);
}

TEST_F(DataModuleTest, ConnectsByAliasToBothEnginesAndSetsTheRunningValues) {
    for (const Engine e : {Engine::Sqlite, Engine::Postgres}) {
        if (e == Engine::Postgres && !test_support::postgresAvailable())
            continue;
        SCOPED_TRACE(test_support::engineName(e));
        test_support::TestDatabase tdb(e);
        // The alias file is removed so each engine's pass starts without the previous engine's
        // alias.
        QFile::remove(m_folder + QStringLiteral("databases.ini"));
        tdb.writeAlias(m_folder, QStringLiteral("TESTDB"));
        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        app::TfrmZZD000 dm(params({QStringLiteral("TESTDB"), QStringLiteral("postgres"), QStringLiteral("2024001"),
                                   QStringLiteral("홍길동")}));
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_FALSE(dm.quitRequested());
        ASSERT_TRUE(dm.dbsDB().isOpen());
        EXPECT_EQ(&app::Db(), &dm.dbsDB());
        // The database user comes from the second launch value, upper-cased: "postgres" becomes
        // POSTGRES.
        EXPECT_EQ(app::Running().DbUser, QStringLiteral("POSTGRES"));
        EXPECT_EQ(app::Running().LoginEmpNo, QStringLiteral("2024001"));
        // The module registers itself as the global instance when it connects successfully.
        EXPECT_EQ(app::frmZZD000(), &dm);
        // DUAL holds one row on both engines. A count of 1 shows the global Db() reaches the same
        // database the module opened.
        db::Query q(app::Db(), QStringLiteral("SELECT COUNT(*) AS N FROM DUAL"));
        q.open();
        EXPECT_EQ(q.int64(QStringLiteral("N")), 1);
        // Asking an already open module to connect reports success.
        EXPECT_TRUE(dm.ConnectDatabase());
    }
}

TEST_F(DataModuleTest, PasswordIsTheUserNameWhenPassIsMissingOrEmptyAndDecipheredOtherwise) {
    write(QStringLiteral("databases.ini"), "[X]\nDriver=sqlite\nPath=x.sqlite\n");
    // SQLite treats a zero-length file as a valid empty database, so the connection opens without
    // any schema.
    write(QStringLiteral("x.sqlite"), QByteArray());   // an empty file is an empty database
    writeCipherSettings();
    PromptRecorder rec;
    PromptRecorder::Scope scope(rec);
    app::TfrmZZD000 dm(params({QStringLiteral("X"), QStringLiteral("scott"), QStringLiteral("1"), QStringLiteral("n")}));
    // With no ZEDoreze.ini, the database user doubles as the password.
    EXPECT_EQ(dm.BuildDbPassword(), QStringLiteral("scott"));     // no ZEDoreze.ini
    write(QStringLiteral("ZEDoreze.ini"), "[PROGRAM]\nPASS=\n");
    // An empty PASS value falls back to the user in the same way.
    EXPECT_EQ(dm.BuildDbPassword(), QStringLiteral("scott"));
    QFile::remove(m_folder + QStringLiteral("ZEDoreze.ini"));
    // The old file is removed first because write() appends. This case has a section but no PASS
    // key.
    write(QStringLiteral("ZEDoreze.ini"), "[Program]\nOther=1\n");
    EXPECT_EQ(dm.BuildDbPassword(), QStringLiteral("scott"));

    // The secrets cover short text, exactly 32 characters (the unpadded path), multi-byte CP949
    // text, and a single character.
    for (const QString &secret : {QStringLiteral("tiger"), QStringLiteral("Pa55-word!long-enough-to-pass-32"),
                                  QStringLiteral("비밀번호7"), QStringLiteral("x")}) {
        const QString stored = encipherForTest(secret, m_constants);
        // The round trip checks the test cipher against the module's decipher before
        // BuildDbPassword is involved.
        EXPECT_EQ(app::DecipherIniValue(stored, m_constants.startKey, m_constants), secret);
        QFile::remove(m_folder + QStringLiteral("ZEDoreze.ini"));
        // A lower-case section and key with spaces around '=' must still be found. Matching is
        // case-insensitive and the value is trimmed.
        write(QStringLiteral("ZEDoreze.ini"), "[program]\npass = " + stored.toLatin1() + "\n");
        EXPECT_EQ(dm.BuildDbPassword(), secret);
    }
    // Another start key gives another text.
    EXPECT_NE(app::DecipherIniValue(encipherForTest(QStringLiteral("tiger"), m_constants), 0x1111, m_constants),
              QStringLiteral("tiger"));
    EXPECT_TRUE(rec.empty());
}

// PASS=ZZ12 contains characters that are not hex digits, so deciphering fails during construction.
// The start is then refused with one box.
TEST_F(DataModuleTest, AStoredPasswordThatCannotBeReadStopsTheStart) {
    write(QStringLiteral("databases.ini"), "[X]\nDriver=sqlite\nPath=x.sqlite\n");
    write(QStringLiteral("ZEDoreze.ini"), "[PROGRAM]\nPASS=ZZ12\n");
    writeCipherSettings();
    {
        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        app::TfrmZZD000 dm(params({QStringLiteral("X"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")}));
        EXPECT_TRUE(dm.quitRequested());
        EXPECT_FALSE(dm.dbsDB().isOpen());
        ASSERT_EQ(rec.texts().size(), 1);
        // The message mentions hexadecimal ("16진수"), which points the clerk at the malformed
        // stored value.
        EXPECT_TRUE(rec.lastText().contains(QStringLiteral("16진수")));
        // A single bad digit, 'G', is enough for DecipherIniValue to throw CipherError.
        EXPECT_THROW(app::DecipherIniValue(QStringLiteral("0G"), 1, m_constants), app::CipherError);
    }
    // No cipher constants in the installation: refused the same way.
    QFile::remove(m_folder + QStringLiteral("pilo_f.ini"));
    QFile::remove(m_folder + QStringLiteral("ZEDoreze.ini"));
    // This time the stored value is well-formed. Only the cipher constants are missing, because
    // pilo_f.ini was removed above.
    write(QStringLiteral("ZEDoreze.ini"), "[PROGRAM]\nPASS=" + encipherForTest(QStringLiteral("a"), m_constants).toLatin1() + "\n");
    PromptRecorder rec;
    PromptRecorder::Scope scope(rec);
    app::TfrmZZD000 dm(params({QStringLiteral("X"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")}));
    EXPECT_TRUE(dm.quitRequested());
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("[Cipher]")));
    // The database file was never created, so the refusal happens before any connection.
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("x.sqlite")));
}

TEST_F(DataModuleTest, UnreachableServerAndUnknownAliasShowTheConnectBoxWithTheMessage) {
    QTcpServer probe;
    // Listening on port 0 takes a free port from the system. Closing it leaves a port where a
    // connection is refused at once.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    write(QStringLiteral("databases.ini"),
          "[PGDOWN]\nDriver=postgres\nHost=127.0.0.1\nPort=" + QByteArray::number(closedPort) + "\nDatabase=x\n");
    const QString lead = QString::fromUtf8(app::kMsgConnectFailed);
    {
        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        app::TfrmZZD000 dm(params({QStringLiteral("PGDOWN"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")}));
        // Unlike the refused launch values, this case does reach the connect attempt.
        EXPECT_TRUE(dm.connectAttempted());
        EXPECT_FALSE(dm.dbsDB().isOpen());
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_TRUE(rec.lastText().startsWith(lead));
        // The driver's error text follows the lead, so the refusal reason reaches the user.
        EXPECT_TRUE(rec.lastText().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << rec.lastText().toStdString();
        // A retry fails the same way while the port stays closed.
        EXPECT_FALSE(dm.ConnectDatabase());
    }
    PromptRecorder rec;
    PromptRecorder::Scope scope(rec);
    // An alias missing from databases.ini also produces the connect-failure box, with the alias
    // named in the text.
    app::TfrmZZD000 dm(params({QStringLiteral("NOSUCH"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")}));
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.lastText().startsWith(lead));
    EXPECT_TRUE(rec.lastText().contains(QStringLiteral("NOSUCH")));
}

// A setting that is not valid is named in the box's lead, and what is wrong
// with it follows; nothing is connected and no database file is made.
TEST_F(DataModuleTest, ASettingThatIsNotValidIsNamedInTheLeadAndNothingIsConnected) {
    const QString ini = m_folder + QStringLiteral("databases.ini");
    const QString piloF = m_folder + QStringLiteral("pilo_f.ini");
    // In each case, the lead is kMsgSettingRefused filled with file path, section and key. The
    // detail is then searched for only after the lead.
    const struct {
        const char *name;
        QByteArray databases;
        QByteArray pilo;
        QString setting;   // as the lead names it
        QString detail;    // part of what follows the lead
    } cases[] = {
        {"LockWait= no number", "[DEMO]\nDriver=sqlite\nPath=demo.sqlite\n", "[Database]\nLockWait=zehn\n",
         piloF + QStringLiteral(" [Database] LockWait="), QStringLiteral("LockWait=zehn: 1에서 600 사이")},
        {"LockWait= too long", "[DEMO]\nDriver=sqlite\nPath=demo.sqlite\n", "[Database]\nLockWait=900\n",
         piloF + QStringLiteral(" [Database] LockWait="), QStringLiteral("LockWait=900:")},
        {"Port= no number", "[DEMO]\nDriver=postgres\nHost=127.0.0.1\nPort=abc\nDatabase=x\n", "",
         ini + QStringLiteral(" [DEMO] Port="), QStringLiteral("Port=abc: 1에서 65535 사이")},
        {"ConnectTimeout= zero", "[DEMO]\nDriver=sqlite\nPath=demo.sqlite\nConnectTimeout=0\n", "",
         ini + QStringLiteral(" [DEMO] ConnectTimeout="), QStringLiteral("ConnectTimeout=0:")},
        {"Driver= unknown", "[DEMO]\nDriver=oracle\nPath=demo.sqlite\n", "",
         ini + QStringLiteral(" [DEMO] Driver="), QStringLiteral("Driver=oracle")},
        {"Database= missing", "[DEMO]\nDriver=postgres\nHost=127.0.0.1\n", "",
         ini + QStringLiteral(" [DEMO] Database="), QStringLiteral("Database가 없습니다")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        QFile::remove(piloF);
        write(QStringLiteral("databases.ini"), c.databases);
        // An empty pilo value leaves an empty pilo_f.ini, so only databases.ini is at fault in
        // those cases.
        write(QStringLiteral("pilo_f.ini"), c.pilo);
        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        app::TfrmZZD000 dm(params({QStringLiteral("DEMO"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("n")}));
        EXPECT_FALSE(dm.dbsDB().isOpen());
        ASSERT_EQ(rec.texts().size(), 1) << rec.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rec.prompts().first().kind, platform::BoxKind::Error);
        // The lead names the full path of the file, so a clerk knows which of the two ini files to
        // correct.
        const QString lead = QString::fromUtf8(app::kMsgSettingRefused).arg(c.setting);
        EXPECT_TRUE(rec.lastText().startsWith(lead)) << rec.lastText().toStdString();
        EXPECT_TRUE(rec.lastText().mid(lead.size()).contains(c.detail)) << rec.lastText().toStdString();
        // The connect-failure wording must not appear, because these settings are rejected before
        // any connection.
        EXPECT_FALSE(rec.lastText().contains(QStringLiteral("데이터베이스와 연결할 수 없습니다")));
        EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("demo.sqlite")));
    }
}

TEST_F(DataModuleTest, AServerAtItsConnectionLimitShowsTheTooManyUsersBox) {
    if (!test_support::postgresAvailable())
        GTEST_SKIP() << "PILO_TEST_PG is not set";
    // A small cluster of its own, with room for two connections.
    QTemporaryDir clusterDir;
    const QString script = test_support::sourceFolder() + QStringLiteral("/scripts/pg-test-server");
    QProcess start;
    // The script is given a cluster directory and the number of connections the cluster allows.
    start.start(script, {QStringLiteral("start"), clusterDir.path(), QStringLiteral("2")});
    ASSERT_TRUE(start.waitForFinished(60000));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(start.readAllStandardOutput());
    struct Stop {
        QString script, dir;
        // The destructor stops the cluster even when an ASSERT leaves the test early.
        ~Stop() { QProcess::execute(script, {QStringLiteral("stop"), dir}); }
    } stop{script, clusterDir.path()};
    // The port is read from "port=N" in the script's output. A missing match gives an empty
    // capture, which toInt turns into 0; the next assertion catches that.
    const int port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(out).captured(1).toInt();
    ASSERT_GT(port, 0) << out.toStdString();

    db::ConnectionParams p;
    p.driver = db::Driver::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.port = port;
    p.database = QStringLiteral("postgres");
    p.user = QStringLiteral("postgres");
    db::Connection a, b;
    a.open(p);
    // These two sessions take both places, so the module's attempt hits the server's connection
    // limit.
    b.open(p);
    write(QStringLiteral("databases.ini"),
          "[FULL]\nDriver=postgres\nHost=127.0.0.1\nPort=" + QByteArray::number(port) + "\nDatabase=postgres\n");
    PromptRecorder rec;
    PromptRecorder::Scope scope(rec);
    app::TfrmZZD000 dm(params({QStringLiteral("FULL"), QStringLiteral("postgres"), QStringLiteral("1"), QStringLiteral("n")}));
    EXPECT_FALSE(dm.dbsDB().isOpen());
    // Only the too-many-users box appears, not the general connect-failure box.
    EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(app::kMsgTooManyUsers)});
    // Once a place is free the same module connects. The server frees the
    // place when the closed session's process has ended, a moment after the
    // close: waited for, as the clerk would before trying again.
    b.close();
    // The loop waits at most 100 × 50 ms = 5 s for the client backends to drop back to the single
    // session a.
    for (int i = 0; i < 100; ++i) {
        db::Query q(a, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE backend_type = 'client backend'"));
        q.open();
        if (q.int64(0) <= 1)
            break;
        QThread::msleep(50);
    }
    rec.clear();
    // The same module object is retried, so ConnectDatabase must work after a failed constructor
    // attempt.
    EXPECT_TRUE(dm.ConnectDatabase());
    EXPECT_TRUE(rec.empty());
}

TEST_F(DataModuleTest, SuiteDbCreatesAndLoadsTheDemoOnBothEnginesAndTheModuleConnects) {
    schema::registerAll();   // as the module's main() does
    const QString suiteDb = test_support::buildFolder() + QStringLiteral("/schema/suite-db");
    ASSERT_TRUE(QFile::exists(suiteDb)) << suiteDb.toStdString();
    QString pgDatabase;
    write(QStringLiteral("databases.ini"), "[LITE]\nDriver=sqlite\nPath=lite.sqlite\nProtectKey=pk\n");
    QStringList aliases{QStringLiteral("LITE")};
    if (test_support::postgresAvailable()) {
        // The process id in the name keeps concurrent runs from sharing one PostgreSQL database.
        pgDatabase = QStringLiteral("pilo_suitedb_%1").arg(QCoreApplication::applicationPid());
        db::Connection admin;
        admin.open(test_support::postgresServerParams());
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase));
        const db::ConnectionParams pg = test_support::postgresServerParams(pgDatabase);
        // Because write() appends, databases.ini ends up with both the LITE and PG sections.
        write(QStringLiteral("databases.ini"), "[PG]\nDriver=postgres\nHost=" + pg.host.toLatin1() +
                                                   "\nPort=" + QByteArray::number(pg.port) + "\nDatabase=" +
                                                   pgDatabase.toLatin1() + "\nUser=" + pg.user.toLatin1() +
                                                   "\nProtectKey=pk\n");
        aliases << QStringLiteral("PG");
    }
    // PasswordKey is the key later passed as :key to FN_ZA010MS_02 to read back the demo
    // employee's password.
    write(QStringLiteral("pilo_f.ini"), "[Security]\nPasswordKey=k9x2\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child processes need the same PILO_HOME to find these ini files.
    env.insert(QStringLiteral("PILO_HOME"), m_folder);
    for (const QString &alias : aliases) {
        SCOPED_TRACE(alias.toStdString());
        for (const QString &cmd : {QStringLiteral("create"), QStringLiteral("demo")}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(suiteDb, {cmd, alias});
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        QProcess again;
        again.setProcessEnvironment(env);
        again.start(suiteDb, {QStringLiteral("create"), alias});
        ASSERT_TRUE(again.waitForFinished(60000));
        // A second create on a database that already exists must exit nonzero.
        EXPECT_NE(again.exitCode(), 0);   // a second create refuses, nothing changed

        PromptRecorder rec;
        PromptRecorder::Scope scope(rec);
        app::TfrmZZD000 dm(params({alias, QStringLiteral("postgres"), QStringLiteral("2024001"), QStringLiteral("홍길동")}));
        ASSERT_TRUE(dm.dbsDB().isOpen()) << rec.lastText().toStdString();
        // This single query checks that the demo load filled several tables. The demo employee's
        // password must read back as "1234" under the same key.
        db::Query q(app::Db(), QStringLiteral("SELECT E.EMP_NAME, FN_ZA010MS_02(E.PASSWORD_CODE, :key) AS PW, "
                                              "(SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = 'DEMO') AS DISPLAY_NAME, "
                                              "(SELECT COUNT(*) FROM ZA140MS WHERE PROJECT_ID = 'PILO_F' AND PROJECT_LEVEL = '99') AS GRANTED, "
                                              "(SELECT UPJANG_TYPE FROM JA010MS WHERE UPJANG_CODE = '6001') AS OUTLET "
                                              "FROM ZA010MS E WHERE E.EMP_NO = :emp"));
        q.setParam(QStringLiteral("key"), QStringLiteral("k9x2")).setParam(QStringLiteral("emp"), QStringLiteral("2024001"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.str(QStringLiteral("EMP_NAME")), QStringLiteral("홍길동"));
        EXPECT_EQ(q.str(QStringLiteral("PW")), QStringLiteral("1234"));
        EXPECT_EQ(q.str(QStringLiteral("DISPLAY_NAME")), QStringLiteral("데모"));
        EXPECT_GT(q.int64(QStringLiteral("GRANTED")), 20);
        EXPECT_EQ(q.str(QStringLiteral("OUTLET")), QStringLiteral("60"));
    }
    if (!pgDatabase.isEmpty()) {
        db::Connection admin;
        admin.open(test_support::postgresServerParams());
        // WITH (FORCE) ends any sessions still attached, so the database can be dropped.
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    }
}

} // namespace

namespace {

// pilo_f.ini [Database] LockWait= reaches the connection: SQLite's busy
// timeout and PostgreSQL's lock_timeout, in seconds; absent, the default of
// 10. A value that is not a number of seconds in 1-600 refuses the start
// with one box naming it, and no connection is opened (ms 0 below).
TEST_F(DataModuleTest, LockWaitSettingIsTheConnectionsWaitLimitOnBothEngines) {
    // An ms of 0 marks a value that must refuse the start; any other value is the expected wait in
    // milliseconds.
    const struct {
        const char *ini;
        int ms;
    } cases[] = {{"", 10000},
                 {"[Database]\nLockWait=3\n", 3000},
                 {"[database]\nlockwait = 25\n", 25000},
                 {"[Database]\nLockWait=600\n", 600000},
                 {"[Database]\nLockWait=abc\n", 0},
                 {"[Database]\nLockWait=0\n", 0},
                 {"[Database]\nLockWait=601\n", 0},
                 {"[Database]\nLockWait=-5\n", 0},
                 {"[Database]\nLockWait=\n", 0}};
    for (const Engine e : {Engine::Sqlite, Engine::Postgres}) {
        if (e == Engine::Postgres && !test_support::postgresAvailable())
            continue;
        test_support::TestDatabase tdb(e);
        for (const auto &c : cases) {
            SCOPED_TRACE(test_support::engineName(e) + " " + c.ini);
            QFile::remove(m_folder + QStringLiteral("databases.ini"));
            QFile::remove(m_folder + QStringLiteral("pilo_f.ini"));
            tdb.writeAlias(m_folder, QStringLiteral("TESTDB"));
            write(QStringLiteral("pilo_f.ini"), c.ini);
            PromptRecorder rec;
            PromptRecorder::Scope scope(rec);
            app::TfrmZZD000 dm(params({QStringLiteral("TESTDB"), QStringLiteral("postgres"), QStringLiteral("2024001"),
                                       QStringLiteral("홍길동")}));
            if (c.ms == 0) {
                // The refused value is the text after the first '=', trimmed. "LockWait=abc\n"
                // gives "abc", and "LockWait=\n" gives an empty string.
                const QString value = QString::fromLatin1(c.ini).section(QLatin1Char('='), 1).trimmed();
                EXPECT_FALSE(dm.dbsDB().isOpen());
                ASSERT_EQ(rec.texts().size(), 1) << rec.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(rec.lastText().contains(QStringLiteral("pilo_f.ini [Database] LockWait=%1:").arg(value)))
                    << rec.lastText().toStdString();
                // The lead names the setting, not a connection that failed.
                EXPECT_TRUE(rec.lastText().startsWith(QStringLiteral("데이터베이스 연결 설정 %1pilo_f.ini [Database] LockWait=이(가) "
                                                                     "올바르지 않습니다.\r\r에러내용:\r")
                                                          .arg(m_folder)))
                    << rec.lastText().toStdString();
                EXPECT_FALSE(rec.lastText().contains(QStringLiteral("데이터베이스와 연결할 수 없습니다")));
                EXPECT_TRUE(rec.lastText().contains(QStringLiteral("1에서 600 사이"))) << rec.lastText().toStdString();
                continue;
            }
            ASSERT_TRUE(dm.dbsDB().isOpen()) << rec.lastText().toStdString();
            EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(QLatin1Char('|')).toStdString();
            // The wait limit is seconds times 1000: LockWait=25 gives 25000.
            EXPECT_EQ(dm.dbsDB().params().busyTimeoutMs, c.ms);
            if (e == Engine::Postgres) {
                db::Query q(dm.dbsDB(), QStringLiteral("SELECT current_setting('lock_timeout') AS T FROM DUAL"));
                q.open();
                // PostgreSQL shows lock_timeout in its largest exact unit: 600000 shows as
                // "10min", 3000 as "3s".
                EXPECT_EQ(q.str(QStringLiteral("T")), c.ms % 60000 == 0  ? QStringLiteral("%1min").arg(c.ms / 60000)
                                                       : c.ms % 1000 == 0 ? QStringLiteral("%1s").arg(c.ms / 1000)
                                                                          : QStringLiteral("%1ms").arg(c.ms));
                // A statement runs as long as the module waits for it: the
                // lock wait and twenty seconds more.
                const int answerMs = c.ms + 20000;
                EXPECT_EQ(dm.dbsDB().params().answerWaitMs, answerMs);
                db::Query s(dm.dbsDB(), QStringLiteral("SELECT current_setting('statement_timeout') AS T FROM DUAL"));
                s.open();
                // Every answerMs here is whole seconds, so a milliseconds branch is not needed.
                EXPECT_EQ(s.str(QStringLiteral("T")), answerMs % 60000 == 0 ? QStringLiteral("%1min").arg(answerMs / 60000)
                                                                            : QStringLiteral("%1s").arg(answerMs / 1000));
            }
        }
    }
}

// Marks the file immutable for its lifetime (as root, whom no file mode
// stops); false when the file system or the user cannot.
class Immutable {
public:
    explicit Immutable(const QString &path) : m_path(path) {
        // chattr exits with 0 only when the attribute was set.
        m_ok = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~Immutable() {
        // The attribute is removed only if it was set, so a file that could not be marked is left
        // as it was.
        if (m_ok)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_ok = false;
};

TEST_F(DataModuleTest, AWriteProtectedDatabaseOpensForViewingWithOneNoticeAndRefusesWrites) {
    test_support::TestDatabase tdb(Engine::Sqlite);
    const QString path = tdb.params().path;
    // The fixture's own connection is closed before the file is made read-only.
    tdb.db().close();
    QFile::remove(m_folder + QStringLiteral("databases.ini"));
    tdb.writeAlias(m_folder, QStringLiteral("TESTDB"));
    // For a non-root user, the read-only mode bits alone block writes. Root ignores them, which is
    // why chattr is also tried.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Immutable guard(path);
    // The test is skipped only when running as root without chattr. For other users the mode bits
    // are enough.
    if (!guard.ok() && ::geteuid() == 0)
        GTEST_SKIP() << "the file cannot be write-protected for root here";
    PromptRecorder rec;
    PromptRecorder::Scope scope(rec);
    app::TfrmZZD000 dm(params({QStringLiteral("TESTDB"), QStringLiteral("postgres"), QStringLiteral("2024001"),
                               QStringLiteral("홍길동")}));
    ASSERT_TRUE(dm.dbsDB().isOpen());
    EXPECT_TRUE(dm.dbsDB().readOnly());
    // Opening read-only gives exactly one notice box.
    EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(app::kMsgReadOnlyDatabase)});
    db::Query q(dm.dbsDB(), QStringLiteral("SELECT COUNT(*) AS N FROM DUAL"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("N")), 1);
    try {
        db::Query w(dm.dbsDB(), QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
        // The write must throw. ADD_FAILURE is reached only if exec returns normally.
        w.exec();
        ADD_FAILURE() << "wrote a write-protected database";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ReadOnly) << e.message().toStdString();
    }
    // Said once: connecting again (already open) says nothing more.
    EXPECT_TRUE(dm.ConnectDatabase());
    // Connecting again while already open does not repeat the notice.
    EXPECT_EQ(rec.texts().size(), 1);
    dm.DisconnectDatabase();
}

} // namespace
