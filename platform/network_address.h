#pragma once
#include <QString>

namespace platform {
// The workstation's first non-loopback IPv4 address as "a.b.c.d"; empty when
// there is none.
QString firstNonLoopbackIpv4();
} // namespace platform
