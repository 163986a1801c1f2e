#include "platform/private_files.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace private_files_detail {

QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The group of the database server's account, or -1 when there is none.
gid_t serverGroup() {
    const group *g = ::getgrnam("postgres");
    return g ? g->gr_gid : static_cast<gid_t>(-1);
}

enum class Narrowed { Already, Now, Failed, Skipped };

// Removes from `path` every permission beyond `allowed`; only what this
// account owns, never through a symbolic link.
Narrowed narrow(const QString &path, mode_t allowed, bool wantDir, QString *why) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) {
        if (errno == ENOENT)
            return Narrowed::Skipped;
        *why = reason();
        return Narrowed::Failed;
    }
    if (S_ISLNK(st.st_mode) || (wantDir ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
        return Narrowed::Skipped;
    if (st.st_uid != ::geteuid())
        return Narrowed::Skipped;
    const mode_t perms = st.st_mode & 07777;
    if ((perms & ~allowed) == 0)
        return Narrowed::Already;
    if (::chmod(p.constData(), perms & allowed) != 0) {
        *why = reason();
        return Narrowed::Failed;
    }
    return Narrowed::Now;
}

mode_t folderAllowance(const QString &path) {
    struct stat st {};
    const gid_t server = serverGroup();
    if (server != static_cast<gid_t>(-1) && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
        st.st_gid == server && st.st_gid != ::getegid())
        return 0710;
    return 0700;
}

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

void narrowFileInto(PrivateHomeResult &r, const QString &path) {
    QString why;
    record(r, path, narrow(path, 0700, false, &why), why);
}

QString endingInSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/')))
        s.append(QLatin1Char('/'));
    return s;
}

} // namespace private_files_detail

using namespace private_files_detail;

bool makePrivateFolder(const QString &path, QString *error) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray p = QFile::encodeName(clean);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        if (errno != ENOENT) {
            if (error)
                *error = clean + QStringLiteral(": ") + reason();
            return false;
        }
        // A parent is missing: make the parents as the owner's alone too.
        const QString parent = QFileInfo(clean).absolutePath();
        if (parent == clean || !makePrivateFolder(parent, error))
            return false;
        if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = clean + QStringLiteral(": ") + reason();
            return false;
        }
    }
    QString why;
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
    return narrow(path, 0700, false, &why) != Narrowed::Failed;
}

PrivateHomeResult narrowPrivateHome(const QString &folder, bool folderToo) {
    PrivateHomeResult r;
    const QString home = endingInSlash(QDir(folder).absolutePath());
    if (folderToo)
        narrowFolderInto(r, QDir::cleanPath(home));
    const QDir dir(home);
    for (const QString &name : dir.entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        narrowFileInto(r, home + name);
    const QString log = home + QStringLiteral("log");
    if (QFileInfo(log).isDir() && !QFileInfo(log).isSymLink()) {
        narrowFolderInto(r, log);
        for (const QString &name : QDir(log).entryList(QDir::Files | QDir::Hidden | QDir::System))
            narrowFileInto(r, log + QLatin1Char('/') + name);
    }
    // The SQLite databases of the aliases, wherever Path= puts them.
    const IniFile aliases(home + QStringLiteral("databases.ini"));
    for (const QString &section : aliases.sections()) {
        if (aliases.readString(section, QStringLiteral("Driver")).trimmed().toLower() != QLatin1String("sqlite"))
            continue;
        QString path = aliases.readString(section, QStringLiteral("Path")).trimmed();
        if (path.isEmpty())
            continue;
        if (QFileInfo(path).isRelative())
            path = home + path;
        path = QDir::cleanPath(path);
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            narrowFileInto(r, path + QLatin1String(suffix));
    }
    r.narrowed.removeDuplicates();
    return r;
}

void narrowSettingsFolderAtStart(const char *program) {
    const QString folder = settingsFolder();
    const PrivateHomeResult r = narrowPrivateHome(folder, !qEnvironmentVariableIsEmpty("PILO_HOME"));
    if (!r.narrowed.isEmpty()) {
        // Each path named where it lies: in the settings folder, or outside
        // it (a database that databases.ini puts elsewhere).
        const QString home = QDir::cleanPath(QDir(folder).absolutePath());
        QStringList inside, outside;
        for (const QString &path : r.narrowed)
            (path == home || path.startsWith(home + QLatin1Char('/')) ? inside : outside) << path;
        QString text = QStringLiteral(": open to other accounts, each now its owner's alone:");
        if (!inside.isEmpty())
            text += QStringLiteral(" in the settings folder %1: %2").arg(home, inside.join(QStringLiteral(", ")));
        if (!outside.isEmpty())
            text += QStringLiteral("%1 outside the settings folder (databases of its databases.ini): %2")
                        .arg(inside.isEmpty() ? QString() : QStringLiteral(";"), outside.join(QStringLiteral(", ")));
        const QByteArray line = QByteArray(program) + QFile::encodeName(text) + "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    for (const QString &f : r.failed) {
        const QByteArray line = QByteArray(program) + ": cannot make private: " + f.toLocal8Bit() + "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    std::fflush(stderr);
}

} // namespace platform
