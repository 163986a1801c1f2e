// The daily-ski registration TfrmFAI009 driven as a user would on the demo
// database: what it shows, the take-over of a number in use between two
// workstations, a contract of the contract screen saved here, the group
// lookup that names the event, the refused saves, the cancel and the
// sports lines.
#include "app/module_routines.h"
#include "app/program_handover.h"
#include "contracts/contract_record.h"
#include "contracts/fai009_daily_ski_screen.h"
#include "contracts/fai010_save.h"
#include "contracts/fai910_group_dialog.h"
#include "contracts/fai930_approval_dialog.h"
#include "db/collected_charges.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/modal_driver.h"

#include <QFile>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace fai009_daily_ski_test {
using namespace fai010_demo_screen;
using contracts::TfrmFAI009;

class Fai009DailySkiTest : public Fai010DemoScreenTest {
protected:
    // The daily-ski screen shown on the connection installed now.
    TfrmFAI010 *showDaily() {
        // The screen is kept in the fixture's screen pointer rather than a local, so each test can
        // delete it and set the pointer to nullptr before it builds the next screen, and openDaily
        // can hand the same screen to search.
        screen = new TfrmFAI009;
        return present(screen);
    }
    // Static so it works for any screen: the daily screen, the contract screen, or the second
    // workstation's screen owned by a unique_ptr. The fixed 1280 by 900 size gives every run the
    // same layout for the visibility and focus checks.
    static TfrmFAI010 *present(TfrmFAI010 *s) {
        s->resize(1280, 900);
        s->show();
        // Key clicks are delivered through the active window, so the screen must be activated and
        // confirmed active within 2000 ms. settle() then runs the pending events, so the screen's
        // own start-up work is done before the test looks at it.
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        settle();
        return s;
    }
    // Keys reach the screen of the active window, as on a workstation.
    static void activate(TfrmFAI010 *s) {
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
    }
    // F3 in the event-number field is the search key. The screen is activated first because
    // another screen may have been active since it was shown, as in the two-workstation test.
    static void search(TfrmFAI010 *s, const QString &no) {
        activate(s);
        s->wedt_Event_No->setText(no);
        QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
        settle();
    }
    TfrmFAI010 *openDaily(const QString &no) {
        showDaily();
        search(screen, no);
        return screen;
    }
    // F2 is the save key. It is pressed in the event-name field, one of the fields that stays
    // visible both in search mode and after a search.
    static void save(TfrmFAI010 *s) {
        activate(s);
        QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    // Reads one value from whichever connection db() returns, so it sees what any screen has
    // committed, including the second workstation's saves.
    QString stored(const QString &sql) { return scalar(db(), sql); }
    QString column(const QString &eventNo, const QString &col) {
        // The column and the event number are pasted into the SQL text, so col may be any
        // expression, such as several columns joined with ||. Only the test's own constants are
        // passed in.
        return stored(QStringLiteral("SELECT %1 FROM FA010MS WHERE EVENT_NO = '%2'").arg(col, eventNo));
    }
    // The row version proves whether a save landed. A refused save leaves it as read, an accepted
    // save raises it by exactly one, and a contract stored once has version "1".
    QString version(const QString &eventNo) { return column(eventNo, QStringLiteral("ROW_VERSION")); }
    // The lines of a kind as stored: KEY_SEQ/STATUS_CODE/REVISE/CONFIRM in key order.
    QString lines(const QString &table, const QString &eventNo, const QString &where = QString()) {
        // where is appended to the SQL unchanged, so it must start with AND. For example, "AND
        // FUNC_CODE = '3'" keeps only the sports lines of FA013MS. ORDER BY KEY_SEQ makes the
        // joined string comparable across a save.
        db::Query q(db(), QStringLiteral("SELECT KEY_SEQ, STATUS_CODE, REVISE, CONFIRM FROM %1 WHERE EVENT_NO = :e %2 "
                                         "ORDER BY KEY_SEQ")
                              .arg(table, where));
        q.setParam(QStringLiteral("e"), eventNo);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(q.str(QStringLiteral("KEY_SEQ")), q.str(QStringLiteral("STATUS_CODE")),
                            q.str(QStringLiteral("REVISE")), q.str(QStringLiteral("CONFIRM")));
        // Each row becomes KEY_SEQ/STATUS_CODE/REVISE/CONFIRM and the rows are joined with single
        // spaces. Three stored lines give, for example, "1/Y/0/1 2/Y/0/1 3/Y/1/3", and a kind with
        // no lines gives an empty string.
        return out.join(QLatin1Char(' '));
    }
    // Every event number marked in use in FA900MS, sorted. An empty list means no screen holds a
    // number. A single entry equal to the opened number shows that opening a contract marks it.
    QStringList marks() {
        QStringList out;
        db::Query q(db(), QStringLiteral("SELECT USE_EVENT_NO FROM FA900MS ORDER BY USE_EVENT_NO"));
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("USE_EVENT_NO"));
        return out;
    }
    // Changes who is logged in for the checks that read the running employee number: approval
    // authority, the approval password, and who may cancel a contract.
    void login(const QString &empNo) { app::Running().LoginEmpNo = empNo; }
};

// The take-over question's suffix. The box shows the event number followed by this text, so the
// tests compare against the number plus kDailyTakeOver.
const QString kDailyTakeOver = QStringLiteral(" 연회번호는 다른 사용자에 의해 사용중입니다\r\n강제로 종료시키겠습니까?");
// The success box after a save. When a save has to move to another number, the same text is
// followed by a second line that names both numbers.
const QString kDailySaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

} // namespace fai009_daily_ski_test

using namespace fai009_daily_ski_test;

