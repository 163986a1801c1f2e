#pragma once
// What a clerk waits for after a press: the key or the click delivered to the
// widget as the window system delivers it (QTest's key and mouse events, the
// shortcut map included), the handler it runs, then the event loop until the
// window has painted what the handler changed and painted nothing more for a
// while. The figure ends with the last event-loop pass that painted in the
// window (its layout, a resize and its second paint included), not with the
// handler's return; the quiet time waited after it is not counted.
//
// The text cursor's blinking is switched off for these runs
// (QApplication::setCursorFlashTime(0)): a blink would be a paint of the
// window that no press caused.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

namespace bench_support {

// Counts the paints of the widgets of one window (every widget whose window()
// is it; of every window while none is named), through an event filter on
// the application.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch &) = delete;
    PaintWatch &operator=(const PaintWatch &) = delete;
    void watch(const QWidget *window) { m_window = window; }
    long long paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            (!m_window || static_cast<QWidget *>(o)->window() == m_window))
            ++m_paints;
        return false;
    }

private:
    const QWidget *m_window = nullptr;
    long long m_paints = 0;
};

inline double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// How long a window must have painted nothing before a press counts as
// ended: PILO_BENCH_QUIET_MS, 40 ms unless set (the smoke runs use less).
inline int quietMs() {
    static const int ms = qEnvironmentVariableIntValue("PILO_BENCH_QUIET_MS") > 0
                              ? qEnvironmentVariableIntValue("PILO_BENCH_QUIET_MS")
                              : 40;
    return ms;
}

// Runs the event loop until `window` (every window when null) has painted
// after the press that `since` was started at and then painted nothing for
// quietMs (quietMs() when negative). Returns the ms from the press to the end
// of the last loop pass that painted, or -1 when nothing painted (within
// limitMs; with mustPaint it waits for a first paint up to limitMs, not
// quietMs). `paintsAtPress`, when given, is watch.paints() counted at the
// press with the same window watched: a paint between the press and this call
// counts as one at the call. The loop waits for events (the window system's
// answers wake it), with a 1 ms timer so that it also looks at the clock; the
// quiet time is not counted.
inline double untilPainted(PaintWatch &watch, const QWidget *window, const QElapsedTimer &since,
                           long long paintsAtPress = -1, bool mustPaint = false, int quietMs = -1,
                           int limitMs = 10000) {
    if (quietMs < 0)
        quietMs = bench_support::quietMs();
    watch.watch(window);
    QTimer tick;
    tick.start(1);
    double lastPaint = paintsAtPress >= 0 && watch.paints() > paintsAtPress ? msSince(since) : -1;
    double lastChange = msSince(since);
    for (;;) {
        const long long before = watch.paints();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double now = msSince(since);
        if (watch.paints() != before) {
            lastPaint = now;
            lastChange = now;
        }
        if ((now - lastChange >= quietMs && (lastPaint >= 0 || !mustPaint)) || now > limitMs)
            break;
    }
    return lastPaint;
}

// The machine's load average when a run starts and ends (the three figures of
// /proc/loadavg), for the figures file.
inline std::string loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> parts = f.readAll().split(' ');
    std::string out;
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        if (i)
            out += ' ';
        out += parts[i].toStdString();
    }
    return out;
}

inline void printLoadAverage(const char *when) {
    std::printf("load average (%s): %s\n", when, loadAverage().c_str());
    std::fflush(stdout);
}

} // namespace bench_support
