#pragma once
// The package meal coupons at the leased outlets.
//
// TfrmFCI090: a leased outlet redeems a coupon by typing its number or
// reading its barcode (checked at the tenth character); PR_FCI090MS_01
// checks it (registered, not used at a leased outlet within 365 days, valid,
// a package coupon) and writes its point-of-sale line, or refuses with the
// reason, shown in a box and in red under the field. A double-click on a
// coupon line of the list removes it. A COMMIT that failed is checked by
// the coupon's lines: stored is told saved; one that cannot be told says so
// and the same coupon's next try asks the database again first.
//
// TfrmFCS091: coupon use per leased outlet over a period, and the report
// "임대업장식사쿠폰이용내역.mrd" of the selected outlet beside the list.
#include "app/report_url.h"
#include "app/zzi080_grid_edit.h"
#include "outlet_sales/sales_of_day.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace platform {
class ReportViewer;
class TwEdit;
class TwMaskEdit;
}

namespace outlet_sales {

class TfrmFCI090 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFCI090(QWidget *parent = nullptr);

    // Search panel.
    platform::TwEdit *wedt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    QLabel *wlbl_Upjang_code = nullptr;
    platform::TwMaskEdit *med_From_Date = nullptr;
    QLabel *wlb_From_Yoil = nullptr;
    // Coupon panel.
    platform::TwEdit *edt_Coupon = nullptr;
    QLabel *lbl_Error = nullptr;
    QToolButton *bbt_InfoUpdate = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbt_Upjang_CodeClick();
    void wedt_Upjang_CodeChange();
    void edt_CouponChange();
    void bbt_InfoUpdateClick();
    void rgrGridDblClick();

    static const QString &PromptText();

private:
    void showRefusal(const QString &text);
    void afterWrite();
    // Posts ("I") or removes ("D") through PR_FCI090MS_01; true when stored
    // (or found stored by an earlier try's check), false when refused or
    // not known (told).
    bool write(const QString &gubun, const QString &saleDate, const QString &outlet, const QString &coupon);
    bool m_posting = false;
    db::UnsettledSave m_unsure;
};

class TfrmFCS091 : public app::TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmFCS091(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    QLabel *wlb_From_Yoil = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QLabel *wlb_To_Yoil = nullptr;
    platform::ReportViewer *Rdviewer401 = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void rgrGridRowChange();

    // The report of an outlet's coupon use in the period.
    static QString CouponUseReportUrl();
    static app::ReportParams CouponUseReportParams(const QString &from, const QString &to, const QString &outlet);

private:
    void openReport();
    bool m_loading = false;
};

} // namespace outlet_sales
