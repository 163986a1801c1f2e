// The group points screens driven by keys and clicks on both engines: the
// balances (a negative one shown), new uses numbered under the lock, the
// panel that writes only into new uses, a removed use gone, refusals that
// write nothing, a use beyond the balance asked about, and FFS330's report
// windows at the loopback report server; two workstations drawing use
// numbers at once.
#include "customers/ffi310_group_points.h"

#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/lookup_driver.h"

#include <QDir>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

namespace ffi310_test {

using namespace customers_test;
using customers::TfrmFFI310;
using customers::TfrmFFS330;

// The confirmation text shown before a save; tests compare recorded prompts with it, and
// PointsRaceRecorder watches for it to run its hook.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");

// The helpers build on the CustomersTest fixture's show, retype, hotKey, prompts and db. The tests
// are TEST_P, so each one runs once for every parameter that the suite macro at the end registers.
class GroupPointsTest : public CustomersTest {
protected:
    // Shows the screen, types the group number and searches with F3. An empty group lists every
    // group, as the first test's five balances show. The pointer is returned so a call can wrap
    // the new screen directly.
    template <class Screen> Screen *searched(Screen *s, const QString &group = QString()) {
        show(s);
        retype(s->wedt_Member_No, group, false);
        hotKey(Qt::Key_F3);
        return s;
    }
    // Linear scan of the balance grid's first column. It returns -1 when the group is not listed,
    // and callers hand that result straight to clickRow or cell.
    static int balanceRow(TfrmFFI310 *s, const QString &group) {
        for (int r = 0; r < s->rgrGridPointSum->rowCount(); ++r)
            if (s->rgrGridPointSum->cell(r, 0) == group)
                return r;
        return -1;
    }
    // Each balance row is reduced to group|earned|used|balance, taken from columns 0, 3, 4 and 5;
    // columns 1 and 2 are left out of the comparison.
    static QStringList balances(TfrmFFI310 *s) {
        QStringList out;
        for (int r = 0; r < s->rgrGridPointSum->rowCount(); ++r) {
            QStringList cells = s->rgrGridPointSum->rowCells(r);
            // For example, 4000100300 earned 20000 and used 35000, so the row reads
            // 4000100300|20000|35000|-15000.
            out << QStringList{cells[0], cells[3], cells[4], cells[5]}.join(QLatin1Char('|'));
        }
        return out;
    }
    // New(F4), the banquet from its lookup, then the typed outlet, menu and points.
    void newUse(TfrmFFI310 *s, const QString &eventNo, const QString &outlet, const QString &menu,
                const QString &points) {
        // F4 acts on the focused grid, so the use grid takes focus first for the new row to be
        // added there.
        s->rgrGrid->setFocus();
        hotKey(Qt::Key_F4);
        // Confirms that F4 really left a fresh, unsaved row current before anything is typed into
        // it.
        ASSERT_TRUE(s->rgrGrid->rowFresh(s->rgrGrid->currentRow()));
        // An empty banquet number skips the lookup entirely and leaves the banquet unset; the
        // refusal test relies on this for its first case.
        if (!eventNo.isEmpty())
            lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_EventNo, Qt::LeftButton); },
                                      [&](app::TfrmFAH010 &d) {
                                          // Inside the lookup dialog the number is typed, Return
                                          // runs the search, and the matching row is chosen, which
                                          // closes the dialog.
                                          d.edtR_Help_Form->setText(eventNo);
                                          QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
                                          lookup_driver::choose(d, eventNo);
                                      });
        // After the dialog closes, the screen is made active again, with a wait of up to 2000 ms,
        // so that the following keystrokes reach its fields.
        QApplication::setActiveWindow(s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        // Outlet, menu and points are typed in that order; an empty string leaves that field blank
        // for the refusal cases.
        retype(s->edt_upjang_code, outlet);
        retype(s->edt_menu_code, menu);
        retype(s->edt_PointAmt, points);
    }
    // Each stored use of the group becomes one row string of its five columns joined by |.
    // Ordering by EVENT_NO and SEQ_NO keeps list comparisons stable.
    QStringList uses(const QString &group) {
        return rowsOf(db(), QStringLiteral("SELECT EVENT_NO, SEQ_NO, UPJANG_CODE, MENU_CODE, POINT_AMT FROM FF020MS "
                                           "WHERE MEMBER_NO = '%1' ORDER BY EVENT_NO, SEQ_NO")
                                .arg(group));
    }
};

