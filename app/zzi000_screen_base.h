#pragma once
// TfrmZZI000: the root of the screens the main frame hosts in a tab.
//
// It gives a screen its working area `panMain`, the button row `panButtons`
// with the Close button, the status bar `stbMessage` (program ID, message,
// user, role), the close protocol with the frame, the request to open another
// program, the focus colouring of edit fields and the hidden hot-key menu.
//
// A derived screen builds its own controls in its constructor (into panMain,
// panButtons, ...) and overrides the handlers it needs; an override calls the
// base handler first. Every button, hot key and event reaches a handler
// through runHandler(), the screen's one error boundary.
//
// FormCreate runs once, after the most derived constructor: when the screen
// is first polished or shown, at the next turn of the event loop, or when
// ensureCreated() is called, whichever comes first.
#include "app/screen_support.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace db {
class Query;
}
namespace platform {
class Panel;
class StatusPanelBar;
} // namespace platform

namespace app {

class TfrmZZI000 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZZI000(QWidget *parent = nullptr);
    ~TfrmZZI000() override;

    // Runs FormCreate now unless it has run.
    void ensureCreated();
    bool isCreated() const { return m_created; }

    // The program ID: the form's name without its first three characters.
    QString programId() const;

    void SetStatusMessage(const QString &text);
    QString statusMessage() const;

    // Colours the control by the rule of this base (standard edit, memo,
    // masked edit, combo box and TwNumEdit; a read-only one turns grey).
    void SetFocusColor(QWidget *control, const QColor &color);

    // Asks the frame to open a program; returns when the frame has handled it.
    void RequestOpenProgram(const QString &caption, const QString &programId);
    // Hands the value to the program and opens it, through the frame's
    // hand-over writer (an open tab of the program is replaced, the user
    // asked first when it holds input). The tab's caption is the program's
    // menu caption unless one is given. False when nothing was opened (not
    // granted, the open tab kept, or no frame hosts this screen). The first
    // open tab of any program of `alsoReplacing` is replaced as well.
    bool HandOverProgram(const QString &programId, const QString &value, const QString &caption = QString(),
                         const QStringList &alsoReplacing = QStringList());
    // Makes the screen a reader of hand-overs: when it is first shown (after
    // FormShow) the entry addressed to its program is taken from the list and
    // given to the reader. A screen without a reader leaves the list alone.
    void onHandOver(std::function<void(const QString &value)> reader);

    // The one error boundary of a user action on this screen.
    bool runHandler(const std::function<void()> &handler);

    // Shown on its own (a window with a border) rather than in a frame's tab.
    bool isOnItsOwn() const { return isWindow(); }

    // The modal run: the screen is shown on its own as an application-modal
    // window over its parent's window, and ShowModal returns when it has
    // been closed, with the result the screen ended with (EndModal), or
    // Cancel when it was closed any other way (its Close button, F12, the
    // window's close box). The caller owns the screen: closing it in a
    // modal run does not delete it.
    enum class ModalResult { None, OK, Cancel };
    ModalResult ShowModal();
    // Closes a screen in its modal run with the result (the close query
    // still asks; when it keeps the screen open nothing is ended).
    void EndModal(ModalResult result);
    bool isModalRun() const { return m_modalRun; }

    // True when the screen holds input that is not saved; closing it (F12,
    // its Close button, the main window's close) then asks first, and No
    // keeps it open. The input bases answer from their record form; a screen
    // with its own state overrides it.
    virtual bool hasUnsavedChanges() const { return false; }
    // True once a close query has let the screen go (it is being closed).
    bool isClosing() const { return m_closing; }

    // Components.
    platform::Panel *panMain = nullptr;
    platform::Panel *panButtons = nullptr;
    QPushButton *bbtClose = nullptr;
    platform::StatusPanelBar *stbMessage = nullptr;
    QMenu *popHotkey = nullptr;
    // The screen's query on the module's connection (made on first use).
    db::Query &qryQuery();
    // A further query owned by the screen, closed with it.
    db::Query &ownQuery(const QString &sql = QString());

    // The button row: buttons added here stand left of bbtClose, in the
    // order added; addLeftButton puts one at the left end of the row.
    void addButton(QAbstractButton *button);
    void insertButtonBefore(QAbstractButton *before, QAbstractButton *button);
    void addLeftButton(QWidget *widget);
    QHBoxLayout *buttonLayout() const { return m_buttonLayout; }

    // Binds a key to a handler as a hidden item of popHotkey.
    QAction *addHotkey(const QString &objectName, const QString &caption, const QKeySequence &key,
                       std::function<void()> handler);
    // Clicks of the button run the handler through runHandler().
    void bindButton(QAbstractButton *button, std::function<void()> handler);

    // Handlers.
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormResize();
    virtual void FormCloseQuery(bool &canClose);
    virtual void FormClose();
    virtual void bbtCloseClick();
    virtual void edtEnter(QWidget *control);
    virtual void edtExit(QWidget *control);
    virtual void UMResizeProgram(int width, int height);
    // A card was read by the frame's RFID reader while this screen's tab was
    // active (its number is also in Running().RfidCardNo).
    virtual void UMRfidCard(const QString &cardNo);

protected:
    // How a database failure of a handler is shown: by default its message
    // in an error box. Screens with a lead text override it.
    virtual void reportDbError(const db::DbError &error);
    // Widgets that the focus colouring and the key handling leave alone.
    static void excludeFromFocusHandling(QWidget *control);
    static bool excludedFromFocusHandling(const QWidget *control);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Called for every control inside the form that gains the focus, after
    // the colouring; derived bases hook their key handling here.
    virtual void controlFocused(QWidget *control);

    QVBoxLayout *rootLayout() const { return m_rootLayout; }
    void closeQueries();

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    void updateCloseHotkey();
    void readRole();

    QVBoxLayout *m_rootLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QAction *m_closeHotkey = nullptr;
    std::unique_ptr<db::Query> m_query;
    std::vector<std::unique_ptr<db::Query>> m_ownQueries;
    QMetaObject::Connection m_focusConnection;
    // The control that had the focus when another window (a message box, a
    // lookup dialog) took it: it is left only when the focus comes back to
    // another control of the screen.
    QPointer<QWidget> m_focusAway;
    std::function<void(const QString &)> m_handOverReader;
    bool m_created = false;
    bool m_shownOnce = false;
    bool m_closing = false;
    bool m_modalRun = false;
    ModalResult m_modalResult = ModalResult::None;
    ModalResult m_endResult = ModalResult::None;
};

} // namespace app
