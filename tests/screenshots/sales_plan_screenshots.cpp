// Takes the screenshots of the sales plans, the daily reports (박판촉's row
// current) and the weekly report tab on the demo database, each hosted as the main frame hosts it, at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/sales_plan_screenshots docs/screenshots
//
// (one command line).
#include "customers/fbi010_sales_plans.h"
#include "customers/fbi050_daily_reports.h"
#include "customers/fbs060_weekly_reports.h"
#include "platform/grid/grid.h"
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
        auto *s = new customers::TfrmFBI020;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->bbtSearch->click();
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fbi020-week-plan.png")) && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFBI021;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->bbtSearch->click();
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fbi021-segment-targets.png")) && ok;
    }
    // The team's and the part's daily report, 박판촉's row current.
    const auto dailyReport = [&](customers::DailyReportScreen *s, const char *file) {
        QMainWindow frame;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->bbtSearch->click();
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            if (s->rgrGrid->cell(r, 0) == QLatin1String("1010001000"))
                s->rgrGrid->setCurrentRow(r);
        QTest::qWait(200);
        const bool shown = s->currentStaffNo() == QLatin1String("1010001000") && s->rgrSalesCall->rowCount() > 0;
        ok = shown && screenshots::grabToFile(&frame, out + QLatin1Char('/') + QLatin1String(file)) && ok;
    };
    dailyReport(new customers::TfrmFBI050, "fbi050-team-daily-report.png");
    dailyReport(new customers::TfrmFBI051, "fbi051-part-daily-report.png");
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFBS060;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        QTest::qWait(200);
        ok = screenshots::grabToFile(&frame, out + QStringLiteral("/fbs060-weekly-report.png")) && ok;
    }
    return ok ? 0 : 1;
}
