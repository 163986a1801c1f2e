// Mobile coupons and gondola vouchers; each send leaves one message in the
// outbox (message_outbox.h) inside the caller's transaction.
//
// PR_FEI070_01, a travel-agency coupon of a banquet's sports line: AGUBUN
// "I" without ACOUPONNO issues a new coupon (a "46" member number drawn
// from its range), "I" with a number re-sends it (refused once its validity
// has ended, or when it is not the line's), "C" ends an existing coupon on
// ATODATE without a message. FE070MS records "신규", "재발송" or "취소".
//
// PR_FEI090_01, a group banquet's coupon: "TOT" is the banquet's one coupon
// (SEQ_NO 0, no outlet), "DIV" the coupon of one contract line (SEQ_NO = the
// line's FUNC_CODE x 100 + KEY_SEQ, with its outlet, menu, unit price, use
// date and count; the barcode is the banquet number and SEQ_NO in three
// digits, so one per line). A send for a coupon that exists re-sends it: a
// "재발송" entry with what was sent is added and the "신규" entry stays as
// the coupon was made; the latest entry is the coupon as it stands. One
// whose validity (its latest entry's) has ended is renewed only with a
// validity that reaches today.
//
// PR_FEI080_01, the gondola substitute voucher of a package reservation:
// the reservation's "50" voucher is made (number drawn from its range) or
// its mobile and reason are updated, and sent.
//
// Mobiles are stored protected everywhere; the procedures refuse what the
// screens refuse, with the screens' texts.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/member_numbers.h"
#include "schema/procedures/message_outbox.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

#include <QDate>

namespace schema::procedures {

namespace coupon_proc_detail {

using contract_detail::Values;

// Largest head count headCount accepts; it matches the four-digit length limit checked on the
// text.
constexpr qint64 kMaxHeads = 9999;
// Remarks limit counted in QString characters after trimming, not in code page 949 bytes as the
// name checks are.
constexpr int kMaxRemarks = 100;

// Screen texts thrown as ProcedureError; the validators below reuse them so each refusal reads as
// the screen's own.
const QString kNoUser = QStringLiteral("사용자명이 등록되지 않았습니다.");
const QString kNoCount = QStringLiteral("이용인원이 등록되지 않았습니다.");
const QString kNoMobile = QStringLiteral("핸드폰번호가 등록되지 않았습니다.");
const QString kBadPeriod = QStringLiteral("사용기간을 확인하세요.");
const QString kExpired = QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다.");
const QString kNoReason = QStringLiteral("곤도라 대체쿠폰 발송사유를 입력하세요");
// History kinds written to H_GUBUN of FE070MS and FE090MS: a first send, a later send of the same
// coupon, and a cancel.
const QString kNew = QStringLiteral("신규");
const QString kResend = QStringLiteral("재발송");
const QString kCancel = QStringLiteral("취소");

// Turns eight-character yyyyMMdd text into yyyy-MM-dd for the message texts; any other length is
// returned unchanged, so an empty date stays empty.
QString fmtYmd(const QString &ymd) {
    return ymd.size() == 8 ? ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6) : ymd;
}

// A user's name: more than three bytes of code page 949 (one Hangul
// syllable or three Latin letters are too short).
QString userName(db::ProcedureCall &call, const char *param) {
    // Trimmed first, so surrounding blanks do not count toward the byte length.
    const QString name = call.text(QString::fromLatin1(param)).trimmed();
    if (platform::cp949::byteLength(name) <= 3)
        throw db::ProcedureError(kNoUser);
    return name;
}

// A head count: a whole number above 0.
qint64 headCount(const QString &text, const QString &message) {
    const QString t = text.trimmed();
    // Length is checked before conversion so a long digit run is refused without reaching
    // toLongLong; "0" fails the lower bound, "10000" fails on length, "12" returns 12.
    if (!contract_detail::isDigitText(t) || t.size() > 4 || t.toLongLong() < 1 || t.toLongLong() > kMaxHeads)
        throw db::ProcedureError(message);
    return t.toLongLong();
}

// A mobile number: "01" and 8 or 9 more digits; "-" and blanks are left out.
QString mobileNumber(const QString &typed) {
    // Example: "010-1234 5678" keeps the eleven digits "01012345678"; "02-123-4567" fails on the
    // prefix, and an empty text fails because it does not start with "01".
    QString digits;
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' '))
            continue;
        // Any character other than a digit, a hyphen or a blank refuses the whole number rather
        // than being dropped.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw db::ProcedureError(kNoMobile);
        digits += ch;
    }
    if (!digits.startsWith(QLatin1String("01")) || digits.size() < 10 || digits.size() > 11)
        throw db::ProcedureError(kNoMobile);
    return digits;
}

