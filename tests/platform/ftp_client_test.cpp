// The attachment server's client against a loopback FTP server that speaks
// code page 949 file names: passive binary and ASCII downloads into the
// chosen file, what failures leave behind, the connect and idle limits,
// progress and cancel on the UI thread, uploads stored aside and renamed.
#include "platform/ftp_client.h"
#include "platform/ini_file.h"
#include "tests/support/ftp_server.h"
#include "tests/support/smtp_sink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using platform::FtpClient;
using platform::FtpResult;
using platform::FtpTransferType;
using test_support::FtpTestServer;

namespace {

// All 256 byte values, then CR LF, a lone LF and CR LF. A binary transfer that dropped a byte or
// changed a line end would not match.
QByteArray everyByte() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b += static_cast<char>(i);
    return b + "\r\nline\nend\r\n";
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so an expected empty or real content
    // never matches by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // A failed ASSERT here only leaves this helper, and the test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

platform::FtpServer loopback(int port, const QString &user = QStringLiteral("anonymous"),
                            std::chrono::seconds connect = std::chrono::seconds(3)) {
    platform::FtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.user = user;
    s.limits.connect = connect;
    // The idle limit is fixed at two seconds. The stalling test's lower bound of 1500 ms depends
    // on this.
    s.limits.idle = std::chrono::seconds(2);
    return s;
}

FtpTestServer::Options silentGreeting() {
    FtpTestServer::Options o;
    o.silentGreeting = true;
    return o;
}
// The server stops answering once it gets the named command.
FtpTestServer::Options stalling(const QString &command) {
    FtpTestServer::Options o;
    o.stall = command;
    return o;
}
// The server's sending is capped at this many bytes per second, so a large download takes a known
// time.
FtpTestServer::Options sendingAtMost(int bytesPerSecond) {
    FtpTestServer::Options o;
    o.sendLimit = bytesPerSecond;
    return o;
}

// Each test gets a fresh server, client and temporary directory. startServer must run before m_ftp
// is used, since only it points the client at the server's port. Members are destroyed in reverse
// order, so the client goes before the server it talks to.
class FtpClientTest : public ::testing::Test {
protected:
    void startServer(FtpTestServer::Options options = {}) {
        m_server = std::make_unique<FtpTestServer>(options);
        ASSERT_TRUE(m_server->start()) << m_server->failure().toStdString();
        m_ftp.setServer(loopback(m_server->port()));
    }
    QString local(const QString &name) const { return m_local.filePath(name); }
    QStringList localFiles() const {
        // Hidden files are listed too, so a leftover partial or temporary download would be
        // counted.
        return QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    std::unique_ptr<FtpTestServer> m_server;
    FtpClient m_ftp;
    QTemporaryDir m_local;
};

TEST_F(FtpClientTest, DownloadsFromTheFolderPassiveAndBinaryUnderCodePage949Names) {
    startServer();
    const QString names[] = {QString::fromUtf8("똠 계약서.pdf"), QString::fromUtf8("쌰뷁_견적(2).xls"),
                             QStringLiteral("plain.dat")};
    for (const QString &n : names)
        m_server->put(QStringLiteral("Market/") + n, everyByte() + n.toUtf8());
    ASSERT_TRUE(m_ftp.connectToServer().ok());
    for (const QString &n : names) {
        const FtpResult r = m_ftp.download(QStringLiteral("Market"), n, local(n), FtpTransferType::Binary);
        ASSERT_TRUE(r.ok()) << n.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(readFile(local(n)), everyByte() + n.toUtf8()) << n.toStdString();
    }
    const QStringList cmds = m_server->commands();
    // A single USER shows the connection made by connectToServer is reused for all three files.
    EXPECT_EQ(cmds.filter(QStringLiteral("USER ")).size(), 1) << "one login for the three files";
    EXPECT_TRUE(cmds.contains(QStringLiteral("USER anonymous")));
    // The server's log masks the password as "***".
    EXPECT_TRUE(cmds.contains(QStringLiteral("PASS ***")));
    EXPECT_TRUE(cmds.contains(QStringLiteral("CWD Market")));
    EXPECT_TRUE(cmds.contains(QStringLiteral("TYPE I")));
    EXPECT_FALSE(cmds.contains(QStringLiteral("TYPE A")));
    for (const QString &n : names)
        EXPECT_TRUE(cmds.contains(QStringLiteral("RETR ") + n)) << n.toStdString();
    // Passive mode means at least one of EPSV or PASV was sent, and neither active-mode command
    // was.
    EXPECT_FALSE(cmds.filter(QStringLiteral("EPSV")).isEmpty() && cmds.filter(QStringLiteral("PASV")).isEmpty());
    EXPECT_TRUE(cmds.filter(QStringLiteral("PORT")).isEmpty());
    EXPECT_TRUE(cmds.filter(QStringLiteral("EPRT")).isEmpty());
    // Three files and nothing else: no temporary file is left beside the downloads.
    EXPECT_EQ(localFiles().size(), 3) << localFiles().join(", ").toStdString();
}

TEST_F(FtpClientTest, AsciiAsksForTypeAAndAnExistingLocalFileIsOverwritten) {
    startServer();
    m_server->put(QString::fromUtf8("Market/메모.txt"), "first\nsecond\n");
    // The old file is far longer than the new content, so the download must truncate it, not just
    // write over its start.
    writeFile(local(QStringLiteral("memo.txt")), QByteArray(5000, 'x'));
    const FtpResult r = m_ftp.download(QStringLiteral("Market"), QString::fromUtf8("메모.txt"),
                                       local(QStringLiteral("memo.txt")), FtpTransferType::Ascii);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(m_server->commands().contains(QStringLiteral("TYPE A")));
    // CR LF is folded to LF before comparing, because an ASCII transfer may change line ends.
    EXPECT_EQ(readFile(local(QStringLiteral("memo.txt"))).replace("\r\n", "\n"), QByteArray("first\nsecond\n"));
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("memo.txt")});
}

