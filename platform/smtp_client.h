#pragma once
// One plain-text mail handed to an SMTP server over libcurl: plain SMTP (no
// TLS, no authentication) on the configured port, bounded by a connect time
// limit, a limit on every reply wait and a limit on the whole exchange.
//
// The message is built here, not by the caller: the headers (From, Reply-To,
// To, Subject, Date, Message-ID, X-Mailer, X-Priority, MIME-Version,
// Content-Type text/plain UTF-8, base64 transfer encoding), the subject as
// RFC 2047 encoded words that never split a character, and the body in
// base64 with CR LF line ends. Addresses are checked before any connection is
// made, and no CR or LF typed into a field can reach a header.
//
//   platform::SmtpServer server{host, 25, ...};
//   platform::MailMessage m{from, {to1, to2}, subject, body};
//   const platform::SmtpResult r = platform::sendMail(server, m);
//   if (!r.ok) ErrorBox(r.error);     // the server's or the transport's message
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

namespace platform {

struct SmtpServer {
    QString host;                   // a host name or an IPv4 address
    int port = 25;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds replyTimeout{30'000};   // each wait for a reply
    std::chrono::milliseconds totalTimeout{120'000};  // the whole exchange
    QString mailer = QStringLiteral("ZKT1.0");
};

struct MailMessage {
    QString from;                   // the envelope and header sender, also Reply-To
    QStringList to;                 // the recipients, one address each
    QString subject;
    QString body;                   // line ends as typed (\n, \r\n or \r)
};

struct SmtpResult {
    bool ok = false;
    // Why the mail was not sent: what the server answered or what the
    // transport reported. Empty after success.
    QString error;
};

// True for an address of the form local@domain that can stand in a header
// and an SMTP command as it is: dot-separated atoms of the usual address
// characters before the "@", host-name labels after it. Nothing that could
// end a line or a command (CR, LF, spaces, "<", ">", ",", ";" ...) passes.
bool isValidMailAddress(const QString &address);
// True for a host name (letters, digits, "-" and ".") or an IPv4 address.
bool isValidMailHost(const QString &host);

// The recipient field split at its commas, each address trimmed; empty
// pieces (a trailing comma) are dropped.
QStringList splitRecipients(const QString &field);

// The subject header's value: RFC 2047 "B" encoded words in UTF-8, each at
// most 75 characters and holding whole characters only, folded with CR LF and
// a space. Control characters (CR, LF, tabs ...) become spaces first.
QByteArray encodeHeaderText(const QString &text);

// The whole message as sent in DATA (CR LF line ends). `now` gives the Date
// header and part of the Message-ID.
QByteArray buildMailMessage(const MailMessage &message, const QString &mailer, const QDateTime &now);

// Checks the server and the addresses, then connects and sends; blocks until
// the server has accepted the message or a failure or a time limit ended the
// exchange. Nothing counts as sent unless ok is true.
SmtpResult sendMail(const SmtpServer &server, const MailMessage &message);

} // namespace platform
