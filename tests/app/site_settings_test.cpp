// The site's settings: the delivered values when pilo_f.ini says nothing,
// what the file says otherwise.
#include "app/server_settings.h"
#include "app/site_settings.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes text unchanged into a file named pilo_f.ini in a fresh temporary folder and returns an
// IniFile over that path; empty text gives a file with no sections.
platform::IniFile iniOf(const QByteArray &text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pilo_f.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    return platform::IniFile(path);
}

TEST(SiteSettings, CodeListsAreTheDeliveredOnesUnlessTheFileNamesOthers) {
    using app::SiteSettings;
    namespace site = app::site;
    // With no [Site] section at all, every code list asked of this file must come back as its
    // delivered codes.
    const platform::IniFile none = iniOf("");
    struct Case {
        const char *key;
        const char *delivered;
    } const delivered[] = {
        {site::OutletBoardTypes, "30,40,50"},
        {site::TodayBoardExcludedEvents, "4103121001,4103122701,4103122702,4103122703"},
        {site::TodayBoardHotels, "1001,1002,1003"},
        {site::RemainingRoomLodgings, "1002,1003,1001,1004"},
        {site::PackageFoodOutlets, "3002,3003,3006,3013"},
        {site::PointRateOutlets, "1001,1002,1003,6002,6003,6004,6005,6007"},
        {site::LotteryPosNos, "65,66,67,68,69"},
        {site::AnalysisLeisure, "5008,5009,5010,5011,5012,5013,5017,5018"},
        {site::PerformanceGolfClassOutlets, "2002,2003,2004,2005"},
    };
    // Each list is joined with commas, so order counts: RemainingRoomLodgings must read
    // 1002,1003,1001,1004 as delivered, not sorted.
    for (const Case &c : delivered)
        EXPECT_EQ(SiteSettings::codes(none, c.key).join(','), QString::fromLatin1(c.delivered)) << c.key;
    // Every list has its delivered codes.
    int count = 0;
    // The table of defaults reports its length through count; it must hold at least 27 lists, each
    // non-empty when the file is silent.
    const site::CodeListDefault *all = site::codeListDefaults(&count);
    EXPECT_GE(count, 27);
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(SiteSettings::codes(none, all[i].key).isEmpty()) << all[i].key;

    struct Override {
        const char *ini;
        const char *key;
        const char *codes;
    } const overrides[] = {
        {"[Site]\nTodayBoardHotels=1001, 1004 ,\n", site::TodayBoardHotels, "1001,1004"},   // blanks and a trailing comma
        {"[site]\ntodayboardhotels=2001\n", site::TodayBoardHotels, "2001"},                // case-blind
        {"[Site]\nTodayBoardExcludedEvents=\n", site::TodayBoardExcludedEvents, ""},        // written empty: none
        {"[Site]\nTodayBoardHotels=9\n", site::RemainingRoomLodgings, "1002,1003,1001,1004"},   // another key
        {"[Other]\nTodayBoardHotels=9\n", site::TodayBoardHotels, "1001,1002,1003"},        // another section
    };
    // The expected results show blanks around codes trimmed and empty pieces dropped ("1001, 1004
    // ," gives 1001,1004), section and key matched case-blind, and an empty value giving no codes
    // rather than the delivered ones. A value under another key or section leaves the asked list
    // unchanged.
    for (const Override &o : overrides)
        EXPECT_EQ(SiteSettings::codes(iniOf(o.ini), o.key).join(','), QString::fromLatin1(o.codes)) << o.ini;
    // A key missing from the table throws rather than giving an empty list.
    EXPECT_THROW(SiteSettings::codes(none, "NoSuchList"), std::logic_error);
}

TEST(SiteSettings, AddressAndTheRestrictedLookup) {
    // Loaded from an empty file: no address, but the restricted lookup keeps its delivered
    // employee number and three members.
    const app::SiteSettings delivered = app::SiteSettings::load(iniOf(""));
    EXPECT_TRUE(delivered.Address.isEmpty());
    EXPECT_EQ(delivered.LookupRestrictedEmpNo, QStringLiteral("52938461"));
    EXPECT_EQ(delivered.LookupRestrictedMembers,
              (QStringList{QStringLiteral("4000527368"), QStringLiteral("4000527370"), QStringLiteral("4000527421")}));

    const app::SiteSettings s = app::SiteSettings::load(iniOf(
        "[Site]\nAddress=강원도 홍천군 필로리조트길 1\nTelephone=033-430-1234\nFax=033-430-1299\n"
        "[Lookup]\nLookupRestrictedEmpNo= 10100010 \nLookupRestrictedMembers=4000100100\n"
        "[Server]\nFileServerHost=files.pilo.kr\n"));
    EXPECT_EQ(s.Address, QStringLiteral("강원도 홍천군 필로리조트길 1"));
    EXPECT_EQ(s.Telephone, QStringLiteral("033-430-1234"));
    EXPECT_EQ(s.Fax, QStringLiteral("033-430-1299"));
    // The value was written as " 10100010 ": the surrounding blanks are trimmed.
    EXPECT_EQ(s.LookupRestrictedEmpNo, QStringLiteral("10100010"));
    // One member written replaces the three delivered ones rather than being added to them.
    EXPECT_EQ(s.LookupRestrictedMembers, QStringList{QStringLiteral("4000100100")});
    // Nobody is restricted when the number is written empty.
    EXPECT_TRUE(app::SiteSettings::load(iniOf("[Lookup]\nLookupRestrictedEmpNo=\n")).LookupRestrictedEmpNo.isEmpty());
    // The attachments' FTP server is a setting of [Server].
    EXPECT_EQ(app::ServerSettings::load(iniOf("[Server]\nFileServerHost=files.pilo.kr\n")).FileServerHost,
              QStringLiteral("files.pilo.kr"));
}

} // namespace
