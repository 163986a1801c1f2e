// Takes the screenshots of the settlement inquiry screens on the demo
// database: the sales and settlement status (FDI020) over the demo's days,
// the sales adjustment (FDI030) with a bill moved, the settlement inquiry
// (FDS060) of the first demo contract, the unsettled events (FDS080) and the
// older settlement screen (FDI099) on the settlement screen's demo contract.
// Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/settlement_inquiry_screenshots docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi020_status_screen.h"
#include "settlement/fdi030_sales_adjustment.h"
#include "settlement/fds060_settlement_inquiry.h"
#include "settlement/fdi099_older_settlement.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

bool shoot(QWidget *s, const QString &path) {
    QTest::qWait(300);
    const QRect r = s->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

template <class S> S *place(S *s) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(200);
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    db::Query q(database.connection(), QStringLiteral("SELECT MIN(EVENT_NO) AS E, MAX(EVENT_NO) AS L FROM FA010MS"));
    q.open();
    const QString first = q.str(QStringLiteral("E"));
    db::Query q2(database.connection(), QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA040MS WHERE UPJANG_CODE = '3001'"));
    q2.open();
    const QString second = q2.str(QStringLiteral("E"));
    bool ok = true;

    {
        auto *s = place(new settlement::TfrmFDI020);
        s->msk_Date_From.edit->setValue(QStringLiteral("20261201"));
        s->msk_Date_To.edit->setFocus();
        s->msk_Date_To.edit->setValue(QStringLiteral("20261231"));
        QTest::keyClick(s->msk_Date_To.edit, Qt::Key_Return);
        s->rgr_Mkam_Info->setCurrentRow(0);
        ok = s->rgr_Mkam_Info->rowCount() > 0 && shoot(s, out + QStringLiteral("/fdi020-status-screen.png")) && ok;
        delete s;
    }
    {
        auto *s = place(new settlement::TfrmFDI030);
        s->wedt_Event_No_From.edit->setText(second);
        QTest::keyClick(s, Qt::Key_F3);
        s->wedt_Event_No_To.edit->setFocus();
        s->wedt_Event_No_To.edit->setText(first);
        QTest::keyClick(s->wedt_Event_No_To.edit, Qt::Key_Return);
        s->rgr_From_Sale->setCurrentRow(0);
        QTest::mouseClick(s->bbt_Adjust, Qt::LeftButton);
        ok = s->rgr_To_Sale->rowCount() > 0 && shoot(s, out + QStringLiteral("/fdi030-sales-adjustment.png")) && ok;
        delete s;
    }
    {
        auto *s = place(new settlement::TfrmFDS060);
        s->wedt_Event_No->setText(first);
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->rgrGrid->rowCount() > 1 && shoot(s, out + QStringLiteral("/fds060-settlement-inquiry.png")) && ok;
        delete s;
    }
    {
        auto *s = place(new settlement::TfrmFDS080);
        s->edt_Sale_Date_From.edit->setValue(QStringLiteral("20261201"));
        s->edt_Sale_Date_To.edit->setValue(QStringLiteral("20271231"));
        QTest::keyClick(s, Qt::Key_F3);
        ok = shoot(s, out + QStringLiteral("/fds080-unsettled-events.png")) && ok;
        delete s;
    }
    {
        // The settlement screen's demo event (one with sales at the lounge bar).
        db::Query q3(database.connection(),
                     QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA040MS WHERE UPJANG_CODE = '4053'"));
        q3.open();
        auto *s = place(new settlement::TfrmFDI099);
        s->wedt_Event_No.edit->setText(q3.str(QStringLiteral("E")));
        QTest::keyClick(s, Qt::Key_F3);
        ok = s->nl_Sale->value() > 0 && shoot(s, out + QStringLiteral("/fdi099-older-settlement.png")) && ok;
        delete s;
    }
    return ok ? 0 : 1;
}
