#pragma once
// FAS040 "업장 예약현황 조회": the booking board of the food and beverage,
// ancillary and sports outlets: one row per outlet and day, one column per
// starting hour, each cell the number of banquet lines starting then; a
// click lists those lines below. Reads only.
#include "app/fzi010_input_screen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class Grid;
}

namespace operations {

class TfrmFAS040 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFAS040(QWidget *parent = nullptr);

    QComboBox *cmb_Upjang_Type = nullptr;
    QLineEdit *wedt_Upjang_Code = nullptr;
    QPushButton *bbt_Upjang_Code = nullptr;
    QLabel *wlbl_Upjang_Code = nullptr;
    QLineEdit *med_From_Date = nullptr;
    QLineEdit *med_To_Date = nullptr;
    QPushButton *bbtPreview = nullptr;
    QPushButton *bbtTotalView = nullptr;
    platform::Grid *rgr_Main = nullptr;
    platform::Grid *rgr_Sub = nullptr;

    // The outlet type of the chosen item ("30") and the line kind it counts ("1").
    QString outletType() const;
    QString funcCode() const;

    void FormShow() override;
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void cmb_Upjang_TypeChange();
    void bbt_Upjang_CodeClick();
    void wedt_Upjang_CodeChange();
    void rgr_MainClick(int row, int column);
    void bbtPreviewClick();
    void bbtTotalViewClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_firstHour = 3;   // the column of "00"
};

// The band colour of an hour column ("00" to "23").
QColor HourBandColor(int hour);

} // namespace operations
