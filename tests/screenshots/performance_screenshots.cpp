// Takes the screenshots of the performance reports on the demo database:
// a report tab (FHS031, its filters, no server) and a staff grid with its
// office subtotals and grand total (FHS022 over summer 2025).
// Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/performance_screenshots docs/screenshots
//
// (one command line).
#include "platform/grid/grid.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_report_viewers.h"
#include "reports/fhs_staff_grids.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>


namespace {

bool shootPerformance(QWidget *s, const QString &path) {
    QTest::qWait(300);
    return screenshots::grabToFile(s, path);
}

template <class S> S *placePerformance(S *s) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(200);
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    namespace f = reports::filters;
    bool ok = true;
    {
        auto *s = placePerformance(new reports::TfrmFHS031);
        s->field(f::kStaff)->setText(QStringLiteral("1010001000"));
        s->field(f::kOffice)->setText(QStringLiteral("002"));
        ok = shootPerformance(s, out + QStringLiteral("/fhs031-report-tab.png")) && ok;
        delete s;
    }
    {
        auto *s = placePerformance(new reports::TfrmFHS022);
        s->filterEdit(f::kFrom)->setText(QStringLiteral("20250701"));
        s->filterEdit(f::kTo)->setText(QStringLiteral("20250930"));
        s->filterEdit(f::kStaffKind)->clear();
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->rgrGrid->rowCount() > 0 && shootPerformance(s, out + QStringLiteral("/fhs022-staff-grid.png")) && ok;
        delete s;
    }
    {
        // A list of the master/detail template, sorted by 총매출 (descending).
        auto *s = placePerformance(new reports::TfrmFHS023);
        s->filterEdit(f::kFrom)->setText(QStringLiteral("20250701"));
        s->filterEdit(f::kTo)->setText(QStringLiteral("20250930"));
        QTest::keyClick(s, Qt::Key_F3);
        const int total = s->rgrGrid->columnByTitle(QStringLiteral("총매출"));
        s->rgrGridColumnTitleClick(total);
        s->rgrGridColumnTitleClick(total);
        s->rgrGrid->setCurrentRow(s->rgrGrid->rowCount() - 1);
        ok = s->rgrGrid->rowCount() > 0 && shootPerformance(s, out + QStringLiteral("/fhs023-staff-sales-list.png")) && ok;
        delete s;
    }
    return ok ? 0 : 1;
}
