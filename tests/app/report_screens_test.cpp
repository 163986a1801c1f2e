// The report-viewer screens driven as a user would, against a loopback report
// server: what the server was asked, what the viewer shows, what the frame
// was asked.
#include "app/fzp010_report_popup.h"
#include "app/fzs020_report_screen.h"
#include "app/report_url.h"
#include "app/running_values.h"
#include "app/zzs040_report_screen.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using bases_test::SettingsHome;
using bases_test::showActive;
using bases_test::TestHost;
using test_support::HttpServer;
using test_support::PromptRecorder;

namespace report_screens_test {

// Request path expected for the settlement report on the main server. The loopback server's base
// URL has no path of its own, so the request path is only the report folder and file that
// ReportUrl appends.
const QString kSettlement = QStringLiteral("/REPORT/단체관리/연회정산서.mrd");

// A report screen of the kind the subsystems derive: an event number as its
// condition, the settlement report for it.
class TfrmFXS940 : public app::TfrmZZS040 {
public:
    // Registers the two search fields in this order. The focus test expects Enter in edtEventNo to
    // move the focus to edtName.
    TfrmFXS940() {
        setObjectName(QStringLiteral("frmFXS940"));
        edtEventNo = new QLineEdit;
        edtEventNo->setObjectName(QStringLiteral("edtEventNo"));
        addSearchField(edtEventNo);
        edtName = new QLineEdit;
        addSearchField(edtName);
    }
    // The base handler runs first. When the Search button is hidden or disabled it ends the
    // handler, so neither the counter nor openReport is reached;
    // AHiddenOrDisabledSearchButtonEndsTheSearchSilently checks this.
    void bbtSearchClick() override {
        TfrmZZS040::bbtSearchClick();
        ++searches;
        // One condition, the event number: 4124120001 goes to the server as the rp value "/rp
        // [4124120001]". A value holding a bracket is refused with an error box and no request is
        // sent.
        openReport(app::ReportUrl(app::ReportServer::Main, QStringLiteral("연회정산서.mrd")),
                   app::ReportParams().add(edtEventNo->text()));
    }
    QLineEdit *edtEventNo, *edtName;
    int searches = 0;
};

class TfrmFXS941 : public app::TfrmFZS020 {
public:
    TfrmFXS941() { setObjectName(QStringLiteral("frmFXS941")); }
    // Unlike the TfrmZZS040 screen, the base call here does not stop the search when bbSearch is
    // disabled, so searches counts every call.
    void bbSearchClick() override {
        TfrmFZS020::bbSearchClick();
        ++searches;
        // Second server, three values with two blanks before the last. The rp value becomes "/rp
        // [20241201] [20241231]  [30]", and the path gains the /second prefix from
        // SecondReportServerUrl.
        openReport(app::ReportUrl(app::ReportServer::Second, QStringLiteral("단체실적.mrd")),
                   app::ReportParams().add("20241201").add("20241231").add("30", 2));
    }
    int searches = 0;
};

class TfrmFXR942 : public app::TfrmFZP010 {
public:
    TfrmFXR942() { setObjectName(QStringLiteral("frmFXR942")); }
    // The pop-up opens its report when shown. The URL-only openReport sends ParamString, which the
    // tests fill before show, so 4124120001 added there reaches the server as "/rp [4124120001]".
    void FormShow() override {
        TfrmFZP010::FormShow();
        openReport(app::ReportUrl(app::ReportServer::Main, QStringLiteral("연회정산서.mrd")));
    }
};

class ReportScreens : public ::testing::Test {
protected:
    // The fallback page answers every path, so any report request succeeds. Both servers point at
    // the loopback server, the second under /second, and ReportTimeout=5 becomes the viewer's 5000
    // ms time limit. The recorder scope captures every message box the screens raise, so a test
    // can check that none appeared.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        HttpServer::Response page;
        page.body = QStringLiteral("<h1>연회 정산서</h1>").toUtf8();
        server.setFallback(page);
        home.writeModuleIni(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\nSecondReportServerUrl=%1/second\r\n"
                                           "ReportTimeout=5\r\n")
                                .arg(server.baseUrl())
                                .toUtf8());
        app::Running().LoginUserName = QStringLiteral("홍길동");
        scope = std::make_unique<PromptRecorder::Scope>(recorder);
    }
    // Deleting the host frees an embedded screen. Flushing deferred deletes then frees forms
    // closed with deleteLater before the recorder scope ends.
    void TearDown() override {
        delete host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
    }
    // Builds a TestHost holding a new screen and shows it active. The host is kept for TearDown to
    // delete, so a test that embeds twice must delete it and set host to nullptr first.
    template <typename Screen>
    Screen *embedded() {
        host = new TestHost;
        auto *s = new Screen;
        host->host(s);
        EXPECT_TRUE(showActive(host));
        return s;
    }
    // A viewer already past Loading counts as shown whenever it is not Idle, so Failed also
    // returns true. A viewer still loading is waited on for finished for up to 5 s.
    static bool waitShown(platform::ReportViewer *v) {
        if (v->state() != platform::ReportViewer::State::Loading)
            return v->state() != platform::ReportViewer::State::Idle;
        QSignalSpy spy(v, &platform::ReportViewer::finished);
        return spy.wait(5000);
    }

    HttpServer server;
    SettingsHome home;
    PromptRecorder recorder;
    // Reset in TearDown; because it is declared after recorder, it is also destroyed before it.
    std::unique_ptr<PromptRecorder::Scope> scope;
    TestHost *host = nullptr;
};

