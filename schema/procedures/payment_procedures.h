#pragma once
// Registration of the procedures of bills and their money: sale lines
// (FA040MS), bill heads and point-of-sale lines (IA010MS), payment lines
// (FA050MS) with their card approvals (IA030MS), the deposit ledger
// (FD020MS), card companies by prefix (DZ030MS) and the approval journal
// (FA051MS). Each refuses a key that is stored already (never overwrites)
// and an amount that is not a whole number.

#include "db/connection.h"

#include <QVariant>

namespace schema::procedures {

// The next serial of a member's deposit ledger (FD020MS) on a date, drawn
// under the allocation lock; call it inside the writing transaction.
qint64 drawLedgerSerial(db::Connection &c, const QVariant &saleDate, const QVariant &memberNo);

// PR_FC010MS_01, PR_FD020MS_00, PR_FD020MS_99, PR_FD020MS_01, PR_FD020MS_02,
// PR_DZM000_92, PR_FCI020MS_02, PR_FA051MS_01 (journal entry of a granted
// approval), PR_FA051MS_02 (entry saved with its bill), PR_FA051MS_03
// (entry cancelled at the card server), PR_FA051MS_04 (entry cancelled at
// the card terminal, as the clerk confirmed), PR_FA051MS_05 (pending entry,
// written before an approval is sent), PR_FA051MS_06 (its answer: granted,
// refused or unknown), PR_FA051MS_07 (an unknown outcome resolved by the
// clerk as charged or not charged).
void registerPaymentProcedures();

} // namespace schema::procedures
