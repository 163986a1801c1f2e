#pragma once
// The contract e-mail's settings, from the module's settings file pilo_f.ini
// in the settings folder:
//
//   [Server]
//   SmtpHost=mail.pilo.kr          ; the mail server shown when the dialog opens
//
//   [Mail]
//   SenderDomain1=pilo.kr          ; the sender domains of the choice list, the
//   SenderDomain2=naver.com        ; operator's own first (with or without "@")
//   SenderDomain3=hanmail.net
//   SenderDomain4=gmail.com
//   SenderDomain5=nate.com
//   Port=25                        ; 1 .. 65535
//   ConnectTimeoutMs=10000         ; 100 .. 120000
//   ReplyTimeoutMs=30000           ; each wait for the server's reply; 1000 .. 300000
//   TotalTimeoutMs=120000          ; the whole exchange; 1000 .. 600000
//
// A missing or bad value gives the default shown; a missing SmtpHost gives
// the first sender domain.
#include "platform/smtp_client.h"

#include <QString>
#include <QStringList>

namespace platform {
class IniFile;
}

namespace contracts::fai012 {

struct MailSettings {
    QStringList senderDomains;     // five entries, each "@" + domain
    platform::SmtpServer server;   // host = the default mail server
};

MailSettings mailSettings(const platform::IniFile &ini);
// From pilo_f.ini in platform::settingsFolder().
MailSettings loadMailSettings();

} // namespace contracts::fai012
