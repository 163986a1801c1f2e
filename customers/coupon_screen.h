#pragma once
// The frame both mobile-coupon screens share: the banquet field with its
// lookup button and name label, "모바일 쿠폰 발송" on the button row, the
// banquet's lines in rgrGrid, under them the coupon grid and the history
// grid "모바일 쿠폰 히스토리", and the send panel pan_Mobille (titled
// "모바일쿠폰 바코드 발송", hidden until opened) beside them. Nothing is
// saved through the template: Save, New and Delete are hidden; the panel's
// send writes.
#include "app/zzi080_grid_edit.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace db {
class DbError;
class Query;
}
namespace platform {
class Grid;
class Panel;
class TwEdit;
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

    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void edt_Event_NoChange();
    void bbt_eventClick();
    // The handlers each screen gives; the frame binds the grids and the button to them.
    virtual void bbtMobileClick() = 0;
    virtual void rgrGridRowChange() = 0;
    virtual void rgrGridDblClick() = 0;
    virtual void rgrGridDetailRowChange() = 0;
    // Also the history grid's double click.
    virtual void rgrGridDetailDblClick() = 0;

protected:
    // The panel's field rows go here, below its title (row 0).
    QGridLayout *panelLayout() const { return m_panelLayout; }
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
    QGridLayout *m_panelLayout = nullptr;
    bool m_loading = false;
};

} // namespace customers::coupons
