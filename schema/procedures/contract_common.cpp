/*
 * These are shared helpers for the contract procedures: checking and converting passed parameters
 * into column values, and reading or writing rows of a table described as (column, value) pairs.
 * Key pairs bind as :k_<column> and value pairs as :v_<column>, so one column can be both matched
 * and set in a single statement. Upserts and history copies build their SQL once per thread, keyed
 * by table and column names. On PostgreSQL with value columns, the history copy rides on the write
 * through a RETURNING clause; elsewhere it is a second INSERT … SELECT run after the write.
 * SnapshotWrite prepares those texts so later writes can bind by position, and the FA010MS
 * header's ROW_VERSION is raised at most once per event number per transaction.
 */
#include "schema/procedures/contract_common.h"

#include "db/dialect.h"
#include "db/query.h"
#include "schema/procedures/contract_record.h"
#include "schema/protect.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <cstdio>

namespace schema::contract_detail {

namespace {

// True only for a non-empty run of ASCII digits: "" and "12a" both give false.
bool contractDigitsOnly(const QString &s) {
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// Each key column becomes "COL = :<prefix>COL", joined by AND. For example, prefix "k_" with key
// {EVENT_NO, LINE_NO} gives "EVENT_NO = :k_EVENT_NO AND LINE_NO = :k_LINE_NO".
QString contractWhere(const Values &key, const QString &prefix) {
    QStringList parts;
    for (const auto &k : key)
        parts << QStringLiteral("%1 = :%2%1").arg(k.first, prefix);
    return parts.join(QStringLiteral(" AND "));
}

// Binds under prefix + column, the same names that contractWhere and the insert, update and upsert
// texts write.
void contractBind(db::Query &q, const Values &values, const QString &prefix) {
    for (const auto &v : values)
        q.setParam(prefix + v.first, v.second);
}

} // namespace

// Returns an error message, or an empty string on success with the converted value in out. A null
// or empty raw value gives a null out and no error for every kind, so no kind's rule applies to
// empty input.
QString convert(db::Connection &c, const Col &col, const QVariant &raw, QVariant &out) {
    const QString text = raw.isNull() ? QString() : raw.toString();
    if (text.isEmpty()) {
        out = QVariant();
        return QString();
    }
    switch (col.kind) {
    case ColKind::Text:
        // The allowed list is checked first, then the length; a maxChars of zero or less means no
        // length limit. The text is neither trimmed nor changed.
        if (!col.allowed.isEmpty() && !col.allowed.contains(text))
            return QStringLiteral("%1 의 값이 잘못되었습니다: %2").arg(col.param, text);
        if (col.maxChars > 0 && text.size() > col.maxChars)
            return QStringLiteral("%1 의 길이가 %2자를 넘습니다: %3자").arg(col.param).arg(col.maxChars).arg(text.size());
        out = text;
        return QString();
    // Examples: "12.00" becomes "12"; "-3.0" becomes "-3" and is then refused as out of range;
    // "12.5" keeps its dot, so toLongLong fails and it is refused as not a number. The upper bound
    // is maxValue when that is positive, otherwise kMaxAmount.
    case ColKind::Integer: {
        QString t = text.trimmed();
        // "12.0" and "12." are whole numbers written by a number field.
        static const QRegularExpression wholeFraction(QStringLiteral("^(-?\\d+)\\.0*$"));
        if (t.contains(QLatin1Char('.'))) {
            const auto m = wholeFraction.match(t);
            if (m.hasMatch())
                t = m.captured(1);
        }
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            return QStringLiteral("%1 의 값이 숫자가 아닙니다: %2").arg(col.param, text);
        // Counts and amounts have no negative meaning here.
        if (v < 0 || v > (col.maxValue > 0 ? col.maxValue : kMaxAmount))
            return QStringLiteral("%1 의 값이 범위를 벗어났습니다: %2").arg(col.param, text);
        out = v;
        return QString();
    }
    case ColKind::Date: {
        // Eight digits of a day that exists (read by hand: QDate's parser
        // is a tenth of a save's time on PostgreSQL).
        const bool digits = text.size() == 8 && contractDigitsOnly(text);
        if (!digits || !QDate(QStringView(text).left(4).toInt(), QStringView(text).mid(4, 2).toInt(),
                              QStringView(text).mid(6, 2).toInt())
                           .isValid())
            return QStringLiteral("%1 의 일자가 잘못되었습니다: %2").arg(col.param, text);
        out = text;
        return QString();
    }
    // The text must be HHMM with an hour of at most 24 and a minute of at most 59, so "2400"
    // passes and "2460" fails. The text is stored as given.
    case ColKind::Time: {
        const bool ok = text.size() == 4 && contractDigitsOnly(text) && text.left(2).toInt() <= 24 &&
                        text.mid(2).toInt() <= 59;
        if (!ok)
            return QStringLiteral("%1 의 시간이 잘못되었습니다: %2").arg(col.param, text);
        out = text;
        return QString();
    }
    case ColKind::Protected:
        // A value that comes back as stored stays as it is.
        out = isProtected(text) ? text : protectColumn(c, text);
        return QString();
    }
    // Reached only by a kind not listed above, which gives no error and leaves out as it came in.
    return QString();
}

// A parameter the caller did not pass is skipped, so its column stays out of the write, while a
// passed empty value becomes a null column. Errors are collected rather than thrown, so
// refuseOnErrors can report every bad field at once.
Values passedValues(db::ProcedureCall &call, const QList<Col> &cols, QStringList &errors) {
    Values out;
    out.reserve(cols.size());
    QVariant raw;
    for (const Col &col : cols) {
        if (!call.passedValue(col.param, &raw))
            continue;
        QVariant v;
        const QString err = convert(call.db(), col, raw, v);
        if (!err.isEmpty())
            errors << err;
        else
            out.append({col.column, v});
    }
    return out;
}

// All messages go into one ProcedureError, separated by CRLF.
void refuseOnErrors(const QStringList &errors) {
    if (!errors.isEmpty())
        throw db::ProcedureError(errors.join(QStringLiteral("\r\n")));
}

// Returns the database time as yyyyMMddHHmmss, or an empty string when the clock reading is
// invalid. The per-thread cache compares date and QTime, and QTime includes milliseconds, so only
// an identical reading reuses lastText. Taking the year modulo 10000 keeps it to four digits, so
// the text is always 14 characters, within the 16-byte buffer.
QString nowStamp(db::Connection &c) {
    // Written by hand: QDateTime's formatting is a part of each line's write.
    const QDateTime now = db::dialect::databaseNow(c);
    if (!now.isValid())
        return QString();
    // A transaction's lines share one reading of the clock: its text is
    // made once.
    thread_local QDate lastDate;
    thread_local QTime lastTime;
    thread_local QString lastText;
    const QDate d = now.date();
    const QTime t = now.time();
    if (d == lastDate && t == lastTime && !lastText.isEmpty())
        return lastText;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", d.year() % 10000, d.month(), d.day(), t.hour(),
                  t.minute(), t.second());
    lastDate = d;
    lastTime = t;
    lastText = QString::fromLatin1(text, 14);
    return lastText;
}

QString todayYmd(db::Connection &c) { return db::dialect::databaseNow(c).toString(QStringLiteral("yyyyMMdd")); }

// AU_EMP_NO and AU_IP are passed through as the caller sent them, while U_DATE is the nowStamp
// text, which is empty when the clock is invalid.
Values auditValues(db::ProcedureCall &call) {
    return {{QStringLiteral("U_EMP_NO"), call.value(QStringLiteral("AU_EMP_NO"))},
            {QStringLiteral("U_IP"), call.value(QStringLiteral("AU_IP"))},
            {QStringLiteral("U_DATE"), nowStamp(call.db())}};
}

// True when at least one row matches every key column.
bool rowExists(db::Connection &c, const QString &table, const Values &key) {
    db::Query q(c, QStringLiteral("SELECT 1 AS X FROM %1 WHERE %2").arg(table, contractWhere(key, QStringLiteral("k_"))));
    contractBind(q, key, QStringLiteral("k_"));
    q.open();
    return !q.eof();
}

// The computed column's expression is pasted into the SQL, not bound. With unlessStored, a
// conflicting row makes the insert add nothing, so the return value is 0 instead of an error.
int insertRow(db::Connection &c, const QString &table, const Values &values, const ComputedColumn &computed,
              bool unlessStored) {
    QStringList cols, params;
    for (const auto &v : values) {
        cols << v.first;
        params << QStringLiteral(":v_") + v.first;
    }
    if (!computed.column.isEmpty()) {
        cols << computed.column;
        params << computed.expression;
    }
    db::Query q(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                       .arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")),
                            unlessStored ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString()));
    contractBind(q, values, QStringLiteral("v_"));
    q.exec();
    return q.rowsAffected();
}

