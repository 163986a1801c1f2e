// How long a PostgreSQL connection waits on the server (answerWaitMs): one
// statement is given up by the server's statement_timeout, or by the
// workstation itself when the answer is held back on the way; the statements
// of one transaction, and of one action, share the bound; a COMMIT given up
// is checked as a lost one is; the connection asks TCP keepalive. What was
// given up fails as DbErrorKind::TimedOut, and the connection serves the
// next statement.
#include "db/connection.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>

using test_support::DbTest;
using test_support::Engine;

namespace {

class AnswerBoundTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        if (engine() != Engine::Postgres)
            GTEST_SKIP() << "a server's answer";
        db().execute(QStringLiteral("CREATE TABLE T_BOUND (K VARCHAR(10) PRIMARY KEY, ROW_VERSION INTEGER)"));
        db().execute(QStringLiteral("INSERT INTO T_BOUND (K, ROW_VERSION) VALUES ('A', 1)"));
    }
    db::ConnectionParams bounded(db::ConnectionParams p, int ms) {
        p.answerWaitMs = ms;
        return p;
    }
    static QString text(db::Connection &c, const QString &sql) {
        db::Query q(c, sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }
    static void sleepOnServer(db::Connection &c, double seconds) {
        db::Query q(c, QStringLiteral("SELECT pg_sleep(%1) FROM DUAL").arg(seconds));
        q.open();
    }
    // The kind the statement failed with; Other with "passed" when it did not.
    static std::pair<db::DbErrorKind, QString> failureOf(const std::function<void()> &statement) {
        try {
            statement();
        } catch (const db::DbError &e) {
            return {e.kind(), e.message()};
        }
        return {db::DbErrorKind::Other, QStringLiteral("passed")};
    }
    qint64 storedVersion(db::Connection &c) { return text(c, QStringLiteral("SELECT ROW_VERSION FROM T_BOUND WHERE K = 'A'")).toLongLong(); }
    db::CommitCheck versionCheck(qint64 expected, qint64 before) {
        db::StoredRow row;
        row.table = QStringLiteral("T_BOUND");
        row.keyColumns = QStringList{QStringLiteral("K")};
        row.key = QVariantList{QStringLiteral("A")};
        row.expected = expected;
        row.before = before;
        row.what = QStringLiteral("자료 A");
        return db::checkStoredRow(row);
    }
    static void raiseVersion(db::Connection &c) {
        db::Query q(c, QStringLiteral("UPDATE T_BOUND SET ROW_VERSION = ROW_VERSION + 1 WHERE K = 'A'"));
        q.exec();
    }
};

// The server cancels a statement that runs past the bound (statement_timeout
// is the bound); without a bound a statement runs as long as it takes.
TEST_P(AnswerBoundTest, AStatementRunningPastTheBoundIsCancelledAsTimedOutAndTheNextRuns) {
    db::Connection c;
    c.open(bounded(database().params(), 700));
    EXPECT_EQ(text(c, QStringLiteral("SELECT current_setting('statement_timeout') FROM DUAL")), "700ms");
    QElapsedTimer timer;
    timer.start();
    const auto [kind, message] = failureOf([&] { sleepOnServer(c, 5); });
    EXPECT_EQ(kind, db::DbErrorKind::TimedOut) << message.toStdString();
    EXPECT_LT(timer.elapsed(), 2500) << "given up within the bound, not after the statement";
    EXPECT_EQ(text(c, QStringLiteral("SELECT 1 FROM DUAL")), "1") << "the connection serves the next statement";
    EXPECT_EQ(c.reconnectCount(), 0) << "cancelled by the server, the session kept";
    EXPECT_EQ(db::dbErrorKindSentence(db::DbErrorKind::TimedOut),
              "데이터베이스가 제때 응답하지 않아 기다리기를 멈췄습니다. 잠시 후 다시 시도하십시오.");

    db::Connection unbounded;
    unbounded.open(database().params());
    EXPECT_EQ(text(unbounded, QStringLiteral("SELECT current_setting('statement_timeout') FROM DUAL")), "0");
    EXPECT_NO_THROW(sleepOnServer(unbounded, 1));
}

// The server answered at once, but the answer is held on the way (a slow
// line, a proxy, a server that stopped sending): the workstation gives up by
// itself shortly after the bound (when the server would have cancelled),
// cutting the connection; the next statement opens it again without the
// reconnect notice (the clerk was told of the wait).
TEST_P(AnswerBoundTest, AnAnswerHeldBackOnTheWayIsGivenUpByTheWorkstationAtTheBound) {
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection c;
    c.open(bounded(proxy.params(database().params()), 600));
    int notices = 0;
    c.setReconnectListener([&] { ++notices; });
    proxy.delayAnswers(4000);
    QElapsedTimer timer;
    timer.start();
    const auto [kind, message] = failureOf([&] { text(c, QStringLiteral("SELECT 1 FROM DUAL")); });
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(kind, db::DbErrorKind::TimedOut) << message.toStdString();
    EXPECT_GE(waited, 600);
    EXPECT_LT(waited, 3000) << "not the 4 s the answer was held";
    proxy.delayAnswers(0);
    EXPECT_EQ(text(c, QStringLiteral("SELECT 2 FROM DUAL")), "2");
    EXPECT_EQ(c.reconnectCount(), 1);
    EXPECT_EQ(notices, 0);
}

