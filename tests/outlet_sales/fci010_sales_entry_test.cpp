// The outlet sales entry driven by keys and clicks on both engines: what the
// boxes said, where the focus went, what reached FA040MS, FA050MS and
// IA010MS. The other outlets' payments go through the payment dialog against
// the loopback card server.
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci010_sales_store.h"
#include "outlet_sales/fci020_staff_sales_entry.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/support/card_server.h"
#include "tests/support/database_failure_rig.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include "app/row_editor.h"
#include "app/running_values.h"
#include "db/collected_charges.h"
#include "db/dialect.h"
#include "db/procedure_registry.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/fdh010_payment_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <latch>
#include <memory>
#include <thread>

namespace fci010_sales_entry_test {

using namespace outlet_sales_tests;
using namespace std::chrono_literals;
using outlet_sales::TfrmFCI010;

inline const QString kTrack = QStringLiteral("1234567890123456=28121010000000000");

class NoPrinter : public platform::print::PrintService {
public:
    NoPrinter() { install(this); }
    ~NoPrinter() override { install(nullptr); }
    void preview(platform::print::Report &, QWidget *) override { ++printed; }
    void print(platform::print::Report &) override { ++printed; }
    int printed = 0;
};

class Fci010Test : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
        app::InstallDb(&db());
        app::Running().LoginEmpNo = QStringLiteral("20110123");
        app::Running().LocalIp = QStringLiteral("10.0.0.7");
        storeOutletSalesBasics(db());
        db().execute(QStringLiteral("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('6007', '01', '1234567890')"));
        server = std::make_unique<test_support::CardServer>();
        settlement::TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(server->port());
            card->setTimeLimits({1000ms, 1000ms, 600ms});
            return card;
        });
    }
    void TearDown() override {
        screen.reset();
        settlement::TfrmFDH010::setCardClientFactory(nullptr);
        server.reset();
        app::InstallDb(nullptr);
        scope.reset();
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }

    void show(bool byStaffNumber = false) {
        if (byStaffNumber)
            screen = std::make_unique<outlet_sales::TfrmFCI020>();
        else
            screen = std::make_unique<TfrmFCI010>();
        screen->resize(1024, 746);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), 2000));
        QCoreApplication::processEvents();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    void key(Qt::Key k) { QTest::keyClick(focused() ? focused() : screen.get(), k); }
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    void type(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The search panel filled as a clerk does, then F3.
    void search(const QString &upjang, bool other = false, const QString &event = kEvent,
                const QString &date = kDate) {
        QTest::mouseClick(other ? screen->rdo_Other : screen->rdo_Leased, Qt::LeftButton, {},
                          QPoint(8, (other ? screen->rdo_Other : screen->rdo_Leased)->height() / 2));
        if (!other)
            type(screen->msk_Sale_Date, date);
        type(screen->edt_Upjang_Code, upjang);
        type(screen->edt_Event, event);
        key(Qt::Key_F3);
    }
    // "신규(F4)", then the menu, price, quantity and pay kind typed into the editor.
    void addLine(const QString &menu, qint64 price, qint64 qty, const QString &payCode = QStringLiteral("110")) {
        click(screen->bbtAdd);
        EXPECT_EQ(focused(), screen->cmb_Sale_YN);
        type(screen->edt_Menu_Code, menu);
        key(Qt::Key_Return);
        type(screen->edt_Sale_Amt, QString::number(price));
        key(Qt::Key_Return);
        type(screen->edt_Sale_Cnt, QString::number(qty));
        key(Qt::Key_Return);
        screen->cmb_Pay_Code->setFocus();
        screen->cmb_Pay_Code->setCode(payCode);
        screen->Memo1->setFocus();
    }
    QStringList gridRows() const {
        QStringList out;
        for (int r = 0; r < screen->RealGrid1->rowCount(); ++r)
            out << QStringList{screen->RealGrid1->cell(r, outlet_sales::cBillNo),
                               screen->RealGrid1->cell(r, outlet_sales::cMenuCode),
                               screen->RealGrid1->cell(r, outlet_sales::cSaleAmt),
                               screen->RealGrid1->cell(r, outlet_sales::cStatus)}
                       .join(QLatin1Char('|'));
        return out;
    }
    QStringList lines(const QString &eventNo = kEvent) {
        return rows(db(), QStringLiteral("SELECT UPJANG_CODE, BILL_NO, BILL_SEQ, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT "
                                         "FROM FA040MS WHERE EVENT_NO = '%1' ORDER BY UPJANG_CODE, BILL_NO")
                              .arg(eventNo));
    }
    QStringList payments(const QString &eventNo = kEvent) {
        return rows(db(), QStringLiteral("SELECT BILL_NO, PAY_CODE, PAY_SEQ, SALE_AMT FROM FA050MS WHERE EVENT_NO = '%1' "
                                         "ORDER BY BILL_NO, PAY_CODE").arg(eventNo));
    }
    // Runs "결재" and drives the payment dialog.
    bool pay(const std::function<void(settlement::TfrmFDH010 &)> &drive) {
        return withDialog([&] { click(screen->bbt_Pay); }, drive);
    }
    bool withDialog(const std::function<void()> &start, const std::function<void(settlement::TfrmFDH010 &)> &drive) {
        const bool driven = modal_driver::withModal<settlement::TfrmFDH010>(start, drive);
        QApplication::setActiveWindow(screen.get());
        QCoreApplication::processEvents();
        return driven;
    }

    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    NoPrinter printer;
    std::unique_ptr<test_support::CardServer> server;
    std::unique_ptr<TfrmFCI010> screen;
};

// --- Refusals ------------------------------------------------------------------

TEST_P(Fci010Test, TheSearchChecksItsConditionsInOrderAndStaysInSearchMode) {
    show();
    struct Case {
        const char *event, *date, *upjang, *message;
    };
    const Case cases[] = {
        {"4126119999", "20261216", "4001", "연회번호를 확인해 주세요"},
        {"4126110001", "20261232", "4001", "일자를 확인해 주세요"},
        {"4126110001", "20261216", "9999", "영업장을 확인해 주세요"},
    };
    const QList<QWidget *> focus = {screen->edt_Event, screen->msk_Sale_Date, screen->edt_Upjang_Code};
    for (int i = 0; i < 3; ++i) {
        recorder.clear();
        search(cases[i].upjang, false, cases[i].event, cases[i].date);
        EXPECT_EQ(recorder.texts(), QStringList{cases[i].message}) << i;
        EXPECT_EQ(focused(), focus[i]) << i;
        EXPECT_TRUE(screen->isSearchMode()) << i;
    }
}

