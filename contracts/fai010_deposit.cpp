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
//
// A payment whose COMMIT could not be told ("저장 여부를 확인하지 못했습니다")
// is read back, by the bill it wrote, as soon as its dialog has closed, and
// until it is told, again before the next deposit and the next save of the
// contract: a deposit found stored is shown and never taken a second time,
// and the contract goes on with the version that deposit wrote.
#include "contracts/fai010_screen.h"

#include "app/excel_export.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai011_deposit_date.h"
#include "db/db_log.h"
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

// A payment read back, named by what its check names ("빌번호 9 (20261216,
// 업장 6001)의 결재").
QString storedAfterAllText(const QString &what) { return QStringLiteral("저장되어 있습니다: %1").arg(what); }
QString notStoredText(const QString &what) { return QStringLiteral("저장되지 않았습니다: %1").arg(what); }

} // namespace fai010_deposit_detail

using namespace fai010_deposit_detail;

bool TfrmFAI010::showStoredDeposit(const QString &eventNo) {
    qint64 amount = 0;
    try {
        amount = storedDeposit(app::Db(), eventNo);
    } catch (const db::DbError &e) {
        // Out of reach: what is shown stays, and the deposit in doubt is
        // asked about again before anything else is taken or saved.
        qCWarning(db::dbLog()) << "the deposit of" << eventNo << "could not be read:" << e.message();
        return false;
    }
    edt_Pre_Accept_Amt->setValue(amount);
    m_shownAsLoaded.header.insert(QStringLiteral("PRE_ACCEPT_AMT"), QString::number(amount));
    return true;
}

bool TfrmFAI010::settleDepositInDoubt(DepositAsked asked) {
    if (!m_depositInDoubt.outcomeUnknown || m_depositInDoubtNo != shownEventNo())
        return true;
    db::CommitOutcome outcome = db::CommitOutcome::Unknown;
    {
        const app::WaitCursor wait;
        db::Connection &c = app::Db();
        try {
            if (m_depositInDoubt.check && !c.inTransaction()) {
                c.ensureConnected();
                outcome = m_depositInDoubt.check.stored(c);
            }
        } catch (const std::exception &e) {
            qCWarning(db::dbLog()) << "the deposit in doubt could not be read back:" << e.what();
        }
    }
    const settlement::PaymentResult doubt = m_depositInDoubt;
    switch (outcome) {
    case db::CommitOutcome::Saved:
        // Stored after all: its versions are this screen's own when it found
        // the version this screen loaded, as for a deposit told saved.
        m_loadedVersion = doubt.contractVersionFor(m_loadedVersion, true);
        m_depositInDoubt = settlement::PaymentResult();
        showStoredDeposit(m_depositInDoubtNo);
        platform::InfoBox(storedAfterAllText(doubt.check.what));
        // A deposit is not taken again for it; a save goes on.
        return asked == DepositAsked::NextSave;
    case db::CommitOutcome::NotSaved:
        m_depositInDoubt = settlement::PaymentResult();
        showStoredDeposit(m_depositInDoubtNo);
        platform::InfoBox(notStoredText(doubt.check.what));
        return true;
    case db::CommitOutcome::Unknown:
        break;
    }
    // Still not told: the dialog has just said so (what can be read is
    // shown); before anything else it is said again and nothing is taken
    // or saved.
    if (asked == DepositAsked::DialogClosed)
        showStoredDeposit(m_depositInDoubtNo);
    else
        platform::ErrorBox(doubt.message);
    return false;
}

void TfrmFAI010::bbt_DepositClick() {
    app::guardButton(bbt_Deposit);
    const QString eventNo = shownEventNo();
    // The money is kept under the contract's number: a contract not stored
    // yet may still be stored under another one by its first save.
    if (m_loadedVersion <= 0) {
        platform::ErrorBox(QStringLiteral("계약을 먼저 저장하신 후 계약금을 입력하세요."));
        return;
    }
    // A deposit of this contract that could not be told is asked about
    // first: one found stored is not taken a second time.
    if (!settleDepositInDoubt(DepositAsked::NextDeposit))
        return;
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
    if (pay.exec() != QDialog::Accepted) {
        // Closed without OK: nothing stored, unless an OK could not tell.
        // That payment is read back now (the server may be back), and until
        // it is told, before the next deposit and save.
        if (pay.SaveResult.outcomeUnknown) {
            m_depositInDoubt = pay.SaveResult;
            m_depositInDoubtNo = eventNo;
            settleDepositInDoubt(DepositAsked::DialogClosed);
            return;
        }
        showStoredDeposit(eventNo);
        return;
    }
    // The deposit is stored: it is no input of this screen. The versions it
    // raised are this screen's own only when the save found the version
    // this screen loaded (read under the event's lock in its transaction).
    m_loadedVersion = pay.SaveResult.contractVersionFor(m_loadedVersion);
    const qint64 amount = storedDeposit(app::Db(), eventNo);
    edt_Pre_Accept_Amt->setValue(amount);
    m_shownAsLoaded.header.insert(QStringLiteral("PRE_ACCEPT_AMT"), QString::number(amount));
}

} // namespace contracts
