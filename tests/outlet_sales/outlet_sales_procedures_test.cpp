// The procedures of the outlet sales entry on both engines: the payment line
// of a leased outlet's bill and the removal or cancellation of a sale line.
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"

#include "db/db_error.h"

namespace outlet_sales_procedures_test {

using namespace outlet_sales_tests;

class OutletSalesProcedures : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeOutletSalesBasics(db());
        storeLine(db(), kEvent, kLeased, 7, 1, "A1001", 8000, 3);
    }
    // A PAY_GUBUN 0 payment for bill 7 by default. APAY_SEQ is left out so that the procedure
    // draws the sequence itself.
    Params payment(const QString &payCode, const QString &amount, qint64 bill = 7) {
        return {{"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", kLeased}, {"APOS_NO", "01"},
                {"ABILL_NO", QString::number(bill)}, {"ASALE_YN", "Y"}, {"APAY_CODE", payCode},
                {"APAY_GUBUN", "0"}, {"AMEMBER_NO", kMember}, {"ASALE_AMT", amount},
                {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}, {"ASTATUS", "I"}};
    }
    // AGUBUN chooses the kind of removal. Here 0 deletes sale lines, 1 cancels a line together
    // with its IA010MS line and payments, and 2 is refused.
    Params removal(const QString &gubun, qint64 bill, qint64 seq, const QString &upjang = kLeased) {
        return {{"AGUBUN", gubun}, {"AEVENT_NO", kEvent}, {"ASALE_DATE", kDate}, {"AUPJANG_CODE", upjang},
                {"APOS_NO", "01"}, {"ABILL_NO", QString::number(bill)}, {"ABILL_SEQ", QString::number(seq)},
                {"ASALE_YN", "Y"}};
    }
    // Ordered by bill, pay code and sequence so the expected lists are fixed.
    QStringList payments() {
        return rows(db(), "SELECT BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT, PAY_GUBUN, U_EMP_NO FROM FA050MS "
                          "ORDER BY BILL_NO, PAY_CODE, PAY_SEQ");
    }
};

TEST_P(OutletSalesProcedures, APaymentLineDrawsItsSequencePerBillAndPayCode) {
    // Two 110 lines get sequences 1 and 2, and the 150 line starts again at 1, so the sequence
    // counts per bill and pay code. An amount of 0 is accepted.
    runProc(db(), "PR_FC010MS_02", payment("110", "23000"));
    runProc(db(), "PR_FC010MS_02", payment("110", "1000"));
    runProc(db(), "PR_FC010MS_02", payment("150", "0"));
    EXPECT_EQ(payments(), (QStringList{"7|110|1|23000|0|20110123", "7|110|2|1000|0|20110123", "7|150|1|0|0|20110123"}));
    // FA010MS starts at ROW_VERSION 1, so 1 here means the payments did not bump it.
    EXPECT_EQ(cell(db(), "SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126110001'"), "1")
        << "the contract's own columns are not touched";
}

