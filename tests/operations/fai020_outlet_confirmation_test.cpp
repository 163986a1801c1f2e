// The outlet confirmation screen and its sign-off dialog on the demo
// database, driven with keys and clicks on both engines: the search checks
// and the locking of the two ways of searching, the sections an event or an
// outlet fills, signing lines off and saving them, a refused save, the
// dialog's answer, remarks and password, the pop-up choice and the hand-over
// to the event statement, and Excel.
#include "app/program_handover.h"
#include "db/stored_proc.h"
#include "operations/fah020_signoff_dialog.h"
#include "operations/fai020_outlet_confirmation.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "tests/operations/operations_demo_fixture.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>

namespace fai020_screen_test {
using operations::TfrmFAH020;
using operations::TfrmFAI020;
using operations_test::cell;
using operations_test::column;
using platform::Grid;
using test_support::PromptRecorder;

using Host = operations_test::HandOverHost;

// Types the text key by key; a character without a key of its own (Hangul)
// arrives as the text of a key event, as an input method delivers it.
void typeText(QWidget *w, const QString &text) {
    // Characters below 0x80 go through keyClick one key each; any other character is sent as a
    // press and release of Qt::Key_unknown carrying the character as text. For example, "확인 1"
    // gives two such pairs, a space key and a '1' key.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// What the user answers in the sign-off dialog.
struct Answer {
    // A choice of -1 skips setCurrentIndex, so the combo keeps the index the dialog opened with.
    // The dialog tests use this to reach the "결재구분을 선택하세요." prompt. For other values, index i is
    // saved as SIGN_YN i+1 in the tests below: 0 gives 1, 1 gives 2, 2 gives 3.
    int choice = 0;                 // index of cmb_Sing; -1 leaves it
    QString password = QStringLiteral("Secret9");
    // A null remarks string leaves Memo1 as the dialog filled it, while an empty but non-null one
    // clears it. driveDialog tells the two apart with isNull.
    QString remarks;
    bool ok = true;                 // OK (F10) or Close (F12)
};

// Each test gets a fresh host window with one TfrmFAI020 filling it, active and sized 1024x746
// before the first key. The helpers below drive the screen only through keys, clicks and the
// sign-off dialog.
class Fai020Screen : public operations_test::OperationsDemoTest {
protected:
    void SetUp() override {
        // When the base fixture skips, host stays null, so the delete in TearDown does nothing.
        OperationsDemoTest::SetUp();
        if (IsSkipped())
            return;
        // 10100040 with Secret9 is the user whose id the saved sign-offs carry in SIGN_EMP_NO and
        // U_EMP_NO. It is also the only password the dialog test accepts.
        setPassword(QStringLiteral("10100040"), QStringLiteral("Secret9"));
        host = new Host;
        // Zero margins let the screen take the host's whole area, which the section height check
        // relies on.
        auto *l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        screen = new TfrmFAI020(host);
        l->addWidget(screen);
        host->resize(1024, 746);
        host->show();
        // The window must be active for focusWidget checks and key clicks to land. A timeout is
        // only an EXPECT failure, so the test still runs on.
        QApplication::setActiveWindow(host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(host, 2000));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The screen is a child of host, so this frees both.
        delete host;
        OperationsDemoTest::TearDown();
    }
    // The old text is cleared by a real Backspace rather than setText. The field then reacts as to
    // typing, which is what the group locking checks watch. An empty text only clears the field.
    void typeInto(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, text);
    }
    // Only the lines of the contract demo's five banquets take part (other
    // demo files add banquets at the same outlets).
    void keepContractDemoLines() {
        // Rows are removed from each of the three line tables unless their EVENT_NO belongs to one
        // of the five named events in FA010MS. Outlet searches and Excel then count only those
        // lines.
        for (const char *table : {"FA011MS", "FA012MS", "FA013MS"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE EVENT_NO NOT IN (SELECT EVENT_NO FROM FA010MS WHERE EVENT_NAME IN "
                                        "('한빛전자 하계 워크숍', '대한건설 송년회', '미래교육청 교직원 연수', '한빛전자 신입사원 교육', "
                                        "'설악초 겨울 스키캠프'))").arg(QLatin1String(table)));
    }
    // F3 is pressed inside the event field itself, and processEvents lets any queued work from the
    // search finish before the checks.
    void searchEvent(const QString &eventNo) {
        typeInto(screen->wedt_Event_No, eventNo);
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    // Both radio groups are clicked by index before F3. This way the defaults 0 and 0 are also set
    // explicitly and don't carry over from an earlier case.
    void searchOutlet(const QString &outlet, int confirm = 0, int status = 0) {
        typeInto(screen->wedt_Upjang_Code, outlet);
        QTest::mouseClick(screen->rdo_Confirm.at(confirm), Qt::LeftButton);
        QTest::mouseClick(screen->rdo_Status.at(status), Qt::LeftButton);
        QTest::keyClick(screen->wedt_Upjang_Code, Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    // The names of the sections on show, with their row counts.
    QStringList shown() const {
        // Only sections whose panel is visible count, each as "objectName=rowCount" (for example
        // "rgr_FB=4"), in the order sectionGrids() gives.
        QStringList out;
        for (Grid *g : screen->sectionGrids())
            if (screen->sectionPanel(g)->isVisible())
                out << g->objectName() + QLatin1Char('=') + QString::number(g->rowCount());
        return out;
    }
    // Each row comes back as the cells under the given titles, in that order, joined by '|', as
    // the expected lists below show.
    QStringList cells(Grid *g, const QStringList &titles) const { return operations_test::gridRows(g, titles); }
    QPoint rowPoint(Grid *g, int row, QTableView *&view) const {
        // When a grid has frozen columns, the frozen view is the one clicked. The point is the
        // centre of the row's model column 0 in that view, and the view is handed back so the
        // caller clicks its viewport.
        view = g->frozenView() ? g->frozenView() : g->view();
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    void doubleClick(Grid *g, int row) {
        QTableView *v = nullptr;
        const QPoint at = rowPoint(g, row, v);
        // A left click first makes the row current, then the double-click acts on it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    }
    // A right-button press on the row and the pop-up item chosen.
    void choosePopup(Grid *g, int row, const QString &caption) {
        QTableView *v = nullptr;
        const QPoint at = rowPoint(g, row, v);
        // The row is made current by a left click before the full right-button click that brings
        // up the pop-up.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
        // An ASSERT in this void helper only leaves the helper. The calling test goes on and fails
        // later.
        ASSERT_NE(screen->popMenu(), nullptr);
        QAction *item = nullptr;
        // If two actions share the caption, the last one wins.
        for (QAction *a : screen->popMenu()->actions())
            if (a->text() == caption)
                item = a;
        ASSERT_NE(item, nullptr);
        // The menu is hidden before the action runs, so no pop-up stays open behind a modal dialog
        // the action may start.
        screen->popMenu()->hide();
        item->trigger();
    }
    // The password is typed key by key into edt_Pass as it stands. F10 answers OK and F12 answers
    // Close, both sent to the dialog itself.
    void driveDialog(TfrmFAH020 &d, const Answer &a) {
        if (a.choice >= 0)
            d.cmb_Sing->setCurrentIndex(a.choice);
        d.edt_Pass->setFocus();
        QTest::keyClicks(d.edt_Pass, a.password);
        if (!a.remarks.isNull()) {
            d.Memo1->setFocus();
            d.Memo1->selectAll();
            QTest::keyClick(d.Memo1, Qt::Key_Backspace);
            typeText(d.Memo1, a.remarks);
        }
        QTest::keyClick(&d, a.ok ? Qt::Key_F10 : Qt::Key_F12);
    }
    // Signs the row off through the dialog (the pop-up choice "결재" made).
    void sign(Grid *g, int row, const Answer &a) {
        // The double-click opens the dialog only once "결재" has been chosen from the pop-up. Before
        // that, it hands the event to the statement.
        modal_driver::withModal<TfrmFAH020>([&] { doubleClick(g, row); }, [&](TfrmFAH020 &d) { driveDialog(d, a); });
    }
    void save() {
        // This is a mouse click on Save; one test instead sends F2 to the button.
        QTest::mouseClick(screen->bbtSave, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Every answer the database holds: the sign-offs and the lines' codes.
    QStringList answers() {
        // Sign-offs are listed first, then the codes of the three line tables tagged R, S and I.
        // Comparing two such snapshots shows every change a save made, for example "R|event|1|2|0"
        // once a room line's CONFIRM becomes 2.
        QStringList out = column(db(), QStringLiteral("SELECT EVENT_NO, UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, "
                                                      "REMARKS, U_EMP_NO FROM FA015MS ORDER BY 1, 2, 3"));
        out << column(db(), QStringLiteral("SELECT 'R', EVENT_NO, KEY_SEQ, CONFIRM, REVISE FROM FA011MS ORDER BY 2, 3"));
        out << column(db(), QStringLiteral("SELECT 'S', EVENT_NO, KEY_SEQ, CONFIRM, REVISE FROM FA012MS ORDER BY 2, 3"));
        out << column(db(), QStringLiteral("SELECT 'I', EVENT_NO, FUNC_CODE, KEY_SEQ, CONFIRM, REVISE FROM FA013MS "
                                           "ORDER BY 2, 3, 4"));
        return out;
    }
    // Returns the rows of after that are not in before, in after's order. A changed row shows up
    // as its new text. A row equal to one already in before is never reported, even if it was
    // added again.
    static QStringList added(const QStringList &before, const QStringList &after) {
        QStringList out;
        for (const QString &r : after)
            if (!before.contains(r))
                out << r;
        return out;
    }

    Host *host = nullptr;
    TfrmFAI020 *screen = nullptr;
};

// F3 with both fields empty gives all three search prompts in this order, and the caret ends in
// the outlet field.
TEST_P(Fai020Screen, SearchChecksRunInOrderAndAValidNumberLocksTheOtherWay) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    EXPECT_EQ(prompts.texts(), (QStringList{"영업장 과 연회번호 동시에 조회할수 없습니다.", "연회번호를 정확히 입력하세요",
                                            "영업장 코드는 필수입력 사항 입니다"}));
    EXPECT_TRUE(screen->isSearchMode());
    EXPECT_EQ(QApplication::focusWidget(), screen->wedt_Upjang_Code);
    EXPECT_TRUE(screen->lbl_Hint->isVisible());

    struct Case {
        QLineEdit *field;
        QString text;
        bool upjangOpen, eventOpen;
    };
    // The cases run in sequence without clearing the other field. A known event number locks the
    // outlet group and an unknown one locks nothing. A known outlet (3002) locks the event group,
    // and an unknown one (3999) unlocks it again.
    const QList<Case> cases = {
        {screen->wedt_Event_No, approved, false, true},
        {screen->wedt_Event_No, QStringLiteral("4199999999"), true, true},
        {screen->wedt_Upjang_Code, QStringLiteral("3002"), true, false},
        {screen->wedt_Upjang_Code, QStringLiteral("3999"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        typeInto(c.field, c.text);
        EXPECT_EQ(screen->grp_Upjang->isEnabled(), c.upjangOpen);
        EXPECT_EQ(screen->grp_Event->isEnabled(), c.eventOpen);
    }
    // 3999 matches no outlet, so the outlet name label stays empty.
    EXPECT_EQ(screen->wlbl_Upjang_code->text(), "");
    // A known event with the outlet field emptied: the search goes, and F8
    // returns to search mode with the outlet group still locked.
    typeInto(screen->wedt_Upjang_Code, QString());
    searchEvent(approved);
    EXPECT_FALSE(screen->isSearchMode());
    // F8 is sent to the Cancel button as a key. Cancel hides every section and the hint, but the
    // event number stays in its field, so the outlet group stays locked and focus goes back to the
    // event field.
    QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
    EXPECT_TRUE(screen->isSearchMode());
    EXPECT_FALSE(screen->lbl_Hint->isVisible());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(screen->grp_Upjang->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->wedt_Event_No);
}

TEST_P(Fai020Screen, AnEventSearchFillsEverySectionOfTheApprovedContractOnly) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    struct Case {
        QString eventNo;
        QStringList sections;
    };
    // The quotation event finds no lines. It still leaves search mode and raises no prompt, which
    // the EXPECT after the loop checks.
    const QList<Case> cases = {
        {approved, {"rgr_Hotel=2", "rgr_Marketing=1", "rgr_FB=2", "rgr_AddUpjang=1", "rgr_Sports=2"}},
        {settled, {"rgr_Hotel=1", "rgr_FB=1", "rgr_Sports=1"}},
        {quotation, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventNo.toStdString());
        searchEvent(c.eventNo);
        EXPECT_FALSE(screen->isSearchMode()) << "a search that finds nothing stays in edit mode";
        EXPECT_EQ(shown(), c.sections);
        QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
    }
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();

    searchEvent(approved);
    EXPECT_EQ(cells(screen->rgr_Hotel, {"업장확인", "자료상태", "확인자", "확인자 비고", "예약번호", "순번", "호텔구분",
                                        "객실타입", "담당자", "접수일자", "Sign_YN"}),
              (QStringList{"승인|정상|정객실|객실 확보||1|호텔 본관|스탠다드|박판촉|20261210|1",
                           "승인|정상|정객실||9926070015|2|호텔 본관|스위트|박판촉|20261210|1"}));
    EXPECT_EQ(cells(screen->rgr_FB, {"업장확인", "자료상태", "확인자", "순번", "업장", "메뉴", "판매단가", "인원"}),
              (QStringList{"승인|정상|이대응|1|그랜드 연회장|F2001|50000|125", "보류|변경||2|한식당|F1002|30000|120"}));
    EXPECT_EQ(cells(screen->rgr_Marketing, {"순번", "업장", "강의장", "시작", "종료"}),
              (QStringList{"1|벨타세미나|벨타 1세미나실|1400|1800"}));
    // An event search freezes 6 room columns and 5 food columns. The outlet search below freezes 7
    // food columns, because those rows also carry 연회번호.
    EXPECT_EQ(screen->rgr_Hotel->frozenColumns(), 6);
    EXPECT_EQ(screen->rgr_FB->frozenColumns(), 5);
    // The sections share the height.
    const int h = screen->sectionPanel(screen->rgr_Hotel)->height();
    for (Grid *g : {screen->rgr_Marketing, screen->rgr_FB, screen->rgr_AddUpjang, screen->rgr_Sports})
        EXPECT_NEAR(screen->sectionPanel(g)->height(), h, 4);
    QTest::keyClick(screen->bbtCancel, Qt::Key_F8);

    searchEvent(settled);
    EXPECT_EQ(cells(screen->rgr_Sports, {"업장", "메뉴", "스포츠비고"}), (QStringList{"스키장|리프트 1일권|강습 포함"}));
}

TEST_P(Fai020Screen, AnOutletSearchLoadsItsTypeWithTheBoundsAndFilters) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // Outlet 9001 has type '99', which matches no section, so it shows nothing, just as 2001 does.
    db().execute(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('9001', '기타', '99', 'Y')"));
    keepContractDemoLines();
    // Food lines of the approved contracts at 3002: one confirmed and
    // changed, one confirmed and unchanged, one held and changed.
    db().execute(QStringLiteral("UPDATE FA013MS SET REVISE = '2' WHERE EVENT_NO = '%1' AND FUNC_CODE = '1' AND KEY_SEQ = 1").arg(approved));
    db().execute(QStringLiteral("UPDATE FA013MS SET REVISE = '2', CONFIRM = '1' WHERE EVENT_NO = '%1' AND FUNC_CODE = '1'").arg(settled));
    db().execute(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, MENU_CODE, "
                                "CONFIRM, REVISE, U_DATE) VALUES ('%1', '1', 3, 'Y', '20270709', '3002', 'F2002', '3', '2', "
                                "'20261212080000')").arg(approved));
    db().execute(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, MENU_CODE, "
                                "CONFIRM, REVISE, U_DATE) VALUES ('%1', '1', 4, 'Y', '20270709', '3002', 'X0000', '1', '0', "
                                "'20261212080000')").arg(approved));
    // All five item flags are set on menu F2001 at 3002; the rows using it still show the menu
    // text "연회 뷔페".
    db().execute(QStringLiteral("UPDATE JB010MS SET MENU_ITEM1 = '1', MENU_ITEM2 = '1', MENU_ITEM3 = '1', MENU_ITEM4 = '1', "
                                "MENU_ITEM5 = '1' WHERE UPJANG_CODE = '3002' AND MENU_CODE = 'F2001'"));
    const QString a = approved, s = settled;
    struct Case {
        QString outlet;
        int confirm, status;
        QString from, to, acceptFrom, acceptTo;
        QStringList sections;
        QStringList fbRows;   // 연회번호|순번|메뉴
    };
    // With no filters, 3002 shows all four food lines; keys 3 and 4 show an empty menu. Radios 1/4
    // keep the two confirmed changed lines, 3/4 the held changed one, and 1/2 the confirmed
    // unchanged one. From 20270708 or accept 20261211 to 20261212 keeps only the two inserted
    // lines; to 20270707 keeps the other two.
    const QList<Case> cases = {
        {"2001", 0, 0, {}, {}, {}, {}, {}, {}},
        {"9001", 0, 0, {}, {}, {}, {}, {}, {}},
        {"1001", 0, 0, {}, {}, {}, {}, {"rgr_Hotel=3"}, {}},
        {"6002", 0, 0, {}, {}, {}, {}, {"rgr_Marketing=1"}, {}},
        {"3002", 0, 0, {}, {}, {}, {}, {"rgr_FB=4"},
         {a + "|1|연회 뷔페", a + "|3|", a + "|4|", s + "|1|연회 뷔페"}},
        {"3002", 1, 4, {}, {}, {}, {}, {"rgr_FB=2"}, {a + "|1|연회 뷔페", s + "|1|연회 뷔페"}},
        {"3002", 3, 4, {}, {}, {}, {}, {"rgr_FB=1"}, {a + "|3|"}},
        {"3002", 1, 2, {}, {}, {}, {}, {"rgr_FB=1"}, {a + "|4|"}},
        {"3002", 0, 0, "20270708", "", {}, {}, {"rgr_FB=2"}, {a + "|3|", a + "|4|"}},
        {"3002", 0, 0, "", "20270707", {}, {}, {"rgr_FB=2"}, {a + "|1|연회 뷔페", s + "|1|연회 뷔페"}},
        {"3002", 0, 0, {}, {}, "20261211", "20261212", {"rgr_FB=2"}, {a + "|3|", a + "|4|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4-%5 %6-%7").arg(c.outlet).arg(c.confirm).arg(c.status)
                         .arg(c.from, c.to, c.acceptFrom, c.acceptTo).toStdString());
        // An empty value clears a bound, so each case sets all four and none carries over from the
        // one before.
        screen->med_From_Date->setValue(c.from);
        screen->med_To_Date->setValue(c.to);
        screen->Accept_From_Date->setValue(c.acceptFrom);
        screen->Accept_To_Date->setValue(c.acceptTo);
        searchOutlet(c.outlet, c.confirm, c.status);
        EXPECT_EQ(shown(), c.sections);
        if (!c.fbRows.isEmpty()) {
            EXPECT_EQ(cells(screen->rgr_FB, {"연회번호", "순번", "메뉴"}), c.fbRows);
            EXPECT_EQ(screen->rgr_FB->frozenColumns(), 7);
        }
        QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
    }
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

TEST_P(Fai020Screen, SignedRowsAreSavedEachOnceUnderTheUserAndNothingElse) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    searchEvent(approved);
    // F2 with nothing signed only prompts and writes nothing; before is taken after that.
    QTest::keyClick(screen->bbtSave, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), "변경된 자료가 없습니다.");
    const QStringList before = answers();

    // "결재" chosen on the second room line signs it; the choice then lasts.
    modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_Hotel, 1, QStringLiteral("결재")); },
                                        [&](TfrmFAH020 &d) { driveDialog(d, {2, QStringLiteral("Secret9"), QStringLiteral("블록 대기"), true}); });
    // After the pop-up choice on row 1, a double-click on row 0 signs it. Choice 1 shows 거부 with
    // Sign_YN 2, choice 2 shows 보류 with Sign_YN 3.
    sign(screen->rgr_Hotel, 0, {1, QStringLiteral("Secret9"), QStringLiteral("오션뷰 부족"), true});
    sign(screen->rgr_FB, 1, {0, QStringLiteral("Secret9"), QStringLiteral("메뉴 확정"), true});
    EXPECT_EQ(cells(screen->rgr_Hotel, {"업장확인", "자료상태", "확인자ID", "확인자", "확인자 비고", "Sign_YN"}),
              (QStringList{"거부|정상|10100040|정객실|오션뷰 부족|2", "보류|정상|10100040|정객실|블록 대기|3"}));
    EXPECT_EQ(answers(), before) << "nothing is written before Save";

    prompts.clear();
    save();
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    const QString a = approved;
    EXPECT_EQ(column(db(), QStringLiteral("SELECT UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, REMARKS FROM FA015MS "
                                          "WHERE U_EMP_NO = '10100040' ORDER BY 1, 2")),
              (QStringList{"1001|1|10100040|2|오션뷰 부족", "1001|2|10100040|3|블록 대기", "3001|2|10100040|1|메뉴 확정"}));
    // The six new rows are three sign-offs and three line codes. The room lines get CONFIRM 2 and
    // 3. The food line, held and changed before, gets CONFIRM 1 with REVISE 0, so a sign-off also
    // clears the change mark.
    QStringList changed = added(before, answers());
    changed.sort();
    EXPECT_EQ(changed, (QStringList{a + "|1001|1|10100040|2|오션뷰 부족|10100040", a + "|1001|2|10100040|3|블록 대기|10100040",
                                    a + "|3001|2|10100040|1|메뉴 확정|10100040", "I|" + a + "|1|2|1|0", "R|" + a + "|1|2|0",
                                    "R|" + a + "|2|3|0"}));
    // Saved once: a second Save has nothing to send.
    prompts.clear();
    // The marks are gone after a successful save, so the same rows are not sent twice.
    save();
    EXPECT_EQ(prompts.texts(), QStringList{"변경된 자료가 없습니다."});
}

TEST_P(Fai020Screen, ARefusedCallRollsTheSaveBackAndKeepsTheMarksForTheNextSave) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    searchEvent(approved);
    modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_Hotel, 0, QStringLiteral("결재")); },
                                        [&](TfrmFAH020 &d) { driveDialog(d, {0, QStringLiteral("Secret9"), QStringLiteral("확보"), true}); });
    sign(screen->rgr_Sports, 1, {2, QStringLiteral("Secret9"), QStringLiteral("운휴"), true});
    const QStringList before = answers();
    // Another workstation takes the sports line away before the save.
    const QString line = QStringLiteral("FROM FA013MS WHERE EVENT_NO = '%1' AND FUNC_CODE = '3' AND KEY_SEQ = 2").arg(approved);
    db().execute(QStringLiteral("DELETE ") + line);
    const QStringList withoutLine = answers();
    prompts.clear();
    save();
    // Exactly one Error box appears. Its text joins the head, "에러내용:" and the database message
    // with \r separators.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts().first().kind, platform::BoxKind::Error);
    EXPECT_TRUE(prompts.lastText().startsWith("자료를 저장하지 못했습니다.\r\r에러내용:\r확인할 계약 내역이 없습니다"))
        << prompts.lastText().toStdString();
    // The room sign-off, written in the same save before the failing line, is undone too: the
    // database matches withoutLine exactly.
    EXPECT_EQ(answers(), withoutLine) << "the room sign-off sent first is rolled back";
    // Both rows stay signed on screen, and the sports row keeps 보류, so the next Save can send them
    // again unchanged.
    EXPECT_EQ(screen->signedRows(screen->rgr_Hotel), QList<int>{0});
    EXPECT_EQ(screen->signedRows(screen->rgr_Sports), QList<int>{1});
    EXPECT_EQ(screen->rgr_Sports->cell(1, "업장확인"), "보류");

    // The line is back: the next Save sends both.
    db().execute(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                                "UPJANG_CODE, MENU_CODE, CONFIRM, REVISE) VALUES ('%1', '3', 2, 'Y', '20270709', '1000', "
                                "'5002', 'S2001', '3', '1')").arg(approved));
    EXPECT_EQ(answers(), before);
    prompts.clear();
    save();
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(column(db(), QStringLiteral("SELECT UPJANG_CODE, KEY_SEQ, SIGN_YN, REMARKS FROM FA015MS WHERE U_EMP_NO = '10100040' "
                                          "ORDER BY 1, 2")),
              (QStringList{"1001|1|1|확보", "5002|2|3|운휴"}));
    // Choice 2 on the sports line gives CONFIRM 3 and resets REVISE to 0, so "3" || "0" is "30".
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT CONFIRM || REVISE ") + line), "30");
}

