// Card approvals whose answer is lost on the way, driven through the payment
// dialog against the loopback card server on both engines: the journal entry
// written before the request left, the next dialog (of the workstation or
// of the outlet) listing it, a repeat of the same card and amount asking
// first, the clerk's resolution; and the card server's cancellation numbers
// on the journal.
#include "tests/settlement/fdh010_test_support.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "settlement/approval_journal.h"

namespace card_outcome_test {

using namespace payment_tests;
using namespace fdh010_tests;
using namespace std::chrono_literals;
using test_support::CardServerScript;

const QString kTimedOut = QStringLiteral("신용카드 승인 시간이 초과되었습니다.");

QString askRepeat(const QString &line) {
    return QStringLiteral("같은 카드, 같은 금액으로 승인 결과를 알 수 없는 요청이 있습니다.\r\n") + line +
           QStringLiteral("\r\n카드가 이미 승인되었을 수 있습니다. 다시 승인을 요청하시겠습니까?");
}

class CardOutcome : public CardJournalTest {
protected:
    int approvalRequests() const { return requestsOf("D1"); }
};

TEST_P(CardOutcome, EachWayAnAnswerIsLostLeavesAnEntryTheNextDialogListsAndARepeatAsksFirst) {
    // Each told as it happened: a time-out as one, a connection the server
    // dropped as that.
    const QString closed = QStringLiteral("신용카드 서버가 응답을 다 보내기 전에 연결을 끊었습니다.");
    const QString reset = QStringLiteral("신용카드 서버와의 연결이 응답을 받는 중에 끊어졌습니다.");
    const struct {
        const char *name;
        CardServerScript way;
        QString told;
    } ways[] = {
        {"short answer", CardServerScript::shortThenSilent(100), kTimedOut},
        {"silent", CardServerScript::shortThenSilent(0), kTimedOut},
        {"late", CardServerScript::late(900ms), kTimedOut},
        {"closed after the request", CardServerScript::closeWithoutAnswer(), closed},
        {"reset after the request", CardServerScript::reset(), reset},
    };
    const QString line =
        kDepositOf + QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 50,000원  (10.0.0.7)");
    for (const auto &[name, way, told] : ways) {
        SCOPED_TRACE(name);
        db().execute(QStringLiteral("DELETE FROM FA051MS"));
        restartServer();
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        app::Running().LocalIp = QStringLiteral("10.0.0.7");
        recorder.clear();
        open(QStringLiteral("1"));
        server->enqueue(way);
        EXPECT_FALSE(swipe(50000, kTrack, 0));
        ASSERT_EQ(recorder.texts().size(), 1);
        EXPECT_TRUE(recorder.texts()[0].startsWith(told + "\r\n")) << recorder.texts()[0].toStdString();
        EXPECT_TRUE(recorder.texts()[0].contains("카드가 승인되었을 수 있으니"));
        EXPECT_TRUE(recorder.texts()[0].endsWith(kKept));
        EXPECT_EQ(dlg->rgr_Card->rowCount(), 0);
        // Journaled before it was sent, whatever became of the answer.
        EXPECT_EQ(rows(db(), "SELECT STATUS, CARD_NO, SALE_AMT, UPJANG_CODE, TERMINAL_ID, WORKSTATION, "
                             "REQUEST_EMP_NO, REQUEST_DATE, ERR_CODE, AGREE_NO FROM FA051MS"),
                  QStringList{"U|123456******3456|50000|6001|1234567890|10.0.0.7|20110123|20261216100000|READ|"});
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE CARD_NO LIKE '%=%' OR CARD_NO LIKE '%2812%'"), "0")
            << "no track data";

        // The same card and amount again: the clerk is asked before anything is sent.
        recorder.clear();
        recorder.answerNo();
        enter(dlg->edt_Card_Halbu);
        EXPECT_EQ(recorder.texts(), QStringList{askRepeat(line)});
        EXPECT_EQ(dlg->edt_Card_Amt->value(), 50000) << "what was typed stays";
        // ... and asked again, within ten seconds, the client's own rule still holds.
        recorder.clear();
        recorder.answerYes();
        enter(dlg->edt_Card_Halbu);
        EXPECT_EQ(recorder.texts(), (QStringList{askRepeat(line), "같은 카드로 10초 이내에 재승인을 할 수 없습니다."}));
        EXPECT_EQ(approvalRequests(), 1) << "the server got exactly one approval request";
        // Another amount of the same card is no repeat.
        clearCardPanel();
        closeEmpty();

        // The next dialog of the outlet, on another workstation, lists it.
        recorder.clear();
        recorder.answerNo();   // not checked yet: it stays
        app::Running().LocalIp = QStringLiteral("10.0.0.8");
        open(QStringLiteral("1"));
        EXPECT_EQ(recorder.texts(), QStringList{kUnknownHead + line + "\r\n" + kChecked});
        EXPECT_EQ(cell(db(), "SELECT STATUS FROM FA051MS"), "U");
        closeEmpty();
        EXPECT_EQ(approvalRequests(), 1);
    }
}

TEST_P(CardOutcome, TheClerkResolvesAnUnknownEntryAsChargedOrNotChargedAndWhoAndWhenStay) {
    open(QStringLiteral("1"));
    for (const qint64 amount : {30000, 20000}) {
        server->enqueue(CardServerScript::closeWithoutAnswer());
        clearCardPanel();
        EXPECT_FALSE(swipe(amount, kTrack, 0));
    }
    closeEmpty();
    ASSERT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'U'"), "2");

    clock.advance(5min);
    app::Running().LoginEmpNo = QStringLiteral("20120456");
    recorder.clear();
    recorder.answerYes();   // 30,000: checked,
    recorder.answerYes();   // charged,
    recorder.answerNo();    // not cancelled at the terminal yet,
    recorder.answerNo();    // nor taken into this payment
    recorder.answerYes();   // 20,000: checked,
    recorder.answerNo();    // not charged
    open(QStringLiteral("1"));
    const QString first =
        kDepositOf + QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 30,000원  (10.0.0.7)");
    const QString second =
        kDepositOf + QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 20,000원  (10.0.0.7)");
    EXPECT_EQ(recorder.texts(), (QStringList{kUnknownHead + first + "\r\n" + kChecked,
                                             kUnknownHead + first + "\r\n" + kCharged,
                                             kUnknownHead + first + "\r\n" + kTerminal,
                                             kUnknownHead + first + "\r\n" + kTakeIn,
                                             kUnknownHead + second + "\r\n" + kChecked,
                                             kUnknownHead + second + "\r\n" + kCharged}));
    EXPECT_EQ(rows(db(), "SELECT SALE_AMT, STATUS, RESOLVED_KIND, RESOLVED_EMP_NO, RESOLVED_DATE, REQUEST_EMP_NO "
                         "FROM FA051MS ORDER BY JOURNAL_NO"),
              (QStringList{"30000|O|Y|20120456|20261216100500|20110123",
                           "20000|N|N|20120456|20261216100500|20110123"}));
    closeEmpty();

    // Charged and not cancelled: offered to the outlet's next deposit of the
    // contract from then on, until it is taken into one or cancelled at the
    // terminal.
    recorder.clear();
    recorder.answerNo();    // not into this payment,
    recorder.answerYes();   // cancelled at the terminal
    app::Running().LocalIp = QStringLiteral("10.0.0.9");
    open(QStringLiteral("1"));
    const QString unsaved = QStringLiteral("승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.\r\n") +
                            first + "\r\n";
    EXPECT_EQ(recorder.texts(), (QStringList{unsaved + kTakeIn, unsaved + kTerminal}));
    EXPECT_EQ(rows(db(), "SELECT STATUS, CANCEL_KIND, RESOLVED_EMP_NO FROM FA051MS WHERE SALE_AMT = 30000"),
              QStringList{"C|T|20120456"});
    // Not charged: the same card and amount is asked for again without a question.
    recorder.clear();
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO FROM FA051MS WHERE STATUS = 'O'"), QStringList{"O|30000001"});
}

TEST_P(CardOutcome, AChargeFoundAfterItsAnswerWasLostBelongsToThePaymentTheClerkSaves) {
    open(QStringLiteral("1"));
    server->enqueue(CardServerScript::shortThenSilent(100));
    EXPECT_FALSE(swipe(30000, kTrack, 0));
    closeEmpty();

    recorder.clear();
    recorder.answerYes(2);   // checked, charged,
    recorder.answerNo();     // not cancelled at the terminal,
    recorder.answerYes();    // taken into this payment
    open(QStringLiteral("1"));
    ASSERT_EQ(recorder.texts().size(), 4);
    EXPECT_TRUE(recorder.texts()[3].endsWith(kTakeIn));
    EXPECT_TRUE(dlg->pan_Easy->isVisible());
    EXPECT_EQ(focused(), dlg->edt_Easy_Valid);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 30000);
    EXPECT_EQ(dlg->edt_Easy_No->text(), "123456******3456");
    QTest::keyClicks(dlg->edt_Easy_Valid, QStringLiteral("2812"));
    enter(dlg->edt_Easy_Valid);
    enter(dlg->edt_Easy_Halbu);
    QTest::keyClicks(dlg->edt_Easy_Agree_No, QStringLiteral("30000001"));
    enter(dlg->edt_Easy_Agree_No);
    enter(dlg->edt_Agree_Date);
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1);
    EXPECT_EQ(dlg->rgr_Easy->cell(0, 6), "수기(서버미승인)");
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT CARD_NO, SALE_AMT, AGREE_NO, NORMAL_AGREE_YN FROM IA030MS"),
              QStringList{"123456******3456|30000|30000001|N"});
    EXPECT_EQ(rows(db(), "SELECT STATUS, RESOLVED_KIND, BILL_NO, PAY_SEQ FROM FA051MS"),
              QStringList{QStringLiteral("S|Y|%1|1").arg(dlg->BillNoUsed)});
    EXPECT_EQ(approvalRequests(), 1);
}

