#pragma once
// The frame both mobile-coupon screens share: the banquet field with its
// lookup button and name label, "모바일 쿠폰 발송" on the button row, the
// banquet's lines in rgrGrid, under them the coupon grid and the history
// grid "모바일 쿠폰 히스토리", and the send panel pan_Mobille (titled
// "모바일쿠폰 바코드 발송", hidden until opened) beside them. Nothing is
// saved through the template: Save, New and Delete are hidden; the panel's
// send writes.
//
// The send panel's fields every coupon has (user, use period, mobile,
// remarks and the two buttons) are made here; each screen lays them out
// with its own fields through the panel rows, and sends through its own
// procedure with sendThrough().
#include "app/zzi080_grid_edit.h"
#include "db/commit_check.h"

#include <functional>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class DbError;
class Query;
class StoredProc;
} // namespace db
namespace platform {
class Grid;
class Panel;
class TwEdit;
class TwMaskEdit;
} // namespace platform

namespace customers::coupons {

class CouponScreen : public app::TfrmZZI080 {
    Q_OBJECT
public:
    CouponScreen(const app::GridEditDecl &lines, const QList<platform::GridColumn> &coupons,
                 const QList<platform::GridColumn> &history, QWidget *parent);

    platform::TwEdit *edt_Event_No = nullptr;
    QPushButton *bbt_event = nullptr;
    QLabel *wlbl_name = nullptr;
    QPushButton *bbtMobile = nullptr;
    platform::Grid *rgrGridDetail = nullptr;
    platform::Grid *rgrGridHistory = nullptr;
    platform::Panel *pan_Mobille = nullptr;
    // Send panel fields of every coupon.
    platform::TwEdit *edt_User = nullptr;
    platform::TwMaskEdit *edt_DateFrom = nullptr;
    platform::TwMaskEdit *edt_DateTo = nullptr;
    platform::TwEdit *edt_MmsMobileNo = nullptr;
    QPlainTextEdit *MemoRemarks = nullptr;
    QPushButton *bbt_MmsSend = nullptr;
    QPushButton *bbt_MmsClose = nullptr;

    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void edt_Event_NoChange();
    void bbt_eventClick();
    // Opens the panel for a new coupon of the current line.
    void bbtMobileClick();
    void rgrGridRowChange();
    void rgrGridDetailRowChange();
    void bbt_MmsCloseClick();
    // The handlers each screen gives; the frame binds the grids and the buttons to them.
    virtual void rgrGridDblClick() = 0;
    // Also the history grid's double click.
    virtual void rgrGridDetailDblClick() = 0;
    virtual void bbt_MmsSendClick() = 0;

protected:
    // The coupons of the current line (the history of the first made
    // current), the history of the current coupon, and the panel opened for
    // a new coupon of the current line.
    virtual void loadCoupons() = 0;
    virtual void loadHistory() = 0;
    virtual void openNewCoupon() = 0;

    // The panel's rows, below its title (row 0), top to bottom: a caption
    // with its field over `span` columns, two captions with their fields, a
    // field without caption, the use period, and last the buttons.
    void addPanelRow(const QString &caption, QWidget *field, int span = 3, Qt::Alignment captionAlignment = {});
    void addPanelPair(const QString &caption, QWidget *field, const QString &caption2, QWidget *field2);
    void addPanelField(QWidget *field);
    void addPanelPeriod();
    void finishPanel();

    // The template search of the lines with the panel closed and the other
    // grids emptied; the first line's coupons are loaded.
    void searchLines();
    // True, after the box, when the coupon's period (`to`) is over: an ended
    // coupon is not sent again.
    bool refusesEnded(const QString &to);
    // The send checks of the user's name, the mobile number and the period.
    void checkUserName();
    void checkMobile();
    void checkPeriod();
    // Writes through the procedure in one transaction: the shared fields
    // (AUSENAME, AFROMDATE, ATODATE, AMOBILENO, AREMARKS) and who sends,
    // `fill` sets the rest. Then the status bar says so, the panel closes
    // and the coupons are read again; a failure shows the server's text and
    // leaves the panel open as it was.
    // `stored` is the read of what the procedure writes (its pictures are
    // taken here): a COMMIT that may have written is read back.
    void sendThrough(const QString &procName, db::StoredRows stored,
                     const std::function<void(db::StoredProc &)> &fill);
    // Fills a grid while its row-change handlers stay quiet.
    void loadQuietly(platform::Grid *grid, db::Query &q);
    // Runs the template search while the row-change handlers stay quiet.
    void searchQuietly();
    bool loading() const { return m_loading; }
    // The send panel's error box and focus, then the silent end.
    [[noreturn]] void refuse(const QString &text, QWidget *field);
    // A failed send: the box with the server's text; the panel stays open.
    void showSendFailure(const db::DbError &error);
    virtual void closePanel();

private:
    db::UnsettledSave m_unsettled;   // a send that could not be told
    QGridLayout *m_panelLayout = nullptr;
    int m_panelRow = 1;
    bool m_loading = false;
};

} // namespace customers::coupons
