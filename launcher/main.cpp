// pilo: the suite launcher stand-in. Starts the module with its four
// parameters: database alias, database user, employee number, display name.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication a(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: pilo <alias> <db user> <employee no> <display name>\n");
        return 2;
    }
    const QString module = QCoreApplication::applicationDirPath() + QStringLiteral("/pilo_f");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return QProcess::execute(module, args);
}
