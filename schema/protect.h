#pragma once
// Protected values of the database: personal columns (telephone numbers,
// e-mail addresses, registration numbers, addresses) and stored password
// codes. The format is "P1:" followed by hex digits of an 8-byte random
// nonce, the UTF-8 text XOR a SHA-256 key stream (SHA-256(key | nonce |
// block number as 4 bytes big-endian) per 32 bytes) and a 4-byte check
// (SHA-256("check" | key | nonce | text)). The same decoding runs in
// PostgreSQL (PILO_UNPROTECT in schema/sql/001) and on SQLite connections.
//
// FN_ZA010MS_04(value) opens a value with the connection's ProtectKey
// (databases.ini); FN_ZA010MS_02(code, keytext) with the key text passed.
// A value that is not protected, or that the key does not open, is given
// back as stored.
#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace schema {

QString protectText(const QString &key, const QString &plain);   // "" stays ""
QString unprotectText(const QString &key, const QString &stored);
bool isProtected(const QString &stored);

// For procedures: protects a column value with the connection's ProtectKey;
// throws db::DbError when the installation has no key (nothing is stored
// unprotected by mistake).
QString protectColumn(db::Connection &c, const QString &plain);

// For demo data, which the demo files write in the clear: stores the given
// columns of every row of a table protected with the connection's key, row
// by row through the table's key column; values already protected stay as
// they are. Does nothing when the installation has no key.
void protectDemoColumns(db::Connection &c, const QString &table, const QString &key, const QStringList &columns);

} // namespace schema
