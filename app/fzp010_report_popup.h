#pragma once
// TfrmFZP010: the pop-up report window other screens open: a window of its
// own filled by the report viewer. The opener creates it without owner,
// stores the parameter string (and what else the pop-up needs) and shows it;
// the derived pop-up re-declares FormShow, calls this one first (no fitting,
// 90 %) and opens its report. The window frees itself when it is closed.
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {
class ReportViewer;
}

namespace app {

class ReportParams;

class TfrmFZP010 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFZP010(QWidget *parent = nullptr);

    platform::ReportViewer *Rdviewer401 = nullptr;
    // The parameter string the opener stores before showing the window.
    QString ParamString;

    virtual void FormShow();
    bool openReport(const QString &url, const ReportParams &params);
    // Opens with the stored ParamString, handed over as it is.
    bool openReport(const QString &url);
    bool runHandler(const std::function<void()> &handler);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shownOnce = false;
};

} // namespace app
