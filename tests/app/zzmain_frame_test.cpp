// The main frame: tabs, the Window menu, the limit, closing, hand-over,
// the launcher notice and the rights check of screen requests.
#include "platform/local_channel.h"
#include "tests/app/frame_fixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QWindow>
#include <QScreen>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QTest>

using frame_test::FrameFixture;
using frame_test::Log;
using frame_test::TestScreen;

using frame_test::waitFor;

TEST_F(FrameFixture, WithoutAConnectionTheFrameMayNotShowAndTheCaptionEndsInBrackets) {
    // With no connection the frame refuses to show, and the tab control stays hidden because no
    // program is open. Startup still makes the log folder under home() and raises no box.
    EXPECT_FALSE(frame().mayShow());
    // The caption is the application title followed by brackets; with no connection there is
    // nothing between them, hence "()" at the end.
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("단체 관리()"));
    EXPECT_EQ(frame().programLimit(), 10);
    EXPECT_TRUE(frame().pgcTabs->isHidden());
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("log")).isDir());
    EXPECT_TRUE(m_prompts.empty());
}

// Ten distinct ids each open; the eleventh is refused with the limit box. Log().created stays at
// 10, so the limit is checked before any screen is built.
TEST_F(FrameFixture, LimitOfTenRefusesTheEleventhProgramWithTheLimitBox) {
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(frame().OpenProgram(QStringLiteral("프로그램 %1").arg(i), id(i))) << i;
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_FALSE(frame().OpenProgram(QStringLiteral("열한번째"), id(10)));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("최대 10개의 프로그램만 동시에 실행할 수 있습니다.")});
    EXPECT_EQ(frame().programCount(), 10);
    EXPECT_EQ(Log().created, 10);
    // An open program is activated even at the limit.
    m_prompts.clear();
    // At the limit, an id that is already open is still activated without a box. OpenProgram
    // returns false because nothing new was made: with 10 open, id(3) gives activeProgram 3 and
    // created stays 10. So the open-program lookup comes before the limit check.
    EXPECT_FALSE(frame().OpenProgram(QStringLiteral("프로그램 3"), id(3)));
    EXPECT_EQ(frame().activeProgram(), 3);
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_EQ(Log().created, 10);
    expectTabsAndItemsAgree();
}

TEST_F(FrameFixture, ProgramCountZeroRefusesEveryProgram) {
    // PROGRAM_COUNT=0 under [MAIN] gives a limit of 0, and the box's number follows the limit. The
    // first OpenProgram is refused and no screen is created.
    writeFile(QStringLiteral("Main.ini"), "[MAIN]\nPROGRAM_COUNT=0\n");
    EXPECT_EQ(frame().programLimit(), 0);
    EXPECT_FALSE(frame().OpenProgram(QStringLiteral("연회계약등록"), id(0)));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("최대 0개의 프로그램만 동시에 실행할 수 있습니다.")});
    EXPECT_EQ(frame().programCount(), 0);
    EXPECT_EQ(Log().created, 0);
}

TEST_F(FrameFixture, HotKeySuffixIsCutFromTabAndWindowMenuCaptions) {
    // "(&A)" is a hot-key suffix. It is cut from the tab text and the Window menu item, while the
    // tooltip holds the program id.
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록(&A)"), QStringLiteral("FAI010")));
    EXPECT_EQ(frame().pgcTabs->tabText(0), QStringLiteral("연회계약등록"));
    EXPECT_EQ(frame().pgcTabs->tabToolTip(0), QStringLiteral("FAI010"));
    ASSERT_EQ(frame().windowProgramItems().size(), 1);
    EXPECT_EQ(frame().windowProgramItems()[0]->text(), QStringLiteral("연회계약등록"));
    // The screen is embedded as the registry describes.
    QWidget *s = frame().programScreen(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), QStringLiteral("frmFAI010"));
    EXPECT_EQ(s->property("programId").toString(), QStringLiteral("FAI010"));
    EXPECT_FALSE(s->isWindow());
    EXPECT_FALSE(s->isHidden());
}

