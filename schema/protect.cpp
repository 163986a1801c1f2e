/*
 * Encodes and decodes protected values: protectText draws an 8-byte nonce from the system
 * generator, XORs the UTF-8 text with a key stream that applyStream hashes per 32-byte block
 * (numbered by blockBytes), appends the checkBytes tag and writes it all as hex after "P1:".
 * unprotectText takes the same steps back and hands the stored text back at any mismatch.
 * protectColumn and protectDemoColumns take the key from the connection's parameters;
 * protectDemoColumns reads a column's plain values first and updates them only after its reading
 * query is closed.
 */
#include "schema/protect.h"

#include "db/query.h"

#include <QCryptographicHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>

namespace schema {
namespace protect_detail {

// The block number is written most significant byte first: block 1 gives 00 00 00 01 and block 258
// gives 00 00 01 02.
QByteArray blockBytes(quint32 block) {
    QByteArray b(4, '\0');
    b[0] = static_cast<char>((block >> 24) & 0xff);
    b[1] = static_cast<char>((block >> 16) & 0xff);
    b[2] = static_cast<char>((block >> 8) & 0xff);
    b[3] = static_cast<char>(block & 0xff);
    return b;
}

// XOR undoes itself, so one call both protects and opens. A fresh 32-byte hash is made at each
// multiple of 32: byte 40 uses block 1 at position 8. The data comes by value, so the caller's
// array keeps its bytes.
QByteArray applyStream(const QByteArray &key, const QByteArray &nonce, QByteArray data) {
    QByteArray ks;
    for (int i = 0; i < data.size(); ++i) {
        if (i % 32 == 0)
            ks = QCryptographicHash::hash(key + nonce + blockBytes(static_cast<quint32>(i / 32)),
                                          QCryptographicHash::Sha256);
        data[i] = static_cast<char>(data[i] ^ ks[i % 32]);
    }
    return data;
}

// Only the first 4 bytes of the hash are kept; unprotectText compares them to tell a key that
// opens the value from one that does not.
QByteArray checkBytes(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain) {
    return QCryptographicHash::hash(QByteArrayLiteral("check") + key + nonce + plain,
                                    QCryptographicHash::Sha256)
        .left(4);
}

} // namespace protect_detail

using namespace protect_detail;

bool isProtected(const QString &stored) { return stored.startsWith(QLatin1String("P1:")); }

// Empty text gives empty output with no nonce. Otherwise the output has 3 + 2 × (8 + n + 4)
// characters for n UTF-8 bytes, so "abc" gives 33.
QString protectText(const QString &key, const QString &plain) {
    if (plain.isEmpty())
        return QString();
    const QByteArray k = key.toUtf8();
    QByteArray nonce(8, '\0');
    for (int i = 0; i < 8; ++i)
        nonce[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray p = plain.toUtf8();
    const QByteArray body = applyStream(k, nonce, p);
    return QStringLiteral("P1:") + QString::fromLatin1((nonce + body + checkBytes(k, nonce, p)).toHex());
}

// The stored text comes back unchanged when the key is empty, the prefix is missing, a digit is
// not hex, the digit count is odd, fewer than 12 bytes remain (nonce and check) or the check does
// not match.
QString unprotectText(const QString &key, const QString &stored) {
    if (key.isEmpty() || !isProtected(stored))
        return stored;
    const QString hex = stored.mid(3);
    for (const QChar c : hex)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return stored;
    if (hex.size() % 2 != 0)
        return stored;
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    if (raw.size() < 12)
        return stored;
    const QByteArray k = key.toUtf8();
    const QByteArray nonce = raw.left(8);
    // The body lies between the nonce and the check: 15 raw bytes give a 3-byte body from offset
    // 8.
    const QByteArray plain = applyStream(k, nonce, raw.mid(8, raw.size() - 12));
    if (checkBytes(k, nonce, plain) != raw.right(4))
        return stored;
    return QString::fromUtf8(plain);
}

// Empty text returns before the key check, so clearing a column works without a key.
QString protectColumn(db::Connection &c, const QString &plain) {
    if (plain.isEmpty())
        return QString();
    if (c.params().protectKey.isEmpty())
        throw db::DbError(QStringLiteral("보호 컬럼의 키(ProtectKey)가 설정되어 있지 않습니다."));
    return protectText(c.params().protectKey, plain);
}

// Each column is handled alone. Its plain rows are gathered in memory before any UPDATE runs, so
// the reading query is not open while its own table changes. Values that already start with "P1:"
// are skipped, so calling this again protects nothing twice.
void protectDemoColumns(db::Connection &c, const QString &table, const QString &key, const QStringList &columns) {
    if (c.params().protectKey.isEmpty())
        return;
    for (const QString &column : columns) {
        QList<QPair<QString, QString>> rows;
        db::Query q(c, QStringLiteral("SELECT %1 AS K, %2 AS V FROM %3 WHERE %2 IS NOT NULL").arg(key, column, table));
        for (q.open(); !q.eof(); q.next())
            if (!isProtected(q.str(QStringLiteral("V"))))
                rows.append({q.str(QStringLiteral("K")), q.str(QStringLiteral("V"))});
        q.close();
        for (const auto &r : rows) {
            db::Query u(c, QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3 = :k").arg(table, column, key));
            u.setParam(QStringLiteral("v"), protectColumn(c, r.second));
            u.setParam(QStringLiteral("k"), r.first);
            u.exec();
        }
    }
}

} // namespace schema
