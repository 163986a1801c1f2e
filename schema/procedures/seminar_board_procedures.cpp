// The seminar-room board entries (FA012HH).
//
// PR_FAS080_01 stores one entry under its key: a key not stored adds it
//   (THE_DATE from the database's clock), a stored one has its values
//   replaced (THE_DATE kept).
// PR_FAS080_02 deletes the entry with the key; a key not stored is refused.
// PR_FAS080_03 only adds (the group block entry): a day on which the room
//   holds any entry is refused.
// PR_FAS080_04 deletes the entry of a row sent with ACHK_DEL "Y"; "N" keeps it.
// A confirmed entry is added by _03 or removed by _04 only for a user
// (AU_EMP_NO) of sales-staff kind "005", as the group dialogs allow.
//
// Every write checks its values: the day and block-limit date are dates, the
// sequence 1 to 999, the times HHMM up to 2400 with the start before the end,
// the status "1" (block) or "2" (confirmed), the group name at most 50 bytes
// of code page 949. An entry never overlaps another of its room and day
// (intervals with both ends included); the check runs under the board's
// allocation lock, which the board's screens take for their whole save too.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "schema/procedures/contract_common.h"
#include "schema/procedures/procedures.h"

#include <QDate>

namespace schema::procedures {

namespace seminar_board_detail {

const QString kBoardLock = QStringLiteral("FA012HH");
constexpr int kRemarksBytes = 50;
constexpr int kMaxSeq = 999;

struct EntryKey {
    QString date, upjang, menu;
    int seq = 0;
};

bool isYmd(const QString &t) {
    return t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

bool isHhmm(const QString &t) {
    if (t.size() != 4)
        return false;
    for (QChar ch : t)
        if (!ch.isDigit())
            return false;
    const int h = t.left(2).toInt(), m = t.mid(2).toInt();
    return m <= 59 && (h < 24 || (h == 24 && m == 0));
}

EntryKey readKey(db::ProcedureCall &call, QStringList &errors) {
    EntryKey k;
    k.date = call.text(QStringLiteral("ASTART_DATE")).trimmed();
    k.upjang = call.text(QStringLiteral("AUPJANG_CODE")).trimmed();
    k.menu = call.text(QStringLiteral("AMENU_CODE")).trimmed();
    const QString seq = call.text(QStringLiteral("AKEY_SEQ")).trimmed();
    if (!isYmd(k.date))
        errors << QStringLiteral("ASTART_DATE 의 일자가 잘못되었습니다: %1").arg(k.date);
    if (k.upjang.size() != 4)
        errors << QStringLiteral("AUPJANG_CODE 의 영업장코드가 잘못되었습니다: %1").arg(k.upjang);
    if (k.menu.isEmpty() || k.menu.size() > 13)
        errors << QStringLiteral("AMENU_CODE 의 세미나실코드가 잘못되었습니다: %1").arg(k.menu);
    bool ok = false;
    k.seq = seq.toInt(&ok);
    if (!ok || k.seq < 1 || k.seq > kMaxSeq)
        errors << QStringLiteral("AKEY_SEQ 의 순번은 1에서 999까지입니다: %1").arg(seq);
    return k;
}

struct EntryValues {
    QString start, end, status, emp, remarks, blockDate;
};

EntryValues readValues(db::ProcedureCall &call, bool withBlockDate, QStringList &errors) {
    EntryValues v;
    v.start = call.text(QStringLiteral("ASTART_TIME")).trimmed();
    v.end = call.text(QStringLiteral("AEND_TIME")).trimmed();
    v.status = call.text(QStringLiteral("ASTATUS")).trimmed();
    v.emp = call.text(QStringLiteral("AFACING_EMP_NO")).trimmed();
    v.remarks = call.text(QStringLiteral("AREMARKS"));
    if (withBlockDate)
        v.blockDate = call.text(QStringLiteral("ABLOCKDATE")).trimmed();
    if (!isHhmm(v.start) || !isHhmm(v.end) || v.start >= v.end)
        errors << QStringLiteral("사용시간을 확인하세요.");
    if (v.status != QLatin1String("1") && v.status != QLatin1String("2"))
        errors << QStringLiteral("ASTATUS 의 값이 잘못되었습니다: %1").arg(v.status);
    if (v.emp.size() > 8)
        errors << QStringLiteral("AFACING_EMP_NO 의 길이가 8자를 넘습니다: %1").arg(v.emp);
    if (platform::cp949::byteLength(v.remarks) > kRemarksBytes)
        errors << QStringLiteral("AREMARKS 의 길이가 50바이트를 넘습니다.");
    if (!v.blockDate.isEmpty() && !isYmd(v.blockDate))
        errors << QStringLiteral("ABLOCKDATE 의 일자가 잘못되었습니다: %1").arg(v.blockDate);
    return v;
}

void bindKey(db::Query &q, const EntryKey &k) {
    q.setParam(QStringLiteral("d"), k.date);
    q.setParam(QStringLiteral("u"), k.upjang);
    q.setParam(QStringLiteral("m"), k.menu);
    q.setParam(QStringLiteral("s"), k.seq);
}

bool stored(db::Connection &c, const EntryKey &k) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m AND KEY_SEQ = :s"));
    bindKey(q, k);
    q.open();
    return !q.eof();
}

// Another entry of the room and day whose hours meet the given ones.
void refuseOverlap(db::Connection &c, const EntryKey &k, const EntryValues &v) {
    db::Query q(c, QStringLiteral("SELECT KEY_SEQ FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m AND KEY_SEQ <> :s AND START_TIME <= :e AND END_TIME >= :b"));
    bindKey(q, k);
    q.setParam(QStringLiteral("b"), v.start);
    q.setParam(QStringLiteral("e"), v.end);
    q.open();
    if (!q.eof())
        throw db::ProcedureError(QStringLiteral("같은 시간에 세미나실이 이미 등록되어 있습니다: %1 %2 %3 순번 %4")
                                     .arg(k.date, k.upjang, k.menu, q.str(QStringLiteral("KEY_SEQ"))));
}

// The key, the values and the audit columns of an INSERT or UPDATE.
void bindEntry(db::Query &q, db::ProcedureCall &call, const EntryKey &k, const EntryValues &v) {
    bindKey(q, k);
    q.setParam(QStringLiteral("b"), v.start);
    q.setParam(QStringLiteral("e"), v.end);
    q.setParam(QStringLiteral("st"), v.status);
    q.setParam(QStringLiteral("emp"), v.emp);
    q.setParam(QStringLiteral("r"), v.remarks);
    q.setParam(QStringLiteral("bd"), v.blockDate);
    q.setParam(QStringLiteral("now"), contract_detail::nowStamp(call.db()));
    q.setParam(QStringLiteral("ue"), call.text(QStringLiteral("AU_EMP_NO")));
    q.setParam(QStringLiteral("ip"), call.text(QStringLiteral("AU_IP")));
}

void insertEntry(db::Connection &c, db::ProcedureCall &call, const EntryKey &k, const EntryValues &v) {
    db::Query q(c, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, "
                                  "END_TIME, STATUS, FACING_EMP_NO, REMARKS, BLOCKDATE, THE_DATE, U_EMP_NO, U_IP, "
                                  "U_DATE) VALUES (:d, :u, :m, :s, :b, :e, :st, :emp, :r, :bd, :now, :ue, :ip, :now)"));
    bindEntry(q, call, k, v);
    q.exec();
}

void storeEntry(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    QStringList errors;
    const EntryKey k = readKey(call, errors);
    const EntryValues v = readValues(call, true, errors);
    contract_detail::refuseOnErrors(errors);
    db::dialect::lockForAllocation(c, kBoardLock);
    refuseOverlap(c, k, v);
    if (!stored(c, k)) {
        insertEntry(c, call, k, v);
        return;
    }
    db::Query q(c, QStringLiteral("UPDATE FA012HH SET START_TIME = :b, END_TIME = :e, STATUS = :st, "
                                  "FACING_EMP_NO = :emp, REMARKS = :r, BLOCKDATE = :bd, U_EMP_NO = :ue, U_IP = :ip, "
                                  "U_DATE = :now WHERE START_DATE = :d AND UPJANG_CODE = :u AND MENU_CODE = :m "
                                  "AND KEY_SEQ = :s"));
    bindEntry(q, call, k, v);
    q.exec();
}

void deleteByKey(db::Connection &c, const EntryKey &k) {
    db::Query q(c, QStringLiteral("DELETE FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m AND KEY_SEQ = :s"));
    bindKey(q, k);
    q.exec();
}

void deleteEntry(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    QStringList errors;
    const EntryKey k = readKey(call, errors);
    contract_detail::refuseOnErrors(errors);
    if (!stored(c, k))
        throw db::ProcedureError(QStringLiteral("삭제할 세미나실 자료가 없습니다: %1 %2 %3 순번 %4")
                                     .arg(k.date, k.upjang, k.menu)
                                     .arg(k.seq));
    deleteByKey(c, k);
}

// Confirmed group entries are the convention part's (sales-staff kind "005").
void refuseWithoutConfirmRight(db::ProcedureCall &call) {
    db::Query q(call.db(), QStringLiteral("SELECT SALES_EMP_CODE FROM AD010MS WHERE SALES_EMP_NO LIKE :p "
                                          "ORDER BY SALES_EMP_NO"));
    q.setParam(QStringLiteral("p"), db::dialect::likeLiteral(call.text(QStringLiteral("AU_EMP_NO"))) + QLatin1Char('%'));
    q.open();
    if (call.text(QStringLiteral("AU_EMP_NO")).isEmpty() || q.eof() ||
        q.str(QStringLiteral("SALES_EMP_CODE")) != QLatin1String("005"))
        throw db::ProcedureError(QStringLiteral("확정권한이 없습니다."));
}

void addBlockDay(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    QStringList errors;
    const EntryKey k = readKey(call, errors);
    const EntryValues v = readValues(call, true, errors);
    contract_detail::refuseOnErrors(errors);
    if (v.status == QLatin1String("2"))
        refuseWithoutConfirmRight(call);
    db::dialect::lockForAllocation(c, kBoardLock);
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m"));
    q.setParam(QStringLiteral("d"), k.date);
    q.setParam(QStringLiteral("u"), k.upjang);
    q.setParam(QStringLiteral("m"), k.menu);
    q.open();
    if (!q.eof())
        throw db::ProcedureError(QStringLiteral("%1 에 세미나실이 이미 등록되어 있습니다.").arg(k.date));
    insertEntry(c, call, k, v);
}

void removeBlockRow(db::ProcedureCall &call) {
    db::Connection &c = call.db();
    const QString mark = call.text(QStringLiteral("ACHK_DEL")).trimmed();
    if (mark != QLatin1String("Y") && mark != QLatin1String("N"))
        throw db::ProcedureError(QStringLiteral("ACHK_DEL 의 값이 잘못되었습니다: %1").arg(mark));
    QStringList errors;
    const EntryKey k = readKey(call, errors);
    contract_detail::refuseOnErrors(errors);
    if (mark != QLatin1String("Y"))
        return;
    db::Query q(c, QStringLiteral("SELECT STATUS FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m AND KEY_SEQ = :s"));
    bindKey(q, k);
    q.open();
    if (!q.eof() && q.str(QStringLiteral("STATUS")) == QLatin1String("2"))
        refuseWithoutConfirmRight(call);
    q.close();
    deleteByKey(c, k);
}

} // namespace seminar_board_detail
using namespace seminar_board_detail;

