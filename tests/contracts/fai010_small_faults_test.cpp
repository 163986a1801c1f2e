// What a user met on the contract screens and its daily-ski twin, driven by
// keys and clicks: "결재" with nothing to sign says why, the banner follows
// the level saved, dates typed after Tab replace the day filled in, a price
// fetched for a line is the line's, and golf lines show the outlet's answer
// in words.
#include "contracts/fai009_daily_ski_screen.h"
#include "tests/contracts/fai010_demo_screen.h"

namespace fai010_small_faults_test {
using namespace fai010_demo_screen;
using contracts::TfrmFAI009;

class Fai010SmallFaultsTest : public Fai010DemoScreenTest {
protected:
    TfrmFAI010 *openOn(bool daily, const QString &eventNo) {
        // The conditional needs a common pointer type, so `TfrmFAI009` converts to `TfrmFAI010`.
        // Both screens are then driven through the same members.
        screen = daily ? new TfrmFAI009 : new TfrmFAI010;
        screen->resize(1280, 900);
        screen->show();
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        settle();
        screen->wedt_Event_No->setText(eventNo);
        // F3 in the event-number field fetches the event. `settle()` follows each key before
        // anything is read back.
        QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
        settle();
        return screen;
    }
    void close() {
        // Nulled so that the next `openOn` assigns into an empty pointer instead of leaving a
        // dangling one behind.
        delete screen;
        screen = nullptr;
    }
    void save() {
        // F2 is the save key. Callers expect the save confirmation box after it.
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    QString stored(const QString &table, const QString &columns, const QString &where) {
        // The arguments fill %1 with `columns`, %2 with `table` and %3 with `where`, not in the
        // order they are passed. The caller must pass them as (table, columns, where).
        return scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, table, where));
    }
};

} // namespace fai010_small_faults_test

using namespace fai010_small_faults_test;

// Each case stores a level and an approval date on the awaiting event, opens it on one of the two
// screens, clicks "결재" once and expects exactly one message box, the one given in `box`. The shown
// confirm date must stay as it was.
TEST_P(Fai010SmallFaultsTest, ApprovalWithNothingToSignSaysWhyOnBothScreens) {
    const QString quoting = QStringLiteral("결재요청건이 아닙니다.\r\n결재수준을 선택하여 저장한 후 결재하세요.");
    const struct {
        const char *what;
        bool daily;
        const char *confirmDate;   // stored approval date (empty: awaiting)
        const char *level;
        QString box;
    } cases[] = {
        {"contract screen, quotation", false, "", "001", quoting},
        {"daily ski, quotation", true, "", "001", quoting},
        {"contract screen, approved (shown at 001)", false, "20261201", "003",
         QStringLiteral("이미 결재된 계약건입니다.")},
        {"daily ski, approved (shown at 001)", true, "20261201", "003", QStringLiteral("이미 결재된 계약건입니다.")},
    };
    app::Running().LoginEmpNo = QStringLiteral("10100050");   // a final approver
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty `confirmDate` is bound as an empty string, so the quotation rows carry no
        // approval date. The approved rows carry 20261201 with level 003.
        db::Query u(db(), QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = :lv, CONFIRM_DATE = :cd WHERE EVENT_NO = :e"));
        u.setParam(QStringLiteral("lv"), QString::fromLatin1(c.level))
            .setParam(QStringLiteral("cd"), QString::fromLatin1(c.confirmDate))
            .setParam(QStringLiteral("e"), kAwaiting);
        u.exec();
        TfrmFAI010 *s = openOn(c.daily, kAwaiting);
        // Both kinds of row open with level 001 shown, even the one stored at 003. The later box
        // therefore has to come from the stored approval date, not from the level on screen.
        ASSERT_EQ(s->Level_Approve->code(), QStringLiteral("001"));
        // Read before the click, so the check after it can tell whether the click wrote a date
        // into the field.
        const QString approvedShown = s->msk_Confirm_Date->value();
        // Cleared so that only the boxes raised by this click are compared.
        recorder.clear();
        QTest::mouseClick(s->bbt_Approval, Qt::LeftButton);
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{c.box});
        EXPECT_EQ(s->msk_Confirm_Date->value(), approvedShown);
        close();
    }
}

