// The settlement screen's "입금처리" and "입금취소" on the demo database, both
// engines: the remainder paid through the settlement payment dialog against
// the loopback card server and shown at once, nothing left to pay, the
// hand-approved card bill taken back, and who may pay.
#include "app/running_values.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "settlement/approval_journal.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "settlement/fdi010_settlement_screen.h"
#include "settlement/payment_cancel.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/fdh010_test_support.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/modal_driver.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace fdi010_payment_buttons_test {

using payment_tests::cell;
using settlement::TfrmFDH011;
using settlement::TfrmFDI010;
using namespace std::chrono_literals;

class Fdi010Payment : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        platform::Clock::install(&clock);
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("2024001");
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        eventNo = cell(db(), QStringLiteral("SELECT MIN(EVENT_NO) FROM FA040MS WHERE UPJANG_CODE = '4053'"));
        server = std::make_unique<test_support::CardServer>();
        settlement::TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(server->port());
            card->setTimeLimits({1000ms, 1000ms, 600ms});
            return card;
        });
    }
    void TearDown() override {
        delete screen;
        settlement::TfrmFDH010::setCardClientFactory(nullptr);
        server.reset();
        app::InstallDb(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    void showAndSearch() {
        screen = new TfrmFDI010;
        screen->resize(1024, 746);
        screen->show();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        screen->wedt_Event_No->setFocus();
        screen->wedt_Event_No->setText(eventNo);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Presses a button of the screen and acts in the dialog it opens.
    void inDialog(QPushButton *button, const std::function<void(TfrmFDH011 &)> &drive) {
        modal_driver::withModal<TfrmFDH011>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                            [&](TfrmFDH011 &d) {
                                                dialog = &d;
                                                drive(d);
                                            });
        dialog = nullptr;
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    void clickTab(TfrmFDH011 &d, int index) {
        QTabBar *bar = d.pgc_Pay->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    void type(QWidget *w, const QString &text) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
    }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    qint64 remain() const { return screen->nl_Remain->value(); }

    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    QTemporaryDir home;
    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope{recorder};
    fdh010_tests::CapturingPrinter printer;
    std::unique_ptr<test_support::CardServer> server;
    TfrmFDI010 *screen = nullptr;
    TfrmFDH011 *dialog = nullptr;
    QString eventNo;
};

TEST_P(Fdi010Payment, TheWholeRemainderPaidShowsAtOnceAndCancellingTheBillBringsItBack) {
    showAndSearch();
    ASSERT_EQ(remain(), 3900000);
    ASSERT_TRUE(screen->bbt_Pay->isEnabled());
    EXPECT_FALSE(screen->bbt_Retry->isVisible());
    const QString nextBill = QString::number(settlement::NextBillNo(db(), QStringLiteral("20261216"), "6001"));

    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        EXPECT_EQ(d.CancelMode, 0);
        EXPECT_EQ(d.UpjangCode, "6001");
        EXPECT_EQ(d.BillNo, nextBill);
        EXPECT_EQ(d.Purpose, settlement::PaymentPurpose::Settlement);
        EXPECT_EQ(d.EventNo, eventNo);
        EXPECT_EQ(d.MemberNo, "4000100100");
        EXPECT_EQ(d.edt_Use_Amt->value(), 3900000);
        // A card read at the loopback server.
        clickTab(d, 1);
        type(d.edt_Card_Amt, QStringLiteral("1000000"));
        enter(d.edt_Card_Amt);
        QTest::keyClicks(d.edt_Card_No, payment_tests::kTrack);
        enter(d.edt_Card_No);
        enter(d.edt_Card_Halbu);
        EXPECT_EQ(d.rgr_Card->rowCount(), 1);
        // A card approved on the terminal.
        clickTab(d, 2);
        type(d.edt_Easy_Amt, QStringLiteral("900000"));
        enter(d.edt_Easy_Amt);
        QTest::keyClicks(d.edt_Easy_No, fdh010_tests::kOtherTrack.left(16));
        enter(d.edt_Easy_No);
        QTest::keyClicks(d.edt_Easy_Valid, QStringLiteral("2701"));
        enter(d.edt_Easy_Valid);
        enter(d.edt_Easy_Halbu);
        QTest::keyClicks(d.edt_Easy_Agree_No, QStringLiteral("55501"));
        enter(d.edt_Easy_Agree_No);
        enter(d.edt_Agree_Date);
        EXPECT_EQ(d.rgr_Easy->rowCount(), 1);
        // Cash for the rest, Enter: OK.
        clickTab(d, 0);
        type(d.edt_Cash, QStringLiteral("2000000"));
        recorder.answerYes();
        enter(d.edt_Cash);
    });
    EXPECT_EQ(remain(), 0) << "searched again: " << recorder.texts().join("|").toStdString();
    EXPECT_EQ(screen->nl_Calcu->value(), 5900000);
    const QString billNo = cell(db(), "SELECT MAX(BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6001' AND PAY_CODE = '151' "
                                        "AND SALE_DATE = '20261216'");
    EXPECT_EQ(billNo, nextBill);

    // Nothing left to pay: the cancel button appears.
    recorder.clear();
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), QStringList{"결제할 금액이 없습니다."});
    ASSERT_TRUE(screen->bbt_Retry->isVisible());

    // The hand-approved card bill, handed over with its date, taken back.
    inDialog(screen->bbt_Retry, [&](TfrmFDH011 &d) {
        EXPECT_EQ(d.CancelMode, 1);
        EXPECT_EQ(d.CancelBillNo, billNo);
        EXPECT_EQ(d.CancelBillDate, "20261216");
        EXPECT_EQ(d.edt_Pay_Amt->value(), 3900000);
        clickTab(d, 1);
        QTest::keyClicks(d.edt_Card_No, payment_tests::kTrack);
        enter(d.edt_Card_No);
        EXPECT_TRUE(d.cardReadAgain(0));
        recorder.answerYes();
        QTest::keyClick(&d, Qt::Key_F10);
    });
    EXPECT_EQ(remain(), 3900000) << recorder.texts().join("|").toStdString();
    EXPECT_EQ(screen->nl_Calcu->value(), 2000000);

    // Taken back once: nothing is left to cancel, the dialog goes, nothing moves.
    recorder.clear();
    QTest::mouseClick(screen->bbt_Retry, Qt::LeftButton);   // the dialog opens and goes at once
    EXPECT_EQ(recorder.texts(), QStringList{"취소할 결재건이 없습니다."});
    EXPECT_EQ(remain(), 3900000);
}