TEST_F(FrameFixture, OpeningAnOpenProgramActivatesItsTabAndAClosedOneIsCreatedAnew) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), QStringLiteral("FAI010")));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), QStringLiteral("FAI009")));
    QWidget *first = frame().programScreen(0);
    // Opening A again returns false, makes tab 0 active and keeps the same widget pointer: an open
    // program is never built twice.
    EXPECT_FALSE(frame().OpenProgram(QStringLiteral("A"), QStringLiteral("FAI010")));
    EXPECT_EQ(frame().activeProgram(), 0);
    EXPECT_EQ(frame().programScreen(0), first);
    expectTabsAndItemsAgree();
    // The menu's close acts on the active program, which here is A after the reactivation above.
    frame().mmuMenuWindowCloseClick();
    // Screens are deleted later, so Log().destroyed counts only after the deferred deletions have
    // run.
    flushDeletes();
    EXPECT_EQ(Log().destroyed, 1);
    // A closed program opens anew: created reaches 3 (A, B, then A again).
    EXPECT_TRUE(frame().OpenProgram(QStringLiteral("A"), QStringLiteral("FAI010")));
    EXPECT_EQ(Log().created, 3);
    expectTabsAndItemsAgree();
}

TEST_F(FrameFixture, ClosingTheMiddleOfThreeTabsKeepsTabsItemsAndImagesInAgreement) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame().OpenProgram(QStringLiteral("화면%1").arg(i), id(i)));
    frame().activateWindow();
    // The F12 below is a shortcut of the frame, so the frame must be the active window first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    frame().pgcTabs->setCurrentIndex(1);
    expectTabsAndItemsAgree();
    // F12 from a field of the screen reaches the frame's hidden "종료".
    QTest::keyClick(screen(1)->edtKey, Qt::Key_F12);
    flushDeletes();
    // Closing the middle tab shifts the last one down: ids 0 and 2 remain at indexes 0 and 1, and
    // only one screen is destroyed.
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_EQ(frame().programId(0), id(0));
    EXPECT_EQ(frame().programId(1), id(2));
    EXPECT_EQ(Log().destroyed, 1);
    expectTabsAndItemsAgree();
    // The close item is hidden yet still the Window menu's first action, so its shortcut works
    // while the menu lists only programs.
    EXPECT_TRUE(frame().mmuMenuWindowClose->isVisible() == false);
    EXPECT_EQ(frame().mmuMenuWindow->actions().first(), frame().mmuMenuWindowClose);
}

TEST_F(FrameFixture, AScreenAskingToBeClosedFromItsHandlerIsDestroyedAfterItReturns) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    QPointer<TestScreen> s = screen(0);
    ASSERT_TRUE(s);
    // The close is requested from within the screen's own handler. The tab and menu item go at
    // once, but the object lives on until the deferred deletion, so the handler can still touch
    // itself.
    s->closeFromOwnHandler();      // touches itself after the request
    EXPECT_TRUE(s->touchedAfterClose);
    EXPECT_EQ(frame().programCount(), 0);
    EXPECT_TRUE(frame().pgcTabs->isHidden());
    EXPECT_TRUE(frame().windowProgramItems().isEmpty());
    flushDeletes();
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(Log().destroyed, 1);
}

TEST_F(FrameFixture, ClosingTheMainWindowClosesEveryTabThenTheWindowAndTellsTheLauncherOnce) {
    // The launcher is stood in for by an endpoint listening under the name "Tfrm_0Main".
    platform::WindowEndpoint launcher(QStringLiteral("Tfrm_0Main"));
    ASSERT_TRUE(launcher.listen());
    QList<int> notices;
    QObject::connect(&launcher, &platform::WindowEndpoint::messageReceived, [&](int m) { notices << m; });
    frame().show();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame().OpenProgram(QStringLiteral("화면%1").arg(i), id(i)));
    // close() closes every tab, then hides the window; all three screens are destroyed once the
    // deferred deletes run.
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(frame().programCount(), 0);
    EXPECT_FALSE(frame().isVisible());
    waitFor([&] { return !notices.isEmpty(); });
    // The extra 100 ms lets any second notice arrive, so the check below proves the launcher hears
    // UM_MODULE_CLOSED exactly once.
    QTest::qWait(100);
    EXPECT_EQ(notices, QList<int>{platform::UM_MODULE_CLOSED});
    flushDeletes();
    EXPECT_EQ(Log().destroyed, 3);
}

