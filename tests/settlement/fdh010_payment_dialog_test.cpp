// The payment dialog driven by keys and clicks against the loopback card
// server, on both engines: what the boxes said, what the server was asked
// and granted, and what reached the books and the approval journal.
#include "tests/settlement/fdh010_test_support.h"

#include "db/query.h"
#include "settlement/approval_journal.h"

#include "platform/grid/grid_model.h"

#include <QHeaderView>
#include <QTableView>

namespace fdh010_payment_dialog_test {

using namespace payment_tests;
using namespace fdh010_tests;
using namespace std::chrono_literals;
using test_support::CardServer;
using test_support::CardServerScript;

// Adds nothing to Fdh010Test. PILO_DB_TEST_SUITE at the end runs every test once on each engine.
class PaymentDialog : public Fdh010Test {};

// --- Cash and cards into the books -------------------------------------------

TEST_P(PaymentDialog, CashAndASwipedCardAreSavedAsADeposit) {
    // open("1") starts a deposit, and cash plus one approved card make up the payment. The swipe
    // asks the card server for 50000 in 3 instalments.
    open(QStringLiteral("1"));
    typeInto(dlg->edt_Cash, QStringLiteral("100000"));
    enter(dlg->edt_Cash);
    EXPECT_EQ(focused(), dlg->edt_Card);
    ASSERT_TRUE(swipe(50000, kTrack, 3));

    // The row shows the masked number; the journal holds the approval.
    ASSERT_EQ(dlg->rgr_Card->rowCount(), 1);
    // The row shows the sequence, the amount, the number masked after its first six and before its
    // last four digits, the instalments, the expiry, the approval number and the approval's
    // source.
    EXPECT_EQ(dlg->rgr_Card->rowCells(0),
              (QStringList{"1", "50000", "123456******3456", "3", "2812", "30000001", "서버승인"}));
    EXPECT_EQ(dlg->edt_Card->value(), 50000);
    // The pay total is 100000 cash plus 50000 card, which makes 150000.
    EXPECT_EQ(dlg->edt_Pay_Amt->value(), 150000);
    EXPECT_EQ(focused(), dlg->edt_Card);
    // Before the save, the approval journal already holds the grant as status O, with the
    // workstation's address.
    EXPECT_EQ(rows(db(), "SELECT STATUS, CARD_NO, SALE_AMT, AGREE_NO, WORKSTATION FROM FA051MS"),
              QStringList{"O|123456******3456|50000|30000001|10.0.0.7"});

    // The request as the card server received it.
    ASSERT_EQ(server->requests().size(), 1);
    const QByteArray req = server->requests().first();
    // field(req, offset, length) reads a fixed-width slice of the request. Numbers are zero-padded
    // to their width: instalments 3 give "03", the amount 50000 gives "00050000" and bill 1 gives
    // "0001".
    EXPECT_EQ(field(req, 3, 4), "60  ");
    EXPECT_EQ(field(req, 7, 8), "01      ");
    EXPECT_EQ(field(req, 15, 4), "0001");   // the next bill number of the day
    EXPECT_EQ(field(req, 31, 3), "D1A");
    EXPECT_EQ(field(req, 34, 37).trimmed(), kTrack.toLatin1());
    EXPECT_EQ(field(req, 71, 2), "03");
    EXPECT_EQ(field(req, 73, 8), "00050000");
    EXPECT_EQ(field(req, 89, 10), "1234567890");
    EXPECT_EQ(field(req, 99, 6), "261216");

    // The Yes is queued before F10 so that the confirmation box is answered as it opens.
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(recorder.texts(),
              (QStringList{"결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?", "정상적으로 처리 하였습니다."}));
    EXPECT_EQ(dlg->BillNoUsed, 1);
    // Three pay rows: 100000 cash, 50000 card, and a row carrying their sum of 150000.
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, PAY_SEQ, SALE_AMT, PAY_GUBUN FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"110|1|100000|1", "120|1|50000|1", "401|1|150000|0"}));
    // After the save, the journal row changes from O to S and records bill 1 and pay sequence 1.
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO, PAY_SEQ FROM FA051MS"), QStringList{"S|1|1"});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FD020MS WHERE SALE_DATE <> '20261201'"), "2");
    EXPECT_TRUE(printer.printed.isEmpty()) << "a deposit prints no receipt";
}