TEST_P(Fci010Test, TheKeyRuleQuantityAndBoundsStopTheLineBeforeAnythingIsWritten) {
    show();
    search(kLeased);
    ASSERT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->Pan_Message->text(), "임   대");
    EXPECT_FALSE(screen->pan_Pay->isEnabled());
    EXPECT_FALSE(screen->pan_Item1->isEnabled());

    // Equal totals: nothing to pay.
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"정산이 이미 완료되었습니다."});

    // A new line without a menu can be neither left, nor added after, nor saved.
    recorder.clear();
    click(screen->bbtAdd);
    EXPECT_EQ(screen->wlbl_Bill_No->text(), "1");
    EXPECT_EQ(screen->wlbl_Seq_No->text(), "1");
    click(screen->bbtAdd);
    EXPECT_EQ(recorder.texts(), QStringList{"키항목이 겹치거나 값이 없습니다"});
    EXPECT_EQ(screen->RealGrid1->rowCount(), 1);

    // Bounds: eight digits of price, four of quantity, never negative.
    recorder.clear();
    type(screen->edt_Sale_Amt, "123456789");
    EXPECT_EQ(screen->edt_Sale_Amt->value(), 12345678);
    type(screen->edt_Sale_Cnt, "-12345");
    EXPECT_EQ(screen->edt_Sale_Cnt->value(), 1234);
    type(screen->edt_Menu_Code, "A1001");
    key(Qt::Key_Return);
    type(screen->edt_Sale_Amt, "8000");
    type(screen->edt_Sale_Cnt, "3");
    screen->Memo1->setFocus();
    EXPECT_EQ(screen->edt_Use_Amt_Tot->value(), 24000) << "the amount is price times quantity";
    EXPECT_EQ(screen->wlbl_Menu_Name->text(), "커피 브레이크");
    EXPECT_EQ(screen->edt_Unit_Amt->value(), 8000);
    EXPECT_EQ(screen->wlbl_Tot_Amt->value(), 24000);
    EXPECT_TRUE(screen->bbtSave->isEnabled());

    // A second line of quantity 0 stops Save.
    addLine("A1002", 15000, 0);
    EXPECT_EQ(screen->wlbl_Bill_No->text(), "2");
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"판매수량이 없습니다! 결재할 내역이 없습니다."});
    EXPECT_EQ(focused(), screen->edt_Sale_Cnt);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_TRUE(screen->hasUnsavedChanges());

    // F3 in edit mode does nothing; Cancel asks first (No keeps the lines),
    // then empties everything.
    recorder.clear();
    key(Qt::Key_F3);
    EXPECT_TRUE(recorder.empty());
    EXPECT_TRUE(screen->bbtAdd->isEnabled());
    recorder.answerNo();
    key(Qt::Key_F8);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?")});
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->RealGrid1->rowCount(), 2);
    recorder.answerYes();
    key(Qt::Key_F8);
    EXPECT_TRUE(screen->isSearchMode());
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
    EXPECT_EQ(screen->wlbl_Tot_Amt->value(), 0);
}

TEST_P(Fci010Test, TheKeysOfTheCaptionsWorkAfterASearchByTheButton) {
    show();
    // In search mode "신규(F4)" is disabled: its key does nothing either.
    screen->edt_Event->setFocus();
    key(Qt::Key_F4);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
    // The search panel filled, then "조회(F3)" clicked: the field that had
    // the focus is disabled with the panel, and the keys still reach the screen.
    QTest::mouseClick(screen->rdo_Leased, Qt::LeftButton, {}, QPoint(8, screen->rdo_Leased->height() / 2));
    type(screen->msk_Sale_Date, kDate);
    type(screen->edt_Upjang_Code, kLeased);
    type(screen->edt_Event, kEvent);
    click(screen->bbtSearch);
    QCoreApplication::processEvents();
    ASSERT_FALSE(screen->isSearchMode());
    ASSERT_TRUE(focused());
    EXPECT_TRUE(focused() == screen.get() || screen->isAncestorOf(focused()));
    key(Qt::Key_F4);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 1);
    EXPECT_EQ(focused(), screen->cmb_Sale_YN);
    // F9 takes the line not saved yet away again.
    key(Qt::Key_F9);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

// --- Leased outlets ----------------------------------------------------------------

TEST_P(Fci010Test, LeasedLinesAreSavedAsBillsOfTheirOwnNumberedAtTheSave) {
    storeLine(db(), kOtherEvent, kLeased, 5, 1, "A1001", 8000, 1);
    storePayment(db(), kOtherEvent, kLeased, 5, "110", 8000);
    show();
    search(kLeased);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0) << "another event's lines are not shown";
    addLine("A1001", 8000, 3, "110");
    addLine("A1002", 15000, 2, "150");
    addLine("A1001", 7000, 1, "110");
    EXPECT_EQ(gridRows(), (QStringList{"6|A1001|24000|I", "7|A1002|30000|I", "8|A1001|7000|I"}));
    EXPECT_EQ(screen->wlbl_Tot_Amt->value(), 61000);

    // Another workstation takes bill 6 meanwhile.
    storeLine(db(), kOtherEvent, kLeased, 6, 1, "A1001", 8000, 1);
    {
        // The second payment is refused: nothing stays, every mark does.
        ProcedureFault fault(QStringLiteral("PR_FC010MS_02"),
                             [](db::ProcedureCall &c) { return c.text(QStringLiteral("ASALE_AMT")) == "30000"; });
        key(Qt::Key_F2);
        EXPECT_EQ(recorder.texts(), QStringList{"자료를 저장하지 못했습니다\r\n\r\n시험용 거부"}) << "a refusal in its words";
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_TRUE(payments().isEmpty());
        EXPECT_EQ(gridRows(), (QStringList{"6|A1001|24000|I", "7|A1002|30000|I", "8|A1001|7000|I"}));
    }
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(lines(), (QStringList{"4001|7|1|A1001|8000|3|24000", "4001|8|1|A1002|15000|2|30000",
                                    "4001|9|1|A1001|7000|1|7000"}));
    EXPECT_EQ(payments(), (QStringList{"7|110|1|24000", "8|150|1|30000", "9|110|1|7000"}));
    EXPECT_EQ(gridRows(), (QStringList{"7|A1001|24000| ", "8|A1002|30000| ", "9|A1001|7000| "}));
    // 결재 shows each bill's pay code as stored.
    QStringList payCodes;
    for (int r = 0; r < screen->RealGrid1->rowCount(); ++r)
        payCodes << screen->RealGrid1->cell(r, outlet_sales::cPayCode);
    EXPECT_EQ(payCodes, (QStringList{"110", "150", "110"}));
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 61000);
    EXPECT_FALSE(screen->bbtSave->isEnabled());
    EXPECT_FALSE(screen->hasUnsavedChanges());

    // Nothing new: Save writes nothing again.
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"정산이 이미 완료되었습니다."});
    EXPECT_EQ(payments().size(), 3);
}

