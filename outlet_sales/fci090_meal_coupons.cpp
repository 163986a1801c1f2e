/*
 * Two screens over the sales lines of IA010MS at leased outlets. TfrmFCI090 redeems meal coupons:
 * after a leased outlet and a valid sale date are searched, a coupon typed or scanned into the
 * large field is posted with gubun "I" through PR_FCI090MS_01 as soon as it reaches ten
 * characters, and a double-clicked coupon line is removed with "D". Each call runs in a
 * transaction of its own whose COMMIT is checked against the coupon's lines; an outcome that
 * cannot be told is kept in m_unsure and settled before the same write is tried again. After a
 * stored write the list is cleared and searched anew. TfrmFCS091 sums coupon lines per leased
 * outlet over a date range and shows the report of the selected outlet beside the list.
 */
#include "outlet_sales/fci090_meal_coupons.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "outlet_sales/pos_widgets.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace outlet_sales {

namespace cols = platform::cols;

namespace fci090_detail {

// Column indexes in the SELECT order of couponList; rgrGridDblClick reads the coupon, sale date,
// outlet and unit amount by them, so a change to the column list must move these too.
enum CouponCol { CpCoupon, CpName, CpSaleDate, CpOutlet, CpPosNo, CpBillNo, CpBillSeq, CpSaleYn, CpUnitAmt };

// One outlet's lines on one sale date, ordered by POS, bill and bill sequence; the LEFT JOIN keeps
// a line whose member number has no row in BA040MS, with an empty name. No procName is given:
// writes go through callCouponProcedure, not through the grid.
app::GridEditDecl couponList() {
    return {.sql = QStringLiteral("SELECT A.ACCEPT_MEMBER_NO, B.MEMBER_NAME, A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, "
                                  "A.BILL_NO, A.BILL_SEQ, A.SALE_YN, A.UNIT_AMT FROM IA010MS A "
                                  "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.ACCEPT_MEMBER_NO "
                                  "WHERE A.SALE_DATE = :SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE "
                                  "ORDER BY A.POS_NO, A.BILL_NO, A.BILL_SEQ"),
            .columns = {pos::ReadOnly(cols::Text("ACCEPT_MEMBER_NO", QStringLiteral("쿠폰번호"), 100)),
                        pos::ReadOnly(cols::Text("MEMBER_NAME", QStringLiteral("쿠폰명"), 200)),
                        pos::ReadOnly(cols::Date("SALE_DATE", QStringLiteral("판매일자"), 90)),
                        pos::ReadOnly(cols::Text("UPJANG_CODE", QStringLiteral("업장코드"), 70)),
                        pos::ReadOnly(cols::Text("POS_NO", QStringLiteral("POS 번호"), 70)),
                        pos::ReadOnly(cols::Integer("BILL_NO", QStringLiteral("BILL 번호"), 70)),
                        pos::ReadOnly(cols::Integer("BILL_SEQ", QStringLiteral("BILL 순번"), 70)),
                        pos::ReadOnly(cols::Text("SALE_YN", QStringLiteral("판매 YN"), 60)),
                        pos::ReadOnly(cols::Integer("UNIT_AMT", QStringLiteral("단가"), 60), false)},
            .procName = QString()};
}

// Per leased outlet, the summed SALE_QTY of lines whose member number begins with "7" and whose
// unit amount is 0, the same kind of line rgrGridDblClick may remove. BETWEEN is inclusive, so
// equal From and To dates cover one day; MAX only picks the single name of each grouped code.
app::GridEditDecl usageList() {
    return {.sql = QStringLiteral("SELECT A.UPJANG_CODE, MAX(B.UPJANG_NAME) AS UPJANG_NAME, SUM(A.SALE_QTY) AS SALE_QTY "
                                  "FROM IA010MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                                  "WHERE A.SALE_DATE BETWEEN :from_date AND :to_date AND A.UPJANG_CODE LIKE '4%' "
                                  "AND A.ACCEPT_MEMBER_NO LIKE '7%' AND A.UNIT_AMT = 0 "
                                  "GROUP BY A.UPJANG_CODE ORDER BY A.UPJANG_CODE"),
            .columns = {pos::ReadOnly(cols::Text("UPJANG_CODE", QStringLiteral("업장코드"), 70)),
                        pos::ReadOnly(cols::Text("UPJANG_NAME", QStringLiteral("임대업장명"), 130)),
                        pos::ReadOnly(cols::Money("SALE_QTY", QStringLiteral("판매수량"), 70))},
            .procName = QString()};
}

// The procedure's refusals of a coupon, which the screen shows as the check's.
const QStringList &couponRefusals() {
    // Compared by exact text with the DbError message in write, so a message that differs even by
    // a space falls to the general failure box. The first entry is also shown directly for a
    // coupon longer than ten characters.
    static const QStringList texts = {QStringLiteral("쿠폰번호가 10자리 이상 등록되었습니다.  확인하시기 바랍니다."),
                                      QStringLiteral("등록되지 않은 쿠폰입니다."), QStringLiteral("이미 사용된 쿠폰입니다."),
                                      QStringLiteral("사용유효기간가 지나간 쿠폰입니다."),
                                      QStringLiteral("패키지쿠폰이 아닙니다."), QStringLiteral("영업장을 확인해 주세요"),
                                      QStringLiteral("일자가 잘못되었습니다.")};
    return texts;
}

// Each "\r" starts a new line in the box; the error's user text follows the lead.
const QString kFailedLead = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

// Needs both eight characters and a real calendar day: an eight-digit string for the thirtieth of
// February fails the parse, and a seven-digit one fails the length.
bool isYmd(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// The leased outlets: a code beginning with "4", not run by the resort.
const QString kLeasedWhere = QStringLiteral("FROM JA010MS WHERE UPJANG_CODE LIKE '4%' AND COALESCE(DIRECT_MANAGE_YN, 'N') <> 'Y'");

// Stays empty until the matching date field's textChanged handler fills it with WeekdayNameDb of
// the date.
QLabel *weekdayLabel(const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(50);
    return l;
}

// The coupon's lines at the leased outlets: what a redemption adds and a
// removal takes away, read for the check of the COMMIT.
db::StoredRows couponLines(const QString &coupon) {
    return {.sql = QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_QTY, U_EMP_NO, U_IP, "
                                  "U_DATE FROM IA010MS WHERE ACCEPT_MEMBER_NO = :m AND UPJANG_CODE LIKE '4%'"),
            .params = {{QStringLiteral("m"), coupon}},
            .what = QStringLiteral("쿠폰번호 %1의 사용 내역").arg(coupon)};
}

// One call in a transaction of its own; the COMMIT checked by the coupon's
// lines (their check kept in `unsettled` when it cannot tell).
void callCouponProcedure(const QString &gubun, const QString &saleDate, const QString &outlet, const QString &coupon,
                         db::UnsettledSave &unsettled, const QString &subject) {
    // A closed connection is opened again with its own parameters before the transaction begins on
    // it.
    db::Connection &conn = app::Db();
    if (!conn.isOpen())
        conn.open(conn.params());
    app::WaitCursor busy;
    db::Transaction t(conn, true);
    db::StoredRows lines = couponLines(coupon);
    // The lines are taken before exec and after it, both inside t, so the check built from them
    // covers exactly what this one call changed.
    lines.takeBefore(conn);
    db::StoredProc p(conn, QStringLiteral("PR_FCI090MS_01"));
    p.setParam(QStringLiteral("ASALE_DATE2"), saleDate);
    p.setParam(QStringLiteral("AUPJANG_CODE2"), outlet);
    p.setParam(QStringLiteral("AACCEPT_MEMBER_NO2"), coupon);
    p.setParam(QStringLiteral("AQ_GUBUN"), gubun);
    // The session's employee number and local IP go with every write.
    p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
    p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
    p.exec();
    lines.takeAfter(conn);
    const db::CommitCheck check = db::checkStoredRows(lines);
    // Only an unknown COMMIT outcome is recorded in unsettled under subject before it is rethrown,
    // so the next write with the same subject can settle it; any other error leaves unsettled as
    // it was.
    try {
        t.commit(check);
    } catch (const db::CommitOutcomeUnknown &e) {
        unsettled.keep(check, e.message(), subject);
        throw;
    }
}

} // namespace fci090_detail

