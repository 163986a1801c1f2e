#pragma once
// The truth after an outlet save's COMMIT. A COMMIT that reported an error
// though it may have written (SQLite's I/O error, PostgreSQL's answer lost)
// is checked against what is stored (db::CommitCheck; for bills
// settlement/bill_rows_check.h): stored is told saved,
// not stored is told why, and what cannot be told is "저장 여부를 확인하지
// 못했습니다". A save told that keeps its check (db::UnsettledSave, with the
// bills it drew): the next try of it asks the check again before it writes
// anything, so the same bill is never stored twice.
//
//   db::UnsettledSave unsettled;             // a member of the screen
//   switch (unsettled.settle(conn, values)) { ... }
//   try { Save(conn, ..., &unsettled); } catch (const db::CommitOutcomeUnknown &e) { tell e.message(); }
#include "db/commit_check.h"
#include "settlement/bill_rows_check.h"

#include <QString>

namespace outlet_sales {

using settlement::BillKey;
using settlement::ChangedBills;
using settlement::newBillsCheck;

// What to look at, for the sentence: "연회번호 4126120001의 영업장 4001
// 2026-12-16 매출".
QString salesOfDay(const QString &eventNo, const QString &upjangCode, const QString &saleDate);

} // namespace outlet_sales
