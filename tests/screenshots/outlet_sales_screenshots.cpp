// Takes the screenshots of the outlet-sales screens on the demo database.
// Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/outlet_sales_screenshots docs/screenshots
//
// (one command line).
#include "db/query.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci080_leased_staff.h"
#include "outlet_sales/fcs010_outlet_sales_list.h"
#include "outlet_sales/fcs160_package_lists.h"
#include "outlet_sales/fcs_report_viewers.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

// Grabs the frame rectangle from the whole screen, so the window frame is in the picture; prints
// wrote or FAILED with the path and returns whether the save worked.
bool grab(QWidget *w, const QString &path) {
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = w->frameGeometry();
    const bool ok = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Unlike a pointer-returning helper, this one returns nothing, so each caller keeps its own typed
// pointer.
void showAt(QWidget *w) {
    w->resize(1024, 746);
    w->move(0, 0);
    w->show();
    QApplication::setActiveWindow(w);
    QTest::qWait(300);
}

// The leased coffee shop's lines of the demo banquet, and a new line typed.
bool salesEntry(db::Connection &c, const QString &out) {
    // The lowest event number of outlet 4001 among bills numbered below 100.
    db::Query q(c, QStringLiteral("SELECT MIN(EVENT_NO) AS E FROM FA040MS WHERE UPJANG_CODE = '4001' AND BILL_NO < 100"));
    q.open();
    auto *s = new outlet_sales::TfrmFCI010;
    showAt(s);
    // Focus is set before typing into each field, so the field that keyClicks targets is also the
    // one the screen treats as current.
    s->edt_Upjang_Code->setFocus();
    QTest::keyClicks(s->edt_Upjang_Code, QStringLiteral("4001"));
    s->edt_Event->setFocus();
    QTest::keyClicks(s->edt_Event, q.str(QStringLiteral("E")));
    QTest::keyClick(s->edt_Event, Qt::Key_F3);
    QTest::qWait(200);
    // Adds a row, then the menu code, amount and count are typed, each Return moving on to the
    // next field.
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    s->edt_Menu_Code->setFocus();
    QTest::keyClicks(s->edt_Menu_Code, QStringLiteral("A1001"));
    QTest::keyClick(s->edt_Menu_Code, Qt::Key_Return);
    s->edt_Sale_Amt->setFocus();
    QTest::keyClicks(s->edt_Sale_Amt, QStringLiteral("6500"));
    QTest::keyClick(s->edt_Sale_Amt, Qt::Key_Return);
    QTest::keyClicks(s->edt_Sale_Cnt, QStringLiteral("12"));
    QTest::keyClick(s->edt_Sale_Cnt, Qt::Key_Return);
    QTest::qWait(300);
    // The count of 3 includes the typed line along with those loaded by F3; with any other count
    // nothing is saved.
    const bool ok = s->RealGrid1->rowCount() == 3 && grab(s, out + QStringLiteral("/fci010-outlet-sales-entry.png"));
    delete s;
    return ok;
}

// The demo's tenant staff, the second one chosen.
bool leasedStaff(const QString &out) {
    auto *s = new outlet_sales::TfrmFCI080;
    showAt(s);
    // F3 goes to the window to search; the second row is made current only after that, and the
    // check asks for at least three rows.
    QTest::keyClick(s, Qt::Key_F3);
    s->RealGrid1->setCurrentRow(1);
    QTest::qWait(300);
    const bool ok = s->RealGrid1->rowCount() >= 3 && grab(s, out + QStringLiteral("/fci080-leased-staff.png"));
    delete s;
    return ok;
}

// Every outlet's direct payments of today to the demo banquets.
bool outletSalesList(const QString &out) {
    auto *s = new outlet_sales::TfrmFCS010;
    showAt(s);
    // kFcs010All selects every outlet kind, and pay kind 110 narrows the list to one payment kind.
    s->cmb_Upjang_Gubun->setCode(QString::fromLatin1(outlet_sales::kFcs010All));
    s->cmb_Pay_Gubun->setCode(QStringLiteral("110"));
    QTest::keyClick(s, Qt::Key_F3);
    QTest::qWait(300);
    const bool ok = s->RealGrid1->rowCount() >= 1 && grab(s, out + QStringLiteral("/fcs010-outlet-sales-list.png"));
    delete s;
    return ok;
}

// The package results of this month, and a month report tab before its search.
bool packageListAndReportTab(const QString &out) {
    auto *s = new outlet_sales::TfrmFCS170;
    showAt(s);
    // The format leaves 0 and 1 as literal digits, so on 16 December 2026 this sets 20261201, the
    // first of the current month.
    s->med_From_Date->setValue(QDate::currentDate().toString(QStringLiteral("yyyyMM01")));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    QTest::qWait(300);
    // This shot does not depend on any row count, so an empty month still gives a picture.
    bool ok = grab(s, out + QStringLiteral("/fcs170-package-results.png"));
    delete s;
    auto *t = new outlet_sales::TfrmFCS110;
    showAt(t);
    // The month report screen is shot right after showing it, before any search.
    ok = grab(t, out + QStringLiteral("/fcs110-month-report-tab.png")) && ok;
    delete t;
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    // The && chain stops at the first failing screen, so the screens after it are not shot and the
    // exit code is 1.
    const bool ok = salesEntry(database.connection(), out) && leasedStaff(out) && outletSalesList(out) &&
                    packageListAndReportTab(out);
    return ok ? 0 : 1;
}
