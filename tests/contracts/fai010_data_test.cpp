// The data side of the contract screen on SQLite and PostgreSQL: what one
// search reads (header, lines of the six kinds, attachments, pay list), the
// staff rules of the logged-in employee, the two-day freeze against the
// database's clock, the levels and banner texts and the ski-camp rule.
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_columns.h"
#include "db/query.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

namespace fai010_data_test {

using namespace contracts::fai010;
using namespace fai010_test;

class Fai010DataTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        seed(db());
    }
    FixedClocks clocks;
};

} // namespace fai010_data_test

using namespace fai010_data_test;

// The open event's header carries values from more than one table: the group's HOME_FAX comes back
// as POINT_CHK and the event's own account as GUEST_TYPE, next to the contract's section remarks
// and level.
TEST_P(Fai010DataTest, HeaderReadsTheContractWithGroupFlagsSectionTextsAndLevel) {
    const ContractHeader h = loadHeader(db(), kOpenEvent);
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.value("EVENT_NAME"), QStringLiteral("한빛상사 송년회"));
    EXPECT_EQ(h.value("MEMBER_NO"), kGroup);
    EXPECT_EQ(h.value("CUST_TEL_NO"), QStringLiteral("02-555-6666"));
    EXPECT_EQ(h.value("CUST_EMAIL"), QStringLiteral("jung@hanbit.kr"));
    EXPECT_EQ(h.value("ADULT_CNT"), QStringLiteral("40"));
    EXPECT_EQ(h.value("CONTRACT_TOT_AMT"), QStringLiteral("5990000"));
    EXPECT_EQ(h.value("LEVEL_APPROVE"), QStringLiteral("003"));
    EXPECT_EQ(h.value("POINT_CHK"), QStringLiteral("Y"));        // the group's HOME_FAX
    EXPECT_EQ(h.value("GUEST_TYPE"), QStringLiteral("320"));     // the event's own account
    EXPECT_EQ(h.value("HOTEL_REMARKS"), QStringLiteral("객실은 바다 쪽"));
    EXPECT_EQ(h.value("GOLF_REMARKS"), QString());
    EXPECT_EQ(h.value("REMARKS_INFO"), QStringLiteral("행사 참고: 무대 설치"));
    EXPECT_EQ(h.value("REMARKS"), QStringLiteral("인원 5명 추가"));

    // No section row, no level: still read, the level as "1".
    exec(db(), QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = NULL WHERE EVENT_NO = '4126120004'"));
    // The level of this event was set to NULL just above, so the raw header value shows what
    // loadHeader puts in place of a missing level.
    const ContractHeader h4 = loadHeader(db(), kSkiCodeEvent);
    ASSERT_TRUE(h4.found);
    EXPECT_EQ(h4.value("LEVEL_APPROVE"), QStringLiteral("1"));
    // normalizeLevel pads the raw "1" to three digits, so a header whose level was missing reads
    // as level "001".
    EXPECT_EQ(normalizeLevel(h4.value("LEVEL_APPROVE")), QStringLiteral("001"));
    EXPECT_EQ(h4.value("HOTEL_REMARKS"), QString());

    // An event number with no header row yields found == false, not an error.
    EXPECT_FALSE(loadHeader(db(), QStringLiteral("4112129999")).found);
}

