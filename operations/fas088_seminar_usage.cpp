/*
 * Builds and shows per-room seminar-room usage statistics for a month or a year. monthlySql and
 * yearlySql assemble one query from shared CTE pieces: every day of the searched span, the counted
 * rooms, the contract lines, each room's used days, and the per-weekday counts. SeminarUsageScreen
 * binds FROM_DATE, TO_DATE, FIRST_DAY and LAST_DAY before the base search runs, and builds its
 * grid columns so they match the query's field order. "Excel" hands the dates as entered to a
 * report window of the concrete screen. TfrmFAS088 and TfrmFAS089 differ only in the span, the
 * titles and the report window they create.
 */
#include "operations/fas088_seminar_usage.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace operations {

namespace fas088_detail {

namespace cols = platform::cols;

// The rooms counted: those of the seminar outlets in use for sale (all five
// menu flags set), without the outlets' common code and the closed hall.
const char *kRooms =
    "ROOMS AS (SELECT R.UPJANG_CODE, R.MENU_CODE, J.UPJANG_NAME, R.MENU_NAME FROM JB010MS R "
    "JOIN JA010MS J ON J.UPJANG_CODE = R.UPJANG_CODE "
    "WHERE R.UPJANG_CODE IN ('6001', '6002', '6003', '6005', '6007') "
    "AND R.MENU_CODE <> '00000000' AND R.MENU_CODE <> '60000046' "
    "AND R.MENU_ITEM1 = '1' AND R.MENU_ITEM2 = '1' AND R.MENU_ITEM3 = '1' AND R.MENU_ITEM4 = '1' "
    "AND R.MENU_ITEM5 = '1')";

// The seminar lines in use of confirmed, uncancelled contracts within the
// whole months (years), with the weekday of their day ("1" Sunday .. "7").
// Each line asks for its own contract by the contract's key (at most one
// row): a join, or EXISTS, is planned as a hash of every contract (98 k at
// ten years) for a year's 10 k lines, which costs more than looking each
// one up.
const char *kLines =
    "LINES AS (SELECT SUBSTR(A.START_DATE, 1, 4) AS DATE_YEAR, SUBSTR(A.START_DATE, 5, 2) AS DATE_MONTH, "
    "A.UPJANG_CODE, A.MENU_CODE, A.START_DATE, Z.YOIL_CODE, A.SALE_AMT FROM FA012MS A "
    "JOIN ZX020MS Z ON Z.CALN_DATE = A.START_DATE "
    "WHERE A.STATUS_CODE = 'Y' AND A.START_DATE BETWEEN :FIRST_DAY AND :LAST_DAY "
    "AND (SELECT 1 FROM FA010MS B WHERE B.EVENT_NO = A.EVENT_NO AND B.CONFIRM_DATE <> '' "
    "AND (B.CANCEL_DATE IS NULL OR B.CANCEL_DATE = '')) = 1)";

// The days each room was used, once per day however many lines fall on it,
// with the day's weekday and the amount of its lines, grouped by `keys`.
QString usedDays(const QString &keys) {
    // Grouping by START_DATE folds every line of a room on one day into one row, so that day
    // counts once in counts() while SUM keeps all its amounts. Example: two lines of one room on
    // 20240305 for 100000 and 50000 give one used day with SALE_AMT 150000.
    return QStringLiteral("USED_DAYS AS (SELECT %1, START_DATE, YOIL_CODE, SUM(SALE_AMT) AS SALE_AMT FROM LINES "
                          "GROUP BY %1, START_DATE, YOIL_CODE)")
        .arg(keys);
}

// Days used per weekday, weekdays (Mon-Thu), weekend (Fri-Sun) and in all,
// counted over the used days (a day counts once), and the lines' amount.
QString counts() {
    // Builds one conditional count over the used days. For example, days("'2'", "MON") yields
    // "SUM(CASE WHEN YOIL_CODE IN ('2') THEN 1 ELSE 0 END) AS MON".
    const auto days = [](const char *codes, const char *name) {
        return QStringLiteral("SUM(CASE WHEN YOIL_CODE IN (%1) THEN 1 ELSE 0 END) AS %2")
            .arg(QLatin1String(codes), QLatin1String(name));
    };
    // The aliases here must match the U.* names in kShownCounts. COUNT(*) counts every used day
    // whatever its weekday, so SUM_WEEK equals WEEK plus WEEKEND.
    return QStringList{days("'2'", "MON"),
                       days("'3'", "TUE"),
                       days("'4'", "WED"),
                       days("'5'", "THU"),
                       days("'2', '3', '4', '5'", "WEEK"),
                       days("'6'", "FRI"),
                       days("'7'", "SAT"),
                       days("'1'", "SUN"),
                       days("'1', '6', '7'", "WEEKEND"),
                       QStringLiteral("COUNT(*) AS SUM_WEEK"),
                       QStringLiteral("CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT")}
        .join(QStringLiteral(", "));
}

// Reads the counts from USED (U) and the month's or year's day count from PERIOD (P). USE_RATE is
// used days over period days: 12 used days in a 31-day month give ROUND(1200.0 / 31, 2) = 38.71. A
// room with no used day in that span has no U row under the LEFT JOIN, so all these fields come
// back NULL.
const char *kShownCounts = "U.MON, U.TUE, U.WED, U.THU, U.WEEK, U.FRI, U.SAT, U.SUN, U.WEEKEND, U.SUM_WEEK, "
                           "ROUND(U.SUM_WEEK * 100.0 / P.DAY_SUM, 2) AS USE_RATE, U.SALE_AMT";

// Every day from FIRST_DAY to LAST_DAY (none when the period ends before it starts).
QString days(db::Driver d) {
    using namespace db::dialect;
    // The next day's YYYYMMDD text, built with the driver's own date conversion and date
    // arithmetic.
    const QString next = dateToYmd(d, addDays(d, ymdToDate(d, QStringLiteral("D_DAY")), QStringLiteral("1")));
    // The anchor row exists only when FROM_DATE <= TO_DATE, so a reversed period gives no days, no
    // PERIOD rows and an empty result. The recursion adds one day at a time until LAST_DAY. Both
    // parts are cast to VARCHAR(8) so the anchor and the recursive step carry the same column
    // type.
    return QStringLiteral("WITH RECURSIVE DAYS (D_DAY) AS (SELECT CAST(:FIRST_DAY AS VARCHAR(8)) FROM DUAL "
                          "WHERE CAST(:FROM_DATE AS VARCHAR(8)) <= CAST(:TO_DATE AS VARCHAR(8)) "
                          "UNION ALL SELECT CAST(%1 AS VARCHAR(8)) FROM DAYS WHERE D_DAY < :LAST_DAY)")
        .arg(next);
}

// The columns follow the SELECT order of monthlySql or yearlySql. The yearly grid adds DATE_MONTH
// hidden at the end because yearlySql returns a NULL DATE_MONTH as its last field.
QList<platform::GridColumn> usageColumns(bool monthly) {
    QList<platform::GridColumn> c = {cols::Text(QStringLiteral("DATE_YEAR"), QStringLiteral("년"), 45)};
    if (monthly)
        c << cols::Text(QStringLiteral("DATE_MONTH"), QStringLiteral("월"), 35);
    c << cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("업장구분"), 100)
      << cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("세미나실 명"), 130)
      << cols::Integer(QStringLiteral("DAY_SUM"), monthly ? QStringLiteral("월 일수") : QStringLiteral("사용 일수"), 60);
    const char *const counted[][2] = {{"MON", "월"},   {"TUE", "화"}, {"WED", "수"},     {"THU", "목"},
                                      {"WEEK", "주중합계"}, {"FRI", "금"}, {"SAT", "토"}, {"SUN", "일"},
                                      {"WEEKEND", "주말합계"}, {"SUM_WEEK", "전체합계"}};
    for (const auto &n : counted) {
        // Each Hangul syllable takes three bytes in UTF-8, so the one-syllable weekday headers are
        // exactly 3 bytes and get width 38. The multi-syllable total headers exceed 3 bytes and
        // get width 60.
        const bool total = QByteArray(n[1]).size() > 3;
        c << cols::Integer(QString::fromLatin1(n[0]), QString::fromUtf8(n[1]), total ? 60 : 38);
    }
    c << cols::Float(QStringLiteral("USE_RATE"), QStringLiteral("USE RATE"), 70).withFormat(QStringLiteral("0.00"))
      << cols::Money(QStringLiteral("SALE_AMT"), QStringLiteral("계약금액"), 100);
    if (!monthly)
        c << cols::Text(QStringLiteral("DATE_MONTH"), QStringLiteral("월"), 35).withHidden();
    for (platform::GridColumn &col : c)
        col.readOnly = true;
    return c;
}

