#pragma once
// The module's print-form bases: the suite's frame (TfrmZZP010 portrait,
// TfrmZZP020 landscape) in "굴림체", with the printing employee's number in
// the footer ("Id : " + LoginEmpNo), a taller title block, and a column-header
// and a detail band for the derived form's columns.
#include "app/zzp010_print_base.h"

namespace app {

class TfrmFZP001 : public TfrmZZP010 {
    Q_OBJECT
public:
    TfrmFZP001();
    void FormCreate() override;

    platform::print::Element *qrlId = nullptr;
    platform::print::Band *qrbColumnHeader = nullptr;
    platform::print::Band *qrbDetail = nullptr;
};

class TfrmFZP002 : public TfrmZZP020 {
    Q_OBJECT
public:
    TfrmFZP002();
    void FormCreate() override;

    platform::print::Element *qrlId = nullptr;
    platform::print::Band *qrbColumnHeader = nullptr;
    platform::print::Band *qrbDetail = nullptr;
    platform::print::Element *qrsDetailLine = nullptr;   // full width at the detail's bottom
};

} // namespace app
