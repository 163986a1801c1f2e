/*
 * Builds report server addresses and the bracketed parameter string for the report viewer, then
 * opens a report with both. The ReportUrl overloads funnel into the three-part version, which
 * normalizes slashes where server, folder and file meet. ReportParams gathers values into one
 * string and keeps only the first refusal. Once a value is refused, later additions change
 * nothing, and OpenReportChecked shows the refusal instead of calling the viewer.
 */
#include "app/report_url.h"

#include "app/server_settings.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"

namespace app {

QString ReportUrl(const QString &serverUrl, const QString &reportFile) {
    return ReportUrl(serverUrl, ReportFolder(), reportFile);
}

QString ReportUrl(const QString &serverUrl, const QString &folder, const QString &reportFile) {
    QString server = serverUrl.trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    QString dir = folder.trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!dir.startsWith(QLatin1Char('/')))
        dir.prepend(QLatin1Char('/'));
    if (!dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    QString file = reportFile.trimmed();
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (file.startsWith(QLatin1Char('/')))
        file.remove(0, 1);
    return server + dir + file;
}

QString ReportUrl(ReportServer server, const QString &reportFile) {
    const ServerSettings s = ServerSettings::load();
    return ReportUrl(server == ReportServer::Main ? s.ReportServerUrl : s.SecondReportServerUrl, reportFile);
}

QString ViewerPageUrl() { return ServerSettings::load().ReportServerUrl + QStringLiteral("/rdviewer.html"); }

namespace {
bool holdsBracket(const QString &value) { return value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']')); }
QString bracketRefusal(const QString &value) {
    return QStringLiteral("보고서 조건에는 대괄호 '[', ']'를 쓸 수 없습니다.\r\n입력한 값: %1").arg(value);
}
} // namespace

ReportParams &ReportParams::add(const QString &value, int blanksBefore) {
    if (!ok())
        return *this;
    if (holdsBracket(value))
        return refuse(bracketRefusal(value));
    // The blanks go only between values, and a negative count gives none: add("a").add("b", -1)
    // yields "/rp [a][b]".
    if (m_count > 0)
        m_text += QString(qMax(0, blanksBefore), QLatin1Char(' '));
    m_text += QLatin1Char('[') + value + QLatin1Char(']');
    ++m_count;
    return *this;
}

// Clears the "/rp " that every default-built ReportParams starts with, so the caller writes the
// whole string through literal() and value().
ReportParams ReportParams::raw() {
    ReportParams p;
    p.m_text.clear();
    return p;
}

// Literal text is not checked for brackets, unlike value().
ReportParams &ReportParams::literal(const QString &text) {
    if (ok())
        m_text += text;
    return *this;
}

ReportParams &ReportParams::value(const QString &value) {
    if (!ok())
        return *this;
    if (holdsBracket(value))
        return refuse(bracketRefusal(value));
    m_text += value;
    ++m_count;
    return *this;
}

ReportParams &ReportParams::refuse(const QString &message) {
    // Only the first refusal is kept, because a later call finds ok() false. An empty message
    // falls back to the module's generic refusal text.
    if (ok())
        m_error = message.isEmpty() ? QStringLiteral("보고서 조건이 잘못되었습니다.") : message;
    return *this;
}

// A refused value stops all later ones from being added, since add() returns early once ok() is
// false.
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
    // The settings hold the limit in seconds, while setTimeLimit takes it multiplied by 1000, as
    // milliseconds.
    viewer.setTimeLimit(ServerSettings::load().ReportTimeoutSeconds * 1000);
    return viewer.OpenReport(url, params.text());
}

} // namespace app
