#pragma once
// TfrmFZI010: the module's input screen. Adds Enter-to-next-field and the
// second focus colouring, for the grid pack's edit and number edit (yellow on
// entering, the window colour on leaving, grey when read-only).
//
// Cancel on a screen that edits its rows with app::RowEditor writes the
// focused field into its row first; when the screen then holds unsaved edits
// (hasUnsavedChanges) it asks "변경된 자료가 있습니다. 자료를 취소하시겠습니까?"
// and No ends the whole Cancel: nothing is dropped, the mode stays.
#include "app/zzi010_input_screen.h"

class QKeyEvent;

namespace app {

class TfrmFZI010 : public TfrmZZI010 {
    Q_OBJECT
public:
    explicit TfrmFZI010(QWidget *parent = nullptr);

    // Enter moves the focus to the next control in tab order (wrapping to the
    // first) and is swallowed; true when the key was handled.
    virtual bool edt_KeyPress(QWidget *control, QKeyEvent *event);
    virtual void edtEnter_F1(QWidget *control);
    virtual void edtExit_F1(QWidget *control);

    void edtEnter(QWidget *control) override;
    void bbtCancelClick() override;
    void edtExit(QWidget *control) override;

    // Controls on which Enter is a key of their own (a memo, a grid) are left
    // alone; a screen may exclude further ones.
    void keepEnterKey(QWidget *control);

protected:
    void controlFocused(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace app