// The fixture's earnings less its uses give each balance. The third group used more than it
// earned, and the minus sign must reach the grid.
TEST_P(GroupPointsTest, BalancesAreEarnedLessUsedAndANegativeOneShows) {
    TfrmFFI310 *s = searched(new TfrmFFI310);
    EXPECT_EQ(balances(s), (QStringList{QStringLiteral("4000100100|300000|50000|250000"),
                                        QStringLiteral("4000100200|150000|53000|97000"),
                                        QStringLiteral("4000100300|20000|35000|-15000"),
                                        QStringLiteral("4000100701|120000|35000|85000"),
                                        QStringLiteral("4000100702|30000|10000|20000")}));
    // The first group's earnings and uses follow the selection.
    clickRow(s->rgrGridPointSum, balanceRow(s, QStringLiteral("4000100200")));
    // Selecting 4000100200 fills the earnings grid with its one banquet and the use grid with its
    // two stored uses.
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1);
    EXPECT_EQ(s->rgrGridDetail->cell(0, 3), QStringLiteral("대한건설 추계 워크숍"));
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFFI310::UseOutletName), QStringLiteral("한식당"));
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFFI310::UseMenuName), QStringLiteral("한정식 A코스"));

    // A group number that earned nothing lists nothing.
    prompts.clear();
    // The screen is reset with F8 before a group number that has no earnings is searched.
    hotKey(Qt::Key_F8);
    retype(s->wedt_Member_No, QStringLiteral("4000999999"), false);
    hotKey(Qt::Key_F3);
    // The no-data prompt is the only expected effect, and the balance grid is left empty.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("데이타가 존재하지 않습니다."));
    EXPECT_EQ(s->rgrGridPointSum->rowCount(), 0);
}

// The group already has uses numbered 1 and 2 for this banquet. A new use therefore shows 3, and a
// second one counts the pending 3 and shows 4.
TEST_P(GroupPointsTest, TwoNewUsesOfOneBanquetAreStoredAsTheNextNumbersAndTheListsAreReadAgain) {
    const QString group = QStringLiteral("4000100200"), ev = QStringLiteral("4126090001");
    TfrmFFI310 *s = searched(new TfrmFFI310, group);
    newUse(s, ev, QStringLiteral("3001"), QStringLiteral("F1002"), QStringLiteral("1000"));
    EXPECT_EQ(s->wlbl_Event_No->text(), QStringLiteral("대한건설 추계 워크숍"));
    EXPECT_EQ(s->lbl_upjang_name->text(), QStringLiteral("한식당"));
    EXPECT_EQ(s->lbl_menu_name->text(), QStringLiteral("한정식 B코스"));
    // The next number after the stored 1 and 2, shown before anything is saved.
    EXPECT_EQ(s->edt_SeqNo->text(), QStringLiteral("3"));
    newUse(s, ev, QStringLiteral("3002"), QStringLiteral("F2001"), QStringLiteral("2500"));
    EXPECT_EQ(s->edt_SeqNo->text(), QStringLiteral("4"));   // after the pending one
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    // Exactly one prompt, the save question; no shortfall question, because 3500 points fit in the
    // 97000 balance.
    EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    // Both pending uses are stored under the numbers they showed, after the two stored ones.
    EXPECT_EQ(uses(group), (QStringList{QStringLiteral("4126090001|1|3001|F1001|45000"),
                                        QStringLiteral("4126090001|2|4001|A1001|8000"),
                                        QStringLiteral("4126090001|3|3001|F1002|1000"),
                                        QStringLiteral("4126090001|4|3002|F2001|2500")}));
    // The new row is stamped with the save date the fixture expects.
    EXPECT_EQ(value(QStringLiteral("SELECT SAVE_DATE FROM FF020MS WHERE MEMBER_NO = '4000100200' AND SEQ_NO = 4")),
              QStringLiteral("20261215"));
    // Read again, the group still selected.
    EXPECT_EQ(s->selectedGroup(), group);
    EXPECT_EQ(s->rgrGrid->rowCount(), 4);
    // After the save the balance is read again: 97000 - 1000 - 2500 = 93500.
    EXPECT_EQ(s->rgrGridPointSum->cell(balanceRow(s, group), 5), QStringLiteral("93500"));
}

