// A card charge is booked once, and only as what it is. Driven through the
// payment dialog by keys against the loopback card server, on both engines:
//   - an answer whose approval number stands elsewhere already (on a saved
//     bill, on another journal entry, in the dialog's own grid), or whose
//     code is no code, is no answer to its request: the request's outcome
//     is unknown, the clerk is told why, nothing is booked or cancelled and
//     the next dialog asks about it;
//   - a card typed in by hand that the journal holds (its number, or a
//     charge of that card whose number nobody knew) is the entry's: it is
//     taken in at the entry's amount or not at all, and an entry left out
//     of one payment stays offered;
//   - a question about an entry that another clerk settled meanwhile tells
//     the clerk what became of it and who did it.
#include "tests/settlement/fdh010_test_support.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "settlement/approval_journal.h"
#include "tests/support/qstring_print.h"

#include <functional>

namespace card_booking_test {

using namespace payment_tests;
using namespace fdh010_tests;
using namespace std::chrono_literals;
using test_support::CardServerScript;

const QString kWarning = QStringLiteral("승인 결과를 알 수 없습니다. 카드가 승인되었을 수 있으니 "
                                        "단말기에서 승인 여부를 확인한 후 다시 시도하십시오.");
const QString kChargedHead = QStringLiteral("승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.\r\n");
const QString kDoneElsewhere = QStringLiteral("이 카드 승인 기록은 그 사이에 다른 곳에서 처리되었습니다.\r\n");

QString requestLine(qint64 amount, const QString &ip = QStringLiteral("10.0.0.7")) {
    return kDepositOf + QStringLiteral("요청 2026-12-16 10:00:00  카드 123456******3456  금액 %1원  (%2)")
                            .arg(QLocale(QLocale::English).toString(amount), ip);
}

// Answers as the recorder does; before its first question is answered,
// something happens on another workstation.
class MeanwhileRecorder : public test_support::PromptRecorder {
public:
    std::function<void()> meanwhile;
    bool confirmYesNo(const QString &text) override {
        if (meanwhile) {
            const std::function<void()> f = std::move(meanwhile);
            meanwhile = nullptr;
            f();
        }
        return PromptRecorder::confirmYesNo(text);
    }
};

class CardBooking : public CardJournalTest {
protected:
    std::string said() const { return recorder.texts().join(QStringLiteral("\n--\n")).toStdString(); }
    // The manual (이지체크) panel walked from its amount as a clerk types a
    // card approved elsewhere; Enter on the approval date adds the row.
    void typeHandRow(qint64 amount, const QString &agreeNo) {
        dlg->edt_Easy->setFocus();
        QTest::keyClick(dlg->edt_Easy, Qt::Key_Right);
        typeInto(dlg->edt_Easy_Amt, QString::number(amount));
        enter(dlg->edt_Easy_Amt);
        typeInto(dlg->edt_Easy_No, kFullCard);
        enter(dlg->edt_Easy_No);
        finishEasy(agreeNo);
    }
    // From the expiry on: a take-in the dialog put into the panel.
    void finishEasy(const QString &agreeNo) {
        dlg->edt_Easy_Valid->setFocus();
        typeInto(dlg->edt_Easy_Valid, QStringLiteral("2812"));
        enter(dlg->edt_Easy_Valid);
        enter(dlg->edt_Easy_Halbu);
        typeInto(dlg->edt_Easy_Agree_No, agreeNo);
        enter(dlg->edt_Easy_Agree_No);
        enter(dlg->edt_Agree_Date);
    }
    void clearEasyPanel() {
        dlg->edt_Easy_Amt->setValue(0);
        dlg->edt_Easy_No->clear();
        dlg->edt_Easy_Valid->clear();
        dlg->edt_Easy_Agree_No->clear();
    }
    // A deposit charge of the workstation whose answer was lost: its entry.
    qint64 loseAnswer(qint64 amount) {
        open(QStringLiteral("1"));
        server->enqueue(CardServerScript::shortThenSilent(100));
        EXPECT_FALSE(swipe(amount, kTrack, 0));
        closeEmpty();
        recorder.clear();
        return cell(db(), QStringLiteral("SELECT MAX(JOURNAL_NO) FROM FA051MS")).toLongLong();
    }
};

// The server's answer to a request of 55,000 carries a number that is
// another charge's, or a code that is none.
TEST_P(CardBooking, AnAnswerThatCannotBeItsRequestsIsAnUnknownOutcomeNeverABookingNorACancellation) {
    struct Case {
        const char *name;
        // Run with the dialog open, before the swipe; what the clerk is told.
        std::function<QString()> before;
        CardServerScript script;
        QString errCode;
    };
    const Case cases[] = {
        {"a number stored on a saved bill",
         [this] {
             settlement::PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
             d.cards << approvedCard(10000, kTrack, QStringLiteral("39990001"));
             const settlement::PaymentResult r = settlement::SavePayment(db(), d);
             EXPECT_TRUE(r.saved) << r.detail.toStdString();
             return QStringLiteral("신용카드 서버의 응답이 이 승인 요청의 응답이 아닙니다: 승인번호 39990001은(는) "
                                   "이미 20261216 6001 빌 %1의 카드 결제의 승인번호입니다.")
                 .arg(r.billNo);
         },
         CardServerScript::overwritten(81, "39990001"), "DUPL"},
        {"a number another journal entry holds",
         [this] {
             const qint64 other = journalEntry(QStringLiteral("39990002"), 70000, QStringLiteral("10.0.0.8"));
             return QStringLiteral("신용카드 서버의 응답이 이 승인 요청의 응답이 아닙니다: 승인번호 39990002은(는) "
                                   "이미 카드 승인 기록 %1의 승인번호입니다.")
                 .arg(other);
         },
         CardServerScript::overwritten(81, "39990002"), "DUPL"},
        {"a number of a card already in the dialog",
         [this] {
             EXPECT_TRUE(swipe(20000, kTrack, 0));   // 30000001
             clearCardPanel();
             return QStringLiteral("신용카드 서버의 응답이 이 승인 요청의 응답이 아닙니다: 승인번호 30000001은(는) "
                                   "이미 이 결제의 1번째 카드의 승인번호입니다.");
         },
         CardServerScript::overwritten(81, "30000001"), "DUPL"},
        {"a code the server never gives",
         [] { return QStringLiteral("신용카드 서버의 응답 코드(0O00)를 알 수 없습니다."); },
         CardServerScript::overwritten(33, "0O00"), "CODE"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &k = cases[i];
        SCOPED_TRACE(k.name);
        if (i > 0) {
            TearDown();
            SetUp();
        }
        open(QStringLiteral("1"));
        const QString told = k.before();
        const int rowsBefore = dlg->rgr_Card->rowCount();
        recorder.clear();
        server->enqueue(k.script);
        EXPECT_FALSE(swipe(55000, kTrack, 0));
        EXPECT_EQ(recorder.texts(), QStringList{told + "\r\n" + kWarning + "\r\n" + kKept}) << said();
        EXPECT_EQ(dlg->rgr_Card->rowCount(), rowsBefore) << "nothing booked";
        EXPECT_EQ(rows(db(), "SELECT STATUS, ERR_CODE, COALESCE(AGREE_NO, '') FROM FA051MS WHERE SALE_AMT = 55000"),
                  QStringList{"U|" + k.errCode + "|"});
        EXPECT_EQ(requestsOf("D2"), 0) << "no charge cancelled, neither the other's nor this one";
        for (const test_support::CardServer::LedgerEntry &e : server->ledger())
            EXPECT_FALSE(e.cancelled) << e.agreeNo.toStdString();
        // The same card and amount at once is no quick repeat answered from memory.
        recorder.clear();
        recorder.answerNo();
        enter(dlg->edt_Card_Halbu);
        EXPECT_EQ(recorder.texts().size(), 1);
        EXPECT_TRUE(recorder.texts().value(0).startsWith("같은 카드, 같은 금액으로 승인 결과를 알 수 없는 요청이 있습니다."));
        EXPECT_EQ(requestsOf("D1"), rowsBefore + 1);
        // Left unchecked, the next dialog of the workstation asks about it.
        recorder.clear();
        recorder.answerYes(rowsBefore);   // the dialog's own card cancelled on close
        dlg->reject();
        recorder.clear();
        recorder.answerNo();
        open(QStringLiteral("1"));
        EXPECT_EQ(recorder.texts(), QStringList{kUnknownHead + requestLine(55000) + "\r\n" + kChecked});
        closeEmpty();
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS WHERE SALE_AMT = 55000"), "0");
    }
}

// A quick repeat the client answers from memory (nothing sent) with a
// number the dialog holds already is told as that, naming the row.
TEST_P(CardBooking, AQuickRepeatAnsweredFromMemoryIsToldAsOneNotAsAStrangeNumber) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    recorder.clear();
    EXPECT_FALSE(swipe(20000, kTrack, 0));   // the same card and amount at once
    EXPECT_EQ(recorder.texts(),
              QStringList{"이미 등록된 승인번호입니다: 30000001\r\n10초 안에 같은 카드, 같은 금액으로 다시 요청하여 "
                          "카드 서버에 보내지 않고 앞의 승인(이 결제의 1번째 카드)을 그대로 받았습니다. "
                          "카드는 다시 승인되지 않았습니다."})
        << said();
    EXPECT_EQ(dlg->rgr_Card->rowCount(), 1);
    EXPECT_EQ(requestsOf("D1"), 1);
    EXPECT_EQ(rows(db(), "SELECT STATUS, AGREE_NO FROM FA051MS"), QStringList{"O|30000001"});
}

// Two windows of the payment dialog in one program: the approvals one
// shows are its own while it is open; gone, the next dialog asks about them.
TEST_P(CardBooking, AnApprovalOfAnOpenDialogIsOfferedToNoOtherWindowUntilItIsGone) {
    open(QStringLiteral("1"));
    ASSERT_TRUE(swipe(20000, kTrack, 0));
    recorder.clear();
    auto second = std::make_unique<settlement::TfrmFDH010>();
    second->EventNo = kEvent;
    second->MemberNo = kMember;
    second->UpjangCode = QStringLiteral("6001");
    second->Purpose = settlement::PaymentPurpose::Deposit;
    second->SaleDate = kDate;
    second->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.empty()) << said();
    second->reject();
    second.reset();
    // The first window goes without its rows being settled.
    dlg.reset();
    recorder.clear();
    recorder.answerNo();
    open(QStringLiteral("1"));
    EXPECT_EQ(recorder.texts(), QStringList{"저장되지 않은 카드 승인이 있습니다.\r\n"
                                            "승인번호 30000001  카드 123456******3456  금액 20,000원\r\n"
                                            "단말기에서 취소하셨습니까?"});
    closeEmpty();
}

