/*
 * Gathers the report-server screens. Three list screens and one report window are built only from
 * a ReportDeclaration: file, search fields and parameter pattern. TfrmFAS130 builds its own search
 * panel and, on search, puts the dates, the outlet kind, the outlet code and a camp flag into a
 * bracketed parameter string for a report shown in its embedded viewer. TfrmFAS110 lists the
 * banquet forecast from ForecastSql in a grid with grouped meal, seminar and contact columns, and
 * its preview opens TfrmFAR110 modally with the same dates.
 */
#include "operations/fas_report_viewers.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/report_declaration.h"
#include "app/report_url.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "operations/operations_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace report = app::report;
namespace cols = platform::cols;

namespace viewers_detail {

// The field names aFrom and aTo are the names the "[:aFrom] [:aTo]" parameter patterns below refer
// to.
QList<app::list::SearchField> period() {
    return {report::Date(QStringLiteral("aFrom"), QStringLiteral("* 조회기간")),
            report::Date(QStringLiteral("aTo"), QStringLiteral("~"))};
}

// Sets the object name and the window title in one call.
void name(QWidget *w, const char *objectName, const QString &title) {
    w->setObjectName(QLatin1String(objectName));
    w->setWindowTitle(title);
}

// The outlet kinds of the schedule: the code the report receives, whether the
// outlet box shows, and whether the choice touches code and outlet at all.
struct Kind {
    // The combo-box text, which bbt_Upjang_CodeClick and bbtSearchClick also compare by value.
    const char *item;
    // Sent to the report as the third bracketed value, through lbl_upjang.
    const char *code;
    // Keep leaves the outlet box and code as they are, Hide hides the box, and Show shows it. Both
    // Hide and Show clear the code.
    enum { Keep, Hide, Show } box;
    // When false, choosing the kind changes neither the code label nor the box, so the previous
    // kind's code stays.
    bool touches;
};
// Indexed by the combo box's current index, so the order here must stay the order in which the
// items are added. Example: index 3 "식음" sets code "3", shows the outlet box and clears the outlet
// code.
const Kind kKinds[] = {
    {"전체", "", Kind::Keep, true},    {"객실", "1", Kind::Hide, true},   {"골프", "2", Kind::Hide, true},
    {"식음", "3", Kind::Show, true},   {"부대업장", "4", Kind::Show, true}, {"스포츠", "5", Kind::Show, true},
    {"세미나", "6", Kind::Hide, true}, {"루미헌", "", Kind::Keep, false},
};

// With foodAndBeverage, offers outlets of type '30' that are directly managed and in use.
// Otherwise it offers outlets whose code starts with '4' and that are not directly managed, a NULL
// flag counting as not. The search text is matched against either the code or the name.
QString outletLookup(bool foodAndBeverage) {
    const QString where = foodAndBeverage
                              ? QStringLiteral("FROM JA010MS WHERE UPJANG_TYPE = '30' AND DIRECT_MANAGE_YN = 'Y' "
                                               "AND USE_YN = 'Y'")
                              : QStringLiteral("FROM JA010MS WHERE UPJANG_CODE LIKE '4%' "
                                               "AND COALESCE(DIRECT_MANAGE_YN, '') <> 'Y'");
    return app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                where + QStringLiteral(" AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                QStringLiteral("C0"));
}

} // namespace viewers_detail

using namespace viewers_detail;

app::ReportDeclaration RentalSalesReport() {
    return {.file = QStringLiteral("렌탈매출실적조회.mrd"), .fields = period(), .params = QStringLiteral("/rp [:aFrom] [:aTo]")};
}
app::ReportDeclaration GondolaUseReport() {
    return {.file = QStringLiteral("단체일자별곤도라이용현황.mrd"), .fields = period(),
            .params = QStringLiteral("/rp [:aFrom][:aTo]")};
}
app::ReportDeclaration DailyWorkReport() {
    return {.file = QStringLiteral("필로판촉일일업무현황.mrd"), .openOnShow = true};
}
app::ReportDeclaration ForecastReport() {
    return {.file = QStringLiteral("Banquet_Forecast.mrd"), .server = app::ReportServer::Second,
            .folder = QStringLiteral("\\REPORT\\단체관리/"), .params = QStringLiteral("/rp [:aFrom] [:aTo]")};
}

TfrmFAI030::TfrmFAI030(QWidget *parent) : TfrmFZS020(parent, RentalSalesReport()) {
    name(this, "frmFAI030", QStringLiteral("렌탈매출실적조회"));
}
TfrmFAS120::TfrmFAS120(QWidget *parent) : TfrmFZS020(parent, GondolaUseReport()) {
    name(this, "frmFAS120", QStringLiteral("단체일자별 곤도라 이용현황"));
}
TfrmFAS140::TfrmFAS140(QWidget *parent) : TfrmFZS020(parent, DailyWorkReport()) {
    name(this, "frmFAS140", QStringLiteral("판촉 일일 업무현황"));
}

TfrmFAR110::TfrmFAR110(QWidget *parent) : TfrmFZP010(parent, ForecastReport()) {
    name(this, "frmFAR110", QStringLiteral("frmFAR110"));
}

// Does not call the base FormShow. It only opens the declared report in the viewer.
void TfrmFAR110::FormShow() {
    // The viewer keeps its settings; only the report is opened.
    declaredReport()->open(*Rdviewer401);
}

// ---------------------------------------------------------------- FAS130

TfrmFAS130::TfrmFAS130(QWidget *parent) : TfrmFZS010(parent, {.caption = QStringLiteral("행사일정표")}) {
    // The result is the report in the embedded viewer, not the grid, so the grid's print, preview
    // and Excel buttons are hidden.
    setObjectName(QStringLiteral("frmFAS130"));
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();

    edt_Sale_Date_From = DateEdit("edt_Sale_Date_From");
    edt_Sale_Date_To = DateEdit("edt_Sale_Date_To");
    cb_upjang = new QComboBox;
    cb_upjang->setObjectName(QStringLiteral("cb_upjang"));
    for (const Kind &k : kKinds)
        cb_upjang->addItem(QString::fromUtf8(k.item));
    lbl_upjang = new QLabel;
    lbl_upjang->setObjectName(QStringLiteral("lbl_upjang"));
    // Hidden holder of the selected kind's code. bbtSearchClick sends its text to the report.
    lbl_upjang->hide();
    gbox_upjang = new QGroupBox;
    gbox_upjang->setObjectName(QStringLiteral("gbox_upjang"));
    auto *box = new QHBoxLayout(gbox_upjang);
    box->setContentsMargins(4, 0, 4, 0);
    wedt_Upjang_Code = new platform::TwEdit;
    wedt_Upjang_Code->setObjectName(QStringLiteral("wedt_Upjang_Code"));
    wedt_Upjang_Code->setFixedWidth(60);
    bbt_Upjang_Code = new QPushButton(QStringLiteral("…"));
    bbt_Upjang_Code->setObjectName(QStringLiteral("bbt_Upjang_Code"));
    bbt_Upjang_Code->setFixedWidth(24);
    wlbl_Upjang_code = new QLabel;
    wlbl_Upjang_code->setObjectName(QStringLiteral("wlbl_Upjang_code"));
    wlbl_Upjang_code->setMinimumWidth(110);
    box->addWidget(new QLabel(QStringLiteral("영업장")));
    box->addWidget(wedt_Upjang_Code);
    box->addWidget(bbt_Upjang_Code);
    box->addWidget(wlbl_Upjang_code);
    // Hidden until a kind marked Show is chosen.
    gbox_upjang->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("Only 스키캠프"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    addSearchWidget(new QLabel(QStringLiteral("* 조회기간")));
    addSearchWidget(edt_Sale_Date_From);
    addSearchWidget(new QLabel(QStringLiteral("~")));
    addSearchWidget(edt_Sale_Date_To);
    addSearchWidget(new QLabel(QStringLiteral("업장구분")));
    addSearchWidget(cb_upjang);
    addSearchWidget(lbl_upjang);
    addSearchWidget(gbox_upjang);
    addSearchWidget(CheckBox1);

    // Replaces the hidden grid in the main panel with the report viewer.
    RealGrid10->hide();
    Rdviewer401 = new platform::ReportViewer(panMain);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    panMain->layout()->addWidget(Rdviewer401);

    // Routes key presses on these two widgets through eventFilter.
    edt_Sale_Date_From->installEventFilter(this);
    bbt_Upjang_Code->installEventFilter(this);
    // Every handler runs through runHandler.
    connect(cb_upjang, &QComboBox::currentIndexChanged, this, [this] { runHandler([this] { cb_upjangChange(); }); });
    connect(bbt_Upjang_Code, &QPushButton::clicked, this, [this] { runHandler([this] { bbt_Upjang_CodeClick(); }); });
    connect(wedt_Upjang_Code, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { wedt_Upjang_CodeChange(); }); });
}

