// The travel-agency register (FEI010) driven by keys and clicks, and its
// procedure PR_FEI010MS_01 from two workstations at once.
#include "app/row_editor.h"
#include "customers/fei010_agency_register.h"
#include "customers/fei020_bus_counts.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <latch>
#include <thread>

namespace fei010_test {

using agency_test::typeText;
using customers::TfrmFEI010;

// Message shown after a successful save; the tests compare the last prompt against it.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

class Fei010 : public agency_test::AgencyTest {
protected:
    TfrmFEI010 *open() {
        // F3 loads the stored agencies into the grid.
        auto *s = show<TfrmFEI010>();
        QTest::keyClick(s, Qt::Key_F3);
        return s;
    }
    // New, then the name typed and left with Enter.
    void addAgency(TfrmFEI010 *s, const QString &name) {
        QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
        s->edt_Agent_Name->setFocus();
        typeText(s->edt_Agent_Name, name);
        QTest::keyClick(s->edt_Agent_Name, Qt::Key_Return);
    }
    // Clears the whole masked field and returns to its start before typing, so the digits fill the
    // mask from its first position.
    static void typeMask(QLineEdit *w, const char *digits) {
        w->setFocus();
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClicks(w, QString::fromLatin1(digits));
    }
    QStringList codes(TfrmFEI010 *s) {
        QStringList out;
        // Column 0 of the grid holds the agency number.
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
            out << s->RealGrid1->cell(r, 0);
        return out;
    }
    // Gives -1 when the code is not listed.
    int rowOf(TfrmFEI010 *s, const QString &code) { return int(codes(s).indexOf(code)); }
};

TEST_P(Fei010, NewAgenciesGetTheDrawnNumbersOfTheDayAndADeletedOneNeverReturns) {
    auto *s = open();
    // The demo data holds three agencies.
    EXPECT_EQ(codes(s), (QStringList{"4223010101", "4224110101", "4224110104"}));
    addAgency(s, QStringLiteral("첫째여행사"));
    // The number is "42" followed by the day's counter. The first new agency today is 42 + 261216
    // + 01.
    EXPECT_EQ(s->edt_Agent->text(), "4226121601") << "a provisional number is shown";
    addAgency(s, QStringLiteral("둘째관광"));
    EXPECT_EQ(s->edt_Agent->text(), "4226121602");
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), kSaved);
    EXPECT_EQ(rows("SELECT AGENT_NO, AGENT_NAME FROM FE010MS WHERE AGENT_NO LIKE '42261216%' ORDER BY AGENT_NO"),
              (QStringList{"4226121601|첫째여행사", "4226121602|둘째관광"}));
    // Each new agency also gets a member row in group 42, valid from today to 99991231.
    EXPECT_EQ(rows("SELECT MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO FROM BA040MS "
                   "WHERE MEMBER_NO LIKE '42261216%' ORDER BY MEMBER_NO"),
              (QStringList{"4226121601|42|첫째여행사|20261216|99991231", "4226121602|42|둘째관광|20261216|99991231"}));

    // The second is deleted; the next new one is the third of the day.
    s->RealGrid1->setCurrentRow(rowOf(s, "4226121602"));
    // The deletion is only marked; the F2 that follows writes it.
    QTest::mouseClick(s->bbtDelete, Qt::LeftButton);
    QTest::keyClick(s, Qt::Key_F2);
    // The agency row is gone, but its member row is kept, with its end date set to today.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE010MS WHERE AGENT_NO = '4226121602'"), "0");
    EXPECT_EQ(cell("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '4226121602'"), "20261216")
        << "the member ends today";
    addAgency(s, QStringLiteral("셋째투어"));
    // The counter is not rolled back by the deletion, so 02 is skipped and 03 is given.
    EXPECT_EQ(s->edt_Agent->text(), "4226121603");
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), kSaved);
    EXPECT_EQ(cell("SELECT AGENT_NAME FROM FE010MS WHERE AGENT_NO = '4226121603'"), "셋째투어");
    EXPECT_TRUE(codes(s).contains("4226121603"));

    // The new agency is a current agency of the bus counts.
    delete window;
    auto *bus = show<customers::TfrmFEI020>();
    QTest::keyClick(bus, Qt::Key_F3);
    QStringList listed;
    for (int r = 0; r < bus->rgrGrid->rowCount(); ++r)
        listed << bus->rgrGrid->cell(r, 2);
    EXPECT_TRUE(listed.contains("4226121603"));
    EXPECT_FALSE(listed.contains("4226121602")) << "a deleted agency is no longer current";
}

