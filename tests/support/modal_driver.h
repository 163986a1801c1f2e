#pragma once
// Drives a window run modally (a dialog's exec(), a screen's ShowModal())
// from a test: `start` opens it (a click, a key), `drive` acts on it once it
// is up, as a user would. A window left open after its driver is closed and
// fails the test instead of blocking it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace modal_driver {

template <class Window>
bool withModal(const std::function<void()> &start, const std::function<void(Window &)> &drive) {
    bool driven = false;
    bool closedByHand = false;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        if (!driven) {
            driven = true;
            clock.start();
            QApplication::setActiveWindow(w);
            drive(*w);
        } else if (clock.elapsed() > 3000 && !closedByHand) {
            closedByHand = true;
            ADD_FAILURE() << "the modal window " << w->metaObject()->className() << " stayed open";
            w->close();
            w->hide();
        }
    });
    poll.start();
    start();
    poll.stop();
    EXPECT_TRUE(driven) << "no modal " << Window::staticMetaObject.className() << " was opened";
    return driven;
}

} // namespace modal_driver
