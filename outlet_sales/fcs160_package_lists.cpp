/*
 * Builds two read-only package lists on the grid edit screen TfrmZZI080: package reservations per
 * stay day (TfrmFCS160), and package guests' sales per day, package and room spread over outlet
 * columns (TfrmFCS170). PackageList hides the editing buttons and adds a from-to date pair and an
 * Excel export. On search it checks both dates, binds them as TASK_DATE_FROM and TASK_DATE_TO,
 * then lets bindExtra add what the screen needs. The FCS170 query is generated from kPivot and the
 * outlet code lists of the site settings; each list code becomes a named placeholder, so bindExtra
 * rebuilds the SQL and binds the values at every search.
 */
#include "outlet_sales/fcs160_package_lists.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/screen_support.h"
#include "app/site_settings.h"
#include "db/query.h"
#include "outlet_sales/pos_widgets.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace outlet_sales {

namespace cols = platform::cols;

namespace fcs160_detail {

// Both helpers make read-only grid columns from Latin-1 names and UTF-8 titles, 90 wide unless a
// width is given.
platform::GridColumn amount(const char *name, const char *title, int width = 90) {
    return pos::ReadOnly(cols::Money(QLatin1String(name), QString::fromUtf8(title), width));
}
platform::GridColumn text(const char *name, const char *title, int width = 90) {
    return pos::ReadOnly(cols::Text(QLatin1String(name), QString::fromUtf8(title), width));
}

// The package's family name and its own name, for the package number `no`.
QString packageNames(const QString &no) {
    // Two scalar subqueries on the package number expression `no`, which is substituted as text.
    // The family name is the member name of the package's PKG_MASTER_NO, and either value is null
    // when no package matches.
    return QStringLiteral("(SELECT M.MEMBER_NAME FROM JI010MS P JOIN BA040MS M ON M.MEMBER_NO = P.PKG_MASTER_NO "
                          "WHERE P.PAKAGE_NO = %1) AS PKG_NAME, "
                          "(SELECT P.PAKAGE_NAME FROM JI010MS P WHERE P.PAKAGE_NO = %1) AS PKG_DETAIL_NAME")
        .arg(no);
}

// The amounts come from ReservationsSql, per reservation day: rooms is USE_AMT times rooms, food
// is F times rooms, and the rest is the package price less both, times rooms. Example: a price of
// 300000, USE_AMT 200000, F 50000 and 2 rooms give 400000, 100000, 100000 and a total of 600000. A
// missing package counts as 0. A null status is coalesced to a blank so that NOT IN keeps it.
app::GridEditDecl reservations() {
    return {.sql = TfrmFCS160::ReservationsSql(),
            .columns = {pos::ReadOnly(cols::Date("USE_DATE", QStringLiteral("예약일자"), 85)), text("HOTEL", "호텔명"),
                        text("PKG_NAME", "패키지명", 130), text("PKG_DETAIL_NAME", "패키지 상세", 150),
                        text("GUEST_TYPE", "고객구분코드", 80), amount("ROOM_CNT", "객실수", 55),
                        amount("ROOM_AMT", "객실합계"), amount("FOOD_AMT", "식음합계"), amount("GITA_AMT", "기타합계"),
                        amount("TOT_AMT", "총 합계"), amount("COUPON_QTY", "쿠폰수량", 65)},
            .procName = QString()};
}

// One FCS170 pivot column: SALE_AMT summed over lines of the outlets listed under siteKey, further
// narrowed by extra when extra is not empty.
struct PivotColumn {
    const char *name;
    const char *title;
    const char *siteKey;     // the outlets of the column
    const char *extra;       // a further condition, or ""
};
const PivotColumn kPivot[] = {
    {"ROOM_AMT", "객실합계", app::site::PackageRoomOutlets, "MENU_CODE = 'D1001'"},
    {"FOOD_AMT", "식음료합계", app::site::PackageFoodOutlets, ""},
    {"LIFT_AMT", "리프트합계", app::site::PackageLiftOutlets, ""},
    {"GONDORA_AMT", "곤도라합계", app::site::PackageGondolaOutlets, ""},
    {"SAUNA_AMT", "사우나합계", app::site::PackageSaunaOutlets, ""},
    {"VIOREN_AMT", "비오렌합계", app::site::PackageViorenOutlets, ""},
    {"WATERSLIDE_AMT", "물썰매합계", app::site::PackageWaterSlideOutlets, ""},
    {"ROOM_TEL", "객실전화료", app::site::PackageRoomOutlets, "MENU_ITEM1 = 'D2'"},
    {"ROOM_ETC", "객실_기타", app::site::PackageRoomOutlets, "MENU_ITEM1 = 'D3'"},
};

// The placeholder values collected here are discarded, because the declaration needs only the SQL
// shape; bindExtra rebuilds the query and binds the values before each search.
app::GridEditDecl results() {
    QList<QPair<QString, QString>> params;
    QList<platform::GridColumn> columns = {
        pos::ReadOnly(cols::Date("SALE_DATE", QStringLiteral("영업일자"), 85)), text("PKG_NAME", "패키지명", 120),
        text("PKG_DETAIL_NAME", "패키지상세", 130), text("ROOM_NO", "객실번호", 75), amount("PKG_QTY", "패키지수량", 70),
        amount("COUPON_QTY", "쿠폰수량", 60), text("ROOM_TYPE", "객실타입", 60)};
    // The nine pivot columns follow kPivot's order, matching ResultsSql, which walks the same
    // array after ROOM_TYPE.
    for (const PivotColumn &p : kPivot)
        columns << amount(p.name, p.title, 80);
    columns << amount("TOT_AMT", "총 합계");
    return {.sql = TfrmFCS170::ResultsSql(params), .columns = columns, .procName = QString()};
}

// "X.UPJANG_CODE IN (:key0, :key1, ...)" over the codes of the list, each a
// bound value; a list without codes matches nothing.
QString inList(const QString &column, const char *siteKey, QList<QPair<QString, QString>> &params) {
    // With no codes configured the condition is the always-false 1 = 0, so that pivot column sums
    // nothing and stays empty.
    const QStringList codes = app::SiteSettings::codes(siteKey);
    if (codes.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList names;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // Placeholder names come from the settings key and the code's index, so the same key gives
        // the same names on every call, and a name already in params is not added again. Example:
        // a room list of two codes gives placeholders ending _0 and _1. They are bound once,
        // though ROOM_TYPE, ROOM_AMT, ROOM_TEL and ROOM_ETC all use them.
        const QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(siteKey)).arg(i);
        bool known = false;
        for (const auto &p : params)
            known = known || p.first == name;
        if (!known)
            params.append({name, codes[i]});
        names << QLatin1Char(':') + name;
    }
    return QStringLiteral("%1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
}

bool isYmd(const QString &text) {
    // True only for eight characters forming a real yyyyMMdd calendar date; a day past the end of
    // its month fails.
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace fcs160_detail

// ---- the list base ----------------------------------------------------------

PackageList::PackageList(QWidget *parent, const app::GridEditDecl &decl, const QString &caption,
                         const QString &excelName)
    : TfrmZZI080(decl, parent), m_excelName(excelName) {
    // Read-only list: the save, add and delete buttons are hidden and whole rows are selected.
    setWindowTitle(caption);
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();
    platform::GridOptions o;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
    med_From_Date = pos::DateEdit("med_From_Date");
    med_To_Date = pos::DateEdit("med_To_Date");
    addSearchField(new QLabel(QStringLiteral("조회기간")));
    addSearchField(med_From_Date);
    addSearchField(new QLabel(QStringLiteral("∼")));
    addSearchField(med_To_Date);
    bindEditField(med_From_Date);
    bindEditField(med_To_Date);
    bbtExcel = app::makeBarButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
    // Excel sits just before the cancel button and can also be reached with Ctrl+F11.
    insertButtonBefore(bbtCancel, bbtExcel);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    addHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
              [this] { bbtExcelClick(); });
    setTabOrder(med_From_Date, med_To_Date);
}

void PackageList::FormShow() {
    TfrmZZI080::FormShow();
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(app::TodayYmd());
}

void PackageList::bbtSearchClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSearch);
    // The first date that fails isYmd gets the message and the focus, and the search stops before
    // any parameter is bound.
    for (platform::TwMaskEdit *d : {med_From_Date, med_To_Date})
        if (!fcs160_detail::isYmd(d->value())) {
            platform::InfoBox(QStringLiteral("일자가 잘못되었습니다."));
            d->setFocus();
            return;
        }
    // Dates are bound before bindExtra, which a subclass uses to replace the SQL and add its own
    // parameters.
    qryQuery().setParam(QStringLiteral("TASK_DATE_FROM"), med_From_Date->value());
    qryQuery().setParam(QStringLiteral("TASK_DATE_TO"), med_To_Date->value());
    bindExtra();
    TfrmZZI080::bbtSearchClick();
}

