// The board's entries as they reach FA012HH: the four procedures' checks,
// the sequence and overlap rules of a save, and two workstations booking one
// room and day at once, on both engines.
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "operations/fas080_board_data.h"
#include "tests/operations/seminar_board_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <latch>
#include <thread>

namespace fas080_board_data_test {

using namespace seminar_test;
using operations::fas080::BoardEntry;
using operations::fas080::SaveOutcome;

// Every entry in this suite falls on this day. The helpers below set the block date to the day
// before it.
const QString kDay = QStringLiteral("20261218");
// Compared whole with a save's message. The commit-fault test also requires that no message
// contains kNotSaved.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다");

// Helpers over SeminarTest. They save through the fas080 functions or call the procedures
// directly, and they read FA012HH back for outlet 6002 and room R01.
class BoardDataTest : public SeminarTest {
protected:
    // Status "2" and room R01 are the defaults. The seq is not set, so saveNewEntry chooses it; a
    // change must set e.seq to the stored key itself.
    static BoardEntry entry(const QString &start, const QString &end, const QString &status = QStringLiteral("2"),
                            const QString &menu = QStringLiteral("R01")) {
        BoardEntry e;
        e.date = kDay;
        e.upjangCode = QStringLiteral("6002");
        e.menuCode = menu;
        e.startTime = start;
        e.endTime = end;
        e.status = status;
        e.facingEmpNo = kOrdinary;
        e.remarks = QStringLiteral("새 행사");
        e.blockDate = QStringLiteral("20261217");
        return e;
    }
    // Saves as kOrdinary from a fixed address. The outcome carries saved, message and seq, which
    // the tests compare.
    SaveOutcome add(const BoardEntry &e) {
        return operations::fas080::saveNewEntry(db(), e, kOrdinary, QStringLiteral("10.0.0.7"));
    }
    // Each stored row reads as "seq|start-end|status|emp|remarks", for example
    // "100|1000-1300|2|10100010|행사".
    QStringList stored() { return entries(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01")); }
    // Calls a procedure with the row's values; the error text, empty when it passed.
    QString call(const QString &proc, const QHash<QString, QString> &values) {
        // Every DbError is turned into a non-empty text, so a caller tests only isEmpty() to tell
        // a refusal from a pass.
        try {
            db::StoredProc p(db(), proc);
            for (auto it = values.begin(); it != values.end(); ++it)
                p.setParam(it.key(), it.value());
            p.exec();
        } catch (const db::DbError &e) {
            // An error with no message still counts as a refusal through "?". Otherwise a refusal
            // with no text would read as a pass.
            return e.message().isEmpty() ? QStringLiteral("?") : e.message();
        }
        return QString();
    }
    // Every value here is accepted by PR_FAS080_01 for an empty room. Each case then overwrites
    // exactly one key, so only that value can cause the refusal.
    static QHash<QString, QString> row(int seq = 100) {
        return {{"ASTART_DATE", kDay},        {"AUPJANG_CODE", "6002"},  {"AMENU_CODE", "R01"},
                {"AKEY_SEQ", QString::number(seq)}, {"ASTART_TIME", "1000"}, {"AEND_TIME", "1200"},
                {"ASTATUS", "1"},             {"AFACING_EMP_NO", kOrdinary}, {"AREMARKS", "행사"},
                {"ABLOCKDATE", "20261217"},   {"AU_EMP_NO", kOrdinary},  {"AU_IP", "10.0.0.7"}};
    }
};

// Each bad value must be refused and must leave FA012HH empty. Both the single-entry procedure and
// the group procedure are checked.
TEST_P(BoardDataTest, ProceduresRefuseValuesThatDoNotFitAndWriteNothing) {
    struct Case {
        const char *name, *param, *value;
    };
    // The limits are worked at their edges. Sequence 1000 fails, so 999 is the highest sequence.
    // End 1000 equal to start 1000 fails, so an entry must last at least a minute.
    const QList<Case> cases = {
        {"no date", "ASTART_DATE", "20261232"}, {"short outlet", "AUPJANG_CODE", "600"},
        {"no room", "AMENU_CODE", ""},          {"sequence 0", "AKEY_SEQ", "0"},
        {"sequence 1000", "AKEY_SEQ", "1000"},  {"sequence text", "AKEY_SEQ", "1a"},
        {"start 2401", "ASTART_TIME", "2401"},  {"minute 60", "AEND_TIME", "1260"},
        {"end before start", "AEND_TIME", "0930"}, {"end equals start", "AEND_TIME", "1000"},
        {"status 3", "ASTATUS", "3"},           {"person of nine", "AFACING_EMP_NO", "101000100"},
        {"block date", "ABLOCKDATE", "2026121"},
        // 26 Hangul syllables are 52 bytes of code page 949.
        {"group name past 50 bytes", "AREMARKS", "가나다라마바사아자차카타파하가나다라마바사아자차카타"},
    };
    // The same cases run through the single save and the group save, so their checks stay alike.
    for (const char *proc : {"PR_FAS080_01", "PR_FAS080_03"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(proc) + " " + c.name);
            // _03 is given sequence 1, the sequence a group block holds elsewhere in this suite.
            // _01 keeps 100.
            QHash<QString, QString> v = row(proc == QLatin1String("PR_FAS080_03") ? 1 : 100);
            v.insert(QString::fromLatin1(c.param), QString::fromUtf8(c.value));
            EXPECT_FALSE(call(QString::fromLatin1(proc), v).isEmpty());
            // The count is read after every case. A procedure that wrote before failing would
            // leave a row that breaks every later case.
            EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA012HH")), QStringLiteral("0"));
        }
    }
    // 25 syllables (50 bytes) and 2400 as the end pass.
    QHash<QString, QString> v = row();
    // This sets the upper edges at once: 25 syllables make exactly 50 bytes, and 2400 is accepted
    // as an end time even though 2401 fails as a start.
    v.insert(QStringLiteral("AREMARKS"), QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아자차카"));
    v.insert(QStringLiteral("AEND_TIME"), QStringLiteral("2400"));
    EXPECT_EQ(call(QStringLiteral("PR_FAS080_01"), v), QString());
}

// Walks the four procedures in turn on one table. Later steps rely on the rows the earlier ones
// left.
TEST_P(BoardDataTest, ProceduresAddReplaceDeleteAndRemoveMarkedRows) {
    // _01: a new key adds with the database's time; the same key replaces, keeping it.
    EXPECT_EQ(call(QStringLiteral("PR_FAS080_01"), row()), QString());
    // THE_DATE takes the clock's time at the first insert, 2026-12-15 10:00:00.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT THE_DATE FROM FA012HH")), QStringLiteral("20261215100000"));
    // The clock moves to 11:30 so that a rewrite of THE_DATE by the replace would show. The line
    // after the replace expects the 10:00 value.
    clock.set(QDateTime(QDate(2026, 12, 15), QTime(11, 30)));
    QHash<QString, QString> changed = row();
    changed.insert(QStringLiteral("ASTATUS"), QStringLiteral("2"));
    changed.insert(QStringLiteral("AEND_TIME"), QStringLiteral("1300"));
    EXPECT_EQ(call(QStringLiteral("PR_FAS080_01"), changed), QString());
    // The same key 100 gives one row, now with status 2 and end 1300. This is a replacement, not a
    // second entry.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("100|1000-1300|2|10100010|행사")});
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT THE_DATE FROM FA012HH")), QStringLiteral("20261215100000"));
    // _01 never stores hours that meet another entry of the room and day.
    QHash<QString, QString> meets = row(200);
    meets.insert(QStringLiteral("ASTART_TIME"), QStringLiteral("1300"));
    meets.insert(QStringLiteral("AEND_TIME"), QStringLiteral("1400"));
    EXPECT_FALSE(call(QStringLiteral("PR_FAS080_01"), meets).isEmpty());

    // _02: the stored key goes; a key not stored is refused.
    const QHash<QString, QString> key = {{"ASTART_DATE", kDay}, {"AUPJANG_CODE", "6002"}, {"AMENU_CODE", "R01"},
                                         {"AKEY_SEQ", "100"}};
    EXPECT_EQ(call(QStringLiteral("PR_FAS080_02"), key), QString());
    EXPECT_TRUE(stored().isEmpty());
    // The second delete of key 100 finds nothing and must fail, not pass silently.
    EXPECT_FALSE(call(QStringLiteral("PR_FAS080_02"), key).isEmpty());

    // _03 only adds, and refuses a day on which the room holds any entry:
    // the whole save of the group rolls back.
    putEntry(db(), QStringLiteral("20261220"), QStringLiteral("6002"), QStringLiteral("R01"), 100,
             QStringLiteral("0700"), QStringLiteral("0800"), QStringLiteral("2"), kOther);
    // Holds the message of the procedure that threw. It stays empty if all three days were stored.
    QString refusal;
    try {
        // One transaction spans the three days. When 20261220 throws, commit() is skipped and the
        // 20261219 insert is undone with it.
        db::Transaction t(db(), true);
        for (const char *day : {"20261219", "20261220", "20261221"}) {
            QHash<QString, QString> v = row(1);
            v.insert(QStringLiteral("ASTART_DATE"), QString::fromLatin1(day));
            v.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            db::StoredProc p(db(), QStringLiteral("PR_FAS080_03"));
            for (auto it = v.begin(); it != v.end(); ++it)
                p.setParam(it.key(), it.value());
            p.exec();
        }
        t.commit();
    } catch (const db::DbError &e) {
        refusal = e.message();
    }
    // The refusal names the day that was already held, so the clerk can see which day of the group
    // blocked the save.
    EXPECT_TRUE(refusal.contains(QStringLiteral("20261220"))) << refusal.toStdString();
    // Only the entry put on 20261220 remains. One row here proves that 20261219 rolled back and
    // that 20261221 was never reached.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA012HH")), QStringLiteral("1"));

    // _04 deletes the rows sent with "Y" and keeps those sent with "N".
    putEntry(db(), QStringLiteral("20261221"), QStringLiteral("6002"), QStringLiteral("R01"), 1,
             QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("1"), kOrdinary);
    // Sequence 100 on 20261220, marked N, must stay. Sequence 1 on 20261221, marked Y, must go.
    for (const auto &[day, mark] : {std::pair{"20261220", "N"}, std::pair{"20261221", "Y"}}) {
        QHash<QString, QString> v = row(QString::fromLatin1(day) == QLatin1String("20261220") ? 100 : 1);
        // _04 is called without ABLOCKDATE, and the call is still expected to pass.
        v.remove(QStringLiteral("ABLOCKDATE"));
        v.insert(QStringLiteral("ASTART_DATE"), QString::fromLatin1(day));
        v.insert(QStringLiteral("ACHK_DEL"), QString::fromLatin1(mark));
        v.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        EXPECT_EQ(call(QStringLiteral("PR_FAS080_04"), v), QString());
    }
    // This single-value read works only because one row is left, and that row is the N-marked
    // 20261220 entry.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT START_DATE FROM FA012HH")), QStringLiteral("20261220"));
    QHash<QString, QString> bad = row();
    // A mark that is neither Y nor N is refused rather than read as either one.
    bad.insert(QStringLiteral("ACHK_DEL"), QStringLiteral("X"));
    EXPECT_FALSE(call(QStringLiteral("PR_FAS080_04"), bad).isEmpty());
}

// Checks the overlap rule of saveNewEntry against one stored block, sequence 100 from 1000 to
// 1200.
TEST_P(BoardDataTest, ANewEntryIsRefusedWhereItsHoursMeetAnotherBothEndsIncluded) {
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01"), 100, QStringLiteral("1000"),
             QStringLiteral("1200"), QStringLiteral("1"), kOther);
    struct Case {
        const char *name, *start, *end;
        bool passes;
    };
    // Touching at either end counts as a clash. Only a gap of at least one minute (0959 or 1201)
    // lets the entry through.
    const QList<Case> cases = {
        {"starts at its end", "1200", "1300", false}, {"ends at its start", "0800", "1000", false},
        {"encloses it", "0900", "1300", false},       {"inside it", "1030", "1130", false},
        {"ends a minute before", "0800", "0959", true}, {"starts a minute after", "1201", "1300", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SaveOutcome o = add(entry(QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
        EXPECT_EQ(o.saved, c.passes);
        // A refusal names the holder of the stored entry and the word for its status. Status 1
        // here gives a block; the status 2 entries elsewhere give a confirmation.
        EXPECT_EQ(o.message, c.passes ? kSaved : QStringLiteral("이대응 님에 의해서블럭되어있습니다."));
        // Removes whatever the case saved, so every case meets only the entry at sequence 100.
        exec(db(), QStringLiteral("DELETE FROM FA012HH WHERE KEY_SEQ <> 100"));
    }
    // Another room, or the same hours on another day, are free.
    EXPECT_TRUE(add(entry(QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("2"), QStringLiteral("R02"))).saved);
    // A person in charge who is not in the employee master is named by number.
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01"), 200, QStringLiteral("1500"),
             QStringLiteral("1600"), QStringLiteral("2"), kNoEmployee);
    // The entry at 1500–1600 belongs to kNoEmployee. It has status 2, and its holder is named by
    // the number 10100099.
    EXPECT_EQ(add(entry(QStringLiteral("1530"), QStringLiteral("1700"))).message,
              QStringLiteral("10100099 님에 의해서확정되어있습니다."));
}

// New sequences are the highest stored sequence of the room and day plus 100. Anything past 999 is
// refused.
TEST_P(BoardDataTest, SequencesStepByHundredFromTheHighestAndStopAfterNineHundred) {
    // An empty room and day: 100; after a group block (1): 101.
    SaveOutcome o = add(entry(QStringLiteral("0800"), QStringLiteral("0900")));
    // Empty room and day: 0 + 100 gives 100.
    EXPECT_EQ(o.seq, 100);
    o = add(entry(QStringLiteral("0901"), QStringLiteral("0930")));
    // 100 + 100 gives 200, even though the two entries do not overlap.
    EXPECT_EQ(o.seq, 200);
    BoardEntry other = entry(QStringLiteral("0800"), QStringLiteral("0900"), QStringLiteral("1"), QStringLiteral("R02"));
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R02"), 1, QStringLiteral("1200"),
             QStringLiteral("2400"), QStringLiteral("1"), kOrdinary);
    // R02 holds only the group block at sequence 1, so 1 + 100 gives 101.
    EXPECT_EQ(add(other).seq, 101);
    // A room whose highest is 900: the tenth would be 1000 and nothing is written.
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01"), 900, QStringLiteral("2300"),
             QStringLiteral("2400"), QStringLiteral("2"), kOrdinary);
    const QStringList before = stored();
    // The highest sequence is now 900, so the next would be 1000, past the 999 limit. The save
    // fails as a whole.
    o = add(entry(QStringLiteral("1500"), QStringLiteral("1600")));
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, kNotSaved);
    // Nothing was written, not even partly.
    EXPECT_EQ(stored(), before);
}

// saveChangedEntry checks the new hours against every other entry of the room and day, but not
// against the entry's own stored hours.
TEST_P(BoardDataTest, AChangeIsCheckedAgainstTheOthersAndRefusedOnceRemoved) {
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01"), 100, QStringLiteral("1000"),
             QStringLiteral("1200"), QStringLiteral("1"), kOrdinary);
    putEntry(db(), kDay, QStringLiteral("6002"), QStringLiteral("R01"), 200, QStringLiteral("1400"),
             QStringLiteral("1600"), QStringLiteral("2"), kOther);
    BoardEntry e = entry(QStringLiteral("1100"), QStringLiteral("1300"));
    // Key 100 changes from 1000–1200 to 1100–1300. Its own old hours overlap the new ones and must
    // not count.
    e.seq = 100;
    // Its own old hours do not count.
    SaveOutcome o = operations::fas080::saveChangedEntry(db(), e, kOrdinary, QStringLiteral("ip"));
    EXPECT_TRUE(o.saved) << o.message.toStdString();
    // Onto the other entry: refused, the stored entry kept.
    e.endTime = QStringLiteral("1400");
    o = operations::fas080::saveChangedEntry(db(), e, kOrdinary, QStringLiteral("ip"));
    EXPECT_EQ(o.message, QStringLiteral("이대응 님에 의해서확정되어있습니다."));
    // The first change still stands, with the default status "2" and the remarks from entry().
    EXPECT_EQ(stored().first(), QStringLiteral("100|1100-1300|2|10100010|새 행사"));
    // Removed meanwhile: refused, never added again.
    exec(db(), QStringLiteral("DELETE FROM FA012HH WHERE KEY_SEQ = 100"));
    e.endTime = QStringLiteral("1300");
    // Key 100 is gone, so the change is refused with kNotSaved. The row count of one (entry 200)
    // shows it was not written back as a new entry.
    o = operations::fas080::saveChangedEntry(db(), e, kOrdinary, QStringLiteral("ip"));
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, kNotSaved);
    EXPECT_EQ(stored().size(), 1);
}

