// Takes the screenshots of the daily-ski registration on the demo database,
// hosted as the main frame hosts it (a tab under a menu bar, the frame's
// font), at the frame's smallest size (1024 x 746). Run it under an X server:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai009_screenshot docs/screenshots
//
// (one command line). It writes
//   fai009-daily-ski-1024x746.png      a demo contract with its sports line
//   fai009-daily-ski-after-cancel.png  after 취소(F8): its number kept for F3
//   fai009-daily-ski-new-comment.png   a new contract, the admission paid "기타"
// and fails when the screen did not get where the picture shows it.
#include "app/running_values.h"
#include "contracts/fai009_daily_ski_screen.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");

    QMainWindow window;
    auto *screen = new contracts::TfrmFAI009;
    screenshots::hostLikeTheFrame(window, screen, QStringLiteral("동계 일일스키 연회등록"), QSize(1024, 746));

    bool ok = true;
    auto take = [&](const QString &name, bool condition) {
        QTest::qWait(150);
        const QString path = out + QLatin1Char('/') + name;
        const bool saved = condition && window.grab().save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok = ok && saved;
    };
    const QString awaiting =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM")) + QStringLiteral("0003");
    screen->wedt_Event_No->setText(awaiting);
    screen->wedt_Event_No->setFocus();
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    QTest::qWait(300);
    using contracts::fai010::LineKind;
    take(QStringLiteral("fai009-daily-ski-1024x746.png"),
         !screen->isSearchMode() && screen->lineGrid(LineKind::Sports)->rowCount() > 0 && window.width() == 1024);

    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    QTest::qWait(100);
    take(QStringLiteral("fai009-daily-ski-after-cancel.png"),
         screen->isSearchMode() && screen->wedt_Event_No->text() == awaiting && window.width() == 1024);
    QTest::mouseClick(screen->bbt_New, Qt::LeftButton);
    QTest::qWait(300);
    screen->cmb_Admit_Pay_Code->setCurrentIndex(2);
    screen->edt_cmb_Admit_Charge->setPlainText(QStringLiteral("현장 카드"));
    take(QStringLiteral("fai009-daily-ski-new-comment.png"),
         !screen->isSearchMode() && screen->edt_cmb_Admit_Charge->isVisible() && window.width() == 1024);
    std::printf("frame %d x %d\n", window.width(), window.height());
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    QTest::qWait(50);
    return ok ? 0 : 1;
}
