// The transport's time limits and its behaviour on a reset connection, and
// the card server settings.
#include "platform/ini_file.h"
#include "settlement/card_settings.h"
#include "settlement/card_transport.h"
#include "tests/support/card_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace card_transport_settings_test {

using namespace std::chrono_literals;
using settlement::CardConnection;
using test_support::CardServer;
using test_support::CardServerScript;


using Clock = std::chrono::steady_clock;

// A listening socket on 127.0.0.1 that never accepts or reads.
struct DeafListener {
    // Socket descriptor, -1 until socket() returns. The destructor closes it.
    int fd = -1;
    int port = 0;
    // Binding to port 0 lets the kernel choose a free loopback port, and getsockname reads that
    // port back into the same address. The backlog limits how many handshakes the kernel completes
    // on its own, because the listener never calls accept.
    explicit DeafListener(int backlog) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // len has to hold the buffer's size before getsockname, which may change it to the length
        // it actually wrote.
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(fd, backlog);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        // The port comes back in network byte order, so ntohs converts it before tests pass it to
        // connectTo.
        port = ntohs(a.sin_port);
    }
    ~DeafListener() { ::close(fd); }
};


// Both sendAll calls have to return false and the process has to survive. With the default SIGPIPE
// action in force, a write that raised SIGPIPE would end the test run instead of failing an
// expectation.
TEST(CardTransport, WritingToAResetConnectionFailsWithoutSigpipe) {
    // The default action of SIGPIPE ends the process: make sure it is in force.
    struct sigaction old {};
    // Value-initialised, so sa_mask is empty and sa_flags is zero. Only the handler is set.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &dfl, &old);

    CardServer server;
    // The scripted server resets the connection it accepts, so the client's socket is already
    // broken before anything is written.
    server.enqueue(CardServerScript::resetOnAccept(100ms));
    CardConnection c;
    ASSERT_TRUE(c.connectTo(QStringLiteral("127.0.0.1"), server.port(), 1000ms)) << c.errorText().toStdString();
    // Waits until the server has handled the one connection, so the reset has been sent before the
    // writes.
    ASSERT_TRUE(server.waitForHandled(1));
    std::this_thread::sleep_for(50ms);   // let the reset arrive
    const QByteArray line(125, 'x');
    // The first write meets the reset. It may be accepted locally or fail, and the transport has
    // to report false either way.
    EXPECT_FALSE(c.sendAll(line.constData(), 125, 1000ms));
    EXPECT_FALSE(c.sendAll(line.constData(), 125, 1000ms));   // now EPIPE
    c.close();
    ::sigaction(SIGPIPE, &old, nullptr);
}

// The deaf listener completes the handshake but never reads, so the loopback buffers fill and the
// write can never finish. sendAll has to give up by its 300 ms limit. The 250 ms lower bound
// allows for timer slack, and the 2 s upper bound shows the call did not hang.
TEST(CardTransport, AWriteThePeerNeverTakesEndsAtTheWriteLimit) {
    DeafListener deaf(4);
    CardConnection c;
    ASSERT_TRUE(c.connectTo(QStringLiteral("127.0.0.1"), deaf.port, 1000ms));
    // 64 MiB is far more than the socket buffers on both sides can hold, so the write is certain
    // to block.
    const QByteArray big(64 * 1024 * 1024, 'x');
    const auto started = Clock::now();
    EXPECT_FALSE(c.sendAll(big.constData(), static_cast<int>(big.size()), 300ms));
    const auto took = Clock::now() - started;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 2000ms);
}

// 213 bytes at 20 ms each comes to 4.26 s. A limit of 300 ms for the whole read therefore ends it
// after roughly 15 bytes, which leaves got strictly between 0 and 213.
TEST(CardTransport, AReadEndsAtItsTotalLimitAndReadsNoMoreThanAsked) {
    CardServer server;
    server.enqueue(CardServerScript::trickle(20ms));   // 213 bytes would take over 4 s
    CardConnection c;
    ASSERT_TRUE(c.connectTo(QStringLiteral("127.0.0.1"), server.port(), 1000ms));
    const QByteArray line = QByteArray(123, ' ') + "\r\n";
    ASSERT_TRUE(c.sendAll(line.constData(), static_cast<int>(line.size()), 1000ms));
    // The buffer holds exactly 213 bytes, so a read past the requested count would overrun it. got
    // reports how many bytes arrived before the limit.
    char buf[213];
    int got = -1;
    const auto started = Clock::now();
    EXPECT_FALSE(c.readExactly(buf, 213, 300ms, &got));
    const auto took = Clock::now() - started;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 1500ms);   // a total limit, not one per byte
    EXPECT_GT(got, 0);
    EXPECT_LT(got, 213);
}

