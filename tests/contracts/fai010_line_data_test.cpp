// The data side of the contract line editor on the demo database, on SQLite
// and PostgreSQL: the panel lookups and name labels, the price procedures
// with their answer rule, the date rules, the room-block check, the gondola
// slot check and the seminar-room board.
#include "contracts/fai010_line_data.h"
#include "db/query.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

namespace fai010_line_data_test {

using namespace contracts::fai010;

// The demo contracts, moved into the clocks' month (2026-12).
const QString kDemoApproved = QStringLiteral("4126120001");   // approved, lines of every kind
const QString kDemoBlocked = QStringLiteral("4126120002");    // a quotation with a room block
const QString kDemoAwaiting = QStringLiteral("4126120003");

struct LookupResult {
    QStringList titles;
    QStringList codes;
    QStringList names;
};

class Fai010LineDataTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        schema::loadDemo(db(), QStringLiteral("demo-key"));
    }
    void exec(const QString &sql) { fai010_test::exec(db(), sql); }

    // Runs a lookup text as the lookup dialog does: :param and :aParam bound
    // when the text uses them, the first row taken as the titles.
    LookupResult lookup(const QString &sql, const QString &param, const QString &typed = QString()) {
        db::Query q(db(), sql);
        for (const QString &name : q.paramNames()) {
            if (name.compare(QLatin1String("param"), Qt::CaseInsensitive) == 0)
                q.setParam(name, param);
            else if (name.compare(QLatin1String("aParam"), Qt::CaseInsensitive) == 0)
                q.setParam(name, QStringLiteral("%") + typed + QStringLiteral("%"));
        }
        LookupResult r;
        q.open();
        if (q.eof())
            return r;
        r.titles << q.value(0).toString() << q.value(1).toString();
        for (q.next(); !q.eof(); q.next()) {
            r.codes << q.value(0).toString();
            r.names << q.value(1).toString();
        }
        return r;
    }
    QString name(const QString &sql, const QString &param, const QString &param1 = QString()) {
        db::Query q(db(), sql);
        q.setParam(QStringLiteral("param"), param);
        if (q.paramNames().contains(QStringLiteral("param1"), Qt::CaseInsensitive))
            q.setParam(QStringLiteral("param1"), param1);
        q.open();
        return q.eof() ? QString() : q.str(QStringLiteral("name"));
    }

    fai010_test::FixedClocks clocks;
};

} // namespace fai010_line_data_test

using namespace fai010_line_data_test;