// Clicking Search sets zoom 90 and no auto-adjust on the viewer before the page arrives, so these
// are checked before waiting. Exactly one request must reach the server.
TEST_F(ReportScreens, SearchOpensTheReportForTheEventWithItsParameterString) {
    auto *s = embedded<TfrmFXS940>();
    s->edtEventNo->setText("4124120001");
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 0);
    EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(s->Rdviewer401->timeLimit(), 5000);
    ASSERT_TRUE(waitShown(s->Rdviewer401));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, kSettlement);
    EXPECT_EQ(server.requests()[0].query.queryItemValue("rp", QUrl::FullyDecoded), "/rp [4124120001]");
    EXPECT_EQ(s->Rdviewer401->state(), platform::ReportViewer::State::Shown);
    EXPECT_TRUE(s->Rdviewer401->browser()->toPlainText().contains(QStringLiteral("연회 정산서")));
    EXPECT_TRUE(recorder.empty());
}

TEST_F(ReportScreens, ABracketInAConditionIsRefusedAndNothingIsAsked) {
    auto *s = embedded<TfrmFXS940>();
    s->edtEventNo->setText("41241200]01");
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // The 50 ms wait leaves time for a request to arrive if one had been sent.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(recorder.prompts().size(), 1);
    EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(recorder.lastText().startsWith(QStringLiteral("보고서 조건에는 대괄호")));
    // Idle means the viewer was never given the report.
    EXPECT_EQ(s->Rdviewer401->state(), platform::ReportViewer::State::Idle);
}

TEST_F(ReportScreens, AHiddenOrDisabledSearchButtonEndsTheSearchSilently) {
    auto *s = embedded<TfrmFXS940>();
    s->edtEventNo->setText("4124120001");
    // The first pass disables the button and the second hides it. Both are restored at the end of
    // each pass.
    for (int hidden = 0; hidden < 2; ++hidden) {
        if (hidden)
            s->bbtSearch->hide();
        else
            s->bbtSearch->setEnabled(false);
        // A prior status message shows that the guard clears it before ending the search.
        s->SetStatusMessage(QStringLiteral("이전 메시지"));
        // runHandler calls the handler directly, since a mouse click cannot reach a disabled or
        // hidden button.
        s->runHandler([s] { s->bbtSearchClick(); });
        EXPECT_EQ(s->searches, 0);
        EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 100) << "the guard ends it before the viewer is touched";
        EXPECT_TRUE(s->statusMessage().isEmpty()) << "the status message is cleared first";
        s->bbtSearch->show();
        s->bbtSearch->setEnabled(true);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(recorder.empty());
}

TEST_F(ReportScreens, FieldsTakeTheFocusColourAndLeaveWhiteAndEnterMovesOn) {
    auto *s = embedded<TfrmFXS940>();
    s->edtEventNo->setFocus();
    // Lets the focus-in event arrive before the colour is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::fieldColor(s->edtEventNo), platform::colors::clInfoBk());
    QTest::keyClick(s->edtEventNo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s->edtName);
    EXPECT_EQ(platform::fieldColor(s->edtEventNo), platform::colors::clWhite());
    EXPECT_EQ(platform::fieldColor(s->edtName), platform::colors::clInfoBk());
}

