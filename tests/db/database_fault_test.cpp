// What the database layer tells when the database fails under a save: a
// COMMIT that may have written is checked against what is stored, failures
// have their kind, a lost PostgreSQL connection is opened again at the next
// statement outside a transaction, and a lock held elsewhere is waited for
// only as long as the setting says.
#include "db/db_error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/sqlite_faults.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using test_support::DbTest;
using test_support::Engine;

namespace {

class DatabaseFaultTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().execute(QStringLiteral("CREATE TABLE T_FAULT (K VARCHAR(10) PRIMARY KEY, ROW_VERSION INTEGER, U_IP VARCHAR(40))"));
        db().execute(QStringLiteral("INSERT INTO T_FAULT (K, ROW_VERSION) VALUES ('A', 1)"));
    }

    qint64 storedVersion(db::Connection &c) {
        db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM T_FAULT WHERE K = 'A'"));
        q.open();
        return q.eof() ? 0 : q.int64(QStringLiteral("ROW_VERSION"));
    }

    db::CommitCheck versionCheck(qint64 expected, qint64 before) {
        db::StoredRow row;
        row.table = QStringLiteral("T_FAULT");
        row.keyColumns = QStringList{QStringLiteral("K")};
        row.key = QVariantList{QStringLiteral("A")};
        row.expected = expected;
        row.before = before;
        row.what = QStringLiteral("자료 A");
        return db::checkStoredRow(row);
    }

    // The update a save makes, in a transaction the caller commits.
    void raiseVersion(db::Connection &c) {
        db::Query q(c, QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = ROW_VERSION + 1 WHERE K = 'A'"));
        q.exec();
    }

    // Ends this connection's backend from another session, as a server
    // administrator (or a crash of the backend) would.
    void killBackend(db::Connection &victim) {
        db::Query pid(victim, QStringLiteral("SELECT pg_backend_pid() AS P FROM DUAL"));
        pid.open();
        const qint64 p = pid.int64(QStringLiteral("P"));
        pid.close();
        auto other = database().openAnother();
        db::Query kill(*other, QStringLiteral("SELECT pg_terminate_backend(:p) AS K FROM DUAL"));
        kill.setParam(QStringLiteral("p"), p);
        kill.open();
        // Until the backend is gone.
        for (int i = 0; i < 200; ++i) {
            db::Query gone(*other, QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE pid = :p"));
            gone.setParam(QStringLiteral("p"), p);
            gone.open();
            if (gone.int64(QStringLiteral("N")) == 0)
                return;
            QThread::msleep(10);
        }
    }
};

// SQLite: the journal removed while the COMMIT runs. The database file has
// the new pages already; only the journal's deletion fails, an I/O error.
using test_support::removeJournal;

TEST_P(DatabaseFaultTest, CommitWhoseJournalWasRemovedIsCheckedAndToldSaved) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    QString path = db().params().path;
    db::Transaction t(db(), true);
    raiseVersion(db());
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    EXPECT_NO_THROW(t.commit(versionCheck(2, 1)));
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedVersion(db()), 2);
    // The next action works.
    db::Transaction next(db(), true);
    raiseVersion(db());
    next.commit(versionCheck(3, 2));
    EXPECT_EQ(storedVersion(db()), 3);
}

TEST_P(DatabaseFaultTest, CommitWithoutCheckWhoseJournalWasRemovedIsToldUnknownNeverFailed) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    QString path = db().params().path;
    db::Transaction t(db(), true);
    raiseVersion(db());
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    try {
        t.commit();
        ADD_FAILURE() << "the COMMIT's error was not reported";
    } catch (const db::CommitOutcomeUnknown &e) {
        // Nothing to read it back with: it cannot be told, and is not told failed.
        EXPECT_EQ(e.userText(), QStringLiteral("저장 여부를 확인하지 못했습니다.")) << e.userText().toStdString();
        EXPECT_EQ(db::classifyDbError(e.nativeCode(), e.cause()), db::DbErrorKind::IoError) << e.cause().toStdString();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << "told as a plain failure: " << e.message().toStdString();
    }
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    // Which it is not: the row is stored, and the connection goes on.
    EXPECT_EQ(storedVersion(db()), 2);
    EXPECT_FALSE(db().inTransaction());
    db::Transaction next(db(), true);
    raiseVersion(db());
    next.commit();
    EXPECT_EQ(storedVersion(db()), 3);
}

