/*
 * Two read-only lists over the banquet tables. TfrmFDS060 hands one generated query to the shared
 * inquiry base. Its sales section groups an event's lines by outlet, date, menu and room type and
 * blanks repeated labels; a heading row and a payments section follow, all sorted into one grid by
 * section and keys. TfrmFDS080 lists confirmed, uncancelled events whose dates fall in the chosen
 * range and that have no FA060MS row, optionally for one contract employee. Double-clicking a row
 * passes its event number to inquiry::handOverToSettlement.
 */
#include "settlement/fds060_settlement_inquiry.h"

#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace settlement {

namespace fds060_detail {

namespace cols = platform::cols;

// Turns an eight-character YYYYMMDD text column into YYYY-MM-DD inside SQL. Because %1 is
// repeated, the column name appears three times.
QString dateText(const QString &column) {
    return QStringLiteral("(SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2))").arg(column);
}

// Grid values are cast to text because the section-2 heading row puts captions into the same
// columns, and UNION ALL needs one type per column.
QString asText(const QString &expr) { return QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(expr); }

// Amount columns hold text (see asText) and are shown right-aligned with the #,##0 pattern.
platform::GridColumn amount(const char *name, const char *title, int width) {
    return cols::Text(QString::fromLatin1(name), QString::fromUtf8(title), width)
        .withAlign(Qt::AlignRight | Qt::AlignVCenter)
        .withFormat(QStringLiteral("#,##0"));
}

} // namespace fds060_detail

using namespace fds060_detail;

