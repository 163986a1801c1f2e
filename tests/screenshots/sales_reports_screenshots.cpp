// Takes the screenshots of the banquet sales reports on the demo database,
// each searched over the demo's sales, and writes the prints to PDFs beside
// them. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/sales_reports_screenshots docs/screenshots
//
// (one command line).
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds030_group_customer_sales.h"
#include "reports/fds040_department_analysis.h"
#include "reports/fds050_outlet_daily_sales.h"
#include "reports/fds070_room_reservations.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>

namespace sales_shots {

// Stands in for the print service during one click: whether the screen calls for a preview or a
// direct print, the report is written as a PDF to `path`, and `ok` records whether that write
// succeeded.
class PdfPrint : public platform::print::PrintService {
public:
    void preview(platform::print::Report &report, QWidget *) override { ok = report.printToPdf(path); }
    void print(platform::print::Report &report) override { ok = report.printToPdf(path); }
    QString path;
    // Stays false when neither override is reached, so a print button that never gets to the
    // service counts as a failure.
    bool ok = false;
};

// Shows the screen in a frame-like window, lets `fill` type the search,
// presses F3, saves the picture and, when the screen prints, its PDF.
bool shoot(app::TfrmZZS010 *s, const QString &caption, const QString &out, const QString &name,
           const std::function<void()> &fill, QPushButton *print) {
    // hostLikeTheFrame puts the screen into a tab of this window, which then owns it, so the
    // screen is deleted when shoot returns.
    QMainWindow window;
    screenshots::hostLikeTheFrame(window, s, caption, QSize(1024, 746));
    fill();
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // Waits 300 ms so the search results have painted before the window is grabbed.
    QTest::qWait(300);
    bool ok = screenshots::grabToFile(&window, out + QLatin1Char('/') + name + QStringLiteral(".png"));
    // A null button means the screen has no print worth checking; only its picture is taken.
    if (print) {
        PdfPrint pdf;
        pdf.path = out + QLatin1Char('/') + name + QStringLiteral("-print.pdf");
        // The service is installed only around the click and cleared before `pdf`, a local, goes
        // out of scope, so no pointer to it is left behind.
        platform::print::PrintService::install(&pdf);
        QTest::mouseClick(print, Qt::LeftButton);
        platform::print::PrintService::install(nullptr);
        std::printf("%s %s\n", pdf.ok ? "wrote" : "FAILED", qPrintable(pdf.path));
        // The PNG and the PDF must both be written for this screen to count as passing.
        ok = ok && pdf.ok;
    }
    return ok;
}

} // namespace sales_shots

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    using sales_shots::shoot;
    // Each call is combined with &= rather than &&, so a failed screen still lets the remaining
    // screens be shot.
    bool ok = true;

    // Every argument, including s20->bbtPreview, is evaluated before shoot runs, while the screen
    // still exists.
    auto *s20 = new reports::TfrmFDS020;
    ok &= shoot(s20, s20->windowTitle(), out, QStringLiteral("fds020-monthly-sales"),
                [s20] { s20->msk_Sale_Date_From->setValue(QStringLiteral("202612")); }, s20->bbtPreview);
    auto *s30 = new reports::TfrmFDS030;
    ok &= shoot(s30, s30->windowTitle(), out, QStringLiteral("fds030-group-customer-sales"),
                [s30] {
                    s30->med_From_Date->setValue(QStringLiteral("20261101"));
                    s30->med_To_Date->setValue(QStringLiteral("20261231"));
                },
                s30->bbtPreview);
    auto *s40 = new reports::TfrmFDS040;
    ok &= shoot(s40, s40->windowTitle(), out, QStringLiteral("fds040-department-analysis"),
                [s40] {
                    s40->med_From_Date->setValue(QStringLiteral("20261201"));
                    s40->med_To_Date->setValue(QStringLiteral("20261231"));
                },
                s40->bbtPreview);
    auto *s50 = new reports::TfrmFDS050;
    ok &= shoot(s50, s50->windowTitle(), out, QStringLiteral("fds050-outlet-daily-sales"),
                [s50] {
                    s50->med_From_Date->setValue(QStringLiteral("20261101"));
                    s50->med_To_Date->setValue(QStringLiteral("20261231"));
                    s50->edt_Upjang_No->setText(QStringLiteral("3001"));
                },
                nullptr);
    auto *s70 = new reports::TfrmFDS070;
    ok &= shoot(s70, s70->windowTitle(), out, QStringLiteral("fds070-room-reservations"),
                [s70] {
                    s70->wmeCheckDateFrom->setValue(QStringLiteral("20261201"));
                    s70->wmeCheckDateTo->setValue(QStringLiteral("20271231"));
                },
                nullptr);
    // The exit code is 1 if any picture or PDF failed and 0 if all of them were written.
    return ok ? 0 : 1;
}