TEST_P(CardOutcome, APendingEntryOfAnotherWorkstationIsListedOnlyOnceNoExchangeCanStillBeUnderWay) {
    settlement::PendingApproval p;
    p.eventNo = kEvent;
    p.saleDate = kDate;
    p.upjangCode = QStringLiteral("6001");
    p.cardText = kTrack;
    p.amount = 45000;
    p.terminalId = QStringLiteral("1234567890");
    p.empNo = QStringLiteral("20110123");
    p.ip = QStringLiteral("10.0.0.8");
    settlement::RecordPendingApproval(db(), p);
    EXPECT_EQ(cell(db(), "SELECT CARD_NO FROM FA051MS"), "123456******3456");

    open(QStringLiteral("1"));
    EXPECT_TRUE(recorder.empty()) << "an exchange of 10.0.0.8 may be under way";
    closeEmpty();
    // Another outlet never lists it.
    clock.advance(2min);
    dlg.reset();
    dlg = std::make_unique<settlement::TfrmFDH010>();
    dlg->UpjangCode = QStringLiteral("3002");
    dlg->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.empty());
    closeEmpty();
    recorder.answerNo();
    open(QStringLiteral("1"));
    EXPECT_EQ(recorder.texts(),
              QStringList{kUnknownHead + "계약 4126120001 바다상사\r\n"
                                         "요청 2026-12-16 10:00:00  카드 123456******3456  금액 45,000원  (10.0.0.8)\r\n" +
                          kChecked})
        << "an entry without purpose goes by its contract";
}

