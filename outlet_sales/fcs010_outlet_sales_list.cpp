/*
 * Builds the FCS010 sales list, its commission dialog and its one-outlet print. The list query is
 * assembled from small SQL builders: percentSql rounds a percentage, billsSql sums sale lines into
 * numbered bills, commissionSql picks a stored or computed commission, paidPartsSql splits bills
 * by pay code, and kindSql selects outlets by kind. TfrmFCS010 hands a declaration of that query
 * to the list base and then picks out the base's widgets by their field names. A shared pointer
 * lets the declaration's lookup lambdas reach the "* 업장구분" combo, which only exists once the base
 * has built it. A double-click stores a commission through TfrmFCS011 and patches the grid row;
 * Print fills TfrmFCP010 from the screen's search values.
 */
#include "outlet_sales/fcs010_outlet_sales_list.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/list_declaration.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/pay_codes.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace outlet_sales {

namespace cols = platform::cols;

namespace fcs010_detail {

// The share of an amount in percent, in whole won, halves up (away from
// zero for a negative amount), without forming amount x rate.
QString percentSql(const QString &amount, const QString &rate) {
    // For a non-negative amount the parts below and above 100 are scaled separately, so amount x
    // rate is never formed, and +50 before the last division rounds halves up. For example, 12345
    // at 5 gives 123*5 + (45*5+50)/100 = 615 + 2 = 617. The value 10 at 5 gives 0 + 100/100 = 1.
    // This holds only while `/` and `%` act on whole numbers.
    const QString positive = QStringLiteral("((%1) / 100) * (%2) + (((%1) % 100) * (%2) + 50) / 100");
    // A negative amount is rounded as its positive mirror and the result is negated, so -10 at 5
    // gives -1 rather than 0. %2 receives the positive formula applied to -(amount), and %3
    // receives it applied to the amount itself.
    return QStringLiteral("CASE WHEN %1 < 0 THEN -(%2) ELSE %3 END")
        .arg(amount, positive.arg(QStringLiteral("-(%1)").arg(amount), rate), positive.arg(amount, rate));
}

// The bills of an outlet: its sale lines summed per outlet, day, event, POS
// and bill, numbered within their outlet, day and event (the first bill
// carries a stored commission). `where` restricts the lines of A (FA040MS).
QString billsSql(const QString &join, const QString &where) {
    // `join` is pasted between FROM and WHERE, so it must be a complete JOIN clause. Lines without
    // an event number never form a bill. BILL_ORD starts again at 1 for each outlet, day and
    // event, so 1 marks the lowest POS and then the lowest bill.
    return QStringLiteral("SELECT A.UPJANG_CODE, A.SALE_DATE, A.EVENT_NO, A.POS_NO, A.BILL_NO, "
                          "CAST(SUM(A.SALE_AMT) AS BIGINT) AS SALE_AMT, "
                          "ROW_NUMBER() OVER (PARTITION BY A.UPJANG_CODE, A.SALE_DATE, A.EVENT_NO "
                          "ORDER BY A.POS_NO, A.BILL_NO) AS BILL_ORD "
                          "FROM FA040MS A %1 WHERE A.EVENT_NO IS NOT NULL AND %2 "
                          "GROUP BY A.UPJANG_CODE, A.SALE_DATE, A.EVENT_NO, A.POS_NO, A.BILL_NO")
        .arg(join, where);
}

// A stored commission once per outlet, day and event (on the row whose
// `first` condition holds), else the rate of the amount.
QString commissionSql(const QString &rate, const QString &amount = QStringLiteral("B.SALE_AMT"),
                      const QString &first = QStringLiteral("B.BILL_ORD = 1")) {
    // The result refers to C.COMMISSION, so it can only be used where kStoredCommission has joined
    // FC010MS as C. A stored commission, even 0, replaces the computed percentage on every row of
    // its outlet, day and event, not only on the first.
    return QStringLiteral("CASE WHEN C.COMMISSION IS NOT NULL THEN CASE WHEN %2 THEN C.COMMISSION ELSE 0 END "
                          "ELSE %1 END")
        .arg(percentSql(amount, rate), first);
}

// The part of each bill paid with each pay code: the outlet payments of
// FA050MS under alias P summed per outlet, day, event, POS, bill and pay
// code; `where`, when given, restricts them.
QString paidPartsSql(const QString &where = QString()) {
    // Every call gets the outlet-payment condition of app::money for alias P. The caller's
    // restriction is added after it with AND, and the sums are cast to BIGINT like the bill
    // amounts.
    return QStringLiteral("SELECT P.UPJANG_CODE, P.SALE_DATE, P.EVENT_NO, P.POS_NO, P.BILL_NO, P.PAY_CODE, "
                          "CAST(SUM(P.SALE_AMT) AS BIGINT) AS PAID_AMT FROM FA050MS P WHERE %1%2 "
                          "GROUP BY P.UPJANG_CODE, P.SALE_DATE, P.EVENT_NO, P.POS_NO, P.BILL_NO, P.PAY_CODE")
        .arg(app::money::outletPaymentSql(QStringLiteral("P")),
             where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
}

// Each side is open when its parameter is NULL. paidPartsSql callers copy this text with "A."
// turned into "P." to apply it to the payments.
const QString kPeriod = QStringLiteral("(:Date_From IS NULL OR A.SALE_DATE >= :Date_From) "
                                       "AND (:Date_To IS NULL OR A.SALE_DATE <= :Date_To)");
// This join keys on alias B, so it must directly follow a subquery named B that carries
// UPJANG_CODE, SALE_DATE and EVENT_NO.
const QString kStoredCommission = QStringLiteral("LEFT JOIN FC010MS C ON C.UPJANG_CODE = B.UPJANG_CODE "
                                                 "AND C.SALE_DATE = B.SALE_DATE AND C.EVENT_NO = B.EVENT_NO");

// The outlets of each kind, over JA010MS under alias J; :kind names the kind.
QString kindSql(const QString &kind) {
    // No branch accepts "ALL", so an "ALL" kind matches no outlet, both here and in the bills
    // branch of the list. The leased branch takes outlets not directly managed that have no MIS
    // sum code. The other branch takes type '60' outlets except '6001'.
    return QStringLiteral("((%1 = 'DOZ' AND J.MIS_ETC_SUM_CODE = 'DOZ') "
                          "OR (%1 = 'LEASE' AND J.DIRECT_MANAGE_YN = 'N' AND J.MIS_ETC_SUM_CODE IS NULL) "
                          "OR (%1 = 'ETC' AND J.UPJANG_TYPE = '60' AND J.UPJANG_CODE <> '6001'))")
        .arg(kind);
}

QString listSql() {
    // The payments branch serves "DOZ" and "ALL". With "ALL" it is not limited to DOZ outlets, so
    // every outlet's payments of the chosen pay code are listed one payment per row, each with a
    // flat 10 % commission. The bills branch below serves only "LEASE" and "ETC"; with "ALL" no
    // outlet passes its kind filter, so it adds no rows.
    const QString payments =
        QStringLiteral("SELECT A.UPJANG_CODE, A.SALE_DATE, A.EVENT_NO, A.POS_NO, A.BILL_NO, A.PAY_CODE, A.PAY_SEQ AS SEQ, "
                       "A.SALE_AMT, %1 AS COMMISSION FROM FA050MS A "
                       "WHERE :Upjang_Gubun IN ('DOZ', 'ALL') AND (:Upjang_Gubun = 'ALL' OR A.UPJANG_CODE IN "
                       "(SELECT J.UPJANG_CODE FROM JA010MS J WHERE J.MIS_ETC_SUM_CODE = 'DOZ')) "
                       "AND A.PAY_CODE = :Pay_Code AND (:Upjang_Code IS NULL OR A.UPJANG_CODE = :Upjang_Code) AND %2 "
                       "AND %3")
            .arg(percentSql(QStringLiteral("A.SALE_AMT"), QStringLiteral("10")), kPeriod,
                 app::money::outletPaymentSql(QStringLiteral("A")));
    // A bill of the leased or other outlets, with the part of it paid with
    // the pay code (a bill paid 60,000 in cash and 40,000 charged to the
    // group stands at 40,000 under 150 and 60,000 under 110). The parts are
    // numbered within their outlet, day and event (bill by bill, a bill's
    // charge to the group first): a stored commission stands on the first
    // part only, so it is listed once whichever pay code is chosen.
    const QString bills =
        QStringLiteral("SELECT B.UPJANG_CODE, B.SALE_DATE, B.EVENT_NO, B.POS_NO, B.BILL_NO, "
                       "CAST(:Pay_Code AS VARCHAR(3)), 0, B.PAID_AMT, %1 "
                       "FROM (SELECT S.UPJANG_CODE, S.SALE_DATE, S.EVENT_NO, S.POS_NO, S.BILL_NO, P.PAY_CODE, P.PAID_AMT, "
                       "ROW_NUMBER() OVER (PARTITION BY S.UPJANG_CODE, S.SALE_DATE, S.EVENT_NO "
                       "ORDER BY S.POS_NO, S.BILL_NO, CASE WHEN P.PAY_CODE = %5 THEN 0 ELSE 1 END, P.PAY_CODE) "
                       "AS PART_ORD FROM (%2) S JOIN (%4) P "
                       "ON P.UPJANG_CODE = S.UPJANG_CODE AND P.SALE_DATE = S.SALE_DATE AND P.EVENT_NO = S.EVENT_NO "
                       "AND P.POS_NO = S.POS_NO AND P.BILL_NO = S.BILL_NO) B %3 WHERE B.PAY_CODE = :Pay_Code")
            .arg(commissionSql(QStringLiteral("CASE WHEN :Upjang_Gubun = 'LEASE' THEN 5 ELSE 10 END"),
                               QStringLiteral("B.PAID_AMT"), QStringLiteral("B.PART_ORD = 1")),
                 billsSql(QStringLiteral("JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE AND ") +
                              kindSql(QStringLiteral(":Upjang_Gubun")) + QStringLiteral(" AND :Upjang_Gubun IN ('LEASE', 'ETC')"),
                          QStringLiteral("(:Upjang_Code IS NULL OR A.UPJANG_CODE = :Upjang_Code) AND ") + kPeriod),
                 kStoredCommission,
                 paidPartsSql(QStringLiteral("(:Upjang_Code IS NULL OR P.UPJANG_CODE = :Upjang_Code) AND ") +
                              QString(kPeriod).replace(QLatin1String("A."), QLatin1String("P."))),
                 platform::pay::sqlCode(platform::pay::kGroupCharge));
    // UNION ALL takes its column names from the payments branch, so the bills branch is matched by
    // position. Its cast pay code, its 0 and its PAID_AMT stand in the PAY_CODE, SEQ and SALE_AMT
    // columns. DEFERRED_AMT sums the group charges of the event over FA050MS without the chosen
    // outlet or period. It is therefore the same on every row of one event.
    return QStringLiteral(
               "SELECT L.UPJANG_CODE, J.UPJANG_NAME, L.SALE_DATE, L.EVENT_NO, F.EVENT_NAME, M.MEMBER_NAME, "
               "CASE WHEN L.PAY_CODE = %4 THEN '후불' ELSE '직불' END AS PAY_NAME, L.SALE_AMT, L.COMMISSION, "
               "(SELECT CAST(SUM(D.SALE_AMT) AS BIGINT) FROM FA050MS D WHERE D.EVENT_NO = L.EVENT_NO "
               "AND D.PAY_CODE = %4 AND %3) AS DEFERRED_AMT "
               "FROM (%1 UNION ALL %2) L "
               "LEFT JOIN JA010MS J ON J.UPJANG_CODE = L.UPJANG_CODE "
               "LEFT JOIN FA010MS F ON F.EVENT_NO = L.EVENT_NO "
               "LEFT JOIN BA040MS M ON M.MEMBER_NO = F.MEMBER_NO "
               "ORDER BY L.UPJANG_CODE, L.SALE_DATE, L.EVENT_NO, L.POS_NO, L.BILL_NO, L.PAY_CODE, L.SEQ")
        .arg(payments, bills, app::money::outletPaymentSql(QStringLiteral("D")),
             platform::pay::sqlCode(platform::pay::kGroupCharge));
}

// :param receives the kind code from the combo, through lookupParam, so the lookup lists only
// outlets of that kind. Code and name are both matched with LIKE against :aParam.
QString lookupSql() {
    return app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                {QStringLiteral("J.UPJANG_CODE"), QStringLiteral("J.UPJANG_NAME")},
                                QStringLiteral("FROM JA010MS J WHERE ") + kindSql(QStringLiteral(":param")) +
                                    QStringLiteral(" AND (J.UPJANG_CODE LIKE :aParam OR J.UPJANG_NAME LIKE :aParam)"),
                                QStringLiteral("C0"));
}

// The print's rows: the outlet's bills of the period, each with the part
// paid on the spot ("직불") and the part charged to the group ("후불"), so a
// bill paid both ways stands once under each with its own part; the stored
// commission once per day and event, on its first bill's first part (its
// charge to the group first), as in the list.
QString printSql() {
    // The pay codes of each bill are folded into two parts: the group charge (DEFERRED 1) and all
    // others together (DEFERRED 0). For example, a bill paid 60,000 in cash, 10,000 by another
    // code and 30,000 charged gives 30,000 under 1 and 70,000 under 0.
    const QString parts =
        QStringLiteral("SELECT P.UPJANG_CODE, P.SALE_DATE, P.EVENT_NO, P.POS_NO, P.BILL_NO, "
                       "CASE WHEN P.PAY_CODE = %2 THEN 1 ELSE 0 END AS DEFERRED, "
                       "CAST(SUM(P.PAID_AMT) AS BIGINT) AS PAID_AMT FROM (%1) P "
                       "GROUP BY P.UPJANG_CODE, P.SALE_DATE, P.EVENT_NO, P.POS_NO, P.BILL_NO, "
                       "CASE WHEN P.PAY_CODE = %2 THEN 1 ELSE 0 END")
            .arg(paidPartsSql(QStringLiteral("P.UPJANG_CODE = :Upjang_Code AND ") +
                              QString(kPeriod).replace(QLatin1String("A."), QLatin1String("P."))),
                 platform::pay::sqlCode(platform::pay::kGroupCharge));
    // Rows are grouped per day, event and settlement kind, and MRGIN sums the commission of their
    // parts. A stored commission is placed only on PART_ORD 1, which is the deferred part of the
    // first bill because of DEFERRED DESC, so it is counted once. Without one, each part is
    // rounded separately before the sum. The outlet is compared with no open case, so only that
    // outlet's bills are read.
    return QStringLiteral(
               "SELECT J.UPJANG_NAME, B.SALE_DATE, B.EVENT_NO, F.EVENT_NAME, M.MEMBER_NAME, "
               "CASE WHEN B.DEFERRED = 1 THEN '후불' ELSE '직불' END AS PAY_CODE, "
               "CAST(SUM(B.PAID_AMT) AS BIGINT) AS SALE_AMT, CAST(SUM(%1) AS BIGINT) AS MRGIN "
               "FROM (SELECT S.UPJANG_CODE, S.SALE_DATE, S.EVENT_NO, P.DEFERRED, P.PAID_AMT, "
               "ROW_NUMBER() OVER (PARTITION BY S.UPJANG_CODE, S.SALE_DATE, S.EVENT_NO "
               "ORDER BY S.POS_NO, S.BILL_NO, P.DEFERRED DESC) AS PART_ORD FROM (%2) S JOIN (%3) P "
               "ON P.UPJANG_CODE = S.UPJANG_CODE AND P.SALE_DATE = S.SALE_DATE AND P.EVENT_NO = S.EVENT_NO "
               "AND P.POS_NO = S.POS_NO AND P.BILL_NO = S.BILL_NO) B %4 "
               "LEFT JOIN JA010MS J ON J.UPJANG_CODE = B.UPJANG_CODE "
               "LEFT JOIN FA010MS F ON F.EVENT_NO = B.EVENT_NO "
               "LEFT JOIN BA040MS M ON M.MEMBER_NO = F.MEMBER_NO "
               "GROUP BY J.UPJANG_NAME, B.SALE_DATE, B.EVENT_NO, F.EVENT_NAME, M.MEMBER_NAME, B.DEFERRED "
               "ORDER BY B.SALE_DATE, B.EVENT_NO, B.DEFERRED DESC")
        .arg(commissionSql(QStringLiteral("10"), QStringLiteral("B.PAID_AMT"), QStringLiteral("B.PART_ORD = 1")),
             billsSql(QString(), QStringLiteral("A.UPJANG_CODE = :Upjang_Code AND ") + kPeriod), parts,
             kStoredCommission);
}

// The print re-reads the rows with printSql, using the screen's current search values for the
// outlet and the period.
std::unique_ptr<app::TfrmZZP010> printForm(app::TfrmFZS010 &screen) {
    auto form = std::make_unique<TfrmFCP010>();
    form->load(screen.searchValue(QStringLiteral("Upjang_Code")).toString(),
               screen.searchValue(QStringLiteral("Date_From")).toString(),
               screen.searchValue(QStringLiteral("Date_To")).toString());
    // The two totals are copied from the grid's footers as displayed, rather than recomputed from
    // the print rows.
    form->qrlSaleTotal->text = screen.RealGrid10->footerDisplayText(TfrmFCS010::cSaleAmt);
    form->qrlCommissionTotal->text = screen.RealGrid10->footerDisplayText(TfrmFCS010::cCommission);
    return form;
}

// `kind` is the screen's "* 업장구분", set once the screen has built it.
app::list::Declaration fcs010SalesList(const std::shared_ptr<QPointer<platform::TwCombo>> &kind) {
    using platform::FooterKind;
    // The second query fills the name label from the typed code.
    app::list::SearchField outlet = app::list::CodeField(
        QStringLiteral("Upjang_Code"), QStringLiteral("* 영 업 장"), QStringLiteral("영업장"), lookupSql(),
        QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"));
    // The lookup lists the outlets of the kind chosen; with "전체" it does nothing.
    outlet.lookupParam = [kind] { return *kind ? (*kind)->code() : QString(); };
    // Until the constructor has stored the combo, the QPointer is null and the lookup is not
    // offered. If the combo is destroyed, QPointer turns null again and the lookup is withdrawn.
    outlet.lookupOffered = [kind] { return *kind && (*kind)->code() != QLatin1String(kFcs010All); };
    // The columns must keep the order of TfrmFCS010::Column, because the double-click handler and
    // printForm read cells by those enum values. COMMISSION is hidden, but its footer sum still
    // feeds the print's commission total.
    return {.caption = QStringLiteral("기타업장(임대업장 포함) 매출 조회/출력"),
            .sql = listSql(),
            .search = {app::list::DateField(QStringLiteral("Date_From"), QStringLiteral("* 기  간")),
                       app::list::DateField(QStringLiteral("Date_To"), QStringLiteral("~")),
                       app::list::ComboField(QStringLiteral("Upjang_Gubun"), QStringLiteral("* 업장구분"),
                                             {{QString::fromLatin1(kFcs010Doz), QStringLiteral("DOZ")},
                                              {QString::fromLatin1(kFcs010Leased), QStringLiteral("임대업장")},
                                              {QString::fromLatin1(kFcs010Other), QStringLiteral("기타업장")},
                                              {QString::fromLatin1(kFcs010All), QStringLiteral("전체")}},
                                             80),
                       outlet,
                       app::list::ComboField(QStringLiteral("Pay_Code"), QStringLiteral("* 지불구분"),
                                             {{platform::pay::kGroupCharge, QStringLiteral("150_후불")},
                                              {platform::pay::kCash, QStringLiteral("110_직불")}},
                                             80)},
            .columns = {cols::Text("UPJANG_CODE", QStringLiteral("영업장코드"), 70),
                        cols::Text("UPJANG_NAME", QStringLiteral("영업장명"), 120),
                        cols::Date("SALE_DATE", QStringLiteral("일자"), 80),
                        cols::Text("EVENT_NO", QStringLiteral("연회번호"), 85),
                        cols::Text("EVENT_NAME", QStringLiteral("연회명"), 160),
                        cols::Text("MEMBER_NAME", QStringLiteral("단체명"), 130),
                        cols::Text("PAY_NAME", QStringLiteral("정산구분"), 60).withAlign(Qt::AlignCenter),
                        cols::Money("SALE_AMT", QStringLiteral("매출금액"), 100, FooterKind::Sum),
                        cols::Money("COMMISSION", QStringLiteral("수수료"), 90, FooterKind::Sum).withHidden(),
                        cols::Money("DEFERRED_AMT", QStringLiteral("총 후불금액"), 100)},
            .excelName = QStringLiteral("FCS010"),
            .printForm = printForm,
            .cancelKey = true};
}

// The labels are created without a parent. The constructor inserts them into the date fields'
// layouts, which gives them one.
QLabel *fcs010WeekdayLabel(const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(40);
    return l;
}

} // namespace fcs010_detail

using namespace fcs010_detail;

// ---- TfrmFCS010 ----

TfrmFCS010::TfrmFCS010(QWidget *parent) : TfrmFCS010(parent, std::make_shared<QPointer<platform::TwCombo>>()) {}

// The shared pointer starts out empty. The declaration's lambdas capture it before the base has
// built the combo, and the body fills it once searchWidget can return the combo.
TfrmFCS010::TfrmFCS010(QWidget *parent, const std::shared_ptr<QPointer<platform::TwCombo>> &kind)
    : TfrmFZS010(parent, fcs010SalesList(kind)) {
    setObjectName(QStringLiteral("frmFCS010"));
    // RealGrid1 only aliases the base's grid, so both names refer to the same grid.
    RealGrid1 = RealGrid10;
    med_From_Date = qobject_cast<platform::TwMaskEdit *>(searchWidget(QStringLiteral("Date_From")));
    med_To_Date = qobject_cast<platform::TwMaskEdit *>(searchWidget(QStringLiteral("Date_To")));
    // From here on the lookup lambdas see this combo, and they read its current code each time the
    // lookup is used.
    cmb_Upjang_Gubun = qobject_cast<platform::TwCombo *>(searchWidget(QStringLiteral("Upjang_Gubun")));
    *kind = cmb_Upjang_Gubun;
    cmb_Pay_Gubun = qobject_cast<platform::TwCombo *>(searchWidget(QStringLiteral("Pay_Code")));
    edt_Upjang_No = searchField(QStringLiteral("Upjang_Code"));
    bbt_Upjang_No = searchFields().lookupButton(QStringLiteral("Upjang_Code"));
    wlb_Upjang_No = searchFields().nameLabel(QStringLiteral("Upjang_Code"));
    wlb_From_Yoil = fcs010WeekdayLabel("wlb_From_Yoil");
    wlb_To_Yoil = fcs010WeekdayLabel("wlb_To_Yoil");
    // Each weekday label is inserted just right of its date edit. When the date's parent has no
    // QHBoxLayout, the label is left unplaced.
    for (const auto &[date, label] : {std::pair{med_From_Date, wlb_From_Yoil}, std::pair{med_To_Date, wlb_To_Yoil}}) {
        auto *layout = qobject_cast<QHBoxLayout *>(date->parentWidget()->layout());
        if (layout)
            layout->insertWidget(layout->indexOf(date) + 1, label);
    }
    // The handler runs through runHandler; the row is taken from the current row, not from the
    // clicked cell.
    connect(RealGrid1, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { RealGrid1DblClick(); }); });
}

