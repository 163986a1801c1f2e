#pragma once
// The plain-text summary of one banquet contract that the e-mail dialog
// (TfrmFAI012) puts into its text area when it opens.
//
// Sections in their fixed order: "객실", "골프", "식음료", "부대업장",
// "스포츠", "세미나", "라엘관". An included section gives its caption row,
// its lines (by KEY_SEQ) and its remark row (the section remark of FA010HH,
// only when the event has that row; the admission section "라엘관" has
// none). Every row is one line followed by a line of 68 "-":
//
//   lead   "[" + title + "]" for a caption or remark row, eleven spaces for a line
//   AA..JJ each value padded with PadRight to ten code page 949 bytes, never cut;
//          BB of a line is its date as "MM-DD"
//
// A section is included when its count (its listed lines, the golf section
// all its lines whatever their status, plus one for the FA010HH row) is more
// than one, or when it lists at least one line. The admission section stands
// whenever the contract header exists. An event without a contract gives no
// lines at all.
//
// Reading runs one count statement per section, then one statement over the
// included sections, all with the event number bound.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace contracts::fai012 {

// The summary as lines of text (each row and its separator line).
QStringList buildSummary(db::Connection &db, const QString &eventNo);

// The separator after every row.
QString separatorLine();

// The statements as they run when every section is included (the figure's
// bare twin runs them on the driver): the seven counts and the summary.
struct SummaryStatements {
    QStringList counts;
    QString summary;
};
SummaryStatements summaryStatements();

} // namespace contracts::fai012