TEST_F(ReportScreens, F3SearchesOnThePlainBaseWhileItsButtonCouldAndF12ClosesTheTab) {
    {
        auto *s = embedded<TfrmFXS940>();
        s->edtEventNo->setText("4124120001");
        s->edtEventNo->setFocus();
        // On the search-panel base F3 does not search, so searches stays 0.
        QTest::keyClick(s->edtEventNo, Qt::Key_F3);
        QTest::qWait(30);
        EXPECT_EQ(s->searches, 0);
        QPointer<QWidget> guard(s);
        QTest::keyClick(s->edtEventNo, Qt::Key_F12);
        // F12 asks the frame to close the tab. Flushing deferred deletes frees the screen, so the
        // guard becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(host->closeRequests, 1);
        EXPECT_TRUE(guard.isNull());
        // Deleted here and set to nullptr so that embedded can make a new host and TearDown does
        // not delete this one again.
        delete host;
        host = nullptr;
    }
    {
        // The plain base binds its buttons' keys: F3 is "조회(F3)".
        auto *s = embedded<TfrmFXS941>();
        s->bbSearch->setFocus();
        // The FZS020 base binds F3 to bbSearch, so one key press runs one search.
        QTest::keyClick(s->bbSearch, Qt::Key_F3);
        QTest::qWait(30);
        EXPECT_EQ(s->searches, 1);
        ASSERT_TRUE(waitShown(s->Rdviewer401));
        s->bbSearch->setEnabled(false);
        // The F3 presses that follow come from bbtClose, because the disabled, then hidden, Search
        // button cannot take the focus.
        s->bbtClose->setFocus();
        QTest::keyClick(s->bbtClose, Qt::Key_F3);
        QTest::qWait(30);
        EXPECT_EQ(s->searches, 1) << "a disabled Search button's key does nothing";
        s->bbSearch->hide();
        s->bbSearch->setEnabled(true);
        QTest::keyClick(s->bbtClose, Qt::Key_F3);
        QTest::qWait(30);
        EXPECT_EQ(s->searches, 1) << "nor a hidden one's";
        QPointer<QWidget> guard(s);
        QTest::keyClick(s->bbtClose, Qt::Key_F12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(host->closeRequests, 1) << "in a tab F12 is the frame's, once";
        EXPECT_TRUE(guard.isNull());
    }
    // Only the single F3 search on the plain base reached the server.
    EXPECT_EQ(server.requests().size(), 1);
    {
        // On its own, F12 closes the form as a window.
        auto *s = new TfrmFXS941;
        QPointer<QWidget> guard(s);
        s->show();
        QApplication::setActiveWindow(s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        s->bbSearch->setFocus();
        QTest::keyClick(s->bbSearch, Qt::Key_F12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        // Deletes nothing when the form has freed itself; otherwise it frees the form so the test
        // leaks nothing.
        delete guard.data();
    }
}

TEST_F(ReportScreens, TheCloseButtonAsksTheFrameToCloseTheTab) {
    auto *s = embedded<TfrmFXS941>();
    QPointer<QWidget> guard(s);
    s->bbtClose->setEnabled(false);
    // A disabled Close button ends the handler before any close request is made. The handler is
    // called directly because a click cannot reach the button.
    s->runHandler([s] { s->bbtCloseClick(); });
    EXPECT_EQ(host->closeRequests, 0) << "a disabled Close button ends the click silently";
    s->bbtClose->setEnabled(true);
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host->closeRequests, 1);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ReportScreens, OnItsOwnAReportScreenClosesAsAWindow) {
    auto *s = new TfrmFXS941;
    QPointer<QWidget> guard(s);
    s->show();
    QTest::mouseClick(s->bbtClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the form frees itself";
}

TEST_F(ReportScreens, TheResizeMessageResizesTheSearchPanelScreenButNotThePlainOne) {
    TfrmFXS940 withStatusBar;
    withStatusBar.ensureCreated();
    TfrmFXS941 plain;
    plain.resize(1008, 670);
    // The same ResizeProgramEvent goes to both screens. The ZZS040-based one takes its 900x500,
    // while the FZS020-based one keeps the 1008x670 set above.
    platform::ResizeProgramEvent ev(QSize(900, 500));
    QCoreApplication::sendEvent(&withStatusBar, &ev);
    QCoreApplication::sendEvent(&plain, &ev);
    EXPECT_EQ(withStatusBar.size(), QSize(900, 500));
    EXPECT_EQ(plain.size(), QSize(1008, 670));
}

TEST_F(ReportScreens, ThePlainScreenSearchHasNoGuardAndKeepsTheScreensBlanks) {
    auto *s = embedded<TfrmFXS941>();
    s->bbSearch->setEnabled(false);
    // The button is disabled, yet the direct call still searches, because FZS020 has no guard.
    s->runHandler([s] { s->bbSearchClick(); });
    EXPECT_EQ(s->searches, 1) << "no guard on this base";
    EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 0);
    ASSERT_TRUE(waitShown(s->Rdviewer401));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/second/REPORT/단체관리/단체실적.mrd"));
    EXPECT_EQ(server.requests()[0].query.queryItemValue("rp", QUrl::FullyDecoded),
              "/rp [20241201] [20241231]  [30]");
}

TEST_F(ReportScreens, ThePopUpOpensItsReportWhenShownAndFreesItselfWhenClosed) {
    // Created without a parent: once shown it is its own 696x480 window, and close frees it
    // through deleteLater.
    auto *popup = new TfrmFXR942;
    QPointer<QWidget> guard(popup);
    // ParamString is filled before show, since FormShow opens the report.
    popup->ParamString.add(QStringLiteral("4124120001"));
    popup->show();
    EXPECT_EQ(popup->size(), QSize(696, 480));
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(popup->Rdviewer401->AutoAdjust(), 0);
    ASSERT_TRUE(waitShown(popup->Rdviewer401));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, kSettlement);
    EXPECT_EQ(server.requests()[0].query.queryItemValue("rp", QUrl::FullyDecoded), "/rp [4124120001]");
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("frmFXR942")) << "the caption is the form's name";
    popup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// Without a window manager the pop-up has no title bar: Esc and F12 close it,
// shown on its own (it frees itself) or modally (ShowModal returns), with the
// focus in the viewer's page as when the report has come.
TEST_F(ReportScreens, EscAndF12CloseThePopUpShownOnItsOwnOrModally) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F12}) {
        SCOPED_TRACE(QTest::toString(key));
        auto *popup = new TfrmFXR942;
        QPointer<QWidget> guard(popup);
        popup->ParamString.add(QStringLiteral("4124120001"));
        ASSERT_TRUE(showActive(popup));
        ASSERT_TRUE(waitShown(popup->Rdviewer401));
        // Keys go to the viewer's page when it has one, where the focus sits once the report has
        // come; otherwise they go to the pop-up itself.
        QWidget *page = popup->Rdviewer401->findChild<QTextBrowser *>();
        QTest::keyClick(page ? page : popup, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());

        TfrmFXR942 modal;
        modal.ParamString.add(QStringLiteral("4124120001"));
        bool pressed = false;
        // Runs inside ShowModal's event loop. Once the window is active it sends the key, and
        // pressed records that it got that far.
        QTimer::singleShot(0, &modal, [&] {
            if (QTest::qWaitForWindowActive(&modal, 2000)) {
                pressed = true;
                QTest::keyClick(&modal, key);
            }
        });
        QTimer watchdog;   // ends a modal run that the key did not end
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &modal, &QWidget::close);
        // If the key did not end the modal run, the watchdog closes the pop-up after 5 s. A
        // watchdog still active afterwards means the key ended the run first.
        watchdog.start(5000);
        modal.ShowModal();
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(watchdog.isActive()) << "the key ended the modal run";
        EXPECT_TRUE(modal.isHidden());
    }
}

