#include "platform/widgets/edit_widgets.h"

#include "platform/cp949.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace platform {

QColor colors::clWindow() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }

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
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const quint64 d = quint64(c.unicode() - '0');
        if (magnitude > (limit - d) / 10)
            return false;
        magnitude = magnitude * 10 + d;
    }
    *value = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

// ---- TwEdit ----------------------------------------------------------------

TwEdit::TwEdit(QWidget *parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t == m_current)
            return;
        m_before = m_current;
        m_current = t;
    });
    connect(this, &QLineEdit::textEdited, this, [this] { refuseOverlongEdit(); });
}

void TwEdit::setMaxBytes(int bytes) { m_maxBytes = qMax(0, bytes); }

void TwEdit::refuseOverlongEdit() {
    if (m_restoring || m_maxBytes <= 0 || cp949::byteLength(text()) <= m_maxBytes)
        return;
    // The text before this edit: m_current when textChanged has not been
    // seen for it yet, else the one before.
    const QString back = m_current == text() ? m_before : m_current;
    // The caret goes back to where the edit began (behind a replaced selection).
    const int caret = qBound(0, cursorPosition() - int(text().size() - back.size()), int(back.size()));
    const bool modified = isModified();
    m_restoring = true;
    setText(back);
    m_restoring = false;
    setModified(modified);
    setCursorPosition(caret);
    QApplication::beep();
}

void TwEdit::setKoreanInput(bool on) {
    // The desktop's input method keeps one state for all fields; the field
    // only remembers the wish (and never asks for Latin-only input).
    m_korean = on;
    if (on)
        setInputMethodHints(inputMethodHints() & ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin));
}

// ---- TwNumEdit -------------------------------------------------------------

TwNumEdit::TwNumEdit(QWidget *parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    m_lastGood = text();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reformatting)
            reformat();
    });
}

qint64 TwNumEdit::value() const {
    qint64 v = 0;
    return parseThousands(text(), &v) ? v : 0;
}

void TwNumEdit::setValue(qint64 value) {
    const qint64 before = this->value();
    m_reformatting = true;
    setText(formatThousands(value));
    m_reformatting = false;
    m_lastGood = text();
    if (before != value)
        emit valueChanged(value);
}

void TwNumEdit::keyPressEvent(QKeyEvent *event) {
    const QString t = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!control && t.size() == 1 && t.at(0).isPrint()) {
        const QChar c = t.at(0);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool minus = c == QLatin1Char('-') && m_allowNegative;
        if (!digit && !minus) {
            event->accept();   // swallowed: only digits (and a sign) are typed here
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TwNumEdit::focusOutEvent(QFocusEvent *event) {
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
    while (cleaned.size() > 1 && cleaned.startsWith(QLatin1Char('0')))
        cleaned.remove(0, 1);
    qint64 v = 0;
    const bool fits = digitsOnly && cleaned.size() <= m_maxDigits &&
                      parseThousands((negative ? QStringLiteral("-") : QString()) + cleaned, &v);
    m_reformatting = true;
    if (!fits || (signs > 0 && !m_allowNegative)) {
        setText(m_lastGood);
        setCursorPosition(qMax(0, cursor - 1));
        m_reformatting = false;
        return;
    }
    QString shown;
    if (cleaned.isEmpty())
        shown = negative ? QStringLiteral("-") : QString();
    else
        shown = formatThousands(v);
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
    m_lastGood = shown;
    if (before != v)
        emit valueChanged(v);
}

// ---- TwMaskEdit ------------------------------------------------------------

TwMaskEdit::TwMaskEdit(QWidget *parent) : QLineEdit(parent) {}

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
        case '_': out += QLatin1Char(' '); break;
        case '\\':
            if (i + 1 < body.size()) {
                const QChar lit = body.at(++i);
                if (qtSpecial.contains(lit))
                    out += QLatin1Char('\\');
                out += lit;
            }
            break;
        default:
            if (qtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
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
    const qsizetype end = inputMask.indexOf(QLatin1Char(';'));
    const QStringView body = inputMask.left(end < 0 ? inputMask.size() : end);
    static const QString takes = QStringLiteral("AaNnXx90Dd#HhBb");
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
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

QString TwMaskEdit::value() const {
    if (inputMask().isEmpty() || m_saveLiterals)
        return text();
    const QList<bool> takesChar = twMaskEditSlots(inputMask());
    const QString shown = displayText();
    const QString blankPart = inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar blank = blankPart.isEmpty() ? QLatin1Char(' ') : blankPart.at(0);
    QString out;
    for (int i = 0; i < shown.size() && i < takesChar.size(); ++i)
        if (takesChar.at(i) && shown.at(i) != blank)
            out += shown.at(i);
    return out.trimmed();
}

void TwMaskEdit::setValue(const QString &value) {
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
    for (int i = 0; i < shown.size() && i < takesChar.size(); ++i)
        if (takesChar.at(i) && shown.at(i) != blank && !shown.at(i).isSpace())
            return false;
    return true;
}

void TwMaskEdit::focusInEvent(QFocusEvent *event) {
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
    if (nothingTyped())
        setCursorPosition(0);
    else if (first)
        selectAll();
}

// ---- TwCombo ---------------------------------------------------------------

TwCombo::TwCombo(QWidget *parent) : QComboBox(parent) {}

void TwCombo::addCode(const QString &code, const QString &name) { addItem(name, code); }

QString TwCombo::code() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

int TwCombo::indexOfCode(const QString &code) const {
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == code)
            return i;
    return -1;
}

bool TwCombo::setCode(const QString &code) {
    const int i = indexOfCode(code);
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
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

TwNumLabel::TwNumLabel(QWidget *parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void TwNumLabel::setValue(qint64 value) {
    m_value = value;
    setText(formatThousands(value));
}

// ---- classification and colours ---------------------------------------------

FieldClass fieldClass(const QWidget *w) {
    if (!w)
        return FieldClass::Other;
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
        return e->inputMask().isEmpty() ? FieldClass::Edit : FieldClass::MaskEdit;
    }
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return FieldClass::Memo;
    if (qobject_cast<const QComboBox *>(w))
        return FieldClass::ComboBox;
    return FieldClass::Other;
}

bool isReadOnlyField(const QWidget *w) {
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
    if (qobject_cast<QComboBox *>(w))
        p.setColor(QPalette::All, QPalette::Button, color);
    w->setPalette(p);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->viewport()->setPalette(p);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->viewport()->setPalette(p);
}

QColor fieldColor(const QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); }

bool ownEnabled(const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

} // namespace platform
