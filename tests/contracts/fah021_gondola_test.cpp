// The gondola of a banquet: the gondola module's reservation procedure on
// its own (each change of a reservation keeps the slot's count; a slot never
// sells past its capacity, also to two workstations at once), the slot
// picker and the reservation dialog opened from the contract screen's
// sports page, driven as a user would.
#include "contracts/fah021_gondola_dialogs.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/modal_driver.h"

#include <latch>
#include <thread>

namespace fah021_gondola_test {

using namespace fai010_demo_screen;
using contracts::TfrmFAH021;
using contracts::TfrmFAH022;
using modal_driver::withModal;

// A slot of 40 with 30 reserved, 10 of them by the approved demo contract.
const QString kDate = QStringLiteral("20270709");
// Start time of the slot under test; with kDate it keys the JK030DT row whose RSV_INWON the tests
// read and set.
const QString kSlot = QStringLiteral("1100");

// Fixture on the demo contract screen: its helpers read back the slot count and reservation rows,
// call the reservation procedure directly, and drive the picker and reservation dialogs; each test
// below is a TEST_P, so it runs once per parameter of the suite.
class GondolaTest : public Fai010DemoScreenTest {
protected:
    // Returns RSV_INWON of the kDate slot at the given start time as text, so tests compare it
    // with strings such as "30" or "40".
    QString slotReserved(const QString &time = kSlot) {
        return contract_tests::cell(db(), QStringLiteral("SELECT RSV_INWON FROM JK030DT WHERE SALE_DATE = '%1' "
                                                         "AND FROM_TIME = '%2'").arg(kDate, time));
    }
    // Joins status and persons as "STATUS|QTY", e.g. "U|10" for the approved contract's held
    // reservation G270709002, so one comparison checks both columns.
    QString reservation(const QString &rsvNo) {
        return contract_tests::cell(db(), QStringLiteral("SELECT STATUS_CODE || '|' || SALE_QTY FROM JK010MS "
                                                         "WHERE RSV_NO = '%1'").arg(rsvNo));
    }
    // One call; its AMSG, or "!" and the error text when it raised one.
    static QString call(db::Connection &c, const QString &status, const QString &rsvNo, const QString &member,
                        const QString &time, qint64 persons, QString *newNo = nullptr) {
        // Everything but status, number, member, time and persons is fixed: the use date is always
        // kDate and the end time always 1200, whatever start time is passed.
        db::StoredProc p(c, QStringLiteral("PR_JXI300_01"));
        p.setParam(QStringLiteral("ASTATUS_CODE"), status);
        // ACANCEL_CODE is "1" only for a cancellation (status C) and empty for a new reservation
        // or a change.
        p.setParam(QStringLiteral("ACANCEL_CODE"), status == QLatin1String("C") ? QStringLiteral("1") : QString());
        p.setParam(QStringLiteral("ARSV_NO"), rsvNo);
        p.setParam(QStringLiteral("AUSE_DATE"), kDate);
        p.setParam(QStringLiteral("AFROM_TIME"), time);
        p.setParam(QStringLiteral("ATO_TIME"), QStringLiteral("1200"));
        p.setParam(QStringLiteral("AACCEPT_MEMBER_NO"), member);
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("5002"));
        p.setParam(QStringLiteral("AGUEST_TEL"), QStringLiteral("010-1234-5678"));
        p.setParam(QStringLiteral("AGUEST_NAME"), QStringLiteral("김담당"));
        p.setParam(QStringLiteral("ASALE_QTY"), QString::number(persons));
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        // AMSG goes in empty; the procedure fills it both on success and on a refusal, and the
        // catch below checks the refusal case.
        p.setParam(QStringLiteral("AMSG"), QString());
        // A raised error becomes "!" plus its message, so callers tell a refusal from success by
        // the leading "!"; a successful call returns AMSG, which every passing case below expects
        // empty.
        try {
            p.exec();
        } catch (const db::DbError &e) {
            EXPECT_EQ(p.outputText(QStringLiteral("AMSG")), e.message()) << "a refusal sets AMSG to its text";
            return QStringLiteral("!") + e.message();
        }
        // The new number is read only when the call did not raise; for status R the procedure
        // returns the number it gave in ARSV_NO.
        if (newNo)
            *newNo = p.outputText(QStringLiteral("ARSV_NO"));
        return p.outputText(QStringLiteral("AMSG"));
    }
    // Puts the row of the date and time of the dialog's grid current and
    // double-clicks it.
    static void doubleClickRow(TfrmFAH022 &d, const QString &time) {
        // Takes the first row whose start time matches, makes it current before emitting, so the
        // dialog sees the same row whether it reads the current row or the signal's row; settle
        // lets the handler's events run before the caller checks.
        for (int r = 0; r < d.rgrGrid->rowCount(); ++r)
            if (d.rgrGrid->cell(r, TfrmFAH022::FromTime) == time) {
                d.rgrGrid->setCurrentRow(r);
                emit d.rgrGrid->cellDoubleClicked(r, 0);
                settle();
                return;
            }
        // Non-fatal: the test goes on, and its later checks on the row fail with their own
        // messages.
        ADD_FAILURE() << "no row at " << time.toStdString();
    }
    // Joins the cells from the first column through ToTime, e.g.
    // "20270709|1100|10|21|계약|10|예약|G270709002|김담당|010-1234-5678|1200"; an empty string means the
    // time is not listed, which tests use to check a row is gone.
    static QString rowOf(const TfrmFAH022 &d, const QString &time) {
        for (int r = 0; r < d.rgrGrid->rowCount(); ++r)
            if (d.rgrGrid->cell(r, TfrmFAH022::FromTime) == time)
                return d.rgrGrid->rowCells(r).mid(0, TfrmFAH022::ToTime + 1).join(QLatin1Char('|'));
        return QString();
    }
    // Runs the reservation dialog from its button; `drive` acts on it.
    void inReservationDialog(TfrmFAI010 *s, const std::function<void(TfrmFAH022 &)> &drive) {
        // withModal clicks the button and runs the second lambda once the modal dialog is up;
        // closing it with bbtClose ends its loop so the click returns and the test continues.
        withModal<TfrmFAH022>([&] { QTest::mouseClick(s->bbt_GonRsvNoSearch, Qt::LeftButton); },
                              [&](TfrmFAH022 &d) {
                                  drive(d);
                                  QTest::mouseClick(d.bbtClose, Qt::LeftButton);
                              });
    }
};

