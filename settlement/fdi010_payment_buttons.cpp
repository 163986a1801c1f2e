// The settlement screen's "입금처리" and "입금취소": the event's remainder is
// paid, or its hand-approved card bill taken back, in the settlement
// payment dialog; the screen searches again however the dialog closed.
#include "settlement/fdi010_settlement_screen.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/staff_row.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/event_refusal.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "settlement/payment_cancel.h"
#include "settlement/payment_save.h"

#include <QPushButton>

namespace settlement {

namespace {

const QString kSettlementOutlet = QStringLiteral("6001");

} // namespace

void TfrmFDI010::buildPaymentButtons() {
    bbt_Pay = new QPushButton(QStringLiteral("입금처리"));
    bbt_Pay->setObjectName(QStringLiteral("bbt_Pay"));
    bbt_Pay->setProperty("Hint", QStringLiteral("Y"));
    bbt_Retry = new QPushButton(QStringLiteral("입금취소"));
    bbt_Retry->setObjectName(QStringLiteral("bbt_Retry"));
    bbt_Retry->setProperty("Hint", QStringLiteral("N"));
    for (QPushButton *b : {bbt_Pay, bbt_Retry}) {
        b->setMinimumWidth(90);
        insertButtonBefore(bbt_PointEnd, b);
    }
    bindButton(bbt_Pay, [this] { bbtPayClick(bbt_Pay); });
    bindButton(bbt_Retry, [this] { bbtPayClick(bbt_Retry); });
    enableOnlyWhen(bbt_Pay, [this] { return m_mayPay; });
    bbt_Retry->hide();
}

void TfrmFDI010::updatePaymentRight() {
    // Level "002" or higher pays, and only for a contract with a group: the
    // payment is written under it.
    const bool group = !header.value(QStringLiteral("Member_No"))->text().trimmed().isEmpty();
    m_mayPay = group && app::staffRowOf(app::Db(), app::Running().LoginEmpNo).levelAtLeast002();
    applyModeRules();
}

void TfrmFDI010::bbtPayClick(QPushButton *pressed) {
    app::guardButton(pressed);
    const bool cancel = pressed == bbt_Retry;
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No->text().trimmed();
    // What is left to pay as stored now, not as the last search showed it:
    // a remainder another counter collected meanwhile opens no dialog.
    qint64 remain = nl_Remain->value();
    if (!cancel) {
        try {
            remain = settlementFigures(c, eventNo).remain;
        } catch (const db::DbError &e) {
            platform::ErrorBox(FailureText(QStringLiteral("결재잔액을 읽지 못했습니다."), e));
            return;
        }
    }
    if (!cancel && remain <= 0) {
        if (remain != nl_Remain->value())
            loadEvent();
        platform::InfoBox(QStringLiteral("결제할 금액이 없습니다."));
        // Offered while the event is open: a closed one refuses it.
        if (!m_closed)
            bbt_Retry->show();
        askAboutOpenApprovals();
        return;
    }
    // A closed or cancelled event takes no payment and no reversal: said
    // before any card is charged or read again, in the words of the save.
    const QString refusal = MoneyDoorRefusal(c, eventNo);
    if (!refusal.isEmpty()) {
        platform::ErrorBox(refusal);
        // A card charge of its settlement whose answer was lost is still
        // asked about: no dialog of this event opens to ask it.
        if (!cancel)
            askAboutOpenApprovals();
        return;
    }
    TfrmFDH011 dlg(this);
    dlg.CancelMode = cancel ? 1 : 0;
    dlg.UpjangCode = kSettlementOutlet;
    dlg.BillNo = QString::number(NextBillNo(c, app::TodayYmd(), kSettlementOutlet));
    if (cancel) {
        const BillRef bill = LastHandApprovedCardBill(c, eventNo, kSettlementOutlet);
        if (bill.billNo > 0) {
            dlg.CancelBillNo = QString::number(bill.billNo);
            dlg.CancelBillDate = bill.saleDate;
        }
    }
    dlg.edt_Use_Amt->setValue(remain);
    dlg.EventNo = eventNo;
    dlg.MemberNo = header.value(QStringLiteral("Member_No"))->text().trimmed();
    if (dlg.exec() == QDialog::Accepted)
        nl_Calcu->setValue(dlg.edt_Pay_Amt->value());
    // What the dialog wrote (or a card it cancelled before closing) shows at
    // once: the search runs again, without the guard of the search button;
    // after an OK that could not be told, only what could be read.
    reloadAfterPayment(dlg.SaveResult);
}

void TfrmFDI010::askAboutOpenApprovals() {
    // A card charge of this settlement whose answer was lost is asked about
    // as the payment dialog asks when it opens, though nothing is left to
    // pay: it is resolved, or cancelled at the terminal, never taken in.
    TfrmFDH011 dlg(this);
    dlg.UpjangCode = kSettlementOutlet;
    dlg.EventNo = wedt_Event_No->text().trimmed();
    dlg.MemberNo = header.value(QStringLiteral("Member_No"))->text().trimmed();
    try {
        dlg.AskAboutOpenApprovals();
    } catch (const db::DbError &e) {
        platform::ErrorBox(FailureText(QStringLiteral("카드 승인 기록을 읽지 못했습니다."), e));
    }
}

} // namespace settlement
