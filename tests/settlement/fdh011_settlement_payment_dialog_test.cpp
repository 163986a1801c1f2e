// The settlement payment dialog driven by keys and clicks against the
// loopback card server, on both engines: paying the remainder of an event,
// the card rows and their slips, the close rule, and cancelling a paid bill
// whose cards are read again and cancelled at the server one by one.
#include "tests/settlement/fdh010_test_support.h"

#include "db/dialect.h"
#include "db/query.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "tests/support/pdf_tools.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace fdh011_settlement_payment_dialog_test {

using namespace payment_tests;
using namespace fdh010_tests;
using test_support::CardServerScript;

// These texts are compared verbatim with what the recorder captured. kAskSave is the question
// asked before a save, which recorder.answerYes() answers. kSaved follows a save that succeeded.
// kNotBalanced appears when OK is pressed while the paid total and the amount due differ.
const QString kAskSave = QStringLiteral("결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?");
const QString kSaved = QStringLiteral("정상적으로 처리 하였습니다.");
const QString kNotBalanced = QStringLiteral("결제금액이 정산금액과 같아야 합니다.");

class SettlementPaymentDialog : public Fdh010Test {
protected:
    // The fixture clock becomes the database clock only when the base setup did not skip the test.
    // TearDown removes it before the base teardown, so nothing torn down later still reads a clock
    // that is going away.
    void SetUp() override {
        Fdh010Test::SetUp();
        if (IsSkipped())
            return;
        db::dialect::installDatabaseClock(&clock);
    }
    void TearDown() override {
        db::dialect::installDatabaseClock(nullptr);
        Fdh010Test::TearDown();
    }

