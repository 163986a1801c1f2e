/*
 * Runs the main frame. At construction it reads Main.ini and the executable's own settings, builds
 * the program menus from the database rights, and may open an RFID reader. Menu clicks, hand-over
 * events and UM_OPEN_PROGRAM requests all end in OpenProgram, which adds a tab page, lets the
 * virtual CreateProgramForm build a screen and embed it there, and pairs the page with a
 * Window-menu item. Each page carries its program ID, image index, screen and menu item as dynamic
 * properties. removeProgramTab drops a page and its item together, and pgcTabsChange redraws the
 * active and inactive icons after each change.
 */
#include "app/zzmain_frame.h"

#include "app/program_handover.h"
#include "app/rfid_reader.h"
#include "app/screen_support.h"
#include "app/running_values.h"
#include "app/zzmain_menus.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "platform/ini_file.h"
#include "platform/local_channel.h"
#include "platform/font_families.h"
#include "platform/private_files.h"
#include "platform/prompts.h"
#include "platform/settings_folder.h"
#include "platform/window_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {
// The smallest the module's window goes, its window frame included.
constexpr QSize kMinimumWindow(1024, 746);
} // namespace

namespace detail_frame {

// Dynamic property names set on each tab page; the image index is also set on the page's
// Window-menu item. Lookups by these names are how a page finds its program, screen and menu item.
const char *const PropProgramId = "programId";
const char *const PropImage = "imageIndex";
const char *const PropScreen = "piloScreen";
const char *const PropMenuItem = "piloMenuItem";

// Draws the 16x16 tab and menu icon: a grey rounded square for an inactive program, and a blue one
// with a white dot for the active one.
QIcon programImage(bool active) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(active ? QColor(0, 90, 170) : QColor(120, 120, 120), 1));
    p.setBrush(active ? QColor(90, 170, 240) : QColor(215, 215, 215));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    }
    return QIcon(pm);
}

// A page stores its screen as a QObject pointer; the cast back gives nullptr for a null page or
// for a page with no screen yet.
QWidget *screenOfPage(const QWidget *page) {
    return page ? qobject_cast<QWidget *>(page->property(PropScreen).value<QObject *>()) : nullptr;
}

// Same lookup for the page's Window-menu item; nullptr until OpenProgram has paired the page with
// one.
QAction *menuItemOfPage(const QWidget *page) {
    return page ? qobject_cast<QAction *>(page->property(PropMenuItem).value<QObject *>()) : nullptr;
}

} // namespace detail_frame

using namespace detail_frame;

// An executable named "pilo_f" gives projectId "PILO_F" and an own settings file of settingsFolder
// + "pilo_f.ini". A non-empty exe folder of the running instance is used before the platform
// settings folder.
FrameEnvironment FrameEnvironment::fromRunningInstance() {
    FrameEnvironment env;
    const QString exe = platform::executableBaseName();
    env.projectId = exe.toUpper();
    env.settingsFolder = Running().ExeFolder.isEmpty() ? platform::settingsFolder() : Running().ExeFolder;
    env.ownSettingsFile = env.settingsFolder + exe + QStringLiteral(".ini");
    env.dbUser = Running().DbUser;
    env.empNo = Running().LoginEmpNo;
    return env;
}

