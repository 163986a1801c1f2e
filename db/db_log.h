#pragma once
// The database layer's log: the engines' own texts of failures the clerk is
// told about in the system's words.
#include <QLoggingCategory>

namespace db {
const QLoggingCategory &dbLog();
} // namespace db
