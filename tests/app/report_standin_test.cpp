// The report-server stand-in of the demo installation, run as the run command
// runs it, and the viewer of a report tab showing its page.
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/server_settings.h"
#include "app/zzs040_report_screen.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/app/bases_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using bases_test::SettingsHome;
using bases_test::showActive;
using bases_test::TestHost;

namespace report_standin_test {

// Sets an environment variable for one test and restores it.
class EnvScope {
public:
    // Records whether the variable was set, and its old value, before replacing it. The destructor
    // puts the old value back or unsets the variable. m_name keeps only the pointer, so the name
    // must outlive the scope, as the literals passed here do.
    EnvScope(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvScope() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

class ReportStandIn : public ::testing::Test {
protected:
    // Starts the program with a file to write its port into, then polls that file every 20 ms for
    // up to 100 tries, about 2 s. toUShort gives 0 for an empty or unparsable file, so the loop
    // goes on until a real port is read, and the assert fails if none came.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString portFile = dir.filePath("port");
        process.setProgram(QStringLiteral(PILO_REPORT_STANDIN_PATH));
        process.setArguments({"--port-file", portFile});
        process.start();
        ASSERT_TRUE(process.waitForStarted(5000));
        for (int i = 0; i < 100 && port == 0; ++i) {
            QTest::qWait(20);
            QFile f(portFile);
            if (f.open(QIODevice::ReadOnly))
                port = f.readAll().trimmed().toUShort();
        }
        ASSERT_NE(port, 0);
        app::Running().LoginUserName = QStringLiteral("홍길동");
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
    }
    // The recorder scope ends first; then the process is asked to terminate and given up to 5 s to
    // exit.
    void TearDown() override {
        scope.reset();
        process.terminate();
        process.waitForFinished(5000);
    }
    // Base URL of the process on the loopback, in the form PILO_REPORT_STANDIN_URL takes.
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(port); }

    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    SettingsHome home;
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

TEST_F(ReportStandIn, TheViewerShowsTheStandInPageNamingTheFileAndTheParameterString) {
    home.writeModuleIni("[Server]\r\nReportTimeout=5\r\n");   // no report server named
    // With no ReportServerUrl in the settings, the loopback URL from the environment becomes the
    // main server, as the next test shows.
    EnvScope env("PILO_REPORT_STANDIN_URL", url());
    auto *host = new TestHost;
    // keep owns the host, which owns the screen, so both are freed when the test returns, even
    // after a failed assert.
    std::unique_ptr<QWidget> keep(host);
    // The declared parameter string puts the aGroup field's value in place of :aGroup and keeps
    // both the literal markup and the two blanks.
    auto *s = new app::TfrmZZS040(nullptr, {.file = "단체별매출실적조회.mrd",
                                            .fields = {app::report::Text("aGroup", "단체번호")},
                                            .params = "/rp [:aGroup]  [<b>굵게</b>]"});
    host->host(s);
    ASSERT_TRUE(showActive(host));
    static_cast<QLineEdit *>(s->declaredReport()->fields().widget("aGroup"))->setText("4000000123");
    QSignalSpy finished(s->Rdviewer401, &platform::ReportViewer::finished);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(s->Rdviewer401->state(), platform::ReportViewer::State::Shown);
    const QString shown = s->Rdviewer401->browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("보고서 서버 대역(stand-in)"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("단체별매출실적조회.mrd")));
    EXPECT_TRUE(shown.contains(QStringLiteral("/REPORT/단체관리/단체별매출실적조회.mrd")));
    EXPECT_TRUE(shown.contains(QStringLiteral("/rp [4000000123]  [<b>굵게</b>]")))
        << "the string as text, not markup, its blanks kept";
    EXPECT_TRUE(recorder.empty());

    // A report the stand-in cannot be (no report file) is a missing report in the viewer.
    s->Rdviewer401->OpenReport(QString::fromLatin1(url()) + "/REPORT/nothing", "/rp ");
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(s->Rdviewer401->state(), platform::ReportViewer::State::Failed);
    EXPECT_TRUE(s->Rdviewer401->browser()->toPlainText().contains(QStringLiteral("보고서를 찾을 수 없습니다.")));
}

TEST_F(ReportStandIn, StandsInOnlyForAnEmptyAddressAndOnlyOnTheLoopback) {
    const struct {
        const char *ini;
        const char *env;
        const char *main, *second;
    } cases[] = {
        {"", "http://127.0.0.1:5555", "http://127.0.0.1:5555", "http://127.0.0.1:5555"},
        {"ReportServerUrl=http://reports.example:8080\r\n", "http://127.0.0.1:5555", "http://reports.example:8080",
         "http://127.0.0.1:5555"},
        {"SecondReportServerUrl=http://second.example\r\n", "http://[::1]:5555/", "http://[::1]:5555",
         "http://second.example"},
        {"", "http://10.0.0.5:5555", "", ""},
        {"", "http://localhost.example:5555", "", ""},
        {"", "ftp://127.0.0.1:5555", "", ""},
        {"", "http://127.0.0.1:5555/REPORT", "", ""},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ini) + " | " + c.env);
        // Each pass rewrites the settings file, so earlier cases leave nothing behind.
        home.writeModuleIni(QByteArray("[Server]\r\n") + c.ini);
        EnvScope env("PILO_REPORT_STANDIN_URL", c.env);
        const app::ServerSettings s = app::ServerSettings::load();
        EXPECT_EQ(s.ReportServerUrl, QString::fromLatin1(c.main));
        EXPECT_EQ(s.SecondReportServerUrl, QString::fromLatin1(c.second));
    }
}

} // namespace report_standin_test
