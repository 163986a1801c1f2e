// The tables of the suite's other modules as the screens read them, their
// demo rows and the two reservation functions, on both engines.
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "schema/protect.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using test_support::DbTest;

namespace {

// Runs the statement and gives back the first column of its first row as text. It returns "<no
// row>" when there is no row and "<null>" for a null value, so a test can tell a missing row from
// a null value and from an empty string.
QString cell(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    if (q.eof())
        return QStringLiteral("<no row>");
    const QVariant v = q.value(0);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

class SuiteNeighboursTest : public DbTest {
protected:
    // The fixed clock, set to 2026-12-15 09:00, goes to both the program clock and the database
    // clock, so the demo rows and any date the SQL works out agree on one "today". When the base
    // fixture skips the engine, the method returns before either clock is installed.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // A Tuesday.
        m_clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        platform::Clock::install(m_clock.get());
        db::dialect::installDatabaseClock(m_clock.get());
    }
    // The clocks are taken out before the base teardown, so neither global keeps a pointer to
    // m_clock after the fixture releases it.
    void TearDown() override {
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    void loadDemo() { schema::loadDemo(db(), QStringLiteral("demo-key")); }
    QString value(const QString &sql) { return cell(db(), sql); }
    std::unique_ptr<platform::FixedClock> m_clock;
};

// Each entry holds a table name, then the list of columns the screens read, in the screens'
// spelling.
TEST_P(SuiteNeighboursTest, EveryColumnTheScreensReadExists) {
    // Table, then the columns the screens name (as they spell them).
    const char *reads[][2] = {
        {"CA010MS", "RSV_NO, ACCEPT_NO, MEMBER_NO, UPJANG_CODE, CHECKIN_DATE, CHECKOUT_DATE, CHECKIN_YN, STATUS_CODE, "
                    "NIGHTS, ROOM_CNT, GUEST_TYPE, ROOM_TYPE, accept_name, guest_name, guest_tel_no, rsv_way, remarks, "
                    "u_date, u_emp_no"},
        {"CA011DT", "RSV_NO, USE_DATE, UPJANG_CODE, USE_AMT, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3"},
        {"CA002VE", "USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code, Use_Date_View, r_h, r_s, r_g, r_r, r_p, r_d, "
                    "r_na, r_nb, r_nc, r_nd, r_dx, r_tw, r_pr, r_ex, r_js, r_ms, r_fs, r_gs, r_as, r_au, r_ts, r_ss, "
                    "r_ya, r_yb, r_yc"},
        {"CA009VE", "USE_DATE, UPJANG_CODE, SEASON_CODE, Exclusive_Code, r_h0, r_s0, r_g0, r_r0, r_p0, r_d0, r_na0, "
                    "r_nb0, r_nc0, r_nd0, r_dx0, r_tw0, r_pr0, r_ex0, r_js0, r_ms0, r_fs0, r_gs0, r_as0, r_au0, r_ts0, "
                    "r_ss0, r_ya0, r_yb0, r_yc0"},
        {"DA010MS", "RSV_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, CHECKOUT_DATE, SALE_DATE, MANAGE_NO, ROOM_NO"},
        {"DA100MS", "TASK_DATE, ROOM_NO, RSV_NO, DATE_FROM"},
        {"DZ020MS", "ROOM_NO, UPJANG_CODE, ROOM_TYPE"},
        {"DZ021MS", "DONG_GUBUN, DONG_SHORT_NAME"},
        {"JI010MS", "PAKAGE_NO, PKG_MASTER_NO, PAKAGE_NAME, COUPON_GUBUN, SEASON_CODE, GUEST_TYPE, ROOM_TYPE, "
                    "INWON_CNT, SALE_AMT, DC_CODE"},
        {"JI010DT", "PAKAGE_NO, UPJANG_CODE, PAKAGE_AMT"},
        {"BB010MS", "MEMBER_NO, MEMBER_NAME, USE_DATE_TO"},
        {"QA010MS", "EMP_NO, EMP_AFF_DEPT_CODE"},
        {"QA160MS", "EMP_NO, AFF_DEPT_CODE, AFF_DEPT_NAME"},
        {"QB040MS", "EMP_NO, WORK_DATE, WORK_KIND, WORK_REM"},
        {"QB100MS", "EMP_NO, WORK_MONT, R_ACCU_HOLI"},
        {"tmember", "M_ID, M_NAME, M_PHONE, M_LEVEL, M_LOGCOUNT, M_LIFEMAIL, M_JUMIN1, M_JUMIN2"},
        {"KG220MS", "SEASON_YEAR, APPLICANT_NAME, ID_NO"},
        {"ZX020MS", "CALN_DATE, YOIL_CODE, GOLF_REST_REMARK, SKI_MENU_ITEM2"},
        {"Fa_Caln", "Caln_Date, Detail_Name"},
        {"MSG_OUTBOX", "MSG_NO, RECIPIENT, MSG_TEXT, BARCODE, REF_NO, STATUS, U_EMP_NO, U_IP, U_DATE"},
    };
    for (const auto &r : reads) {
        // The columns fill %1 and the table fills %2, giving for example "SELECT TASK_DATE,
        // ROOM_NO, RSV_NO, DATE_FROM FROM DA100MS WHERE 1 = 0". The condition returns no rows, so
        // opening the query fails only when a table or column is missing.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(r[1]), QLatin1String(r[0]));
        // The table name is streamed into the failure message, so a missing column points to its
        // table.
        EXPECT_NO_THROW(db::Query(db(), sql).open()) << r[0];
    }
}

TEST_P(SuiteNeighboursTest, CalendarsNameTheWeekdays) {
    loadDemo();
    struct DayCase {
        const char *date, *yoil, *kind, *week, *name;
    } days[] = {
        {"20261213", "1", "2", "2", "일요일"},   // Sunday
        {"20261215", "3", "1", "3", "화요일"},
        {"20261219", "7", "2", "3", "토요일"},
        {"20240229", "5", "1", "5", "목요일"},   // a leap day
        {"20200101", "4", "1", "1", "수요일"},   // the first day kept
        {"20351231", "2", "1", "5", "월요일"},   // the last
    };
    // YOIL_CODE counts from 1 on Sunday (20261213) to 7 on Saturday (20261219). SKI_MENU_ITEM2 is
    // "2" on both weekend days and "1" on weekdays. The week numbers are checked exactly as the
    // rows hold them.
    for (const DayCase &d : days) {
        const QString where = QStringLiteral(" WHERE CALN_DATE = '%1'").arg(QLatin1String(d.date));
        EXPECT_EQ(value("SELECT YOIL_CODE FROM ZX020MS" + where), QLatin1String(d.yoil)) << d.date;
        EXPECT_EQ(value("SELECT SKI_MENU_ITEM2 FROM ZX020MS" + where), QLatin1String(d.kind)) << d.date;
        EXPECT_EQ(value("SELECT GOLF_REST_REMARK FROM ZX020MS" + where), QLatin1String(d.week)) << d.date;
        EXPECT_EQ(value(QStringLiteral("SELECT Detail_Name FROM Fa_Caln WHERE Caln_Date = '%1'").arg(QLatin1String(d.date))),
                  QString::fromUtf8(d.name))
            << d.date;
    }
    // From 20200101 to 20351231 is 16 years. Four of them (2020, 2024, 2028 and 2032) are leap
    // years, so the calendar has 16 × 365 + 4 = 5844 rows. Both calendar tables must have exactly
    // that many.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZX020MS"), QStringLiteral("5844"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Fa_Caln"), QStringLiteral("5844"));
}

TEST_P(SuiteNeighboursTest, RemainingRoomCountsCoverSixWeeksWithTheirPartners) {
    loadDemo();
    // 46 days from today for every lodging (the family hotel twice a day:
    // ordinary and exclusive rooms), each with its second count.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CA002VE"), QStringLiteral("230"));
    // The counts run from 20261215 to 20270129. That is 17 December days plus 29 January days, or
    // 46 days. At five rows a day this gives the 230 checked above.
    EXPECT_EQ(value("SELECT MIN(USE_DATE) FROM CA002VE"), QStringLiteral("20261215"));
    EXPECT_EQ(value("SELECT MAX(USE_DATE) FROM CA002VE"), QStringLiteral("20270129"));
    // Joining on all four key columns must give the same 230. This checks that the second-count
    // rows line up with the count rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CA002VE A JOIN CA009VE B ON B.USE_DATE = A.USE_DATE AND "
                    "B.UPJANG_CODE = A.UPJANG_CODE AND B.SEASON_CODE = A.SEASON_CODE AND "
                    "B.Exclusive_Code = A.Exclusive_Code"),
              QStringLiteral("230"));
    struct LodgingCase {
        const char *outlet, *count, *second;
    } lodgings[] = {
        {"1002", "r_h", "r_h0"}, {"1003", "r_nc", "r_nc0"}, {"1001", "r_js", "r_js0"}, {"1004", "r_yb", "r_yb0"}};
    // For each outlet, one count column is paired with its "0" partner column.
    for (const LodgingCase &l : lodgings) {
        const QString join = QStringLiteral(
                                 " FROM CA002VE A JOIN CA009VE B ON B.USE_DATE = A.USE_DATE AND B.UPJANG_CODE = A.UPJANG_CODE "
                                 "AND B.SEASON_CODE = A.SEASON_CODE AND B.Exclusive_Code = A.Exclusive_Code "
                                 "WHERE A.UPJANG_CODE = '%1'")
                                 .arg(QLatin1String(l.outlet));
        // Some days of each outlet must have a second count of zero or less.
        EXPECT_GT(value(QStringLiteral("SELECT COUNT(*)") + join + QStringLiteral(" AND B.%1 <= 0").arg(QLatin1String(l.second))).toInt(), 0)
            << l.outlet;
        // Other days of each outlet must have a second count above zero, so every lodging shows
        // both full and open days.
        EXPECT_GT(value(QStringLiteral("SELECT COUNT(*)") + join + QStringLiteral(" AND B.%1 > 0").arg(QLatin1String(l.second))).toInt(), 0)
            << l.outlet;
        // No joined row may leave the first count null.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*)") + join + QStringLiteral(" AND A.%1 IS NULL").arg(QLatin1String(l.count))),
                  QStringLiteral("0"))
            << l.outlet;
    }
    // The date text carries the weekday at bytes 8 and 9 of code page 949.
    const QString saturday = value("SELECT Use_Date_View FROM CA002VE WHERE USE_DATE = '20261219' AND UPJANG_CODE = '1001'");
    EXPECT_EQ(saturday, QString::fromUtf8("12/19 (토)"));
    // "12/19 (" is seven single bytes in code page 949. The weekday's two bytes therefore sit at
    // offsets 7 and 8, which are bytes 8 and 9 counting from one.
    EXPECT_EQ(platform::cp949::encode(saturday).mid(7, 2), platform::cp949::encode(QString::fromUtf8("토")));
}