// Each kind of line is read for one event. A line whose master row is absent (hotel, course, menu)
// is dropped from the list, not shown with empty names.
TEST_P(Fai010DataTest, LinesOfEveryKindComeInGridOrderWithoutThoseWhoseMastersAreMissing) {
    const QList<QStringList> rooms = loadLines(db(), LineKind::Rooms, kOpenEvent);
    ASSERT_EQ(rooms.size(), 2);   // line 3's hotel is not an outlet
    for (const QStringList &r : rooms)
        EXPECT_EQ(r.size(), lineColumnCount(LineKind::Rooms));
    EXPECT_EQ(rooms[0].mid(0, 14),
              (QStringList{"1", "Y", "20261228", "1", "1001", "필로호텔", "01", "디럭스", "일반", "10", "200000",
                           "150000", "180000", "1500000"}));
    // No stored number: the highest matching reservation, characters 3 to 10.
    EXPECT_EQ(rooms[0][14], QStringLiteral("00000011"));
    EXPECT_EQ(rooms[0][16], QStringLiteral("승인"));
    EXPECT_EQ(rooms[0][18], QStringLiteral("0"));
    EXPECT_EQ(rooms[0][19], QStringLiteral("N"));
    // A stored number shows without its "99" (the save puts it back).
    EXPECT_EQ(rooms[1][14], QStringLiteral("12345678"));
    EXPECT_EQ(rooms[1][8], QStringLiteral("가이드"));
    EXPECT_EQ(rooms[1][16], QStringLiteral("보류"));

    const QList<QStringList> golf = loadLines(db(), LineKind::Golf, kOpenEvent);
    ASSERT_EQ(golf.size(), 1);   // line 2's course is not a code
    EXPECT_EQ(golf[0],
              (QStringList{"1", "Y", "20261229", "0730", "00", "001", "동코스", "018", "18홀", "001", "주중", "4",
                           "150000", "80000", "680000", "G2612290001", "", "승인", "박확인(20261210)티업 확정", "0"}));

    const QList<QStringList> fb = loadLines(db(), LineKind::FoodBeverage, kOpenEvent);
    ASSERT_EQ(fb.size(), 1);     // line 2's menu is gone
    // Food lines have 16 columns; the checks below cover the first 14 and column 15, and leave
    // column 14 out.
    EXPECT_EQ(fb[0].size(), 16);
    EXPECT_EQ(fb[0].mid(0, 14), (QStringList{"1", "Y", "20261228", "1830", "3001", "한식당 청풍", "M001", "한정식 코스",
                                             "60000", "50000", "40", "2000000", "", "거부"}));
    EXPECT_EQ(fb[0][15], QStringLiteral("0"));

    const QList<QStringList> anc = loadLines(db(), LineKind::Ancillary, kOpenEvent);
    ASSERT_EQ(anc.size(), 1);
    EXPECT_EQ(anc[0][7], QStringLiteral("노래방 2시간"));
    EXPECT_EQ(anc[0][11], QStringLiteral("200000"));
    EXPECT_EQ(anc[0][13], QStringLiteral("보류"));
    const QList<QStringList> sports = loadLines(db(), LineKind::Sports, kOpenEvent);
    ASSERT_EQ(sports.size(), 1);
    EXPECT_EQ(sports[0][11], QStringLiteral("800000"));

    const QList<QStringList> sem = loadLines(db(), LineKind::Seminar, kOpenEvent);
    ASSERT_EQ(sem.size(), 1);
    EXPECT_EQ(sem[0], (QStringList{"1", "Y", "20261228", "1400", "1700", "6002", "세미나실", "R01", "그랜드홀", "900000",
                                   "800000", "극장식", "45", "", "승인", "", "0", "N"}));

    // Row 0's amount, 1500000, is the whole sum, so the second room row adds nothing; the same
    // holds for the one food row's 2000000 below.
    EXPECT_EQ(sumInUse(rooms, LineKind::Rooms), 1500000);   // line 2 is not in use
    EXPECT_EQ(sumInUse(fb, LineKind::FoodBeverage), 2000000);
    // A finished event reads an empty list, not an error.
    EXPECT_TRUE(loadLines(db(), LineKind::Rooms, kFinishedEvent).isEmpty());
}

TEST_P(Fai010DataTest, AttachmentsAndPayList) {
    EXPECT_EQ(loadAttachmentNames(db(), kOpenEvent), (QStringList{"계약서.pdf", "배치도.png"}));
    // An event without attachments gives an empty list.
    EXPECT_TRUE(loadAttachmentNames(db(), kFinishedEvent).isEmpty());
    // The pay list is not tied to an event; it is read whole and compared by code and by name, in
    // order.
    const QList<PayItem> pay = loadPayList(db());
    QStringList codes, names;
    for (const PayItem &p : pay) {
        codes << p.code;
        names << p.name;
    }
    EXPECT_EQ(codes, (QStringList{"001", "002", "003", "004"}));   // "009" is not offered
    EXPECT_EQ(names, (QStringList{"현금", "카드", "계좌이체", "외상"}));
}

