/*
 * Implements the two performance screen bases and the staff sales screens FHS022 to FHS040.
 * PerformanceGrid, on GridEditTemplate, and PerformanceList, on TfrmFZS040, each take a
 * declaration. On Search they copy each filter value into the query parameter named in their
 * search map. Their pop-up button collects a second map of values, creates the pop-up through
 * NewPerformancePopup and shows it. The SQL is assembled from shared fragments: the banquet to
 * contract-staff join with optional staff-kind and office conditions, and IN lists expanded from
 * site-setting code lists, whose parameters must later be bound with bindCodes under the same key.
 * FHS022 rebuilds its rows with office subtotals after each search, and FHS040 adds a month combo
 * and opens a banquet's detail on a double click.
 */
#include "reports/fhs_staff_grids.h"

#include "app/excel_export.h"
#include "app/list_rollup.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/site_settings.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/grid/cell_format.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

namespace fhs_grids_detail {

namespace cols = platform::cols;
namespace f = filters;
using Fields = QList<app::list::SearchField>;

// Converts UTF-8 literals, used for every Korean caption and group label in this file.
QString g8(const char *text) { return QString::fromUtf8(text); }

// Local shorthands for the exported column builders, with a default width of 90.
platform::GridColumn text(const char *name, const char *title, int width = 90) {
    return PerformanceText(name, title, width);
}
platform::GridColumn money(const char *name, const char *title, int width = 90) {
    return PerformanceMoney(name, title, width);
}
// Sets the header group of a column. The column is taken by value, so the builder's result is
// changed and returned.
platform::GridColumn grouped(platform::GridColumn c, const char *group) {
    c.group = g8(group);
    return c;
}

// The contract staff of a banquet, restricted to the staff kind and office
// when they are given, with the office's name.
const char *kStaffOfBanquet =
    "FROM FA010MS A JOIN AD010MS E ON E.SALES_EMP_NO = A.EMP_CONTRACT_NO "
    "LEFT JOIN ZX010MS O ON O.HEAD = 'A0020' AND O.DETAIL = E.COMPANY_CODE ";
// Each condition is true for every row when its parameter is NULL, so a NULL staff kind or office
// leaves that restriction out.
const char *kStaffFilter =
    "(:EMP_CODE IS NULL OR E.SALES_EMP_CODE = :EMP_CODE) AND (:COMPANY_CODE IS NULL OR E.COMPANY_CODE = :COMPANY_CODE)";

// "CODE IN (:KEY0, :KEY1, ...)" over the site's code list, bound later by
// bindCodes; a list without codes matches nothing.
QString inCodes(const QString &column, const char *key) {
    // Reads the site's code list for the key. The same read happens again in bindCodes, so the
    // list must have the same length when the SQL is built as when it is bound.
    const QStringList codes = app::SiteSettings::codes(key);
    // An empty list gives "1 = 0", a condition no row meets.
    if (codes.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList names;
    // One named parameter per code: key X with two codes gives "column IN (:X_0, :X_1)".
    for (qsizetype i = 0; i < codes.size(); ++i)
        names << QStringLiteral(":%1_%2").arg(QLatin1String(key)).arg(i);
    return QStringLiteral("%1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
}
// Binds X_0, X_1 and so on to the codes in list order, matching the names inCodes generated.
void bindCodes(db::Query &q, const char *key) {
    const QStringList codes = app::SiteSettings::codes(key);
    for (qsizetype i = 0; i < codes.size(); ++i)
        q.setParam(QStringLiteral("%1_%2").arg(QLatin1String(key)).arg(i), codes[i]);
}
// The staff grids of a period: the query's parameters and the pop-up's values.
const QList<FilterValue> kStaffPeriodSearch = {{"SALE_DATE_FROM", f::kFrom},
                                               {"SALE_DATE_TO", f::kTo},
                                               {"EMP_CODE", f::kStaffKind},
                                               {"COMPANY_CODE", f::kOffice}};
// The names match the parameters aFrom, aTo, aKind and aOffice of FHR022 and FHP023 in the pop-up
// table.
const QList<FilterValue> kStaffPeriodPopup = {
    {"aFrom", f::kFrom}, {"aTo", f::kTo}, {"aKind", f::kStaffKind}, {"aOffice", f::kOffice}};

// QList::value returns an empty string for an index past the end, so a site with fewer than three
// hotels binds empty codes for the rest.
QString hotel(int i) {
    const QStringList codes = app::SiteSettings::codes(app::site::PerformanceHotels);
    return codes.value(i);
}

// ---- FHS022

QString fhs022Sql() {
    // Per banquet: room nights and sales of D1001 per hotel; then per office
    // and staff member, the head count of their banquets with such lines.
    const QString hotels = inCodes(QStringLiteral("UPJANG_CODE"), app::site::PerformanceHotels);
    // The inner S query sums quantity and amount of menu D1001 in the period per banquet: per
    // hotel H1 to H3, and over every listed hotel for QT and AT. Because S has one row per
    // banquet, each banquet's head count enters the outer sums once. The outer query sums per
    // office and staff member. %1 supplies the FROM and joins, %2 the staff filter and %3 the
    // hotel IN list.
    return QStringLiteral(
               "SELECT OFFICE_NAME, STAFF_NAME, CAST(SUM(INWON) AS BIGINT) AS INWON, "
               "CAST(SUM(Q1) AS BIGINT) AS Q1, CAST(SUM(A1) AS BIGINT) AS A1, CAST(SUM(Q2) AS BIGINT) AS Q2, "
               "CAST(SUM(A2) AS BIGINT) AS A2, CAST(SUM(Q3) AS BIGINT) AS Q3, CAST(SUM(A3) AS BIGINT) AS A3, "
               "CAST(SUM(QT) AS BIGINT) AS QT, CAST(SUM(AT) AS BIGINT) AS AT FROM ("
               "SELECT COALESCE(O.DETAIL_NAME, '') AS OFFICE_NAME, E.SALES_EMP_NAME AS STAFF_NAME, "
               "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS INWON, S.* %1"
               "JOIN (SELECT EVENT_NO AS S_EVENT_NO, "
               "SUM(CASE WHEN UPJANG_CODE = :H1 THEN COALESCE(SALE_QTY, 0) ELSE 0 END) AS Q1, "
               "SUM(CASE WHEN UPJANG_CODE = :H1 THEN COALESCE(SALE_AMT, 0) ELSE 0 END) AS A1, "
               "SUM(CASE WHEN UPJANG_CODE = :H2 THEN COALESCE(SALE_QTY, 0) ELSE 0 END) AS Q2, "
               "SUM(CASE WHEN UPJANG_CODE = :H2 THEN COALESCE(SALE_AMT, 0) ELSE 0 END) AS A2, "
               "SUM(CASE WHEN UPJANG_CODE = :H3 THEN COALESCE(SALE_QTY, 0) ELSE 0 END) AS Q3, "
               "SUM(CASE WHEN UPJANG_CODE = :H3 THEN COALESCE(SALE_AMT, 0) ELSE 0 END) AS A3, "
               "SUM(CASE WHEN %3 THEN COALESCE(SALE_QTY, 0) ELSE 0 END) AS QT, "
               "SUM(CASE WHEN %3 THEN COALESCE(SALE_AMT, 0) ELSE 0 END) AS AT "
               "FROM FA040MS WHERE MENU_CODE = 'D1001' AND SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO "
               "GROUP BY EVENT_NO) S ON S.S_EVENT_NO = A.EVENT_NO WHERE %2) X "
               "GROUP BY OFFICE_NAME, STAFF_NAME ORDER BY OFFICE_NAME, STAFF_NAME")
        .arg(QLatin1String(kStaffOfBanquet), QLatin1String(kStaffFilter), hotels);
}

// The hotel group labels are fixed text, while H1 to H3 come from the site's hotel code list in
// its order, so the two must correspond.
app::GridEditDecl fhs022() {
    return {.sql = fhs022Sql(),
            .columns = {grouped(text("OFFICE_NAME", "영업소", 100), "영업소"),
                        grouped(text("STAFF_NAME", "성명", 80), "성명"),
                        grouped(money("INWON", "행사인원", 70), "행사인원"),
                        grouped(money("Q1", "수량", 55), "벨타호텔"), grouped(money("A1", "매출"), "벨타호텔"),
                        grouped(money("Q2", "수량", 55), "가족호텔"), grouped(money("A2", "매출"), "가족호텔"),
                        grouped(money("Q3", "수량", 55), "한울호텔"), grouped(money("A3", "매출"), "한울호텔"),
                        grouped(money("QT", "수량", 55), "객실 Total"), grouped(money("AT", "매출", 100), "객실 Total")},
            .procName = QString()};
}

// Rebuilds the grid's rows with the office subtotals ("소계" under 성명)
// and the grand total ("합계" under 영업소).
void addOfficeTotals(platform::Grid *grid, int &rowCounter) {
    const int width = grid->columnCount() - 1;   // the last column is the RowID
    QStringList fields;
    for (int c = 0; c < width; ++c)
        fields << grid->column(c).name;
    // Every column after office and staff name, INWON through AT, is summed.
    QStringList sums = fields.mid(2);
    QList<QStringList> out;
    QString office;
    // The callback keeps the office of the last level -1 row it receives. For a level-0 row, it
    // moves column 0 into column 1 and puts that office back into column 0. Every row is collected
    // into out.
    app::list::RollupBuilder b({.levels = {{QStringLiteral("OFFICE_NAME"), g8("소계")}}, .grandTotal = g8("합계"), .sums = sums},
                               fields, [&](const QStringList &row, int level) {
                                   QStringList r = row;
                                   if (level == -1)
                                       office = r[0];
                                   else if (level == 0) {
                                       r[1] = r[0];
                                       r[0] = office;
                                   }
                                   out << r;
                               });
    // Rows are fed without their trailing RowID cell, matching fields.
    for (int row = 0; row < grid->rowCount(); ++row)
        b.add(grid->rowCells(row).mid(0, width));
    b.finish();
    // The grid is emptied and reloaded from out, and the row counter restarts so the RowID column
    // numbers the new rows from 1.
    grid->clearRows();
    grid->beginLoad();
    rowCounter = 0;
    for (QStringList &r : out) {
        // The new RowID is appended as the last cell, after the data cells.
        r << platform::cellfmt::digitsText(++rowCounter);
        grid->addRow(std::move(r), platform::RowState::Changed);
    }
    grid->endLoad();
}

// ---- FHS023 / FHS024

QString fhs023Sql() {
    // Outlets in the first list count as class 1 and those in the second as class 3. Every other
    // outlet is classed by the first character of its code.
    const QString room = inCodes(QStringLiteral("F.UPJANG_CODE"), app::site::PerformanceRoomClassOutlets);
    const QString food = inCodes(QStringLiteral("F.UPJANG_CODE"), app::site::PerformanceGolfClassOutlets);
    QStringList classes, totals;
    // Six class columns C1 to C6 for CLS '1' to '6'. An outlet whose code starts with any other
    // character counts only in TOT.
    for (int c = 1; c <= 6; ++c) {
        classes << QStringLiteral("SUM(CASE WHEN CLS = '%1' THEN AMT ELSE 0 END) AS C%1").arg(c);
        totals << QStringLiteral("CAST(SUM(C%1) AS BIGINT) AS C%1").arg(c);
    }
    // The innermost query has one row per payment line, with its class. The middle query groups
    // per banquet and takes MAX(INWON), so a banquet with many lines adds its head count once. The
    // outer query sums per office and staff member. TERM repeats the searched range as "from ~
    // to".
    return QStringLiteral(
               "SELECT OFFICE_NAME, STAFF_NAME, :SALE_DATE_FROM || ' ~ ' || :SALE_DATE_TO AS TERM, "
               "CAST(SUM(INWON) AS BIGINT) AS INWON, CAST(SUM(TOT) AS BIGINT) AS TOT, %3 FROM ("
               "SELECT OFFICE_NAME, STAFF_NAME, EVENT_NO, MAX(INWON) AS INWON, SUM(AMT) AS TOT, %4 FROM ("
               "SELECT COALESCE(O.DETAIL_NAME, '') AS OFFICE_NAME, E.SALES_EMP_NAME AS STAFF_NAME, A.EVENT_NO, "
               "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS INWON, COALESCE(F.SALE_AMT, 0) AS AMT, "
               "CASE WHEN %5 THEN '1' WHEN %6 THEN '3' ELSE SUBSTR(F.UPJANG_CODE, 1, 1) END AS CLS %1"
               "JOIN FA060MS F ON F.EVENT_NO = A.EVENT_NO AND F.SALE_CODE = 'S' "
               "AND F.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO WHERE %2) L "
               "GROUP BY OFFICE_NAME, STAFF_NAME, EVENT_NO) B GROUP BY OFFICE_NAME, STAFF_NAME "
               "ORDER BY OFFICE_NAME, STAFF_NAME")
        .arg(QLatin1String(kStaffOfBanquet), QLatin1String(kStaffFilter), totals.join(QStringLiteral(", ")),
             classes.join(QStringLiteral(", ")), room, food);
}

} // namespace fhs_grids_detail

using namespace fhs_grids_detail;

// Every performance text column is read-only.
platform::GridColumn PerformanceText(const char *name, const char *title, int width) {
    return cols::Text(QLatin1String(name), g8(title), width).withReadOnly();
}

// Money columns are read-only, with the given footer kind and a fixed display format.
platform::GridColumn PerformanceMoney(const char *name, const char *title, int width, platform::FooterKind footer) {
    return cols::Money(QLatin1String(name), g8(title), width, footer).withReadOnly().withFormat(QStringLiteral("0,"));
}

// Every value is set before show, since the pop-up runs its report when it is shown.
void ShowPerformancePopup(PerformancePopup *popup, const QList<QPair<QString, QString>> &values) {
    for (const auto &[name, value] : values)
        popup->setReportValue(name, value);
    popup->show();
}

// ---- the base

PerformanceGrid::PerformanceGrid(QWidget *parent, const PerformanceDecl &decl)
    : GridEditTemplate(decl.variant, decl.grid, parent), m_search(decl.search), m_popup(decl.popup), m_popupValues(decl.popupValues),
      m_guardPopup(decl.guardPopup) {
    setObjectName(QStringLiteral("frm") + decl.programId);
    setWindowTitle(decl.caption);
    // The filter editors are created from the declaration and added to the search bar. Their
    // handlers run through runHandler, like the screen's own.
    m_filters = new app::list::SearchFields(this, decl.filters, [this](QWidget *w) { addSearchField(w); },
                                            [this](const std::function<void()> &fn) { return runHandler(fn); });
    for (QWidget *w : m_filters->editors())
        bindEditField(w);
    // The stretch is the last item of the search bar; TfrmFHS040 inserts its month controls just
    // before it.
    searchLayout()->addStretch(1);
    offerSearchOnly({bbtSave});
}

// Trimmed text of the filter, empty when the field has no value.
QString PerformanceGrid::filter(const char *param) const {
    return m_filters->value(QLatin1String(param)).toString().trimmed();
}

QLineEdit *PerformanceGrid::filterEdit(const char *param) const { return m_filters->edit(QLatin1String(param)); }

void PerformanceGrid::FormShow() {
    GridEditTemplate::FormShow();
    // Filter values are loaded after the base's FormShow has run.
    m_filters->load();
}

// The query must exist before its parameters are bound. bindSearch runs first, then the search map
// is applied, and the base runs the query last.
void PerformanceGrid::bbtSearchClick() {
    ensureCreated();
    db::Query &q = qryQuery();
    bindSearch(q);
    for (const FilterValue &v : m_search)
        q.setParam(QLatin1String(v.name), filter(v.filter));
    GridEditTemplate::bbtSearchClick();
}

// Virtual, so a grid such as FHS035 can choose its pop-up from a selection at click time.
QString PerformanceGrid::popupFormId() const { return m_popup; }

// Pairs of pop-up parameter name and current trimmed filter value, in the declaration's order.
QList<QPair<QString, QString>> PerformanceGrid::popupValues() const {
    QList<QPair<QString, QString>> values;
    for (const FilterValue &v : m_popupValues)
        values.append({QLatin1String(v.name), filter(v.filter)});
    return values;
}

// The button is kept so bbtPreviewClick can guard it.
QPushButton *PerformanceGrid::addPopupButton(const char *objectName, const QString &caption) {
    m_popupButton = addBarButton(objectName, caption, [this] { bbtPreviewClick(); });
    return m_popupButton;
}

void PerformanceGrid::bbtPreviewClick() {
    if (m_guardPopup)
        app::guardButton(m_popupButton);
    // Goes through the virtual popupFormId and popupValues, so overrides decide which pop-up opens
    // and with what values.
    ShowPerformancePopup(NewPerformancePopup(popupFormId()), popupValues());
}

// The bar button and Ctrl+F11 both call bbtExcelClick. The name given here is the default file
// name of the export.
void PerformanceGrid::addExcelButton(const QString &defaultName) {
    m_excelName = defaultName;
    bbtExcel = addBarButton("bbtExcel", QStringLiteral("Excel"), [this] { bbtExcelClick(); });
    addHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
              [this] { bbtExcelClick(); });
}

// The status line is cleared and the button guarded and focused before the grid is exported under
// the window's title.
void PerformanceGrid::bbtExcelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtExcel);
    bbtExcel->setFocus();
    app::ExcelButtonExport(rgrGrid, windowTitle(), m_excelName);
}