TEST_F(FtpClientTest, AFailedDownloadLeavesTheLocalFileAsItWas) {
    startServer();
    m_server->put(QStringLiteral("Market/there.txt"), "content");
    writeFile(local(QStringLiteral("kept.txt")), "what was there");
    struct FailCase {
        const char *what;
        QString folder, name, localPath;
    } cases[] = {
        {"missing file", "Market", "not-there.txt", local("kept.txt")},
        {"missing folder", "Archive", "there.txt", local("kept.txt")},
        {"local folder missing", "Market", "there.txt", local("no/such/folder/x.txt")},
    };
    // A missing remote file, a missing remote folder and a missing local folder are each a
    // Transfer failure with an error text. Each leaves kept.txt as it was and no other file
    // behind.
    for (const FailCase &c : cases) {
        const FtpResult r = m_ftp.download(c.folder, c.name, c.localPath);
        EXPECT_EQ(r.failure, FtpResult::Failure::Transfer) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(readFile(local(QStringLiteral("kept.txt"))), QByteArray("what was there")) << c.what;
        EXPECT_EQ(localFiles(), QStringList{QStringLiteral("kept.txt")}) << c.what;
    }
}

TEST_F(FtpClientTest, ConnectFailuresAreToldApartFromTransferFailures) {
    struct ConnectCase {
        const char *what;
        FtpTestServer::Options options;
        QString user;
        bool closedPort;
    } cases[] = {
        {"nothing listens", {}, "anonymous", true},
        {"no greeting within the connect limit", silentGreeting(), "anonymous", false},
        {"login refused", {}, "someone", false},
    };
    for (const ConnectCase &c : cases) {
        FtpTestServer server(c.options);
        // A loopback port with nothing listening. It is used only when the case wants a closed
        // port; otherwise the started server's port replaces it.
        int port = test_support::closedLoopbackPort();
        if (!c.closedPort) {
            ASSERT_TRUE(server.start()) << server.failure().toStdString();
            port = server.port();
        }
        FtpClient ftp;
        // The connect limit is one second, so each case must fail well inside the five seconds
        // allowed.
        ftp.setServer(loopback(port, c.user, std::chrono::seconds(1)));
        QElapsedTimer t;
        t.start();
        const FtpResult r = ftp.download(QStringLiteral("Market"), QStringLiteral("a.txt"), local("a.txt"));
        EXPECT_EQ(r.failure, FtpResult::Failure::Connect) << c.what << ": " << r.error.toStdString();
        EXPECT_LT(t.elapsed(), 5000) << c.what;
        EXPECT_FALSE(ftp.isConnected()) << c.what;
        // No RETR in any case: nothing was asked for before the login succeeded.
        EXPECT_TRUE(server.commands().filter(QStringLiteral("RETR")).isEmpty()) << c.what;
        EXPECT_TRUE(localFiles().isEmpty()) << c.what;
    }
}

