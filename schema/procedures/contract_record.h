#pragma once
// What other areas of the database need of the contract record.
#include "db/connection.h"

#include <QString>

namespace schema::procedures {

// Raises the contract's version (FA010MS.ROW_VERSION). Every procedure that
// writes a contract's header or lines calls it, so a save that loaded the
// contract before such a write is refused instead of overwriting it.
// Raised once per transaction (a second call in the same transaction
// leaves it). Returns the new version; 0 when no header is stored under the
// number.
qint64 bumpContractVersion(db::Connection &c, const QString &eventNo);

} // namespace schema::procedures
