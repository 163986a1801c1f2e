// The resort's day as one road through the real screens, driven as a user
// would in the main frame, on both engines. Every step starts the module as
// the launcher does for the employee who does it (the data module from the
// four launch parameters, the frame with that employee's menus): the seminar
// room booked on the board (FAS080) through its entry dialog, a contract
// with a line of every kind written on the contract screen (FAI010), signed
// off by the approver through "결재" and the re-login dialog, a deposit taken
// through "계약금" and the payment dialog (a card approved by the loopback
// card server, and cash), the outlets' sign-off in FAI020, the outlets'
// sales entered by the outlets' employee in FCI010 and FFI100, the
// settlement of the rest at FDI010 through the settlement payment dialog
// (card and cash) and the closing, and the result notice FDS010, on screen
// and printed to PDF. Nothing but the screens writes a table; the test only
// reads. Every step names itself when it fails, and the hand-overs are
// checked: the number, the deposit the settlement sees, the figures that the
// contract, the settlement and the notice show.
// Before the deposit and before the settlement's payment a second
// workstation at the same desk keys the same payment and dies inside its
// save: the road goes on from what the database holds, and the card
// approval that workstation got is asked about by the next dialog.
#include "app/f0main_main_form.h"
#include "app/money_rule.h"
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "contracts/contracts_programs.h"
#include "contracts/fai010_screen.h"
#include "contracts/fai011_deposit_date.h"
#include "contracts/fai930_approval_dialog.h"
#include "db/dialect.h"
#include "db/query.h"
#include "launcher/login_dialog.h"
#include "operations/fah020_signoff_dialog.h"
#include "operations/fai020_outlet_confirmation.h"
#include "operations/fas080_seminar_board.h"
#include "operations/fas081_booking_dialogs.h"
#include "operations/operations_programs.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci030_deferred_menu_sale.h"
#include "outlet_sales/ffi100_back_office_pos.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds010_result_notice.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds030_group_customer_sales.h"
#include "reports/reports_programs.h"
#include "schema/protect.h"
#include "schema/schema.h"
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "settlement/fdi010_settlement_screen.h"
#include "settlement/kvcard.h"
#include "settlement/settlement_programs.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/settlement/fdh011_keys.h"
#include "tests/support/card_server.h"
#include "tests/support/child_workstation.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/modal_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace main_road_test {

using namespace std::chrono_literals;
using contracts::TfrmFAI010;
using contracts::fai010::LineKind;

// Card input for the deposit. The key helper types it into the payment dialog, and it is handed to
// the first killed workstation, so both present the same card to the test card server. Step 10
// checks that its leading sixteen digits never end up stored as they stand.
const QString kTrack = QStringLiteral("1234567890123456=28121010000000000");
// Second card input, used at the settlement and by the second killed workstation. When the payment
// is taken back, it is typed again so that the card grid's row is read again before the cancel.
const QString kTrack2 = QStringLiteral("5522333344445555=27011010000000000");

