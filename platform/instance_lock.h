#pragma once
// The single-instance lock of a program: an advisory lock (flock) on a file
// named after the instance name in the user's runtime folder. It is held for
// the lifetime of the object and released by the kernel when the process
// dies, so a killed instance leaves no stale lock behind.
#include <QString>

namespace platform {

// The user's private runtime folder for locks and local channels, ending
// with '/': PILO_RUNTIME_DIR when set (tests), else $XDG_RUNTIME_DIR when it
// is a private folder owned by the user, else /tmp/pilo-<uid>. A missing
// folder is created with mode 0700; a folder of the user's own that others
// may read is narrowed to 0700. Empty when no such folder can be had (it
// belongs to another user, is a link or not a folder); then *problem, when
// given, says why in the module's words, naming the folder.
QString userRuntimeFolder(QString *problem = nullptr);

class InstanceLock {
public:
    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting; false when another process holds it or
    // the lock cannot be had at all (problem() then says why).
    bool tryAcquire();
    // Why the lock cannot be had (folder not the user's own, file not
    // openable); empty when it is merely held by another process.
    QString problem() const { return m_problem; }
    bool isHeld() const { return m_fd >= 0; }
    void release();
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_problem;
    int m_fd = -1;
};

} // namespace platform