TEST_P(Fdi010Payment, BankAloneAndCreditAloneEachPayTheRemainder) {
    showAndSearch();
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        EXPECT_EQ(d.pgc_Pay->currentIndex(), 5);
        type(d.edt_Bank, QStringLiteral("3900000"));
        recorder.answerYes();
        QTest::keyClick(&d, Qt::Key_F10);
    });
    EXPECT_EQ(remain(), 0) << recorder.texts().join("|").toStdString();

    // A new charge to the group at an outlet, then the credit tab alone.
    db().execute(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                "EVENT_NO, SALE_AMT, SALE_YN, PAY_GUBUN) VALUES ('20261216', '3002', '01', 900, "
                                "'150', 1, '%1', 250000, 'Y', '0')")
                     .arg(eventNo));
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    ASSERT_EQ(remain(), 250000);
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        clickTab(d, 3);
        type(d.edt_Group_Hubul, QStringLiteral("250000"));
        recorder.answerYes();
        QTest::keyClick(&d, Qt::Key_F10);
    });
    EXPECT_EQ(remain(), 0);
    EXPECT_EQ(cell(db(), "SELECT SUM(SALE_AMT) FROM FA050MS WHERE UPJANG_CODE = '6001' AND PAY_CODE = '170' "
                         "AND SALE_DATE = '20261216'"),
              "250000");
}

