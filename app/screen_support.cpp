#include "app/screen_support.h"

#include "app/running_values.h"
#include "db/connection.h"
#include "db/db_log.h"

#include "platform/font_families.h"
#include "platform/prompts.h"
#include "platform/settings_folder.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QThread>
#include <QEventLoop>
#include <QPointer>
#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QWidget>

#include <exception>
#include <optional>
#include <vector>

namespace app {

QString screenDataWhat(const QString &windowTitle) {
    const QString title = windowTitle.trimmed();
    return title.isEmpty() ? QStringLiteral("이 화면의 자료") : QStringLiteral("%1 화면의 자료").arg(title);
}

void silentAbort() { throw SilentAbort{}; }

void guardButton(const QWidget *button) {
    if (!button)
        return;
    if (platform::ownHidden(button) || !platform::ownEnabled(button))
        silentAbort();
}

namespace dispatch_detail {

// One user action in progress: the outermost handler, or one reached from
// an event loop of its own inside another (a dialog's button while the
// screen's handler waits for the dialog). Handlers a handler runs itself
// (a click() it makes, a focus it moves) belong to its action.
struct RunningAction {
    int loopLevel = 0;
    db::Connection *connection = nullptr;
    qint64 answerAtStart = 0;
    int transactionsAtStart = 0;
    std::optional<db::ActionWait> wait;
};
std::vector<RunningAction *> g_actions;
bool g_dropping = false;
bool g_waitCursor = false;

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// The action waited on the database when it began a transaction (a save)
// or its statements took this long together.
constexpr qint64 kNoticedWaitMs = 250;

bool waitedOnDatabase(const RunningAction &a) {
    if (!a.connection || !HasDb() || &Db() != a.connection)
        return false;
    return a.connection->transactionsBegun() != a.transactionsAtStart ||
           a.connection->answerTimeMs() - a.answerAtStart >= kNoticedWaitMs;
}

void liftWaitCursor() {
    if (!g_waitCursor)
        return;
    g_waitCursor = false;
    QApplication::restoreOverrideCursor();
}

// Eats the keys and clicks already queued when it is installed, in the
// event loop it was installed in; a window opened meanwhile (its own loop)
// gets its input.
class QueuedInputDrop : public QObject {
public:
    QueuedInputDrop() : m_level(loopLevel()) { qApp->installEventFilter(this); }
    ~QueuedInputDrop() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (loopLevel() != m_level)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    int m_level;
};

// What was typed or pressed while the window waited on the database was
// aimed at a window that did not answer: a second F2 would save again.
void dropQueuedInput() {
    if (g_dropping || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    g_dropping = true;
    {
        const QueuedInputDrop drop;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    g_dropping = false;
}

// Before a box of the running action: the pointer is the user's again, and
// what was typed while the action waited does not answer the box.
void beforeBox() {
    liftWaitCursor();
    if (!g_actions.empty() && waitedOnDatabase(*g_actions.back()))
        dropQueuedInput();
}

class ActionScope {
public:
    ActionScope() {
        static const bool hooked = [] {
            platform::setBeforeBox(&beforeBox);
            return true;
        }();
        (void)hooked;
        const int level = loopLevel();
        if (!g_actions.empty() && g_actions.back()->loopLevel >= level)
            return;   // inside the running action
        m_action.loopLevel = level;
        if (HasDb()) {
            db::Connection &c = Db();
            m_action.connection = &c;
            m_action.answerAtStart = c.answerTimeMs();
            m_action.transactionsAtStart = c.transactionsBegun();
            m_action.wait.emplace(c);
        }
        g_actions.push_back(&m_action);
        m_own = true;
    }
    ~ActionScope() {
        if (!m_own)
            return;
        try {
            liftWaitCursor();
            if (waitedOnDatabase(m_action))
                dropQueuedInput();
        } catch (...) {
            // Nothing of the action's end may escape the dispatcher.
        }
        g_actions.pop_back();
    }
    ActionScope(const ActionScope &) = delete;
    ActionScope &operator=(const ActionScope &) = delete;

private:
    RunningAction m_action;
    bool m_own = false;
};

} // namespace dispatch_detail

void WaitingOnDatabase() {
    using namespace dispatch_detail;
    if (g_waitCursor || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_waitCursor = true;
    // Outside an action (or in a window the action opened) the pointer is
    // given back as soon as an event loop runs again.
    QMetaObject::invokeMethod(qApp, [] { liftWaitCursor(); }, Qt::QueuedConnection);
}

bool dispatchAction(const std::function<void()> &handler, const DbErrorReporter &onDbError) {
    const dispatch_detail::ActionScope action;
    try {
        handler();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (const db::DbError &e) {
        // The clerk reads the kind's sentence; the engine's text is kept here.
        if (e.kind() != db::DbErrorKind::Other)
            qCWarning(db::dbLog()) << "action failed:" << e.message() << e.nativeCode();
        try {
            if (onDbError)
                onDbError(e);
            else
                platform::ErrorBox(e.userText());
        } catch (...) {
            platform::ErrorBox(e.userText());
        }
    } catch (const std::exception &e) {
        platform::ErrorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        platform::ErrorBox(QStringLiteral("알 수 없는 오류가 발생했습니다."));
    }
    return false;
}

QAction *addHotkeyItem(QWidget *form, QMenu *menu, const QString &objectName, const QString &caption,
                       const QKeySequence &key, std::function<void()> run) {
    auto *action = new QAction(caption, menu ? static_cast<QObject *>(menu) : form);
    action->setObjectName(objectName);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setVisible(true);
    if (menu)
        menu->addAction(action);
    form->addAction(action);   // what makes the key work inside the form
    QObject::connect(action, &QAction::triggered, form, [run = std::move(run)] { run(); });
    return action;
}

bool isFormControl(const QWidget *form, const QWidget *w) {
    if (!form || !w || w == form || !form->isAncestorOf(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

namespace {

// A control the Tab key stops at inside the form (the cheap tests first).
bool tabStopInside(const QWidget *form, const QWidget *w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy() && !w->isWindow() &&
           isFormControl(form, w) && w->isVisibleTo(form);
}

} // namespace

QList<QWidget *> tabOrderInside(QWidget *form) {
    QList<QWidget *> out;
    if (!form)
        return out;
    QWidget *w = form->nextInFocusChain();
    int guard = 0;
    while (w && w != form && guard++ < 100000) {
        if (tabStopInside(form, w))
            out.append(w);
        w = w->nextInFocusChain();
    }
    return out;
}

bool focusNextInside(QWidget *form, QWidget *from, bool forward) {
    const QList<QWidget *> order = tabOrderInside(form);
    if (order.isEmpty())
        return false;
    // A control that forwards its focus (a combo box's line edit) counts as
    // the control it belongs to.
    QWidget *cur = from;
    while (cur && !order.contains(cur) && cur != form)
        cur = cur->parentWidget();
    int i = cur ? int(order.indexOf(cur)) : -1;
    const int n = int(order.size());
    int next = i < 0 ? (forward ? 0 : n - 1) : (forward ? (i + 1) % n : (i - 1 + n) % n);
    order.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool focusFirstInside(QWidget *container) {
    // The first of tabOrderInside(container), without listing the rest.
    if (!container)
        return false;
    QWidget *w = container->nextInFocusChain();
    int guard = 0;
    while (w && w != container && guard++ < 100000) {
        if (tabStopInside(container, w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
        w = w->nextInFocusChain();
    }
    return false;
}

bool colourField(QWidget *control, const QColor &color, std::initializer_list<platform::FieldClass> classes) {
    if (!control)
        return false;
    const platform::FieldClass cls = platform::fieldClass(control);
    bool listed = false;
    for (platform::FieldClass c : classes)
        listed = listed || c == cls;
    if (!listed)
        return false;
    platform::setFieldColor(control, platform::isReadOnlyField(control) ? platform::colors::clGray() : color);
    return true;
}

void tabOrderFollowsLayout(QWidget *container) {
    if (!container || !container->layout())
        return;
    QLayout *l = container->layout();
    QWidget *previous = nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QWidget *w = l->itemAt(i)->widget();
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QString UnsavedInputQuestion(const QString &caption) {
    return QStringLiteral("[%1] 화면에 저장하지 않은 내용이 있습니다.\r\n화면을 닫으면 입력한 내용이 없어집니다. 계속하시겠습니까?")
        .arg(caption);
}

QFont formFont() {
    QFont f;
    static const QStringList families = platform::installedFontFamilies(
        {QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic"), QStringLiteral("Nanum Gothic"),
         QStringLiteral("Noto Sans CJK KR"), QStringLiteral("sans-serif")});
    f.setFamilies(families);
    f.setPixelSize(12);
    return f;
}

QString moduleSettingsPath() { return platform::settingsFolder() + QStringLiteral("pilo_f.ini"); }

QPushButton *makeBarButton(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setMinimumWidth(90);
    return b;
}

SearchPanel buildSearchPanel(QWidget *screen, QVBoxLayout *rootLayout) {
    SearchPanel p;
    p.panel = new platform::Panel(screen);
    p.panel->setObjectName(QStringLiteral("panSearch"));
    p.panel->setFixedHeight(40);
    p.layout = new QHBoxLayout(p.panel);
    p.layout->setContentsMargins(6, 6, 6, 6);
    p.layout->setSpacing(4);
    p.layout->addStretch(1);
    p.bbtSearch = makeBarButton(QStringLiteral("bbtSearch"), QStringLiteral("조회(F3)"), p.panel);
    p.bbtSearch->setAutoDefault(false);
    p.layout->addWidget(p.bbtSearch);
    rootLayout->insertWidget(0, p.panel);
    return p;
}

FormFrame buildFormFrame(QWidget *form) {
    FormFrame f;
    f.rootLayout = new QVBoxLayout(form);
    f.rootLayout->setContentsMargins(0, 0, 0, 0);
    f.rootLayout->setSpacing(0);
    f.panMain = new platform::Panel(form);
    f.panMain->setObjectName(QStringLiteral("panMain"));
    f.rootLayout->addWidget(f.panMain, 1);
    f.panButtons = new platform::Panel(form);
    f.panButtons->setObjectName(QStringLiteral("panButtons"));
    f.panButtons->setFixedHeight(40);
    f.panButtons->setTopRule(3);
    f.buttonLayout = new QHBoxLayout(f.panButtons);
    f.buttonLayout->setContentsMargins(6, 5, 6, 4);
    f.buttonLayout->setSpacing(4);
    f.buttonLayout->addStretch(1);
    f.rootLayout->addWidget(f.panButtons);
    return f;
}

namespace {
// Ends the modal loop when its window is hidden.
class ModalEndWatcher : public QObject {
public:
    explicit ModalEndWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};
} // namespace

void RunModal(QWidget *window) {
    QPointer<QWidget> w(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ModalEndWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // A window that closed while it was being shown has ended already.
    if (w && w->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (w) {
        w->removeEventFilter(&watcher);
        w->setWindowModality(Qt::NonModal);
    }
}

} // namespace app
