// "계약금" on the contract screen driven as a user would, through the
// deposit-date dialog and the payment dialog: what reached the books and the
// contract, what the screen shows, and that its next save is no stale one.
#include "app/common_routines.h"
#include "contracts/fai011_deposit_date.h"
#include "settlement/fdh010_payment_dialog.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/row_version_check.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

namespace fai010_deposit_test {
using namespace fai010_demo_screen;
using contracts::TfrmFAI011;
using settlement::TfrmFDH010;

// What the user does in the deposit-date dialog.
enum class DateStep { Today, Typed, Close, NotShown };

struct DepositSteps {
    DateStep date = DateStep::Today;
    QString typedDate;            // for Typed: the date typed over today's
    QString badDate;              // typed first and refused (empty: none)
    qint64 cash = 0;              // 0: the payment dialog is closed without OK
    QString expectedSaleDate;     // what the payment dialog was given
    // Runs while the payment dialog is open, before the cash is typed
    // (another workstation at work meanwhile).
    std::function<void()> meanwhile = nullptr;
    // After OK, the dialog still open (an OK that could not be told): runs
    // `afterOk`, then closes it with F12.
    bool closeAfterOk = false;
    std::function<void()> afterOk = nullptr;
};

class Fai010DepositTest : public Fai010DemoScreenTest {
protected:
    // Presses "계약금" and walks the two dialogs as the steps say.
    void deposit(TfrmFAI010 *s, const DepositSteps &steps) {
        bool dateShown = false, payShown = false;
        QTimer poll;
        poll.setInterval(5);
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<TfrmFAI011 *>(w); d && d->isVisible() && !dateShown) {
                dateShown = true;
                QApplication::setActiveWindow(d);
                EXPECT_EQ(d->windowTitle(), QStringLiteral("입금일자 확인"));
                EXPECT_EQ(d->Label1->text(), QStringLiteral("입금 일자를 확인해 주세요"));
                EXPECT_EQ(d->msk_Sale_Date->value(), QStringLiteral("20261215"));
                EXPECT_EQ(d->lbl_Week->text(), QStringLiteral("화요일"));
                EXPECT_EQ(d->bbtOK->text(), QStringLiteral("확인(F10)"));
                EXPECT_EQ(d->bbtClose->text(), QStringLiteral("종료(F12)"));
                if (steps.date == DateStep::NotShown) {
                    ADD_FAILURE() << "the date dialog was shown";
                    d->reject();
                    return;
                }
                if (!steps.badDate.isEmpty()) {
                    typeDate(d, steps.badDate);
                    QTest::keyClick(d->msk_Sale_Date, Qt::Key_F10);
                    EXPECT_TRUE(d->isVisible()) << "a date that is no date closed the dialog";
                    EXPECT_EQ(recorder.lastText(), QStringLiteral("일자가 잘못되었습니다."));
                }
                if (steps.date == DateStep::Typed) {
                    typeDate(d, steps.typedDate);
                    EXPECT_EQ(d->lbl_Week->text(), app::WeekdayName(steps.typedDate));
                }
                QTest::keyClick(d->msk_Sale_Date, steps.date == DateStep::Close ? Qt::Key_F12 : Qt::Key_F10);
                return;
            }
            if (auto *p = qobject_cast<TfrmFDH010 *>(w); p && p->isVisible() && !payShown) {
                payShown = true;
                QApplication::setActiveWindow(p);
                EXPECT_EQ(p->SaleDate, steps.expectedSaleDate);
                EXPECT_EQ(p->UpjangCode, QStringLiteral("6001"));
                EXPECT_TRUE(p->BillNo.isEmpty());
                EXPECT_EQ(p->Purpose, settlement::PaymentPurpose::Deposit);
                EXPECT_EQ(p->EventNo, s->wedt_Event_No->text());
                EXPECT_EQ(p->MemberNo, s->wedt_Member_No->text());
                if (steps.meanwhile)
                    steps.meanwhile();
                if (steps.cash == 0) {
                    QTest::keyClick(p, Qt::Key_F12);
                    return;
                }
                p->edt_Cash->setFocus();
                p->edt_Cash->selectAll();
                QTest::keyClicks(p->edt_Cash, QString::number(steps.cash));
                recorder.answerYes();
                QTest::keyClick(p->edt_Cash, Qt::Key_F10);
                if (steps.closeAfterOk) {
                    if (steps.afterOk)
                        steps.afterOk();
                    if (p->isVisible())
                        QTest::keyClick(p, Qt::Key_F12);
                }
                return;
            }
            if (w && clock.elapsed() > 5000) {
                ADD_FAILURE() << "a dialog stayed open: " << w->objectName().toStdString();
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            }
        });
        poll.start();
        QTest::mouseClick(s->bbt_Deposit, Qt::LeftButton);
        poll.stop();
        settle();
        QApplication::setActiveWindow(s);
        settle();
        EXPECT_EQ(dateShown, steps.date != DateStep::NotShown);
        EXPECT_EQ(payShown, steps.date != DateStep::NotShown);
    }
    static void typeDate(TfrmFAI011 *d, const QString &ymd) {
        d->msk_Sale_Date->setFocus();
        d->msk_Sale_Date->selectAll();
        QTest::keyClick(d->msk_Sale_Date, Qt::Key_Delete);
        QTest::keyClick(d->msk_Sale_Date, Qt::Key_Home);
        QTest::keyClicks(d->msk_Sale_Date, ymd);
    }
    QString stored(const QString &sql) { return scalar(db(), sql); }
    QString deposit(const QString &eventNo) {
        return stored(QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
    }
    QString bills(const QString &eventNo) {
        db::Query q(db(), QStringLiteral("SELECT SALE_DATE || '/' || BILL_NO || '/' || PAY_CODE || '/' || SALE_AMT AS R "
                                         "FROM FA050MS WHERE EVENT_NO = :e AND SALE_DATE >= '20261215' "
                                         "ORDER BY SALE_DATE, BILL_NO, PAY_CODE"));
        q.setParam(QStringLiteral("e"), eventNo);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("R"));
        return out.join(QLatin1Char(' '));
    }
};

} // namespace fai010_deposit_test

