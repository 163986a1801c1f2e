#pragma once
// LIKE on SQLite as PostgreSQL has it, so a pattern finds the same rows on
// both engines: "\" escapes the next character unless an ESCAPE clause names
// another (ESCAPE '' none), the comparison is case-sensitive, and a pattern
// that ends in its escape character is an error. '%' and '_' are the
// wildcards. Registered on each SQLite connection in place of SQLite's own
// like() (whose default has no escape character and folds ASCII case).
#include <sqlite3.h>

namespace db {

// Returns SQLite's result code.
int registerSqliteLike(sqlite3 *handle);

} // namespace db