// Each line on two levels: the event, date, outlet and group over the sale
// kind, menu, price, quantity and amount, 결재 on the lower level at the end;
// a click on the lower level picks the line as a whole.
TEST_P(Fci010Test, EachLineStandsOnTwoLevelsAndIsPickedAsOneLine) {
    using namespace outlet_sales;
    show();
    search(kLeased);
    addLine("A1001", 8000, 3, "110");
    addLine("A1002", 15000, 2, "150");
    platform::Grid *g = screen->RealGrid1;
    EXPECT_TRUE(g->twoLineRows());
    EXPECT_EQ(g->lowerColumn(cEventNo), cSaleYn);
    EXPECT_EQ(g->lowerColumn(cEventName), cMenuCode);
    EXPECT_EQ(g->lowerColumn(cSaleDate), cMenuName);
    EXPECT_EQ(g->lowerColumn(cUpjangName), cUnitAmt);
    EXPECT_EQ(g->lowerColumn(cMemberNo), cSaleQty);
    EXPECT_EQ(g->lowerColumn(cMemberName), cSaleAmt);
    EXPECT_TRUE(g->lowerLineOnly(cPayCode));
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, cMenuCode), QStringLiteral("A1002"));
    const QRect first = g->view()->visualRect(g->view()->model()->index(0, cMemberName));
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, {first.center().x(), first.bottom() - 3});
    QCoreApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(screen->edt_Menu_Code->text(), QStringLiteral("A1001"));
    EXPECT_EQ(screen->edt_Use_Amt_Tot->value(), 24000);
}

TEST_P(Fci010Test, DeleteRemovesALoadedLineAndOneSavedSinceTheSearchFromTheBooks) {
    storeLine(db(), kEvent, kLeased, 1, 1, "A1001", 8000, 2);
    storePayment(db(), kEvent, kLeased, 1, "110", 16000);
    storeLine(db(), kEvent, kLeased, 2, 1, "A1002", 15000, 1);
    storePayment(db(), kEvent, kLeased, 2, "150", 15000);
    show();
    search(kLeased);
    ASSERT_EQ(gridRows(), (QStringList{"1|A1001|16000| ", "2|A1002|15000| "}));
    EXPECT_EQ(screen->wlbl_Tot_Amt->value(), 31000);
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 31000);
    // A loaded line shows how its bill was paid: the first direct, the second charged.
    EXPECT_EQ(screen->RealGrid1->cell(0, outlet_sales::cPayCode), QStringLiteral("110"));
    EXPECT_EQ(screen->RealGrid1->cell(1, outlet_sales::cPayCode), QStringLiteral("150"));
    EXPECT_EQ(screen->cmb_Pay_Code->currentText(), "    직    불") << "the current line's pay code";

    // Answered No, nothing happens.
    recorder.answerNo();
    click(screen->bbtDelete);
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 2);

    recorder.clear();
    recorder.answerYes();
    click(screen->bbtDelete);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "자료를 정상적으로 저장했습니다."}));
    EXPECT_EQ(lines(), QStringList{"4001|2|1|A1002|15000|1|15000"});
    EXPECT_EQ(payments(), QStringList{"2|150|1|15000"});
    EXPECT_EQ(gridRows(), QStringList{"2|A1002|15000| "});
    EXPECT_EQ(screen->RemovedLinesGrid->rowCount(), 1);
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 15000);

    // A line saved since the search is a stored line as well.
    addLine("A1001", 5000, 2, "110");
    recorder.clear();
    key(Qt::Key_F2);
    ASSERT_EQ(payments(), (QStringList{"2|150|1|15000", "3|110|1|10000"}));
    screen->RealGrid1->setCurrentRow(1);
    recorder.clear();
    recorder.answerYes();
    click(screen->bbtDelete);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "자료를 정상적으로 저장했습니다."}));
    EXPECT_EQ(payments(), QStringList{"2|150|1|15000"});
    EXPECT_EQ(gridRows(), QStringList{"2|A1002|15000| "});

    // A new line is only taken off the screen.
    addLine("A1001", 5000, 1, "110");
    recorder.clear();
    click(screen->bbtDelete);
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(gridRows(), QStringList{"2|A1002|15000| "});
}

