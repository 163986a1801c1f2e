#include "platform/instance_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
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
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

} // namespace detail_lock

QString userRuntimeFolder() {
    auto withSlash = [](QString s) {
        if (!s.endsWith(QLatin1Char('/')))
            s.append(QLatin1Char('/'));
        return s;
    };
    const QByteArray forced = qgetenv("PILO_RUNTIME_DIR");
    if (!forced.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(forced));
        return withSlash(QString::fromLocal8Bit(forced));
    }
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && detail_lock::isPrivateFolder(xdg))
        return withSlash(QString::fromLocal8Bit(xdg));
    const QByteArray own = QByteArray("/tmp/pilo-") + QByteArray::number(static_cast<qulonglong>(getuid()));
    if (mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // A folder that someone else made (or a link) must not be used: another
    // user could then see or take the lock and the channels.
    if (!detail_lock::isPrivateFolder(own))
        return QString();
    return withSlash(QString::fromLocal8Bit(own));
}

InstanceLock::InstanceLock(const QString &name) {
    const QString folder = userRuntimeFolder();
    if (!folder.isEmpty())
        m_path = folder + name + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryAcquire() {
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return false;
    const QByteArray p = QFile::encodeName(m_path);
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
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
