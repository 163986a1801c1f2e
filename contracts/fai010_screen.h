#pragma once
// TfrmFAI010 ("연회계약등록"): the banquet contract screen. It holds one
// contract at a time: the search panel with the banquet number, New and the
// status banner; the approval bar; the header pages (the contract header and
// the information pages); the REVISE memo; the line pages with the six kinds
// of lines and their overview; and the contract's buttons.
//
// Search (F3, Enter in the number field, New, or a number handed over by
// another screen) loads the header, the attachment names and the six kinds
// of lines, marks the number as open and shows the state of the contract in
// the banner; a finished contract is shown read-only. Cancel (F8) releases
// the mark and clears the screen; Close (F12) and the screen's end release it.
//
// Buttons whose actions are not offered yet are marked not offered (the
// mode rules of the input base): disabled in every mode.
#include "app/fzi010_input_screen.h"
#include "contracts/contract_profile.h"
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_header.h"
#include "contracts/fai010_line_model.h"
#include "contracts/fai010_line_record.h"
#include "contracts/fai010_save.h"
#include "settlement/payment_save.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace platform {
class Grid;
class Panel;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;
} // namespace platform

namespace contracts {

namespace fai010 {
class ContractBanner;
}

class TfrmFAI010 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFAI010(QWidget *parent = nullptr);
    // The screen run with another profile (contracts/contract_profile.h).
    TfrmFAI010(const ContractProfile &profile, QWidget *parent);
    ~TfrmFAI010() override;

    const ContractProfile &profile() const { return m_profile; }

    // ---- search panel
    platform::TwEdit *wedt_Event_No = nullptr;
    QPushButton *bbt_Event_No = nullptr;
    QPushButton *bbt_New = nullptr;
    QLabel *wlbl_Top_Msg = nullptr;

    // ---- approval bar
    platform::Panel *Panel1 = nullptr;
    platform::TwCombo *Level_Approve = nullptr;
    platform::TwEdit *edt_Save_Cnt = nullptr;
    QLabel *lbl_File_Exist = nullptr;

