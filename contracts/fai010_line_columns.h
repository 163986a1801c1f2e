#pragma once
// The columns of the contract screen's six line grids and of their overview
// grids, in the order the line queries read them. Cells hold texts; dates
// are "YYYYMMDD" shown "YYYY-MM-DD", times four digits shown "HH:MM",
// amounts whole won shown with thousands separators.
#include "app/money_rule.h"
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_record.h"
#include "platform/grid/grid_column.h"

#include <QList>
#include <QString>

namespace contracts::fai010 {

QList<platform::GridColumn> lineColumns(LineKind kind);

// The column kinds of the contract's grids: texts, amounts shown "0,",
// right-aligned counts, dates and times.
namespace column_kind {
platform::GridColumn text(const char *name, const QString &title, int width);
platform::GridColumn money(const char *name, const QString &title, int width = 80);
platform::GridColumn count(const char *name, const QString &title, int width = 50);
platform::GridColumn date(const char *name, const QString &title);
platform::GridColumn time(const char *name, const QString &title, int width = 48);
} // namespace column_kind
// The overview grid of a kind shows the columns up to "업장확인" (golf: all).
int overviewColumnCount(LineKind kind);
QList<platform::GridColumn> overviewColumns(LineKind kind);

// The grid column numbers of the line fields, for code that builds grid rows
// by hand (the tests). The screen, the save and the revision read lines as
// records by field name (fai010_line_record.h).
namespace col {
constexpr int Seq = 0;
constexpr int Use = 1;
namespace rooms {
constexpr int CheckinDate = 2, Nights = 3, HotelCode = 4, HotelName = 5, RoomType = 6, RoomTypeName = 7,
              GuestType = 8, Rooms = 9, NormalAmt = 10, SaleAmt = 11, SaleAmtWeekend = 12, Amount = 13,
              RsvNo = 14, Remarks = 15, Revise = 18;
}
namespace golf {
constexpr int Date = 2, Time = 3, RateKind = 4, Course = 5, CourseName = 6, Round = 7, RoundName = 8, Charge = 9,
              ChargeName = 10, Players = 11, GreenFee = 12, CartFee = 13, Amount = 14, RsvNo = 15, Remarks = 16,
              Revise = 19;
}
namespace outlet {   // food and beverage, ancillary outlets, sports
constexpr int Date = 2, Time = 3, Upjang = 4, UpjangName = 5, Menu = 6, MenuName = 7, NormalAmt = 8, SaleAmt = 9,
              Persons = 10, Amount = 11, Remarks = 12, Revise = 15;
}
namespace seminar {
constexpr int Date = 2, Start = 3, End = 4, Upjang = 5, UpjangName = 6, Menu = 7, MenuName = 8, NormalAmt = 9,
              SaleAmt = 10, TableSet = 11, Persons = 12, Remarks = 13, Revise = 16;
}
constexpr int RoomsAmount = rooms::Amount;   // 판매금액
constexpr int RoomsRsvNo = rooms::RsvNo;     // 예약번호
constexpr int RoomsRevise = rooms::Revise;
constexpr int GolfAmount = golf::Amount;
constexpr int GolfRevise = golf::Revise;
constexpr int OutletAmount = outlet::Amount;
constexpr int OutletRevise = outlet::Revise;
constexpr int SeminarAmount = seminar::SaleAmt;
constexpr int SeminarRevise = seminar::Revise;
} // namespace col
// The line amount column and the REVISE column of a kind.
int amountColumn(LineKind kind);
int reviseColumn(LineKind kind);

// Titles of the line pages of pgc_Main (index 0 is the overview) and of the
// history pages of pgc_Sub.
QString linePageCaption(LineKind kind);
QString historyPageCaption(LineKind kind);
// The sum of the line amounts of the rows in use ("사용" = "Y"). `fits`
// (when given) turns false when the sum does not fit 64 bits; the sum is
// then 0.
qint64 sumInUse(const QList<QStringList> &rows, LineKind kind, bool *fits = nullptr);
qint64 sumInUse(const QList<LineRecord> &lines, bool *fits = nullptr);

// Whole-won arithmetic that refuses to wrap (app::money's): false (and `out`
// untouched) when the result does not fit 64 bits.
namespace checked {
using app::money::add;
using app::money::multiply;
using app::money::subtract;
// The computed golf line amount: players x green fee + cart fee (the cart
// fee once per line).
bool golfAmount(qint64 players, qint64 greenFee, qint64 cartFee, qint64 *out);
} // namespace checked

} // namespace contracts::fai010
