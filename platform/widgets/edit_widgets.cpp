/*
 * Line edits, a code combo box and labels that keep typed text within a field's rules, plus the
 * refusal texts they show. Each refusal names its field through fieldCaption, which tries an
 * explicit caption property, then the accessible name, a buddy label, and finally the label before
 * the field in its layouts. TwEdit lets an edit happen and then, through followEdits and
 * putEditBack, puts the text back when the edit adds a control character or passes the byte limit.
 * TwNumEdit filters keys and drops first; reformat then rewrites every change with thousands
 * separators. TwMaskEdit turns its own mask language into a Qt input mask and reads or writes
 * values with or without the literals.
 */
#include "platform/widgets/edit_widgets.h"

#include "platform/cp949.h"
#include "platform/prompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMimeData>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace platform {

// The application palette's Base colour is the background that editable fields get by default.
QColor colors::clWindow() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }

// Commas are removed wherever they stand, so "1,2,3" parses as 123. A blank text or a lone sign
// counts as 0 and succeeds. On failure *value is left untouched.
bool parseThousands(const QString &text, qint64 *value) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty() || t == QLatin1String("-")) {
        *value = 0;
        return true;
    }
    bool negative = false;
    int i = 0;
    if (t.at(0) == QLatin1Char('-')) {
        negative = true;
        i = 1;
    }
    quint64 magnitude = 0;
    // A negative number may reach one more than the largest qint64, so -9223372036854775808 parses
    // while 9223372036854775808 is refused.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const quint64 d = quint64(c.unicode() - '0');
        // This tests before multiplying, so the unsigned value never wraps. With limit
        // 9223372036854775807 and d = 8, (limit - 8) / 10 = 922337203685477579, and a magnitude of
        // 922337203685477580 is refused.
        if (magnitude > (limit - d) / 10)
            return false;
        magnitude = magnitude * 10 + d;
    }
    *value = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

// ---- refusals ----------------------------------------------------------------

namespace {

// Dynamic property read by fieldCaption. Once it is set, even to an empty string, it ends the
// search for a caption.
const char *const kCaptionProperty = "piloFieldCaption";

QString labelText(const QWidget *w) {
    // A caption: a plain label with a word in it (a framed label, or one
    // of digits only, shows a value).
    auto *l = qobject_cast<const QLabel *>(w);
    // A boxed TwLabel (see setLineBorder) and a TwNumLabel show values, not names, so they never
    // count as captions. A null widget also gives an empty text here.
    if (!l || l->frameShape() != QFrame::NoFrame || qobject_cast<const TwNumLabel *>(l))
        return QString();
    if (std::none_of(l->text().cbegin(), l->text().cend(), [](QChar c) { return c.isLetter(); }))
        return QString();
    QString t = l->text();
    // The mnemonic marks, the trailing colons and the leading required-field asterisks are
    // stripped, so "&*Name:" gives "Name".
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    while (t.startsWith(QLatin1Char('*')))   // the mark of a required field
        t.remove(0, 1);
    return t.trimmed();
}

// Where a widget or a nested layout stands: the layout that holds it and
// its index there; nullptr when none of `root` holds it.
QLayout *holderOf(QLayout *root, const QWidget *w, const QLayout *nested, int *index) {
    // The search is depth first. The index it reports is the position inside the layout that
    // actually holds the item, not inside root.
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        if ((w && item->widget() == w) || (nested && item->layout() == nested)) {
            *index = i;
            return root;
        }
        if (QLayout *inner = item->layout())
            if (QLayout *found = holderOf(inner, w, nested, index))
                return found;
    }
    return nullptr;
}

