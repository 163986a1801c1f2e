// The outlet sales and commission list (FCS010) on both engines: each kind's
// rows, amounts and commissions, a stored commission once per outlet, day
// and event, the commission dialog's success and failure, Excel and the
// print read back.
#include "db/query.h"
#include "outlet_sales/fcs010_outlet_sales_list.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/support/modal_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"
#include "tests/support/xls_sheet.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fcs010_outlet_sales_list_test {

using namespace outlet_sales_tests;
using outlet_sales::TfrmFCS010;
using outlet_sales::TfrmFCS011;

// Fixture for the list screen, run once per database engine. It installs a fixed clock in the
// application and in the database, records prompts, and installs the test database. It then stores
// three bills at the leased outlet, one bill each at outlet 4002 and outlet 6007, and two payment
// lines at the DOZ outlet 3013. Every test reads these back through the screen.
class Fcs010Test : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine leaves the fixture here, before any clock, recorder scope or sample
        // data is installed.
        if (IsSkipped())
            return;
        // The same fixed clock goes to the application and to the database side, so the screen's
        // dates and the server's dates agree with the stored sale day 20261216.
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        // Prompts are recorded only while this scope lives; TearDown resets it after the screen is
        // gone.
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
        app::InstallDb(&db());
        // This employee number and address are what the commission store writes; FC010MS's
        // U_EMP_NO is later expected to read 20110123.
        app::Running().LoginEmpNo = QStringLiteral("20110123");
        app::Running().LocalIp = QStringLiteral("10.0.0.7");
        storeOutletSalesBasics(db());
        // Outlet 3013 is registered with summary code DOZ, so its payment lines fall under the DOZ
        // kind.
        db().execute(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, "
                                    "MIS_ETC_SUM_CODE) VALUES ('3013', '편의점', '30', 'Y', 'Y', 'DOZ')"));
        // Leased 4001: bill 1 paid directly, bill 2 charged to the group,
        // bill 3 paid directly; leased 4002 for the other event; 6007 paid directly.
        storeLine(db(), kEvent, kLeased, 1, 1, "A1001", 8000, 3);
        storeLine(db(), kEvent, kLeased, 1, 2, "A1002", 15000, 1);
        // Bill 1 totals 8,000 × 3 + 15,000 = 39,000, and its single direct payment matches that
        // total.
        storePayment(db(), kEvent, kLeased, 1, "110", 39000);
        storeLine(db(), kEvent, kLeased, 2, 1, "A1002", 15000, 2);
        // Bill 2 (2 × 15,000 = 30,000) is charged to the group under pay code 150. Together with
        // the 12,345 charged at 3013, it makes the event's deferred total of 42,345.
        storePayment(db(), kEvent, kLeased, 2, "150", 30000);
        storeLine(db(), kEvent, kLeased, 3, 1, "A1001", 7010, 1);
        // Bill 3 is 7,010, chosen so that 5 % gives 350.5 and shows the rounding of halves.
        storePayment(db(), kEvent, kLeased, 3, "110", 7010);
        storeLine(db(), kOtherEvent, QStringLiteral("4002"), 1, 1, "A1001", 8000, 1);
        // Outlet 4002's bill belongs to the other event, so its rows carry no deferred total for
        // kEvent.
        storePayment(db(), kOtherEvent, QStringLiteral("4002"), 1, "110", 8000);
        storeLine(db(), kEvent, kOther, 1, 1, "R0701", 200000, 1);
        storePayment(db(), kEvent, kOther, 1, "110", 200000);
        // A DOZ outlet's payment lines (written by the point of sale).
        storePayment(db(), kEvent, QStringLiteral("3013"), 1, "150", 12345);
        // The second 3013 payment belongs to the other event and is paid directly; it is the 5,000
        // row seen under the DOZ and all kinds.
        storePayment(db(), kOtherEvent, QStringLiteral("3013"), 2, "110", 5000);
    }
    // Undoes SetUp in reverse order. The screen is destroyed first, while the database, recorder
    // and clocks it may use are still installed.
    void TearDown() override {
        screen.reset();
        app::InstallDb(nullptr);
        scope.reset();
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    // Shows the screen at a fixed size and waits up to two seconds for it to become active. Key
    // clicks such as F3 go to the active window, so the assertion stops the test if activation
    // fails.
    void show() {
        screen = std::make_unique<TfrmFCS010>();
        screen->resize(1024, 746);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), 2000));
        QCoreApplication::processEvents();
    }
    // Chooses the kind and pay code, then F3; the rows as
    // outlet|day|event|group|kind|amount|commission|deferred total.
    QStringList search(const char *kind, const QString &pay) {
        // While a result is shown, Cancel returns to the search panel, so the new kind and pay
        // code take effect for this search.
        if (screen->resultMode())
            QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
        screen->cmb_Upjang_Gubun->setCode(QString::fromLatin1(kind));
        screen->cmb_Pay_Gubun->setCode(pay);
        // F3 runs the search; the rows are read from the grid right after, with no waiting.
        QTest::keyClick(screen.get(), Qt::Key_F3);
        return listed();
    }
    // Reads every grid row in the column order named above search and joins the cells with '|'. An
    // empty grid gives an empty list.
    QStringList listed() const {
        QStringList out;
        const platform::Grid *g = screen->RealGrid1;
        for (int r = 0; r < g->rowCount(); ++r)
            out << QStringList{g->cell(r, TfrmFCS010::cUpjangCode), g->cell(r, TfrmFCS010::cSaleDate),
                               g->cell(r, TfrmFCS010::cEventNo),    g->cell(r, TfrmFCS010::cMemberName),
                               g->cell(r, TfrmFCS010::cPayName),    g->cell(r, TfrmFCS010::cSaleAmt),
                               g->cell(r, TfrmFCS010::cCommission), g->cell(r, TfrmFCS010::cDeferredAmt)}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The footer holds the column total; for example, 39,000 + 7,010 + 8,000 = 54010 for the
    // leased direct rows.
    QString footer(int column) const { return screen->RealGrid1->footerText(column); }
    // Double-clicks a row and drives the commission dialog.
    bool commission(int row, const std::function<void(TfrmFCS011 &)> &drive) {
        // The click target is the centre of the row's outlet-name cell, taken from the view's own
        // geometry.
        QTableView *v = screen->RealGrid1->view();
        const QRect rect = v->visualRect(v->model()->index(row, TfrmFCS010::cUpjangName));
        // withModal runs the clicks and hands the commission dialog that opens to drive. The
        // result tells whether such a dialog appeared and was driven.
        const bool driven = modal_driver::withModal<TfrmFCS011>(
            [&] {
                // A single click first selects the row, and the double-click then opens the dialog
                // for that row.
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, rect.center());
            },
            drive);
        // Focus goes back to the list after the dialog closes, so later F3 and button clicks reach
        // the screen.
        QApplication::setActiveWindow(screen.get());
        QCoreApplication::processEvents();
        return driven;
    }

    // Every expected row carries 20261216, the fixed day of this clock.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    std::unique_ptr<TfrmFCS010> screen;
    // Holds the Excel and PDF files written by the tests; it is removed with the fixture.
    QTemporaryDir home;
};

