// The sales-staff and dealer dialog driven with keys and clicks on both
// engines: numbers taken inside the save or saved as typed, aStatus from
// the member master, the employee copy, a failed save keeping the form, a
// level beyond the choices kept, and the staff lookup's filter.
#include "contracts/fai920_staff_dialog.h"
#include "db/procedure_registry.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/registration_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>

namespace fai920_staff_dialog_test {

using contracts::TfrmFAI920;
using namespace registration_test;

class Fai920StaffDialogTest : public RegistrationDialogTest {
protected:
    // Wraps PR_FA010MS_88 so each call records its declared parameters as text and then runs the
    // original body. A skipped setup returns before touching the registry, which is why TearDown
    // restores only when not skipped.
    void SetUp() override {
        RegistrationDialogTest::SetUp();
        if (IsSkipped())
            return;
        // Every call of the save is recorded as the procedure received it.
        auto &reg = db::ProcedureRegistry::global();
        // The procedure must already be registered, since the lookup result is dereferenced. The
        // copy is what TearDown puts back.
        m_original = *reg.findProcedure(QStringLiteral("PR_FA010MS_88"));
        db::ProcedureDef spy = m_original;
        // The original body is captured by value, so the spy can still run it after the registry
        // entry is replaced.
        spy.body = [this, body = m_original.body](db::ProcedureCall &call) {
            QHash<QString, QString> sent;
            // Only the parameters the original declares are recorded, keyed by name.
            for (const db::ParamDecl &p : m_original.params)
                sent.insert(p.name, call.text(p.name));
            calls << sent;
            // The call is recorded before the body runs, so a call the procedure refuses still
            // appears in `calls`.
            body(call);
        };
        reg.addProcedure(spy);
    }
    void TearDown() override {
        // Re-registering the saved definition puts the original procedure back for later tests.
        if (!IsSkipped())
            db::ProcedureRegistry::global().addProcedure(m_original);
        RegistrationDialogTest::TearDown();
    }
    TfrmFAI920 &open() {
        dialog = std::make_unique<TfrmFAI920>();
        showDialog(dialog.get());
        return *dialog;
    }
    // Sets the number and then tabs away, so the dialog's leave-field handling looks the number up
    // as a clerk's Tab would.
    void typeNumber(const QString &no) {
        dialog->edt_Emp_No->setFocus();
        dialog->edt_Emp_No->setText(no);
        tabFrom(dialog->edt_Emp_No);
    }
    void save() { QTest::mouseClick(dialog->bbtSave, Qt::LeftButton); }
    // What a clerk types for a new person.
    void fill() {
        // msk_To_Date gets 20261215 and msk_From_Date gets 99991231. Later cases vary
        // msk_From_Date to make the database refuse a date.
        dialog->edt_Emp_Name->setText(QStringLiteral("신입딜러"));
        dialog->edt_Company_Code->setText(QStringLiteral("002"));
        dialog->edt_Phone->setText(QStringLiteral("02-123-4567"));
        dialog->msk_To_Date->setValue(QStringLiteral("20261215"));
        dialog->msk_From_Date->setValue(QStringLiteral("99991231"));
        // button(1) checks the second kind and the second level; code() reports "002" for each, as
        // the check after the save shows.
        dialog->kind().button(1)->setChecked(true);
        dialog->level().button(1)->setChecked(true);
    }
    // Joins name, code, level and company with '|', so one string compares four columns.
    QString staffRow(const QString &no) {
        return regCell(
            db(),
            QStringLiteral("SELECT SALES_EMP_NAME || '|' || SALES_EMP_CODE || '|' || LEVEL_CODE || '|' || "
                           "COMPANY_CODE FROM AD010MS WHERE SALES_EMP_NO = :p"),
            no);
    }
    std::unique_ptr<TfrmFAI920> dialog;
    // One entry per procedure call, cleared per case so each save's call is counted alone.
    QList<QHash<QString, QString>> calls;
    db::ProcedureDef m_original;
};

TEST_P(Fai920StaffDialogTest, NumbersComeFromTheDatabaseOrAreSavedAsTypedWithTheMemberStatus) {
    TfrmFAI920 &d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("판촉직원/딜러 등록"));
    EXPECT_TRUE(d.kind().code().isEmpty());
    struct Case {
        const char *name;
        QString typed, stored, status;
    };
    // An empty number is drawn as 2300000101. An unknown typed number is saved as typed. aStatus
    // is "Y" only when the typed number belongs to a member, here kEmployee.
    const QList<Case> cases = {
        {"empty number: drawn", "", "2300000101", "N"},
        {"unknown number, no member", "2399990000", "2399990000", "N"},
        {"unknown number of a member", kEmployee, kEmployee, "Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        calls.clear();
        typeNumber(c.typed); // no such person: the form empties
        EXPECT_TRUE(d.edt_Emp_Name->text().isEmpty());
        EXPECT_TRUE(d.kind().code().isEmpty());
        fill();
        save();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // Each save calls the procedure exactly once.
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].value("aSALES_EMP_NO"), c.stored);
        EXPECT_EQ(calls[0].value("aStatus"), c.status);
        // Three parameters are compared as one joined string, so they must all match together.
        EXPECT_EQ(calls[0].value("aGUEST_TYPE") + calls[0].value("aGOLF_CODE") +
                      calls[0].value("aUSE_ROOM_TYPE"),
                  QStringLiteral("1020399"));
        // All three codes are 002 here: they come from the office field and from the second kind
        // and level buttons.
        EXPECT_EQ(staffRow(c.stored), QStringLiteral("신입딜러|002|002|002"));
        // The phone is stored protected and opens back to the typed value.
        EXPECT_EQ(decoded(db(), "AD010MS", "SALES_EMP_NO", c.stored, "OFFICE_TEL_NO"),
                  QStringLiteral("02-123-4567"));
        // Emptied for the next person; the choices stay.
        EXPECT_TRUE(d.edt_Emp_No->text().isEmpty());
        EXPECT_TRUE(d.edt_Emp_Name->text().isEmpty());
        EXPECT_TRUE(d.wlbl_Company_Code->text().isEmpty());
        EXPECT_TRUE(d.msk_To_Date->value().isEmpty());
        // After a successful save the kind and level choices stay for the next person.
        EXPECT_EQ(d.kind().code() + d.level().code(), QStringLiteral("002002"));
        EXPECT_EQ(d.focusWidget(), d.edt_Emp_No);
    }
}

