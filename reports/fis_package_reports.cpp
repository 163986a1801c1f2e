/*
 * Builds the package sales summary screens (FIS010, FIS011) and the room-night list (FIS020) from
 * SQL text assembled by small helpers. Each query nests a derived table of reservations, or of
 * reservation days, inside a grouping SELECT that sums the amounts. PackageSummaryGrid shows a
 * summary grid and a detail grid. A search binds DATE_FROM, DATE_TO and CHECKIN_YN, runs the
 * template search with detail loading suppressed, loads the detail of the current row once, then
 * calls searched(). Each later row change reloads the detail for that row's package key, and the
 * print buttons open modal report pop-ups with the same filter values.
 */
#include "reports/fis_package_reports.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace fis_package_detail {

namespace cols = platform::cols;
namespace f = reports::filters;

// Decodes the literal as UTF-8, so the Korean titles and captions stay intact; field names are
// ASCII and go through QLatin1String instead.
QString k8(const char *text) { return QString::fromUtf8(text); }

platform::GridColumn text(const char *name, const char *title, int width = 80) {
    // A read-only text column for a query field.
    return cols::Text(QLatin1String(name), k8(title), width).withReadOnly();
}
platform::GridColumn amount(const char *name, const char *title, int width = 90) {
    // A read-only money column formatted "#,##0", so 1234567 shows as 1,234,567.
    return cols::Money(QLatin1String(name), k8(title), width).withReadOnly().withFormat(QStringLiteral("#,##0"));
}
// Returns a hidden copy. The column stays in the grid, so position-based filling (loadDetail)
// still lines up each query field with its column.
platform::GridColumn hidden(platform::GridColumn c) { return c.withHidden(); }

// The reservations of the period and stay choice whose member number is a
// package of the prefix; cancelled ones (and, with `notReserved`, those
// marked "N") left out.
QString reservations(const char *prefix, bool notReserved) {
    // `%1` becomes the start of a LIKE pattern: "53" gives MEMBER_NO LIKE '53%'. COALESCE turns a
    // NULL status into '', so those rows stay in; a bare NULL would make NOT IN unknown and drop
    // them. With notReserved the list becomes ('C', 'N'). The stay condition applies only when the
    // bound CHECKIN_YN parameter is not NULL.
    return QStringLiteral("A.MEMBER_NO LIKE '%1%' AND COALESCE(A.STATUS_CODE, '') NOT IN ('C'%2) "
                          "AND A.CHECKIN_DATE BETWEEN :DATE_FROM AND :DATE_TO "
                          "AND (:CHECKIN_YN IS NULL OR A.CHECKIN_YN = :CHECKIN_YN)")
        .arg(QLatin1String(prefix), notReserved ? QStringLiteral(", 'N'") : QString());
}

// ---- FIS010: one row per reservation with its package's outlet amounts
// (summed per outlet class first, so a package's several outlets never
// multiply the stay), each amount times the nights.
QString fis010Stays() {
    // Each outlet class column sums the package lines whose outlet code starts with the given
    // digit. A line starting with any other character counts toward TOT only, since TOT sums every
    // line.
    QStringList classes;
    const char *kinds[][2] = {{"1", "ROOM"}, {"3", "FOOD"}, {"4", "ANCI"}, {"5", "SPORT"}, {"6", "ETC"}};
    for (const auto &k : kinds)
        classes << QStringLiteral("SUM(CASE WHEN SUBSTR(UPJANG_CODE, 1, 1) = '%1' THEN COALESCE(PAKAGE_AMT, 0) ELSE 0 END) AS %2")
                       .arg(QLatin1String(k[0]), QLatin1String(k[1]));
    // The cast comes before the multiplication, so the product is computed as BIGINT. Example: TOT
    // 150000 with NIGHTS 2 gives 300000; a reservation without nights contributes 0.
    QStringList perStay;
    for (const char *c : {"TOT", "ROOM", "FOOD", "ANCI", "SPORT", "ETC"})
        perStay << QStringLiteral("CAST(COALESCE(D.%1, 0) AS BIGINT) * COALESCE(A.NIGHTS, 0) AS %1").arg(QLatin1String(c));
    // The inner join to JI010MS drops reservations whose member number is not a package. D is
    // grouped by PAKAGE_NO, so each package joins at most one D row. A package without detail
    // lines gets 0 through COALESCE. %3 keeps reservations marked "N".
    return QStringLiteral(
               "(SELECT A.RSV_NO, P.PKG_MASTER_NO, P.PAKAGE_NAME, P.COUPON_GUBUN, P.GUEST_TYPE, P.SEASON_CODE, "
               "P.ROOM_TYPE, P.INWON_CNT, P.SALE_AMT, COALESCE(A.NIGHTS, 0) AS NIGHTS, %1 "
               "FROM CA010MS A JOIN JI010MS P ON P.PAKAGE_NO = A.MEMBER_NO "
               "LEFT JOIN (SELECT PAKAGE_NO, SUM(COALESCE(PAKAGE_AMT, 0)) AS TOT, %2 FROM JI010DT GROUP BY PAKAGE_NO) D "
               "ON D.PAKAGE_NO = P.PAKAGE_NO WHERE %3) R")
        .arg(perStay.join(QStringLiteral(", ")), classes.join(QStringLiteral(", ")), reservations("53", false));
}