using namespace fci090_detail;

// ---- FCI090 ----------------------------------------------------------------

const QString &TfrmFCI090::PromptText() {
    // Also restored by bbtCancelClick after a refusal has turned the label red.
    static const QString text = QStringLiteral("쿠폰번호를 입력하거나 바코드를 읽으세요.");
    return text;
}

// Delete is hidden because a coupon line is removed by double-clicking it in the list.
TfrmFCI090::TfrmFCI090(QWidget *parent) : TfrmZZI080(couponList(), parent) {
    setObjectName(QStringLiteral("frmFCI090"));
    bbtDelete->hide();
    wedt_Upjang_Code = pos::CodeEdit("wedt_Upjang_Code", 4, 60);
    bbt_Upjang_Code = pos::LookupButton("bbt_Upjang_Code");
    wlbl_Upjang_code = pos::NameLabel("wlbl_Upjang_code", 140);
    med_From_Date = pos::DateEdit("med_From_Date");
    wlb_From_Yoil = weekdayLabel("wlb_From_Yoil");
    addSearchField(new QLabel(QStringLiteral("영 업 장")));
    addSearchField(wedt_Upjang_Code);
    addSearchField(bbt_Upjang_Code);
    addSearchField(wlbl_Upjang_code);
    addSearchField(new QLabel(QStringLiteral("판 매 일 자")));
    addSearchField(med_From_Date);
    addSearchField(wlb_From_Yoil);

    // Whole-row selection, so a double-click picks one line for rgrGridDblClick.
    platform::GridOptions o;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
    // Panel1's layout is cast to QVBoxLayout; the coupon panel is inserted at index 0, above the
    // list.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    auto *couponPanel = new platform::Panel(Panel1);
    couponPanel->setObjectName(QStringLiteral("panCoupon"));
    auto *couponLayout = new QVBoxLayout(couponPanel);
    couponLayout->setContentsMargins(8, 8, 8, 8);
    edt_Coupon = pos::CodeEdit("edt_Coupon", 16, 260);
    // Sixteen characters can be typed, more than the ten allowed: at the tenth character the
    // coupon is posted, and if it was refused and stays, an eleventh makes edt_CouponChange run
    // again and bbt_InfoUpdateClick shows the first refusal.
    edt_Coupon->setMaxLength(16);
    edt_Coupon->setAlignment(Qt::AlignCenter);
    QFont big = edt_Coupon->font();
    big.setPixelSize(18);
    edt_Coupon->setFont(big);
    bbt_InfoUpdate = new QToolButton;
    bbt_InfoUpdate->setObjectName(QStringLiteral("bbt_InfoUpdate"));
    bbt_InfoUpdate->setText(QStringLiteral("확인"));
    bbt_InfoUpdate->setToolTip(QStringLiteral("Point Conversion"));
    bbt_InfoUpdate->setAutoRaise(true);
    lbl_Error = new QLabel(PromptText());
    lbl_Error->setObjectName(QStringLiteral("lbl_Error"));
    lbl_Error->setAlignment(Qt::AlignCenter);
    lbl_Error->setStyleSheet(QStringLiteral("color: navy;"));
    auto *fieldRow = new QHBoxLayout;
    fieldRow->addStretch();
    fieldRow->addWidget(new QLabel(QStringLiteral("쿠폰번호")));
    fieldRow->addWidget(edt_Coupon);
    fieldRow->addWidget(bbt_InfoUpdate);
    fieldRow->addStretch();
    couponLayout->addLayout(fieldRow);
    couponLayout->addWidget(lbl_Error);
    outer->insertWidget(0, couponPanel);

    bindEditField(wedt_Upjang_Code);
    bindEditField(med_From_Date);
    bindEditField(edt_Coupon);
    connect(wedt_Upjang_Code, &QLineEdit::textChanged, this, [this] { runHandler([this] { wedt_Upjang_CodeChange(); }); });
    connect(med_From_Date, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { wlb_From_Yoil->setText(app::WeekdayNameDb(med_From_Date->value())); });
    });
    connect(edt_Coupon, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_CouponChange(); }); });
    bindButton(bbt_Upjang_Code, [this] { bbt_Upjang_CodeClick(); });
    bindButton(bbt_InfoUpdate, [this] { bbt_InfoUpdateClick(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
    setTabOrder(wedt_Upjang_Code, med_From_Date);
}

void TfrmFCI090::FormShow() {
    TfrmZZI080::FormShow();
    // Setting the date fires textChanged, which fills the weekday label.
    med_From_Date->setValue(app::TodayYmd());
}

// The lookup offers only leased outlets and matches :aParam against code or name. A picked code
// set into the field fires wedt_Upjang_CodeChange and so a search; a cancelled lookup returns an
// empty code and leaves both fields as they were.
void TfrmFCI090::bbt_Upjang_CodeClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("영업장"),
                    app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                         {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                         kLeasedWhere + QStringLiteral(" AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME "
                                                                       "LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    if (!code.isEmpty()) {
        wedt_Upjang_Code->setText(code);
        wlbl_Upjang_code->setText(name);
    }
}

// Nothing happens until the trimmed code has four characters and a database is present. Outside
// search mode the base Cancel runs first, not this class's, so the coupon field and prompt are
// untouched before the new search.
void TfrmFCI090::wedt_Upjang_CodeChange() {
    const QString code = wedt_Upjang_Code->text().trimmed();
    if (code.size() != 4 || !app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_Upjang_code, QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                           code);
    if (!isSearchMode())
        TfrmZZI080::bbtCancelClick();
    bbtSearchClick();
}

void TfrmFCI090::bbtSearchClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSearch);
    const QString outlet = wedt_Upjang_Code->text().trimmed();
    // Any code that is not a leased outlet, an empty one included, gives no row and stops the
    // search before the date is checked.
    db::Query q(app::Db(), QStringLiteral("SELECT 1 AS X ") + kLeasedWhere + QStringLiteral(" AND UPJANG_CODE = :u"));
    q.setParam(QStringLiteral("u"), outlet);
    q.open();
    if (q.eof()) {
        // Only a leased outlet's redemptions count as used.
        platform::InfoBox(QStringLiteral("영업장을 확인해 주세요"));
        wedt_Upjang_Code->setFocus();
        return;
    }
    if (!isYmd(med_From_Date->value())) {
        platform::InfoBox(QStringLiteral("일자가 잘못되었습니다."));
        med_From_Date->setFocus();
        return;
    }
    // Both parameters are set on the base query before the base search runs it; focus then moves
    // to the coupon field for scanning.
    qryQuery().setParam(QStringLiteral("SALE_DATE"), med_From_Date->value());
    qryQuery().setParam(QStringLiteral("UPJANG_CODE"), outlet);
    TfrmZZI080::bbtSearchClick();
    edt_Coupon->setFocus();
}

