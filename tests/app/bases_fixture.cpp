/*
 * Implements the helpers of the screen-base tests. SettingsHome points PILO_HOME at its temporary
 * folder and restores or unsets it on destruction. TestHost records the platform's open-program
 * and close-program events that a hosted screen sends, and acts on them. showActive makes a window
 * the active one so that its shortcuts fire.
 */
#include "tests/app/bases_fixture.h"

#include <QApplication>
#include <QTest>

namespace bases_test {

SettingsHome::SettingsHome() {
    // Whether the variable was set is kept apart from its value, so a variable that was unset is
    // unset again rather than left set to empty.
    m_hadPrevious = qEnvironmentVariableIsSet("PILO_HOME");
    m_previous = qgetenv("PILO_HOME");
    qputenv("PILO_HOME", m_dir.path().toLocal8Bit());
}

SettingsHome::~SettingsHome() {
    if (m_hadPrevious)
        qputenv("PILO_HOME", m_previous);
    else
        qunsetenv("PILO_HOME");
}

void SettingsHome::writeModuleIni(const QByteArray &text) {
    QFile f(path() + QStringLiteral("pilo_f.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

TestHost::TestHost() {
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    resize(1024, 746);
    auto *close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_F12));
    // WindowShortcut: F12 fires while the host's window is active, and it closes only the hosted
    // screen, never the host.
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, [this] {
        if (screen)
            screen->close();
    });
}

void TestHost::host(QWidget *s) {
    screen = s;
    s->setParent(this);
    layout()->addWidget(s);
}

bool TestHost::event(QEvent *e) {
    if (e->type() == platform::eventType(platform::UM_CLOSE_PROGRAM)) {
        ++closeRequests;
        if (screen)
            screen->deleteLater();   // after the request returns
        return true;
    }
    if (e->type() == platform::eventType(platform::UM_OPEN_PROGRAM)) {
        auto *o = static_cast<platform::OpenProgramEvent *>(e);
        // Stored as "caption|programId", so a test can compare each request as one string.
        openRequests << o->caption() + QLatin1Char('|') + o->programId();
        return true;
    }
    return QWidget::event(e);
}

bool showActive(QWidget *window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, 2000);
}

} // namespace bases_test