// Sums R's six amounts under their own names, in the same order as amountColumns.
QString amountSums() {
    QStringList s;
    for (const char *c : {"TOT", "ROOM", "FOOD", "ANCI", "SPORT", "ETC"})
        s << QStringLiteral("CAST(SUM(R.%1) AS BIGINT) AS %1").arg(QLatin1String(c));
    return s.join(QStringLiteral(", "));
}

// Keeps the order of amountSums (TOT, ROOM, FOOD, ANCI, SPORT, ETC). ETC is hidden but keeps its
// position.
QList<platform::GridColumn> amountColumns(const char *totalTitle) {
    return {amount("TOT", totalTitle, 100), amount("ROOM", "객실"),        amount("FOOD", "식음"),
            amount("ANCI", "부대"),         amount("SPORT", "스포츠"),     hidden(amount("ETC", "기타"))};
}

// One summary row per package master number. QTY is the sum of nights over its reservations, not a
// reservation count. The name comes through a LEFT JOIN, so a missing name leaves the cell empty.
app::GridEditDecl fis010() {
    QList<platform::GridColumn> c = {hidden(text("PKG_MASTER_NO", "패키지번호", 90)), text("PKG_NAME", "패키지명", 200),
                                     amount("QTY", "수량", 60)};
    c << amountColumns("합계금액");
    return {.sql = QStringLiteral("SELECT R.PKG_MASTER_NO, MAX(B.MEMBER_NAME) AS PKG_NAME, CAST(SUM(R.NIGHTS) AS BIGINT) AS QTY, "
                                  "%2 FROM %1 LEFT JOIN BA040MS B ON B.MEMBER_NO = R.PKG_MASTER_NO "
                                  "GROUP BY R.PKG_MASTER_NO ORDER BY R.PKG_MASTER_NO")
                       .arg(fis010Stays(), amountSums()),
            .columns = c,
            .procName = QString()};
}

// Limited to the summary row's key (:PKG_KEY) and needs the same three filter parameters, because
// fis010Stays embeds the reservation filter. GUEST_NAME falls back to the guest type code when
// ZX010MS has no name. UNIT_AMT is the highest sale price in the group.
QString fis010DetailSql() {
    return QStringLiteral("SELECT R.PAKAGE_NAME, R.COUPON_GUBUN, R.SEASON_CODE, MAX(COALESCE(Z.DETAIL_NAME, R.GUEST_TYPE)) AS GUEST_NAME, "
                          "R.ROOM_TYPE, R.INWON_CNT, COUNT(*) AS RSV_CNT, MAX(R.SALE_AMT) AS UNIT_AMT, "
                          "CAST(SUM(R.NIGHTS) AS BIGINT) AS QTY, %2 FROM %1 "
                          "LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0006' AND Z.DETAIL = R.GUEST_TYPE "
                          "WHERE R.PKG_MASTER_NO = :PKG_KEY "
                          "GROUP BY R.PAKAGE_NAME, R.COUPON_GUBUN, R.SEASON_CODE, R.GUEST_TYPE, R.ROOM_TYPE, R.INWON_CNT "
                          "ORDER BY R.PAKAGE_NAME, R.COUPON_GUBUN, R.SEASON_CODE, R.GUEST_TYPE, R.ROOM_TYPE, R.INWON_CNT")
        .arg(fis010Stays(), amountSums());
}

