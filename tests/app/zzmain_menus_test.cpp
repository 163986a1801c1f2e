// Menus from the rights tables, against the demo schema on both engines.
#include "app/f0main_main_form.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "app/zzmain_menus.h"
#include "db/query.h"
#include "schema/schema.h"
#include "tests/app/frame_test_screens.h"
#include "tests/support/db_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace menus_test {

class MenusTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Loads the demo schema into this test's database with the given key, so every test starts
        // from the same rights and menu rows.
        schema::loadDemo(db(), QStringLiteral("menu-test-key"));
        // Points the runtime directory at a folder inside this test's temporary home, which is
        // removed along with the fixture.
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
        // Running() holds process-wide values, so a display name set by an earlier test would
        // otherwise still be there when the next frame builds its title.
        app::Running().DbDisplayName.clear();
    }
    void TearDown() override {
        // The frame goes first and its deferred deletes are flushed while the database is still
        // installed; only then is the global database cleared. Widgets scheduled with deleteLater
        // therefore never outlive the connection they may still use.
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        qunsetenv("PILO_RUNTIME_DIR");
        DbTest::TearDown();
    }
    // Runs one statement and discards any result; tests use it to change the rights and menu
    // tables before reading them back.
    void exec(const QString &sql) {
        db::Query q(db(), sql);
        q.exec();
    }
    // Menu captions and, per menu, its program IDs ("-" for a separator).
    static QStringList layout(const QList<app::ProgramMenu> &menus) {
        QStringList out;
        for (const auto &m : menus) {
            QStringList ids;
            for (const auto &i : m.items)
                ids << (i.isSeparator() ? QStringLiteral("-") : i.programId);
            // For example, "연회계약(&A):FAI010,FAI009" is one menu caption followed by its program
            // IDs in display order.
            out << m.caption + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return out;
    }
    // The project defaults to PILO_F, the project the demo schema fills; a test passes another ID
    // to read that project's rows.
    QList<app::ProgramMenu> menusOf(const QString &emp, const QString &project = QStringLiteral("PILO_F")) {
        return app::ReadProgramMenus(db(), project, emp);
    }
    // Builds a new frame on each call, replacing any earlier one. The test database is installed
    // first so the frame reads it while it is being constructed. Any pilo_f.ini the test needs
    // must therefore exist before this call.
    app::TfrmF0Main &frame(const QString &emp) {
        app::InstallDb(&db());
        app::FrameEnvironment env;
        env.projectId = QStringLiteral("PILO_F");
        // The trailing slash lets ownSettingsFile be formed by plain concatenation.
        env.settingsFolder = m_home.path() + QLatin1Char('/');
        env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
        env.dbUser = QStringLiteral("demo");
        env.empNo = emp;
        m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
        return *m_frame;
    }
    // The top-level menu captions of the frame, in order.
    QStringList menuBarCaptions() const {
        QStringList out;
        // Each top-level menu appears on the menu bar as one action whose text is the menu
        // caption.
        for (QAction *a : m_frame->menuBar()->actions())
            out << a->text();
        return out;
    }

    QTemporaryDir m_home;
    app::ProgramRegistry m_registry;
    test_support::PromptRecorder m_prompts;
    // Bound to m_prompts and declared after it, so the recorder is built first and stays in place
    // for the whole life of the fixture; tests read m_prompts to see every message box that was
    // raised.
    test_support::PromptRecorder::Scope m_scope{m_prompts};
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

// Checks that a known database user yields its display name and an unknown one yields an empty
// string. Only the first menu is compared exactly; the rest are compared by prefix because the
// subsystems' demo rows may add further programs.
TEST_P(MenusTest, DemoEmployeeSeesEveryMenuInDisplayOrder) {
    EXPECT_EQ(app::ReadDbDisplayName(db(), QStringLiteral("demo")), QStringLiteral("데모"));
    EXPECT_EQ(app::ReadDbDisplayName(db(), QStringLiteral("NOBODY")), QString());
    const QStringList got = layout(menusOf(QStringLiteral("2024001")));
    ASSERT_EQ(got.size(), 6);
    EXPECT_EQ(got[0], QStringLiteral("연회계약(&A):FAI010,FAI009"));
    // The subsystems' demo files add their programs after the framework's.
    EXPECT_TRUE(got[1].startsWith(
        QStringLiteral("연회운영(&O):FAI020,FAS010,FAS020,FAS030,FAS040,FAS050,FAS060,FAS070,FAS080,FAS086")))
        << got[1].toStdString();
    EXPECT_TRUE(got[5].startsWith(QStringLiteral("실적(&R):FDS010,FDS020,FDS030,FDS040")))
        << got[5].toStdString();
}

TEST_P(MenusTest, LevelProgramsWithYesExceptionsLessNoExceptions) {
    // Level 10: FAI010, FAS010, FAS020; 'N' withdraws FAS020, 'Y' grants FDS020.
    EXPECT_EQ(layout(menusOf(QStringLiteral("2024002"))),
              (QStringList{QStringLiteral("연회계약(&A):FAI010"), QStringLiteral("연회운영(&O):FAS010"),
                           QStringLiteral("실적(&R):FDS020")}));
    // The granted set is the same level-plus-'Y'-minus-'N' result, read as a set without any menu
    // grouping.
    EXPECT_EQ(app::ReadGrantedPrograms(db(), QStringLiteral("PILO_F"), QStringLiteral("2024002")),
              (QSet<QString>{QStringLiteral("FAI010"), QStringLiteral("FAS010"), QStringLiteral("FDS020")}));
    // Granted by the level and by a 'Y' row: listed once.
    exec(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('2024002', 'PILO_F', 'FAI010', 'Y')"));
    // FAI010 now comes from both the level and a 'Y' row, yet the first menu still lists it only
    // once.
    EXPECT_EQ(layout(menusOf(QStringLiteral("2024002"))).first(), QStringLiteral("연회계약(&A):FAI010"));
    // A 'Y' and an 'N' for the same program: withdrawn.
    exec(QStringLiteral("UPDATE ZA150MS SET ADD_YN = 'N' WHERE EMP_NO = '2024002' AND PROGRAM_ID = 'FDS020'"));
    // With FDS020 withdrawn, 실적 has no granted program left and is dropped, so three menus become
    // two.
    EXPECT_EQ(layout(menusOf(QStringLiteral("2024002"))).size(), 2);
}

// The count stays at six because neither M00 (menu sequence 0) nor M05 (programs at 0 and -1) is
// listed. M60, moved to sequence 1, now comes first. FAI009 at sequence 5 now sorts ahead of
// FAI010, reversing the demo order shown in the first test.
TEST_P(MenusTest, DisplaySeqDecidesWhatIsShownAndInWhichOrder) {
    // A menu of sequence 0 with a granted program is not shown.
    exec(QStringLiteral("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M00', '숨김', 0)"));
    exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M00', 'FAI010', '연회계약등록', 10)"));
    // A menu whose programs all have sequence 0 or less is not shown.
    exec(QStringLiteral("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M05', '빈메뉴', 5)"));
    exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M05', 'FAI010', '연회계약등록', 0)"));
    exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M05', 'FAI009', '일일스키', -1)"));
    // Order by DISPLAY_SEQ, not by insertion or ID; a menu moved to the front.
    exec(QStringLiteral("UPDATE ZA050MS SET DISPLAY_SEQ = 5 WHERE MENU_ID = 'M10' AND PROGRAM_ID = 'FAI009'"));
    exec(QStringLiteral("UPDATE ZA040MS SET DISPLAY_SEQ = 1 WHERE MENU_ID = 'M60'"));
    const QStringList got = layout(menusOf(QStringLiteral("2024001")));
    ASSERT_EQ(got.size(), 6);
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("실적(&R):")));
    EXPECT_EQ(got[1], QStringLiteral("연회계약(&A):FAI009,FAI010"));
}

