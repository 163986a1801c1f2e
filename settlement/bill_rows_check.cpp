/*
 * Decides whether a COMMIT's bill writes are stored by comparing pictures of the bills' rows in
 * three tables: sorted lists of row texts read inside the save's transaction, set against the same
 * rows read again later. newBillsCheck takes its picture at once. ChangedBills needs takeBefore
 * before the writes and takeAfter just before COMMIT; check() then compares a fresh read with
 * both. Each returned check's stored callback captures the keys and pictures by value, so it can
 * run later on whatever connection it is given.
 */
#include "settlement/bill_rows_check.h"

#include "db/commit_check.h"

#include <QSet>

#include <algorithm>

namespace settlement {

QStringList billRows(db::Connection &c, const QList<BillKey> &bills) {
    // The table name as the first selected column keeps rows of the three tables apart once they
    // are merged into one list.
    static const char *const kReads[] = {
        "SELECT 'FA040', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, MENU_CODE, SALE_QTY, SALE_AMT, "
        "U_EMP_NO, U_IP, U_DATE FROM FA040MS",
        "SELECT 'FA050', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT, "
        "U_EMP_NO, U_IP, U_DATE FROM FA050MS",
        "SELECT 'IA010', SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, EVENT_NO, SALE_AMT, "
        "U_EMP_NO, U_IP, U_DATE FROM IA010MS",
    };
    QStringList rows;
    for (const BillKey &b : bills)
        for (const char *read : kReads)
            rows << db::readRows(c,
                                 QString::fromLatin1(read) +
                                     QStringLiteral(" WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
                                                    "AND BILL_NO = :b"),
                                 {{QStringLiteral("d"), b.saleDate},
                                  {QStringLiteral("u"), b.upjangCode},
                                  {QStringLiteral("p"), b.posNo},
                                  {QStringLiteral("b"), b.billNo}});
    // Sorting makes the picture independent of the order in which the reads and the database
    // return rows, so two pictures of the same rows compare equal with ==.
    std::sort(rows.begin(), rows.end());
    return rows;
}

db::CommitCheck newBillsCheck(db::Connection &c, const QList<BillKey> &bills, const QString &what) {
    const QStringList written = billRows(c, bills);
    db::CommitCheck check;
    check.what = what;
    check.stored = [bills, written](db::Connection &c) {
        const QStringList now = billRows(c, bills);
        // With no bills both lists are empty and the check reports Saved.
        if (now == written)
            return db::CommitOutcome::Saved;
        const QSet<QString> found(now.cbegin(), now.cend());
        // Not one written row present means none of the save's rows were stored; a partial match,
        // such as one of three written rows found, falls through to Unknown.
        if (std::none_of(written.cbegin(), written.cend(), [&](const QString &row) { return found.contains(row); }))
            return db::CommitOutcome::NotSaved;
        return db::CommitOutcome::Unknown;
    };
    return check;
}

db::CommitCheck ChangedBills::check(const QString &what) const {
    db::CommitCheck check;
    check.what = what;
    check.stored = [bills = bills, before = before, after = after](db::Connection &c) {
        // When the writes left the rows unchanged, no read can tell a stored COMMIT from a lost
        // one, so no read is made.
        if (before == after)
            return db::CommitOutcome::Unknown;
        const QStringList now = billRows(c, bills);
        if (now == after)
            return db::CommitOutcome::Saved;
        if (now == before)
            return db::CommitOutcome::NotSaved;
        return db::CommitOutcome::Unknown;
    };
    return check;
}

} // namespace settlement
