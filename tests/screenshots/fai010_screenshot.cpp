// Takes the screenshots of the banquet contract screen on the demo database,
// hosted as the main frame hosts it (a tab under a menu bar, the frame's
// font), at the frame's smallest size (1024 x 746) and at full size. Run it
// under an X server:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai010_screenshot docs/screenshots
//
// (one command line). It writes
//   fai010-contract-screen.png   full size, the first demo contract, rooms page
//   fai010-1024x746.png          smallest size, the header and the overview
//   fai010-1024x746-credit.png   smallest size, pay method "외상" chosen
//   fai010-revise-tabs.png       smallest size, the page "REVISE 정보"
//   fai010-footer-added-line.png smallest size, a food line added, footer total
//   fai010-finished.png          a finished contract, read-only
//   fai010-finished-f8.png       the same after F8
// and fails when the screen did not get where the picture shows it.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "db/connection.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_shots.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

using screenshots::Shots;

// A frame like the program's: its font, a menu bar, the screen in a tab.
struct Frame {
    QMainWindow window;
    QTabWidget *tabs = nullptr;
    contracts::TfrmFAI010 *screen = nullptr;

    explicit Frame(const QSize &size) {
        screen = new contracts::TfrmFAI010;
        tabs = screenshots::hostLikeTheFrame(window, screen, QStringLiteral("연회계약등록"), size);
    }
    void search(const QString &no) {
        screen->wedt_Event_No->setText(no);
        screen->wedt_Event_No->setFocus();
        QTest::qWait(50);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        QTest::qWait(300);
    }
    static void type(QWidget *field, const QString &text) {
        field->setFocus();
        QTest::qWait(20);
        if (auto *e = qobject_cast<QLineEdit *>(field)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
        }
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::qWait(20);
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    Shots shots = Shots::intoFolderOf(argc, argv);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");

    // The demo contracts are numbered in the month the demo was loaded.
    const QString month =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM"));
    const QString first = month + QStringLiteral("0001");
    const QString awaiting = month + QStringLiteral("0003");
    const QString finished = month + QStringLiteral("0005");
    using contracts::fai010::LineKind;
    {
        Frame full(QSize(1600, 1000));
        full.search(first);
        full.screen->pgc_Main->setCurrentIndex(1);
        shots.take(&full.window, QStringLiteral("fai010-contract-screen.png"), !full.screen->isSearchMode());
    }
    {
        Frame small(QSize(1024, 746));
        contracts::TfrmFAI010 *s = small.screen;
        small.search(first);
        s->pgc_Main->setCurrentIndex(0);
        shots.take(&small.window, QStringLiteral("fai010-1024x746.png"), !s->isSearchMode());
        s->pgc_Master->setCurrentIndex(1);
        shots.take(&small.window, QStringLiteral("fai010-revise-tabs.png"));
        s->pgc_Master->setCurrentIndex(0);
        const int credit = s->cmb_Charge_Code->findText(QStringLiteral("외상"));
        s->cmb_Charge_Code->setCurrentIndex(credit);
        shots.take(&small.window, QStringLiteral("fai010-1024x746-credit.png"), credit >= 0);

        s->bbtCancel->click();
        small.search(awaiting);
        s->pgc_Main->setCurrentIndex(int(LineKind::FoodBeverage) + 1);
        QTest::qWait(100);
        QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7);
        QTest::qWait(100);
        Frame::type(s->fb.useDate, QStringLiteral("20270318"));
        Frame::type(s->fb.startTime, QStringLiteral("1200"));
        Frame::type(s->fb.upjang, QStringLiteral("3001"));
        Frame::type(s->fb.menu, QStringLiteral("F1002"));
        Frame::type(s->fb.saleAmt, QStringLiteral("30000"));
        Frame::type(s->fb.personCnt, QStringLiteral("40"));
        platform::Grid *g = s->lineGrid(LineKind::FoodBeverage);
        shots.take(&small.window, QStringLiteral("fai010-footer-added-line.png"), g->rowCount() > 0);
    }
    {
        Frame small(QSize(1024, 746));
        contracts::TfrmFAI010 *s = small.screen;
        small.search(finished);
        shots.take(&small.window, QStringLiteral("fai010-finished.png"), s->isFinishedContract());
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget *>(s), Qt::Key_F8);
        QTest::qWait(100);
        shots.take(&small.window, QStringLiteral("fai010-finished-f8.png"), s->isSearchMode());
    }
    return shots.ok ? 0 : 1;
}
