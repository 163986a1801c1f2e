/*
 * Sends and cancels agency mobile coupons for banquet lines through a coupon screen base. A search
 * over the use period lists the current lines; selecting a line loads its coupons with their used
 * quantity, and selecting a coupon loads its change history. Double-clicking a line with no
 * coupons opens the panel for a new coupon, prefilled from the line, while double-clicking a
 * coupon opens it for resend or cancellation. Sending checks the panel, then passes the line and
 * panel values to PR_FEI070_01 through sendThrough, with the banquet's FE070MS rows compared
 * before and after.
 */
#include "customers/fei070_agency_coupons.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/site_settings.h"
#include "customers/coupon_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace customers {

namespace cols = platform::cols;

namespace fei070_detail {

// Edit mask for both ends of the use period.
const QString kSearchMask = QStringLiteral("!9999-!99-99;0; ");

// Column indexes of the line list and of the coupon grid, in the order of their column lists;
// cells are read through these.
enum LineCol { LnEvent, LnName, LnFrom, LnTo, LnSeq, LnUseDate, LnCount, LnDaeso, LnStatus, LnOutlet, LnMenu };
enum CouponCol { CpNo, CpEvent, CpName, CpSeq, CpFrom, CpTo, CpUser, CpMobile, CpSold, CpUsed, CpRemarks };

// Lines still valid today, with function code 3 and status Y, that start within the search period.
// When the event number parameter is null, every banquet matches. The procedure name is empty.
app::GridEditDecl lineList() {
    return {.sql = coupons::LineSelect() + coupons::LineFrom() +
                   QStringLiteral("WHERE A.DATE_TO >= :aToday AND B.FUNC_CODE = '3' "
                                  "AND (:aEventNo IS NULL OR A.EVENT_NO = :aEventNo) "
                                  "AND B.START_DATE BETWEEN :aFrom AND :aTo AND B.STATUS_CODE = 'Y' "
                                  "ORDER BY B.START_DATE, A.EVENT_NO, B.KEY_SEQ"),
            .columns = coupons::LineColumns(),
            .procName = QString()};
}

// Columns are named after the BA040MS fields the coupon query selects; the sold quantity is
// carried in BIRTH_DAY.
QList<platform::GridColumn> couponColumns() {
    return {cols::Text("MEMBER_NO", QStringLiteral("쿠폰번호"), 85),
            cols::Text("MAIN_MEMBER_NO", QStringLiteral("연회번호"), 85),
            cols::Text("EVENT_NAME", QStringLiteral("연회명"), 150),
            cols::Integer("PASSWORD_NO", QStringLiteral("일련번호"), 60),
            cols::Date("USE_DATE_FROM", QStringLiteral("유효기간(From)"), 95),
            cols::Date("USE_DATE_TO", QStringLiteral("유효기간(To)"), 95),
            cols::Text("COMPANY_NAME", QStringLiteral("이용자"), 80),
            cols::Text("MOBILE_TEL", QStringLiteral("핸드폰번호"), 100),
            cols::Integer("BIRTH_DAY", QStringLiteral("판매수량"), 60),
            cols::Integer("USE_QTY", QStringLiteral("이용수량"), 60),
            cols::Text("MEMBER_REMARK", QStringLiteral("비 고"), 150)};
}

// Change history columns; the change time is shown through a 9999-99-99 99:99:99 mask.
QList<platform::GridColumn> historyColumns() {
    return {cols::Text("COUPON_NO", QStringLiteral("쿠폰번호"), 85),
            cols::Integer("SEQ_NO", QStringLiteral("순번"), 40),
            cols::Text("H_GUBUN", QStringLiteral("상태구분"), 60),
            cols::Text("EVENT_NO", QStringLiteral("연회번호"), 85),
            cols::Text("EVENT_NAME", QStringLiteral("연회명"), 150),
            cols::Date("DATE_FROM", QStringLiteral("유효기간(From)"), 95),
            cols::Date("DATE_TO", QStringLiteral("유효기간(To)"), 95),
            cols::Text("USER_NAME", QStringLiteral("이용자"), 80),
            cols::Integer("USE_INWON", QStringLiteral("인원"), 50),
            cols::Text("MOBILE_NUMBER", QStringLiteral("핸드폰번호"), 100),
            cols::Text("REMARKS", QStringLiteral("비 고"), 150),
            cols::Text("U_EMP_NO", QStringLiteral("변경자사번"), 80),
            cols::Text("U_DATE", QStringLiteral("변경일시"), 130).withFormat(QStringLiteral("9999-99-99 99:99:99"))};
}

// The first code of a site setting, or an empty string when none is set.
QString firstCode(const char *key) {
    const QStringList codes = app::SiteSettings::codes(key);
    return codes.isEmpty() ? QString() : codes.first();
}

} // namespace fei070_detail

