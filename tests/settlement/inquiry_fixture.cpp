/*
 * Writes the settlement inquiry test data straight into the tables with SQL inserts and reads
 * results back as strings. contract, sale, pay and deposit each insert one row into FA010MS,
 * FA040MS, FA050MS or FD020MS. They bind the caller's values and fix the remaining columns in the
 * SQL text. store runs the master inserts first, then calls those helpers to lay down the five
 * events. rows and cell run a query and flatten its result: rows gives one '|'-joined string per
 * row, and cell gives the first column of the first row.
 */
#include "tests/settlement/inquiry_fixture.h"

#include "db/query.h"

namespace inquiry_fixture {

void contract(db::Connection &c, const QString &event, const QString &name, const QString &member,
              const QString &emp, const QString &from, const QString &to, const QString &confirm) {
    // The one :emp parameter fills both EMP_CONTRACT_NO and EMP_FACING_NO. Every contract gets 20
    // adults, 2 children, PRE_ACCEPT_AMT 0 and ROW_VERSION 1.
    db::Query q(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, EMP_CONTRACT_NO, EMP_FACING_NO, "
                                  "DATE_FROM, DATE_TO, CONFIRM_DATE, ADULT_CNT, CHILD_CNT, PRE_ACCEPT_AMT, ROW_VERSION) "
                                  "VALUES (:e, :n, :m, :emp, :emp, :f, :t, :c, 20, 2, 0, 1)"));
    // Parameters are matched by name, not by position. Each name bound here must appear in the SQL
    // above.
    q.setParam(QStringLiteral("e"), event);
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("m"), member);
    q.setParam(QStringLiteral("emp"), emp);
    q.setParam(QStringLiteral("f"), from);
    q.setParam(QStringLiteral("t"), to);
    q.setParam(QStringLiteral("c"), confirm);
    q.exec();
}

void sale(db::Connection &c, const QString &date, const QString &upjang, int bill, int seq, const QString &event,
          const QString &member, const QString &menu, qint64 qty, qint64 unit, qint64 amt) {
    // POS_NO '01', SALE_YN 'Y' and STATUS 'I' are the same for every sale row. SALE_AMT is stored
    // as passed and is not computed from qty times unit, so callers keep it consistent themselves
    // (10 x 30000 = 300000). The unit need not match the menu master: E3 sells 30020001 at 35000
    // against its listed 30000.
    db::Query q(c, QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, "
                                  "MEMBER_NO, SALE_YN, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, STATUS) "
                                  "VALUES (:d, :u, '01', :b, :s, :e, :m, 'Y', :menu, :unit, :q, :a, 'I')"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("b"), bill);
    q.setParam(QStringLiteral("s"), seq);
    q.setParam(QStringLiteral("e"), event);
    q.setParam(QStringLiteral("m"), member);
    q.setParam(QStringLiteral("menu"), menu);
    // unit and qty come in the reverse order of the SQL columns, but binding by name keeps them in
    // the right place.
    q.setParam(QStringLiteral("unit"), unit);
    q.setParam(QStringLiteral("q"), qty);
    q.setParam(QStringLiteral("a"), amt);
    q.exec();
}

void pay(db::Connection &c, const QString &date, const QString &upjang, int bill, const QString &code, int seq,
         const QString &event, const QString &member, qint64 amt, const QString &gubun) {
    // POS_NO '01' and SALE_YN 'Y' are fixed. PAY_GUBUN defaults to "0" in the header, and store
    // passes "1" only for E1's deposit lines.
    db::Query q(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                  "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) "
                                  "VALUES (:d, :u, '01', :b, :c, :s, :e, :m, :a, 'Y', :g)"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("b"), bill);
    q.setParam(QStringLiteral("c"), code);
    q.setParam(QStringLiteral("s"), seq);
    q.setParam(QStringLiteral("e"), event);
    q.setParam(QStringLiteral("m"), member);
    q.setParam(QStringLiteral("a"), amt);
    q.setParam(QStringLiteral("g"), gubun);
    q.exec();
}

void deposit(db::Connection &c, const QString &date, const QString &member, int serial, const QString &event,
             const QString &gubun, qint64 amt) {
    // PAY_CODE is always '110' in FD020MS, even for E1's deposit that FA050MS records as paid by
    // card ('120').
    db::Query q(c, QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, AMT) "
                                  "VALUES (:d, :m, :s, :e, :g, '110', :a)"));
    q.setParam(QStringLiteral("d"), date);
    q.setParam(QStringLiteral("m"), member);
    q.setParam(QStringLiteral("s"), serial);
    q.setParam(QStringLiteral("e"), event);
    q.setParam(QStringLiteral("g"), gubun);
    q.setParam(QStringLiteral("a"), amt);
    q.exec();
}

