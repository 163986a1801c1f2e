#pragma once
// The data side of the banquet contract screen TfrmFAI010: the reads of a
// search (header, attachment names, the six kinds of lines, the pay list),
// the approval levels with their list and banner texts, the staff rules of
// the logged-in employee, the two-day freeze asked of the database's clock,
// the ski-camp rule of the market-2 code, and the SQL texts of the header
// lookups and name labels. Nothing here touches a widget, so every rule can
// be tested on a database alone.
#include "app/line_kind.h"
#include "app/staff_row.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class Query;
}

namespace contracts::fai010 {

// ---------------------------------------------------------------- event number

// A banquet number the contract screens accept: ten digits beginning with
// "41".
bool isValidEventNo(const QString &eventNo);

// ---------------------------------------------------------------- approval levels

struct ApprovalLevel {
    QString code;        // "001" .. "008"
    QString listText;    // "001 - 견적중"
    QString bannerText;  // "견적중"; empty for the levels that keep the banner
};
// The level list in its order.
const QList<ApprovalLevel> &approvalLevels();
// The stored level as a list code: an empty value reads as "1", a number is
// written with three digits ("1" -> "001"); empty when it names no level.
QString normalizeLevel(const QString &stored);
// The banner text of a level code; empty for "006" to "008" and unknown codes.
QString levelBannerText(const QString &levelCode);

inline const QString kLevelQuoting = QStringLiteral("001");
inline const QString kLevelRoomBlock = QStringLiteral("008");

// What the banner shows after a search: "계약 마감건 !" for a finished
// contract, "계약 취소건 !" for a cancelled one, "계약 결재건 !" for an
// approved one, else the level's text; nothing (keep what is shown) for the
// levels without a banner text.
std::optional<QString> bannerAfterSearch(const QString &finishDate, const QString &cancelDate,
                                         const QString &confirmDate, const QString &levelCode);

// ---------------------------------------------------------------- reads of a search

// The contract header as one query reads it: FA010MS with the customer
// contact columns decoded for display, the level (empty read as "1"), the
// group's point flag (POINT_CHK), the event account's GUEST_TYPE and the
// section texts of FA010HH (HOTEL_REMARKS ... MARKETING_REMARKS and
// REMARKS_INFO, the reference memo).
struct ContractHeader {
    bool found = false;
    QHash<QString, QString> values;   // upper-cased column name -> text
    QString value(const QString &column) const { return values.value(column.toUpper()); }
};
ContractHeader loadHeader(db::Connection &c, const QString &eventNo);

// The kinds of lines, in the order of the line pages: the one
// declaration of app/line_kind.h, whose LineKindSpec holds what differs.
using app::kLineKindCount;
using app::LineKind;
using app::lineKinds;
using app::lineKindSpec;
// FUNC_CODE of the outlet kinds ("1", "2", "3"); empty for the others.
inline QString funcCode(LineKind kind) { return lineKindSpec(kind).funcCodeText(); }
// Column count of the kind's line grid (rooms 20, golf 20, outlets 16, seminar 18).
inline int lineColumnCount(LineKind kind) { return int(lineKindSpec(kind).columns.size()); }

// The lines of one kind for the event, each row in the grid's column order
// (see fai010_line_columns.h). Only lines whose masters exist are listed.
QList<QStringList> loadLines(db::Connection &c, LineKind kind, const QString &eventNo);
// The SQL text of a kind's line query (binds :event_no, and :Head or
// :Func_Code where the kind needs them).
QString lineQuerySql(LineKind kind);

// Runs a per-kind query of the event's lines (or their history): binds
// :event_no, :Head for rooms and :Func_Code for the outlet kinds.
QList<QStringList> kindRowsOfEvent(db::Connection &c, const QString &sql, LineKind kind, const QString &eventNo);

// Opens the query and gives every row as texts in the query's column order
// (NULL as empty text).
QList<QStringList> rowsAsText(db::Query &q);

// FILE_NAME of the event's attachments, by KEY_SEQ.
QStringList loadAttachmentNames(db::Connection &c, const QString &eventNo);

// The pay list (common code head "F0006": details not blank, ITEM2 "Y",
// ordered by ITEM3): the stored code of an entry is its detail.
struct PayItem {
    QString code;
    QString name;
};
QList<PayItem> loadPayList(db::Connection &c);
// Every pay method (head "F0006", detail not blank), ordered by code.
QList<PayItem> loadAllPayMethods(db::Connection &c);
inline const QString kChargeCredit = QStringLiteral("004");

// ---------------------------------------------------------------- the employee's staff row

// The first AD010MS row whose SALES_EMP_NO begins with the employee number.
using app::StaffRow;
using app::staffRowOf;
bool isPrivilegedCode(const QString &salesEmpCode);
// "직원등록" is offered when the staff row's LEVEL_CODE is "002" or higher as text.
bool CanRegisterStaff(db::Connection &c, const QString &empNo);

// ---------------------------------------------------------------- two-day freeze

// True until noon of the day two days before the event: the database's
// current date and time subtracted from (start date - 2 days), in days,
// rounded to a whole number (halves away from zero), is 0 or more. A start
// date that is no date counts as frozen.
bool IsOutsideFreeze(db::Connection &c, const QString &startYmd);
// The same rule for a given moment (the database's clock already read).
bool isOutsideFreezeAt(const QString &startYmd, const QDateTime &databaseNow);

// ---------------------------------------------------------------- ski-camp market

inline const QString kSkiCampMarket = QStringLiteral("024");
bool isSkiCampGroup(const QString &memberNo);
// Empty when the market-2 code is accepted for the group; otherwise the
// refusal text (two lines, CR LF between them).
QString skiCampRefusal(const QString &memberNo, const QString &market2Code);

// ---------------------------------------------------------------- header sums

// Adults plus children; a negative count counts as 0.
qint64 personTotal(qint64 adults, qint64 children);

// ---------------------------------------------------------------- SQL texts

// Lookups of the header fields (first row: column titles; :aParam the typed
// text between '%' signs; :param as noted).
namespace lookup_sql {
QString eventNo();            // "연회번호"
QString group();              // "단체번호"; :param = today (YYYYMMDD)
// `titles`: the title row ("코드", "코드명" when not two texts).
QString area(const QStringList &titles = QStringList());   // "지역구분"
QString eventKind();          // "행사구분"; :param = the market-2 code
QString sphere();             // "영역구분"
QString guestType();          // "객실요금구분"
QString market1();            // "시장구분1"; :param = the sphere code
QString market2();            // "시장구분2"; :param = the market-1 code
QString salesStaff();         // "대응직원" / "계약직원"; :param = today (YYYYMMDD)
QString operatingStaff();     // "계약직원" (sales activity)
QString orderKind();          // "Order구분": every code of head "F0031", no filter
// Every code of the head, filtered by the typed text on code or name.
QString commonCodeOf(const QString &head, const QStringList &titles = QStringList());
// A lookup select of its own: the titles as the first row, then the columns
// of `fromWhere` ordered by the aliases C0, C1, ... named in orderBy.
QString titled(const QStringList &titles, const QStringList &columns, const QString &fromWhere,
               const QString &orderBy);
} // namespace lookup_sql

// Name labels (field "name" of the first row; :param = the code).
namespace name_sql {
QString group();
QString commonCode(const QString &head);     // ZX010MS detail name of the head
QString salesStaff();        // :param = the first 8 characters of the code
QString operatingStaff();    // :param = the first 8 characters of the code
// The contract staff block for LookupCompany (company, name, tel, mobil, fax, email).
QString contractStaffBlock();
// The group fill for LookupCustomer (sphere, market1, market2, area, name,
// tel, mobil, fax, email, spare_point).
QString groupFill();
} // namespace name_sql

} // namespace contracts::fai010
