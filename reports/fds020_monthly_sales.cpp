/*
 * Lists the banquets with sales in one month and prints that month's sales with staff and day
 * totals. TfrmFDS020 hands its SQL, the month field and the grid columns to the TfrmFZS010 base,
 * which runs the list and the Excel export. The constructor only picks out the month edit and
 * removes the F11 shortcuts. Print and Preview build a TfrmFDP020. Its load runs a separate detail
 * query for the month in the edit. It feeds each row through a roll-up builder that adds the total
 * rows, and binds the resulting table to the report.
 */
#include "reports/fds020_monthly_sales.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/list_rollup.h"
#include "app/zzs020_list_screen.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/sales_report_support.h"

#include <QAction>
#include <QPushButton>

namespace reports {

namespace fds020_detail {

using namespace platform::cols;
namespace ss = sales_support;

// The month's sales per banquet; staff and code names outer-joined. The
// month is a range of sale dates (its first to its 31st day), which the sale
// lines' key serves.
const char *kMonthSql = R"SQL(
SELECT D.SALES_EMP_NAME AS Sales_Emp_Name, A.DATE_FROM AS date_from, A.DATE_TO AS date_to,
       Z1.DETAIL_NAME AS Event_Code_Name, Z2.DETAIL_NAME AS Area_Code_Name, Z4.DETAIL_NAME AS Market_Code_Name,
       A.EVENT_NAME AS event_name, COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS inwon_cnt,
       S.SALE_AMT AS Sale_Amt
  FROM (SELECT F.EVENT_NO, SUM(F.SALE_AMT) AS SALE_AMT
          FROM FA040MS F
         WHERE F.SALE_DATE BETWEEN CAST(:Sale_Month AS VARCHAR(6)) || '01' AND CAST(:Sale_Month AS VARCHAR(6)) || '31'
         GROUP BY F.EVENT_NO) S
  JOIN FA010MS A ON A.EVENT_NO = S.EVENT_NO
  LEFT JOIN AD010MS D ON D.SALES_EMP_NO = A.EMP_CONTRACT_NO
  LEFT JOIN ZX010MS Z1 ON Z1.HEAD = 'F0001' AND Z1.DETAIL = A.EVENT_CODE
  LEFT JOIN ZX010MS Z2 ON Z2.HEAD = 'F0002' AND Z2.DETAIL = A.AREA_CODE
  LEFT JOIN ZX010MS Z4 ON Z4.HEAD = 'F0004' AND Z4.DETAIL = A.MARKET_CODE
 ORDER BY COALESCE(D.SALES_EMP_NAME, ''), COALESCE(A.DATE_FROM, ''), A.EVENT_NO
)SQL";

// The print's detail rows: the month's sales per staff member, day, codes,
// group and outlet, ordered for the roll-up by staff name and day.
const char *kPrintSql = R"SQL(
SELECT COALESCE(D.SALES_EMP_NAME, '') AS SALES_EMP_NAME, F.SALE_DATE,
       Z1.DETAIL_NAME AS EVENT_CODE_NAME, Z2.DETAIL_NAME AS AREA_CODE_NAME, Z4.DETAIL_NAME AS MARKET_CODE_NAME,
       B.MEMBER_NAME, J.UPJANG_NAME, SUM(F.SALE_QTY) AS SALE_QTY, SUM(F.SALE_AMT) AS SALE_AMT
  FROM FA040MS F
  JOIN FA010MS A ON A.EVENT_NO = F.EVENT_NO
  LEFT JOIN AD010MS D ON D.SALES_EMP_NO = A.EMP_CONTRACT_NO
  LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = F.UPJANG_CODE
  LEFT JOIN ZX010MS Z1 ON Z1.HEAD = 'F0001' AND Z1.DETAIL = A.EVENT_CODE
  LEFT JOIN ZX010MS Z2 ON Z2.HEAD = 'F0002' AND Z2.DETAIL = A.AREA_CODE
  LEFT JOIN ZX010MS Z4 ON Z4.HEAD = 'F0004' AND Z4.DETAIL = A.MARKET_CODE
 WHERE F.SALE_DATE BETWEEN :Sale_First AND :Sale_Last
 GROUP BY COALESCE(D.SALES_EMP_NAME, ''), F.SALE_DATE, Z1.DETAIL_NAME, Z2.DETAIL_NAME, Z4.DETAIL_NAME,
          B.MEMBER_NAME, J.UPJANG_NAME, F.UPJANG_CODE
 ORDER BY COALESCE(D.SALES_EMP_NAME, ''), F.SALE_DATE, COALESCE(B.MEMBER_NAME, ''), F.UPJANG_CODE,
          COALESCE(Z1.DETAIL_NAME, ''), COALESCE(Z2.DETAIL_NAME, ''), COALESCE(Z4.DETAIL_NAME, '')
)SQL";

