#pragma once
// TfrmZZMain: the main frame. It hosts every program the user opens as a
// borderless screen in a tab of pgcTabs, lists the open programs in the
// Window menu "창(&W)" (after its hidden "종료" item, F12), limits how many
// are open at once ("PROGRAM_COUNT" of section "MAIN" in Main.ini, default
// 10), builds the program menus from the rights tables, hands values to the
// programs it opens, reads the RFID reader and tells the launcher when the
// module closes. TfrmF0Main supplies the program registry.
//
// How a screen is embedded and talks to the frame: see app/program_registry.h.
//
// Invariant: tab k corresponds to Window-menu item k + 1 (item 0 is the
// hidden "종료"), with the same caption, program ID and image index (0
// inactive, 1 active).
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QAction;
class QFrame;
class QMenu;
class QShortcut;
class QStackedWidget;
class QTabWidget;

namespace app {

class RfidReader;
struct ProgramMenu;

// Where the frame takes its settings and rights from.
struct FrameEnvironment {
    QString projectId;         // the menus' project: the executable's name in upper case (PILO_F)
    QString settingsFolder;    // Main.ini and the log folder; ends with '/'
    QString ownSettingsFile;   // the executable's own settings file (pilo_f.ini)
    QString dbUser;            // the display name's key
    QString empNo;             // the employee whose rights build the menus
    // From the running instance's values and the executable's name.
    static FrameEnvironment fromRunningInstance();
};

class TfrmZZMain : public QMainWindow {
    Q_OBJECT
public:
    // caption: the derived form's caption; the frame appends "(" + the
    // database's display name + ")".
    TfrmZZMain(const QString &caption, const FrameEnvironment &environment, QWidget *parent = nullptr);
    ~TfrmZZMain() override;

    // Activates the program's tab when one is open (false), refuses at the
    // limit (false), else opens the program in a new tab (true when a screen
    // was created).
    bool OpenProgram(const QString &caption, const QString &programId);
    // An opening asked for by a screen: only programs of the granted set.
    bool RequestProgram(const QString &caption, const QString &programId);
    // The hand-over writer: replaces an open tab of the program (asking
    // first when its screen is in edit mode; false when the user keeps it),
    // puts the value into the hand-over list addressed to the program, and
    // opens it. False when the program may not be opened. The first open tab
    // of any program of `alsoReplacing` (in tab order) is replaced as well.
    bool HandOverProgram(const QString &caption, const QString &programId, const QString &value,
                         const QStringList &alsoReplacing = QStringList());

    // False when start-up must end without showing the frame (no connection).
    bool mayShow() const { return m_mayShow; }
    const FrameEnvironment &environment() const { return m_env; }
    int programLimit() const { return m_programLimit; }
    int rfidPortNumber() const { return m_rfidPort; }
    const QSet<QString> &grantedPrograms() const { return m_granted; }
    void setGrantedPrograms(const QSet<QString> &granted) { m_granted = granted; }

    // The open programs, in tab order.
    int programCount() const;
    QWidget *programScreen(int tabIndex) const;
    QString programId(int tabIndex) const;
    int activeProgram() const;
    // A tab's image index (0 inactive, 1 active).
    int tabImageIndex(int tabIndex) const;
    // The Window menu's program items (without the hidden "종료").
    QList<QAction *> windowProgramItems() const;
    static int imageIndexOf(const QAction *item);

    // Components.
    QFrame *panTabs = nullptr;
    QTabWidget *pgcTabs = nullptr;
    QMenu *mmuMenuWindow = nullptr;
    QAction *mmuMenuWindowClose = nullptr;
    QShortcut *mmuMenuWindowCloseKey = nullptr;
    QList<QIcon> imlMenuImages;

    // Handlers.
    void mmuMenuWindowCloseClick();
    void pgcTabsChange();
    // The Window menu can be opened exactly while it lists a program.
    void updateWindowMenu();
    void comRF15693RxChar(const QByteArray &data);

protected:
    // Creates the program's screen and embeds it with EmbedProgramForm;
    // nullptr when nothing was created. The frame's own version creates none.
    virtual QWidget *CreateProgramForm(const QString &programId);
    // Puts a created screen into the tab being opened and shows it.
    QWidget *EmbedProgramForm(QWidget *form);

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Sends the launcher's window the module-closed notice.
    virtual void notifyLauncher();

private:
    // The minimum size is the whole window's, its window frame included; the
    // client part gets what the frame leaves.
    void fitMinimumToFrame();
    void FormCreate(const QString &caption);
    void ReadFrameSettings();
    void BuildProgramMenus();
    void addProgramMenus(const QList<ProgramMenu> &menus);
    void openRfidReader();
    void UMCloseProgram();
    void MenuProgramClick(QAction *item);
    int tabOfProgram(const QString &programId) const;
    QString menuCaptionOf(const QString &programId) const;
    void removeProgramTab(int tabIndex);
    bool askProgramClose(QWidget *screen);
    void setImage(int tabIndex, int image);

    FrameEnvironment m_env;
    int m_programLimit = 10;
    int m_rfidPort = 0;
    RfidReader *m_rfid = nullptr;
    QStackedWidget *m_tabStack = nullptr;
    QWidget *m_embedPage = nullptr;
    QSet<QString> m_granted;
    bool m_mayShow = false;
};

} // namespace app
