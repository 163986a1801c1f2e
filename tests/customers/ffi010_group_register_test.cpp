// The group register driven as a user would, on both engines: numbers
// drawn at the save (also while a second workstation adds a group), the end
// of the range, general groups' business numbers, the panel's edits kept
// across row changes, the save's checks, protected columns, masked resident
// numbers, and the second program ID.
#include "customers/ffi010_group_register.h"

#include "app/common_routines.h"
#include "app/row_editor.h"
#include "db/stored_proc.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ffi010_test {

using namespace customers_test;
using customers::TfrmFFI010;

// The one prompt a successful F2 leaves. Tests compare the whole prompt list against it, so any
// extra prompt fails the test.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
// Shown alone when F4 is refused. When F2 is refused it is appended after the save-failure line.
const QString kRangeUsedUp = QStringLiteral("단체번호 범위를 모두 사용했습니다. 번호 범위를 확인하세요.");
// Ten bare digits typed into the business-number field. The form shows them dashed as
// 123-45-67891, which later assertions expect.
const QString kValidBusinessNo = QStringLiteral("1234567891");

// Fixture for the group register. The TEST_P cases run once for each parameter that
// PILO_DB_TEST_SUITE instantiates.
class GroupRegisterTest : public CustomersTest {
protected:
    // Shows a new form unless one is passed in. Then it presses F3 with focus in the member-number
    // field, so the grid lists the stored groups before any edit.
    TfrmFFI010 *searched(TfrmFFI010 *s = nullptr) {
        s = show(s ? s : new TfrmFFI010);
        s->wedt_Member_No->setFocus();
        hotKey(Qt::Key_F3);
        return s;
    }
    // F4 and the required entries of a corporate group.
    static void addGroup(TfrmFFI010 *s, const QString &name) {
        // F4 adds a new row and moves to it. The three retypes fill the name, the business number
        // and the industry code, each of which the save's checks demand.
        hotKey(Qt::Key_F4);
        retype(s->edt_Group_No, name);
        retype(s->edt_ID_No, kValidBusinessNo);
        retype(s->edt_COMPANY, QStringLiteral("001"));
    }
    // Counts the stored groups whose number starts with "40", the prefix every group number in
    // these tests carries.
    int groupCount() { return value(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '40%'")).toInt(); }
    QString stored(const QString &no, const QString &column) {
        db::Query q(db(), QStringLiteral("SELECT %1 FROM BA040MS WHERE MEMBER_NO = :n").arg(column));
        q.setParam(QStringLiteral("n"), no);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.value(0).toString();
    }
    // Linear scan of the 단체번호 column. It returns -1 when the number is absent, which callers guard
    // with ASSERT_GE.
    static int rowOf(TfrmFFI010 *s, const QString &no) {
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
            if (s->RealGrid1->cell(r, QStringLiteral("단체번호")) == no)
                return r;
        return -1;
    }
};

TEST_P(GroupRegisterTest, NewGroupsGetTheNumbersDrawnAtTheSave) {
    TfrmFFI010 *s = searched();
    // The later row indexes assume the grid lists exactly the stored groups.
    ASSERT_EQ(s->RealGrid1->rowCount(), groupCount());
    addGroup(s, QStringLiteral("새누리상사"));
    // The new row keeps this index while its number changes at the save.
    const int mine = s->RealGrid1->currentRow();
    // Only a proposal. Nothing is reserved at F4, which is why the other connection below can take
    // it.
    EXPECT_EQ(s->wLabel1->text(), QStringLiteral("4000101000"));   // the proposal
    // A new row's period starts at this fixed date and ends at the open 99991231.
    EXPECT_EQ(s->msk_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->msk_To_Date->value(), QStringLiteral("99991231"));
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("123-45-67891"));

    // A second workstation stores a group with the proposed number first.
    auto other = database().openAnother();
    // With an empty AMEMBER_NO and ASTATUS "I" the procedure inserts a group and draws its number
    // itself, returning it in VMEMBER_NO.
    db::StoredProc p(*other, QStringLiteral("PR_FA010MS_98"));
    p.setParam(QStringLiteral("AMEMBER_NO"), QString())
        .setParam(QStringLiteral("AMEMBER_NAME"), QStringLiteral("옆자리상사"))
        .setParam(QStringLiteral("AID_NO"), kValidBusinessNo)
        .setParam(QStringLiteral("ACOMPANY_NAME"), QStringLiteral("001"))
        .setParam(QStringLiteral("AUSE_DATE_FROM"), QStringLiteral("20261215"))
        .setParam(QStringLiteral("AUSE_DATE_TO"), QStringLiteral("99991231"))
        .setParam(QStringLiteral("ASTATUS"), QStringLiteral("I"));
    p.exec();
    // The other connection now holds the number the form proposed.
    EXPECT_EQ(p.outputText(QStringLiteral("VMEMBER_NO")), QStringLiteral("4000101000"));

    // Because the number is drawn at the save, the form takes the next free one instead of
    // colliding. Numbers step by 100: 4000101000 becomes 4000101100.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(s->RealGrid1->cell(mine, QStringLiteral("단체번호")), QStringLiteral("4000101100"));
    EXPECT_EQ(s->wLabel1->text(), QStringLiteral("4000101100"));
    // After the save the row counts as stored, so a later F2 updates it rather than inserting it
    // again.
    EXPECT_EQ(s->m_rows->rowState(mine), QStringLiteral("U"));
    EXPECT_EQ(stored(QStringLiteral("4000101100"), QStringLiteral("MEMBER_NAME")), QStringLiteral("새누리상사"));
    EXPECT_EQ(stored(QStringLiteral("4000101100"), QStringLiteral("MEMBER_GROUP_CODE")), QStringLiteral("40"));
    EXPECT_EQ(stored(QStringLiteral("4000101000"), QStringLiteral("MEMBER_NAME")), QStringLiteral("옆자리상사"));

    // A general group: the series' next number is proposed on leaving the
    // field and drawn at the save; a stored group keeps its own.
    prompts.clear();
    // Clicks 8 px from the left at mid height so the click lands on the radio button's indicator.
    QTest::mouseClick(s->rdb_General, Qt::LeftButton, {}, QPoint(8, s->rdb_General->height() / 2));
    clickRow(s->RealGrid1, 0);
    // On a stored row, leaving the field must not replace the loaded business number with a
    // proposal.
    const QString loadedId = s->edt_ID_No->text();
    s->edt_ID_No->setFocus();
    QTest::keyClick(s->edt_ID_No, Qt::Key_Tab);
    EXPECT_EQ(s->edt_ID_No->text(), loadedId);
    hotKey(Qt::Key_F4);
    retype(s->edt_Group_No, QStringLiteral("토요산악회"));
    s->edt_ID_No->setFocus();
    QTest::keyClick(s->edt_ID_No, Qt::Key_Tab);
    // For a new general group, leaving the field proposes the series' next number.
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("000-00-00005"));
    retype(s->edt_COMPANY, QStringLiteral("003"));
    // Meanwhile the other workstation takes that business number.
    p.setParam(QStringLiteral("AMEMBER_NAME"), QStringLiteral("옆자리모임")).setParam(QStringLiteral("AID_NO"), QString());
    p.exec();
    // The other connection took 000-00-00005, so the form's proposal is stale.
    EXPECT_EQ(p.outputText(QStringLiteral("VID_NO")), QStringLiteral("000-00-00005"));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    // The save draws again and gets 000-00-00006. The member number, 4000101300, lies two steps of
    // 100 past 4000101100, after the other connection's second insert.
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("000-00-00006"));
    EXPECT_EQ(s->wLabel1->text(), QStringLiteral("4000101300"));
    // Read through FN_ZA010MS_04, the stored ID_NO gives back the dashed text.
    EXPECT_EQ(value(QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) FROM BA040MS WHERE MEMBER_NAME = '토요산악회'")),
              QStringLiteral("000-00-00006"));
    // The BA_01 sequence row reads 00007 after the draws of 00005 and 00006.
    EXPECT_EQ(value(QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'")), QStringLiteral("00007"));
}

TEST_P(GroupRegisterTest, AUsedUpRangeRefusesNewAndTheSaveAndKeepsTheEntries) {
    TfrmFFI010 *s = searched();
    const int before = groupCount();
    addGroup(s, QStringLiteral("끝번상사"));
    // This count already includes the pending new row.
    const int rows = s->RealGrid1->rowCount();
    // The range is exhausted only after the row was added, so the refusal comes at the save rather
    // than at F4.
    db().execute(QStringLiteral("UPDATE AX010MS SET LAST_NO = 999999 WHERE MEMBER_NO_CODE = '40'"));

    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("자료를 저장하지 못했습니다\n") + kRangeUsedUp});
    EXPECT_EQ(groupCount(), before);
    // The row stays pending insert and the panel keeps what was typed, so the user can retry once
    // numbers are available.
    EXPECT_EQ(s->m_rows->rowState(rows - 1), QStringLiteral("I"));
    EXPECT_EQ(s->edt_Group_No->text(), QStringLiteral("끝번상사"));
    EXPECT_EQ(s->edt_COMPANY->text(), QStringLiteral("001"));

    prompts.clear();
    // With no numbers left, F4 shows the reason alone and adds no row.
    hotKey(Qt::Key_F4);
    EXPECT_EQ(prompts.texts(), QStringList{kRangeUsedUp});
    EXPECT_EQ(s->RealGrid1->rowCount(), rows);

    // With numbers again, the next save writes the group once.
    prompts.clear();
    // LAST_NO 1009 gives the '40' range room again.
    db().execute(QStringLiteral("UPDATE AX010MS SET LAST_NO = 1009 WHERE MEMBER_NO_CODE = '40'"));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(groupCount(), before + 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NAME = '끝번상사'")), QStringLiteral("1"));
    prompts.clear();
    // The row was written by the save above, so F2 finds nothing pending and shows no prompt at
    // all, not even kSaved.
    hotKey(Qt::Key_F2);   // nothing left to save
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(groupCount(), before + 1);
}