TEST_F(FrameFixture, AScreenThatRefusesToCloseKeepsItsTabAndTheWindowOpen) {
    // id(1) gets a screen that refuses to close, and it is opened last, so it is the active tab.
    m_registry.registerProgram(id(1), [](QWidget *p) { return new TestScreen(p, TestScreen::OnClose::Refuse); });
    platform::WindowEndpoint launcher(QStringLiteral("Tfrm_0Main"));
    ASSERT_TRUE(launcher.listen());
    frame().show();
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    // Each round asks the tab active at that moment: the refusing one, twice.
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_EQ(frame().programId(1), id(1));
    expectTabsAndItemsAgree();
    // Once the other tab is active, closing the window takes that one.
    frame().pgcTabs->setCurrentIndex(0);
    // With A active, A closes first; then B, now active, refuses. One program remains, id(1) at
    // index 0.
    EXPECT_FALSE(frame().close());
    ASSERT_EQ(frame().programCount(), 1);
    EXPECT_EQ(frame().programId(0), id(1));
    // The launcher hears of every close attempt.
    waitFor([&] { return launcher.received() == 2; });
    EXPECT_EQ(launcher.received(), 2);
}

TEST_F(FrameFixture, AScreenThatAcceptsTheCloseHasItsTabClosed) {
    // A screen that accepts the close lets the menu close remove its tab; B then moves to index 0.
    m_registry.registerProgram(id(0), [](QWidget *p) { return new TestScreen(p, TestScreen::OnClose::Accept); });
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    frame().pgcTabs->setCurrentIndex(0);
    frame().mmuMenuWindowCloseClick();
    ASSERT_EQ(frame().programCount(), 1);
    EXPECT_EQ(frame().programId(0), id(1));
    expectTabsAndItemsAgree();
}

TEST_F(FrameFixture, UnknownAndUnbuiltProgramsOpenNothingAndSayNothing) {
    // Ids are matched exactly, so lowercase "fai010" is unknown. "FHS090", "ZZZ999" and the empty
    // id open nothing either, and no box is shown for any of them.
    for (const QString &pid : {QStringLiteral("fai010"), QStringLiteral("FHS090"), QStringLiteral("ZZZ999"), QString()})
        EXPECT_FALSE(frame().OpenProgram(QStringLiteral("X"), pid)) << pid.toStdString();
    EXPECT_EQ(frame().programCount(), 0);
    EXPECT_TRUE(frame().pgcTabs->isHidden());
    EXPECT_TRUE(frame().windowProgramItems().isEmpty());
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(FrameFixture, ACreationErrorIsReportedAndLeavesNoTab) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    // The factory throws, and the exception's text becomes the error box; no tab is added and the
    // first program stays alone.
    m_registry.registerProgram(id(1), [](QWidget *) -> QWidget * { throw std::runtime_error("화면을 만들 수 없습니다."); });
    EXPECT_FALSE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("화면을 만들 수 없습니다.")});
    EXPECT_EQ(frame().programCount(), 1);
    expectTabsAndItemsAgree();
}

TEST_F(FrameFixture, AScreenMayOpenOnlyProgramsOfTheGrantedSet) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    // The granted set limits what a screen may request: id(2) is refused with a box that names the
    // id in brackets.
    frame().setGrantedPrograms({id(0), id(1)});
    screen(0)->requestOpen(QStringLiteral("C"), id(2));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("[%1] 프로그램을 실행할 권한이 없습니다.").arg(id(2))});
    EXPECT_EQ(frame().programCount(), 1);
    // A granted request opens like OpenProgram: the suffix is cut and the new tab becomes active.
    screen(0)->requestOpen(QStringLiteral("B(&B)"), id(1));
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_EQ(frame().pgcTabs->tabText(1), QStringLiteral("B"));
    EXPECT_EQ(frame().activeProgram(), 1);
}

