#pragma once
// The PostgreSQL server of a figure: the tests' server setting (PILO_TEST_PG),
// with the given database.
#include "tests/support/pg_server_params.h"

namespace bench_support {

inline db::ConnectionParams pgParams(const QString &database) { return test_support::postgresServerParams(database); }

} // namespace bench_support