void TfrmFAS130::FormShow() {
    TfrmFZS010::FormShow();
    const QString today = app::TodayYmd();
    edt_Sale_Date_From->setValue(today);
    edt_Sale_Date_To->setValue(today);
    // The search starts from "전체", whose code is empty.
    cb_upjang->setCurrentIndex(0);
}

bool TfrmFAS130::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves on from the first date.
        if (watched == edt_Sale_Date_From && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            edt_Sale_Date_To->setFocus();
            return true;
        }
        // Any key on the lookup button opens it.
        if (watched == bbt_Upjang_Code && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            runHandler([this] { bbt_Upjang_CodeClick(); });
            return true;
        }
    }
    return TfrmFZS010::eventFilter(watched, event);
}

void TfrmFAS130::cb_upjangChange() {
    const int i = cb_upjang->currentIndex();
    // Guards against index -1, which an empty combo box reports.
    if (i < 0 || i >= int(std::size(kKinds)))
        return;
    const Kind &k = kKinds[i];
    if (!k.touches)
        return;
    lbl_upjang->setText(QString::fromLatin1(k.code));
    if (k.box == Kind::Keep)
        return;
    gbox_upjang->setVisible(k.box == Kind::Show);
    wedt_Upjang_Code->clear();
}

void TfrmFAS130::bbt_Upjang_CodeClick() {
    const QString item = cb_upjang->currentText();
    const bool fb = item == QStringLiteral("식음");
    // Only the "식음" and "부대업장" kinds have an outlet lookup; for the others the button does
    // nothing.
    if (!fb && item != QStringLiteral("부대업장"))
        return;
    QString code = wedt_Upjang_Code->text().trimmed(), outletName;
    app::Running().LookupSearchText = code;
    // OpenLookup hands the chosen code back through code. Writing it into the edit fires
    // textChanged, and wedt_Upjang_CodeChange then shows the outlet name.
    app::OpenLookup(QStringLiteral("영업장"), outletLookup(fb), code, outletName);
    wedt_Upjang_Code->setText(code);
}

