/*
 * Implements CardConnection with non-blocking POSIX sockets waited on by poll, so each step ends
 * at a deadline rather than blocking without bound. connectTo must succeed before sendAll and
 * readExactly, which fail with "not connected" otherwise. Each call clears and then sets the
 * shared error text, and readExactly also records how it ended. Each step fixes a single deadline
 * up front and hands it to every waitFor, so repeated partial sends or reads share one time
 * budget.
 */
#include "settlement/card_transport.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace settlement {
namespace card_transport_detail {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, for poll(); 0 once it has passed.
int remainingMs(Clock::time_point deadline) {
    // Measured on steady_clock, so changes to the wall clock neither stretch nor cut a wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return 0;
    return left.count() > 1'000'000 ? 1'000'000 : static_cast<int>(left.count());
}

// Waits for the events on fd until the deadline; false on time-out. Retries
// on EINTR.
bool waitFor(int fd, short events, Clock::time_point deadline, short *revents) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ms = remainingMs(deadline);
        // A zero timeout makes poll check once without waiting, so events already pending are
        // still seen after the deadline.
        const int r = ::poll(&p, 1, ms);
        if (r > 0) {
            *revents = p.revents;
            return true;
        }
        if (r == 0)
            return false;
        // Any poll error other than an interruption is returned as a plain false, the same as a
        // time-out.
        if (errno != EINTR)
            return false;
        if (remainingMs(deadline) == 0)
            return false;
    }
}

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

} // namespace card_transport_detail

using namespace card_transport_detail;

CardConnection::~CardConnection() { close(); }

void CardConnection::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool CardConnection::connectTo(const QString &host, int port, std::chrono::milliseconds limit) {
    // Any earlier socket is closed first, so one object holds at most one descriptor.
    close();
    m_error.clear();
    if (host.trimmed().isEmpty()) {
        m_error = QStringLiteral("no host");
        return false;
    }
    if (port <= 0 || port > 65535) {
        m_error = QStringLiteral("bad port");
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is the port's decimal digits, so no service-name lookup is needed.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const QByteArray hostBytes = host.trimmed().toUtf8();
    const QByteArray service = QByteArray::number(port);
    const int rc = ::getaddrinfo(hostBytes.constData(), service.constData(), &hints, &found);
    if (rc != 0 || !found) {
        m_error = QString::fromLocal8Bit(gai_strerror(rc));
        return false;
    }
    // The deadline starts after name resolution, so the lookup's time is not counted against the
    // limit.
    const auto deadline = Clock::now() + limit;
    for (addrinfo *a = found; a; a = a->ai_next) {
        // Non-blocking sockets make connect return EINPROGRESS instead of waiting, so poll can
        // bound the wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            m_error = errnoText(errno);
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            short revents = 0;
            if (!waitFor(fd, POLLOUT, deadline, &revents)) {
                m_error = QStringLiteral("connect timed out");
                ::close(fd);
                break;   // the time limit covers all addresses together
            }
            int err = 0;
            socklen_t len = sizeof err;
            // SO_ERROR holds the outcome of the pending connect once the socket is writable.
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                err = errno;
            r = err == 0 ? 0 : -1;
            // Setting errno lets the shared failure path below report the connect's own error.
            errno = err;
        }
        if (r == 0) {
            m_fd = fd;
            break;
        }
        // If every address fails, m_error keeps the reason from the last one tried.
        m_error = errnoText(errno);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return m_fd >= 0;
}

bool CardConnection::sendAll(const char *data, int size, std::chrono::milliseconds limit) {
    m_error.clear();
    if (m_fd < 0) {
        m_error = QStringLiteral("not connected");
        return false;
    }
    const auto deadline = Clock::now() + limit;
    int sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(m_fd, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (n > 0) {
            // A partial send resumes from the first unsent byte under the same deadline.
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            short revents = 0;
            if (!waitFor(m_fd, POLLOUT, deadline, &revents)) {
                m_error = QStringLiteral("write timed out");
                return false;
            }
            continue;
        }
        // A send that returns 0 bytes without an error counts as a failure rather than being
        // retried.
        m_error = n < 0 ? errnoText(errno) : QStringLiteral("nothing sent");
        return false;
    }
    return true;
}

bool CardConnection::readExactly(char *buffer, int size, std::chrono::milliseconds limit, int *got) {
    m_error.clear();
    // Whole is set first; every failure path overwrites it through fail.
    m_readEnd = ReadEnd::Whole;
    int have = 0;
    // *got is filled on success as well as on failure.
    auto report = [&](bool ok) {
        if (got)
            *got = have;
        return ok;
    };
    auto fail = [&](ReadEnd end, const QString &why) {
        m_readEnd = end;
        m_error = why;
        return report(false);
    };
    if (m_fd < 0)
        return fail(ReadEnd::Failed, QStringLiteral("not connected"));
    const auto deadline = Clock::now() + limit;
    while (have < size) {
        // Only the missing bytes are requested, so no data beyond size is taken from the socket.
        const ssize_t n = ::recv(m_fd, buffer + have, static_cast<size_t>(size - have), 0);
        if (n > 0) {
            have += static_cast<int>(n);
            continue;
        }
        if (n == 0)
            return fail(ReadEnd::Closed, QStringLiteral("connection closed by the server"));
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            short revents = 0;
            if (!waitFor(m_fd, POLLIN, deadline, &revents))
                return fail(ReadEnd::TimedOut, QStringLiteral("read timed out"));
            continue;
        }
        const int err = errno;
        // These errors mean the connection broke during the read and are reported as Reset; any
        // other error is Failed.
        const bool broken = err == ECONNRESET || err == EPIPE || err == ECONNABORTED || err == ETIMEDOUT;
        return fail(broken ? ReadEnd::Reset : ReadEnd::Failed, errnoText(err));
    }
    return report(true);
}

} // namespace settlement
