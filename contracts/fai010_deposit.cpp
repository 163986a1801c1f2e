// "계약금": a deposit of the group's money on the shown contract. The date of
// the deposit is confirmed first (TfrmFAI011; it is kept for the next
// deposit), then the payment dialog takes the money and stores it, and with
// it raises the contract's deposit and version in its own transaction. The
// screen then shows the stored deposit and goes on with the version the
// deposit left, but only when nothing else changed the contract since the
// screen loaded it: a change of another workstation meanwhile is met by the
// next save ("다른 사용자가 이 연회계약을 먼저 변경했습니다"), never written over.
// A cancelled contract or a closed event takes no deposit: said before any
// dialog, and refused again by the save.
#include "contracts/fai010_screen.h"

#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai011_deposit_date.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/event_refusal.h"
#include "settlement/fdh010_payment_dialog.h"

#include <QPushButton>

namespace contracts {

namespace fai010_deposit_detail {

const QString kDepositUpjang = QStringLiteral("6001");

qint64 storedDeposit(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(PRE_ACCEPT_AMT, 0) AS AMT FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return q.eof() ? 0 : q.int64(QStringLiteral("AMT"));
}

} // namespace fai010_deposit_detail

using namespace fai010_deposit_detail;

void TfrmFAI010::bbt_DepositClick() {
    app::guardButton(bbt_Deposit);
    const QString eventNo = shownEventNo();
    // The money is kept under the contract's number: a contract not stored
    // yet may still be stored under another one by its first save.
    if (m_loadedVersion <= 0) {
        platform::ErrorBox(QStringLiteral("계약을 먼저 저장하신 후 계약금을 입력하세요."));
        return;
    }
    // Money on a cancelled or closed contract could be neither applied nor
    // returned: the stored state decides, and a cancel prepared on the
    // screen counts as well.
    if (!msk_Cancel_Date->value().trimmed().isEmpty()) {
        platform::ErrorBox(QStringLiteral("취소된 연회입니다: %1").arg(eventNo));
        return;
    }
    try {
        const QString refusal = settlement::EventMoneyRefusal(app::Db(), eventNo);
        if (!refusal.isEmpty()) {
            platform::ErrorBox(refusal);
            return;
        }
    } catch (const db::DbError &e) {
        platform::ErrorBox(settlement::FailureText(QStringLiteral("계약 상태를 읽지 못했습니다."), e));
        return;
    }
    {
        TfrmFAI011 dateDialog(this);
        if (dateDialog.exec() == QDialog::Accepted)
            m_depositSaleDate = dateDialog.SaleDate;
    }
    settlement::TfrmFDH010 pay(this);
    pay.SaleDate = m_depositSaleDate;
    pay.UpjangCode = kDepositUpjang;
    pay.BillNo = QString();   // the payment save draws it inside its transaction
    pay.Purpose = settlement::PaymentPurpose::Deposit;
    pay.EventNo = eventNo;
    pay.MemberNo = wedt_Member_No->text();
    if (pay.exec() != QDialog::Accepted)
        return;
    // The deposit is stored: it is no input of this screen. The versions it
    // raised are this screen's own only when the save found the version
    // this screen loaded (read under the event's lock in its transaction).
    m_loadedVersion = pay.SaveResult.contractVersionFor(m_loadedVersion);
    const qint64 amount = storedDeposit(app::Db(), eventNo);
    edt_Pre_Accept_Amt->setValue(amount);
    m_shownAsLoaded.header.insert(QStringLiteral("PRE_ACCEPT_AMT"), QString::number(amount));
}

} // namespace contracts
