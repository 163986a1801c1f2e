// Takes the screenshot of the splash as the start shows it (its pictures
// from the built MainImg.dll, cut to its mask, the title, version and
// notice in their fonts) on the screen's top left corner. Run it under an X
// server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/splash_screenshot docs/screenshots
//
// (one command line). It writes zzc010-splash.png (the screen, the splash
// on it) and fails when the splash has no picture or shape.
#include "app/zzc010_splash.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    platform::setApplicationTitle(QStringLiteral("단체 관리"));
    app::TfrmZZC010 splash(app::ReadSplashPictures(QStringLiteral(PILO_MAINIMG_PATH)));
    splash.showSplash();
    QTest::qWait(300);
    const QString path = out + QStringLiteral("/zzc010-splash.png");
    const bool shown = splash.hasPicture() && !splash.windowRegion().isEmpty() && splash.isVisible();
    const bool saved = shown && QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved ? 0 : 1;
}
