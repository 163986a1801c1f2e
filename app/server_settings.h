#pragma once
// The addresses of the servers the module talks to, from the module's own
// settings file (pilo_f.ini in the settings folder), section [Server]:
//
//   [Server]
//   ReportServerUrl=http://reports.example:8080     ; scheme, host, port 8080, no trailing "/"
//   SecondReportServerUrl=http://reports2.example   ; scheme and host
//   ReportTimeout=30                                ; seconds a report request may take
//   CardServerHost=10.0.0.5                         ; card approval (the port is the client's)
//   FileServerHost=files.example
//   SmtpHost=mail.example                           ; the mail dialog's default server
//
// Sections and keys are case-insensitive; a missing file or key gives an
// empty address (and 30 seconds). Read it when it is needed:
// `app::ServerSettings::load()`.
//
// The run command of a demo installation without a report server starts
// the stand-in `pilo_report` and names it in PILO_REPORT_STANDIN_URL (a
// loopback address); load() then puts it where both report addresses are
// empty. A report server named in the file always wins.
#include <QString>

namespace platform {
class IniFile;
}

namespace app {

struct ServerSettings {
    QString ReportServerUrl;
    QString SecondReportServerUrl;
    QString CardServerHost;
    QString FileServerHost;
    QString SmtpHost;
    int ReportTimeoutSeconds = 30;

    // From pilo_f.ini in platform::settingsFolder().
    static ServerSettings load();
    // From a settings file already read (tests, tools).
    static ServerSettings load(const platform::IniFile &ini);
    // PILO_REPORT_STANDIN_URL when it is an http address on the loopback
    // interface, else empty.
    static QString standInReportUrl();
    // The path load() reads.
    static QString settingsPath();
};

} // namespace app
