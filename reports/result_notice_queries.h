#pragma once
// The banquet result notice's data: one set of queries that the screen
// (TfrmFDS010) and its print (TfrmFDP010) both read.
//
// The notice is made of sections. Each is one query whose column aliases are
// the captions its header row shows, read by position (the seminar rooms'
// two "시간" stay two columns); rows come by line number, sales rows by date
// and outlet code. Values are kept as the database gives them (dates
// "yyyymmdd", amounts plain 64-bit whole won); the print formats them with
// formatForPrint.
//
// Sums of payments follow the module's money rule (app/money_rule.h):
// summary lines (151, 401) and a deposit's own payment lines never count, the
// advance transfer (420) that applies a deposit does; the settlement
// counter's receipts are the 정산액, never an outlet's payment.
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace reports::result_notice {

enum class CellKind { Text, Date, Amount };

// One section as it is declared: its title on screen and in print, its SQL,
// what each column holds and the column widths of screen and print (form
// pixels). printCaptions, when set, replace the query's captions in print.
struct SectionSpec {
    QString title;
    QString printTitle;
    QString sql;
    QList<CellKind> kinds;
    QList<int> screenWidths;
    QList<int> printWidths;
    QStringList printCaptions;
    QString upjangType;   // bound to :upjang_type when set
};

// A section as read: its captions (the query's aliases, by position) and its
// rows of values as text. Empty (rows empty) when the query found nothing.
struct Section {
    const SectionSpec *spec = nullptr;
    QStringList captions;
    QList<QStringList> rows;
    bool isEmpty() const { return rows.isEmpty() || rows.first().value(0).isEmpty(); }
};

// The six contract sections (rooms, golf, food and beverage, ancillary
// outlets, sports, seminar rooms: the lines in use, which add up to the
// settlement block's 계약총액, app/contract_total.h), the seven sales
// sections (outlet types 10, 20, 30, 40, 50, 60, 70) and the settlement
// block, in the notice's order.
const QList<SectionSpec> &contractSpecs();
const QList<SectionSpec> &salesSpecs();
const SectionSpec &settlementSpec();

// The header query: one row per contract, its columns named by the hints of
// the header's value labels (EVENT_NO, CONFIRM_DATE, CHANGE_DATE, ...).
QString headerSql();
// The lookup over the contracts: title row, then number, name, group.
QString eventLookupSql();

// The header's columns and their texts, in query order; found is false when
// no contract has the number.
struct Header {
    bool found = false;
    QStringList columns;
    QStringList values;
    QString value(const QString &column) const;
};
Header readHeader(db::Connection &c, const QString &eventNo);

// Runs a section's query for the number. Throws db::DbError on a database
// failure and std::overflow_error for an amount that does not fit 64 bits.
Section readSection(db::Connection &c, const SectionSpec &spec, const QString &eventNo);

// The whole notice read at once (for a number without a contract: no
// header, empty sections and a settlement of zeros).
struct Notice {
    Header header;
    QList<Section> contract;
    QList<Section> sales;
    Section settlement;
};
Notice readNotice(db::Connection &c, const QString &eventNo);

// A value as the print shows it: dates "yyyy-mm-dd", amounts with thousands
// separators (any 64-bit amount), other texts as they are.
QString formatForPrint(CellKind kind, const QString &value);

} // namespace reports::result_notice
