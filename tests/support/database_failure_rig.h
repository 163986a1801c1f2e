#pragma once
// The database failing under a screen, for what the clerk is told and what
// reaches the tables: on SQLite the disk full (every write of the database
// or its journal refused as SQLITE_FULL, the engine's own "database or disk
// is full"), on PostgreSQL the server out of reach (every connection cut
// through a loopback proxy, new ones refused).
//
//   test_support::DatabaseFailureRig rig(engine(), database().params(), db());
//   ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
//   rig.fail();    ... F2 ...   EXPECT_EQ(told, lead + "\n" + rig.reason());
//   rig.heal();    ... F2 saves ...
//
// For its lifetime the screens' connection (app::Db) is one of its own to
// the same database, opened through the failing disk or the proxy; the
// test's connection (`direct`) is installed again at its end, so a screen
// that outlives it must be closed first. (Header only: the tests link app.)
#include "app/running_values.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"

#include <QString>

#include <memory>

namespace test_support {

// SQLite: while it is "full", every write of a file opened through the
// shim fails as a full disk does. Connections opened while a DiskFullShim
// exists write through it; the shim is SQLite's default file layer only
// for the length of open().
class SqliteDiskFullShim {
public:
    SqliteDiskFullShim();
    ~SqliteDiskFullShim();
    SqliteDiskFullShim(const SqliteDiskFullShim &) = delete;
    SqliteDiskFullShim &operator=(const SqliteDiskFullShim &) = delete;
    // Opens the connection with the shim under it.
    void open(db::Connection &c, const db::ConnectionParams &params);
    static void setFull(bool full);
    // The one shim of the process.
    static SqliteDiskFullShim &instance();
};

class DatabaseFailureRig {
public:
    DatabaseFailureRig(Engine engine, const db::ConnectionParams &server, db::Connection &direct)
        : m_engine(engine), m_direct(direct), m_conn(std::make_unique<db::Connection>()) {
        try {
            if (engine == Engine::Sqlite) {
                SqliteDiskFullShim::instance().open(*m_conn, server);
            } else {
                m_proxy = std::make_unique<CommitCutProxy>();
                if (!m_proxy->start(server)) {
                    m_failure = m_proxy->failure();
                    return;
                }
                m_conn->open(m_proxy->params(server));
            }
        } catch (const db::DbError &e) {
            m_failure = e.message();
            return;
        }
        app::InstallDb(m_conn.get());
    }
    ~DatabaseFailureRig() {
        SqliteDiskFullShim::setFull(false);
        if (app::HasDb() && &app::Db() == m_conn.get())
            app::InstallDb(&m_direct);
    }
    DatabaseFailureRig(const DatabaseFailureRig &) = delete;
    DatabaseFailureRig &operator=(const DatabaseFailureRig &) = delete;

    bool ready() const { return m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }
    db::Connection &connection() { return *m_conn; }
    CommitCutProxy *proxy() { return m_proxy.get(); }

    // From now on the database fails (the disk full, the server out of reach).
    void fail() {
        if (m_engine == Engine::Sqlite)
            SqliteDiskFullShim::setFull(true);
        else if (m_proxy)
            m_proxy->down();
    }
    // Room again, the server in reach again.
    void heal() {
        if (m_engine == Engine::Sqlite)
            SqliteDiskFullShim::setFull(false);
        else if (m_proxy)
            m_proxy->accept();
    }
    // The kind of the failure and the system's sentence for it.
    db::DbErrorKind kind() const {
        return m_engine == Engine::Sqlite ? db::DbErrorKind::DiskFull : db::DbErrorKind::ConnectionLost;
    }
    QString reason() const { return db::dbErrorKindSentence(kind()); }

private:
    Engine m_engine;
    db::Connection &m_direct;
    std::unique_ptr<CommitCutProxy> m_proxy;
    std::unique_ptr<db::Connection> m_conn;
    QString m_failure;
};

} // namespace test_support
