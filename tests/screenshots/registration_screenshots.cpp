// Takes the screenshots of the group and staff registration dialogs on the
// demo database: the contract screen's group dialog after a search, the
// daily-ski group dialog with a group loaded, and the staff dialog with a
// person loaded. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/registration_screenshots docs/screenshots
//
// (one command line).
#include "app/running_values.h"
#include "contracts/fai910_group_dialog.h"
#include "contracts/fai912_group_dialog.h"
#include "contracts/fai920_staff_dialog.h"
#include "db/connection.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool shoot(QDialog *d, const QString &path, const std::function<void()> &prepare) {
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    prepare();
    QTest::qWait(300);
    const QRect r = d->frameGeometry();
    const bool ok =
        r.width() <= 1024 && r.height() <= 746 &&
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", qPrintable(path), r.width(), r.height());
    return ok;
}

} // namespace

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
    params.protectKey = QStringLiteral("demo-protect-key");
    db::Connection connection;
    connection.open(params);
    schema::create(connection);
    schema::loadDemo(connection, QStringLiteral("demo"));
    app::InstallDb(&connection);

    bool ok = true;
    {
        contracts::TfrmFAI912 d;
        ok &= shoot(&d, out + QStringLiteral("/fai912-group-dialog.png"), [&] {
            d.bbtSearch->click();
            d.edt_group_name->setFocus();
        });
    }
    {
        contracts::TfrmFAI910 d;
        ok &= shoot(&d, out + QStringLiteral("/fai910-group-dialog.png"), [&] {
            d.wedt_Member_No->setFocus();
            d.wedt_Member_No->setText(QStringLiteral("4000100100"));
            d.edt_Group_No->setFocus();
        });
    }
    {
        contracts::TfrmFAI920 d;
        ok &= shoot(&d, out + QStringLiteral("/fai920-staff-dialog.png"), [&] {
            d.edt_Emp_No->setFocus();
            d.edt_Emp_No->setText(QStringLiteral("1010006000"));
            d.edt_Emp_Name->setFocus();
        });
    }
    app::InstallDb(nullptr);
    return ok ? 0 : 1;
}
