/*
 * Finds or makes a runtime folder of the current user that only that user may enter, and holds a
 * single-instance lock on a file inside it. userRuntimeFolder picks the folder from the
 * environment; except for an accepted XDG folder, it passes the folder to makePrivateFolder, which
 * creates it, checks its owner and narrows its mode. InstanceLock builds its file path once, in
 * the constructor; tryAcquire opens and flocks that file, while release and the destructor let it
 * go.
 */
#include "platform/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace detail_lock {

bool isPrivateFolder(const QByteArray &path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return false;
    // lstat, so a link is never accepted even when it points at a private folder; any group or
    // other permission bit rejects the folder.
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

// Makes path a private folder of the user: created with mode 0700 when
// missing (parents as needed), narrowed to 0700 when it is the user's own.
// Empty on success, else why it cannot be had.
QString makePrivateFolder(const QByteArray &path) {
    const QString shown = QString::fromLocal8Bit(path);
    // Only a missing parent (ENOENT) leads to creating the parents and one retry; EEXIST and other
    // errors fall through to the lstat check, which decides.
    if (mkdir(path.constData(), 0700) != 0 && errno == ENOENT) {
        // Only the final folder is created with 0700 here; the parents are left to QDir::mkpath.
        QDir().mkpath(QFileInfo(shown).absolutePath());
        mkdir(path.constData(), 0700);
    }
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return QStringLiteral("실행 폴더 %1을(를) 만들 수 없습니다: %2")
            .arg(shown, QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("실행 폴더 %1이(가) 폴더가 아닙니다(링크나 파일입니다). 지우고 다시 실행하십시오.")
            .arg(shown);
    // A folder that someone else made must not be used: that user could
    // then see or take the lock and the channels.
    if (st.st_uid != getuid())
        return QStringLiteral("실행 폴더 %1은(는) 다른 사용자(uid %2)가 만든 폴더이므로 사용할 수 없습니다.\r"
                              "그 폴더를 지우거나 PILO_RUNTIME_DIR로 다른 폴더를 지정한 뒤 다시 실행하십시오.")
            .arg(shown)
            .arg(st.st_uid);
    // Narrowing happens only after ownership is confirmed, so another user's folder is refused and
    // never changed.
    if ((st.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0)
        return QStringLiteral("실행 폴더 %1의 권한을 본인 전용(0700)으로 바꿀 수 없습니다: %2")
            .arg(shown, QString::fromLocal8Bit(strerror(errno)));
    return QString();
}

} // namespace detail_lock

QString userRuntimeFolder(QString *problem) {
    auto withSlash = [](QString s) {
        if (!s.endsWith(QLatin1Char('/')))
            s.append(QLatin1Char('/'));
        return s;
    };
    QByteArray folder = qgetenv("PILO_RUNTIME_DIR");
    if (folder.isEmpty()) {
        const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
        // XDG_RUNTIME_DIR is taken only as it stands: it is never created or chmodded. When it
        // fails the check, /tmp/pilo-<uid> is used instead and no problem is reported.
        if (!xdg.isEmpty() && detail_lock::isPrivateFolder(xdg))
            return withSlash(QString::fromLocal8Bit(xdg));
        // For example uid 1000 gives /tmp/pilo-1000.
        folder = QByteArray("/tmp/pilo-") + QByteArray::number(static_cast<qulonglong>(getuid()));
    }
    const QString why = detail_lock::makePrivateFolder(folder);
    if (!why.isEmpty()) {
        if (problem)
            *problem = why;
        return QString();
    }
    return withSlash(QString::fromLocal8Bit(folder));
}

InstanceLock::InstanceLock(const QString &name) {
    const QString folder = userRuntimeFolder(&m_problem);
    // On failure m_path stays empty and m_problem holds the reason, so tryAcquire returns false
    // without touching the file system.
    if (!folder.isEmpty())
        m_path = folder + name + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryAcquire() {
    // Calling it again while the lock is held returns true without a second open.
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return false;
    const QByteArray p = QFile::encodeName(m_path);
    // O_NOFOLLOW refuses a link placed at the lock's name. The file is created 0600 and never
    // removed, because the lock lives on the descriptor and not on the file.
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_problem = QStringLiteral("잠금 파일 %1을(를) 열 수 없습니다: %2")
                        .arg(m_path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // With LOCK_NB another holder makes this fail at once; m_problem is not set here, which is how
    // a busy lock differs from one that cannot be had.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::release() {
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform
