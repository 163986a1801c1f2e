#include "db/query.h"

#include <QByteArrayList>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace db {
namespace query_detail {

QString sqlErrorText(const QSqlError &e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// Lower-case keys answer every spelling; the name as returned and in upper
// case answer the common spellings without a conversion.
void indexFieldName(QHash<QString, int> &fields, const QString &name, int index) {
    for (const QString &key : {name.toLower(), name, name.toUpper()})
        if (!fields.contains(key))
            fields.insert(key, index);
}

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Carries a scan through quoted texts and identifiers: true when `c` opens,
// stands inside or closes one (`quote` holds the open quote between calls).
bool inQuotedText(QChar c, QChar &quote) {
    if (!quote.isNull()) {
        if (c == quote)
            quote = QChar();
        return true;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        return true;
    }
    return false;
}

// The parenthesis that closes one opened before `from` (-1 when none does);
// quoted texts are skipped.
int closingParenthesis(QStringView sql, int from) {
    int depth = 1;
    QChar quote;
    for (int m = from; m < int(sql.size()); ++m) {
        const QChar d = sql.at(m);
        if (inQuotedText(d, quote))
            continue;
        if (d == QLatin1Char('('))
            ++depth;
        else if (d == QLatin1Char(')') && --depth == 0)
            return m;
    }
    return -1;
}

int skipSpace(QStringView sql, int i) {
    while (i < int(sql.size()) && sql.at(i).isSpace())
        ++i;
    return i;
}

// Whether the keyword `w` (any case) stands whole at i.
bool keywordAt(QStringView sql, int i, QLatin1String w) {
    const int n = int(sql.size());
    const int end = i + int(w.size());
    return end <= n && sql.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
           (end == n || !isNameChar(sql.at(end)));
}

// The end of the placeholder `prefix`N at i (i itself when none stands there).
int placeholderEnd(QStringView sql, int i, QLatin1String prefix) {
    const int n = int(sql.size());
    int k = i + int(prefix.size());
    if (k >= n || !sql.mid(i, prefix.size()).startsWith(prefix) || !sql.at(k).isDigit())
        return i;
    while (k < n && sql.at(k).isDigit())
        ++k;
    return k;
}

struct OptionalFilter {
    QStringView placeholder;
    int condition = 0; // where the condition starts
    int close = 0;     // its closing parenthesis
};

// The optional filter "(" P " IS NULL OR " condition ")" (any spacing, any
// case) whose parenthesis opens at `open`, P a placeholder `prefix`N that the
// condition uses again (not `prefix`12 for `prefix`1); false when none stands
// there.
bool optionalFilterAt(QStringView sql, int open, QLatin1String prefix, OptionalFilter &f) {
    const int p = skipSpace(sql, open + 1);
    const int pEnd = placeholderEnd(sql, p, prefix);
    if (pEnd == p)
        return false;
    int k = skipSpace(sql, pEnd);
    if (!keywordAt(sql, k, QLatin1String("IS")))
        return false;
    k = skipSpace(sql, k + 2);
    if (!keywordAt(sql, k, QLatin1String("NULL")))
        return false;
    k = skipSpace(sql, k + 4);
    if (!keywordAt(sql, k, QLatin1String("OR")))
        return false;
    k = skipSpace(sql, k + 2);
    const int close = closingParenthesis(sql, k);
    if (close < 0)
        return false;
    const QStringView placeholder = sql.mid(p, pEnd - p);
    const QStringView condition = sql.mid(k, close - k);
    for (qsizetype m = condition.indexOf(placeholder); m >= 0; m = condition.indexOf(placeholder, m + 1)) {
        const int end = k + int(m) + int(placeholder.size());
        if (!sql.at(end).isDigit()) { // end <= close
            f = {placeholder, k, close};
            return true;
        }
    }
    return false;
}

// The optional filters of a rewritten text: "(" then ":pN IS NULL OR " whose
// parenthesis closes after a further use of :pN, so that narrowing keeps
// every parameter. Quoted texts are skipped.
void findOptionalFilters(RewrittenSql &r) {
    const QString &sql = r.sql;
    if (!sql.contains(QLatin1String("NULL"), Qt::CaseInsensitive))
        return;
    QChar quote;
    OptionalFilter f;
    for (int i = 0; i < int(sql.size()); ++i) {
        const QChar c = sql.at(i);
        if (inQuotedText(c, quote) || c != QLatin1Char('(') || !optionalFilterAt(sql, i, QLatin1String(":p"), f))
            continue;
        r.optionalFilters.append({f.placeholder.mid(2).toInt(), i + 1, f.condition - (i + 1)});
    }
}

// PostgreSQL takes a parameter's type from where it first stands: one that
// first stands in "IS NULL" has none yet, and the server refuses to prepare
// the text ("could not determine data type"). An optional filter "($N IS
// NULL OR condition)" whose condition uses $N again is written the other
// way round, "(condition OR $N IS NULL)": the same rows (OR is the lowest of
// the operators and either order gives the same truth), and the condition
// gives $N its type. Filters inside the condition are turned too; quoted
// texts are left alone.
QString postgresFiltersTurned(QStringView sql) {
    const int n = static_cast<int>(sql.size());
    QString out;
    out.reserve(n + 8);
    QChar quote;
    OptionalFilter f;
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (inQuotedText(c, quote) || c != QLatin1Char('(') || !optionalFilterAt(sql, i, QLatin1String("$"), f)) {
            out += c;
            ++i;
            continue;
        }
        QStringView condition = sql.mid(f.condition, f.close - f.condition);
        while (!condition.isEmpty() && condition.back().isSpace())
            condition.chop(1);
        out += QLatin1Char('(');
        out += postgresFiltersTurned(condition);
        out += QStringLiteral(" OR ");
        out += f.placeholder;
        out += QStringLiteral(" IS NULL)");
        i = f.close + 1;
    }
    return out;
}

// The text split at its placeholders "$N" outside quoted texts, as the
// rewrite splits it; false when the placeholders are not `numbers`.
bool splitAtPostgresPlaceholders(const QString &sql, const QList<int> &numbers, QStringList &pieces,
                                 QList<int> &slotNumbers) {
    pieces.clear();
    slotNumbers.clear();
    const int n = static_cast<int>(sql.size());
    QChar quote;
    int pieceStart = 0;
    for (int i = 0; i < n; ++i) {
        if (inQuotedText(sql.at(i), quote))
            continue;
        const int k = placeholderEnd(sql, i, QLatin1String("$"));
        if (k == i)
            continue;
        pieces << sql.mid(pieceStart, i - pieceStart);
        slotNumbers << QStringView(sql).mid(i + 1, k - i - 1).toInt();
        pieceStart = k;
        i = k - 1;
    }
    pieces << sql.mid(pieceStart);
    QList<int> a = numbers, b = slotNumbers;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace query_detail

using namespace query_detail;

RewrittenSql rewriteNamedParameters(const QString &sql, Driver driver) {
    RewrittenSql out;
    QHash<QString, int> numbers;   // lower-cased name -> 1-based number
    const int n = static_cast<int>(sql.size());
    out.sql.reserve(n + 16);
    int i = 0;
    int pieceStart = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Quoted texts and identifiers are copied as they stand.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;      // doubled quote inside
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.sql += QStringView(sql).mid(start, i - start);
            continue;
        }
        // Comments.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const int start = i;
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            (void)start;
            out.sql += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int start = i;
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            (void)start;
            out.sql += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(':')) {
            // "::" is PostgreSQL's cast, not a parameter.
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                out.sql += QStringLiteral("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && isNameStart(sql.at(i + 1))) {
                int j = i + 1;
                while (j < n && isNameChar(sql.at(j)))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                const QString key = name.toUpper();
                out.keys.insert(name, key);
                int number = numbers.value(key, 0);
                if (number == 0) {
                    number = static_cast<int>(out.names.size()) + 1;
                    numbers.insert(key, number);
                    out.names << key;
                    out.written << name;
                }
                out.pieces << out.sql.mid(pieceStart);
                out.slotNumbers << number;
                out.sql += (driver == Driver::Postgres ? QStringLiteral("$") : QStringLiteral(":p"));
                out.sql += QString::number(number);
                pieceStart = static_cast<int>(out.sql.size());
                i = j;
                continue;
            }
        }
        out.sql += c;
        ++i;
    }
    out.pieces << out.sql.mid(pieceStart);
    if (driver == Driver::Postgres && !out.names.isEmpty() && out.sql.contains(QLatin1String("NULL"), Qt::CaseInsensitive)) {
        const QString turned = postgresFiltersTurned(out.sql);
        QStringList pieces;
        QList<int> turnedSlots;
        if (turned != out.sql && splitAtPostgresPlaceholders(turned, out.slotNumbers, pieces, turnedSlots)) {
            out.sql = turned;
            out.pieces = pieces;
            out.slotNumbers = turnedSlots;
            out.postgresFiltersTurned = true;
        }
    }
    findOptionalFilters(out);
    return out;
}