void PackageList::bbtExcelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtExcel);
    bbtExcel->setFocus();
    // Exports the grid as shown, titled with the window caption and named by the Excel name given
    // to the constructor.
    app::ExcelButtonExport(rgrGrid, windowTitle(), m_excelName);
}

// ---- FCS160 -----------------------------------------------------------------

QString TfrmFCS160::ReservationsSql() {
    // F: the package's amounts at leased outlets, once per reservation day
    // however many such outlets the package names.
    return QStringLiteral(
               "SELECT USE_DATE, HOTEL, PKG_NAME, PKG_DETAIL_NAME, GUEST_TYPE, ROOM_CNT, USE_AMT * ROOM_CNT AS ROOM_AMT, "
               "F * ROOM_CNT AS FOOD_AMT, (P - USE_AMT - F) * ROOM_CNT AS GITA_AMT, P * ROOM_CNT AS TOT_AMT, "
               "INWON * ROOM_CNT AS COUPON_QTY FROM ("
               "SELECT B.USE_DATE, A.RSV_NO, H.UPJANG_NAME AS HOTEL, %1, A.GUEST_TYPE, COALESCE(A.ROOM_CNT, 0) AS ROOM_CNT, "
               "COALESCE(B.USE_AMT, 0) AS USE_AMT, "
               "COALESCE((SELECT P.SALE_AMT FROM JI010MS P WHERE P.PAKAGE_NO = A.ACCEPT_NO), 0) AS P, "
               "COALESCE((SELECT P.INWON_CNT FROM JI010MS P WHERE P.PAKAGE_NO = A.ACCEPT_NO), 0) AS INWON, "
               "COALESCE((SELECT SUM(D.PAKAGE_AMT) FROM JI010DT D WHERE D.PAKAGE_NO = A.ACCEPT_NO "
               "AND D.UPJANG_CODE LIKE '4%'), 0) AS F "
               "FROM CA010MS A JOIN CA011DT B ON B.RSV_NO = A.RSV_NO "
               "LEFT JOIN JA010MS H ON H.UPJANG_CODE = B.UPJANG_CODE "
               "WHERE B.USE_DATE BETWEEN :TASK_DATE_FROM AND :TASK_DATE_TO AND LENGTH(A.ACCEPT_NO) = 10 "
               "AND A.ACCEPT_NO LIKE '53%' AND COALESCE(A.STATUS_CODE, ' ') NOT IN ('C', 'N')) R "
               "ORDER BY USE_DATE, RSV_NO")
        .arg(fcs160_detail::packageNames(QStringLiteral("A.ACCEPT_NO")));
}