TEST_P(Fai010DataTest, StaffRowOfTheLoggedInEmployee) {
    // The logged-in employee's number is mapped to the staff row that holds the contract staff
    // number and a sales code.
    const StaffRow row = staffRowOf(db(), kLoginEmp);
    ASSERT_TRUE(row.found);
    EXPECT_EQ(row.salesEmpNo, kContractStaff);
    EXPECT_EQ(row.salesEmpCode, QStringLiteral("001"));
    // Of the codes checked here, "000" and "005" count as privileged and the employee's own "001"
    // does not.
    EXPECT_FALSE(isPrivilegedCode(row.salesEmpCode));
    EXPECT_TRUE(isPrivilegedCode(QStringLiteral("000")));
    EXPECT_TRUE(isPrivilegedCode(QStringLiteral("005")));
    EXPECT_TRUE(CanRegisterStaff(db(), kLoginEmp));                       // level "003"
    EXPECT_TRUE(CanRegisterStaff(db(), QStringLiteral("10654321")));      // level "002"
    EXPECT_FALSE(CanRegisterStaff(db(), QStringLiteral("10777777")));     // level "001"
    // An employee without a staff row is refused, the same as a low level.
    EXPECT_FALSE(CanRegisterStaff(db(), QStringLiteral("99999999")));     // no staff row
    // A LIKE wildcard in the number is taken literally.
    EXPECT_FALSE(staffRowOf(db(), QStringLiteral("10%")).found);
    // Both LIKE wildcards, % and _, must be matched as plain characters for these lookups to find
    // nothing.
    EXPECT_FALSE(staffRowOf(db(), QStringLiteral("1_123456")).found);
}

