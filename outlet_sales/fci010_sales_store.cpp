/*
 * Holds the outlet sales entry's database work: the search SQL, a day's pay codes and paid total,
 * the save of a leased outlet's new lines, and the removal of one stored line. Each write runs in
 * its own db::Transaction and commits with a db::CommitCheck built from the bills it touched, so a
 * COMMIT whose outcome was lost can be settled later through the db::UnsettledSave the caller
 * passes.
 */
#include "outlet_sales/fci010_sales_store.h"

#include "app/money_rule.h"
#include "db/bill_number.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "settlement/charge_guard.h"
#include "settlement/payment_save.h"

namespace outlet_sales {

// PAN_AMT is computed here as unit price times quantity. The blank PAY_CODE and STATUS only hold
// places so the row lines up with SalesColumn. Left joins keep a line whose event, member, outlet
// or menu row is absent, and its names then come back null.
QString SalesLinesSql() {
    return QStringLiteral(
        "SELECT a.EVENT_NO, b.EVENT_NAME, a.SALE_DATE, a.UPJANG_CODE, d.UPJANG_NAME, a.BILL_NO, a.BILL_SEQ, "
        "b.MEMBER_NO, c.MEMBER_NAME, a.SALE_YN, a.MENU_CODE, e.MENU_NAME, a.UNIT_AMT, a.SALE_QTY, "
        "(a.UNIT_AMT * a.SALE_QTY) AS PAN_AMT, ' ' AS PAY_CODE, a.REMARKS, e.TAX_YN, e.TAX_CALCU_CODE, "
        "e.UNIT_AMT AS MENU_UNIT_AMT, ' ' AS STATUS "
        "FROM FA040MS a "
        "LEFT JOIN FA010MS b ON b.EVENT_NO = a.EVENT_NO "
        "LEFT JOIN BA040MS c ON c.MEMBER_NO = b.MEMBER_NO "
        "LEFT JOIN JA010MS d ON d.UPJANG_CODE = a.UPJANG_CODE "
        "LEFT JOIN JB010MS e ON e.UPJANG_CODE = a.UPJANG_CODE AND e.MENU_CODE = a.MENU_CODE "
        "WHERE (:event_no IS NULL OR a.EVENT_NO = :event_no) AND (:sale_date IS NULL OR a.SALE_DATE = :sale_date) "
        "AND (:upjang_code IS NULL OR a.UPJANG_CODE = :upjang_code) AND a.POS_NO = '01' "
        "ORDER BY a.BILL_NO, a.BILL_SEQ");
}

// DISTINCT keeps one row per bill and code, so two cash payments still read "110". codes[] inserts
// an empty string for a new bill, and the first code goes in without a "/". Rows (7,"110") then
// (7,"150") give 7 → "110/150".
QHash<qint64, QString> BillPayCodes(db::Connection &c, const QString &saleDate, const QString &upjangCode) {
    db::Query q(c, QStringLiteral("SELECT DISTINCT A.BILL_NO, A.PAY_CODE FROM FA050MS A "
                                  "WHERE A.SALE_DATE = :d AND A.UPJANG_CODE = :u AND A.POS_NO = '01' AND ") +
                       app::money::paymentCountsSql(QStringLiteral("A")) +
                       QStringLiteral(" ORDER BY A.BILL_NO, A.PAY_CODE"));
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("u"), upjangCode);
    QHash<qint64, QString> codes;
    for (q.open(); !q.eof(); q.next()) {
        QString &text = codes[q.int64(QStringLiteral("BILL_NO"))];
        if (!text.isEmpty())
            text += QLatin1Char('/');
        text += q.str(QStringLiteral("PAY_CODE")).trimmed();
    }
    return codes;
}