    // ---- header pages
    QTabWidget *pgc_Master = nullptr;
    QWidget *tabContract = nullptr;
    // group, event
    platform::TwEdit *wedt_Member_No = nullptr;
    QPushButton *bbt_Member_No = nullptr;
    platform::TwLabel *wlbl_Member_Name = nullptr;
    platform::TwEdit *wedt_Event_Name = nullptr;
    platform::TwEdit *wedt_Cust_Buseo_Name = nullptr;   // the event's English name
    platform::TwEdit *wedt_Event_Gubun = nullptr;
    QPushButton *bbt_Event_Gubun = nullptr;
    platform::TwLabel *wlbl_Event_Gubun = nullptr;
    platform::TwEdit *wedt_Area_Gubun = nullptr;
    QPushButton *bbt_Area_Gubun = nullptr;
    platform::TwLabel *wlbl_Area_Gubun = nullptr;
    platform::TwEdit *wedt_sphere_gubun = nullptr;
    QPushButton *bbt_sphere_gubun = nullptr;
    platform::TwLabel *wlbl_sphere_gubun = nullptr;
    platform::TwEdit *wedt_Market_Gubun1 = nullptr;
    QPushButton *bbt_Market_Gubun1 = nullptr;
    platform::TwLabel *wlbl_Market_Gubun1 = nullptr;
    platform::TwEdit *wedt_Market_Gubun = nullptr;
    QPushButton *bbt_Market_Gubun = nullptr;
    platform::TwLabel *wlbl_Market_Gubun = nullptr;
    // dates and persons
    platform::TwMaskEdit *msk_Date_From = nullptr;
    QLabel *lbl_Date_From_Week = nullptr;
    platform::TwMaskEdit *msk_Date_To = nullptr;
    QLabel *lbl_Date_To_Week = nullptr;
    platform::TwNumEdit *edt_Adult_Cnt = nullptr;
    platform::TwNumEdit *edt_Child_Cnt = nullptr;
    QLabel *lbl_Person_Cnt = nullptr;
    // pay method, credit details, admission (hidden)
    platform::TwCombo *cmb_Charge_Code = nullptr;
    QLabel *lbl_item = nullptr;
    QLabel *Label17 = nullptr;                      // "* 외상상세"
    QPlainTextEdit *edt_cmb_Admit_Charge = nullptr;
    platform::TwCombo *cmb_Admit_Pay_Code = nullptr;
    platform::TwNumEdit *edt_Admit_Amt = nullptr;
    platform::TwNumEdit *edt_Tot_Admit_Amt = nullptr;
    // customer
    platform::TwEdit *wedt_Cust_Emp_Name = nullptr;
    platform::TwEdit *wedt_Cust_Tel_No = nullptr;
    platform::TwEdit *wedt_Cust_Mobile_No = nullptr;
    platform::TwEdit *wedt_Cust_Fax_No = nullptr;
    platform::TwEdit *wedt_Cust_Email = nullptr;
    QPushButton *BitBtn7 = nullptr;                 // "키맨등록"
    // room rate type, coupon, tax, youth hostel, lift deposit
    platform::TwEdit *edt_GuestType = nullptr;
    QPushButton *bbt_GuestType = nullptr;
    platform::TwLabel *wlbl_GuestType = nullptr;
    platform::TwCombo *cmb_Ticket_Chk = nullptr;
    platform::TwCombo *cmb_Tax_Yn = nullptr;        // hidden
    QCheckBox *chkYusNotax = nullptr;
    QCheckBox *chkReturnAmt = nullptr;              // hidden
    platform::Panel *GroupPoint = nullptr;          // hidden
    platform::TwEdit *edt_Spare_Point = nullptr;
    platform::TwEdit *edt_Point_Chk = nullptr;
    // "[ 필로 정보 ]"
    platform::TwEdit *wedt_Emp_Contract_No = nullptr;
    QPushButton *bbt_Emp_Contract_No = nullptr;
    platform::TwLabel *wlbl_Emp_Contract_Name = nullptr;
    platform::TwEdit *wedt_Emp_Facing_No = nullptr;
    QPushButton *bbt_Emp_Facing_No = nullptr;
    platform::TwLabel *wlbl_Emp_Facing_Name = nullptr;
    platform::TwEdit *wedt_Emp_Operating_No = nullptr;
    QPushButton *bbt_Emp_Operating_No = nullptr;
    platform::TwLabel *wlbl_Emp_Operating_Name = nullptr;
    platform::TwLabel *wlbl_Staff_Company = nullptr;
    platform::TwLabel *wlbl_Staff_Name = nullptr;
    platform::TwLabel *wlbl_Staff_Tel = nullptr;
    platform::TwLabel *wlbl_Staff_Mobile = nullptr;
    platform::TwLabel *wlbl_Staff_Fax = nullptr;
    platform::TwLabel *wlbl_Staff_Email = nullptr;
    // "[ 일자 정보 ]"
    platform::TwMaskEdit *msk_Accept_Date = nullptr;
    platform::TwMaskEdit *msk_Confirm_Date = nullptr;
    platform::TwMaskEdit *msk_Cancel_Date = nullptr;
    platform::TwMaskEdit *msk_Change_Date = nullptr;
    platform::TwMaskEdit *msk_Finish_Date = nullptr;        // hidden
    platform::TwMaskEdit *edt_Block_CancelDate = nullptr;
    QLabel *lbl_Block_Week = nullptr;
    // "[ 정산 정보 ]"
    platform::TwNumEdit *edt_Contract_Tot_Amt = nullptr;
    platform::TwNumEdit *edt_Pre_Accept_Amt = nullptr;
    platform::TwNumEdit *edt_Remain_Amt = nullptr;
    // hidden holders of what the save sends back
    platform::TwEdit *PassWord = nullptr;                    // CONFIRM_EMP_NO
    platform::TwEdit *Confirm_Remarks = nullptr;
    platform::TwEdit *wedt_mid_confirm_no = nullptr;
    platform::TwEdit *wedt_mid_confirm_date = nullptr;
    platform::TwEdit *edt_Market_Confirm_Emp = nullptr;
    platform::TwMaskEdit *msk_Confirm_Date_Back = nullptr;
    platform::TwMaskEdit *msk_Cancel_Date_Back = nullptr;
    QPlainTextEdit *mem_Remarks_1 = nullptr;
    platform::TwEdit *edt_File_Name = nullptr;
    QComboBox *rdo_Choice = nullptr;                         // "아스키", "바이너리"
    // information pages
    QTabWidget *pgc_Sub = nullptr;
    std::array<platform::Grid *, fai010::kLineKindCount> historyGrids{};
    platform::Grid *rgr_Approval = nullptr;
    QPlainTextEdit *mem_Reference = nullptr;                 // FA010HH.REMARKS
    platform::Grid *RealGrid1 = nullptr;                     // attachment names
    QPushButton *bbt_Append = nullptr;                       // "저장" beside the list
    platform::Grid *rgr_reference = nullptr;
    QPushButton *bbt_reference = nullptr;       // "등록": TfrmFAH018
    platform::Grid *rgr_eventorder = nullptr;
    QPushButton *bbt_Order_regist = nullptr;    // "결과등록": TfrmFAH019
    QPushButton *bbt_Order_Print = nullptr;     // "결과출력": hidden

