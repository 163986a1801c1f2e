#pragma once
// The demo database as the module's connection on both engines, both clocks
// fixed at 2026-12-15 10:00, every box recorded, the logged-in user; and the
// user's hands for the register screens: typing into a field (Hangul as the
// input method commits it) and leaving it, clicking a grid row, a hot key.
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace customers_test {

inline QString cell(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Each row's fields joined by "|".
inline QStringList rowsOf(db::Connection &c, const QString &sql) {
    QStringList out;
    db::Query q(c, sql);
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Empties the field, types the text and leaves the field with Tab.
inline void retype(QLineEdit *field, const QString &text, bool leave = true) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (field->hasAcceptableInput() == false && !field->inputMask().isEmpty())
        field->setCursorPosition(0);
    test_support::typeAsUser(field, text);
    if (leave)
        QTest::keyClick(field, Qt::Key_Tab);
}

inline void clickRow(platform::Grid *grid, int row) {
    QTableView *view = grid->view();
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

inline void hotKey(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

class CustomersTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Security]\nPasswordKey=demo-key\n");
        ini.close();
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        login(QStringLiteral("10100040"));
        scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        delete shownScreen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.reset();
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    static void login(const QString &empNo) {
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = empNo;
        r.LocalIp = QStringLiteral("10.1.2.3");
    }
    // Shows the screen as the frame would and makes it the active window;
    // the fixture deletes it.
    template <class Screen> Screen *show(Screen *s) {
        delete shownScreen;
        shownScreen = s;
        s->resize(1000, 620);
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        return s;
    }
    QString value(const QString &sql) { return cell(db(), sql); }

    QTemporaryDir home;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder prompts{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    QWidget *shownScreen = nullptr;
};

} // namespace customers_test
