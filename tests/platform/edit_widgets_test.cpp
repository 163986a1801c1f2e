// The edit widgets as typed into: thousands separators on 64-bit values,
// refused keys and overflows, masks that keep or drop their literals, codes
// of a choice list.
#include "platform/widgets/edit_widgets.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace platform;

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
        qint64 back = 1;
        ASSERT_TRUE(parseThousands(QString::fromLatin1(c.text), &back)) << c.text;
        EXPECT_EQ(back, c.value);
    }
    qint64 v = 7;
    EXPECT_FALSE(parseThousands(QStringLiteral("9,223,372,036,854,775,808"), &v));
    EXPECT_FALSE(parseThousands(QStringLiteral("12a"), &v));
    EXPECT_FALSE(parseThousands(QStringLiteral("1.5"), &v));
    EXPECT_TRUE(parseThousands(QString(), &v));
    EXPECT_EQ(v, 0);
}

TEST(TwNumEdit, TypingShowsSeparatorsAndKeepsAWholeNumber) {
    TwNumEdit e;
    QSignalSpy changed(&e, &TwNumEdit::valueChanged);
    e.selectAll();
    QTest::keyClicks(&e, QStringLiteral("12x34.5,67"));   // letters and points are swallowed
    EXPECT_EQ(e.text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(e.value(), 1234567);
    EXPECT_GE(changed.count(), 1);
    // Typing in the middle keeps the caret behind the same digit.
    e.setCursorPosition(1);   // after "1"
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.text(), QStringLiteral("19,234,567"));
    EXPECT_EQ(e.cursorPosition(), 2);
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
    e.setValue(123456789012345678LL);   // 18 digits
    e.end(false);
    QTest::keyClick(&e, Qt::Key_9);
    EXPECT_EQ(e.value(), 123456789012345678LL);
    e.setMaxDigits(3);
    e.setValue(0);
    e.selectAll();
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
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QString());
    EXPECT_EQ(e.value(), 0);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&e, &out);
    EXPECT_EQ(e.text(), QStringLiteral("0"));
}

TEST(TwEdit, RefusesWhatGoesPastTheByteLimit) {
    // Ten code page 949 bytes: a Korean character counts two.
    TwEdit e;
    e.setMaxBytes(10);
    QTest::keyClicks(&e, QStringLiteral("abcdefghijk"));
    EXPECT_EQ(e.text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(e.cursorPosition(), 10);

    struct Paste {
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
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.text(), QString::fromUtf8(p.after)) << p.before << " + " << p.clip;
        // The context menu's paste goes the same way.
        e.setText(QString::fromUtf8(p.before));
        if (p.replace)
            e.selectAll();
        e.paste();
        EXPECT_EQ(e.text(), QString::fromUtf8(p.after)) << "paste(): " << p.before << " + " << p.clip;
    }

    // A refused key in the middle leaves the caret where it was.
    e.setText(QStringLiteral("가나다라마"));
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
    e.setMaxBytes(0);
    e.end(false);
    QTest::keyClicks(&e, QStringLiteral("xyz"));
    EXPECT_EQ(e.text(), QStringLiteral("한글한글한글xyz"));
}

TEST(TwMaskEdit, MasksKeepOrDropTheirLiterals) {
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("!9999-!99-99;0; ")), QStringLiteral("0000-00-00; "));
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("0000-00-00;1;_")), QStringLiteral("9999-99-99;_"));
    EXPECT_EQ(TwMaskEdit::toInputMask(QStringLiteral("00:00")), QStringLiteral("99:99;_"));

    TwMaskEdit date;
    date.setEditMask(QStringLiteral("!9999-!99-99;0; "));
    EXPECT_FALSE(date.savesLiterals());
    date.setCursorPosition(0);
    QTest::keyClicks(&date, QStringLiteral("20260115"));
    EXPECT_EQ(date.displayText(), QStringLiteral("2026-01-15"));
    EXPECT_EQ(date.value(), QStringLiteral("20260115"));
    date.setValue(QStringLiteral("20251231"));
    EXPECT_EQ(date.displayText(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(date.value(), QStringLiteral("20251231"));

    TwMaskEdit time;
    time.setEditMask(QStringLiteral("00:00;1;_"));
    time.setValue(QStringLiteral("09:30"));
    EXPECT_EQ(time.value(), QStringLiteral("09:30"));
}

TEST(TwMaskEdit, AClickAnywhereLetsTheWholeValueBeTyped) {
    // A form with another field that holds the focus before each click.
    QWidget form;
    QLineEdit other(&form);
    TwMaskEdit field(&form);
    field.setGeometry(0, 40, 200, 24);
    form.resize(220, 80);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
    struct Case {
        const char *what, *mask, *value;
        int x;   // where the click lands
        const char *typed, *shown;
    };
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
        other.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(other.hasFocus());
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
    QTest::keyClick(&other, Qt::Key_Tab);
    ASSERT_TRUE(field.hasFocus());
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_EQ(field.selectedText(), QStringLiteral("2026-12-19"));
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_FALSE(field.hasSelectedText());
    EXPECT_EQ(field.cursorPosition(), 10);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QStringLiteral("8"));
    EXPECT_EQ(field.displayText(), QStringLiteral("2026-12-18"));
}

TEST(TwCombo, ChoosesByCode) {
    TwCombo c;
    c.addCode(QStringLiteral("10"), QStringLiteral("객실"));
    c.addCode(QStringLiteral("20"), QStringLiteral("골프"));
    EXPECT_EQ(c.code(), QStringLiteral("10"));
    EXPECT_TRUE(c.setCode(QStringLiteral("20")));
    EXPECT_EQ(c.currentText(), QStringLiteral("골프"));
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
    EXPECT_EQ(fieldClass(qc.lineEdit()), FieldClass::Other);
    TwNumLabel l;
    l.setValue(-45000);
    EXPECT_EQ(l.text(), QStringLiteral("-45,000"));
}
