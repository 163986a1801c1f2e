/*
 * instance() gives the installed clock, or a static SystemClock when none is installed.
 */
#include "platform/clock.h"

namespace platform {
namespace {
Clock *g_clock = nullptr;
}

Clock &Clock::instance() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void Clock::install(Clock *clock) { g_clock = clock; }

} // namespace platform
