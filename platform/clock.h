#pragma once
// Time comes through one injectable clock with two faces: the workstation's
// clock and the database's clock (what the screens ask of the database).
// Tests fix both.
#include <QDateTime>
#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time on the workstation.
    virtual QDateTime now() const = 0;
    // Monotonic time for time limits and repeat windows.
    virtual std::chrono::steady_clock::time_point monotonic() const = 0;

    static Clock &instance();
    static void install(Clock *clock);   // nullptr restores the system clock; not owned
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::chrono::steady_clock::time_point monotonic() const override {
        return std::chrono::steady_clock::now();
    }
};

// A clock that stands still until moved; for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const QDateTime &at) : m_now(at) {}
    QDateTime now() const override { return m_now; }
    std::chrono::steady_clock::time_point monotonic() const override { return m_mono; }
    void set(const QDateTime &at) { m_now = at; }
    void advance(std::chrono::milliseconds ms) {
        m_now = m_now.addMSecs(ms.count());
        m_mono += ms;
    }

private:
    QDateTime m_now;
    std::chrono::steady_clock::time_point m_mono{};
};

} // namespace platform
