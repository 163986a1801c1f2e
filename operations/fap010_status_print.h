#pragma once
// TfrmFAP010 ("예정 단체 현황"): the planned-groups print of the status list.
// The rows the list shows, in its order (every filter of its search, the
// cancelled contract's 합계 0), two text rows per contract: dates, numbers
// and names over each other, then the period, the head count, per team the
// mark "O" (the contract has a line of the kind, in any state) over the
// list's planned amount, and the total. The summary "계" is the list's
// footer; the condition line names every condition the list was searched
// with (the period, the group, the staff, the input dates, the radio button
// chosen: "취소건만", "결재진행건(판촉)" ..., the coupon box). A cancelled
// contract's planned amounts stand in its teams' columns but not in its
// 합계 (0): a note under the summary says how many such contracts the
// teams' sums hold.
#include "app/fzp001_print_base.h"

namespace operations {

class TfrmFAS010;

class TfrmFAP010 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFAP010();
    // Takes the screen's rows and footer, reads the marks of its contracts
    // and fills the condition line.
    void load(const TfrmFAS010 &screen);
};

} // namespace operations
