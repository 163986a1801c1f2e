#pragma once
// FAS070 "잔여객실현황": the rooms that remain per room type in each of the
// four lodgings over 31 days from a chosen date, one tab per lodging. A
// count whose second count (the room module's other figure) is zero or
// less stands in square brackets; Saturdays are red. Reads only.
#include "app/fzs010_list_screen.h"

class QLabel;
class QTabWidget;

namespace operations {

class TfrmFAS070 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS070(QWidget *parent = nullptr);

    QLineEdit *med_From_Date = nullptr;
    QLabel *wlbl_Yoil = nullptr;
    QTabWidget *pgcMain = nullptr;
    platform::Grid *rgr_Family = nullptr;
    platform::Grid *rgr_Hanul = nullptr;
    platform::Grid *rgr_Blta = nullptr;
    platform::Grid *rgr_Youth = nullptr;
    // The grids in tab order.
    QList<platform::Grid *> grids() const { return m_grids; }

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;

private:
    QList<platform::Grid *> m_grids;
    QStringList m_outlets;   // the lodging of each tab
};

// True when bytes 8 and 9 (counted from 1) of the date text, in code page 949, are "토".
bool IsSaturdayText(const QString &dateView);

} // namespace operations
