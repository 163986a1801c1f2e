// The contract save and the seminar-room board agree: a room booked on the
// board through its own procedure and confirmed lets the save keep a seminar
// line of exactly those hours; a block, or hours a minute off, are refused.
#include "contracts/fai010_save.h"
#include "db/stored_proc.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"

#include "app/running_values.h"

#include <gtest/gtest.h>

namespace fai010_seminar_board_test {

using namespace contracts::fai010;
using namespace fai010_test;

// Fixture for the seminar board cases: every test seeds the contract data, then sets the running
// login employee and local IP before any booking or save check runs.
class Fai010SeminarBoardTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the database test is skipped there is no database to seed, so SetUp stops here.
        if (IsSkipped())
            return;
        seed(db());
        app::Running().LoginEmpNo = kLoginEmp;
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
    }
    // Books one board entry through PR_FAS080_01 for room R01 of outlet 6002 on 20261228, the same
    // outlet, date and room the test puts in the seminar editor, so only the hours and the status
    // differ between cases.
    void book(const QString &start, const QString &end, const QString &status) {
        db::StoredProc p(db(), QStringLiteral("PR_FAS080_01"));
        p.setParam(QStringLiteral("ASTART_DATE"), QStringLiteral("20261228"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("6002"));
        p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("R01"));
        p.setParam(QStringLiteral("AKEY_SEQ"), QStringLiteral("100"));
        p.setParam(QStringLiteral("ASTART_TIME"), start);
        p.setParam(QStringLiteral("AEND_TIME"), end);
        p.setParam(QStringLiteral("ASTATUS"), status);
        p.setParam(QStringLiteral("AFACING_EMP_NO"), kLoginEmp);
        p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("세미나"));
        p.setParam(QStringLiteral("ABLOCKDATE"), QStringLiteral("20261220"));
        p.setParam(QStringLiteral("AU_EMP_NO"), kLoginEmp);
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.exec();
    }
    FixedClocks clocks;
};

// Each case books the room and then runs the save check on a contract whose seminar line asks for
// 1400 to 1700.
TEST_P(Fai010SeminarBoardTest, OnlyARoomConfirmedOnTheBoardForTheLinesHoursPasses) {
    const QString crlf = QStringLiteral("\r\n");
    const QString notOnBoard = QStringLiteral("현재 해당 세미나실이 확정되어 있지 않습니다.") + crlf +
                               QStringLiteral("필로판촉파트로 문의하세요.");
    const QString onlyBlocked = QStringLiteral("현재 세미나실이 확정되어 있지 않습니다.") + crlf +
                                QStringLiteral("필로판촉파트로 문의하세요.");
    // Start and end are HHMM strings; the case names show that status "2" is a confirmed booking
    // and "1" a block.
    struct Case {
        const char *name, *start, *end, *status;
        QString refusal;   // empty: the board does not stop the save
    };
    // Traced against the line's 1400-1700: "1400"/"1701" ends one minute past 1700, so no exact
    // match is on the board and notOnBoard is expected; "1359" misses by a minute at the start; a
    // block of exactly 1400-1700 gets the other text, onlyBlocked.
    const QList<Case> cases = {
        {"confirmed, the same hours", "1400", "1700", "2", {}},
        {"a block of the same hours", "1400", "1700", "1", onlyBlocked},
        {"confirmed, ending a minute later", "1400", "1701", "2", notOnBoard},
        {"confirmed, starting a minute earlier", "1359", "1700", "2", notOnBoard},
    };
    // Nothing is deleted between passes, and every booking uses the same date, outlet, room and
    // key sequence 100.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        book(QString::fromLatin1(c.start), QString::fromLatin1(c.end), QString::fromLatin1(c.status));
        // The contract is read again from the database on each pass, and only then is its seminar
        // editor set.
        ShownContract s = shownFromDatabase(db(), kOpenEvent);
        s.seminarEditor = {QStringLiteral("6002"), QStringLiteral("20261228"), QStringLiteral("R01"),
                           QStringLiteral("1400"), QStringLiteral("1700")};
        const SaveCheck r = checkSave(db(), s, kLoginEmp);
        // For a case with no refusal the test only checks that neither board message comes back;
        // the save may still be refused for some other reason.
        if (c.refusal.isEmpty()) {
            EXPECT_NE(r.message, notOnBoard);
            EXPECT_NE(r.message, onlyBlocked);
        } else {
            EXPECT_EQ(r.result, SaveCheck::Result::Refused);
            EXPECT_EQ(r.message, c.refusal);
        }
    }
}

// TEST_P cases run only once the parameterised suite is instantiated.
PILO_DB_TEST_SUITE(Fai010SeminarBoardTest);

} // namespace fai010_seminar_board_test
