#include "app/server_settings.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

namespace app {
namespace server_settings_detail {

const QString kSection = QStringLiteral("Server");

// Addresses are written without a trailing "/"; tolerate one.
QString address(const platform::IniFile &ini, const QString &key) {
    QString v = ini.readString(kSection, key).trimmed();
    while (v.endsWith(QLatin1Char('/')))
        v.chop(1);
    return v;
}

} // namespace server_settings_detail

using namespace server_settings_detail;

QString ServerSettings::settingsPath() {
    return platform::settingsFolder() + QStringLiteral("pilo_f.ini");
}

ServerSettings ServerSettings::load() { return load(platform::IniFile(settingsPath())); }

ServerSettings ServerSettings::load(const platform::IniFile &ini) {
    ServerSettings s;
    s.ReportServerUrl = address(ini, QStringLiteral("ReportServerUrl"));
    s.SecondReportServerUrl = address(ini, QStringLiteral("SecondReportServerUrl"));
    s.CardServerHost = ini.readString(kSection, QStringLiteral("CardServerHost")).trimmed();
    s.FileServerHost = ini.readString(kSection, QStringLiteral("FileServerHost")).trimmed();
    s.SmtpHost = ini.readString(kSection, QStringLiteral("SmtpHost")).trimmed();
    const int timeout = ini.readInteger(kSection, QStringLiteral("ReportTimeout"), 30);
    s.ReportTimeoutSeconds = timeout > 0 ? timeout : 30;
    return s;
}

} // namespace app
