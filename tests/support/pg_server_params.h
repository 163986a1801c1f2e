#pragma once
// The PostgreSQL server of the tests and figures: PILO_TEST_PG ("host=...
// port=... user=... [password=...]", as ./scripts/test and
// scripts/pg-test-server set it), with the given database.
#include "db/connection.h"

#include <QString>

namespace test_support {

inline db::ConnectionParams postgresServerParams(const QString &database = QStringLiteral("postgres")) {
    db::ConnectionParams p;
    p.driver = db::Driver::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.user = QStringLiteral("postgres");
    p.database = database;
    p.connectTimeoutSeconds = 5;
    for (const QString &part :
         qEnvironmentVariable("PILO_TEST_PG").trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
    }
    return p;
}

} // namespace test_support
