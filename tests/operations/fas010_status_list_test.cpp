// The banquet status list on the demo database, driven with clicks and keys
// on both engines: the list's rows and columns, marketing confirmation from
// two workstations, the remarks and block-date panels, the acknowledgement
// of a team's changes and the pop-up's hand-overs.
#include "app/program_handover.h"
#include "db/stored_proc.h"
#include "operations/fas010_status_list.h"
#include "operations/fap010_status_print.h"
#include "operations/fas011_acknowledgement_dialog.h"
#include "tests/support/pdf_tools.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "schema/protect.h"
#include "tests/operations/operations_demo_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/all_kinds_contract.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/xls_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace fas010_status_list_test {
using operations::TfrmFAS010;
using operations::TfrmFAS011;
using operations_test::cell;
using platform::Grid;
using test_support::PromptRecorder;
using C = TfrmFAS010::Col;

using Host = operations_test::HandOverHost;

// Each test starts on one screen, opened in its own host window. Further screens, for a second
// workstation or another user, are appended to hosts, and app::InstallDb switches which connection
// they use.
class Fas010List : public operations_test::OperationsDemoTest {
protected:
    void SetUp() override {
        OperationsDemoTest::SetUp();
        if (IsSkipped())
            return;
        // The acknowledgement dialog later checks this password for 10100040.
        setPassword(QStringLiteral("10100040"), QStringLiteral("Secret9"));
        // The two event numbers are looked up by name once, for use in the list's cases.
        cancelled = eventNamed(QStringLiteral("한빛전자 신입사원 교육"));
        awaiting = eventNamed(QStringLiteral("미래교육청 교직원 연수"));
        screen = open();
    }
    void TearDown() override {
        // Hosts, and the screens inside them, are destroyed before the fixture's database is
        // installed again, since a test may leave another connection installed.
        hosts.clear();
        if (!IsSkipped())
            app::InstallDb(&db());
        OperationsDemoTest::TearDown();
    }
    TfrmFAS010 *open() {
        // Zero margins and a fixed 1024x746 size give every screen the same grid geometry for the
        // clicks to aim at.
        auto host = std::make_unique<Host>();
        auto *l = new QVBoxLayout(host.get());
        l->setContentsMargins(0, 0, 0, 0);
        auto *s = new TfrmFAS010(host.get());
        l->addWidget(s);
        host->resize(1024, 746);
        host->show();
        QApplication::setActiveWindow(host.get());
        // The host must be the active window before any click or key is sent to it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get(), 2000));
        QCoreApplication::processEvents();
        // The vector owns the host. front() stays the fixture's first screen and back() is the
        // most recently opened one.
        hosts.push_back(std::move(host));
        return s;
    }
    Host *host() { return hosts.front().get(); }
    // Searches every date; with the teams and the condition given.
    void search(TfrmFAS010 *s, QList<int> teams = {}, int condition = -1, bool coupon = false) {
        // A screen that is showing results is first cancelled back to its conditions so the search
        // fields can be changed.
        if (s->resultMode())
            QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        // Both dates are emptied so that every date is searched.
        for (auto *m : {s->med_Event_From_Date, s->med_Event_To_Date})
            m->setValue(QString());
        // Team boxes are set by index: a team is ticked exactly when its index is in teams, so an
        // empty list unticks them all.
        for (int i = 0; i < s->chk_Team.size(); ++i)
            s->chk_Team[i]->setChecked(teams.contains(i));
        s->chk_Coupon->setChecked(coupon);
        if (condition >= 0) {
            // The radio button is chosen as a user would choose it, by focus and then Space, and
            // the test checks that it took.
            s->rdo_Condition[condition]->setFocus();
            QTest::keyClick(s->rdo_Condition[condition], Qt::Key_Space);
            EXPECT_TRUE(s->rdo_Condition[condition]->isChecked());
        }
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int rowOf(TfrmFAS010 *s, const QString &eventNo) {
        for (int r = 0; r < s->RealGrid10->rowCount(); ++r)
            if (s->RealGrid10->cell(r, C::cEventNo) == eventNo)
                return r;
        return -1;
    }
    QStringList events(TfrmFAS010 *s) {
        QStringList out;
        for (int r = 0; r < s->RealGrid10->rowCount(); ++r)
            out << s->RealGrid10->cell(r, C::cEventNo);
        return out;
    }
    QPoint cellPoint(TfrmFAS010 *s, int row, int column, QTableView *&view) {
        // A record stands in two lines: a lower-line column is clicked in
        // the lower half of the column it stands under.
        Grid *g = s->RealGrid10;
        // For a lower-line column, the section used is the column standing above it. For example,
        // cMemberNo lies under cEventNo, so it is clicked near the bottom of cEventNo's cell.
        const int upper = g->upperColumn(column);
        const int section = upper >= 0 ? upper : column;
        // Sections left of frozenColumns are drawn in the frozen view when one exists, so the
        // click has to go to that viewport.
        view = section < g->frozenColumns() && g->frozenView() ? g->frozenView() : g->view();
        view->scrollTo(view->model()->index(row, section));
        const QRect r = view->visualRect(view->model()->index(row, section));
        // A point 3 pixels inside the bottom or top edge picks the lower or upper line of a
        // two-line record. A column with no partner line is clicked at its centre.
        if (upper >= 0)
            return {r.center().x(), r.bottom() - 3};
        if (g->lowerColumn(column) >= 0)
            return {r.center().x(), r.top() + 3};
        return r.center();
    }
    void click(TfrmFAS010 *s, int row, int column) {
        QTableView *v = nullptr;
        const QPoint at = cellPoint(s, row, column, v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    }
    void doubleClick(TfrmFAS010 *s, int row, int column) {
        QTableView *v = nullptr;
        const QPoint at = cellPoint(s, row, column, v);
        // A single click comes before the double-click, matching the press and release a real
        // double-click delivers first.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    }
    // Waits past the double-click interval so a click is handled as a single click and is not
    // paired with the next one.
    void waitClickTime() { QTest::qWait(QApplication::doubleClickInterval() + 150); }

    std::vector<std::unique_ptr<Host>> hosts;
    TfrmFAS010 *screen = nullptr;
    QString cancelled, awaiting;
};

TEST_P(Fas010List, TheListShowsEachBanquetsStateAmountsAndConditions) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // A line of the cancelled contract back in use: its amount shows, its total stays 0.
    db().execute(QStringLiteral("UPDATE FA011MS SET STATUS_CODE = 'Y' WHERE EVENT_NO = '%1'").arg(cancelled));
    search(screen);
    Grid *g = screen->RealGrid10;
    // With no team ticked, these team and remarks columns stay hidden.
    for (int c : {int(C::cHotel), int(C::cAmtHotel), int(C::cSports), int(C::cAmtMarketing), int(C::cRsvRemarks)})
        EXPECT_FALSE(g->visibleColumns().contains(c)) << c;
    EXPECT_EQ(g->frozenColumns(), 4);
    // Each record in two lines: the event over its group, a team's state over its amount.
    const QList<std::pair<int, int>> pairs = {{C::cDateFrom, C::cFinishDate}, {C::cEventNo, C::cMemberNo},
                                              {C::cEventName, C::cMemberName}, {C::cHotel, C::cAmtHotel},
                                              {C::cGolf, C::cAmtGolf}, {C::cMarketing, C::cAmtMarketing}};
    // Each pair is an upper column and the column drawn under it in the same record.
    for (const auto &[upper, lower] : pairs)
        EXPECT_EQ(g->lowerColumn(upper), lower) << upper;
    EXPECT_EQ(g->bandCaption(C::cRoomState), "예약상태값");
    EXPECT_TRUE(g->bandCaption(C::cDateFrom).isEmpty());

    // All three contracts must be listed for the row checks below to mean anything.
    const int a = rowOf(screen, approved), x = rowOf(screen, cancelled), q = rowOf(screen, quotation);
    ASSERT_GE(a, 0);
    ASSERT_GE(x, 0);
    ASSERT_GE(q, 0);
    const auto row = [&](int r, QList<int> cs) {
        QStringList out;
        for (int c : cs)
            out << g->cell(r, c);
        return out.join('|');
    };
    const QList<int> shown = {C::cMarket, C::cDataState, C::cApproval, C::cMemberName, C::cTerm, C::cCount, C::cSales};
    EXPECT_EQ(row(a, shown), "N|정상|최팀장|한빛전자|2027-07-07 ~ 2027-07-09|125|박판촉");
    EXPECT_EQ(row(q, {C::cApproval, C::cBlockState, C::cBlockDate}), "객실블럭|블럭완료|20270205");
    EXPECT_EQ(row(a, {C::cBlockState, C::cRoomState}), "예약완료|[객실변경]");
    // Amounts of the lines in use: seminar 1,200,000; sports 45,000 x 60 + 12,000 x 125;
    // ancillary 7,000 x 120; food 50,000 x 125 + 30,000 x 120; golf 2,500,000; rooms 13,600,000.
    EXPECT_EQ(row(a, {C::cAmtMarketing, C::cAmtSports, C::cAmtAddUpjang, C::cAmtFB, C::cAmtGolf, C::cAmtHotel, C::cTotal}),
              "1200000|4200000|840000|9850000|2500000|13600000|32190000");
    // The 합계 of 32,190,000 checked above is 1,200,000 + 4,200,000 + 840,000 + 9,850,000 +
    // 2,500,000 + 13,600,000. A cancelled contract shows its rooms amount but a 합계 of 0.
    EXPECT_EQ(row(x, {C::cDataState, C::cAmtHotel, C::cTotal}), "취소|3000000|0");
    EXPECT_EQ(row(rowOf(screen, settled), {C::cDataState, C::cFinishDate}), "마감|20261205");

    struct Case {
        QList<int> teams;
        int condition;
        bool coupon;
        QStringList in, out;
    };
    // Condition indexes pick the radio buttons in order. -1 leaves whichever radio button the
    // previous case chose, so the coupon case runs with condition 4 still set. Condition 4 lists
    // no event that must appear.
    const QList<Case> cases = {
        {{0}, 0, false, {cancelled}, {approved, quotation}},
        {{}, 1, false, {quotation, awaiting}, {approved, cancelled, settled}},
        {{}, 2, false, {awaiting}, {quotation, approved}},
        {{}, 3, false, {approved, settled}, {cancelled, quotation}},
        {{}, 4, false, {}, {approved, awaiting}},
        {{}, -1, true, {awaiting, settled}, {approved, quotation}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        search(screen, c.teams, c.condition, c.coupon);
        const QStringList listed = events(screen);
        for (const QString &e : c.in)
            EXPECT_TRUE(listed.contains(e)) << e.toStdString();
        for (const QString &e : c.out)
            EXPECT_FALSE(listed.contains(e)) << e.toStdString();
    }
    // Rooms ticked: its columns and "예약비고" show, the others stay hidden.
    search(screen, {0});
    EXPECT_TRUE(g->visibleColumns().contains(C::cHotel));
    EXPECT_TRUE(g->visibleColumns().contains(C::cAmtHotel));
    EXPECT_TRUE(g->visibleColumns().contains(C::cRsvRemarks));
    EXPECT_FALSE(g->visibleColumns().contains(C::cGolf));
    EXPECT_EQ(g->cell(rowOf(screen, approved), C::cHotel), "확인");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

// The expected figures come from kAllKinds, the same record that inserts the contract, so the data
// and its sums stay together.
TEST_P(Fas010List, EachTeamsPlannedAmountIsItsLinesInUseByTheContractsRule) {
    // Rooms by their line total (4 rooms x 3 nights over a weekend, 3 x 2),
    // golf, the outlet kinds unit price x persons, seminar; lines withdrawn
    // stay out. The list and its print agree.
    test_support::insertAllKindsContract(db());
    search(screen);
    const int r = rowOf(screen, test_support::kAllKinds.eventNo);
    ASSERT_GE(r, 0);
    const auto &k = test_support::kAllKinds;
    const auto row = [&](int at, QList<int> cs) {
        QStringList out;
        for (int c : cs)
            out << screen->RealGrid10->cell(at, c);
        return out.join('|');
    };
    EXPECT_EQ(row(r, {C::cAmtMarketing, C::cAmtSports, C::cAmtAddUpjang, C::cAmtFB, C::cAmtGolf, C::cAmtHotel, C::cTotal}),
              QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                  .arg(k.seminar)
                  .arg(k.sports)
                  .arg(k.ancillary)
                  .arg(k.food)
                  .arg(k.golf)
                  .arg(k.rooms)
                  .arg(k.total));
}

TEST_P(Fas010List, TwoWorkstationsConfirmTheirOwnRowsAndBothStand) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // A second connection stands for the other workstation. Screens opened while it is installed
    // read and write through it.
    auto other = database().openAnother();
    search(screen);
    // The second screen is opened as 10100020 on the other connection. Then the fixture's
    // connection and user 10100040 are put back for screen.
    login(QStringLiteral("10100020"), QStringLiteral("이대응"));
    app::InstallDb(other.get());
    TfrmFAS010 *second = open();
    search(second);
    app::InstallDb(&db());
    login(QStringLiteral("10100040"), QStringLiteral("정객실"));

    // A clicks the name of the approved contract; a double-click on the
    // quotation's name does not flip it.
    const int a = rowOf(screen, approved);
    click(screen, a, C::cEventName);
    waitClickTime();
    // A single click on the event name flips the market mark to Y.
    EXPECT_EQ(screen->RealGrid10->cell(a, C::cMarket), "Y");
    doubleClick(screen, rowOf(screen, quotation), C::cEventName);
    waitClickTime();
    EXPECT_EQ(screen->RealGrid10->cell(rowOf(screen, quotation), C::cMarket), "N");
    // Only the approved row is marked as changed, so the save sends only that row.
    EXPECT_EQ(screen->changedMarks(), QList<int>{a});
    QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");

    // B, loaded before, confirms the quotation only.
    app::InstallDb(other.get());
    login(QStringLiteral("10100020"), QStringLiteral("이대응"));
    // The second host is made active so its grid takes the clicks.
    QApplication::setActiveWindow(hosts.back().get());
    // This screen clicks the market column itself, not the name.
    click(second, rowOf(second, quotation), C::cMarket);
    waitClickTime();
    QTest::mouseClick(second->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    app::InstallDb(&db());
    // Each workstation's confirmation stands under its own employee number, and neither save
    // overwrote the other.
    EXPECT_EQ(value("SELECT MARKET_CONFIRM_EMP FROM FA010MS WHERE EVENT_NO = '%1'"), "10100040");
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT MARKET_CONFIRM_EMP FROM FA010MS WHERE EVENT_NO = '%1'").arg(quotation)),
              "10100020");
    // Nothing changed since: nothing sent.
    prompts.clear();
    // With the approved row saved, screen has no changes left to send.
    QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"변경된 자료가 없습니다."});
}

TEST_P(Fas010List, RemarksAndBlockDateAreSavedForTheirBanquet) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // This row grants the right that the block-date double-click needs. The last step of the test
    // deletes it again.
    db().execute(QStringLiteral("INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('10100040', 'PILO_C', '905')"));
    search(screen, {0});
    const int q = rowOf(screen, quotation);
    click(screen, q, C::cRsvRemarks);
    ASSERT_TRUE(screen->Pan_Rsv_Input->isVisible());
    QTest::keyClicks(screen->edt_Rsv_Input, "VIP 20");
    // Answering No closes the panel and leaves both the stored remarks and the row's cell
    // unchanged.
    prompts.answerNo();
    QTest::mouseClick(screen->bbt_Rsv_Save, Qt::LeftButton);
    EXPECT_FALSE(screen->Pan_Rsv_Input->isVisible());
    EXPECT_EQ(screen->RealGrid10->cell(q, C::cRsvRemarks), "") << "No leaves the row as stored";
    click(screen, q, C::cRsvRemarks);
    QTest::keyClicks(screen->edt_Rsv_Input, "VIP 20");
    prompts.answerYes();
    QTest::mouseClick(screen->bbt_Rsv_Save, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "예약비고란을 등록하였습니다.");
    EXPECT_EQ(screen->RealGrid10->cell(q, C::cRsvRemarks), "VIP 20");
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT RSV_REMARKS FROM FA010MS WHERE EVENT_NO = '%1'").arg(quotation)), "VIP 20");

