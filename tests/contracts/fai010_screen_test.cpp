// The banquet contract screen driven as a user would, against a seeded
// database: opening a handed-over number, the search's refusal of a wrong
// number, what a finished contract leaves usable, Cancel and Close with the
// number marks, the lookups and name fill-in of the header fields, the
// ski-camp rule, the dates, the overview page and the banner.
#include "app/fah010_lookup_dialog.h"
#include "app/running_values.h"
#include "contracts/fai010_banner.h"
#include "contracts/fai010_screen.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/all_kinds_contract.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/lookup_driver.h"

#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/screen_support.h"
#include "contracts/contracts_programs.h"
#include "app/module_routines.h"
#include "app/zzmain_menus.h"
#include "schema/schema.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fai010_screen_test {

using contracts::TfrmFAI010;
using contracts::fai010::LineKind;
using test_support::PromptRecorder;
using namespace fai010_test;
using namespace lookup_driver;

// Fixture for every screen test below, run once per database engine: each test gets a freshly
// seeded database, its own home directory, a fixed clock and a recorder that takes the screen's
// prompts, and it opens at most one screen, which TearDown deletes unless a test cleared the
// pointer after the screen closed itself.
class Fai010ScreenTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skipped the test (the engine is not available), nothing is seeded
        // or installed; TearDown still runs and finds screen null.
        if (IsSkipped())
            return;
        // Points the application's home at this test's temporary directory, so nothing written
        // there outlives the test or leaks into the next one.
        qputenv("PILO_HOME", home.path().toUtf8());
        seed(db());
        // Seeding comes before installing, so the screen never sees a half-filled database.
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        // The login employee is the one the fixture's contracts name as staff, which is why the
        // staff name of a loaded contract can match the login user name set on the next line.
        r.LoginEmpNo = kLoginEmp;
        r.LoginUserName = QStringLiteral("김영업");
        r.LocalIp = QStringLiteral("10.1.2.3");
        // Clears the text a lookup carries between openings, so a search typed in an earlier test
        // does not prefill the lookups here.
        r.LookupSearchText.clear();
    }
    void TearDown() override {
        // Tests whose screen closed and deleted itself set screen to nullptr first, which turns
        // this into a no-op instead of a second delete.
        delete screen;
        // Destroys objects queued with deleteLater while the database is still installed, before
        // the next line removes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }

    // Creates and shows the screen large enough for its whole layout, then makes it the active
    // window, because QTest key clicks only reach the focused widget of the active window; the
    // wait gives up after two seconds and only records a failure.
    TfrmFAI010 *open() {
        screen = new TfrmFAI010;
        screen->resize(1280, 900);
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        QCoreApplication::processEvents();
        return screen;
    }
    // Puts the number into the field (filled by the lookup on screen) and
    // presses F3.
    void search(const QString &no) {
        // Sets the text directly instead of typing it, so no per-character handler of the number
        // field runs before F3.
        screen->wedt_Event_No->setText(no);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    // Returns every number marked in use, sorted so comparisons with an expected list do not
    // depend on the order rows were inserted.
    QStringList marked() {
        QStringList out;
        db::Query q(db(), QStringLiteral("SELECT USE_EVENT_NO FROM FA900MS ORDER BY USE_EVENT_NO"));
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("USE_EVENT_NO"));
        return out;
    }
    // Row count of the line grid for one kind, read from the open screen; callers must have called
    // open() first.
    int rows(LineKind k) const { return screen->lineGrid(k)->rowCount(); }

    QTemporaryDir home;
    // Keeps the screen's clock fixed, which is why the tests can expect one exact date wherever
    // today's date is filled in.
    FixedClocks clocks;
    PromptRecorder recorder;
    // Installs the recorder for the fixture's lifetime; declared after recorder, so it is built
    // after it and destroyed before it.
    PromptRecorder::Scope scope{recorder};
    // Owned by the fixture; a test that lets the screen close itself must null it.
    TfrmFAI010 *screen = nullptr;
};

} // namespace fai010_screen_test

using namespace fai010_screen_test;

