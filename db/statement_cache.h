#pragma once
// The prepared statements of one connection, kept by SQL text so a screen
// that runs the same text again does not prepare it again. A statement is
// taken out while a query uses it (a second query of the same text, open at
// the same time, prepares its own) and given back when the query closes.
// Bounded: the statement used longest ago goes first. Everything is dropped
// when the connection closes or opens, and when the schema changes; a
// statement taken out before that is not taken back.
#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <list>
#include <utility>

namespace db {

class StatementCache {
public:
    static constexpr int kDefaultCapacity = 200;

    // Moves an idle prepared statement of `sql` into `out`; false when none
    // is kept.
    bool take(const QString &sql, QSqlQuery &out);
    // Keeps a statement taken (or prepared) under `generation`; a statement of
    // an older generation, or one with a statement of its text already kept,
    // is dropped.
    void give(const QString &sql, QSqlQuery query, quint64 generation);
    // Drops every kept statement and starts a new generation.
    void clear();

    quint64 generation() const { return m_generation; }
    int size() const { return static_cast<int>(m_lru.size()); }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);

    // How many statements were prepared on the connection (each miss).
    qint64 prepareCount() const { return m_prepares; }
    void notePrepare() { ++m_prepares; }

private:
    void trim();
    using Entry = std::pair<QString, QSqlQuery>;
    std::list<Entry> m_lru;   // most recently given first
    QHash<QString, std::list<Entry>::iterator> m_index;
    int m_capacity = kDefaultCapacity;
    quint64 m_generation = 1;
    qint64 m_prepares = 0;
};

} // namespace db
