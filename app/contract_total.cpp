/*
 * Works out a banquet contract's total by one rule, taking each kind's table, amount column and
 * whether it is priced per person from lineKindSpec. For lists, per-kind scalar subqueries are
 * built and joined into one summed SQL expression. For one event, a single UNION ALL statement
 * reads every line in use, and lineAmount and ContractTotal::add do the arithmetic in checked 64
 * bits. linesInUse feeds contractTotal.
 */
#include "app/contract_total.h"

#include "app/money_rule.h"
#include "db/query.h"

#include <QStringList>

#include <stdexcept>

namespace app::contract {

QString tableOf(Kind kind) { return lineKindSpec(kind).tableName(); }

QString funcCodeOf(Kind kind) { return lineKindSpec(kind).funcCodeText(); }

namespace {
bool byPersons(Kind kind) { return lineKindSpec(kind).amountRule == AmountRule::PerPerson; }
QString amountColumnOf(Kind kind) { return QString::fromLatin1(lineKindSpec(kind).amountColumn); }
} // namespace

bool lineAmount(Kind kind, qint64 amount, qint64 persons, qint64 *out) {
    if (!byPersons(kind)) {
        *out = amount;
        return true;
    }
    // Only the per-person kinds multiply; false comes back when the product overflows 64 bits, and
    // the callers turn that into std::overflow_error.
    return app::money::multiply(amount, persons, out);
}

QString lineAmountSql(Kind kind, const QString &alias) {
    if (byPersons(kind))
        return QStringLiteral("COALESCE(%1.%2, 0) * COALESCE(%1.PERSON_CNT, 0)").arg(alias, amountColumnOf(kind));
    return QStringLiteral("COALESCE(%1.%2, 0)").arg(alias, amountColumnOf(kind));
}

QString lineInUseSql(Kind kind, const QString &alias) {
    QString sql = QStringLiteral("%1.STATUS_CODE = 'Y'").arg(alias);
    // The per-person kinds share one table, so FUNC_CODE picks out a kind's lines there; the other
    // kinds each have a table of their own.
    if (byPersons(kind))
        sql += QStringLiteral(" AND %1.FUNC_CODE = '%2'").arg(alias, funcCodeOf(kind));
    return sql;
}

QString kindTotalSql(Kind kind, const QString &eventExpr) {
    const QString l = QStringLiteral("ct_l");
    // COALESCE around SUM makes an event without lines give 0 rather than NULL; the fixed alias
    // ct_l keeps the inner table apart from the outer query's aliases.
    return QStringLiteral("(SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM %2 %3 WHERE %3.EVENT_NO = %4 AND %5)")
        .arg(lineAmountSql(kind, l), tableOf(kind), l, eventExpr, lineInUseSql(kind, l));
}

QString contractTotalSql(const QString &eventExpr) {
    QStringList parts;
    for (Kind k : kinds())
        parts << kindTotalSql(k, eventExpr);
    // The parentheses let the sum be dropped into any expression, e.g. "(s0 + s1 + … + s5)" for
    // six kinds.
    return QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" + ")));
}

const QString &linesInUseSql() {
    // One statement for the six kinds; each line's figures are read and
    // multiplied by the caller, in checked arithmetic.
    static const QString sql = [] {
        // K carries the kind's number so rows of the union can be told apart; QTY is 1 for kinds
        // not priced by persons.
        QStringList parts;
        for (Kind k : kinds())
            parts << QStringLiteral("SELECT %1 AS K, l.KEY_SEQ, %2 AS AMT, %3 AS QTY FROM %4 l "
                                    "WHERE l.EVENT_NO = :e AND %5")
                         .arg(QString::number(static_cast<int>(k)), QStringLiteral("l.") + amountColumnOf(k),
                              byPersons(k) ? QStringLiteral("l.PERSON_CNT") : QStringLiteral("1"), tableOf(k),
                              lineInUseSql(k, QStringLiteral("l")));
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    // The text is built on the first call only and shared by every later one.
    return sql;
}

QList<Line> linesInUse(db::Connection &c, const QString &eventNo) {
    QList<Line> lines;
    // A blank event skips the query, so contractTotal gives zeros.
    if (eventNo.trimmed().isEmpty())
        return lines;
    const QString &sql = linesInUseSql();
    db::Query q(c, sql);
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    const int kindAt = q.fieldIndex(QStringLiteral("K"));
    const int seqAt = q.fieldIndex(QStringLiteral("KEY_SEQ"));
    const int amountAt = q.fieldIndex(QStringLiteral("AMT"));
    const int qtyAt = q.fieldIndex(QStringLiteral("QTY"));
    for (; !q.eof(); q.next()) {
        const int k = static_cast<int>(q.int64(kindAt));
        // A kind number outside the known kinds is skipped, not cast into Kind.
        if (k < 0 || k >= kKindCount)
            continue;
        Line line{Kind(k), q.int64(seqAt), 0};
        // The line's amount is checked before the line is added, so an overflow throws with
        // nothing half-added.
        if (!lineAmount(line.kind, q.int64(amountAt), q.int64(qtyAt), &line.amount))
            throw std::overflow_error("금액이 너무 큽니다.");
        lines << line;
    }
    return lines;
}

void ContractTotal::add(Kind kind, qint64 amount) {
    const int k = static_cast<int>(kind);
    byKind[k] = app::money::addChecked(byKind[k], amount);
    total = app::money::addChecked(total, amount);
}

void ContractTotal::addFigures(Kind kind, qint64 amount, qint64 persons) {
    qint64 line = 0;
    if (!lineAmount(kind, amount, persons, &line))
        throw std::overflow_error("금액이 너무 큽니다.");
    add(kind, line);
}

ContractTotal contractTotal(db::Connection &c, const QString &eventNo) {
    ContractTotal t;
    for (const Line &line : linesInUse(c, eventNo))
        t.add(line.kind, line.amount);
    return t;
}

} // namespace app::contract
