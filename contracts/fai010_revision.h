#pragma once
// Revision codes of the banquet contract screen: the revise code of each
// line, found against the database's history snapshots of the lines
// (FA011MH rooms, FA014MH golf, FA013MH outlet items, FA012MH seminar), the
// revision code of each section that the save sends with the header, and
// the line number of a new line. Each works on typed line records
// (fai010_line_record.h) read by their field names; the forms taking a
// grid row (its cells in the kind's column order) turn it into a record
// first. Nothing here touches a widget.
//
// How the screen uses them:
//   - on leaving a field of a kind's edit panel, after the field was written
//     into the current row:  row[reviseColumn(kind)] =
//         reviseAfterEdit(db, kind, eventNo, row, loadedLine(loaded, row));
//     where `loaded` are the kind's rows as the last search read them;
//   - on appending a line: line.setSeq(QString::number(
//         nextLineSeqAfter(db, kind, eventNo, gridLines)));
//   - the save: sectionReviseCode(kind, rows, state) for each of the six
//     grids, then notifySectionChange(db, eventNo) after the header was
//     written when needsSectionNotice(codes).
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace contracts::fai010 {

// Line revise codes ("REVISE" of every line table).
inline const QString kReviseNormal = QStringLiteral("0");    // 정상
inline const QString kReviseNew = QStringLiteral("1");       // 신규
inline const QString kReviseChanged = QStringLiteral("2");   // 변경
inline const QString kReviseCancelled = QStringLiteral("3"); // 취소

// The stored guest type of a rooms line from the grid's "구분" text:
// "703" for 패키지, "900" for 가이드, "310" otherwise.
QString roomGuestTypeCode(const QString &guestTypeText);

// "2" when the kind's history table holds a snapshot of the event whose
// compared values all equal the row's (any KEY_SEQ), else "1". Compared:
// rooms check-in date, nights, hotel, room type, guest type, normal and
// weekday rate; golf play date, tee-off time, course, round, charge, green
// fee, cart fee, line amount, players; outlet items FUNC_CODE, date, time,
// outlet, menu, normal and sale price, persons; seminar date, start and end
// time, room, menu, normal and sale amount, persons. An empty cell matches
// an empty (NULL) stored value; a number cell that is no number matches
// nothing.
QString lineReviseCode(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row);
QString lineReviseCode(db::Connection &c, const QString &eventNo, const LineRecord &line);

// True when one of the row's values differs from the loaded row's (the
// REVISE cell itself is not a value). Amount cells compare as numbers, so
// "150000" and "150,000" are the same value.
bool lineValuesDiffer(LineKind kind, const QStringList &row, const QStringList &loaded);
bool lineValuesDiffer(const LineRecord &line, const LineRecord &loaded);

// The line of `loaded` (the kind's rows as the search read them) with the
// row's KEY_SEQ; nullptr for a line that was not loaded (a new one).
const QStringList *loadedLine(const QList<QStringList> &loaded, const QStringList &row);
const LineRecord *loadedLine(const QList<LineRecord> &loaded, const LineRecord &line);

// The revise code of the current row after one of its fields was left. A
// loaded line whose values are all still those that were loaded keeps the
// code it was loaded with (merely passing through a line is no change and
// must not withdraw an outlet's acknowledgement); otherwise the line's code
// against the history (lineReviseCode). `loaded` is nullptr for a new line.
QString reviseAfterEdit(db::Connection &c, LineKind kind, const QString &eventNo, const QStringList &row,
                        const QStringList *loaded);
QString reviseAfterEdit(db::Connection &c, const QString &eventNo, const LineRecord &line, const LineRecord *loaded);

// The highest KEY_SEQ stored for the event in the kind's line table (outlet
// items: of that FUNC_CODE); 0 when none.
int storedMaxLineSeq(db::Connection &c, LineKind kind, const QString &eventNo);
// The line number of a line appended to the grid: one above the highest
// "Seq" of the grid's rows and of `storedMax`, so that a stored line's
// number is never given again (even after lines were removed from the grid,
// or were never listed because their masters are missing). The appended
// (still numberless) row may be among `rows`: cells that are no number are
// ignored.
int nextLineSeq(const QList<QStringList> &rows, int storedMax);
int nextLineSeq(db::Connection &c, LineKind kind, const QString &eventNo, const QList<QStringList> &rows);
int nextLineSeqAfter(const QList<LineRecord> &lines, int storedMax);
int nextLineSeqAfter(db::Connection &c, LineKind kind, const QString &eventNo, const QList<LineRecord> &lines);

// The line's REVISE cell as it counts: a line in use never carries the
// cancel code, so a line stored as not used and set back in use ("3" in
// its cell) counts, and is sent, as changed ("2").
QString reviseInEffect(LineKind kind, const QStringList &row);
QString reviseInEffect(const LineRecord &line);
// The code the save sends for the line: "3" for a line not in use ("사용"
// "N"), else reviseInEffect. An empty "사용" cell counts as in use.
QString sentLineRevise(LineKind kind, const QStringList &row);
QString sentLineRevise(const LineRecord &line);

// What the save knows when it derives the section codes.
struct SectionReviseState {
    QString loadedConfirmDate;   // approval date read by the last search
    QString confirmDate;         // approval date field now
    QString loadedCancelDate;    // cancel date read by the last search
    QString cancelDate;          // cancel date field now
    QString saveCount;           // the screen's save-count field
};
// The section code of one grid ("", "1", "2" or "3"), first rule that applies:
// the first save of a newly approved contract: "1" when the grid has rows;
// a contract being cancelled: "3"; not approved: empty; cancelled before:
// empty; otherwise "2" when a row's REVISE (reviseInEffect) is "1" or "2".
QString sectionReviseCode(LineKind kind, const QList<QStringList> &rows, const SectionReviseState &state);
QString sectionReviseCode(const QList<LineRecord> &lines, const SectionReviseState &state);

// True when one of the section codes is "2" or "3".
bool needsSectionNotice(const QStringList &sectionCodes);
// Tells the outlets that sections of the contract changed (PR_FDS040_02).
// Runs inside the caller's transaction when one is open.
void notifySectionChange(db::Connection &c, const QString &eventNo);

} // namespace contracts::fai010
