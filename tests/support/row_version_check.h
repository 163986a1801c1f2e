#pragma once
// The contract's version (FA010MS.ROW_VERSION) is what tells a workstation
// that saves a contract it loaded earlier that someone else changed it in
// between. Every procedure that writes what the contract save writes back
// (header columns, section texts, each line's columns such as CONFIRM and
// REVISE) must raise it; a test of such a writer says so with
//
//   test_support::ExpectRaisesContractVersion(db(), eventNo, [&] {
//       runProc(db(), "PR_...", params);
//   });
//
// The callable runs the write (in a transaction of its own or none); the
// check fails when the stored version afterwards is not above the version
// before, or when no contract is stored under the number.
#include "db/connection.h"
#include "db/query.h"

#include <QString>

#include <gtest/gtest.h>

namespace test_support {

inline qint64 StoredContractVersion(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? -1 : q.int64(QStringLiteral("ROW_VERSION"));
}

// Returns the version after the write (for callers that go on with it).
template <typename Write>
qint64 ExpectRaisesContractVersion(db::Connection &c, const QString &eventNo, Write &&write) {
    const qint64 before = StoredContractVersion(c, eventNo);
    EXPECT_GE(before, 0) << "no contract stored under " << eventNo.toStdString();
    write();
    const qint64 after = StoredContractVersion(c, eventNo);
    EXPECT_GT(after, before) << "the write left the version of contract " << eventNo.toStdString() << " at "
                             << before;
    return after;
}

} // namespace test_support