// Nine fields followed by the six amounts, in SELECT order. loadDetail fills cells by position, so
// reordering either list shifts the values into the wrong columns.
QList<platform::GridColumn> fis010DetailColumns() {
    QList<platform::GridColumn> c = {text("PAKAGE_NAME", "세부패키지명", 180), hidden(text("COUPON_GUBUN", "쿠폰구분")),
                                     hidden(text("SEASON_CODE", "시즌구분")),   hidden(text("GUEST_NAME", "우대구분")),
                                     text("ROOM_TYPE", "객실Type", 65),         hidden(amount("INWON_CNT", "인원")),
                                     hidden(amount("RSV_CNT", "예약건수")),      amount("UNIT_AMT", "단가"),
                                     amount("QTY", "수량", 60)};
    c << amountColumns("전체금액");
    return c;
}

// ---- FIS011 / FIS020: the reservation days of the packages, a day's rooms
// and its room rate and package price for one room.
QString fis011Days() {
    // One row per reservation day (inner join to CA011DT), so a reservation without day rows is
    // absent. CNT repeats the reservation's room count on every day. PKG_AMT is the highest
    // matching price with DC_CODE '0', or 0 when none matches.
    return QStringLiteral(
               "(SELECT A.MEMBER_NO AS PKG_NO, B.MEMBER_NAME AS PKG_NAME, A.UPJANG_CODE, J.UPJANG_NAME, A.RSV_NO, "
               "D.USE_DATE, D.MENU_ITEM1 AS SEASON_CODE, S.DETAIL_NAME AS SEASON_NAME, D.MENU_ITEM2 AS GUEST_TYPE, "
               "G.DETAIL_NAME AS GUEST_NAME, D.MENU_ITEM3 AS ROOM_TYPE, CAST(COALESCE(A.ROOM_CNT, 0) AS BIGINT) AS CNT, "
               "CAST(COALESCE(D.USE_AMT, 0) AS BIGINT) AS ROOM_AMT, "
               "CAST(COALESCE((SELECT MAX(P.SALE_AMT) FROM JI010MS P WHERE P.GUEST_TYPE = D.MENU_ITEM2 "
               "AND P.SEASON_CODE = D.MENU_ITEM1 AND P.ROOM_TYPE = D.MENU_ITEM3 AND P.DC_CODE = '0'), 0) AS BIGINT) AS PKG_AMT "
               "FROM CA010MS A JOIN CA011DT D ON D.RSV_NO = A.RSV_NO "
               "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
               "LEFT JOIN ZX010MS S ON S.HEAD = 'C0012' AND S.DETAIL = D.MENU_ITEM1 "
               "LEFT JOIN ZX010MS G ON G.HEAD = 'Z0006' AND G.DETAIL = D.MENU_ITEM2 WHERE %1) L")
        .arg(reservations("52", true));
}

// Each day weighs its price and rate by its rooms. Example: 2 rooms over 3 days at price 200000
// and rate 120000 give PKG_QTY 6, PKG_AMT 1200000, ROOM_AMT 720000, ETC_AMT 480000.
const char *kPerRoomSums =
    "CAST(SUM(L.CNT) AS BIGINT) AS PKG_QTY, CAST(SUM(L.PKG_AMT * L.CNT) AS BIGINT) AS PKG_AMT, "
    "CAST(SUM(L.ROOM_AMT * L.CNT) AS BIGINT) AS ROOM_AMT, "
    "CAST(SUM(L.PKG_AMT * L.CNT) - SUM(L.ROOM_AMT * L.CNT) AS BIGINT) AS ETC_AMT";

