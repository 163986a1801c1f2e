#pragma once
// The stand-in suite database: its DDL, procedures, functions and demo data.
// Executables and tests call registerAll() once before opening a connection;
// no screen includes this header.
//
// DDL lives in schema/sql/NNN_name.sql, demo data in schema/demo/NNN_name.sql
// (both embedded into the program at build time). Files run in number order;
// statements end with ';' (quotes, comments and $$-quoted bodies respected).
// A line "-- @postgres" or "-- @sqlite" starts a part for that engine only,
// "-- @both" ends it. Demo files may bind :today (YYYYMMDD), :yymm and :now
// (YYYYMMDDHHMMSS) from the workstation's clock.
#include "db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace schema {

// Registers every procedure and database function with db's registry.
// Safe to call more than once.
void registerAll();

struct ScriptFile {
    int number = 0;
    QString name;      // file name, "001_framework.sql"
    QString text;
};
QList<ScriptFile> schemaFiles();   // in number order
QList<ScriptFile> demoFiles();     // in number order

// The statements of one file for an engine.
QStringList splitStatements(const QString &text, db::Driver driver);

// The highest schema file number recorded; 0 for an empty database.
int schemaVersion(db::Connection &c);
// Applies every schema file to an empty database, in one transaction.
// Throws db::DbError (nothing applied) when it has a schema already.
void create(db::Connection &c);
// Applies the files above the recorded version in one transaction; returns
// how many were applied.
int upgrade(db::Connection &c);
// Loads the demo files not loaded yet, in one transaction; then protects the
// demo employees' passwords with passwordKey (see protect.h). Returns how
// many files were loaded.
int loadDemo(db::Connection &c, const QString &passwordKey);

} // namespace schema
