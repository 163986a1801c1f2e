// The contract screen's information pages, driven by clicking their tabs:
// the change history per kind with identical snapshots of one employee
// listed once, the line pages following the history's kind without their
// editor being prepared, the approvals of the history and of the header,
// the reference lines and the event results, and lists that come back empty.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fai010_information_test {

using contracts::TfrmFAI010;
using contracts::fai010::LineKind;
using platform::Grid;
using test_support::PromptRecorder;
using namespace fai010_test;

// The screen with a record of the line editors it prepared.
class RecordingScreen : public TfrmFAI010 {
public:
    // Each kind handed to prepareLineEditor, in call order. Tests clear it before an action and
    // then expect it to stay empty, or to hold exactly one kind.
    QList<LineKind> prepared;

protected:
    // Records the kind and then calls the base, so the screen still prepares its editor as usual.
    // The list only shows which tab clicks reached this hook.
    void prepareLineEditor(LineKind kind) override {
        prepared << kind;
        TfrmFAI010::prepareLineEditor(kind);
    }
};

class Fai010InformationTest : public test_support::DbTest {
protected:
    // Returns before any setup when the database is skipped. Otherwise it points PILO_HOME at this
    // test's own temporary directory, seeds the fixture data, installs the database and sets the
    // login values the screen reads.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        seed(db());
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = kLoginEmp;
        r.LoginUserName = QStringLiteral("김영업");
        r.LocalIp = QStringLiteral("10.1.2.3");
    }
    // Deleting a null screen does nothing, so a test that never called openOn is fine. Pending
    // deleteLater deletions are run here, before the database is uninstalled, so no deferred
    // object outlives the test's database.
    void TearDown() override {
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }

    // Opens the screen and searches the given event with F3, as a user would. It uses EXPECT
    // because gtest's fatal assertions need a void function. A failed wait or search is recorded,
    // and the test goes on with the screen as it is.
    RecordingScreen *openOn(const QString &eventNo) {
        screen = new RecordingScreen;
        screen->resize(1280, 900);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen, 2000));
        screen->wedt_Event_No->setText(eventNo);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        // Lets the search's queued work finish before the mode is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen->isSearchMode());
        return screen;
    }
    // Captions must match exactly, leading spaces included (as in "  판촉"). A failed ASSERT or FAIL
    // here only leaves this helper. The calling test keeps running and fails on its own later
    // checks.
    static void clickTab(QTabWidget *tabs, const QString &caption) {
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == caption) {
                // Clicks the centre of the tab's rectangle with a real mouse event on the tab bar,
                // instead of setting the index directly.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCoreApplication::processEvents();
                ASSERT_EQ(tabs->currentIndex(), i) << caption.toStdString();
                return;
            }
        }
        FAIL() << "no tab " << caption.toStdString();
    }
    // One list per grid row, in the grid's row order, with cells in the order of the titles given.
    // For example, titles {"순번", "내용"} over two rows give {{"1", "계약금 선입금"}, {"2", "현수막 지참"}}.
    static QList<QStringList> shown(const Grid *g, const QStringList &titles) {
        QList<QStringList> out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList row;
            for (const QString &t : titles)
                row << g->cell(r, t);
            out << row;
        }
        return out;
    }
    // QString::arg fills the lowest marker left at each call. So seq fills both %2 markers,
    // KEY_SEQ and the last part of U_IP, and then rooms fills %3. Every other column is fixed, so
    // two calls differ only in seq, rooms, employee and date.
    void roomSnapshot(int seq, int rooms, const char *emp, const char *date) {
        exec(db(), QStringLiteral("INSERT INTO FA011MH (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, "
                                  "HOTEL_CODE, ROOM_TYPE, MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, "
                                  "SALE_AMT_WEEKEND, SALE_AMT_TOT, RSV_NO, REMARKS, CONFIRM, REVISE, U_EMP_NO, U_IP, "
                                  "U_DATE) VALUES ('%1', %2, 'Y', '20261228', 1, '1001', '01', '703', %3, 200000, "
                                  "150000, 180000, 1500000, NULL, '바다 쪽', '1', '0', '%4', '10.0.0.%2', '%5')")
                       .arg(kOpenEvent)
                       .arg(seq)
                       .arg(rooms)
                       .arg(QLatin1String(emp), QLatin1String(date)));
    }
    // Always key 1 of function '1'. Successive calls differ only in the person count and U_DATE.
    void fbSnapshot(int persons, const char *date) {
        exec(db(), QStringLiteral("INSERT INTO FA013MH (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                  "START_TIME, UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, CONFIRM, "
                                  "U_EMP_NO, U_DATE) VALUES ('%1', '1', 1, 'Y', '20261228', '1830', '3001', 'M001', "
                                  "60000, 50000, %2, '2', '20000001', '%3')")
                       .arg(kOpenEvent)
                       .arg(persons)
                       .arg(QLatin1String(date)));
    }

    QTemporaryDir home;
    FixedClocks clocks;
    PromptRecorder recorder;
    // Declared after recorder, so it is built after it and destroyed before it; the recording
    // scope never outlives its recorder.
    PromptRecorder::Scope scope{recorder};
    RecordingScreen *screen = nullptr;
};

} // namespace fai010_information_test

