// Takes the screenshots of the seminar-room board on the demo database (two
// weeks from three days ago, the first booked room's entries listed), of its
// entry and group block dialogs, of the board list (a week from today) and
// of the monthly usage statistics (this month). Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fas080_screenshot docs/screenshots
//
// (one command line).
#include "app/common_routines.h"
#include "app/module_routines.h"
#include "operations/fas080_seminar_board.h"
#include "operations/fas081_booking_dialogs.h"
#include "operations/fas083_group_block_dialogs.h"
#include "operations/fas086_board_list.h"
#include "operations/fas088_seminar_usage.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {
bool grab(QWidget *w, const QString &path) {
    const QRect r = w->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Shows the screen at the frame's smallest size, fills it (once shown),
// searches from the field with F3 and grabs it when its grid has rows.
bool searchAndGrab(QWidget &screen, QWidget *field, const platform::Grid *grid, const QString &path,
                   const std::function<void()> &fill = {}) {
    screen.resize(1024, 746);
    screen.move(0, 0);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QTest::qWait(200);
    if (fill)
        fill();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F3);
    QTest::qWait(300);
    const bool ok = grid->rowCount() > 0 && grab(&screen, path);
    screen.hide();
    return ok;
}
} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100010");
    app::Running().LoginUserName = QStringLiteral("박판촉");

    auto *s = new operations::TfrmFAS080;
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    s->med_From_Date->setValue(app::AddDaysYmd(app::TodayYmd(), -3));
    s->med_To_Date->setValue(app::AddDaysYmd(app::TodayYmd(), 14));
    s->med_From_Date->setFocus();
    QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    QTest::qWait(200);
    platform::Grid *g = s->rgr_Belta;
    bool found = false;
    for (int r = 0; r < g->rowCount() && !found; ++r)
        for (int c = 2; c < g->columnCount() && !found; ++c)
            if (g->cell(r, c) == QLatin1String("2")) {
                QTableView *v = g->view();
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(r, c)).center());
                found = true;
            }
    QTest::qWait(300);
    bool ok = found && s->rgr_Belta_Sub->rowCount() == 2 && grab(s, out + QStringLiteral("/fas080-seminar-board.png"));

    operations::TfrmFAS081 d;
    d.med_From_Date->setValue(app::TodayYmd());
    d.wlbl_Member_Name->setText(QStringLiteral("벨타 1세미나실"));
    d.move(120, 120);
    d.show();
    QApplication::setActiveWindow(&d);
    QTest::qWait(200);
    d.setEmpNo(QStringLiteral("10100010"));
    QTest::keyClicks(d.msk_Start_Time, QStringLiteral("1300"));
    QTest::keyClicks(d.msk_End_Time, QStringLiteral("1700"));
    d.edt_Remarks->setText(QStringLiteral("한빛전자 팀장 워크숍"));
    QTest::keyClicks(d.edt_Pass, QStringLiteral("1111"));
    QTest::qWait(300);
    ok = grab(&d, out + QStringLiteral("/fas081-booking-dialog.png")) && ok;
    d.hide();

    // The group block entry proposing five days of a free room.
    operations::TfrmFAS083 blockEntry;
    blockEntry.move(0, 0);
    blockEntry.show();
    QApplication::setActiveWindow(&blockEntry);
    QTest::qWait(200);
    blockEntry.edt_Marketing_Menu->setText(QStringLiteral("R0103"));
    blockEntry.wlbl_Marketing_Menu->setText(QStringLiteral("벨타 3세미나실"));
    blockEntry.edt_Remarks->setText(QStringLiteral("대한건설 신입사원 연수"));
    blockEntry.edt_Sale_Date_From->setValue(app::AddDaysYmd(app::TodayYmd(), 1));
    blockEntry.edt_Sale_Date_To->setValue(app::AddDaysYmd(app::TodayYmd(), 5));
    blockEntry.edt_Sale_Date_From->setFocus();
    QTest::keyClick(blockEntry.edt_Sale_Date_From, Qt::Key_F3);
    QTest::qWait(300);
    ok = blockEntry.rgrGrid->rowCount() == 5 && grab(&blockEntry, out + QStringLiteral("/fas083-group-block.png")) && ok;
    blockEntry.hide();

    // The board list: a week of entries from today; the statistics of this month.
    operations::TfrmFas086 list;
    ok = searchAndGrab(list, list.med_From_Date, list.rgrGrid, out + QStringLiteral("/fas086-board-list.png"),
                       [&] { list.med_To_Date->setValue(app::AddDaysYmd(app::TodayYmd(), 7)); }) &&
         ok;
    operations::TfrmFAS088 usage;
    ok = searchAndGrab(usage, usage.edt_Sale_Date_From, usage.rgrGrid, out + QStringLiteral("/fas088-seminar-usage.png")) &&
         ok;
    delete s;
    return ok ? 0 : 1;
}