QString ymd(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace fas088_detail
using namespace fas088_detail;

// ---- the statistics' queries ----

QString fas088::monthlySql(db::Driver driver) {
    // The arguments are placed in order into %1 to %5: rooms, lines, counts, shown counts, and
    // used days by month. ROOMS CROSS JOIN PERIOD gives a row for every room and month, even one
    // with no use. Example: 20240215 to 20240310 binds FIRST_DAY 20240201 and LAST_DAY 20240331,
    // which gives PERIOD rows 2024/02 with 29 days and 2024/03 with 31 days.
    return days(driver) +
           QStringLiteral(", PERIOD AS (SELECT SUBSTR(D_DAY, 1, 4) AS DATE_YEAR, SUBSTR(D_DAY, 5, 2) AS DATE_MONTH, "
                          "COUNT(*) AS DAY_SUM FROM DAYS GROUP BY SUBSTR(D_DAY, 1, 4), SUBSTR(D_DAY, 5, 2)), "
                          "%1, %2, %5, USED AS (SELECT DATE_YEAR, DATE_MONTH, UPJANG_CODE, MENU_CODE, %3 FROM USED_DAYS "
                          "GROUP BY DATE_YEAR, DATE_MONTH, UPJANG_CODE, MENU_CODE) "
                          "SELECT P.DATE_YEAR, P.DATE_MONTH, R.UPJANG_NAME, R.MENU_NAME, P.DAY_SUM, %4 "
                          "FROM ROOMS R CROSS JOIN PERIOD P LEFT JOIN USED U ON U.DATE_YEAR = P.DATE_YEAR "
                          "AND U.DATE_MONTH = P.DATE_MONTH AND U.UPJANG_CODE = R.UPJANG_CODE AND U.MENU_CODE = R.MENU_CODE "
                          "ORDER BY P.DATE_YEAR, P.DATE_MONTH, R.UPJANG_NAME, R.MENU_NAME, P.DAY_SUM")
               .arg(QLatin1String(kRooms), QLatin1String(kLines), counts(), QLatin1String(kShownCounts),
                    usedDays(QStringLiteral("DATE_YEAR, DATE_MONTH, UPJANG_CODE, MENU_CODE")));
}

// Same shape as monthlySql, but it groups by year only. DAY_SUM counts the days of each whole
// year, 366 for 2024.
QString fas088::yearlySql(db::Driver driver) {
    return days(driver) +
           QStringLiteral(", PERIOD AS (SELECT SUBSTR(D_DAY, 1, 4) AS DATE_YEAR, COUNT(*) AS DAY_SUM FROM DAYS "
                          "GROUP BY SUBSTR(D_DAY, 1, 4)), "
                          "%1, %2, %5, USED AS (SELECT DATE_YEAR, UPJANG_CODE, MENU_CODE, %3 FROM USED_DAYS "
                          "GROUP BY DATE_YEAR, UPJANG_CODE, MENU_CODE) "
                          "SELECT P.DATE_YEAR, R.UPJANG_NAME, R.MENU_NAME, P.DAY_SUM, %4, "
                          "CAST(NULL AS VARCHAR(2)) AS DATE_MONTH "
                          "FROM ROOMS R CROSS JOIN PERIOD P LEFT JOIN USED U ON U.DATE_YEAR = P.DATE_YEAR "
                          "AND U.UPJANG_CODE = R.UPJANG_CODE AND U.MENU_CODE = R.MENU_CODE "
                          "ORDER BY P.DATE_YEAR, R.UPJANG_NAME, R.MENU_NAME, P.DAY_SUM")
               .arg(QLatin1String(kRooms), QLatin1String(kLines), counts(), QLatin1String(kShownCounts),
                    usedDays(QStringLiteral("DATE_YEAR, UPJANG_CODE, MENU_CODE")));
}

// The report receives the entered dates as aFrom and aTo, which bbtExcelClick fills in.
app::ReportDeclaration fas088::monthlyReport() {
    return {.file = QStringLiteral("세미나실월별사용현황집계.mrd"), .params = QStringLiteral("/rp [:aFrom] [:aTo]")};
}

app::ReportDeclaration fas088::yearlyReport() {
    return {.file = QStringLiteral("세미나실사용현황집계.mrd"), .params = QStringLiteral("/rp [:aFrom] [:aTo]")};
}

// ---- the report windows ----

TfrmFAR088::TfrmFAR088(QWidget *parent) : TfrmFZP010(parent, fas088::monthlyReport()) {
    setObjectName(QStringLiteral("frmFAR088"));
    setWindowTitle(QStringLiteral("세미나실 월별 사용현황 집계"));
}

TfrmFAR089::TfrmFAR089(QWidget *parent) : TfrmFZP010(parent, fas088::yearlyReport()) {
    setObjectName(QStringLiteral("frmFAR089"));
    setWindowTitle(QStringLiteral("세미나실 사용현황 집계"));
}

// ---- the screens ----

SeminarUsageScreen::SeminarUsageScreen(Span span, QWidget *parent)
    : TfrmFZI020({.sql = app::HasDb() ? (span == Span::Month ? fas088::monthlySql(app::Db().driver())
                                                            : fas088::yearlySql(app::Db().driver()))
                                      : QString(),
                  .columns = usageColumns(span == Span::Month),
                  .procName = QString()},
                 parent),
      m_span(span) {
    edt_Sale_Date_From = newDateField("edt_Sale_Date_From");
    edt_Sale_Date_To = newDateField("edt_Sale_Date_To");
    addSearchField(new QLabel(QStringLiteral("* 조회기간")));
    addSearchField(edt_Sale_Date_From);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(edt_Sale_Date_To, 1);
    bindEditField(edt_Sale_Date_From);
    bindEditField(edt_Sale_Date_To);

    lblNote = new QLabel(QStringLiteral("월의 하루만 조회해도 그 달의 자료 전체를 집계합니다."));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setStyleSheet(QStringLiteral("color: blue;"));
    addLeftButton(lblNote);
    bbtExcel = new QPushButton(QStringLiteral("Excel"));
    bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
    insertButtonBefore(bbtClose, bbtExcel);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });

    // Search and show only.
    offerSearchOnly();
}