// With no values, the method returns 0 without a statement. extraCondition is SQL appended with
// AND, and its only bound parameter is :extra. Keys and values use different prefixes, which is
// what lets moveStoredRow set the key columns themselves.
int updateRow(db::Connection &c, const QString &table, const Values &key, const Values &values,
              const QString &extraCondition, const QVariant &extraValue) {
    if (values.isEmpty())
        return 0;
    QStringList sets;
    for (const auto &v : values)
        sets << QStringLiteral("%1 = :v_%1").arg(v.first);
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(QStringLiteral(", ")), contractWhere(key, QStringLiteral("k_")));
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" AND ") + extraCondition;
    db::Query q(c, sql);
    contractBind(q, values, QStringLiteral("v_"));
    contractBind(q, key, QStringLiteral("k_"));
    if (!extraCondition.isEmpty())
        q.setParam(QStringLiteral("extra"), extraValue);
    q.exec();
    return q.rowsAffected();
}

// For each key column, an AOLD_<column> parameter that was passed and is not blank replaces the
// value with its trimmed text. The result is the key the row is stored under now.
Values storedKey(db::ProcedureCall &call, const Values &key) {
    Values stored = key;
    for (auto &k : stored) {
        const QString old = QStringLiteral("AOLD_") + k.first;
        if (call.passed(old) && !call.text(old).trimmed().isEmpty())
            k.second = call.text(old).trimmed();
    }
    return stored;
}

