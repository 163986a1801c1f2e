// Banquet operations: the VIP visits (CA060MS) and the main-group flag of
// the contracts (FA010MS.REPORT_CHK).
//
// PR_FA090MS_01 writes one VIP visit. AEDITSTATUS "2" adds it under a new
// SEQ_NO, the highest stored (as a number) plus one, drawn under the
// allocation lock inside the caller's transaction; "1" changes the visit of
// ASEQ_NO, "3" removes it. A visit needs a name and a party size of up to
// three digits, an arrival and a departure that are dates with the departure
// not before the arrival, and texts within their code page 949 widths.
//
// PR_FA091MS_01 sets REPORT_CHK ("Y" or "N") of the contracts one row of the
// main-group screen stands for: the contract AEVENT_NO and, when the row's
// banquet name and the searched period (ADATE_FROM, ADATE_TO) are given, every
// approved, not cancelled contract of that name the screen lists for that
// period. It writes nothing else; the contract save never writes REPORT_CHK
// back, so the contract's version is left as it is.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace {

using contract_detail::Values;

bool isYmd(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

bool allDigits(const QString &text) {
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

struct VipText {
    const char *column;
    int maxBytes;
    const char *caption;
};

// The visit's texts and their widths in code page 949 bytes.
const QList<VipText> &vipTexts() {
    static const QList<VipText> texts = {
        {"RSV_NO", 8, "예약번호"},  {"GREETING", 50, "접대자"}, {"VIP_NAME", 30, "VIP 성명"},
        {"VIP_PAX", 3, "인원"},     {"COMPANY", 30, "회사"},    {"TITLE", 20, "직책"},
        {"CHECKIN_DATE", 8, "도착일자"}, {"CHECKOUT_DATE", 8, "출발일자"}, {"ROOM_NO", 10, "객실번호"},
        {"ROOM_TYPE", 10, "객실형"}, {"REMARKS", 50, "비고"},   {"CANCEL_YN", 1, "취소여부"},
    };
    return texts;
}

QString nextVipSeq(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS N FROM CA060MS")
                       .arg(db::dialect::castToInteger(c.driver(), QStringLiteral("SEQ_NO"))));
    q.open();
    return QString::number(q.int64(QStringLiteral("N")));
}

void writeVip(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    QString seq = call.text(QStringLiteral("ASEQ_NO")).trimmed();
    if (!seq.isEmpty()) {
        bool ok = false;
        const qint64 n = seq.toLongLong(&ok);
        if (!ok || n <= 0)
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 순번이 잘못되었습니다: %1").arg(seq));
        seq = QString::number(n);
    }
    if (status == QLatin1String("3")) {
        if (seq.isEmpty())
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 값이 없습니다."));
        db::Query q(c, QStringLiteral("DELETE FROM CA060MS WHERE SEQ_NO = :seq"));
        q.setParam(QStringLiteral("seq"), seq);
        q.exec();
        return;
    }
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));

    Values values;
    QStringList errors;
    for (const VipText &t : vipTexts()) {
        const QString column = QString::fromLatin1(t.column);
        const QString text = call.text(QStringLiteral("A") + column).trimmed();
        if (platform::cp949::byteLength(text) > t.maxBytes)
            errors << QStringLiteral("%1의 길이가 %2바이트를 넘습니다.").arg(QString::fromUtf8(t.caption)).arg(t.maxBytes);
        values.append({column, text});
    }
    const auto value = [&](const char *column) {
        for (const auto &[k, v] : values)
            if (k == QLatin1String(column))
                return v.toString();
        return QString();
    };
    if (value("VIP_NAME").isEmpty() || value("VIP_PAX").isEmpty())
        errors << QStringLiteral("VIP 성명 및 인원이 입력되지 않았습니다.");
    else if (!allDigits(value("VIP_PAX")))
        errors << QStringLiteral("인원은 숫자로 입력하세요.");
    const QString in = value("CHECKIN_DATE"), out = value("CHECKOUT_DATE");
    if (in.isEmpty() || out.isEmpty())
        errors << QStringLiteral("방분기간이 입력되지 않았습니다. 확인하세요");
    else if (!isYmd(in) || !isYmd(out) || out < in)
        errors << QStringLiteral("방문기간을 확인하세요.");
    const QString cancel = value("CANCEL_YN");
    if (!cancel.isEmpty() && cancel != QLatin1String("Y"))
        errors << QStringLiteral("취소여부의 값이 잘못되었습니다: %1").arg(cancel);
    contract_detail::refuseOnErrors(errors);
    values += contract_detail::auditValues(call);

    if (status == QLatin1String("1")) {
        if (seq.isEmpty())
            throw db::ProcedureError(QStringLiteral("ASEQ_NO 의 값이 없습니다."));
        if (contract_detail::updateRow(c, QStringLiteral("CA060MS"), {{QStringLiteral("SEQ_NO"), seq}}, values) == 0)
            throw db::ProcedureError(QStringLiteral("수정할 VIP 자료가 없습니다: %1").arg(seq));
        return;
    }
    // A new visit: its number is drawn under the lock, inside the call's
    // transaction, whatever number the row carried.
    db::dialect::lockForAllocation(c, QStringLiteral("CA060MS.SEQ_NO"));
    seq = nextVipSeq(c);
    contract_detail::insertRow(c, QStringLiteral("CA060MS"), Values{{QStringLiteral("SEQ_NO"), seq}} + values);
}

