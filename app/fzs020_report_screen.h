#pragma once
// TfrmFZS020: the plainer report screen the main frame hosts in a tab: a top
// panel with the conditions, the Search and Close buttons, and the report
// viewer below. No status bar. Its buttons' keys are hidden items of
// popHotkey: F3 searches while bbSearch could be clicked; F12 closes the
// form on its own (in a tab F12 reaches the frame, which closes the tab). It does not follow the frame's resize
// message: an embedded TfrmFZS020 keeps the size it had when it was embedded.
//
// A derived screen re-declares bbSearchClick, calls this one first (no
// fitting, 90 %), builds its parameter string and calls openReport(). A
// screen declared with a ReportDeclaration (app/report_declaration.h) gets
// its condition fields on Panel1 and its report opened by this bbSearchClick
// (or once when shown, for a declaration that says openOnShow).
#include <QWidget>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;

namespace platform {
class Panel;
class ReportViewer;
}

namespace app {

class DeclaredReport;
class ReportParams;
struct ReportDeclaration;

class TfrmFZS020 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFZS020(QWidget *parent = nullptr);
    TfrmFZS020(QWidget *parent, const ReportDeclaration &declaration);
    DeclaredReport *declaredReport() const { return m_report; }

    platform::Panel *Panel1 = nullptr;
    platform::Panel *Panel2 = nullptr;
    QPushButton *bbtClose = nullptr;
    QPushButton *bbSearch = nullptr;
    platform::ReportViewer *Rdviewer401 = nullptr;
    QMenu *popHotkey = nullptr;

    // Conditions stand left on Panel1.
    void addSearchField(QWidget *widget, int stretch = 0);

    // The program ID: the form's name without its first three characters.
    QString programId() const;
    bool isOnItsOwn() const { return isWindow(); }

    virtual void FormShow();
    virtual void bbSearchClick();
    virtual void bbtCloseClick();
    virtual void FormCloseQuery(bool &canClose);
    virtual void FormClose();

    bool openReport(const QString &url, const ReportParams &params);
    // The one error boundary of a user action on this screen.
    bool runHandler(const std::function<void()> &handler);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ensureName();
    QHBoxLayout *m_topLayout = nullptr;
    bool m_shownOnce = false;
    DeclaredReport *m_report = nullptr;
    QAction *m_closeHotkey = nullptr;
};

} // namespace app
