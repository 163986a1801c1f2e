/*
 * Lists one outlet's sales for a period by day and menu class, split into general, member, one-day
 * ski and promotion group customers, each with counts and amounts, plus day totals and a grand
 * total. The search declaration carries the two dates and the outlet code field, with its lookup
 * and name queries, and the list base runs kSalesSql with those values. The constructor takes the
 * generated search widgets by field name. The event filter makes Enter move on from those three
 * fields.
 */
#include "reports/fds050_outlet_daily_sales.h"

#include "app/common_routines.h"
#include "app/screen_support.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

namespace fds050_detail {

using namespace platform::cols;

// The outlet's sale lines of the period per day, customer kind and menu
// class (the largest class of the menu among the outlet's menus, "Z" when
// it has none); then the detail rows per day and class, the day totals and
// the grand total, ordered.
const char *kSalesSql = R"SQL(
WITH L AS (
  SELECT I.SALE_DATE, SUBSTR(COALESCE(I.ACCEPT_MEMBER_NO, ''), 1, 2) AS KIND,
         COALESCE(M.DAESO_CODE, 'Z') AS DAESO, SUM(I.SALE_QTY) AS QTY, SUM(I.SALE_AMT) AS AMT
    FROM IA010MS I
    LEFT JOIN (SELECT MENU_CODE, MAX(DAESO_CODE) AS DAESO_CODE FROM JB010MS
                WHERE UPJANG_CODE = :UPJANG_CODE GROUP BY MENU_CODE) M ON M.MENU_CODE = I.MENU_CODE
   WHERE I.UPJANG_CODE = :UPJANG_CODE AND I.LINE_KIND = 'P'
     AND I.SALE_DATE BETWEEN :FROM_SALE_DATE AND :TO_SALE_DATE
   GROUP BY I.SALE_DATE, SUBSTR(COALESCE(I.ACCEPT_MEMBER_NO, ''), 1, 2), COALESCE(M.DAESO_CODE, 'Z')),
K AS (
  SELECT SALE_DATE, DAESO,
         CASE WHEN KIND = '00' THEN QTY ELSE 0 END AS HQ, CASE WHEN KIND = '00' THEN AMT ELSE 0 END AS HA,
         CASE WHEN KIND = '42' THEN QTY ELSE 0 END AS IQ, CASE WHEN KIND = '42' THEN AMT ELSE 0 END AS IA,
         CASE WHEN KIND = '41' THEN QTY ELSE 0 END AS DQ, CASE WHEN KIND = '41' THEN AMT ELSE 0 END AS DA,
         QTY, AMT
    FROM L),
R AS (
  SELECT 0 AS LVL, SALE_DATE, DAESO, SUM(HQ) AS HQ, SUM(HA) AS HA, SUM(IQ) AS IQ, SUM(IA) AS IA,
         SUM(DQ) AS DQ, SUM(DA) AS DA, SUM(QTY) AS QTY, SUM(AMT) AS AMT
    FROM K GROUP BY SALE_DATE, DAESO
  UNION ALL
  SELECT 1, SALE_DATE, NULL, SUM(HQ), SUM(HA), SUM(IQ), SUM(IA), SUM(DQ), SUM(DA), SUM(QTY), SUM(AMT)
    FROM K GROUP BY SALE_DATE
  UNION ALL
  SELECT 2, NULL, NULL, SUM(HQ), SUM(HA), SUM(IQ), SUM(IA), SUM(DQ), SUM(DA), SUM(QTY), SUM(AMT)
    FROM (SELECT 1 AS G, K.* FROM K) T GROUP BY T.G)
SELECT CASE LVL WHEN 0 THEN SALE_DATE WHEN 1 THEN '일    계' ELSE '총    계' END AS SALE_DATE,
       CASE WHEN LVL = 0 AND DAESO = '1' THEN '대    인' WHEN LVL = 0 AND DAESO = '2' THEN '소    인'
            WHEN LVL = 0 AND DAESO = 'Z' THEN '구분없슴' ELSE '' END AS DAESO_GUBUN,
       QTY - HQ - IQ - DQ AS ILBAN_QTY, AMT - HA - IA - DA AS ILBAN_AMT,
       HQ AS HWIWON_QTY, HA AS HWIWON_AMT, IQ AS ILIL_QTY, IA AS ILIL_AMT, DQ AS DANCHE_QTY, DA AS DANCHE_AMT,
       QTY AS TOT_QTY, AMT AS TOT_AMT
  FROM R
 ORDER BY CASE WHEN LVL = 2 THEN 1 ELSE 0 END, R.SALE_DATE, LVL, DAESO
)SQL";

// The outlets in use: title row, then code and name.
const char *kOutletLookupSql =
    "SELECT C0, C1 FROM (SELECT 0 AS ORD, '코드' AS C0, '코드명' AS C1 FROM DUAL "
    "UNION ALL SELECT 1, UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE USE_YN = 'Y' "
    "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0";
