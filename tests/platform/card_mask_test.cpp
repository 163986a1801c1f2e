// Card numbers as they are kept: masked, without what follows the number
// and without a track's sentinels, however the card was read or typed.
#include "platform/card_mask.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CardMask, KeepsTheFirstSixAndLastFourOfTheNumberAloneHoweverTheCardWasRead) {
    struct Case {
        const char *text;
        const char *masked;
        const char *prefix;
    };
    const Case cases[] = {
        {"1234567890123456=28121010000000000", "123456******3456", "123456"},      // track 2
        {";1234567890123456=28121010000000000?", "123456******3456", "123456"},    // with its sentinels
        {";1234567890123456=2812101?7", "123456******3456", "123456"},            // and the check character
        {"  ;1234567890123456  ", "123456******3456", "123456"},                   // typed, blanks around
        {"%B1234567890123456^HONG/GILDONG^2812101000?", "123456******3456", "123456"},   // track 1: no name
        {"%5522333344445555", "552233******5555", "552233"},
        {"123456******3456", "123456******3456", "123456"},                        // masked already
        {"12345678", "****5678", "123456"},                                        // too short for ten
        {";", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(maskCardNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.masked));
        EXPECT_EQ(cardPrefix(QString::fromLatin1(c.text)), QString::fromLatin1(c.prefix));
    }
    EXPECT_EQ(withoutTrackSentinels(QStringLiteral(";1234567890123456=2812101?")),
              QStringLiteral("1234567890123456=2812101"));
    EXPECT_EQ(withoutTrackSentinels(QStringLiteral("1234567890123456")), QStringLiteral("1234567890123456"));
}