// A sign-off saved through every fault a COMMIT can meet on the engine:
// stored and told so, or told it cannot be known with the signed row kept;
// the retry, the server back, stores it once.
TEST_P(Fai020Screen, ASignOffWhoseCommitFailsIsToldWhatWasStored) {
    using test_support::CommitFault;
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // stored() reads through the connection openAnother() returns rather than through db(), where
    // the screen works.
    auto checker = database().openAnother();
    const auto stored = [&] {
        return column(*checker, QStringLiteral("SELECT SIGN_YN, REMARKS FROM FA015MS WHERE EVENT_NO = '%1' "
                                               "AND UPJANG_CODE = '1001' AND KEY_SEQ = 1").arg(approved));
    };
    // n numbers the rounds, so each round's remarks differ ("확인 1", "확인 2", …). Every round after
    // the first first leaves the previous search with F8.
    int n = 0;
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        SCOPED_TRACE(test_support::commitFaultName(fault));
        test_support::CommitFaultRig rig(db(), database().params(), fault);
        ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
        if (n > 0)
            QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
        searchEvent(approved);
        const QString remarks = QStringLiteral("확인 %1").arg(++n);
        // "결재" chosen once lasts: later a double-click signs.
        if (n == 1)
            modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_Hotel, 0, QStringLiteral("결재")); },
                                                [&](TfrmFAH020 &d) { driveDialog(d, {1, QStringLiteral("Secret9"), remarks, true}); });
        else
            sign(screen->rgr_Hotel, 0, {1, QStringLiteral("Secret9"), remarks, true});
        // The row must be signed before the fault is armed; the rig is armed only for the one
        // Save.
        ASSERT_EQ(screen->signedRows(screen->rgr_Hotel), QList<int>{0});
        prompts.clear();
        rig.arm();
        save();
        rig.disarm();
        // A removed journal leaves no connection to cut; every other fault cuts exactly one.
        EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
        // Choice 1 stores SIGN_YN 2. Exactly one row is expected for the line in every round, so a
        // later round's save replaces the earlier sign-off rather than adding to it.
        EXPECT_EQ(stored(), QStringList{QStringLiteral("2|") + remarks}) << "stored, whatever the clerk was told";
        // When the outcome is unknown, one prompt names the event and the row stays signed with
        // its remarks. The retry after serverBack() must still leave one row.
        if (rig.toldUnknown()) {
            ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(prompts.lastText().startsWith(test_support::kCommitUnknown)) << prompts.lastText().toStdString();
            EXPECT_TRUE(prompts.lastText().contains(approved)) << prompts.lastText().toStdString();
            EXPECT_EQ(screen->signedRows(screen->rgr_Hotel), QList<int>{0}) << "the signed row stays for the next save";
            EXPECT_EQ(screen->rgr_Hotel->cell(0, "확인자 비고"), remarks);
            rig.serverBack();
            prompts.clear();
            save();
        }
        EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
        EXPECT_TRUE(screen->signedRows(screen->rgr_Hotel).isEmpty());
        EXPECT_EQ(stored(), QStringList{QStringLiteral("2|") + remarks}) << "one sign-off, as signed";
    }
}