QPushButton *PerformanceGrid::addBarButton(const char *objectName, const QString &caption,
                                           std::function<void()> handler) {
    QPushButton *b = app::makeBarButton(QLatin1String(objectName), caption);
    // Each new bar button goes right before Cancel, so added buttons line up in the order they
    // were added.
    insertButtonBefore(bbtCancel, b);
    bindButton(b, std::move(handler));
    return b;
}

// ---- the staff lists

PerformanceList::PerformanceList(QWidget *parent, const PerformanceListDecl &decl)
    : TfrmFZS040(parent, {.caption = decl.caption,
                          .sql = decl.sql,
                          .search = decl.filters,
                          .columns = decl.columns,
                          .excelName = decl.programId,
                          .bindMore = decl.bindMore}),
      m_search(decl.search), m_popup(decl.popup), m_popupValues(decl.popupValues) {
    // The program ID also serves as the Excel file name passed to the list base.
    setObjectName(QStringLiteral("frm") + decl.programId);
    setWindowTitle(decl.caption);
}

QString PerformanceList::filter(const char *param) const {
    return searchFields()->value(QLatin1String(param)).toString().trimmed();
}

QLineEdit *PerformanceList::filterEdit(const char *param) const { return searchFields()->edit(QLatin1String(param)); }

// Unlike PerformanceGrid, there is no bindSearch hook here; further parameters come through the
// declaration's bindMore.
void PerformanceList::bbtSearchClick() {
    ensureCreated();
    for (const FilterValue &v : m_search)
        qryQuery().setParam(QLatin1String(v.name), filter(v.filter));
    TfrmFZS040::bbtSearchClick();
}

