/*
 * Holds the fixed description of each line kind: its tables and stored procedure, the procedure's
 * parameters and where each value comes from, the grid columns, the cells of note, and the code
 * lists behind its code columns. buildSpecs() assembles the six specs once, and the three
 * outlet-shaped kinds differ only by what an OutletKindRow carries. lineKindSpec() indexes the
 * built array by the kind's value, and the member functions search a spec's columns and codes by
 * name or type.
 */
#include "app/line_kind.h"

#include <QByteArray>

namespace app {

namespace line_kind_detail {

using C = CellType;
using P = ParamSource;

// The column helpers take, in order, the name, title, type, width, hidden flag and a last flag.
// seq() comes out hidden and use() visible.
constexpr LineColumnSpec seq() { return {"KEY_SEQ", "Seq", C::Seq, 40, true, false}; }
constexpr LineColumnSpec use() { return {"STATUS_CODE", "사용", C::Use, 36, false, false}; }
// Each kind hides its code columns and shows the name column next to each one.
constexpr LineColumnSpec text(const char *name, const char *title, int width, bool hidden = false) {
    return {name, title, C::Text, width, hidden, false};
}
constexpr LineColumnSpec money(const char *name, const char *title, int width = 80) {
    return {name, title, C::Money, width, false, false};
}
// This differs from money() only by the fixed width of 90 and the last flag being set. Each kind
// uses it once, at the position its amountCell names (11 for the outlet shape).
constexpr LineColumnSpec lineAmount(const char *name, const char *title) {
    return {name, title, C::Money, 90, false, true};
}
constexpr LineColumnSpec count(const char *name, const char *title, int width = 50) {
    return {name, title, C::Count, width, false, false};
}
constexpr LineColumnSpec date(const char *name, const char *title) { return {name, title, C::Date, 80, false, false}; }
constexpr LineColumnSpec time(const char *name, const char *title, int width = 48) {
    return {name, title, C::Time, width, false, false};
}

// These positions are the cell numbers used by outletParams() and outletKind(): 2 START_DATE, 4
// UPJANG_CODE, 6 MENU_CODE, 11 LINE_AMT, 13 CONFIRM_TEXT, 15 REVISE. Moving a column means
// renumbering those.
QList<LineColumnSpec> outletColumns() {
    return {seq(),
            use(),
            date("START_DATE", "사용일자"),
            time("START_TIME", "시간"),
            text("UPJANG_CODE", "영업장코드", 50, true),
            text("UPJANG_NAME", "영업장", 110),
            text("MENU_CODE", "메뉴코드", 80, true),
            text("MENU_NAME", "메뉴명", 140),
            money("UNIT_AMT", "정상단가"),
            money("SALE_AMT", "판매단가"),
            count("PERSON_CNT", "인원수", 50),
            lineAmount("LINE_AMT", "판매금액"),
            text("REMARKS", "비고", 120, true),
            text("CONFIRM_TEXT", "업장확인", 56),
            text("CONFIRMER", "확인자", 160),
            text("REVISE", "REVISE", 40, true)};
}

QList<LineParamSpec> outletParams() {
    // Each Cell entry reads that position in outletColumns(). AUPJANG_CODE takes 4, the hidden
    // code rather than the name at 5, and APERSON_CNT takes 10. AFUNC_CODE has no cell, APLAN_AMT
    // is the fixed text "0", and LINE_AMT at 11 is not passed.
    return {{"ASTART_DATE", P::Cell, 2},      {"ASTART_TIME", P::Cell, 3},  {"AFUNC_CODE", P::FuncCode},
            {"AUPJANG_CODE", P::Cell, 4},     {"AMENU_CODE", P::Cell, 6},   {"AUNIT_AMT", P::Cell, 8},
            {"ASALE_AMT", P::Cell, 9},        {"APERSON_CNT", P::Cell, 10}, {"APLAN_AMT", P::Fixed, -1, "0"},
            {"AREMARKS", P::Cell, 12}};
}

// What differs between the kinds of the outlet shape: a row of such a kind.
struct OutletKindRow {
    LineKind kind;
    const char *funcCode;          // FA013MS.FUNC_CODE
    const char *pageCaption;
    const char *historyCaption;
    const char *section;
    int sectionRemarkLength;
    const char *controlName;
    const char *remarksControl;
    const char *outletType;        // the UPJANG_TYPE of the kind's outlets
    // The defaults give no own lists, no outlet button, and a price looked up from MENU_CODE. Only
    // the Sports row overrides the last four fields.
    OwnList ownOutlets = OwnList::None;
    OwnList ownMenus = OwnList::None;
    const char *outletButton = nullptr;
    const char *priceFetchColumn = "MENU_CODE";
    bool priceFetchedEveryExit = false;
};

// These are fixed for every outlet kind: FA013MS and its history table, the per-person rule on
// SALE_AMT, one procedure, and the shared parameters and columns. The menu entry names UPJANG_CODE
// where the outlet entry has nullptr. C++20 requires designated initializers in declaration order,
// so a new LineKindSpec field must be placed at its declared position.
LineKindSpec outletKind(const OutletKindRow &r) {
    return {.kind = r.kind,
            .shape = LineShape::Outlet,
            .table = "FA013MS",
            .historyTable = "FA013MH",
            .funcCode = r.funcCode,
            .amountRule = AmountRule::PerPerson,
            .amountColumn = "SALE_AMT",
            .procedure = "PR_FA013MS_01",
            .params = outletParams(),
            .columns = outletColumns(),
            .requiredCells = 11,
            .appendRequiredTo = 10,
            .lastCopiedCell = 11,
            .overviewColumns = 14,
            .amountCell = 11,
            .confirmCell = 13,
            .reviseCell = 15,
            .pageCaption = r.pageCaption,
            .historyCaption = r.historyCaption,
            .section = r.section,
            .sectionRemarkLength = r.sectionRemarkLength,
            .controlName = r.controlName,
            .remarksControl = r.remarksControl,
            .codes = {{"UPJANG_CODE", "UPJANG_NAME", CodeList::Outlets, r.outletType, nullptr, "영업장", r.ownOutlets,
                       r.outletButton},
                      {"MENU_CODE", "MENU_NAME", CodeList::Menus, "", "UPJANG_CODE", "메뉴", r.ownMenus}},
            .priceFetchColumn = r.priceFetchColumn,
            .priceFetchedEveryExit = r.priceFetchedEveryExit,
            .copyClearedColumns = {}};
}

std::array<LineKindSpec, kLineKindCount> buildSpecs() {
    // Rooms cells follow its own columns: 4 HOTEL_CODE, 6 ROOM_TYPE, 13 SALE_AMT_TOT (matching
    // amountColumn), 16 CONFIRM_TEXT, 18 REVISE, 19 POINT_CHK. Cell 8 is read through
    // GuestTypeCode and cell 14 through ReservationNo. The last two parameters carry the extra
    // true flag.
    LineKindSpec rooms{
        .kind = LineKind::Rooms,
        .shape = LineShape::Rooms,
        .table = "FA011MS",
        .historyTable = "FA011MH",
        .funcCode = "",
        .amountRule = AmountRule::StoredTotal,
        .amountColumn = "SALE_AMT_TOT",
        .procedure = "PR_FA011MS_01",
        .params = {{"ACHECKIN_DATE", P::Cell, 2},
                   {"ANIGHTS", P::Cell, 3},
                   {"AHOTEL_CODE", P::Cell, 4},
                   {"AROOM_TYPE", P::Cell, 6},
                   {"AMENU_GUEST_TYPE", P::GuestTypeCode, 8},
                   {"AROOM_CNT", P::Cell, 9},
                   {"AUNIT_AMT", P::Cell, 10},
                   {"ASALE_AMT", P::Cell, 11},
                   {"ASALE_AMT_WEEKEND", P::Cell, 12},
                   {"ASALE_AMT_TOT", P::Cell, 13},
                   {"ARSV_NO", P::ReservationNo, 14},
                   {"AREMARKS", P::Cell, 15},
                   {"APOINT_CHK", P::Cell, 19, nullptr, true},
                   {"ACONFIRM_DATE", P::ConfirmDate, -1, nullptr, true}},
        .columns = {seq(),
                    use(),
                    date("CHECKIN_DATE", "입실일자"),
                    count("NIGHTS", "박수", 36),
                    text("HOTEL_CODE", "호텔구분코드", 60, true),
                    text("UPJANG_NAME", "호텔구분", 110),
                    text("ROOM_TYPE", "객실타입코드", 60, true),
                    text("ROOM_TYPE_NAME", "객실타입", 90),
                    text("GUEST_TYPE_TEXT", "구분", 50),
                    count("ROOM_CNT", "객실수", 46),
                    money("UNIT_AMT", "정상단가"),
                    money("SALE_AMT", "판매(주중)"),
                    money("SALE_AMT_WEEKEND", "판매(주말)"),
                    lineAmount("SALE_AMT_TOT", "판매금액"),
                    text("RSV_TEXT", "예약번호", 80),
                    text("REMARKS", "비고", 120, true),
                    text("CONFIRM_TEXT", "업장확인", 56),
                    text("CONFIRMER", "확인자", 160),
                    text("REVISE", "REVISE", 40, true),
                    text("POINT_CHK", "포인트", 44)},
        .requiredCells = 12,
        .appendRequiredTo = 11,
        .lastCopiedCell = 13,
        .overviewColumns = 17,
        .amountCell = 13,
        .confirmCell = 16,
        .reviseCell = 18,
        .pageCaption = "객   실",
        .historyCaption = "  객실",
        .section = "HOTEL",
        .sectionRemarkLength = 200,
        .controlName = "Hotel",
        .remarksControl = "edt_Hotel_Remarks",
        .codes = {{"HOTEL_CODE", "UPJANG_NAME", CodeList::Hotels, "10", nullptr, "호텔구분"},
                  {"ROOM_TYPE", "ROOM_TYPE_NAME", CodeList::RoomTypes, "", "HOTEL_CODE", "객실타입"}},
        .priceFetchColumn = "ROOM_TYPE",
        .priceFetchedEveryExit = false,
        .copyClearedColumns = {"RSV_TEXT", "REMARKS"}};
    // Golf has 20 columns, and overviewColumns covers all of them. Its cells are 5 COURSE_CODE, 7
    // ROUND_GUBUN, 9 CHARGE_GUBUN, 11 PERSON_CNT, 14 SALE_AMT and 17 CONFIRM, so
    // columnOf("CONFIRM_TEXT") gives -1 here. The rate, outlet and unit amount parameters are
    // fixed texts, and the hidden RATE_GUBUN at 4 is not passed. priceFetchColumn is null only
    // here.
    LineKindSpec golf{
        .kind = LineKind::Golf,
        .shape = LineShape::Golf,
        .table = "FA014MS",
        .historyTable = "FA014MH",
        .funcCode = "",
        .amountRule = AmountRule::StoredAmount,
        .amountColumn = "SALE_AMT",
        .procedure = "PR_FA014MS_01",
        .params = {{"ACOME_DATE", P::Cell, 2},
                   {"ACOME_TIME", P::Cell, 3},
                   {"AUPJANG_CODE", P::Fixed, -1, "2001"},
                   {"ACOURSE_CODE", P::Cell, 5},
                   {"AROUND_GUBUN", P::Cell, 7},
                   {"ACHARGE_GUBUN", P::Cell, 9},
                   {"ARATE_GUBUN", P::Fixed, -1, "00"},
                   {"AGREEN_FEE", P::Cell, 12},
                   {"ACART_FEE", P::Cell, 13},
                   {"AUNIT_AMT", P::Fixed, -1, "0"},
                   {"ASALE_AMT", P::Cell, 14},
                   {"APERSON_CNT", P::Cell, 11},
                   {"ARSV_NO", P::Cell, 15},
                   {"AREMARKS", P::Cell, 16}},
        .columns = {seq(),
                    use(),
                    date("COME_DATE", "내장일자"),
                    time("COME_TIME", "티업시간"),
                    text("RATE_GUBUN", "할인구분", 40, true),
                    text("COURSE_CODE", "코스코드", 40, true),
                    text("COURSE_NAME", "코스", 80),
                    text("ROUND_GUBUN", "RoundCode", 40, true),
                    text("ROUND_NAME", "Round", 70),
                    text("CHARGE_GUBUN", "요금코드", 40, true),
                    text("CHARGE_NAME", "요금구분", 80),
                    count("PERSON_CNT", "인원", 40),
                    money("GREEN_FEE", "그린피"),
                    money("CART_FEE", "카트료"),
                    lineAmount("SALE_AMT", "판매금액"),
                    text("RSV_NO", "예약번호", 80),
                    text("REMARKS", "비고", 120, true),
                    text("CONFIRM", "업장확인", 56),
                    text("CONFIRMER", "확인자", 160),
                    text("REVISE", "REVISE", 40, true)},
        .requiredCells = 12,
        .appendRequiredTo = 5,
        .lastCopiedCell = 14,
        .overviewColumns = 20,
        .amountCell = 14,
        .confirmCell = 17,
        .reviseCell = 19,
        .pageCaption = "골프장",
        .historyCaption = "골프장",
        .section = "GOLF",
        .sectionRemarkLength = 200,
        .controlName = "Golf",
        .remarksControl = "wEdit11",
        .codes = {{"COURSE_CODE", "COURSE_NAME", CodeList::CommonCodes, "C0101", nullptr, "코스구분"},
                  {"ROUND_GUBUN", "ROUND_NAME", CodeList::CommonCodes, "H0002", nullptr, "라운드구분"},
                  {"CHARGE_GUBUN", "CHARGE_NAME", CodeList::CommonCodes, "B0003", nullptr, "요금구분"}},
        .priceFetchColumn = nullptr,
        .priceFetchedEveryExit = false,
        .copyClearedColumns = {"RSV_NO", "REMARKS"}};
    // Seminar has an end time, so its cells sit one further on than the outlet shape's: 5
    // UPJANG_CODE, 7 MENU_CODE, 10 SALE_AMT, 12 PERSON_CNT, 14 CONFIRM_TEXT, 16 REVISE, 17
    // POINT_CHK. AEVENT_NAME has no cell, and the parameters are not in column order.
    LineKindSpec seminar{
        .kind = LineKind::Seminar,
        .shape = LineShape::Seminar,
        .table = "FA012MS",
        .historyTable = "FA012MH",
        .funcCode = "",
        .amountRule = AmountRule::StoredAmount,
        .amountColumn = "SALE_AMT",
        .procedure = "PR_FA012MS_01",
        .params = {{"AEVENT_NAME", P::EventName},
                   {"ASTART_DATE", P::Cell, 2},
                   {"ASTART_TIME", P::Cell, 3},
                   {"AEND_TIME", P::Cell, 4},
                   {"AUPJANG_CODE", P::Cell, 5},
                   {"AMENU_CODE", P::Cell, 7},
                   {"APERSON_CNT", P::Cell, 12},
                   {"AUNIT_AMT", P::Cell, 9},
                   {"ASALE_AMT", P::Cell, 10},
                   {"AYAEYAK_STATUS", P::Fixed, -1, "Y"},
                   {"ATABLE_SET", P::Cell, 11},
                   {"AREMARKS", P::Cell, 13},
                   {"APOINT_CHK", P::PointFlagYN, 17, nullptr, true},
                   {"ACONFIRM_DATE", P::ConfirmDate, -1, nullptr, true}},
        .columns = {seq(),
                    use(),
                    date("START_DATE", "사용일자"),
                    time("START_TIME", "시작"),
                    time("END_TIME", "종료"),
                    text("UPJANG_CODE", "영업장코드", 50, true),
                    text("UPJANG_NAME", "영업장", 110),
                    text("MENU_CODE", "메뉴코드", 80, true),
                    text("MENU_NAME", "메뉴명", 130),
                    money("UNIT_AMT", "정상금액"),
                    lineAmount("SALE_AMT", "판매금액"),
                    text("TABLE_SET", "TableSet", 80),
                    count("PERSON_CNT", "인원수", 50),
                    text("REMARKS", "비고", 120, true),
                    text("CONFIRM_TEXT", "업장확인", 56),
                    text("CONFIRMER", "확인자", 160),
                    text("REVISE", "REVISE", 40, true),
                    text("POINT_CHK", "포인트", 44)},
        .requiredCells = 13,
        .appendRequiredTo = 12,
        .lastCopiedCell = 12,
        .overviewColumns = 15,
        .amountCell = 10,
        .confirmCell = 14,
        .reviseCell = 16,
        .pageCaption = "세미나",
        .historyCaption = "  판촉",
        .section = "MARKETING",
        .sectionRemarkLength = 300,
        .controlName = "Marketing",
        .remarksControl = "wEdit31",
        .codes = {{"UPJANG_CODE", "UPJANG_NAME", CodeList::Outlets, "60", nullptr, "영업장"},
                  {"MENU_CODE", "MENU_NAME", CodeList::Menus, "", "UPJANG_CODE", "메뉴"}},
        .priceFetchColumn = "MENU_CODE",
        .priceFetchedEveryExit = false,
        .copyClearedColumns = {}};
    // lineKindSpec() indexes this array by the kind's value, so each entry must stand at its .kind
    // enumerator's position. Each outlet kind passes its own outletType to the outlet code list.
    return {rooms,
            golf,
            outletKind({.kind = LineKind::FoodBeverage,
                        .funcCode = "1",
                        .pageCaption = "식음업장",
                        .historyCaption = "식음료",
                        .section = "FB",
                        .sectionRemarkLength = 300,
                        .controlName = "FB",
                        .remarksControl = "wEdit16",
                        .outletType = "30",
                        .ownOutlets = OwnList::DirectFoodOutlets}),
            outletKind({.kind = LineKind::Ancillary,
                        .funcCode = "2",
                        .pageCaption = "부대업장",
                        .historyCaption = "부대업장",
                        .section = "ADDUPJANG",
                        .sectionRemarkLength = 200,
                        .controlName = "AddUpjang",
                        .remarksControl = "wEdit21",
                        .outletType = "40",
                        .ownOutlets = OwnList::AncillaryOutlets}),
            // Sports: the price is its own field's, fetched on every exit of
            // it; the outlet button keeps its historical name.
            outletKind({.kind = LineKind::Sports,
                        .funcCode = "3",
                        .pageCaption = "스포츠",
                        .historyCaption = "스포츠",
                        .section = "SPORTS",
                        .sectionRemarkLength = 200,
                        .controlName = "Sports",
                        .remarksControl = "wEdit26",
                        .outletType = "50",
                        .ownMenus = OwnList::ListedMenus,
                        .outletButton = "bbt_Sprots_Upjang",
                        .priceFetchColumn = "UNIT_AMT",
                        .priceFetchedEveryExit = true}),
            seminar};
}

} // namespace line_kind_detail

// Casting 0 up to kLineKindCount-1 assumes the enumerators are numbered from 0 without gaps, the
// same numbering lineKindSpec() indexes by.
const std::array<LineKind, kLineKindCount> &lineKinds() {
    // The enumerators in their order, which is the contract's.
    static const std::array<LineKind, kLineKindCount> all = [] {
        std::array<LineKind, kLineKindCount> kinds{};
        for (int i = 0; i < kLineKindCount; ++i)
            kinds[std::size_t(i)] = LineKind(i);
        return kinds;
    }();
    return all;
}

// The first match wins, and -1 means the kind has no such column.
int LineKindSpec::columnOf(const char *name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (qstrcmp(columns[i].name, name) == 0)
            return i;
    return -1;
}

// Returns the first column of the type: Money finds UNIT_AMT in an outlet kind, not LINE_AMT,
// because both are Money.
int LineKindSpec::firstColumnOf(CellType type) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].type == type)
            return i;
    return -1;
}

QString LineKindSpec::sectionRemarksCaption() const {
    // Every blank is removed before the word is appended, so the rooms caption "객   실" becomes "객실
    // 비고".
    return QString::fromUtf8(pageCaption).remove(QLatin1Char(' ')) + QStringLiteral(" 비고");
}

// Matches the code column or its name column, so UPJANG_NAME in an outlet kind returns the outlet
// entry. Returns nullptr when neither matches.
const LineCodeSpec *LineKindSpec::codeOf(const char *name) const {
    for (const LineCodeSpec &c : codes)
        if (qstrcmp(c.column, name) == 0 || qstrcmp(c.nameColumn, name) == 0)
            return &c;
    return nullptr;
}

// The array is built on the first call, once even across threads, and is kept for the program's
// life, so references into it and codeOf pointers stay valid. The kind must be one of the
// kLineKindCount values.
const LineKindSpec &lineKindSpec(LineKind kind) {
    static const std::array<LineKindSpec, kLineKindCount> specs = line_kind_detail::buildSpecs();
    return specs[static_cast<std::size_t>(kind)];
}

} // namespace app
