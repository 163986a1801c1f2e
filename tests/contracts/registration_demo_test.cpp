// The demo database lets the registration dialogs show what they do: the
// contract screen's group dialog lists the current demo groups and stores a
// new one under the range's next number, the daily-ski group dialog
// proposes the series' next business number, and the staff dialog offers
// the demo employees for copying.
#include "app/running_values.h"
#include "contracts/fai910_group_dialog.h"
#include "contracts/fai912_group_dialog.h"
#include "contracts/fai920_staff_dialog.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/contracts/registration_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace registration_demo_test {

using namespace registration_test;

// Loads the demo data instead of the seeded registration world, and installs it as the module's
// connection. Its recorder is default-constructed, unlike the registration fixture's
// Unscripted::Fail recorder.
class RegistrationDemoTest : public test_support::DbTest {
protected:
    void SetUp() override {
        test_support::DbTest::SetUp();
        // A skipped run returns before anything is loaded or installed.
        if (IsSkipped())
            return;
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        scope = std::make_unique<test_support::PromptRecorder::Scope>(recorder);
    }
    // Undoes SetUp in reverse order: the recorder's scope ends first, then the module's connection
    // is removed before the base fixture closes db().
    void TearDown() override {
        scope.reset();
        app::InstallDb(nullptr);
        test_support::DbTest::TearDown();
    }
    fai010_test::FixedClocks clocks;
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

TEST_P(RegistrationDemoTest, TheDialogsWorkOnTheDemoData) {
    // The dialogs are constructed and driven by click() without being shown.
    contracts::TfrmFAI912 groups;
    groups.bbtSearch->click();
    EXPECT_EQ(groups.rgrGrid->rowCount(), 9);   // the ended club is not listed
    EXPECT_EQ(groups.edt_EMail->text(), QStringLiteral("event@hanbit.example"));
    groups.bbtNew->click();
    groups.edt_group_name->setText(QStringLiteral("데모 신규 단체"));
    groups.bbtSave->click();
    // The new group takes the same number that kNextGroup names in the seeded world.
    EXPECT_EQ(groups.edt_Group_No->text(), QStringLiteral("4000101000"));

    contracts::TfrmFAI910 daily;
    daily.rdb_General->setChecked(true);
    daily.edt_COMPANY->setText(QStringLiteral("001"));
    // Choosing general and entering the company is enough to show the series' next business
    // number; nothing is saved.
    EXPECT_EQ(daily.edt_ID_No->text(), QStringLiteral("000-00-00005"));

    contracts::TfrmFAI920 staff;
    staff.show();
    QStringList offered;
    // The first function opens the lookup, and the second runs inside it. The lookup is rejected
    // after its codes are read, so nothing is copied.
    lookup_driver::withLookup([&] { staff.bbt_Copy->click(); },
                              [&](app::TfrmFAH010 &lookup) {
                                  offered = lookup_driver::codes(lookup.grdR_Help);
                                  lookup.reject();
                              });
    EXPECT_EQ(offered, (QStringList{"1010001000", "1010007000", "1010008000"}));
    // Only one box appears across the whole test, from the group save; the search, the daily
    // dialog and the copy lookup raise none.
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
}

PILO_DB_TEST_SUITE(RegistrationDemoTest);

} // namespace registration_demo_test

namespace registration_demo_screen_test {

using fai010_demo_screen::Fai010DemoScreenTest;
using registration_test::regCell;

class ContractScreenGroupButtonTest : public Fai010DemoScreenTest {};

TEST_P(ContractScreenGroupButtonTest, GroupButtonOpensTheGroupDialogWhoseSaveIsItsOnlyEffect) {
    open(fai010_demo_screen::kApproved);
    ASSERT_TRUE(screen->bbt_Group_Regist->isEnabled());
    const QString name = screen->wedt_Event_Name->text();
    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope(recorder);
    bool seen = false;
    QString title;
    // Fires inside the modal loop that the click below starts, and drives the group dialog from
    // there. Any other active modal widget leaves seen false, which fails the assert.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<contracts::TfrmFAI912 *>(QApplication::activeModalWidget());
        if (!d)
            return;
        seen = true;
        title = d->windowTitle();
        d->bbtNew->click();
        d->edt_group_name->setText(QStringLiteral("계약 화면에서 등록한 단체"));
        d->bbtSave->click();
        d->bbtClose->click();
    });
    // Closes any modal widget still open after 15 s, so a dialog that is not driven cannot hang
    // the click below.
    QTimer::singleShot(15'000, [] {
        if (auto *w = QApplication::activeModalWidget())
            w->close();
    });
    QTest::mouseClick(screen->bbt_Group_Regist, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("단체등록"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // The dialog's save stored the group under the first number of the demo range.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT MEMBER_NAME FROM BA040MS WHERE MEMBER_NO = '4000101000'")),
              QStringLiteral("계약 화면에서 등록한 단체"));
    // The contract screen's own field is unchanged; the group save is the button's only effect.
    EXPECT_EQ(screen->wedt_Event_Name->text(), name);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

PILO_DB_TEST_SUITE(ContractScreenGroupButtonTest);

} // namespace registration_demo_screen_test
