#pragma once
// Registration of the database's procedures and functions, one function per
// area, each in its own file of this folder. schema::registerAll() calls them
// all; an area adds its declaration here and its call in schema.cpp.

class QString;
class QVariant;

namespace db {
class Connection;
}

namespace schema::procedures {

// Database functions of the framework (FN_ZA010MS_02, FN_ZA010MS_04).
void registerFrameworkFunctions();
// Functions over the tables of the suite's other modules (FN_CAI010_04,
// FN_CAI010_05).
void registerSuiteFunctions();
// Stores the personal columns of the demo's web-site members and season-pass
// applicants, and the leased outlets' account passwords, protected with the
// connection's key (nothing without a key).
void protectSuiteDemoColumns(db::Connection &c);

// --- Areas -----------------------------------------------------------------
// Travel agencies, bus counts and the day-ski lottery (agency_procedures.cpp):
// PR_FEI010MS_01, PR_FE020MS_01, PR_FEI040MS_01, PR_FEI040MS_02.
void registerAgencyProcedures();
// Banquet contracts (contract_procedures.h).
void registerContractProcedures();
// Bills and their money (payment_procedures.h).
void registerPaymentProcedures();
// Reversal of a settled bill (settlement_reversal.cpp).
void registerSettlementReversalProcedures();
// Key persons of customers (keyman_procedures.cpp): PR_FB090MS_01.
void registerKeymanProcedures();
// Stores the demo's key persons' personal columns protected (nothing without a key).
void protectKeymanDemoColumns(db::Connection &c);
// Group and sales-staff registration (registration_procedures.cpp).
void registerRegistrationProcedures();
// Banquet settlement (settlement_procedures.cpp): PR_FD010MS_01 .. 03, PR_FD010MS_09.
void registerSettlementProcedures();
// PR_FD010MS_01's body: replaces the event's settlement data (FA060MS) from
// its sale and payment lines, inside the caller's transaction.
void rebuildSettlementData(db::Connection &c, const QString &eventNo, const QVariant &empNo, const QVariant &ip);
// Outlet sign-off of contract lines (operations_signoff.cpp): PR_FAI020_01.
void registerOperationsSignoffProcedures();
// The banquet status list and the change acknowledgement
// (operations_status.cpp): PR_FDS040_01, PR_FAS010_02, PR_FAS010_03.
void registerOperationsStatusProcedures();
// Banquet operations (operations_procedures.cpp): PR_FA090MS_01, PR_FA091MS_01.
void registerOperationsProcedures();
// The leased outlets' staff, accounts and commissions (leased_outlet_procedures.cpp):
// PR_FCI020MS_11, PR_FC020MS_11, PR_FC020MS_41, PR_FC011MS_01.
void registerLeasedOutletProcedures();
// The outlet sales entry (outlet_sales_procedures.cpp): PR_FC010MS_02, PR_FC010MS_03.
void registerOutletSalesProcedures();
// Sales adjustment (sales_adjustment.cpp): PR_FDI030_1.
void registerSalesAdjustmentProcedures();
// Sales posted outside the contract (outlet_pos_procedures.cpp): PR_FFI100_1,
// PR_FFI100_2, PR_FCI030MS_01, PR_FCI090MS_01.
void registerOutletPosProcedures();
// The seminar-room board entries (seminar_board_procedures.cpp): PR_FAS080_01 .. 04.
void registerSeminarBoardProcedures();
// The daily sales report (daily_report_procedures.h): PR_FBI050MS_01.
void registerDailyReportProcedures();
// Group merge (group_merge_procedures.cpp): PR_FFI040MS_01, PR_FFI040DT_01.
void registerGroupMergeProcedures();
// Group points and point rates (point_procedures.cpp): PR_FF020MS_01, PR_FF030MS_01.
void registerPointProcedures();
// The customer registers (customer_procedures.cpp): PR_FA010MS_80, PR_FFI030MS_01.
void registerCustomerProcedures();
// The sales plans (sales_plan_procedures.cpp): PR_FB010MS_01, PR_FB020MS_01, PR_FB021MS_01.
void registerSalesPlanProcedures();
// The sales activity diary (diary_procedures.cpp): PR_FBI030MS_01.
void registerDiaryProcedures();
// Mobile coupons and gondola vouchers (coupon_procedures.cpp): PR_FEI070_01,
// PR_FEI080_01, PR_FEI090_01.
void registerCouponProcedures();
// Quotations and their lines (quotation_procedures.cpp): PR_FBI040MS_01, PR_FBI040DT_01.
void registerQuotationProcedures();
// Stores the demo quotations' contact columns protected (quotation_procedures.cpp).
void protectQuotationDemoColumns(db::Connection &c);

// The today's groups board's remark of a day (board_procedures.cpp): PR_FAS051_01.
void registerBoardProcedures();

} // namespace schema::procedures
