// The day-ski, camp and agency report tabs against a loopback report server,
// and the day's agency sales that FES012 builds first (PR_FEI030MS_01).
#include "app/program_handover.h"
#include "customers/fes_report_viewers.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/http_server.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace fes_viewers_test {

using customers::DaySkiReportTab;

// ---- PR_FEI030MS_01

class AgencySales : public agency_test::AgencyTest {
protected:
    // Adds one sale line of kind 'P' and quantity 1. The first arg call fills %1 and %2 together,
    // and the chained calls then fill %3 with the bill, %4 with the member and %5 with the amount.
    void line(const char *day, const char *outlet, int bill, const char *member, qint64 amount) {
        exec(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                            "ACCEPT_MEMBER_NO, SALE_QTY, SALE_AMT) VALUES ('%1', '%2', '01', %3, 1, 'P', '%4', 1, %5)")
                 .arg(QString::fromLatin1(day), QString::fromLatin1(outlet))
                 .arg(bill)
                 .arg(QString::fromLatin1(member))
                 .arg(amount));
    }
    // Runs the build for one day with only the date and the employee number. It opens no
    // transaction of its own here, so the rollback further down can undo it.
    void build(const QString &day) {
        db::StoredProc p(db(), QStringLiteral("PR_FEI030MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE"), day);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
        p.exec();
    }
    // Returns the built rows as agent|day|outlet|amount|remark. COALESCE turns a missing remark
    // into an empty last field, and the ORDER BY makes the list comparable as a whole.
    QStringList stored() {
        return rows("SELECT AGENT_NO || '|' || SALE_DATE || '|' || UPJANG_CODE || '|' || SALE_AMT || '|' || "
                    "COALESCE(REMARKS, '') FROM FE030MS ORDER BY AGENT_NO, SALE_DATE, UPJANG_CODE");
    }
};

// 4224110101 at 5001 sums 45000 + 90000 = 135000, and it has 30000 at 3001. 4224110104 has 45000
// at 5001. The line of 4000100100, the 15 December line and the 'H' bill head are not summed.
TEST_P(AgencySales, TheDaysAgencyLinesAreSummedAndRebuiltWithTheirRemarks) {
    line("20261216", "5001", 1, "4224110101", 45000);
    line("20261216", "5001", 2, "4224110101", 90000);
    line("20261216", "3001", 1, "4224110101", 30000);
    line("20261216", "5001", 3, "4224110104", 45000);
    line("20261216", "5001", 4, "4000100100", 70000);   // a group, no agency
    line("20261215", "5001", 1, "4224110101", 10000);   // another day
    exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, SALE_AMT) "
         "VALUES ('20261216', '5001', '01', 1, 9, 'H', '4224110101', 135000)");   // a bill head
    build("20261216");
    const QStringList first = stored();
    EXPECT_EQ(first, (QStringList{"4224110101|20261216|3001|30000|", "4224110101|20261216|5001|135000|",
                                  "4224110104|20261216|5001|45000|"}));
    // A second build of the same day leaves exactly the same rows, with nothing duplicated or
    // added.
    build("20261216");
    EXPECT_EQ(stored(), first) << "built twice, the same rows";

    // The remark goes on one row and the day's 3001 lines are deleted. The rebuild then drops the
    // 3001 row and keeps the remark on the 5001 row that is rebuilt.
    exec("UPDATE FE030MS SET REMARKS = '단체 할인' WHERE AGENT_NO = '4224110101' AND UPJANG_CODE = '5001'");
    exec("DELETE FROM IA010MS WHERE SALE_DATE = '20261216' AND UPJANG_CODE = '3001'");
    build("20261216");
    EXPECT_EQ(stored(), (QStringList{"4224110101|20261216|5001|135000|단체 할인", "4224110104|20261216|5001|45000|"}));

    // A rollback keeps the rows built before.
    {
        // All of the day's lines are deleted and the day is rebuilt inside the transaction. The
        // rollback then leaves the two rows of the previous build in place.
        db::Transaction t(db());
        exec("DELETE FROM IA010MS WHERE SALE_DATE = '20261216'");
        build("20261216");
        t.rollback();
    }
    EXPECT_EQ(stored().size(), 2);
    // 32 December is refused with a DbError carrying the procedure's message. When nothing is
    // thrown, ADD_FAILURE records the acceptance.
    db::StoredProc bad(db(), QStringLiteral("PR_FEI030MS_01"));
    bad.setParam(QStringLiteral("ASALE_DATE"), QStringLiteral("20261232"));
    try {
        bad.exec();
        ADD_FAILURE() << "a bad date was accepted";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), "일자가 잘못되었습니다.");
    }
}