TEST_P(Fai010LineDataTest, LookupsOfferTheirRowsUnderTheTitleRow) {
    // Rows the lookups must leave out.
    exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0101', ' ', '빈 코드')"));
    exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                        "VALUES ('3008', '폐점 식당', '30', 'N', 'Y')"));
    exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                        "VALUES ('3009', '임대 식당', '30', 'Y', 'N')"));
    exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                        "VALUES ('4009', '직영 매점', '40', 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                        "VALUES ('5009', '폐장 썰매장', '50', 'N', 'Y')"));
    exec(QStringLiteral("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) "
                        "VALUES ('3001', 'F1009', '단종 코스', 10000, 'N')"));

    struct Case {
        const char *what;
        QString sql, param, typed;
        QStringList titles, codes;
    } cases[] = {
        {"hotels", line_lookup_sql::hotel(), "10", "없는", {"코드", "코드명"}, {"1001", "1002", "1004"}},
        {"room types of a hotel", line_lookup_sql::roomType(), "1001", "없는", {"코드", "코드명"}, {"01", "02", "03"}},
        {"room types of the hostel", line_lookup_sql::roomType(), "1004", "", {"코드", "코드명"}, {"04"}},
        {"courses", line_lookup_sql::commonCode(), "C0101", "", {"코스 코드", "코스 명"}, {"001", "002", "003"}},
        {"courses typed", line_lookup_sql::commonCode(), "C0101", "서", {"코스 코드", "코스 명"}, {"002"}},
        {"rounds", line_lookup_sql::commonCode(), "H0002", "00", {"라운드 구분", "구분 명"}, {"001", "002", "003"}},
        {"charges typed", line_lookup_sql::commonCode(), "B0003", "회원", {"요금 구분", "구분 명"}, {"001", "002"}},
        {"food outlets", line_lookup_sql::fbOutlet(), "", "", {"영업장 코드", "영업장 명"}, {"3001", "3002"}},
        {"food outlets typed", line_lookup_sql::fbOutlet(), "", "한식", {"영업장 코드", "영업장 명"}, {"3001"}},
        {"ancillary outlets", line_lookup_sql::ancillaryOutlet(), "", "", {"영업장 코드", "영업장 명"}, {"4001", "4002", "4110"}},
        {"sports outlets", line_lookup_sql::outletsOfType(), "50", "", {"영업장 코드", "영업장 명"},
         {"5001", "5002", "5097"}},
        {"seminar rooms typed", line_lookup_sql::outletsOfType(), "60", "세미나", {"영업장 코드", "영업장 명"},
         {"6002", "6003"}},
        {"menus", line_lookup_sql::menu(), "3001", "", {"메뉴 코드", "메뉴 명"}, {"BD01", "F1001", "F1002"}},
        {"menus typed", line_lookup_sql::menu(), "3001", "B코스", {"메뉴 코드", "메뉴 명"}, {"F1002"}},
        {"menus of 5097", line_lookup_sql::menu(), "5097", "", {"메뉴 코드", "메뉴 명"}, {"S9701", "S9702"}},
        {"sports menus of 5097", line_lookup_sql::sportsMenu(), "5097", "", {"메뉴 코드", "메뉴 명"}, {"S9701"}},
        {"sports menus elsewhere", line_lookup_sql::sportsMenu(), "5002", "", {"메뉴 코드", "메뉴 명"}, {"S2001"}},
        {"menus without an outlet", line_lookup_sql::menu(), "", "", {"메뉴 코드", "메뉴 명"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LookupResult r = lookup(c.sql, c.param, c.typed);
        EXPECT_EQ(r.titles, c.titles);
        EXPECT_EQ(r.codes, c.codes);
    }

    // An empty outlet type offers the outlets of every type that are in use.
    const LookupResult all = lookup(line_lookup_sql::outletsOfType(), QString());
    EXPECT_TRUE(all.codes.contains(QStringLiteral("1001")) && all.codes.contains(QStringLiteral("4009")) &&
                all.codes.contains(QStringLiteral("6008")));
    EXPECT_FALSE(all.codes.contains(QStringLiteral("3008")) || all.codes.contains(QStringLiteral("5009")));
    EXPECT_EQ(all.codes.size(),
              fai010_test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM JA010MS WHERE USE_YN = 'Y'")).toInt());
    // The name column is the outlet's name.
    EXPECT_EQ(lookup(line_lookup_sql::hotel(), QStringLiteral("10")).names.value(2), QStringLiteral("유스호스텔"));
}

TEST_P(Fai010LineDataTest, NameLabelsOfOutletsAndOfMenusInTheirOutlet) {
    EXPECT_EQ(name(line_name_sql::outlet(), QStringLiteral("3001")), QStringLiteral("한식당"));
    EXPECT_EQ(name(line_name_sql::outlet(), QStringLiteral("5002")), QStringLiteral("곤도라"));
    EXPECT_EQ(name(line_name_sql::outlet(), QStringLiteral("9999")), QString());
    EXPECT_EQ(name(line_name_sql::menu(), QStringLiteral("F1001"), QStringLiteral("3001")),
              QStringLiteral("한정식 A코스"));
    // The menu code alone names nothing: the outlet is part of the key.
    EXPECT_EQ(name(line_name_sql::menu(), QStringLiteral("F1001"), QString()), QString());
    EXPECT_EQ(name(line_name_sql::menu(), QStringLiteral("F1001"), QStringLiteral("3002")), QString());
}

TEST(Fai010LinePrice, AnswerOfTenCharactersIsAValueLongerIsAMessage) {
    struct Case {
        QString text;
        qint64 value;
        bool message;
    } cases[] = {
        {"1234567890", 1234567890LL, false},   // exactly ten characters
        {"12345678901", 0, true},              // eleven: the database's message
        {"해당 메뉴의 단가가 등록되어 있지 않습니다.", 0, true},
        {"", 0, false},
        {"  ", 0, false},
        {"180000", 180000, false},
        {" 45000 ", 45000, false},
        {"120000.75", 120000, false},          // a fraction is cut
        {"-50.9", -50, false},
        {"5.", 5, false},
        {"없음", 0, false},                    // no number
        {"1,000", 0, false},
        {"12a", 0, false},
        {"-", 0, false},
        {".", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const PriceAnswer a = priceAnswerOf(c.text);
        EXPECT_EQ(a.value, c.value);
        EXPECT_EQ(a.message, c.message ? c.text : QString());
    }
}

TEST_P(Fai010LineDataTest, PriceProceduresAnswerWithTheDemoRatesOrAMessage) {
    const QString wed = QStringLiteral("20270707");   // a Wednesday
    EXPECT_EQ(RoomUnitPrice(db(), wed, "1001", "310", "01").value, 180000);
    EXPECT_EQ(RoomUnitPrice(db(), wed, "1004", "399", "04").value, 81000);
    const PriceAnswer noRate = RoomUnitPrice(db(), wed, "1002", "703", "01");
    EXPECT_EQ(noRate.value, 0);
    EXPECT_EQ(noRate.message, QStringLiteral("해당 일자의 객실 요금이 등록되어 있지 않습니다."));

    // Rooms times the nights, Friday and Saturday nights at the weekend price.
    EXPECT_EQ(RoomLineAmount(db(), "1001", wed, "3", "2", 150000, 170000).value, (150000 + 150000 + 170000) * 2);
    EXPECT_EQ(RoomLineAmount(db(), "1001", "20270709", "2", "1", 150000, 170000).value, 340000);
    EXPECT_EQ(RoomLineAmount(db(), "1001", wed, "", "2", 150000, 170000).value, 0);
    // A ten-digit amount is still a value; one past ten digits is refused.
    const PriceAnswer tenDigits = RoomLineAmount(db(), "1001", wed, "1", "10000", 999999, 0);
    EXPECT_EQ(tenDigits.value, 9999990000LL);
    EXPECT_TRUE(tenDigits.message.isEmpty());
    const PriceAnswer tooLarge = RoomLineAmount(db(), "1001", wed, "1", "10001", 999999, 0);
    EXPECT_EQ(tooLarge.value, 0);
    EXPECT_GT(tooLarge.message.size(), 10);

    EXPECT_EQ(MenuUnitPrice(db(), "3001", "20270708", "F1001").value, 45000);
    EXPECT_EQ(MenuUnitPrice(db(), "6002", "20270707", "R0101").value, 1500000);
    const PriceAnswer noMenu = MenuUnitPrice(db(), "3002", "20270708", "F1001");
    EXPECT_EQ(noMenu.value, 0);
    EXPECT_FALSE(noMenu.message.isEmpty());
}

TEST(Fai010LinePrice, GuestTypeOfTheRatePositionWithTheYouthHostelExemption) {
    struct Case {
        int position;
        const char *hotel;
        bool exempt;
        const char *guestType;
    } cases[] = {
        {0, "1001", false, "310"}, {0, "1004", false, "310"}, {0, "1004", true, "399"}, {0, "1001", true, "310"},
        {1, "1004", true, "703"},  {2, "1004", true, "900"},  {-1, "1001", false, ""},  {3, "1001", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roomPriceGuestType(c.position, QString::fromLatin1(c.hotel), c.exempt),
                  QString::fromLatin1(c.guestType))
            << c.position << " " << c.hotel << " " << c.exempt;
}

TEST(Fai010LineDates, LineDatesWithinTheEventAndOrderedRanges) {
    struct Case {
        const char *date, *from, *to, *within;
    } cases[] = {
        {"20270707", "20270707", "20270709", "Ok"},   // first day
        {"20270709", "20270707", "20270709", "Ok"},   // last day
        {"20270708", "20270707", "20270709", "Ok"},
        {"20270706", "20270707", "20270709", ""},
        {"20270710", "20270707", "20270709", ""},
        {"20271231", "20271231", "20280101", "Ok"},   // across a year end
        {"", "20270707", "20270709", ""},             // no line date
        {"20270707", "", "20270709", ""},             // a contract without dates
        {"20270707", "20270707", "", ""},
        {"20270707", "20270707", "20270707", "Ok"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateWithinEvent(QString::fromLatin1(c.date), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  QString::fromLatin1(c.within))
            << c.date << " in " << c.from << ".." << c.to;

    EXPECT_TRUE(DateRangeOrdered(QStringLiteral("20270707"), QStringLiteral("20270709")));
    EXPECT_TRUE(DateRangeOrdered(QStringLiteral("20270707"), QStringLiteral("20270707")));
    EXPECT_FALSE(DateRangeOrdered(QStringLiteral("20270707"), QStringLiteral("20270706")));
    EXPECT_FALSE(DateRangeOrdered(QStringLiteral("20280101"), QStringLiteral("20271231")));
    EXPECT_TRUE(DateRangeOrdered(QString(), QStringLiteral("20270706")));
    EXPECT_TRUE(DateRangeOrdered(QStringLiteral("20270707"), QString()));
}

TEST_P(Fai010LineDataTest, RoomBlockCountsReservedBlocksAndReadsTheApprovalAndTheLevel) {
    // The quotation's rooms are blocked; employee 10100010 is staff row 1010001000.
    RoomBlockState s = roomBlockState(db(), kDemoBlocked, QStringLiteral("10100010"));
    EXPECT_EQ(s.blockRows, 1);
    EXPECT_EQ(s.confirmDateLength, 0);
    EXPECT_EQ(s.levelCode, QStringLiteral("002"));

    // Only blocks in status "R" count.
    exec(QStringLiteral("INSERT INTO CA080MS (EVENT_NO, UPJANG_CODE, BLOCK_DATE, ROOM_TYPE, ROOM_CNT, STATUS_CODE) "
                        "VALUES ('4126120001', '1001', '20270707', '01', 10, 'C')"));
    s = roomBlockState(db(), kDemoApproved, QStringLiteral("10100030"));
    EXPECT_EQ(s.blockRows, 0);
    EXPECT_EQ(s.confirmDateLength, 8);
    EXPECT_EQ(s.levelCode, QStringLiteral("004"));

    // The staff row is the employee number followed by "00", not a prefix match.
    EXPECT_EQ(roomBlockState(db(), kDemoApproved, QStringLiteral("1010003")).levelCode, QString());
    EXPECT_EQ(roomBlockState(db(), kDemoApproved, QString()).levelCode, QString());
    const RoomBlockState none = roomBlockState(db(), QStringLiteral("4126129999"), QStringLiteral("10100030"));
    EXPECT_EQ(none.blockRows, 0);
    EXPECT_EQ(none.confirmDateLength, 0);
}

TEST_P(Fai010LineDataTest, GondolaCheckOfASlot) {
    const QString day = QStringLiteral("20270709");
    // The contract's own group ride: 125 persons contracted and reserved in a
    // car of 200.
    GondolaCheck g = gondolaCheck(db(), kDemoApproved, day, QStringLiteral("1000"));
    EXPECT_EQ(g.contractPersons, 125);
    EXPECT_EQ(g.remaining, 75);
    EXPECT_EQ(g.slotCount, 1);
    EXPECT_EQ(g.reservations, 1);

    // A car of 40 with 30 reserved, 10 of them by this event (one changed
    // reservation; a cancelled one does not count). Lines cancelled, of other
    // outlets or of other events do not count as contracted persons.
    exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                        "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES "
                        "('4126120001', '3', 3, 'Y', '20270709', '1100', '5002', 'S2001', 12000, 20)"));
    exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                        "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES "
                        "('4126120001', '3', 4, 'N', '20270709', '1100', '5002', 'S2001', 12000, 7)"));
    exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                        "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES "
                        "('4126120001', '3', 5, 'Y', '20270709', '1100', '5001', 'S1001', 50000, 9)"));
    exec(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                        "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT) VALUES "
                        "('4126120003', '3', 2, 'Y', '20270709', '1100', '5002', 'S2001', 12000, 20)"));
    g = gondolaCheck(db(), kDemoApproved, day, QStringLiteral("1100"));
    EXPECT_EQ(g.contractPersons, 20);
    EXPECT_EQ(g.remaining, 10);
    EXPECT_EQ(g.slotCount, 1);
    EXPECT_EQ(g.reservations, 1);
    // The other contract has its line there but no reservation of its own.
    g = gondolaCheck(db(), kDemoAwaiting, day, QStringLiteral("1100"));
    EXPECT_EQ(g.contractPersons, 20);
    EXPECT_EQ(g.remaining, 10);
    EXPECT_EQ(g.reservations, 0);

    // A slot that is not offered still exists; a time without a slot has none.
    EXPECT_EQ(gondolaCheck(db(), kDemoApproved, day, QStringLiteral("1200")).slotCount, 1);
    g = gondolaCheck(db(), kDemoApproved, day, QStringLiteral("1300"));
    EXPECT_EQ(g.contractPersons, 0);
    EXPECT_EQ(g.remaining, 0);
    EXPECT_EQ(g.slotCount, 0);
    EXPECT_EQ(g.reservations, 0);
    g = gondolaCheck(db(), kDemoApproved, QString(), QString());
    EXPECT_EQ(g.slotCount, 0);
    EXPECT_EQ(g.contractPersons, 0);
}