TEST_P(DatabaseFaultTest, CommitWhoseCheckCannotTellRaisesOutcomeUnknownNamingWhatToLookAt) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    QString path = db().params().path;
    db::Transaction t(db(), true);
    raiseVersion(db());
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    // Another version than either: someone else's.
    try {
        t.commit(versionCheck(7, 5));
        ADD_FAILURE() << "an unknown outcome was reported as saved";
    } catch (const db::CommitOutcomeUnknown &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("자료 A"))) << e.message().toStdString();
        EXPECT_FALSE(e.cause().isEmpty());
    }
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
}

TEST_P(DatabaseFaultTest, BackendKilledBeforeCommitIsToldNotSavedAndTheNextStatementReconnects) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    int reconnects = 0;
    db().setReconnectListener([&] { ++reconnects; });
    {
        db::Transaction t(db(), true);
        raiseVersion(db());
        killBackend(db());
        try {
            t.commit(versionCheck(2, 1));
            ADD_FAILURE() << "a COMMIT on a killed backend was reported as done";
        } catch (const db::CommitOutcomeUnknown &e) {
            ADD_FAILURE() << "the check could tell: " << e.message().toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.message().toStdString();
        }
    }
    // The check reconnected to read: nothing stored, and the connection works.
    EXPECT_EQ(reconnects, 1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedVersion(db()), 1);
    db::Transaction again(db(), true);
    raiseVersion(db());
    again.commit(versionCheck(2, 1));
    EXPECT_EQ(storedVersion(db()), 2);
}

TEST_P(DatabaseFaultTest, ConnectionCutAfterTheServerGotCommitIsCheckedAndToldSaved) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection c;
    c.open(proxy.params(database().params()));
    // Without a check the COMMIT's lost connection cannot be told either way
    // (the row is stored): never a plain failure, and why a save gives its check.
    {
        db::Transaction t(c, true);
        raiseVersion(c);
        proxy.arm();
        try {
            t.commit();
            ADD_FAILURE() << "the cut went unnoticed";
        } catch (const db::CommitOutcomeUnknown &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다"))) << e.message().toStdString();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "told as a plain failure: " << e.message().toStdString();
        }
    }
    EXPECT_EQ(storedVersion(db()), 2);
    // With the check: reconnected, read, saved.
    db::Transaction t(c, true);
    raiseVersion(c);
    proxy.arm();
    EXPECT_NO_THROW(t.commit(versionCheck(3, 2)));
    EXPECT_EQ(proxy.cuts(), 2);
    EXPECT_EQ(storedVersion(db()), 3);
    EXPECT_EQ(storedVersion(c), 3);
    EXPECT_EQ(c.reconnectCount(), 2);
}