void TfrmFAS130::wedt_Upjang_CodeChange() {
    // Shows the name of the outlet whose code was typed or picked in the label next to the edit.
    app::LookupNameToLabel(wlbl_Upjang_code,
                           QStringLiteral("SELECT UPJANG_NAME AS NAME FROM JA010MS WHERE UPJANG_CODE = :param"),
                           wedt_Upjang_Code->text().trimmed());
}

void TfrmFAS130::bbtSearchClick() {
    TfrmFZS010::bbtSearchClick();
    const QString item = cb_upjang->currentText();
    // The "루미헌" kind opens its own report file; all other kinds share one.
    const QString file = item == QStringLiteral("루미헌") ? QStringLiteral("행사일정표_루미헌.mrd")
                                                         : QStringLiteral("행사일정표.mrd");
    app::ReportParams params = app::ReportParams::raw();
    // The six values follow "/rp" in brackets: from, to, kind code, kind text, outlet code, and
    // "024" when "Only 스키캠프" is checked. Example: "전체" for one day, unchecked, gives "/rp
    // [20240301][20240301][][전체][][]".
    params.literal(QStringLiteral("/rp ["))
        .value(edt_Sale_Date_From->value())
        .literal(QStringLiteral("]["))
        .value(edt_Sale_Date_To->value())
        .literal(QStringLiteral("]["))
        .value(lbl_upjang->text())
        .literal(QStringLiteral("]["))
        .value(item)
        .literal(QStringLiteral("]["))
        .value(wedt_Upjang_Code->text().trimmed())
        .literal(QStringLiteral("]["))
        .value(CheckBox1->isChecked() ? QStringLiteral("024") : QString())
        .literal(QStringLiteral("]"));
    app::OpenReportChecked(*Rdviewer401, app::ReportUrl(app::ReportServer::Main, file), params);
    Rdviewer401->setAutoAdjust(1);
    // Search stays disabled after a report is open until bbtCancelClick enables it again.
    bbtSearch->setEnabled(false);
}