TEST_P(Fai009DailySkiTest, OpensOnAFreshNumberWithOnlyTheContractAndSportsPagesAndItsOwnControls) {
    // The number of FA910MS rows is taken before the screen is shown, to prove that showing a
    // fresh number draws nothing.
    const QString drawn = stored(QStringLiteral("SELECT COUNT(*) FROM FA910MS"));
    TfrmFAI010 *s = showDaily();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("동계 일일스키 연회등록"));
    EXPECT_EQ(s->programId(), QStringLiteral("FAI009"));
    // A fresh number waits, neither recorded nor marked.
    EXPECT_EQ(s->wedt_Event_No->text(), QStringLiteral("4126120006"));
    // A fresh screen stays in search mode, showing the next number without storing or marking it.
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA910MS")), drawn);
    EXPECT_TRUE(marks().isEmpty());

    search(s, kAwaiting);
    ASSERT_FALSE(s->isSearchMode());
    // Only the tab pages still visible are collected. The line-page captions are simplified so
    // that spacing in a caption does not affect the comparison.
    QStringList masterTabs, lineTabs;
    for (int i = 0; i < s->pgc_Master->count(); ++i)
        if (s->pgc_Master->isTabVisible(i))
            masterTabs << s->pgc_Master->tabText(i);
    for (int i = 0; i < s->pgc_Main->count(); ++i)
        if (s->pgc_Main->isTabVisible(i))
            lineTabs << s->pgc_Main->tabText(i).simplified();
    EXPECT_EQ(masterTabs, QStringList{QStringLiteral("연회계약")});
    EXPECT_EQ(lineTabs, QStringList{QStringLiteral("스포츠")});
    // Line pages are indexed one past their LineKind value. With Sports selected, the sports page
    // is current even though it is the only visible line page.
    EXPECT_EQ(s->pgc_Main->currentIndex(), int(LineKind::Sports) + 1);
    // The hidden kinds are loaded all the same.
    EXPECT_GT(grid(LineKind::Sports)->rowCount(), 0);
    // The approval list offers three levels. A stored level outside them, such as "006", leaves
    // the list with no selection after a search.
    EXPECT_EQ(s->Level_Approve->count(), 3);
    EXPECT_EQ(s->Level_Approve->itemText(2), QStringLiteral("003 - 팀장결재요청"));

    // Each control is paired with whether this screen shows it. isVisibleTo(s) judges visibility
    // relative to the screen itself, so a control the daily screen hides reads false.
    const struct {
        QWidget *w;
        bool shown;
    } controls[] = {
        {s->wedt_sphere_gubun, false},    {s->wedt_Market_Gubun1, false}, {s->wedt_Emp_Operating_No, false},
        {s->edt_GuestType, false},        {s->cmb_Ticket_Chk, false},     {s->chkYusNotax, false},
        {s->edt_Block_CancelDate, false}, {s->BitBtn7, false},            {s->BitBtn1, false},
        {s->bbtEventMobileCoupon, false}, {s->bbtMobileCoupon, false},    {s->edt_Admit_Amt, true},
        {s->edt_Tot_Admit_Amt, true},     {s->cmb_Admit_Pay_Code, true},  {s->wedt_Event_Gubun, true},
        {s->wedt_Market_Gubun, true},     {s->bbt_Deposit, true},         {s->bbt_Contract_Cancel, true},
        {s->bbt_Group_Regist, true},      {s->bbt_Staff_Regist, true},    {s->bbt_Approval, true},
        {s->BitBtn5, true},               {s->bbt_EMail, true},
    };
    // The object name is streamed into each failure so that a mismatch names the control.
    for (const auto &c : controls)
        EXPECT_EQ(c.w->isVisibleTo(s), c.shown) << c.w->objectName().toStdString();
    // Every search shows a day-ski group's event kind and market.
    EXPECT_EQ(s->wedt_Event_Gubun->text(), QStringLiteral("002"));
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QStringLiteral("010"));
    EXPECT_EQ(s->sports.useDate->value(), QStringLiteral("20261215"));
    // Every pay method, by code; the comment only with the third one.
    EXPECT_EQ(s->cmb_Admit_Pay_Code->count(), 5);
    s->cmb_Admit_Pay_Code->setCurrentIndex(2);
    EXPECT_TRUE(s->edt_cmb_Admit_Charge->isVisible());
    s->cmb_Admit_Pay_Code->setCurrentIndex(3);
    EXPECT_FALSE(s->edt_cmb_Admit_Charge->isVisible());
    // Entering a line time says how it is written; leaving clears it.
    s->sports.startTime->setFocus();
    settle();
    EXPECT_EQ(s->wlbl_Center_Message->text(), QStringLiteral("시간은 01 ~ 24 시로 입력 합니다."));
    leave(s->sports.startTime);
    EXPECT_EQ(s->wlbl_Center_Message->text(), QString());
}

// 취소(F8) releases the number's mark and leaves the number in its field, so
// that F3 opens the same contract again; the contract screen empties it.
TEST_P(Fai009DailySkiTest, CancelKeepsTheNumberShownAndF3OpensItAgain) {
    TfrmFAI010 *s = openDaily(kAwaiting);
    ASSERT_FALSE(s->isSearchMode());
    // Opening a contract marks its number; the cancel must remove exactly this mark.
    ASSERT_EQ(marks(), QStringList{kAwaiting});
    const QString name = s->wedt_Event_Name->text();
    ASSERT_FALSE(name.isEmpty());
    activate(s);
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F8);
    settle();
    // The cancel asks nothing. Any box it raised would be recorded and fail here with its text.
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->wedt_Event_No->text(), kAwaiting);
    EXPECT_TRUE(s->wedt_Event_Name->text().isEmpty());
    EXPECT_TRUE(marks().isEmpty());
    // The number left in the field by the cancel is enough to reopen the same contract and mark it
    // again.
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->wedt_Event_Name->text(), name);
    EXPECT_EQ(marks(), QStringList{kAwaiting});
    // The daily screen is deleted before the contract screen opens. Otherwise its mark and active
    // window would interfere with the contract screen.
    delete screen;
    screen = nullptr;

    TfrmFAI010 *c = open(kAwaiting);
    activate(c);
    QTest::keyClick(c->wedt_Event_Name, Qt::Key_F8);
    settle();
    EXPECT_TRUE(c->isSearchMode());
    EXPECT_TRUE(c->wedt_Event_No->text().isEmpty()) << "the contract screen empties it";
}

