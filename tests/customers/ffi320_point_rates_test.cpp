// The point rates driven by keys and clicks on both engines: the site's
// outlets, rates read and written by the kind of day's code whatever its
// name reads, changes of two outlets saved together under the kind they were
// loaded with, and points that are no whole number refused.
#include "customers/ffi320_point_rates.h"

#include "db/db_error.h"
#include "db/stored_proc.h"
#include "tests/customers/customers_fixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace ffi320_test {

using namespace customers_test;
using customers::TfrmFFI320;

// The helpers drive TfrmFFI320 through the CustomersTest fixture and read the stored rates of
// outlets 1001 and 1002.
class PointRatesTest : public CustomersTest {
protected:
    // Chooses the kind-of-day combo item by index, then searches with F3 from the combo.
    TfrmFFI320 *searched(int dayItem) {
        auto *s = show(new TfrmFFI320);
        s->cmb_WeekGubun->setCurrentIndex(dayItem);
        s->cmb_WeekGubun->setFocus();
        hotKey(Qt::Key_F3);
        return s;
    }
    // Linear scan of one column; -1 when no row matches.
    static int rowOf(platform::Grid *g, int column, const QString &text) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cell(r, column) == text)
                return r;
        return -1;
    }
    // Types the points into the rate row of the menu.
    static void typePoints(TfrmFFI320 *s, const QString &menu, const QString &points) {
        // A failed ASSERT ends only this helper; the calling test goes on.
        const int r = rowOf(s->rgrGrid, TfrmFFI320::RateMenu, menu);
        ASSERT_GE(r, 0) << menu.toStdString();
        s->rgrGrid->setFocus();
        // Making the points cell current opens its editor, which takes focus. Select-all and
        // Delete clear the old value, and Return commits the typed points to the grid.
        s->rgrGrid->setCurrentCell(r, TfrmFFI320::RatePoints);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, points);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Rows of both outlets as outlet|menu|kind|points, ordered by the first three columns,
    // covering both kinds of day.
    QStringList rates() {
        return rowsOf(db(), QStringLiteral("SELECT UPJANG_CODE, MENU_CODE, MENU_ITEM2, APPLY_POINT FROM FF030MS "
                                           "WHERE UPJANG_CODE IN ('1001', '1002') ORDER BY 1, 2, 3"));
    }
};