void SeminarUsageScreen::FormShow() {
    TfrmFZI020::FormShow();
    edt_Sale_Date_From->setValue(app::TodayYmd());
    edt_Sale_Date_To->setValue(app::TodayYmd());
}

// Builds the query's columns before qryQuery() is used to bind parameters.
void SeminarUsageScreen::bbtSearchClick() {
    ensureCreated();
    const QString from = edt_Sale_Date_From->value();
    const QString to = edt_Sale_Date_To->value();
    const QDate f = QDate::fromString(from, QStringLiteral("yyyyMMdd"));
    const QDate t = QDate::fromString(to, QStringLiteral("yyyyMMdd"));
    // Both dates must be eight characters and real calendar dates. SilentAbort ends the handler
    // after the message, so no search runs. A From date after To passes this check and returns no
    // rows through days().
    if (from.size() != 8 || to.size() != 8 || !f.isValid() || !t.isValid()) {
        platform::ErrorBox(QStringLiteral("조회기간을 확인하세요."));
        edt_Sale_Date_From->setFocus();
        throw app::SilentAbort{};
    }
    // The whole months (years) the period touches, each against its days.
    const bool monthly = m_span == Span::Month;
    // Widens the period to whole months, or whole years. Monthly, 20240215 to 20240310 becomes
    // 20240201 to 20240331. Yearly, the same period becomes 20240101 to 20241231.
    const QDate first = monthly ? QDate(f.year(), f.month(), 1) : QDate(f.year(), 1, 1);
    const QDate last = monthly ? QDate(t.year(), t.month(), t.daysInMonth()) : QDate(t.year(), 12, 31);
    db::Query &q = qryQuery();
    // FROM_DATE and TO_DATE are used only by the empty-period check in days(). The counting runs
    // over FIRST_DAY to LAST_DAY.
    q.setParam(QStringLiteral("FROM_DATE"), from);
    q.setParam(QStringLiteral("TO_DATE"), to);
    q.setParam(QStringLiteral("FIRST_DAY"), ymd(first));
    q.setParam(QStringLiteral("LAST_DAY"), ymd(last));
    // The base search runs the query with the parameters bound above.
    TfrmFZI020::bbtSearchClick();
}

// The report gets the dates as entered, not the widened months. newReportWindow decides whether
// the window is TfrmFAR088 or TfrmFAR089.
void SeminarUsageScreen::bbtExcelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtExcel);
    app::TfrmFZP010 *window = newReportWindow();
    window->setReportValue(QStringLiteral("aFrom"), edt_Sale_Date_From->value());
    window->setReportValue(QStringLiteral("aTo"), edt_Sale_Date_To->value());
    window->show();
}

TfrmFAS088::TfrmFAS088(QWidget *parent) : SeminarUsageScreen(Span::Month, parent) {
    setObjectName(QStringLiteral("frmFAS088"));
    setWindowTitle(QStringLiteral("세미나실 월별 사용현황"));
}

TfrmFAS089::TfrmFAS089(QWidget *parent) : SeminarUsageScreen(Span::Year, parent) {
    setObjectName(QStringLiteral("frmFAS089"));
    setWindowTitle(QStringLiteral("세미나실 연도별 사용현황"));
}

} // namespace operations
