#include "app/zzi000_screen_base.h"

#include "app/program_handover.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "platform/window_messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {
const char *const kZzi000Excluded = "piloNoFocusHandling";
}

TfrmZZI000::TfrmZZI000(QWidget *parent) : QWidget(parent) {
    setFont(formFont());
    resize(1008, 670);

    const FormFrame frame = buildFormFrame(this);
    m_rootLayout = frame.rootLayout;
    panMain = frame.panMain;
    panButtons = frame.panButtons;
    m_buttonLayout = frame.buttonLayout;

    bbtClose = new QPushButton(QStringLiteral("종료(F12)"), panButtons);
    bbtClose->setObjectName(QStringLiteral("bbtClose"));
    bbtClose->setAutoDefault(false);
    bbtClose->setMinimumWidth(90);
    m_buttonLayout->addWidget(bbtClose);
    bindButton(bbtClose, [this] { bbtCloseClick(); });

    stbMessage = new platform::StatusPanelBar(this);
    stbMessage->setObjectName(QStringLiteral("stbMessage"));
    stbMessage->setPanelCount(4);
    stbMessage->setPanelAlignment(0, Qt::AlignHCenter);
    stbMessage->setPanelAlignment(1, Qt::AlignLeft);
    stbMessage->setPanelAlignment(2, Qt::AlignHCenter);
    stbMessage->setPanelAlignment(3, Qt::AlignHCenter);
    m_rootLayout->addWidget(stbMessage);

    popHotkey = new QMenu(this);
    popHotkey->setObjectName(QStringLiteral("popHotkey"));

    // On its own the screen closes with F12 itself; in a frame's tab the
    // frame's hidden Close item has the key.
    m_closeHotkey = addHotkey(QStringLiteral("popHotkeyClose"), QStringLiteral("종료"), QKeySequence(Qt::Key_F12),
                              [this] { bbtCloseClick(); });
    updateCloseHotkey();

    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *old, QWidget *now) { onFocusChanged(old, now); });
    connect(this, &QObject::objectNameChanged, this, [this] {
        if (m_created) {
            stbMessage->setPanelText(0, programId());
            FormResize();
        }
    });

    // FormCreate after the most derived constructor has built its controls.
    QTimer::singleShot(0, this, [this] { ensureCreated(); });
}

TfrmZZI000::~TfrmZZI000() {
    // The children are destroyed after this body; their focus changes must
    // not reach a half-destroyed screen.
    disconnect(m_focusConnection);
}

void TfrmZZI000::ensureCreated() {
    if (m_created)
        return;
    m_created = true;
    if (objectName().isEmpty()) {
        // The form's name is its class name without the "T" and namespace.
        QString cls = QString::fromLatin1(metaObject()->className());
        cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
        if (cls.startsWith(QLatin1Char('T')))
            cls.remove(0, 1);
        setObjectName(cls);
    }
    runHandler([this] { FormCreate(); });
}

QString TfrmZZI000::programId() const { return objectName().mid(3); }

void TfrmZZI000::FormCreate() {
    stbMessage->setPanelText(0, programId());
    stbMessage->setPanelText(2, QStringLiteral("사용자 : ") + Running().LoginUserName);
    readRole();
    FormResize();
}

void TfrmZZI000::readRole() {
    const platform::IniFile ini(moduleSettingsPath());
    const int type = ini.readInteger(QStringLiteral("Role"), QStringLiteral("Type"), 0);
    const QString code = ini.readString(QStringLiteral("Role"), QStringLiteral("Code"));
    const QString name = ini.readString(QStringLiteral("Role"), QStringLiteral("Name"));
    RunningValues &r = Running();
    QString prefix;
    switch (type) {
    case 1:
        r.RoleSiteCode = code;
        r.RoleSiteName = name;
        prefix = QStringLiteral("사업장 - ");
        break;
    case 2:
        r.RoleTeamCode = code;
        r.RoleTeamName = name;
        prefix = QStringLiteral("팀 - ");
        break;
    case 3:
        r.RoleOutletCode = code;
        r.RoleOutletName = name;
        prefix = QStringLiteral("영업장 - ");
        break;
    default:
        return;
    }
    if (!name.isEmpty())
        stbMessage->setPanelText(3, prefix + name);
}

void TfrmZZI000::FormShow() {}

void TfrmZZI000::FormResize() {
    const int w0 = stbMessage->textWidth(stbMessage->panelText(0)) + 20;
    const int w2 = stbMessage->textWidth(stbMessage->panelText(2)) + 20;
    const QString t3 = stbMessage->panelText(3);
    const int w3 = t3.isEmpty() ? 0 : stbMessage->textWidth(t3) + 20;
    stbMessage->setPanelWidth(0, w0);
    stbMessage->setPanelWidth(2, w2);
    stbMessage->setPanelWidth(3, w3);
    stbMessage->setPanelWidth(1, width() - w0 - w2 - w3);
    // Panels are drawn in order 0..3 with panel 1 between 0 and 2.
}

void TfrmZZI000::UMResizeProgram(int width, int height) {
    resize(width, height);
    // A screen not on screen gets its resize event only when shown.
    if (!isVisible())
        FormResize();
}