void PerformanceList::bbtPreviewClick() {
    TfrmFZS040::bbtPreviewClick();   // the list base's guard
    QList<QPair<QString, QString>> values;
    for (const FilterValue &v : m_popupValues)
        values.append({QLatin1String(v.name), filter(v.filter)});
    // Uses the declared pop-up ID directly, with values collected the same way as
    // PerformanceGrid::popupValues.
    ShowPerformancePopup(NewPerformancePopup(m_popup), values);
}

// ---- FHS022

TfrmFHS022::TfrmFHS022(QWidget *parent)
    : PerformanceGrid(parent, {.programId = QStringLiteral("FHS022"),
                               .caption = g8("판촉직원별 객실 매출 실적"),
                               .grid = fhs022(),
                               .filters = f::Period(g8("* 조회기간")) << f::Office()
                                                                      << f::StaffKind(g8("직원구분"), QStringLiteral("001")),
                               .search = kStaffPeriodSearch,
                               .popup = QStringLiteral("FHR022"),
                               .popupValues = kStaffPeriodPopup}) {
    // Print opens the FHR022 pop-up with the period, staff kind and office filters.
    bbtPrint = addPopupButton("bbtPrint", QStringLiteral("Print"));
}

// H1 to H3 are the first three hotel codes, for the per-hotel columns. bindCodes fills the IN list
// behind the QT and AT totals.
void TfrmFHS022::bindSearch(db::Query &q) {
    q.setParam(QStringLiteral("H1"), hotel(0));
    q.setParam(QStringLiteral("H2"), hotel(1));
    q.setParam(QStringLiteral("H3"), hotel(2));
    bindCodes(q, app::site::PerformanceHotels);
}