// Opening with handed-over numbers: the screen reads the entry for its own program id and searches
// that number without a key press.
TEST_P(Fai010ScreenTest, SearchLoadsHeaderRemarksAndAllSixKindsOfLines) {
    app::HandOverList().clear();
    // Two entries for two programs, so the test can tell that the screen removed only the one
    // addressed to it.
    app::HandOverList().handOver(QStringLiteral("FAI010"), kOpenEvent);
    app::HandOverList().handOver(QStringLiteral("FFI020"), kApprovedEvent);
    TfrmFAI010 *s = open();
    // The reader took its own entry and left the other program's.
    ASSERT_EQ(app::HandOverList().size(), 1);
    EXPECT_EQ(app::HandOverList().entries().first().text, kApprovedEvent);
    // The hand-over list outlives the screen, so it is emptied here for the tests that follow.
    app::HandOverList().clear();
    // Joining the recorded prompts into the failure message shows which prompt appeared if any
    // did.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->wedt_Event_No->text(), kOpenEvent);
    // A loaded contract leaves search mode: the search panel is disabled and the header fields
    // become editable.
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_FALSE(s->panSearch->isEnabled());
    EXPECT_TRUE(s->wedt_Member_No->isEnabled());

    EXPECT_EQ(s->wedt_Member_No->text(), kGroup);
    EXPECT_EQ(s->wlbl_Member_Name->text(), QStringLiteral("한빛상사"));
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("한빛상사 송년회"));
    EXPECT_EQ(s->wedt_Cust_Buseo_Name->text(), QStringLiteral("Hanbit Year-end Party"));
    // The contract's own values overwrite what the group filled in.
    EXPECT_EQ(s->wedt_Area_Gubun->text(), QStringLiteral("002"));
    EXPECT_EQ(s->wlbl_Area_Gubun->text(), QStringLiteral("강원"));
    EXPECT_EQ(s->wedt_Market_Gubun1->text(), QStringLiteral("02"));
    EXPECT_EQ(s->wlbl_Market_Gubun1->text(), QStringLiteral("관공서"));
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QStringLiteral("012"));
    EXPECT_EQ(s->wlbl_Market_Gubun->text(), QStringLiteral("기업교육"));
    EXPECT_EQ(s->wedt_Event_Gubun->text(), QStringLiteral("101"));
    EXPECT_EQ(s->wlbl_Event_Gubun->text(), QStringLiteral("송년회"));
    EXPECT_EQ(s->wedt_Cust_Emp_Name->text(), QStringLiteral("정과장"));
    EXPECT_EQ(s->wedt_Cust_Tel_No->text(), QStringLiteral("02-555-6666"));
    EXPECT_EQ(s->wedt_Cust_Email->text(), QStringLiteral("jung@hanbit.kr"));
    // The sphere is "G" after every load, whatever was stored.
    EXPECT_EQ(s->wedt_sphere_gubun->text(), QStringLiteral("G"));
    EXPECT_EQ(s->wlbl_sphere_gubun->text(), QStringLiteral("단체"));
    EXPECT_EQ(s->edt_Spare_Point->text(), QStringLiteral("38000"));
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20261228"));
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261229"));
    EXPECT_EQ(s->lbl_Person_Cnt->text(), QStringLiteral("45"));
    // The stored lines in use by the one rule, the unlisted ones included.
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), 5990000);
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 1000000);
    EXPECT_EQ(s->edt_Remain_Amt->value(), 4990000);
    EXPECT_EQ(s->cmb_Charge_Code->currentText(), QStringLiteral("카드"));
    EXPECT_EQ(s->lbl_item->text(), QStringLiteral("002"));
    EXPECT_TRUE(s->Label17->isHidden());
    EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("003"));
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("팀장 결재 요청건"));
    EXPECT_TRUE(s->banner()->isBlinking());
    EXPECT_EQ(s->edt_Save_Cnt->text(), QStringLiteral("2"));
    EXPECT_EQ(s->edt_GuestType->text(), QStringLiteral("320"));
    EXPECT_EQ(s->wlbl_GuestType->text(), QStringLiteral("여행사"));
    EXPECT_TRUE(s->chkYusNotax->isChecked());
    EXPECT_EQ(s->cmb_Ticket_Chk->code(), QStringLiteral("Y"));
    EXPECT_EQ(s->cmb_Tax_Yn->code(), QStringLiteral("N"));
    EXPECT_EQ(s->msk_Accept_Date->value(), QStringLiteral("20261201"));
    EXPECT_EQ(s->msk_Change_Date->value(), QStringLiteral("20261210"));
    // Staff names and the contract staff's block.
    EXPECT_EQ(s->wlbl_Emp_Contract_Name->text(), QStringLiteral("김영업"));
    EXPECT_EQ(s->wlbl_Staff_Tel->text(), QStringLiteral("033-100-2000"));
    EXPECT_EQ(s->wlbl_Staff_Email->text(), QStringLiteral("kim@pilo.kr"));
    EXPECT_EQ(s->wlbl_Emp_Facing_Name->text(), QStringLiteral("박대응"));
    EXPECT_EQ(s->wlbl_Emp_Operating_Name->text(), QStringLiteral("김영업"));
    // Remarks: the REVISE memo and its copy, the section remarks, the reference memo.
    EXPECT_EQ(s->mem_Remarks->toPlainText(), QStringLiteral("인원 5명 추가"));
    EXPECT_EQ(s->mem_Remarks_1->toPlainText(), QStringLiteral("인원 5명 추가"));
    EXPECT_EQ(s->sectionRemarks[int(LineKind::Rooms)]->text(), QStringLiteral("객실은 바다 쪽"));
    EXPECT_EQ(s->sectionRemarks[int(LineKind::FoodBeverage)]->text(), QStringLiteral("한정식 40인"));
    EXPECT_EQ(s->sectionRemarks[int(LineKind::Seminar)]->text(), QStringLiteral("빔 프로젝터"));
    EXPECT_EQ(s->mem_Reference->toPlainText(), QStringLiteral("행사 참고: 무대 설치"));
    // Lines of all six kinds, and the attachment names.
    EXPECT_EQ(rows(LineKind::Rooms), 2);
    EXPECT_EQ(rows(LineKind::Golf), 1);
    EXPECT_EQ(rows(LineKind::FoodBeverage), 1);
    EXPECT_EQ(rows(LineKind::Ancillary), 1);
    EXPECT_EQ(rows(LineKind::Sports), 1);
    EXPECT_EQ(rows(LineKind::Seminar), 1);
    // The checker column joins the checker's name, the check date in parentheses and the note into
    // one cell.
    EXPECT_EQ(s->lineGrid(LineKind::Golf)->cell(0, QStringLiteral("확인자")), QStringLiteral("박확인(20261210)티업 확정"));
    // Footer of column 13 of the rooms grid, a sum the screen shows below its rows.
    EXPECT_EQ(s->lineGrid(LineKind::Rooms)->footerText(13), QStringLiteral("1500000"));
    ASSERT_EQ(s->RealGrid1->rowCount(), 2);
    EXPECT_EQ(s->RealGrid1->cell(1, 0), QStringLiteral("배치도.png"));
    // The "file exists" label stays hidden even though two attachments are listed.
    EXPECT_TRUE(s->lbl_File_Exist->isHidden());
    EXPECT_EQ(s->rdo_Choice->currentText(), QStringLiteral("바이너리"));
    EXPECT_TRUE(s->canRegisterStaff());
    // The number is marked open and recorded.
    EXPECT_EQ(marked(), QStringList{kOpenEvent});
    // The count is 1, so the load writes one row for the number it opened, not one per search.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA910MS WHERE LAST_EVENT_NO = '4126120001'")),
              QStringLiteral("1"));
    // Every button of the contract is offered; Cancel and Close are usable.
    for (QPushButton *b : {s->bbtSave, s->bbt_Deposit, s->bbt_Group_Regist, s->bbt_Append, s->appendButtons[0], s->deleteButtons[0], s->bbt_Approval,
                           s->copyButtons[0], s->BitBtn1, s->BitBtn5, s->BitBtn7, s->bbt_Contract_Cancel,
                           s->bbt_Staff_Regist, s->bbtEventMobileCoupon, s->bbtMobileCoupon})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(s->bbtCancel->isEnabled());
    EXPECT_TRUE(s->bbtClose->isEnabled());
    EXPECT_TRUE(s->property("inEditMode").toBool());
}

