#pragma once
// The demo database with the clocks fixed at 2026-12-16 10:00, a private
// settings folder and the prompt recorder, for the point-of-sale, deferred
// sale and coupon screens driven as a user would.
#include "schema/schema.h"
#include "tests/support/screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace pos_test {

// A demo contract of December 2026 and its group.
inline const QString kEvent = QStringLiteral("4126120001");
inline const QString kEventMember = QStringLiteral("4000100100");

class PosTest : public test_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::RunningValues &r = app::Running();
        r.LoginUserName = QStringLiteral("홍길동");
        r.LookupSearchText.clear();
    }

    // Shows a new screen as the window under test, the one before it deleted.
    template <class S>
    S *show() {
        delete window;
        return showWindow(new S);
    }
    QString scalar(const QString &sql) { return cell(sql); }
};

// The same with a loopback report server as ReportServerUrl.
class ReportServerTest : public PosTest {
protected:
    void SetUp() override {
        PosTest::SetUp();
        if (IsSkipped())
            return;
        startReportServer(server, false);
    }
    // The one request since the last call: path and parameter string.
    QString asked() { return askedOf(server, 30); }
    test_support::HttpServer server;
};

} // namespace pos_test