TEST_P(Fdi010Payment, LevelOneAndAContractWithoutAGroupCannotPay) {
    db().execute(QStringLiteral("UPDATE AD010MS SET LEVEL_CODE = '001' WHERE SALES_EMP_NO LIKE '2024001%'"));
    showAndSearch();
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_FALSE(screen->bbt_Pay->isEnabled()) << "level 001 searches but cannot pay";
    EXPECT_TRUE(screen->bbt_PointEnd->isEnabled());

    db().execute(QStringLiteral("UPDATE AD010MS SET LEVEL_CODE = '002' WHERE SALES_EMP_NO LIKE '2024001%'"));
    QTest::keyClick(screen, Qt::Key_F8);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    EXPECT_TRUE(screen->bbt_Pay->isEnabled());

    db().execute(QStringLiteral("UPDATE FA010MS SET MEMBER_NO = NULL WHERE EVENT_NO = '%1'").arg(eventNo));
    QTest::keyClick(screen, Qt::Key_F8);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_FALSE(screen->bbt_Pay->isEnabled()) << "no group to pay under";
}

// "입금취소" of a closed event: closed while the dialog stood (its card read
// again), OK cancels no card at the server and reverses nothing; the screen
// then shows the event closed and no "입금취소"; one still shown for an event
// closed at another desk says so before the dialog opens.
TEST_P(Fdi010Payment, AClosedEventHasNoCardCancelledAtTheServerAndNothingReversed) {
    settlement::PaymentDraft paid = payment_tests::draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
    paid.eventNo = eventNo;
    paid.memberNo = QStringLiteral("4000100100");
    paid.cash = 2000000;
    paid.cards << payment_tests::approvedCard(1000000);
    paid.manualCards << payment_tests::manualCard(900000, fdh010_tests::kOtherTrack.left(16));
    const settlement::PaymentResult r = settlement::SavePayment(db(), paid);
    ASSERT_TRUE(r.saved) << r.detail.toStdString();
    showAndSearch();
    ASSERT_EQ(remain(), 0);
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    ASSERT_TRUE(screen->bbt_Retry->isVisible());
    const QString books = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA050MS");
    const QString before = cell(db(), books);

    const auto other = database().openAnother();
    inDialog(screen->bbt_Retry, [&](TfrmFDH011 &d) {
        clickTab(d, 1);
        QTest::keyClicks(d.edt_Card_No, payment_tests::kTrack);
        enter(d.edt_Card_No);
        ASSERT_TRUE(d.cardReadAgain(0));
        other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'").arg(eventNo));
        recorder.clear();
        recorder.answerYes();
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_EQ(recorder.lastText(), QStringLiteral("이미 종료된 연회입니다: %1").arg(eventNo));
        QTest::keyClick(&d, Qt::Key_F12);
    });
    EXPECT_TRUE(server->requests().isEmpty()) << "no card cancelled at the server";
    EXPECT_EQ(cell(db(), books), before);
    // The search after the dialog finds the event closed: "입금취소" is gone,
    // and "입금처리" with nothing to pay does not offer it again.
    EXPECT_FALSE(screen->bbt_Retry->isVisible());
    recorder.clear();
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
    EXPECT_FALSE(screen->bbt_Retry->isVisible());

    // Reopened, it is offered again; closed meanwhile at another desk, the
    // screen that still shows it says so before the dialog opens.
    other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = NULL WHERE EVENT_NO = '%1'").arg(eventNo));
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    screen->wedt_Event_No->setFocus();
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->bbt_Retry->isVisible());
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    ASSERT_TRUE(screen->bbt_Retry->isVisible());
    other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'").arg(eventNo));
    recorder.clear();
    QTest::mouseClick(screen->bbt_Retry, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("이미 종료된 연회입니다: %1").arg(eventNo)});
}

