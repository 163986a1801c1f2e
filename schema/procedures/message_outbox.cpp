#include "schema/procedures/message_outbox.h"

#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/protect.h"

namespace schema::procedures {

namespace {

constexpr int kMaxTextLength = 2000;
constexpr int kMaxBarcodeLength = 40;
constexpr int kMaxReferenceLength = 20;

// The mobile number as digits only, or an empty text when it is none.
QString mobileDigits(const QString &typed) {
    QString digits;
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString();
        digits += ch;
    }
    if (!digits.startsWith(QLatin1String("01")) || digits.size() < 10 || digits.size() > 11)
        return QString();
    return digits;
}

bool lettersAndDigits(const QString &text) {
    for (const QChar ch : text) {
        const bool ok = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
                        (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                        (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

qint64 queueMessage(db::Connection &c, const OutboxMessage &message) {
    if (!c.inTransaction())
        throw db::ProcedureError(QStringLiteral("메시지는 저장하는 트랜잭션 안에서만 보낼 수 있습니다."));
    const QString recipient = mobileDigits(message.recipient);
    if (recipient.isEmpty())
        throw db::ProcedureError(QStringLiteral("핸드폰 번호가 올바르지 않습니다: %1").arg(message.recipient));
    if (message.text.trimmed().isEmpty())
        throw db::ProcedureError(QStringLiteral("보낼 내용이 없습니다."));
    if (message.text.size() > kMaxTextLength)
        throw db::ProcedureError(
            QStringLiteral("보낼 내용이 너무 깁니다 (%1자까지).").arg(kMaxTextLength));
    if (message.barcode.size() > kMaxBarcodeLength || !lettersAndDigits(message.barcode))
        throw db::ProcedureError(QStringLiteral("바코드가 올바르지 않습니다: %1").arg(message.barcode));
    if (message.reference.size() > kMaxReferenceLength)
        throw db::ProcedureError(QStringLiteral("참조 번호가 너무 깁니다: %1").arg(message.reference));

    db::dialect::lockForAllocation(c, QStringLiteral("MSG_OUTBOX.MSG_NO"));
    db::Query next(c, QStringLiteral("SELECT COALESCE(MAX(MSG_NO), 0) + 1 AS N FROM MSG_OUTBOX"));
    next.open();
    const qint64 no = next.int64(QStringLiteral("N"));
    next.close();

    db::Query ins(c, QStringLiteral(
                         "INSERT INTO MSG_OUTBOX (MSG_NO, RECIPIENT, MSG_TEXT, BARCODE, REF_NO, STATUS, "
                         "U_EMP_NO, U_IP, U_DATE) VALUES (:no, :recipient, :text, :barcode, :ref, :status, "
                         ":emp, :ip, :stamp)"));
    ins.setParam(QStringLiteral("no"), no);
    ins.setParam(QStringLiteral("recipient"), protectColumn(c, recipient));
    ins.setParam(QStringLiteral("text"), message.text);
    ins.setParam(QStringLiteral("barcode"), message.barcode);
    ins.setParam(QStringLiteral("ref"), message.reference);
    ins.setParam(QStringLiteral("status"), QString::fromUtf16(kOutboxWaiting));
    ins.setParam(QStringLiteral("emp"), message.empNo);
    ins.setParam(QStringLiteral("ip"), message.ip);
    ins.setParam(QStringLiteral("stamp"), db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMddHHmmss")));
    ins.exec();
    return no;
}

} // namespace schema::procedures