// Each case runs in its own transaction that is rolled back, so every case starts from 30 reserved
// in the slot and G270709002 at "U|10".
TEST_P(GondolaTest, ReservationsKeepTheSlotsCountAndNeverPassItsCapacity) {
    const QString event = kApproved;
    // Worked counts from 30 reserved of 40, 10 of them G270709002's: changed to 20 gives 30 - 10 +
    // 20 = 40; to 21 gives 41 and is refused; to 4 gives 24; cancelled gives 20; a new 10 gives
    // 40, a new 11 gives 41 and is refused.
    struct Case {
        const char *what;
        QString status, rsvNo, member, time;
        qint64 persons;
        QString refusal;        // the start of the refusal, empty for none
        QString slotAfter;      // RSV_INWON of the slot afterwards
        // Expected "STATUS|QTY" of rsvNo afterwards; checked only when the case names a
        // reservation, so new-reservation cases leave it empty.
        QString reservationAfter;
    } cases[] = {
        {"a change that fills the slot", "U", "G270709002", event, kSlot, 20, "", "40", "U|20"},
        {"a change one past it", "U", "G270709002", event, kSlot, 21, "곤도라 예약가능인원을 초과하였습니다.", "30", "U|10"},
        {"a change to fewer", "U", "G270709002", event, kSlot, 4, "", "24", "U|4"},
        {"a cancellation", "C", "G270709002", event, kSlot, 10, "", "20", "C|10"},
        {"a cancellation of another's reservation", "C", "G270709003", event, kSlot, 20,
         "이 행사의 곤도라 예약이 아닙니다", "30", "R|20"},
        {"a cancellation of one cancelled already", "C", "G270709004", event, kSlot, 5,
         "이 행사의 곤도라 예약이 아닙니다", "30", "C|5"},
        {"a time with no slot", "R", "", event, "1500", 5, "곤도라 예약시간이 없습니다", "30", ""},
        {"a new one of the last seats", "R", "", event, kSlot, 10, "", "40", ""},
        {"a new one past them", "R", "", event, kSlot, 11, "곤도라 예약가능인원을 초과하였습니다.", "30", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db::Transaction t(db());
        QString newNo;
        const QString result = call(db(), c.status, c.rsvNo, c.member, c.time, c.persons, &newNo);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result, QString());
        } else {
            // startsWith, since a refusal may carry more after its text, as the missing-time error
            // does with ": 20270709 0900".
            EXPECT_TRUE(result.startsWith(QStringLiteral("!") + c.refusal)) << result.toStdString();
        }
        // Always the kSlot count, also for the 15:00 case, which must leave 11:00 at 30.
        EXPECT_EQ(slotReserved(), c.slotAfter);
        if (!c.rsvNo.isEmpty()) {
            EXPECT_EQ(reservation(c.rsvNo), c.reservationAfter);
        }
        if (c.status == QLatin1String("R") && c.refusal.isEmpty()) {
            // The next number of the use date, ten characters.
            EXPECT_EQ(newNo, QStringLiteral("G270709005"));
            EXPECT_EQ(reservation(newNo), QStringLiteral("R|10"));
            EXPECT_EQ(contract_tests::cell(db(), QStringLiteral("SELECT ACCEPT_MEMBER_NO FROM JK010MS WHERE RSV_NO = '%1'")
                                                     .arg(newNo)),
                      event);
        }
        // Rolling back restores the slot count and G270709002, which the next two checks confirm
        // before the next case.
        t.rollback();
        // Refused or rolled back: nothing of it is kept.
        EXPECT_EQ(slotReserved(), QStringLiteral("30"));
        EXPECT_EQ(reservation(QStringLiteral("G270709002")), QStringLiteral("U|10"));
    }
}

