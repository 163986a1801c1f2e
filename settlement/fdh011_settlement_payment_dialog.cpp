/*
 * A settlement payment dialog built on TfrmFDH010 that works in two modes, chosen by cancelMode().
 * In pay mode it moves the base dialog's fields and panels into one tab per pay kind and adds a
 * read-only difference field. It requires the paid total to equal the amount due, and prints a
 * card slip after each approval or cancellation. In cancel mode it loads a stored bill and shows
 * its cards read-only. Each server-approved card must then be swiped or keyed in again until it
 * matches the stored number. OK then passes the bill to CancelBillPayment, which cancels each card
 * at the server through ApproveCard. m_readAgain and m_readKeyIn are indexed like m_cardRows and
 * m_paid.cards, and all four must shrink together.
 */
#include "settlement/fdh011_settlement_payment_dialog.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "platform/card_mask.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/fdp999_receipt.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace settlement {

namespace {

// Texts for the user: the question before a pay-mode card is cancelled from the grid, and the
// question before a manual row is removed.
const QString kAskCardCancel = QStringLiteral("승인된 카드를 취소하시겠습니까");
const QString kAskManualCancel = QStringLiteral("선택된 카드를 취소하시겠습니까");
const QString kDesignMessage = QStringLiteral("신용카드를 읽어 주십시요");
// Notes added to the cancel outcome when a card was cancelled at the server but its record was not
// written, or could not be confirmed; %1 receives the approval numbers joined with commas.
const QString kCancelUnrecorded = QStringLiteral("카드 승인은 취소되었으나 취소 기록을 저장하지 못했습니다: 승인번호 %1");
const QString kCancelUnconfirmed =
    QStringLiteral("카드 승인은 취소되었으나 취소 기록의 저장 여부를 확인하지 못했습니다: 승인번호 %1");
// Added to a failed receipt preview, so the clerk does not read the printer's error as the fate of
// the payment.
const QString kReceiptOnly = QStringLiteral("결재는 저장되지 않았습니다. 저장하려면 확인(F10)을 누르십시오.");

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A right-aligned caption whose buddy is the field it names, so its mnemonic moves the focus to
// that field.
QLabel *caption(const QString &text, QWidget *buddy) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(buddy);
    return l;
}

// Takes a widget out of the layout it stands in, so that it can be laid out
// anew.
void takeOut(QWidget *w) {
    // Without this, the widget's old layout would keep an item for it once a new layout places it
    // elsewhere.
    if (w->parentWidget() && w->parentWidget()->layout())
        w->parentWidget()->layout()->removeWidget(w);
}

// Overwrites the characters with spaces and then empties the string; used on card texts once they
// are no longer needed.
void wipe(QString &s) {
    s.fill(QLatin1Char(' '));
    s.clear();
}

} // namespace

// Messages: payment not equal to the settlement amount, approved cards still open, no bill to
// cancel, read the card to cancel again, and a card that differs from the approved one.
const QString TfrmFDH011::kNotBalanced = QStringLiteral("결제금액이 정산금액과 같아야 합니다.");
const QString TfrmFDH011::kCardsOpen = QStringLiteral("승인된 카드건이 있습니다.");
const QString TfrmFDH011::kNoBill = QStringLiteral("취소할 결재건이 없습니다.");
const QString TfrmFDH011::kReadAgain = QStringLiteral("취소할 카드를 다시 읽어 주세요");
const QString TfrmFDH011::kOtherCard = QStringLiteral("승인된 카드와 번호가 다릅니다.");

TfrmFDH011::TfrmFDH011(QWidget *parent) : TfrmFDH010(parent) {
    setObjectName(QStringLiteral("frmFDH011"));
    setWindowTitle(QStringLiteral("결재"));
    // Set before the dialog is shown, so the base class files approvals under the settlement
    // purpose.
    Purpose = PaymentPurpose::Settlement;
    layIntoTabs();
}