using namespace fai010_information_test;

TEST_P(Fai010InformationTest, HistoryListsEachSnapshotOnceAndTheLinePagesFollowItsKind) {
    // Line 1 written three times by 박확인 (the first and the last alike),
    // and once like the first by an employee without a name.
    roomSnapshot(1, 10, "20000001", "20261201090000");
    roomSnapshot(1, 12, "20000001", "20261203090000");
    roomSnapshot(1, 10, "20000001", "20261205090000");
    roomSnapshot(1, 10, "10999999", "20261206090000");
    roomSnapshot(2, 1, "20000001", "20261202090000");
    fbSnapshot(40, "20261204120000");
    // The food line of another event is not listed.
    exec(db(), QStringLiteral("INSERT INTO FA013MH (EVENT_NO, FUNC_CODE, KEY_SEQ, U_EMP_NO, U_DATE) "
                              "VALUES ('4126120003', '1', 1, '20000001', '20261204120000')"));
    RecordingScreen *s = openOn(kOpenEvent);

    clickTab(s->pgc_Master, QStringLiteral("REVISE 정보"));
    Grid *rooms = s->historyGrids[int(LineKind::Rooms)];
    // Rows run by U_DATE. The 1201 and 1205 snapshots are alike and by the same employee, so only
    // the later one (1205) is listed. The 1206 snapshot is alike too but by another employee, so
    // it stays, shown by its number because that employee has no name.
    EXPECT_EQ(shown(rooms, {"수정자", "수정일자", "순번", "객실수"}),
              (QList<QStringList>{{"박확인", "20261202090000", "2", "1"},
                                  {"박확인", "20261203090000", "1", "12"},
                                  {"박확인", "20261205090000", "1", "10"},
                                  {"10999999", "20261206090000", "1", "10"}}));
    // value(0) is the 1202 row; it gives an empty list on an empty grid, so the check fails
    // instead of crashing.
    EXPECT_EQ(shown(rooms, {"사용", "입실일자", "박수", "호텔구분", "객실타입", "구분", "정상단가", "판매단가", "비고",
                            "업장확인"})
                  .value(0),
              (QStringList{"Y", "20261228", "1", "필로호텔", "디럭스", "패키지", "200000", "150000", "바다 쪽", "승인"}));
    EXPECT_EQ(s->pgc_Main->currentIndex(), 1);

    // The food history: the line pages switch to 식음업장 without its
    // editor, and Save stays as the rooms page left it.
    s->bbtSave->setEnabled(false);
    // Cleared so only what the food tab click does is recorded.
    s->prepared.clear();
    clickTab(s->pgc_Sub, QStringLiteral("식음료"));
    Grid *fb = s->historyGrids[int(LineKind::FoodBeverage)];
    EXPECT_EQ(shown(fb, {"수정자", "시작일자", "시작시간", "영업장", "메뉴명", "인원수", "업장확인"}),
              (QList<QStringList>{{"박확인", "20261228", "1830", "한식당 청풍", "한정식 코스", "40", "거부"}}));
    EXPECT_EQ(s->pgc_Main->currentIndex(), 3);
    EXPECT_TRUE(s->prepared.isEmpty());
    EXPECT_FALSE(s->bbtSave->isEnabled());

    // Showing the page again reads the history of the kind shown anew.
    fbSnapshot(45, "20261207120000");
    clickTab(s->pgc_Master, QStringLiteral("연회계약"));
    // Moves the line pages off food, to golf, so the next history visit has to bring them back.
    clickTab(s->pgc_Main, QStringLiteral("골프장"));
    EXPECT_EQ(s->prepared, QList<LineKind>{LineKind::Golf});   // a click on the line pages prepares
    s->prepared.clear();
    clickTab(s->pgc_Master, QStringLiteral("REVISE 정보"));
    // The history is read again: the snapshot added after the first read now sorts last, with 45
    // persons.
    EXPECT_EQ(fb->rowCount(), 2);
    EXPECT_EQ(fb->cell(1, QStringLiteral("인원수")), QStringLiteral("45"));
    // Back from golf to the food page, again without preparing an editor.
    EXPECT_EQ(s->pgc_Main->currentIndex(), 3);
    EXPECT_TRUE(s->prepared.isEmpty());

    // A kind without snapshots shows an empty list.
    clickTab(s->pgc_Sub, QStringLiteral("  판촉"));
    EXPECT_EQ(s->historyGrids[int(LineKind::Seminar)]->rowCount(), 0);
    EXPECT_EQ(s->pgc_Main->currentIndex(), 6);
    // No prompt appeared during the whole test; on failure the message lists the recorded texts.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Fai010InformationTest, GolfAndSeminarHistoryShowTheirOwnColumns) {
    exec(db(), QStringLiteral("INSERT INTO FA014MH (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                              "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, GREEN_FEE, CART_FEE, PERSON_CNT, RSV_NO, "
                              "CONFIRM, U_EMP_NO, U_DATE) VALUES ('%1', 1, 'N', '20261229', '0730', '2001', '001', "
                              "'018', '001', 150000, 80000, 4, 'G2612290001', '3', '20000001', '20261203100000')")
                   .arg(kOpenEvent));
    exec(db(), QStringLiteral("INSERT INTO FA012MH (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                              "UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, U_EMP_NO, U_DATE) VALUES "
                              "('%1', 1, 'Y', '20261228', '1400', '1700', '6002', 'R01', 45, 900000, 800000, "
                              "'20000001', '20261203100000')")
                   .arg(kOpenEvent));
    RecordingScreen *s = openOn(kOpenEvent);
    clickTab(s->pgc_Master, QStringLiteral("REVISE 정보"));
    clickTab(s->pgc_Sub, QStringLiteral("골프장"));
    // CONFIRM '3' shows as 보류, where '1' showed 승인 and '2' showed 거부 in the rooms and food rows.
    EXPECT_EQ(shown(s->historyGrids[int(LineKind::Golf)],
                    {"사용", "내장일자", "코스", "티업시간", "예약번호", "그린피", "카트료", "인원", "업장확인"}),
              (QList<QStringList>{{"N", "20261229", "001", "0730", "G2612290001", "150000", "80000", "4", "보류"}}));
    EXPECT_EQ(s->pgc_Main->currentIndex(), 2);
    clickTab(s->pgc_Sub, QStringLiteral("  판촉"));
    // The seminar snapshot was stored without CONFIRM, so its 업장확인 cell is empty.
    EXPECT_EQ(shown(s->historyGrids[int(LineKind::Seminar)], {"영업장", "메뉴명", "정상단가", "판매단가", "인원수", "업장확인"}),
              (QList<QStringList>{{"세미나실", "그랜드홀", "900000", "800000", "45", ""}}));
    EXPECT_TRUE(s->prepared.isEmpty());
}

