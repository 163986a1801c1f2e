#pragma once
// TfrmZZS040: the report screen the main frame hosts in a tab: a search panel
// with the report's conditions and the Search button, the report viewer in
// the working area, the Close button and the status bar. It shares the
// status bar, resize message, close protocol and focus colouring of
// TfrmZZI000 and moves on with Enter like the input screens, but it has no hot
// keys of its own: F3 does nothing unless a derived screen adds it; F12
// reaches the frame, which closes the tab.
//
// A derived report screen re-declares bbtSearchClick, calls this one first
// (which sets the viewer to no fitting at 90 %), builds its parameter string
// and opens its report with openReport(). A screen declared with a
// ReportDeclaration (app/report_declaration.h) gets its condition fields in
// the search panel and its report opened by this bbtSearchClick.
#include "app/zzi000_screen_base.h"

#include <QFont>

class QHBoxLayout;
class QKeyEvent;
class QPushButton;

namespace platform {
class ReportViewer;
}

namespace app {

class DeclaredReport;
class ReportParams;
struct ReportDeclaration;

// The font of the report screens: "MS Sans Serif" 11 pixels, with the Korean
// fallbacks of the module's forms.
QFont reportScreenFont();

class TfrmZZS040 : public TfrmZZI000 {
    Q_OBJECT
public:
    explicit TfrmZZS040(QWidget *parent = nullptr);
    TfrmZZS040(QWidget *parent, const ReportDeclaration &declaration);

    platform::Panel *panSearch = nullptr;
    QPushButton *bbtSearch = nullptr;
    platform::ReportViewer *Rdviewer401 = nullptr;

    // The report's conditions: controls added here stand left of bbtSearch.
    void addSearchField(QWidget *widget, int stretch = 0);
    QHBoxLayout *searchLayout() const { return m_searchLayout; }

    virtual void bbtSearchClick();
    void FormShow() override;
    // The declared report (nullptr for a screen that opens its own).
    DeclaredReport *declaredReport() const { return m_report; }
    // Enter moves the focus to the next control in tab order; true when the
    // key was handled.
    virtual bool edt_KeyPress(QWidget *control, QKeyEvent *event);

    // Opens the report in Rdviewer401 (see OpenReportChecked).
    bool openReport(const QString &url, const ReportParams &params);

protected:
    void controlFocused(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *m_searchLayout = nullptr;
    DeclaredReport *m_report = nullptr;
};

} // namespace app