// The total is worked out from the stored lines, not read from the stored total column, so a stale
// stored total does not show.
TEST_P(Fai010ScreenTest, TheContractTotalIsItsStoredLinesInUseByTheOneRule) {
    // All six kinds, rooms of several rooms and nights over a weekend; the
    // stored total is stale and the fixture's masters do not know every code
    // (a line the grids cannot list still counts).
    test_support::insertAllKindsContract(db());
    // The contract is inserted before the screen opens, so it is found by an ordinary search, not
    // handed over.
    TfrmFAI010 *s = open();
    search(test_support::kAllKinds.eventNo);
    const qint64 total = test_support::kAllKinds.total;
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), total);
    EXPECT_EQ(s->edt_Remain_Amt->value(), total - test_support::kAllKinds.deposit);
    // Leaving a line grid works the total out again from the grids: the same.
    platform::Grid *rooms = s->lineGrid(LineKind::Rooms);
    // Entering and leaving the rooms grid fires its leave handler, which sums the grids again;
    // both ways must agree.
    rooms->setFocus();
    QCoreApplication::processEvents();
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), total);
}

// Each wrong number is refused with one prompt, and the check runs before the screen clears its
// fields or marks anything.
TEST_P(Fai010ScreenTest, WrongNumberStopsBeforeAnythingIsClearedOrMarked) {
    TfrmFAI010 *s = open();
    for (const QString &no : {QStringLiteral("4212120001"), QStringLiteral("412612000"), QString()}) {
        // Cleared each round, so each number must produce exactly one prompt of its own.
        recorder.clear();
        search(no);
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("연회번호가 잘못되었습니다")}) << no.toStdString();
        EXPECT_TRUE(s->isSearchMode());
    }
    // No number was marked and nothing was recorded in the history table for any of the refused
    // numbers.
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA910MS")), QStringLiteral("0"));
    // Enter in the number field searches as well.
    recorder.clear();
    s->wedt_Event_No->setText(kApprovedEvent);
    s->wedt_Event_No->setFocus();
    // Return with the number field focused takes the same path as F3.
    QTest::keyClick(s->wedt_Event_No, Qt::Key_Return);
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(marked(), QStringList{kApprovedEvent});
}

// A finished contract disables every pushbutton but Cancel and Close, every line edit and grid,
// and the panel; F8 (Cancel) brings back search mode and the next contract opens editable again.
TEST_P(Fai010ScreenTest, FinishedContractLeavesOnlyCancelAndCloseUntilCancel) {
    TfrmFAI010 *s = open();
    search(kFinishedEvent);
    EXPECT_TRUE(s->isFinishedContract());
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("계약 마감건 !"));
    EXPECT_EQ(rows(LineKind::FoodBeverage), 1);
    QStringList usable;
    // Hidden buttons are left out, since only a button shown and enabled can be pressed.
    for (QPushButton *b : s->findChildren<QPushButton *>())
        if (b->isEnabled() && !b->isHidden())
            usable << b->objectName();
    // Sorted because findChildren gives no order to compare against.
    usable.sort();
    EXPECT_EQ(usable, (QStringList{QStringLiteral("bbtCancel"), QStringLiteral("bbtClose")}));
    for (QLineEdit *e : s->findChildren<QLineEdit *>()) {
        // Line edits inside combo boxes are skipped: the lists stay usable, as the charge-code
        // check below shows.
        if (!qobject_cast<QComboBox *>(e->parent())) {
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        }
    }
    for (platform::Grid *g : s->findChildren<platform::Grid *>())
        EXPECT_FALSE(g->isEnabled()) << g->objectName().toStdString();
    EXPECT_FALSE(s->Panel1->isEnabled());
    // The lists and memos of the header stay usable.
    EXPECT_TRUE(s->mem_Remarks->isEnabled());
    EXPECT_TRUE(s->cmb_Charge_Code->isEnabled());

    // F3 and F2 do nothing; F8 gives the screen back.
    s->mem_Remarks->setFocus();
    // F3 and F2 belong to disabled buttons here, so they must not act and must not prompt.
    QTest::keyClick(s->mem_Remarks, Qt::Key_F3);
    QTest::keyClick(s->mem_Remarks, Qt::Key_F2);
    EXPECT_TRUE(recorder.empty());
    s->mem_Remarks->setFocus();
    QTest::keyClick(s->mem_Remarks, Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    // Cancel released the finished contract's mark.
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_TRUE(s->bbtSearch->isEnabled());
    EXPECT_TRUE(s->bbt_New->isEnabled());
    // Searching a contract that is not finished re-enables what the finished one disabled.
    search(kOpenEvent);
    EXPECT_FALSE(s->isFinishedContract());
    EXPECT_TRUE(s->Panel1->isEnabled());
    EXPECT_TRUE(s->wedt_Event_Name->isEnabled());
    EXPECT_TRUE(s->lineGrid(LineKind::Rooms)->isEnabled());
}

TEST_P(Fai010ScreenTest, HotKeysOfTheUsableButtonsWorkOnAFinishedContract) {
    // The keys go where the focus is after the search, as a user's would.
    auto press = [this](Qt::Key key) {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : screen, key);
        QCoreApplication::processEvents();
    };
    TfrmFAI010 *s = open();
    search(kFinishedEvent);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->isFinishedContract());
    QWidget *f = QApplication::focusWidget();
    // The keys only mean something if the search left focus on an enabled control of this screen.
    ASSERT_TRUE(f && s->isAncestorOf(f) && f->isEnabled());
    press(Qt::Key_F3);
    press(Qt::Key_F2);
    EXPECT_TRUE(recorder.empty());
    EXPECT_TRUE(s->isFinishedContract());
    press(Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_TRUE(marked().isEmpty());

    // Searching again marks the finished number again, so F12 has a mark to release.
    search(kFinishedEvent);
    QCoreApplication::processEvents();
    ASSERT_EQ(marked(), QStringList{kFinishedEvent});
    // F12 is Close: the screen closes, deletes itself and releases its mark.
    press(Qt::Key_F12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen = nullptr;   // closed on its own, it ended itself
    EXPECT_TRUE(marked().isEmpty());
}

// Enter and Tab both move focus down the header's columns in the listed order; lists always get
// Tab, since Enter belongs to an open list.
TEST_P(Fai010ScreenTest, EnterAndTabGoDownEachColumnOfTheHeader) {
    TfrmFAI010 *s = open();
    search(kOpenEvent);
    QCoreApplication::processEvents();
    const QList<QWidget *> expected = {
        s->wedt_Member_No,     s->wedt_Event_Name,      s->wedt_Cust_Buseo_Name, s->msk_Date_From,
        s->msk_Date_To,        s->edt_Adult_Cnt,        s->edt_Child_Cnt,        s->cmb_Charge_Code,
        s->wedt_Cust_Emp_Name, s->wedt_Cust_Tel_No,     s->wedt_Cust_Mobile_No,  s->wedt_Cust_Fax_No,
        s->wedt_Cust_Email,    s->wedt_Event_Gubun,     s->wedt_Area_Gubun,      s->wedt_sphere_gubun,
        s->wedt_Market_Gubun1, s->wedt_Market_Gubun,    s->edt_GuestType,        s->cmb_Ticket_Chk,
        s->chkYusNotax,        s->wedt_Emp_Contract_No, s->wedt_Emp_Facing_No,   s->wedt_Emp_Operating_No};
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        // Each key starts on the first page at the group number field, so both walks begin from
        // the same place.
        s->pgc_Master->setCurrentIndex(0);
        s->wedt_Member_No->setFocus();
        QCoreApplication::processEvents();
        QStringList walked;
        // The focused widget is recorded before each press, so walked has one entry per expected
        // field, the last press moving past the list.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QWidget *f = QApplication::focusWidget();
            walked << (f ? f->objectName() : QStringLiteral("(none)"));
            // Enter in a list is the list's own key; Tab leaves it.
            QTest::keyClick(f, qobject_cast<QComboBox *>(f) ? Qt::Key_Tab : key);
            QCoreApplication::processEvents();
        }
        QStringList want;
        for (QWidget *w : expected)
            want << w->objectName();
        EXPECT_EQ(walked, want);
        // Cleared so prompts from the walk with one key cannot affect the other.
        recorder.clear();
    }
}