// The label just before a widget (or a nested layout) in the layout that
// holds it: its form label, the cell to its left in a grid, the item before
// it in a row; a first item of a row takes the row's own caption.
QString labelBefore(QWidget *host, const QWidget *w, const QLayout *nested) {
    if (!host || !host->layout())
        return QString();
    int at = -1;
    QLayout *l = holderOf(host->layout(), w, nested, &at);
    if (!l)
        return QString();
    if (auto *form = qobject_cast<QFormLayout *>(l)) {
        // QFormLayout has labelForField overloads for a widget and for a layout, so a nested row
        // in a form can also find its label.
        if (w)
            return labelText(form->labelForField(const_cast<QWidget *>(w)));
        return labelText(form->labelForField(const_cast<QLayout *>(nested)));
    }
    if (auto *grid = qobject_cast<QGridLayout *>(l)) {
        int row = 0, column = 0, rs = 0, cs = 0;
        grid->getItemPosition(at, &row, &column, &rs, &cs);
        // The search moves left from the field's column and stops at the first cell holding a
        // widget. If that widget is not a caption, the result is empty and no cell further left is
        // tried.
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem *left = grid->itemAtPosition(row, c); left && left->widget())
                return labelText(left->widget());
        return QString();
    }
    // In a box layout the nearest widget before the field decides. A spacer or a nested layout
    // before it is skipped.
    for (int i = at - 1; i >= 0; --i)
        if (QWidget *before = l->itemAt(i)->widget())
            return labelText(before);
    // First in its row: the row's caption, where the row stands.
    if (l != host->layout())
        return labelBefore(host, nullptr, l);
    return host->parentWidget() ? labelBefore(host->parentWidget(), host, nullptr) : QString();
}

} // namespace

// A null field is ignored.
void setFieldCaption(QWidget *field, const QString &caption) {
    if (field)
        field->setProperty(kCaptionProperty, caption);
}

// The sources are tried in a fixed order: an explicit caption, the accessible name, a buddy label
// anywhere in the window, then the layout neighbour.
QString fieldCaption(const QWidget *field) {
    if (!field)
        return QString();
    const QVariant set = field->property(kCaptionProperty);
    if (set.isValid())
        return set.toString();
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    // A label that names it as its buddy.
    if (const QWidget *window = field->window())
        for (const QLabel *l : window->findChildren<QLabel *>())
            if (l->buddy() == field)
                return labelText(l);
    return labelBefore(field->parentWidget(), field, nullptr);
}

// In multi-line mode, line feeds, carriage returns and tabs are allowed. Everything else below
// 0x20, DEL, the C1 range 0x7F to 0x9F and the Unicode line and paragraph separators are always
// refused.
bool hasControlCharacter(const QString &text, bool multiLine) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (multiLine && (u == u'\n' || u == u'\r' || u == u'\t'))
            continue;
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

// Without a caption the reason stands alone. Otherwise it reads "caption: reason".
QString namedRefusal(const QString &caption, const QString &reason) {
    return caption.isEmpty() ? reason : caption + QStringLiteral(": ") + reason;
}

// Called from a textEdited handler once the refused text is already in the field. back is the text
// from before that edit.
void putEditBack(QLineEdit *edit, const QString &now, const QString &back, bool &restoring, bool control,
                 const QString &caption, const QString &tooLong) {
    // The caret goes back to where the edit began (behind a replaced selection).
    const int caret = qBound(0, edit->cursorPosition() - int(now.size() - back.size()), int(back.size()));
    const bool modified = edit->isModified();
    // restoring tells the field's own handler to ignore the textChanged and textEdited caused by
    // the setText below. The modified flag is kept because setText clears it.
    restoring = true;
    edit->setText(back);
    restoring = false;
    edit->setModified(modified);
    edit->setCursorPosition(caret);
    if (control)
        ErrorBox(controlCharacterRefusal(caption));
    else if (now.size() - back.size() > 1)   // a paste or a drop: told why
        ErrorBox(tooLong);
    else
        QApplication::beep();
}

// before and current are held by reference and must live as long as the edit. TwEdit passes its
// own members.
void followEdits(QLineEdit *edit, QString &before, QString &current) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, &before, &current](const QString &t) {
        // A change told after an edit was put back is not the text now.
        if (t == current || t != edit->text())
            return;
        // Only a real change moves the pair: current becomes the text now shown and before the
        // text it replaced.
        before = current;
        current = t;
    });
}

