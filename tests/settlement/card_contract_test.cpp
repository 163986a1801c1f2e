// A card charge belongs to the payment it was taken for: its contract and
// the kind of payment. Driven through both payment dialogs by keys against
// the loopback card server, on both engines: a charge whose answer was lost
// in one contract's deposit is named, never booked, in another contract's
// settlement and is taken into its own contract's deposit; the settlement
// dialog shows the 이지체크 tab of a take-in; a card read with its track's
// sentinels is kept without them.
#include "tests/settlement/fdh010_test_support.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "settlement/approval_journal.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "tests/settlement/fdh011_keys.h"
#include "tests/support/qstring_print.h"

#include <QTabWidget>

namespace card_contract_test {

using namespace payment_tests;
using namespace fdh010_tests;
using test_support::CardServerScript;

// Contract X (kEvent, 바다상사) and contract Y.
const QString kOther = QStringLiteral("4126110801");
const QString kOtherMember = QStringLiteral("4000200200");

const QString kElsewhere = QStringLiteral("다른 결제의 카드 승인 기록이 있습니다. 해당 계약의 결제 화면에서 확인해 "
                                          "주십시오. 이 결제에는 포함할 수 없습니다.\r\n");
const QString kAskSave = QStringLiteral("결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?");
const QString kSaved = QStringLiteral("정상적으로 처리 하였습니다.");

class CardContract : public CardJournalTest {
protected:
    void SetUp() override {
        CardJournalTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db(), kOther, kOtherMember);
        storeChargeAndDeposit(db(), 10000000, 0, kOther, kOtherMember);
        db().execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000200200', '누리물산')"));
    }

    // The settlement counter's payment dialog of a contract, shown and active.
    settlement::TfrmFDH011 *openSettlement(const QString &eventNo, const QString &memberNo, qint64 due) {
        dlg.reset();
        auto *d = new settlement::TfrmFDH011;
        dlg.reset(d);
        d->UpjangCode = QStringLiteral("6001");
        d->BillNo = QStringLiteral("1");
        d->EventNo = eventNo;
        d->MemberNo = memberNo;
        d->SaleDate = kDate;
        d->edt_Use_Amt->setValue(due);
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d, 2000));
        QCoreApplication::processEvents();
        return d;
    }
    // The manual panel walked by Enter from the expiry as the clerk types a
    // taken-in charge's expiry and the terminal's number; the approval
    // date's Enter adds the row.
    void finishTakeIn(const QString &agreeNo) {
        ASSERT_EQ(focused(), dlg->edt_Easy_Valid);
        QTest::keyClicks(dlg->edt_Easy_Valid, QStringLiteral("2812"));
        enter(dlg->edt_Easy_Valid);
        enter(dlg->edt_Easy_Halbu);
        typeInto(dlg->edt_Easy_Agree_No, agreeNo);
        enter(dlg->edt_Easy_Agree_No);
        enter(dlg->edt_Agree_Date);
    }
    // A charge of X's deposit whose answer was lost.
    void loseDepositAnswer(qint64 amount) {
        open(QStringLiteral("1"));
        server->enqueue(CardServerScript::closeWithoutAnswer());
        EXPECT_FALSE(swipe(amount, kTrack, 0));
        closeEmpty();
        recorder.clear();
    }
};

