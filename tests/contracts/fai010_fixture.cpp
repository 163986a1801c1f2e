/*
 * Builds the contract screen's test database by running literal INSERT statements through two
 * helpers. exec runs a statement without reading rows, and scalar opens one and returns the first
 * column of the first row. seed fills the code, outlet, menu, member, point, staff and contract
 * tables with related rows. seedLargeContract adds a contract with a caller-chosen number of lines
 * and reuses member, outlet and menu codes that only seed inserts. FixedClocks installs one fixed
 * clock into both the platform and the database dialect, and removes it from both when destroyed,
 * so it must outlive any code that reads the time.
 */
#include "tests/contracts/fai010_fixture.h"

#include "db/dialect.h"
#include "db/query.h"

#include <QStringList>

namespace fai010_test {

// Builds a query for the statement and executes it without reading any rows. Every INSERT in this
// file goes through here.
void exec(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

// Opens the statement as a result set and reads column 0 of the first row as text. When the result
// is empty, eof is already true after open, and a default-constructed QString is returned instead.
QString scalar(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// The clock member is built at its fixed instant before the body runs. That lets both install
// calls receive the same object, so the workstation side and the database side read identical
// times.
FixedClocks::FixedClocks() : clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0))) {
    platform::Clock::install(&clock);
    db::dialect::installDatabaseClock(&clock);
}

// Uninstalls in reverse order by passing nullptr, database first and then platform. The clock
// member is destroyed only after this body, so neither side holds a pointer to it once it is gone.
FixedClocks::~FixedClocks() {
    db::dialect::installDatabaseClock(nullptr);
    platform::Clock::install(nullptr);
}

