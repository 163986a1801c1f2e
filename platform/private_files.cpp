/*
 * Narrows the modes of the settings folder and what it holds so that only this account may use
 * them, and reports SQLite databases outside it that other accounts may read or write. Every mode
 * change goes through narrow, which checks a path with lstat, opens it and changes the mode on the
 * open descriptor. folderAllowance picks the mode a folder may keep, and record sorts each outcome
 * into a PrivateHomeResult. narrowPrivateHome does nothing unless databases.ini is a regular file
 * in the folder. The two start-up helpers write their results as lines on standard error, each
 * prefixed with the program name.
 */
#include "platform/private_files.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace private_files_detail {

// errno is read here, so this must be called right after the failing call, before anything else
// can overwrite errno.
QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The group of the database server's account, or -1 when there is none.
gid_t serverGroup() {
    const group *g = ::getgrnam("postgres");
    // The cast -1 means "no such group"; callers compare against the same cast value.
    return g ? g->gr_gid : static_cast<gid_t>(-1);
}

// Already means the mode was within the allowance and Now means fchmod succeeded. Failed means
// `why` was filled in. Skipped (missing, a link, a wrong type, another owner) is not an error.
enum class Narrowed { Already, Now, Failed, Skipped };

// Removes from `path` every permission beyond `allowed`; only what this
// account owns, never through a symbolic link, never a file that has other
// names (a hard link made in the folder to a file elsewhere). The mode is
// changed on what was opened, so nothing swapped in meanwhile is touched;
// a FIFO or a device is never opened.
Narrowed narrow(const QString &path, mode_t allowed, bool wantDir, QString *why) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    // lstat, not stat, so that a symbolic link is seen as a link and skipped below rather than
    // followed.
    if (::lstat(p.constData(), &st) != 0) {
        // A missing path is Skipped, so callers may pass -wal, -shm and -journal names that
        // usually do not exist.
        if (errno == ENOENT)
            return Narrowed::Skipped;
        *why = reason();
        return Narrowed::Failed;
    }
    if (S_ISLNK(st.st_mode) || (wantDir ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
        return Narrowed::Skipped;
    if (st.st_uid != ::geteuid())
        return Narrowed::Skipped;
    // The mask 07777 keeps the setuid, setgid and sticky bits, so they are removed too whenever
    // `allowed` lacks them.
    const mode_t perms = st.st_mode & 07777;
    // Example: mode 0640 with allowed 0700 gives 0640 & ~0700 = 0040, which is nonzero, so
    // narrowing goes on; mode 0600 gives 0 and returns Already.
    if ((perms & ~allowed) == 0)
        return Narrowed::Already;
    // This check applies only to files, because a folder always has a link count above one.
    if (!wantDir && st.st_nlink > 1) {
        *why = QStringLiteral("it has other names (hard links); left as it is");
        return Narrowed::Failed;
    }
    // O_NOFOLLOW refuses a link put in place after the lstat, and O_NONBLOCK keeps open from
    // blocking on a FIFO. A read-only descriptor is enough for fchmod.
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                             (wantDir ? O_DIRECTORY : 0));
    if (fd < 0) {
        *why = reason();
        return Narrowed::Failed;
    }
    struct stat opened {};
    // The same device and inode as the lstat result prove the opened object is the one checked;
    // owner, type and link count are checked again on it.
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                      opened.st_uid == ::geteuid() && (wantDir ? S_ISDIR(opened.st_mode) : S_ISREG(opened.st_mode)) &&
                      (wantDir || opened.st_nlink == 1);
    if (!same) {
        ::close(fd);
        *why = QStringLiteral("it changed while it was looked at; left as it is");
        return Narrowed::Failed;
    }
    // The new mode comes from fstat's result on the descriptor. Example: 0755 & 0700 = 0700; a
    // folder at 0755 with allowance 0710 becomes 0710.
    const int rc = ::fchmod(fd, (opened.st_mode & 07777) & allowed);
    // The reason is taken before close, so close cannot replace errno first.
    if (rc != 0)
        *why = reason();
    ::close(fd);
    return rc == 0 ? Narrowed::Now : Narrowed::Failed;
}