TEST_P(CardContract, AnUnknownChargeOfOneContractIsNamedInAnothersSettlementAndBookedOnlyInItsOwnDeposit) {
    loseDepositAnswer(150000);
    EXPECT_EQ(rows(db(), "SELECT STATUS, EVENT_NO, PAY_PURPOSE FROM FA051MS"), QStringList{"U|4126120001|D"});
    const QString request = QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 150,000원  (10.0.0.7)");

    // Y's settlement at the same counter: the entry is named, with its
    // contract and group, and nothing is asked about it.
    settlement::TfrmFDH011 *y = openSettlement(kOther, kOtherMember, 200000);
    EXPECT_EQ(recorder.texts(), QStringList{kElsewhere + "4126120001의 계약금 승인 결과 확인 필요\r\n"
                                                         "계약 4126120001 바다상사 (계약금)\r\n" +
                                            request});
    EXPECT_EQ(y->pgc_Pay->currentIndex(), 5) << "nothing was taken in";
    EXPECT_EQ(y->edt_Easy_Amt->value(), 0);
    recorder.clear();
    fdh011_tests::clickTab(*y, 0);
    typeInto(y->edt_Cash, QStringLiteral("200000"));
    recorder.answerYes();
    enter(y->edt_Cash);
    ASSERT_EQ(y->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT EVENT_NO, PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"4126110801|110|200000", "4126110801|151|200000"}));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), "0");
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{"U|"});

    // Nor do the journal's procedures take it for Y, whatever asks them.
    const settlement::JournalPayment ofY{kOther, settlement::PaymentPurpose::Settlement};
    const qint64 no = cell(db(), "SELECT JOURNAL_NO FROM FA051MS").toLongLong();
    EXPECT_THROW(settlement::ResolveUnknownApproval(db(), no, true, "20110123", "10.0.0.7", ofY), db::DbError);
    EXPECT_THROW(settlement::RecordCancelledAtTerminal(db(), no, "20110123", "10.0.0.7", ofY), db::DbError);
    const settlement::JournalPayment settlementOfX{kEvent, settlement::PaymentPurpose::Settlement};
    EXPECT_THROW(settlement::ResolveUnknownApproval(db(), no, true, "20110123", "10.0.0.7", settlementOfX),
                 db::DbError)
        << "X's settlement is another payment than X's deposit";
    EXPECT_EQ(rows(db(), "SELECT STATUS, RESOLVED_KIND FROM FA051MS"), QStringList{"U|"});

    // X's deposit on another workstation: asked, and taken in.
    recorder.clear();
    app::Running().LocalIp = QStringLiteral("10.0.0.8");
    recorder.answerYes(2);   // checked, charged,
    recorder.answerNo();     // not cancelled at the terminal,
    recorder.answerYes();    // into this payment
    open(QStringLiteral("1"));
    const QString head = kUnknownHead + "계약 4126120001 바다상사 (계약금)\r\n" + request + "\r\n";
    EXPECT_EQ(recorder.texts(), (QStringList{head + kChecked, head + kCharged, head + kTerminal, head + kTakeIn}));
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 150000);
    finishTakeIn(QStringLiteral("77001234"));
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1);
    // The terminal's number is in the journal before the payment is saved.
    EXPECT_EQ(rows(db(), "SELECT STATUS, RESOLVED_KIND, AGREE_NO, AGREE_DATE, TAKEN_EMP_NO, TAKEN_DATE FROM FA051MS"),
              QStringList{"O|Y|77001234|20261216|20110123|20261216100000"});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201' AND EVENT_NO = '4126120001'"), "0");
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT A.EVENT_NO, A.SALE_AMT, A.AGREE_NO, A.NORMAL_AGREE_YN FROM IA030MS A"),
              QStringList{"4126120001|150000|77001234|N"});
    EXPECT_EQ(rows(db(), "SELECT EVENT_NO, PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' AND BILL_NO = " +
                             QString::number(dlg->BillNoUsed) + " AND PAY_CODE = '120'"),
              QStringList{"4126120001|120|150000"});
    EXPECT_EQ(rows(db(), "SELECT STATUS, EVENT_NO, BILL_NO FROM FA051MS"),
              QStringList{QStringLiteral("S|4126120001|%1").arg(dlg->BillNoUsed)});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201' AND EVENT_NO = '4126110801' AND PAY_CODE = '120'"), "0");
}