// Two threads each open their own connection and ask for the last 10 seats at once; in round 0
// exactly one may win, leaving 40 reserved, and rounds 1 and 2 start from that full slot, so
// neither wins; in all, one reservation of the two members is left.
TEST_P(GondolaTest, TwoWorkstationsBookingTheLastSeatsGetOneReservation) {
    for (int round = 0; round < 3; ++round) {
        // Both threads wait here after opening their transactions, so the two procedure calls
        // overlap instead of running one after the other.
        std::latch start(2);
        QString results[2];
        auto book = [&](int i) {
            try {
                db::Connection c;
                c.open(database().params());
                db::Transaction t(c);
                start.arrive_and_wait();
                // Members 9900000000 and 9900000001 differ per thread and are both matched by the
                // LIKE '990000000_' count at the end.
                results[i] = call(c, QStringLiteral("R"), QString(), QStringLiteral("990000000%1").arg(i), kSlot,
                                  10);
                // Only a call that returned an empty AMSG is committed; a refused one is not.
                if (results[i].isEmpty())
                    t.commit();
            } catch (const std::exception &e) {
                // Errors are kept as "!" results, since an exception leaving a std::thread
                // function would call std::terminate.
                results[i] = QStringLiteral("!") + QString::fromUtf8(e.what());
            }
        };
        std::thread a(book, 0), b(book, 1);
        a.join();
        b.join();
        // A thread booked only when its result is empty; any "!" result, refusal or connection
        // error, counts as not booked.
        const int booked = int(results[0].isEmpty()) + int(results[1].isEmpty());
        EXPECT_EQ(booked, round == 0 ? 1 : 0) << results[0].toStdString() << " / " << results[1].toStdString();
        EXPECT_EQ(slotReserved(), QStringLiteral("40"));
    }
    EXPECT_EQ(contract_tests::cell(db(), QStringLiteral("SELECT COUNT(*) FROM JK010MS WHERE ACCEPT_MEMBER_NO LIKE '990000000_'")),
              QStringLiteral("1"));
}