// Fills the name label of the outlet field; a code not in JA010MS returns no row.
const char *kOutletNameSql = "SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param";

// Field names are the prefix plus _QTY or _AMT and must match kSalesSql's aliases; each pair sits
// under its group header, in the order 일반, 회원, 일일스키, 판촉단체, 총계.
QList<platform::GridColumn> salesColumns() {
    QList<platform::GridColumn> out = {
        Text(QStringLiteral("SALE_DATE"), QStringLiteral("판매일자"), 80).withAlign(Qt::AlignCenter),
        Text(QStringLiteral("DAESO_GUBUN"), QStringLiteral("대소구분"), 70).withAlign(Qt::AlignCenter),
    };
    const struct {
        const char *group, *prefix;
    } groups[] = {{"일    반", "ILBAN"}, {"회    원", "HWIWON"}, {"일일스키", "ILIL"}, {"판촉단체", "DANCHE"},
                  {"총    계", "TOT"}};
    for (const auto &g : groups) {
        const QString prefix = QString::fromLatin1(g.prefix);
        out << Money(prefix + QStringLiteral("_QTY"), QStringLiteral("수량"), 55).withGroup(QString::fromUtf8(g.group))
            << Money(prefix + QStringLiteral("_AMT"), QStringLiteral("판매금액"), 95)
                   .withGroup(QString::fromUtf8(g.group));
    }
    return out;
}

} // namespace fds050_detail
using namespace fds050_detail;

// The customer kind is the first two characters of ACCEPT_MEMBER_NO: 00 is 회원, 42 is 일일스키 and 41
// is 판촉단체. 일반 is the total less those three, so any other prefix and a missing number count as
// general. Level 0 rows are per day and class, level 1 is the day's 일계, and level 2 is the 총계. The
// total is grouped on a constant, so an empty period gives no total row. The ORDER BY puts the
// total last and each 일계 after its day's classes.
QString TfrmFDS050::salesSql() { return QString::fromUtf8(kSalesSql); }

TfrmFDS050::TfrmFDS050(QWidget *parent)
    : TfrmZZS020(parent, {
          .caption = QStringLiteral("frmFDS050"),
          .sql = salesSql(),
          .search = {app::list::DateField(QStringLiteral("FROM_SALE_DATE"), QStringLiteral("조회기간")),
                     app::list::DateField(QStringLiteral("TO_SALE_DATE"), QStringLiteral("∼")),
                     app::list::CodeField(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"),
                                          QStringLiteral("영업장"), QString::fromUtf8(kOutletLookupSql),
                                          QString::fromUtf8(kOutletNameSql), 60)},
          .columns = salesColumns(),
          .excelName = QStringLiteral("FDS050"),
      }) {
    setObjectName(QStringLiteral("frmFDS050"));
    app::list::SearchFields &f = *searchFields();
    med_From_Date = static_cast<platform::TwMaskEdit *>(f.edit(QStringLiteral("FROM_SALE_DATE")));
    med_To_Date = static_cast<platform::TwMaskEdit *>(f.edit(QStringLiteral("TO_SALE_DATE")));
    // The outlet field comes with a lookup button and a name label that may be absent, hence the
    // null checks below.
    edt_Upjang_No = f.edit(QStringLiteral("UPJANG_CODE"));
    bbt_Upjang_No = f.lookupButton(QStringLiteral("UPJANG_CODE"));
    wlb_Upjang_No = f.nameLabel(QStringLiteral("UPJANG_CODE"));
    med_From_Date->setObjectName(QStringLiteral("med_From_Date"));
    med_To_Date->setObjectName(QStringLiteral("med_To_Date"));
    edt_Upjang_No->setObjectName(QStringLiteral("edt_Upjang_No"));
    // Outlet codes are at most four characters.
    edt_Upjang_No->setMaxLength(4);
    if (bbt_Upjang_No)
        bbt_Upjang_No->setObjectName(QStringLiteral("bbt_Upjang_No"));
    if (wlb_Upjang_No)
        wlb_Upjang_No->setObjectName(QStringLiteral("wlb_Upjang_No"));
    // Only these three widgets get the filter, so eventFilter sees Enter from no other control.
    for (QWidget *w : {static_cast<QWidget *>(med_From_Date), static_cast<QWidget *>(med_To_Date),
                       static_cast<QWidget *>(edt_Upjang_No)})
        w->installEventFilter(this);
    // Print and Preview are not this screen's.
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmFDS050::FormShow() {
    TfrmZZS020::FormShow();
    // Both dates default to today, so the first search covers a single day.
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(app::TodayYmd());
}

// Enter in the outlet and date fields moves to the next control.
bool TfrmFDS050::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *w = static_cast<QWidget *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (w == med_From_Date || w == med_To_Date || w == edt_Upjang_No)) {
            app::focusNextInside(this, w);
            // Returning true consumes the key so the field does not also act on Enter; all other
            // events go to the base filter.
            return true;
        }
    }
    return TfrmZZS020::eventFilter(watched, event);
}

} // namespace reports
