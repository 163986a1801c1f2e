#pragma once
// The gondola dialogs of the contract screen, on the grid-edit template
// TfrmZZI080 used for display only (its add, delete and save buttons are
// hidden, its grid is read-only):
//   TfrmFAH021 ("frmFAH021") the slot picker: the offered slots of UseDate;
//              a double-click on a slot puts its start time into SlotTime
//              and ends the dialog with OK;
//   TfrmFAH022 ("frmFAH022") the reservation dialog: per date and start
//              time from today on, the event's gondola contract lines beside
//              its reservations; a double-click reserves, changes or cancels
//              through the gondola module's PR_JXI300_01.
// Both are created by the contract screen for one use and run modally
// (ShowModal).
#include "app/zzi080_grid_edit.h"

#include <QString>

namespace platform {
class TwEdit;
}

namespace contracts {

class TfrmFAH021 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFAH021(QWidget *parent = nullptr);

    // In: the date whose slots are listed. In and out: the start time
    // (HHMM); it keeps what came in unless a slot is picked.
    QString UseDate;
    QString SlotTime;

    platform::TwEdit *edt_Use_Date = nullptr;   // shows UseDate

    void FormShow() override;
    void bbtSearchClick() override;
    void rgrGridDblClick();
};

class TfrmFAH022 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFAH022(QWidget *parent = nullptr);

    QString EventNo;

    // Grid columns.
    enum Column {
        UseDate,
        FromTime,
        Remain,
        ContPersons,
        ContState,
        RsvPersons,
        RsvState,
        RsvNo,
        ContactName,
        ContactMobile,
        ToTime,
    };

    void FormShow() override;
    void bbtSearchClick() override;
    void rgrGridDblClick();

private:
    // PR_JXI300_01 in a transaction; a refusal (an error, or AMSG set) is
    // rolled back and shown; the grid is listed again either way.
    void reserve(int row, const QString &status, qint64 persons);
};

// The display-only form of the template: no add, delete or save, a
// read-only grid that neither inserts nor deletes rows.
void MakeDisplayOnly(app::GridEditTemplate &screen);

} // namespace contracts