// A charge of 300,000 whose answer was lost, found charged: typed in by
// hand at 30,000 with the terminal's number it is still the entry's, asked
// about at its amount, never booked short and apart from it.
TEST_P(CardBooking, AHandRowOfAChargeTheJournalHoldsIsTakenInAtItsAmountOrNotAtAll) {
    const qint64 no = loseAnswer(300000);
    const QString entry = QStringLiteral("SELECT STATUS, COALESCE(AGREE_NO, ''), SALE_AMT FROM FA051MS");
    const QString differs = QStringLiteral("카드대체(이지체크)의 금액 30,000원이(가) 카드 승인 기록과 다릅니다.\r\n"
                                           "카드 승인 기록 %1\r\n")
                                .arg(no) +
                            requestLine(300000) +
                            QStringLiteral("\r\n이 카드 승인은 기록된 카드와 금액으로만 이 결제에 포함할 수 있습니다.\r\n"
                                           "이 카드 승인 기록을 이 결제에서 빼시겠습니까?");
    // Checked, charged, not cancelled at the terminal, not into this payment.
    recorder.answerYes(2);
    recorder.answerNo(2);
    open(QStringLiteral("1"));
    ASSERT_EQ(recorder.texts().size(), 4);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 0) << "nothing taken in";

    // Typed in as a card approved on a terminal: this card has a charge whose
    // number is not known; the clerk says it is this one, and it is taken in
    // at its own amount or not at all.
    recorder.clear();
    recorder.answerYes();   // the number is that charge's,
    recorder.answerYes();   // left out of this payment
    typeHandRow(30000, QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(),
              (QStringList{QStringLiteral("이 카드에는 승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.\r\n") +
                               requestLine(300000) + "\r\n입력한 승인번호 00003000이(가) 이 카드 승인의 승인번호입니까?",
                           differs}));
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0) << "not booked short";
    EXPECT_EQ(rows(db(), entry), QStringList{"O||300000"});

    // The same number typed again is the entry's: asked about at its amount again.
    recorder.clear();
    recorder.answerNo();   // kept: the panel shows the entry
    typeHandRow(30000, QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(), QStringList{differs});
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 300000);
    // At its amount it is taken in with the number.
    recorder.clear();
    finishEasy(QStringLiteral("00003000"));
    ASSERT_EQ(dlg->rgr_Easy->rowCount(), 1) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(dlg->easyRows()[0].journalNo, no);
    EXPECT_EQ(rows(db(), entry), QStringList{"O|00003000|300000"});
    // The number once more in the same payment: refused, nothing added.
    recorder.clear();
    typeHandRow(30000, QStringLiteral("00003000"));
    EXPECT_EQ(recorder.texts(), QStringList{"같은 카드의 승인번호 00003000이(가) 두 번 입력되었습니다."});
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 1);
    clearEasyPanel();
    recorder.clear();
    recorder.answerYes();
    pressKey(Qt::Key_F10);
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(rows(db(), "SELECT SALE_AMT, AGREE_NO, NORMAL_AGREE_YN FROM IA030MS"), QStringList{"300000|00003000|N"});
    EXPECT_EQ(rows(db(), "SELECT STATUS, BILL_NO FROM FA051MS"), QStringList{QStringLiteral("S|%1").arg(dlg->BillNoUsed)});
    EXPECT_EQ(cell(db(), "SELECT PRE_ACCEPT_AMT FROM FA010MS"), "300000");
}

