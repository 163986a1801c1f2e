#include "platform/font_families.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace font_families_test {

TEST(FontFamilies, MissingFamiliesAreLeftOutAndTheFontStaysTheSame) {
    const QStringList wanted = {QStringLiteral("No Such Family 123"), QStringLiteral("NanumGothic"),
                                QStringLiteral("sans-serif")};
    const QStringList kept = platform::installedFontFamilies(wanted);
    EXPECT_EQ(kept, (QStringList{QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")}));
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
        EXPECT_EQ(QFontInfo(shorter).family(), QFontInfo(full).family()) << bold;
    }
}

TEST(FontFamilies, AListWithNoInstalledFamilyComesBackAsItIs) {
    const QStringList wanted = {QStringLiteral("No Such Family 123"), QStringLiteral("Nor This 456"),
                                QStringLiteral("serif")};
    EXPECT_EQ(platform::installedFontFamilies(wanted), wanted);
    EXPECT_TRUE(platform::installedFontFamilies({}).isEmpty());
}

} // namespace font_families_test
