/*
 * Checks host names label by label and finds the workstation's first usable IPv4 address.
 * isValidHostName splits the name on dots and tests each piece with isHostLabel.
 * firstNonLoopbackIpv4 walks the system's interface list and keeps the IPv4 addresses of
 * interfaces that are up and not loopback, each tagged with its interface index. It returns the
 * address whose index is lowest.
 */
#include "platform/network_address.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {

namespace {

// A label must be 1 to 63 characters, all letters, digits or "-", and may not start or end with
// "-". The unicode() < 0x80 test refuses non-ASCII letters that isLetterOrNumber would otherwise
// accept.
bool isHostLabel(const QString &label) {
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
        return false;
    for (QChar c : label)
        if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('-'))))
            return false;
    return true;
}

} // namespace

bool isValidHostName(const QString &host) {
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString &l : labels)
        if (!isHostLabel(l))
            return false;
    return true;
}

QString firstNonLoopbackIpv4() {
    // The interfaces in the order of their index (as the system lists its
    // links), each with its addresses in the order they were given.
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return QString();
    struct Found {
        unsigned index;
        QString address;
    };
    std::vector<Found> found;
    for (const ifaddrs *i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const in_addr a = reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr;
        // Any 127.x.x.x address is skipped even when its interface is not flagged as loopback.
        if ((ntohl(a.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (!::inet_ntop(AF_INET, &a, text, sizeof(text)))
            continue;
        found.push_back({::if_nametoindex(i->ifa_name), QString::fromLatin1(text)});
    }
    ::freeifaddrs(list);
    // The first address of the interface that comes first.
    const auto first = std::min_element(found.begin(), found.end(),
                                        [](const Found &x, const Found &y) { return x.index < y.index; });
    // std::min_element returns the earliest of equal minima, so among addresses with the same
    // index the first one getifaddrs listed wins.
    return first == found.end() ? QString() : first->address;
}

} // namespace platform