// Left out of one payment, the entry is offered to the next; the number
// typed for it there, and the number it holds, stay its own.
TEST_P(CardBooking, AnEntryLeftOutOfOnePaymentStaysOfferedAndItsNumberStaysItsOwn) {
    const qint64 no = loseAnswer(300000);
    // Checked, charged, not cancelled at the terminal, into this payment;
    // typed in at 30,000 and left out.
    recorder.answerYes(2);
    recorder.answerNo();
    recorder.answerYes(2);
    open(QStringLiteral("1"));
    ASSERT_EQ(dlg->edt_Easy_Amt->value(), 300000);
    typeInto(dlg->edt_Easy_Amt, QStringLiteral("30000"));
    finishEasy(QStringLiteral("00003000"));
    ASSERT_EQ(recorder.texts().size(), 5);
    EXPECT_TRUE(recorder.texts()[4].endsWith("이 카드 승인 기록을 이 결제에서 빼시겠습니까?"));
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    // Typed again by hand with that number: the entry's again.
    recorder.clear();
    recorder.answerYes();   // left out again
    typeHandRow(30000, QStringLiteral("00003000"));
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].startsWith("카드대체(이지체크)의 금액 30,000원이(가) 카드 승인 기록과 다릅니다."));
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    closeEmpty();

    // The next dialog offers it again; another clerk takes it in meanwhile
    // with the terminal's number.
    recorder.clear();
    recorder.answerNo(2);   // neither into this payment nor cancelled
    open(QStringLiteral("1"));
    EXPECT_EQ(recorder.texts(), (QStringList{kChargedHead + requestLine(300000) + "\r\n" + kTakeIn,
                                             kChargedHead + requestLine(300000) + "\r\n" + kTerminal}));
    {
        std::unique_ptr<db::Connection> other = database().openAnother();
        settlement::RecordTakeIn(*other, no, {kEvent, settlement::PaymentPurpose::Deposit}, QStringLiteral("00003000"),
                                 kDate, 0, QStringLiteral("20120456"), QStringLiteral("10.0.0.8"));
    }
    // The number it holds, typed by hand at another amount: asked as a take-in,
    // naming the clerk who took it in.
    recorder.clear();
    recorder.answerNo();   // not over the other clerk's take-in
    typeHandRow(300000, QStringLiteral("00003000"));
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(recorder.texts()[0], settlement::TakenInText(no, settlement::TakeInOf(db(), no)) +
                                       "\r\n그 결제가 저장되지 않았을 때만 이 결제에 포함하십시오. 이 결제에 포함하시겠습니까?");
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    // Nor can a save take the number apart from its entry, whatever calls it.
    settlement::PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
    settlement::CardPayment card = manualCard(30000, kFullCard);
    card.agreeNo = QStringLiteral("00003000");
    d.manualCards << card;
    const settlement::PaymentResult r = settlement::SavePayment(db(), d);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("승인번호 00003000은(는) 카드 승인 기록 %1의 카드 승인입니다. "
                                        "그 기록으로만 결제에 포함할 수 있습니다.")
                             .arg(no));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), "0");
    EXPECT_EQ(cell(db(), "SELECT PRE_ACCEPT_AMT FROM FA010MS"), "0");
    closeEmpty();
}

