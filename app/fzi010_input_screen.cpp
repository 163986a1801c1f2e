/*
 * Extends TfrmZZI010 with two behaviours: Enter moving the focus to the next control, and a
 * separate focus colouring for wEdit and wNumEdit fields. controlFocused installs this screen as
 * the event filter of a line edit, combo box, spin box, check box or radio button the first time
 * it gets the focus. eventFilter then sends that control's key presses through edt_KeyPress inside
 * runHandler, and only a handled Enter is swallowed. bbtCancelClick first commits each direct
 * RowEditor child's focused field, so hasUnsavedChanges sees what was typed, and may stop before
 * the base Cancel runs.
 */
#include "app/fzi010_input_screen.h"

#include "app/row_editor.h"
#include "app/screen_support.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace app {

namespace {
// Dynamic property name: a control with this property set true is never hooked or routed by the
// Enter handling.
const char *const kFzi010KeepsEnter = "piloKeepsEnter";

bool fzi010TakesEnterToNext(const QWidget *w) {
    if (!w || w->property(kFzi010KeepsEnter).toBool())
        return false;
    // Check boxes and radio buttons are matched by class name, so other QAbstractButton kinds such
    // as push buttons keep their own Enter.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) ||
           (qobject_cast<const QAbstractButton *>(w) && w->inherits("QCheckBox")) ||
           (qobject_cast<const QAbstractButton *>(w) && w->inherits("QRadioButton"));
}

bool fzi010IsF1Class(const QWidget *w) {
    const platform::FieldClass c = platform::fieldClass(w);
    return c == platform::FieldClass::wEdit || c == platform::FieldClass::wNumEdit;
}
} // namespace

TfrmFZI010::TfrmFZI010(QWidget *parent) : TfrmZZI010(parent) {}

void TfrmFZI010::bbtCancelClick() {
    guardButton(bbtCancel);
    // Only direct children are searched; a RowEditor nested deeper is neither committed nor asked
    // about here.
    const QList<RowEditor *> editors = findChildren<RowEditor *>(Qt::FindDirectChildrenOnly);
    if (!isSearchMode() && !editors.isEmpty()) {
        // What is typed into the focused field counts as an edit.
        for (RowEditor *e : editors)
            e->commitFocusedField();
        if (hasUnsavedChanges() && !platform::ConfirmYesNo(QString::fromUtf8(RowEditor::kCancelQuestion)))
            silentAbort();
    }
    TfrmZZI010::bbtCancelClick();
}

void TfrmFZI010::keepEnterKey(QWidget *control) {
    if (control)
        control->setProperty(kFzi010KeepsEnter, true);
}

void TfrmFZI010::edtEnter_F1(QWidget *control) {
    using platform::FieldClass;
    colourField(control, platform::colors::clYellow(), {FieldClass::wEdit, FieldClass::wNumEdit});
}

void TfrmFZI010::edtExit_F1(QWidget *control) {
    using platform::FieldClass;
    colourField(control, platform::colors::clWindow(), {FieldClass::wEdit, FieldClass::wNumEdit});
}

// The grid pack's edit fields take this base's colours; the standard ones
// keep those of TfrmZZI000.
void TfrmFZI010::edtEnter(QWidget *control) {
    if (fzi010IsF1Class(control))
        edtEnter_F1(control);
    else
        TfrmZZI010::edtEnter(control);
}

void TfrmFZI010::edtExit(QWidget *control) {
    if (fzi010IsF1Class(control))
        edtExit_F1(control);
    else
        TfrmZZI010::edtExit(control);
}

void TfrmFZI010::controlFocused(QWidget *control) {
    TfrmZZI010::controlFocused(control);
    // Hook the key handling onto the field the first time it is entered.
    if (fzi010TakesEnterToNext(control) && !control->property("piloEnterHooked").toBool()) {
        control->setProperty("piloEnterHooked", true);
        control->installEventFilter(this);
    }
}

bool TfrmFZI010::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Any modifier besides the keypad flag (Shift+Enter, Ctrl+Enter) leaves the key to the
    // control, while keypad Enter alone still counts.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    focusNextInside(this, control, true);
    return true;
}

bool TfrmFZI010::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // The control is tested again on every press, so keepEnterKey still takes effect on a
        // control that was hooked before it was called.
        if (isFormControl(this, w) && fzi010TakesEnterToNext(w)) {
            auto *ke = static_cast<QKeyEvent *>(event);
            bool handled = false;
            runHandler([&] { handled = edt_KeyPress(w, ke); });
            if (handled)
                return true;
        }
    }
    return TfrmZZI010::eventFilter(watched, event);
}

} // namespace app
