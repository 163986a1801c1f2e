#pragma once
// FAS060 "단체연회 객실 예약사항 조회": the room lines of the banquet
// contracts by acceptance date, check-in date, banquet and group, with the
// outlets' answer and the room the front desk assigned; a double click opens
// the banquet's room assignments (TfrmFAS061). Prints through TfrmFAP060.
#include "app/fzp001_print_base.h"
#include "app/fzs010_list_screen.h"

class QLabel;

namespace operations {

class TfrmFAS060;

class TfrmFAP060 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFAP060();
    // Runs the screen's list query with the values of its search fields.
    void load(TfrmFAS060 &screen);
};

class TfrmFAS060 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFAS060(QWidget *parent = nullptr);

    QLineEdit *wedt_Event_No = nullptr;
    QLineEdit *edt_Member_No = nullptr;
    QList<QLineEdit *> dateFields;   // acceptance from, to, check-in from, to
    QList<QLabel *> weekdayLabels;
    QLabel *lblHint = nullptr;

    void bbtSearchClick() override;
    void bbtCancelClick() override;
    void edtExit(QWidget *control) override;
    void RealGrid10DblClick(int row);

    // A modal dialog shown by the double click (tests replace it).
    std::function<void(QDialog &)> showModal;
};

} // namespace operations