// Runs three rounds of the event loop. Events posted while the first round is handled (queued
// signals, focus changes, deferred work) also run before the test reads a screen. One round can
// leave them waiting.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Writes every print and preview into a PDF.
class PdfPrinter : public platform::print::PrintService {
public:
    // Every print and every preview write the same file, so each one overwrites the one before.
    // Step 8 reads whatever was printed last.
    explicit PdfPrinter(QString path) : m_path(std::move(path)) {}
    // The preview is rendered to the PDF instead of being shown, so printing from a screen does
    // not leave a window for the test to close.
    void preview(platform::print::Report &report, QWidget *) override { ok = report.printToPdf(m_path); }
    void print(platform::print::Report &report) override { ok = report.printToPdf(m_path); }
    // Holds only the outcome of the latest print or preview. It stays false until one happens,
    // which is why step 8 asserts it right after the click.
    bool ok = false;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// Fixture shared by the three tests. Each test gets a fresh home folder, a fixed clock, its own
// program registry, a loopback card server, the PDF printer and the prompt recorder. DbTest
// provides the database of the engine under test.
class MainRoad : public test_support::DbTest {
protected:
    // The order matters here. The clocks and the environment are set before the demo is loaded,
    // and the alias and the role exist before any launch. The registry is filled before startAs
    // builds a frame from it.
    void SetUp() override {
        DbTest::SetUp();
        // When DbTest skips the engine, nothing below is set up. TearDown still runs and only
        // uninstalls and resets pointers that may be null.
        if (IsSkipped())
            return;
        // The app and the database read the same fixed time, so dates the screens stamp are known
        // in advance. With the clock at 2026-12-15, step 3 expects CONFIRM_DATE "20261215".
        platform::Clock::install(&clock);
        db::dialect::installDatabaseClock(&clock);
        // The module looks for its settings and runtime files under these variables. They point
        // into the temporary home, and TearDown unsets them again.
        qputenv("PILO_HOME", home.path().toUtf8());
        qputenv("PILO_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("run"))));
        QDir().mkpath(home.filePath(QStringLiteral("run")));
        // The key written under [Security] and the key given to loadDemo are the same string. If
        // either one changes, the other must change with it.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Security]\nPasswordKey=demo-key\n");
        ini.close();
        // Loads the demo tables with the same key as the settings file.
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        // The module connects by the alias as the launcher starts it; on
        // PostgreSQL as the demo's database user.
        database().writeAlias(home.path(), kAlias);
        // On PostgreSQL the launch parameters name the PGDEMO role (see dbUser), so the role must
        // exist before the first startAs.
        if (engine() == test_support::Engine::Postgres)
            createDemoRole();
        // Leftover hand-overs from an earlier test in the same process would reach the screens
        // opened here.
        app::HandOverList().clear();
        // Each subsystem registers its own programs into the one registry. Every menu item a step
        // chooses must belong to one of these five.
        contracts::registerPrograms(registry);
        settlement::registerPrograms(registry);
        operations::registerPrograms(registry);
        outlet_sales::registerPrograms(registry);
        reports::registerPrograms(registry);
        // A fresh card server for each test. Its port is read by the factory below and passed to
        // the killed workstations.
        server = std::make_unique<test_support::CardServer>();
        // Each payment dialog gets a card client pointed at the loopback server. The lambda
        // captures this and reads server on every call, so TearDown clears the factory before it
        // resets the server.
        settlement::TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(server->port());
            // Short time limits, so a lost answer from the card server stops the dialog quickly
            // instead of stalling the road.
            card->setTimeLimits({1000ms, 1000ms, 600ms});
            return card;
        });
        // From here on, every print and preview of the screens goes to the PDF printer.
        platform::print::PrintService::install(&printer);
    }
    // Teardown runs in reverse of setup. The frame goes before the data module it was built on.
    // The print service and the card factory are uninstalled before the server goes. Deferred
    // deletes are flushed while the database is still installed, and DbTest tears down last.
    void TearDown() override {
        frame.reset();
        dataModule.reset();
        platform::print::PrintService::install(nullptr);
        settlement::TfrmFDH010::setCardClientFactory(nullptr);
        server.reset();
        // Screens deleted with deleteLater are destroyed now, while their database and hand-over
        // list still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::HandOverList().clear();
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        qunsetenv("PILO_RUNTIME_DIR");
        DbTest::TearDown();
    }
    // The alias written into the home folder in SetUp is also the first launch parameter. The two
    // must match for the data module to connect.
    static inline const QString kAlias = QStringLiteral("DEMO");
    // Second launch parameter. On PostgreSQL this is the role created by createDemoRole; on SQLite
    // it is the same name as the alias.
    QString dbUser() const {
        return engine() == test_support::Engine::Postgres ? QStringLiteral("PGDEMO") : QStringLiteral("DEMO");
    }
    // The run command's database user on the private test server (roles are
    // the server's, shared by the tests running at once).
    void createDemoRole() {
        // Roles belong to the whole server, and tests running at the same time may create this one
        // together. Both duplicate errors are swallowed, so the second creator goes on. The role
        // is never dropped.
        db::Query q(db(), QStringLiteral("DO $$ BEGIN CREATE ROLE \"PGDEMO\" LOGIN SUPERUSER; "
                                         "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$"));
        q.exec();
    }
    // The launcher starts the module for the employee: the data module takes
    // the four launch parameters and connects, the frame builds that
    // employee's menus. The module of the step before has ended.
    void startAs(const QString &empNo, const QString &name) {
        // The frame goes before the module, and pending deletes are flushed. Each step therefore
        // starts like a fresh launch, with no screen, connection or hand-over left from the step
        // before.
        frame.reset();
        dataModule.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::HandOverList().clear();
        app::LaunchParameters params;
        // The four launch parameters in order: alias, database user, employee number, employee
        // name.
        params.values = QStringList{kAlias, dbUser(), empNo, name};
        dataModule = std::make_unique<app::TfrmZZD000>(params);
        // A module that asks to quit at start (for example, one that fails to connect) stops the
        // test. The prompts it showed are printed with the failure.
        ASSERT_FALSE(dataModule->quitRequested()) << recorder.texts().join("|").toStdString();
        ASSERT_TRUE(app::Db().isOpen());
        EXPECT_EQ(app::Running().LoginEmpNo, empNo);
        // The environment is taken from the running instance and then given the module's own
        // project id and settings file, so the frame builds the menus stored for that project.
        app::FrameEnvironment env = app::FrameEnvironment::fromRunningInstance();
        // The module's menus and settings file are named after its executable (pilo_f).
        env.projectId = QStringLiteral("PILO_F");
        env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
        // The frame builds the employee's menus from the registry filled in SetUp.
        frame = std::make_unique<app::TfrmF0Main>(registry, env);
        ASSERT_TRUE(frame->mayShow());
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("단체 관리(데모)"));
        frame->resize(1024, 746);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        // Waits up to two seconds for the frame to become active, because key clicks are delivered
        // to the focus widget of the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get(), 2000));
        settle();
    }
    // Returns the first column of the first row. A query with no row gives an empty string, the
    // same as an empty value, so queries that must tell these apart use COALESCE or COUNT.
    QString cell(const QString &sql) {
        db::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }
    // Each row becomes its fields joined by '|', for example "110|100000|1". The list can then be
    // compared with a literal list.
    QStringList rows(const QString &sql) {
        QStringList out;
        db::Query q(db(), sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList r;
            for (int i = 0; i < q.fieldCount(); ++i)
                r << q.value(i).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    // Runs a statement that returns no rows.
    void exec(const QString &sql) {
        db::Query q(db(), sql);
        q.exec();
    }

    // ---- the frame and its menu
    app::TfrmF0Main &mainFrame() {
        // Tests that never call startAs, such as the demo-stages test, get the frame of employee
        // 2024001 on first use.
        if (!frame)
            startAs(QStringLiteral("2024001"), QStringLiteral("홍길동"));
        return *frame;
    }
    // The menu items the employee's frame shows.
    QStringList menuItems() {
        // Collects only the actions directly inside each top-level menu, leaving out separators.
        // Top-level titles and deeper submenus are not listed.
        QStringList out;
        for (QAction *top : mainFrame().menuBar()->actions())
            if (QMenu *m = top->menu())
                for (QAction *a : m->actions())
                    if (!a->isSeparator())
                        out << a->text();
        return out;
    }
    // Chooses the menu item of the demo employee's menus and returns the
    // screen the frame opened for it.
    template <class Screen>
    Screen *openFromMenu(const QString &caption) {
        // If two items share a caption, the one found last is chosen.
        app::TfrmF0Main &f = mainFrame();
        QAction *item = nullptr;
        for (QAction *top : f.menuBar()->actions())
            if (QMenu *m = top->menu())
                for (QAction *a : m->actions())
                    if (a->text() == caption)
                        item = a;
        // Records a failure and returns null. The caller must assert on the result before it uses
        // it.
        if (!item) {
            ADD_FAILURE() << "no menu item " << caption.toStdString();
            return nullptr;
        }
        // Triggering the action runs what a click on the menu item runs; the screen opens inside
        // the frame.
        item->trigger();
        settle();
        // Searches from the newest program down, so when several screens of this type are open,
        // the latest one is returned.
        for (int i = f.programCount() - 1; i >= 0; --i)
            if (auto *s = dynamic_cast<Screen *>(f.programScreen(i)))
                return s;
        ADD_FAILURE() << "the menu item " << caption.toStdString() << " opened no screen";
        return nullptr;
    }

    // The frame's window is the active one again, as after any dialog.
    void backToFrame() {
        // Runs after a modal dialog has closed. It makes the frame active again so that the next
        // key clicks reach the screen's focus widget.
        settle();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get(), 2000));
        settle();
    }

    // ---- typing as a user does
    static void type(QWidget *field, const QString &text) {
        field->setFocus();
        settle();
        if (auto *e = qobject_cast<QLineEdit *>(field)) {
            // Select-all then Delete empties the field, so the typed text replaces the old value
            // instead of being added to it.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            // A mask edit keeps its cursor where the deletion left it. Home puts the typing at the
            // start of the mask.
            if (qobject_cast<platform::TwMaskEdit *>(field))
                QTest::keyClick(e, Qt::Key_Home);
        }
        // A text counts as non-ASCII when any character is at or above 0x80, for example any
        // Hangul syllable.
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        auto *line = qobject_cast<QLineEdit *>(field);
        // Only line edits get the per-character key events. A field of another kind gets keyClicks
        // even for Hangul.
        if (!ascii && line) {
            // Hangul arrives as the text of key events, as an input method delivers it.
            for (QChar ch : text) {
                // Each character is sent as the text of an unnamed key, press then release,
                // because there is no key code that produces Hangul.
                QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        } else {
            QTest::keyClicks(field, text);
        }
        // Leaving the field is what sets off its leave handling.
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    // Enters a field and leaves it without typing. The leave handling then runs on the value the
    // field already holds, such as a fetched normal price.
    static void passThrough(QWidget *field) {
        field->setFocus();
        settle();
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    // A click near the right end of a date or time field, then the whole
    // value typed, as the README says (the field lets it be typed wherever
    // the click landed).
    static void clickAndType(QLineEdit *field, const QString &text) {
        // The click lands 4 pixels inside the right edge, at half the height. The typing that
        // follows does not clear the field first and relies on the field taking a whole value
        // wherever the cursor stands.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        settle();
        QTest::keyClicks(field, text);
        settle();
    }

    // ---- step 2: an outlet line (food, ancillary, sports) typed in
    void addOutletLine(TfrmFAI010 *s, LineKind kind, const QString &outlet, const QString &menu, const QString &time,
                       qint64 price, int persons) {
        // The tab pages follow LineKind's order, offset by one because page 0 is not a line page.
        // Every step that picks a line page uses this same index.
        s->pgc_Main->setCurrentIndex(int(kind) + 1);
        settle();
        // F7 on the page adds a new line of that kind, and the panel's fields then edit it.
        QTest::keyClick(s->pgc_Main->currentWidget(), Qt::Key_F7);
        settle();
        TfrmFAI010::OutletPanel &p = s->outletPanel(kind);
        // Every outlet line falls on 2026-12-18, the first day of the event.
        type(p.useDate, QStringLiteral("20261218"));
        type(p.startTime, time);
        type(p.upjang, outlet);
        type(p.menu, menu);
        passThrough(p.normalAmt);
        // The price is a unit price. For example, 30,000 at 20 persons adds 600,000 to the
        // contract total checked in step 2.
        type(p.saleAmt, QString::number(price));
        type(p.personCnt, QString::number(persons));
    }

    // ---- step 4: "계약금" with the date dialog and the payment dialog
    void takeDeposit(TfrmFAI010 *s, qint64 card, qint64 cash) {
        // Each flag makes sure its dialog is handled only once. Without them, a dialog still open
        // on a later tick would be driven a second time.
        bool dateShown = false, payShown = false;
        QElapsedTimer watch;
        watch.start();
        // The click below does not return until both modal dialogs have closed. The dialogs are
        // therefore driven from this timer, which fires inside their modal loops every 5 ms.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            // The deposit-date dialog is accepted with F10 on its date field. The tick then
            // returns, so at most one dialog is handled per tick.
            if (auto *d = qobject_cast<contracts::TfrmFAI011 *>(w); d && d->isVisible() && !dateShown) {
                dateShown = true;
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->msk_Sale_Date, Qt::Key_F10);
                return;
            }
            // The payment dialog must come up for the road's event and for the deposit purpose
            // before the keys are entered.
            if (auto *p = qobject_cast<settlement::TfrmFDH010 *>(w); p && p->isVisible() && !payShown) {
                payShown = true;
                QApplication::setActiveWindow(p);
                EXPECT_EQ(p->EventNo, eventNo);
                EXPECT_EQ(p->Purpose, settlement::PaymentPurpose::Deposit);
                // The card amount is read through the card server with the first card input; the
                // cash amount is entered as well.
                fdh010_tests::enterDepositByKeys(*p, card, kTrack, cash);
                EXPECT_EQ(p->rgr_Card->rowCount(), 1) << "the card server approved the card";
                // Queues a yes for the confirmation that F10 asks for.
                recorder.answerYes();
                QTest::keyClick(p->edt_Cash, Qt::Key_F10);
                return;
            }
            // After 8 seconds, a modal widget still open is closed with a failure, so the click
            // above can return instead of hanging.
            if (w && watch.elapsed() > 8000) {
                ADD_FAILURE() << "a dialog stayed open: " << w->metaObject()->className();
                w->close();
            }
        });
        poll.start();
        QTest::mouseClick(s->bbt_Deposit, Qt::LeftButton);
        poll.stop();
        settle();
        // Both dialogs must have appeared, in any order the timer saw them.
        EXPECT_TRUE(dateShown && payShown) << "date dialog " << dateShown << ", payment dialog " << payShown;
    }

    // ---- step 5: the outlets' sign-off of every line
    static QPoint rowPoint(platform::Grid *g, int row, QTableView *&view) {
        // Column 0 sits in the frozen view when there is one. The view used is handed back,
        // because the clicks must go to that view's viewport.
        view = g->frozenView() ? g->frozenView() : g->view();
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    static void signDialog(operations::TfrmFAH020 &d) {
        // Index 0 is the approval choice.
        d.cmb_Sing->setCurrentIndex(0);   // 승인
        d.edt_Pass->setFocus();
        QTest::keyClicks(d.edt_Pass, QStringLiteral("4444"));   // 10100040's demo password
        // F10 on the dialog confirms the sign-off with the password typed.
        QTest::keyClick(&d, Qt::Key_F10);
    }
    // Signs every line of every section grid. The first line is signed through the popup's item,
    // every later one by a double-click, and each opens the sign-off dialog that signDialog fills
    // in.
    void signAll(operations::TfrmFAI020 *s) {
        bool chosen = false;
        for (platform::Grid *g : s->sectionGrids()) {
            for (int row = 0; row < g->rowCount(); ++row) {
                QTableView *v = nullptr;
                const QPoint at = rowPoint(g, row, v);
                if (!chosen) {
                    // The pop-up's "결재" chosen once; then a double-click signs.
                    chosen = true;
                    modal_driver::withModal<operations::TfrmFAH020>(
                        [&] {
                            // A left click selects the row; the right press and release then open
                            // the screen's popup over it.
                            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
                            QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
                            QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
                            QAction *item = nullptr;
                            if (s->popMenu())
                                for (QAction *a : s->popMenu()->actions())
                                    if (a->text() == QStringLiteral("결재"))
                                        item = a;
                            // An ASSERT here returns only from this lambda. The failure is still
                            // recorded, and the test stops at the next step's check.
                            ASSERT_NE(item, nullptr);
                            // The popup is hidden first, as choosing an item would hide it, and
                            // then the action is triggered directly.
                            s->popMenu()->hide();
                            item->trigger();
                        },
                        signDialog);
                } else {
                    modal_driver::withModal<operations::TfrmFAH020>(
                        [&] {
                            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
                            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
                        },
                        signDialog);
                }
            }
        }
    }

    // ---- steps 4 and 6: a workstation killed inside its payment save
    // What the payment saves write, for the road's event.
    QStringList roadState() {
        // Takes a snapshot of what a payment save writes: the event's header, sales, payments and
        // settlement rows, plus two whole-table counts. Two snapshots taken around a killed save
        // must be equal.
        QStringList state;
        for (const char *sql :
             {"SELECT PRE_ACCEPT_AMT, ROW_VERSION, COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'",
              "SELECT COUNT(*), COALESCE(SUM(SALE_AMT), 0) FROM FA040MS WHERE EVENT_NO = '%1'",
              "SELECT PAY_CODE, COUNT(*), SUM(SALE_AMT) FROM FA050MS WHERE EVENT_NO = '%1' GROUP BY PAY_CODE ORDER BY PAY_CODE",
              "SELECT GUBUN, COUNT(*), SUM(AMT) FROM FD020MS WHERE EVENT_NO = '%1' GROUP BY GUBUN ORDER BY GUBUN",
              "SELECT COUNT(*) FROM IA030MS", "SELECT COUNT(*) FROM IA010MS"})
        {
            QString text = QString::fromLatin1(sql);
            // Only the event queries carry %1. The two counts are run as they stand.
            if (text.contains(QLatin1String("%1")))
                text = text.arg(eventNo);
            // The rows of each query are joined by ';', so the snapshot holds one string per query
            // in a fixed order.
            state << rows(text).join(QLatin1Char(';'));
        }
        return state;
    }
    // The child keys the payment as the clerk does and dies inside the save's
    // transaction; the database must hold what it held before, and the card
    // approval the child got stays open in the journal for this desk.
    void dieInsideSave(const QStringList &modeArgs, qint64 approved) {
        // Runs a second workstation as a child process. It keys the same payment, is killed inside
        // its save, and the method then checks that the save left nothing and that its card
        // approval stays open in the journal.
        QElapsedTimer watch;
        watch.start();
        // The destructor adds the elapsed time to killedMs on every exit, including the early
        // return of a failed ASSERT. The road's own time in the report therefore leaves the child
        // out.
        struct Count {
            QElapsedTimer &w;
            qint64 &total;
            ~Count() { total += w.elapsed(); }
        } count{watch, killedMs};
        const QStringList before = roadState();
        // The child's arguments become: the mode, the card server's port, the fixed clock's time,
        // this desk's IP address, the employee number, then the rest of modeArgs. For the deposit
        // the time is "20261215100000".
        QStringList args = modeArgs;
        args.insert(1, QString::number(server->port()));
        args.insert(2, clock.now().toString(QStringLiteral("yyyyMMddhhmmss")));
        args.insert(3, app::Running().LocalIp);
        args.insert(4, app::Running().LoginEmpNo);
        QProcess &child = workstations.start(QStringLiteral("tests/settlement/payment_child"), database().params(), args);
        QStringList said;
        // Reads the child's lines until READY. A line starting with '!' stops the test, and
        // everything said so far is printed with the failure.
        for (QString line; (line = test_support::ChildWorkstations::nextLine(child)) != QLatin1String("READY");) {
            said << line;
            ASSERT_FALSE(line.startsWith(QLatin1Char('!'))) << said.join(" / ").toStdString();
        }
        // The child must have reported this message before READY. Without it, the kill would not
        // have fallen inside the save.
        ASSERT_TRUE(said.contains(QStringLiteral("BOX 정상적으로 처리 하였습니다."))) << said.join(" / ").toStdString();
        // Killed hard, so the child gets no chance to roll back or clean up by itself.
        ASSERT_TRUE(test_support::ChildWorkstations::killHard(child));
        // Whatever the child's transaction wrote must be gone once the process is dead.
        EXPECT_EQ(roadState(), before) << "nothing of the killed save remains";
        // The journal must hold exactly one open row for this IP, with the card amount only. For
        // the deposit that is "1/200000", because the 100,000 cash never went through the card
        // server.
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA051MS "
                                      "WHERE STATUS = 'O' AND WORKSTATION = '%1'").arg(app::Running().LocalIp)),
                  QStringLiteral("1/%1").arg(approved))
            << "the approval granted before the kill is open in the journal";
    }
    // The next dialog at this desk asks about it; the clerk has voided it at
    // the terminal and says so.
    void expectAskedAboutOpenApproval(qint64 amount) {
        // The question is matched by its opening words and by the amount in English grouping. For
        // example, 200000 becomes "금액 200,000원".
        bool asked = false;
        for (const QString &t : recorder.texts())
            asked = asked || (t.startsWith(QStringLiteral("저장되지 않은 카드 승인이 있습니다.")) &&
                              t.contains(QStringLiteral("금액 %1원").arg(QLocale(QLocale::English).toString(amount))));
        EXPECT_TRUE(asked) << recorder.texts().join("|").toStdString();
        // After the yes answer, no open approval may remain for any desk.
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA051MS WHERE STATUS = 'O'")), "0");
    }

    // The road starts on 2026-12-15 at 10:00. Later steps move this clock with set, and the
    // database reads the same clock.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    QTemporaryDir home;
    test_support::PromptRecorder recorder;
    // The recorder receives the module's prompts for as long as the fixture lives.
    test_support::PromptRecorder::Scope scope{recorder};
    // Declared after home, because it is initialized from home's path. Members are initialized in
    // declaration order.
    PdfPrinter printer{home.filePath(QStringLiteral("notice.pdf"))};
    app::ProgramRegistry registry;
    std::unique_ptr<test_support::CardServer> server;
    std::unique_ptr<app::TfrmZZD000> dataModule;
    std::unique_ptr<app::TfrmF0Main> frame;
    test_support::ChildWorkstations workstations;
    // Summed over both killed workstations by dieInsideSave.
    qint64 killedMs = 0;   // time spent on the killed workstations
    // Set in step 2 from the saved contract. Every later step and the helpers above read it.
    QString eventNo;
};

