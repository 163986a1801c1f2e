// Group points: the uses of a group's points (FF020MS) and the point rates
// (FF030MS).
//
// PR_FF020MS_01 writes one use. AEDITSTATUS "2" adds a use of the group at
// the banquet: its SEQ_NO is drawn under the allocation lock (taken first,
// before anything is read, for every kind of change) as the highest
// stored for the group and banquet plus one (a number sent is not used), so
// two new uses of one banquet are stored as 1 and 2 whoever saves first.
// "1" changes the stored use of the key, "3" removes it; a key that is not
// stored is refused, so nothing is reported as written that was not. The
// banquet, outlet and menu must be stored, the points a whole number above
// 0. A use beyond the balance is not refused: the uses record what the
// outlets already gave (the screen asks first). ABALANCE carries the group's
// remaining points the screen's decision rested on, as they stand before
// this row; the group's balance is re-read under a lock per group, and a row
// that would leave the group short of points while the balance is no longer
// the one the user saw is refused with kBalanceMoved (another workstation
// used points in between), so the screen asks again.
//
// PR_FF030MS_01 changes the points of a stored rate (aMENU_ITEM2 the kind of
// day, AUPJANG_CODE, AMENU_CODE, AMENU_ITEM3 the rest of its key); rates are
// never added or removed through it. The points are a whole number of 0 or
// more.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace point_detail {

using contract_detail::Values;

// Another workstation changed the group's balance since the screen read it.
const QString kBalanceMoved = QStringLiteral("잔여 포인트가 그 사이에 변경되었습니다. 다시 확인하세요.");

// The largest number of points one use or rate may carry (18 digits).
constexpr qint64 kMaxPoints = contract_detail::kMaxAmount;

QString text(db::ProcedureCall &call, const char *name) { return call.text(QString::fromLatin1(name)).trimmed(); }

// A whole number within [minimum, kMaxPoints]; false otherwise.
bool wholePoints(const QString &t, qint64 minimum, qint64 &out) {
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < minimum || v > kMaxPoints)
        return false;
    out = v;
    return true;
}

bool exists(db::Connection &c, const QString &sql, const QList<QPair<QString, QString>> &params) {
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    return !q.eof();
}

void refuse(const QString &message) { throw db::ProcedureError(message); }

// The checks of a use's columns, in the screen's order and words.
void checkUse(db::Connection &c, const QString &eventNo, const QString &outlet, const QString &menu,
              const QString &points, qint64 &value) {
    if (eventNo.isEmpty())
        refuse(QStringLiteral("연회번호를 선택하세요."));
    if (!exists(c, QStringLiteral("SELECT 1 FROM FA010MS WHERE EVENT_NO = :e"), {{QStringLiteral("e"), eventNo}}))
        refuse(QStringLiteral("등록되지 않은 연회번호입니다: %1").arg(eventNo));
    if (outlet.isEmpty())
        refuse(QStringLiteral("영업장을 선택하세요."));
    if (!exists(c, QStringLiteral("SELECT 1 FROM JA010MS WHERE UPJANG_CODE = :u"), {{QStringLiteral("u"), outlet}}))
        refuse(QStringLiteral("등록되지 않은 영업장입니다: %1").arg(outlet));
    if (menu.isEmpty())
        refuse(QStringLiteral("메뉴를 선택하세요."));
    if (!exists(c, QStringLiteral("SELECT 1 FROM JB010MS WHERE UPJANG_CODE = :u AND MENU_CODE = :m"),
                {{QStringLiteral("u"), outlet}, {QStringLiteral("m"), menu}}))
        refuse(QStringLiteral("등록되지 않은 메뉴입니다: %1").arg(menu));
    if (!wholePoints(points, 1, value))
        refuse(QStringLiteral("포인트를 확인하세요."));
}

// The lock of a group's uses, its balance and its numbers. Taken before the
// use is read or checked: on SQLite a transaction that has read cannot wait
// for another workstation's write lock and fails at once ("database is
// locked").
void lockUses(db::Connection &c, const QString &member) {
    db::dialect::lockForAllocation(c, QStringLiteral("FF020MS.MEMBER_NO %1").arg(member));
}