// The project ID selects that project's menus, levels and level programs. 2024002 has no ZA130MS
// row for PILO_X, so nothing is granted and no menu is returned.
TEST_P(MenusTest, AProgramFileOfAnotherNameReadsItsOwnProject) {
    exec(QStringLiteral("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('PILO_X', 'X1', '다른메뉴', 1)"));
    exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_X', 'X1', 'FAI010', '연회계약등록', 1)"));
    exec(QStringLiteral("INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('2024001', 'PILO_X', '1')"));
    exec(QStringLiteral("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('PILO_X', '1', 'FAI010')"));
    EXPECT_EQ(layout(menusOf(QStringLiteral("2024001"), QStringLiteral("PILO_X"))),
              QStringList{QStringLiteral("다른메뉴:FAI010")});
    EXPECT_TRUE(menusOf(QStringLiteral("2024002"), QStringLiteral("PILO_X")).isEmpty());
}

TEST_P(MenusTest, FrameShowsTheGrantedMenusBeforeTheWindowMenuAndOpensFromThem) {
    // A program row named '-' at sequence 15 becomes a separator once it is granted, here through
    // a 'Y' row.
    exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('PILO_F', 'M10', 'SEP1', '-', 15)"));
    exec(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('2024002', 'PILO_F', 'SEP1', 'Y')"));
    exec(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('2024002', 'PILO_F', 'FAI009', 'Y')"));
    // Only FAI010 gets a screen factory, so FAI009 is a granted program with nothing registered to
    // build it.
    m_registry.registerProgram(QStringLiteral("FAI010"), [](QWidget *p) { return new frame_test::TestScreen(p); });
    auto &f = frame(QStringLiteral("2024002"));
    EXPECT_TRUE(f.mayShow());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("단체 관리(데모)"));
    EXPECT_EQ(menuBarCaptions(), (QStringList{QStringLiteral("연회계약(&A)"), QStringLiteral("연회운영(&O)"),
                                              QStringLiteral("실적(&R)"), QStringLiteral("창(&W)")}));
    // The first menu holds FAI010, the SEP1 separator and FAI009, in display-sequence order. Items
    // show the program name and carry the program ID in data().
    QMenu *contracts = f.menuBar()->actions().first()->menu();
    ASSERT_NE(contracts, nullptr);
    const QList<QAction *> items = contracts->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("연회계약등록"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->data().toString(), QStringLiteral("FAI009"));
    f.show();
    // Triggering the menu item opens the program as a tab captioned with its program name.
    items[0]->trigger();
    ASSERT_EQ(f.programCount(), 1);
    EXPECT_EQ(f.programId(0), QStringLiteral("FAI010"));
    EXPECT_EQ(f.pgcTabs->tabText(0), QStringLiteral("연회계약등록"));
    // FAI009 is granted but not built: nothing opens, nothing is said.
    items[2]->trigger();
    EXPECT_EQ(f.programCount(), 1);
    EXPECT_TRUE(m_prompts.empty());
}

// 2099999 has no level and no exception rows, so it gets no menus, an empty granted set and no
// message.
TEST_P(MenusTest, AnEmployeeWithoutRightsSeesOnlyTheWindowMenu) {
    auto &f = frame(QStringLiteral("2099999"));
    EXPECT_TRUE(f.mayShow());
    EXPECT_EQ(menuBarCaptions(), QStringList{QStringLiteral("창(&W)")});
    EXPECT_TRUE(f.grantedPrograms().isEmpty());
    EXPECT_TRUE(m_prompts.empty());
}

// Dropping the exceptions table makes reading the rights fail. Exactly one error box is raised,
// yet the frame can still be shown and keeps its title, because the display name is read
// separately. The menu bar falls back to the window menu alone.
TEST_P(MenusTest, ADatabaseErrorIsReportedAndStartUpGoesOn) {
    exec(QStringLiteral("DROP TABLE ZA150MS"));
    auto &f = frame(QStringLiteral("2024001"));
    ASSERT_EQ(m_prompts.prompts().size(), 1);
    EXPECT_EQ(m_prompts.prompts()[0].kind, platform::BoxKind::Error);
    EXPECT_FALSE(m_prompts.lastText().isEmpty());
    EXPECT_TRUE(f.mayShow());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("단체 관리(데모)"));
    EXPECT_EQ(menuBarCaptions(), QStringList{QStringLiteral("창(&W)")});
}