// The board's three saves through every fault a COMMIT can meet on the
// engine: stored and told so, or told it cannot be known (never "failed");
// the retry, the server back, never books the room twice.
TEST_P(BoardDataTest, ASaveWhoseCommitFailsIsToldWhatWasStoredAndItsRetryBooksOnce) {
    using test_support::CommitFault;
    // A second connection reads what was really committed, apart from the connection whose COMMIT
    // the rig cuts.
    auto checker = database().openAnother();
    const QString upjang = QStringLiteral("6002"), room = QStringLiteral("R01");
    struct Case {
        const char *name;
        bool stored;   // an entry stands before the save
        std::function<SaveOutcome(const BoardEntry &)> save;
        QStringList after;   // the room and day's entries once it is stored
    };
    // Whether the entry is new or changed from 0900–1000 status 1, once stored it reads as 100,
    // 1100–1300, status 2.
    const QString kept = QStringLiteral("100|1100-1300|2|") + kOrdinary + QStringLiteral("|새 행사");
    const QList<Case> cases = {
        {"a new entry", false, [&](const BoardEntry &e) { return add(e); }, {kept}},
        {"a changed entry", true,
         [&](const BoardEntry &e) {
             BoardEntry changed = e;
             changed.seq = 100;
             return operations::fas080::saveChangedEntry(db(), changed, kOrdinary, QStringLiteral("10.0.0.7"));
         },
         {kept}},
        {"a removed entry", true,
         [&](const BoardEntry &e) {
             BoardEntry gone = e;
             gone.seq = 100;
             return operations::fas080::deleteEntry(db(), gone);
         },
         {}},
    };
    // Each case books its own day, 20, 21 and so on, so no case sees another's entries. The dates
    // stay valid only while the faults times three cases stay within twelve.
    int day = 20;
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        for (const Case &c : cases) {
            SCOPED_TRACE(test_support::commitFaultName(fault) + " / " + c.name);
            // A new rig for each case. It is armed only around the save, so the seeding and the
            // reads are not cut.
            test_support::CommitFaultRig rig(db(), database().params(), fault);
            ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
            BoardEntry e = entry(QStringLiteral("1100"), QStringLiteral("1300"));
            e.date = QStringLiteral("202612%1").arg(day++);
            // The changed and removed cases need an entry at sequence 100 first. It is written
            // through the checker so the rig never sees it.
            if (c.stored)
                putEntry(*checker, e.date, upjang, room, 100, QStringLiteral("0900"), QStringLiteral("1000"),
                         QStringLiteral("1"), kOrdinary);
            const auto now = [&] { return entries(*checker, e.date, upjang, room); };
            rig.arm();
            const SaveOutcome o = c.save(e);
            rig.disarm();
            // Every fault cuts the COMMIT once, except JournalRemoved, which is expected to cut
            // nothing.
            EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
            EXPECT_EQ(now(), c.after) << "stored, whatever the clerk is told";
            EXPECT_FALSE(o.message.contains(kNotSaved)) << o.message.toStdString();
            // When the rig reports that the clerk could not be told the outcome, the save must say
            // so. Otherwise it must report an ordinary success.
            if (!rig.toldUnknown()) {
                EXPECT_TRUE(o.saved) << o.message.toStdString();
                EXPECT_EQ(o.message, kSaved);
                continue;
            }
            EXPECT_FALSE(o.saved);
            EXPECT_TRUE(o.unknown);
            EXPECT_FALSE(o.info) << "an error box";
            // The message begins with the shared unknown-outcome text and names the entry's date,
            // so the clerk knows which day to check.
            EXPECT_TRUE(o.message.startsWith(test_support::kCommitUnknown)) << o.message.toStdString();
            EXPECT_TRUE(o.message.contains(e.date)) << o.message.toStdString();
            // The retry, the server back: a new entry is refused by itself
            // (booked), the change and the removal stand as stored.
            rig.serverBack();
            // The retry runs with the same entry. For the new entry the stored copy now holds the
            // hours, so the retry is refused instead of booking a second time.
            const SaveOutcome again = c.save(e);
            EXPECT_FALSE(again.unknown) << again.message.toStdString();
            // The room and day hold exactly what they held after the first save.
            EXPECT_EQ(now(), c.after) << "never booked twice";
        }
    }
}

