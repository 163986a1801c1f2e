/*
 * Exercises the grid's cell formatting helpers on fixed inputs: grouping and reading of 64-bit
 * whole numbers, numeric display formats, input masks that place and strip their literal
 * characters, and the display text chosen by column kind. Each test passes literal values through
 * a helper and compares the result with the expected text. The last test checks that one reusable
 * ShownText per column gives, for every raw value, exactly what displayText gives, even when the
 * same instance serves cell after cell.
 */
#include "platform/grid/cell_format.h"

#include <gtest/gtest.h>
#include <limits>
#include <utility>

using namespace platform;
using namespace platform::cellfmt;

// Each case is checked three ways: thousands must give the grouped text, digitsText must agree
// with QString::number, and parseInt64 must read the grouped text back to the same value. The
// limits are included because the minimum's magnitude, 9,223,372,036,854,775,808, is one more than
// the maximum, so it has no positive qint64 of its own.
TEST(GridCellFormat, ThousandsCoverTheWhole64BitRange) {
    const struct {
        qint64 value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1500, "-1,500"},
        {2500000000LL, "2,500,000,000"},
        {std::numeric_limits<qint64>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(thousands(c.value), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(digitsText(c.value), QString::number(c.value)) << c.value;
        // ok starts false, so a parse that never sets it fails the check below.
        bool ok = false;
        EXPECT_EQ(parseInt64(QString::fromLatin1(c.text), &ok), c.value);
        EXPECT_TRUE(ok);
    }
}

// Each input must give 0 with ok false: empty, a lone blank, a fraction, letters, an exponent, and
// twenty digits, which lie past the nineteen-digit largest qint64.
TEST(GridCellFormat, ParsingRefusesWhatIsNotAWholeNumber) {
    for (const char *t : {"", " ", "12.5", "abc", "99999999999999999999", "1e5"}) {
        // ok starts as the opposite of the expected answer, so the check proves parseInt64 wrote
        // false.
        bool ok = true;
        EXPECT_EQ(parseInt64(QString::fromLatin1(t), &ok), 0) << t;
        EXPECT_FALSE(ok) << t;
    }
}

// Worked cases: -0.26 under #,##0.0 rounds to -0.3 and keeps its sign, 1234.5 under #,##0 rounds
// up to 1,235, the format 0 shows 1234 without grouping, and the format 0, groups like #,##0.
// Because 1,500 formats to itself, the formatter must read its own separators.
TEST(GridCellFormat, NumericDisplayFormats) {
    const struct {
        const char *raw, *format, *shown;
    } cases[] = {
        {"1234567", "#,##0", "1,234,567"},
        {"1234567", "0,", "1,234,567"},
        {"-1234", "#,##0", "-1,234"},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-0.26", "#,##0.0", "-0.3"},
        {"1234.5", "#,##0", "1,235"},
        {"1234", "0", "1234"},
        {"abc", "#,##0", "abc"},   // not a number: left as it is
        {"1,500", "#,##0", "1,500"},   // formatting twice changes nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(applyNumericFormat(QString::fromLatin1(c.raw), QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.shown))
            << c.raw << " " << c.format;
    // isNumericFormat accepts both grouping formats and refuses a date mask and an empty format.
    EXPECT_TRUE(isNumericFormat(QStringLiteral("#,##0")));
    EXPECT_TRUE(isNumericFormat(QStringLiteral("0,")));
    EXPECT_FALSE(isNumericFormat(QStringLiteral("9999-99-99")));
    EXPECT_FALSE(isNumericFormat(QString()));
}

// parseDigits is stricter than parseInt64: only an optional leading minus and ASCII digits, at
// most eighteen. 999999999999999999 passes, while 1000000000000000000, nineteen digits, is refused
// although it fits a qint64; leading zeros are read, so 007 gives 7.
TEST(GridCellFormat, PlainDigitsAreReadAsWholeNumbers) {
    struct Case {
        const char *text;
        bool ok;
        qint64 value;
    };
    const Case cases[] = {{"0", true, 0},          {"-1500", true, -1500},   {"007", true, 7},
                          {"999999999999999999", true, 999999999999999999LL},
                          {"1000000000000000000", false, 0},                 {"", false, 0},
                          {"-", false, 0},         {"+5", false, 0},         {"1,500", false, 0},
                          {" 15", false, 0},       {"1.5", false, 0},        {"--1", false, 0}};
    for (const Case &c : cases) {
        // v starts at a value no case expects, so an accepted case shows that parseDigits wrote
        // its result.
        qint64 v = -42;
        EXPECT_EQ(platform::cellfmt::parseDigits(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        // The general reading agrees on plain digits and still reads what
        // they refuse: blanks, separators, a plus sign.
        bool ok = false;
        const qint64 general = parseInt64(QString::fromLatin1(c.text), &ok);
        if (c.ok) {
            EXPECT_TRUE(ok && general == c.value) << c.text;
        }
    }
    for (const auto &[text, value] : {std::pair{" 15", 15}, {"1,500", 1500}, {"+5", 5}, {"-007", -7}}) {
        bool ok = false;
        EXPECT_EQ(parseInt64(QString::fromLatin1(text), &ok), value) << text;
        EXPECT_TRUE(ok) << text;
    }
    // Only the verdict is read here, so no output is passed.
    EXPECT_FALSE(platform::cellfmt::parseDigits(QStringLiteral("１２"), nullptr)) << "full-width digits";

    // Every length, and a character that is no digit at every place of it
    // (neighbours of '0' and '9', and characters whose low byte is a digit's).
    const QString nines = QStringLiteral("123456789012345678");
    // Prefixes of 1 to 18 characters, so every accepted length is read with and without a minus
    // and compared with toLongLong's reading of the same text.
    for (int n = 1; n <= 18; ++n) {
        const QString digits = nines.left(n);
        qint64 v = 0;
        ASSERT_TRUE(platform::cellfmt::parseDigits(digits, &v)) << n;
        EXPECT_EQ(v, digits.toLongLong()) << n;
        ASSERT_TRUE(platform::cellfmt::parseDigits(QLatin1Char('-') + digits, &v)) << n;
        EXPECT_EQ(v, -digits.toLongLong()) << n;
        // Replacing one character keeps the length in range, so the bad character alone must cause
        // each refusal.
        for (int at = 0; at < n; ++at)
            for (char16_t bad : {u'/', u':', u'?', u'A', char16_t(0x0130), char16_t(0x0835), char16_t(0xFF15)}) {
                QString text = digits;
                text[at] = QChar(bad);
                EXPECT_FALSE(platform::cellfmt::parseDigits(text, nullptr)) << n << " at " << at << " " << int(bad);
            }
    }
}

// In these masks 9 marks a place for a stored character and every other character is a literal.
// 20261215 in 9999-99-99 becomes 2026-12-15; 2026 fills only the first four places, so the dash
// after them is not placed. stripMask drops the literals and the _ blanks, so 2026-1_-__ gives
// 20261 and an all-blank mask gives an empty string.
TEST(GridCellFormat, MasksPlaceAndStripTheStoredCharacters) {
    const QString date = QStringLiteral("9999-99-99");
    const QString time = QStringLiteral("99:99");
    EXPECT_EQ(applyMask(QStringLiteral("20261215"), date), QStringLiteral("2026-12-15"));
    EXPECT_EQ(applyMask(QStringLiteral("2026"), date), QStringLiteral("2026"));
    EXPECT_EQ(applyMask(QStringLiteral("0930"), time), QStringLiteral("09:30"));
    EXPECT_EQ(stripMask(QStringLiteral("2026-12-15"), date), QStringLiteral("20261215"));
    EXPECT_EQ(stripMask(QStringLiteral("2026-1_-__"), date), QStringLiteral("20261"));
    EXPECT_EQ(stripMask(QStringLiteral("____-__-__"), date), QString());
    // Typed without the literals: kept as typed.
    EXPECT_EQ(stripMask(QStringLiteral("20261215"), date), QStringLiteral("20261215"));
    // maskLength counts the places, 8 here, not the 10 characters of the mask.
    EXPECT_EQ(maskLength(date), 8);
    // Escaped literal placeholder characters stay literals.
    EXPECT_EQ(applyMask(QStringLiteral("12"), QStringLiteral("9\\9\\A9")), QStringLiteral("19A2"));
    // Literals before a placeholder are placed, those after the last stored
    // character are not; characters past the mask are kept.
    EXPECT_EQ(applyMask(QStringLiteral("12"), QStringLiteral("(999)")), QStringLiteral("(12"));
    // Ten characters go into eight places, and the last two, 99, follow the filled mask unchanged.
    EXPECT_EQ(applyMask(QStringLiteral("2026121599"), date), QStringLiteral("2026-12-1599"));
    EXPECT_EQ(applyMask(QString(), date), QString());
    // toQtInputMask swaps 9 and 0 into Qt's mask syntax, where 0 is a required digit and 9 an
    // optional one, and appends _ as the blank character.
    EXPECT_EQ(toQtInputMask(date), QStringLiteral("0000-00-00;_"));
    EXPECT_EQ(toQtInputMask(QStringLiteral("00:00")), QStringLiteral("99:99;_"));
}

// displayText shapes a value by column kind: money is grouped, dates and times are masked, plain
// text is left alone, a check column shows no text, and an empty money cell stays empty.
TEST(GridCellFormat, DisplayTextFollowsTheColumn) {
    EXPECT_EQ(displayText(cols::Money("A", "a"), QStringLiteral("1500000")), QStringLiteral("1,500,000"));
    EXPECT_EQ(displayText(cols::Date("D", "d"), QStringLiteral("20261215")), QStringLiteral("2026-12-15"));
    EXPECT_EQ(displayText(cols::Time("T", "t"), QStringLiteral("1830")), QStringLiteral("18:30"));
    EXPECT_EQ(displayText(cols::Text("X", "x"), QStringLiteral("1500000")), QStringLiteral("1500000"));
    EXPECT_EQ(displayText(cols::Check("C", "c"), QStringLiteral("Y")), QString());
    EXPECT_EQ(displayText(cols::Money("A", "a"), QString()), QString());
}

// What an export shows of a cell, column by column, is what the grid shows.
TEST(GridCellFormat, ShownTextGivesWhatDisplayTextGives) {
    // Columns of every kind, plus formatted ones: a float with a numeric format, digit masks, a
    // mask with a trailing literal, one made only of literals, and one whose first 9 is escaped.
    // The raw values cover empty, negative, partial, overlong, non-Latin, fractional, padded and
    // non-numeric texts.
    const QList<GridColumn> columns = {
        cols::Money("A", "a"), cols::Integer("I", "i"), cols::Date("D", "d"), cols::Time("T", "t"),
        cols::Text("X", "x"), cols::Check("C", "c"), cols::Float("F", "f").withFormat("#,##0.00"),
        cols::Text("B", "b").withFormat("999-99-99999"), cols::Text("P", "p").withFormat("(999)"),
        cols::Text("L", "l").withFormat("--"), cols::Text("E", "e").withFormat("\\9-99")};
    const QStringList raws = {QString(), "1500000", "-12", "20261215", "2026", "2026121599", "1830",
                              QStringLiteral("똠방"), "12", "1234567890", "1.5", "Y", " 7 ", "abc"};
    for (const GridColumn &column : columns) {
        // One ShownText serves every cell of its column. Each raw value is formatted in two
        // rounds, so any state left behind by an earlier cell would show up as a mismatch.
        ShownText shown(column);
        for (int round = 0; round < 2; ++round)   // the storage is reused from cell to cell
            for (const QString &raw : raws)
                EXPECT_EQ(shown(raw).toString(), displayText(column, raw))
                    << column.name.toStdString() << " " << raw.toStdString();
    }
}