// Under lockUses(): the group's points earned less those used, as stored now.
qint64 remainingPoints(db::Connection &c, const QString &member) {
    db::Query q(c, QStringLiteral("SELECT CAST(COALESCE((SELECT SUM(POINT_AMT) FROM FF010MS WHERE MEMBER_NO = :m), 0) - "
                                  "COALESCE((SELECT SUM(POINT_AMT) FROM FF020MS WHERE MEMBER_NO = :m), 0) AS BIGINT) "
                                  "AS REMAIN FROM DUAL"));
    q.setParam(QStringLiteral("m"), member);
    q.open();
    return q.int64(QStringLiteral("REMAIN"));
}

qint64 storedUsePoints(db::Connection &c, const QString &member, const QString &eventNo, const QVariant &seq) {
    db::Query q(c, QStringLiteral("SELECT POINT_AMT FROM FF020MS WHERE MEMBER_NO = :m AND EVENT_NO = :e AND SEQ_NO = :s"));
    q.setParam(QStringLiteral("m"), member).setParam(QStringLiteral("e"), eventNo).setParam(QStringLiteral("s"), seq);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("POINT_AMT"));
}

// A row that leaves the group short while the balance is not the one the
// user's decision rested on (ABALANCE, when passed) is refused.
void checkBalanceSeen(db::ProcedureCall &call, const QString &member, qint64 usedMore) {
    const QString seenText = text(call, "ABALANCE");
    if (seenText.isEmpty() || usedMore <= 0)
        return;
    bool ok = false;
    const qint64 seen = seenText.toLongLong(&ok);
    const qint64 now = remainingPoints(call.db(), member);
    if (ok && now == seen)
        return;
    if (now - usedMore < 0)
        refuse(kBalanceMoved);
}

// Under lockUses().
qint64 nextUseSeq(db::Connection &c, const QString &member, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 AS N FROM FF020MS "
                                  "WHERE MEMBER_NO = :m AND EVENT_NO = :e"));
    q.setParam(QStringLiteral("m"), member).setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.int64(QStringLiteral("N"));
}

void writeUse(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = text(call, "AEDITSTATUS");
    const QString member = text(call, "AMEMBER_NO");
    const QString eventNo = text(call, "AEVENT_NO");
    if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
        refuse(QStringLiteral("AEDITSTATUS 의 값이 잘못되었습니다: %1").arg(status));
    if (member.isEmpty())
        refuse(QStringLiteral("단체번호를 선택하세요."));
    lockUses(c, member);
    if (status == QLatin1String("2") &&
        !exists(c, QStringLiteral("SELECT 1 FROM BA040MS WHERE MEMBER_NO = :m"), {{QStringLiteral("m"), member}}))
        refuse(QStringLiteral("등록되지 않은 단체번호입니다: %1").arg(member));

    const QString seqText = text(call, "ASEQ_NO");
    auto storedKey = [&]() -> Values {
        bool ok = false;
        const qint64 seq = seqText.toLongLong(&ok);
        if (!ok || seq <= 0 ||
            !contract_detail::rowExists(c, QStringLiteral("FF020MS"),
                                        {{QStringLiteral("MEMBER_NO"), member},
                                         {QStringLiteral("EVENT_NO"), eventNo},
                                         {QStringLiteral("SEQ_NO"), seq}}))
            refuse(QStringLiteral("저장되지 않은 포인트 사용 내역입니다: %1 %2 %3").arg(member, eventNo, seqText));
        return {{QStringLiteral("MEMBER_NO"), member}, {QStringLiteral("EVENT_NO"), eventNo}, {QStringLiteral("SEQ_NO"), seq}};
    };

    if (status == QLatin1String("3")) {
        const Values key = storedKey();
        db::Query d(c, QStringLiteral("DELETE FROM FF020MS WHERE MEMBER_NO = :m AND EVENT_NO = :e AND SEQ_NO = :s"));
        d.setParam(QStringLiteral("m"), key.at(0).second)
            .setParam(QStringLiteral("e"), key.at(1).second)
            .setParam(QStringLiteral("s"), key.at(2).second);
        d.exec();
        return;
    }

    const QString outlet = text(call, "AUPJANG_CODE");
    const QString menu = text(call, "AMENU_CODE");
    qint64 points = 0;
    checkUse(c, eventNo, outlet, menu, text(call, "APOINT_AMT"), points);
    const QString remarks = call.text(QStringLiteral("AREMARKS"));
    if (remarks.size() > 200)
        refuse(QStringLiteral("비고가 너무 깁니다."));
    QString saveDate = text(call, "ASAVE_DATE");
    if (saveDate.isEmpty())
        saveDate = contract_detail::todayYmd(c);
    const Values values = Values{{QStringLiteral("SAVE_DATE"), saveDate},
                                 {QStringLiteral("UPJANG_CODE"), outlet},
                                 {QStringLiteral("MENU_CODE"), menu},
                                 {QStringLiteral("MENU_ITEM3"), call.value(QStringLiteral("AMENU_ITEM3"))},
                                 {QStringLiteral("POINT_AMT"), points},
                                 {QStringLiteral("REMARKS"), remarks.isEmpty() ? QVariant() : QVariant(remarks)}} +
                          contract_detail::auditValues(call);
    if (status == QLatin1String("1")) {
        const Values key = storedKey();
        checkBalanceSeen(call, member, points - storedUsePoints(c, member, eventNo, key.at(2).second));
        contract_detail::updateRow(c, QStringLiteral("FF020MS"), key, values);
        return;
    }
    checkBalanceSeen(call, member, points);
    const qint64 seq = nextUseSeq(c, member, eventNo);
    contract_detail::insertRow(c, QStringLiteral("FF020MS"),
                               Values{{QStringLiteral("MEMBER_NO"), member},
                                      {QStringLiteral("EVENT_NO"), eventNo},
                                      {QStringLiteral("SEQ_NO"), seq}} +
                                   values);
}