TEST_P(GroupRegisterTest, PanelEditsSurviveRowChangesAndEveryChangedRowIsSavedProtected) {
    TfrmFFI010 *s = searched();
    const int first = rowOf(s, QStringLiteral("4000100100"));
    const int second = rowOf(s, QStringLiteral("4000100200"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Edits go to the first row, then the second, then back to the first. Each row must keep its
    // own panel values across the switches.
    clickRow(s->RealGrid1, first);
    retype(s->edt_COMPANY, QStringLiteral("002"));
    retype(s->edt_POSTNAME, QStringLiteral("도소매"));
    retype(s->edt_ID_No, kValidBusinessNo);
    clickRow(s->RealGrid1, second);
    retype(s->edt_Remarks, QStringLiteral("연말 정기 행사"));
    clickRow(s->RealGrid1, first);
    EXPECT_EQ(s->edt_COMPANY->text(), QStringLiteral("002"));
    EXPECT_EQ(s->edt_POSTNAME->text(), QStringLiteral("도소매"));
    // The bare digits come back dashed once the row is left and shown again.
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("123-45-67891"));

    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("4000100100"), QStringLiteral("COMPANY_NAME")), QStringLiteral("002"));
    EXPECT_EQ(stored(QStringLiteral("4000100100"), QStringLiteral("POST_NAME")), QStringLiteral("도소매"));
    EXPECT_EQ(stored(QStringLiteral("4000100200"), QStringLiteral("MEMBER_REMARK")), QStringLiteral("연말 정기 행사"));
    // Only the two changed rows were written.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE U_EMP_NO = '10100040'")), QStringLiteral("2"));
    // The protected columns are not their plain text and read back whole,
    // also on the row whose number was not edited.
    const QList<std::pair<QString, QStringList>> expected = {
        {QStringLiteral("4000100100"), {QStringLiteral("123-45-67891"), QStringLiteral("event@hanbit.example"),
                                        QStringLiteral("02-555-0101"), QStringLiteral("010-1234-5678")}},
        {QStringLiteral("4000100200"), {QStringLiteral("234-56-78901"), QStringLiteral("hr@daehan.example"),
                                        QStringLiteral("031-700-2000"), QStringLiteral("010-2000-3000")}}};
    // Listed in the same order as each row's plain values in expected.
    const QStringList columns = {QStringLiteral("ID_NO"), QStringLiteral("E_MAIL"), QStringLiteral("OFFICE_TEL"),
                                 QStringLiteral("MOBILE_TEL")};
    for (const auto &[no, plain] : expected)
        for (int i = 0; i < columns.size(); ++i) {
            // Names the group and column, so a failure shows which pair broke.
            SCOPED_TRACE((no + QLatin1Char(' ') + columns[i]).toStdString());
            // The raw column must not hold the plain text.
            EXPECT_NE(stored(no, columns[i]), plain[i]);
            // stored() splices this expression into its SELECT, so it reads the column's plain
            // value back.
            EXPECT_EQ(stored(no, QStringLiteral("FN_ZA010MS_04(%1)").arg(columns[i])), plain[i]);
        }
}