TEST_F(FrameFixture, AHandOverToAnOpenProgramReplacesItsTabWithOneShowingTheNewKey) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록"), QStringLiteral("FAI010")));
    // A hand-over opens FAS020 with a key, which the new screen reads into edtKey.
    ASSERT_TRUE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120001")));
    QPointer<QWidget> old = frame().programScreen(1);
    EXPECT_EQ(screen(1)->edtKey->text(), QStringLiteral("4124120001"));
    // A second hand-over to the open FAS020 builds a new screen with the new key in the same
    // place: still 2 tabs, the caption kept, and the old widget deleted later.
    ASSERT_TRUE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120002")));
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_NE(frame().programScreen(1), old.data());
    EXPECT_EQ(screen(1)->edtKey->text(), QStringLiteral("4124120002"));
    EXPECT_EQ(frame().pgcTabs->tabText(1), QStringLiteral("단체 계약서"));
    // The target reads its entry and the hand-over list ends empty, so no key is left over for a
    // later opening.
    EXPECT_TRUE(app::HandOverList().isEmpty());
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    expectTabsAndItemsAgree();
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(FrameFixture, AHandOverAsksBeforeDiscardingAScreenInEditModeAndKeepsItWhenDeclined) {
    ASSERT_TRUE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120001")));
    QPointer<QWidget> editing = frame().programScreen(0);
    // A screen whose "inEditMode" property is true makes the hand-over ask first.
    editing->setProperty("inEditMode", true);
    m_prompts.answerNo();
    // Answering No returns false after exactly one Question box whose text names the caption. The
    // editing screen and its old key stay, and the hand-over entry is dropped all the same.
    EXPECT_FALSE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120002")));
    ASSERT_EQ(m_prompts.prompts().size(), 1);
    EXPECT_EQ(m_prompts.prompts()[0].kind, platform::BoxKind::Question);
    EXPECT_TRUE(m_prompts.lastText().contains(QStringLiteral("단체 계약서")));
    flushDeletes();
    ASSERT_TRUE(editing);
    EXPECT_EQ(frame().programScreen(0), editing.data());
    EXPECT_EQ(screen(0)->edtKey->text(), QStringLiteral("4124120001"));
    EXPECT_TRUE(app::HandOverList().isEmpty());

    m_prompts.answerYes();
    // Answering Yes discards the editing screen and shows the new key.
    EXPECT_TRUE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120002")));
    flushDeletes();
    EXPECT_TRUE(editing.isNull());
    EXPECT_EQ(screen(0)->edtKey->text(), QStringLiteral("4124120002"));
}

TEST_F(FrameFixture, AnEntryItsTargetNeverReadsDoesNotReachTheNextScreen) {
    // FFI020 is opened with a value it does not read (as the staff screen).
    m_registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new QWidget(p); });
    ASSERT_TRUE(frame().HandOverProgram(QStringLiteral("직원/딜러 등록"), QStringLiteral("FFI020"), QStringLiteral("4124120001")));
    ASSERT_EQ(app::HandOverList().size(), 1);
    // That entry belongs to FFI020 alone: FAS020, opened next, gets an empty key, reads nothing,
    // and leaves the entry in place.
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020")));
    EXPECT_TRUE(screen(1)->edtKey->text().isEmpty());
    EXPECT_TRUE(Log().keysRead.isEmpty());
    EXPECT_EQ(app::HandOverList().size(), 1);
}

TEST_F(FrameFixture, AHandOverToAProgramNotGrantedChangesNothing) {
    // Only id(0) is granted, so the hand-over to FAS020 is refused with the rights box. Nothing is
    // added to the hand-over list and no tab opens.
    frame().setGrantedPrograms({id(0)});
    EXPECT_FALSE(frame().HandOverProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020"), QStringLiteral("4124120001")));
    EXPECT_EQ(m_prompts.texts(), QStringList{QStringLiteral("[FAS020] 프로그램을 실행할 권한이 없습니다.")});
    EXPECT_TRUE(app::HandOverList().isEmpty());
    EXPECT_EQ(frame().programCount(), 0);
}

TEST_F(FrameFixture, ResizingTheFrameTellsEveryScreenTheTabSheetSize) {
    frame().show();
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("A"), id(0)));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("B"), id(1)));
    // The counter is reset so that only the two resizes below are counted.
    Log().resizes = 0;
    frame().resize(1200, 900);
    // processEvents lets the resize reach the layouts, which pass it on to the screens.
    QCoreApplication::processEvents();
    frame().resize(1300, 950);
    QCoreApplication::processEvents();
    EXPECT_GE(Log().resizes, 2);
    auto *stack = frame().pgcTabs->findChild<QStackedWidget *>();
    ASSERT_NE(stack, nullptr);
    // The last size the screens are told is the content area of the tab control's stacked widget,
    // that is, the tab sheet.
    EXPECT_EQ(Log().lastResize, stack->contentsRect().size());
}

TEST_F(FrameFixture, WindowMenuItemActivatesItsProgram) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame().OpenProgram(QStringLiteral("화면%1").arg(i), id(i)));
    // Triggering the first Window item activates program 0 without opening it again; the count
    // stays at 3.
    frame().windowProgramItems()[0]->trigger();
    EXPECT_EQ(frame().activeProgram(), 0);
    expectTabsAndItemsAgree();
    EXPECT_EQ(frame().programCount(), 3);
}

