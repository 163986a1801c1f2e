#pragma once
// FEI010 "여행사등록": the travel agencies of the day-ski business. A
// read-only grid of agencies and the edit panel beside it (the row editor);
// Save sends the deleted and changed agencies, then every listed one, to
// PR_FEI010MS_01 in one transaction, which draws the numbers of the new ones.
// A new agency shows a provisional number until the save gives it its own.
#include "app/fzi010_input_screen.h"

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class Grid;
class Panel;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace app {
class RowEditor;
}

namespace customers {

class TfrmFEI010 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFEI010(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_Agent_No = nullptr;
    QToolButton *bbt_Agent_No = nullptr;
    platform::TwLabel *wlbl_Agent_Name = nullptr;
    // The agencies and the edit panel.
    platform::Grid *RealGrid1 = nullptr;
    platform::Panel *Panel1 = nullptr;
    platform::TwEdit *edt_Agent = nullptr;
    platform::TwEdit *edt_Agent_Name = nullptr;
    platform::TwEdit *edt_Owner = nullptr;
    platform::TwEdit *edt_Reason = nullptr;
    QToolButton *bbt_Reason = nullptr;
    platform::TwLabel *wlbl_Reason = nullptr;
    platform::TwEdit *edt_Tour_Cnt_Day = nullptr;
    platform::TwEdit *edt_Tour_Term = nullptr;
    platform::TwEdit *edt_Phone_No = nullptr;
    platform::TwMaskEdit *edt_Post_No = nullptr;
    QToolButton *bbt_Post_No = nullptr;
    platform::TwEdit *edt_Address1 = nullptr;
    platform::TwEdit *edt_Address2 = nullptr;
    platform::TwMaskEdit *edt_Date_From = nullptr;
    platform::TwMaskEdit *edt_Date_To = nullptr;
    QPlainTextEdit *edt_Remarks = nullptr;
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;

    app::RowEditor *rows() const { return m_rows; }

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool hasUnsavedChanges() const override;

    // The number a new agency shows until it is saved: the serial after the
    // last one drawn today and after every number the grid shows.
    QString NextAgentNo() const;

private:
    void buildLayout();
    void bbt_Agent_NoClick();
    void bbt_ReasonClick();
    void bbt_Post_NoClick();
    void bbtAddClick();
    void bbtDeleteClick();

    app::RowEditor *m_rows = nullptr;
};

} // namespace customers
