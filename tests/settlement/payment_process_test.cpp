// Several workstations at once, as separate processes on one database:
// bills of one day get distinct numbers, deposits of one member get
// consecutive serials, and a workstation killed inside its transaction
// leaves each bill whole or absent, with the approvals of an absent one
// still open in the journal.
#include "app/running_values.h"
#include "db/query.h"
#include "settlement/approval_journal.h"
#include "settlement/fdh010_payment_dialog.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/card_server.h"
#include "tests/support/child_workstation.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace payment_tests;
using settlement::PaymentDraft;

namespace payment_process_test {

// Starts payment_child workstations on the test's database with mode arguments. TearDown kills
// whatever is still running, so a failing test leaves no process holding locks.
class PaymentProcesses : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
    }
    void TearDown() override {
        m_workstations.killAll();
        DbTest::TearDown();
    }
    QProcess &start(const QStringList &modeArgs) {
        // The child receives the database parameters together with the mode, for example "bills",
        // an event and a count.
        QProcess &p = m_workstations.start(QStringLiteral("tests/settlement/payment_child"), database().params(), modeArgs);
        EXPECT_EQ(p.state(), QProcess::Running);
        return p;
    }
    static QString nextLine(QProcess &p) { return test_support::ChildWorkstations::nextLine(p); }
    static void killHard(QProcess &p) { ASSERT_TRUE(test_support::ChildWorkstations::killHard(p)); }
    std::vector<std::unique_ptr<QProcess>> &started() { return m_workstations.children(); }
    // What a deposit dialog of the contract on workstation `ip` asks when it
    // opens (every question answered No); it is closed again.
    QStringList askedOnOpening(const QString &ip) {
        test_support::PromptRecorder recorder(test_support::PromptRecorder::Unscripted::AnswerNo);
        test_support::PromptRecorder::Scope scope(recorder);
        app::InstallDb(&db());
        app::Running().LocalIp = ip;
        {
            settlement::TfrmFDH010 d;
            d.EventNo = kEvent;
            d.MemberNo = kMember;
            d.UpjangCode = QStringLiteral("6001");
            d.Purpose = settlement::PaymentPurpose::Deposit;
            d.SaleDate = kDate;
            d.show();
            QCoreApplication::processEvents();
            d.reject();
        }
        app::InstallDb(nullptr);
        return recorder.texts();
    }
    test_support::ChildWorkstations m_workstations;
};

TEST_P(PaymentProcesses, WorkstationsSavingBillsOfDifferentEventsOnOneDayGetDistinctNumbers) {
    // Four events with eight bills each make 32 bills, all on outlet 6001 on one day.
    const QStringList events = {"4126120011", "4126120012", "4126120013", "4126120014"};
    const int perChild = 8;
    for (const QString &e : events) {
        storeChargeAndDeposit(db(), 1000000, 0, e);   // each has something to settle
        start({QStringLiteral("bills"), e, QString::number(perChild)});
    }
    QSet<QString> numbers;
    for (auto &p : started()) {
        // Each child has up to 120 s. Every line of its output is the number of one bill it saved.
        ASSERT_TRUE(p->waitForFinished(120000));
        const QStringList out = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(p->exitCode(), 0) << out.join(' ').toStdString();
        EXPECT_EQ(out.size(), perChild);
        for (const QString &n : out)
            numbers.insert(n);
    }
    const int total = int(events.size()) * perChild;
    // 32 distinct numbers, with the maximum also 32, means the bills are numbered 1 to 32 without
    // gaps.
    EXPECT_EQ(numbers.size(), total) << "every bill its own number";
    EXPECT_EQ(cell(db(), "SELECT COUNT(DISTINCT BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6001'"),
              QString::number(total));
    EXPECT_EQ(cell(db(), "SELECT MAX(BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6001'"), QString::number(total));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6001'"), QString::number(total * 2))
        << "151 and 110 of each";
}