// Checks the default search fields, then the rows and commissions of each kind. It also checks
// that a second F3 adds nothing, that a typed outlet narrows the list, and that an empty result
// returns to the search panel.
TEST_P(Fcs010Test, EachKindListsItsSalesWithCommissionAndTheGroupsDeferredTotal) {
    show();
    EXPECT_EQ(screen->med_From_Date->value(), kDate);
    EXPECT_EQ(screen->med_To_Date->value(), kDate);
    EXPECT_EQ(screen->cmb_Upjang_Gubun->currentText(), "DOZ");
    EXPECT_EQ(screen->cmb_Pay_Gubun->currentText(), "150_후불");
    // The commission column stays hidden on screen, but its values are still read from the grid
    // and exported to Excel.
    EXPECT_FALSE(screen->RealGrid1->column(TfrmFCS010::cCommission).visible) << "수수료 is hidden";

    // The event's total charged to the group: 30,000 at 4001 and 12,345 at 3013.
    const QString deferred = QStringLiteral("42345");
    // 10 % of 12,345 is 1,234.5: halves up.
    EXPECT_EQ(search(outlet_sales::kFcs010Doz, "150"),
              QStringList{"3013|20261216|4126110001|상록회|후불|12345|1235|" + deferred});
    // Rows come one per bill. For example, 5 % of 7,010 is 350.5, which becomes 351, and 5 % of
    // 8,000 is 400. The 4002 row has no deferred total, because its event has nothing charged to
    // the group.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "110"),
              (QStringList{"4001|20261216|4126110001|상록회|직불|39000|1950|" + deferred,
                           "4001|20261216|4126110001|상록회|직불|7010|351|" + deferred,
                           "4002|20261216|4126110002|대한물산|직불|8000|400|"}))
        << "one row per bill, 5 % in whole won, halves up";
    EXPECT_EQ(footer(TfrmFCS010::cSaleAmt), "54010");
    // 1,950 + 351 + 400 = 2701.
    EXPECT_EQ(footer(TfrmFCS010::cCommission), "2701");
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "150"),
              QStringList{"4001|20261216|4126110001|상록회|후불|30000|1500|" + deferred});
    EXPECT_EQ(search(outlet_sales::kFcs010Other, "110"),
              QStringList{"6007|20261216|4126110001|상록회|직불|200000|20000|" + deferred});
    // Five direct payments exist across all outlets: 4001's bills 1 and 3, 4002, 6007 and the
    // 5,000 at 3013.
    EXPECT_EQ(search(outlet_sales::kFcs010All, "110").size(), 5) << "every outlet's payment lines of the pay code";

    // F3 again while the result is shown: the same rows, not twice.
    const QStringList once = listed();
    QTest::keyClick(screen.get(), Qt::Key_F3);
    EXPECT_EQ(listed(), once);

    // One outlet typed by hand (전체 offers no lookup).
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    // Typing the code alone fills the outlet name beside it, without using the lookup.
    screen->edt_Upjang_No->setText(kLeased);
    EXPECT_EQ(screen->wlb_Upjang_No->text(), "커피숍(임대)");
    recorder.clear();
    // With the all-outlets kind, the lookup button opens no dialog.
    QTest::mouseClick(screen->bbt_Upjang_No, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Only 4001's two direct bills remain, so 4002, 6007 and 3013 are filtered out.
    EXPECT_EQ(search(outlet_sales::kFcs010All, "110").size(), 2);

    // Nothing found: no rows, the search panel back.
    screen->edt_Upjang_No->clear();
    screen->med_From_Date->setValue(QStringLiteral("20261201"));
    screen->med_To_Date->setValue(QStringLiteral("20261201"));
    // No sale was stored on 20261201, so the list is empty.
    EXPECT_TRUE(search(outlet_sales::kFcs010Leased, "110").isEmpty());
    EXPECT_FALSE(screen->resultMode());
}

