// The daily-ski screen's group registration dialog driven with keys and
// clicks on both engines: loading by number on leaving the field, the
// business-number check, general groups numbered by the series inside the
// save, protected columns shown decoded and stored unchanged, the checks,
// and the group handed back by a double-click.
#include "contracts/fai910_group_dialog.h"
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

namespace fai910_group_dialog_test {

using contracts::TfrmFAI910;
using namespace registration_test;

// The dialog is held by a `unique_ptr`, so each `open()` destroys the previously opened dialog.
class Fai910GroupDialogTest : public RegistrationDialogTest {
protected:
    // A reference from an earlier `open()` must not be used after the next call.
    TfrmFAI910 &open() {
        dialog = std::make_unique<TfrmFAI910>();
        showDialog(dialog.get());
        return *dialog;
    }
    // Focusing the field and then tabbing away triggers the load. Setting the text alone would not
    // load anything.
    void typeNumber(const QString &no) {
        dialog->wedt_Member_No->setFocus();
        dialog->wedt_Member_No->setText(no);
        tabFrom(dialog->wedt_Member_No);
    }
    // Saves by clicking. Other tests save by pressing F2 in a field.
    void save() { QTest::mouseClick(dialog->bbtSave, Qt::LeftButton); }
    // The seed leaves this counter at 00005. Saving a stored group leaves it unchanged, and the
    // two new general groups in one test take it to 00007.
    QString series() {
        return regCell(db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'"));
    }
    std::unique_ptr<TfrmFAI910> dialog;
};

TEST_P(Fai910GroupDialogTest, UnknownNumberEmptiesTheFormAndABadCorporateNumberKeepsTheFocus) {
    TfrmFAI910 &d = open();
    // The grid lists four groups on opening, while the number lookup later offers only two.
    EXPECT_EQ(d.rgr_Member->rowCount(), 4); // every group, ended ones too
    EXPECT_TRUE(d.rdb_Corporate->isChecked());
    d.edt_Group_No->setText(QStringLiteral("임시"));
    d.edt_Remarks->setText(QStringLiteral("메모"));
    d.edt_ID_No->setText(QStringLiteral("123-45-67891"));
    d.msk_From_Date->setValue(QStringLiteral("20260101"));
    // An unknown number clears the number, name and remarks and resets the period to
    // 20261215–99991231. The business number is kept.
    typeNumber(QStringLiteral("4000999900"));
    EXPECT_TRUE(d.wedt_Member_No->text().isEmpty());
    EXPECT_TRUE(d.edt_Group_No->text().isEmpty());
    EXPECT_TRUE(d.edt_Remarks->text().isEmpty());
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("123-45-67891")); // the business number stays
    EXPECT_EQ(d.msk_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(d.msk_To_Date->value(), QStringLiteral("99991231"));

    struct Case {
        QString typed;
        bool refused;
    };
    // "123-45-67890" is refused here even though it is the stored number that `kPointGroup` keeps
    // in the next test. An empty entry is not refused.
    const QList<Case> cases = {{"123-45-67890", true}, {"123-45-67891", false}, {"", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clearing per case ties each expected message to its own case.
        recorder.clear();
        d.edt_ID_No->setFocus();
        d.edt_ID_No->setText(c.typed);
        tabFrom(d.edt_ID_No);
        EXPECT_EQ(recorder.texts(), c.refused
                                        ? QStringList{QStringLiteral(
                                              "사업자번호입력이 잘못되었습니다. 확인하시고 다시 입력하세요.")}
                                        : QStringList());
        // Focus stays on the business-number field exactly when the entry is refused.
        EXPECT_EQ(QApplication::focusWidget() == d.edt_ID_No, c.refused);
    }
}

TEST_P(Fai910GroupDialogTest, ALoadedGroupShowsDecodedAndASaveStoresItUnchanged) {
    TfrmFAI910 &d = open();
    typeNumber(kPointGroup);
    EXPECT_EQ(d.wlbl_Member_No->text(), QStringLiteral("한빛전자"));
    EXPECT_EQ(d.edt_Group_No->text(), QStringLiteral("한빛전자"));
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("123-45-67890"));
    EXPECT_EQ(d.edt_EMail->text(), QStringLiteral("event@hanbit.example"));
    EXPECT_EQ(d.edt_HP->text(), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(d.edt_Area->text(), QStringLiteral("001"));
    EXPECT_EQ(d.lbl_AreaName->text(), QStringLiteral("서울"));
    EXPECT_EQ(d.lbl_company->text(), QStringLiteral("제조업"));
    // A stored group keeps its business number, also as a general group.
    d.rdb_General->setChecked(true);
    d.edt_COMPANY->setText(QStringLiteral("002"));
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("123-45-67890"));
    // F2 pressed in a field saves the same way the save button does.
    QTest::keyClick(d.edt_POSTNAME, Qt::Key_F2);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // These columns are checked through `decoded`, and each must equal the plain text the form
    // showed.
    const QStringList columns = {"ID_NO", "E_MAIL", "OFFICE_TEL", "MOBILE_TEL"};
    const QStringList plain = {"123-45-67890", "event@hanbit.example", "02-555-0101", "010-1234-5678"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(decoded(db(), "BA040MS", "MEMBER_NO", kPointGroup, columns[i]), plain[i])
            << columns[i].toStdString();
    // The concatenation checks both columns in one query: the industry typed as "002" followed by
    // "001".
    EXPECT_EQ(regCell(db(),
                      QStringLiteral("SELECT COMPANY_NAME || NATION_CODE FROM BA040MS WHERE MEMBER_NO = :p"),
                      kPointGroup),
              QStringLiteral("002001"));
    // Saving a stored group draws nothing from the series.
    EXPECT_EQ(series(), QStringLiteral("00005"));
}

TEST_P(Fai910GroupDialogTest, GeneralGroupsGetTheSeriesNumberInsideTheSaveAndASecondSaveChangesThem) {
    TfrmFAI910 &d = open();
    // `other` is never shown. It still computes the same proposal and can save, standing in for a
    // second dialog working at the same time.
    TfrmFAI910 other; // a second workstation's dialog, proposing the same number
    d.rdb_General->setChecked(true);
    d.edt_Group_No->setFocus();
    d.edt_Group_No->setText(QStringLiteral("새 모임"));
    tabFrom(d.edt_Group_No);
    // Choosing general disables the business-number field, so the number comes only from the
    // proposal or the save.
    EXPECT_FALSE(d.edt_ID_No->isEnabled());
    d.edt_COMPANY->setText(QStringLiteral("001"));
    EXPECT_EQ(d.edt_ID_No->text(), kNextBusinessNo); // the proposal
    other.rdb_General->setChecked(true);
    other.edt_Group_No->setText(QStringLiteral("다른 모임"));
    other.edt_COMPANY->setText(QStringLiteral("002"));
    EXPECT_EQ(other.edt_ID_No->text(), kNextBusinessNo);

    // `other` saves first and keeps its proposal. `d` then saves with the same proposal but gets
    // `kSecondGroup` and 000-00-00006, because the number is drawn inside the save.
    other.bbtSave->click();
    save();
    EXPECT_EQ(recorder.texts(), (QStringList{QStringLiteral("자료를 정상적으로 저장했습니다."),
                                             QStringLiteral("자료를 정상적으로 저장했습니다.")}));
    EXPECT_EQ(other.wedt_Member_No->text(), kNextGroup);
    EXPECT_EQ(other.edt_ID_No->text(), kNextBusinessNo);
    EXPECT_EQ(d.wedt_Member_No->text(), kSecondGroup);
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("000-00-00006")); // what was stored, not the proposal
    EXPECT_EQ(d.wlbl_Member_No->text(), QStringLiteral("새 모임"));
    EXPECT_EQ(decoded(db(), "BA040MS", "MEMBER_NO", kSecondGroup, "ID_NO"), QStringLiteral("000-00-00006"));
    // The second save changes the stored group and draws nothing.
    d.edt_Remarks->setText(QStringLiteral("두 번째 저장"));
    // The group now has a number, so this save updates it. The checks show one row by name, the
    // new remark, and the series still at 00007.
    save();
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = :p"),
                      QStringLiteral("새 모임")),
              QStringLiteral("1"));
    EXPECT_EQ(
        regCell(db(), QStringLiteral("SELECT MEMBER_REMARK FROM BA040MS WHERE MEMBER_NO = :p"), kSecondGroup),
        QStringLiteral("두 번째 저장"));
    EXPECT_EQ(series(), QStringLiteral("00007"));
}