    // dlg.reset() destroys the previous dialog before the new one is built, so two dialogs never
    // coexist. d is only a view of the dialog that dlg owns. Every property is set before show().
    // The cancel tests read the loaded bill right after this returns.
    void open011(qint64 due, int cancelMode = 0, const QString &billNo = QString(),
                 const QString &billDate = QString(), bool stays = true) {
        dlg.reset();
        auto *made = new settlement::TfrmFDH011;
        d = made;
        dlg.reset(made);
        d->CancelMode = cancelMode;
        d->UpjangCode = QStringLiteral("6001");
        d->BillNo = QStringLiteral("1");
        d->CancelBillNo = billNo;
        d->CancelBillDate = billDate;
        d->EventNo = kEvent;
        d->MemberNo = kMember;
        d->edt_Use_Amt->setValue(due);
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        // Pass stays = false when the dialog is expected to close itself on opening, as with a
        // bill that has nothing left to cancel. Waiting for that window to become active would
        // fail the test.
        if (stays) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d, 2000));
        }
        // Pending events run here, so focus has settled before the test keys anything.
        QCoreApplication::processEvents();
    }

    // The tab is clicked at the centre of its rectangle rather than selected by index. This makes
    // the dialog react as it would to a clerk's click, including where it puts the focus, which
    // payField and swipe011 then check.
    void clickTab(int index) {
        QTabBar *bar = d->pgc_Pay->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    // The click lands on column 1 of the row. With twice set, the double click is what takes back
    // a card row or deletes a manual row, after the dialog's question.
    void clickRow(platform::Grid *grid, int row, bool twice = false) {
        // As the window system delivers a double click: press, release,
        // double click, release.
        QWidget *port = grid->view()->viewport();
        const QPoint at = grid->view()->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, at);
        if (twice) {
            QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    // The card tab: amount, Enter, the card read, the instalment, Enter.
    bool swipe011(qint64 amount, const QString &track, int halbu = 0) {
        // Each call advances the clock, so two swipes of the same track for the same amount are
        // both approved. The cancel-mode test depends on this for its two rows of one card.
        const int before = d->rgr_Card->rowCount();
        clock.advance(std::chrono::seconds(11));   // past the card client's repeat window
        clickTab(1);
        // Clicking the card tab must leave the focus on the amount. Otherwise the typed digits
        // would land elsewhere.
        EXPECT_EQ(focused(), d->edt_Card_Amt);
        typeInto(d->edt_Card_Amt, QString::number(amount));
        enter(d->edt_Card_Amt);
        QTest::keyClicks(d->edt_Card_No, track);
        enter(d->edt_Card_No);
        EXPECT_EQ(focused(), d->edt_Card_Halbu);
        typeInto(d->edt_Card_Halbu, QString::number(halbu));
        enter(d->edt_Card_Halbu);
        // The result is true only when exactly one row was added. It is false when the approval
        // failed, for example when the server's answer was lost under shortThenSilent.
        return d->rgr_Card->rowCount() == before + 1;
    }
    // The focus check reports the focused widget's name and the current tab. A tab that puts its
    // focus on the wrong field then shows up in the failure message, not as a wrong total later.
    void payField(int tab, platform::TwNumEdit *field, qint64 amount) {
        clickTab(tab);
        EXPECT_EQ(focused(), field) << (focused() ? focused()->objectName().toStdString() : "none") << " in tab "
                                    << d->pgc_Pay->currentIndex();
        typeInto(field, QString::number(amount));
    }
    // A card approved on a terminal, typed into the 이지체크 tab.
    void manualRow(qint64 amount) {
        // The row is always kFullCard, valid 2812, with approval number 77001. Enter on the
        // instalment and on the approval date leaves their defaults. No card server is contacted,
        // as ManualRowsGoAfterTheirQuestion checks.
        clickTab(2);
        typeInto(d->edt_Easy_Amt, QString::number(amount));
        enter(d->edt_Easy_Amt);
        QTest::keyClicks(d->edt_Easy_No, kFullCard);
        enter(d->edt_Easy_No);
        QTest::keyClicks(d->edt_Easy_Valid, QStringLiteral("2812"));
        enter(d->edt_Easy_Valid);
        enter(d->edt_Easy_Halbu);
        QTest::keyClicks(d->edt_Easy_Agree_No, QStringLiteral("77001"));
        enter(d->edt_Easy_Agree_No);
        enter(d->edt_Agree_Date);
    }
    // Cancel mode: the chosen row's card read again at the card number.
    void readAgain(const QString &track) {
        // In cancel mode the focus must already be on the card number. F10's request to read the
        // card again, or a click on the card tab, leaves it there.
        ASSERT_EQ(focused(), d->edt_Card_No);
        QTest::keyClicks(d->edt_Card_No, track);
        enter(d->edt_Card_No);
    }
    // A bill paid through the dialog: cards swiped, then cash and advance.
    qint64 payThroughDialog(const QList<qint64> &cards, qint64 cash, qint64 preAccept = 0,
                            const QString &track = kTrack, qint64 manual = 0) {
        // The amount due is the sum of every part, so Enter in the cash field finds the dialog
        // balanced and saves. For example, cards {200000, 200000}, cash 50000 and manual 60000
        // give 510000. That is the total the cancel-mode test reads back from the bill.
        qint64 due = cash + preAccept + manual;
        for (const qint64 c : cards)
            due += c;
        open011(due);
        for (const qint64 c : cards)
            EXPECT_TRUE(swipe011(c, track));
        if (preAccept > 0)
            payField(4, d->edt_Pre_Accept, preAccept);
        if (manual > 0)
            manualRow(manual);
        payField(0, d->edt_Cash, cash);
        recorder.answerYes();
        enter(d->edt_Cash);
        EXPECT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
        // The recorder and the printed list are emptied, so the caller's own checks start from
        // zero.
        recorder.clear();
        printer.printed.clear();
        return d->BillNoUsed;
    }
    // The sum covers the bill's own rows plus every row that points back to it through
    // ORG_SALE_DATE and ORG_BILL_NO. A fully reversed bill therefore nets to 0. The table and date
    // fill %1 and %2, and the bill number fills %3.
    qint64 netOf(const QString &table, qint64 orgBill, const QString &orgDate = kDate) {
        return qint64(cell(db(), QStringLiteral("SELECT COALESCE(SUM(SALE_AMT), 0) FROM %1 WHERE (SALE_DATE = '%2' "
                                                "AND BILL_NO = %3) OR (ORG_SALE_DATE = '%2' AND ORG_BILL_NO = %3)")
                                     .arg(table, orgDate)
                                     .arg(orgBill))
                          .toDouble());
    }
    // Only requests with "D2" at offset 31 are kept, in the order they were sent. A key-in
    // cancellation carries "D2@" there and still matches its first two characters.
    QList<QByteArray> cancelRequests() const {
        QList<QByteArray> out;
        for (const QByteArray &r : server->requests())
            if (field(r, 31, 2) == "D2")
                out << r;
        return out;
    }

    settlement::TfrmFDH011 *d = nullptr;
};

// --- Pay mode --------------------------------------------------------------

TEST_P(SettlementPaymentDialog, ACardAndCashPayTheRemainderAndEachApprovalPrintsAfterItsRow) {
    open011(300000);
    EXPECT_EQ(d->windowTitle(), "결재");
    // Index 5 is the bank tab, and payField(5, d->edt_Bank, ...) depends on this.
    EXPECT_EQ(d->pgc_Pay->currentIndex(), 5) << "opens on the last tab";
    EXPECT_EQ(focused(), d->edt_Bank);
    int rowsWhenPrinted = -1;
    // The row count is recorded at each print, which proves the slip prints only after its row
    // exists.
    printer.onPrint = [&] { rowsWhenPrinted = d->rgr_Card->rowCount(); };
    // Instalment 3 reappears as HALBU_MONTH in IA030MS below.
    ASSERT_TRUE(swipe011(200000, kTrack, 3));
    EXPECT_EQ(printer.printed.size(), 2) << "the slip twice";
    EXPECT_EQ(rowsWhenPrinted, 1) << "printed after the row exists";
    EXPECT_EQ(focused(), d->edt_Card_Amt);
    EXPECT_EQ(d->edt_Card->value(), 200000);
    EXPECT_EQ(d->edt_Pay_Amt->value(), 200000);
    // 300000 due minus the 200000 card leaves 100000.
    EXPECT_EQ(d->edt_Remain_Amt->value(), 100000);
    EXPECT_FALSE(d->IsBalanced());

    payField(0, d->edt_Cash, 100000);
    EXPECT_EQ(d->edt_Remain_Amt->value(), 0) << "totals follow every key";
    EXPECT_TRUE(d->IsBalanced());
    recorder.answerYes();
    enter(d->edt_Cash);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(recorder.texts(), (QStringList{kAskSave, kSaved}));
    EXPECT_EQ(d->edt_Pay_Amt->value(), 300000);
    // The 151 row repeats the bill's total: 100000 cash + 200000 card = 300000.
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT, PAY_GUBUN FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"110|100000|0", "120|200000|0", "151|300000|0"}));
    EXPECT_EQ(rows(db(), "SELECT LINE_KIND, BILL_NO FROM IA010MS"), QStringList{"H|1"});
    EXPECT_EQ(rows(db(), "SELECT NORMAL_AGREE_YN, SALE_AMT, HALBU_MONTH FROM IA030MS"), QStringList{"Y|200000|3"});
    EXPECT_EQ(printer.printed.size(), 2) << "OK prints no receipt";
}

