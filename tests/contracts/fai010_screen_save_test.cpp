// "저장(F2)" pressed on the contract screen against the demo database: what
// the boxes say, where the focus goes, what reached the tables, and what
// the screen shows after the commit.
#include "app/module_routines.h"
#include "app/program_handover.h"
#include "contracts/contract_record.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/screen_fixture.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

namespace fai010_screen_save_test {
using namespace fai010_demo_screen;

// Checks the contract screen's save key (F2) against the demo database through the fixture's
// helpers: a test opens a demo contract or starts a new one, types into fields with type, leave
// and passThrough, and presses F2 through save. It then compares three things against what it
// expects: the messages caught by recorder, the focused widget, and rows read back with scalar or
// rowsOf from db(). The ROW_VERSION read by version serves as the sign that a refused save wrote
// nothing. addFoodLine gives each test the same line, with a sale amount of 30000, so the totals
// depend only on the person count. The free functions at the end of the namespace show a field's
// pages and paste into it for the length test.
class Fai010ScreenSaveTest : public Fai010DemoScreenTest {
protected:
    void save() {
        // F2 is sent to the event-name box, so focus is not moved off whatever field the test last
        // typed into; settle then lets the save and its message run before anything is checked.
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    QString version(const QString &eventNo) {
        // ROW_VERSION changes with each stored save, so a test reads it before and after to prove
        // that a refused save touched nothing.
        return scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
    }
    // Adds a food-and-beverage line typed through its panel.
    void addFoodLine(const QString &persons) {
        // F7 adds a line to the page opened here, and the fields below fill that new line; useDate
        // is only left, so it keeps the value the panel starts with.
        page(LineKind::FoodBeverage);
        pressKey(Qt::Key_F7);
        leave(screen->fb.useDate);
        type(screen->fb.startTime, QStringLiteral("1200"));
        type(screen->fb.upjang, QStringLiteral("3001"));
        type(screen->fb.menu, QStringLiteral("F1002"));
        // normalAmt is passed through and left as the panel computes it; only the sale amount and
        // persons are typed, so the line's amount is 30000 × persons, e.g. 40 persons gives
        // 1200000.
        passThrough(screen->fb.normalAmt);
        type(screen->fb.saleAmt, QStringLiteral("30000"));
        type(screen->fb.personCnt, persons);
    }
};

} // namespace fai010_screen_save_test

using namespace fai010_screen_save_test;

TEST_P(Fai010ScreenSaveTest, AddedLineIsStoredWithTheTotalAndTheScreenStaysAsShown) {
    // kAwaiting is opened in a state where saving is allowed, which the enabled save button
    // confirms before any input.
    TfrmFAI010 *s = open(kAwaiting);
    EXPECT_TRUE(s->bbtSave->isEnabled());
    addFoodLine(QStringLiteral("40"));
    save();
    // A successful save shows exactly one message, and no warning comes before it.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // The concatenated columns let one string check the whole stored line: the typed sale amount
    // and persons, plus the unit amount, REVISE and CONFIRM codes that the save derived.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT SALE_AMT || '/' || PERSON_CNT || '/' || UNIT_AMT || '/' || REVISE "
                                          "|| '/' || CONFIRM FROM FA013MS WHERE EVENT_NO = '%1' AND FUNC_CODE = '1'")
                               .arg(kAwaiting)),
              QStringLiteral("30000/40/35000/1/3"));
    // The contract total is checked both in FA010MS and in the screen's total box, so the screen
    // must be refreshed from what was stored and not left with a stale sum.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT CONTRACT_TOT_AMT FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)),
              QStringLiteral("5640000"));
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), 5640000);
    EXPECT_EQ(s->wedt_Event_No->text(), kAwaiting);
    // After a save the contract stays open for editing; it does not drop back to search mode.
    EXPECT_FALSE(s->isSearchMode());
    // Stored now: the line is withdrawn through its use flag, not removed.
    recorder.clear();
    // F6 on a line that is now stored keeps the row in the grid and shows one message; only an
    // unsaved line disappears on F6, as the refused-checks test relies on.
    pressKey(Qt::Key_F6);
    EXPECT_EQ(s->lineGrid(LineKind::FoodBeverage)->rowCount(), 1);
    EXPECT_EQ(recorder.texts().size(), 1);

    // A second save of the same screen is no stale one.
    recorder.clear();
    type(s->wedt_Event_Name, QStringLiteral("미래교육청 교직원 연수 2차"));
    // This save succeeds only if the first save refreshed the row version the screen holds;
    // otherwise the conflict check shown in the changed-elsewhere test would refuse it.
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)),
              QStringLiteral("미래교육청 교직원 연수 2차"));
}