// A settlement opened for 100000 refuses 99999: the focus goes back to cash and nothing is
// written. The amount is then typed without Enter, and F10 has to take it.
TEST_P(PaymentDialog, ASettlementMustBePaidExactlyAndPrintsItsReceiptAfterTheCommit) {
    open(QStringLiteral("0"), 100000);
    typeInto(dlg->edt_Cash, QStringLiteral("99999"));
    enter(dlg->edt_Cash);
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{"입금금액이 결재하실 금액과 같지 않습니다."});
    EXPECT_EQ(focused(), dlg->edt_Cash);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");

    // F10 while the amount is still being typed takes what was typed.
    recorder.clear();
    dlg->edt_Cash->selectAll();
    QTest::keyClicks(dlg->edt_Cash, QStringLiteral("100000"));
    // Runs when the receipt prints. It reads through the dialog's connection, so a true result
    // means the row was already committed at print time.
    printer.onPrint = [&] {
        // The receipt reads what was committed.
        printedAfterCommit = cell(db(), "SELECT SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' AND PAY_CODE = '110'") == "100000";
    };
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(printer.printed.size(), 1);
    EXPECT_TRUE(printedAfterCommit);
    EXPECT_EQ(dlg->edt_Pay_Amt->value(), 100000);
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"110|100000", "151|100000"}));
}

// With the printer failing, the recorder gets the confirmation, the saved message and then a
// printer message. The payment is still in the books.
TEST_P(PaymentDialog, AFailingPrinterIsShownAndThePaymentStaysSaved) {
    open(QStringLiteral("0"), 30000);
    printer.failing = true;
    typeInto(dlg->edt_Cash, QStringLiteral("30000"));
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    ASSERT_EQ(recorder.texts().size(), 3);
    EXPECT_EQ(recorder.texts()[1], "정상적으로 처리 하였습니다.");
    EXPECT_TRUE(recorder.texts()[2].contains("프린터")) << recorder.texts()[2].toStdString();
    EXPECT_EQ(cell(db(), "SELECT SUM(SALE_AMT) FROM FA050MS WHERE SALE_DATE <> '20261201' AND PAY_CODE = '110'"), "30000");
}

// The refusals are checked in order: nothing paid, a card amount never approved, an unfinished
// manual entry, a bad date and a No to the confirmation. Each one leaves FA050MS empty.
TEST_P(PaymentDialog, OkRefusesWhatIsNotPaidOrNotFinished) {
    open(QStringLiteral("1"));
    // Nothing paid.
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.lastText(), "입금 금액이 없습니다.");
    // A card amount typed but never approved.
    recorder.clear();
    typeInto(dlg->edt_Cash, QStringLiteral("1000"));
    typeInto(dlg->edt_Card_Amt, QStringLiteral("5000"));
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{"카드 금액이 없습니다. 할부기간에서 엔터키를 눌러 주세요"});
    EXPECT_EQ(focused(), dlg->edt_Card_Halbu);
    // The same from the cash field, which hides the card panel: the panel
    // comes back with the instalment field the box names.
    recorder.clear();
    typeInto(dlg->edt_Cash, QStringLiteral("2000"));
    EXPECT_FALSE(dlg->pan_Card->isVisible());
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{"카드 금액이 없습니다. 할부기간에서 엔터키를 눌러 주세요"});
    EXPECT_TRUE(dlg->pan_Card->isVisible());
    EXPECT_EQ(focused(), dlg->edt_Card_Halbu);
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    // The unapproved card amount is zeroed so that the manual-entry cases below are not stopped by
    // the card check first.
    dlg->edt_Card_Amt->setValue(0);
    // A manual entry begun: OK names the first field it lacks. Whole but
    // never added: the Enter in the approval date is asked for.
    struct Manual {
        const char *amount, *number, *expiry, *agreeNo;
        QString said;
        QWidget *focus;
    };
    const QString missing = QStringLiteral("카드대체(이지체크) 입력이 끝나지 않았습니다: %1 을(를) 입력해 주십시오.");
    // Each case lacks one field, named in the order number, amount, expiry, approval number. The
    // last case is complete but was never added with Enter, so OK asks for that Enter instead.
    const QList<Manual> manual{
        {"5000", "", "", "", missing.arg("카드번호"), dlg->edt_Easy_No},
        {"", "5522333344445555", "2701", "77001234", missing.arg("금액"), dlg->edt_Easy_Amt},
        {"5000", "5522333344445555", "", "77001234", missing.arg("유효기간"), dlg->edt_Easy_Valid},
        {"5000", "5522333344445555", "2701", "", missing.arg("승인번호"), dlg->edt_Easy_Agree_No},
        {"5000", "5522333344445555", "2701", "77001234", "카드 금액이 없습니다. 승인일자에서 엔터키를 눌러 주세요",
         dlg->edt_Agree_Date},
    };
    for (const Manual &m : manual) {
        SCOPED_TRACE(m.said.toStdString());
        recorder.clear();
        dlg->edt_Easy_Amt->setValue(QString::fromLatin1(m.amount).toLongLong());
        dlg->edt_Easy_No->setText(QString::fromLatin1(m.number));
        dlg->edt_Easy_Valid->setValue(QString::fromLatin1(m.expiry));
        dlg->edt_Easy_Agree_No->setText(QString::fromLatin1(m.agreeNo));
        pressKey(Qt::Key_F10);
        EXPECT_EQ(recorder.texts(), QStringList{m.said});
        EXPECT_EQ(focused(), m.focus);
        EXPECT_TRUE(dlg->pan_Easy->isVisible());
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    }
    // The manual fields are emptied so that the date check is what stops the next OK.
    dlg->edt_Easy_Amt->setValue(0);
    dlg->edt_Easy_No->clear();
    dlg->edt_Easy_Valid->clear();
    dlg->edt_Easy_Agree_No->clear();
    // A date that is no date.
    recorder.clear();
    // Month 13, so the date cannot exist.
    dlg->msk_Sale_Date->setValue(QStringLiteral("20261345"));
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_EQ(focused(), dlg->msk_Sale_Date);
    // The question answered No.
    dlg->msk_Sale_Date->setValue(kDate);
    recorder.clear();
    recorder.answerNo();
    pressKey(Qt::Key_F10);
    // Only the confirmation appears. A No keeps the dialog open and writes nothing.
    EXPECT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
}