void registerSeminarBoardProcedures() {
    auto &reg = db::ProcedureRegistry::global();
    reg.addProcedure({QStringLiteral("PR_FAS080_01"),
                      db::inParams({"ASTART_DATE", "AUPJANG_CODE", "AMENU_CODE", "AKEY_SEQ", "ASTART_TIME", "AEND_TIME",
                             "ASTATUS", "AFACING_EMP_NO", "AREMARKS", "ABLOCKDATE", "AU_EMP_NO", "AU_IP"}),
                      storeEntry});
    reg.addProcedure({QStringLiteral("PR_FAS080_02"),
                      db::inParams({"ASTART_DATE", "AUPJANG_CODE", "AMENU_CODE", "AKEY_SEQ"}), deleteEntry});
    reg.addProcedure({QStringLiteral("PR_FAS080_03"),
                      db::inParams({"ASTART_DATE", "AUPJANG_CODE", "AMENU_CODE", "AKEY_SEQ", "ASTART_TIME", "AEND_TIME",
                             "ASTATUS", "AFACING_EMP_NO", "AREMARKS", "ABLOCKDATE", "AU_EMP_NO", "AU_IP",
                             "AEDITSTATUS"}),
                      addBlockDay});
    reg.addProcedure({QStringLiteral("PR_FAS080_04"),
                      db::inParams({"ASTART_DATE", "AUPJANG_CODE", "AMENU_CODE", "AKEY_SEQ", "ASTART_TIME", "AEND_TIME",
                             "ASTATUS", "AFACING_EMP_NO", "AREMARKS", "ACHK_DEL", "AU_EMP_NO", "AU_IP",
                             "AEDITSTATUS"}),
                      removeBlockRow});
}

} // namespace schema::procedures
