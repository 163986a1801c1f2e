#pragma once
// Shared pieces of the outlet-sales tests: a contract with its group, the
// outlets and menus the screens sell from, sale lines and payments stored
// through the procedures, and rows read back as texts.
#include "db/connection.h"

#include <QHash>
#include <QString>
#include <QStringList>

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

// Every row of the query, each as its columns joined by "|" (NULL as "").
QStringList rows(db::Connection &c, const QString &sql);
QString cell(db::Connection &c, const QString &sql);

} // namespace outlet_sales_tests