TEST_F(ReportScreens, ABracketInAPopUpsValueIsRefusedAsInTheTabsAndNothingIsAsked) {
    // Each value holding a bracket is refused, including "a] [b", which would look well formed
    // once joined into the string.
    for (const QString &value : {QStringLiteral("41241200]01"), QStringLiteral("a] [b")}) {
        SCOPED_TRACE(value.toStdString());
        // Cleared on each pass so that prompts holds only this pop-up's box.
        recorder.clear();
        auto *popup = new TfrmFXR942;
        QPointer<QWidget> guard(popup);
        popup->ParamString.add(QStringLiteral("4124120001")).add(value);
        popup->show();
        QTest::qWait(50);
        EXPECT_TRUE(server.requests().isEmpty());
        ASSERT_EQ(recorder.prompts().size(), 1);
        EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
        // The box text is the same as for a list holding only the refused value, so the accepted
        // first value is not part of it.
        EXPECT_EQ(recorder.lastText(), app::ReportParams().add(value).errorString());
        EXPECT_TRUE(recorder.lastText().startsWith(QStringLiteral("보고서 조건에는 대괄호")));
        EXPECT_EQ(popup->Rdviewer401->state(), platform::ReportViewer::State::Idle);
        popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
}

TEST_F(ReportScreens, AnUnreachableServerIsShownInTheScreensViewer) {
    // Rewrites the settings written in SetUp so the main server points at a port with nothing
    // listening.
    home.writeModuleIni(QStringLiteral("[Server]\r\nReportServerUrl=http://127.0.0.1:%1\r\n")
                            .arg(HttpServer::closedPort())
                            .toUtf8());
    auto *s = embedded<TfrmFXS940>();
    s->edtEventNo->setText("4124120001");
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // waitShown also returns true for Failed, so the state is checked separately.
    ASSERT_TRUE(waitShown(s->Rdviewer401));
    EXPECT_EQ(s->Rdviewer401->state(), platform::ReportViewer::State::Failed);
    EXPECT_TRUE(s->Rdviewer401->browser()->toPlainText().contains(QStringLiteral("보고서 서버에 연결할 수 없습니다.")));
    EXPECT_TRUE(recorder.empty()) << "the failure is shown in the viewer, not in a box";
}

} // namespace report_screens_test