TEST_P(PaymentProcesses, DepositsOfOneMemberFromSeveralWorkstationsGetConsecutiveSerials) {
    // 3 workstations × 6 deposits, each written as a cash row and a bank row, give 36 rows with
    // serials 1 to 36.
    const int children = 3, perChild = 6;
    for (int i = 0; i < children; ++i)
        start({QStringLiteral("deposits"), QString::number(perChild)});
    for (auto &p : started()) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    const int rowsWritten = children * perChild * 2;
    QStringList expected;
    for (int s = 1; s <= rowsWritten; ++s)
        expected << QString::number(s);
    EXPECT_EQ(rows(db(), "SELECT SERIAL FROM FD020MS WHERE MEMBER_NO = '4000100100' ORDER BY SERIAL"), expected);
    // Each deposit's cash and bank rows stand next to each other.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FD020MS A JOIN FD020MS B ON B.SALE_DATE = A.SALE_DATE "
                         "AND B.MEMBER_NO = A.MEMBER_NO AND B.SERIAL = A.SERIAL + 1 "
                         "WHERE A.PAY_CODE = '110' AND B.PAY_CODE = '115'"),
              QString::number(children * perChild));
    // 18 deposits of 1500 raise the deposit to 27000, and 36 lines raise the version from 1 to 37.
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"),
              QStringList{QStringLiteral("%1|%2").arg(children * perChild * 1500).arg(1 + 2 * children * perChild)})
        << "each line received (cash, bank) raises the deposit and the version";
}

TEST_P(PaymentProcesses, AWorkstationKilledInsideItsTransactionLeavesNoRowAndItsApprovalsOpen) {
    // The child reports READY from inside its open transaction, after writing 50 approvals that
    // the kill leaves in the journal as O.
    QProcess &child = start({QStringLiteral("hold"), QStringLiteral("50")});
    ASSERT_EQ(nextLine(child), "READY");
    killHard(child);
    for (const char *table : {"FA040MS", "FA050MS", "IA010MS", "IA030MS"})
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), "0") << table;
    EXPECT_EQ(rows(db(), "SELECT STATUS, COUNT(*) FROM FA051MS GROUP BY STATUS"), QStringList{"O|50"});
    // The dead workstation's lock is gone: the next save goes through.
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.cash = 1000;
    // Bill number 1 shows that the killed transaction consumed no number and left no lock behind.
    const auto r = settlement::SavePayment(db(), d);
    EXPECT_TRUE(r.saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, 1);
}

TEST_P(PaymentProcesses, AWorkstationKilledWhileSavingLeavesEachBillWholeOrAbsent) {
    QProcess &child = start({QStringLiteral("loop"), QStringLiteral("50")});
    ASSERT_EQ(nextLine(child), "READY");
    // Two bills landed; the kill falls somewhere in the third (its approvals
    // or its save), however loaded the machine is.
    for (int saved = 0; saved < 2;)
        if (nextLine(child).startsWith(QStringLiteral("SAVED")))
            ++saved;
        else
            FAIL() << "the child stopped before its second bill";
    // Waits 5 to 44 ms at random, so the kill lands at varying points within the third bill.
    QThread::msleep(5 + QRandomGenerator::global()->bounded(40));
    killHard(child);
    const QStringList perBill = rows(db(), "SELECT BILL_NO, COUNT(*) FROM FA050MS GROUP BY BILL_NO ORDER BY BILL_NO");
    ASSERT_FALSE(perBill.isEmpty()) << "no bill landed before the kill";
    // Every stored bill has all 51 of its FA050MS rows, so no bill was left half written.
    for (const QString &bill : perBill)
        EXPECT_TRUE(bill.endsWith(QStringLiteral("|51"))) << bill.toStdString();
    const int bills = int(perBill.size());
    // Each stored bill accounts for 50 IA030MS rows and 50 journal entries marked S, and every one
    // of those entries carries its bill number.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), QString::number(bills * 50));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'S'"), QString::number(bills * 50));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'S' AND BILL_NO IS NULL"), "0");
    EXPECT_LE(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'O'").toInt(), 50)
        << "only the bill under way has open approvals";
}

TEST_P(PaymentProcesses, ApprovalsOfAPaymentDialogKilledBeforeOkAreListedByTheNextDialogOfThatWorkstation) {
    test_support::CardServer server;
    // Gives outlet 6001, POS 01 a terminal id, so the child's card approvals are sent to the
    // test's card server.
    db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    QProcess &child = start({QStringLiteral("dialog"), QString::number(server.port())});
    ASSERT_EQ(nextLine(child), "READY");
    // While that dialog is open its approvals are its own: another window of
    // the workstation (another program) asks nothing about them.
    EXPECT_EQ(askedOnOpening(QStringLiteral("10.0.0.7")), QStringList());
    killHard(child);
    // Both charges reached the server before the kill, though no payment was saved.
    ASSERT_EQ(server.ledger().size(), 2) << "the guest was charged twice";

    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope(recorder);
    app::InstallDb(&db());
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    // The clerk answers No, so both approvals stay open in the journal afterwards.
    recorder.answerNo();
    {
        settlement::TfrmFDH010 d;   // the contract's next deposit
        d.EventNo = kEvent;
        d.UpjangCode = QStringLiteral("6001");
        d.Purpose = settlement::PaymentPurpose::Deposit;
        d.show();
        QCoreApplication::processEvents();
        d.reject();
    }
    app::InstallDb(nullptr);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("저장되지 않은 카드 승인이 있습니다.\r\n"
                                                           "승인번호 30000001  카드 123456******3456  금액 30,000원\r\n"
                                                           "승인번호 30000002  카드 552233******5555  금액 20,000원\r\n"
                                                           "단말기에서 취소하셨습니까?")});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'O'"), "2");
}