TEST_F(FtpClientTest, AServerThatStopsAnsweringEndsTheTransferAtTheIdleLimit) {
    startServer(stalling(QStringLiteral("RETR")));
    m_server->put(QStringLiteral("Market/a.txt"), "content");
    writeFile(local(QStringLiteral("a.txt")), "before");
    QElapsedTimer t;
    t.start();
    const FtpResult r = m_ftp.download(QStringLiteral("Market"), QStringLiteral("a.txt"), local(QStringLiteral("a.txt")));
    EXPECT_EQ(r.failure, FtpResult::Failure::Transfer) << r.error.toStdString();
    // The stall starts at RETR, so the two-second idle limit ends the transfer. The bounds leave
    // room for timing on a busy machine.
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(readFile(local(QStringLiteral("a.txt"))), QByteArray("before"));
}

TEST_F(FtpClientTest, ProgressAndCancelRunOnTheUiThreadWhileBytesMove) {
    startServer(sendingAtMost(200'000));
    // 600,000 bytes at 200,000 bytes per second take about three seconds.
    const QByteArray big(600'000, 'z');
    m_server->put(QStringLiteral("Market/big.bin"), big);

    // A whole download: the UI's timers keep firing, progress rises to the size.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QList<QPair<qint64, qint64>> seen;
    auto connection = QObject::connect(&m_ftp, &FtpClient::progress, [&](qint64 done, qint64 total) { seen.append({done, total}); });
    FtpResult r = m_ftp.download(QStringLiteral("Market"), QStringLiteral("big.bin"), local(QStringLiteral("big.bin")));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // More than 20 ticks of a 10 ms timer show the event loop keeps running while download() is
    // blocked.
    EXPECT_GT(ticks, 20);
    ASSERT_FALSE(seen.isEmpty());
    // The last report is the full size over the full size, and the counts in between never go
    // down.
    EXPECT_EQ(seen.last(), qMakePair(qint64(big.size()), qint64(big.size())));
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].first, seen[i].first);
    QObject::disconnect(connection);

    // Cancelled from the UI thread part way: the local file stays as it was.
    writeFile(local(QStringLiteral("big.bin")), "old");
    // The cancel comes from the progress slot once more than 100,000 bytes have arrived, about
    // half a second in. The 2.5-second bound is well below the three seconds the whole file would
    // take.
    connection = QObject::connect(&m_ftp, &FtpClient::progress, [&](qint64 done, qint64) {
        if (done > 100'000)
            m_ftp.cancel();
    });
    QElapsedTimer t;
    t.start();
    r = m_ftp.download(QStringLiteral("Market"), QStringLiteral("big.bin"), local(QStringLiteral("big.bin")));
    EXPECT_EQ(r.failure, FtpResult::Failure::Cancelled) << r.error.toStdString();
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_EQ(readFile(local(QStringLiteral("big.bin"))), QByteArray("old"));
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("big.bin")});
    QObject::disconnect(connection);

    // The cut connection is closed; the next call logs in again and works.
    EXPECT_FALSE(m_ftp.isConnected());
    r = m_ftp.download(QStringLiteral("Market"), QStringLiteral("big.bin"), local(QStringLiteral("big.bin")));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(readFile(local(QStringLiteral("big.bin"))), big);
    // Two logins in all: the cancelled download ran on the first connection, and only the download
    // after it logged in again.
    EXPECT_EQ(m_server->commands().filter(QStringLiteral("USER ")).size(), 2);
}

