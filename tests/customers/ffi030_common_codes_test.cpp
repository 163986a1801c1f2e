// The common-code register driven by keys and clicks on both engines: a
// module class's codes added, renamed, changed (keeping their items) and
// removed in one save; classes that are not module classes refused at the
// search and by the procedure; a repeated code held by the key rule.
#include "customers/ffi030_common_codes.h"

#include "app/row_editor.h"
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"

#include <gtest/gtest.h>

namespace ffi030_test {

using namespace customers_test;
using customers::TfrmFFI030;

// The text of the single message box that a successful save shows. Each save check compares the
// whole prompt list against just this one entry.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
// The refusal text for a head that is not accepted. It is expected twice: as the screen's prompt
// on search, and as the DbError message from PR_FFI030MS_01.
const QString kClass = QStringLiteral("코드분류를 확인하세요.");

class CommonCodesTest : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        // Gives row 002 of F0013 known values in the columns a code change must carry along. The
        // first test reads them back under the new code 012 as "AYZ7".
        db().execute(QStringLiteral("UPDATE ZX010MS SET ITEM1 = 'A', ITEM5 = 'Y', ITEM13 = 'Z', SORT_SEQ = 7 "
                                    "WHERE HEAD = 'F0013' AND DETAIL = '002'"));
    }
    // Opens a fresh screen, types the head into the class field and searches with F3. The returned
    // screen is the one later keys act on.
    TfrmFFI030 *searched(const QString &head) {
        auto *s = show(new TfrmFFI030);
        retype(s->edt_Code, head, false);
        hotKey(Qt::Key_F3);
        return s;
    }
    // Lists the stored codes of one head as "DETAIL=DETAIL_NAME", ordered by DETAIL, so both the
    // code and its name are compared in a stable order. The title row, whose DETAIL trims to
    // empty, is left out, matching what the grid lists.
    QStringList codes(const QString &head) {
        db::Query q(db(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :h AND TRIM(DETAIL) <> '' "
                                         "ORDER BY DETAIL"));
        q.setParam(QStringLiteral("h"), head);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("DETAIL")) + QLatin1Char('=') + q.str(QStringLiteral("DETAIL_NAME"));
        return out;
    }
    // Finds a code by a linear scan of the grid's code column. It returns -1 when the code is not
    // listed, which is why callers use EXPECT_GE on the result for presence.
    static int rowOf(TfrmFFI030 *s, const QString &code) {
        for (int r = 0; r < s->RealGrid1->rowCount(); ++r)
            if (s->RealGrid1->cell(r, QStringLiteral("코드")) == code)
                return r;
        return -1;
    }
};