// m_posting skips programmatic clears; otherwise posting starts once the text passes nine
// characters, so a ten-character scan is posted without pressing Save.
void TfrmFCI090::edt_CouponChange() {
    if (m_posting || edt_Coupon->text().size() <= 9)
        return;
    bbt_InfoUpdateClick();
}

void TfrmFCI090::showRefusal(const QString &text) {
    platform::ErrorBox(text);
    lbl_Error->setText(text);
    lbl_Error->setStyleSheet(QStringLiteral("color: red;"));
    edt_Coupon->setFocus();
}

// Posts only when the screen is not in search mode and the trimmed field has text.
void TfrmFCI090::bbt_InfoUpdateClick() {
    const QString coupon = edt_Coupon->text().trimmed();
    if (isSearchMode() || coupon.isEmpty())
        return;
    // The last coupon's "saved" does not stand beside this one's refusal.
    SetStatusMessage(QString());
    // A coupon over ten characters gets only the box and focus: the label does not turn red as
    // with showRefusal.
    if (coupon.size() > 10) {
        platform::ErrorBox(couponRefusals().first());
        edt_Coupon->setFocus();
        return;
    }
    if (write(QStringLiteral("I"), med_From_Date->value(), wedt_Upjang_Code->text().trimmed(), coupon))
        afterWrite();
}