TEST_P(Fai009DailySkiTest, AHandedOverNumberIsTakenOnlyWhenAddressedToThisProgram) {
    // Two hand-overs are queued, one per program id. The daily screen must consume only the one
    // addressed to FAI009.
    app::HandOverList().handOver(QStringLiteral("FAI010"), kApproved);
    app::HandOverList().handOver(QStringLiteral("FAI009"), kAwaiting);
    TfrmFAI010 *s = showDaily();
    EXPECT_EQ(s->wedt_Event_No->text(), kAwaiting);
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("미래교육청 교직원 연수"));
    // take() removes the entry it returns. The FAI009 entry is already gone because the screen
    // took it, while the FAI010 entry is still waiting for the contract screen.
    EXPECT_FALSE(app::HandOverList().take(QStringLiteral("FAI009")).has_value());
    EXPECT_EQ(app::HandOverList().take(QStringLiteral("FAI010")), std::optional<QString>(kApproved));
}

// A mistyped number handed over to either screen opens nothing and marks
// nothing; the month's next contracts are numbered as before.
TEST_P(Fai009DailySkiTest, AMistypedNumberHandedOverOpensNothingOnEitherScreenAndTheMonthGoesOn) {
    // One string carries three facts: FA910MS rows, FA900MS marks, and the highest LAST_EVENT_NO.
    // Any drawn number, stray mark or moved counter changes it. COALESCE keeps the string non-null
    // when FA910MS has no rows.
    const QString marks = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM FA910MS) || '/' || (SELECT COUNT(*) FROM FA900MS) || '/' || "
        "(SELECT COALESCE(MAX(LAST_EVENT_NO), '') FROM FA910MS)");
    const QString before = stored(marks);
    for (const char *program : {"FAI010", "FAI009"}) {
        SCOPED_TRACE(program);
        recorder.clear();
        app::HandOverList().handOver(QString::fromLatin1(program), QStringLiteral("4126129999"));
        // The contract screen is also stored in screen so the deletion at the end of each pass
        // covers it.
        TfrmFAI010 *s = program == QLatin1String("FAI009") ? showDaily() : present(screen = new TfrmFAI010);
        // Exactly one box names the unknown number, and the screen stays in search mode without
        // showing it.
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("등록되지 않은 연회번호입니다: 4126129999")});
        EXPECT_TRUE(s->isSearchMode());
        EXPECT_NE(s->wedt_Event_No->text(), QStringLiteral("4126129999"));
        EXPECT_EQ(stored(marks), before);
        // The bad hand-over is consumed even though nothing opened, so it cannot reopen on the
        // next screen shown.
        EXPECT_FALSE(app::HandOverList().take(QString::fromLatin1(program)).has_value());
        delete screen;
        screen = nullptr;
    }
    // A new contract of the month on each screen: numbered from the month's
    // highest, under the number "신규" showed.
    for (const char *program : {"FAI009", "FAI010"}) {
        SCOPED_TRACE(program);
        TfrmFAI010 *s = program == QLatin1String("FAI009") ? showDaily() : present(screen = new TfrmFAI010);
        // The expected number is read before New is pressed, so the test checks that New shows
        // exactly the number the month's counter gives.
        const QString expected = app::NextEventNo(db());
        s->bbt_New->click();
        settle();
        ASSERT_EQ(s->wedt_Event_No->text(), expected);
        s->wedt_Member_No->setText(QStringLiteral("4000100300"));
        s->wedt_Event_Name->setText(QStringLiteral("미래교육청 일일스키"));
        s->wedt_Cust_Buseo_Name->setText(QStringLiteral("MIRAE SKI"));
        s->wedt_Emp_Contract_No->setText(QStringLiteral("1010002000"));
        s->wedt_Emp_Facing_No->setText(QStringLiteral("1010001000"));
        s->msk_Date_From->setValue(QStringLiteral("20270120"));
        s->msk_Date_To->setValue(QStringLiteral("20270120"));
        s->cmb_Charge_Code->setCurrentIndex(0);
        recorder.clear();
        save(s);
        EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
        EXPECT_EQ(column(expected, QStringLiteral("EVENT_NAME")), QStringLiteral("미래교육청 일일스키"));
        delete screen;
        screen = nullptr;
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO = '4126129999'")), QStringLiteral("0"));
    // Starting from the fresh 4126120006 shown by the first test, the two saved contracts take
    // 4126120006 and 4126120007, so the counter now yields 4126120008. The mistyped 4126129999 was
    // never stored and did not push the month ahead.
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126120008"));
}

