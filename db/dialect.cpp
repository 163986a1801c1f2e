/*
 * Builds the SQL fragments and runs the locking steps that differ between SQLite and PostgreSQL,
 * choosing by a Driver argument or the connection's driver. The expression builders only return
 * text for callers to splice into statements. The lock helpers and guarded() run statements on the
 * Connection and rely on its own tracked transaction state. databaseNow reads the PostgreSQL clock
 * once per transaction through the value the connection keeps.
 */
#include "db/dialect.h"

#include "db/query.h"
#include "platform/clock.h"

namespace db::dialect {
namespace dialect_detail {
platform::Clock *g_databaseClock = nullptr;

// A stable 63-bit key for the advisory lock (FNV-1a over the UTF-8 bytes).
qint64 lockKey(const QString &key) {
    quint64 h = 1469598103934665603ULL;
    for (const char ch : key.toUtf8()) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ULL;
    }
    // The mask clears the top bit, so the key is never negative whatever the hash gives.
    return static_cast<qint64>(h & 0x7fffffffffffffffULL);
}
} // namespace dialect_detail

QString castToInteger(Driver d, const QString &expr) {
    return d == Driver::Postgres ? QStringLiteral("CAST(%1 AS BIGINT)").arg(expr)
                                 : QStringLiteral("PILO_TO_INTEGER(%1)").arg(expr);
}

QString likeText(const QString &text) {
    QString out = text;
    // Only the backslash is doubled: typed "a\b%" becomes "a\\b%", which matches a literal
    // backslash while '%' still matches anything.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

QString likeLiteral(const QString &text) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar ch : text) {
        // Each of the three special characters gets a backslash in front, so "5%_" becomes "5\%\_"
        // and matches only that text.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

void lockForAllocation(Connection &c, const QString &key) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("번호를 배정하려면 트랜잭션이 필요합니다."));
    // On PostgreSQL the key selects the advisory lock, which is held until the transaction ends;
    // the row the SELECT returns is not read.
    if (c.driver() == Driver::Postgres) {
        Query q(c, QStringLiteral("SELECT pg_advisory_xact_lock(:k) AS L"));
        q.setParam(QStringLiteral("k"), dialect_detail::lockKey(key));
        q.open();
        q.close();
        return;
    }
    // On SQLite the key plays no part: one write lock serialises every allocation, and a
    // transaction that already holds it needs nothing more.
    if (!c.hasWriteLock()) {
        // A write statement takes SQLite's write lock for the rest of the
        // transaction, even when it changes no row.
        c.execute(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY WHERE 1 = 0"));
    }
}

bool tryLockForAllocation(Connection &c, const QString &key) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("번호를 배정하려면 트랜잭션이 필요합니다."));
    if (c.driver() == Driver::Postgres) {
        Query q(c, QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock(:k) THEN 1 ELSE 0 END AS TAKEN"));
        q.setParam(QStringLiteral("k"), dialect_detail::lockKey(key));
        q.open();
        const bool taken = q.int64(QStringLiteral("TAKEN")) == 1;
        q.close();
        return taken;
    }
    // SQLite waits for the write lock as lockForAllocation does, so the result is true unless that
    // wait throws.
    lockForAllocation(c, key);
    return true;
}

QString forUpdate(Connection &c) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("자료를 잠그려면 트랜잭션이 필요합니다."));
    if (c.driver() == Driver::Postgres)
        return QStringLiteral(" FOR UPDATE");
    if (!c.hasWriteLock())
        c.execute(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY WHERE 1 = 0"));
    return QString();
}

bool lockRowForUpdate(Connection &c, const QString &table, const QString &keyColumn, const QVariant &key) {
    // Runs first, so the transaction check and SQLite's write lock come before the read. Table and
    // column are spliced into the text; only the key is bound.
    const QString clause = forUpdate(c);
    Query q(c, QStringLiteral("SELECT 1 AS FOUND FROM %1 WHERE %2 = :k%3").arg(table, keyColumn, clause));
    q.setParam(QStringLiteral("k"), key);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

QString ymdToDate(Driver d, const QString &e) {
    if (d == Driver::Postgres)
        return QStringLiteral("TO_DATE(%1, 'YYYYMMDD')").arg(e);
    return QStringLiteral("DATE(SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2), '+0 days')").arg(e);
}

QString dateToYmd(Driver d, const QString &e) {
    if (d == Driver::Postgres)
        return QStringLiteral("TO_CHAR(%1, 'YYYYMMDD')").arg(e);
    return QStringLiteral("STRFTIME('%Y%m%d', %1)").arg(e);
}

QString addDays(Driver d, const QString &dateExpr, const QString &daysExpr) {
    if (d == Driver::Postgres)
        return QStringLiteral("(%1 + CAST(%2 AS INTEGER))").arg(dateExpr, daysExpr);
    // The day count becomes a modifier text: 3 gives '3 days', -2 gives '-2 days'.
    return QStringLiteral("DATE(%1, CAST(%2 AS INTEGER) || ' days')").arg(dateExpr, daysExpr);
}

QString weekdayNumber(Driver d, const QString &e) {
    if (d == Driver::Postgres)
        return QStringLiteral("CAST(EXTRACT(DOW FROM %1) AS INTEGER)").arg(e);
    return QStringLiteral("CAST(STRFTIME('%w', %1) AS INTEGER)").arg(e);
}

void guarded(Connection &c, const std::function<void()> &fn) {
    // Only PostgreSQL's open transaction is aborted by an error, so anywhere else fn runs without
    // a savepoint.
    if (c.driver() != Driver::Postgres || !c.inTransaction()) {
        fn();
        return;
    }
    c.execute(QStringLiteral("SAVEPOINT pilo_guard"));
    try {
        fn();
    } catch (...) {
        // ROLLBACK TO leaves the savepoint in place; the RELEASE removes it, so the transaction
        // goes on as it stood before fn.
        c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT pilo_guard"));
        c.execute(QStringLiteral("RELEASE SAVEPOINT pilo_guard"));
        throw;
    }
    c.execute(QStringLiteral("RELEASE SAVEPOINT pilo_guard"));
}

QDateTime databaseNow(Connection &c) {
    if (dialect_detail::g_databaseClock)
        return dialect_detail::g_databaseClock->now();
    if (c.driver() == Driver::Postgres) {
        // NOW() stands still for a whole transaction: one reading serves it.
        if (const QDateTime kept = c.transactionNow(); kept.isValid())
            return kept;
        Query q(c, QStringLiteral("SELECT TO_CHAR(NOW(), 'YYYYMMDDHH24MISS') AS NOW_TEXT"));
        q.open();
        // The server formats its own wall-clock time as fourteen digits, and those digits are read
        // back as they stand.
        const QDateTime t = QDateTime::fromString(q.str(QStringLiteral("NOW_TEXT")), QStringLiteral("yyyyMMddHHmmss"));
        if (t.isValid()) {
            c.keepTransactionNow(t);
            return t;
        }
        throw DbError(QStringLiteral("데이터베이스의 현재 시각을 읽을 수 없습니다."));
    }
    return platform::Clock::instance().now();
}

void installDatabaseClock(platform::Clock *clock) { dialect_detail::g_databaseClock = clock; }

} // namespace db::dialect