// Another counter paid the remainder while this screen's dialog stood: its
// OK is refused in words naming what is left, the clerk's entry stays in the
// dialog and nothing of it is stored. Paid after the search, before the
// press: the press reads what is left and opens no dialog.
TEST_P(Fdi010Payment, ARemainderPaidMeanwhileElsewhereIsRefusedInWordsAndNothingIsStored) {
    showAndSearch();
    ASSERT_EQ(remain(), 3900000);
    const auto payElsewhere = [&](qint64 cash) {
        auto other = database().openAnother();
        settlement::PaymentDraft d;
        d.eventNo = eventNo;
        d.memberNo = QStringLiteral("4000100100");
        d.upjangCode = QStringLiteral("6001");
        d.purpose = settlement::PaymentPurpose::Settlement;
        d.saleDate = QStringLiteral("20261216");
        d.cash = cash;
        const settlement::PaymentResult r = settlement::SavePayment(*other, d);
        ASSERT_TRUE(r.saved) << r.detail.toStdString();
    };
    const QString settled = QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6001' AND PAY_CODE = '151'");
    const QString before = cell(db(), settled);
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        EXPECT_EQ(d.edt_Use_Amt->value(), 3900000);
        payElsewhere(3900000);
        clickTab(d, 0);
        type(d.edt_Cash, QStringLiteral("3900000"));
        recorder.answerYes();
        enter(d.edt_Cash);
        EXPECT_EQ(recorder.lastText(), "결재금액 3,900,000원이 결재잔액 0원보다 많습니다. 다시 조회해 주십시오.");
        EXPECT_TRUE(d.isVisible()) << "the dialog stays with what was typed";
        EXPECT_EQ(d.edt_Cash->value(), 3900000);
        d.edt_Cash->setValue(0);
        d.reject();
    });
    EXPECT_EQ(cell(db(), settled), QString::number(before.toInt() + 1)) << "only the other counter's bill";
    EXPECT_EQ(remain(), 0) << "the screen searched again";

    // A new charge of 300,000, searched; 200,000 of it paid at another
    // counter before the press: the dialog is handed what is left now.
    db().execute(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                "EVENT_NO, SALE_AMT, SALE_YN, PAY_GUBUN) VALUES ('20261216', '3002', '01', 900, "
                                "'150', 1, '%1', 300000, 'Y', '0')")
                     .arg(eventNo));
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    ASSERT_EQ(remain(), 300000);
    payElsewhere(200000);
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        EXPECT_EQ(d.edt_Use_Amt->value(), 100000) << "what is left as stored, not as the search showed it";
        d.reject();
    });
    // The rest paid there too: the stale screen opens no dialog.
    payElsewhere(100000);
    ASSERT_EQ(remain(), 100000) << "the screen still shows its search";
    recorder.clear();
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), QStringList{"결제할 금액이 없습니다."});
    EXPECT_EQ(remain(), 0) << "the screen shows what is stored";
    EXPECT_TRUE(server->requests().isEmpty());
}