TEST_P(GondolaTest, TheSlotPickerPutsTheChosenStartTimeIntoTheSportsLine) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Sports);
    pressKey(Qt::Key_F7);
    // No use date: refused, the focus on the use date.
    s->sports.useDate->setValue(QString());
    recorder.clear();
    QTest::mouseClick(s->bbt_GonRsv, Qt::LeftButton);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("사용일자가 입력되지 않았습니다.")});
    EXPECT_TRUE(s->sports.useDate->hasFocus());
    EXPECT_EQ(s->gondolaSlotTime(), QString());

    // The slot of 40 with 40 reserved is full: the capacity check runs on
    // the picked time.
    exec(db(), QStringLiteral("UPDATE JK030DT SET RSV_INWON = 40 WHERE SALE_DATE = '%1' AND FROM_TIME = '%2'")
                   .arg(kDate, kSlot));
    type(s->sports.useDate, kDate);
    s->sports.personCnt->clear();
    // Nothing picked yet, closed without a choice: the typed time stays.
    type(s->sports.startTime, QStringLiteral("0900"));
    // First opening, closed without a pick: the typed 09:00 stays and the screen keeps no slot
    // time.
    withModal<TfrmFAH021>([&] { QTest::mouseClick(s->bbt_GonRsv, Qt::LeftButton); },
                          [&](TfrmFAH021 &d) { QTest::mouseClick(d.bbtClose, Qt::LeftButton); });
    settle();
    EXPECT_EQ(s->sports.startTime->value(), QStringLiteral("0900"));
    EXPECT_EQ(s->gondolaSlotTime(), QString());
    recorder.clear();
    withModal<TfrmFAH021>([&] { QTest::mouseClick(s->bbt_GonRsv, Qt::LeftButton); }, [&](TfrmFAH021 &d) {
        // The picker gets the screen's use date and, with nothing picked before, no slot time; its
        // save, add and delete buttons are hidden.
        EXPECT_EQ(d.UseDate, kDate);
        EXPECT_EQ(d.SlotTime, QString());
        EXPECT_TRUE(d.bbtSave->isHidden());
        EXPECT_TRUE(d.bbtAdd->isHidden());
        EXPECT_TRUE(d.bbtDelete->isHidden());
        // The offered slots of the day only (12:00 is not offered).
        QStringList listed;
        for (int r = 0; r < d.rgrGrid->rowCount(); ++r)
            listed << d.rgrGrid->rowCells(r).mid(0, 4).join(QLatin1Char('|'));
        EXPECT_EQ(listed, (QStringList{QStringLiteral("0900-1000|40|0|40"), QStringLiteral("1000-1100|200|125|75"),
                                       QStringLiteral("1100-1200|40|40|0")}));
        // Row 2 is 11:00, full after the update above.
        d.rgrGrid->setCurrentRow(2);
        emit d.rgrGrid->cellDoubleClicked(2, 1);
    });
    settle();
    // The full slot is still taken into the line, with the single no-seats warning checked below.
    EXPECT_EQ(s->gondolaSlotTime(), kSlot);
    EXPECT_EQ(s->sports.startTime->value(), kSlot);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("잔여 예약수량이 남아있지 않습니다. 확인바랍니다.\r\n^^*")});

    // Closed without a choice: the time picked before comes back.
    s->sports.startTime->setValue(QStringLiteral("0900"));
    withModal<TfrmFAH021>([&] { QTest::mouseClick(s->bbt_GonRsv, Qt::LeftButton); }, [&](TfrmFAH021 &d) {
        EXPECT_EQ(d.SlotTime, kSlot);
        QTest::mouseClick(d.bbtClose, Qt::LeftButton);
    });
    settle();
    EXPECT_EQ(s->sports.startTime->value(), kSlot);
}

