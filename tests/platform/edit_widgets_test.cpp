// The edit widgets as typed into: thousands separators on 64-bit values,
// refused keys and overflows, masks that keep or drop their literals, codes
// of a choice list.
#include "platform/widgets/edit_widgets.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace platform;

// Each case formats the value and parses the text back. The minimum case parses a magnitude one
// larger than the maximum, so it round-trips only if the parser reaches it without overflowing.
TEST(Thousands, FormatsAndParsesTheWholeRange) {
    struct Case {
        qint64 value;
        const char *text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {5000000000LL, "5,000,000,000"},
        {std::numeric_limits<qint64>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatThousands(c.value), QString::fromLatin1(c.text));
        // This starts at 1 so a parse that reports success without writing fails the zero case.
        qint64 back = 1;
        ASSERT_TRUE(parseThousands(QString::fromLatin1(c.text), &back)) << c.text;
        EXPECT_EQ(back, c.value);
    }
    // This starts at 7 so the empty-text check proves the parse really writes 0.
    qint64 v = 7;
    // The maximum plus one is refused as an overflow. A letter and a decimal point are refused as
    // not a whole number.
    EXPECT_FALSE(parseThousands(QStringLiteral("9,223,372,036,854,775,808"), &v));
    EXPECT_FALSE(parseThousands(QStringLiteral("12a"), &v));
    EXPECT_FALSE(parseThousands(QStringLiteral("1.5"), &v));
    // Empty text is accepted as zero, the same value an emptied field reports below.
    EXPECT_TRUE(parseThousands(QString(), &v));
    EXPECT_EQ(v, 0);
}

TEST(TwNumEdit, TypingShowsSeparatorsAndKeepsAWholeNumber) {
    TwNumEdit e;
    QSignalSpy changed(&e, &TwNumEdit::valueChanged);
    e.selectAll();
    // The x and the typed comma are dropped. The seven digits are regrouped as the field shows
    // them.
    QTest::keyClicks(&e, QStringLiteral("12x34,567"));   // letters and separators are swallowed
    EXPECT_EQ(e.text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(e.value(), 1234567);
    EXPECT_GE(changed.count(), 1);
    // Typing in the middle keeps the caret behind the same digit.
    e.setCursorPosition(1);   // after "1"
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.text(), QStringLiteral("19,234,567"));
    EXPECT_EQ(e.cursorPosition(), 2);
    // Removing the 9 regroups the text back to its earlier form.
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("1,234,567"));
    // A sign makes it negative.
    e.setCursorPosition(0);
    QTest::keyClick(&e, Qt::Key_Minus);
    EXPECT_EQ(e.value(), -1234567);
    EXPECT_EQ(e.text(), QStringLiteral("-1,234,567"));
}

TEST(TwNumEdit, RefusesMoreDigitsThanFitAndSignsWhenTold) {
    TwNumEdit e;
    // With 18 digits a 19th key is refused by default, although the 19-digit result would still
    // fit in a qint64.
    e.setValue(123456789012345678LL);   // 18 digits
    e.end(false);
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.value(), 123456789012345678LL);
    e.setMaxDigits(3);
    e.setValue(0);
    e.selectAll();
    // With the limit at three, only "123" is taken. The fourth and fifth keys are dropped.
    QTest::keyClicks(&e, QStringLiteral("12345"));
    EXPECT_EQ(e.value(), 123);
    e.setAllowNegative(false);
    e.home(false);
    QTest::keyClick(&e, Qt::Key_Minus);
    EXPECT_EQ(e.value(), 123);
    // A paste that is not a number changes nothing.
    e.setText(QStringLiteral("abc"));
    EXPECT_EQ(e.value(), 123);
}

TEST(TwNumEdit, AnEmptyFieldIsZeroOnLeaving) {
    TwNumEdit e;
    e.selectAll();
    // Deleting everything leaves the field empty while value() already reads 0.
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QString());
    EXPECT_EQ(e.value(), 0);
    // A focus-out event sent straight to the widget is enough. No window has to be shown for the
    // empty text to become "0".
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&e, &out);
    EXPECT_EQ(e.text(), QStringLiteral("0"));
}