// Right after F2 every line shows the codes its save stored: an answered
// line changed on the screen goes back to its outlet (보류, as the outlet's
// confirmation screen shows it), an untouched one keeps its answer, a
// withdrawn one shows its cancelled revision; what the screen shows then is
// what opening the contract again shows, and what is stored.
TEST_P(Fai010ScreenSaveTest, LinesShowTheStatesTheirSaveStored) {
    // Every line in both line tables starts as answered (CONFIRM '1') and unrevised, so each state
    // change seen after the save comes from this test.
    for (const char *table : {"FA013MS", "FA014MS"})
        exec(db(), QStringLiteral("UPDATE %1 SET CONFIRM = '1', REVISE = '0' WHERE EVENT_NO = '%2'")
                       .arg(QLatin1String(table), kAwaiting));
    // Each line of the kinds as "사용/업장확인/REVISE".
    const auto shownStates = [&] {
        QStringList out;
        for (LineKind kind : {LineKind::Golf, LineKind::Ancillary, LineKind::Sports}) {
            // Column positions come from the kind's spec and not from fixed indexes; confirmCell
            // is the cell that shows the outlet's answer as text, such as 승인 or 보류.
            const app::LineKindSpec &spec = contracts::fai010::lineKindSpec(kind);
            for (int r = 0; r < grid(kind)->rowCount(); ++r)
                out << QStringList{cell(kind, r, spec.columnOf("STATUS_CODE")), cell(kind, r, spec.confirmCell),
                                   cell(kind, r, spec.columnOf("REVISE"))}
                           .join(QLatin1Char('/'));
        }
        return out;
    };
    const auto storedStates = [&] {
        // FA014MS rows come first, then FA013MS rows by FUNC_CODE and KEY_SEQ; the expected list
        // relies on this order matching the grids' order of golf, ancillary and sports lines.
        return test_support::rowsOf(db(), QStringLiteral("SELECT STATUS_CODE, CONFIRM, REVISE FROM FA014MS WHERE EVENT_NO = '%1' "
                                           "ORDER BY KEY_SEQ")
                                .arg(kAwaiting)) +
               test_support::rowsOf(db(), QStringLiteral("SELECT STATUS_CODE, CONFIRM, REVISE FROM FA013MS WHERE EVENT_NO = '%1' "
                                           "ORDER BY FUNC_CODE, KEY_SEQ")
                                .arg(kAwaiting));
    };
    TfrmFAI010 *s = open(kAwaiting);
    ASSERT_EQ(shownStates(), (QStringList{"Y/승인/0", "Y/승인/0", "Y/승인/0", "Y/승인/0"}));
    // The ancillary line's persons changed; the second golf line withdrawn.
    page(LineKind::Ancillary);
    type(s->addUpjang.personCnt, QStringLiteral("30"));
    page(LineKind::Golf);
    // Clicking the use cell withdraws the second golf line, index 1 in the shown list; the
    // ancillary line edited above is index 2.
    clickUseCell(LineKind::Golf, 1);
    const QStringList changed = shownStates();
    // Before the save, the edited line still shows the outlet's earlier answer; only storing sends
    // it back to the outlet.
    ASSERT_EQ(changed.value(2).section(QLatin1Char('/'), 1, 1), QStringLiteral("승인")) << "not saved yet";
    const QString reviseSent = changed.value(2).section(QLatin1Char('/'), 2);
    // The screen may mark the edit as revision 1 or 2; the test does not fix which, and it
    // requires the save to store whatever the screen showed.
    ASSERT_TRUE(reviseSent == QLatin1String("1") || reviseSent == QLatin1String("2")) << reviseSent.toStdString();
    recorder.clear();
    save();
    ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // Expected after the save: the untouched lines keep 승인/0, the withdrawn one becomes N with
    // revision 3, and the edited one turns 보류 but keeps the revision it was sent with. In the
    // stored rows that is CONFIRM '3' against '1'.
    const QStringList afterSave = {"Y/승인/0", "N/승인/3", "Y/보류/" + reviseSent, "Y/승인/0"};
    EXPECT_EQ(shownStates(), afterSave);
    EXPECT_EQ(storedStates(), (QStringList{"Y|1|0", "N|1|3", "Y|3|" + reviseSent, "Y|1|0"}));
    // The overview shows them so too.
    s->pgc_Main->setCurrentIndex(0);
    settle();
    const int answer = contracts::fai010::lineKindSpec(LineKind::Ancillary).confirmCell;
    EXPECT_EQ(s->overviewGrid(LineKind::Ancillary)->cell(0, answer), QStringLiteral("보류"));
    // Opened again: the same.
    delete screen;
    // Nulling the fixture's pointer after deleting leaves nothing dangling, so open can build a
    // fresh screen that reads everything from the database.
    screen = nullptr;
    open(kAwaiting);
    EXPECT_EQ(shownStates(), afterSave);
}

