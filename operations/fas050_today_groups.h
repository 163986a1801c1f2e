#pragma once
// FAS050 "금일 단체 현황": the confirmed banquets in progress on one day with
// their lines side by side per kind, the rooms taken in the three hotels and
// the day's remark (the only thing it writes, through PR_FAS051_01); the
// day's list in print (TfrmFAP050) and a range of days to Excel.
#include "app/fzp001_print_base.h"
#include "app/fzs010_list_screen.h"
#include "app/zzh000_dialog_base.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace db {
class Connection;
}

namespace operations {

// The remarks dialog: one text box, preset by the caller.
class TfrmFAS051 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS051(QWidget *parent = nullptr);
    QPlainTextEdit *mem_Remarks = nullptr;
};

// The date range of the Excel export; Enter in the first moves to the second.
class TfrmFAS052 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS052(QWidget *parent = nullptr);
    QLineEdit *med_From_Date = nullptr;
    QLineEdit *med_To_Date = nullptr;
    QString fromDate() const;
    QString toDate() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The texts of one banquet's lines, numbered per kind by text and line
// number and joined on that number: one row per number, the kinds (rooms,
// food and beverage, ancillary, sports, seminar) side by side.
enum class DetailUse { Screen, Print, Excel };
QList<QStringList> TodayDetailRows(db::Connection &c, const QString &eventNo, DetailUse use);

class TfrmFAS050;

class TfrmFAP050 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFAP050();
    void load(TfrmFAS050 &screen);
    platform::print::Band *qrbSubDetail = nullptr;
    platform::print::Band *qrbSummary = nullptr;
    platform::print::DataTable cdsDetail;
};

class TfrmFAS050 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS050(QWidget *parent = nullptr);

    QLineEdit *med_From_Date = nullptr;
    QLabel *wlbl_Yoil = nullptr;
    platform::Grid *RealGrid1 = nullptr;   // the list
    platform::Grid *RealGrid2 = nullptr;   // the lines of its current banquet
    platform::Grid *rgr_Excel = nullptr;   // hidden, for the range export
    QPushButton *bbtRemarks = nullptr;

    QString boardDate() const;
    QString remark() const { return m_remark; }
    // The room counts of the three hotels (B/H, F/H, H/H), as printed.
    QStringList roomCounts() const { return m_roomCounts; }

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void bbtExcelClick() override;
    void bbtRemarksClick();
    void RealGrid1RowChange();

    // The dialogs run through these (tests answer them).
    std::function<bool(TfrmFAS051 &)> runRemarks;
    std::function<bool(TfrmFAS052 &)> runRange;

private:
    void fillDetail();
    QString m_remark;          // as stored
    QString m_unsavedRemark;   // typed, not saved: offered at the next opening
    bool m_hasUnsaved = false;
    bool m_detailFilled = false;
    QStringList m_roomCounts;
};

} // namespace operations
