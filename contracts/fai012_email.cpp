/*
 * Lays out the e-mail dialog from its MailSettings, fills the body once from the contract summary,
 * and sends the message when OK is pressed. Choosing a sender domain rewrites the read-only server
 * field through senderChanged. That field, not the settings host, is the server bbtOKClick sends
 * to. checkedMessage builds the message and stops at the first bad field through refuse. Sending
 * wraps only the blocking sendMail call, so the cursor and the button are back to normal before
 * any result box appears.
 */
#include "contracts/fai012_email.h"

#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/fai012_summary.h"
#include "platform/prompts.h"
#include "platform/smtp_client.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace contracts {
namespace fai012_detail {

const QString kSendFailed = QStringLiteral("메일을 보내지 못했습니다.\r\n\r\n에러내용:\r\n");

// Caption for column 0 of the grid; right alignment sets each caption against its field.
QLabel *fieldCaption(const QString &text) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Keeps the hourglass up and the send button off for one exchange.
class Sending {
public:
    // Lives on the stack around the blocking call. The cursor override is pushed here and popped
    // in the destructor, so one set always pairs with one restore.
    explicit Sending(QPushButton *button) : m_button(button) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_button->setEnabled(false);
    }
    ~Sending() {
        // Keys and clicks that queued up while the exchange blocked meet the
        // disabled button and do nothing: one press, one message.
        QCoreApplication::processEvents();
        m_button->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // Copying is deleted because a copy would run the destructor twice, restoring the cursor once
    // too often.
    Sending(const Sending &) = delete;
    Sending &operator=(const Sending &) = delete;

private:
    QPushButton *m_button;
};

// Shows the text, moves focus to the field when one is given, then leaves through
// app::silentAbort. Being noreturn, a caller never continues past a refusal.
[[noreturn]] void refuse(QWidget *field, const QString &text) {
    platform::ErrorBox(text);
    if (field)
        field->setFocus();
    app::silentAbort();
}

} // namespace fai012_detail

using namespace fai012_detail;

// Reads the settings file and delegates, so the second constructor can also be given MailSettings
// directly.
TfrmFAI012::TfrmFAI012(QWidget *parent) : TfrmFAI012(fai012::loadMailSettings(), parent) {}

TfrmFAI012::TfrmFAI012(const fai012::MailSettings &settings, QWidget *parent)
    : app::TfrmZZH000(parent), m_settings(settings) {
    setObjectName(QStringLiteral("frmFAI012"));
    setWindowTitle(QStringLiteral("E-Mail"));
    buildLayout();
    resize(720, 560);
}

