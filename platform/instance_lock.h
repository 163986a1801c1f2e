#pragma once
// The single-instance lock of a program: an advisory lock (flock) on a file
// named after the instance name in the user's runtime folder. It is held for
// the lifetime of the object and released by the kernel when the process
// dies, so a killed instance leaves no stale lock behind.
#include <QString>

namespace platform {

// The user's private runtime folder for locks and local channels, ending
// with '/': PILO_RUNTIME_DIR when set (tests), else $XDG_RUNTIME_DIR when it
// is a folder owned by the user, else /tmp/pilo-<uid>, created with mode 0700.
// Empty when no such folder can be had (it exists but belongs to another
// user, or is not a folder).
QString userRuntimeFolder();

class InstanceLock {
public:
    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting; false when another process holds it or
    // the lock file cannot be opened.
    bool tryAcquire();
    bool isHeld() const { return m_fd >= 0; }
    void release();
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
