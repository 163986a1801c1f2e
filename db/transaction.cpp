#include "db/transaction.h"

namespace db {

Transaction::Transaction(Connection &connection, bool writeLock) : m_connection(connection) {
    if (!m_connection.inTransaction()) {
        m_connection.begin(writeLock);
        m_owns = true;
    }
}

Transaction::~Transaction() {
    if (m_owns && !m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
            // A destructor must not throw; the connection forgets the
            // transaction either way.
        }
    }
}

void Transaction::commit(const CommitCheck &check) {
    if (m_done)
        return;
    if (m_owns) {
        // Done whatever the outcome: a failed COMMIT has ended the transaction.
        m_done = true;
        m_connection.commit(check);
    }
    m_done = true;
}

void Transaction::rollback() {
    if (m_done)
        return;
    m_done = true;
    if (m_owns)
        m_connection.rollback();
}

} // namespace db
