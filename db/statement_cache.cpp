/*
 * Keeps idle SQLite statements in a least-recently-given list with a hash index into it by SQL
 * text, plus the names of PostgreSQL statements per session. take() unlinks an entry from both the
 * list and the index, and give() puts it back at the front and trims from the back. clear() raises
 * the generation, so a statement taken before a clear is refused when it is given back. track()
 * holds weak references to every prepared statement, so finalizeAll() can still finalize the ones
 * that queries hold after the cache has let go.
 */
#include "db/statement_cache.h"

#include "db/db_error.h"

#include <QByteArray>

#include <sqlite3.h>

namespace db {

// Nulling the pointer makes a second call a no-op, as when the destructor runs after
// finalizeAll().
void SqliteStatement::finalize() {
    if (stmt)
        sqlite3_finalize(stmt);
    stmt = nullptr;
}

SqliteStatementPtr prepareSqliteStatement(sqlite3 *handle, const QString &sql) {
    if (!handle)
        throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    const QByteArray text = sql.toUtf8();
    auto statement = std::make_shared<SqliteStatement>();
    const char *tail = nullptr;
    // The length counts the NUL terminator that QByteArray keeps after its data. The persistent
    // flag matches statements that stay cached and are reused.
    const int rc = sqlite3_prepare_v3(handle, text.constData(), static_cast<int>(text.size()) + 1,
                                      SQLITE_PREPARE_PERSISTENT, &statement->stmt, &tail);
    if (rc != SQLITE_OK) {
        // The message is read before finalize(), because sqlite3_errmsg describes the handle's
        // latest call.
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        statement->finalize();
        throw DbError(message.trimmed(), QString::number(rc));
    }
    // The tail points just past the first statement. For "SELECT 1; SELECT 2" it is " SELECT 2",
    // which throws. For "SELECT 1;  " it trims to empty, which passes. The thrown statement is
    // released by its shared_ptr, and its destructor finalizes it.
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        throw DbError(QStringLiteral("Unable to execute multiple statements at a time"),
                      QString::number(SQLITE_MISUSE));
    // SQLite returns OK with a null statement when the text holds no SQL.
    if (!statement->stmt)   // only a comment or blanks
        throw DbError(QStringLiteral("실행할 문장이 없습니다."), QString::number(SQLITE_MISUSE));
    return statement;
}

bool StatementCache::take(const QString &sql, SqliteStatementPtr &out) {
    const auto it = m_index.find(sql);
    if (it == m_index.end())
        return false;
    // The statement is moved out rather than shared, so a second query of the same text, open at
    // the same time, misses and prepares its own.
    out = std::move(it.value()->second);
    m_lru.erase(it.value());
    m_index.erase(it);
    return true;
}

void StatementCache::give(const QString &sql, SqliteStatementPtr statement, quint64 generation) {
    // In each refused case the argument is simply released. If it held the last reference, the
    // destructor finalizes the statement.
    if (!statement || !statement->stmt || generation != m_generation || m_capacity <= 0 || m_index.contains(sql))
        return;
    // With capacity 2, giving A, B and C leaves the list as C, B, A, and trim() then evicts A.
    m_lru.emplace_front(sql, std::move(statement));
    m_index.insert(sql, m_lru.begin());
    trim();
}

// Expired entries are swept only when the vector is full and holds at least 64, not on every push.
void StatementCache::track(const SqliteStatementPtr &statement) {
    // Forget the statements already gone before the list grows.
    if (m_prepared.size() >= 64 && m_prepared.size() == m_prepared.capacity())
        std::erase_if(m_prepared, [](const std::weak_ptr<SqliteStatement> &w) { return w.expired(); });
    m_prepared.push_back(statement);
}

QByteArray StatementCache::newPostgresName() const {
    if (m_pgNames.size() >= kPostgresCapacity)
        return QByteArray();
    // m_pgSerial is never reset, even by clear(), so each call yields a new suffix: the first
    // gives 1, the next 2.
    return QByteArrayLiteral("pilo_s") + QByteArray::number(++m_pgSerial);
}

const QByteArray *StatementCache::postgresStatement(const std::shared_ptr<const void> &shape, const QString &sql) {
    const auto it = m_pgByShape.constFind(shape.get());
    if (it != m_pgByShape.cend())
        return &it->name;
    const QByteArray *name = postgresStatement(sql);
    if (!name)
        return nullptr;
    // Texts made again (their forms dropped elsewhere) leave old forms here.
    if (m_pgByShape.size() >= 2 * kPostgresCapacity)
        m_pgByShape.clear();
    // The stored shared_ptr keeps the shape alive, so its address cannot be reused by another
    // object while the entry exists.
    return &m_pgByShape.insert(shape.get(), PgShape{shape, *name})->name;
}

void StatementCache::clear() {
    m_index.clear();
    m_lru.clear();
    m_pgNames.clear();
    m_pgByShape.clear();
    ++m_generation;
}

void StatementCache::finalizeAll() {
    // Clearing first drops the cache's own references. Only statements still held by queries
    // survive to be finalized below.
    clear();
    for (const std::weak_ptr<SqliteStatement> &w : m_prepared)
        if (const SqliteStatementPtr statement = w.lock())
            statement->finalize();
    m_prepared.clear();
}

void StatementCache::setCapacity(int capacity) {
    m_capacity = capacity;
    trim();
}

void StatementCache::trim() {
    // A negative capacity counts as zero, so everything is evicted.
    while (static_cast<int>(m_lru.size()) > qMax(0, m_capacity)) {
        m_index.remove(m_lru.back().first);
        m_lru.pop_back();
    }
}

} // namespace db
