// Bill numbers drawn by several workstations at once, on both engines: one
// number per bill, none twice, none skipped when every save lands; on
// PostgreSQL a draw never waits for another save (of its sequence or of
// another), and a save that works on a stored bill waits for that bill only.
#include "db/bill_number.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"

#include <QSet>

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

using test_support::DbTest;

namespace bill_number_test {

const QString kDate = QStringLiteral("20261216");

class BillNumbers : public DbTest {
protected:
    bool pg() const { return engine() == test_support::Engine::Postgres; }
    // A payment line under the bill, as a save writes one.
    static void storeBill(db::Connection &c, const QString &upjang, qint64 billNo, const QString &date = kDate) {
        db::Query q(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                      "SALE_AMT) VALUES (:d, :u, '01', :b, '110', 1, 1000)"));
        q.setParam(QStringLiteral("d"), date);
        q.setParam(QStringLiteral("u"), upjang);
        q.setParam(QStringLiteral("b"), billNo);
        q.exec();
    }
    // A second workstation that gives up on a lock after `waitMs`.
    std::unique_ptr<db::Connection> impatient(int waitMs) {
        db::ConnectionParams p = database().params();
        p.busyTimeoutMs = waitMs;
        auto c = std::make_unique<db::Connection>();
        c->open(p);
        return c;
    }
};

TEST_P(BillNumbers, EachSequenceCountsFromTheHighestOfItsThreeTables) {
    storeBill(db(), QStringLiteral("3001"), 7);
    db().execute(QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_AMT) "
                                "VALUES ('20261216', '3001', '01', 9, 1, 1000)"));
    db().execute(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND) "
                                "VALUES ('20261216', '3001', '02', 40, 1, 'P')"));
    struct Case {
        const char *upjang, *pos, *date;
        qint64 next;
    };
    for (const Case &k : {Case{"3001", "01", "20261216", 10}, Case{"3001", "02", "20261216", 41},
                          Case{"3002", "01", "20261216", 1}, Case{"3001", "01", "20261217", 1}}) {
        db::Transaction t(db(), true);
        EXPECT_EQ(db::drawBillNo(db(), QString::fromLatin1(k.date), QString::fromLatin1(k.upjang),
                                 QString::fromLatin1(k.pos)),
                  k.next)
            << k.upjang << " " << k.pos << " " << k.date;
        t.rollback();
    }
    EXPECT_EQ(db::highestBillNo(db(), kDate, QStringLiteral("3001"), QStringLiteral("01")), 9) << "a draw moves nothing";
    EXPECT_THROW(db::drawBillNo(db(), kDate, QStringLiteral("3001"), QStringLiteral("01")), db::DbError)
        << "outside a transaction";
    EXPECT_THROW(db::lockBill(db(), kDate, QStringLiteral("3001"), QStringLiteral("01"), 9), db::DbError);
}

// A second draw of one transaction follows the first once the first's
// lines are written.
TEST_P(BillNumbers, OneSaveDrawingTwoBillsTakesTwoNumbers) {
    db::Transaction t(db(), true);
    const qint64 first = db::drawBillNo(db(), kDate, QStringLiteral("3001"), QStringLiteral("01"));
    storeBill(db(), QStringLiteral("3001"), first);
    const qint64 second = db::drawBillNo(db(), kDate, QStringLiteral("3001"), QStringLiteral("01"));
    storeBill(db(), QStringLiteral("3001"), second);
    t.commit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// PostgreSQL: a save holding a number (its transaction open) is passed over
// at once, by saves of its sequence and of another; the number it held
// returns to the next draw when it fails, unless a later one was stored.
TEST_P(BillNumbers, OnPostgresADrawPassesOverANumberHeldAndWaitsForNoOne) {
    if (!pg())
        GTEST_SKIP() << "SQLite serialises every writer by its write lock";
    storeBill(db(), QStringLiteral("3001"), 4);
    auto holder = database().openAnother();
    db::Transaction hold(*holder, true);
    EXPECT_EQ(db::drawBillNo(*holder, kDate, QStringLiteral("3001"), QStringLiteral("01")), 5);
    // Any wait would fail as busy after 300 ms (the holder stays open).
    auto other = impatient(300);
    {
        db::Transaction t(*other, true);
        EXPECT_EQ(db::drawBillNo(*other, kDate, QStringLiteral("3001"), QStringLiteral("01")), 6) << "5 is held";
        EXPECT_EQ(db::drawBillNo(*other, kDate, QStringLiteral("3002"), QStringLiteral("01")), 1)
            << "another outlet's numbers";
        // The stored bill 4 is nobody's now: paying it waits for no one.
        db::lockBill(*other, kDate, QStringLiteral("3001"), QStringLiteral("01"), 4);
        t.rollback();
    }
    // The held number's bill cannot be worked on meanwhile: that waits, and
    // past the wait limit it is refused as busy.
    try {
        db::Transaction t(*other, true);
        db::lockBill(*other, kDate, QStringLiteral("3001"), QStringLiteral("01"), 5);
        ADD_FAILURE() << "the lock of a bill being drawn was taken";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Busy) << e.message().toStdString();
    }
    hold.rollback();
    // Given back: the next draw takes 5.
    db::Transaction t(*other, true);
    EXPECT_EQ(db::drawBillNo(*other, kDate, QStringLiteral("3001"), QStringLiteral("01")), 5);
    t.rollback();
}

