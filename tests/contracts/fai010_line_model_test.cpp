// The line model without widgets: the field left (by its column), whether it
// changed, and the line's figures give what the exit fetches and works out.
#include "app/contract_total.h"
#include "contracts/fai010_line_model.h"

#include <gtest/gtest.h>

#include <limits>

using namespace contracts::fai010;

namespace fai010_line_model_test {

// Sets only the three golf figures and leaves the rest of LineFigures at its defaults; per the
// cases' rule, golf(4, 100000, 80000) works out to 4 × 100000 + 80000 = 480000.
LineFigures golf(qint64 players, qint64 greenFee, qint64 cartFee) {
    LineFigures f;
    f.players = players;
    f.greenFee = greenFee;
    f.cartFee = cartFee;
    return f;
}

// menuNamed defaults to true, so a row passes false only to test a menu code whose name has not
// been found; by persons × sale price, outlet(20, 30000) gives 600000.
LineFigures outlet(qint64 persons, qint64 salePrice, bool menuNamed = true) {
    LineFigures f;
    f.persons = persons;
    f.salePrice = salePrice;
    f.menuNamed = menuNamed;
    return f;
}

// Hotel, room type and nights are always marked as given, and only roomsGiven follows complete:
// with false, the "rooms count missing" row expects no amount to be asked.
LineFigures rooms(qint64 weekday, qint64 weekend, bool complete = true) {
    LineFigures f;
    f.hotelNamed = f.roomTypeNamed = f.nightsGiven = true;
    f.roomsGiven = complete;
    f.weekdayPrice = weekday;
    f.weekendPrice = weekend;
    return f;
}

// Half the largest qint64, so the value itself fits, but times 4 players or 3 persons it passes
// the qint64 range; those rows expect the exit to be refused and no amount.
constexpr qint64 kHuge = std::numeric_limits<qint64>::max() / 2;

// The first six fields are the inputs to planLineExit and the rest are the expected plan. Rows are
// built by position, so a new field must go into every row at the same place.
struct Case {
    const char *what;
    LineKind kind;
    const char *column;
    LineFigures figures;
    bool changed;
    bool hasLines;
    // expected
    bool refused;
    bool fetchRoomPrice;
    bool fetchMenuPrice;
    SalePriceCopy copy;
    bool askRoomAmount;
    bool guideWhenFree;
    std::optional<qint64> lineAmount;
};

// Shows which rows get a line amount: only a changed figure column does, so an unchanged field or
// a date column gives none. A food menu fetches its price when it changed or when there are no
// lines yet, but not when the menu has no name. A sports normal price fetches even when unchanged.
TEST(LineModel, AFieldLeftGivesWhatTheExitFetchesAndWorksOut) {
    using C = SalePriceCopy;
    // The empty optional that rows expecting no line amount compare against.
    const std::optional<qint64> none;
    const QList<Case> cases = {
        // golf: players x green fee + the cart fee once
        {"golf green fee", LineKind::Golf, "GREEN_FEE", golf(4, 100000, 80000), true, true, false, false, false, C::None, false, false, 480000},
        {"golf players", LineKind::Golf, "PERSON_CNT", golf(2, 100000, 0), true, true, false, false, false, C::None, false, false, 200000},
        {"golf unchanged", LineKind::Golf, "CART_FEE", golf(4, 100000, 80000), false, true, false, false, false, C::None, false, false, none},
        {"golf date", LineKind::Golf, "COME_DATE", golf(4, 100000, 80000), true, true, false, false, false, C::None, false, false, none},
        {"golf too large", LineKind::Golf, "PERSON_CNT", golf(4, kHuge, 0), true, true, true, false, false, C::None, false, false, none},
        // the outlet kinds: persons x sale unit price; menu price on the menu
        {"food persons", LineKind::FoodBeverage, "PERSON_CNT", outlet(20, 30000), true, true, false, false, false, C::None, false, false, 600000},
        {"ancillary price", LineKind::Ancillary, "SALE_AMT", outlet(20, 8000), true, true, false, false, false, C::None, false, false, 160000},
        {"outlet too large", LineKind::Sports, "SALE_AMT", outlet(3, kHuge), true, true, true, false, false, C::None, false, false, none},
        {"food menu changed", LineKind::FoodBeverage, "MENU_CODE", outlet(0, 0), true, true, false, false, true, C::None, false, false, none},
        {"food menu passed through", LineKind::FoodBeverage, "MENU_CODE", outlet(0, 0), false, true, false, false, false, C::None, false, false, none},
        {"food menu, no line yet", LineKind::FoodBeverage, "MENU_CODE", outlet(0, 0), false, false, false, false, true, C::None, false, false, none},
        {"food menu without its name", LineKind::FoodBeverage, "MENU_CODE", outlet(0, 0, false), true, true, false, false, false, C::None, false, false, none},
        {"sports normal price, always", LineKind::Sports, "UNIT_AMT", outlet(0, 0), false, true, false, false, true, C::None, false, false, none},
        {"sports menu fetches nothing", LineKind::Sports, "MENU_CODE", outlet(0, 0), true, true, false, false, false, C::None, false, false, none},
        {"food normal price fetches nothing", LineKind::FoodBeverage, "UNIT_AMT", outlet(0, 0), true, true, false, false, false, C::None, false, false, none},
        // seminar: the menu's price
        {"seminar menu", LineKind::Seminar, "MENU_CODE", outlet(0, 0), true, true, false, false, true, C::None, false, false, none},
        {"seminar sale amount", LineKind::Seminar, "SALE_AMT", outlet(10, 500), true, true, false, false, false, C::None, false, false, none},
        // rooms: the room type's price, one sale price filling the other, the amount asked
        {"room type", LineKind::Rooms, "ROOM_TYPE", rooms(0, 0), true, true, false, true, false, C::None, false, false, none},
        {"weekday price fills the weekend", LineKind::Rooms, "SALE_AMT", rooms(150000, 0), true, true, false, false, false, C::WeekdayToWeekend, true, false, none},
        {"weekend price fills the weekday", LineKind::Rooms, "SALE_AMT_WEEKEND", rooms(0, 170000), true, true, false, false, false, C::WeekendToWeekday, true, false, none},
        {"both prices stand", LineKind::Rooms, "SALE_AMT", rooms(150000, 170000), true, true, false, false, false, C::None, true, false, none},
        {"free rooms are the guide's", LineKind::Rooms, "NIGHTS", rooms(0, 0), true, true, false, false, false, C::None, true, true, none},
        {"rooms count missing", LineKind::Rooms, "NIGHTS", rooms(150000, 150000, false), true, true, false, false, false, C::None, false, false, none},
        {"rooms unchanged", LineKind::Rooms, "ROOM_CNT", rooms(150000, 150000), false, true, false, false, false, C::None, false, false, none},
    };
    for (const Case &c : cases) {
        // Puts the row's description into any failure, since all rows run inside one test.
        SCOPED_TRACE(c.what);
        // Each field of the plan is checked on its own, so one row can report several mismatches.
        const LineExitPlan p = planLineExit(c.kind, QString::fromLatin1(c.column), c.figures, c.changed, c.hasLines);
        EXPECT_EQ(p.refused, c.refused);
        EXPECT_EQ(p.fetchRoomPrice, c.fetchRoomPrice);
        EXPECT_EQ(p.fetchMenuPrice, c.fetchMenuPrice);
        EXPECT_EQ(p.copy, c.copy);
        EXPECT_EQ(p.askRoomAmount, c.askRoomAmount);
        EXPECT_EQ(p.guideWhenFree, c.guideWhenFree);
        EXPECT_EQ(p.lineAmount, c.lineAmount);
    }
}

TEST(LineModel, TheEditorsOutletAmountIsTheContractTotalsRule) {
    // Ties the editor's outlet amount to the contract total, so the two rules cannot drift apart.
    // Here 7 persons at 55000 should give 385000 on both sides.
    for (LineKind kind : {LineKind::FoodBeverage, LineKind::Ancillary, LineKind::Sports}) {
        const LineFigures f = outlet(7, 55000);
        const LineExitPlan p = planLineExit(kind, QStringLiteral("PERSON_CNT"), f, true, true);
        app::contract::ContractTotal t;
        // Feeds ContractTotal the same sale price and persons the plan was given, in that argument
        // order.
        t.addFigures(kind, f.salePrice, f.persons);
        // An ASSERT ends the whole test, so the dereference below never runs on an empty optional.
        ASSERT_TRUE(p.lineAmount.has_value());
        EXPECT_EQ(*p.lineAmount, t.of(kind));
    }
}

} // namespace fai010_line_model_test
