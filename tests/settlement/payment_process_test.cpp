// Several workstations at once, as separate processes on one database:
// bills of one day get distinct numbers, deposits of one member get
// consecutive serials, and a workstation killed inside its transaction
// leaves each bill whole or absent, with the approvals of an absent one
// still open in the journal.
#include "app/running_values.h"
#include "db/query.h"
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
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace payment_tests;
using settlement::PaymentDraft;

namespace payment_process_test {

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
        QProcess &p = m_workstations.start(QStringLiteral("tests/settlement/payment_child"), database().params(), modeArgs);
        EXPECT_EQ(p.state(), QProcess::Running);
        return p;
    }
    static QString nextLine(QProcess &p) { return test_support::ChildWorkstations::nextLine(p); }
    static void killHard(QProcess &p) { ASSERT_TRUE(test_support::ChildWorkstations::killHard(p)); }
    std::vector<std::unique_ptr<QProcess>> &started() { return m_workstations.children(); }
    test_support::ChildWorkstations m_workstations;
};

TEST_P(PaymentProcesses, WorkstationsSavingBillsOfDifferentEventsOnOneDayGetDistinctNumbers) {
    const QStringList events = {"4126120011", "4126120012", "4126120013", "4126120014"};
    const int perChild = 8;
    for (const QString &e : events)
        start({QStringLiteral("bills"), e, QString::number(perChild)});
    QSet<QString> numbers;
    for (auto &p : started()) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QStringList out = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(p->exitCode(), 0) << out.join(' ').toStdString();
        EXPECT_EQ(out.size(), perChild);
        for (const QString &n : out)
            numbers.insert(n);
    }
    const int total = int(events.size()) * perChild;
    EXPECT_EQ(numbers.size(), total) << "every bill its own number";
    EXPECT_EQ(cell(db(), "SELECT COUNT(DISTINCT BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6001'"),
              QString::number(total));
    EXPECT_EQ(cell(db(), "SELECT MAX(BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6001'"), QString::number(total));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA050MS"), QString::number(total * 2)) << "151 and 110 of each";
}

TEST_P(PaymentProcesses, DepositsOfOneMemberFromSeveralWorkstationsGetConsecutiveSerials) {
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
    EXPECT_EQ(rows(db(), "SELECT PRE_ACCEPT_AMT, ROW_VERSION FROM FA010MS"),
              QStringList{QStringLiteral("%1|%2").arg(children * perChild * 1500).arg(1 + children * perChild)});
}

TEST_P(PaymentProcesses, AWorkstationKilledInsideItsTransactionLeavesNoRowAndItsApprovalsOpen) {
    QProcess &child = start({QStringLiteral("hold"), QStringLiteral("50")});
    ASSERT_EQ(nextLine(child), "READY");
    killHard(child);
    for (const char *table : {"FA040MS", "FA050MS", "IA010MS", "IA030MS"})
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), "0") << table;
    EXPECT_EQ(rows(db(), "SELECT STATUS, COUNT(*) FROM FA051MS GROUP BY STATUS"), QStringList{"O|50"});
    // The dead workstation's lock is gone: the next save goes through.
    PaymentDraft d = draft(QStringLiteral("3002"), QStringLiteral("0"));
    d.cash = 1000;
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
    QThread::msleep(5 + QRandomGenerator::global()->bounded(40));
    killHard(child);
    const QStringList perBill = rows(db(), "SELECT BILL_NO, COUNT(*) FROM FA050MS GROUP BY BILL_NO ORDER BY BILL_NO");
    ASSERT_FALSE(perBill.isEmpty()) << "no bill landed before the kill";
    for (const QString &bill : perBill)
        EXPECT_TRUE(bill.endsWith(QStringLiteral("|51"))) << bill.toStdString();
    const int bills = int(perBill.size());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA030MS"), QString::number(bills * 50));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'S'"), QString::number(bills * 50));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'S' AND BILL_NO IS NULL"), "0");
    EXPECT_LE(cell(db(), "SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'O'").toInt(), 50)
        << "only the bill under way has open approvals";
}

TEST_P(PaymentProcesses, ApprovalsOfAPaymentDialogKilledBeforeOkAreListedByTheNextDialogOfThatWorkstation) {
    test_support::CardServer server;
    db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    QProcess &child = start({QStringLiteral("dialog"), QString::number(server.port())});
    ASSERT_EQ(nextLine(child), "READY");
    killHard(child);
    ASSERT_EQ(server.ledger().size(), 2) << "the guest was charged twice";

    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope(recorder);
    app::InstallDb(&db());
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    recorder.answerNo();
    {
        settlement::TfrmFDH010 d;
        d.EventNo = kEvent;
        d.UpjangCode = QStringLiteral("6001");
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
    server.enqueue(test_support::CardServerScript::shortThenSilent(0));
    db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    QProcess &child = start({QStringLiteral("hang"), QString::number(server.port())});
    ASSERT_EQ(nextLine(child), "SWIPING");
    QElapsedTimer waited;
    waited.start();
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
        settlement::TfrmFDH010 d;
        d.EventNo = kEvent;
        d.UpjangCode = QStringLiteral("6001");
        d.show();
        QCoreApplication::processEvents();
        d.reject();
    }
    app::InstallDb(nullptr);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts()[0].startsWith(QStringLiteral("승인 결과를 알 수 없는 카드 승인 요청이 있습니다.\r\n요청 ")))
        << recorder.texts()[0].toStdString();
    EXPECT_TRUE(recorder.texts()[0].endsWith(QStringLiteral("카드 123456******3456  금액 30,000원  (10.0.0.7)\r\n"
                                                            "단말기나 카드사에서 승인 여부를 확인하셨습니까?")));
    EXPECT_EQ(cell(db(), "SELECT STATUS FROM FA051MS"), "P") << "unchecked, it stays for the next dialog";
    EXPECT_EQ(server.requests().size(), 1);
}

PILO_DB_TEST_SUITE(PaymentProcesses);

} // namespace payment_process_test