void writeReportFlag(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString eventNo = call.text(QStringLiteral("AEVENT_NO")).trimmed();
    const QString flag = call.text(QStringLiteral("AREPORT_CHK")).trimmed();
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    if (status == QLatin1String("3"))
        throw db::ProcedureError(QStringLiteral("주요단체 체크는 삭제할 수 없습니다."));
    if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
        throw db::ProcedureError(QStringLiteral("체크의 값이 잘못되었습니다: %1").arg(flag));
    QString name;
    {
        db::Query q(c, QStringLiteral("SELECT COALESCE(EVENT_NAME, '') AS EVENT_NAME FROM FA010MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.open();
        if (eventNo.isEmpty() || q.eof())
            throw db::ProcedureError(QStringLiteral("연회번호가 등록되어 있지 않습니다: %1").arg(eventNo));
        name = q.str(QStringLiteral("EVENT_NAME"));
    }
    const QString rowName = call.text(QStringLiteral("AEVENT_NAME"));
    const QString from = call.text(QStringLiteral("ADATE_FROM")).trimmed();
    const QString to = call.text(QStringLiteral("ADATE_TO")).trimmed();
    const bool wholeRow = !rowName.isEmpty() && rowName == name && isYmd(from) && isYmd(to);
    // The row's contracts: the same conditions as the screen's list.
    db::Query u(c, wholeRow
                       ? QStringLiteral("UPDATE FA010MS SET REPORT_CHK = :flag WHERE EVENT_NO = :e OR "
                                        "(EVENT_NAME = :name AND COALESCE(CANCEL_DATE, '') = '' AND "
                                        "COALESCE(CONFIRM_DATE, '') <> '' AND DATE_FROM >= :from AND DATE_FROM <= :to)")
                       : QStringLiteral("UPDATE FA010MS SET REPORT_CHK = :flag WHERE EVENT_NO = :e"));
    u.setParam(QStringLiteral("flag"), flag);
    u.setParam(QStringLiteral("e"), eventNo);
    if (wholeRow) {
        u.setParam(QStringLiteral("name"), name);
        u.setParam(QStringLiteral("from"), from);
        u.setParam(QStringLiteral("to"), to);
    }
    u.exec();
}

} // namespace

void registerOperationsProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FA090MS_01"),
                      db::inParams({"ASEQ_NO", "ARSV_NO", "AGREETING", "AVIP_NAME", "AVIP_PAX", "ACOMPANY", "ATITLE",
                              "ACHECKIN_DATE", "ACHECKOUT_DATE", "AROOM_NO", "AROOM_TYPE", "AREMARKS", "ACANCEL_YN",
                              "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
                      writeVip});
    reg.addProcedure({QStringLiteral("PR_FA091MS_01"),
                      db::inParams({"AEVENT_NO", "AEVENT_NAME", "AREPORT_CHK", "ADATE_FROM", "ADATE_TO", "AU_EMP_NO",
                              "AU_IP", "AEDITSTATUS"}),
                      writeReportFlag});
}

} // namespace schema::procedures