void TfrmFAS130::bbtCancelClick() {
    TfrmFZS010::bbtCancelClick();
    bbtSearch->setEnabled(true);
}

// ---------------------------------------------------------------- FAS110

QString ForecastSql() {
    // One line per banquet, day and meal (the latest start, then the higher
    // line number), and one seminar line per banquet and day likewise; lines
    // in use of contracts not cancelled. The hour gives the meal: 06-10
    // breakfast, 11-14 lunch, 15-22 dinner; other hours show in no meal.
    return QStringLiteral(
        "WITH F AS (SELECT L.START_DATE AS SDATE, L.EVENT_NO, "
        "  CASE WHEN SUBSTR(L.START_TIME, 1, 2) BETWEEN '06' AND '10' THEN '1' "
        "       WHEN SUBSTR(L.START_TIME, 1, 2) BETWEEN '11' AND '14' THEN '2' "
        "       WHEN SUBSTR(L.START_TIME, 1, 2) BETWEEN '15' AND '22' THEN '3' ELSE '4' END AS SLOT, "
        "  L.START_TIME, O.UPJANG_NAME, M.MENU_NAME, "
        "  CAST(COALESCE(L.PERSON_CNT, 0) AS VARCHAR(20)) || '*' || CAST(COALESCE(L.SALE_AMT, 0) AS VARCHAR(20)) "
        "  || '=' || CAST(COALESCE(L.PERSON_CNT, 0) * COALESCE(L.SALE_AMT, 0) AS VARCHAR(20)) AS CNT_TEXT, "
        "  L.KEY_SEQ "
        "  FROM FA013MS L JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO "
        "  LEFT JOIN JA010MS O ON O.UPJANG_CODE = L.UPJANG_CODE "
        "  LEFT JOIN JB010MS M ON M.UPJANG_CODE = L.UPJANG_CODE AND M.MENU_CODE = L.MENU_CODE "
        "   AND M.MENU_ITEM1 = '1' AND M.MENU_ITEM2 = '1' AND M.MENU_ITEM3 = '1' AND M.MENU_ITEM4 = '1' "
        "   AND M.MENU_ITEM5 = '1' "
        "  WHERE L.FUNC_CODE = '1' AND L.STATUS_CODE = 'Y' AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
        "  AND L.START_DATE BETWEEN :from_start_Date AND :to_start_Date), "
        "FM AS (SELECT F.*, ROW_NUMBER() OVER (PARTITION BY SDATE, EVENT_NO, SLOT "
        "  ORDER BY START_TIME DESC, KEY_SEQ DESC) AS RN FROM F WHERE SLOT <> '4'), "
        "S AS (SELECT L.START_DATE AS SDATE, L.EVENT_NO, O.UPJANG_NAME, M.MENU_NAME AS ROOM_NAME, "
        "  COALESCE(L.START_TIME, '') || '-' || COALESCE(L.END_TIME, '') AS TIME_TEXT, "
        "  COALESCE(L.TABLE_SET, '') || '(' || CAST(COALESCE(L.PERSON_CNT, 0) AS VARCHAR(20)) || ')' AS TABLE_TEXT, "
        "  ROW_NUMBER() OVER (PARTITION BY L.START_DATE, L.EVENT_NO "
        "   ORDER BY L.START_TIME DESC, L.KEY_SEQ DESC) AS RN "
        "  FROM FA012MS L JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO "
        "  LEFT JOIN JA010MS O ON O.UPJANG_CODE = L.UPJANG_CODE "
        "  LEFT JOIN JB010MS M ON M.UPJANG_CODE = L.UPJANG_CODE AND M.MENU_CODE = L.MENU_CODE "
        "  WHERE L.STATUS_CODE = 'Y' AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
        "  AND L.START_DATE BETWEEN :from_start_Date AND :to_start_Date), "
        // The three meals of a banquet and day side by side: one row per meal
        // (RN = 1) folded into one row, read once (a join per meal made the
        // server scan the meals once per banquet and day). "RN < 2" is
        // "RN = 1": PostgreSQL takes an equality on a computed column for
        // one row in two hundred, and with that estimate joins the lines of
        // every banquet and day by a loop over all of them.
        "MEALS AS (SELECT SDATE, EVENT_NO, "
        "  MAX(CASE WHEN SLOT = '1' THEN UPJANG_NAME END) AS B_UPJANG, "
        "  MAX(CASE WHEN SLOT = '1' THEN START_TIME END) AS B_TIME, "
        "  MAX(CASE WHEN SLOT = '1' THEN MENU_NAME END) AS B_MENU, "
        "  MAX(CASE WHEN SLOT = '1' THEN CNT_TEXT END) AS B_CNT, "
        "  MAX(CASE WHEN SLOT = '2' THEN UPJANG_NAME END) AS L_UPJANG, "
        "  MAX(CASE WHEN SLOT = '2' THEN START_TIME END) AS L_TIME, "
        "  MAX(CASE WHEN SLOT = '2' THEN MENU_NAME END) AS L_MENU, "
        "  MAX(CASE WHEN SLOT = '2' THEN CNT_TEXT END) AS L_CNT, "
        "  MAX(CASE WHEN SLOT = '3' THEN UPJANG_NAME END) AS D_UPJANG, "
        "  MAX(CASE WHEN SLOT = '3' THEN START_TIME END) AS D_TIME, "
        "  MAX(CASE WHEN SLOT = '3' THEN MENU_NAME END) AS D_MENU, "
        "  MAX(CASE WHEN SLOT = '3' THEN CNT_TEXT END) AS D_CNT "
        "  FROM FM WHERE RN < 2 GROUP BY SDATE, EVENT_NO), "
        "K AS (SELECT SDATE, EVENT_NO FROM MEALS UNION SELECT SDATE, EVENT_NO FROM S WHERE RN < 2) "
        "SELECT K.SDATE AS EVENT_DATE, K.EVENT_NO, A.EVENT_NAME, "
        "  M.B_UPJANG, M.B_TIME, M.B_MENU, M.B_CNT, M.L_UPJANG, M.L_TIME, M.L_MENU, M.L_CNT, "
        "  M.D_UPJANG, M.D_TIME, M.D_MENU, M.D_CNT, "
        "  S.UPJANG_NAME AS S_UPJANG, S.ROOM_NAME AS S_ROOM, S.TIME_TEXT AS S_TIME, S.TABLE_TEXT AS S_TABLE, "
        "  A.CUST_EMP_NAME, FN_ZA010MS_04(A.CUST_MOBILE_NO) AS CUST_MOBILE "
        "FROM K JOIN FA010MS A ON A.EVENT_NO = K.EVENT_NO "
        "LEFT JOIN MEALS M ON M.SDATE = K.SDATE AND M.EVENT_NO = K.EVENT_NO "
        "LEFT JOIN S ON S.SDATE = K.SDATE AND S.EVENT_NO = K.EVENT_NO AND S.RN < 2 "
        "ORDER BY K.SDATE, K.EVENT_NO");
}

