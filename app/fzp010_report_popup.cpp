/*
 * Builds the pop-up report window: a top-level widget holding only the report viewer, closed by
 * Esc or F12. It is deleted on close unless ShowModal runs it. On its first show it names and
 * titles itself after its class, then runs FormShow through runHandler. FormShow turns off the
 * viewer's fitting, zooms to 90 % and, for a declared report, opens it with ParamString. Derived
 * pop-ups open their own URL through openReport.
 */
#include "app/fzp010_report_popup.h"

#include "app/report_declaration.h"
#include "app/report_url.h"
#include "app/screen_support.h"
#include "platform/report/report_viewer.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

namespace app {

TfrmFZP010::TfrmFZP010(QWidget *parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(696, 480);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Rdviewer401 = new platform::ReportViewer(this);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    l->addWidget(Rdviewer401);
    // Esc and F12 close the window, as they close the dialogs: without a
    // window manager there is no title bar to close it from.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F12}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void TfrmFZP010::ShowModal() {
    // A modal run keeps the window alive after closing, so the caller can still read it and must
    // free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    RunModal(this);
}

TfrmFZP010::TfrmFZP010(QWidget *parent, const ReportDeclaration &declaration) : TfrmFZP010(parent) {
    // The declared report's helper widgets become hidden children of this window, and its handlers
    // run through runHandler.
    m_report = new DeclaredReport(this, declaration, [this](QWidget *w) { w->setParent(this); w->hide(); },
                                  [this](const std::function<void()> &f) { return runHandler(f); });
}

void TfrmFZP010::setReportValue(const QString &name, const QString &value) {
    if (m_report)
        m_report->setValue(name, value);
}

bool TfrmFZP010::runHandler(const std::function<void()> &handler) { return dispatchAction(handler); }

void TfrmFZP010::FormShow() {
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(90);
    if (m_report)
        m_report->open(*Rdviewer401, ParamString);
}

bool TfrmFZP010::openReport(const QString &url, const ReportParams &params) {
    return OpenReportChecked(*Rdviewer401, url, params);
}

bool TfrmFZP010::openReport(const QString &url) { return OpenReportChecked(*Rdviewer401, url, ParamString); }

void TfrmFZP010::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (objectName().isEmpty()) {
        QString cls = QString::fromLatin1(metaObject()->className());
        // Drops any namespace qualifier, then a leading T: "app::TfrmFXI" becomes "TfrmFXI" and
        // then "frmFXI".
        cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
        setObjectName(cls.startsWith(QLatin1Char('T')) ? cls.mid(1) : cls);
    }
    if (windowTitle().isEmpty())
        setWindowTitle(objectName());
    // showEvent fires on every show; FormShow runs only on the first.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    runHandler([this] { FormShow(); });
}

} // namespace app
