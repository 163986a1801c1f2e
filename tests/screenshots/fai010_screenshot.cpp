// Takes the screenshot of the banquet contract screen with the demo
// database's first contract loaded. Run it under an X server:
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai010_screenshot docs/screenshots
//
// (one command line).
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "db/connection.h"
#include "platform/clock.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    qputenv("PILO_HOME", dir.path().toUtf8());

    schema::registerAll();
    db::ConnectionParams params;
    params.driver = db::Driver::Sqlite;
    params.path = dir.path() + QStringLiteral("/demo.db");
    db::Connection connection;
    connection.open(params);
    schema::create(connection);
    schema::loadDemo(connection, QStringLiteral("demo"));
    app::InstallDb(&connection);
    app::Running().LoginEmpNo = QStringLiteral("10100010");
    app::Running().LoginUserName = QStringLiteral("박판촉");

    // The demo contracts are numbered in the month the demo was loaded.
    const QString eventNo =
        QStringLiteral("41") + platform::Clock::instance().now().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
    auto *s = new contracts::TfrmFAI010;
    s->setWindowFlag(Qt::FramelessWindowHint);   // as the frame hosts it
    s->move(0, 0);
    s->resize(1360, 960);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(200);
    s->wedt_Event_No->setText(eventNo);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    QTest::qWait(400);
    // The rooms page, with its edit panel showing the first line.
    s->pgc_Main->setCurrentIndex(1);
    QTest::qWait(200);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = s->frameGeometry();
    const QString path = out + QStringLiteral("/fai010-contract-screen.png");
    const bool ok = !s->isSearchMode() && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s (%s)\n", ok ? "wrote" : "FAILED", qPrintable(path), qPrintable(eventNo));
    delete s;
    app::InstallDb(nullptr);
    return ok ? 0 : 1;
}
