#pragma once
// A read (or a plain statement) with :name parameters. A name used twice is
// one value; an empty text binds as NULL; field names are looked up
// case-insensitively. After open() the query stands on its first row, and
// eof() tells when it has gone past the last (or there was none):
//
//   db::Query q(conn, "SELECT ... WHERE EVENT_NO = :aEventNo");
//   q.setParam("aEventNo", no);
//   for (q.open(); !q.eof(); q.next()) use(q.str("EVENT_NAME"));
#include "db/connection.h"

#include <QByteArrayView>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct pg_result;   // libpq's PGresult

namespace db {

// The SQL text with every :name replaced by the driver's numbered placeholder
// (:pN on SQLite, $N on PostgreSQL), one number per distinct name, so a name
// written twice is one value. Text in quotes, comments and "::" casts are
// left alone; comments become a space.
struct RewrittenSql {
    QString sql;
    QStringList names;     // upper-cased, in number order
    QStringList written;   // as first written
    QHash<QString, QString> keys;   // each spelling written -> its upper-cased name
    // The text split at the placeholders: pieces[0], slot 0, pieces[1], ...
    // (slotNumbers hold the 1-based number of each placeholder).
    QStringList pieces;
    QList<int> slotNumbers;
    // PostgreSQL: optional filters written condition first (see
    // rewriteNamedParameters). Such a text runs as the session's unnamed
    // statement, planned for its values at each run as a text with its
    // values written in is: a plan kept for one search without a filter
    // would serve the next one with it.
    bool postgresFiltersTurned = false;
    // Optional filters "(:name IS NULL OR <condition>)" in `sql`: the span of
    // "name IS NULL OR " after the parenthesis, by the parameter's number.
    struct OptionalFilter {
        int number = 0;
        int from = 0;     // first character after "("
        int length = 0;   // of ":pN IS NULL OR "
    };
    QList<OptionalFilter> optionalFilters;
};
// SQLite plans a statement before it sees its values, so an optional filter
// hides the condition from the indexes. With the values known, the filters
// whose parameter is given are narrowed to their condition: "(:d IS NULL OR
// D >= :d)" becomes "(D >= :d)", the same rows when :d is not NULL. Returns
// the text unchanged when nothing is given.
QString narrowOptionalFilters(const RewrittenSql &r, const QList<bool> &givenByNumber);
RewrittenSql rewriteNamedParameters(const QString &sql, Driver driver);
// How a value is bound: an empty text (or an invalid value) becomes NULL.
QVariant bindableValue(const QVariant &value);
// A value as PostgreSQL receives it: NULL or a quoted literal.
QString postgresLiteral(const QVariant &value);
// A value read as a whole number: NULL or not a number -> 0; "12.0" -> 12.
qint64 toInt64(const QVariant &value);

struct QueryShape;   // a text as db::Query runs it (query.cpp)

// A statement text made ready once for a caller that runs it many times
// (its parameters numbered, its driver's form written): db::Query takes it
// without looking the text up again. Made for one driver.
class QueryText {
public:
    QueryText() = default;
    QueryText(const QString &sql, Driver driver);
    bool isNull() const { return !m_shape; }
    const QString &sql() const;
    // The numbered parameters, in the order of their first use.
    int paramCount() const;
    QStringList paramNames() const;   // as first written, by number
    const std::shared_ptr<const QueryShape> &shape() const { return m_shape; }

private:
    std::shared_ptr<const QueryShape> m_shape;
};

// Streams forward only: each row is read once, in order.
class Query {
public:
    explicit Query(Connection &connection, const QString &sql = QString());
    // The text made ready before; made for the connection's driver.
    Query(Connection &connection, const QueryText &text);
    ~Query();

    void setSql(const QString &sql);          // closes the query; keeps parameter values
    const QString &sql() const { return m_sql; }
    QStringList paramNames() const;           // as written in the SQL, first occurrence order

    // Sets a parameter; name without ':', case-insensitive. Text that is empty
    // binds as NULL. A parameter never set binds as NULL.
    Query &setParam(const QString &name, const QVariant &value);
    // Sets the parameter numbered `number` (1 for the first name the text
    // uses, 2 for the next other one, ...), as setParam does by its name.
    Query &bind(int number, const QVariant &value);
    // The values set, by upper-cased name (to run the same read again).
    QHash<QString, QVariant> paramValues() const;

    // PostgreSQL: each run is planned for its own values (sent apart, as the
    // unnamed statement), never by a statement prepared once for the session, whose plan
    // the server makes without the values from its sixth run on. For a read
    // whose best plan depends on a value, such as a search pattern that may
    // match every row or a few. Kept across setSql; nothing on SQLite.
    void setPlannedForValues(bool on) { m_plannedForValues = on; }

    void open();                              // runs a SELECT and stands on the first row
    void exec();                              // runs any statement; rowsAffected() after
    void close();
    bool isOpen() const { return m_open; }

    bool eof() const { return !m_onRow; }
    void next();
    // Reads all remaining rows; returns how many rows the result had in all.
    int rowCount();

