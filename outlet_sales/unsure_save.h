#pragma once
// The truth after an outlet save's COMMIT. A COMMIT that reported an error
// though it may have written (SQLite's I/O error, PostgreSQL's answer lost)
// is checked against what is stored (db::CommitCheck; for bills
// settlement/bill_rows_check.h): stored is told saved,
// not stored is told why, and what cannot be told is "저장 여부를 확인하지
// 못했습니다". A save told that keeps its check (UnsureSave): the next try of
// it asks the check again before it writes anything, so the same bill is
// never stored twice.
//
//   UnsureSave unsure;                       // a member of the screen
//   if (unsure.pending()) switch (unsure.recheck(conn)) { ... }
//   try { Save(conn, ..., &unsure); } catch (const db::CommitOutcomeUnknown &e) { tell e.message(); }
#include "db/connection.h"
#include "settlement/bill_rows_check.h"

#include <QList>
#include <QString>

namespace outlet_sales {

using settlement::BillKey;
using settlement::ChangedBills;
using settlement::newBillsCheck;

// What to look at, for the sentence: "연회번호 4126120001의 영업장 4001
// 2026-12-16 매출".
QString salesOfDay(const QString &eventNo, const QString &upjangCode, const QString &saleDate);

// A save whose outcome could not be told, with its check, the bills it drew
// and what it was the save of (`subject`: the screen's own words for the
// values it sent, so that another save is told apart from its retry).
class UnsureSave {
public:
    void keep(const db::CommitCheck &check, const QList<qint64> &bills = {}, const QString &subject = {});
    bool pending() const { return bool(m_check); }
    bool covers(const QString &subject) const { return pending() && subject == m_subject; }
    // Names what a check kept by a save function was the save of.
    void describe(const QString &subject) { m_subject = subject; }
    const QList<qint64> &bills() const { return m_bills; }
    void clear();
    // Asks the check again on the connection, outside a transaction (a lost
    // connection is opened again first). Saved and NotSaved end the doubt
    // (the check is dropped); Unknown, also when the check cannot run, keeps
    // it. Unknown when nothing is pending.
    db::CommitOutcome recheck(db::Connection &c);
    // "저장 여부를 확인하지 못했습니다." and what to look at.
    QString sentence() const;

private:
    db::CommitCheck m_check;
    QList<qint64> m_bills;
    QString m_subject;
};

} // namespace outlet_sales
