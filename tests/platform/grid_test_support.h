#pragma once
// A grid in a shown, active window, and keys sent the way a user sends them:
// each press and release to whatever widget has the keyboard at that moment.
#include "platform/grid/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <memory>

namespace grid_test {

struct GridWindow {
    std::unique_ptr<QWidget> window;
    platform::Grid *grid = nullptr;

    GridWindow() {
        window = std::make_unique<QWidget>();
        window->resize(640, 400);
        grid = new platform::Grid(window.get());
        grid->setGeometry(0, 0, 640, 400);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }
    void focus() {
        grid->setFocus();
        QApplication::processEvents();
    }
};

inline QWidget *keyTarget() {
    QWidget *w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

// A single press or release, as while a modifier is held down: unlike
// QTest::keyPress, no press or release of the modifier keys themselves is
// added around it.
inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(keyTarget(), &ev);
}

inline void release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(keyTarget(), &ev);
}

// A click of a key (with its modifiers pressed and released around it), hot keys included.
inline void tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(keyTarget(), key, mods);
}

// Types text; characters outside ASCII (Korean) arrive as a key with that text.
inline void type(const QString &text) {
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(keyTarget(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace grid_test