    // ---- REVISE bar
    platform::Panel *Panel21 = nullptr;
    QPlainTextEdit *mem_Remarks = nullptr;
    QLabel *wlbl_Center_Message = nullptr;      // how a line time is written, while it is typed

    // ---- line pages
    QTabWidget *pgc_Main = nullptr;
    QScrollArea *scb_Main = nullptr;
    std::array<platform::Grid *, fai010::kLineKindCount> lineGrids{};       // rgr_Hotel ...
    std::array<platform::Panel *, fai010::kLineKindCount> editPanels{};     // pan_Hotel_Top ...
    std::array<platform::Panel *, fai010::kLineKindCount> overviewPanels{}; // pan_Hotel_Main ...
    std::array<platform::Grid *, fai010::kLineKindCount> overviewGrids{};   // rgr_Hotel_Main ...
    std::array<platform::TwEdit *, fai010::kLineKindCount> sectionRemarks{};
    std::array<QPushButton *, fai010::kLineKindCount> appendButtons{};
    std::array<QPushButton *, fai010::kLineKindCount> deleteButtons{};
    std::array<QPushButton *, fai010::kLineKindCount> copyButtons{};

    // ---- line edit panels (one above each line grid)
    // rooms
    platform::TwMaskEdit *edt_Checkin_Date = nullptr;
    platform::TwEdit *edt_Night = nullptr;
    platform::TwEdit *edt_Hotel_Gubun = nullptr;
    QPushButton *bbt_Hotel_Gubun = nullptr;
    platform::TwLabel *wlbl_Hotel_Gubun = nullptr;
    platform::TwEdit *edt_Hotel_Type = nullptr;
    QPushButton *bbt_Hotel_Type = nullptr;
    platform::TwLabel *wlbl_Hotel_Type = nullptr;
    platform::TwCombo *cmb_Gubun = nullptr;            // "일반", "패키지", "가이드"
    platform::TwEdit *edt_Room_Cnt = nullptr;
    platform::TwNumEdit *edt_Hotel_Normal_Amt = nullptr;
    platform::TwNumEdit *edt_Hotel_Sale_Amt = nullptr;
    platform::TwNumEdit *edt_Hotel_Sale_Amt_Weekend = nullptr;
    platform::TwNumEdit *edt_Hotel_Pan_Amt = nullptr;   // hidden
    platform::TwEdit *edt_Hotel_Remarks = nullptr;      // hidden
    platform::Panel *GroupPointH = nullptr;             // hidden
    // golf
    platform::TwMaskEdit *edt_Golf_Admit_Date = nullptr;
    platform::TwMaskEdit *edt_Tup_Time = nullptr;
    platform::TwEdit *edt_Golf_Course = nullptr;
    QPushButton *bbt_Golg_Course = nullptr;
    platform::TwLabel *wlbl_Golf_Course = nullptr;
    platform::TwEdit *edt_Golf_Round = nullptr;
    QPushButton *bbt_Golg_Round = nullptr;
    platform::TwLabel *wlbl_Golf_Round = nullptr;
    platform::TwEdit *edt_Golf_Charge = nullptr;
    QPushButton *bbt_Golg_Charge = nullptr;
    platform::TwLabel *wlbl_Golf_Charge = nullptr;
    platform::TwEdit *edt_Admit_Cnt = nullptr;
    platform::TwNumEdit *edt_Green_Fee = nullptr;
    platform::TwNumEdit *edt_Cart_Fee = nullptr;
    platform::TwNumEdit *edt_Sale_Amt = nullptr;        // hidden
    platform::TwEdit *wEdit11 = nullptr;                // hidden remark
    // The panels of the kinds of the outlet shape (food and beverage,
    // ancillary outlets, sports), one per kind, indexed by kind; the other
    // kinds' entries stay empty. Their controls are named from the kind's
    // stem (edt_FB_Use_Date ...) and its row (the remark, the outlet button).
    struct OutletPanel {
        platform::TwMaskEdit *useDate = nullptr;        // edt_FB_Use_Date ...
        platform::TwMaskEdit *startTime = nullptr;      // edt_FB_Start_Time ...
        platform::TwEdit *upjang = nullptr;             // edt_FB_Upjang ...
        QPushButton *upjangButton = nullptr;            // bbt_FB_Upjang ...
        platform::TwLabel *upjangName = nullptr;        // wlbl_FB_Upjang ...
        platform::TwEdit *menu = nullptr;               // edt_FB_Menu ...
        QPushButton *menuButton = nullptr;              // bbt_FB_Menu ...
        platform::TwLabel *menuName = nullptr;          // wlbl_FB_Menu ...
        platform::TwNumEdit *normalAmt = nullptr;       // edt_FB_Normal_Amt ...
        platform::TwNumEdit *saleAmt = nullptr;         // edt_FB_Sale_Amt ...
        platform::TwEdit *personCnt = nullptr;          // edt_FB_Person_Cnt ...
        platform::TwNumEdit *panAmt = nullptr;          // edt_FB_Pan_Amt ... (hidden)
        platform::TwEdit *remarks = nullptr;            // the row's remarksControl (hidden)
    };
    std::array<OutletPanel, fai010::kLineKindCount> outletPanels{};
    // The panel of a kind of the outlet shape (asserted).
    OutletPanel &outletPanel(fai010::LineKind kind);
    const OutletPanel &outletPanel(fai010::LineKind kind) const;
    // The three panels by the names their kinds' own rules (the sports
    // gondola, the daily-ski page) and the tests use; a kind added needs none.
    OutletPanel &fb = outletPanels[std::size_t(fai010::LineKind::FoodBeverage)];
    OutletPanel &addUpjang = outletPanels[std::size_t(fai010::LineKind::Ancillary)];
    OutletPanel &sports = outletPanels[std::size_t(fai010::LineKind::Sports)];
    QPushButton *bbt_GonRsv = nullptr;                  // gondola slot picker
    QPushButton *bbt_GonRsvNoSearch = nullptr;          // "곤도라예약조회": the reservation dialog
    // seminar
    platform::TwMaskEdit *edt_Marketing_Use_Date = nullptr;
    platform::TwMaskEdit *edt_Marketing_Start_Time = nullptr;
    platform::TwMaskEdit *edt_Marketing_Use_Time = nullptr;
    platform::TwEdit *edt_Marketing_Upjang = nullptr;
    QPushButton *bbt_Marketing_Upjang = nullptr;
    platform::TwLabel *wlbl_Marketing_Upjang = nullptr;
    platform::TwEdit *edt_Marketing_Menu = nullptr;
    QPushButton *bbt_Marketing_Menu = nullptr;
    platform::TwLabel *wlbl_Marketing_Menu = nullptr;
    platform::TwNumEdit *edt_Marketing_Normal_Amt = nullptr;
    platform::TwNumEdit *wNumEdit13 = nullptr;          // sale amount
    platform::TwEdit *wEdit3 = nullptr;                 // TableSet
    platform::TwEdit *wEdit30 = nullptr;                // persons
    platform::TwEdit *wEdit31 = nullptr;                // hidden remark
    platform::Panel *GroupPointS = nullptr;             // hidden