TEST_P(Fai020Screen, TheDialogShowsTheAnswerOnFileAndChecksThePassword) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    db().execute(QStringLiteral("INSERT INTO FA015MS (EVENT_NO, UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, REMARKS) "
                                "VALUES ('%1', '3001', 2, '10100020', '3', '메뉴 재확인')").arg(approved));
    struct Shown {
        QString outlet, seq;
        int index;
        QString remarks;
    };
    for (const Shown &c : {Shown{"3001", "2", 2, "메뉴 재확인"}, Shown{"4001", "1", -1, ""}, Shown{"3002", "1", 0, "연회장 A홀"}}) {
        SCOPED_TRACE(c.outlet.toStdString());
        TfrmFAH020 d(screen);
        d.EventNo = approved;
        d.UpjangCode = c.outlet;
        d.KeySeq = c.seq;
        modal_driver::withModal<TfrmFAH020>([&] { d.exec(); }, [&](TfrmFAH020 &open) {
            EXPECT_EQ(open.windowTitle(), "담당자 확인");
            EXPECT_EQ(open.cmb_Sing->currentIndex(), c.index);
            EXPECT_EQ(open.Memo1->text(), c.remarks);
            QTest::keyClick(&open, Qt::Key_F12);
        });
        // F12 closes the dialog as Rejected whatever it shows.
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }

    struct Typed {
        QString password;
        bool accepted;
    };
    // Only the exact password passes. A change of case, a leading or trailing space, or an empty
    // field all prompt "비밀번호가 틀립니다.".
    for (const Typed &t : {Typed{"Secret9", true}, Typed{"secret9", false}, Typed{"SECRET9", false},
                           Typed{"Secret9 ", false}, Typed{" Secret9", false}, Typed{"", false}}) {
        SCOPED_TRACE(t.password.toStdString());
        prompts.clear();
        TfrmFAH020 d(screen);
        d.EventNo = approved;
        d.UpjangCode = QStringLiteral("4001");
        d.KeySeq = QStringLiteral("1");
        bool stayed = false;
        modal_driver::withModal<TfrmFAH020>([&] { d.exec(); }, [&](TfrmFAH020 &open) {
            open.cmb_Sing->setCurrentIndex(1);
            QTest::keyClicks(open.edt_Pass, t.password);
            QTest::keyClick(&open, Qt::Key_F10);
            // A refused OK leaves the dialog open with its fields as typed, so the test closes it
            // with reject().
            stayed = open.isVisible();
            if (stayed) {
                EXPECT_EQ(open.cmb_Sing->currentIndex(), 1) << "the fields keep their values";
                EXPECT_EQ(open.edt_Pass->text(), t.password);
                open.reject();
            }
        });
        EXPECT_EQ(d.result() == QDialog::Accepted, t.accepted);
        EXPECT_EQ(stayed, !t.accepted);
        EXPECT_EQ(prompts.texts(), t.accepted ? QStringList{} : QStringList{"비밀번호가 틀립니다."});
    }
    // The remarks hold what FA015MS.REMARKS holds, in code page 949 bytes.
    TfrmFAH020 d(screen);
    // Each of the 210 Hangul characters takes 2 bytes in code page 949, 420 in all. The memo keeps
    // 400 bytes, which is 200 characters.
    typeText(d.Memo1, QString(210, QChar(0xAC00)));
    EXPECT_EQ(platform::cp949::byteLength(d.Memo1->text()), 400);
}

