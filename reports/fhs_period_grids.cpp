/*
 * Declares three performance grids built on PerformanceGrid: banquet sales per sale day (FHS015),
 * banquet sales summed by a chosen classification (FHS035), and outside orders from the food and
 * seminar outlets (FHS080). Each screen passes a GridEditDecl with its SQL and columns, its filter
 * fields, and the mapping from query parameters to filter names. Where a screen has a preview
 * pop-up, it also passes the pop-up and the values it receives. Both banquet grids use the payment
 * subquery built by paymentsByClass, so their class columns mean the same thing.
 */
#include "reports/fhs_period_grids.h"

#include "app/money_rule.h"
#include "app/report_declaration.h"
#include "app/screen_support.h"
#include "app/zzi080_grid_edit.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace fhs_period_detail {

namespace cols = platform::cols;
namespace f = filters;

QString p8(const char *text) { return QString::fromUtf8(text); }

platform::GridColumn textColumn(const char *name, const char *title, int width = 90) {
    return PerformanceText(name, title, width);
}
// Money columns take an optional footer; FooterKind::None leaves that column without a footer.
platform::GridColumn moneyColumn(const char *name, const char *title, platform::FooterKind footer = platform::FooterKind::None,
                                 int width = 90) {
    return PerformanceMoney(name, title, width, footer);
}

// The outlets' payments of the period per banquet (and sale day), with the
// total, the six outlet classes (the first digit of the outlet code) and
// "기타" (C7: every other class, such as the admission outlets "7…"), so the
// classes add up to the total.
QString paymentsByClass(bool perDay) {
    // Each sum is cast to BIGINT, and a null SALE_AMT counts as 0.
    QStringList sums = {QStringLiteral("CAST(SUM(COALESCE(P.SALE_AMT, 0)) AS BIGINT) AS TOT")};
    // C1 to C6 each take the payments whose outlet code starts with that digit. For example, a
    // payment of 5000 at outlet "3…" adds 5000 to both TOT and C3.
    for (int c = 1; c <= 6; ++c)
        sums << QStringLiteral("CAST(SUM(CASE WHEN SUBSTR(P.UPJANG_CODE, 1, 1) = '%1' THEN COALESCE(P.SALE_AMT, 0) "
                               "ELSE 0 END) AS BIGINT) AS C%1")
                    .arg(c);
    // C7 takes every row not caught by C1 to C6, so C1 to C7 always add up to TOT. A null
    // UPJANG_CODE makes SUBSTR null, so the IN test fails and that amount also lands in C7.
    sums << QStringLiteral("CAST(SUM(CASE WHEN SUBSTR(P.UPJANG_CODE, 1, 1) IN ('1', '2', '3', '4', '5', '6') THEN 0 "
                           "ELSE COALESCE(P.SALE_AMT, 0) END) AS BIGINT) AS C7");
    // The same key list is used in both the SELECT and the GROUP BY. With perDay, each banquet
    // gets one row per sale day; without it, one row for the whole period.
    const QString keys = perDay ? QStringLiteral("P.EVENT_NO, P.SALE_DATE") : QStringLiteral("P.EVENT_NO");
    // Only rows accepted by outletPaymentSql for alias P and falling between :DATE_FROM and
    // :DATE_TO are summed.
    return QStringLiteral("(SELECT %1, %2 FROM FA050MS P WHERE %3 AND P.SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO "
                          "GROUP BY %1)")
        .arg(keys, sums.join(QStringLiteral(", ")), app::money::outletPaymentSql(QStringLiteral("P")));
}

// The money columns of TOT and C1 to C7, all sharing the footer kind passed in.
QList<platform::GridColumn> classColumns(platform::FooterKind footer) {
    return {moneyColumn("TOT", "총매출", footer, 100), moneyColumn("C1", "객실매출", footer),
            moneyColumn("C2", "골프매출", footer),     moneyColumn("C3", "식음매출", footer),
            moneyColumn("C4", "임대업장", footer),     moneyColumn("C5", "스포츠매출", footer),
            moneyColumn("C6", "판촉매출", footer),     moneyColumn("C7", "기타매출", footer)};
}

