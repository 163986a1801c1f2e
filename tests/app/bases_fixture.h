#pragma once
// Helpers of the screen-base tests: a settings folder of their own, a host
// window standing in for the main frame, and showing a window so that its
// hot keys work.
#include "platform/window_messages.h"

#include <QAction>
#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

namespace bases_test {

// PILO_HOME pointed at a fresh folder for the lifetime of the object.
class SettingsHome {
public:
    SettingsHome();
    ~SettingsHome();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    void writeModuleIni(const QByteArray &text);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// Stands in for the main frame: hosts one screen borderless, records what the
// screen asks, and closes the screen on its close request after the request
// returns. F12 is its hidden Close item, as in the frame.
class TestHost : public QWidget {
public:
    TestHost();
    void host(QWidget *screen);
    QPointer<QWidget> screen;
    int closeRequests = 0;
    QStringList openRequests;   // "caption|programId"

protected:
    bool event(QEvent *e) override;
};

// Shows the window and waits until it is the active window.
bool showActive(QWidget *window);

} // namespace bases_test