// Adds counter deposits, a counter settlement at 6001, and pay-code-151 summary lines for two
// outlet bills. It then checks that none of them appears in any kind's list or in the footer
// total.
TEST_P(Fcs010Test, OnlyOutletPaymentsAreListedNeverADepositASummaryOrTheCountersSettlement) {
    // A deposit taken at the counter (its summary and its cash line), a
    // settlement there (summary, cash, card, advance transfer) and the
    // summaries of two outlet bills: none is an outlet's sale.
    const auto deposit = [&](const char *code, qint64 amount) {
        db::Query q(db(), QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                         "EVENT_NO, MEMBER_NO, SALE_AMT, SALE_YN, PAY_GUBUN) "
                                         "VALUES (:d, '6001', '01', 90, :c, 1, :e, :m, :a, 'Y', '1')"));
        q.setParam(QStringLiteral("d"), kDate);
        q.setParam(QStringLiteral("c"), QString::fromLatin1(code));
        q.setParam(QStringLiteral("e"), kEvent);
        q.setParam(QStringLiteral("m"), kMember);
        q.setParam(QStringLiteral("a"), amount);
        q.exec();
    };
    deposit("401", 1500000);
    deposit("110", 1500000);
    // Bill 91 at 6001 is the settlement: a 151 summary with cash, card and advance-transfer lines.
    // Its 110 cash line must not show as an outlet's direct sale.
    storePayment(db(), kEvent, QStringLiteral("6001"), 91, "151", 600000);
    storePayment(db(), kEvent, QStringLiteral("6001"), 91, "110", 300000);
    storePayment(db(), kEvent, QStringLiteral("6001"), 91, "120", 200000);
    storePayment(db(), kEvent, QStringLiteral("6001"), 91, "420", 100000);
    storePayment(db(), kEvent, kLeased, 1, "151", 39000);
    storePayment(db(), kEvent, QStringLiteral("3013"), 1, "151", 12345);
    show();

    const QString deferred = QStringLiteral("42345");
    // Under the all kind, the commission is 10 % in every row: 39,000 gives 3,900, 7,010 gives
    // 701, and 200,000 gives 20,000. Under the leased kind, the same bill showed 5 %.
    EXPECT_EQ(search(outlet_sales::kFcs010All, "110"),
              (QStringList{"3013|20261216|4126110002|대한물산|직불|5000|500|",
                           "4001|20261216|4126110001|상록회|직불|39000|3900|" + deferred,
                           "4001|20261216|4126110001|상록회|직불|7010|701|" + deferred,
                           "4002|20261216|4126110002|대한물산|직불|8000|800|",
                           "6007|20261216|4126110001|상록회|직불|200000|20000|" + deferred}))
        << "no deposit cash at 6001 with a commission, no settlement cash";
    // 5,000 + 39,000 + 7,010 + 8,000 + 200,000 = 259010; the 300,000 settlement cash and the
    // 1,500,000 deposit cash are absent.
    EXPECT_EQ(footer(TfrmFCS010::cSaleAmt), "259010");
    EXPECT_EQ(search(outlet_sales::kFcs010All, "150"),
              (QStringList{"3013|20261216|4126110001|상록회|후불|12345|1235|" + deferred,
                           "4001|20261216|4126110001|상록회|후불|30000|3000|" + deferred}));
    EXPECT_EQ(search(outlet_sales::kFcs010Doz, "110"), QStringList{"3013|20261216|4126110002|대한물산|직불|5000|500|"});
    EXPECT_EQ(search(outlet_sales::kFcs010Doz, "150"),
              QStringList{"3013|20261216|4126110001|상록회|후불|12345|1235|" + deferred});
}

