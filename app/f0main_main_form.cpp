#include "app/f0main_main_form.h"

#include "app/program_registry.h"
#include "app/server_settings.h"
#include "platform/ini_file.h"
#include "platform/io_library.h"
#include "platform/local_channel.h"
#include "platform/prompts.h"

#include <QIODevice>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace app {

TfrmF0Main::TfrmF0Main(ProgramRegistry &registry, const FrameEnvironment &environment, QWidget *parent)
    : TfrmZZMain(QStringLiteral("단체 관리"), environment, parent), m_registry(registry) {
    setObjectName(QStringLiteral("frmF0Main"));
    m_endpoint = new platform::WindowEndpoint(windowClassName(), this);
    connect(m_endpoint, &platform::WindowEndpoint::messageReceived, this, [this](int message) {
        if (message == platform::BringToFrontMessage)
            bringToFront();
    });
    m_endpoint->listen();
    if (mayShow())
        loadViewerPage();
}

TfrmF0Main::~TfrmF0Main() = default;

bool TfrmF0Main::isReachable() const { return m_endpoint && m_endpoint->isListening(); }

void TfrmF0Main::bringToFront() {
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

QWidget *TfrmF0Main::CreateProgramForm(const QString &programId) {
    // Every opening makes a new instance; the registry knows the screens.
    QWidget *form = m_registry.create(programId, nullptr);
    if (!form)
        return nullptr;
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("frm") + programId);
    form->setProperty("programId", programId);
    return EmbedProgramForm(form);
}

void TfrmF0Main::loadViewerPage() {
    // The report server's viewer page, asked for once; nobody waits for it
    // and a failure goes unnoticed. It is sent from the event loop, once the
    // window is on the screen: the network library is loaded then, not
    // before the window.
    const platform::IniFile own(environment().ownSettingsFile);
    QString server = ServerSettings::load(own).ReportServerUrl;
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    if (server.isEmpty())
        return;
    m_viewerPage = server + QStringLiteral("/rdviewer.html");
    const QUrl url(m_viewerPage);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    QTimer::singleShot(0, this, [this, url] {
        const platform::IoLibrary *io = platform::IoLibrary::load();
        if (!io)
            return;
        platform::HttpGetOptions options;
        options.transferTimeoutMs = 10000;
        io->httpGet(url, options, this, [](QIODevice *reply) { reply->deleteLater(); });
    });
}

} // namespace app
