/*
 * Holds the seminar-room board's database work: the period's days, each outlet's rooms, the entry
 * count of every room and day, the entries of one cell, and the saving and deleting of one entry.
 * Each read is a single query returning plain structs. Each save opens a transaction, takes the
 * board's allocation lock, draws or checks the sequence and refuses overlapping hours. It then
 * calls the stored procedure between two read-backs of the room's day entries, so a COMMIT with an
 * unclear result can be judged. Database errors caught as DbError or CommitOutcomeUnknown come
 * back as a SaveOutcome for the screen to show.
 */
#include "operations/fas080_board_data.h"

#include "db/commit_check.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"

namespace operations::fas080 {

const char *const kMsgSaved = "자료를 정상적으로 저장했습니다.";
const char *const kMsgNotSaved = "자료를 저장하지 못했습니다";

namespace board_data_detail {
// Key passed to lockForAllocation by both save functions here (deleteEntry takes no lock), so two
// saves wait for each other.
const QString kBoardLock = QStringLiteral("FA012HH");
// Starting from an empty room and day, new entries get 100, 200 and so on up to 900; a tenth would
// get 1000, which exceeds kMaxSeq and is refused. Gaps left by deletions are not reused, since the
// next value always follows the highest stored.
constexpr int kSeqStep = 100;
constexpr int kMaxSeq = 999;

// Accepts exactly four digits with minutes up to 59 and hours up to 23, plus the single value
// 2400: "2359" and "2400" pass, while "2401", "1260" and "09:3" fail.
bool isHhmm(const QString &t) {
    if (t.size() != 4)
        return false;
    for (QChar ch : t)
        if (!ch.isDigit())
            return false;
    const int h = t.left(2).toInt(), m = t.mid(2).toInt();
    return m <= 59 && (h < 24 || (h == 24 && m == 0));
}

// The success outcome: saved, the entry's sequence and the saved message, shown in an information
// box.
SaveOutcome saved(int seq) {
    SaveOutcome o;
    o.saved = true;
    o.seq = seq;
    o.message = QString::fromUtf8(kMsgSaved);
    return o;
}

// A refusal or failure with nothing stored; info defaults to an information box, and keepTyped
// stays false, so the dialog is not offered again.
SaveOutcome failed(const QString &message, bool info = true) {
    SaveOutcome o;
    o.message = message;
    o.info = info;
    return o;
}

// Nothing stored: the not-saved box, with the sentence of a busy, lost or
// broken database.
SaveOutcome notSaved(const db::DbError &e) {
    // Errors of kind Other add nothing; any other kind adds the error's own user text on a new
    // line.
    QString message = QString::fromUtf8(kMsgNotSaved);
    if (e.kind() != db::DbErrorKind::Other)
        message += QLatin1Char('\n') + e.userText();
    // keepTyped makes the board reopen the dialog with what was typed.
    SaveOutcome o = failed(message);
    o.keepTyped = true;
    return o;
}

// A COMMIT whose outcome cannot be told: its sentence, in an error box.
SaveOutcome unknownOutcome(const db::CommitOutcomeUnknown &e) {
    // Shown as an error box and marked both unknown and keepTyped, so the user can look at the
    // room and try again.
    SaveOutcome o;
    o.message = e.message();
    o.info = false;
    o.unknown = true;
    o.keepTyped = true;
    return o;
}

// The entries of the room and day, before and after a save: a COMMIT that
// may have written is read back.
db::StoredRows roomDayEntries(const BoardEntry &e) {
    // Uses the same three keys the stored procedures take; the label names the date and the room,
    // falling back to the room code when no name is known.
    return db::StoredRows{.sql = QStringLiteral("SELECT * FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                                "AND MENU_CODE = :m"),
                          .params = {{QStringLiteral("d"), e.date},
                                     {QStringLiteral("u"), e.upjangCode},
                                     {QStringLiteral("m"), e.menuCode}},
                          .what = QStringLiteral("%1 %2 의 세미나실 예약").arg(e.date, e.menuName.isEmpty() ? e.menuCode : e.menuName)};
}

void callStore(db::Connection &c, const BoardEntry &e, const QString &auEmpNo, const QString &auIp) {
    db::StoredProc p(c, QStringLiteral("PR_FAS080_01"));
    p.setParam(QStringLiteral("ASTART_DATE"), e.date);
    p.setParam(QStringLiteral("AUPJANG_CODE"), e.upjangCode);
    p.setParam(QStringLiteral("AMENU_CODE"), e.menuCode);
    // The sequence goes to the procedure as text.
    p.setParam(QStringLiteral("AKEY_SEQ"), QString::number(e.seq));
    p.setParam(QStringLiteral("ASTART_TIME"), e.startTime);
    p.setParam(QStringLiteral("AEND_TIME"), e.endTime);
    p.setParam(QStringLiteral("ASTATUS"), e.status);
    p.setParam(QStringLiteral("AFACING_EMP_NO"), e.facingEmpNo);
    p.setParam(QStringLiteral("AREMARKS"), e.remarks);
    p.setParam(QStringLiteral("ABLOCKDATE"), e.blockDate);
    p.setParam(QStringLiteral("AU_EMP_NO"), auEmpNo);
    p.setParam(QStringLiteral("AU_IP"), auIp);
    p.exec();
}

int highestSeq(db::Connection &c, const BoardEntry &e) {
    // COALESCE gives 0 for a room and day with no entries, so the first new entry gets 100.
    db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(KEY_SEQ), 0) AS N FROM FA012HH WHERE START_DATE = :d "
                                  "AND UPJANG_CODE = :u AND MENU_CODE = :m"));
    q.setParam(QStringLiteral("d"), e.date);
    q.setParam(QStringLiteral("u"), e.upjangCode);
    q.setParam(QStringLiteral("m"), e.menuCode);
    q.open();
    return int(q.int64(QStringLiteral("N")));
}
} // namespace board_data_detail
using namespace board_data_detail;

