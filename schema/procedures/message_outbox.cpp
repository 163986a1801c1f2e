/*
 * Queues phone messages in MSG_OUTBOX and registers PR_FEI100MS_01, which records one send in
 * FE100MS and then queues one message per recipient. queueMessage checks the recipient, text,
 * barcode and reference. It then takes the allocation lock, draws MSG_NO as the highest stored
 * plus one, and inserts the row with status kOutboxWaiting. sendToMembers checks the date, titles,
 * body and recipient lines, and draws SEND_SEQ for the date the same way. It writes the send row,
 * then hands every recipient to queueMessage under one shared reference. Both need a transaction
 * already open on the connection.
 */
#include "schema/procedures/message_outbox.h"

#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/protect.h"

#include <QDate>

namespace schema::procedures {

namespace {

constexpr int kMaxTextLength = 2000;
constexpr int kMaxBarcodeLength = 40;
constexpr int kMaxReferenceLength = 20;

// The mobile number as digits only, or an empty text when it is none.
QString mobileDigits(const QString &typed) {
    // Dashes and blanks are dropped and any other non-digit refuses the number, so "010-1234-5678"
    // gives "01012345678" while "+82..." gives an empty text.
    QString digits;
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString();
        digits += ch;
    }
    // Only 10 or 11 digits starting "01" pass; "0212345678" has 10 digits but is refused.
    if (!digits.startsWith(QLatin1String("01")) || digits.size() < 10 || digits.size() > 11)
        return QString();
    return digits;
}

// An empty text passes this check, which is what lets a message go without a barcode.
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
    // A text of blanks only is refused, but the length limit counts the untrimmed text.
    if (message.text.trimmed().isEmpty())
        throw db::ProcedureError(QStringLiteral("보낼 내용이 없습니다."));
    if (message.text.size() > kMaxTextLength)
        throw db::ProcedureError(
            QStringLiteral("보낼 내용이 너무 깁니다 (%1자까지).").arg(kMaxTextLength));
    if (message.barcode.size() > kMaxBarcodeLength || !lettersAndDigits(message.barcode))
        throw db::ProcedureError(QStringLiteral("바코드가 올바르지 않습니다: %1").arg(message.barcode));
    if (message.reference.size() > kMaxReferenceLength)
        throw db::ProcedureError(QStringLiteral("참조 번호가 너무 깁니다: %1").arg(message.reference));