// The base's FormShow runs first, so these defaults replace whatever it set. Both dates become
// today, the kind becomes DOZ and the pay code becomes the group charge, so the first search shows
// one day of DOZ group charges.
void TfrmFCS010::FormShow() {
    TfrmFZS010::FormShow();
    const QString today = app::TodayYmd();
    med_From_Date->setValue(today);
    med_To_Date->setValue(today);
    wlb_From_Yoil->setText(app::WeekdayNameDb(today));
    wlb_To_Yoil->setText(app::WeekdayNameDb(today));
    cmb_Upjang_Gubun->setCode(QString::fromLatin1(kFcs010Doz));
    cmb_Pay_Gubun->setCode(platform::pay::kGroupCharge);
}

// An empty date is accepted, which leaves that side of the period open. A value that is not
// exactly 8 characters fails the size test before IsValidDateDb is called, and the weekday label
// is cleared on every failure.
bool TfrmFCS010::checkDate(platform::TwMaskEdit *date, QLabel *weekday) {
    const QString ymd = date->value().trimmed();
    if (ymd.isEmpty()) {
        weekday->clear();
        return true;
    }
    if (ymd.size() == 8 && app::IsValidDateDb(ymd)) {
        weekday->setText(app::WeekdayNameDb(ymd));
        return true;
    }
    weekday->clear();
    platform::InfoBox(QStringLiteral("일자가 잘못되었습니다."));
    return false;
}

