// "계약금": a deposit of the group's money on the shown contract. The date of
// the deposit is confirmed first (TfrmFAI011; it is kept for the next
// deposit), then the payment dialog takes the money and stores it, and with
// it raises the contract's deposit and version in its own transaction. The
// screen then shows the stored deposit and goes on with the new version.
#include "contracts/fai010_screen.h"

#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai011_deposit_date.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh010_payment_dialog.h"

#include <QPushButton>

namespace contracts {

namespace fai010_deposit_detail {

const QString kDepositUpjang = QStringLiteral("6001");

struct StoredDeposit {
    qint64 amount = 0;
    qint64 version = 0;
};

StoredDeposit storedDeposit(db::Connection &c, const QString &eventNo) {
    db::Query q(c, QStringLiteral("SELECT COALESCE(PRE_ACCEPT_AMT, 0) AS AMT, ROW_VERSION FROM FA010MS "
                                  "WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    StoredDeposit d;
    if (!q.eof()) {
        d.amount = q.int64(QStringLiteral("AMT"));
        d.version = q.int64(QStringLiteral("ROW_VERSION"));
    }
    return d;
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
    {
        TfrmFAI011 dateDialog(this);
        if (dateDialog.exec() == QDialog::Accepted)
            m_depositSaleDate = dateDialog.SaleDate;
    }
    const StoredDeposit before = storedDeposit(app::Db(), eventNo);
    settlement::TfrmFDH010 pay(this);
    pay.SaleDate = m_depositSaleDate;
    pay.UpjangCode = kDepositUpjang;
    pay.BillNo = QString();   // the payment save draws it inside its transaction
    pay.Purpose = settlement::PaymentPurpose::Deposit;
    pay.EventNo = eventNo;
    pay.MemberNo = wedt_Member_No->text();
    if (pay.exec() != QDialog::Accepted)
        return;
    const StoredDeposit after = storedDeposit(app::Db(), eventNo);
    edt_Pre_Accept_Amt->setValue(after.amount);
    // The deposit is stored: it is no input of this screen, and the
    // version it raised is this screen's own, unless another workstation
    // had changed the contract before (its save then meets that change).
    m_shownAsLoaded.header.insert(QStringLiteral("PRE_ACCEPT_AMT"), QString::number(after.amount));
    if (before.version == m_loadedVersion)
        m_loadedVersion = after.version;
}

} // namespace contracts