// COALESCE turns the null SUM of a day without payments into 0, and the aggregate always returns
// one row, so AMT is read right after open.
qint64 ReadPaidTotal(db::Connection &c, const QString &eventNo, const QString &saleDate, const QString &upjangCode) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(SUM(A.SALE_AMT), 0) AS AMT FROM FA050MS A "
                                  "WHERE A.EVENT_NO = :e AND A.SALE_DATE = :d AND A.UPJANG_CODE = :u "
                                  "AND A.POS_NO = '01' AND ") +
                       app::money::paymentCountsSql(QStringLiteral("A")));
    q.setParam(QStringLiteral("e"), eventNo);
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.open();
    return q.int64(QStringLiteral("AMT"));
}

// The two procedures are prepared once and their parameters are set again for each sale. All sales
// share the one transaction, so a failure in any sale undoes every sale before it.
QList<qint64> SaveLeasedSales(db::Connection &c, const QList<LeasedSale> &sales, const QString &empNo,
                              const QString &ip, db::UnsettledSave *unsettled) {
    QList<qint64> bills;
    db::Transaction t(c, true);
    db::StoredProc line(c, QStringLiteral("PR_FC010MS_01"));
    db::StoredProc pay(c, QStringLiteral("PR_FC010MS_02"));
    const QString zero = QStringLiteral("0");
    for (const LeasedSale &s : sales) {
        const qint64 bill = db::drawBillNo(c, s.saleDate, s.upjangCode, kSalesPosNo);
        const QString billText = QString::number(bill);
        line.setParam(QStringLiteral("AEVENT_NO"), s.eventNo);
        line.setParam(QStringLiteral("ASALE_DATE"), s.saleDate);
        line.setParam(QStringLiteral("AUPJANG_CODE"), s.upjangCode);
        line.setParam(QStringLiteral("APOS_NO"), kSalesPosNo);
        line.setParam(QStringLiteral("ABILL_NO"), billText);
        line.setParam(QStringLiteral("ABILL_SEQ"), QStringLiteral("1"));
        line.setParam(QStringLiteral("ASALE_YN"), s.saleYn);
        line.setParam(QStringLiteral("AMENU_GUBUN_CODE"), QStringLiteral("00"));
        line.setParam(QStringLiteral("AMEMBER_NO"), s.memberNo);
        line.setParam(QStringLiteral("AMENU_CODE"), s.menuCode);
        line.setParam(QStringLiteral("AUNIT_AMT"), QString::number(s.unitAmt));
        line.setParam(QStringLiteral("ASALE_QTY"), QString::number(s.saleQty));
        // A leased line sends no discount or tax split: rate, discount, net and VAT all go as 0,
        // and only ASALE_AMT carries money.
        for (const char *name : {"ADC_RATE", "ADC_AMT", "ANET_AMT", "AVAT_AMT"})
            line.setParam(QString::fromLatin1(name), zero);
        line.setParam(QStringLiteral("ASALE_AMT"), QString::number(s.saleAmt));
        line.setParam(QStringLiteral("AREMARKS"), s.remarks);
        line.setParam(QStringLiteral("AU_EMP_NO"), empNo);
        line.setParam(QStringLiteral("AU_IP"), ip);
        line.setParam(QStringLiteral("ASTATUS"), QStringLiteral("I"));
        line.exec();

        pay.setParam(QStringLiteral("AEVENT_NO"), s.eventNo);
        pay.setParam(QStringLiteral("ASALE_DATE"), s.saleDate);
        pay.setParam(QStringLiteral("AUPJANG_CODE"), s.upjangCode);
        pay.setParam(QStringLiteral("APOS_NO"), kSalesPosNo);
        pay.setParam(QStringLiteral("ABILL_NO"), billText);
        pay.setParam(QStringLiteral("ASALE_YN"), s.saleYn);
        // The payment carries the whole sale amount under the line's pay code, so each bill is
        // paid in full as it is written.
        pay.setParam(QStringLiteral("APAY_CODE"), s.payCode);
        pay.setParam(QStringLiteral("APAY_GUBUN"), zero);
        pay.setParam(QStringLiteral("AMEMBER_NO"), s.memberNo);
        pay.setParam(QStringLiteral("ASALE_AMT"), QString::number(s.saleAmt));
        pay.setParam(QStringLiteral("AU_EMP_NO"), empNo);
        pay.setParam(QStringLiteral("AU_IP"), ip);
        pay.setParam(QStringLiteral("ASTATUS"), QStringLiteral("I"));
        pay.exec();
        bills << bill;
    }
    QList<BillKey> keys;
    for (qsizetype i = 0; i < sales.size(); ++i)
        keys << BillKey{sales[i].saleDate, sales[i].upjangCode, kSalesPosNo, bills[i]};
    // With an empty list the check is named from a default LeasedSale whose fields are empty;
    // otherwise it takes the first sale's event, outlet and date.
    const LeasedSale &first = sales.isEmpty() ? LeasedSale{} : sales.first();
    const db::CommitCheck check = newBillsCheck(c, keys, salesOfDay(first.eventNo, first.upjangCode, first.saleDate));
    try {
        t.commit(check);
    } catch (const db::CommitOutcomeUnknown &e) {
        if (unsettled)
            unsettled->keep(check, e.message(), QString(), QString(), bills);
        throw;
    }
    return bills;
}