TEST_P(GondolaTest, TheReservationDialogOpensOnlyForAnApprovedContractWithAMobileNumber) {
    struct Case {
        const char *event;
        QString mobile;
        QString refusal;
    } cases[] = {
        {"4126120001", QStringLiteral("0101234567"),
         QStringLiteral("곤도라예약 SMS를 발송할 핸드폰번호가 입력되지 않았습니다\r확인하시고 입력해주세요")},
        {"4126120003", QStringLiteral("01012345678"),
         QStringLiteral("곤도라예약은 단체계약 확정시 가능합니다\r확인하시기 바랍니다.")},
        {"4126120001", QStringLiteral("01012345678"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        TfrmFAI010 *s = open(QString::fromLatin1(c.event));
        page(LineKind::Sports);
        s->wedt_Cust_Mobile_No->setText(c.mobile);
        recorder.clear();
        if (c.refusal.isEmpty()) {
            bool opened = false;
            // Counts as opened only if the dialog was given the screen's event number.
            inReservationDialog(s, [&](TfrmFAH022 &d) { opened = d.EventNo == QString::fromLatin1(c.event); });
            EXPECT_TRUE(opened);
            EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        } else {
            QTest::mouseClick(s->bbt_GonRsvNoSearch, Qt::LeftButton);
            settle();
            EXPECT_EQ(recorder.texts(), QStringList{c.refusal});
        }
        // Deleting the screen lets the next case open its event on a fresh one.
        delete screen;
        screen = nullptr;
    }
}

TEST_P(GondolaTest, TheReservationDialogChangesCancelsAndRefusesAsTheSlotAllows) {
    // The 11:00 slot gets a contract line of 21 persons: 10 held + 10 free < 21.
    exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                              "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE) "
                              "VALUES ('%1', '3', 9, 'Y', '%2', '%3', '5002', 'S2001', 15000, 12000, 21, 0, '3', '1')")
                   .arg(kApproved, kDate, kSlot));
    TfrmFAI010 *s = open(kApproved);
    page(LineKind::Sports);
    recorder.clear();
    // Row fields after date and time: free seats, contracted persons, contract mark, reserved
    // persons, reservation mark, number, name, phone, end time.
    inReservationDialog(s, [&](TfrmFAH022 &d) {
        EXPECT_EQ(d.rgrGrid->toolTip(), QStringLiteral("변경/취소는 그리드 더블클릭"));
        EXPECT_EQ(d.rgrGrid->column(0).group, QStringLiteral("계약사항"));
        EXPECT_EQ(d.rgrGrid->column(TfrmFAH022::RsvPersons).group, QStringLiteral("예약사항"));
        EXPECT_EQ(rowOf(d, QStringLiteral("1000")),
                  QStringLiteral("20270709|1000|75|125|계약|125|예약|G270709001|김담당|010-1234-5678|1100"));
        EXPECT_EQ(rowOf(d, kSlot), QStringLiteral("20270709|1100|10|21|계약|10|예약|G270709002|김담당|010-1234-5678|1200"));
        // 10 + 10 - 21 < 0: refused before anything is asked.
        doubleClickRow(d, kSlot);
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("곤도라 예약가능인원을 초과하였습니다.")});
    });
    EXPECT_EQ(reservation(QStringLiteral("G270709002")), QStringLiteral("U|10"));

    // 20 fit (10 + 10 - 20 = 0): the reservation is changed to them.
    exec(db(), QStringLiteral("UPDATE FA013MS SET PERSON_CNT = 20 WHERE EVENT_NO = '%1' AND KEY_SEQ = 9").arg(kApproved));
    recorder.clear();
    // The recorder answers the coming confirmation with yes.
    recorder.answerYes();
    inReservationDialog(s, [&](TfrmFAH022 &d) {
        doubleClickRow(d, kSlot);
        EXPECT_EQ(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
        // Listed again after the call.
        EXPECT_EQ(rowOf(d, kSlot), QStringLiteral("20270709|1100|0|20|계약|20|예약|G270709002|김담당|010-1234-5678|1200"));
        // Equal contracted and reserved persons: nothing happens.
        doubleClickRow(d, kSlot);
    });
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("곤도라 예약을 변경하시겠습니까?")});
    EXPECT_EQ(reservation(QStringLiteral("G270709002")), QStringLiteral("U|20"));
    // 30 - 10 + 20 = 40.
    EXPECT_EQ(slotReserved(), QStringLiteral("40"));

    // The contract line cancelled: the reservation is cancelled for its
    // reserved persons.
    exec(db(), QStringLiteral("UPDATE FA013MS SET STATUS_CODE = 'N' WHERE EVENT_NO = '%1' AND KEY_SEQ = 9").arg(kApproved));
    recorder.clear();
    recorder.answerYes();
    inReservationDialog(s, [&](TfrmFAH022 &d) {
        // With the contract line at status N the contract cells are blank and contracted is 0, so
        // the double-click cancels the 20 reserved.
        EXPECT_EQ(rowOf(d, kSlot), QStringLiteral("20270709|1100|0|0||20|예약|G270709002|김담당|010-1234-5678|1200"));
        doubleClickRow(d, kSlot);
        EXPECT_EQ(rowOf(d, kSlot), QString());   // no longer held: gone from the list
    });
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("곤도라 예약을 취소하시겠습니까?")});
    EXPECT_EQ(reservation(QStringLiteral("G270709002")), QStringLiteral("C|20"));
    // 40 - 20 = 20.
    EXPECT_EQ(slotReserved(), QStringLiteral("20"));
    EXPECT_EQ(s->gondolaSlotTime(), QString());
}

