// The reference lines and event orders of a contract, edited in their
// dialogs opened from the contract screen's information pages, and the
// event-order report: what the user saw, what reached the database, two
// workstations adding a line at once, and the report asked of the server.
#include "contracts/fah018_event_line_dialogs.h"
#include "contracts/far019_event_order_report.h"
#include "platform/report/report_viewer.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/platform/grid_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/modal_driver.h"

#include <QFile>
#include <QTabBar>
#include <latch>
#include <thread>

namespace fah018_event_lines_test {

using namespace fai010_demo_screen;
using contracts::TfrmFAH018;
using contracts::TfrmFAH019;
using modal_driver::withModal;

// The question texts the dialogs show. Tests compare them in order with what the recorder
// captured.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
const QString kDeleteQuestion = QStringLiteral("자료를 삭제하시겠습니까?");

// Fixture on the demo contract screen. Its helpers click tabs, type into grid cells, read grid
// rows and stored rows as '|'-joined text, and send keys to the control that has focus in a given
// window.
class EventLinesTest : public Fai010DemoScreenTest {
protected:
    // Clicks the first tab whose caption matches exactly, then settles. If no tab matches, the
    // test gets a non-fatal failure and stays on the current page.
    void clickTab(QTabWidget *tabs, const QString &caption) {
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                settle();
                return;
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    // Moves to the cell and types over its text.
    static void typeInto(Grid *g, int row, int column, const QString &text) {
        // ASSERT_* inside this void helper only leaves the helper, so the calling test goes on
        // after a failed move. The editor is focused first because grid_test::type takes no target
        // widget.
        ASSERT_TRUE(g->setCurrentCell(row, column));
        ASSERT_NE(g->openEditor(), nullptr);
        g->openEditor()->setFocus();
        grid_test::type(text);
    }
    // One string per grid row, with the chosen columns joined by '|' in the order given; columns
    // {0, 1} give "1|text".
    static QStringList rows(const Grid *g, const QList<int> &columns) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << g->cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Collects the column aliased V from every row. The queries below build V by joining columns
    // with '|', so they can be compared as plain strings.
    QStringList stored(const QString &sql) {
        QStringList out;
        db::Query q(db(), sql);
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("V"));
        return out;
    }
    QStringList references() {
        // The event number is pasted into the SQL text. Rows come out in sequence order, so the
        // expected lists are ordered too.
        return stored(QStringLiteral("SELECT SEQ_NO || '|' || ORDER_CONTENTS AS V FROM FA018MT "
                                     "WHERE EVENT_NO = '%1' ORDER BY SEQ_NO").arg(kApproved));
    }
    QStringList orders() {
        return stored(QStringLiteral("SELECT KEY_SEQ || '|' || ORDER_CODE || '|' || ORDER_CONTENTS AS V FROM FA019MS "
                                     "WHERE EVENT_NO = '%1' ORDER BY KEY_SEQ").arg(kApproved));
    }
    // A key to the focused control of the window (or to the window).
    static void key(QWidget *window, Qt::Key k) {
        // The window system gives the window back its activation after a dialog.
        QApplication::setActiveWindow(window);
        // Settling here lets the activation take effect before the focus widget is read.
        settle();
        QWidget *f = QApplication::focusWidget();
        // If focus is still in another window, such as a lookup that just closed, the key goes to
        // the window itself instead.
        QTest::keyClick(f && f->window() == window ? f : window, k);
        settle();
    }
    // Whether the action opened a lookup dialog (closed again at once).
    static bool opensLookup(const std::function<void()> &action) {
        // A 5 ms timer polls while the action runs, and it must start first because a modal lookup
        // blocks action until closed. When a lookup becomes the active modal widget, the timer
        // marks it and rejects it, which ends the modal loop and lets action return.
        bool opened = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<app::TfrmFAH010 *>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        poll.start();
        action();
        // Settling before the timer stops still catches a lookup that opens only after action
        // returns.
        settle();
        poll.stop();
        return opened;
    }
};

TEST_P(EventLinesTest, ReferenceLinesAreEditedInTheirDialogAndShownOnThePageAgain) {
    TfrmFAI010 *s = open(kApproved);
    clickTab(s->pgc_Master, QStringLiteral("계약서Reference"));
    ASSERT_EQ(s->rgr_reference->rowCount(), 2);
    EXPECT_TRUE(s->bbt_Order_Print->isHidden());
    recorder.answerYes(2);   // the delete, the save
    withModal<TfrmFAH018>([&] { QTest::mouseClick(s->bbt_reference, Qt::LeftButton); }, [&](TfrmFAH018 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("frmFAH018"));
        EXPECT_EQ(d.lblMemberNo->text(), QStringLiteral("* 연회번호"));
        EXPECT_EQ(d.wedt_Member_No->text(), kApproved);
        EXPECT_EQ(d.wlbl_Member_Name->text(), QStringLiteral("한빛전자 하계 워크숍"));
        EXPECT_EQ(rows(d.rgrGrid, {0, 1}),
                  (QStringList{QStringLiteral("1|계약금 입금 후 객실 확정"), QStringLiteral("2|세미나실 현수막 고객 지참")}));
        typeInto(d.rgrGrid, 0, 1, QStringLiteral("잔금 입금 후 확정"));
        QTest::mouseClick(d.bbtAdd, Qt::LeftButton);
        settle();
        grid_test::type(QStringLiteral("셔틀버스 2대"));
        ASSERT_TRUE(d.rgrGrid->setCurrentCell(1, 1));
        QTest::mouseClick(d.bbtDelete, Qt::LeftButton);
        settle();
        key(&d, Qt::Key_F2);
        EXPECT_EQ(d.statusMessage(), QStringLiteral("자료를 저장했습니다.")) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        // Listed again: the new line shows the number the database gave it.
        EXPECT_EQ(rows(d.rgrGrid, {0, 1}),
                  (QStringList{QStringLiteral("1|잔금 입금 후 확정"), QStringLiteral("3|셔틀버스 2대")}));
        QTest::mouseClick(d.bbtClose, Qt::LeftButton);
    });
    // Exactly two questions were asked, delete before save, and no error message appeared between
    // them.
    EXPECT_EQ(recorder.texts(), (QStringList{kDeleteQuestion, kSaveQuestion}));
    EXPECT_EQ(references(), (QStringList{QStringLiteral("1|잔금 입금 후 확정"), QStringLiteral("3|셔틀버스 2대")}));
    // Leaving the page and coming back makes the page list the lines again. The last check shows
    // it reads what the dialog stored.
    clickTab(s->pgc_Master, QStringLiteral("연회계약"));
    clickTab(s->pgc_Master, QStringLiteral("계약서Reference"));
    EXPECT_EQ(rows(s->rgr_reference, {0, 1}),
              (QStringList{QStringLiteral("1|잔금 입금 후 확정"), QStringLiteral("3|셔틀버스 2대")}));
}