TEST_P(Fei010, TheLastSerialOfTheDayIsRefusedAndTheRowsStay) {
    // The day's counter starts at serial 99, and the save then finds no number left for today.
    exec("INSERT INTO ZX040MS (SEQ_GROUP, SEQ_NAME, SEQ_NO) VALUES ('FE_01', '여행사번호', '26121699')");
    auto *s = open();
    addAgency(s, QStringLiteral("백번째여행사"));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("자료를 저장하지 못했습니다\n오늘 등록할 수 있는 여행사번호가 없습니다."));
    // Nothing is written: the three demo agencies remain, and the new row keeps its insert mark
    // "I".
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE010MS"), "3");
    EXPECT_EQ(s->rows()->rowState(s->RealGrid1->rowCount() - 1), "I");
}

TEST_P(Fei010, ARefusedSaveKeepsRowsMarksAndLogAndTheNextSendsThemOnce) {
    auto *s = open();
    // A change of a loaded agency, then a new one with an end date that is no date.
    s->RealGrid1->setCurrentRow(rowOf(s, "4224110101"));
    // An owner change to a loaded agency puts a "U" entry in the row log.
    s->edt_Owner->setFocus();
    s->edt_Owner->selectAll();
    typeText(s->edt_Owner, QStringLiteral("김대표"));
    QTest::keyClick(s->edt_Owner, Qt::Key_Return);
    addAgency(s, QStringLiteral("새여행사"));
    // Month 13, day 40 is refused by the procedure, and the save rolls back as a whole.
    typeMask(s->edt_Date_To, "20261340");
    QTest::keyClick(s->edt_Date_To, Qt::Key_Return);
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("자료를 저장하지 못했습니다\n종료일자가 잘못되었습니다: 20261340"));
    EXPECT_EQ(cell("SELECT OWNER FROM FE010MS WHERE AGENT_NO = '4224110101'"), "김한빛") << "rolled back whole";
    // The log still holds the single update, and the new row is still marked for insert, so the
    // next save sends both.
    ASSERT_EQ(s->rows()->log().size(), 1);
    EXPECT_EQ(s->rows()->log().at(0).state, "U");
    EXPECT_EQ(s->rows()->rowState(s->RealGrid1->rowCount() - 1), "I");

    typeMask(s->edt_Date_To, "20271231");
    QTest::keyClick(s->edt_Date_To, Qt::Key_Return);
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), kSaved);
    EXPECT_EQ(cell("SELECT OWNER FROM FE010MS WHERE AGENT_NO = '4224110101'"), "김대표");
    EXPECT_EQ(rows("SELECT AGENT_NAME, DATE_TO FROM FE010MS WHERE AGENT_NO = '4226121601'"),
              QStringList{"새여행사|20271231"});
    // The member row's end date follows the agency's DATE_TO.
    EXPECT_EQ(cell("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '4226121601'"), "20271231");
    EXPECT_TRUE(s->rows()->log().isEmpty());

    // A third F2 with nothing pending raises no prompt, and since no U_DATE moves, nothing is
    // written.
    const int boxes = int(prompts.prompts().size());
    const QString stamp = cell("SELECT MAX(U_DATE) FROM FE010MS");
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(int(prompts.prompts().size()), boxes) << "nothing to save, nothing said";
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE010MS"), "4");
    EXPECT_EQ(cell("SELECT MAX(U_DATE) FROM FE010MS"), stamp);
}

// Each agency in two lines: 코드, 여행사, 대표자, 배차간격, 운행횟수 and 지역
// over 연락처, 우편번호, 주소1 and 주소2; still one row per agency.
TEST_P(Fei010, EachAgencyStandsOnTwoLines) {
    auto *s = open();
    platform::Grid *g = s->RealGrid1;
    // In two-line mode, lowerColumn maps an upper-line column to the column beneath it, or gives
    // -1 when none is there.
    EXPECT_TRUE(g->twoLineRows());
    auto at = [g](const char *title) { return g->columnByTitle(QString::fromUtf8(title)); };
    EXPECT_EQ(g->lowerColumn(at("코드")), at("연락처"));
    EXPECT_EQ(g->lowerColumn(at("여행사")), at("우편번호"));
    EXPECT_EQ(g->lowerColumn(at("대표자")), at("주소1"));
    EXPECT_EQ(g->lowerColumn(at("배차간격")), at("주소2"));
    EXPECT_EQ(g->lowerColumn(at("운행횟수")), -1);
    EXPECT_EQ(g->lowerColumn(at("지역")), -1);
    // The upper line from left to right as the register lays it out.
    QHeaderView *h = g->view()->horizontalHeader();
    QList<int> x;
    for (const char *title : {"코드", "여행사", "대표자", "배차간격", "운행횟수", "지역"})
        x << h->sectionViewportPosition(at(title));
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end())) << "left to right";
    // These columns are kept in the model but not shown.
    for (const char *title : {"지역코드", "시작일자", "종료일자", "비고", "STATUS"})
        EXPECT_FALSE(g->visibleColumns().contains(at(title))) << title;
    // One row per agency, the lower line's cells in the same row.
    EXPECT_EQ(codes(s), (QStringList{"4223010101", "4224110101", "4224110104"}));
    const int r = rowOf(s, "4224110101");
    g->setCurrentRow(r);
    // The edit fields show the current row's lower-line cells.
    EXPECT_EQ(s->edt_Phone_No->text(), g->cell(r, QStringLiteral("연락처")));
    EXPECT_EQ(s->edt_Address1->text(), g->cell(r, QStringLiteral("주소1")));
}

