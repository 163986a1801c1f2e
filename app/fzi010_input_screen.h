#pragma once
// TfrmFZI010: the module's input screen. Adds Enter-to-next-field and the
// second focus colouring, for the grid pack's edit and number edit (yellow on
// entering, the window colour on leaving, grey when read-only).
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
    void edtExit(QWidget *control) override;

    // Controls on which Enter is a key of their own (a memo, a grid) are left
    // alone; a screen may exclude further ones.
    void keepEnterKey(QWidget *control);

protected:
    void controlFocused(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace app
