#pragma once
// TfrmFZP010: the pop-up report window other screens open: a window of its
// own filled by the report viewer. The opener creates it without owner,
// stores the parameter values (and what else the pop-up needs) and shows it;
// the derived pop-up re-declares FormShow, calls this one first (no fitting,
// 90 %) and opens its report. The window frees itself when it is closed.
//
//   auto *popup = new TfrmFDR011;
//   popup->ParamString.add(eventNo);
//   popup->show();            // FormShow: openReport(ReportUrl(...))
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

class TfrmFZP010 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFZP010(QWidget *parent = nullptr);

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
};

} // namespace app