PILO_DB_TEST_SUITE(AgencySales);

// ---- the tabs

// Hosts a tab as the frame does and records what the tab asks of it.
class FrameStandIn : public QWidget {
public:
    // Takes only the program handover event. It records program id, value and caption joined by
    // '|' and returns true so the event goes no further. Every other event goes to QWidget.
    bool event(QEvent *e) override {
        if (e->type() == app::HandOverProgramEvent::eventType()) {
            const auto *h = static_cast<app::HandOverProgramEvent *>(e);
            asked << h->programId() + QLatin1Char('|') + h->value() + QLatin1Char('|') + h->caption();
            return true;
        }
        return QWidget::event(e);
    }
    QStringList asked;
};

class Tabs : public agency_test::AgencyTest {
protected:
    // The loopback report server is started for every test of this fixture. If starting it fails
    // fatally, the setup stops there.
    void SetUp() override {
        AgencyTest::SetUp();
        if (IsSkipped())
            return;
        startReportServer(server);
        if (HasFatalFailure())
            return;
    }
public:
    // Builds a fresh frame, stores it in window, and lays the tab out inside it at 1024 by 746. It
    // then shows and activates the frame, waits up to 2000 ms for it to be active, and processes
    // pending events. The tab is a child of the frame, so deleting window also deletes the tab.
    template <class S>
    S *host() {
        frame = new FrameStandIn;
        window = frame;
        auto *s = new S(frame);
        auto *layout = new QVBoxLayout(frame);
        layout->addWidget(s);
        frame->resize(1024, 746);
        frame->show();
        QApplication::setActiveWindow(frame);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame, 2000));
        QCoreApplication::processEvents();
        return s;
    }
    // The request string the report server received for the last report.
    QString asked() { return askedOf(server); }
    // Looks up a condition's mask edit by its parameter name in the tab's declared report. A
    // missing or differently typed edit makes the ASSERT return from this helper only, and the
    // test goes on.
    void type(DaySkiReportTab *s, const char *param, const char *value) {
        auto *e = qobject_cast<platform::TwMaskEdit *>(s->declaredReport()->fields().edit(QString::fromLatin1(param)));
        ASSERT_TRUE(e) << param;
        e->setValue(QString::fromLatin1(value));
    }
    test_support::HttpServer server;
    FrameStandIn *frame = nullptr;
};

// The report folder that every expected request starts with.
const QString M = QStringLiteral("/REPORT/단체관리/");