TEST_P(SettlementPaymentDialog, AShortPaymentMovesOnAndNeitherOKNorCloseLetItGo) {
    open011(300000);
    ASSERT_TRUE(swipe011(200000, kTrack));
    clickTab(0);
    // Enter in an unbalanced, empty cash field does not save. It moves on to the next tab, which
    // is the card tab.
    enter(d->edt_Cash);
    EXPECT_EQ(d->pgc_Pay->currentIndex(), 1) << "not balanced: the next tab";
    pressKey(Qt::Key_F10);
    pressKey(Qt::Key_F12);
    // F10 is refused for the balance. F12 is refused because an approved card would be left
    // neither saved nor cancelled.
    EXPECT_EQ(recorder.texts(), (QStringList{kNotBalanced, "승인된 카드건이 있습니다."}));
    EXPECT_TRUE(d->isVisible());

    // Balanced, the approval is still neither saved nor cancelled.
    recorder.clear();
    payField(0, d->edt_Cash, 100000);
    ASSERT_TRUE(d->IsBalanced());
    d->reject();
    EXPECT_EQ(recorder.texts(), QStringList{"승인된 카드건이 있습니다."});
    EXPECT_TRUE(d->isVisible());

    // The card taken back: cash alone neither balances nor closes ...
    recorder.clear();
    recorder.answerYes();
    clickTab(1);
    // With yes answered, the double click cancels the approval at the server. The two extra prints
    // are the cancellation slips.
    clickRow(d->rgr_Card, 0, true);
    EXPECT_EQ(d->rgr_Card->rowCount(), 0);
    EXPECT_EQ(printer.printed.size(), 4);
    pressKey(Qt::Key_F12);
    // F12 now fails only on the balance, since 100000 cash does not cover 300000.
    EXPECT_EQ(recorder.texts(), (QStringList{"승인된 카드를 취소하시겠습니까", kNotBalanced}));
    EXPECT_TRUE(d->isVisible());
    // ... nothing paid closes.
    payField(0, d->edt_Cash, 0);
    pressKey(Qt::Key_F12);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    EXPECT_EQ(rows(db(), "SELECT STATUS FROM FA051MS"), QStringList{"C"});
}

