#pragma once
// The seminar-room board TfrmFAS080 ("세미나실 현황판"): for a period of days,
// one tab per board outlet with a grid of rooms by day (the number of entries
// in each cell) and the entries of the clicked room and day below. A double
// click on a day cell books the room (TfrmFAS081), a double click on an entry
// changes it, "삭제(F6)" deletes it after the password (TfrmFAS082). The
// buttons open the board list (FAS086) and the group block entry and
// removal dialogs.
#include "app/fzi010_input_screen.h"
#include "operations/fas080_board_data.h"

#include <QList>
#include <QString>

class QPushButton;
class QTabWidget;

namespace platform {
class Grid;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

class TfrmFAS081;

class TfrmFAS080 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFAS080(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    platform::TwLabel *wlb_From_Yoil = nullptr;
    platform::TwLabel *wlb_To_Yoil = nullptr;
    QTabWidget *pgcBoard = nullptr;
    platform::Grid *rgr_Belta = nullptr, *rgr_Belta_Sub = nullptr;
    platform::Grid *rgr_Hanuel = nullptr, *rgr_Hanuel_Sub = nullptr;
    platform::Grid *rgr_Etc = nullptr, *rgr_Etc_Sub = nullptr;
    platform::Grid *rgr_Fields = nullptr, *rgr_Fields_Sub = nullptr;
    platform::Grid *rgr_FB = nullptr, *rgr_FB_Sub = nullptr;
    QPushButton *bbt_Delete_Hotel = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

    // The grids of tab i (the order of fas080::boardOutlets()).
    platform::Grid *board(int tab) const { return m_boards.at(tab); }
    platform::Grid *detail(int tab) const { return m_details.at(tab); }

    // Detail grid columns.
    enum DetailColumn {
        DCode, DRoom, DDate, DSeq, DStart, DEnd, DStatus, DEmpNo, DEmpName, DRemarks, DTheDate, DBlockDate
    };

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void ShowCellEntries(int tab);
    void NewBoardEntry(int tab);
    void EditBoardEntry(int tab);
    void DeleteBoardEntry(int tab);
    void bbt_Delete_HotelClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void BuildDateColumns(platform::Grid *grid);
    void LoadRoomCounts(platform::Grid *grid, const QString &upjangCode);
    // The day of the board grid's current column ("" on the room columns).
    QString cellDay(int tab) const;
    fas080::BoardEntry detailEntry(int tab, int row) const;
    void showOutcome(const fas080::SaveOutcome &outcome);
    // The dialog's values saved into the entry (refused on a wrong password).
    fas080::SaveOutcome saveFromDialog(fas080::BoardEntry e, const TfrmFAS081 &dlg, bool isNew);
    // Runs the dialog and saves what it accepted, until it is saved, refused
    // or closed.
    void saveThroughDialog(int tab, const fas080::BoardEntry &e, TfrmFAS081 &dlg, bool isNew);
    void refreshCell(int tab, const QString &day, const QString &menuCode);

    QList<platform::Grid *> m_boards, m_details;
    QList<fas080::BoardDay> m_days;
    bool m_detailFocused = false;
};

} // namespace operations
