#pragma once
// TfrmFDI030 ("매출조정"): moves sales bills posted to the wrong banquet onto
// another banquet, a whole bill (voucher) at a time. The bills of the source
// event are listed above, the target's below; "매출조정" moves the current
// bill down (drawn red until saved), Save hands every moved bill to
// PR_FDI030_1 in one transaction.
//
// The target is fixed when it is loaded (Enter in its field or its lookup):
// a field that no longer shows the loaded target refuses both the move and
// the save, and a target without a group is refused. After a save the moved
// rows belong to the target, so a second save sends nothing. Bills leaving
// an event that has taken settlement payments are saved only after the
// clerk agreed, asked with the event and the amount received; a payment
// made meanwhile asks again with the amount as it is at the save. A bill
// charged to the group whose move would leave the source's settlement above
// its charges is refused (by the procedure, db::ChargeGuard): the counter
// reverses first. The COMMIT is checked by the moved bills' rows.
#include "app/fzi010_input_screen.h"
#include "settlement/inquiry_support.h"

#include <QHash>
#include <QList>
#include <QStringList>

class QPushButton;

namespace platform {
class Grid;
class TwNumEdit;
} // namespace platform

namespace settlement {

class TfrmFDI030 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFDI030(QWidget *parent = nullptr);

    // Search panel.
    inquiry::EventField wedt_Event_No_From;
    platform::TwNumEdit *edt_Amt_From = nullptr;
    platform::TwNumEdit *edt_Amt_To = nullptr;
    inquiry::DateField edt_Sale_Date_From;
    platform::TwEdit *edt_Upjang_Code_From = nullptr;
    QPushButton *bbt_Upjang_Code_From = nullptr;
    platform::TwLabel *lbl_Upjang_Name_From = nullptr;
    // Bills and the target panel.
    platform::Grid *rgr_From_Sale = nullptr;
    platform::Grid *rgr_To_Sale = nullptr;
    inquiry::EventField wedt_Event_No_To;
    platform::TwLabel *lbl_Member_No = nullptr, *lbl_Member_Name = nullptr;
    inquiry::DateField edt_Date_From, edt_Date_To;
    platform::TwLabel *lbl_Emp_Name = nullptr, *lbl_Person_Cnt = nullptr;
    QPushButton *bbt_Adjust = nullptr;
    platform::TwLabel *lbl_Note = nullptr;

    bool edt_KeyPress(QWidget *control, QKeyEvent *event) override;
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtAdjustClick();
    // Loads the target panel and the target's bills for the number in the field.
    void loadTarget();

    // The grids' columns: hidden event, date, hidden outlet code, outlet, POS, bill, amount.
    enum Column { ColEvent, ColDate, ColUpjang, ColUpjangName, ColPos, ColBill, ColAmt };

private:
    bool targetStands(QString &refusal) const;
    // One transaction: the events locked, the sources' received amounts
    // compared with what the clerk agreed to (ReceivedChanged when one is
    // more now), every moved bill sent (each refused when it would take a
    // source's charges below what was settled). Throws db::DbError.
    void saveMoves(const QList<int> &moved, const QStringList &sources, const QHash<QString, qint64> &agreed);
    struct Target {
        QString eventNo, eventName, memberNo;
        bool closed = false;   // FINISH_DATE set: settled and closed
    } m_target;
    // The searched source event, and whether it is closed.
    QString m_sourceEvent;
    bool m_sourceClosed = false;
};

} // namespace settlement