namespace {
// A click as a person makes it: on an X server through the server itself
// (xdotool), so that the menu bar's pointer grab is real; offscreen as an
// event to the widget.
void userClick(QWidget *w, const QPoint &at) {
    // On xcb the click goes through the X server, so the menu bar gets a real pointer grab. The
    // position is mapped to screen coordinates because xdotool works in those.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QPoint g = w->mapToGlobal(at);
        QProcess p;
        p.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()),
                                            QStringLiteral("click"), QStringLiteral("1")});
        // The tool gets 5 s to finish, and the following 300 ms lets the server's events reach the
        // application.
        ASSERT_TRUE(p.waitForFinished(5000)) << "xdotool";
        QTest::qWait(300);
        return;
    }
    // Other platforms get a synthetic click sent straight to the widget.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}
// Shown and, on an X server, mapped.
bool dropsDown(QMenu *m) { return m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed(); }
} // namespace

// A user clicks "창(W)" before any program is open: nothing drops down, as
// it lists nothing. With a program open, a click on the title and Alt+W then
// drop it down as they would have from the start (also on a real X server,
// where the menu once stayed unmapped after that first click).
TEST_F(FrameFixture, TheWindowMenuDropsDownOnceAProgramIsOpenAfterAClickWhileEmpty) {
    // 1024 by 746 is the size the module is made for, so the menu bar has room for the Window
    // title.
    frame().resize(1024, 746);
    frame().activateWindow();
    QApplication::setActiveWindow(&frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame(), 3000));
    QMenuBar *bar = frame().menuBar();
    QAction *windowTitle = frame().mmuMenuWindow->menuAction();
    const QRect where = bar->actionGeometry(windowTitle);
    ASSERT_FALSE(where.isEmpty());
    EXPECT_TRUE(windowTitle->isVisible());
    // This first click happens while no program is open and the menu lists nothing.
    userClick(bar, where.center());
    QTest::qWait(200);
    // Not taken for open while nothing shows (it then never showed again).
    EXPECT_FALSE(frame().mmuMenuWindow->isVisible()) << "nothing to drop down";
    // Escape leaves any menu-bar state the empty click began, so the later clicks start from rest.
    QTest::keyClick(&frame(), Qt::Key_Escape);

    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록(&A)"), id(0)));
    frame().activateWindow();
    userClick(bar, where.center());
    // dropsDown also checks that the popup is exposed, which on X is the mapping that a visible
    // flag alone would not show.
    waitFor([&] { return dropsDown(frame().mmuMenuWindow); });
    ASSERT_TRUE(dropsDown(frame().mmuMenuWindow)) << "the click drops the menu down";
    const QList<QAction *> items = frame().windowProgramItems();
    ASSERT_EQ(items.size(), 1);
    // A non-empty geometry shows the program's item is laid out inside the dropped menu.
    EXPECT_FALSE(frame().mmuMenuWindow->actionGeometry(items[0]).isEmpty());
    // Screenshots are saved only when PILO_SCREENSHOT_DIR is set. On xcb window 0 grabs the whole
    // screen, so the popup is included; otherwise only the frame is grabbed.
    if (!qEnvironmentVariableIsEmpty("PILO_SCREENSHOT_DIR")) {
        QTest::qWait(200);
        const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                                 ? QGuiApplication::primaryScreen()->grabWindow(0)
                                 : frame().grab();
        shot.save(qEnvironmentVariable("PILO_SCREENSHOT_DIR") + QStringLiteral("/window-menu-after-empty-click.png"));
    }
    // The menu is shut and confirmed hidden first, so the Alt+W check cannot pass on the menu left
    // open by the click.
    frame().mmuMenuWindow->hide();
    waitFor([&] { return !frame().mmuMenuWindow->isVisible(); });
    ASSERT_FALSE(frame().mmuMenuWindow->isVisible());
    frame().activateWindow();
    QApplication::setActiveWindow(&frame());
    // Alt+W is the mnemonic of the menu title "창(W)".
    QTest::keyClick(&frame(), Qt::Key_W, Qt::AltModifier);
    waitFor([&] { return dropsDown(frame().mmuMenuWindow); });
    EXPECT_TRUE(dropsDown(frame().mmuMenuWindow)) << "Alt+W drops it down";
    frame().mmuMenuWindow->hide();

    // The last program closed: the menu lists nothing and stays shut again.
    frame().mmuMenuWindowCloseClick();
    waitFor([&] { return frame().programCount() == 0; });
    EXPECT_FALSE(frame().mmuMenuWindow->isEnabled());
    userClick(bar, where.center());
    QTest::qWait(200);
    EXPECT_FALSE(frame().mmuMenuWindow->isVisible());
}