app::GridEditDecl fhs015() {
    // INWON adds adult and child counts, with nulls as 0. It repeats on every sale-day row of its
    // banquet and has no footer, whereas the class columns are summed in the footer.
    QList<platform::GridColumn> c = {textColumn("EVENT_NO", "연회번호"), textColumn("EVENT_NAME", "연회명", 180),
                                     textColumn("EVENT_DATES", "행사일자", 140), moneyColumn("INWON", "행사인원", platform::FooterKind::None, 65),
                                     cols::Date(QStringLiteral("SALE_DATE"), p8("매출일자"), 85).withReadOnly()};
    c << classColumns(platform::FooterKind::Sum);
    // Only banquets with payments in the period appear, because of the inner JOIN. A null :EMP_NO
    // keeps every contract employee.
    return {.sql = QStringLiteral("SELECT A.EVENT_NO, A.EVENT_NAME, A.DATE_FROM || ' - ' || A.DATE_TO AS EVENT_DATES, "
                                  "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS INWON, P.SALE_DATE, "
                                  "P.TOT, P.C1, P.C2, P.C3, P.C4, P.C5, P.C6, P.C7 FROM FA010MS A JOIN %1 P "
                                  "ON P.EVENT_NO = A.EVENT_NO WHERE (:EMP_NO IS NULL OR A.EMP_CONTRACT_NO = :EMP_NO) "
                                  "ORDER BY A.EVENT_NO, P.SALE_DATE")
                       .arg(paymentsByClass(true)),
            .columns = c,
            .procName = QString(),
            .footer = true};
}

// One classification FHS035 can group by: the ZX010MS head whose details name the groups, the
// FA010MS column holding each banquet's code, and the pop-up form opened for that grouping.
struct Grouping {
    const char *caption;
    const char *head;     // the code head naming the classification
    const char *column;   // the contract's column
    const char *popup;
};
// The array order is both the radio-button order and the level index: 0 is market class 1, 1 is
// market class 2, 2 is event kind.
const Grouping kGroupings[] = {
    {"시장구분1", "F0027", "MARKET_CODE1", "FHR033_1"},
    {"시장구분2", "F0004", "MARKET_CODE", "FHR033_2"},
    {"행사구분", "F0001", "EVENT_CODE", "FHR033_3"},
};

app::GridEditDecl fhs035() {
    // The staff and office names are carried in hidden columns; their subqueries depend only on
    // the parameters, so every row holds the same values.
    QList<platform::GridColumn> c = {textColumn("CLS_NAME", "구  분", 140), moneyColumn("INWON", "행사인원", platform::FooterKind::None, 70)};
    c << classColumns(platform::FooterKind::None);
    c << textColumn("STAFF_NAME", "직원명").withHidden() << textColumn("OFFICE_NAME", "영업소명").withHidden();
    // This is level 0's SQL; bindSearch replaces it on every search.
    return {.sql = TfrmFHS035::GroupingSql(0), .columns = c, .procName = QString()};
}

app::GridEditDecl fhs080() {
    // The placeholders are %1, the part number that orders food before seminar; %2, the amount
    // expression; %3, the order table; and %4, the leading digit of the outlet code. Rows must
    // have status 'Y' and a positive SALE_AMT, and their banquet must not be cancelled
    // (CANCEL_DATE null or empty). MAX picks one menu name when several rows match.
    const char *part =
        "SELECT %1 AS PART, A.EVENT_NO, F.EVENT_NAME, A.UPJANG_CODE, J.UPJANG_NAME, A.MENU_CODE, "
        "(SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE) "
        "AS MENU_NAME, A.START_DATE, A.START_TIME, A.PERSON_CNT, %2 AS AMT FROM %3 A "
        "JOIN FA010MS F ON F.EVENT_NO = A.EVENT_NO LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
        "WHERE A.START_DATE BETWEEN :FROM_DATE AND :TO_DATE AND A.UPJANG_CODE LIKE '%4%' AND A.STATUS_CODE = 'Y' "
        "AND A.SALE_AMT > 0 AND (F.CANCEL_DATE IS NULL OR F.CANCEL_DATE = '')";
    // Food orders come from FA013MS at outlets "3…". The amount is persons times price computed in
    // BIGINT, for example 12 persons at 30000 give 360000, and a null person count gives 0.
    const QString food = QString::fromLatin1(part).arg(QStringLiteral("1"),
                                                        QStringLiteral("CAST(COALESCE(A.PERSON_CNT, 0) AS BIGINT) * A.SALE_AMT"),
                                                        QStringLiteral("FA013MS"), QStringLiteral("3"));
    // Seminar orders come from FA012MS at outlets "6…", with SALE_AMT taken as it stands.
    const QString seminar = QString::fromLatin1(part).arg(QStringLiteral("2"), QStringLiteral("A.SALE_AMT"),
                                                           QStringLiteral("FA012MS"), QStringLiteral("6"));
    return {.sql = QStringLiteral("SELECT EVENT_NO, EVENT_NAME, UPJANG_CODE, UPJANG_NAME, MENU_CODE, MENU_NAME, START_DATE, "
                                  "START_TIME, PERSON_CNT, AMT FROM (%1 UNION ALL %2) X "
                                  "ORDER BY PART, START_DATE, START_TIME, EVENT_NO, UPJANG_CODE")
                       .arg(food, seminar),
            .columns = {textColumn("EVENT_NO", "연회번호"), textColumn("EVENT_NAME", "연회명", 180),
                        textColumn("UPJANG_CODE", "업장코드", 60), textColumn("UPJANG_NAME", "업장명", 110),
                        textColumn("MENU_CODE", "메뉴코드", 70), textColumn("MENU_NAME", "메뉴명", 140),
                        cols::Date(QStringLiteral("START_DATE"), p8("행사일자"), 85).withReadOnly(),
                        cols::Time(QStringLiteral("START_TIME"), p8("행사시간"), 60).withReadOnly(),
                        moneyColumn("PERSON_CNT", "인원", platform::FooterKind::None, 60), moneyColumn("AMT", "금액", platform::FooterKind::None, 100)},
            .procName = QString()};
}

} // namespace fhs_period_detail

