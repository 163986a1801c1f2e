/*
 * Builds and reads the card server's fixed-width messages as byte arrays. The templates give the
 * default contents, writeBytes and writeText fill one Field in place, and the read helpers cut a
 * Field out and decode it in code page 949 without failing on short or malformed input.
 * isResponseOf and isWellFormedCode decide whether a received buffer is a readable answer before
 * decodeResponse turns it into strings and a number. wipe clears buffers that held card data.
 */
#include "settlement/card_message.h"

#include "platform/cp949.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace settlement::card {

QByteArray requestTemplate() {
    QByteArray m(RequestLength, ' ');
    writeBytes(m, request::SeqNo1, "0000");
    writeBytes(m, request::SeqNo2, "0000");
    writeBytes(m, request::Kind, ApprovalKind);
    writeBytes(m, request::KeyIn, "A");
    writeBytes(m, request::HalbuMonth, "00");
    writeBytes(m, request::SaleAmt, "00000000");
    return m;
}

QByteArray responseTemplate() {
    QByteArray m(ResponseLength, ' ');
    m.replace(14, 8, "00000000");
    writeBytes(m, response::Kind, ApprovalKind);
    writeBytes(m, response::ErrCode, ">.<;");
    writeBytes(m, response::AgreeAmt, "00000000");
    return m;
}

void writeBytes(QByteArray &message, Field field, const QByteArray &bytes) {
    // A field reaching past the message end is asserted in debug builds and otherwise ignored,
    // leaving the message untouched.
    Q_ASSERT(message.size() >= field.last());
    if (message.size() < field.last())
        return;
    char *dst = message.data() + field.offset();
    // Longer input is cut to the width and shorter input padded with spaces: "AB" written to a
    // 4-byte field gives "AB  ".
    const int n = std::min<int>(static_cast<int>(bytes.size()), field.width);
    std::memcpy(dst, bytes.constData(), static_cast<size_t>(n));
    std::memset(dst + n, ' ', static_cast<size_t>(field.width - n));
}

void writeText(QByteArray &message, Field field, const QString &text) {
    QByteArray encoded = platform::cp949::fixedWidth(text, field.width);
    writeBytes(message, field, encoded);
    // The encoded copy holds the same text as the field, so it is cleared before it goes out of
    // scope.
    wipe(encoded);
}

QByteArray fieldBytes(const QByteArray &message, Field field) {
    // A message ending before the field yields no bytes; one ending inside it yields only the
    // bytes present.
    if (message.size() <= field.offset())
        return QByteArray();
    return message.mid(field.offset(), field.width);
}

QString decodeField(const QByteArray &bytes) {
    // Walk the characters: ASCII takes one byte, anything from 0x81 up leads a
    // pair. A lead byte with no partner left is what remains of a character
    // the field's end cut in two; it is dropped rather than shown as garbage.
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Example: the bytes "A" followed by 0xB0 step past "A"; then 0xB0 is a lead byte with no
        // partner, so end becomes 1 and only "A" is decoded.
        if (b < 0x81 || b == 0xFF) {
            ++i;
        } else if (i + 1 < bytes.size()) {
            i += 2;
        } else {
            end = i;
            break;
        }
    }
    return platform::cp949::decode(end == bytes.size() ? bytes : bytes.left(end));
}

QString readText(const QByteArray &message, Field field) {
    return decodeField(fieldBytes(message, field));
}

QString readTrimmed(const QByteArray &message, Field field) {
    return readText(message, field).trimmed();
}

qint64 readNumber(const QByteArray &message, Field field) {
    // Trimming lets a space-padded amount such as "  1500  " read as 1500.
    const QByteArray digits = fieldBytes(message, field).trimmed();
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? n : 0;
}

QString formatNumber(qint64 value, int width) {
    // Example: formatNumber(1500, 8) gives "00001500", while formatNumber(123456789, 8) keeps
    // "12345678".
    QString s = QString::number(value < 0 ? -value : value).rightJustified(width, QLatin1Char('0'));
    if (value < 0)
        s.prepend(QLatin1Char('-'));
    return s.left(width);
}

int clampHalbuMonth(int months) {
    // 0 or 1 month (or a negative count) becomes a lump sum 0; 12 stays 12; 150 becomes 99.
    if (months < 2)
        return 0;
    return std::min(months, 99);
}

bool isResponseOf(const QByteArray &raw, bool approval) {
    return raw.size() == ResponseLength
        && fieldBytes(raw, response::Kind) == QByteArray(approval ? ApprovalKind : CancellationKind);
}

bool isWellFormedCode(const QByteArray &raw) {
    const QByteArray code = fieldBytes(raw, response::ErrCode);
    // A message ending inside the code field gives fewer than four bytes and is refused here.
    if (code.size() != response::ErrCode.width)
        return false;
    for (const char ch : code)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

ResponseFields decodeResponse(const QByteArray &raw) {
    ResponseFields f;
    f.kind = readTrimmed(raw, response::Kind);
    f.errCode = readText(raw, response::ErrCode);
    f.compCode = readText(raw, response::CompCode);
    f.compName = readText(raw, response::CompName);
    f.balgupsaName = readText(raw, response::BalgupsaName);
    // The field carries a two-digit year, so YYMMDD becomes 20YYMMDD; a blank field gives just
    // "20".
    f.agreeDate = QStringLiteral("20") + readTrimmed(raw, response::AgreeDate);
    f.agreeNo = readTrimmed(raw, response::AgreeNo);
    f.agreeAmt = readNumber(raw, response::AgreeAmt);
    f.note = readTrimmed(raw, response::Note);
    f.kamaengNo = readText(raw, response::KamaengNo);
    return f;
}

void wipe(QByteArray &buffer) {
    // Writing through data() on a shared buffer would first make a private copy and zero only that
    // copy, leaving the shared bytes as they were.
    if (!buffer.isEmpty() && !buffer.isDetached()) {
        // Shared with another holder: only our reference goes.
        buffer = QByteArray();
        return;
    }
    if (!buffer.isEmpty())
        explicit_bzero(buffer.data(), static_cast<size_t>(buffer.size()));
    buffer.clear();
}

} // namespace settlement::card