QString controlCharacterRefusal(const QString &caption, bool multiLine) {
    // The wording depends on multiLine. With multiLine the field accepts line breaks and tabs, so
    // the refusal names only NUL and control characters.
    const QString what = multiLine ? QStringLiteral("NUL이나 제어 문자") : QStringLiteral("줄바꿈, 탭, NUL 같은 제어 문자");
    return caption.isEmpty() ? QStringLiteral("%1는 입력할 수 없습니다.").arg(what)
                             : QStringLiteral("%1에는 %2를 입력할 수 없습니다.").arg(caption, what);
}

QString decimalPointRefusal(const QString &caption) {
    const QString reason = QStringLiteral("소수점 없이 정수만 입력할 수 있습니다.");
    return caption.isEmpty() ? reason : QStringLiteral("%1에는 %2").arg(caption, reason);
}

QString notANumberRefusal(const QString &caption) {
    const QString reason = QStringLiteral("숫자만 입력할 수 있습니다.");
    return caption.isEmpty() ? reason : QStringLiteral("%1에는 %2").arg(caption, reason);
}

// A value such as "12.000" counts as the whole number 12. "12.5" gets the decimal-point refusal. A
// value too large for qint64 fails toLongLong and is refused as not a number. The below-zero text
// quotes the value as given, not the cleaned one.
QString wholeNumberValueRefusal(const QString &caption, const QString &value, bool allowNegative) {
    QString t = value.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return QString();
    static const QRegularExpression wholeWithPoint(QStringLiteral("^(-?\\d+)\\.0*$"));
    if (const QRegularExpressionMatch m = wholeWithPoint.match(t); m.hasMatch())
        t = m.captured(1);
    if (t.contains(QLatin1Char('.')))
        return decimalPointRefusal(caption);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return notANumberRefusal(caption);
    if (v < 0 && !allowNegative)
        return belowZeroRefusal(caption, value);
    return QString();
}

// The checks run in order: decimal point (ASCII or full-width), then minus sign, then any other
// character. So "-1.5" in a whole-number field names the decimal point first. A text that passes
// all checks is not yet proven to parse.
QString typedNumberRefusal(const QString &caption, const QString &typed, bool allowNegative, bool allowDecimal) {
    QString t = typed.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return QString();
    if (!allowDecimal && (t.contains(QLatin1Char('.')) || t.contains(QChar(0xFF0E))))
        return decimalPointRefusal(caption);
    if (!allowNegative && t.contains(QLatin1Char('-')))
        return belowZeroRefusal(caption, t);
    for (const QChar c : t)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return notANumberRefusal(caption);
    return QString();
}

