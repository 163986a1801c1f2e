/*
 * Builds, upgrades and seeds the database from SQL scripts embedded in the program. Scripts are
 * picked by kind and ordered by the number before the first underscore in their names. Each script
 * is split into statements for the current engine and run inside a transaction. Each applied
 * file's number is logged in SCHEMA_VERSION or SCHEMA_DEMO, so later runs apply only files not yet
 * logged. create refuses a database that already has a schema, while upgrade and loadDemo require
 * one; loadDemo also protects demo passwords and other demo columns before committing.
 */
#include "schema/schema.h"

#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "schema/embedded_sql.h"
#include "schema/procedures/contract_procedures.h"
#include "schema/procedures/payment_procedures.h"
#include "schema/procedures/message_outbox.h"
#include "schema/procedures/procedures.h"
#include "schema/protect.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace schema {

// Registers the framework and suite functions first, then each area's procedures in the order
// listed.
void registerAll() {
    procedures::registerFrameworkFunctions();
    procedures::registerSuiteFunctions();
    // Each area's procedures; add a line per area.
    procedures::registerAgencyProcedures();
    procedures::registerContractProcedures();
    procedures::registerCouponProcedures();
    procedures::registerMessageProcedures();
    procedures::registerPaymentProcedures();
    procedures::registerKeymanProcedures();
    procedures::registerBoardProcedures();
    procedures::registerLeasedOutletProcedures();
    procedures::registerRegistrationProcedures();
    procedures::registerSettlementProcedures();
    procedures::registerSettlementReversalProcedures();
    procedures::registerOperationsSignoffProcedures();
    procedures::registerOperationsStatusProcedures();
    procedures::registerOperationsProcedures();
    procedures::registerOutletSalesProcedures();
    procedures::registerSalesAdjustmentProcedures();
    procedures::registerSeminarBoardProcedures();
    procedures::registerCustomerProcedures();
    procedures::registerDiaryProcedures();
    procedures::registerOutletPosProcedures();
    procedures::registerSalesPlanProcedures();
    procedures::registerDailyReportProcedures();
    procedures::registerQuotationProcedures();
    procedures::registerPointProcedures();
    procedures::registerGroupMergeProcedures();
}