// The counter has collected 150,000 of what the leased outlet charged the
// group (100,000 and 50,000): neither line is deleted while the settlement
// would then exceed the charges, and the clerk is told to reverse at the
// counter first; nothing changes. After the counter reversed 50,000 the
// 50,000 line goes. On another outlet "결재취소" of a collected charge is
// refused the same way.
TEST_P(Fci010Test, ACollectedLineIsNeitherDeletedNorCancelledUntilTheCounterReverses) {
    storeLine(db(), kEvent, kLeased, 1, 1, "A1001", 100000, 1);
    storePayment(db(), kEvent, kLeased, 1, "150", 100000);
    storeLine(db(), kEvent, kLeased, 2, 1, "A1002", 50000, 1);
    storePayment(db(), kEvent, kLeased, 2, "150", 50000);
    storePayment(db(), kEvent, QStringLiteral("6001"), 1, "110", 150000);   // the counter settled it
    const QString refused = QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n") +
                            db::settledBeyondChargesText(kEvent, 150000, 100000);
    show();
    search(kLeased);
    ASSERT_EQ(gridRows(), (QStringList{"1|A1001|100000| ", "2|A1002|50000| "}));
    const QStringList linesBefore = lines(), paymentsBefore = payments();
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        screen->RealGrid1->setCurrentRow(row);
        recorder.clear();
        recorder.answerYes();
        key(Qt::Key_F9);
        EXPECT_EQ(recorder.texts(),
                  (QStringList{"선택된 매출건을 삭제 합니다.",
                               row == 1 ? refused
                                        : QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n") +
                                              db::settledBeyondChargesText(kEvent, 150000, 50000)}));
        EXPECT_EQ(lines(), linesBefore);
        EXPECT_EQ(payments(), paymentsBefore);
        EXPECT_EQ(gridRows(), (QStringList{"1|A1001|100000| ", "2|A1002|50000| "})) << "the line stays on the screen";
        EXPECT_EQ(screen->RemovedLinesGrid->rowCount(), 0);
    }

    // The counter reverses 50,000 (입금취소): the 50,000 line is not collected now.
    storePayment(db(), kEvent, QStringLiteral("6001"), 2, "110", -50000);
    screen->RealGrid1->setCurrentRow(1);
    recorder.clear();
    recorder.answerYes();
    key(Qt::Key_F9);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "자료를 정상적으로 저장했습니다."}));
    EXPECT_EQ(lines(), QStringList{"4001|1|1|A1001|100000|1|100000"});
    EXPECT_EQ(payments(), (QStringList{"1|110|1|150000", "1|150|1|100000", "2|110|1|-50000"}));
    EXPECT_EQ(gridRows(), QStringList{"1|A1001|100000| "});

    // Another outlet's line charged to the group, collected: "결재취소" refused alike.
    QTest::keyClick(screen.get(), Qt::Key_F8);
    storeLine(db(), kEvent, kOther, 5, 1, "R0701", 200000, 1);
    storePayment(db(), kEvent, kOther, 5, "150", 200000);
    storePayment(db(), kEvent, QStringLiteral("6001"), 3, "110", 200000);   // 300,000 settled of 300,000
    search(kOther, true);
    ASSERT_EQ(gridRows(), QStringList{"5|R0701|200000| "});
    const QStringList otherBefore = lines(), otherPaymentsBefore = payments();
    recorder.clear();
    recorder.answerYes();
    click(screen->bbt_Pay_Back);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.",
                                             QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n") +
                                                 db::settledBeyondChargesText(kEvent, 300000, 100000)}));
    EXPECT_EQ(lines(), otherBefore);
    EXPECT_EQ(payments(), otherPaymentsBefore);
    EXPECT_EQ(gridRows(), QStringList{"5|R0701|200000| "});
}

// The database failing under F2 (SQLite: the disk full; PostgreSQL: the
// server out of reach): the lead and what became of the database, as the
// contract screen says it; nothing stored, the lines kept as typed. With
// room again (the server back) the next F2 saves them once.
TEST_P(Fci010Test, AFailureOfTheDatabaseIsToldWithItsReasonAndTheNextSaveStoresOnce) {
    test_support::DatabaseFailureRig rig(engine(), database().params(), db());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    show();
    search(kLeased);
    addLine("A1001", 8000, 3, "110");
    addLine("A1002", 15000, 2, "150");
    const QStringList typed = gridRows();
    rig.fail();
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 저장하지 못했습니다\n" + rig.reason()});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(gridRows(), typed) << "the lines stay as typed";
    rig.heal();
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(lines(), (QStringList{"4001|1|1|A1001|8000|3|24000", "4001|2|1|A1002|15000|2|30000"}));
    EXPECT_EQ(payments(), (QStringList{"1|110|1|24000", "2|150|1|30000"}));
    screen.reset();   // before the rig gives the test's connection back
}

// --- Other outlets -------------------------------------------------------------------

TEST_P(Fci010Test, AnOtherOutletsLineIsPaidByCashAndCardOnceAndReadAgain) {
    show();
    search(kOther, true);
    ASSERT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->msk_Sale_Date->value(), kDate) << "other outlets sell today";
    EXPECT_EQ(screen->Pan_Message->text(), "기   타");
    EXPECT_TRUE(screen->pan_Pay->isEnabled());
    addLine("R0701", 200000, 1);
    addLine("R0702", 150000, 1);
    screen->RealGrid1->setCurrentRow(0);

    EXPECT_TRUE(pay([&](settlement::TfrmFDH010 &d) {
        EXPECT_EQ(d.Purpose, settlement::PaymentPurpose::PosLine);
        EXPECT_EQ(d.edt_Use_Amt->value(), 200000) << "the current line's amount";
        EXPECT_EQ(d.SaleLines.size(), 1) << "the current line's bill only";
        d.edt_Cash->setFocus();
        QTest::keyClicks(d.edt_Cash, "50000");
        fdh010_tests::swipeByKeys(d, 150000, kTrack, 0);
        ASSERT_EQ(d.cardRows().size(), 1);
        recorder.answerYes();
        QTest::keyClick(d.edt_Cash, Qt::Key_F10);
    }));
    EXPECT_EQ(recorder.texts(), (QStringList{"결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?",
                                             "정상적으로 처리 하였습니다."}));
    EXPECT_EQ(lines(), QStringList{"6007|1|1|R0701|200000|1|200000"});
    EXPECT_EQ(payments(), (QStringList{"1|110|1|50000", "1|120|1|150000"}));
    EXPECT_EQ(rows(db(), "SELECT BILL_NO, LINE_KIND, MENU_CODE, SALE_AMT FROM IA010MS"), QStringList{"1|P|R0701|200000"});
    EXPECT_EQ(gridRows(), (QStringList{"1|R0701|200000| ", "2|R0702|150000|I"}))
        << "the paid line is read again; the other stays marked for its own payment";
    EXPECT_EQ(screen->wlbl_Cash_Amt->value(), 50000);
    EXPECT_EQ(screen->wlbl_Card_Amt->value(), 150000);
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 200000);
    EXPECT_EQ(screen->wlbl_Tot_Amt->value(), 350000);

    // The card-paid bill cannot be taken back.
    screen->RealGrid1->setCurrentRow(0);
    recorder.clear();
    recorder.answerYes();
    click(screen->bbt_Pay_Back);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "카드로 결재된 매출건은 취소할 수 없습니다."}));
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(screen->RealGrid1->rowCount(), 2);
}

