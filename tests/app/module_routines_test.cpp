// Database date routines, the next event number and the outlet type, on
// both engines.
#include "app/module_routines.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "schema/protect.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/db_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

using test_support::Engine;

// Installs m_dbClock as the database clock, so the date routines and NextEventNo see 23:30 on 15
// December 2024 unless a test moves it. TearDown removes the clock before the database goes.
class ModuleRoutinesTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db::dialect::installDatabaseClock(&m_dbClock);
    }
    void TearDown() override {
        db::dialect::installDatabaseClock(nullptr);
        DbTest::TearDown();
    }
    // Table and column go into the SQL text because identifiers cannot be bound; only the number
    // is a parameter.
    void put(const QString &table, const QString &column, const QString &no) {
        db::Query q(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (:no)").arg(table, column));
        q.setParam(QStringLiteral("no"), no);
        q.exec();
    }
    platform::FixedClock m_dbClock{QDateTime(QDate(2024, 12, 15), QTime(23, 30))};
};

// Numbers of December 2024 begin with 412412 and end in a four-digit serial. The highest December
// serial across the three columns is 0015, so 0016 comes next; the November and January numbers
// are ignored.
TEST_P(ModuleRoutinesTest, NextEventNoTakesTheHighestOfTheMonthFromAllThreeTables) {
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124120001"));   // first call of the month
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), QStringLiteral("4124120012"));
    put(QStringLiteral("FA900MS"), QStringLiteral("USE_EVENT_NO"), QStringLiteral("4124120015"));
    put(QStringLiteral("FA910MS"), QStringLiteral("LAST_EVENT_NO"), QStringLiteral("4124110300"));  // earlier month
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), QStringLiteral("4125010099"));       // next month
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124120016"));
    // A higher number in FA910MS alone is enough to move the next number to 0021.
    put(QStringLiteral("FA910MS"), QStringLiteral("LAST_EVENT_NO"), QStringLiteral("4124120020"));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124120021"));
}

// In a time zone ahead of UTC, UTC would still be in December at this moment. The month is taken
// from local time, so December's 0040 is ignored and January starts at 0001.
TEST_P(ModuleRoutinesTest, NextEventNoFollowsTheDatabaseClockInLocalTime) {
    // 00:30 local on the first of January: the month is the local one.
    m_dbClock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 30)));
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), QStringLiteral("4124120040"));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4125010001"));
}

// 9999 is still offered. Once 9999 is stored, the routine throws a DbError with
// kMsgEventNumbersUsedUp instead of producing a fifth digit.
TEST_P(ModuleRoutinesTest, NextEventNoRefusesAfterSerial9999) {
    put(QStringLiteral("FA900MS"), QStringLiteral("USE_EVENT_NO"), QStringLiteral("4124129998"));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124129999"));
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), QStringLiteral("4124129999"));
    try {
        app::NextEventNo(db());
        FAIL() << "no error after 9999";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(app::kMsgEventNumbersUsedUp));
    }
}

// Values with the month's prefix but a serial that is not all digits (a letter, a space, a minus
// or a plus) make NextEventNo throw. Values with another prefix, including month 13, are skipped.
TEST_P(ModuleRoutinesTest, NextEventNoRefusesANumberOfTheMonthThatIsNoNumber) {
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), QStringLiteral("4124120007"));
    struct Case {
        const char *table;
        const char *column;
        const char *no;
        const char *next;   // nullptr: an error
    } cases[] = {
        {"FA010MS", "EVENT_NO", "412412001A", nullptr},
        {"FA900MS", "USE_EVENT_NO", "4124120 12", nullptr},
        {"FA910MS", "LAST_EVENT_NO", "41241200-1", nullptr},
        {"FA900MS", "USE_EVENT_NO", "412412+012", nullptr},
        {"FA910MS", "LAST_EVENT_NO", "412412ABCD", nullptr},
        // Not numbers of the month: ignored.
        {"FA900MS", "USE_EVENT_NO", "412411ABCD", "4124120008"},
        {"FA010MS", "EVENT_NO", "4124130001", "4124120008"},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table), column = QString::fromLatin1(c.column);
        put(table, column, QString::fromLatin1(c.no));
        if (c.next) {
            EXPECT_EQ(app::NextEventNo(db()), QString::fromLatin1(c.next)) << c.no;
        } else {
            EXPECT_THROW(app::NextEventNo(db()), db::DbError) << c.no;
        }
        // Each case's row is deleted afterwards, so every case starts again from 4124120007 alone,
        // and the next number returns to 0008.
        db::Query del(db(), QStringLiteral("DELETE FROM %1 WHERE %2 = :no").arg(table, column));
        del.setParam(QStringLiteral("no"), QString::fromLatin1(c.no));
        del.exec();
        EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124120008")) << c.no;
    }
}