namespace viewers_detail {

// The columns follow the SELECT order of ForecastSql. The B, L and D prefixes build the field
// names B_UPJANG through D_CNT of its MEALS part, each meal's four columns under one group header.
QList<platform::GridColumn> forecastColumns() {
    const auto meal = [](const char *prefix, const QString &group, const QString &outlet, const QString &menu,
                         const QString &persons) {
        const QString p = QString::fromLatin1(prefix);
        return QList<platform::GridColumn>{cols::Text(p + QStringLiteral("_UPJANG"), outlet, 100).withGroup(group),
                                           cols::Time(p + QStringLiteral("_TIME"), QStringLiteral("시간"), 50).withGroup(group),
                                           cols::Text(p + QStringLiteral("_MENU"), menu, 110).withGroup(group),
                                           cols::Text(p + QStringLiteral("_CNT"), persons, 120).withGroup(group)};
    };
    QList<platform::GridColumn> c = {cols::Date("EVENT_DATE", QStringLiteral("연회일자"), 85),
                                     cols::Text("EVENT_NO", QStringLiteral("연회번호"), 90),
                                     cols::Text("EVENT_NAME", QStringLiteral("연회명"), 160)};
    c += meal("B", QStringLiteral("조식"), QStringLiteral("조식업장"), QStringLiteral("조식메뉴"), QStringLiteral("조식인원"));
    c += meal("L", QStringLiteral("중식"), QStringLiteral("중식업장"), QStringLiteral("중식메뉴"), QStringLiteral("중식인원"));
    c += meal("D", QStringLiteral("석식"), QStringLiteral("석식업장"), QStringLiteral("석식메뉴"), QStringLiteral("석식인원"));
    const QString seminar = QStringLiteral("세미나");
    c += {cols::Text("S_UPJANG", QStringLiteral("세미나업장"), 100).withGroup(seminar),
          cols::Text("S_ROOM", QStringLiteral("세미나실"), 100).withGroup(seminar),
          cols::Text("S_TIME", QStringLiteral("세미나시간"), 90).withGroup(seminar),
          cols::Text("S_TABLE", QStringLiteral("테이블셋팅"), 110).withGroup(seminar)};
    const QString contact = QStringLiteral("거래처연회담당자");
    c += {cols::Text("CUST_EMP_NAME", QStringLiteral("거래처담당"), 80).withGroup(contact),
          cols::Text("CUST_MOBILE", QStringLiteral("담당자연락처"), 110).withGroup(contact)};
    return c;
}

} // namespace viewers_detail

