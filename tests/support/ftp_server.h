#pragma once
// The loopback FTP server of tests/support/ftp_server.py (pyftpdlib under
// /usr/bin/python3) started for one test on 127.0.0.1, port 0: anonymous
// read and write access to a temporary folder, file names in code page 949
// (or UTF-8 with Options::utf8), and the commands it received.
//
//   test_support::FtpTestServer server;              // or server(options)
//   ASSERT_TRUE(server.start()) << server.failure();
//   server.put("Market/똠.txt", bytes);
//   ... connect to 127.0.0.1:server.port() ...
//   EXPECT_TRUE(server.commands().contains("TYPE I"));
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace test_support {

class FtpTestServer {
public:
    struct Options {
        bool silentGreeting = false;   // accepts and never greets
        QString stall;                 // a command never answered ("RETR")
        int sendLimit = 0;             // bytes a second of file data, 0 = no limit
        bool refuseAnonymous = false;  // the anonymous login is refused
        bool utf8 = false;             // names in UTF-8 and UTF8 in FEAT, as pyftpdlib comes
    };
    FtpTestServer();
    explicit FtpTestServer(Options options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool start();
    QString failure() const { return m_failure; }
    int port() const { return m_port; }
    QString root() const;                                  // the served folder
    void put(const QString &relativePath, const QByteArray &bytes) const;   // folders made as needed
    QByteArray get(const QString &relativePath) const;     // empty when missing
    QStringList files(const QString &relativeFolder) const;   // names in a served folder
    QStringList commands() const;                          // "CMD ARG", in order

private:
    Options m_options;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_failure;
};

} // namespace test_support