// The base search loads the grid first; the rows are then rebuilt with office subtotals and a
// grand total, and RowCounter is reset through the reference.
void TfrmFHS022::bbtSearchClick() {
    PerformanceGrid::bbtSearchClick();
    addOfficeTotals(rgrGrid, RowCounter);
}

// ---- FHS023

TfrmFHS023::TfrmFHS023(QWidget *parent)
    : PerformanceList(parent, {.programId = QStringLiteral("FHS023"),
                               .caption = g8("판촉직원별 매출 실적"),
                               .sql = fhs023Sql(),
                               .columns = {text("OFFICE_NAME", "영업소명", 100), text("STAFF_NAME", "판촉직원명", 90),
                                           text("TERM", "조회일자", 150).withHidden(), money("INWON", "인원", 60),
                                           money("TOT", "총매출", 100), money("C1", "객실매출"), money("C2", "골프매출"),
                                           money("C3", "식음매출"), money("C4", "부대업장매출"),
                                           money("C5", "스포츠매출"), money("C6", "판촉매출")},
                               .filters = f::Period(g8("* 조회기간")) << f::Office() << f::StaffKind(),
                               .search = kStaffPeriodSearch,
                               .popup = QStringLiteral("FHP023"),
                               .popupValues = kStaffPeriodPopup,
                               .bindMore = [](db::Query &q) {
                                   // Binds the two outlet lists that fhs023Sql expanded into IN
                                   // conditions for classes 1 and 3.
                                   bindCodes(q, app::site::PerformanceRoomClassOutlets);
                                   bindCodes(q, app::site::PerformanceGolfClassOutlets);
                               }}) {}