TEST_P(PointRatesTest, RatesOfTwoOutletsAreSavedTogetherByTheKindOfDaysCode) {
    // The weekday item renamed: its code still decides.
    db().execute(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = '평일' WHERE HEAD = 'Z0010' AND DETAIL = '1'"));
    TfrmFFI320 *s = searched(0);
    EXPECT_EQ(s->cmb_WeekGubun->currentText(), QStringLiteral("평일"));
    // The screen reports the code behind the renamed item.
    EXPECT_EQ(s->dayKind(), QStringLiteral("1"));
    QStringList outlets;
    for (int r = 0; r < s->rgrPointUpjang->rowCount(); ++r)
        outlets << s->rgrPointUpjang->cell(r, 0);
    EXPECT_EQ(outlets, (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("6002"),
                                    QStringLiteral("6003"), QStringLiteral("6004"), QStringLiteral("6005"),
                                    QStringLiteral("6007")}));
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFFI320::RatePoints), QStringLiteral("20000"));

    // Edits in outlet 1001 and then in outlet 1002 (row 1) both stay pending, and one F2 saves
    // them together.
    typePoints(s, QStringLiteral("RM1001"), QStringLiteral("25000"));
    clickRow(s->rgrPointUpjang, 1);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFFI320::RatePoints), QStringLiteral("15000"));
    typePoints(s, QStringLiteral("RM2001"), QStringLiteral("16000"));
    // The weekend chosen but not searched: the changes keep their weekday.
    s->cmb_WeekGubun->setCurrentIndex(1);
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장 하시겠습니까?")});
    // Only the kind-1 rows carry the new points; the kind-2 rows keep 30000, 55000 and 22000.
    EXPECT_EQ(rates(), (QStringList{QStringLiteral("1001|RM1001|1|25000"), QStringLiteral("1001|RM1001|2|30000"),
                                    QStringLiteral("1001|RM1002|1|40000"), QStringLiteral("1001|RM1002|2|55000"),
                                    QStringLiteral("1002|RM2001|1|16000"), QStringLiteral("1002|RM2001|2|22000")}));
    // The written row also records U_EMP_NO.
    EXPECT_EQ(value(QStringLiteral("SELECT U_EMP_NO FROM FF030MS WHERE MENU_CODE = 'RM2001' AND MENU_ITEM2 = '1'")),
              QStringLiteral("10100040"));

    // A weekend search lists and writes the weekend rates.
    hotKey(Qt::Key_F8);
    // This time the combo, still on item 1, is searched, so the listed rates and the next save use
    // kind 2.
    s->cmb_WeekGubun->setFocus();
    hotKey(Qt::Key_F3);
    EXPECT_EQ(s->dayKind(), QStringLiteral("2"));
    EXPECT_EQ(s->rgrGrid->cell(rowOf(s->rgrGrid, TfrmFFI320::RateMenu, QStringLiteral("RM1001")), TfrmFFI320::RatePoints),
              QStringLiteral("30000"));
    // Zero is accepted, unlike -1 below.
    typePoints(s, QStringLiteral("RM1002"), QStringLiteral("0"));
    prompts.clear();
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("SELECT APPLY_POINT FROM FF030MS WHERE MENU_CODE = 'RM1002' AND MENU_ITEM2 = '2'")),
              QStringLiteral("0"));
    // The kind-1 rate of the same menu is unchanged.
    EXPECT_EQ(value(QStringLiteral("SELECT APPLY_POINT FROM FF030MS WHERE MENU_CODE = 'RM1002' AND MENU_ITEM2 = '1'")),
              QStringLiteral("40000"));
}

TEST_P(PointRatesTest, PointsThatAreNoWholeNumberAndRatesThatAreNotStoredAreRefused) {
    const QStringList before = rates();
    // Each value is typed on a fresh screen, and each must be refused with the same message and
    // nothing written.
    for (const char *points : {"x", "-1", "1.5", ""}) {
        TfrmFFI320 *s = searched(0);
        typePoints(s, QStringLiteral("RM1001"), QString::fromLatin1(points));
        prompts.clear();
        hotKey(Qt::Key_F2);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("적용 Point를 확인하세요.")}) << points;
        EXPECT_EQ(rates(), before);
    }
    // The procedure: only a stored rate's points are changed.
    const struct Case {
        // The procedure throws for status 2 or 1 on a menu that is not stored, for status 3, for
        // kind 3, and for points x.
        const char *status, *menu, *kind, *points;
    } cases[] = {{"2", "RM9999", "1", "10"}, {"3", "RM1001", "1", "10"}, {"1", "RM9999", "1", "10"},
                 {"1", "RM1001", "3", "10"}, {"1", "RM1001", "1", "x"}};
    for (const Case &c : cases) {
        db::StoredProc p(db(), QStringLiteral("PR_FF030MS_01"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QString::fromLatin1(c.status));
        p.setParam(QStringLiteral("aMENU_ITEM2"), QString::fromLatin1(c.kind));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("1001"));
        p.setParam(QStringLiteral("AMENU_CODE"), QString::fromLatin1(c.menu));
        p.setParam(QStringLiteral("AMENU_ITEM3"), QStringLiteral("01"));
        p.setParam(QStringLiteral("AAPPLY_POINT"), QString::fromLatin1(c.points));
        EXPECT_THROW(p.exec(), db::DbError) << c.status << c.menu << c.kind;
    }
    EXPECT_EQ(rates(), before);
    // No failed call inserted a rate for the unstored menu.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM FF030MS WHERE MENU_CODE = 'RM9999'")), QStringLiteral("0"));
}

PILO_DB_TEST_SUITE(PointRatesTest);

} // namespace ffi320_test
