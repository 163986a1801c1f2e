/*
 * Serves one scripted card-approval exchange per accepted connection, on a background thread and
 * one connection at a time. The constructor binds a loopback listener on a port the kernel picks
 * and starts run(). run() polls the listener together with the read end of a stop pipe until
 * stop() writes to the pipe or the lifetime deadline passes. For each connection, serve() pops the
 * next queued script, reads a request ending in CR LF, records it, and answers as the script says,
 * usually through answerByLedger(). m_lock guards the script queue, the request list, the ledger,
 * the number counter and the handled count, all shared with the test thread.
 */
#include "tests/support/card_server.h"

#include "platform/cp949.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {
namespace card_server_detail {

using SteadyClock = std::chrono::steady_clock;

// Request and response positions (1-based first byte, width).
struct Pos {
    // The position is 1-based, as in the format description; at() and put() subtract one.
    int first;
    int width;
};
// These are the only request fields the server reads. The first 32 bytes are echoed into the
// answer, and all other bytes are ignored.
constexpr Pos kReqKind{31, 2};
constexpr Pos kReqCard{33, 38};   // entry mode and card text
constexpr Pos kReqAmount{73, 8};
constexpr Pos kReqOrgAgreeNo{81, 8};
constexpr Pos kReqTerminal{89, 10};
constexpr Pos kReqSaleDate{99, 6};

// This is the request length without its CR LF; answerByLedger() refuses any other length with
// BadRequest.
constexpr int kRequestLength = 123;
// Every answer buffer is built at this size, and scripts that send fewer or more bytes do so on
// purpose.
constexpr int kResponseLength = 213;

// mid() returns fewer bytes when the message is shorter than the field, so a short request gives
// short or empty fields rather than an error.
QByteArray at(const QByteArray &m, Pos p) { return m.mid(p.first - 1, p.width); }

// Writes the value left-aligned: a longer value is cut at the width and a shorter one is padded
// with spaces, so code "0000" in {33,4} fills exactly bytes 33 to 36.
void put(QByteArray &m, Pos p, const QByteArray &v) {
    QByteArray f = v.left(p.width);
    f.append(QByteArray(p.width - f.size(), ' '));
    m.replace(p.first - 1, p.width, f);
}

// Pads with zeros on the left and keeps the first `width` characters, so 45000 at width 8 gives
// "00045000".
QByteArray digits(qint64 v, int width) { return QByteArray::number(v).rightJustified(width, '0').left(width); }

// Waits for fd to become readable, for the stop pipe, or the deadline.
// 1 readable, 0 time-out, -1 stopping.
int waitReadable(int fd, int stopFd, SteadyClock::time_point deadline) {
    // Each round recomputes the time left and polls for at most a second; EINTR just restarts the
    // round.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0)
            return 0;
        pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        const int r = ::poll(p, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        // The stop pipe is checked before the socket, so stopping wins even when data is waiting.
        if (p[1].revents)
            return -1;
        if (p[0].revents)
            return 1;
    }
}

// Sleeps, waking early when the server stops; false when stopping.
bool pause(int stopFd, std::chrono::milliseconds d) {
    // poll() returns 0 only on time-out; a readable stop pipe or an error gives false.
    pollfd p{stopFd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(d.count())) == 0;
}

// Loops over partial sends. MSG_NOSIGNAL makes a vanished peer an error return instead of SIGPIPE,
// and any error or zero return gives up and leaves the rest unsent.
void sendBytes(int fd, const char *data, int size) {
    int sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<int>(n);
    }
}

// Lingering on with a zero time makes close() send a reset (RST) instead of an orderly FIN, which
// the Reset scripts rely on.
void resetAndClose(int fd) {
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

} // namespace card_server_detail

using namespace card_server_detail;

// refuseRaw() takes bytes that are already encoded, so a test can send a note that no QString
// could produce.
CardServerScript CardServerScript::refuse(const QByteArray &code, const QString &note) {
    return refuseRaw(code, platform::cp949::encode(note));
}

CardServerScript CardServerScript::refuseRaw(const QByteArray &code, const QByteArray &noteBytes) {
    CardServerScript s = withKind(Kind::Refuse);
    s.code = code;
    s.note = noteBytes;
    return s;
}

CardServerScript CardServerScript::shortThenSilent(int bytes) {
    CardServerScript s = withKind(Kind::ShortThenSilent);
    s.bytes = bytes;
    return s;
}