QString narrowOptionalFilters(const RewrittenSql &r, const QList<bool> &givenByNumber) {
    QString text;
    int at = 0;
    for (const RewrittenSql::OptionalFilter &f : r.optionalFilters) {
        if (!givenByNumber.value(f.number - 1, false))
            continue;
        if (text.isNull())
            text.reserve(r.sql.size());
        text += QStringView(r.sql).mid(at, f.from - at);
        at = f.from + f.length;
    }
    if (text.isNull())
        return r.sql;
    text += QStringView(r.sql).mid(at);
    return text;
}

namespace query_detail {

// The text PostgreSQL reads for a value that is not NULL: a parameter's, or
// what stands between a literal's quotes.
QString postgresValueText(const QVariant &v) {
    QString text;
    switch (v.typeId()) {
    case QMetaType::Double:
        text = QString::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        text = v.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        break;
    case QMetaType::QByteArray:
        text = QString::fromUtf8(v.toByteArray());
        break;
    default:
        text = v.toString();
    }
    // PostgreSQL texts cannot hold NUL.
    text.remove(QChar(0));
    return text;
}

} // namespace query_detail

QString postgresLiteral(const QVariant &value) {
    const QVariant v = bindableValue(value);
    if (v.isNull())
        return QStringLiteral("NULL");
    QString text = query_detail::postgresValueText(v);
    // The connection runs with standard_conforming_strings on: inside a
    // quoted literal only the quote itself needs doubling.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QVariant bindableValue(const QVariant &value) {
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    return value;
}

Query::Query(Connection &connection, const QString &sql) : m_connection(connection) { setSql(sql); }

Query::~Query() { close(); }

// A text as db::Query runs it, made once per text and driver and shared by
// every query of it.
struct QueryShape {
    QString sql;            // as given
    RewrittenSql r;
    // Each spelling written and each upper-cased name -> its number.
    QHash<QString, int> numbers;
    bool changesSchema = false;   // CREATE / ALTER / DROP
};

namespace query_detail {

std::shared_ptr<const QueryShape> makeShape(const QString &sql, Driver driver) {
    auto shape = std::make_shared<QueryShape>();
    shape->sql = sql;
    shape->r = rewriteNamedParameters(sql, driver);
    for (int k = 0; k < shape->r.names.size(); ++k)
        shape->numbers.insert(shape->r.names[k], k + 1);
    for (auto it = shape->r.keys.cbegin(); it != shape->r.keys.cend(); ++it)
        shape->numbers.insert(it.key(), shape->numbers.value(it.value()));
    shape->changesSchema = changesSchema(sql);
    return shape;
}

// Screens run the same texts over and over: keep their rewritten forms.
std::shared_ptr<const QueryShape> cachedShape(const QString &sql, Driver driver) {
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const QueryShape>> cache[2];
    std::lock_guard<std::mutex> lock(mutex);
    QHash<QString, std::shared_ptr<const QueryShape>> &c = cache[driver == Driver::Postgres ? 1 : 0];
    auto it = c.find(sql);
    if (it == c.end()) {
        if (c.size() > 4000)
            c.clear();
        it = c.insert(sql, makeShape(sql, driver));
    }
    return it.value();
}

} // namespace query_detail

QueryText::QueryText(const QString &sql, Driver driver) : m_shape(query_detail::cachedShape(sql, driver)) {}

const QString &QueryText::sql() const {
    static const QString none;
    return m_shape ? m_shape->sql : none;
}

int QueryText::paramCount() const { return m_shape ? int(m_shape->r.names.size()) : 0; }

QStringList QueryText::paramNames() const { return m_shape ? m_shape->r.written : QStringList(); }

Query::Query(Connection &connection, const QueryText &text) : m_connection(connection) {
    if (text.isNull())
        setSql(QString());
    else
        useShape(text.shape());
}

const QString &Query::driverSql() const { return m_shape->r.sql; }

void Query::useShape(std::shared_ptr<const QueryShape> shape) {
    close();
    // The values set so far go with their names to the new text.
    QHash<QString, QVariant> carried;
    if (!m_otherValues.isEmpty() || std::find(m_slotSet.begin(), m_slotSet.end(), true) != m_slotSet.end())
        carried = paramValues();
    m_shape = std::move(shape);
    m_sql = m_shape->sql;
    const size_t n = size_t(m_shape->r.names.size());
    m_slotValues.assign(n, QVariant());
    m_slotSet.assign(n, false);
    m_otherValues.clear();
    for (auto it = carried.cbegin(); it != carried.cend(); ++it)
        setParam(it.key(), it.value());
}

void Query::setSql(const QString &sql) { useShape(cachedShape(sql, m_connection.driver())); }

QStringList Query::paramNames() const { return m_shape->r.written; }

