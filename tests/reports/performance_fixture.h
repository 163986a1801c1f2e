#pragma once
// The demo database with the clocks fixed at 2026-12-16 10:00, a private
// settings folder naming a loopback report server as both report servers
// (the second under "/second"), and the prompt recorder, for the
// performance report tabs, grids and pop-ups driven as a user would.
#include "app/running_values.h"
#include "reports/fhs_report_viewers.h"
#include "reports/fhs_staff_grids.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace performance_test {

class PerformanceTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        r.LookupSearchText.clear();
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        QFile ini(home.path() + QStringLiteral("/pilo_f.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\nSecondReportServerUrl=%1/second\r\n")
                      .arg(server.baseUrl())
                      .toUtf8());
    }
    void TearDown() override {
        delete window;
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        DbTest::TearDown();
    }

    // Shows a screen at the frame's smallest size as the window under test.
    template <class S>
    S *show(S *s) {
        delete window;
        window = s;
        s->resize(1024, 746);
        s->show();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        QCoreApplication::processEvents();
        return s;
    }
    template <class S>
    S *show() {
        return show(new S);
    }

    void exec(const QString &sql) {
        db::Query q(db(), sql);
        q.exec();
    }
    QStringList rows(const QString &sql) {
        db::Query q(db(), sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.value(i).toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // Types as a user would (Hangul through key events with their text).
    static void typeInto(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Home);
        for (QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(field, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // The one request since the last call: path and parameter string.
    QString asked() {
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        QTest::qWait(30);
        const auto all = server.requests();
        server.clearRequests();
        if (all.size() != 1)
            return QStringLiteral("%1 requests").arg(all.size());
        return all[0].path + QLatin1Char(' ') + all[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    }
    // A grid's search as a user makes it: Cancel when a result is shown, the
    // filters typed, Search (F3).
    void searchGrid(reports::PerformanceGrid *s, const QList<QPair<const char *, QString>> &filters) {
        QApplication::setActiveWindow(s);
        if (!s->isSearchMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        for (const auto &[param, value] : filters)
            typeInto(s->filterEdit(param), value);
        QTest::keyClick(s, Qt::Key_F3);
    }
    // The request of the pop-up the last button opened; the pop-ups closed.
    QString popupAsked() {
        QString r = asked();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::PerformancePopup *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
    bool nothingAsked() {
        QTest::qWait(50);
        return server.requests().isEmpty();
    }

    QTemporaryDir home;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope promptScope{prompts};
    test_support::HttpServer server;
    QWidget *window = nullptr;
};

} // namespace performance_test