// Must run after the base constructor has built every field and panel, because it moves those
// existing widgets into new layouts.
void TfrmFDH011::layIntoTabs() {
    // The payment dialog's fields and panels, laid out again: the date on
    // top, one tab per pay kind, the amounts below.
    pan_Master->hide();
    // The master and detail panels stay hidden; their fields are moved into the new layout.
    // edt_Goods and edt_Hubul get no tab.
    pan_Detail->hide();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pan_Pay"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    // Assumes panMain's layout is a box layout; the new box takes all the stretch.
    static_cast<QBoxLayout *>(panMain->layout())->addWidget(box, 1);

    auto *top = new QHBoxLayout;
    takeOut(msk_Sale_Date);
    top->addWidget(caption(QStringLiteral("* 정산일자"), msk_Sale_Date));
    top->addWidget(msk_Sale_Date);
    top->addStretch(1);
    v->addLayout(top);

    pgc_Pay = new QTabWidget;
    pgc_Pay->setObjectName(QStringLiteral("pgc_Pay"));
    pgc_Pay->setDocumentMode(true);   // flat buttons
    v->addWidget(pgc_Pay, 1);
    // Builds one tab from a pay field and, when given, the panel that details it. The tab order
    // here (cash 0, card 1, 이지체크 2, group charge 3, advance transfer 4, bank 5) is the index order
    // that focusTab's table relies on.
    const auto page = [&](const QString &title, const QString &fieldCaption, platform::TwNumEdit *field,
                          QWidget *panel) {
        auto *p = new QWidget;
        auto *g = new QGridLayout(p);
        g->setContentsMargins(8, 8, 8, 8);
        takeOut(field);
        g->addWidget(caption(fieldCaption, field), 0, 0);
        g->addWidget(field, 0, 1);
        g->setColumnMinimumWidth(1, 130);
        g->setColumnStretch(2, 1);
        if (panel) {
            takeOut(panel);
            // The base class shows or hides detail panels as focus moves; on a tab the panel must
            // always be visible.
            panel->show();
            g->addWidget(panel, 1, 0, 1, 3);
            g->setRowStretch(1, 1);
        } else {
            g->setRowStretch(1, 1);
        }
        pgc_Pay->addTab(p, title);
    };
    page(QStringLiteral("현   금"), QStringLiteral("현      금"), edt_Cash, nullptr);
    page(QStringLiteral("신용카드"), QStringLiteral("신용카드"), edt_Card, pan_Card);
    page(QStringLiteral("이지체크"), QStringLiteral("이지체크"), edt_Easy, pan_Easy);
    page(QStringLiteral("외  상"), QStringLiteral("외        상"), edt_Group_Hubul, nullptr);
    page(QStringLiteral("선수금대체"), QStringLiteral("선수금대체"), edt_Pre_Accept, nullptr);
    page(QStringLiteral("예   금"), QStringLiteral("예      금"), edt_Bank, nullptr);
    // The card-cancel button stands in the card panel, shown by a clicked row.
    if (auto *g = qobject_cast<QGridLayout *>(pan_Card->layout())) {
        QSizePolicy keep = bbt_Card_Canedl->sizePolicy();
        keep.setRetainSizeWhenHidden(true);   // the grid does not move when it shows
        bbt_Card_Canedl->setSizePolicy(keep);
        g->addWidget(bbt_Card_Canedl, 3, 3, Qt::AlignRight);
    }

    auto *sums = new QHBoxLayout;
    // The difference field shows edt_Use_Amt minus edt_Pay_Amt. It is display-only: it cannot be
    // edited or focused.
    edt_Remain_Amt = new platform::TwNumEdit;
    edt_Remain_Amt->setObjectName(QStringLiteral("edt_Remain_Amt"));
    edt_Remain_Amt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edt_Remain_Amt->setValue(0);
    edt_Remain_Amt->setReadOnly(true);
    edt_Remain_Amt->setFocusPolicy(Qt::NoFocus);
    edt_Remain_Amt->setFont(edt_Pay_Amt->font());
    const struct {
        const char *text;
        platform::TwNumEdit *field;
    } amounts[] = {{"정산액", edt_Use_Amt}, {"결재합계", edt_Pay_Amt}, {"차  액", edt_Remain_Amt}};
    for (const auto &a : amounts) {
        takeOut(a.field);
        sums->addWidget(caption(QString::fromUtf8(a.text), a.field));
        sums->addWidget(a.field, 1);
    }
    v->addLayout(sums);

    // The card panel's message stands in the button bar.
    lbl_Card_Message = pnl_Card_Caption;
    takeOut(lbl_Card_Message);
    lbl_Card_Message->setObjectName(QStringLiteral("lbl_Card_Message"));
    lbl_Card_Message->setText(kDesignMessage);
    buttonLayout()->insertWidget(0, lbl_Card_Message, 1);
    edt_Clear = new QPushButton(QStringLiteral("Clear"));
    edt_Clear->setObjectName(QStringLiteral("edt_Clear"));
    // ClickFocus keeps Tab and Enter navigation from landing on Clear.
    edt_Clear->setFocusPolicy(Qt::ClickFocus);
    addButton(edt_Clear);
    bindButton(edt_Clear, [this] { edt_ClearClick(); });

    // Any change to a pay amount recomputes the paid total, and any change to either total
    // recomputes the difference. That keeps the difference field current without a key press.
    for (platform::TwNumEdit *f : {edt_Cash, edt_Card, edt_Easy, edt_Group_Hubul, edt_Pre_Accept, edt_Bank})
        connect(f, &platform::TwNumEdit::valueChanged, this, [this] { recomputePaid(); });
    for (platform::TwNumEdit *f : {edt_Pay_Amt, edt_Use_Amt})
        connect(f, &platform::TwNumEdit::valueChanged, this, [this] { recomputeRemain(); });
    // A tab change, by mouse or by focusTab, lands on the first field of the new tab.
    connect(pgc_Pay, &QTabWidget::currentChanged, this, [this](int index) { focusTab(index); });
    // Double-clicks go through runHandler, as the base dialog's handlers do.
    connect(rgr_Card, &platform::Grid::cellDoubleClicked, this,
            [this](int r, int) { runHandler([this, r] { rgr_CardDblClick(r); }); });
    connect(rgr_Easy, &platform::Grid::cellDoubleClicked, this,
            [this](int r, int) { runHandler([this, r] { rgr_EasyDblClick(r); }); });
    resize(720, 560);
}

