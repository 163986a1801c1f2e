#pragma once
// The data of the site the module is installed at, from the module's own
// settings file (pilo_f.ini in the settings folder):
//
//   [Site]
//   Address=...                 ; the operator's postal address (event statement)
//   Telephone=...
//   Fax=...
//   TodayBoardHotels=1001,1002,1003     ; any code list below: codes joined by ","
//
//   [Lookup]
//   LookupRestrictedEmpNo=52938461      ; the employee whose banquet lookup is limited
//   LookupRestrictedMembers=4000527368,4000527370,4000527421
//
// Every code list that the screens used to carry in their code is a key of
// [Site]; a missing key gives the list the screens were delivered with, a
// key written empty gives no codes. Sections and keys are case-insensitive;
// blanks around the codes do not count.
#include <QString>
#include <QStringList>

namespace platform {
class IniFile;
}

namespace app {

namespace site {
// The code lists, by their keys in [Site], with the screens that read them.
inline constexpr const char *OutletBoardTypes = "OutletBoardTypes";               // outlet types of the booking board by hour
inline constexpr const char *TodayBoardExcludedEvents = "TodayBoardExcludedEvents"; // banquets the today's groups board leaves out
inline constexpr const char *TodayBoardHotels = "TodayBoardHotels";               // the board's room counts B/H, F/H, H/H
inline constexpr const char *RemainingRoomLodgings = "RemainingRoomLodgings";     // the remaining rooms board, in tab order
inline constexpr const char *RemainingRoomSuiteTitles = "RemainingRoomSuiteTitles"; // ... the titles of the hotel's seven suites
inline constexpr const char *OutletBoardMergedOutlets = "OutletBoardMergedOutlets"; // booking board: outlet counted as another, "from:to"
inline constexpr const char *PackageRoomOutlets = "PackageRoomOutlets";           // package lists: the hotels
inline constexpr const char *PackageFoodOutlets = "PackageFoodOutlets";           // package lists: food and beverage
inline constexpr const char *PackageLiftOutlets = "PackageLiftOutlets";           // package results: lift
inline constexpr const char *PackageGondolaOutlets = "PackageGondolaOutlets";     // ... gondola
inline constexpr const char *PackageSaunaOutlets = "PackageSaunaOutlets";         // ... sauna
inline constexpr const char *PackageViorenOutlets = "PackageViorenOutlets";       // ... 비오렌
inline constexpr const char *PackageWaterSlideOutlets = "PackageWaterSlideOutlets"; // ... water slide
inline constexpr const char *PointRateOutlets = "PointRateOutlets";               // outlets with point rates
inline constexpr const char *CouponUseOutlet = "CouponUseOutlet";                 // where travel-agency coupons are used
inline constexpr const char *CouponUseFrom = "CouponUseFrom";                     // ... counted from this sale date
inline constexpr const char *LotteryOutlet = "LotteryOutlet";                     // day-ski lottery entries: the outlet
inline constexpr const char *LotterySeriesTicket = "LotterySeriesTicket";         // ... the series ticket
inline constexpr const char *LotteryPosNos = "LotteryPosNos";                     // ... the points of sale
inline constexpr const char *LotteryRegionCapital = "LotteryRegionCapital";       // agency areas (F0011) of 수도권
inline constexpr const char *LotteryRegionChungcheong = "LotteryRegionChungcheong"; // ... of 충청권
inline constexpr const char *LotteryRegionJeolla = "LotteryRegionJeolla";         // ... of 전라권
inline constexpr const char *LotteryRegionGyeongsang = "LotteryRegionGyeongsang"; // ... of 경상권
inline constexpr const char *AnalysisFamilyHotel = "AnalysisFamilyHotel";         // monthly analysis by department: columns
inline constexpr const char *AnalysisSauna = "AnalysisSauna";
inline constexpr const char *AnalysisHanulHotel = "AnalysisHanulHotel";
inline constexpr const char *AnalysisBeltaRooms = "AnalysisBeltaRooms";
inline constexpr const char *AnalysisBeltaFood = "AnalysisBeltaFood";
inline constexpr const char *AnalysisCafeteria = "AnalysisCafeteria";
inline constexpr const char *AnalysisSeminar = "AnalysisSeminar";
inline constexpr const char *AnalysisAdmission = "AnalysisAdmission";
inline constexpr const char *AnalysisGondola = "AnalysisGondola";
inline constexpr const char *AnalysisLift = "AnalysisLift";
inline constexpr const char *AnalysisGolfSkiSchool = "AnalysisGolfSkiSchool";
inline constexpr const char *AnalysisLeisure = "AnalysisLeisure";
inline constexpr const char *PerformanceHotels = "PerformanceHotels";             // staff performance: 벨타, 가족, 한울
inline constexpr const char *PerformanceRoomClassOutlets = "PerformanceRoomClassOutlets"; // counted as class "1"
inline constexpr const char *PerformanceGolfClassOutlets = "PerformanceGolfClassOutlets"; // counted as class "3"

struct CodeListDefault {
    const char *key;
    const char *codes;   // as delivered, joined by ","
};
// Every list with the codes it was delivered with.
const CodeListDefault *codeListDefaults(int *count);
} // namespace site

struct SiteSettings {
    QString Address;
    QString Telephone;
    QString Fax;
    QString LookupRestrictedEmpNo;
    QStringList LookupRestrictedMembers;

    // From pilo_f.ini in platform::settingsFolder().
    static SiteSettings load();
    static SiteSettings load(const platform::IniFile &ini);

    // A code list of [Site] (one of app::site's keys); the delivered list
    // when the key is missing. An unknown key is a programming error.
    static QStringList codes(const char *key);
    static QStringList codes(const platform::IniFile &ini, const char *key);
};

} // namespace app