TEST_P(Fai009DailySkiTest, TakeOverBetweenTwoWorkstationsLetsExactlyOneSaveLand) {
    // A second connection stands in for a second workstation. Each step on screen b runs with that
    // connection installed and switches back to db() afterwards.
    std::unique_ptr<db::Connection> other = database().openAnother();
    TfrmFAI010 *a = openDaily(kAwaiting);
    ASSERT_FALSE(a->isSearchMode());
    EXPECT_EQ(marks(), QStringList{kAwaiting});

    app::InstallDb(other.get());
    auto b = std::make_unique<TfrmFAI009>();
    present(b.get());
    // "No" keeps the second workstation in search mode.
    recorder.answerNo();
    search(b.get(), kAwaiting);
    // The question shows the number in use followed by the take-over text.
    EXPECT_EQ(recorder.texts(), QStringList{kAwaiting + kDailyTakeOver});
    EXPECT_TRUE(b->isSearchMode());
    // "Yes" takes the number over; the first holder keeps working.
    recorder.clear();
    recorder.answerYes();
    search(b.get(), kAwaiting);
    ASSERT_FALSE(b->isSearchMode());
    app::InstallDb(&db());

    // Both change the event; the first to save lands.
    a->wedt_Event_Name->setText(QStringLiteral("미래교육청 일일스키 A"));
    recorder.clear();
    save(a);
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    app::InstallDb(other.get());
    b->wedt_Event_Name->setText(QStringLiteral("미래교육청 일일스키 B"));
    recorder.clear();
    // b still holds the version it read before a's save, so its save is refused with a single box.
    // Its typed name stays on screen and the stored name remains A.
    save(b.get());
    app::InstallDb(&db());
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.lastText().startsWith(QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다")))
        << recorder.lastText().toStdString();
    EXPECT_EQ(b->wedt_Event_Name->text(), QStringLiteral("미래교육청 일일스키 B"));
    EXPECT_EQ(column(kAwaiting, QStringLiteral("EVENT_NAME")), QStringLiteral("미래교육청 일일스키 A"));

    // Two screens shown at the same moment show the same fresh number; the
    // second to search it takes it over. The first save stores it, the
    // second gets the next number and is told so, never merged into the
    // contract stored meanwhile.
    a->bbtCancel->click();
    settle();
    app::InstallDb(other.get());
    // The other connection is installed before b is destroyed and rebuilt, so b's closing and the
    // new screen both act on the second workstation.
    b.reset();
    b = std::make_unique<TfrmFAI009>();
    present(b.get());
    const QString fresh = b->wedt_Event_No->text();
    app::InstallDb(&db());
    auto a2 = std::make_unique<TfrmFAI009>();
    present(a2.get());
    // Two screens shown before either saves display the same unstored number.
    ASSERT_EQ(a2->wedt_Event_No->text(), fresh);
    search(a2.get(), fresh);
    ASSERT_FALSE(a2->isSearchMode());
    app::InstallDb(other.get());
    recorder.clear();
    recorder.answerYes();
    // a2 searched the number first and holds its mark, so b must take it over with "Yes" before it
    // can work on it.
    search(b.get(), fresh);
    ASSERT_FALSE(b->isSearchMode());
    ASSERT_EQ(recorder.texts(), QStringList{fresh + kDailyTakeOver});
    // Fills the four fields a new contract requires, in the order the required-field checks ask
    // for them.
    auto fill = [](TfrmFAI010 *s, const QString &name) {
        s->wedt_Member_No->setText(QStringLiteral("4000100300"));
        s->wedt_Event_Name->setText(name);
        s->wedt_Emp_Contract_No->setText(QStringLiteral("1010002000"));
        s->wedt_Emp_Facing_No->setText(QStringLiteral("1010001000"));
    };
    fill(b.get(), QStringLiteral("두번째 단말"));
    recorder.clear();
    save(b.get());
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    // b saved first, so the number it showed is the one stored.
    EXPECT_EQ(b->wedt_Event_No->text(), fresh);   // the number shown is kept
    app::InstallDb(&db());
    fill(a2.get(), QStringLiteral("첫번째 단말"));
    recorder.clear();
    save(a2.get());
    // a2's save cannot reuse the number b stored, so it moves one up. For example, 4126120006
    // becomes 4126120007, and the success box names both numbers.
    const QString next = QString::number(fresh.toLongLong() + 1);
    EXPECT_EQ(recorder.texts(),
              QStringList{kDailySaved + QStringLiteral("\r\n연회번호 %1 대신 %2 번으로 저장했습니다.").arg(fresh, next)});
    EXPECT_EQ(a2->wedt_Event_No->text(), next);
    EXPECT_EQ(column(fresh, QStringLiteral("EVENT_NAME")), QStringLiteral("두번째 단말"));
    // Version 1 shows b's contract was stored once and was not overwritten or merged by a2's later
    // save.
    EXPECT_EQ(column(fresh, QStringLiteral("ROW_VERSION")), QStringLiteral("1"));
    EXPECT_EQ(column(next, QStringLiteral("EVENT_NAME")), QStringLiteral("첫번째 단말"));
    a2.reset();

    // A mark of one's own, left behind, still asks.
    a->bbtCancel->click();
    settle();
    // A mark is written directly on a's own connection. A search of that number still raises the
    // take-over question rather than opening silently.
    contracts::MarkEventInUse(db(), kAwaiting, QStringLiteral("I"));
    recorder.clear();
    recorder.answerNo();
    search(a, kAwaiting);
    EXPECT_EQ(recorder.texts(), QStringList{kAwaiting + kDailyTakeOver});
    EXPECT_TRUE(a->isSearchMode());
    // b is destroyed under its own connection again, before db() is installed for the fixture's
    // cleanup.
    app::InstallDb(other.get());
    b.reset();
    app::InstallDb(&db());
}

TEST_P(Fai009DailySkiTest, AContractOfTheContractScreenKeepsWhatThisScreenDoesNotSend) {
    // The contract screen's contract: level "006", the columns this screen
    // has no field for, point flags on its room and seminar lines.
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_DATE = NULL, LEVEL_APPROVE = '006', EVENT_CODE = '001', "
                              "MARKET_CODE = '001', EMP_OPERATING_NO = '10100010', BLOCK_CANCELDATE = '20270701', "
                              "YUS_NOTAX = 'F', RETURNAMT_YN = 'Y', SPHERE_CODE = 'G', MARKET_CODE1 = '002', "
                              "MID_CONFIRM_NO = '10100030', MID_CONFIRM_DATE = '20261211', POINT_CHK = 'Y', "
                              "TICKET_CHK = 'Y' WHERE EVENT_NO = '%1'")
                           .arg(kApproved));
    exec(db(), QStringLiteral("UPDATE BA040MS SET GUEST_TYPE = '703' WHERE MEMBER_NO = '%1'").arg(kApproved));
    exec(db(), QStringLiteral("UPDATE FA011MS SET POINT_CHK = 'Y' WHERE EVENT_NO = '%1'").arg(kApproved));
    exec(db(), QStringLiteral("UPDATE FA012MS SET POINT_CHK = 'Y' WHERE EVENT_NO = '%1'").arg(kApproved));
    // The untouched columns are joined into one string so a single comparison after the save
    // covers them all.
    const QString kept = QStringLiteral("EMP_OPERATING_NO || '/' || BLOCK_CANCELDATE || '/' || YUS_NOTAX || '/' || "
                                        "RETURNAMT_YN || '/' || SPHERE_CODE || '/' || MARKET_CODE1 || '/' || "
                                        "MID_CONFIRM_NO || '/' || MID_CONFIRM_DATE || '/' || POINT_CHK || '/' || TICKET_CHK");
    const QString before = column(kApproved, kept);
    // Room, FA014MS and seminar lines are captured as one string so the hidden kinds can be
    // compared whole after the save.
    const QString linesBefore = lines(QStringLiteral("FA011MS"), kApproved) + '|' +
                                lines(QStringLiteral("FA014MS"), kApproved) + '|' +
                                lines(QStringLiteral("FA012MS"), kApproved);
    const QString v = version(kApproved);

    TfrmFAI010 *s = openDaily(kApproved);
    ASSERT_FALSE(s->isSearchMode());
    // "006" is not among the three offered levels, so nothing is selected.
    EXPECT_EQ(s->Level_Approve->currentIndex(), -1);   // a level the list does not offer
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QString());
    recorder.clear();
    save(s);
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    // The save sends only this screen's columns, so the stored values it has no field for come
    // back unchanged.
    EXPECT_EQ(column(kApproved, kept), before);
    EXPECT_EQ(stored(QStringLiteral("SELECT GUEST_TYPE FROM BA040MS WHERE MEMBER_NO = '%1'").arg(kApproved)),
              QStringLiteral("703"));
    // The saved contract is rewritten to the day-ski event kind and market, 002 and 010, and to
    // level 002, which the list then shows.
    EXPECT_EQ(column(kApproved, QStringLiteral("EVENT_CODE || '/' || MARKET_CODE || '/' || LEVEL_APPROVE")),
              QStringLiteral("002/010/002"));
    EXPECT_EQ(s->Level_Approve->currentText(), QStringLiteral("002 - 파트장결재요청"));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = '%1' AND POINT_CHK <> 'Y'").arg(kApproved)),
              QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA012MS WHERE EVENT_NO = '%1' AND POINT_CHK <> 'Y'").arg(kApproved)),
              QStringLiteral("0"));
    // The hidden kinds are written back as they were loaded.
    EXPECT_EQ(lines(QStringLiteral("FA011MS"), kApproved) + '|' + lines(QStringLiteral("FA014MS"), kApproved) + '|' +
                  lines(QStringLiteral("FA012MS"), kApproved),
              linesBefore);
    // Exactly one save landed on this row.
    EXPECT_EQ(version(kApproved).toLongLong(), v.toLongLong() + 1);
}

