// Takes the screenshots of the mobile-coupon, gondola-voucher and web-member
// screens on the demo database, each hosted as the main frame hosts it, at
// the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/coupons_screenshots docs/screenshots
//
// (one command line). A coupon of each kind is sent first, as the screens
// send them.
#include "app/program_handover.h"
#include "app/running_values.h"
#include "customers/fei070_agency_coupons.h"
#include "customers/fei080_gondola_vouchers.h"
#include "customers/fei090_banquet_coupons.h"
#include "customers/fei100_web_members.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Focus is set first, as a typist's would be. setText does not emit textEdited, so only changes
// made through textChanged reach the screen.
void typeInto(QLineEdit *field, const QString &text) {
    field->setFocus();
    field->setText(text);
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100040");
    app::Running().LocalIp = QStringLiteral("10.1.2.3");
    const QSize size(1024, 746);
    bool ok = true;
    {
        QMainWindow frame;
        // The hand-over entry is appended before the screen is built. It is already in the list
        // whenever the screen looks for it.
        app::HandOverList().append(QStringLiteral("FEI070"), QStringLiteral("4146000011"), app::HandOverTag);
        auto *s = new customers::TfrmFEI070;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        QTest::qWait(100);
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        typeInto(s->edt_User, QStringLiteral("김여행"));
        typeInto(s->edt_MmsMobileNo, QStringLiteral("010-2345-6789"));
        QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
        // Double-clicking the first detail row after the send fills the history grid that the
        // check below needs.
        emit s->rgrGridDetail->cellDoubleClicked(0, 0);
        QTest::qWait(200);
        // ok stays last in each chain, so every later screen is still built and grabbed after a
        // failure. The exit code then reports that failure.
        ok = s->rgrGridHistory->rowCount() > 0 && !s->pan_Mobille->isHidden() &&
             screenshots::grabToFile(&frame, out + QStringLiteral("/fei070-agency-coupons.png")) && ok;
    }
    {
        QMainWindow frame;
        app::HandOverList().append(QStringLiteral("FEI090"), QStringLiteral("4146000012"), app::HandOverTag);
        auto *s = new customers::TfrmFEI090;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        QTest::qWait(100);
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        typeInto(s->edt_User, QStringLiteral("오총무"));
        typeInto(s->edt_MmsMobileNo, QStringLiteral("010-2000-3000"));
        QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
        // The mobile panel is opened again after the send, to show a second message being composed
        // with the outlet option checked.
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        // The click lands 8 pixels from the left edge, halfway down the box.
        QTest::mouseClick(s->chk_UpjangDiv, Qt::LeftButton, {}, QPoint(8, s->chk_UpjangDiv->height() / 2));
        typeInto(s->edt_User, QStringLiteral("오총무"));
        typeInto(s->edt_MmsMobileNo, QStringLiteral("010-2000-3000"));
        QTest::qWait(200);
        ok = s->rgrGridDetail->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fei090-banquet-coupons.png")) && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFEI080;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        QTest::qWait(100);
        // A voucher is added straight through the stored procedure. This way the search below has
        // at least one row to list.
        db::StoredProc p(database.connection(), QStringLiteral("PR_FEI080_01"));
        p.setParam(QStringLiteral("ARSV_NO"), QStringLiteral("3000000001"));
        p.setParam(QStringLiteral("AMOBILE_TEL"), QStringLiteral("010-5310-0101"));
        p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("곤도라 정기점검 운휴"));
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10100040"));
        p.exec();
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fei080-gondola-vouchers.png")) && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFEI100;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        QTest::qWait(100);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(200);
        // A message composed beside the list.
        s->edt_Title1->setText(QStringLiteral("[필로타모산] 시즌 안내"));
        s->edt_Title2->setText(QStringLiteral("사이버회원님께"));
        s->mem_Send_Text->setPlainText(QStringLiteral("이번 주말 곤돌라 할인 행사가 열립니다.\n감사합니다."));
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/fei100-web-members.png")) && ok;
    }
    return ok ? 0 : 1;
}