TfrmZZMain::TfrmZZMain(const QString &caption, const FrameEnvironment &environment, QWidget *parent)
    : QMainWindow(parent), m_env(environment) {
    setObjectName(QStringLiteral("frmZZMain"));
    setMinimumSize(kMinimumWindow);
    QFont f;
    // The first installed family of the list is used, always at a fixed 12-pixel size.
    f.setFamilies(platform::firstInstalledFontFamily(
        {QStringLiteral("굴림체"), QStringLiteral("NanumGothic"), QStringLiteral("sans-serif")}));
    f.setPixelSize(12);
    setFont(f);

    // The order matters: setImage and tabImageIndex use index 0 for inactive and 1 for active.
    imlMenuImages = {programImage(false), programImage(true)};

    panTabs = new QFrame(this);
    panTabs->setObjectName(QStringLiteral("panTabs"));
    panTabs->setFrameShape(QFrame::StyledPanel);
    panTabs->setFrameShadow(QFrame::Sunken);
    panTabs->setAutoFillBackground(true);
    QPalette pal = panTabs->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    panTabs->setPalette(pal);
    auto *lay = new QVBoxLayout(panTabs);
    lay->setContentsMargins(0, 0, 0, 0);
    pgcTabs = new QTabWidget(panTabs);
    pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
    pgcTabs->setDocumentMode(true);
    pgcTabs->setAutoFillBackground(true);
    // The tab widget stays hidden until the first program opens, so only the dark sunken panel
    // shows while nothing is open.
    pgcTabs->hide();
    lay->addWidget(pgcTabs);
    setCentralWidget(panTabs);
    // The tab widget's internal page stack is watched for resizes so eventFilter can pass the new
    // size to the screens. When the stack is not found, no resize is forwarded.
    m_tabStack = pgcTabs->findChild<QStackedWidget *>();
    if (m_tabStack)
        m_tabStack->installEventFilter(this);
    connect(pgcTabs, &QTabWidget::currentChanged, this, [this] { pgcTabsChange(); });

    mmuMenuWindow = new QMenu(QStringLiteral("창(&W)"), this);
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
    // The hidden close item is the Window menu's first action. windowProgramItems leaves it out,
    // so the program items that follow match the tabs in order.
    mmuMenuWindowClose = mmuMenuWindow->addAction(QStringLiteral("종료"));
    mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
    mmuMenuWindowClose->setVisible(false);
    connect(mmuMenuWindowClose, &QAction::triggered, this, [this] { mmuMenuWindowCloseClick(); });
    menuBar()->addMenu(mmuMenuWindow);
    // Starts disabled, because the menu holds no program yet.
    updateWindowMenu();
    // The hidden item's key: a hidden action takes no shortcut, so F12 is a
    // key of the window that reaches the same handler from any screen.
    mmuMenuWindowCloseKey = new QShortcut(QKeySequence(Qt::Key_F12), this);
    mmuMenuWindowCloseKey->setContext(Qt::WindowShortcut);
    connect(mmuMenuWindowCloseKey, &QShortcut::activated, this, [this] { mmuMenuWindowCloseClick(); });

    // Called last, once the tab widget and the Window menu exist, since the RFID handler and the
    // menus it builds rely on them.
    FormCreate(caption);
}

TfrmZZMain::~TfrmZZMain() {
    // FormDestroy.
    if (m_rfid)
        m_rfid->close();
    // Values handed over but not yet picked up by a program are dropped along with the frame.
    HandOverList().clear();
}

void TfrmZZMain::FormCreate(const QString &caption) {
    platform::makePrivateFolder(m_env.settingsFolder + QStringLiteral("log"));
    // Reset so that mayShow stays false when BuildProgramMenus returns early for a missing or
    // closed connection.
    m_mayShow = false;
    ReadFrameSettings();
    BuildProgramMenus();
    // Set after BuildProgramMenus, which stores the display name read from the database. A caption
    // "X" with display name "TEST" gives the title "X(TEST)".
    setWindowTitle(caption + QLatin1Char('(') + Running().DbDisplayName + QLatin1Char(')'));
    HandOverList().clear();
    // Port 0 is the default when the RF15693 section has no PORT, and it means no reader is
    // opened.
    if (m_rfidPort > 0)
        openRfidReader();
}

void TfrmZZMain::ReadFrameSettings() {
    const platform::IniFile mainIni(m_env.settingsFolder + QStringLiteral("Main.ini"));
    // OpenProgram refuses a new tab once the tab count reaches this value.
    m_programLimit = mainIni.readInteger(QStringLiteral("MAIN"), QStringLiteral("PROGRAM_COUNT"), 10);
    const platform::IniFile own(m_env.ownSettingsFile);
    m_rfidPort = own.readInteger(QStringLiteral("RF15693"), QStringLiteral("PORT"), 0);
}

