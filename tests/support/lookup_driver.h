#pragma once
// Drives the lookup dialog of a screen from a test: `start` opens it (a
// click or F1), `drive` acts on it once it is up; a dialog left open fails
// the test instead of blocking it.
#include "app/fah010_lookup_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace lookup_driver {

inline void withLookup(const std::function<void()> &start, const std::function<void(app::TfrmFAH010 &)> &drive) {
    bool driven = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<app::TfrmFAH010 *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        if (!driven) {
            driven = true;
            QApplication::setActiveWindow(d);
            drive(*d);
        } else if (clock.elapsed() > 2000) {
            ADD_FAILURE() << "the lookup dialog stayed open";
            d->reject();
        }
    });
    poll.start();
    start();
    poll.stop();
    EXPECT_TRUE(driven);
}

inline int rowOf(const app::LookupGrid *g, const QString &code) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->text(r, 0) == code)
            return r;
    return -1;
}

inline QStringList codes(const app::LookupGrid *g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->text(r, 0);
    return out;
}

// Chooses the row with the code and confirms with Enter in the grid.
inline void choose(app::TfrmFAH010 &d, const QString &code) {
    const int r = rowOf(d.grdR_Help, code);
    ASSERT_GE(r, 0) << code.toStdString();
    d.grdR_Help->setCurrentCell(r, 0);
    d.grdR_Help->setFocus();
    QTest::keyClick(d.grdR_Help, Qt::Key_Return);
}

} // namespace lookup_driver
