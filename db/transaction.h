#pragma once
#include "db/connection.h"

namespace db {

// Starts a transaction only when none is open on the connection; rolls back
// on destruction unless commit() ran. A nested one leaves commit to the
// outer one.
class Transaction {
public:
    explicit Transaction(Connection &connection, bool writeLock = false);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws DbError on failure; with a check, a COMMIT that may have written
    // is checked against what is stored (Connection::commit).
    void commit(const CommitCheck &check = {});
    void rollback();
    bool ownsTransaction() const { return m_owns; }

private:
    Connection &m_connection;
    bool m_owns = false;
    bool m_done = false;
};

} // namespace db