// After a card was granted, the event is switched to a number with no contract. The save is
// refused with the procedure's message, and the dialog, its card row and the journal's O status
// all stay as they were.
TEST_P(PaymentDialog, ASaveTheDatabaseRefusesKeepsTheDialogAndItsApprovalsOpen) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    dlg->EventNo = QStringLiteral("4126129999");   // no contract: the deposit is refused
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(recorder.lastText(), "연회계약이 저장되어 있지 않습니다: 4126129999") << "the procedure's own words";
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 1);
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    EXPECT_EQ(cell(db(), "SELECT STATUS FROM FA051MS"), "O");
}

// --- The walk --------------------------------------------------------------

TEST_P(PaymentDialog, EnterWalksThePayFieldsAndThePanelsFollowTheField) {
    // A deposit takes neither a charge to the group nor an advance
    // transfer: Enter in the bank field stays there.
    open(QStringLiteral("1"));
    // A deposit disables the group charge and the advance fields, so Enter in the bank field has
    // nowhere to go. A bill for outlet 3002 then walks cash, card, bank, group charge, advance and
    // the OK button, and each panel follows the field that has focus.
    EXPECT_FALSE(dlg->edt_Group_Hubul->isEnabled());
    EXPECT_FALSE(dlg->edt_Pre_Accept->isEnabled());
    dlg->edt_Bank->setFocus();
    enter(dlg->edt_Bank);
    EXPECT_EQ(focused(), dlg->edt_Bank);
    // Closes the dialog with nothing entered so the next open starts from an empty dialog.
    closeEmpty();
    // An outlet's bill takes both.
    open(QStringLiteral("0"), 0, QStringLiteral("3002"));
    EXPECT_EQ(focused(), dlg->edt_Cash);
    enter(dlg->edt_Cash);
    EXPECT_EQ(focused(), dlg->edt_Card);
    EXPECT_TRUE(dlg->pan_Card->isVisible());
    EXPECT_FALSE(dlg->pan_Easy->isVisible());
    // Enter in the card field keeps to the approval path: the card panel,
    // never the manual one.
    enter(dlg->edt_Card);
    EXPECT_EQ(focused(), dlg->edt_Card_Amt);
    EXPECT_TRUE(dlg->pan_Card->isVisible());
    EXPECT_FALSE(dlg->pan_Easy->isVisible());
    EXPECT_TRUE(dlg->lbl_Card_Title->isVisible());
    EXPECT_EQ(dlg->lbl_Card_Title->text(), "신용카드 승인 - 카드 서버에 승인을 요청합니다");
    // The manual panel only from its own field, with its own title.
    dlg->edt_Easy->setFocus();
    EXPECT_TRUE(dlg->pan_Easy->isVisible());
    EXPECT_FALSE(dlg->pan_Card->isVisible());
    EXPECT_TRUE(dlg->lbl_Easy_Title->isVisible());
    EXPECT_EQ(dlg->lbl_Easy_Title->text(),
              "카드대체(이지체크) - 단말기에서 승인된 카드를 수기로 입력합니다 (서버 미승인)");
    enter(dlg->edt_Easy);
    // Because the voucher field is disabled, Enter in the manual field has no next field.
    EXPECT_EQ(focused(), dlg->edt_Easy) << "the voucher field is disabled";
    dlg->edt_Bank->setFocus();
    EXPECT_TRUE(dlg->pan_Bank->isVisible());
    enter(dlg->edt_Bank);
    EXPECT_EQ(focused(), dlg->edt_Group_Hubul);
    EXPECT_TRUE(dlg->pan_Bank->isVisible()) << "a field without a Hint leaves the right side";
    enter(dlg->edt_Group_Hubul);
    EXPECT_EQ(focused(), dlg->edt_Pre_Accept);
    enter(dlg->edt_Pre_Accept);
    EXPECT_EQ(focused(), dlg->bbtOK);
    // Focus lands on OK but nothing is pressed, since the recorder saw no confirmation.
    EXPECT_TRUE(recorder.empty()) << "Enter presses no default button";
    dlg->edt_Easy->setFocus();
    QTest::keyClick(dlg->edt_Easy, Qt::Key_Right);
    EXPECT_EQ(focused(), dlg->edt_Easy_Amt);
    dlg->edt_Card->setFocus();
    QTest::keyClick(dlg->edt_Card, Qt::Key_Right);
    EXPECT_EQ(focused(), dlg->edt_Card_Amt);
    EXPECT_FALSE(dlg->edt_Goods->isEnabled());
    EXPECT_FALSE(dlg->edt_Hubul->isEnabled());
    // Both totals are read-only, so they change only as rows are added to their grids.
    EXPECT_TRUE(dlg->edt_Card->isReadOnly());
    EXPECT_TRUE(dlg->edt_Easy->isReadOnly());
}