TEST_P(EventLinesTest, EventOrderCodesComeFromTheirLookupAndChangeTheStoredOrder) {
    TfrmFAI010 *s = open(kApproved);
    clickTab(s->pgc_Master, QStringLiteral("행사결과"));
    const QStringList before = orders();
    ASSERT_EQ(before, (QStringList{QStringLiteral("1|001|만찬 메뉴 만족도 높음"),
                                   QStringLiteral("2|003|곤도라 대기시간 단축 요청")}));
    recorder.answerYes();
    withModal<TfrmFAH019>([&] { QTest::mouseClick(s->bbt_Order_regist, Qt::LeftButton); }, [&](TfrmFAH019 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("frmFAH019"));
        EXPECT_EQ(d.wedt_Member_No->text(), kApproved);
        Grid *g = d.rgrGrid;
        // Both rows are sorted before comparing because the dialog's row order is not assumed;
        // columns are code, sequence, contents.
        QStringList listed = rows(g, {0, 1, 2});
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("001|1|만찬 메뉴 만족도 높음"),
                                       QStringLiteral("003|2|곤도라 대기시간 단축 요청")}));
        // Column 1 holds the sequence; it is in the grid but not visible.
        EXPECT_FALSE(g->column(1).visible);
        // Finds the row holding sequence 1, whichever position it has.
        const int row = g->cell(0, 1) == QLatin1String("1") ? 0 : 1;
        // "행사 내용" opens no lookup; "행사코드" does, by a double-click or F1.
        ASSERT_TRUE(g->setCurrentCell(row, 2));
        // A double-click on the contents column must not open a lookup; the code column opens one
        // on double-click or F1.
        EXPECT_FALSE(opensLookup([&] { emit g->cellDoubleClicked(row, 2); }));
        ASSERT_TRUE(g->setCurrentCell(row, 0));
        EXPECT_TRUE(opensLookup([&] { key(&d, Qt::Key_F1); }));
        lookup_driver::withLookup([&] { emit g->cellDoubleClicked(row, 0); }, [](app::TfrmFAH010 &l) {
            EXPECT_EQ(l.title, QStringLiteral("Order구분"));
            EXPECT_EQ(l.grdR_Help->headerText(0), QStringLiteral("Order구분코드"));
            EXPECT_EQ(lookup_driver::codes(l.grdR_Help), (QStringList{"001", "002", "003"}));
            lookup_driver::choose(l, QStringLiteral("002"));
        });
        settle();
        // The chosen code is written into the cell. The later check shows the save changes that
        // order's code in place.
        EXPECT_EQ(g->cell(row, 0), QStringLiteral("002"));
        key(&d, Qt::Key_F2);
        EXPECT_EQ(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
        QTest::mouseClick(d.bbtClose, Qt::LeftButton);
    });
    EXPECT_EQ(recorder.texts(), QStringList{kSaveQuestion});
    // The order changed its code; none was added.
    EXPECT_EQ(orders(), (QStringList{QStringLiteral("1|002|만찬 메뉴 만족도 높음"),
                                     QStringLiteral("2|003|곤도라 대기시간 단축 요청")}));
    clickTab(s->pgc_Master, QStringLiteral("연회계약"));
    clickTab(s->pgc_Master, QStringLiteral("행사결과"));
    // After leaving and returning, the page still lists two orders, so the code change added no
    // row.
    EXPECT_EQ(s->rgr_eventorder->rowCount(), 2);
}

