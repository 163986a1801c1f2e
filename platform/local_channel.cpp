#include "platform/local_channel.h"

#include "platform/instance_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The longest line a peer may send (a message number and its end).
constexpr qsizetype kLongestLine = 64;

bool addressOf(const QString &path, sockaddr_un *address) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof(address->sun_path))
        return false;
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

int remainingMs(const QElapsedTimer &clock, int timeoutMs) {
    return static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed()));
}

// Waits for fd to become ready for events; false on time-out or error.
bool waitFor(int fd, short events, const QElapsedTimer &clock, int timeoutMs) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(clock, timeoutMs));
        if (n > 0)
            return (p.revents & events) != 0;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// A connected socket to the channel at path, or -1 when nobody listens there.
int connectTo(const QString &path, const QElapsedTimer &clock, int timeoutMs) {
    sockaddr_un address;
    if (!addressOf(path, &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    } while (rc < 0 && errno == EINTR);
    if (rc == 0)
        return fd;
    // A listener whose queue is full: wait for room while the time lasts.
    while (rc < 0 && (errno == EAGAIN || errno == EINPROGRESS) && remainingMs(clock, timeoutMs) > 0) {
        if (errno == EINPROGRESS) {
            int err = 0;
            socklen_t len = sizeof(err);
            if (waitFor(fd, POLLOUT, clock, timeoutMs) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
                err == 0)
                return fd;
            break;
        }
        ::usleep(5000);
        rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
        if (rc == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes, const QElapsedTimer &clock, int timeoutMs) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, clock, timeoutMs))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

QString windowChannelPath(const QString &windowClass) {
    const QString folder = userRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + windowClass;
}

bool sendWindowMessage(const QString &windowClass, int message, int timeoutMs) {
    const QString path = windowChannelPath(windowClass);
    if (path.isEmpty())
        return false;
    QElapsedTimer clock;
    clock.start();
    const int fd = connectTo(path, clock, timeoutMs);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, QByteArray::number(message) + '\n', clock, timeoutMs);
    ::close(fd);
    return written;
}

struct WindowEndpoint::Peer {
    int fd = -1;
    QSocketNotifier *notifier = nullptr;
    QByteArray pending;
};

WindowEndpoint::WindowEndpoint(const QString &windowClass, QObject *parent)
    : QObject(parent), m_class(windowClass) {}

WindowEndpoint::~WindowEndpoint() { close(); }

void WindowEndpoint::close() {
    while (!m_peers.empty())
        drop(m_peers.back().get());
    if (m_listener >= 0) {
        delete m_notifier;
        m_notifier = nullptr;
        ::close(m_listener);
        m_listener = -1;
        // The socket file goes with the listener.
        ::unlink(QFile::encodeName(m_path).constData());
        m_path.clear();
    }
}

bool WindowEndpoint::listen() {
    if (m_listener >= 0)
        return true;
    const QString path = windowChannelPath(m_class);
    sockaddr_un address;
    if (path.isEmpty() || !addressOf(path, &address))
        return false;
    {
        // Someone answers there: that window exists already.
        QElapsedTimer clock;
        clock.start();
        const int probe = connectTo(path, clock, 200);
        if (probe >= 0) {
            ::close(probe);
            return false;
        }
    }
    const QByteArray file = QFile::encodeName(path);
    ::unlink(file.constData());   // a stale socket of a dead owner
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The folder is the user's own (0700); the socket is made the user's
    // alone as well.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    if (::chmod(file.constData(), S_IRWXU) != 0 || ::listen(fd, 50) != 0) {
        ::close(fd);
        ::unlink(file.constData());
        return false;
    }
    m_listener = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowEndpoint::onNewConnection);
    return true;
}

bool WindowEndpoint::isListening() const { return m_listener >= 0; }

void WindowEndpoint::onNewConnection() {
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;   // none waiting (or a failure of that one connection)
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Peer *p = peer.get();
        connect(p->notifier, &QSocketNotifier::activated, this, [this, p] { readFrom(p); });
        m_peers.push_back(std::move(peer));
        readFrom(p);
    }
}

void WindowEndpoint::readFrom(Peer *peer) {
    bool ended = false;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::recv(peer->fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            peer->pending.append(buffer, n);
            if (peer->pending.size() > 4 * kLongestLine)
                break;   // more than any peer of ours sends: judged below
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // Whole lines only; what follows the last line end waits for its end.
    qsizetype end;
    while ((end = peer->pending.indexOf('\n')) >= 0) {
        const QByteArray line = peer->pending.left(end).trimmed();
        peer->pending.remove(0, end + 1);
        bool ok = false;
        const int message = end <= kLongestLine ? line.toInt(&ok) : 0;
        if (!ok)
            continue;
        ++m_received;
        emit messageReceived(message);
    }
    // A peer that sends a long line without an end gets no further hearing.
    if (ended || peer->pending.size() > kLongestLine)
        drop(peer);
}

void WindowEndpoint::drop(Peer *peer) {
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [peer](const auto &p) { return p.get() == peer; });
    if (it == m_peers.end())
        return;
    std::unique_ptr<Peer> gone = std::move(*it);
    m_peers.erase(it);
    gone->notifier->setEnabled(false);
    gone->notifier->deleteLater();   // it may be the one whose signal runs now
    ::close(gone->fd);
}

} // namespace platform