// An impossible date reports an error and does not search. An emptied start date searches with no
// lower bound, and the outlet lookup then offers only the chosen kind's outlets.
TEST_P(Fcs010Test, ADateThatIsNoneStopsTheSearchAndAnEmptyOneLeavesItsSideOpen) {
    show();
    screen->med_From_Date->setValue(QStringLiteral("20261232"));
    QTest::keyClick(screen.get(), Qt::Key_F3);
    // Day 32 does not exist, so one date message is recorded and the grid stays empty on the
    // search panel.
    EXPECT_EQ(recorder.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_FALSE(screen->resultMode());
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);

    recorder.clear();
    screen->med_From_Date->clear();
    // With no start date, the three leased direct rows up to the fixed day are found, and no
    // prompt appears.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "110").size(), 3);
    EXPECT_TRUE(recorder.texts().isEmpty());

    // The outlet lookup follows the kind: the leased outlets only.
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    lookup_driver::withLookup([&] { QTest::mouseClick(screen->bbt_Upjang_No, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  // Neither the other-kind outlet 6007 nor the DOZ outlet 3013 is
                                  // offered by the lookup under the leased kind.
                                  EXPECT_LT(lookup_driver::rowOf(d.grdR_Help, kOther), 0);
                                  EXPECT_LT(lookup_driver::rowOf(d.grdR_Help, QStringLiteral("3013")), 0);
                                  lookup_driver::choose(d, QStringLiteral("4002"));
                              });
    EXPECT_EQ(screen->edt_Upjang_No->text(), "4002");
    // Choosing in the lookup fills both the code and its name.
    EXPECT_EQ(screen->wlb_Upjang_No->text(), "노래방(임대)");
}

// A failing store procedure leaves the dialog open with the typed value, shows the error, and
// changes neither the cell nor the table. A successful save updates the cell and stores one row,
// and the next search places it on the first bill only. Excel then exports the hidden column.
TEST_P(Fcs010Test, AStoredCommissionStandsOnceAfterTheCommitAndAFailureKeepsTheList) {
    show();
    search(outlet_sales::kFcs010Leased, "110");
    {
        // The fault stays active only inside this block, so the second commission call below
        // reaches the real procedure.
        ProcedureFault fault(QStringLiteral("PR_FC011MS_01"), [](db::ProcedureCall &) { return true; });
        EXPECT_TRUE(commission(0, [&](TfrmFCS011 &d) {
            // The dialog opens at 0 for a row with no stored commission, although the grid shows
            // the computed 1,950.
            EXPECT_EQ(d.edt_Commission->value(), 0);
            d.edt_Commission->setFocus();
            d.edt_Commission->selectAll();
            QTest::keyClicks(d.edt_Commission, "4000");
            QTest::keyClick(d.edt_Commission, Qt::Key_F10);
            EXPECT_TRUE(d.isVisible()) << "the dialog keeps what was typed";
            EXPECT_EQ(d.edt_Commission->value(), 4000);
            // F12 closes the dialog without saving after the failed F10.
            QTest::keyClick(d.edt_Commission, Qt::Key_F12);
        }));
    }
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 저장하지 못했습니다.\r\r에러내용:\r시험용 거부"});
    // The failed save leaves the computed 1,950 in the cell, and FC010MS gets no row.
    EXPECT_EQ(screen->RealGrid1->cell(0, TfrmFCS010::cCommission), "1950");
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FC010MS"), "0");

    recorder.clear();
    EXPECT_TRUE(commission(0, [&](TfrmFCS011 &d) {
        d.edt_Commission->setFocus();
        d.edt_Commission->selectAll();
        QTest::keyClicks(d.edt_Commission, "4000");
        QTest::keyClick(d.edt_Commission, Qt::Key_F10);
    }));
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(screen->RealGrid1->cell(0, TfrmFCS010::cCommission), "4000");
    // The stored row keys on outlet, day and event, carries bill 1's 39,000, and records the
    // logged-in employee.
    EXPECT_EQ(rows(db(), "SELECT UPJANG_CODE, SALE_DATE, EVENT_NO, SALE_AMT, COMMISSION, U_EMP_NO FROM FC010MS"),
              QStringList{"4001|20261216|4126110001|39000|4000|20110123"});

    // Searched again: once, on the first bill of the outlet, day and event.
    const QString deferred = QStringLiteral("42345");
    // The stored 4,000 replaces the commission on bill 1 only, and bill 3 of the same outlet, day
    // and event shows 0. 4002 keeps its computed 400, so the footer is 4,000 + 0 + 400 = 4400.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "110"),
              (QStringList{"4001|20261216|4126110001|상록회|직불|39000|4000|" + deferred,
                           "4001|20261216|4126110001|상록회|직불|7010|0|" + deferred,
                           "4002|20261216|4126110002|대한물산|직불|8000|400|"}));
    EXPECT_EQ(footer(TfrmFCS010::cCommission), "4400");
    // The charged bill 2 gets 0 as well, because the stored commission sits on the outlet, day and
    // event, whose first bill is bill 1.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "150"),
              QStringList{"4001|20261216|4126110001|상록회|후불|30000|0|" + deferred})
        << "the charged bill is not the group's first";

    // Excel: the list with its hidden commission column.
    search(outlet_sales::kFcs010Leased, "110");
    const QString path = home.path() + QStringLiteral("/FCS010.xls");
    recorder.clear();
    // The recorder answers the save-file dialog with this path and answers No to the next
    // question, so the test does not block on a prompt.
    recorder.answerSaveFile(path);
    recorder.answerNo();
    QTest::mouseClick(screen->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(recorder.fileDialogDefaults().value(0), "FCS010");
    const QStringList sheet = test_support::xlsSheetRows(path);
    // The sheet has a title, a second row, a header row and three data rows.
    ASSERT_EQ(sheet.size(), 6);
    EXPECT_EQ(sheet[0].section(QLatin1Char('|'), 0, 0), "기타업장(임대업장 포함) 매출 조회/출력");
    EXPECT_EQ(sheet[2], "영업장코드|영업장명|일자|연회번호|연회명|단체명|정산구분|매출금액|수수료|총 후불금액");
    // The hidden commission column is exported with its stored 4,000 and its 0, written in decimal
    // form.
    EXPECT_TRUE(sheet[3].endsWith("|직불|39000.0|4000.0|42345.0")) << sheet[3].toStdString();
    EXPECT_TRUE(sheet[4].endsWith("|직불|7010.0|0.0|42345.0")) << sheet[4].toStdString();
}

