#pragma once
// The computing half of leaving a field of a line's edit panel, with no
// widgets: the kind, the column whose field was left (by its query column,
// app/line_kind.h) and the line's figures as a typed record give what the
// exit fetches and works out. The editor reads the record from its panel,
// asks for the plan and carries it out in its order (the price look-ups and
// their messages, the values written back into the line).
//
//   LineFigures f;  f.players = 4;  f.greenFee = 100000;  f.cartFee = 80000;
//   planLineExit(LineKind::Golf, "GREEN_FEE", f, true, true).lineAmount   // 480000
#include "contracts/fai010_contract_data.h"

#include <QString>

#include <optional>

namespace contracts::fai010 {

// The figures of the line being edited, as its edit panel holds them.
struct LineFigures {
    // rooms
    bool hotelNamed = false;      // the hotel code has found its name
    bool roomTypeNamed = false;   // the room type has found its name
    bool nightsGiven = false;
    bool roomsGiven = false;
    qint64 weekdayPrice = 0;      // 판매(주중)
    qint64 weekendPrice = 0;      // 판매(주말)
    // golf
    qint64 players = 0;
    qint64 greenFee = 0;
    qint64 cartFee = 0;
    // the outlet kinds and seminar
    bool menuNamed = false;       // the menu code has found its name
    qint64 persons = 0;
    qint64 salePrice = 0;         // 판매단가
};

enum class SalePriceCopy { None, WeekdayToWeekend, WeekendToWeekday };

struct LineExitPlan {
    // A figure whose line amount would not fit 64 bits: the value does not
    // reach the line, the field keeps it for correcting.
    bool refused = false;
    bool fetchRoomPrice = false;    // the rooms' normal price (RoomUnitPrice)
    bool fetchMenuPrice = false;    // the menu's normal price (MenuUnitPrice)
    SalePriceCopy copy = SalePriceCopy::None;   // one rooms' sale price fills the other while it is 0
    bool askRoomAmount = false;     // the rooms' line amount (RoomLineAmount)
    bool guideWhenFree = false;     // with it: both sale prices 0 make the line "가이드"
    std::optional<qint64> lineAmount;   // golf and the outlet kinds: the line amount worked out
};

// `column`: the query column of the field left (empty for a field bound to
// no column); `changed`: the field brings a value the line does not hold;
// `hasLines`: the grid has a current line.
LineExitPlan planLineExit(LineKind kind, const QString &column, const LineFigures &f, bool changed, bool hasLines);

// The line amounts the editor works out: golf players x green fee + the
// cart fee once per line; the outlet kinds by the contract total's own rule
// (app::contract::lineAmount: sale unit price x persons). False when the
// amount does not fit 64 bits.
bool golfLineAmount(const LineFigures &f, qint64 *out);
bool outletLineAmount(LineKind kind, const LineFigures &f, qint64 *out);

} // namespace contracts::fai010