// Two threads save at the same moment. Apart hours must both be stored, with distinct sequences;
// overlapping hours must leave one saved and one refused.
TEST_P(BoardDataTest, TwoWorkstationsBookingOneRoomAndDayAtOnce) {
    struct Round {
        const char *name;
        QString firstStart, firstEnd, secondStart, secondEnd;
        int saved;
    };
    const QList<Round> rounds = {
        {"apart: two sequences", "0900", "1000", "1400", "1500", 2},
        {"overlapping: one refused", "0900", "1200", "1100", "1300", 1},
    };
    for (const Round &r : rounds) {
        SCOPED_TRACE(r.name);
        // Each round starts from an empty table, so the sequences are 100 and 200 again.
        exec(db(), QStringLiteral("DELETE FROM FA012HH"));
        // Both threads open their connections first and then wait here, so the two saves begin
        // together.
        std::latch start(2);
        SaveOutcome results[2];
        auto run = [&](int i) {
            // Each thread uses its own connection, so the saves run as separate sessions, as two
            // workstations would.
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            results[i] = operations::fas080::saveNewEntry(
                c, i == 0 ? entry(r.firstStart, r.firstEnd) : entry(r.secondStart, r.secondEnd), kOrdinary,
                QStringLiteral("ip"));
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        // Which thread wins does not matter, only how many saves succeed.
        EXPECT_EQ(int(results[0].saved) + int(results[1].saved), r.saved);
        const QStringList rows = stored();
        EXPECT_EQ(rows.size(), r.saved);
        if (r.saved == 2) {
            EXPECT_NE(results[0].seq, results[1].seq);
            // The sequences are still 100 and 200. Neither save took the same "highest plus 100"
            // as the other.
            EXPECT_TRUE(rows[0].startsWith(QStringLiteral("100|")) && rows[1].startsWith(QStringLiteral("200|")));
        }
    }
}

PILO_DB_TEST_SUITE(BoardDataTest);

} // namespace fas080_board_data_test
