/*
 * Runs the Python SMTP sink as a child process that stores each accepted message in a temporary
 * folder, and reads those messages back. start() turns the options into script arguments and hands
 * them to startPythonServer, along with where to put the port and the failure text. received()
 * then reads msg-1.json, msg-2.json and so on, each with its .eml, and the destructor stops the
 * process.
 */
#include "tests/support/smtp_sink.h"

#include "tests/support/python_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace test_support {

QStringList ReceivedMail::header(const QString &name) const {
    QStringList out;
    // Header names match case-insensitively; an absent header gives an empty list.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            out << h.second;
    return out;
}

SmtpSink::SmtpSink() : SmtpSink(Options{}) {}
SmtpSink::SmtpSink(Options options) : m_options(std::move(options)) {}

SmtpSink::~SmtpSink() { stopPythonServer(m_process.get()); }

bool SmtpSink::start() {
    QStringList args{QStringLiteral(PILO_SOURCE_DIR "/tests/support/smtp_sink.py"), m_dir.path()};
    for (const QString &a : m_options.refuseRcpt)
        args << QStringLiteral("--refuse-rcpt") << a;
    if (m_options.refuseData)
        args << QStringLiteral("--refuse-data");
    if (m_options.silent)
        args << QStringLiteral("--silent");
    m_process = std::make_unique<QProcess>();
    return startPythonServer(*m_process, args, QStringLiteral("python3-aiosmtpd"), &m_port, &m_failure);
}

QList<ReceivedMail> SmtpSink::received() const {
    QList<ReceivedMail> out;
    // Counting starts at 1 and stops at the first file that cannot be opened, so a gap in the
    // numbering hides every later message.
    for (int n = 1;; ++n) {
        QFile json(m_dir.filePath(QStringLiteral("msg-%1.json").arg(n)));
        if (!json.open(QIODevice::ReadOnly))
            break;
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        ReceivedMail m;
        m.mailFrom = o.value(QStringLiteral("mail_from")).toString();
        for (const auto &v : o.value(QStringLiteral("rcpt_tos")).toArray())
            m.rcptTos << v.toString();
        for (const auto &v : o.value(QStringLiteral("headers")).toArray()) {
            const QJsonArray h = v.toArray();
            // Each header is a two-element array: name, then value.
            m.headers << qMakePair(h.at(0).toString(), h.at(1).toString());
        }
        m.subject = o.value(QStringLiteral("subject")).toString();
        m.charset = o.value(QStringLiteral("charset")).toString();
        m.transferEncoding = o.value(QStringLiteral("transfer_encoding")).toString();
        // The body comes base64-encoded in the JSON, so any bytes survive the trip.
        m.body = QByteArray::fromBase64(o.value(QStringLiteral("body_b64")).toString().toLatin1());
        for (const auto &v : o.value(QStringLiteral("defects")).toArray())
            m.defects << v.toString();
        QFile raw(m_dir.filePath(QStringLiteral("msg-%1.eml").arg(n)));
        // A missing .eml leaves raw empty but keeps the message.
        if (raw.open(QIODevice::ReadOnly))
            m.raw = raw.readAll();
        out << m;
    }
    return out;
}

int closedLoopbackPort() {
    QTcpServer s;
    // Port 0 lets the system pick a free port; 0 is returned when even that fails.
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = s.serverPort();
    s.close();
    return port;
}

} // namespace test_support