void writeRate(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString status = text(call, "AEDITSTATUS");
    if (status != QLatin1String("1"))
        refuse(QStringLiteral("적용 Point는 등록된 자료의 변경만 할 수 있습니다."));
    qint64 points = 0;
    if (!wholePoints(text(call, "AAPPLY_POINT"), 0, points))
        refuse(QStringLiteral("적용 Point를 확인하세요."));
    db::Query u(c, QStringLiteral("UPDATE FF030MS SET APPLY_POINT = :p, U_EMP_NO = :emp, U_IP = :ip, U_DATE = :d "
                                  "WHERE UPJANG_CODE = :u AND MENU_CODE = :m AND MENU_ITEM2 = :k "
                                  "AND COALESCE(MENU_ITEM3, '') = COALESCE(:t, '')"));
    u.setParam(QStringLiteral("p"), points)
        .setParam(QStringLiteral("emp"), call.text(QStringLiteral("AU_EMP_NO")))
        .setParam(QStringLiteral("ip"), call.text(QStringLiteral("AU_IP")))
        .setParam(QStringLiteral("d"), contract_detail::nowStamp(c))
        .setParam(QStringLiteral("u"), text(call, "AUPJANG_CODE"))
        .setParam(QStringLiteral("m"), text(call, "AMENU_CODE"))
        .setParam(QStringLiteral("k"), text(call, "aMENU_ITEM2"))
        .setParam(QStringLiteral("t"), text(call, "AMENU_ITEM3"));
    u.exec();
    if (u.rowsAffected() == 0)
        refuse(QStringLiteral("등록되지 않은 적용 Point입니다: %1 %2").arg(text(call, "AUPJANG_CODE"), text(call, "AMENU_CODE")));
}

} // namespace point_detail

void registerPointProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FF020MS_01"),
                      db::inParams({"ASAVE_DATE", "AMEMBER_NO", "AEVENT_NO", "ASEQ_NO", "AUPJANG_CODE", "AMENU_CODE",
                                    "AMENU_ITEM3", "APOINT_AMT", "AREMARKS", "AU_EMP_NO", "AU_IP", "AEDITSTATUS",
                                    "ABALANCE"}),
                      point_detail::writeUse});
    reg.addProcedure({QStringLiteral("PR_FF030MS_01"),
                      db::inParams({"aMENU_ITEM2", "AUPJANG_CODE", "AMENU_CODE", "AMENU_ITEM3", "AAPPLY_POINT",
                                    "AU_EMP_NO", "AU_IP", "AEDITSTATUS"}),
                      point_detail::writeRate});
}

} // namespace schema::procedures