TEST_P(SettlementPaymentDialog, CreditIsWrittenAs170AndEnterOnABalancedBankOrCreditOnlyPrintsTheReceipt) {
    open011(300000);
    // Enter in a balanced bank field only prints the receipt. Nothing is saved until F10.
    payField(5, d->edt_Bank, 300000);
    enter(d->edt_Bank);
    EXPECT_EQ(printer.printed.size(), 1) << "the receipt";
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0") << "nothing written";
    EXPECT_TRUE(d->isVisible());
    payField(5, d->edt_Bank, 0);
    // The bank amount is emptied first, so the group credit alone makes 300000.
    payField(3, d->edt_Group_Hubul, 300000);
    enter(d->edt_Group_Hubul);
    EXPECT_EQ(printer.printed.size(), 2);
    // Enter in a balanced credit field prints without asking any question.
    EXPECT_TRUE(recorder.empty());
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"151|300000", "170|300000"}));
}

TEST_P(SettlementPaymentDialog, APrinterFailingOnEnterInABalancedBankSaysNothingWasSavedAndF10StillSaves) {
    // The dialog opens on 예금 with the focus there: an amount typed and
    // Enter, as in the cash field, only prints the receipt.
    open011(300000);
    ASSERT_EQ(focused(), d->edt_Bank);
    QTest::keyClicks(d->edt_Bank, QStringLiteral("300000"));
    // A failing printer on that Enter leaves the sale unsaved and says so. F10 still saves, and OK
    // prints nothing, so the failure does not recur.
    printer.failing = true;
    enter(d->edt_Bank);
    EXPECT_EQ(recorder.texts(), QStringList{"인쇄하지 못했습니다. 프린터를 확인하십시오.\r\n"
                                            "결재는 저장되지 않았습니다. 저장하려면 확인(F10)을 누르십시오."});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    EXPECT_TRUE(d->isVisible());
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(recorder.texts(), (QStringList{kAskSave, kSaved})) << "OK prints nothing";
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"115|300000", "151|300000"}));
}

TEST_P(SettlementPaymentDialog, ARowCancelTakesTheChosenRowWhereverTheSelectionMovedAndAFailingPrinterKeepsTheRow) {
    open011(500000);
    ASSERT_TRUE(swipe011(100000, kTrack));
    printer.failing = true;
    // The approval stands even when its slip fails to print. Both journal entries stay in status
    // O.
    ASSERT_TRUE(swipe011(50000, kOtherTrack)) << "the row stands whatever the printer does";
    EXPECT_EQ(recorder.texts(), QStringList{"인쇄하지 못했습니다. 프린터를 확인하십시오."});
    EXPECT_EQ(rows(db(), "SELECT STATUS FROM FA051MS ORDER BY JOURNAL_NO"), (QStringList{"O", "O"}));
    printer.failing = false;
    printer.printed.clear();
    recorder.clear();

    clickRow(d->rgr_Card, 0);
    EXPECT_TRUE(d->bbt_Card_Canedl->isVisible());
    EXPECT_EQ(d->edt_Card_Amt->value(), 100000);
    // Neither the selection nor the panel's amount is used by the cancel button. The request still
    // carries the clicked row's amount and approval number, each zero-padded to 8 digits.
    d->rgr_Card->setCurrentRow(1);   // the selection moves meanwhile
    d->edt_Card_Amt->setValue(0);    // and the panel's amount is emptied
    QTest::mouseClick(d->bbt_Card_Canedl, Qt::LeftButton);
    const QList<QByteArray> cancels = cancelRequests();
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(field(cancels[0], 73, 8), "00100000");
    EXPECT_EQ(field(cancels[0], 81, 8), "30000001") << "the chosen row's approval";
    EXPECT_EQ(printer.printed.size(), 2);
    ASSERT_EQ(d->rgr_Card->rowCount(), 1);
    EXPECT_EQ(d->cardRows().first().amount, 50000) << "exactly the chosen row is gone";
    EXPECT_EQ(d->edt_Card->value(), 50000);
    EXPECT_FALSE(d->bbt_Card_Canedl->isVisible());
    EXPECT_EQ(rows(db(), "SELECT STATUS FROM FA051MS ORDER BY JOURNAL_NO"), (QStringList{"C", "O"}));
}