// A new use typed for one group is not dropped by a click on another group
// in the balance list: the user is asked, and may stay, save it or drop it.
TEST_P(GroupPointsTest, ANewUseTypedForOneGroupIsAskedAboutBeforeAnotherGroupIsShown) {
    // The three-way question asked when a typed use would be left by switching groups. Stay, Save
    // and Discard are scripted through answerChoice.
    const QString question = QStringLiteral(
        "입력 중인 포인트 사용 내역이 저장되지 않았습니다.\r저장하시겠습니까?\r(아니요: 입력한 내용을 버리고 다른 단체를 봅니다)");
    const QString first = QStringLiteral("4000100200"), second = QStringLiteral("4000100100");
    // Snapshots of both groups' stored uses, so later checks can prove what was or was not
    // written.
    const QStringList storedFirst = uses(first), storedSecond = uses(second);
    TfrmFFI310 *s = searched(new TfrmFFI310);
    clickRow(s->rgrGridPointSum, balanceRow(s, first));
    ASSERT_EQ(s->selectedGroup(), first);

    // New(F4) with nothing typed yet is no use: the other group shows at once.
    s->rgrGrid->setFocus();
    // A fresh row with nothing typed counts as no pending use, so the next group switch must not
    // prompt.
    hotKey(Qt::Key_F4);
    prompts.clear();
    clickRow(s->rgrGridPointSum, balanceRow(s, second));
    // On failure the prompts that were shown are printed, joined by /.
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(s->selectedGroup(), second);
    clickRow(s->rgrGridPointSum, balanceRow(s, first));
    ASSERT_EQ(s->selectedGroup(), first);

    newUse(s, QStringLiteral("4126090001"), QStringLiteral("3001"), QStringLiteral("F1002"), QStringLiteral("1000"));
    // Remembered so the Stay branch can be checked to return to the same typed row.
    const int typedRow = s->rgrGrid->currentRow();

    // Stay: the list goes back to the group, the use as typed.
    prompts.clear();
    // Stay keeps the first group selected in both grids, and the typed outlet and points stay in
    // the row and the panel.
    prompts.answerChoice(platform::SaveChoice::Stay);
    clickRow(s->rgrGridPointSum, balanceRow(s, second));
    EXPECT_EQ(prompts.texts(), QStringList{question});
    EXPECT_EQ(s->selectedGroup(), first);
    EXPECT_EQ(s->rgrGridPointSum->currentRow(), balanceRow(s, first));
    EXPECT_EQ(s->rgrGrid->currentRow(), typedRow);
    EXPECT_EQ(s->rgrGrid->cell(typedRow, TfrmFFI310::UseOutlet), QStringLiteral("3001"));
    EXPECT_EQ(s->rgrGrid->cell(typedRow, TfrmFFI310::UsePoints), QStringLiteral("1000"));
    EXPECT_EQ(s->edt_PointAmt->text(), QStringLiteral("1000"));
    // Answering Stay writes nothing.
    EXPECT_EQ(uses(first), storedFirst);

    // Discard: the typed use is gone, nothing is written and the other group
    // shows; there is nothing left to save.
    prompts.clear();
    // Discard switches groups and drops the typed row without any write.
    prompts.answerChoice(platform::SaveChoice::Discard);
    clickRow(s->rgrGridPointSum, balanceRow(s, second));
    EXPECT_EQ(prompts.texts(), QStringList{question});
    EXPECT_EQ(s->selectedGroup(), second);
    // The use grid now lists exactly the second group's stored uses.
    EXPECT_EQ(s->rgrGrid->rowCount(), storedSecond.size());
    EXPECT_EQ(uses(first), storedFirst);
    prompts.clear();
    hotKey(Qt::Key_F2);
    // A save right after the discard finds nothing changed, which proves the discarded row is gone
    // rather than hidden.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("변경된 데이타가 존재하지 않습니다.")});

    // Save: stored (the save question is not asked again), then the other
    // group shows, its balance as stored.
    clickRow(s->rgrGridPointSum, balanceRow(s, first));
    // Back on the first group to type the same use again, this time for the Save branch.
    ASSERT_EQ(s->selectedGroup(), first);
    newUse(s, QStringLiteral("4126090001"), QStringLiteral("3001"), QStringLiteral("F1002"), QStringLiteral("1000"));
    prompts.clear();
    // Save stores the use inside the switch without asking the save question again; the only
    // prompt is the switch question.
    prompts.answerChoice(platform::SaveChoice::Save);
    clickRow(s->rgrGridPointSum, balanceRow(s, second));
    EXPECT_EQ(prompts.texts(), QStringList{question});
    // The use takes number 3, because the discarded use consumed no number.
    EXPECT_EQ(uses(first), storedFirst + QStringList{QStringLiteral("4126090001|3|3001|F1002|1000")});
    EXPECT_EQ(s->selectedGroup(), second);
    EXPECT_EQ(s->rgrGrid->rowCount(), storedSecond.size());
    // The first group's balance is read again after the save: 97000 - 1000 = 96000.
    EXPECT_EQ(s->rgrGridPointSum->cell(balanceRow(s, first), 5), QStringLiteral("96000"));
    // The status line carries the saved message.
    EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));

    // A use the save refuses (no menu) keeps the group and what was typed.
    newUse(s, QStringLiteral("4126090001"), QStringLiteral("3001"), QString(), QStringLiteral("500"));
    prompts.clear();
    prompts.answerChoice(platform::SaveChoice::Save);
    clickRow(s->rgrGridPointSum, balanceRow(s, first));
    // The switch question comes first, then the save's refusal message for the missing menu.
    EXPECT_EQ(prompts.texts(), (QStringList{question, QStringLiteral("메뉴를 선택하세요.")}));
    EXPECT_EQ(s->selectedGroup(), second);
    EXPECT_EQ(s->edt_PointAmt->text(), QStringLiteral("500"));
    // The refused save leaves the second group's stored uses untouched.
    EXPECT_EQ(uses(second), storedSecond);
}

