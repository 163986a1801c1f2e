#pragma once
// TfrmFAP010 ("예정 단체 현황"): the planned-groups print of the status list.
// Every contract of the list's period, input dates and group (whatever its
// state), two text rows per contract: dates, numbers and names over each
// other, then the period, the head count, per team the mark "O" (the
// contract has a line of the kind) over its planned amount over all its
// lines, and the total. The summary "계" adds up the printed rows.
#include "app/fzp001_print_base.h"

namespace operations {

class TfrmFAS010;

class TfrmFAP010 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFAP010();
    // Reads the contracts for the screen's search values and fills the
    // condition line and the summary.
    void load(const TfrmFAS010 &screen);
};

} // namespace operations