// Labels every failure in the enclosing block with the step's text. When an earlier step failed
// fatally, the test returns instead of running this step against state that was never built. It
// must be the first statement of its block.
#define ROAD_STEP(text)                                                                                            \
    SCOPED_TRACE(text);                                                                                            \
    if (HasFatalFailure())                                                                                         \
    return

TEST_P(MainRoad, ContractApprovalDepositConfirmationSalesSettlementAndNotice) {
    // Times the whole road. The killed workstations' share is subtracted at the end.
    QElapsedTimer road;
    road.start();
    // 12-18 (Friday) to 12-20: two nights, golf on the Saturday.
    const QString from = QStringLiteral("20261218"), to = QStringLiteral("20261220");
    {
        // Each employee of the road is started in turn, and the menus are checked both for items
        // the role must have and for items it must lack.
        ROAD_STEP("0: each employee of the walk-through starts with the menus of the role");
        const struct {
            const char *empNo, *name;
            QStringList has, hasNot;
        } people[] = {
            {"2024001", "홍길동", {"세미나실 현황판", "연회계약등록", "연회정산", "단체 결과 통보서 조회/출력"}, {}},
            {"10100050", "강소장", {"연회계약등록"}, {}},
            {"10100040", "정객실", {"업장 확인", "기타업장(임대업장포함) 매출등록", "기타Pos", "업장 후불 매출 등록"},
             {"연회계약등록", "연회정산"}},
        };
        // The per-employee trace tells which employee's menu check failed.
        for (const auto &p : people) {
            SCOPED_TRACE(p.empNo);
            startAs(QString::fromLatin1(p.empNo), QString::fromUtf8(p.name));
            const QStringList items = menuItems();
            for (const QString &item : p.has)
                EXPECT_TRUE(items.contains(item)) << item.toStdString();
            for (const QString &item : p.hasNot)
                EXPECT_FALSE(items.contains(item)) << item.toStdString();
        }
    }
    {
        // The board's date range is set to the first day alone, and F3 searches it before the room
        // row is found.
        ROAD_STEP("1: the sales clerk books the seminar room on the board (FAS080) through its entry dialog");
        startAs(QStringLiteral("2024001"), QStringLiteral("홍길동"));
        auto *board = openFromMenu<operations::TfrmFAS080>(QStringLiteral("세미나실 현황판"));
        ASSERT_NE(board, nullptr);
        clickAndType(board->med_From_Date, from);
        clickAndType(board->med_To_Date, from);
        QTest::keyClick(board->med_To_Date, Qt::Key_F3);
        settle();
        // Room rows of this grid carry the menu code in column 0.
        platform::Grid *g = board->rgr_Belta;   // "벨타세미나", outlet 6002
        int room = -1;
        // The last row with the code wins if there are several.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cell(r, 0) == QLatin1String("R0102"))
                room = r;
        ASSERT_GE(room, 0);
        QTableView *v = g->view();
        // The centre of the room's cell in column 2. A double-click there opens the entry dialog
        // for that room and day.
        const QPoint at = v->visualRect(v->model()->index(room, 2)).center();
        recorder.clear();
        modal_driver::withModal<operations::TfrmFAS081>(
            [&] {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            },
            [&](operations::TfrmFAS081 &d) {
                EXPECT_EQ(d.med_From_Date->value(), from);
                clickAndType(d.msk_Start_Time, QStringLiteral("1400"));
                clickAndType(d.msk_End_Time, QStringLiteral("1700"));
                // Index 1 of the status list; the stored STATUS below is "2".
                d.cmb_Status->setCurrentIndex(1);   // 2. 확 정
                // The person in charge (the banquet's facing staff), chosen in the staff look-up.
                lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Emp_No, Qt::LeftButton); },
                                          [&](app::TfrmFAH010 &l) { lookup_driver::choose(l, QStringLiteral("1010001000")); });
                EXPECT_EQ(d.wlbl_Emp_No->text(), QStringLiteral("박판촉"));
                d.edt_Remarks->setText(QStringLiteral("미래교육청 연말 연수"));
                d.edt_Pass->setFocus();
                QTest::keyClicks(d.edt_Pass, QStringLiteral("1234"));
                QTest::mouseClick(d.bbtOK, Qt::LeftButton);
            });
        backToFrame();
        // Exactly one prompt: the save message. Any extra prompt fails the step.
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // The booking is stored with the typed times and the status from index 1.
        EXPECT_EQ(rows(QStringLiteral("SELECT START_TIME, END_TIME, STATUS FROM FA012HH WHERE START_DATE = '%1' "
                                      "AND UPJANG_CODE = '6002' AND MENU_CODE = 'R0102'").arg(from)),
                  QStringList{"1400|1700|2"});
    }
    TfrmFAI010 *contract = nullptr;
    qint64 contractTotal = 0;
    {
        // The contract is typed field by field and saved twice: first as written, then with the
        // approval level set.
        ROAD_STEP("2: a new contract with a line of every kind saved under a fresh number");
        contract = openFromMenu<TfrmFAI010>(QStringLiteral("연회계약등록"));
        ASSERT_NE(contract, nullptr);
        // The event numbers of December 2026 start with "41" followed by yyMM, which gives
        // "412612". The highest one before the save must be exceeded by the new number.
        const QString before = cell(QStringLiteral("SELECT COALESCE(MAX(EVENT_NO), '') FROM FA010MS WHERE EVENT_NO LIKE '412612%'"));
        QTest::mouseClick(contract->bbt_New, Qt::LeftButton);
        settle();
        // The group number brings its classification fields. The event kind and the operating
        // employee stay empty until they are typed.
        type(contract->wedt_Member_No, QStringLiteral("4000100300"));
        // The group brings its classification; 행사구분 and 영업활동, starred
        // too, stay empty until typed, as the README says.
        for (QLineEdit *fromGroup : {static_cast<QLineEdit *>(contract->wedt_Area_Gubun),
                                     static_cast<QLineEdit *>(contract->wedt_sphere_gubun),
                                     static_cast<QLineEdit *>(contract->wedt_Market_Gubun1)})
            EXPECT_FALSE(fromGroup->text().isEmpty()) << fromGroup->objectName().toStdString();
        EXPECT_TRUE(contract->wedt_Event_Gubun->text().isEmpty());
        EXPECT_TRUE(contract->wedt_Emp_Operating_No->text().isEmpty());
        type(contract->wedt_Event_Name, QStringLiteral("미래교육청 연말 연수"));
        type(contract->wedt_Cust_Buseo_Name, QStringLiteral("MIRAE YEAR END"));
        // The event kind's label follows the typed code.
        type(contract->wedt_Event_Gubun, QStringLiteral("004"));
        EXPECT_EQ(contract->wlbl_Event_Gubun->text(), QStringLiteral("연수"));
        type(contract->wedt_Emp_Operating_No, QStringLiteral("2024001"));
        EXPECT_EQ(contract->wlbl_Emp_Operating_Name->text(), QStringLiteral("홍길동"));
        type(contract->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
        type(contract->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
        // The dates typed after a click; Tab leaves the start date and the
        // end date, still empty, follows it until it is typed.
        clickAndType(contract->msk_Date_From, from);
        QTest::keyClick(contract->msk_Date_From, Qt::Key_Tab);
        settle();
        EXPECT_EQ(contract->msk_Date_To->value(), from);
        clickAndType(contract->msk_Date_To, to);
        QTest::keyClick(contract->msk_Date_To, Qt::Key_Tab);
        settle();
        EXPECT_EQ(contract->msk_Date_From->value(), from);
        EXPECT_EQ(contract->msk_Date_To->value(), to);
        // 20 adults are stored as ADULT_CNT, checked below as "004/2024001/20".
        type(contract->edt_Adult_Cnt, QStringLiteral("20"));
        contract->cmb_Charge_Code->setCurrentIndex(0);
        // Rooms: five standard rooms for two nights, two more for the first
        // night (a Friday: the weekend price). The panel's order asks nights
        // and rooms before the prices, so "구분" turns "가이드" and is set back
        // to "일반", as the README says; the header's total follows each line.
        contract->pgc_Main->setCurrentIndex(int(LineKind::Rooms) + 1);
        settle();
        // Worked amounts: 5 rooms x 2 nights x 150,000 is 1,500,000, and 2 rooms x 1 night x
        // 200,000 is 400,000. The normal prices are fetched, not typed.
        const struct {
            const char *type, *nights, *rooms, *price;
            qint64 normal, amount;
        } roomLines[] = {{"01", "2", "5", "150000", 180000, 1500000}, {"02", "1", "2", "200000", 240000, 400000}};
        // Running total of the room lines, compared with the header after each line.
        qint64 typed = 0;
        for (const auto &line : roomLines) {
            QTest::keyClick(contract->pgc_Main->currentWidget(), Qt::Key_F7);
            settle();
            // Each new room line must start in the first choice of the list.
            EXPECT_EQ(contract->cmb_Gubun->currentText(), QStringLiteral("일반")) << "a new room line starts 일반";
            type(contract->edt_Checkin_Date, from);
            type(contract->edt_Hotel_Gubun, QStringLiteral("1001"));
            type(contract->edt_Hotel_Type, QString::fromLatin1(line.type));
            // The normal price arrives once the room type has been left.
            EXPECT_EQ(contract->edt_Hotel_Normal_Amt->value(), line.normal) << "the normal price of every line is fetched";
            passThrough(contract->edt_Hotel_Normal_Amt);
            type(contract->edt_Night, QString::fromLatin1(line.nights));
            type(contract->edt_Room_Cnt, QString::fromLatin1(line.rooms));
            // The weekday and weekend prices are typed alike, so the Friday night costs the same
            // as the other night.
            type(contract->edt_Hotel_Sale_Amt, QString::fromLatin1(line.price));
            type(contract->edt_Hotel_Sale_Amt_Weekend, QString::fromLatin1(line.price));
            // The field order asks for nights and rooms before the prices, and the choice has
            // turned to the second entry by now. It is set back to index 0 and left with Tab, so
            // the line keeps its amount.
            EXPECT_EQ(contract->cmb_Gubun->currentText(), QStringLiteral("가이드"));
            contract->cmb_Gubun->setFocus();
            settle();
            contract->cmb_Gubun->setCurrentIndex(0);
            QTest::keyClick(contract->cmb_Gubun, Qt::Key_Tab);
            settle();
            // After the first line the header must show 1,500,000, after the second 1,900,000.
            typed += line.amount;
            EXPECT_EQ(contract->edt_Contract_Tot_Amt->value(), typed) << "the header's total follows the room lines";
        }
        // Golf: four players on the Saturday morning.
        contract->pgc_Main->setCurrentIndex(int(LineKind::Golf) + 1);
        settle();
        QTest::keyClick(contract->pgc_Main->currentWidget(), Qt::Key_F7);
        settle();
        // The Saturday between the two nights.
        type(contract->edt_Golf_Admit_Date, QStringLiteral("20261219"));
        type(contract->edt_Tup_Time, QStringLiteral("0730"));
        type(contract->edt_Golf_Course, QStringLiteral("001"));
        type(contract->edt_Golf_Round, QStringLiteral("003"));
        type(contract->edt_Golf_Charge, QStringLiteral("002"));
        type(contract->edt_Admit_Cnt, QStringLiteral("4"));
        type(contract->edt_Green_Fee, QStringLiteral("100000"));
        type(contract->edt_Cart_Fee, QStringLiteral("80000"));
        // The seminar room booked on the board in step 1, with its times.
        contract->pgc_Main->setCurrentIndex(int(LineKind::Seminar) + 1);
        settle();
        QTest::keyClick(contract->pgc_Main->currentWidget(), Qt::Key_F7);
        settle();
        type(contract->edt_Marketing_Use_Date, from);
        type(contract->edt_Marketing_Start_Time, QStringLiteral("1400"));
        type(contract->edt_Marketing_Use_Time, QStringLiteral("1700"));
        // The seminar room and its menu typed as codes: the names follow,
        // the menu's normal price is fetched when the field is left.
        type(contract->edt_Marketing_Upjang, QStringLiteral("6002"));
        EXPECT_EQ(contract->wlbl_Marketing_Upjang->text(), QStringLiteral("벨타세미나"));
        type(contract->edt_Marketing_Menu, QStringLiteral("R0102"));
        EXPECT_EQ(contract->wlbl_Marketing_Menu->text(), QStringLiteral("벨타 2세미나실"));
        // The normal price fetched for the room's menu. The stored UNIT_AMT below must equal it.
        EXPECT_EQ(contract->edt_Marketing_Normal_Amt->value(), 900000);
        passThrough(contract->edt_Marketing_Normal_Amt);
        type(contract->wNumEdit13, QStringLiteral("800000"));
        type(contract->wEdit3, QStringLiteral("강의식"));
        type(contract->wEdit30, QStringLiteral("20"));
        // One outlet line of each kind: 20 x 30,000, 20 x 8,000 and 10 x 55,000. The sports line's
        // outlet 5001 and its 550,000 come back in step 6.
        addOutletLine(contract, LineKind::FoodBeverage, QStringLiteral("3001"), QStringLiteral("F1002"),
                      QStringLiteral("1200"), 30000, 20);
        addOutletLine(contract, LineKind::Ancillary, QStringLiteral("4001"), QStringLiteral("A1001"),
                      QStringLiteral("1500"), 8000, 20);
        addOutletLine(contract, LineKind::Sports, QStringLiteral("5001"), QStringLiteral("S1001"),
                      QStringLiteral("0900"), 55000, 10);
        // F2 saves. The only prompt allowed is the save message.
        recorder.clear();
        QTest::keyClick(contract->wedt_Event_Name, Qt::Key_F2);
        settle();
        ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // The number the save gave the contract, used by every later step.
        eventNo = contract->wedt_Event_No->text();
        ASSERT_GT(eventNo, before);
        ASSERT_TRUE(eventNo.startsWith(QLatin1String("412612")));
        // A grouped part of a union comes back in no set order (PostgreSQL may hash it): compare sorted.
        QStringList lines = rows(QStringLiteral("SELECT 'R', COUNT(*) FROM FA011MS WHERE EVENT_NO = '%1' UNION ALL "
                                                "SELECT 'G', COUNT(*) FROM FA014MS WHERE EVENT_NO = '%1' UNION ALL "
                                                "SELECT 'S', COUNT(*) FROM FA012MS WHERE EVENT_NO = '%1' UNION ALL "
                                                "SELECT FUNC_CODE, COUNT(*) FROM FA013MS WHERE EVENT_NO = '%1' GROUP BY FUNC_CODE")
                                     .arg(eventNo));
        // The grouped part of the union has no set order on PostgreSQL, so the rows are sorted
        // before the comparison.
        lines.sort();
        // One line for each of the three outlet kinds, one golf line, the two room lines and one
        // seminar line.
        EXPECT_EQ(lines, (QStringList{"1|1", "2|1", "3|1", "G|1", "R|2", "S|1"}));
        // The room lines in their key order, each with its total: 1,500,000 and 400,000.
        EXPECT_EQ(rows(QStringLiteral("SELECT MENU_GUEST_TYPE, SALE_AMT_TOT FROM FA011MS WHERE EVENT_NO = '%1' "
                                      "ORDER BY KEY_SEQ").arg(eventNo)),
                  (QStringList{"310|1500000", "310|400000"}));
        // The seminar line as typed: its room, menu, names and normal price.
        EXPECT_EQ(rows(QStringLiteral("SELECT UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT FROM FA012MS WHERE EVENT_NO = '%1'")
                           .arg(eventNo)),
                  QStringList{"6002|R0102|900000|800000"});
        EXPECT_EQ(cell(QStringLiteral("SELECT EVENT_CODE || '/' || EMP_OPERATING_NO || '/' || ADULT_CNT FROM FA010MS "
                                      "WHERE EVENT_NO = '%1'").arg(eventNo)),
                  "004/2024001/20");
        // 5 rooms x 2 nights x 150,000 + 2 x 200,000 + 4 x 100,000 + 80,000
        // (golf) + 800,000 + 20 x 30,000 + 20 x 8,000 + 10 x 55,000.
        contractTotal = contract->edt_Contract_Tot_Amt->value();
        // 1,500,000 + 400,000 + 400,000 + 80,000 + 800,000 + 600,000 + 160,000 + 550,000 =
        // 4,490,000.
        EXPECT_EQ(contractTotal, 4490000);
        EXPECT_EQ(cell(QStringLiteral("SELECT CONTRACT_TOT_AMT FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo)),
                  QString::number(contractTotal));
        // The contract asks for sign-off: level "003", saved.
        ASSERT_TRUE(contract->Level_Approve->setCode(QStringLiteral("003")));
        settle();
        recorder.clear();
        QTest::keyClick(contract->wedt_Event_Name, Qt::Key_F2);
        settle();
        ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    }
    // Opens the road's contract on the contract screen of the employee's frame.
    auto openContract = [&]() -> TfrmFAI010 * {
        auto *s = openFromMenu<TfrmFAI010>(QStringLiteral("연회계약등록"));
        if (!s)
            return nullptr;
        s->wedt_Event_No->setFocus();
        s->wedt_Event_No->setText(eventNo);
        QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
        settle();
        EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), contractTotal);
        return s;
    };
    {
        // The approver signs in the approval dialog, and the contract is then saved, so the
        // sign-off reaches the table.
        ROAD_STEP("3: the approver starts the module, opens the contract and signs through 결재, F2");
        startAs(QStringLiteral("10100050"), QStringLiteral("강소장"));
        contract = openContract();
        ASSERT_NE(contract, nullptr);
        recorder.clear();
        // The dialog checks the approver's own password. F10 in the remarks confirms it.
        modal_driver::withModal<contracts::TfrmFAI930>(
            [&] { QTest::mouseClick(contract->bbt_Approval, Qt::LeftButton); },
            [&](contracts::TfrmFAI930 &d) {
                d.edt_PassWord->setFocus();
                QTest::keyClicks(d.edt_PassWord, QStringLiteral("5555"));
                d.edt_Remarks->setFocus();
                d.edt_Remarks->insert(QStringLiteral("승인"));
                QTest::keyClick(d.edt_Remarks, Qt::Key_F10);
            });
        backToFrame();
        // The only prompt is the note that the approval will be fixed. The save with F2 follows,
        // and without it CONFIRM_DATE is not written.
        ASSERT_EQ(recorder.texts().size(), 1);
        EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("결재가 확정됩니다"))) << recorder.texts().first().toStdString();
        recorder.clear();
        QTest::keyClick(contract->wedt_Event_Name, Qt::Key_F2);
        settle();
        ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // Approval date from the fixed clock, and the approver's employee number.
        EXPECT_EQ(cell(QStringLiteral("SELECT CONFIRM_DATE || '/' || CONFIRM_EMP_NO FROM FA010MS WHERE EVENT_NO = '%1'")
                           .arg(eventNo)),
                  "20261215/10100050");
        // The approver settles nothing: "입금처리" stays disabled for the level.
        auto *counter = openFromMenu<settlement::TfrmFDI010>(QStringLiteral("연회정산"));
        ASSERT_NE(counter, nullptr);
        counter->wedt_Event_No->setFocus();
        counter->wedt_Event_No->setText(eventNo);
        QTest::keyClick(counter->wedt_Event_No, Qt::Key_Return);
        settle();
        EXPECT_EQ(counter->nl_Contract->value(), contractTotal);
        EXPECT_FALSE(counter->bbt_Pay->isEnabled()) << "10100050 has no 입금처리";
    }
    {
        // A second workstation is killed inside the same deposit first. The clerk's deposit that
        // follows must then be asked about the approval the dead workstation left open.
        ROAD_STEP("4: the sales clerk takes a deposit by card (loopback card server) and cash through 계약금");
        startAs(QStringLiteral("2024001"), QStringLiteral("홍길동"));
        contract = openContract();
        ASSERT_NE(contract, nullptr);
        // The child keys 200,000 by card and 100,000 in cash, dated today. Only the card part went
        // through the card server, so 200,000 is the open approval expected.
        dieInsideSave({QStringLiteral("road-deposit"), eventNo, QStringLiteral("4000100300"), kTrack,
                       QStringLiteral("200000"), QStringLiteral("100000"), clock.now().toString(QStringLiteral("yyyyMMdd"))},
                      200000);
        // An ASSERT inside the helper returns only from the helper, so the step stops here.
        if (HasFatalFailure())
            return;
        recorder.clear();
        // The queued yes answers the open-approval question that the first dialog asks.
        recorder.answerYes();   // the approval of the killed workstation: voided at the terminal
        takeDeposit(contract, 200000, 100000);
        backToFrame();
        expectAskedAboutOpenApproval(200000);
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다."))) << recorder.texts().join("|").toStdString();
        // 200,000 by card plus 100,000 in cash make the 300,000 deposit, both on the screen and in
        // the table.
        EXPECT_EQ(contract->edt_Pre_Accept_Amt->value(), 300000);
        EXPECT_EQ(cell(QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo)), "300000");
        // One payment row for each part of the split and one row of 300,000 for the whole deposit,
        // ordered by pay code.
        EXPECT_EQ(rows(QStringLiteral("SELECT PAY_CODE, SALE_AMT, PAY_GUBUN FROM FA050MS WHERE EVENT_NO = '%1' "
                                      "ORDER BY PAY_CODE").arg(eventNo)),
                  (QStringList{"110|100000|1", "120|200000|1", "401|300000|0"}));
        // The cast makes both engines print the sum as a plain integer.
        EXPECT_EQ(cell(QStringLiteral("SELECT CAST(SUM(AMT) AS BIGINT) FROM FD020MS WHERE EVENT_NO = '%1' AND GUBUN = '001'").arg(eventNo)),
                  "300000");
    }
    {
        // The outlets' employee loads the event, signs every line in the section grids and saves.
        ROAD_STEP("5: the outlets' employee starts the module and confirms every line in FAI020");
        startAs(QStringLiteral("10100040"), QStringLiteral("정객실"));
        auto *outlets = openFromMenu<operations::TfrmFAI020>(QStringLiteral("업장 확인"));
        ASSERT_NE(outlets, nullptr);
        outlets->wedt_Event_No->setFocus();
        QTest::keyClicks(outlets->wedt_Event_No, eventNo);
        QTest::keyClick(outlets->wedt_Event_No, Qt::Key_F3);
        settle();
        int lines = 0;
        for (platform::Grid *g : outlets->sectionGrids())
            lines += g->rowCount();
        // 2 room lines, 1 seminar line and 3 outlet lines. The golf line does not appear on this
        // screen.
        ASSERT_EQ(lines, 6) << "golf lines are not confirmed by the outlets";
        signAll(outlets);
        backToFrame();
        recorder.clear();
        QTest::mouseClick(outlets->bbtSave, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // One sign-off row per line signed, and every line table then marks its lines as
        // confirmed.
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA015MS WHERE EVENT_NO = '%1' AND SIGN_YN = '1'").arg(eventNo)),
                  "6");
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA013MS WHERE EVENT_NO = '%1' AND CONFIRM = '1'").arg(eventNo)),
                  "3");
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = '%1' AND CONFIRM = '1'").arg(eventNo)),
                  "2");
        EXPECT_EQ(cell(QStringLiteral("SELECT CONFIRM FROM FA012MS WHERE EVENT_NO = '%1'").arg(eventNo)), "1");
    }
    {
        // On 2026-12-17, one day before the event starts on 12-18, a change to the approved
        // contract must be refused.
        ROAD_STEP("5b: the day before the event the sales clerk's change of the approved contract is refused");
        clock.set(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        startAs(QStringLiteral("2024001"), QStringLiteral("홍길동"));
        contract = openContract();
        ASSERT_NE(contract, nullptr);
        const QString before = cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
        contract->mem_Remarks->setFocus();
        // A small change to the remarks, so the save has something to write.
        contract->mem_Remarks->insertPlainText(QStringLiteral(" 인원 변경"));
        recorder.clear();
        QTest::keyClick(contract->wedt_Event_Name, Qt::Key_F2);
        settle();
        ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join("|").toStdString();
        EXPECT_TRUE(recorder.texts().first().startsWith(QStringLiteral("행사일자 2일전에는 수정할수 없습니다.")))
            << recorder.texts().first().toStdString();
        // The refused save must leave ROW_VERSION as it was.
        EXPECT_EQ(cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo)), before);
    }
    {
        ROAD_STEP("6: on the event's days the outlets' employee enters the five sales of the README: FCI010 "
                  "(direct, leased, other), FFI100 and FCI030");
        // Noon on 2026-12-19, the second day; the sales below are dated today.
        clock.set(QDateTime(QDate(2026, 12, 19), QTime(12, 0)));   // the second day
        startAs(QStringLiteral("10100040"), QStringLiteral("정객실"));
        // The ski school's bills of the morning, entered at FCI010 for a
        // directly managed sports outlet: the lessons charged to the group
        // (단체후불, 150), a rental paid on the spot in cash (110).
        auto *sales = openFromMenu<outlet_sales::TfrmFCI010>(QStringLiteral("기타업장(임대업장포함) 매출등록"));
        ASSERT_NE(sales, nullptr);
        // The clicks land 8 pixels in from the left, on the indicator, and half-way down. Ticking
        // the box after the radio button makes this a directly managed outlet.
        QTest::mouseClick(sales->rdo_Leased, Qt::LeftButton, {}, QPoint(8, sales->rdo_Leased->height() / 2));
        QTest::mouseClick(sales->chk_DirectYN, Qt::LeftButton, {}, QPoint(8, sales->chk_DirectYN->height() / 2));
        ASSERT_TRUE(sales->chk_DirectYN->isChecked());
        // Selects the text and types over it, without leaving the field. Where the field needs it,
        // the caller sends Return or moves the focus.
        auto typeIn = [](QLineEdit *e, const QString &text) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        typeIn(sales->msk_Sale_Date, QStringLiteral("20261219"));
        typeIn(sales->edt_Upjang_Code, QStringLiteral("5001"));
        typeIn(sales->edt_Event, eventNo);
        // F3 searches with the date, the outlet and the event. The screen must leave search mode
        // before lines can be added.
        QTest::keyClick(sales->edt_Event, Qt::Key_F3);
        settle();
        ASSERT_FALSE(sales->isSearchMode()) << recorder.texts().join("|").toStdString();
        // Adds a line with its menu, price and quantity, each followed by Return, then sets the
        // pay code. Moving the focus to the memo takes it off the pay code's combo.
        auto addLine = [&](const QString &menu, qint64 price, qint64 qty, const QString &payCode) {
            QTest::mouseClick(sales->bbtAdd, Qt::LeftButton);
            typeIn(sales->edt_Menu_Code, menu);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeIn(sales->edt_Sale_Amt, QString::number(price));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeIn(sales->edt_Sale_Cnt, QString::number(qty));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            sales->cmb_Pay_Code->setFocus();
            sales->cmb_Pay_Code->setCode(payCode);
            sales->Memo1->setFocus();
            settle();
        };
        // 55,000 x 10 = 550,000 charged to the group (150); 30,000 x 1 = 30,000 paid on the spot
        // in cash (110).
        addLine(QStringLiteral("S1001"), 55000, 10, QStringLiteral("150"));
        addLine(QStringLiteral("S1001"), 30000, 1, QStringLiteral("110"));
        recorder.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // Each sale joined to its payment on date, outlet, POS and bill, ordered by amount, so the
        // cash line comes first.
        EXPECT_EQ(rows(QStringLiteral("SELECT A.UPJANG_CODE, A.SALE_AMT, B.PAY_CODE FROM FA040MS A JOIN FA050MS B "
                                      "ON B.SALE_DATE = A.SALE_DATE AND B.UPJANG_CODE = A.UPJANG_CODE AND B.POS_NO = A.POS_NO "
                                      "AND B.BILL_NO = A.BILL_NO WHERE A.EVENT_NO = '%1' ORDER BY A.SALE_AMT")
                           .arg(eventNo)),
                  (QStringList{"5001|30000|110", "5001|550000|150"}));
        // The lines as stored: 결재 shows each bill's pay code.
        QStringList payCodes;
        // The grid keeps the order of entry: the charged line first, then the cash line.
        for (int r = 0; r < sales->RealGrid1->rowCount(); ++r)
            payCodes << sales->RealGrid1->cell(r, outlet_sales::cPayCode);
        EXPECT_EQ(payCodes, (QStringList{"150", "110"}));

        // The mode and the outlets' list are chosen before the search:
        // "취소(F8)" first. Unticked, a leased outlet: the tenant's coffee
        // break, paid at the tenant; its line added with the key F4.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        settle();
        ASSERT_TRUE(sales->isSearchMode());
        // Unticking the box leaves the leased choice: the tenant's outlet.
        QTest::mouseClick(sales->chk_DirectYN, Qt::LeftButton, {}, QPoint(8, sales->chk_DirectYN->height() / 2));
        ASSERT_FALSE(sales->chk_DirectYN->isChecked());
        clickAndType(sales->msk_Sale_Date, QStringLiteral("20261219"));
        typeIn(sales->edt_Upjang_Code, QStringLiteral("4001"));
        typeIn(sales->edt_Event, eventNo);
        QTest::mouseClick(sales->bbtSearch, Qt::LeftButton);
        settle();
        ASSERT_FALSE(sales->isSearchMode()) << recorder.texts().join("|").toStdString();
        ASSERT_TRUE(QApplication::focusWidget());
        // F4 must add a line after a search started with the button as well, not only after F3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        settle();
        ASSERT_EQ(sales->RealGrid1->rowCount(), 1) << "F4 after a search by the button";
        typeIn(sales->edt_Menu_Code, QStringLiteral("A1001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeIn(sales->edt_Sale_Amt, QStringLiteral("8000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeIn(sales->edt_Sale_Cnt, QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        sales->cmb_Pay_Code->setFocus();
        sales->cmb_Pay_Code->setCode(QStringLiteral("110"));
        sales->Memo1->setFocus();
        settle();
        // The line's amount is "판 촉" (its unit price) x 수량.
        EXPECT_EQ(sales->edt_Use_Amt_Tot->value(), 40000);
        recorder.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});

        // "기   타": the other outlets' counter, dated today, paid at once
        // through "결재": the group's karaoke room in cash.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        settle();
        ASSERT_TRUE(sales->isSearchMode());
        QTest::mouseClick(sales->rdo_Other, Qt::LeftButton, {}, QPoint(8, sales->rdo_Other->height() / 2));
        typeIn(sales->edt_Upjang_Code, QStringLiteral("6007"));
        typeIn(sales->edt_Event, eventNo);
        QTest::keyClick(sales->edt_Event, Qt::Key_F3);
        settle();
        ASSERT_FALSE(sales->isSearchMode()) << recorder.texts().join("|").toStdString();
        EXPECT_EQ(sales->msk_Sale_Date->value(), QStringLiteral("20261219"));
        addLine(QStringLiteral("R0701"), 200000, 1, QStringLiteral("110"));
        recorder.clear();
        // withModal reports whether the payment dialog came up. The karaoke sale's 200,000 is paid
        // in cash there at once.
        const bool paidAtCounter = modal_driver::withModal<settlement::TfrmFDH010>(
            [&] { QTest::mouseClick(sales->bbt_Pay, Qt::LeftButton); },
            [&](settlement::TfrmFDH010 &d) {
                EXPECT_EQ(d.edt_Use_Amt->value(), 200000);
                d.edt_Cash->setFocus();
                QTest::keyClicks(d.edt_Cash, QStringLiteral("200000"));
                recorder.answerYes();
                QTest::keyClick(d.edt_Cash, Qt::Key_F10);
            });
        EXPECT_TRUE(paidAtCounter);
        backToFrame();
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다.")))
            << recorder.texts().join("|").toStdString();
        // Paid at once in cash, so the payment row carries 110.
        EXPECT_EQ(rows(QStringLiteral("SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '6007'")
                           .arg(eventNo)),
                  QStringList{"110|200000"});

        // In the afternoon the group's admission at the attraction, posted at
        // its back-office terminal and charged to the event.
        clock.set(QDateTime(QDate(2026, 12, 19), QTime(16, 0)));
        auto *pos = openFromMenu<outlet_sales::TfrmFFI100>(QStringLiteral("기타Pos"));
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(pos->msk_Sale_Date->value(), QStringLiteral("20261219"));
        // F3 searches the outlet the screen opened with, and its menu rows fill the grid.
        QTest::keyClick(pos->edt_Upjang, Qt::Key_F3);
        settle();
        ASSERT_FALSE(pos->isSearchMode()) << recorder.texts().join("|").toStdString();
        int group = -1;
        // Column 7 holds the menu name; the group admission's row is clicked.
        for (int r = 0; r < pos->rgr_Menu->rowCount(); ++r)
            if (pos->rgr_Menu->cell(r, 7) == QStringLiteral("단체 입장"))
                group = r;
        ASSERT_GE(group, 0);
        QTableView *menus = pos->rgr_Menu->view();
        QTest::mouseClick(menus->viewport(), Qt::LeftButton, {},
                          menus->visualRect(menus->model()->index(group, 7)).center());
        // 11,000 x 40 = 440,000, the amount checked right after the sale button.
        typeIn(pos->edt_Sale_Amt, QStringLiteral("11000"));
        typeIn(pos->edt_Sale_Qty, QStringLiteral("40"));
        QTest::mouseClick(pos->bbt_Sale, Qt::LeftButton);
        EXPECT_EQ(pos->edt_Use_Amt->value(), 440000);
        // With the event number typed, the charge can be executed.
        typeIn(pos->wedt_Event_No, eventNo);
        settle();
        ASSERT_TRUE(pos->bbt_Sale_Exec->isEnabled());
        recorder.clear();
        QTest::mouseClick(pos->bbt_Sale_Exec, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // The admission is posted at outlet 7001 and charged to the group (150). FDS030 later
        // shows it under its own column.
        EXPECT_EQ(rows(QStringLiteral("SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '7001'")
                           .arg(eventNo)),
                  QStringList{"150|440000"});

        // At the promotion counter (FCI030, 6009 at first): three towels
        // charged to the group.
        auto *counterSale = openFromMenu<outlet_sales::TfrmFCI030>(QStringLiteral("업장 후불 매출 등록"));
        ASSERT_NE(counterSale, nullptr);
        EXPECT_EQ(counterSale->edt_Upjang_Code->text(), QStringLiteral("6009"));
        counterSale->edt_Upjang_Code->setFocus();
        QTest::keyClick(counterSale->edt_Upjang_Code, Qt::Key_F3);
        settle();
        int towel = -1;
        // Column 1 holds the menu name.
        for (int r = 0; r < counterSale->rgrGrid->rowCount(); ++r)
            if (counterSale->rgrGrid->cell(r, 1) == QStringLiteral("기념 타월"))
                towel = r;
        ASSERT_GE(towel, 0);
        QTableView *menuView = counterSale->rgrGrid->view();
        const QPoint towelAt = menuView->visualRect(menuView->model()->index(towel, 1)).center();
        QTest::mouseClick(menuView->viewport(), Qt::LeftButton, {}, towelAt);
        QTest::mouseDClick(menuView->viewport(), Qt::LeftButton, {}, towelAt);
        settle();
        EXPECT_EQ(counterSale->msk_Sale->value(), QStringLiteral("20261219")) << "the double-click dates the sale today";
        typeIn(counterSale->edt_Event_No, eventNo);
        // 12,000 x 3 = 36,000 charged to the group.
        typeIn(counterSale->edt_sale_amt, QStringLiteral("12000"));
        typeIn(counterSale->edt_Sale_Cnt, QStringLiteral("3"));
        recorder.clear();
        // The queued yes answers "정산하시겠습니까". The save message follows, and the two together must
        // be the only prompts.
        recorder.answerYes();
        QTest::mouseClick(counterSale->bbt_Account, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(),
                  (QStringList{QStringLiteral("정산하시겠습니까"), QStringLiteral("정상적으로 처리 하였습니다.")}));
        EXPECT_EQ(rows(QStringLiteral("SELECT PAY_CODE, SALE_AMT FROM FA050MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '6009'")
                           .arg(eventNo)),
                  QStringList{"150|36000"});
    }
    // Figures read in step 7 and compared in step 8 with the notice.
    settlement::TfrmFDI010 *counter = nullptr;
    qint64 remain = 0, sale = 0, direct = 0, credit = 0, deposit = 0;
    // The settlement's card part through the card server and its easy-check part.
    const qint64 settleCard = 50000, settleEasy = 66000;
    // The tenant's coffee break (4001, paid at the tenant) counts in the
    // banquet's money like any other outlet's sale, on every screen.
    // The rest paid at the counter: the deposit applied (선수금대체), a card at
    // the card server, a card approved at the terminal (이지체크), the rest in
    // cash.
    auto payTheRest = [&](settlement::TfrmFDH011 &d) {
        EXPECT_EQ(d.EventNo, eventNo);
        EXPECT_EQ(d.edt_Use_Amt->value(), remain);
        fdh011_tests::enterRemainderByKeys(d, 300000, settleCard, kTrack2, remain - 300000 - settleCard - settleEasy);
        EXPECT_EQ(d.rgr_Card->rowCount(), 1) << "the card server approved the card";
        fdh011_tests::enterEasyCheckByKeys(d, settleEasy, QStringLiteral("4311222233334444"),
                                           QStringLiteral("2801"), QStringLiteral("77701"));
        EXPECT_EQ(d.rgr_Easy->rowCount(), 1);
        // Back on the first tab, Return in the cash field finishes the payment, with a yes queued
        // for its confirmation.
        fdh011_tests::clickTab(d, 0);
        d.edt_Cash->setFocus();
        recorder.answerYes();
        QTest::keyClick(d.edt_Cash, Qt::Key_Return);
    };
    {
        // Settled on the last day, 2026-12-20 at 14:00, by the sales clerk.
        ROAD_STEP("7: the sales clerk settles the rest at FDI010 and closes the event");
        clock.set(QDateTime(QDate(2026, 12, 20), QTime(14, 0)));
        startAs(QStringLiteral("2024001"), QStringLiteral("홍길동"));
        counter = openFromMenu<settlement::TfrmFDI010>(QStringLiteral("연회정산"));
        ASSERT_NE(counter, nullptr);
        counter->wedt_Event_No->setFocus();
        counter->wedt_Event_No->setText(eventNo);
        QTest::keyClick(counter->wedt_Event_No, Qt::Key_Return);
        settle();
        // The settlement's figures against the contract's and the outlets' sales.
        EXPECT_EQ(counter->nl_Contract->value(), contractTotal) << "the contract screen's total";
        // 550,000 + 30,000 (sports) + 200,000 (the other outlets' counter) +
        // 440,000 (FFI100) + 36,000 (FCI030) + the tenant's 40,000 paid there.
        EXPECT_EQ(counter->nl_Sale->value(), 1296000);
        EXPECT_EQ(counter->nl_Direct->value(), 270000);
        EXPECT_EQ(counter->nl_Credit->value(), 1026000);
        EXPECT_EQ(counter->nl_Deposit->value(), 300000) << "the deposit reaches the settlement";
        // Every sale is either paid on the spot or charged to the group, never both.
        EXPECT_EQ(counter->nl_Sale->value(), counter->nl_Direct->value() + counter->nl_Credit->value());
        remain = counter->nl_Remain->value();
        sale = counter->nl_Sale->value();
        direct = counter->nl_Direct->value();
        credit = counter->nl_Credit->value();
        deposit = counter->nl_Deposit->value();
        // The remainder equals the charged part, 1,026,000. The deposit is not taken off here; it
        // is applied inside the payment dialog.
        ASSERT_EQ(remain, 1026000);
        ASSERT_TRUE(counter->bbt_Pay->isEnabled());
        // The child keys 50,000 by card and 676,000 in cash (1,026,000 - 300,000 - 50,000), with
        // the remainder of 1,026,000 and the 300,000 deposit. Only the 50,000 is left open in the
        // journal.
        dieInsideSave({QStringLiteral("road-settle"), eventNo, QStringLiteral("4000100300"), kTrack2,
                       QString::number(settleCard), QString::number(remain - 300000 - settleCard), QString::number(remain),
                       QStringLiteral("300000")},
                      settleCard);
        if (HasFatalFailure())
            return;
        recorder.clear();
        // Answers the open-approval question for the killed workstation's 50,000.
        recorder.answerYes();   // the killed workstation's approval: voided at the terminal
        modal_driver::withModal<settlement::TfrmFDH011>(
            [&] { QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton); },
            payTheRest);
        backToFrame();
        expectAskedAboutOpenApproval(settleCard);
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다."))) << recorder.texts().join("|").toStdString();
        // After the payment nothing is left to pay.
        EXPECT_EQ(counter->nl_Remain->value(), 0);

        // 입금취소 before the closing: "입금처리" finds nothing left to pay
        // and offers it; the card taken at the card server is read again to
        // cancel it there. Then 입금처리 again, as the README says.
        recorder.clear();
        // With nothing left, the payment button only says so and shows the button that takes the
        // payment back.
        QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
        ASSERT_TRUE(counter->bbt_Retry->isVisible());
        recorder.clear();
        // The taking-back dialog opens in cancel mode with the one card row. The card is read
        // again from the second card input before F10 confirms.
        modal_driver::withModal<settlement::TfrmFDH011>(
            [&] { QTest::mouseClick(counter->bbt_Retry, Qt::LeftButton); },
            [&](settlement::TfrmFDH011 &d) {
                EXPECT_EQ(d.CancelMode, 1);
                ASSERT_EQ(d.rgr_Card->rowCount(), 1);
                fdh011_tests::clickTab(d, 1);
                QTest::keyClicks(d.edt_Card_No, kTrack2);
                QTest::keyClick(d.edt_Card_No, Qt::Key_Return);
                EXPECT_TRUE(d.cardReadAgain(0));
                recorder.answerYes();
                QTest::keyClick(&d, Qt::Key_F10);
            });
        backToFrame();
        // "취소(F8)", then the number again (Enter searches).
        QTest::mouseClick(counter->bbtCancel, Qt::LeftButton);
        settle();
        counter->wedt_Event_No->setFocus();
        QTest::keyClick(counter->wedt_Event_No, Qt::Key_Return);
        settle();
        // Once the payment is taken back, the remainder is 1,026,000 again, the deposit of 300,000
        // can be applied again, and nothing counts as settled.
        EXPECT_EQ(counter->nl_Remain->value(), remain) << "the payment taken back is to pay again "
                                                       << recorder.texts().join("|").toStdString();
        EXPECT_EQ(counter->nl_Deposit->value(), deposit) << "the deposit is there to apply again";
        EXPECT_EQ(counter->nl_Calcu->value(), 0) << "nothing of the payment taken back is settled";
        recorder.clear();
        // The same remainder paid again the same way.
        modal_driver::withModal<settlement::TfrmFDH011>(
            [&] { QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton); },
            payTheRest);
        backToFrame();
        EXPECT_TRUE(recorder.texts().contains(QStringLiteral("정상적으로 처리 하였습니다."))) << recorder.texts().join("|").toStdString();
        EXPECT_EQ(counter->nl_Remain->value(), 0);

        recorder.clear();
        // Three yes answers are queued for the confirmations of the closing.
        recorder.answerYes(3);
        QTest::mouseClick(counter->bbt_PointEnd, Qt::LeftButton);
        settle();
        // The closing must write FINISH_DATE. Without it, the demo-stages query would not report
        // the event as settled.
        EXPECT_FALSE(cell(QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo))
                         .isEmpty())
            << recorder.texts().join("|").toStdString();
        // Closed: "입금취소" is gone, and "입금처리" does not offer it again.
        EXPECT_FALSE(counter->bbt_Retry->isVisible());
        recorder.clear();
        QTest::mouseClick(counter->bbt_Pay, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
        EXPECT_FALSE(counter->bbt_Retry->isVisible());
    }
    {
        // The notice loads the event. Its settlement block is read caption by caption and compared
        // with the contract, the settlement screen, the money rule and the PDF.
        ROAD_STEP("8: FDS010 shows the notice; its settlement block agrees with the contract, FDI010 and its print");
        auto *notice = openFromMenu<reports::TfrmFDS010>(QStringLiteral("단체 결과 통보서 조회/출력"));
        ASSERT_NE(notice, nullptr);
        notice->edt_Event_No->setFocus();
        QTest::keyClicks(notice->edt_Event_No, eventNo);
        QTest::keyClick(notice->edt_Event_No, Qt::Key_F3);
        settle();
        ASSERT_TRUE(notice->isResultMode()) << recorder.texts().join("|").toStdString();
        // The settlement block: its captions and values are the last 26 cells.
        const QList<platform::TwLabel *> &cells = notice->cells();
        ASSERT_GE(cells.size(), 27);
        QMap<QString, qint64> block;
        for (int i = 0; i < 13; ++i)
            block[cells[cells.size() - 26 + i]->text()] =
                cells[cells.size() - 13 + i]->text().remove(QLatin1Char(',')).toLongLong();
        EXPECT_EQ(block.value(QStringLiteral("계약총액")), contractTotal);
        EXPECT_EQ(block.value(QStringLiteral("계약금")), deposit);
        EXPECT_EQ(block.value(QStringLiteral("사용액")), sale);
        EXPECT_EQ(block.value(QStringLiteral("사용액")), counter->nl_Sale->value());
        // The outlets' part as the counter saw it before settling: paid on
        // the spot, charged to the group.
        EXPECT_EQ(block.value(QStringLiteral("현장직불")), direct);
        EXPECT_EQ(block.value(QStringLiteral("단체후불")), credit);
        // What the counter took: the whole remainder (deposit applied, card, cash).
        EXPECT_EQ(block.value(QStringLiteral("정산액")), remain);
        // 270,000 paid on the spot plus 1,026,000 at the counter gives 1,296,000, the same as the
        // sale.
        EXPECT_EQ(counter->nl_PayTotal->value(), direct + remain);
        // The two card captions together hold 50,000 + 66,000 = 116,000.
        EXPECT_EQ(block.value(QStringLiteral("카드")) + block.value(QStringLiteral("카드대체")), settleCard + settleEasy);
        // 1,026,000 - 300,000 - 50,000 - 66,000 = 610,000 in cash.
        EXPECT_EQ(block.value(QStringLiteral("현금")), remain - 300000 - settleCard - settleEasy);
        EXPECT_EQ(block.value(QStringLiteral("선수금대체")), 300000) << "the deposit applied";
        // The money rule's settled total must equal the block's 270,000 + 1,026,000 + 1,026,000.
        const app::money::Settled settled = app::money::settledAmount(db(), eventNo);
        EXPECT_EQ(settled.total, block.value(QStringLiteral("현장직불")) + block.value(QStringLiteral("단체후불")) +
                                     block.value(QStringLiteral("정산액")));
        // The block is in view in the frame at 1024 x 746, without scrolling.
        const QRect window = frame->rect();
        for (int i = cells.size() - 26; i < cells.size(); ++i) {
            const platform::TwLabel *l = cells[i];
            const QRect at(l->mapTo(frame.get(), QPoint(0, 0)), l->size());
            EXPECT_TRUE(l->isVisible() && window.contains(at) && l->visibleRegion().boundingRect() == l->rect())
                << l->text().toStdString();
        }

        // The print goes to the PDF printer installed in SetUp.
        QTest::mouseClick(notice->bbtPrint, Qt::LeftButton);
        settle();
        ASSERT_TRUE(printer.ok);
        // The PDF's text must hold the sale, the charged part, the direct part, the deposit and
        // the event number.
        const QString text = test_support::pdfText(printer.path());
        for (const QString &figure : {QStringLiteral("1,296,000"), QStringLiteral("1,026,000"), QStringLiteral("270,000"),
                                      QStringLiteral("300,000")})
            EXPECT_TRUE(text.contains(figure)) << figure.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(eventNo));
    }
    {
        // The monthly report and the group report must show the same sale of 1,296,000 as the
        // notice.
        ROAD_STEP("9: the reports: FDS020's month and FDS030's group show the banquet's sales");
        // Strips the thousands commas and spaces before the number is read.
        auto num = [](QString text) { return text.remove(QLatin1Char(',')).trimmed().toLongLong(); };
        // The month is typed as yyyyMM.
        auto *monthly = openFromMenu<reports::TfrmFDS020>(QStringLiteral("월별 연회매출 실적"));
        ASSERT_NE(monthly, nullptr);
        clickAndType(monthly->msk_Sale_Date_From, QStringLiteral("202612"));
        QTest::keyClick(monthly->msk_Sale_Date_From, Qt::Key_F3);
        settle();
        int row = -1;
        // Column 6 holds the event name and column 8 its sale.
        for (int r = 0; r < monthly->RealGrid10->rowCount(); ++r)
            if (monthly->RealGrid10->cell(r, 6) == QStringLiteral("미래교육청 연말 연수"))
                row = r;
        ASSERT_GE(row, 0) << "FDS020 lists the banquet";
        EXPECT_EQ(num(monthly->RealGrid10->cell(row, 8)), sale)
            << "FDS020 매출액 is FDS010's 사용액: FDI010's 매출총액 and the tenant's sale";

        auto *group = openFromMenu<reports::TfrmFDS030>(QStringLiteral("단체고객별 실적 조회/출력"));
        ASSERT_NE(group, nullptr);
        group->edt_Group_No->setFocus();
        QTest::keyClicks(group->edt_Group_No, QStringLiteral("4000100300"));
        // Return on the group number loads the group before the dates are typed.
        QTest::keyClick(group->edt_Group_No, Qt::Key_Return);
        clickAndType(group->med_From_Date, from);
        clickAndType(group->med_To_Date, to);
        QTest::keyClick(group->med_To_Date, Qt::Key_F3);
        settle();
        row = -1;
        // Column 2 holds the event number.
        for (int r = 0; r < group->RealGrid10->rowCount(); ++r)
            if (group->RealGrid10->cell(r, 2) == eventNo)
                row = r;
        ASSERT_GE(row, 0) << "FDS030 lists the banquet";
        qint64 types = 0;
        // Columns 7 to 13 are the outlet types and the last one; their sum must be the whole sale.
        // The admission's 440,000 must stand in column 13.
        for (int c = 7; c <= 13; ++c)
            types += num(group->RealGrid10->cell(row, c));
        // Its outlet types (10 to 60) and 기타, where the attraction's
        // admission (FFI100, type 70) stands.
        EXPECT_EQ(num(group->RealGrid10->cell(row, 13)), 440000) << "FDS030 기타: the admission";
        EXPECT_EQ(types, sale) << "FDS030's outlet types and 기타 are FDS020's 매출액";
    }
    {
        // The stored card numbers of both tables must hold no run of seven or more digits. A
        // number kept as its first six digits, a mask and its last four passes.
        ROAD_STEP("10: no card number is stored beyond its first six and last four digits");
        const QRegularExpression full(QStringLiteral("\\d{7,}"));
        for (const QString &sql : {QStringLiteral("SELECT COALESCE(CARD_NO, '') FROM IA030MS"),
                                   QStringLiteral("SELECT COALESCE(CARD_NO, '') FROM FA051MS")})
            for (const QString &stored : rows(sql)) {
                EXPECT_FALSE(full.match(stored).hasMatch()) << sql.toStdString() << ": " << stored.toStdString();
                EXPECT_FALSE(stored.contains(QLatin1String("1234567890123456")));
            }
    }
    // The road's time (bench/main_road_figures.md collects it).
    const qint64 total = road.elapsed();
    // The properties go into the test's XML report.
    RecordProperty("road_ms", QString::number(total - killedMs).toStdString());
    RecordProperty("killed_workstations_ms", QString::number(killedMs).toStdString());
    std::printf("[ road     ] %s: %lld ms on the screens, %lld ms on the two killed workstations\n",
                engine() == test_support::Engine::Sqlite ? "SQLite" : "PostgreSQL", static_cast<long long>(total - killedMs),
                static_cast<long long>(killedMs));
}