// Order matters only for readability here. Codes, outlets and menus come first, then members and
// points, staff, and finally contracts with their lines, so every code a contract row uses already
// exists when it is inserted.
void seed(db::Connection &c) {
    // Each entry is seven SQL literals in the column order below, spliced verbatim into the VALUES
    // list. ITEM4 values match details of other heads, forming a chain. For example, F0001 '101'
    // carries '011', which is a detail of F0004. F0004 '011' carries '01', a detail of F0027, and
    // F0027 '01' carries 'G', a detail of F0026.
    const QStringList codes = {
        // head, detail, name, item1, item2, item3, item4
        "'F0002','001','서울',NULL,NULL,NULL,NULL", "'F0002','002','강원',NULL,NULL,NULL,NULL",
        "'F0001','101','송년회',NULL,NULL,NULL,'011'", "'F0001','102','세미나',NULL,NULL,NULL,'012'",
        "'F0026','G','단체',NULL,NULL,NULL,NULL", "'F0026','I','개인',NULL,NULL,NULL,NULL",
        "'F0027','01','기업',NULL,NULL,NULL,'G'", "'F0027','02','관공서',NULL,NULL,NULL,'G'",
        "'F0004','011','기업행사',NULL,NULL,NULL,'01'", "'F0004','012','기업교육',NULL,NULL,NULL,'01'",
        "'F0004','024','스키캠프',NULL,NULL,NULL,'02'",
        "'F0006','001','현금',NULL,'Y','1',NULL", "'F0006','002','카드',NULL,'Y','2',NULL",
        "'F0006','003','계좌이체',NULL,'Y','3',NULL", "'F0006','004','외상',NULL,'Y','4',NULL",
        "'F0006','009','상품권',NULL,'N','5',NULL",
        "'Z0006','310','판촉',NULL,NULL,NULL,NULL", "'Z0006','320','여행사',NULL,NULL,NULL,NULL",
        "'Z0006','510','회원',NULL,NULL,NULL,NULL",
        "'DA009','01','디럭스',NULL,NULL,NULL,NULL", "'DA009','02','스위트',NULL,NULL,NULL,NULL",
        "'C0101','001','동코스',NULL,NULL,NULL,NULL", "'H0002','018','18홀',NULL,NULL,NULL,NULL",
        "'B0003','001','주중',NULL,NULL,NULL,NULL",
    };
    // USE_YN is appended as 'Y' after the seven literals, so every code row is stored as in use.
    for (const QString &v : codes)
        exec(c, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, USE_YN) "
                               "VALUES (%1, 'Y')").arg(v));
    // Five literals per entry with nothing appended. Outlet 4001 is the only one stored with
    // DIRECT_MANAGE_YN 'N'. Hotel code 1999, used by a room line below, is deliberately absent.
    const QStringList outlets = {
        "'1001','필로호텔','10','Y','Y'", "'2001','필로CC','20','Y','Y'", "'3001','한식당 청풍','30','Y','Y'",
        "'4001','노래방','40','Y','N'",   "'5001','스키장','50','Y','Y'",  "'6002','세미나실','60','Y','Y'",
    };
    for (const QString &v : outlets)
        exec(c, QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                               "VALUES (%1)").arg(v));
    // One menu per outlet 3001, 4001, 5001 and 6002. The menu code GONE, used by a food line
    // below, is not inserted.
    const QStringList menus = {"'3001','M001','한정식 코스'", "'4001','K01','노래방 2시간'",
                               "'5001','S01','리프트 1일권'", "'6002','R01','그랜드홀'"};
    for (const QString &v : menus)
        exec(c, QStringLiteral("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN) VALUES (%1, 'Y')").arg(v));

    // The open contract's group, with every contact column filled. Its JOB_CODE 'G', COMPANY_NAME
    // '01' and POST_NAME '011' match details of F0026, F0027 and F0004.
    exec(c, QStringLiteral(
                "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO, JOB_CODE, COMPANY_NAME, POST_NAME, "
                "NATION_CODE, OFFICE_POSITION, OFFICE_TEL, MOBILE_TEL, OFFICE_FAX, E_MAIL, HOME_FAX) VALUES "
                "('4000000001', '한빛상사', '20271231', 'G', '01', '011', '001', '이총무', '02-111-2222', "
                "'010-1111-2222', '02-111-2223', 'lee@hanbit.kr', 'Y')"));
    // Second group, with fewer contact columns. Its POST_NAME '012' is an ordinary code, not the
    // ski-camp '024'.
    exec(c, QStringLiteral(
                "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO, JOB_CODE, COMPANY_NAME, POST_NAME, "
                "NATION_CODE, OFFICE_POSITION, OFFICE_TEL) VALUES "
                "('4000000002', '동해산업', '20271231', 'G', '02', '012', '002', '최대리', '033-333-4444')"));
    // The ski-camp group: POST_NAME '024' is the F0004 detail whose ITEM4 is '02'.
    exec(c, QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO, JOB_CODE, COMPANY_NAME, POST_NAME) "
                           "VALUES ('4000527370', '스키캠프 단체', '20271231', 'G', '02', '024')"));
    // A group whose USE_DATE_TO lies before the fixed clock's day, with no job or company codes.
    exec(c, QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) "
                           "VALUES ('4000000009', '기한 지난 단체', '20201231')"));
    // The event's own account carries the room rate type.
    exec(c, QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE) "
                           "VALUES ('4126120001', '한빛상사 송년회', '320')"));
    // Point total for the group against the open event. The next row records one use of 12000
    // against this 50000.
    exec(c, QStringLiteral("INSERT INTO FF010MS (MEMBER_NO, EVENT_NO, POINT_AMT) VALUES ('4000000001', '4111110001', 50000)"));
    // Keyed by SEQ_NO 1 under the same member and event as the total above.
    exec(c, QStringLiteral("INSERT INTO FF020MS (MEMBER_NO, EVENT_NO, SEQ_NO, POINT_AMT) "
                           "VALUES ('4000000001', '4111110001', 1, 12000)"));

    // Contract staff. The first eight digits of SALES_EMP_NO, 10123456, equal the logged-in
    // employee's EMP_NO in QA010MS.
    exec(c, QStringLiteral(
                "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE, SALES_EMP_CODE, LEVEL_CODE, "
                "OFFICE_TEL_NO, MOBIL_TEL_NO, FAX_NO, EMAIL_ADRESS, END_DATE) VALUES "
                "('1012345600', '김영업', '001', '001', '003', '033-100-2000', '010-2000-3000', '033-100-2001', "
                "'kim@pilo.kr', '99991231')"));
    // Facing staff, with no contact columns.
    exec(c, QStringLiteral(
                "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE, SALES_EMP_CODE, LEVEL_CODE, END_DATE) "
                "VALUES ('1065432100', '박대응', '001', '002', '002', '99991231')"));
    // A dealer row stored without COMPANY_CODE.
    exec(c, QStringLiteral(
                "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, LEVEL_CODE, END_DATE) "
                "VALUES ('1077777700', '정딜러', '003', '001', '99991231')"));
    // The logged-in employee, with EMP_STAY_CODE '01'.
    exec(c, QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE) VALUES ('10123456', '김영업', '01')"));
    // A second employee, with EMP_STAY_CODE '02', so the two rows differ only in name and stay
    // code.
    exec(c, QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE) VALUES ('10999999', '퇴직자', '02')"));
    // The signer: EMP_NO 20000001 is the SIGN_EMP_NO of the golf sign-off inserted further down.
    exec(c, QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, U_DATE) VALUES ('20000001', '박확인', '20261201080000')"));

    // The open contract.
    exec(c, QStringLiteral(
                "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, EVENT_CODE, AREA_CODE, "
                "SPHERE_CODE, MARKET_CODE1, MARKET_CODE, CUST_BUSEO_NAME, CUST_EMP_NAME, CUST_TEL_NO, CUST_MOBILE_NO, "
                "CUST_FAX_NO, CUST_EMAIL, ADULT_CNT, CHILD_CNT, CHARGE_CODE, ADMIT_PAY_CODE, CONTRACT_TOT_AMT, "
                "PRE_ACCEPT_AMT, ACCEPT_DATE, CHANGE_DATE, REMARKS, EMP_CONTRACT_NO, EMP_FACING_NO, EMP_OPERATING_NO, "
                "LEVEL_APPROVE, SAVE_CNT, TICKET_CHK, YUS_NOTAX) VALUES "
                "('4126120001', '한빛상사 송년회', '4000000001', '20261228', '20261229', '101', '002', 'I', '02', "
                "'012', 'Hanbit Year-end Party', '정과장', '02-555-6666', '010-5555-6666', '02-555-6667', "
                "'jung@hanbit.kr', 40, 5, '002', '001', 5990000, 1000000, '20261201', '20261210', "
                "'인원 5명 추가', '1012345600', '1065432100', '10123456', '003', 2, 'Y', 'F')"));
    // One row of section texts keyed only by EVENT_NO.
    exec(c, QStringLiteral("INSERT INTO FA010HH (EVENT_NO, HOTEL_REMARKS, FB_REMARKS, MARKETING_REMARKS, REMARKS) VALUES "
                           "('4126120001', '객실은 바다 쪽', '한정식 40인', '빔 프로젝터', '행사 참고: 무대 설치')"));
    // Rooms: one reserved through CA010MS, one with its number stored, one
    // whose hotel is not in the outlet master.
    exec(c, QStringLiteral(
                "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
                "MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, RSV_NO, REMARKS, "
                "CONFIRM, REVISE, POINT_CHK) VALUES "
                "('4126120001', 1, 'Y', '20261228', 1, '1001', '01', '310', 10, 200000, 150000, 180000, 1500000, "
                "NULL, '바다 쪽', '1', '0', 'N')"));
    exec(c, QStringLiteral(
                "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
                "MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, RSV_NO, CONFIRM, REVISE) "
                "VALUES ('4126120001', 2, 'N', '20261228', 1, '1001', '02', '900', 1, 400000, 0, 0, 0, '9912345678', "
                "'3', '2')"));
    exec(c, QStringLiteral(
                "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, ROOM_CNT) "
                "VALUES ('4126120001', 3, 'Y', '20261228', 1, '1999', '01', 1)"));
    exec(c, QStringLiteral("INSERT INTO CA010MS (RSV_NO, MEMBER_NO, CHECKIN_DATE, ROOM_TYPE, ROOM_CNT) VALUES "
                           "('C100000011', '4126120001', '20261228', '01', 10)"));
    // A second reservation with identical member, day, type and count but a different RSV_NO, so
    // any match on those columns finds two rows.
    exec(c, QStringLiteral("INSERT INTO CA010MS (RSV_NO, MEMBER_NO, CHECKIN_DATE, ROOM_TYPE, ROOM_CNT) VALUES "
                           "('C100000007', '4126120001', '20261228', '01', 10)"));
    // Golf, with the outlet's sign-off; a second line of an unknown course.
    exec(c, QStringLiteral(
                "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, COURSE_CODE, "
                "ROUND_GUBUN, CHARGE_GUBUN, RATE_GUBUN, GREEN_FEE, CART_FEE, UNIT_AMT, SALE_AMT, PERSON_CNT, RSV_NO, "
                "CONFIRM, REVISE) VALUES ('4126120001', 1, 'Y', '20261229', '0730', '2001', '001', '018', '001', '00', "
                "150000, 80000, 0, 680000, 4, 'G2612290001', '1', '0')"));
    exec(c, QStringLiteral(
                "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, UPJANG_CODE, COURSE_CODE, ROUND_GUBUN, "
                "CHARGE_GUBUN) VALUES ('4126120001', 2, 'Y', '20261229', '2001', '999', '018', '001')"));
    // Sign-off for outlet 2001, key 1, by the ZA010MS employee, with SIGN_YN 'Y'.
    exec(c, QStringLiteral("INSERT INTO FA015MS (EVENT_NO, UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, REMARKS, U_DATE) "
                           "VALUES ('4126120001', '2001', 1, '20000001', 'Y', '티업 확정', '20261210093000')"));
    // Outlet items: one of each kind, and a food line of a menu that is gone.
    exec(c, QStringLiteral(
                "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
                "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE) VALUES "
                "('4126120001', '1', 1, 'Y', '20261228', '1830', '3001', 'M001', 60000, 50000, 40, 0, '2', '0')"));
    exec(c, QStringLiteral(
                "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
                "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES "
                "('4126120001', '1', 2, 'Y', '20261228', '1200', '3001', 'GONE', 10000, 10000, 1)"));
    // FUNC_CODE '2' at outlet 4001 with menu K01. The same code-to-outlet pairing is used in
    // seedLargeContract.
    exec(c, QStringLiteral(
                "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
                "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, CONFIRM, REVISE) VALUES "
                "('4126120001', '2', 1, 'Y', '20261228', '2100', '4001', 'K01', 30000, 25000, 8, '3', '1')"));
    // FUNC_CODE '3' at outlet 5001 with menu S01.
    exec(c, QStringLiteral(
                "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
                "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, CONFIRM, REVISE) VALUES "
                "('4126120001', '3', 1, 'Y', '20261229', '0900', '5001', 'S01', 50000, 40000, 20, '1', '0')"));
    // Hall line at outlet 6002 with menu R01. Here EVENT_NAME, YAEYAK_STATUS and TABLE_SET are
    // also filled.
    exec(c, QStringLiteral(
                "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, EVENT_NAME, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                "UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, YAEYAK_STATUS, TABLE_SET, CONFIRM, REVISE, "
                "POINT_CHK) VALUES ('4126120001', 1, '한빛상사 송년회', 'Y', '20261228', '1400', '1700', '6002', 'R01', "
                "45, 900000, 800000, 'Y', '극장식', '1', '0', 'N')"));
    // Attachments are keyed by KEY_SEQ per event; these two use 1 and 2.
    exec(c, QStringLiteral("INSERT INTO FA100MS (EVENT_NO, KEY_SEQ, FILE_NAME) VALUES ('4126120001', 1, '계약서.pdf')"));
    exec(c, QStringLiteral("INSERT INTO FA100MS (EVENT_NO, KEY_SEQ, FILE_NAME) VALUES ('4126120001', 2, '배치도.png')"));

    // A finished contract, an approved one and one with the ski-camp code.
    exec(c, QStringLiteral(
                "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, LEVEL_APPROVE, CONFIRM_DATE, "
                "FINISH_DATE, CHARGE_CODE, EMP_CONTRACT_NO) VALUES ('4126120002', '동해산업 워크숍', '4000000002', "
                "'20261201', '20261202', '001', '20261120', '20261203', '001', '1012345600')"));
    // The finished contract's only line, a food line at 3001.
    exec(c, QStringLiteral(
                "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
                "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES "
                "('4126120002', '1', 1, 'Y', '20261201', '1800', '3001', 'M001', 60000, 60000, 30)"));
    // Approved contract: CONFIRM_DATE is set, with no FINISH_DATE and no lines.
    exec(c, QStringLiteral(
                "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, LEVEL_APPROVE, CONFIRM_DATE, "
                "CHARGE_CODE) VALUES ('4126120003', '동해산업 세미나', '4000000002', '20261222', '20261222', '003', "
                "'20261210', '004')"));
    // The second group's contract stored with MARKET_CODE '024', although that group's POST_NAME
    // is '012'.
    exec(c, QStringLiteral(
                "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, MARKET_CODE1, MARKET_CODE, "
                "LEVEL_APPROVE) VALUES ('4126120004', '동해산업 스키', '4000000002', '20270110', '20270111', '02', "
                "'024', '007')"));
}

