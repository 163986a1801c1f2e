// One banquet walked through the module's own screens on both engines, and
// its money read back from every screen that shows it: the seminar room
// booked on FAS080's board, the contract typed on FAI010 (a room line of
// three rooms for two nights, a golf line and the four other kinds), the
// deposit by card (loopback card server) and cash through "계약금", the
// outlets' sales entered on FCI010 in both of its modes (a leased outlet's
// sale charged to the group and one paid on the spot; another outlet's bill
// paid part in cash, part charged), one FFI100 bill at the admission outlet
// (type 70) and one FCI030 sale (no SQL writes a table), then FDI010's
// payment at the counter (the deposit applied, a card, a card of the
// terminal, a bank transfer and cash), 연회종료, 입금취소 refused on the
// closed banquet, 연회종료 취소 and 입금취소. Before the
// settlement, after it and after its cancellation one table of figures
// (contract total, deposit, sales, direct, charged, settled, balance) is
// what FDI010, FDS010, FDS020, FDS030, FDS040, FHS015 and FCS010 show, each
// beside its value worked out by hand, and the lines each of them lists add
// up to the totals it shows. FAS010's print takes the list's rows and sums.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "contracts/fai011_deposit_date.h"
#include "db/dialect.h"
#include "db/query.h"
#include "operations/fap010_status_print.h"
#include "operations/fas010_status_list.h"
#include "operations/fas080_seminar_board.h"
#include "operations/fas081_booking_dialogs.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci010_sales_store.h"
#include "outlet_sales/fci030_deferred_menu_sale.h"
#include "outlet_sales/fcs010_outlet_sales_list.h"
#include "outlet_sales/ffi100_back_office_pos.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds010_result_notice.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds030_group_customer_sales.h"
#include "reports/fds040_department_analysis.h"
#include "reports/fhs_period_grids.h"
#include "reports/fhs_performance_filters.h"
#include "schema/schema.h"
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/fdi010_settlement_screen.h"
#include "settlement/kvcard.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/settlement/fdh011_keys.h"
#include "tests/support/card_server.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace banquet_figures_walk_test {

using namespace std::chrono_literals;
using contracts::TfrmFAI010;
using contracts::fai010::LineKind;

// The same track text is typed for the deposit's card, for the settlement's card and again when
// 입금취소 reads the card back to cancel it at the server, so all three uses must stay this one value.
const QString kTrack = QStringLiteral("1234567890123456=28121010000000000");
// The business day as yyyyMMdd text, kept equal to the fixed clock's date in the fixture;
// kToday.left(6) gives "202612", the month FDS020 is searched by.
const QString kToday = QStringLiteral("20261216");
// The contract staff member (1010002000) as the lists name him.
const QString kStaffName = QStringLiteral("이대응");

// Three passes of the event loop, so events posted by handlers that ran in an earlier pass (focus
// moves, queued signals) are handled before the test reads a widget.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Installed as the print service in SetUp, so any preview or print a screen starts does nothing;
// FAS010's print form is checked through makePrintForm, not through this service.
class NoPrinter : public platform::print::PrintService {
public:
    void preview(platform::print::Report &, QWidget *) override {}
    void print(platform::print::Report &) override {}
};

// One banquet's figures. The deposit is what was taken (FDS010's 계약금);
// FDI010 shows what is left of it (선수잔액), less what the settlement
// applied (420).
struct Figures {
    // Figures is filled by aggregate initialisation in settlementScreen and in the test's expected
    // table, so these fields are matched by position: reordering them would silently swap the
    // figures being compared.
    qint64 contract = 0, deposit = 0, sales = 0, direct = 0, charged = 0, settled = 0, balance = 0;
    // Only the expected table sets these two; settlementScreen leaves them 0 and resultNotice
    // never sets them. They feed the 선수잔액 expectation (deposit less applied) and FDS010's checks
    // of the 선수금대체 and 예금 pay kinds.
    qint64 depositApplied = 0, bank = 0;
};