// A banquet closed or cancelled at another desk after this screen's search
// takes no payment: "입금처리" says so in the save's words and no dialog
// opens. Closed while the dialog stands, after a card was approved: OK is
// refused and tells the clerk to cancel the card in the dialog, whose close
// rule keeps it open until he has; the card server gets the approval and its
// cancellation, and nothing is stored.
TEST_P(Fdi010Payment, AClosedOrCancelledBanquetTakesNoPaymentAndACardChargedMeanwhileIsCancelledInTheDialog) {
    showAndSearch();
    ASSERT_EQ(remain(), 3900000);
    const auto other = database().openAnother();
    const QString books = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA050MS");
    const QString before = cell(db(), books);
    const auto closeAtAnotherDesk = [&] {
        db::Transaction t(*other, true);
        db::StoredProc p(*other, QStringLiteral("PR_FD010MS_02"));
        p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
        p.setParam(QStringLiteral("AMEMBER_NO"), QStringLiteral("4000100100"));
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024002"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.4"));
        p.setParam(QStringLiteral("AFINISH_YN"), QStringLiteral("Y"));
        p.exec();
        t.commit();
    };
    struct Case {
        const char *what;
        std::function<void()> elsewhere;
        QString told;
    };
    const Case cases[] = {
        {"closed", closeAtAnotherDesk, QStringLiteral("이미 종료된 연회입니다: %1").arg(eventNo)},
        {"cancelled",
         [&] {
             other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = '20261216' "
                                           "WHERE EVENT_NO = '%1'")
                                .arg(eventNo));
         },
         QStringLiteral("취소된 연회입니다: %1").arg(eventNo)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        k.elsewhere();
        recorder.clear();
        QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
        EXPECT_EQ(recorder.texts(), QStringList{k.told});
        EXPECT_EQ(recorder.prompts().value(0).kind, platform::BoxKind::Error);
        EXPECT_FALSE(screen->bbt_Retry->isVisible());
    }
    EXPECT_TRUE(server->requests().isEmpty()) << "no card was read";
    EXPECT_EQ(cell(db(), books), before);

    // Open again; the dialog opened, a card approved, the banquet closed.
    other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = NULL WHERE EVENT_NO = '%1'")
                       .arg(eventNo));
    QString agreeNo;
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        clickTab(d, 1);
        type(d.edt_Card_Amt, QStringLiteral("1200000"));
        enter(d.edt_Card_Amt);
        QTest::keyClicks(d.edt_Card_No, payment_tests::kTrack);
        enter(d.edt_Card_No);
        enter(d.edt_Card_Halbu);
        ASSERT_EQ(d.rgr_Card->rowCount(), 1) << recorder.texts().join("|").toStdString();
        agreeNo = d.cardRows().at(0).agreeNo;
        closeAtAnotherDesk();
        clickTab(d, 0);
        type(d.edt_Cash, QStringLiteral("2700000"));
        recorder.clear();
        recorder.answerYes();
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_EQ(recorder.lastText(),
                  QStringLiteral("이미 종료된 연회입니다: %1\r\n\r\n"
                                 "이 결재는 저장할 수 없습니다. 승인된 카드를 이 화면에서 취소해 주십시오.\r\n"
                                 "신용카드 탭에서 승인된 카드를 더블클릭하여 하나씩 취소하고, 입력한 금액을 지운 후 종료(F12)를 누르십시오.\r\n"
                                 "승인번호: %2")
                      .arg(eventNo, agreeNo));
        EXPECT_TRUE(d.isVisible());
        // Its close rule keeps it open while the card stands.
        recorder.clear();
        QTest::keyClick(&d, Qt::Key_F12);
        EXPECT_EQ(recorder.texts(), QStringList{TfrmFDH011::kCardsOpen});
        EXPECT_TRUE(d.isVisible());
        // Cancelled as told: a double click on its row, 예.
        clickTab(d, 1);
        QWidget *port = d.rgr_Card->view()->viewport();
        const QPoint at = d.rgr_Card->view()->visualRect(d.rgr_Card->model()->index(0, 1)).center();
        QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, at);
        recorder.clear();
        recorder.answerYes();
        QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(d.rgr_Card->rowCount(), 0) << recorder.texts().join("|").toStdString();
        clickTab(d, 0);
        type(d.edt_Cash, QStringLiteral("0"));
        recorder.clear();
        QTest::keyClick(&d, Qt::Key_F12);
        EXPECT_FALSE(d.isVisible()) << recorder.texts().join("|").toStdString();
    });
    // The card company holds no charge: approved once, cancelled once.
    const QList<test_support::CardServer::LedgerEntry> ledger = server->ledger();
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0].agreeNo, agreeNo.toLatin1());
    EXPECT_EQ(ledger[0].amount, 1200000);
    EXPECT_TRUE(ledger[0].cancelled);
    const QList<QByteArray> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(fdh010_tests::field(requests[0], 31, 2), "D1");
    EXPECT_EQ(fdh010_tests::field(requests[1], 31, 2), "D2");
    EXPECT_EQ(fdh010_tests::field(requests[1], 81, 8), agreeNo.toLatin1()) << "the approval cancelled is its own";
    EXPECT_EQ(cell(db(), books), before) << "nothing stored";
    EXPECT_EQ(payment_tests::rows(db(), QStringLiteral("SELECT STATUS FROM FA051MS")), QStringList{"C"})
        << "the journal holds the approval as cancelled";
    EXPECT_EQ(screen->bbt_PointEnd->text(), QStringLiteral("연회종료 취소")) << "the search shows it closed";
}