// A folder may keep 0710 only when the database server's group exists, owns the folder and is not
// this process's own group, so that the server can pass through it. Otherwise, including when
// lstat fails, the allowance is 0700.
mode_t folderAllowance(const QString &path) {
    struct stat st {};
    const gid_t server = serverGroup();
    if (server != static_cast<gid_t>(-1) && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
        st.st_gid == server && st.st_gid != ::getegid())
        return 0710;
    return 0700;
}

// Already and Skipped leave no entry, so the result lists only changes and failures.
void record(PrivateHomeResult &r, const QString &path, Narrowed n, const QString &why) {
    if (n == Narrowed::Now)
        r.narrowed << path;
    else if (n == Narrowed::Failed)
        r.failed << path + QStringLiteral(": ") + why;
}

void narrowFolderInto(PrivateHomeResult &r, const QString &path) {
    QString why;
    record(r, path, narrow(path, folderAllowance(path), true, &why), why);
}

// An allowance of 0700 on a file removes every group and other bit. Example: 0664 becomes 0600.
void narrowFileInto(PrivateHomeResult &r, const QString &path) {
    QString why;
    record(r, path, narrow(path, 0700, false, &why), why);
}

// The slash keeps "/a/b" from counting as a prefix of "/a/bc/x".
QString endingInSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/')))
        s.append(QLatin1Char('/'));
    return s;
}

// Where `path` really lies: its folder with every link resolved, and its
// own name; empty when its folder does not exist.
QString resolvedLocation(const QString &path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // Only the folder is resolved; the file's own name is kept, and narrow's lstat deals with it
    // if it is a link.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

bool liesInside(const QString &path, const QString &folder) {
    const QString home = QFileInfo(folder).canonicalFilePath();
    const QString where = resolvedLocation(path);
    // Both sides are resolved, so a link in either path cannot make a path outside look inside. A
    // missing folder on either side gives false.
    return !home.isEmpty() && !where.isEmpty() && where.startsWith(endingInSlash(home));
}

} // namespace private_files_detail

using namespace private_files_detail;

bool makePrivateFolder(const QString &path, QString *error) {
    // The path is made absolute and cleaned so that the recursion on parents ends at the root,
    // where the parent equals the path.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray p = QFile::encodeName(clean);
    // The mode 0700 passes through the umask, which can only remove bits. EEXIST falls through, so
    // an existing folder is narrowed below.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        if (errno != ENOENT) {
            if (error)
                *error = clean + QStringLiteral(": ") + reason();
            return false;
        }
        // A parent is missing: make the parents as the owner's alone too.
        const QString parent = QFileInfo(clean).absolutePath();
        // When parent == clean the root is missing, which ends the recursion with failure.
        if (parent == clean || !makePrivateFolder(parent, error))
            return false;
        // The second mkdir runs after the parents were made; EEXIST is accepted in case another
        // process made the folder meanwhile.
        if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = clean + QStringLiteral(": ") + reason();
            return false;
        }
    }
    QString why;
    // Only Failed is an error. A link or a folder of another account is Skipped and left
    // unchanged, and the isDir check below follows links.
    if (narrow(clean, folderAllowance(clean), true, &why) == Narrowed::Failed) {
        if (error)
            *error = clean + QStringLiteral(": ") + why;
        return false;
    }
    if (!QFileInfo(clean).isDir()) {
        if (error)
            *error = clean + QStringLiteral(": not a folder");
        return false;
    }
    return true;
}

bool narrowPrivateFile(const QString &path) {
    QString why;
    // Missing, Skipped, Already and Now all count as success.
    return narrow(path, 0700, false, &why) != Narrowed::Failed;
}

