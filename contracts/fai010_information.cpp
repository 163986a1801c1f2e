/*
 * Reads the contract's information lists for one event and describes the read-only grids that show
 * them. Each load runs one query bound to the event number and returns its rows as lists of cell
 * texts, by position. The matching columns function must therefore list its columns in the same
 * order as the query's SELECT. The line history has one SQL text for each shape of line kind,
 * chosen by the kind's spec. Approvals, reference lines and event results each have a single fixed
 * query.
 */
#include "contracts/fai010_information.h"

#include "db/connection.h"
#include "db/query.h"
#include "contracts/fai010_line_columns.h"

namespace contracts::fai010 {

using platform::GridColumn;
namespace ck = column_kind;

namespace fai010_info_detail {

// Turns h.CONFIRM into a word, and any other code or NULL into NULL. It names the alias h, so it
// only fits the history queries below, which alias their table as h. They splice it in through %1.
const QString kInfoConfirmText = QStringLiteral(
    "CASE h.CONFIRM WHEN '1' THEN '승인' WHEN '2' THEN '거부' WHEN '3' THEN '보류' ELSE NULL END");

// Binds only :event_no, so the SQL given must carry no other parameter.
QList<QStringList> infoRowsForEvent(db::Connection &c, const QString &sql, const QString &eventNo) {
    db::Query q(c, sql);
    q.setParam(QStringLiteral("event_no"), eventNo);
    return rowsAsText(q);
}


// 수정자, 수정일자, 순번, 사용: the head of every history grid.
QList<GridColumn> infoHistoryHead() {
    // These four match the first four SELECT columns of every history query: EMP_NAME, U_DATE,
    // KEY_SEQ, STATUS_CODE. The mask shows a 14-digit U_DATE with dashes and colons.
    return {ck::text("EMP_NAME", QStringLiteral("수정자"), 70),
            ck::text("U_DATE", QStringLiteral("수정일자"), 130).withFormat(QStringLiteral("9999-99-99 99:99:99")),
            ck::count("KEY_SEQ", QStringLiteral("순번"), 40),
            ck::text("STATUS_CODE", QStringLiteral("사용"), 36).withAlign(Qt::AlignCenter)};
}

} // namespace fai010_info_detail

using namespace fai010_info_detail;

// ---------------------------------------------------------------- line history

QString historyQuerySql(LineKind kind) {
    // Snapshots that show the same values and were written by the same
    // employee are one row, dated with the latest of them.
    switch (lineKindSpec(kind).shape) {
    // Both each code and its joined name are grouped. Two hotels or room types that share a name
    // therefore stay separate rows. The LEFT JOINs keep a snapshot whose code has no name, and its
    // name cell comes back NULL. :Head is not bound here.
    case app::LineShape::Rooms:
        return QStringLiteral(
                   "SELECT COALESCE(z.EMP_NAME, h.U_EMP_NO) AS EMP_NAME, MAX(h.U_DATE) AS U_DATE, h.KEY_SEQ, "
                   "h.STATUS_CODE, h.CHECKIN_DATE, h.NIGHTS, j.UPJANG_NAME, t.DETAIL_NAME AS ROOM_TYPE_NAME, "
                   "CASE h.MENU_GUEST_TYPE WHEN '310' THEN '일반' WHEN '703' THEN '패키지' "
                   "WHEN '900' THEN '가이드' ELSE NULL END AS GUEST_TYPE_TEXT, "
                   "h.ROOM_CNT, h.UNIT_AMT, h.SALE_AMT, h.RSV_NO, h.REMARKS, %1 AS CONFIRM_TEXT "
                   "FROM FA011MH h "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = h.U_EMP_NO "
                   "LEFT JOIN JA010MS j ON j.UPJANG_CODE = h.HOTEL_CODE "
                   "LEFT JOIN ZX010MS t ON t.HEAD = :Head AND t.DETAIL = h.ROOM_TYPE "
                   "WHERE h.EVENT_NO = :event_no "
                   "GROUP BY h.U_EMP_NO, z.EMP_NAME, h.KEY_SEQ, h.STATUS_CODE, h.CHECKIN_DATE, h.NIGHTS, "
                   "h.HOTEL_CODE, j.UPJANG_NAME, h.ROOM_TYPE, t.DETAIL_NAME, h.MENU_GUEST_TYPE, h.ROOM_CNT, "
                   "h.UNIT_AMT, h.SALE_AMT, h.RSV_NO, h.REMARKS, h.CONFIRM "
                   "ORDER BY MAX(h.U_DATE), h.KEY_SEQ")
            .arg(kInfoConfirmText);
    // Golf joins only the employee, so COURSE_CODE is shown as stored. The result has 13 columns,
    // matching the 4 head columns plus the 9 that historyColumns adds for golf.
    case app::LineShape::Golf:
        return QStringLiteral(
                   "SELECT COALESCE(z.EMP_NAME, h.U_EMP_NO) AS EMP_NAME, MAX(h.U_DATE) AS U_DATE, h.KEY_SEQ, "
                   "h.STATUS_CODE, h.COME_DATE, h.COURSE_CODE, h.COME_TIME, h.RSV_NO, h.GREEN_FEE, h.CART_FEE, "
                   "h.PERSON_CNT, h.REMARKS, %1 AS CONFIRM_TEXT "
                   "FROM FA014MH h "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = h.U_EMP_NO "
                   "WHERE h.EVENT_NO = :event_no "
                   "GROUP BY h.U_EMP_NO, z.EMP_NAME, h.KEY_SEQ, h.STATUS_CODE, h.COME_DATE, h.COURSE_CODE, "
                   "h.COME_TIME, h.RSV_NO, h.GREEN_FEE, h.CART_FEE, h.PERSON_CNT, h.REMARKS, h.CONFIRM "
                   "ORDER BY MAX(h.U_DATE), h.KEY_SEQ")
            .arg(kInfoConfirmText);
    case app::LineShape::Outlet:
    case app::LineShape::Seminar: {
        // Outlet and seminar share one text. The table comes from spec.historyTable, and the
        // FUNC_CODE filter is added only when the spec has one.
        const app::LineKindSpec &spec = lineKindSpec(kind);
        // %3 lands directly after :event_no and before "GROUP BY". The filter's leading space
        // keeps the two words apart, and an empty %3 leaves the WHERE as it is.
        return QStringLiteral(
                   "SELECT COALESCE(z.EMP_NAME, h.U_EMP_NO) AS EMP_NAME, MAX(h.U_DATE) AS U_DATE, h.KEY_SEQ, "
                   "h.STATUS_CODE, h.START_DATE, h.START_TIME, j.UPJANG_NAME, m.MENU_NAME, h.UNIT_AMT, "
                   "h.SALE_AMT, h.PERSON_CNT, h.REMARKS, %1 AS CONFIRM_TEXT "
                   "FROM %2 h "
                   "LEFT JOIN ZA010MS z ON z.EMP_NO = h.U_EMP_NO "
                   "LEFT JOIN JA010MS j ON j.UPJANG_CODE = h.UPJANG_CODE "
                   "LEFT JOIN JB010MS m ON m.UPJANG_CODE = h.UPJANG_CODE AND m.MENU_CODE = h.MENU_CODE "
                   "WHERE h.EVENT_NO = :event_no%3 "
                   "GROUP BY h.U_EMP_NO, z.EMP_NAME, h.KEY_SEQ, h.STATUS_CODE, h.START_DATE, h.START_TIME, "
                   "h.UPJANG_CODE, j.UPJANG_NAME, h.MENU_CODE, m.MENU_NAME, h.UNIT_AMT, h.SALE_AMT, "
                   "h.PERSON_CNT, h.REMARKS, h.CONFIRM "
                   "ORDER BY MAX(h.U_DATE), h.KEY_SEQ")
            .arg(kInfoConfirmText, QString::fromLatin1(spec.historyTable),
                 spec.hasFuncCode() ? QStringLiteral(" AND h.FUNC_CODE = :Func_Code") : QString());
    }
    }
    // Reached only for a shape outside the cases above, and gives an empty query text.
    return QString();
}

QList<QStringList> loadLineHistory(db::Connection &c, LineKind kind, const QString &eventNo) {
    // Goes through kindRowsOfEvent and not infoRowsForEvent. The kind's SQL may hold :Head or
    // :Func_Code, which infoRowsForEvent would leave unbound.
    return kindRowsOfEvent(c, historyQuerySql(kind), kind, eventNo);
}

QList<GridColumn> historyColumns(LineKind kind) {
    // Head first, then the shape's columns, in SELECT order. For rooms that is 4 + 11 = 15
    // columns, against the 15 the rooms query selects.
    QList<GridColumn> cols = infoHistoryHead();
    switch (lineKindSpec(kind).shape) {
    case app::LineShape::Rooms:
        cols << ck::date("CHECKIN_DATE", QStringLiteral("입실일자")) << ck::count("NIGHTS", QStringLiteral("박수"), 36)
             << ck::text("UPJANG_NAME", QStringLiteral("호텔구분"), 110)
             << ck::text("ROOM_TYPE_NAME", QStringLiteral("객실타입"), 90)
             << ck::text("GUEST_TYPE_TEXT", QStringLiteral("구분"), 50) << ck::count("ROOM_CNT", QStringLiteral("객실수"), 46)
             << ck::money("UNIT_AMT", QStringLiteral("정상단가")) << ck::money("SALE_AMT", QStringLiteral("판매단가"))
             << ck::text("RSV_NO", QStringLiteral("예약번호"), 90) << ck::text("REMARKS", QStringLiteral("비고"), 140)
             << ck::text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56);
        break;
    case app::LineShape::Golf:
        cols << ck::date("COME_DATE", QStringLiteral("내장일자")) << ck::text("COURSE_CODE", QStringLiteral("코스"), 40)
             << ck::time("COME_TIME", QStringLiteral("티업시간"), 56) << ck::text("RSV_NO", QStringLiteral("예약번호"), 90)
             << ck::money("GREEN_FEE", QStringLiteral("그린피")) << ck::money("CART_FEE", QStringLiteral("카트료"))
             << ck::count("PERSON_CNT", QStringLiteral("인원"), 40) << ck::text("REMARKS", QStringLiteral("비고"), 140)
             << ck::text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56);
        break;
    case app::LineShape::Outlet:
    case app::LineShape::Seminar:
        cols << ck::date("START_DATE", QStringLiteral("시작일자")) << ck::time("START_TIME", QStringLiteral("시작시간"), 56)
             << ck::text("UPJANG_NAME", QStringLiteral("영업장"), 110) << ck::text("MENU_NAME", QStringLiteral("메뉴명"), 140)
             << ck::money("UNIT_AMT", QStringLiteral("정상단가")) << ck::money("SALE_AMT", QStringLiteral("판매단가"))
             << ck::count("PERSON_CNT", QStringLiteral("인원수"), 50) << ck::text("REMARKS", QStringLiteral("비고"), 140)
             << ck::text("CONFIRM_TEXT", QStringLiteral("업장확인"), 56);
        break;
    }
    // Every history column is read-only; the grid only shows the snapshots.
    for (GridColumn &c : cols)
        c.readOnly = true;
    return cols;
}

