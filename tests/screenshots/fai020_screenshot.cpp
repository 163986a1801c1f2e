// Takes the screenshots of the outlet confirmation screen with the demo's
// approved contract searched, and of its sign-off dialog. Run it under an X
// server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fai020_screenshot docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "operations/fah020_signoff_dialog.h"
#include "operations/fai020_outlet_confirmation.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100040");
    app::Running().LoginUserName = QStringLiteral("정객실");

    db::Query q(database.connection(),
                QStringLiteral("SELECT EVENT_NO AS E FROM FA010MS WHERE EVENT_NAME = '한빛전자 하계 워크숍'"));
    q.open();
    const QString eventNo = q.str(QStringLiteral("E"));
    auto *s = new operations::TfrmFAI020;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->wedt_Event_No->setFocus();
    QTest::keyClicks(s->wedt_Event_No, eventNo);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    QTest::qWait(300);
    bool ok = s->rgr_Hotel->rowCount() > 0 && screenshots::grabToFile(s, out + QStringLiteral("/fai020-outlet-confirmation.png"));

    auto *d = new operations::TfrmFAH020(s);
    d->EventNo = eventNo;
    d->UpjangCode = QStringLiteral("1001");
    d->KeySeq = QStringLiteral("1");
    d->move(300, 250);
    d->show();
    QTest::qWait(200);
    QTest::keyClicks(d->edt_Pass, QStringLiteral("4444"));
    QTest::qWait(200);
    ok = d->cmb_Sing->currentIndex() == 0 && screenshots::grabToFile(d, out + QStringLiteral("/fah020-signoff-dialog.png")) && ok;
    delete d;
    delete s;
    return ok ? 0 : 1;
}
