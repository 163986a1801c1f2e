#pragma once
// The message outbox (MSG_OUTBOX): texts for mobile phones that a procedure
// issuing a coupon or voucher leaves for the suite's message sender. A
// message is queued inside the caller's transaction, so it exists exactly
// when the row it announces was saved; a rollback takes it away. Queuing
// never sends and never marks anything as sent: a queued message has the
// status "대기" until the sender, outside this module, takes it.
//
//   db::Transaction tx(c, true);
//   ... write the coupon ...
//   schema::procedures::queueMessage(c, {.recipient = mobile, .text = text,
//       .barcode = couponNo, .reference = couponNo, .empNo = emp, .ip = ip});
//   tx.commit();
#include "db/connection.h"

#include <QString>

namespace schema::procedures {

struct OutboxMessage {
    QString recipient;   // a mobile number: "01" and 8 or 9 more digits; "-" and blanks allowed
    QString text;        // what the phone shows, 1 to 2000 characters
    QString barcode;     // optional: letters and digits, at most 40
    QString reference;   // optional: the coupon or voucher number, at most 20 characters
    QString empNo;       // U_EMP_NO
    QString ip;          // U_IP
};

// The status of a message waiting for the sender.
inline constexpr const char16_t *kOutboxWaiting = u"대기";

// Checks the message, draws its number under the write lock and writes it
// with the recipient protected (the connection's ProtectKey) and the status
// "대기". Throws db::ProcedureError, writing nothing, when no transaction is
// open or a value is not valid; returns the message number.
qint64 queueMessage(db::Connection &c, const OutboxMessage &message);

// The text composed of a send's title lines and text: the lines that are
// not empty, one under the other.
QString composeSendText(const QString &title1, const QString &title2, const QString &text);

// PR_FEI100MS_01: one send of the web-member target list. ASEND_DATE
// ("YYYYMMDD"), ATITLE1, ATITLE2, ASEND_TEXT, ARECIPIENTS (the mobile
// numbers, one a line), AU_EMP_NO, AU_IP; VSEND_SEQ gives the sequence drawn
// for the date. Writes the send to FE100MS and queues one message per
// recipient; a recipient that is no mobile number refuses the whole send.
void registerMessageProcedures();

} // namespace schema::procedures