// The run command's launcher asks who starts the module: the employees in
// use with rights in the module, each by the password the module's own
// dialogs check; a wrong one keeps the dialog open and says so.
TEST_P(MainRoad, TheLaunchersLogInListsTheEmployeesWithRightsAndChecksThePassword) {
    // The launcher reads the database installed here, and it is uninstalled again at the end of
    // the test.
    app::InstallDb(&db());
    // Employees with rights in the PILO_F project.
    const QList<launcher::Employee> employees = launcher::readEmployees(db(), QStringLiteral("PILO_F"));
    QStringList numbers;
    for (const launcher::Employee &e : employees)
        numbers << e.empNo;
    // The employees of the road and one more must be listed; two without rights in the module must
    // not.
    for (const char *listed : {"2024001", "2024002", "10100040", "10100050"})
        EXPECT_TRUE(numbers.contains(QString::fromLatin1(listed))) << listed;
    // Employees without rights in the module (ZA130MS) cannot start it.
    for (const char *absent : {"10100020", "10100070"})
        EXPECT_FALSE(numbers.contains(QString::fromLatin1(absent))) << absent;

    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"", false}, {"5555", false}, {"44444", false}, {"4444", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The third argument preselects the employee, as a command-line choice would.
        launcher::LoginDialog d(db(), employees, QStringLiteral("10100040"));
        EXPECT_EQ(d.chosen().empNo, QStringLiteral("10100040")) << "--as chooses the employee";
        EXPECT_EQ(d.chosen().name, QStringLiteral("정객실"));
        bool finished = false;
        // Runs once the dialog's loop has started. If the dialog is still visible after OK, the
        // message is checked and the dialog rejected, so exec returns in either case.
        QTimer::singleShot(0, &d, [&] {
            d.edt_Pass->setFocus();
            QTest::keyClicks(d.edt_Pass, QString::fromLatin1(c.typed));
            QTest::mouseClick(d.bbt_Ok, Qt::LeftButton);
            if (d.isVisible()) {
                EXPECT_EQ(d.lbl_Message->text(), QStringLiteral("비밀번호가 올바르지 않습니다."));
                d.reject();
            }
            finished = true;
        });
        // Accepted only when OK with the right password closed the dialog.
        const int result = d.exec();
        EXPECT_TRUE(finished);
        EXPECT_EQ(result == QDialog::Accepted, c.accepted);
    }
    app::InstallDb(nullptr);
}