TEST_P(Fai920StaffDialogTest, ACopiedEmployeeIsSavedAsSalesStaffOnceAnOfficeIsGiven) {
    TfrmFAI920 &d = open();
    lookup_driver::withLookup(
        [&] { QTest::mouseClick(d.bbt_Copy, Qt::LeftButton); },
        [&](app::TfrmFAH010 &lookup) {
            // The employee copy lookup lists kStaff and then kEmployee.
            EXPECT_EQ(lookup_driver::codes(lookup.grdR_Help), (QStringList{kStaff, kEmployee}));
            lookup_driver::choose(lookup, kEmployee);
        });
    EXPECT_EQ(d.edt_Emp_No->text(), kEmployee);
    EXPECT_EQ(d.wlbl_Emp_No->text(), QStringLiteral("문신입"));
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("990303-2345678")); // decoded
    EXPECT_EQ(d.edt_EMail->text(), QStringLiteral("moon@pilo.example"));
    EXPECT_EQ(d.edt_Post->value(), QStringLiteral("215800"));
    EXPECT_EQ(d.msk_To_Date->value(), QStringLiteral("20260301"));
    EXPECT_EQ(d.kind().code() + d.level().code(), QStringLiteral("001001"));
    // After a copy, focus rests on the save button.
    EXPECT_EQ(d.focusWidget(), d.bbtSave);
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("영업소 코드는 필수 항목입니다.")});
    EXPECT_EQ(d.focusWidget(), d.edt_Company_Code);
    // The missing office is refused before the procedure runs, since the spy recorded no call.
    EXPECT_TRUE(calls.isEmpty());
    d.edt_Company_Code->setText(QStringLiteral("001"));
    // Typing a known office fills its name label at once.
    EXPECT_EQ(d.wlbl_Company_Code->text(), QStringLiteral("본사"));
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    ASSERT_EQ(calls.size(), 1);
    // The copied number belongs to a member, so aStatus is "Y".
    EXPECT_EQ(calls[0].value("aStatus"), QStringLiteral("Y"));
    EXPECT_EQ(staffRow(kEmployee), QStringLiteral("문신입|001|001|001"));
    // Stored protected once: it opens to what the employee row holds.
    EXPECT_EQ(decoded(db(), "AD010MS", "SALES_EMP_NO", kEmployee, "ID_NO"), QStringLiteral("990303-2345678"));
    EXPECT_EQ(decoded(db(), "AD010MS", "SALES_EMP_NO", kEmployee, "ADDRESS1"),
              QStringLiteral("강원 홍천군 서면 팔봉리"));
}