// The keys are compared as text. The old row must exist, then the new key must be free, then
// exactly one row must change; otherwise the method throws. For example, with key {LINE_NO: 3} and
// AOLD_LINE_NO 2, row 2 must exist and row 3 must not, and row 2 is rewritten as 3. It returns
// false when there is nothing to move.
bool moveStoredRow(db::ProcedureCall &call, const QString &table, const Values &key, const QString &taken,
                   const QString &missing) {
    const Values old = storedKey(call, key);
    bool same = true;
    for (int i = 0; i < key.size(); ++i)
        same = same && old.at(i).second.toString() == key.at(i).second.toString();
    if (same)
        return false;
    db::Connection &c = call.db();
    if (!rowExists(c, table, old))
        throw db::ProcedureError(missing);
    if (rowExists(c, table, key))
        throw db::ProcedureError(taken);
    if (updateRow(c, table, old, key) != 1)
        throw db::ProcedureError(missing);
    return true;
}

// Existence is read before the write, so true means the row was new.
bool upsert(db::Connection &c, const QString &table, const Values &key, const Values &values,
            const Values &insertOnly) {
    const bool existed = rowExists(c, table, key);
    upsertRow(c, table, key, values, insertOnly);
    return !existed;
}

namespace {
// The cache id lists the key, values and insertOnly names in separate groups, so the same names
// split differently get different texts. The cache is emptied whole after 1000 entries. For
// example, table T with key {A}, values {B} and insertOnly {C} gives "INSERT INTO T (A, B, C)
// VALUES (:v_A, :v_B, :v_C) ON CONFLICT (A) DO UPDATE SET B = excluded.B". In that text C is set
// only on insert, and with no values the text ends in DO NOTHING.
QString upsertSql(const QString &table, const Values &key, const Values &values, const Values &insertOnly) {
    // Made once per table and columns (per thread): a contract's lines write
    // the same columns line after line.
    QString id = table;
    id.reserve(512);
    for (const Values *part : {&key, &values, &insertOnly}) {
        id += QLatin1Char('|');
        for (const auto &v : *part) {
            id += v.first;
            id += QLatin1Char(',');
        }
    }
    thread_local QHash<QString, QString> made;
    if (const auto it = made.constFind(id); it != made.cend())
        return it.value();
    if (made.size() > 1000)
        made.clear();
    QStringList cols, params, keyCols, sets;
    Values all = key + values + insertOnly;
    for (const auto &v : all) {
        cols << v.first;
        params << QStringLiteral(":v_") + v.first;
    }
    for (const auto &k : key)
        keyCols << k.first;
    for (const auto &v : values)
        sets << QStringLiteral("%1 = excluded.%1").arg(v.first);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) ")
                      .arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")),
                           keyCols.join(QStringLiteral(", ")));
    sql += sets.isEmpty() ? QStringLiteral("DO NOTHING")
                          : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    made.insert(id, sql);
    return sql;
}
} // namespace

