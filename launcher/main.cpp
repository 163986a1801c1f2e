// pilo: the suite launcher stand-in. Starts the module with its four
// parameters (database alias, database user, employee number, display name
// as one argument) and owns the window class "Tfrm_0Main": a local channel
// of the user that hears the module's closed notice (UM_MODULE_CLOSED),
// which it reports on its standard output. It ends with the module's exit
// code.
//
//   pilo <alias> <db user> <employee no> <display name>   starts the module so
//   pilo <alias> <db user> [--as <employee no>]          asks who logs in first:
//     the employees with rights in the module, and the chosen one's password
//     (launcher/login_dialog.h); --as chooses the employee in advance. The
//     launcher reads them through the same alias, database user and password
//     as the module (databases.ini, ZEDoreze.ini) and closes its connection
//     before the module starts.
//
// The module is PILO_MODULE when set, else pilo_f beside the launcher, else
// the build tree's app/pilo_f.
#include "app/zzd000_data_module.h"
#include "db/connection.h"
#include "launcher/login_dialog.h"
#include "platform/ini_file.h"
#include "platform/local_channel.h"
#include "platform/private_files.h"
#include "platform/prompts.h"
#include "platform/settings_folder.h"
#include "platform/window_messages.h"
#include "schema/schema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <memory>

namespace {

// The database password as the module builds it: ZEDoreze.ini [PROGRAM]
// PASS deciphered, or the database user when none is stored.
QString databasePassword(const QString &folder, const QString &dbUser) {
    const platform::IniFile ini(folder + QStringLiteral("ZEDoreze.ini"));
    const QString stored = ini.readString(QStringLiteral("PROGRAM"), QStringLiteral("PASS")).trimmed();
    if (stored.isEmpty())
        return dbUser;
    const app::CipherConstants c = app::ReadCipherConstants(folder);
    return app::DecipherIniValue(stored, c.startKey, c);
}

// Asks who logs in; false when the user cancelled or nothing could be read
// (said on standard error).
bool askLogin(const QString &alias, const QString &dbUser, const QString &preselected, QString &empNo,
              QString &name) {
    const QString folder = platform::settingsFolder();
    db::Connection c;
    QList<launcher::Employee> employees;
    try {
        schema::registerAll();
        db::ConnectionParams p = db::paramsForAlias(alias, folder);
        p.createMissing = false;
        p.user = dbUser;
        p.password = databasePassword(folder, dbUser);
        c.open(p);
        employees = launcher::readEmployees(c, QStringLiteral("PILO_F"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "pilo: %s\n", e.what());
        return false;
    }
    if (employees.isEmpty()) {
        std::fprintf(stderr, "pilo: no employee has rights in the module in %s\n", qPrintable(alias));
        return false;
    }
    bool known = preselected.isEmpty();
    for (const launcher::Employee &e : employees)
        known = known || e.empNo == preselected;
    if (!known) {
        std::fprintf(stderr, "pilo: employee %s has no rights in the module (or is not in use)\n",
                     qPrintable(preselected));
        return false;
    }
    launcher::LoginDialog d(c, employees, preselected);
    if (d.exec() != QDialog::Accepted)
        return false;
    empNo = d.chosen().empNo;
    name = d.chosen().name;
    return true;
}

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
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool login = args.size() == 2 || (args.size() == 4 && args.at(2) == QLatin1String("--as"));
    if (args.size() != 4 && !login) {
        std::fprintf(stderr, "usage: pilo <alias> <db user> <employee no> <display name>\n"
                             "       pilo <alias> <db user> [--as <employee no>]\n");
        return 2;
    }
    // The settings folder is the owner's alone (one note when it was not).
    platform::narrowSettingsFolderAtStart("pilo");
    std::unique_ptr<QCoreApplication> application;
    if (login) {
        application = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);   // the module runs on once the log-in has closed
        platform::setApplicationTitle(QStringLiteral("단체 관리"));
        // A settings file that is not a file is refused before the log-in
        // reads it (without the log-in the module refuses it with its box).
        if (const QString problem = platform::settingsFolderProblem(platform::settingsFolder()); !problem.isEmpty()) {
            std::fprintf(stderr, "pilo: %s\n", qPrintable(problem));
            platform::ErrorBox(problem);
            return 1;
        }
        QString empNo, name;
        if (!askLogin(args.at(0), args.at(1), args.size() == 4 ? args.at(3) : QString(), empNo, name))
            return 1;
        args = QStringList{args.at(0), args.at(1), empNo, name};
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &a = *application;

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
