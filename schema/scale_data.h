#pragma once
// A scale database: years of a resort's activity on top of the demo data,
// made in bulk (multi-row INSERTs inside one transaction, not through the
// screens' procedures) for measuring how the searches, boards and reports
// grow. Deterministic: the same years, seed and end date give the same rows.
#include "db/connection.h"

#include <QDate>
#include <QString>

namespace schema {

struct ScaleCounts {
    qint64 contracts = 0;      // FA010MS
    qint64 contractLines = 0;  // FA011MS + FA012MS + FA013MS + FA014MS
    qint64 salesLines = 0;     // FA040MS + FA050MS + IA010MS + IA030MS + FD020MS
    qint64 otherRows = 0;      // groups, approvals, board, settlements, agencies, quotations, reports
};

// Adds `months` months of banquets ending with the month of `lastDay`
// (contracts of every line kind, approvals, seminar-board entries, deposits,
// the held banquets' bills at the outlets of their contracts with their
// payments, the finished ones settled at the counter, walk-in bills, groups,
// agencies and their sales, quotations, daily reports). The demo must be
// loaded (its outlets, menus and staff are used). About 10,000 banquets,
// 95,000 contract lines and 200,000 sales and payment lines a year. The
// lines kept in use add up to each contract's stored total; a bill's head,
// its lines and its payment agree. Refuses a database that holds scale data
// already. One transaction: a failure leaves nothing behind.
ScaleCounts loadScale(db::Connection &c, int months, quint32 seed, const QDate &lastDay);

} // namespace schema