// The commission saved with the COMMIT failing (the journal removed; the
// answer cut; the server out of reach afterwards): stored and told saved,
// the cell follows; or told it cannot be checked, the dialog staying with
// what was typed, and OK again (the server back) stores the same one row.
TEST_P(Fcs010Test, ACommissionWhoseCommitFailedIsToldTheTruthAndStoredOnce) {
    show();
    search(outlet_sales::kFcs010Leased, "110");
    // Each engine's fault list is tried in turn. FC010MS is emptied first, so the single row
    // checked at the end proves that the same commission was not stored twice.
    for (outlet_faults::Fault f : outlet_faults::faultsOf(engine())) {
        SCOPED_TRACE(outlet_faults::nameOf(f));
        db().execute(QStringLiteral("DELETE FROM FC010MS"));
        recorder.clear();
        bool known = true;
        EXPECT_TRUE(commission(0, [&](TfrmFCS011 &d) {
            // The fault is built inside the dialog, after the row has been opened. outcomeKnown
            // tells whether the failure still lets the commit's result be seen.
            outlet_faults::CommitFault fault(f, db(), database().params());
            known = fault.outcomeKnown();
            d.edt_Commission->setFocus();
            d.edt_Commission->selectAll();
            QTest::keyClicks(d.edt_Commission, "4000");
            // Only the F10 save runs under the fault.
            fault.during([&] { QTest::keyClick(d.edt_Commission, Qt::Key_F10); });
            if (!known) {
                EXPECT_TRUE(d.isVisible()) << "the dialog stays";
                EXPECT_EQ(d.edt_Commission->value(), 4000) << "with what was typed";
                // When the result could not be seen, the server is brought back and F10 is pressed
                // again in the same dialog, with the same typed 4,000.
                fault.serverBack();
                QTest::keyClick(d.edt_Commission, Qt::Key_F10);
            }
        }));
        if (known) {
            EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
        } else {
            ASSERT_EQ(recorder.texts().size(), 2) << recorder.texts().join(" / ").toStdString();
            // The unknown case first reports that saving could not be confirmed, naming the event
            // and outlet 4001. After the retry, it reports a normal save.
            EXPECT_TRUE(recorder.texts().first().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다.")));
            EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("연회번호 4126110001의 영업장 4001 수수료")));
            EXPECT_EQ(recorder.texts().last(), "자료를 정상적으로 저장했습니다.");
        }
        // In both cases, the cell shows 4,000 and exactly one row is stored.
        EXPECT_EQ(screen->RealGrid1->cell(0, TfrmFCS010::cCommission), "4000");
        EXPECT_EQ(rows(db(), "SELECT UPJANG_CODE, SALE_DATE, EVENT_NO, COMMISSION FROM FC010MS"),
                  QStringList{"4001|20261216|4126110001|4000"});
    }
}