CardServerScript CardServerScript::oversized(const QByteArray &extra) {
    CardServerScript s = withKind(Kind::Oversized);
    s.extra = extra;
    return s;
}

CardServerScript CardServerScript::late(std::chrono::milliseconds delay) {
    CardServerScript s = withKind(Kind::Late);
    s.delay = delay;
    return s;
}

CardServerScript CardServerScript::trickle(std::chrono::milliseconds perByte) {
    CardServerScript s = withKind(Kind::Trickle);
    s.delay = perByte;
    return s;
}

// Each setup failure returns early with m_listenFd at -1 and no thread started, which listening()
// reports.
CardServer::CardServer(std::chrono::milliseconds lifetime) {
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        return;
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return;
    int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname() then reads back the one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listenFd, 16) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    // The lifetime becomes an absolute deadline here, so it counts from construction, not from the
    // first connection.
    const auto until = SteadyClock::now() + lifetime;
    m_thread = std::thread([this, until] { run(until); });
}

// stop() joins the thread, which still polls the stop pipe, before the pipe ends are closed.
CardServer::~CardServer() {
    stop();
    if (m_stopPipe[0] >= 0)
        ::close(m_stopPipe[0]);
    if (m_stopPipe[1] >= 0)
        ::close(m_stopPipe[1]);
}

void CardServer::stop() {
    // exchange() lets only the first stop() write to the pipe. The byte is never read, so the pipe
    // stays readable and every later wait on it returns at once.
    if (!m_stopping.exchange(true) && m_stopPipe[1] >= 0) {
        const char c = 'x';
        [[maybe_unused]] ssize_t n = ::write(m_stopPipe[1], &c, 1);
    }
    // Joining waits for serve() to finish the current connection; its waits and pauses also watch
    // the stop pipe.
    if (m_thread.joinable())
        m_thread.join();
    // The listener is closed only after the join, so run() never polls a closed descriptor.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
    }
}

void CardServer::enqueue(const CardServerScript &script) {
    std::lock_guard<std::mutex> g(m_lock);
    m_scripts.push_back(script);
}

QList<QByteArray> CardServer::requests() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

QList<CardServer::LedgerEntry> CardServer::ledger() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_ledger;
}

// m_handled counts every connection handled since construction, not just those handled since this
// call.
bool CardServer::waitForHandled(int n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> g(m_lock);
    return m_handledCv.wait_for(g, limit, [&] { return m_handled >= n; });
}

// An empty queue gives the default Answer script, so unscripted connections approve or cancel by
// the ledger.
CardServerScript CardServer::nextScript() {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_scripts.empty())
        return CardServerScript::answer();
    CardServerScript s = m_scripts.front();
    m_scripts.pop_front();
    return s;
}

// Connections are served one after another on this thread, so a second client waits in the listen
// backlog until the first is done.
void CardServer::run(SteadyClock::time_point until) {
    while (!m_stopping.load()) {
        const int w = waitReadable(m_listenFd, m_stopPipe[0], until);
        if (w <= 0)
            break;   // stopping, or the lifetime is over
        // A failed accept is retried in the next round rather than ending the server.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Every accepted connection is counted, including ones that are reset or closed
        // unanswered. m_handled rises only after serve() has closed the socket.
        ++m_connections;
        serve(fd);
        {
            std::lock_guard<std::mutex> g(m_lock);
            ++m_handled;
        }
        m_handledCv.notify_all();
    }
}

// Static and without the lock, so tests can build the bytes they expect; every field left
// unwritten stays a space.
QByteArray CardServer::buildAnswer(const QByteArray &request, const QByteArray &code, const QByteArray &agreeNo,
                                   qint64 amount, const QByteArray &note) {
    QByteArray r(kResponseLength, ' ');
    // 1-32 echo the request's head and kind.
    r.replace(0, 32, request.left(32).leftJustified(32, ' '));
    // Only Granted fills bytes 37 to 67, 161 to 175 and the amount. Any other code leaves those
    // blank and writes the amount as eight zeros.
    put(r, {33, 4}, code);
    const bool granted = code == Granted;
    put(r, {37, 3}, granted ? QByteArray("016") : QByteArray());
    put(r, {40, 14}, granted ? platform::cp949::encode(QStringLiteral("똠카드")) : QByteArray());
    put(r, {54, 14}, granted ? platform::cp949::encode(QStringLiteral("뷁은행")) : QByteArray());
    // The sale date is copied from the request whatever the code.
    put(r, {68, 6}, at(request, kReqSaleDate));
    put(r, {81, 8}, agreeNo);
    // A granted 700000, for example, becomes "00700000" in bytes 89 to 96.
    put(r, {89, 8}, digits(granted ? amount : 0, 8));
    put(r, {97, 64}, note);
    put(r, {161, 15}, granted ? QByteArray("123456789") : QByteArray());
    return r;
}