TEST_P(Fai910GroupDialogTest, ChecksRefuseInTheirOrderAndWriteNothing) {
    TfrmFAI910 &d = open();
    struct Case {
        const char *name;
        std::function<void()> setup;
        QString message;
        QWidget *focus;
    };
    // The cases run cumulatively in this order: each setup repairs the previous fault so that the
    // next check fires. Reordering them changes which message appears.
    const QList<Case> cases = {
        {"no name", [&] {}, "단체명을 입력하지 않았습니다.", d.edt_Group_No},
        {"no start",
         [&] {
             d.edt_Group_No->setText(QStringLiteral("단체"));
             d.msk_From_Date->setValue(QString());
         },
         "사용일자를 입력하지 않았습니다.", d.msk_From_Date},
        {"no business number", [&] { d.msk_From_Date->setValue(QStringLiteral("20261215")); },
         "사업자번호를 입력하지 않았습니다.", d.edt_ID_No},
        {"no industry", [&] { d.edt_ID_No->setText(QStringLiteral("123-45-67891")); },
         "업종을 입력하지 않았습니다.", d.edt_COMPANY},
    };
    // The row count before the refusals is compared at the end.
    const QString count = regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        c.setup();
        // F2 is pressed in remarks, a field none of the checks points at, so the asserted focus
        // comes from the check.
        QTest::keyClick(d.edt_Remarks, Qt::Key_F2);
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
    }
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS")), count);
    // The refusals leave the last business number entered in place.
    EXPECT_EQ(d.edt_ID_No->text(), QStringLiteral("123-45-67891"));
}