Query &Query::setParam(const QString &name, const QVariant &value) {
    // A name spelt as in the text takes its number without a conversion.
    auto it = m_shape->numbers.constFind(name);
    if (it == m_shape->numbers.cend()) {
        const QString upper = name.toUpper();
        it = m_shape->numbers.constFind(upper);
        if (it == m_shape->numbers.cend()) {
            m_otherValues.insert(upper, value);
            return *this;
        }
    }
    return bind(it.value(), value);
}

Query &Query::bind(int number, const QVariant &value) {
    if (number < 1 || size_t(number) > m_slotValues.size())
        throw DbError(QStringLiteral("파라미터 번호 %1이(가) 문장에 없습니다.").arg(number));
    m_slotValues[size_t(number - 1)] = value;
    m_slotSet[size_t(number - 1)] = true;
    return *this;
}

QHash<QString, QVariant> Query::paramValues() const {
    QHash<QString, QVariant> out = m_otherValues;
    for (size_t k = 0; k < m_slotValues.size(); ++k)
        if (m_slotSet[k])
            out.insert(m_shape->r.names[qsizetype(k)], m_slotValues[k]);
    return out;
}

namespace query_detail {
const QString &sqlitePlaceholder(int number);
bool isNullForBinding(const QVariant &v);
// True when PostgreSQL statements of this connection go through libpq
// itself (the library found, the driver's connection open in UTF-8).
bool postgresDirect(Connection &c);
void clearPostgresResult(pg_result *result);
int postgresRowsAffected(const pg_result *result);
} // namespace query_detail

void Query::prepareAndBind() {
    m_connection.ensureConnected();
    // PostgreSQL texts cannot hold NUL and SQLite's would: refuse it on both
    // rather than store something else than was given.
    for (size_t k = 0; k < m_slotValues.size(); ++k) {
        const QVariant &v = m_slotValues[k];
        if (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->contains(QChar(0)))
            throw DbError(QStringLiteral("값에 NUL 문자가 들어 있어 쓸 수 없습니다 (:%1).").arg(m_shape->r.written.value(qsizetype(k))));
    }
    m_execText.clear();
    m_cache.reset();
    m_pgDirect = false;
    // SQLite: a statement prepared once per connection and text on the
    // connection's handle, kept in its cache between runs (DDL runs through
    // Qt's driver as it stands and drops the cache).
    const RewrittenSql &shape = m_shape->r;
    if (m_connection.driver() == Driver::Sqlite && !m_shape->changesSchema) {
        m_statementText = shape.sql;
        if (!shape.optionalFilters.isEmpty()) {
            QList<bool> given(paramCount(), false);
            bool any = false;
            for (const RewrittenSql::OptionalFilter &f : shape.optionalFilters) {
                const bool g = !isNullForBinding(bindableValue(m_slotValues.at(size_t(f.number - 1))));
                given[f.number - 1] = g;
                any = any || g;
            }
            if (any)
                m_statementText = narrowOptionalFilters(shape, given);
        }
        StatementCache &cache = m_connection.statements();
        if (!cache.take(m_statementText, m_stmt)) {
            cache.notePrepare();
            m_stmt = prepareSqliteStatement(m_connection.sqliteHandle(), m_statementText);
            cache.track(m_stmt);
            for (int k = 1; k <= paramCount(); ++k) {
                const int index = sqlite3_bind_parameter_index(m_stmt->stmt, sqlitePlaceholder(k).toLatin1().constData());
                if (index <= 0) {
                    m_stmt.reset();
                    throw DbError(QStringLiteral("Parameter count mismatch"));
                }
                m_stmt->paramIndex << index;
            }
            if (sqlite3_bind_parameter_count(m_stmt->stmt) != paramCount()) {
                m_stmt.reset();
                throw DbError(QStringLiteral("Parameter count mismatch"));
            }
        }
        m_cache = m_connection.statementsHandle();
        m_cacheGeneration = cache.generation();
        bindSqlite();
        return;
    }
    if (m_connection.driver() == Driver::Postgres && !m_shape->changesSchema && query_detail::postgresDirect(m_connection)) {
        bindPostgres();
        return;
    }
    m_query = std::make_unique<QSqlQuery>(m_connection.sql());
    // PostgreSQL's driver streams forward-only results in a mode that one
    // statement at a time may use, which a nested query would break: there
    // the result is fetched whole (it is still read forward only).
    m_query->setForwardOnly(m_connection.driver() == Driver::Sqlite);
    // A statement without parameters runs as it stands (DDL cannot be
    // prepared on every engine).
    if (paramCount() == 0) {
        m_execText = shape.sql;
        return;
    }
    if (m_connection.driver() == Driver::Postgres) {
        // PostgreSQL receives each value as a quoted literal of unknown
        // type, as Qt's own driver sends bound values to a prepared
        // statement; it then takes its type from where it stands, so one
        // name may stand beside a VARCHAR column and in "IS NULL" at once.
        QString text = shape.pieces.value(0);
        for (int k = 0; k < shape.slotNumbers.size(); ++k) {
            text += postgresLiteral(m_slotValues.at(size_t(shape.slotNumbers[k] - 1)));
            text += shape.pieces.value(k + 1);
        }
        m_execText = text;
        return;
    }
    m_execText = shape.sql;
}

namespace query_detail {
// ":p1", ":p2", ... as the rewritten SQLite text names its placeholders.
const QString &sqlitePlaceholder(int number) {
    static const QStringList names = [] {
        QStringList l;
        for (int k = 1; k <= 256; ++k)
            l << QStringLiteral(":p%1").arg(k);
        return l;
    }();
    static thread_local QString other;
    if (number >= 1 && number <= names.size())
        return names[number - 1];
    other = QStringLiteral(":p%1").arg(number);
    return other;
}
} // namespace query_detail

