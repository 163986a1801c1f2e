// pilo: the suite launcher stand-in. Starts the module with its four
// parameters (database alias, database user, employee number, display name
// as one argument) and owns the window class "Tfrm_0Main": a local channel
// of the user that hears the module's closed notice (UM_MODULE_CLOSED),
// which it reports on its standard output. It ends with the module's exit
// code.
//
// The module is PILO_MODULE when set, else pilo_f beside the launcher, else
// the build tree's app/pilo_f.
#include "platform/local_channel.h"
#include "platform/window_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

QString modulePath() {
    const QString forced = qEnvironmentVariable("PILO_MODULE");
    if (!forced.isEmpty())
        return forced;
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {here.filePath(QStringLiteral("pilo_f")), here.filePath(QStringLiteral("../app/pilo_f"))})
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    return here.filePath(QStringLiteral("pilo_f"));
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pilo <alias> <db user> <employee no> <display name>\n");
        return 2;
    }
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCoreApplication a(argc, argv);

    platform::WindowEndpoint window(QStringLiteral("Tfrm_0Main"));
    if (!window.listen())
        std::fprintf(stderr, "pilo: another launcher owns Tfrm_0Main; the module's notice goes there\n");
    QObject::connect(&window, &platform::WindowEndpoint::messageReceived, [](int message) {
        if (message == platform::UM_MODULE_CLOSED) {
            std::printf("pilo: module closing (UM_MODULE_CLOSED)\n");
            std::fflush(stdout);
        }
    });

    QProcess module;
    module.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&module, &QProcess::finished, &a, [&a](int code, QProcess::ExitStatus status) {
        a.exit(status == QProcess::NormalExit ? code : 128);
    });
    QObject::connect(&module, &QProcess::errorOccurred, &a, [&a, &module](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            std::fprintf(stderr, "pilo: cannot start %s: %s\n", qPrintable(module.program()),
                         qPrintable(module.errorString()));
            a.exit(127);
        }
    });
    module.start(modulePath(), args);
    return a.exec();
}
