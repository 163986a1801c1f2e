#include "db/bill_number.h"

#include "db/dialect.h"
#include "db/query.h"

#include <limits>

namespace db {

namespace {

const QString kHighestSql = QStringLiteral(
    "SELECT MAX(B) AS B FROM ("
    "SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "UNION ALL "
    "SELECT MAX(BILL_NO) AS B FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "UNION ALL "
    "SELECT MAX(BILL_NO) AS B FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p"
    ") X");

// PostgreSQL: the highest number and, in the same statement, the lock of the
// number after it when no other save holds it (T = 1). The lock's key is the
// sequence's and the number (the two-key form of the advisory locks, apart
// from the one-key locks of dialect::lockForAllocation).
const QString kHighestAndClaimSql = QStringLiteral(
    "SELECT X.B, CASE WHEN pg_try_advisory_xact_lock(CAST(:k AS INTEGER), CAST(X.B + 1 AS INTEGER)) "
    "THEN 1 ELSE 0 END AS T FROM ("
    "SELECT COALESCE(MAX(B), 0) AS B FROM ("
    "SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "UNION ALL "
    "SELECT MAX(BILL_NO) AS B FROM FA050MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p "
    "UNION ALL "
    "SELECT MAX(BILL_NO) AS B FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = :p"
    ") Y) X");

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

// Takes the lock of `billNo` of the sequence when it is free at once.
bool tryLockNumber(Connection &c, qint32 key, qint64 billNo) {
    Query q(c, QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock(CAST(:k AS INTEGER), CAST(:n AS INTEGER)) "
                              "THEN 1 ELSE 0 END AS T"));
    q.setParam(QStringLiteral("k"), key);
    q.setParam(QStringLiteral("n"), lockableNumber(billNo));
    q.open();
    return q.int64(0) == 1;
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
    qint64 candidate = 0;
    bool locked = false;
    {
        Query q(c, kHighestAndClaimSql);
        bindSequence(q, saleDate, upjangCode, posNo);
        q.setParam(QStringLiteral("k"), key);
        q.open();
        candidate = q.int64(0) + 1;
        locked = q.int64(1) == 1;
    }
    lockableNumber(candidate);
    for (;;) {
        if (!locked) {
            // Another save is storing this number now: the next one.
            ++candidate;
            locked = tryLockNumber(c, key, candidate);
            continue;
        }
        // Read after the lock: a save that held it and committed has its
        // lines visible now. (A higher number stored meanwhile, by a save
        // that passed this one over, leaves it free.)
        Query stored(c, kStoredSql);
        bindSequence(stored, saleDate, upjangCode, posNo);
        stored.setParam(QStringLiteral("b"), candidate);
        stored.open();
        if (stored.int64(0) == 0)
            return candidate;
        candidate = highestBillNo(c, saleDate, upjangCode, posNo) + 1;
        locked = tryLockNumber(c, key, candidate);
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
