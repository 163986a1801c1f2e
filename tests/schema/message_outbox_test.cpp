// Messages queued for the suite's sender exist exactly when the caller's
// save commits; nothing here marks one as sent.
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "schema/procedures/message_outbox.h"
#include "schema/protect.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using schema::procedures::OutboxMessage;
using schema::procedures::queueMessage;
using test_support::DbTest;

namespace {

// Outbox tests run with the database clock fixed at 2026-12-15 14:30:05, so the stored U_DATE can
// be checked exactly.
class MessageOutboxTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The fixture owns the clock, and only the database dialect gets it.
        m_clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5)));
        db::dialect::installDatabaseClock(m_clock.get());
    }
    void TearDown() override {
        // The clock is removed before the base teardown, while m_clock is still alive.
        db::dialect::installDatabaseClock(nullptr);
        DbTest::TearDown();
    }
    // Counts the outbox rows this connection can see, including rows not yet committed in its own
    // transaction.
    qint64 rows() {
        db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM MSG_OUTBOX"));
        q.open();
        return q.int64(QStringLiteral("N"));
    }
    // A row the caller's save writes beside the message.
    void writeCoupon(const QString &no) {
        // A row of the caller's own, written in the same transaction, so the tests can see it go
        // or stay together with the message.
        db::Query q(db(), QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES (:no, 'coupon')"));
        q.setParam(QStringLiteral("no"), no);
        q.exec();
    }
    static OutboxMessage coupon(const QString &no) {
        // A valid message: a mobile number in dashed form, with the coupon number as both barcode
        // and reference.
        return {.recipient = QStringLiteral("010-1234-5678"),
                .text = QString::fromUtf8("[필로] 모바일 쿠폰 %1 을 보내드립니다.").arg(no),
                .barcode = no,
                .reference = no,
                .empNo = QStringLiteral("2024001"),
                .ip = QStringLiteral("10.0.0.7")};
    }
    std::unique_ptr<platform::FixedClock> m_clock;
};