// A bill takes no more than it still owes (its sale lines, 24,000, less its
// payments that count), in the words the payment dialog's save uses for a
// bill paid in full; what is refused writes nothing.
TEST_P(OutletSalesProcedures, APaymentLineBeyondWhatTheBillOwesIsRefused) {
    // Returns the refusal text, or an empty string when the payment was stored.
    const auto told = [&](const QString &code, const QString &amount) {
        try {
            runProc(db(), "PR_FC010MS_02", payment(code, amount));
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    // A summary line and a deposit line of the bill count for nothing.
    db().execute(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, "
                              "SALE_AMT, SALE_YN, PAY_GUBUN) VALUES ('%1', '%2', '01', 7, '151', 1, '%3', 24000, 'Y', '0'), "
                              "('%1', '%2', '01', 7, '110', 9, '%3', 5000, 'Y', '1')")
                   .arg(kDate, kLeased, kEvent));
    const QStringList stored = payments();
    // Only the two uncounted lines are stored, so the full 24,000 is still owed: 24,001 is refused
    // and nothing is written.
    EXPECT_EQ(told("150", "24001"), QStringLiteral("결재금액 24,001원이 빌 7의 남은 금액 24,000원보다 많습니다. 다시 조회해 주십시오."));
    EXPECT_EQ(payments(), stored);
    // After 20,000 is paid, 4,000 remains, whatever the pay code: 4,001 is refused and 4,000 is
    // accepted.
    EXPECT_EQ(told("150", "20000"), QString());
    EXPECT_EQ(told("110", "4001"), QStringLiteral("결재금액 4,001원이 빌 7의 남은 금액 4,000원보다 많습니다. 다시 조회해 주십시오."));
    EXPECT_EQ(told("110", "4000"), QString());
    // Once nothing remains, any amount, even 1 or 100,000, gets the "already paid" message instead
    // of the overflow one.
    EXPECT_EQ(told("110", "1"), QStringLiteral("이미 결재된 빌입니다: 7"));
    EXPECT_EQ(told("150", "100000"), QStringLiteral("이미 결재된 빌입니다: 7"));
    // The counting lines sum to 20,000 + 4,000 = 24,000, so none of the refused amounts were
    // written.
    EXPECT_EQ(rows(db(), "SELECT CAST(SUM(SALE_AMT) AS BIGINT) FROM FA050MS WHERE BILL_NO = 7 AND PAY_CODE IN ('110', '150') "
                         "AND PAY_GUBUN = '0'"),
              QStringList{"24000"});
}

TEST_P(OutletSalesProcedures, APaymentLineRefusesWhatIsNoPaymentOfTheBill) {
    struct Case {
        const char *what;
        Params params;
    };
    Params otherEvent = payment("110", "100");
    otherEvent["AEVENT_NO"] = kOtherEvent;
    Params noEvent = payment("110", "100");
    noEvent["AEVENT_NO"] = "12345";
    Params badDate = payment("110", "100");
    badDate["ASALE_DATE"] = "20261232";
    // Built before the cases but given APAY_SEQ only after the loop, so the cases all use drawn
    // sequences.
    Params storedSeq = payment("110", "100");
    // Pay code 120 is refused here, although storePayment can write such lines straight into the
    // table. Bill 8 has no sale lines, and 12345 and kOtherEvent do not match bill 7's event.
    const std::vector<Case> cases = {
        {"a card pay code", payment("120", "100")},
        {"a negative amount", payment("110", "-1")},
        {"an amount that is no number", payment("110", "12a")},
        {"no amount", payment("110", "")},
        {"a bill without sale lines", payment("110", "100", 8)},
        {"the bill of another event", otherEvent},
        {"no event number", noEvent},
        {"no date", badDate},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(runProc(db(), "PR_FC010MS_02", c.params), db::DbError) << c.what;
        // Nothing is paid before the loop, so every refusal must leave FA050MS empty.
        EXPECT_TRUE(payments().isEmpty()) << c.what;
    }
    storedSeq["APAY_SEQ"] = "1";
    // An explicit sequence 1 is accepted once. Repeating it is refused, and the table keeps the
    // single line.
    runProc(db(), "PR_FC010MS_02", storedSeq);
    EXPECT_THROW(runProc(db(), "PR_FC010MS_02", storedSeq), db::DbError) << "a stored sequence passed in";
    EXPECT_EQ(payments().size(), 1);
}

TEST_P(OutletSalesProcedures, DeletingTheLastLineOfABillTakesItsPaymentsAlong) {
    // Bill 7 now holds 24,000 + 15,000, paid 39,000 by 150. Bill 8 holds 15,000 × 2 = 30,000, paid
    // by 110.
    storeLine(db(), kEvent, kLeased, 7, 2, "A1002", 15000, 1);
    runProc(db(), "PR_FC010MS_02", payment("150", "39000"));
    storeLine(db(), kEvent, kLeased, 8, 1, "A1002", 15000, 2);
    runProc(db(), "PR_FC010MS_02", payment("110", "30000", 8));

    EXPECT_EQ(runProc(db(), "PR_FC010MS_03", removal("0", 7, 1)).value("AMESSAGE"), "");
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, BILL_SEQ FROM FA040MS ORDER BY BILL_NO, BILL_SEQ"),
              (QStringList{"7|2", "8|1"}));
    EXPECT_EQ(payments().size(), 2) << "bill 7 still has a line";

    // Deleting bill 7's last line removes bill 7's payment as well, and only bill 8's payment is
    // left.
    runProc(db(), "PR_FC010MS_03", removal("0", 7, 2));
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, BILL_SEQ FROM FA040MS"), QStringList{"8|1"});
    EXPECT_EQ(payments(), QStringList{"8|110|1|30000|0|20110123"});

    // A line that is not stored (or not of the event, or not of that sale flag) is refused.
    EXPECT_THROW(runProc(db(), "PR_FC010MS_03", removal("0", 7, 2)), db::DbError);
    Params otherEvent = removal("0", 8, 1);
    otherEvent["AEVENT_NO"] = kOtherEvent;
    EXPECT_THROW(runProc(db(), "PR_FC010MS_03", otherEvent), db::DbError);
    Params returned = removal("0", 8, 1);
    returned["ASALE_YN"] = "N";
    EXPECT_THROW(runProc(db(), "PR_FC010MS_03", returned), db::DbError);
    EXPECT_THROW(runProc(db(), "PR_FC010MS_03", removal("2", 8, 1)), db::DbError);
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA040MS"), "1");
}