// With nothing left to pay, "입금처리" still asks about a card charge of this
// settlement whose answer was lost, as the payment dialog would on opening:
// the clerk resolves it (here: charged, cancelled at the terminal); nothing
// is taken in, and no dialog opens.
TEST_P(Fdi010Payment, WithNothingLeftToPayAnUnknownChargeOfTheSettlementIsStillAskedAbout) {
    settlement::PaymentDraft paid;
    paid.eventNo = eventNo;
    paid.memberNo = QStringLiteral("4000100100");
    paid.upjangCode = QStringLiteral("6001");
    paid.purpose = settlement::PaymentPurpose::Settlement;
    paid.saleDate = QStringLiteral("20261216");
    paid.cash = 3900000;
    paid.empNo = app::Running().LoginEmpNo;
    paid.ip = app::Running().LocalIp;
    ASSERT_TRUE(settlement::SavePayment(db(), paid).saved);
    settlement::PendingApproval p;
    p.eventNo = eventNo;
    p.saleDate = QStringLiteral("20261216");
    p.upjangCode = QStringLiteral("6001");
    p.cardText = payment_tests::kTrack;
    p.amount = 50000;
    p.empNo = app::Running().LoginEmpNo;
    p.ip = app::Running().LocalIp;
    p.purpose = settlement::PaymentPurpose::Settlement;
    const qint64 no = settlement::RecordPendingApproval(db(), p);
    settlement::RecordApprovalOutcome(db(), no, settlement::ApprovalOutcome::Unknown, QStringLiteral("READ"), {}, {}, {},
                                      p.empNo, p.ip);

    showAndSearch();
    ASSERT_EQ(remain(), 0);
    recorder.clear();
    recorder.answerYes(3);   // checked, charged, cancelled at the terminal
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    const QStringList told = recorder.texts();
    ASSERT_EQ(told.size(), 4) << told.join("|").toStdString();
    EXPECT_EQ(told[0], "결제할 금액이 없습니다.");
    const QString head = QStringLiteral("승인 결과를 알 수 없는 카드 승인 요청이 있습니다.\r\n계약 %1").arg(eventNo);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(told[i].startsWith(head)) << told[i].toStdString();
        EXPECT_TRUE(told[i].contains(QStringLiteral("(정산)\r\n요청 "))) << told[i].toStdString();
        EXPECT_TRUE(told[i].contains(QStringLiteral("  카드 123456******3456  금액 50,000원  (10.1.2.3)\r\n")))
            << told[i].toStdString();
    }
    EXPECT_TRUE(told[1].endsWith("단말기나 카드사에서 승인 여부를 확인하셨습니까?"));
    EXPECT_TRUE(told[2].endsWith("카드가 승인되었습니까?"));
    EXPECT_TRUE(told[3].endsWith("단말기에서 취소하셨습니까?"));
    EXPECT_EQ(payment_tests::rows(db(), QStringLiteral("SELECT STATUS, RESOLVED_KIND, CANCEL_KIND FROM FA051MS")),
              QStringList{"C|Y|T"});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6001' AND PAY_CODE = '151' AND "
                         "SALE_DATE = '20261216'"),
              "1")
        << "nothing paid";
    // Asked once: the next press says only that nothing is left.
    recorder.clear();
    QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
    EXPECT_EQ(recorder.texts(), QStringList{"결제할 금액이 없습니다."});
}