TEST_P(Fai010LineDataTest, SeminarBoardEntryOfTheRoomAndTimes) {
    SeminarBoard b = seminarBoard(db(), "20270707", "6002", "R0101", "1400", "1800");
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.status, QStringLiteral("2"));
    b = seminarBoard(db(), "20270318", "6002", "R0102", "0900", "1200");
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.status, QStringLiteral("1"));
    // Every part of the key must match.
    EXPECT_FALSE(seminarBoard(db(), "20270707", "6002", "R0101", "1400", "1700").found);
    EXPECT_FALSE(seminarBoard(db(), "20270707", "6002", "R0102", "1400", "1800").found);
    EXPECT_FALSE(seminarBoard(db(), "20270707", "6003", "R0101", "1400", "1800").found);
    EXPECT_FALSE(seminarBoard(db(), QString(), "6002", "R0101", "1400", "1800").found);
    // The convention centre of the quotation is not on the board.
    EXPECT_FALSE(seminarBoard(db(), "20270212", "6008", "R0801", "1800", "2200").found);
    // Two entries for the same hold: the first by its line number.
    fai010_test::exec(db(), QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, "
                                           "START_TIME, END_TIME, STATUS) VALUES "
                                           "('20270707', '6002', 'R0101', 50, '1400', '1800', '1')"));
    EXPECT_EQ(seminarBoard(db(), "20270707", "6002", "R0101", "1400", "1800").status, QStringLiteral("1"));
}

PILO_DB_TEST_SUITE(Fai010LineDataTest);
