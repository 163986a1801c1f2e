// The screens of the walk-through's small fixes, as the frame hosts them at
// its smallest size (1024 x 746, the window's frame included), on the demo
// database. Run it under an X server with a window manager:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" bash -c 'openbox & sleep 1;
//       QT_QPA_PLATFORM=xcb build/tests/screenshots/road_fixes_screenshots docs/screenshots'
//
// writes road-31 (the log-in), road-32 (FDI010 before a search), road-33
// (FDI010 with a banquet of two room lines), road-34 (FDS030's dates) and
// road-35 (FCI010's line: 판 촉 x 수량).
#include "app/running_values.h"
#include "db/query.h"
#include "launcher/login_dialog.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "platform/clock.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds030_group_customer_sales.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

// The frame at 1024 x 746 with its window frame: the client area is what is
// left inside the frame the window manager draws.
void fitTheScreen(QMainWindow &w) {
    QTest::qWait(300);
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    w.resize(1024 - frame.width(), 746 - frame.height());
    w.move(0, 0);
    QTest::qWait(300);
}

template <class Screen>
Screen *host(QMainWindow &w, const QString &caption) {
    auto *s = new Screen;
    screenshots::hostLikeTheFrame(w, s, caption, QSize(1024, 746));
    fitTheScreen(w);
    return s;
}

void type(QLineEdit *e, const QString &text) {
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    QTest::qWait(50);
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    app::Running().LoginUserName = QStringLiteral("홍길동");
    bool ok = true;

    {
        launcher::LoginDialog d(database.connection(), launcher::readEmployees(database.connection(), QStringLiteral("PILO_F")),
                                QString());
        d.show();
        QApplication::setActiveWindow(&d);
        QTest::qWait(400);
        d.move((1024 - d.frameGeometry().width()) / 2, (746 - d.frameGeometry().height()) / 2);
        QTest::qWait(300);
        ok &= screenshots::grabToFile(&d, out + QStringLiteral("/road-31-login-dialog.png"));
    }

    const QString yymm = QDate::currentDate().toString(QStringLiteral("yyMM"));
    const QString twoRoomLines = QStringLiteral("41%1%2").arg(yymm, QStringLiteral("0001"));
    {
        // The walk-through's shape: two room lines, one line of each other
        // kind (the demo banquet's second food and sports lines withdrawn).
        db::Query withdraw(database.connection(),
                           QStringLiteral("UPDATE FA013MS SET STATUS_CODE = 'N' WHERE EVENT_NO = :e AND KEY_SEQ = 2"));
        withdraw.setParam(QStringLiteral("e"), twoRoomLines);
        withdraw.exec();
        QMainWindow w;
        auto *s = host<settlement::TfrmFDI010>(w, QStringLiteral("연회정산"));
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-32-fdi010-before-search.png"));
        s->wedt_Event_No->setFocus();
        QTest::keyClicks(s->wedt_Event_No, twoRoomLines);
        QTest::keyClick(s->wedt_Event_No, Qt::Key_Return);
        QTest::qWait(400);
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-33-fdi010-two-room-lines.png"));
    }
    {
        QMainWindow w;
        auto *s = host<reports::TfrmFDS030>(w, QStringLiteral("단체고객별 실적 조회/출력"));
        s->med_From_Date->setValue(QString());
        s->med_To_Date->setValue(QString());
        s->edt_Group_No->setFocus();
        QTest::keyClicks(s->edt_Group_No, QStringLiteral("4000100100"));
        type(s->med_From_Date, QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral("01"));
        QTest::qWait(200);
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-34-fds030-dates.png"));
    }
    {
        QMainWindow w;
        auto *s = host<outlet_sales::TfrmFCI010>(w, QStringLiteral("기타업장(임대업장포함) 매출등록"));
        QTest::mouseClick(s->chk_DirectYN, Qt::LeftButton, {}, QPoint(8, s->chk_DirectYN->height() / 2));
        type(s->edt_Upjang_Code, QStringLiteral("5001"));
        type(s->edt_Event, twoRoomLines);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(300);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTest::qWait(100);
        for (auto [field, text] : {std::pair<QLineEdit *, QString>{s->edt_Menu_Code, QStringLiteral("S1001")},
                                   std::pair<QLineEdit *, QString>{s->edt_Sale_Amt, QStringLiteral("50000")},
                                   std::pair<QLineEdit *, QString>{s->edt_Sale_Cnt, QStringLiteral("3")}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::qWait(300);
        ok &= s->edt_Use_Amt_Tot->value() == 150000;
        ok &= screenshots::grabToFile(&w, out + QStringLiteral("/road-35-fci010-sale-amount.png"));
    }
    return ok ? 0 : 1;
}