// Builds the grid row by row: sender mailbox and domain on row 0; recipients, server and subject
// spanning columns 1 to 2; the body across all three columns on row 4, which gets all the spare
// height.
void TfrmFAI012::buildLayout() {
    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    edtFrom = new platform::TwEdit;
    edtFrom->setObjectName(QStringLiteral("edtFrom"));
    edtFrom->setMaxLength(64);
    cmb_Sender = new QComboBox;
    cmb_Sender->setObjectName(QStringLiteral("cmb_Sender"));
    cmb_Sender->setEditable(true);
    // NoInsert lets a typed domain become the current text without adding it to the list.
    cmb_Sender->setInsertPolicy(QComboBox::NoInsert);
    cmb_Sender->addItems(m_settings.senderDomains);
    cmb_Sender->setMinimumWidth(180);
    cmb_Sender->setCurrentIndex(0);
    edtTo = new platform::TwEdit;
    edtTo->setObjectName(QStringLiteral("edtTo"));
    edtMailServer = new platform::TwEdit;
    edtMailServer->setObjectName(QStringLiteral("edtMailServer"));
    edtMailServer->setReadOnly(true);
    edtMailServer->setText(m_settings.server.host);
    edtHead = new platform::TwEdit;
    edtHead->setObjectName(QStringLiteral("edtHead"));
    edtHead->setMaxLength(200);
    mmoBody = new QPlainTextEdit;
    mmoBody->setObjectName(QStringLiteral("mmoBody"));
    // No wrapping, a monospace family and Tab typed as text keep the padded summary columns lined
    // up as they were built.
    mmoBody->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoBody->setTabChangesFocus(false);
    QFont mono = font();
    mono.setFamilies({QStringLiteral("NanumGothicCoding"), QStringLiteral("monospace")});
    mono.setStyleHint(QFont::Monospace);
    mmoBody->setFont(mono);

    grid->addWidget(fieldCaption(QStringLiteral("보내는 사람")), 0, 0);
    grid->addWidget(edtFrom, 0, 1);
    grid->addWidget(cmb_Sender, 0, 2);
    grid->addWidget(fieldCaption(QStringLiteral("받는 사람")), 1, 0);
    grid->addWidget(edtTo, 1, 1, 1, 2);
    grid->addWidget(fieldCaption(QStringLiteral("메일서버")), 2, 0);
    grid->addWidget(edtMailServer, 2, 1, 1, 2);
    grid->addWidget(fieldCaption(QStringLiteral("제 목")), 3, 0);
    grid->addWidget(edtHead, 3, 1, 1, 2);
    grid->addWidget(mmoBody, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    QWidget::setTabOrder(edtFrom, cmb_Sender);
    QWidget::setTabOrder(cmb_Sender, edtTo);
    QWidget::setTabOrder(edtTo, edtMailServer);
    QWidget::setTabOrder(edtMailServer, edtHead);
    QWidget::setTabOrder(edtHead, mmoBody);

    // Connected after the first entry is chosen: the server field keeps the
    // default until the domain changes.
    connect(cmb_Sender, &QComboBox::currentTextChanged, this,
            [this](const QString &d) { runHandler([this, d] { senderChanged(d); }); });
}

// Removes one leading "@" to get the host, so " @naver.com" becomes "naver.com". Because the combo
// is editable, this runs on every typed change as well as on a pick from the list.
void TfrmFAI012::senderChanged(const QString &domain) {
    QString host = domain.trimmed();
    if (host.startsWith(QLatin1Char('@')))
        host.remove(0, 1);
    edtMailServer->setText(host);
}

// Builds the summary only on the first show, so showing the dialog again never overwrites what the
// operator edited. An empty summary leaves the body as it is.
void TfrmFAI012::FormShow() {
    TfrmZZH000::FormShow();
    if (m_summaryBuilt)
        return;
    m_summaryBuilt = true;
    const QStringList lines = fai012::buildSummary(app::Db(), EventNo);
    if (!lines.isEmpty())
        mmoBody->setPlainText(lines.join(QLatin1Char('\n')));
    edtFrom->setFocus();
}

platform::MailMessage TfrmFAI012::checkedMessage() {
    platform::MailMessage m;
    const QString mailbox = edtFrom->text().trimmed();
    if (mailbox.isEmpty())
        refuse(edtFrom, QStringLiteral("보내는 사람을 입력하십시오."));
    m.from = mailbox + cmb_Sender->currentText().trimmed();
    if (!platform::isValidMailAddress(m.from))
        refuse(edtFrom, QStringLiteral("보내는 사람의 메일 주소가 올바르지 않습니다.\r\n%1").arg(m.from));
    m.to = platform::splitRecipients(edtTo->text());
    if (m.to.isEmpty())
        refuse(edtTo, QStringLiteral("받는 사람을 입력하십시오."));
    for (const QString &to : m.to)
        if (!platform::isValidMailAddress(to))
            refuse(edtTo, QStringLiteral("받는 사람의 메일 주소가 올바르지 않습니다.\r\n%1").arg(to));
    // A bad host focuses the domain combo, because the server field is read-only and follows that
    // choice.
    if (!platform::isValidMailHost(edtMailServer->text().trimmed()))
        refuse(cmb_Sender, QStringLiteral("메일서버 주소가 올바르지 않습니다.\r\n%1").arg(edtMailServer->text()));
    m.subject = edtHead->text();
    m.body = mmoBody->toPlainText();
    return m;
}

// The server is a copy of the settings with only the host replaced by the shown field, so the port
// and the time limits still come from the settings.
void TfrmFAI012::bbtOKClick() {
    app::guardButton(bbtOK);
    const platform::MailMessage message = checkedMessage();
    platform::SmtpServer server = m_settings.server;
    server.host = edtMailServer->text().trimmed();
    platform::SmtpResult result;
    {
        Sending sending(bbtOK);
        result = platform::sendMail(server, message);
    }
    if (!result.ok) {
        platform::ErrorBox(kSendFailed + result.error);
        return;   // everything stays as typed
    }
    platform::InfoBox(QStringLiteral("OK"));
    // Reached only after the server accepted the message.
    TfrmZZH000::bbtOKClick();
}

} // namespace contracts
