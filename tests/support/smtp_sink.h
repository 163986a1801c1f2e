#pragma once
// The loopback SMTP server of tests/support/smtp_sink.py (aiosmtpd under
// /usr/bin/python3) started for one test on 127.0.0.1, port 0, and the
// messages it accepted, as Python's e-mail parser read them.
//
//   test_support::SmtpSink sink;                  // or {.refuseRcpt = {"x@y.kr"}}
//   ASSERT_TRUE(sink.start()) << sink.failure();
//   ... send to 127.0.0.1:sink.port() ...
//   const auto mails = sink.received();
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace test_support {

struct ReceivedMail {
    QString mailFrom;                        // the envelope
    QStringList rcptTos;
    QList<QPair<QString, QString>> headers;  // in order, as sent
    QString subject;                         // decoded
    QString charset;
    QString transferEncoding;
    QByteArray body;                         // decoded
    QStringList defects;                     // what the parser found wrong
    QByteArray raw;                          // the DATA as received

    QStringList header(const QString &name) const;   // every value of that header
};

class SmtpSink {
public:
    struct Options {
        QStringList refuseRcpt;   // answered with 550
        bool refuseData = false;  // the end of DATA answered with 554
        bool silent = false;      // accepts and never answers
    };
    SmtpSink();
    explicit SmtpSink(Options options);
    ~SmtpSink();
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    // Starts the server and waits for its port; false (see failure()) when
    // it cannot.
    bool start();
    QString failure() const { return m_failure; }
    int port() const { return m_port; }
    QList<ReceivedMail> received() const;

private:
    Options m_options;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_failure;
};

// A loopback port on which nothing listens (bound once, then closed).
int closedLoopbackPort();

} // namespace test_support