namespace query_detail {

// True where Qt's drivers bind NULL.
bool isNullForBinding(const QVariant &v) {
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt *s, int index, const QString &text) {
    const QByteArray u = text.toUtf8();
    return sqlite3_bind_text(s, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// Binds one value as Qt's SQLite driver did: whole numbers as integers,
// doubles as reals, byte arrays as blobs, times in ISO form, the rest as
// its text.
int bindSqliteValue(sqlite3_stmt *s, int index, const QVariant &v) {
    if (isNullForBinding(v))
        return sqlite3_bind_null(s, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray *b = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(s, index, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, index, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText(s, index, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(s, index, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString:
        return bindText(s, index, *static_cast<const QString *>(v.constData()));
    default:
        return bindText(s, index, v.toString());
    }
}

} // namespace query_detail

void Query::bindSqlite() {
    sqlite3_stmt *s = m_stmt->stmt;
    sqlite3_reset(s);
    // A name written twice is one numbered placeholder standing twice, one
    // SQLite parameter.
    for (int k = 0; k < paramCount(); ++k) {
        const int rc = bindSqliteValue(s, m_stmt->paramIndex[k], bindableValue(m_slotValues[size_t(k)]));
        if (rc != SQLITE_OK)
            failSqlite(rc);
    }
}

void Query::failSqlite(int rc) {
    sqlite3 *handle = m_connection.sqliteHandle();
    const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)).trimmed() : QString();
    // A statement that failed is not kept.
    m_stmt.reset();
    m_cache.reset();
    throw m_connection.failure(message, QString::number(rc));
}

void Query::stepFirst() {
    sqlite3_stmt *s = m_stmt->stmt;
    const Connection::StatementWatch watch(m_connection);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
    } else if (rc == SQLITE_DONE) {
        m_onRow = false;
        sqlite3_reset(s);
    } else {
        // SQLite gives the specific error when the statement is reset.
        const int reset = sqlite3_reset(s);
        if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT)
            rc = reset;
        failSqlite(rc);
    }
    m_rowsAffected = sqlite3_changes(m_connection.sqliteHandle());
}

void Query::readSqliteFields() {
    SqliteStatement &st = *m_stmt;
    const int n = sqlite3_column_count(st.stmt);
    bool same = st.rawNames.size() == n;
    for (int i = 0; same && i < n; ++i)
        same = st.rawNames[i] == sqlite3_column_name(st.stmt, i);
    if (!same) {
        st.rawNames.clear();
        st.names.clear();
        st.fields.clear();
        for (int i = 0; i < n; ++i) {
            const char *raw = sqlite3_column_name(st.stmt, i);
            st.rawNames << QByteArray(raw ? raw : "");
            QString f = QString::fromUtf8(st.rawNames.last());
            f.remove(QLatin1Char('"'));
            st.names << f;
            indexFieldName(st.fields, f, i);
        }
    }
    m_fieldNames = st.names;
    m_fields = st.fields;
}

void Query::releaseStatement() {
    if (m_stmt) {
        if (m_stmt->stmt)
            sqlite3_reset(m_stmt->stmt);
        if (const std::shared_ptr<StatementCache> cache = m_cache.lock())
            cache->give(m_statementText, std::move(m_stmt), m_cacheGeneration);
        m_stmt.reset();
    }
    m_cache.reset();
    if (m_pgOwnsResult && m_pgResult)
        query_detail::clearPostgresResult(m_pgResult);
    m_pgOwnsResult = false;
    m_pgResult = nullptr;
    m_pgRows = 0;
    m_pgKinds.clear();
    m_lastTexts.clear();
    m_query.reset();
}

void Query::runPrepared() {
    if (m_pgDirect) {
        runPostgres();
        return;
    }
    const Connection::StatementWatch watch(m_connection);
    const bool ok = m_execText.isNull() ? m_query->exec() : m_query->exec(m_execText);
    if (m_shape->changesSchema)
        m_connection.schemaChanged();
    if (!ok) {
        const QSqlError e = m_query->lastError();
        // A statement that failed is not kept.
        m_cache.reset();
        m_query.reset();
        throw m_connection.failure(sqlErrorText(e), e.nativeErrorCode());
    }
}

void Query::open() {
    close();
    prepareAndBind();
    if (m_stmt) {
        stepFirst();
        m_open = true;
        readSqliteFields();
        m_rowsRead = m_onRow ? 1 : 0;
        if (m_fieldNames.isEmpty())
            m_onRow = false;
        return;
    }
    try {
        runPrepared();
    } catch (const DbError &e) {
        // A read outside a transaction that found the server gone is read
        // again once on a new connection: it wrote nothing, and the
        // reconnect is told to the clerk by the connection's listener.
        if (e.kind() != DbErrorKind::ConnectionLost || !m_connection.lost() || m_connection.inTransaction() ||
            !m_connection.reconnectIfLost())
            throw;
        prepareAndBind();
        runPrepared();
    }
    m_open = true;
    m_fieldNames.clear();
    m_fields.clear();
    if (m_pgDirect) {
        m_rowsAffected = query_detail::postgresRowsAffected(m_pgResult);
        readPostgresFields();
        m_rowsRead = 0;
        m_pgRow = 0;
        m_onRow = m_pgRows > 0;
        if (m_onRow)
            m_rowsRead = 1;
        return;
    }
    m_rowsAffected = m_query->numRowsAffected();
    if (m_connection.driver() == Driver::Postgres)
        readPostgresFields();
    if (!m_pgResult) {
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i) {
            m_fieldNames << rec.fieldName(i);
            indexFieldName(m_fields, m_fieldNames.last(), i);
        }
    }
    m_rowsRead = 0;
    m_onRow = m_query->isSelect() && m_query->next();
    if (m_onRow)
        m_rowsRead = 1;
}

namespace query_detail {

// How a PostgreSQL column is read straight from libpq's result: texts and
// whole numbers, which Qt's driver gives as QString, int and qint64 (or
// quint64 when not negative); every other type goes through Qt's driver.
enum PostgresKind : char { PgThroughQt = 0, PgText, PgInt, PgInt8 };

PostgresKind postgresKind(Oid type) {
    switch (type) {
    case 25:     // text
    case 1042:   // char(n)
    case 1043:   // varchar
        return PgText;
    case 21:     // int2
    case 23:     // int4
        return PgInt;
    case 20:     // int8
        return PgInt8;
    default:
        return PgThroughQt;
    }
}

// The libpq functions the reading needs. libpq is not linked: it and the
// libraries only it brings (TLS, LDAP, SASL, GnuTLS, ...; fifteen in all)
// would be loaded at every start, SQLite ones too. A PostgreSQL result exists only once Qt's
// driver, which links libpq, has connected, so the library is in the process
// by then and opening it only takes another reference.
struct LibPq {
    ExecStatusType (*resultStatus)(const PGresult *) = nullptr;
    int (*binaryTuples)(const PGresult *) = nullptr;
    int (*clientEncoding)(const PGconn *) = nullptr;
    const char *(*encodingToChar)(int) = nullptr;
    int (*nfields)(const PGresult *) = nullptr;
    char *(*fname)(const PGresult *, int) = nullptr;
    Oid (*ftype)(const PGresult *, int) = nullptr;
    int (*getisnull)(const PGresult *, int, int) = nullptr;
    int (*getlength)(const PGresult *, int, int) = nullptr;
    char *(*getvalue)(const PGresult *, int, int) = nullptr;
    // The statements run through libpq itself.
    PGresult *(*exec)(PGconn *, const char *) = nullptr;
    PGresult *(*prepare)(PGconn *, const char *, const char *, int, const Oid *) = nullptr;
    PGresult *(*execPrepared)(PGconn *, const char *, int, const char *const *, const int *, const int *,
                              int) = nullptr;
    PGresult *(*execParams)(PGconn *, const char *, int, const Oid *, const char *const *, const int *,
                            const int *, int) = nullptr;
    void (*clear)(PGresult *) = nullptr;
    char *(*errorMessage)(const PGconn *) = nullptr;
    char *(*resultErrorField)(const PGresult *, int) = nullptr;
    char *(*cmdTuples)(PGresult *) = nullptr;
    int (*ntuples)(const PGresult *) = nullptr;
    unsigned char *(*unescapeBytea)(const unsigned char *, size_t *) = nullptr;
    void (*freemem)(void *) = nullptr;
};

template <typename F> bool resolvePq(void *handle, const char *name, F &slot) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    return slot != nullptr;
}

