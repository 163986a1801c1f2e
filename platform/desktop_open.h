#pragma once
// Opening a local file with the program the desktop associates with it, and
// learning whether a program took it. The desktop's opener (xdg-open) is
// started and watched: it ending with success, or still running after the
// grace time (a program it started in the foreground holds it until that
// program ends), counts as opened; it failing to start or ending with a
// failure (no program for the type, the program refusing the file) does not.
// Nothing blocks: the answer comes through `done` on the event loop, never
// after `context` is gone.
#include <QString>

#include <functional>

class QObject;

namespace platform {

struct DesktopOpenOptions {
    // The desktop's opener; empty: xdg-open found on the PATH.
    QString opener;
    // How long the opener may run before it counts as having opened the file.
    int graceMs = 3000;
};

void openWithDesktopProgram(const QString &path, QObject *context, std::function<void(bool opened)> done,
                            const DesktopOpenOptions &options = {});

} // namespace platform
