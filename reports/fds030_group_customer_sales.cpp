/*
 * Shows a group customer's banquets with their sales in a period, split by outlet type, and a
 * total row; the print shows the same rows. TfrmFDS030 passes the query, the group and date search
 * fields and the grid columns to the TfrmFZS010 base. It keeps pointers to the widgets the base
 * builds and adds weekday labels beside the dates. edtExit refreshes a weekday label when its date
 * edit is left. Print and Preview build a TfrmFDP030, whose load runs the screen's own SQL with
 * the screen's bound search values.
 */
#include "reports/fds030_group_customer_sales.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/zzs020_list_screen.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/sales_report_support.h"

#include <QLabel>
#include <QPushButton>

namespace reports {

namespace fds030_detail {

using namespace platform::cols;
namespace ss = sales_support;

// The sums per outlet type of one set of banquet sales; "기타" takes every
// other type (the admission outlets, 70), so the columns add up to the sales.
#define FDS030_TYPE_SUMS(amount)                                                                  \
    "SUM(CASE WHEN J.UPJANG_TYPE = '10' THEN " amount " ELSE 0 END) AS sale_amt_10, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE = '20' THEN " amount " ELSE 0 END) AS sale_amt_20, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE = '30' THEN " amount " ELSE 0 END) AS sale_amt_30, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE = '40' THEN " amount " ELSE 0 END) AS sale_amt_40, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE = '50' THEN " amount " ELSE 0 END) AS sale_amt_50, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE = '60' THEN " amount " ELSE 0 END) AS sale_amt_60, "              \
    "SUM(CASE WHEN J.UPJANG_TYPE IN ('10', '20', '30', '40', '50', '60') THEN 0 ELSE " amount " END) AS sale_amt_etc "

// The group's banquets (every group's when :member_no is empty) with
// their sales of the period per outlet type, then one row per banquet and
// the total row; an empty date leaves its side of the period open. The
// sales are summed per banquet and outlet type in one pass (S, one row per
// banquet) and joined to their banquets once (E), which the rows and the
// total both read: years of sales are not grouped again with the banquets'
// names, nor the banquets joined twice.
const char *kGroupSalesSql =
    // A is not materialized: each use joins the contracts it needs, from the
    // month's sales or from the group's banquets, not every contract of every
    // year.
    "WITH A AS NOT MATERIALIZED ("
    " SELECT A.EVENT_NO, A.EVENT_NAME, A.MEMBER_NO, B.MEMBER_NAME, A.DATE_FROM, A.DATE_TO,"
    "        COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS ADMIT_TOT"
    "   FROM FA010MS A JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO"
    "  WHERE (:member_no IS NULL OR A.MEMBER_NO = :member_no)),"
    " S AS ("
    " SELECT F.EVENT_NO, " FDS030_TYPE_SUMS("F.SALE_AMT")
    "   FROM FA040MS F JOIN A ON A.EVENT_NO = F.EVENT_NO JOIN JA010MS J ON J.UPJANG_CODE = F.UPJANG_CODE"
    "  WHERE (:date_from IS NULL OR F.SALE_DATE >= :date_from) AND (:Date_to IS NULL OR F.SALE_DATE <= :Date_to)"
    "  GROUP BY F.EVENT_NO),"
    " E AS ("
    " SELECT A.MEMBER_NO AS member_no, A.MEMBER_NAME AS member_name, A.EVENT_NO AS event_no,"
    "        A.EVENT_NAME AS event_name, A.DATE_FROM AS date_from, A.DATE_TO AS date_to, A.ADMIT_TOT AS admit_tot, "
    "        S.sale_amt_10, S.sale_amt_20, S.sale_amt_30, S.sale_amt_40, S.sale_amt_50, S.sale_amt_60, S.sale_amt_etc"
    "   FROM A JOIN S ON S.EVENT_NO = A.EVENT_NO),"
    " R AS ("
    " SELECT 0 AS LVL, E.* FROM E"
    " UNION ALL"
    " SELECT 1, MAX(T.member_no), '합  계', NULL, NULL, NULL, NULL, SUM(T.admit_tot), "
    "        SUM(T.sale_amt_10), SUM(T.sale_amt_20), SUM(T.sale_amt_30), SUM(T.sale_amt_40),"
    "        SUM(T.sale_amt_50), SUM(T.sale_amt_60), SUM(T.sale_amt_etc)"
    "   FROM (SELECT 1 AS G, E.* FROM E) T"
    "  GROUP BY T.G)"
    " SELECT member_no, member_name, event_no, event_name, date_from, date_to, admit_tot,"
    "        sale_amt_10, sale_amt_20, sale_amt_30, sale_amt_40, sale_amt_50, sale_amt_60, sale_amt_etc"
    "   FROM R ORDER BY LVL, event_no";

#undef FDS030_TYPE_SUMS

// Groups of the "40" range still valid after today (:param).
const char *kGroupLookupSql =
    "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '단체번호' AS C0, '단체명' AS C1, '지역코드' AS C2 FROM DUAL "
    "UNION ALL SELECT 1, MEMBER_NO, MEMBER_NAME, NATION_CODE FROM BA040MS "
    "WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND USE_DATE_TO > :param "
    "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)) L ORDER BY ORD, C0";
// Turns a typed group number into the name shown beside the field.
const char *kGroupNameSql = "SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param";

// The lookup's :param is today's date, so only groups whose USE_DATE_TO lies after today are
// offered.
app::list::SearchField groupField() {
    auto f = app::list::CodeField(QStringLiteral("member_no"), QStringLiteral("* 단체번호"), QStringLiteral("단체번호"),
                                  QString::fromUtf8(kGroupLookupSql), QString::fromUtf8(kGroupNameSql), 80);
    f.lookupParam = [] { return app::TodayYmd(); };
    return f;
}

// The date columns share the group caption "기간", and the head count is centred.
QList<platform::GridColumn> groupColumns() {
    QList<platform::GridColumn> out = {
        Text(QStringLiteral("member_no"), QStringLiteral("단체번호"), 80),
        Text(QStringLiteral("member_name"), QStringLiteral("단체명"), 110),
        Text(QStringLiteral("event_no"), QStringLiteral("연회번호"), 80),
        Text(QStringLiteral("event_name"), QStringLiteral("연회명"), 130),
        Text(QStringLiteral("date_from"), QStringLiteral("시작"), 70).withGroup(QStringLiteral("기간")),
        Text(QStringLiteral("date_to"), QStringLiteral("종료"), 70).withGroup(QStringLiteral("기간")),
        Text(QStringLiteral("admit_tot"), QStringLiteral("인원"), 45).withAlign(Qt::AlignCenter),
    };
    // Each pair is a result column of the query and its caption: types 10 to 60 in order, then the
    // rest. Sales whose outlet type is null also land in "기타", because a null type matches no
    // value in the IN list and takes the ELSE branch.
    const char *types[][2] = {{"sale_amt_10", "객실"},     {"sale_amt_20", "골프장"}, {"sale_amt_30", "식음료"},
                              {"sale_amt_40", "부대업장"}, {"sale_amt_50", "스포츠"}, {"sale_amt_60", "판촉"},
                              {"sale_amt_etc", "기타"}};
    for (const auto &t : types)
        out << Money(QLatin1String(t[0]), QString::fromUtf8(t[1]), 80);
    return out;
}

} // namespace fds030_detail
using namespace fds030_detail;

// The query keeps only banquets with sales in the period (the JOIN to S), and only sales whose
// outlet code exists in JA010MS. The total row groups E by a constant, so an empty E yields no
// total row. Otherwise one total row sorts last, after the banquets ordered by event_no.
TfrmFDS030::TfrmFDS030(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("단체고객별 실적 조회/출력"),
          .sql = QString::fromUtf8(kGroupSalesSql),
          .search = {groupField(), app::list::DateField(QStringLiteral("date_from"), QStringLiteral("* 조회기간")),
                     app::list::DateField(QStringLiteral("Date_to"), QStringLiteral("∼"))},
          .columns = groupColumns(),
          .excelName = QStringLiteral("FDS030"),
          .landscape = true,
      }) {
    setObjectName(QStringLiteral("frmFDS030"));
    // Found by its search parameter name, which must match the placeholder in the SQL.
    edt_Group_No = searchField(QStringLiteral("member_no"));
    edt_Group_No->setObjectName(QStringLiteral("edt_Group_No"));
    edt_Group_No->setMaxLength(10);
    bbt_Group = searchFields().lookupButton(QStringLiteral("member_no"));
    wlbl_Group_Name = searchFields().nameLabel(QStringLiteral("member_no"));
    med_From_Date = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("date_from")));
    med_To_Date = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("Date_to")));
    med_From_Date->setObjectName(QStringLiteral("med_From_Date"));
    med_To_Date->setObjectName(QStringLiteral("med_To_Date"));
    // Each weekday label is attached beside the date field of that parameter name.
    wlbl_From_Yoil = sales_support::addWeekdayLabel(*this, QStringLiteral("date_from"), QStringLiteral("wlbl_From_Yoil"));
    wlbl_To_Yoil = sales_support::addWeekdayLabel(*this, QStringLiteral("Date_to"), QStringLiteral("wlbl_To_Yoil"));
    RealGrid10->setObjectName(QStringLiteral("RealGrid1"));
}