const QList<BoardOutlet> &boardOutlets() {
    // Tab order of the board; the board and detail names become the grids' object names.
    static const QList<BoardOutlet> outlets = {
        {QStringLiteral("벨타세미나"), QStringLiteral("6002"), QStringLiteral("rgr_Belta"), QStringLiteral("rgr_Belta_Sub")},
        {QStringLiteral("토르반세미나"), QStringLiteral("6003"), QStringLiteral("rgr_Hanuel"),
         QStringLiteral("rgr_Hanuel_Sub")},
        {QStringLiteral("캠프파이어"), QStringLiteral("6004"), QStringLiteral("rgr_Etc"), QStringLiteral("rgr_Etc_Sub")},
        {QStringLiteral("야외시설"), QStringLiteral("6005"), QStringLiteral("rgr_Fields"), QStringLiteral("rgr_Fields_Sub")},
        {QStringLiteral("부대업장"), QStringLiteral("6007"), QStringLiteral("rgr_FB"), QStringLiteral("rgr_FB_Sub")},
    };
    return outlets;
}

QList<BoardDay> boardDays(db::Connection &c, const QString &from, const QString &to) {
    db::Query q(c, QStringLiteral("SELECT Caln_Date, Detail_Name FROM Fa_Caln WHERE Caln_Date BETWEEN :f AND :t "
                                  "ORDER BY Caln_Date"));
    q.setParam(QStringLiteral("f"), from);
    q.setParam(QStringLiteral("t"), to);
    QList<BoardDay> out;
    // Only days present in Fa_Caln become columns, in date order.
    for (q.open(); !q.eof(); q.next()) {
        const QString d = q.str(QStringLiteral("Caln_Date"));
        // Builds the title from "YYYYMMDD" as YY/MM/DD, followed by the first character of
        // Detail_Name in brackets.
        out.append({d, QStringLiteral("%1/%2/%3(%4)").arg(d.mid(2, 2), d.mid(4, 2), d.mid(6, 2),
                                                         q.str(QStringLiteral("Detail_Name")).left(1))});
    }
    return out;
}

