#pragma once
// StartupPreload: the work of the start that needs no window and none of the
// module's own state, done on a thread beside the main one while the main
// thread makes the application object and decodes the splash picture:
//  1. fontconfig reads its configuration (the files under /etc/fonts; the
//     first font the splash resolves would wait for it);
//  2. once the application object exists, Qt's font list is read (the
//     splash's families are looked up in it);
//  3. then the image format plugins are loaded, which the main window's menu
//     bar probes for its first icon (Qt asks every plugin before its own
//     PNG reader).
// Each step is one the main thread would take itself, in the same order;
// Qt's font database and plugin loader are guarded by their locks, so a
// step the main thread reaches first is simply not done twice. fontconfig's
// configuration is not: two threads that start it at once both read it. So
// the main thread waits for the font list before its first font, and does
// what needs none meanwhile.
//
//   app::StartupPreload preload;          // step 1 starts
//   QApplication a(argc, argv);
//   preload.applicationMade();            // steps 2 and 3 may follow
//   ... the splash's pictures ...
//   preload.waitForFonts();               // before the first font is looked up
//   ...                                   // the destructor waits for the rest
//
// The thread ends before the application object goes (the destructor, or
// finish(), joins it).
#include <condition_variable>
#include <mutex>
#include <thread>

namespace app {

class StartupPreload {
public:
    StartupPreload();
    ~StartupPreload();
    StartupPreload(const StartupPreload &) = delete;
    StartupPreload &operator=(const StartupPreload &) = delete;

    // The application object exists: the font list and the plugins may be read.
    void applicationMade();
    // Returns once fontconfig's configuration and the font list are read
    // (at once when applicationMade() was not called: nothing follows then).
    void waitForFonts();
    // Waits for the thread to end.
    void finish();

private:
    void run();
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_applicationMade = false;
    bool m_fontsRead = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace app