// --- Totals ----------------------------------------------------------------

void TfrmFDH011::recomputeRemain() { edt_Remain_Amt->setValue(edt_Use_Amt->value() - edt_Pay_Amt->value()); }

// Pay mode: balanced when the absolute paid amount equals the absolute amount due; 120000 due and
// 120000 paid passes, 100000 paid does not. Cancel mode: balanced when the absolute difference
// equals the absolute paid amount. With 0 due and 50000 paid, the difference is -50000, so the
// dialog is balanced.
bool TfrmFDH011::IsBalanced() const {
    const qint64 paid = qAbs(edt_Pay_Amt->value());
    if (cancelMode())
        return qAbs(edt_Remain_Amt->value()) == paid;
    return paid == qAbs(edt_Use_Amt->value());
}

// True only for a row in range whose card has been read again with a non-empty text.
bool TfrmFDH011::cardReadAgain(int row) const {
    return row >= 0 && row < m_readAgain.size() && !m_readAgain[row].isEmpty();
}

// --- Opening, tabs -----------------------------------------------------------

void TfrmFDH011::FormShow() {
    // Read before the base FormShow runs. A bill already loaded or rows already held mean the
    // dialog is being shown again, so the cancel-mode setup and first focus are not repeated.
    const bool again = m_paid.found || !m_cardRows.isEmpty() || !m_easyRows.isEmpty();
    TfrmFDH010::FormShow();
    recomputeRemain();
    // m_easyJournalNo is set when the base FormShow takes a charge from the journal into the
    // manual panel.
    if (m_easyJournalNo > 0) {
        // A charge taken in from the journal waits in the 이지체크 panel for
        // its expiry: that tab is shown, not the last one.
        focusTab(2);
        edt_Easy_Valid->setFocus();
        return;
    }
    if (again)
        return;
    // Cancel mode: nothing may be typed except the card read again, so every amount and manual
    // field is made read-only before the bill is shown.
    if (cancelMode()) {
        bbt_Card_Canedl->hide();
        for (platform::TwNumEdit *f : {edt_Cash, edt_Group_Hubul, edt_Pre_Accept, edt_Bank, edt_Card_Amt,
                                       edt_Card_Halbu, edt_Easy_Amt, edt_Easy_Halbu})
            f->setReadOnly(true);
        for (QLineEdit *f : std::initializer_list<QLineEdit *>{edt_Easy_No, edt_Easy_Valid, edt_Easy_Agree_No,
                                                               edt_Agree_Date})
            f->setReadOnly(true);
        // No valid bill number and date, or no stored bill: the message is shown, and leaving is
        // deferred to the event loop so that it runs after the show finishes.
        if (!loadBillForCancel()) {
            platform::InfoBox(kNoBill);
            QTimer::singleShot(0, this, [this] { leave(); });
            return;
        }
    }
    // A first showing starts on the last tab, the bank tab.
    focusTab(pgc_Pay->count() - 1);
}

