#include "app/startup_preload.h"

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
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_fontsRead = true;
        m_changed.notify_all();
    }
    // Loads every image format plugin (their objects are handed to the
    // main thread by Qt's plugin loader).
    QImageReader::supportedImageFormats();
}

} // namespace app
