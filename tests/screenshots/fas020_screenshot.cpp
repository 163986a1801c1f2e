// Takes the screenshots of the event statement with the demo database's
// approved contract searched, and of the attachment list dialog over it.
// Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fas020_screenshot docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "operations/fas012_attachment_list.h"
#include "operations/fas020_event_statement.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

bool grab(QWidget *w, const QString &path) {
    const QRect r = w->frameGeometry();
    const bool ok =
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    QFile ini(database.folder() + QStringLiteral("/pilo_f.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Site]\nAddress=강원도 필로군 타모산면 리조트로 "
                  "100\nTelephone=033-330-8000\nFax=033-330-8099\n");
    ini.close();
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    db::Query q(database.connection(), QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA100MS"));
    q.open();
    auto *s = new operations::TfrmFAS020;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->edt_Event_No->setFocus();
    QTest::keyClicks(s->edt_Event_No, q.str(QStringLiteral("E")));
    QTest::keyClick(s->edt_Event_No, Qt::Key_F3);
    QTest::qWait(300);
    bool ok = s->RealGrid1->rowCount() > 0 && grab(s, out + QStringLiteral("/fas020-event-statement.png"));

    auto *dialog = new operations::TfrmFAS012(s);
    QStringList names;
    for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
        names << s->RealGrid1->cell(r, 0);
    dialog->setFileNames(names, 1);
    dialog->show();
    dialog->move(330, 220);
    QTest::qWait(300);
    ok = grab(dialog, out + QStringLiteral("/fas012-attachment-list.png")) && ok;
    delete s; // and the dialog with it
    return ok ? 0 : 1;
}
