#pragma once
// The filter kinds of the performance report tabs and grids: each a field
// with, where it has one, its lookup button and name label. The field names
// are the screens' own (edt_Emp_No, bbt_Emp_No, lbl_Emp_No); a field keeps
// what the user typed, nothing is validated, an empty field is an empty
// value.
#include "app/list_declaration.h"

#include <QList>
#include <QString>

namespace reports::filters {

// The parameter names (the field is "edt" + the name, its button "bbt" +,
// its label "lbl" +).
inline constexpr const char *kFrom = "_Sale_Date_From";
inline constexpr const char *kTo = "_Sale_Date_To";
inline constexpr const char *kStaff = "_Emp_No";
inline constexpr const char *kOffice = "_Local_Office";
inline constexpr const char *kGroup = "_Member_No";
inline constexpr const char *kStaffKind = "_Staff_Gubun";
inline constexpr const char *kEventKind = "_Event_Gubun";
inline constexpr const char *kHotel = "_upjang_code";
inline constexpr const char *kTerm = "_kisu";
inline constexpr const char *kYear = "_year";

// From "~" to, "YYYYMMDD"; both today unless `fromInitial` is given.
QList<app::list::SearchField> Period(const QString &caption, const QString &fromInitial = QString());
// The contract staff: AD010MS staff numbers "10..." in use whose kind is
// not "003"; the label names the staff member whose number's first eight
// characters are the field's.
app::list::SearchField ContractStaff(const QString &caption, const QString &param = QLatin1String(kStaff),
                                     const QString &lookupTitle = QStringLiteral("계약직원"));
// The sales office: ZX010MS head "A0020".
app::list::SearchField Office(const QString &caption = QStringLiteral("영업소"));
// The group: BA040MS numbers "40..." still valid today.
app::list::SearchField Group(const QString &caption, const QString &param = QLatin1String(kGroup));
// The staff kind: ZX010MS head "F0009", details of three characters or more.
app::list::SearchField StaffKind(const QString &caption = QStringLiteral("직원구분"), const QString &initial = QString());
// The business type: ZX010MS head "F0013".
app::list::SearchField BusinessType(const QString &caption = QStringLiteral("업종구분"));
// The event kind: ZX010MS head "F0001" (every kind; the typed text does not filter).
app::list::SearchField EventKind(const QString &caption = QStringLiteral("행사구분"));
// The hotel: the outlets in use whose code begins "1".
app::list::SearchField Hotel(const QString &caption = QStringLiteral("호텔구분"));
// The term: ZX010MS head "C0018", two-character details (its ITEM1 and
// ITEM2 are the period).
app::list::SearchField Term(const QString &caption = QStringLiteral("* 기수"));
// The employee: QA010MS employees not retired ("02"); the label names the
// employee whose number's first eight characters are the field's.
app::list::SearchField Employee(const QString &caption, const QString &param = QLatin1String(kStaffKind));
// A year "YYYY", this year unless given.
app::list::SearchField Year(const QString &caption = QStringLiteral("* 조회년도"));

} // namespace reports::filters