    // The block date: a double-click with the right opens the panel.
    const QString loaded = cell(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(quotation));
    doubleClick(screen, q, C::cBlockDate);
    ASSERT_TRUE(screen->panBlockDate->isVisible());
    EXPECT_EQ(screen->edt_BlockDate->value(), "20270205");
    prompts.clear();
    // February 31 is refused, and the panel stays open holding the date.
    screen->edt_BlockDate->setValue(QStringLiteral("20270231"));
    QTest::mouseClick(screen->bbt_BlockSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_TRUE(screen->panBlockDate->isVisible());
    screen->edt_BlockDate->setValue(QStringLiteral("20270208"));
    QTest::mouseClick(screen->bbt_BlockSave, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "블럭일자를 변경하였습니다.");
    EXPECT_FALSE(screen->panBlockDate->isVisible());
    EXPECT_EQ(screen->RealGrid10->cell(q, C::cBlockDate), "20270208");
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT BLOCK_CANCELDATE FROM FA010MS WHERE EVENT_NO = '%1'").arg(quotation)),
              "20270208");
    // A contract screen that loaded the contract before is refused at its save.
    db::StoredProc p(db(), QStringLiteral("PR_FA010MS_01"));
    p.setParam(QStringLiteral("AEVENT_NO"), quotation);
    p.setParam(QStringLiteral("ABLOCK_CANCELDATE"), QStringLiteral("20270205"));
    p.setParam(QStringLiteral("AROW_VERSION"), loaded);
    // A save carrying the row version loaded before the block-date change returns a message
    // instead of writing, and the date stays 20270208.
    p.exec();
    EXPECT_TRUE(p.outputText(QStringLiteral("OUT_MESSAGE")).contains("다른 사용자가"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT BLOCK_CANCELDATE FROM FA010MS WHERE EVENT_NO = '%1'").arg(quotation)),
              "20270208");

    // Without the right a double-click does nothing.
    db().execute(QStringLiteral("DELETE FROM ZA130MS WHERE PROJECT_ID = 'PILO_C'"));
    doubleClick(screen, q, C::cBlockDate);
    EXPECT_FALSE(screen->panBlockDate->isVisible());
}

// The list's three saves through every fault a COMMIT can meet on the
// engine: stored and told so, or told it cannot be known (never "failed"),
// with what was typed still shown and a retry that stores it once.
TEST_P(Fas010List, EachSaveTellsWhatItsCommitStoredWhenTheCommitFails) {
    using test_support::CommitFault;
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    db().execute(QStringLiteral("INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('10100040', 'PILO_C', '905')"));
    // Reads go through a separate connection, so only committed data is seen.
    auto checker = database().openAnother();
    const auto stored = [&](const char *column) {
        return cell(*checker, QStringLiteral("SELECT COALESCE(%1, '') FROM FA010MS WHERE EVENT_NO = '%2'")
                                  .arg(QLatin1String(column), quotation));
    };
    struct Case {
        const char *name;
        const char *column;   // what the save stores
        QString saved;        // the box of a stored save
        // Types what the save writes (the n-th time) and gives what is then to be stored.
        std::function<QString(TfrmFAS010 *, int row, int n)> type;
        std::function<void(TfrmFAS010 *)> save;
        std::function<void(TfrmFAS010 *, int row, const QString &typed)> kept;
    };
    const QList<Case> cases = {
        {"marketing confirmation", "MARKET_CONFIRM_EMP", QStringLiteral("자료를 정상적으로 저장했습니다."),
         [&](TfrmFAS010 *s, int row, int) {
             click(s, row, C::cMarket);
             waitClickTime();
             // Each click toggles the mark, so the expected stored value alternates between
             // 10100040 and empty as the faults go round.
             return s->RealGrid10->cell(row, C::cMarket) == QLatin1String("Y") ? QStringLiteral("10100040") : QString();
         },
         [&](TfrmFAS010 *s) { QTest::mouseClick(s->BitBtn1, Qt::LeftButton); },
         [&](TfrmFAS010 *s, int row, const QString &typed) {
             EXPECT_EQ(s->RealGrid10->cell(row, C::cMarket), typed.isEmpty() ? "N" : "Y");
             // After an unknown outcome the row stays marked as changed, so a retry sends it
             // again.
             EXPECT_EQ(s->changedMarks(), QList<int>{row});
         }},
        {"reservation remarks", "RSV_REMARKS", QStringLiteral("예약비고란을 등록하였습니다."),
         [&](TfrmFAS010 *s, int row, int n) {
             click(s, row, C::cRsvRemarks);
             EXPECT_TRUE(s->Pan_Rsv_Input->isVisible());
             s->edt_Rsv_Input->clear();
             // n counts up across every fault and case, so each typed text differs from the one
             // stored before it.
             const QString text = QStringLiteral("VIP %1").arg(n);
             QTest::keyClicks(s->edt_Rsv_Input, text);
             return text;
         },
         [&](TfrmFAS010 *s) {
             prompts.answerYes();
             QTest::mouseClick(s->bbt_Rsv_Save, Qt::LeftButton);
         },
         [&](TfrmFAS010 *s, int, const QString &typed) {
             EXPECT_TRUE(s->Pan_Rsv_Input->isVisible());
             EXPECT_EQ(s->edt_Rsv_Input->text(), typed);
         }},
        {"block date", "BLOCK_CANCELDATE", QStringLiteral("블럭일자를 변경하였습니다."),
         [&](TfrmFAS010 *s, int row, int n) {
             doubleClick(s, row, C::cBlockDate);
             EXPECT_TRUE(s->panBlockDate->isVisible());
             // For n 1 this is 20270211, so each round gets a date that is not yet stored.
             const QString date = QStringLiteral("202702%1").arg(10 + n);
             s->edt_BlockDate->setValue(date);
             return date;
         },
         [&](TfrmFAS010 *s) { QTest::mouseClick(s->bbt_BlockSave, Qt::LeftButton); },
         [&](TfrmFAS010 *s, int, const QString &typed) {
             EXPECT_TRUE(s->panBlockDate->isVisible());
             EXPECT_EQ(s->edt_BlockDate->value(), typed);
         }},
    };
    int n = 0;
    // The list of faults depends on the engine under test.
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        for (const Case &c : cases) {
            SCOPED_TRACE(test_support::commitFaultName(fault) + " / " + c.name);
            // A new rig and a new screen for each pair keep one fault's outcome from reaching the
            // next.
            test_support::CommitFaultRig rig(db(), database().params(), fault);
            ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
            TfrmFAS010 *s = open();
            search(s, {0});
            const int row = rowOf(s, quotation);
            ASSERT_GE(row, 0);
            const QString typed = c.type(s, row, ++n);
            prompts.clear();
            // The rig is armed only around the save, so the search and the typing run without a
            // fault.
            rig.arm();
            c.save(s);
            rig.disarm();
            const QStringList told = prompts.texts();
            ASSERT_FALSE(told.isEmpty());
            for (const QString &t : told)
                EXPECT_FALSE(t.contains(QStringLiteral("저장하지 못했습니다"))) << t.toStdString();
            // Every fault except JournalRemoved is expected to cut the connection exactly once.
            EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
            // Whatever the clerk was told, the commit is expected to have stored the value, read
            // back through checker.
            EXPECT_EQ(stored(c.column), typed) << "stored, whatever the clerk was told";
            // Only when the rig reports that the outcome was told as unknown does the test go on
            // to check the kept input and the retry.
            if (!rig.toldUnknown()) {
                EXPECT_EQ(told.last(), c.saved);
                continue;
            }
            // The unknown message begins with kCommitUnknown and names the contract, so the clerk
            // knows which banquet to check.
            EXPECT_TRUE(told.last().startsWith(test_support::kCommitUnknown)) << told.last().toStdString();
            EXPECT_TRUE(told.last().contains(quotation)) << told.last().toStdString();
            c.kept(s, row, typed);
            // The server back: the retry stores the same once more, no other.
            rig.serverBack();
            prompts.clear();
            c.save(s);
            EXPECT_EQ(prompts.lastText(), c.saved);
            EXPECT_EQ(stored(c.column), typed);
        }
    }
}

