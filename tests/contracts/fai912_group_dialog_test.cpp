// The contract screen's group registration dialog driven with keys and
// clicks on both engines: the search over current groups, New and saves
// giving one group with its number shown, the point choice, the market
// lists following the sphere and market 1, and refusals that write nothing
// and keep every field.
#include "contracts/fai912_group_dialog.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/registration_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

#include <memory>

namespace fai912_group_dialog_test {

using contracts::TfrmFAI912;
using namespace registration_test;

class Fai912GroupDialogTest : public RegistrationDialogTest {
protected:
    // Builds a fresh dialog and shows it through the fixture. Assigning to `dialog` destroys any
    // dialog an earlier call made. Every helper below dereferences `dialog`, so each test calls
    // open() before using them.
    TfrmFAI912 &open() {
        dialog = std::make_unique<TfrmFAI912>();
        showDialog(dialog.get());
        return *dialog;
    }
    // A real left mouse click, so the button's clicked signal fires as it would for a user, rather
    // than the handler being called directly.
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Reads column 0 of each grid row from top to bottom, giving the group numbers in list order;
    // an empty grid yields an empty list.
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < dialog->rgrGrid->rowCount(); ++r)
            out << dialog->rgrGrid->cell(r, 0);
        return out;
    }
    // Every value of the edit panel, in the order of its fields.
    QStringList panel() const {
        // Record values come in declaration order. The two point radio buttons follow as "Y" or
        // "-" and "N" or "-", so comparing two snapshots also catches a changed point choice.
        QStringList out;
        for (const app::RecordField &f : dialog->record().declaration().fields)
            out << dialog->record().value(f.column);
        out << (dialog->rdbCheckY->isChecked() ? "Y" : "-") << (dialog->rdbCheckN->isChecked() ? "N" : "-");
        return out;
    }
    // Counts stored groups with exactly this name. The count comes back as text ("0", "1"),
    // because regCell returns the single cell as a string.
    QString groupsNamed(const QString &name) {
        return regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = :p"), name);
    }
    // Owned by the fixture, so the dialog outlives each helper call and is destroyed with the
    // fixture.
    std::unique_ptr<TfrmFAI912> dialog;
};

