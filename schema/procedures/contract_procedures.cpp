/*
 * Gathers the registrations of the contract header, line, mark, price and gondola procedures into
 * the one call that registers them all.
 */
#include "schema/procedures/contract_procedures.h"

namespace schema::procedures {

void registerContractProcedures() {
    registerContractHeaderProcedures();
    registerContractLineProcedures();
    registerContractMarkProcedures();
    registerContractPriceProcedures();
    registerGondolaProcedures();
}

} // namespace schema::procedures
