#include "contracts/fai010_line_model.h"

#include "app/contract_total.h"
#include "contracts/fai010_line_columns.h"

namespace contracts::fai010 {

bool golfLineAmount(const LineFigures &f, qint64 *out) {
    return checked::golfAmount(f.players, f.greenFee, f.cartFee, out);
}

bool outletLineAmount(LineKind kind, const LineFigures &f, qint64 *out) {
    return app::contract::lineAmount(kind, f.salePrice, f.persons, out);
}

LineExitPlan planLineExit(LineKind kind, const QString &column, const LineFigures &f, bool changed, bool hasLines) {
    LineExitPlan plan;
    auto is = [&column](const char *name) { return column == QLatin1String(name); };
    // A price is fetched when the field that names it changed (a loaded
    // line merely passed through keeps the price it was stored with).
    const bool fetchPrice = changed || !hasLines;
    switch (lineKindSpec(kind).shape) {
    case app::LineShape::Rooms: {
        plan.fetchRoomPrice = fetchPrice && is("ROOM_TYPE") && f.roomTypeNamed;
        if (is("SALE_AMT") && f.weekendPrice == 0)
            plan.copy = SalePriceCopy::WeekdayToWeekend;
        if (is("SALE_AMT_WEEKEND") && f.weekdayPrice == 0)
            plan.copy = SalePriceCopy::WeekendToWeekday;
        // The amount is asked again whenever one of its figures changed.
        const bool figure = is("CHECKIN_DATE") || is("NIGHTS") || is("HOTEL_CODE") || is("ROOM_CNT") ||
                            is("SALE_AMT") || is("SALE_AMT_WEEKEND");
        plan.askRoomAmount = changed && figure && f.nightsGiven && f.roomsGiven && f.hotelNamed && f.roomTypeNamed;
        // A copy fills a 0 from the other price: both are 0 afterwards
        // only when both were before.
        plan.guideWhenFree = plan.askRoomAmount && f.weekdayPrice == 0 && f.weekendPrice == 0;
        break;
    }
    case app::LineShape::Golf:
        if (changed && (is("PERSON_CNT") || is("GREEN_FEE") || is("CART_FEE"))) {
            qint64 amount = 0;
            if (golfLineAmount(f, &amount))
                plan.lineAmount = amount;
            else
                plan.refused = true;
        }
        break;
    case app::LineShape::Outlet: {
        // Sports prices are fetched whenever their own field is left.
        const bool sports = kind == LineKind::Sports;
        const bool fetch = sports ? is("UNIT_AMT") : is("MENU_CODE");
        plan.fetchMenuPrice = (fetchPrice || sports) && fetch && f.menuNamed;
        if (changed && (is("SALE_AMT") || is("PERSON_CNT"))) {
            qint64 amount = 0;
            if (outletLineAmount(kind, f, &amount))
                plan.lineAmount = amount;
            else
                plan.refused = true;
        }
        break;
    }
    case app::LineShape::Seminar:
        plan.fetchMenuPrice = fetchPrice && is("MENU_CODE") && f.menuNamed;
        break;
    }
    return plan;
}

} // namespace contracts::fai010