void upsertRow(db::Connection &c, const QString &table, const Values &key, const Values &values,
               const Values &insertOnly) {
    db::Query q(c, upsertSql(table, key, values, insertOnly));
    // Every pair, keys included, binds with v_, matching upsertSql's parameter names.
    contractBind(q, key + values + insertOnly, QStringLiteral("v_"));
    q.exec();
}

void upsertWithSnapshot(db::Connection &c, const QString &table, const QString &historyTable, const Values &key,
                        const Values &values, const QStringList &columns) {
    // A write that changes nothing of a stored row (DO NOTHING) returns no
    // row: the stored one is copied as before.
    if (c.driver() != db::Driver::Postgres || values.isEmpty()) {
        // This path takes two statements: the write, then a copy of the row as it stands under the
        // key.
        upsertRow(c, table, key, values);
        snapshot(c, table, historyTable, columns, key);
        return;
    }
    // Made once per table, columns and history (per thread), as upsertSql.
    QString id = historyTable;
    id.reserve(1024);
    for (const QString &column : columns) {
        id += QLatin1Char(',');
        id += column;
    }
    id += QLatin1Char('|');
    id += upsertSql(table, key, values, {});
    thread_local QHash<QString, QString> made;
    auto it = made.constFind(id);
    if (it == made.cend()) {
        if (made.size() > 1000)
            made.clear();
        const QString list = columns.join(QStringLiteral(", "));
        // The listed columns must exist in both tables. RETURNING yields the row as written, which
        // the outer INSERT copies into the history table.
        it = made.insert(id, QStringLiteral("WITH W AS (%1 RETURNING %2) INSERT INTO %3 (%2) SELECT %2 FROM W")
                                 .arg(upsertSql(table, key, values, {}), list, historyTable));
    }
    db::Query q(c, it.value());
    contractBind(q, key + values, QStringLiteral("v_"));
    q.exec();
}

