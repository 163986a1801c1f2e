#pragma once
// A small world for the group and staff registration dialogs and their
// procedures: the code lists they look up, the group number range and the
// general groups' series, postal codes, groups whose periods end before,
// on and after the fixed today (2026-12-15), employees in the member master
// and sales staff of each kind. Personal columns are stored protected.
#include "db/connection.h"

#include <QString>

namespace registration_test {

// Groups: current with points, current without a flag, ending today, ended.
inline const QString kPointGroup = QStringLiteral("4000100100");
inline const QString kPlainGroup = QStringLiteral("4000100200");
inline const QString kEndsToday = QStringLiteral("4000100300");
inline const QString kEnded = QStringLiteral("4000100400");
// The number the range gives next, and the one after it.
inline const QString kNextGroup = QStringLiteral("4000101000");
inline const QString kSecondGroup = QStringLiteral("4000101100");
// The business number the series gives next.
inline const QString kNextBusinessNo = QStringLiteral("000-00-00005");

// Staff: current sales staff, a credit manager (level "005"), an ended
// one, an "other" kind ("003") and a dealer.
inline const QString kStaff = QStringLiteral("1010001000");
inline const QString kCreditManager = QStringLiteral("1010006000");
inline const QString kEndedStaff = QStringLiteral("1010009000");
inline const QString kOtherKind = QStringLiteral("1010004000");
inline const QString kDealer = QStringLiteral("2300000100");
// An employee in the member master who is not sales staff yet.
inline const QString kEmployee = QStringLiteral("1010007000");

void seedRegistration(db::Connection &c);
void regExec(db::Connection &c, const QString &sql);
QString regCell(db::Connection &c, const QString &sql, const QString &param = QString());
// The stored value opened with the connection's key.
QString decoded(db::Connection &c, const QString &table, const QString &keyColumn, const QString &key,
                const QString &column);

} // namespace registration_test

#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace registration_test {

// A dialog test on both engines: the seeded world installed as the
// module's connection, the clocks fixed, every box recorded.
class RegistrationDialogTest : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the dialog as its caller would (not modally, so the test can
    // drive it) and makes it the active window.
    void showDialog(QDialog *d);
    // Leaves the focused field for the next one, as Tab does.
    static void tabFrom(QWidget *field);

    fai010_test::FixedClocks clocks;
    test_support::PromptRecorder recorder{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

} // namespace registration_test
