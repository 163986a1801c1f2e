// The sales plans on the demo database of both engines: the week calendar
// (FBI010), a staff member's week plan beside the month's weeks (FBI020),
// the yearly targets per segment with their totals (FBI021), and what the
// three procedures refuse.
#include "customers/fbi010_sales_plans.h"

#include "db/db_error.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace fbi010_test {

using namespace customers_test;
using customers::TfrmFBI010;
using customers::TfrmFBI020;
using customers::TfrmFBI021;

const QString kFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

// Every test here runs as the logged-in user "2024001", not the base fixture's user. The U_EMP_NO
// checks expect that number, and proc passes the same number as AU_EMP_NO.
class SalesPlans : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        // The base SetUp returns early on a skipped engine, so the login must not run then.
        if (IsSkipped())
            return;
        // This overrides the login done in the base SetUp.
        login(QStringLiteral("2024001"));
    }
    // The prompt recorder fails any prompt it has no answer for, so the yes is queued before F2
    // raises the save confirmation.
    void save() {
        prompts.answerYes();
        hotKey(Qt::Key_F2);
    }
    // Types into the open editor of the cell as the user would.
    void typeInto(platform::Grid *g, int row, int column, const QString &text) {
        g->setFocus();
        ASSERT_TRUE(g->setCurrentCell(row, column));
        // The cell must be current before the editor is opened. The assertions then stop the
        // helper if the column has no line editor.
        QWidget *editor = g->openEditor();
        ASSERT_TRUE(editor) << "no editor at " << row << "," << column;
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_TRUE(line);
        // Select-all and Delete empty the editor first, so the typed text replaces the cell's
        // value instead of adding to it.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    // Calls a procedure directly, without the screen. It returns the DbError message when the
    // procedure refuses and an empty string when it succeeds, so the callers can compare refusals
    // as text.
    QString proc(const QString &name, const QList<QPair<QString, QString>> &params) {
        db::StoredProc p(db(), name);
        for (const auto &[k, v] : params)
            p.setParam(k, v);
        // The audit user and IP are set after the caller's pairs on every call.
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        try {
            p.exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    }
    // Lists the stored weeks of a month in week order, each row as "week|from|to|remarks".
    // COALESCE turns a missing remark into an empty field.
    QStringList weeks(const QString &month) {
        return rowsOf(db(), QStringLiteral("SELECT PLAN_JU, DATE_FROM, DATE_TO, COALESCE(REMARKS, '') FROM FB010MS "
                                           "WHERE YEAR_MON = '%1' ORDER BY PLAN_JU")
                                .arg(month));
    }
};

// FBI010 opens on the fixed clock's month. The demo has five weeks in that month, and the third
// week starts on the clock's day.
TEST_P(SalesPlans, AMonthWithoutWeeksOpensOneRowAndItsWeeksAreStored) {
    auto *s = show(new TfrmFBI010);
    EXPECT_EQ(s->msk_Plan_ym->value(), "202612");
    hotKey(Qt::Key_F3);
    EXPECT_EQ(s->rgrGrid->rowCount(), 5) << "the demo's weeks of this month";
    EXPECT_EQ(s->rgrGrid->cell(2, 1), "20261215");

    // F8 clears the screen before the month is changed, so the next F3 searches only the new
    // month.
    hotKey(Qt::Key_F8);
    s->msk_Plan_ym->setValue(QStringLiteral("202702"));
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1) << "one new row for a month without weeks";
    // The single row is fresh, so the save sends it as a new week rather than a change.
    EXPECT_TRUE(s->rgrGrid->rowFresh(0));
    typeInto(s->rgrGrid, 0, 0, QStringLiteral("1"));
    typeInto(s->rgrGrid, 0, 1, QStringLiteral("20270201"));
    typeInto(s->rgrGrid, 0, 2, QStringLiteral("20270207"));
    typeInto(s->rgrGrid, 0, 3, QStringLiteral("first"));
    save();
    // On failure, the joined prompt texts show why the save did not succeed.
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(weeks("202702"), QStringList{"1|20270201|20270207|first"});
    // The stored audit user is the logged-in user from SetUp.
    EXPECT_EQ(value("SELECT U_EMP_NO FROM FB010MS WHERE YEAR_MON = '202702'"), "2024001");
}

