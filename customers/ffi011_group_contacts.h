#pragma once
// FFI011 "단체 연락처 조회": the valid groups whose name contains the text,
// by name, with their contact data (the protected ones decoded) in a
// read-only panel that follows the selected row. Nothing is written here.
#include "app/fzi020_grid_edit.h"

namespace platform {
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers {

class TfrmFFI011 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFFI011(QWidget *parent = nullptr);

    platform::TwEdit *edt_member_name = nullptr;
    platform::TwEdit *edt_EMail = nullptr;
    platform::TwMaskEdit *edt_Post = nullptr;
    platform::TwEdit *edt_Office_Address1 = nullptr;
    platform::TwEdit *edt_Office_Address2 = nullptr;
    platform::TwEdit *edt_Phone = nullptr;
    platform::TwEdit *edt_Fax = nullptr;
    platform::TwEdit *edt_HP = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;

private:
    void fillPanel();
};

} // namespace customers