void TfrmFDH011::focusTab(int index) {
    if (pgc_Pay->currentIndex() != index) {
        // setCurrentIndex emits currentChanged, which calls focusTab again with the new index.
        // That second call sets the focus, so this call stops here.
        pgc_Pay->setCurrentIndex(index);   // comes back here
        return;
    }
    // The field that takes focus on each tab, by tab index. In cancel mode the card tab starts at
    // the card number field, because cards are read again there rather than approved.
    QWidget *const first[] = {edt_Cash,        cancelMode() ? static_cast<QWidget *>(edt_Card_No) : edt_Card_Amt,
                              edt_Easy_Amt,    edt_Group_Hubul,
                              edt_Pre_Accept,  edt_Bank};
    if (index >= 0 && index < int(std::size(first)))
        first[index]->setFocus();
    // Entering the card tab in cancel mode with no row chosen picks the first row not yet read
    // again. When every row has been read, none is picked.
    if (index == 1 && cancelMode() && m_chosenRow < 0) {
        for (int r = 0; r < m_cardRows.size(); ++r)
            if (!cardReadAgain(r)) {
                selectRowToRead(r);
                break;
            }
    }
}

// Wraps around: from the bank tab (5) Enter goes back to cash (0).
void TfrmFDH011::nextTab() { focusTab((pgc_Pay->currentIndex() + 1) % pgc_Pay->count()); }

// Replaces the base panel switching: the tab holding the field becomes current, and with it the
// tab's panel.
void TfrmFDH011::showDetailFor(QWidget *payField) {
    for (int i = 0; i < pgc_Pay->count(); ++i)
        if (pgc_Pay->widget(i)->isAncestorOf(payField) && pgc_Pay->currentIndex() != i)
            pgc_Pay->setCurrentIndex(i);
}

// --- Keys --------------------------------------------------------------------

bool TfrmFDH011::eventFilter(QObject *watched, QEvent *event) {
    // Only plain Enter is handled here (the keypad modifier is ignored). Other keys, input dropped
    // during an exchange, and events watched on the application all go to the base filter.
    if (m_dropInput || event->type() != QEvent::KeyPress || watched == qApp)
        return TfrmFDH010::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !isEnter(k->key()))
        return TfrmFDH010::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    bool taken = false;
    // The four pay fields without a panel are handled here. The card and 이지체크 fields still use the
    // base key handling.
    if (w == edt_Cash || w == edt_Group_Hubul || w == edt_Pre_Accept || w == edt_Bank) {
        runHandler([&] { taken = edt_PayKeyDown(w, k->key()); });
        return taken;
    }
    // In cancel mode Enter in the card number or expiry field reads the card for the chosen row.
    // Enter anywhere else in the card panel or the 이지체크 panel is swallowed, so the base class
    // never starts an approval or a manual row.
    if (cancelMode() && w && w->parentWidget() == pan_Card) {
        // Cancel mode approves nothing: the panel only reads the cards again.
        if (w == edt_Card_No || w == edt_Card_Vallid)
            runHandler([&] { takeCardForCancel(); });
        return true;
    }
    if (cancelMode() && w && w->parentWidget() == pan_Easy)
        return true;
    return TfrmFDH010::eventFilter(watched, event);
}

bool TfrmFDH011::edt_PayKeyDown(QWidget *control, int key) {
    if (!isEnter(key))
        return false;
    // The total is recomputed first, because the value just typed may not yet be counted.
    recomputePaid();
    // Not balanced: Enter moves on to the next tab, so the remaining amount can be entered there.
    if (!IsBalanced()) {
        nextTab();
        return true;
    }
    // Balanced: Enter in cash goes through OK, with its own checks and confirmation. Enter in any
    // other pay field only previews the settlement receipt.
    if (control == edt_Cash) {
        bbtOK->click();
    } else {
        // A look at what would be printed; nothing is saved. A clerk who
        // meant Enter to finish is told so when the printer fails, else the
        // printer's message reads as the fate of the payment.
        const QString error = PrintSettlementReceipt(app::Db(), EventNo);
        if (!error.isEmpty())
            platform::ErrorBox(error + QStringLiteral("\r\n") + kReceiptOnly);
    }
    return true;
}

// --- Card rows (pay mode) ----------------------------------------------------