TEST(TwEdit, RefusesWhatGoesPastTheByteLimit) {
    // Ten code page 949 bytes: a Korean character counts two.
    TwEdit e;
    e.setMaxBytes(10);
    // Eleven one-byte letters against a ten-byte limit: the eleventh key is dropped and the caret
    // stays at the end.
    QTest::keyClicks(&e, QStringLiteral("abcdefghijk"));
    EXPECT_EQ(e.text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(e.cursorPosition(), 10);

    struct Paste {
        // When `replace` is set, the selected bytes do not count against the limit. "가나다라마" (ten
        // bytes) replaced by "ab" leaves two bytes, which fits.
        const char *before;   // text in the field, all selected when `replace`
        bool replace;
        const char *clip;
        const char *after;
    };
    const Paste pastes[] = {
        {"", false, "한글한글한", "한글한글한"},           // exactly ten bytes
        {"", false, "한글한글한글", ""},                   // twelve: refused whole, not cut
        {"가나다", false, "abcde", "가나다"},              // 6 + 5 = 11
        {"가나다", false, "abcd", "가나다abcd"},           // 6 + 4 = 10
        {"가나다라마", true, "한글한글한글", "가나다라마"}, // a replacing paste that is too long
        {"가나다라마", true, "ab", "ab"},
    };
    for (const Paste &p : pastes) {
        const QString clip = QString::fromUtf8(p.clip);
        e.setText(QString::fromUtf8(p.before));
        if (p.replace)
            e.selectAll();
        // The real application clipboard is used, so each case sets it again before pasting.
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.text(), QString::fromUtf8(p.after)) << p.before << " + " << p.clip;
        // The context menu's paste goes the same way.
        e.setText(QString::fromUtf8(p.before));
        if (p.replace)
            e.selectAll();
        // The same expected text holds for paste(), so the keyboard and the direct call share one
        // rule.
        e.paste();
        EXPECT_EQ(e.text(), QString::fromUtf8(p.after)) << "paste(): " << p.before << " + " << p.clip;
    }

    // A refused key in the middle leaves the caret where it was.
    e.setText(QStringLiteral("가나다라마"));
    // The field is full at ten bytes. Position 2 is after "가나".
    e.setCursorPosition(2);
    QTest::keyClick(&e, Qt::Key_X);
    EXPECT_EQ(e.text(), QStringLiteral("가나다라마"));
    EXPECT_EQ(e.cursorPosition(), 2);
    // Deleting still works, and then a character fits again.
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_X);
    EXPECT_EQ(e.text(), QStringLiteral("가x다라마"));

    // Loading a value is not limited; no limit at all when 0.
    e.setText(QStringLiteral("한글한글한글"));
    EXPECT_EQ(e.text(), QStringLiteral("한글한글한글"));
    // A limit of 0 turns the byte check off entirely.
    e.setMaxBytes(0);
    e.end(false);
    QTest::keyClicks(&e, QStringLiteral("xyz"));
    EXPECT_EQ(e.text(), QStringLiteral("한글한글한글xyz"));
}