TEST_P(GroupRegisterTest, TheCodesNamesFollowTheCodeShownOrTypedAndTheCodeIsWhatIsSaved) {
    TfrmFFI010 *s = searched();
    const int first = rowOf(s, QStringLiteral("4000100100"));
    ASSERT_GE(first, 0);
    clickRow(s->RealGrid1, first);
    // MAX with COALESCE turns "no such code" into an empty string, matching an empty label. HEAD
    // F0013 holds the industry codes and F0002 the area codes.
    const auto codeName = [&](const char *head, const QString &code) {
        return value(QStringLiteral("SELECT COALESCE(MAX(DETAIL_NAME), '') FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = '%2'")
                         .arg(QLatin1String(head), code));
    };
    EXPECT_EQ(s->lbl_company->text(), codeName("F0013", s->edt_COMPANY->text()));
    EXPECT_EQ(s->lbl_AreaName->text(), codeName("F0002", s->edt_Area->text()));

    retype(s->edt_COMPANY, QStringLiteral("002"));
    EXPECT_EQ(s->lbl_company->text(), QStringLiteral("건설업"));
    // The label empties when the typed code has no name under F0002.
    retype(s->edt_Area, QStringLiteral("09"));   // no area
    EXPECT_EQ(s->lbl_AreaName->text(), QString());
    retype(s->edt_Area, QStringLiteral("004"));
    EXPECT_EQ(s->lbl_AreaName->text(), QStringLiteral("부산"));
    // Another row shows its own codes' names; back, the typed ones again.
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("4000100200")));
    EXPECT_EQ(s->lbl_AreaName->text(), codeName("F0002", s->edt_Area->text()));
    clickRow(s->RealGrid1, first);
    // Returning to the row shows the names of the typed codes, not the loaded ones.
    EXPECT_EQ(s->lbl_company->text(), QStringLiteral("건설업"));
    EXPECT_EQ(s->lbl_AreaName->text(), QStringLiteral("부산"));

    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("4000100100"), QStringLiteral("COMPANY_NAME")), QStringLiteral("002"));
    // Only the codes are saved, and the area code goes into NATION_CODE.
    EXPECT_EQ(stored(QStringLiteral("4000100100"), QStringLiteral("NATION_CODE")), QStringLiteral("004"));
}

