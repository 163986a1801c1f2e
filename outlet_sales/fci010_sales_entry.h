#pragma once
// TfrmFCI010 ("기타업장(임대업장포함) 매출등록"): the sales that a leased or
// another outlet made to a banquet on one day. The search lists the event's
// lines of that date at the outlet; "신규(F4)" adds a line, which the line
// editor beside the grid fills (menu, price, quantity, pay kind); each new
// line is a bill of its own.
//
// Two modes, chosen in "업장선택" before the search:
// - "임   대" (leased outlets): Save writes every new line as its own bill
//   with one payment of its amount, direct (110) or charged to the group
//   (150), in one transaction; a stored line can be deleted.
// - "기   타" (other outlets, type 60): the day is today; "결재" pays the
//   current line through the payment dialog (settlement::TfrmFDH010), which
//   writes the line, its point-of-sale line and its payments in one
//   transaction of its own; "결재취소" takes a paid line back (not a bill
//   paid by card). Save only leads to "결재".
//
// Bill numbers shown for new lines are provisional: the transaction that
// writes a line draws its final number (db::drawBillNo), and the grid shows
// it after the commit. A failed save
// keeps every line and mark; after a commit or a payment the paid total is
// read again from the payments.
//
// The twin screen TfrmFCI020 (the tenant's staff number chooses the outlet)
// is this screen with the profile's differences.
#include "app/fzi010_input_screen.h"
#include "outlet_sales/sales_of_day.h"
#include "settlement/payment_save.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace app {
class RowEditor;
}
namespace platform {
class Grid;
class Panel;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;
class TwNumLabel;
} // namespace platform

namespace outlet_sales {

struct StoredLineKey;

class TfrmFCI010 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFCI010(QWidget *parent = nullptr);

    // Search panel.
    platform::TwMaskEdit *msk_Sale_Date = nullptr;
    platform::TwLabel *wlbl_Sale_Date_Name = nullptr;
    platform::TwEdit *edt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    platform::TwLabel *wlbl_Upjang_Name = nullptr;
    platform::TwEdit *edt_Event = nullptr;
    QPushButton *bbt_Event = nullptr;
    platform::TwLabel *wlbl_Event = nullptr;
    QGroupBox *rdo_Upjang_Gubun = nullptr;
    QRadioButton *rdo_Leased = nullptr;   // "임   대"
    QRadioButton *rdo_Other = nullptr;    // "기   타"
    QCheckBox *chk_DirectYN = nullptr;
    platform::TwCombo *cmb_Bill_No = nullptr;   // hidden, "전체"
    // The twin's tenant staff number and name (nullptr in this screen).
    platform::TwEdit *edtGUBUN = nullptr;
    platform::TwLabel *wlbNAME = nullptr;

    // Lines grid and the hidden grid of removed lines.
    platform::Grid *RealGrid1 = nullptr;
    platform::Grid *RemovedLinesGrid = nullptr;

