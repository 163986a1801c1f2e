#pragma once
// Faults of a SQLite database file for the tests that break what is under
// a save.
#include <QFile>
#include <QString>

namespace test_support {

// A commit hook (sqlite3_commit_hook) that removes the database's rollback
// journal while its COMMIT runs: SQLite then reports a disk I/O error for a
// transaction that is already stored. The hook's argument is the database
// file's path (a QString).
inline int removeJournal(void *path) {
    QFile::remove(*static_cast<QString *>(path) + QStringLiteral("-journal"));
    return 0;
}

} // namespace test_support
