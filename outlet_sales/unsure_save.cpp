/*
 * Holds the check of a save whose COMMIT outcome was unknown, with its bills and subject. recheck
 * runs that check only on an open, live connection outside a transaction, and drops everything
 * once it answers Saved or NotSaved.
 */
#include "outlet_sales/unsure_save.h"

#include "db/db_error.h"
#include "db/db_log.h"

#include <QDate>

namespace outlet_sales {

QString salesOfDay(const QString &eventNo, const QString &upjangCode, const QString &saleDate) {
    const QDate d = QDate::fromString(saleDate, QStringLiteral("yyyyMMdd"));
    return QStringLiteral("연회번호 %1의 영업장 %2 %3 매출")
        .arg(eventNo, upjangCode, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : saleDate);
}

void UnsureSave::keep(const db::CommitCheck &check, const QList<qint64> &bills, const QString &subject) {
    m_check = check;
    m_bills = bills;
    m_subject = subject;
}

void UnsureSave::clear() {
    m_check = db::CommitCheck{};
    m_bills.clear();
    m_subject.clear();
}

db::CommitOutcome UnsureSave::recheck(db::Connection &c) {
    if (!m_check)
        return db::CommitOutcome::Unknown;
    db::CommitOutcome outcome = db::CommitOutcome::Unknown;
    try {
        // Reconnecting is tried only outside a transaction; inside one the check is skipped below
        // and the outcome stays Unknown.
        if (!c.inTransaction() && (c.lost() || !c.isOpen()))
            c.reconnectIfLost();
        if (c.isOpen() && !c.lost() && !c.inTransaction())
            outcome = m_check.stored(c);
    } catch (const std::exception &e) {
        qCWarning(db::dbLog()) << "the check of an earlier save failed:" << e.what();
    }
    if (outcome != db::CommitOutcome::Unknown)
        clear();
    return outcome;
}

QString UnsureSave::sentence() const { return db::commitUnknownSentence(m_check.what); }

} // namespace outlet_sales