// PostgreSQL: however many numbers other saves hold (more than one claim
// tries at once, too), the draw takes the first free one and holds no lock but
// its own: the numbers it passed over are free again as soon as their
// holders give them up.
TEST_P(BillNumbers, OnPostgresADrawPastManyHeldNumbersHoldsTheLockOfItsOwnOnly) {
    if (!pg())
        GTEST_SKIP() << "SQLite serialises every writer by its write lock";
    storeBill(db(), QStringLiteral("3001"), 2);
    const auto advisoryLocksOf = [this](db::Connection &c) {
        db::Query pid(c, QStringLiteral("SELECT pg_backend_pid() AS P"));
        pid.open();
        db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM pg_locks WHERE locktype = 'advisory' AND pid = :p"));
        q.setParam(QStringLiteral("p"), pid.int64(0));
        q.open();
        return q.int64(0);
    };
    struct Case {
        int held;   // numbers 3, 4, ... held by another save
    };
    for (const Case k : {Case{0}, Case{1}, Case{5}, Case{40}, Case{70}}) {
        auto holder = database().openAnother();
        db::Transaction hold(*holder, true);
        for (int n = 0; n < k.held; ++n)
            db::lockBill(*holder, kDate, QStringLiteral("3001"), QStringLiteral("01"), 3 + n);
        auto drawer = impatient(300);
        db::Transaction t(*drawer, true);
        EXPECT_EQ(db::drawBillNo(*drawer, kDate, QStringLiteral("3001"), QStringLiteral("01")), 3 + k.held)
            << k.held << " held";
        EXPECT_EQ(advisoryLocksOf(*drawer), 1) << k.held << " held: the drawn number's lock alone";
        hold.rollback();
        // What it passed over is free to the next draw.
        if (k.held > 0) {
            auto next = impatient(300);
            db::Transaction n(*next, true);
            EXPECT_EQ(db::drawBillNo(*next, kDate, QStringLiteral("3001"), QStringLiteral("01")), 3) << k.held;
            n.rollback();
        }
        t.rollback();
    }
}

// PostgreSQL: of two saves drawing at once, the one that fails leaves a
// gap when the other, which passed over its number, is stored.
TEST_P(BillNumbers, OnPostgresAFailedSavesNumberIsLeftOutWhenALaterOneWasStored) {
    if (!pg())
        GTEST_SKIP() << "SQLite serialises every writer by its write lock";
    auto first = database().openAnother();
    auto second = database().openAnother();
    db::Transaction a(*first, true);
    EXPECT_EQ(db::drawBillNo(*first, kDate, QStringLiteral("3001"), QStringLiteral("01")), 1);
    {
        db::Transaction b(*second, true);
        EXPECT_EQ(db::drawBillNo(*second, kDate, QStringLiteral("3001"), QStringLiteral("01")), 2);
        storeBill(*second, QStringLiteral("3001"), 2);
        b.commit();
    }
    a.rollback();
    db::Transaction c(db(), true);
    EXPECT_EQ(db::drawBillNo(db(), kDate, QStringLiteral("3001"), QStringLiteral("01")), 3);
    c.rollback();
}

// Eight workstations, each drawing and storing bills of one sequence (and of
// one other outlet) in transactions of their own at the same time.
TEST_P(BillNumbers, WorkstationsDrawingAtOnceNeverTakeANumberTwice) {
    const int workstations = 8, perWorkstation = 12;
    std::vector<std::vector<qint64>> drawn(workstations);
    std::vector<std::string> errors(workstations);
    std::latch start(workstations);
    std::vector<std::thread> threads;
    const db::ConnectionParams params = database().params();
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            try {
                db::Connection c;
                c.open(params);
                start.arrive_and_wait();
                for (int i = 0; i < perWorkstation; ++i) {
                    db::Transaction t(c, true);
                    const QString upjang = i % 3 == 2 ? QStringLiteral("3002") : QStringLiteral("3001");
                    const qint64 bill = db::drawBillNo(c, kDate, upjang, QStringLiteral("01"));
                    storeBill(c, upjang, bill);
                    t.commit();
                    if (upjang == QLatin1String("3001"))
                        drawn[size_t(w)].push_back(bill);
                }
            } catch (const std::exception &e) {
                errors[size_t(w)] = e.what();
            }
        });
    for (std::thread &t : threads)
        t.join();
    QSet<qint64> numbers;
    int count = 0;
    for (int w = 0; w < workstations; ++w) {
        EXPECT_EQ(errors[size_t(w)], std::string()) << "workstation " << w;
        for (const qint64 n : drawn[size_t(w)]) {
            numbers.insert(n);
            ++count;
        }
    }
    EXPECT_EQ(count, workstations * perWorkstation * 2 / 3);
    EXPECT_EQ(numbers.size(), count) << "every bill its own number";
    db::Query q(db(), QStringLiteral("SELECT UPJANG_CODE, COUNT(*) AS N, COUNT(DISTINCT BILL_NO) AS D, MAX(BILL_NO) AS M "
                                     "FROM FA050MS GROUP BY UPJANG_CODE ORDER BY UPJANG_CODE"));
    QStringList perOutlet;
    for (q.open(); !q.eof(); q.next())
        perOutlet << QStringLiteral("%1|%2|%3|%4").arg(q.str(QStringLiteral("UPJANG_CODE")), q.str(QStringLiteral("N")),
                                                         q.str(QStringLiteral("D")), q.str(QStringLiteral("M")));
    // Every save landed, so no number was left out either.
    EXPECT_EQ(perOutlet, (QStringList{QStringLiteral("3001|64|64|64"), QStringLiteral("3002|32|32|32")}));
}

PILO_DB_TEST_SUITE(BillNumbers);

} // namespace bill_number_test
