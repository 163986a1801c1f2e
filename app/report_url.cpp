#include "app/report_url.h"

#include "app/server_settings.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"

namespace app {

QString ReportUrl(const QString &serverUrl, const QString &reportFile) {
    QString server = serverUrl.trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    QString file = reportFile.trimmed();
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (file.startsWith(QLatin1Char('/')))
        file.remove(0, 1);
    return server + ReportFolder() + file;
}

QString ReportUrl(ReportServer server, const QString &reportFile) {
    const ServerSettings s = ServerSettings::load();
    return ReportUrl(server == ReportServer::Main ? s.ReportServerUrl : s.SecondReportServerUrl, reportFile);
}

QString ViewerPageUrl() { return ServerSettings::load().ReportServerUrl + QStringLiteral("/rdviewer.html"); }

ReportParams &ReportParams::add(const QString &value, int blanksBefore) {
    if (!ok())
        return *this;
    if (value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']'))) {
        m_error = QStringLiteral("보고서 조건에는 대괄호 '[', ']'를 쓸 수 없습니다.\r\n입력한 값: %1").arg(value);
        return *this;
    }
    if (m_count > 0)
        m_text += QString(qMax(0, blanksBefore), QLatin1Char(' '));
    m_text += QLatin1Char('[') + value + QLatin1Char(']');
    ++m_count;
    return *this;
}

ReportParams ReportParams::of(const QStringList &values, int blanks) {
    ReportParams p;
    for (const QString &v : values)
        p.add(v, blanks);
    return p;
}

bool OpenReportChecked(platform::ReportViewer &viewer, const QString &url, const ReportParams &params) {
    if (!params.ok()) {
        platform::ErrorBox(params.errorString());
        return false;
    }
    viewer.setTimeLimit(ServerSettings::load().ReportTimeoutSeconds * 1000);
    return viewer.OpenReport(url, params.text());
}

} // namespace app