// Custom footers stay empty until TfrmFIS011::searched writes their sums.
app::GridEditDecl fis011() {
    auto footer = [](platform::GridColumn c) { return c.withFooter(platform::FooterKind::Custom); };
    // Grouped by package and outlet. The other code and name fields are MAX values, so they can
    // come from different days of the group.
    return {.sql = QStringLiteral("SELECT L.PKG_NO, MAX(L.PKG_NAME) AS PKG_NAME, L.UPJANG_CODE, MAX(L.UPJANG_NAME) AS UPJANG_NAME, "
                                  "MAX(L.ROOM_TYPE) AS ROOM_TYPE, MAX(L.GUEST_TYPE) AS GUEST_TYPE, MAX(L.GUEST_NAME) AS GUEST_NAME, "
                                  "MAX(L.SEASON_CODE) AS SEASON_CODE, MAX(L.SEASON_NAME) AS SEASON_NAME, %2 FROM %1 "
                                  "GROUP BY L.PKG_NO, L.UPJANG_CODE ORDER BY L.PKG_NO, L.UPJANG_CODE")
                       .arg(fis011Days(), QLatin1String(kPerRoomSums)),
            .columns = {hidden(text("PKG_NO", "패키지번호", 90)), text("PKG_NAME", "패키지명", 200),
                        hidden(text("UPJANG_CODE", "업장코드")),      text("UPJANG_NAME", "호텔종류", 110),
                        hidden(text("ROOM_TYPE", "객실")),            hidden(text("GUEST_TYPE", "우대구분")),
                        hidden(text("GUEST_NAME", "구분명")),         hidden(text("SEASON_CODE", "시즌코드")),
                        hidden(text("SEASON_NAME", "시즌코드명")),     footer(amount("PKG_QTY", "PKG수량", 70)),
                        footer(amount("PKG_AMT", "PKG합계", 110)),    footer(amount("ROOM_AMT", "객실금액", 110)),
                        footer(amount("ETC_AMT", "기타금액", 110))},
            .procName = QString(),
            .footer = true};
}

// One detail row per reservation, day, outlet, season, guest type and room type of the selected
// package, ordered by date. No names are looked up.
QString fis011DetailSql() {
    return QStringLiteral("SELECT L.RSV_NO, L.USE_DATE, L.UPJANG_CODE, L.SEASON_CODE, L.GUEST_TYPE, L.ROOM_TYPE, "
                          "CAST(SUM(L.CNT) AS BIGINT) AS CNT, CAST(SUM(L.ROOM_AMT * L.CNT) AS BIGINT) AS ROOM_AMT, "
                          "CAST(SUM(L.PKG_AMT * L.CNT) AS BIGINT) AS PKG_AMT FROM %1 WHERE L.PKG_NO = :PKG_KEY "
                          "GROUP BY L.RSV_NO, L.USE_DATE, L.UPJANG_CODE, L.SEASON_CODE, L.GUEST_TYPE, L.ROOM_TYPE "
                          "ORDER BY L.USE_DATE, L.RSV_NO, L.UPJANG_CODE")
        .arg(fis011Days());
}

// Matches the nine SELECT fields position for position; ROOM_AMT comes before PKG_AMT in both.
QList<platform::GridColumn> fis011DetailColumns() {
    return {text("RSV_NO", "예약번호", 90),
            cols::Date(QStringLiteral("USE_DATE"), k8("사용일자"), 85).withReadOnly(),
            hidden(text("UPJANG_CODE", "업장코드")),
            text("SEASON_CODE", "시즌코드", 65),
            text("GUEST_TYPE", "우대구분", 65),
            text("ROOM_TYPE", "객실형", 55),
            amount("CNT", "수량", 55),
            amount("ROOM_AMT", "객실금액", 110),
            amount("PKG_AMT", "PKG합계", 110)};
}