TEST_F(FtpClientTest, UploadsAreStoredAsideAndRenamedAndListingsReadCodePage949) {
    startServer();
    m_server->put(QStringLiteral("Market/old.txt"), "x");
    const QString name = QString::fromUtf8("똠방각하 계약서.hwp");
    writeFile(local(QStringLiteral("src.hwp")), everyByte());
    FtpResult r = m_ftp.upload(local(QStringLiteral("src.hwp")), QStringLiteral("Market"), name);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(m_server->get(QStringLiteral("Market/") + name), everyByte());
    // Only the final name appears in the listing; the aside name is gone after the rename.
    EXPECT_EQ(m_server->files(QStringLiteral("Market")), QStringList({QStringLiteral("old.txt"), name}));
    const QStringList cmds = m_server->commands();
    const QStringList stores = cmds.filter(QStringLiteral("STOR "));
    ASSERT_EQ(stores.size(), 1);
    // The text after "STOR " is the aside name.
    const QString aside = stores.first().mid(5);
    EXPECT_NE(aside, name);
    EXPECT_TRUE(cmds.contains(QStringLiteral("RNFR ") + aside));
    EXPECT_TRUE(cmds.contains(QStringLiteral("RNTO ") + name));

    // Replacing an existing file; a local file that cannot be read sends nothing.
    writeFile(local(QStringLiteral("src.hwp")), "second");
    ASSERT_TRUE(m_ftp.upload(local(QStringLiteral("src.hwp")), QStringLiteral("Market"), name).ok());
    EXPECT_EQ(m_server->get(QStringLiteral("Market/") + name), QByteArray("second"));
    r = m_ftp.upload(local(QStringLiteral("missing.hwp")), QStringLiteral("Market"), QStringLiteral("m.hwp"));
    EXPECT_EQ(r.failure, FtpResult::Failure::Transfer);
    // Into a folder that does not exist: refused, nothing left behind.
    r = m_ftp.upload(local(QStringLiteral("src.hwp")), QStringLiteral("Nowhere"), QStringLiteral("n.hwp"));
    EXPECT_EQ(r.failure, FtpResult::Failure::Transfer);
    // Still two STORs: neither the unreadable local file nor the missing folder led to any data
    // being sent.
    EXPECT_EQ(m_server->commands().filter(QStringLiteral("STOR ")).size(), 2);
    // A rename the server refuses (a folder holds the name): the part stored
    // aside is taken away again.
    QDir().mkpath(m_server->root() + QStringLiteral("/Market/folder.hwp"));
    r = m_ftp.upload(local(QStringLiteral("src.hwp")), QStringLiteral("Market"), QStringLiteral("folder.hwp"));
    EXPECT_EQ(r.failure, FtpResult::Failure::Transfer);
    EXPECT_EQ(m_server->commands().filter(QStringLiteral("STOR ")).size(), 3);
    // The third STOR did happen, yet the listing is unchanged, so the aside file was removed
    // again.
    EXPECT_EQ(m_server->files(QStringLiteral("Market")), QStringList({QStringLiteral("old.txt"), name}));

    QStringList names;
    ASSERT_TRUE(m_ftp.list(QStringLiteral("Market"), &names).ok());
    names.sort();
    // The listing includes the directory created for the refused rename.
    EXPECT_EQ(names, QStringList({QStringLiteral("folder.hwp"), QStringLiteral("old.txt"), name}));
}

