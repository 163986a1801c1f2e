#pragma once
// The database of a screenshot program: a fresh SQLite file with the schema
// (and the demo data when asked) in a private settings folder (PILO_HOME),
// installed as the module's connection for the program's lifetime.
#include "app/running_values.h"
#include "db/connection.h"
#include "schema/schema.h"

#include <QTemporaryDir>

namespace screenshots {

class ScreenshotDb {
public:
    enum class Data { SchemaOnly, Demo };
    explicit ScreenshotDb(Data data, const QString &fileName = QStringLiteral("demo.db")) {
        qputenv("PILO_HOME", m_dir.path().toUtf8());
        schema::registerAll();
        db::ConnectionParams params;
        params.driver = db::Driver::Sqlite;
        params.path = m_dir.path() + QLatin1Char('/') + fileName;
        m_connection.open(params);
        schema::create(m_connection);
        if (data == Data::Demo)
            schema::loadDemo(m_connection, QStringLiteral("demo"));
        app::InstallDb(&m_connection);
    }
    ~ScreenshotDb() { app::InstallDb(nullptr); }
    ScreenshotDb(const ScreenshotDb &) = delete;
    ScreenshotDb &operator=(const ScreenshotDb &) = delete;

    db::Connection &connection() { return m_connection; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};

} // namespace screenshots