QList<BoardRoom> boardRooms(db::Connection &c, const QString &upjangCode) {
    // Only rooms in use, except code 00000000; rooms without a SET_MENU1 come last, and the rest
    // are ordered by SET_MENU1, then code.
    db::Query q(c, QStringLiteral("SELECT MENU_CODE, MENU_NAME FROM JB010MS WHERE UPJANG_CODE = :u "
                                  "AND MENU_CODE <> '00000000' AND USE_YN = 'Y' "
                                  "ORDER BY CASE WHEN SET_MENU1 IS NULL THEN 1 ELSE 0 END, SET_MENU1, MENU_CODE"));
    q.setParam(QStringLiteral("u"), upjangCode);
    QList<BoardRoom> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.str(QStringLiteral("MENU_CODE")), q.str(QStringLiteral("MENU_NAME"))});
    return out;
}

QList<RoomCount> roomCounts(db::Connection &c, const QString &upjangCode, const QString &from, const QString &to) {
    // One row per day and room with at least one entry of any status; days and rooms without
    // entries return no row.
    db::Query q(c, QStringLiteral("SELECT START_DATE, MENU_CODE, COUNT(*) AS CNT FROM FA012HH WHERE UPJANG_CODE = :u "
                                  "AND START_DATE BETWEEN :f AND :t GROUP BY START_DATE, MENU_CODE"));
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("f"), from);
    q.setParam(QStringLiteral("t"), to);
    QList<RoomCount> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.str(QStringLiteral("START_DATE")), q.str(QStringLiteral("MENU_CODE")),
                    int(q.int64(QStringLiteral("CNT")))});
    return out;
}

QString statusText(const QString &status) {
    if (status == QLatin1String("1"))
        return QStringLiteral("1. 블 럭");
    if (status == QLatin1String("2"))
        return QStringLiteral("2. 확 정");
    return QString();
}