void TfrmFDH011::printSlip(bool approval, const FDH010CardRow &row, const QString &cancelAgreeNo) {
    // The slip carries the masked number only. A printer error is shown but does not undo the
    // approval or cancellation.
    const QString error = PrintCardApproval(app::Db(), EventNo, approval, platform::maskCardNumber(row.cardNumber()),
                                            row.halbuMonth, row.kamaengNo, row.agreeNo, row.amount, saleDateText(),
                                            cancelAgreeNo);
    if (!error.isEmpty())
        platform::ErrorBox(error);
}

void TfrmFDH011::bbt_CardClick() {
    // The approval is in the journal and the row in the list; the grid shows
    // it before the slips print, so a printer error loses nothing.
    TfrmFDH010::bbt_CardClick();
    edt_Card_Amt->setFocus();
    // The slip is printed for the last row, the one the base click has just appended.
    if (!m_cardRows.isEmpty())
        printSlip(true, m_cardRows.last());
}

void TfrmFDH011::rgr_CardClick(int row) {
    // In cancel mode a click chooses which card to read again; it never opens the cancel button.
    if (cancelMode()) {
        if (row >= 0 && row < m_cardRows.size())
            selectRowToRead(row);
        return;
    }
    if (row < 0 || row >= m_cardRows.size())
        return;
    TfrmFDH010::rgr_CardClick(row);
    // Remembered so that the cancel button acts on this row even if the grid selection moves.
    m_chosenRow = row;
    bbt_Card_Canedl->show();
}

void TfrmFDH011::rgr_CardDblClick(int row) {
    // A card of a bill that may be stored is not cancelled from here.
    if (cancelMode() || m_outcomeUnknown || row < 0 || row >= m_cardRows.size())
        return;
    rgr_CardClick(row);
    if (platform::ConfirmYesNo(kAskCardCancel))
        bbt_Card_Canedl->click();
    edt_Card_Amt->setFocus();
}

void TfrmFDH011::bbt_Card_CanedlClick() {
    // guardButton is called first, before the chosen row is read and cleared.
    app::guardButton(bbt_Card_Canedl);
    // The row is read and reset at once, so a second press finds no row and cancels nothing.
    const int row = m_chosenRow;
    m_chosenRow = -1;
    bbt_Card_Canedl->hide();
    if (row >= 0 && row < m_cardRows.size() && !cancelMode()) {
        // The row chosen into the panel, with its own card, amount and
        // approval number; the grid's selection may have moved since.
        FDH010CardRow slip = m_cardRows[row];
        // The slip copy loses its swipe text before printing; only the masked number is kept.
        wipe(slip.cardText);
        slip.cardText = platform::maskCardNumber(m_cardRows[row].cardNumber());
        // Only a granted cancellation redraws the grid and prints. The slip carries the
        // cancellation's own approval number from m_answer, and the merchant number from the
        // answer when it gave one.
        if (cancelRow(row)) {
            refillCardGrid();
            recomputeCardTotals();
            if (!m_answer.kamaengNo.isEmpty())
                slip.kamaengNo = m_answer.kamaengNo;
            printSlip(false, slip, m_answer.agreeNo);
        }
    }
    // The panel is cleared whether or not anything was cancelled.
    clearCardPanel();
    edt_Card_Amt->setFocus();
}

// Resets the card panel and any chosen row, then returns to the card tab.
void TfrmFDH011::edt_ClearClick() {
    clearCardPanel();
    bbt_Card_Canedl->hide();
    m_chosenRow = -1;
    focusTab(1);
}

void TfrmFDH011::bbt_EasyClick() {
    // Cancel mode adds no manual rows.
    if (cancelMode())
        return;
    TfrmFDH010::bbt_EasyClick();
    edt_Easy_Amt->setFocus();
}

void TfrmFDH011::rgr_EasyDblClick(int row) {
    if (cancelMode() || row < 0 || row >= m_easyRows.size())
        return;
    // Removing a manual row asks the server nothing; only the grid and totals change.
    if (platform::ConfirmYesNo(kAskManualCancel)) {
        // Approved elsewhere: nothing to ask of the card server.
        m_easyRows.removeAt(row);
        refillEasyGrid();
        clearEasyPanel();
        recomputeCardTotals();
    }
    edt_Easy_Amt->setFocus();
}

// --- Cancel mode: the bill and its cards read again -----------------------

