/*
 * Turns the [Server] host and the [CARD] port and time limits of the ini file into
 * CardServerSettings, replacing any missing or out-of-range number with its default;
 * loadCardServerSettings points that reader at pilo_f.ini in the settings folder.
 */
#include "settlement/card_settings.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

namespace settlement {
namespace card_settings_detail {

const QString kSection = QStringLiteral("CARD");
const QString kServerSection = QStringLiteral("Server");

std::chrono::milliseconds readLimit(const platform::IniFile &ini, const QString &key,
                                    std::chrono::milliseconds fallback, int maxMs) {
    // A missing key reads as -1, below the 100 ms floor, so it takes the fallback just as a bad
    // value does: 50 or 200000 for ConnectTimeoutMs both give 5000 ms.
    const int ms = ini.readInteger(kSection, key, -1);
    if (ms < 100 || ms > maxMs)
        return fallback;
    return std::chrono::milliseconds(ms);
}

} // namespace card_settings_detail

using namespace card_settings_detail;

CardServerSettings cardServerSettings(const platform::IniFile &ini) {
    CardServerSettings s;
    // The host has no default; an empty value stays empty.
    s.host = ini.readString(kServerSection, QStringLiteral("CardServerHost")).trimmed();
    const int port = ini.readInteger(kSection, QStringLiteral("Port"), DefaultCardServerPort);
    // Port 0, negative ports and values above 65535 all fall back to 3600.
    s.port = (port > 0 && port <= 65535) ? port : DefaultCardServerPort;
    const CardTimeLimits defaults;
    s.limits.connect = readLimit(ini, QStringLiteral("ConnectTimeoutMs"), defaults.connect, 120'000);
    s.limits.write = readLimit(ini, QStringLiteral("WriteTimeoutMs"), defaults.write, 120'000);
    s.limits.read = readLimit(ini, QStringLiteral("ReadTimeoutMs"), defaults.read, 300'000);
    return s;
}

CardServerSettings loadCardServerSettings() {
    return cardServerSettings(platform::IniFile(platform::settingsFolder() + QStringLiteral("pilo_f.ini")));
}

} // namespace settlement
