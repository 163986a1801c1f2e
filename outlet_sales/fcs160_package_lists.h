#pragma once
// The package lists, read-only grids with an Excel button.
//
// TfrmFCS160 ("패키지 예약 조회"): package reservations (accept numbers of
// ten characters beginning "53", not cancelled "C" nor "N") per stay day,
// the package price split into rooms, food and beverage (the package's
// leased-outlet amounts) and the rest, times the rooms.
//
// TfrmFCS170 ("패키지 실적 조회"): what package guests consumed per sale
// day, package and room, pivoted into columns by outlet; the outlets of each
// column are code lists of the site settings ([Site] Package...Outlets).
#include "app/zzi080_grid_edit.h"

class QPushButton;

namespace platform {
class TwMaskEdit;
}

namespace outlet_sales {

class PackageList : public app::TfrmZZI080 {
    Q_OBJECT
public:
    PackageList(QWidget *parent, const app::GridEditDecl &decl, const QString &caption, const QString &excelName);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QPushButton *bbtExcel = nullptr;

    void FormShow() override;
    void bbtSearchClick() override;
    virtual void bbtExcelClick();

protected:
    // Binds the screen's own parameters before the search.
    virtual void bindExtra() {}

private:
    QString m_excelName;
};

class TfrmFCS160 : public PackageList {
    Q_OBJECT
public:
    explicit TfrmFCS160(QWidget *parent = nullptr);
    static QString ReservationsSql();
};

class TfrmFCS170 : public PackageList {
    Q_OBJECT
public:
    explicit TfrmFCS170(QWidget *parent = nullptr);
    // The results query over the outlet lists of the settings; `params`
    // receives the value of each list placeholder.
    static QString ResultsSql(QList<QPair<QString, QString>> &params);

protected:
    void bindExtra() override;
};

} // namespace outlet_sales