// ---------------------------------------------------------------- approvals

QList<QStringList> loadApprovals(db::Connection &c, const QString &eventNo) {
    // History approvals get SOURCE_ORDER 0 and are sorted by when the row was written. The
    // header's current approval gets 1, so it always comes last. Rows whose approver is NULL or
    // blank are dropped. The outer SELECT keeps only the three shown cells, leaving out the sort
    // helpers.
    const QString sql = QStringLiteral(
        "SELECT x.EMP_NAME, x.CONFIRM_DATE, x.CONFIRM_REMARKS FROM ("
        "SELECT COALESCE(z.EMP_NAME, h.CONFIRM_EMP_NO) AS EMP_NAME, "
        "COALESCE(h.CONFIRM_DATE, SUBSTR(h.U_DATE, 1, 8)) AS CONFIRM_DATE, h.CONFIRM_REMARKS, "
        "0 AS SOURCE_ORDER, h.U_DATE AS WRITTEN "
        "FROM FA010MH h LEFT JOIN ZA010MS z ON z.EMP_NO = h.CONFIRM_EMP_NO "
        "WHERE h.EVENT_NO = :event_no AND h.CONFIRM_EMP_NO IS NOT NULL AND TRIM(h.CONFIRM_EMP_NO) <> '' "
        "UNION ALL "
        "SELECT COALESCE(z.EMP_NAME, a.CONFIRM_EMP_NO), a.CONFIRM_DATE, a.CONFIRM_REMARKS, 1, NULL "
        "FROM FA010MS a LEFT JOIN ZA010MS z ON z.EMP_NO = a.CONFIRM_EMP_NO "
        "WHERE a.EVENT_NO = :event_no AND a.CONFIRM_EMP_NO IS NOT NULL AND TRIM(a.CONFIRM_EMP_NO) <> '' "
        ") x ORDER BY x.SOURCE_ORDER, x.WRITTEN, x.CONFIRM_DATE");
    // The rows come back already in their final order, so the numbering below follows it.
    QList<QStringList> rows = infoRowsForEvent(c, sql, eventNo);
    // The number is prepended, making each row four cells to match approvalColumns. For example,
    // two history approvals and a current one get 1, 2 and 3, and the current one is 3.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].prepend(QString::number(i + 1));
    return rows;
}