TEST_F(FtpClientTest, NamesThatCouldLeaveTheFolderOrInjectCommandsAreRefusedBeforeConnecting) {
    startServer();
    struct NameCase {
        const char *what;
        QString folder, name;
    } cases[] = {
        {"parent folder", "..", "a.txt"},
        {"parent in the name", "Market", ".."},
        {"slash in the name", "Market", "x/a.txt"},
        {"backslash", "Market", "..\\a.txt"},
        {"command after a line end", "Market", "a.txt\r\nDELE b.txt"},
        {"no name", "Market", ""},
    };
    for (const NameCase &c : cases) {
        const FtpResult r = m_ftp.download(c.folder, c.name, local(QStringLiteral("x")));
        EXPECT_EQ(r.failure, FtpResult::Failure::Transfer) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        const FtpResult u = m_ftp.upload(local(QStringLiteral("x")), c.folder, c.name);
        EXPECT_FALSE(u.ok()) << c.what;
    }
    // The server saw no command at all, not even a login, so each name was refused before
    // connecting.
    EXPECT_TRUE(m_server->commands().isEmpty()) << m_server->commands().join(" | ").toStdString();
    // Without the trailing true, the name's code page 949 bytes are percent-encoded. With it, the
    // UTF-8 bytes are used.
    EXPECT_EQ(FtpClient::remotePath(QStringLiteral("Market"), QString::fromUtf8("똠 a.txt"), nullptr),
              QByteArray("/Market/%8Cc%20a.txt"));
    EXPECT_EQ(FtpClient::remotePath(QStringLiteral("Market"), QString::fromUtf8("똠 a.txt"), nullptr, true),
              QByteArray("/Market/%EB%98%A0%20a.txt"));

    // A name with no code page 949 form, on a server of code page 949 names:
    // refused once the connection knows its encoding; nothing is moved.
    const QString emoji = QString::fromUtf8("表😀.txt");
    FtpResult r = m_ftp.download(QStringLiteral("Market"), emoji, local(QStringLiteral("x")));
    EXPECT_EQ(r.failure, FtpResult::Failure::Transfer);
    EXPECT_TRUE(r.error.contains(QStringLiteral("코드 페이지 949"))) << r.error.toStdString();
    r = m_ftp.upload(local(QStringLiteral("x")), QStringLiteral("Market"), emoji);
    EXPECT_FALSE(r.ok());
    // The login did happen, but no transfer or rename command did.
    EXPECT_TRUE(m_server->commands().filter(QRegularExpression(QStringLiteral("^(RETR|STOR|RNTO) "))).isEmpty())
        << m_server->commands().join(" | ").toStdString();
}

