// Takes the screenshots of the VIP list (a grid with its edit panel) and the
// banquet forecast (a list in header groups) on the demo database. Run it
// under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/operations_screenshots docs/screenshots
//
// (one command line).
#include "app/common_routines.h"
#include "app/module_routines.h"
#include "operations/fai090_vip_list.h"
#include "operations/fas_report_viewers.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

bool grab(QWidget *w, const QString &path) {
    const QRect r = w->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

template <class S>
S *showAt(S *s) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    bool ok = true;

    auto *vip = showAt(new operations::TfrmFAI090);
    QTest::mouseClick(vip->bbtSearch, Qt::LeftButton);
    QTest::qWait(200);
    ok = vip->rgrGrid->rowCount() > 0 && grab(vip, out + QStringLiteral("/fai090-vip-list.png")) && ok;
    delete vip;

    auto *forecast = showAt(new operations::TfrmFAS110);
    static_cast<platform::TwMaskEdit *>(forecast->searchField(QStringLiteral("to_start_Date")))
        ->setValue(app::AddDaysYmd(app::TodayYmd(), 7));
    QTest::mouseClick(forecast->bbtSearch, Qt::LeftButton);
    QTest::qWait(200);
    ok = forecast->RealGrid10->rowCount() > 0 && grab(forecast, out + QStringLiteral("/fas110-forecast.png")) && ok;
    delete forecast;
    return ok ? 0 : 1;
}