TEST_P(SettlementPaymentDialog, EveryCancellationKeepsTheServersNumberOnTheRowTheJournalAndTheSlip) {
    QTemporaryDir dir;
    // Pointing the printer at a folder keeps each slip as a PDF for the text checks below.
    printer.pdfFolder = dir.path();
    // A row cancelled after its approval (pay mode).
    open011(300000);
    ASSERT_TRUE(swipe011(100000, kTrack));   // approval 30000001
    clickRow(d->rgr_Card, 0);
    QTest::mouseClick(d->bbt_Card_Canedl, Qt::LeftButton);
    ASSERT_EQ(d->rgr_Card->rowCount(), 0);
    ASSERT_EQ(server->ledger().size(), 1);
    // The loopback server numbers approvals and cancellations in one sequence. Approval 30000001
    // is cancelled as 30000002, and the next approval becomes 30000003.
    EXPECT_EQ(server->ledger()[0].cancelAgreeNo, "30000002");
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO, CANCEL_AGREE_NO FROM FA051MS"), QStringList{"C|30000001|30000002"});
    ASSERT_EQ(printer.pdfs.size(), 4) << "two slips for the approval, two for the cancellation";
    // Copies 2 and 3 are the cancellation's two slips. Copy 0 is an approval slip and must not
    // mention a cancellation.
    for (const int copy : {2, 3}) {
        const QString slip = test_support::pdfText(printer.pdfs[copy]);
        EXPECT_TRUE(slip.contains("[카드취소]")) << slip.toStdString();
        EXPECT_TRUE(slip.contains("30000001(취소승인30000002)")) << slip.toStdString();
    }
    EXPECT_FALSE(test_support::pdfText(printer.pdfs[0]).contains("취소승인"));
    d->reject();

    // A paid bill cancelled (cancel mode): the number on the cancelled card
    // line, on its reversal, on the journal and on the slip.
    printer.pdfs.clear();
    const qint64 billNo = payThroughDialog({200000}, 0);   // approval 30000003
    open011(0, 1, QString::number(billNo), kDate);
    // In cancel mode, OK before the card is read again only asks for the card and saves nothing.
    pressKey(Qt::Key_F10);
    ASSERT_EQ(recorder.texts(), QStringList{"취소할 카드를 다시 읽어 주세요"});
    readAgain(kTrack);
    recorder.clear();
    recorder.answerYes();
    printer.pdfs.clear();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    // The original card line is marked cancelled. A negative reversal line is written under the
    // next bill number, and both carry the cancellation number.
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, SALE_AMT, AGREE_NO, CANCEL_YN, CANCEL_AGREE_NO FROM IA030MS ORDER BY BILL_NO"),
              (QStringList{QStringLiteral("%1|200000|30000003|Y|30000004").arg(billNo),
                           QStringLiteral("%1|-200000|30000003||30000004").arg(billNo + 1)}));
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO, CANCEL_KIND, CANCEL_AGREE_NO FROM FA051MS WHERE AGREE_NO = '30000003'"),
              QStringList{"S|30000003|S|30000004"});
    ASSERT_EQ(printer.pdfs.size(), 2);
    const QString slip = test_support::pdfText(printer.pdfs[1]);
    EXPECT_TRUE(slip.contains("[카드취소]"));
    EXPECT_TRUE(slip.contains("30000003(취소승인30000004)")) << slip.toStdString();
}

TEST_P(SettlementPaymentDialog, OkWithAManualEntryBegunNamesWhatItLacksAndSavesNothing) {
    open011(100000);
    clickTab(2);
    // Only the amount and number are typed, without Enter. F10 then names the first missing field,
    // shows its tab, focuses that field, and saves nothing.
    typeInto(d->edt_Easy_Amt, QStringLiteral("30000"));
    typeInto(d->edt_Easy_No, kFullCard);
    payField(0, d->edt_Cash, 100000);
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(),
              QStringList{"카드대체(이지체크) 입력이 끝나지 않았습니다: 유효기간 을(를) 입력해 주십시오."});
    EXPECT_EQ(d->pgc_Pay->currentIndex(), 2);
    EXPECT_EQ(focused(), d->edt_Easy_Valid);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
}

