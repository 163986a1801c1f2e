#include "db/statement_cache.h"

namespace db {

bool StatementCache::take(const QString &sql, QSqlQuery &out) {
    const auto it = m_index.find(sql);
    if (it == m_index.end())
        return false;
    out = std::move(it.value()->second);
    m_lru.erase(it.value());
    m_index.erase(it);
    return true;
}

void StatementCache::give(const QString &sql, QSqlQuery query, quint64 generation) {
    if (generation != m_generation || m_capacity <= 0 || m_index.contains(sql))
        return;
    m_lru.emplace_front(sql, std::move(query));
    m_index.insert(sql, m_lru.begin());
    trim();
}

void StatementCache::clear() {
    m_index.clear();
    m_lru.clear();
    ++m_generation;
}

void StatementCache::setCapacity(int capacity) {
    m_capacity = capacity;
    trim();
}

void StatementCache::trim() {
    while (static_cast<int>(m_lru.size()) > qMax(0, m_capacity)) {
        m_index.remove(m_lru.back().first);
        m_lru.pop_back();
    }
}

} // namespace db