TEST_P(Fci010Test, ARefusedCardAFailingSaveOrAClosedDialogWriteNothingAndACashBillIsTakenBack) {
    show();
    search(kOther, true);
    addLine("R0702", 150000, 1);

    // The card server refuses; the dialog stays and is closed.
    server->enqueue(test_support::CardServerScript::refuse("7001", QStringLiteral("한도초과 거래입니다")));
    EXPECT_TRUE(pay([&](settlement::TfrmFDH010 &d) {
        fdh010_tests::swipeByKeys(d, 150000, kTrack, 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.cardRows().isEmpty());
        d.reject();
    }));
    EXPECT_EQ(recorder.texts(), QStringList{"한도초과 거래입니다"});

    // The dialog's save is refused by a procedure: its sentence, the dialog stays.
    recorder.clear();
    {
        ProcedureFault fault(QStringLiteral("PR_FCI020MS_02"), [](db::ProcedureCall &) { return true; });
        EXPECT_TRUE(pay([&](settlement::TfrmFDH010 &d) {
            d.edt_Cash->setFocus();
            QTest::keyClicks(d.edt_Cash, "150000");
            recorder.answerYes();
            QTest::keyClick(d.edt_Cash, Qt::Key_F10);
            EXPECT_TRUE(d.isVisible());
            d.reject();
        }));
    }
    EXPECT_EQ(recorder.lastText(), "시험용 거부");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(gridRows(), QStringList{"1|R0702|150000|I"});

    // Closed without OK.
    EXPECT_TRUE(pay([&](settlement::TfrmFDH010 &d) { d.reject(); }));
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 0);

    // Save leads to the dialog; a cash payment, then taken back.
    recorder.clear();
    recorder.answerYes();
    EXPECT_TRUE(withDialog([&] { key(Qt::Key_F2); },
                                                               [&](settlement::TfrmFDH010 &d) {
                                                                   d.edt_Cash->setFocus();
                                                                   QTest::keyClicks(d.edt_Cash, "150000");
                                                                   recorder.answerYes();
                                                                   QTest::keyClick(d.edt_Cash, Qt::Key_F10);
                                                               }));
    ASSERT_FALSE(recorder.texts().isEmpty());
    EXPECT_EQ(recorder.texts().first(), "정산을 하셔야 저장할수 있습니다.");
    EXPECT_EQ(payments(), QStringList{"1|110|1|150000"});
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 150000);

    recorder.clear();
    recorder.answerYes();
    click(screen->bbt_Pay_Back);
    EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "자료를 정상적으로 저장했습니다."}));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM IA010MS"), "0");
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
    EXPECT_EQ(screen->wlbl_Paid_Amt->value(), 0);
}

// A stored line is what its bill holds: 결재 shows the bill's pay codes as
// stored (a bill split over cash and a charge to the group as split, also
// after F8 and F3), none of its fields can be changed on screen, Save has
// nothing of it to send, and "결재" on a paid bill opens no payment dialog.
TEST_P(Fci010Test, AStoredLineShowsItsBillsPayCodesAndNoneOfItsFieldsChanges) {
    storeLine(db(), kEvent, kLeased, 1, 1, "A1001", 100000, 1);
    storePayment(db(), kEvent, kLeased, 1, "150", 100000);
    show();
    search(kLeased);
    ASSERT_EQ(gridRows(), QStringList{"1|A1001|100000| "});
    EXPECT_EQ(screen->RealGrid1->cell(0, outlet_sales::cPayCode), QStringLiteral("150"));
    EXPECT_EQ(screen->cmb_Pay_Code->currentText(), "    후    불");
    EXPECT_FALSE(screen->cmb_Pay_Code->isEnabled()) << "the stored pay code is not offered for a change";
    EXPECT_FALSE(screen->cmb_Sale_YN->isEnabled());
    EXPECT_FALSE(screen->bbt_Menu_Code->isEnabled());
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{screen->edt_Menu_Code, screen->edt_Sale_Amt, screen->edt_Sale_Cnt})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(screen->Memo1->isReadOnly());
    // What a clerk types reaches neither the fields nor the line.
    QTest::keyClick(screen->cmb_Pay_Code, Qt::Key_Up);
    type(screen->edt_Sale_Cnt, QStringLiteral("5"));
    key(Qt::Key_Return);
    type(screen->edt_Sale_Amt, QStringLiteral("1"));
    key(Qt::Key_Return);
    EXPECT_EQ(gridRows(), QStringList{"1|A1001|100000| "});
    EXPECT_EQ(screen->RealGrid1->cell(0, outlet_sales::cPayCode), QStringLiteral("150"));
    EXPECT_EQ(screen->RealGrid1->cell(0, outlet_sales::cSaleQty), QStringLiteral("1"));
    EXPECT_EQ(screen->cmb_Pay_Code->currentText(), "    후    불");
    recorder.clear();
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"정산이 이미 완료되었습니다."});
    EXPECT_EQ(payments(), QStringList{"1|150|1|100000"});
    // A new line is typed in as before; back on the stored line, it is read-only again.
    addLine("A1002", 15000, 2, "110");
    EXPECT_TRUE(screen->cmb_Pay_Code->isEnabled());
    EXPECT_FALSE(screen->edt_Sale_Cnt->isReadOnly());
    EXPECT_EQ(screen->RealGrid1->cell(1, outlet_sales::cPayCode), QStringLiteral("110"));
    screen->RealGrid1->setCurrentRow(0);
    EXPECT_FALSE(screen->cmb_Pay_Code->isEnabled());
    EXPECT_TRUE(screen->edt_Sale_Cnt->isReadOnly());
    EXPECT_EQ(screen->cmb_Pay_Code->currentText(), "    후    불");

    // Another outlet's bill split over cash 100,000 and the group 200,000.
    recorder.answerYes(3);   // the unsaved new line given up
    QTest::keyClick(screen.get(), Qt::Key_F8);
    storeLine(db(), kEvent, kOther, 5, 1, "R0701", 300000, 1);
    storePayment(db(), kEvent, kOther, 5, "110", 100000);
    storePayment(db(), kEvent, kOther, 5, "150", 200000);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "searched" : "after F8 and F3");
        if (pass == 1) {
            QTest::keyClick(screen.get(), Qt::Key_F8);
            key(Qt::Key_F3);
        } else {
            search(kOther, true);
        }
        ASSERT_EQ(gridRows(), QStringList{"5|R0701|300000| "});
        EXPECT_EQ(screen->RealGrid1->cell(0, outlet_sales::cPayCode), QStringLiteral("110/150"));
        EXPECT_EQ(screen->cmb_Pay_Code->currentIndex(), -1) << "neither 직불 nor 후불 alone";
        EXPECT_EQ(screen->cmb_Pay_Code->placeholderText(), QStringLiteral("110/150"));
    }
    // Paid in full: "결재" says so in the words of the payment save, and no
    // dialog opens (none would be left open: the guard closes it).
    bool opened = false;
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<settlement::TfrmFDH010 *>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    guard.start();
    recorder.clear();
    click(screen->bbt_Pay);
    guard.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("이미 결재된 빌입니다: 5")});
    EXPECT_EQ(server->connectionCount(), 0);
    EXPECT_EQ(payments(), (QStringList{"1|150|1|100000", "5|110|1|100000", "5|150|1|200000"}));
}