TEST_P(SettlementPaymentDialog, ManualRowsGoAfterTheirQuestion) {
    open011(100000);
    manualRow(70000);
    ASSERT_EQ(d->rgr_Easy->rowCount(), 1);
    EXPECT_EQ(focused(), d->edt_Easy_Amt);
    EXPECT_EQ(d->edt_Pay_Amt->value(), 70000);
    // Answering no keeps the row. Both double clicks ask the same question.
    recorder.answerNo();
    clickRow(d->rgr_Easy, 0, true);
    EXPECT_EQ(d->rgr_Easy->rowCount(), 1);
    recorder.answerYes();
    clickRow(d->rgr_Easy, 0, true);
    EXPECT_EQ(recorder.texts(), QStringList(2, QStringLiteral("선택된 카드를 취소하시겠습니까")));
    EXPECT_EQ(d->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(d->edt_Pay_Amt->value(), 0);
    EXPECT_EQ(server->connectionCount(), 0) << "approved elsewhere";
}

// --- Cancel mode -----------------------------------------------------------

TEST_P(SettlementPaymentDialog, CancelModeReadsEachCardAgainCancelsThemApartAndNetsTheBillOut) {
    // Another day's bill 1 and another bill of the event stay as they are.
    settlement::PaymentDraft older = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
    // The older bill is saved on another date, so bill 1 is reused on this date. The untouched
    // snapshot below proves that cancel mode leaves this bill alone, along with bill 2.
    older.saleDate = QStringLiteral("20261215");
    older.cash = 70000;
    ASSERT_TRUE(settlement::SavePayment(db(), older).saved);
    const qint64 billNo = payThroughDialog({200000, 200000}, 50000, 0, kTrack, 60000);
    ASSERT_EQ(billNo, 1);
    ASSERT_EQ(payThroughDialog({}, 30000), 2);
    const QString untouched = rows(db(), "SELECT SALE_DATE, BILL_NO, PAY_CODE, SALE_AMT FROM FA050MS "
                                         "WHERE SALE_DATE <> '20261201' AND NOT (SALE_DATE = '20261216' AND BILL_NO = 1) "
                                         "ORDER BY 1, 2, 3")
                                  .join(",");

    open011(0, 1, QStringLiteral("1"), kDate);
    // Only this bill's cash is loaded, not the 30000 of bill 2 or the 70000 of the older bill. The
    // pay total 510000 is 2 × 200000 + 50000 + 60000.
    EXPECT_EQ(d->edt_Cash->value(), 50000) << "this bill's cash only";
    EXPECT_EQ(d->rgr_Card->rowCount(), 2) << "two swipes of one card for one amount";
    EXPECT_EQ(d->rgr_Easy->rowCount(), 1) << "the card approved on a terminal";
    EXPECT_EQ(d->edt_Pay_Amt->value(), 510000);
    EXPECT_EQ(settlement::LastHandApprovedCardBill(db(), kEvent, QStringLiteral("6001")).billNo, 1)
        << "the bill the settlement screen hands over";
    EXPECT_FALSE(d->bbt_Card_Canedl->isVisible());
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{"취소할 카드를 다시 읽어 주세요"});
    EXPECT_EQ(d->pgc_Pay->currentIndex(), 1);
    recorder.clear();

    // A different card is refused and row 0 stays unread. Each matching read then marks the next
    // unread row, first 0 and then 1.
    readAgain(kOtherTrack);
    EXPECT_EQ(recorder.texts(), QStringList{"승인된 카드와 번호가 다릅니다."});
    EXPECT_FALSE(d->cardReadAgain(0));
    readAgain(kTrack);
    EXPECT_TRUE(d->cardReadAgain(0));
    readAgain(kTrack);
    EXPECT_TRUE(d->cardReadAgain(1));
    // The two connections are the payment's two approvals.
    EXPECT_EQ(server->connectionCount(), 2) << "reading a card asks the server nothing";

    recorder.clear();
    recorder.answerYes();
    QElapsedTimer t;
    t.start();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    // The 200 ms bound measures the pause the dialog keeps between the two cancellations.
    EXPECT_GE(t.elapsed(), 200) << "200 ms between the cancellations";
    EXPECT_EQ(recorder.texts(), (QStringList{kAskSave, kSaved}));
    const QList<QByteArray> cancels = cancelRequests();
    ASSERT_EQ(cancels.size(), 2);
    // The cancellations go out in row order.
    EXPECT_EQ(field(cancels[0], 81, 8), "30000001");
    EXPECT_EQ(field(cancels[1], 81, 8), "30000002");
    EXPECT_EQ(printer.printed.size(), 4) << "two slips per cancelled card";
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), 1), 0);
    EXPECT_EQ(netOf(QStringLiteral("IA030MS"), 1), 0);
    // Reversal rows carry ORG_BILL_NO, so excluding them leaves exactly the rows that existed
    // before. These must match the snapshot.
    EXPECT_EQ(rows(db(), "SELECT SALE_DATE, BILL_NO, PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' AND NOT (SALE_DATE = "
                         "'20261216' AND BILL_NO = 1) AND ORG_BILL_NO IS NULL ORDER BY 1, 2, 3")
                  .join(","),
              untouched);

    EXPECT_EQ(settlement::LastHandApprovedCardBill(db(), kEvent, QStringLiteral("6001")).billNo, 0)
        << "a reversed bill is not offered again";

    // Cancelled once: there is nothing left to cancel, and the dialog goes.
    recorder.clear();
    // The dialog finds nothing to cancel and closes on opening, so stays is false.
    open011(0, 1, QStringLiteral("1"), kDate, false);
    EXPECT_EQ(recorder.texts(), QStringList{"취소할 결재건이 없습니다."});
    EXPECT_FALSE(d->isVisible());
}

