/*
 * Sends one plain-text mail over SMTP with libcurl and blocks until done. sendMail checks the
 * host, the port and every address, builds the whole message in memory with buildMailMessage, and
 * lets libcurl pull it through readMessage. Meanwhile watchReplies keeps the last 4xx or 5xx line
 * the server sent; both callbacks share one Exchange. The body travels as UTF-8 with CR LF line
 * ends in base64 lines, and the subject as encoded words. No TLS is asked for and proxies are
 * bypassed.
 */
#include "platform/smtp_client.h"

#include "platform/network_address.h"

#include <QLocale>
#include <QRandomGenerator>

#include "platform/curl_library.h"

#include <cstring>
#include <memory>

namespace platform {
namespace smtp_detail {

constexpr int kMaxEncodedBytes = 45;   // 60 base64 characters: "=?UTF-8?B?" + 60 + "?=" is 72

bool isAtext(QChar c) {
    // Everything outside printable ASCII is rejected first, so isLetterOrNumber only ever sees
    // ASCII letters and digits.
    if (c.unicode() > 0x7e || c.unicode() <= 0x20)
        return false;
    return c.isLetterOrNumber() || QStringLiteral("!#$%&'*+-/=?^_`{|}~").contains(c);
}

// Normalises every line end to CR LF.
QByteArray crlfText(const QString &text) {
    QString t = text;
    // Collapsing CR LF and lone CR to LF before expanding keeps CR LF from doubling: "a\r\nb\rc"
    // becomes "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray bytes = t.toUtf8();
    bytes.replace("\n", "\r\n");
    return bytes;
}

QByteArray base64Lines(const QByteArray &data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    // Every line, the last included, holds at most 76 characters and ends in CR LF; 100 bytes give
    // 136 characters, so lines of 76 and 60.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        out += b64.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// "Wed, 16 Dec 2026 10:30:53 +0900"
QByteArray rfc5322Date(const QDateTime &now) {
    // The C locale keeps day and month names in English whatever the system locale. An offset of
    // 32400 s is 540 min, "+0900", and -12600 s gives "-0330".
    const QLocale c = QLocale::c();
    const int offset = now.offsetFromUtc() / 60;
    const int a = offset < 0 ? -offset : offset;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(a / 60, 2, 10, QLatin1Char('0'))
                             .arg(a % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(now, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// Header "Name: a, b, c", folded before an item that would pass 78 characters.
QByteArray addressHeader(const char *name, const QStringList &addresses) {
    QByteArray out = QByteArray(name) + ": ";
    qsizetype lineLength = out.size();
    for (int i = 0; i < addresses.size(); ++i) {
        const QByteArray item = addresses[i].toLatin1() + (i + 1 < addresses.size() ? "," : "");
        if (i > 0) {
            // The test counts the separating space. After a fold the line holds only the leading
            // space, so its length restarts at 1. The first item is never folded, however long.
            if (lineLength + 1 + item.size() > 78) {
                out += "\r\n ";
                lineLength = 1;
            } else {
                out += ' ';
                ++lineLength;
            }
        }
        out += item;
        lineLength += item.size();
    }
    return out + "\r\n";
}

// Shared by readMessage and watchReplies through their user pointers: the message, how much of it
// libcurl has taken, and the server's last refusal.
struct Exchange {
    QByteArray data;
    qsizetype sent = 0;
    QByteArray refusal;      // the last refusal (4xx, 5xx) the server sent
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user) {
    auto *x = static_cast<Exchange *>(user);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(x->data.size() - x->sent);
    // Copies at most the room libcurl offers; returning 0 once everything is sent ends the upload.
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, x->data.constData() + x->sent, n);
    x->sent += static_cast<qsizetype>(n);
    return n;
}

int watchReplies(CURL *, curl_infotype type, char *data, size_t size, void *user) {
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *x = static_cast<Exchange *>(user);
    for (const QByteArray &line : QByteArray(data, static_cast<qsizetype>(size)).split('\n')) {
        const QByteArray l = line.trimmed();
        // Lines beginning with 4 or 5 are refusals, and each overwrites the one before, so only
        // the last is kept. Returning 0 is what libcurl expects from a debug callback.
        if (l.size() >= 3 && (l[0] == '4' || l[0] == '5'))
            x->refusal = l;
    }
    return 0;
}

struct CurlDeleter {
    void operator()(CURL *c) const { libcurl().easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist *l) const { libcurl().slist_free_all(l); }
};

// The text without anything that could end a header line.
QByteArray printableAscii(const QString &text) {
    // Dropping CR, LF and non-ASCII keeps the mailer name from starting another header line.
    QByteArray out;
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += char(c.unicode());
    return out;
}

QString domainOf(const QString &address) { return address.mid(address.lastIndexOf(QLatin1Char('@')) + 1); }

} // namespace smtp_detail

using namespace smtp_detail;

bool isValidMailAddress(const QString &address) {
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    // at <= 0 rejects a missing '@' and an empty local part. The last '@' splits the address, so
    // in "a@b@c" the local part "a@b" fails on '@'. An empty atom rejects "a..b", ".a" and "a.".
    if (at <= 0 || at > 64 || address.size() > 254)
        return false;
    const QString local = address.left(at);
    for (const QString &atom : local.split(QLatin1Char('.'))) {
        if (atom.isEmpty())
            return false;
        for (QChar c : atom)
            if (!isAtext(c))
                return false;
    }
    return isValidHostName(address.mid(at + 1));
}

bool isValidMailHost(const QString &host) { return isValidHostName(host); }

QStringList splitRecipients(const QString &field) {
    QStringList out;
    for (const QString &piece : field.split(QLatin1Char(','))) {
        const QString a = piece.trimmed();
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

QByteArray encodeHeaderText(const QString &text) {
    QString clean;
    clean.reserve(text.size());
    // Control characters become spaces so a CR or LF in a subject cannot end the header.
    for (QChar c : text)
        clean += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QLatin1Char(' ') : c;
    if (clean.isEmpty())
        return {};
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // One whole character: a surrogate pair stays together.
        qsizetype n = 1;
        if (clean[i].isHighSurrogate() && i + 1 < clean.size() && clean[i + 1].isLowSurrogate())
            n = 2;
        const QByteArray ch = clean.mid(i, n).toUtf8();
        i += n - 1;
        // Example: Hangul syllables take 3 UTF-8 bytes each, so 15 fill one 45-byte chunk and 20
        // make two encoded words, joined by CR LF and a space. No character is split across words.
        if (chunk.size() + ch.size() > kMaxEncodedBytes)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

QByteArray buildMailMessage(const MailMessage &message, const QString &mailer, const QDateTime &now) {
    // The Message-ID joins the UTC time to the millisecond, this random 64-bit number in hex and
    // the sender's domain.
    const QByteArray id = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray m;
    m += "Date: " + rfc5322Date(now) + "\r\n";
    m += "From: " + message.from.toLatin1() + "\r\n";
    m += "Reply-To: " + message.from.toLatin1() + "\r\n";
    m += addressHeader("To", message.to);
    m += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    m += "Message-ID: <" + now.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz")).toLatin1() + "." + id + "@" +
         domainOf(message.from).toLatin1() + ">\r\n";
    m += "X-Mailer: " + printableAscii(mailer) + "\r\n";
    m += "X-Priority: 3 (Normal)\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    m += base64Lines(crlfText(message.body));
    return m;
}

SmtpResult sendMail(const SmtpServer &server, const MailMessage &message) {
    SmtpResult r;
    if (!isValidMailHost(server.host)) {
        r.error = QStringLiteral("메일서버 주소가 올바르지 않습니다: %1").arg(server.host);
        return r;
    }
    if (server.port <= 0 || server.port > 65535) {
        r.error = QStringLiteral("메일서버 포트가 올바르지 않습니다: %1").arg(server.port);
        return r;
    }
    if (!isValidMailAddress(message.from)) {
        r.error = QStringLiteral("보내는 사람의 메일 주소가 올바르지 않습니다: %1").arg(message.from);
        return r;
    }
    if (message.to.isEmpty()) {
        r.error = QStringLiteral("받는 사람을 입력하십시오.");
        return r;
    }
    for (const QString &to : message.to)
        if (!isValidMailAddress(to)) {
            r.error = QStringLiteral("받는 사람의 메일 주소가 올바르지 않습니다: %1").arg(to);
            return r;
        }

    // Input is checked and the message built before libcurl is loaded, so bad input fails without
    // any network use.
    Exchange x;
    x.data = buildMailMessage(message, server.mailer, QDateTime::currentDateTime());

    QString why;
    if (!CurlLibrary::load(&why)) {
        r.error = QStringLiteral("메일을 보낼 수 없습니다. %1").arg(why);
        return r;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(libcurl().easy_init());
    if (!curl) {
        r.error = QStringLiteral("메일을 보낼 수 없습니다 (libcurl).");
        return r;
    }
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    for (const QString &to : message.to) {
        // slist_append returns the list head, which is the same pointer after the first item.
        // Releasing before reset keeps unique_ptr from freeing the list it then owns again. A
        // failed append leaves the old list owned, and it is freed on return.
        curl_slist *next = libcurl().slist_append(rcpt.get(), ("<" + to.toLatin1() + ">").constData());
        if (!next) {
            r.error = QStringLiteral("메일을 보낼 수 없습니다 (메모리 부족).");
            return r;
        }
        (void)rcpt.release();
        rcpt.reset(next);
    }
    const QByteArray url = "smtp://" + server.host.toLatin1() + ":" + QByteArray::number(server.port);
    const QByteArray from = "<" + message.from.toLatin1() + ">";
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    libcurl().easy_setopt(c, CURLOPT_URL, url.constData());
    libcurl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    libcurl().easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    libcurl().easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    libcurl().easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    libcurl().easy_setopt(c, CURLOPT_UPLOAD, 1L);
    libcurl().easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    libcurl().easy_setopt(c, CURLOPT_READDATA, &x);
    libcurl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeout.count()));
    // The server reply timeout takes whole seconds, rounded up: 1500 ms becomes 2, and 1 ms
    // becomes 1.
    libcurl().easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((server.replyTimeout.count() + 999) / 1000));
    libcurl().easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.totalTimeout.count()));
    libcurl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    libcurl().easy_setopt(c, CURLOPT_NOPROXY, "*");
    libcurl().easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // libcurl calls the debug function only when verbose output is on, so this is needed for
    // watchReplies to see the server's lines.
    libcurl().easy_setopt(c, CURLOPT_VERBOSE, 1L);
    libcurl().easy_setopt(c, CURLOPT_DEBUGFUNCTION, watchReplies);
    libcurl().easy_setopt(c, CURLOPT_DEBUGDATA, &x);

    const CURLcode code = libcurl().easy_perform(c);
    if (code == CURLE_OK) {
        r.ok = true;
        return r;
    }
    // The error is libcurl's own text, or the generic text for the code when the buffer stayed
    // empty, followed by the server's last refusal line when there was one.
    r.error = QString::fromUtf8(errorText[0] ? errorText : libcurl().easy_strerror(code));
    if (!x.refusal.isEmpty())
        r.error += QStringLiteral("\r\n") + QString::fromUtf8(x.refusal);
    return r;
}

} // namespace platform
