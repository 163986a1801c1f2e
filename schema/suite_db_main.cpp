// suite-db <create|upgrade|demo> <alias> | scale <alias> <years> [seed]:
// the stand-in database's admin tool.
// It reads the alias from databases.ini in the settings folder (PILO_HOME
// when set, else the executable's folder), as the module does.
//   create   applies the schema to an empty database
//   upgrade  applies the schema files not applied yet
//   demo     loads the demo data (employees, rights, menus, outlets, ...)
//   scale    adds <years> years of banquets ending this month on top of the
//            demo (schema/scale_data.h); the same seed gives the same rows
// The user and password of a PostgreSQL alias come from the alias section
// (User=, Password=) or the environment (PGUSER, PGPASSWORD); PGHOST and
// PGPORT, when set, take the place of the alias's Host= and Port= (the
// run command's demo server is administered over its socket folder).
#include "db/connection.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/private_files.h"
#include "platform/settings_folder.h"
#include "schema/scale_data.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <sys/stat.h>

int main(int argc, char **argv) {
    // Whatever this tool creates (the SQLite file and its journals) is the
    // owner's alone, whatever the caller's umask.
    ::umask(077);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString cmd = args.value(1);
    const bool scale = cmd == QLatin1String("scale");
    bool yearsOk = true, seedOk = true;
    const int years = scale ? args.value(3).toInt(&yearsOk) : 0;
    const uint seed = scale && args.size() == 5 ? args.value(4).toUInt(&seedOk) : 1u;
    const bool plain = args.size() == 3 && (cmd == QLatin1String("create") || cmd == QLatin1String("upgrade") ||
                                            cmd == QLatin1String("demo"));
    if (!plain && !(scale && (args.size() == 4 || args.size() == 5) && yearsOk && seedOk && years >= 1 && years <= 30)) {
        std::fprintf(stderr, "usage: suite-db <create|upgrade|demo> <alias>\n"
                             "       suite-db scale <alias> <years 1-30> [seed]\n");
        return 2;
    }
    const QString alias = args.value(2);
    const QString folder = platform::settingsFolder();
    platform::narrowSettingsFolderAtStart("suite-db");
    if (const QString problem = platform::settingsFolderProblem(folder); !problem.isEmpty()) {
        std::fprintf(stderr, "suite-db: %s\n", qPrintable(problem));
        return 1;
    }
    try {
        schema::registerAll();
        db::ConnectionParams params = db::paramsForAlias(alias, folder);
        if (params.driver == db::Driver::Postgres) {
            if (qEnvironmentVariableIsSet("PGHOST"))
                params.host = qEnvironmentVariable("PGHOST");
            if (qEnvironmentVariableIsSet("PGPORT"))
                params.port = qEnvironmentVariableIntValue("PGPORT");
        }
        const platform::IniFile dbIni(folder + QStringLiteral("databases.ini"));
        params.user = dbIni.readString(alias, QStringLiteral("User"), qEnvironmentVariable("PGUSER", QStringLiteral("postgres")));
        params.password = dbIni.readString(alias, QStringLiteral("Password"), qEnvironmentVariable("PGPASSWORD"));
        db::Connection c;
        c.open(params);
        if (params.driver == db::Driver::Sqlite)
            platform::noteDatabaseOpenToOthers("suite-db", params.path);
        if (cmd == QLatin1String("create")) {
            schema::create(c);
            std::printf("%s: schema version %d\n", qPrintable(alias), schema::schemaVersion(c));
        } else if (cmd == QLatin1String("upgrade")) {
            const int n = schema::upgrade(c);
            std::printf("%s: %d file(s) applied, schema version %d\n", qPrintable(alias), n, schema::schemaVersion(c));
        } else if (scale) {
            const schema::ScaleCounts n = schema::loadScale(c, years * 12, seed, platform::Clock::instance().now().date());
            std::printf("%s: %lld contracts, %lld contract lines, %lld sales and payment lines, %lld other rows\n",
                        qPrintable(alias), static_cast<long long>(n.contracts), static_cast<long long>(n.contractLines),
                        static_cast<long long>(n.salesLines), static_cast<long long>(n.otherRows));
        } else {
            // The demo employees' passwords are stored protected with the
            // installation's password key text (pilo_f.ini [Security]).
            const platform::IniFile appIni(folder + QStringLiteral("pilo_f.ini"));
            const QString key = appIni.readString(QStringLiteral("Security"), QStringLiteral("PasswordKey"));
            if (key.isEmpty())
                std::fprintf(stderr, "note: pilo_f.ini [Security] PasswordKey is empty; demo passwords stay as written\n");
            const int n = schema::loadDemo(c, key);
            std::printf("%s: %d demo file(s) loaded\n", qPrintable(alias), n);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "suite-db: %s\n", e.what());
        return 1;
    }
}