    // One binding per panel control: the grid column it shows and writes.
    struct LineBinding {
        QWidget *control = nullptr;
        int column = -1;
    };
    const QList<LineBinding> &lineBindings(fai010::LineKind kind) const { return m_bindings[int(kind)]; }
    // The first control of the kind's panel bound to the column titled so.
    QWidget *editorByHint(fai010::LineKind kind, const QString &hint) const;
    // The control of the kind's panel bound to the query column; null for none.
    QWidget *boundControl(fai010::LineKind kind, const char *column) const;
    // The control bound to the kind's first column of the type (its line date, its start time).
    QWidget *boundControl(fai010::LineKind kind, app::CellType type) const;
    // The kind whose edit panel holds the control; -1 for none.
    int panelKindOf(const QWidget *control) const;

    // ---- line editor routines
    void FillLinePanel(fai010::LineKind kind);
    void ClearLinePanel(fai010::LineKind kind);
    void WriteLineField(QWidget *field, fai010::LineKind kind);
    bool LastLineComplete(fai010::LineKind kind) const;
    void CopyGridRows(platform::Grid *source, platform::Grid *target);
    void FocusEditorByHint(fai010::LineKind kind, const QString &hint);
    void bbt_Append_HotelClick(fai010::LineKind kind);
    void bbt_Delete_HotelClick(fai010::LineKind kind);
    void F61Click();
    // "복사" under a kind's grid: the current line appended once more.
    void bbt_Copy_HotelClick(fai010::LineKind kind);
    void F71Click();
    void Grid_Focus(fai010::LineKind kind, int column);
    void rgr_HotelRowChange(fai010::LineKind kind);
    void bbt_Hotel_GubunClick(QPushButton *button);
    void edt_Room_CntChange();
    void edt_Sports_Start_TimeChange(QWidget *changed);
    // The gondola slot picker and reservation dialog (contracts/fai010_gondola.cpp).
    void bbt_GonRsvClick();
    void bbt_GonRsvNoSearchClick();
    // The slot time the picker gave last (empty at first and after the
    // reservation dialog).
    QString gondolaSlotTime() const { return m_gondolaSlotTime; }
    // The reference lines and event orders of the shown contract.
    void bbt_referenceClick();
    void bbt_Order_registClick();
    void wNumEdit13Exit();
    void chkYusNotaxClick(bool checked);
    // The lines of a kind as the last search read them (or the last save wrote them).
    const QList<fai010::LineRecord> &loadedLines(fai010::LineKind kind) const { return m_loadedLines[int(kind)]; }

