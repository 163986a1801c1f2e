#pragma once
// Registration of the banquet-contract procedures.
#include "db/connection.h"

namespace schema::procedures {

// Everything below; schema::registerAll() calls it.
void registerContractProcedures();

// PR_FA010MS_01 (header, section texts, event account), PR_FDS040_02.
void registerContractHeaderProcedures();
// PR_FA011MS_01, PR_FA012MS_01, PR_FA013MS_01, PR_FA014MS_01.
void registerContractLineProcedures();
// Called by the header procedure in the transaction that inserted the
// contract: when no line of any kind is stored under its number, the line
// procedures of the transaction need not read a line before writing it.
void noteNewContractWithoutLines(db::Connection &c, const QString &eventNo);
// PR_FA010MS_15, PR_FA010MS_16, PR_FAI010_100, PR_FA018MS_01/_02, PR_FA019MS_01.
void registerContractMarkProcedures();
// PR_FA010MS_11, PR_FA010MS_12, PR_FA010MS_17.
void registerContractPriceProcedures();
// PR_JXI300_01 (the gondola module's reservation of a slot).
void registerGondolaProcedures();

// Stores the personal columns of the demo contracts, groups and staff
// protected with the connection's key (nothing without a key).
void protectContractDemoColumns(db::Connection &c);

} // namespace schema::procedures