TEST_P(DatabaseFaultTest, AnotherWritersSaveToTheSameVersionIsNeverTakenForThisOne) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    auto other = database().openAnother();
    // Between this save's lost COMMIT and its check another workstation
    // saves the row, to the very version this one expected.
    db().setReconnectListener([&] {
        db::Query q(*other, QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = 2, U_IP = '10.0.0.9' WHERE K = 'A'"));
        q.exec();
    });
    db::Transaction t(db(), true);
    db::Query u(db(), QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = 2, U_IP = '10.0.0.1' WHERE K = 'A'"));
    u.exec();
    killBackend(db());
    db::StoredRow row;
    row.table = QStringLiteral("T_FAULT");
    row.keyColumns = QStringList{QStringLiteral("K")};
    row.key = QVariantList{QStringLiteral("A")};
    row.expected = 2;
    row.before = 1;
    row.what = QStringLiteral("자료 A");
    row.sameColumns = QStringList{QStringLiteral("U_IP")};
    row.sameValues = QVariantList{QStringLiteral("10.0.0.1")};
    EXPECT_THROW(t.commit(db::checkStoredRow(row)), db::CommitOutcomeUnknown);
}

TEST_P(DatabaseFaultTest, LostConnectionFailsInsideTheTransactionAndReconnectsAtTheNextRead) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's backend";
    int reconnects = 0;
    db().setReconnectListener([&] { ++reconnects; });
    // Killed while idle: the next read finds it out, opens a new connection
    // once and reads there.
    killBackend(db());
    EXPECT_EQ(storedVersion(db()), 1);
    EXPECT_EQ(reconnects, 1);
    // Killed inside a transaction: its statements fail as lost, nothing is
    // re-run, and the one after it (outside) reconnects.
    {
        db::Transaction t(db(), true);
        raiseVersion(db());
        killBackend(db());
        try {
            raiseVersion(db());
            ADD_FAILURE() << "a statement on a killed backend ran";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.message().toStdString();
            EXPECT_EQ(e.userText(), db::dbErrorKindSentence(db::DbErrorKind::ConnectionLost));
        }
        EXPECT_THROW(raiseVersion(db()), db::DbError);
        EXPECT_EQ(reconnects, 1);
    }
    EXPECT_EQ(storedVersion(db()), 1);
    EXPECT_EQ(reconnects, 2);
    db::Transaction again(db(), true);
    raiseVersion(db());
    again.commit();
    EXPECT_EQ(storedVersion(db()), 2);
}

TEST_P(DatabaseFaultTest, LockHeldPastTheLimitIsRefusedAsBusy) {
    // The lock held by another workstation's open transaction.
    db::ConnectionParams p = database().params();
    auto holder = database().openAnother();
    db::Transaction hold(*holder, true);
    raiseVersion(*holder);
    p.busyTimeoutMs = 400;
    p.createMissing = false;
    db::Connection waiting;
    waiting.open(p);
    QElapsedTimer timer;
    timer.start();
    try {
        db::Transaction t(waiting, true);
        raiseVersion(waiting);
        t.commit();
        ADD_FAILURE() << "wrote past a held lock";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Busy) << e.message().toStdString() << " " << e.nativeCode().toStdString();
        EXPECT_EQ(e.userText(), QStringLiteral("다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오."));
    }
    EXPECT_GE(timer.elapsed(), 350);
    EXPECT_LT(timer.elapsed(), 5000);
    hold.rollback();
    // Once the lock is gone the same connection writes.
    db::Transaction t(waiting, true);
    raiseVersion(waiting);
    t.commit();
    EXPECT_EQ(storedVersion(db()), 2);
}

TEST_P(DatabaseFaultTest, ADatabaseAtItsSizeLimitIsToldFullAndTheNextActionWorks) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "SQLite's page limit";
    // No more pages than it has: the engine's own "database or disk is full".
    db::Query pages(db(), QStringLiteral("PRAGMA page_count"));
    pages.open();
    const qint64 n = pages.value(0).toLongLong();
    pages.close();
    db().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(n));
    try {
        db::Transaction t(db(), true);
        db::Query q(db(), QStringLiteral("INSERT INTO T_FAULT (K, ROW_VERSION) SELECT 'B' || x, 1 FROM "
                                         "(WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < 20000) "
                                         "SELECT x FROM r)"));
        q.exec();
        t.commit();
        ADD_FAILURE() << "wrote past the size limit";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::DiskFull) << e.message().toStdString();
        EXPECT_EQ(e.userText(), QStringLiteral("데이터베이스의 저장 공간이 부족합니다. 관리자에게 알리십시오."));
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedVersion(db()), 1);
    db::Transaction t(db(), true);
    raiseVersion(db());
    t.commit();
    EXPECT_EQ(storedVersion(db()), 2);
}

