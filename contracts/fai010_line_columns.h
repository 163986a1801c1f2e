#pragma once
// The columns of the contract screen's six line grids and of their overview
// grids, in the order the line queries read them. Cells hold texts; dates
// are "YYYYMMDD" shown "YYYY-MM-DD", times four digits shown "HH:MM",
// amounts whole won shown with thousands separators.
#include "contracts/fai010_contract_data.h"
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

// Column numbers the screen uses by name.
namespace col {
constexpr int Seq = 0;
constexpr int Use = 1;
constexpr int RoomsAmount = 13;      // 판매금액
constexpr int RoomsRsvNo = 14;       // 예약번호
constexpr int RoomsRevise = 18;
constexpr int GolfAmount = 14;
constexpr int GolfRevise = 19;
constexpr int OutletAmount = 11;     // food and beverage, ancillary, sports
constexpr int OutletRevise = 15;
constexpr int SeminarAmount = 10;
constexpr int SeminarRevise = 16;
} // namespace col
// The line amount column and the REVISE column of a kind.
int amountColumn(LineKind kind);
int reviseColumn(LineKind kind);

// Titles of the line pages of pgc_Main (index 0 is the overview) and of the
// history pages of pgc_Sub.
QString linePageCaption(LineKind kind);
QString historyPageCaption(LineKind kind);
// The sum of the line amounts of the rows in use ("사용" = "Y").
qint64 sumInUse(const QList<QStringList> &rows, LineKind kind);

} // namespace contracts::fai010
