#pragma once
// The stand-in suite database: its DDL, procedures, functions and demo data.
// Executables and tests call registerAll() once before opening a connection;
// no screen includes this header.

namespace schema {

// Registers every procedure and database function with db's registry.
void registerAll();

} // namespace schema