// ---- FHS024

namespace fhs_grids_detail {

// M01 to M12 split the year by the month characters of SALE_DATE, positions 5 and 6 of YYYYMMDD.
// The padding turns 3 into "03". The year range is a string range from year+"0101" to year+"1231".
QString fhs024Sql() {
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("CAST(SUM(CASE WHEN SUBSTR(F.SALE_DATE, 5, 2) = '%1' THEN COALESCE(F.SALE_AMT, 0) ELSE 0 END) "
                                 "AS BIGINT) AS M%1")
                      .arg(m, 2, 10, QLatin1Char('0'));
    return QStringLiteral("SELECT COALESCE(O.DETAIL_NAME, '') AS OFFICE_NAME, E.SALES_EMP_NAME AS STAFF_NAME, "
                          ":DATE_YEAR AS DATE_YEAR, CAST(SUM(COALESCE(F.SALE_AMT, 0)) AS BIGINT) AS TOT, %3 %1"
                          "JOIN FA060MS F ON F.EVENT_NO = A.EVENT_NO AND F.SALE_CODE = 'S' "
                          "AND F.SALE_DATE >= :DATE_YEAR || '0101' AND F.SALE_DATE <= :DATE_YEAR || '1231' WHERE %2 "
                          "GROUP BY COALESCE(O.DETAIL_NAME, ''), E.SALES_EMP_NAME ORDER BY 1, 2")
        .arg(QLatin1String(kStaffOfBanquet), QLatin1String(kStaffFilter), months.join(QStringLiteral(", ")));
}

// Column names M01 to M12 must match the query's aliases; only the titles are unpadded, such as
// "3월".
QList<platform::GridColumn> fhs024Columns() {
    QList<platform::GridColumn> c = {text("OFFICE_NAME", "영업소명", 100), text("STAFF_NAME", "직원명", 80),
                                     text("DATE_YEAR", "조회년도", 60), money("TOT", "매출합계", 100)};
    for (int m = 1; m <= 12; ++m)
        c << cols::Money(QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("%1월").arg(m), 85)
                 .withReadOnly()
                 .withFormat(QStringLiteral("0,"));
    return c;
}

// FHS025 / FHS040: contracts without a cancel date of the staff member (all
// when empty) with their outlets' payments (of the year and month when given).
QString rankingSql(bool ranked) {
    // P has one row per banquet with its first and last payment date and the summed amount of the
    // lines the money rule's outlet condition keeps. The inner JOIN drops banquets without such
    // lines. In the ranked form, year Y with month "02" limits lines to Y0201 through Y0231; as a
    // string range that covers the whole month.
    return QStringLiteral(
               "SELECT A.EMP_CONTRACT_NO, B.MEMBER_NAME AS EMP_NAME, A.EVENT_NO, A.EVENT_NAME, A.DATE_FROM, A.DATE_TO, "
               "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS INWON, "
               "P.FIRST_DATE || '~' || P.LAST_DATE AS SALE_DATES, P.SALE_AMT "
               "FROM FA010MS A LEFT JOIN BA040MS B ON B.MEMBER_NO = A.EMP_CONTRACT_NO "
               "JOIN (SELECT P.EVENT_NO, MIN(P.SALE_DATE) AS FIRST_DATE, MAX(P.SALE_DATE) AS LAST_DATE, "
               "CAST(SUM(COALESCE(P.SALE_AMT, 0)) AS BIGINT) AS SALE_AMT FROM FA050MS P WHERE %1 %2"
               "GROUP BY P.EVENT_NO) P ON P.EVENT_NO = A.EVENT_NO "
               "WHERE (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') AND (:EMP_NO IS NULL OR A.EMP_CONTRACT_NO = :EMP_NO) "
               "ORDER BY %3")
        .arg(app::money::outletPaymentSql(QStringLiteral("P")),
             // A year (or its month) is a range of the payment lines' key; a
             // month without a year is that month of every year.
             ranked ? QStringLiteral("AND (:DATE_YEAR IS NULL OR P.SALE_DATE BETWEEN :DATE_YEAR || COALESCE(:DATE_MONTH, '01') || '01' "
                                     "AND :DATE_YEAR || COALESCE(:DATE_MONTH, '12') || '31') "
                                     "AND (:DATE_MONTH IS NULL OR SUBSTR(P.SALE_DATE, 5, 2) = :DATE_MONTH) ")
                    : QString(),
             // Banquets without a contract staff member come last on both
             // engines (SQLite sorts NULL first, PostgreSQL last).
             ranked ? QStringLiteral("P.SALE_AMT DESC, A.EVENT_NO")
                    : QStringLiteral("CASE WHEN A.EMP_CONTRACT_NO IS NULL THEN 1 ELSE 0 END, A.EMP_CONTRACT_NO, A.EVENT_NO"));
}

// The same columns in both forms; only the title of the amount column differs.
QList<platform::GridColumn> rankingColumns(bool ranked) {
    return {text("EMP_CONTRACT_NO", "사원번호", 90), text("EMP_NAME", "직원명", 80),
            text("EVENT_NO", "연회번호", 90), text("EVENT_NAME", "연회명", 200),
            cols::Date(QStringLiteral("DATE_FROM"), g8("기간(From)"), 85).withReadOnly(),
            cols::Date(QStringLiteral("DATE_TO"), g8("기간(To)"), 85).withReadOnly(),
            money("INWON", "계약인원", 65), text("SALE_DATES", "매출발생일자", 140),
            ranked ? money("SALE_AMT", "매출발생금액", 110) : money("SALE_AMT", "매출금액", 110)};
}

// A grid declaration with no procedure name, only the query and columns.
app::GridEditDecl ranking(bool ranked) {
    return {.sql = rankingSql(ranked), .columns = rankingColumns(ranked), .procName = QString()};
}

} // namespace fhs_grids_detail