TEST_P(EventLinesTest, AnOrderWithoutItsCodeIsRefusedAndNothingIsWritten) {
    TfrmFAI010 *s = open(kApproved);
    clickTab(s->pgc_Master, QStringLiteral("행사결과"));
    const QStringList before = orders();
    recorder.answerYes();
    withModal<TfrmFAH019>([&] { QTest::mouseClick(s->bbt_Order_regist, Qt::LeftButton); }, [&](TfrmFAH019 &d) {
        // Row 0 gets new contents, and a new last row gets contents but no code. The refused save
        // must write neither.
        typeInto(d.rgrGrid, 0, 2, QStringLiteral("고친 내용"));
        QTest::mouseClick(d.bbtAdd, Qt::LeftButton);
        settle();
        ASSERT_TRUE(d.rgrGrid->setCurrentCell(d.rgrGrid->rowCount() - 1, 2));
        d.rgrGrid->openEditor()->setFocus();
        grid_test::type(QStringLiteral("코드 없는 결과"));
        key(&d, Qt::Key_F2);
        // What was typed stays for the user to complete.
        EXPECT_EQ(d.rgrGrid->rowCount(), 3);
        EXPECT_NE(d.statusMessage(), QStringLiteral("자료를 저장했습니다."));
        // Closing with the unsaved lines asks first; Yes lets them go.
        recorder.answerYes();
        QTest::mouseClick(d.bbtClose, Qt::LeftButton);
    });
    // The messages are the save question, the error text and the close question, in that order.
    ASSERT_EQ(recorder.texts().size(), 3);
    EXPECT_EQ(recorder.texts().at(1),
              QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r행사코드가 입력되지 않았습니다."));
    EXPECT_TRUE(recorder.texts().at(2).contains(QStringLiteral("화면에 저장하지 않은 내용이 있습니다.")))
        << recorder.texts().at(2).toStdString();
    // Nothing was written, not even the valid edit of row 0, so the whole save was refused.
    EXPECT_EQ(orders(), before);
}

TEST_P(EventLinesTest, AnEventWithoutOrdersShowsAnEmptyListAndOffersNoLookup) {
    // Opens the dialog directly for an event that has no orders.
    TfrmFAH019 d;
    d.EventNo = kAwaiting;
    QWidget caller;
    caller.show();
    withModal<TfrmFAH019>([&] { d.ShowModal(); }, [&](TfrmFAH019 &w) {
        EXPECT_EQ(w.rgrGrid->rowCount(), 0);
        EXPECT_EQ(w.statusMessage(), QStringLiteral("조회할 내용이 없습니다."));
        // The order-code editor stays hidden when the list is empty.
        EXPECT_TRUE(w.edt_Order_Code->isHidden());
        EXPECT_FALSE(opensLookup([&] {
            QTest::mouseDClick(w.rgrGrid->view()->viewport(), Qt::LeftButton);
            w.rgrGrid->setFocus();
            key(&w, Qt::Key_F1);
        }));
        w.close();
    });
    // An empty list raises no question or error message; only the status line reports it.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(EventLinesTest, TwoWorkstationsAddingALineAtOnceKeepBoth) {
    for (const char *proc : {"PR_FA018MS_01", "PR_FA019MS_01"}) {
        SCOPED_TRACE(proc);
        for (int round = 0; round < 3; ++round) {
            // Each thread opens its own connection and transaction before arriving at the latch,
            // so the two procedure calls run while both transactions are open.
            std::latch start(2);
            QString errors[2];
            auto add = [&](int i) {
                try {
                    db::Connection c;
                    c.open(database().params());
                    db::Transaction t(c);
                    start.arrive_and_wait();
                    contract_tests::Params p = {{"AEVENT_NO", kApproved}, {"AEDITSTATUS", "2"},
                                                {"AORDER_CONTENTS", QStringLiteral("동시 %1").arg(i)},
                                                {"AU_EMP_NO", "2024001"}, {"AU_IP", "10.0.0.1"}};
                    if (qstrcmp(proc, "PR_FA018MS_01") == 0) {
                        // The sequence is sent empty, so the number comes from the procedure.
                        p.insert(QStringLiteral("ASEQ_NO"), QString());
                    } else {
                        p.insert(QStringLiteral("AKEY_SEQ"), QString());
                        p.insert(QStringLiteral("AORDER_CODE"), QStringLiteral("002"));
                    }
                    contract_tests::runProc(c, QString::fromLatin1(proc), p);
                    t.commit();
                } catch (const std::exception &e) {
                    // Errors from connecting, running or committing are kept per thread and
                    // checked on the main thread.
                    errors[i] = QString::fromUtf8(e.what());
                }
            };
            std::thread a(add, 0), b(add, 1);
            a.join();
            b.join();
            EXPECT_EQ(errors[0], QString());
            EXPECT_EQ(errors[1], QString());
        }
    }
    // 3 rounds with 2 threads add 6 lines per procedure, on top of the event's 2 seeded lines: 2 +
    // 6 = 8 in each table.
    EXPECT_EQ(references().size(), 2 + 6);
    EXPECT_EQ(orders().size(), 2 + 6);
    // Numbered 1, 2, ... within the event, none twice.
    EXPECT_EQ(contract_tests::cell(db(), QStringLiteral("SELECT COUNT(DISTINCT KEY_SEQ) FROM FA019MS WHERE EVENT_NO = '%1'")
                                             .arg(kApproved)),
              QStringLiteral("8"));
}

TEST_P(EventLinesTest, TheEventOrderReportAsksTheServerForTheEventsOrders) {
    // A local HTTP server answers every request with the same page, and the ini file in home
    // points the report at it.
    test_support::HttpServer server;
    ASSERT_TRUE(server.start());
    test_support::HttpServer::Response page;
    page.body = QByteArrayLiteral("<p>연회이벤트오더</p>");
    server.setFallback(page);
    QFile ini(home.path() + QStringLiteral("/pilo_f.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Server]\nReportServerUrl=" + server.baseUrl().toUtf8() + "\n");
    ini.close();
    contracts::TfrmFAR019 report;
    report.EventNo = QStringLiteral("4125010001");
    // Closing the report when the viewer finishes lets ShowModal return, so the request can be
    // checked.
    QObject::connect(report.Rdviewer401, &platform::ReportViewer::finished, &report, [&] { report.close(); });
    report.ShowModal();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().at(0).path, QStringLiteral("/REPORT/단체관리/연회이벤트오더.mrd"));
    // The rp query item carries the event number in brackets after "/rp".
    EXPECT_EQ(server.requests().at(0).query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded),
              QStringLiteral("/rp [4125010001]"));
    EXPECT_EQ(report.Rdviewer401->state(), platform::ReportViewer::State::Shown);
    EXPECT_EQ(report.windowTitle(), QStringLiteral("frmFAR019"));
    EXPECT_EQ(report.Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(report.Rdviewer401->AutoAdjust(), 0);
}

TEST_P(EventLinesTest, RepeatedOrderNumbersOfAnOlderDatabaseAreRenumberedPerEvent) {
    // An event-order table as an older database holds it: numbers counted
    // per order code, so one event repeats them.
    exec(db(), QStringLiteral("DROP INDEX FA019MS_EVENT_SEQ"));
    exec(db(), QStringLiteral("DELETE FROM FA019MS"));
    for (const char *row : {"'4126120001', '003', 1, 'c'", "'4126120001', '001', 1, 'a'", "'4126120001', '001', 2, 'b'",
                            "'4126120002', '005', 1, 'x'", "'4126120002', '006', 4, 'y'"})
        exec(db(), QStringLiteral("INSERT INTO FA019MS (EVENT_NO, ORDER_CODE, KEY_SEQ, ORDER_CONTENTS) VALUES (%1)")
                       .arg(QLatin1String(row)));
    // The upgrade's statements on the event orders.
    int run = 0;
    // Only the statements from schema file 14 that mention FA019MS are run, so other tables are
    // untouched.
    for (const schema::ScriptFile &f : schema::schemaFiles())
        if (f.number == 14)
            for (const QString &st : schema::splitStatements(f.text, db().driver()))
                if (st.contains(QLatin1String("FA019MS"))) {
                    db().execute(st);
                    ++run;
                }
    EXPECT_GT(run, 0);
    // Event 4126120001 is renumbered by order code, then old number: 001/1 to 1, 001/2 to 2, 003/1
    // to 3. Event 4126120002 had no repeats and keeps 1 and 4.
    EXPECT_EQ(stored(QStringLiteral("SELECT EVENT_NO || '|' || KEY_SEQ || '|' || ORDER_CODE || '|' || ORDER_CONTENTS AS V "
                                    "FROM FA019MS ORDER BY EVENT_NO, KEY_SEQ")),
              (QStringList{"4126120001|1|001|a", "4126120001|2|001|b", "4126120001|3|003|c", "4126120002|1|005|x",
                           "4126120002|4|006|y"}));
    // From now on one number per event.
    EXPECT_THROW(exec(db(), QStringLiteral("INSERT INTO FA019MS (EVENT_NO, ORDER_CODE, KEY_SEQ) VALUES ('4126120001', '002', 3)")),
                 db::DbError);
}

PILO_DB_TEST_SUITE(EventLinesTest);

} // namespace fah018_event_lines_test