// Lays the screen out inside a main window, as a tab under a menu bar, at 1024 x 746, and checks
// that header controls fit, do not overlap, keep their places when the credit details appear, and
// that the history tabs and overview grids are readable.
TEST_P(Fai010ScreenTest, HeaderIsWholeAtTheFramesSmallestSizeAndStaysPutWhenAChoiceShowsMore) {
    // Hosted as the frame hosts it: in a tab under a menu bar, at 1024 x 746.
    QMainWindow frame;
    // A menu bar takes height from the window, as it does in the frame.
    frame.menuBar()->addMenu(QStringLiteral("창(&W)"));
    auto *tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    frame.setCentralWidget(tabs);
    screen = new TfrmFAI010;
    tabs->addTab(screen, QStringLiteral("연회계약등록"));
    frame.resize(1024, 746);
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Exposure is awaited instead of activation: the checks here are about geometry, not key
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, 2000));
    QCoreApplication::processEvents();
    TfrmFAI010 *s = screen;
    s->wedt_Event_No->setText(kOpenEvent);
    s->wedt_Event_No->setFocus();
    // F3 is sent with focus on the number field, because key clicks go to the focus widget.
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    QCoreApplication::processEvents();
    ASSERT_FALSE(s->isSearchMode());
    // The frame's minimum width hint must not exceed 1024, and the window must really be 1024
    // wide.
    EXPECT_LE(frame.minimumSizeHint().width(), 1024);
    EXPECT_EQ(frame.width(), 1024);

    // Every shown control of the header lies inside its block and beside,
    // never over, its neighbours; every caption shows its whole text.
    QList<QWidget *> shown;
    // Gathers the leaf controls: skips hidden widgets, group boxes whose children are checked
    // themselves, parts inside combo boxes and plain QWidget containers.
    for (QWidget *w : s->tabContract->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->inherits("QGroupBox") || !w->parentWidget() ||
            qobject_cast<QComboBox *>(w->parentWidget()) || qstrcmp(w->metaObject()->className(), "QWidget") == 0)
            continue;
        // Viewports and scroll bars of scroll areas are parts of their area, which is checked as
        // one control.
        if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()) || w->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        // Children of plain text edits, and their children, belong to the text edit too.
        if (!w->parentWidget()->inherits("QWidget") || w->parentWidget()->inherits("QPlainTextEdit") ||
            w->parentWidget()->parentWidget()->inherits("QPlainTextEdit"))
            continue;
        shown << w;
    }
    // More than 60 controls must pass the filter; a filter that dropped most of them would make
    // the checks below pass on nothing.
    ASSERT_GT(shown.size(), 60);
    const QRect page = s->tabContract->rect();
    for (QWidget *w : shown) {
        // Maps each control's top-left into the contract page, so controls under different parents
        // are compared in one coordinate space.
        const QRect r(w->mapTo(s->tabContract, QPoint(0, 0)), w->size());
        EXPECT_TRUE(page.contains(r)) << w->objectName().toStdString() << " " << w->metaObject()->className();
        // Caption width is checked for labels with text, except the screen's own TwLabel class.
        if (auto *l = qobject_cast<QLabel *>(w); l && !qobject_cast<platform::TwLabel *>(w) && !l->text().isEmpty()) {
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->text().toStdString();
        }
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        }
    }
    // Every pair is compared once; a control and its ancestor are skipped because a child lies
    // inside its parent by design.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i], *b = shown[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(s->tabContract, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(s->tabContract, QPoint(0, 0)), b->size());
            EXPECT_FALSE(ra.intersects(rb)) << a->objectName().toStdString() << " over " << b->objectName().toStdString();
        }
    // A date field shows a whole date.
    for (platform::TwMaskEdit *d : {s->msk_Date_From, s->msk_Date_To, s->msk_Accept_Date, s->edt_Block_CancelDate})
        EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 8)
            << d->objectName().toStdString();

    // The staff member's e-mail address shows whole: a line of its own.
    s->wlbl_Staff_Email->setText(QStringLiteral("sales.team01@pilo.example"));
    // The long address must fit its label's contents rectangle.
    EXPECT_GE(s->wlbl_Staff_Email->contentsRect().width(),
              s->wlbl_Staff_Email->fontMetrics().horizontalAdvance(s->wlbl_Staff_Email->text()));

    // Choosing the credit pay method shows its details where their place was kept.
    QMap<QWidget *, QRect> before;
    // Positions are taken before the change so each control can be compared with its own earlier
    // rectangle.
    for (QWidget *w : shown)
        before.insert(w, QRect(w->mapTo(s->tabContract, QPoint(0, 0)), w->size()));
    // indexOfCode gives -1 for an unknown code, which the assert stops on before the index is
    // used.
    const int credit = s->cmb_Charge_Code->indexOfCode(QStringLiteral("004"));
    ASSERT_GE(credit, 0);
    s->cmb_Charge_Code->setCurrentIndex(credit);
    QCoreApplication::processEvents();
    // The credit details appear on the choice; the loop after it proves nothing else moved to make
    // room.
    ASSERT_TRUE(s->edt_cmb_Admit_Charge->isVisible());
    for (QWidget *w : shown)
        EXPECT_EQ(QRect(w->mapTo(s->tabContract, QPoint(0, 0)), w->size()), before.value(w))
            << w->objectName().toStdString();

    // The six history tabs stand on top, each caption whole and in sight.
    s->pgc_Master->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTabBar *bar = s->pgc_Sub->tabBar();
    // Tabs on top; every tab's rectangle must lie in the bar and be wide enough for its caption.
    EXPECT_EQ(s->pgc_Sub->tabPosition(), QTabWidget::North);
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
    }

    // The overview shows at least two lines of every kind it lists.
    s->pgc_Master->setCurrentIndex(0);
    s->pgc_Main->setCurrentIndex(0);
    QCoreApplication::processEvents();
    int listed = 0;
    // Kinds whose overview panel is hidden have no lines and are skipped.
    for (LineKind k : contracts::fai010::lineKinds()) {
        if (s->overviewPanels[int(k)]->isHidden())
            continue;
        ++listed;
        platform::Grid *og = s->overviewGrid(k);
        // The viewport must be at least one and a half rows high; for a row height of 22 that is
        // 33 pixels.
        EXPECT_GE(og->view()->viewport()->height(), og->rowHeight() * 3 / 2) << int(k);
        // A date cell is never cut.
        const int dateColumn = 2;   // after the number and the use flag
        ASSERT_EQ(og->column(dateColumn).type, platform::DataType::Date);
        // The date column's width must exceed the text of its first row's date by 6 pixels; this
        // reads row 0, so a listed kind must have a row.
        EXPECT_GE(og->view()->columnWidth(dateColumn),
                  og->view()->fontMetrics().horizontalAdvance(
                      og->model()->index(0, dateColumn).data(Qt::DisplayRole).toString()) + 6)
            << int(k);
    }
    // More than one kind must have been listed, or the checks above covered only one grid.
    EXPECT_GT(listed, 1);
    // The screen is a child of the tab widget owned by the stack-local frame, so it is deleted
    // here and nulled, leaving TearDown nothing to delete once the frame is gone.
    delete screen;
    screen = nullptr;
}