TEST_P(Fai020Screen, TheScreenSignsNothingWithoutAnAnswerOrAfterClose) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // rowBefore is what the row must still read after the two unfinished answers below.
    searchEvent(approved);
    const QStringList rowBefore = cells(screen->rgr_AddUpjang, {"업장확인", "자료상태", "확인자", "확인자 비고", "Sign_YN"});
    // OK with no sign-off choice (-1 keeps the empty combo) only prompts "결재구분을 선택하세요.".
    modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_AddUpjang, 0, QStringLiteral("결재")); },
                                        [&](TfrmFAH020 &d) { driveDialog(d, {-1, QStringLiteral("Secret9"), QStringLiteral("?"), true}); });
    EXPECT_EQ(prompts.texts(), QStringList{"결재구분을 선택하세요."});
    // Close (ok false) with a choice made, remarks typed and the right password still changes
    // nothing on the row.
    sign(screen->rgr_AddUpjang, 0, {0, QStringLiteral("Secret9"), QStringLiteral("닫음"), false});
    EXPECT_EQ(cells(screen->rgr_AddUpjang, {"업장확인", "자료상태", "확인자", "확인자 비고", "Sign_YN"}), rowBefore);
    EXPECT_TRUE(screen->signedRows(screen->rgr_AddUpjang).isEmpty());
}