// The print's field order. The roll-up and the rows built in load follow it, and load rewrites
// position 1, so that position must stay SALE_DATE.
const QStringList kPrintFields = {"SALES_EMP_NAME", "SALE_DATE",   "EVENT_CODE_NAME", "AREA_CODE_NAME",
                                  "MARKET_CODE_NAME", "MEMBER_NAME", "UPJANG_NAME",     "SALE_QTY",
                                  "SALE_AMT"};

// Totals by staff name, then by sale date, with their captions; only quantity and amount are
// summed. The print query orders by these two keys first, which keeps each group's rows together.
app::list::Rollup printRollup() {
    return {.levels = {{QStringLiteral("SALES_EMP_NAME"), QStringLiteral("계약자계")},
                       {QStringLiteral("SALE_DATE"), QStringLiteral("일계")}},
            .grandTotal = QStringLiteral("총계"),
            .sums = {QStringLiteral("SALE_QTY"), QStringLiteral("SALE_AMT")}};
}

// Bound as :Sale_Month; the constructor finds the month edit by this same name.
app::list::SearchField monthField() {
    app::list::SearchField f;
    f.param = QStringLiteral("Sale_Month");
    f.caption = QStringLiteral("* 년월");
    f.kind = app::list::SearchField::Kind::Month;
    f.width = 70;
    return f;
}

} // namespace fds020_detail
using namespace fds020_detail;

TfrmFDS020::TfrmFDS020(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("월별 연회매출 실적"),
          .sql = QString::fromUtf8(kMonthSql),
          .search = {monthField()},
          .columns = {Text(QStringLiteral("Sales_Emp_Name"), QStringLiteral("계약자"), 80),
                      Text(QStringLiteral("date_from"), QStringLiteral("시작일자"), 75),
                      Text(QStringLiteral("date_to"), QStringLiteral("종료일자"), 75),
                      Text(QStringLiteral("Event_Code_Name"), QStringLiteral("이벤트구분"), 80),
                      Text(QStringLiteral("Area_Code_Name"), QStringLiteral("지역구분"), 70),
                      Text(QStringLiteral("Market_Code_Name"), QStringLiteral("시장구분"), 80),
                      Text(QStringLiteral("event_name"), QStringLiteral("연회명"), 200),
                      Text(QStringLiteral("inwon_cnt"), QStringLiteral("단체인원수"), 70),
                      Money(QStringLiteral("Sale_Amt"), QStringLiteral("매출액"), 100)},
          .excelName = QStringLiteral("FDS020"),
          .landscape = true,
      }) {
    setObjectName(QStringLiteral("frmFDS020"));
    msk_Sale_Date_From = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("Sale_Month")));
    msk_Sale_Date_From->setObjectName(QStringLiteral("msk_Sale_Date_From"));
    // F11 and Shift+F11 print nothing here; the buttons do.
    popHotkeyPrint->setShortcut(QKeySequence());
    popHotkeyPreview->setShortcut(QKeySequence());
}

void TfrmFDS020::FormShow() {
    TfrmFZS010::FormShow();
    // Defaults to the current month, the first six characters of today's YYYYMMDD.
    msk_Sale_Date_From->setValue(app::TodayYmd().left(6));
}

