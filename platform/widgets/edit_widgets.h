#pragma once
// The edit fields, choice lists and labels the screens are built from.
//
//   TwEdit       a single-line text field
//   TwNumEdit    a whole-number field (64-bit) shown with thousands separators
//   TwMaskEdit   a field with an edit mask ("!9999-!99-99;0; ")
//   TwCombo      a choice list of code/name items
//   TwLabel      a caption label, optionally framed by a single line
//   TwNumLabel   a label that shows a whole number with thousands separators
//
// Plain QLineEdit, QLineEdit with an input mask, QPlainTextEdit/QTextEdit and
// QComboBox are the "standard" edit, masked edit, memo and combo box; the
// screens' focus colouring tells the standard classes from these by
// fieldClass().
#include "platform/thousands.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace platform {

// Colours the screens use, by their established names.
namespace colors {
inline QColor clInfoBk() { return QColor(0xFF, 0xFF, 0xE1); }
inline QColor clWhite() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor clYellow() { return QColor(0xFF, 0xFF, 0x00); }
inline QColor clGray() { return QColor(0x80, 0x80, 0x80); }
inline QColor clMoneyGreen() { return QColor(0xC0, 0xDC, 0xC0); }
QColor clWindow();   // the style's window (text field) colour
} // namespace colors

// Reads a number typed with or without separators. False when the text is
// not a whole number or does not fit 64 bits; an empty text (or "-") is 0.
bool parseThousands(const QString &text, qint64 *value);

// ---- what a field refuses, in the clerk's words
//
// The clerk's name of a field: its caption set with setFieldCaption, its
// accessible name, the label whose buddy it is, or the label that stands
// just before it (in its row, or in the cell left of its row); empty when it
// has none.
QString fieldCaption(const QWidget *field);
void setFieldCaption(QWidget *field, const QString &caption);
// True when the text holds a character that a one-line field never takes:
// NUL, a line break (CR, LF, U+2028/2029), a tab or another control
// character; with `multiLine` (a memo) line breaks and tabs are taken.
bool hasControlCharacter(const QString &text, bool multiLine = false);
// "<caption>에는 ..." (without a caption, the reason alone).
QString controlCharacterRefusal(const QString &caption, bool multiLine = false);
QString decimalPointRefusal(const QString &caption);
QString notANumberRefusal(const QString &caption);
// `value` is the refused value; empty (or a lone sign) for a typed minus.
QString belowZeroRefusal(const QString &caption, const QString &value = QString());
// What a whole-number field or column refuses to hold as its value (a
// value read from the field, a cell to send): a decimal point ("12.0",
// as a stored value may read, is the whole number 12), anything but digits
// (commas group them), a value below zero unless `allowNegative`; empty
// when it takes the value.
QString wholeNumberValueRefusal(const QString &caption, const QString &value, bool allowNegative);
// What typing or pasting `typed` into a number field refuses: a decimal
// point unless `allowDecimal`, a minus sign unless `allowNegative`,
// anything but digits (commas group them); empty when it takes it (its
// length aside).
QString typedNumberRefusal(const QString &caption, const QString &typed, bool allowNegative, bool allowDecimal = false);
// Whether a digit key continues a refused fraction, and where it ends: a key
// that is not a digit, a click, the focus moved on by the user (not by the
// box that told the refusal).
bool continuesRefusedFraction(bool refusing, const QKeyEvent *event);
bool endsRefusedFraction(const QFocusEvent *event);
// More code page 949 bytes than a field takes (a Korean character counts two).
QString tooManyBytesRefusal(const QString &caption, int maxBytes);
// More characters than a field takes (a length in characters).
QString tooManyCharactersRefusal(const QString &caption, int maxChars);
// A refusal's reason with its field's name before it.
QString namedRefusal(const QString &caption, const QString &reason);
// An edit of a line edit that made its text `now` from `back`, put back
// whole: the text as it was, the caret where the edit began, its modified
// flag as it stood; `restoring` is set meanwhile, so that the line edit's
// own signals of it are not taken for an edit. Then the clerk is told: a
// control character with its refusal, an edit of more than one character
// (a paste, a drop) with `tooLong`, a single key with a beep.
void putEditBack(QLineEdit *edit, const QString &now, const QString &back, bool &restoring, bool control,
                 const QString &caption, const QString &tooLong);
// Keeps `before` and `current` as a line edit's text before and after its
// last change, for putEditBack; both live as long as the edit.
void followEdits(QLineEdit *edit, QString &before, QString &current);

class TwEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TwEdit(QWidget *parent = nullptr);
    // Asks the input method for Korean (native) characters when the field opens.
    void setKoreanInput(bool on);
    bool koreanInput() const { return m_korean; }
    // Longest text the user may type or paste, in code page 949 bytes (a
    // Korean character counts two); 0 = no limit. An edit that would go past
    // it (a key, a paste, a drop) is refused whole and the text stays as it
    // was. setText() is not limited: a screen checks loaded data itself.
    void setMaxBytes(int bytes);
    int maxBytes() const { return m_maxBytes; }
    // The line edit's own length (setMaxLength, in characters) holds too,
    // and a paste or a drop past it is refused whole with a word: the line
    // edit alone would cut it short without one.

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refuseEdit();
    // Pastes `clip` where the line edit would, unless the result is longer
    // than the field's length: then the text stays and the clerk is told.
    // False when refused.
    bool insertChecked(const QString &clip);
    bool m_korean = false;
    int m_maxBytes = 0;
    // The text before the latest change and after it, so an edit past the
    // byte limit can be put back whichever of textChanged/textEdited comes first.
    QString m_before;
    QString m_current;
    bool m_restoring = false;
};

class TwNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TwNumEdit(QWidget *parent = nullptr);

    qint64 value() const;
    void setValue(qint64 value);
    // A field that refuses a minus sign (the default allows one).
    void setAllowNegative(bool allow) { m_allowNegative = allow; }
    bool allowNegative() const { return m_allowNegative; }
    // Largest number of digits the field takes (default 18, the most that
    // always fits 64 bits).
    void setMaxDigits(int digits) { m_maxDigits = digits; }
    int maxDigits() const { return m_maxDigits; }

signals:
    void valueChanged(qint64 value);

protected:
    // A decimal point, a minus sign the field does not take, or a paste
    // that is not a whole number is refused with a word; the text stays.
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void reformat();
    // The refusal of inserting `typed` (a key, a paste, a drop); empty when
    // the field takes it or only its length is wrong.
    QString refusalOf(const QString &typed) const;
    bool m_allowNegative = true;
    // After a refused decimal point, the digits typed right after it (its
    // fraction) are refused too: "1.5" never becomes 15.
    bool m_refusingFraction = false;
    int m_maxDigits = 18;
    QString m_lastGood;
    bool m_reformatting = false;
};

class TwMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TwMaskEdit(QWidget *parent = nullptr);

    // The mask in the module's notation: "<mask>;<save literals 0/1>;<blank>".
    // In the mask 0 is a required digit, 9 an optional digit, L/l a letter,
    // A/a a letter or digit, C/c any character, ! and the case marks are
    // accepted and ignored; anything else is a literal.
    void setEditMask(const QString &mask);
    QString editMask() const { return m_mask; }
    bool savesLiterals() const { return m_saveLiterals; }

    // The field's value: the characters typed (without literals and blanks)
    // when the mask does not save its literals, else the text with literals.
    QString value() const;
    // Puts a value (without literals when the mask does not save them).
    void setValue(const QString &value);

    // The Qt input mask built from a mask in the module's notation.
    static QString toInputMask(const QString &mask, bool *saveLiterals = nullptr);

protected:
    // A click into the field lets the whole value be typed wherever it
    // landed: in an empty field the cursor goes to its first position; the
    // first click after the field got the focus (by that click, by Tab or
    // Enter) selects the value it holds, so what is typed replaces it. A
    // later click, or one after a key, places the cursor as usual, for
    // correcting one character.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // True when no character position holds a typed character.
    bool nothingTyped() const;
    QString m_mask;
    bool m_saveLiterals = true;
    bool m_firstClick = false;
};

class TwCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TwCombo(QWidget *parent = nullptr);

    void addCode(const QString &code, const QString &name);
    // The code of the chosen item; empty when none is chosen.
    QString code() const;
    // Chooses the item with that code; false (and no choice) when absent.
    bool setCode(const QString &code);
    int indexOfCode(const QString &code) const;
};

class TwLabel : public QLabel {
    Q_OBJECT
public:
    explicit TwLabel(QWidget *parent = nullptr);
    explicit TwLabel(const QString &text, QWidget *parent = nullptr);
    // A single-line border around the label.
    void setLineBorder(bool on);
};

class TwNumLabel : public QLabel {
    Q_OBJECT
public:
    explicit TwNumLabel(QWidget *parent = nullptr);
    qint64 value() const { return m_value; }
    void setValue(qint64 value);

private:
    qint64 m_value = 0;
};

// What kind of field a control is, for the focus colouring.
enum class FieldClass {
    Other,
    Edit,       // standard edit (QLineEdit without a mask)
    Memo,       // QPlainTextEdit, QTextEdit
    MaskEdit,   // standard masked edit (QLineEdit with an input mask)
    ComboBox,   // QComboBox
    wEdit,
    wNumEdit,
    wMaskEdit,
    wCombo,
};
FieldClass fieldClass(const QWidget *w);
// Read-only state of an edit or memo; a combo box has none (false).
bool isReadOnlyField(const QWidget *w);

// The background colour of a field (its palette's base; for a combo box the
// button colour as well, which a closed list shows).
void setFieldColor(QWidget *w, const QColor &color);
QColor fieldColor(const QWidget *w);

// The control's own flags, independent of its parents and of being on screen.
inline bool ownHidden(const QWidget *w) { return w->isHidden(); }
bool ownEnabled(const QWidget *w);

} // namespace platform
