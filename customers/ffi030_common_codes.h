#pragma once
// TfrmFFI030 "공통코드 등록": the codes of one module class of ZX010MS (a
// head beginning "F" with its title row) in a read-only grid beside the code
// and its name; new, renamed, changed and removed codes saved together
// through PR_FFI030MS_01. A code is unique within its class; a changed code
// replaces the stored one and keeps its items.
#include "app/fzi010_input_screen.h"

class QPushButton;

namespace platform {
class Grid;
class TwEdit;
class TwLabel;
} // namespace platform

namespace app {
class RowEditor;
}

namespace customers {

class TfrmFFI030 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFFI030(QWidget *parent = nullptr);

    platform::TwEdit *edt_Code = nullptr;
    QPushButton *bbt_Code = nullptr;
    platform::TwLabel *wlbl_Code_Name = nullptr;
    platform::Grid *RealGrid1 = nullptr;
    platform::TwEdit *edt_Detai = nullptr;
    platform::TwEdit *edt_Detail_Name = nullptr;
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;
    app::RowEditor *m_rows = nullptr;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool hasUnsavedChanges() const override;

    // The class title of a module class; empty when the head is none.
    static QString moduleClassName(const QString &head);

private:
    QString m_head;   // the class searched
};

} // namespace customers
