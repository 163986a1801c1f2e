#pragma once
// Registration of the database's procedures and functions, one function per
// area, each in its own file of this folder. schema::registerAll() calls them
// all; an area adds its declaration here and its call in schema.cpp.

namespace schema::procedures {

// Database functions of the framework (FN_ZA010MS_02, FN_ZA010MS_04).
void registerFrameworkFunctions();

// --- Areas -----------------------------------------------------------------
// Banquet contracts (contract_procedures.h).
void registerContractProcedures();
// Bills and their money (payment_procedures.h).
void registerPaymentProcedures();
// Key persons of customers (keyman_procedures.cpp): PR_FB090MS_01.
void registerKeymanProcedures();

} // namespace schema::procedures