// The search fields from_start_Date and to_start_Date are the bind names in ForecastSql, and both
// start at today.
TfrmFAS110::TfrmFAS110(QWidget *parent)
    : TfrmFZS010(parent, {.caption = QStringLiteral("연회 Forecast"),
                          .sql = ForecastSql(),
                          .search = {app::list::DateField(QStringLiteral("from_start_Date"), QStringLiteral("연회일자"), app::TodayYmd()),
                                     app::list::DateField(QStringLiteral("to_start_Date"), QStringLiteral("∼"), app::TodayYmd())},
                          .columns = forecastColumns(),
                          .excelName = QStringLiteral("FAS110")}) {
    setObjectName(QStringLiteral("frmFAS110"));
    bbtPrint->hide();
    bbtPreview->setText(QStringLiteral("미리보기"));
    // Keeps date, number and banquet name in view while the meal columns scroll.
    RealGrid10->setFrozenColumns(3);
}

void TfrmFAS110::bbtPreviewClick() {
    // Calls TfrmZZS010's version by name, so any override between that class and this one is not
    // run.
    app::TfrmZZS010::bbtPreviewClick();
    // A local window: ShowModal blocks until it closes, so the window lives for the whole viewing,
    // and FormShow then opens the forecast report with these two dates.
    TfrmFAR110 window;
    window.setReportValue(QStringLiteral("aFrom"), searchValue(QStringLiteral("from_start_Date")).toString());
    window.setReportValue(QStringLiteral("aTo"), searchValue(QStringLiteral("to_start_Date")).toString());
    window.ShowModal();
}

} // namespace operations
