// The staff and dealer register driven by keys and clicks on both engines:
// kinds kept by a clerk's save and changed by the administrator, a dealer
// and a copied employee saved with the kinds they get, the hand-over entry
// taken on show, resident numbers masked in the grid and the Excel file.
#include "customers/ffi020_sales_staff.h"

#include "app/program_handover.h"
#include "app/row_editor.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ffi020_test {

using namespace customers_test;
using customers::TfrmFFI020;

// The only prompt a successful F2 leaves.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

// Fixture for the staff register. The TEST_P cases run for each parameter PILO_DB_TEST_SUITE
// instantiates.
class SalesStaffTest : public CustomersTest {
protected:
    // Sets the Cmb_Staff index that selects which list F3 loads, then searches with focus in the
    // employee-number field.
    TfrmFFI020 *searched(int staffKind = 1) {
        auto *s = show(new TfrmFFI020);
        s->Cmb_Staff->setCurrentIndex(staffKind);
        s->edt_Emp_No->setFocus();
        hotKey(Qt::Key_F3);
        return s;
    }
    // Linear scan of the 직원/딜러번호 column, returning -1 when the number is absent.
    static int rowOf(TfrmFFI020 *s, const QString &no) {
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
            if (s->RealGrid1->cell(r, QStringLiteral("직원/딜러번호")) == no)
                return r;
        return -1;
    }
    QString stored(const QString &no, const QString &column) {
        db::Query q(db(), QStringLiteral("SELECT %1 FROM AD010MS WHERE SALES_EMP_NO = :n").arg(column));
        q.setParam(QStringLiteral("n"), no);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.value(0).toString();
    }
    // Gives the 1-based position of the checked kind button, or 0 when none is checked.
    static int checkedKind(TfrmFFI020 *s) {
        for (int i = 0; i < s->kindItems.size(); ++i)
            if (s->kindItems[i]->isChecked())
                return i + 1;
        return 0;
    }
    // Clicks at the indicator's side, at mid height.
    static void click(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
};

TEST_P(SalesStaffTest, AClerksSaveKeepsEveryKindAndTheAdministratorChangesOne) {
    TfrmFFI020 *s = searched();
    // Under the default login the kind buttons cannot be changed.
    EXPECT_FALSE(s->rdo_emp_gubun->isEnabled());
    // 최팀장 "000", 정객실 "003", 서컨벤 "005": each changed in the panel.
    const QList<std::pair<QString, QString>> staff = {{QStringLiteral("1010003000"), QStringLiteral("000")},
                                                      {QStringLiteral("1010004000"), QStringLiteral("003")},
                                                      {QStringLiteral("1010007000"), QStringLiteral("005")}};
    for (const auto &[no, kind] : staff) {
        const int r = rowOf(s, no);
        ASSERT_GE(r, 0) << no.toStdString();
        clickRow(s->RealGrid1, r);
        // Only kind "003" matches a button (the third). Kinds "000" and "005" leave every button
        // unchecked.
        EXPECT_EQ(checkedKind(s), kind == QLatin1String("003") ? 3 : 0) << no.toStdString();
        retype(s->edt_Post_Name, QStringLiteral("영업지원팀"));
    }
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    for (const auto &[no, kind] : staff) {
        // Even the kinds with no button are written back unchanged by the clerk's save.
        EXPECT_EQ(stored(no, QStringLiteral("SALES_EMP_CODE")), kind) << no.toStdString();
        EXPECT_EQ(stored(no, QStringLiteral("POST_NAME")), QStringLiteral("영업지원팀"));
        EXPECT_EQ(stored(no, QStringLiteral("GUEST_TYPE")), QStringLiteral("100"));
    }
    // Levels went as loaded: 최팀장 "004".
    EXPECT_EQ(stored(QStringLiteral("1010003000"), QStringLiteral("LEVEL_CODE")), QStringLiteral("004"));

    prompts.clear();
    // After this login the kind buttons are enabled.
    login(QStringLiteral("37415926"));
    s = searched();
    EXPECT_TRUE(s->rdo_emp_gubun->isEnabled());
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("1010004000")));
    click(s->kindItems[0]);   // "판 촉"
    click(s->levelItems[3]);  // "팀 장"
    // The first kind button maps to code 001, and the click updates the grid cell right away.
    EXPECT_EQ(s->RealGrid1->cell(s->RealGrid1->currentRow(), QStringLiteral("직원구분")), QStringLiteral("001"));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("1010004000"), QStringLiteral("SALES_EMP_CODE")), QStringLiteral("001"));
    EXPECT_EQ(stored(QStringLiteral("1010004000"), QStringLiteral("LEVEL_CODE")), QStringLiteral("004"));
    EXPECT_EQ(stored(QStringLiteral("1010007000"), QStringLiteral("SALES_EMP_CODE")), QStringLiteral("005"));
    // The administrator's save touched only the edited row, so 1010007000 keeps its 005.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AD010MS WHERE U_EMP_NO = '37415926'")), QStringLiteral("1"));
}

