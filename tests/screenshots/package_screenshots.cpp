// Takes the screenshots of the room-package and banquet grids on the demo
// database: FIS010 over January 2025 with the family's breakdown, its
// report pop-up (FIR010) showing the report-server stand-in's page, FHS035
// and FHS080 over summer 2025. Run it under an X server at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/package_screenshots docs/screenshots
//
// (one command line). It starts build/launcher/pilo_report on a free port.
#include "app/running_values.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"
#include "reports/fhs_period_grids.h"
#include "reports/fhs_report_viewers.h"
#include "reports/fis_package_reports.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace package_shots {

bool shoot(QWidget *s, const QString &path) {
    QTest::qWait(300);
    return screenshots::grabToFile(s, path);
}

template <class S>
S *place(S *s) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(200);
    return s;
}

// Starts the report-server stand-in; its address goes to the module through
// the environment. 0 when it did not start.
quint16 startStandIn(QProcess &standIn, const QString &folder) {
    standIn.start(QStringLiteral(PILO_REPORT_STANDIN_PATH), {"--port-file", folder + QStringLiteral("/port")});
    quint16 port = 0;
    for (int i = 0; i < 100 && port == 0; ++i) {
        QTest::qWait(20);
        QFile f(folder + QStringLiteral("/port"));
        if (f.open(QIODevice::ReadOnly))
            port = f.readAll().trimmed().toUShort();
    }
    if (port != 0)
        qputenv("PILO_REPORT_STANDIN_URL", "http://127.0.0.1:" + QByteArray::number(port));
    return port;
}

} // namespace package_shots

int main(int argc, char **argv) {
    using namespace package_shots;
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");
    QProcess standIn;
    bool ok = startStandIn(standIn, database.folder()) != 0;
    namespace f = reports::filters;
    {
        auto *s = place(new reports::TfrmFIS010);
        s->wmeDateFrom->setText(QStringLiteral("20250101"));
        s->wmeDateTo->setText(QStringLiteral("20250331"));
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->rgrGrid->rowCount() > 0 && shoot(s, out + QStringLiteral("/fis010-package-summary.png")) && ok;

        // The summary's report, as its Print opens it (here without waiting).
        auto *popup = new reports::TfrmFIR010;
        popup->setReportValue(QStringLiteral("aFrom"), s->dateFrom());
        popup->setReportValue(QStringLiteral("aTo"), s->dateTo());
        popup->setReportValue(QStringLiteral("aStay"), s->stayValue());
        platform::ReportViewer *viewer = popup->Rdviewer401;
        QSignalSpy finished(viewer, &platform::ReportViewer::finished);
        popup->move(60, 40);
        popup->show();
        QApplication::setActiveWindow(popup);
        const bool shown = viewer && finished.wait(5000) && viewer->state() == platform::ReportViewer::State::Shown;
        ok = shown && shoot(popup, out + QStringLiteral("/fir010-report-popup.png")) && ok;
        delete popup;
        delete s;
    }
    {
        auto *s = place(new reports::TfrmFHS035);
        s->filterEdit(f::kFrom)->setText(QStringLiteral("20250701"));
        s->filterEdit(f::kTo)->setText(QStringLiteral("20250930"));
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->rgrGrid->rowCount() > 0 && shoot(s, out + QStringLiteral("/fhs035-market-grid.png")) && ok;
        delete s;
    }
    {
        auto *s = place(new reports::TfrmFHS080);
        s->filterEdit("_From_Date")->setText(QStringLiteral("20250701"));
        s->filterEdit("_To_Date")->setText(QStringLiteral("20250930"));
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->rgrGrid->rowCount() > 0 && shoot(s, out + QStringLiteral("/fhs080-order-grid.png")) && ok;
        delete s;
    }
    standIn.terminate();
    standIn.waitForFinished(3000);
    return ok ? 0 : 1;
}