// Marks a file or folder immutable for its lifetime (root is stopped by no
// file mode); ok() false where the file system or the user cannot.
class Immutable {
public:
    explicit Immutable(const QString &path) : m_path(path) {
        m_ok = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~Immutable() {
        if (m_ok)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_ok = false;
};

TEST(DatabaseReadOnlyFolderTest, ADatabaseInAFolderThatCannotBeWrittenReadsAndRefusesWritesByKind) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/ro");
    QDir().mkpath(folder);
    db::ConnectionParams p;
    p.driver = db::Driver::Sqlite;
    p.path = folder + QStringLiteral("/t.sqlite");
    {
        db::Connection c;
        c.open(p);
        c.execute(QStringLiteral("CREATE TABLE T_FAULT (K VARCHAR(10) PRIMARY KEY, ROW_VERSION INTEGER)"));
        c.execute(QStringLiteral("INSERT INTO T_FAULT (K, ROW_VERSION) VALUES ('A', 1)"));
    }
    Immutable guard(folder);
    if (!guard.ok())
        GTEST_SKIP() << "the folder cannot be write-protected here";
    p.createMissing = false;
    db::Connection c;
    c.open(p);
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM T_FAULT"));
    q.open();
    EXPECT_EQ(q.int64(QStringLiteral("ROW_VERSION")), 1);
    q.close();
    try {
        db::Transaction t(c, true);
        db::Query u(c, QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = 2"));
        u.exec();
        t.commit();
        ADD_FAILURE() << "wrote where no journal can be made";
    } catch (const db::DbError &e) {
        // No journal can be made beside it: refused as read-only or as an
        // I/O failure, both "tell the administrator", never the engine's text.
        EXPECT_TRUE(e.kind() == db::DbErrorKind::ReadOnly || e.kind() == db::DbErrorKind::IoError)
            << e.message().toStdString() << " " << e.nativeCode().toStdString();
        EXPECT_TRUE(e.userText().contains(QStringLiteral("관리자"))) << e.userText().toStdString();
    }
    EXPECT_FALSE(c.inTransaction());
}

// A private server of this test alone (a restart cuts every connection).
class PrivateServer {
public:
    bool start() {
        // The server's user (postgres, when the tests run as root) goes
        // through the folder.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        m_started = run(QStringLiteral("start"), &m_out);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("port=(\\d+)")).match(m_out);
        m_port = m.hasMatch() ? m.captured(1).toInt() : 0;
        return m_started && m_port > 0;
    }
    bool restart() { return run(QStringLiteral("restart"), nullptr); }
    ~PrivateServer() {
        if (m_started)
            run(QStringLiteral("stop"), nullptr);
    }
    db::ConnectionParams params() const {
        db::ConnectionParams p = test_support::postgresServerParams();
        p.host = QStringLiteral("127.0.0.1");
        p.port = m_port;
        p.database = QStringLiteral("postgres");
        return p;
    }
    const QString &output() const { return m_out; }

private:
    bool run(const QString &verb, QString *out) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(test_support::sourceFolder() + QStringLiteral("/scripts/pg-test-server"),
                {verb, m_dir.path() + QStringLiteral("/pg")});
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (out)
            *out = QString::fromUtf8(p.readAll());
        return ok;
    }
    QTemporaryDir m_dir;
    QString m_out;
    int m_port = 0;
    bool m_started = false;
};

TEST(DatabaseServerRestartTest, EveryConnectionCutByARestartIsOpenedAgainAtTheNextStatement) {
    if (!test_support::postgresAvailable())
        GTEST_SKIP() << "no PostgreSQL for the tests";
    PrivateServer server;
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    db::Connection c;
    c.open(server.params());
    int told = 0;
    c.setReconnectListener([&] { ++told; });
    c.execute(QStringLiteral("CREATE TABLE T_FAULT (K VARCHAR(10) PRIMARY KEY, ROW_VERSION INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO T_FAULT (K, ROW_VERSION) VALUES ('A', 1)"));
    auto version = [&] {
        db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM T_FAULT WHERE K = 'A'"));
        q.open();
        return q.int64(QStringLiteral("ROW_VERSION"));
    };
    // Idle across the restart: the next read reconnects once and reads.
    ASSERT_TRUE(server.restart());
    EXPECT_EQ(version(), 1);
    EXPECT_EQ(told, 1);
    // A save open across the restart fails as lost and writes nothing; its
    // retry reconnects at BEGIN and saves.
    {
        db::Transaction t(c, true);
        db::Query u(c, QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = 2 WHERE K = 'A'"));
        u.exec();
        ASSERT_TRUE(server.restart());
        try {
            u.exec();
            t.commit();
            ADD_FAILURE() << "a save across a restart was reported done";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.message().toStdString();
        }
    }
    EXPECT_EQ(told, 1);
    {
        db::Transaction t(c, true);
        db::Query u(c, QStringLiteral("UPDATE T_FAULT SET ROW_VERSION = 2 WHERE K = 'A'"));
        u.exec();
        t.commit();
    }
    EXPECT_EQ(told, 2);
    EXPECT_EQ(version(), 2);
}

// The kinds as the engines' codes give them.
TEST(DbErrorKindTest, CodesOfBothEnginesNameTheirKind) {
    const struct {
        const char *code;
        const char *message;
        db::DbErrorKind kind;
    } cases[] = {
        {"5", "database is locked", db::DbErrorKind::Busy},
        {"517", "database is locked", db::DbErrorKind::Busy},   // SQLITE_BUSY_SNAPSHOT
        {"6", "database table is locked", db::DbErrorKind::Busy},
        {"13", "database or disk is full", db::DbErrorKind::DiskFull},
        {"8", "attempt to write a readonly database", db::DbErrorKind::ReadOnly},
        {"1032", "attempt to write a readonly database", db::DbErrorKind::ReadOnly},
        {"10", "disk I/O error", db::DbErrorKind::IoError},
        {"5898", "disk I/O error", db::DbErrorKind::IoError},   // SQLITE_IOERR_DELETE_NOENT
        {"19", "UNIQUE constraint failed", db::DbErrorKind::Other},
        {"55P03", "canceling statement due to lock timeout", db::DbErrorKind::Busy},
        {"40P01", "deadlock detected", db::DbErrorKind::Busy},
        {"57P01", "terminating connection due to administrator command", db::DbErrorKind::ConnectionLost},
        {"08006", "connection failure", db::DbErrorKind::ConnectionLost},
        {"", "server closed the connection unexpectedly", db::DbErrorKind::ConnectionLost},
        {"", "no connection to the server", db::DbErrorKind::ConnectionLost},
        {"53100", "could not extend file", db::DbErrorKind::DiskFull},
        {"25006", "cannot execute UPDATE in a read-only transaction", db::DbErrorKind::ReadOnly},
        {"57014", "canceling statement due to statement timeout", db::DbErrorKind::TimedOut},
        {"23505", "duplicate key value violates unique constraint", db::DbErrorKind::Other},
        {"P0001", "이미 결재된 빌입니다", db::DbErrorKind::Other},
    };
    for (const auto &c : cases) {
        const db::DbError e(QString::fromUtf8(c.message), QString::fromLatin1(c.code));
        EXPECT_EQ(e.kind(), c.kind) << c.code << " " << c.message;
        // The engine's text is never what the clerk reads for a known kind.
        if (c.kind != db::DbErrorKind::Other)
            EXPECT_FALSE(e.userText().contains(QString::fromUtf8(c.message))) << c.code;
        else
            EXPECT_EQ(e.userText(), QString::fromUtf8(c.message));
    }
}

PILO_DB_TEST_SUITE(DatabaseFaultTest);

} // namespace
