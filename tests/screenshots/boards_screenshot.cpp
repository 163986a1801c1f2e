// Takes the screenshots of the boards on the demo database: the today's
// groups board, the booking board by hour with a cell chosen, the group room
// reservations and the remaining rooms. Run it under an X server at the
// frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/boards_screenshot docs/screenshots
//
// (one command line).
#include "app/common_routines.h"
#include "operations/fas040_booking_board.h"
#include "operations/fas050_today_groups.h"
#include "operations/fas060_group_rooms.h"
#include "operations/fas070_remaining_rooms.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

bool shoot(QWidget *s, const QString &path, const std::function<void()> &drive) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    drive();
    QTest::qWait(300);
    const QRect r = s->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    delete s;
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    bool ok = true;

    auto *today = new operations::TfrmFAS050;
    ok &= shoot(today, out + QStringLiteral("/fas050-today-groups.png"), [] {});

    auto *board = new operations::TfrmFAS040;
    ok &= shoot(board, out + QStringLiteral("/fas040-booking-board.png"), [board] {
        board->wedt_Upjang_Code->setText(QStringLiteral("3001"));
        QTest::keyClick(board, Qt::Key_F3);
        const int column = board->rgr_Main->columnByTitle(QStringLiteral("07"));
        if (board->rgr_Main->rowCount() > 0) {
            board->rgr_Main->setCurrentCell(0, column);
            emit board->rgr_Main->cellClicked(0, column);
        }
    });

    auto *rooms = new operations::TfrmFAS060;
    ok &= shoot(rooms, out + QStringLiteral("/fas060-group-rooms.png"), [rooms] {
        // A banquet and its group with their names beside them.
        rooms->wedt_Event_No->setText(QStringLiteral("4126120001"));
        rooms->edt_Member_No->setText(QStringLiteral("4000100100"));
        QTest::keyClick(rooms, Qt::Key_F3);
    });

    auto *remaining = new operations::TfrmFAS070;
    ok &= shoot(remaining, out + QStringLiteral("/fas070-remaining-rooms.png"),
                [remaining] { QTest::keyClick(remaining, Qt::Key_F3); });
    return ok ? 0 : 1;
}
