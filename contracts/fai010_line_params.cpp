/*
 * Sets a line procedure's kind-specific parameters by walking the kind's declared parameter list
 * once, taking each value from its declared source (the line's cell, a fixed text, the kind's
 * function code, the header context or a conversion of the cell), and naming it through a
 * per-thread cache of names.
 */
#include "contracts/fai010_line_params.h"

#include <QHash>

#include "contracts/fai010_save.h"
#include "db/stored_proc.h"

namespace contracts::fai010 {

namespace {
// The parameter names of the line kinds' tables (static texts) made once.
const QString &paramName(const char *name) {
    // Keyed by the pointer, not the text, so each static name is converted to a QString once per
    // thread.
    thread_local QHash<const char *, QString> made;
    auto it = made.constFind(name);
    if (it == made.cend())
        it = made.insert(name, QString::fromLatin1(name));
    return it.value();
}
} // namespace

void setLineParams(db::StoredProc &p, const LineRecord &line, const LineParamContext &context) {
    const app::LineKindSpec &spec = line.spec();
    for (const app::LineParamSpec &param : spec.params) {
        // Point-flag parameters are left off the procedure entirely, not sent empty, where the
        // site keeps no point flags.
        if (param.pointsOnly && !context.pointFlags)
            continue;
        const QString cell = line.at(param.cell);
        QString value;
        switch (param.source) {
        case app::ParamSource::Cell: value = cell; break;
        case app::ParamSource::Fixed: value = QString::fromLatin1(param.fixed); break;
        case app::ParamSource::FuncCode: value = spec.funcCodeText(); break;
        case app::ParamSource::GuestTypeCode: value = menuGuestTypeOf(cell); break;
        // A reservation number gets the "99" prefix only when present: "1234" is sent as "991234",
        // an empty cell stays empty.
        case app::ParamSource::ReservationNo: value = cell.isEmpty() ? QString() : QStringLiteral("99") + cell; break;
        case app::ParamSource::EventName: value = context.eventName; break;
        case app::ParamSource::PointFlagYN:
            // Only an exact "Y" is sent as "Y"; empty, "y" or anything else sends "N".
            value = cell == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
            break;
        case app::ParamSource::ConfirmDate: value = context.confirmDate; break;
        }
        p.setParam(paramName(param.name), value);
    }
}

} // namespace contracts::fai010
