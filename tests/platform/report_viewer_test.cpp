/*
 * Tests the report viewer against a local HTTP server. OpenReport checks the address, builds the
 * request with the parameter string as the rp query item, and returns at once; the answer arrives
 * through the event loop. The viewer then shows HTML in its text browser, saves any other document
 * to a temporary file and hands it to an opener, or shows a failure page. Tests wait on the
 * finished signal, then check state(), failureText(), the browser text and the requests the server
 * recorded.
 */
#include "platform/desktop_open.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using platform::ReportViewer;
using test_support::HttpServer;

namespace report_viewer_test {

const QString kReportPath = QStringLiteral("/REPORT/단체관리/연회정산서.mrd");

class ReportViewerTest : public ::testing::Test {
protected:
    // A new fixture, and so a new server with no routes or recorded requests, is made for each
    // test.
    void SetUp() override { ASSERT_TRUE(server.start()); }
    QString reportUrl() const { return server.baseUrl() + kReportPath; }
    // Runs the event loop until the viewer ends its request.
    bool waitFinished(ReportViewer &v, int timeoutMs = 5000) {
        // The spy is attached before the state check, so a finish emitted once the loop runs is
        // caught; a viewer no longer loading has already ended and needs no wait.
        QSignalSpy spy(&v, &ReportViewer::finished);
        if (v.state() != ReportViewer::State::Loading)
            return true;
        return spy.wait(timeoutMs);
    }
    HttpServer server;
};

TEST_F(ReportViewerTest, RequestsTheReportWithTheParameterStringAndShowsTheHtml) {
    HttpServer::Response page;
    page.body = QStringLiteral("<html><body><h1>연회 정산서</h1><p>행사 4124120001</p></body></html>").toUtf8();
    server.route(kReportPath, page);
    ReportViewer v;
    v.setAutoAdjust(0);
    v.setZoomRatio(90);
    ASSERT_TRUE(v.OpenReport(reportUrl(), QStringLiteral("/rp [4124120001] [똠방각하]")));
    EXPECT_EQ(v.state(), ReportViewer::State::Loading);
    ASSERT_TRUE(waitFinished(v));
    ASSERT_EQ(server.requests().size(), 1);
    const HttpServer::Request &r = server.requests().first();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, kReportPath);
    EXPECT_EQ(r.query.queryItemValue("rp", QUrl::FullyDecoded), QStringLiteral("/rp [4124120001] [똠방각하]"));
    // The raw request target shows the slash, space and brackets percent-encoded, not sent as they
    // are.
    EXPECT_TRUE(r.target.contains("?rp=%2Frp%20%5B4124120001%5D%20%5B")) << r.target.constData();
    EXPECT_EQ(v.state(), ReportViewer::State::Shown);
    EXPECT_TRUE(v.browser()->toPlainText().contains(QStringLiteral("연회 정산서")));
    EXPECT_EQ(v.ZoomRatio(), 90);
    EXPECT_EQ(v.AutoAdjust(), 0);
    EXPECT_EQ(v.browser()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // With auto-adjust off the browser wraps at a fixed width of 794 pixels scaled by the zoom:
    // 794 * 90 / 100 = 714.
    EXPECT_EQ(v.browser()->lineWrapColumnOrWidth(), 794 * 90 / 100);
}

TEST_F(ReportViewerTest, DoesNotHoldTheScreenWhileTheServerIsSlow) {
    HttpServer::Response page;
    page.body = "<p>late</p>";
    // A 400 ms delay against a 20 ms timer: OpenReport must return within 200 ms, and at least
    // five ticks (100 ms) must fire during the load, which needs the event loop to run.
    page.delayMs = 400;
    server.route(kReportPath, page);
    ReportViewer v;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(v.OpenReport(reportUrl(), "/rp [E]"));
    EXPECT_LT(t.elapsed(), 200) << "OpenReport returns before the answer";
    ASSERT_TRUE(waitFinished(v));
    EXPECT_EQ(v.state(), ReportViewer::State::Shown);
    EXPECT_GE(ticks, 5) << "the event loop kept running while the report loaded";
}

// One HTTP failure: the status, type and body the server sends, the lead the viewer's message
// starts with, and the status line plus body text it must quote.
struct FailureCase {
    const char *what;
    int status;
    const char *contentType;
    const char *body;
    const char *lead;
    const char *answer;
};

TEST_F(ReportViewerTest, ShowsHttpFailuresWithTheUrlAndTheServersAnswer) {
    // An HTML body is quoted as its text without tags; a 200 with an empty body is still a
    // failure.
    const FailureCase cases[] = {
        {"missing report", 404, "text/html; charset=utf-8", "<h1>No such report</h1>", "보고서를 찾을 수 없습니다.",
         "HTTP 404 Not Found\nNo such report"},
        {"server error", 500, "text/plain; charset=utf-8", "데이터베이스 오류", "보고서를 불러오지 못했습니다.",
         "HTTP 500 Internal Server Error\n데이터베이스 오류"},
        {"empty document", 200, "text/html", "", "보고서 서버가 빈 문서를 보냈습니다.", "HTTP 200 OK"},
    };
    for (const auto &c : cases) {
        HttpServer::Response r;
        r.status = c.status;
        r.contentType = c.contentType;
        r.body = QByteArray(c.body);
        server.route(kReportPath, r);
        ReportViewer v;
        v.OpenReport(reportUrl(), "/rp [4124120001]");
        ASSERT_TRUE(waitFinished(v)) << c.what;
        EXPECT_EQ(v.state(), ReportViewer::State::Failed) << c.what;
        const QString shown = v.browser()->toPlainText();
        EXPECT_TRUE(v.failureText().startsWith(QString::fromUtf8(c.lead))) << c.what;
        EXPECT_TRUE(v.failureText().contains(QString::fromUtf8(c.answer))) << c.what << ": "
                                                                            << v.failureText().toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.lead))) << c.what;
        // The failure page names the requested address in readable form, path and query included.
        EXPECT_TRUE(shown.contains(QStringLiteral("단체관리/연회정산서.mrd?rp="))) << c.what << shown.toStdString();
    }
}