class BanquetFiguresWalk : public test_support::DbTest {
protected:
    // The fixed clock goes in for both the application and the database side before the demo
    // schema loads, so every date a screen stamps or searches by is kToday.
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine installs nothing here; TearDown then only clears and installs null
        // values.
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        // The application looks for its ini under PILO_HOME, so pointing it at the temporary
        // directory lets the test supply its own settings and leaves no file behind.
        qputenv("PILO_HOME", home.path().toUtf8());
        // The key the board's dialog checks the clerk's password with.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // loadDemo below is given this same key text, so the stored passwords and the key the
        // booking dialog checks "1234" with agree; changing one without the other makes
        // bookSeminarRoom's save fail.
        ini.write("[Security]\nPasswordKey=demo-key\n");
        ini.close();
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        // The screens work on the fixture's connection through this; it is uninstalled in TearDown
        // only after every window is destroyed.
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        // The login employee, user name and local address that the screens read from
        // app::Running().
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        // The server starts before the factory is set; the factory reads server->port() each time
        // it builds a client, so TearDown clears the factory before it resets the server.
        server = std::make_unique<test_support::CardServer>();
        // Each card client a payment dialog builds is pointed at the loopback server, so card
        // approvals and cancellations never leave the machine.
        settlement::TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(server->port());
            card->setTimeLimits({1000ms, 1000ms, 600ms});
            return card;
        });
        // Uninstalled again in TearDown before the printer member is destroyed.
        platform::print::PrintService::install(&printer);
    }
    void TearDown() override {
        // Windows are destroyed first, while the database, clock, print service and card factory
        // are still installed for anything their destructors touch.
        windows.clear();
        platform::print::PrintService::install(nullptr);
        settlement::TfrmFDH010::setCardClientFactory(nullptr);
        server.reset();
        // Objects the screens scheduled with deleteLater are destroyed here, still before the
        // database and clocks are uninstalled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        DbTest::TearDown();
    }
    // Reads one value straight from the database: the first column of the first row as text, or an
    // empty QString when the query returns no row.
    QString cell(const QString &sql) {
        db::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }

    // A screen shown as its own window at the frame's smallest size.
    template <class S>
    S *open() {
        // The windows vector owns every screen; raw pointers such as counter stay valid until
        // TearDown clears it.
        auto *s = new S;
        windows.emplace_back(s);
        s->resize(1024, 746);
        s->show();
        // Activation makes later key clicks reach this window rather than one opened earlier.
        activate(s);
        return s;
    }
    // Waits up to 2000 ms for the window to become active; a failure is only an EXPECT, so the
    // walk goes on and the later checks show what went wrong.
    static void activate(QWidget *w) {
        settle();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w, 2000));
        settle();
    }

    // ---- typing as a user does
    static void type(QWidget *field, const QString &text) {
        // Focus goes to the field first so the screen's enter step runs, as when a user clicks
        // into it.
        field->setFocus();
        settle();
        // A line edit is emptied first (select all, Delete), so the typed text replaces the old
        // value instead of joining it.
        auto *line = qobject_cast<QLineEdit *>(field);
        if (line) {
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            // After the delete a mask edit's cursor can sit past the first slot; Home makes the
            // typed characters fill the mask from its start.
            if (qobject_cast<platform::TwMaskEdit *>(field))
                QTest::keyClick(line, Qt::Key_Home);
        }
        for (QChar ch : text) {
            // ASCII characters have key codes and go as key clicks; others, such as Hangul, go as
            // a key event carrying the character as text.
            if (ch.unicode() < 0x80)
                QTest::keyClick(field, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        // Tab leaves the field, so whatever the screen does on leaving a field runs before the
        // next field is typed.
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    // Enters and leaves a field without typing, so the field keeps the value the screen put in it
    // while its enter and leave steps still run.
    static void passThrough(QWidget *field) {
        field->setFocus();
        settle();
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }

    // ---- the contract
    void newLine(TfrmFAI010 *s, LineKind kind) {
        // The line kinds' pages follow page 0, so a kind's page index is its value plus one; F7
        // sent to that page starts a new line of that kind.
        s->pgc_Main->setCurrentIndex(int(kind) + 1);
        settle();
        QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7);
        settle();
    }
    void addOutletLine(TfrmFAI010 *s, LineKind kind, const QString &outlet, const QString &menu, const QString &time,
                       qint64 price, int persons) {
        // Fields are typed in the screen's tab order; the normal amount is passed through
        // untouched and the sale price typed after it.
        newLine(s, kind);
        TfrmFAI010::OutletPanel &p = s->outletPanel(kind);
        type(p.useDate, kToday);
        type(p.startTime, time);
        type(p.upjang, outlet);
        type(p.menu, menu);
        passThrough(p.normalAmt);
        type(p.saleAmt, QString::number(price));
        type(p.personCnt, QString::number(persons));
    }
    void writeContract(TfrmFAI010 *s) {
        // Starts a new contract, clearing the screen before its fields are typed.
        QTest::mouseClick(s->bbt_New, Qt::LeftButton);
        settle();
        type(s->wedt_Member_No, QStringLiteral("4000100300"));
        type(s->wedt_Event_Name, QStringLiteral("미래교육청 동계 연수"));
        type(s->wedt_Cust_Buseo_Name, QStringLiteral("MIRAE WINTER"));
        type(s->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
        type(s->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
        type(s->edt_Adult_Cnt, QString::number(kPersons));
        // From today to 20261218 gives the two nights the room line books.
        s->msk_Date_From->setValue(kToday);
        s->msk_Date_To->setValue(QStringLiteral("20261218"));
        // The first charge code in the list.
        s->cmb_Charge_Code->setCurrentIndex(0);
        // Three standard rooms for the Wednesday and Thursday nights.
        newLine(s, LineKind::Rooms);
        type(s->edt_Checkin_Date, kToday);
        type(s->edt_Hotel_Gubun, QStringLiteral("1001"));
        type(s->edt_Hotel_Type, QStringLiteral("01"));
        passThrough(s->edt_Hotel_Normal_Amt);
        type(s->edt_Night, QStringLiteral("2"));
        type(s->edt_Room_Cnt, QStringLiteral("3"));
        // Both the weekday and the weekend rate are 150,000, so 3 rooms x 2 nights x 150,000 =
        // 900,000 whichever of the two nights counts as a weekend.
        type(s->edt_Hotel_Sale_Amt, QStringLiteral("150000"));
        type(s->edt_Hotel_Sale_Amt_Weekend, QStringLiteral("150000"));
        // Four players on Thursday: 4 x 100,000 green fee and one cart.
        newLine(s, LineKind::Golf);
        type(s->edt_Golf_Admit_Date, QStringLiteral("20261217"));
        type(s->edt_Tup_Time, QStringLiteral("0730"));
        type(s->edt_Golf_Course, QStringLiteral("001"));
        type(s->edt_Golf_Round, QStringLiteral("003"));
        type(s->edt_Golf_Charge, QStringLiteral("002"));
        type(s->edt_Admit_Cnt, QStringLiteral("4"));
        type(s->edt_Green_Fee, QStringLiteral("100000"));
        // 4 x 100,000 + 80,000 = 480,000, the golf amount FAS010 must list.
        type(s->edt_Cart_Fee, QStringLiteral("80000"));
        // The seminar room was confirmed on the board with the line's times (bookSeminarRoom).
        newLine(s, LineKind::Seminar);
        type(s->edt_Marketing_Use_Date, kToday);
        type(s->edt_Marketing_Start_Time, QStringLiteral("1400"));
        type(s->edt_Marketing_Use_Time, QStringLiteral("1700"));
        // The outlet is chosen in the lookup dialog: search, then row 6002, the outlet the board
        // booked.
        lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Marketing_Upjang, Qt::LeftButton); },
                                  [&](app::TfrmFAH010 &d) {
                                      QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                      lookup_driver::choose(d, QStringLiteral("6002"));
                                  });
        // The modal lookup took activation; the contract is made active again so the next clicks
        // and keys reach it.
        activate(s);
        lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Marketing_Menu, Qt::LeftButton); },
                                  [&](app::TfrmFAH010 &d) {
                                      QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                      lookup_driver::choose(d, QStringLiteral("R0102"));
                                  });
        activate(s);
        passThrough(s->edt_Marketing_Normal_Amt);
        // 800,000, the seminar amount FAS010 lists under cAmtMarketing.
        type(s->wNumEdit13, QStringLiteral("800000"));
        type(s->wEdit3, QStringLiteral("강의식"));
        type(s->wEdit30, QStringLiteral("20"));
        // 20 x 30,000 = 600,000 food; the next two lines add 20 x 8,000 = 160,000 ancillary and 10
        // x 55,000 = 550,000 sports.
        addOutletLine(s, LineKind::FoodBeverage, QStringLiteral("3001"), QStringLiteral("F1002"), QStringLiteral("1200"),
                      30000, 20);
        addOutletLine(s, LineKind::Ancillary, QStringLiteral("4001"), QStringLiteral("A1001"), QStringLiteral("1500"),
                      8000, 20);
        addOutletLine(s, LineKind::Sports, QStringLiteral("5001"), QStringLiteral("S1001"), QStringLiteral("0900"),
                      55000, 10);
        // Cleared just before the save, so the test's check of the prompts sees only the save's
        // message.
        recorder.clear();
        // F2 saves the contract; the focus sits on the event name so the key goes to the screen's
        // form.
        QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    // FAS080: the sales clerk confirms room R0102 of 6002 ("벨타세미나") for
    // the seminar's day and hours through the board's entry dialog (the
    // morning is held for another group).
    void bookSeminarRoom() {
        auto *board = open<operations::TfrmFAS080>();
        // Both dates today, so F3 lists the day's rooms only.
        board->med_From_Date->setValue(kToday);
        board->med_To_Date->setValue(kToday);
        board->med_From_Date->setFocus();
        QTest::keyClick(board->med_From_Date, Qt::Key_F3);
        settle();
        platform::Grid *g = board->rgr_Belta;
        int room = -1;
        // With no break, the last row naming R0102 wins; the board is expected to list the room
        // once.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cell(r, 0) == QLatin1String("R0102"))
                room = r;
        ASSERT_GE(room, 0) << "the board lists room R0102";
        QTableView *v = g->view();
        // Column 2's cell of the room's row; a click selects it and the double-click opens the
        // entry dialog FAS081.
        const QPoint at = v->visualRect(v->model()->index(room, 2)).center();
        recorder.clear();
        const bool booked = modal_driver::withModal<operations::TfrmFAS081>(
            [&] {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            },
            [&](operations::TfrmFAS081 &d) {
                // The dialog must take its date from the board's search.
                EXPECT_EQ(d.med_From_Date->value(), kToday);
                d.msk_Start_Time->setFocus();
                // Select all and type, so the four digits replace the dialog's default time in the
                // mask.
                d.msk_Start_Time->selectAll();
                QTest::keyClicks(d.msk_Start_Time, QStringLiteral("1400"));
                d.msk_End_Time->setFocus();
                d.msk_End_Time->selectAll();
                QTest::keyClicks(d.msk_End_Time, QStringLiteral("1700"));
                // Index 1 is stored as STATUS '2', which the read-back below expects.
                d.cmb_Status->setCurrentIndex(1);   // 2. 확 정
                lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Emp_No, Qt::LeftButton); },
                                          [&](app::TfrmFAH010 &l) { lookup_driver::choose(l, QStringLiteral("1010001000")); });
                d.edt_Remarks->setText(QStringLiteral("미래교육청 동계 연수"));
                d.edt_Pass->setFocus();
                // Checked against the demo passwords stored with the ini's key.
                QTest::keyClicks(d.edt_Pass, QStringLiteral("1234"));
                QTest::mouseClick(d.bbtOK, Qt::LeftButton);
            });
        EXPECT_TRUE(booked);
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // The booking row read back from FA012HH: times and status joined into one text, expected
        // "1400-1700|2".
        EXPECT_EQ(cell(QStringLiteral("SELECT START_TIME || '-' || END_TIME || '|' || STATUS FROM FA012HH "
                                      "WHERE START_DATE = '%1' AND UPJANG_CODE = '6002' AND MENU_CODE = 'R0102' "
                                      "AND START_TIME = '1400'")
                           .arg(kToday)),
                  QStringLiteral("1400-1700|2"));
    }

    // "계약금": the date dialog, then the payment dialog with a card read at
    // the loopback card server and cash.
    void takeDeposit(TfrmFAI010 *s, qint64 card, qint64 cash) {
        // The click on 계약금 runs the date dialog and then the payment dialog, each modal, before it
        // returns; a 5 ms timer running inside their event loops drives each dialog once, as the
        // two flags ensure.
        bool dateShown = false, payShown = false;
        QElapsedTimer watch;
        watch.start();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            // F10 on the sale date confirms the date dialog and lets the payment dialog open next.
            if (auto *d = qobject_cast<contracts::TfrmFAI011 *>(w); d && d->isVisible() && !dateShown) {
                dateShown = true;
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->msk_Sale_Date, Qt::Key_F10);
                return;
            }
            if (auto *p = qobject_cast<settlement::TfrmFDH010 *>(w); p && p->isVisible() && !payShown) {
                payShown = true;
                QApplication::setActiveWindow(p);
                // Card 200,000 with the track and 100,000 in cash are entered by keys, the card
                // approved at the loopback server.
                fdh010_tests::enterDepositByKeys(*p, card, kTrack, cash);
                EXPECT_EQ(p->rgr_Card->rowCount(), 1) << "the card server approved the card";
                // The yes is queued before F10 because the confirmation prompt is shown from
                // inside F10's handling.
                recorder.answerYes();
                QTest::keyClick(p->edt_Cash, Qt::Key_F10);
                return;
            }
            // After 8 s any modal still open is reported and closed, so a dialog the handlers
            // never finish cannot hang the test.
            if (w && watch.elapsed() > 8000) {
                ADD_FAILURE() << "a dialog stayed open: " << w->metaObject()->className();
                w->close();
            }
        });
        poll.start();
        // Returns only after both modal dialogs close, since they run nested inside the click's
        // handling.
        QTest::mouseClick(s->bbt_Deposit, Qt::LeftButton);
        poll.stop();
        settle();
        // Both flags must be set: a missing dialog means the deposit went through another path or
        // not at all.
        EXPECT_TRUE(dateShown && payShown) << "date dialog " << dateShown << ", payment dialog " << payShown;
    }

    // ---- the outlets' sales
    // FCI010: the mode, the outlet and the event, then F3.
    void searchSales(outlet_sales::TfrmFCI010 *s, bool other, const QString &outlet) {
        // Clicked near the radio's left edge, mid-height, so the click lands on the button.
        QRadioButton *mode = other ? s->rdo_Other : s->rdo_Leased;
        QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
        // Only the leased mode takes a sale date; the other mode's search uses the outlet and
        // event alone.
        if (!other) {
            s->msk_Sale_Date->setFocus();
            s->msk_Sale_Date->selectAll();
            QTest::keyClicks(s->msk_Sale_Date, kToday);
        }
        // Outlet and event number are typed; F3 then goes to whichever field holds the focus.
        for (auto [field, text] : {std::pair{s->edt_Upjang_Code, outlet}, std::pair{s->edt_Event, eventNo}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        settle();
    }
    void addSaleLine(outlet_sales::TfrmFCI010 *s, const QString &menu, qint64 price, qint64 qty, const QString &payCode) {
        // Each field takes its text and a Return, so the line's value is accepted before the next
        // field.
        QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
        for (auto [field, text] : {std::pair<QLineEdit *, QString>{s->edt_Menu_Code, menu},
                                   std::pair<QLineEdit *, QString>{s->edt_Sale_Amt, QString::number(price)},
                                   std::pair<QLineEdit *, QString>{s->edt_Sale_Cnt, QString::number(qty)}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        }
        // The pay code is set on the combo while it holds the focus, then the focus moves to Memo1
        // so the combo is left before the next action.
        s->cmb_Pay_Code->setFocus();
        s->cmb_Pay_Code->setCode(payCode);
        s->Memo1->setFocus();
        settle();
    }
    void enterOutletSales() {
        {
            // Ski slope 5001: 10 x 60,000 = 600,000 on pay code 150 (후불) and 2 x 60,000 = 120,000
            // on 110 (직불).
            SCOPED_TRACE("FCI010, leased mode: two lines of the ski slope, one charged to the group, one paid");
            auto *s = open<outlet_sales::TfrmFCI010>();
            searchSales(s, false, QStringLiteral("5001"));
            // Still in search mode means the search found no event or outlet; the prompts shown
            // are printed with the failure.
            ASSERT_FALSE(s->isSearchMode()) << recorder.texts().join("|").toStdString();
            addSaleLine(s, QStringLiteral("S1001"), 60000, 10, QStringLiteral("150"));
            addSaleLine(s, QStringLiteral("S1001"), 60000, 2, QStringLiteral("110"));
            recorder.clear();
            // F2 saves the two lines.
            QTest::keyClick(s, Qt::Key_F2);
            settle();
            EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        }
        {
            SCOPED_TRACE("FCI010, leased mode: the leased coffee shop, one sale charged to the group, one paid");
            auto *s = open<outlet_sales::TfrmFCI010>();
            searchSales(s, false, QStringLiteral("4001"));
            ASSERT_FALSE(s->isSearchMode()) << recorder.texts().join("|").toStdString();
            // Coffee shop 4001: 2 x 25,000 = 50,000 charged and 2 x 10,000 = 20,000 paid, the
            // figures FCS010's leased rows must show.
            addSaleLine(s, QStringLiteral("A1001"), 25000, 2, QStringLiteral("150"));
            addSaleLine(s, QStringLiteral("A1001"), 10000, 2, QStringLiteral("110"));
            recorder.clear();
            QTest::keyClick(s, Qt::Key_F2);
            settle();
            EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        }
        {
            SCOPED_TRACE("FCI010, other outlets: a karaoke room paid part in cash, part charged to the group");
            auto *s = open<outlet_sales::TfrmFCI010>();
            searchSales(s, true, QStringLiteral("6007"));
            ASSERT_FALSE(s->isSearchMode()) << recorder.texts().join("|").toStdString();
            // One karaoke line of 100,000, then paid through FDH010 as 60,000 cash and 40,000
            // charged to the group: 60,000 + 40,000 = 100,000.
            addSaleLine(s, QStringLiteral("R0701"), 100000, 1, QStringLiteral("110"));
            // The line is selected so 결제 pays that line.
            s->RealGrid1->setCurrentRow(0);
            recorder.clear();
            const bool paid = modal_driver::withModal<settlement::TfrmFDH010>(
                [&] { QTest::mouseClick(s->bbt_Pay, Qt::LeftButton); },
                [&](settlement::TfrmFDH010 &d) {
                    EXPECT_EQ(d.edt_Use_Amt->value(), 100000);
                    d.edt_Cash->setFocus();
                    QTest::keyClicks(d.edt_Cash, QStringLiteral("60000"));
                    d.edt_Group_Hubul->setFocus();
                    d.edt_Group_Hubul->selectAll();
                    QTest::keyClicks(d.edt_Group_Hubul, QStringLiteral("40000"));
                    recorder.answerYes();
                    QTest::keyClick(d.edt_Group_Hubul, Qt::Key_F10);
                });
            EXPECT_TRUE(paid);
            // FDH010 took activation; the sale screen is made active again before its prompts are
            // read.
            activate(s);
            EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다.")))
                << recorder.texts().join("|").toStdString();
        }
        {
            SCOPED_TRACE("FFI100: two adult tickets of the admission outlet on the event's account");
            // Admission outlet tickets: 2 x 15,000 = 30,000, the kAdmission that FDS030 and FHS015
            // must show as 기타.
            auto *s = open<outlet_sales::TfrmFFI100>();
            QTest::keyClick(s, Qt::Key_F3);
            settle();
            ASSERT_GT(s->rgr_Menu->rowCount(), 0);
            QTableView *v = s->rgr_Menu->view();
            // Clicking column 7 of the first menu row picks the item the sale is made of.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 7)).center());
            for (auto [field, text] : {std::pair<QLineEdit *, QString>{s->edt_Sale_Amt, QStringLiteral("15000")},
                                       std::pair<QLineEdit *, QString>{s->edt_Sale_Qty, QStringLiteral("2")}}) {
                field->setFocus();
                field->selectAll();
                // Delete after select all empties the field, so the typed digits replace its old
                // value.
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, text);
            }
            QTest::mouseClick(s->bbt_Sale, Qt::LeftButton);
            settle();
            s->wedt_Event_No->setFocus();
            s->wedt_Event_No->selectAll();
            QTest::keyClicks(s->wedt_Event_No, eventNo);
            settle();
            recorder.clear();
            // A disabled button would swallow the click, and the save-message check below would
            // then fail for an unclear reason.
            ASSERT_TRUE(s->bbt_Sale_Exec->isEnabled());
            QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
            settle();
            EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        }
        {
            SCOPED_TRACE("FCI030: three towels of the promotion counter charged to the event");
            // Promotion counter towels: 3 x 12,000 = 36,000, the kTowels FCS010's other outlets
            // must show.
            auto *s = open<outlet_sales::TfrmFCI030>();
            QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
            settle();
            ASSERT_GT(s->rgrGrid->rowCount(), 0);
            QTableView *v = s->rgrGrid->view();
            const QRect r = v->visualRect(v->model()->index(0, 1));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
            for (auto [field, text] : {std::pair<QLineEdit *, QString>{s->edt_Event_No, eventNo},
                                       std::pair<QLineEdit *, QString>{s->edt_sale_amt, QStringLiteral("12000")},
                                       std::pair<QLineEdit *, QString>{s->edt_Sale_Cnt, QStringLiteral("3")}}) {
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, text);
            }
            recorder.clear();
            // The yes is queued for "정산하시겠습니까", the first of the two prompts expected.
            recorder.answerYes();
            QTest::mouseClick(s->bbt_Account, Qt::LeftButton);
            settle();
            EXPECT_EQ(recorder.texts(),
                      (QStringList{QStringLiteral("정산하시겠습니까"), QStringLiteral("정상적으로 처리 하였습니다.")}));
        }
    }

    // ---- the screens that show the banquet's money
    static qint64 num(const QString &text) {
        // Thousands separators are dropped and spaces trimmed: "1,234,500 " gives 1234500 and
        // "-10,000" gives -10000; text that is no number gives 0.
        QString digits = text;
        digits.remove(QLatin1Char(','));
        return digits.trimmed().toLongLong();
    }
    // An empty rowCounts counts every row; otherwise only rows for which it returns true are
    // summed.
    static qint64 columnSum(const platform::Grid *g, int column, const std::function<bool(int)> &rowCounts = {}) {
        qint64 sum = 0;
        for (int r = 0; r < g->rowCount(); ++r)
            if (!rowCounts || rowCounts(r))
                sum += num(g->cell(r, column));
        return sum;
    }

    // The counter is searched anew for each reading, so its figures are fresh after every step.
    void searchSettlement() {
        activate(counter);
        // A disabled event field means a banquet is still held on the screen; Cancel reopens the
        // search first.
        if (!counter->wedt_Event_No->isEnabled())
            QTest::mouseClick(counter->bbtCancel, Qt::LeftButton);
        counter->wedt_Event_No->setFocus();
        counter->wedt_Event_No->setText(eventNo);
        QTest::keyClick(counter->wedt_Event_No, Qt::Key_Return);
        settle();
    }
    // FDI010: its figures, and its actual panels add up to them.
    Figures settlementScreen() {
        searchSettlement();
        // Aggregate order follows Figures: contract, deposit (here the 선수잔액 left), sales, direct,
        // charged, settled, balance; depositApplied and bank stay 0.
        Figures f{counter->nl_Contract->value(), counter->nl_Deposit->value(), counter->nl_Sale->value(),
                  counter->nl_Direct->value(),   counter->nl_Credit->value(),  counter->nl_Calcu->value(),
                  counter->nl_Remain->value(), 0};
        // Columns 4, 5 and 6 of every actual panel are summed as 매출액, 현장직불 and 단체후불, each to equal
        // the figure shown above the panels.
        const QList<platform::Grid *> actual = counter->colActual->grids();
        qint64 sale = 0, direct = 0, credit = 0;
        for (int t = 0; t < actual.size(); ++t) {
            sale += columnSum(actual[t], 4);
            direct += columnSum(actual[t], 5);
            credit += columnSum(actual[t], 6);
        }
        EXPECT_EQ(sale, f.sales) << "FDI010: the actual panels' 매출액 add up to 매출총액";
        EXPECT_EQ(direct, f.direct) << "FDI010: their 현장직불";
        EXPECT_EQ(credit, f.charged) << "FDI010: their 단체후불";
        // 결제총액 shows the whole sales, 956,000, both before and after the settlement.
        EXPECT_EQ(counter->nl_PayTotal->value(), f.sales);
        qint64 contract = 0;
        // Each contract panel's last column holds its lines' amounts; all panels together make
        // 계약총액.
        for (platform::Grid *g : counter->colContract->grids())
            contract += columnSum(g, g->columnCount() - 1);
        EXPECT_EQ(contract, f.contract) << "FDI010: the contract panels add up to 계약총액";
        return f;
    }
    // FDS010: the settlement block, and the sales sections add up to it.
    // `applied` and `bank`: the deposit the settlement applied (420) and its
    // bank transfer (115), each a pay kind of the block.
    Figures resultNotice(qint64 applied, qint64 bank) {
        // FDS010 is searched by the event number with F3 and must switch to its result view.
        auto *s = open<reports::TfrmFDS010>();
        s->edt_Event_No->setFocus();
        QTest::keyClicks(s->edt_Event_No, eventNo);
        QTest::keyClick(s->edt_Event_No, Qt::Key_F3);
        settle();
        EXPECT_TRUE(s->isResultMode()) << recorder.texts().join("|").toStdString();
        const QList<platform::TwLabel *> &cells = s->cells();
        Figures f;
        // The settlement block is the last 2 x 13 cells: headers at size - 26 + i, values at size
        // - 13 + i. With 40 cells, headers are 14 to 26 and values 27 to 39.
        constexpr int kBlock = 13;   // the settlement block's columns
        // At least 27 cells: the block's two rows and something before them.
        if (cells.size() < 2 * kBlock + 1) {
            ADD_FAILURE() << "FDS010 placed " << cells.size() << " cells";
            return f;
        }
        QMap<QString, qint64> block;
        for (int i = 0; i < kBlock; ++i)
            block[cells[cells.size() - 2 * kBlock + i]->text()] = num(cells[cells.size() - kBlock + i]->text());
        f.contract = block.value(QStringLiteral("계약총액"));
        f.deposit = block.value(QStringLiteral("계약금"));
        f.sales = block.value(QStringLiteral("사용액"));
        f.direct = block.value(QStringLiteral("현장직불"));
        f.charged = block.value(QStringLiteral("단체후불"));
        f.settled = block.value(QStringLiteral("정산액"));
        // Worked out rather than read: before the settlement 756,000 - 0 = 756,000, after it
        // 756,000 - 756,000 = 0.
        f.balance = f.charged - f.settled;
        // After the settlement 300,000 선수금대체 and 90,000 예금, with the card, terminal card and cash
        // under the other kinds, make 756,000.
        EXPECT_EQ(f.settled, block.value(QStringLiteral("현금")) + block.value(QStringLiteral("카드")) +
                                 block.value(QStringLiteral("카드대체")) + block.value(QStringLiteral("상품권")) +
                                 block.value(QStringLiteral("외상")) + block.value(QStringLiteral("예금")) +
                                 block.value(QStringLiteral("선수금대체")))
            << "FDS010: 정산액 is the sum of its pay kinds";
        EXPECT_EQ(block.value(QStringLiteral("선수금대체")), applied) << "FDS010: the deposit applied";
        EXPECT_EQ(block.value(QStringLiteral("예금")), bank) << "FDS010: the bank transfer";
        // The sales sections: header cells "현장직불" and "단체후불" and the
        // cells under them, at the right column (x >= 485) of the scroll box
        // (the block stands under it).
        qint64 direct = 0, charged = 0;
        // A header fixes its column's x; cells are summed only once their header has been seen, so
        // the cell list must put headers before their values.
        int directX = -1, chargedX = -1;
        for (const platform::TwLabel *c : cells) {
            // Cells left of x 485 or outside the scroll box's content are skipped, which leaves
            // out the block read above.
            if (c->geometry().x() < 485 || c->parentWidget() != s->detailContent())
                continue;
            if (c->text() == QStringLiteral("현장직불"))
                directX = c->geometry().x();
            else if (c->text() == QStringLiteral("단체후불"))
                chargedX = c->geometry().x();
            else {
                // A value cell is counted only when its x equals a header's exactly.
                if (c->geometry().x() == directX)
                    direct += num(c->text());
                else if (c->geometry().x() == chargedX)
                    charged += num(c->text());
            }
        }
        EXPECT_EQ(direct, f.direct) << "FDS010: the sales sections' 현장직불 add up to the block's";
        EXPECT_EQ(charged, f.charged) << "FDS010: their 단체후불";
        return f;
    }
    // FDS020: the month's sales of the banquet's row.
    qint64 monthlySales() {
        // The month comes from kToday.left(6); the banquet's row is found by its event name in
        // column 6.
        auto *s = open<reports::TfrmFDS020>();
        s->msk_Sale_Date_From->setFocus();
        s->msk_Sale_Date_From->setValue(kToday.left(6));
        QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
        settle();
        const int row = rowOf(s->RealGrid10, 6, QStringLiteral("미래교육청 동계 연수"));
        EXPECT_GE(row, 0) << "FDS020 lists the banquet";
        // -1 for a missing row makes the caller's comparison fail with a value no sum can have.
        return row < 0 ? -1 : num(s->RealGrid10->cell(row, 8));
    }
    // FDS030: the group's banquet row of the day; its outlet types, 기타 (the
    // admission outlet, type 70) included, add up to the banquet's sales, and
    // the 합계 row sums the rows' persons.
    qint64 groupSales() {
        auto *s = open<reports::TfrmFDS030>();
        s->edt_Group_No->setFocus();
        s->edt_Group_No->clear();
        QTest::keyClicks(s->edt_Group_No, QStringLiteral("4000100300"));
        QTest::keyClick(s->edt_Group_No, Qt::Key_Return);
        // Each date field is emptied, its cursor put at the start and today typed, so the mask
        // fills from its first slot.
        for (platform::TwMaskEdit *field : {s->med_From_Date, s->med_To_Date}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            field->setCursorPosition(0);
            QTest::keyClicks(field, kToday);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::keyClick(s, Qt::Key_F3);
        settle();
        const int row = rowOf(s->RealGrid10, 2, eventNo);
        EXPECT_GE(row, 0) << "FDS030 lists the banquet";
        qint64 types = 0;
        // Columns 7 to 13 are the outlet types; their sum is returned and compared with the
        // banquet's whole sales.
        for (int c = 7; c <= 13 && row >= 0; ++c)
            types += num(s->RealGrid10->cell(row, c));
        if (row >= 0) {
            EXPECT_EQ(num(s->RealGrid10->cell(row, 13)), kAdmission) << "FDS030 기타: the admission outlet";
        }
        // The total row is found by the text "합  계" in column 1, two spaces included.
        const int total = rowOf(s->RealGrid10, 1, QStringLiteral("합  계"));
        EXPECT_GE(total, 0) << "FDS030 has its 합계 row";
        qint64 persons = 0;
        // Every row but the total adds its persons; other banquets of the group can add to the
        // total, so only a lower bound of kPersons is checked.
        for (int r = 0; r < s->RealGrid10->rowCount(); ++r)
            if (r != total)
                persons += num(s->RealGrid10->cell(r, 6));
        if (total >= 0) {
            EXPECT_EQ(num(s->RealGrid10->cell(total, 6)), persons) << "FDS030 합계 인원";
            EXPECT_GE(persons, kPersons) << "FDS030: the banquet's persons are in the 합계";
        }
        return types;
    }
    // FDS040: the contract staff member's row of the period (today to the
    // month's end); its departments add up to its total.
    qint64 departmentSales() {
        // F3 with the screen's default dates; no row for the staff member returns 0, as before any
        // sale was entered.
        auto *s = open<reports::TfrmFDS040>();
        QTest::keyClick(s->med_From_Date, Qt::Key_F3);
        settle();
        const int row = rowOf(s->RealGrid10, 0, kStaffName);
        if (row < 0)
            return 0;
        qint64 departments = 0;
        // The department columns are summed without columns 7 and 12; the sum must equal column 3.
        for (int c : {4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19})
            departments += num(s->RealGrid10->cell(row, c));
        const qint64 total = num(s->RealGrid10->cell(row, 3));
        EXPECT_EQ(departments, total) << "FDS040: the departments add up to 총매출";
        return total;
    }
    // FHS015: the banquet's rows of the day; their classes, 기타매출 (the
    // admission outlet's class 7) included, add up to 총매출.
    qint64 periodPayments() {
        auto *s = open<reports::TfrmFHS015>();
        // Both filter dates are emptied and set to today, so only the day's rows are listed.
        for (const char *f : {reports::filters::kFrom, reports::filters::kTo}) {
            QLineEdit *e = s->filterEdit(f);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, kToday);
        }
        QTest::keyClick(s, Qt::Key_F3);
        settle();
        qint64 total = 0, classes = 0, other = 0;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r) {
            if (s->rgrGrid->cell(r, 0) != eventNo)
                continue;
            total += num(s->rgrGrid->cell(r, 5));
            // Columns 6 to 12 are the classes, 12 being 기타매출, which is also summed alone for the
            // admission check.
            for (int c = 6; c <= 12; ++c)
                classes += num(s->rgrGrid->cell(r, c));
            other += num(s->rgrGrid->cell(r, 12));
        }
        EXPECT_EQ(classes, total) << "FHS015: the classes add up to 총매출";
        EXPECT_EQ(other, kAdmission) << "FHS015 기타매출: the admission outlet";
        return total;
    }
    // FCS010: the event's rows of one kind and pay code; their sum.
    qint64 outletList(const QString &payCode, const char *kind = outlet_sales::kFcs010All) {
        auto *s = open<outlet_sales::TfrmFCS010>();
        // The outlet kind and the pay code filter the list; F3 lists them.
        s->cmb_Upjang_Gubun->setCode(QString::fromLatin1(kind));
        s->cmb_Pay_Gubun->setCode(payCode);
        QTest::keyClick(s, Qt::Key_F3);
        settle();
        const platform::Grid *g = s->RealGrid1;
        qint64 sum = 0;
        for (int r = 0; r < g->rowCount(); ++r) {
            if (g->cell(r, outlet_sales::TfrmFCS010::cEventNo) != eventNo)
                continue;
            // 6001 is the counter, whose deposits and settlement payments must never show as an
            // outlet's sale.
            EXPECT_NE(g->cell(r, outlet_sales::TfrmFCS010::cUpjangCode), QStringLiteral("6001"))
                << "FCS010: the counter's deposits and settlements are no outlet's sale";
            sum += num(g->cell(r, outlet_sales::TfrmFCS010::cSaleAmt));
        }
        return sum;
    }
    // FAS010: the banquet's planned amounts per team on the list, and its
    // print "예정 단체 현황" with the list's rows and footer.
    void statusListAndPrint(qint64 contractTotal) {
        using C = operations::TfrmFAS010;
        auto *s = open<operations::TfrmFAS010>();
        // Every team is checked, so the banquet is listed whichever team it belongs to.
        for (QCheckBox *team : s->chk_Team)
            team->setChecked(true);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        settle();
        const platform::Grid *g = s->RealGrid10;
        const int row = rowOf(g, C::cEventNo, eventNo);
        ASSERT_GE(row, 0) << "FAS010 lists the banquet";
        // Rooms 3 x 2 x 150,000; golf 4 x 100,000 + 80,000; food 20 x 30,000;
        // ancillary 20 x 8,000; sports 10 x 55,000; seminar 800,000.
        const QList<QPair<int, qint64>> planned = {{C::cAmtHotel, 900000},   {C::cAmtGolf, 480000},
                                                   {C::cAmtFB, 600000},      {C::cAmtAddUpjang, 160000},
                                                   {C::cAmtSports, 550000},  {C::cAmtMarketing, 800000},
                                                   {C::cTotal, contractTotal}};
        // The list's row for the event must show each planned amount; 900,000 + 480,000 + 600,000
        // + 160,000 + 550,000 + 800,000 = 3,490,000, the total.
        for (const auto &[col, amount] : planned)
            EXPECT_EQ(num(g->cell(row, col)), amount) << "FAS010 column " << col;
        auto form = s->makePrintForm();
        // The print form must be FAP010; a null cast stops the check before its fields are read.
        auto *print = dynamic_cast<operations::TfrmFAP010 *>(form.get());
        ASSERT_NE(print, nullptr);
        // Equal row counts let the list's row index also index the print data.
        ASSERT_EQ(print->cdsQuery.rowCount(), g->rowCount()) << "FAP010 prints the list's rows";
        // AMT_10 to AMT_TOT pair with planned by position i; reordering either list breaks every
        // pairing.
        const char *fields[] = {"AMT_10", "AMT_20", "AMT_30", "AMT_40", "AMT_50", "AMT_60", "AMT_TOT"};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(num(print->cdsQuery.value(row, QString::fromLatin1(fields[i])).toString()), planned[i].second)
                << "FAP010 " << fields[i];
            // Each printed 계 label must equal the list's footer for the same column.
            EXPECT_EQ(num(print->qrpReport.element(QStringLiteral("qrlSum_") + QLatin1String(fields[i]))->text),
                      num(g->footerText(planned[i].first)))
                << "FAP010 계 " << fields[i] << " is the list's footer";
        }
        EXPECT_EQ(print->cdsQuery.value(row, QStringLiteral("EVENT_NO")).toString(), eventNo);
    }
    // The first row whose column holds exactly the text, or -1.
    static int rowOf(const platform::Grid *g, int column, const QString &text) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cell(r, column) == text)
                return r;
        return -1;
    }

    // Every screen against the table.
    void expectEveryScreenShows(const Figures &want, const char *when) {
        SCOPED_TRACE(when);
        // FDI010 is read first; each screen after it opens its own window, kept until TearDown.
        const Figures fdi = settlementScreen();
        // FDI010's 계약총액 is the contract's lines in use by the one rule
        // (rooms by their line total); its contract panels add up to it (above).
        EXPECT_EQ(fdi.contract, want.contract) << "FDI010 계약총액";
        // The counter shows what is left of the deposit: 300,000 - 0 before the settlement,
        // 300,000 - 300,000 = 0 after it.
        EXPECT_EQ(fdi.deposit, want.deposit - want.depositApplied) << "FDI010 선수잔액";
        EXPECT_EQ(fdi.sales, want.sales) << "FDI010 매출총액";
        EXPECT_EQ(fdi.direct, want.direct) << "FDI010 현장직불";
        EXPECT_EQ(fdi.charged, want.charged) << "FDI010 단체후불";
        EXPECT_EQ(fdi.settled, want.settled) << "FDI010 정산액";
        EXPECT_EQ(fdi.balance, want.balance) << "FDI010 결재잔액";
        const Figures fds = resultNotice(want.depositApplied, want.bank);
        EXPECT_EQ(fds.contract, want.contract) << "FDS010 계약총액";
        EXPECT_EQ(fds.deposit, want.deposit) << "FDS010 계약금";
        EXPECT_EQ(fds.sales, want.sales) << "FDS010 사용액";
        EXPECT_EQ(fds.direct, want.direct) << "FDS010 현장직불";
        EXPECT_EQ(fds.charged, want.charged) << "FDS010 단체후불";
        EXPECT_EQ(fds.settled, want.settled) << "FDS010 정산액";
        EXPECT_EQ(fds.balance, want.balance);
        EXPECT_EQ(monthlySales(), want.sales) << "FDS020 매출액";
        EXPECT_EQ(groupSales(), want.sales) << "FDS030";
        // Only the increase over staffSalesBefore belongs to this banquet.
        EXPECT_EQ(departmentSales() - staffSalesBefore, want.sales) << "FDS040 총매출, beside the staff's other banquets";
        // 200,000 + 756,000 = 956,000.
        EXPECT_EQ(periodPayments(), want.direct + want.charged) << "FHS015 총매출";
        EXPECT_EQ(outletList(QStringLiteral("150")), want.charged) << "FCS010 전체, 150_후불";
        // All kinds, pay code 110: 120,000 + 20,000 + 60,000 = 200,000.
        EXPECT_EQ(outletList(QStringLiteral("110")), kCashAtOutlets) << "FCS010 전체, 110_직불: the outlets' cash";
        // Under each pay code the part of each bill paid that way: the leased
        // coffee shop's 50,000 charged and 20,000 paid; the karaoke bill's
        // 40,000 charged and 60,000 in cash.
        EXPECT_EQ(outletList(QStringLiteral("150"), outlet_sales::kFcs010Leased), 50000) << "FCS010 임대업장, 150_후불";
        EXPECT_EQ(outletList(QStringLiteral("110"), outlet_sales::kFcs010Leased), 20000) << "FCS010 임대업장, 110_직불";
        // 40,000 + 36,000 = 76,000.
        EXPECT_EQ(outletList(QStringLiteral("150"), outlet_sales::kFcs010Other), 40000 + kTowels)
            << "FCS010 기타업장, 150_후불: the karaoke bill's part and the towels";
        EXPECT_EQ(outletList(QStringLiteral("110"), outlet_sales::kFcs010Other), 60000) << "FCS010 기타업장, 110_직불";
    }

    static constexpr qint64 kAdmission = 30000;         // FFI100 at 7001 (type 70): 2 x 15,000
    static constexpr qint64 kTowels = 36000;            // FCI030 at 6009: 3 x 12,000
    static constexpr qint64 kPersons = 20;              // the contract's head count (adults)
    // Read once, before any outlet sale is entered.
    qint64 staffSalesBefore = 0;                         // FDS040's row before the sales
    // FCI010: 120,000 (5001) + 20,000 (4001, leased) + 60,000 (6007's cash part).
    static constexpr qint64 kCashAtOutlets = 120000 + 20000 + 60000;

    // Its date is the one kToday spells; changing one needs the other.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    QTemporaryDir home;
    test_support::PromptRecorder recorder;
    // Declared after recorder, so the recorder exists when the scope is built and outlives it when
    // members are destroyed in reverse order.
    test_support::PromptRecorder::Scope scope{recorder};
    NoPrinter printer;
    std::unique_ptr<test_support::CardServer> server;
    // Cleared first in TearDown, which destroys every screen the test opened.
    std::vector<std::unique_ptr<QWidget>> windows;
    // Opened once and searched again before each reading.
    settlement::TfrmFDI010 *counter = nullptr;
    // Taken from the saved contract and used to search every later screen.
    QString eventNo;
};