TEST_P(CommonCodesTest, AddRenameChangeAndDeleteInOneSave) {
    // The three stored codes are taken before any edit. Both the grid count and the final
    // expectation depend on there being exactly these three.
    const QStringList before = codes(QStringLiteral("F0013"));
    ASSERT_EQ(before.size(), 3);
    TfrmFFI030 *s = searched(QStringLiteral("F0013"));
    EXPECT_EQ(s->wlbl_Code_Name->text(), QStringLiteral("업종구분"));
    ASSERT_EQ(s->RealGrid1->rowCount(), 3);   // the title row is not listed

    // Four kinds of edit go to four different rows before a single F2: a rename of 001, 002 given
    // the code 012, 003 deleted with F9, and a new row 009 added with F4.
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("001")));
    retype(s->edt_Detail_Name, QStringLiteral("제조"));                 // renamed
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("002")));
    retype(s->edt_Detai, QStringLiteral("012"));                       // changed code
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("003")));
    hotKey(Qt::Key_F9);                                                // removed
    hotKey(Qt::Key_F4);
    retype(s->edt_Detai, QStringLiteral("009"));
    retype(s->edt_Detail_Name, QStringLiteral("관광"));               // added
    hotKey(Qt::Key_F2);

    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    // before is ordered by DETAIL, so index 1 is the 002 row. The text after '=' is its name,
    // which must arrive unchanged under 012.
    const QString name002 = before.value(1).section(QLatin1Char('='), 1);
    // The expected order 001, 009, 012 follows from codes ordering by DETAIL, not from the order
    // of the edits.
    EXPECT_EQ(codes(QStringLiteral("F0013")),
              (QStringList{QStringLiteral("001=제조"), QStringLiteral("009=관광"), QStringLiteral("012=") + name002}));
    // The four columns are concatenated: 'A', 'Y', 'Z' and 7 give "AYZ7". This proves the code
    // change updated the row in place rather than writing a bare new one.
    EXPECT_EQ(value(QStringLiteral("SELECT ITEM1 || ITEM5 || ITEM13 || SORT_SEQ FROM ZX010MS "
                                   "WHERE HEAD = 'F0013' AND DETAIL = '012'")),
              QStringLiteral("AYZ7"));
    // The added row records the fixture's working user as its last editor.
    EXPECT_EQ(value(QStringLiteral("SELECT U_EMP_NO FROM ZX010MS WHERE HEAD = 'F0013' AND DETAIL = '009'")),
              QStringLiteral("10100040"));
    // The title row, with its blank DETAIL, still carries the class name shown in the label,
    // untouched by the save.
    EXPECT_EQ(value(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'F0013' AND TRIM(DETAIL) = ''")),
              QStringLiteral("업종구분"));
    // Once saved, the row editor holds no pending change, so a second F2 must show no prompt at
    // all.
    EXPECT_FALSE(s->m_rows->hasChanges());
    prompts.clear();
    hotKey(Qt::Key_F2);   // nothing left to save
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_P(CommonCodesTest, OnlyModuleClassesAreSearchedOrWritten) {
    // The blank head and three others are each expected to be refused both at the search and by
    // the procedure.
    for (const char *head : {"", "Z0006", "F9999", "B0001"}) {
        SCOPED_TRACE(head);
        prompts.clear();
        TfrmFFI030 *s = searched(QString::fromLatin1(head));
        // A refused search shows exactly one prompt and stays in search mode with an empty grid.
        // Focus returns to the class field so the head can be typed again.
        EXPECT_EQ(prompts.texts(), QStringList{kClass});
        EXPECT_TRUE(s->isSearchMode());
        EXPECT_EQ(s->RealGrid1->rowCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), s->edt_Code);

        // The same head goes straight to the procedure as an insert. Reaching ADD_FAILURE means
        // exec returned without throwing.
        db::StoredProc p(db(), QStringLiteral("PR_FFI030MS_01"));
        p.setParam(QStringLiteral("aHead"), QString::fromLatin1(head))
            .setParam(QStringLiteral("aDetail"), QStringLiteral("X1"))
            .setParam(QStringLiteral("aDetail_Name"), QStringLiteral("시험"))
            .setParam(QStringLiteral("aStatus"), QStringLiteral("I"));
        try {
            p.exec();
            ADD_FAILURE() << "the procedure wrote into " << head;
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), kClass);
        }
        // Checked across every head, so a row written under any class would be caught.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE DETAIL = 'X1'")), QStringLiteral("0"));
    }
}

TEST_P(CommonCodesTest, ARepeatedCodeIsHeldByTheKeyRuleAndRefusedByTheProcedure) {
    TfrmFFI030 *s = searched(QStringLiteral("F0013"));
    // F4 adds a row whose code 001 is already stored under F0013.
    hotKey(Qt::Key_F4);
    retype(s->edt_Detai, QStringLiteral("001"));
    retype(s->edt_Detail_Name, QStringLiteral("다른 이름"));
    // The new row's index is kept so the test can check that the refused click leaves the
    // selection on it.
    const int added = s->RealGrid1->currentRow();
    clickRow(s->RealGrid1, 0);
    EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(app::RowEditor::kKeyMessage)});
    EXPECT_EQ(s->RealGrid1->currentRow(), added);
    prompts.clear();
    // F2 is refused with the same key message, and the database still holds the three original
    // codes.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(app::RowEditor::kKeyMessage)});
    EXPECT_EQ(codes(QStringLiteral("F0013")).size(), 3);

    // At the procedure level, an insert of the existing 001 must throw regardless of the screen.
    db::StoredProc p(db(), QStringLiteral("PR_FFI030MS_01"));
    p.setParam(QStringLiteral("aHead"), QStringLiteral("F0013"))
        .setParam(QStringLiteral("aDetail"), QStringLiteral("001"))
        .setParam(QStringLiteral("aDetail_Name"), QStringLiteral("다른 이름"))
        .setParam(QStringLiteral("aStatus"), QStringLiteral("I"));
    EXPECT_THROW(p.exec(), db::DbError);
    // A blank state writes nothing, even for a code that is not there.
    p.setParam(QStringLiteral("aDetail"), QStringLiteral("777")).setParam(QStringLiteral("aStatus"), QString());
    p.exec();
    EXPECT_EQ(codes(QStringLiteral("F0013")).size(), 3);
}

