#pragma once
// TfrmZZH000: the base of the module's modal dialogs. OK ("확인(F10)", the
// default button) and Close ("종료(F12)", also Esc and the window's close
// box) with their guards, the hidden hot-key menu and the focus colouring of
// the screens.
//
// A derived dialog's bbtOKClick does its checks and work first and calls the
// base handler last, so that a failed check leaves the dialog open.
#include "app/record_form.h"
#include "app/screen_support.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace platform {
class Panel;
}

namespace app {

class TfrmZZH000 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZZH000(QWidget *parent = nullptr);
    ~TfrmZZH000() override;

    platform::Panel *panMain = nullptr;
    platform::Panel *panButtons = nullptr;
    QPushButton *bbtOK = nullptr;
    QPushButton *bbtClose = nullptr;
    QMenu *popHotkey = nullptr;
    QAction *popHotkeyOK = nullptr;
    QAction *popHotkeyClose = nullptr;

    // The dialog's record form (app/record_form.h): declared once in the
    // constructor; the dialog loads it and saves it in its bbtOKClick.
    void declareRecord(RecordDeclaration declaration) {
        m_record = RecordForm(std::move(declaration), [this](const std::function<void()> &f) { runHandler(f); });
    }
    RecordForm &record() { return m_record; }
    const RecordForm &record() const { return m_record; }

    // The one error boundary of a user action in this dialog.
    bool runHandler(const std::function<void()> &handler);

    void SetFocusColor(QWidget *control, const QColor &color);

    // Buttons added here stand left of bbtOK, in the order added.
    void addButton(QAbstractButton *button);
    QHBoxLayout *buttonLayout() const { return m_buttonLayout; }
    QAction *addHotkey(const QString &objectName, const QString &caption, const QKeySequence &key,
                       std::function<void()> handler);
    void bindButton(QAbstractButton *button, std::function<void()> handler);

    virtual void bbtOKClick();
    virtual void bbtCloseClick();
    virtual void edtEnter(QWidget *control);
    virtual void edtExit(QWidget *control);
    // Runs every time the dialog is shown.
    virtual void FormShow();

protected:
    virtual void reportDbError(const db::DbError &error);
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QVBoxLayout *rootLayout() const { return m_rootLayout; }

private:
    QVBoxLayout *m_rootLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QMetaObject::Connection m_focusConnection;
    RecordForm m_record;
};

} // namespace app
