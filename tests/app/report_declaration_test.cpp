// Declared report tabs and pop-ups, one row per report screen of the module:
// the conditions the user leaves or types, the report the loopback server
// was asked for and the parameter string it received, exactly.
#include "app/fzp010_report_popup.h"
#include "app/fzs020_report_screen.h"
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/zzs040_report_screen.h"
#include "platform/clock.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using bases_test::SettingsHome;
using bases_test::showActive;
using bases_test::TestHost;
using test_support::HttpServer;
using test_support::PromptRecorder;

namespace report_declaration_test {

namespace report = app::report;
using app::ReportServer;
using Fields = QList<app::list::SearchField>;

// Picks which screen class run() builds and how a row's inputs reach it: a PopUp gets them through
// setReportValue or ParamString and opens when shown, while Tab and PlainTab get them through
// their field widgets and then a click on their search button.
enum class Base { Tab, PlainTab, PopUp };   // TfrmZZS040, TfrmFZS020, TfrmFZP010

// The lookups are the screens' own; the rows never open them.
const QString kStaffLookup = QStringLiteral("SELECT '사원번호', '사원명' FROM DUAL");
const QString kOfficeLookup = QStringLiteral("SELECT '영업소', '영업소명칭' FROM DUAL");
const QString kGroupLookup = QStringLiteral("SELECT '단체번호', '단체명' FROM DUAL");

// Builds the two date fields aFrom and aTo. Left alone, both hold today, which is why rows that
// enter nothing here expect "[20261216] [20261216]" (kToday twice).
Fields period(const QString &caption = QStringLiteral("* 조회기간")) {
    return {report::Date("aFrom", caption), report::Date("aTo", "~")};
}
// Builds the aStaff code field. Its label is reachable as "aStaff.name" through enter(), which
// FHS026 and FHS031 use to fill the [:aStaff.name] slot.
app::list::SearchField staff(const QString &caption = QStringLiteral("담당자")) {
    return report::Code("aStaff", caption, "계약직원", kStaffLookup, QString());
}
// The office and group fields start empty, so a row that does not enter them expects "[]" in their
// slot, as in FCS140 and FHS016.
app::list::SearchField office() { return report::Code("aOffice", "영업소", "영업소", kOfficeLookup, QString()); }
app::list::SearchField group() { return report::Code("aGroup", "단체번호", "단체번호", kGroupLookup, QString()); }
// Takes the left list by value, so chaining period() + office() + staff() appends to a copy and
// never changes a list already built; the overload below appends a single field.
Fields operator+(Fields a, const Fields &b) { return a << b; }
Fields operator+(Fields a, const app::list::SearchField &b) { return a << b; }

// One case of the table. A row with an empty path is a refusal: the screen must ask nothing of the
// server and show one error instead.
struct Row {
    // Also used in SCOPED_TRACE, so a failure names the screen.
    const char *screen;                        // the screen the row stands for
    Base base;
    // Passed unchanged to the screen's constructor. Its fields are the conditions shown, and its
    // params pattern is what becomes the rp query item.
    app::ReportDeclaration declaration;
    // Applied in list order. For a pop-up, a "ParamString" value is split on '|' and each piece is
    // added to the pop-up's ParamString.
    QList<QPair<QString, QString>> inputs{};   // field, "field.name" (its label), a value, or "ParamString"
    // Compared with the path the loopback server decoded, so Hangul file names appear here
    // unescaped.
    QString path{};                            // as the server decoded it
    // The rp query item, fully decoded. An empty string means nothing was sent in it, as for the
    // screens that take no parameters.
    QString rp{};
};

// The expected path on the main report server; the file name is appended by M_.
const QString M = QStringLiteral("/REPORT/단체관리/");
// SetUp points SecondReportServerUrl at the same server under "/second", so a report on
// ReportServer::Second arrives with this prefix.
const QString S = QStringLiteral("/second/REPORT/단체관리/");
// A folder written with backslashes. Every row that uses it still expects the forward-slash path
// S, so the request must carry slashes.
const QString kBackslashed = QStringLiteral("\\REPORT\\단체관리/");
// Must match the day of the FixedClock installed in SetUp, since every untouched date field takes
// its value from that clock.
const QString kToday = QStringLiteral("20261216");

// Every report screen of the module on the three bases. The dates the user
// leaves alone are today (the clock is fixed at 16 December 2026).
QList<Row> rows() {
    // These lambdas build the expected path by appending the file name. Both take UTF-8 because
    // the file names in the rows are Hangul literals.
    const auto M_ = [](const char *file) { return M + QString::fromUtf8(file); };
    const auto S_ = [](const char *file) { return S + QString::fromUtf8(file); };
    // Worked examples from the rows below. FAI030 enters only aFrom, so aTo stays today and the
    // expected rp ends in "[20261216]". FES041 enters aYear 2025, so "[:{aYear}0101]" becomes
    // "[20250101]". FBS060 sends aDateFrom and aDateTo, which are not fields; enter() stores them
    // through setValue instead. FHS090 enters aMonth, but its pattern never names it, so it is not
    // sent. Spacing in a pattern, as in FHS030's double space, is sent exactly as written.
    return {
        // Outlet booking board by hour: the pop-ups the board opens.
        {"FAR040", Base::PopUp, {.file = "업장별현황판.mrd", .params = "/rp [:aDay] [:aOutlet] [:aHour]"},
         {{"aDay", "20261201"}, {"aOutlet", "3110"}, {"aHour", "09"}}, M_("업장별현황판.mrd"),
         "/rp [20261201] [3110] [09]"},
        {"FAR041", Base::PopUp, {.file = "업장별현황판전체.mrd", .params = "/rp [:aOutlet] [:aFrom] [:aTo]"},
         {{"aOutlet", "3110"}, {"aFrom", "20261201"}, {"aTo", ""}}, M_("업장별현황판전체.mrd"),
         "/rp [3110] [20261201] []"},
        // Contract prints.
        {"FAP021", Base::PopUp, {.file = "단체계약서(결재본).mrd", .params = "/rp [:aEventNo]"},
         {{"aEventNo", "4126120001"}}, M_("단체계약서(결재본).mrd"), "/rp [4126120001]"},
        {"FAP021", Base::PopUp, {.file = "단체계약서(임대업장포함).mrd", .params = "/rp [:aEventNo]"},
         {{"aEventNo", "4126120001"}}, M_("단체계약서(임대업장포함).mrd"), "/rp [4126120001]"},
        // Room assignment list, seminar-room usage.
        {"FAR061", Base::PopUp, {.file = "연회별객실사용현황.mrd", .params = "/rp [:aEventNo]"},
         {{"aEventNo", "4126120002"}}, M_("연회별객실사용현황.mrd"), "/rp [4126120002]"},
        {"FAR088", Base::PopUp, {.file = "세미나실월별사용현황집계.mrd", .params = "/rp [:aFrom] [:aTo]"},
         {{"aFrom", "20261201"}, {"aTo", "20261231"}}, M_("세미나실월별사용현황집계.mrd"), "/rp [20261201] [20261231]"},
        {"FAR089", Base::PopUp, {.file = "세미나실사용현황집계.mrd", .params = "/rp [:aFrom] [:aTo]"},
         {{"aFrom", "20260101"}, {"aTo", "20261231"}}, M_("세미나실사용현황집계.mrd"), "/rp [20260101] [20261231]"},
        // Operations report viewers.
        {"FAI030", Base::PlainTab, {.file = "렌탈매출실적조회.mrd", .fields = period(), .params = "/rp [:aFrom] [:aTo]"},
         {{"aFrom", "20261201"}}, M_("렌탈매출실적조회.mrd"), "/rp [20261201] [20261216]"},
        {"FAS120", Base::PlainTab,
         {.file = "단체일자별곤도라이용현황.mrd", .fields = period(), .params = "/rp [:aFrom][:aTo]"}, {},
         M_("단체일자별곤도라이용현황.mrd"), "/rp [20261216][20261216]"},
        {"FAS140", Base::PlainTab, {.file = "필로판촉일일업무현황.mrd", .openOnShow = true}, {},
         M_("필로판촉일일업무현황.mrd"), ""},
        {"FAR110", Base::PopUp,
         {.file = "Banquet_Forecast.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .params = "/rp [:aFrom] [:aTo]"},
         {{"aFrom", "20261216"}, {"aTo", "20261217"}}, S_("Banquet_Forecast.mrd"), "/rp [20261216] [20261217]"},
        // Outlet report viewers.
        {"FCS110", Base::Tab, {.file = "임대업장실적보고.mrd", .fields = {report::Month("aMonth", "조회 년월")},
                               .params = "/rp [:aMonth]"}, {}, M_("임대업장실적보고.mrd"), "/rp [202612]"},
        {"FCS120", Base::Tab, {.file = "임대업장세부실적.mrd", .fields = {report::Month("aMonth", "조회 년월")},
                               .params = "/rp [:aMonth]"}, {{"aMonth", "202611"}}, M_("임대업장세부실적.mrd"), "/rp [202611]"},
        {"FCS130", Base::Tab, {.file = "임대업장매출분지급현황.mrd", .fields = {report::Month("aMonth", "조회 년월")},
                               .params = "/rp [:aMonth]"}, {}, M_("임대업장매출분지급현황.mrd"), "/rp [202612]"},
        {"FCS092", Base::Tab,
         {.file = "임대업장월별단체이용매출분비교내역.mrd", .fields = {report::Month("aMonth", "조회 년월")},
          .params = "/rp [:aMonth]"}, {{"aMonth", "202601"}}, M_("임대업장월별단체이용매출분비교내역.mrd"), "/rp [202601]"},
        {"FCS135", Base::PlainTab, {.file = "임대업장후불상세현황.mrd", .fields = {report::Date("aDate", "* 조회일자")},
                                    .params = "/rp [:aDate]"}, {}, M_("임대업장후불상세현황.mrd"), "/rp [20261216]"},
        {"FCS140", Base::Tab, {.file = "임대업장매출점유율현황.mrd", .fields = period() + office(),
                               .params = "/rp [:aFrom] [:aTo] [:aOffice]"}, {},
         M_("임대업장매출점유율현황.mrd"), "/rp [20261216] [20261216] []"},
        {"FJS010", Base::PlainTab, {.file = "3months_sale.mrd"}, {}, M_("3months_sale.mrd"), ""},
        // Group points, quotations, daily and weekly reports, key persons.
        {"FFR330", Base::PopUp, {.file = "단체포인트정보조회.mrd"}, {{"ParamString", "4000000123"}},
         M_("단체포인트정보조회.mrd"), "/rp [4000000123]"},
        {"FBP041", Base::PopUp, {.file = "Quotation견적서.mrd", .params = "/rp [:aQuotationNo]"},
         {{"aQuotationNo", "Q202612001"}}, M_("Quotation견적서.mrd"), "/rp [Q202612001]"},
        {"FBP050", Base::PopUp, {.file = "DailySalesReport.mrd", .server = ReportServer::Second,
                                 .params = "/rp [:aStaff] [:aDate] [:aNext]"},
         {{"aStaff", "2024001 00"}, {"aDate", "20261216"}, {"aNext", "20261217"}}, S_("DailySalesReport.mrd"),
         "/rp [2024001 00] [20261216] [20261217]"},
        {"FBP051", Base::PopUp, {.file = "DailySalesReport_Part.mrd", .server = ReportServer::Second,
                                 .params = "/rp [:aDate] [:aDept]"},
         {{"aDate", "20261216"}, {"aDept", "판촉A파트"}}, S_("DailySalesReport_Part.mrd"), "/rp [20261216] [판촉A파트]"},
        {"FBP052", Base::PopUp, {.file = "DailySalesReport_Team.mrd", .params = "/rp [:aDate]"},
         {{"aDate", "20261216"}}, M_("DailySalesReport_Team.mrd"), "/rp [20261216]"},
        {"FBS060", Base::PlainTab,
         {.file = "WeeklySalesReport_Part.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .fields = {report::Month("aMonth", "Search Year/Month"),
                     report::Choice("aDept", "Dept Name", {{"판촉A파트", "판촉A파트"}, {"판촉B파트", "판촉B파트"}})},
          .params = "/rp [:aDateFrom] [:aDateTo] [:aDept]"},
         {{"aDateFrom", "20261214"}, {"aDateTo", "20261220"}, {"aDept", "판촉B파트"}},
         S_("WeeklySalesReport_Part.mrd"), "/rp [20261214] [20261220] [판촉B파트]"},
        {"FBS061", Base::PlainTab,
         {.file = "WeekSalesReport_Individual.mrd", .fields = {report::Month("aMonth", "Search Year/Month"), staff("Staff Number")},
          .params = "/rp [:aStaff] [:aDateFrom] [:aDateTo]"},
         {{"aStaff", "1000000100"}, {"aDateFrom", "20261214"}, {"aDateTo", "20261220"}},
         M_("WeekSalesReport_Individual.mrd"), "/rp [1000000100] [20261214] [20261220]"},
        {"FBS070", Base::PlainTab,
         {.file = "MonthlySalesReport_Part.mrd",
          .fields = {report::Month("aMonth", "Search Year/Month"),
                     report::Choice("aDept", "Dept Name", {{"판촉A파트", "판촉A파트"}, {"판촉B파트", "판촉B파트"}})},
          .params = "/rp [:aMonth] [:aDept]"},
         {}, M_("MonthlySalesReport_Part.mrd"), "/rp [202612] [판촉A파트]"},
        {"FBR091", Base::PopUp,
         {.file = "행사담당자등록조회.mrd",
          .params = "/rp [:aEmpNo] [:aCompany] [:aIdNo] [:aUpjong] [:aUptae] [:aKeyman] [:aMobile] [:aTel] [:aEmail]"},
         {{"aEmpNo", "1000000100"}, {"aCompany", "(주)필로"}, {"aIdNo", ""}, {"aUpjong", "제조"}, {"aUptae", ""},
          {"aKeyman", "김철수"}, {"aMobile", "010-1234-5678"}, {"aTel", ""}, {"aEmail", "a@b.kr"}},
         M_("행사담당자등록조회.mrd"), "/rp [1000000100] [(주)필로] [] [제조] [] [김철수] [010-1234-5678] [] [a@b.kr]"},
        {"FBR092", Base::PopUp, {.file = "키맨등록리스트.mrd"}, {{"ParamString", "1000000100|(주)필로"}},
         M_("키맨등록리스트.mrd"), "/rp [1000000100] [(주)필로]"},
        // Online tickets; travel agencies, day ski and camps.
        {"FES090", Base::PlainTab,
         {.file = "온라인티켓판매일자별집계조회.mrd",
          .fields = period() + report::Code("aEventNo", "* 연회번호", "연회번호", kGroupLookup, QString()),
          .params = "/rp [:aEventNo][:aFrom][:aTo]"},
         {{"aEventNo", "4126120001"}}, M_("온라인티켓판매일자별집계조회.mrd"), "/rp [4126120001][20261216][20261216]"},
        {"FER043", Base::PopUp, {.file = "여행사객실실적조회.mrd", .params = "/rp [:aFrom] [:aTo] [:aOffice]"},
         {{"aFrom", "20261201"}, {"aTo", "20261231"}, {"aOffice", "01"}}, M_("여행사객실실적조회.mrd"),
         "/rp [20261201] [20261231] [01]"},
        {"FES012", Base::PlainTab, {.file = "일일스키DailyReport_업장.mrd", .fields = {report::Date("aDate", "Sale Date")},
                                    .params = "/rp [:aDate]"}, {}, M_("일일스키DailyReport_업장.mrd"), "/rp [20261216]"},
        {"FES013", Base::Tab, {.file = "일일스키MonthReport_PKG.mrd", .fields = {report::Date("aDate", "조회기준월-일자")},
                               .params = "/rp [:aDate]"}, {{"aDate", "20261130"}}, M_("일일스키MonthReport_PKG.mrd"),
         "/rp [20261130]"},
        {"FES020", Base::PlainTab, {.file = "일일스키월별버스수량집계표.mrd", .fields = {report::Month("aMonth", "조회년월")},
                                    .params = "/rp [:aMonth]"}, {}, M_("일일스키월별버스수량집계표.mrd"), "/rp [202612]"},
        {"FES030", Base::PlainTab, {.file = "스키캠프지역별집계.mrd", .fields = period(), .params = "/rp [:aFrom] [:aTo]"},
         {{"aFrom", "20261101"}}, M_("스키캠프지역별집계.mrd"), "/rp [20261101] [20261216]"},
        {"FES031", Base::PlainTab, {.file = "기타캠프DailyReport.mrd", .fields = period("Sale Date"), .params = "/rp [:aFrom]"},
         {}, M_("기타캠프DailyReport.mrd"), "/rp [20261216]"},
        {"FES032", Base::PlainTab, {.file = "스키캠프매출현황집계.mrd", .fields = period(), .params = "/rp [:aFrom] [:aTo]"},
         {}, M_("스키캠프매출현황집계.mrd"), "/rp [20261216] [20261216]"},
        {"FES040", Base::PlainTab,
         {.file = "여행사기간별매출집계.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .fields = period() + report::Code("aDealer", "여행사번호", "딜러번호", kStaffLookup, QString()) + office(),
          .params = "/rp [:aFrom] [:aTo] [:aDealer] [:aOffice]"},
         {{"aDealer", "2300000100"}}, S_("여행사기간별매출집계.mrd"), "/rp [20261216] [20261216] [2300000100] []"},
        {"FES041", Base::PlainTab,
         {.file = "여행사년간월별매출집계.mrd",
          .fields = Fields{report::Year("aYear", "* 조회년도")} +
                    report::Code("aDealer", "여행사번호", "딜러번호", kStaffLookup, QString()) + office(),
          .params = "/rp [:{aYear}0101] [:{aYear}1231] [:aDealer] [:aOffice]"},
         {{"aYear", "2025"}, {"aOffice", "02"}}, M_("여행사년간월별매출집계.mrd"), "/rp [20250101] [20251231] [] [02]"},
        // Performance report viewers.
        {"FHS001", Base::Tab, {.file = "마케팅매출현황.mrd", .fields = period("조회기간") + office() + staff(),
                               .params = "/rp [:aFrom][:aTo][:aStaff][:aOffice]"},
         {{"aStaff", "1000000100"}}, M_("마케팅매출현황.mrd"), "/rp [20261216][20261216][1000000100][]"},
        {"FHS010", Base::Tab, {.file = "단체별매출실적조회.mrd", .fields = Fields{staff("판촉직원"), group()} + period("조회기간"),
                               .params = "/rp [:aGroup][:aFrom][:aTo][:aStaff]"},
         {{"aGroup", "4000000123"}, {"aFrom", "20261101"}}, M_("단체별매출실적조회.mrd"),
         "/rp [4000000123][20261101][20261216][]"},
        {"FHS011", Base::PlainTab,
         {.file = "업종별매출실적조회.mrd",
          .fields = period() + report::Code("aType", "업종구분", "업종구분", kOfficeLookup, QString()),
          .params = "/rp [:aFrom] [:aTo] [:aType]"},
         {{"aType", "003"}}, M_("업종별매출실적조회.mrd"), "/rp [20261216] [20261216] [003]"},
        {"FHS012", Base::PlainTab, {.file = "업종별년간매출실적조회.mrd", .fields = {report::Year("aYear", "* 조회년도")},
                                    .params = "/rp [:aYear]"}, {}, M_("업종별년간매출실적조회.mrd"), "/rp [2026]"},
        {"FHS013", Base::Tab, {.file = "일자별연회매출실적조회.mrd", .fields = period() + staff("Staff Number"),
                               .params = "/rp [:aStaff] [:aFrom] [:aTo]"},
         {{"aStaff", "1000000100"}}, M_("일자별연회매출실적조회.mrd"), "/rp [1000000100] [20261216] [20261216]"},
        {"FHS016", Base::Tab, {.file = "단체별객실매출실적.mrd", .fields = period() + group(),
                               .params = "/rp [:aFrom] [:aTo] [:aGroup]"},
         {}, M_("단체별객실매출실적.mrd"), "/rp [20261216] [20261216] []"},
        {"FHS026", Base::Tab, {.file = "마케팅월별매출실적조회.mrd", .fields = period() + staff("사원번호"),
                               .params = "/rp [:aFrom] [:aTo] [:aStaff] [:aStaff.name]"},
         {{"aStaff", "1000000100"}, {"aStaff.name", "홍길동"}}, M_("마케팅월별매출실적조회.mrd"),
         "/rp [20261216] [20261216] [1000000100] [홍길동]"},
        {"FHS027", Base::Tab,
         {.file = "영업활동직원매출실적조회.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .fields = period() + staff("사원번호"), .params = "/rp [:aFrom] [:aTo] [:aStaff]"},
         {{"aStaff", "20240010"}}, S_("영업활동직원매출실적조회.mrd"), "/rp [20261216] [20261216] [20240010]"},
        {"FHS030", Base::Tab, {.file = "세그먼트별매출실적조회.mrd", .fields = period() + office() + staff("Staff Number"),
                               .params = "/rp [:aFrom] [:aTo] [:aStaff]  [:aOffice]"},
         {{"aOffice", "01"}}, M_("세그먼트별매출실적조회.mrd"), "/rp [20261216] [20261216] []  [01]"},
        {"FHS031", Base::Tab,
         {.file = "세그먼트별년간매출실적조회.mrd",
          .fields = Fields{report::Date("aFrom", "조회기간", "20260101"), report::Date("aTo", "~")} + office() +
                    staff("Staff Number"),
          .params = "/rp [:aFrom]  [:aTo]  [:aStaff] [:aOffice] [:aOffice.name] [:aStaff.name]"},
         {{"aStaff", "1000000100"}, {"aOffice", "01"}, {"aStaff.name", "홍길동"}, {"aOffice.name", "서울영업소"}},
         M_("세그먼트별년간매출실적조회.mrd"), "/rp [20260101]  [20261216]  [1000000100] [01] [서울영업소] [홍길동]"},
        {"FHS034", Base::Tab,
         {.file = "세그먼트연회별실적조회.mrd",
          .fields = period() + report::Code("aKind", "행사구분", "행사구분", kOfficeLookup, QString()),
          .params = "/rp [:aFrom] [:aTo] [:aKind]"},
         {{"aKind", "002"}}, M_("세그먼트연회별실적조회.mrd"), "/rp [20261216] [20261216] [002]"},
        {"FHS050", Base::PlainTab,
         {.file = "객실형요일별매출집계.mrd",
          .fields = period() + report::Code("aOutlet", "호텔구분", "영업소", kOfficeLookup, QString()),
          .params = "/rp [:aFrom]  [:aTo]  [:aOutlet]"},
         {{"aFrom", "20261201"}, {"aTo", "20270228"}, {"aOutlet", "1110"}}, M_("객실형요일별매출집계.mrd"),
         "/rp [20261201]  [20270228]  [1110]"},
        {"FHS060", Base::Tab, {.file = "마케팅영업장월별매출집계.mrd", .fields = period("조회기간"),
                               .params = "/rp [:aFrom][:aTo]"}, {}, M_("마케팅영업장월별매출집계.mrd"),
         "/rp [20261216][20261216]"},
        {"FHS070", Base::Tab, {.file = "일자별외부발주현황.mrd", .fields = period(), .params = "/rp [:aFrom] [:aTo]"},
         {{"aTo", "20261220"}}, M_("일자별외부발주현황.mrd"), "/rp [20261216] [20261220]"},
        {"FHS090", Base::Tab,
         {.file = "단체영업팀월일별매출현황.mrd", .fields = Fields{report::Month("aMonth", "조회 년월")} + period("조회기간"),
          .params = "/rp [:aFrom] [:aTo]"},
         {{"aMonth", "202611"}, {"aFrom", "20261101"}, {"aTo", "20261130"}}, M_("단체영업팀월일별매출현황.mrd"),
         "/rp [20261101] [20261130]"},
        // Sales staff performance pop-ups.
        {"FHR022", Base::PopUp, {.file = "판촉직원별객실매출실적조회.mrd", .params = "/rp [:aFrom] [:aTo] [:aKind] [:aOffice]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aKind", "001"}, {"aOffice", ""}},
         M_("판촉직원별객실매출실적조회.mrd"), "/rp [20261201] [20261216] [001] []"},
        {"FHP023", Base::PopUp, {.file = "판촉직원별매출실적조회.mrd", .params = "/rp [:aFrom] [:aTo] [:aKind] [:aOffice]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aKind", ""}, {"aOffice", "01"}},
         M_("판촉직원별매출실적조회.mrd"), "/rp [20261201] [20261216] [] [01]"},
        {"FHP024", Base::PopUp, {.file = "판촉직원별년간매출실적조회.mrd", .params = "/rp [:aYear] [:aKind] [:aOffice]"},
         {{"aYear", "2026"}, {"aKind", "001"}, {"aOffice", "01"}}, M_("판촉직원별년간매출실적조회.mrd"),
         "/rp [2026] [001] [01]"},
        {"FHP025", Base::PopUp, {.file = "판촉직원별연회매출실적조회.mrd", .params = "/rp [:aStaff]"},
         {{"aStaff", "1000000100"}}, M_("판촉직원별연회매출실적조회.mrd"), "/rp [1000000100]"},
        {"FHP040", Base::PopUp, {.file = "매출순위별연회실적조회.mrd", .params = "/rp [:aStaff] [:aYear] [:aMonth]"},
         {{"aStaff", ""}, {"aYear", "2026"}, {"aMonth", "12"}}, M_("매출순위별연회실적조회.mrd"), "/rp [] [2026] [12]"},
        {"FHH040", Base::PopUp, {.file = "연회별매출세부실적조회.mrd", .params = "/rp [:aEventNo]"},
         {{"aEventNo", "4126120003"}}, M_("연회별매출세부실적조회.mrd"), "/rp [4126120003]"},
        // Banquet period, market and order grids.
        {"FHR014", Base::PopUp, {.file = "연회기간별매출실적조회.mrd", .server = ReportServer::Second,
                                 .params = "/rp [:aFrom] [:aTo] [:aStaff]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", ""}}, S_("연회기간별매출실적조회.mrd"),
         "/rp [20261201] [20261216] []"},
        {"FHR033_1", Base::PopUp,
         {.file = "시장구분1매출조회.mrd", .params = "/rp [:aFrom] [:aTo] [:aStaff] [:aOffice] [] [] [] []"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", "1000000100"}, {"aOffice", "01"}},
         M_("시장구분1매출조회.mrd"), "/rp [20261201] [20261216] [1000000100] [01] [] [] [] []"},
        {"FHR033_3", Base::PopUp,
         {.file = "행사구분매출조회.mrd", .params = "/rp [:aFrom] [:aTo] [:aStaff] [:aOffice] [] [] [] []"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStaff", ""}, {"aOffice", ""}}, M_("행사구분매출조회.mrd"),
         "/rp [20261201] [20261216] [] [] [] [] [] []"},
        // Room-package sales reports.
        {"FIR010", Base::PopUp,
         {.file = "패키지매출집계.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .params = "/rp [:aFrom] [:aTo] [:aStay]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", "1"}}, S_("패키지매출집계.mrd"),
         "/rp [20261201] [20261216] [1]"},
        {"FIR011", Base::PopUp,
         {.file = "패키지별매출세부집계.mrd", .server = ReportServer::Second, .folder = kBackslashed,
          .params = "/rp [:aFrom] [:aTo] [:aStay] [:aPackage]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", ""}, {"aPackage", "5300000001"}},
         S_("패키지별매출세부집계.mrd"), "/rp [20261201] [20261216] [] [5300000001]"},
        {"FIP010", Base::PopUp, {.file = "객실패키지매출집계.mrd", .params = "/rp [:aFrom] [:aTo] [:aStay]"},
         {{"aFrom", "20261201"}, {"aTo", "20261216"}, {"aStay", "2"}}, M_("객실패키지매출집계.mrd"),
         "/rp [20261201] [20261216] [2]"},
        // Refused: a bracket typed into a condition, a name the screen does not have.
        {"FHS013", Base::Tab, {.file = "일자별연회매출실적조회.mrd", .fields = period() + staff("Staff Number"),
                               .params = "/rp [:aStaff] [:aFrom] [:aTo]"},
         {{"aStaff", "100] [1"}}},
        {"FES041", Base::PlainTab, {.file = "여행사년간월별매출집계.mrd", .fields = {report::Year("aYear", "* 조회년도")},
                                    .params = "/rp [:{aYear}0101] [:aDealer]"}},
        {"FHH040", Base::PopUp, {.file = "연회별매출세부실적조회.mrd", .params = "/rp [:aEventNo]"},
         {{"aEventNo", "4126[120003"}}},
        {"FBR092", Base::PopUp, {.file = "키맨등록리스트.mrd"}, {{"ParamString", "1000000100|a]"}}},
    };
}

// Puts a row's input where the user (or the opener) would.
void enter(app::DeclaredReport &report, const QString &key, const QString &value) {
    // The fields object owns both the editors and the name labels that the keys address.
    app::list::SearchFields &fields = report.fields();
    // A key ending in ".name" writes the label beside a code field instead of the field itself.
    // chopped(5) drops the five characters of ".name", so "aStaff.name" finds the label of
    // "aStaff".
    if (key.endsWith(QStringLiteral(".name"))) {
        // The assertion returns from this void function on failure, so a missing label ends the
        // row instead of dereferencing null.
        QLabel *label = fields.nameLabel(key.chopped(5));
        ASSERT_NE(label, nullptr) << key.toStdString();
        label->setText(value);
        return;
    }
    // Dispatch runs from the most specific editor to the most general. Mask edits get setValue so
    // their own formatting applies, combos must accept the code, and plain line edits take raw
    // text.
    QWidget *w = fields.widget(key);
    // When no widget has this key, qobject_cast of the null pointer fails every branch and the
    // value is stored with setValue. That is how names used only in the pattern, like aDateFrom,
    // get their values.
    if (auto *mask = qobject_cast<platform::TwMaskEdit *>(w))
        mask->setValue(value);
    else if (auto *combo = qobject_cast<platform::TwCombo *>(w))
        ASSERT_TRUE(combo->setCode(value)) << key.toStdString();
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
    else
        report.setValue(key, value);
}

// Each test starts a loopback HTTP server that answers every path with the same small page. It
// points the module's report server URLs at that server, sets the login user name, fixes the clock
// and records every message box instead of showing it.
class ReportDeclarations : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing else can run without the server, so a failed start stops the test here.
        ASSERT_TRUE(server.start());
        HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        // The fallback answers any report path. The viewer check at the end of the first test
        // looks for this body's text.
        server.setFallback(page);
        // The same %1 fills both keys, so the second server is the first plus "/second". The S
        // prefix depends on this.
        home.writeModuleIni(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\nSecondReportServerUrl=%1/second\r\n")
                                .arg(server.baseUrl())
                                .toUtf8());
        // Set before any screen is built, so each screen can read it from Running().
        app::Running().LoginUserName = QStringLiteral("홍길동");
        // Installed before any screen exists, because date, month and year fields read the clock
        // when they take their defaults.
        platform::Clock::install(&clock);
        // The scope holds the recorder for the rest of the test, so prompts from the screens are
        // captured and counted rather than blocking.
        scope = std::make_unique<PromptRecorder::Scope>(recorder);
    }
    void TearDown() override {
        // Removes the fixed clock so later tests see the real one; then dropping the scope ends
        // prompt recording.
        platform::Clock::install(nullptr);
        scope.reset();
    }

    // Opens the row's screen as the user would and returns its viewer.
    platform::ReportViewer *run(const Row &row, std::unique_ptr<QWidget> &keep) {
        // A pop-up has no search button. It receives its values directly and opens its report when
        // shown.
        if (row.base == Base::PopUp) {
            // keep takes ownership at once. The caller's keep outlives the viewer pointer returned
            // below, so that pointer stays valid.
            auto *popup = new app::TfrmFZP010(nullptr, row.declaration);
            keep.reset(popup);
            // Turned off so that closing the pop-up cannot delete it while keep still owns it.
            popup->setAttribute(Qt::WA_DeleteOnClose, false);
            for (const auto &[key, value] : row.inputs) {
                if (key == QStringLiteral("ParamString")) {
                    // For example, "1000000100|(주)필로" adds two entries, which FBR092 expects to
                    // arrive as "[1000000100] [(주)필로]".
                    for (const QString &v : value.split(QLatin1Char('|')))
                        popup->ParamString.add(v);
                } else {
                    popup->setReportValue(key, value);
                }
            }
            // Showing is what triggers the request for a pop-up. All values must already be set
            // here.
            popup->show();
            return popup->Rdviewer401;
        }
        // The host owns the screen through host(), and keep owns the host, so one reset ends both.
        auto *host = new TestHost;
        keep.reset(host);
        QPushButton *search = nullptr;
        app::DeclaredReport *report = nullptr;
        platform::ReportViewer *viewer = nullptr;
        // The two tab classes name their search button differently (bbtSearch against bbSearch).
        // Otherwise they are handled alike.
        if (row.base == Base::Tab) {
            auto *s = new app::TfrmZZS040(nullptr, row.declaration);
            host->host(s);
            search = s->bbtSearch;
            report = s->declaredReport();
            viewer = s->Rdviewer401;
        } else {
            auto *s = new app::TfrmFZS020(nullptr, row.declaration);
            host->host(s);
            search = s->bbSearch;
            report = s->declaredReport();
            viewer = s->Rdviewer401;
        }
        // Only EXPECT, not ASSERT, since ASSERT cannot return a value from this function. A screen
        // that fails to activate still goes on to its search.
        EXPECT_TRUE(showActive(host));
        // The screen must build exactly one editor per declared field; a row's ".name" keys
        // address labels, not editors.
        EXPECT_EQ(report->fields().editors().size(), row.declaration.fields.size());
        // Inputs go in after the screen is shown and before the search click, so the click reads
        // them.
        for (const auto &[key, value] : row.inputs)
            enter(*report, key, value);
        // A screen that opens when shown has already sent its request. The second test shows that
        // its search only resets the viewer, so the click is skipped.
        if (!row.declaration.openOnShow)
            QTest::mouseClick(search, Qt::LeftButton);
        return viewer;
    }

    HttpServer server;
    SettingsHome home;
    PromptRecorder recorder;
    // The hour is fixed along with the day, so nothing in the test depends on when it runs.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    // Created in SetUp once the recorder exists and reset in TearDown.
    std::unique_ptr<PromptRecorder::Scope> scope;
};

