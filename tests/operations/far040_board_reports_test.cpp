// The boards' report windows as their openers create them: the report file
// and the exact parameter string the loopback report server received, and a
// value that would split the string refused with nothing asked.
#include "operations/far040_board_reports.h"
#include "tests/operations/boards_fixture.h"
#include "tests/support/http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>

namespace far040_test {

using test_support::HttpServer;
using test_support::PromptRecorder;

// Each test gets a temporary home whose pilo_f.ini points report requests at the loopback server.
// That server answers every path with the same small page.
class BoardReports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(server.start());
        HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        // The earlier PILO_HOME value is kept so TearDown can put it back for the tests that
        // follow.
        previous = qgetenv("PILO_HOME");
        qputenv("PILO_HOME", home.path().toLocal8Bit());
        QFile ini(QDir(home.path()).filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The ini is written with CRLF line ends, and its Server section names only the report
        // server URL.
        ini.write(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\n").arg(server.baseUrl()).toUtf8());
    }
    void TearDown() override { qputenv("PILO_HOME", previous); }
    QTemporaryDir home;
    QByteArray previous;
    HttpServer server;
    PromptRecorder prompts{PromptRecorder::Unscripted::Fail};
    // Members are built in declaration order, so the scope wraps a recorder that is already built
    // and is destroyed before it.
    PromptRecorder::Scope scope{prompts};
};

TEST_F(BoardReports, EachWindowAsksForItsReportWithItsExactParameters) {
    const QString folder = QStringLiteral("/REPORT/단체관리/");
    const struct Case {
        std::function<app::TfrmFZP010 *()> make;
        const char *caption, *file, *rp;
    } cases[] = {
        {[] { return new operations::TfrmFAR040("20261215", "3001", "09"); }, "Indivisual Sales Daily Report",
         "업장별현황판.mrd", "/rp [20261215] [3001] [09]"},
        {[] { return new operations::TfrmFAR041("3001", "20261201", ""); }, "Indivisual Sales Daily Report",
         "업장별현황판전체.mrd", "/rp [3001] [20261201] []"},
        {[] { return new operations::TfrmFAR061("4126120001"); }, "frmFAR061", "연회별객실사용현황.mrd",
         "/rp [4126120001]"},
    };
    // Requests are cleared for each case, so requests()[0] is the request made by this window's
    // show.
    for (const Case &c : cases) {
        server.clearRequests();
        app::TfrmFZP010 *w = c.make();
        w->show();
        ASSERT_TRUE(server.waitForRequests(1)) << c.file;
        EXPECT_EQ(server.requests()[0].path, folder + QString::fromUtf8(c.file));
        // The rp value is compared fully decoded. An empty argument, like FAR041's third, still
        // yields its brackets as "[]".
        EXPECT_EQ(server.requests()[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded),
                  QString::fromUtf8(c.rp));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        w->close();   // frees itself
    }
    EXPECT_TRUE(prompts.empty());

    // A value with a bracket is refused and nothing is asked.
    server.clearRequests();
    // The outlet holds ']', which would end its bracketed value early in the rp string.
    auto *w = new operations::TfrmFAR041("30]01", "20261201", "20261231");
    w->show();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("보고서 조건에는 대괄호 '[', ']'를 쓸 수 없습니다.")))
        << prompts.lastText().toStdString();
    // Waits 300 ms for a request that must not come.
    EXPECT_FALSE(server.waitForRequests(1, 300));
    w->close();
}

} // namespace far040_test
