#pragma once
// The one rule of a contract's total: every screen, list and print that
// shows a banquet's contract total or a kind's planned amount calls this,
// none writes its own SUM over the line tables.
//
// The total is the sum over the contract's lines in use (STATUS_CODE "Y")
// of each line's amount:
//   rooms (FA011MS)               the line total SALE_AMT_TOT (rooms x the
//                                 nights' weekday and weekend prices)
//   golf (FA014MS)                SALE_AMT (players x green fee + cart fee)
//   food and beverage, ancillary, sports (FA013MS, FUNC_CODE 1, 2, 3)
//                                 SALE_AMT x PERSON_CNT (unit price x persons)
//   seminar (FA012MS)             SALE_AMT
// the same rule as the contract screen's total over its grids.
//
//   const auto t = app::contract::contractTotal(conn, eventNo);
//   t.total, t.of(app::contract::Kind::Golf)
//
// Lists over many events use the SQL fragments; a single event is read line
// by line and added in checked 64-bit arithmetic (std::overflow_error).
#include "app/line_kind.h"
#include "db/connection.h"

#include <QList>
#include <QString>

#include <array>

namespace app::contract {

// The six kinds of lines, in the contract's order (app/line_kind.h).
using Kind = app::LineKind;
inline constexpr int kKindCount = app::kLineKindCount;
inline const std::array<Kind, kKindCount> &kinds() { return app::lineKinds(); }

// The table of a kind's lines, and the FUNC_CODE of the outlet kinds (empty
// for the others), as the kind's LineKindSpec names them.
QString tableOf(Kind kind);
QString funcCodeOf(Kind kind);

// The amount of one line from its stored figures: `amount` is SALE_AMT_TOT
// for rooms and SALE_AMT otherwise, `persons` PERSON_CNT (used by the
// outlet kinds only). False when the product does not fit 64 bits.
bool lineAmount(Kind kind, qint64 amount, qint64 persons, qint64 *out);

// The same as an SQL expression over the line table under the alias
// ("a" gives "COALESCE(a.SALE_AMT_TOT, 0)" for rooms, "COALESCE(a.SALE_AMT,
// 0) * COALESCE(a.PERSON_CNT, 0)" for the outlet kinds).
QString lineAmountSql(Kind kind, const QString &alias);
// The condition of a line of the kind in use, over the alias
// ("a.STATUS_CODE = 'Y'", plus "a.FUNC_CODE = '1'" for food and beverage).
QString lineInUseSql(Kind kind, const QString &alias);
// A scalar subquery: the planned amount of the kind for the event given by
// the SQL expression eventExpr (a column such as "a.EVENT_NO", or a bound
// parameter such as ":event_no"); 0 without lines.
QString kindTotalSql(Kind kind, const QString &eventExpr);
// A scalar subquery: the contract total of the event given by eventExpr.
QString contractTotalSql(const QString &eventExpr);

// One stored line in use of the event, with its amount by the rule.
struct Line {
    Kind kind;
    qint64 keySeq;
    qint64 amount;
};
// Every line in use of the event (any order). Throws std::overflow_error
// for an amount that does not fit 64 bits.
QList<Line> linesInUse(db::Connection &c, const QString &eventNo);
// The SELECT of those lines, of the event bound as :e: rows (K, KEY_SEQ, AMT,
// QTY), the kind's number, the line's key and the figures lineAmount takes,
// for a caller that reads them within a statement of its own.
const QString &linesInUseSql();

struct ContractTotal {
    std::array<qint64, kKindCount> byKind{};
    qint64 total = 0;
    qint64 of(Kind kind) const { return byKind[static_cast<int>(kind)]; }
    // Adds one line's amount (lineAmount's) to its kind and to the total.
    // Throws std::overflow_error for a sum that does not fit 64 bits.
    void add(Kind kind, qint64 amount);
    // The same for a line given by its stored figures (`amount` and
    // `persons` as lineAmount takes them): the total of lines a screen holds
    // before they are stored. Throws std::overflow_error.
    void addFigures(Kind kind, qint64 amount, qint64 persons);
};

// The total of the event's stored lines in use, with its per-kind parts.
// An empty or unknown event gives zeros. Throws std::overflow_error for a
// sum that does not fit 64 bits.
ContractTotal contractTotal(db::Connection &c, const QString &eventNo);

} // namespace app::contract
