#pragma once
// The module's database connection, opened from a launch alias through
// databases.ini. It tracks its own transaction state: the drivers disagree on
// nesting, so Transaction asks the connection, never the driver.
#include "db/db_error.h"
#include "db/statement_cache.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace db {

enum class Driver { Sqlite, Postgres };

struct ConnectionParams {
    Driver driver = Driver::Sqlite;
    QString path;       // sqlite: database file
    QString host;       // postgres
    int port = 5432;    // postgres
    QString database;   // postgres
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
    int busyTimeoutMs = 10000;  // sqlite: how long a writer waits for the lock
    // sqlite: create the file when it does not exist (the schema tool, test
    // fixtures). The module opens only a database that exists.
    bool createMissing = true;
    // Key of the protected personal columns (databases.ini ProtectKey=);
    // FN_ZA010MS_04 reads it, the procedures protect with it.
    QString protectKey;
};

// Looks the alias up in <settingsFolder>/databases.ini: one section per alias,
// Driver=sqlite with Path= (relative paths are taken from the settings
// folder), or Driver=postgres with Host=, Port=, Database=. Optional keys:
// ConnectTimeout= (seconds), ProtectKey= (key of the protected columns).
// User and password come from the caller. Throws DbError when the alias is
// unknown or incomplete, or a setting is not valid (the message names the
// file, the section and the key).
ConnectionParams paramsForAlias(const QString &alias, const QString &settingsFolder);

// True for a statement that changes the schema (CREATE, ALTER, DROP), which
// makes the connection drop its prepared statements.
bool changesSchema(const QString &sql);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the connection; throws DbError with the driver's message on failure.
    // On SQLite the database functions are registered on the new handle, and
    // a file that is not a database is refused here, not at the first query.
    void open(const ConnectionParams &params);
    void close();
    bool isOpen() const;

    Driver driver() const { return m_params.driver; }
    const ConnectionParams &params() const { return m_params; }
    QSqlDatabase &sql() { return m_db; }
    // SQLite: the handle the Qt connection holds (db::Query runs its
    // statements on it directly); null when closed or on PostgreSQL.
    sqlite3 *sqliteHandle() const { return m_sqlite; }

    // Transaction state as tracked here.
    bool inTransaction() const { return m_inTransaction; }
    // True when the open transaction was begun with the write lock.
    bool hasWriteLock() const { return m_inTransaction && m_writeLocked; }
    // writeLock: take the engine's write lock at once (BEGIN IMMEDIATE on
    // SQLite); PostgreSQL takes row or advisory locks inside the transaction.
    void begin(bool writeLock = false);
    void commit();
    void rollback();

    // Runs one statement without parameters (DDL, locks); throws DbError.
    void execute(const QString &sql);

    // The prepared statements kept for db::Query (see statement_cache.h).
    // Shared so that a query which outlives its connection can tell.
    StatementCache &statements() { return *m_statements; }
    std::weak_ptr<StatementCache> statementsHandle() const { return m_statements; }
    // Drops the prepared statements; db::Query and execute() call it after a
    // statement that changes the schema.
    void schemaChanged() { m_statements->clear(); }

    // The database's clock as read once inside the open transaction (where
    // PostgreSQL's NOW() stands still); invalid outside one or before the
    // first reading. Cleared whenever a transaction begins or ends.
    QDateTime transactionNow() const { return m_inTransaction ? m_transactionNow : QDateTime(); }
    void keepTransactionNow(const QDateTime &now) {
        if (m_inTransaction)
            m_transactionNow = now;
    }
    // Marks kept for the open transaction only (cleared whenever one
    // begins): true the first time `key` is noted in it. Outside a
    // transaction nothing is kept and every call is a first.
    bool noteOnceInTransaction(const QString &key) {
        if (!m_inTransaction)
            return true;
        if (m_transactionNotes.contains(key))
            return false;
        m_transactionNotes.insert(key);
        return true;
    }
    bool notedInTransaction(const QString &key) const {
        return m_inTransaction && m_transactionNotes.contains(key);
    }

private:
    void registerSqliteFunctions();
    QString m_name;
    QSqlDatabase m_db;
    sqlite3 *m_sqlite = nullptr;
    ConnectionParams m_params;
    bool m_inTransaction = false;
    bool m_writeLocked = false;
    QDateTime m_transactionNow;
    QSet<QString> m_transactionNotes;
    std::shared_ptr<StatementCache> m_statements = std::make_shared<StatementCache>();
};

} // namespace db
