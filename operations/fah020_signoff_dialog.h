#pragma once
// TfrmFAH020 ("담당자 확인"): one outlet answers one contract line. The
// dialog shows the line's current sign-off (answer and remarks), takes the
// answer ("확인", "거부", "보류"), the signer's remarks and, as proof of who
// signs, the logged-in user's password. It writes nothing: the caller copies
// the answer into its grid and saves it later.
#include "app/zzh000_dialog_base.h"

class QComboBox;

namespace platform {
class TwEdit;
}

namespace operations {

class TfrmFAH020 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAH020(QWidget *parent = nullptr);

    // Inputs, set by the caller before showing: the line's event number,
    // outlet (the hotel for a room line) and line number.
    QString EventNo;
    QString UpjangCode;
    QString KeySeq;

    // Outputs, read after OK: the index of cmb_Sing (-1 with no choice;
    // 0..2 = sign codes "1".."3") and the remarks of Memo1.
    QComboBox *cmb_Sing = nullptr;
    platform::TwEdit *edt_Pass = nullptr;
    platform::TwEdit *Memo1 = nullptr;

    void FormShow() override;
    // The password must be the logged-in user's own, exactly as typed;
    // otherwise "비밀번호가 틀립니다." and the dialog stays open.
    void bbtOKClick() override;
};

} // namespace operations