// Cancel releases the mark and clears every field, grid, attachment list and overview panel, so
// nothing of this contract remains when the next one is loaded.
TEST_P(Fai010ScreenTest, CancelReleasesTheMarkAndNothingOfAContractShowsOnTheNext) {
    TfrmFAI010 *s = open();
    search(kOpenEvent);
    ASSERT_EQ(marked(), QStringList{kOpenEvent});
    // F8 pressed on an ordinary header field cancels as well.
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(s->wedt_Event_No->text(), QString());
    EXPECT_EQ(s->wedt_Event_Name->text(), QString());
    EXPECT_EQ(s->wlbl_Member_Name->text(), QString());
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QString());
    EXPECT_FALSE(s->banner()->isBlinking());
    EXPECT_FALSE(s->chkYusNotax->isChecked());
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    for (LineKind k : contracts::fai010::lineKinds()) {
        EXPECT_EQ(rows(k), 0);
        EXPECT_TRUE(s->overviewPanels[int(k)]->isHidden());
    }
    // Cancel returns the main page control to its first page.
    EXPECT_EQ(s->pgc_Main->currentIndex(), 0);
    EXPECT_FALSE(s->property("inEditMode").toBool());

    // The next contract shows nothing of this one.
    search(kApprovedEvent);
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("동해산업 세미나"));
    EXPECT_EQ(s->wlbl_Member_Name->text(), QStringLiteral("동해산업"));
    // These fields are stored empty for this contract, and the load shows them empty instead of
    // filling them from the group.
    EXPECT_EQ(s->wedt_Cust_Emp_Name->text(), QString());    // stored empty, not the group's
    EXPECT_EQ(s->wedt_Cust_Email->text(), QString());
    EXPECT_EQ(s->mem_Remarks->toPlainText(), QString());
    EXPECT_EQ(s->mem_Reference->toPlainText(), QString());
    EXPECT_EQ(s->sectionRemarks[0]->text(), QString());
    EXPECT_EQ(s->wlbl_Staff_Tel->text(), QString());
    EXPECT_EQ(s->wlbl_Emp_Contract_Name->text(), QString());
    EXPECT_EQ(s->edt_Save_Cnt->text(), QString());
    EXPECT_FALSE(s->chkYusNotax->isChecked());
    EXPECT_EQ(s->edt_GuestType->text(), QString());
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    EXPECT_EQ(rows(LineKind::Rooms), 0);
    // An approved contract is shown at the first level, its pay method credit.
    EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("001"));
    EXPECT_EQ(s->msk_Confirm_Date->value(), QStringLiteral("20261210"));
    // The confirm date the screen loaded is kept apart from the field, which shows the same value.
    EXPECT_EQ(s->loadedConfirmDate(), QStringLiteral("20261210"));
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("계약 결재건 !"));
    EXPECT_EQ(s->lbl_item->text(), QStringLiteral("004"));
    EXPECT_FALSE(s->Label17->isHidden());
    EXPECT_FALSE(s->edt_cmb_Admit_Charge->isHidden());
}

// Closing with the mouse deletes the screen later; flushing deferred deletes makes the release
// happen before the check.
TEST_P(Fai010ScreenTest, CloseReleasesTheMark) {
    TfrmFAI010 *s = open();
    search(kOpenEvent);
    ASSERT_EQ(marked(), QStringList{kOpenEvent});
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nulled so TearDown does not delete the screen again.
    screen = nullptr;   // closed on its own, it ended itself
    EXPECT_TRUE(marked().isEmpty());
}

TEST_P(Fai010ScreenTest, CloseAsksOnlyWhenTheShownContractDiffersFromTheLoadedOne) {
    TfrmFAI010 *s = open();
    // QPointer becomes null when the screen is destroyed, which is how the test tells whether
    // Close really closed it.
    QPointer<TfrmFAI010> alive(s);
    search(kOpenEvent);
    // A screen just loaded has nothing unsaved.
    EXPECT_FALSE(s->hasUnsavedChanges());
    s->mem_Reference->setFocus();
    // One typed character makes the shown contract differ from the loaded one.
    QTest::keyClicks(s->mem_Reference, QStringLiteral("x"));
    EXPECT_TRUE(s->hasUnsavedChanges());
    // No keeps the screen, what was typed and the number's mark.
    recorder.clear();
    // The recorder answers the next question with No.
    recorder.answerNo();
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The question text is built by the same routine the screen uses, with the screen's title.
    const QString question = app::UnsavedInputQuestion(QStringLiteral("연회계약등록"));
    EXPECT_EQ(recorder.texts(), QStringList{question});
    // After No, the screen must still exist before its fields are read.
    ASSERT_TRUE(alive);
    EXPECT_TRUE(s->mem_Reference->toPlainText().contains(QLatin1Char('x')));
    EXPECT_EQ(marked(), QStringList{kOpenEvent});
    // Yes closes it and releases the mark.
    recorder.answerYes();
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen = nullptr;
    EXPECT_TRUE(alive.isNull());
    // The recorder was not cleared, so it holds the No question and the Yes question.
    EXPECT_EQ(recorder.texts(), (QStringList{question, question}));
    EXPECT_TRUE(marked().isEmpty());
}

