#pragma once
// FCS010 "기타업장(임대업장 포함) 매출 조회/출력": the sales that the DOZ,
// leased or other outlets made to banquets in a period, by kind of payment,
// with the commission kept back and the event's total charged to the group.
// A double-click opens the commission dialog TfrmFCS011 (FC010MS through
// PR_FC011MS_01); Print and Preview print one outlet's sales (TfrmFCP010);
// Excel writes the list ("FCS010").
//
// The four kinds are one declaration: the kind chosen selects its branch of
// the query and of the outlet lookup. A bill of the leased or other outlets
// stands under a pay code with the part of it paid that way. A stored
// commission of an outlet, day and event stands once, on the first bill
// listed of that group (lowest POS and bill number), 0 on its other bills;
// without one the commission is 5 % (leased) or 10 % (the others) of the
// amount in whole won, halves up.
#include "app/fzp001_print_base.h"
#include "app/fzs010_list_screen.h"
#include "app/zzh000_dialog_base.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace platform {
class TwCombo;
class TwMaskEdit;
class TwNumEdit;
} // namespace platform

namespace outlet_sales {

// Codes of the kinds in "* 업장구분".
inline constexpr const char *kFcs010Doz = "DOZ";
inline constexpr const char *kFcs010Leased = "LEASE";
inline constexpr const char *kFcs010Other = "ETC";
inline constexpr const char *kFcs010All = "ALL";

class TfrmFCS010 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFCS010(QWidget *parent = nullptr);

    // The grid's columns.
    enum Column { cUpjangCode, cUpjangName, cSaleDate, cEventNo, cEventName, cMemberName, cPayName, cSaleAmt,
                  cCommission, cDeferredAmt };

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QLabel *wlb_From_Yoil = nullptr;
    QLabel *wlb_To_Yoil = nullptr;
    platform::TwCombo *cmb_Upjang_Gubun = nullptr;
    QLineEdit *edt_Upjang_No = nullptr;
    QPushButton *bbt_Upjang_No = nullptr;
    QLabel *wlb_Upjang_No = nullptr;
    platform::TwCombo *cmb_Pay_Gubun = nullptr;
    platform::Grid *RealGrid1 = nullptr;   // the list base's grid

    void FormShow() override;
    void bbtSearchClick() override;
    void edtExit(QWidget *control) override;
    void RealGrid1DblClick();

private:
    TfrmFCS010(QWidget *parent, const std::shared_ptr<QPointer<platform::TwCombo>> &kind);
    // True for an empty date or one the database knows (its weekday shown);
    // otherwise the plain message "일자가 잘못되었습니다." and false.
    bool checkDate(platform::TwMaskEdit *date, QLabel *weekday);
};

// "수수료 등록": the commission of an outlet's sales to an event on a day.
// OK stores it through PR_FC011MS_01 in a transaction of its own and closes
// the dialog only after the commit; a refusal is shown and the dialog keeps
// what was typed.
class TfrmFCS011 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    TfrmFCS011(const QString &upjangCode, const QString &saleDate, const QString &eventNo, qint64 saleAmt,
               QWidget *parent = nullptr);

    platform::TwNumEdit *edt_Commission = nullptr;

    // The commission stored (valid once the dialog closed with OK).
    qint64 commission() const;

    void bbtOKClick() override;

private:
    QString m_upjang, m_date, m_event;
    qint64 m_saleAmt = 0;
};

// The print of one outlet's sales in the period: one row per day, event and
// settlement kind, "후불" the parts of its bills charged to the group and
// "직불" the parts paid otherwise (a bill paid both ways stands in both with
// its part), the commission as the list's (a stored one once per outlet,
// day and event, else 10 % of the part).
class TfrmFCP010 : public app::TfrmFZP001 {
    Q_OBJECT
public:
    TfrmFCP010();
    // Reads the outlet's sales of the period ("YYYYMMDD", either empty for open).
    void load(const QString &upjangCode, const QString &dateFrom, const QString &dateTo);

    platform::print::Band *qrbSummary = nullptr;
    platform::print::Element *qrlSaleTotal = nullptr;         // filled by the screen, not printed
    platform::print::Element *qrlCommissionTotal = nullptr;   // filled by the screen, not printed
};

} // namespace outlet_sales