TEST_P(Fas010List, ATeamAcknowledgesFromItsColumnAndThePopupHandsOver) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // HOTEL_REVISE 2 marks the rooms team as having changes, which the grid shows as 변경.
    db().execute(QStringLiteral("UPDATE FA010HH SET HOTEL_REVISE = '2' WHERE EVENT_NO = '%1'").arg(approved));
    search(screen, {0, 1});
    const int a = rowOf(screen, approved);
    EXPECT_EQ(screen->RealGrid10->cell(a, C::cHotel), "변경");
    // withModal runs the click and then drives the TfrmFAS011 it opens. F10 acknowledges using the
    // password set in SetUp.
    modal_driver::withModal<TfrmFAS011>([&] { click(screen, a, C::cHotel); }, [&](TfrmFAS011 &d) {
        EXPECT_EQ(d.TeamCode, "10");
        EXPECT_EQ(d.edt_Confirm_Remarks->text(), "객실 확인");
        d.edt_Pass->selectAll();
        QTest::keyClicks(d.edt_Pass, "Secret9");
        d.edt_Confirm_Remarks->selectAll();
        QTest::keyClicks(d.edt_Confirm_Remarks, "OK");
        QTest::keyClick(&d, Qt::Key_F10);
    });
    EXPECT_EQ(screen->RealGrid10->cell(a, C::cHotel), "확인");
    // HOTEL_REVISE goes back to 0, and the history gains the signer with the typed remarks, giving
    // 0 followed by 10100040(OK).
    EXPECT_EQ(value("SELECT HOTEL_REVISE || HOTEL_HISTORY FROM FA010HH WHERE EVENT_NO = '%1'"), "010100040(OK)");
    // The next opening pre-fills "OK"; a team without amount opens nothing.
    modal_driver::withModal<TfrmFAS011>([&] { click(screen, a, C::cAmtHotel); }, [&](TfrmFAS011 &d) {
        EXPECT_EQ(d.edt_Confirm_Remarks->text(), "OK");
        d.reject();
    });
    // The quotation's golf amount is 0, so clicking it opens no dialog.
    const int q = rowOf(screen, quotation);
    EXPECT_EQ(screen->RealGrid10->cell(q, C::cAmtGolf), "0");
    click(screen, q, C::cAmtGolf);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A user whose staff code is not "005" sees only "계약서출력".
    QTableView *v = nullptr;
    // A left click selects the row first, so the right press opens the pop-up for that contract.
    const QPoint at = cellPoint(screen, a, C::cTerm, v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
    ASSERT_NE(screen->popMenu(), nullptr);
    QStringList items;
    for (QAction *act : screen->popMenu()->actions())
        items << act->text();
    EXPECT_EQ(items, QStringList{"계약서출력"});
    // The menu is hidden and then its first action is triggered directly. The hand-over reaches
    // the host as program, event number and caption joined by ':'.
    screen->popMenu()->hide();
    screen->popMenu()->actions().first()->trigger();
    EXPECT_EQ(host()->handed, QStringList{"FAS020:" + approved + ":단체 계약서"});

    // The user 2024002 logs in before a new screen opens, and that screen's menu has two items.
    // hosts.back() is that screen's host.
    login(QStringLiteral("2024002"), QStringLiteral("김영희"));
    TfrmFAS010 *privileged = open();
    search(privileged);
    const QPoint at2 = cellPoint(privileged, rowOf(privileged, approved), C::cTerm, v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at2);
    QTest::mousePress(v->viewport(), Qt::RightButton, {}, at2);
    ASSERT_NE(privileged->popMenu(), nullptr);
    items.clear();
    for (QAction *act : privileged->popMenu()->actions())
        items << act->text();
    EXPECT_EQ(items, (QStringList{"계약서등록", "계약서출력"}));
    privileged->popMenu()->hide();
    privileged->popMenu()->actions().first()->trigger();
    EXPECT_EQ(hosts.back()->handed, QStringList{"FAI010:" + approved + ":연회계약등록"});
}