TEST_P(Fai020Screen, ADoubleClickHandsTheEventToTheStatementUntilSignOffIsChosen) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    const QString signHint = QStringLiteral("[ 업장 확인은 해당 자료를 더블 클릭 하세요 ]");
    const QString statementHint = QStringLiteral("[ 업장 확인은 오른쪽 버튼의 결재를 선택하세요 ]");
    // statementHint is the text shown while a double-click opens the statement; signHint replaces
    // it once "결재" is chosen.
    searchEvent(approved);
    // The hint says what a double-click does now.
    EXPECT_TRUE(screen->lbl_Hint->isVisible());
    EXPECT_EQ(screen->lbl_Hint->text(), statementHint);
    doubleClick(screen->rgr_FB, 1);
    // A double-click on any line hands "FAS020:<event number>:단체 계약서" to the host.
    EXPECT_EQ(host->handed, QStringList{"FAS020:" + approved + ":단체 계약서"});
    choosePopup(screen->rgr_Sports, 0, QStringLiteral("계약서"));
    EXPECT_EQ(host->handed.size(), 2);
    EXPECT_EQ(screen->lbl_Hint->text(), statementHint);
    bool opened = false;
    // Choosing "결재" opens the dialog for that line's outlet and sequence. The mode switches even
    // though the dialog is rejected.
    modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_Marketing, 0, QStringLiteral("결재")); },
                                        [&](TfrmFAH020 &d) {
                                            opened = true;
                                            EXPECT_EQ(d.EventNo, approved);
                                            EXPECT_EQ(d.UpjangCode, "6002");
                                            EXPECT_EQ(d.KeySeq, "1");
                                            d.reject();
                                        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(screen->lbl_Hint->text(), signHint);
    // The choice lasts across Cancel and a new search: a double-click signs.
    QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
    searchEvent(approved);
    EXPECT_EQ(screen->lbl_Hint->text(), signHint);
    // After Cancel and a new search, a double-click opens the dialog for row 1 (outlet 1001,
    // sequence 2), and no third hand-over is made.
    modal_driver::withModal<TfrmFAH020>([&] { doubleClick(screen->rgr_Hotel, 1); }, [&](TfrmFAH020 &d) {
        EXPECT_EQ(d.UpjangCode, "1001");
        EXPECT_EQ(d.KeySeq, "2");
        d.reject();
    });
    EXPECT_EQ(host->handed.size(), 2);
}

