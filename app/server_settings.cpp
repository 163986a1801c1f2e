/*
 * Reads the [Server] section of the module's settings file into a ServerSettings. The
 * parameterless load() reads the file at settingsPath() through the IniFile overload, then fills
 * each report address that came out empty with the PILO_REPORT_STANDIN_URL address, but only when
 * standInReportUrl() accepts it.
 */
#include "app/server_settings.h"

#include "platform/ini_file.h"
#include "platform/settings_folder.h"

#include <QUrl>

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

ServerSettings ServerSettings::load() {
    ServerSettings s = load(platform::IniFile(settingsPath()));
    const QString standIn = standInReportUrl();
    if (!standIn.isEmpty()) {
        if (s.ReportServerUrl.isEmpty())
            s.ReportServerUrl = standIn;
        if (s.SecondReportServerUrl.isEmpty())
            s.SecondReportServerUrl = standIn;
    }
    return s;
}

QString ServerSettings::standInReportUrl() {
    QString v = qEnvironmentVariable("PILO_REPORT_STANDIN_URL").trimmed();
    while (v.endsWith(QLatin1Char('/')))
        v.chop(1);
    const QUrl url(v);
    const QString host = url.host();
    const bool loopback = host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
    return url.isValid() && url.scheme() == QLatin1String("http") && loopback && url.path().isEmpty() ? v : QString();
}

ServerSettings ServerSettings::load(const platform::IniFile &ini) {
    ServerSettings s;
    s.ReportServerUrl = address(ini, QStringLiteral("ReportServerUrl"));
    s.SecondReportServerUrl = address(ini, QStringLiteral("SecondReportServerUrl"));
    s.CardServerHost = ini.readString(kSection, QStringLiteral("CardServerHost")).trimmed();
    s.FileServerHost = ini.readString(kSection, QStringLiteral("FileServerHost")).trimmed();
    s.SmtpHost = ini.readString(kSection, QStringLiteral("SmtpHost")).trimmed();
    // A missing, zero or negative ReportTimeout gives 30 seconds.
    const int timeout = ini.readInteger(kSection, QStringLiteral("ReportTimeout"), 30);
    s.ReportTimeoutSeconds = timeout > 0 ? timeout : 30;
    return s;
}

} // namespace app