// nullptr when the library cannot be had: the values then go through Qt's
// driver, as for every type not read straight.
const LibPq *libPq() {
    static const LibPq *const lib = []() -> const LibPq * {
        void *h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!h)
            return nullptr;
        static LibPq f;
        const bool all = resolvePq(h, "PQresultStatus", f.resultStatus) &&
                         resolvePq(h, "PQbinaryTuples", f.binaryTuples) &&
                         resolvePq(h, "PQclientEncoding", f.clientEncoding) &&
                         resolvePq(h, "pg_encoding_to_char", f.encodingToChar) &&
                         resolvePq(h, "PQnfields", f.nfields) && resolvePq(h, "PQfname", f.fname) &&
                         resolvePq(h, "PQftype", f.ftype) && resolvePq(h, "PQgetisnull", f.getisnull) &&
                         resolvePq(h, "PQgetlength", f.getlength) && resolvePq(h, "PQgetvalue", f.getvalue) &&
                         resolvePq(h, "PQexec", f.exec) && resolvePq(h, "PQprepare", f.prepare) &&
                         resolvePq(h, "PQexecPrepared", f.execPrepared) && resolvePq(h, "PQexecParams", f.execParams) &&
                         resolvePq(h, "PQclear", f.clear) && resolvePq(h, "PQerrorMessage", f.errorMessage) &&
                         resolvePq(h, "PQresultErrorField", f.resultErrorField) &&
                         resolvePq(h, "PQcmdTuples", f.cmdTuples) && resolvePq(h, "PQntuples", f.ntuples) &&
                         resolvePq(h, "PQunescapeBytea", f.unescapeBytea) && resolvePq(h, "PQfreemem", f.freemem);
        return all ? &f : nullptr;   // the library stays loaded for the life of the process
    }();
    return lib;
}

// A driver's handle is named by libpq's typedef or, as Qt 6 names types
// from the compiler, by the struct behind it.
bool isHandleOf(const QVariant &h, const char *typedefName, const char *structName) {
    return h.isValid() && (qstrcmp(h.typeName(), typedefName) == 0 || qstrcmp(h.typeName(), structName) == 0);
}

// The PGresult Qt's driver holds for the query. The query is not forward
// only, so the driver has fetched the whole result at once and this is the
// result of every row (in forward-only mode it would hold one row at a time).
PGresult *postgresResult(const QSqlQuery &query, const QSqlDatabase &db) {
    if (!query.isActive() || !query.isSelect() || query.isForwardOnly() || !query.result())
        return nullptr;
    const QVariant h = query.result()->handle();
    if (!isHandleOf(h, "PGresult*", "pg_result*"))
        return nullptr;
    PGresult *result = *static_cast<PGresult *const *>(h.constData());
    const LibPq *pq = libPq();
    if (!result || !pq || pq->resultStatus(result) != PGRES_TUPLES_OK || pq->binaryTuples(result))
        return nullptr;
    // Texts are read as UTF-8, as the driver asks the server to send them.
    const QVariant c = db.driver() ? db.driver()->handle() : QVariant();
    if (!isHandleOf(c, "PGconn*", "pg_conn*"))
        return nullptr;
    PGconn *conn = *static_cast<PGconn *const *>(c.constData());
    if (!conn || qstrcmp(pq->encodingToChar(pq->clientEncoding(conn)), "UTF8") != 0)
        return nullptr;
    return result;
}

// The fields of a PostgreSQL result as db::Query reads them, with the
// server's names and types they were made from.
struct PostgresFields {
    QByteArrayList rawNames;
    QList<Oid> types;
    QStringList names;
    QHash<QString, int> fields;
    QList<char> kinds;

    bool describes(const PGresult *result) const {
        const LibPq &pq = *libPq();   // there when a result is
        const int n = pq.nfields(result);
        if (rawNames.size() != n)
            return false;
        for (int i = 0; i < n; ++i)
            if (types[i] != pq.ftype(result, i) || rawNames[i] != pq.fname(result, i))
                return false;
        return true;
    }
};

// The fields of the last results of each statement text run on this thread:
// a result with the same names and types takes them over (shared copies)
// instead of making its names and their look-up again. Bounded.
PostgresFields &keptPostgresFields(const QString &sql) {
    thread_local QHash<QString, PostgresFields> kept;
    if (kept.size() >= 256 && !kept.contains(sql))
        kept.clear();
    return kept[sql];
}

} // namespace query_detail

void Query::readPostgresFields() {
    if (!m_pgDirect)
        m_pgResult = m_query ? postgresResult(*m_query, m_connection.sql()) : nullptr;
    if (!m_pgResult)
        return;
    PostgresFields &kept = keptPostgresFields(driverSql());
    if (!kept.describes(m_pgResult)) {
        const query_detail::LibPq &pq = *query_detail::libPq();   // there when a result is
        const int n = pq.nfields(m_pgResult);
        PostgresFields made;
        made.kinds.resize(n);
        for (int i = 0; i < n; ++i) {
            // The names as Qt's driver gives them in its record.
            made.rawNames << QByteArray(pq.fname(m_pgResult, i));
            made.types << pq.ftype(m_pgResult, i);
            made.names << QString::fromUtf8(made.rawNames.last());
            indexFieldName(made.fields, made.names.last(), i);
            made.kinds[i] = postgresKind(made.types.last());
        }
        kept = std::move(made);
    }
    m_fieldNames = kept.names;
    m_fields = kept.fields;
    m_pgKinds = kept.kinds;
}

// The value's text in the current row, or nullptr for NULL.
const char *Query::postgresValue(int index, int *length) const {
    const int row = postgresRow();
    const query_detail::LibPq &pq = *query_detail::libPq();
    if (pq.getisnull(m_pgResult, row, index))
        return nullptr;
    *length = pq.getlength(m_pgResult, row, index);
    return pq.getvalue(m_pgResult, row, index);
}