namespace d7 = fei070_detail;
namespace cp = coupons;

TfrmFEI070::TfrmFEI070(QWidget *parent) : CouponScreen(d7::lineList(), d7::couponColumns(), d7::historyColumns(), parent) {
    setObjectName(QStringLiteral("frmFEI070"));
    setWindowTitle(QStringLiteral("여행사 모바일쿠폰 발송"));
    edt_Sale_Date_From = cp::PeriodEdit("edt_Sale_Date_From", d7::kSearchMask);
    edt_Sale_Date_To = cp::PeriodEdit("edt_Sale_Date_To", d7::kSearchMask);
    addSearchField(new QLabel(QStringLiteral("이용기간")));
    addSearchField(edt_Sale_Date_From);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(edt_Sale_Date_To);

    edt_CouponNo = cp::Edit("edt_CouponNo", 10);
    edt_CouponNo->setReadOnly(true);
    edt_Inwon = cp::Edit("edt_Inwon", 4, 60);
    chk_CouponCancel = new QCheckBox(QStringLiteral("쿠폰취소"));
    chk_CouponCancel->setObjectName(QStringLiteral("chk_CouponCancel"));
    addPanelRow(QStringLiteral("쿠폰번호"), edt_CouponNo);
    addPanelRow(QStringLiteral("이 용 자"), edt_User);
    addPanelRow(QStringLiteral("이용인원"), edt_Inwon, 1);
    addPanelPeriod();
    addPanelRow(QStringLiteral("핸 드 폰"), edt_MmsMobileNo);
    addPanelRow(QStringLiteral("비     고"), MemoRemarks, 3, Qt::AlignTop);
    addPanelField(chk_CouponCancel);
    finishPanel();

    for (QWidget *w : {static_cast<QWidget *>(edt_Sale_Date_From), static_cast<QWidget *>(edt_Sale_Date_To),
                       static_cast<QWidget *>(edt_Inwon)})
        bindEditField(w);
    // The tab order fits the added fields between the base's own fields and ends on the send
    // button.
    setTabOrder(edt_Event_No, edt_Sale_Date_From);
    setTabOrder(edt_Sale_Date_From, edt_Sale_Date_To);
    setTabOrder(edt_User, edt_Inwon);
    setTabOrder(edt_Inwon, edt_DateFrom);
    setTabOrder(edt_DateFrom, edt_DateTo);
    setTabOrder(edt_DateTo, edt_MmsMobileNo);
    setTabOrder(edt_MmsMobileNo, MemoRemarks);
    setTabOrder(MemoRemarks, chk_CouponCancel);
    setTabOrder(chk_CouponCancel, bbt_MmsSend);

    // The click is routed through runHandler like the screen's other handlers.
    connect(chk_CouponCancel, &QCheckBox::clicked, this, [this] { runHandler([this] { chk_CouponCancelClick(); }); });

    // A handed-over banquet is searched over its own dates.
    onHandOver([this](const QString &eventNo) {
        edt_Event_No->setText(eventNo.trimmed());
        db::Query q(app::Db(), QStringLiteral("SELECT DATE_FROM, DATE_TO FROM FA010MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo.trimmed());
        q.open();
        // Dates are copied only when both stored dates are valid; otherwise the period keeps its
        // values and the search still runs.
        if (!q.eof() && app::IsYmdDate(q.str(QStringLiteral("DATE_FROM"))) &&
            app::IsYmdDate(q.str(QStringLiteral("DATE_TO")))) {
            edt_Sale_Date_From->setValue(q.str(QStringLiteral("DATE_FROM")));
            edt_Sale_Date_To->setValue(q.str(QStringLiteral("DATE_TO")));
        }
        q.close();
        runHandler([this] { bbtSearchClick(); });
    });
}

void TfrmFEI070::FormShow() {
    TfrmZZI080::FormShow();
    // The default period runs from two days before today to today.
    edt_Sale_Date_From->setValue(app::AddDaysYmd(app::TodayYmd(), -2));
    edt_Sale_Date_To->setValue(app::TodayYmd());
}

void TfrmFEI070::bbtSearchClick() {
    const QString from = edt_Sale_Date_From->value();
    const QString to = edt_Sale_Date_To->value();
    // Both ends must be valid dates, with from not after to; both are YYYYMMDD strings, so string
    // order is date order.
    if (!app::IsYmdDate(from) || !app::IsYmdDate(to) || from > to) {
        platform::ErrorBox(QStringLiteral("이용기간을 확인하세요."));
        edt_Sale_Date_From->setFocus();
        return;
    }
    // Lines ending before today are excluded whatever the period.
    qryQuery().setParam(QStringLiteral("aToday"), app::TodayYmd());
    qryQuery().setParam(QStringLiteral("aEventNo"), edt_Event_No->text().trimmed());
    qryQuery().setParam(QStringLiteral("aFrom"), from);
    qryQuery().setParam(QStringLiteral("aTo"), to);
    searchLines();
}

void TfrmFEI070::loadCoupons() {
    const int row = rgrGrid->currentRow();
    // With no current line, both lower grids are emptied.
    if (rgrGrid->rowCount() == 0 || row < 0) {
        rgrGridDetail->clearRows();
        rgrGridHistory->clearRows();
        return;
    }
    // Coupons numbered from 46 for the line's event and sequence. USE_QTY sums P sales at the
    // first coupon outlet from the first use-from setting onward, matched on event and coupon
    // number.
    db::Query q(app::Db(),
                QStringLiteral("SELECT B.MEMBER_NO, B.MAIN_MEMBER_NO, A.EVENT_NAME, B.PASSWORD_NO, B.USE_DATE_FROM, "
                               "B.USE_DATE_TO, B.COMPANY_NAME, FN_ZA010MS_04(B.MOBILE_TEL) AS MOBILE_TEL, B.BIRTH_DAY, "
                               "(SELECT COALESCE(SUM(I.SALE_QTY), 0) FROM IA010MS I WHERE I.LINE_KIND = 'P' "
                               "AND I.UPJANG_CODE = :aOutlet AND I.SALE_DATE >= :aUseFrom "
                               "AND I.ACCEPT_MEMBER_NO = B.MAIN_MEMBER_NO AND I.MEMBER_NO = B.MEMBER_NO) AS USE_QTY, "
                               "B.MEMBER_REMARK FROM BA040MS B LEFT JOIN FA010MS A ON A.EVENT_NO = B.MAIN_MEMBER_NO "
                               "WHERE B.MEMBER_NO LIKE '46%' AND B.MAIN_MEMBER_NO = :aEventNo AND B.PASSWORD_NO = :aSeqNo "
                               "ORDER BY B.MEMBER_NO"));
    q.setParam(QStringLiteral("aOutlet"), d7::firstCode(app::site::CouponUseOutlet));
    q.setParam(QStringLiteral("aUseFrom"), d7::firstCode(app::site::CouponUseFrom));
    q.setParam(QStringLiteral("aEventNo"), rgrGrid->cell(row, d7::LnEvent));
    q.setParam(QStringLiteral("aSeqNo"), rgrGrid->cell(row, d7::LnSeq));
    loadQuietly(rgrGridDetail, q);
    // The history then follows whichever coupon is current after the load.
    loadHistory();
}

void TfrmFEI070::loadHistory() {
    const int row = rgrGridDetail->currentRow();
    // With no current coupon, the history is emptied.
    if (rgrGridDetail->rowCount() == 0 || row < 0) {
        rgrGridHistory->clearRows();
        return;
    }
    db::Query q(app::Db(), QStringLiteral("SELECT COUPON_NO, SEQ_NO, H_GUBUN, EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, "
                                          "USER_NAME, USE_INWON, FN_ZA010MS_04(MOBILE_NUMBER) AS MOBILE_NUMBER, REMARKS, "
                                          "U_EMP_NO, U_DATE FROM FE070MS WHERE COUPON_NO = :aCouponNo ORDER BY SEQ_NO"));
    q.setParam(QStringLiteral("aCouponNo"), rgrGridDetail->cell(row, d7::CpNo));
    cp::FillGrid(rgrGridHistory, q);
}

void TfrmFEI070::rgrGridDblClick() {
    const int row = rgrGrid->currentRow();
    // A new coupon is opened only for a line of status Y that has no coupons loaded yet; otherwise
    // the double click does nothing.
    if (row < 0 || rgrGrid->cell(row, d7::LnStatus) != QLatin1String("Y") || rgrGridDetail->rowCount() > 0)
        return;
    openNewCoupon();
}

void TfrmFEI070::openNewCoupon() {
    const int row = rgrGrid->currentRow();
    edt_CouponNo->clear();
    edt_User->clear();
    edt_MmsMobileNo->clear();
    MemoRemarks->clear();
    // A new coupon has nothing to cancel.
    chk_CouponCancel->setChecked(false);
    chk_CouponCancel->setEnabled(false);
    // Both period ends take the line's use date, and the head count takes the line's count.
    edt_DateFrom->setValue(rgrGrid->cell(row, d7::LnUseDate));
    edt_DateTo->setValue(rgrGrid->cell(row, d7::LnUseDate));
    edt_Inwon->setText(rgrGrid->cell(row, d7::LnCount));
    pan_Mobille->show();
    edt_User->setFocus();
}

void TfrmFEI070::rgrGridDetailDblClick() {
    const int row = rgrGridDetail->currentRow();
    // A coupon whose end date refusesEnded turns down is not opened.
    if (row < 0 || refusesEnded(rgrGridDetail->cell(row, d7::CpTo)))
        return;
    chk_CouponCancel->setChecked(false);
    // An existing coupon can be cancelled, so the box is enabled but starts unchecked.
    chk_CouponCancel->setEnabled(true);
    edt_CouponNo->setText(rgrGridDetail->cell(row, d7::CpNo));
    edt_User->setText(rgrGridDetail->cell(row, d7::CpUser));
    edt_Inwon->setText(rgrGridDetail->cell(row, d7::CpSold));
    edt_DateFrom->setValue(rgrGridDetail->cell(row, d7::CpFrom));
    edt_DateTo->setValue(rgrGridDetail->cell(row, d7::CpTo));
    edt_MmsMobileNo->setText(rgrGridDetail->cell(row, d7::CpMobile));
    MemoRemarks->setPlainText(rgrGridDetail->cell(row, d7::CpRemarks));
    pan_Mobille->show();
    edt_MmsMobileNo->setFocus();
}

void TfrmFEI070::chk_CouponCancelClick() {
    // Checking cancel moves the period end to yesterday; unchecking leaves it as it is.
    if (chk_CouponCancel->isChecked())
        edt_DateTo->setValue(app::YesterdayYmd());
}

void TfrmFEI070::bbt_MmsSendClick() {
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    // Cancellation applies only to an existing coupon; with an empty coupon number, a checked box
    // is ignored and a send is made.
    const bool cancel = chk_CouponCancel->isChecked() && !edt_CouponNo->text().trimmed().isEmpty();
    if (!cancel) {
        // A send checks the user, head count, mobile number and period; a cancellation only needs
        // a valid end date.
        checkUserName();
        if (const QString t = cp::HeadCountRefusal(edt_Inwon->text()); !t.isEmpty())
            refuse(t, edt_Inwon);
        checkMobile();
        checkPeriod();
    } else if (!app::IsYmdDate(edt_DateTo->value())) {
        refuse(QStringLiteral("사용기간을 확인하세요."), edt_DateTo);
    }
    // Every send and cancellation adds a history row of the banquet.
    const QString eventNo = rgrGrid->cell(row, d7::LnEvent);
    db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE070MS WHERE EVENT_NO = :e"),
                          .params = {{QStringLiteral("e"), eventNo}},
                          .what = QStringLiteral("연회번호 %1의 쿠폰 발송").arg(eventNo)};
    sendThrough(QStringLiteral("PR_FEI070_01"), stored, [&](db::StoredProc &p) {
        p.setParam(QStringLiteral("AGUBUN"), cancel ? QStringLiteral("C") : QStringLiteral("I"));
        p.setParam(QStringLiteral("ACOUPONNO"), edt_CouponNo->text().trimmed());
        p.setParam(QStringLiteral("AEVENTNO"), rgrGrid->cell(row, d7::LnEvent));
        p.setParam(QStringLiteral("AEVENTNAME"), rgrGrid->cell(row, d7::LnName));
        p.setParam(QStringLiteral("ASEQNO"), rgrGrid->cell(row, d7::LnSeq));
        p.setParam(QStringLiteral("AUSEINWON"), edt_Inwon->text().trimmed());
        p.setParam(QStringLiteral("ADAESOGUBUN"), rgrGrid->cell(row, d7::LnDaeso));
    });
}

void TfrmFEI070::closePanel() {
    CouponScreen::closePanel();
    // The cancel box is reset whenever the panel closes, so the next opening starts without it.
    chk_CouponCancel->setChecked(false);
}

} // namespace customers
