// Takes the screenshots of the quotation screens on the demo database, each
// tab screen hosted as the main frame hosts it, at the frame's smallest size,
// and the lines dialog as it opens over it:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/quotations_screenshots docs/screenshots
//
// (one command line).
#include "customers/fbi040_quotations.h"
#include "customers/fbs042_quotation_search.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTest>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100010");
    const QSize size(1024, 746);
    bool ok = true;
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFBI040;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->edt_Sale_Date->setValue(QString());
        s->edt_Sale_Date->setFocus();
        QTest::keyClick(s->edt_Sale_Date, Qt::Key_F3);
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fbi040-quotations.png")) && ok;

        customers::TfrmFBI041 d;
        d.setQuotation({QStringLiteral("2026120001"), QStringLiteral("한빛전자"), QStringLiteral("신년 워크숍"),
                        QStringLiteral("20270114"), QStringLiteral("20270116")});
        d.show();
        QTest::qWait(300);
        ok = d.rgrGrid->rowCount() > 0 && screenshots::grabToFile(&d, out + QStringLiteral("/fbi041-quotation-lines.png")) && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFBS042;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->edt_Sale_Date_From->setValue(QStringLiteral("20270101"));
        s->edt_Sale_Date_To->setValue(QStringLiteral("20270228"));
        s->edt_Sale_Date_From->setFocus();
        QTest::keyClick(s->edt_Sale_Date_From, Qt::Key_F3);
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fbs042-quotation-search.png")) && ok;
    }
    return ok ? 0 : 1;
}