TEST_P(Fai009DailySkiTest, GroupLookupNamesTheEventAndAddsASportsLineAtNine) {
    TfrmFAI010 *s = showDaily();
    s->bbt_New->click();
    settle();
    ASSERT_FALSE(s->isSearchMode());
    // A new contract starts on 20261215, the date the later name and sports-line checks rely on.
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20261215"));
    s->wedt_Member_No->setFocus();
    // withLookup's first lambda opens the group lookup with F1, and the second drives the dialog:
    // it searches and chooses group 4000100300.
    lookup_driver::withLookup([&] { QTest::keyClick(s->wedt_Member_No, Qt::Key_F1); },
                              [&](app::TfrmFAH010 &d) {
                                  QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                  lookup_driver::choose(d, QStringLiteral("4000100300"));
                              });
    settle();
    EXPECT_EQ(s->wedt_Member_No->text(), QStringLiteral("4000100300"));
    const QString group = s->wlbl_Member_Name->text();
    ASSERT_FALSE(group.isEmpty());
    // The event name is built from the chosen group's name, a fixed day-ski text and the start
    // date, such as the group name followed by the day-ski text and 20261215.
    EXPECT_EQ(s->wedt_Event_Name->text(), group + QStringLiteral("일일스키20261215"));
    Grid *g = grid(LineKind::Sports);
    ASSERT_EQ(g->rowCount(), 1);
    // One sports line is added: key 1, status Y, the start date and 0900. It is marked revise "1"
    // as a line not yet stored.
    EXPECT_EQ(g->rowCells(0).mid(0, 4), (QStringList{"1", "Y", "20261215", "0900"}));
    EXPECT_EQ(g->cell(0, contracts::fai010::reviseColumn(LineKind::Sports)), QStringLiteral("1"));
    EXPECT_EQ(s->sports.startTime->value(), QStringLiteral("0900"));
    // The lookup's search text is cleared once the dialog closes, so the next lookup starts empty.
    EXPECT_TRUE(app::Running().LookupSearchText.isEmpty());

    // Cancelled: the group stays, the name part is empty, and no second
    // line while the first is incomplete.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Member_No, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) { QTest::keyClick(d.grdR_Help, Qt::Key_F12); });
    settle();
    EXPECT_EQ(s->wedt_Member_No->text(), QStringLiteral("4000100300"));
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("일일스키20261215"));
    EXPECT_EQ(g->rowCount(), 1);

    // "단체등록": the group chosen in the dialog comes back; the name stays.
    recorder.clear();
    // The group dialog is driven modally: part of a name is typed and the field is left with Tab,
    // then the first row's second column is clicked and double-clicked to choose it.
    modal_driver::withModal<contracts::TfrmFAI910>(
        [&] { QTest::mouseClick(s->bbt_Group_Regist, Qt::LeftButton); },
        [&](contracts::TfrmFAI910 &d) {
            d.edt_Group_No->setFocus();
            d.edt_Group_No->setText(QStringLiteral("건설"));
            QTest::keyClick(d.edt_Group_No, Qt::Key_Tab);
            QTableView *view = d.rgr_Member->view();
            const QRect cell = view->visualRect(view->model()->index(0, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        });
    settle();
    EXPECT_EQ(s->wedt_Member_No->text(), QStringLiteral("4000100200"));
    EXPECT_EQ(s->wlbl_Member_Name->text(), QStringLiteral("대한건설"));
    // Choosing a group in this dialog changes the group fields but not the event name.
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("일일스키20261215"));
}