// A charge of the card server whose answer was lost, found charged and
// taken in with the terminal's number: 입금취소 cancels it at the server as
// any approved card, and its journal entry follows the bill.
TEST_P(SettlementPaymentDialog, CancelModeCancelsATakenInChargeAtTheServerAndItsEntryFollows) {
    open011(200000);
    // The server charges the card but its answer breaks off. The swipe therefore adds no row even
    // though the ledger holds the charge.
    server->enqueue(CardServerScript::shortThenSilent(100));
    EXPECT_FALSE(swipe011(150000, kTrack));
    ASSERT_EQ(server->ledger().size(), 1) << "the server charged the card";
    d->reject();
    recorder.clear();
    recorder.answerYes(2);   // checked, charged,
    recorder.answerNo();     // not cancelled at the terminal,
    recorder.answerYes();    // into this payment
    // Opening again asks the four questions answered above. It leaves a manual row begun, with the
    // focus on its validity.
    open011(200000);
    ASSERT_EQ(recorder.texts().size(), 4) << recorder.texts().join("|").toStdString();
    ASSERT_EQ(focused(), d->edt_Easy_Valid);
    QTest::keyClicks(d->edt_Easy_Valid, QStringLiteral("2812"));
    enter(d->edt_Easy_Valid);
    enter(d->edt_Easy_Halbu);
    // The charge's own number, 30000001, is typed. This is how cancel mode can later match it at
    // the server.
    typeInto(d->edt_Easy_Agree_No, QStringLiteral("30000001"));   // the terminal's number
    enter(d->edt_Easy_Agree_No);
    enter(d->edt_Agree_Date);
    ASSERT_EQ(d->rgr_Easy->rowCount(), 1);
    // 150000 taken in plus 50000 cash balances the 200000 due.
    payField(0, d->edt_Cash, 50000);
    recorder.clear();
    recorder.answerYes();
    enter(d->edt_Cash);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    const qint64 billNo = d->BillNoUsed;
    ASSERT_EQ(rows(db(), "SELECT STATUS, AGREE_NO, BILL_NO FROM FA051MS"),
              QStringList{QStringLiteral("S|30000001|%1").arg(billNo)});

    recorder.clear();
    open011(0, 1, QString::number(billNo), kDate);
    // The taken-in charge comes back as a card row, so it is cancelled at the server rather than
    // simply dropped.
    EXPECT_EQ(d->rgr_Card->rowCount(), 1) << "the charge is cancelled at the server";
    EXPECT_EQ(d->rgr_Easy->rowCount(), 0);
    clickTab(1);
    readAgain(kTrack);
    ASSERT_TRUE(d->cardReadAgain(0));
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    const QList<QByteArray> cancels = cancelRequests();
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(field(cancels[0], 81, 8), "30000001");
    ASSERT_EQ(server->ledger().size(), 1);
    EXPECT_TRUE(server->ledger()[0].cancelled) << "the guest is charged no more";
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), billNo), 0);
    EXPECT_EQ(rows(db(), "SELECT CANCEL_YN, CANCEL_AGREE_NO FROM IA030MS WHERE ORG_BILL_NO IS NULL"),
              QStringList{"Y|30000002"});
    EXPECT_EQ(rows(db(), "SELECT STATUS, CANCEL_KIND, CANCEL_AGREE_NO FROM FA051MS"), QStringList{"S|S|30000002"});
    // Nothing is asked about it again.
    recorder.clear();
    open011(100000);
    // After the cancellation, a fresh payment asks nothing about that charge.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join("|").toStdString();
}