// A contract whose group is not a ski-camp group but whose stored market code is the ski-camp one
// is refused during the load; a ski-camp group then accepts only the ski-camp code, checked when
// three characters are typed or when two are left.
TEST_P(Fai010ScreenTest, OrdinaryGroupStoredWithTheSkiCampCodeIsRefusedDuringTheLoad) {
    TfrmFAI010 *s = open();
    // A text set before the search, to show that the load leaves the banner text alone at this
    // level.
    s->wlbl_Top_Msg->setText(QStringLiteral("이전 문구"));
    search(kSkiCodeEvent);
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("스키캠프 단체가 아닙니다.\r\n스키캠프 단체를 확인하시고 다시 입력하세요.")});
    // The refused code and its name are cleared from the header.
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QString());
    EXPECT_EQ(s->wlbl_Market_Gubun->text(), QString());
    // Level "007" keeps what the banner showed.
    EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("007"));
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("이전 문구"));

    // For a ski-camp group a typed code is tested once complete, or when
    // the field is left.
    recorder.clear();
    // setText fires the group fill, which puts the group's ski-camp code in the market field.
    s->wedt_Member_No->setText(kSkiCampGroup);
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QStringLiteral("024"));   // filled from the group, accepted
    EXPECT_EQ(s->wlbl_Market_Gubun->text(), QStringLiteral("스키캠프"));
    s->wedt_Market_Gubun->setFocus();
    s->wedt_Market_Gubun->clear();
    // Two characters are not yet a whole code, so nothing is checked.
    QTest::keyClicks(s->wedt_Market_Gubun, QStringLiteral("02"));
    EXPECT_TRUE(recorder.empty());
    // The third character makes the code complete, so it is checked, refused and cleared.
    QTest::keyClicks(s->wedt_Market_Gubun, QStringLiteral("5"));
    const QString campRefusal = QStringLiteral("스키캠프 단체는 스키캠프 코드를 입력해야 합니다.\r\n확인하시고 다시 입력하세요.");
    EXPECT_EQ(recorder.texts(), QStringList{campRefusal});
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QString());
    recorder.clear();
    // The whole ski-camp code typed passes and fills its name.
    QTest::keyClicks(s->wedt_Market_Gubun, QStringLiteral("024"));
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(s->wlbl_Market_Gubun->text(), QStringLiteral("스키캠프"));
    // One character is accepted; two that are left are refused.
    s->wedt_Market_Gubun->clear();
    // Leaving the field with one character passes the check and keeps the character.
    QTest::keyClicks(s->wedt_Market_Gubun, QStringLiteral("0"));
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QStringLiteral("0"));
    s->wedt_Market_Gubun->setFocus();
    // With a second character the field holds two on leaving, which is refused and cleared.
    QTest::keyClicks(s->wedt_Market_Gubun, QStringLiteral("1"));
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.texts(), QStringList{campRefusal});
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QString());
}

// Each lookup fills its code field and the name beside it, and choosing a group also replaces the
// contact and classification fields; a cancelled lookup changes nothing.
TEST_P(Fai010ScreenTest, LookupsFillCodeAndNameAndTheGroupFillsItsContactData) {
    TfrmFAI010 *s = open();
    search(kOpenEvent);
    recorder.clear();

    // "지역구분" searches at once.
    withLookup([&] { QTest::mouseClick(s->bbt_Area_Gubun, Qt::LeftButton); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(d.lbl_Help_Form->text(), QStringLiteral("지역구분"));
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{"001", "002"}));
                   choose(d, QStringLiteral("001"));
               });
    EXPECT_EQ(s->wedt_Area_Gubun->text(), QStringLiteral("001"));
    EXPECT_EQ(s->wlbl_Area_Gubun->text(), QStringLiteral("서울"));

    // "단체번호" waits for a search; groups past their end date are not offered.
    s->wedt_Member_No->setFocus();
    // F1 in a code field opens its lookup.
    withLookup([&] { QTest::keyClick(s->wedt_Member_No, Qt::Key_F1); },
               [&](app::TfrmFAH010 &d) {
                   // This lookup lists nothing until its own search button is pressed.
                   EXPECT_EQ(d.grdR_Help->rowCount(), 0);
                   QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{"4000000001", "4000000002", "4000527370"}));
                   choose(d, kGroup2);
               });
    EXPECT_EQ(s->wedt_Member_No->text(), kGroup2);
    EXPECT_EQ(s->wlbl_Member_Name->text(), QStringLiteral("동해산업"));
    // The group replaces what was typed before.
    EXPECT_EQ(s->wedt_Cust_Emp_Name->text(), QStringLiteral("최대리"));
    EXPECT_EQ(s->wedt_Cust_Tel_No->text(), QStringLiteral("033-333-4444"));
    EXPECT_EQ(s->wedt_Cust_Email->text(), QString());
    EXPECT_EQ(s->wedt_Area_Gubun->text(), QStringLiteral("002"));
    EXPECT_EQ(s->wedt_Market_Gubun1->text(), QStringLiteral("02"));
    EXPECT_EQ(s->wedt_Market_Gubun->text(), QStringLiteral("012"));
    EXPECT_EQ(s->wlbl_Market_Gubun->text(), QStringLiteral("기업교육"));
    // A group without spare points shows 0, replacing the previous group's value.
    EXPECT_EQ(s->edt_Spare_Point->text(), QStringLiteral("0"));

    // Staff: "003" dealers are not offered; the contract staff brings the block.
    s->wedt_Emp_Contract_No->setFocus();
    withLookup([&] { QTest::keyClick(s->wedt_Emp_Contract_No, Qt::Key_F1); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(d.lbl_Help_Form->text(), QStringLiteral("계약직원"));
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{kContractStaff, kFacingStaff}));   // by name
                   choose(d, kFacingStaff);
               });
    EXPECT_EQ(s->wedt_Emp_Contract_No->text(), kFacingStaff);
    EXPECT_EQ(s->wlbl_Emp_Contract_Name->text(), QStringLiteral("박대응"));
    // The chosen staff member has no telephone, so the block is cleared and the previous staff's
    // number is not left behind.
    EXPECT_EQ(s->wlbl_Staff_Tel->text(), QString());

    // A cancelled lookup leaves the field as it was.
    withLookup([&] { QTest::mouseClick(s->bbt_Market_Gubun1, Qt::LeftButton); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{"01", "02"}));   // markets of sphere "G"
                   // F12 in the lookup grid closes it without a choice.
                   QTest::keyClick(d.grdR_Help, Qt::Key_F12);
               });
    EXPECT_EQ(s->wedt_Market_Gubun1->text(), QStringLiteral("02"));

    // Typing a group number runs the fill at every character.
    s->wedt_Member_No->clear();
    EXPECT_EQ(s->wedt_Cust_Emp_Name->text(), QString());
    // keyClicks types one character at a time; the fill runs at each, and the name and contact
    // appear once the whole number is in.
    QTest::keyClicks(s->wedt_Member_No, kGroup);
    EXPECT_EQ(s->wlbl_Member_Name->text(), QStringLiteral("한빛상사"));
    EXPECT_EQ(s->wedt_Cust_Emp_Name->text(), QStringLiteral("이총무"));
    EXPECT_EQ(s->edt_Spare_Point->text(), QStringLiteral("38000"));
    // No character of the group number typed along the way produced a prompt.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