// ---- FIS020: each day of a "53" reservation whose guest type's third
// character is not "0", in room nights: its rooms, its room rate and the
// package's price (coupon kind "1", the day's guest type, season and room
// type; the highest of several) per room.
QString fis020Sql() {
    // The room and guest types come from the reservation, but the price lookup uses the day's
    // values. A NULL guest type makes the SUBSTR test unknown, so those rows drop out. The
    // grouping columns match TfrmFIS020's column order.
    return QStringLiteral(
               "SELECT MAX(L.PKG_NAME) AS PKG_NAME, L.UPJANG_CODE, L.ROOM_TYPE, L.GUEST_TYPE, MAX(L.GUEST_NAME) AS GUEST_NAME, "
               "L.SEASON_CODE, MAX(L.SEASON_NAME) AS SEASON_NAME, %2 FROM ("
               "SELECT A.MEMBER_NO AS PKG_NO, B.MEMBER_NAME AS PKG_NAME, A.UPJANG_CODE, A.ROOM_TYPE, A.GUEST_TYPE, "
               "G.DETAIL_NAME AS GUEST_NAME, D.MENU_ITEM1 AS SEASON_CODE, S.DETAIL_NAME AS SEASON_NAME, "
               "CAST(COALESCE(A.ROOM_CNT, 0) AS BIGINT) AS CNT, CAST(COALESCE(D.USE_AMT, 0) AS BIGINT) AS ROOM_AMT, "
               "CAST(COALESCE((SELECT MAX(P.SALE_AMT) FROM JI010MS P WHERE P.COUPON_GUBUN = '1' AND P.GUEST_TYPE = D.MENU_ITEM2 "
               "AND P.SEASON_CODE = D.MENU_ITEM1 AND P.ROOM_TYPE = D.MENU_ITEM3), 0) AS BIGINT) AS PKG_AMT "
               "FROM CA010MS A JOIN CA011DT D ON D.RSV_NO = A.RSV_NO LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
               "LEFT JOIN ZX010MS G ON G.HEAD = 'Z0006' AND G.DETAIL = A.GUEST_TYPE "
               "LEFT JOIN ZX010MS S ON S.HEAD = 'C0012' AND S.DETAIL = D.MENU_ITEM1 "
               "WHERE %1 AND SUBSTR(A.GUEST_TYPE, 3, 1) <> '0') L "
               "GROUP BY L.PKG_NO, L.UPJANG_CODE, L.ROOM_TYPE, L.GUEST_TYPE, L.SEASON_CODE "
               "ORDER BY L.PKG_NO, L.UPJANG_CODE, L.ROOM_TYPE, L.GUEST_TYPE, L.SEASON_CODE")
        .arg(reservations("53", false), QLatin1String(kPerRoomSums));
}

// The first entry has an empty value; resetSearch selects index 0.
const QList<QPair<QString, QString>> kStayChoice = {
    {QString(), QStringLiteral("전체")}, {QStringLiteral("Y"), QStringLiteral("투숙")}, {QStringLiteral("N"), QStringLiteral("예약")}};

// The parameter names match :DATE_FROM, :DATE_TO and :CHECKIN_YN in every query here.
QList<app::list::SearchField> searchPanel() {
    return {app::report::Date(QStringLiteral("DATE_FROM"), k8("조회일자")), app::report::Date(QStringLiteral("DATE_TO"), k8("∼")),
            app::report::Choice(QStringLiteral("CHECKIN_YN"), k8("투숙여부"), kStayChoice, 70)};
}

// Puts today into the dates and "전체" into the stay choice.
void resetSearch(platform::TwMaskEdit *from, platform::TwMaskEdit *to, platform::TwCombo *stay) {
    // Both dates get today, so the first search covers a single day. Each widget is checked
    // because `named` can return null.
    const QString today = app::TodayYmd();
    if (from)
        from->setValue(today);
    if (to)
        to->setValue(today);
    if (stay)
        stay->setCurrentIndex(0);
}

// Casts the widget and names it. Returns null when the widget is null or not a T, in which case
// nothing is renamed.
template <class T>
T *named(QWidget *w, const char *name) {
    auto *t = qobject_cast<T *>(w);
    if (t)
        t->setObjectName(QLatin1String(name));
    return t;
}

// A sum's footer text: thousands, and nothing for 0 ("###,###,###").
QString footerText(qint64 sum) { return sum == 0 ? QString() : platform::cellfmt::thousands(sum); }

} // namespace fis_package_detail

using namespace fis_package_detail;

// ---- the summary with its breakdown