TEST_P(Fai010ScreenSaveTest, FooterTotalsFollowEveryLineChange) {
    TfrmFAI010 *s = open(kAwaiting);
    // The footer is compared with a sum the test computes over the amount column, so any line
    // change must update the footer at once.
    const int amount = contracts::fai010::amountColumn(LineKind::FoodBeverage);
    Grid *g = grid(LineKind::FoodBeverage);
    auto sum = [&] {
        qint64 total = 0;
        for (int r = 0; r < g->rowCount(); ++r)
            total += g->cell(r, amount).toLongLong();
        return QString::number(total);
    };
    const QString loaded = g->footerText(amount);
    EXPECT_EQ(loaded, sum());
    addFoodLine(QStringLiteral("40"));
    // 30000 × 40 persons = 1200000 for the new line, and the footer grows by the same amount.
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, amount), QStringLiteral("1200000"));
    EXPECT_EQ(g->footerText(amount), QString::number(loaded.toLongLong() + 1200000));
    // Persons changed in the panel: the footer follows before any save.
    type(s->fb.personCnt, QStringLiteral("10"));
    // With persons at 10 the line is worth 30000 × 10 = 300000, so the footer is the loaded total
    // plus 300000, with no save in between.
    EXPECT_EQ(g->footerText(amount), QString::number(loaded.toLongLong() + 300000));
    EXPECT_EQ(g->footerText(amount), sum());
    // Removed again, the line leaves the footer.
    pressKey(Qt::Key_F6);
    // F6 removes the unsaved line, so the footer goes back to exactly the loaded total.
    EXPECT_EQ(g->footerText(amount), loaded);
}

