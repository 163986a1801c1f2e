#pragma once
// A small input screen on the module's bases, used by the tests and for the
// developer screenshots. It is not a program of the module (no registry
// entry): a search field, fields of every kind in the working area, one of
// them nested deep inside panels, and a code field with a lookup button.
#include "app/fzi010_input_screen.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;
class TwNumLabel;
} // namespace platform

namespace sample {

class TfrmFXI999 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFXI999(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edtSearchNo = nullptr;
    QLineEdit *edtSearchName = nullptr;
    // Working area.
    platform::TwEdit *edtName = nullptr;
    platform::TwEdit *edtReadOnly = nullptr;
    platform::TwNumEdit *nedAmount = nullptr;
    platform::TwMaskEdit *medDate = nullptr;
    platform::TwCombo *cboKind = nullptr;
    QLineEdit *edtPlain = nullptr;
    QComboBox *cboPlain = nullptr;
    QPlainTextEdit *memRemark = nullptr;
    platform::TwEdit *edtCode = nullptr;
    QPushButton *bbtCode = nullptr;
    platform::TwLabel *wlbCodeName = nullptr;
    platform::TwNumLabel *wnlTotal = nullptr;
    platform::TwEdit *edtDeep = nullptr;      // eight panels below panMain
    QPushButton *bbtExtra = nullptr;          // a screen's own button on panButtons

    // What got past the guards.
    int searches = 0;
    int saves = 0;
    int cancels = 0;
    int extras = 0;
    // A search that finds nothing goes back to search mode.
    bool findNothing = false;
    // Run inside the save handler after the guard (tests throw from it).
    std::function<void()> onSave;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtCodeClick();
    // A read card number becomes the search number.
    void UMRfidCard(const QString &cardNo) override;
};

} // namespace sample