TEST_P(Fai010DataTest, FreezeAsksTheDatabaseClock) {
    // Two days before 2026-12-17 is the 15th: open until its noon.
    clocks.clock.set(QDateTime(QDate(2026, 12, 15), QTime(11, 59)));
    // Moving clocks.clock changes what IsOutsideFreeze answers, so the time it compares against
    // follows the fixture's clock.
    EXPECT_TRUE(IsOutsideFreeze(db(), QStringLiteral("20261217")));
    clocks.clock.set(QDateTime(QDate(2026, 12, 15), QTime(12, 1)));
    EXPECT_FALSE(IsOutsideFreeze(db(), QStringLiteral("20261217")));
    // The 18th is a day later, so at 12:01 on the 15th it is still open.
    EXPECT_TRUE(IsOutsideFreeze(db(), QStringLiteral("20261218")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fai010DataTest,
                         ::testing::Values(test_support::Engine::Sqlite, test_support::Engine::Postgres),
                         test_support::EngineParamName());

// The freeze rule is checked here without a database, with "now" passed in.
TEST(Fai010Rules, FreezeIsRoundedToWholeDays) {
    const struct {
        const char *start;
        QDateTime now;
        bool open;
    } cases[] = {
        {"20261217", QDateTime(QDate(2026, 12, 14), QTime(23, 0)), true},
        {"20261217", QDateTime(QDate(2026, 12, 15), QTime(0, 0)), true},
        {"20261217", QDateTime(QDate(2026, 12, 15), QTime(11, 59, 59)), true},
        {"20261217", QDateTime(QDate(2026, 12, 15), QTime(12, 0)), false},   // -0.5 rounds away from zero
        {"20261217", QDateTime(QDate(2026, 12, 16), QTime(9, 0)), false},
        {"20261217", QDateTime(QDate(2026, 12, 20), QTime(9, 0)), false},
        {"20270101", QDateTime(QDate(2026, 12, 15), QTime(9, 0)), true},
        {"", QDateTime(QDate(2026, 12, 15), QTime(9, 0)), false},
        {"20261332", QDateTime(QDate(2026, 12, 15), QTime(9, 0)), false},
    };
    // An empty start date and an impossible one (month 13) both count as frozen, not open.
    for (const auto &c : cases)
        EXPECT_EQ(isOutsideFreezeAt(QString::fromLatin1(c.start), c.now), c.open)
            << c.start << " at " << c.now.toString(Qt::ISODate).toStdString();
}

TEST(Fai010Rules, LevelsAndBanner) {
    // Eight levels are listed. normalizeLevel accepts "3" and "008" and returns an empty string
    // for "009" and for a non-number.
    ASSERT_EQ(approvalLevels().size(), 8);
    // The list text of the fifth level keeps its trailing space.
    EXPECT_EQ(approvalLevels()[4].listText, QStringLiteral("005 - 팀장 재결재 요청 "));
    EXPECT_EQ(normalizeLevel(QString()), QStringLiteral("001"));
    EXPECT_EQ(normalizeLevel(QStringLiteral("3")), QStringLiteral("003"));
    EXPECT_EQ(normalizeLevel(QStringLiteral("008")), QStringLiteral("008"));
    EXPECT_EQ(normalizeLevel(QStringLiteral("009")), QString());
    EXPECT_EQ(normalizeLevel(QStringLiteral("x")), QString());
    const struct {
        const char *finish, *cancel, *confirm, *level;
        const char *banner;   // nullptr: the banner keeps its text
    } cases[] = {
        {"20261203", "20261201", "20261120", "001", "계약 마감건 !"},
        {"", "20261201", "20261120", "001", "계약 취소건 !"},
        {"", "", "20261120", "001", "계약 결재건 !"},
        {"", "", "", "001", "견적중"},
        {"", "", "", "002", "파트장 결재 요청건"},
        {"", "", "", "003", "팀장 결재 요청건"},
        {"", "", "", "004", "여신관리 결재 요청건"},
        {"", "", "", "005", "판촉소장 결재 요청건"},
        {"", "", "", "006", nullptr},
        {"", "", "", "007", nullptr},
        {"", "", "", "008", nullptr},
    };
    // The cases set the order: a finish date wins over a cancel date, a cancel date over a confirm
    // date, and a confirm date over the level. With none of the three, levels 001 to 005 pick a
    // text and 006 to 008 give no value.
    for (const auto &c : cases) {
        const std::optional<QString> b =
            bannerAfterSearch(QString::fromLatin1(c.finish), QString::fromLatin1(c.cancel),
                              QString::fromLatin1(c.confirm), QString::fromLatin1(c.level));
        if (c.banner) {
            EXPECT_EQ(b.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.banner)) << c.level;
        } else {
            EXPECT_FALSE(b.has_value()) << c.level;
        }
    }
}

TEST(Fai010Rules, EventNumbersSkiCampAndPersons) {
    EXPECT_TRUE(isValidEventNo(QStringLiteral("4126120001")));
    // Nine digits are refused, and so is 4212120001, although it has ten.
    EXPECT_FALSE(isValidEventNo(QStringLiteral("412612000")));
    EXPECT_FALSE(isValidEventNo(QStringLiteral("4212120001")));
    EXPECT_FALSE(isValidEventNo(QString()));
    // Each of these has a character that is not a digit, so each is refused.
    for (const char *no : {"41ABCDEFGH", "41261200 1", "4126-20001", "ï¼ï¼" "26120001"})
        EXPECT_FALSE(isValidEventNo(QString::fromUtf8(no))) << no;

    const QString camp = QStringLiteral("스키캠프 단체는 스키캠프 코드를 입력해야 합니다.\r\n확인하시고 다시 입력하세요.");
    const QString notCamp = QStringLiteral("스키캠프 단체가 아닙니다.\r\n스키캠프 단체를 확인하시고 다시 입력하세요.");
    // For each of the four listed groups, code "024" or "0" is accepted and "025" gets the camp
    // text.
    for (const char *g : {"4000527370", "4000527368", "4000527421", "4000527527"}) {
        EXPECT_EQ(skiCampRefusal(QString::fromLatin1(g), QStringLiteral("024")), QString());
        EXPECT_EQ(skiCampRefusal(QString::fromLatin1(g), QStringLiteral("0")), QString());
        EXPECT_EQ(skiCampRefusal(QString::fromLatin1(g), QStringLiteral("025")), camp);
    }
    // A group outside the list is refused "024" with the other text but may use "025".
    EXPECT_EQ(skiCampRefusal(QStringLiteral("4000000001"), QStringLiteral("024")), notCamp);
    EXPECT_EQ(skiCampRefusal(QStringLiteral("4000000001"), QStringLiteral("025")), QString());

    // personTotal adds the two counts and counts a negative one as zero: -3 and 5 give 5, and 10
    // and -1 give 10.
    EXPECT_EQ(personTotal(40, 5), 45);
    EXPECT_EQ(personTotal(-3, 5), 5);
    EXPECT_EQ(personTotal(10, -1), 10);
}