// Each case gives a program, a factory for its tab, the button's name, the conditions to type, the
// report file, the expected /rp string, and whether the button resets the viewer to fit. Cases
// without inputs run on the tab's default dates, 20261216 or 202612. The /rp strings differ per
// report in whether the brackets are separated by a space.
TEST_P(Tabs, EveryButtonAsksForItsReportWithItsExactString) {
    using Make = std::function<DaySkiReportTab *(Tabs &)>;
    const struct {
        const char *program;
        Make make;
        const char *button;
        QList<QPair<const char *, const char *>> inputs;
        const char *file, *rp;
        bool fits;
    } cases[] = {
        {"FES011", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES011>(); }, "bbSearch",
         {{"aFrom", "20261201"}, {"aTo", "20261215"}}, "동계일일스키PKG매출집계.mrd", "/rp [20261201][20261215]", true},
        {"FES011", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES011>(); }, "bbtQtySearch", {},
         "동계일일스키PKG수량집계.mrd", "/rp [20261216][20261216]", true},
        {"FES011", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES011>(); }, "bbyJong", {},
         "동계일일스키PKG권종별집계.mrd", "/rp [20261216][20261216]", true},
        {"FES011", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES011>(); }, "bbt_PkgSale", {},
         "동계일일스키PKG권종별매출.mrd", "/rp [20261216][20261216]", true},
        {"FES060", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES060>(); }, "bbSearch", {},
         "동계제휴버스운행사인원별매출집계.mrd", "/rp [20261216][20261216]", true},
        {"FES060", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES060>(); }, "bbtQtySearch", {},
         "동계제휴버스운행사업장별매출집계.mrd", "/rp [20261216][20261216]", true},
        {"FES020", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES020>(); }, "bbSearch", {},
         "일일스키월별버스수량집계표.mrd", "/rp [202612]", true},
        {"FES020", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES020>(); }, "bbtInwon",
         {{"aMonth", "202611"}}, "일일스키월별버스인원집계표.mrd", "/rp [202611]", false},
        {"FES030", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES030>(); }, "bbSearch", {},
         "스키캠프지역별집계.mrd", "/rp [20261216] [20261216]", true},
        {"FES031", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES031>(); }, "bbSearch",
         {{"aTo", "20261220"}}, "스키캠프DailyReport.mrd", "/rp [20261216] [20261220]", true},
        {"FES031", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES031>(); }, "bbtGitaReport",
         {{"aTo", "20261220"}}, "기타캠프DailyReport.mrd", "/rp [20261216]", true},
        {"FES032", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES032>(); }, "bbSearch", {},
         "스키캠프인원현황집계.mrd", "/rp [20261216] [20261216]", true},
    };
    // Each case hosts a new tab and deletes it afterwards, so no conditions carry over between
    // cases.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.button);
        DaySkiReportTab *s = c.make(*this);
        // The viewer is set to 120 and 1 before the click, so the check shows which buttons reset
        // it to 90 and 0 and which leave it alone.
        s->Rdviewer401->setZoomRatio(120);
        s->Rdviewer401->setAutoAdjust(1);
        for (const auto &[param, value] : c.inputs)
            type(s, param, value);
        QPushButton *b = s->button(QString::fromLatin1(c.button));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        // The expected request is the folder, the file, one space, then the /rp string.
        EXPECT_EQ(asked(), M + QString::fromUtf8(c.file) + " " + QString::fromLatin1(c.rp));
        EXPECT_EQ(s->Rdviewer401->ZoomRatio(), c.fits ? 90 : 120);
        EXPECT_EQ(s->Rdviewer401->AutoAdjust(), c.fits ? 0 : 1);
        // The frame and the hosted tab are freed, and window is cleared so it does not point at a
        // deleted frame.
        delete window;
        window = nullptr;
    }

    // FES032's other file follows its radio button.
    auto *s = host<customers::TfrmFES032>();
    // The radio button is clicked 8 pixels from its left edge at mid-height, and the search that
    // follows asks for the sales file instead.
    QTest::mouseClick(s->rbtSales, Qt::LeftButton, {}, QPoint(8, s->rbtSales->height() / 2));
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "스키캠프매출현황집계.mrd /rp [20261216] [20261216]");
}

// One sale of 90000 on 16 December at POS '65' is added, and the FES012 tab is hosted.
TEST_P(Tabs, TheDailyReportBuildsTheDayFirstAndAFailedBuildAsksNothing) {
    exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, SALE_QTY, "
         "SALE_AMT) VALUES ('20261216', '5001', '65', 1, 1, 'P', '4224110101', 2, 90000)");
    auto *s = host<customers::TfrmFES012>();
    s->Rdviewer401->setZoomRatio(120);
    // The click first builds the day into FE030MS and then asks for the report. The stored amount
    // 90000 comes from that build.
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "일일스키DailyReport_업장.mrd /rp [20261216]");
    EXPECT_EQ(cell("SELECT SALE_AMT FROM FE030MS WHERE AGENT_NO = '4224110101' AND SALE_DATE = '20261216'"), "90000");
    // Unlike the cases marked to fit, this button leaves the viewer's zoom at 120.
    EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 120) << "fit and zoom untouched";
    QTest::mouseClick(s->button(QStringLiteral("bbSearch_PKG")), Qt::LeftButton);
    EXPECT_EQ(asked(), M + "일일스키DailyReport_PKG.mrd /rp [20261216]");

    // A build the database refuses: the error, and no report.
    type(s, "aDate", "20261232");
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    QTest::qWait(50);
    // After 50 ms the server has still received no request, so the failed build asked for no
    // report.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(prompts.lastText(), "자료를 저장하지 못했습니다.\r\r에러내용:\r일자가 잘못되었습니다.");

    // The daily bus button hands over to FEI020 through the frame, with an empty value and a
    // caption.
    QTest::mouseClick(s->bbt_DailyBus, Qt::LeftButton);
    EXPECT_EQ(frame->asked, QStringList{"FEI020||여행사 일일스키 버스 수량 등록"});
}