// PostgreSQL: "입금취소" of the settled bill (cash and a card approved on the
// terminal) whose COMMIT meets a fault the reversal cannot tell: its answer
// lost (stored) or the COMMIT never passed on (not stored), the server out
// of reach afterwards. The dialog says so; closed, the screen fills again.
// With the server back by then it shows what is stored and says whether
// the reversal is; with the server still away it says that it cannot tell
// and shows no figure it did not read: never "자료를 저장하지 못했습니다"
// (its rebuild of the settlement data failed too) nor a 결재잔액 of 0, and
// "입금처리" takes nothing on it. Searched again once the server is back,
// it shows what is stored.
TEST_P(Fdi010Payment, AfterAReversalThatCannotBeToldTheScreenShowsOnlyWhatItRead) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    struct Back {
        db::Connection &own;
        ~Back() { app::InstallDb(&own); }
    } back{db()};
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    const QString unread = QStringLiteral("연회정산 금액을 읽지 못했습니다. 연결이 돌아오면 다시 조회(F3)하십시오.");
    const struct {
        const char *what;
        bool committed;         // the server got the COMMIT
        bool backBeforeClose;   // the server in reach again when the dialog closes
    } cases[] = {
        {"answer lost, away at the close", true, false},
        {"answer lost, back before the close", true, true},
        {"COMMIT lost, away at the close", false, false},
        {"COMMIT lost, back before the close", false, true},
    };
    showAndSearch();
    int cuts = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        app::InstallDb(&db());
        if (settlement::settlementFigures(db(), eventNo).remain > 0) {
            // Settled in full: cash and a card approved on the terminal.
            settlement::PaymentDraft paid;
            paid.eventNo = eventNo;
            paid.memberNo = QStringLiteral("4000100100");
            paid.upjangCode = QStringLiteral("6001");
            paid.purpose = settlement::PaymentPurpose::Settlement;
            paid.saleDate = QStringLiteral("20261216");
            paid.cash = 3000000;
            paid.manualCards << payment_tests::manualCard(900000, fdh010_tests::kOtherTrack.left(16));
            const settlement::PaymentResult r = settlement::SavePayment(db(), paid);
            ASSERT_TRUE(r.saved) << r.detail.toStdString();
        }
        QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
        screen->wedt_Event_No->setFocus();
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(remain(), 0);
        recorder.clear();
        QTest::mouseClick(screen->bbt_Pay, Qt::LeftButton);
        ASSERT_TRUE(screen->bbt_Retry->isVisible()) << recorder.texts().join("|").toStdString();

        const settlement::BillRef bill = settlement::LastHandApprovedCardBill(db(), eventNo, QStringLiteral("6001"));
        ASSERT_GT(bill.billNo, 0);
        const QString what = QStringLiteral("빌번호 %1 (20261216, 업장 6001)의 입금취소").arg(bill.billNo);
        app::InstallDb(&through);
        recorder.clear();
        QString sentence;
        inDialog(screen->bbt_Retry, [&](TfrmFDH011 &d) {
            ASSERT_EQ(d.CancelMode, 1);
            // The reversal's COMMIT: the event's state is asked first, in a
            // call of its own that commits.
            if (c.committed)
                proxy.armAndRefuse(1);
            else
                proxy.armDropAndRefuse(1);
            recorder.answerYes();
            QTest::keyClick(&d, Qt::Key_F10);
            sentence = recorder.lastText();
            if (c.backBeforeClose)
                proxy.accept();
            recorder.clear();
            QTest::keyClick(&d, Qt::Key_F12);
        });
        EXPECT_EQ(proxy.cuts(), ++cuts);
        EXPECT_TRUE(sentence.startsWith(unknownLead)) << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(what)) << sentence.toStdString();
        const qint64 owed = c.committed ? 3900000 : 0;
        EXPECT_EQ(settlement::settlementFigures(db(), eventNo).remain, owed) << "what the server holds";
        const QStringList told = recorder.texts();
        EXPECT_FALSE(told.join("|").contains(QStringLiteral("자료를 저장하지 못했습니다"))) << told.join("|").toStdString();
        ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
        if (c.backBeforeClose) {
            // Read: what is stored, and whether the reversal is.
            EXPECT_EQ(told.first(),
                      (c.committed ? QStringLiteral("저장되어 있습니다: ") : QStringLiteral("저장되지 않았습니다: ")) + what);
            EXPECT_EQ(remain(), owed);
            EXPECT_EQ(screen->nl_Remain->text(), c.committed ? QStringLiteral("3,900,000") : QStringLiteral("0"));
            continue;
        }
        // Not read: said so, and no figure shown for it.
        EXPECT_EQ(recorder.prompts().value(0).kind, platform::BoxKind::Error);
        EXPECT_EQ(told.first(), sentence + QStringLiteral("\r\n") + unread);
        for (platform::TwNumLabel *n : {screen->nl_Contract, screen->nl_Sale, screen->nl_Direct, screen->nl_Credit,
                                        screen->nl_Deposit, screen->nl_Calcu, screen->nl_PayTotal, screen->nl_Remain})
            EXPECT_TRUE(n->text().isEmpty()) << n->objectName().toStdString() << " " << n->text().toStdString();
        EXPECT_FALSE(screen->bbt_Pay->isEnabled()) << "nothing is paid on figures not read";
        // Back in reach, searched again: what is stored.
        proxy.accept();
        recorder.clear();
        QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
        screen->wedt_Event_No->setFocus();
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(remain(), owed) << recorder.texts().join("|").toStdString();
        EXPECT_EQ(screen->nl_Remain->text(), c.committed ? QStringLiteral("3,900,000") : QStringLiteral("0"));
        EXPECT_TRUE(screen->bbt_Pay->isEnabled());
    }
}