// Bill 4 is split across two pay codes. Each pay code lists its own part, with the stored
// commission staying on bill 1 and the computed rate following each part. The print form groups
// the same data and agrees with the screen.
TEST_P(Fcs010Test, ASplitBillStandsUnderEachPayCodeWithItsPartOnScreenAndInPrint) {
    // Bill 4 of 4001 (8,000) is paid 3,000 directly and 5,000 charged to the
    // group: under each pay code the part paid that way, its commission
    // following (5 %: 150 and 250).
    storeLine(db(), kEvent, kLeased, 4, 1, "A1001", 8000, 1);
    storePayment(db(), kEvent, kLeased, 4, "110", 3000);
    storePayment(db(), kEvent, kLeased, 4, "150", 5000);
    // The commission is stored through the procedure directly, before the screen opens, so the
    // first search already finds it.
    runProc(db(), QStringLiteral("PR_FC011MS_01"),
            {{"AUPJANG_CODE", kLeased}, {"ASALE_DATE", kDate}, {"AEVENT_NO", kEvent}, {"ASALE_AMT", "39000"},
             {"ACOMMISSION", "4000"}, {"AREMARKS", ""}, {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}});
    show();
    screen->edt_Upjang_No->setText(kLeased);
    // The stored commission once, on the first bill (paid directly); 직불 39,000 + 7,010 + 3,000.
    const QString deferred = QStringLiteral("47345");   // 30,000 + 5,000 at 4001, 12,345 at 3013
    // Both charged rows show 0, because the stored commission is on bill 1, which is paid
    // directly. 30,000 + 5,000 = 35000.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "150"),
              (QStringList{"4001|20261216|4126110001|상록회|후불|30000|0|" + deferred,
                           "4001|20261216|4126110001|상록회|후불|5000|0|" + deferred}));
    EXPECT_EQ(footer(TfrmFCS010::cSaleAmt), "35000");
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    // Direct rows total 39,000 + 7,010 + 3,000 = 49010, with the 4,000 on bill 1 only.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "110"),
              (QStringList{"4001|20261216|4126110001|상록회|직불|39000|4000|" + deferred,
                           "4001|20261216|4126110001|상록회|직불|7010|0|" + deferred,
                           "4001|20261216|4126110001|상록회|직불|3000|0|" + deferred}));
    EXPECT_EQ(footer(TfrmFCS010::cSaleAmt), "49010");
    // Without a stored commission the rate follows the part: 5 % of 5,000 and of 3,000.
    db().execute(QStringLiteral("DELETE FROM FC010MS"));
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    // Once the stored row is deleted, each part gets 5 % of its own amount: 5,000 gives 250 here,
    // and 3,000 gives 150 below.
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "150").value(1), "4001|20261216|4126110001|상록회|후불|5000|250|" + deferred);
    QTest::mouseClick(screen->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(search(outlet_sales::kFcs010Leased, "110").value(2), "4001|20261216|4126110001|상록회|직불|3000|150|" + deferred);
    // The commission is stored again, so the print shows the 4,000 once.
    runProc(db(), QStringLiteral("PR_FC011MS_01"),
            {{"AUPJANG_CODE", kLeased}, {"ASALE_DATE", kDate}, {"AEVENT_NO", kEvent}, {"ASALE_AMT", "39000"},
             {"ACOMMISSION", "4000"}, {"AREMARKS", ""}, {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}});
    outlet_sales::TfrmFCP010 form;
    // The print form is loaded for outlet 4001 over the single fixed day.
    form.load(kLeased, kDate, kDate);
    const QString pdf = home.path() + QStringLiteral("/fcp010.pdf");
    ASSERT_TRUE(form.printToPdf(pdf));
    const QString text = test_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("기타업장(임대업장포함)매출"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PILOTAMOSANRESORT"))) << text.toStdString();
    // 직불: bills 1 and 3 and bill 4's 3,000; 후불: bill 2 and bill 4's 5,000;
    // the stored 4,000 once, on bill 1.
    EXPECT_TRUE(text.contains(QStringLiteral("커피숍(임대)2026-12-164126110001상록회야유회상록회후불35,0000"))) << text.toStdString();
    // The print has one line per pay code with its totals: 후불 35,000 with commission 0, and 직불
    // 49,010 with the stored 4,000.
    EXPECT_TRUE(text.contains(QStringLiteral("커피숍(임대)2026-12-164126110001상록회야유회상록회직불49,0104,000"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("대한물산"))) << "one outlet";

    // The screen's print and preview run the same form.
    TfrmFCS010 &s = *screen;
    auto printed = s.makePrintForm();
    // The screen's print form holds the same two pay-code groups as the standalone form loaded
    // above.
    EXPECT_EQ(printed->cdsQuery.rowCount(), 2);

    // An empty outlet prints no rows.
    outlet_sales::TfrmFCP010 empty;
    // An empty outlet code gives no print rows.
    empty.load(QString(), kDate, kDate);
    EXPECT_EQ(empty.cdsQuery.rowCount(), 0);
}

// Runs each TEST_P of this fixture on each engine the suite provides.
PILO_DB_TEST_SUITE(Fcs010Test);

} // namespace fcs010_outlet_sales_list_test
