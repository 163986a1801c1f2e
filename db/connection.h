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
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace db {

enum class Driver { Sqlite, Postgres };
class Connection;
class AnswerWatch;

struct ConnectionParams {
    Driver driver = Driver::Sqlite;
    QString path;       // sqlite: database file
    QString host;       // postgres
    int port = 5432;    // postgres
    QString database;   // postgres
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
    // How long a statement waits for a lock another workstation holds
    // before it is refused as busy: SQLite's busy timeout, PostgreSQL's
    // lock_timeout (the module's LockWait= setting, in seconds).
    int busyTimeoutMs = 10000;
    // sqlite: create the file when it does not exist (the schema tool, test
    // fixtures). The module opens only a database that exists.
    bool createMissing = true;
    // Key of the protected personal columns (databases.ini ProtectKey=);
    // FN_ZA010MS_04 reads it, the procedures protect with it.
    QString protectKey;
    // PostgreSQL: the longest the workstation waits on the server, in ms (0:
    // no limit). It bounds one statement (the server's statement_timeout,
    // and a watch of the workstation's own, which cuts the connection when
    // no answer has come: a server, or a network, that holds the answer
    // back), the statements of one transaction together, and those of one
    // user action together (ActionWait). A statement past it fails as
    // DbErrorKind::TimedOut; a transaction it stopped stores nothing (its
    // COMMIT, when cut, is checked as a lost one is). With or without it the
    // connection asks TCP keepalive, so that a server gone silent is noticed.
    int answerWaitMs = 0;
};

// Looks the alias up in <settingsFolder>/databases.ini: one section per alias,
// Driver=sqlite with Path= (relative paths are taken from the settings
// folder), or Driver=postgres with Host=, Port=, Database=. Optional keys:
// ConnectTimeout= (seconds), ProtectKey= (key of the protected columns).
// User and password come from the caller. Throws DbError when the alias is
// unknown, SettingError when a key it needs is missing or a setting is not
// valid (the message names the file, the section and the key).
ConnectionParams paramsForAlias(const QString &alias, const QString &settingsFolder);

// What a check of the stored rows tells of a save whose COMMIT failed.
enum class CommitOutcome { Saved, NotSaved, Unknown };

// Given to a commit whose failure may not mean "nothing written" (an I/O
// error of SQLite, a connection lost during COMMIT): `stored` reads, on a
// connection outside any transaction, whether what the save wrote is stored;
// `what` names what the clerk is to look at when that cannot be told ("연회번호
// 4126120001의 계약"). See Connection::commit.
struct CommitCheck {
    QString what;
    std::function<CommitOutcome(Connection &)> stored;
    explicit operator bool() const { return bool(stored); }
};

// The usual check: the row of `table` whose `keyColumn` (or columns) hold the
// key, read for its ROW_VERSION. Saved when it is `expected` (the version the
// save read just before its COMMIT), NotSaved when it is `before` (the one
// it was loaded with, 0 for a row not stored before, which reads as 0 when
// absent), Unknown for anything else.
// `sameColumns` (optional) must also read back as `sameValues` (read by the
// save just before its COMMIT, compared as texts) for Saved: the writer's
// marks (U_EMP_NO, U_IP, U_DATE) tell this save from another one that raised
// the version as far meanwhile.
struct StoredRow {
    QString table;
    QStringList keyColumns;
    QVariantList key;
    qint64 expected = 0;
    qint64 before = 0;
    QString what;
    QStringList sameColumns;
    QVariantList sameValues;
};
CommitCheck checkStoredRow(const StoredRow &row);

// The sentence of a save that may or may not be stored: "저장 여부를 확인하지
// 못했습니다" and what to look at.
QString commitUnknownSentence(const QString &what);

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
    // SQLite: the file was opened read-only (write-protected); reads work,
    // every write is refused as read-only.
    bool readOnly() const { return m_readOnly; }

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
    // Commits. When COMMIT fails with an outcome that may have written the
    // transaction (kind IoError, or ConnectionLost) and a check is given, the
    // connection rolls back what is left (reconnecting when it was lost) and
    // runs the check: Saved returns as a commit does (the failure goes to the
    // log), NotSaved throws the COMMIT's error, Unknown (or a check that
    // cannot run) throws CommitOutcomeUnknown. Without a check such a
    // failure throws CommitOutcomeUnknown too (its sentence names nothing to
    // look at): a COMMIT that may have written is never a plain failure.
    // Any other failure throws the COMMIT's error: nothing was written.
    void commit(const CommitCheck &check = {});
    void rollback();

    // The connection was found lost (a statement failed and the server is
    // gone). The next statement issued outside a transaction reconnects once
    // before it runs; inside one every statement fails as lost.
    bool lost() const { return m_lost; }
    // Reconnects now when the connection is lost or was closed after it had
    // been open, outside a transaction; true when open afterwards. Calls the
    // reconnect listener after a successful reconnect.
    bool reconnectIfLost();
    // Called after the connection was opened again (the module tells the
    // clerk); the listener must not use the connection.
    void setReconnectListener(std::function<void()> listener) { m_reconnectListener = std::move(listener); }
    // How many times the connection was opened again after a loss.
    int reconnectCount() const { return m_reconnects; }
    // Checked before each statement: reconnects when lost (outside a
    // transaction); throws DbError of kind ConnectionLost when it cannot.
    void ensureConnected();
    // The DbError of a failed statement on this connection: its kind from the
    // engine's code, ConnectionLost when the server is gone (the connection is
    // then marked lost). Logged to the pilo.db category.
    DbError failure(const QString &message, const QString &nativeCode);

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

    // How long a statement waits for a lock another holds, from now on
    // (SQLite's busy timeout, PostgreSQL's lock_timeout); 0 refuses it as
    // busy at once. Reopening takes params().busyTimeoutMs again.
    void setLockWait(int ms);
    int lockWait() const { return m_lockWaitMs; }

    // What the connection has waited on the database: every statement's
    // time summed (ms), since the object was made (reopening keeps it).
    qint64 answerTimeMs() const { return m_answerTimeMs; }
    // How many transactions were begun on it, since the object was made.
    int transactionsBegun() const { return m_transactionsBegun; }
    // Called before each statement, when the window starts to wait on the
    // database (the module shows the wait cursor); it must not use the
    // connection. Kept when the connection is reopened.
    void setStatementListener(std::function<void()> listener) { m_statementListener = std::move(listener); }
    const std::function<void()> &statementListener() const { return m_statementListener; }

    // Around each round trip to the database (db::Query, execute()): the
    // statement listener, the answer bound (params().answerWaitMs: throws
    // DbError of kind TimedOut when the transaction's or the action's share
    // is used up, and watches the statement itself), and the time it took.
    class StatementWatch {
    public:
        explicit StatementWatch(Connection &c);
        ~StatementWatch();
        StatementWatch(const StatementWatch &) = delete;
        StatementWatch &operator=(const StatementWatch &) = delete;

    private:
        Connection &m_c;
        bool m_outer = false;
    };

private:
    friend class ActionWait;
    friend class StatementWatch;
    void statementStarting();
    void statementEnded();
    int postgresSocket() const;
    // For the length of a scope the statements are bounded one by one only,
    // not by the transaction's or the action's share: the ROLLBACK after a
    // failure, the check of a COMMIT that may have written, the lock wait.
    struct UnboundedByShare {
        explicit UnboundedByShare(Connection &c) : c(c) { ++c.m_unboundedDepth; }
        ~UnboundedByShare() { --c.m_unboundedDepth; }
        Connection &c;
    };
    void registerSqliteFunctions();
    bool serverGone() const;
    CommitOutcome runCommitCheck(const CommitCheck &check, const DbError &cause);
    QString m_name;
    bool m_lost = false;
    bool m_readOnly = false;
    bool m_everOpened = false;
    int m_reconnects = 0;
    std::function<void()> m_reconnectListener;
    QSqlDatabase m_db;
    sqlite3 *m_sqlite = nullptr;
    ConnectionParams m_params;
    bool m_inTransaction = false;
    bool m_writeLocked = false;
    int m_lockWaitMs = 0;
    QDateTime m_transactionNow;
    QSet<QString> m_transactionNotes;
    std::shared_ptr<StatementCache> m_statements = std::make_shared<StatementCache>();
    // The answer bound's accounts.
    std::function<void()> m_statementListener;
    std::unique_ptr<AnswerWatch> m_watch;
    qint64 m_answerTimeMs = 0;
    qint64 m_transactionAnswerMs = 0;
    qint64 m_statementStartNs = 0;
    int m_statementDepth = 0;
    int m_unboundedDepth = 0;
    int m_actionDepth = 0;
    qint64 m_actionStartMs = 0;
    int m_transactionsBegun = 0;
    qint64 m_watchLimitMs = 0;   // what the last watched statement was given
    // The connection was cut by the answer watch: the reconnect that
    // follows is not announced (the clerk was told of the wait).
    bool m_cutByWatch = false;
};

// For the length of one user action the statements of the connection
// together wait at most params().answerWaitMs on PostgreSQL; past it the
// next statement fails as DbErrorKind::TimedOut. An action inside another
// (a dialog's button while the screen's action waits for the dialog) has a
// share of its own, and what it used does not count for the outer one.
class ActionWait {
public:
    explicit ActionWait(Connection &c);
    ~ActionWait();
    ActionWait(const ActionWait &) = delete;
    ActionWait &operator=(const ActionWait &) = delete;

private:
    Connection &m_c;
    int m_savedDepth = 0;
    qint64 m_savedStartMs = 0;
    qint64 m_startMs = 0;
};

// For the length of a scope a lock another holds is not waited for: the
// statement is refused as busy at once. For the writes a read makes on the
// side (a search's bookkeeping) and those of closing a screen, which must
// never keep the window waiting on another workstation's save.
class NoLockWait {
public:
    explicit NoLockWait(Connection &c);
    ~NoLockWait();
    NoLockWait(const NoLockWait &) = delete;
    NoLockWait &operator=(const NoLockWait &) = delete;

private:
    Connection &m_c;
    int m_was;
};

} // namespace db