TEST_P(CardOutcome, ARequestTheJournalCannotTakeIsNotSentAndAGrantTheJournalCannotTakeIsCancelled) {
    open(QStringLiteral("1"));
    // The grant's entry taken away while the server answers.
    CardServerScript taken = CardServerScript::answer();
    taken.onRequest = [this] {
        std::unique_ptr<db::Connection> other = database().openAnother();
        other->execute(QStringLiteral("UPDATE FA051MS SET STATUS = 'R'"));
    };
    server->enqueue(taken);
    EXPECT_FALSE(swipe(40000, kTrack, 0));
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(field(server->requests()[1], 31, 2), "D2");
    EXPECT_EQ(field(server->requests()[1], 81, 8), "30000001");
    ASSERT_EQ(server->ledger().size(), 1);
    EXPECT_TRUE(server->ledger().first().cancelled);
    EXPECT_EQ(recorder.lastText(), "카드 승인 기록을 저장하지 못해 승인을 취소했습니다.\r\n다시 승인해 주십시오.");
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 0);

    // No journal at all: the request never leaves.
    db().execute(QStringLiteral("DROP TABLE FA051MS"));
    clock.advance(11s);
    recorder.clear();
    clearCardPanel();
    EXPECT_FALSE(swipe(40000, kTrack, 0));
    EXPECT_EQ(recorder.texts(), QStringList{"카드 승인 기록을 저장하지 못해 승인을 요청하지 않았습니다."})
        << recorder.texts().join("|").toStdString();
    EXPECT_EQ(server->requests().size(), 2) << "nothing more was sent";
    EXPECT_EQ(server->ledger().size(), 1);
}