namespace query_detail {

// The driver's libpq connection, or nullptr.
PGconn *postgresConnection(Connection &c) {
    const QSqlDriver *driver = c.sql().driver();
    const QVariant h = driver ? driver->handle() : QVariant();
    if (!isHandleOf(h, "PGconn*", "pg_conn*"))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

bool postgresDirect(Connection &c) {
    const LibPq *pq = libPq();
    PGconn *conn = pq ? postgresConnection(c) : nullptr;
    return conn && qstrcmp(pq->encodingToChar(pq->clientEncoding(conn)), "UTF8") == 0;
}

void clearPostgresResult(PGresult *result) { libPq()->clear(result); }

int postgresRowsAffected(const PGresult *result) {
    if (!result)
        return 0;
    const char *tuples = libPq()->cmdTuples(const_cast<PGresult *>(result));
    return tuples ? int(std::strtol(tuples, nullptr, 10)) : 0;
}

// Whether a text prepares with its parameters' types left to the server
// (each takes its type from where it stands, as a quoted literal of unknown
// type does). Some do not: a parameter whose type nothing tells ("SELECT
// $1"), or one standing in "IS NULL" before it is compared ("($1 IS NULL OR
// D >= $1)"). Those run with their values written in, as before. Learnt
// once per process: the schema is the same for every connection.
enum class Preparable : char { Unknown, Yes, No };
std::mutex g_preparableMutex;
QHash<QString, Preparable> g_preparable;

Preparable preparable(const QString &sql) {
    std::lock_guard<std::mutex> lock(g_preparableMutex);
    return g_preparable.value(sql, Preparable::Unknown);
}

void notePreparable(const QString &sql, Preparable p) {
    std::lock_guard<std::mutex> lock(g_preparableMutex);
    if (g_preparable.size() > 20000)
        g_preparable.clear();
    g_preparable.insert(sql, p);
}

// The error of a statement as Qt's driver words it: the server's message,
// then its code.
QString postgresErrorText(PGconn *conn, const PGresult *result, QString *code) {
    const LibPq &pq = *libPq();
    QString message = QString::fromUtf8(pq.errorMessage(conn));
    const char *state = result ? pq.resultErrorField(result, 'C') : nullptr;   // PG_DIAG_SQLSTATE
    *code = state ? QString::fromLatin1(state) : QString();
    if (!code->isEmpty())
        message += QLatin1Char('(') + *code + QLatin1Char(')');
    return message.trimmed();
}

bool commandOk(const PGresult *r) {
    const ExecStatusType st = r ? libPq()->resultStatus(r) : PGRES_FATAL_ERROR;
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

// A plain command of the driver's connection (a savepoint); false when it failed.
bool postgresCommand(PGconn *conn, const char *sql) {
    PGresult *r = libPq()->exec(conn, sql);
    const bool ok = commandOk(r);
    libPq()->clear(r);
    return ok;
}

} // namespace query_detail

namespace query_detail {

// The text of a parameter's value as PostgreSQL receives it, into `out`;
// false (out left alone) for NULL. The same text as postgresValueText
// gives, texts and whole numbers without a QString in between (a text
// holding NUL was refused before).
bool postgresParamText(const QVariant &value, QByteArray &out) {
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isEmpty())
            return false;
        out = text.toUtf8();
        return true;
    }
    case QMetaType::LongLong:
        if (value.isNull())   // a NULL read from a column of the type
            return false;
        out.setNum(*static_cast<const qlonglong *>(value.constData()));
        return true;
    case QMetaType::Int:
        if (value.isNull())
            return false;
        out.setNum(*static_cast<const int *>(value.constData()));
        return true;
    case QMetaType::Bool:
        out.setNum(*static_cast<const bool *>(value.constData()) ? 1 : 0);
        return true;
    default: {
        const QVariant v = bindableValue(value);
        if (v.isNull())
            return false;
        out = postgresValueText(v).toUtf8();
        return true;
    }
    }
}

} // namespace query_detail

// Binds by position: the values' texts by parameter number for the
// statement prepared once per session and text, or, for a text that does not
// prepare, the values written into it as quoted literals (the driver's way).
void Query::bindPostgres() {
    using namespace query_detail;
    m_pgDirect = true;
    m_pgStatement.clear();
    m_pgText.clear();
    m_pgToPrepare = false;
    const size_t n = m_slotValues.size();
    m_pgParams.resize(n);
    m_pgNulls.assign(n, true);
    for (size_t k = 0; k < n; ++k) {
        if (postgresParamText(m_slotValues[k], m_pgParams[k]))
            m_pgNulls[k] = false;
    }
    // Without parameters the text runs as it stands.
    if (n == 0) {
        m_pgText = driverSql().toUtf8();
        return;
    }
    StatementCache &cache = m_connection.statements();
    if (!m_plannedForValues) {
        if (const QByteArray *name = cache.postgresStatement(m_shape, driverSql())) {
            m_pgStatement = *name;
            return;
        }
    }
    const Preparable known = preparable(driverSql());
    if (known == Preparable::No) {
        writePostgresValuesIn();
        return;
    }
    // A text of turned optional filters, or a read planned for its values,
    // that is known to prepare runs as the unnamed statement, its values
    // apart: the server plans it for them at every run.
    if (known == Preparable::Yes && (m_shape->r.postgresFiltersTurned || m_plannedForValues)) {
        m_pgText = driverSql().toUtf8();
        return;
    }
    // Prepared when it runs: a server gone by then is the run's failure.
    m_pgToPrepare = true;
}

// The values written into the text as quoted literals (the driver's way).
void Query::writePostgresValuesIn() {
    const RewrittenSql &shape = m_shape->r;
    QString text = shape.pieces.value(0);
    for (int k = 0; k < shape.slotNumbers.size(); ++k) {
        text += postgresLiteral(m_slotValues.at(size_t(shape.slotNumbers[k] - 1)));
        text += shape.pieces.value(k + 1);
    }
    m_pgText = text.toUtf8();
    m_pgParams.clear();
    m_pgNulls.clear();
}

// Prepares the text under a new name for the session, or learns that it
// does not prepare and writes its values in.
void Query::preparePostgres() {
    using namespace query_detail;
    const LibPq &pq = *libPq();
    PGconn *conn = postgresConnection(m_connection);
    m_pgToPrepare = false;
    StatementCache &cache = m_connection.statements();
    const Preparable known = preparable(driverSql());
    // Turned optional filters: tried as the unnamed statement, then run
    // unnamed (never kept as a plan of the session).
    const bool unnamed = m_shape->r.postgresFiltersTurned || m_plannedForValues;
    const QByteArray name = unnamed ? QByteArray("") : cache.newPostgresName();
    if (!unnamed && name.isEmpty()) {
        // As many prepared as a session should hold: sent with its values
        // apart all the same, unnamed (or written in when it would not
        // prepare).
        if (known == Preparable::Yes)
            m_pgText = driverSql().toUtf8();
        else
            writePostgresValuesIn();
        return;
    }
    // A text not known to prepare is tried under a savepoint inside a
    // transaction: its refusal must not end the caller's transaction.
    const bool guard = known == Preparable::Unknown && m_connection.inTransaction();
    if (guard && !postgresCommand(conn, "SAVEPOINT pilo_prepare")) {
        writePostgresValuesIn();
        return;
    }
    const QByteArray text = driverSql().toUtf8();
    PGresult *r = pq.prepare(conn, name.constData(), text.constData(), paramCount(), nullptr);
    const bool ok = commandOk(r);
    QString code;
    const QString error = ok ? QString() : postgresErrorText(conn, r, &code);
    pq.clear(r);
    if (guard)
        postgresCommand(conn, ok ? "RELEASE SAVEPOINT pilo_prepare"
                                 : "ROLLBACK TO SAVEPOINT pilo_prepare; RELEASE SAVEPOINT pilo_prepare");
    if (ok) {
        notePreparable(driverSql(), Preparable::Yes);
        if (unnamed) {
            m_pgText = text;
            return;
        }
        cache.notePostgresPrepared(m_shape, driverSql(), name);
        m_pgStatement = name;
        return;
    }
    // Refused for its parameters' types (class 42): written in from now on.
    // Anything else is the statement's failure.
    if (!code.startsWith(QLatin1String("42")) || (!guard && m_connection.inTransaction()))
        throw m_connection.failure(error, code);
    notePreparable(driverSql(), Preparable::No);
    writePostgresValuesIn();
}