void TfrmFDS020::bbtPrintClick() {
    TfrmZZS010::bbtPrintClick();
    // The wait cursor is released at scope end, after the print call returns.
    app::WaitCursor wait;
    TfrmFDP020 form;
    // The print reads the month from the edit, not from the rows already listed.
    form.load(msk_Sale_Date_From->value());
    form.print();
}

void TfrmFDS020::bbtPreviewClick() {
    TfrmZZS010::bbtPreviewClick();
    app::WaitCursor wait;
    TfrmFDP020 form;
    form.load(msk_Sale_Date_From->value());
    form.preview(this);
}

// ---- TfrmFDP020 ----

TfrmFDP020::TfrmFDP020() {
    setObjectName(QStringLiteral("qrpFDP020"));
    qrlTitle->text = QStringLiteral("기간별 연회매출현황");
    const QList<sales_support::PrintColumn> columns = {
        {QStringLiteral("계약자"), QStringLiteral("SALES_EMP_NAME"), 90, Qt::AlignCenter},
        {QStringLiteral("일자"), QStringLiteral("SALE_DATE"), 90, Qt::AlignCenter},
        {QStringLiteral("지역"), QStringLiteral("AREA_CODE_NAME"), 80, Qt::AlignCenter},
        {QStringLiteral("행사"), QStringLiteral("EVENT_CODE_NAME"), 90, Qt::AlignCenter},
        {QStringLiteral("시장"), QStringLiteral("MARKET_CODE_NAME"), 90, Qt::AlignCenter},
        {QStringLiteral("단체명"), QStringLiteral("MEMBER_NAME"), 200, Qt::AlignLeft},
        {QStringLiteral("영업장"), QStringLiteral("UPJANG_NAME"), 150, Qt::AlignCenter},
        {QStringLiteral("매출수량"), QStringLiteral("SALE_QTY"), 90, Qt::AlignCenter},
        {QStringLiteral("매출금액"), QStringLiteral("SALE_AMT"), 140, Qt::AlignRight},
    };
    sales_support::layoutColumns(*this, columns, true);
    // Detail fields are numbered from 0 in column order, so qrdField8 is SALE_AMT, shown with
    // thousands separators.
    qrbDetail->element(QStringLiteral("qrdField8"))->format = [](const QVariant &v) {
        return sales_support::thousands(v);
    };
}

QString TfrmFDP020::detailSql() { return QString::fromUtf8(kPrintSql); }

void TfrmFDP020::load(const QString &month) {
    ensureCreated();
    // The first four characters of the month are the year and the next two the month.
    qrlCondition->text = QStringLiteral("해당년월 : %1년%2월").arg(month.left(4), month.mid(4, 2));
    db::Query &q = qryQuery();
    q.setSql(detailSql());
    // The month's days as a range of the sale date's index.
    q.setParam(QStringLiteral("Sale_First"), month + QStringLiteral("01"));
    // Compared as text: a month M covers M01 to M31.
    q.setParam(QStringLiteral("Sale_Last"), month + QStringLiteral("31"));
    q.open();
    // A fresh table each load, so no earlier rows remain.
    cdsQuery = platform::print::DataTable(kPrintFields);
    QList<int> index;
    for (const QString &f : kPrintFields)
        index << q.fieldIndex(f);
    // Every row the builder emits, detail or total, is appended to cdsQuery in that order.
    app::list::RollupBuilder rollup(printRollup(), kPrintFields, [this](const QStringList &row, int) {
        QVariantList values;
        for (const QString &v : row)
            values << v;
        cdsQuery.addRow(values);
    });
    for (; !q.eof(); q.next()) {
        QStringList row;
        // Reading by the positions found above keeps each row in kPrintFields order, whatever the
        // query's column order.
        for (int i : index)
            row << app::ClientDataset::text(q.value(i));
        // The date is reformatted before the row reaches the roll-up, so date totals group on the
        // dashed form.
        row[1] = sales_support::dashedDate(row[1]);
        rollup.add(row);
    }
    // Emits the totals still open after the last row, grand total included.
    rollup.finish();
    q.close();
    qrpReport.setData(&cdsQuery);
}

} // namespace reports