TEST_P(Fai009DailySkiTest, RefusedSavesWriteNothingAndLeaveTheSaveCount) {
    // An approved contract whose event starts tomorrow (frozen from noon
    // two days before), and one outside the freeze.
    exec(db(), QStringLiteral("UPDATE FA010MS SET DATE_FROM = '20261216', DATE_TO = '20261217', SAVE_CNT = 3 "
                              "WHERE EVENT_NO = '%1'").arg(kAwaiting));
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_DATE = '20261214', SAVE_CNT = 3 WHERE EVENT_NO IN ('%1', '%2')")
                   .arg(kAwaiting, kApproved));
    // A stored food line without its time: a cell of a hidden kind.
    exec(db(), QStringLiteral("UPDATE FA013MS SET START_TIME = NULL WHERE EVENT_NO = '%1' AND FUNC_CODE = '1' "
                              "AND KEY_SEQ = 1").arg(kApproved));
    // focus may be empty, in which case focus is not checked. linePage stays -1 unless the refusal
    // must switch to a given line page, again one past its LineKind.
    struct Case {
        const char *what;
        QString eventNo;
        std::function<void(TfrmFAI010 *)> prepare;
        QString message;
        std::function<QWidget *(TfrmFAI010 *)> focus;
        int linePage = -1;
    };
    const QString memo = QStringLiteral("리바이스: 인원 변경");
    // The freeze case uses a new memo and is still refused. The second case changes nothing, so an
    // approved contract is refused for an unchanged revise memo. The third case is refused on the
    // hidden food time and jumps to that page and field.
    const QList<Case> cases = {
        {"freeze", kAwaiting, [&](TfrmFAI010 *s) { s->mem_Remarks->setPlainText(memo); },
         QStringLiteral("행사일자 2일전에는 수정할수 없습니다.\r\n담당 코디파트에 문의하세요"), nullptr},
        {"revise memo unchanged", kApproved, [](TfrmFAI010 *) {}, QStringLiteral("리바이스건을 입력해 주세요"),
         [](TfrmFAI010 *s) { return static_cast<QWidget *>(s->mem_Remarks); }},
        {"cell of a hidden kind", kApproved, [&](TfrmFAI010 *s) { s->mem_Remarks->setPlainText(memo); },
         QStringLiteral("시간 의 입력이 누락됐습니다."),
         [](TfrmFAI010 *s) { return static_cast<QWidget *>(s->fb.startTime); }, int(LineKind::FoodBeverage) + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmFAI010 *s = openDaily(c.eventNo);
        ASSERT_FALSE(s->isSearchMode());
        const QString v = version(c.eventNo);
        c.prepare(s);
        recorder.clear();
        save(s);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        // A refused save leaves the save count of 3 on screen and in the table, and the row
        // version as read.
        EXPECT_EQ(s->edt_Save_Cnt->text(), QStringLiteral("3"));
        EXPECT_EQ(version(c.eventNo), v);
        EXPECT_EQ(column(c.eventNo, QStringLiteral("SAVE_CNT")), QStringLiteral("3"));
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), c.focus(s));
        }
        if (c.linePage >= 0) {
            EXPECT_EQ(s->pgc_Main->currentIndex(), c.linePage);
        }
        // Each case gets a fresh screen, so its mark and state do not carry into the next case.
        delete screen;
        screen = nullptr;
    }

    // The four required fields, in their order, on a new contract.
    TfrmFAI010 *s = showDaily();
    s->bbt_New->click();
    settle();
    const QString fresh = s->wedt_Event_No->text();
    const struct {
        platform::TwEdit *field;
        QString message;
        QString value;
    } required[] = {
        {s->wedt_Member_No, QStringLiteral("* 단체번호 필수입력사항입니다"), QStringLiteral("4000100300")},
        {s->wedt_Event_Name, QStringLiteral("* 연회명 필수입력사항입니다"), QStringLiteral("일일스키")},
        {s->wedt_Emp_Contract_No, QStringLiteral("* 계약직원 필수입력사항입니다"), QStringLiteral("1010002000")},
        {s->wedt_Emp_Facing_No, QStringLiteral("* 대응직원 필수입력사항입니다"), QStringLiteral("1010001000")},
    };
    for (const auto &r : required) {
        SCOPED_TRACE(r.message.toStdString());
        recorder.clear();
        save(s);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{r.message});
        EXPECT_EQ(QApplication::focusWidget(), r.field);
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO = '%1'").arg(fresh)),
                  QStringLiteral("0"));
        r.field->setText(r.value);
    }
    recorder.clear();
    save(s);
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    // A new day-ski contract is stored with kind 002, market 002's neighbour code 010, and level
    // 001.
    EXPECT_EQ(column(fresh, QStringLiteral("EVENT_CODE || '/' || MARKET_CODE || '/' || LEVEL_APPROVE")),
              QStringLiteral("002/010/001"));
}

TEST_P(Fai009DailySkiTest, AnOrdinaryEmployeeCancelsUntilTheFreezeAndTheSaveWritesTheCancel) {
    // 2024001 is no privileged staff member: the contract screen refuses him.
    TfrmFAI010 *s = openDaily(kAwaiting);
    ASSERT_FALSE(s->isSearchMode());
    recorder.clear();
    // A contract that owes and holds nothing is asked about all the same.
    recorder.answerYes();
    QTest::mouseClick(s->bbt_Contract_Cancel, Qt::LeftButton);
    settle();
    EXPECT_EQ(recorder.texts(), (QStringList{QStringLiteral("이 계약의 결재잔액은 0원, 계약금(선수잔액)은 0원입니다.\r\n"
                                                            "계약을 취소하시겠습니까?"),
                                             QStringLiteral("저장 하시면 계약건이 취소 됩니다.")}));
    recorder.clear();
    save(s);
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    // The cancel is written on save, with the same date that approval stamps as CONFIRM_DATE
    // below.
    EXPECT_EQ(column(kAwaiting, QStringLiteral("CANCEL_DATE")), QStringLiteral("20261215"));
    // Every line of the four line tables ends with STATUS_CODE 'N' and REVISE '3', so the query
    // must count none that differ.
    for (const QString &table : {QStringLiteral("FA011MS"), QStringLiteral("FA012MS"), QStringLiteral("FA013MS"),
                                 QStringLiteral("FA014MS")}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EVENT_NO = '%2' AND "
                                        "(STATUS_CODE <> 'N' OR REVISE <> '3')")
                             .arg(table, kAwaiting)),
                  QStringLiteral("0"));
    }
    // The six revise flags of FA010HH are concatenated; each is 3 after the cancel, giving
    // "333333".
    EXPECT_EQ(stored(QStringLiteral("SELECT HOTEL_REVISE || GOLF_REVISE || FB_REVISE || ADDUPJANG_REVISE || "
                                    "SPORTS_REVISE || MARKETING_REVISE FROM FA010HH WHERE EVENT_NO = '%1'")
                         .arg(kAwaiting)),
              QStringLiteral("333333"));

    // An approved contract inside the freeze is refused, and changes nothing.
    delete screen;
    screen = nullptr;
    // The approved contract now starts inside the freeze.
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_DATE = '20261214', DATE_FROM = '20261216', "
                              "DATE_TO = '20261216' WHERE EVENT_NO = '%1'").arg(kApproved));
    s = openDaily(kApproved);
    recorder.clear();
    QTest::mouseClick(s->bbt_Contract_Cancel, Qt::LeftButton);
    settle();
    // The ordinary employee is refused with two boxes, and neither the cancel date nor the confirm
    // date changes on screen.
    EXPECT_EQ(recorder.texts(), (QStringList{QStringLiteral("취소를 할수 없습니다.\r\n계약자 본인만이 계약취소를 할수 있습니다."),
                                             QStringLiteral("계약 취소 처리에 실패 하였습니다.")}));
    EXPECT_EQ(s->msk_Cancel_Date->value(), QString());
    EXPECT_EQ(s->msk_Confirm_Date->value(), QStringLiteral("20261214"));
    // A privileged staff member may cancel it, but not while the group owes
    // the banquet money: he is told how much and what to do first, and
    // nothing is prepared.
    login(QStringLiteral("10100030"));
    recorder.clear();
    QTest::mouseClick(s->bbt_Contract_Cancel, Qt::LeftButton);
    settle();
    // The refusal for money still owed is built from the event number and the amount, here
    // 3900000; the next check spells out the full text.
    EXPECT_EQ(recorder.texts(), QStringList{db::cancelOwedText(kApproved, 3900000)});
    EXPECT_EQ(recorder.texts().value(0),
              QStringLiteral("결재잔액 3,900,000원이 남아 있어 계약을 취소할 수 없습니다: 4126120001\r\n"
                             "먼저 연회정산에서 결재잔액을 받거나, 매출조정으로 매출을 다른 연회로 옮기십시오."));
    EXPECT_EQ(s->msk_Cancel_Date->value(), QString());
    EXPECT_EQ(s->msk_Confirm_Date->value(), QStringLiteral("20261214"));
}

