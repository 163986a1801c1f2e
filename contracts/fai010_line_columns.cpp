/*
 * Builds the grid columns of each line kind from its spec, one column for each spec column in spec
 * order. The column_kind helpers defined here also build the information grids' columns. The
 * caption, overview-width, amount-cell and revise-cell functions are plain look-ups into the
 * kind's spec. sumInUse totals the amounts of the lines marked in use and reports overflow instead
 * of wrapping.
 */
#include "contracts/fai010_line_columns.h"

namespace contracts::fai010 {

using platform::FooterKind;
using platform::GridColumn;
namespace pc = platform::cols;

namespace fai010_columns_detail {
GridColumn use() {
    GridColumn c = pc::Check(QStringLiteral("STATUS_CODE"), QStringLiteral("사용"), 36);
    // A check column, so STATUS_CODE shows as a box rather than as text.
    c.readOnly = true;   // toggled by a click of the line editor, never typed
    return c;
}
// KEY_SEQ is always hidden, whatever the spec's hidden flag says.
GridColumn seq() { return pc::Integer(QStringLiteral("KEY_SEQ"), QStringLiteral("Seq"), 40).withHidden(); }
using namespace column_kind;
} // namespace fai010_columns_detail

namespace column_kind {
GridColumn text(const char *name, const QString &title, int width) {
    return pc::Text(QString::fromLatin1(name), title, width);
}
GridColumn money(const char *name, const QString &title, int width) {
    GridColumn c = pc::Money(QString::fromLatin1(name), title, width);
    // "0," groups thousands with no decimals, so 1234567 shows as 1,234,567.
    c.format = QStringLiteral("0,");
    return c;
}
GridColumn count(const char *name, const QString &title, int width) {
    return pc::Integer(QString::fromLatin1(name), title, width).withAlign(Qt::AlignRight | Qt::AlignVCenter);
}
// Dates take no width argument; every date column is 80 wide.
GridColumn date(const char *name, const QString &title) { return pc::Date(QString::fromLatin1(name), title, 80); }
GridColumn time(const char *name, const QString &title, int width) {
    return pc::Time(QString::fromLatin1(name), title, width);
}
} // namespace column_kind

QList<GridColumn> lineColumns(LineKind kind) {
    using namespace fai010_columns_detail;
    QList<GridColumn> cols;
    for (const app::LineColumnSpec &s : lineKindSpec(kind).columns) {
        const QString title = QString::fromUtf8(s.title);
        GridColumn c;
        switch (s.type) {
        case app::CellType::Seq: c = seq(); break;
        case app::CellType::Use: c = use(); break;
        case app::CellType::Text: c = text(s.name, title, s.width); break;
        case app::CellType::Money: c = money(s.name, title, s.width); break;
        case app::CellType::Count: c = count(s.name, title, s.width); break;
        case app::CellType::Date: c = date(s.name, title); break;
        case app::CellType::Time: c = time(s.name, title, s.width); break;
        }
        // A Seq column is already hidden by seq(), so only the other types need the spec's flag.
        if (s.hidden && s.type != app::CellType::Seq)
            c.withHidden();
        // Amount columns get a summed footer in the same thousands format.
        if (s.amount)
            c.withFooter(FooterKind::Sum, QStringLiteral("0,"));
        cols << c;
    }
    for (GridColumn &c : cols)
        c.readOnly = true;   // lines are edited through the panel above the grid
    return cols;
}

int overviewColumnCount(LineKind kind) { return lineKindSpec(kind).overviewColumns; }

// The first overviewColumns columns of the full list; mid stops at the list's end if the count is
// larger.
QList<GridColumn> overviewColumns(LineKind kind) { return lineColumns(kind).mid(0, overviewColumnCount(kind)); }

int amountColumn(LineKind kind) { return lineKindSpec(kind).amountCell; }

int reviseColumn(LineKind kind) { return lineKindSpec(kind).reviseCell; }

QString linePageCaption(LineKind kind) { return QString::fromUtf8(lineKindSpec(kind).pageCaption); }

QString historyPageCaption(LineKind kind) { return QString::fromUtf8(lineKindSpec(kind).historyCaption); }

qint64 sumInUse(const QList<QStringList> &rows, LineKind kind, bool *fits) {
    return sumInUse(lineRecords(kind, rows), fits);
}

// fits may be null. When it is given, it starts true and turns false only on overflow.
qint64 sumInUse(const QList<LineRecord> &lines, bool *fits) {
    qint64 total = 0;
    if (fits)
        *fits = true;
    for (const LineRecord &line : lines) {
        // Only lines whose use is exactly "Y" count; any other value, including empty, is skipped.
        if (line.use() != QLatin1String("Y"))
            continue;
        bool ok = false;
        const qint64 v = line.amountText().trimmed().toLongLong(&ok);
        // An amount that does not parse, such as a blank cell, adds nothing. The amounts "1000",
        // "x" and "250" on lines in use total 1250. On overflow the total is dropped and 0 is
        // returned.
        if (ok && !checked::add(total, v, &total)) {
            if (fits)
                *fits = false;
            return 0;
        }
    }
    return total;
}

namespace checked {

bool golfAmount(qint64 players, qint64 greenFee, qint64 cartFee, qint64 *out) {
    qint64 fees = 0;
    // Green fee times players, plus the cart fee once. For example, 4 × 150000 + 80000 = 680000.
    // add runs only when the multiplication fits, and false means either step overflowed.
    return multiply(players, greenFee, &fees) && add(fees, cartFee, out);
}

} // namespace checked

} // namespace contracts::fai010
