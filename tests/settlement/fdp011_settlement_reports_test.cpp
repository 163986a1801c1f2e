// The settlement screen's five prints against the loopback report server:
// each button opens a window of its own viewer, captioned with the form's
// name, asking for its report file with "/rp [event]"; every press opens a
// further window, and a closed window is freed.
#include "platform/report/report_viewer.h"
#include "settlement/fdp011_settlement_reports.h"
#include "tests/settlement/fdi010_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>

using test_support::HttpServer;
using test_support::PromptRecorder;

namespace fdp011_reports_test {

class Fdp011Reports : public fdi010_test::Fdi010Test {
protected:
    // The base SetUp runs first and may mark the test skipped; returning then keeps the server
    // from starting and the ini from being written for a run that won't happen.
    void SetUp() override {
        Fdi010Test::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(server.start());
        // The fallback answers every path with this small page, so any report file the screen asks
        // for gets a reply and the test only has to inspect the request.
        HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        // The ini in the test home points ReportServerUrl in its [Server] section at the loopback
        // server, with CRLF line ends, before any button is pressed.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\n").arg(server.baseUrl()).toUtf8());
    }
    void TearDown() override {
        // Viewers are top-level windows, so any still open are deleted here before the base
        // teardown; this keeps one test's leftovers out of the next test's viewers() count.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<settlement::SettlementReportViewer *>(w))
                delete w;
        Fdi010Test::TearDown();
    }
    // Only visible viewers count, so a viewer that is closed but not yet deleted is left out and a
    // test sees just the windows its presses opened.
    static QList<settlement::SettlementReportViewer *> viewers() {
        QList<settlement::SettlementReportViewer *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<settlement::SettlementReportViewer *>(w); v && v->isVisible())
                out << v;
        return out;
    }
    HttpServer server;
};

TEST_P(Fdp011Reports, EachButtonOpensItsViewerOnItsReportWithTheEventNumber) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    const QString folder = QStringLiteral("/REPORT/단체관리/");
    struct Case {
        QPushButton *button;
        const char *caption;
        const char *className;
        const char *form;
        const char *file;
    };
    const QList<Case> cases = {
        {screen->bbt_Print7, "연회정산서(new)", "settlement::TfrmFdp011_7", "frmFdp011_7", "연회정산서.mrd"},
        {screen->bbt_Print8, "연회 세부내역서", "settlement::TfrmFdp011_8", "frmFdp011_8", "연회세부매출내역서.mrd"},
        {screen->bbt_Print9, "연회정산서(결재본)", "settlement::TfrmFdp011_9", "frmFdp011_9",
         "연회세부매출내역서(결재본).mrd"},
        {screen->bbt_Print10, "연회 세부내역서(임대업장포함)", "settlement::TfrmFDP011_10", "frmFDP011_10",
         "연회세부매출내역서(임대업장포함).mrd"},
        {screen->bbt_Print11, "연회 세부내역서(NET)", "settlement::TfrmFDP011_11", "frmFDP011_11",
         "연회세부매출내역서(NET).mrd"},
    };
    // Requests are cleared per case, so index 0 is this button's fetch, and each viewer is closed
    // and freed before the next press, so viewers() should find exactly one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        server.clearRequests();
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        QTest::mouseClick(c.button, Qt::LeftButton);
        // waitForRequests returns once the first fetch arrives; the short qWait that follows gives
        // an unexpected second request time to land, so the size check of one can catch it.
        ASSERT_TRUE(server.waitForRequests(1));
        QTest::qWait(20);
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].path, folder + QString::fromUtf8(c.file));
        // The rp parameter is compared after full percent-decoding, so an event number N must come
        // back as the plain text /rp [N].
        EXPECT_EQ(server.requests()[0].query.queryItemValue("rp", QUrl::FullyDecoded), "/rp [" + eventNo + "]");
        const auto shown = viewers();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_STREQ(shown[0]->metaObject()->className(), c.className);
        EXPECT_EQ(shown[0]->windowTitle(), QString::fromUtf8(c.form));
        EXPECT_TRUE(shown[0]->isWindow());
        EXPECT_FALSE(shown[0]->isModal());
        // The embedded viewer control must be set not to auto-fit and to show the report at a 90
        // percent zoom.
        EXPECT_EQ(shown[0]->Rdviewer401->AutoAdjust(), 0);
        EXPECT_EQ(shown[0]->Rdviewer401->ZoomRatio(), 90);
        QPointer<QWidget> closed = shown[0];
        closed->close();
        // The viewer is expected to be freed through a deferred delete; flushing those events now
        // lets the QPointer show whether it was.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull()) << "a closed viewer is freed";
    }
    // A message box raised during any of the five prints would be recorded; its texts are joined
    // into the failure message.
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

// The two clicks come with no wait between them, so each press must start its own request and open
// its own window instead of reusing the first.
TEST_P(Fdp011Reports, TwoPressesOpenTwoWindowsForTheSameEvent) {
    show();
    search(eventNo);
    QTest::mouseClick(screen->bbt_Print8, Qt::LeftButton);
    QTest::mouseClick(screen->bbt_Print8, Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(2));
    QTest::qWait(20);
    ASSERT_EQ(server.requests().size(), 2);
    for (const auto &r : server.requests()) {
        EXPECT_EQ(r.path, QStringLiteral("/REPORT/단체관리/연회세부매출내역서.mrd"));
        EXPECT_EQ(r.query.queryItemValue("rp", QUrl::FullyDecoded), "/rp [" + eventNo + "]");
    }
    const auto shown = viewers();
    // Two distinct visible viewers, both of the print-8 class, show that the second press did not
    // replace the first window.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0], shown[1]);
    for (auto *v : shown)
        EXPECT_STREQ(v->metaObject()->className(), "settlement::TfrmFdp011_8");
    // The screen stays usable behind them.
    EXPECT_TRUE(screen->bbt_Print8->isEnabled());
}

PILO_DB_TEST_SUITE(Fdp011Reports);

} // namespace fdp011_reports_test