// Inserts one header row, then six line rows for each i from 1 to linesPerKind: a room, a golf
// line, three FA013 lines and a hall line. For example, linesPerKind 100 gives 600 line rows. Zero
// or a negative count leaves only the header. KEY_SEQ is i in every table, so FA013 rows are told
// apart only by FUNC_CODE.
void seedLargeContract(db::Connection &c, const QString &eventNo, int linesPerKind) {
    // The header uses the group and charge code seeded by seed, and level '002'.
    exec(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, LEVEL_APPROVE, "
                           "CHARGE_CODE) VALUES ('%1', '대형 행사', '4000000001', '20261228', '20261230', '002', '001')")
                .arg(eventNo));
    for (int i = 1; i <= linesPerKind; ++i) {
        // Each room line is 2 rooms for 1 night at 150000 each, so SALE_AMT_TOT is 2 × 150000 =
        // 300000.
        exec(c, QStringLiteral(
                    "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
                    "MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT) VALUES "
                    "('%1', %2, 'Y', '20261228', 1, '1001', '01', '310', 2, 200000, 150000, 150000, 300000)")
                    .arg(eventNo)
                    .arg(i));
        // Each golf line is for 4 persons at outlet 2001 on course 001, which seed defines.
        exec(c, QStringLiteral(
                    "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, COURSE_CODE, "
                    "ROUND_GUBUN, CHARGE_GUBUN, RATE_GUBUN, GREEN_FEE, CART_FEE, SALE_AMT, PERSON_CNT) VALUES "
                    "('%1', %2, 'Y', '20261229', '0700', '2001', '001', '018', '001', '00', 100000, 80000, 480000, 4)")
                    .arg(eventNo)
                    .arg(i));
        // One FA013 line per function code, all sharing KEY_SEQ i.
        for (const char *func : {"1", "2", "3"}) {
            // Code '1' maps to outlet 3001 and '2' to 4001; any other code falls to 5001.
            const char *outlet = *func == '1' ? "3001" : (*func == '2' ? "4001" : "5001");
            // Menus follow the same branches, so each outlet gets the one menu seed gives it.
            const char *menu = *func == '1' ? "M001" : (*func == '2' ? "K01" : "S01");
            // arg(eventNo, func) fills %1 and %2 in one pass. Each later arg then replaces the
            // lowest-numbered marker left: %3 with i, then %4 and %5 with outlet and menu.
            exec(c, QStringLiteral(
                        "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                        "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES "
                        "('%1', '%2', %3, 'Y', '20261228', '1800', '%4', '%5', 30000, 25000, 12)")
                        .arg(eventNo, QLatin1String(func))
                        .arg(i)
                        .arg(QLatin1String(outlet), QLatin1String(menu)));
        }
        // Hall line at 6002/R01 for 30 persons.
        exec(c, QStringLiteral(
                    "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, UPJANG_CODE, "
                    "MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT) VALUES "
                    "('%1', %2, 'Y', '20261228', '0900', '1200', '6002', 'R01', 30, 500000, 450000)")
                    .arg(eventNo)
                    .arg(i));
    }
}

} // namespace fai010_test
