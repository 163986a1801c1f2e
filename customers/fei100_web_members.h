#pragma once
// TfrmFEI100: the members of the resort's web site who may receive text
// messages (more than two log-ins, consent given), as the target list of a
// message campaign: all of them, the full or the ordinary members, and
// optionally only the season-pass holders of the season that ended within
// the last 150 days' year. It only searches; nothing here is saved or sent.
#include "app/zzi080_grid_edit.h"

class QCheckBox;
class QRadioButton;

namespace customers {

class TfrmFEI100 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFEI100(QWidget *parent = nullptr);

    QRadioButton *rbt_Member = nullptr;
    QRadioButton *rbt_Ilban = nullptr;
    QRadioButton *rbt_total = nullptr;
    QCheckBox *chk_season = nullptr;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
};

} // namespace customers