// The year, staff kind and office feed both the query and the FHP024 pop-up, under the names its
// parameter string uses.
TfrmFHS024::TfrmFHS024(QWidget *parent)
    : PerformanceList(parent, {.programId = QStringLiteral("FHS024"),
                               .caption = g8("판촉직원별 년간 매출 실적"),
                               .sql = fhs024Sql(),
                               .columns = fhs024Columns(),
                               .filters = Fields{f::Year()} << f::Office() << f::StaffKind(),
                               .search = {{"DATE_YEAR", f::kYear}, {"EMP_CODE", f::kStaffKind}, {"COMPANY_CODE", f::kOffice}},
                               .popup = QStringLiteral("FHP024"),
                               .popupValues = {{"aYear", f::kYear}, {"aKind", f::kStaffKind}, {"aOffice", f::kOffice}}}) {}

// ---- FHS025

TfrmFHS025::TfrmFHS025(QWidget *parent)
    : PerformanceList(parent, {.programId = QStringLiteral("FHS025"),
                               .caption = g8("판촉직원별 연회 매출 실적"),
                               .sql = rankingSql(false),
                               .columns = rankingColumns(false),
                               .filters = {f::ContractStaff(QStringLiteral("Staff Number"))},
                               .search = {{"EMP_NO", f::kStaff}},
                               .popup = QStringLiteral("FHP025"),
                               .popupValues = {{"aStaff", f::kStaff}}}) {}