PrivateHomeResult narrowPrivateHome(const QString &folder, bool folderToo) {
    PrivateHomeResult r;
    const QString home = endingInSlash(QDir(folder).absolutePath());
    // Only a folder that is a settings folder (it holds databases.ini) is
    // the suite's to narrow: PILO_HOME set to another folder by mistake
    // keeps every mode it has.
    struct stat aliasFile {};
    // lstat, so a symbolic link named databases.ini does not mark the folder as a settings folder.
    if (::lstat(QFile::encodeName(home + QStringLiteral("databases.ini")).constData(), &aliasFile) != 0 ||
        !S_ISREG(aliasFile.st_mode))
        return r;
    // cleanPath drops the trailing slash so that the folder's own path is narrowed and reported.
    if (folderToo)
        narrowFolderInto(r, QDir::cleanPath(home));
    const QDir dir(home);
    // Both spellings of the extension are listed; Hidden and System widen the listing, and narrow
    // skips anything that is not a regular file.
    for (const QString &name : dir.entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        narrowFileInto(r, home + name);
    const QString log = home + QStringLiteral("log");
    // A log that is a link is neither narrowed nor entered.
    if (QFileInfo(log).isDir() && !QFileInfo(log).isSymLink()) {
        narrowFolderInto(r, log);
        for (const QString &name : QDir(log).entryList(QDir::Files | QDir::Hidden | QDir::System))
            narrowFileInto(r, log + QLatin1Char('/') + name);
    }
    // The SQLite databases of the aliases that lie in the folder (followed
    // through every link). One that lies elsewhere is never changed here:
    // the program that opens it says when it is open to others
    // (noteDatabaseOpenToOthers).
    const IniFile aliases(home + QStringLiteral("databases.ini"));
    for (const QString &section : aliases.sections()) {
        if (aliases.readString(section, QStringLiteral("Driver")).trimmed().toLower() != QLatin1String("sqlite"))
            continue;
        QString path = aliases.readString(section, QStringLiteral("Path")).trimmed();
        if (path.isEmpty())
            continue;
        // A relative Path= is taken from the settings folder. Example: "data/a.db" becomes home +
        // "data/a.db".
        if (QFileInfo(path).isRelative())
            path = home + path;
        path = QDir::cleanPath(path);
        if (!liesInside(path, home))
            continue;
        // The empty suffix is the database itself. Companion files that do not exist are Skipped.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            narrowFileInto(r, path + QLatin1String(suffix));
    }
    // Two aliases may name the same file, which would otherwise be listed twice.
    r.narrowed.removeDuplicates();
    return r;
}

void narrowSettingsFolderAtStart(const char *program) {
    const QString folder = settingsFolder();
    // The folder itself is narrowed only when PILO_HOME is set and not empty.
    const PrivateHomeResult r = narrowPrivateHome(folder, !qEnvironmentVariableIsEmpty("PILO_HOME"));
    if (!r.narrowed.isEmpty()) {
        const QString home = QDir::cleanPath(QDir(folder).absolutePath());
        // All narrowed paths go into a single line, joined by commas.
        const QString text = QStringLiteral(": open to other accounts, each now its owner's alone: in the settings folder %1: %2")
                                 .arg(home, r.narrowed.join(QStringLiteral(", ")));
        const QByteArray line = QByteArray(program) + QFile::encodeName(text) + "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    // Each failure gets its own line in the form "path: reason".
    for (const QString &f : r.failed) {
        const QByteArray line = QByteArray(program) + ": cannot make private: " + f.toLocal8Bit() + "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    std::fflush(stderr);
}

QString databaseOpenToOthers(const QString &path, const QString &folder) {
    // Databases inside the folder are left to narrowPrivateHome, so no note is made for them.
    if (liesInside(path, folder))
        return QString();
    QStringList open;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = path + QLatin1String(suffix);
        struct stat st {};
        // stat follows links, so the mode reported is that of the file a link points to. The mask
        // 077 tests any group or other bit.
        if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) == 0)
            continue;
        // The mode is written as four octal digits padded with zeros. Example: mode 0644 gives
        // "a.db (0644)".
        open << QStringLiteral("%1 (%2)").arg(file).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    if (open.isEmpty())
        return QString();
    return QStringLiteral("the database lies outside the settings folder and is open to other accounts: %1; "
                          "it is left as it is (chmod 600 makes it its owner's alone)")
        .arg(open.join(QStringLiteral(", ")));
}

void noteDatabaseOpenToOthers(const char *program, const QString &path) {
    const QString note = databaseOpenToOthers(path, settingsFolder());
    if (note.isEmpty())
        return;
    const QByteArray line = QByteArray(program) + ": " + QFile::encodeName(note) + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    // The flush makes the note appear at once, even when stderr is buffered.
    std::fflush(stderr);
}

} // namespace platform
