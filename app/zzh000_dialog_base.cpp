/*
 * Builds the base modal dialog: the frame from buildFormFrame, the OK and Close buttons, a hot-key
 * menu giving them F10 and F12, and a focus hook that colours edit fields. Every user action
 * (click, hot key, focus change, show, Esc or Enter) goes through runHandler, which hands it to
 * dispatchAction and sends a db::DbError to reportDbError while the dialog exists, or to a plain
 * error box once it is gone. OK ends in accept and Close in reject, each after guardButton.
 */
#include "app/zzh000_dialog_base.h"

#include "app/screen_support.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmZZH000::TfrmZZH000(QWidget *parent) : QDialog(parent) {
    setFont(formFont());
    resize(414, 149);
    setWindowTitle(platform::applicationTitle());

    const FormFrame frame = buildFormFrame(this);
    m_rootLayout = frame.rootLayout;
    panMain = frame.panMain;
    panButtons = frame.panButtons;
    m_buttonLayout = frame.buttonLayout;

    bbtOK = new QPushButton(QStringLiteral("확인(F10)"), panButtons);
    bbtOK->setObjectName(QStringLiteral("bbtOK"));
    bbtOK->setAutoDefault(false);
    // keyPressEvent finds the Enter target by isDefault(). autoDefault is off so that focus on
    // another push button cannot make that button the default.
    bbtOK->setDefault(true);
    bbtOK->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    bbtOK->setMinimumWidth(90);
    m_buttonLayout->addWidget(bbtOK);

    bbtClose = new QPushButton(QStringLiteral("종료(F12)"), panButtons);
    bbtClose->setObjectName(QStringLiteral("bbtClose"));
    bbtClose->setAutoDefault(false);
    bbtClose->setMinimumWidth(90);
    m_buttonLayout->addWidget(bbtClose);

    popHotkey = new QMenu(this);
    popHotkey->setObjectName(QStringLiteral("popHotkey"));

    bindButton(bbtOK, [this] { bbtOKClick(); });
    bindButton(bbtClose, [this] { bbtCloseClick(); });
    popHotkeyOK = addHotkey(QStringLiteral("popHotkeyOK"), QStringLiteral("확인"), QKeySequence(Qt::Key_F10),
                            [this] { bbtOKClick(); });
    popHotkeyClose = addHotkey(QStringLiteral("popHotkeyClose"), QStringLiteral("종료"), QKeySequence(Qt::Key_F12),
                               [this] { bbtCloseClick(); });

    // The hook on the application sees focus changes in every window, and isFormControl keeps only
    // this dialog's controls. The old control's exit is queued before the new one's enter, and
    // each guarded pointer skips a control destroyed before its handler runs.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (isFormControl(this, old)) {
            QPointer<QWidget> o(old);
            runHandler([this, o] {
                if (o)
                    edtExit(o);
            });
        }
        if (isFormControl(this, now)) {
            QPointer<QWidget> n(now);
            runHandler([this, n] {
                if (n)
                    edtEnter(n);
            });
        }
    });
}

// Children are destroyed after this body, and the QObject context would disconnect only later, so
// their focus changes could reach a half-destroyed dialog.
TfrmZZH000::~TfrmZZH000() { disconnect(m_focusConnection); }

bool TfrmZZH000::runHandler(const std::function<void()> &handler) {
    QPointer<TfrmZZH000> self(this);
    // A handler may close and destroy the dialog, so the reporter reaches it only through the
    // guarded pointer.
    return dispatchAction(handler, [self](const db::DbError &e) {
        if (self)
            self->reportDbError(e);
        else
            platform::ErrorBox(e.userText());
    });
}

void TfrmZZH000::reportDbError(const db::DbError &error) { platform::ErrorBox(error.userText()); }

void TfrmZZH000::SetFocusColor(QWidget *control, const QColor &color) {
    using platform::FieldClass;
    colourField(control, color,
                {FieldClass::Edit, FieldClass::Memo, FieldClass::MaskEdit, FieldClass::ComboBox, FieldClass::wNumEdit});
}

void TfrmZZH000::edtEnter(QWidget *control) { SetFocusColor(control, platform::colors::clInfoBk()); }
void TfrmZZH000::edtExit(QWidget *control) { SetFocusColor(control, platform::colors::clWhite()); }

void TfrmZZH000::addButton(QAbstractButton *button) {
    button->setParent(panButtons);
    if (auto *pb = qobject_cast<QPushButton *>(button))
        pb->setAutoDefault(false);
    // Inserting at bbtOK's current index keeps added buttons left of OK in the order added. If OK
    // is at index k, the first button takes k and moves OK to k+1; the next button takes k+1,
    // right of the first.
    m_buttonLayout->insertWidget(m_buttonLayout->indexOf(bbtOK), button);
    tabOrderFollowsLayout(panButtons);
}

QAction *TfrmZZH000::addHotkey(const QString &objectName, const QString &caption, const QKeySequence &key,
                               std::function<void()> handler) {
    // Hot keys share the same error boundary as the buttons.
    return addHotkeyItem(this, popHotkey, objectName, caption, key,
                         [this, handler = std::move(handler)] { runHandler(handler); });
}

void TfrmZZH000::bindButton(QAbstractButton *button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { runHandler(handler); });
}

void TfrmZZH000::bbtOKClick() {
    // If guardButton ends the action, accept is never reached and the dialog stays open.
    guardButton(bbtOK);
    accept();
}

void TfrmZZH000::bbtCloseClick() {
    guardButton(bbtClose);
    reject();
}

void TfrmZZH000::FormShow() {}

void TfrmZZH000::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restore. Only the
    // program's own show runs FormShow.
    if (!event->spontaneous())
        runHandler([this] { FormShow(); });
}

void TfrmZZH000::keyPressEvent(QKeyEvent *event) {
    // The keypad Enter carries KeypadModifier, so it still counts as plain. Other modified keys
    // fall through to QDialog.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && event->key() == Qt::Key_Escape) {
        // Esc is the Close button (the form's cancel button).
        event->accept();
        // Esc goes through bbtCloseClick rather than QDialog's reject, so Close's guard and any
        // override apply.
        runHandler([this] { bbtCloseClick(); });
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter is the default button, when there is one on screen.
        event->accept();
        // The first default push button found decides. When it is hidden or disabled, the key is
        // still consumed and nothing happens.
        for (QPushButton *pb : findChildren<QPushButton *>())
            if (pb->isDefault()) {
                if (!pb->isHidden() && pb->isEnabled())
                    pb->click();
                return;
            }
        // With no default button, Enter is swallowed rather than passed to QDialog.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace app
