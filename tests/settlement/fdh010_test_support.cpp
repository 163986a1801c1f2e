/*
 * Builds the payment dialog's test bench. SetUp installs a fixed clock, a prompt recorder scope,
 * the database and the running values, stores the contract data, and points the dialog's card
 * client factory at a loopback card server. TearDown undoes these in roughly reverse order.
 * Helpers open a dialog and drive its card panel by focus and key clicks, checking where focus
 * lands after each Enter. The journal bench also gives the database the fixed clock and counts
 * card server requests by kind.
 */
#include "tests/settlement/fdh010_test_support.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "settlement/approval_journal.h"

#include <stdexcept>

namespace fdh010_tests {

using namespace std::chrono_literals;

void CapturingPrinter::print(platform::print::Report &report) {
    // onPrint runs before the failure check, so a test can act during a print even when that print
    // then throws.
    if (onPrint)
        onPrint();
    if (failing)
        throw std::runtime_error("인쇄하지 못했습니다. 프린터를 확인하십시오.");
    printed << QStringLiteral("printed");
    if (!pdfFolder.isEmpty()) {
        // Each PDF is numbered by how many were written before it: the first is print_0.pdf, the
        // second print_1.pdf.
        const QString path = pdfFolder + QStringLiteral("/print_%1.pdf").arg(pdfs.size());
        if (!report.printToPdf(path))
            throw std::runtime_error("PDF를 쓰지 못했습니다.");
        pdfs << path;
    }
}

void Fdh010Test::SetUp() {
    DbTest::SetUp();
    // A skipped test stops before anything is installed; TearDown only installs null and resets
    // empty pointers.
    if (IsSkipped())
        return;
    platform::Clock::install(&clock);
    scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
    app::InstallDb(&db());
    app::Running().LoginEmpNo = QStringLiteral("20110123");
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    payment_tests::storeContract(db());
    payment_tests::storeCardCompanies(db());
    // Something to settle and a deposit to apply.
    payment_tests::storeChargeAndDeposit(db(), 10000000, 1000000);
    db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6001', '01', '1234567890')"));
    // The server must exist before any card client is built, because the factory reads
    // server->port() each time it runs; after restartServer, new clients get the new port.
    restartServer();
    settlement::TfrmFDH010::setCardClientFactory([this] {
        auto card = std::make_unique<settlement::TKVCard>();
        card->setHost(QStringLiteral("127.0.0.1"));
        card->setPort(server->port());
        card->setTimeLimits({1000ms, 1000ms, 600ms});
        return card;
    });
}

void Fdh010Test::TearDown() {
    // The dialog goes first, while the factory, server and database it may use are still
    // installed.
    dlg.reset();
    settlement::TfrmFDH010::setCardClientFactory(nullptr);
    server.reset();
    app::InstallDb(nullptr);
    scope.reset();
    platform::Clock::install(nullptr);
    DbTest::TearDown();
}

void Fdh010Test::restartServer() {
    server.reset();
    server = std::make_unique<test_support::CardServer>();
    ASSERT_TRUE(server->listening());
}

void Fdh010Test::open(const QString &payGubun, qint64 due, const QString &upjang) {
    // The old dialog is destroyed before the new one is made, so at most one exists.
    dlg.reset();
    dlg = std::make_unique<settlement::TfrmFDH010>();
    dlg->EventNo = payment_tests::kEvent;
    dlg->MemberNo = payment_tests::kMember;
    dlg->UpjangCode = upjang;
    // payGubun "1" always gives a deposit; otherwise outlet 6001 gives a settlement and any other
    // outlet gives an outlet bill, e.g. open("0", 0, "7002").
    dlg->Purpose = payGubun == QLatin1String("1") ? settlement::PaymentPurpose::Deposit
                   : upjang == QLatin1String("6001") ? settlement::PaymentPurpose::Settlement
                                                     : settlement::PaymentPurpose::OutletBill;
    dlg->SaleDate = payment_tests::kDate;
    dlg->edt_Use_Amt->setValue(due);
    dlg->show();
    dlg->activateWindow();
    QApplication::setActiveWindow(dlg.get());
    // Key clicks go to the focus widget, so the dialog must be active before the helpers type.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 2000));
    QCoreApplication::processEvents();
}

void Fdh010Test::closeEmpty() {
    dlg->reject();
    ASSERT_FALSE(dlg->isVisible());
}

void Fdh010Test::typeInto(QWidget *w, const QString &text) {
    w->setFocus();
    // Selecting everything first makes the typed text replace the field's content instead of
    // adding to it.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    QTest::keyClicks(w, text);
}

void Fdh010Test::fillCard(qint64 amount, const QString &track, int halbu) {
    fillCardByKeys(*dlg, amount, track, halbu);
    ASSERT_EQ(focused(), dlg->edt_Card_Halbu);
}

bool Fdh010Test::swipe(qint64 amount, const QString &track, int halbu) {
    const int before = dlg->rgr_Card->rowCount();
    fillCard(amount, track, halbu);
    enter(dlg->edt_Card_Halbu);
    // The swipe counts as accepted only when exactly one card row was added.
    return dlg->rgr_Card->rowCount() == before + 1;
}

void Fdh010Test::keyIn(qint64 amount, const QString &number, const QString &expiry, const QString &agreeNo) {
    dlg->edt_Card->setFocus();
    QTest::keyClick(dlg->edt_Card, Qt::Key_Right);
    QTest::keyClicks(dlg->edt_Card_Amt, QString::number(amount));
    enter(dlg->edt_Card_Amt);
    QTest::keyClicks(dlg->edt_Card_No, number);
    enter(dlg->edt_Card_No);
    // A failed ASSERT returns from this helper only; the calling test goes on unless it checks for
    // a fatal failure.
    ASSERT_EQ(focused(), dlg->edt_Card_Vallid);
    QTest::keyClicks(dlg->edt_Card_Vallid, expiry);
    enter(dlg->edt_Card_Vallid);
    ASSERT_EQ(focused(), dlg->edt_Card_Agree_No);
    QTest::keyClicks(dlg->edt_Card_Agree_No, agreeNo);
    enter(dlg->edt_Card_Agree_No);
    ASSERT_EQ(focused(), dlg->edt_Card_Halbu);
    enter(dlg->edt_Card_Halbu);
}

void Fdh010Test::clearCardPanel() {
    // Sets the fields directly, so no key or Enter handling runs.
    dlg->edt_Card_Amt->setValue(0);
    dlg->edt_Card_No->clear();
    dlg->edt_Card_Vallid->clear();
    dlg->edt_Card_Agree_No->clear();
    dlg->edt_Card_Halbu->setValue(0);
}

qint64 Fdh010Test::journalEntry(const QString &agreeNo, qint64 amount, const QString &ip) {
    settlement::GrantedApproval a;
    a.eventNo = payment_tests::kEvent;
    a.saleDate = payment_tests::kDate;
    a.upjangCode = QStringLiteral("6001");
    a.cardText = payment_tests::kTrack;
    a.agreeNo = agreeNo;
    a.agreeDate = payment_tests::kDate;
    a.amount = amount;
    a.ip = ip;
    return settlement::RecordGrantedApproval(db(), a);
}

void CardJournalTest::SetUp() {
    Fdh010Test::SetUp();
    if (IsSkipped())
        return;
    // Runs after the base SetUp, so the database uses the same fixed clock as the dialog; it is
    // removed before the base TearDown.
    db::dialect::installDatabaseClock(&clock);
    db().execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100100', '바다상사')"));
}

void CardJournalTest::TearDown() {
    db::dialect::installDatabaseClock(nullptr);
    Fdh010Test::TearDown();
}

int CardJournalTest::requestsOf(const char *kind) const {
    int n = 0;
    for (const QByteArray &r : server->requests())
        n += field(r, 31, 2) == kind ? 1 : 0;
    return n;
}

} // namespace fdh010_tests