// Each case calls a procedure directly and compares its refusal text. Counts and sums of the three
// tables, taken before and after all the cases, show that no case wrote anything.
TEST_P(SalesPlans, TheProceduresRefuseWhatIsNotAWeekOrAnAmountAndWriteNothing) {
    using P = QList<QPair<QString, QString>>;
    const QString bad = QStringLiteral("입력값을 확인하세요.");
    const QString amount = QStringLiteral("금액을 확인하세요.");
    // Builds a week of the month 202702 sent with status "2". Each case changes only the week
    // number or the days.
    auto week = [](const char *ju, const char *from, const char *to) {
        return P{{"AYEAR_MON", "202702"}, {"APLAN_JU", ju}, {"ADATE_FROM", from}, {"ADATE_TO", to}, {"AEDITSTATUS", "2"}};
    };
    // Builds one staff member's plan for a week of 202612 with status "1". Each case changes the
    // head count or the amount.
    auto plan = [](const char *ju, const char *people, const char *amt) {
        return P{{"AYEAR_MON", "202612"}, {"AEMP_NO", "202400100"}, {"APLAN_JU", ju}, {"APLAN_INWON", people},
                 {"APLAN_AMT", amt}, {"AEDITSTATUS", "1"}};
    };
    // Builds a yearly target of segment "001" with status "1". The amount is the only field that
    // varies.
    auto target = [](const char *amt) {
        return P{{"AYEAR_DATE", "2026"}, {"AEMP_NO", "202400100"}, {"ASEGMENT_CODE", "001"}, {"APLAN_AMT", amt},
                 {"AEDITSTATUS", "1"}};
    };
    // Each row holds a label for failure output, the procedure, its parameters and the exact
    // refusal expected.
    const struct {
        const char *what;
        const char *procName;
        P params;
        QString refusal;
    } cases[] = {
        {"week 6", "PR_FB010MS_01", week("6", "20270201", "20270207"), bad},
        {"week 0", "PR_FB010MS_01", week("0", "20270201", "20270207"), bad},
        {"no such day", "PR_FB010MS_01", week("1", "20270230", "20270307"), bad},
        {"from after to", "PR_FB010MS_01", week("1", "20270208", "20270207"), bad},
        {"no last day", "PR_FB010MS_01", week("1", "20270201", ""), bad},
        {"a bad month", "PR_FB010MS_01", P{{"AYEAR_MON", "202713"}, {"APLAN_JU", "1"}, {"ADATE_FROM", "20270201"},
                                           {"ADATE_TO", "20270207"}, {"AEDITSTATUS", "2"}}, bad},
        {"a week again", "PR_FB010MS_01",
         P{{"AYEAR_MON", "202612"}, {"APLAN_JU", "1"}, {"ADATE_FROM", "20261201"}, {"ADATE_TO", "20261207"},
           {"AEDITSTATUS", "2"}}, QStringLiteral("이미 등록된 주차입니다: 1")},
        {"negative head count", "PR_FB020MS_01", plan("1", "-1", "100"), bad},
        {"head count not whole", "PR_FB020MS_01", plan("1", "1.5", "100"), bad},
        {"amount with separators", "PR_FB020MS_01", plan("1", "3", "1,500"), amount},
        {"negative amount", "PR_FB020MS_01", plan("1", "3", "-100"), amount},
        {"plan of week 9", "PR_FB020MS_01", plan("9", "3", "100"), bad},
        {"target text", "PR_FB021MS_01", target("abc"), amount},
        {"target with separators", "PR_FB021MS_01", target("1,500,000"), amount},
        {"target below 0", "PR_FB021MS_01", target("-1"), amount},
    };
    // The sums of PLAN_INWON and PLAN_AMT are included, so a refused case that changed a stored
    // plan without adding a row would still show.
    const QString before = value("SELECT COUNT(*) FROM FB010MS") + "/" + value("SELECT COUNT(*) FROM FB020MS") + "/" +
                           value("SELECT COUNT(*) FROM FB021MS") + "/" +
                           value("SELECT SUM(PLAN_INWON) || ',' || SUM(PLAN_AMT) FROM FB020MS");
    // The case label is streamed into any failing expectation, so the output names the case.
    for (const auto &c : cases)
        EXPECT_EQ(proc(QString::fromLatin1(c.procName), c.params), c.refusal) << c.what;
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB010MS") + "/" + value("SELECT COUNT(*) FROM FB020MS") + "/" +
                  value("SELECT COUNT(*) FROM FB021MS") + "/" +
                  value("SELECT SUM(PLAN_INWON) || ',' || SUM(PLAN_AMT) FROM FB020MS"),
              before);

    // A new row left with its defaults is not stored; a changed one is.
    EXPECT_EQ(proc("PR_FB020MS_01", P{{"AYEAR_MON", "202612"}, {"AEMP_NO", "202400100"}, {"APLAN_JU", ""},
                                      {"APLAN_INWON", "0"}, {"AEDITSTATUS", "2"}}),
              QString());
    EXPECT_EQ(proc("PR_FB010MS_01", week("", "", "")), QString());
    // No plan row with an empty week was written by the defaults-only call above.
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB020MS WHERE PLAN_JU IS NULL OR PLAN_JU = ''"), "0");
    EXPECT_EQ(weeks("202702"), QStringList());
    // A target on a segment without one inserts; emptied, it goes.
    EXPECT_EQ(proc("PR_FB021MS_01", target("1500000")), QString());
    EXPECT_EQ(value("SELECT PLAN_AMT FROM FB021MS WHERE YEAR_DATE = '2026' AND EMP_NO = '202400100' AND SEGMENT_CODE = '001'"),
              "1500000");
    EXPECT_EQ(proc("PR_FB021MS_01", target("")), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB021MS WHERE YEAR_DATE = '2026' AND SEGMENT_CODE = '001'"), "0");
}

