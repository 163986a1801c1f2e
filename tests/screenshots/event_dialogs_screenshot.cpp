// Takes the screenshots of the contract's dialogs of reference lines, event
// orders and the gondola, and of the event-order report window, each over
// the banquet contract screen hosted as the main frame hosts it, at the
// frame's smallest size (1024 x 746), on the demo database. Run it under an
// X server:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/event_dialogs_screenshot docs/screenshots
//
// (one command line). It writes fah018-reference-lines.png,
// fah019-event-orders.png, fah021-gondola-slots.png,
// fah022-gondola-reservations.png and far019-event-order-report.png (the
// report from a loopback stand-in server), and fails when a dialog did not
// open.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "contracts/far019_event_order_report.h"
#include "db/connection.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/support/http_server.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

struct Shots {
    QString out;
    bool ok = true;
    // Starts the dialog and, once it is up, takes the screen and closes it.
    void ofModal(const std::function<void()> &start, const QString &name) {
        bool taken = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || taken)
                return;
            taken = true;
            QTest::qWait(400);
            const QString path = out + QLatin1Char('/') + name;
            const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
            std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
            ok = ok && saved;
            w->close();
        });
        poll.start();
        start();
        poll.stop();
        if (!taken) {
            std::printf("FAILED %s: no dialog\n", qPrintable(name));
            ok = false;
        }
    }
};

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    Shots shots;
    shots.out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(shots.out);
    QTemporaryDir dir;
    qputenv("PILO_HOME", dir.path().toUtf8());

    test_support::HttpServer server;
    server.start();
    test_support::HttpServer::Response page;
    page.body = QStringLiteral("<h3>연회이벤트오더</h3><p>보고서 서버의 대역: 요청된 파일과 조건</p>").toUtf8();
    server.setFallback(page);
    QFile ini(dir.path() + QStringLiteral("/pilo_f.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Server]\nReportServerUrl=" + server.baseUrl().toUtf8() + "\n");
    ini.close();

    schema::registerAll();
    db::ConnectionParams params;
    params.driver = db::Driver::Sqlite;
    params.path = dir.path() + QStringLiteral("/demo.db");
    db::Connection connection;
    connection.open(params);
    schema::create(connection);
    schema::loadDemo(connection, QStringLiteral("demo"));
    app::InstallDb(&connection);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");
    const QString first =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");

    QMainWindow window;
    auto *s = new contracts::TfrmFAI010;
    screenshots::hostLikeTheFrame(window, s, QStringLiteral("연회계약등록"), QSize(1024, 746));
    s->wedt_Event_No->setText(first);
    s->wedt_Event_No->setFocus();
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    QTest::qWait(300);

    s->pgc_Master->setCurrentIndex(s->pgc_Master->count() - 2);   // "계약서Reference"
    shots.ofModal([&] { s->bbt_reference->click(); }, QStringLiteral("fah018-reference-lines.png"));
    s->pgc_Master->setCurrentIndex(s->pgc_Master->count() - 1);   // "행사결과"
    shots.ofModal([&] { s->bbt_Order_regist->click(); }, QStringLiteral("fah019-event-orders.png"));

    using contracts::fai010::LineKind;
    s->pgc_Main->setCurrentIndex(int(LineKind::Sports) + 1);
    QTest::qWait(100);
    s->lineGrid(LineKind::Sports)->setCurrentRow(1);   // the gondola line
    QTest::qWait(100);
    shots.ofModal([&] { s->bbt_GonRsv->click(); }, QStringLiteral("fah021-gondola-slots.png"));
    shots.ofModal([&] { s->bbt_GonRsvNoSearch->click(); }, QStringLiteral("fah022-gondola-reservations.png"));

    contracts::TfrmFAR019 report(&window);
    report.setWindowFlag(Qt::Dialog);
    report.EventNo = first;
    report.move(120, 80);
    shots.ofModal([&] { report.ShowModal(); }, QStringLiteral("far019-event-order-report.png"));

    app::InstallDb(nullptr);
    return shots.ok ? 0 : 1;
}