namespace {
// The text of a snapshot.
QString snapshotSql(const QString &table, const QString &historyTable, const QStringList &columns, const Values &key) {
    const QString list = columns.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
        .arg(historyTable, list, table, contractWhere(key, QStringLiteral("k_")));
}

// True when the text's parameters are numbered as `names` stand (upper-cased).
bool numberedAs(const db::QueryText &text, const QStringList &names) {
    // Parameter names are compared in order and without regard to case, and a different count
    // fails at once, so a true result means binding by number puts each value on its own column.
    if (text.paramCount() != names.size())
        return false;
    const QStringList written = text.paramNames();
    for (int i = 0; i < names.size(); ++i)
        if (written.value(i).compare(names[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}
} // namespace

// The null values serve only to name the value columns in the SQL. written lists v_ names in
// key-then-value order, the order upsertSql lays out its parameters. byPosition stays false unless
// the prepared texts number their parameters in exactly that order, which makes every later call
// take the named path.
SnapshotWrite snapshotWrite(db::Connection &c, const QString &table, const QString &historyTable, const Values &key,
                            const QStringList &valueColumns, const QStringList &columns) {
    SnapshotWrite w;
    w.table = table;
    w.historyTable = historyTable;
    w.key = key;
    w.valueColumns = valueColumns;
    w.columns = columns;
    Values values;
    QStringList written, keyNames;
    for (const auto &k : key) {
        written << QStringLiteral("v_") + k.first;
        keyNames << QStringLiteral("k_") + k.first;
    }
    for (const QString &column : valueColumns) {
        values.append({column, QVariant()});
        written << QStringLiteral("v_") + column;
    }
    const QString upsert = upsertSql(table, key, values, {});
    // Here the write and the history copy are one statement; otherwise the snapshot is a separate
    // text bound by key only.
    if (c.driver() == db::Driver::Postgres && !values.isEmpty()) {
        const QString list = columns.join(QStringLiteral(", "));
        w.write = db::QueryText(QStringLiteral("WITH W AS (%1 RETURNING %2) INSERT INTO %3 (%2) SELECT %2 FROM W")
                                    .arg(upsert, list, historyTable),
                                c.driver());
        w.byPosition = numberedAs(w.write, written);
    } else {
        w.write = db::QueryText(upsert, c.driver());
        w.snapshot = db::QueryText(snapshotSql(table, historyTable, columns, key), c.driver());
        w.byPosition = numberedAs(w.write, written) && numberedAs(w.snapshot, keyNames);
    }
    return w;
}

// Only the counts are checked, so values followed by more must follow valueColumns' order. Key
// values bind first, then values, then more, as numbered in snapshotWrite. Any mismatch falls back
// to the named upsertWithSnapshot with values and more joined.
void upsertWithSnapshot(db::Connection &c, const SnapshotWrite &w, const Values &key, const Values &values,
                        const Values &more) {
    if (!w.byPosition || key.size() != w.key.size() || values.size() + more.size() != w.valueColumns.size()) {
        upsertWithSnapshot(c, w.table, w.historyTable, key, values + more, w.columns);
        return;
    }
    {
        db::Query q(c, w.write);
        int n = 0;
        for (const auto &k : key)
            q.bind(++n, k.second);
        for (const auto &v : values)
            q.bind(++n, v.second);
        for (const auto &v : more)
            q.bind(++n, v.second);
        q.exec();
    }
    // The snapshot text is set only when the write could not carry the copy; it runs after the
    // write, so it copies the row as written.
    if (!w.snapshot.isNull()) {
        db::Query q(c, w.snapshot);
        int n = 0;
        for (const auto &k : key)
            q.bind(++n, k.second);
        q.exec();
    }
}

// Copies every row matching the key into historyTable; the listed columns carry the same names in
// both tables.
void snapshot(db::Connection &c, const QString &table, const QString &historyTable, const QStringList &columns,
              const Values &key) {
    const QString list = columns.join(QStringLiteral(", "));
    db::Query q(c, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                       .arg(historyTable, list, table, contractWhere(key, QStringLiteral("k_"))));
    contractBind(q, key, QStringLiteral("k_"));
    q.exec();
}

bool isDigitText(const QString &s) { return contractDigitsOnly(s); }

// The fast path covers exactly eight digits and gives an invalid QDate for an impossible day such
// as month 13. Any other text goes through QDate::fromString.
QDate ymdDate(const QString &s) {
    if (s.size() != 8 || !contractDigitsOnly(s))
        return QDate::fromString(s, QStringLiteral("yyyyMMdd"));
    return QDate(QStringView(s).left(4).toInt(), QStringView(s).mid(4, 2).toInt(), QStringView(s).mid(6, 2).toInt());
}

bool isYmdText(const QString &s) {
    return s.size() == 8 && contractDigitsOnly(s) && QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

// Each night i is priced by checkin + i: a Friday or Saturday costs weekendPrice, any other day
// weekdayPrice, and the per-room sum is multiplied by rooms. For example, a Thursday check-in for
// 3 nights with 2 rooms, weekday 100 and weekend 150, gives 100 + 150 + 150 = 400, times 2 = 800.
// Zero or negative nights or rooms give 0 and true. An invalid check-in or any overflow returns
// false.
bool roomLineAmount(const QDate &checkin, qint64 nights, qint64 rooms, qint64 weekdayPrice, qint64 weekendPrice,
                    qint64 *out) {
    if (nights <= 0 || rooms <= 0) {
        *out = 0;
        return true;
    }
    if (!checkin.isValid())
        return false;
    qint64 perRoom = 0;
    for (qint64 i = 0; i < nights; ++i) {
        const int dow = checkin.addDays(i).dayOfWeek();   // 5 Friday, 6 Saturday
        if (__builtin_add_overflow(perRoom, (dow == 5 || dow == 6) ? weekendPrice : weekdayPrice, &perRoom))
            return false;
    }
    return !__builtin_mul_overflow(perRoom, rooms, out);
}

// An event number is exactly ten digits beginning with "41".
bool isEventNo(const QString &eventNo) {
    return eventNo.size() == 10 && eventNo.startsWith(QLatin1String("41")) && contractDigitsOnly(eventNo);
}

namespace {
void refuseMissingHeader(const QString &eventNo) {
    throw db::ProcedureError(QStringLiteral("연회계약이 저장되어 있지 않습니다: %1").arg(eventNo));
}
} // namespace

void requireHeader(db::Connection &c, const QString &eventNo) {
    if (!rowExists(c, QStringLiteral("FA010MS"), {{QStringLiteral("EVENT_NO"), eventNo}}))
        refuseMissingHeader(eventNo);
}

namespace {
QString versionRaisedKey(const QString &eventNo) { return QStringLiteral("FA010MS.ROW_VERSION ") + eventNo; }
} // namespace

// The note is made only after the update found the header. A missing header throws without noting,
// so a later call in the same transaction tries again.
void raiseVersionOfStoredHeader(db::Connection &c, const QString &eventNo) {
    // Once per transaction: a save writes the header and hundreds of lines,
    // and one raise tells every other holder of the contract that it
    // changed. Only a raise that found the header is remembered.
    if (c.notedInTransaction(versionRaisedKey(eventNo)))
        return;
    db::Query u(c, QStringLiteral("UPDATE FA010MS SET ROW_VERSION = ROW_VERSION + 1 WHERE EVENT_NO = :e"));
    u.setParam(QStringLiteral("e"), eventNo);
    u.exec();
    if (u.rowsAffected() == 0)
        refuseMissingHeader(eventNo);
    c.noteOnceInTransaction(versionRaisedKey(eventNo));
}

// Marks the raise as done without updating anything, so later raises in this transaction skip
// their UPDATE.
void noteVersionRaised(db::Connection &c, const QString &eventNo) {
    c.noteOnceInTransaction(versionRaisedKey(eventNo));
}

} // namespace schema::contract_detail

namespace schema::procedures {

// This works like raiseVersionOfStoredHeader but returns 0 instead of throwing when the header is
// missing, and it returns the version read after any raise. For example, a stored version of 7
// gives 8 on the first call in a transaction, and later calls in the same transaction only read 8.
qint64 bumpContractVersion(db::Connection &c, const QString &eventNo) {
    if (!c.notedInTransaction(contract_detail::versionRaisedKey(eventNo))) {
        db::Query u(c, QStringLiteral("UPDATE FA010MS SET ROW_VERSION = ROW_VERSION + 1 WHERE EVENT_NO = :e"));
        u.setParam(QStringLiteral("e"), eventNo);
        u.exec();
        if (u.rowsAffected() == 0)
            return 0;
        contract_detail::noteVersionRaised(c, eventNo);
    }
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("ROW_VERSION"));
}

} // namespace schema::procedures
