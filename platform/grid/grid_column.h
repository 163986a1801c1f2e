#pragma once
// Columns of the module's grid: what a screen declares about each column
// (title, width, alignment, data type, read-only and hidden flags, display
// format, edit mask, footer) and the small value types the grid hands to its
// listeners.
#include <QColor>
#include <QString>
#include <Qt>

namespace platform {

// Data type of a column. Cells always hold text; the type decides how the
// text is edited, compared when sorting, summed in a footer and exported.
enum class DataType {
    Text,
    Char,
    Boolean,    // a check box; the cell holds GridColumn::checkedValue or uncheckedValue
    Byte,       // 8-bit unsigned
    Short,      // 8-bit signed
    Small,      // 16-bit signed
    Word,       // 16-bit unsigned
    Long,       // 32-bit signed
    Int64,      // 64-bit signed (money, event numbers)
    Float,      // double
    Date,
    Time,
    DateTime,
    Picture,
};

bool isIntegerType(DataType t);   // Byte .. Int64
bool isNumericType(DataType t);   // the integer types and Float

// State of a grid row. The grid sets Changed or Inserted when a row is posted.
namespace RowState {
constexpr int None = 0;
constexpr int Changed = 1;
constexpr int Inserted = 2;
constexpr int Deleted = 3;
} // namespace RowState

enum class FooterKind {
    None,
    Sum,      // total of the column's numbers
    Count,    // number of rows
    Text,     // GridFooter::text as it stands
    Custom,   // whatever the screen writes with Grid::setFooterText
};

enum class SortMark { None, Ascending, Descending };

struct GridFooter {
    FooterKind kind = FooterKind::None;
    QString text;        // for FooterKind::Text
    QString format;      // display format of a computed value ("#,##0"); empty = plain
    int alignment = 0;   // 0 = the column's alignment
    QColor color;        // text colour; invalid = the palette's
    QColor background;   // invalid = the button face colour
    bool sunken = false;
    int marginTop = 0;
    int marginRight = 0;
};

struct GridColumn {
    QString name;        // field name the column shows (optional)
    QString title;
    int width = 80;      // pixels
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    DataType type = DataType::Text;
    int dataWidth = 0;   // the most characters an editor accepts; 0 = no limit
    // Display format: "#,##0" or "0," (thousands separators), "#,##0.00"
    // (two decimals), or a mask such as "9999-99-99" or "99:99" that places
    // the stored characters between its literals.
    QString format;
    // Edit mask: the cell is edited through this mask and stored without its
    // literals ("9999-99-99" stores "20261215"). Placeholders: 0 digit,
    // 9 optional digit, # digit or sign, L letter, l optional letter, A letter
    // or digit, a optional letter or digit, C any character, c optional any;
    // a backslash makes the next character a literal.
    QString editMask;
    bool readOnly = false;
    // A number column whose values are never below zero (a count, an
    // amount): its editor and the grid-edit save refuse a minus sign.
    bool allowNegative = true;
    bool visible = true;
    // A column of the screen's own machinery (the grid-edit template's row
    // id), always after the declared ones: never shown, never exported.
    bool internal = false;
    QColor color;        // cell background; invalid = the grid's
    QColor fontColor;    // cell text; invalid = the grid's
    int marginLeft = 0;
    int marginRight = 0;
    // Caption of the header group the column belongs to. The group's
    // caption stands in a band over its columns; a group with columns on its
    // lower line instead shows each record in two lines: the k-th column of
    // the lower line stands under the k-th column of the upper line (in
    // column order), title under title, and the group needs no band. A
    // lower-line column beyond the upper line's count stands on the lower
    // line of a section of its own, under an empty upper line.
    QString group;
    bool lowerLine = false;   // the column stands on its group's lower line
    QString checkedValue = QStringLiteral("Y");
    QString uncheckedValue = QStringLiteral("N");
    SortMark sortMark = SortMark::None;
    GridFooter footer;

    // Chainable adjustments for declarations.
    GridColumn &withReadOnly(bool on = true) { readOnly = on; return *this; }
    GridColumn &withHidden(bool on = true) { visible = !on; return *this; }
    GridColumn &withAlign(int a) { alignment = a; return *this; }
    GridColumn &withFormat(const QString &f) { format = f; return *this; }
    GridColumn &withMask(const QString &m) { editMask = m; return *this; }
    GridColumn &withMaxLength(int n) { dataWidth = n; return *this; }
    GridColumn &withoutNegative() { allowNegative = false; return *this; }
    GridColumn &withFooter(FooterKind k, const QString &textOrFormat = QString());
    GridColumn &withGroup(const QString &g) { group = g; return *this; }
    GridColumn &withLowerLine(bool on = true) { lowerLine = on; return *this; }
};

// What a cell of the column refuses to hold, in the clerk's words naming
// the column (a line break or control character in a text, a text longer
// than its data width, a decimal point or anything but digits in a whole
// number, a value below zero where the column takes none); empty when it
// takes the value. Read-only, hidden and the screen's own columns take
// anything. Without `length` a text longer than the width passes (a value
// loaded from a wider column).
QString cellRefusal(const GridColumn &column, const QString &value, bool length = true);

// Column factories for declarations:
//   { cols::Text("EVENT_NAME", "연회명", 160), cols::Money("SALE_AMT", "판매금액", 100, FooterKind::Sum) }
namespace cols {
GridColumn Text(const QString &name, const QString &title, int width = 80);
GridColumn Integer(const QString &name, const QString &title, int width = 60);   // 64-bit, plain digits
GridColumn Money(const QString &name, const QString &title, int width = 100,
                 FooterKind footer = FooterKind::None);   // 64-bit, "#,##0", right-aligned
GridColumn Float(const QString &name, const QString &title, int width = 80);
GridColumn Date(const QString &name, const QString &title, int width = 90);      // stored YYYYMMDD, shown YYYY-MM-DD
GridColumn Time(const QString &name, const QString &title, int width = 60);      // stored HHMM, shown HH:MM
GridColumn Check(const QString &name, const QString &title, int width = 40);     // "Y" / "N"
} // namespace cols

// How one cell is drawn; listeners of Grid::drawCell may change it.
struct CellStyle {
    QColor background;   // invalid = default
    QColor foreground;   // invalid = default
    bool bold = false;
    bool selected = false;   // the cell is selected (read-only for listeners)
};

} // namespace platform