BillRef TfrmFDH011::cancelledBill() const {
    BillRef b;
    b.eventNo = EventNo;
    b.upjangCode = UpjangCode;
    // The cancelled bill's own date if the caller gave one, otherwise the dialog's date.
    b.saleDate = CancelBillDate.isEmpty() ? saleDateText() : CancelBillDate;
    b.billNo = app::StrToInt64Safe(CancelBillNo.trimmed());
    return b;
}

bool TfrmFDH011::loadBillForCancel() {
    const BillRef bill = cancelledBill();
    // A bill number that is not positive, or a date that is not YYYYMMDD, is refused without
    // reading the database.
    if (bill.billNo <= 0 || !app::IsYmdDate(bill.saleDate))
        return false;
    m_paid = LoadBillForCancel(app::Db(), bill);
    if (!m_paid.found)
        return false;
    showBill();
    return true;
}

void TfrmFDH011::showBill() {
    edt_Cash->setValue(m_paid.cash);
    edt_Group_Hubul->setValue(m_paid.groupHubul);
    edt_Pre_Accept->setValue(m_paid.preAccept);
    edt_Bank->setValue(m_paid.bank);
    const auto row = [](const PaidCard &p) {
        FDH010CardRow r;
        r.amount = p.card.amount;
        // Stored numbers are already masked. SameCard compares a card read again against this
        // value.
        r.cardText = p.card.cardNo;   // masked as stored
        r.halbuMonth = p.card.halbuMonth;
        r.validThru = p.card.validThru;
        r.agreeNo = p.card.agreeNo;
        r.compCode = p.card.companyCode;
        r.compName = p.card.companyName;
        r.balgupsaCode = p.card.issueCode;
        r.balgupsaName = p.card.issueName;
        r.kamaengNo = p.card.joinNo;
        r.agreeDate = p.card.agreeDate;
        return r;
    };
    m_cardRows.clear();
    m_easyRows.clear();
    // Server-approved cards go to the card grid, and cards typed in go to the 이지체크 grid. Only the
    // server-approved cards must be read again.
    for (const PaidCard &p : std::as_const(m_paid.cards))
        m_cardRows << row(p);
    for (const PaidCard &p : std::as_const(m_paid.manualCards))
        m_easyRows << row(p);
    // Earlier read texts are wiped before the lists are rebuilt with one empty text and a swipe
    // flag per card row.
    for (QString &s : m_readAgain)
        wipe(s);
    m_readAgain = QList<QString>(m_cardRows.size());
    m_readKeyIn = QList<bool>(m_cardRows.size(), false);
    refillCardGrid();
    refillEasyGrid();
    recomputeCardTotals();
}

// Callers pass a row index within m_cardRows; the index is not checked here.
void TfrmFDH011::selectRowToRead(int row) {
    clearCardPanel();
    m_chosenRow = row;
    rgr_Card->setCurrentRow(row);
    const FDH010CardRow &r = m_cardRows[row];
    // The panel shows the stored amount, instalment and approval number, so the clerk can see
    // which card to read.
    edt_Card_Amt->setValue(r.amount);
    edt_Card_Halbu->setValue(r.halbuMonth);
    edt_Card_Agree_No->setText(r.agreeNo);
    lbl_Card_Message->setText(kReadCard);
    lbl_Card_Message->show();
    edt_Card_No->setFocus();
}

bool TfrmFDH011::takeCardForCancel() {
    // No row chosen: focusTab picks the first unread row, and nothing is read.
    if (m_chosenRow < 0 || m_chosenRow >= m_cardRows.size()) {
        focusTab(1);
        return false;
    }
    QString cardText;
    bool keyIn = false;
    // In key-in mode, Enter in the expiry field completes the card as number "=" expiry, the same
    // form used when it was approved.
    if (focusWidget() == edt_Card_Vallid && m_cardKeyInMode) {
        // Keyed in again as it was approved: number and expiry.
        cardText = m_cardKeyed + QLatin1Char('=') + edt_Card_Vallid->value();
        keyIn = true;
    } else {
        // In the number field: a swipe is split out, or the field switches to key-in. Key-in then
        // waits for the expiry, moving there only once a number has been typed.
        takeCardNumber(false);
        if (m_cardKeyInMode) {
            if (!m_cardKeyed.isEmpty())
                edt_Card_Vallid->setFocus();
            return false;
        }
        cardText = m_cardSwipe;
    }
    const int row = m_chosenRow;
    // The card read must match the stored card of the chosen row. m_paid.cards and m_cardRows
    // share indices.
    if (!SameCard(cardText, m_paid.cards[row].card.cardNo)) {
        wipe(cardText);
        platform::ErrorBox(kOtherCard);
        selectRowToRead(row);
        return false;
    }
    // The match is kept in memory for cancelTheBill; the local copy is wiped.
    wipe(m_readAgain[row]);
    m_readAgain[row] = cardText;
    m_readKeyIn[row] = keyIn;
    wipe(cardText);
    clearCardPanel();
    lbl_Card_Message->hide();
    m_chosenRow = -1;
    // Moves on to the next unread row. When all are read, the focus stays on the number field for
    // OK.
    for (int r = 0; r < m_cardRows.size(); ++r)
        if (!cardReadAgain(r)) {
            selectRowToRead(r);
            return true;
        }
    edt_Card_No->setFocus();
    return true;
}