// Walks the whole table with one fixture, isolating rows by clearing the server's request log and
// the prompt recorder before each one.
TEST_F(ReportDeclarations, EachScreenAsksForItsReportWithItsExactParameterString) {
    for (const Row &row : rows()) {
        SCOPED_TRACE(std::string(row.screen) + " " + row.rp.toStdString());
        server.clearRequests();
        recorder.clear();
        // Declared inside the loop, so each row's screen is destroyed before the next row is
        // built.
        std::unique_ptr<QWidget> keep;
        platform::ReportViewer *viewer = run(row, keep);
        // A refusal row. A short wait gives any request time to arrive, then the test expects
        // none, exactly one Error prompt whose text starts with "보고서 조건", and a viewer that never
        // left Idle.
        if (row.path.isEmpty()) {
            QTest::qWait(30);
            EXPECT_TRUE(server.requests().isEmpty()) << "nothing is asked of the server";
            ASSERT_EQ(recorder.prompts().size(), 1u);
            EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
            EXPECT_TRUE(recorder.lastText().startsWith(QStringLiteral("보고서 조건"))) << recorder.lastText().toStdString();
            EXPECT_EQ(viewer->state(), platform::ReportViewer::State::Idle);
            continue;
        }
        // Exactly one request per row. A second request, such as a screen that opens on show and
        // again on search, fails the size check below.
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].path, row.path);
        // FullyDecoded turns percent-escapes and Hangul back into text, so rp is compared
        // character for character with the row.
        EXPECT_EQ(server.requests()[0].query.queryItemValue("rp", QUrl::FullyDecoded), row.rp);
        // Only a search sets AutoAdjust to 0 and ZoomRatio to 90. A screen that opened on show
        // keeps the viewer as it was, so it is not checked.
        if (!row.declaration.openOnShow) {   // opened when shown: the viewer as it was
            EXPECT_EQ(viewer->AutoAdjust(), 0);
            EXPECT_EQ(viewer->ZoomRatio(), 90);
        }
        // A screen that succeeds must not raise any message box; the last text is printed to name
        // the one that appeared.
        EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
        // The viewer may already have finished, in which case the signal would never come, so the
        // wait happens only while it is still Loading.
        if (viewer->state() == platform::ReportViewer::State::Loading) {
            QSignalSpy finished(viewer, &platform::ReportViewer::finished);
            EXPECT_TRUE(finished.wait(5000));
        }
        // The fallback page's text in the browser shows that the answer to this very request was
        // loaded.
        EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("보고서")));
    }
}