// A read track is split into the masked number and the expiry 2812, and the expiry becomes
// read-only. Sixteen plain digits are taken as key-in instead: the caption changes, the focus
// moves to an editable expiry and the approval number becomes editable.
TEST_P(PaymentDialog, ACardNumberIsSplitAtTheSeparatorOrTakenAsKeyIn) {
    open(QStringLiteral("1"));
    dlg->edt_Card->setFocus();
    QTest::keyClick(dlg->edt_Card, Qt::Key_Right);
    enter(dlg->edt_Card_Amt);
    ASSERT_EQ(focused(), dlg->edt_Card_No);
    EXPECT_TRUE(dlg->pnl_Card_Caption->isVisible());
    EXPECT_EQ(dlg->pnl_Card_Caption->text(), "카드를 읽어 주세요");
    QTest::keyClicks(dlg->edt_Card_No, kTrack);
    enter(dlg->edt_Card_No);
    EXPECT_EQ(dlg->edt_Card_No->text(), "123456******3456");
    EXPECT_EQ(dlg->edt_Card_Vallid->value(), "2812");
    EXPECT_FALSE(dlg->pnl_Card_Caption->isVisible());
    EXPECT_EQ(focused(), dlg->edt_Card_Halbu);
    EXPECT_TRUE(dlg->edt_Card_Vallid->isReadOnly());

    dlg->edt_Card_No->setFocus();
    dlg->edt_Card_No->selectAll();
    QTest::keyClicks(dlg->edt_Card_No, QStringLiteral("5522333344445555"));
    enter(dlg->edt_Card_No);
    EXPECT_EQ(dlg->pnl_Card_Caption->text(), "Key IN 승인 입니다..");
    EXPECT_EQ(dlg->edt_Card_No->text(), "552233******5555");
    EXPECT_EQ(focused(), dlg->edt_Card_Vallid);
    EXPECT_FALSE(dlg->edt_Card_Vallid->isReadOnly());
    EXPECT_FALSE(dlg->edt_Card_Agree_No->isReadOnly());
}

// --- Manual card approvals -------------------------------------------------

TEST_P(PaymentDialog, AManualCardRowNeedsAmountNumberExpiryAndApprovalNumber) {
    // Each of the four fields is left out in turn. Enter on the approval date then adds no row,
    // leaves the total at 0 and sends the focus back to the manual field. The full walk afterwards
    // adds one row.
    open(QStringLiteral("1"));
    struct Field {
        const char *name;
        QWidget *widget;
        QString text;
    };
    const QList<Field> fields{{"amount", dlg->edt_Easy_Amt, QStringLiteral("20000")},
                              {"card number", dlg->edt_Easy_No, QStringLiteral("5522333344445555")},
                              {"expiry", dlg->edt_Easy_Valid, QStringLiteral("2701")},
                              {"approval number", dlg->edt_Easy_Agree_No, QStringLiteral("77001234")}};
    for (int missing = 0; missing < fields.size(); ++missing) {
        SCOPED_TRACE(fields[missing].name);
        for (int i = 0; i < fields.size(); ++i)
            if (i != missing)
                typeInto(fields[i].widget, fields[i].text);
        enter(dlg->edt_Agree_Date);
        EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
        EXPECT_EQ(dlg->edt_Easy->value(), 0);
        EXPECT_EQ(focused(), dlg->edt_Easy);
        // Every field is emptied and the amount zeroed between rounds, so each round lacks only
        // its own field.
        for (const Field &f : fields)
            static_cast<QLineEdit *>(f.widget)->clear();
        dlg->edt_Easy_Amt->setValue(0);
    }
    // Enter walks the panel: amount, number, expiry, instalment, approval number, date.
    typeInto(dlg->edt_Easy_Amt, QStringLiteral("20000"));
    enter(dlg->edt_Easy_Amt);
    EXPECT_EQ(focused(), dlg->edt_Easy_No);
    QTest::keyClicks(dlg->edt_Easy_No, QStringLiteral("5522333344445555"));
    enter(dlg->edt_Easy_No);
    EXPECT_EQ(focused(), dlg->edt_Easy_Valid);
    QTest::keyClicks(dlg->edt_Easy_Valid, QStringLiteral("2701"));
    enter(dlg->edt_Easy_Valid);
    EXPECT_EQ(focused(), dlg->edt_Easy_Halbu);
    enter(dlg->edt_Easy_Halbu);
    EXPECT_EQ(focused(), dlg->edt_Easy_Agree_No);
    QTest::keyClicks(dlg->edt_Easy_Agree_No, QStringLiteral("77001234"));
    enter(dlg->edt_Easy_Agree_No);
    EXPECT_EQ(focused(), dlg->edt_Agree_Date);
    enter(dlg->edt_Agree_Date);
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1);
    EXPECT_EQ(dlg->rgr_Easy->rowCells(0),
              (QStringList{"1", "20000", "552233******5555", "0", "2701", "77001234", "수기(서버미승인)"}));
    EXPECT_EQ(dlg->edt_Easy->value(), 20000);
    EXPECT_EQ(dlg->edt_Agree_Date->value(), kDate) << "the approval date stays for the next row";
    // Manual rows never contact the card server.
    EXPECT_EQ(server->connectionCount(), 0);

    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' AND PAY_CODE = '120'"),
              QStringList{"120|20000"});
    // The saved manual approval is recorded with N in NORMAL_AGREE_YN, matching the grid's label
    // for an approval the server never granted.
    EXPECT_EQ(rows(db(), "SELECT CARD_NO, AGREE_NO, NORMAL_AGREE_YN FROM IA030MS"),
              QStringList{"552233******5555|77001234|N"});
}