// Placeholders: %1 is the deferred-payment predicate and %2 the predicate for payments that count,
// both on alias A; %3 to %9 are the text casts and date formats filled in at the end.
QString inquirySql() {
    // PT splits each outlet's counted payments. AMT_110 takes the ones the deferred predicate
    // rejects and AMT_150 the ones it accepts, feeding the 직불 and 후불 columns. Outlet 6001 is left
    // out here, although section 3 still lists its payments.
    const QString counted = app::money::paymentCountsSql(QStringLiteral("A"));
    const QString deferred = app::money::deferredSql(QStringLiteral("A"));
    // S keeps PRICE in its grouping, so two bills of one menu and room type with different
    // absolute totals stay separate rows. For outlets starting with 1, ROOM_TYPE is a space, the
    // room name, and ' Comp' when PRICE is zero. For other outlets, ' Void' when QTY is zero wins
    // over ' Comp'. The ROW_NUMBER orders follow the final K1 to K6 sort, so only the first row
    // shown for a category, outlet, date or menu carries its label and the outlet's totals.
    const QString sql = QStringLiteral(
        "WITH PT AS (SELECT A.UPJANG_CODE, "
        "CAST(SUM(CASE WHEN %1 THEN 0 ELSE A.SALE_AMT END) AS BIGINT) AS AMT_110, "
        "CAST(SUM(CASE WHEN %1 THEN A.SALE_AMT ELSE 0 END) AS BIGINT) AS AMT_150 "
        "FROM FA050MS A WHERE A.EVENT_NO = :aEventNo AND A.UPJANG_CODE <> '6001' AND %2 GROUP BY A.UPJANG_CODE), "
        // One group per bill of a menu: its quantity, its price (the absolute
        // line amounts) and its amount, with the room of the bill number.
        "B AS (SELECT A.SALE_DATE, A.UPJANG_CODE, COALESCE(M.MENU_NAME, '') AS MENU_NAME, A.BILL_NO, "
        "CAST(SUM(A.SALE_QTY) AS BIGINT) AS QTY, CAST(SUM(ABS(A.SALE_AMT)) AS BIGINT) AS PRICE, "
        "CAST(SUM(A.SALE_AMT) AS BIGINT) AS AMT FROM FA040MS A "
        "LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
        "WHERE A.EVENT_NO = :aEventNo AND A.UPJANG_CODE <> '6001' "
        "AND SUBSTR(A.UPJANG_CODE, 1, 1) IN ('1', '2', '3', '4', '5', '6') "
        "GROUP BY A.SALE_DATE, A.UPJANG_CODE, COALESCE(M.MENU_NAME, ''), A.BILL_NO), "
        "BR AS (SELECT B.*, CASE WHEN SUBSTR(B.UPJANG_CODE, 1, 1) = '1' "
        "THEN ' ' || COALESCE(R.ROOM_NAME, '') || CASE WHEN B.PRICE = 0 THEN ' Comp' ELSE '' END "
        "ELSE COALESCE(R.ROOM_NAME, '') || CASE WHEN B.QTY = 0 THEN ' Void' WHEN B.PRICE = 0 THEN ' Comp' ELSE '' END "
        "END AS ROOM_TYPE FROM B LEFT JOIN F010VE R ON R.ROOM_NO = B.BILL_NO), "
        "S AS (SELECT SALE_DATE, UPJANG_CODE, MENU_NAME, ROOM_TYPE, CAST(SUM(QTY) AS BIGINT) AS SALE_QTY, "
        "CAST(SUM(AMT) AS BIGINT) AS SALE_AMT FROM BR GROUP BY SALE_DATE, UPJANG_CODE, MENU_NAME, ROOM_TYPE, PRICE "
        // Room postings charged to the event's reservation accounts.
        "UNION ALL SELECT D.TASK_DATE, D.UPJANG_CODE, '업장룸후불', COALESCE(J.UPJANG_NAME, ''), 1, "
        "CAST(SUM(D.DEFERED_AMT) AS BIGINT) FROM DC040MS D JOIN DC020MS C ON C.ACCOUNT_NO = D.ACCOUNT_NO "
        "LEFT JOIN JA010MS J ON J.UPJANG_CODE = D.RAISE_UPJANG_CODE WHERE C.ACCEPT_MEMBER_NO = :aEventNo "
        "AND SUBSTR(D.UPJANG_CODE, 1, 1) IN ('1', '2', '3', '4', '5', '6') "
        "GROUP BY D.TASK_DATE, D.RAISE_UPJANG_CODE, D.UPJANG_CODE, J.UPJANG_NAME HAVING SUM(D.DEFERED_AMT) <> 0), "
        "L AS (SELECT S.*, SUBSTR(S.UPJANG_CODE, 1, 1) AS CAT, COALESCE(J.UPJANG_NAME, '') AS UPJANG_NAME, "
        "COALESCE(PT.AMT_110, 0) AS AMT_110, COALESCE(PT.AMT_150, 0) AS AMT_150, "
        "CASE SUBSTR(S.UPJANG_CODE, 1, 1) WHEN '1' THEN '호텔' WHEN '2' THEN '골프' WHEN '3' THEN 'F/B' "
        "WHEN '4' THEN '부대업장' WHEN '5' THEN '스포츠' ELSE '판촉' END AS TITLE, "
        "ROW_NUMBER() OVER (PARTITION BY SUBSTR(S.UPJANG_CODE, 1, 1) "
        "ORDER BY S.UPJANG_CODE, S.SALE_DATE, S.MENU_NAME, S.ROOM_TYPE, S.SALE_AMT) AS RN_CAT, "
        "ROW_NUMBER() OVER (PARTITION BY S.UPJANG_CODE ORDER BY S.SALE_DATE, S.MENU_NAME, S.ROOM_TYPE, S.SALE_AMT) AS RN_UP, "
        "ROW_NUMBER() OVER (PARTITION BY S.UPJANG_CODE, S.SALE_DATE ORDER BY S.MENU_NAME, S.ROOM_TYPE, S.SALE_AMT) AS RN_DATE, "
        "ROW_NUMBER() OVER (PARTITION BY S.UPJANG_CODE, S.SALE_DATE, S.MENU_NAME ORDER BY S.ROOM_TYPE, S.SALE_AMT) AS RN_MENU "
        "FROM S LEFT JOIN JA010MS J ON J.UPJANG_CODE = S.UPJANG_CODE LEFT JOIN PT ON PT.UPJANG_CODE = S.UPJANG_CODE) "
        "SELECT 1 AS SEC, CAT AS K1, UPJANG_CODE AS K2, SALE_DATE AS K3, MENU_NAME AS K4, ROOM_TYPE AS K5, "
        "SALE_AMT AS K6, "
        "CASE WHEN RN_CAT = 1 THEN TITLE ELSE '' END AS TITLE, "
        "CASE WHEN RN_UP = 1 THEN UPJANG_NAME ELSE '' END AS UPJANG_NAME, "
        "CASE WHEN RN_UP = 1 THEN %3 ELSE '' END AS SALE_AMT_110, "
        "CASE WHEN RN_UP = 1 THEN %4 ELSE '' END AS SALE_AMT_150, "
        "CASE WHEN RN_DATE = 1 THEN %5 ELSE '' END AS SALE_DATE, "
        "CASE WHEN RN_MENU = 1 THEN MENU_NAME ELSE '' END AS MENU_NAME, "
        "ROOM_TYPE, %6 AS SALE_QTY, %7 AS SALE_AMT FROM L "
        "UNION ALL SELECT 2, '', '', '', '', '', 0, '지불내역', '', '', '', '판매일자', '영업장', '지불수단', '', '금액' FROM DUAL "
        "UNION ALL SELECT 3, A.SALE_DATE, A.UPJANG_CODE, A.PAY_CODE, '', '', 0, '', '', '', '', %8, "
        "COALESCE(J.UPJANG_NAME, ''), COALESCE(Z.DETAIL_NAME, ''), '', %9 FROM FA050MS A "
        "LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
        "LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = A.PAY_CODE AND Z.DETAIL <> '' "
        "WHERE A.EVENT_NO = :aEventNo AND %2 "
        "GROUP BY A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME, A.PAY_CODE, Z.DETAIL_NAME "
        "ORDER BY 1, 2, 3, 4, 5, 6, 7");
    // The multi-argument arg replaces every occurrence of each marker, so %1 and %2 get the same
    // text in both places. Section 1 sorts by category, outlet, date, menu, room type and amount.
    // Section 2 is the single heading row, whose captions land in the 판매일자, 메뉴구분, ROOM and 판매금액
    // columns. Section 3 gives one row per date, outlet and pay code of counted payments, sorted
    // by date first.
    return sql.arg(deferred, counted, asText(QStringLiteral("AMT_110")), asText(QStringLiteral("AMT_150")),
                   dateText(QStringLiteral("SALE_DATE")), asText(QStringLiteral("SALE_QTY")),
                   asText(QStringLiteral("SALE_AMT")), dateText(QStringLiteral("A.SALE_DATE")),
                   asText(QStringLiteral("CAST(SUM(A.SALE_AMT) AS BIGINT)")));
}

