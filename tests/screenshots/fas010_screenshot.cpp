// Takes the screenshots of the banquet status list (every date, every team)
// and of the rooms team's acknowledgement dialog. Run it under an X server
// at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fas010_screenshot docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "operations/fas010_status_list.h"
#include "operations/fas011_acknowledgement_dialog.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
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

    auto *s = new operations::TfrmFAS010;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->med_Event_From_Date->setValue(QString());
    s->med_Event_To_Date->setValue(QString());
    for (QCheckBox *c : s->chk_Team)
        c->setChecked(true);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    QTest::qWait(300);
    bool ok = s->RealGrid10->rowCount() > 0 && screenshots::grabToFile(s, out + QStringLiteral("/fas010-status-list.png"));

    db::Query q(database.connection(),
                QStringLiteral("SELECT EVENT_NO AS E FROM FA010MS WHERE EVENT_NAME = '한빛전자 하계 워크숍'"));
    q.open();
    auto *d = new operations::TfrmFAS011(s);
    d->TeamName = QStringLiteral("객실");
    d->TeamCode = QStringLiteral("10");
    d->EventNo = q.str(QStringLiteral("E"));
    d->edt_Confirm_Remarks->setText(QStringLiteral("객실 확인"));
    d->move(10, 100);
    d->show();
    QTest::qWait(300);
    ok = d->afterGrid()->rowCount() > 0 && screenshots::grabToFile(d, out + QStringLiteral("/fas011-acknowledgement-dialog.png")) && ok;
    delete d;
    delete s;
    return ok ? 0 : 1;
}