// FBI020 opens with staff 202400100 and that staff member's name. F3 lists three plan rows for the
// month.
TEST_P(SalesPlans, TheWeekPlanListsTheMonthsWeeksOnceAndStoresThePlan) {
    auto *s = show(new TfrmFBI020);
    EXPECT_EQ(s->edt_Emp_No->text(), "202400100");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "홍길동");
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    EXPECT_EQ(s->rgrGrid->cell(1, 2), "24000000");
    hotKey(Qt::Key_F8);
    hotKey(Qt::Key_F3);
    // Searching twice still shows five weeks, so the second search replaces the week list rather
    // than appending to it.
    ASSERT_EQ(s->rgrJugan->rowCount(), 5) << "the weeks once after two searches";
    EXPECT_EQ(s->rgrJugan->cell(4, 0) + " " + s->rgrJugan->cell(4, 1) + "~" + s->rgrJugan->cell(4, 2),
              "5 20261229~20261231");

    // Week 4 added: its head count starts at 0.
    s->rgrGrid->setFocus();
    // F4 with the focus in the grid adds a row at the end, with its head count already "0".
    hotKey(Qt::Key_F4);
    const int r = s->rgrGrid->rowCount() - 1;
    EXPECT_EQ(s->rgrGrid->cell(r, 1), "0");
    typeInto(s->rgrGrid, r, 0, QStringLiteral("4"));
    // The amount is typed with separators and stored as 1500000. The screen strips them, while the
    // procedure itself refuses "1,500" (the "amount with separators" case).
    typeInto(s->rgrGrid, r, 2, QStringLiteral("1,500,000"));
    // Changing row 0's head count as well makes this save carry both a change and an insert. The
    // stored list shows week 1 with 45 beside the new week 4.
    typeInto(s->rgrGrid, 0, 1, QStringLiteral("45"));
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(rowsOf(db(), "SELECT PLAN_JU, PLAN_INWON, PLAN_AMT FROM FB020MS WHERE YEAR_MON = '202612' AND "
                           "EMP_NO = '202400100' ORDER BY PLAN_JU"),
              (QStringList{"1|45|12000000", "2|80|24000000", "3|120|36000000", "4|0|1500000"}));

    // Another staff member's month: the staff field decides.
    hotKey(Qt::Key_F8);
    // Leaving the staff field with Tab fills the name label. The following F3 then lists that
    // staff member's two plans.
    retype(s->edt_Emp_No, QStringLiteral("1010001000"));
    EXPECT_EQ(s->wlbl_Emp_No->text(), "박판촉");
    hotKey(Qt::Key_F3);
    EXPECT_EQ(s->rgrGrid->rowCount(), 2);
}