// A number the journal holds for an entry no hand row can take (another
// contract's, or saved) is refused with where it stands.
TEST_P(CardBooking, AHandRowWithANumberOfAnEntryThisPaymentCannotTakeIsRefusedNamingIt) {
    const qint64 granted = journalEntry(QStringLiteral("39990005"), 70000, QStringLiteral("10.0.0.8"));
    open(QStringLiteral("1"));
    recorder.clear();
    typeHandRow(70000, QStringLiteral("39990005"));
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("승인번호 39990005은(는) 카드 승인 기록 %1의 카드 승인입니다.\r\n").arg(granted) +
                          "계약 4126120001 바다상사\r\n요청   카드 123456******3456  "
                          "금액 70,000원  (10.0.0.8)\r\n이 승인은 그 카드 승인 기록으로만 결제에 포함할 수 있습니다."})
        << said();
    EXPECT_EQ(dlg->rgr_Easy->rowCount(), 0);
    EXPECT_EQ(dlg->edt_Easy_Amt->value(), 70000) << "what was typed stays";
}

// The question came before another clerk settled the entry; his answer
// writes nothing and tells him what became of it and who did it.
TEST_P(CardBooking, AnAnswerToAStaleQuestionTellsWhatBecameOfTheEntryAndWho) {
    const auto byOther = [this](const std::function<void(db::Connection &, qint64)> &act, qint64 no) {
        return [this, act, no] {
            clock.advance(5min);
            std::unique_ptr<db::Connection> other = database().openAnother();
            act(*other, no);
        };
    };
    const settlement::JournalPayment deposit{kEvent, settlement::PaymentPurpose::Deposit};
    struct Case {
        const char *name;
        std::function<qint64()> entry;
        std::function<void(db::Connection &, qint64)> other;
        QList<bool> answers;
        QString became;   // %1 the entry
        QString stored;   // status, who resolved it, who wrote it last
    };
    const Case cases[] = {
        {"resolved not charged meanwhile", [this] { return loseAnswer(40000); },
         [&](db::Connection &c, qint64 no) {
             settlement::ResolveUnknownApproval(c, no, false, QStringLiteral("20120456"), QStringLiteral("10.0.0.8"),
                                                deposit);
         },
         {true, true},   // checked, charged
         QStringLiteral("카드 승인 기록 %1은(는) 사번 20120456이(가) 2026-12-16 10:05에 승인되지 않은 것으로 확인했습니다."),
         "N|20120456|20120456"},
        {"cancelled at the terminal meanwhile",
         [&, this] {
             const qint64 no = loseAnswer(40000);
             settlement::ResolveUnknownApproval(db(), no, true, QStringLiteral("20110123"), QStringLiteral("10.0.0.7"),
                                                deposit);
             return no;
         },
         [&](db::Connection &c, qint64 no) {
             settlement::RecordCancelledAtTerminal(c, no, QStringLiteral("20120456"), QStringLiteral("10.0.0.8"), deposit);
         },
         {false, true},   // not into this payment, cancelled at the terminal
         QStringLiteral("카드 승인 기록 %1은(는) 사번 20120456이(가) 2026-12-16 10:05에 단말기에서 취소된 것으로 확인했습니다."),
         "C|20110123|20120456"},
        {"saved into a payment meanwhile",
         [this] { return journalEntry(QStringLiteral("39990007"), 70000, QStringLiteral("10.0.0.7")); },
         [](db::Connection &c, qint64 no) {
             settlement::PaymentDraft d = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
             d.empNo = QStringLiteral("20120456");
             settlement::CardPayment card = approvedCard(70000, kTrack, QStringLiteral("39990007"));
             card.journalNo = no;
             d.cards << card;
             const settlement::PaymentResult r = settlement::SavePayment(c, d);
             ASSERT_TRUE(r.saved) << r.detail.toStdString();
             ASSERT_EQ(r.billNo, 1);
         },
         {true},   // cancelled at the terminal
         QStringLiteral("카드 승인 기록 %1은(는) 사번 20120456이(가) 2026-12-16 10:05에 결제(빌번호 1)에 저장했습니다."),
         "S||20120456"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &k = cases[i];
        SCOPED_TRACE(k.name);
        if (i > 0) {
            TearDown();
            SetUp();
        }
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        const qint64 no = k.entry();
        MeanwhileRecorder meanwhile;
        test_support::PromptRecorder::Scope scope(meanwhile);
        meanwhile.meanwhile = byOther(k.other, no);
        for (const bool yes : k.answers)
            yes ? meanwhile.answerYes() : meanwhile.answerNo();
        open(QStringLiteral("1"));
        ASSERT_EQ(meanwhile.texts().size(), k.answers.size() + 1) << meanwhile.texts().join("|").toStdString();
        EXPECT_EQ(meanwhile.prompts().last().kind, platform::BoxKind::Info);
        EXPECT_EQ(meanwhile.texts().last(), kDoneElsewhere + k.became.arg(no)) << meanwhile.texts().last().toStdString();
        EXPECT_EQ(rows(db(), "SELECT STATUS, COALESCE(RESOLVED_EMP_NO, ''), COALESCE(U_EMP_NO, '') FROM FA051MS "
                             "WHERE JOURNAL_NO = " + QString::number(no)),
                  QStringList{k.stored})
            << "the other clerk's word stands, nothing of this clerk's answer is written";
        closeEmpty();
    }
}

PILO_DB_TEST_SUITE(CardBooking);

} // namespace card_booking_test
