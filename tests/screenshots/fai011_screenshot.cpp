// Takes the screenshot of the deposit-date dialog ("입금일자 확인") on the
// demo database, with a date typed. Run it under an X server at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai011_screenshot docs/screenshots
//
// (one command line).
#include "contracts/fai011_deposit_date.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::SchemaOnly);

    auto *d = new contracts::TfrmFAI011;
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    d->msk_Sale_Date->setFocus();
    d->msk_Sale_Date->setValue(QStringLiteral("20261218"));
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = d->frameGeometry();
    const QString path = out + QStringLiteral("/fai011-deposit-date-dialog.png");
    const bool ok = d->lbl_Week->text() == QStringLiteral("금요일") &&
                    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    delete d;
    return ok ? 0 : 1;
}
