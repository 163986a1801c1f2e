// Takes the screenshot of the approval dialog ("결재확인") with a password
// and a remark typed. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai930_screenshot docs/screenshots
//
// (one command line).
#include "contracts/fai930_approval_dialog.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);

    auto *d = new contracts::TfrmFAI930;
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    d->edt_PassWord->setFocus();
    QTest::keyClicks(d->edt_PassWord, QStringLiteral("5555"));
    d->edt_Remarks->setText(QStringLiteral("조건 확인 후 결재"));
    d->edt_Remarks->setFocus();
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = d->frameGeometry();
    const QString path = out + QStringLiteral("/fai930-approval-dialog.png");
    const bool ok = d->edt_PassWord->displayText() == QStringLiteral("****") &&
                    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    delete d;
    return ok ? 0 : 1;
}
