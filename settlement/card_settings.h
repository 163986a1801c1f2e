#pragma once
// Where the card-approval server is and how long to wait for it, from the
// module's own settings file pilo_f.ini in the settings folder. The address
// stands with the other server addresses in [Server]; the port and the time
// limits are the card client's own, in [CARD]:
//
//   [Server]
//   CardServerHost=10.1.2.3     ; no default: empty means no server ("CONN")
//
//   [CARD]
//   Port=3600
//   ConnectTimeoutMs=5000       ; 100 .. 120000
//   WriteTimeoutMs=5000         ; 100 .. 120000
//   ReadTimeoutMs=30000         ; the whole answer; 100 .. 300000
//
// Sections and keys are case-insensitive. A missing file, section or key, or
// a value that is not a number in range, gives the default.
#include "settlement/card_transport.h"

#include <QString>

namespace platform {
class IniFile;
}

namespace settlement {

inline constexpr int DefaultCardServerPort = 3600;

struct CardServerSettings {
    QString host;
    int port = DefaultCardServerPort;
    CardTimeLimits limits;
};

// Reads the given settings file.
CardServerSettings cardServerSettings(const platform::IniFile &ini);
// Reads pilo_f.ini in platform::settingsFolder().
CardServerSettings loadCardServerSettings();

} // namespace settlement
