// The registration dialogs' saves of a new record through every fault a
// COMMIT can meet on the engine (both engines): stored and told so, or told
// it cannot be known with the form as typed; the next save of the same form
// reads that one back and never stores the record a second time.
#include "contracts/fai910_group_dialog.h"
#include "contracts/fai912_group_dialog.h"
#include "contracts/fai920_staff_dialog.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/registration_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace registration_commit_fault_test {

using namespace registration_test;
using test_support::CommitFault;

// The one message every case must end with, compared exactly at the end of each case, whether it
// came from the first save or from the save after the server is back.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

// Adds nothing to the fixture; TEST_P runs the test below once for each parameter the suite macro
// at the bottom instantiates.
class RegistrationCommitFaultTest : public RegistrationDialogTest {};

TEST_P(RegistrationCommitFaultTest, ANewRecordWhoseCommitFailsIsStoredOnceWhateverTheClerkDoesNext) {
    // Counts and drawn numbers are read through a separate connection from openAnother, not
    // through db(), the connection each rig is built on.
    auto checker = database().openAnother();
    // Each registration dialog is described by how to open and fill it, where its save button is,
    // and what its form must show in each outcome.
    struct Case {
        const char *name;
        const char *countSql;   // the records of the name typed (:p)
        // Opens the dialog, types a new record named `name`; returns the dialog.
        std::function<QDialog *(const QString &name)> open;
        // Returns the dialog's own save button, cast from the QDialog the loop holds.
        std::function<QPushButton *(QDialog *)> saveButton;
        // What was typed still shows (told unknown), and what shows once stored.
        std::function<void(QDialog *, const QString &name)> kept;
        // Checked once per case, after the save that was told saved, against what the checker
        // connection reads.
        std::function<void(QDialog *, const QString &name)> storedShown;
    };
    // Owns the open dialog: each open lambda resets it to its new dialog, deleting the one before,
    // and the end of each case deletes it. This keeps the dialog deleted even when an ASSERT
    // leaves the loop early.
    std::unique_ptr<QDialog> dialog;
    const QList<Case> cases = {
        {"a dealer, its number drawn by the save", "SELECT COUNT(*) FROM AD010MS WHERE SALES_EMP_NAME = :p",
         [&](const QString &name) {
             auto *d = new contracts::TfrmFAI920;
             dialog.reset(d);
             showDialog(d);
             // No number: the save draws one (leaving the field empties the form).
             d->edt_Emp_No->setFocus();
             // Every field below is typed only after this tab, because leaving the number field
             // empties the form.
             tabFrom(d->edt_Emp_No);
             d->edt_Emp_Name->setText(name);
             d->edt_Company_Code->setText(QStringLiteral("002"));
             d->edt_Phone->setText(QStringLiteral("02-123-4567"));
             d->msk_To_Date->setValue(QStringLiteral("20261215"));
             d->msk_From_Date->setValue(QStringLiteral("99991231"));
             // Checks the button with id 1 in each of the dialog's kind and level groups.
             d->kind().button(1)->setChecked(true);
             d->level().button(1)->setChecked(true);
             return d;
         },
         [](QDialog *d) { return static_cast<contracts::TfrmFAI920 *>(d)->bbtSave; },
         [](QDialog *d, const QString &name) {
             // Told unknown, the name typed must still be in place for the next save.
             EXPECT_EQ(static_cast<contracts::TfrmFAI920 *>(d)->edt_Emp_Name->text(), name);
         },
         [](QDialog *d, const QString &) {
             // Emptied for the next person, as after any save.
             EXPECT_TRUE(static_cast<contracts::TfrmFAI920 *>(d)->edt_Emp_Name->text().isEmpty());
         }},
        {"a contract's group, its number drawn by the save", "SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = :p",
         [&](const QString &name) {
             auto *d = new contracts::TfrmFAI912;
             dialog.reset(d);
             showDialog(d);
             d->edt_group_name->setText(name);
             // The name is set before New is clicked and must survive it, since the kept check
             // reads it back. The market code goes in as key events after New.
             QTest::mouseClick(d->bbtNew, Qt::LeftButton);
             QTest::keyClicks(d->wedt_Market_Gubun1, QStringLiteral("001"));
             return d;
         },
         [](QDialog *d) { return static_cast<contracts::TfrmFAI912 *>(d)->bbtSave; },
         [](QDialog *d, const QString &name) {
             auto *g = static_cast<contracts::TfrmFAI912 *>(d);
             EXPECT_EQ(g->edt_group_name->text(), name);
             // No group number may show while it is unknown whether the save stored one.
             EXPECT_TRUE(g->edt_Group_No->text().isEmpty());
         },
         [&](QDialog *d, const QString &name) {
             // The dialog must show the number the save drew, which is the one the checker finds
             // stored under this name.
             EXPECT_EQ(static_cast<contracts::TfrmFAI912 *>(d)->edt_Group_No->text(),
                       regCell(*checker, QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE MEMBER_NAME = :p"), name));
         }},
        {"a general group, its numbers drawn by the save", "SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = :p",
         [&](const QString &name) {
             auto *d = new contracts::TfrmFAI910;
             dialog.reset(d);
             showDialog(d);
             d->rdb_General->setChecked(true);
             d->edt_Group_No->setFocus();
             // In this dialog the name goes into edt_Group_No; the count, kept and storedShown
             // checks all read it under that name.
             d->edt_Group_No->setText(name);
             tabFrom(d->edt_Group_No);
             d->edt_COMPANY->setText(QStringLiteral("001"));
             return d;
         },
         [](QDialog *d) { return static_cast<contracts::TfrmFAI910 *>(d)->bbtSave; },
         [](QDialog *d, const QString &name) {
             auto *g = static_cast<contracts::TfrmFAI910 *>(d);
             EXPECT_EQ(g->edt_Group_No->text(), name);
             // The member number stays empty while the outcome is unknown.
             EXPECT_TRUE(g->wedt_Member_No->text().isEmpty());
         },
         [&](QDialog *d, const QString &name) {
             auto *g = static_cast<contracts::TfrmFAI910 *>(d);
             const QString no =
                 regCell(*checker, QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE MEMBER_NAME = :p"), name);
             EXPECT_EQ(g->wedt_Member_No->text(), no);
             // ID_NO is stored protected, so the shown ID number is compared with the stored value
             // opened by decoded.
             EXPECT_EQ(g->edt_ID_No->text(), decoded(*checker, "BA040MS", "MEMBER_NO", no, "ID_NO"));
         }},
    };
    // Numbers every name across all faults and cases ("새 단체 1", "새 단체 2", …), so count() only ever
    // matches this case's record.
    int n = 0;
    // The faults come from the engine under test, so the set of faults can differ between engines.
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        for (const Case &c : cases) {
            SCOPED_TRACE(test_support::commitFaultName(fault) + " / " + c.name);
            // A fresh rig is made for each case on db(), with the database's parameters and this
            // fault. It must report ready() before it is armed.
            test_support::CommitFaultRig rig(db(), database().params(), fault);
            ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
            const QString name = QStringLiteral("새 단체 %1").arg(++n);
            // Reruns the case's count query on the checker each time it is called, with the name
            // bound to :p.
            const auto count = [&] { return regCell(*checker, QString::fromLatin1(c.countSql), name); };
            QDialog *d = c.open(name);
            // Cleared after opening, so only the boxes raised by the save are counted.
            recorder.clear();
            // Armed only around the first click, so the fault meets just that save's commit.
            rig.arm();
            QTest::mouseClick(c.saveButton(d), Qt::LeftButton);
            rig.disarm();
            // Each fault cuts exactly one commit, except JournalRemoved, which is expected to cut
            // none.
            EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
            EXPECT_EQ(count(), QStringLiteral("1")) << "stored, whatever the clerk was told";
            // When the rig did not tell the clerk the outcome was unknown, the first save must
            // already have said saved. The recorder still holds that message for the check after
            // this block.
            if (rig.toldUnknown()) {
                // Exactly one box: the unknown message, and nothing before or after it.
                ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(recorder.lastText().startsWith(test_support::kCommitUnknown)) << recorder.lastText().toStdString();
                EXPECT_FALSE(recorder.lastText().contains(QStringLiteral("저장하지 못했습니다")));
                c.kept(d, name);
                // Saved again as it stands, still out of reach: said again,
                // nothing written.
                recorder.clear();
                // The rig is disarmed, yet this second save must still meet the unknown state and
                // write nothing. The count below confirms that.
                QTest::mouseClick(c.saveButton(d), Qt::LeftButton);
                ASSERT_EQ(recorder.texts().size(), 1);
                EXPECT_TRUE(recorder.lastText().startsWith(test_support::kCommitUnknown)) << recorder.lastText().toStdString();
                c.kept(d, name);
                // The server back: read back, told saved, stored once.
                rig.serverBack();
                recorder.clear();
                QTest::mouseClick(c.saveButton(d), Qt::LeftButton);
            }
            // Both paths end here with exactly one box, the saved message.
            EXPECT_EQ(recorder.texts(), QStringList{kSaved});
            // Still one record: the save after the server came back read the stored one back
            // instead of inserting again.
            EXPECT_EQ(count(), QStringLiteral("1")) << "never stored twice";
            c.storedShown(d, name);
            // The dialog is deleted before the next case's rig is made.
            dialog.reset();
        }
    }
}

PILO_DB_TEST_SUITE(RegistrationCommitFaultTest);

} // namespace registration_commit_fault_test