TEST_P(Fai009DailySkiTest, SportsLinesCopiedAndUntouchedAreSavedWithTheirCodes) {
    // The outlet approved the stored sports lines.
    exec(db(), QStringLiteral("UPDATE FA013MS SET CONFIRM = '1', REVISE = '0' WHERE EVENT_NO = '%1' AND FUNC_CODE = '3'")
                   .arg(kApproved));
    TfrmFAI010 *s = openDaily(kApproved);
    ASSERT_FALSE(s->isSearchMode());
    Grid *g = grid(LineKind::Sports);
    ASSERT_EQ(g->rowCount(), 2);
    // Column 13 shows the approval state as text.
    EXPECT_EQ(g->cell(0, 13), QStringLiteral("승인"));
    // The first line copied: numbered after the last, its values, REVISE "1".
    g->setCurrentRow(0);
    // The copy takes the next key, 3 after the stored 1 and 2, and the same values in cells 1
    // through 11, and is marked revise "1".
    QTest::mouseClick(s->copyButtons[int(LineKind::Sports)], Qt::LeftButton);
    settle();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(2, 0), QStringLiteral("3"));
    EXPECT_EQ(g->rowCells(2).mid(1, 11), g->rowCells(0).mid(1, 11));
    EXPECT_EQ(g->cell(2, contracts::fai010::reviseColumn(LineKind::Sports)), QStringLiteral("1"));
    // A stored line stays in the grid; the copy, not stored yet, may go and come again.
    recorder.clear();
    g->setCurrentRow(1);
    // F6 on a stored line does not remove it. The grid keeps three rows, and exactly one box is
    // shown.
    pressKey(Qt::Key_F6);
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(recorder.texts().size(), 1);
    g->setCurrentRow(0);
    recorder.clear();
    // The contract is approved, so a new revise memo is entered; without one the save would be
    // refused.
    s->mem_Remarks->setPlainText(QStringLiteral("리프트 추가"));
    save(s);
    EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
    // Untouched approved lines keep "1"; the copy is new and waits for its outlet.
    EXPECT_EQ(lines(QStringLiteral("FA013MS"), kApproved, QStringLiteral("AND FUNC_CODE = '3'")),
              QStringLiteral("1/Y/0/1 2/Y/0/1 3/Y/1/3"));
}

TEST_P(Fai009DailySkiTest, ApprovalHasNoCreditOrInterimStep) {
    // The third demo contract is paid on credit and waits at level "003".
    const struct {
        const char *what;
        QString approver;
        QString password;
        QStringList boxes;
        QString confirmDate;
    } cases[] = {
        {"no authority", QStringLiteral("2024001"), QString(), {QStringLiteral("결재권자가 아닙니다.")}, QString()},
        {"an interim approver approves at once", QStringLiteral("10100030"), QStringLiteral("3333"),
         {QStringLiteral("저장 하시면 \r\n미래교육청 교직원 연수 건의 결재가 확정됩니다.")}, QStringLiteral("20261215")},
        {"the credit manager on an ordinary level", QStringLiteral("10100060"), QStringLiteral("6666"),
         {QStringLiteral("저장 하시면 \r\n미래교육청 교직원 연수 건의 결재가 확정됩니다.")}, QStringLiteral("20261215")},
        {"a wrong password", QStringLiteral("10100030"), QStringLiteral("0000"),
         {QStringLiteral("비밀번호가 일치하지 않습니다\r\n계약건의 결재를 하실수 없습니다")}, QString()},
    };
    // The key the demo passwords are stored with.
    QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Security]\nPasswordKey=demo-key\n");
    ini.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        login(c.approver);
        TfrmFAI010 *s = openDaily(kAwaiting);
        ASSERT_EQ(s->Level_Approve->code(), QStringLiteral("003"));
        recorder.clear();
        // With no password in a case, the refusal comes without the dialog, so the button is
        // clicked directly.
        if (c.password.isEmpty()) {
            QTest::mouseClick(s->bbt_Approval, Qt::LeftButton);
        } else {
            // Drives the approval dialog: types the password and a remark, then F10 confirms.
            modal_driver::withModal<contracts::TfrmFAI930>(
                [&] { QTest::mouseClick(s->bbt_Approval, Qt::LeftButton); },
                [&](contracts::TfrmFAI930 &d) {
                    d.edt_PassWord->setFocus();
                    QTest::keyClicks(d.edt_PassWord, c.password);
                    d.edt_Remarks->setFocus();
                    d.edt_Remarks->insert(QStringLiteral("확인"));
                    QTest::keyClick(d.edt_Remarks, Qt::Key_F10);
                });
        }
        settle();
        EXPECT_EQ(recorder.texts(), c.boxes);
        EXPECT_EQ(s->msk_Confirm_Date->value(), c.confirmDate);
        // No interim or credit step happens: the level stays 003 and the interim approver stays
        // empty, whatever the approver's role.
        EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("003"));
        EXPECT_EQ(s->wedt_mid_confirm_no->text(), QString());
        if (!c.confirmDate.isEmpty()) {
            recorder.clear();
            save(s);
            EXPECT_EQ(recorder.texts(), QStringList{kDailySaved});
            EXPECT_EQ(column(kAwaiting, QStringLiteral("CONFIRM_DATE || '/' || CONFIRM_EMP_NO || '/' || LEVEL_APPROVE")),
                      QStringLiteral("20261215/%1/003").arg(c.approver));
            // The confirm date is cleared again so the next case starts with an unapproved
            // contract.
            exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_DATE = NULL WHERE EVENT_NO = '%1'").arg(kAwaiting));
        }
        delete screen;
        screen = nullptr;
    }
}