TEST_P(Fas010List, ThePrintTakesTheListsRowsAndFooterAndNamesItsCondition) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // The condition line names what the list was searched with, never what
    // it would leave out; the note under the summary counts the cancelled
    // contracts whose planned amounts stand in the teams' sums but not in
    // 합계.
    struct Case {
        const char *what;
        int condition;
        const char *conditionLine;
        bool coupon = false;
    };
    // Every case searches every team. The condition line gives the period, then the chosen
    // condition and the coupon mark, each separated by six spaces.
    const Case cases[] = {
        {"no radio button", -1, "기간 : 전체"},
        {"취소건", 0, "기간 : 전체      검색조건 : 취소건만"},
        {"결재진행건(판촉)", 1, "기간 : 전체      검색조건 : 결재진행건(판촉)"},
        {"결재완료건", 3, "기간 : 전체      검색조건 : 결재완료건"},
        {"결재완료건, 쿠폰", 3, "기간 : 전체      검색조건 : 결재완료건      쿠폰건만", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        search(screen, {0, 1, 2, 3, 4, 5}, k.condition, k.coupon);
        ASSERT_GT(screen->RealGrid10->rowCount(), 0);
        auto form = screen->makePrintForm();
        // makePrintForm returns an owning pointer, and the cast checks that the form is the FAP010
        // print.
        auto *print = dynamic_cast<operations::TfrmFAP010 *>(form.get());
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->qrlCondition->text, QString::fromUtf8(k.conditionLine));
        EXPECT_FALSE(print->qrlCondition->text.contains(QStringLiteral("제외")));
        // The cancelled contracts listed with planned amounts, as the note counts them.
        int cancelledWithAmounts = 0;
        // A row counts when it reads 취소 and any amount column from cAmtMarketing through cAmtHotel
        // is nonzero. That range is taken in the column enum's order.
        for (int r = 0; r < screen->RealGrid10->rowCount(); ++r) {
            bool amounts = false;
            for (int c = C::cAmtMarketing; c <= C::cAmtHotel; ++c)
                amounts = amounts || screen->RealGrid10->cell(r, c).toLongLong() != 0;
            if (screen->RealGrid10->cell(r, C::cDataState) == QStringLiteral("취소") && amounts)
                ++cancelledWithAmounts;
        }
        // Only the unfiltered search and the cancelled-only search list such contracts here.
        EXPECT_EQ(cancelledWithAmounts > 0, k.condition == -1 || k.condition == 0);
        EXPECT_EQ(print->qrpReport.element(QStringLiteral("qrlCancelledNote"))->text,
                  cancelledWithAmounts == 0
                      ? QString()
                      : QStringLiteral("※ 취소건 %1건: 예상금액은 팀별 금액에 들어 있고 합계(0)에는 들어 있지 않습니다.")
                            .arg(cancelledWithAmounts));
        const auto &rows = print->cdsQuery;
        // Row by row the list's contracts, amounts and 합계 (a cancelled one 0).
        ASSERT_EQ(rows.rowCount(), screen->RealGrid10->rowCount());
        // AMT_10 to AMT_60 follow the order rooms, golf, food, ancillary, sports, marketing, which
        // is the reverse of the screen's columns.
        const QList<QPair<const char *, int>> amounts = {{"AMT_10", C::cAmtHotel},  {"AMT_20", C::cAmtGolf},
                                                         {"AMT_30", C::cAmtFB},     {"AMT_40", C::cAmtAddUpjang},
                                                         {"AMT_50", C::cAmtSports}, {"AMT_60", C::cAmtMarketing},
                                                         {"AMT_TOT", C::cTotal}};
        // Grid cells hold plain digits while the print groups thousands, so 13600000 becomes
        // 13,600,000.
        const auto money = [](const QString &v) { return QLocale(QLocale::English).toString(v.toLongLong()); };
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(rows.value(r, "EVENT_NO").toString(), screen->RealGrid10->cell(r, C::cEventNo));
            for (const auto &[field, col] : amounts)
                EXPECT_EQ(rows.value(r, QString::fromLatin1(field)).toString(), money(screen->RealGrid10->cell(r, col)))
                    << field << " row " << r;
        }
        // The summary is the footer.
        for (const auto &[field, col] : amounts)
            EXPECT_EQ(print->qrpReport.element(QStringLiteral("qrlSum_") + QLatin1String(field))->text,
                      money(screen->RealGrid10->footerText(col)))
                << field;
        if (k.condition == 0) {
            ASSERT_TRUE(events(screen).contains(cancelled));
            ASSERT_FALSE(events(screen).contains(approved));
            // The cancelled-only search lists the cancelled contract first, and its 합계 prints as
            // 0.
            EXPECT_EQ(rows.value(0, "AMT_TOT").toString(), "0") << "a cancelled contract's 합계";
        }
        if (k.condition == -1) {
            const int a = rowOf(screen, approved);
            ASSERT_GE(a, 0);
            QStringList approvedRow;
            for (const char *f : {"TEAM_10", "AMT_10", "TEAM_20", "AMT_20", "TEAM_30", "AMT_30", "TEAM_40", "AMT_40",
                                  "TEAM_50", "AMT_50", "TEAM_60", "AMT_60", "AMT_TOT", "DATE_TERM"})
                approvedRow << rows.value(a, QString::fromLatin1(f)).toString();
            // The same planned amounts as the list: rooms by their line total.
            EXPECT_EQ(approvedRow.join('|'), "O|13,600,000|O|2,500,000|O|9,850,000|O|840,000|O|4,200,000|O|1,200,000|"
                                             "32,190,000|2027-07-07 ~ 2027-07-09");
            // A team with no amount is marked X instead of O.
            EXPECT_EQ(rows.value(rowOf(screen, quotation), "TEAM_20").toString(), "X");
            const QString pdf = home.filePath(QStringLiteral("fap010.pdf"));
            // The PDF text must carry the title, the three event numbers, the total line and the
            // cancelled note.
            ASSERT_TRUE(print->printToPdf(pdf));
            const QString text = test_support::pdfText(pdf);
            EXPECT_TRUE(text.contains("예정단체현황"));
            for (const QString &e : {approved, quotation, cancelled})
                EXPECT_TRUE(text.contains(e)) << e.toStdString();
            EXPECT_TRUE(text.contains("계")) << text.toStdString();
            EXPECT_TRUE(text.contains(money(screen->RealGrid10->footerText(C::cTotal)))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("합계(0)에는"))) << "the note is printed: " << text.toStdString();
            // PILO_KEEP_PRINT_PNG=<base> keeps the pages as <base>-<n>.png to look at.
            if (qEnvironmentVariableIsSet("PILO_KEEP_PRINT_PNG"))
                for (int page = 1; page <= test_support::pdfPageCount(pdf); ++page)
                    test_support::pdfPageToPng(pdf, page,
                                               qEnvironmentVariable("PILO_KEEP_PRINT_PNG") + QLatin1Char('-') +
                                                   QString::number(page),
                                               110);
        }
    }
}

