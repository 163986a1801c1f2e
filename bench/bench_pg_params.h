#pragma once
// The PostgreSQL server of a figure: PILO_TEST_PG ("host=... port=...
// user=... [password=...]", as ./scripts/test and scripts/pg-test-server set
// it), with the given database.
#include "db/connection.h"

#include <QString>

namespace bench_support {

inline db::ConnectionParams pgParams(const QString &database) {
    db::ConnectionParams p;
    p.driver = db::Driver::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.user = QStringLiteral("postgres");
    p.database = database;
    p.connectTimeoutSeconds = 5;
    for (const QString &part : qEnvironmentVariable("PILO_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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

} // namespace bench_support
