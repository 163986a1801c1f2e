#pragma once
// TfrmFDS070 ("frmFDS070"): the room reservations in stay during a period
// (checking in on or before its end and out after its start), optionally
// only package reservations ("53"), only dealer reservations ("23"), or
// those of one package or one dealer; every condition given applies. The
// guests' names and telephones are listed (the front office calls them).
// Remarks stand on one line; the last change as "yy/mm/dd hh24:mi, name".
// Every change of the start date is copied into the end date. Rows come
// by check-in date and reservation number. A date that is none is said so
// ("일자가 잘못되었습니다.") and nothing is searched.
#include "app/fzs010_list_screen.h"

class QComboBox;
class QLabel;

namespace platform {
class TwMaskEdit;
}

namespace reports {

class TfrmFDS070 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFDS070(QWidget *parent = nullptr);

    platform::TwMaskEdit *wmeCheckDateFrom = nullptr;
    platform::TwMaskEdit *wmeCheckDateTo = nullptr;
    QComboBox *cmbPkg = nullptr;
    QComboBox *CmbDealer = nullptr;
    QLineEdit *wedMember = nullptr;
    QPushButton *sbtMemberPkg = nullptr;
    QLabel *wlbMember = nullptr;
    QLineEdit *WedMemberDealer = nullptr;
    QPushButton *sbtMemberDealer = nullptr;
    QLabel *WlbMemberDealer = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void wmeCheckDateFromChange();
};

} // namespace reports