// --- By tenant staff number -----------------------------------------------------

TEST_P(Fci010Test, TheTenantsStaffNumberOrNameFillsTheOutletAtTheNextKey) {
    for (const char *row : {"('16000001', '홍길동무', '4001', '커피숍(임대)')", "('16000002', '박서준', '4002', '노래방(임대)')",
                            "('16000003', '이하늘별', '4001', '커피숍(임대)')", "('16000004', '이하늘별', '4002', '노래방(임대)')"})
        db().execute(QStringLiteral("INSERT INTO FC020MS (EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME) VALUES ") +
                     QString::fromUtf8(row));
    show(true);
    auto *s = static_cast<outlet_sales::TfrmFCI020 *>(screen.get());
    EXPECT_TRUE(s->bbt_Upjang_Code->isHidden());
    EXPECT_TRUE(s->chk_DirectYN->isHidden());
    EXPECT_TRUE(s->edt_Upjang_Code->isReadOnly());
    const auto typeHangul = [&](const QString &text) {
        s->edtGUBUN->setFocus();
        s->edtGUBUN->clear();
        for (const QChar ch : text) {
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(s->edtGUBUN, &ev);
        }
    };
    struct Case {
        QString typed, empNo, name, upjang;
    };
    const Case cases[] = {
        {"16000002", "16000002", "박서준", "4002"},
        {"홍길동무", "16000001", "홍길동무", "4001"},
        {"이하늘별", "", "", ""},   // shared by two
        {"16009999", "", "", ""},
    };
    for (const Case &c : cases) {
        typeHangul(c.typed);
        ASSERT_EQ(s->edtGUBUN->text(), c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(s->edtGUBUN->text(), c.empNo) << c.typed.toStdString();
        EXPECT_EQ(s->wlbNAME->text(), c.name) << c.typed.toStdString();
        EXPECT_EQ(s->edt_Upjang_Code->text(), c.upjang) << c.typed.toStdString();
        EXPECT_EQ(focused(), s->bbtSearch) << c.typed.toStdString();
    }
    // A full but wrong number is corrected: BackSpace, Delete and typing take
    // effect and look nothing up; Enter then looks the corrected one up.
    typeHangul("16000009");
    key(Qt::Key_Backspace);
    EXPECT_EQ(s->edtGUBUN->text(), "1600000");
    EXPECT_EQ(focused(), s->edtGUBUN);
    QTest::keyClicks(s->edtGUBUN, "2");
    EXPECT_EQ(s->edtGUBUN->text(), "16000002");
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    EXPECT_EQ(s->edtGUBUN->text(), "6000002");
    QTest::keyClicks(s->edtGUBUN, "1");
    EXPECT_EQ(s->edtGUBUN->text(), "16000002");
    EXPECT_EQ(s->wlbNAME->text(), "") << "no look-up while editing";
    EXPECT_EQ(focused(), s->edtGUBUN);
    key(Qt::Key_Return);
    EXPECT_EQ(s->wlbNAME->text(), "박서준");
    EXPECT_EQ(s->edt_Upjang_Code->text(), "4002");
    EXPECT_EQ(focused(), s->bbtSearch);
    // Seven characters look nothing up; Enter goes on to the next field.
    typeHangul("1600000");
    key(Qt::Key_Return);
    EXPECT_NE(focused(), s->bbtSearch);
    type(s->edt_Event, kEvent);
    key(Qt::Key_F3);
    EXPECT_EQ(recorder.texts(), QStringList{"영업장을 확인해 주세요"});
    EXPECT_TRUE(s->isSearchMode());

    // A staff number, then the sale as in the outlet sales entry.
    recorder.clear();
    typeHangul("16000001");
    key(Qt::Key_Return);
    EXPECT_EQ(s->wlbl_Upjang_Name->text(), "커피숍(임대)");
    typeHangul("1600000");
    EXPECT_TRUE(s->edt_Upjang_Code->text().isEmpty()) << "typing again empties the outlet";
    typeHangul("16000001");
    key(Qt::Key_Return);
    key(Qt::Key_F3);
    ASSERT_FALSE(s->isSearchMode());
    addLine("A1001", 8000, 2, "150");
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(lines(), QStringList{"4001|1|1|A1001|8000|2|16000"});
    EXPECT_EQ(payments(), QStringList{"1|150|1|16000"});
}

// The screen searched while the event was open; the counter closes it
// before the save: refused in words, nothing stored, the lines kept; "결재"
// says so before the payment dialog opens (no card is charged).
TEST_P(Fci010Test, AStaleScreenSavingToAClosedEventIsToldSoAndKeepsItsLines) {
    show();
    search(kLeased);
    addLine("A1001", 8000, 3, "150");
    const auto other = database().openAnother();
    other->execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'").arg(kEvent));
    key(Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n이미 종료된 연회입니다: %1").arg(kEvent)});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(gridRows(), QStringList{"1|A1001|24000|I"});

    recorder.answerYes();   // the unsaved line goes
    QTest::keyClick(screen.get(), Qt::Key_F8);
    recorder.clear();
    search(kOther, true);
    addLine("R0702", 150000, 1);
    click(screen->bbt_Pay);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("이미 종료된 연회입니다: %1").arg(kEvent)})
        << "said before the dialog opened";
    EXPECT_TRUE(lines().isEmpty());
}

