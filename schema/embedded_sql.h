#pragma once
// The schema and demo files, embedded at build time (see embed_sql.cmake).

namespace schema::embedded {

struct Entry {
    const char *kind;   // "sql" or "demo"
    const char *name;   // file name
    const char *text;   // UTF-8
};

extern const Entry kEntries[];
extern const int kEntryCount;

} // namespace schema::embedded