TEST_P(Fas010List, TheWorkbookTitlesEachPlannedAmountWithItsTeam) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    search(screen, {0, 1, 2, 3, 4, 5});
    const QString path = home.filePath(QStringLiteral("fas010.xls"));
    // The save dialog is answered with the path. The next question, whether to open the file, is
    // answered No.
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(screen->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("저장한 Excel 파일을 불러올까요?"));
    const QStringList sheet = test_support::xlsSheetRows(path);
    // The column titles sit on the third row, after two leading rows, and the grid rows follow in
    // order.
    ASSERT_EQ(sheet.size(), 3 + screen->RealGrid10->rowCount());
    const QStringList titles = sheet[2].split(QLatin1Char('|'));
    const QList<QPair<int, const char *>> amounts = {
        {C::cAmtMarketing, "판촉 예상금액"}, {C::cAmtSports, "스포츠 예상금액"}, {C::cAmtAddUpjang, "부대업장 예상금액"},
        {C::cAmtFB, "식음료 예상금액"},      {C::cAmtGolf, "골프 예상금액"},     {C::cAmtHotel, "객실 예상금액"}};
    for (const auto &[col, title] : amounts) {
        // The workbook puts each amount's team into its title, while the grid shows 예상금액 under the
        // team's band.
        EXPECT_EQ(titles.value(col), QString::fromUtf8(title));
        // The screen keeps its own title under the team's band.
        EXPECT_EQ(screen->RealGrid10->column(col).title, QStringLiteral("예상금액"));
    }
    const int a = rowOf(screen, approved);
    ASSERT_GE(a, 0);
    // The sheet holds the rooms amount as a number written with .0.
    EXPECT_EQ(sheet[3 + a].split(QLatin1Char('|')).value(C::cAmtHotel), QStringLiteral("13600000.0"));
}

PILO_DB_TEST_SUITE(Fas010List);

} // namespace fas010_status_list_test