QList<GridColumn> approvalColumns() {
    // NO holds the number prepended by loadApprovals; it is not a database column.
    QList<GridColumn> cols = {ck::count("NO", QStringLiteral("순번"), 40),
                              ck::text("EMP_NAME", QStringLiteral("결재자"), 100),
                              ck::date("CONFIRM_DATE", QStringLiteral("결재일자")),
                              ck::text("CONFIRM_REMARKS", QStringLiteral("결재비고"), 400)};
    for (GridColumn &c : cols)
        c.readOnly = true;
    return cols;
}

// ---------------------------------------------------------------- reference lines

QList<QStringList> loadReferenceLines(db::Connection &c, const QString &eventNo) {
    // Rows keep SEQ_NO order and hold two cells, matching referenceColumns.
    return infoRowsForEvent(c,
                        QStringLiteral("SELECT SEQ_NO, ORDER_CONTENTS FROM FA018MT WHERE EVENT_NO = :event_no "
                                       "ORDER BY SEQ_NO"),
                        eventNo);
}

QList<GridColumn> referenceColumns() {
    QList<GridColumn> cols = {ck::count("SEQ_NO", QStringLiteral("순번"), 40),
                              ck::text("ORDER_CONTENTS", QStringLiteral("내용"), 360)};
    for (GridColumn &c : cols)
        c.readOnly = true;
    return cols;
}

