// The yardstick of the start-up figure: a bare Qt program that shows an
// empty main window and ends once it is shown.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.showMaximized();
    QTimer::singleShot(0, &a, &QCoreApplication::quit);
    return a.exec();
}
