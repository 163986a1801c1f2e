#pragma once
// The data side of the contract screen's line editor: the lookups and name
// labels of the panel code fields, the three price procedures with their
// answer rule, the date rules of a line, the room-block check, the gondola
// slot check of sports lines and the seminar-room board. Nothing here
// touches a widget; every user value is a bound parameter.
#include "contracts/fai010_contract_data.h"

#include <QString>

namespace db {
class Connection;
}

namespace contracts::fai010 {

// ---------------------------------------------------------------- lookups

// The lookups of the line panels. Each SQL text yields a title row first;
// :aParam is the typed search text between '%' signs (every row when
// empty) unless noted "no text filter"; :param as noted.
namespace line_lookup_sql {
QString hotel();            // "호텔구분": outlets of JA010MS of UPJANG_TYPE :param ("10"), by code; no text filter
QString roomType();         // "객실타입": ZX010MS "DA009" details that are ROOM_TYPE of outlet :param in DZ022MS; no text filter
QString commonCode();       // "코스구분"/"라운드구분"/"요금구분": non-blank details of ZX010MS head :param
QString fbOutlet();         // "영업장": outlets of type "30", DIRECT_MANAGE_YN "Y", USE_YN "Y", by code
QString ancillaryOutlet();  // "영업장": outlets whose code begins with "4", not directly managed, by code
QString outletsOfType();    // "영업장": outlets of UPJANG_TYPE :param (empty: every type) in use, by code
QString menu();             // "메뉴": JB010MS menus of outlet :param with USE_YN "Y"
QString sportsMenu();       // "메뉴": as menu(); for outlet "5097" only the menus JB030DT lists for it
} // namespace line_lookup_sql

// Title rows of the line lookups: {code title, name title}.
// hotels and room types "코드"/"코드명"; course "코스 코드"/"코스 명";
// round "라운드 구분"/"구분 명"; charge "요금 구분"/"구분 명"; outlets
// "영업장 코드"/"영업장 명"; menus "메뉴 코드"/"메뉴 명".

// Name labels (field "name" of the first row).
namespace line_name_sql {
QString outlet();   // JA010MS.UPJANG_NAME; :param = the outlet code
QString menu();     // JB010MS.MENU_NAME; :param = the menu code, :param1 = the outlet code
} // namespace line_name_sql

// ---------------------------------------------------------------- prices

// The answer of a price procedure: a text of at most 10 characters is the
// value; a longer text is the database's message (shown to the user) and
// the value is 0. An empty text, or one that is no number, gives 0; a
// fraction is cut to whole won.
struct PriceAnswer {
    qint64 value = 0;
    QString message;   // non-empty: show it in an information box
};
PriceAnswer priceAnswerOf(const QString &text);

// PR_FA010MS_11 (aUPJANG_CODE, aUSE_DATE, aUSER_TYPE, aTYPE_CODE) -> aUNIT_AMT.
PriceAnswer RoomUnitPrice(db::Connection &c, const QString &checkinDate, const QString &hotelCode,
                          const QString &guestTypeCode, const QString &roomTypeCode);
// PR_FA010MS_17 (aUPJANG_CODE, aDate, aNights, aRoom_Cnt, aNormal_Amt,
// aSpecial_Amt) -> aAmt_Tot; the prices are sent as decimal text.
PriceAnswer RoomLineAmount(db::Connection &c, const QString &hotelCode, const QString &checkinDate,
                           const QString &nights, const QString &rooms, qint64 weekdayPrice, qint64 weekendPrice);
// PR_FA010MS_12 (aUPJANG_CODE, aCALN_DATE, aMENU_CODE) -> aUNIT_AMT.
PriceAnswer MenuUnitPrice(db::Connection &c, const QString &outletCode, const QString &useDate,
                          const QString &menuCode);

// The guest type code a room price is asked with, from the position of the
// rate-kind list (0 "일반", 1 "패키지", 2 "가이드"): "310", "703", "900";
// "399" for position 0 at hotel "1004" with the youth-hostel exemption;
// empty (no price asked) for any other position.
QString roomPriceGuestType(int listPosition, const QString &hotelCode, bool youthHostelExempt);

// ---------------------------------------------------------------- dates

// "Ok" when the line date lies within the event's dates (both ends
// included), else empty; an empty date or an empty event date is outside.
QString DateWithinEvent(const QString &date, const QString &startDate, const QString &endDate);
// False when both dates are given and the end lies before the start.
bool DateRangeOrdered(const QString &startDate, const QString &endDate);

// ---------------------------------------------------------------- room block

struct RoomBlockState {
    int blockRows = 0;          // CA080MS rows of the event with STATUS_CODE "R"
    int confirmDateLength = 0;  // length of FA010MS.CONFIRM_DATE of the event
    QString levelCode;          // LEVEL_CODE of AD010MS row (login employee + "00")
};
RoomBlockState roomBlockState(db::Connection &c, const QString &eventNo, const QString &loginEmpNo);

// ---------------------------------------------------------------- gondola

inline const QString kGondolaOutlet = QStringLiteral("5002");

// The gondola check of a date and start time for the event.
struct GondolaCheck {
    qint64 contractPersons = 0;   // CONT_CNT: persons of the event's in-use "5002" lines then
    qint64 remaining = 0;         // REMAIN_CNT: capacity - reserved of the slot (0 when none)
    int slotCount = 0;            // FOCAST_CHK: slots with that date and start time
    int reservations = 0;         // RSV_CHK: JK010MS rows "R"/"U" on the event's account then
};
GondolaCheck gondolaCheck(db::Connection &c, const QString &eventNo, const QString &date, const QString &time);

// ---------------------------------------------------------------- seminar board

// The first FA012HH row for the room, menu, date and times: found and its STATUS.
struct SeminarBoard {
    bool found = false;
    QString status;   // "1" blocked, "2" confirmed
};
SeminarBoard seminarBoard(db::Connection &c, const QString &startDate, const QString &upjangCode,
                          const QString &menuCode, const QString &startTime, const QString &endTime);

} // namespace contracts::fai010