TEST_P(OutletSalesProcedures, CancellingTakesThePointOfSaleLineAndNeverACardPaidBill) {
    // Bill 3 of outlet 6007 is paid by 110 and bill 4 by 120, and each has a P line in IA010MS.
    storeLine(db(), kEvent, kOther, 3, 1, "R0701", 200000, 1);
    storePayment(db(), kEvent, kOther, 3, "110", 200000);
    db().execute("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, SALE_AMT) "
                 "VALUES ('20261216', '6007', '01', 3, 1, 'P', 200000)");
    storeLine(db(), kEvent, kOther, 4, 1, "R0702", 150000, 1);
    storePayment(db(), kEvent, kOther, 4, "120", 150000);
    db().execute("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, SALE_AMT) "
                 "VALUES ('20261216', '6007', '01', 4, 1, 'P', 150000)");

    // For the card-paid bill 4, both AGUBUN values answer in AMESSAGE rather than by throwing, and
    // bill 4's sale and IA010MS lines stay.
    for (const char *gubun : {"1", "0"}) {
        EXPECT_EQ(runProc(db(), "PR_FC010MS_03", removal(gubun, 4, 1, kOther)).value("AMESSAGE"),
                  "카드로 결재된 매출건은 취소할 수 없습니다.");
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA040MS WHERE BILL_NO = 4"), "1") << gubun;
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA010MS WHERE BILL_NO = 4"), "1") << gubun;
    }

    // Cancelling bill 3 removes its sale line, its IA010MS line and its 110 payment. Bill 7 from
    // SetUp and bill 4 remain.
    EXPECT_EQ(runProc(db(), "PR_FC010MS_03", removal("1", 3, 1, kOther)).value("AMESSAGE"), "");
    EXPECT_EQ(rows(db(), "SELECT UPJANG_CODE, BILL_NO FROM FA040MS ORDER BY UPJANG_CODE, BILL_NO"),
              (QStringList{"4001|7", "6007|4"}));
    EXPECT_EQ(rows(db(), "SELECT BILL_NO FROM IA010MS"), QStringList{"4"});
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, PAY_CODE FROM FA050MS"), QStringList{"4|120"});
}

PILO_DB_TEST_SUITE(OutletSalesProcedures);

} // namespace outlet_sales_procedures_test