TEST_P(SettlementPaymentDialog, ARefusedCancellationKeepsTheRestPaidAndAFailedReversalKeepsTheCardsCancelled) {
    // Cards 2 × 100000, cash 10000 and advance 20000 give a bill of 230000.
    const qint64 billNo = payThroughDialog({100000, 100000}, 10000, 20000);
    // The first cancellation is answered and the second is refused.
    server->enqueue(CardServerScript::answer());
    server->enqueue(CardServerScript::refuse("8009", QStringLiteral("거래 불가")));
    open011(0, 1, QString::number(billNo), kDate);
    clickTab(1);
    readAgain(kTrack);
    readAgain(kTrack);
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_TRUE(d->isVisible()) << "the dialog stays";
    ASSERT_GE(recorder.texts().size(), 3);
    EXPECT_EQ(recorder.texts().last(), "취소되지 않은 카드 승인이 있습니다.\r\n승인번호: 30000002");
    EXPECT_EQ(rows(db(), "SELECT PAY_SEQ, COALESCE(CANCEL_YN, '-') FROM IA030MS WHERE ORG_BILL_NO IS NULL "
                         "ORDER BY PAY_SEQ"),
              (QStringList{"1|Y", "2|-"}))
        << "the first card reversed at once";
    // With one card still approved, the bill's total row is not reversed.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201' AND PAY_CODE = '151' AND ORG_BILL_NO IS NOT NULL"), "0");
    EXPECT_EQ(d->rgr_Card->rowCount(), 1);
    EXPECT_EQ(printer.printed.size(), 2);

    // The second card cancels now; the bill's reversal fails and rolls back.
    recorder.clear();
    // Renaming FD020MS makes the bill's reversal fail. It is renamed back right after F10, so the
    // next OK can succeed.
    db().execute(QStringLiteral("ALTER TABLE FD020MS RENAME TO FD020MS_AWAY"));
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    db().execute(QStringLiteral("ALTER TABLE FD020MS_AWAY RENAME TO FD020MS"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(recorder.texts(), (QStringList{kAskSave, "자료 처리중 에러 발생!"}));
    EXPECT_EQ(rows(db(), "SELECT PAY_SEQ, CANCEL_YN FROM IA030MS WHERE ORG_BILL_NO IS NULL ORDER BY PAY_SEQ"),
              (QStringList{"1|Y", "2|Y"}))
        << "the cards cancelled at the server stay recorded cancelled";
    EXPECT_EQ(d->rgr_Card->rowCount(), 0);

    // Once the cause is gone, OK finishes the rest.
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), billNo), 0);
    // Three requests went out: two in the first round, one of them refused, and the retried one
    // now.
    EXPECT_EQ(cancelRequests().size(), 3);
}

TEST_P(SettlementPaymentDialog, ACardKeyedInIsKeyedInAgainToBeCancelled) {
    open011(80000);
    clickTab(1);
    typeInto(d->edt_Card_Amt, QStringLiteral("80000"));
    enter(d->edt_Card_Amt);
    QTest::keyClicks(d->edt_Card_No, kFullCard);
    enter(d->edt_Card_No);
    // Vallid is the field's name as it stands.
    QTest::keyClicks(d->edt_Card_Vallid, QStringLiteral("2812"));
    enter(d->edt_Card_Vallid);
    enter(d->edt_Card_Agree_No);
    enter(d->edt_Card_Halbu);
    ASSERT_EQ(d->rgr_Card->rowCount(), 1);
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    recorder.clear();

    open011(0, 1, QString::number(d->BillNoUsed), kDate);
    clickTab(1);
    // A keyed-in card is matched again by its number and validity, not by a track read.
    const auto keyAgain = [&](const QString &number) {
        QTest::keyClicks(d->edt_Card_No, number);
        enter(d->edt_Card_No);
        ASSERT_EQ(focused(), d->edt_Card_Vallid);
        QTest::keyClicks(d->edt_Card_Vallid, QStringLiteral("2812"));
        enter(d->edt_Card_Vallid);
    };
    keyAgain(QStringLiteral("5522333344445555"));
    EXPECT_EQ(recorder.texts(), QStringList{"승인된 카드와 번호가 다릅니다."});
    EXPECT_FALSE(d->cardReadAgain(0));
    keyAgain(kFullCard);
    EXPECT_TRUE(d->cardReadAgain(0));
    // The one connection is the key-in approval; matching the card asks nothing.
    EXPECT_EQ(server->connectionCount(), 1);
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(d->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    const QList<QByteArray> cancels = cancelRequests();
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(field(cancels[0], 31, 3), "D2@") << "cancelled in key-in form";
}

TEST_P(SettlementPaymentDialog, CancelModeAlwaysClosesBeforeOKEvenOverpaid) {
    const qint64 billNo = payThroughDialog({}, 40000);
    // The amount due is set to -100000 against a bill paid 40000 in cash.
    open011(-100000, 1, QString::number(billNo), kDate);
    EXPECT_EQ(d->edt_Cash->value(), 40000);
    EXPECT_FALSE(d->IsBalanced());
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{kNotBalanced});
    // In cancel mode F12 closes even though the dialog is not balanced.
    pressKey(Qt::Key_F12);
    EXPECT_FALSE(d->isVisible());
    // The bill's rows are 40000 cash plus the 40000 row that repeats the total, 80000 in all, none
    // of them reversed.
    EXPECT_EQ(netOf(QStringLiteral("FA050MS"), billNo), 80000) << "nothing cancelled";
}

PILO_DB_TEST_SUITE(SettlementPaymentDialog);

} // namespace fdh011_settlement_payment_dialog_test