TEST_F(ReportViewerTest, ShowsAClosedPortAsAnUnreachableServer) {
    ReportViewer v;
    // closedPort() gives a port with no listener, so the connection is refused at once instead of
    // timing out.
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(HttpServer::closedPort()) + kReportPath;
    ASSERT_TRUE(v.OpenReport(url, "/rp [E]"));
    ASSERT_TRUE(waitFinished(v));
    EXPECT_EQ(v.state(), ReportViewer::State::Failed);
    EXPECT_TRUE(v.failureText().startsWith(QStringLiteral("보고서 서버에 연결할 수 없습니다.")));
    EXPECT_TRUE(v.failureText().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << v.failureText().toStdString();
    EXPECT_TRUE(v.browser()->toPlainText().contains(QStringLiteral("127.0.0.1")));
}

TEST_F(ReportViewerTest, GivesUpAtTheTimeLimit) {
    HttpServer::Response r;
    r.never = true;
    server.route(kReportPath, r);
    ReportViewer v;
    // The server never answers; the 300 ms limit ends the request, and the message gives the limit
    // in seconds, 0.3.
    v.setTimeLimit(300);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(v.OpenReport(reportUrl(), "/rp [E]"));
    ASSERT_TRUE(waitFinished(v, 5000));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(v.state(), ReportViewer::State::Failed);
    EXPECT_TRUE(v.failureText().startsWith(QStringLiteral("보고서 서버가 제한 시간(0.3초) 안에 응답하지 않았습니다.")))
        << v.failureText().toStdString();
}

TEST_F(ReportViewerTest, RefusesAnAddressThatIsNotAWebAddress) {
    // A bare path, a non-HTTP scheme and an empty string are refused at once: OpenReport returns
    // false and no request reaches the server.
    for (const QString &url : {QStringLiteral("/REPORT/단체관리/a.mrd"), QStringLiteral("file:///etc/passwd"),
                               QString()}) {
        ReportViewer v;
        EXPECT_FALSE(v.OpenReport(url, "/rp [E]"));
        EXPECT_EQ(v.state(), ReportViewer::State::Failed);
        EXPECT_TRUE(v.failureText().startsWith(QStringLiteral("보고서 서버 주소가 올바르지 않습니다.")));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ReportViewerTest, OpensOtherDocumentsWithTheirProgram) {
    HttpServer::Response pdf;
    pdf.contentType = "application/pdf";
    pdf.body = "%PDF-1.4 report bytes";
    server.route(kReportPath, pdf);
    // The recorder is the prompt service for this scope and notes each path it is asked to open.
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    ReportViewer v;
    v.OpenReport(reportUrl(), "/rp [E]");
    ASSERT_TRUE(waitFinished(v));
    ASSERT_EQ(v.state(), ReportViewer::State::Opened) << v.failureText().toStdString();
    ASSERT_EQ(prompts.opened().size(), 1);
    const QString path = prompts.opened().first();
    EXPECT_EQ(path, v.openedFile());
    EXPECT_TRUE(path.endsWith(".pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds the body unchanged; the test removes it because the viewer leaves it in
    // place.
    EXPECT_EQ(f.readAll(), pdf.body);
    f.remove();
}

// The desktop's opener as this machine would have it: an "xdg-open" first
// on the PATH that notes the file it was given beside itself, waits, and
// ends with the exit code given (3: no program for the file's type).
class StandInOpener {
public:
    // The destructor restores the saved PATH, so instances must end in reverse order of creation;
    // the script is made executable for its owner only.
    StandInOpener(int exitCode, double seconds = 0) : m_path(qgetenv("PATH")) {
        EXPECT_TRUE(m_dir.isValid());
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its first argument, without a newline, to a file named asked beside
        // itself, then sleeps and exits; seconds is formatted as 0 or 0.3 for sleep.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/asked\"\n"
                                    "sleep %1\nexit %2\n")
                         .arg(seconds)
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_path);
    }
    ~StandInOpener() { qputenv("PATH", m_path); }
    QString program() const { return m_dir.filePath(QStringLiteral("xdg-open")); }
    // Empty when the script never ran, since the asked file then does not exist.
    QString asked() const {
        QFile f(m_dir.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// The module's own prompt service (not a test recorder) for the scope: the
// viewer shows no box, it only hands the file to the desktop's opener.
class DesktopService {
public:
    // Restores the previous service on destruction, so a recorder installed outside the scope
    // comes back afterwards.
    DesktopService() : m_previous(&platform::Prompts::instance()) { platform::Prompts::install(nullptr); }
    ~DesktopService() { platform::Prompts::install(m_previous); }

private:
    platform::Prompts *m_previous;
};

// A PDF answered while the machine has a program for it, and while it has
// none: "opened" only in the first case; in the second the viewer says that
// no program took the file and where it lies, and the file is kept.
TEST_F(ReportViewerTest, TellsOpenedOnlyWhenAProgramTookTheFileElseWhereItLies) {
    HttpServer::Response pdf;
    pdf.contentType = "application/pdf";
    pdf.body = "%PDF-1.4 report bytes";
    server.route(kReportPath, pdf);
    // Exit code 0 counts as opened; 3 and the other non-zero code give the same failure page.
    const struct {
        const char *what;
        int exitCode;
        ReportViewer::State state;
        QString page;
    } cases[] = {
        {"a program took it", 0, ReportViewer::State::Opened, QStringLiteral("보고서를 연결된 프로그램으로 열었습니다.")},
        {"no program for PDF", 3, ReportViewer::State::Failed, QStringLiteral("보고서 파일을 열 프로그램을 찾을 수 없습니다.")},
        {"the program refused it", 4, ReportViewer::State::Failed,
         QStringLiteral("보고서 파일을 열 프로그램을 찾을 수 없습니다.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StandInOpener opener(c.exitCode);
        DesktopService service;
        ReportViewer v;
        QSignalSpy ended(&v, &ReportViewer::finished);
        v.OpenReport(reportUrl(), "/rp [E]");
        ASSERT_TRUE(ended.wait(5000));
        ASSERT_EQ(ended.size(), 1);
        // The finished signal carries true only when a program took the file.
        EXPECT_EQ(ended.first().first().toBool(), c.exitCode == 0);
        EXPECT_EQ(v.state(), c.state) << v.failureText().toStdString();
        const QString path = v.savedFile();
        EXPECT_EQ(opener.asked(), path) << "the opener was given the saved file";
        const QString page = v.browser()->toPlainText();
        EXPECT_TRUE(page.startsWith(c.page)) << page.toStdString();
        EXPECT_TRUE(page.contains(path)) << page.toStdString();
        if (c.exitCode == 0) {
            EXPECT_EQ(v.openedFile(), path);
        } else {
            EXPECT_FALSE(page.contains(QStringLiteral("열었습니다"))) << page.toStdString();
            EXPECT_TRUE(v.openedFile().isEmpty());
            // The failure text is the page's lead, then the saved file's path, then the requested
            // address, each on its own line.
            EXPECT_EQ(v.failureText(), c.page + QStringLiteral("\n보고서 파일: ") + path +
                                           QStringLiteral("\n주소: ") + v.lastRequest().toDisplayString());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file stays where the viewer says";
        EXPECT_EQ(f.readAll(), pdf.body);
        f.remove();
        // Cleared so the next case starts with no recorded requests.
        server.clearRequests();
    }
}

// The opener watched: its success, its failure, its absence, and one still
// running after the grace time (a program holding the file) as opened; an
// answer never reaches an asker that is gone.
TEST(DesktopOpen, TellsWhetherAProgramTookTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // Polls every 10 ms for up to 5 s; an empty optional means no answer came in that time.
    const auto ask = [&](const QString &program, int graceMs, QObject *context) {
        std::optional<bool> answer;
        platform::openWithDesktopProgram(file, context, [&](bool opened) { answer = opened; },
                                         {.opener = program, .graceMs = graceMs});
        QElapsedTimer t;
        t.start();
        while (!answer && t.elapsed() < 5000)
            QTest::qWait(10);
        return answer;
    };
    QObject asker;
    {
        StandInOpener ok(0);
        EXPECT_EQ(ask(ok.program(), 3000, &asker), std::optional<bool>(true));
        EXPECT_EQ(ok.asked(), file);
    }
    {
        StandInOpener none(3);
        EXPECT_EQ(ask(none.program(), 3000, &asker), std::optional<bool>(false));
    }
    EXPECT_EQ(ask(dir.filePath(QStringLiteral("no-such-opener")), 3000, &asker), std::optional<bool>(false));
    {
        // The script sleeps 5 s; with 200 ms of grace the still-running opener counts as having
        // taken the file, and the answer comes long before it exits.
        StandInOpener holding(0, 5);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(ask(holding.program(), 200, &asker), std::optional<bool>(true));
        EXPECT_LT(t.elapsed(), 3000) << "told at the grace time, not when the program ends";
    }
    {
        // The script fails after 0.3 s, but its context object is destroyed at once, so the 800 ms
        // wait passes without the callback running.
        StandInOpener late(3, 0.3);
        bool told = false;
        {
            QObject gone;
            platform::openWithDesktopProgram(file, &gone, [&](bool) { told = true; }, {.opener = late.program()});
        }
        QTest::qWait(800);
        EXPECT_FALSE(told);
    }
}

TEST_F(ReportViewerTest, TheSuggestedFileNameCannotChooseWhereTheFileGoes) {
    HttpServer::Response doc;
    doc.contentType = "application/octet-stream";
    doc.body = "bytes";
    // The suggested name tries to climb out of its folder; the saved path must still lie in the
    // temp folder under the fixed prefix, with no parent references.
    doc.headers = {{"Content-Disposition", "attachment; filename=\"../../etc/x.sh/..\""}};
    server.route(kReportPath, doc);
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    ReportViewer v;
    v.OpenReport(reportUrl(), "/rp [E]");
    ASSERT_TRUE(waitFinished(v));
    ASSERT_EQ(v.state(), ReportViewer::State::Opened);
    const QString path = v.openedFile();
    EXPECT_TRUE(path.startsWith(QDir::tempPath() + "/pilo-report-")) << path.toStdString();
    EXPECT_FALSE(path.contains("..")) << path.toStdString();
    QFile::remove(path);
}

TEST_F(ReportViewerTest, ANewReportReplacesOneStillLoading) {
    HttpServer::Response slow;
    slow.body = "<p>first</p>";
    slow.delayMs = 300;
    server.route(kReportPath, slow);
    HttpServer::Response fast;
    fast.body = "<p>second</p>";
    server.route("/REPORT/단체관리/b.mrd", fast);
    ReportViewer v;
    // The second OpenReport replaces the first before either answer arrives. The 400 ms wait
    // outlasts the first answer's 300 ms delay, so a stale answer would have shown by then.
    v.OpenReport(reportUrl(), "/rp [1]");
    v.OpenReport(server.baseUrl() + "/REPORT/단체관리/b.mrd", "/rp [2]");
    ASSERT_TRUE(waitFinished(v));
    QTest::qWait(400);
    EXPECT_EQ(v.state(), ReportViewer::State::Shown);
    EXPECT_TRUE(v.browser()->toPlainText().contains("second"));
    EXPECT_FALSE(v.browser()->toPlainText().contains("first"));
}

TEST_F(ReportViewerTest, AViewerClosedWhileLoadingLeavesQuietly) {
    HttpServer::Response slow;
    slow.body = "<p>x</p>";
    slow.delayMs = 200;
    server.route(kReportPath, slow);
    {
        ReportViewer v;
        v.OpenReport(reportUrl(), "/rp [1]");
        // Waiting until the request reaches the server makes sure the viewer is destroyed while
        // its request is still in flight.
        ASSERT_TRUE(server.waitForRequests(1));
    }
    QTest::qWait(300);   // the late answer finds no viewer; nothing crashes
    SUCCEED();
}

TEST(ReportViewerZoom, ScalesTheShownReportAndFitsOrKeepsThePageWidth) {
    ReportViewer v;
    const double base = v.browser()->document()->defaultFont().pointSizeF();
    struct Case {
        int zoom, autoAdjust;
        double scale;
        int expectedZoom;
    } const cases[] = {{90, 0, 0.9, 90}, {200, 1, 2.0, 200}, {5, 0, 0.1, 10}, {1000, 1, 4.0, 400}};
    for (const auto &c : cases) {
        v.setZoomRatio(c.zoom);
        v.setAutoAdjust(c.autoAdjust);
        EXPECT_EQ(v.ZoomRatio(), c.expectedZoom);
        EXPECT_NEAR(v.browser()->document()->defaultFont().pointSizeF(), base * c.scale, 0.05) << c.zoom;
        EXPECT_EQ(v.browser()->lineWrapMode(), c.autoAdjust ? QTextEdit::WidgetWidth : QTextEdit::FixedPixelWidth);
    }
}

TEST(ReportViewerUrl, CarriesTheParameterStringPercentEncoded) {
    struct Case {
        const char *url, *params, *request;
    } const cases[] = {
        {"http://rpt:8080/REPORT/a.mrd", "/rp [E]", "http://rpt:8080/REPORT/a.mrd?rp=%2Frp%20%5BE%5D"},
        {"http://rpt:8080/REPORT/a.mrd?x=1", "/rp [A&B=C]", "http://rpt:8080/REPORT/a.mrd?x=1&rp=%2Frp%20%5BA%26B%3DC%5D"},
        {"http://rpt/REPORT/단체관리/a.mrd", "/rp [한]",
         "http://rpt/REPORT/%EB%8B%A8%EC%B2%B4%EA%B4%80%EB%A6%AC/a.mrd?rp=%2Frp%20%5B%ED%95%9C%5D"},
    };
    // The parameter string becomes the rp query item after any existing query, with & and = inside
    // it encoded so they do not split the query; non-ASCII path segments are percent-encoded as
    // UTF-8.
    for (const auto &c : cases)
        EXPECT_EQ(ReportViewer::requestUrl(QString::fromUtf8(c.url), QString::fromUtf8(c.params))
                      .toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.request));
}

} // namespace report_viewer_test