TEST_P(SuiteNeighboursTest, ReservationAmountAndRoomFunctions) {
    loadDemo();
    struct FnCase {
        const char *sql, *expected;
    } cases[] = {
        // Two weekday nights at 120,000 for two rooms.
        {"SELECT FN_CAI010_04('3000000001', 2) FROM DUAL", "480000"},
        {"SELECT FN_CAI010_04(RSV_NO, ROOM_CNT) FROM CA010MS WHERE RSV_NO = '3000000001'", "480000"},
        // Wednesday to Friday nights, one room; the count may come as text.
        {"SELECT FN_CAI010_04(RSV_NO, ROOM_CNT) FROM CA010MS WHERE RSV_NO = '3000000002'", "360000"},
        {"SELECT FN_CAI010_04('3000000002', '3') FROM DUAL", "1080000"},
        {"SELECT FN_CAI010_04('9999999999', 2) FROM DUAL", "0"},
        {"SELECT FN_CAI010_04('3000000001', NULL) FROM DUAL", "<null>"},
        {"SELECT FN_CAI010_04(NULL, 2) FROM DUAL", "0"},
        {"SELECT FN_CAI010_05('3000000001') FROM DUAL", "01201,01202"},
        {"SELECT FN_CAI010_05(RSV_NO) FROM CA010MS WHERE RSV_NO = '3000000002'", "05101"},
        {"SELECT FN_CAI010_05('9926070015') FROM DUAL", "01301,01302"},
        {"SELECT FN_CAI010_05('3000000003') FROM DUAL", "<null>"},
    };
    // Each case goes through cell, so a null result is compared as "<null>".
    for (const FnCase &f : cases)
        EXPECT_EQ(value(QString::fromLatin1(f.sql)), QString::fromLatin1(f.expected)) << f.sql;
    // Both functions in one list query, row by row.
    db::Query q(db(), QStringLiteral("SELECT RSV_NO, FN_CAI010_04(RSV_NO, ROOM_CNT) AS AMT, FN_CAI010_05(RSV_NO) AS ROOMS "
                                     "FROM CA010MS WHERE RSV_NO LIKE '300000000%' ORDER BY RSV_NO"));
    // Read row by row with q.str, the reservations without rooms (3000000003 and 3000000004) come
    // out with nothing after the slash. Through cell, FN_CAI010_05 for 3000000003 gives "<null>".
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << q.str("RSV_NO") + "=" + q.str("AMT") + "/" + q.str("ROOMS");
    EXPECT_EQ(rows, QStringList({"3000000001=480000/01201,01202", "3000000002=360000/05101", "3000000003=360000/",
                                 "3000000004=120000/"}));
    // A room count that is not a number makes the query fail with db::DbError when it opens,
    // instead of returning a value.
    EXPECT_THROW(db::Query(db(), QStringLiteral("SELECT FN_CAI010_04('3000000001', 'x') FROM DUAL")).open(), db::DbError);
}