TEST_P(Fai010ScreenSaveTest, AFieldStillBeingTypedIsSavedWithItsLine) {
    TfrmFAI010 *s = open(kAwaiting);
    addFoodLine(QStringLiteral("40"));
    // Persons changed, and F2 pressed without leaving the field.
    s->fb.personCnt->setFocus();
    settle();
    // The text is replaced by key clicks while the field keeps focus, so the new value is not yet
    // committed when F2 arrives in this same field.
    s->fb.personCnt->selectAll();
    QTest::keyClicks(s->fb.personCnt, QStringLiteral("42"));
    QTest::keyClick(s->fb.personCnt, Qt::Key_F2);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // The stored 42 shows that the save commits the field being typed before it reads the line.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT PERSON_CNT FROM FA013MS WHERE EVENT_NO = '%1' AND FUNC_CODE = '1'")
                               .arg(kAwaiting)),
              QStringLiteral("42"));
    // Leaving the field afterwards changes nothing more.
    recorder.clear();
    // Leaving the field after the save must not commit the value a second time or raise any
    // message.
    leave(s->fb.personCnt);
    EXPECT_TRUE(recorder.empty());
    // The grid shows 30000 × 42 = 1260000, so the line amount was recomputed from the typed value.
    EXPECT_EQ(s->lineGrid(LineKind::FoodBeverage)->cell(0, 11), QStringLiteral("1260000"));
}

TEST_P(Fai010ScreenSaveTest, RefusedChecksShowTheirMessageFocusTheirFieldAndWriteNothing) {
    TfrmFAI010 *s = open(kAwaiting);
    // Each refused case must leave this version unchanged.
    const QString stored = version(kAwaiting);
    struct Case {
        const char *what;
        std::function<void()> prepare;
        QString message;
        std::function<QWidget *()> focus;
        std::function<void()> undo;
    };
    // Each case breaks one check, and its undo restores a valid value, so the next case fails only
    // on its own check and never on a leftover one.
    const QList<Case> cases = {
        {"english name",
         [&] { s->wedt_Cust_Buseo_Name->clear(); },
         QStringLiteral("연회영문명을 입력하지 않았습니다.\r\n확인하시기 바랍니다."),
         [&] { return static_cast<QWidget *>(s->wedt_Cust_Buseo_Name); },
         [&] { s->wedt_Cust_Buseo_Name->setText(QStringLiteral("MIRAE")); }},
        {"credit details",
         [&] { s->edt_cmb_Admit_Charge->setPlainText(QStringLiteral("  ")); },
         QStringLiteral("외상 상세내역을 입력해 주세요."),
         [&] { return static_cast<QWidget *>(s->edt_cmb_Admit_Charge); },
         [&] { s->edt_cmb_Admit_Charge->setPlainText(QStringLiteral("월말")); }},
        {"facing staff",
         [&] { s->wedt_Emp_Facing_No->clear(); },
         QStringLiteral("* 대응직원 필수입력사항입니다"),
         [&] { return static_cast<QWidget *>(s->wedt_Emp_Facing_No); },
         [&] { s->wedt_Emp_Facing_No->setText(QStringLiteral("1010001000")); }},
        {"event date the database does not take",
         [&] { s->msk_Date_From->setValue(QStringLiteral("20241332")); },
         QStringLiteral("행사일자 의 일자가 잘못되었습니다: 20241332"),
         [&] { return static_cast<QWidget *>(s->msk_Date_From); },
         [&] { s->msk_Date_From->setValue(QStringLiteral("20270318")); }},
        {"missing line cell",
         [&] {
             // The new rooms line gets a check-in date but no nights, so the missing cell is in a
             // line and not in the header.
             page(LineKind::Rooms);
             pressKey(Qt::Key_F7);
             passThrough(s->edt_Checkin_Date);
         },
         QStringLiteral("박수 의 입력이 누락됐습니다."),
         [&] { return static_cast<QWidget *>(s->edt_Night); },
         [&] {
             // An unsaved line is removed by F6, so undo leaves no rooms line behind.
             page(LineKind::Rooms);
             pressKey(Qt::Key_F6);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        recorder.clear();
        // Master page 1 is shown before each save, so the check must switch to the field's page to
        // focus it and cannot rely on the field already being visible.
        s->pgc_Master->setCurrentIndex(1);
        save();
        settle();
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.focus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(version(kAwaiting), stored);
        // The save-count box stays empty, so a refused save is not counted on the screen either.
        EXPECT_EQ(s->edt_Save_Cnt->text(), QString());
        c.undo();
    }
    // A line date the database does not accept cannot be saved.
    addFoodLine(QStringLiteral("10"));
    // The line's date is not a real calendar day, so the screen accepts the typing but the save
    // must refuse it.
    type(s->fb.useDate, QStringLiteral("20270230"));
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("일자가 잘못되었습니다.")});
    EXPECT_EQ(version(kAwaiting), stored);
    // No FUNC_CODE '1' line reached FA013MS, so the header was not stored without its line.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA013MS WHERE EVENT_NO = '%1' AND FUNC_CODE = '1'")
                               .arg(kAwaiting)),
              QStringLiteral("0"));
}

