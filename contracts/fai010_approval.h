#pragma once
// The approver's authority and the sign-off of a contract ("결재").
#include <QString>

namespace db {
class Connection;
}

namespace contracts::fai010 {

inline const QString kLevelCreditRequest = QStringLiteral("004");
// The approver level code of the credit manager.
inline const QString kCreditManagerLevel = QStringLiteral("005");

struct ApprovalAuthorityResult {
    QString levelCode;    // the employee's approver level (head "F0012")
    qint64 authority = 0; // below 1 none, 1 or 2 intermediate, 3 or more final
    bool intermediateOnly() const { return authority == 1 || authority == 2; }
};

// The approver level and authority of an employee: the common code of head
// "F0012" named by LEVEL_CODE of the staff row whose number begins with the
// employee number. No row, an empty or a non-numeric ITEM1 is authority 0.
ApprovalAuthorityResult ApprovalAuthority(db::Connection &c, const QString &empNo);

// The information box after a sign-off.
QString approvalNotice(const QString &eventName);

} // namespace contracts::fai010
