// The line procedures refuse an amount that is not what the contract screen
// works out of the line's figures (rooms x the nights' weekday and weekend
// prices; golf players x green fee + cart fee; outlet persons x sale price
// within 64 bits), against the line as it will stand when only some figures
// are passed; a refused line writes nothing and the contract's version stays.
// Both engines.
#include "app/running_values.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace contract_tests;

namespace line_amount_refusal_tests {

const QString kEvent = QStringLiteral("4126060031");

class LineAmountRefusal : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        app::Running().LoginEmpNo = QStringLiteral("20240010");
        app::Running().LocalIp = QStringLiteral("10.0.0.15");
        ASSERT_EQ(saveHeader(db(), newHeader(kEvent)), QString());
    }
    // Runs the procedure in a transaction of its own; returns the refusal
    // text, empty when it was written.
    QString write(const QString &proc, const Params &p) {
        try {
            db::Transaction t(db(), true);
            runProc(db(), proc, p);
            t.commit();
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    }
    static Params with(Params p, const Params &changes) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
};

TEST_P(LineAmountRefusal, AnAmountThatIsNotTheScreensProductIsRefusedWithItsFigures) {
    // The screen's own computation, for the golf and outlet cases below.
    qint64 golf = 0, outlet = 0;
    ASSERT_TRUE(contracts::fai010::checked::golfAmount(4, 100000, 80000, &golf));
    ASSERT_TRUE(contracts::fai010::checked::multiply(12, 25000, &outlet));
    ASSERT_EQ(golf, 480000);
    ASSERT_EQ(outlet, 300000);
    const struct Case {
        const char *what, *procedure;
        Params params;
        const char *refusal;   // the start of the message; nullptr: written
    } cases[] = {
        // Rooms: from Friday 2026-07-10, two weekend nights x 30 rooms at 170,000;
        // from Wednesday two weekday nights at 150,000.
        {"room line as the screen works it out", "PR_FA011MS_01", roomLine(kEvent, 1), nullptr},
        {"room line with a weekday and a weekend night", "PR_FA011MS_01", with(roomLine(kEvent, 2), {{"ASALE_AMT_TOT", "9600000"}}),
         "ASALE_AMT_TOT 의 판매금액 9,600,000 이 객실수 x 박수별 판매단가 10,200,000 와 다릅니다."},
        {"room line from a Wednesday", "PR_FA011MS_01",
         with(roomLine(kEvent, 3), {{"ACHECKIN_DATE", "20260708"}, {"ASALE_AMT_TOT", "9000000"}}), nullptr},
        {"room line of one room's rate", "PR_FA011MS_01", with(roomLine(kEvent, 4), {{"ASALE_AMT_TOT", "150000"}}),
         "ASALE_AMT_TOT 의 판매금액 150,000"},
        {"guide rooms at no price", "PR_FA011MS_01",
         with(roomLine(kEvent, 5), {{"ASALE_AMT", "0"}, {"ASALE_AMT_WEEKEND", "0"}, {"ASALE_AMT_TOT", "0"}}), nullptr},
        // Golf: 4 players x 100,000 + 80,000.
        {"golf line as the screen works it out", "PR_FA014MS_01", golfLine(kEvent, 1), nullptr},
        {"golf line of 4 players, fees 100, amount 5", "PR_FA014MS_01",
         with(golfLine(kEvent, 2), {{"AGREEN_FEE", "100"}, {"ACART_FEE", "0"}, {"ASALE_AMT", "5"}}),
         "ASALE_AMT 의 판매금액 5 이 인원 x 그린피 + 카트료 400 와 다릅니다."},
        {"golf line with the cart fee per player", "PR_FA014MS_01",
         with(golfLine(kEvent, 3), {{"ASALE_AMT", "720000"}}), "ASALE_AMT 의 판매금액 720,000"},
        {"golf line beyond 64 bits", "PR_FA014MS_01",
         with(golfLine(kEvent, 4), {{"APERSON_CNT", "9999"}, {"AGREEN_FEE", "999999999999999999"}, {"ASALE_AMT", "0"}}),
         "APERSON_CNT x AGREEN_FEE + ACART_FEE 의 금액이 너무 큽니다."},
        // Outlets: persons x sale price must fit.
        {"food line", "PR_FA013MS_01", outletLine(kEvent, 1, QStringLiteral("1")), nullptr},
        {"sports line beyond 64 bits", "PR_FA013MS_01",
         with(outletLine(kEvent, 2, QStringLiteral("3")), {{"ASALE_AMT", "999999999999999999"}}),
         "APERSON_CNT x ASALE_AMT 의 금액이 너무 큽니다."},
        {"seminar line, its amount as typed", "PR_FA012MS_01", seminarLine(kEvent, 1), nullptr},
        {"seminar line below zero", "PR_FA012MS_01", with(seminarLine(kEvent, 2), {{"ASALE_AMT", "-1"}}), "ASALE_AMT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = contracts::ContractVersion(db(), kEvent);
        const QString refusal = write(QString::fromLatin1(c.procedure), c.params);
        if (!c.refusal) {
            EXPECT_EQ(refusal, QString()) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        EXPECT_EQ(contracts::ContractVersion(db(), kEvent), before) << "a refused line changes nothing";
    }
    // Nothing of a refused line was stored.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("3"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA014MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("1"));
}

TEST_P(LineAmountRefusal, OnlySomeFiguresPassedAreCheckedAgainstTheStoredLine) {
    ASSERT_EQ(write(QStringLiteral("PR_FA014MS_01"), golfLine(kEvent, 1)), QString());
    const Params key = {{"AEVENT_NO", kEvent}, {"AKEY_SEQ", "1"}, {"AU_EMP_NO", "20240010"}, {"AU_IP", "10.0.0.15"}};
    // One more player without a new amount: the stored 480,000 no longer fits.
    EXPECT_TRUE(write(QStringLiteral("PR_FA014MS_01"), with(key, {{"APERSON_CNT", "5"}}))
                    .startsWith(QStringLiteral("ASALE_AMT 의 판매금액 480,000 이 인원 x 그린피 + 카트료 580,000")));
    // With its amount it is written; the use flag alone is never refused.
    EXPECT_EQ(write(QStringLiteral("PR_FA014MS_01"), with(key, {{"APERSON_CNT", "5"}, {"ASALE_AMT", "580000"}})),
              QString());
    EXPECT_EQ(write(QStringLiteral("PR_FA014MS_01"), with(key, {{"ASTATUS_CODE", "N"}})), QString());
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT SALE_AMT FROM FA014MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("580000"));

    // A line stored before the check (4 players, fees 100, amount 5) is
    // written back as it stands, as the screen keeps an untouched line; a
    // change of one of its figures must bring the amount along.
    db().execute(QStringLiteral("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, GREEN_FEE, CART_FEE, "
                                "SALE_AMT, PERSON_CNT) VALUES ('%1', 9, 'Y', '20260711', 100, 0, 5, 4)")
                     .arg(kEvent));
    const Params stored = with(golfLine(kEvent, 9), {{"AGREEN_FEE", "100"}, {"ACART_FEE", "0"}, {"ASALE_AMT", "5"}});
    EXPECT_EQ(write(QStringLiteral("PR_FA014MS_01"), stored), QString());
    EXPECT_FALSE(write(QStringLiteral("PR_FA014MS_01"), with(stored, {{"APERSON_CNT", "3"}})).isEmpty());
    EXPECT_EQ(write(QStringLiteral("PR_FA014MS_01"), with(stored, {{"APERSON_CNT", "3"}, {"ASALE_AMT", "300"}})),
              QString());

    // A room line moved to a Wednesday keeps its weekend total: refused.
    ASSERT_EQ(write(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1)), QString());
    EXPECT_FALSE(write(QStringLiteral("PR_FA011MS_01"), with(key, {{"ACHECKIN_DATE", "20260708"}})).isEmpty());
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT CHECKIN_DATE FROM FA011MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("20260710"));
}

