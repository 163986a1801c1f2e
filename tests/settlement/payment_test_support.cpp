/*
 * Seeds the rows a payment test pays against and builds the in-memory inputs it saves. The seeding
 * functions write a contract header, an outlet charge with a deposit, and two card-company
 * prefixes through the given connection, so they must run before the code under test reads those
 * tables. The builders return drafts, card payments and sale lines filled from the header's shared
 * event, member and date constants. rows and cell read query results back as text, so a test can
 * compare whole rows with a string list.
 */
#include "tests/settlement/payment_test_support.h"

#include "db/query.h"

namespace payment_tests {

// The header is stored with ROW_VERSION 1, PRE_ACCEPT_AMT 0 and fixed dates; only the event and
// member numbers vary.
void storeContract(db::Connection &c, const QString &eventNo, const QString &memberNo) {
    db::Query q(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                                  "PRE_ACCEPT_AMT, ROW_VERSION) VALUES (:e, '결재 시험', :m, '20261216', '20261217', 0, 1)"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.setParam(QStringLiteral("m"), memberNo);
    q.exec();
}

void storeChargeAndDeposit(db::Connection &c, qint64 charge, qint64 deposit, const QString &eventNo,
                           const QString &memberNo) {
    // One counter serves both tables and lives for the whole test process, so every inserted row
    // gets a fresh number. A first call with both amounts uses 901 for the charge's BILL_NO and
    // 902 for the deposit's SERIAL, and the next call starts at 903.
    static int bill = 900;
    // A zero or negative amount stores no row, so storeChargeAndDeposit(c, 0, 5000) adds only the
    // deposit.
    if (charge > 0) {
        db::Query q(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                      "EVENT_NO, MEMBER_NO, SALE_AMT, PAY_GUBUN, SALE_YN) VALUES ('20261201', '3002', "
                                      "'01', :b, '150', 1, :e, :m, :a, '0', 'Y')"));
        q.setParam(QStringLiteral("b"), ++bill);
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("m"), memberNo);
        q.setParam(QStringLiteral("a"), charge);
        q.exec();
    }
    if (deposit > 0) {
        db::Query q(c, QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, "
                                      "PAY_SEQ, AMT) VALUES ('20261201', :m, :s, :e, '001', '110', 1, :a)"));
        q.setParam(QStringLiteral("m"), memberNo);
        q.setParam(QStringLiteral("s"), ++bill);
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("a"), deposit);
        q.exec();
    }
}

// The two prefixes differ in length: kFullCard begins with '123456', and a number starting with 5
// can match only the one-digit prefix.
void storeCardCompanies(db::Connection &c) {
    c.execute(QStringLiteral("INSERT INTO DZ030MS (CARD_PREFIX, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, "
                             "ISSUE_COMPANY_NAME, CARD_JOIN_NO) VALUES ('123456', '03', '바다카드', '07', '바다은행', '00334455')"));
    c.execute(QStringLiteral("INSERT INTO DZ030MS (CARD_PREFIX, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, "
                             "ISSUE_COMPANY_NAME, CARD_JOIN_NO) VALUES ('5', '02', '누리카드', '02', '누리카드', '00223344')"));
}

// Only these fields are set; everything else keeps PaymentDraft's defaults.
settlement::PaymentDraft draft(const QString &upjang, settlement::PaymentPurpose purpose) {
    settlement::PaymentDraft d;
    d.eventNo = kEvent;
    d.memberNo = kMember;
    d.upjangCode = upjang;
    d.purpose = purpose;
    d.saleDate = kDate;
    d.empNo = QStringLiteral("20110123");
    d.ip = QStringLiteral("10.0.0.7");
    return d;
}

// The company fields copy the '123456' row that storeCardCompanies writes (code 03, join number
// 00334455), which is the prefix that begins the default kTrack text.
settlement::CardPayment approvedCard(qint64 amount, const QString &cardText, const QString &agreeNo) {
    settlement::CardPayment card;
    card.amount = amount;
    card.cardNo = cardText;
    card.halbuMonth = 3;
    card.validThru = QStringLiteral("2812");
    card.agreeNo = agreeNo;
    card.companyCode = QStringLiteral("03");
    card.companyName = QStringLiteral("바다카드");
    card.issueName = QStringLiteral("바다은행");
    card.joinNo = QStringLiteral("00334455");
    card.agreeDate = kDate;
    return card;
}

// A manual card carries no company, instalment or expiry data. Its approval number is "M" plus the
// amount, so 5000 gives "M5000", and two manual cards of equal amount share one number.
settlement::CardPayment manualCard(qint64 amount, const QString &cardNo) {
    settlement::CardPayment card;
    card.amount = amount;
    card.cardNo = cardNo;
    card.agreeNo = QStringLiteral("M%1").arg(amount);
    card.agreeDate = kDate;
    return card;
}

settlement::SaleLine saleLine(qint64 seq, qint64 qty, qint64 listPrice, qint64 saleAmt, const QString &upjang) {
    settlement::SaleLine l;
    l.eventNo = kEvent;
    l.saleDate = kDate;
    l.upjangCode = upjang;
    l.billSeq = seq;
    l.memberNo = kMember;
    // The menu code is "3002" followed by seq padded to four digits, whatever outlet is passed:
    // seq 7 gives "30020007". unitAmt takes the list price, while saleAmt is passed separately, so
    // a line can sell below list.
    l.menuCode = QStringLiteral("3002%1").arg(seq, 4, 10, QLatin1Char('0'));
    l.unitAmt = listPrice;
    l.saleQty = qty;
    l.saleAmt = saleAmt;
    l.listPrice = listPrice;
    l.taxYn = QStringLiteral("Y");
    l.status = QStringLiteral("I");
    return l;
}

// Each row's columns are converted to text, with NULL becoming an empty string, and joined by '|'.
// Rows keep the order the query returns.
QStringList rows(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cols;
        for (int i = 0; i < q.fieldCount(); ++i)
            cols << (q.value(i).isNull() ? QString() : q.value(i).toString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// Returns the first row's joined text, or an empty string when the query yields no rows, because
// QStringList::value returns a default string when the index is out of range.
QString cell(db::Connection &c, const QString &sql) { return rows(c, sql).value(0); }

} // namespace payment_tests