TEST_P(Fai020Screen, AContractLoadedBeforeASignOffIsRefusedAtItsSave) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // loaded is the contract's ROW_VERSION before the screen saves anything.
    const QString loaded = value(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'"));
    searchEvent(approved);
    modal_driver::withModal<TfrmFAH020>([&] { choosePopup(screen->rgr_Marketing, 0, QStringLiteral("결재")); },
                                        [&](TfrmFAH020 &d) { driveDialog(d, {0, QStringLiteral("Secret9"), QString(), true}); });
    save();
    ASSERT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    // Saving the sign-off raises the contract's ROW_VERSION, so any screen still holding loaded
    // now holds a stale one.
    EXPECT_GT(value(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'")).toLongLong(), loaded.toLongLong());
    // The contract save of a screen that loaded the contract before.
    db::StoredProc p(db(), QStringLiteral("PR_FA010MS_01"));
    p.setParam(QStringLiteral("AEVENT_NO"), approved);
    p.setParam(QStringLiteral("AEVENT_NAME"), QStringLiteral("한빛전자 하계 워크숍"));
    p.setParam(QStringLiteral("AROW_VERSION"), loaded);
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
    p.exec();
    // The procedure answers with the conflict message in OUT_MESSAGE.
    EXPECT_TRUE(p.outputText(QStringLiteral("OUT_MESSAGE")).contains("다른 사용자가 이 연회계약을 먼저 변경했습니다"));
    // The sign-off is untouched by the refused save: the line keeps CONFIRM 1, and FA015MS joins
    // SIGN_YN "1" with SIGN_EMP_NO "10100040" into "110100040".
    EXPECT_EQ(value(QStringLiteral("SELECT CONFIRM FROM FA012MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 1")), "1");
    EXPECT_EQ(value(QStringLiteral("SELECT SIGN_YN || SIGN_EMP_NO FROM FA015MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '6002'")),
              "110100040");
}

// The cells of a workbook file: "row,col" -> text or number.
QMap<QString, QString> readWorkbook(const QString &path) {
    QFile f(path);
    QMap<QString, QString> out;
    // A file that cannot be opened gives an empty map, so every value() below reads "".
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray b = f.readAll();
    // The file is walked as records, each a 4-byte head (type, then body length, both
    // little-endian) and a body. The loop stops once fewer than 4 bytes remain.
    for (int at = 0; at + 4 <= b.size();) {
        const quint16 type = qFromLittleEndian<quint16>(b.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(b.constData() + at + 2);
        const char *d = b.constData() + at + 4;
        // The key is the body's first two 16-bit fields, as "row,col".
        const QString key = QStringLiteral("%1,%2").arg(qFromLittleEndian<quint16>(d)).arg(qFromLittleEndian<quint16>(d + 2));
        // Type 0x0204 bodies hold a byte count at offset 6 and that many code page 949 bytes from
        // offset 8. Type 0x0203 bodies hold a little-endian double at offset 6, written with no
        // decimals, so 3.0 reads "3". Other records are only stepped over.
        if (type == 0x0204)
            out[key] = platform::cp949::decode(QByteArray(d + 8, qFromLittleEndian<quint16>(d + 6)));
        else if (type == 0x0203)
            out[key] = QString::number(qFromLittleEndian<double>(d + 6), 'f', 0);
        at += 4 + length;
    }
    return out;
}

TEST_P(Fai020Screen, ExcelWritesTheOutletSectionAndNothingAfterAnEventSearch) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    searchEvent(approved);
    // After an event search, Excel asks nothing and writes nothing.
    QTest::mouseClick(screen->bbtExcel, Qt::LeftButton);
    EXPECT_TRUE(prompts.empty());
    QTest::keyClick(screen->bbtCancel, Qt::Key_F8);
    // The event field must be emptied, or it keeps the outlet group locked and the outlet search
    // cannot run.
    typeInto(screen->wedt_Event_No, QString());

    keepContractDemoLines();
    searchOutlet(QStringLiteral("1001"));
    const QString path = home.filePath(QStringLiteral("rooms.xls"));
    // The recorder answers the save dialog with path and "No" to the question that follows, so
    // nothing is opened.
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(screen->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults(), QStringList{"FAI020"});
    EXPECT_EQ(prompts.lastText(), "저장한 Excel 파일을 불러올까요?");
    const auto book = readWorkbook(path);
    // Row 0 holds the title and row 2 the column headers; the grid's rows start at row 3, so grid
    // row r is sheet row r+3.
    EXPECT_EQ(book.value("0,0"), "업장 확인");
    EXPECT_EQ(book.value("2,0"), "업장확인");
    EXPECT_EQ(book.value("2,9"), "입실일자");
    Grid *g = screen->rgr_Hotel;
    ASSERT_EQ(g->rowCount(), 3);
    for (int r = 0; r < g->rowCount(); ++r) {
        // Columns 6, 8 and 14 of the sheet hold the grid's 연회번호, 순번 and 객실수. Numbers compare as
        // text through the no-decimal formatting of readWorkbook.
        EXPECT_EQ(book.value(QStringLiteral("%1,6").arg(r + 3)), g->cell(r, "연회번호"));
        EXPECT_EQ(book.value(QStringLiteral("%1,8").arg(r + 3)), g->cell(r, "순번"));
        EXPECT_EQ(book.value(QStringLiteral("%1,14").arg(r + 3)), g->cell(r, "객실수"));
    }
    EXPECT_TRUE(prompts.opened().isEmpty());
}

PILO_DB_TEST_SUITE(Fai020Screen);

} // namespace fai020_screen_test
