// The contract header's declaration against what it is read from and
// written to: every column it loads is one the search reads, every parameter
// it sends as shown is one the header's procedure declares, and on both
// profiles every declared field is a control of its own; then a search of a
// contract whose header columns all differ from its group's fill shows each
// stored column where the snapshot reads it back (the group's fill, which
// runs first, overwrites none of them).
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_profile.h"
#include "contracts/fai010_header.h"
#include "contracts/fai010_screen.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace fai010_header_test {

using contracts::TfrmFAI010;
using contracts::fai010::HeaderField;
using test_support::PromptRecorder;
using namespace fai010_test;

class Fai010HeaderTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        seed(db());
        app::InstallDb(&db());
        app::Running().LoginEmpNo = kLoginEmp;
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
        scope = std::make_unique<PromptRecorder::Scope>(prompts);
    }
    void TearDown() override {
        screen.reset();
        scope.reset();
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    FixedClocks clocks;
    PromptRecorder prompts;
    std::unique_ptr<PromptRecorder::Scope> scope;
    std::unique_ptr<TfrmFAI010> screen;
};

TEST_P(Fai010HeaderTest, EveryDeclaredColumnIsReadByTheSearchAndEverySentOneTakenByTheProcedure) {
    const contracts::fai010::ContractHeader stored = contracts::fai010::loadHeader(db(), kOpenEvent);
    ASSERT_TRUE(stored.found);
    const QStringList declared = db::StoredProc(db(), QStringLiteral("PR_FA010MS_01")).paramNames();
    const auto takes = [&declared](const QString &param) {
        for (const QString &p : declared)
            if (p.compare(param, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QSet<QString> controls, columns;
    for (const HeaderField &f : contracts::fai010::headerFields()) {
        SCOPED_TRACE(f.column.toStdString());
        EXPECT_FALSE(controls.contains(f.control)) << "two fields on one control";
        EXPECT_FALSE(columns.contains(f.column)) << "two fields of one column";
        controls.insert(f.control);
        columns.insert(f.column);
        if (f.has(HeaderField::Loaded)) {
            EXPECT_TRUE(stored.values.contains(f.column.toUpper()));
        }
        if (f.has(HeaderField::SentAsShown)) {
            EXPECT_TRUE(takes(f.param()));
        }
        // A required field is one the snapshot holds.
        if (!f.requiredMessage.isEmpty()) {
            EXPECT_TRUE(f.has(HeaderField::Shown));
        }
        EXPECT_FALSE(f.refuseLonger && f.maxChars <= 0);
    }
    // Both profiles make every declared control as its class.
    for (const contracts::ContractProfile *profile : {&contracts::contractProfile(), &contracts::dailySkiProfile()}) {
        SCOPED_TRACE(profile->programId.toStdString());
        TfrmFAI010 s(*profile, nullptr);
        for (const HeaderField &f : contracts::fai010::headerFields()) {
            const QList<QWidget *> found = s.findChildren<QWidget *>(f.control);
            ASSERT_EQ(found.size(), 1) << f.control.toStdString();
            using C = HeaderField::Control;
            const bool rightClass = [&] {
                QWidget *w = found.first();
                switch (f.made) {
                case C::Edit: return qobject_cast<platform::TwEdit *>(w) != nullptr;
                case C::Memo: return w->inherits("QPlainTextEdit");
                case C::DateEdit: return qobject_cast<platform::TwMaskEdit *>(w) != nullptr;
                case C::NumEdit: return qobject_cast<platform::TwNumEdit *>(w) != nullptr;
                case C::Combo: return qobject_cast<platform::TwCombo *>(w) != nullptr;
                case C::CheckBox: return w->inherits("QCheckBox");
                }
                return false;
            }();
            EXPECT_TRUE(rightClass) << f.control.toStdString();
        }
    }
}

TEST_P(Fai010HeaderTest, ASearchShowsEveryStoredColumnWhereTheSnapshotReadsItBack) {
    // Every text of the header other than the group's fill would give.
    exec(db(), QStringLiteral("UPDATE FA010MS SET EVENT_NAME = '머리 연회', CUST_BUSEO_NAME = 'HEAD EVENT', "
                              "SPHERE_CODE = 'S9', MARKET_CODE1 = 'M9', MARKET_CODE = 'N9', EVENT_CODE = 'E9', "
                              "AREA_CODE = 'A9', CUST_EMP_NAME = '머리 고객', CUST_FAX_NO = '02-999-0000', "
                              "CONFIRM_EMP_NO = 'E1', CONFIRM_REMARKS = '결재 메모', MID_CONFIRM_NO = 'MID1', "
                              "MID_CONFIRM_DATE = '20261201', MARKET_CONFIRM_EMP = 'MK1', ADULT_CNT = 31, "
                              "CHILD_CNT = 7 WHERE EVENT_NO = '") +
                  kOpenEvent + QStringLiteral("'"));
    const contracts::fai010::ContractHeader stored = contracts::fai010::loadHeader(db(), kOpenEvent);
    screen = std::make_unique<TfrmFAI010>();
    screen->resize(1280, 900);
    screen->show();
    screen->activateWindow();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), 2000));
    screen->wedt_Event_No->setText(kOpenEvent);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    QCoreApplication::processEvents();
    ASSERT_FALSE(screen->isSearchMode()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    const contracts::fai010::ShownContract shown = screen->shownContract();
    int compared = 0;
    for (const HeaderField &f : contracts::fai010::headerFields()) {
        // Every search of the screen puts "G" into 영역구분 after the load.
        if (!f.has(HeaderField::Loaded) || !f.has(HeaderField::Shown) || f.column == QLatin1String("SPHERE_CODE"))
            continue;
        SCOPED_TRACE(f.column.toStdString());
        QString expected = stored.value(f.column);
        if (f.kind == app::RecordField::Kind::Number) {
            expected = QString::number(expected.toLongLong());
        } else if (f.kind == app::RecordField::Kind::Choice) {
            // A code none of the entries has (the first entry then) is the record form's rule.
            auto *combo = screen->findChild<platform::TwCombo *>(f.control);
            ASSERT_NE(combo, nullptr);
            if (combo->indexOfCode(expected) < 0)
                continue;
        }
        EXPECT_EQ(shown.value(f.column), expected);
        ++compared;
    }
    EXPECT_GE(compared, 30);
    EXPECT_EQ(shown.value(QStringLiteral("EVENT_NAME")), QStringLiteral("머리 연회"));
    EXPECT_EQ(shown.value(QStringLiteral("MARKET_CODE1")), QStringLiteral("M9"));
    EXPECT_EQ(shown.value(QStringLiteral("CUST_EMP_NAME")), QStringLiteral("머리 고객"));
    EXPECT_EQ(shown.value(QStringLiteral("ADULT_CNT")), QStringLiteral("31"));
}

// The search reads the contract's number, every declared field's column (as
// its declaration reads it), the sections' notes and the information memo:
// nothing the declaration does not name.
TEST_P(Fai010HeaderTest, TheSearchReadsTheDeclaredColumnsAndNothingElse) {
    const contracts::fai010::ContractHeader stored = contracts::fai010::loadHeader(db(), kOpenEvent);
    ASSERT_TRUE(stored.found);
    QSet<QString> expected = {QStringLiteral("EVENT_NO"), QStringLiteral("REMARKS_INFO")};
    for (const HeaderField &f : contracts::fai010::headerFields())
        expected.insert(f.column.toUpper());
    // Each line kind's section: HOTEL ... SPORTS, MARKETING (the seminar's).
    for (contracts::fai010::LineKind kind : contracts::fai010::lineKinds())
        expected.insert(
            QStringLiteral("%1_REMARKS").arg(QLatin1String(contracts::fai010::lineKindSpec(kind).section)));
    const QList<QString> keys = stored.values.keys();
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()), expected);
    // What the declaration reads through an expression of its own.
    EXPECT_EQ(contracts::fai010::headerFieldOfColumn(QStringLiteral("LEVEL_APPROVE"))->loadExpression,
              QStringLiteral("COALESCE(a.LEVEL_APPROVE, '1')"));
    EXPECT_EQ(contracts::fai010::headerFieldOfColumn(QStringLiteral("CUST_TEL_NO"))->loadExpression,
              QStringLiteral("FN_ZA010MS_04(a.CUST_TEL_NO)"));
    EXPECT_EQ(contracts::fai010::headerFieldOfColumn(QStringLiteral("POINT_CHK"))->loadExpression,
              QStringLiteral("g.HOME_FAX"));
}

