#pragma once
// TfrmFAH010 ("기본 Help"): the lookup dialog. It runs the caller's SQL with
// the typed text, shows the rows in a grid and returns the code (column 0)
// and the name (column 1) of the row chosen with OK.
//
// The SQL's first row holds the column titles, the rows after it the data;
// it may bind :aParam (the search text between two "%" signs) and :param
// (the caller's parameter value).
#include "app/zzh010_search_dialog.h"

class QLabel;
class QTableWidget;

namespace platform {
class TwEdit;
}

namespace app {

class TfrmFAH010 : public TfrmZZH010 {
    Q_OBJECT
public:
    explicit TfrmFAH010(QWidget *parent = nullptr);

    QLabel *lbl_Help_Form = nullptr;
    platform::TwEdit *edtR_Help_Form = nullptr;
    QTableWidget *grdR_Help = nullptr;
    QPushButton *bbtCancel = nullptr;
    QAction *N1 = nullptr;

    // Inputs.
    QString title;
    QString sqlText;
    QString paramValue;
    // Outputs: empty until OK.
    QString chosenCode;
    QString chosenName;
    // The longest data text of the last search, in bytes of code page 949.
    int longestTextLength = 19;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    virtual void bbtCancelClick();
    void N1Click() { bbtCancelClick(); }
    void FormShow() override;
    void FitColumns();

    // What the search bound to :aParam the last time.
    QString lastSearchParameter() const { return m_lastSearchParameter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edtR_Help_FormKeyDown(QKeyEvent *event, bool &handled);
    void grdR_HelpKeyDown(QKeyEvent *event, bool &handled);
    void grdR_HelpDblClick();
    QString m_lastSearchParameter;
};

} // namespace app
