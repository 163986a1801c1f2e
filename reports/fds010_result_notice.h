#pragma once
// TfrmFDS010 ("단체 결과 통보서 조회/출력"): the result notice of one banquet.
// A header block with the contract's people and dates, then in two columns
// what the contract booked beside what was paid at each kind of outlet in a
// scroll box, and under the box the settlement block, always in view
// however long the columns are. Every section is laid out at search time
// as rows of bordered cells whose header row is the section query's captions
// (reports/result_notice_queries.h). The screen only reads.
//
// A search puts the screen into result mode (the search panel disabled);
// Cancel removes the cells, clears the header and returns to search mode,
// keeping the number. Print prints the notice (TfrmFDP010), Preview and F11
// preview it.
#include "app/zzs010_list_screen.h"

#include <QList>

class QLabel;
class QPushButton;
class QScrollArea;

namespace platform {
class TwEdit;
class TwLabel;
} // namespace platform

namespace reports {

namespace result_notice {
struct Section;
}

class TfrmFDS010 : public app::TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmFDS010(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *edt_Event_No = nullptr;
    QPushButton *bbt_event = nullptr;
    // Buttons.
    QPushButton *bbtCancel = nullptr;
    // Header block and its value labels (each names its column in the
    // property "hint").
    QWidget *pan_Master = nullptr;
    platform::TwLabel *wlbl_Event_No = nullptr;
    platform::TwLabel *wlbl_Confirm_Date = nullptr;
    platform::TwLabel *wlbl_Change_Date = nullptr;
    platform::TwLabel *wlbl_Event_Name = nullptr;
    platform::TwLabel *wlbl_Cnt = nullptr;
    platform::TwLabel *wlbl_Member_No = nullptr;
    platform::TwLabel *wlbl_Cust_Buseo_Name = nullptr;
    platform::TwLabel *wlbl_Cust_Mobile_No = nullptr;
    platform::TwLabel *wlbl_Member_Name = nullptr;
    platform::TwLabel *wlbl_Cust_Emp_Name = nullptr;
    platform::TwLabel *wlbl_Cust_Tel_No = nullptr;
    platform::TwLabel *wlbl_Date_From = nullptr;
    platform::TwLabel *wlbl_Emp_Contract_No = nullptr;
    platform::TwLabel *wlbl_Contract_No = nullptr;
    platform::TwLabel *wlbl_Date_To = nullptr;
    platform::TwLabel *wlbl_Emp_Facing_No = nullptr;
    platform::TwLabel *wlbl_Facing_Tel_No = nullptr;
    platform::TwLabel *wlbl_Remarks = nullptr;
    const QList<platform::TwLabel *> &valueLabels() const { return m_values; }
    // Detail area: a scroll box; the cells stand on its content widget.
    QScrollArea *pan_Detail = nullptr;
    QWidget *detailContent() const { return m_content; }
    // The settlement block's place under the scroll box.
    QWidget *pan_Settlement = nullptr;
    // The section cells the last search placed, in the order placed.
    const QList<platform::TwLabel *> &cells() const { return m_cells; }

    void SetResultMode(bool on);
    bool isResultMode() const { return m_resultMode; }

    void bbtSearchClick() override;
    void bbtPrintClick() override;
    void bbtPreviewClick() override;
    void bbtCancelClick();
    void bbt_eventClick();

private:
    void buildHeader();
    void removeCells();
    void clearHeader();
    void printNotice(bool direct);
    // Places a section by the section rule; returns the new running top.
    int placeSection(QWidget *on, const result_notice::Section &section, int left, int top, int titleWidth);
    platform::TwLabel *addCell(QWidget *on, const QString &text, int x, int y, int w, int h, bool heading);

    QWidget *m_content = nullptr;
    QList<platform::TwLabel *> m_values;
    QList<platform::TwLabel *> m_cells;
    bool m_resultMode = false;
};

} // namespace reports
