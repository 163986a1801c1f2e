#include "tests/support/commit_fault_rig.h"

#include "tests/support/sqlite_faults.h"

#include <sqlite3.h>

namespace test_support {

QList<CommitFault> commitFaultsOf(Engine engine) {
    if (engine == Engine::Sqlite)
        return {CommitFault::JournalRemoved};
    return {CommitFault::AnswerCut, CommitFault::AnswerCutServerGone};
}

std::string commitFaultName(CommitFault fault) {
    switch (fault) {
    case CommitFault::JournalRemoved: return "the journal removed under COMMIT";
    case CommitFault::AnswerCut: return "the answer to COMMIT cut";
    case CommitFault::AnswerCutServerGone: return "the answer to COMMIT cut, the server out of reach";
    }
    return {};
}

CommitFaultRig::CommitFaultRig(db::Connection &c, const db::ConnectionParams &server, CommitFault fault)
    : m_c(c), m_server(server), m_fault(fault) {
    if (fault == CommitFault::JournalRemoved) {
        m_path = server.path;
        return;
    }
    if (!m_proxy.start(server)) {
        m_failure = m_proxy.failure();
        return;
    }
    m_c.open(m_proxy.params(server));
}

CommitFaultRig::~CommitFaultRig() {
    disarm();
    if (m_fault != CommitFault::JournalRemoved && ready()) {
        m_proxy.accept();
        m_c.open(m_server);
    }
}

void CommitFaultRig::arm() {
    switch (m_fault) {
    case CommitFault::JournalRemoved:
        sqlite3_commit_hook(m_c.sqliteHandle(), &removeJournal, &m_path);
        m_hooked = true;
        break;
    case CommitFault::AnswerCut: m_proxy.arm(); break;
    case CommitFault::AnswerCutServerGone: m_proxy.armAndRefuse(); break;
    }
}

void CommitFaultRig::disarm() {
    if (m_hooked && m_c.sqliteHandle())
        sqlite3_commit_hook(m_c.sqliteHandle(), nullptr, nullptr);
    m_hooked = false;
}

int CommitFaultRig::cuts() { return m_fault == CommitFault::JournalRemoved ? 0 : m_proxy.cuts(); }

void CommitFaultRig::serverBack() {
    if (m_fault != CommitFault::JournalRemoved)
        m_proxy.accept();
}

} // namespace test_support