using namespace fhs_period_detail;

// ---- FHS015

TfrmFHS015::TfrmFHS015(QWidget *parent)
    : PerformanceGrid(parent, {.programId = QStringLiteral("FHS015"),
                               .caption = p8("연회 기간별 매출 실적"),
                               .grid = fhs015(),
                               .filters = f::Period(p8("* 조회기간")) << f::ContractStaff(QStringLiteral("Staff Number")),
                               .search = {{"DATE_FROM", f::kFrom}, {"DATE_TO", f::kTo}, {"EMP_NO", f::kStaff}},
                               .popup = QStringLiteral("FHR014"),
                               .popupValues = {{"aFrom", f::kFrom}, {"aTo", f::kTo}, {"aStaff", f::kStaff}}}) {
    // The filters map to query parameters through .search (DATE_FROM from the kFrom field, and so
    // on). The preview pop-up FHR014 receives the same fields as aFrom, aTo and aStaff.
    addExcelButton(QStringLiteral("FHS015"));
    bbtPreview = addPopupButton("bbtPreview", p8("미리보기"));
}

// ---- FHS035

QString TfrmFHS035::GroupingSql(int level) {
    // qBound keeps any level inside 0 to 2: a negative level uses the first grouping and a larger
    // one the last.
    const Grouping &g = kGroupings[qBound(0, level, 2)];
    // INWON, TOT and C1 to C7 are summed across all banquets that share a classification name.
    QStringList sums = {QStringLiteral("CAST(SUM(INWON) AS BIGINT) AS INWON"), QStringLiteral("CAST(SUM(TOT) AS BIGINT) AS TOT")};
    for (int c = 1; c <= 7; ++c)
        sums << QStringLiteral("CAST(SUM(C%1) AS BIGINT) AS C%1").arg(c);
    // A banquet whose code has no matching detail falls under an empty name. The JOIN to AD010MS
    // drops banquets whose contract employee is not in that table, and the JOIN to the payments
    // drops banquets with no payment in the period.
    return QStringLiteral(
               "SELECT CLS_NAME, %1, MAX(STAFF_NAME) AS STAFF_NAME, MAX(OFFICE_NAME) AS OFFICE_NAME FROM ("
               "SELECT COALESCE(Z.DETAIL_NAME, '') AS CLS_NAME, COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS INWON, "
               "P.TOT, P.C1, P.C2, P.C3, P.C4, P.C5, P.C6, P.C7, "
               "(SELECT B.MEMBER_NAME FROM BA040MS B WHERE B.MEMBER_NO = :EMP_NO) AS STAFF_NAME, "
               "(SELECT O.DETAIL_NAME FROM ZX010MS O WHERE O.HEAD = 'A0020' AND O.DETAIL = :COMPANY_CODE) AS OFFICE_NAME "
               "FROM FA010MS A JOIN AD010MS E ON E.SALES_EMP_NO = A.EMP_CONTRACT_NO "
               "LEFT JOIN ZX010MS Z ON Z.HEAD = '%2' AND Z.DETAIL = A.%3 "
               "JOIN %4 P ON P.EVENT_NO = A.EVENT_NO "
               "WHERE (:EMP_NO IS NULL OR E.SALES_EMP_NO = :EMP_NO) AND (:COMPANY_CODE IS NULL OR E.COMPANY_CODE = :COMPANY_CODE)"
               ") X GROUP BY CLS_NAME ORDER BY CLS_NAME")
        .arg(sums.join(QStringLiteral(", ")), QLatin1String(g.head), QLatin1String(g.column), paymentsByClass(false));
}