// An empty event date takes the clock's today on entering it; leaving the start date checks the
// three-day rule for an approved contract, and an end before the start is refused.
TEST_P(Fai010ScreenTest, EventDatesTodayWhenEnteredEmptyAndTheirChecks) {
    TfrmFAI010 *s = open();
    search(kApprovedEvent);
    recorder.clear();
    // Both dates emptied, so entering the start field has something to fill.
    s->msk_Date_From->setValue(QString());
    s->msk_Date_To->setValue(QString());
    s->msk_Date_From->setFocus();
    QCoreApplication::processEvents();
    // Today from the fixed clock, with its weekday label filled too.
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20261215"));
    EXPECT_FALSE(s->lbl_Date_From_Week->text().isEmpty());
    // An approved contract whose start is not after today: the three-day rule.
    s->msk_Date_To->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("행사 3일전에 연회등록을 해야합니다. 행사일자를 확인하세요.")});
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261215"));
    recorder.clear();
    // A start after the end typed next, so leaving the end date finds the range reversed.
    s->msk_Date_From->setValue(QStringLiteral("20261230"));
    s->msk_Date_To->setFocus();
    QCoreApplication::processEvents();
    s->msk_Date_To->setValue(QStringLiteral("20261229"));
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("일자범위가 잘못되었습니다.")});
}

// On a new contract the end date follows the start date until it has been typed itself, and a
// click anywhere in a date field lets a whole date be typed over it.
TEST_P(Fai010ScreenTest, EventDatesAreTypedWhereverTheClickLandsAndTheEndFollowsTheStart) {
    TfrmFAI010 *s = open();
    // A new contract starts with both event dates empty.
    QTest::mouseClick(s->bbt_New, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->msk_Date_To->value().isEmpty());
    recorder.clear();
    // The end date entered first gets today, as every empty event date does;
    // it was not typed, so it still follows the start date.
    s->msk_Date_To->setFocus();
    QCoreApplication::processEvents();
    // Filled with today on entry, yet still counted as not typed.
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261215"));
    // A click at the right end of the start date (today is put in and
    // selected), then the whole date typed.
    auto clickAtEnd = [](QWidget *w) {
        // The click lands 4 pixels from the right edge, where a cursor would otherwise fall after
        // the text.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
        QCoreApplication::processEvents();
    };
    clickAtEnd(s->msk_Date_From);
    QTest::keyClicks(s->msk_Date_From, QStringLiteral("20261219"));
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20261219"));
    // Tab leaves it: the end date, still empty, follows.
    QTest::keyClick(s->msk_Date_From, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261219"));
    EXPECT_FALSE(s->lbl_Date_To_Week->text().isEmpty());
    // The end date clicked in its middle takes the whole date typed too.
    QTest::mouseClick(s->msk_Date_To, Qt::LeftButton, {}, QPoint(s->msk_Date_To->width() / 2, s->msk_Date_To->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(s->msk_Date_To, QStringLiteral("20261221"));
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261221"));
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    // A start date changed later leaves the end date typed alone.
    s->msk_Date_From->setFocus();
    // Once the end date was typed, a later start date does not overwrite it.
    s->msk_Date_From->setValue(QStringLiteral("20261220"));
    s->wedt_Event_Name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20261221"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

// The overview page lists only the kinds that have lines, and after a cancel and a second load the
// views' row headers match their grids' row counts.
TEST_P(Fai010ScreenTest, OverviewShowsTheKindsThatHaveLines) {
    TfrmFAI010 *s = open();
    search(kFinishedEvent);
    EXPECT_EQ(s->pgc_Main->currentIndex(), 0);
    for (LineKind k : contracts::fai010::lineKinds())
        EXPECT_EQ(s->overviewPanels[int(k)]->isHidden(), k != LineKind::FoodBeverage);
    EXPECT_EQ(s->overviewGrid(LineKind::FoodBeverage)->rowCount(), 1);
    // The food and beverage overview has 14 columns; column 7 of its one row holds the menu name.
    EXPECT_EQ(s->overviewGrid(LineKind::FoodBeverage)->columnCount(), 14);
    EXPECT_EQ(s->overviewGrid(LineKind::FoodBeverage)->cell(0, 7), QStringLiteral("한정식 코스"));

    // What the views show, after the contract was opened a second time.
    s->mem_Remarks->setFocus();
    // Cancel first, so the second load starts from an empty screen.
    QTest::keyClick(s->mem_Remarks, Qt::Key_F8);
    search(kOpenEvent);
    for (LineKind k : contracts::fai010::lineKinds()) {
        // A view's vertical header count equals the grid's rows, in the line grids and in the
        // overview grids.
        EXPECT_EQ(s->lineGrid(k)->view()->verticalHeader()->count(), rows(k));
        EXPECT_EQ(s->overviewGrid(k)->view()->verticalHeader()->count(), rows(k));
        EXPECT_FALSE(s->overviewPanels[int(k)]->isHidden());
    }
    // The attachment grid's view shows both attachments.
    EXPECT_EQ(s->RealGrid1->view()->verticalHeader()->count(), 2);
}

// Each tick switches the banner colour, so two ticks bring back the first colour, and the colour
// is either red or white.
TEST_P(Fai010ScreenTest, BannerBlinksRedAndWhite) {
    TfrmFAI010 *s = open();
    search(kOpenEvent);
    contracts::fai010::ContractBanner *b = s->banner();
    const QColor first = b->colour();
    b->tick();
    EXPECT_NE(b->colour(), first);
    b->tick();
    EXPECT_EQ(b->colour(), first);
    EXPECT_TRUE(b->colour() == contracts::fai010::ContractBanner::red() ||
                b->colour() == contracts::fai010::ContractBanner::white());
}

// Runs every Fai010ScreenTest once on SQLite and once on PostgreSQL, with the engine in each
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Fai010ScreenTest,
                         ::testing::Values(test_support::Engine::Sqlite, test_support::Engine::Postgres),
                         test_support::EngineParamName());

// New takes the next free number, marks and records it at once, and fills the defaults of an empty
// contract.
TEST_P(Fai010ScreenTest, NewShowsAnEmptyContractWithItsDefaults) {
    TfrmFAI010 *s = open();
    // A number already marked in use, so the new number must come after it: 4126120007 gives
    // 4126120008.
    exec(db(), QStringLiteral("INSERT INTO FA900MS (USE_EVENT_NO) VALUES ('4126120007')"));
    QTest::mouseClick(s->bbt_New, Qt::LeftButton);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->wedt_Event_No->text(), QStringLiteral("4126120008"));
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("견적중"));
    EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("001"));
    EXPECT_EQ(s->msk_Accept_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->msk_Change_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->wedt_sphere_gubun->text(), QStringLiteral("G"));
    EXPECT_EQ(s->wlbl_sphere_gubun->text(), QStringLiteral("단체"));
    EXPECT_EQ(s->edt_GuestType->text(), QStringLiteral("310"));
    EXPECT_EQ(s->wlbl_GuestType->text(), QStringLiteral("판촉"));
    EXPECT_EQ(s->cmb_Ticket_Chk->code(), QStringLiteral("N"));
    EXPECT_EQ(s->cmb_Tax_Yn->code(), QStringLiteral("N"));
    // The pay-method list falls back to its first entry.
    EXPECT_EQ(s->cmb_Charge_Code->currentText(), QStringLiteral("현금"));   // the first entry
    EXPECT_EQ(s->wedt_Event_Name->text(), QString());
    EXPECT_EQ(s->wedt_Member_No->text(), QString());
    for (LineKind k : contracts::fai010::lineKinds())
        EXPECT_EQ(rows(k), 0);
    // The new number is marked and recorded at once.
    EXPECT_EQ(marked(), (QStringList{QStringLiteral("4126120007"), QStringLiteral("4126120008")}));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA910MS WHERE LAST_EVENT_NO = '4126120008'")),
              QStringLiteral("1"));
}

