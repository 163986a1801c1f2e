/*
 * Injects one kind of fault at COMMIT and runs save scenarios through every kind that applies to
 * an engine. For SQLite, a commit hook removes the journal. For PostgreSQL, the rig reopens the
 * caller's connection through a CommitCutProxy and arms it to cut the answer; the destructor
 * points the connection back at the real server. runThroughCommitFaults() checks, for each fault
 * and save, that the COMMIT still stored the data and that no failure message was shown. When the
 * outcome was reported unknown, it also checks that a retry after the server is back stores
 * nothing twice.
 */
#include "tests/support/commit_fault_rig.h"

#include "tests/support/sqlite_faults.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace test_support {

namespace {

// The journal removed under every COMMIT after the first `skip`.
int removeJournalAfter(void *hook) {
    // The argument pairs the journal path with the number of COMMITs still to pass. Skip 1, for
    // example, lets the first COMMIT through and removes the journal under the second; returning 0
    // lets a COMMIT go on.
    auto *h = static_cast<std::pair<QString *, int *> *>(hook);
    if (*h->second > 0) {
        --*h->second;
        return 0;
    }
    return removeJournal(h->first);
}

} // namespace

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
    // SQLite needs no proxy, so the connection is left as it is and only the path is kept for the
    // hook.
    if (fault == CommitFault::JournalRemoved) {
        m_hook.path = server.path;
        return;
    }
    if (!m_proxy.start(server)) {
        m_failure = m_proxy.failure();
        return;
    }
    // The caller's connection is reopened through the proxy, so every later save in the scenario
    // passes through it.
    m_c.open(m_proxy.params(server));
}

CommitFaultRig::~CommitFaultRig() {
    disarm();
    // Only a rig whose proxy started sends the connection back, and it first lets connections in
    // again so the reopen can reach the server.
    if (m_fault != CommitFault::JournalRemoved && ready()) {
        m_proxy.accept();
        m_c.open(m_server);
    }
}

void CommitFaultRig::arm(int skip) {
    switch (m_fault) {
    case CommitFault::JournalRemoved:
        m_hook.skip = skip;
        // The hook argument points into the rig's own members, so the hook must be removed before
        // the rig goes; the destructor does this through disarm().
        m_hookArg = {&m_hook.path, &m_hook.skip};
        sqlite3_commit_hook(m_c.sqliteHandle(), &removeJournalAfter, &m_hookArg);
        m_hooked = true;
        break;
    case CommitFault::AnswerCut: m_proxy.arm(skip); break;
    case CommitFault::AnswerCutServerGone: m_proxy.armAndRefuse(skip); break;
    }
}

void CommitFaultRig::disarm() {
    // The hook can be cleared only while a handle exists; the flag is reset either way, so a
    // second disarm does nothing.
    if (m_hooked && m_c.sqliteHandle())
        sqlite3_commit_hook(m_c.sqliteHandle(), nullptr, nullptr);
    m_hooked = false;
}

int CommitFaultRig::cuts() { return m_fault == CommitFault::JournalRemoved ? 0 : m_proxy.cuts(); }

void CommitFaultRig::serverBack() {
    if (m_fault != CommitFault::JournalRemoved)
        m_proxy.accept();
}

void runThroughCommitFaults(Engine engine, db::Connection &c, const TestDatabase &database, PromptRecorder &prompts,
                            const QList<FaultedSave> &saves, const QString &what) {
    auto checker = database.openAnother();
    int n = 0;
    for (const CommitFault fault : commitFaultsOf(engine)) {
        for (const FaultedSave &s : saves) {
            SCOPED_TRACE(commitFaultName(fault) + " / " + s.name);
            // Each fault and save pair gets a fresh rig, so every save starts on a newly opened
            // connection and a proxy with no cuts.
            CommitFaultRig rig(c, database.params(), fault);
            ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
            s.prepare(++n);
            const QString before = s.stored(*checker);
            prompts.clear();
            rig.arm(s.commitsBefore);
            s.save();
            rig.disarm();
            const QStringList told = prompts.texts();
            // SQLite never cuts, and each PostgreSQL save must meet exactly one cut.
            EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
            for (const QString &t : told) {
                EXPECT_FALSE(t.contains(QStringLiteral("저장하지 못했습니다"))) << t.toStdString();
            }
            const QString after = s.stored(*checker);
            // The fault strikes after the server has taken the COMMIT, so the data must be stored
            // whatever the client was told.
            EXPECT_NE(after, before) << "the COMMIT stored the save";
            // When the client reported no uncertainty, only the save's check of an ordinary
            // success message applies.
            if (!rig.toldUnknown()) {
                s.toldSaved(told);
                continue;
            }
            ASSERT_FALSE(told.isEmpty());
            EXPECT_TRUE(told.last().startsWith(kCommitUnknown)) << told.join(QLatin1Char('|')).toStdString();
            if (!what.isEmpty()) {
                EXPECT_TRUE(told.last().contains(what)) << told.last().toStdString();
            }
            if (s.kept)
                s.kept();
            // A save that reads back first must, while the server is still out of reach, again
            // report the outcome unknown and write nothing.
            if (s.readsBack) {
                prompts.clear();
                s.save();
                ASSERT_FALSE(prompts.texts().isEmpty());
                EXPECT_TRUE(prompts.lastText().startsWith(kCommitUnknown)) << prompts.lastText().toStdString();
                EXPECT_EQ(s.stored(*checker), after) << "nothing written while it cannot be told";
                if (s.kept)
                    s.kept();
            }
            rig.serverBack();
            prompts.clear();
            s.save();
            (s.retryTold ? s.retryTold : s.toldSaved)(prompts.texts());
            EXPECT_EQ(s.stored(*checker), after) << "the retry stores nothing a second time";
        }
    }
}

} // namespace test_support
