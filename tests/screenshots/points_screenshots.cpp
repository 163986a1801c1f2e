// Takes the screenshots of the group points, point rates, group merge (with
// its merge dialog) and group contact screens on the demo database, each
// hosted as the main frame hosts it, at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/points_screenshots docs/screenshots
//
// (one command line). A box a screen shows is printed, never waited on.
#include "customers/ffi011_group_contacts.h"
#include "customers/ffi040_group_merge.h"
#include "customers/ffi310_group_points.h"
#include "customers/ffi320_point_rates.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace points_shots {

class PrintedPrompts : public platform::Prompts {
public:
    void message(platform::BoxKind, const QString &text) override {
        std::printf("box: %s\n", qPrintable(text));
        ++boxes;
    }
    bool confirmYesNo(const QString &text) override {
        std::printf("question: %s\n", qPrintable(text));
        ++boxes;
        return false;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
    int boxes = 0;
};

void pressF3(QWidget *field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F3);
    QTest::qWait(200);
}

} // namespace points_shots

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100040");
    points_shots::PrintedPrompts prompts;
    platform::Prompts::install(&prompts);
    const QSize size(1024, 746);
    bool ok = true;
    {
        // Every group's balance, the overspent one among them; a saved use of
        // the second group fills the panel read-only.
        QMainWindow frame;
        auto *s = new customers::TfrmFFI310;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        points_shots::pressF3(s->wedt_Member_No);
        for (int r = 0; r < s->rgrGridPointSum->rowCount(); ++r)
            if (s->rgrGridPointSum->cell(r, 0) == QLatin1String("4000100200"))
                s->rgrGridPointSum->setCurrentRow(r);
        QTest::qWait(100);
        if (s->rgrGrid->rowCount() > 1)
            s->rgrGrid->setCurrentRow(1);
        QTest::qWait(200);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/ffi310-group-points.png")) && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFFI320;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->cmb_WeekGubun->setCurrentIndex(0);
        points_shots::pressF3(s->cmb_WeekGubun);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/ffi320-point-rates.png")) && ok;
    }
    {
        // The two registrations of one company flagged; then the merge dialog
        // over the screen, the standard group chosen by a double click.
        QMainWindow frame;
        auto *s = new customers::TfrmFFI040;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->edt_member_name->setText(QStringLiteral("세림"));
        points_shots::pressF3(s->edt_member_name);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/ffi040-group-merge.png")) && ok;
        bool taken = false;
        customers::TfrmFFI042 dialog(s);
        dialog.MemberName = QStringLiteral("세림");
        dialog.move(100, 110);
        QTimer::singleShot(600, [&] {
            if (dialog.rgrGrid->rowCount() > 0)
                dialog.rgrGridDblClick(0);
            QTest::qWait(300);
            const QString path = out + QStringLiteral("/ffi042-merge-dialog.png");
            taken = dialog.rgrGrid->rowCount() > 0 && QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1024, 746).save(path);
            std::printf("%s %s\n", taken ? "wrote" : "FAILED", qPrintable(path));
            dialog.bbtClose->click();
        });
        dialog.ShowModal();
        ok = taken && ok;
    }
    {
        QMainWindow frame;
        auto *s = new customers::TfrmFFI011;
        screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), size);
        s->edt_member_name->setText(QStringLiteral("산업"));
        points_shots::pressF3(s->edt_member_name);
        ok = s->rgrGrid->rowCount() > 0 && screenshots::grabToFile(&frame, out + QStringLiteral("/ffi011-group-contacts.png")) && ok;
    }
    platform::Prompts::install(nullptr);
    return ok && prompts.boxes == 0 ? 0 : 1;
}
