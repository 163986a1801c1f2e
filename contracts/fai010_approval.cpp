/*
 * Decides whether the logged-in employee may sign the shown contract and, if so, marks the
 * sign-off on the screen's fields. ApprovalAuthority reads the employee's approver level and
 * numeric authority. bbt_ApprovalClick checks the contract's level against them and runs the
 * TfrmFAI930 dialog, which reports PasswordMatched and a remark. It then fills the confirm date,
 * signer and remark and, under the credit steps, the intermediate fields, before showing the text
 * from approvalNotice.
 */
#include "contracts/fai010_approval.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "contracts/fai930_approval_dialog.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>
#include <QPushButton>

namespace contracts {

namespace fai010 {

ApprovalAuthorityResult ApprovalAuthority(db::Connection &c, const QString &empNo) {
    ApprovalAuthorityResult r;
    // No employee number means no authority, and the database is not asked.
    if (empNo.isEmpty())
        return r;
    // Several staff rows can share the first eight characters; ordering by the full number makes
    // the lowest one's level the answer.
    db::Query q(c, QStringLiteral("SELECT Z.DETAIL, Z.ITEM1 FROM ZX010MS Z, AD010MS A "
                                  "WHERE Z.HEAD = 'F0012' AND Z.DETAIL = A.LEVEL_CODE "
                                  "AND SUBSTR(A.SALES_EMP_NO, 1, 8) = :emp ORDER BY A.SALES_EMP_NO"));
    q.setParam(QStringLiteral("emp"), empNo);
    q.open();
    if (q.eof())
        return r;
    r.levelCode = q.str(QStringLiteral("DETAIL"));
    bool ok = false;
    // An ITEM1 of " 3 " trims to authority 3; an empty or non-numeric ITEM1 fails the parse and
    // gives 0.
    const qint64 n = q.str(QStringLiteral("ITEM1")).trimmed().toLongLong(&ok);
    r.authority = ok ? n : 0;
    return r;
}

QString approvalNotice(const QString &eventName) {
    return QStringLiteral("저장 하시면 \r\n") + eventName + QStringLiteral(" 건의 결재가 확정됩니다.");
}

} // namespace fai010

void TfrmFAI010::bbt_ApprovalClick() {
    app::guardButton(bbt_Approval);
    const QString level = Level_Approve->code();
    if (level.isEmpty() || level == fai010::kLevelQuoting) {
        // Nothing to sign: say why instead of doing nothing in silence. An
        // approved contract is shown at "001" too.
        platform::ErrorBox(!msk_Confirm_Date->value().isEmpty()
                               ? QStringLiteral("이미 결재된 계약건입니다.")
                               : QStringLiteral("결재요청건이 아닙니다.\r\n결재수준을 선택하여 저장한 후 결재하세요."));
        return;
    }
    const QString loginEmpNo = app::Running().LoginEmpNo;
    const fai010::ApprovalAuthorityResult who = fai010::ApprovalAuthority(app::Db(), loginEmpNo);
    if (who.authority < 1) {
        platform::ErrorBox(QStringLiteral("결재권자가 아닙니다."));
        return;
    }
    const bool creditManager = who.levelCode == fai010::kCreditManagerLevel;
    const bool creditSteps = m_profile.creditAndInterimApproval;
    // Under the credit steps, a credit request may be signed only by the credit manager, and the
    // credit manager may sign only credit requests.
    if (creditSteps && level == fai010::kLevelCreditRequest && !creditManager) {
        platform::ErrorBox(QStringLiteral("여신관리 결재요청건입니다."));
        return;
    }
    if (creditSteps && level != fai010::kLevelCreditRequest && creditManager) {
        platform::ErrorBox(QStringLiteral("판촉 결재요청건입니다."));
        return;
    }

    TfrmFAI930 dialog(this);
    const int answer = dialog.exec();
    // A query error inside the dialog is rethrown before the answer is looked at, so it surfaces
    // even when the dialog was cancelled.
    if (dialog.queryError())
        throw *dialog.queryError();
    if (answer != QDialog::Accepted)
        return;
    if (!dialog.PasswordMatched) {
        platform::ErrorBox(QStringLiteral("비밀번호가 일치하지 않습니다\r\n계약건의 결재를 하실수 없습니다"));
        return;
    }

    const QString today = app::TodayYmd();
    const QString earlierApprover = PassWord->text();
    // PassWord carries the signer's employee number; its earlier value is kept for the credit
    // manager's branch below.
    PassWord->setText(loginEmpNo);
    Confirm_Remarks->setText(dialog.Remarks);
    if (!creditSteps) {
        // Every approver with an authority approves at once.
        msk_Confirm_Date->setValue(today);
    } else if (lbl_item->text() != fai010::kChargeCredit) {
        msk_Confirm_Date->setValue(today);
    } else if (!creditManager) {
        // A credit contract is signed last by the credit manager.
        msk_Confirm_Date->setValue(QString());
        // The contract moves to the credit request level with no confirm date, so the next
        // sign-off must pass the credit-manager check above.
        Level_Approve->setCode(fai010::kLevelCreditRequest);
    } else {
        msk_Confirm_Date->setValue(today);
        // The credit manager confirms but leaves the earlier signer's number in PassWord.
        PassWord->setText(earlierApprover);
    }
    // This runs after the branches above and overrides them: an authority of 1 or 2 only records
    // the intermediate sign-off and empties the confirm date and signer.
    if (creditSteps && who.intermediateOnly()) {
        wedt_mid_confirm_no->setText(loginEmpNo);
        wedt_mid_confirm_date->setText(today);
        msk_Confirm_Date->setValue(QString());
        PassWord->clear();
    }
    // Only the screen's fields have changed here; the notice tells the user that saving makes the
    // sign-off final.
    platform::InfoBox(fai010::approvalNotice(wedt_Event_Name->text()));
}

} // namespace contracts