// A stored code changed to the code of another stored row and saved: the
// refusal selects the row that was changed (not the row it now repeats),
// that row is put right where it is and then the others can be visited;
// Cancel asks before the edits go.
TEST_P(CommonCodesTest, ARefusedSaveSelectsTheChangedRowAndCancelAsksBeforeDroppingEdits) {
    // The key message comes from RowEditor's UTF-8 constant, so it is decoded the same way the
    // screen decodes it.
    const QString key = QString::fromUtf8(app::RowEditor::kKeyMessage);
    const QString cancelQuestion = QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
    const QStringList before = codes(QStringLiteral("F0002"));
    TfrmFFI030 *s = searched(QStringLiteral("F0002"));
    // Two edits are made: 002 is renamed, and 004 gets the code 001, which repeats a stored row.
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("002")));
    retype(s->edt_Detail_Name, QStringLiteral("경기도"));
    const int changed = rowOf(s, QStringLiteral("004"));
    clickRow(s->RealGrid1, changed);
    retype(s->edt_Detai, QStringLiteral("001"));
    prompts.clear();
    // The refused save selects the row that was 004, keeps its typed code 001 and its old name,
    // and writes nothing. codes still equals before.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{key});
    EXPECT_EQ(s->RealGrid1->currentRow(), changed);
    EXPECT_EQ(s->edt_Detai->text(), QStringLiteral("001"));
    EXPECT_EQ(s->edt_Detail_Name->text(), QStringLiteral("부산"));
    EXPECT_EQ(codes(QStringLiteral("F0002")), before);

    // The changed row holds its place until its code is put right; the row
    // it repeated is no trap.
    prompts.clear();
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("003")));
    EXPECT_EQ(prompts.texts(), QStringList{key});
    EXPECT_EQ(s->RealGrid1->currentRow(), changed);
    // Typing 005 puts the changed row right. From then on, clicks on 001, 003 and 005 each move
    // the selection without a prompt.
    retype(s->edt_Detai, QStringLiteral("005"));
    prompts.clear();
    for (const char *code : {"001", "003", "005"}) {
        clickRow(s->RealGrid1, rowOf(s, QLatin1String(code)));
        EXPECT_EQ(s->RealGrid1->currentRow(), rowOf(s, QLatin1String(code))) << code;
    }
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('/')).toStdString();

    // Cancel asks; No keeps every edit.
    prompts.answerNo();
    // With No answered, F8 asks once and stays in edit mode. The rename and the 005 row survive
    // and are saved by the next F2.
    hotKey(Qt::Key_F8);
    EXPECT_EQ(prompts.texts(), QStringList{cancelQuestion});
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->RealGrid1->cell(rowOf(s, QStringLiteral("002")), QStringLiteral("코드명")), QStringLiteral("경기도"));
    EXPECT_GE(rowOf(s, QStringLiteral("005")), 0);
    prompts.clear();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});
    // 004 is gone and its row is now 005 with the old name, next to the renamed 002.
    EXPECT_EQ(codes(QStringLiteral("F0002")),
              (QStringList{QStringLiteral("001=서울"), QStringLiteral("002=경기도"), QStringLiteral("003=강원"),
                           QStringLiteral("005=부산")}));

    // Saved, nothing to ask; edits again, Yes drops them and writes nothing.
    prompts.clear();
    // With nothing pending, F8 goes straight to search mode without asking.
    hotKey(Qt::Key_F8);
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(s->isSearchMode());
    // The screen is searched again, 003 is renamed, and Yes is answered to the cancel question.
    // The stored name must stay as it was.
    hotKey(Qt::Key_F3);
    clickRow(s->RealGrid1, rowOf(s, QStringLiteral("003")));
    retype(s->edt_Detail_Name, QStringLiteral("강원도"));
    prompts.answerYes();
    hotKey(Qt::Key_F8);
    EXPECT_EQ(prompts.texts(), QStringList{cancelQuestion});
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(value(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'F0002' AND DETAIL = '003'")),
              QStringLiteral("강원"));
}

// Instantiates the TEST_P cases above with the parameters the macro supplies.
PILO_DB_TEST_SUITE(CommonCodesTest);

} // namespace ffi030_test
