// The module's entry point.
#include "app/zzd000_data_module.h"
#include "platform/prompts.h"
#include "schema/schema.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
    // The launch parameters are counted before QApplication removes its own.
    const app::LaunchParameters launch = app::LaunchParameters::fromArgv(argc, argv);
    QApplication a(argc, argv);
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    schema::registerAll();
    // The data module is built from the launch parameters. A quit request or a closed database
    // ends the program with exit code 1 before any window appears.
    app::TfrmZZD000 dataModule(launch);
    if (dataModule.quitRequested() || !dataModule.dbsDB().isOpen())
        return 1;
    // The main window holds only a title label at 1024 by 768; the event loop then runs until the
    // application quits.
    QMainWindow w;
    w.setWindowTitle(platform::applicationTitle());
    w.setCentralWidget(new QLabel(QStringLiteral("단체 관리"), &w));
    w.resize(1024, 768);
    w.show();
    return a.exec();
}