// --- What the card server answers -------------------------------------------

TEST_P(PaymentDialog, ARefusalShowsTheServersNoteAndAddsNothing) {
    // The server refuses with code 7001 and a note. The dialog shows the note unchanged, adds no
    // row and keeps the panel. The journal logs the refusal as R with the error code and an empty
    // approval number.
    open(QStringLiteral("1"));
    server->enqueue(CardServerScript::refuse("7001", QStringLiteral("한도초과 거래입니다")));
    EXPECT_FALSE(swipe(50000, kTrack, 0));
    EXPECT_EQ(recorder.texts(), QStringList{"한도초과 거래입니다"});
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 0);
    EXPECT_EQ(dlg->edt_Card_Amt->value(), 50000) << "the panel keeps its entries";
    EXPECT_EQ(rows(db(), "SELECT STATUS, ERR_CODE, AGREE_NO FROM FA051MS"), QStringList{"R|7001|"})
        << "asked and refused: nothing charged";
}

// The test clock moves 3 s, inside the 10 s window, so the same card and amount are not sent
// again. After the panel is cleared, 20000 is a new charge: the total becomes 30000 + 20000 =
// 50000 and the new row is sequence 2.
TEST_P(PaymentDialog, AGrantedRequestRepeatedWithinTenSecondsIsRefusedAsADuplicate) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, kTrack, 0));
    clock.advance(3s);
    EXPECT_FALSE(swipe(30000, kTrack, 0));
    // Told why: nothing was sent, the first grant came back from memory.
    EXPECT_EQ(recorder.lastText(), "이미 등록된 승인번호입니다: 30000001\r\n"
                                   "10초 안에 같은 카드, 같은 금액으로 다시 요청하여 카드 서버에 보내지 않고 "
                                   "앞의 승인(이 결제의 1번째 카드)을 그대로 받았습니다. 카드는 다시 승인되지 않았습니다.");
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 1);
    EXPECT_EQ(server->ledger().size(), 1) << "charged once";
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS"), "1");
    // Another amount is another charge.
    clearCardPanel();
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    EXPECT_EQ(dlg->edt_Card->value(), 50000);
    EXPECT_EQ(dlg->rgr_Card->cell(1, 0), "2");
    EXPECT_EQ(dlg->rgr_Card->view()->verticalHeader()->count(), 2) << "both rows on screen";
}

