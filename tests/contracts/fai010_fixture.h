#pragma once
// A small banquet-contract world for the contract screen's tests: common
// codes, outlets and menus, a group and the event's own account, staff, and
// contracts with lines of all six kinds (one line of each kind whose master
// is missing, which the screen does not list), a sign-off, a room
// reservation, section texts and two attachments. The clocks stand still at
// 2026-12-15 10:00 on the workstation and on the database.
#include "db/connection.h"
#include "platform/clock.h"

#include <QString>

namespace fai010_test {

// The open contract, level "003", event 2026-12-28 .. 2026-12-29.
inline const QString kOpenEvent = QStringLiteral("4126120001");
// A contract closed by settlement (finish date).
inline const QString kFinishedEvent = QStringLiteral("4126120002");
// A contract with an approval date, stored at level "003".
inline const QString kApprovedEvent = QStringLiteral("4126120003");
// A contract of an ordinary group stored with the ski-camp market "024".
inline const QString kSkiCodeEvent = QStringLiteral("4126120004");
// The group of the open contract and an ordinary second group.
inline const QString kGroup = QStringLiteral("4000000001");
inline const QString kGroup2 = QStringLiteral("4000000002");
inline const QString kSkiCampGroup = QStringLiteral("4000527370");
// The logged-in employee and the staff numbers.
inline const QString kLoginEmp = QStringLiteral("10123456");
inline const QString kContractStaff = QStringLiteral("1012345600");
inline const QString kFacingStaff = QStringLiteral("1065432100");

void seed(db::Connection &c);
// Adds `lines` food-and-beverage lines (and as many of the other kinds) to a
// contract of its own, for the opening figure.
void seedLargeContract(db::Connection &c, const QString &eventNo, int linesPerKind);
// Runs one statement.
void exec(db::Connection &c, const QString &sql);
QString scalar(db::Connection &c, const QString &sql);

// Both clocks fixed for the lifetime of the object.
class FixedClocks {
public:
    FixedClocks();
    ~FixedClocks();
    platform::FixedClock clock;
};

} // namespace fai010_test