PackageSummaryGrid::PackageSummaryGrid(QWidget *parent, const QString &programId, const QString &caption,
                                       const app::GridEditDecl &decl, const QString &detailSql,
                                       const QList<platform::GridColumn> &detailColumns)
    : PerformanceGrid(parent, {.programId = programId, .caption = caption, .grid = decl, .filters = searchPanel()}),
      m_detailSql(detailSql) {
    // Gives the filter widgets their form names; a pointer stays null if the panel's widget has
    // another type.
    wmeDateFrom = named<platform::TwMaskEdit>(filters().widget(QStringLiteral("DATE_FROM")), "wmeDateFrom");
    wmeDateTo = named<platform::TwMaskEdit>(filters().widget(QStringLiteral("DATE_TO")), "wmeDateTo");
    wcbYN = named<platform::TwCombo>(filters().widget(QStringLiteral("CHECKIN_YN")), "wcbYN");

    // Created here but placed by the subclasses (FIS010, FIS011) below the summary.
    rgrPkgDetail = new platform::Grid;
    rgrPkgDetail->setObjectName(QStringLiteral("rgrPkgDetail"));
    QList<platform::GridColumn> dc = detailColumns;
    // Forces every detail column to read-only, whatever the declarations say.
    for (platform::GridColumn &c : dc)
        c.readOnly = true;
    rgrPkgDetail->setColumns(dc);
    // The detail grid accepts no edit, insert or delete, and selects whole rows.
    platform::GridOptions o = rgrPkgDetail->options();
    o.editing = false;
    o.inserting = false;
    o.deleting = false;
    o.rowSelect = true;
    rgrPkgDetail->setOptions(o);
    rgrPkgDetail->setRowHeight(25);
    rgrPkgDetail->setHeaderHeight(30);

    // The summary's print button sits in the title strip above the grid.
    bbt_PkgPrint = app::makeBarButton(QStringLiteral("bbt_PkgPrint"), QStringLiteral("Print"));
    bindButton(bbt_PkgPrint, [this] { bbt_PkgPrintClick(); });
    // Assumes Panel1 uses a QVBoxLayout. After the title is inserted at 0, the item that was first
    // moves to index 1 and gets stretch 3, against the detail grid's 2.
    auto *layout = static_cast<QVBoxLayout *>(Panel1->layout());
    layout->insertWidget(0, gridTitle(k8("패키지별 집계"), bbt_PkgPrint));
    layout->setStretch(1, 3);
    // Row changes reload the detail through runHandler; rgrGridRowChange ignores them while a
    // search is loading.
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
}

// A bold title at the left and, when given, the button at the right. The caller puts the strip
// into a layout.
QWidget *PackageSummaryGrid::gridTitle(const QString &title, QPushButton *button) {
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(2, 2, 2, 2);
    auto *label = new QLabel(title);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    h->addWidget(label);
    h->addStretch(1);
    if (button)
        h->addWidget(button);
    return strip;
}

// Each reads its filter as typed and trimmed, so the detail load and the pop-ups see what the
// search used.
QString PackageSummaryGrid::dateFrom() const { return filter("DATE_FROM"); }
QString PackageSummaryGrid::dateTo() const { return filter("DATE_TO"); }
QString PackageSummaryGrid::stayValue() const { return filter("CHECKIN_YN"); }

// The dates and stay choice are reset each time the form is shown.
void PackageSummaryGrid::FormShow() {
    PerformanceGrid::FormShow();
    resetSearch(wmeDateFrom, wmeDateTo, wcbYN);
}

// The package key is column 0 (PKG_MASTER_NO or PKG_NO, both hidden). It is empty when no row is
// current, which also covers an empty grid.
QString PackageSummaryGrid::currentPackage() const {
    const int row = rgrGrid->currentRow();
    if (row < 0 || row >= rgrGrid->rowCount())
        return QString();
    return rgrGrid->cell(row, 0);
}

// Clears first, so the detail stays empty when there is no key. Field i fills column i; surplus
// fields are dropped, missing ones and NULLs become empty cells.
void PackageSummaryGrid::loadDetail() {
    rgrPkgDetail->clearRows();
    const QString key = currentPackage();
    if (key.isEmpty())
        return;
    db::Query q(app::Db(), m_detailSql);
    q.setParam(QStringLiteral("DATE_FROM"), dateFrom());
    q.setParam(QStringLiteral("DATE_TO"), dateTo());
    q.setParam(QStringLiteral("CHECKIN_YN"), stayValue());
    q.setParam(QStringLiteral("PKG_KEY"), key);
    q.open();
    const int n = std::min(q.fieldCount(), rgrPkgDetail->columnCount());
    rgrPkgDetail->beginLoad();
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < rgrPkgDetail->columnCount(); ++i)
            cells << (i < n && !q.value(i).isNull() ? q.value(i).toString() : QString());
        rgrPkgDetail->addRow(std::move(cells));
    }
    rgrPkgDetail->endLoad();
    q.close();
}