void TfrmZZMain::BuildProgramMenus() {
    if (!HasDb() || !Db().isOpen()) {
        // The data module has said why; the application ends here.
        m_mayShow = false;
        return;
    }
    // mayShow turns true as soon as a connection is open, even if a query below throws. In that
    // case the error is shown and the frame comes up with whatever was read before the failure.
    m_mayShow = true;
    try {
        Running().DbDisplayName = ReadDbDisplayName(Db(), m_env.dbUser);
        m_granted = ReadGrantedPrograms(Db(), m_env.projectId, m_env.empNo);
        // The menus list only programs of the granted set, so a menu click goes to OpenProgram
        // without a further rights check.
        addProgramMenus(ReadProgramMenus(Db(), m_env.projectId, m_env.empNo));
    } catch (const db::DbError &e) {
        platform::ErrorBox(e.userText());
    } catch (const std::exception &e) {
        platform::ErrorBox(QString::fromStdString(e.what()));
    }
}

void TfrmZZMain::addProgramMenus(const QList<ProgramMenu> &menus) {
    // Each program menu is inserted before the Window menu. The menus keep the order in which they
    // were read, and Window stays the last top-level menu.
    QAction *windowMenu = mmuMenuWindow->menuAction();
    for (const ProgramMenu &m : menus) {
        auto *menu = new QMenu(m.caption, this);
        menu->setObjectName(QStringLiteral("mnu") + m.menuId);
        for (const ProgramMenuItem &item : m.items) {
            // An item whose caption is "-" becomes a separator and gets no program ID.
            if (item.isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction *a = menu->addAction(item.caption);
            // MenuProgramClick opens the program ID held in the item's data. The stored caption,
            // including its "(&" hot-key part, becomes the tab caption once OpenProgram has
            // trimmed it.
            a->setData(item.programId);
            a->setToolTip(item.programId);
            connect(a, &QAction::triggered, this, [this, a] { MenuProgramClick(a); });
        }
        menuBar()->insertMenu(windowMenu, menu);
    }
}

void TfrmZZMain::openRfidReader() {
    const platform::IniFile own(m_env.ownSettingsFile);
    const QString device = RfidDevicePath(own.readString(QStringLiteral("RF15693"), QStringLiteral("DEVICE")), m_rfidPort);
    m_rfid = new RfidReader(this);
    // On failure the reader is deleted and m_rfid stays null, so the destructor has nothing to
    // close. The message names the port as "COM" followed by its number.
    if (!m_rfid->open(device)) {
        delete m_rfid;
        m_rfid = nullptr;
        platform::ErrorBox(QStringLiteral("RFID리더 포트(COM%1)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")
                               .arg(m_rfidPort));
        return;
    }
    connect(m_rfid, &RfidReader::received, this, &TfrmZZMain::comRF15693RxChar);
}

void TfrmZZMain::comRF15693RxChar(const QByteArray &data) {
    Running().RfidCardNo = QString::fromLatin1(data);
    // With no program open, the number is cleared and nothing is sent.
    if (pgcTabs->count() == 0) {
        Running().RfidCardNo.clear();
        return;
    }
    // For example, 12 bytes "123456789012" are cut to "1234567890" and sent. Eight bytes stay as
    // they are, no event is sent, and those 8 characters remain in RfidCardNo.
    if (Running().RfidCardNo.size() > 10)
        Running().RfidCardNo.truncate(10);
    if (Running().RfidCardNo.size() == 10 && pgcTabs->currentIndex() >= 0) {
        // Only the active tab's screen receives the card event, and it receives it synchronously.
        if (QWidget *screen = programScreen(pgcTabs->currentIndex())) {
            platform::RfidCardEvent ev(Running().RfidCardNo);
            QCoreApplication::sendEvent(screen, &ev);
        }
    }
}

// Returns the first tab, in tab order, whose page carries the ID; -1 when none does.
int TfrmZZMain::tabOfProgram(const QString &programId) const {
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (pgcTabs->widget(i)->property(PropProgramId).toString() == programId)
            return i;
    return -1;
}

bool TfrmZZMain::OpenProgram(const QString &caption, const QString &programId) {
    const int open = tabOfProgram(programId);
    if (open >= 0) {
        pgcTabs->setCurrentIndex(open);
        // Called explicitly because currentChanged does not fire when the tab was already current.
        pgcTabsChange();
        return false;
    }
    // With the default limit of 10 and 10 tabs open, an eleventh program is refused.
    if (pgcTabs->count() >= m_programLimit) {
        platform::ErrorBox(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(m_programLimit));
        return false;
    }
    QString tabCaption = caption;
    // The caption "Orders(&O)" becomes "Orders"; a caption without "(&" is kept whole.
    const qsizetype hotKey = tabCaption.indexOf(QLatin1String("(&"));
    if (hotKey >= 0)
        tabCaption.truncate(hotKey);

    // The page is added and made current before the screen is created, so EmbedProgramForm finds
    // it and the screen appears in the page on view.
    pgcTabs->show();
    auto *page = new QWidget;
    page->setProperty(PropProgramId, programId);
    page->setProperty(PropImage, 0);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    const int index = pgcTabs->addTab(page, tabCaption);
    pgcTabs->setTabToolTip(index, programId);
    pgcTabs->setCurrentIndex(index);

    QPointer<QWidget> pagePtr(page);
    QPointer<QWidget> screen;
    // Saved and restored so that a program opened from inside CreateProgramForm embeds in its own
    // page, and this call's page is back in place afterwards.
    QWidget *previousEmbedPage = m_embedPage;
    m_embedPage = page;
    try {
        screen = CreateProgramForm(programId);
    } catch (const db::DbError &e) {
        platform::ErrorBox(e.userText());
        screen = nullptr;
    } catch (const std::exception &e) {
        platform::ErrorBox(QString::fromStdString(e.what()));
        screen = nullptr;
    }
    m_embedPage = previousEmbedPage;

    bool result = false;
    // During creation the page may have left the tab widget, for example when a screen closes
    // itself, or it may have been deleted; pagePtr notices the deletion.
    const int now = pagePtr ? pgcTabs->indexOf(page) : -1;
    if (!screen || now < 0) {
        // Nothing was created (or the screen closed itself while it was
        // shown): no tab stays without its screen.
        if (now >= 0) {
            // Removed directly rather than through removeProgramTab, since no menu item exists
            // yet.
            pgcTabs->removeTab(now);
            page->hide();
            page->deleteLater();
        }
        pgcTabs->setVisible(pgcTabs->count() > 0);
    } else {
        // From here the page and its Window item are paired. The item goes at the end of the
        // Window menu just as the page went at the end of the tabs, which keeps tab k at item k +
        // 1.
        page->setProperty(PropScreen, QVariant::fromValue<QObject *>(screen.data()));
        QAction *item = mmuMenuWindow->addAction(tabCaption);
        item->setData(programId);
        item->setToolTip(programId);
        item->setProperty(PropImage, 0);
        connect(item, &QAction::triggered, this, [this, item] { MenuProgramClick(item); });
        page->setProperty(PropMenuItem, QVariant::fromValue<QObject *>(item));
        result = true;
    }
    pgcTabsChange();
    return result;
}

// Requests from screens must pass the granted-set check; a program outside the set is refused with
// a message and false.
bool TfrmZZMain::RequestProgram(const QString &caption, const QString &programId) {
    if (!m_granted.contains(programId)) {
        platform::ErrorBox(QStringLiteral("[%1] 프로그램을 실행할 권한이 없습니다.").arg(programId));
        return false;
    }
    return OpenProgram(caption, programId);
}

bool TfrmZZMain::askProgramClose(QWidget *screen) {
    // A null screen, or a screen without a true "inEditMode" property, closes without asking.
    if (!screen || !screen->property("inEditMode").toBool())
        return true;
    // The tab is found through the screen's own "programId" property. Without a match, the
    // question names the screen's window title instead.
    const int tab = tabOfProgram(screen->property(PropProgramId).toString());
    const QString caption = tab >= 0 ? pgcTabs->tabText(tab) : screen->windowTitle();
    return platform::ConfirmYesNo(UnsavedInputQuestion(caption));
}

bool TfrmZZMain::HandOverProgram(const QString &caption, const QString &programId, const QString &value,
                                 const QStringList &alsoReplacing) {
    if (!m_granted.contains(programId)) {
        platform::ErrorBox(QStringLiteral("[%1] 프로그램을 실행할 권한이 없습니다.").arg(programId));
        return false;
    }
    // Only the first listed tab, in tab order, is replaced, and then the loop stops. If the user
    // declines, everything stays open and false is returned before any hand-over.
    if (!alsoReplacing.isEmpty()) {
        for (int i = 0; i < pgcTabs->count(); ++i) {
            if (!alsoReplacing.contains(pgcTabs->widget(i)->property(PropProgramId).toString()))
                continue;
            if (!askProgramClose(programScreen(i)))
                return false;
            removeProgramTab(i);
            break;
        }
    }
    // Looked up again after any removal above, because tab indexes shift.
    const int open = tabOfProgram(programId);
    if (open >= 0) {
        if (!askProgramClose(programScreen(open)))
            return false;
        removeProgramTab(open);
    }
    // The value is queued for the program before it opens, so the program can find it when its
    // screen is created.
    HandOverList().handOver(programId, value);
    return OpenProgram(caption, programId);
}

// The base frame creates nothing, so OpenProgram removes the new tab again.
QWidget *TfrmZZMain::CreateProgramForm(const QString &) { return nullptr; }

QWidget *TfrmZZMain::EmbedProgramForm(QWidget *form) {
    // Outside an OpenProgram call, the last tab's page is used. A null form or a missing page
    // gives nullptr and changes nothing.
    QWidget *page = m_embedPage ? m_embedPage : (pgcTabs->count() ? pgcTabs->widget(pgcTabs->count() - 1) : nullptr);
    if (!form || !page)
        return nullptr;
    // Qt::Widget makes the form a plain child placed in the page's layout rather than a window of
    // its own.
    form->setParent(page, Qt::Widget);
    form->move(0, 0);
    page->layout()->addWidget(form);
    page->setProperty(PropScreen, QVariant::fromValue<QObject *>(form));
    QPointer<QWidget> guard(form);
    // Code run by show() may close and delete the form; the guard then returns nullptr instead of
    // a dangling pointer.
    form->show();
    if (guard && guard->isVisible() && !guard->hasFocus())
        guard->setFocus(Qt::OtherFocusReason);
    return guard.data();
}

void TfrmZZMain::setImage(int tabIndex, int image) {
    // An index out of range gives no page and changes nothing. An image other than 0 or 1 gets an
    // empty icon, because QList::value returns a default value.
    QWidget *page = pgcTabs->widget(tabIndex);
    if (!page)
        return;
    page->setProperty(PropImage, image);
    pgcTabs->setTabIcon(tabIndex, imlMenuImages.value(image));
    if (QAction *item = menuItemOfPage(page)) {
        item->setProperty(PropImage, image);
        item->setIcon(imlMenuImages.value(image));
    }
}

void TfrmZZMain::pgcTabsChange() {
    // All tabs are reset first and then the current one is set to 1, so exactly one tab shows as
    // active.
    for (int i = 0; i < pgcTabs->count(); ++i)
        setImage(i, 0);
    if (pgcTabs->count() > 0 && pgcTabs->currentIndex() >= 0)
        setImage(pgcTabs->currentIndex(), 1);
    updateWindowMenu();
}

void TfrmZZMain::updateWindowMenu() {
    // A menu with no item to show is not popped up at all: clicked (or
    // Alt+W) while empty, the menu bar would take it for open although Qt
    // shows nothing, and from then on never show it, items or not.
    mmuMenuWindow->setEnabled(!windowProgramItems().isEmpty());
}

void TfrmZZMain::mmuMenuWindowCloseClick() {
    const int active = pgcTabs->currentIndex();
    if (active < 0)
        return;
    QPointer<QWidget> page(pgcTabs->widget(active));
    // A page without a screen is removed at once, with nothing to ask.
    QPointer<QWidget> screen(programScreen(active));
    if (!screen) {
        removeProgramTab(active);
        return;
    }
    // The screen's close query runs; an embedded screen refuses the close
    // and asks for UM_CLOSE_PROGRAM, which closes this tab.
    QCloseEvent ev;
    QCoreApplication::sendEvent(screen, &ev);
    // A QEvent starts out accepted, so a screen with no close handling lets its tab go. The page
    // is looked up again by pointer because the handler may already have removed it.
    if (ev.isAccepted() && page) {
        const int still = pgcTabs->indexOf(page);
        if (still >= 0)
            removeProgramTab(still);
    }
}

void TfrmZZMain::removeProgramTab(int tabIndex) {
    QWidget *page = pgcTabs->widget(tabIndex);
    if (!page)
        return;
    // The Window item leaves together with its page, which keeps tab k at item k + 1.
    if (QAction *item = menuItemOfPage(page)) {
        mmuMenuWindow->removeAction(item);
        item->deleteLater();
    }
    // The page lingers until deleteLater runs; with the property cleared, menuItemOfPage gives
    // nullptr instead of an item already scheduled for deletion.
    page->setProperty(PropMenuItem, QVariant());
    pgcTabs->removeTab(tabIndex);
    page->hide();
    // The screen may be inside its own close handling (it asked for this):
    // it is destroyed with its tab sheet once that handling has returned.
    page->deleteLater();
    // The tab widget hides again when the last tab goes, as at start-up.
    if (pgcTabs->count() == 0)
        pgcTabs->hide();
    pgcTabsChange();
}

void TfrmZZMain::UMCloseProgram() {
    // UM_CLOSE_PROGRAM closes the active tab, whichever screen sent it.
    const int active = pgcTabs->currentIndex();
    if (active >= 0)
        removeProgramTab(active);
}

void TfrmZZMain::MenuProgramClick(QAction *item) {
    if (!item)
        return;
    // Serves program-menu and Window-menu items alike: the text is the caption and the data is the
    // program ID. A Window item's program is already open, so the click only activates its tab.
    OpenProgram(item->text(), item->data().toString());
}

// The caption of the program's menu item; the program ID when no menu names it.
QString TfrmZZMain::menuCaptionOf(const QString &programId) const {
    // Only program menus are searched; the Window menu is skipped. The text returned still has its
    // "(&" part, which OpenProgram trims.
    for (QAction *top : menuBar()->actions()) {
        if (!top->menu() || top->menu() == mmuMenuWindow)
            continue;
        for (QAction *item : top->menu()->actions())
            if (!item->isSeparator() && item->data().toString() == programId)
                return item->text();
    }
    return programId;
}

void TfrmZZMain::fitMinimumToFrame() {
    if (!isWindow())
        return;
    // Example: a frame of 1024x768 around a client area of 1016x738 gives a border of 8x30, so the
    // minimum becomes 1016x716. A negative border, possible before the window is placed, is
    // skipped.
    const QSize border = frameGeometry().size() - size();
    const QSize wanted = (kMinimumWindow - border).expandedTo(QSize(0, 0));
    if (border.width() >= 0 && border.height() >= 0 && minimumSize() != wanted)
        setMinimumSize(wanted);
}

bool TfrmZZMain::event(QEvent *e) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // The window manager's frame is known once the window is placed.
        fitMinimumToFrame();
        break;
    default:
        break;
    }
    // An empty caption is taken from the program menus. The result is stored in the event for its
    // sender, and the event is consumed.
    if (e->type() == HandOverProgramEvent::eventType()) {
        auto *handOver = static_cast<HandOverProgramEvent *>(e);
        const QString caption =
            handOver->caption().isEmpty() ? menuCaptionOf(handOver->programId()) : handOver->caption();
        handOver->setOpened(
            HandOverProgram(caption, handOver->programId(), handOver->value(), handOver->alsoReplaces()));
        return true;
    }
    if (e->type() == platform::eventType(platform::UM_CLOSE_PROGRAM)) {
        UMCloseProgram();
        return true;
    }
    // Unlike a menu click, this request goes through RequestProgram and so through the granted
    // set.
    if (e->type() == platform::eventType(platform::UM_OPEN_PROGRAM)) {
        const auto *open = static_cast<platform::OpenProgramEvent *>(e);
        RequestProgram(open->caption(), open->programId());
        return true;
    }
    return QMainWindow::event(e);
}