using namespace fai010_deposit_test;

TEST_P(Fai010DepositTest, DepositsAddUpStoredAtOnceAndTheNextSaveIsNoStaleOne) {
    exec(db(), QStringLiteral("UPDATE FA010MS SET PRE_ACCEPT_AMT = 0 WHERE EVENT_NO = '%1'").arg(kAwaiting));
    TfrmFAI010 *s = open(kAwaiting);
    const qint64 total = s->edt_Contract_Tot_Amt->value();
    EXPECT_EQ(s->bbt_Deposit->text(), QStringLiteral("계약금"));
    ASSERT_TRUE(s->bbt_Deposit->isEnabled());

    // Today's date confirmed, 100,000 in cash: the payment raises the
    // stored deposit and the contract's version.
    test_support::ExpectRaisesContractVersion(db(), kAwaiting, [&] {
        deposit(s, {DateStep::Today, {}, {}, 100000, QStringLiteral("20261215")});
    });
    EXPECT_EQ(deposit(kAwaiting), QStringLiteral("100000"));
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 100000);
    EXPECT_EQ(s->edt_Remain_Amt->value(), total - 100000);
    EXPECT_FALSE(s->hasUnsavedChanges());
    EXPECT_EQ(bills(kAwaiting), QStringLiteral("20261215/1/110/100000 20261215/1/401/100000"));

    // Another day typed; the kept date is the next deposit's date too.
    deposit(s, {DateStep::Typed, QStringLiteral("20261218"), {}, 50000, QStringLiteral("20261218")});
    EXPECT_EQ(deposit(kAwaiting), QStringLiteral("150000"));
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 150000);
    EXPECT_EQ(s->edt_Remain_Amt->value(), total - 150000);

    // The next save is this screen's own, and it keeps the deposit.
    type(s->wedt_Event_Name, QStringLiteral("미래교육청 연수 계약금 입금"));
    recorder.clear();
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(deposit(kAwaiting), QStringLiteral("150000"));
    EXPECT_EQ(stored(QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)),
              QStringLiteral("미래교육청 연수 계약금 입금"));
    // Searched again it shows the same.
    s->wedt_Event_No->setText(kAwaiting);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 150000);
}