TEST_P(Fai912GroupDialogTest, SearchListsGroupsWhosePeriodEndsAfterTodayAndFillsThePanel) {
    TfrmFAI912 &d = open();
    // The opening state: the title, focus in the search field, a default period from 20261215 to
    // 99991231, and the N point choice.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("단체등록"));
    EXPECT_TRUE(d.edt_member_name->hasFocus());
    EXPECT_EQ(d.msk_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(d.msk_To_Date->value(), QStringLiteral("99991231"));
    EXPECT_TRUE(d.rdbCheckN->isChecked());
    // Enter in the search field does nothing; Search lists.
    QTest::keyClick(d.edt_member_name, Qt::Key_Return);
    // Return in the search field leaves the grid empty; only the Search button runs the query.
    EXPECT_EQ(d.rgrGrid->rowCount(), 0);
    click(d.bbtSearch);
    // Search also loads the first listed row into the panel without any selection, which is what
    // the panel checks below read.
    EXPECT_EQ(listed(), (QStringList{kPointGroup, kPlainGroup})); // not the one ending today, nor the ended
    EXPECT_EQ(d.edt_Group_No->text(), kPointGroup);
    EXPECT_EQ(d.edt_group_name->text(), QStringLiteral("한빛전자"));
    EXPECT_EQ(d.edt_EMail->text(), QStringLiteral("event@hanbit.example")); // decoded
    EXPECT_EQ(d.edt_Phone->text(), QStringLiteral("02-555-0101"));
    EXPECT_EQ(d.edt_Post->value(), QStringLiteral("135080"));
    EXPECT_EQ(d.wlbl_Market_Gubun1->text(), QStringLiteral("기업"));
    // The first group's stored flag shows as the Y choice.
    EXPECT_TRUE(d.rdbCheckY->isChecked());

    // The next group has no flag: neither choice, and it saves "N".
    d.rgrGrid->setCurrentRow(1);
    // Moving the current row alone refills the panel; no double click or question is needed.
    EXPECT_EQ(d.edt_group_name->text(), QStringLiteral("대한건설"));
    // Neither radio button is checked for a group without a flag, yet the save below still stores
    // "N".
    EXPECT_FALSE(d.rdbCheckY->isChecked());
    EXPECT_FALSE(d.rdbCheckN->isChecked());
    // F2 saves from inside an edit field; the recorder must hold only the success message.
    QTest::keyClick(d.edt_group_name, Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // The point choice is stored in the HOME_FAX column of BA040MS.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT HOME_FAX FROM BA040MS WHERE MEMBER_NO = :p"), kPlainGroup),
              QStringLiteral("N"));
    // Read decoded, stored protected once: the e-mail still opens to itself.
    EXPECT_EQ(decoded(db(), "BA040MS", "MEMBER_NO", kPlainGroup, "E_MAIL"),
              QStringLiteral("hr@daehan.example"));

    // A name part: only the groups whose name holds it.
    d.edt_member_name->setText(QStringLiteral("건설"));
    // A name part narrows the list to the groups whose name contains it.
    click(d.bbtSearch);
    EXPECT_EQ(listed(), QStringList{kPlainGroup});
    // Nothing found: the list empties, the panel stays.
    const QStringList before = panel();
    d.edt_member_name->setText(QStringLiteral("없는단체"));
    click(d.bbtSearch);
    EXPECT_EQ(d.rgrGrid->rowCount(), 0);
    EXPECT_EQ(panel(), before);
}

TEST_P(Fai912GroupDialogTest, NewAndTwoSavesGiveOneGroupWhoseNumberShows) {
    TfrmFAI912 &d = open();
    d.edt_group_name->setText(QStringLiteral("새봄 산악회"));
    d.rdbCheckY->setChecked(true);
    d.edt_Remarks->setText(QStringLiteral("지울 것"));
    // New keeps the typed name and the Y choice and clears the remarks. It also sets the end date
    // to 99990101, not the 99991231 the search panel opened with, sets the sphere to G, and adds
    // one grid row for the unsaved group.
    click(d.bbtNew);
    // The name and the point choice stay; the rest starts again.
    EXPECT_EQ(d.edt_group_name->text(), QStringLiteral("새봄 산악회"));
    EXPECT_TRUE(d.rdbCheckY->isChecked());
    EXPECT_TRUE(d.edt_Remarks->text().isEmpty());
    EXPECT_EQ(d.msk_To_Date->value(), QStringLiteral("99990101"));
    EXPECT_EQ(d.wedt_sphere_gubun->text(), QStringLiteral("G"));
    EXPECT_EQ(d.rgrGrid->rowCount(), 1);
    // Enter walks the panel: name, start, end, sphere.
    d.edt_group_name->setFocus();
    // From the name field, three Returns move focus through the start and end dates onto the
    // sphere field.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.wedt_sphere_gubun);
    // Typing into market 1 fills its name label. The grid row's COMPANY_NAME cell also takes the
    // code, so the row tracks the panel while it is edited.
    QTest::keyClicks(d.wedt_Market_Gubun1, QStringLiteral("001"));
    EXPECT_EQ(d.wlbl_Market_Gubun1->text(), QStringLiteral("기업"));
    EXPECT_EQ(d.rgrGrid->cell(0, d.rgrGrid->columnByName(QStringLiteral("COMPANY_NAME"))),
              QStringLiteral("001"));

    // The first save draws kNextGroup and shows it in both the panel and the grid's first cell.
    click(d.bbtSave);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    EXPECT_EQ(d.edt_Group_No->text(), kNextGroup);
    EXPECT_EQ(d.rgrGrid->cell(0, 0), kNextGroup);
    // The second save changes the group it stored.
    d.edt_group_name->setText(QStringLiteral("새봄 산악회 (본회)"));
    // The second save, by F2, updates the group the first save stored: no row is left under the
    // old name and one exists under the new.
    QTest::keyClick(d.edt_group_name, Qt::Key_F2);
    EXPECT_EQ(groupsNamed(QStringLiteral("새봄 산악회")), QStringLiteral("0"));
    EXPECT_EQ(groupsNamed(QStringLiteral("새봄 산악회 (본회)")), QStringLiteral("1"));
    // Five columns are joined into one string: "40", then "Y" from the point choice, "G" from the
    // sphere, "001" from market 1, and "99990101" from the end date.
    EXPECT_EQ(regCell(db(),
                      QStringLiteral("SELECT MEMBER_GROUP_CODE || HOME_FAX || JOB_CODE || COMPANY_NAME || "
                                     "USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = :p"),
                      kNextGroup),
              QStringLiteral("40YG00199990101"));
    // After both saves, the counter row of AX010MS reads 1010.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT LAST_NO FROM AX010MS")), QStringLiteral("1010"));

    // New and Cancel have no keys; Cancel empties all but the point choice.
    QTest::keyClick(d.edt_group_name, Qt::Key_F4);
    // F4 and F8 are pressed with focus in the panel, and the shown group number stays, so neither
    // key acts.
    QTest::keyClick(d.edt_group_name, Qt::Key_F8);
    EXPECT_EQ(d.edt_Group_No->text(), kNextGroup);
    // Cancel empties the grid, the group number, and the sphere with its label. Only the Y point
    // choice survives, and focus returns to the search field.
    click(d.bbtCancel);
    EXPECT_EQ(d.rgrGrid->rowCount(), 0);
    EXPECT_TRUE(d.edt_Group_No->text().isEmpty());
    EXPECT_TRUE(d.wedt_sphere_gubun->text().isEmpty());
    EXPECT_TRUE(d.wlbl_sphere_gubun->text().isEmpty());
    EXPECT_TRUE(d.rdbCheckY->isChecked());
    EXPECT_TRUE(d.edt_member_name->hasFocus());
}

TEST_P(Fai912GroupDialogTest, MarketListsFollowTheSphereAndMarketOne) {
    TfrmFAI912 &d = open();
    // Before a search or New, a typed code shows no name.
    d.wedt_Market_Gubun1->setText(QStringLiteral("001"));
    // Before a search or New, a typed market code leaves its name label empty.
    EXPECT_TRUE(d.wlbl_Market_Gubun1->text().isEmpty());
    click(d.bbtNew);
    struct Case {
        const char *name;
        QString sphere, market1;
        QPushButton *button;
        QStringList offered;
    };
    // Market 1 offers codes by sphere: G offers 001 and 002, P offers 003. Market 2 offers codes
    // by market 1. A missing parent value offers nothing.
    const QList<Case> cases = {
        {"market 1 of G", "G", "", d.bbt_Market_Gubun1, {"001", "002"}},
        {"market 1 of P", "P", "", d.bbt_Market_Gubun1, {"003"}},
        {"market 1 without sphere", "", "", d.bbt_Market_Gubun1, {}},
        {"market 2 of 001", "G", "001", d.bbt_Market_Gubun, {"001", "002"}},
        {"market 2 of 002", "G", "002", d.bbt_Market_Gubun, {"003"}},
        {"market 2 without market 1", "G", "", d.bbt_Market_Gubun, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d.wedt_sphere_gubun->setText(c.sphere);
        d.wedt_Market_Gubun1->setText(c.market1);
        QStringList offered;
        // The click opens the lookup. The second callback reads its code list, then rejects it, so
        // no field changes between cases.
        lookup_driver::withLookup([&] { click(c.button); },
                                  [&](app::TfrmFAH010 &lookup) {
                                      offered = lookup_driver::codes(lookup.grdR_Help);
                                      lookup.reject();
                                  });
        EXPECT_EQ(offered, c.offered);
    }
    // A choice goes into the field and its name follows; a cancel keeps it.
    d.wedt_sphere_gubun->setText(QStringLiteral("G"));
    // Choosing 002 writes it into market 1, and the label shows that code's name.
    lookup_driver::withLookup(
        [&] { click(d.bbt_Market_Gubun1); },
        [&](app::TfrmFAH010 &lookup) { lookup_driver::choose(lookup, QStringLiteral("002")); });
    EXPECT_EQ(d.wedt_Market_Gubun1->text(), QStringLiteral("002"));
    EXPECT_EQ(d.wlbl_Market_Gubun1->text(), QStringLiteral("공공기관"));
    // The area lookup works the same way, and focus comes back to the area field afterwards.
    lookup_driver::withLookup(
        [&] { click(d.bbt_Area); },
        [&](app::TfrmFAH010 &lookup) { lookup_driver::choose(lookup, QStringLiteral("003")); });
    EXPECT_EQ(d.edt_Area->text(), QStringLiteral("003"));
    EXPECT_EQ(d.wlbl_Area->text(), QStringLiteral("강원"));
    EXPECT_EQ(d.focusWidget(), d.edt_Area);
}

TEST_P(Fai912GroupDialogTest, RefusedSavesWriteNothingAndKeepEveryField) {
    TfrmFAI912 &d = open();
    click(d.bbtNew);
    struct Case {
        const char *name;
        std::function<void()> setup;
        QStringList boxes;
        QWidget *focus;
    };
    // The setups build on one another: a blank name, then a name without a start date, then a
    // valid date with the number counter set to 999999. Each case therefore meets the next refusal
    // in turn.
    const QList<Case> cases = {
        {"blank name",
         [&] { d.edt_group_name->setText(QStringLiteral("   ")); },
         {QStringLiteral("단체명을 입력하지 않았습니다.")},
         d.edt_group_name},
        {"no start date",
         [&] {
             d.edt_group_name->setText(QStringLiteral("새 단체"));
             d.msk_From_Date->setValue(QString());
         },
         {QStringLiteral("사용일자를 입력하지 않았습니다.")},
         d.msk_From_Date},
        {"range used up: the database refuses",
         [&] {
             d.msk_From_Date->setValue(QStringLiteral("20261215"));
             // With LAST_NO at 999999 the database refuses the save. The dialog does not move
             // focus for this refusal, so the case gives nullptr and skips the focus check.
             regExec(db(), QStringLiteral("UPDATE AX010MS SET LAST_NO = 999999"));
         },
         {QStringLiteral("자료를 저장하지 못했습니다")},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        c.setup();
        // The phone is typed just before each save, so the snapshot holds an unsaved edit that
        // must survive the refusal.
        d.edt_Phone->setText(QStringLiteral("02-999-0000"));
        const QStringList before = panel();
        const QString count = regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS"));
        click(d.bbtSave);
        EXPECT_EQ(recorder.texts(), c.boxes);
        // Only the dialog's own checks move focus, to the field they name.
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), c.focus);
        }
        EXPECT_EQ(panel(), before);
        EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS")), count);
        // No group number appears after any refusal.
        EXPECT_EQ(d.edt_Group_No->text(), QString());
    }
    // The failed save left the counter at the 999999 set above.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT LAST_NO FROM AX010MS")), QStringLiteral("999999"));
}

