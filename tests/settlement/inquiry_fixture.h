#pragma once
// The banquets the settlement inquiry tests look at, written row by row:
// outlets (one leased), menus, pay-code names, groups, contract staff and
// five events of March 2025 with sales, receipts at the outlets, summary
// lines, settlements at the counter (cash, advance transfer), and deposits.
//
//   E1 4125030001  group, 3002 bill 1 540,000 (150 500,000 + card 40,000),
//                  4001 bill 2 60,000 cash, both 20250310; settled 300,000
//                  cash (+ its 151) 20250312; a deposit of 100,000 paid by
//                  card 20250220 (deposit lines and 401).
//   E2 4125030002  group, 2001 bill 3 100,000 charged (150) 20250311;
//                  deposit 100,000 20250201 applied 100,000 (420) 20250311.
//   E3 4125030003  no group (a travel agency): 3002 bill 4 70,000 cash
//                  20250310; settled 20,000 cash 20250310.
//   E4 4125020004  group, only a deposit of 200,000 20250105.
//   E5 4125030005  group, 3002 bill 5 80,000 charged 20250320.
#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace inquiry_fixture {

inline const QString E1 = QStringLiteral("4125030001");
inline const QString E2 = QStringLiteral("4125030002");
inline const QString E3 = QStringLiteral("4125030003");
inline const QString E4 = QStringLiteral("4125020004");
inline const QString E5 = QStringLiteral("4125030005");
inline const QString G1 = QStringLiteral("4000100100");
inline const QString G2 = QStringLiteral("4000100200");

void contract(db::Connection &c, const QString &event, const QString &name, const QString &member,
              const QString &emp, const QString &from, const QString &to, const QString &confirm = QString());
void sale(db::Connection &c, const QString &date, const QString &upjang, int bill, int seq, const QString &event,
          const QString &member, const QString &menu, qint64 qty, qint64 unit, qint64 amt);
void pay(db::Connection &c, const QString &date, const QString &upjang, int bill, const QString &code, int seq,
         const QString &event, const QString &member, qint64 amt, const QString &gubun = QStringLiteral("0"));
void deposit(db::Connection &c, const QString &date, const QString &member, int serial, const QString &event,
             const QString &gubun, qint64 amt);

// Masters, then the five events.
void store(db::Connection &c);

QStringList rows(db::Connection &c, const QString &sql);
QString cell(db::Connection &c, const QString &sql);

} // namespace inquiry_fixture
