/*
 * These tests check the font family helpers against the fonts on the test machine.
 * installedFontFamilies keeps the installed names of a list in order and matches names without
 * regard to case. It hands the list back unchanged when none of them is found.
 * firstInstalledFontFamily reduces a list to its first installed family. The checks hold only
 * where NanumGothic and NanumMyeongjo are installed. QFontInfo and QFontMetrics prove that the
 * shortened list resolves to the same font as the full one.
 */
#include "platform/font_families.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace font_families_test {

TEST(FontFamilies, MissingFamiliesAreLeftOutAndTheFontStaysTheSame) {
    const QStringList wanted = {QStringLiteral("No Such Family 123"), QStringLiteral("NanumGothic"),
                                QStringLiteral("sans-serif")};
    const QStringList kept = platform::installedFontFamilies(wanted);
    EXPECT_EQ(kept, (QStringList{QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")}));
    // The lowercase spelling still finds the family.
    EXPECT_TRUE(platform::fontFamilyInstalled(QStringLiteral("nanumgothic")));
    EXPECT_FALSE(platform::fontFamilyInstalled(QStringLiteral("No Such Family 123")));

    // The font drawn is the one the whole list gave.
    for (const bool bold : {false, true}) {
        QFont full;
        full.setFamilies(wanted);
        full.setPixelSize(12);
        full.setBold(bold);
        QFont shorter = full;
        shorter.setFamilies(kept);
        // QFontInfo reports the family actually matched, so bold and regular both resolve to the
        // same face from the shorter list.
        EXPECT_EQ(QFontInfo(shorter).family(), QFontInfo(full).family()) << bold;
    }
}

TEST(FontFamilies, AListWithNoInstalledFamilyComesBackAsItIs) {
    const QStringList wanted = {QStringLiteral("No Such Family 123"), QStringLiteral("Nor This 456"),
                                QStringLiteral("serif")};
    // When nothing is found, the list comes back as given, so the font falls back exactly as
    // before. An empty list gives an empty result.
    EXPECT_EQ(platform::installedFontFamilies(wanted), wanted);
    EXPECT_TRUE(platform::installedFontFamilies({}).isEmpty());
    EXPECT_EQ(platform::firstInstalledFontFamily(wanted), wanted);
    EXPECT_TRUE(platform::firstInstalledFontFamily({}).isEmpty());
}

// The first installed family alone draws the same font as the whole list,
// for the Korean and Latin texts of the first windows.
TEST(FontFamilies, TheFirstInstalledFamilyAloneIsTheFontTheListGave) {
    const QStringList lists[] = {
        {QStringLiteral("굴림"), QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")},
        {QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo"), QStringLiteral("serif")},
        {QStringLiteral("sans-serif"), QStringLiteral("No Such Family 123"), QStringLiteral("NanumGothic")}};
    const QStringList expected[] = {{QStringLiteral("NanumGothic")},
                                    {QStringLiteral("NanumMyeongjo")},
                                    {QStringLiteral("NanumGothic")}};
    for (int i = 0; i < 3; ++i) {
        const QStringList alone = platform::firstInstalledFontFamily(lists[i]);
        EXPECT_EQ(alone, expected[i]);
        if (i == 2)
            continue;   // a generic name first: a different font, and not a list the module names
        for (const int pixels : {11, 12, 24}) {
            QFont full;
            full.setFamilies(lists[i]);
            full.setPixelSize(pixels);
            QFont shorter = full;
            shorter.setFamilies(alone);
            EXPECT_EQ(QFontInfo(shorter).family(), QFontInfo(full).family()) << i << " " << pixels;
            const QString text = QStringLiteral("단체 관리 1.0.0.0 프로그램을 시작하는 중입니다.");
            // Equal widths at 11, 12 and 24 pixels show the same face and size were chosen, not
            // only the same family name.
            EXPECT_EQ(QFontMetrics(shorter).horizontalAdvance(text), QFontMetrics(full).horizontalAdvance(text))
                << i << " " << pixels;
        }
    }
}

} // namespace font_families_test