void Query::runPostgres() {
    using namespace query_detail;
    const LibPq &pq = *libPq();
    PGconn *conn = postgresConnection(m_connection);
    if (!conn)
        throw m_connection.failure(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."), QString());
    const Connection::StatementWatch watch(m_connection);
    if (m_pgToPrepare)
        preparePostgres();
    std::vector<const char *> values(m_pgParams.size());
    std::vector<int> lengths(m_pgParams.size());
    for (size_t k = 0; k < m_pgParams.size(); ++k) {
        values[k] = m_pgNulls[k] ? nullptr : m_pgParams[k].constData();
        lengths[k] = int(m_pgParams[k].size());
    }
    PGresult *r = nullptr;
    if (!m_pgStatement.isEmpty())
        r = pq.execPrepared(conn, m_pgStatement.constData(), int(values.size()), values.data(), lengths.data(),
                            nullptr, 0);
    else if (!m_pgParams.empty())
        r = pq.execParams(conn, m_pgText.constData(), int(values.size()), nullptr, values.data(), lengths.data(),
                          nullptr, 0);
    else
        r = pq.exec(conn, m_pgText.constData());
    if (!commandOk(r)) {
        QString code;
        const QString error = postgresErrorText(conn, r, &code);
        if (r)
            pq.clear(r);
        throw m_connection.failure(error, code);
    }
    m_pgResult = r;
    m_pgOwnsResult = true;
    m_pgRows = pq.resultStatus(r) == PGRES_TUPLES_OK ? pq.ntuples(r) : 0;
}

// As Qt's PostgreSQL driver decodes the types it does not give as texts or
// whole numbers: NULL as a null value of the column's type.
QVariant Query::postgresQtValue(int index) const {
    using namespace query_detail;
    const LibPq &pq = *libPq();
    const Oid type = pq.ftype(m_pgResult, index);
    QMetaType meta;
    switch (type) {
    case 16:   // bool
        meta = QMetaType::fromType<bool>();
        break;
    case 26: case 24: case 28: case 29:   // oid, regproc, xid, cid
        meta = QMetaType::fromType<int>();
        break;
    case 1700: case 700: case 701:   // numeric, float4, float8
        meta = QMetaType::fromType<double>();
        break;
    case 1082:   // date
        meta = QMetaType::fromType<QDate>();
        break;
    case 1083: case 1266:   // time, timetz
        meta = QMetaType::fromType<QTime>();
        break;
    case 1114: case 1184:   // timestamp, timestamptz
        meta = QMetaType::fromType<QDateTime>();
        break;
    case 17:   // bytea
        meta = QMetaType::fromType<QByteArray>();
        break;
    default:
        meta = QMetaType::fromType<QString>();
    }
    const int row = postgresRow();
    if (pq.getisnull(m_pgResult, row, index))
        return QVariant(meta, nullptr);
    const char *val = pq.getvalue(m_pgResult, row, index);
    switch (meta.id()) {
    case QMetaType::Bool:
        return QVariant(val[0] == 't');
    case QMetaType::Int:
        return QVariant(int(std::strtol(val, nullptr, 10)));
    case QMetaType::Double: {
        char *end = nullptr;
        double d = std::strtod(val, &end);
        if (end == val || *end) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return QVariant();
        }
        return QVariant(d);
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QDateTime:
    {
        // As Qt's driver reads it: a zone of hours alone gets its minutes,
        // and the time is given as the local time.
        QString text = QString::fromLatin1(val);
        if (text.size() < 10)
            return QVariant(QDateTime());
        const QChar sign = text.at(text.size() - 3);
        if (sign == u'-' || sign == u'+')
            text += QLatin1String(":00");
        return QVariant(QDateTime::fromString(text, Qt::ISODate).toLocalTime());
    }
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char *data = pq.unescapeBytea(reinterpret_cast<const unsigned char *>(val), &length);
        QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(length));
        pq.freemem(data);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(val));
    }
}

void Query::exec() {
    close();
    prepareAndBind();
    if (m_stmt) {
        stepFirst();
        m_onRow = false;
        releaseStatement();
        return;
    }
    runPrepared();
    m_rowsAffected = m_pgDirect ? query_detail::postgresRowsAffected(m_pgResult) : m_query->numRowsAffected();
    if (m_query)
        m_query->finish();
    releaseStatement();
}

void Query::close() {
    if (m_query && (m_open || m_query->isActive()))
        m_query->finish();
    releaseStatement();
    m_open = false;
    m_onRow = false;
    m_fields.clear();
    m_fieldNames.clear();
}

void Query::next() {
    if (!m_onRow)
        return;
    if (m_stmt) {
        sqlite3_stmt *s = m_stmt->stmt;
        const int rc = s ? sqlite3_step(s) : SQLITE_MISUSE;
        m_onRow = rc == SQLITE_ROW;
        // The end, or a failure (read as the end, as Qt's driver did).
        if (!m_onRow && s)
            sqlite3_reset(s);
    } else if (m_pgDirect) {
        m_onRow = ++m_pgRow < m_pgRows;
    } else {
        m_onRow = m_query && m_query->next();
    }
    if (m_onRow)
        ++m_rowsRead;
}

int Query::rowCount() {
    if (!m_open)
        return 0;
    while (m_onRow)
        next();
    return m_rowsRead;
}

int Query::fieldCount() const { return static_cast<int>(m_fieldNames.size()); }

void Query::requireField(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("필드 %1번이 없습니다 (필드 %2개).").arg(index + 1).arg(fieldCount()));
}

QString Query::fieldName(int index) const {
    requireField(index);
    return m_fieldNames.at(index);
}

int Query::fieldIndex(const QString &name) const {
    const auto it = m_fields.constFind(name);
    if (it != m_fields.cend())
        return it.value();
    return m_fields.value(name.toLower(), -1);
}

QVariant Query::value(const QString &name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("필드 '%1'이(가) 없습니다.").arg(name));
    return value(i);
}

