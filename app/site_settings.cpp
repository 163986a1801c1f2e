/*
 * Reads the site's address, telephone, fax and lookup restriction from pilo_f.ini, and gives each
 * code list of [Site] by key. kDefaults pairs every key of app::site with its fallback codes.
 * codes() looks the key up there first, so a key without an entry throws even when the file has
 * it. The file's value, split at commas, replaces the default only when the key is present.
 */
#include "app/site_settings.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

#include <iterator>
#include <stdexcept>

namespace app {

namespace site {

namespace {
// One entry per code-list key; codes() searches it linearly by string comparison, and
// codeListDefaults() hands it out with its length.
const CodeListDefault kDefaults[] = {
    {OutletBoardTypes, "30,40,50"},
    {TodayBoardExcludedEvents, "4103121001,4103122701,4103122702,4103122703"},
    {TodayBoardHotels, "1001,1002,1003"},
    {RemainingRoomLodgings, "1002,1003,1001,1004"},
    {RemainingRoomSuiteTitles, "MS,FS,GS,AS,AU,TS,SS"},
    {OutletBoardMergedOutlets, "4110:2002"},
    {PackageRoomOutlets, "1001,1002,1003"},
    {PackageFoodOutlets, "3002,3003,3006,3013"},
    {PackageLiftOutlets, "5001"},
    {PackageGondolaOutlets, "5002"},
    {PackageSaunaOutlets, "4053"},
    {PackageViorenOutlets, "5073"},
    {PackageWaterSlideOutlets, "5012,5008"},
    {PointRateOutlets, "1001,1002,1003,6002,6003,6004,6005,6007"},
    {CouponUseOutlet, "5002"},
    {CouponUseFrom, "20210501"},
    {LotteryOutlet, "5001"},
    {LotterySeriesTicket, "5099"},
    {LotteryPosNos, "65,66,67,68,69"},
    {LotteryRegionCapital, "01,02"},
    {LotteryRegionChungcheong, "03"},
    {LotteryRegionJeolla, "04"},
    {LotteryRegionGyeongsang, "05"},
    {AnalysisFamilyHotel, "1002"},
    {AnalysisSauna, "4053"},
    {AnalysisHanulHotel, "1003"},
    {AnalysisBeltaRooms, "1001"},
    {AnalysisBeltaFood, "3003,3004,3005"},
    {AnalysisCafeteria, "3006"},
    {AnalysisSeminar, "6002,6003"},
    {AnalysisAdmission, "7001"},
    {AnalysisGondola, "5002"},
    {AnalysisLift, "5001"},
    {AnalysisGolfSkiSchool, "2001,1901,5004"},
    {AnalysisLeisure, "5008,5009,5010,5011,5012,5013,5017,5018"},
    {PerformanceHotels, "1001,1002,1003"},
    {PerformanceRoomClassOutlets, "4053,4058"},
    {PerformanceGolfClassOutlets, "2002,2003,2004,2005"},
};

// Splits at commas, trims each part and drops empty ones: " 1001, ,1002 " gives "1001" and "1002",
// and an empty text gives no codes.
QStringList split(const QString &text) {
    QStringList out;
    for (const QString &part : text.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QString modulePath() { return platform::settingsFolder() + QStringLiteral("pilo_f.ini"); }
} // namespace

const CodeListDefault *codeListDefaults(int *count) {
    *count = int(std::size(kDefaults));
    return kDefaults;
}

} // namespace site

SiteSettings SiteSettings::load() { return load(platform::IniFile(site::modulePath())); }

SiteSettings SiteSettings::load(const platform::IniFile &ini) {
    SiteSettings s;
    const QString siteSection = QStringLiteral("Site");
    s.Address = ini.readString(siteSection, QStringLiteral("Address"));
    s.Telephone = ini.readString(siteSection, QStringLiteral("Telephone"));
    s.Fax = ini.readString(siteSection, QStringLiteral("Fax"));
    const QString lookup = QStringLiteral("Lookup");
    // Unlike the code lists, these two keys live in [Lookup] and carry their defaults here; the
    // member list goes through the same comma split.
    s.LookupRestrictedEmpNo =
        ini.readString(lookup, QStringLiteral("LookupRestrictedEmpNo"), QStringLiteral("52938461")).trimmed();
    s.LookupRestrictedMembers = site::split(ini.readString(lookup, QStringLiteral("LookupRestrictedMembers"),
                                                           QStringLiteral("4000527368,4000527370,4000527421")));
    return s;
}

QStringList SiteSettings::codes(const char *key) { return codes(platform::IniFile(site::modulePath()), key); }

QStringList SiteSettings::codes(const platform::IniFile &ini, const char *key) {
    for (const site::CodeListDefault &d : site::kDefaults)
        if (qstrcmp(d.key, key) == 0)
            return site::split(ini.readString(QStringLiteral("Site"), QString::fromLatin1(key), QString::fromLatin1(d.codes)));
    throw std::logic_error(std::string("SiteSettings: no code list ") + key);
}

} // namespace app
