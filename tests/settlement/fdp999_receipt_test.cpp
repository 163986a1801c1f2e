// The receipt and the card approval print, printed to PDF and read back:
// the page, what each document holds, amounts of any size, the slip's
// masked number and copies, and printing only after the payment was saved.
#include "db/query.h"
#include "schema/protect.h"
#include "settlement/fdp999_receipt.h"
#include "settlement/payment_save.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/pdf_tools.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace payment_tests;
using settlement::PaymentDraft;
using test_support::pdfText;

namespace fdp999_receipt_test {

// Writes every print to a PDF of its own; or fails like a printer that is
// off, after noting what the database showed another workstation.
class PdfPrinter : public platform::print::PrintService {
public:
    // The printer passes itself to install when constructed and nullptr when destroyed, so prints
    // reach this object only while it exists.
    explicit PdfPrinter(QString folder) : m_folder(std::move(folder)) { install(this); }
    ~PdfPrinter() override { install(nullptr); }
    // Preview is routed to print, so a code path that previews still produces a PDF the test can
    // read.
    void preview(platform::print::Report &report, QWidget *) override { print(report); }
    void print(platform::print::Report &report) override {
        // The hook runs before the failure check, so even a failing print lets a test look at the
        // database at the moment printing was asked for.
        if (onPrint)
            onPrint();
        if (failing)
            throw std::runtime_error("인쇄하지 못했습니다. 프린터를 확인하십시오.");
        // Files are numbered by how many were already written: the second print becomes
        // print_1.pdf, and clearing written restarts the numbering and overwrites earlier files.
        const QString path = m_folder + QStringLiteral("/print_%1.pdf").arg(written.size());
        // ASSERT_TRUE returns from this void method when it fails, so a PDF that was not produced
        // is never added to written.
        ASSERT_TRUE(report.printToPdf(path));
        written << path;
    }
    QStringList written;
    bool failing = false;
    std::function<void()> onPrint;

private:
    QString m_folder;
};

class Receipt : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeContract(db());
        db::Query q(db(), QStringLiteral("UPDATE FA010MS SET CUST_EMP_NAME = '김담당', CUST_TEL_NO = :t"));
        // The phone is stored in the form protectColumn produces, and the receipt test expects the
        // plain number in the PDF, so printing must undo that protection.
        q.setParam(QStringLiteral("t"), schema::protectColumn(db(), QStringLiteral("031-700-2000")));
        q.exec();
        // Names for the member and two outlets: 3002 carries the bill and 6001 takes the deposit,
        // which the receipt must not list among its outlets.
        db().execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100100', '한빛전자')"));
        db().execute(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('3002', '그랜드 연회장')"));
        db().execute(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('6001', '판촉')"));
        // The printer is created after the data, so nothing printed during setup is counted.
        printer = std::make_unique<PdfPrinter>(dir.path());
    }
    void TearDown() override {
        // The printer is removed before the database teardown, so the print service never outlives
        // the test.
        printer.reset();
        DbTest::TearDown();
    }
    void pay(const PaymentDraft &d) {
        const auto r = settlement::SavePayment(db(), d);
        ASSERT_TRUE(r.saved) << r.detail.toStdString();
    }
    // A deposit, and a banquet bill of two lines paid in cash and by the group.
    void payTheEvent() {
        // Worked figures: a 50,000 deposit at 6001; the bill lines come to 66,000 + 34,000 =
        // 100,000 and are paid 60,000 in cash plus 40,000 by the group.
        PaymentDraft deposit = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
        deposit.cash = 50000;
        pay(deposit);
        PaymentDraft bill = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
        bill.saleLines << saleLine(1, 2, 33000, 66000) << saleLine(2, 1, 34000, 34000);
        bill.cash = 60000;
        bill.groupHubul = 40000;
        pay(bill);
    }
    QTemporaryDir dir;
    std::unique_ptr<PdfPrinter> printer;
};

// From payTheEvent: total 100,000, supply 90,909 (100,000 / 1.1 rounded down) and VAT 9,091 as the
// remainder, direct 60,000 and deferred 40,000; the 50,000 deposit and a 150,000 total that
// included it must not appear.
TEST_P(Receipt, TheReceiptPrintsTheEventItsOutletsAndPaymentsCountedOnce) {
    payTheEvent();
    // An empty string back means the print succeeded; any text returned would be the error.
    ASSERT_EQ(settlement::PrintSettlementReceipt(db(), kEvent), QString());
    ASSERT_EQ(printer->written.size(), 1);
    const QString pdf = printer->written[0];
    const QSizeF size = test_support::pdfPageSizeMm(pdf);
    // The page must measure about 105.8 by 200 mm within 0.3 mm and fit on one page.
    EXPECT_NEAR(size.width(), 105.8, 0.3);
    EXPECT_NEAR(size.height(), 200, 0.3);
    EXPECT_EQ(test_support::pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char *expected : {"[연회정산]", "4126120001", "결재시험", "한빛전자", "20261216", "20261217", "김담당",
                                 "031-700-2000", "그랜드연회장", "100,000", "공급가", "90,909", "부가세", "9,091",
                                 "직불합계60,000", "후불합계40,000", "from", "To"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    // No card block, no signature, no deposit among the outlets.
    for (const char *absent : {"카드번호", "서명", "판촉", "150,000", "50,000"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << " in " << text.toStdString();
}

TEST_P(Receipt, AnEventWhoseOnlySalesAreDepositsPrintsTheTotalsButNoHeaderOrOutletRow) {
    // The only sale row is inserted straight at deposit outlet 6001, with amounts above a billion
    // to test the formatting of large sums.
    db().execute(QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, "
                                "SALE_AMT, NET_AMT, VAT_AMT) VALUES ('20261216', '6001', '01', 1, 1, '4126120001', "
                                "1234567890, 1122334445, 112233445)"));
    ASSERT_EQ(settlement::PrintSettlementReceipt(db(), kEvent), QString());
    const QString text = pdfText(printer->written.value(0));
    EXPECT_TRUE(text.contains(QStringLiteral("[연회정산]")));
    // The totals still print in full with separators: 1,234,567,890 overall and 1,122,334,445
    // supply, while the event, member and outlet rows stay out.
    EXPECT_TRUE(text.contains(QStringLiteral("합계1,234,567,890"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,122,334,445"))) << text.toStdString();
    for (const char *absent : {"4126120001", "한빛전자", "판촉"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

TEST_P(Receipt, TheCardSlipMasksTheNumberSplitsTheAmountAndPrintsTwiceTheSecondSigned) {
    struct Case {
        bool approval;
        QString card;
        qint64 amount;
        QStringList expected;
    };
    // Amounts split into supply and VAT: 55,000 gives 50,000 and 5,000; 1,234,567,890 gives
    // 1,122,334,445 and 112,233,445; 1,100 gives 1,000 and 100. The mask keeps the first six and
    // last four digits, and a 12-digit number shows only three groups.
    const Case cases[] = {
        {true, kTrack, 55000, {"[정상승인]", "1234-56**-****-3456", "50,000", "5,000", "55,000", "2026-12-16"}},
        {false, QStringLiteral("4111222233334444"), 1234567890,
         {"[카드취소]", "4111-22**-****-4444", "1,122,334,445", "112,233,445", "1,234,567,890"}},
        {true, QStringLiteral("123456789012"), 1100, {"1234-56**-****", "1,000", "100"}},
    };
    for (const Case &k : cases) {
        // Cleared per case, so indexes 0 and 1 are this case's two copies.
        printer->written.clear();
        ASSERT_EQ(settlement::PrintCardApproval(db(), kEvent, k.approval, k.card, 3, QStringLiteral("00334455"),
                                                QStringLiteral("30012345"), k.amount, kDate),
                  QString());
        // Each approval must print exactly two copies.
        ASSERT_EQ(printer->written.size(), 2);
        const QString first = pdfText(printer->written[0]);
        const QString second = pdfText(printer->written[1]);
        for (const QString &e : k.expected)
            EXPECT_TRUE(first.contains(e)) << e.toStdString() << " in " << first.toStdString();
        // The installment of 3, the approval number and the merchant number passed in must all
        // reach the slip.
        for (const char *e : {"카드번호", "할부기간3", "승인번호30012345", "가맹번호00334455"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(e))) << e << " in " << first.toStdString();
        EXPECT_FALSE(first.contains(QStringLiteral("서명")));
        EXPECT_FALSE(first.contains(QStringLiteral("직불합계"))) << "no summary on a slip";
        // The first case passes kTrack; the slip may show neither the separator nor the checked
        // digits that follow it.
        EXPECT_FALSE(first.contains(QStringLiteral("=")));
        EXPECT_FALSE(first.contains(QStringLiteral("2812"))) << "nothing after the separator";
        // Removing the signature word from the second copy must leave text equal to the first, so
        // the copies differ only there.
        QString unsigned_ = second;
        unsigned_.remove(QStringLiteral("서명"));
        EXPECT_NE(second, first);
        EXPECT_EQ(unsigned_, first) << "the copies differ only by the signature box";
    }
    // An already masked number keeps its mask and is only grouped into four-digit blocks.
    EXPECT_EQ(settlement::slipCardNumber(QStringLiteral("123456******3456")), "1234-56**-****-3456");
}

TEST_P(Receipt, TheReceiptPrintsAfterTheCommitAndAFailingPrinterKeepsThePayment) {
    auto other = database().openAnother();
    QString seenByOthers;
    // The hook counts payment rows on a second connection, which sees only committed data, so a
    // count of 2 shows the save committed before printing.
    printer->onPrint = [&] { seenByOthers = cell(*other, QStringLiteral("SELECT COUNT(*) FROM FA050MS")); };
    printer->failing = true;
    PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    d.saleLines << saleLine(1, 1, 10000, 10000);
    d.cash = 10000;
    const auto r = settlement::SavePaymentWithReceipt(db(), d);
    EXPECT_TRUE(r.payment.saved) << r.payment.detail.toStdString();
    // The print failed and its message is reported, yet the payment stays saved and its single
    // sale row remains.
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.printError, "인쇄하지 못했습니다. 프린터를 확인하십시오.");
    EXPECT_EQ(seenByOthers, "2") << "the payment was committed before the printer was asked";
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA040MS"), "1");

    // A deposit prints no receipt; a working printer prints one.
    printer->failing = false;
    printer->onPrint = nullptr;
    // A deposit must not print a receipt even with a working printer, so written stays empty.
    PaymentDraft deposit = draft(QStringLiteral("6001"), settlement::PaymentPurpose::Deposit);
    deposit.cash = 1000;
    EXPECT_FALSE(settlement::SavePaymentWithReceipt(db(), deposit).printed);
    EXPECT_TRUE(printer->written.isEmpty());
    // An outlet bill with no sale lines and 500 in cash still prints one receipt.
    d.saleLines.clear();
    d.cash = 500;
    EXPECT_TRUE(settlement::SavePaymentWithReceipt(db(), d).printed);
    EXPECT_EQ(printer->written.size(), 1);
}

PILO_DB_TEST_SUITE(Receipt);

} // namespace fdp999_receipt_test