// Length is checked first, so a request of the wrong length never touches the ledger.
QByteArray CardServer::answerByLedger(const QByteArray &request) {
    if (request.size() != kRequestLength)
        return buildAnswer(request, BadRequest, {}, 0, platform::cp949::encode(QStringLiteral("전문 길이 오류")));
    const QByteArray kind = at(request, kReqKind);
    const qint64 amount = at(request, kReqAmount).toLongLong();
    // The lock is held until the answer is built, so numbering and ledger changes happen as one
    // step against ledger() on the test thread.
    std::lock_guard<std::mutex> g(m_lock);
    if (kind == "D1") {
        LedgerEntry e;
        // Approvals and cancellations share one counter: the first D1 gets 30000001, and
        // cancelling it then gets 30000002.
        e.agreeNo = QByteArray::number(m_nextAgreeNo++);
        // Card and terminal are stored as the raw fixed-width fields, spaces included, so a
        // cancellation must send a byte-identical card field.
        e.card = at(request, kReqCard);
        e.terminal = at(request, kReqTerminal);
        e.amount = amount;
        m_ledger.append(e);
        return buildAnswer(request, Granted, e.agreeNo, amount, platform::cp949::encode(QStringLiteral("정상승인")));
    }
    if (kind != "D2")
        return buildAnswer(request, BadRequest, {}, 0, platform::cp949::encode(QStringLiteral("거래 구분 오류")));
    // The field is trimmed, so an original number padded with spaces matches the unpadded ledger
    // entry; a blank field matches nothing and ends in UnknownApproval.
    const QByteArray org = at(request, kReqOrgAgreeNo).trimmed();
    for (LedgerEntry &e : m_ledger) {
        if (org.isEmpty() || e.agreeNo != org)
            continue;
        // An entry that is already cancelled is refused before amount and card are compared.
        if (e.cancelled)
            return buildAnswer(request, AlreadyCancelled, {}, 0,
                               platform::cp949::encode(QStringLiteral("이미 취소된 거래입니다.")));
        // Both amount and card must equal the approval's; the terminal is not compared.
        if (e.amount != amount || e.card != at(request, kReqCard))
            return buildAnswer(request, AmountDiffers, {}, 0,
                               platform::cp949::encode(QStringLiteral("원거래와 금액 또는 카드가 다릅니다.")));
        // The entry is marked only after every check passes, so a refused cancellation leaves it
        // open for a correct one.
        e.cancelled = true;
        // A cancellation gets a number of its own, as a card server gives it.
        e.cancelAgreeNo = QByteArray::number(m_nextAgreeNo++);
        return buildAnswer(request, Granted, e.cancelAgreeNo, amount,
                           platform::cp949::encode(QStringLiteral("정상취소")));
    }
    return buildAnswer(request, UnknownApproval, {}, 0,
                       platform::cp949::encode(QStringLiteral("원거래 승인번호가 없습니다.")));
}

