// The module's entry point.
#include "platform/prompts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    QMainWindow w;
    w.setWindowTitle(platform::applicationTitle());
    w.setCentralWidget(new QLabel(QStringLiteral("단체 관리"), &w));
    w.resize(1024, 768);
    w.show();
    return a.exec();
}
