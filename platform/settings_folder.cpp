/*
 * Locates the executable and the settings folder, and every folder returned ends in '/'. The
 * executable path comes from Qt once the application object exists, else from the /proc/self/exe
 * link.
 */
#include "platform/settings_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace platform {
namespace {
QString withSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/')))
        s.append(QLatin1Char('/'));
    return s;
}

QString executablePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists.
    char buf[4096];
    // readlink adds no terminator, so n is the length; -1 gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? QString::fromLocal8Bit(buf, static_cast<int>(n)) : QString();
}
} // namespace

QString executableFolder() { return withSlash(QFileInfo(executablePath()).absolutePath()); }

QString executableBaseName() { return QFileInfo(executablePath()).completeBaseName(); }

QString settingsFolder() {
    // A relative PILO_HOME is resolved against the current directory.
    const QByteArray home = qgetenv("PILO_HOME");
    if (!home.isEmpty())
        return withSlash(QDir(QString::fromLocal8Bit(home)).absolutePath());
    return executableFolder();
}

} // namespace platform
