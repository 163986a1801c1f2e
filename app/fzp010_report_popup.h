#pragma once
// TfrmFZP010: the pop-up report window other screens open: a window of its
// own filled by the report viewer. The opener creates it without owner,
// stores the parameter values (and what else the pop-up needs) and shows it;
// the derived pop-up re-declares FormShow, calls this one first (no fitting,
// 90 %) and opens its report. The window frees itself when it is closed;
// Esc and F12 close it.
//
//   auto *popup = new TfrmFDR011;
//   popup->ParamString.add(eventNo);
//   popup->show();            // FormShow: openReport(ReportUrl(...))
//
// A declared pop-up (app/report_declaration.h: file, server and, where the
// window builds its string itself, a pattern whose values the opener gives
// with setReportValue) opens its report from this FormShow:
//
//   auto *popup = new TfrmFHH040;    // .file = "...", .params = "/rp [:aEventNo]"
//   popup->setReportValue("aEventNo", eventNo);
//   popup->show();
//
// The values go through the same builder as the report tabs': a value with
// "[" or "]" is refused with its message and nothing is asked of the server.
#include "app/report_url.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace platform {
class ReportViewer;
}

namespace app {

class DeclaredReport;
struct ReportDeclaration;

class TfrmFZP010 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFZP010(QWidget *parent = nullptr);
    TfrmFZP010(QWidget *parent, const ReportDeclaration &declaration);
    DeclaredReport *declaredReport() const { return m_report; }
    // A value the declared pattern names (`:name`), set before show().
    void setReportValue(const QString &name, const QString &value);

    platform::ReportViewer *Rdviewer401 = nullptr;
    // The parameter values the opener stores before showing the window.
    ReportParams ParamString;

    // Shows the window modally and returns when it has been closed; the
    // caller owns it then (closing does not free it).
    void ShowModal();

    virtual void FormShow();
    bool openReport(const QString &url, const ReportParams &params);
    // Opens with the stored ParamString.
    bool openReport(const QString &url);
    bool runHandler(const std::function<void()> &handler);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shownOnce = false;
    DeclaredReport *m_report = nullptr;
};

} // namespace app