// A reservation whose COMMIT meets each fault of the engine: stored and
// told so, or told it cannot be known (never "failed"); the list read again
// then shows the reservation, and a second double-click books nothing more.
TEST_P(GondolaTest, AReservationWhoseCommitFailsIsToldWhatWasStoredAndNeverBookedTwice) {
    using test_support::CommitFault;
    // A contract line of 15 at 09:00, where the approved contract holds no reservation, so the
    // double-click makes a new one.
    exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                              "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE) "
                              "VALUES ('%1', '3', 9, 'Y', '%2', '0900', '5002', 'S2001', 15000, 12000, 15, 0, '3', '1')")
                   .arg(kApproved, kDate));
    // A separate connection reads what was committed, apart from the connection the rig faults.
    auto checker = database().openAnother();
    const QString slotBefore = slotReserved(QStringLiteral("0900"));
    const auto booked = [&] {
        return contract_tests::cell(*checker, QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(SUM(SALE_QTY), 0) FROM JK010MS "
                                                             "WHERE ACCEPT_MEMBER_NO = '%1' AND FROM_TIME = '0900' "
                                                             "AND STATUS_CODE = 'R'").arg(kApproved)) +
               QLatin1Char('|') +
               contract_tests::cell(*checker, QStringLiteral("SELECT RSV_INWON FROM JK030DT WHERE SALE_DATE = '%1' "
                                                             "AND FROM_TIME = '0900'").arg(kDate));
    };
    // Expected "count|persons|slot": one reservation of 15 and the slot 15 up, e.g. "1|15|15" when
    // the slot held 0 before.
    const QString once = QStringLiteral("1|15|%1").arg(slotBefore.toLongLong() + 15);
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        SCOPED_TRACE(test_support::commitFaultName(fault));
        // Each fault gets its own rig and a fresh screen; a rig that cannot be set up stops the
        // test.
        test_support::CommitFaultRig rig(db(), database().params(), fault);
        ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
        delete screen;
        screen = nullptr;
        TfrmFAI010 *s = open(kApproved);
        page(LineKind::Sports);
        recorder.clear();
        recorder.answerYes();
        inReservationDialog(s, [&](TfrmFAH022 &d) {
            // Armed only around the double-click, so only the reservation's commit meets the
            // fault.
            rig.arm();
            doubleClickRow(d, QStringLiteral("0900"));
            rig.disarm();
            // The JournalRemoved fault cuts nothing; every other fault cuts the commit once.
            EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
            EXPECT_EQ(booked(), once) << "stored, whatever the clerk was told";
            const QStringList told = recorder.texts();
            ASSERT_GE(told.size(), 1);
            EXPECT_EQ(told.first(), QStringLiteral("곤도라 예약을 진행하시겠습니까?"));
            for (const QString &t : told)
                EXPECT_FALSE(t.contains(QStringLiteral("저장하지 못했습니다"))) << t.toStdString();
            if (!rig.toldUnknown()) {
                EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
            } else {
                ASSERT_GE(told.size(), 2);
                EXPECT_TRUE(told.at(1).startsWith(test_support::kCommitUnknown)) << told.at(1).toStdString();
                // The unknown-outcome message names the event so the clerk can check it.
                EXPECT_TRUE(told.at(1).contains(kApproved)) << told.at(1).toStdString();
                EXPECT_NE(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
                // The list could not be read again: nothing is left to book from.
                EXPECT_EQ(rowOf(d, QStringLiteral("0900")), QString());
                // With the server back, the search reads the list again and must now show the
                // stored reservation.
                rig.serverBack();
                d.bbtSearchClick();
                settle();
            }
            // The list shows the reservation; double-clicked again it books nothing.
            EXPECT_TRUE(rowOf(d, QStringLiteral("0900")).contains(QStringLiteral("|15|예약|G270709"))) << rowOf(d, QStringLiteral("0900")).toStdString();
            recorder.clear();
            // Contracted and reserved are now equal, so a second double-click asks and books
            // nothing.
            doubleClickRow(d, QStringLiteral("0900"));
            EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
        });
        EXPECT_EQ(booked(), once) << "never booked twice";
        // The next fault starts from the slot as it was.
        exec(*checker, QStringLiteral("DELETE FROM JK010MS WHERE ACCEPT_MEMBER_NO = '%1' AND FROM_TIME = '0900'").arg(kApproved));
        exec(*checker, QStringLiteral("UPDATE JK030DT SET RSV_INWON = %1 WHERE SALE_DATE = '%2' AND FROM_TIME = '0900'")
                           .arg(slotBefore.isEmpty() ? QStringLiteral("0") : slotBefore, kDate));
    }
}