QVariant Query::value(int index) const {
    requireField(index);
    if (!m_onRow)
        return QVariant();
    if (!m_stmt) {
        if (m_pgDirect && m_pgResult && m_pgKinds[index] == PgThroughQt)
            return postgresQtValue(index);
        if (!m_pgResult || m_pgKinds[index] == PgThroughQt)
            return m_query ? m_query->value(index) : QVariant();
        // As Qt's PostgreSQL driver gives them, NULL as a null value of the
        // column's type.
        int length = 0;
        const char *v = postgresValue(index, &length);
        switch (m_pgKinds[index]) {
        case PgText:
            return v ? QVariant(QString::fromUtf8(v, length)) : QVariant(QMetaType::fromType<QString>());
        case PgInt:
            return v ? QVariant(static_cast<int>(std::strtol(v, nullptr, 10))) : QVariant(QMetaType::fromType<int>());
        default: {
            if (!v)
                return QVariant(QMetaType::fromType<qlonglong>());
            const QByteArrayView digits(v, length);
            if (v[0] == '-')
                return QVariant(digits.toLongLong());
            return QVariant(digits.toULongLong());
        }
        }
    }
    // As Qt's SQLite driver gives values: each by its storage class.
    sqlite3_stmt *s = m_stmt->stmt;
    if (!s)
        return QVariant();
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(s, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, index));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, index)),
                                   sqlite3_column_bytes(s, index)));
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(s, index));
        return QVariant(QString::fromUtf8(text ? text : "", sqlite3_column_bytes(s, index)));
    }
    }
}

bool Query::isNull(const QString &name) const {
    const QVariant v = value(name);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Query::str(const QString &name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("필드 '%1'이(가) 없습니다.").arg(name));
    return text(i);
}

QString Query::postgresText(int index, const char *v, int length) const {
    // The same bytes as the row the last text was made from (the whole
    // result stays in memory).
    LastText &last = lastText(index);
    const int row = postgresRow();
    const query_detail::LibPq &pq = *query_detail::libPq();
    if (last.kind == LastText::PgRow &&
        (last.whole == row || (pq.getlength(m_pgResult, int(last.whole), index) == length &&
                               pq.getisnull(m_pgResult, int(last.whole), index) == 0 &&
                               std::memcmp(pq.getvalue(m_pgResult, int(last.whole), index), v, size_t(length)) == 0))) {
        last.whole = row;
        return last.text;
    }
    last.kind = LastText::PgRow;
    last.whole = row;
    last.text = m_pgKinds[index] == PgText ? QString::fromUtf8(v, length) : QString::fromLatin1(v, length);
    return last.text;
}

QString Query::text(int index) const {
    requireField(index);
    sqlite3_stmt *s = m_stmt ? m_stmt->stmt : nullptr;
    if (m_pgResult && m_onRow && m_pgKinds[index] != PgThroughQt) {
        // Whole numbers come from the server in the form QString::number
        // writes them.
        int length = 0;
        const char *v = postgresValue(index, &length);
        return v ? postgresText(index, v, length) : QString();
    }
    if (!s) {
        const QVariant v = value(index);
        return v.isNull() ? QString() : v.toString();
    }
    if (!m_onRow)
        return QString();
    // The text value() would give, without the QVariant in between. The
    // cell is read as SQLite's value, once (each column call takes the
    // connection's mutex; the connection is used by this thread only).
    sqlite3_value *cell = sqlite3_column_value(s, index);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(cell);
        LastText &last = lastText(index);
        if (last.kind != LastText::Whole || last.whole != v) {
            last.kind = LastText::Whole;
            last.whole = v;
            last.text = QString::number(v);
        }
        return last.text;
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(cell)).toString();
    case SQLITE_NULL:
        return QString();
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char *>(sqlite3_value_blob(cell)), sqlite3_value_bytes(cell));
    default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        if (!t)
            t = "";
        const int n = sqlite3_value_bytes(cell);
        LastText &last = lastText(index);
        if (last.kind != LastText::Utf8 || last.bytes.size() != n ||
            std::memcmp(last.bytes.constData(), t, size_t(n)) != 0) {
            last.kind = LastText::Utf8;
            last.bytes.resize(n);
            std::memcpy(last.bytes.data(), t, size_t(n));
            last.text = QString::fromUtf8(t, n);
        }
        return last.text;
    }
    }
}

bool Query::utf8Cell(int index, QByteArrayView *bytes) const {
    // The grid's read, less SQLite's whole numbers, which come without a
    // text of their own (the caller makes it).
    QByteArrayView cell;
    bool isWhole = false;
    qint64 whole = 0;
    if (!gridCell(index, &cell, &isWhole, &whole) || (isWhole && m_stmt))
        return false;
    *bytes = cell;
    return true;
}

bool Query::gridCell(int index, QByteArrayView *bytes, bool *isWhole, qint64 *whole) const {
    requireField(index);
    if (!m_onRow)
        return false;
    if (m_stmt) {
        sqlite3_stmt *s = m_stmt->stmt;
        if (!s)
            return false;
        switch (sqlite3_column_type(s, index)) {
        case SQLITE_INTEGER:
            *whole = sqlite3_column_int64(s, index);
            *isWhole = true;
            *bytes = QByteArrayView();
            return true;
        case SQLITE_NULL:
            *isWhole = false;
            *bytes = QByteArrayView();
            return true;
        case SQLITE_TEXT: {
            const char *t = reinterpret_cast<const char *>(sqlite3_column_text(s, index));
            *isWhole = false;
            *bytes = t ? QByteArrayView(t, sqlite3_column_bytes(s, index)) : QByteArrayView();
            return true;
        }
        default:
            return false;
        }
    }
    if (!m_pgResult || m_pgKinds[index] == PgThroughQt)
        return false;
    int length = 0;
    const char *v = postgresValue(index, &length);
    *bytes = v ? QByteArrayView(v, length) : QByteArrayView();
    *isWhole = v && m_pgKinds[index] != PgText;
    if (*isWhole)
        *whole = bytes->toLongLong();
    return true;
}

qint64 Query::int64(const QString &name) const { return toInt64(value(name)); }

qint64 Query::int64(int index) const {
    requireField(index);
    if (!m_onRow)
        return 0;
    if (m_stmt) {
        if (sqlite3_stmt *s = m_stmt->stmt) {
            switch (sqlite3_column_type(s, index)) {
            case SQLITE_INTEGER:
                return sqlite3_column_int64(s, index);
            case SQLITE_NULL:
                return 0;
            default:
                break;   // a real or a text: as value() reads it
            }
        }
    } else if (m_pgResult && (m_pgKinds[index] == PgInt || m_pgKinds[index] == PgInt8)) {
        int length = 0;
        const char *v = postgresValue(index, &length);
        return v ? QByteArrayView(v, length).toLongLong() : 0;
    }
    return toInt64(value(index));
}

double Query::number(const QString &name) const {
    const QVariant v = value(name);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 toInt64(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const QString s = v.toString().trimmed();
    const qint64 j = s.toLongLong(&ok);
    if (ok)
        return j;
    const double d = s.toDouble(&ok);
    if (ok && std::isfinite(d))
        return static_cast<qint64>(std::llround(d));
    return 0;
}

} // namespace db
