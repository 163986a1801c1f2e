#pragma once
// A grid in a shown, active window, and keys sent the way a user sends them:
// each press and release to whatever widget has the keyboard at that moment.
#include "platform/grid/grid.h"

#include <QApplication>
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

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(keyTarget(), key, mods);
}

inline void release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyRelease(keyTarget(), key, mods);
}

inline void tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    press(key, mods);
    release(key, mods);
}

inline void type(const QString &text) {
    for (QChar c : text)
        QTest::keyClick(keyTarget(), c.toLatin1());
}

} // namespace grid_test