// The day built through every fault a COMMIT can meet on the engine:
// stored and its report opened, or told it cannot be known with no report
// on figures that may not be stored and the date as typed; built again,
// the server back, the same rows.
TEST_P(Tabs, ADailyBuildWhoseCommitFailsIsToldWhatWasStoredAndOpensNoReportOnIt) {
    // The build is driven through the commit fault rig. Each round, prepare adds bill n so the
    // build writes a new sum and a stored build can be told apart from an unstored one. It then
    // hosts a fresh tab, types the date, and clears the server's requests.
    customers::TfrmFES012 *s = nullptr;
    test_support::FaultedSave build;
    build.name = "the day's agency sales";
    build.prepare = [&](int n) {
        // A new sale each time: the build writes a new sum.
        exec(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                            "ACCEPT_MEMBER_NO, SALE_QTY, SALE_AMT) VALUES ('20261216', '5001', '65', %1, 1, 'P', "
                            "'4224110101', 1, 45000)")
                 .arg(n));
        delete window;
        window = nullptr;
        s = host<customers::TfrmFES012>();
        type(s, "aDate", "20261216");
        server.clearRequests();
    };
    build.save = [&] { QTest::mouseClick(s->bbSearch, Qt::LeftButton); };
    // Reads the day's built rows as one comma-joined string of agent|outlet|amount.
    build.stored = [](db::Connection &c) {
        return test_support::rowsOf(c, QStringLiteral("SELECT AGENT_NO || '|' || UPJANG_CODE || '|' || SALE_AMT "
                                                        "FROM FE030MS WHERE SALE_DATE = '20261216' ORDER BY 1"))
            .join(QLatin1Char(','));
    };
    // A build that was stored shows no message and asks for the day's outlet report.
    build.toldSaved = [&](const QStringList &told) {
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(asked(), M + "일일스키DailyReport_업장.mrd /rp [20261216]");
    };
    // When the outcome cannot be known, the date stays as typed, and after 50 ms there is still no
    // report request.
    build.kept = [&] {
        auto *e = qobject_cast<platform::TwMaskEdit *>(s->declaredReport()->fields().edit(QStringLiteral("aDate")));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->value(), QStringLiteral("20261216"));
        QTest::qWait(50);
        EXPECT_TRUE(server.requests().isEmpty()) << "no report on figures that may not be stored";
    };
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {build},
                                         QStringLiteral("일자의 여행사 매출 집계"));
}

// Each case lists the conditions where Enter moves focus on and the conditions where Enter keeps
// it.
TEST_P(Tabs, EnterMovesOnFromTheDateFieldsThatSaySoAndNowhereElse) {
    using Make = std::function<DaySkiReportTab *(Tabs &)>;
    const struct {
        const char *program;
        Make make;
        QStringList moves, stays;   // conditions in layout order
    } cases[] = {
        {"FES011", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES011>(); }, {"aFrom", "aTo"}, {}},
        {"FES012", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES012>(); }, {"aDate"}, {}},
        {"FES030", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES030>(); }, {"aFrom", "aTo"}, {}},
        {"FES032", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES032>(); }, {"aFrom", "aTo"}, {}},
        {"FES060", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES060>(); }, {"aFrom", "aTo"}, {}},
        {"FES041", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES041>(); }, {"aYear"},
         {"aDealer", "aOffice"}},
        {"FES020", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES020>(); }, {}, {"aMonth"}},
        {"FES031", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES031>(); }, {}, {"aFrom", "aTo"}},
        {"FES040", [](Tabs &t) -> DaySkiReportTab * { return t.host<customers::TfrmFES040>(); }, {},
         {"aFrom", "aTo", "aDealer"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        DaySkiReportTab *s = c.make(*this);
        app::list::SearchFields &f = s->declaredReport()->fields();
        // Enter on a moving condition goes to the next condition in the list. On the last one it
        // goes to some widget inside the tab.
        for (int i = 0; i < c.moves.size(); ++i) {
            QWidget *w = f.widget(c.moves[i]);
            ASSERT_TRUE(w) << c.moves[i].toStdString();
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QWidget *now = QApplication::focusWidget();
            EXPECT_NE(now, w) << c.moves[i].toStdString();
            // The next condition, or on past the last one to the tab's buttons.
            if (i + 1 < c.moves.size())
                EXPECT_EQ(now, f.widget(c.moves[i + 1])) << c.moves[i].toStdString();
            else
                EXPECT_TRUE(now && s->isAncestorOf(now)) << c.moves[i].toStdString();
        }
        // Enter on these conditions leaves focus where it was.
        for (const QString &param : c.stays) {
            QWidget *w = f.widget(param);
            ASSERT_TRUE(w) << param.toStdString();
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), w) << param.toStdString();
        }
        // Enter alone never sends a request to the report server.
        EXPECT_TRUE(server.requests().isEmpty()) << "Enter asks nothing";
        delete window;
        window = nullptr;
    }
}