TEST_P(Fai920StaffDialogTest, AFailedSaveKeepsTheFormAndALevelBeyondTheChoicesStays) {
    TfrmFAI920 &d = open();
    typeNumber(kCreditManager);
    EXPECT_EQ(d.edt_Emp_Name->text(), QStringLiteral("윤여신"));
    EXPECT_EQ(d.kind().code(), QStringLiteral("001"));
    EXPECT_EQ(d.level().code(), QStringLiteral("005"));
    // Level 005 has no regular button; an extra button is shown and checked to carry it.
    EXPECT_TRUE(d.level().extra()->isChecked());
    EXPECT_FALSE(d.level().extra()->isHidden());

    // The database refuses an impossible date: nothing written, all kept.
    d.msk_From_Date->setValue(QStringLiteral("20261345"));
    d.edt_Post_Name->setText(QStringLiteral("여신팀"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 저장하지 못했습니다")});
    EXPECT_EQ(d.edt_Emp_No->text(), kCreditManager);
    EXPECT_EQ(d.edt_Post_Name->text(), QStringLiteral("여신팀"));
    EXPECT_EQ(d.msk_From_Date->value(), QStringLiteral("20261345"));
    EXPECT_EQ(d.level().code(), QStringLiteral("005"));
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT POST_NAME FROM AD010MS WHERE SALES_EMP_NO = :p"),
                      kCreditManager),
              QStringLiteral("여신관리팀"));

    recorder.clear();
    d.msk_From_Date->setValue(QStringLiteral("99991231"));
    save();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // With a valid date the save stores level 005 as loaded.
    EXPECT_EQ(staffRow(kCreditManager), QStringLiteral("윤여신|001|005|001"));
    // The extra entry is not carried to the next person.
    EXPECT_TRUE(d.level().code().isEmpty());
    EXPECT_EQ(d.kind().code(), QStringLiteral("001"));

    // Without a kind or a level the save is refused before anything runs.
    calls.clear();
    // An empty number starts a new person, and the cases below fill one field per step.
    typeNumber(QString());
    struct Case {
        const char *name;
        std::function<void()> setup;
        QString message;
    };
    // The cases build on one another. A missing or unknown office such as 009 gives the office
    // message, then a missing kind, then a missing level, in that order.
    const QList<Case> cases = {
        {"no office", [&] {}, "영업소 코드는 필수 항목입니다."},
        {"unknown office", [&] { d.edt_Company_Code->setText(QStringLiteral("009")); },
         "영업소 코드는 필수 항목입니다."},
        {"no kind", [&] { d.edt_Company_Code->setText(QStringLiteral("001")); },
         "직원구분은 필수 항목입니다."},
        {"no level", [&] { d.kind().button(2)->setChecked(true); }, "권한구분은 필수 항목입니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        c.setup();
        save();
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
    }
    // None of these refusals reached the procedure.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM ZX040MS")),
              QStringLiteral("1")); // no number drawn
}

TEST_P(Fai920StaffDialogTest, TheStaffLookupOffersOnlyCurrentContractStaff) {
    TfrmFAI920 &d = open();
    // F1 in the number field opens the staff lookup.
    d.edt_Emp_No->setFocus();
    lookup_driver::withLookup(
        [&] { QTest::keyClick(d.edt_Emp_No, Qt::Key_F1); },
        [&](app::TfrmFAH010 &lookup) {
            // Not the ended one, not kind "003", not the dealer; by name.
            EXPECT_EQ(lookup_driver::codes(lookup.grdR_Help), (QStringList{kStaff, kCreditManager}));
            lookup_driver::choose(lookup, kStaff);
        });
    // Choosing a row fills the number, its label and the name field, and focus returns to the
    // number field.
    EXPECT_EQ(d.edt_Emp_No->text(), kStaff);
    EXPECT_EQ(d.wlbl_Emp_No->text(), QStringLiteral("박판촉"));
    EXPECT_EQ(d.edt_Emp_Name->text(), QStringLiteral("박판촉"));
    EXPECT_EQ(d.focusWidget(), d.edt_Emp_No);
    // F2 is not a key of this dialog.
    d.edt_Company_Code->setText(QStringLiteral("001"));
    d.kind().button(0)->setChecked(true);
    d.level().button(0)->setChecked(true);
    // Every required field is valid here, so the absence of any call or message shows that F2 is
    // not bound.
    QTest::keyClick(d.edt_Emp_Name, Qt::Key_F2);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(recorder.empty());
}

PILO_DB_TEST_SUITE(Fai920StaffDialogTest);

} // namespace fai920_staff_dialog_test
