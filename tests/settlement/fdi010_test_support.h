/*
 * A fixture base for the settlement-screen tests. SetUp loads the demo data into the test database
 * under a temporary home, installs that database for the application, sets the login values, and
 * picks the demo event number. show() builds one screen and waits until it is active, and search()
 * drives the event field as a user would. Calls must run in order: SetUp, then show, then search.
 * Only one screen is held at a time, so a test that shows again deletes the old one first;
 * TearDown deletes the last one before the database is uninstalled.
 */
#pragma once
// The settlement screen on the demo database, shown at the frame's smallest
// size and driven by keys and clicks; both engines.
#include "app/running_values.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fdi010_test {

class Fdi010Test : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base skips, nothing is loaded and screen stays null; deleting a null pointer in
        // TearDown does nothing.
        if (IsSkipped())
            return;
        // PILO_HOME points at the temporary directory, which lives as long as the fixture.
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        // The lowest event number that has an FA040MS row for outlet 4053.
        eventNo = cell(QStringLiteral("SELECT MIN(EVENT_NO) FROM FA040MS WHERE UPJANG_CODE = '4053'"));
    }
    void TearDown() override {
        // The screen is deleted while the database is still installed.
        delete screen;
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    settlement::TfrmFDI010 *show() {
        // This overwrites screen without deleting the old one, so callers delete it first.
        screen = new settlement::TfrmFDI010;
        screen->resize(1024, 746);
        screen->show();
        QApplication::setActiveWindow(screen);
        // EXPECT rather than ASSERT, because this function returns a value. If the window is not
        // active within 2000 ms the failure is reported and the test continues.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        QCoreApplication::processEvents();
        return screen;
    }
    // Types the number into the event field and presses Enter.
    void search(const QString &event) {
        screen->wedt_Event_No->setFocus();
        screen->wedt_Event_No->setText(event);
        // Return in the event field starts the search; processEvents lets what it posted finish
        // before the test reads the screen.
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString cell(const QString &sql) { return payment_tests::cell(db(), sql); }

    QTemporaryDir home;
    settlement::TfrmFDI010 *screen = nullptr;
    QString eventNo;
};

} // namespace fdi010_test