TEST_P(GondolaTest, ARefusalOfTheProcedureIsShownAndNothingIsReportedSaved) {
    // A new reservation at 09:00 for 15 persons; the slot fills meanwhile.
    exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                              "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, PLAN_AMT, CONFIRM, REVISE) "
                              "VALUES ('%1', '3', 9, 'Y', '%2', '0900', '5002', 'S2001', 15000, 12000, 15, 0, '3', '1')")
                   .arg(kApproved, kDate));
    TfrmFAI010 *s = open(kApproved);
    page(LineKind::Sports);
    recorder.clear();
    recorder.answerYes();
    inReservationDialog(s, [&](TfrmFAH022 &d) {
        // 40 free, 15 contracted, 0 reserved and no number: a new reservation.
        EXPECT_EQ(rowOf(d, QStringLiteral("0900")), QStringLiteral("20270709|0900|40|15|계약|0|||김담당|010-1234-5678|1000"));
        // Another workstation takes 30 of the 40 seats after the list was read
        // and before the call: the re-check still sees 10 left for 15.
        exec(db(), QStringLiteral("UPDATE JK030DT SET RSV_INWON = 30 WHERE SALE_DATE = '%1' AND FROM_TIME = '0900'").arg(kDate));
        // The re-check after the question sees 10 free for 15, so the no-seats warning follows the
        // question and no call is made.
        doubleClickRow(d, QStringLiteral("0900"));
        EXPECT_NE(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
    });
    EXPECT_EQ(recorder.texts(), (QStringList{QStringLiteral("곤도라 예약을 진행하시겠습니까?"),
                                             QStringLiteral("잔여 예약수량이 남아있지 않습니다. 확인바랍니다.\r\n^^*")}));

    // The re-check passes, the procedure refuses: its error is shown, twice
    // (the dialog's box, then the screen's error report), and nothing is saved.
    exec(db(), QStringLiteral("UPDATE JK030DT SET RSV_INWON = 0 WHERE SALE_DATE = '%1' AND FROM_TIME = '0900'").arg(kDate));
    recorder.clear();
    recorder.answerYes();
    inReservationDialog(s, [&](TfrmFAH022 &d) {
        // The slot is withdrawn after the list was read: the re-check finds
        // no slot to check, the procedure refuses the time.
        exec(db(), QStringLiteral("DELETE FROM JK030DT WHERE SALE_DATE = '%1' AND FROM_TIME = '0900'").arg(kDate));
        doubleClickRow(d, QStringLiteral("0900"));
        EXPECT_NE(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
    });
    // Three messages: the question, the dialog's box with the error, then the screen's error
    // report.
    ASSERT_EQ(recorder.texts().size(), 3) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(recorder.texts().at(1),
              QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r곤도라 예약시간이 없습니다: 20270709 0900"));
    EXPECT_EQ(recorder.texts().at(2), QStringLiteral("곤도라 예약시간이 없습니다: 20270709 0900"));
    // No reservation at 09:00 was kept from either attempt.
    EXPECT_EQ(contract_tests::cell(db(), QStringLiteral("SELECT COUNT(*) FROM JK010MS WHERE FROM_TIME = '0900'")),
              QStringLiteral("0"));
}

PILO_DB_TEST_SUITE(GondolaTest);

} // namespace fah021_gondola_test
