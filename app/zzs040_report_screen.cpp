/*
 * Builds the report screen: a search panel across the top, with the condition fields left of the
 * Search button, and a report viewer filling the working area. A screen built from a declaration
 * passes its fields and handlers to a DeclaredReport, which opens the report either when the
 * screen is shown or on Search. Enter on an edit, combo or spin box moves the focus on, through an
 * event filter fitted to each such control the first time it takes focus.
 */
#include "app/zzs040_report_screen.h"

#include "app/report_declaration.h"
#include "app/report_url.h"
#include "app/screen_support.h"
#include "platform/font_families.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/panels.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace zzs040_detail {

bool takesEnterToNext(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

} // namespace zzs040_detail

QFont reportScreenFont() {
    QFont f = formFont();
    QStringList families = f.families();
    // MS Sans Serif leads the list, and the form font's own families follow it as fallbacks.
    families.prepend(QStringLiteral("MS Sans Serif"));
    f.setFamilies(platform::installedFontFamilies(families));
    f.setPixelSize(11);
    return f;
}

TfrmZZS040::TfrmZZS040(QWidget *parent) : TfrmZZI000(parent) {
    setFont(reportScreenFont());
    panSearch = new platform::Panel(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    panSearch->setFixedHeight(40);
    panSearch->setFrameShape(QFrame::Panel);
    panSearch->setFrameShadow(QFrame::Raised);
    m_searchLayout = new QHBoxLayout(panSearch);
    m_searchLayout->setContentsMargins(6, 6, 6, 6);
    m_searchLayout->setSpacing(4);
    // The stretch comes before the button, so fields inserted at count() - 2 land left of it and
    // the button stays at the right edge.
    m_searchLayout->addStretch(1);
    bbtSearch = new QPushButton(QStringLiteral("조회(F3)"), panSearch);
    bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
    bbtSearch->setAutoDefault(false);
    bbtSearch->setFixedWidth(90);
    m_searchLayout->addWidget(bbtSearch);
    // Index 0 puts the search panel above whatever rootLayout already holds.
    rootLayout()->insertWidget(0, panSearch);
    bindButton(bbtSearch, [this] { bbtSearchClick(); });

    auto *mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    Rdviewer401 = new platform::ReportViewer(panMain);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    mainLayout->addWidget(Rdviewer401);
    // The viewer's page is not an edit field.
    excludeFromFocusHandling(Rdviewer401);
}

TfrmZZS040::TfrmZZS040(QWidget *parent, const ReportDeclaration &declaration) : TfrmZZS040(parent) {
    m_report = new DeclaredReport(this, declaration, [this](QWidget *w) { addSearchField(w); },
                                  [this](const std::function<void()> &f) { return runHandler(f); });
}

void TfrmZZS040::FormShow() {
    TfrmZZI000::FormShow();
    if (!m_report)
        return;
    // The fields are loaded first, so a report opened on show already has their values.
    m_report->fields().load();
    if (m_report->declaration().openOnShow)
        m_report->open(*Rdviewer401, ReportParams::raw());
}

void TfrmZZS040::addSearchField(QWidget *widget, int stretch) {
    widget->setParent(panSearch);
    // The layout starts as [stretch, button], count 2, so the first field goes to index 0; with
    // three items the next goes to index 1, so fields keep the order they were added in.
    m_searchLayout->insertWidget(m_searchLayout->count() - 2, widget, stretch);
}

void TfrmZZS040::bbtSearchClick() {
    SetStatusMessage(QString());
    guardButton(bbtSearch);
    // The viewer is reset to no fitting at 90 % on every search, before any report opens.
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(90);
    // An openOnShow report was already opened in FormShow, so Search only resets the viewer for
    // it.
    if (m_report && !m_report->declaration().openOnShow)
        m_report->open(*Rdviewer401, ReportParams::raw());
}

bool TfrmZZS040::openReport(const QString &url, const ReportParams &params) {
    return OpenReportChecked(*Rdviewer401, url, params);
}

void TfrmZZS040::controlFocused(QWidget *control) {
    TfrmZZI000::controlFocused(control);
    // The property marks a control that already has the filter, so focusing it again does not
    // install the filter a second time.
    if (zzs040_detail::takesEnterToNext(control) && !control->property("piloZzs040Enter").toBool()) {
        control->setProperty("piloZzs040Enter", true);
        control->installEventFilter(this);
    }
}

bool TfrmZZS040::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Keypad Enter carries KeypadModifier and still counts; Enter with Shift, Ctrl or Alt is left
    // to the control.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    focusNextInside(this, control, true);
    return true;
}

bool TfrmZZS040::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only controls inside this screen are handled, with the key handler run through
        // runHandler; a key it does not take goes on to the base filter.
        if (w && isAncestorOf(w) && zzs040_detail::takesEnterToNext(w)) {
            auto *ke = static_cast<QKeyEvent *>(event);
            bool handled = false;
            runHandler([&] { handled = edt_KeyPress(w, ke); });
            if (handled)
                return true;
        }
    }
    return TfrmZZI000::eventFilter(watched, event);
}

} // namespace app
