// The event statement driven as a user would: the number typed and F3, the
// header as the contract holds it, the sheet's geometry, Cancel, the
// restricted look-up, the prints on a loopback report server and the
// hand-over from the screens that open it.
#include "app/f0main_main_form.h"
#include "app/program_handover.h"
#include "app/zzi000_screen_base.h"
#include "contracts/far019_event_order_report.h"
#include "operations/fap021_contract_print.h"
#include "operations/fas020_event_statement.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/operations/operations_fixture.h"
#include "tests/support/all_kinds_contract.h"
#include "tests/support/http_server.h"
#include "tests/support/lookup_driver.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

namespace fas020_test {

using operations::TfrmFAP021;
using operations::TfrmFAS020;
using operations::fas020::SheetCell;
using namespace operations_test;

// Fixture that drives one FAS020 screen by keyboard and mouse, seeds contract rows through exec(),
// and builds a main frame only when a hand-over case needs one.
class EventStatementTest : public OperationsTest {
protected:
    // The screen is deleted before the frame is reset. The hand-over list and PILO_RUNTIME_DIR,
    // both set up by frame(), are cleared so a later test starts without a leftover entry or
    // runtime folder.
    void TearDown() override {
        delete screen;
        screen = nullptr;
        m_frame.reset();
        app::HandOverList().clear();
        qunsetenv("PILO_RUNTIME_DIR");
        OperationsTest::TearDown();
    }
    // Creates a parentless screen, sizes it, shows it and makes it the active window so key clicks
    // reach it. A failed 2000 ms activation wait is only recorded with EXPECT, so the test goes
    // on.
    TfrmFAS020 *show() {
        screen = new TfrmFAS020;
        screen->resize(1024, 700);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        settle();
        return screen;
    }
    // Types the number and presses F3 in the field.
    void search(const QString &eventNo) {
        // Lets a test call search() directly; later calls reuse the same screen, so the cases in
        // one test share its state.
        if (!screen)
            show();
        // Selecting all and pressing Delete empties the field first, so each case types its number
        // into a blank field rather than after the previous one.
        screen->edt_Event_No->setFocus();
        screen->edt_Event_No->selectAll();
        QTest::keyClick(screen->edt_Event_No, Qt::Key_Delete);
        QTest::keyClicks(screen->edt_Event_No, eventNo);
        // F3 is pressed in the number field itself, as a user does, rather than by calling the
        // screen's search method.
        QTest::keyClick(screen->edt_Event_No, Qt::Key_F3);
        settle();
    }
    // Looks up a header value label by name. A missing name is reported but gives an empty string,
    // so the test carries on with the remaining names.
    QString v(const char *name) const {
        const platform::TwLabel *l = screen->value(QLatin1String(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    // The three approval-name labels in order, so one comparison checks all three positions,
    // including an empty middle one.
    QStringList signs() const {
        return {screen->wlbl_Sign1->text(), screen->wlbl_Sign2->text(), screen->wlbl_Sign3->text()};
    }
    // The sheet's cells as "kind x,y wxh text", in order.
    QList<SheetCell> cells(SheetCell::Kind kind) const {
        // Filters the screen's cells by kind and keeps the sheet's own order, which the geometry
        // checks rely on.
        QList<SheetCell> out;
        for (const SheetCell &c : screen->sheet->cells())
            if (c.kind == kind)
                out << c;
        return out;
    }
    // Formats each section title as text@top+height. A golf title at top 10 that is 80 high
    // becomes "골 프@10+80".
    QStringList titles() const {
        QStringList out;
        for (const SheetCell &c : cells(SheetCell::Kind::Title))
            out << QStringLiteral("%1@%2+%3").arg(c.text).arg(c.rect.top()).arg(c.rect.height());
        return out;
    }
    // A contract of its own with only what a case puts in.
    void freshEvent(const QString &no) {
        // Inserts a bare FA010MS header with a fixed member number. Line rows and texts are added
        // only by the helpers below, so each case controls exactly what the sheet can draw.
        exec(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO) VALUES ('%1', '시험 "
                            "연회', '4000100100')")
                 .arg(no));
    }
    // One room line with status "Y" unless told otherwise. %2 appears twice, so the sequence is
    // used as KEY_SEQ and inside RSV_NO: seq 3 gives 'R3'.
    void roomLine(const QString &no, int seq, const char *status = "Y") {
        exec(QStringLiteral(
                 "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                 "ROOM_TYPE, ROOM_CNT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, RSV_NO) VALUES ('%1', %2, "
                 "'%3', "
                 "'20270101', 1, '1001', '01', 2, 150000, 170000, 300000, 'R%2')")
                 .arg(no)
                 .arg(seq)
                 .arg(QLatin1String(status)));
    }
    // One golf line with fixed date, time, course and amounts; only the sequence and status vary.
    void golfLine(const QString &no, int seq, const char *status = "Y") {
        exec(QStringLiteral(
                 "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                 "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, PERSON_CNT, GREEN_FEE, CART_FEE, SALE_AMT) VALUES "
                 "('%1', %2, '%3', '20270102', '0730', '2001', '001', '001', '002', 4, 150000, 100000, "
                 "1000000)")
                 .arg(no)
                 .arg(seq)
                 .arg(QLatin1String(status)));
    }
    // The two-argument arg() fills %1 with the number and %2 with FUNC_CODE, then %3 and %4 take
    // the sequence and status. In the geometry case, codes "2" and "3" are expected to draw the
    // 부대업장 and 스포츠 sections.
    void outletLine(const QString &no, const char *func, int seq, const char *status = "Y") {
        exec(QStringLiteral(
                 "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                 "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES ('%1', '%2', %3, '%4', "
                 "'20270101', "
                 "'1830', '3002', 'F2001', 55000, 50000, 10)")
                 .arg(no, QLatin1String(func))
                 .arg(seq)
                 .arg(QLatin1String(status)));
    }
    // One seminar line, always in use, with a fixed table setting.
    void seminarLine(const QString &no, int seq) {
        exec(QStringLiteral(
                 "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                 "UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, TABLE_SET) VALUES ('%1', %2, 'Y', "
                 "'20270101', '0900', '1200', '6002', 'R0101', 30, 1500000, 1200000, '강의식')")
                 .arg(no)
                 .arg(seq));
    }
    // Writes the FA010HH texts row. An empty hotel remark is stored as SQL NULL, not as an empty
    // string, while the golf remark is always present.
    void texts(const QString &no, const QString &hotelRemarks) {
        exec(QStringLiteral(
                 "INSERT INTO FA010HH (EVENT_NO, HOTEL_REMARKS, GOLF_REMARKS) VALUES ('%1', %2, '카트')")
                 .arg(no, hotelRemarks.isEmpty() ? QStringLiteral("NULL")
                                                 : QLatin1Char('\'') + hotelRemarks + QLatin1Char('\'')));
    }

    // A loopback report server that answers every report with a page, named in the settings.
    void useReportServer(test_support::HttpServer &server) {
        // Starts the loopback server; a failed start ends this helper before any settings are
        // written.
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = "<html><body>report</body></html>";
        // The fallback answers any path with the same page, so every report variant gets a
        // response and the tests check only the recorded requests.
        server.setFallback(page);
        // The settings file names the server's own base URL as ReportServerUrl, so the screens
        // send their report requests here.
        writeSettings("[Server]\nReportServerUrl=" + server.baseUrl().toUtf8() + "\n");
    }

    // Builds the main frame once per test. It points PILO_RUNTIME_DIR at home/run and registers
    // FAS020 with the two screens that hand over to it, then shows the frame.
    app::TfrmF0Main &frame() {
        if (!m_frame) {
            QDir().mkpath(home.filePath(QStringLiteral("run")));
            qputenv("PILO_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("run"))));
            app::HandOverList().clear();
            // FAS020 is registered as the real screen, so a hand-over opens it inside this frame.
            m_registry.registerProgram(QStringLiteral("FAS020"),
                                       [](QWidget *p) { return new TfrmFAS020(p); });
            // FAI020 and FAS010 open as the base screen class, which is enough to call
            // HandOverProgram from them.
            for (const char *id : {"FAI020", "FAS010"})
                m_registry.registerProgram(QString::fromLatin1(id),
                                           [](QWidget *p) { return new app::TfrmZZI000(p); });
            app::FrameEnvironment env;
            env.projectId = QStringLiteral("PILO_F");
            env.settingsFolder = home.path() + QLatin1Char('/');
            env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
            env.dbUser = QStringLiteral("DEMO");
            env.empNo = QStringLiteral("2024001");
            m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
            // Grants every registered program to the frame, so OpenProgram and the hand-over are
            // not refused for lack of a grant.
            const QStringList built = m_registry.builtPrograms();
            m_frame->setGrantedPrograms(QSet<QString>(built.begin(), built.end()));
            m_frame->resize(1024, 746);
            m_frame->show();
            settle();
        }
        return *m_frame;
    }

    // Raw pointer owned by the fixture and deleted in TearDown; show() creates it and search()
    // creates it on first use.
    TfrmFAS020 *screen = nullptr;
    app::ProgramRegistry m_registry;
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

// ------------------------------------------------------------------ sheet

TEST_P(EventStatementTest, SheetGeometryFollowsTheLinesInUseAndTheTextsRow) {
    // One geometry case: how it seeds a fresh contract, the titles expected and the number of
    // remarks rows.
    struct Case {
        const char *what;
        std::function<void(const QString &)> seed;
        QStringList titles; // "title@top+height" of each section drawn
        int remarksRows;    // 870-wide rows
    };
    // The expected values follow one rule: sections stack from top 10, and each is 20 for the
    // header, plus 20 per line in use, plus 20 when a texts row exists for rooms or golf. Three
    // rooms with remarks give 20+60+20 = 100, so golf starts at 110.
    const Case cases[] = {
        {"golf alone starts at the top margin",
         [&](const QString &n) {
             golfLine(n, 1);
             golfLine(n, 2);
             texts(n, QStringLiteral("객실메모"));
         },
         {"골 프@10+80"},
         1},
        {"three rooms and remarks put golf 100 lower",
         [&](const QString &n) {
             for (int s : {3, 1, 2})
                 roomLine(n, s);
             golfLine(n, 1);
             texts(n, QStringLiteral("객실메모"));
         },
         {"객 실@10+100", "골 프@110+60"},
         2},
        {"no texts row, no remarks row",
         [&](const QString &n) {
             roomLine(n, 1);
             seminarLine(n, 1);
         },
         {"객 실@10+40", "판  촉@50+40"},
         0},
        {"empty remarks still draw the 870 row",
         [&](const QString &n) {
             roomLine(n, 1);
             texts(n, QString());
         },
         {"객 실@10+60"},
         1},
        {"lines not in use never shown",
         [&](const QString &n) {
             roomLine(n, 1, "N");
             roomLine(n, 2, "Y");
             outletLine(n, "1", 1, "N");
             outletLine(n, "2", 1);
             outletLine(n, "3", 1);
         },
         {"객 실@10+40", "부대업장@50+40", "스포츠@90+40"},
         0},
    };
    // Each case gets its own contract number, "41990100" plus a two-digit counter, so case 2 uses
    // 4199010002 and no case sees another's lines.
    int n = 0;
    for (const Case &c : cases) {
        const QString no = QStringLiteral("41990100%1").arg(++n, 2, 10, QLatin1Char('0'));
        freshEvent(no);
        c.seed(no);
        // The screen is reused, so each search must replace the previous contract's sheet
        // completely.
        search(no);
        EXPECT_EQ(titles(), c.titles) << c.what;
        const QList<SheetCell> remarks = cells(SheetCell::Kind::Remarks);
        EXPECT_EQ(remarks.size(), c.remarksRows) << c.what;
        // Remarks rows start at column 102 and span 870 wide and 20 high; only their top depends
        // on the section.
        for (const SheetCell &r : remarks)
            EXPECT_EQ(r.rect, QRect(102, r.rect.top(), 870, 20)) << c.what;
    }
    // The rooms' lines by line number, their remarks last, every cell 20 high.
    search(QStringLiteral("4199010002"));
    QStringList firstColumn;
    // In section 0, the cells at x 102 other than the header are the sequence column and the
    // remarks row, which also starts at 102.
    for (const SheetCell &c : screen->sheet->cells())
        if (c.section == 0 && c.rect.left() == 102 && c.kind != SheetCell::Kind::Header)
            firstColumn << c.text;
    EXPECT_EQ(firstColumn, (QStringList{"1", "2", "3", "객실메모"}));
    // Only titles span a whole section; every other cell is one 20-high row.
    for (const SheetCell &c : screen->sheet->cells()) {
        if (c.kind != SheetCell::Kind::Title) {
            EXPECT_EQ(c.rect.height(), 20);
        }
    }
}

// Searches the fixture's approved contract, which has lines in all six sections.
TEST_P(EventStatementTest, EverySectionHasItsColumnsAndWidths) {
    search(kApproved);
    // Each section's header row: title:left+width, from 102 on.
    QMap<int, QStringList> headers;
    QMap<int, QString> sectionTitle;
    // Collects header cells by section and checks that each title cell sits at 15 and is 87 wide,
    // ending where the columns start at 102.
    for (const SheetCell &c : screen->sheet->cells()) {
        if (c.kind == SheetCell::Kind::Header)
            headers[c.section]
                << QStringLiteral("%1:%2+%3").arg(c.text).arg(c.rect.left()).arg(c.rect.width());
        if (c.kind == SheetCell::Kind::Title) {
            sectionTitle[c.section] = c.text;
            EXPECT_EQ(c.rect.left(), 15);
            EXPECT_EQ(c.rect.width(), 87);
        }
    }
    // Each left is the previous left plus its width: 102+44 = 146, then 146+87 = 233. The food and
    // beverage, outlet and sports sections share this one layout.
    const QStringList outlet = {"순번:102+44",  "사용일자:146+87", "시간:233+44",     "영업장:277+174",
                                "메뉴:451+261", "정상단가:712+87", "판매단가:799+87", "인원:886+87"};
    // QMap values come back in section order, so this also fixes the order in which sections are
    // drawn.
    EXPECT_EQ(sectionTitle.values(),
              (QStringList{"객 실", "골 프", "식음료", "부대업장", "스포츠", "판  촉"}));
    EXPECT_EQ(headers[0], (QStringList{"순번:102+44", "입실일자:146+87", "박수:233+44", "호텔구분:277+130",
                                       "객실타입:407+130", "객실수:537+44", "주중단가:581+87",
                                       "주말단가:668+87", "판매금액:755+87", "예약번호:842+130"}));
    EXPECT_EQ(headers[1], (QStringList{"순번:102+44", "내장일자:146+87", "티업시간:233+87", "코스명:320+87",
                                       "라운드:407+87", "요금구분:494+87", "인원:581+44", "그린휘:625+87",
                                       "카트료:712+87", "판매금액:799+87", "예약번호:886+87"}));
    EXPECT_EQ(headers[2], outlet);
    EXPECT_EQ(headers[3], outlet);
    EXPECT_EQ(headers[4], outlet);
    EXPECT_EQ(headers[5], (QStringList{"순번:102+44", "사용일자:146+87", "시작:233+44", "종료:277+44",
                                       "영업장:321+87", "강의장:408+174", "인원:582+44", "정상단가:626+87",
                                       "판매단가:713+87", "TABLESET:800+174"}));
    // A golf line as the contract holds it, formatted.
    QStringList golf;
    for (const SheetCell &c : screen->sheet->cells())
        if (c.section == 1 && c.kind == SheetCell::Kind::Data)
            golf << c.text;
    // Stored values are shown formatted: dates with hyphens, times with a colon, amounts with
    // thousands separators, and codes as their names.
    EXPECT_EQ(golf, (QStringList{"1", "2027-07-08", "07:30", "동코스", "18홀", "단체할인", "16", "150,000",
                                 "100,000", "2,500,000", "G270708-01"}));
    // The event's remarks fill the memo, keeping their line breaks.
    EXPECT_EQ(screen->mem_Remarks->toPlainText(),
              QStringLiteral("1일차 오후 세미나\n2일차 오전 골프, 오후 래프팅\n3일차 오전 해산"));
}

// ----------------------------------------------------------------- header

TEST_P(EventStatementTest, HeaderShowsWhatTheContractHolds) {
    // The site's address, telephone and fax come from settings and end up in the address label.
    writeSettings("[Site]\nAddress=강원도 필로군 타모산로 1\nTelephone=033-330-0000\nFax=033-330-0001\n");
    search(kApproved);
    const QList<QPair<const char *, const char *>> expected = {{"Event_No", "4126120001"},
                                                               {"Event_Name", "한빛전자 하계 워크숍"},
                                                               {"Member_No", "4000100100"},
                                                               {"Member_Name", "한빛전자"},
                                                               {"Period", "2027-07-07 ~ 2027-07-09"},
                                                               {"Person_Cnt", "125"},
                                                               {"Charge_Name", "단체후불"},
                                                               {"Admit_Comment", ""},
                                                               {"Cust_Buseo_Name", "HANBIT SUMMER WORKSHOP"},
                                                               {"Cust_Emp_Name", "김담당"},
                                                               {"Cust_Tel_No", "02-555-0101"},
                                                               {"Cust_Mobile_No", "010-1234-5678"},
                                                               {"Cust_Fax_No", "02-555-0102"},
                                                               {"Cust_Email", "event@hanbit.example"},
                                                               {"Facing_Name", "이대응"},
                                                               {"Contract_Name", "박판촉"},
                                                               {"Company_Name", "서울영업소"},
                                                               {"Emp_Tel_No", "02-555-2001"},
                                                               {"Emp_Mobile_No", "010-5550-2001"},
                                                               {"Emp_Fax_No", "02-555-2099"},
                                                               {"Emp_Email", "park@pilo.example"}};
    // The count must match the list, so a header value added to the screen fails here until it is
    // listed below.
    EXPECT_EQ(screen->valueNames().size(), expected.size());
    for (const auto &e : expected)
        EXPECT_EQ(v(e.first), QString::fromUtf8(e.second)) << e.first;
    // The protected columns are stored protected and shown in the clear.
    EXPECT_NE(scalar(QStringLiteral("SELECT CUST_TEL_NO FROM FA010MS WHERE EVENT_NO = '%1'").arg(kApproved)),
              QStringLiteral("02-555-0101"));
    EXPECT_EQ(screen->mem_Revise->toPlainText(), QStringLiteral("인원 확정, 세미나실 변경"));
    EXPECT_EQ(screen->wlbl_Status->text(), QStringLiteral("결재건"));
    EXPECT_EQ(screen->lbl_Contract_Amt->text(), QStringLiteral("32,190,000"));
    // The middle approval name is empty for this contract until another case sets MID_CONFIRM_NO.
    EXPECT_EQ(signs(), (QStringList{"박판촉", "", "최팀장"}));
    EXPECT_TRUE(screen->lbl_Address->text().contains(QStringLiteral("강원도 필로군 타모산로 1")));
    EXPECT_TRUE(screen->lbl_Address->text().contains(QStringLiteral("TEL 033-330-0000")));
    EXPECT_TRUE(screen->lbl_Address->text().contains(QStringLiteral("FAX 033-330-0001")));
    // The attachment grid lists the contract's two files in order.
    EXPECT_EQ(screen->RealGrid1->rowCount(), 2);
    EXPECT_EQ(screen->RealGrid1->cell(0, 0), QStringLiteral("한빛전자_계약서.pdf"));
    EXPECT_EQ(screen->RealGrid1->cell(1, 0), QStringLiteral("한빛전자_견적서.xls"));
    // A successful search raises no message.
    EXPECT_TRUE(prompts.empty());
}

// Points the facing employee and the member at numbers that match no record. Their names go blank,
// the raw member number still shows, and the other header values are unaffected.
TEST_P(EventStatementTest, HeaderShowsTheGroupAndStaffWithoutAFacingEmployee) {
    exec(
        QStringLiteral(
            "UPDATE FA010MS SET EMP_FACING_NO = '1099999900', MEMBER_NO = '4099999999' WHERE EVENT_NO = '%1'")
            .arg(kApproved));
    search(kApproved);
    EXPECT_EQ(v("Facing_Name"), QString());
    EXPECT_EQ(v("Member_Name"), QString());
    EXPECT_EQ(v("Member_No"), QStringLiteral("4099999999"));
    EXPECT_EQ(v("Event_Name"), QStringLiteral("한빛전자 하계 워크숍"));
    EXPECT_EQ(v("Contract_Name"), QStringLiteral("박판촉"));
    EXPECT_EQ(v("Emp_Tel_No"), QStringLiteral("02-555-2001"));
    EXPECT_EQ(v("Cust_Emp_Name"), QStringLiteral("김담당"));
}

// With MID_CONFIRM_NO set, the approved contract shows a middle approval name, unlike in the
// header test.
TEST_P(EventStatementTest, StateTextAndApprovalNamesFollowTheContract) {
    exec(QStringLiteral("UPDATE FA010MS SET MID_CONFIRM_NO = '10100020' WHERE EVENT_NO = '%1'")
             .arg(kApproved));
    struct Case {
        QString eventNo;
        const char *state;
        QStringList signs;
        const char *amount;
    };
    // Cancelled, then approved, then closed: the names come and go with the state.
    const Case cases[] = {
        {kCancelled, "계약 취소건", {"", "", ""}, "0"},
        {kApproved, "결재건", {"박판촉", "이대응", "최팀장"}, "32,190,000"},
        {kFinished, "계약 마감건", {"", "", ""}, "6,600,000"},
        {kQuotation, "미결재건", {"박판촉", "", ""}, "22,080,000"},
        {kAwaiting, "미결재건", {"이대응", "", ""}, "4,440,000"},
        {QStringLiteral("4199999999"), "미결재건", {"", "", ""}, ""},
    };
    // All cases run on one screen in turn, so each search must overwrite status, names and amount.
    // The last, unknown number leaves the page empty, with "미결재건", no names and an empty amount.
    for (const Case &c : cases) {
        search(c.eventNo);
        EXPECT_EQ(screen->wlbl_Status->text(), QString::fromUtf8(c.state)) << c.eventNo.toStdString();
        EXPECT_EQ(signs(), c.signs) << c.eventNo.toStdString();
        EXPECT_EQ(screen->lbl_Contract_Amt->text(), QString::fromUtf8(c.amount)) << c.eventNo.toStdString();
    }
    // The unknown number: an empty header, no sections, an empty memo.
    for (const QString &name : screen->valueNames())
        EXPECT_EQ(screen->value(name)->text(), QString()) << name.toStdString();
    EXPECT_TRUE(screen->sheet->cells().isEmpty());
    EXPECT_TRUE(screen->mem_Remarks->toPlainText().isEmpty());
    EXPECT_TRUE(prompts.empty());
}

TEST_P(EventStatementTest, TheContractTotalIsItsLinesInUseByTheOneRule) {
    // Rooms of several rooms and nights over a weekend, golf and every other
    // kind; the stored total is stale.
    test_support::insertAllKindsContract(db());
    // The shown total is recomputed from the lines in use and does not match the stale stored
    // total.
    search(test_support::kAllKinds.eventNo);
    EXPECT_EQ(screen->lbl_Contract_Amt->text(), QStringLiteral("7,210,000"));
    // With the separators removed, the text must equal the total that the all-kinds data defines.
    EXPECT_EQ(screen->lbl_Contract_Amt->text().remove(QLatin1Char(',')).toLongLong(), test_support::kAllKinds.total);
}

// ------------------------------------------------------- cancel and keys

TEST_P(EventStatementTest, CancelClearsThePageButKeepsStateNumberAndRevise) {
    // Before any search, Cancel is disabled and the name label is empty.
    show();
    EXPECT_FALSE(screen->bbtCancel->isEnabled());
    EXPECT_EQ(screen->wlbl_name->text(), QString());
    search(kApproved);
    EXPECT_EQ(screen->wlbl_name->text(), QStringLiteral("한빛전자 하계 워크숍"));
    ASSERT_TRUE(screen->bbtCancel->isEnabled());
    ASSERT_FALSE(screen->sheet->cells().isEmpty());
    // F8 in the number field cancels. It clears the header values, the sheet and the attachment
    // grid, and disables Cancel again.
    QTest::keyClick(screen->edt_Event_No, Qt::Key_F8);
    settle();
    for (const QString &name : screen->valueNames())
        EXPECT_EQ(screen->value(name)->text(), QString()) << name.toStdString();
    EXPECT_TRUE(screen->sheet->cells().isEmpty());
    EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
    EXPECT_FALSE(screen->bbtCancel->isEnabled());
    // Cancel keeps the status, amount, approval names, revise memo, typed number and name label
    // from the last search.
    EXPECT_EQ(screen->wlbl_Status->text(), QStringLiteral("결재건"));
    EXPECT_EQ(screen->lbl_Contract_Amt->text(), QStringLiteral("32,190,000"));
    EXPECT_EQ(signs(), (QStringList{"박판촉", "", "최팀장"}));
    EXPECT_EQ(screen->mem_Revise->toPlainText(), QStringLiteral("인원 확정, 세미나실 변경"));
    EXPECT_EQ(screen->edt_Event_No->text(), kApproved);
    EXPECT_EQ(screen->wlbl_name->text(), QStringLiteral("한빛전자 하계 워크숍"));
    // Print and preview are not shown: their keys open nothing.
    const int windows = int(QApplication::topLevelWidgets().size());
    QTest::keyClick(screen->edt_Event_No, Qt::Key_F11);
    QTest::keyClick(screen->edt_Event_No, Qt::Key_F11, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
    EXPECT_TRUE(screen->bbtPrint->isHidden());
    EXPECT_TRUE(screen->bbtPreview->isHidden());
    EXPECT_TRUE(prompts.empty());
    // F3 builds the page again.
    QTest::keyClick(screen->edt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_EQ(v("Event_No"), kApproved);
    EXPECT_FALSE(screen->sheet->cells().isEmpty());
}

// ----------------------------------------------------------------- lookup

TEST_P(EventStatementTest, TheRestrictedEmployeeLooksUpOnlyTheListedGroupsEvents) {
    // Two extra contracts for other members: one the restricted employee may see and one they may
    // not.
    exec(QStringLiteral(
        "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO) VALUES ('4126129001', '동해중 캠프', "
        "'4000527368')"));
    exec(QStringLiteral(
        "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO) VALUES ('4126129002', '속초여고 캠프', "
        "'4000527527')"));
    // The restricted login sees only the approved member's 4126120005 and the new 4126129001.
    // Login 2024001 sees all seven 412612 contracts.
    struct Case {
        const char *login;
        QStringList codes;
    } cases[] = {
        {"52938461", {"4126120005", "4126129001"}},
        {"2024001",
         {"4126120001", "4126120002", "4126120003", "4126120004", "4126120005", "4126129001", "4126129002"}},
    };
    show();
    for (const Case &c : cases) {
        // The look-up reads the running login, so changing it between cases changes what the
        // dialog lists.
        app::Running().LoginEmpNo = QString::fromLatin1(c.login);
        QStringList listed;
        // The click opens the FAH010 look-up and the second lambda drives it. It checks the grid
        // is empty before Search, records the listed codes, then picks the last expected code.
        lookup_driver::withLookup([&] { QTest::mouseClick(screen->bbt_event, Qt::LeftButton); },
                                  [&](app::TfrmFAH010 &d) {
                                      // The number look-up lists nothing until the user searches.
                                      EXPECT_EQ(d.grdR_Help->rowCount(), 0);
                                      QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                      listed = lookup_driver::codes(d.grdR_Help);
                                      lookup_driver::choose(d, c.codes.last());
                                  });
        settle();
        // Only 412612 numbers are compared, so other contracts in the database do not change the
        // expectation.
        QStringList ours;
        for (const QString &code : listed)
            if (code.startsWith(QLatin1String("412612")))
                ours << code;
        EXPECT_EQ(ours, c.codes) << c.login;
        // The chosen code is written back into the number field.
        EXPECT_EQ(screen->edt_Event_No->text(), c.codes.last()) << c.login;
    }
}

// ----------------------------------------------------------------- prints

TEST_P(EventStatementTest, ContractPrintsOpenTheirVariantOnTheReportServer) {
    test_support::HttpServer server;
    useReportServer(server);
    show();
    // Member pointer to the button each case presses. Each button opens its own report file, and
    // the rp parameter wraps the typed number in brackets, so an empty field sends "/rp []".
    struct Case {
        QPushButton *TfrmFAS020::*button;
        const char *number;
        const char *path;
        const char *rp;
    } cases[] = {
        {&TfrmFAS020::BitBtn2, "4126120001", "/REPORT/단체관리/단체계약서.mrd", "/rp [4126120001]"},
        {&TfrmFAS020::BitBtn3, "4126120002", "/REPORT/단체관리/단체계약서(결재본).mrd", "/rp [4126120002]"},
        {&TfrmFAS020::BitBtn4, "4126120003", "/REPORT/단체관리/단체계약서(임대업장포함).mrd",
         "/rp [4126120003]"},
        {&TfrmFAS020::BitBtn2, "", "/REPORT/단체관리/단체계약서.mrd", "/rp []"},
    };
    QList<TfrmFAP021 *> windows;
    int expectedRequests = 0;
    for (const Case &c : cases) {
        // Typed, not searched.
        screen->edt_Event_No->setText(QString::fromUtf8(c.number));
        QTest::mouseClick(screen->*c.button, Qt::LeftButton);
        // The expected count rises by one per press, so each case waits for its own request before
        // reading the last one.
        ASSERT_TRUE(server.waitForRequests(++expectedRequests)) << c.path;
        const auto &r = server.requests().last();
        EXPECT_EQ(r.path, QString::fromUtf8(c.path));
        EXPECT_EQ(r.query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded), QString::fromUtf8(c.rp));
    }
    // Collects the visible FAP021 windows after all presses; the four presses must have opened
    // four separate non-modal windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TfrmFAP021 *>(w); p && p->isVisible())
            windows << p;
    ASSERT_EQ(windows.size(), 4) << "each press opens a further window";
    for (TfrmFAP021 *w : windows) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("frmFAP021"));
        EXPECT_EQ(w->size(), QSize(696, 480));
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->Rdviewer401->ZoomRatio(), 90);
        EXPECT_EQ(w->Rdviewer401->AutoAdjust(), 0);
    }
    // The test expects this variant text, with its trailing space, to map to the base contract
    // file.
    EXPECT_EQ(TfrmFAP021::reportFile(QStringLiteral("결재본 ")), QStringLiteral("단체계약서.mrd"));
    // A bracket in the number requests nothing.
    screen->edt_Event_No->setText(QStringLiteral("41[2612"));
    QTest::mouseClick(screen->BitBtn3, Qt::LeftButton);
    settle();
    // A short extra wait gives a late request time to arrive before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(server.requests().size(), expectedRequests);
    // Exactly one message, starting with the bracket refusal, and the request count unchanged.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(
        prompts.texts()[0].startsWith(QStringLiteral("보고서 조건에는 대괄호 '[', ']'를 쓸 수 없습니다.")))
        << prompts.texts()[0].toStdString();
    // The non-modal windows stay open after their presses, so they are closed here.
    for (TfrmFAP021 *w : windows)
        w->close();
}

// The number is only typed, not searched; kAwaiting is expected in rp as 4126120003.
TEST_P(EventStatementTest, OrderPrintOpensTheEventOrderReportForTheNumberInTheField) {
    test_support::HttpServer server;
    useReportServer(server);
    show();
    screen->edt_Event_No->setText(kAwaiting);
    // The order report opens modally, so mouseClick does not return until it closes. The 10 ms
    // timer fires inside that modal loop, closes the dialog once its viewer reports Shown, and
    // records that it was modal.
    bool modal = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *r = qobject_cast<contracts::TfrmFAR019 *>(QApplication::activeModalWidget());
        if (r && r->Rdviewer401->state() == platform::ReportViewer::State::Shown) {
            modal = true;
            r->close();
        }
    });
    poll.start(10);
    QTest::mouseClick(screen->bbt_Order_Print, Qt::LeftButton);
    poll.stop();
    EXPECT_TRUE(modal);
    // One press sends exactly one request, for the event order report with the typed number.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/REPORT/단체관리/연회이벤트오더.mrd"));
    EXPECT_EQ(server.requests()[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded),
              QStringLiteral("/rp [4126120003]"));
}