TEST_P(Fai010SmallFaultsTest, TheBannerFollowsTheLevelSaved) {
    for (bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily ski" : "contract screen");
        // Reset on every pass: the previous pass saved 003. Without this, the second screen would
        // open on the team-leader banner and its first assertion would fail.
        exec(db(), QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = '001', CONFIRM_DATE = NULL WHERE EVENT_NO = '%1'")
                       .arg(kAwaiting));
        TfrmFAI010 *s = openOn(daily, kAwaiting);
        ASSERT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("견적중"));
        // "003" chosen by keys, then saved.
        s->Level_Approve->setFocus();
        QTest::keyClick(s->Level_Approve, Qt::Key_Down);
        QTest::keyClick(s->Level_Approve, Qt::Key_Down);
        settle();
        ASSERT_EQ(s->Level_Approve->code(), QStringLiteral("003"));
        EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("견적중"));   // not saved yet
        recorder.clear();
        save();
        ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // The level must reach the database as well as the banner. For example, `stored` builds
        // `SELECT LEVEL_APPROVE FROM FA010MS WHERE EVENT_NO = '<awaiting>'`.
        EXPECT_EQ(stored(QStringLiteral("FA010MS"), QStringLiteral("LEVEL_APPROVE"),
                         QStringLiteral("EVENT_NO = '%1'").arg(kAwaiting)),
                  QStringLiteral("003"));
        // Only after the save does the banner change, to the text for a team-leader approval
        // request.
        EXPECT_EQ(s->wlbl_Top_Msg->text(), QStringLiteral("팀장 결재 요청건"));
        close();
    }
}

TEST_P(Fai010SmallFaultsTest, DatesTypedAfterTabReplaceTheDayFilledIn) {
    TfrmFAI010 *s = show();
    // A new entry starts with an empty start date, as the next assertion requires. The day seen
    // after Tab is therefore put there by entering the field.
    s->bbt_New->click();
    settle();
    ASSERT_FALSE(s->isSearchMode());
    ASSERT_TRUE(s->msk_Date_From->value().isEmpty());
    // Into the start date by Tab from the field before it, typed over
    // today, then Tab into the end date, typed over today too.
    s->wedt_Cust_Buseo_Name->setFocus();
    settle();
    // Focus must arrive by Tab, not `setFocus`, because the test is about what entering the field
    // by keyboard fills in.
    QTest::keyClick(s->wedt_Cust_Buseo_Name, Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), s->msk_Date_From);
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20261215"));   // today, to type over
    // The eight digits are typed over the date filled in. The field has to end up with exactly
    // these digits, not a mix with today's.
    QTest::keyClicks(s->msk_Date_From, QStringLiteral("20270318"));
    QTest::keyClick(s->msk_Date_From, Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), s->msk_Date_To);
    QTest::keyClicks(s->msk_Date_To, QStringLiteral("20270319"));
    QTest::keyClick(s->msk_Date_To, Qt::Key_Tab);
    settle();
    // No message box may appear while tabbing through both dates. If one does, its texts are
    // joined with " | " into the failure message.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->msk_Date_From->value(), QStringLiteral("20270318"));
    EXPECT_EQ(s->msk_Date_To->value(), QStringLiteral("20270319"));
}

