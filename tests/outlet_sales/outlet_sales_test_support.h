#pragma once
// Shared pieces of the outlet-sales tests: a contract with its group, the
// outlets and menus the screens sell from, sale lines and payments stored
// through the procedures, and rows read back as texts.
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "outlet_sales/fci010_sales_store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace outlet_sales_tests {

inline const QString kEvent = QStringLiteral("4126110001");
inline const QString kOtherEvent = QStringLiteral("4126110002");
inline const QString kMember = QStringLiteral("4000100100");
inline const QString kDate = QStringLiteral("20261216");
inline const QString kLeased = QStringLiteral("4001");   // a leased outlet
inline const QString kOther = QStringLiteral("6007");    // another outlet (type 60)

// Two contracts (kEvent of group kMember "상록회", kOtherEvent of group
// 4000100200 "대한물산"), the outlets 4001 (leased), 4002 (leased), 5001
// (direct, type 50), 6001 and 6007 (type 60) and their menus.
void storeOutletSalesBasics(db::Connection &c);

using Params = QHash<QString, QString>;
// Runs a procedure with the parameters (texts) in a transaction of its own;
// the outputs come back by name in upper case.
Params runProc(db::Connection &c, const QString &name, const Params &params);
// One sale line through PR_FC010MS_01: bill, sequence, menu, unit price, quantity.
void storeLine(db::Connection &c, const QString &eventNo, const QString &upjang, qint64 bill, qint64 seq,
               const QString &menu, qint64 unit, qint64 qty, const QString &date = kDate);
// A payment line written straight into FA050MS (card lines included).
void storePayment(db::Connection &c, const QString &eventNo, const QString &upjang, qint64 bill,
                  const QString &payCode, qint64 amount, const QString &date = kDate);

// The banquets of the settlement tests, each an event with its group
// ("정산 시험", 2026-12-16 to 12-17, no deposit, version 1), as FA010MS holds them.
void storeSettlementEvents(db::Connection &c, const QList<std::pair<QString, QString>> &eventsAndGroups);

// The two banquets of the settlement-rule tests (kEvent of group kMember,
// kOther of group kOtherMember), their day, and who works at the counter.
namespace settlement_banquets {
inline const QString kEvent = QStringLiteral("4126120001");
inline const QString kMember = QStringLiteral("4000100100");
inline const QString kOther = QStringLiteral("4126120002");
inline const QString kOtherMember = QStringLiteral("4000100200");
inline const QString kDate = QStringLiteral("20261216");
inline const QString kEmp = QStringLiteral("2024001");
inline const QString kIp = QStringLiteral("10.1.2.3");
} // namespace settlement_banquets

// One sale of menu 40010001 at leased outlet 4001 on the event's account
// (pay code 150), quantity 1, as FCI010 sends it to SaveLeasedSales.
outlet_sales::LeasedSale leasedSale(const QString &eventNo, const QString &memberNo, qint64 amount,
                                    const QString &date = kDate);
// The message of the db::DbError the call threw; empty when it threw none.
QString messageOf(const std::function<void()> &f);

// Every row of the query, each as its columns joined by "|" (NULL as "").
QStringList rows(db::Connection &c, const QString &sql);
QString cell(db::Connection &c, const QString &sql);

// A procedure replaced for the length of a test: the original runs unless
// `refuse` says no.
class ProcedureFault {
public:
    ProcedureFault(const QString &name, std::function<bool(db::ProcedureCall &)> refuse) : m_name(name) {
        const db::ProcedureDef *def = db::ProcedureRegistry::global().findProcedure(name);
        m_original = *def;
        db::ProcedureDef wrapped = m_original;
        const db::ProcedureBody body = m_original.body;
        wrapped.body = [body, refuse](db::ProcedureCall &call) {
            if (refuse(call))
                throw db::ProcedureError(QStringLiteral("시험용 거부"));
            body(call);
        };
        db::ProcedureRegistry::global().addProcedure(wrapped);
    }
    ~ProcedureFault() { db::ProcedureRegistry::global().addProcedure(m_original); }

private:
    QString m_name;
    db::ProcedureDef m_original;
};

} // namespace outlet_sales_tests