TfrmFHS035::TfrmFHS035(QWidget *parent)
    : PerformanceGrid(parent, {.programId = QStringLiteral("FHS035"),
                               .caption = p8("시장구분별 매출 조회"),
                               .grid = fhs035(),
                               .filters = f::Period(p8("* 조회기간")) << f::ContractStaff(QStringLiteral("Staff Number"))
                                                                      << f::Office(),
                               .search = {{"DATE_FROM", f::kFrom},
                                          {"DATE_TO", f::kTo},
                                          {"EMP_NO", f::kStaff},
                                          {"COMPANY_CODE", f::kOffice}},
                               .popupValues = {{"aFrom", f::kFrom},
                                               {"aTo", f::kTo},
                                               {"aStaff", f::kStaff},
                                               {"aOffice", f::kOffice}}}) {
    // The grouping choice stands in the search panel beside the filters:
    // narrower name labels and dates keep the panel within the frame's
    // smallest width (1024).
    for (const char *param : {f::kStaff, f::kOffice})
        if (QLabel *name = filters().nameLabel(QLatin1String(param)))
            name->setMinimumWidth(24);
    // The two period dates are fixed at 78 wide.
    for (const char *param : {f::kFrom, f::kTo})
        if (QLineEdit *date = filterEdit(param))
            date->setFixedWidth(78);
    // Its caption "Select" stands before it: a titled box does not fit the
    // panel's height with its radio buttons.
    rdo_Level = new QGroupBox;
    rdo_Level->setObjectName(QStringLiteral("rdo_Level"));
    // Zero vertical margins keep the box within the panel's height.
    auto *l = new QHBoxLayout(rdo_Level);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(2);
    for (const Grouping &g : kGroupings) {
        auto *r = new QRadioButton(p8(g.caption));
        r->setObjectName(QStringLiteral("rdo_Level%1").arg(rdo_LevelItems.size()));
        l->addWidget(r);
        rdo_LevelItems << r;
    }
    // Checking the first button makes level() start at 0, matching the SQL declared in fhs035().
    rdo_LevelItems.first()->setChecked(true);
    // Both widgets go in front of the search layout's last item, the label first and then the box.
    searchLayout()->insertWidget(searchLayout()->count() - 1, new QLabel(QStringLiteral("Select")));
    searchLayout()->insertWidget(searchLayout()->count() - 1, rdo_Level);
    for (QRadioButton *r : rdo_LevelItems)
        bindEditField(r);
    bbtPreview = addPopupButton("bbtPreview", p8("미리보기"));
}

// Returns the index of the first checked button, or 0 when none is checked.
int TfrmFHS035::level() const {
    for (int i = 0; i < rdo_LevelItems.size(); ++i)
        if (rdo_LevelItems[i]->isChecked())
            return i;
    return 0;
}

// Sets the query's text on every search, so the grouping chosen at that moment applies.
void TfrmFHS035::bindSearch(db::Query &q) { q.setSql(GroupingSql(level())); }

// The pop-up of the chosen grouping.
QString TfrmFHS035::popupFormId() const { return QLatin1String(kGroupings[level()].popup); }

// ---- FHS080

TfrmFHS080::TfrmFHS080(QWidget *parent)
    : PerformanceGrid(parent, {.programId = QStringLiteral("FHS080"),
                               .caption = p8("외부 발주 현황"),
                               .grid = fhs080(),
                               .filters = {app::report::Date(QStringLiteral("_From_Date"), p8("조회기간")),
                                           app::report::Date(QStringLiteral("_To_Date"), p8("∼"))},
                               .search = {{"FROM_DATE", "_From_Date"}, {"TO_DATE", "_To_Date"}},
                               .variant = app::TfrmZZI080::settings()}) {
    // The two dates bind to FROM_DATE and TO_DATE; this screen has no preview pop-up.
    addExcelButton(QStringLiteral("FHS080"));
}

} // namespace reports
