#pragma once
// TfrmFAI091 ("주요단체 체크"): for a period, the approved banquets that take
// place in it, one row per banquet name, and the tick that makes them main
// groups for the reports (FA010MS.REPORT_CHK). Save sends every changed row
// to PR_FA091MS_01, which sets the flag of every contract the row stands for.
#include "app/zzi090_grid_edit.h"

class QCheckBox;
class QLabel;

namespace platform {
class TwMaskEdit;
}

namespace operations {

class TfrmFAI091 : public app::TfrmZZI090 {
    Q_OBJECT
public:
    explicit TfrmFAI091(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_Event_From_Date = nullptr;
    platform::TwMaskEdit *med_Event_To_Date = nullptr;
    QLabel *wlb_Event_From_Yoil = nullptr;
    QLabel *wlb_Event_To_Yoil = nullptr;
    QCheckBox *ckbAllYn = nullptr;

    void FormShow() override;
    void med_Event_From_DateChange();
    void med_Event_To_DateChange();
    void bbtSearchClick() override;
    void ckbAllYnClick();
    void bbtSaveClick() override;

private:
    // The period of the rows on screen, which the save passes on.
    QString m_from;
    QString m_to;
};

} // namespace operations