    // Reads by column number (0 for the first) throw DbError for a number
    // that is no column of the result (negative, past the last, or any on a
    // query not open), as the reads by name do for a name that is none.
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString &name) const;    // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    QVariant value(const QString &name) const;    // throws DbError for an unknown field
    QVariant value(int index) const;
    bool isNull(const QString &name) const;
    QString str(const QString &name) const;       // NULL -> ""
    // As str(), by position. A value equal to the one text(index) gave last
    // in this result (the column's value in an earlier row, most often the
    // row before) gives a shared copy of that text instead of a new one.
    QString text(int index) const;
    // The cell's text as UTF-8 bytes straight from the result, the same
    // text as text(index) gives (NULL: empty), valid until the next step or
    // close: for a text or NULL cell of SQLite, and a text, whole-number or
    // NULL cell of PostgreSQL. False, with nothing set, for any other kind:
    // read text() then.
    bool utf8Cell(int index, QByteArrayView *bytes) const;
    // The cell as a grid keeps it: a whole number (SQLite's INTEGER class, a
    // PostgreSQL integer column) with *isWhole set and the number in *whole,
    // its digits in *bytes on PostgreSQL (empty on SQLite, which holds none);
    // any other text or NULL as utf8Cell gives it (the same text as text(index)). False, with nothing set,
    // for a cell of another kind: read value() then.
    bool gridCell(int index, QByteArrayView *bytes, bool *isWhole, qint64 *whole) const;
    qint64 int64(const QString &name) const;      // NULL or not a number -> 0
    // As int64(name), by position (fieldIndex once, then this per row): a
    // whole number of the result read without a QVariant.
    qint64 int64(int index) const;
    double number(const QString &name) const;     // NULL -> 0
    int rowsAffected() const { return m_rowsAffected; }

private:
    void requireField(int index) const;   // throws DbError for no column of the result
    void prepareAndBind();
    void runPrepared();
    void bindSqlite();
    void stepFirst();
    void readSqliteFields();
    [[noreturn]] void failSqlite(int rc);
    void releaseStatement();
    void readPostgresFields();
    // PostgreSQL through libpq on the driver's connection (see query.cpp).
    void bindPostgres();
    void runPostgres();
    void preparePostgres();
    void writePostgresValuesIn();
    QVariant postgresQtValue(int index) const;   // a column of a type Qt's driver decodes
    int postgresRow() const { return m_pgDirect ? m_pgRow : (m_query ? m_query->at() : 0); }
    const char *postgresValue(int index, int *length) const;
    QString postgresText(int index, const char *value, int length) const;   // value not NULL
    // The text text(i) gave last for each column of the open result, with
    // what it was made from: a whole number, SQLite's UTF-8 bytes (copied,
    // the statement's own are gone with the next step) or the PostgreSQL
    // result's row.
    struct LastText {
        enum Kind : char { None, Whole, Utf8, PgRow } kind = None;
        qint64 whole = 0;      // Whole: the number; PgRow: the row
        QByteArray bytes;      // Utf8
        QString text;
    };
    LastText &lastText(int index) const {
        if (m_lastTexts.size() <= size_t(index))
            m_lastTexts.resize(size_t(m_fieldNames.size()));
        return m_lastTexts[size_t(index)];
    }
    void useShape(std::shared_ptr<const QueryShape> shape);
    int paramCount() const { return int(m_slotValues.size()); }
    const QString &driverSql() const;     // with positional placeholders
    Connection &m_connection;
    QString m_sql;
    // The text as run: rewritten with positional placeholders, its names by
    // number (upper-cased), its pieces, whether it changes the schema.
    std::shared_ptr<const QueryShape> m_shape;
    QString m_statementText;              // SQLite: the text prepared (optional filters narrowed)
    QString m_execText;                   // text run without prepare, when set
    // SQLite: the statement run on the connection's handle, and the cache it
    // goes back to.
    SqliteStatementPtr m_stmt;
    std::weak_ptr<StatementCache> m_cache;
    quint64 m_cacheGeneration = 0;
    // The values by parameter number (index 0: :1st name), and whether each
    // was set; values of names the text does not use, by upper-cased name
    // (kept for a later setSql).
    std::vector<QVariant> m_slotValues;
    std::vector<bool> m_slotSet;
    QHash<QString, QVariant> m_otherValues;
    // Qt's driver: schema changes, and PostgreSQL without libpq of its own
    // (made when used).
    std::unique_ptr<QSqlQuery> m_query;
    // PostgreSQL: the whole result behind m_query (fetched at once, the
    // query stands on row m_query.at()), and how each column is read from
    // it: 0 through Qt's driver, else one of the kinds in query.cpp.
    pg_result *m_pgResult = nullptr;
    QList<char> m_pgKinds;
    // PostgreSQL statements sent through libpq itself (every one but the
    // schema's changes): the parameters' texts by number (null: NULL), the
    // name of the prepared statement run (empty: the text as it stands,
    // values written into it), the result this query owns and its row.
    bool m_pgDirect = false;
    std::vector<QByteArray> m_pgParams;
    std::vector<bool> m_pgNulls;
    QByteArray m_pgStatement;
    QByteArray m_pgText;
    bool m_pgToPrepare = false;
    bool m_plannedForValues = false;
    bool m_pgOwnsResult = false;
    int m_pgRow = 0;
    int m_pgRows = 0;
    QHash<QString, int> m_fields;         // lower-cased, as returned and upper-cased name -> index
    QStringList m_fieldNames;
    mutable std::vector<LastText> m_lastTexts;   // emptied when the result goes
    bool m_open = false;
    bool m_onRow = false;
    int m_rowsAffected = 0;
    int m_rowsRead = 0;
};

} // namespace db