    // The lock is taken before MAX is read, so the read and the insert run under it; an empty
    // outbox gives 1.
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
    // Only the digit form is stored, passed through protectColumn; the typed form appears only in
    // the refusal.
    ins.setParam(QStringLiteral("recipient"), protectColumn(c, recipient));
    ins.setParam(QStringLiteral("text"), message.text);
    ins.setParam(QStringLiteral("barcode"), message.barcode);
    ins.setParam(QStringLiteral("ref"), message.reference);
    ins.setParam(QStringLiteral("status"), QString::fromUtf16(kOutboxWaiting));
    ins.setParam(QStringLiteral("emp"), message.empNo);
    ins.setParam(QStringLiteral("ip"), message.ip);
    // The stamp comes from the database clock as 14 digits, not from the client.
    ins.setParam(QStringLiteral("stamp"), db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMddHHmmss")));
    ins.exec();
    return no;
}

// Titles are trimmed and dropped when empty, while the body keeps its own spacing: ("A", " ",
// "hi") gives "A\nhi".
QString composeSendText(const QString &title1, const QString &title2, const QString &text) {
    QStringList lines;
    for (const QString &part : {title1.trimmed(), title2.trimmed()})
        if (!part.isEmpty())
            lines << part;
    if (!text.trimmed().isEmpty())
        lines << text;
    return lines.join(QLatin1Char('\n'));
}

namespace {

constexpr int kMaxTitleLength = 100;

void sendToMembers(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    if (!c.inTransaction())
        throw db::ProcedureError(QStringLiteral("메시지는 저장하는 트랜잭션 안에서만 보낼 수 있습니다."));
    const QString date = call.text(QStringLiteral("ASEND_DATE")).trimmed();
    // Both the length and the calendar are checked, so eight digits naming a 31st in a 30-day
    // month are refused.
    if (date.size() != 8 || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        throw db::ProcedureError(QStringLiteral("발송일자가 올바르지 않습니다: %1").arg(date));
    const QString title1 = call.text(QStringLiteral("ATITLE1")).trimmed();
    const QString title2 = call.text(QStringLiteral("ATITLE2")).trimmed();
    if (title1.size() > kMaxTitleLength || title2.size() > kMaxTitleLength)
        throw db::ProcedureError(QStringLiteral("제목이 너무 깁니다 (%1자까지).").arg(kMaxTitleLength));
    const QString body = call.text(QStringLiteral("ASEND_TEXT"));
    if (body.trimmed().isEmpty())
        throw db::ProcedureError(QStringLiteral("보낼 내용이 없습니다."));
    const QString text = composeSendText(title1, title2, body);
    QStringList recipients;
    // Blank lines are skipped and duplicates are kept, so a number listed twice gets two messages.
    for (const QString &line : call.text(QStringLiteral("ARECIPIENTS")).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            recipients << line.trimmed();
    if (recipients.isEmpty())
        throw db::ProcedureError(QStringLiteral("발송할 회원이 없습니다."));

    db::dialect::lockForAllocation(c, QStringLiteral("FE100MS.SEND_SEQ"));
    // The sequence restarts for each date: the first send of a date gets 1.
    db::Query next(c, QStringLiteral("SELECT COALESCE(MAX(SEND_SEQ), 0) + 1 AS N FROM FE100MS WHERE SEND_DATE = :d"));
    next.setParam(QStringLiteral("d"), date);
    next.open();
    const qint64 seq = next.int64(QStringLiteral("N"));
    next.close();
    const QString emp = call.text(QStringLiteral("AU_EMP_NO"));
    const QString ip = call.text(QStringLiteral("AU_IP"));
    db::Query ins(c, QStringLiteral("INSERT INTO FE100MS (SEND_DATE, SEND_SEQ, TITLE1, TITLE2, SEND_TEXT, TARGET_CNT, "
                                    "U_EMP_NO, U_IP, U_DATE) VALUES (:d, :s, :t1, :t2, :body, :n, :emp, :ip, :stamp)"));
    ins.setParam(QStringLiteral("d"), date);
    ins.setParam(QStringLiteral("s"), seq);
    ins.setParam(QStringLiteral("t1"), title1);
    ins.setParam(QStringLiteral("t2"), title2);
    ins.setParam(QStringLiteral("body"), body);
    // TARGET_CNT is the count of non-blank lines, checked only later one by one in queueMessage.
    ins.setParam(QStringLiteral("n"), qint64(recipients.size()));
    ins.setParam(QStringLiteral("emp"), emp);
    ins.setParam(QStringLiteral("ip"), ip);
    ins.setParam(QStringLiteral("stamp"), db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMddHHmmss")));
    ins.exec();
    // "FEI100", the 8-digit date and "-" take 15 characters, so a sequence of up to 5 digits stays
    // within the 20 that queueMessage accepts.
    const QString reference = QStringLiteral("FEI100%1-%2").arg(date).arg(seq);
    // A recipient that fails its check throws here, after the FE100MS row and the earlier messages
    // were already written in the transaction.
    for (const QString &recipient : recipients)
        queueMessage(c, {.recipient = recipient,
                         .text = text,
                         .barcode = QString(),
                         .reference = reference,
                         .empNo = emp,
                         .ip = ip});
    call.setOut(QStringLiteral("VSEND_SEQ"), seq);
}

} // namespace

void registerMessageProcedures() {
    QList<db::ParamDecl> params =
        db::inParams({"ASEND_DATE", "ATITLE1", "ATITLE2", "ASEND_TEXT", "ARECIPIENTS", "AU_EMP_NO", "AU_IP"});
    // VSEND_SEQ returns the sequence drawn for the date.
    params << db::ParamDecl{QStringLiteral("VSEND_SEQ"), db::ParamDir::Out};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_FEI100MS_01"), params, sendToMembers});
}

} // namespace schema::procedures
