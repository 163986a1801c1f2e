#pragma once
// Saves what the screen shows of a window (its frame included) and says so.
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace screenshots {

inline bool grabToFile(QWidget *w, const QString &path) {
    const QRect r = w->frameGeometry();
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace screenshots