    // ---- button bar
    QPushButton *bbt_Deposit = nullptr;          // "계약금"
    QPushButton *bbt_Contract_Cancel = nullptr;  // "계약취소"
    QPushButton *bbt_Group_Regist = nullptr;     // "단체등록"
    QPushButton *bbt_Staff_Regist = nullptr;     // "직원등록"
    QPushButton *bbt_Approval = nullptr;         // "결재"
    QPushButton *BitBtn5 = nullptr;              // "계약서출력"
    QPushButton *BitBtn1 = nullptr;              // "계약복사"
    QPushButton *bbtEventMobileCoupon = nullptr;
    QPushButton *bbtMobileCoupon = nullptr;
    QPushButton *bbt_EMail = nullptr;            // opens TfrmFAI012

    // ---- side actions (contracts/fai010_side_actions.cpp)
    // "계약서출력": the shown number handed to the contract print ("FAS020").
    void BitBtn5Click();
    // "단체연회 모바일 발송" ("FEI090") and "여행사 모바일쿠폰발송" ("FEI070"):
    // the shown number handed over; an open tab of either program gives way.
    void bbtEventMobileCouponClick(QPushButton *sender);
    // "직원등록": the shown number handed to the staff and dealer screen.
    void bbt_Staff_RegistClick();
    // "키맨등록": the group and its contact registered (or updated) as a key
    // person of the contract staff member.
    void BitBtn7Click();
    // "계약취소": with the privilege, the cancel is prepared on the screen
    // (no approval date, cancel date today, every line out of use); the
    // next save writes it, Cancel (F8) discards it.
    void bbt_Contract_CancelClick();
    // "계약금" (contracts/fai010_deposit.cpp): the deposit date confirmed
    // (TfrmFAI011, kept for the next deposit), then the payment dialog; its
    // save raises the stored deposit, which the screen then shows.
    void bbt_DepositClick();
    QString depositSaleDate() const { return m_depositSaleDate; }