TfrmFCS160::TfrmFCS160(QWidget *parent)
    : PackageList(parent, fcs160_detail::reservations(), QStringLiteral("패키지 예약 조회"), QStringLiteral("FCS160")) {
    setObjectName(QStringLiteral("frmFCS160"));
}

// ---- FCS170 -----------------------------------------------------------------

QString TfrmFCS170::ResultsSql(QList<QPair<QString, QString>> &params) {
    using namespace fcs160_detail;
    // ROOM_TYPE comes first: the largest MENU_ITEM3 on room-outlet lines. Because it asks for the
    // room list first, its placeholders are the ones the later room columns reuse.
    QStringList pivot;
    pivot << QStringLiteral("MAX(CASE WHEN %1 THEN MENU_ITEM3 END) AS ROOM_TYPE")
                 .arg(inList(QStringLiteral("UPJANG_CODE"), app::site::PackageRoomOutlets, params));
    for (const PivotColumn &p : kPivot) {
        QString when = inList(QStringLiteral("UPJANG_CODE"), p.siteKey, params);
        // extra is a fixed SQL fragment from kPivot and is appended as it stands; an empty one
        // adds nothing.
        if (*p.extra)
            when += QStringLiteral(" AND ") + QLatin1String(p.extra);
        pivot << QStringLiteral("CAST(SUM(CASE WHEN %1 THEN SALE_AMT END) AS VARCHAR(20)) AS %2").arg(when, QLatin1String(p.name));
    }
    // Sums are passed as their digits: the same text on both engines, and a
    // column without a line stays empty.
    // A ten-character bill number is a stay's reservation: its room from the
    // front desk (the lowest, should several match), else the bill number.
    const QString bill = QStringLiteral("CAST(I.BILL_NO AS VARCHAR(20))");
    // Only lines with a ten-character ACCEPT_MEMBER_NO beginning 53 count. Lines with MENU_ITEM3
    // '1' add no quantity. The coupon quantity is the third character of MENU_ITEM2 when that is a
    // digit, else 0, so an item2 of AB3 counts 3. The three arguments are filled in one pass, so
    // text put in for one marker is never scanned for another.
    return QStringLiteral(
               "SELECT SALE_DATE, PKG_NAME, PKG_DETAIL_NAME, ROOM_NO, CAST(SUM(SALE_QTY) AS VARCHAR(20)) AS PKG_QTY, "
               "CAST(SUM(COUPON_QTY) AS VARCHAR(20)) AS COUPON_QTY, %1, CAST(SUM(SALE_AMT) AS VARCHAR(20)) AS TOT_AMT "
               "FROM ("
               "SELECT I.SALE_DATE, %2, I.UPJANG_CODE, I.MENU_ITEM1, I.MENU_ITEM3, I.MENU_CODE, I.SALE_AMT, "
               "CASE WHEN LENGTH(%3) = 10 THEN COALESCE((SELECT MIN(D.ROOM_NO) FROM DA010MS D "
               "WHERE D.SALE_DATE = I.SALE_DATE AND D.RSV_NO = %3 AND D.MANAGE_NO = I.BILL_SEQ), %3) "
               "ELSE %3 END AS ROOM_NO, "
               "CASE WHEN I.MENU_ITEM3 = '1' THEN 0 ELSE COALESCE(I.SALE_QTY, 0) END AS SALE_QTY, "
               "CASE WHEN SUBSTR(I.MENU_ITEM2, 3, 1) IN ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9') "
               "THEN CAST(SUBSTR(I.MENU_ITEM2, 3, 1) AS INTEGER) ELSE 0 END AS COUPON_QTY "
               "FROM IA010MS I WHERE I.SALE_DATE BETWEEN :TASK_DATE_FROM AND :TASK_DATE_TO "
               "AND LENGTH(I.ACCEPT_MEMBER_NO) = 10 AND I.ACCEPT_MEMBER_NO LIKE '53%') X "
               "GROUP BY SALE_DATE, PKG_NAME, PKG_DETAIL_NAME, ROOM_NO "
               "ORDER BY SALE_DATE, PKG_NAME, PKG_DETAIL_NAME, ROOM_NO")
        .arg(pivot.join(QStringLiteral(", ")), packageNames(QStringLiteral("I.ACCEPT_MEMBER_NO")), bill);
}

TfrmFCS170::TfrmFCS170(QWidget *parent)
    : PackageList(parent, fcs160_detail::results(), QStringLiteral("패키지 실적 조회"), QStringLiteral("FCS170")) {
    setObjectName(QStringLiteral("frmFCS170"));
}

void TfrmFCS170::bindExtra() {
    // The outlet lists as the settings give them now.
    QList<QPair<QString, QString>> params;
    // Replacing the SQL and binding every returned pair keeps placeholder names and values in step
    // with however many codes each list holds at this search.
    qryQuery().setSql(ResultsSql(params));
    for (const auto &[name, code] : params)
        qryQuery().setParam(name, code);
}

} // namespace outlet_sales