    // Line editor.
    platform::Panel *Panel1 = nullptr;
    QLabel *Pan_Message = nullptr;
    platform::Panel *pan_Item1 = nullptr, *pan_Item2 = nullptr, *pan_Item3 = nullptr, *pan_Item4 = nullptr;
    platform::Panel *pan_Pay = nullptr;
    platform::TwMaskEdit *msk_Sale = nullptr;
    platform::TwLabel *wlbl_Sale = nullptr;
    platform::TwEdit *edt_Upjang = nullptr;
    QPushButton *bbt_Upjang = nullptr;
    platform::TwLabel *wlbl_Upjang = nullptr;
    platform::TwEdit *edt_Event_No = nullptr;
    QPushButton *bbt_Event_No = nullptr;
    platform::TwLabel *wlbl_Event_Name = nullptr;
    platform::TwEdit *edt_Group_No = nullptr;
    QPushButton *bbt_Group_No = nullptr;
    platform::TwLabel *wlbl_Group_Name = nullptr;
    platform::TwLabel *wlbl_Bill_No = nullptr;
    platform::TwLabel *wlbl_Seq_No = nullptr;
    platform::TwCombo *cmb_Sale_YN = nullptr;
    platform::TwEdit *edt_Menu_Code = nullptr;
    QPushButton *bbt_Menu_Code = nullptr;
    platform::TwLabel *wlbl_Menu_Name = nullptr;
    platform::TwNumEdit *edt_Unit_Amt = nullptr;    // the menu's list price
    platform::TwNumEdit *edt_Sale_Amt = nullptr;    // "판    촉": the line's unit price
    platform::TwNumEdit *edt_Sale_Cnt = nullptr;
    platform::TwNumEdit *edt_Use_Amt_Tot = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    platform::TwCombo *cmb_Pay_Code = nullptr;
    platform::TwNumLabel *wlbl_Cash_Amt = nullptr, *wlbl_Card_Amt = nullptr, *wlbl_Easy_Amt = nullptr,
                         *wlbl_Group_Hubul = nullptr;
    QPushButton *bbt_Pay = nullptr;
    QPushButton *bbt_Pay_Back = nullptr;
    platform::TwNumLabel *wlbl_Tot_Amt = nullptr;    // "결재총액"
    platform::TwNumLabel *wlbl_Paid_Amt = nullptr;   // "정산총액"

    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;

    app::RowEditor *rows() const { return m_rows; }
    // The mode of the last search: true for "기   타".
    bool otherMode() const { return m_other; }

    // Handlers.
    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtAddClick();
    void bbtDeleteClick();
    void bbt_PayClick();
    void bbt_Pay_BackClick();
    void edtExit(QWidget *control) override;
    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;
    bool hasUnsavedChanges() const override;

    // Texts.
    static const QString kSaleLineTitles[];   // the 21 column titles

protected:
    // What the twin screen changes.
    struct Profile {
        bool byStaffNumber = false;   // the outlet follows the tenant's staff number
    };
    TfrmFCI010(Profile profile, QWidget *parent);
    void buildSearchConditions();

private:
    void buildLayout();
    void buildEditor(QWidget *host);
    void bindLookups();
    void openEventLookup();
    void openOutletLookup();
    void openMenuLookup();
    // The editor's values written into the current line as leaving the
    // focused field would, with the line's amount, menu data and pay code.
    void commitEditor();
    void syncLine(int row);
    // The current line's pay choice, and its fields read-only when stored.
    void showCurrentLine();
    void refreshLabels(QWidget *source);
    qint64 provisionalBillNo() const;
    void sumLineAmounts();
    void readPaidTotal();
    void setTotals(qint64 total, qint64 paid);
    void removeCurrentLine(bool stored);
    bool removeStored(const QString &gubun, const StoredLineKey &key);
    void reloadLines();
    // The search's lines of the event, date and outlet, each with the pay
    // codes of its bill as stored.
    void loadStoredLines();
    bool currentQuantityMissing();
    QStringList lineCells(int row) const;
    // The line of the row as the payment dialog takes it.
    settlement::SaleLine saleLineOf(int row) const;
    bool isStored(int row) const;
    // A save told "저장 여부를 확인하지 못했습니다" (Save's, or a payment's
    // whose dialog was closed after it) is asked again first: true when
    // the save may go on (nothing pending, or it was not stored). `quiet`:
    // a pending one that still cannot be told is not said again.
    bool settleUnsureSave(bool quiet = false);

    Profile m_profile;
    app::RowEditor *m_rows = nullptr;
    bool m_other = false;
    QString m_searchEvent, m_searchDate, m_searchUpjang;
    // The last save or payment whose outcome could not be told, and its
    // bills; the last removal or cancellation of a stored line alike.
    db::UnsettledSave m_unsure;
    db::UnsettledSave m_unsureRemoval;
    // The pay codes of the searched day's bills, for the lines loaded.
    QHash<qint64, QString> m_billPayCodes;
};

} // namespace outlet_sales