// With backlog 0 the kernel queues only a few handshakes. Each connection is kept open in fill so
// that its slot stays taken, until one connect has to hang and fail at its own 300 ms limit.
TEST(CardTransport, ConnectionsToAnOverfullListenerEndAtTheConnectLimit) {
    // A listener with a full backlog drops new handshakes, so a connect hangs
    // until its limit. Fill the backlog first.
    DeafListener deaf(0);
    std::vector<std::unique_ptr<CardConnection>> fill;
    bool hung = false;
    // Stops at the first connect that fails. At most eight are tried.
    for (int i = 0; i < 8 && !hung; ++i) {
        auto c = std::make_unique<CardConnection>();
        const auto started = Clock::now();
        const bool ok = c->connectTo(QStringLiteral("127.0.0.1"), deaf.port, 300ms);
        const auto took = Clock::now() - started;
        if (!ok) {
            hung = true;
            EXPECT_GE(took, 250ms);
            EXPECT_LT(took, 1500ms);
        }
        fill.push_back(std::move(c));
    }
    if (!hung)
        GTEST_SKIP() << "this kernel accepted every handshake";
}

// Writes the settings file into a temporary home and points PILO_HOME at it. The host is taken
// from [server] with its surrounding spaces trimmed, not from the CardServerHost key under [card].
// The port and the three limits come from [card].
TEST(CardSettings, ReadFromTheModulesSettingsFile) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile f(home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Role]\nType=1\n\n[server]\ncardserverhost = 10.1.2.3 \n\n[card]\nCardServerHost=wrong\nPort=3700\n"
            "ConnectTimeoutMs=1500\nWriteTimeoutMs=2500\nReadTimeoutMs=45000\n");
    f.close();
    // PILO_HOME is put back, or unset if it was empty, so later tests do not read the temporary
    // directory. That directory is removed when home goes out of scope.
    const QByteArray oldHome = qgetenv("PILO_HOME");
    qputenv("PILO_HOME", home.path().toLocal8Bit());
    const settlement::CardServerSettings s = settlement::loadCardServerSettings();
    if (oldHome.isEmpty())
        qunsetenv("PILO_HOME");
    else
        qputenv("PILO_HOME", oldHome);
    EXPECT_EQ(s.host, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(s.port, 3700);
    EXPECT_EQ(s.limits.connect, 1500ms);
    EXPECT_EQ(s.limits.write, 2500ms);
    EXPECT_EQ(s.limits.read, 45000ms);
}

// Covers an empty text, a section with no keys, a non-numeric port with negative, zero and very
// large limits, and a port above 65535 with a limit carrying a unit. Each case has to leave the
// host empty, the port at 3600 and every limit at its CardTimeLimits default.
TEST(CardSettings, MissingOrBadValuesGiveTheDefaults) {
    const settlement::CardTimeLimits defaults;
    for (const QByteArray &text :
         {QByteArray(), QByteArray("[CARD]\n"),
          QByteArray("[CARD]\nPort=abc\nConnectTimeoutMs=-1\nWriteTimeoutMs=0\nReadTimeoutMs=99999999\n"),
          QByteArray("[CARD]\nPort=70000\nReadTimeoutMs=10ms\n")}) {
        SCOPED_TRACE(text.toStdString());
        // IniFile::fromText parses from memory, so this path touches no file and no environment
        // variable.
        const auto s = settlement::cardServerSettings(platform::IniFile::fromText(text));
        EXPECT_EQ(s.host, QString());
        EXPECT_EQ(s.port, 3600);
        EXPECT_EQ(s.limits.connect, defaults.connect);
        EXPECT_EQ(s.limits.write, defaults.write);
        EXPECT_EQ(s.limits.read, defaults.read);
    }
}

} // namespace card_transport_settings_test