// Calls the template search directly, so PerformanceGrid's declared parameters and bindSearch are
// skipped; the three parameters are bound here instead. m_loading suppresses per-row detail loads
// during the search and is reset before an exception is rethrown. The detail is then loaded once
// for the resulting row.
void PackageSummaryGrid::bbtSearchClick() {
    ensureCreated();
    db::Query &q = qryQuery();
    q.setParam(QStringLiteral("DATE_FROM"), dateFrom());
    q.setParam(QStringLiteral("DATE_TO"), dateTo());
    q.setParam(QStringLiteral("CHECKIN_YN"), stayValue());
    m_loading = true;
    try {
        GridEditTemplate::bbtSearchClick();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    if (rgrGrid->rowCount() > 0)
        loadDetail();
    searched();
}

// Cancel also empties the detail grid.
void PackageSummaryGrid::bbtCancelClick() {
    GridEditTemplate::bbtCancelClick();
    rgrPkgDetail->clearRows();
}

// No detail load while the search runs or when the summary is empty.
void PackageSummaryGrid::rgrGridRowChange() {
    if (m_loading || rgrGrid->rowCount() == 0)
        return;
    loadDetail();
}

// ---- FIS010

TfrmFIS010::TfrmFIS010(QWidget *parent)
    : PackageSummaryGrid(parent, QStringLiteral("FIS010"), k8("패키지 매출 집계"), fis010(), fis010DetailSql(),
                         fis010DetailColumns()) {
    // FIS010's detail print button heads the detail grid, which takes stretch 2.
    bbt_PkgDetailPrint = app::makeBarButton(QStringLiteral("bbt_PkgDetailPrint"), QStringLiteral("Print"));
    bindButton(bbt_PkgDetailPrint, [this] { bbt_PkgDetailPrintClick(); });
    auto *layout = static_cast<QVBoxLayout *>(Panel1->layout());
    layout->addWidget(gridTitle(k8("패키지별 세부집계"), bbt_PkgDetailPrint));
    layout->addWidget(rgrPkgDetail, 2);
}

// The summary report pop-up receives the three filter values and is shown modally.
void TfrmFIS010::bbt_PkgPrintClick() {
    TfrmFIR010 popup;
    popup.setReportValue(QStringLiteral("aFrom"), dateFrom());
    popup.setReportValue(QStringLiteral("aTo"), dateTo());
    popup.setReportValue(QStringLiteral("aStay"), stayValue());
    popup.ShowModal();
}

// Also passes the current package, which is empty when no row is current.
void TfrmFIS010::bbt_PkgDetailPrintClick() {
    TfrmFIR011 popup;
    popup.setReportValue(QStringLiteral("aFrom"), dateFrom());
    popup.setReportValue(QStringLiteral("aTo"), dateTo());
    popup.setReportValue(QStringLiteral("aStay"), stayValue());
    popup.setReportValue(QStringLiteral("aPackage"), currentPackage());
    popup.ShowModal();
}

// ---- FIS011

TfrmFIS011::TfrmFIS011(QWidget *parent)
    : PackageSummaryGrid(parent, QStringLiteral("FIS011"), k8("객실 패키지 매출 집계"), fis011(), fis011DetailSql(),
                         fis011DetailColumns()) {
    // FIS011's detail title has no button.
    auto *layout = static_cast<QVBoxLayout *>(Panel1->layout());
    layout->addWidget(gridTitle(k8("패키지별 세부집계"), nullptr));
    layout->addWidget(rgrPkgDetail, 2);
}

// Each footer sums its column with addChecked. Example: 1200000 and 800000 give "2,000,000"; a
// total of 0 leaves the footer blank.
void TfrmFIS011::searched() {
    for (const char *name : {"PKG_QTY", "PKG_AMT", "ROOM_AMT", "ETC_AMT"}) {
        const int c = rgrGrid->columnByName(QLatin1String(name));
        qint64 sum = 0;
        for (int r = 0; r < rgrGrid->rowCount(); ++r)
            sum = app::money::addChecked(sum, rgrGrid->cell(r, c).toLongLong());   // an empty cell counts 0
        rgrGrid->setFooterText(c, footerText(sum));
    }
}

// Cancel also blanks the four footers.
void TfrmFIS011::bbtCancelClick() {
    PackageSummaryGrid::bbtCancelClick();
    for (const char *name : {"PKG_QTY", "PKG_AMT", "ROOM_AMT", "ETC_AMT"})
        rgrGrid->setFooterText(rgrGrid->columnByName(QLatin1String(name)), QString());
}

// FIS011's summary print opens a different report, with the same three values.
void TfrmFIS011::bbt_PkgPrintClick() {
    TfrmFIP010 popup;
    popup.setReportValue(QStringLiteral("aFrom"), dateFrom());
    popup.setReportValue(QStringLiteral("aTo"), dateTo());
    popup.setReportValue(QStringLiteral("aStay"), stayValue());
    popup.ShowModal();
}

// ---- FIS020

TfrmFIS020::TfrmFIS020(QWidget *parent)
    : TfrmFZS010(parent,
                 {.caption = k8("패키지 객실별 매출 집계 (객실·박 기준)"),
                  .sql = fis020Sql(),
                  .search = searchPanel(),
                  .columns = {cols::Text(QStringLiteral("PKG_NAME"), k8("패키지명"), 200),
                              cols::Text(QStringLiteral("UPJANG_CODE"), k8("업장코드"), 65),
                              cols::Text(QStringLiteral("ROOM_TYPE"), k8("객실"), 45),
                              cols::Text(QStringLiteral("GUEST_TYPE"), k8("우대구분"), 65),
                              cols::Text(QStringLiteral("GUEST_NAME"), k8("구분명"), 90),
                              cols::Text(QStringLiteral("SEASON_CODE"), k8("시즌코드"), 65),
                              cols::Text(QStringLiteral("SEASON_NAME"), k8("시즌코드명"), 90),
                              cols::Money(QStringLiteral("PKG_QTY"), k8("PKG수량"), 70).withFormat(QStringLiteral("#,0")),
                              cols::Money(QStringLiteral("PKG_AMT"), k8("PKG합계"), 110),
                              cols::Money(QStringLiteral("ROOM_AMT"), k8("객실금액"), 110),
                              cols::Money(QStringLiteral("ETC_AMT"), k8("기타금액"), 110)},
                  .excelName = QStringLiteral("FIS020")}) {
    // Places the weekday label right after the From date and the unit note at the end, but only
    // when the From edit's parent uses a QHBoxLayout. The weekday follows every text change.
    setObjectName(QStringLiteral("frmFIS020"));
    edt_Accept_From = named<platform::TwMaskEdit>(searchWidget(QStringLiteral("DATE_FROM")), "edt_Accept_From");
    edt_Accept_To = named<platform::TwMaskEdit>(searchWidget(QStringLiteral("DATE_TO")), "edt_Accept_To");
    wcbYN = named<platform::TwCombo>(searchWidget(QStringLiteral("CHECKIN_YN")), "wcbYN");
    wlbl_Accept_From = new QLabel;
    wlbl_Accept_From->setObjectName(QStringLiteral("wlbl_Accept_From"));
    wlbl_Accept_From->setMinimumWidth(46);
    lbl_Unit = new QLabel(k8("PKG수량: 객실 수 × 숙박일 (객실·박)"));
    lbl_Unit->setObjectName(QStringLiteral("lbl_Unit"));
    if (edt_Accept_From) {
        if (auto *layout = edt_Accept_From->parentWidget() ? qobject_cast<QHBoxLayout *>(edt_Accept_From->parentWidget()->layout())
                                                           : nullptr) {
            layout->insertWidget(layout->indexOf(edt_Accept_From) + 1, wlbl_Accept_From);
            layout->addWidget(lbl_Unit);
        }
        connect(edt_Accept_From, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Accept_FromChange(); }); });
    }
}

// After the reset, the weekday label is filled for today's date, even when the From edit is
// missing and no signal was connected.
void TfrmFIS020::FormShow() {
    TfrmFZS010::FormShow();
    resetSearch(edt_Accept_From, edt_Accept_To, wcbYN);
    edt_Accept_FromChange();
}

void TfrmFIS020::edt_Accept_FromChange() {
    // A missing edit gives an empty date.
    const QString ymd = edt_Accept_From ? edt_Accept_From->value().trimmed() : QString();
    wlbl_Accept_From->setText(app::WeekdayNameDb(ymd));   // nothing for a date that is none
}

} // namespace reports