TEST_P(GroupRegisterTest, TheChecksStopTheSaveAtTheFieldAndWriteNothing) {
    // A trace label, a field picked from each fresh form, the text typed into it and the single
    // prompt the save must give.
    struct Case {
        const char *what;
        // A plain function pointer works because the lambdas below capture nothing.
        QLineEdit *(*field)(TfrmFFI010 *);
        const char *typed;
        const char *message;
    };
    const Case cases[] = {
        {"no name", [](TfrmFFI010 *s) -> QLineEdit * { return s->edt_Group_No; }, "", "단체명을 입력하지 않았습니다."},
        {"no start", [](TfrmFFI010 *s) -> QLineEdit * { return s->msk_From_Date; }, "", "사용일자를 입력하지 않았습니다."},
        {"no such date", [](TfrmFFI010 *s) -> QLineEdit * { return s->msk_To_Date; }, "20261332", "사용기간을 확인하세요."},
        {"end before start", [](TfrmFFI010 *s) -> QLineEdit * { return s->msk_To_Date; }, "20261214", "사용기간을 확인하세요."},
        {"no business number", [](TfrmFFI010 *s) -> QLineEdit * { return s->edt_ID_No; }, "", "사업자번호를 입력하지 않았습니다."},
        {"no industry", [](TfrmFFI010 *s) -> QLineEdit * { return s->edt_COMPANY; }, "", "업종을 입력하지 않았습니다."},
    };
    const int before = groupCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        // Each case gets a new form, so earlier failed rows cannot affect it.
        TfrmFFI010 *s = searched();
        addGroup(s, QStringLiteral("검사상사"));
        QLineEdit *field = c.field(s);
        retype(field, QString::fromUtf8(c.typed));
        hotKey(Qt::Key_F2);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
        // The failing check moves focus to its field.
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(groupCount(), before);
        // The row stays pending insert after the refusal.
        EXPECT_EQ(s->m_rows->rowState(s->RealGrid1->currentRow()), QStringLiteral("I"));
    }
    // A corporate number that is no business number is refused on leaving.
    prompts.clear();
    TfrmFFI010 *s = searched();
    hotKey(Qt::Key_F4);
    // Differs from kValidBusinessNo only in the last digit, so the refusal rests on the digits,
    // not on the length. Leaving the field triggers the refusal without F2.
    retype(s->edt_ID_No, QStringLiteral("1234567890"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("사업자번호입력이 잘못되었습니다. 확인하시고 다시 입력하세요.")});
    EXPECT_EQ(QApplication::focusWidget(), s->edt_ID_No);
}

