#include "app/running_values.h"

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

void InstallDb(db::Connection *connection) { g_db = connection; }

} // namespace app