// The result is not used here: leaving a bad date only shows the message and clears its weekday,
// and the search re-checks later.
void TfrmFCS010::edtExit(QWidget *control) {
    TfrmFZS010::edtExit(control);
    if (control == med_From_Date)
        checkDate(med_From_Date, wlb_From_Yoil);
    else if (control == med_To_Date)
        checkDate(med_To_Date, wlb_To_Yoil);
}

void TfrmFCS010::bbtSearchClick() {
    app::guardButton(bbtSearch);
    // A date that is none stops the search (an empty one leaves its side open).
    if (!checkDate(med_From_Date, wlb_From_Yoil)) {
        med_From_Date->setFocus();
        return;
    }
    if (!checkDate(med_To_Date, wlb_To_Yoil)) {
        med_To_Date->setFocus();
        return;
    }
    TfrmFZS010::bbtSearchClick();
}

// The row must be within the grid, since no current row gives a negative index.
void TfrmFCS010::RealGrid1DblClick() {
    const int row = RealGrid1->currentRow();
    if (row < 0 || row >= RealGrid1->rowCount())
        return;
    // The dialog receives the row's amount as text turned into a number. An empty cell gives 0
    // through toLongLong.
    TfrmFCS011 dialog(RealGrid1->cell(row, cUpjangCode), RealGrid1->cell(row, cSaleDate),
                      RealGrid1->cell(row, cEventNo), RealGrid1->cell(row, cSaleAmt).toLongLong(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only this row's cell and the footers are updated; the other rows of the same outlet, day and
    // event keep their values until the next search.
    RealGrid1->setCell(row, cCommission, QString::number(dialog.commission()));
    RealGrid1->calcFooters();
}

// ---- TfrmFCS011 ----

TfrmFCS011::TfrmFCS011(const QString &upjangCode, const QString &saleDate, const QString &eventNo, qint64 saleAmt,
                       QWidget *parent)
    : TfrmZZH000(parent), m_upjang(upjangCode), m_date(saleDate), m_event(eventNo), m_saleAmt(saleAmt) {
    setObjectName(QStringLiteral("frmFCS011"));
    setWindowTitle(QStringLiteral("수수료 등록"));
    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(16, 12, 16, 12);
    auto *caption = new QLabel(QStringLiteral("[ 입력 수수료 ]"));
    caption->setObjectName(QStringLiteral("Label1"));
    edt_Commission = new platform::TwNumEdit;
    edt_Commission->setObjectName(QStringLiteral("edt_Commission"));
    edt_Commission->setFixedWidth(140);
    // The editor always starts at 0, not at a commission already stored for the row.
    edt_Commission->setValue(0);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(edt_Commission, 0, 1);
    grid->setColumnStretch(2, 1);
    resize(320, 120);
    edt_Commission->setFocus();
}

qint64 TfrmFCS011::commission() const { return edt_Commission->value(); }

void TfrmFCS011::bbtOKClick() {
    app::guardButton(bbtOK);
    try {
        app::WaitCursor wait;
        db::Transaction t(app::Db(), true);
        // The commission's row as it stands and as written, for the check of
        // a COMMIT that may have stored it.
        db::StoredRows row{.sql = QStringLiteral("SELECT SALE_AMT, COMMISSION, REMARKS, U_EMP_NO, U_IP, U_DATE FROM FC010MS "
                                                 "WHERE UPJANG_CODE = :u AND SALE_DATE = :d AND EVENT_NO = :e"),
                           .params = {{QStringLiteral("u"), m_upjang},
                                      {QStringLiteral("d"), m_date},
                                      {QStringLiteral("e"), m_event}},
                           .what = QStringLiteral("연회번호 %1의 영업장 %2 수수료").arg(m_event, m_upjang)};
        // The row is read before the procedure runs and again after it, inside the same
        // transaction. checkStoredRows can then decide, when a COMMIT fails, whether the written
        // row is the one found in the table.
        row.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QStringLiteral("PR_FC011MS_01"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), m_upjang);
        p.setParam(QStringLiteral("ASALE_DATE"), m_date);
        p.setParam(QStringLiteral("AEVENT_NO"), m_event);
        p.setParam(QStringLiteral("ASALE_AMT"), QString::number(m_saleAmt));
        // The amount sent is the one passed from the grid row, not one read again from the
        // database.
        p.setParam(QStringLiteral("ACOMMISSION"), QString::number(edt_Commission->value()));
        p.setParam(QStringLiteral("AREMARKS"), QString());
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.exec();
        row.takeAfter(app::Db());
        // A COMMIT that is known to have failed ends in the DbError handler. One that cannot be
        // decided raises CommitOutcomeUnknown.
        t.commit(db::checkStoredRows(row));
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps stored: never told failed; the dialog stays with what was
        // typed (saving it again writes the same commission).
        platform::InfoBox(e.message());
        edt_Commission->setFocus();
        return;
    } catch (const db::DbError &e) {
        // Rolled back; the dialog stays open with what was typed.
        platform::InfoBox(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + e.userText());
        edt_Commission->setFocus();
        return;
    }
    // The success message comes before the base OK, so the dialog closes, and the grid is patched,
    // only after it is dismissed.
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
    TfrmZZH000::bbtOKClick();
}

// ---- TfrmFCP010 ----

TfrmFCP010::TfrmFCP010() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFCP010"));
    qrlTitle->text = QStringLiteral("기타업장(임대업장 포함) 매출");
    qrlCondition->text.clear();
    qrlCompanyEng->text = QStringLiteral("PILO TAMOSAN  RESORT");
    struct Col {
        const char *title, *field;
        double width;
        Qt::Alignment align;
    };
    // The field names must match the column aliases of printSql and the fields of the DataTable
    // built in load, or the cells print empty.
    const Col columns[] = {{"영업장", "UPJANG_NAME", 110, Qt::AlignLeft},  {"일자", "SALE_DATE", 78, Qt::AlignCenter},
                           {"연회번호", "EVENT_NO", 80, Qt::AlignCenter}, {"연회명", "EVENT_NAME", 140, Qt::AlignLeft},
                           {"단체명", "MEMBER_NAME", 110, Qt::AlignLeft}, {"정산구분", "PAY_CODE", 56, Qt::AlignCenter},
                           {"매출금액", "SALE_AMT", 78, Qt::AlignRight},  {"수수료", "MRGIN", 66, Qt::AlignRight}};
    // x adds up the column widths converted by px. Header labels and fields are inset half a unit
    // on each side, and a separator line marks the left edge of every column except the first.
    double x = 0;
    int i = 0;
    for (const Col &c : columns) {
        const double w = px(c.width);
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead%1").arg(i), {x + 0.5, 1, w - 1, qrbColumnHeader->height() - 2},
                                  QString::fromUtf8(c.title), Qt::AlignCenter);
        qrbDetail->addField(QStringLiteral("qrdField%1").arg(i), {x + 0.5, 0.3, w - 1, qrbDetail->height() - 0.6},
                            QString::fromLatin1(c.field), c.align | Qt::AlignVCenter);
        if (i > 0)
            qrbDetail->addLine(QStringLiteral("qrsLine%1").arg(i), {x, 0, 0, qrbDetail->height()});
        x += w;
        ++i;
    }
    // The summary band holds the two totals copied in by printForm.
    qrbSummary = &qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), px(20));
    qrlSaleTotal = &qrbSummary->addLabel(QStringLiteral("qrlSaleTotal"), {0, 0, px(200), px(16)}, QString());
    qrlCommissionTotal =
        &qrbSummary->addLabel(QStringLiteral("qrlCommissionTotal"), {px(210), 0, px(200), px(16)}, QString());
    // The totals are disabled, so they are kept on the form but not printed.
    qrlSaleTotal->enabled = false;
    qrlCommissionTotal->enabled = false;
}

