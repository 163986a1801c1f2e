#pragma once
// The contract screen opened on the demo database with the clocks fixed at
// 2026-12-15 10:00, driven with keys: the fixture of the line editor and
// save tests.
#include "app/running_values.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_screen.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fai010_demo_screen {


using contracts::TfrmFAI010;
using contracts::fai010::LineKind;
using platform::Grid;
using test_support::PromptRecorder;
using namespace fai010_test;

// Demo contracts (numbers of the current month, 2026-12).
inline const QString kApproved = QStringLiteral("4126120001");   // approved, lines of every kind
inline const QString kBlocked = QStringLiteral("4126120002");    // a quotation whose rooms are blocked
inline const QString kAwaiting = QStringLiteral("4126120003");   // awaiting approval, 2027-03-18 .. 19

class Fai010DemoScreenTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        r.LookupSearchText.clear();
    }
    void TearDown() override {
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }

    // Shows the screen (which takes a number handed over to it).
    TfrmFAI010 *show() {
        screen = new TfrmFAI010;
        screen->resize(1280, 900);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        QCoreApplication::processEvents();
        settle();
        return screen;
    }
    TfrmFAI010 *open(const QString &eventNo) {
        show();
        screen->wedt_Event_No->setText(eventNo);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        settle();
        return screen;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void page(LineKind kind) {
        screen->pgc_Main->setCurrentIndex(int(kind) + 1);
        settle();
    }
    // Puts the focus into the field, replaces its text by typing, and
    // leaves it with Tab.
    static void type(QWidget *field, const QString &text) {
        field->setFocus();
        settle();
        if (auto *e = qobject_cast<QLineEdit *>(field)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            if (qobject_cast<platform::TwMaskEdit *>(field))
                QTest::keyClick(e, Qt::Key_Home);
        }
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        auto *line = qobject_cast<QLineEdit *>(field);
        if (!ascii && line)
            line->insert(text);   // Korean comes through the input method, not as key codes
        else
            QTest::keyClicks(field, text);
        leave(field);
    }
    // Enters the field and leaves it without typing.
    static void passThrough(QWidget *field) {
        field->setFocus();
        settle();
        leave(field);
    }
    static void leave(QWidget *field) {
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    void pressKey(Qt::Key key) {
        QTest::keyClick(screen->pgc_Main->currentWidget(), key);
        settle();
    }
    Grid *grid(LineKind k) const { return screen->lineGrid(k); }
    QString cell(LineKind k, int row, int column) const { return grid(k)->cell(row, column); }
    QString lastCell(LineKind k, int column) const { return cell(k, grid(k)->rowCount() - 1, column); }
    void clickUseCell(LineKind k, int row) {
        Grid *g = grid(k);
        g->setCurrentRow(row);
        QTableView *v = g->view();
        const QRect r = v->visualRect(g->model()->index(row, contracts::fai010::col::Use));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }

    QTemporaryDir home;
    FixedClocks clocks;
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
    TfrmFAI010 *screen = nullptr;
};

} // namespace fai010_demo_screen