TEST_P(GroupRegisterTest, ResidentNumbersAreMaskedInTheGridAndWholeInThePanel) {
    TfrmFFI010 *s = searched();
    const int club = rowOf(s, QStringLiteral("4000900200"));
    ASSERT_GE(club, 0);
    // A resident number shows its first seven digits and a dash, with the remaining six as
    // asterisks.
    EXPECT_EQ(s->RealGrid1->cell(club, QStringLiteral("사업자/주민 번호")), QStringLiteral("750303-1******"));
    // A business number has no mask applied.
    EXPECT_EQ(s->RealGrid1->cell(rowOf(s, QStringLiteral("4000100100")), QStringLiteral("사업자/주민 번호")),
              QStringLiteral("123-45-67890"));
    clickRow(s->RealGrid1, club);
    EXPECT_EQ(s->edt_ID_No->text(), QStringLiteral("750303-1234561"));
    // Only the remark changes, so the save must keep the whole number rather than the masked grid
    // text.
    retype(s->edt_Remarks, QStringLiteral("대표 변경 예정"));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    EXPECT_EQ(stored(QStringLiteral("4000900200"), QStringLiteral("FN_ZA010MS_04(ID_NO)")),
              QStringLiteral("750303-1234561"));
    // The grid stays masked after the save.
    EXPECT_EQ(s->RealGrid1->cell(club, QStringLiteral("사업자/주민 번호")), QStringLiteral("750303-1******"));
}

TEST_P(GroupRegisterTest, TheSecondProgramIdIsTheSameRegister) {
    // searched() takes a TfrmFFI010 pointer, so TfrmFDI090 derives from it.
    auto *s = searched(new customers::TfrmFDI090);
    EXPECT_EQ(s->objectName(), QStringLiteral("frmFDI090"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("단체등록"));
    addGroup(s, QStringLiteral("정산상사"));
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    // It gets the same first number as the first test, so both program IDs draw from one range.
    EXPECT_EQ(stored(QStringLiteral("4000101000"), QStringLiteral("MEMBER_NAME")), QStringLiteral("정산상사"));
}

// Instantiates the fixture's TEST_P cases. Without this line none of them would run.
PILO_DB_TEST_SUITE(GroupRegisterTest);

// A plain TEST with no database, aimed only at MaskResidentNo.
TEST(MaskResidentNo, MasksThirteenDigitsBareOrDashedAndLeavesAnythingElse) {
    // Thirteen bare digits gain a dash and a mask, and a dashed 6-7 form is masked. A business
    // number, an empty string, fourteen digits, a letter or a misplaced dash are all returned
    // unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"9001011234567", "900101-1******"}, {"900101-1234567", "900101-1******"},
        {"123-45-67890", "123-45-67890"},    {"", ""},
        {"90010112345678", "90010112345678"}, {"90010a-1234567", "90010a-1234567"},
        {"9001-011234567", "9001-011234567"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(app::MaskResidentNo(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

} // namespace ffi010_test
