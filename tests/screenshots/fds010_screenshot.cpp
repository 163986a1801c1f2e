// Takes the screenshot of the banquet result notice with the demo banquet
// searched, and writes its print to a PDF beside it. Run it under an X
// server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fds010_screenshot docs/screenshots
//
// (one command line); `pdftoppm -png -r 60 -f 1 -l 1` of the PDF gives the
// print's picture.
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds010_result_notice.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace fds010_shot {

// The print goes to a PDF file.
class PdfPrint : public platform::print::PrintService {
public:
    explicit PdfPrint(QString path) : m_path(std::move(path)) {}
    void preview(platform::print::Report &report, QWidget *) override { ok = report.printToPdf(m_path); }
    void print(platform::print::Report &report) override { ok = report.printToPdf(m_path); }
    bool ok = false;

private:
    QString m_path;
};

} // namespace fds010_shot

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    auto *s = new reports::TfrmFDS010;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->edt_Event_No->setFocus();
    QTest::keyClicks(s->edt_Event_No, QStringLiteral("4126110701"));
    QTest::keyClick(s->edt_Event_No, Qt::Key_F3);
    QTest::qWait(300);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = s->frameGeometry();
    const QString path = out + QStringLiteral("/fds010-result-notice.png");
    bool ok = !s->cells().isEmpty() && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));

    fds010_shot::PdfPrint pdf(out + QStringLiteral("/fdp010-result-notice-print.pdf"));
    platform::print::PrintService::install(&pdf);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    platform::print::PrintService::install(nullptr);
    std::printf("%s the print's PDF\n", pdf.ok ? "wrote" : "FAILED");
    delete s;
    return ok && pdf.ok ? 0 : 1;
}
