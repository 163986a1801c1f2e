/*
 * Edits one grid cell in place as a line edit whose behaviour the column fixes at construction:
 * mask, whole number, decimal or plain text. Text edits are checked after they happen and put back
 * when refused. Number keys are checked before QLineEdit sees them, by predicting the resulting
 * text, and each user edit of a grouping number is regrouped with thousands separators. rawValue
 * and setRawValue convert between the stored text and the shown text through cellfmt.
 * m_refusingFraction carries over between keys after a refused decimal point, until a click, a
 * matching focus loss or a non-continuing key clears it.
 */
#include "platform/grid/cell_editor.h"

#include "platform/grid/cell_format.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <QKeyEvent>

namespace platform {

CellEditor::CellEditor(const GridColumn &column, QWidget *parent) : QLineEdit(parent) {
    setFrame(false);
    setAlignment(Qt::Alignment(column.alignment));
    // An edit mask wins over the type, so the Date and Time presets from cols:: get a Mask editor;
    // a column with neither a mask nor a number type stays Text, m_kind's default.
    if (!column.editMask.isEmpty()) {
        m_kind = Kind::Mask;
        m_mask = column.editMask;
        setInputMask(cellfmt::toQtInputMask(m_mask));
    } else if (isIntegerType(column.type)) {
        m_kind = Kind::Integer;
    } else if (column.type == DataType::Float) {
        m_kind = Kind::Decimal;
    }
    m_column = column;
    // Grouping needs a numeric format with a comma, such as Money's "#,##0".
    m_grouping = (m_kind == Kind::Integer || m_kind == Kind::Decimal) && cellfmt::usesThousands(column);
    if (m_kind == Kind::Text) {
        // A paste past the column's width, or with a line break or control
        // character, is refused whole (the line edit's own limit would cut it).
        followEdits(this, m_before, m_current);
        connect(this, &QLineEdit::textEdited, this, [this] { refuseTextEdit(); });
    }
    if (m_kind == Kind::Integer || m_kind == Kind::Decimal)
        connect(this, &QLineEdit::textEdited, this, [this] { regroup(); });
}

void CellEditor::refuseTextEdit() {
    // Set while putEditBack restores the text, so the restore itself is not checked.
    if (m_restoring)
        return;
    const QString now = text();
    // The text before this edit: m_current while it still differs from the new text, else
    // m_before.
    const QString back = m_current == now ? m_before : m_current;
    // Only a newly added control character counts; text that already held one is not refused again
    // for it.
    const bool control = hasControlCharacter(now) && !hasControlCharacter(back);
    // Refused only when the edit grows the text past dataWidth: with width 10, going from 12
    // characters to 11 passes, from 10 to 11 does not. A width of 0 or less sets no limit.
    const bool longer = m_column.dataWidth > 0 && now.size() > m_column.dataWidth && now.size() > back.size();
    if (!control && !longer)
        return;
    putEditBack(this, now, back, m_restoring, control, m_column.title,
                tooManyCharactersRefusal(m_column.title, m_column.dataWidth));
}

QString CellEditor::numberRefusal(const QString &typed) const {
    return typedNumberRefusal(m_column.title, typed, m_column.allowNegative, m_kind == Kind::Decimal);
}

// Empty means the value passes. Read-only, hidden and internal columns and empty values pass, as
// do masked text and every non-text, non-number type; length turns the width check on.
QString cellRefusal(const GridColumn &column, const QString &value, bool length) {
    if (column.readOnly || !column.visible || column.internal || value.isEmpty())
        return QString();
    if (column.type == DataType::Text || column.type == DataType::Char) {
        if (!column.editMask.isEmpty())
            return QString();
        if (hasControlCharacter(value))
            return controlCharacterRefusal(column.title);
        if (length && column.dataWidth > 0 && value.size() > column.dataWidth)
            return tooManyCharactersRefusal(column.title, column.dataWidth);
        return QString();
    }
    if (!isNumericType(column.type))
        return QString();
    if (isIntegerType(column.type))
        return wholeNumberValueRefusal(column.title, value, column.allowNegative);
    // Blanks at the ends and thousands separators are dropped, so "-1,234.5" reads as -1234.5.
    QString t = value.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return notANumberRefusal(column.title);
    if (v < 0 && !column.allowNegative)
        return belowZeroRefusal(column.title, value);
    return QString();
}

QString CellEditor::rawValue() const {
    switch (m_kind) {
    case Kind::Mask:
        return cellfmt::stripMask(displayText(), m_mask);
    case Kind::Integer:
    case Kind::Decimal: {
        QString t = text().trimmed();
        t.remove(QLatin1Char(','));
        // The partial entries keyPressEvent lets through before any digit count as no value.
        if (t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-."))
            return QString();
        return t;
    }
    default:
        return text();
    }
}

void CellEditor::setRawValue(const QString &raw) {
    switch (m_kind) {
    case Kind::Mask:
        setText(cellfmt::applyMask(raw, m_mask));
        break;
    case Kind::Integer:
    case Kind::Decimal: {
        bool ok = false;
        // "1234567" is shown as "1,234,567"; text that does not parse is shown as given.
        if (m_grouping && m_kind == Kind::Integer) {
            const qint64 v = cellfmt::parseInt64(raw, &ok);
            setText(ok ? cellfmt::thousands(v) : raw);
        } else {
            setText(raw);
            if (m_grouping)
                regroup();
        }
        break;
    }
    default:
        setText(raw);
    }
    // All selected, so the first key typed replaces the value.
    selectAll();
}

bool CellEditor::atLeftEdge() const {
    // A full selection counts as both edges, so Left or Right leaves the cell.
    if (hasSelectedText() && selectedText().size() == text().size())
        return true;
    return cursorPosition() == 0 && !hasSelectedText();
}

bool CellEditor::atRightEdge() const {
    if (hasSelectedText() && selectedText().size() == text().size())
        return true;
    // A mask field's text keeps its blanks and literals; its end is after
    // the last typed character.
    if (m_kind == Kind::Mask) {
        const QString shown = displayText();
        // Re-applying the mask to the stored characters gives the text up to the last typed one:
        // with "9999-99-99" and "20240" typed, filled is "2024-0", so a caret at 6 or beyond is at
        // the edge.
        const QString filled = cellfmt::applyMask(cellfmt::stripMask(shown, m_mask), m_mask);
        return cursorPosition() >= filled.size() && !hasSelectedText();
    }
    return cursorPosition() == text().size() && !hasSelectedText();
}

void CellEditor::focusOutEvent(QFocusEvent *event) {
    if (endsRefusedFraction(event))
        m_refusingFraction = false;
    QLineEdit::focusOutEvent(event);
}

void CellEditor::mousePressEvent(QMouseEvent *event) {
    // A click moves the caret, so later keys no longer follow the refused point.
    m_refusingFraction = false;
    QLineEdit::mousePressEvent(event);
}

void CellEditor::keyPressEvent(QKeyEvent *event) {
    if (continuesRefusedFraction(m_refusingFraction, event)) {
        event->accept();
        QApplication::beep();
        return;
    }
    m_refusingFraction = false;
    if (m_kind == Kind::Integer || m_kind == Kind::Decimal) {
        // A clipboard that is no acceptable number is refused whole; otherwise the paste goes to
        // QLineEdit without the per-key test below.
        if (event->matches(QKeySequence::Paste)) {
            const QClipboard *clip = QGuiApplication::clipboard();
            const QString refusal = clip ? numberRefusal(clip->text()) : QString();
            if (!refusal.isEmpty()) {
                event->accept();
                ErrorBox(refusal);
                return;
            }
        }
        const QString t = event->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            const QChar c = t.at(0);
            // Only ASCII digits; full-width digits are not taken.
            const bool digit = c.isDigit() && c.unicode() < 128;
            const bool minus = c == QLatin1Char('-') && m_column.allowNegative;
            const bool point = c == QLatin1Char('.') && m_kind == Kind::Decimal;
            if (!digit && !minus && !point) {
                event->accept();
                // A decimal point in a whole number, or a sign where none is
                // taken, is told; other characters are not taken.
                if (c == QLatin1Char('.') || c == QChar(0xFF0E) || c == QLatin1Char('-')) {
                    // A point, the full-width one included, starts refusing the digits that follow
                    // it; a refused minus does not.
                    m_refusingFraction = c != QLatin1Char('-');
                    ErrorBox(numberRefusal(t));
                } else
                    QApplication::beep();
                return;
            }
            // What the text would become; refuse anything that is not the
            // beginning of a number or that leaves the 64-bit range.
            QString next = text();
            int from = cursorPosition();
            int len = 0;
            if (hasSelectedText()) {
                from = selectionStart();
                len = int(selectedText().size());
            }
            // The key replaces the selection, else inserts at the caret.
            next.replace(from, len, c);
            next.remove(QLatin1Char(','));
            bool ok = true;
            // A lone "-" passes as a number's beginning; for decimals so do "." and "-.".
            if (next != QLatin1String("-")) {
                if (m_kind == Kind::Integer) {
                    // Fails beyond the 64-bit range or on a misplaced minus, e.g.
                    // "9223372036854775808" or "12-".
                    next.toLongLong(&ok);
                } else if (next != QLatin1String(".") && next != QLatin1String("-.")) {
                    // Fails on a second point, e.g. "1.2." typed after "1.2".
                    next.toDouble(&ok);
                    ok = ok && !next.contains(QLatin1Char('e'), Qt::CaseInsensitive);
                }
            }
            if (!ok) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CellEditor::regroup() {
    if (!m_grouping || m_regrouping)
        return;
    m_regrouping = true;
    const QString t = text();
    // Keep the caret after the same number of digits.
    int digitsBefore = 0;
    // Every non-comma character left of the caret counts, sign and point included.
    for (int i = 0; i < cursorPosition() && i < t.size(); ++i)
        if (t.at(i) != QLatin1Char(','))
            ++digitsBefore;
    QString plain = t;
    plain.remove(QLatin1Char(','));
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString body = negative ? plain.mid(1) : plain;
    const int dot = int(body.indexOf(QLatin1Char('.')));
    QString whole = dot >= 0 ? body.left(dot) : body;
    const QString frac = dot >= 0 ? body.mid(dot) : QString();
    QString grouped;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each digit followed by a multiple of three digits: "1234567" has n =
        // 7, so commas before i = 1 and i = 4. The fraction stays ungrouped.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    const QString out = (negative ? QStringLiteral("-") : QString()) + grouped + frac;
    // Text already grouped is left as it is, so the caret does not move.
    if (out != t) {
        setText(out);
        int pos = 0;
        int seen = 0;
        // "12345" with the caret at 5 becomes "12,345" with the caret at 6.
        while (pos < out.size() && seen < digitsBefore) {
            if (out.at(pos) != QLatin1Char(','))
                ++seen;
            ++pos;
        }
        setCursorPosition(pos);
    }
    m_regrouping = false;
}

} // namespace platform
