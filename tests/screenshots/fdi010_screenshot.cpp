// Takes the screenshot of the banquet settlement screen with the demo event
// searched. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fdi010_screenshot docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    db::Query q(database.connection(), QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA040MS WHERE UPJANG_CODE = '4053'"));
    q.open();
    auto *s = new settlement::TfrmFDI010;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->wedt_Event_No->setFocus();
    QTest::keyClicks(s->wedt_Event_No, q.str(QStringLiteral("E")));
    QTest::keyClick(s->wedt_Event_No, Qt::Key_Return);
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = s->frameGeometry();
    const QString path = out + QStringLiteral("/fdi010-settlement-screen.png");
    const bool ok = s->nl_Sale->value() > 0 &&
                    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    delete s;
    return ok ? 0 : 1;
}