// Three bad inputs are refused before any connection: month 13, an expiry already past and a
// number too short. A valid key-in is sent with its own request kind, the number left-justified to
// 29 characters, the expiry in an 8-character field and the typed approval number left blank.
TEST_P(PaymentDialog, AKeyInApprovalReachesTheServerInKeyInFormAndABadExpiryMakesNoConnection) {
    open(QStringLiteral("1"));
    const QList<std::pair<QString, QString>> bad{
        {QStringLiteral("5522333344445555"), QStringLiteral("2713")},   // month 13
        {QStringLiteral("5522333344445555"), QStringLiteral("2611")},   // passed
        {QStringLiteral("55223333"), QStringLiteral("2701")},           // too short
    };
    for (const auto &[number, expiry] : bad) {
        SCOPED_TRACE(number.toStdString() + " " + expiry.toStdString());
        recorder.clear();
        keyIn(10000, number, expiry);
        EXPECT_EQ(recorder.texts(), QStringList{"카드번호 또는 유효기간이 잘못되었습니다."});
        clearCardPanel();
    }
    EXPECT_EQ(server->connectionCount(), 0);

    recorder.clear();
    keyIn(10000, QStringLiteral("5522333344445555"), QStringLiteral("2701"), QStringLiteral("99999999"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join("|").toStdString();
    ASSERT_EQ(server->requests().size(), 1);
    const QByteArray req = server->requests().first();
    EXPECT_EQ(field(req, 31, 3), "D1@");
    EXPECT_EQ(field(req, 34, 29), QByteArray("5522333344445555").leftJustified(29, ' '));
    EXPECT_EQ(field(req, 63, 8), "2701    ");
    EXPECT_EQ(field(req, 81, 8), "        ") << "the typed approval number is not sent";
    ASSERT_EQ(dlg->rgr_Card->rowCount(), 1);
    EXPECT_EQ(dlg->rgr_Card->cell(0, 2), "552233******5555");

    // Cancelled in key-in form too.
    recorder.answerYes();
    // F12 with Yes cancels the key-in approval, also in key-in form, and ends the dialog as
    // Rejected.
    pressKey(Qt::Key_F12);
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(field(server->requests()[1], 31, 3), "D2@");
    EXPECT_EQ(field(server->requests()[1], 34, 29).trimmed(), "5522333344445555");
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

// 20260230 names 30 February, which does not exist, so no connection is made.
TEST_P(PaymentDialog, AWrongDateStopsTheApprovalBeforeTheServerIsAsked) {
    open(QStringLiteral("1"));
    dlg->msk_Sale_Date->setValue(QStringLiteral("20260230"));
    EXPECT_FALSE(swipe(10000, kTrack, 0));
    EXPECT_EQ(recorder.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_EQ(server->connectionCount(), 0);
}

// Two refusals are queued so that a second request, if one were sent, would still get an answer.
// The server has to count exactly one connection and the recorder exactly one note.
TEST_P(PaymentDialog, KeysTypedDuringAnExchangeStartNothingTwice) {
    open(QStringLiteral("1"));
    server->enqueue(CardServerScript::refuse("7001", QStringLiteral("거절")));
    server->enqueue(CardServerScript::refuse("7001", QStringLiteral("거절")));
    fillCard(10000, kTrack);
    // Two Enters queued at once: the first asks the server, the second
    // arrived while the dialog was blocked and is dropped.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::postEvent(dlg->edt_Card_Halbu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(dlg->edt_Card_Halbu, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    // Two passes are made so that both posted key pairs are delivered.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(server->connectionCount(), 1);
    EXPECT_EQ(recorder.texts(), QStringList{"거절"});
}

// --- Leaving -----------------------------------------------------------------

enum class WayOut { CloseButton, F12, Esc, CloseBox, Reject };

// Gives each way out a name for SCOPED_TRACE. A value not named in the switch returns "?".
std::string wayName(WayOut w) {
    switch (w) {
    case WayOut::CloseButton: return "CloseButton";
    case WayOut::F12: return "F12";
    case WayOut::Esc: return "Esc";
    case WayOut::CloseBox: return "CloseBox";
    case WayOut::Reject: return "Reject";
    }
    return "?";
}

// For every way out, the server is restarted so its requests and ledger begin empty. Two cards are
// approved. A No keeps everything, and a Yes cancels in grid order: requests 2 and 3 carry the
// first card, with 02 instalments, 00030000 and 30000001, and then the second card.
TEST_P(PaymentDialog, EveryWayOutCancelsTheApprovedCardsInGridOrderOnRequest) {
    for (const WayOut way : {WayOut::CloseButton, WayOut::F12, WayOut::Esc, WayOut::CloseBox, WayOut::Reject}) {
        SCOPED_TRACE(wayName(way));
        restartServer();
        open(QStringLiteral("1"));
        ASSERT_TRUE(swipe(30000, kTrack, 2));
        ASSERT_TRUE(swipe(20000, kOtherTrack, 0));
        const auto leave = [&] {
            switch (way) {
            case WayOut::CloseButton: dlg->bbtClose->click(); break;
            case WayOut::F12: pressKey(Qt::Key_F12); break;
            case WayOut::Esc: QTest::keyClick(focused(), Qt::Key_Escape); break;
            case WayOut::CloseBox: dlg->close(); break;
            case WayOut::Reject: dlg->reject(); break;
            }
        };
        // No keeps the dialog and its rows.
        recorder.clear();
        recorder.answerNo();
        leave();
        EXPECT_EQ(recorder.texts(), QStringList{"승인된 카드를 자동 취소하시겠습니까"});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->rgr_Card->rowCount(), 2);
        // Yes cancels both, first row first, and ends the dialog.
        recorder.answerYes();
        leave();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        ASSERT_EQ(server->requests().size(), 4);
        EXPECT_EQ(field(server->requests()[2], 31, 3), "D2A");
        EXPECT_EQ(field(server->requests()[2], 34, 37).trimmed(), kTrack.toLatin1());
        EXPECT_EQ(field(server->requests()[2], 71, 2), "02");
        EXPECT_EQ(field(server->requests()[2], 73, 8), "00030000");
        EXPECT_EQ(field(server->requests()[2], 81, 8), "30000001");
        EXPECT_EQ(field(server->requests()[3], 34, 37).trimmed(), kOtherTrack.toLatin1());
        EXPECT_EQ(field(server->requests()[3], 81, 8), "30000002");
        for (const CardServer::LedgerEntry &e : server->ledger())
            EXPECT_TRUE(e.cancelled) << e.agreeNo.toStdString();
        EXPECT_EQ(rows(db(), "SELECT STATUS, CANCEL_KIND FROM FA051MS ORDER BY JOURNAL_NO"),
                  (QStringList{"C|S", "C|S"}));
        // Clears the journal so the next way out counts only its own rows.
        db().execute(QStringLiteral("DELETE FROM FA051MS"));
    }
}

// The first cancellation is accepted and the second refused with 8009. Only the uncancelled row
// remains, the total drops to its 20000, and the journal shows C then O. The next F12 meets no
// queued refusal and ends the dialog.
TEST_P(PaymentDialog, ARefusedCancellationKeepsItsRowAndTheDialogUntilTheServerAccepts) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, kTrack, 0));
    ASSERT_TRUE(swipe(20000, kOtherTrack, 0));
    recorder.clear();
    server->enqueue(CardServerScript::answer());
    server->enqueue(CardServerScript::refuse("8009", QStringLiteral("취소 불가 시간입니다")));
    recorder.answerYes();
    pressKey(Qt::Key_F12);
    EXPECT_EQ(recorder.texts(), (QStringList{"승인된 카드를 자동 취소하시겠습니까", "취소 불가 시간입니다",
                                             "취소되지 않은 카드 승인이 있습니다.\r\n승인번호: 30000002"}));
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(dlg->rgr_Card->rowCount(), 1);
    EXPECT_EQ(dlg->rgr_Card->cell(0, 5), "30000002");
    EXPECT_EQ(dlg->edt_Card->value(), 20000);
    EXPECT_EQ(rows(db(), "SELECT AGREE_NO, STATUS FROM FA051MS ORDER BY JOURNAL_NO"),
              (QStringList{"30000001|C", "30000002|O"}));
    // Once the server accepts, Close ends it.
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F12);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'O'"), "0");
}

