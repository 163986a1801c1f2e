#pragma once
// A stored banquet contract with lines of all six kinds, for the tests that
// check every screen shows the same contract total:
//   rooms  two lines in use: 4 rooms x 3 nights from a Thursday (weekday
//          100,000, Friday and Saturday 150,000) = 1,600,000 and 3 rooms x 2
//          weekday nights at 120,000 = 720,000; one line withdrawn (500,000)
//   golf   4 players x green fee 150,000 + cart fee 100,000 = 700,000; one
//          line withdrawn
//   food   30 x 50,000 = 1,500,000; one withdrawn line; ancillary 30 x 8,000
//          = 240,000; sports 10 x 45,000 = 450,000
//   seminar 2,000,000
// Its stored CONTRACT_TOT_AMT is a stale 4,550,000 (what summing the rooms'
// weekday rate gave), so a screen that shows the stored figure, or sums the
// lines by another rule, is told apart from one that follows the rule.
//
//   test_support::insertAllKindsContract(db());
//   EXPECT_EQ(shownTotal, test_support::kAllKinds.total);
#include "db/connection.h"

#include <QString>

namespace test_support {

struct AllKindsFigures {
    QString eventNo = QStringLiteral("4126120777");
    qint64 rooms = 1600000 + 720000;
    qint64 golf = 700000;
    qint64 food = 1500000;
    qint64 ancillary = 240000;
    qint64 sports = 450000;
    qint64 seminar = 2000000;
    qint64 total = 1600000 + 720000 + 700000 + 1500000 + 240000 + 450000 + 2000000;
    qint64 storedTotal = 4550000;
    qint64 deposit = 1000000;   // PRE_ACCEPT_AMT
};
inline const AllKindsFigures kAllKinds;

// Inserts the contract (header and lines) as the contract save stores them.
void insertAllKindsContract(db::Connection &c);

} // namespace test_support