TEST_P(SalesStaffTest, ADealerAndACopiedEmployeeAreSavedWithTheirKindsAndMaskedNumbers) {
    TfrmFFI020 *s = searched(0);
    hotKey(Qt::Key_F4);
    // F4 on list 0 proposes a dealer number.
    EXPECT_EQ(s->wLabel1->text(), QStringLiteral("2300000101"));
    retype(s->edt_Emp_Name, QStringLiteral("남해투어"));
    retype(s->edt_Company_Code, QStringLiteral("003"));

    // The first callback opens the employee lookup with BitBtn3. The second callback answers that
    // lookup by choosing 1010008000, whose data fills a grid row.
    lookup_driver::withLookup([&] { s->BitBtn3->click(); },
                              [](app::TfrmFAH010 &d) { lookup_driver::choose(d, QStringLiteral("1010008000")); });
    const int copied = s->RealGrid1->currentRow();
    EXPECT_EQ(s->RealGrid1->cell(copied, QStringLiteral("직원/딜러명")), QStringLiteral("배연회"));
    EXPECT_EQ(s->RealGrid1->cell(copied, QStringLiteral("사업자/주민번호")), QStringLiteral("850505-1******"));
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("850505-1456789"));
    // After the copy, focus rests on the save button. The window is activated again so that F2
    // reaches the form.
    EXPECT_EQ(s->focusWidget(), s->bbtSave);
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s, 2000));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});

    EXPECT_EQ(stored(QStringLiteral("2300000101"), QStringLiteral("SALES_EMP_NAME")), QStringLiteral("남해투어"));
    // The new dealer is saved as kind 002 with guest type 102, and the copied employee as 001 with
    // 100.
    EXPECT_EQ(stored(QStringLiteral("2300000101"), QStringLiteral("SALES_EMP_CODE")), QStringLiteral("002"));
    EXPECT_EQ(stored(QStringLiteral("2300000101"), QStringLiteral("GUEST_TYPE")), QStringLiteral("102"));
    EXPECT_EQ(stored(QStringLiteral("1010008000"), QStringLiteral("SALES_EMP_CODE")), QStringLiteral("001"));
    EXPECT_EQ(stored(QStringLiteral("1010008000"), QStringLiteral("GUEST_TYPE")), QStringLiteral("100"));
    // Stored protected, yet it reads back whole through FN_ZA010MS_04.
    EXPECT_NE(stored(QStringLiteral("1010008000"), QStringLiteral("ID_NO")), QStringLiteral("850505-1456789"));
    EXPECT_EQ(stored(QStringLiteral("1010008000"), QStringLiteral("FN_ZA010MS_04(ID_NO)")), QStringLiteral("850505-1456789"));
    EXPECT_EQ(stored(QStringLiteral("1010008000"), QStringLiteral("FN_ZA010MS_04(ADDRESS2)")), QStringLiteral("필로리조트 연회동"));
    EXPECT_EQ(s->m_rows->rowState(copied), QStringLiteral("U"));

    // The Excel file holds the grid as shown: the number masked.
    const QString path = home.filePath(QStringLiteral("staff.xls"));
    prompts.clear();
    // Supplies the save-file path, then answers the next yes/no prompt with No.
    prompts.answerSaveFile(path);
    prompts.answerNo();
    s->bbtExcel->click();
    ASSERT_TRUE(QFile::exists(path));
    QProcess p;
    // Reads the file with python3's xlrd and prints every cell as a JSON list of strings.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys,xlrd\nb=xlrd.open_workbook(sys.argv[1])\n"
                            "s=b.sheet_by_index(0)\nprint(json.dumps([str(s.cell(r,c).value) for r in range(s.nrows) "
                            "for c in range(s.ncols)]))\n"),
             path});
    // Gives the reader up to 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QJsonArray cells = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QStringList texts;
    for (const auto &c : cells)
        texts << c.toString();
    EXPECT_TRUE(texts.contains(QStringLiteral("850505-1******")));
    EXPECT_TRUE(texts.contains(QStringLiteral("720202-1******")) == false);   // an ended dealer is not listed
    // No cell may carry the hidden digits of the copied number.
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("1456789")));
    EXPECT_FALSE(texts.contains(QStringLiteral("사업자번호")));   // the hidden whole number stays out
}

TEST_P(SalesStaffTest, TheHandOverEntryIsTakenOnShowAndEndedRowsListedApart) {
    // The entry is queued for FFI020 before the form exists.
    app::HandOverList().handOver(QStringLiteral("FFI020"), QStringLiteral("4112120001"));
    auto *s = show(new TfrmFFI020);
    // Showing the form consumed the entry.
    EXPECT_FALSE(app::HandOverList().peek(QStringLiteral("FFI020")).has_value());
    EXPECT_EQ(s->Cmb_Staff->currentText(), QStringLiteral("직원"));
    s->Cmb_Staff->setCurrentIndex(2);
    s->CmbYN->setCurrentIndex(1);
    s->edt_Emp_No->setFocus();
    hotKey(Qt::Key_F3);
    // Cmb_Staff index 2 with CmbYN index 1 lists only one row, the ended dealer 2300000050.
    ASSERT_EQ(s->RealGrid1->rowCount(), 1);
    EXPECT_EQ(s->RealGrid1->cell(0, QStringLiteral("직원/딜러번호")), QStringLiteral("2300000050"));
    EXPECT_EQ(s->RealGrid1->cell(0, QStringLiteral("사업자/주민번호")), QStringLiteral("720202-1******"));
    // A loaded row's number cannot be retyped; the period is checked.
    EXPECT_TRUE(s->edtdiller->isReadOnly());
    retype(s->msk_To_Date, QStringLiteral("20171231"));
    // The period check refuses this end date, and the stored END_DATE stays 20241231.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("사용기간을 확인하세요.")});
    EXPECT_EQ(stored(QStringLiteral("2300000050"), QStringLiteral("END_DATE")), QStringLiteral("20241231"));
}

// Instantiates the fixture's TEST_P cases. Without this line none of them would run.
PILO_DB_TEST_SUITE(SalesStaffTest);

} // namespace ffi020_test