// The base handling runs first; then only the weekday label of the date edit just left is
// refreshed.
void TfrmFDS030::edtExit(QWidget *control) {
    TfrmFZS010::edtExit(control);
    if (control == med_From_Date)
        sales_support::showWeekdayOf(wlbl_From_Yoil, med_From_Date->value());
    else if (control == med_To_Date)
        sales_support::showWeekdayOf(wlbl_To_Yoil, med_To_Date->value());
}

// The wait cursor covers loading, prepare and the print or preview.
void TfrmFDS030::printList(bool direct) {
    app::WaitCursor wait;
    TfrmFDP030 form;
    form.load(*this);
    form.prepare();
    if (direct)
        form.print();
    else
        form.preview(this);
}

void TfrmFDS030::bbtPrintClick() {
    TfrmZZS010::bbtPrintClick();
    printList(true);
}

void TfrmFDS030::bbtPreviewClick() {
    TfrmZZS010::bbtPreviewClick();
    printList(false);
}

// ---- TfrmFDP030 ----

TfrmFDP030::TfrmFDP030() {
    setObjectName(QStringLiteral("qrpFDP030"));
    qrlTitle->text = QStringLiteral("단체고객별 실적조회");
    // A fixed-pitch 8-point font, so the fourteen columns fit the landscape page.
    qrpReport.setFont(platform::print::Font{QStringLiteral("굴림체"), 8});
    const QList<sales_support::PrintColumn> columns = {
        {QStringLiteral("단체번호"), QStringLiteral("MEMBER_NO"), 74, Qt::AlignCenter},
        {QStringLiteral("단체명"), QStringLiteral("MEMBER_NAME"), 100, Qt::AlignCenter},
        {QStringLiteral("연회번호"), QStringLiteral("EVENT_NO"), 74, Qt::AlignLeft},
        {QStringLiteral("연회명"), QStringLiteral("EVENT_NAME"), 110, Qt::AlignLeft},
        {QStringLiteral("시작"), QStringLiteral("DATE_FROM"), 72, Qt::AlignCenter, QStringLiteral("기간")},
        {QStringLiteral("종료"), QStringLiteral("DATE_TO"), 72, Qt::AlignCenter, QStringLiteral("기간")},
        {QStringLiteral("인원"), QStringLiteral("ADMIT_TOT"), 40, Qt::AlignCenter},
        {QStringLiteral("객실"), QStringLiteral("SALE_AMT_10"), 66, Qt::AlignRight},
        {QStringLiteral("골프장"), QStringLiteral("SALE_AMT_20"), 66, Qt::AlignRight},
        {QStringLiteral("식음료"), QStringLiteral("SALE_AMT_30"), 66, Qt::AlignRight},
        {QStringLiteral("부대업장"), QStringLiteral("SALE_AMT_40"), 66, Qt::AlignRight},
        {QStringLiteral("스포츠"), QStringLiteral("SALE_AMT_50"), 66, Qt::AlignRight},
        {QStringLiteral("판촉"), QStringLiteral("SALE_AMT_60"), 66, Qt::AlignRight},
        {QStringLiteral("기타"), QStringLiteral("SALE_AMT_ETC"), 66, Qt::AlignRight},
    };
    sales_support::layoutColumns(*this, columns);
    // Fields 4 and 5 are the start and end dates, printed with dashes.
    for (int i : {4, 5})
        qrbDetail->element(QStringLiteral("qrdField%1").arg(i))->format = [](const QVariant &v) {
            return sales_support::dashedDate(app::ClientDataset::text(v));
        };
    // Indexes 7 to 13 are the seven amount columns, printed with thousands separators; index 6,
    // the head count, is printed as read.
    for (int i = 7; i < columns.size(); ++i)
        qrbDetail->element(QStringLiteral("qrdField%1").arg(i))->format = [](const QVariant &v) {
            return sales_support::thousands(v);
        };
}

void TfrmFDP030::load(TfrmFDS030 &screen) {
    ensureCreated();
    // The group part is the name label's text as the screen shows it, and both dates are given in
    // Korean form.
    qrlCondition->text = QStringLiteral("단 체 : ") + screen.wlbl_Group_Name->text() + QStringLiteral("     기간 : ") +
                         sales_support::koreanDate(screen.med_From_Date->value()) + QStringLiteral(" ~ ") +
                         sales_support::koreanDate(screen.med_To_Date->value());
    db::Query &q = qryQuery();
    // Reuses the screen's SQL and binds its current search values, so the print has the same
    // banquet rows and total row as the grid.
    q.setSql(screen.declaration().sql);
    screen.searchFields().bind(q);
    openQuery();
}

} // namespace reports
