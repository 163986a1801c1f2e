// Takes the screenshots of the back-office point of sale (a bill of two
// lines for a demo banquet), the deferred menu sale (a menu picked, the
// sale typed) and the meal-coupon redemption (yesterday's coupons of a
// leased outlet) on the demo database. Run it under an X server at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/outlet_pos_screenshots docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "outlet_sales/fci030_deferred_menu_sale.h"
#include "outlet_sales/fci090_meal_coupons.h"
#include "outlet_sales/ffi100_back_office_pos.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/screenshots/screenshot_grab.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace outlet_pos_shots {

// Returns the same pointer with its own type, so a caller can write showAt(new X) and still reach
// X's members; the 300 ms wait lets the window be shown and activated before any click or key
// reaches it.
template <class S>
S *showAt(S *s) {
    s->resize(1024, 746);
    s->move(0, 0);
    s->show();
    QApplication::setActiveWindow(s);
    QTest::qWait(300);
    return s;
}

// Clicks the centre of the cell's rectangle inside the viewport, where item views take mouse
// events; with twice set, a double-click follows the single click at the same point.
void clickRow(platform::Grid *g, int row, int column, bool twice = false) {
    QTableView *v = g->view();
    const QPoint at = v->visualRect(v->model()->index(row, column)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
}

// The lowest event number among events with a confirm date; the same event is then typed into both
// sale screens below.
QString demoEvent(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA010MS WHERE CONFIRM_DATE IS NOT NULL"));
    q.open();
    return q.str(QStringLiteral("E"));
}

} // namespace outlet_pos_shots

int main(int argc, char **argv) {
    using namespace outlet_pos_shots;
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    const QString eventNo = demoEvent(database.connection());
    bool ok = true;

    auto *pos = showAt(new outlet_sales::TfrmFFI100);
    // Sent to the window itself, not to a field; the menu rows clicked below have to be in
    // rgr_Menu after this key and the short wait.
    QTest::keyClick(pos, Qt::Key_F3);
    QTest::qWait(100);
    // Each tuple is row, price and count: row 0 at 15000 × 20 and row 1 at 10000 × 5. Each pass
    // picks the menu row by clicking column 7, sets amount and count, then presses the sale
    // button, adding one line per pass.
    for (const auto &[row, price, qty] : {std::tuple{0, 15000, 20}, std::tuple{1, 10000, 5}}) {
        clickRow(pos->rgr_Menu, row, 7);
        pos->edt_Sale_Amt->setValue(price);
        pos->edt_Sale_Qty->setValue(qty);
        QTest::mouseClick(pos->bbt_Sale, Qt::LeftButton);
    }
    // The event number goes in only after both lines are added, and the wait lets the screen react
    // to it before the shot.
    pos->wedt_Event_No->setText(eventNo);
    QTest::qWait(200);
    // The grab runs only when exactly the two lines added above are listed; ok comes last, so a
    // failed earlier shot still lets this one be taken.
    ok = pos->rgr_List->rowCount() == 2 && screenshots::grabToFile(pos, out + QStringLiteral("/ffi100-back-office-pos.png")) && ok;
    delete pos;

    auto *sale = showAt(new outlet_sales::TfrmFCI030);
    QTest::mouseClick(sale->bbtSearch, Qt::LeftButton);
    QTest::qWait(100);
    // A click followed by a double-click on row 1; the check below relies on this filling
    // edt_Menu_Code.
    clickRow(sale->rgrGrid, 1, 1, true);
    sale->edt_Event_No->setText(eventNo);
    sale->edt_sale_amt->setValue(75000);
    sale->edt_Sale_Cnt->setValue(2);
    QTest::qWait(200);
    ok = !sale->edt_Menu_Code->text().isEmpty() &&
         screenshots::grabToFile(sale, out + QStringLiteral("/fci030-deferred-menu-sale.png")) && ok;
    delete sale;

    auto *coupons = showAt(new outlet_sales::TfrmFCI090);
    // Finds the latest sale date of outlet 4001 among sales whose accept member number starts with
    // 7, the same leading digit as the coupon number typed below.
    db::Query y(database.connection(), QStringLiteral("SELECT MAX(SALE_DATE) AS D FROM IA010MS WHERE UPJANG_CODE = '4001' "
                                                      "AND ACCEPT_MEMBER_NO LIKE '7%'"));
    y.open();
    coupons->med_From_Date->setValue(y.str(QStringLiteral("D")));
    coupons->wedt_Upjang_Code->setText(QStringLiteral("4001"));
    coupons->edt_Coupon->setText(QStringLiteral("700000000"));
    QTest::qWait(200);
    ok = coupons->rgrGrid->rowCount() > 0 &&
         screenshots::grabToFile(coupons, out + QStringLiteral("/fci090-meal-coupons.png")) && ok;
    delete coupons;
    return ok ? 0 : 1;
}