// ensureCreated comes first so the report elements exist before the company label and the data are
// set.
void TfrmFCP010::load(const QString &upjangCode, const QString &dateFrom, const QString &dateTo) {
    ensureCreated();
    qrlCompanyEng->text = QStringLiteral("PILO TAMOSAN  RESORT");
    db::Query q(app::Db(), printSql());
    q.setParam(QStringLiteral("Upjang_Code"), upjangCode);
    q.setParam(QStringLiteral("Date_From"), dateFrom);
    q.setParam(QStringLiteral("Date_To"), dateTo);
    const QStringList fields = {QStringLiteral("UPJANG_NAME"), QStringLiteral("SALE_DATE"), QStringLiteral("EVENT_NO"),
                                QStringLiteral("EVENT_NAME"),  QStringLiteral("MEMBER_NAME"), QStringLiteral("PAY_CODE"),
                                QStringLiteral("SALE_AMT"),    QStringLiteral("MRGIN")};
    // cdsQuery is rebuilt on every load, so an earlier load's rows never remain.
    cdsQuery = platform::print::DataTable(fields);
    for (q.open(); !q.eof(); q.next()) {
        // An 8-character YYYYMMDD date is printed as YYYY-MM-DD; any other length is printed as
        // read. Amounts are grouped by thousands, and an empty amount prints as 0.
        const QString d = q.str(QStringLiteral("SALE_DATE"));
        cdsQuery.addRow({q.str(QStringLiteral("UPJANG_NAME")),
                         d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6) : d,
                         q.str(QStringLiteral("EVENT_NO")), q.str(QStringLiteral("EVENT_NAME")),
                         q.str(QStringLiteral("MEMBER_NAME")), q.str(QStringLiteral("PAY_CODE")),
                         platform::cellfmt::thousands(q.str(QStringLiteral("SALE_AMT")).toLongLong()),
                         platform::cellfmt::thousands(q.str(QStringLiteral("MRGIN")).toLongLong())});
    }
    // The report gets the address of cdsQuery, so it reads the table as filled above.
    qrpReport.setData(&cdsQuery);
}

} // namespace outlet_sales