// A stored use shown in the panel cannot be edited. F9 followed by F2 deletes it from the table
// and from the grid.
TEST_P(GroupPointsTest, ASavedUseFillsThePanelReadOnlyAndARemovedUseIsGone) {
    const QString group = QStringLiteral("4000100200");
    TfrmFFI310 *s = searched(new TfrmFFI310, group);
    // Row 1 is the second stored use, whose menu is A1001 and whose points are 8000.
    clickRow(s->rgrGrid, 1);
    EXPECT_EQ(s->edt_menu_code->text(), QStringLiteral("A1001"));
    EXPECT_EQ(s->edt_PointAmt->text(), QStringLiteral("8000"));
    // A stored use's points are read-only and its banquet lookup button is disabled, so only new
    // uses can be written from the panel.
    EXPECT_TRUE(s->edt_PointAmt->isReadOnly());
    EXPECT_FALSE(s->bbt_EventNo->isEnabled());
    // The keystrokes must not reach the grid cell, which still reads 8000.
    retype(s->edt_PointAmt, QStringLiteral("1"));   // typing into a read-only field
    EXPECT_EQ(s->rgrGrid->cell(1, TfrmFFI310::UsePoints), QStringLiteral("8000"));
    hotKey(Qt::Key_F2);
    // Since nothing reached the row, F2 reports that nothing changed.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("변경된 데이타가 존재하지 않습니다."));

    prompts.clear();
    // Two Yes answers are scripted: one for the delete question and one for the save question, in
    // that order.
    prompts.answerYes(2);
    s->rgrGrid->setFocus();
    // F9 acts on the focused use grid and marks its current row, the 8000 use, for deletion; F2
    // then writes the deletion.
    hotKey(Qt::Key_F9);
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("현재 자료를 삭제하시겠습니까?"), kSaveQuestion}));
    // Only use number 1 remains stored, and the grid shows one row.
    EXPECT_EQ(uses(group), QStringList{QStringLiteral("4126090001|1|3001|F1001|45000")});
    EXPECT_EQ(s->rgrGrid->rowCount(), 1);
}

