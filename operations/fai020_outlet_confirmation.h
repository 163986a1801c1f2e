#pragma once
// TfrmFAI020 ("업장 확인"): the outlet teams answer the lines of approved
// banquet contracts. One section per team (rooms, golf, seminar rooms, food
// and beverage, ancillary outlets, sports), searched either by banquet
// number or by outlet with dates and filters. A double-click signs a line
// off in TfrmFAH020 (after the pop-up choice "결재") or opens the banquet's
// event statement; Save sends every line signed since the search, each once,
// in one transaction.
#include "app/fzi010_input_screen.h"

#include <QList>
#include <QSet>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

class TfrmFAI020 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFAI020(QWidget *parent = nullptr);

    // Search panel.
    QGroupBox *grp_Upjang = nullptr;   // "영업장으로 조회"
    platform::TwEdit *wedt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    platform::TwLabel *wlbl_Upjang_code = nullptr;
    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    platform::TwMaskEdit *Accept_From_Date = nullptr;
    platform::TwMaskEdit *Accept_To_Date = nullptr;
    QGroupBox *grp_Event = nullptr;    // "연회번호로 조회"
    platform::TwEdit *wedt_Event_No = nullptr;
    QPushButton *bbt_Party_No = nullptr;
    platform::TwLabel *wlbl_Party_No = nullptr;
    // "업장확인": 전체, 확인, 거부, 보류; "자료상태": 전체, 취소, 정상, 신규, 변경.
    QList<QRadioButton *> rdo_Confirm;
    QList<QRadioButton *> rdo_Status;

    QPushButton *bbtExcel = nullptr;
    QLabel *lbl_Hint = nullptr;

    // Sections, top to bottom.
    platform::Grid *rgr_Hotel = nullptr;
    platform::Grid *rgr_Golf = nullptr;
    platform::Grid *rgr_Marketing = nullptr;
    platform::Grid *rgr_FB = nullptr;
    platform::Grid *rgr_AddUpjang = nullptr;
    platform::Grid *rgr_Sports = nullptr;
    QGroupBox *sectionPanel(const platform::Grid *grid) const;
    QList<platform::Grid *> sectionGrids() const;

    // The pop-up menu ("결재", "계약서"), made at the first right-button press.
    QMenu *popMenu() const { return m_popMenu; }
    QString lastPopupCaption() const { return m_popupCaption; }

    int confirmFilter() const;   // index of the checked "업장확인" button
    int statusFilter() const;    // index of the checked "자료상태" button
    // Rows signed since the search, per section.
    QList<int> signedRows(const platform::Grid *grid) const;

    void FormShow() override;
    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtExcelClick();
    void bbt_Upjang_CodeClick();
    void bbt_Party_NoClick();
    void wedt_Upjang_CodeChange();
    void wedt_Event_NoChange();
    // The double-click (and the pop-up's action) on the grid's current row.
    void rgr_HotelDblClick(platform::Grid *grid);
    // "업장 확인" of the outlet: its UPJANG_TYPE.
    QString ReadOutletType() const;

    // What a section is: its grid and panel, the section code (the outlet
    // type it serves, also AGUBUN), FUNC_CODE of its outlet item lines, and
    // where its rows keep the event, line, outlet and reservation numbers.
    struct Section {
        QString name;     // "Hotel", "Golf", ...
        QString title;
        QString code;     // "10", "60", "30", "40", "50"; empty for golf
        QString func;     // "1" .. "3" for the outlet item lines
        platform::Grid *grid = nullptr;
        QGroupBox *panel = nullptr;
        int eventCol = -1, seqCol = -1, outletCol = -1, rsvCol = -1, signCol = -1;
        int frozenByEvent = 5, frozenByOutlet = 7;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Section *sectionOf(const platform::Grid *grid) const;
    void buildSearchPanel();
    void buildSections();
    void ClearSections();
    void ArrangeSections();
    void loadSection(const Section &section, bool byEvent, const QString &outletCode);
    void signOff(const Section &section, int row);
    void popupChosen(const QString &caption);
    // The hint tells what a double-click does in the chosen mode.
    void showModeHint();
    void watchGrid(platform::Grid *grid);
    bool upjangGroupOpen() const;
    bool eventGroupOpen() const;

    QList<Section> m_sections;
    QMenu *m_popMenu = nullptr;
    QString m_popupCaption;
    platform::Grid *m_pressedGrid = nullptr;
    QButtonGroup *m_confirmGroup = nullptr;
    QButtonGroup *m_statusGroup = nullptr;
};

} // namespace operations