// Names travel as the server takes them: a standard server (pyftpdlib as it
// comes) offers UTF8 in its FEAT reply and gets UTF-8 names after "OPTS UTF8
// ON" (which it refuses; the transfer goes on); a server of code page 949
// names offers no UTF8 and gets code page 949. Korean names down, up and in
// listings, on both.
TEST(FtpNameEncodingTest, KoreanNamesDownAndUpOnAUtf8AndACodePage949Server) {
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8 server" : "code page 949 server");
        FtpTestServer::Options o;
        o.utf8 = utf8;
        FtpTestServer server(o);
        ASSERT_TRUE(server.start()) << server.failure().toStdString();
        const QString quote = QString::fromUtf8("한빛전자_견적서.xls");
        server.put(QStringLiteral("Market/") + quote, everyByte());
        QTemporaryDir local;
        FtpClient ftp;
        ftp.setServer(loopback(server.port()));
        ASSERT_TRUE(ftp.connectToServer().ok());
        // namesInUtf8 follows whether the server offered UTF8 in its FEAT reply.
        EXPECT_EQ(ftp.namesInUtf8(), utf8);
        FtpResult r = ftp.download(QStringLiteral("Market"), quote, local.filePath("q.xls"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(readFile(local.filePath("q.xls")), everyByte());

        const QString up = QString::fromUtf8("똠방각하 계약서.hwp");
        writeFile(local.filePath("src.hwp"), "contract");
        r = ftp.upload(local.filePath("src.hwp"), QStringLiteral("Market"), up);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(server.get(QStringLiteral("Market/") + up), QByteArray("contract"));
        QStringList names;
        ASSERT_TRUE(ftp.list(QStringLiteral("Market"), &names).ok());
        names.sort();
        QStringList expected{quote, up};
        expected.sort();
        EXPECT_EQ(names, expected);

        const QStringList cmds = server.commands();
        EXPECT_TRUE(cmds.contains(QStringLiteral("FEAT")));
        EXPECT_TRUE(cmds.contains(QStringLiteral("RETR ") + quote));
        EXPECT_TRUE(cmds.contains(QStringLiteral("RNTO ") + up));
        const int opts = cmds.indexOf(QStringLiteral("OPTS UTF8 ON"));
        if (utf8) {
            ASSERT_GE(opts, 0);
            // OPTS UTF8 ON comes before the first CWD, so every path afterwards travels as UTF-8.
            EXPECT_LT(opts, cmds.indexOf(QStringLiteral("CWD Market"))) << cmds.join(" | ").toStdString();
        } else {
            EXPECT_EQ(opts, -1) << cmds.join(" | ").toStdString();
        }
    }
}

// A setting forces either encoding: UTF-8 names to a server that does not
// offer them are sent as UTF-8 (FEAT not asked), code page 949 names to a
// UTF-8 server as code page 949, which that server cannot find.
TEST(FtpNameEncodingTest, TheSettingForcesEitherEncoding) {
    FtpTestServer::Options o;
    o.utf8 = true;
    FtpTestServer server(o);
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    const QString name = QString::fromUtf8("한빛전자_견적서.xls");
    server.put(QStringLiteral("Market/") + name, "x");
    QTemporaryDir local;
    FtpClient ftp;
    platform::FtpServer s = loopback(server.port());
    // The forced code page 949 setting skips FEAT and sends names the UTF-8 server cannot find, so
    // the download fails.
    s.names = platform::FtpNameEncoding::Cp949;
    ftp.setServer(s);
    ASSERT_TRUE(ftp.connectToServer().ok());
    EXPECT_FALSE(ftp.namesInUtf8());
    EXPECT_FALSE(ftp.download(QStringLiteral("Market"), name, local.filePath("a")).ok());
    EXPECT_FALSE(server.commands().contains(QStringLiteral("FEAT")));
    // Dropping the connection lets the next connectToServer log in again under the changed
    // setting.
    ftp.disconnectFromServer();
    s.names = platform::FtpNameEncoding::Utf8;
    ftp.setServer(s);
    ASSERT_TRUE(ftp.connectToServer().ok());
    EXPECT_TRUE(ftp.namesInUtf8());
    EXPECT_TRUE(ftp.download(QStringLiteral("Market"), name, local.filePath("b")).ok());
    EXPECT_FALSE(server.commands().contains(QStringLiteral("FEAT")));

    struct Case {
        const char *ini;
        platform::FtpNameEncoding names;
    } const cases[] = {
        {"", platform::FtpNameEncoding::Auto},
        {"[FTP]\r\nNameEncoding=utf8\r\n", platform::FtpNameEncoding::Utf8},
        {"[FTP]\r\nNameEncoding=UTF-8\r\n", platform::FtpNameEncoding::Utf8},
        {"[ftp]\r\nnameencoding=CP949\r\n", platform::FtpNameEncoding::Cp949},
        {"[FTP]\r\nNameEncoding=latin1\r\n", platform::FtpNameEncoding::Auto},
    };
    // Section and key are read without regard to case. "utf8", "UTF-8" and "CP949" are recognised;
    // an empty file or an unknown value means Auto.
    for (const Case &c : cases)
        EXPECT_EQ(platform::loadFtpNameEncoding(platform::IniFile::fromText(QByteArray(c.ini))), c.names) << c.ini;
}

TEST_F(FtpClientTest, DisconnectThenConnectLogsInAgain) {
    startServer();
    ASSERT_TRUE(m_ftp.connectToServer().ok());
    EXPECT_TRUE(m_ftp.isConnected());
    m_ftp.disconnectFromServer();
    EXPECT_FALSE(m_ftp.isConnected());
    ASSERT_TRUE(m_ftp.connectToServer().ok());
    // Two USERs: the reconnect logged in again instead of reusing the closed session.
    EXPECT_EQ(m_server->commands().filter(QStringLiteral("USER ")).size(), 2);
}

TEST(FtpLimitsTest, ReadFromTheFtpSectionWithDefaults) {
    struct LimitCase {
        const char *ini;
        int connect, idle;
    } cases[] = {
        {"", 15, 60},
        {"[FTP]\r\nConnectTimeout=5\r\nIdleTimeout=120\r\n", 5, 120},
        {"[ftp]\r\nconnecttimeout=7\r\n", 7, 60},
        {"[FTP]\r\nConnectTimeout=abc\r\nIdleTimeout=0\r\n", 15, 60},
        {"[FTP]\r\nConnectTimeout=-3\r\n", 15, 60},
    };
    for (const LimitCase &c : cases) {
        const auto l = platform::FtpLimits::load(platform::IniFile::fromText(QByteArray(c.ini)));
        EXPECT_EQ(l.connect, std::chrono::seconds(c.connect)) << c.ini;
        EXPECT_EQ(l.idle, std::chrono::seconds(c.idle)) << c.ini;
    }
}

} // namespace
