#include "app/running_values.h"

#include "app/screen_support.h"
#include "db/connection.h"

#include <stdexcept>

namespace app {
namespace {
db::Connection *g_db = nullptr;
}

RunningValues &Running() {
    static RunningValues values;
    return values;
}

db::Connection &Db() {
    if (!g_db)
        throw std::logic_error("no database connection installed");
    return *g_db;
}

bool HasDb() { return g_db != nullptr; }

void InstallDb(db::Connection *connection) {
    g_db = connection;
    // The window shows that it waits whenever the module's connection does.
    if (connection && !connection->statementListener())
        connection->setStatementListener(&WaitingOnDatabase);
}

} // namespace app
