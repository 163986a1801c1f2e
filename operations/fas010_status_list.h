#pragma once
// TfrmFAS010 ("연회별 예약 현황 조회"): one row per banquet contract with its
// state, approval, each outlet team's change state and planned amount, the
// room block and the reservation state. From the list marketing confirms
// banquets ("판촉확인저장" sends the marks changed since the search), the
// reservation remarks and the block-cancel date are edited in panels over
// the grid, a team acknowledges its changes (TfrmFAS011), and the event
// statement or the contract is opened.
#include "app/fzs010_list_screen.h"

#include <QHash>
#include <QList>

class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTimer;

namespace platform {
class Panel;
class TwEdit;
class TwLabel;
class TwMaskEdit;
} // namespace platform

namespace operations {

class TfrmFAS010 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS010(QWidget *parent = nullptr);

    // Columns of RealGrid10.
    enum Col {
        cMarket = 0, cDataState = 1, cApproval = 2, cDateFrom = 3, cEventNo = 4, cEventName = 5, cFinishDate = 6,
        cMemberNo = 7, cMemberName = 8, cTerm = 9, cCount = 10, cSales = 11, cRsvRemarks = 12,
        cHotel = 13, cGolf = 14, cFB = 15, cAddUpjang = 16, cSports = 17, cMarketing = 18,
        cAmtMarketing = 19, cAmtSports = 20, cAmtAddUpjang = 21, cAmtFB = 22, cAmtGolf = 23, cAmtHotel = 24,
        cTotal = 25, cBlockState = 26, cBlockDate = 27, cRoomState = 28, cGolfState = 29, cColumnCount = 30
    };

    platform::TwMaskEdit *med_Event_From_Date = nullptr, *med_Event_To_Date = nullptr;
    platform::TwMaskEdit *med_Accept_From_Date = nullptr, *med_Accept_To_Date = nullptr;
    QLabel *lbl_From_Week = nullptr, *lbl_To_Week = nullptr;
    platform::TwEdit *edt_Member_No = nullptr;
    platform::TwLabel *wlb_Member_No = nullptr;
    platform::TwEdit *edt_Contract_Emp = nullptr;
    platform::TwLabel *wlbl_Contract_Emp = nullptr;
    // "취소건", "결재진행건(판촉)", "결재진행건(여신)", "결재완료건", "여신완료건".
    QList<QRadioButton *> rdo_Condition;
    // "객실", "골프장", "식음료", "부대업장", "스포츠", "판촉", then "쿠폰".
    QList<QCheckBox *> chk_Team;
    QCheckBox *chk_Coupon = nullptr;
    QPushButton *BitBtn1 = nullptr;   // "판촉확인저장"

    platform::Panel *Pan_Rsv_Input = nullptr;
    platform::TwEdit *edt_Rsv_Input = nullptr;
    QPushButton *bbt_Rsv_Save = nullptr, *bbt_Rsv_Cancel = nullptr;
    platform::Panel *panBlockDate = nullptr;
    platform::TwMaskEdit *edt_BlockDate = nullptr;
    QPushButton *bbt_BlockSave = nullptr, *bbt_BlockCancel = nullptr;

    // The list's query for the radio button chosen (-1: none); its
    // parameters as the search binds them.
    static QString SearchSql(int condition);

    QMenu *popMenu() const { return m_popMenu; }
    // The rows whose "판촉확인" differs from what the search loaded.
    QList<int> changedMarks() const;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // The list as a workbook: each planned amount titled with its team
    // ("객실 예상금액", ...), the workbook having one title row.
    void bbtExcelClick() override;
    void BitBtn1Click();
    void RealGrid10Click(int row, int column);
    void RealGrid10DblClick();
    void rsvSaveClick();
    void blockSaveClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchPanel();
    void buildPanels();
    void acknowledge(int row, int teamIndex);
    void popupChosen(const QString &caption);
    QString rowEvent(int row) const;

    QMenu *m_popMenu = nullptr;
    QString m_popupCaption;
    QHash<QString, QString> m_loadedMarks;   // event -> mark as searched
    QTimer *m_clickTimer = nullptr;
    int m_clickRow = -1;
    QString m_rsvEvent, m_blockEvent;        // the banquet a panel was opened for
};

} // namespace operations