// Example: gubun "0", outlet "6001", bill 12 and sequence 1 give "0|6001|12|1"; the event and date
// are not part of it.
QString storedLineRemoval(const QString &gubun, const StoredLineKey &key) {
    return QStringLiteral("%1|%2|%3|%4").arg(gubun, key.upjangCode).arg(key.billNo).arg(key.billSeq);
}

QString RemoveStoredLine(db::Connection &c, const QString &gubun, const StoredLineKey &key,
                         db::UnsettledSave *unsettled) {
    db::Transaction t(c, true);
    // The bill's own lock before the event's, the order of every write of
    // an event's money; the event's figures as they stand under its lock.
    db::lockBill(c, key.saleDate, key.upjangCode, kSalesPosNo, key.billNo);
    const settlement::ChargeGuard charges(c, {key.eventNo});
    ChangedBills bill;
    bill.bills = {BillKey{key.saleDate, key.upjangCode, kSalesPosNo, key.billNo}};
    // Snapshots of the bill's rows are taken before and after the procedure; comparing them lets a
    // lost COMMIT be judged.
    bill.takeBefore(c);
    db::StoredProc p(c, QStringLiteral("PR_FC010MS_03"));
    p.setParam(QStringLiteral("AGUBUN"), gubun);
    p.setParam(QStringLiteral("AEVENT_NO"), key.eventNo);
    p.setParam(QStringLiteral("ASALE_DATE"), key.saleDate);
    p.setParam(QStringLiteral("AUPJANG_CODE"), key.upjangCode);
    p.setParam(QStringLiteral("APOS_NO"), kSalesPosNo);
    p.setParam(QStringLiteral("ABILL_NO"), QString::number(key.billNo));
    p.setParam(QStringLiteral("ABILL_SEQ"), QString::number(key.billSeq));
    p.setParam(QStringLiteral("ASALE_YN"), key.saleYn);
    p.exec();
    const QString message = p.outputText(QStringLiteral("AMESSAGE")).trimmed();
    // A non-empty AMESSAGE rolls back and returns before the charges or commit are checked.
    if (!message.isEmpty()) {
        t.rollback();
        return message;
    }
    charges.check();
    bill.takeAfter(c);
    const db::CommitCheck check = bill.check(salesOfDay(key.eventNo, key.upjangCode, key.saleDate));
    try {
        t.commit(check);
    } catch (const db::CommitOutcomeUnknown &e) {
        // The check is kept under this line's removal text, so a retry is matched to this line and
        // not to another.
        if (unsettled)
            unsettled->keep(check, e.message(), storedLineRemoval(gubun, key), QString(), {key.billNo});
        throw;
    }
    return QString();
}

} // namespace outlet_sales
