// Two workstations at once: each thread has a connection of its own to the
// same database, as two workstations do.
#include "contracts/contract_record.h"
#include "app/module_routines.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

using namespace contract_tests;

namespace contract_concurrency_tests {

// Runs once per engine. The Postgres run is skipped when no server is configured. Each test gets a
// fresh TestDatabase whose params() let threads open their own connections.
class ContractConcurrencyTest : public ::testing::TestWithParam<test_support::Engine> {
protected:
    void SetUp() override {
        if (GetParam() == test_support::Engine::Postgres && !test_support::postgresAvailable())
            GTEST_SKIP() << "PILO_TEST_PG is not set";
        m_db = std::make_unique<test_support::TestDatabase>(GetParam());
    }
    // Runs `work` in two threads at once, each on its own connection; returns
    // what each reported (an error text starting with "!" when it threw).
    std::pair<QString, QString> inTwoThreads(const std::function<QString(db::Connection &)> &work) {
        // Both threads must open their connection before either starts work, so the two pieces of
        // work overlap instead of one finishing before the other connects.
        std::latch start(2);
        // Each thread writes only its own slot, and the joins below finish before the slots are
        // read, so no lock is needed.
        QString results[2];
        auto run = [&](int i) {
            try {
                db::Connection c;
                c.open(m_db->params());
                start.arrive_and_wait();
                results[i] = work(c);
            } catch (const std::exception &e) {
                // An exception text is prefixed with "!", the same marker work functions use for a
                // refused save, so callers check just the first character.
                results[i] = QStringLiteral("!") + QString::fromUtf8(e.what());
            }
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        return {results[0], results[1]};
    }
    std::unique_ptr<test_support::TestDatabase> m_db;
};

TEST_P(ContractConcurrencyTest, TwoNewContractsSavedAtOnceGetTwoNumbers) {
    // Three rounds of two concurrent saves must each yield two distinct stored numbers; with the
    // table starting empty that gives 3 × 2 = 6 rows.
    for (int round = 0; round < 3; ++round) {
        const auto [first, second] = inTwoThreads([](db::Connection &c) {
            db::Transaction t(c, true);
            const QString no = contracts::AllocateEventNo(c);
            Params h = newHeader(no);
            h.insert(QStringLiteral("AROW_VERSION"), QString());
            // A non-empty out_message means the procedure refused the header; the thread returns
            // before commit.
            const QString msg = runProc(c, QStringLiteral("PR_FA010MS_01"), h).value(QStringLiteral("out_message")).toString();
            if (!msg.isEmpty())
                return QStringLiteral("!") + msg;
            t.commit();
            return no;
        });
        EXPECT_FALSE(first.startsWith(QLatin1Char('!'))) << first.toStdString();
        EXPECT_FALSE(second.startsWith(QLatin1Char('!'))) << second.toStdString();
        EXPECT_NE(first, second);
        EXPECT_TRUE(contracts::ContractStored(m_db->db(), first));
        EXPECT_TRUE(contracts::ContractStored(m_db->db(), second));
    }
    EXPECT_EQ(cell(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM FA010MS")), QStringLiteral("6"));
}

// Both threads save the same contract against the version loaded before they start. Exactly one
// must succeed and the other must be refused with the "먼저 변경했습니다" message. The stored name and a
// version of exactly loaded + 1 prove that only the winner's write landed.
TEST_P(ContractConcurrencyTest, OfTwoSavesOfOneLoadedContractOnlyTheFirstLands) {
    const QString no = QStringLiteral("4126060001");
    qint64 loaded = 0;
    ASSERT_EQ(saveHeader(m_db->db(), newHeader(no), 0, &loaded), QString());
    int thread = 0;
    std::mutex m;
    const auto [a, b] = inTwoThreads([&](db::Connection &c) {
        int me;
        {
            std::lock_guard<std::mutex> g(m);
            // The shared counter gives each thread a distinct index, so the stored event name
            // identifies which save won.
            me = thread++;
        }
        Params h = newHeader(no);
        h.insert(QStringLiteral("AEVENT_NAME"), QStringLiteral("저장 %1").arg(me));
        const QString msg = saveHeader(c, h, loaded);
        if (msg.isEmpty()) {
            // The save goes on with its lines in the same transaction.
            return QStringLiteral("저장 %1").arg(me);
        }
        return QStringLiteral("!") + msg;
    });
    const bool aLanded = !a.startsWith(QLatin1Char('!'));
    const bool bLanded = !b.startsWith(QLatin1Char('!'));
    EXPECT_NE(aLanded, bLanded) << a.toStdString() << " / " << b.toStdString();
    const QString landed = aLanded ? a : b;
    const QString refused = aLanded ? b : a;
    EXPECT_TRUE(refused.contains(QStringLiteral("먼저 변경했습니다"))) << refused.toStdString();
    EXPECT_EQ(cell(m_db->db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = :e"), {{"e", no}}), landed);
    EXPECT_EQ(contracts::ContractVersion(m_db->db(), no), loaded + 1);
}

// A new contract being saved holds only its own number: a second new
// contract saved meanwhile takes the next number at once instead of waiting
// for the first save's lines.
TEST_P(ContractConcurrencyTest, ANewContractBeingSavedHoldsOnlyItsOwnNumber) {
    if (GetParam() == test_support::Engine::Sqlite)
        GTEST_SKIP() << "on SQLite a save holds the database's write lock: saves queue by design";
    const qint64 next = app::NextEventNo(m_db->db()).toLongLong();
    // firstDrawn tells the main thread that the first save has drawn its number and inserted its
    // header without committing. secondDone keeps that transaction open until the second save has
    // committed, or for at most 20 seconds.
    std::promise<QString> firstDrawn;
    std::promise<void> secondDone;
    QString firstResult;
    std::thread first([&] {
        try {
            db::Connection c;
            c.open(m_db->params());
            db::Transaction t(c, true);
            const QString no = contracts::AllocateEventNo(c);
            Params h = newHeader(no);
            h.insert(QStringLiteral("AROW_VERSION"), QString());
            runProc(c, QStringLiteral("PR_FA010MS_01"), h);
            firstDrawn.set_value(no);
            // Still inside its save (its lines going in) while the other draws.
            secondDone.get_future().wait_for(std::chrono::seconds(20));
            t.commit();
            firstResult = no;
        } catch (const std::exception &e) {
            firstResult = QStringLiteral("!") + QString::fromUtf8(e.what());
            // If the failure came after set_value, the promise is already satisfied and setting it
            // again throws future_error, which is ignored here.
            try {
                firstDrawn.set_value(firstResult);
            } catch (const std::future_error &) {
            }
        }
    });
    const QString held = firstDrawn.get_future().get();
    if (held.startsWith(QLatin1Char('!'))) {
        first.join();
        FAIL() << held.toStdString();
    }
    QString second;
    {
        db::Connection c;
        c.open(m_db->params());
        c.execute(QStringLiteral("SET lock_timeout = '3s'"));   // waiting for the first save fails the draw
        db::Transaction t(c, true);
        second = contracts::AllocateEventNo(c);   // does not wait for the first save
        Params h = newHeader(second);
        h.insert(QStringLiteral("AROW_VERSION"), QString());
        EXPECT_EQ(runProc(c, QStringLiteral("PR_FA010MS_01"), h).value(QStringLiteral("out_message")).toString(), QString());
        t.commit();
    }
    secondDone.set_value();
    first.join();
    // The first save keeps the number it drew, next, and the second gets next + 1 while the first
    // is still open.
    EXPECT_EQ(held, QString::number(next));
    EXPECT_EQ(firstResult, held);
    EXPECT_EQ(second, QString::number(next + 1));
    EXPECT_TRUE(contracts::ContractStored(m_db->db(), held));
    EXPECT_TRUE(contracts::ContractStored(m_db->db(), second));
}

// A failed save's number is not lost: the next save draws it again.
TEST_P(ContractConcurrencyTest, AFailedSavesNumberGoesToTheNextSave) {
    // The rolled-back save draws next, showing a failed save takes the usual next number. The two
    // later saves then get next and next + 1 between them. Comparing sets ignores which thread got
    // which.
    const qint64 next = app::NextEventNo(m_db->db()).toLongLong();
    QString failed;
    {
        db::Transaction t(m_db->db(), true);
        failed = contracts::AllocateEventNo(m_db->db());
        Params h = newHeader(failed);
        h.insert(QStringLiteral("AROW_VERSION"), QString());
        runProc(m_db->db(), QStringLiteral("PR_FA010MS_01"), h);
        t.rollback();
    }
    const auto [a, b] = inTwoThreads([](db::Connection &c) {
        db::Transaction t(c, true);
        const QString no = contracts::AllocateEventNo(c);
        Params h = newHeader(no);
        h.insert(QStringLiteral("AROW_VERSION"), QString());
        const QString msg = runProc(c, QStringLiteral("PR_FA010MS_01"), h).value(QStringLiteral("out_message")).toString();
        if (!msg.isEmpty())
            return QStringLiteral("!") + msg;
        t.commit();
        return no;
    });
    EXPECT_EQ(failed, QString::number(next));
    EXPECT_EQ((QSet<QString>{a, b}), (QSet<QString>{QString::number(next), QString::number(next + 1)}))
        << a.toStdString() << " / " << b.toStdString();
}

// Each test runs once on SQLite and once on Postgres, and EngineParamName supplies the instance
// names.
INSTANTIATE_TEST_SUITE_P(Engines, ContractConcurrencyTest,
                         ::testing::Values(test_support::Engine::Sqlite, test_support::Engine::Postgres),
                         test_support::EngineParamName());

} // namespace contract_concurrency_tests