TEST_P(GroupPointsTest, AnIncompleteUseIsRefusedAndNothingIsWritten) {
    const QString group = QStringLiteral("4000100200");
    // Each case leaves out or spoils exactly one field. The message is the single refusal that
    // both the screen and the procedure must give. Non-numeric, zero and negative points share one
    // message.
    const struct Case {
        const char *event, *outlet, *menu, *points, *message;
    } cases[] = {
        {"", "3001", "F1001", "100", "연회번호를 선택하세요."},
        {"4126090001", "", "F1001", "100", "영업장을 선택하세요."},
        {"4126090001", "3001", "", "100", "메뉴를 선택하세요."},
        {"4126090001", "3001", "F1001", "abc", "포인트를 확인하세요."},
        {"4126090001", "3001", "F1001", "0", "포인트를 확인하세요."},
        {"4126090001", "3001", "F1001", "-5", "포인트를 확인하세요."},
    };
    const QStringList before = uses(group);
    for (const Case &c : cases) {
        // A new screen for each case, so a refused pending row from the previous case does not
        // carry over.
        TfrmFFI310 *s = searched(new TfrmFFI310, group);
        newUse(s, QString::fromUtf8(c.event), QString::fromUtf8(c.outlet), QString::fromUtf8(c.menu),
               QString::fromUtf8(c.points));
        prompts.clear();
        hotKey(Qt::Key_F2);
        // The points string is printed to name the failing case.
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)}) << c.points;
        EXPECT_EQ(uses(group), before);
        // What was typed stays.
        EXPECT_EQ(s->edt_PointAmt->text(), QString::fromUtf8(c.points));

        // The procedure refuses the same.
        db::StoredProc p(db(), QStringLiteral("PR_FF020MS_01"));
        // The same refusal is checked at the procedure, called directly with edit status 2, which
        // is the status the concurrency tests use to add a use.
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.setParam(QStringLiteral("AMEMBER_NO"), group);
        p.setParam(QStringLiteral("AEVENT_NO"), QString::fromUtf8(c.event));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QString::fromUtf8(c.outlet));
        p.setParam(QStringLiteral("AMENU_CODE"), QString::fromUtf8(c.menu));
        p.setParam(QStringLiteral("APOINT_AMT"), QString::fromUtf8(c.points));
        // exec must throw. Accepting the use is a test failure, and the thrown message must equal
        // the screen's.
        try {
            p.exec();
            ADD_FAILURE() << "accepted " << c.points;
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // The procedure's refusal also leaves the stored uses unchanged.
        EXPECT_EQ(uses(group), before);
    }
}

// Group 4000100300 already stands at -15000. Using 100 more makes the shortfall 15,100, which the
// question names along with the group.
TEST_P(GroupPointsTest, AUseBeyondTheBalanceIsAskedAboutNamingTheShortfall) {
    const QString group = QStringLiteral("4000100300");
    TfrmFFI310 *s = searched(new TfrmFFI310, group);
    newUse(s, QStringLiteral("4126090002"), QStringLiteral("3001"), QStringLiteral("F1001"), QStringLiteral("100"));
    const QString question =
        QStringLiteral("미래교육청(4000100300)의 잔여 포인트가 15,100 포인트 부족합니다.\r부족한 채로 사용 내역을 저장하시겠습니까?");
    // Answering No to the shortfall question stops the save before the save question, and the
    // group keeps its single stored use.
    prompts.answerNo();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{question});
    EXPECT_EQ(uses(group).size(), 1);
    prompts.clear();
    // Yes twice: the shortfall question is asked again, then the save question.
    prompts.answerYes(2);
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{question, kSaveQuestion}));
    EXPECT_EQ(uses(group).size(), 2);
    // The group is the only one listed, so row 0 holds its balance: -15000 - 100 = -15100.
    EXPECT_EQ(s->rgrGridPointSum->cell(0, 5), QStringLiteral("-15100"));
}

TEST_P(GroupPointsTest, ChangesAndRemovalsOfUsesThatAreNotStoredAreRefused) {
    const struct Case {
        const char *status, *seq;
    } cases[] = {{"1", "9"}, {"3", "9"}, {"3", ""}, {"4", "1"}};
    for (const Case &c : cases) {
        db::StoredProc p(db(), QStringLiteral("PR_FF020MS_01"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QString::fromUtf8(c.status));
        p.setParam(QStringLiteral("AMEMBER_NO"), QStringLiteral("4000100200"));
        p.setParam(QStringLiteral("AEVENT_NO"), QStringLiteral("4126090001"));
        p.setParam(QStringLiteral("ASEQ_NO"), QString::fromUtf8(c.seq));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("3001"));
        p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("F1001"));
        p.setParam(QStringLiteral("APOINT_AMT"), QStringLiteral("10"));
        EXPECT_THROW(p.exec(), db::DbError) << c.status << c.seq;
    }
    // None of the refused calls changed the group's two stored uses.
    EXPECT_EQ(uses(QStringLiteral("4000100200")).size(), 2);
}