TEST_P(Fai010DepositTest, ACancelledDateDialogStillOpensThePaymentAndAClosedPaymentChangesNothing) {
    TfrmFAI010 *s = open(kAwaiting);
    const QString before = deposit(kAwaiting);
    const QString version = stored(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting));
    const qint64 shown = s->edt_Pre_Accept_Amt->value();
    // Close on the first deposit: the payment dialog opens with no date (today).
    deposit(s, {DateStep::Close, {}, {}, 0, QString()});
    // A date that is no date is refused and the dialog stays; then a good one.
    deposit(s, {DateStep::Typed, QStringLiteral("20261220"), QStringLiteral("20261340"), 0, QStringLiteral("20261220")});
    // Closed again, the date confirmed before is kept.
    deposit(s, {DateStep::Close, {}, {}, 0, QStringLiteral("20261220")});
    EXPECT_EQ(deposit(kAwaiting), before);
    EXPECT_EQ(stored(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)), version);
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), shown);
    EXPECT_TRUE(bills(kAwaiting).isEmpty());
    EXPECT_FALSE(s->hasUnsavedChanges());
}

TEST_P(Fai010DepositTest, AContractNotStoredYetTakesNoDeposit) {
    TfrmFAI010 *s = show();
    QTest::mouseClick(s->bbt_New, Qt::LeftButton);
    settle();
    ASSERT_FALSE(s->isSearchMode());
    const QString payments = stored(QStringLiteral("SELECT COUNT(*) FROM FA050MS"));
    recorder.clear();
    deposit(s, {DateStep::NotShown, {}, {}, 0, QString()});
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("계약을 먼저 저장하신 후 계약금을 입력하세요.")});
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA050MS")), payments);
}

TEST_P(Fai010DepositTest, TwoWorkstationsTakingDepositsOnOneDayGetTwoBills) {
    // The second workstation: its own connection and screen, on the same contract.
    std::unique_ptr<db::Connection> other = database().openAnother();
    TfrmFAI010 *s = open(kAwaiting);
    app::InstallDb(other.get());
    auto second = std::make_unique<TfrmFAI010>();
    second->resize(1280, 900);
    second->show();
    QApplication::setActiveWindow(second.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.get(), 2000));
    second->wedt_Event_No->setText(kApproved);
    QTest::keyClick(second->wedt_Event_No, Qt::Key_F3);
    settle();
    ASSERT_FALSE(second->isSearchMode()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(second->bbt_Deposit->isEnabled());
    // The second pays first; each bill number is drawn by its payment.
    deposit(second.get(), {DateStep::Today, {}, {}, 30000, QStringLiteral("20261215")});
    app::InstallDb(&db());
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s, 2000));
    deposit(s, {DateStep::Today, {}, {}, 20000, QStringLiteral("20261215")});
    EXPECT_EQ(bills(kApproved), QStringLiteral("20261215/1/110/30000 20261215/1/401/30000"));
    EXPECT_EQ(bills(kAwaiting), QStringLiteral("20261215/2/110/20000 20261215/2/401/20000"));
    app::InstallDb(other.get());
    second.reset();
    app::InstallDb(&db());
}