TEST_P(Fai010InformationTest, ApprovalsOfTheHistoryAndOfTheHeaderWithAnApprover) {
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_EMP_NO = '20000001', CONFIRM_REMARKS = '최종 승인' "
                              "WHERE EVENT_NO = '%1'").arg(kApprovedEvent));
    // Each string is the rest of a VALUES list after the event number: approver, approval date,
    // remarks, U_DATE. It is pasted into the SQL raw, so NULL and the empty string reach the
    // database as written.
    const char *rows[] = {
        "'10999999', '20261205', '1차 승인', '20261206080000'",
        "NULL, '20261206', '결재자 없음', '20261207080000'",
        "'', '20261206', '빈 결재자', '20261207090000'",
        "'20000001', NULL, '재결재', '20261208093000'",
    };
    for (const char *r : rows)
        exec(db(), QStringLiteral("INSERT INTO FA010MH (EVENT_NO, CONFIRM_EMP_NO, CONFIRM_DATE, CONFIRM_REMARKS, U_DATE) "
                                  "VALUES ('%1', %2)").arg(kApprovedEvent, QString::fromUtf8(r)));
    RecordingScreen *s = openOn(kApprovedEvent);
    clickTab(s->pgc_Master, QStringLiteral("결재정보"));
    // The history rows with a NULL or empty approver are left out, and the header's approval comes
    // last. Numbering runs 1 to 3 over what is listed. The row stored without an approval date is
    // expected to show 20261208, the day its U_DATE starts with.
    EXPECT_EQ(shown(s->rgr_Approval, {"순번", "결재자", "결재일자", "결재비고"}),
              (QList<QStringList>{{"1", "10999999", "20261205", "1차 승인"},
                                  {"2", "박확인", "20261208", "재결재"},
                                  {"3", "박확인", "20261210", "최종 승인"}}));

    // Without any approver left the list comes back empty.
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_EMP_NO = NULL WHERE EVENT_NO = '%1'").arg(kApprovedEvent));
    // No event filter, so every history row with an approver goes. Only the two without one
    // remain, and they are not listed.
    exec(db(), QStringLiteral("DELETE FROM FA010MH WHERE CONFIRM_EMP_NO IS NOT NULL AND CONFIRM_EMP_NO <> ''"));
    clickTab(s->pgc_Master, QStringLiteral("연회계약"));
    // Leaving the page and coming back reads the approvals again.
    clickTab(s->pgc_Master, QStringLiteral("결재정보"));
    EXPECT_EQ(s->rgr_Approval->rowCount(), 0);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Fai010InformationTest, ReferenceLinesAndEventResultsAreReadEachTimeTheirPageIsShown) {
    exec(db(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0031', '001', '고객만족')"));
    // SEQ_NO 2 is inserted before 1, yet the list below shows 1 first.
    exec(db(), QStringLiteral("INSERT INTO FA018MT (EVENT_NO, SEQ_NO, ORDER_CONTENTS) VALUES ('%1', 2, '현수막 지참')")
                   .arg(kOpenEvent));
    exec(db(), QStringLiteral("INSERT INTO FA018MT (EVENT_NO, SEQ_NO, ORDER_CONTENTS) VALUES ('%1', 1, '계약금 선입금')")
                   .arg(kOpenEvent));
    // No ZX010MS row under F0031 has code '009', so this result's 구분 cell stays empty. The '001'
    // inserted above names the other result.
    exec(db(), QStringLiteral("INSERT INTO FA019MS (EVENT_NO, ORDER_CODE, KEY_SEQ, ORDER_CONTENTS) VALUES "
                              "('%1', '009', 1, '코드 없는 결과')").arg(kOpenEvent));
    exec(db(), QStringLiteral("INSERT INTO FA019MS (EVENT_NO, ORDER_CODE, KEY_SEQ, ORDER_CONTENTS) VALUES "
                              "('%1', '001', 2, '만족도 높음')").arg(kOpenEvent));
    // Belongs to another event and must not appear.
    exec(db(), QStringLiteral("INSERT INTO FA018MT (EVENT_NO, SEQ_NO, ORDER_CONTENTS) VALUES ('%1', 1, '다른 행사')")
                   .arg(kApprovedEvent));
    RecordingScreen *s = openOn(kOpenEvent);

    clickTab(s->pgc_Master, QStringLiteral("계약서Reference"));
    EXPECT_EQ(shown(s->rgr_reference, {"순번", "내용"}),
              (QList<QStringList>{{"1", "계약금 선입금"}, {"2", "현수막 지참"}}));
    EXPECT_EQ(s->RealGrid1->rowCount(), 2);   // the attachment names stay beside them
    clickTab(s->pgc_Master, QStringLiteral("행사결과"));
    // The '001' result is expected first even though its KEY_SEQ is the higher one.
    EXPECT_EQ(shown(s->rgr_eventorder, {"구분", "순번", "내용"}),
              (QList<QStringList>{{"고객만족", "2", "만족도 높음"}, {"", "1", "코드 없는 결과"}}));

    // Emptied in the database: the lists come back empty.
    exec(db(), QStringLiteral("DELETE FROM FA018MT WHERE EVENT_NO = '%1'").arg(kOpenEvent));
    exec(db(), QStringLiteral("DELETE FROM FA019MS WHERE EVENT_NO = '%1'").arg(kOpenEvent));
    // Showing each page again reads its list anew, so rows deleted in the database vanish without
    // reopening the contract.
    clickTab(s->pgc_Master, QStringLiteral("계약서Reference"));
    EXPECT_EQ(s->rgr_reference->rowCount(), 0);
    clickTab(s->pgc_Master, QStringLiteral("행사결과"));
    EXPECT_EQ(s->rgr_eventorder->rowCount(), 0);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

// Registers the parameterised tests above; gtest runs no TEST_P case that has no instantiation.
PILO_DB_TEST_SUITE(Fai010InformationTest);
