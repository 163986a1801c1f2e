#pragma once
// TfrmFAI012 "E-Mail": mails the plain-text summary of one banquet contract.
//
// The caller sets EventNo and shows the dialog modally. When it is shown the
// summary is built (fai012::buildSummary) into the editable text area; the
// mail server field shows the default server of the settings and follows
// the sender domain when another domain is chosen or typed.
//
// "확인(F10)" checks the sender and the recipients (nothing is sent to an
// empty or malformed address), then sends through SMTP; the window shows the
// hourglass meanwhile and the exchange is bounded by the time limits of the
// settings. "OK" is shown, and the dialog closes, only once the server has
// accepted the message. A failure shows the server's or the transport's
// message and keeps the dialog open with everything as it was typed.
// "종료(F12)" and Esc close without sending.
#include "app/zzh000_dialog_base.h"
#include "contracts/fai012_mail_settings.h"

#include <QString>

class QComboBox;
class QPlainTextEdit;

namespace platform {
class TwEdit;
}

namespace contracts {

class TfrmFAI012 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    // The settings are read from pilo_f.ini.
    explicit TfrmFAI012(QWidget *parent = nullptr);
    TfrmFAI012(const fai012::MailSettings &settings, QWidget *parent);

    QString EventNo;

    platform::TwEdit *edtFrom = nullptr;
    QComboBox *cmb_Sender = nullptr;
    platform::TwEdit *edtTo = nullptr;
    platform::TwEdit *edtMailServer = nullptr;
    platform::TwEdit *edtHead = nullptr;
    QPlainTextEdit *mmoBody = nullptr;

    void bbtOKClick() override;
    void FormShow() override;

private:
    void buildLayout();
    void senderChanged(const QString &domain);
    // The checks before connecting; on a refusal shows why, focuses the field
    // and ends the handler.
    platform::MailMessage checkedMessage();

    fai012::MailSettings m_settings;
    bool m_summaryBuilt = false;
};

} // namespace contracts