PILO_DB_TEST_SUITE(Fai009DailySkiTest);

// The captions and look-up titles are this screen's own; the contract
// screen keeps its own.
TEST_P(Fai009DailySkiTest, TheDailySkiScreenShowsItsOwnTextsAndTheContractScreenKeepsItsOwn) {
    // Collects the visible, non-empty label texts, judged relative to the screen.
    auto labels = [](QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w) && !l->text().isEmpty())
                out << l->text();
        return out;
    };
    // Opens a lookup with the given button, reads its column titles and closes it with reject so
    // nothing is chosen.
    auto titlesOf = [](TfrmFAI010 *s, QPushButton *button) {
        QStringList titles;
        lookup_driver::withLookup([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                  [&](app::TfrmFAH010 &d) {
                                      for (int c = 0; c < d.grdR_Help->columnCount(); ++c)
                                          titles << d.grdR_Help->headerText(c);
                                      d.reject();
                                  });
        Q_UNUSED(s);
        return titles;
    };
    // Captions that only the daily screen shows; the contract screen must show none of the four
    // checked later.
    const QStringList own = {QStringLiteral("[ 계약 업체정보 ]"), QStringLiteral("(대:"),  QStringLiteral("명"),
                             QStringLiteral("* 결재방법"),       QStringLiteral("* 시장구분"), QStringLiteral("최초접수"),
                             QStringLiteral("정산일자"),         QStringLiteral("정산예상"), QStringLiteral("* 사용일자"),
                             QStringLiteral("* 시     간"),      QStringLiteral("* 영 업 장"), QStringLiteral("* 메     뉴"),
                             QStringLiteral("* 정상단가"),       QStringLiteral("* 판촉단가"), QStringLiteral("* 인     원"),
                             QStringLiteral("스포츠비고"),       QStringLiteral("부서명")};
    // Captions that only the contract screen shows.
    const QStringList theirs = {QStringLiteral("결재방법"), QStringLiteral("* 시장구분2"),
                                QStringLiteral("등록일자"), QStringLiteral("잔액"), QStringLiteral("영문명")};

    TfrmFAI010 *daily = openDaily(kAwaiting);
    ASSERT_FALSE(daily->isSearchMode());
    const QStringList dailyLabels = labels(daily);
    for (const QString &t : own)
        EXPECT_TRUE(dailyLabels.contains(t)) << t.toStdString();
    for (const QString &t : theirs)
        EXPECT_FALSE(dailyLabels.contains(t)) << t.toStdString();
    EXPECT_EQ(daily->lbl_File_Exist->text(), QStringLiteral("[ 첨부파일 있읍니다. ]"));
    EXPECT_EQ(daily->pgc_Master->tabText(3), QStringLiteral("행사 참고자료"));
    EXPECT_EQ(daily->pgc_Main->tabText(3), QStringLiteral("식음료"));
    // The persons of a sports line: three characters.
    EXPECT_EQ(daily->sports.personCnt->maxLength(), 3);
    EXPECT_EQ(titlesOf(daily, daily->bbt_Area_Gubun), (QStringList{QStringLiteral("지역구분"), QStringLiteral("지역구분명")}));
    EXPECT_EQ(titlesOf(daily, daily->bbt_Event_Gubun), (QStringList{QStringLiteral("행사구분"), QStringLiteral("행사구분명")}));
    EXPECT_EQ(titlesOf(daily, daily->bbt_Market_Gubun), (QStringList{QStringLiteral("시장구분"), QStringLiteral("시장구분명")}));
    // Tab goes from the English name ("부서명") on to the customer's name.
    activate(daily);
    daily->wedt_Cust_Buseo_Name->setFocus();
    settle();
    QTest::keyClick(daily->wedt_Cust_Buseo_Name, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), daily->wedt_Cust_Emp_Name);
    delete screen;
    screen = nullptr;

    // The contract screen is built on the same contract to show that its captions, attachment
    // text, field length and lookup titles are unchanged.
    auto *contract = present(screen = new TfrmFAI010);
    search(contract, kAwaiting);
    ASSERT_FALSE(contract->isSearchMode());
    const QStringList contractLabels = labels(contract);
    for (const QString &t : theirs)
        EXPECT_TRUE(contractLabels.contains(t)) << t.toStdString();
    for (const QString &t : {QStringLiteral("[ 계약 업체정보 ]"), QStringLiteral("* 판촉단가"), QStringLiteral("스포츠비고"),
                             QStringLiteral("정산예상")})
        EXPECT_FALSE(contractLabels.contains(t)) << t.toStdString();
    EXPECT_EQ(contract->lbl_File_Exist->text(), QStringLiteral("[ 첨부파일 있습니다. ]"));
    EXPECT_EQ(contract->sports.personCnt->maxLength(), 4);
    EXPECT_EQ(titlesOf(contract, contract->bbt_Area_Gubun), (QStringList{QStringLiteral("코드"), QStringLiteral("코드명")}));
}