// Returns true when the write is stored, either now or as the settled result of an earlier unknown
// COMMIT; false after any box has been shown.
bool TfrmFCI090::write(const QString &gubun, const QString &saleDate, const QString &outlet, const QString &coupon) {
    // The same write again after "저장 여부를 확인하지 못했습니다": the
    // database is asked first whether the earlier one is stored.
    const QString subject = QStringList{gubun, saleDate, outlet, coupon}.join(QLatin1Char('|'));
    db::CommitOutcome outcome;
    {
        app::WaitCursor busy;
        outcome = m_unsure.settle(app::Db(), subject);
    }
    // Saved means the earlier write was stored, so the procedure is not called a second time;
    // Unknown means it still cannot be told, and any other outcome goes on to call the procedure.
    if (outcome == db::CommitOutcome::Saved)
        return true;
    if (outcome == db::CommitOutcome::Unknown) {
        platform::ErrorBox(m_unsure.sentence());
        return false;
    }
    try {
        callCouponProcedure(gubun, saleDate, outlet, coupon, m_unsure, subject);
    } catch (const db::CommitOutcomeUnknown &e) {
        platform::ErrorBox(e.message());   // perhaps stored: never told failed; field and list stay
        return false;
    } catch (const db::DbError &e) {
        // Only an insert shows a known refusal in red under the field; the same message for a
        // delete goes to the general failure box.
        if (gubun == QLatin1String("I") && couponRefusals().contains(e.message()))
            showRefusal(e.message());
        else
            platform::ErrorBox(kFailedLead + e.userText());   // shown once; field and list stay
        return false;
    }
    return true;
}

