#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// What the suite keeps in its settings folder (the password key, the key of
// the protected columns, a SQLite database with the employees' passwords)
// is its owner's alone: folders 0700, files 0600, whatever the umask.

// Creates `path` (and missing parents) with mode 0700; an existing folder of
// this account that others may enter is narrowed. False when it is missing
// afterwards or cannot be narrowed (`error` says why).
bool makePrivateFolder(const QString &path, QString *error = nullptr);

// Narrows an existing file of this account so that only its owner may use
// it (the group's and others' permissions removed). True when the file is
// missing or now private.
bool narrowPrivateFile(const QString &path);

// What narrowPrivateHome changed, and what it could not.
struct PrivateHomeResult {
    QStringList narrowed;   // paths that were wider than the owner's alone
    QStringList failed;     // paths that could not be narrowed ("path: reason")
};

// The settings folder as the suite keeps it (a folder without a
// databases.ini of its own is none, and nothing in it is changed): the folder itself (when
// `folderToo`) and its log/ folder 0700, the settings files (*.ini), the
// files in log/ and the SQLite databases of databases.ini that lie in the
// folder (with their -wal, -shm and -journal files) 0600. A folder whose
// group is the database server's account (scripts/demo-pg) may keep that
// group's search permission (0710) and nothing more. Nothing outside the
// folder is changed (a database that Path= puts elsewhere, a link, a hard
// link to a file elsewhere), nor what belongs to other accounts.
PrivateHomeResult narrowPrivateHome(const QString &folder, bool folderToo = true);

// At a program's start: narrows the settings folder (settingsFolder(); the
// folder itself only when PILO_HOME names it) and, when something was
// wider, says so once on standard error ("<program>: ...").
void narrowSettingsFolderAtStart(const char *program);

// A SQLite database that lies outside `folder` and that others may read or
// write (it, or its -wal, -shm or -journal file): the note that names each
// with its mode; empty when it lies inside or is its owner's alone. Nothing
// is changed.
QString databaseOpenToOthers(const QString &path, const QString &folder);
// Once a program has opened the database of the alias it was started for:
// that note, on standard error ("<program>: ..."), when there is one.
void noteDatabaseOpenToOthers(const char *program, const QString &path);

} // namespace platform
