/*
 * Reads the contract e-mail settings from an IniFile into MailSettings: five sender domains, the
 * default host and port, and three time limits. Each value is checked on its own and falls back to
 * its default when missing or out of range, so one bad entry never discards the others.
 * loadMailSettings only opens the settings file and passes it on.
 */
#include "contracts/fai012_mail_settings.h"

#include "app/server_settings.h"
#include "platform/ini_file.h"

#include <array>

namespace contracts::fai012 {
namespace mail_settings_detail {

const QString kSection = QStringLiteral("Mail");
// Fallbacks by position: a bad SenderDomain3 takes the third entry here.
const std::array<const char *, 5> kDefaultDomains = {"pilo.kr", "naver.com", "hanmail.net", "gmail.com", "nate.com"};

// Returns the key's whole milliseconds when they parse and lie within minMs..maxMs, both ends
// included. Anything else, including an empty value, gives fallback; for example
// ReplyTimeoutMs=500 is below 1000 and yields the default.
std::chrono::milliseconds readLimit(const platform::IniFile &ini, const QString &key,
                                    std::chrono::milliseconds fallback, int minMs, int maxMs) {
    bool ok = false;
    const int ms = ini.readString(kSection, key).trimmed().toInt(&ok);
    if (!ok || ms < minMs || ms > maxMs)
        return fallback;
    return std::chrono::milliseconds(ms);
}

} // namespace mail_settings_detail

using namespace mail_settings_detail;

MailSettings mailSettings(const platform::IniFile &ini) {
    MailSettings s;
    for (size_t i = 0; i < kDefaultDomains.size(); ++i) {
        QString d = ini.readString(kSection, QStringLiteral("SenderDomain%1").arg(i + 1)).trimmed();
        // Every leading "@" is removed, so "@@x" and "x" read the same; a single "@" is added back
        // when storing.
        while (d.startsWith(QLatin1Char('@')))
            d.remove(0, 1);
        if (!platform::isValidMailHost(d))
            d = QString::fromLatin1(kDefaultDomains[i]);
        s.senderDomains << QLatin1Char('@') + d;
    }
    const QString host = app::ServerSettings::load(ini).SmtpHost;
    // mid(1) drops the "@" of the first domain to use it as the host.
    s.server.host = host.isEmpty() ? s.senderDomains.first().mid(1) : host;
    bool ok = false;
    const int port = ini.readString(kSection, QStringLiteral("Port")).trimmed().toInt(&ok);
    // A value that does not parse, is zero or negative, or exceeds 65535 falls back to 25.
    s.server.port = (ok && port > 0 && port <= 65535) ? port : 25;
    // A default-constructed SmtpServer supplies the fallback time limits.
    const platform::SmtpServer defaults;
    s.server.connectTimeout = readLimit(ini, QStringLiteral("ConnectTimeoutMs"), defaults.connectTimeout, 100, 120'000);
    s.server.replyTimeout = readLimit(ini, QStringLiteral("ReplyTimeoutMs"), defaults.replyTimeout, 1'000, 300'000);
    s.server.totalTimeout = readLimit(ini, QStringLiteral("TotalTimeoutMs"), defaults.totalTimeout, 1'000, 600'000);
    return s;
}

MailSettings loadMailSettings() { return mailSettings(platform::IniFile(app::ServerSettings::settingsPath())); }

} // namespace contracts::fai012
