/*
 * Builds a report screen as a top panel of search conditions with Search and Close buttons, over a
 * report viewer. Every button, hotkey and lifecycle step goes through runHandler, so
 * dispatchAction wraps each user action. Built plainly, a derived screen drives the viewer itself
 * through openReport; built with a declaration, a DeclaredReport inserts its condition fields left
 * of the buttons and opens the report on the first show or on Search. Closing asks FormCloseQuery:
 * a standalone window closes itself, while a form in a tab hands its close to its top window
 * through a CloseProgramEvent.
 */
#include "app/fzs020_report_screen.h"

#include "app/report_declaration.h"
#include "app/report_url.h"
#include "app/screen_support.h"
#include "app/zzs040_report_screen.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/panels.h"
#include "platform/window_messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmFZS020::TfrmFZS020(QWidget *parent) : QWidget(parent) {
    setFont(reportScreenFont());
    resize(1008, 670);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Panel1 = new platform::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(43);
    m_topLayout = new QHBoxLayout(Panel1);
    m_topLayout->setContentsMargins(6, 7, 6, 8);
    m_topLayout->setSpacing(4);
    // The stretch and the two buttons end up as the layout's last three items, which is what
    // addSearchField counts on.
    m_topLayout->addStretch(1);
    bbSearch = new QPushButton(QStringLiteral("조회(F3)"), Panel1);
    bbSearch->setObjectName(QStringLiteral("bbSearch"));
    bbSearch->setAutoDefault(false);
    bbSearch->setFixedSize(80, 28);
    m_topLayout->addWidget(bbSearch);
    bbtClose = new QPushButton(QStringLiteral("종료(F12)"), Panel1);
    bbtClose->setObjectName(QStringLiteral("bbtClose"));
    bbtClose->setAutoDefault(false);
    bbtClose->setFixedSize(80, 28);
    m_topLayout->addWidget(bbtClose);
    root->addWidget(Panel1);

    Panel2 = new platform::Panel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *l2 = new QVBoxLayout(Panel2);
    l2->setContentsMargins(0, 0, 0, 0);
    Rdviewer401 = new platform::ReportViewer(Panel2);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    l2->addWidget(Rdviewer401);
    root->addWidget(Panel2, 1);

    connect(bbSearch, &QPushButton::clicked, this, [this] { runHandler([this] { bbSearchClick(); }); });
    connect(bbtClose, &QPushButton::clicked, this, [this] { runHandler([this] { bbtCloseClick(); }); });

    // The buttons' keys, as on the other bases: a key does what its button
    // does while the button could be clicked.
    popHotkey = new QMenu(this);
    popHotkey->setObjectName(QStringLiteral("popHotkey"));
    addHotkeyItem(this, popHotkey, QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), QKeySequence(Qt::Key_F3),
                  [this] {
                      runHandler([this] {
                          guardButton(bbSearch);
                          bbSearchClick();
                      });
                  });
    // In a tab the frame's own F12 closes the tab; a second F12 here would
    // make the key ambiguous.
    m_closeHotkey = addHotkeyItem(this, popHotkey, QStringLiteral("popHotkeyClose"), QStringLiteral("종료"),
                                  QKeySequence(Qt::Key_F12), [this] { runHandler([this] { bbtCloseClick(); }); });
    // This is decided from the constructing parent and revised in event() on every reparenting, so
    // a form later embedded in a tab loses its F12 and one taken out of it gets it back.
    m_closeHotkey->setEnabled(isWindow());
}

bool TfrmFZS020::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange && m_closeHotkey)
        m_closeHotkey->setEnabled(isWindow());
    return QWidget::event(event);
}

// Delegating to the plain constructor first means Panel1 and m_topLayout already exist when the
// DeclaredReport adds its fields through the callback.
TfrmFZS020::TfrmFZS020(QWidget *parent, const ReportDeclaration &declaration) : TfrmFZS020(parent) {
    m_report = new DeclaredReport(this, declaration, [this](QWidget *w) { addSearchField(w); },
                                  [this](const std::function<void()> &f) { return runHandler(f); });
}

// The name comes from the class name without its namespace and leading T: "app::TfrmFXS901"
// becomes "TfrmFXS901", then "frmFXS901", and programId then yields "FXS901". A name set
// explicitly is kept as it is.
void TfrmFZS020::ensureName() {
    if (!objectName().isEmpty())
        return;
    QString cls = QString::fromLatin1(metaObject()->className());
    cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
    if (cls.startsWith(QLatin1Char('T')))
        cls.remove(0, 1);
    setObjectName(cls);
}

QString TfrmFZS020::programId() const {
    // The name is derived lazily, so the ID is right even when asked for before the first show.
    const_cast<TfrmFZS020 *>(this)->ensureName();
    return objectName().mid(3);
}

void TfrmFZS020::addSearchField(QWidget *widget, int stretch) {
    widget->setParent(Panel1);
    // count() - 3 is the position of the stretch, so each condition goes in before it: conditions
    // line up left in the order they are added, and the buttons stay at the right.
    m_topLayout->insertWidget(m_topLayout->count() - 3, widget, stretch);
}

bool TfrmFZS020::runHandler(const std::function<void()> &handler) { return dispatchAction(handler); }

void TfrmFZS020::FormShow() {
    if (!m_report)
        return;
    m_report->fields().load();
    if (m_report->declaration().openOnShow)
        m_report->open(*Rdviewer401, ReportParams::raw());
}

// A declaration with openOnShow already opened its report in FormShow, so Search then only resets
// the viewer settings and leaves that report in place.
void TfrmFZS020::bbSearchClick() {
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(90);
    if (m_report && !m_report->declaration().openOnShow)
        m_report->open(*Rdviewer401, ReportParams::raw());
}

bool TfrmFZS020::openReport(const QString &url, const ReportParams &params) {
    return OpenReportChecked(*Rdviewer401, url, params);
}

void TfrmFZS020::bbtCloseClick() {
    guardButton(bbtClose);
    // On its own the form closes as a window; in a tab its close query asks
    // the frame, which closes the tab (and the form with it).
    close();
}

void TfrmFZS020::FormCloseQuery(bool &canClose) {
    // Starting from false means a tabbed form is never closed by its own close event; whether the
    // tab goes is up to the frame that receives the CloseProgramEvent.
    canClose = false;
    if (isOnItsOwn()) {
        canClose = true;
        return;
    }
    platform::CloseProgramEvent ev;
    QCoreApplication::sendEvent(window(), &ev);
}

void TfrmFZS020::FormClose() { deleteLater(); }

void TfrmFZS020::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ensureName();
    // FormShow runs only on the first show, so hiding and showing the form again does not reload
    // the fields or reopen the report.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    runHandler([this] { FormShow(); });
}

void TfrmFZS020::closeEvent(QCloseEvent *event) {
    // The event starts out ignored, so a refusing or failing FormCloseQuery (runHandler catches
    // the error) leaves the form open. The QPointer covers the frame deleting the form while it
    // handles the CloseProgramEvent.
    event->ignore();
    bool canClose = false;
    QPointer<TfrmFZS020> self(this);
    runHandler([this, &canClose] { FormCloseQuery(canClose); });
    if (!canClose || !self)
        return;
    event->accept();
    runHandler([this] { FormClose(); });
}

} // namespace app
