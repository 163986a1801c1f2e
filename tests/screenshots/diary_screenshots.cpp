// Takes the screenshots of the sales activity diary and the key-person
// screens on the demo database, each hosted as the main frame hosts it, at
// the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/diary_screenshots docs/screenshots
//
// (one command line).
#include "app/running_values.h"
#include "customers/fbi030_sales_diary.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    const QSize size(1024, 746);
    bool ok = true;
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFBI030;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->edt_Emp_No->setFocus();
        QTest::keyClick(s->edt_Emp_No, Qt::Key_F3);
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fbi030-sales-diary.png")) && ok;
    }
    return ok ? 0 : 1;
}
