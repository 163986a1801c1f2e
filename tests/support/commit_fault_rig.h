#pragma once
// The faults a COMMIT can meet that leave a save stored or not without the
// client knowing, for the tables of cases that drive each save through
// them (both engines):
//   SQLite: the journal removed while the COMMIT runs (stored, an I/O
//           error; the check reads it back and tells saved);
//   PostgreSQL: the answer to COMMIT cut (stored; the check reconnects,
//           reads and tells saved), and the answer cut with the server out
//           of reach afterwards (stored; told "저장 여부를 확인하지
//           못했습니다" until the server is back, serverBack()).
//
//   for (CommitFault f : commitFaultsOf(engine())) {
//       CommitFaultRig rig(db(), database().params(), f);   // db() now through the proxy
//       ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
//       ... open the screen, type ...
//       rig.arm();  save();  rig.disarm();
//       if (rig.toldUnknown()) { ... the box says so; rig.serverBack(); retry ... }
//   }
#include "db/connection.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <QString>

#include <memory>
#include <utility>

namespace test_support {

enum class CommitFault { JournalRemoved, AnswerCut, AnswerCutServerGone };

QList<CommitFault> commitFaultsOf(Engine engine);
std::string commitFaultName(CommitFault fault);

// The sentence a save of unknown outcome begins with.
inline const QString kCommitUnknown = QStringLiteral("저장 여부를 확인하지 못했습니다.");

class CommitFaultRig {
public:
    // For the cuts `c` is opened again through a proxy in front of `server`;
    // the rig's end opens it again on `server` itself.
    CommitFaultRig(db::Connection &c, const db::ConnectionParams &server, CommitFault fault);
    ~CommitFaultRig();
    CommitFaultRig(const CommitFaultRig &) = delete;
    CommitFaultRig &operator=(const CommitFaultRig &) = delete;

    bool ready() const { return m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }
    CommitFault fault() const { return m_fault; }
    // The next COMMIT on the connection meets the fault, or the one after
    // `skip` COMMITs that pass (the journal: every one from there until
    // disarm()).
    void arm(int skip = 0);
    void disarm();
    // How many COMMITs the proxy cut (0 for the journal).
    int cuts();
    // The clerk is to be told the outcome cannot be known.
    bool toldUnknown() const { return m_fault == CommitFault::AnswerCutServerGone; }
    // The server is in reach again.
    void serverBack();

private:
    db::Connection &m_c;
    db::ConnectionParams m_server;
    CommitFault m_fault;
    CommitCutProxy m_proxy;
    QString m_failure;
    struct Hook {
        QString path;
        int skip = 0;
    } m_hook;
    std::pair<QString *, int *> m_hookArg{nullptr, nullptr};
    bool m_hooked = false;
};

// One save of a screen, driven through every fault a COMMIT can meet on
// the engine by runThroughCommitFaults.
struct FaultedSave {
    std::string name;
    // Opens the screen and types what the save writes (the n-th time, from 1).
    std::function<void(int n)> prepare;
    // Presses save (and answers what it asks).
    std::function<void()> save;
    // COMMITs the save makes before the one under test.
    int commitsBefore = 0;
    // What is stored, read on a connection of its own.
    std::function<QString(db::Connection &)> stored;
    // The screen told saved (`told`: every box and question since the save).
    std::function<void(const QStringList &told)> toldSaved;
    // Told it cannot be known: what was typed still shows.
    std::function<void()> kept;
    // What the retry, the server back, told (default toldSaved): a retry
    // that finds its work stored may say so otherwise (a refusal).
    std::function<void(const QStringList &told)> retryTold;
    // The save reads a save of unknown outcome back at its next try: saved
    // again while the server is still away it says so again, writing nothing.
    bool readsBack = false;
};

// For each fault of the engine and each save: opens the rig (the screen's
// connection `c` through the proxy for the cuts), prepares, saves with the
// fault armed, and asserts: no box says "저장하지 못했습니다"; what is
// stored changed (the COMMIT stored it); stored faults are told saved; an
// unknown one is told "저장 여부를 확인하지 못했습니다" (naming `what`),
// keeps what was typed, and its retry, the server back, leaves what is
// stored as it was (never doubled).
void runThroughCommitFaults(Engine engine, db::Connection &c, const TestDatabase &database, PromptRecorder &prompts,
                            const QList<FaultedSave> &saves, const QString &what = QString());

} // namespace test_support