// Tab and Enter walk the header as its declaration orders it, on both
// profiles (the daily-ski one takes the English name to the customer's
// fields), with the remaining amount last and the key-person button (out of
// the walk) kept after the customer's name; each declared code has its one
// look-up button and name label.
TEST_P(Fai010HeaderTest, TheWalkIsTheDeclarationsOrderOnBothProfiles) {
    const QStringList walk = {
        "wedt_Member_No",       "wedt_Event_Name",      "wedt_Cust_Buseo_Name", "msk_Date_From",
        "msk_Date_To",          "edt_Adult_Cnt",        "edt_Child_Cnt",        "cmb_Charge_Code",
        "cmb_Admit_Pay_Code",   "edt_cmb_Admit_Charge", "edt_Admit_Amt",        "wedt_Cust_Emp_Name",
        "wedt_Cust_Tel_No",     "wedt_Cust_Mobile_No",  "wedt_Cust_Fax_No",     "wedt_Cust_Email",
        "wedt_Event_Gubun",     "wedt_Area_Gubun",      "wedt_sphere_gubun",    "wedt_Market_Gubun1",
        "wedt_Market_Gubun",    "edt_GuestType",        "cmb_Ticket_Chk",       "chkYusNotax",
        "wedt_Emp_Contract_No", "wedt_Emp_Facing_No",   "wedt_Emp_Operating_No", "msk_Accept_Date",
        "msk_Confirm_Date",     "msk_Cancel_Date",      "msk_Change_Date",      "edt_Block_CancelDate",
        "edt_Contract_Tot_Amt", "edt_Pre_Accept_Amt",   "edt_Remain_Amt"};
    for (const contracts::ContractProfile *profile : {&contracts::contractProfile(), &contracts::dailySkiProfile()}) {
        SCOPED_TRACE(profile->programId.toStdString());
        TfrmFAI010 s(*profile, nullptr);
        QStringList expected = walk;
        if (profile == &contracts::dailySkiProfile())
            expected.move(expected.indexOf(QStringLiteral("wedt_Cust_Buseo_Name")),
                          expected.indexOf(QStringLiteral("wedt_Cust_Emp_Name")) - 1);
        QStringList walked;
        QWidget *w = s.wedt_Member_No;
        for (int i = 0; i < 400 && walked.size() < expected.size(); ++i, w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                !w->objectName().startsWith(QLatin1String("qt_")))
                walked << w->objectName();
        EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(s.wedt_Cust_Emp_Name->nextInFocusChain(), s.BitBtn7);
        EXPECT_EQ(s.BitBtn7->nextInFocusChain(), s.wedt_Cust_Tel_No);
        for (const HeaderField &f : contracts::fai010::headerFields()) {
            SCOPED_TRACE(f.control.toStdString());
            EXPECT_EQ(f.has(HeaderField::Walked), walk.contains(f.control));
            if (!f.button.isEmpty()) {
                EXPECT_EQ(s.findChildren<QPushButton *>(f.button).size(), 1);
                EXPECT_EQ(s.findChildren<QLabel *>(f.label).size(), 1);
            }
        }
    }
}

PILO_DB_TEST_SUITE(Fai010HeaderTest);

} // namespace fai010_header_test
