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
#include "customers/fbi090_key_persons.h"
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
    // The key-person screens: the candidates, the user's list, every staff member's registered ones.
    const auto keyPersons = [&](customers::KeymanScreen *s, const char *file) {
        QMainWindow frame;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->bbtSearch->click();
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QLatin1Char('/') + QLatin1String(file)) && ok;
    };
    keyPersons(new customers::TfrmFBI090, "fbi090-key-person-candidates.png");
    keyPersons(new customers::TfrmFBS091, "fbs091-key-persons.png");
    keyPersons(new customers::TfrmFBS092, "fbs092-registered-key-persons.png");
    return ok ? 0 : 1;
}