// ./scripts/run shows the same road: the demo holds a banquet at each of its
// stages, and the settlement counter finds the confirmed one ready to settle.
TEST_P(MainRoad, TheDemoHoldsABanquetAtEachStageOfTheRoad) {
    // "2612" at the fixed clock. The demo's recent events are numbered "41" + yyMM + a four-digit
    // sequence.
    const QString yymm = clock.now().toString(QStringLiteral("yyMM"));
    // The first matching case wins, so the order matters. An event with FINISH_DATE counts as
    // settled whatever its lines hold, and one with confirmed lines and sales counts as confirmed
    // even if it has a deposit.
    const QString stage = QStringLiteral(
        "SELECT CASE WHEN FINISH_DATE IS NOT NULL THEN 'settled' "
        "WHEN NOT EXISTS (SELECT 1 FROM FA011MS L WHERE L.EVENT_NO = A.EVENT_NO AND L.CONFIRM <> '1') "
        " AND NOT EXISTS (SELECT 1 FROM FA013MS L WHERE L.EVENT_NO = A.EVENT_NO AND L.CONFIRM <> '1') "
        " AND EXISTS (SELECT 1 FROM FA040MS B WHERE B.EVENT_NO = A.EVENT_NO) THEN 'confirmed' "
        "WHEN COALESCE(PRE_ACCEPT_AMT, 0) > 0 THEN 'paid into' "
        "WHEN CONFIRM_DATE IS NOT NULL THEN 'approved' "
        "WHEN LEVEL_APPROVE = '003' THEN 'awaiting approval' ELSE 'written' END "
        "FROM FA010MS A WHERE EVENT_NO = '%1'");
    // One event at each stage. The three newest are numbered in the clock's month, and two fixed
    // numbers come from November 2026.
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("41%1%2").arg(yymm, QStringLiteral("0002")), QStringLiteral("written")},
        {QStringLiteral("41%1%2").arg(yymm, QStringLiteral("0003")), QStringLiteral("awaiting approval")},
        {QStringLiteral("41%1%2").arg(yymm, QStringLiteral("0001")), QStringLiteral("paid into")},
        {QStringLiteral("4126110801"), QStringLiteral("confirmed")},
        {QStringLiteral("4126110701"), QStringLiteral("settled")}};
    for (const auto &[event, want] : expected)
        EXPECT_EQ(cell(stage.arg(event)), want) << event.toStdString();

    // No startAs here, so the frame is that of employee 2024001.
    auto *counter = openFromMenu<settlement::TfrmFDI010>(QStringLiteral("연회정산"));
    ASSERT_NE(counter, nullptr);
    counter->wedt_Event_No->setFocus();
    counter->wedt_Event_No->setText(QStringLiteral("4126110801"));
    QTest::keyClick(counter->wedt_Event_No, Qt::Key_Return);
    settle();
    // 1,300,000 paid on the spot plus 1,200,000 charged gives 2,500,000.
    EXPECT_EQ(counter->nl_Sale->value(), 2500000);
    EXPECT_EQ(counter->nl_Direct->value(), 1300000);
    EXPECT_EQ(counter->nl_Credit->value(), 1200000);
    EXPECT_EQ(counter->nl_Deposit->value(), 1000000);
    // The deposit is applied at the counter (선수금대체): the group's charge is still to pay.
    EXPECT_EQ(counter->nl_Remain->value(), 1200000);

    // The README's seminar booking is free in the demo: 벨타 2세미나실 today,
    // 14:00 - 17:00.
    auto *board = openFromMenu<operations::TfrmFAS080>(QStringLiteral("세미나실 현황판"));
    ASSERT_NE(board, nullptr);
    // The board opens on today's date from the fixed clock.
    EXPECT_EQ(board->med_From_Date->value(), QStringLiteral("20261215"));
    QTest::keyClick(board->med_From_Date, Qt::Key_F3);
    settle();
    platform::Grid *g = board->rgr_Belta;
    int room = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->cell(r, 0) == QLatin1String("R0102"))
            room = r;
    ASSERT_GE(room, 0);
    QTableView *v = g->view();
    const QPoint at = v->visualRect(v->model()->index(room, 2)).center();
    recorder.clear();
    // The same booking as in step 1 must save on today's demo data, so the room is free there at
    // those hours.
    modal_driver::withModal<operations::TfrmFAS081>(
        [&] {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        },
        [&](operations::TfrmFAS081 &d) {
            EXPECT_EQ(d.med_From_Date->value(), QStringLiteral("20261215"));
            clickAndType(d.msk_Start_Time, QStringLiteral("1400"));
            clickAndType(d.msk_End_Time, QStringLiteral("1700"));
            d.cmb_Status->setCurrentIndex(1);
            lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Emp_No, Qt::LeftButton); },
                                      [&](app::TfrmFAH010 &l) { lookup_driver::choose(l, QStringLiteral("1010001000")); });
            d.edt_Pass->setFocus();
            QTest::keyClicks(d.edt_Pass, QStringLiteral("1234"));
            QTest::mouseClick(d.bbtOK, Qt::LeftButton);
        });
    backToFrame();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
}

// Runs each test of the fixture once per engine.
PILO_DB_TEST_SUITE(MainRoad);

} // namespace main_road_test
