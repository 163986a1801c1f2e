#pragma once
// Shared pieces of the banquet-contract procedures: converting the text
// parameters to column values, writing a row from the parameters that were
// passed, history snapshots and the contract's version.
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace schema::contract_detail {

enum class ColKind {
    Text,       // stored as sent
    Integer,    // counts and amounts: decimal text of a whole number
    Date,       // "YYYYMMDD"
    Time,       // "HHMM"
    Protected,  // personal data, stored protected with the installation's key
};

struct Col {
    QString column;
    QString param;
    ColKind kind = ColKind::Text;
    QStringList allowed = {};   // for codes: the values accepted besides empty
    // Integer: the largest value accepted (counts: their digits); every
    // Integer is refused below 0. Text: the most characters (0: no limit).
    qint64 maxValue = 0;
    int maxChars = 0;
};

// The bounds of the line and header figures.
inline constexpr qint64 kMaxAmount = 999'999'999'999'999'999LL;   // 18 digits, whole won
inline constexpr qint64 kMaxNights = 99;
inline constexpr qint64 kMaxRooms = 999;
inline constexpr qint64 kMaxPersons = 9999;

using Values = QList<QPair<QString, QVariant>>;   // column -> value to bind

// The value of one parameter for its column: NULL for empty; a whole number
// for Integer; protected text for Protected. Returns an error text (and
// leaves `out` alone) when the value does not fit the column.
QString convert(db::Connection &c, const Col &col, const QVariant &raw, QVariant &out);

// The columns whose parameters the caller passed, converted. Collects every
// error text into `errors` (one line each).
Values passedValues(db::ProcedureCall &call, const QList<Col> &cols, QStringList &errors);

// Throws db::ProcedureError with the collected texts when there are any.
void refuseOnErrors(const QStringList &errors);

// The AD010MS columns the sales-staff procedures write, by parameter
// (registration_procedures.cpp).
QList<Col> salesStaffColumns();

// Audit columns: U_EMP_NO, U_IP and U_DATE (the database's time).
Values auditValues(db::ProcedureCall &call);
QString nowStamp(db::Connection &c);   // "YYYYMMDDHHMMSS", the database's clock
QString todayYmd(db::Connection &c);   // "YYYYMMDD", the database's clock

// INSERT, or UPDATE of the given columns when a row with the key exists.
// Runs as one statement (ON CONFLICT), so two writers of one key never
// meet a duplicate. Returns true when the row was new (one more statement,
// to look first).
bool upsert(db::Connection &c, const QString &table, const Values &key, const Values &values,
            const Values &insertOnly = {});
// The same write without looking first, for callers that need not know.
void upsertRow(db::Connection &c, const QString &table, const Values &key, const Values &values,
               const Values &insertOnly = {});
bool rowExists(db::Connection &c, const QString &table, const Values &key);
int updateRow(db::Connection &c, const QString &table, const Values &key, const Values &values,
              const QString &extraCondition = QString(), const QVariant &extraValue = QVariant());
// A column of an insert given by an expression of the statement, which may
// name the inserted values as :v_COLUMN.
struct ComputedColumn {
    QString column;
    QString expression;
};
// Inserts the row. With `unlessStored` a row of its key that is stored is
// left as it is (ON CONFLICT DO NOTHING: for tables with no other unique
// key), one that another transaction is writing waited for. Returns the rows
// inserted.
int insertRow(db::Connection &c, const QString &table, const Values &values, const ComputedColumn &computed = {},
              bool unlessStored = false);

// A row whose key the user changed on the screen: the caller passes the key
// it was stored under as "AOLD_" + column. storedKey gives that key (a key
// column without such a value keeps the key's own value).
Values storedKey(db::ProcedureCall &call, const Values &key);
// Moves the row stored under storedKey(call, key) to `key` when the two
// differ, leaving every other column as it is: refused with `taken` when a
// row already holds `key`, and with `missing` when no row is stored under
// the old key any more (another workstation deleted it): the caller would
// otherwise write the row under the new key over whatever holds it. Returns
// true when the row was moved; false when the key did not change.
bool moveStoredRow(db::ProcedureCall &call, const QString &table, const Values &key, const QString &taken,
                   const QString &missing);

// Copies the columns of the row of `table` with the key into `historyTable`.
void snapshot(db::Connection &c, const QString &table, const QString &historyTable,
              const QStringList &columns, const Values &key);
// upsertRow, then snapshot of the row as written: on PostgreSQL one
// statement (the history row made of what the write returned), on SQLite
// the two.
void upsertWithSnapshot(db::Connection &c, const QString &table, const QString &historyTable, const Values &key,
                        const Values &values, const QStringList &columns);
// The statements of upsertWithSnapshot for one table, history table, key
// and columns written, made once by the caller that writes many rows of
// them: their values are then bound by position (the key's, then the
// columns'), not by name.
struct SnapshotWrite {
    QString table, historyTable;
    Values key;              // the key's columns (their values as first given)
    QStringList valueColumns;
    QStringList columns;     // copied into the history table
    db::QueryText write;     // PostgreSQL: the write and its snapshot; SQLite: the write
    db::QueryText snapshot;  // SQLite: the snapshot
    bool byPosition = false; // the texts number their values as bound
};
SnapshotWrite snapshotWrite(db::Connection &c, const QString &table, const QString &historyTable, const Values &key,
                            const QStringList &valueColumns, const QStringList &columns);
// As upsertWithSnapshot, with `values` for w.valueColumns in that order
// (`more` after them, for the columns that follow).
void upsertWithSnapshot(db::Connection &c, const SnapshotWrite &w, const Values &key, const Values &values,
                        const Values &more = {});

// A room line's amount as the contract screen works it out: rooms times the
// sum over the nights from the check-in date of the weekday price, or the
// weekend price for the nights of Friday and Saturday. False when the
// amount does not fit 64 bits. No night or no room gives 0.
bool roomLineAmount(const QDate &checkin, qint64 nights, qint64 rooms, qint64 weekdayPrice, qint64 weekendPrice,
                    qint64 *out);

bool isEventNo(const QString &eventNo);   // ten digits beginning with "41"
bool isDigitText(const QString &s);       // ASCII digits only, not empty
bool isYmdText(const QString &s);         // "YYYYMMDD" of a real day
// The day of a "YYYYMMDD" text, as QDate::fromString(s, "yyyyMMdd") reads
// it (eight digits read by hand).
QDate ymdDate(const QString &s);

// The contract's header must exist for its lines to be written.
void requireHeader(db::Connection &c, const QString &eventNo);
// Both at once, for a line write: raises the stored header's version in one
// statement and refuses as requireHeader does when no header is stored.
// Raised once per transaction: later calls in the same transaction (the
// save's lines after its header) leave the version alone.
void raiseVersionOfStoredHeader(db::Connection &c, const QString &eventNo);
// The header procedure's own write raised the version in this transaction.
void noteVersionRaised(db::Connection &c, const QString &eventNo);

} // namespace schema::contract_detail