namespace schema_detail {

// Keeps only the embedded entries whose kind matches exactly. Sorting by number, then by name,
// gives files that share a number a fixed order.
QList<ScriptFile> filesOfKind(const char *kind) {
    QList<ScriptFile> out;
    for (int i = 0; i < embedded::kEntryCount; ++i) {
        const embedded::Entry &e = embedded::kEntries[i];
        if (qstrcmp(e.kind, kind) != 0)
            continue;
        ScriptFile f;
        f.name = QString::fromUtf8(e.name);
        // The number is the text before the first underscore, so "012_x" gives 12. A name whose
        // prefix is not numeric gives 0, and a name with no underscore is parsed whole.
        f.number = f.name.section(QLatin1Char('_'), 0, 0).toInt();
        f.text = QString::fromUtf8(e.text);
        out << f;
    }
    std::sort(out.begin(), out.end(), [](const ScriptFile &a, const ScriptFile &b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return out;
}

// Matches names case-insensitively by upper-casing both sides. On Postgres the search is limited
// to the current schema; any other driver is looked up in sqlite_master. Any returned row means
// the table exists.
bool tableExists(db::Connection &c, const QString &table) {
    db::Query q(c);
    if (c.driver() == db::Driver::Postgres)
        q.setSql(QStringLiteral("SELECT 1 AS X FROM information_schema.tables "
                                "WHERE table_schema = current_schema() AND UPPER(table_name) = :t"));
    else
        q.setSql(QStringLiteral("SELECT 1 AS X FROM sqlite_master WHERE type = 'table' AND UPPER(name) = :t"));
    q.setParam(QStringLiteral("t"), table.toUpper());
    q.open();
    return !q.eof();
}

// Fourteen-digit timestamp, which fits the VARCHAR(14) APPLIED_AT column of the log tables.
QString nowText() { return platform::Clock::instance().now().toString(QStringLiteral("yyyyMMddHHmmss")); }

// The clock is read once per file, so every statement in the file gets the same :today (yyyyMMdd),
// :yymm (yyMM) and :now (yyyyMMddHHmmss) values. Schema files run with bindClock false and get no
// clock parameters.
void runFile(db::Connection &c, const ScriptFile &f, bool bindClock) {
    const QDateTime now = platform::Clock::instance().now();
    for (const QString &stmt : splitStatements(f.text, c.driver())) {
        db::Query q(c, stmt);
        if (bindClock) {
            q.setParam(QStringLiteral("today"), now.toString(QStringLiteral("yyyyMMdd")));
            q.setParam(QStringLiteral("yymm"), now.toString(QStringLiteral("yyMM")));
            q.setParam(QStringLiteral("now"), now.toString(QStringLiteral("yyyyMMddHHmmss")));
        }
        try {
            q.exec();
        } catch (const db::DbError &e) {
            // Rethrows with the file name and the first 300 characters of the failing statement
            // added, keeping the native error code.
            throw db::DbError(QStringLiteral("%1: %2\n%3").arg(f.name, e.message(), stmt.left(300)),
                              e.nativeCode());
        }
    }
}

// Creates the log table, keyed by file number, only when it is absent, so repeated calls do
// nothing.
void ensureLogTable(db::Connection &c, const QString &table) {
    if (!tableExists(c, table))
        c.execute(QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL PRIMARY KEY, "
                                 "FILE_NAME VARCHAR(200), APPLIED_AT VARCHAR(14))")
                      .arg(table));
}

// Returns 0 when the log table does not exist yet.
int maxVersion(db::Connection &c, const QString &table) {
    if (!tableExists(c, table))
        return 0;
    db::Query q(c, QStringLiteral("SELECT MAX(VERSION) AS V FROM %1").arg(table));
    q.open();
    return static_cast<int>(q.int64(QStringLiteral("V")));
}

// Applies, in number order, every file whose number the log does not hold
// yet. A file numbered below one already applied (added later in a lower
// range) still reaches a database made before it existed.
int applyMissing(db::Connection &c, const QList<ScriptFile> &files, const QString &logTable, bool bindClock) {
    // The log read, every script and every log insert share this transaction, which is committed
    // only after the last file. A failing file throws before the commit.
    db::Transaction tx(c, true);
    ensureLogTable(c, logTable);
    // Versions logged before this run. Only these are skipped; files are checked against this set,
    // not against the highest version.
    QSet<int> have;
    {
        db::Query q(c, QStringLiteral("SELECT VERSION FROM %1").arg(logTable));
        for (q.open(); !q.eof(); q.next())
            have.insert(static_cast<int>(q.int64(QStringLiteral("VERSION"))));
    }
    int applied = 0;
    for (const ScriptFile &f : files) {
        if (have.contains(f.number))
            continue;
        runFile(c, f, bindClock);
        // Each file's log row is written right after the file runs, with its number, name and
        // time.
        db::Query log(c, QStringLiteral("INSERT INTO %1 (VERSION, FILE_NAME, APPLIED_AT) VALUES (:v, :f, :t)")
                             .arg(logTable));
        log.setParam(QStringLiteral("v"), f.number);
        log.setParam(QStringLiteral("f"), f.name);
        log.setParam(QStringLiteral("t"), nowText());
        log.exec();
        ++applied;
    }
    tx.commit();
    return applied;
}

} // namespace schema_detail

using namespace schema_detail;

QList<ScriptFile> schemaFiles() { return filesOfKind("sql"); }
QList<ScriptFile> demoFiles() { return filesOfKind("demo"); }

// Works in two passes. The first pass filters lines by engine markers. The second pass cuts the
// kept text at semicolons that lie outside quotes, line comments and dollar-quoted bodies.
QStringList splitStatements(const QString &text, db::Driver driver) {
    // Engine parts first.
    QString kept;
    // Text before any marker is kept for both engines.
    bool keep = true;
    static const QRegularExpression marker(QStringLiteral("^\\s*--\\s*@(postgres|sqlite|both)\\s*$"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const auto m = marker.match(line);
        if (m.hasMatch()) {
            const QString which = m.captured(1);
            // A "both" marker keeps the lines that follow. Otherwise the lines are kept when the
            // marker's engine matches the driver: on sqlite, "@postgres" gives true==false, which
            // drops them, and "@sqlite" gives false==false, which keeps them. Marker lines and
            // dropped lines still leave their newline.
            keep = which == QLatin1String("both") ||
                   (which == QLatin1String("postgres")) == (driver == db::Driver::Postgres);
            kept += QLatin1Char('\n');
            continue;
        }
        if (keep)
            kept += line;
        kept += QLatin1Char('\n');
    }

    QStringList out;
    QString cur;
    const int n = static_cast<int>(kept.size());
    // Trims the piece and drops it when only "--" comments remain, such as a trailing note after
    // the last semicolon.
    auto flush = [&]() {
        const QString s = cur.trimmed();
        // A piece of nothing but comments is no statement.
        QString probe = s;
        probe.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
        if (!probe.trimmed().isEmpty())
            out << s;
        cur.clear();
    };
    int i = 0;
    while (i < n) {
        const QChar c = kept.at(i);
        // A doubled quote character is an escape, so 'it''s' stays one string and its contents
        // never split. An unterminated quote takes the rest of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (kept.at(j) == c) {
                    if (j + 1 < n && kept.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += QStringView(kept).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        // The comment is copied up to its newline but not including it, so a semicolon inside the
        // comment cannot end a statement. The newline is then copied as an ordinary character.
        if (c == QLatin1Char('-') && i + 1 < n && kept.at(i + 1) == QLatin1Char('-')) {
            int j = kept.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            cur += QStringView(kept).mid(i, j - i);
            i = j;
            continue;
        }
        // Handles $$ and $tag$ with letters or underscores. With no closing tag, the rest of the
        // text is taken. A '$' that starts no tag falls through as an ordinary character.
        if (c == QLatin1Char('$')) {
            // Dollar quoting: $tag$ ... $tag$
            static const QRegularExpression tagRe(QStringLiteral("\\$[A-Za-z_]*\\$"));
            const auto m = tagRe.match(kept, i, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                const QString tag = m.captured(0);
                const int end = kept.indexOf(tag, i + tag.size());
                const int stop = end < 0 ? n : end + static_cast<int>(tag.size());
                cur += QStringView(kept).mid(i, stop - i);
                i = stop;
                continue;
            }
        }
        // The semicolon itself is not part of the statement.
        if (c == QLatin1Char(';')) {
            flush();
            ++i;
            continue;
        }
        cur += c;
        ++i;
    }
    // Catches a last statement that has no closing semicolon.
    flush();
    return out;
}

// Highest schema file number applied, or 0 before create.
int schemaVersion(db::Connection &c) { return maxVersion(c, QStringLiteral("SCHEMA_VERSION")); }

// A DUAL table also counts as an existing schema, so create refuses to run over one.
void create(db::Connection &c) {
    if (tableExists(c, QStringLiteral("SCHEMA_VERSION")) || tableExists(c, QStringLiteral("DUAL")))
        throw db::DbError(QStringLiteral("데이터베이스에 이미 스키마가 있습니다. upgrade를 사용하십시오."));
    applyMissing(c, schemaFiles(), QStringLiteral("SCHEMA_VERSION"), false);
}

// Returns how many schema files were newly applied; 0 means the database was already current.
int upgrade(db::Connection &c) {
    if (!tableExists(c, QStringLiteral("SCHEMA_VERSION")))
        throw db::DbError(QStringLiteral("데이터베이스에 스키마가 없습니다. create를 먼저 실행하십시오."));
    return applyMissing(c, schemaFiles(), QStringLiteral("SCHEMA_VERSION"), false);
}

int loadDemo(db::Connection &c, const QString &passwordKey) {
    if (!tableExists(c, QStringLiteral("SCHEMA_VERSION")))
        throw db::DbError(QStringLiteral("데이터베이스에 스키마가 없습니다. create를 먼저 실행하십시오."));
    // The demo files, password protection and column protection share this outer transaction,
    // committed at the end.
    db::Transaction tx(c, true);
    const int n = applyMissing(c, demoFiles(), QStringLiteral("SCHEMA_DEMO"), true);
    // Demo passwords are written in the clear in the files and stored
    // protected, as the suite stores them.
    if (!passwordKey.isEmpty()) {
        // Rows are collected and the query closed before any UPDATE runs, so the table is not
        // changed while its select is still open. Values that are already protected are skipped,
        // so a rerun does not protect them twice. An empty key skips passwords entirely.
        QList<QPair<QString, QString>> rows;
        db::Query q(c, QStringLiteral("SELECT EMP_NO, PASSWORD_CODE FROM ZA010MS WHERE PASSWORD_CODE IS NOT NULL"));
        for (q.open(); !q.eof(); q.next())
            if (!isProtected(q.str(QStringLiteral("PASSWORD_CODE"))))
                rows.append({q.str(QStringLiteral("EMP_NO")), q.str(QStringLiteral("PASSWORD_CODE"))});
        q.close();
        for (const auto &r : rows) {
            db::Query u(c, QStringLiteral("UPDATE ZA010MS SET PASSWORD_CODE = :p WHERE EMP_NO = :e"));
            u.setParam(QStringLiteral("p"), protectText(passwordKey, r.second));
            u.setParam(QStringLiteral("e"), r.first);
            u.exec();
        }
    }
    // These protection calls run whether or not a password key was given.
    procedures::protectContractDemoColumns(c);
    procedures::protectKeymanDemoColumns(c);
    procedures::protectSuiteDemoColumns(c);
    procedures::protectQuotationDemoColumns(c);
    tx.commit();
    return n;
}

} // namespace schema