TEST_P(SuiteNeighboursTest, DemoPackagesJoinTheirDaysStaysAndNames) {
    loadDemo();
    // Every package reservation finds its package, family name and days; the
    // front desk holds one stay row per day and room.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CA010MS A JOIN JI010MS P ON P.PAKAGE_NO = A.ACCEPT_NO "
                    "JOIN BA040MS B ON B.MEMBER_NO = P.PKG_MASTER_NO JOIN BB010MS N ON N.MEMBER_NO = A.ACCEPT_NO "
                    "WHERE A.RSV_NO LIKE '300000000%'"),
              QStringLiteral("4"));
    // The four package reservations have seven day rows in total, and the front desk holds the
    // same seven stays.
    EXPECT_EQ(value("SELECT COUNT(*) FROM CA011DT WHERE RSV_NO LIKE '300000000%'"), QStringLiteral("7"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM DA010MS"), QStringLiteral("7"));
    // Every task row must find its room, and its building through the first two characters of
    // ROOM_NO. This holds only when the joined count equals the table's own count.
    EXPECT_EQ(value("SELECT COUNT(*) FROM DA100MS D JOIN DZ020MS R ON R.ROOM_NO = D.ROOM_NO "
                    "JOIN DZ021MS B ON B.DONG_GUBUN = substr(D.ROOM_NO, 1, 2)"),
              value("SELECT COUNT(*) FROM DA100MS"));
    // The earliest stay whose guest type starts with 6 or 7 checks in on the fixed today.
    EXPECT_EQ(value("SELECT MIN(CHECKIN_DATE) FROM DA010MS WHERE substr(GUEST_TYPE, 1, 1) IN ('6', '7')"),
              QStringLiteral("20261215"));
    // Attendance of today with this month's leave balance; the department by
    // the affiliated code.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QB040MS A JOIN QB100MS B ON B.EMP_NO = A.EMP_NO AND B.WORK_MONT = "
                    "substr(A.WORK_DATE, 1, 6) WHERE A.WORK_DATE = '20261215'"),
              QStringLiteral("2"));
    // The leave balances cover two months: the fixed month and the next one.
    EXPECT_EQ(value("SELECT MIN(WORK_MONT) || '-' || MAX(WORK_MONT) FROM QB100MS"), QStringLiteral("202612-202701"));
    // The department name is matched both on the employee and on the code in QA010MS.
    EXPECT_EQ(value("SELECT H.AFF_DEPT_NAME FROM QA010MS Q JOIN QA160MS H ON H.EMP_NO = Q.EMP_NO AND "
                    "H.AFF_DEPT_CODE = Q.EMP_AFF_DEPT_CODE WHERE Q.EMP_NO = '10100010'"),
              QString::fromUtf8("판촉A파트"));
}