TEST_P(CardContract, ASaveOfAnotherContractCannotMarkAnEntryAndATakeInIsRefusedOutsideItsPayment) {
    loseDepositAnswer(150000);
    const qint64 no = cell(db(), "SELECT JOURNAL_NO FROM FA051MS").toLongLong();
    const settlement::JournalPayment depositOfX{kEvent, settlement::PaymentPurpose::Deposit};
    settlement::ResolveUnknownApproval(db(), no, true, "20110123", "10.0.0.7", depositOfX);
    EXPECT_THROW(settlement::RecordTakeIn(db(), no, {kOther, settlement::PaymentPurpose::Settlement}, "77001234",
                                          kDate, 0, "20110123", "10.0.0.7"),
                 db::DbError);
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO FROM FA051MS"), QStringList{"O|"});

    // Y's bill holding X's charge as a manual card: refused whole.
    settlement::PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
    d.eventNo = kOther;
    d.memberNo = kOtherMember;
    settlement::CardPayment card = manualCard(150000, kFullCard);
    card.agreeNo = QStringLiteral("77001234");
    card.journalNo = no;
    d.manualCards << card;
    const settlement::PaymentResult r = settlement::SavePayment(db(), d);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("다른 결제의 카드 승인 기록입니다"))) << r.message.toStdString();
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "0");
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), "0");
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{"O|"});

    // In its own payment the take-in is written. A second clerk who was not
    // told of it is refused, naming the first; told, he may write it again
    // (the first payment was never saved), and who took it in first stays.
    settlement::RecordTakeIn(db(), no, depositOfX, "77001234", kDate, 3, "20110123", "10.0.0.7");
    const settlement::TakenIn first = settlement::TakeInOf(db(), no);
    ASSERT_TRUE(first.taken());
    EXPECT_EQ(first.empNo, "20110123");
    try {
        settlement::RecordTakeIn(db(), no, depositOfX, "77001235", kDate, 0, "20120456", "10.0.0.8");
        ADD_FAILURE() << "a take-in over one the clerk was not told of";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), settlement::TakenInText(no, first));
    }
    EXPECT_EQ(rows(db(), "SELECT AGREE_NO, HALBU_MONTH, TAKEN_EMP_NO, TAKEN_DATE FROM FA051MS"),
              QStringList{"77001234|3|20110123|" + first.date});
    settlement::RecordTakeIn(db(), no, depositOfX, "77001235", kDate, 0, "20120456", "10.0.0.8", first.date);
    EXPECT_EQ(rows(db(), "SELECT AGREE_NO, HALBU_MONTH, TAKEN_EMP_NO, TAKEN_DATE FROM FA051MS"),
              QStringList{"77001235|0|20110123|" + first.date});
    // A granted approval has the server's number: no take-in changes it.
    const qint64 granted = journalEntry(QStringLiteral("30000009"), 10000, QStringLiteral("10.0.0.7"));
    EXPECT_THROW(settlement::RecordTakeIn(db(), granted, depositOfX, "1", kDate, 0, "20110123", "10.0.0.7"),
                 db::DbError);

    // Y's settlement on the workstation names both, charged and unsaved, and
    // asks nothing of them.
    recorder.clear();
    openSettlement(kOther, kOtherMember, 200000);
    EXPECT_EQ(recorder.texts(),
              QStringList{kElsewhere +
                          "4126120001의 계약금 승인 저장 확인 필요\r\n계약 4126120001 바다상사 (계약금)\r\n"
                          "요청 2026-12-16 10:00:00  카드 123456******3456  금액 150,000원  (10.0.0.7)\r\n"
                          "4126120001의 카드 승인 저장 확인 필요\r\n계약 4126120001 바다상사\r\n"
                          "요청   카드 123456******3456  금액 10,000원  (10.0.0.7)"});
    dlg->reject();
    EXPECT_EQ(rows(db(), "SELECT STATUS FROM FA051MS ORDER BY JOURNAL_NO"), (QStringList{"O", "O"}));
}

TEST_P(CardContract, TheSettlementDialogShowsTheEasyCheckTabOfATakeInAndPaysItWithTheRest) {
    // X's settlement: a card whose answer was lost, the dialog closed.
    settlement::TfrmFDH011 *x = openSettlement(kEvent, kMember, 300000);
    server->enqueue(CardServerScript::shortThenSilent(100));
    fdh011_tests::clickTab(*x, 1);
    typeInto(x->edt_Card_Amt, QStringLiteral("100000"));
    enter(x->edt_Card_Amt);
    QTest::keyClicks(x->edt_Card_No, kTrack);
    enter(x->edt_Card_No);
    enter(x->edt_Card_Halbu);
    EXPECT_EQ(x->rgr_Card->rowCount(), 0);
    x->reject();
    ASSERT_FALSE(x->isVisible());
    EXPECT_EQ(rows(db(), "SELECT STATUS, PAY_PURPOSE FROM FA051MS"), QStringList{"U|S"});

    recorder.clear();
    recorder.answerYes(2);
    recorder.answerNo();
    recorder.answerYes();
    x = openSettlement(kEvent, kMember, 300000);
    ASSERT_EQ(recorder.texts().size(), 4);
    EXPECT_TRUE(recorder.texts()[0].contains("계약 4126120001 바다상사 (정산)\r\n"));
    EXPECT_EQ(x->pgc_Pay->currentIndex(), 2) << "the tab that holds the charge";
    EXPECT_EQ(focused(), x->edt_Easy_Valid);
    finishTakeIn(QStringLiteral("77004321"));
    ASSERT_EQ(x->rgr_Easy->rowCount(), 1);
    EXPECT_EQ(x->edt_Easy->value(), 100000);
    recorder.clear();
    fdh011_tests::clickTab(*x, 0);
    typeInto(x->edt_Cash, QStringLiteral("200000"));
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(x->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(recorder.texts(), (QStringList{kAskSave, kSaved}));
    EXPECT_EQ(rows(db(), "SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE SALE_DATE <> '20261201' ORDER BY PAY_CODE"),
              (QStringList{"110|200000", "120|100000", "151|300000"}));
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO FROM FA051MS"), QStringList{"S|77004321"});
}

TEST_P(CardContract, ACardReadOrTypedWithItsTracksSentinelsIsKeptWithoutThem) {
    // Swiped with track 2's sentinels; the server gets the track data alone,
    // the company names are kept without the answer's blanks.
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, ";" + kTrack + "?", 0));
    ASSERT_EQ(server->requests().size(), 1);
    EXPECT_EQ(field(server->requests()[0], 34, 37), kTrack.toLatin1().leftJustified(37, ' '));
    EXPECT_EQ(dlg->rgr_Card->cell(0, 2), "123456******3456");
    // Typed with a start sentinel in the key-in form, and into the manual panel.
    clearCardPanel();
    keyIn(20000, QStringLiteral("%5522333344445555"), QStringLiteral("2701"));
    ASSERT_EQ(dlg->rgr_Card->rowCount(), 2) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(field(server->requests()[1], 34, 29), QByteArray("5522333344445555").leftJustified(29, ' '));
    dlg->edt_Easy->setFocus();
    QTest::keyClick(dlg->edt_Easy, Qt::Key_Right);
    typeInto(dlg->edt_Easy_Amt, QStringLiteral("10000"));
    enter(dlg->edt_Easy_Amt);
    QTest::keyClicks(dlg->edt_Easy_No, QStringLiteral(";1234567890123456=2812?"));
    enter(dlg->edt_Easy_No);
    EXPECT_EQ(dlg->edt_Easy_No->text(), "123456******3456");
    EXPECT_EQ(dlg->edt_Easy_Valid->value(), "2812");
    enter(dlg->edt_Easy_Halbu);
    typeInto(dlg->edt_Easy_Agree_No, QStringLiteral("55501"));
    enter(dlg->edt_Easy_Agree_No);
    enter(dlg->edt_Agree_Date);
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1);
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT CARD_NO, CARD_COMPANY_NAME, ISSUE_COMPANY_NAME, NORMAL_AGREE_YN FROM IA030MS "
                         "ORDER BY SALE_AMT DESC"),
              (QStringList{"123456******3456|똠카드|뷁은행|Y", "552233******5555|똠카드|뷁은행|Y",
                           "123456******3456|바다카드|바다은행|N"}));
    EXPECT_EQ(rows(db(), "SELECT CARD_NO FROM FA051MS ORDER BY JOURNAL_NO"),
              (QStringList{"123456******3456", "552233******5555"}));
}

