#pragma once
// The kind's own parameters of a line procedure, read from the kind's
// LineKindSpec (app/line_kind.h): one loop over the declared parameters,
// each with its source, instead of a list per kind.
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_record.h"

#include <QString>
#include <QStringList>

namespace db {
class StoredProc;
}

namespace contracts::fai010 {

// What a line's parameters take from outside the line.
struct LineParamContext {
    QString eventName;     // the header's event name (seminar)
    QString confirmDate;   // the approval date the header is saved with
    bool pointFlags = false;   // the site keeps point flags on lines
};

// Sets the kind's parameters (those after AEVENT_NO .. AREVISE and
// AU_EMP_NO, AU_IP) of the line on the procedure.
void setLineParams(db::StoredProc &p, const LineRecord &line, const LineParamContext &context);

} // namespace contracts::fai010
