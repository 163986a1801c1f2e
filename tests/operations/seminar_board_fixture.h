#pragma once
// A small world for the seminar-room board on both engines: the five board
// outlets with their rooms, the days of December 2026 in the calendar, staff
// of each kind and level with their passwords, the clocks fixed at
// 2026-12-15 10:00, the module's connection installed and every box recorded.
#include "db/connection.h"
#include "platform/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "tests/support/qstring_print.h"

namespace seminar_test {

// Employees (ZA010MS) and their staff rows (AD010MS, number + "00"):
inline const QString kOrdinary = QStringLiteral("10100010");     // kind 001, level 002
inline const QString kOther = QStringLiteral("10100020");        // kind 001, level 002
inline const QString kLeader = QStringLiteral("10100030");       // kind 000, level 004
inline const QString kConvention = QStringLiteral("10100070");   // kind 005, level 002
inline const QString kEnded = QStringLiteral("10100080");        // staff row ended 20261201
inline const QString kNoEmployee = QStringLiteral("10100099");   // staff row, not in ZA010MS
inline const QString kPasswordKey = QStringLiteral("s3m1");
// Everyone's password is "pw" followed by the last two digits of the number.
QString passwordOf(const QString &empNo);

void seedSeminar(db::Connection &c);
void exec(db::Connection &c, const QString &sql);
QString cell(db::Connection &c, const QString &sql);
// "SEQ|START-END|STATUS|EMP|REMARKS" of the room's entries of the day.
QStringList entries(db::Connection &c, const QString &date, const QString &upjang, const QString &menu);
// Stores an entry as data written elsewhere would be.
void putEntry(db::Connection &c, const QString &date, const QString &upjang, const QString &menu, int seq,
              const QString &start, const QString &end, const QString &status, const QString &emp,
              const QString &remarks = QStringLiteral("기존 행사"));

class SeminarTest : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void login(const QString &empNo);

    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder recorder{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    bool m_hadHome = false;
};

} // namespace seminar_test