TEST_P(CardContract, OneChargeTakenInOnTwoWorkstationsIsBookedOnceTheStaleSaveRefusedWhole) {
    loseDepositAnswer(150000);
    const qint64 no = cell(db(), "SELECT JOURNAL_NO FROM FA051MS").toLongLong();
    const settlement::JournalPayment depositOfX{kEvent, settlement::PaymentPurpose::Deposit};
    settlement::ResolveUnknownApproval(db(), no, true, "20110123", "10.0.0.7", depositOfX);
    // Each typed its own number at the take-in.
    settlement::RecordTakeIn(db(), no, depositOfX, "77001234", kDate, 0, "20110123", "10.0.0.7");
    settlement::RecordTakeIn(db(), no, depositOfX, "77005678", kDate, 0, "20120456", "10.0.0.8",
                             settlement::TakeInOf(db(), no).date);
    const auto takenIn = [&](const QString &ip) {
        settlement::PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
        d.ip = ip;
        settlement::CardPayment card = manualCard(150000, kFullCard);
        card.agreeNo = QStringLiteral("77001234");
        card.validThru = QStringLiteral("2812");
        card.journalNo = no;
        d.manualCards << card;
        d.cash = 1000;
        return d;
    };
    // Both workstations took it in; the second saves after the first.
    std::unique_ptr<db::Connection> other = database().openAnother();
    const settlement::PaymentResult first = settlement::SavePayment(db(), takenIn(QStringLiteral("10.0.0.7")));
    ASSERT_TRUE(first.saved) << first.detail.toStdString();
    const settlement::PaymentResult stale = settlement::SavePayment(*other, takenIn(QStringLiteral("10.0.0.8")));
    EXPECT_FALSE(stale.saved);
    EXPECT_TRUE(stale.message.startsWith(QStringLiteral("승인번호 77001234은(는) 이미 20261216 6001 빌"))) << stale.message.toStdString();
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, SALE_AMT FROM IA030MS"),
              QStringList{QStringLiteral("%1|150000").arg(first.billNo)});
    EXPECT_EQ(cell(db(), "SELECT COUNT(DISTINCT BILL_NO) FROM FA050MS WHERE SALE_DATE <> '20261201'"), "1") << "nothing of the stale bill";
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO, AGREE_NO FROM FA051MS"),
              QStringList{QStringLiteral("S|%1|77001234").arg(first.billNo)})
        << "the journal keeps the number the bill booked";
}

PILO_DB_TEST_SUITE(CardContract);

} // namespace card_contract_test