// ---------------------------------------------------------------- event results

QList<QStringList> loadEventResults(db::Connection &c, const QString &eventNo) {
    // Sorted by the code, not its name. The LEFT JOIN keeps a result whose ORDER_CODE has no F0031
    // entry, with a NULL name.
    return infoRowsForEvent(c,
                        QStringLiteral("SELECT d.DETAIL_NAME AS ORDER_NAME, r.KEY_SEQ, r.ORDER_CONTENTS "
                                       "FROM FA019MS r "
                                       "LEFT JOIN ZX010MS d ON d.HEAD = 'F0031' AND d.DETAIL = r.ORDER_CODE "
                                       "WHERE r.EVENT_NO = :event_no ORDER BY r.ORDER_CODE, r.KEY_SEQ"),
                        eventNo);
}

QList<GridColumn> resultColumns() {
    // The three columns follow the query's SELECT order: name, KEY_SEQ, contents.
    QList<GridColumn> cols = {ck::text("ORDER_NAME", QStringLiteral("구분"), 100),
                              ck::count("KEY_SEQ", QStringLiteral("순번"), 40),
                              ck::text("ORDER_CONTENTS", QStringLiteral("내용"), 460)};
    for (GridColumn &c : cols)
        c.readOnly = true;
    return cols;
}

} // namespace contracts::fai010