// ============================================================ TfrmFDS060

TfrmFDS060::TfrmFDS060(QWidget *parent)
    : app::TfrmZZS020(parent, {
                                  .caption = QStringLiteral("연회정산조회"),
                                  .sql = inquirySql(),
                                  .search = {app::list::CodeField(QStringLiteral("aEventNo"), QStringLiteral("연회번호"),
                                                                  QStringLiteral("연회번호"), inquiry::eventLookupSql(),
                                                                  inquiry::eventNameSql(), 100)},
                                  .columns = {cols::Text("TITLE", "업장분류", 80), cols::Text("UPJANG_NAME", "업장명", 120),
                                              amount("SALE_AMT_110", "직불", 90), amount("SALE_AMT_150", "후불", 90),
                                              cols::Text("SALE_DATE", "판매일자", 86), cols::Text("MENU_NAME", "메뉴구분", 150),
                                              cols::Text("ROOM_TYPE", "ROOM", 120), amount("SALE_QTY", "수량", 60),
                                              amount("SALE_AMT", "판매금액", 100)},
                                  .excelName = QStringLiteral("FDS060"),
                              }) {
    setObjectName(QStringLiteral("frmFDS060"));
    // The search field named aEventNo fills the :aEventNo parameter of the query; the edit accepts
    // at most 10 characters.
    wedt_Event_No = searchFields()->edit(QStringLiteral("aEventNo"));
    wedt_Event_No->setObjectName(QStringLiteral("wedt_Event_No"));
    wedt_Event_No->setMaxLength(10);
}

void TfrmFDS060::FormShow() {
    TfrmZZS020::FormShow();
    wedt_Event_No->setFocus();
}

// ============================================================ TfrmFDS080

namespace fds080_detail {

// Sales are summed only over sale dates in the range and joined with LEFT JOIN, so an event with
// no sales there still appears with an empty 매출금액.
const QString kSql = QStringLiteral(
    "SELECT A.EVENT_NO, A.EVENT_NAME, A.DATE_FROM, A.DATE_TO, A.EMP_CONTRACT_NO, B.MEMBER_NAME AS EMP_NAME, S.SALE_AMT "
    "FROM FA010MS A LEFT JOIN BA040MS B ON B.MEMBER_NO = A.EMP_CONTRACT_NO "
    "LEFT JOIN (SELECT EVENT_NO, CAST(SUM(SALE_AMT) AS BIGINT) AS SALE_AMT FROM FA040MS "
    "WHERE SALE_DATE >= :DATE_FROM AND SALE_DATE <= :DATE_TO GROUP BY EVENT_NO) S ON S.EVENT_NO = A.EVENT_NO "
    "WHERE A.CONFIRM_DATE IS NOT NULL AND A.CONFIRM_DATE <> '' AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
    // A banquet within the dates also starts by the last one: said outright,
    // so that the start date's index bounds the search on both sides.
    "AND A.DATE_FROM >= :DATE_FROM AND A.DATE_FROM <= :DATE_TO AND A.DATE_TO <= :DATE_TO "
    "AND NOT EXISTS (SELECT 1 FROM FA060MS F WHERE F.EVENT_NO = A.EVENT_NO) "
    // Ordered by the number as a text: SQLite would otherwise walk the whole
    // number index for the order instead of the dates' range.
    "AND (:EMP_NO IS NULL OR A.EMP_CONTRACT_NO = :EMP_NO) ORDER BY A.EVENT_NO || ''");

} // namespace fds080_detail

using namespace fds080_detail;

