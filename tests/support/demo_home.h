#pragma once
// The demo database as the module opens it: a private settings folder
// (PILO_HOME) whose pilo_f.ini holds the password key the demo's passwords
// are protected with, the demo data loaded under that key, and the
// connection installed as the module's own.
#include "app/running_values.h"
#include "db/connection.h"
#include "schema/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_support {

// Call it under ASSERT_NO_FATAL_FAILURE: a settings file that cannot be
// written stops the test before the demo is loaded. The test's TearDown
// takes the connection out again (app::InstallDb(nullptr)).
inline void openDemoUnderHome(db::Connection &c, const QTemporaryDir &home) {
    qputenv("PILO_HOME", home.path().toUtf8());
    QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Security]\nPasswordKey=demo-key\n");
    ini.close();
    schema::loadDemo(c, QStringLiteral("demo-key"));
    app::InstallDb(&c);
}

} // namespace test_support