    // ---- grids by kind
    platform::Grid *lineGrid(fai010::LineKind kind) const { return lineGrids[int(kind)]; }
    // The grid's edge: a row of the kind's grid as a line record, all its
    // rows, and one field of a row set by its name.
    fai010::LineRecord lineRecord(fai010::LineKind kind, int row) const;
    QList<fai010::LineRecord> lineRecords(fai010::LineKind kind) const;
    void setLineField(fai010::LineKind kind, int row, const char *field, const QString &value);
    platform::Grid *overviewGrid(fai010::LineKind kind) const { return overviewGrids[int(kind)]; }

    // ---- state of the shown contract
    QString shownEventNo() const;
    QString loadedConfirmDate() const { return m_loadedConfirmDate; }
    int loadedBlockCancelLength() const { return m_loadedBlockCancelLength; }
    bool isFinishedContract() const { return m_finished; }
    bool canRegisterStaff() const { return m_canRegisterStaff; }
    fai010::ContractBanner *banner() const { return m_banner; }

    // ---- handlers
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtCloseClick() override;
    void bbtSaveClick() override;
    // In edit mode, with the header, the lines, the memos or the
    // attachments differing from what the last search or save left.
    bool hasUnsavedChanges() const override;
    void bbt_AppendClick();
    // A double-click on an attachment name downloads that file through the
    // attachment list dialog (TfrmFAS012), in the chosen transfer type.
    void RealGrid1DblClick(int row);
    // "계약복사": the shown contract becomes a new one, stored by the next save.
    void BitBtn1Click();
    // What the screen shows, as the save checks and writes it.
    fai010::ShownContract shownContract() const;
    qint64 loadedVersion() const { return m_loadedVersion; }
    void bbt_NewClick();
    void bbt_Event_NoClick();
    // The group lookup ("단체번호" button, F1 in the field).
    void bbt_Member_NoClick();
    // "단체등록": the group dialog of the profile.
    void bbt_Group_RegistClick();
    void pgc_MainChange(int index);
    void pgc_MasterChange(int index);
    // The history page of a kind shown (fai010_information_pages.cpp).
    void pgc_SubChange(int index);
    void Level_ApproveChange();
    // "결재": the sign-off of the logged-in approver (contracts/fai010_approval.cpp).
    void bbt_ApprovalClick();
    void cmb_Charge_CodeChange();
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    // The checks of the header fields when they are left (dates).
    virtual void headerFieldExit(QWidget *control);

