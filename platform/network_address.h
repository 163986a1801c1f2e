#pragma once
#include <QString>

namespace platform {
// The workstation's first non-loopback IPv4 address as "a.b.c.d"; empty when
// there is none.
QString firstNonLoopbackIpv4();

// True for a host name (labels of letters, digits and "-", separated by
// ".") or an IPv4 address: nothing that could change a URL or a command.
bool isValidHostName(const QString &host);
} // namespace platform
