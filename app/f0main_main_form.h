#pragma once
// TfrmF0Main: the module's main form ("단체 관리"): the main frame with the
// program registry, and the report server's viewer page requested once at
// start (from the event loop, once the window is shown). Its window class
// "TfrmF0Main" is a local channel of the user (platform/local_channel.h): a
// second start of the module sends it BringToFrontMessage and the form comes
// to the front.
#include "app/zzmain_frame.h"

namespace platform {
class WindowEndpoint;
}

namespace app {

class ProgramRegistry;

class TfrmF0Main : public TfrmZZMain {
    Q_OBJECT
public:
    explicit TfrmF0Main(ProgramRegistry &registry, const FrameEnvironment &environment = FrameEnvironment::fromRunningInstance(),
                        QWidget *parent = nullptr);
    ~TfrmF0Main() override;

    static QString windowClassName() { return QStringLiteral("TfrmF0Main"); }
    // True when the window's local channel listens.
    bool isReachable() const;
    // The viewer page asked for at start; empty when no report server is set.
    QString viewerPageUrl() const { return m_viewerPage; }

    // Brings the window to the front (a second start asked for it).
    void bringToFront();

protected:
    QWidget *CreateProgramForm(const QString &programId) override;

private:
    void loadViewerPage();

    ProgramRegistry &m_registry;
    platform::WindowEndpoint *m_endpoint = nullptr;
    QString m_viewerPage;
};

} // namespace app
