#pragma once
// Writing contracts through their procedures in the contract tests.
#include "db/connection.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace contract_tests {

using Params = QMap<QString, QVariant>;

// Runs a procedure with exactly the given parameters (the others are not
// passed). Returns the procedure's outputs by lower-cased name.
QMap<QString, QVariant> runProc(db::Connection &c, const QString &name, const Params &params);

// The header as the contract save sends it for a new contract of the
// given number (no version: stored new).
Params newHeader(const QString &eventNo);

// PR_FA010MS_01 inside a transaction of its own; returns OUT_MESSAGE.
// With version > 0 the stored contract of that version is changed.
QString saveHeader(db::Connection &c, Params params, qint64 version = 0, qint64 *newVersion = nullptr);

// One line of each kind, as the save sends them.
Params roomLine(const QString &eventNo, int seq);
Params golfLine(const QString &eventNo, int seq);
Params outletLine(const QString &eventNo, int seq, const QString &funcCode);
Params seminarLine(const QString &eventNo, int seq);

// One column of one row as text ("" for NULL or no row).
QString cell(db::Connection &c, const QString &sql, const Params &params = {});

} // namespace contract_tests
