#include "db/bill_number.h"

#include "db/dialect.h"
#include "db/query.h"

#include <algorithm>
#include <limits>

namespace db {

namespace {

// The highest number of the sequence (0 when none): of each table the last
// entry of its key's index under the date, outlet and POS (one probe of the
// index whatever the statistics say of the day's rows; an aggregate over
// the day's rows would read them all when the planner expects few).
QString highestOfSequenceSql() {
    QStringList parts;
    for (const char *table : {"FA040MS", "FA050MS", "IA010MS"})
        parts << QStringLiteral("SELECT B FROM (SELECT BILL_NO AS B FROM %1 WHERE SALE_DATE = :d AND UPJANG_CODE = :u "
                                "AND POS_NO = :p ORDER BY BILL_NO DESC LIMIT 1) %1_LAST")
                     .arg(QLatin1String(table));
    return QStringLiteral("SELECT COALESCE(MAX(B), 0) AS B FROM (%1) Y").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

const QString kHighestSql = highestOfSequenceSql();

// How many numbers one claim tries in one statement: more than the saves of
// one sequence that are ever in flight at once, so that a draw passes over
// them all in one round trip.
constexpr int kClaimWindow = 32;

// PostgreSQL: the highest number and, in the same statement, the lock of the
// first number from the one after it (or from :f, when higher) that no other
// save holds (T; NULL when every number of the window is held). The lock's
// key is the sequence's and the number (the two-key form of the advisory
// locks, apart from the one-key locks of dialect::lockForAllocation). The
// window is scanned in order and the scan stops at the first lock taken:
// no number is locked but the one claimed.
const QString kHighestAndClaimSql =
    QStringLiteral("SELECT X.B, (SELECT N FROM generate_series(GREATEST(X.B + 1, CAST(:f AS BIGINT)), "
                   "LEAST(GREATEST(X.B + 1, CAST(:f AS BIGINT)) + CAST(:w AS BIGINT) - 1, CAST(:m AS BIGINT))) N "
                   "WHERE pg_try_advisory_xact_lock(CAST(:k AS INTEGER), CAST(N AS INTEGER)) LIMIT 1) AS T FROM (") +
    highestOfSequenceSql() + QStringLiteral(") X");

const QString kStoredSql = QStringLiteral(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM FA040MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "AND BILL_NO = :b) OR EXISTS (SELECT 1 FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "AND BILL_NO = :b) OR EXISTS (SELECT 1 FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "AND BILL_NO = :b) THEN 1 ELSE 0 END AS S");

// A stable 32-bit key of the sequence (FNV-1a over its UTF-8 bytes).
qint32 sequenceKey(const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    quint32 h = 2166136261U;
    const QByteArray text = (saleDate + QLatin1Char('|') + upjangCode + QLatin1Char('|') + posNo).toUtf8();
    for (const char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619U;
    }
    return static_cast<qint32>(h);
}

void requireTransaction(Connection &c) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("번호를 배정하려면 트랜잭션이 필요합니다."));
}

qint32 lockableNumber(qint64 billNo) {
    if (billNo <= 0 || billNo >= std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("빌번호가 잘못되었습니다: %1").arg(billNo));
    return static_cast<qint32>(billNo);
}

void bindSequence(Query &q, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    q.setParam(QStringLiteral("d"), saleDate);
    q.setParam(QStringLiteral("u"), upjangCode);
    q.setParam(QStringLiteral("p"), posNo);
}

} // namespace

qint64 highestBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    Query q(c, kHighestSql);
    bindSequence(q, saleDate, upjangCode, posNo);
    q.open();
    return q.int64(0);
}

qint64 drawBillNo(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo) {
    requireTransaction(c);
    if (c.driver() != Driver::Postgres) {
        // SQLite: one writer at a time; the write lock first, then the read.
        dialect::lockForAllocation(c, QStringLiteral("BILL_NO"));
        return highestBillNo(c, saleDate, upjangCode, posNo) + 1;
    }
    const qint32 key = sequenceKey(saleDate, upjangCode, posNo);
    constexpr qint64 kLast = std::numeric_limits<qint32>::max() - 1;
    qint64 from = 0;   // where the next claim starts at the least
    for (;;) {
        qint64 highest = 0, claimed = 0;
        {
            Query q(c, kHighestAndClaimSql);
            bindSequence(q, saleDate, upjangCode, posNo);
            q.setParam(QStringLiteral("k"), key);
            q.setParam(QStringLiteral("f"), from);
            q.setParam(QStringLiteral("w"), kClaimWindow);
            q.setParam(QStringLiteral("m"), kLast);
            q.open();
            highest = q.int64(0);
            claimed = q.int64(1);   // NULL: 0
        }
        if (claimed == 0) {
            // Every number of the window is held by another save: the next window.
            from = std::max(highest + 1, from) + kClaimWindow;
            lockableNumber(from);
            continue;
        }
        // Read after the lock: a save that held it and committed after this
        // claim's statement began has its lines visible now. (A higher number
        // stored meanwhile, by a save that passed this one over, leaves it free.)
        Query stored(c, kStoredSql);
        bindSequence(stored, saleDate, upjangCode, posNo);
        stored.setParam(QStringLiteral("b"), claimed);
        stored.open();
        if (stored.int64(0) == 0)
            return claimed;
        from = claimed + 1;
    }
}

void lockBill(Connection &c, const QString &saleDate, const QString &upjangCode, const QString &posNo, qint64 billNo) {
    requireTransaction(c);
    if (c.driver() != Driver::Postgres) {
        dialect::lockForAllocation(c, QStringLiteral("BILL_NO"));
        return;
    }
    Query q(c, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(:k AS INTEGER), CAST(:n AS INTEGER)) AS L"));
    q.setParam(QStringLiteral("k"), sequenceKey(saleDate, upjangCode, posNo));
    q.setParam(QStringLiteral("n"), lockableNumber(billNo));
    q.open();
    q.close();
}

} // namespace db
