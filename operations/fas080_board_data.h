#pragma once
// What the seminar-room board reads and writes (FA012HH, the rooms of
// JB010MS, the days of Fa_Caln), apart from its widgets, so the board, its
// group dialogs, the tests and the figures share one code path.
//
// A save draws its sequence and checks the hours inside its own transaction
// under the board's allocation lock (one key for every writer of FA012HH),
// so two workstations never get one sequence or overlapping hours.
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace operations::fas080 {

// The five outlets of the board, in tab order.
struct BoardOutlet {
    QString caption, upjangCode, boardName, detailName;
};
const QList<BoardOutlet> &boardOutlets();

// A day of the period: "YYYYMMDD" and its column title "YY/MM/DD(d)".
struct BoardDay {
    QString ymd, title;
};
QList<BoardDay> boardDays(db::Connection &c, const QString &from, const QString &to);

struct BoardRoom {
    QString code, name;
};
QList<BoardRoom> boardRooms(db::Connection &c, const QString &upjangCode);

struct RoomCount {
    QString ymd, menuCode;
    int count = 0;
};
// Entries of every status per room and day of the period.
QList<RoomCount> roomCounts(db::Connection &c, const QString &upjangCode, const QString &from, const QString &to);

// One entry as the detail grid shows it.
struct BoardEntry {
    QString date, upjangCode, menuCode, menuName;
    int seq = 0;
    QString startTime, endTime;   // HHMM
    QString status;               // "1" block, "2" confirmed
    QString facingEmpNo, facingEmpName;   // the name is the number when the person is not in ZA010MS
    QString remarks, theDate, blockDate;
};
// The entries of a room and day in sequence order, whoever is in charge.
QList<BoardEntry> cellEntries(db::Connection &c, const QString &date, const QString &upjangCode,
                              const QString &menuCode);
// The status text of the detail grid: "1. 블 럭" or "2. 확 정".
QString statusText(const QString &status);

// Valid "HHMM" (up to 2400) with the start before the end.
bool validHours(const QString &start, const QString &end);

// The refusal of an overlapping entry of the room and day ("<name> 님에 의해서
// 블럭되어있습니다."), other than the entry with exceptSeq; empty when the
// hours are free. Both ends count.
QString overlapRefusal(db::Connection &c, const BoardEntry &e, int exceptSeq);

struct SaveOutcome {
    bool saved = false;
    QString message;   // the box to show: saved, refused or failed
    bool info = true;  // an information box (else an error box)
    int seq = 0;       // the entry's sequence
    // The COMMIT may have stored it and its read-back could not tell
    // (message: "저장 여부를 확인하지 못했습니다" and the room to look at).
    bool unknown = false;
    // Not stored for a fault of the database, or not known: what was typed
    // is offered again (the entry dialog opens again as typed).
    bool keepTyped = false;
};

// A new entry of the room and day: sequence = the highest stored + 100.
SaveOutcome saveNewEntry(db::Connection &c, BoardEntry e, const QString &auEmpNo, const QString &auIp);
// A change of the stored entry e.seq; refused when it is no longer stored.
SaveOutcome saveChangedEntry(db::Connection &c, const BoardEntry &e, const QString &auEmpNo, const QString &auIp);

// The logged-in user's LEVEL_CODE and SALES_EMP_CODE (first staff row whose
// number begins with the employee number).
struct StaffRights {
    QString levelCode, kind;
};
StaffRights staffRights(db::Connection &c, const QString &loginEmpNo);

// Number of stored entries with the key.
int entryKeyCount(db::Connection &c, const QString &date, const QString &upjangCode, const QString &menuCode, int seq);
// Deletes the entry in one transaction; the message to show.
SaveOutcome deleteEntry(db::Connection &c, const BoardEntry &e);

extern const char *const kMsgSaved;
extern const char *const kMsgNotSaved;

} // namespace operations::fas080