// -------------------------------------------------------------- hand-over

TEST_P(EventStatementTest, HandedOverFromTheOutletConfirmationOrTheStatusListItSearchesOnShow) {
    // FAI020 hands over the approved contract and FAS010 the cancelled one; the status text tells
    // the two apart.
    for (const QString &from : {QStringLiteral("FAI020"), QStringLiteral("FAS010")}) {
        ASSERT_TRUE(frame().OpenProgram(QStringLiteral("화면"), from));
        // The program just opened is the last in the frame's list.
        auto *writer = dynamic_cast<app::TfrmZZI000 *>(frame().programScreen(frame().programCount() - 1));
        ASSERT_NE(writer, nullptr);
        const QString no = from == QLatin1String("FAI020") ? kApproved : kCancelled;
        // Hands FAS020 the number; the screen must search it when shown, without any key press.
        ASSERT_TRUE(writer->HandOverProgram(QStringLiteral("FAS020"), no));
        settle();
        TfrmFAS020 *s = nullptr;
        // Scans every program and keeps the last FAS020 found, whether this pass opened a new one
        // or reused an earlier one.
        for (int i = 0; i < frame().programCount(); ++i)
            if (auto *t = dynamic_cast<TfrmFAS020 *>(frame().programScreen(i)))
                s = t;
        ASSERT_NE(s, nullptr) << from.toStdString();
        EXPECT_EQ(s->edt_Event_No->text(), no);
        EXPECT_EQ(s->value(QStringLiteral("Event_No"))->text(), no);
        EXPECT_EQ(s->wlbl_Status->text(),
                  from == QLatin1String("FAI020") ? QStringLiteral("결재건") : QStringLiteral("계약 취소건"));
        // Cancel being enabled shows the hand-over ran a full search, not just filled in the
        // field.
        EXPECT_TRUE(s->bbtCancel->isEnabled());
        // Showing the screen consumes the hand-over entry, so none is left for FAS020.
        EXPECT_FALSE(app::HandOverList().peek(QStringLiteral("FAS020")).has_value());
    }
}

// The TEST_P cases run only once this suite instantiation is declared.
PILO_DB_TEST_SUITE(EventStatementTest);

} // namespace fas020_test
