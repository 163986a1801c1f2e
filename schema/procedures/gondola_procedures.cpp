// PR_JXI300_01: the gondola module's reservation of a slot for a banquet.
//
// A reservation ("R"), a change ("U") or a cancellation ("C") keeps the
// reservation (JK010MS) and the persons reserved in its slot (JK030DT
// RSV_INWON) together. The capacity is checked and the seats are booked in
// one conditional update of the slot, so two workstations never sell one
// seat twice: the second waits for the first and finds the seats gone.
//
// A refusal sets AMSG to its text and raises it as the procedure's error;
// nothing it did is kept (the caller's transaction, or the call's own, rolls
// back).
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_procedures.h"
#include "schema/protect.h"

namespace schema::procedures {

namespace {

using contract_detail::Values;

[[noreturn]] void refuse(db::ProcedureCall &call, const QString &message) {
    call.setOut(QStringLiteral("AMSG"), message);
    throw db::ProcedureError(message);
}

bool allDigits(const QString &t, int length) {
    if (t.size() != length)
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

struct Slot {
    bool exists = false;
    qint64 capacity = 0;
    qint64 reserved = 0;
};

Slot readSlot(db::Connection &c, const QString &date, const QString &time) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(RSV_SETINWON, 0) AS CAP, COALESCE(RSV_INWON, 0) AS RSV "
                                  "FROM JK030DT WHERE SALE_DATE = :d AND FROM_TIME = :t"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("t"), time);
    q.open();
    Slot s;
    if (q.eof())
        return s;
    s.exists = true;
    s.capacity = q.int64(QStringLiteral("CAP"));
    s.reserved = q.int64(QStringLiteral("RSV"));
    return s;
}

// Adds the persons to the slot when they fit: one statement, so the check
// and the booking cannot be split by another writer.
void bookSeats(db::ProcedureCall &call, const QString &date, const QString &time, qint64 persons) {
    db::Query u(call.db(), QStringLiteral("UPDATE JK030DT SET RSV_INWON = COALESCE(RSV_INWON, 0) + :n "
                                          "WHERE SALE_DATE = :d AND FROM_TIME = :t "
                                          "AND COALESCE(RSV_INWON, 0) + :n <= COALESCE(RSV_SETINWON, 0)"));
    u.setParam(QStringLiteral("n"), persons);
    u.setParam(QStringLiteral("d"), date);
    u.setParam(QStringLiteral("t"), time);
    u.exec();
    if (u.rowsAffected() == 1)
        return;
    const Slot s = readSlot(call.db(), date, time);
    if (!s.exists)
        refuse(call, QStringLiteral("곤도라 예약시간이 없습니다: %1 %2").arg(date, time));
    refuse(call, QStringLiteral("곤도라 예약가능인원을 초과하였습니다. (가능 %1명, 예약 %2명, 요청 %3명)")
                     .arg(s.capacity)
                     .arg(s.reserved)
                     .arg(persons));
}

// Gives the persons back to the slot (never below none).
void releaseSeats(db::Connection &c, const QString &date, const QString &time, qint64 persons) {
    db::Query u(c, QStringLiteral("UPDATE JK030DT SET RSV_INWON = CASE WHEN COALESCE(RSV_INWON, 0) > :n "
                                  "THEN COALESCE(RSV_INWON, 0) - :n ELSE 0 END "
                                  "WHERE SALE_DATE = :d AND FROM_TIME = :t"));
    u.setParam(QStringLiteral("n"), persons);
    u.setParam(QStringLiteral("d"), date);
    u.setParam(QStringLiteral("t"), time);
    u.exec();
}

// "G", the use date as YYMMDD and a serial of three digits, drawn as the
// highest of the date plus one under the allocation lock.
QString drawReservationNo(db::ProcedureCall &call, const QString &date) {
    db::Connection &c = call.db();
    db::dialect::lockForAllocation(c, QStringLiteral("JK010MS.RSV_NO"));
    const QString prefix = QStringLiteral("G") + date.mid(2, 6);
    db::Query q(c, QStringLiteral("SELECT MAX(RSV_NO) AS N FROM JK010MS WHERE RSV_NO LIKE :p"));
    q.setParam(QStringLiteral("p"), prefix + QStringLiteral("___"));
    q.open();
    const QString last = q.str(QStringLiteral("N"));
    const int serial = last.isEmpty() ? 1 : last.mid(7).toInt() + 1;
    if (serial > 999)
        refuse(call, QStringLiteral("곤도라 예약번호를 더 만들 수 없습니다: %1").arg(date));
    return prefix + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

struct Held {
    bool found = false;
    QString date, time;
    qint64 persons = 0;
};

// The reservation when the account holds it ("R" or "U").
Held heldReservation(db::Connection &c, const QString &rsvNo, const QString &member) {
    db::Query q(c, QStringLiteral("SELECT USE_DATE, FROM_TIME, COALESCE(SALE_QTY, 0) AS QTY FROM JK010MS "
                                  "WHERE RSV_NO = :r AND ACCEPT_MEMBER_NO = :m AND STATUS_CODE IN ('R', 'U')"));
    q.setParam(QStringLiteral("r"), rsvNo);
    q.setParam(QStringLiteral("m"), member);
    q.open();
    Held h;
    if (q.eof())
        return h;
    h.found = true;
    h.date = q.str(QStringLiteral("USE_DATE"));
    h.time = q.str(QStringLiteral("FROM_TIME"));
    h.persons = q.int64(QStringLiteral("QTY"));
    return h;
}

void reserveGondolaSteps(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    call.setOut(QStringLiteral("AMSG"), QString());
    const QString status = call.text(QStringLiteral("ASTATUS_CODE"));
    const QString date = call.text(QStringLiteral("AUSE_DATE"));
    const QString time = call.text(QStringLiteral("AFROM_TIME"));
    const QString member = call.text(QStringLiteral("AACCEPT_MEMBER_NO"));
    const QString rsvNo = call.text(QStringLiteral("ARSV_NO")).trimmed();
    if (status != QLatin1String("R") && status != QLatin1String("U") && status != QLatin1String("C"))
        refuse(call, QStringLiteral("ASTATUS_CODE 의 값이 잘못되었습니다: %1").arg(status));
    if (!allDigits(date, 8) || !allDigits(time, 4))
        refuse(call, QStringLiteral("곤도라 이용일자와 시간이 잘못되었습니다: %1 %2").arg(date, time));
    if (member.isEmpty())
        refuse(call, QStringLiteral("예약 거래처가 없습니다."));
    const QString qtyText = call.text(QStringLiteral("ASALE_QTY")).trimmed();
    bool qtyOk = false;
    const qint64 persons = qtyText.toLongLong(&qtyOk);
    if (!qtyOk || persons < 0 || persons > 1000000)
        refuse(call, QStringLiteral("곤도라 예약인원이 잘못되었습니다: %1").arg(qtyText));

    if (status == QLatin1String("R")) {
        if (persons < 1)
            refuse(call, QStringLiteral("곤도라 예약인원이 없습니다."));
        const QString no = drawReservationNo(call, date);
        bookSeats(call, date, time, persons);
        const QString tel = call.text(QStringLiteral("AGUEST_TEL"));
        Values row = {{QStringLiteral("RSV_NO"), no},
                      {QStringLiteral("USE_DATE"), date},
                      {QStringLiteral("FROM_TIME"), time},
                      {QStringLiteral("TO_TIME"), call.value(QStringLiteral("ATO_TIME"))},
                      {QStringLiteral("STATUS_CODE"), QStringLiteral("R")},
                      {QStringLiteral("ACCEPT_MEMBER_NO"), member},
                      {QStringLiteral("UPJANG_CODE"), call.value(QStringLiteral("AUPJANG_CODE"))},
                      {QStringLiteral("GUEST_NAME"), call.value(QStringLiteral("AGUEST_NAME"))},
                      {QStringLiteral("GUEST_TEL"), tel.isEmpty() ? QVariant() : QVariant(protectColumn(c, tel))},
                      {QStringLiteral("SALE_QTY"), persons}};
        contract_detail::insertRow(c, QStringLiteral("JK010MS"), row + contract_detail::auditValues(call));
        call.setOut(QStringLiteral("ARSV_NO"), no);
        return;
    }

    const Held held = heldReservation(c, rsvNo, member);
    if (!held.found)
        refuse(call, QStringLiteral("이 행사의 곤도라 예약이 아닙니다: %1").arg(rsvNo));
    if (held.date != date || held.time != time)
        refuse(call, QStringLiteral("곤도라 예약의 이용일자와 시간이 다릅니다: %1").arg(rsvNo));
    // The reservation row first: a second writer of the same reservation
    // waits here and then finds it changed.
    db::Query u(c, status == QLatin1String("C")
                       ? QStringLiteral("UPDATE JK010MS SET STATUS_CODE = 'C', CANCEL_CODE = :cancel, "
                                        "U_EMP_NO = :emp, U_IP = :ip, U_DATE = :udate "
                                        "WHERE RSV_NO = :r AND STATUS_CODE IN ('R', 'U') AND COALESCE(SALE_QTY, 0) = :old")
                       : QStringLiteral("UPDATE JK010MS SET STATUS_CODE = 'U', SALE_QTY = :n, "
                                        "U_EMP_NO = :emp, U_IP = :ip, U_DATE = :udate "
                                        "WHERE RSV_NO = :r AND STATUS_CODE IN ('R', 'U') AND COALESCE(SALE_QTY, 0) = :old"));
    if (status == QLatin1String("C"))
        u.setParam(QStringLiteral("cancel"), call.value(QStringLiteral("ACANCEL_CODE")));
    else
        u.setParam(QStringLiteral("n"), persons);
    u.setParam(QStringLiteral("emp"), call.value(QStringLiteral("AU_EMP_NO")));
    u.setParam(QStringLiteral("ip"), call.value(QStringLiteral("AU_IP")));
    u.setParam(QStringLiteral("udate"), contract_detail::nowStamp(c));
    u.setParam(QStringLiteral("r"), rsvNo);
    u.setParam(QStringLiteral("old"), held.persons);
    u.exec();
    if (u.rowsAffected() != 1)
        refuse(call, QStringLiteral("곤도라 예약이 그 사이에 바뀌었습니다. 다시 조회하십시오: %1").arg(rsvNo));

    if (status == QLatin1String("C")) {
        releaseSeats(c, date, time, held.persons);
    } else if (persons > held.persons) {
        bookSeats(call, date, time, persons - held.persons);
    } else if (persons < held.persons) {
        releaseSeats(c, date, time, held.persons - persons);
    }
    call.setOut(QStringLiteral("ARSV_NO"), rsvNo);
}

// A refusal undoes what the call wrote before it, also inside the
// caller's transaction, as a server procedure's failed call does.
void reserveGondola(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    if (!c.inTransaction()) {
        reserveGondolaSteps(call);   // the call's own transaction ends with it
        return;
    }
    c.execute(QStringLiteral("SAVEPOINT pilo_gondola"));
    try {
        reserveGondolaSteps(call);
    } catch (...) {
        c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT pilo_gondola"));
        c.execute(QStringLiteral("RELEASE SAVEPOINT pilo_gondola"));
        throw;
    }
    c.execute(QStringLiteral("RELEASE SAVEPOINT pilo_gondola"));
}

} // namespace

void registerGondolaProcedures() {
    QList<db::ParamDecl> decls;
    for (const char *n : {"ASTATUS_CODE", "ACANCEL_CODE"})
        decls << db::ParamDecl{QString::fromLatin1(n)};
    decls << db::ParamDecl{QStringLiteral("ARSV_NO"), db::ParamDir::InOut};
    for (const char *n : {"AUSE_DATE", "AFROM_TIME", "ATO_TIME", "AACCEPT_MEMBER_NO", "AUPJANG_CODE", "AGUEST_GUBUN",
                          "ADAESO_GUBUN", "AMENU_GUBUN", "AGUEST_ID", "AGUEST_TEL", "AGUEST_NAME", "ASALE_QTY",
                          "AUNIT_AMT", "ASALE_AMT", "ADC_RATE", "ADC_AMT", "AREMARKS", "AMEMBER_ADD_NO",
                          "AGUEST_TYPE", "AMENU_CODE", "AID_NO", "ACANCEL_REMARKS", "AGUEST_YN", "AU_EMP_NO", "AU_IP"})
        decls << db::ParamDecl{QString::fromLatin1(n)};
    decls << db::ParamDecl{QStringLiteral("AMSG"), db::ParamDir::InOut};
    db::ProcedureRegistry::global().addProcedure({QStringLiteral("PR_JXI300_01"), decls, reserveGondola});
}

} // namespace schema::procedures