// PostgreSQL: "입금처리" of the whole remainder, a card approved at the server
// and cash, whose COMMIT's answer is lost with the server out of reach
// afterwards. The dialog says it cannot tell and keeps the card: closing it
// cancels nothing at the card server (the bill may hold it) and names the
// approval. The screen says it cannot tell and shows no figure; searched
// again once the server is back it shows the bill stored, nothing left to pay.
TEST_P(Fdi010Payment, AnUnsurePaymentAtTheCounterClosesKeepingItsCardAndTheScreenShowsOnlyWhatItRead) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    struct Back {
        db::Connection &own;
        ~Back() { app::InstallDb(&own); }
    } back{db()};
    showAndSearch();
    ASSERT_EQ(remain(), 3900000);
    app::InstallDb(&through);
    QString sentence;
    QStringList closing;
    inDialog(screen->bbt_Pay, [&](TfrmFDH011 &d) {
        clickTab(d, 1);
        type(d.edt_Card_Amt, QStringLiteral("1000000"));
        enter(d.edt_Card_Amt);
        QTest::keyClicks(d.edt_Card_No, payment_tests::kTrack);
        enter(d.edt_Card_No);
        enter(d.edt_Card_Halbu);
        ASSERT_EQ(d.rgr_Card->rowCount(), 1);
        clickTab(d, 0);
        type(d.edt_Cash, QStringLiteral("2900000"));
        proxy.armAndRefuse();
        recorder.clear();
        recorder.answerYes();
        enter(d.edt_Cash);
        sentence = recorder.lastText();
        ASSERT_TRUE(d.isVisible());
        // A double-click on the card row cancels nothing either.
        recorder.clear();
        clickTab(d, 1);
        QTableView *v = d.rgr_Card->view();
        const QPoint at = v->visualRect(v->model()->index(0, 1)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(recorder.texts().contains(QStringLiteral("승인된 카드를 취소하시겠습니까")))
            << recorder.texts().join("|").toStdString();
        EXPECT_EQ(d.rgr_Card->rowCount(), 1);
        recorder.clear();
        QTest::keyClick(&d, Qt::Key_F12);
        EXPECT_FALSE(d.isVisible()) << "the dialog closes: " << recorder.texts().join("|").toStdString();
    });
    // The dialog's word on the card, then the screen's.
    closing = recorder.texts();
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(sentence.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << sentence.toStdString();
    ASSERT_EQ(closing.size(), 2) << closing.join("|").toStdString();
    EXPECT_TRUE(closing.first().contains(QStringLiteral("카드 승인을 취소하지 않습니다"))) << closing.first().toStdString();
    EXPECT_TRUE(closing.first().contains(QStringLiteral("30000001"))) << closing.first().toStdString();
    EXPECT_EQ(closing.last(), sentence + QStringLiteral("\r\n") +
                                   QStringLiteral("연회정산 금액을 읽지 못했습니다. 연결이 돌아오면 다시 조회(F3)하십시오."));
    for (const test_support::CardServer::LedgerEntry &e : server->ledger())
        EXPECT_FALSE(e.cancelled) << e.agreeNo.toStdString();
    EXPECT_TRUE(screen->nl_Remain->text().isEmpty());
    EXPECT_FALSE(screen->bbt_Pay->isEnabled());

    proxy.accept();
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    screen->wedt_Event_No->setFocus();
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(remain(), 0) << "stored: nothing left to pay";
    EXPECT_EQ(screen->nl_Calcu->value(), 5900000);
}

PILO_DB_TEST_SUITE(Fdi010Payment);

} // namespace fdi010_payment_buttons_test