// NextEventNo only reads, so two connections are offered the same number. The FA010MS key is what
// keeps the second contract from being stored.
TEST_P(ModuleRoutinesTest, TwoConnectionsDrawingAtOnceNeverStoreTwoContractsUnderOneNumber) {
    // Without a lock both are offered the same number; the key refuses the second.
    auto other = database().openAnother();
    const QString a = app::NextEventNo(db());
    const QString b = app::NextEventNo(*other);
    EXPECT_EQ(a, b);
    put(QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"), a);
    db::Query dup(*other, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME) VALUES (:no, 'second')"));
    dup.setParam(QStringLiteral("no"), b);
    EXPECT_THROW(dup.exec(), db::DbError);
    db::Query kept(db(), QStringLiteral("SELECT COUNT(*) AS N, MAX(EVENT_NAME) AS NAME FROM FA010MS"));
    kept.open();
    EXPECT_EQ(kept.int64(QStringLiteral("N")), 1);
    // The surviving row is the one from put, which sets no EVENT_NAME, so the row named 'second'
    // never landed.
    EXPECT_TRUE(kept.isNull(QStringLiteral("NAME")));
}

// Each thread opens its own connection and, for every number, takes the allocation lock inside a
// transaction before drawing. It inserts and commits before the next draw, so the other thread
// sees each number before drawing its own.
TEST_P(ModuleRoutinesTest, DrawingUnderTheAllocationLockGivesDistinctNumbersAcrossThreads) {
    const db::ConnectionParams params = database().params();
    constexpr int kPerThread = 15;
    // One vector and one message per thread, so the threads never write the same object.
    std::vector<QString> drawn[2];
    std::string failures[2];
    auto worker = [&](int index) {
        try {
            db::Connection c;
            c.open(params);
            for (int i = 0; i < kPerThread; ++i) {
                db::Transaction t(c, true);
                db::dialect::lockForAllocation(c, QStringLiteral("FA010MS.EVENT_NO"));
                const QString no = app::NextEventNo(c);
                db::Query ins(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO) VALUES (:no)"));
                ins.setParam(QStringLiteral("no"), no);
                ins.exec();
                t.commit();
                drawn[index].push_back(no);
            }
        } catch (const std::exception &e) {
            // Exceptions are caught inside the thread, because one escaping a std::thread function
            // ends the program through std::terminate.
            failures[index] = e.what();
        }
    };
    std::thread t1(worker, 0), t2(worker, 1);
    t1.join();
    t2.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    std::set<QString> all(drawn[0].begin(), drawn[0].end());
    all.insert(drawn[1].begin(), drawn[1].end());
    EXPECT_EQ(all.size(), static_cast<size_t>(2 * kPerThread));
    // The table starts empty and 30 numbers are drawn, so the highest is serial 0030.
    EXPECT_EQ(*all.rbegin(), QStringLiteral("41241200%1").arg(2 * kPerThread));
}

// An empty text counts as valid yet has no weekday and no next day. A six-character month is also
// valid, as its first day, with both results empty. Every invalid text gives empty results as
// well.
TEST_P(ModuleRoutinesTest, DateRoutinesAskTheDatabase) {
    struct DateCase {
        const char *text;
        bool valid;
        const char *weekday;
        const char *next;
    } cases[] = {
        {"", true, "", ""},
        {"202402", true, "", ""},             // a month: its first day
        {"20240229", true, "목요일", "20240301"},
        {"20230229", false, "", ""},
        {"20241301", false, "", ""},
        {"20240230", false, "", ""},
        {"2024021", false, "", ""},
        {"abcdefgh", false, "", ""},
        {"20241215", true, "일요일", "20241216"},
        {"20240101", true, "월요일", "20240102"},
        {"20240131", true, "수요일", "20240201"},
        {"20241231", true, "화요일", "20250101"},
        {"20240706", true, "토요일", "20240707"},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(app::IsValidDateDb(db(), t), c.valid);
        EXPECT_EQ(app::WeekdayNameDb(db(), t), QString::fromUtf8(c.weekday));
        EXPECT_EQ(app::NextDayDb(db(), t), QString::fromUtf8(c.next));
    }
}

// A date refused by the database inside an open transaction must not spoil it. Both inserts
// commit, so the next number is 0003.
TEST_P(ModuleRoutinesTest, ARefusedDateDoesNotSpoilTheOpenSave) {
    db::Transaction t(db());
    put(QStringLiteral("FA900MS"), QStringLiteral("USE_EVENT_NO"), QStringLiteral("4124120001"));
    EXPECT_FALSE(app::IsValidDateDb(db(), QStringLiteral("20240230")));
    EXPECT_EQ(app::NextDayDb(db(), QStringLiteral("20240230")), QString());
    put(QStringLiteral("FA900MS"), QStringLiteral("USE_EVENT_NO"), QStringLiteral("4124120002"));
    t.commit();
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4124120003"));
}

TEST_P(ModuleRoutinesTest, OutletTypeAndDatabaseNow) {
    db::Query q(db(), QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_TYPE) VALUES ('6001', '60')"));
    q.exec();
    // An unknown outlet code gives an empty type, not an error.
    EXPECT_EQ(app::GetOutletType(db(), QStringLiteral("6001")), QStringLiteral("60"));
    EXPECT_EQ(app::GetOutletType(db(), QStringLiteral("9999")), QString());
    // DbTodayYmd follows the installed database clock.
    EXPECT_EQ(app::DbTodayYmd(db()), QStringLiteral("20241215"));

    // Without a database clock, DbNow asks the engine. On SQLite it falls back to the workstation
    // clock installed here.
    db::dialect::installDatabaseClock(nullptr);
    platform::FixedClock workstation(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    platform::Clock::install(&workstation);
    const QDateTime now = app::DbNow(db());
    platform::Clock::install(nullptr);
    if (engine() == Engine::Sqlite) {
        // No server: the workstation's clock in local time, never SQLite's UTC clock.
        EXPECT_EQ(now, workstation.now());
    } else {
        // The server's clock in its time zone: within a few minutes of ours.
        EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 300) << now.toString().toStdString();
    }
}

// The stored code is schema::protectText of the typed password under the PasswordKey of the module
// ini. The match is exact: case, leading and trailing spaces and length all count, and an empty
// stored code or an unknown employee never matches.
TEST_P(ModuleRoutinesTest, CheckPasswordComparesTheTypedTextExactly) {
    bases_test::SettingsHome home;
    home.writeModuleIni("[Security]\nPasswordKey=k7q2\n");
    db::Query put(db(), QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE) VALUES (:e, :n, :p)"));
    put.setParam(QStringLiteral("e"), QStringLiteral("10100050")).setParam(QStringLiteral("n"), QStringLiteral("강소장"));
    put.setParam(QStringLiteral("p"), schema::protectText(QStringLiteral("k7q2"), QStringLiteral("Pa55 word")));
    put.exec();
    // The same query is reused for a second employee whose stored code is empty.
    put.setParam(QStringLiteral("e"), QStringLiteral("10100060")).setParam(QStringLiteral("p"), QString());
    put.exec();   // no stored code

    struct Case {
        const char *emp;
        const char *typed;
        bool matches;
    } const cases[] = {
        {"10100050", "Pa55 word", true},
        {"10100050", "pa55 word", false},    // other case
        {"10100050", "PA55 WORD", false},
        {"10100050", "Pa55 word ", false},   // trailing space
        {"10100050", " Pa55 word", false},
        {"10100050", "Pa55", false},
        {"10100050", "", false},
        {"10100060", "", false},             // no stored code
        {"10100060", "Pa55 word", false},
        {"99999999", "Pa55 word", false},    // unknown employee
        {"", "Pa55 word", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app::CheckPassword(db(), QString::fromUtf8(c.emp), QString::fromUtf8(c.typed)), c.matches)
            << c.emp << " '" << c.typed << "'";

    // Another key text opens the code to something else: no match.
    home.writeModuleIni("[Security]\nPasswordKey=k7q3\n");
    EXPECT_FALSE(app::CheckPassword(db(), QStringLiteral("10100050"), QStringLiteral("Pa55 word")));
}

PILO_DB_TEST_SUITE(ModuleRoutinesTest);

// YesterdayYmd follows the installed workstation clock, so 1 March 2024 gives the leap day.
// AddDaysYmd crosses years and the leap day, and it returns an empty text for empty or invalid
// dates.
TEST(ModuleRoutines, WorkstationDates) {
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(0, 5)));
    platform::Clock::install(&clock);
    EXPECT_EQ(app::YesterdayYmd(), QStringLiteral("20240229"));
    platform::Clock::install(nullptr);
    EXPECT_EQ(app::AddDaysYmd(QStringLiteral("20241215"), 30), QStringLiteral("20250114"));
    EXPECT_EQ(app::AddDaysYmd(QStringLiteral("20240301"), -1), QStringLiteral("20240229"));
    EXPECT_EQ(app::AddDaysYmd(QStringLiteral(""), 1), QString());
    EXPECT_EQ(app::AddDaysYmd(QStringLiteral("20240230"), 1), QString());
}

} // namespace