void store(db::Connection &c) {
    // The masters cover six outlets, five menus, six Z0016 pay-code names, four members and two
    // contract staff. Outlet 4001 has DIRECT_MANAGE_YN 'N', and outlet 6002 has USE_YN 'N'.
    const QStringList masters = {
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('1001', '호텔 본관', '10', 'Y', 'Y', 10)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('2001', '골프장', '20', 'Y', 'Y', 20)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('3002', '그랜드 연회장', '30', 'Y', 'Y', 30)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('4001', '커피숍(임대)', '40', 'Y', 'N', 40)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('6001', '판촉', '60', 'Y', 'Y', 60)",
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) VALUES ('6002', '기념품점', '60', 'N', 'Y', 70)",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES ('3002', '30020001', '연회 정식', 30000, 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES ('3002', '30020002', '음료 세트', 12000, 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES ('4001', '40010001', '커피', 6000, 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES ('2001', '20010001', '그린피', 100000, 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES ('1001', '10010001', '객실료', 0, 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '110', '현금', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '120', '신용카드', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '150', '단체후불', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '151', '정산', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '401', '선수금', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) VALUES ('Z0016', '420', '선수금대체', 'Y')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100100', '한빛상사')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100200', '누리협회')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4200100300', '바다여행사')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1010001000', '박판촉')",
        "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, END_DATE) VALUES ('1010001000', '박판촉', '001', '29991231')",
        "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, END_DATE) VALUES ('1010002000', '최영업', '001', '29991231')",
    };
    // The masters are run one by one in list order, before any event row.
    for (const QString &s : masters)
        c.execute(s);
    const QString emp = QStringLiteral("1010001000");
    // E1 runs over three days and is confirmed before it starts. E2, E3 and E5 take one staff
    // member or the other.
    contract(c, E1, QStringLiteral("한빛 창립행사"), G1, emp, QStringLiteral("20250310"), QStringLiteral("20250312"),
             QStringLiteral("20250301"));
    contract(c, E2, QStringLiteral("누리 총회"), G2, QStringLiteral("1010002000"), QStringLiteral("20250311"),
             QStringLiteral("20250311"), QStringLiteral("20250301"));
    contract(c, E3, QStringLiteral("바다 단체관광"), QStringLiteral("4200100300"), emp, QStringLiteral("20250310"),
             QStringLiteral("20250310"), QStringLiteral("20250301"));
    // E4 is the only contract stored without a confirm date, so it binds the header's default
    // empty QString.
    contract(c, E4, QStringLiteral("한빛 봄 세미나"), G1, emp, QStringLiteral("20250220"), QStringLiteral("20250221"));
    contract(c, E5, QStringLiteral("누리 이사회"), G2, emp, QStringLiteral("20250320"), QStringLiteral("20250320"),
             QStringLiteral("20250301"));

    const QString d10 = QStringLiteral("20250310"), d11 = QStringLiteral("20250311");
    // E1: a banquet bill of two lines, a leased coffee bill, a cash settlement, a deposit.
    sale(c, d10, "3002", 1, 1, E1, G1, "30020001", 10, 30000, 300000);
    sale(c, d10, "3002", 1, 2, E1, G1, "30020002", 20, 12000, 240000);
    // Bill 1's two lines total 300000 + 240000 = 540000, and its receipts match: 150 for 500000
    // plus card 120 for 40000.
    pay(c, d10, "3002", 1, "150", 1, E1, G1, 500000);
    pay(c, d10, "3002", 1, "120", 1, E1, G1, 40000);
    sale(c, d10, "4001", 2, 1, E1, G1, "40010001", 10, 6000, 60000);
    pay(c, d10, "4001", 2, "110", 1, E1, G1, 60000);
    // E1's settlement at 6001 is a 110 cash line plus a 151 line of the same 300000 on the same
    // bill.
    pay(c, "20250312", "6001", 1, "110", 1, E1, G1, 300000);
    pay(c, "20250312", "6001", 1, "151", 1, E1, G1, 300000);
    // E1's deposit: at 6001 bill 2, with gubun "1", a 120 card line and a 401 line of 100000, plus
    // the FD020MS row with GUBUN "001".
    pay(c, "20250220", "6001", 2, "120", 1, E1, G1, 100000, "1");
    pay(c, "20250220", "6001", 2, "401", 1, E1, G1, 100000, "1");
    deposit(c, "20250220", G1, 1, E1, "001", 100000);
    // E2: golf charged to the group, settled from its deposit.
    sale(c, d11, "2001", 3, 1, E2, G2, "20010001", 1, 100000, 100000);
    pay(c, d11, "2001", 3, "150", 1, E2, G2, 100000);
    // E2's deposit is paid 20250201 (FD020MS serial 1, "001"). On 20250311 it is applied with 420
    // and 151 lines of 100000 and a second FD020MS row (serial 2, "002").
    deposit(c, "20250201", G2, 1, E2, "001", 100000);
    pay(c, d11, "6001", 3, "420", 1, E2, G2, 100000);
    pay(c, d11, "6001", 3, "151", 1, E2, G2, 100000);
    deposit(c, d11, G2, 2, E2, "002", 100000);
    // E3: a travel agency's event.
    sale(c, d10, "3002", 4, 1, E3, "4200100300", "30020001", 2, 35000, 70000);
    pay(c, d10, "3002", 4, "110", 1, E3, "4200100300", 70000);
    // E3's settlement has a single 110 line at 6001 with no 151 line, unlike E1 and E2.
    pay(c, d10, "6001", 4, "110", 1, E3, "4200100300", 20000);
    // E4: a deposit only.
    deposit(c, "20250105", G1, 2, E4, "001", 200000);
    // E5: a later banquet charged to the group.
    sale(c, "20250320", "3002", 5, 1, E5, G2, "30020001", 2, 40000, 80000);
    // E5: 2 x 40000 = 80000, charged to G2 with code 150 and never settled.
    pay(c, "20250320", "3002", 5, "150", 1, E5, G2, 80000);
}

// Every value is turned into text with toString, and the cells of a row are joined with '|'. An
// empty result gives an empty list.
QStringList rows(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    QStringList out;
    // The loop opens the query, reads fields until eof, and calls next after each row.
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString cell(db::Connection &c, const QString &sql) {
    const QStringList r = rows(c, sql);
    // When there are no rows, cell returns a null QString. Otherwise it returns the first
    // '|'-section of the first row.
    return r.isEmpty() ? QString() : r.first().section(QLatin1Char('|'), 0, 0);
}

} // namespace inquiry_fixture