TEST_P(PaymentProcesses, AWorkstationKilledRightAfterItsRequestWasSentLeavesAnEntryTheNextDialogLists) {
    test_support::CardServer server;
    // The server is scripted with shortThenSilent(0), and the child reports SWIPING before it
    // sends.
    server.enqueue(test_support::CardServerScript::shortThenSilent(0));
    db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    QProcess &child = start({QStringLiteral("hang"), QString::number(server.port())});
    ASSERT_EQ(nextLine(child), "SWIPING");
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 20 s until the request reaches the server.
    while (server.requests().isEmpty() && waited.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_EQ(server.requests().size(), 1) << "the request never reached the server";
    // The entry was committed before the request left.
    EXPECT_EQ(rows(db(), "SELECT STATUS, CARD_NO, SALE_AMT, WORKSTATION FROM FA051MS"),
              QStringList{"P|123456******3456|30000|10.0.0.7"});
    killHard(child);

    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope(recorder);
    app::InstallDb(&db());
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    recorder.answerNo();
    {
        settlement::TfrmFDH010 d;   // the contract's next deposit
        d.EventNo = kEvent;
        d.UpjangCode = QStringLiteral("6001");
        d.Purpose = settlement::PaymentPurpose::Deposit;
        d.show();
        QCoreApplication::processEvents();
        d.reject();
    }
    app::InstallDb(nullptr);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].startsWith(QStringLiteral("승인 결과를 알 수 없는 카드 승인 요청이 있습니다.\r\n"
                                                              "계약 4126120001 (계약금)\r\n요청 ")))
        << recorder.texts()[0].toStdString();
    EXPECT_TRUE(recorder.texts()[0].endsWith(QStringLiteral("카드 123456******3456  금액 30,000원  (10.0.0.7)\r\n"
                                                            "단말기나 카드사에서 승인 여부를 확인하셨습니까?")));
    // The clerk answered No, so the entry stays pending and nothing is sent to the server again.
    EXPECT_EQ(cell(db(), "SELECT STATUS FROM FA051MS"), "P") << "unchecked, it stays for the next dialog";
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_P(PaymentProcesses, ATakeInLostWithAKilledWorkstationIsOfferedAgainWithItsApprovalNumber) {
    // A deposit's charge whose answer was lost.
    settlement::PendingApproval p;
    p.eventNo = kEvent;
    p.saleDate = kDate;
    p.upjangCode = QStringLiteral("6001");
    p.cardText = kTrack;
    p.amount = 45000;
    p.empNo = QStringLiteral("20110123");
    p.ip = QStringLiteral("10.0.0.7");
    p.purpose = settlement::PaymentPurpose::Deposit;
    // A deposit charge of 45000 that is recorded as pending and then marked with an unknown
    // outcome.
    const qint64 no = settlement::RecordPendingApproval(db(), p);
    settlement::RecordApprovalOutcome(db(), no, settlement::ApprovalOutcome::Unknown, QStringLiteral("READ"), {}, {},
                                      {}, p.empNo, p.ip);

    // Checked, charged, not cancelled at the terminal, into this payment;
    // the row added with the terminal's number, and the workstation dies.
    QProcess &child = start({QStringLiteral("take-in"), QStringLiteral("YYNY"), QStringLiteral("77001234")});
    ASSERT_EQ(nextLine(child), "READY");
    // Taken in by a dialog still open: not offered elsewhere meanwhile.
    EXPECT_EQ(askedOnOpening(QStringLiteral("10.0.0.8")), QStringList());
    killHard(child);
    EXPECT_EQ(rows(db(), "SELECT STATUS, RESOLVED_KIND, AGREE_NO, AGREE_DATE, TAKEN_EMP_NO, BILL_NO FROM FA051MS"),
              QStringList{"O|Y|77001234|20261216|20110123|"})
        << "the number was written before OK";
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), "0");

    // The next deposit dialog of the contract, on another workstation,
    // offers it again with that number.
    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope(recorder);
    app::InstallDb(&db());
    app::Running().LocalIp = QStringLiteral("10.0.0.8");
    // The dialog is opened by a second clerk on another workstation, so the journal can show who
    // took the approval in first and who saved the bill.
    app::Running().LoginEmpNo = QStringLiteral("20120456");
    recorder.answerYes();
    {
        settlement::TfrmFDH010 d;
        d.EventNo = kEvent;
        d.MemberNo = kMember;
        d.UpjangCode = QStringLiteral("6001");
        d.Purpose = settlement::PaymentPurpose::Deposit;
        d.SaleDate = kDate;
        d.show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        // The test expects exactly one question once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
        ASSERT_EQ(recorder.texts().size(), 1);
        const QString asked = recorder.texts()[0];
        EXPECT_TRUE(asked.startsWith(QStringLiteral("승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.\r\n"
                                                    "계약 4126120001 (계약금)\r\n요청 ")))
            << asked.toStdString();
        // The clerk whose dialog died is named: he took it in first.
        EXPECT_TRUE(asked.endsWith(QStringLiteral("카드 123456******3456  금액 45,000원  (10.0.0.7)\r\n승인번호 77001234\r\n") +
                                   settlement::TakenInText(no, settlement::TakeInOf(db(), no)) +
                                   QStringLiteral("\r\n이 결제에 포함하시겠습니까?\r\n"
                                                  "카드대체(이지체크)에 유효기간을 입력하고 승인번호를 확인해 주십시오.")))
            << asked.toStdString();
        // Answering Yes fills the card-substitute fields with the entry's amount and approval
        // number, and puts the focus on the validity field.
        EXPECT_EQ(d.edt_Easy_Amt->value(), 45000);
        EXPECT_EQ(d.edt_Easy_Agree_No->text(), "77001234");
        ASSERT_EQ(QApplication::focusWidget(), d.edt_Easy_Valid);
        QTest::keyClicks(d.edt_Easy_Valid, QStringLiteral("2812"));
        // Pressing Return through the four fields in order adds exactly one card-substitute row.
        for (QWidget *w : {static_cast<QWidget *>(d.edt_Easy_Valid), static_cast<QWidget *>(d.edt_Easy_Halbu),
                           static_cast<QWidget *>(d.edt_Easy_Agree_No), static_cast<QWidget *>(d.edt_Agree_Date)})
            QTest::keyClick(w, Qt::Key_Return);
        ASSERT_EQ(d.easyRows().size(), 1);
        recorder.clear();
        recorder.answerYes();
        // F10 on the amount field, with Yes answered to any question, must accept the dialog and
        // save the bill.
        QTest::keyClick(d.edt_Easy_Amt, Qt::Key_F10);
        EXPECT_EQ(d.result(), QDialog::Accepted) << recorder.texts().join("|").toStdString();
        // The row is stored with its approval number and NORMAL_AGREE_YN set to N.
        EXPECT_EQ(rows(db(), "SELECT EVENT_NO, SALE_AMT, AGREE_NO, NORMAL_AGREE_YN FROM IA030MS"),
                  QStringList{"4126120001|45000|77001234|N"});
        // Who took it in first stays; the bill is the second clerk's.
        EXPECT_EQ(rows(db(), "SELECT STATUS, TAKEN_EMP_NO, U_EMP_NO, BILL_NO FROM FA051MS"),
                  QStringList{QStringLiteral("S|20110123|20120456|%1").arg(d.BillNoUsed)});
    }
    app::InstallDb(nullptr);
}

PILO_DB_TEST_SUITE(PaymentProcesses);

} // namespace payment_process_test