TEST_P(Fai010ScreenSaveTest, NewContractIsStoredUnderTheNumberNewShowedAndFoundByIt) {
    TfrmFAI010 *s = open(kAwaiting);
    // Cancel leaves the opened contract, so New starts from an empty screen.
    s->bbtCancel->click();
    settle();
    s->bbt_New->click();
    settle();
    const QString shown = s->wedt_Event_No->text();
    // The demo data's numbering gives 4126120006 as the next number; the later check of
    // NextEventNo expects it to have advanced by one.
    ASSERT_EQ(shown, QStringLiteral("4126120006"));
    type(s->wedt_Member_No, QStringLiteral("4000100300"));
    type(s->wedt_Event_Name, QStringLiteral("미래교육청 동계 연수"));
    type(s->wedt_Cust_Buseo_Name, QStringLiteral("MIRAE WINTER"));
    type(s->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
    type(s->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
    s->msk_Date_From->setValue(QStringLiteral("20270120"));
    s->msk_Date_To->setValue(QStringLiteral("20270121"));
    s->cmb_Charge_Code->setCurrentIndex(0);
    addFoodLine(QStringLiteral("20"));
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // The number New showed and marked is the contract's.
    const QString stored = s->wedt_Event_No->text();
    EXPECT_EQ(stored, shown);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT EVENT_NAME || '/' || LEVEL_APPROVE FROM FA010MS WHERE EVENT_NO = '%1'")
                               .arg(stored)),
              QStringLiteral("미래교육청 동계 연수/001"));
    // A new contract gets approval level 001 both in FA010MS and on the screen after the save.
    EXPECT_EQ(s->Level_Approve->code(), QStringLiteral("001"));   // a new contract starts as a quotation
    // The contract now open here stays marked under its number.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA900MS WHERE USE_EVENT_NO = '%1'").arg(stored)),
              QStringLiteral("1"));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126120007"));

    // Found again by its number, with its line.
    s->bbtCancel->click();
    settle();
    s->wedt_Event_No->setText(stored);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("미래교육청 동계 연수"));
    ASSERT_EQ(s->lineGrid(LineKind::FoodBeverage)->rowCount(), 1);
    // The line found again is worth 30000 × 20 persons = 600000.
    EXPECT_EQ(s->lineGrid(LineKind::FoodBeverage)->cell(0, 11), QStringLiteral("600000"));
}

