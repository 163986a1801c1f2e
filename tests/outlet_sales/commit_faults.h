#pragma once
// The database failing under an outlet screen's save, for the fault tables
// of the outlet saves: each engine's faults of a COMMIT that may have
// written.
//
//   JournalRemoved      SQLite: the rollback journal removed while COMMIT
//                       runs (an I/O error for a transaction already stored);
//   AnswerCut           PostgreSQL: the answer to COMMIT cut by a loopback
//                       proxy (the server committed; the connection is lost);
//   CutThenUnreachable  the same, and the server out of reach afterwards
//                       (no new connection through the proxy): what is
//                       stored cannot be told until serverBack().
//
//   for (Fault f : faultsOf(engine())) {
//       CommitFault fault(f, db(), database().params());
//       fault.during([&] { QTest::keyClick(screen, Qt::Key_F2); });
//       if (!fault.outcomeKnown()) { ...; fault.serverBack(); ... }
//   }
#include "app/running_values.h"
#include "db/connection.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/sqlite_faults.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace outlet_faults {

enum class Fault { JournalRemoved, AnswerCut, CutThenUnreachable };

inline QList<Fault> faultsOf(test_support::Engine e) {
    if (e == test_support::Engine::Sqlite)
        return {Fault::JournalRemoved};
    return {Fault::AnswerCut, Fault::CutThenUnreachable};
}

inline const char *nameOf(Fault f) {
    switch (f) {
    case Fault::JournalRemoved:
        return "journal removed under COMMIT";
    case Fault::AnswerCut:
        return "COMMIT's answer cut";
    case Fault::CutThenUnreachable:
        return "COMMIT's answer cut, the server out of reach";
    }
    return "";
}

// The rounds of a retry test: each fault of the engine with the save stored
// meanwhile, and the server out of reach once more with it not stored.
struct Round {
    Fault fault;
    bool storedMeanwhile;
    // For SCOPED_TRACE: the fault's name, ", not stored" where it is not.
    std::string name() const {
        return std::string(nameOf(fault)) + (storedMeanwhile ? "" : ", not stored");
    }
};
inline QList<Round> roundsOf(test_support::Engine e) {
    QList<Round> rounds;
    for (Fault f : faultsOf(e)) {
        rounds << Round{f, true};
        if (f == Fault::CutThenUnreachable)
            rounds << Round{f, false};
    }
    return rounds;
}

// The screens' connection (app::Db) for the length of a fault: the test's
// own one (SQLite, its journal removed while `during` runs) or one through
// the proxy (PostgreSQL, armed for the next COMMIT).
class CommitFault {
public:
    CommitFault(Fault fault, db::Connection &direct, const db::ConnectionParams &server)
        : m_fault(fault), m_direct(direct), m_path(direct.params().path) {
        if (fault == Fault::JournalRemoved)
            return;
        m_proxy = std::make_unique<test_support::CommitCutProxy>();
        EXPECT_TRUE(m_proxy->start(server)) << m_proxy->failure().toStdString();
        m_through = std::make_unique<db::Connection>();
        m_through->open(m_proxy->params(server));
        app::InstallDb(m_through.get());
    }
    ~CommitFault() { app::InstallDb(&m_direct); }
    CommitFault(const CommitFault &) = delete;
    CommitFault &operator=(const CommitFault &) = delete;

    // Runs the clerk's action with the next COMMIT failing.
    void during(const std::function<void()> &action) {
        if (m_fault == Fault::JournalRemoved) {
            sqlite3_commit_hook(m_direct.sqliteHandle(), &test_support::removeJournal, &m_path);
            action();
            sqlite3_commit_hook(m_direct.sqliteHandle(), nullptr, nullptr);
            return;
        }
        if (m_fault == Fault::AnswerCut)
            m_proxy->arm();
        else
            m_proxy->armAndRefuse();
        action();
        EXPECT_EQ(m_proxy->cuts(), 1) << "the COMMIT was cut";
    }
    // False when the save cannot tell whether it was stored.
    bool outcomeKnown() const { return m_fault != Fault::CutThenUnreachable; }
    // The server in reach again: the screens go on on the test's connection.
    void serverBack() { app::InstallDb(&m_direct); }

private:
    Fault m_fault;
    db::Connection &m_direct;
    QString m_path;
    std::unique_ptr<test_support::CommitCutProxy> m_proxy;
    std::unique_ptr<db::Connection> m_through;
};

} // namespace outlet_faults
