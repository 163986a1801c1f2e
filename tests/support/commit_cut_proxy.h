#pragma once
// A loopback proxy in front of the test's PostgreSQL server that can cut a
// connection right after the server received its COMMIT, before the answer
// reaches the client (tests/support/cut_after_commit_proxy.py): the
// "connection lost after COMMIT was sent" a client can meet.
//
//   test_support::CommitCutProxy proxy;
//   ASSERT_TRUE(proxy.start(database().params())) << proxy.failure();
//   db::Connection c; c.open(proxy.params(database().params()));
//   proxy.arm();   // the next COMMIT on any of its connections is cut
#include "db/connection.h"

#include <QProcess>
#include <QString>

namespace test_support {

class CommitCutProxy {
public:
    CommitCutProxy() = default;
    ~CommitCutProxy();
    CommitCutProxy(const CommitCutProxy &) = delete;
    CommitCutProxy &operator=(const CommitCutProxy &) = delete;

    bool start(const db::ConnectionParams &server);
    const QString &failure() const { return m_failure; }
    // The server's parameters with the proxy's address.
    db::ConnectionParams params(const db::ConnectionParams &server) const;
    // `skip`: that many COMMITs pass before the one cut.
    void arm(int skip = 0);
    // As arm(), and from the cut on every new connection is refused.
    void armAndRefuse(int skip = 0);
    // The next COMMIT (after `skip` that pass) is never passed on (the
    // server rolls back) and its connection is cut; from then on every new
    // connection is refused.
    void armDropAndRefuse(int skip = 0);
    // New connections are let in again (the server back in reach).
    void accept();
    // Every answer of the server is held this long before it is passed on
    // (0: at once again).
    void delayAnswers(int ms);
    // Only the next answer of the server, on whichever connection, is held
    // this long.
    void delayNextAnswer(int ms);
    // Every connection is cut now and new ones are refused until accept():
    // the server out of reach.
    void down();
    // How many COMMITs it has cut.
    int cuts();

private:
    QString ask(const QByteArray &line, const QByteArray &answerPrefix);
    QProcess m_process;
    int m_port = 0;
    QString m_failure;
};

} // namespace test_support