// After a refused decimal point, a plain digit key keeps being swallowed. Typing "1.5" therefore
// leaves "1": the "." gets a box and the "5" a beep.
bool continuesRefusedFraction(bool refusing, const QKeyEvent *event) {
    const QString t = event->text();
    return refusing && t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9') &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Losing focus to another window (for example when a box opens) or to a popup does not end the
// refusal. Any other focus loss does.
bool endsRefusedFraction(const QFocusEvent *event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

QString belowZeroRefusal(const QString &caption, const QString &value) {
    const QString v = value.trimmed();
    // A blank value or a lone sign gives the reason without a value. Otherwise the trimmed value
    // is appended.
    const QString reason = v.isEmpty() || v == QLatin1String("-")
                               ? QStringLiteral("0보다 작은 값은 입력할 수 없습니다.")
                               : QStringLiteral("0보다 작은 값은 입력할 수 없습니다: %1").arg(v);
    return caption.isEmpty() ? reason : QStringLiteral("%1에는 %2").arg(caption, reason);
}

QString tooManyBytesRefusal(const QString &caption, int maxBytes) {
    // The Hangul count is half the byte limit, matching two CP949 bytes per Hangul character. A
    // limit of 20 reads as 10 Hangul or 20 Latin characters.
    return namedRefusal(caption, QStringLiteral("입력할 수 있는 길이를 넘었습니다.\r\n한글 %1자, 영문 %2자까지 입력할 수 있습니다.")
                                     .arg(maxBytes / 2)
                                     .arg(maxBytes));
}

QString tooManyCharactersRefusal(const QString &caption, int maxChars) {
    return namedRefusal(caption, QStringLiteral("입력할 수 있는 길이를 넘었습니다.\r\n%1자까지 입력할 수 있습니다.").arg(maxChars));
}

// ---- TwEdit ----------------------------------------------------------------

TwEdit::TwEdit(QWidget *parent) : QLineEdit(parent) {
    // followEdits is connected before refuseEdit, so the before/current pair already reflects a
    // change when refuseEdit reads it.
    followEdits(this, m_before, m_current);
    connect(this, &QLineEdit::textEdited, this, [this] { refuseEdit(); });
}

// Negative values become 0, and refuseEdit treats 0 as no byte limit.
void TwEdit::setMaxBytes(int bytes) { m_maxBytes = qMax(0, bytes); }

// This checks only the character length set by setMaxLength; bytes are checked afterwards by
// refuseEdit. With maxLength 5 and "abc", pasting "xyz" at the end would give 6 characters and is
// refused with a box.
bool TwEdit::insertChecked(const QString &clip) {
    // What the field would hold: the clip in place of the selection, as the
    // line edit inserts it (the line edit itself would cut it at its length).
    QString next = text();
    int from = cursorPosition(), length = 0;
    if (hasSelectedText()) {
        from = selectionStart();
        length = int(selectedText().size());
    }
    next.replace(from, length, clip);
    // A paste that does not make the text longer passes even when the text is already over
    // maxLength.
    if (next.size() <= QLineEdit::maxLength() || next.size() <= text().size())
        return true;
    ErrorBox(tooManyCharactersRefusal(fieldCaption(this), QLineEdit::maxLength()));
    return false;
}

void TwEdit::keyPressEvent(QKeyEvent *event) {
    // A refused paste is accepted and dropped here. When no clipboard exists, the key goes to the
    // line edit.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const QClipboard *clip = QGuiApplication::clipboard();
        if (clip && !insertChecked(clip->text())) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TwEdit::dropEvent(QDropEvent *event) {
    // A drop with no text is passed to the line edit unchecked.
    if (!isReadOnly() && event->mimeData() && event->mimeData()->hasText() && !insertChecked(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TwEdit::contextMenuEvent(QContextMenuEvent *event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's paste goes through the same check as the key's.
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // disconnect removes every connection of the action, including the line edit's own paste,
        // so a refused clip never reaches the field.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] {
            const QClipboard *clip = QGuiApplication::clipboard();
            if (!clip || insertChecked(clip->text()))
                QLineEdit::paste();
        });
    }
    menu->exec(event->globalPos());
}

// An edit by the user (a key, a paste, a drop) that adds what the field does
// not take is refused whole: the text stays as it was. A line break or
// control character is told with a box; a text past the limit beeps (as a
// key past the end of a full field).
void TwEdit::refuseEdit() {
    // Skips the textEdited that putEditBack's own setText may cause.
    if (m_restoring)
        return;
    const QString now = text();
    // The text before this edit: m_current when textChanged has not been
    // seen for it yet, else the one before.
    const QString back = m_current == now ? m_before : m_current;
    // Only a newly added control character or a growth past the limit is refused. A text that
    // already holds one, or a deletion inside an over-limit text, passes.
    const bool control = hasControlCharacter(now) && !hasControlCharacter(back);
    const bool longer = m_maxBytes > 0 && cp949::byteLength(now) > m_maxBytes &&
                        cp949::byteLength(now) > cp949::byteLength(back);
    if (!control && !longer)
        return;
    putEditBack(this, now, back, m_restoring, control, fieldCaption(this), tooManyBytesRefusal(fieldCaption(this), m_maxBytes));
}

void TwEdit::setKoreanInput(bool on) {
    // The desktop's input method keeps one state for all fields; the field
    // only remembers the wish (and never asks for Latin-only input).
    m_korean = on;
    // Turning it off leaves the input method hints as they are.
    if (on)
        setInputMethodHints(inputMethodHints() & ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin));
}

// ---- TwNumEdit -------------------------------------------------------------

TwNumEdit::TwNumEdit(QWidget *parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set before the textChanged connection, so this first text is not run through reformat.
    setText(QStringLiteral("0"));
    m_lastGood = text();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reformatting)
            reformat();
    });
}