// ---- FHS040

TfrmFHS040::TfrmFHS040(QWidget *parent)
    : PerformanceGrid(parent, {.programId = QStringLiteral("FHS040"),
                               .caption = g8("매출 순위별 연회 실적"),
                               .grid = ranking(true),
                               .filters = {f::ContractStaff(QStringLiteral("Staff Number")),
                                           app::report::Year(QLatin1String(f::kYear), g8("조회년"))},
                               .search = {{"EMP_NO", f::kStaff}, {"DATE_YEAR", f::kYear}},
                               .popup = QStringLiteral("FHP040"),
                               .popupValues = {{"aStaff", f::kStaff}, {"aYear", f::kYear}}}) {
    cmb_Month = new platform::TwCombo;
    cmb_Month->setObjectName(QStringLiteral("cmb_Month"));
    // The first entry has an empty code and stands for no month. Selecting index 0 makes that the
    // starting choice.
    cmb_Month->addCode(QString(), QString());
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        cmb_Month->addCode(mm, mm);
    }
    cmb_Month->setCurrentIndex(0);
    // The label and combo land after the declared filters and before the base's stretch.
    const int at = searchLayout()->count() - 1;   // before the stretch
    searchLayout()->insertWidget(at, new QLabel(g8("조회월")));
    searchLayout()->insertWidget(at + 1, cmb_Month);
    bindEditField(cmb_Month);
    // Preview opens FHP040 with the staff member, year and chosen month.
    bbtPreview = addPopupButton("bbtPreview", g8("미리보기"));
    // A double click opens the banquet detail, wrapped in runHandler like the other handlers.
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { rgrGridDblClick(); }); });
}

// Bound in bindSearch, so DATE_MONTH is set before the base runs the query.
void TfrmFHS040::bindSearch(db::Query &q) { q.setParam(QStringLiteral("DATE_MONTH"), cmb_Month->code()); }

QList<QPair<QString, QString>> TfrmFHS040::popupValues() const {
    // Appends the month as aMonth, the third parameter of FHP040, after the staff member and year
    // from the declaration.
    return PerformanceGrid::popupValues() << QPair<QString, QString>(QStringLiteral("aMonth"), cmb_Month->code());
}

void TfrmFHS040::rgrGridDblClick() {
    // A double click on an empty grid, or with no current row, does nothing.
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == 0 || row < 0)
        return;
    // The detail window lives on the stack until ShowModal returns. Its event number comes from
    // the EVENT_NO cell of the current row.
    TfrmFHH040 detail;
    detail.setEventNo(rgrGrid->cell(row, rgrGrid->columnByName(QStringLiteral("EVENT_NO"))));
    detail.ShowModal();
}

} // namespace reports
