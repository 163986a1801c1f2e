#pragma once
// TfrmFAS061 "룸지정 현황": the rooms the front desk assigned to one
// banquet's room reservations, day by day and building by building, with
// its print TfrmFAP061 and the report-server version (TfrmFAR061).
#include "app/fzp001_print_base.h"
#include "app/zzh000_dialog_base.h"

class QLabel;

namespace db {
class Connection;
}
namespace platform {
class Grid;
}

namespace operations {

// How the room number is shown: three characters from the third (the
// dialog), the whole number in buildings "05" and "06" (the print), or the
// whole number (the existence check).
enum class RoomNumber { Short, Print, Whole };
// The room assignment query of one event (bound as :aEventNo), ordered by
// date and, within a date, by building, room, hotel and type; the date only
// on a date's first row, the building only on a building's first row of
// the date. Fields: CHECKIN_DATE, DONG_SHORT_NAME, ROOM_NO, UPJANG_NAME,
// TYPE_NAME, RSV_NO.
QString RoomAssignmentSql(RoomNumber number);
// True when the event has any room assigned (the first row has a date).
bool HasRoomAssignment(db::Connection &c, const QString &eventNo);

class TfrmFAP061 : public app::TfrmFZP001 {
    Q_OBJECT
public:
    TfrmFAP061();
    // Reads the event's rooms on the connection and fills the labels.
    void load(db::Connection &c, const QString &eventNo, const QString &eventName, const QString &memberNo,
              const QString &memberName);
    platform::print::Element *qrlEvent = nullptr;
    platform::print::Element *qrlMember = nullptr;
};

class TfrmFAS061 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS061(QWidget *parent = nullptr);

    QString EventNo, EventName, MemberNo, MemberName;

    QLabel *lbl_Event_No = nullptr;
    QLabel *lbl_Event_Name = nullptr;
    QLabel *lbl_Member_No = nullptr;
    QLabel *lbl_Member_Name = nullptr;
    platform::Grid *rgr_Room = nullptr;
    QPushButton *bbtExcel = nullptr;
    QPushButton *bbtPrint = nullptr;

    void FormShow() override;
    void bbtExcelClick();
    void bbtPrintClick();
};

} // namespace operations
