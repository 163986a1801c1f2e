#include "platform/desktop_open.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace platform {

void openWithDesktopProgram(const QString &path, QObject *context, std::function<void(bool opened)> done,
                            const DesktopOpenOptions &options) {
    // The answer is given once, and only while the one who asked is there.
    const QPointer<QObject> asker(context);
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto tell = [asker, pending](bool opened) {
        if (!*pending)
            return;
        const std::function<void(bool)> answer = std::exchange(*pending, nullptr);
        if (asker)
            answer(opened);
    };

    const QString opener =
        options.opener.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : options.opener;
    if (opener.isEmpty()) {
        // No opener of the desktop's own to watch: Qt's desktop services are
        // asked, and all they tell is whether they started one.
        const bool started = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        QTimer::singleShot(0, context, [tell, started] { tell(started); });
        return;
    }
    // Without a parent: the opener (and a program it holds in the
    // foreground) outlives whoever asked, and is never killed with it.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        process->deleteLater();
    });
    auto *grace = new QTimer(process);
    grace->setSingleShot(true);
    QObject::connect(grace, &QTimer::timeout, process, [tell] { tell(true); });
    process->start();
    grace->start(options.graceMs);
}

} // namespace platform