// Returns the trimmed remarks; an empty text is allowed and comes back empty.
QString remarks(db::ProcedureCall &call, const char *param) {
    const QString r = call.text(QString::fromLatin1(param)).trimmed();
    if (r.size() > kMaxRemarks)
        throw db::ProcedureError(QStringLiteral("비고는 %1자까지 입력할 수 있습니다.").arg(kMaxRemarks));
    return r;
}

// Validated use period as eight-digit texts, copied from AFROMDATE and ATODATE.
struct Period {
    QString from, to;
};
Period period(db::ProcedureCall &call) {
    Period p{call.text(QStringLiteral("AFROMDATE")).trimmed(), call.text(QStringLiteral("ATODATE")).trimmed()};
    // The texts are compared as strings, which orders eight-digit dates the same way as days;
    // equal from and to is a one-day period.
    if (!contract_detail::isYmdText(p.from) || !contract_detail::isYmdText(p.to) || p.from > p.to)
        throw db::ProcedureError(kBadPeriod);
    return p;
}

// Binds each name/value pair, then returns the first column of the first row as text, or an empty
// string when no row comes back; a NULL column also reads as empty.
QString couponScalar(db::Connection &c, const QString &sql, const Values &params) {
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Next history number for a key: an empty or NULL MAX (no entries yet) converts to 0, so the first
// entry gets 1, and after entries 1 to 3 the next is 4.
qint64 nextEntry(db::Connection &c, const QString &sql, const Values &key) {
    return couponScalar(c, sql, key).toLongLong() + 1;
}

// Staff number and IP of the caller, copied into the history rows and onto each queued message.
QString sender(db::ProcedureCall &call) { return call.text(QStringLiteral("AU_EMP_NO")); }
QString senderIp(db::ProcedureCall &call) { return call.text(QStringLiteral("AU_IP")); }

// ------------------------------------------------------------ PR_FEI070_01

struct AgencyCoupon {
    // Stays false when no "46" member row exists under the number; the other fields are then
    // empty.
    bool found = false;
    // Coupon fields as kept in BA040MS: event number in MAIN_MEMBER_NO, line number in
    // PASSWORD_NO, user in COMPANY_NAME, head count as text in BIRTH_DAY, protected mobile in
    // MOBILE_TEL.
    QString eventNo, seqNo, from, to, user, inwon, mobile, remarks;
};

// The LIKE '46%' condition means a member number of another group, such as a "50" voucher, is
// reported as not found instead of being read as a coupon.
AgencyCoupon loadAgencyCoupon(db::Connection &c, const QString &couponNo) {
    db::Query q(c, QStringLiteral("SELECT MAIN_MEMBER_NO, PASSWORD_NO, USE_DATE_FROM, USE_DATE_TO, COMPANY_NAME, "
                                  "BIRTH_DAY, MOBILE_TEL, MEMBER_REMARK FROM BA040MS "
                                  "WHERE MEMBER_NO = :no AND MEMBER_NO LIKE '46%'"));
    q.setParam(QStringLiteral("no"), couponNo);
    q.open();
    AgencyCoupon k;
    if (q.eof())
        return k;
    k.found = true;
    k.eventNo = q.str(QStringLiteral("MAIN_MEMBER_NO"));
    k.seqNo = q.str(QStringLiteral("PASSWORD_NO"));
    k.from = q.str(QStringLiteral("USE_DATE_FROM"));
    k.to = q.str(QStringLiteral("USE_DATE_TO"));
    k.user = q.str(QStringLiteral("COMPANY_NAME"));
    k.inwon = q.str(QStringLiteral("BIRTH_DAY"));
    k.mobile = q.str(QStringLiteral("MOBILE_TEL"));
    k.remarks = q.str(QStringLiteral("MEMBER_REMARK"));
    return k;
}

// Refuses a coupon that does not exist or that was issued for another banquet or line, comparing
// the stored event and line texts exactly with the trimmed inputs.
AgencyCoupon existingAgencyCoupon(db::Connection &c, const QString &couponNo, const QString &eventNo,
                                  const QString &seqNo) {
    AgencyCoupon k = loadAgencyCoupon(c, couponNo);
    if (!k.found)
        throw db::ProcedureError(QStringLiteral("등록되지 않은 쿠폰입니다: %1").arg(couponNo));
    if (k.eventNo != eventNo || k.seqNo != seqNo)
        throw db::ProcedureError(QStringLiteral("이 연회 항목의 쿠폰이 아닙니다: %1").arg(couponNo));
    return k;
}

// Appends one FE070MS row with the next SEQ_NO for the coupon; each caller first takes the lock on
// "FE070MS." plus the coupon number, so the MAX read and the insert run under it.
void writeAgencyHistory(db::Connection &c, const QString &couponNo, const QString &kind, const QString &eventNo,
                        const QString &eventName, const QString &from, const QString &to, const QString &user,
                        const QVariant &inwon, const QString &protectedMobile, const QString &remarks,
                        db::ProcedureCall &call) {
    const qint64 seq =
        nextEntry(c, QStringLiteral("SELECT MAX(SEQ_NO) FROM FE070MS WHERE COUPON_NO = :no"), {{QStringLiteral("no"), couponNo}});
    contract_detail::insertRow(c, QStringLiteral("FE070MS"),
                               {{QStringLiteral("COUPON_NO"), couponNo},
                                {QStringLiteral("SEQ_NO"), seq},
                                {QStringLiteral("H_GUBUN"), kind},
                                {QStringLiteral("EVENT_NO"), eventNo},
                                {QStringLiteral("EVENT_NAME"), eventName},
                                {QStringLiteral("DATE_FROM"), from},
                                {QStringLiteral("DATE_TO"), to},
                                {QStringLiteral("USER_NAME"), user},
                                {QStringLiteral("USE_INWON"), inwon},
                                {QStringLiteral("MOBILE_NUMBER"), protectedMobile},
                                {QStringLiteral("REMARKS"), remarks},
                                {QStringLiteral("U_EMP_NO"), sender(call)},
                                {QStringLiteral("U_IP"), senderIp(call)},
                                {QStringLiteral("U_DATE"), contract_detail::nowStamp(c)}});
}

// "I" issues or re-sends and queues a message; "C" only changes the coupon's end date and records
// it, queuing nothing.
void sendAgencyCoupon(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    // Upper-cased after trimming, so " i " is taken as "I"; any other value, including empty, is
    // refused before anything is read or written.
    const QString gubun = call.text(QStringLiteral("AGUBUN")).trimmed().toUpper();
    if (gubun != QLatin1String("I") && gubun != QLatin1String("C"))
        throw db::ProcedureError(QStringLiteral("처리구분이 올바르지 않습니다: %1").arg(gubun));
    const QString couponNo = call.text(QStringLiteral("ACOUPONNO")).trimmed();
    const QString eventNo = call.text(QStringLiteral("AEVENTNO")).trimmed();
    const QString seqNo = call.text(QStringLiteral("ASEQNO")).trimmed();
    // Audit columns built once from the call and appended to every BA040MS insert and update
    // below.
    const Values audit = contract_detail::auditValues(call);

    if (gubun == QLatin1String("C")) {
        if (couponNo.isEmpty())
            throw db::ProcedureError(QStringLiteral("취소할 쿠폰번호가 없습니다."));
        // Only the end date is taken on cancel; the user, head count, mobile and start date in the
        // history come from the stored coupon.
        const QString to = call.text(QStringLiteral("ATODATE")).trimmed();
        if (!contract_detail::isYmdText(to))
            throw db::ProcedureError(kBadPeriod);
        // The lock comes before the ownership check and the history insert so the coupon's history
        // numbering runs under it.
        db::dialect::lockForAllocation(c, QStringLiteral("FE070MS.") + couponNo);
        const AgencyCoupon k = existingAgencyCoupon(c, couponNo, eventNo, seqNo);
        // The cancel ends the coupon by setting its end date to ATODATE; the row itself stays.
        contract_detail::updateRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), couponNo}},
                                   Values{{QStringLiteral("USE_DATE_TO"), to},
                                          {QStringLiteral("U_SYS_DATE"), contract_detail::todayYmd(c)}} +
                                       audit);
        // Empty when the banquet header is missing; the history then records an empty event name.
        const QString eventName = couponScalar(c, QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = :e"),
                                               {{QStringLiteral("e"), eventNo}});
        // Head count stored as text is written back as a number, or NULL when none was stored; a
        // blank AREMARKS keeps the stored remarks, otherwise the new remarks are checked against
        // the limit.
        writeAgencyHistory(c, couponNo, kCancel, eventNo, eventName, k.from, to, k.user,
                           k.inwon.isEmpty() ? QVariant() : QVariant(k.inwon.toLongLong()), k.mobile,
                           call.text(QStringLiteral("AREMARKS")).trimmed().isEmpty() ? k.remarks
                                                                                     : remarks(call, "AREMARKS"),
                           call);
        // No message is queued for a cancel.
        return;
    }

    // Checked in this order, so with several bad inputs the user-name message is the one shown,
    // then head count, mobile, period and remarks.
    const QString user = userName(call, "AUSENAME");
    const qint64 inwon = headCount(call.text(QStringLiteral("AUSEINWON")), kNoCount);
    const QString mobile = mobileNumber(call.text(QStringLiteral("AMOBILENO")));
    const Period p = period(call);
    const QString note = remarks(call, "AREMARKS");

    // The line must be a FUNC_CODE '3' line of this banquet; the join also requires the banquet
    // header to exist.
    db::Query line(c, QStringLiteral("SELECT A.EVENT_NAME, B.STATUS_CODE FROM FA010MS A JOIN FA013MS B "
                                     "ON B.EVENT_NO = A.EVENT_NO WHERE A.EVENT_NO = :e AND B.FUNC_CODE = '3' "
                                     "AND B.KEY_SEQ = :s"));
    line.setParam(QStringLiteral("e"), eventNo);
    // An ASEQNO that is not all digits is bound as -1 instead of being converted.
    line.setParam(QStringLiteral("s"), contract_detail::isDigitText(seqNo) ? seqNo.toLongLong() : -1);
    line.open();
    if (line.eof())
        throw db::ProcedureError(QStringLiteral("연회의 스포츠 항목이 아닙니다: %1 / %2").arg(eventNo, seqNo));
    // Only a line in status "Y" can receive a coupon; any other status gets the cancelled-line
    // message.
    if (line.str(QStringLiteral("STATUS_CODE")) != QLatin1String("Y"))
        throw db::ProcedureError(QStringLiteral("취소된 항목에는 쿠폰을 발송할 수 없습니다."));
    // A name typed on the screen wins over the stored EVENT_NAME; the coupon, its history and the
    // message all use the chosen one.
    QString eventName = call.text(QStringLiteral("AEVENTNAME")).trimmed();
    if (eventName.isEmpty())
        eventName = line.str(QStringLiteral("EVENT_NAME"));
    // Closed before the coupon writes run on the same connection.
    line.close();

    // Only the protected form is stored in BA040MS and FE070MS; the plain digits go only to the
    // outbox as the recipient.
    const QString protectedMobile = protectColumn(c, mobile);
    // Columns written both on issue and on re-send, so a re-send also replaces the period, user,
    // head count, mobile and remarks with the new inputs.
    const Values coupon{{QStringLiteral("MEMBER_NAME"), eventName},
                        {QStringLiteral("USE_DATE_FROM"), p.from},
                        {QStringLiteral("USE_DATE_TO"), p.to},
                        {QStringLiteral("COMPANY_NAME"), user},
                        {QStringLiteral("MOBILE_TEL"), protectedMobile},
                        {QStringLiteral("BIRTH_DAY"), QString::number(inwon)},
                        {QStringLiteral("MEMBER_REMARK"), note},
                        {QStringLiteral("U_SYS_DATE"), contract_detail::todayYmd(c)}};
    QString number = couponNo;
    QString kind = kNew;
    if (number.isEmpty()) {
        // A fresh number from the "46" range; its history lock is taken before the coupon row and
        // first history entry are written.
        number = drawMemberNumber(c, QStringLiteral("46"), QStringLiteral("쿠폰"), audit);
        db::dialect::lockForAllocation(c, QStringLiteral("FE070MS.") + number);
        // MAIN_MEMBER_NO and PASSWORD_NO keep the banquet and line so that existingAgencyCoupon
        // can match later re-sends and cancels against them.
        contract_detail::insertRow(c, QStringLiteral("BA040MS"),
                                   Values{{QStringLiteral("MEMBER_NO"), number},
                                          {QStringLiteral("MEMBER_GROUP_CODE"), QStringLiteral("46")},
                                          {QStringLiteral("MAIN_MEMBER_NO"), eventNo},
                                          {QStringLiteral("PASSWORD_NO"), seqNo}} +
                                       coupon + audit);
    } else {
        db::dialect::lockForAllocation(c, QStringLiteral("FE070MS.") + number);
        const AgencyCoupon k = existingAgencyCoupon(c, number, eventNo, seqNo);
        // Judged on the stored end date, not the new ATODATE: a coupon whose stored end is before
        // today cannot be re-sent even with a later period.
        if (k.to < contract_detail::todayYmd(c))
            throw db::ProcedureError(kExpired);
        contract_detail::updateRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), number}}, coupon + audit);
        kind = kResend;
    }
    // Every "I" call adds one history entry, "신규" for a drawn number and "재발송" for a given one.
    writeAgencyHistory(c, number, kind, eventNo, eventName, p.from, p.to, user, inwon, protectedMobile, note, call);
    // The ADAESOGUBUN text goes before the head count with a trailing blank, so "A" and 3 give "(A
    // 3명)" and a blank gives "(3명)".
    const QString daeso = call.text(QStringLiteral("ADAESOGUBUN")).trimmed();
    queueMessage(c, {.recipient = mobile,
                     .text = QStringLiteral("[%1] 모바일 쿠폰\n쿠폰번호: %2\n이용자: %3 (%4%5명)\n사용기간: %6 ~ %7")
                                 .arg(eventName, number, user, daeso.isEmpty() ? QString() : daeso + QLatin1Char(' '),
                                      QString::number(inwon), fmtYmd(p.from), fmtYmd(p.to)),
                     .barcode = number,
                     .reference = number,
                     .empNo = sender(call),
                     .ip = senderIp(call)});
}