// A new contract's save does not read its lines before writing them; a line
// the save wrote already, or one left stored under the number before the
// contract was, is still checked against what is stored, and every line's
// history row is the line as written.
TEST_P(LineAmountRefusal, ANewContractsLinesAreCheckedAgainstWhatIsStoredInTheSave) {
    const auto keyOf = [](const QString &eventNo) {
        return Params{{"AEVENT_NO", eventNo}, {"AKEY_SEQ", "1"}, {"AU_EMP_NO", "20240010"}, {"AU_IP", "10.0.0.15"}};
    };
    const auto refusal = [this](const Params &p) {
        try {
            runProc(db(), QStringLiteral("PR_FA014MS_01"), p);
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    const QString fresh = QStringLiteral("4126060032");
    {
        db::Transaction t(db(), true);
        ASSERT_EQ(saveHeader(db(), newHeader(fresh)), QString());
        ASSERT_EQ(refusal(golfLine(fresh, 1)), QString());
        // The same line again in the same save: one more player, no new amount.
        EXPECT_TRUE(refusal(with(keyOf(fresh), {{"APERSON_CNT", "5"}}))
                        .startsWith(QStringLiteral("ASALE_AMT 의 판매금액 480,000 이 인원 x 그린피 + 카트료 580,000")));
        ASSERT_EQ(refusal(with(golfLine(fresh, 2), {{"APERSON_CNT", "2"}, {"ASALE_AMT", "280000"}})), QString());
        t.commit();
    }
    EXPECT_EQ(cell(db(),
                   QStringLiteral("SELECT COUNT(*) FROM FA014MH H JOIN FA014MS L ON L.EVENT_NO = H.EVENT_NO "
                                  "AND L.KEY_SEQ = H.KEY_SEQ AND L.PERSON_CNT = H.PERSON_CNT AND L.SALE_AMT = H.SALE_AMT "
                                  "AND L.COURSE_CODE = H.COURSE_CODE AND L.U_DATE = H.U_DATE WHERE H.EVENT_NO = :e"),
                   {{"e", fresh}}),
              QStringLiteral("2"));

    // A line left under a number before its contract is stored.
    const QString used = QStringLiteral("4126060033");
    db().execute(QStringLiteral("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, GREEN_FEE, CART_FEE, "
                                "SALE_AMT, PERSON_CNT) VALUES ('%1', 1, 'Y', '20260711', 100000, 80000, 480000, 4)")
                     .arg(used));
    db::Transaction t(db(), true);
    ASSERT_EQ(saveHeader(db(), newHeader(used)), QString());
    EXPECT_TRUE(refusal(with(keyOf(used), {{"APERSON_CNT", "5"}}))
                    .startsWith(QStringLiteral("ASALE_AMT 의 판매금액 480,000 이 인원 x 그린피 + 카트료 580,000")));
}

PILO_DB_TEST_SUITE(LineAmountRefusal);

} // namespace line_amount_refusal_tests