TEST_P(Fai910GroupDialogTest, ADoubleClickHandsTheGroupBackAndCloseGivesCancel) {
    TfrmFAI910 &d = open();
    d.edt_Group_No->setFocus();
    d.edt_Group_No->setText(QStringLiteral("건설"));
    // Tabbing out of the name filters the grid. "건설" leaves one row.
    tabFrom(d.edt_Group_No);
    ASSERT_EQ(d.rgr_Member->rowCount(), 1);
    QTableView *view = d.rgr_Member->view();
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    // A single click first selects the cell; the double-click on the same point then hands the
    // group back.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.MemberNo, kPlainGroup);
    EXPECT_EQ(d.MemberName, QStringLiteral("대한건설"));

    // This destroys the accepted dialog, so `d` must not be used afterwards.
    TfrmFAI910 &again = open();
    // F10 leaves the dialog open; only F12 closes it, with `Rejected` and no number.
    QTest::keyClick(again.edt_Group_No, Qt::Key_F10); // OK is not offered
    EXPECT_TRUE(again.isVisible());
    QTest::keyClick(again.edt_Group_No, Qt::Key_F12);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_TRUE(again.MemberNo.isEmpty());
}

TEST_P(Fai910GroupDialogTest, TheNumberAndPostalLookupsFillTheirFields) {
    TfrmFAI910 &d = open();
    d.wedt_Member_No->setFocus();
    QStringList offered;
    // The first lambda opens the lookup; the second drives the lookup dialog while it is open.
    lookup_driver::withLookup([&] { QTest::keyClick(d.wedt_Member_No, Qt::Key_F1); },
                              [&](app::TfrmFAH010 &lookup) {
                                  // This lookup searches when asked, not on opening.
                                  EXPECT_EQ(lookup.grdR_Help->rowCount(), 0);
                                  // Return in the search field runs the search that fills the
                                  // grid.
                                  QTest::keyClick(lookup.edtR_Help_Form, Qt::Key_Return);
                                  offered = lookup_driver::codes(lookup.grdR_Help);
                                  lookup_driver::choose(lookup, kPlainGroup);
                              });
    EXPECT_EQ(offered, (QStringList{kPointGroup, kPlainGroup}));   // groups whose period has not ended
    EXPECT_EQ(d.wedt_Member_No->text(), kPlainGroup);
    EXPECT_EQ(d.wlbl_Member_No->text(), QStringLiteral("대한건설"));
    // After a choice, focus returns to the number field.
    EXPECT_EQ(d.focusWidget(), d.wedt_Member_No);

    lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Post, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &lookup) {
                                  // The postal lookup lists its codes without a separate search.
                                  EXPECT_EQ(lookup_driver::codes(lookup.grdR_Help),
                                            (QStringList{"135080", "215800"}));
                                  lookup_driver::choose(lookup, QStringLiteral("215800"));
                              });
    EXPECT_EQ(d.edt_Post->value(), QStringLiteral("215800"));
    EXPECT_EQ(d.edt_Office_Address1->text(), QStringLiteral("강원 홍천군 서면 팔봉리"));
    // A cancelled lookup changes nothing.
    lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_area, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &lookup) { lookup.reject(); });
    // A rejected area lookup leaves the area field empty.
    EXPECT_TRUE(d.edt_Area->text().isEmpty());
}

PILO_DB_TEST_SUITE(Fai910GroupDialogTest);

} // namespace fai910_group_dialog_test
