/*
 * Checks that ServerSettings reads the server section of pilo_f.ini from the PILO_HOME folder, and
 * that ReportUrl joins a server, the report folder and a file into one address. It also checks
 * that ReportParams writes its bracketed parameter string, or refuses a value holding a bracket.
 * Each settings test makes its own SettingsHome, whose temporary folder becomes PILO_HOME for that
 * test only and whose destructor restores the earlier value.
 */
#include "app/report_url.h"
#include "app/server_settings.h"
#include "platform/cp949.h"
#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app;

namespace report_url_test {

// A settings folder of its own for the test (PILO_HOME), restored after.
class SettingsHome {
public:
    // m_dir is declared first, so the temporary folder exists before PILO_HOME is pointed at it. A
    // null iniBytes writes no file, which is how the missing-file case is made; an empty but
    // non-null array would write an empty file.
    explicit SettingsHome(const QByteArray &iniBytes) : m_old(qgetenv("PILO_HOME")), m_had(qEnvironmentVariableIsSet("PILO_HOME")) {
        qputenv("PILO_HOME", m_dir.path().toLocal8Bit());
        if (!iniBytes.isNull()) {
            QFile f(m_dir.filePath("pilo_f.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(iniBytes);
        }
    }
    ~SettingsHome() {
        if (m_had)
            qputenv("PILO_HOME", m_old);
        else
            qunsetenv("PILO_HOME");
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_had;
};

TEST(ServerSettings, ReadsTheServerSectionOfTheModuleSettingsFile) {
    // Section and key names match in any case, blanks around a value are trimmed, and a trailing
    // slash is dropped from a server URL. The file is written in CP949.
    SettingsHome home(platform::cp949::encode(QStringLiteral(
        "[ROLE]\r\nType=1\r\n"
        "[server]\r\n"
        "reportserverurl = http://rpt.pilo.local:8080/\r\n"
        "SECONDREPORTSERVERURL=http://rpt2.pilo.local\r\n"
        "CardServerHost=10.1.2.3\r\n"
        "FileServerHost= files.pilo.local \r\n"
        "SmtpHost=mail.pilo.co.kr\r\n"
        "ReportTimeout=7\r\n")));
    const ServerSettings s = ServerSettings::load();
    EXPECT_EQ(s.ReportServerUrl, "http://rpt.pilo.local:8080");
    EXPECT_EQ(s.SecondReportServerUrl, "http://rpt2.pilo.local");
    EXPECT_EQ(s.CardServerHost, "10.1.2.3");
    EXPECT_EQ(s.FileServerHost, "files.pilo.local");
    EXPECT_EQ(s.SmtpHost, "mail.pilo.co.kr");
    EXPECT_EQ(s.ReportTimeoutSeconds, 7);
    EXPECT_TRUE(ServerSettings::settingsPath().endsWith("/pilo_f.ini"));
}

TEST(ServerSettings, AMissingFileOrKeyGivesEmptyAddressesAndTheDefaultTimeLimit) {
    // A missing file, a negative time limit and a non-number each give empty addresses and the 30
    // s default.
    for (const QByteArray &ini : {QByteArray(), QByteArray("[Server]\r\nReportTimeout=-4\r\n"),
                                  QByteArray("[Server]\r\nReportTimeout=abc\r\n")}) {
        SettingsHome home(ini);
        const ServerSettings s = ServerSettings::load();
        EXPECT_TRUE(s.ReportServerUrl.isEmpty());
        EXPECT_TRUE(s.CardServerHost.isEmpty());
        EXPECT_TRUE(s.SmtpHost.isEmpty());
        EXPECT_EQ(s.ReportTimeoutSeconds, 30) << ini.constData();
    }
}

TEST(ReportUrl, IsTheServerTheReportFolderAndTheFile) {
    struct Case {
        const char *server, *file, *url;
    } const cases[] = {
        {"http://rpt:8080", "연회정산서.mrd", "http://rpt:8080/REPORT/단체관리/연회정산서.mrd"},
        {"http://rpt2", "연회이벤트오더.mrd", "http://rpt2/REPORT/단체관리/연회이벤트오더.mrd"},
        {"http://rpt:8080/", "/연회정산서.mrd", "http://rpt:8080/REPORT/단체관리/연회정산서.mrd"},
        {"http://rpt:8080", "정산\\월별\\연회매출.mrd", "http://rpt:8080/REPORT/단체관리/정산/월별/연회매출.mrd"},
        {"http://rpt:8080", "\\연회정산서.mrd", "http://rpt:8080/REPORT/단체관리/연회정산서.mrd"},
    };
    // A trailing slash on the server and a leading slash or backslash on the file are dropped, and
    // backslashes inside the file become slashes. For example, 정산\월별\연회매출.mrd ends in
    // /단체관리/정산/월별/연회매출.mrd.
    for (const auto &c : cases)
        EXPECT_EQ(ReportUrl(QString::fromUtf8(c.server), QString::fromUtf8(c.file)), QString::fromUtf8(c.url))
            << c.file;
}

TEST(ReportUrl, ComesFromEitherServerOfTheSettings) {
    SettingsHome home(QByteArray("[Server]\r\nReportServerUrl=http://main.rpt:8080\r\n"
                                 "SecondReportServerUrl=http://second.rpt\r\n"));
    EXPECT_EQ(ReportUrl(ReportServer::Main, QStringLiteral("연회정산서.mrd")),
              QStringLiteral("http://main.rpt:8080/REPORT/단체관리/연회정산서.mrd"));
    EXPECT_EQ(ReportUrl(ReportServer::Second, QStringLiteral("단체실적.mrd")),
              QStringLiteral("http://second.rpt/REPORT/단체관리/단체실적.mrd"));
    // The viewer page sits at the root of the main server.
    EXPECT_EQ(ViewerPageUrl(), "http://main.rpt:8080/rdviewer.html");
}

// add takes a blank count to put before its value, 1 when omitted. The first value never gets one,
// and an empty list gives just "/rp ".
TEST(ReportParams, BracketsEachValueWithTheBlanksTheScreenWrites) {
    struct Case {
        const char *what;
        ReportParams params;
        const char *text;
    } const cases[] = {
        {"one value", ReportParams().add("4124120001"), "/rp [4124120001]"},
        {"one blank", ReportParams::of({"20241201", "20241231", "30"}), "/rp [20241201] [20241231] [30]"},
        {"no blank", ReportParams().add("A").add("B", 0), "/rp [A][B]"},
        {"two blanks", ReportParams().add("A").add("B", 2).add("C"), "/rp [A]  [B] [C]"},
        {"empty value", ReportParams().add("").add("X"), "/rp [] [X]"},
        {"Korean value", ReportParams().add(QStringLiteral("연회 팀")), "/rp [연회 팀]"},
        {"the first value has no blank before it", ReportParams().add("A", 3), "/rp [A]"},
        {"no values", ReportParams(), "/rp "},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(c.params.ok()) << c.what;
        EXPECT_EQ(c.params.text(), QString::fromUtf8(c.text)) << c.what;
    }
}

TEST(ReportParams, RefusesABracketInAValue) {
    // A bracket anywhere in any value refuses the whole list. ok is false, text is empty, and
    // errorString names the refused value after the fixed message.
    for (const char *bad : {"a]b", "[x", "]", "41241200[01]"}) {
        ReportParams p;
        p.add("20241201").add(QString::fromUtf8(bad)).add("after");
        EXPECT_FALSE(p.ok()) << bad;
        EXPECT_TRUE(p.text().isEmpty()) << "a refused string is never handed over: " << bad;
        EXPECT_EQ(p.errorString(),
                  QStringLiteral("보고서 조건에는 대괄호 '[', ']'를 쓸 수 없습니다.\r\n입력한 값: ") +
                      QString::fromUtf8(bad));
    }
}

} // namespace report_url_test
