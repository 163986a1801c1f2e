/*
 * Stores one contract for the event in kAllKinds, with a line of every contract kind. The FA010MS
 * header is stored first; its total and deposit come from kAllKinds rather than being summed from
 * the lines. It is followed by three room lines, two golf lines, four function-item lines and one
 * FA012MS line. Rooms, golf and function items each include one line with STATUS_CODE 'N' next to
 * those with 'Y'. Every statement binds :e to the same event number through one helper, so all
 * rows share one event key.
 */
#include "tests/support/all_kinds_contract.h"

#include "db/query.h"

namespace test_support {

void insertAllKindsContract(db::Connection &c) {
    const QString no = kAllKinds.eventNo;
    // Binds only :e, which every statement below uses.
    const auto exec = [&](const QString &sql) {
        db::Query q(c, sql);
        q.setParam(QStringLiteral("e"), no);
        q.exec();
    };
    // The total and deposit are formatted into the SQL text by arg, not bound as parameters.
    exec(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, "
                        "CHILD_CNT, CONTRACT_TOT_AMT, PRE_ACCEPT_AMT, EMP_CONTRACT_NO, EMP_FACING_NO, ROW_VERSION) "
                        "VALUES (:e, '모든 종류 연회', '4000100100', '20261210', '20261215', 30, 0, %1, %2, "
                        "'1010001000', '1010002000', 1)")
             .arg(kAllKinds.storedTotal)
             .arg(kAllKinds.deposit));
    // The shared column list; each call appends one VALUES tuple.
    const QString rooms = QStringLiteral(
        "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
        "MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, CONFIRM, REVISE) VALUES ");
    exec(rooms + QStringLiteral("(:e, 1, 'Y', '20261210', 3, '1002', '02', '310', 4, 180000, 100000, 150000, "
                                "1600000, '1', '0')"));
    exec(rooms + QStringLiteral("(:e, 2, 'Y', '20261214', 2, '1002', '04', '310', 3, 200000, 120000, 120000, "
                                "720000, '1', '0')"));
    exec(rooms + QStringLiteral("(:e, 3, 'N', '20261214', 1, '1002', '04', '310', 5, 200000, 100000, 100000, "
                                "500000, '3', '3')"));
    const QString golf = QStringLiteral(
        "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, COURSE_CODE, "
        "ROUND_GUBUN, CHARGE_GUBUN, RATE_GUBUN, GREEN_FEE, CART_FEE, UNIT_AMT, SALE_AMT, PERSON_CNT, CONFIRM, "
        "REVISE) VALUES ");
    exec(golf + QStringLiteral("(:e, 1, 'Y', '20261211', '0730', '2001', '01', '01', '01', '00', 150000, 100000, 0, "
                               "700000, 4, '1', '0')"));
    exec(golf + QStringLiteral("(:e, 2, 'N', '20261212', '0800', '2001', '01', '01', '01', '00', 150000, 0, 0, "
                               "300000, 2, '3', '3')"));
    const QString items = QStringLiteral(
        "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
        "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE) VALUES ");
    // KEY_SEQ restarts at 1 for each FUNC_CODE, and the four lines spread over outlets 3002, 3001,
    // 4001 and 5001.
    exec(items + QStringLiteral("(:e, '1', 1, 'Y', '20261210', '1830', '3002', 'F2001', 55000, 50000, 30, 0, '1', '0')"));
    exec(items + QStringLiteral("(:e, '1', 2, 'N', '20261211', '1200', '3001', 'F1001', 45000, 45000, 30, 0, '3', '3')"));
    exec(items + QStringLiteral("(:e, '2', 1, 'Y', '20261210', '2100', '4001', 'A1001', 8000, 8000, 30, 0, '1', '0')"));
    exec(items + QStringLiteral("(:e, '3', 1, 'Y', '20261211', '0900', '5001', 'S1001', 50000, 45000, 10, 0, '1', '0')"));
    // A single FA012MS line at outlet 6002 for 30 persons, with a unit amount of 2,500,000 and a
    // sale amount of 2,000,000.
    exec(QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, EVENT_NAME, STATUS_CODE, START_DATE, START_TIME, "
                        "END_TIME, UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, YAEYAK_STATUS, TABLE_SET, "
                        "CONFIRM, REVISE, POINT_CHK) VALUES (:e, 1, '모든 종류 연회', 'Y', '20261211', '1400', '1800', "
                        "'6002', 'R0101', 30, 2500000, 2000000, 'Y', '교실형', '1', '0', 'N')"));
}

} // namespace test_support