QList<BoardEntry> cellEntries(db::Connection &c, const QString &date, const QString &upjangCode,
                              const QString &menuCode) {
    // Both joins are LEFT, so an entry whose room or person is missing from JB010MS or ZA010MS
    // still appears, with an empty room name or the person's number as the name.
    db::Query q(c, QStringLiteral("SELECT A.MENU_CODE, B.MENU_NAME, A.START_DATE, A.KEY_SEQ, A.START_TIME, A.END_TIME, "
                                  "A.STATUS, A.FACING_EMP_NO, COALESCE(C.EMP_NAME, A.FACING_EMP_NO) AS EMP_NAME, "
                                  "A.REMARKS, A.THE_DATE, A.BLOCKDATE FROM FA012HH A "
                                  "LEFT JOIN JB010MS B ON B.UPJANG_CODE = A.UPJANG_CODE AND B.MENU_CODE = A.MENU_CODE "
                                  "LEFT JOIN ZA010MS C ON C.EMP_NO = A.FACING_EMP_NO "
                                  "WHERE A.START_DATE = :d AND A.UPJANG_CODE = :u AND A.MENU_CODE = :m "
                                  "ORDER BY A.KEY_SEQ"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("m"), menuCode);
    QList<BoardEntry> out;
    for (q.open(); !q.eof(); q.next()) {
        BoardEntry e;
        e.date = q.str(QStringLiteral("START_DATE"));
        // Taken from the argument, because the query does not select it.
        e.upjangCode = upjangCode;
        e.menuCode = q.str(QStringLiteral("MENU_CODE"));
        e.menuName = q.str(QStringLiteral("MENU_NAME"));
        e.seq = int(q.int64(QStringLiteral("KEY_SEQ")));
        e.startTime = q.str(QStringLiteral("START_TIME"));
        e.endTime = q.str(QStringLiteral("END_TIME"));
        e.status = q.str(QStringLiteral("STATUS"));
        e.facingEmpNo = q.str(QStringLiteral("FACING_EMP_NO"));
        e.facingEmpName = q.str(QStringLiteral("EMP_NAME"));
        e.remarks = q.str(QStringLiteral("REMARKS"));
        e.theDate = q.str(QStringLiteral("THE_DATE"));
        e.blockDate = q.str(QStringLiteral("BLOCKDATE"));
        out.append(e);
    }
    return out;
}

bool validHours(const QString &start, const QString &end) {
    // Plain string comparison orders the times correctly because both have four digits: "0900" <
    // "1030". Equal start and end times are refused.
    return isHhmm(start) && isHhmm(end) && start < end;
}

QString overlapRefusal(db::Connection &c, const BoardEntry &e, int exceptSeq) {
    // Intervals are closed: an existing entry 0900–1200 and a new one 1200–1500 overlap, since
    // 0900 <= 1500 and 1200 >= 1200. Any STATUS other than '1' reads as 확정.
    db::Query q(c, QStringLiteral("SELECT COALESCE(B.EMP_NAME, A.FACING_EMP_NO) AS EMP_NAME, "
                                  "CASE A.STATUS WHEN '1' THEN '블럭' ELSE '확정' END AS STATUS_WORD "
                                  "FROM FA012HH A LEFT JOIN ZA010MS B ON B.EMP_NO = A.FACING_EMP_NO "
                                  "WHERE A.START_DATE = :d AND A.UPJANG_CODE = :u AND A.MENU_CODE = :m "
                                  "AND A.KEY_SEQ <> :s AND A.START_TIME <= :e AND A.END_TIME >= :b "
                                  "ORDER BY A.KEY_SEQ"));
    q.setParam(QStringLiteral("d"), e.date);
    q.setParam(QStringLiteral("u"), e.upjangCode);
    q.setParam(QStringLiteral("m"), e.menuCode);
    // Excludes the entry's own sequence when it is being changed; saveNewEntry passes -1, which no
    // sequence it draws can equal.
    q.setParam(QStringLiteral("s"), exceptSeq);
    q.setParam(QStringLiteral("b"), e.startTime);
    q.setParam(QStringLiteral("e"), e.endTime);
    q.open();
    // Only the first overlapping entry in sequence order is reported.
    if (q.eof())
        return QString();
    return q.str(QStringLiteral("EMP_NAME")) + QStringLiteral(" 님에 의해서") + q.str(QStringLiteral("STATUS_WORD")) +
           QStringLiteral("되어있습니다.");
}

namespace {

// In the save's transaction, under the board's lock: the entry refused when
// another of its room and day (other than `exceptSeq`) overlaps it, else
// stored and committed, the COMMIT checked by the room's day entries. The
// refusal is returned (empty when stored); throws db::DbError.
QString storeUnlessOverlapping(db::Connection &c, db::Transaction &t, const BoardEntry &e, int exceptSeq,
                               const QString &auEmpNo, const QString &auIp) {
    // Order: overlap check, before-image, procedure, after-image, commit. A refusal returns before
    // anything is written or committed. Because the check runs inside the locked transaction, no
    // other save from these functions can write between the check and the store.
    const QString overlap = overlapRefusal(c, e, exceptSeq);
    if (!overlap.isEmpty())
        return overlap;
    db::StoredRows stored = roomDayEntries(e);
    stored.takeBefore(c);
    callStore(c, e, auEmpNo, auIp);
    stored.takeAfter(c);
    // The commit receives the check built from the two read-backs, so a COMMIT with an unclear
    // result can be judged from the rows read back.
    t.commit(db::checkStoredRows(stored));
    return QString();
}

} // namespace

SaveOutcome saveNewEntry(db::Connection &c, BoardEntry e, const QString &auEmpNo, const QString &auIp) {
    try {
        db::Transaction t(c, true);
        // The lock is taken before the highest sequence is read, so two new entries cannot draw
        // the same sequence.
        db::dialect::lockForAllocation(c, kBoardLock);
        // e is a copy, so the drawn sequence reaches the caller only through the outcome's seq.
        e.seq = highestSeq(c, e) + kSeqStep;
        // Past the limit nothing is written, and keepTyped stays false.
        if (e.seq > kMaxSeq)
            return failed(QString::fromUtf8(kMsgNotSaved));
        if (const QString refusal = storeUnlessOverlapping(c, t, e, -1, auEmpNo, auIp); !refusal.isEmpty())
            return failed(refusal);
    } catch (const db::CommitOutcomeUnknown &u) {
        return unknownOutcome(u);
    } catch (const db::DbError &f) {
        return notSaved(f);
    }
    return saved(e.seq);
}

SaveOutcome saveChangedEntry(db::Connection &c, const BoardEntry &e, const QString &auEmpNo, const QString &auIp) {
    try {
        db::Transaction t(c, true);
        db::dialect::lockForAllocation(c, kBoardLock);
        // Zero rows means the entry was deleted meanwhile, and more than one means a duplicate
        // key; both refuse without writing.
        if (entryKeyCount(c, e.date, e.upjangCode, e.menuCode, e.seq) != 1)
            return failed(QString::fromUtf8(kMsgNotSaved));
        if (const QString refusal = storeUnlessOverlapping(c, t, e, e.seq, auEmpNo, auIp); !refusal.isEmpty())
            return failed(refusal);
    } catch (const db::CommitOutcomeUnknown &u) {
        return unknownOutcome(u);
    } catch (const db::DbError &f) {
        return notSaved(f);
    }
    return saved(e.seq);
}

StaffRights staffRights(db::Connection &c, const QString &loginEmpNo) {
    // A prefix match: the escaped employee number followed by %, so longer staff numbers that
    // begin with it also match. The first row in SALES_EMP_NO order wins.
    db::Query q(c, QStringLiteral("SELECT LEVEL_CODE, SALES_EMP_CODE FROM AD010MS WHERE SALES_EMP_NO LIKE :p "
                                  "ORDER BY SALES_EMP_NO"));
    q.setParam(QStringLiteral("p"), db::dialect::likeLiteral(loginEmpNo) + QLatin1Char('%'));
    q.open();
    StaffRights r;
    // An empty login number would match every staff row, so it gives empty rights, as does a
    // search with no match.
    if (loginEmpNo.isEmpty() || q.eof())
        return r;
    r.levelCode = q.str(QStringLiteral("LEVEL_CODE"));
    r.kind = q.str(QStringLiteral("SALES_EMP_CODE"));
    return r;
}

int entryKeyCount(db::Connection &c, const QString &date, const QString &upjangCode, const QString &menuCode, int seq) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS CNT FROM FA012HH WHERE START_DATE = :d AND UPJANG_CODE = :u "
                                  "AND MENU_CODE = :m AND KEY_SEQ = :s"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("m"), menuCode);
    q.setParam(QStringLiteral("s"), seq);
    q.open();
    return int(q.int64(QStringLiteral("CNT")));
}

SaveOutcome deleteEntry(db::Connection &c, const BoardEntry &e) {
    try {
        // No allocation lock here; the delete still reads the room's day entries before and after,
        // so its commit can be checked.
        db::Transaction t(c, true);
        db::StoredRows stored = roomDayEntries(e);
        stored.takeBefore(c);
        db::StoredProc p(c, QStringLiteral("PR_FAS080_02"));
        p.setParam(QStringLiteral("ASTART_DATE"), e.date);
        p.setParam(QStringLiteral("AUPJANG_CODE"), e.upjangCode);
        p.setParam(QStringLiteral("AMENU_CODE"), e.menuCode);
        p.setParam(QStringLiteral("AKEY_SEQ"), QString::number(e.seq));
        p.exec();
        stored.takeAfter(c);
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &u) {
        return unknownOutcome(u);
    } catch (const db::DbError &f) {
        return notSaved(f);
    }
    // A successful delete reuses the saved message.
    return saved(e.seq);
}

} // namespace operations::fas080