TEST(TwMaskEdit, MasksKeepOrDropTheirLiterals) {
    // The cases show how masks convert. Each source '9' becomes Qt's '0' and each '0' becomes '9'.
    // The '!' marks and the middle ";0;"/";1;" part are dropped. The blank character is kept, and
    // '_' is used when the source gives none.
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("!9999-!99-99;0; ")), QStringLiteral("0000-00-00; "));
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("0000-00-00;1;_")), QStringLiteral("9999-99-99;_"));
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("00:00")), QStringLiteral("99:99;_"));

    TwMaskEdit date;
    date.setEditMask(QStringLiteral("!9999-!99-99;0; "));
    // ";0;" means the literals are not saved, so value() carries only the digits while the display
    // shows the dashes.
    EXPECT_FALSE(date.savesLiterals());
    // The caret is put at the start so the eight digits fill the mask from its first position.
    date.setCursorPosition(0);
    QTest::keyClicks(&date, QStringLiteral("20260115"));
    EXPECT_EQ(date.displayText(), QStringLiteral("2026-01-15"));
    EXPECT_EQ(date.value(), QStringLiteral("20260115"));
    date.setValue(QStringLiteral("20251231"));
    EXPECT_EQ(date.displayText(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(date.value(), QStringLiteral("20251231"));

    TwMaskEdit time;
    // ";1;" keeps the literals, so the colon stays in value().
    time.setEditMask(QStringLiteral("00:00;1;_"));
    time.setValue(QStringLiteral("09:30"));
    EXPECT_EQ(time.value(), QStringLiteral("09:30"));
}

TEST(TwMaskEdit, AClickAnywhereLetsTheWholeValueBeTyped) {
    // A form with another field that holds the focus before each click.
    QWidget form;
    QLineEdit other(&form);
    TwMaskEdit field(&form);
    // The field is 200 pixels wide at y 40. The clicks at x 190 land near its right end, and those
    // at 60, 100 and 120 land inside the text.
    field.setGeometry(0, 40, 200, 24);
    form.resize(220, 80);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus changes only take effect in an active window. The wait stops the test after two
    // seconds instead of letting it run on without focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
    struct Case {
        const char *what, *mask, *value;
        int x;   // where the click lands
        const char *typed, *shown;
    };
    // Whether the click lands at the end or in the middle, and whether the field is empty or holds
    // a value, the full value typed after it replaces what was there from the first position.
    const Case cases[] = {
        {"empty date, click at its end", "!9999-!99-99;0; ", "", 190, "20261219", "2026-12-19"},
        {"empty date, click in its middle", "!9999-!99-99;0; ", "", 60, "20261219", "2026-12-19"},
        {"date holding a value, click in its middle", "!9999-!99-99;0; ", "20261215", 60, "20261219", "2026-12-19"},
        {"date holding a value, click at its end", "!9999-!99-99;0; ", "20261215", 190, "20270102", "2027-01-02"},
        {"date saving its literals", "0000-00-00;1;_", "", 120, "20261219", "2026-12-19"},
        {"empty time, click at its end", "90:00;0; ", "", 190, "1400", "14:00"},
        {"time holding a value", "90:00;0; ", "0930", 100, "1730", "17:30"},
    };
    for (const Case &c : cases) {
        field.setEditMask(QString::fromLatin1(c.mask));
        field.setValue(QString::fromLatin1(c.value));
        // Focus goes back to the other field before every click, so each click is one that brings
        // the focus in.
        other.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(other.hasFocus());
        // y 12 is the vertical middle of the 24-pixel-high field.
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(c.x, 12));
        EXPECT_TRUE(field.hasFocus()) << c.what;
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.displayText(), QString::fromUtf8(c.shown)) << c.what;
    }
    // Entered by Tab (or Enter), its first click selects the value too; a
    // second click places the cursor where it lands, for correcting one
    // digit: here the day's last one.
    field.setEditMask(QStringLiteral("!9999-!99-99;0; "));
    field.setValue(QStringLiteral("20261219"));
    other.setFocus();
    QCoreApplication::processEvents();
    // Tab moves the focus from the other field to the next one in the chain, which is the mask
    // field.
    QTest::keyClick(&other, Qt::Key_Tab);
    ASSERT_TRUE(field.hasFocus());
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_EQ(field.selectedText(), QStringLiteral("2026-12-19"));
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_FALSE(field.hasSelectedText());
    // Position 10 is the end of "2026-12-19", where the click at x 190 lands. The Backspace that
    // follows removes the final 9.
    EXPECT_EQ(field.cursorPosition(), 10);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QStringLiteral("8"));
    EXPECT_EQ(field.displayText(), QStringLiteral("2026-12-18"));
}

TEST(TwCombo, ChoosesByCode) {
    TwCombo c;
    c.addCode(QStringLiteral("10"), QStringLiteral("객실"));
    c.addCode(QStringLiteral("20"), QStringLiteral("골프"));
    // The first code added becomes current on its own.
    EXPECT_EQ(c.code(), QStringLiteral("10"));
    EXPECT_TRUE(c.setCode(QStringLiteral("20")));
    EXPECT_EQ(c.currentText(), QStringLiteral("골프"));
    // An unknown code returns false and leaves no code current, so code() is empty rather than
    // still "20".
    EXPECT_FALSE(c.setCode(QStringLiteral("99")));
    EXPECT_EQ(c.code(), QString());
}

TEST(FieldClass, TellsTheStandardClassesFromTheGridPacks) {
    QLineEdit plain;
    QLineEdit masked;
    masked.setInputMask(QStringLiteral("9999"));
    TwEdit w;
    TwNumEdit n;
    TwMaskEdit m;
    TwCombo c;
    QComboBox qc;
    qc.setEditable(true);
    EXPECT_EQ(fieldClass(&plain), FieldClass::Edit);
    EXPECT_EQ(fieldClass(&masked), FieldClass::MaskEdit);
    EXPECT_EQ(fieldClass(&w), FieldClass::wEdit);
    EXPECT_EQ(fieldClass(&n), FieldClass::wNumEdit);
    EXPECT_EQ(fieldClass(&m), FieldClass::wMaskEdit);
    EXPECT_EQ(fieldClass(&c), FieldClass::wCombo);
    EXPECT_EQ(fieldClass(&qc), FieldClass::ComboBox);
    // The line edit inside an editable combo box counts as Other, although it is a QLineEdit like
    // the plain one classed as Edit.
    EXPECT_EQ(fieldClass(qc.lineEdit()), FieldClass::Other);
    TwNumLabel l;
    l.setValue(-45000);
    // The label groups its number the same way formatThousands does.
    EXPECT_EQ(l.text(), QStringLiteral("-45,000"));
}