// The page is served after a 300 ms delay. The frame is already built before the server has seen
// any request, which shows construction does not block on the page.
TEST_P(MenusTest, TheViewerPageIsAskedForOnceAtStartWithoutWaiting) {
    test_support::HttpServer server;
    ASSERT_TRUE(server.start());
    test_support::HttpServer::Response page;
    page.body = "<html></html>";
    page.delayMs = 300;
    server.route(QStringLiteral("/rdviewer.html"), page);
    // The settings file has to be written before frame(), which reads it during construction.
    QFile ini(m_home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Server]\nReportServerUrl=" + server.baseUrl() + "\n").toUtf8());
    ini.close();
    auto &f = frame(QStringLiteral("2024001"));
    EXPECT_EQ(f.viewerPageUrl(), server.baseUrl() + QStringLiteral("/rdviewer.html"));
    EXPECT_TRUE(server.requests().isEmpty()) << "the frame does not wait for the page";
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/rdviewer.html"));
    // Waiting 400 ms, longer than the 300 ms delay, lets the first response finish; a single
    // recorded request then shows the page is not requested again.
    QTest::qWait(400);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(m_prompts.empty());
}

TEST_P(MenusTest, AnUnreachableReportServerGoesUnnoticed) {
    QFile ini(m_home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // closedPort gives a port nothing listens on, so the connection is refused.
    ini.write(QStringLiteral("[Server]\nReportServerUrl=http://127.0.0.1:%1\n").arg(test_support::HttpServer::closedPort()).toUtf8());
    ini.close();
    auto &f = frame(QStringLiteral("2024001"));
    EXPECT_TRUE(f.mayShow());
    // Gives the failed request time to complete, so a message raised on failure would already be
    // recorded.
    QTest::qWait(200);
    EXPECT_TRUE(m_prompts.empty());
}

PILO_DB_TEST_SUITE(MenusTest);

} // namespace menus_test