// With the server stopped, F12 with Yes produces three boxes, the second naming the server's
// address, and the dialog stays. Each later answer pair covers first the cancellation question and
// then the question about leaving the approval open; only a Yes to the second leaves, with the
// journal row still O.
TEST_P(PaymentDialog, WithTheServerDownTheClerkMayLeaveAfterAConfirmationNamingTheOpenApprovals) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, kTrack, 0));
    server->stop();
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F12);
    ASSERT_EQ(recorder.texts().size(), 3);
    EXPECT_TRUE(recorder.texts()[1].startsWith("신용카드 서버(127.0.0.1:"));
    EXPECT_TRUE(dlg->isVisible());
    // No to the cancellation; then the way out that leaves the approval open.
    recorder.clear();
    recorder.answerNo();
    recorder.answerNo();
    pressKey(Qt::Key_F12);
    ASSERT_EQ(recorder.texts().size(), 2);
    EXPECT_EQ(recorder.texts()[1], "취소되지 않은 카드 승인이 있습니다.\r\n승인번호: 30000001\r\n"
                                   "취소하지 않고 종료하시겠습니까?\r\n단말기에서 직접 취소해 주십시오.");
    EXPECT_TRUE(dlg->isVisible());
    recorder.answerNo();
    recorder.answerYes();
    pressKey(Qt::Key_F12);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(cell(db(), "SELECT STATUS FROM FA051MS"), "O");
}

// --- Approvals left open by an ended run ----------------------------------------