TEST_P(GroupPointsTest, ThePreviewOpensAWindowPerPressWithTheSelectedGroup) {
    // A loopback HTTP server whose fallback response answers every path, so any report request
    // gets a page.
    test_support::HttpServer server;
    ASSERT_TRUE(server.start());
    test_support::HttpServer::Response page;
    page.body = QStringLiteral("<p>보고서</p>").toUtf8();
    server.setFallback(page);
    // Appending ReportServerUrl to the ini file in the test home directory points the screen's
    // report requests at the loopback server.
    QFile ini(QDir(home.path()).filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[Server]\nReportServerUrl=%1\n").arg(server.baseUrl()).toUtf8());
    ini.close();

    auto *s = show(new TfrmFFS330);
    // FFS330 only views: preview stays off until a search, and it has no save, add or register
    // panel.
    EXPECT_FALSE(s->bbtPreview->isEnabled());
    EXPECT_TRUE(s->bbtSave->isHidden());
    EXPECT_TRUE(s->bbtAdd->isHidden());
    EXPECT_EQ(s->panRegister, nullptr);
    retype(s->wedt_Member_No, QStringLiteral("4000100200"), false);
    hotKey(Qt::Key_F3);
    ASSERT_TRUE(s->bbtPreview->isEnabled());
    // The contracting staff member and the banquet's contact.
    EXPECT_EQ(s->rgrGridDetail->cell(0, 7), QStringLiteral("오대리"));
    // Each press must send a new request; waitForRequests(press) waits until that many have
    // arrived, and the last one is checked.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
        ASSERT_TRUE(server.waitForRequests(press));
        EXPECT_EQ(server.requests().last().path, QStringLiteral("/REPORT/단체관리/단체포인트정보조회.mrd"));
        // The rp query item, fully decoded, carries the selected group in brackets.
        EXPECT_EQ(server.requests().last().query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded),
                  QStringLiteral("/rp [4000100200]"));
    }
    // Counts the visible FFR330 report windows and closes each one so none outlives the test. Two
    // presses must give two windows rather than one reused window.
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<customers::TfrmFFR330 *>(w) && w->isVisible()) {
            ++windows;
            w->close();
        }
    EXPECT_EQ(windows, 2);
}

// Two workstations adding uses of one banquet at the same moment, each save
// two uses in its own transaction: every use is stored under a number of
// its own, none written over another.
TEST_P(GroupPointsTest, TwoWorkstationsAddingUsesAtOnceGetNumbersOfTheirOwn) {
    const QString group = QStringLiteral("4000100200"), ev = QStringLiteral("4126090001");
    // Saves per workstation; each save writes two uses inside one transaction.
    constexpr int kSaves = 10;
    // Both threads wait at the latch after connecting, so their saves begin together.
    std::latch start(2);
    // Each slot is written only by its own thread and read after both joins; an empty slot means
    // no exception.
    QString failures[2];
    auto run = [&](int station) {
        try {
            // Each thread opens its own connection, so the two act as separate sessions.
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            for (int save = 0; save < kSaves; ++save) {
                // The transaction spans both uses of one save, so the procedure's number lock is
                // held until commit.
                db::Transaction t(c);   // as the screen's save begins it
                for (int use = 0; use < 2; ++use) {
                    db::StoredProc p(c, QStringLiteral("PR_FF020MS_01"));
                    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
                    p.setParam(QStringLiteral("AMEMBER_NO"), group);
                    p.setParam(QStringLiteral("AEVENT_NO"), ev);
                    // The procedure draws the number itself, so the passed 1 must not decide where
                    // the use lands.
                    p.setParam(QStringLiteral("ASEQ_NO"), QStringLiteral("1"));   // not used
                    p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("3001"));
                    p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("F1002"));
                    // Points naming the workstation, the save and the use.
                    p.setParam(QStringLiteral("APOINT_AMT"), QString::number((station + 1) * 1000 + save * 10 + use));
                    p.exec();
                }
                t.commit();
            }
        } catch (const std::exception &e) {
            // Any std::exception is kept as text, so the failure is reported on the main thread
            // instead of leaving the thread function.
            failures[station] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());

    const QStringList stored = uses(group);
    // Two stored uses plus 2 stations × 2 uses × 10 saves = 42.
    ASSERT_EQ(stored.size(), 2 + 2 * 2 * kSaves);
    QStringList expectedPoints{QStringLiteral("45000"), QStringLiteral("8000")}, points;
    for (int station = 0; station < 2; ++station)
        for (int save = 0; save < kSaves; ++save)
            for (int use = 0; use < 2; ++use)
                expectedPoints << QString::number((station + 1) * 1000 + save * 10 + use);
    for (int i = 0; i < stored.size(); ++i) {
        const QStringList f = stored.at(i).split(QLatin1Char('|'));
        // All rows share one banquet and are ordered by number, so row i must hold number i + 1; a
        // gap or a repeat shows up here.
        EXPECT_EQ(f.at(1), QString::number(i + 1)) << "numbers 1.. without a gap or a repeat";
        points << f.at(4);
    }
    // The two stored uses as they were; each new one once.
    EXPECT_EQ(stored.at(0), QStringLiteral("4126090001|1|3001|F1001|45000"));
    EXPECT_EQ(stored.at(1), QStringLiteral("4126090001|2|4001|A1001|8000"));
    // Both lists are sorted as strings so they compare as multisets: every generated points value
    // must be stored exactly once.
    points.sort();
    expectedPoints.sort();
    EXPECT_EQ(points, expectedPoints);
    // A save's two uses stand next to each other: the number is held to the commit.
    for (int i = 2; i < stored.size(); i += 2) {
        const qint64 first = stored.at(i).split(QLatin1Char('|')).at(4).toLongLong();
        EXPECT_EQ(stored.at(i + 1).split(QLatin1Char('|')).at(4).toLongLong(), first + 1) << qPrintable(stored.at(i));
    }
}