// ------------------------------------------------------------ PR_FEI090_01

const QStringList &hubulChoices() {
    // Accepted AHUBULGUBUN values after trimming: blank or one of the two bracketed labels,
    // matched exactly including their inner spaces.
    static const QStringList c = {QString(), QStringLiteral("[ 직  불 ]"), QStringLiteral("[ 후  불 ]")};
    return c;
}

// "TOT" and "DIV" both add one FE090MS entry under the banquet and SEQ_NO and queue a message;
// only "DIV" reads and checks the line inputs.
void sendBanquetCoupon(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString gubun = call.text(QStringLiteral("AGUBUN")).trimmed().toUpper();
    if (gubun != QLatin1String("TOT") && gubun != QLatin1String("DIV"))
        throw db::ProcedureError(QStringLiteral("발송구분이 올바르지 않습니다: %1").arg(gubun));
    const bool div = gubun == QLatin1String("DIV");
    const QString eventNo = call.text(QStringLiteral("AEVENTNO")).trimmed();
    // Read before the existence check; when the header is missing the call is refused anyway.
    const QString storedName = couponScalar(c, QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = :e"),
                                            {{QStringLiteral("e"), eventNo}});
    if (!contract_detail::rowExists(c, QStringLiteral("FA010MS"), {{QStringLiteral("EVENT_NO"), eventNo}}))
        throw db::ProcedureError(QStringLiteral("등록되지 않은 연회번호입니다: %1").arg(eventNo));
    QString eventName = call.text(QStringLiteral("AEVENTNAME")).trimmed();
    if (eventName.isEmpty())
        eventName = storedName;
    // Common inputs are validated before the line inputs, so their messages come first.
    const QString user = userName(call, "AUSENAME");
    const QString mobile = mobileNumber(call.text(QStringLiteral("AMOBILENO")));
    const Period p = period(call);
    const QString note = remarks(call, "AREMARKS");
    // For "TOT" this total is also the coupon's head count; "DIV" replaces it with AINWON.
    const qint64 total = headCount(call.text(QStringLiteral("ATOTALINWON")), kNoCount);

    // Defaults kept for "TOT": SEQ_NO 0, empty outlet, payment kind, menu and use date, and a NULL
    // unit price.
    qint64 seq = 0;
    QString outlet, hubul, useDate, menu, daeso;
    QVariant unitAmt;
    qint64 inwon = total;
    if (div) {
        // The coupon of one line: its kind and its number within the kind,
        // kind x 100 + number ("201" is the second kind's first line).
        const QString seqText = call.text(QStringLiteral("ASEQNO")).trimmed();
        if (!contract_detail::isDigitText(seqText) || seqText.size() != 3 || seqText.toLongLong() % 100 == 0)
            throw db::ProcedureError(QStringLiteral("순번이 등록되지 않았습니다."));
        // Example: "201" gives FUNC_CODE "2" through seq / 100 and KEY_SEQ 1 through seq % 100.
        seq = seqText.toLongLong();
        db::Query line(c, QStringLiteral("SELECT STATUS_CODE FROM FA013MS WHERE EVENT_NO = :e AND FUNC_CODE = :f "
                                         "AND KEY_SEQ = :s"));
        line.setParam(QStringLiteral("e"), eventNo);
        line.setParam(QStringLiteral("f"), QString::number(seq / 100));
        line.setParam(QStringLiteral("s"), seq % 100);
        line.open();
        if (line.eof())
            throw db::ProcedureError(QStringLiteral("연회의 항목이 아닙니다: %1 / %2").arg(eventNo, seqText));
        if (line.str(QStringLiteral("STATUS_CODE")) != QLatin1String("Y"))
            throw db::ProcedureError(QStringLiteral("취소된 항목에는 쿠폰을 발송할 수 없습니다."));
        line.close();
        outlet = call.text(QStringLiteral("AUPJANGNAME")).trimmed();
        // An outlet name needs at least two bytes of code page 949, so a single Latin letter is
        // refused while one Hangul syllable passes.
        if (platform::cp949::byteLength(outlet) < 2)
            throw db::ProcedureError(QStringLiteral("업장명이 등록되지 않았습니다."));
        hubul = call.text(QStringLiteral("AHUBULGUBUN")).trimmed();
        if (!hubulChoices().contains(hubul))
            throw db::ProcedureError(QStringLiteral("후불구분이 올바르지 않습니다: %1").arg(hubul));
        useDate = call.text(QStringLiteral("AUSEDATE")).trimmed();
        if (!contract_detail::isYmdText(useDate))
            throw db::ProcedureError(QStringLiteral("이용일자를 확인하세요."));
        inwon = headCount(call.text(QStringLiteral("AINWON")), kNoCount);
        menu = call.text(QStringLiteral("AMENUNAME")).trimmed();
        const QString amt = call.text(QStringLiteral("AUNITAMT")).trimmed();
        // A blank unit price is stored as NULL; a given one must be at most fifteen digits, which
        // fits in qint64.
        if (!amt.isEmpty()) {
            if (!contract_detail::isDigitText(amt) || amt.size() > 15)
                throw db::ProcedureError(QStringLiteral("단가를 확인하세요."));
            unitAmt = amt.toLongLong();
        }
        daeso = call.text(QStringLiteral("ADAESOGUBUN")).trimmed();
    }

    // Serialises the coupon sends of one banquet so the existence check, the MAX(SEQ_NUMBER) read
    // and the insert run under one lock.
    db::dialect::lockForAllocation(c, QStringLiteral("FE090MS.") + eventNo);
    const Values key{{QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("SEQ_NO"), seq}};
    // DATE_TO of the latest entry; empty when the coupon has no entries.
    const QString storedTo = couponScalar(
        c, QStringLiteral("SELECT DATE_TO FROM FE090MS WHERE EVENT_NO = :e AND SEQ_NO = :s AND SEQ_NUMBER = "
                          "(SELECT MAX(SEQ_NUMBER) FROM FE090MS WHERE EVENT_NO = :e AND SEQ_NO = :s)"),
        {{QStringLiteral("e"), eventNo}, {QStringLiteral("s"), seq}});
    // A coupon counts as existing once its first entry (SEQ_NUMBER 1) is stored.
    const bool exists = contract_detail::rowExists(
        c, QStringLiteral("FE090MS"), key + Values{{QStringLiteral("SEQ_NUMBER"), 1}});
    // An ended coupon is sent again only as a renewal that reaches today.
    if (exists && storedTo < contract_detail::todayYmd(c) && p.to < contract_detail::todayYmd(c))
        throw db::ProcedureError(kExpired);
    // FE090MS gets only the protected mobile; the plain number is the message recipient.
    const QString protectedMobile = protectColumn(c, mobile);
    // Every entry stores the full coupon as sent, which is why the latest entry describes the
    // coupon as it stands.
    const Values current{{QStringLiteral("EVENT_NAME"), eventName},
                         {QStringLiteral("UPJANG_NAME"), outlet},
                         {QStringLiteral("HUBUL_GUBUN"), hubul},
                         {QStringLiteral("DATE_FROM"), p.from},
                         {QStringLiteral("DATE_TO"), p.to},
                         {QStringLiteral("USER_NAME"), user},
                         {QStringLiteral("USE_INWON"), inwon},
                         {QStringLiteral("MOBILE_NUMBER"), protectedMobile},
                         {QStringLiteral("MENU_NAME"), menu},
                         {QStringLiteral("UNIT_AMT"), unitAmt},
                         {QStringLiteral("DAESO_GUBUN"), daeso},
                         {QStringLiteral("USE_DATE"), useDate},
                         {QStringLiteral("REMARKS"), note},
                         {QStringLiteral("U_EMP_NO"), sender(call)},
                         {QStringLiteral("U_IP"), senderIp(call)},
                         {QStringLiteral("U_DATE"), contract_detail::nowStamp(c)}};
    // A new coupon starts at entry 1; an existing one continues after its highest entry, so
    // entries 1 and 2 lead to 3.
    qint64 entry = 1;
    if (exists) {
        entry = nextEntry(c, QStringLiteral("SELECT MAX(SEQ_NUMBER) FROM FE090MS WHERE EVENT_NO = :e AND SEQ_NO = :s"),
                          {{QStringLiteral("e"), eventNo}, {QStringLiteral("s"), seq}});
    }
    contract_detail::insertRow(c, QStringLiteral("FE090MS"),
                               key + Values{{QStringLiteral("SEQ_NUMBER"), entry},
                                            {QStringLiteral("H_GUBUN"), exists ? kResend : kNew},
                                            {QStringLiteral("COUPON_GUBUN"), gubun}} +
                                   current);
    // Three-digit zero-padded SEQ_NO after the banquet number: 0 gives "000", 201 gives "201".
    const QString barcode = eventNo + QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0'));
    QString text = QStringLiteral("[%1] 단체 모바일 쿠폰\n쿠폰번호: %2\n이용자: %3 (%4명)\n사용기간: %5 ~ %6")
                       .arg(eventName, barcode, user, QString::number(inwon), fmtYmd(p.from), fmtYmd(p.to));
    // Only a line coupon adds the outlet, menu and use date to the message.
    if (div)
        text += QStringLiteral("\n업장: %1 %2 (%3)").arg(outlet, menu, fmtYmd(useDate));
    queueMessage(c, {.recipient = mobile,
                     .text = text,
                     .barcode = barcode,
                     .reference = barcode,
                     .empNo = sender(call),
                     .ip = senderIp(call)});
}

