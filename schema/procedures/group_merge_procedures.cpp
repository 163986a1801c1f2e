// Merging groups registered twice (BA040MS, groups "40").
//
// PR_FFI040MS_01 stores the merge flag (SEX_CODE, "Y" chosen for merging,
// "N" not) of one group, and nothing else: the screen's other columns (the
// decoded registration number among them) are not written back.
//
// PR_FFI040DT_01 merges one flagged group (AMEMBER_NO) into the standard
// group (aSTANDARD_MEMBER); the screen sends every listed group, the standard
// one too, in one transaction. The standard group's own row only clears its
// flag. Every other group must be flagged: its contracts (FA010MS.MEMBER_NO,
// each re-pointed contract's version raised, so a contract screen that loaded
// it before cannot write the old group back), its earned points (FF010MS; a
// banquet both groups earned on is added up into the standard's row), its
// point uses (FF020MS; a use number the standard holds for the banquet
// already is renumbered after the standard's highest) and its key persons
// (FB090MS.QUOTATION_NO) move to the standard group; the merged group ends
// today (USE_DATE_TO), so the lookups no longer offer it, and its flag is
// cleared. Bills and the deposit ledger stay as they were written.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/contract_record.h"
#include "schema/procedures/procedures.h"

namespace schema::procedures {

namespace group_merge_detail {

QString text(db::ProcedureCall &call, const char *name) { return call.text(QString::fromLatin1(name)).trimmed(); }

void refuse(const QString &message) { throw db::ProcedureError(message); }

struct Group {
    bool found = false;
    QString name, flag, validTo;
};

Group groupOf(db::Connection &c, const QString &memberNo) {
    Group g;
    if (!memberNo.startsWith(QLatin1String("40")))
        return g;
    db::Query q(c, QStringLiteral("SELECT MEMBER_NAME, SEX_CODE, USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = :m"));
    q.setParam(QStringLiteral("m"), memberNo);
    q.open();
    if (q.eof())
        return g;
    g.found = true;
    g.name = q.str(QStringLiteral("MEMBER_NAME"));
    g.flag = q.str(QStringLiteral("SEX_CODE")).trimmed();
    g.validTo = q.str(QStringLiteral("USE_DATE_TO")).trimmed();
    return g;
}

void exec(db::Connection &c, const QString &sql, const QList<QPair<QString, QVariant>> &params) {
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.exec();
}

void setFlag(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString member = text(call, "AMEMBER_NO");
    const QString flag = text(call, "ASEX_CODE");
    if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
        refuse(QStringLiteral("통합 여부는 Y 또는 N 이어야 합니다: %1").arg(flag));
    if (!groupOf(c, member).found)
        refuse(QStringLiteral("등록되지 않은 단체번호입니다: %1").arg(member));
    exec(c, QStringLiteral("UPDATE BA040MS SET SEX_CODE = :f WHERE MEMBER_NO = :m"),
         {{QStringLiteral("f"), flag}, {QStringLiteral("m"), member}});
}

// The contracts of the merged group, re-pointed with their versions raised.
void moveContracts(db::Connection &c, const QString &from, const QString &to) {
    QStringList events;
    db::Query q(c, QStringLiteral("SELECT EVENT_NO FROM FA010MS WHERE MEMBER_NO = :m ORDER BY EVENT_NO"));
    q.setParam(QStringLiteral("m"), from);
    for (q.open(); !q.eof(); q.next())
        events << q.str(QStringLiteral("EVENT_NO"));
    q.close();
    for (const QString &eventNo : events) {
        exec(c, QStringLiteral("UPDATE FA010MS SET MEMBER_NO = :to WHERE EVENT_NO = :e"),
             {{QStringLiteral("to"), to}, {QStringLiteral("e"), eventNo}});
        bumpContractVersion(c, eventNo);
    }
}

// Earned points: a banquet both groups hold is added up into the standard's row.
void moveEarnings(db::Connection &c, const QString &from, const QString &to) {
    exec(c, QStringLiteral("UPDATE FF010MS SET SALE_AMT = COALESCE(SALE_AMT, 0) + COALESCE((SELECT F.SALE_AMT FROM FF010MS F "
                           "WHERE F.MEMBER_NO = :from AND F.EVENT_NO = FF010MS.EVENT_NO), 0), "
                           "POINT_AMT = COALESCE(POINT_AMT, 0) + COALESCE((SELECT F.POINT_AMT FROM FF010MS F "
                           "WHERE F.MEMBER_NO = :from AND F.EVENT_NO = FF010MS.EVENT_NO), 0) "
                           "WHERE MEMBER_NO = :to AND EVENT_NO IN (SELECT EVENT_NO FROM FF010MS WHERE MEMBER_NO = :from)"),
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    exec(c, QStringLiteral("DELETE FROM FF010MS WHERE MEMBER_NO = :from "
                           "AND EVENT_NO IN (SELECT EVENT_NO FROM FF010MS WHERE MEMBER_NO = :to)"),
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    exec(c, QStringLiteral("UPDATE FF010MS SET MEMBER_NO = :to WHERE MEMBER_NO = :from"),
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
}

// Point uses: each keeps its number unless the standard group holds it for
// the banquet already; then it takes the standard's next one.
void moveUses(db::Connection &c, const QString &from, const QString &to) {
    struct Use {
        QString eventNo;
        qint64 seq;
    };
    QList<Use> uses;
    // The point uses' lock per group (PR_FF020MS_01 takes it for a use, its
    // number and the group's balance): both groups' uses and balances change.
    for (const QString &member : {to, from})
        db::dialect::lockForAllocation(c, QStringLiteral("FF020MS.MEMBER_NO %1").arg(member));
    db::Query q(c, QStringLiteral("SELECT EVENT_NO, SEQ_NO FROM FF020MS WHERE MEMBER_NO = :m ORDER BY EVENT_NO, SEQ_NO"));
    q.setParam(QStringLiteral("m"), from);
    for (q.open(); !q.eof(); q.next())
        uses.append({q.str(QStringLiteral("EVENT_NO")), q.int64(QStringLiteral("SEQ_NO"))});
    q.close();
    for (const Use &u : uses) {
        db::Query held(c, QStringLiteral("SELECT COUNT(*) AS N, (SELECT COALESCE(MAX(SEQ_NO), 0) FROM FF020MS "
                                         "WHERE MEMBER_NO = :to AND EVENT_NO = :e) AS TOP FROM FF020MS "
                                         "WHERE MEMBER_NO = :to AND EVENT_NO = :e AND SEQ_NO = :s"));
        held.setParam(QStringLiteral("to"), to).setParam(QStringLiteral("e"), u.eventNo).setParam(QStringLiteral("s"), u.seq);
        held.open();
        const qint64 seq = held.int64(QStringLiteral("N")) > 0 ? held.int64(QStringLiteral("TOP")) + 1 : u.seq;
        held.close();
        exec(c, QStringLiteral("UPDATE FF020MS SET MEMBER_NO = :to, SEQ_NO = :n "
                               "WHERE MEMBER_NO = :from AND EVENT_NO = :e AND SEQ_NO = :s"),
             {{QStringLiteral("to"), to}, {QStringLiteral("n"), seq}, {QStringLiteral("from"), from},
              {QStringLiteral("e"), u.eventNo}, {QStringLiteral("s"), u.seq}});
    }
}

void merge(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString standard = text(call, "aSTANDARD_MEMBER");
    const QString member = text(call, "AMEMBER_NO");
    // The write lock before anything is read: on SQLite a transaction that
    // has read cannot wait for another workstation's write (a use saved at
    // the same moment) and would fail at once.
    db::dialect::lockForAllocation(c, QStringLiteral("BA040MS.MERGE %1").arg(standard));
    const QString today = contract_detail::todayYmd(c);
    const Group target = groupOf(c, standard);
    if (standard.size() != 10 || !target.found)
        refuse(QStringLiteral("기준단체번호를 확인하세요: %1").arg(standard));
    if (target.validTo < today)
        refuse(QStringLiteral("유효기간이 지난 단체로는 통합할 수 없습니다: %1").arg(standard));
    const Group merged = groupOf(c, member);
    if (!merged.found)
        refuse(QStringLiteral("등록되지 않은 단체번호입니다: %1").arg(member));
    if (member == standard) {
        exec(c, QStringLiteral("UPDATE BA040MS SET SEX_CODE = 'N' WHERE MEMBER_NO = :m"), {{QStringLiteral("m"), member}});
        return;
    }
    // Only groups chosen for the merge are folded together.
    if (merged.flag != QLatin1String("Y"))
        refuse(QStringLiteral("통합 대상으로 선택되지 않은 단체입니다: %1(%2)").arg(merged.name, member));

    moveContracts(c, member, standard);
    moveEarnings(c, member, standard);
    moveUses(c, member, standard);
    exec(c, QStringLiteral("UPDATE FB090MS SET QUOTATION_NO = :to WHERE QUOTATION_NO = :from"),
         {{QStringLiteral("to"), standard}, {QStringLiteral("from"), member}});
    exec(c, QStringLiteral("UPDATE BA040MS SET SEX_CODE = 'N', USE_DATE_TO = :d, U_EMP_NO = :emp, U_IP = :ip, "
                           "U_DATE = :stamp WHERE MEMBER_NO = :m"),
         {{QStringLiteral("d"), today.isEmpty() || merged.validTo.isEmpty() || merged.validTo > today ? today : merged.validTo},
          {QStringLiteral("emp"), call.text(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("ip"), call.text(QStringLiteral("AU_IP"))},
          {QStringLiteral("stamp"), contract_detail::nowStamp(c)},
          {QStringLiteral("m"), member}});
}

} // namespace group_merge_detail

void registerGroupMergeProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FFI040MS_01"), db::inParams({"AMEMBER_NO", "ASEX_CODE", "AU_EMP_NO", "AU_IP"}),
                      group_merge_detail::setFlag});
    reg.addProcedure({QStringLiteral("PR_FFI040DT_01"),
                      db::inParams({"aSTANDARD_MEMBER", "AMEMBER_NO", "AMEMBER_NAME", "ASEX_CODE", "AU_EMP_NO", "AU_IP",
                                    "AEDITSTATUS"}),
                      group_merge_detail::merge});
}

} // namespace schema::procedures