    // ContractTotal: the sum of the line amounts of every line in use (the
    // rule of app/contract_total.h, over the grids, plus the stored lines in
    // use the grids do not list); the remaining amount follows.
    void ContractTotal();
    // After a search: the stored lines' total by the one rule.
    void showStoredTotal(const QString &eventNo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A profile that draws a number on show puts it into the number field
    // before a handed-over number replaces it.
    void FormShow() override;
    // The line editor of a kind is prepared when its page is shown.
    virtual void prepareLineEditor(fai010::LineKind kind);
    // An information page's list is read every time the page is shown.
    virtual void loadInformationPage(int index);

private:
    const ContractProfile &m_profile;
    // What the profile hides, shows and fixes, once the screen is built.
    void applyProfile();
    // Search: the busy test and its take-over question; false stops the search.
    bool takeOverIfInUse(const QString &eventNo);
    // The caption label of a header row, by the row's container.
    QHash<QWidget *, QLabel *> m_rowCaptions;
    // The header's fields (contracts/fai010_header.h) as made, in the
    // declaration's order: each control made as its entry says, a code with
    // its look-up button and name label.
    struct HeaderControl {
        const fai010::HeaderField *decl = nullptr;
        QWidget *control = nullptr;
        QPushButton *button = nullptr;
        QLabel *nameLabel = nullptr;
    };
    QList<HeaderControl> m_header;
    void makeHeaderControls();
    const HeaderControl &headerField(const char *column) const;
    // The control of the declared field of the column as the layout takes
    // it: of its class (checked), at the layout's fixed width (0: as made).
    template <class W>
    W *headerControl(const char *column, int width = 0);
    struct HeaderCode {
        platform::TwEdit *edit = nullptr;
        QPushButton *button = nullptr;
        platform::TwLabel *name = nullptr;
    };
    // A declared code with its look-up button and name label.
    HeaderCode headerCode(const char *column, int width, int nameMinWidth = 46);
    // A bordered label that shows a value of the contract (emptied by a clear).
    platform::TwLabel *valueLabel(const QString &name, int minWidth);
    // Every declared control placed inside the screen; Tab and Enter walk
    // them as declared.
    void placeHeaderControls();
    app::RecordField headerRecordField(const HeaderControl &field) const;
    // What a header field shows, as the snapshot holds it.
    QString headerValue(const HeaderControl &field) const;
    void buildLayout();
    QWidget *buildSearchPanel();
    QWidget *buildApprovalBar();
    QWidget *buildContractPage();
    QWidget *buildInformationPages();
    QWidget *buildReviseBar();
    QWidget *buildLinePages();
    void buildButtonBar();
    void connectFieldHandlers();
    void connectSideActions();

    void searchContract(const QString &eventNo);
    void clearContract();
    void fillPayLists();
    void loadHeaderFields(const QString &eventNo);
    void loadAttachments(const QString &eventNo);
    void loadLineGrids(const QString &eventNo);
    void showBannerAfterSearch();
    void applyLevelRules();
    void applyRoomBlockRule();
    // The rules every mode switch honours: buttons not offered, the block
    // cancel date, the lock of a finished contract.
    void declareModeRules();
    // What the screen shows now counts as loaded (after a search, New, a save).
    void keepShownAsLoaded();
    void clearLineGrids();
    void releaseMark(const QString &eventNo);
    void setSaveEnabled(bool on);
    void focusLater(QWidget *w);

    // Name fill-in and cascades of the header code fields.
    void groupChanged();
    void market2Changed();
    void contractStaffChanged();
    void dateFromChanged();
    void dateToChanged();
    void recalcPersons();
    void recalcRemaining();
    void openHeaderLookup(platform::TwEdit *field, const QString &title, const QString &sql,
                          const QString &param, bool focusBack);

    // Line editor.
    void buildLinePanel(fai010::LineKind kind, platform::Panel *panel);
    void connectLineEditor();
    void connectCopyButtons();
    // Binds the control to the line field named by its query column.
    void bind(fai010::LineKind kind, QWidget *control, const char *field);
    void lineFieldExit(QWidget *control, fai010::LineKind kind);
    // The query column of the kind's panel field (empty for none) and the
    // line's figures as the panel holds them, for the line model.
    QString boundColumnName(const QWidget *control, fai010::LineKind kind) const;
    fai010::LineFigures lineFigures(fai010::LineKind kind);
    void refreshRevise(fai010::LineKind kind);
    bool lineDateExit(QWidget *control);
    void openCodeLookup(platform::TwEdit *codeField, QLabel *nameLabel, const QString &param, const QString &sql,
                        const QString &title);
    void codeFieldChanged(platform::TwEdit *field);
    void keepLoadedLines();
    // The panel field holding the focus reaches its line now (before an
    // append or a save that leaves the focus where it is).
    void commitFocusedField(int onlyKind = -1);
    bool storedLine(fai010::LineKind kind, int row) const;
    platform::TwMaskEdit *lineDateField(fai010::LineKind kind) const;

    std::array<QList<LineBinding>, fai010::kLineKindCount> m_bindings;
    std::array<QList<fai010::LineRecord>, fai010::kLineKindCount> m_loadedLines;
    std::array<QSet<int>, fai010::kLineKindCount> m_storedSeqs;
    QHash<QPushButton *, std::function<void()>> m_lineLookups;
    QHash<QWidget *, QPushButton *> m_lineF1Buttons;
    // A field already handled by commitFocusedField and the value it then
    // had: leaving it with that value does not handle it again.
    struct CommittedField {
        QPointer<QWidget> control;
        QString value;
    } m_committed;
    fai010::ContractBanner *m_banner = nullptr;
    QList<QLabel *> m_valueLabels;     // labels that show a value of the contract
    QList<QWidget *> m_f1Fields;       // F1 clicks the field's lookup button
    QString m_loadedConfirmDate;
    // The number New drew last: searched, it is recorded and marked although
    // no contract is stored under it yet.
    QString m_drawnEventNo;
    qint64 m_loadedVersion = 0;
    void focusSaveRefusal(const fai010::SaveCheck &check);
    void applySaved(const fai010::SavePlan &plan, const fai010::SaveResult &result);
    // A new contract's save whose COMMIT may have stored it under the
    // number it drew (outcomeUnknown), and the number shown then. The next
    // save reads it back first (settleUnknownSave): a new contract is never
    // saved as new a second time. A search or a copy forgets it.
    fai010::SaveResult m_unknownSave;
    QString m_unknownShownNo;
    // True when the save may go on: nothing was stored. Stored: the stored
    // contract is shown and the clerk told so; cannot be told: said again.
    bool settleUnknownSave();
    void forgetUnknownSave() { m_unknownSave = fai010::SaveResult(); }
    // The lengths of the header's texts and the bounds of its counts.
    void applyInputLimits();
    // A refusal of the header's procedure names its parameters; shown, it
    // names the fields as the screen shows them, and the first one named
    // gets the focus.
    QString refusalAsShown(const QString &message, QWidget **focus) const;
    int m_loadedBlockCancelLength = 0;
    bool m_finished = false;
    bool m_canRegisterStaff = false;
    QString m_depositSaleDate;   // the date last confirmed for a deposit
    // A deposit whose payment was told "저장 여부를 확인하지 못했습니다", of
    // the contract `m_depositInDoubtNo`: what the payment wrote and read
    // (its check, bill and the contract's versions). It is read back when
    // its dialog has closed, and again before the next deposit and the
    // next save of that contract, until it is told (settleDepositInDoubt).
    settlement::PaymentResult m_depositInDoubt;
    QString m_depositInDoubtNo;
    enum class DepositAsked { DialogClosed, NextDeposit, NextSave };
    // True when what is asked for may go on: no deposit in doubt, or it
    // read back as not stored, or as stored before a save (the screen then
    // goes on with the version the deposit wrote). Told stored before a
    // deposit, or still not told, it stops (saying so).
    bool settleDepositInDoubt(DepositAsked asked);
    // The stored deposit shown, as loaded; false when it cannot be read.
    bool showStoredDeposit(const QString &eventNo);
    fai010::ShownContract m_shownAsLoaded;
    bool m_loading = false;
    // Whether the end date was typed (or stored): until then it follows the
    // start date when the start date is left.
    bool m_endDateTyped = false;
    qint64 m_unlistedTotal = 0;   // stored lines in use the grids do not list
    QString m_gondolaSlotTime;
};

} // namespace contracts