// ---- what a field refuses, told in the clerk's words naming the field

namespace hostile_input_test {

// A form row "<caption>" holding the field, as the screens lay them out.
struct FormRow {
    // form is declared before layout, so it already exists when the layout is built with it as
    // parent.
    QWidget form;
    QFormLayout *layout = new QFormLayout(&form);
    explicit FormRow(const QString &caption, QWidget *field) {
        // The row reparents the field into form, which then owns the field created with new by
        // each test. fieldCaption reads the row's caption.
        layout->addRow(caption, field);
        form.show();
        // The form is shown and the field focused so the simulated keys reach it.
        field->setFocus();
    }
};

// Sets the clipboard and presses Ctrl+V, the keyboard path of a paste.
void pasteInto(QLineEdit *e, const QString &clip) {
    QApplication::clipboard()->setText(clip);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
}

} // namespace hostile_input_test

TEST(TwEdit, ALineBreakOrControlCharacterIsRefusedWholeNamingTheField) {
    using namespace hostile_input_test;
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    auto *e = new TwEdit;
    FormRow row(QStringLiteral("연회명"), e);
    // A QFormLayout row's caption is what fieldCaption returns.
    EXPECT_EQ(fieldCaption(e), QStringLiteral("연회명"));
    const QString refusal = controlCharacterRefusal(QStringLiteral("연회명"));
    EXPECT_EQ(refusal, QStringLiteral("연회명에는 줄바꿈, 탭, NUL 같은 제어 문자를 입력할 수 없습니다."));
    e->setText(QStringLiteral("신년회"));
    e->end(false);
    // A line feed, a CR LF pair, a tab, a NUL, U+2028 and ESC: each is refused in any position.
    const QString pastes[] = {QStringLiteral("\n2부"), QStringLiteral("\r\n2부"), QStringLiteral("\t2부"),
                              QStringLiteral("2") + QChar(0) + QStringLiteral("부"), QStringLiteral("2부") + QChar(0x2028),
                              QStringLiteral("2") + QChar(0x1B) + QStringLiteral("부")};
    for (const QString &clip : pastes) {
        prompts.clear();
        pasteInto(e, clip);
        EXPECT_EQ(e->text(), QStringLiteral("신년회")) << clip.toStdString();
        // Exactly one prompt per refused Ctrl+V, and it carries the field's caption.
        EXPECT_EQ(prompts.texts(), QStringList{refusal}) << clip.toStdString();
        e->paste();   // the context menu's paste goes the same way
        EXPECT_EQ(e->text(), QStringLiteral("신년회")) << clip.toStdString();
    }
    prompts.clear();
    // A leading space is not a control character, so it is taken with no prompt.
    pasteInto(e, QStringLiteral(" 2부"));
    EXPECT_EQ(e->text(), QStringLiteral("신년회 2부"));
    EXPECT_TRUE(prompts.empty());
    // A text loaded with a line break is shown as stored, and can be put right.
    e->setText(QStringLiteral("가\n나"));
    e->setCursorPosition(2);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("가나"));
    EXPECT_TRUE(prompts.empty());
}

TEST(TwEdit, APastePastItsLengthIsRefusedWholeNeverCut) {
    using namespace hostile_input_test;
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    auto *e = new TwEdit;
    // maxLength is the character limit here, and maxLength() reports it back unchanged.
    e->setMaxLength(10);
    FormRow row(QStringLiteral("E-Mail"), e);
    EXPECT_EQ(e->maxLength(), 10);
    // One character too many empties nothing and cuts nothing: the field stays empty and a single
    // prompt names the caption and the limit.
    pasteInto(e, QStringLiteral("kim@a.co.kr"));   // 11 characters
    EXPECT_EQ(e->text(), QString());
    EXPECT_EQ(prompts.texts(), QStringList{tooManyCharactersRefusal(QStringLiteral("E-Mail"), 10)});
    prompts.clear();
    // Exactly ten characters fit.
    pasteInto(e, QStringLiteral("kim@a.co.k"));
    EXPECT_EQ(e->text(), QStringLiteral("kim@a.co.k"));
    // A key past the end of a full field beeps, as before; no box.
    QTest::keyClick(e, Qt::Key_R);
    EXPECT_EQ(e->text(), QStringLiteral("kim@a.co.k"));
    EXPECT_TRUE(prompts.empty());
}

