// Takes the screenshot of a declared report tab (TfrmZZS040 at the frame's
// smallest tab size) showing the report-server stand-in's page for its
// search. Run it under an X server:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/report_tab_screenshot docs/screenshots
//
// (one command line). It starts build/launcher/pilo_report on a free port.
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/zzs040_report_screen.h"
#include "platform/report/report_viewer.h"
#include "platform/settings_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    QTemporaryDir home;
    qputenv("PILO_HOME", home.path().toLocal8Bit());
    QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Server]\r\nReportTimeout=5\r\n") < 0)
        return 1;
    ini.close();

    QProcess standIn;
    standIn.start(QStringLiteral(PILO_REPORT_STANDIN_PATH), {"--port-file", home.filePath(QStringLiteral("port"))});
    quint16 port = 0;
    for (int i = 0; i < 100 && port == 0; ++i) {
        QTest::qWait(20);
        QFile f(home.filePath(QStringLiteral("port")));
        if (f.open(QIODevice::ReadOnly))
            port = f.readAll().trimmed().toUShort();
    }
    if (port == 0)
        return 1;
    qputenv("PILO_REPORT_STANDIN_URL", "http://127.0.0.1:" + QByteArray::number(port));

    app::Running().LoginUserName = QStringLiteral("홍길동");
    // Declares the report: two date fields with their starting dates, two text fields, and a
    // parameter string whose [:name] slots take the field values by name.
    auto *s = new app::TfrmZZS040(
        nullptr, {.file = "세그먼트별매출실적조회.mrd",
                  .fields = {app::report::Date("aFrom", "* 조회기간", "20261201"), app::report::Date("aTo", "~", "20261216"),
                             app::report::Text("aStaff", "Staff Number", 90), app::report::Text("aOffice", "영업소", 60)},
                  .params = "/rp [:aFrom] [:aTo] [:aStaff]  [:aOffice]"});
    s->setObjectName(QStringLiteral("frmFHS030"));
    s->setWindowFlag(Qt::FramelessWindowHint);
    s->setGeometry(0, 0, 1024, 746);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    // Only aStaff is typed in; the dates keep their declared values 20261201 and 20261216.
    static_cast<QLineEdit *>(s->declaredReport()->fields().widget("aStaff"))->setText(QStringLiteral("1000000100"));
    // The spy is created before the click so a finished signal sent during the search is not
    // missed; wait(5000) gives the viewer five seconds.
    QSignalSpy finished(s->Rdviewer401, &platform::ReportViewer::finished);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    const bool shown = finished.wait(5000) && s->Rdviewer401->state() == platform::ReportViewer::State::Shown;
    QTest::qWait(300);

    const QString path = out + QStringLiteral("/report-tab-stand-in.png");
    const QRect r = s->frameGeometry();
    // A viewer that did not reach Shown in time skips the grab and prints FAILED.
    const bool ok = shown && QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    delete s;
    standIn.terminate();
    standIn.waitForFinished(3000);
    return ok ? 0 : 1;
}