// FBI021 opens on the clock's year with Add and Delete hidden, because its rows are the segments
// themselves and no row is added or removed.
TEST_P(SalesPlans, TargetsListEverySegmentAndTheTotalFollowsTheSave) {
    auto *s = show(new TfrmFBI021);
    EXPECT_EQ(s->edt_Year->text(), "2026");
    EXPECT_TRUE(s->bbtAdd->isHidden());
    EXPECT_TRUE(s->bbtDelete->isHidden());
    hotKey(Qt::Key_F3);
    // Each row is read as group, segment, this staff member's target, and the segment's total.
    QStringList listed;
    for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
        listed << s->rgrGrid->cell(r, 3) + ":" + s->rgrGrid->cell(r, 6) + ":" + s->rgrGrid->cell(r, 7) + ":" +
                      s->rgrGrid->cell(r, 8);
    // The 송년회 row shows a total of 440000000 beside a target of 350000000. After the save the
    // total drops to 90000000, so the total counts more than this staff member's target.
    EXPECT_EQ(listed, (QStringList{"교육연수:수련회::", "교육연수:연수:120000000:120000000", "기업행사:세미나::",
                                   "기업행사:송년회:350000000:440000000", "기업행사:워크숍::", "레저:스키캠프::"}));
    // Of the visible columns, only column 7, the target, is editable.
    for (int c = 0; c < s->rgrGrid->columnCount(); ++c)
        EXPECT_EQ(s->rgrGrid->column(c).readOnly || !s->rgrGrid->column(c).visible, c != 7) << c;

    // 세미나 gets its first target, 1,500,000 as typed.
    typeInto(s->rgrGrid, 2, 7, QStringLiteral("1,500,000"));
    // Emptying segment 003's target makes the save remove its row.
    typeInto(s->rgrGrid, 3, 7, QString());
    // The current row is moved off the edited rows before F2.
    s->rgrGrid->setCurrentRow(0);
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(value("SELECT PLAN_AMT FROM FB021MS WHERE YEAR_DATE = '2026' AND EMP_NO = '202400100' AND SEGMENT_CODE = '002'"),
              "1500000");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB021MS WHERE EMP_NO = '202400100' AND SEGMENT_CODE = '003'"), "0")
        << "an emptied target is removed";
    // The save searches again, so the grid still holds all six segments, with the totals
    // recomputed.
    ASSERT_EQ(s->rgrGrid->rowCount(), 6) << "searched again after the save";
    EXPECT_EQ(s->rgrGrid->cell(2, 8), "1500000");
    EXPECT_EQ(s->rgrGrid->cell(3, 8), "90000000") << "the total without the removed target";

    // A refused amount keeps the list as typed and writes nothing.
    typeInto(s->rgrGrid, 5, 7, QStringLiteral("-3"));
    s->rgrGrid->setCurrentRow(0);
    save();
    // The procedure's refusal reaches the user after kFailed.
    EXPECT_EQ(prompts.lastText(), kFailed + "금액을 확인하세요.");
    // The refused value stays in the grid as typed.
    EXPECT_EQ(s->rgrGrid->cell(5, 7), "-3");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB021MS WHERE SEGMENT_CODE = '006'"), "0");
}

// Registers the TEST_P cases of SalesPlans as a suite run for each database engine.
PILO_DB_TEST_SUITE(SalesPlans);

} // namespace fbi010_test
