/*
 * Lists the package reservations checked in over a period, one row per reservation, with any
 * voucher already linked to it, and lets the mobile number and reason be typed into the grid. The
 * declaration below feeds the TfrmZZI080 frame, which runs the query and logs edited rows.
 * bbtSearchClick fills the query's parameters before the frame searches. bbtSaveClick checks every
 * changed row, hands the batch to the frame's save, then cancels and searches again.
 */
#include "customers/fei080_gondola_vouchers.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "customers/coupon_support.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>

namespace customers {

namespace cols = platform::cols;

namespace fei080_detail {

// Grid column positions in the order of the declared columns, so VcMobile is 6 and VcRemarks 8; a
// column added or moved in voucherList must be matched here.
enum VoucherCol { VcRegDate, VcRsv, VcGuest, VcType, VcIn, VcOut, VcMobile, VcCoupon, VcRemarks, VcSent };

// A reservation shows once: its first room's first stay day.
app::GridEditDecl voucherList() {
    // REG_DATE is only the search day passed in as :aToday. The two MIN subqueries pick the lowest
    // MANAGE_NO and, within it, the lowest SALE_DATE. Only MOBILE_TEL and REMARKS can be edited,
    // capped at 20 and 50 characters.
    return {.sql = QStringLiteral(
                "SELECT :aToday AS REG_DATE, D.RSV_NO, D.GUEST_NAME, D.GUEST_TYPE, D.CHECKIN_DATE, D.CHECKOUT_DATE, "
                "FN_ZA010MS_04(V.MOBILE_TEL) AS MOBILE_TEL, V.MEMBER_NO AS COUPON_NO, V.MEMBER_REMARK AS REMARKS, "
                "V.U_DATE FROM DA010MS D "
                "LEFT JOIN BA040MS V ON V.MEMBER_NO LIKE '50%' AND V.CAP_MEMBER_NO = D.RSV_NO "
                "WHERE D.CHECKIN_DATE BETWEEN :aFrom AND :aTo AND SUBSTR(D.GUEST_TYPE, 1, 1) IN ('6', '7') "
                "AND (:aRsvNo IS NULL OR D.RSV_NO LIKE :aRsvNo) "
                "AND D.MANAGE_NO = (SELECT MIN(X.MANAGE_NO) FROM DA010MS X WHERE X.RSV_NO = D.RSV_NO) "
                "AND D.SALE_DATE = (SELECT MIN(X.SALE_DATE) FROM DA010MS X WHERE X.RSV_NO = D.RSV_NO "
                "AND X.MANAGE_NO = D.MANAGE_NO) "
                "ORDER BY D.CHECKIN_DATE, D.RSV_NO"),
            .columns = {cols::Date("REG_DATE", QStringLiteral("등록일자"), 85).withReadOnly(),
                        cols::Text("RSV_NO", QStringLiteral("예약번호"), 90).withReadOnly(),
                        cols::Text("GUEST_NAME", QStringLiteral("투숙객명"), 90).withReadOnly(),
                        cols::Text("GUEST_TYPE", QStringLiteral("우대구분"), 60).withReadOnly(),
                        cols::Date("CHECKIN_DATE", QStringLiteral("체크인일자"), 85).withReadOnly(),
                        cols::Date("CHECKOUT_DATE", QStringLiteral("체크아웃일자"), 85).withReadOnly(),
                        cols::Text("MOBILE_TEL", QStringLiteral("핸드폰번호"), 110).withMaxLength(20),
                        cols::Text("COUPON_NO", QStringLiteral("쿠폰번호"), 90).withReadOnly(),
                        cols::Text("REMARKS", QStringLiteral("비고"), 200).withMaxLength(50),
                        cols::Text("U_DATE", QStringLiteral("발송일시"), 130)
                            .withReadOnly()
                            .withFormat(QStringLiteral("9999-99-99 99:99:99"))},
            .procName = QStringLiteral("PR_FEI080_01")};
}

} // namespace fei080_detail

using namespace fei080_detail;

TfrmFEI080::TfrmFEI080(QWidget *parent) : TfrmZZI080(voucherList(), parent) {
    setObjectName(QStringLiteral("frmFEI080"));
    setWindowTitle(QStringLiteral("곤도라 PKG 대체이용권 등록"));
    offerChangesOnly();
    edt_Sale_Date_From = coupons::PeriodEdit("edt_Sale_Date_From", QStringLiteral("!9999-!99-99;0; "));
    edt_Sale_Date_To = coupons::PeriodEdit("edt_Sale_Date_To", QStringLiteral("!9999-!99-99;0; "));
    wedt_RsvNo = coupons::Edit("wedt_RsvNo", 10, 100);
    addSearchField(new QLabel(QStringLiteral("체크인일자")));
    addSearchField(edt_Sale_Date_From);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(edt_Sale_Date_To);
    addSearchField(new QLabel(QStringLiteral("예약번호")));
    addSearchField(wedt_RsvNo);
    for (QWidget *w : {static_cast<QWidget *>(edt_Sale_Date_From), static_cast<QWidget *>(edt_Sale_Date_To),
                       static_cast<QWidget *>(wedt_RsvNo)})
        bindEditField(w);
    setTabOrder(edt_Sale_Date_From, edt_Sale_Date_To);
    setTabOrder(edt_Sale_Date_To, wedt_RsvNo);
}

void TfrmFEI080::FormShow() {
    TfrmZZI080::FormShow();
    // These defaults are set after the frame's own FormShow, so the period opens as yesterday
    // through today.
    edt_Sale_Date_From->setValue(app::YesterdayYmd());
    edt_Sale_Date_To->setValue(app::TodayYmd());
}

void TfrmFEI080::bbtSearchClick() {
    const QString from = edt_Sale_Date_From->value();
    const QString to = edt_Sale_Date_To->value();
    // The dates are compared as strings, which orders them correctly because both are fixed-width
    // year-month-day digits. A reversed or malformed period returns focus to the start date
    // without searching.
    if (!app::IsYmdDate(from) || !app::IsYmdDate(to) || from > to) {
        platform::ErrorBox(QStringLiteral("체크인일자를 확인하세요."));
        edt_Sale_Date_From->setFocus();
        return;
    }
    // Six characters or more restrict the list to the numbers ending with them.
    const QString rsv = wedt_RsvNo->text().trimmed();
    qryQuery().setParam(QStringLiteral("aToday"), app::TodayYmd());
    qryQuery().setParam(QStringLiteral("aFrom"), from);
    qryQuery().setParam(QStringLiteral("aTo"), to);
    // Fewer than six characters give a null parameter, which the :aRsvNo IS NULL branch turns into
    // no filter. For example, "12345" lists every reservation in the period, while "123456"
    // becomes "%" plus likeLiteral("123456").
    qryQuery().setParam(QStringLiteral("aRsvNo"),
                        rsv.size() >= 6 ? QStringLiteral("%") + db::dialect::likeLiteral(rsv) : QString());
    TfrmZZI080::bbtSearchClick();
}

void TfrmFEI080::bbtSaveClick() {
    app::guardButton(bbtSave);
    // Posts the cell being edited so that its change is in the change log before the loop reads
    // it.
    rgrGrid->post();
    // Every changed row is checked before anything is sent; the first
    // failing one is selected.
    const int rowIdCol = rgrGrid->columnCount() - 1;
    for (const app::ChangeLogEntry &e : changeLog().entries()) {
        if (e.state == platform::RowState::Deleted)
            continue;
        int row = -1;
        for (int r = 0; r < rgrGrid->rowCount() && row < 0; ++r)
            if (rgrGrid->cell(r, rowIdCol) == QString::number(e.rowId))
                row = r;
        if (row < 0)
            continue;
        QString refusal;
        int column = VcRemarks;
        // The reason is measured in CP949 bytes, where a Hangul syllable counts two. One syllable
        // (2 bytes) or three Latin letters (3 bytes) are refused; two syllables (4 bytes) pass.
        // The mobile is checked only after the reason passes.
        if (platform::cp949::byteLength(rgrGrid->cell(row, VcRemarks).trimmed()) <= 3) {
            refusal = QStringLiteral("곤도라 대체쿠폰 발송사유를 입력하세요");
        } else if (const QString m = coupons::MobileRefusal(rgrGrid->cell(row, VcMobile)); !m.isEmpty()) {
            refusal = m;
            column = VcMobile;
        }
        if (!refusal.isEmpty()) {
            platform::ErrorBox(refusal);
            rgrGrid->setCurrentCell(row, column);
            rgrGrid->setFocus();
            app::silentAbort();
        }
    }
    TfrmZZI080::bbtSaveClick();
    // The numbers and sending times the database gave.
    TfrmZZI080::bbtCancelClick();
    // The search reuses the period and reservation filter still in the fields, so the refreshed
    // list covers the same rows.
    bbtSearchClick();
}

} // namespace customers