// m_posting stays true through Cancel so clearing the field does not post again. The status is set
// after bbtSearchClick because that search first clears the status line.
void TfrmFCI090::afterWrite() {
    // The list again from the database, ready for the next coupon.
    m_posting = true;
    bbtCancelClick();
    m_posting = false;
    bbtSearchClick();
    SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
    edt_Coupon->setFocus();
}

// Save posts the field's coupon through the same path as the 확인 button.
void TfrmFCI090::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    // Save posts the coupon in the field, after the same check.
    bbt_InfoUpdateClick();
}

void TfrmFCI090::rgrGridDblClick() {
    const int r = rgrGrid->currentRow();
    if (r < 0 || r >= rgrGrid->rowCount())
        return;
    // The row's own sale date and outlet are used for the delete, not the search fields.
    const QString coupon = rgrGrid->cell(r, CpCoupon);
    // Only a coupon's own line: ten characters beginning with "7", no price.
    if (coupon.size() != 10 || !coupon.startsWith(QLatin1Char('7')) || app::StrToInt64Safe(rgrGrid->cell(r, CpUnitAmt)) != 0)
        return;
    if (!platform::ConfirmYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        return;
    if (write(QStringLiteral("D"), rgrGrid->cell(r, CpSaleDate), rgrGrid->cell(r, CpOutlet), coupon))
        afterWrite();
}

// m_posting is forced true only while the field is cleared and then restored, so the true set by
// afterWrite survives. The list is emptied and the prompt goes back to navy.
void TfrmFCI090::bbtCancelClick() {
    TfrmZZI080::bbtCancelClick();
    const bool posting = m_posting;
    m_posting = true;
    edt_Coupon->clear();
    m_posting = posting;
    rgrGrid->clearRows();
    lbl_Error->setText(PromptText());
    lbl_Error->setStyleSheet(QStringLiteral("color: navy;"));
}

// ---- FCS091 ----------------------------------------------------------------

TfrmFCS091::TfrmFCS091(QWidget *parent) : TfrmZZI080(usageList(), parent) {
    // A report screen only: Save, Add and Delete are hidden.
    setObjectName(QStringLiteral("frmFCS091"));
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();
    med_From_Date = pos::DateEdit("med_From_Date");
    wlb_From_Yoil = weekdayLabel("wlb_From_Yoil");
    med_To_Date = pos::DateEdit("med_To_Date");
    wlb_To_Yoil = weekdayLabel("wlb_To_Yoil");
    addSearchField(new QLabel(QStringLiteral("판 매 일 자")));
    addSearchField(med_From_Date);
    addSearchField(wlb_From_Yoil);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(med_To_Date);
    addSearchField(wlb_To_Yoil);

    platform::GridOptions o;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
    // The list leaves the vertical layout for a horizontal row at a fixed width of 300, and the
    // report viewer takes all remaining width with stretch 1.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    auto *body = new QHBoxLayout;
    outer->addLayout(body);
    rgrGrid->setFixedWidth(300);
    body->addWidget(rgrGrid);
    Rdviewer401 = new platform::ReportViewer(Panel1);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    body->addWidget(Rdviewer401, 1);

    bindEditField(med_From_Date);
    bindEditField(med_To_Date);
    connect(med_From_Date, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { wlb_From_Yoil->setText(app::WeekdayNameDb(med_From_Date->value())); });
    });
    connect(med_To_Date, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { wlb_To_Yoil->setText(app::WeekdayNameDb(med_To_Date->value())); });
    });
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
    setTabOrder(med_From_Date, med_To_Date);
}

