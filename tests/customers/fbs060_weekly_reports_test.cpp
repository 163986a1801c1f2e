// The weekly and monthly sales report tabs on the demo database of both
// engines (today 2026-12-15, plan week 3 in the calendar) against a
// loopback report server: the week's days shown, the exact strings asked.
#include "customers/fbs060_weekly_reports.h"

#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/sales_report_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace fbs060_test {

using namespace customers_test;
using customers::SalesReportTab;

// Adds four seven-day plan weeks for month 202702 to FB010MS, zero-padding the day numbers to two
// digits. Week w runs from day 7w-6 to day 7w: week 2 is days 08 to 14 and week 4 is days 22 to
// 28. There is no week 5.
class WeeklyReports : public SalesReportTest {
protected:
    void SetUp() override {
        SalesReportTest::SetUp();
        if (IsSkipped())
            return;
        // A month of four plan weeks.
        for (int w = 1; w <= 4; ++w)
            db().execute(QStringLiteral("INSERT INTO FB010MS (YEAR_MON, PLAN_JU, DATE_FROM, DATE_TO) VALUES "
                                        "('202702', '%1', '202702%2', '202702%3')")
                             .arg(w)
                             .arg(w * 7 - 6, 2, 10, QLatin1Char('0'))
                             .arg(w * 7, 2, 10, QLatin1Char('0')));
    }
    static QString period(SalesReportTab *s) {
        // Screens with a plan-week combo prefix its text and a space; FBS070 has none and shows
        // only from~to.
        return (s->cmbPlanJu ? s->cmbPlanJu->currentText() + " " : QString()) + s->wlbDateFrom->text() + "~" +
               s->wlbDateTo->text();
    }
    // Picks the item from the combo's list as the user does.
    static void choose(QComboBox *combo, const QString &text) {
        const int target = combo->findText(text);
        // A missing item ends the helper before the popup is opened.
        ASSERT_GE(target, 0) << text.toStdString();
        // The item is picked in the open popup and confirmed with Return, so the combo reacts as
        // it does to a user rather than to a setCurrentIndex call.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        list->setCurrentIndex(list->model()->index(target, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_FALSE(list->isVisible());
    }
};

TEST_P(WeeklyReports, TodaysWeekFillsTheChoiceAndAWeekTheMonthLacksEmptiesIt) {
    auto *s = show(new customers::TfrmFBS060);
    // The month and the week both default from today's calendar row.
    EXPECT_EQ(s->msk_Plan_ym->value(), "202612");
    EXPECT_EQ(period(s), "3 20261215~20261221");
    QStringList depts;
    for (int i = 0; i < s->cmbDept->count(); ++i)
        depts << s->cmbDept->itemText(i);
    EXPECT_EQ(depts, (QStringList{"판촉A파트", "판촉B파트"}));

    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    // The department sent is the combo's current text, which is the first department until another
    // is chosen.
    EXPECT_EQ(asked(), "/second" + kFolder + "WeeklySalesReport_Part.mrd /rp [20261215] [20261221] [판촉A파트]");
    EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 0);

    // The month changed while week 3 is chosen: February's week 3.
    retype(s->msk_Plan_ym, QStringLiteral("202702"));
    EXPECT_EQ(period(s), "3 20270215~20270221");
    choose(s->cmbPlanJu, QStringLiteral("5"));
    // The week the month lacks also clears the combo's text.
    EXPECT_EQ(period(s), " ~") << "February has four weeks";
    choose(s->cmbPlanJu, QStringLiteral("4"));
    EXPECT_EQ(period(s), "4 20270222~20270228");
    choose(s->cmbDept, QStringLiteral("판촉B파트"));
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), "/second" + kFolder + "WeeklySalesReport_Part.mrd /rp [20270222] [20270228] [판촉B파트]");
}

TEST_P(WeeklyReports, ADayWithoutAWeekLeavesItEmptyAndTheStaffReportAsksForTheStaffMember) {
    // With this column emptied on today's calendar row, the screen finds no plan week for today.
    db().execute(QStringLiteral("UPDATE ZX020MS SET GOLF_REST_REMARK = NULL WHERE CALN_DATE = '20261215'"));
    auto *s = show(new customers::TfrmFBS061);
    EXPECT_EQ(period(s), " ~");
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    // The search still sends its three parameters, all empty.
    EXPECT_EQ(asked(), kFolder + "WeekSalesReport_Individual.mrd /rp [] [] []") << "nothing validated";

    // Typing a staff number fills the name label.
    retype(s->edt_Emp_No, QStringLiteral("1010001000"));
    EXPECT_EQ(s->wlbl_Emp_No->text(), "박판촉");
    choose(s->cmbPlanJu, QStringLiteral("2"));
    EXPECT_EQ(period(s), "2 20261208~20261214");
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    // The individual report sends the staff number, then the from and to dates.
    EXPECT_EQ(asked(), kFolder + "WeekSalesReport_Individual.mrd /rp [1010001000] [20261208] [20261214]");

    // The lookup puts the chosen number and its name in place.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Emp_No, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(d.title, "계약직원");
                                  // Return in the lookup's search field runs the search before a
                                  // number is chosen.
                                  QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
                                  lookup_driver::choose(d, QStringLiteral("1010002000"));
                              });
    EXPECT_EQ(s->edt_Emp_No->text(), "1010002000");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "이대응");
}

TEST_P(WeeklyReports, TheMonthlyReportRunsFromTheFirstWeeksFirstToTheLastWeeksLastDay) {
    auto *s = show(new customers::TfrmFBS070);
    // The period runs from the first week's first day to the last week's last day.
    EXPECT_EQ(s->wlbDateFrom->text() + "~" + s->wlbDateTo->text(), "20261201~20261231");
    retype(s->msk_Plan_ym, QStringLiteral("202702"));
    EXPECT_EQ(s->wlbDateFrom->text() + "~" + s->wlbDateTo->text(), "20270201~20270228");
    QTest::mouseClick(s->bbSearch, Qt::LeftButton);
    // The monthly report sends only the month and the department, with no dates.
    EXPECT_EQ(asked(), kFolder + "MonthlySalesReport_Part.mrd /rp [202702] [판촉A파트]");
    retype(s->msk_Plan_ym, QStringLiteral("202703"));
    // A month with no plan weeks leaves both dates empty.
    EXPECT_EQ(s->wlbDateFrom->text() + "~" + s->wlbDateTo->text(), "~") << "a month without weeks";
}

PILO_DB_TEST_SUITE(WeeklyReports);

} // namespace fbs060_test
