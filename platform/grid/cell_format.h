#pragma once
// Text conversions of grid cells: thousands separators, numeric display
// formats and edit masks. Cells are stored as plain text ("1500000",
// "20261215"); these functions produce what the user sees and read back
// what the user typed.
#include "platform/grid/grid_column.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace platform::cellfmt {

// "1234567" -> "1,234,567"; "-1500" -> "-1,500" (platform::formatThousands).
QString thousands(qint64 value);
// Reads a whole number, ignoring thousands separators and surrounding
// blanks. ok is false for an empty text, a fraction or an overflow.
qint64 parseInt64(const QString &text, bool *ok = nullptr);
// Reads a number (separators ignored); ok is false when it is none.
double parseDouble(const QString &text, bool *ok = nullptr);
// Reads a whole number written as plain digits with at most a leading minus
// (no blanks, separators or plus sign); false for anything else, also for
// more than 18 digits. Cheap enough for every cell of an export.
bool parseDigits(QStringView text, qint64 *value);
// A whole number as plain digits with a leading minus, as QString::number
// writes it, without its general conversion (a grid load writes thousands).
QString digitsText(qint64 value);
// The whole number a query's value holds when it is of an integer type
// (its text is then digitsText of it); false for NULL (also a typed one)
// and any other type.
inline bool wholeNumberValue(const QVariant &v, qint64 *value) {
    if (v.isNull())   // a driver's typed NULL (PostgreSQL's) holds a 0
        return false;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        *value = *static_cast<const qlonglong *>(v.constData());
        return true;
    case QMetaType::Int:
        *value = *static_cast<const int *>(v.constData());
        return true;
    default:
        return false;
    }
}

// True for a numeric display format ("#,##0", "0,", "0.00", "#,##0.0").
bool isNumericFormat(const QString &format);
// Applies a numeric display format to a stored number text. A text that is
// not a number is returned unchanged.
QString applyNumericFormat(const QString &raw, const QString &format);

// Edit masks (see GridColumn::editMask for the placeholders).
inline bool isMaskPlaceholder(QChar c) {
    switch (c.unicode()) {
    case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        return true;
    default:
        return false;
    }
}
// Number of placeholders in the mask.
int maskLength(const QString &mask);
// Places the stored characters into the mask's placeholders:
// ("20261215", "9999-99-99") -> "2026-12-15". A shorter text fills the
// first placeholders and stops there ("2026" -> "2026").
QString applyMask(const QString &raw, const QString &mask);
// The same into `out`, whose storage is reused from call to call.
void applyMask(QStringView raw, const QString &mask, QString &out);
// Takes the characters at the placeholders out of a masked text, dropping
// the literals and the blank character: ("2026-12-15", mask) -> "20261215".
QString stripMask(const QString &masked, const QString &mask, QChar blank = QLatin1Char('_'));
// The mask in QLineEdit's input-mask syntax, with the blank character.
QString toQtInputMask(const QString &mask, QChar blank = QLatin1Char('_'));

// What a cell of the column shows for its stored text.
QString displayText(const GridColumn &column, const QString &raw);
// The same without a new text per call (for exports): either raw itself or
// scratch, filled.
const QString &displayText(const GridColumn &column, const QString &raw, QString &scratch);
// What the cells of one column show, for exports that go through many
// cells: the column's format is looked at once, a mask laid out once, and
// each cell's text is made in storage reused from cell to cell. Gives what
// displayText gives.
class ShownText {
public:
    explicit ShownText(const GridColumn &column);
    // The text the cell shows; valid until the next call.
    QStringView operator()(const QString &raw);

private:
    enum class Kind { Stored, Nothing, Numeric, Mask, MaskLiterals };
    Kind m_kind = Kind::Stored;
    QString m_format;
    QString m_text;                       // a numeric format's result
    std::vector<char16_t> m_filled;       // the mask's literals in place
    std::vector<qsizetype> m_places;      // where each stored character goes
    std::vector<char16_t> m_out;
};

// The display format decides: a mask format, or a numeric one.
bool usesThousands(const GridColumn &column);
int decimalsOf(const QString &format);   // digits after the point in a numeric format

} // namespace platform::cellfmt