// Another workstation saves the contract while this one's payment dialog is
// open: the deposit is stored and shown, but the screen keeps the version it
// loaded, so its next F2 meets the other's change instead of writing its
// stale 인원 over it. Without a save in between the deposit's versions are
// the screen's own and F2 saves (the test above).
TEST_P(Fai010DepositTest, ADepositDoesNotTakeOverAnotherWorkstationsSaveMadeWhileItsDialogWasOpen) {
    exec(db(), QStringLiteral("UPDATE FA010MS SET PRE_ACCEPT_AMT = 0 WHERE EVENT_NO = '%1'").arg(kAwaiting));
    TfrmFAI010 *s = open(kAwaiting);
    const qint64 adults = s->edt_Adult_Cnt->value();
    ASSERT_NE(adults, 99);
    const QString versionShown = stored(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting));
    std::unique_ptr<db::Connection> other = database().openAnother();
    QString otherTold = QStringLiteral("not run");
    const auto otherSaves = [&] {
        // The other workstation's contract save: 인원 99 on the version it loaded.
        db::Transaction t(*other, true);
        db::StoredProc p(*other, QStringLiteral("PR_FA010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), kAwaiting);
        p.setParam(QStringLiteral("AADULT_CNT"), QStringLiteral("99"));
        p.setParam(QStringLiteral("AROW_VERSION"), versionShown);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10100030"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.9"));
        p.exec();
        otherTold = p.outputText(QStringLiteral("OUT_MESSAGE"));
        t.commit();
    };
    deposit(s, {DateStep::Today, {}, {}, 100000, QStringLiteral("20261215"), otherSaves});
    EXPECT_EQ(otherTold, QString()) << "the other workstation's save was stored";
    EXPECT_EQ(deposit(kAwaiting), QStringLiteral("100000"));
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 100000) << "the stored deposit is shown";
    EXPECT_EQ(s->loadedVersion(), versionShown.toLongLong()) << "the screen keeps the version it loaded";

    // The clerk changes the name and presses F2: the other's change is met.
    type(s->wedt_Event_Name, QStringLiteral("계약금 뒤의 변경"));
    recorder.clear();
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
    settle();
    ASSERT_FALSE(recorder.texts().isEmpty());
    EXPECT_TRUE(recorder.texts().join(QLatin1Char('|')).contains(
        QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다: %1").arg(kAwaiting)))
        << recorder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(recorder.texts().contains(QStringLiteral("자료를 정상적으로 저장했습니다.")));
    EXPECT_EQ(stored(QStringLiteral("SELECT ADULT_CNT FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)),
              QStringLiteral("99"))
        << "the other workstation's 인원 stands";
    EXPECT_EQ(deposit(kAwaiting), QStringLiteral("100000"));
}

// "계약금" of a contract cancelled (stored, or prepared on the screen) or of
// an event closed since the screen loaded it says why before any dialog,
// and nothing is written. (A contract loaded closed is locked: its button
// is disabled.)
TEST_P(Fai010DepositTest, ACancelledContractOrAClosedEventTakesNoDeposit) {
    struct Case {
        const char *what;
        const char *before;    // run before the contract is opened
        const char *meanwhile; // run once it is shown (another workstation)
        bool prepareCancel;    // "계약취소" pressed on the screen first
        QString told;
    };
    const char *const reopened = "UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = NULL WHERE EVENT_NO = '%1'";
    const char *const none = "SELECT 1 FROM DUAL";
    const Case cases[] = {
        {"closed meanwhile", reopened, "UPDATE FA010MS SET FINISH_DATE = '20261214' WHERE EVENT_NO = '%1'", false,
         QStringLiteral("이미 종료된 연회입니다: %1").arg(kAwaiting)},
        {"cancelled meanwhile", reopened, "UPDATE FA010MS SET CANCEL_DATE = '20261214' WHERE EVENT_NO = '%1'", false,
         QStringLiteral("취소된 연회입니다: %1").arg(kAwaiting)},
        {"cancelled, shown so", "UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = '20261214' WHERE EVENT_NO = '%1'",
         none, false, QStringLiteral("취소된 연회입니다: %1").arg(kAwaiting)},
        {"cancel prepared, not saved", reopened, none, true, QStringLiteral("취소된 연회입니다: %1").arg(kAwaiting)},
    };
    const QString before = deposit(kAwaiting);
    const QString payments = stored(QStringLiteral("SELECT COUNT(*) FROM FA050MS"));
    app::Running().LoginEmpNo = QStringLiteral("10100030");   // may cancel
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        delete screen;
        screen = nullptr;
        exec(db(), QString::fromLatin1(k.before).arg(kAwaiting));
        TfrmFAI010 *s = open(kAwaiting);
        ASSERT_TRUE(s->bbt_Deposit->isEnabled());
        exec(db(), QString::fromLatin1(k.meanwhile).arg(kAwaiting));
        if (k.prepareCancel) {
            recorder.answerYes(2);
            QTest::mouseClick(s->bbt_Contract_Cancel, Qt::LeftButton);
            settle();
            ASSERT_FALSE(s->msk_Cancel_Date->value().isEmpty());
        }
        recorder.clear();
        deposit(s, {DateStep::NotShown, {}, {}, 0, QString()});
        EXPECT_EQ(recorder.texts(), QStringList{k.told});
        EXPECT_EQ(recorder.prompts().value(0).kind, platform::BoxKind::Error);
        EXPECT_EQ(deposit(kAwaiting), before);
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA050MS")), payments);
    }
    delete screen;
    screen = nullptr;
    exec(db(), QStringLiteral("UPDATE FA010MS SET CANCEL_DATE = NULL, FINISH_DATE = '20261214' WHERE EVENT_NO = '%1'")
                   .arg(kAwaiting));
    EXPECT_FALSE(open(kAwaiting)->bbt_Deposit->isEnabled()) << "a closed contract is locked";
}

// PostgreSQL: a deposit of 100,000 in cash whose COMMIT meets a fault the
// payment cannot tell ("저장 여부를 확인하지 못했습니다"): its answer lost
// (stored) or the COMMIT never passed on (not stored), the server out of
// reach afterwards. The clerk closes the dialog, with the server back by
// then or not. The contract screen reads the payment back, by its bill, as
// soon as it can: when the dialog closed, else before the next 계약금 or F2
// (said again while it still cannot tell, nothing taken or saved). Found
// stored it is shown and never taken a second time, and the contract goes
// on with the version that deposit wrote (F2 is not refused as another
// user's change); found not stored, the next 계약금 takes it. One deposit
// of 100,000 stands in every case, and a later one is taken as usual.
TEST_P(Fai010DepositTest, ADepositOfUnknownOutcomeIsReadBackBeforeAnythingElseAndNeverTakenTwice) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    enum class Next { Nothing, Deposit, Save };
    const struct {
        const char *what;
        bool committed;         // the server got the COMMIT
        bool backBeforeClose;   // the server in reach again when F12 closes the dialog
        Next first;             // what the clerk does first once it is back
    } cases[] = {
        {"answer lost, back before the close", true, true, Next::Nothing},
        {"answer lost, away at the close, 계약금 first", true, false, Next::Deposit},
        {"answer lost, away at the close, F2 first", true, false, Next::Save},
        {"COMMIT lost, back before the close", false, true, Next::Nothing},
        {"COMMIT lost, away at the close, F2 first", false, false, Next::Save},
        {"COMMIT lost, away at the close, 계약금 first", false, false, Next::Deposit},
    };
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    const QString saved = QStringLiteral("자료를 정상적으로 저장했습니다.");
    const QString billOfDay = QStringLiteral("(20261215, 업장 6001)의 결재");
    auto checker = database().openAnother();
    const auto storedAmount = [&] {
        return scalar(*checker, QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting))
            .toLongLong();
    };
    const auto depositBills = [&] {
        return scalar(*checker, QStringLiteral("SELECT COUNT(*) FROM FA050MS WHERE EVENT_NO = '%1' AND PAY_CODE = '401'")
                                    .arg(kAwaiting))
            .toInt();
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        test_support::CommitCutProxy proxy;
        ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
        delete screen;
        screen = nullptr;
        db().open(proxy.params(database().params()));
        TfrmFAI010 *s = open(kAwaiting);
        const qint64 before = storedAmount();
        const int billsBefore = depositBills();
        ASSERT_EQ(s->edt_Pre_Accept_Amt->value(), before);
        recorder.clear();
        DepositSteps steps{DateStep::Today, {}, {}, 100000, QStringLiteral("20261215")};
        steps.meanwhile = [&] { c.committed ? proxy.armAndRefuse() : proxy.armDropAndRefuse(); };
        steps.closeAfterOk = true;
        steps.afterOk = [&] {
            if (c.backBeforeClose)
                proxy.accept();
        };
        deposit(s, steps);
        EXPECT_EQ(proxy.cuts(), 1);
        const qint64 storedNow = storedAmount();
        EXPECT_EQ(storedNow, before + (c.committed ? 100000 : 0));
        QStringList told = recorder.texts();
        ASSERT_GE(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
        const QString sentence = told.at(1);
        EXPECT_TRUE(sentence.startsWith(unknownLead)) << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(billOfDay)) << sentence.toStdString();
        const QString readBack = c.committed ? QStringLiteral("저장되어 있습니다: 빌번호 ")
                                             : QStringLiteral("저장되지 않았습니다: 빌번호 ");
        if (c.backBeforeClose) {
            // Read back as the dialog closed: told, and what is stored shown.
            ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told.last().startsWith(readBack) && told.last().endsWith(billOfDay))
                << told.last().toStdString();
            EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), storedNow);
        } else {
            // Nothing could be read: nothing more said, the deposit shown as it was.
            EXPECT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), before);
            // 계약금 while the server is still away: said again, no dialog.
            recorder.clear();
            deposit(s, {DateStep::NotShown, {}, {}, 0, QString()});
            EXPECT_EQ(recorder.texts(), QStringList{sentence});
            proxy.accept();
            recorder.clear();
            if (c.first == Next::Deposit && c.committed) {
                // Stored: told so, and no second deposit is taken for it.
                deposit(s, {DateStep::NotShown, {}, {}, 0, QString()});
                ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(recorder.texts().first().startsWith(readBack)) << recorder.texts().first().toStdString();
            } else if (c.first == Next::Deposit) {
                // Not stored: told so, and this 계약금 takes it.
                deposit(s, {DateStep::Today, {}, {}, 100000, QStringLiteral("20261215")});
                ASSERT_FALSE(recorder.texts().isEmpty());
                EXPECT_TRUE(recorder.texts().first().startsWith(readBack)) << recorder.texts().first().toStdString();
                EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다.")));
            } else {
                // F2 first: read back, then the save goes on, on the version
                // the deposit wrote when it was stored.
                type(s->wedt_Event_Name, QStringLiteral("계약금 확인 %1").arg(round));
                QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
                settle();
                ASSERT_EQ(recorder.texts().size(), 2) << recorder.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(recorder.texts().first().startsWith(readBack)) << recorder.texts().first().toStdString();
                EXPECT_EQ(recorder.texts().last(), saved);
            }
            EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), storedAmount());
        }
        // Where nothing was stored and nothing took it yet, the next 계약금 does.
        if (!c.committed && c.first != Next::Deposit)
            deposit(s, {DateStep::Today, {}, {}, 100000, QStringLiteral("20261215")});
        EXPECT_EQ(storedAmount(), before + 100000) << "one deposit of 100,000";
        EXPECT_EQ(depositBills(), billsBefore + 1);
        EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), before + 100000);

        // The contract goes on as this screen's own: F2 saves, and the next
        // 계약금 is taken as any other.
        type(s->wedt_Event_Name, QStringLiteral("계약금 뒤 저장 %1").arg(round));
        recorder.clear();
        QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{saved});
        recorder.clear();
        deposit(s, {DateStep::Today, {}, {}, 50000, QStringLiteral("20261215")});
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다.")))
            << recorder.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(storedAmount(), before + 150000);
        EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), before + 150000);
        delete screen;
        screen = nullptr;
        db().open(database().params());
    }
}

PILO_DB_TEST_SUITE(Fai010DepositTest);