TEST_P(Fai912GroupDialogTest, ADoubleClickAsksBeforeItFillsThePanel) {
    TfrmFAI912 &d = open();
    click(d.bbtSearch);
    // The e-mail is not copied into the list (the name would be).
    d.edt_EMail->setText(QStringLiteral("typed@elsewhere.example"));
    QTableView *view = d.rgrGrid->view();
    // The centre of row 0, column 1, in viewport coordinates, as the mouse events below need.
    const QPoint at = view->visualRect(view->model()->index(0, 1)).center();
    // The recorder answers the next question with No.
    recorder.answerNo();
    // A single click comes first, as from a real mouse, before the double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // Exactly one question box is shown for the double click.
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("수정하시겠습니까?\r\n내용수정후 저장버튼을 누르시면 변경내용이 저장됩니다.")});
    // Answering No leaves the typed e-mail, so the panel was not refilled from the row.
    EXPECT_EQ(d.edt_EMail->text(), QStringLiteral("typed@elsewhere.example"));
    recorder.answerYes();
    // Calling the handler directly with a Yes answer reloads row 0. The e-mail returns to its
    // stored value and focus moves to the name field.
    d.rgrGridDblClick();
    EXPECT_EQ(d.edt_EMail->text(), QStringLiteral("event@hanbit.example"));
    EXPECT_EQ(QApplication::focusWidget(), d.edt_group_name);
}

PILO_DB_TEST_SUITE(Fai912GroupDialogTest);

} // namespace fai912_group_dialog_test
