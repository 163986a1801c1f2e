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
    const app::LineKindSpec &spec = lineKindSpec(kind);
    // The price field: one whose price is fetched on every exit fetches it
    // even when the field brought nothing new.
    const bool priceField = spec.priceFetchColumn && is(spec.priceFetchColumn);
    const bool fetchHere = priceField && (fetchPrice || spec.priceFetchedEveryExit);
    switch (spec.shape) {
    case app::LineShape::Rooms: {
        plan.fetchRoomPrice = fetchHere && f.roomTypeNamed;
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
        plan.fetchMenuPrice = fetchHere && f.menuNamed;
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
        plan.fetchMenuPrice = fetchHere && f.menuNamed;
        break;
    }
    return plan;
}

} // namespace contracts::fai010
