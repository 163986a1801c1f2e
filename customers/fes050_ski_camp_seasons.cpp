/*
 * Builds the FES050 three-season, day-by-day list on the TfrmZZS020 list template. seasonsSql
 * unions one SELECT per season from seasonLines, sums each season's days, adds the adult and child
 * shares, and pivots every season into its own block of columns keyed by "MM-DD". seasonColumns
 * declares grid columns under exactly the aliases that pivot produces. Season 0 reads the search
 * fields' own parameters. On each query the template's bindMore hook calls bindSeasons, which
 * binds the earlier seasons' bounds and every season's contract cutoff. FormShow fills a default
 * period, and bbtSearchClick refuses an invalid period before the template searches.
 */
#include "customers/fes050_ski_camp_seasons.h"

#include "app/common_routines.h"
#include "app/list_declaration.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QPushButton>
#include <QStringList>

namespace customers {

namespace fes050_detail {

namespace cols = platform::cols;

// The suffix of a season's fields (the current season first).
const char *const kSuffix[] = {"2018", "2017", "2016"};
// Index s names the same season here and in kSuffix, so each caption becomes the column group of
// the fields carrying that suffix.
const char *const kCaption[] = {"현재시즌", "전년시즌", "전전년시즌"};

// The "yyyyMMdd" text is compared as a string with SALE_DATE, and seasonLines cuts it by position
// (5–6 month, 7–8 day); 5 December 2024 gives "20241205".
QString ymd(const QDate &d) {
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The lines of season s: its parameters :from_s, :to_s, :camp_s (season 0
// reads the search fields' :from_date and :to_date).
QString seasonLines(int s) {
    // Season 0 uses the search fields' parameters, which the template binds; seasons 1 and 2 use
    // :from_1/:to_1 and :from_2/:to_2, which only bindSeasonBounds supplies.
    const QString from = s == 0 ? QStringLiteral(":from_date") : QStringLiteral(":from_%1").arg(s);
    const QString to = s == 0 ? QStringLiteral(":to_date") : QStringLiteral(":to_%1").arg(s);
    // %1 fills both the SEASON tag and the :camp_ parameter name. A line whose menu has no JB010MS
    // row gets a null DAESO_CODE, so its CASEs fall to ELSE and it counts as S. A day without a
    // ZX020MS row has a null YOIL.
    return QStringLiteral(
               "SELECT %1 AS SEASON, SUBSTR(I.SALE_DATE, 5, 2) AS SALE_MONTH, "
               "SUBSTR(I.SALE_DATE, 5, 2) || '-' || SUBSTR(I.SALE_DATE, 7, 2) AS MONTHDATE, "
               "CASE Z.YOIL_CODE WHEN '1' THEN '일' WHEN '2' THEN '월' WHEN '3' THEN '화' WHEN '4' THEN '수' "
               "WHEN '5' THEN '목' WHEN '6' THEN '금' WHEN '7' THEN '토' END AS YOIL, "
               "CASE WHEN M.DAESO_CODE = '1' THEN I.SALE_QTY ELSE 0 END AS D_QTY, "
               "CASE WHEN M.DAESO_CODE = '1' THEN I.SALE_AMT ELSE 0 END AS D_AMT, "
               "CASE WHEN M.DAESO_CODE = '1' THEN 0 ELSE I.SALE_QTY END AS S_QTY, "
               "CASE WHEN M.DAESO_CODE = '1' THEN 0 ELSE I.SALE_AMT END AS S_AMT "
               "FROM IA010MS I JOIN FA010MS F ON F.EVENT_NO = I.ACCEPT_MEMBER_NO "
               "LEFT JOIN JB010MS M ON M.UPJANG_CODE = I.UPJANG_CODE AND M.MENU_CODE = I.MENU_CODE "
               "LEFT JOIN ZX020MS Z ON Z.CALN_DATE = I.SALE_DATE "
               "WHERE I.UPJANG_CODE = '5001' AND I.LINE_KIND = 'P' AND I.SALE_DATE BETWEEN %2 AND %3 "
               "AND F.MARKET_CODE = '024' AND F.DATE_FROM >= :camp_%1")
        .arg(QString::number(s), from, to);
}

// A share in tenths of a percent, half up, as "12.3": whole numbers only;
// empty when the day's quantity is not above 0 or the part is negative.
QString share(const QString &part) {
    // This is floor(part*1000/T_QTY + 1/2) under the integer division that the BIGINT sums in DAYS
    // give. For part 1 and T_QTY 3: (2000+3)/6 = 333. For part 2: 4003/6 = 667, so 66.67 rounds up
    // to 66.7.
    const QString tenths = QStringLiteral("((%1 * 2000 + T_QTY) / (2 * T_QTY))").arg(part);
    // 333 prints as "33" || '.' || "3". The T_QTY > 0 guard keeps the division from running on an
    // empty day. The part >= 0 guard keeps the remainder in 0–9, so VARCHAR(1) is enough.
    return QStringLiteral("CASE WHEN T_QTY > 0 AND %1 >= 0 THEN CAST(%2 / 10 AS VARCHAR(20)) || '.' || "
                          "CAST(%2 % 10 AS VARCHAR(1)) END")
        .arg(part, tenths);
}

// Names must match the aliases in seasonsSql character for character, or the column stays empty.
// Rates are right-aligned text columns because share() returns strings.
QList<platform::GridColumn> seasonColumns() {
    QList<platform::GridColumn> c = {
        cols::Text(QStringLiteral("MONTHDATE"), QStringLiteral("월일"), 50).withAlign(Qt::AlignCenter)};
    for (int s = 0; s < 3; ++s) {
        const QString y = QString::fromLatin1(kSuffix[s]), g = QString::fromUtf8(kCaption[s]);
        // Only season 0's totals carry the "합계" prefix, giving "합계QTY_2018" beside "QTY_2017" and
        // "QTY_2016", the same as the aliases in seasonsSql.
        const QString total = s == 0 ? QStringLiteral("합계") : QString();
        c << cols::Text(QStringLiteral("YOIL_") + y, QStringLiteral("요일"), 32)
                 .withAlign(Qt::AlignCenter)
                 .withGroup(g)
          << cols::Money(QStringLiteral("대인QTY_") + y, QStringLiteral("수량(D)"), 50).withGroup(g)
          << cols::Text(QStringLiteral("대인RATE_") + y, QStringLiteral("비율(D)"), 45)
                 .withAlign(Qt::AlignRight | Qt::AlignVCenter)
                 .withGroup(g)
          << cols::Money(QStringLiteral("대인AMT_") + y, QStringLiteral("판매금액(D)"), 85).withGroup(g)
          << cols::Money(QStringLiteral("소인QTY_") + y, QStringLiteral("수량(S)"), 50).withGroup(g)
          << cols::Text(QStringLiteral("소인RATE_") + y, QStringLiteral("비율(S)"), 45)
                 .withAlign(Qt::AlignRight | Qt::AlignVCenter)
                 .withGroup(g)
          << cols::Money(QStringLiteral("소인AMT_") + y, QStringLiteral("판매금액(S)"), 85).withGroup(g)
          << cols::Money(total + QStringLiteral("QTY_") + y, QStringLiteral("합계수량"), 55).withGroup(g)
          << cols::Money(total + QStringLiteral("AMT_") + y, QStringLiteral("합계금액"), 90).withGroup(g);
    }
    return c;
}

} // namespace fes050_detail
using namespace fes050_detail;

// Season s is the period moved back 12*s months. Its contract cutoff lies 31 days before the
// period's start, moved back the same way. For 20241201–20250301 and season 1 this gives 20231201,
// 20240301 and 20231031. addMonths clamps the day, so a 29 February end becomes 28 February one
// year back.
fes050::SeasonBounds fes050::seasonBounds(const QDate &from, const QDate &to, int season) {
    const int back = -12 * season;
    return {ymd(from.addMonths(back)), ymd(to.addMonths(back)), ymd(from.addDays(-31).addMonths(back))};
}

// Today 2025-01-15 gives 2024-09-17, hence "20241201". Today 2024-12-10 gives 2024-08-12, also
// "20241201".
QString fes050::defaultFrom(const QDate &today) {
    return QString::number(today.addDays(-120).year()) + QStringLiteral("1201");
}
// Today 2025-01-15 gives 2025-03-16, hence "20250301". Today 2024-12-10 gives 2025-02-08, also
// "20250301".
QString fes050::defaultTo(const QDate &today) {
    return QString::number(today.addDays(60).year()) + QStringLiteral("0301");
}

// The strings come from the mask edits. bbtSearchClick refuses any value that fails app::IsYmdDate
// before the template's search runs.
void fes050::bindSeasonBounds(db::Query &q, const QString &fromYmd, const QString &toYmd) {
    const QDate f = QDate::fromString(fromYmd, QStringLiteral("yyyyMMdd"));
    const QDate t = QDate::fromString(toYmd, QStringLiteral("yyyyMMdd"));
    for (int s = 0; s < 3; ++s) {
        const SeasonBounds b = seasonBounds(f, t, s);
        // Season 0's bounds are not set here because its lines read :from_date and :to_date. Its
        // :camp_0 cutoff is set here, since no search field provides it.
        if (s > 0) {
            q.setParam(QStringLiteral("from_%1").arg(s), b.from);
            q.setParam(QStringLiteral("to_%1").arg(s), b.to);
        }
        q.setParam(QStringLiteral("camp_%1").arg(s), b.campFrom);
    }
}

// The SQL takes three steps. LINES holds the raw lines of all seasons. DAYS gives one row per
// season and day. SHARES adds the rates and a month order. The final GROUP BY then merges the
// three seasons' rows for each "MM-DD" into one.
QString fes050::seasonsSql() {
    QStringList lines, fields;
    for (int s = 0; s < 3; ++s) {
        lines << seasonLines(s);
        const QString y = QString::fromLatin1(kSuffix[s]);
        const QString total = s == 0 ? QStringLiteral("합계") : QString();
        // Within a MONTH_ORDER/MONTHDATE group each season has at most one SHARES row, so MAX just
        // picks that row's value. A day a season lacks, such as "02-29", leaves that season's
        // columns null.
        const auto of = [s](const QString &expr) {
            return QStringLiteral("MAX(CASE WHEN SEASON = %1 THEN %2 END)").arg(QString::number(s), expr);
        };
        fields << of(QStringLiteral("YOIL")) + QStringLiteral(" AS YOIL_") + y
               << of(QStringLiteral("D_QTY")) + QStringLiteral(" AS \"대인QTY_%1\"").arg(y)
               << of(QStringLiteral("D_RATE")) + QStringLiteral(" AS \"대인RATE_%1\"").arg(y)
               << of(QStringLiteral("D_AMT")) + QStringLiteral(" AS \"대인AMT_%1\"").arg(y)
               << of(QStringLiteral("S_QTY")) + QStringLiteral(" AS \"소인QTY_%1\"").arg(y)
               << of(QStringLiteral("S_RATE")) + QStringLiteral(" AS \"소인RATE_%1\"").arg(y)
               << of(QStringLiteral("S_AMT")) + QStringLiteral(" AS \"소인AMT_%1\"").arg(y)
               << of(QStringLiteral("T_QTY")) + QStringLiteral(" AS \"%1QTY_%2\"").arg(total, y)
               << of(QStringLiteral("T_AMT")) + QStringLiteral(" AS \"%1AMT_%2\"").arg(total, y);
    }
    // MONTH_ORDER puts December (1), January (2) and February (3) first and every other month
    // after them. Within a month, "MM-DD" sorts by day. SALE_MONTH appears in the DAYS grouping
    // only to carry it through to SHARES.
    return QStringLiteral(
               "WITH LINES AS (%1), "
               "DAYS AS (SELECT SEASON, SALE_MONTH, MONTHDATE, MAX(YOIL) AS YOIL, "
               "CAST(SUM(D_QTY) AS BIGINT) AS D_QTY, CAST(SUM(D_AMT) AS BIGINT) AS D_AMT, "
               "CAST(SUM(S_QTY) AS BIGINT) AS S_QTY, CAST(SUM(S_AMT) AS BIGINT) AS S_AMT, "
               "CAST(SUM(D_QTY + S_QTY) AS BIGINT) AS T_QTY, CAST(SUM(D_AMT + S_AMT) AS BIGINT) AS T_AMT "
               "FROM LINES GROUP BY SEASON, SALE_MONTH, MONTHDATE), "
               "SHARES AS (SELECT SEASON, MONTHDATE, YOIL, D_QTY, D_AMT, S_QTY, S_AMT, T_QTY, T_AMT, %2 AS "
               "D_RATE, "
               "%3 AS S_RATE, CASE SALE_MONTH WHEN '12' THEN 1 WHEN '01' THEN 2 WHEN '02' THEN 3 ELSE 4 END "
               "AS MONTH_ORDER FROM DAYS) "
               "SELECT MONTH_ORDER, MONTHDATE, %4 FROM SHARES GROUP BY MONTH_ORDER, MONTHDATE "
               "ORDER BY MONTH_ORDER, MONTHDATE")
        .arg(lines.join(QStringLiteral(" UNION ALL ")), share(QStringLiteral("D_QTY")),
             share(QStringLiteral("S_QTY")), fields.join(QStringLiteral(", ")));
}

// The SQL is built once, here. The bindMore lambda captures this, so bindSeasons reads the edits
// as they stand when the template runs the query.
TfrmFES050::TfrmFES050(QWidget *parent)
    : TfrmZZS020(parent,
                 {.caption = QStringLiteral("스키캠프 일자별 집계 (3개년)"),
                  .sql = fes050::seasonsSql(),
                  .search = {app::list::DateField(QStringLiteral("from_date"), QStringLiteral("조회기간")),
                             app::list::DateField(QStringLiteral("to_date"), QStringLiteral("~"))},
                  .columns = seasonColumns(),
                  .excelName = QStringLiteral("FES050"),
                  // The earlier seasons' bounds, computed from the period.
                  .bindMore = [this](db::Query &q) { bindSeasons(q); }}) {
    setObjectName(QStringLiteral("frmFES050"));
    // The two date conditions are kept as members so FormShow, bbtSearchClick and bindSeasons can
    // read and set the period directly.
    app::list::SearchFields &f = *searchFields();
    wedt_Date_From = static_cast<platform::TwMaskEdit *>(f.edit(QStringLiteral("from_date")));
    wedt_Date_To = static_cast<platform::TwMaskEdit *>(f.edit(QStringLiteral("to_date")));
    wedt_Date_From->setObjectName(QStringLiteral("wedt_Date_From"));
    wedt_Date_To->setObjectName(QStringLiteral("wedt_Date_To"));
    // The template's print and preview have no function here.
    bbtPrint->hide();
    bbtPreview->hide();
}

// The default is set after the template's own FormShow, so these values are the ones shown. The
// date comes from app::DbNow, not from the local clock.
void TfrmFES050::FormShow() {
    TfrmZZS020::FormShow();
    const QDate today = app::DbNow().date();
    wedt_Date_From->setValue(fes050::defaultFrom(today));
    wedt_Date_To->setValue(fes050::defaultTo(today));
}

void TfrmFES050::bbtSearchClick() {
    const QString from = wedt_Date_From->value(), to = wedt_Date_To->value();
    // Focus goes to the start field if it is invalid, and otherwise to the end field. SilentAbort
    // ends the click without another message, so the template's search never runs on a bad period.
    if (!app::IsYmdDate(from) || !app::IsYmdDate(to)) {
        platform::ErrorBox(QStringLiteral("조회기간을 확인하세요."));
        (app::IsYmdDate(from) ? wedt_Date_To : wedt_Date_From)->setFocus();
        throw app::SilentAbort{};
    }
    TfrmZZS020::bbtSearchClick();
}

// Reads the edits at query time, so the earlier seasons always follow the period being searched.
void TfrmFES050::bindSeasons(db::Query &q) const {
    fes050::bindSeasonBounds(q, wedt_Date_From->value(), wedt_Date_To->value());
}

} // namespace customers
