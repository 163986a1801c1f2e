#pragma once
// The address of a report on the report servers and the parameter string the
// report-viewer control hands over with it.
//
//   ReportUrl(ReportServer::Main, "연회정산서.mrd")
//       -> ReportServerUrl + "/REPORT/단체관리/연회정산서.mrd"
//   ReportParams().add(eventNo).text()            -> "/rp [4124120001]"
//   ReportParams().add(a).add(b, 2).text()        -> "/rp [a]  [b]"
//
// A value holding "[" or "]" would change how the server splits the string,
// so ReportParams refuses it: ok() turns false and errorString() says why.
#include <QString>
#include <QStringList>

namespace platform {
class ReportViewer;
}

namespace app {

enum class ReportServer { Main, Second };

// The folder of the module's reports on a report server.
inline const QString &ReportFolder() {
    static const QString folder = QStringLiteral("/REPORT/단체관리/");
    return folder;
}

// serverUrl + "/REPORT/단체관리/" + the report file; backslashes of a stored
// path become "/", and no "//" arises where the parts meet.
QString ReportUrl(const QString &serverUrl, const QString &reportFile);
// The same under another folder, written with "/" or "\" ("\REPORT\단체관리/"
// reads as "/REPORT/단체관리/").
QString ReportUrl(const QString &serverUrl, const QString &folder, const QString &reportFile);
// The same on the server named by the settings (ServerSettings).
QString ReportUrl(ReportServer server, const QString &reportFile);
// The viewer page the main form loads at start: ReportServerUrl + "/rdviewer.html".
QString ViewerPageUrl();

class ReportParams {
public:
    ReportParams() = default;

    // Appends a value between "[" and "]", with `blanksBefore` blanks between
    // it and the value before it (none come before the first value: it
    // follows "/rp " directly). A value with "[" or "]" is refused.
    ReportParams &add(const QString &value, int blanksBefore = 1);
    // Values with one blank between each two.
    static ReportParams of(const QStringList &values, int blanks = 1);

    // A string built piece by piece (a declared pattern): it starts empty,
    // literal text goes in as written, a value is checked as add() checks it.
    static ReportParams raw();
    ReportParams &literal(const QString &text);
    ReportParams &value(const QString &value);
    // Refuses the string with a message of the caller's.
    ReportParams &refuse(const QString &message);

    bool ok() const { return m_error.isEmpty(); }
    // Why a value was refused, in the module's words.
    QString errorString() const { return m_error; }
    // "/rp " and the bracketed values; empty when a value was refused.
    QString text() const { return ok() ? m_text : QString(); }
    int count() const { return m_count; }

private:
    QString m_text = QStringLiteral("/rp ");
    QString m_error;
    int m_count = 0;
};

class ReportParams;
// Opens the report in the viewer with the time limit of the settings. A
// refused parameter string is shown in an error box and nothing is asked of
// the server; false then.
bool OpenReportChecked(platform::ReportViewer &viewer, const QString &url, const ReportParams &params);

} // namespace app