TEST_P(PaymentDialog, ApprovalsLeftOpenOnThisWorkstationAreListedOnOpeningAndRecordedWhenConfirmed) {
    // Three approvals are left open, two on this workstation and one on 10.0.0.8. Opening lists
    // only the first two, with amounts grouped in thousands. A No changes nothing and the list is
    // asked again. A Yes marks both C with kind T and leaves the other workstation's row as O.
    journalEntry(QStringLiteral("30001111"), 45000, QStringLiteral("10.0.0.7"));
    journalEntry(QStringLiteral("30002222"), 5000, QStringLiteral("10.0.0.7"));
    journalEntry(QStringLiteral("30003333"), 7000, QStringLiteral("10.0.0.8"));   // another workstation
    const QString question = QStringLiteral(
        "저장되지 않은 카드 승인이 있습니다.\r\n"
        "승인번호 30001111  카드 123456******3456  금액 45,000원\r\n"
        "승인번호 30002222  카드 123456******3456  금액 5,000원\r\n"
        "단말기에서 취소하셨습니까?");
    recorder.answerNo();
    open(QStringLiteral("1"));
    EXPECT_EQ(recorder.texts(), QStringList{question});
    closeEmpty();
    recorder.clear();
    recorder.answerYes();
    open(QStringLiteral("1"));
    EXPECT_EQ(recorder.texts(), QStringList{question}) << "asked again after No";
    EXPECT_EQ(rows(db(), "SELECT AGREE_NO, STATUS, CANCEL_KIND FROM FA051MS ORDER BY JOURNAL_NO"),
              (QStringList{"30001111|C|T", "30002222|C|T", "30003333|O|"}));
    closeEmpty();
    recorder.clear();
    open(QStringLiteral("1"));
    // Once confirmed, nothing is left to list, so the third opening asks nothing.
    EXPECT_TRUE(recorder.empty());
    // A dialog shown again does not take its own approvals for left-over ones.
    ASSERT_TRUE(swipe(10000, kTrack, 0));
    dlg->hide();
    dlg->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 1);
}

// Clicking a row copies its values into the card panel. Enter in the instalment field then charges
// nothing, clears the panel, keeps the single row and moves the focus to the number, so OK finds
// nothing pending.
TEST_P(PaymentDialog, AClickedRowIsShownForReadingAndChargesNothingAgain) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, kTrack, 2));
    const QRect cellRect = dlg->rgr_Card->view()->visualRect(dlg->rgr_Card->model()->index(0, 1));
    QTest::mouseClick(dlg->rgr_Card->view()->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect.center());
    EXPECT_EQ(dlg->edt_Card_Amt->value(), 30000);
    EXPECT_EQ(dlg->edt_Card_No->text(), "123456******3456");
    EXPECT_EQ(dlg->edt_Card_Vallid->value(), "2812");
    EXPECT_EQ(dlg->edt_Card_Halbu->value(), 2);
    EXPECT_EQ(dlg->edt_Card_Agree_No->text(), "30000001");
    dlg->edt_Card_Halbu->setFocus();
    enter(dlg->edt_Card_Halbu);
    EXPECT_EQ(server->connectionCount(), 1) << "no second charge";
    EXPECT_EQ(focused(), dlg->edt_Card_No);
    EXPECT_EQ(dlg->edt_Card_Amt->value(), 0);
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 1);
    // The panel cleared, OK has nothing pending.
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_P(PaymentDialog, SaleLinesOfTheCallerAreStoredWithTheBillAndPayFieldsTakeNoSign) {
    open(QStringLiteral("0"), 38000);
    const auto line = [](qint64 seq, qint64 qty, qint64 price, qint64 amount, qint64 listPrice, const char *status) {
        settlement::SaleLine l;
        l.eventNo = kEvent;
        l.saleDate = kDate;
        l.upjangCode = QStringLiteral("6001");
        l.billSeq = seq;
        l.memberNo = kMember;
        l.saleYn = QStringLiteral("Y");
        l.menuCode = QStringLiteral("60010001");
        l.unitAmt = price;
        l.saleQty = qty;
        l.saleAmt = amount;
        l.remarks = QStringLiteral("비고");
        l.taxYn = QStringLiteral("Y");
        l.taxCalcuCode = QStringLiteral("1");
        l.listPrice = listPrice;
        l.status = QString::fromLatin1(status);
        return l;
    };
    dlg->SaleLines = {line(1, 2, 9000, 18000, 10000, "I"), line(2, 1, 20000, 20000, 20000, "I"),
                      line(3, 1, 5000, 5000, 5000, "N")};   // the last is not written
    typeInto(dlg->edt_Cash, QStringLiteral("-38000"));
    EXPECT_EQ(dlg->edt_Cash->value(), 38000) << "the minus sign is not taken";
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, BILL_SEQ, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, DC_AMT, DC_RATE, "
                         "NET_AMT, VAT_AMT, REMARKS FROM FA040MS ORDER BY BILL_SEQ"),
              (QStringList{"1|1|60010001|9000|2|18000|2000|11|16364|1636|비고",
                           "1|2|60010001|20000|1|20000|0|0|18182|1818|비고"}));
    EXPECT_EQ(dlg->BillNoUsed, 1);
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"110|38000", "151|38000"}));
}

// Runs every PaymentDialog test once on each database engine.
PILO_DB_TEST_SUITE(PaymentDialog);

} // namespace fdh010_payment_dialog_test