// The statements of one transaction together wait at most the bound: the
// one that would pass it is given up when the rest of the bound is used, and
// nothing of the transaction is stored. Outside a transaction each
// statement has the whole bound.
TEST_P(AnswerBoundTest, TheStatementsOfOneTransactionShareTheBound) {
    db::Connection c;
    c.open(bounded(database().params(), 1000));
    QElapsedTimer timer;
    timer.start();
    {
        db::Transaction t(c, true);
        raiseVersion(c);
        sleepOnServer(c, 0.4);
        sleepOnServer(c, 0.4);
        const auto [kind, message] = failureOf([&] { sleepOnServer(c, 0.4); });
        EXPECT_EQ(kind, db::DbErrorKind::TimedOut) << message.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 1500) << "the third waited only what was left";
    EXPECT_EQ(storedVersion(db()), 1) << "nothing of the transaction stored";
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(sleepOnServer(c, 0.4)) << i;
}

// The statements of one user action together wait at most the bound; an
// action inside it (a dialog's button while the screen's action waits for
// the dialog) has a share of its own, and what it used does not count for
// the outer one.
TEST_P(AnswerBoundTest, TheStatementsOfOneActionShareTheBoundAndAnInnerActionHasItsOwn) {
    db::Connection c;
    c.open(bounded(database().params(), 1000));
    db::ActionWait outer(c);
    sleepOnServer(c, 0.4);
    {
        db::ActionWait inner(c);
        EXPECT_NO_THROW(sleepOnServer(c, 0.4));
        EXPECT_NO_THROW(sleepOnServer(c, 0.4));
    }
    EXPECT_NO_THROW(sleepOnServer(c, 0.4));
    QElapsedTimer timer;
    timer.start();
    const auto [kind, message] = failureOf([&] { sleepOnServer(c, 0.4); });
    EXPECT_EQ(kind, db::DbErrorKind::TimedOut) << message.toStdString();
    EXPECT_LT(timer.elapsed(), 350) << "only what was left of the outer action's share";
}

// The answer to COMMIT held past the bound: the server may have committed,
// so the COMMIT is never told failed. With its check it is read again and
// told saved; without one it is told unknown.
TEST_P(AnswerBoundTest, ACommitWhoseAnswerIsHeldPastTheBoundIsCheckedAndNeverToldFailed) {
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection c;
    c.open(bounded(proxy.params(database().params()), 600));
    QElapsedTimer timer;
    {
        db::Transaction t(c, true);
        raiseVersion(c);
        proxy.delayNextAnswer(4000);
        timer.start();
        EXPECT_NO_THROW(t.commit(versionCheck(2, 1)));
    }
    EXPECT_LT(timer.elapsed(), 3500) << "not the 4 s the answer was held";
    EXPECT_EQ(storedVersion(db()), 2);
    EXPECT_EQ(c.reconnectCount(), 1) << "the check asked on a connection of its own";
    {
        db::Transaction t(c, true);
        raiseVersion(c);
        proxy.delayNextAnswer(4000);
        try {
            t.commit();
            ADD_FAILURE() << "the held answer went unnoticed";
        } catch (const db::CommitOutcomeUnknown &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다"))) << e.message().toStdString();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "told as a plain failure: " << e.message().toStdString();
        }
    }
    EXPECT_EQ(storedVersion(db()), 3);
}

// The socket of the connection: found by its peer, the proxy's own port.
int socketToPort(int port) {
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const int fd = name.toInt();
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &len) == 0 && peer.sin_family == AF_INET &&
            ntohs(peer.sin_port) == port)
            return fd;
    }
    return -1;
}

// A server that went silent (a cable pulled, a machine gone) is noticed:
// the connection asks TCP keepalive, and, with a bound, that data never
// acknowledged ends it after the bound.
TEST_P(AnswerBoundTest, TheConnectionAsksKeepaliveAndGivesUpUnacknowledgedDataAtTheBound) {
    for (const int bound : {600, 0}) {
        SCOPED_TRACE(bound);
        test_support::CommitCutProxy proxy;
        ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
        const db::ConnectionParams p = bounded(proxy.params(database().params()), bound);
        db::Connection c;
        c.open(p);
        const int fd = socketToPort(p.port);
        ASSERT_GE(fd, 0) << "no socket to " << p.port;
        int value = 0;
        socklen_t len = sizeof value;
        ASSERT_EQ(getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &value, &len), 0);
        EXPECT_EQ(value, 1);
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &value, &len), 0);
        EXPECT_EQ(value, 10);
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &value, &len), 0);
        EXPECT_EQ(value, bound);
    }
}

PILO_DB_TEST_SUITE(AnswerBoundTest);

} // namespace