qint64 TwNumEdit::value() const {
    qint64 v = 0;
    // Text that does not parse reads as 0.
    return parseThousands(text(), &v) ? v : 0;
}

void TwNumEdit::setValue(qint64 value) {
    const qint64 before = this->value();
    // The guard keeps the textChanged from this setText out of reformat. valueChanged fires only
    // when the parsed value really changes.
    m_reformatting = true;
    setText(formatThousands(value));
    m_reformatting = false;
    m_lastGood = text();
    if (before != value)
        emit valueChanged(value);
}

QString TwNumEdit::refusalOf(const QString &typed) const {
    QString t = typed;
    // Spaces are dropped before the check, matching reformat, which also ignores them.
    t.remove(QLatin1Char(' '));
    return typedNumberRefusal(fieldCaption(this), t, m_allowNegative);
}

void TwNumEdit::keyPressEvent(QKeyEvent *event) {
    // Continues a refused fraction: the digits after a refused point are beeped away until another
    // key, a click or a real focus loss.
    if (continuesRefusedFraction(m_refusingFraction, event)) {
        event->accept();
        QApplication::beep();
        return;
    }
    m_refusingFraction = false;
    const QString t = event->text();
    // Shortcuts with Ctrl, Alt or Meta are not filtered here, except Paste, which is checked
    // against the clipboard text.
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QString refusal;
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard *clip = QGuiApplication::clipboard())
            refusal = refusalOf(clip->text());
    } else if (!control && t.size() == 1 && t.at(0).isPrint()) {
        const QChar c = t.at(0);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool minus = c == QLatin1Char('-') && m_allowNegative;
        if (!digit && !minus) {
            // Swallowed: only digits (and a sign) are typed here; a decimal
            // point or a sign the field does not take is told.
            event->accept();
            if (c == QLatin1Char('.') || c == QChar(0xFF0E) || c == QLatin1Char('-')) {
                // Only a decimal point starts the fraction refusal. A refused minus shows its box
                // but lets the next digits in.
                m_refusingFraction = c != QLatin1Char('-');
                ErrorBox(refusalOf(t));
            } else {
                QApplication::beep();
            }
            return;
        }
    }
    // An accepted paste still goes through reformat, which undoes it if the result is not a number
    // in range.
    if (!refusal.isEmpty()) {
        event->accept();
        ErrorBox(refusal);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TwNumEdit::dropEvent(QDropEvent *event) {
    // A drop without MIME data is passed on unchecked.
    const QString refusal = event->mimeData() ? refusalOf(event->mimeData()->text()) : QString();
    if (!refusal.isEmpty()) {
        event->ignore();
        ErrorBox(refusal);
        return;
    }
    QLineEdit::dropEvent(event);
}

void TwNumEdit::mousePressEvent(QMouseEvent *event) {
    m_refusingFraction = false;
    QLineEdit::mousePressEvent(event);
}

// A blank field or a lone sign becomes 0 when focus leaves. Since value() already read 0, no
// valueChanged follows.
void TwNumEdit::focusOutEvent(QFocusEvent *event) {
    if (endsRefusedFraction(event))
        m_refusingFraction = false;
    const QString t = text().trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        setValue(0);
    QLineEdit::focusOutEvent(event);
}

// Rewrites the text with separators after every change, keeping the caret
// behind the same digit; a change that is not a number in range is undone.
void TwNumEdit::reformat() {
    const QString raw = text();
    const int cursor = cursorPosition();
    int digitsBeforeCursor = 0;
    // The caret position is counted in digits and signs, not characters, so it survives commas
    // being added or removed.
    for (int i = 0; i < cursor && i < raw.size(); ++i)
        if (raw.at(i).isDigit() || raw.at(i) == QLatin1Char('-'))
            ++digitsBeforeCursor;

    QString cleaned = raw;
    cleaned.remove(QLatin1Char(','));
    cleaned.remove(QLatin1Char(' '));
    // A sign typed anywhere makes the number negative; typed again, positive.
    const int signs = int(cleaned.count(QLatin1Char('-')));
    cleaned.remove(QLatin1Char('-'));
    const bool negative = m_allowNegative && (signs % 2 == 1);
    const bool digitsOnly = std::all_of(cleaned.cbegin(), cleaned.cend(),
                                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // Leading zeros are dropped, so "007" shows as "7" and m_maxDigits counts only significant
    // digits. A single "0" stays.
    while (cleaned.size() > 1 && cleaned.startsWith(QLatin1Char('0')))
        cleaned.remove(0, 1);
    qint64 v = 0;
    const bool fits = digitsOnly && cleaned.size() <= m_maxDigits &&
                      parseThousands((negative ? QStringLiteral("-") : QString()) + cleaned, &v);
    m_reformatting = true;
    // Any letter, too many digits, a qint64 overflow, or a sign in a field that refuses negatives
    // puts back the last good text. The caret steps back one place, to where the refused character
    // was.
    if (!fits || (signs > 0 && !m_allowNegative)) {
        setText(m_lastGood);
        setCursorPosition(qMax(0, cursor - 1));
        m_reformatting = false;
        return;
    }
    QString shown;
    // While typing, an empty field or a lone sign is shown as is and reads as 0.
    if (cleaned.isEmpty())
        shown = negative ? QStringLiteral("-") : QString();
    else
        shown = formatThousands(v);
    // Keeps "-0" on screen while a negative number is being typed. formatThousands(0) alone would
    // drop the sign.
    if (negative && v == 0 && !cleaned.isEmpty())
        shown = QStringLiteral("-") + shown;
    const qint64 before = [this] {
        qint64 b = 0;
        parseThousands(m_lastGood, &b);
        return b;
    }();
    setText(shown);
    // Put the caret behind the same number of digits (and sign) as before.
    if (signs > 1 || (signs == 1 && !negative))
        digitsBeforeCursor = qMax(0, digitsBeforeCursor - signs);
    int pos = 0, seen = 0;
    while (pos < shown.size() && seen < digitsBeforeCursor) {
        if (shown.at(pos).isDigit() || shown.at(pos) == QLatin1Char('-'))
            ++seen;
        ++pos;
    }
    setCursorPosition(pos);
    m_reformatting = false;
    // m_lastGood is updated only after the text and caret are set, so a failed next change returns
    // to exactly this text.
    m_lastGood = shown;
    if (before != v)
        emit valueChanged(v);
}

// ---- TwMaskEdit ------------------------------------------------------------

TwMaskEdit::TwMaskEdit(QWidget *parent) : QLineEdit(parent) {}

// The mask reads "body;save;blank". Literals are saved unless the second part is "0", and the
// blank defaults to '_'. For example, "000-0000;0;_" gives the Qt mask "999-9999;_" with literals
// not saved.
QString TwMaskEdit::toInputMask(const QString &mask, bool *saveLiterals) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString body = parts.value(0);
    const bool save = parts.size() < 2 || parts.at(1).trimmed() != QLatin1String("0");
    QChar blank = QLatin1Char('_');
    if (parts.size() >= 3 && !parts.at(2).isEmpty())
        blank = parts.at(2).at(0);
    if (saveLiterals)
        *saveLiterals = save;

    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        switch (c.unicode()) {
        // The digit marks are swapped between the two languages: here '0' is required and '9'
        // optional, while in Qt input masks '9' is required and '0' optional.
        case '0': out += QLatin1Char('9'); break;   // required digit
        case '9': out += QLatin1Char('0'); break;   // optional digit
        case '#': out += QLatin1Char('#'); break;
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        case 'c': out += QLatin1Char('x'); break;
        case '>': out += QLatin1Char('>'); break;
        case '<': out += QLatin1Char('<'); break;
        case '!': break;                              // blanks leading/trailing: no meaning here
        // An underscore in the body stands for a literal space in the field.
        case '_': out += QLatin1Char(' '); break;
        case '\\':
            // An escaped character that Qt treats as special is escaped again so it stays a
            // literal. A backslash that ends the body is dropped.
            if (i + 1 < body.size()) {
                const QChar lit = body.at(++i);
                if (qtSpecial.contains(lit))
                    out += QLatin1Char('\\');
                out += lit;
            }
            break;
        default:
            // Characters without meaning here but with meaning in Qt (for example 'H', 'B', 'D')
            // get a backslash so Qt shows them literally.
            if (qtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    // An empty body gives an empty mask, which clears any input mask on the field.
    if (out.isEmpty())
        return QString();
    return out + QLatin1Char(';') + blank;
}

void TwMaskEdit::setEditMask(const QString &mask) {
    m_mask = mask;
    setInputMask(toInputMask(mask, &m_saveLiterals));
}

// Walks the body of an input mask (before its first ';'): fn(true, c) for a
// place that takes a character, fn(false, literal) for a literal (an escaped
// one; a backslash that ends the mask stands for itself); the case marks
// > < ! take no place.
template <typename Fn> static void walkMaskSlots(QStringView inputMask, Fn fn) {
    // Only the part before the first ';' is walked, so the blank character never counts as a
    // position.
    const qsizetype end = inputMask.indexOf(QLatin1Char(';'));
    const QStringView body = inputMask.left(end < 0 ? inputMask.size() : end);
    static const QString takes = QStringLiteral("AaNnXx90Dd#HhBb");
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // Each call to fn matches one character position of the displayed text. That is why
        // callers index the display text by the order of the calls.
        if (c == QLatin1Char('\\'))
            fn(false, i + 1 < body.size() ? body.at(++i) : c);
        else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        else
            fn(takes.contains(c), c);
    }
}

// Per character position of the mask: whether it takes a character.
static QList<bool> twMaskEditSlots(const QString &inputMask) {
    QList<bool> takesChar;
    walkMaskSlots(inputMask, [&](bool takes, QChar) { takesChar.append(takes); });
    return takesChar;
}

// With saved literals or no mask, the text is returned as the line edit gives it. Otherwise only
// typed positions that are not the blank are kept: on "999-9999;_", "123-45__" gives "12345".
QString TwMaskEdit::value() const {
    if (inputMask().isEmpty() || m_saveLiterals)
        return text();
    const QList<bool> takesChar = twMaskEditSlots(inputMask());
    const QString shown = displayText();
    const QString blankPart = inputMask().section(QLatin1Char(';'), 1, 1);
    // With no blank given after the ';', a space is used as the blank.
    const QChar blank = blankPart.isEmpty() ? QLatin1Char(' ') : blankPart.at(0);
    QString out;
    for (int i = 0; i < shown.size() && i < takesChar.size(); ++i)
        if (takesChar.at(i) && shown.at(i) != blank)
            out += shown.at(i);
    return out.trimmed();
}

void TwMaskEdit::setValue(const QString &value) {
    // Without stripped literals, the value is taken as the full text, literals included.
    if (inputMask().isEmpty() || m_saveLiterals) {
        setText(value);
        return;
    }
    // Spread the value over the character positions; the literals stand.
    const QString mask = inputMask();
    QString shown;
    shown.reserve(mask.size());
    qsizetype k = 0;
    walkMaskSlots(mask, [&](bool takes, QChar c) {
        // Value characters fill the places in order; missing ones become spaces and extra ones are
        // dropped. "12345" on "999-9999" gives "123-45" followed by two spaces.
        if (takes)
            shown += k < value.size() ? value.at(k++) : QLatin1Char(' ');
        else
            shown += c;
    });
    setText(shown);
}

bool TwMaskEdit::nothingTyped() const {
    if (inputMask().isEmpty())
        return text().isEmpty();
    const QList<bool> takesChar = twMaskEditSlots(inputMask());
    const QString shown = displayText();
    const QString blankPart = inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar blank = blankPart.isEmpty() ? QLatin1Char(' ') : blankPart.at(0);
    // Spaces count as empty here as well as the blank, so a field holding only spaces is still
    // untyped.
    for (int i = 0; i < shown.size() && i < takesChar.size(); ++i)
        if (takesChar.at(i) && shown.at(i) != blank && !shown.at(i).isSpace())
            return false;
    return true;
}

void TwMaskEdit::focusInEvent(QFocusEvent *event) {
    // The flag is set after the base handling, on any focus gain. After a Tab into the field, the
    // next left click still counts as the first.
    QLineEdit::focusInEvent(event);
    // A press that gave the focus follows this event.
    m_firstClick = true;
}

void TwMaskEdit::focusOutEvent(QFocusEvent *event) {
    m_firstClick = false;
    QLineEdit::focusOutEvent(event);
}

void TwMaskEdit::keyPressEvent(QKeyEvent *event) {
    m_firstClick = false;
    QLineEdit::keyPressEvent(event);
}

void TwMaskEdit::mousePressEvent(QMouseEvent *event) {
    const bool first = m_firstClick;
    m_firstClick = false;
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || inputMask().isEmpty())
        return;
    // In an empty masked field the click puts the caret at the start. In a filled one, the first
    // click after focus selects everything; later clicks only place the caret.
    if (nothingTyped())
        setCursorPosition(0);
    else if (first)
        selectAll();
}

// ---- TwCombo ---------------------------------------------------------------

TwCombo::TwCombo(QWidget *parent) : QComboBox(parent) {}

// The name is shown and the code is stored as the item data, which code(), indexOfCode and setCode
// read.
void TwCombo::addCode(const QString &code, const QString &name) { addItem(name, code); }

// With no current item the code is empty.
QString TwCombo::code() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

int TwCombo::indexOfCode(const QString &code) const {
    // The first item with the code wins when codes repeat.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == code)
            return i;
    return -1;
}

bool TwCombo::setCode(const QString &code) {
    const int i = indexOfCode(code);
    // An unknown code sets index -1, which clears the selection, and returns false.
    setCurrentIndex(i);
    return i >= 0;
}

// ---- labels ----------------------------------------------------------------

// Labels stand in a row of fields: as high as their text, not as high as
// the room around them.
TwLabel::TwLabel(QWidget *parent) : QLabel(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
TwLabel::TwLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TwLabel::setLineBorder(bool on) {
    // A boxed label shows a value, so labelText never takes it as a caption.
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

TwNumLabel::TwNumLabel(QWidget *parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void TwNumLabel::setValue(qint64 value) {
    // The number is kept in m_value and shown with separators, for example 1234567 as "1,234,567".
    m_value = value;
    setText(formatThousands(value));
}

// ---- classification and colours ---------------------------------------------

FieldClass fieldClass(const QWidget *w) {
    if (!w)
        return FieldClass::Other;
    // The Tw classes are tested before QLineEdit and QComboBox, which they derive from. Otherwise
    // they would be classed as the plain widgets.
    if (qobject_cast<const TwNumEdit *>(w))
        return FieldClass::wNumEdit;
    if (qobject_cast<const TwMaskEdit *>(w))
        return FieldClass::wMaskEdit;
    if (qobject_cast<const TwEdit *>(w))
        return FieldClass::wEdit;
    if (qobject_cast<const TwCombo *>(w))
        return FieldClass::wCombo;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        // The line edit inside a combo box belongs to the combo box.
        if (qobject_cast<const QComboBox *>(w->parentWidget()))
            return FieldClass::Other;
        // A plain line edit counts as a mask edit only while an input mask is set.
        return e->inputMask().isEmpty() ? FieldClass::Edit : FieldClass::MaskEdit;
    }
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return FieldClass::Memo;
    if (qobject_cast<const QComboBox *>(w))
        return FieldClass::ComboBox;
    return FieldClass::Other;
}

bool isReadOnlyField(const QWidget *w) {
    // Widgets other than line and text edits, combo boxes included, are never read-only here.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->isReadOnly();
    return false;
}

void setFieldColor(QWidget *w, const QColor &color) {
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    // For a combo box the Button role gets the colour too.
    if (qobject_cast<QComboBox *>(w))
        p.setColor(QPalette::All, QPalette::Button, color);
    w->setPalette(p);
    // Text edits paint through their viewport, so the viewport gets the same palette.
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->viewport()->setPalette(p);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->viewport()->setPalette(p);
}

// w must not be null. The Active Base colour is read, which is the one setFieldColor sets for all
// groups.
QColor fieldColor(const QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); }

// WA_ForceDisabled is set only by disabling the widget itself. A widget disabled only through its
// parent still counts as enabled here.
bool ownEnabled(const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

} // namespace platform