// ------------------------------------------------------------ PR_FEI080_01

void saveGondolaVoucher(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS")).trimmed();
    // Edit status "3" is refused outright; any other value, including empty, saves the voucher.
    if (status == QLatin1String("3"))
        throw db::ProcedureError(QStringLiteral("곤도라 대체이용권은 삭제할 수 없습니다."));
    const QString rsvNo = call.text(QStringLiteral("ARSV_NO")).trimmed();
    // Guest name, type and stay dates come from the first package row of the reservation (guest
    // type starting with "6" or "7", by MANAGE_NO then SALE_DATE), not from the guest parameters
    // of the call.
    db::Query stay(c, QStringLiteral("SELECT GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, CHECKOUT_DATE FROM DA010MS "
                                     "WHERE RSV_NO = :r AND SUBSTR(GUEST_TYPE, 1, 1) IN ('6', '7') "
                                     "ORDER BY MANAGE_NO, SALE_DATE"));
    stay.setParam(QStringLiteral("r"), rsvNo);
    stay.open();
    // An empty ARSV_NO is refused with the same message as a reservation with no package row.
    if (rsvNo.isEmpty() || stay.eof())
        throw db::ProcedureError(QStringLiteral("패키지 예약이 아닙니다: %1").arg(rsvNo));
    const QString guest = stay.str(QStringLiteral("GUEST_NAME"));
    const QString guestType = stay.str(QStringLiteral("GUEST_TYPE"));
    const QString checkin = stay.str(QStringLiteral("CHECKIN_DATE"));
    const QString checkout = stay.str(QStringLiteral("CHECKOUT_DATE"));
    // Closed before the voucher queries below run on the connection.
    stay.close();
    const QString mobile = mobileNumber(call.text(QStringLiteral("AMOBILE_TEL")));
    const QString reason = call.text(QStringLiteral("AREMARKS")).trimmed();
    // The reason must exceed three bytes of code page 949, the same lower bound as a user name,
    // and stay within 50 characters.
    if (platform::cp949::byteLength(reason) <= 3)
        throw db::ProcedureError(kNoReason);
    if (reason.size() > 50)
        throw db::ProcedureError(QStringLiteral("발송사유는 50자까지 입력할 수 있습니다."));
    const Values audit = contract_detail::auditValues(call);

    // One voucher per reservation, whoever saves it at the same moment.
    db::dialect::lockForAllocation(c, QStringLiteral("FEI080.") + rsvNo);
    // The lowest "50" number already linked to the reservation through CAP_MEMBER_NO, or empty if
    // none; read only after the lock is taken.
    const QString existing =
        couponScalar(c, QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE MEMBER_NO LIKE '50%' AND CAP_MEMBER_NO = :r "
                                       "ORDER BY MEMBER_NO"),
                     {{QStringLiteral("r"), rsvNo}});
    const QString given = call.text(QStringLiteral("ACOUPON_NO")).trimmed();
    // A given ACOUPON_NO must be the reservation's voucher; a number given when none exists is
    // refused too, since existing is then empty.
    if (!given.isEmpty() && given != existing)
        throw db::ProcedureError(QStringLiteral("이 예약의 대체이용권이 아닙니다: %1").arg(given));
    // Refreshed on every save: the voucher's name, type and validity follow the reservation's
    // stay, and the mobile is stored protected.
    const Values voucher{{QStringLiteral("MEMBER_NAME"), guest},
                         {QStringLiteral("GUEST_TYPE"), guestType},
                         {QStringLiteral("USE_DATE_FROM"), checkin},
                         {QStringLiteral("USE_DATE_TO"), checkout},
                         {QStringLiteral("MOBILE_TEL"), protectColumn(c, mobile)},
                         {QStringLiteral("MEMBER_REMARK"), reason},
                         {QStringLiteral("U_SYS_DATE"), contract_detail::todayYmd(c)}};
    QString number = existing;
    // The first save draws a "50" number and links it to the reservation; later saves update that
    // row and keep its number.
    if (number.isEmpty()) {
        number = drawMemberNumber(c, QStringLiteral("50"), QStringLiteral("대체이용권"), audit);
        contract_detail::insertRow(c, QStringLiteral("BA040MS"),
                                   Values{{QStringLiteral("MEMBER_NO"), number},
                                          {QStringLiteral("MEMBER_GROUP_CODE"), QStringLiteral("50")},
                                          {QStringLiteral("CAP_MEMBER_NO"), rsvNo}} +
                                       voucher + audit);
    } else {
        contract_detail::updateRow(c, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), number}}, voucher + audit);
    }
    // Every save, new or update, queues one message.
    queueMessage(c, {.recipient = mobile,
                     .text = QStringLiteral("[곤도라 대체이용권] %1님\n이용권번호: %2\n이용기간: %3 ~ %4")
                                 .arg(guest, number, fmtYmd(checkin), fmtYmd(checkout)),
                     .barcode = number,
                     .reference = number,
                     .empNo = sender(call),
                     .ip = senderIp(call)});
}

} // namespace coupon_proc_detail