TfrmFDS080::TfrmFDS080(QWidget *parent)
    : app::TfrmFZI020({.sql = kSql,
                       .columns = {cols::Text("EVENT_NO", "연회번호", 90), cols::Text("EVENT_NAME", "연회명", 200),
                                   cols::Date("DATE_FROM", "Date From", 90), cols::Date("DATE_TO", "Date To", 90),
                                   cols::Text("EMP_CONTRACT_NO", "계약자 사번", 90),
                                   cols::Text("EMP_NAME", "계약자 명", 100), cols::Money("SALE_AMT", "매출금액", 110)},
                       .procName = QString()},
                      parent) {
    setObjectName(QStringLiteral("frmFDS080"));
    setWindowTitle(QStringLiteral("미정산 연회 조회"));
    // Both search dates start at app::TodayYmd, while the employee lookup is dated with
    // app::DbTodayYmd.
    const QString today = app::TodayYmd();
    edt_Sale_Date_From = inquiry::makeDateField(QStringLiteral("edt_Sale_Date_From"), today);
    edt_Sale_Date_To = inquiry::makeDateField(QStringLiteral("edt_Sale_Date_To"), today);
    edt_Emp_No = new platform::TwEdit;
    edt_Emp_No->setObjectName(QStringLiteral("edt_Emp_No"));
    edt_Emp_No->setMaxLength(10);
    edt_Emp_No->setFixedWidth(90);
    bbt_Emp_No = inquiry::lookupButton(QStringLiteral("bbt_Emp_No"));
    lbl_Emp_Name = new platform::TwLabel;
    lbl_Emp_Name->setLineBorder(true);
    lbl_Emp_Name->setMinimumWidth(110);
    addSearchField(new QLabel(QStringLiteral("조회기간")));
    addSearchField(edt_Sale_Date_From.edit);
    addSearchField(edt_Sale_Date_From.weekday);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(edt_Sale_Date_To.edit);
    addSearchField(edt_Sale_Date_To.weekday);
    addSearchField(new QLabel(QStringLiteral("  담당자")));
    addSearchField(edt_Emp_No);
    addSearchField(bbt_Emp_No);
    addSearchField(lbl_Emp_Name);
    searchLayout()->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(edt_Sale_Date_From.edit), static_cast<QWidget *>(edt_Sale_Date_To.edit),
                       static_cast<QWidget *>(edt_Emp_No)})
        bindEditField(w);
    // Every change of the employee number looks up the name into lbl_Emp_Name, but only when a
    // database is present; runHandler wraps the lookup.
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (app::HasDb())
            runHandler([&] { app::LookupNameToLabel(lbl_Emp_Name, app::ContractStaffNameSql(), t.trimmed()); });
    });
    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { rgrGridDblClick(); }); });
    // Read-only: no save, add or delete.
    offerSearchOnly({bbtSave});
}

// F1 in the employee field opens the lookup and consumes the key; every other key and control goes
// to the base.
bool TfrmFDS080::edtKeyPress(QWidget *control, QKeyEvent *event) {
    if (control == edt_Emp_No && event->key() == Qt::Key_F1) {
        bbt_Emp_NoClick();
        return true;
    }
    return TfrmFZI020::edtKeyPress(control, event);
}

// An empty code from the lookup leaves both fields as they were. Otherwise setText fires
// textChanged, whose lookup fills the label before the chosen name overwrites it. Focus returns to
// the field in either case.
void TfrmFDS080::bbt_Emp_NoClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("계약직원"), app::ContractStaffLookupSql(), code, name, app::DbTodayYmd());
    if (!code.isEmpty()) {
        edt_Emp_No->setText(code);
        lbl_Emp_Name->setText(name);
    }
    edt_Emp_No->setFocus();
}

void TfrmFDS080::bbtSearchClick() {
    // The dates are checked first; an invalid date stops the search before the query is touched.
    if (!inquiry::searchDatesAreDates(*this, bbtSearch, {&edt_Sale_Date_From, &edt_Sale_Date_To}))
        return;
    // ensureCreated runs before qryQuery, so the parameters land on the query that the base search
    // then opens.
    ensureCreated();
    db::Query &q = qryQuery();
    q.setParam(QStringLiteral("DATE_FROM"), edt_Sale_Date_From.edit->value());
    q.setParam(QStringLiteral("DATE_TO"), edt_Sale_Date_To.edit->value());
    q.setParam(QStringLiteral("EMP_NO"), edt_Emp_No->text().trimmed());
    TfrmFZI020::bbtSearchClick();
}

void TfrmFDS080::rgrGridDblClick() {
    // currentRow is negative when no row is selected; both that case and an empty grid return
    // without a hand-over.
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == 0 || row < 0)
        return;
    // Column 0 is EVENT_NO, the first column declared.
    inquiry::handOverToSettlement(*this, rgrGrid->cell(row, 0));
}

} // namespace settlement