// The contracts module registers the screen under its program id, and the registry builds it with
// its object name, id and window title.
TEST(Fai010Program, RegisteredUnderItsProgramId) {
    app::ProgramRegistry registry;
    contracts::registerPrograms(registry);
    EXPECT_TRUE(registry.isBuilt(QStringLiteral("FAI010")));
    EXPECT_EQ(registry.className(QStringLiteral("FAI010")), QStringLiteral("TfrmFAI010"));
    // Created without a parent, so the unique_ptr owns the widget and deletes it at the end of the
    // test.
    std::unique_ptr<QWidget> w(registry.create(QStringLiteral("FAI010"), nullptr));
    auto *s = qobject_cast<TfrmFAI010 *>(w.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), QStringLiteral("frmFAI010"));
    EXPECT_EQ(s->programId(), QStringLiteral("FAI010"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("연회계약등록"));
}

// The demo employee reaches the screen from the menu, and it opens the demo
// contracts.
class Fai010DemoTest : public test_support::DbTest {};

// Demo data lets the demo employee reach the screen through the menu and load a demo contract that
// has lines of every kind.
TEST_P(Fai010DemoTest, DemoEmployeesMenuOffersTheScreenWhichOpensTheDemoContract) {
    schema::loadDemo(db(), QStringLiteral("demo"));
    bool inMenu = false;
    // Reads the menus of the demo employee and looks for the screen's program id in any item.
    for (const app::ProgramMenu &m : app::ReadProgramMenus(db(), QStringLiteral("PILO_F"), QStringLiteral("2024001")))
        for (const app::ProgramMenuItem &i : m.items)
            inMenu = inMenu || i.programId == QLatin1String("FAI010");
    EXPECT_TRUE(inMenu);

    // This fixture seeds and installs nothing itself, so the home directory, database, login and
    // prompt recorder are set up here.
    QTemporaryDir home;
    qputenv("PILO_HOME", home.path().toUtf8());
    app::InstallDb(&db());
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
    app::ProgramRegistry registry;
    contracts::registerPrograms(registry);
    std::unique_ptr<QWidget> w(registry.create(QStringLiteral("FAI010"), nullptr));
    auto *s = qobject_cast<TfrmFAI010 *>(w.get());
    ASSERT_NE(s, nullptr);
    s->show();
    QCoreApplication::processEvents();
    // Demo contract numbers are "41", the database's current year and month as yyMM, then "0001",
    // so the number matches whenever the test runs.
    const QString no = QStringLiteral("41") + app::DbNow(db()).toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
    s->wedt_Event_No->setText(no);
    // Calls the search handler directly through the screen's handler wrapper instead of pressing a
    // key.
    s->runHandler([s] { s->bbtSearchClick(); });
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("한빛전자 하계 워크숍"));
    int lines = 0;
    for (LineKind k : contracts::fai010::lineKinds()) {
        // Every kind has at least one line, and together more than six.
        EXPECT_GT(s->lineGrid(k)->rowCount(), 0) << int(k);
        lines += s->lineGrid(k)->rowCount();
    }
    EXPECT_GT(lines, 6);
    // Cancel releases the demo contract's mark before the widget is destroyed.
    s->runHandler([s] { s->bbtCancelClick(); });
    // The widget is destroyed while the database is still installed, before the next line removes
    // it.
    w.reset();
    app::InstallDb(nullptr);
}

PILO_DB_TEST_SUITE(Fai010DemoTest);