void TfrmFCS091::FormShow() {
    TfrmZZI080::FormShow();
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(app::TodayYmd());
}

QString TfrmFCS091::CouponUseReportUrl() {
    return app::ReportUrl(app::ReportServer::Main, QStringLiteral("임대업장식사쿠폰이용내역.mrd"));
}

// The report receives its parameters in the order from date, to date, outlet code.
app::ReportParams TfrmFCS091::CouponUseReportParams(const QString &from, const QString &to, const QString &outlet) {
    return app::ReportParams().add(from).add(to).add(outlet);
}

// From is checked before To, and the first invalid date gets the focus. A From later than To is
// not refused; BETWEEN then matches no lines.
void TfrmFCS091::bbtSearchClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSearch);
    for (platform::TwMaskEdit *d : {med_From_Date, med_To_Date})
        if (!isYmd(d->value())) {
            platform::InfoBox(QStringLiteral("일자가 잘못되었습니다."));
            d->setFocus();
            return;
        }
    qryQuery().setParam(QStringLiteral("from_date"), med_From_Date->value());
    qryQuery().setParam(QStringLiteral("to_date"), med_To_Date->value());
    // m_loading keeps rowChanged during loading from opening reports; it is reset when the search
    // throws, and after a normal search the report opens once for the current row.
    m_loading = true;
    try {
        TfrmZZI080::bbtSearchClick();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    openReport();
}

// Outside search mode and outside loading, each change of row shows that outlet's report.
void TfrmFCS091::rgrGridRowChange() {
    if (!isSearchMode() && !m_loading)
        openReport();
}

// With no current row, an empty result for example, the viewer keeps what it showed; column 0
// holds UPJANG_CODE.
void TfrmFCS091::openReport() {
    const int r = rgrGrid->currentRow();
    if (r < 0 || r >= rgrGrid->rowCount())
        return;
    app::OpenReportChecked(*Rdviewer401, CouponUseReportUrl(),
                           CouponUseReportParams(med_From_Date->value(), med_To_Date->value(), rgrGrid->cell(r, 0)));
}

void TfrmFCS091::bbtCancelClick() {
    TfrmZZI080::bbtCancelClick();
    Rdviewer401->update();
}

} // namespace outlet_sales