TEST_P(Fai010ScreenSaveTest, HandedOverNumbersWithoutAContractMoveNoNumbering) {
    // One string holds the row counts of FA910MS and FA900MS and the highest LAST_EVENT_NO, so a
    // single comparison shows that no numbering or mark was written.
    const QString marks = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM FA910MS) || '/' || (SELECT COUNT(*) FROM FA900MS) || '/' || "
        "(SELECT COALESCE(MAX(LAST_EVENT_NO), '') FROM FA910MS)");
    const QString before = scalar(db(), marks);

    // A number that is none: refused at once, the field focused, nothing written.
    app::HandOverList().clear();
    app::HandOverList().handOver(QStringLiteral("FAI010"), QStringLiteral("41ABCDEFGH"));
    // The screen is shown with the handed-over number and acts on it at once, with no key pressed.
    TfrmFAI010 *s = show();
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("연회번호가 잘못되었습니다")});
    EXPECT_TRUE(s->isSearchMode());
    // A malformed number leaves the screen in search mode, with focus in the number box for typing
    // again.
    EXPECT_EQ(QApplication::focusWidget(), s->wedt_Event_No);
    EXPECT_EQ(scalar(db(), marks), before);
    delete screen;
    screen = nullptr;

    // A well-formed number with no contract (a mistyped one): it opens
    // nothing and marks nothing.
    recorder.clear();
    // This number is well formed but has no contract; the screen reports it and clears the number
    // box instead of keeping it.
    app::HandOverList().handOver(QStringLiteral("FAI010"), QStringLiteral("4126129999"));
    s = show();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("등록되지 않은 연회번호입니다: 4126129999")});
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->wedt_Event_No->text(), QString());
    EXPECT_EQ(scalar(db(), marks), before);
    // A contract shown stays shown when a number that is none is searched.
    s->bbtCancel->click();
    settle();
    s->wedt_Event_No->setText(kAwaiting);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    const QString name = s->wedt_Event_Name->text();
    ASSERT_FALSE(name.isEmpty());
    // The marks are read again after the contract opens, since opening may add its own mark; the
    // malformed search that follows must leave this new state alone.
    const QString withContract = scalar(db(), marks);
    recorder.clear();
    s->wedt_Event_No->setText(QStringLiteral("41ABCDEFGH"));
    // F3 here is pressed in the name box, so the number typed into the number box is searched
    // without leaving that box first.
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F3);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("연회번호가 잘못되었습니다")});
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->wedt_Event_Name->text(), name);
    EXPECT_EQ(scalar(db(), marks), withContract);

    // New still draws, records and marks the next real number, and its save
    // stores the contract under it.
    s->bbtCancel->click();
    settle();
    s->bbt_New->click();
    settle();
    const QString shown = s->wedt_Event_No->text();
    EXPECT_EQ(shown, QStringLiteral("4126120006"));
    // New records its number in FA910MS and marks it in FA900MS as soon as it is drawn, before any
    // save.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT MAX(LAST_EVENT_NO) FROM FA910MS")), shown);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA900MS WHERE USE_EVENT_NO = '%1'").arg(shown)),
              QStringLiteral("1"));
    type(s->wedt_Member_No, QStringLiteral("4000100300"));
    type(s->wedt_Event_Name, QStringLiteral("미래교육청 동계 연수"));
    type(s->wedt_Cust_Buseo_Name, QStringLiteral("MIRAE WINTER"));
    type(s->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
    type(s->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
    s->msk_Date_From->setValue(QStringLiteral("20270120"));
    s->msk_Date_To->setValue(QStringLiteral("20270121"));
    s->cmb_Charge_Code->setCurrentIndex(0);
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(s->wedt_Event_No->text(), shown);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO = '%1'").arg(shown)),
              QStringLiteral("1"));
    // The refused and missing handovers drew no number, so after this save the next one is still
    // 4126120007.
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126120007"));
}

