#pragma once
// TfrmFAR019 ("frmFAR019"): the event-order report of one banquet, the
// report server's "연회이벤트오더.mrd" in a viewer that fills the window.
// The caller creates it, sets EventNo and runs it:
//
//   TfrmFAR019 report(this);
//   report.EventNo = eventNo;
//   report.ShowModal();
#include "app/fzp010_report_popup.h"

#include <QString>

namespace contracts {

class TfrmFAR019 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFAR019(QWidget *parent = nullptr);

    QString EventNo;

    // The viewer at 90 % without fitting, then the report of EventNo with
    // "/rp [" + EventNo + "]".
    void FormShow() override;
};

} // namespace contracts