// The database failing under the leased outlet's save and the removal of a
// stored line (the journal removed under COMMIT; COMMIT's answer cut, and
// the server out of reach afterwards): what was stored is told saved and
// stored once; what cannot be told says so, keeps the line as typed, and
// the next F2 asks the database before it writes: found stored, it is told
// saved; found not stored, it is saved then. Never a second bill.
TEST_P(Fci010Test, ASaveOrRemovalWhoseCommitFailedIsToldTheTruthAndNeverStoredTwice) {
    using outlet_faults::Fault;
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    const QString what = outlet_sales::salesOfDay(kEvent, kLeased, kDate);
    const QString lost = db::dbErrorKindSentence(db::DbErrorKind::ConnectionLost);
    struct Round {
        Fault fault;
        bool storedMeanwhile;   // unknown outcome: the server had stored it
    };
    QList<Round> rounds;
    for (Fault f : outlet_faults::faultsOf(engine())) {
        rounds << Round{f, true};
        if (f == Fault::CutThenUnreachable)
            rounds << Round{f, false};
    }
    bool first = true;
    for (const Round &round : rounds) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(QString::fromLatin1(outlet_faults::nameOf(round.fault)),
                                                round.storedMeanwhile ? QString() : QStringLiteral(", not stored"))
                         .toStdString());
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        show();
        search(kLeased);
        addLine("A1001", 8000, 2, "150");
        recorder.clear();
        {
            outlet_faults::CommitFault fault(round.fault, db(), database().params());
            fault.during([&] { key(Qt::Key_F2); });
            EXPECT_EQ(lines(), QStringList{"4001|1|1|A1001|8000|2|16000"}) << "the server committed";
            EXPECT_EQ(payments(), QStringList{"1|150|1|16000"});
            if (!fault.outcomeKnown()) {
                ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join(" / ").toStdString();
                const QString told = recorder.texts().first();
                EXPECT_TRUE(told.startsWith(unknownLead)) << told.toStdString();
                EXPECT_TRUE(told.contains(what)) << told.toStdString();
                EXPECT_FALSE(told.contains(QStringLiteral("저장하지 못했습니다"))) << told.toStdString();
                EXPECT_EQ(gridRows(), QStringList{"1|A1001|16000|I"}) << "the line stays as typed";
                EXPECT_EQ(screen->edt_Sale_Cnt->value(), 2);
                if (!round.storedMeanwhile) {
                    db().execute(QStringLiteral("DELETE FROM FA050MS"));
                    db().execute(QStringLiteral("DELETE FROM FA040MS"));
                }
                // Still out of reach: the next F2 cannot tell either (or
                // meets the lost connection first) and writes nothing.
                recorder.clear();
                key(Qt::Key_F2);
                ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join(" / ").toStdString();
                EXPECT_TRUE(recorder.lastText().startsWith(unknownLead) || recorder.lastText() == lost)
                    << recorder.lastText().toStdString();
                EXPECT_EQ(payments(), round.storedMeanwhile ? QStringList{"1|150|1|16000"} : QStringList{});
                fault.serverBack();
                recorder.clear();
                key(Qt::Key_F2);
            }
        }
        EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
        EXPECT_EQ(lines(), QStringList{"4001|1|1|A1001|8000|2|16000"}) << "stored once";
        EXPECT_EQ(payments(), QStringList{"1|150|1|16000"}) << "the group charged 16,000 once";
        EXPECT_EQ(gridRows(), QStringList{"1|A1001|16000| "});
        recorder.clear();
        key(Qt::Key_F2);
        EXPECT_EQ(recorder.texts(), QStringList{"정산이 이미 완료되었습니다."}) << "nothing left to save";
        EXPECT_EQ(payments(), QStringList{"1|150|1|16000"});

        // The stored line removed with the COMMIT failing.
        recorder.clear();
        recorder.answerYes();
        {
            outlet_faults::CommitFault fault(round.fault, db(), database().params());
            fault.during([&] { key(Qt::Key_F9); });
            EXPECT_TRUE(lines().isEmpty()) << "the server committed";
            EXPECT_TRUE(payments().isEmpty());
            ASSERT_GE(recorder.texts().size(), 2) << recorder.texts().join(" / ").toStdString();
            if (fault.outcomeKnown()) {
                EXPECT_EQ(recorder.texts().size(), 2);
                EXPECT_EQ(recorder.texts().at(1), "자료를 정상적으로 저장했습니다.");
                EXPECT_TRUE(gridRows().isEmpty());
            } else {
                EXPECT_TRUE(recorder.texts().at(1).startsWith(unknownLead)) << recorder.texts().at(1).toStdString();
                // The paid total read again meets the lost connection.
                EXPECT_EQ(recorder.texts().mid(2), recorder.texts().size() > 2 ? QStringList{lost} : QStringList{});
                EXPECT_EQ(gridRows(), QStringList{"1|A1001|16000| "}) << "shown until the clerk looks again";
                // The server back, Delete again asks the database first: removed.
                fault.serverBack();
                recorder.clear();
                recorder.answerYes();
                key(Qt::Key_F9);
                EXPECT_EQ(recorder.texts(), (QStringList{"선택된 매출건을 삭제 합니다.", "자료를 정상적으로 저장했습니다."}));
                EXPECT_TRUE(gridRows().isEmpty());
                EXPECT_TRUE(lines().isEmpty());
            }
        }
    }
}