bool TfrmZZMain::eventFilter(QObject *watched, QEvent *e) {
    // Reacts only to resizes of the page stack while a tab is current. Every screen, not just the
    // visible one, receives the stack's contents size.
    if (watched == m_tabStack && e->type() == QEvent::Resize && pgcTabs->currentIndex() >= 0) {
        const QSize size = m_tabStack->contentsRect().size();
        for (int i = 0; i < pgcTabs->count(); ++i) {
            if (QWidget *screen = programScreen(i)) {
                platform::ResizeProgramEvent ev(size);
                QCoreApplication::sendEvent(screen, &ev);
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void TfrmZZMain::closeEvent(QCloseEvent *e) {
    // FormCloseQuery: each run closes the tab active at that moment. A
    // screen that stays (its user kept unsaved input) ends the round: the
    // main window stays open, and no further screen is asked.
    const int tabs = pgcTabs->count();
    // The loop is bounded by the starting tab count. A pass that removes no tab means the active
    // screen stayed, and the loop stops there.
    for (int i = 0; i < tabs; ++i) {
        const int before = pgcTabs->count();
        mmuMenuWindowCloseClick();
        if (pgcTabs->count() == before)
            break;
    }
    // The window closes only when every tab is gone; the launcher is notified in either case.
    const bool canClose = pgcTabs->count() == 0;
    notifyLauncher();
    if (canClose)
        e->accept();
    else
        e->ignore();
}

void TfrmZZMain::notifyLauncher() {
    platform::sendWindowMessage(QStringLiteral("Tfrm_0Main"), platform::UM_MODULE_CLOSED);
}

int TfrmZZMain::programCount() const { return pgcTabs->count(); }

// An invalid index gives no page, and so nullptr.
QWidget *TfrmZZMain::programScreen(int tabIndex) const { return screenOfPage(pgcTabs->widget(tabIndex)); }

QString TfrmZZMain::programId(int tabIndex) const {
    QWidget *page = pgcTabs->widget(tabIndex);
    return page ? page->property(PropProgramId).toString() : QString();
}

int TfrmZZMain::activeProgram() const { return pgcTabs->currentIndex(); }

int TfrmZZMain::tabImageIndex(int tabIndex) const {
    QWidget *page = pgcTabs->widget(tabIndex);
    // Returns -1 when there is no such tab.
    return page ? page->property(PropImage).toInt() : -1;
}

QList<QAction *> TfrmZZMain::windowProgramItems() const {
    QList<QAction *> items = mmuMenuWindow->actions();
    items.removeAll(mmuMenuWindowClose);
    return items;
}

// Returns -1 for a null item and 0 for an item without the property.
int TfrmZZMain::imageIndexOf(const QAction *item) { return item ? item->property(PropImage).toInt() : -1; }

} // namespace app