TEST_P(SuiteNeighboursTest, PersonalColumnsOfMembersAndApplicantsAreStoredProtected) {
    loadDemo();
    // The stored phone, registration-number half and applicant ID are in protected form, not plain
    // text.
    EXPECT_TRUE(schema::isProtected(value("SELECT M_PHONE FROM tmember WHERE M_SEQ = 1")));
    EXPECT_TRUE(schema::isProtected(value("SELECT M_JUMIN2 FROM tmember WHERE M_SEQ = 5")));
    EXPECT_TRUE(schema::isProtected(value("SELECT ID_NO FROM KG220MS WHERE APPLY_NO = 1")));
    // FN_ZA010MS_04 turns a protected value back into plain text inside SQL.
    EXPECT_EQ(value("SELECT FN_ZA010MS_04(M_NAME) FROM tmember WHERE M_SEQ = 2"), QString::fromUtf8("이일반"));
    // The season-pass mark: an applicant of the season that began 150 days
    // ago whose name and registration number match a member's.
    db::Query q(db(), QStringLiteral(
                          "SELECT FN_ZA010MS_04(A.M_ID) AS ID FROM tmember A WHERE A.M_LOGCOUNT > 2 AND "
                          "A.M_LIFEMAIL = 'yes' AND EXISTS (SELECT 1 FROM KG220MS K WHERE K.SEASON_YEAR = '2026' AND "
                          "K.APPLICANT_NAME = FN_ZA010MS_04(A.M_NAME) AND substr(FN_ZA010MS_04(K.ID_NO), 1, 7) = "
                          "FN_ZA010MS_04(A.M_JUMIN1) || substr(FN_ZA010MS_04(A.M_JUMIN2), 1, 1)) ORDER BY 1"));
    // The outer conditions alone let through the three members counted below. Only pilo05 also
    // matches a 2026 applicant by name and by the first seven ID characters, where those
    // characters are compared with M_JUMIN1 followed by the first character of M_JUMIN2.
    QStringList ids;
    for (q.open(); !q.eof(); q.next())
        ids << q.str("ID");
    EXPECT_EQ(ids, QStringList({"pilo05"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM tmember WHERE M_LOGCOUNT > 2 AND M_LIFEMAIL = 'yes'"), QStringLiteral("3"));
}

PILO_DB_TEST_SUITE(SuiteNeighboursTest);

} // namespace