TEST(TwNumEdit, ADecimalPointOrARefusedSignIsToldAndNeverChangesTheNumber) {
    using namespace hostile_input_test;
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    auto *e = new TwNumEdit;
    e->setAllowNegative(false);
    FormRow row(QStringLiteral("행사인원"), e);
    e->selectAll();
    // "1.5" typed: the point is refused with a word and its fraction with it
    // (the number never becomes 15).
    QTest::keyClicks(e, QStringLiteral("1.5"));
    EXPECT_EQ(e->value(), 1);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("행사인원에는 소수점 없이 정수만 입력할 수 있습니다.")});
    // The next key that is not a digit ends the fraction.
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, QStringLiteral("2"));
    EXPECT_EQ(e->value(), 12);
    // A paste with a point, or below zero, is refused whole.
    prompts.clear();
    e->selectAll();
    pasteInto(e, QStringLiteral("2.5"));
    EXPECT_EQ(e->value(), 12);
    pasteInto(e, QStringLiteral("-7"));
    EXPECT_EQ(e->value(), 12);
    QTest::keyClick(e, Qt::Key_Minus);
    EXPECT_EQ(e->value(), 12);
    // The pasted "-7" is quoted at the end of its prompt. The refused minus key gets the same
    // words without the text.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("행사인원에는 소수점 없이 정수만 입력할 수 있습니다."),
                                            QStringLiteral("행사인원에는 0보다 작은 값은 입력할 수 없습니다: -7"),
                                            QStringLiteral("행사인원에는 0보다 작은 값은 입력할 수 없습니다.")}));
    prompts.clear();
    e->selectAll();
    // Thousands separators in a paste are accepted, and the grouped text reads as 1500.
    pasteInto(e, QStringLiteral("1,500"));
    EXPECT_EQ(e->value(), 1500);
    EXPECT_TRUE(prompts.empty());
}

TEST(FieldCaption, IsTheLabelBeforeTheFieldAndNeverAValueShown) {
    QWidget form;
    auto *grid = new QGridLayout(&form);
    auto *first = new TwEdit;
    auto *valueLabel = new TwLabel(QStringLiteral("한빛상사"));
    // A bordered TwLabel is a value shown, so it is not taken as a caption for the field beside
    // it.
    valueLabel->setLineBorder(true);
    auto *second = new TwEdit;
    // A QLabel holding only digits is also passed over as a caption.
    auto *number = new QLabel(QStringLiteral("4000001200"));
    auto *third = new TwEdit;
    auto *rowWidget = new QWidget;
    auto *rowLayout = new QHBoxLayout(rowWidget);
    auto *inRow = new TwEdit;
    auto *afterCaption = new TwEdit;
    rowLayout->addWidget(inRow);
    rowLayout->addWidget(new QLabel(QStringLiteral("FAX")));
    rowLayout->addWidget(afterCaption);
    grid->addWidget(new QLabel(QStringLiteral("고객명")), 0, 0);
    grid->addWidget(first, 0, 1);
    grid->addWidget(valueLabel, 1, 0);
    grid->addWidget(second, 1, 1);
    grid->addWidget(number, 2, 0);
    grid->addWidget(third, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("TEL:")), 3, 0);
    grid->addWidget(rowWidget, 3, 1);
    EXPECT_EQ(fieldCaption(first), QStringLiteral("고객명"));
    EXPECT_EQ(fieldCaption(second), QString());
    EXPECT_EQ(fieldCaption(third), QString());
    // The trailing colon of "TEL:" is dropped from the caption.
    EXPECT_EQ(fieldCaption(inRow), QStringLiteral("TEL"));
    // A label just before the field in the same row layout is its caption.
    EXPECT_EQ(fieldCaption(afterCaption), QStringLiteral("FAX"));
    // An explicit caption replaces an empty one found from the layout.
    setFieldCaption(third, QStringLiteral("단체번호"));
    EXPECT_EQ(fieldCaption(third), QStringLiteral("단체번호"));
    // With no caption, the refusal is worded without naming a field.
    EXPECT_EQ(controlCharacterRefusal(QString()), QStringLiteral("줄바꿈, 탭, NUL 같은 제어 문자는 입력할 수 없습니다."));
}