// Every path ends by closing fd.
void CardServer::serve(int fd) {
    const CardServerScript script = nextScript();
    // This script resets before reading, so its request is never recorded and the ledger is never
    // consulted.
    if (script.kind == CardServerScript::Kind::ResetOnAccept) {
        if (script.delay.count() > 0)
            pause(m_stopPipe[0], script.delay);
        resetAndClose(fd);
        return;
    }

    // Read one request line: up to CR LF, at most a little more than 125 bytes.
    QByteArray line;
    // One five-second deadline covers the whole read, not each recv().
    const auto readDeadline = SteadyClock::now() + std::chrono::seconds(5);
    // Reading stops at CR LF or once 187 bytes (the request plus 64) have arrived. A recv() can
    // bring up to 256 bytes, so a line may pass the cap.
    while (!line.endsWith("\r\n") && line.size() < kRequestLength + 64) {
        if (waitReadable(fd, m_stopPipe[0], readDeadline) <= 0)
            break;
        char buf[256];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        line.append(buf, static_cast<int>(n));
    }
    // A time-out, a stop, a peer close, or bytes after the CR LF all end here with a normal close,
    // without an answer and without a recorded request.
    if (!line.endsWith("\r\n")) {
        ::close(fd);
        return;
    }
    // The request is recorded at whatever length it came; the length check waits for
    // answerByLedger().
    const QByteArray request = line.left(line.size() - 2);
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_requests.append(request);
    }
    // The hook runs after the request is recorded and before any answer is built, so it can act
    // between the two.
    if (script.onRequest)
        script.onRequest();

    using K = CardServerScript::Kind;
    switch (script.kind) {
    case K::CloseWithoutAnswer:
        ::close(fd);
        return;
    case K::Reset:
        resetAndClose(fd);
        return;
    case K::Refuse: {
        // Refuse never touches the ledger and always sends the full response length.
        const QByteArray answer = buildAnswer(request, script.code, {}, 0, script.note);
        sendBytes(fd, answer.constData(), kResponseLength);
        break;
    }
    case K::WrongKind: {
        // The ledger records the approval or cancellation as usual, and only the kind bytes are
        // swapped afterwards; any kind other than D1 becomes D1.
        QByteArray answer = answerByLedger(request);
        put(answer, {31, 2}, at(request, kReqKind) == "D1" ? QByteArray("D2") : QByteArray("D1"));
        sendBytes(fd, answer.constData(), kResponseLength);
        break;
    }
    case K::ShortThenSilent: {
        const QByteArray answer = answerByLedger(request);
        // The ledger still records the transaction, and min() keeps a count above 213 from reading
        // past the buffer.
        sendBytes(fd, answer.constData(), std::min(script.bytes, kResponseLength));
        // Stay silent until the client gives up (or the server stops).
        char buf[64];
        // Drains whatever the client sends until it closes, 30 s pass without data, or the server
        // stops.
        while (waitReadable(fd, m_stopPipe[0], SteadyClock::now() + std::chrono::seconds(30)) > 0
               && ::recv(fd, buf, sizeof buf, 0) > 0) {
        }
        break;
    }
    case K::Raw:
        // The request is read and recorded, but the ledger is not consulted.
        sendBytes(fd, script.extra.constData(), static_cast<int>(script.extra.size()));
        break;
    case K::Overwritten: {
        QByteArray answer = answerByLedger(request);
        // The position is 1-based, so overwritten(81, "30000099") covers the approval number in
        // bytes 81 to 88; only the first 213 bytes are sent.
        answer.replace(script.bytes - 1, script.extra.size(), script.extra);
        sendBytes(fd, answer.constData(), kResponseLength);
        break;
    }
    case K::Oversized: {
        // Unlike the other cases, the whole buffer is sent: 213 bytes plus the size of extra.
        const QByteArray answer = answerByLedger(request) + script.extra;
        sendBytes(fd, answer.constData(), static_cast<int>(answer.size()));
        break;
    }
    case K::Late: {
        const QByteArray answer = answerByLedger(request);
        // The ledger is updated before the wait, so a client that gives up still leaves the
        // transaction recorded; a stop during the wait sends nothing.
        if (!pause(m_stopPipe[0], script.delay))
            break;
        sendBytes(fd, answer.constData(), kResponseLength);
        break;
    }
    case K::Trickle: {
        const QByteArray answer = answerByLedger(request);
        // The delay follows every byte, the last one included, and a stop cuts the answer short.
        for (int i = 0; i < kResponseLength; ++i) {
            sendBytes(fd, answer.constData() + i, 1);
            if (script.delay.count() > 0 && !pause(m_stopPipe[0], script.delay))
                break;
        }
        break;
    }
    // ResetOnAccept already returned before reading, so it is listed here only to cover the
    // switch.
    case K::Answer:
    case K::ResetOnAccept: {
        const QByteArray answer = answerByLedger(request);
        sendBytes(fd, answer.constData(), kResponseLength);
        break;
    }
    }
    // Let the client close first, so nothing it has not read is thrown away
    // by a reset from this side.
    char buf[64];
    // Waits up to two seconds at a time for the client's close, then closes normally.
    while (waitReadable(fd, m_stopPipe[0], SteadyClock::now() + std::chrono::seconds(2)) > 0
           && ::recv(fd, buf, sizeof buf, 0) > 0) {
    }
    ::close(fd);
}

} // namespace test_support
