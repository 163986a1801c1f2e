// The contract screen's actions beside the contract itself: the hand-overs
// of the shown number (contract print, mobile coupons, staff registration),
// the key-person registration of the group's contact, and the preparation
// of a cancel that the next save writes.
#include "contracts/fai010_screen.h"
#include "contracts/fai920_staff_dialog.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_revision.h"
#include "db/collected_charges.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/settlement_figures.h"

#include <QPushButton>
#include <stdexcept>

namespace contracts {

namespace fai010_side_detail {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kCancelFailed = QStringLiteral("계약 취소 처리에 실패 하였습니다.");

// The question before a cancel: what the group owes on the banquet and
// what it holds as a deposit, both of which a cancelled contract no longer
// takes or gives back.
QString cancelQuestionText(const settlement::SettlementFigures &f) {
    QString text = QStringLiteral("이 계약의 결재잔액은 %1원, 계약금(선수잔액)은 %2원입니다.\r\n")
                       .arg(platform::formatThousands(f.remain), platform::formatThousands(f.depositBalance));
    if (f.depositBalance > 0)
        text += QStringLiteral("취소된 계약의 계약금은 선수금대체로 쓸 수 없고, 환불하는 화면도 없습니다.\r\n");
    return text + QStringLiteral("계약을 취소하시겠습니까?");
}

// A refusal of the cancel: its own box has been shown; the failure box follows.
struct CancelRefused : std::runtime_error {
    CancelRefused() : std::runtime_error("cancel refused") {}
};

} // namespace fai010_side_detail

using namespace fai010_side_detail;

void TfrmFAI010::connectSideActions() {
    bindButton(BitBtn5, [this] { BitBtn5Click(); });
    bindButton(bbtEventMobileCoupon, [this] { bbtEventMobileCouponClick(bbtEventMobileCoupon); });
    bindButton(bbtMobileCoupon, [this] { bbtEventMobileCouponClick(bbtMobileCoupon); });
    bindButton(bbt_Staff_Regist, [this] { bbt_Staff_RegistClick(); });
    enableOnlyWhen(bbt_Staff_Regist, [this] { return m_canRegisterStaff; });
    // Like the lookup buttons beside the header fields, the key-person
    // button is clicked, never stopped on by Tab or Enter through the fields.
    BitBtn7->setFocusPolicy(Qt::NoFocus);
    bindButton(BitBtn7, [this] { BitBtn7Click(); });
    bindButton(bbt_Contract_Cancel, [this] { bbt_Contract_CancelClick(); });
    bindButton(bbt_Deposit, [this] { bbt_DepositClick(); });
}

// ============================================================== hand-overs

void TfrmFAI010::BitBtn5Click() {
    app::guardButton(BitBtn5);
    HandOverProgram(QStringLiteral("FAS020"), shownEventNo(), QStringLiteral("단체 계약서"));
}

void TfrmFAI010::bbtEventMobileCouponClick(QPushButton *sender) {
    app::guardButton(sender);
    // Either coupon program's tab gives way (the first of them in tab
    // order), and so does an open tab of the program asked for.
    const QString program = sender == bbtMobileCoupon ? QStringLiteral("FEI070") : QStringLiteral("FEI090");
    HandOverProgram(program, shownEventNo(), QStringLiteral("모바일쿠폰발송"),
                    {QStringLiteral("FEI070"), QStringLiteral("FEI090")});
}

void TfrmFAI010::bbt_Staff_RegistClick() {
    app::guardButton(bbt_Staff_Regist);
    if (m_profile.staffDialog) {
        // The dialog's saves are its only effect; nothing comes back.
        TfrmFAI920 dialog(this);
        dialog.exec();
        return;
    }
    HandOverProgram(QStringLiteral("FFI020"), shownEventNo(), QStringLiteral("직원/딜러 등록"));
}

// ============================================================== key person

void TfrmFAI010::BitBtn7Click() {
    app::guardButton(BitBtn7);
    const QString staffNo = wedt_Emp_Contract_No->text().trimmed();
    const QString groupNo = wedt_Member_No->text().trimmed();
    // Without both keys the row could never be found again.
    if (groupNo.isEmpty()) {
        platform::ErrorBox(QStringLiteral("* 단체번호 필수입력사항입니다"));
        wedt_Member_No->setFocus();
        return;
    }
    if (staffNo.isEmpty()) {
        platform::ErrorBox(QStringLiteral("* 계약직원 필수입력사항입니다"));
        wedt_Emp_Contract_No->setFocus();
        return;
    }
    db::Query q(app::Db(), QStringLiteral("SELECT SEQ_NO FROM FB090MS WHERE EMP_NO = :emp AND QUOTATION_NO = :quot "
                                          "ORDER BY SEQ_NO"));
    q.setParam(QStringLiteral("emp"), staffNo).setParam(QStringLiteral("quot"), groupNo);
    q.open();
    const bool found = !q.eof();
    const QString seqNo = found ? q.str(QStringLiteral("SEQ_NO")) : QString();
    q.close();
    const QString question = found ? QStringLiteral("단체가 키맨으로 등록되어 있습니다. 수정하시겠습니까?")
                                   : QStringLiteral("단체를 키맨으로 등록시겠습니까?");
    if (!platform::ConfirmYesNo(question + kLineBreak + QStringLiteral("...")))
        return;
    db::StoredProc p(app::Db(), QStringLiteral("PR_FB090MS_01"));
    p.setParam(QStringLiteral("AEMP_NO"), staffNo);
    p.setParam(QStringLiteral("ASEQ_NO"), found ? seqNo : QStringLiteral("0"));
    p.setParam(QStringLiteral("AQUOTATION_NO"), groupNo);
    p.setParam(QStringLiteral("ACOMPANY_NAME"), wlbl_Member_Name->text());
    p.setParam(QStringLiteral("AID_NO"), QString());
    p.setParam(QStringLiteral("AUPJONG_NAME"), QString());
    p.setParam(QStringLiteral("AUPTAE_NAME"), QString());
    p.setParam(QStringLiteral("AKEYMAN_NAME"), wedt_Cust_Emp_Name->text());
    p.setParam(QStringLiteral("AKEYMAN_TEL"), wedt_Cust_Tel_No->text());
    p.setParam(QStringLiteral("AKEYMAN_HANDPHONE"), wedt_Cust_Mobile_No->text());
    p.setParam(QStringLiteral("AKEYMAN_FAX"), wedt_Cust_Fax_No->text());
    p.setParam(QStringLiteral("AKEYMAN_EMAIL"), wedt_Cust_Email->text());
    p.setParam(QStringLiteral("AKEYMAN_DETAIL"), QString());
    p.setParam(QStringLiteral("AREGIST_YN"), QStringLiteral("Y"));
    p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
    p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
    p.setParam(QStringLiteral("AEDITSTATUS"), found ? QStringLiteral("1") : QStringLiteral("2"));
    // Its own call, outside any transaction; nothing is said on success.
    p.exec();
}

// ============================================================== contract cancel

void TfrmFAI010::bbt_Contract_CancelClick() {
    app::guardButton(bbt_Contract_Cancel);
    try {
        const fai010::StaffRow staff = fai010::staffRowOf(app::Db(), app::Running().LoginEmpNo);
        if (m_profile.cancelUntilFreeze) {
            // Anyone cancels, an approved contract only until the freeze.
            if (!msk_Confirm_Date->value().isEmpty() && !fai010::isPrivilegedCode(staff.salesEmpCode) &&
                !fai010::IsOutsideFreeze(app::Db(), msk_Date_From->value())) {
                platform::ErrorBox(QStringLiteral("취소를 할수 없습니다.") + kLineBreak +
                                   QStringLiteral("계약자 본인만이 계약취소를 할수 있습니다."));
                throw CancelRefused();
            }
        } else if (!fai010::isPrivilegedCode(staff.salesEmpCode)) {
            // The refusal changes nothing: the cancel date as shown is what
            // the next save writes.
            platform::ErrorBox(QStringLiteral(" 취소를 할수 없습니다.") + kLineBreak +
                               QStringLiteral(" 컨벤션파트직원에게 문의하여 계약취소하세요."));
            throw CancelRefused();
        }
        // What the group owes and holds on a stored contract, as stored now:
        // money still owed (결재잔액) is collected or moved first, since a
        // cancelled banquet takes no payment (the save refuses it again
        // under the event's lock); a deposit left is named, since once
        // cancelled it can be neither applied (선수금대체) nor returned.
        if (m_loadedVersion > 0) {
            const settlement::SettlementFigures f = settlement::settlementFigures(app::Db(), shownEventNo());
            if (f.remain > 0) {
                platform::ErrorBox(db::cancelOwedText(shownEventNo(), f.remain));
                return;
            }
            if (!platform::ConfirmYesNo(cancelQuestionText(f)))
                return;
        }
        msk_Confirm_Date->setValue(QString());
        msk_Cancel_Date->setValue(app::TodayYmd());
        for (fai010::LineKind kind : fai010::lineKinds()) {
            platform::Grid *g = lineGrid(kind);
            for (int r = 0; r < g->rowCount(); ++r) {
                setLineField(kind, r, "STATUS_CODE", QStringLiteral("N"));
                setLineField(kind, r, "REVISE", fai010::kReviseChanged);
            }
            // The overview shows the line's first fields in the same places.
            platform::Grid *overview = overviewGrid(kind);
            const int use = fai010::lineKindSpec(kind).columnOf("STATUS_CODE");
            for (int r = 0; r < overview->rowCount(); ++r)
                overview->setCell(r, use, QStringLiteral("N"));
        }
        platform::InfoBox(QStringLiteral("저장 하시면 계약건이 취소 됩니다."));
    } catch (const std::exception &) {
        // A refusal (its own box shown) or a failure of the database.
        platform::ErrorBox(kCancelFailed);
    }
}

} // namespace contracts