// Checks the default value of each field kind on a tab with conditions, Enter-key navigation
// between fields, and that a plain tab without conditions requests its report once, on show.
TEST_F(ReportDeclarations, TheFieldsStartAsDeclaredAndTheScreenWithoutConditionsOpensOnlyWhenShown) {
    auto *host = new TestHost;
    std::unique_ptr<QWidget> keep(host);
    // One field of each kind reports its default here: Date as today's yyyyMMdd, Month as yyyyMM,
    // Year as yyyy, and Text as empty.
    auto *s = new app::TfrmZZS040(nullptr, {.file = "x.mrd",
                                            .fields = {report::Date("aFrom", "조회기간"), report::Month("aMonth", "년월"),
                                                       report::Year("aYear", "년도"), report::Text("aText", "비고")},
                                            .params = "/rp [:aFrom] [:aMonth] [:aYear] [:aText]"});
    host->host(s);
    ASSERT_TRUE(showActive(host));
    app::list::SearchFields &f = s->declaredReport()->fields();
    EXPECT_EQ(f.value("aFrom").toString(), kToday);
    EXPECT_EQ(f.value("aMonth").toString(), "202612");
    EXPECT_EQ(f.value("aYear").toString(), "2026");
    EXPECT_EQ(f.value("aText").toString(), "");
    // The month is stored as "202612" but shown with a dash, so value() and displayText() differ.
    EXPECT_EQ(static_cast<QLineEdit *>(f.widget("aMonth"))->displayText(), "2026-12");
    // Enter moves from field to field in the tab's order.
    f.widget("aFrom")->setFocus();
    // Return is used here in place of Tab; focus must land on the next field in declared order.
    QTest::keyClick(f.widget("aFrom"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.widget("aMonth"));
    // Showing the tab and moving focus sent nothing, since a tab with conditions only asks the
    // server on its search.
    EXPECT_TRUE(server.requests().isEmpty()) << "a tab with conditions opens nothing before its search";

    // A plain tab without conditions opens once when shown; its search only sets the viewer up.
    auto *host2 = new TestHost;
    std::unique_ptr<QWidget> keep2(host2);
    // No fields and openOnShow set, which is how the FAS140 row is declared.
    auto *plain = new app::TfrmFZS020(nullptr, {.file = "필로판촉일일업무현황.mrd", .openOnShow = true});
    host2->host(plain);
    ASSERT_TRUE(showActive(host2));
    // The request comes from showing alone; no button has been pressed yet.
    ASSERT_TRUE(server.waitForRequests(1));
    // Moves the zoom away from 90 so the click below can be seen to reset it.
    plain->Rdviewer401->setZoomRatio(100);
    // The search must not request the report again, only set the viewer up. The count stays at 1
    // and the zoom returns to 90.
    QTest::mouseClick(plain->bbSearch, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(plain->Rdviewer401->ZoomRatio(), 90);
}

// Drives ReportParamsFromPattern with a stand-alone resolver. A name is taken up to the first
// character that cannot continue it, or up to a closing brace, and everything else in the pattern
// is sent as written.
TEST(ReportPattern, NamesEndWhereTheyEndAndTheRestIsSentAsWritten) {
    // The second argument asks for the name's label instead of its value. std::nullopt means the
    // name is unknown; an empty QString means known but empty. aYear has no label, and aStaff has
    // both a value and a label.
    const auto resolve = [](const QString &name, bool label) -> std::optional<QString> {
        if (name == "aYear" && !label)
            return QStringLiteral("2026");
        if (name == "aStaff")
            return label ? QStringLiteral("홍길동") : QStringLiteral("10000001");
        if (name == "aEmpty")
            return QString();
        return std::nullopt;
    };
    // Each case pairs a pattern with the text it must produce. An empty text for a non-empty
    // pattern means the pattern is refused.
    const struct {
        const char *pattern, *text;
    } cases[] = {
        {"/rp [:aYear]", "/rp [2026]"},
        {"/rp [:{aYear}0101]  [:{aYear}1231]", "/rp [20260101]  [20261231]"},
        {"/rp [:aStaff] [:aStaff.name] [:{aStaff.name}]", "/rp [10000001] [홍길동] [홍길동]"},
        {"/rp [:aEmpty][]:", "/rp [][]:"},
        {"/rp [:aStaff.names]", "/rp [10000001.names]"},   // ".name" only as a whole word
        {"/rp [:aNobody]", ""},
        {"/rp [:{aYear]", ""},
        {"", ""},
    };
    // For example, "[:{aYear}0101]" ends the name at the brace, so "0101" follows 2026 as
    // "20260101". "[:aStaff.names]" is not ".name" as a whole word, so the name stops at aStaff
    // and ".names" stays literal. "[]:" has no name after "[", so it passes through unchanged.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        const app::ReportParams p = app::ReportParamsFromPattern(QString::fromUtf8(c.pattern), resolve);
        EXPECT_EQ(p.text(), QString::fromUtf8(c.text));
        // ok() is true when text was produced, or when the pattern was empty and so produced
        // nothing. Either way, an unknown name or an unclosed brace gives false.
        EXPECT_EQ(p.ok(), !QByteArray(c.text).isEmpty() || QByteArray(c.pattern).isEmpty());
    }
}

} // namespace report_declaration_test