// Every parameter of the three procedures is declared as input; they report by refusing with a
// ProcedureError or by the rows and messages they write.
void registerCouponProcedures() {
    using namespace coupon_proc_detail;
    db::ProcedureRegistry &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FEI070_01"),
                      db::inParams({"AGUBUN", "ACOUPONNO", "AEVENTNO", "AEVENTNAME", "ASEQNO", "AUSENAME", "AUSEINWON",
                                    "ADAESOGUBUN", "AFROMDATE", "ATODATE", "AMOBILENO", "AREMARKS", "AU_EMP_NO", "AU_IP"}),
                      sendAgencyCoupon});
    reg.addProcedure({QStringLiteral("PR_FEI090_01"),
                      db::inParams({"AGUBUN", "ATOTALINWON", "AEVENTNO", "AEVENTNAME", "AFROMDATE", "ATODATE", "AUSENAME",
                                    "AMOBILENO", "AREMARKS", "ASEQNO", "AUPJANGNAME", "AHUBULGUBUN", "AUSEDATE", "AINWON",
                                    "AMENUNAME", "AUNITAMT", "ADAESOGUBUN", "AU_EMP_NO", "AU_IP"}),
                      sendBanquetCoupon});
    reg.addProcedure({QStringLiteral("PR_FEI080_01"),
                      db::inParams({"AGUBUN", "AREG_DATE", "ARSV_NO", "AGUEST_NAME", "AGUEST_TYPE", "ACHECKIN_DATE",
                                    "ACHECKOUT_DATE", "AMOBILE_TEL", "ACOUPON_NO", "AREMARKS", "AU_EMP_NO", "AU_IP",
                                    "AEDITSTATUS"}),
                      saveGondolaVoucher});
}

} // namespace schema::procedures