TEST_P(Fai010ScreenSaveTest, ANumberNewMarkedAndStoredElsewhereMeanwhileGivesTheNextAndSaysWhich) {
    TfrmFAI010 *s = show();
    s->bbt_New->click();
    settle();
    const QString shown = s->wedt_Event_No->text();
    ASSERT_EQ(shown, QStringLiteral("4126120006"));
    // Another workstation drew the same number at the same moment and saved first.
    {
        // A second connection plays another workstation. Its save goes through checkSave and
        // writeContract directly and does not use the screen.
        std::unique_ptr<db::Connection> other = database().openAnother();
        contracts::fai010::ShownContract first = contracts::fai010::shownFromDatabase(*other, kAwaiting);
        // Copying kAwaiting's content under the number this screen drew, with no loaded version
        // and no confirm date, makes the copy a new contract that claims that same number.
        first.eventNo = first.markedEventNo = shown;
        first.loadedVersion = 0;
        first.loadedConfirmDate.clear();
        const contracts::fai010::SaveCheck check = contracts::fai010::checkSave(*other, first, app::Running().LoginEmpNo);
        // ready() must hold before writeContract runs; the copy's own save has to pass its checks
        // and store under 4126120006.
        ASSERT_TRUE(check.ready()) << check.message.toStdString();
        ASSERT_EQ(contracts::fai010::writeContract(*other, check.plan).eventNo, shown);
    }
    type(s->wedt_Member_No, QStringLiteral("4000100300"));
    type(s->wedt_Event_Name, QStringLiteral("미래교육청 동계 연수"));
    type(s->wedt_Cust_Buseo_Name, QStringLiteral("MIRAE WINTER"));
    type(s->wedt_Emp_Contract_No, QStringLiteral("1010002000"));
    type(s->wedt_Emp_Facing_No, QStringLiteral("1010001000"));
    s->msk_Date_From->setValue(QStringLiteral("20270120"));
    s->msk_Date_To->setValue(QStringLiteral("20270121"));
    s->cmb_Charge_Code->setCurrentIndex(0);
    recorder.clear();
    save();
    // The screen's save finds 4126120006 taken, stores under 4126120007, and adds a second line to
    // the success message that names both numbers.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.\r\n"
                                                           "연회번호 4126120006 대신 4126120007 번으로 저장했습니다.")});
    EXPECT_EQ(s->wedt_Event_No->text(), QStringLiteral("4126120007"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '4126120007'")),
              QStringLiteral("미래교육청 동계 연수"));
    // 4126120006 keeps the other connection's contract, whose name came from kAwaiting and is not
    // the name typed here.
    EXPECT_NE(scalar(db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '4126120006'")),
              QStringLiteral("미래교육청 동계 연수"));
}

TEST_P(Fai010ScreenSaveTest, ContractChangedElsewhereIsRefusedAndTheInputStays) {
    TfrmFAI010 *s = open(kAwaiting);
    type(s->wedt_Event_Name, QStringLiteral("바뀐 이름"));
    // Raising ROW_VERSION directly plays a save from another place, so the version this screen
    // loaded is now stale.
    exec(db(), QStringLiteral("UPDATE FA010MS SET ROW_VERSION = ROW_VERSION + 1, EVENT_NAME = '다른 자리에서 고침' "
                              "WHERE EVENT_NO = '%1'").arg(kAwaiting));
    recorder.clear();
    save();
    ASSERT_EQ(recorder.texts().size(), 1);
    // Only the start of the message is matched, so the test still holds if more text follows it.
    EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다")))
        << recorder.texts().first().toStdString();
    // The refused input stays on the screen, so it can be saved again after the user has looked at
    // it.
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'").arg(kAwaiting)),
              QStringLiteral("다른 자리에서 고침"));
}

TEST_P(Fai010ScreenSaveTest, AttachmentsKeptThroughASaveAndTheirButtonSendsNothing) {
    TfrmFAI010 *s = open(kApproved);
    ASSERT_EQ(s->RealGrid1->rowCount(), 2);
    // The test opens the master page that holds the attachment grid, falling back to index 3 when
    // that grid's parent is not one of the tab pages.
    s->pgc_Master->setCurrentIndex(s->pgc_Master->indexOf(s->RealGrid1->parentWidget()) >= 0
                                       ? s->pgc_Master->indexOf(s->RealGrid1->parentWidget())
                                       : 3);
    settle();
    const QString stored = version(kApproved);
    recorder.clear();
    s->bbt_Append->click();
    settle();
    // With no file chosen the send button only reports that there is nothing to send, and the
    // version shows nothing was written.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("전송할 파일이 없습니다.")});
    EXPECT_EQ(version(kApproved), stored);

    // An approved contract saves with a new REVISE text, and keeps both files.
    s->mem_Remarks->setPlainText(QStringLiteral("만찬 인원 125명 확정"));
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // Both FA100MS attachment rows survive the save; it does not rewrite them as empty.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA100MS WHERE EVENT_NO = '%1'").arg(kApproved)),
              QStringLiteral("2"));
    EXPECT_NE(version(kApproved), stored);
}

