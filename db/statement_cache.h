#pragma once
// The prepared statements of one connection, kept by SQL text so a screen
// that runs the same text again does not prepare it again.
//
// SQLite: the statements are
// SQLite's own statements on the handle the Qt connection holds, so they run
// inside the same transactions. A statement is taken out while a query uses
// it (a second query of the same text, open at the same time, prepares its
// own) and given back when the query closes. Bounded: the statement used
// longest ago goes first. Everything is dropped when the connection closes or
// opens, and when the schema changes; a statement taken out before that is
// not taken back. When the connection closes, the statements still taken out
// are finalized too (the handle cannot close while one lives), and the
// queries holding them read nothing more.
//
// PostgreSQL: the names of the statements prepared on the connection's
// session (db::Query binds their values by position). Forgotten with the
// rest when the connection opens again (a new session has none) or the
// schema changes (a statement prepared before might no longer describe its
// result); the server drops them with the session.
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement, with what db::Query learnt of it once.
struct SqliteStatement {
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement() { finalize(); }
    void finalize();

    sqlite3_stmt *stmt = nullptr;
    // The SQLite parameter index of each numbered placeholder (:p1, :p2, ...).
    QList<int> paramIndex;
    // The result's columns as last read: SQLite's names, the names as shown
    // (double quotes removed) and the look-up keys of db::Query.
    QByteArrayList rawNames;
    QStringList names;
    QHash<QString, int> fields;
};
using SqliteStatementPtr = std::shared_ptr<SqliteStatement>;

// Prepares `sql` (one statement) on `handle`; throws DbError with SQLite's
// message when it cannot.
SqliteStatementPtr prepareSqliteStatement(sqlite3 *handle, const QString &sql);

class StatementCache {
public:
    static constexpr int kDefaultCapacity = 200;

    // Moves an idle prepared statement of `sql` into `out`; false when none
    // is kept.
    bool take(const QString &sql, SqliteStatementPtr &out);
    // Keeps a statement taken (or prepared) under `generation`; a statement of
    // an older generation, or one with a statement of its text already kept,
    // is dropped.
    void give(const QString &sql, SqliteStatementPtr statement, quint64 generation);
    // Notes a statement prepared on the connection, so closing it can
    // finalize the statement even while a query still holds it.
    void track(const SqliteStatementPtr &statement);
    // Drops every kept statement and starts a new generation.
    void clear();
    // clear(), and finalizes every statement still taken out: the connection
    // is closing.
    void finalizeAll();

    quint64 generation() const { return m_generation; }
    int size() const { return static_cast<int>(m_lru.size()); }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);

    // How many statements were prepared on the connection (each miss).
    qint64 prepareCount() const { return m_prepares; }
    void notePrepare() { ++m_prepares; }

    // PostgreSQL: the name of the statement prepared for `sql` on this
    // session, or null.
    const QByteArray *postgresStatement(const QString &sql) const {
        const auto it = m_pgNames.constFind(sql);
        return it == m_pgNames.cend() ? nullptr : &it.value();
    }
    // A name for a new statement of `sql` (not kept until noted prepared);
    // empty when the session holds as many as it should.
    QByteArray newPostgresName() const;
    void notePostgresPrepared(const QString &sql, const QByteArray &name) {
        m_pgNames.insert(sql, name);
        ++m_prepares;
    }
    // The same, looked up first by the shared form of the text db::Query
    // holds (kept alive here, so its address names that text alone), then
    // by the text itself.
    const QByteArray *postgresStatement(const std::shared_ptr<const void> &shape, const QString &sql);
    void notePostgresPrepared(const std::shared_ptr<const void> &shape, const QString &sql, const QByteArray &name) {
        notePostgresPrepared(sql, name);
        postgresStatement(shape, sql);
    }
    int postgresCount() const { return static_cast<int>(m_pgNames.size()); }
    static constexpr int kPostgresCapacity = 2000;

private:
    void trim();
    using Entry = std::pair<QString, SqliteStatementPtr>;
    std::list<Entry> m_lru;   // most recently given first
    QHash<QString, std::list<Entry>::iterator> m_index;
    std::vector<std::weak_ptr<SqliteStatement>> m_prepared;
    QHash<QString, QByteArray> m_pgNames;
    struct PgShape {
        std::shared_ptr<const void> shape;
        QByteArray name;
    };
    QHash<const void *, PgShape> m_pgByShape;
    mutable quint64 m_pgSerial = 0;
    int m_capacity = kDefaultCapacity;
    quint64 m_generation = 1;
    qint64 m_prepares = 0;
};

} // namespace db