// FES040 fills a label with the name for each typed code. Its request goes to the path prefixed
// with "/second" and carries dealer and office as their own bracketed values.
TEST_P(Tabs, AgencySalesAskByDealerAndOfficeAndTheYearMustBeFourDigits) {
    exec("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, END_DATE) VALUES ('2300000101', '한빛딜러', '20271231')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0020', '02', '부산영업소')");
    auto *s = host<customers::TfrmFES040>();
    app::list::SearchFields &f = s->declaredReport()->fields();
    f.edit(QStringLiteral("aDealer"))->setText(QStringLiteral("2300000101"));
    f.edit(QStringLiteral("aOffice"))->setText(QStringLiteral("02"));
    EXPECT_EQ(f.nameLabel(QStringLiteral("aDealer"))->text(), "한빛딜러");
    EXPECT_EQ(f.nameLabel(QStringLiteral("aOffice"))->text(), "부산영업소");
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), "/second" + M + "여행사기간별매출집계.mrd /rp [20261216] [20261216] [2300000101] [02]")
        << "the second server, the folder written with /";
    delete window;
    window = nullptr;

    // The FES041 period labels follow the year: 2026 shows 20260101 to 20261231.
    auto *y = host<customers::TfrmFES041>();
    EXPECT_EQ(y->wlbDateFrom->text(), "20260101");
    EXPECT_EQ(y->wlbDateTo->text(), "20261231");
    auto *year = y->declaredReport()->fields().edit(QStringLiteral("aYear"));
    year->selectAll();
    year->setFocus();
    // The year is cleared with Delete after selectAll, and Home puts the cursor at the start
    // before the four digits are typed, which turns the labels into 2025's bounds.
    QTest::keyClick(year, Qt::Key_Delete);
    QTest::keyClick(year, Qt::Key_Home);
    QTest::keyClicks(year, QStringLiteral("2025"));
    EXPECT_EQ(y->wlbDateFrom->text(), "20250101");
    EXPECT_EQ(y->wlbDateTo->text(), "20251231");
    QTest::mouseClick(y->bbSearch, Qt::LeftButton);
    // Dealer and office were left empty, so they are sent as empty brackets.
    EXPECT_EQ(asked(), M + "여행사년간월별매출집계.mrd /rp [20250101] [20251231] [] []");
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Delete);
    // An empty year is refused with its message, and no request is sent.
    QTest::mouseClick(y->bbSearch, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(prompts.lastText(), "조회년도를 확인하세요.");
    delete window;
    window = nullptr;

    // FES090 asks for one banquet, which is required.
    exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO) VALUES ('4126120901', '스키 단체', '20261216', "
         "'20261217')");
    // FES090 searched without an event number is refused. After the number is typed, its label
    // shows the event's name and the request carries the number and both event dates.
    auto *o = host<customers::TfrmFES090>();
    QTest::mouseClick(o->bbSearch, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(prompts.lastText(), "연회번호를 입력하세요.");
    o->declaredReport()->fields().edit(QStringLiteral("aEvent"))->setText(QStringLiteral("4126120901"));
    EXPECT_EQ(o->declaredReport()->fields().nameLabel(QStringLiteral("aEvent"))->text(), "스키 단체");
    QTest::mouseClick(o->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "온라인티켓판매일자별집계조회.mrd /rp [4126120901][20261216][20261216]");
    delete window;
    window = nullptr;

    // FES013 on the report tab base.
    auto *m = show<customers::TfrmFES013>();
    QTest::mouseClick(m->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "일일스키MonthReport_PKG.mrd /rp [20261216]");
    EXPECT_EQ(m->Rdviewer401->ZoomRatio(), 90);
}

PILO_DB_TEST_SUITE(Tabs);

} // namespace fes_viewers_test