TEST_P(BanquetFiguresWalk, OneTableOfFiguresOnEveryScreenBeforeAndAfterTheSettlementAndItsCancellation) {
    // 3 rooms x 2 nights x 150,000; golf 4 x 100,000 + 80,000; seminar
    // 800,000; 20 x 30,000; 20 x 8,000; 10 x 55,000.
    const qint64 contractTotal = 3 * 2 * 150000 + (4 * 100000 + 80000) + 800000 + 20 * 30000 + 20 * 8000 + 10 * 55000;
    {
        SCOPED_TRACE("the seminar room confirmed on FAS080's board");
        bookSeminarRoom();
        // An ASSERT inside a helper only returns from the helper, so the test checks for a fatal
        // failure and stops here.
        if (HasFatalFailure())
            return;
    }
    TfrmFAI010 *contract = open<TfrmFAI010>();
    {
        SCOPED_TRACE("the contract written on FAI010");
        writeContract(contract);
        ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        eventNo = contract->wedt_Event_No->text();
        // Every later screen is searched by this number, so a missing or odd number stops the walk
        // at once.
        ASSERT_TRUE(eventNo.startsWith(QLatin1String("412612"))) << eventNo.toStdString();
        EXPECT_EQ(contract->edt_Contract_Tot_Amt->value(), contractTotal);
    }
    {
        SCOPED_TRACE("the deposit: a card and cash through 계약금");
        recorder.clear();
        // 200,000 by card + 100,000 in cash = the 300,000 deposit.
        takeDeposit(contract, 200000, 100000);
        activate(contract);
        EXPECT_EQ(contract->edt_Pre_Accept_Amt->value(), 300000) << recorder.texts().join("|").toStdString();
    }
    {
        SCOPED_TRACE("FAS010: the print takes the list's rows and footer");
        statusListAndPrint(contractTotal);
    }
    // Read before any sale, so FDS040's later figures can be taken as the increase over the staff
    // member's other banquets.
    staffSalesBefore = departmentSales();
    enterOutletSales();
    if (HasFatalFailure())
        return;
    // Sales: 5001 600,000 + 120,000 (leased mode), 4001 (leased) 50,000 + 20,000,
    // 6007 100,000, 7001 30,000 (FFI100), 6009 36,000 (FCI030) = 956,000;
    // paid on the spot 120,000 + 20,000 + 60,000 (6007's cash) = 200,000;
    // charged 600,000 + 50,000 + 40,000 (6007's part) + 30,000 + 36,000 = 756,000,
    // all of it left to the counter.
    const qint64 sales = 600000 + 120000 + 50000 + 20000 + 100000 + kAdmission + kTowels;
    const qint64 direct = kCashAtOutlets, charged = 600000 + 50000 + 40000 + kAdmission + kTowels;
    ASSERT_EQ(sales, 956000);
    ASSERT_EQ(direct + charged, sales);
    // Before the settlement: nothing settled, the balance all of the 756,000 charged, no deposit
    // applied and no bank transfer.
    Figures want{contractTotal, 300000, sales, direct, charged, 0, charged, 0, 0};
    counter = open<settlement::TfrmFDI010>();
    expectEveryScreenShows(want, "before the settlement");
    if (HasFatalFailure())
        return;

    {
        SCOPED_TRACE("입금처리: the deposit applied, a card, a bank transfer and the rest in cash at the counter; "
                     "then 연회종료");
        searchSettlement();
        // Before payment the counter's 결재잔액 must be the whole 756,000 charged.
        ASSERT_EQ(counter->nl_Remain->value(), charged);
        recorder.clear();
        const bool paid = modal_driver::withModal<settlement::TfrmFDH011>(
            [&] { QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton); },
            [&](settlement::TfrmFDH011 &d) {
                EXPECT_EQ(d.edt_Use_Amt->value(), charged);
                // 756,000 = 300,000 applied + 100,000 card + 66,000 terminal card + 90,000 bank + 200,000 cash.
                fdh011_tests::enterRemainderByKeys(d, 300000, 100000, kTrack, 200000);
                // Tab 5 takes the bank transfer of 90,000; tab 0 is clicked afterwards so the cash
                // field can take the closing key.
                fdh011_tests::clickTab(d, 5);
                d.edt_Bank->selectAll();
                QTest::keyClicks(d.edt_Bank, QStringLiteral("90000"));
                EXPECT_EQ(d.rgr_Card->rowCount(), 1) << "the card server approved the card";
                // A card approved on the terminal (이지체크).
                fdh011_tests::enterEasyCheckByKeys(d, 66000, QStringLiteral("5522333344445555"),
                                                   QStringLiteral("2701"), QStringLiteral("55501"));
                EXPECT_EQ(d.rgr_Easy->rowCount(), 1);
                fdh011_tests::clickTab(d, 0);
                d.edt_Cash->setFocus();
                // The yes is queued before Return, since the confirmation prompt is shown while
                // Return is handled.
                recorder.answerYes();
                QTest::keyClick(d.edt_Cash, Qt::Key_Return);
            });
        EXPECT_TRUE(paid);
        activate(counter);
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다.")))
            << recorder.texts().join("|").toStdString();
        recorder.clear();
        // Three yes answers are queued for the prompts 연회종료 shows.
        recorder.answerYes(3);
        QTest::mouseClick(counter->bbt_PointEnd, Qt::LeftButton);
        settle();
        // A FINISH_DATE that is not empty marks the banquet as closed.
        EXPECT_FALSE(cell(QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo))
                         .isEmpty())
            << recorder.texts().join("|").toStdString();
    }
    // After the settlement: 756,000 settled, nothing left, the 300,000 deposit applied and 90,000
    // by bank.
    want.settled = charged;
    want.balance = 0;
    want.depositApplied = 300000;
    want.bank = 90000;
    expectEveryScreenShows(want, "after the settlement");
    if (HasFatalFailure())
        return;

    {
        SCOPED_TRACE("입금취소: nothing left to pay, then the settlement's bill taken back");
        searchSettlement();
        recorder.clear();
        // With the balance at 0, 결제 must refuse with its message.
        QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
        // Closed: no reversal, so no "입금취소"; the counter reopens it first.
        EXPECT_FALSE(counter->bbt_Retry->isVisible());
        recorder.clear();
        recorder.answerYes(3);
        // The same button on a closed banquet cancels 연회종료 after three yes answers, clearing
        // FINISH_DATE.
        QTest::mouseClick(counter->bbt_PointEnd, Qt::LeftButton);
        settle();
        EXPECT_TRUE(cell(QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo))
                        .isEmpty())
            << recorder.texts().join("|").toStdString();
        recorder.clear();
        QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
        // Reopened, the 입금취소 button must now be visible.
        ASSERT_TRUE(counter->bbt_Retry->isVisible());
        recorder.clear();
        modal_driver::withModal<settlement::TfrmFDH011>(
            [&] { QTest::mouseClick(counter->bbt_Retry, Qt::LeftButton); },
            [&](settlement::TfrmFDH011 &d) {
                // The payment dialog opens in its cancel mode.
                EXPECT_EQ(d.CancelMode, 1);
                // The card read at the server is read again to cancel it there.
                ASSERT_EQ(d.rgr_Card->rowCount(), 1);
                fdh011_tests::clickTab(d, 1);
                QTest::keyClicks(d.edt_Card_No, kTrack);
                QTest::keyClick(d.edt_Card_No, Qt::Key_Return);
                // The card row must be marked as read again before F10 can cancel it at the
                // server.
                EXPECT_TRUE(d.cardReadAgain(0));
                recorder.answerYes();
                // The yes is queued before F10, which confirms the cancellation through a prompt.
                QTest::keyClick(&d, Qt::Key_F10);
            });
        activate(counter);
    }
    // After 입금취소 the figures return to those before the settlement: the 300,000 deposit is no
    // longer applied, so FDI010's 선수잔액 is 300,000 again.
    want.settled = 0;
    want.balance = charged;
    want.depositApplied = 0;
    want.bank = 0;
    expectEveryScreenShows(want, "after 입금취소");
}

PILO_DB_TEST_SUITE(BanquetFiguresWalk);

} // namespace banquet_figures_walk_test