// "결재" of a new line whose payment's COMMIT meets each fault of the engine;
// where the payment cannot tell ("저장 여부를 확인하지 못했습니다") the clerk
// closes the dialog, with the server back by then or not, and the payment
// was stored meanwhile or not. The screen reads the payment back by the bill
// it drew: at the close when it can, else before the next "결재" (said again
// while it still cannot tell, no dialog). Found stored, the line shows as
// stored and no dialog opens for it again; found not stored, the next
// "결재" pays it. The line and its payment are stored once in every case.
TEST_P(Fci010Test, APaymentOfUnknownOutcomeIsReadBackBeforeTheLineIsPaidAgain) {
    using outlet_faults::Fault;
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    const QString done = QStringLiteral("정상적으로 처리 하였습니다.");
    struct Round {
        outlet_faults::Round fault;
        bool backBeforeClose;
    };
    QList<Round> rounds;
    for (const outlet_faults::Round &r : outlet_faults::roundsOf(engine())) {
        rounds << Round{r, false};
        if (r.fault == Fault::CutThenUnreachable)
            rounds << Round{r, true};
    }
    // Presses "결재" and fails if a dialog opens (it is closed then).
    const auto payRefused = [&] {
        bool opened = false;
        QTimer guard;
        guard.setInterval(20);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        guard.start();
        click(screen->bbt_Pay);
        guard.stop();
        EXPECT_FALSE(opened) << "a payment dialog opened";
    };
    const auto payCash = [&](settlement::TfrmFDH010 &d) {
        d.edt_Cash->setFocus();
        QTest::keyClicks(d.edt_Cash, "150000");
        recorder.answerYes();
        QTest::keyClick(d.edt_Cash, Qt::Key_F10);
    };
    bool first = true;
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.fault.name() + (round.backBeforeClose ? ", back before the close" : ""));
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        const bool stored = round.fault.storedMeanwhile;
        show();
        search(kOther, true);
        addLine("R0702", 150000, 1);
        recorder.clear();
        QString sentence;
        bool unknown = false;
        {
            outlet_faults::CommitFault fault(round.fault.fault, db(), database().params());
            {
                pay([&](settlement::TfrmFDH010 &d) {
                    // The payment's COMMIT meets the fault.
                    fault.during([&] { payCash(d); });
                    if (!d.isVisible())
                        return;   // told saved
                    unknown = true;
                    sentence = recorder.lastText();
                    if (!stored) {
                        for (const char *t : {"FA050MS", "FA040MS", "IA010MS"})
                            db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
                    }
                    if (round.backBeforeClose)
                        fault.serverBack();
                    recorder.clear();
                    QTest::keyClick(&d, Qt::Key_F12);
                });
            }
            EXPECT_EQ(unknown, !fault.outcomeKnown());
            if (unknown) {
                EXPECT_TRUE(sentence.startsWith(unknownLead)) << sentence.toStdString();
                if (round.backBeforeClose) {
                    // Read back at the close.
                    EXPECT_EQ(recorder.texts(), stored ? QStringList{"자료를 정상적으로 저장했습니다."}
                                                       : QStringList{QStringLiteral("저장되지 않았습니다: 빌번호 1 (20261216, 업장 6007)의 결재")});
                } else {
                    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(" / ").toStdString();
                    EXPECT_EQ(gridRows(), QStringList{"1|R0702|150000|I"}) << "not read: shown as it was";
                    // "결재" while still away: said again, no dialog.
                    recorder.clear();
                    payRefused();
                    EXPECT_EQ(recorder.texts(), QStringList{sentence});
                    fault.serverBack();
                    recorder.clear();
                    if (stored) {
                        payRefused();
                        EXPECT_EQ(recorder.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
                    }
                }
            }
        }
        if (unknown && !stored) {
            // Not stored: this "결재" pays it.
            recorder.clear();
            EXPECT_TRUE(pay(payCash));
            EXPECT_TRUE(recorder.texts().contains(done)) << recorder.texts().join(" / ").toStdString();
        }
        EXPECT_EQ(lines(), QStringList{"6007|1|1|R0702|150000|1|150000"}) << "stored once";
        EXPECT_EQ(payments(), QStringList{"1|110|1|150000"}) << "paid once";
        EXPECT_EQ(gridRows(), QStringList{"1|R0702|150000| "}) << "shown as stored";
    }
}

PILO_DB_TEST_SUITE(Fci010Test);

// --- Two workstations at once --------------------------------------------------------

class Fci010Concurrency : public ::testing::TestWithParam<test_support::Engine> {};

TEST_P(Fci010Concurrency, TwoSavesOfOneDateAndOutletDrawTwoNumbers) {
    if (GetParam() == test_support::Engine::Postgres && !test_support::postgresAvailable())
        GTEST_SKIP() << "PILO_TEST_PG is not set";
    test_support::TestDatabase tdb(GetParam());
    storeOutletSalesBasics(tdb.db());
    for (int round = 0; round < 3; ++round) {
        std::latch start(2);
        QString results[2];
        const auto run = [&](int i) {
            try {
                db::Connection c;
                c.open(tdb.params());
                outlet_sales::LeasedSale s;
                s.eventNo = i == 0 ? kEvent : kOtherEvent;
                s.saleDate = kDate;
                s.upjangCode = kLeased;
                s.memberNo = kMember;
                s.menuCode = QStringLiteral("A1001");
                s.payCode = QStringLiteral("110");
                s.unitAmt = 8000;
                s.saleQty = 1;
                s.saleAmt = 8000;
                start.arrive_and_wait();
                results[i] = QString::number(outlet_sales::SaveLeasedSales(c, {s}, "20110123", "10.0.0.7").value(0));
            } catch (const std::exception &e) {
                results[i] = QStringLiteral("!") + QString::fromUtf8(e.what());
            }
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        EXPECT_FALSE(results[0].startsWith('!')) << results[0].toStdString();
        EXPECT_FALSE(results[1].startsWith('!')) << results[1].toStdString();
        EXPECT_NE(results[0], results[1]);
    }
    EXPECT_EQ(rows(tdb.db(), "SELECT COUNT(DISTINCT BILL_NO), COUNT(*) FROM FA050MS"), QStringList{"6|6"});
}

INSTANTIATE_TEST_SUITE_P(Engines, Fci010Concurrency,
                         ::testing::Values(test_support::Engine::Sqlite, test_support::Engine::Postgres),
                         test_support::EngineParamName());

} // namespace fci010_sales_entry_test
