// Takes the screenshot of the E-Mail dialog opened on the demo database's
// first contract, with a sender, recipients and a subject typed. Run it under
// an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai012_screenshot docs/screenshots
//
// (one command line).
#include "app/running_values.h"
#include "contracts/fai012_email.h"
#include "db/connection.h"
#include "platform/clock.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);

    const QString eventNo =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
    auto *d = new contracts::TfrmFAI012;
    d->EventNo = eventNo;
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    QTest::keyClicks(d->edtFrom, QStringLiteral("sales"));
    d->edtTo->setText(QStringLiteral("lee@hanbit.kr, jung@hanbit.kr"));
    d->edtHead->setText(QStringLiteral("[필로] 송년회 계약 내용을 보내 드립니다"));
    d->mmoBody->setFocus();
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = d->frameGeometry();
    const QString path = out + QStringLiteral("/fai012-email-dialog.png");
    const bool ok = !d->mmoBody->toPlainText().isEmpty() &&
                    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s (%s)\n", ok ? "wrote" : "FAILED", qPrintable(path), qPrintable(eventNo));
    delete d;
    return ok ? 0 : 1;
}