TEST_P(MessageOutboxTest, ARolledBackSaveLeavesNoMessageACommittedOneLeavesItWaiting) {
    {
        db::Transaction tx(db(), true);
        writeCoupon(QStringLiteral("4600000001"));
        // queueMessage returns the new message number, and the first one is 1.
        EXPECT_EQ(queueMessage(db(), coupon(QStringLiteral("4600000001"))), 1);
        // The message is visible inside the transaction before the rollback.
        EXPECT_EQ(rows(), 1);
        tx.rollback();
    }
    // The rollback removes the caller's row and the message together.
    EXPECT_EQ(rows(), 0);
    {
        // A save that fails after queuing (the transaction ends without a
        // commit) takes the message with it.
        db::Transaction tx(db(), true);
        // The transaction ends here without commit or rollback, and the message still does not
        // remain.
        queueMessage(db(), coupon(QStringLiteral("4600000002")));
    }
    EXPECT_EQ(rows(), 0);
    {
        db::Transaction tx(db(), true);
        writeCoupon(QStringLiteral("4600000003"));
        // The numbers drawn in the rolled-back transactions are not used up: the first committed
        // message gets 1 again, and the next one gets 2.
        EXPECT_EQ(queueMessage(db(), coupon(QStringLiteral("4600000003"))), 1);
        EXPECT_EQ(queueMessage(db(), coupon(QStringLiteral("4600000004"))), 2);
        tx.commit();
    }
    // RECIPIENT is stored protected, and FN_ZA010MS_04 on it gives back the bare digits.
    db::Query q(db(), QStringLiteral("SELECT MSG_NO, RECIPIENT, FN_ZA010MS_04(RECIPIENT) AS OPENED, MSG_TEXT, BARCODE, "
                                     "REF_NO, STATUS, U_EMP_NO, U_IP, U_DATE FROM MSG_OUTBOX ORDER BY MSG_NO"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(schema::isProtected(q.str("RECIPIENT")));
    EXPECT_EQ(q.str("OPENED"), QStringLiteral("01012345678"));
    EXPECT_EQ(q.str("MSG_TEXT"), QString::fromUtf8("[필로] 모바일 쿠폰 4600000003 을 보내드립니다."));
    EXPECT_EQ(q.str("BARCODE"), QStringLiteral("4600000003"));
    EXPECT_EQ(q.str("REF_NO"), QStringLiteral("4600000003"));
    EXPECT_EQ(q.str("STATUS"), QString::fromUtf8("대기"));
    EXPECT_EQ(q.str("U_EMP_NO"), QStringLiteral("2024001"));
    EXPECT_EQ(q.str("U_IP"), QStringLiteral("10.0.0.7"));
    // U_DATE comes from the database clock as yyyyMMddhhmmss.
    EXPECT_EQ(q.str("U_DATE"), QStringLiteral("20261215143005"));
    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.int64("MSG_NO"), 2);
    // Reaching eof after the second row shows that exactly two messages were kept.
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_P(MessageOutboxTest, RefusesOutsideATransactionAndRefusesBadValuesWritingNothing) {
    // Called with no transaction open, it throws and writes nothing.
    EXPECT_THROW(queueMessage(db(), coupon(QStringLiteral("4600000001"))), db::ProcedureError);
    EXPECT_EQ(rows(), 0);

    // The cases mark the limits. The recipient must be a mobile number of 10 or 11 digits with
    // only dashes or spaces besides, the text must not be blank and may hold at most 2000
    // characters, and the barcode allows at most 40 characters and no quote. The reference allows
    // at most 20.
    struct BadCase {
        const char *what;
        QString recipient, text, barcode, reference;
    } cases[] = {
        {"no number", "", "t", "", ""},
        {"letters", "010-12x4-5678", "t", "", ""},
        {"too short", "010-123-456", "t", "", ""},
        {"too long", "010-1234-56789", "t", "", ""},
        {"not a mobile", "02-1234-5678", "t", "", ""},
        {"no text", "01012345678", " \n ", "", ""},
        {"text too long", "01012345678", QString(2001, QLatin1Char('a')), "", ""},
        {"barcode with a quote", "01012345678", "t", "46'--", ""},
        {"barcode too long", "01012345678", "t", QString(41, QLatin1Char('1')), ""},
        {"reference too long", "01012345678", "t", "", QString(21, QLatin1Char('1'))},
    };
    // All the bad cases run inside one transaction that also holds the caller's own row.
    db::Transaction tx(db(), true);
    writeCoupon(QStringLiteral("4600000009"));
    for (const BadCase &c : cases) {
        OutboxMessage m = coupon(QStringLiteral("4600000009"));
        m.recipient = c.recipient;
        m.text = c.text;
        m.barcode = c.barcode;
        m.reference = c.reference;
        EXPECT_THROW(queueMessage(db(), m), db::ProcedureError) << c.what;
    }
    // None of the refused calls left a row behind.
    EXPECT_EQ(rows(), 0);
    // The caller's own writes are untouched, and a good message still goes in.
    OutboxMessage longest = coupon(QStringLiteral("4600000009"));
    // Surrounding and inner spaces, the 011 prefix, text of exactly 2000 characters and an empty
    // barcode are all accepted.
    longest.recipient = QStringLiteral(" 011 234 5678 ");
    longest.text = QString(2000, QLatin1Char('a'));
    longest.barcode.clear();
    // Gets 1 because the refused attempts drew no numbers that were kept.
    EXPECT_EQ(queueMessage(db(), longest), 1);
    tx.commit();
    EXPECT_EQ(rows(), 1);
    // The caller's row survived the ten failed calls and was committed with the message.
    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM BA040MS WHERE MEMBER_NO = '4600000009'"));
    q.open();
    EXPECT_EQ(q.int64("N"), 1);
}

TEST_P(MessageOutboxTest, TwoWorkstationsQueuingAtOnceDrawDifferentNumbers) {
    // A second connection to the same database.
    auto other = database().openAnother();
    {
        db::Transaction tx(db(), true);
        queueMessage(db(), coupon(QStringLiteral("4600000001")));
        tx.commit();
    }
    {
        db::Transaction tx(*other, true);
        // The second connection draws 2 after the first connection committed 1.
        EXPECT_EQ(queueMessage(*other, coupon(QStringLiteral("4600000002"))), 2);
        tx.commit();
    }
    EXPECT_EQ(rows(), 2);
}

PILO_DB_TEST_SUITE(MessageOutboxTest);

} // namespace
