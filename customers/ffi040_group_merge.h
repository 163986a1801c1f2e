#pragma once
// FFI040 "단체 통합": groups registered twice are merged in two steps. The
// valid groups whose name contains the text are listed and the ones that
// belong together flagged (PR_FFI040MS_01); the flag save opens TfrmFFI042,
// which lists the flagged groups of the name, takes the standard group (a
// double click, or its number typed: it must be one of the listed groups)
// and has the database merge every other listed group into it
// (PR_FFI040DT_01, one transaction).
#include "app/fzi020_grid_edit.h"

#include <functional>

class QCheckBox;
class QToolButton;

namespace platform {
class TwEdit;
class TwLabel;
} // namespace platform

namespace customers {

class TfrmFFI040 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFFI040(QWidget *parent = nullptr);

    platform::TwEdit *edt_member_name = nullptr;
    QCheckBox *ckbAllYn = nullptr;
    QToolButton *sbtListS2D = nullptr;

    enum Column { MemberNo, MemberName, IdNo, IndustryName, BusinessType, Flag, ValidTo };

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void ckbAllYnClick();
    // Opens the merge dialog (TfrmFFI042) for the name; a test may replace it.
    std::function<void(const QString &name)> openMergeDialog;

protected:
    void SaveAll() override;

private:
    bool m_saveRan = false;
};

class TfrmFFI042 : public app::TfrmFZI020 {
    Q_OBJECT
public:
    explicit TfrmFFI042(QWidget *parent = nullptr);

    // The name search text handed over by FFI040 before the dialog is shown.
    QString MemberName;

    platform::TwEdit *edt_MemberNo = nullptr;
    platform::TwLabel *wlbl_MemberName = nullptr;
    QCheckBox *ckbAllYn = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCloseClick() override;
    void rgrGridDblClick(int row);
    void ckbAllYnClick();

protected:
    void SaveAll() override;

private:
    bool m_saveRan = false;
};

} // namespace customers
