// The mail the SMTP client builds: addresses checked before anything is
// sent, the subject as encoded words that never split a character, headers
// no typed line break can add to, the body in base64 with CR LF line ends.
#include "platform/smtp_client.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace smtp_client_test {

using platform::buildMailMessage;
using platform::encodeHeaderText;
using platform::isValidMailAddress;

struct AddressCase {
    const char *address;
    bool valid;
};

TEST(MailAddress, OnlyPlainAddressesPass) {
    const AddressCase cases[] = {
        {"kim@pilo.kr", true},
        {"a.b+c_d-e@mail.example.com", true},
        {"x@127.0.0.1", true},
        {"", false},
        {"kim", false},
        {"@pilo.kr", false},
        {"kim@", false},
        {"kim@pilo..kr", false},
        {"kim@-pilo.kr", false},
        {".kim@pilo.kr", false},
        {"kim.@pilo.kr", false},
        {"kim pilo@x.kr", false},
        {"<kim@x.kr>", false},
        {"a,b@x.kr", false},
        {"kim@x.kr\r\nRCPT TO:<evil@x.kr>", false},
        {"kim@x.kr\n", false},
        {"김@x.kr", false},
        {"kim@한국.kr", false},
        {"kim@x.kr;", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidMailAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(MailAddress, RecipientFieldSplitsAtCommas) {
    EXPECT_EQ(platform::splitRecipients(QStringLiteral(" a@x.kr, b@y.kr ,,")),
              (QStringList{QStringLiteral("a@x.kr"), QStringLiteral("b@y.kr")}));
    EXPECT_TRUE(platform::splitRecipients(QStringLiteral(" , ")).isEmpty());
}

// Decodes "=?UTF-8?B?...?=" words; fails the test on anything else.
QString decodeWords(const QByteArray &value, int *words) {
    QByteArray utf8;
    *words = 0;
    for (QByteArray w : value.split('\n')) {
        w = w.trimmed();
        EXPECT_LE(w.size(), 75) << w.constData();
        EXPECT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?=")) << w.constData();
        const QByteArray bytes = QByteArray::fromBase64(w.mid(10, w.size() - 12));
        // Each word on its own is whole UTF-8: no character is split.
        const QString alone = QString::fromUtf8(bytes);
        EXPECT_EQ(alone.toUtf8(), bytes) << w.constData();
        EXPECT_FALSE(alone.contains(QChar::ReplacementCharacter)) << w.constData();
        utf8 += bytes;
        ++*words;
    }
    return QString::fromUtf8(utf8);
}

TEST(MailSubject, EncodedWordsHoldWholeCharacters) {
    struct Case {
        QString text;
        QString decoded;
        int minWords;
    };
    const Case cases[] = {
        {QStringLiteral("Hello"), QStringLiteral("Hello"), 1},
        {QStringLiteral("똠쌰뷁 계약 안내"), QStringLiteral("똠쌰뷁 계약 안내"), 1},
        // 15 three-byte syllables fill one word exactly; the 16th starts the next.
        {QString(16, QChar(0xB625)), QString(16, QChar(0xB625)), 2},
        {QStringLiteral("a") + QString(40, QChar(0xC30C)), QStringLiteral("a") + QString(40, QChar(0xC30C)), 3},
        // Characters outside the basic plane stay whole (surrogate pairs).
        {QString::fromUtf8("연회 🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉 안내"), QString::fromUtf8("연회 🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉 안내"), 2},
        // A line break typed into the subject is a space, never a new header.
        {QStringLiteral("안내\r\nBcc: x@y"), QStringLiteral("안내  Bcc: x@y"), 1},
    };
    for (const auto &c : cases) {
        const QByteArray value = encodeHeaderText(c.text);
        // Folding is the only line break, always followed by a space.
        EXPECT_FALSE(QString::fromLatin1(value).contains(QRegularExpression(QStringLiteral("\r\n[^ ]|\r[^\n]|[^\r]\n"))))
            << value.constData();
        int words = 0;
        EXPECT_EQ(decodeWords(value, &words), c.decoded);
        EXPECT_GE(words, c.minWords) << c.text.toStdString();
    }
    EXPECT_TRUE(encodeHeaderText(QString()).isEmpty());
}

TEST(MailMessage, HeadersAndBodyAsSent) {
    platform::MailMessage m;
    m.from = QStringLiteral("kim@pilo.kr");
    m.to = QStringList{QStringLiteral("a@x.kr"), QStringLiteral("b@y.kr")};
    m.subject = QStringLiteral("계약\nBcc: evil@x.kr");
    m.body = QStringLiteral("첫 줄\n.\n..점 둘\r\n끝\r");
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 5, 9), Qt::OffsetFromUTC, 9 * 3600);
    const QByteArray msg = buildMailMessage(m, QStringLiteral("ZKT1.0"), now);
    const qsizetype split = msg.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    const QByteArray head = msg.left(split + 2);
    // Every line ends with CR LF.
    EXPECT_FALSE(QString::fromLatin1(msg).contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList lines = QString::fromLatin1(head).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList names;
    for (const QString &l : lines)
        if (!l.startsWith(QLatin1Char(' ')))
            names << l.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(names, (QStringList{"Date", "From", "Reply-To", "To", "Subject", "Message-ID", "X-Mailer", "X-Priority",
                                  "MIME-Version", "Content-Type", "Content-Transfer-Encoding"}));
    EXPECT_TRUE(head.contains("Date: Tue, 15 Dec 2026 10:05:09 +0900\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("From: kim@pilo.kr\r\nReply-To: kim@pilo.kr\r\nTo: a@x.kr, b@y.kr\r\n"));
    EXPECT_TRUE(head.contains("X-Mailer: ZKT1.0\r\nX-Priority: 3 (Normal)\r\nMIME-Version: 1.0\r\n"));
    EXPECT_TRUE(head.contains("Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n"));
    EXPECT_TRUE(QString::fromLatin1(head).contains(QRegularExpression(QStringLiteral("Message-ID: <[0-9a-f.]+@pilo\\.kr>\r\n"))));
    const QByteArray body = QByteArray::fromBase64(msg.mid(split + 4));
    EXPECT_EQ(body, QStringLiteral("첫 줄\r\n.\r\n..점 둘\r\n끝\r\n").toUtf8());
    for (const QByteArray &l : msg.mid(split + 4).split('\n'))
        EXPECT_LE(l.size(), 77);
}

TEST(MailSend, BadAddressesAreRefusedBeforeConnecting) {
    // Port 1 on loopback: were anything sent, the error would be the
    // transport's, not the check's.
    platform::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = 1;
    platform::MailMessage m;
    m.from = QStringLiteral("kim@pilo.kr");
    m.to = QStringList{QStringLiteral("a@x.kr\r\nDATA")};
    EXPECT_EQ(platform::sendMail(s, m).error, QStringLiteral("받는 사람의 메일 주소가 올바르지 않습니다: a@x.kr\r\nDATA"));
    m.to = QStringList{};
    EXPECT_EQ(platform::sendMail(s, m).error, QStringLiteral("받는 사람을 입력하십시오."));
    m.to = QStringList{QStringLiteral("a@x.kr")};
    m.from = QStringLiteral("kim");
    EXPECT_EQ(platform::sendMail(s, m).error, QStringLiteral("보내는 사람의 메일 주소가 올바르지 않습니다: kim"));
    m.from = QStringLiteral("kim@pilo.kr");
    s.host = QStringLiteral("127.0.0.1/evil?");
    EXPECT_EQ(platform::sendMail(s, m).error, QStringLiteral("메일서버 주소가 올바르지 않습니다: 127.0.0.1/evil?"));
    s.host = QStringLiteral("127.0.0.1");
    const platform::SmtpResult r = platform::sendMail(s, m);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("127.0.0.1"))) << r.error.toStdString();
}

} // namespace smtp_client_test