TEST_P(Fei010, ThePostalLookupFillsTheAgencyAndAnUnknownAreaIsListed) {
    auto *s = open();
    const int unknown = rowOf(s, "4224110104");
    // The agency is listed even though its area has no code row, with an empty area name.
    ASSERT_GE(unknown, 0) << "an agency of an area without a code row is listed";
    EXPECT_EQ(s->RealGrid1->cell(unknown, QStringLiteral("지역")), "");
    s->RealGrid1->setCurrentRow(rowOf(s, "4224110101"));
    // The area label shows the area name for the agency's code.
    EXPECT_EQ(s->wlbl_Reason->text(), "서울");
    // Cleared so that no search text left by an earlier lookup is carried into this one.
    app::Running().LookupSearchText.clear();
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Post_No, Qt::LeftButton); },
                              [](app::TfrmFAH010 &d) { lookup_driver::choose(d, "135080"); });
    // The register is made active again after the modal lookup, so F2 reaches it.
    QApplication::setActiveWindow(s);
    const int r = rowOf(s, "4224110101");
    EXPECT_EQ(s->edt_Post_No->value(), "135080");
    EXPECT_EQ(s->RealGrid1->cell(r, QStringLiteral("우편번호")), "135080") << "the row has it without passing through the fields";
    EXPECT_EQ(s->RealGrid1->cell(r, QStringLiteral("주소1")), "서울 강남구 역삼동");
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), kSaved);
    EXPECT_EQ(rows("SELECT POST_NO, ADDRESS1 FROM FE010MS WHERE AGENT_NO = '4224110101'"),
              QStringList{"135080|서울 강남구 역삼동"});
}

// Two workstations adding an agency at the same moment get two numbers.
TEST_P(Fei010, TwoWorkstationsAddingAtOnceGetTwoNumbers) {
    // With a latch of two, both threads have opened their connections before either starts its
    // transaction.
    std::latch start(2);
    QString numbers[2], failures[2];
    auto run = [&](int i) {
        try {
            // Each thread opens its own connection from the test database's parameters.
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            db::Transaction t(c, true);
            // Locks the FE_01 counter before the procedure runs. The second workstation then waits
            // for the first to commit and reads the counter after it was raised.
            db::dialect::lockForAllocation(c, QStringLiteral("ZX040MS.FE_01"));
            db::StoredProc p(c, QStringLiteral("PR_FEI010MS_01"));
            p.setParam(QStringLiteral("AAGENT_NAME"), QStringLiteral("동시여행사 %1").arg(i));
            p.setParam(QStringLiteral("ASTATUS"), QStringLiteral("I"));
            p.exec();
            numbers[i] = p.outputText(QStringLiteral("VAGENT_NO"));
            t.commit();
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    QStringList got{numbers[0], numbers[1]};
    // Which thread got which number is not fixed, so the pair is sorted first.
    got.sort();
    EXPECT_EQ(got, (QStringList{"4226121601", "4226121602"}));
    // The counter ends two steps on, at serial 02.
    EXPECT_EQ(cell("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'FE_01'"), "26121602");
}

TEST_P(Fei010, TheProcedureRefusesWhatDoesNotFit) {
    // Each case overrides one parameter of an otherwise valid insert.
    const struct {
        const char *param;
        const char *value;
        const char *message;
    } cases[] = {
        {"AAGENT_NAME", "", "여행사명을 입력하세요."},
        {"AAGENT_NAME", "가나다라마바사아자차카타파하가나", "여행사명은(는) 30바이트까지 입력할 수 있습니다. (32바이트)"},
        {"APOST_NO", "13508", "우편번호가 잘못되었습니다: 13508"},
        {"ADATE_FROM", "20260230", "시작일자가 잘못되었습니다: 20260230"},
        {"AREASON", "똠똠", "담당지역은(는) 3바이트까지 입력할 수 있습니다. (4바이트)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.param);
        // Each case runs in its own transaction and is rolled back, so FE010MS keeps its three
        // rows.
        db::Transaction t(db());
        db::StoredProc p(db(), QStringLiteral("PR_FEI010MS_01"));
        p.setParam(QStringLiteral("AAGENT_NAME"), QStringLiteral("정상여행사"));
        // Set after the valid name, so the empty-name case replaces it.
        p.setParam(QString::fromLatin1(c.param), QString::fromUtf8(c.value));
        p.setParam(QStringLiteral("ASTATUS"), QStringLiteral("I"));
        try {
            p.exec();
            // Reached only when exec did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        t.rollback();
    }
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE010MS"), "3");
}

PILO_DB_TEST_SUITE(Fei010);

} // namespace fei010_test