TEST_P(Fai010SmallFaultsTest, APriceFetchedForALineIsTheLinesAtOnce) {
    TfrmFAI010 *s = open(kApproved);
    ASSERT_FALSE(s->isSearchMode());
    page(LineKind::Seminar);
    Grid *g = grid(LineKind::Seminar);
    ASSERT_GT(g->rowCount(), 0);
    // Row 0 is made current so that the header fields read below show that line's outlet and room.
    g->setCurrentRow(0);
    settle();
    namespace sc = contracts::fai010::col::seminar;
    // Another room of the outlet: its price comes in and reaches the line.
    const QString outlet = s->edt_Marketing_Upjang->text();
    const QString room = s->edt_Marketing_Menu->text();
    // Picks the lowest-coded other active room of the same outlet, so every run and both engines
    // type the same code.
    db::Query q(db(), QStringLiteral("SELECT MENU_CODE FROM JB010MS WHERE UPJANG_CODE = :u AND MENU_CODE <> :m "
                                     "AND USE_YN = 'Y' ORDER BY MENU_CODE"));
    q.setParam(QStringLiteral("u"), outlet).setParam(QStringLiteral("m"), room);
    q.open();
    ASSERT_FALSE(q.eof()) << "no other seminar room of " << outlet.toStdString();
    const QString other = q.str(QStringLiteral("MENU_CODE"));
    q.close();
    type(s->edt_Marketing_Menu, other);
    const qint64 shown = s->edt_Marketing_Normal_Amt->value();
    EXPECT_EQ(g->cell(0, sc::Menu), other);
    EXPECT_EQ(g->cell(0, sc::NormalAmt), QString::number(shown));
    // Merely passing through a line's room asks no price and leaves the line.
    const QString before = g->rowCells(0).join(QLatin1Char('|'));
    passThrough(s->edt_Marketing_Menu);
    EXPECT_EQ(g->rowCells(0).join(QLatin1Char('|')), before);
}

TEST_P(Fai010SmallFaultsTest, GolfLinesShowTheOutletsAnswerInWordsAndAreSavedWithItsCode) {
    TfrmFAI010 *s = open(kApproved);
    ASSERT_FALSE(s->isSearchMode());
    Grid *g = grid(LineKind::Golf);
    ASSERT_GT(g->rowCount(), 0);
    // Column index of the golf grid's outlet-confirmation cell.
    constexpr int kGolfConfirm = 17;   // 업장확인
    db::Query q(db(), QStringLiteral("SELECT KEY_SEQ, CONFIRM FROM FA014MS WHERE EVENT_NO = :e ORDER BY KEY_SEQ"));
    q.setParam(QStringLiteral("e"), kApproved);
    QStringList storedCodes;
    for (q.open(); !q.eof(); q.next())
        storedCodes << q.str(QStringLiteral("CONFIRM"));
    q.close();
    // `words.value` gives an empty string for a code outside 1–3. A line stored with such a code
    // is therefore expected to show an empty cell.
    const QHash<QString, QString> words = {{QStringLiteral("1"), QStringLiteral("승인")},
                                           {QStringLiteral("2"), QStringLiteral("거부")},
                                           {QStringLiteral("3"), QStringLiteral("보류")}};
    ASSERT_EQ(g->rowCount(), storedCodes.size());
    for (int r = 0; r < g->rowCount(); ++r)
        EXPECT_EQ(g->cell(r, kGolfConfirm), words.value(storedCodes.at(r))) << r;
    // Untouched lines are written back with the code they were stored with.
    exec(db(), QStringLiteral("UPDATE FA010MS SET CONFIRM_DATE = NULL WHERE EVENT_NO = '%1'").arg(kApproved));
    close();
    open(kApproved);
    recorder.clear();
    save();
    ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    QStringList after;
    db::Query back(db(), QStringLiteral("SELECT CONFIRM FROM FA014MS WHERE EVENT_NO = :e ORDER BY KEY_SEQ"));
    back.setParam(QStringLiteral("e"), kApproved);
    for (back.open(); !back.eof(); back.next())
        after << back.str(QStringLiteral("CONFIRM"));
    // Every golf line keeps its stored code after the save. For example, a line showing "승인" must
    // be written back as "1", not as the word.
    EXPECT_EQ(after, storedCodes);
}

// Every test of the suite runs once on SQLite and once on PostgreSQL, named by `EngineParamName`.
INSTANTIATE_TEST_SUITE_P(Engines, Fai010SmallFaultsTest,
                         ::testing::Values(test_support::Engine::Sqlite, test_support::Engine::Postgres),
                         test_support::EngineParamName());