// Two clerks each use 200,000 of the 250,000 of one group at once, both
// having seen the 250,000: the group's balance is re-read under its lock in
// the save, so the second finds it moved and is stopped; asked again, it is
// stored with the shortfall the user agreed to.
const QString kBalanceMoved = QStringLiteral("잔여 포인트가 그 사이에 변경되었습니다. 다시 확인하세요.");

TEST_P(GroupPointsTest, TwoClerksUsingMostOfABalanceAtOnceCannotBothPassTheQuestion) {
    const QString group = QStringLiteral("4000100100");
    // Precondition: earnings less uses for 4000100100 is 250000.
    ASSERT_EQ(cell(db(), QStringLiteral("SELECT (SELECT SUM(POINT_AMT) FROM FF010MS WHERE MEMBER_NO = '4000100100') - "
                                        "(SELECT SUM(POINT_AMT) FROM FF020MS WHERE MEMBER_NO = '4000100100') FROM DUAL")),
              QStringLiteral("250000"));
    // Adds one 200000-point use. ABALANCE passes the balance the clerk saw, which the procedure
    // checks against the balance it reads under the group's lock.
    const auto use = [&](db::Connection &c, const QString &seen) {
        db::StoredProc p(c, QStringLiteral("PR_FF020MS_01"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.setParam(QStringLiteral("AMEMBER_NO"), group);
        p.setParam(QStringLiteral("AEVENT_NO"), QStringLiteral("4126090001"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("3001"));
        p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("F1001"));
        p.setParam(QStringLiteral("APOINT_AMT"), QStringLiteral("200000"));
        p.setParam(QStringLiteral("ABALANCE"), seen);
        p.exec();
    };
    std::latch start(2);
    // Each clerk's outcome is either saved or the DbError message; each slot is written only by
    // its own thread.
    QString results[2];
    auto run = [&](int clerk) {
        try {
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            db::Transaction t(c);
            // Both clerks saw 250000, but only one can find it unchanged under the lock.
            use(c, QStringLiteral("250000"));
            // Long enough for the other clerk to reach the lock meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            t.commit();
            results[clerk] = QStringLiteral("saved");
        } catch (const db::DbError &e) {
            results[clerk] = e.message();
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    // Sorting makes the check independent of which clerk won.
    QStringList outcome{results[0], results[1]};
    outcome.sort();
    EXPECT_EQ(outcome, (QStringList{QStringLiteral("saved"), kBalanceMoved})) << outcome.join(" / ").toStdString();
    const QString balance = QStringLiteral("SELECT (SELECT SUM(POINT_AMT) FROM FF010MS WHERE MEMBER_NO = '4000100100') - "
                                           "(SELECT SUM(POINT_AMT) FROM FF020MS WHERE MEMBER_NO = '4000100100') FROM DUAL");
    // Only the winner's use is stored: 250000 - 200000 = 50000.
    EXPECT_EQ(cell(db(), balance), QStringLiteral("50000"));
    // Asked again with the balance as it is now, the clerk agrees.
    {
        db::Transaction t(db());
        // Passing the balance as it stands now, 50000, lets the use through even though it leaves
        // a shortfall.
        use(db(), QStringLiteral("50000"));
        t.commit();
    }
    // 50000 - 200000 = -150000.
    EXPECT_EQ(cell(db(), balance), QStringLiteral("-150000"));
}

// The screen's side: another clerk's use lands between the question and the
// save; the save stops, rolls back whole and asks again naming the new
// shortfall. Declined, nothing of it is stored and the use stays pending.
class PointsRaceRecorder : public test_support::PromptRecorder {
public:
    // The base recorder is built with Unscripted::Fail, and answers come only from what each test
    // scripts.
    PointsRaceRecorder() : PromptRecorder(Unscripted::Fail) {}
    // Runs once, when the first save question is asked, so another session's use can land between
    // the question and the save's writes.
    std::function<void()> onFirstSaveQuestion;
    bool confirmYesNo(const QString &text) override {
        // The hook is moved out and cleared before it is called, so it cannot fire twice, even if
        // it causes another prompt.
        if (text == kSaveQuestion && onFirstSaveQuestion) {
            auto f = std::move(onFirstSaveQuestion);
            onFirstSaveQuestion = nullptr;
            f();
        }
        // The scripted answer still comes from the base recorder, after the hook has run.
        return PromptRecorder::confirmYesNo(text);
    }
};

TEST_P(GroupPointsTest, AUseWhoseBalanceMovedBeforeTheSaveIsAskedAboutAgain) {
    const QString group = QStringLiteral("4000100100");
    PointsRaceRecorder race;
    // The scope makes the screens prompt through this recorder for the rest of the test.
    test_support::PromptRecorder::Scope raceScope(race);
    TfrmFFI310 *s = searched(new TfrmFFI310, group);
    newUse(s, QStringLiteral("4126090001"), QStringLiteral("3001"), QStringLiteral("F1001"), QStringLiteral("200000"));
    // The other clerk commits a 200000 use on a separate connection, having seen 250000. This
    // moves the balance to 50000 after the screen's question.
    const auto otherClerk = [&] {
        std::unique_ptr<db::Connection> other = database().openAnother();
        db::Transaction t(*other);
        db::StoredProc p(*other, QStringLiteral("PR_FF020MS_01"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.setParam(QStringLiteral("AMEMBER_NO"), group);
        p.setParam(QStringLiteral("AEVENT_NO"), QStringLiteral("4126090001"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("3001"));
        p.setParam(QStringLiteral("AMENU_CODE"), QStringLiteral("F1002"));
        p.setParam(QStringLiteral("APOINT_AMT"), QStringLiteral("200000"));
        p.setParam(QStringLiteral("ABALANCE"), QStringLiteral("250000"));
        p.exec();
        t.commit();
    };
    // The question asked again names the new shortfall: 50000 - 200000 leaves 150,000 short. The
    // group name is read from BA040MS instead of being fixed in the test.
    const QString again = QStringLiteral("%1(4000100100)의 잔여 포인트가 150,000 포인트 부족합니다.\r"
                                         "부족한 채로 사용 내역을 저장하시겠습니까?")
                              .arg(cell(db(), QStringLiteral("SELECT MEMBER_NAME FROM BA040MS WHERE MEMBER_NO = '4000100100'")));
    // Counts only the screen's use, told apart from the other clerk's by menu F1001 and 200000
    // points.
    const auto mine = [&] {
        return cell(db(), QStringLiteral("SELECT COUNT(*) FROM FF020MS WHERE MEMBER_NO = '4000100100' AND MENU_CODE = 'F1001' "
                                         "AND POINT_AMT = 200000"));
    };

    // Script: Yes to the save question, with the hook firing first, then No when the shortfall
    // question is asked again.
    race.onFirstSaveQuestion = otherClerk;
    race.answerYes();
    race.answerNo();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(race.texts(), (QStringList{kSaveQuestion, again}));
    // The declined re-ask leaves nothing of the screen's save stored; the whole save was rolled
    // back.
    EXPECT_EQ(mine(), QStringLiteral("0"));
    EXPECT_EQ(s->rgrGrid->cell(s->rgrGrid->currentRow(), TfrmFFI310::UsePoints), QStringLiteral("200000"))
        << "the use typed stays, unsaved";

    race.clear();
    // On the second F2 the shortfall question comes first and the save question after it, and both
    // are answered Yes.
    race.answerYes(2);
    hotKey(Qt::Key_F2);
    EXPECT_EQ(race.texts(), (QStringList{again, kSaveQuestion}));
    EXPECT_EQ(mine(), QStringLiteral("1"));
    // Both 200000 uses are stored: 250000 - 400000 = -150000.
    EXPECT_EQ(s->rgrGridPointSum->cell(balanceRow(s, group), 5), QStringLiteral("-150000"));
}

// Registers the parameterized suite with the database parameters.
PILO_DB_TEST_SUITE(GroupPointsTest);

} // namespace ffi310_test