// A user clicks "창(W)" in the menu bar with two programs open: the menu drops
// down listing both, the active one marked, and choosing the other brings
// its tab to the front.
TEST_F(FrameFixture, TheWindowMenuDropsDownWithTheOpenProgramsAndSwitchesTabs) {
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록(&A)"), id(0)));
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("단체등록"), id(1)));
    frame().resize(1024, 746);
    frame().activateWindow();
    QMenuBar *bar = frame().menuBar();
    QAction *windowTitle = frame().mmuMenuWindow->menuAction();
    ASSERT_TRUE(bar->actions().contains(windowTitle));
    EXPECT_TRUE(windowTitle->isVisible());
    EXPECT_TRUE(windowTitle->isEnabled());
    const QRect where = bar->actionGeometry(windowTitle);
    ASSERT_FALSE(where.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, where.center());
    waitFor([&] { return frame().mmuMenuWindow->isVisible(); });
    ASSERT_TRUE(frame().mmuMenuWindow->isVisible());
    // Only visible actions are listed, and the hidden close item is not among them. The list is
    // therefore just the two captions, with the suffix cut.
    QStringList shown;
    for (QAction *a : frame().mmuMenuWindow->actions())
        if (a->isVisible())
            shown << a->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("연회계약등록"), QStringLiteral("단체등록")}));
    const QList<QAction *> items = frame().windowProgramItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(frame().mmuMenuWindow->actionGeometry(items[0]).isEmpty(), false);
    // The item of the active program B, the last opened, has image index 1, and the other has 0.
    EXPECT_EQ(app::TfrmZZMain::imageIndexOf(items[1]), 1);
    EXPECT_EQ(app::TfrmZZMain::imageIndexOf(items[0]), 0);
    if (!qEnvironmentVariableIsEmpty("PILO_SCREENSHOT_DIR")) {
        // On an X server the screen as a person sees it, the menu included.
        QTest::qWait(200);
        const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                                 ? QGuiApplication::primaryScreen()->grabWindow(0)
                                 : frame().grab();
        shot.save(qEnvironmentVariable("PILO_SCREENSHOT_DIR") + QStringLiteral("/window-menu.png"));
    }
    // Clicking the first item in the dropped menu closes the menu and brings tab 0 to the front.
    QTest::mouseClick(frame().mmuMenuWindow, Qt::LeftButton, Qt::NoModifier,
                      frame().mmuMenuWindow->actionGeometry(items[0]).center());
    waitFor([&] { return frame().activeProgram() == 0; });
    EXPECT_EQ(frame().activeProgram(), 0);
    EXPECT_FALSE(frame().mmuMenuWindow->isVisible());
    expectTabsAndItemsAgree();
}

// The smallest the module's window goes is 1024 by 746 with its window
// frame, the work area of the screen it is made for: a user who drags it to
// its smallest (or the window manager that maximises it there) gets the
// whole window, status bars included, on that screen.
TEST_F(FrameFixture, AtItsSmallestTheWindowWithItsFrameIs1024By746) {
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame(), 3000));
    // Waiting until the frame geometry differs from the client size means the window manager's
    // decorations are known. The difference is taken as the border.
    waitFor([&] { return frame().frameGeometry().size() != frame().size(); });
    const QSize border = frame().frameGeometry().size() - frame().size();
    // A 1 by 1 request is clamped to the minimum. The whole window, frame included, comes to 1024
    // by 746; with a 10 by 30 border, for example, the client area is 1014 by 716.
    frame().resize(1, 1);
    waitFor([&] { return frame().frameGeometry().size() == QSize(1024, 746); });
    EXPECT_EQ(frame().frameGeometry().size(), QSize(1024, 746)) << "window frame " << border.width() << "x" << border.height();
    EXPECT_EQ(frame().size(), QSize(1024, 746) - border);
}
