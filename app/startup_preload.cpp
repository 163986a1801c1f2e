#include "app/startup_preload.h"

#include "app/zzc010_splash.h"

#include <QFontDatabase>
#include <QImageReader>

#include <dlfcn.h>

namespace app {

StartupPreload::StartupPreload() : m_thread([this] { run(); }) {}

StartupPreload::~StartupPreload() { finish(); }

void StartupPreload::applicationMade() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_applicationMade = true;
    m_changed.notify_all();
}

void StartupPreload::waitForFonts() {
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait(guard, [this] { return m_fontsRead || !m_applicationMade || m_stopping; });
}

void StartupPreload::drawSplashTitle(const QImage &picture, const QString &title) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_picture = picture;
    m_title = title;
    m_titleHandedOver = true;
    m_changed.notify_all();
}

QImage StartupPreload::splashTitle() {
    std::unique_lock<std::mutex> guard(m_lock);
    if (!m_titleHandedOver || m_picture.isNull())
        return QImage();
    m_changed.wait(guard, [this] { return m_titleDrawn || !m_applicationMade || m_stopping; });
    return m_titleDrawn ? m_titled : QImage();
}

void StartupPreload::finish() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void StartupPreload::run() {
    // fontconfig is loaded with Qt's GUI library; its start is looked up
    // there rather than linked (a Qt without fontconfig has none).
    using FcInitFunction = int (*)();
    if (auto init = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return m_applicationMade || m_stopping; });
        if (m_stopping && !m_applicationMade)
            return;
    }
    // Qt's font database is made for every thread at once, under its lock.
    QFontDatabase::families();
    QImage picture;
    QString title;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_fontsRead = true;
        m_changed.notify_all();
        // The main thread hands the picture over before it waits for the
        // fonts; it has it by now, or says it has none.
        m_changed.wait(guard, [this] { return m_titleHandedOver || m_stopping; });
        picture = m_picture;
        title = m_title;
    }
    if (!picture.isNull()) {
        const QImage titled = DrawSplashTitle(picture, title);
        std::lock_guard<std::mutex> guard(m_lock);
        m_titled = titled;
        m_titleDrawn = true;
        m_changed.notify_all();
    }
    // Loads every image format plugin (their objects are handed to the
    // main thread by Qt's plugin loader).
    QImageReader::supportedImageFormats();
}

} // namespace app