TEST_P(CardOutcome, AnApprovalCancelledOnCloseKeepsTheServersCancellationNumberInTheJournal) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(30000, kTrack, 0));
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO, ERR_CODE FROM FA051MS"), QStringList{"O|30000001|0000"});
    recorder.answerYes();
    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_EQ(server->ledger().size(), 1);
    EXPECT_EQ(server->ledger()[0].cancelAgreeNo, "30000002");
    EXPECT_EQ(rows(db(), "SELECT STATUS, CANCEL_KIND, AGREE_NO, CANCEL_AGREE_NO FROM FA051MS"),
              QStringList{"C|S|30000001|30000002"});
}

// A charge whose answer was lost, taken into a deposit: it stays the
// entry's whatever the clerk types. Another amount or another card is asked
// about, naming the entry (kept: the panel shows the entry again; left out:
// nothing is added and the entry is offered again). The full number of the
// same card typed over the masked one is the same card. A clerk who took it
// in meanwhile on another workstation is named before this one books it,
// and stays its taker.
TEST_P(CardOutcome, ATakeInStaysWithItsEntryWhateverTheClerkTypesAndASecondClerkHearsOfTheFirst) {
    open(QStringLiteral("1"));
    server->enqueue(CardServerScript::shortThenSilent(100));
    EXPECT_FALSE(swipe(300000, kTrack, 0));
    closeEmpty();
    const qint64 no = cell(db(), "SELECT JOURNAL_NO FROM FA051MS").toLongLong();
    const auto differs = [&](const QString &what) {
        return QStringLiteral("카드대체(이지체크)의 %1이(가) 카드 승인 기록과 다릅니다.\r\n카드 승인 기록 %2\r\n").arg(what).arg(no) +
               kDepositOf + QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 300,000원  (10.0.0.7)\r\n"
                                           "이 카드 승인은 기록된 카드와 금액으로만 이 결제에 포함할 수 있습니다.\r\n"
                                           "이 카드 승인 기록을 이 결제에서 빼시겠습니까?");
    };
    // Its first opening resolves it (checked, charged, not cancelled at the
    // terminal); each takes it into the payment.
    const auto takeInOnOpening = [&](bool first) {
        recorder.clear();
        if (first) {
            recorder.answerYes(2);
            recorder.answerNo();
        }
        recorder.answerYes();
        open(QStringLiteral("1"));
        ASSERT_EQ(dlg->edt_Easy_Amt->value(), 300000);
        ASSERT_EQ(dlg->edt_Easy_No->text(), "123456******3456");
    };
    // The manual panel walked from the expiry to the approval date.
    const auto finish = [&](const QString &agreeNo) {
        dlg->edt_Easy_Valid->setFocus();
        typeInto(dlg->edt_Easy_Valid, QStringLiteral("2812"));
        enter(dlg->edt_Easy_Valid);
        enter(dlg->edt_Easy_Halbu);
        typeInto(dlg->edt_Easy_Agree_No, agreeNo);
        enter(dlg->edt_Easy_Agree_No);
        enter(dlg->edt_Agree_Date);
    };
    const QString entry = QStringLiteral("SELECT STATUS, COALESCE(AGREE_NO, ''), COALESCE(TAKEN_EMP_NO, '') FROM FA051MS");
    takeInOnOpening(true);

    // 30,000 typed over the entry's 300,000: asked; kept, the panel shows the entry again.
    typeInto(dlg->edt_Easy_Amt, QStringLiteral("30000"));
    recorder.clear();
    recorder.answerNo();
    finish(QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(), QStringList{differs(QStringLiteral("금액 30,000원"))});
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 300000);
    EXPECT_EQ(dlg->edt_Easy_No->text(), "123456******3456");
    EXPECT_EQ(rows(db(), entry), QStringList{"O||"}) << "nothing written to the entry";

    // Another card typed over it: asked; left out of this payment.
    dlg->edt_Easy_No->setFocus();
    typeInto(dlg->edt_Easy_No, kOtherTrack.left(16));
    enter(dlg->edt_Easy_No);
    recorder.clear();
    recorder.answerYes();
    finish(QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(), QStringList{differs(QStringLiteral("카드 552233******5555"))});
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 0) << "the panel is emptied";
    EXPECT_EQ(rows(db(), entry), QStringList{"O||"});
    closeEmpty();

    // Offered again; meanwhile another clerk takes it in elsewhere.
    takeInOnOpening(false);
    {
        std::unique_ptr<db::Connection> other = database().openAnother();
        settlement::RecordTakeIn(*other, no, {kEvent, settlement::PaymentPurpose::Deposit}, QStringLiteral("00009999"),
                                 kDate, 0, QStringLiteral("20120456"), QStringLiteral("10.0.0.8"));
    }
    const settlement::TakenIn byOther = settlement::TakeInOf(db(), no);
    // The full number of the same card typed over the masked one is the entry's card.
    dlg->edt_Easy_No->setFocus();
    typeInto(dlg->edt_Easy_No, kFullCard);
    enter(dlg->edt_Easy_No);
    recorder.clear();
    recorder.answerNo();   // not over the other clerk's take-in
    finish(QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(),
              QStringList{settlement::TakenInText(no, byOther) +
                          "\r\n그 결제가 저장되지 않았을 때만 이 결제에 포함하십시오. 이 결제에 포함하시겠습니까?"});
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(rows(db(), entry), QStringList{"O|00009999|20120456"});
    // Asked again, the clerk takes it in (the other's payment was never saved).
    recorder.clear();
    recorder.answerYes();
    enter(dlg->edt_Agree_Date);
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(dlg->easyRows()[0].journalNo, no) << "the row is the entry's";
    EXPECT_EQ(rows(db(), entry), QStringList{"O|00003000|20120456"}) << "who took it in first stays";
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT SALE_AMT, AGREE_NO, NORMAL_AGREE_YN FROM IA030MS"),
              QStringList{"300000|00003000|N"});
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{QStringLiteral("S|%1").arg(dlg->BillNoUsed)});
    EXPECT_EQ(cell(db(), "SELECT PRE_ACCEPT_AMT FROM FA010MS"), "300000");
    const qint64 bill = dlg->BillNoUsed;

    // The same terminal number typed in again at another amount is refused.
    recorder.clear();
    open(QStringLiteral("1"));
    EXPECT_TRUE(recorder.empty()) << "the saved entry is asked about no more";
    settlement::PaymentDraft again = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
    settlement::CardPayment card = manualCard(30000, kFullCard);
    card.agreeNo = QStringLiteral("00003000");
    again.manualCards << card;
    const settlement::PaymentResult r = settlement::SavePayment(db(), again);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("승인번호 00003000은(는) 이미 20261216 6001 빌 %1에 저장된 카드 승인입니다.")
                             .arg(bill));
    EXPECT_EQ(cell(db(), "SELECT PRE_ACCEPT_AMT FROM FA010MS"), "300000");
    closeEmpty();
}

PILO_DB_TEST_SUITE(CardOutcome);

} // namespace card_outcome_test