void TfrmFDH011::cancelTheBill() {
    const QString saleDate = saleDateText();
    QHash<qint64, Answer> answers;
    // Called by CancelBillPayment for each card it cancels at the server. It finds the row by
    // paySeq and cancels with the card read again and the original approval number. The answer is
    // kept per paySeq for the record and the slip. An unread row returns false without contacting
    // the server.
    const CancelAtServer atServer = [&](const PaidCard &card) {
        int row = -1;
        for (int r = 0; r < m_paid.cards.size(); ++r)
            if (m_paid.cards[r].paySeq == card.paySeq)
                row = r;
        if (row < 0 || !cardReadAgain(row))
            return false;
        if (!ApproveCard(saleDate, m_readAgain[row], m_readKeyIn[row], false, card.card.halbuMonth,
                         card.card.amount, card.card.agreeNo))
            return false;
        answers.insert(card.paySeq, m_answer);
        return true;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The last argument gives CancelBillPayment each cancellation's approval number from the
    // answers collected above.
    const CancelOutcome out =
        CancelBillPayment(app::Db(), m_paid, atServer, app::Running().LoginEmpNo, app::Running().LocalIp,
                          std::chrono::milliseconds(200),
                          [&](const PaidCard &card) { return answers.value(card.paySeq).agreeNo; });
    QApplication::restoreOverrideCursor();

    // Each card cancelled at the server: out of the list, then its slips.
    QList<FDH010CardRow> slips;
    QStringList cancelNos;
    // The loop runs backwards so that removing a row does not shift rows not yet visited.
    // Prepending keeps the slips in grid order.
    for (int r = int(m_paid.cards.size()) - 1; r >= 0; --r) {
        if (!out.cancelledSeqs.contains(m_paid.cards[r].paySeq))
            continue;
        FDH010CardRow slip = m_cardRows[r];
        const Answer a = answers.value(m_paid.cards[r].paySeq);
        if (!a.kamaengNo.isEmpty())
            slip.kamaengNo = a.kamaengNo;
        slips.prepend(slip);
        cancelNos.prepend(a.agreeNo);
        // If the bill was not fully cancelled, the cards already cancelled at the server leave all
        // four parallel lists. A later OK then passes only the remaining cards to
        // CancelBillPayment.
        if (!out.done) {
            m_paid.cards.removeAt(r);
            m_cardRows.removeAt(r);
            wipe(m_readAgain[r]);
            m_readAgain.removeAt(r);
            m_readKeyIn.removeAt(r);
        }
    }
    if (!out.done) {
        refillCardGrid();
        recomputeCardTotals();
    }
    // Slips print after the lists are updated, so a printer error cannot leave a cancelled card in
    // the grid.
    for (int i = 0; i < slips.size(); ++i)
        printSlip(false, slips[i], cancelNos[i]);

    // The whole bill is reversed. Read texts are wiped, m_leaving is set, and the base dialog's OK
    // is called directly, skipping TfrmFDH010's payment save.
    if (out.done) {
        for (QString &s : m_readAgain)
            wipe(s);
        platform::InfoBox(out.bill.message);
        m_leaving = true;
        app::TfrmZZH000::bbtOKClick();
        return;
    }
    // A refusal before any card was cancelled changes nothing and leaves OK available.
    if (!out.refused.isEmpty() && out.cancelledSeqs.isEmpty()) {
        // Nothing was cancelled at the server nor written.
        platform::ErrorBox(out.refused);
        return;
    }
    const auto cardNotes = [&out] {
        QString text;
        if (!out.unrecorded.isEmpty())
            text += QStringLiteral("\r\n") + kCancelUnrecorded.arg(out.unrecorded.join(QStringLiteral(", ")));
        if (!out.unconfirmed.isEmpty())
            text += QStringLiteral("\r\n") + kCancelUnconfirmed.arg(out.unconfirmed.join(QStringLiteral(", ")));
        return text;
    };
    // Cards the server did not cancel are named; the dialog stays open with them.
    if (!out.standing.isEmpty()) {
        QString text = notCancelledText(out.standing);
        if (!out.refused.isEmpty())
            text = out.refused + QStringLiteral("\r\n") + text;
        platform::InfoBox(text + cardNotes());
        return;
    }
    // The reversal's commit could not be confirmed. OK is disabled, and SaveResult carries the
    // result for the caller to check.
    if (out.bill.outcomeUnknown) {
        // The reversal may be stored: it is looked at before anything is
        // cancelled again (the next search shows it).
        bbtOK->setEnabled(false);
        m_outcomeUnknown = true;
        SaveResult = out.bill;
        platform::InfoBox(out.bill.message + cardNotes());
        return;
    }
    // Every card cancelled, the rest of the bill not: OK tries it again.
    platform::ErrorBox(out.bill.message + cardNotes());
}

// --- OK, close ---------------------------------------------------------------

PaymentDraft TfrmFDH011::draft() const {
    // Everything as the base drafts it, filed as a settlement.
    PaymentDraft d = TfrmFDH010::draft();
    d.purpose = PaymentPurpose::Settlement;
    return d;
}

void TfrmFDH011::bbtOKClick() {
    app::guardButton(bbtOK);
    if (!checkSaleDate())
        return;
    recomputeCardTotals();
    // In pay mode a zero payment is refused even though 0 due and 0 paid balance. Cancel mode
    // allows it.
    if (!IsBalanced() || (!cancelMode() && edt_Pay_Amt->value() == 0)) {
        platform::InfoBox(kNotBalanced);
        return;
    }
    // A started manual entry must be completed or emptied before a pay-mode OK.
    if (!cancelMode() && refuseHalfFilledManualPanel())
        return;
    // Every server-approved card must be read again before OK. The first unread one is chosen and
    // shown.
    if (cancelMode()) {
        for (int r = 0; r < m_cardRows.size(); ++r)
            if (!cardReadAgain(r)) {
                platform::InfoBox(kReadAgain);
                focusTab(1);
                selectRowToRead(r);
                return;
            }
    }
    if (!platform::ConfirmYesNo(kAskSaveText))
        return;
    if (cancelMode())
        cancelTheBill();
    else
        saveAndAccept();
}

// Used by the base dialog wherever it tells the clerk how to cancel approved cards.
QString TfrmFDH011::howToCancelCards() const {
    return QStringLiteral("신용카드 탭에서 승인된 카드를 더블클릭하여 하나씩 취소하고, 입력한 금액을 지운 후 종료(F12)를 누르십시오.");
}

void TfrmFDH011::runCloseRule() {
    // Cancel mode charges nothing before OK, so the dialog always closes.
    if (cancelMode()) {
        // Nothing of this dialog is charged before OK, and what OK cancelled
        // is in the books: it always closes.
        leave();
        return;
    }
    // After an OK whose outcome is unknown, the base rule keeps the cards, names them and closes.
    if (m_outcomeUnknown) {
        // The bill may be stored with these cards: they are kept, named, and
        // the dialog closes (the payment dialog's rule).
        TfrmFDH010::runCloseRule();
        return;
    }
    // Approved but unsaved cards keep the dialog open. Leaving is offered only after a failed
    // cancellation (m_cancelFailed) and a confirmation that names the approvals.
    if (!m_cardRows.isEmpty()) {
        // Charged and not saved: balanced or not, the cards are cancelled
        // first (double-click a row). Without the server the clerk may
        // still leave after a confirmation naming them.
        platform::InfoBox(kCardsOpen);
        if (m_cancelFailed && confirmLeaveOpen())
            leave();
        return;
    }
    // A payment that was started but does not balance keeps the dialog open; an empty payment
    // closes it.
    if (edt_Pay_Amt->value() != 0 && !IsBalanced()) {
        platform::InfoBox(kNotBalanced);
        return;
    }
    leave();
}

} // namespace settlement