void TfrmZZI000::UMRfidCard(const QString &) {}

void TfrmZZI000::SetStatusMessage(const QString &text) {
    if (stbMessage->panelText(1) == text)
        return;
    stbMessage->setPanelText(1, text);
    stbMessage->repaint();
}

QString TfrmZZI000::statusMessage() const { return stbMessage->panelText(1); }

void TfrmZZI000::SetFocusColor(QWidget *control, const QColor &color) {
    using platform::FieldClass;
    colourField(control, color,
                {FieldClass::Edit, FieldClass::Memo, FieldClass::MaskEdit, FieldClass::ComboBox, FieldClass::wNumEdit});
}

void TfrmZZI000::edtEnter(QWidget *control) { SetFocusColor(control, platform::colors::clInfoBk()); }
void TfrmZZI000::edtExit(QWidget *control) { SetFocusColor(control, platform::colors::clWhite()); }

void TfrmZZI000::controlFocused(QWidget *) {}

void TfrmZZI000::excludeFromFocusHandling(QWidget *control) {
    if (control)
        control->setProperty(kZzi000Excluded, true);
}

bool TfrmZZI000::excludedFromFocusHandling(const QWidget *control) {
    return control && control->property(kZzi000Excluded).toBool();
}

void TfrmZZI000::onFocusChanged(QWidget *old, QWidget *now) {
    // A control of the screen disabled or hidden while it had the focus
    // leaves it nowhere (its panel was disabled with it): the screen takes
    // it, so that its keys (F2, F3, F4 ...) keep working. The control's
    // exit runs when the focus comes back, as after another window.
    if (!now && isFormControl(this, old) && (!old->isEnabled() || !old->isVisible()) && isVisible() &&
        window()->isActiveWindow()) {
        m_focusAway = old;
        QTimer::singleShot(0, this, [this] {
            if (!QApplication::focusWidget() && isVisible() && isEnabled() && window()->isActiveWindow())
                setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    // Focus taken by another window does not leave the control; coming back
    // to that same control does not enter it again.
    if (isFormControl(this, old) && (!now || now->window() != window())) {
        m_focusAway = old;
        return;
    }
    if (m_focusAway && (!old || old->window() != window())) {
        if (!now || now->window() != window())
            return;   // still away: from one window to another, or to none
        const QPointer<QWidget> away = m_focusAway;
        m_focusAway = nullptr;
        if (away == now)
            return;
        old = away;
    }
    if (isFormControl(this, old) && !excludedFromFocusHandling(old)) {
        QPointer<QWidget> o(old);
        runHandler([this, o] {
            if (o)
                edtExit(o);
        });
    }
    if (isFormControl(this, now) && !excludedFromFocusHandling(now)) {
        QPointer<QWidget> n(now);
        runHandler([this, n] {
            if (!n)
                return;
            edtEnter(n);
            controlFocused(n);
        });
    }
}

void TfrmZZI000::RequestOpenProgram(const QString &caption, const QString &programId) {
    platform::OpenProgramEvent ev(caption, programId);
    QCoreApplication::sendEvent(window(), &ev);
}

bool TfrmZZI000::HandOverProgram(const QString &programId, const QString &value, const QString &caption,
                                 const QStringList &alsoReplacing) {
    if (isOnItsOwn())
        return false;
    HandOverProgramEvent ev(programId, value, caption, alsoReplacing);
    QCoreApplication::sendEvent(window(), &ev);
    return ev.opened();
}

void TfrmZZI000::onHandOver(std::function<void(const QString &value)> reader) { m_handOverReader = std::move(reader); }

bool TfrmZZI000::runHandler(const std::function<void()> &handler) {
    // The reporter must not use the screen when the handler ended it; it is
    // reached only through a guarded pointer.
    QPointer<TfrmZZI000> self(this);
    return dispatchAction(handler, [self](const db::DbError &e) {
        if (self)
            self->reportDbError(e);
        else
            platform::ErrorBox(e.userText());
    });
}

void TfrmZZI000::reportDbError(const db::DbError &error) { platform::ErrorBox(error.userText()); }

db::Query &TfrmZZI000::qryQuery() {
    if (!m_query)
        m_query = std::make_unique<db::Query>(Db());
    return *m_query;
}

db::Query &TfrmZZI000::ownQuery(const QString &sql) {
    m_ownQueries.push_back(std::make_unique<db::Query>(Db(), sql));
    return *m_ownQueries.back();
}

void TfrmZZI000::closeQueries() {
    if (m_query && m_query->isOpen())
        m_query->close();
    for (auto &q : m_ownQueries)
        if (q->isOpen())
            q->close();
}

void TfrmZZI000::addButton(QAbstractButton *button) {
    button->setParent(panButtons);
    if (auto *pb = qobject_cast<QPushButton *>(button))
        pb->setAutoDefault(false);
    m_buttonLayout->insertWidget(m_buttonLayout->indexOf(bbtClose), button);
    tabOrderFollowsLayout(panButtons);
}

void TfrmZZI000::insertButtonBefore(QAbstractButton *before, QAbstractButton *button) {
    button->setParent(panButtons);
    if (auto *pb = qobject_cast<QPushButton *>(button))
        pb->setAutoDefault(false);
    const int at = before ? m_buttonLayout->indexOf(before) : -1;
    m_buttonLayout->insertWidget(at < 0 ? m_buttonLayout->indexOf(bbtClose) : at, button);
    tabOrderFollowsLayout(panButtons);
}

void TfrmZZI000::addLeftButton(QWidget *widget) {
    widget->setParent(panButtons);
    // The stretch separates the left group from the right-anchored buttons.
    int stretchAt = 0;
    for (int i = 0; i < m_buttonLayout->count(); ++i)
        if (m_buttonLayout->itemAt(i)->spacerItem()) {
            stretchAt = i;
            break;
        }
    m_buttonLayout->insertWidget(stretchAt, widget);
    tabOrderFollowsLayout(panButtons);
}

QAction *TfrmZZI000::addHotkey(const QString &objectName, const QString &caption, const QKeySequence &key,
                               std::function<void()> handler) {
    return addHotkeyItem(this, popHotkey, objectName, caption, key,
                         [this, handler = std::move(handler)] { runHandler(handler); });
}

void TfrmZZI000::bindButton(QAbstractButton *button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { runHandler(handler); });
}

void TfrmZZI000::bbtCloseClick() {
    guardButton(bbtClose);
    SetStatusMessage(QString());
    // On its own the screen closes as a window; in a tab the close query asks
    // the frame, which closes the tab (and this screen with it).
    close();
}

void TfrmZZI000::FormCloseQuery(bool &canClose) {
    canClose = false;
    // Unsaved input is thrown away only when the user says so.
    if (hasUnsavedChanges()) {
        const QString caption = windowTitle().isEmpty() ? programId() : windowTitle();
        if (!platform::ConfirmYesNo(UnsavedInputQuestion(caption)))
            return;
    }
    m_closing = true;
    closeQueries();
    if (isOnItsOwn()) {
        canClose = true;
        return;
    }
    // The frame removes the tab and destroys this screen; nothing here may
    // touch the screen after this call.
    platform::CloseProgramEvent ev;
    QCoreApplication::sendEvent(window(), &ev);
}

void TfrmZZI000::FormClose() {
    // In a modal run the caller owns the screen and reads it afterwards.
    if (!m_modalRun)
        deleteLater();
}

TfrmZZI000::ModalResult TfrmZZI000::ShowModal() {
    if (!isWindow())
        setWindowFlags(Qt::Dialog);   // a window over its parent's window
    m_modalRun = true;
    m_closing = false;
    m_modalResult = ModalResult::Cancel;
    m_endResult = ModalResult::None;
    updateCloseHotkey();
    RunModal(this);
    m_modalRun = false;
    return m_modalResult;
}

void TfrmZZI000::EndModal(ModalResult result) {
    if (!m_modalRun)
        return;
    m_endResult = result;
    close();
    m_endResult = ModalResult::None;
}

bool TfrmZZI000::event(QEvent *e) {
    if (e->type() == QEvent::Polish) {
        ensureCreated();
    } else if (e->type() == QEvent::ParentChange) {
        updateCloseHotkey();
    } else if (e->type() == platform::eventType(platform::UM_RESIZE_PROGRAM)) {
        const QSize s = static_cast<platform::ResizeProgramEvent *>(e)->size();
        runHandler([this, s] { UMResizeProgram(s.width(), s.height()); });
        return true;
    } else if (e->type() == platform::eventType(platform::UM_RFID_CARD)) {
        const QString card = static_cast<platform::RfidCardEvent *>(e)->cardNo();
        runHandler([this, card] { UMRfidCard(card); });
        return true;
    }
    return QWidget::event(e);
}

void TfrmZZI000::updateCloseHotkey() {
    if (m_closeHotkey)
        m_closeHotkey->setEnabled(isWindow());
}

void TfrmZZI000::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    ensureCreated();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    QPointer<TfrmZZI000> self(this);
    runHandler([this] { FormShow(); });
    if (!self || !m_handOverReader)
        return;
    // Addressed to the program the frame opened this screen under.
    const QVariant hosted = property("programId");
    const QString id = hosted.isValid() ? hosted.toString() : programId();
    if (const std::optional<QString> value = HandOverList().take(id))
        runHandler([this, v = *value] { m_handOverReader(v); });
}

void TfrmZZI000::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    if (m_created)
        runHandler([this] { FormResize(); });
}

void TfrmZZI000::closeEvent(QCloseEvent *e) {
    e->ignore();
    // canClose lives on this frame, not in the screen, which may be gone
    // once the frame has handled the close request.
    bool canClose = false;
    QPointer<TfrmZZI000> self(this);
    runHandler([this, &canClose] { FormCloseQuery(canClose); });
    if (!canClose || !self)
        return;
    if (m_modalRun)
        m_modalResult = m_endResult == ModalResult::None ? ModalResult::Cancel : m_endResult;
    e->accept();
    runHandler([this] { FormClose(); });
}

} // namespace app