namespace fai010_screen_save_test {
void settleEvents() {
    // Several passes let events posted while one pass runs, such as focus or page changes, be
    // handled before the caller goes on.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
// Shows the pages that hold the field.
void showPagesOf(QWidget *field) {
    // A QTabWidget keeps its pages in a QStackedWidget, so a widget whose parent is such a stack
    // is a tab page; each one found on the way up is made current, for nested tabs too.
    for (QWidget *w = field; w && w->parentWidget(); w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
    settleEvents();
}
void paste(QWidget *field, const QString &text) {
    // The field must be visible and focused before Ctrl+V, so the key reaches it and the field's
    // own paste handling runs.
    showPagesOf(field);
    field->setFocus();
    settleEvents();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    settleEvents();
}
QString textOf(QWidget *field) {
    // Fields that are not QPlainTextEdit are read as QLineEdit, which covers the three cases
    // below.
    if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        return p->toPlainText();
    return static_cast<QLineEdit *>(field)->text();
}
} // namespace fai010_screen_save_test

// Texts keep to their lengths: an over-long paste (Korean) is refused whole
// with the field focused; at the limit it is taken and stored whole.
TEST_P(Fai010ScreenSaveTest, OverlongTextsArePastedNeverAndTextsAtTheirLimitsAreStored) {
    TfrmFAI010 *s = open(kAwaiting);
    const struct {
        QWidget *field;
        int maxChars;
        const char *message;
        const char *storedSql;
    } cases[] = {
        {s->edt_cmb_Admit_Charge, 80, "외상상세 은(는) 80자까지 입력할 수 있습니다.",
         "SELECT ADMIT_PAY_CODE_COMMANT FROM FA010MS WHERE EVENT_NO = '%1'"},
        {s->mem_Reference, 1200, "행사참고자료 은(는) 1200자까지 입력할 수 있습니다.",
         "SELECT REMARKS FROM FA010HH WHERE EVENT_NO = '%1'"},
        {s->wedt_Event_Name, 30, "연회명 은(는) 30자까지 입력할 수 있습니다.",
         "SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        recorder.clear();
        const QString before = textOf(c.field);
        // Limits count characters: QString(n, QChar) holds n UTF-16 units, and each Hangul
        // syllable is one unit, so this is one character over the limit.
        paste(c.field, QString(c.maxChars + 1, QChar(0xD55C)));   // "한"
        EXPECT_EQ(recorder.texts(), QStringList{QString::fromUtf8(c.message)});
        // An over-long paste is refused whole: the field keeps its earlier text and is not cut
        // down to the limit.
        EXPECT_EQ(textOf(c.field), before);
        EXPECT_TRUE(c.field->hasFocus());

        recorder.clear();
        // The field is cleared first, because a paste at the limit added to the earlier text would
        // go over it.
        if (auto *p = qobject_cast<QPlainTextEdit *>(c.field))
            p->clear();
        else
            static_cast<QLineEdit *>(c.field)->clear();
        paste(c.field, QString(c.maxChars, QChar(0xAE00)));   // "글"
        // Exactly maxChars is accepted with no message; on failure the messages shown are printed.
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(textOf(c.field), QString(c.maxChars, QChar(0xAE00)));
    }
    recorder.clear();
    // One save stores all three fields, each at its limit, which is then read from FA010MS or
    // FA010HH.
    save();
    ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    for (const auto &c : cases)
        EXPECT_EQ(scalar(db(), QString::fromLatin1(c.storedSql).arg(kAwaiting)), QString(c.maxChars, QChar(0xAE00)))
            << c.message;
}

// The macro registers the parameterised suite against the database fixture; TEST_P cases run only
// once their suite is instantiated.
PILO_DB_TEST_SUITE(Fai010ScreenSaveTest);
