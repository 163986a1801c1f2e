#pragma once
// A screen test on a fresh database of either engine: both clocks fixed at
// 2026-12-16 10:00 (a Wednesday), a private settings folder (PILO_HOME), the
// database installed as the module's, the login 2024001 on the workstation
// 10.1.2.3 and the prompt recorder. A fixture adds its rows (or the demo
// data) after SetUp, and a loopback report server where its screens ask one.
#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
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
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace test_support {

// The first field of the first row; empty when there is none.
inline QString cellOf(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Each row's fields joined by "|".
inline QStringList rowsOf(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline void execOn(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

class ScreenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        qputenv("PILO_HOME", home.path().toUtf8());
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LocalIp = QStringLiteral("10.1.2.3");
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

    // Shows the screen at the frame's smallest size, active, as the window
    // under test (the one before it is left as it is).
    template <class S>
    S *showWindow(S *s) {
        window = s;
        s->resize(1024, 746);
        s->show();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        QCoreApplication::processEvents();
        return s;
    }

    QString cell(const QString &sql) { return cellOf(db(), sql); }
    QStringList rows(const QString &sql) { return rowsOf(db(), sql); }
    void exec(const QString &sql) { execOn(db(), sql); }

    // Types as a user would into the emptied field (Hangul through key
    // events with their text); `fromStart`: Home first, so that a mask's
    // text starts at its first place.
    static void typeInto(QLineEdit *field, const QString &text, bool fromStart = false) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        if (fromStart)
            QTest::keyClick(field, Qt::Key_Home);
        for (QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(field, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Starts the loopback report server answering "<p>보고서</p>" and names
    // it in pilo_f.ini as ReportServerUrl (and, with `second`, under
    // "/second" as SecondReportServerUrl).
    void startReportServer(HttpServer &server, bool second) {
        ASSERT_TRUE(server.start());
        HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        QFile ini(home.path() + QStringLiteral("/pilo_f.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("[Server]\r\nReportServerUrl=%1\r\n");
        if (second)
            text += QStringLiteral("SecondReportServerUrl=%1/second\r\n");
        ini.write(text.arg(server.baseUrl()).toUtf8());
    }
    // The one request since the last call, after `settleMs` more for any
    // other: its path and parameter string.
    static QString askedOf(HttpServer &server, int settleMs) {
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        QTest::qWait(settleMs);
        const auto all = server.requests();
        server.clearRequests();
        if (all.size() != 1)
            return QStringLiteral("%1 requests").arg(all.size());
        return all[0].path + QLatin1Char(' ') + all[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    }

    QTemporaryDir home;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    PromptRecorder prompts;
    PromptRecorder::Scope promptScope{prompts};
    QWidget *window = nullptr;
};

} // namespace test_support
