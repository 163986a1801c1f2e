#pragma once
// The banquet contract record as the contract screens use it: the marks of
// the event numbers a screen has open, the number a new contract is stored
// under, and the stored version of a contract.
#include <QString>

namespace db {
class Connection;
}

namespace contracts {

// The number counts as drawn for NextEventNo from now on (PR_FA010MS_16).
// Runs on its own, outside any save.
void RecordLastEventNo(db::Connection &c, const QString &eventNo);
void RecordLastEventNo(const QString &eventNo);   // on app::Db()

// gubun "I" marks the number open for editing, "D" removes the mark
// (PR_FA010MS_15). Both are harmless when repeated; "D" of an empty or never
// marked number does nothing.
void MarkEventInUse(db::Connection &c, const QString &eventNo, const QString &gubun);
void MarkEventInUse(const QString &eventNo, const QString &gubun);   // on app::Db()

// The number a new contract is stored under: app::NextEventNo, or the first
// number after it that no other save is storing at the same moment. Must run
// inside the save's transaction: it takes the lock of the number itself (held
// until that transaction ends) and reads after it that no contract is stored
// under it, so two workstations saving new contracts at once get two numbers
// and neither waits for the other's lines. Begin the save's transaction with
// the write lock on SQLite.
QString AllocateEventNo(db::Connection &c);

// The number a new contract is stored under, inside the save's transaction
// and under the number's lock: the number the screen drew and marked for it
// (`markedNo`, empty when none) while no contract is stored under it yet,
// otherwise the next one (AllocateEventNo). Any other shown number (one
// handed over, mistyped, or a copy's proposal) is never stored as such.
QString EventNoForNewContract(db::Connection &c, const QString &shownNo, const QString &markedNo);

// Saving: begin the transaction with the write lock; for a contract not
// stored yet take its number from AllocateEventNo and send PR_FA010MS_01 an
// empty AROW_VERSION (it is inserted, never written over a stored one); for
// a stored one send the version read when it was loaded. The header and
// every line write raise the version, so after the commit read
// ContractVersion again for the next save of the same screen.

// Whether the number is marked open by any screen (its own mark included).
bool EventNoInUse(db::Connection &c, const QString &eventNo);

// Whether a contract header is stored under the number.
bool ContractStored(db::Connection &c, const QString &eventNo);
// The stored version that a save of the contract must send back as
// AROW_VERSION; 0 when no contract is stored under the number.
qint64 ContractVersion(db::Connection &c, const QString &eventNo);

} // namespace contracts
