#pragma once
// The room-package sales reports, read from the room module's reservations:
//  - FIS010: the "53" packages of the reservations checked in over a period,
//    summed per package family (a stay counts its nights, each amount of
//    the package's outlet amounts times the nights), with the breakdown of
//    the family under the current row;
//  - FIS011: the "52" room packages summed per package and hotel from the
//    reservation days (each day counts its rooms; room and package amounts
//    per room), with the day lines of the current package, footer sums;
//  - FIS020: the "53" packages by package, hotel, room type, guest type and
//    season in room nights (each reservation day counts its rooms, its room
//    rate and package price per room once).
// A stay choice (all, checked in, reserved) and the period of check-in
// filter all three; cancelled reservations never count.
#include "app/fzs010_list_screen.h"
#include "reports/fhs_staff_grids.h"

class QLabel;

namespace platform {
class Grid;
class TwCombo;
class TwMaskEdit;
} // namespace platform

namespace reports {

// The summary of FIS010 and FIS011 with the breakdown of its current row.
class PackageSummaryGrid : public PerformanceGrid {
    Q_OBJECT
public:
    PackageSummaryGrid(QWidget *parent, const QString &programId, const QString &caption, const app::GridEditDecl &decl,
                       const QString &detailSql, const QList<platform::GridColumn> &detailColumns);

    platform::TwMaskEdit *wmeDateFrom = nullptr;
    platform::TwMaskEdit *wmeDateTo = nullptr;
    platform::TwCombo *wcbYN = nullptr;
    platform::Grid *rgrPkgDetail = nullptr;
    QPushButton *bbt_PkgPrint = nullptr;

    // The values the search binds: "YYYYMMDD" twice and the stay value
    // (empty, "Y" or "N").
    QString dateFrom() const;
    QString dateTo() const;
    QString stayValue() const;
    // The breakdown's query (its :PKG_KEY the summary row's package key).
    const QString &detailSql() const { return m_detailSql; }

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void rgrGridRowChange();
    virtual void bbt_PkgPrintClick() = 0;

protected:
    // A titled strip over a grid ("패키지별 집계" with its Print button).
    QWidget *gridTitle(const QString &title, QPushButton *button);
    // The current summary row's package key; empty without a row.
    QString currentPackage() const;
    // Called after each search (the breakdown loaded when it found rows).
    virtual void searched() {}

private:
    void loadDetail();
    QString m_detailSql;
    bool m_loading = false;
};

class TfrmFIS010 : public PackageSummaryGrid {
    Q_OBJECT
public:
    explicit TfrmFIS010(QWidget *parent = nullptr);
    QPushButton *bbt_PkgDetailPrint = nullptr;
    void bbt_PkgPrintClick() override;
    void bbt_PkgDetailPrintClick();
};

class TfrmFIS011 : public PackageSummaryGrid {
    Q_OBJECT
public:
    explicit TfrmFIS011(QWidget *parent = nullptr);
    void bbt_PkgPrintClick() override;
    void bbtCancelClick() override;

protected:
    void searched() override;
};

class TfrmFIS020 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFIS020(QWidget *parent = nullptr);
    platform::TwMaskEdit *edt_Accept_From = nullptr;
    platform::TwMaskEdit *edt_Accept_To = nullptr;
    platform::TwCombo *wcbYN = nullptr;
    QLabel *wlbl_Accept_From = nullptr;
    QLabel *lbl_Unit = nullptr;

    void FormShow() override;
    void edt_Accept_FromChange();
};

} // namespace reports
