// The demo's sales as ./scripts/run shows them in the sales reports: the
// two banquets of one name, the one without staff, the office without a
// name, the leased outlets, the menu without class.
#include "platform/widgets/edit_widgets.h"
#include "reports/fds020_monthly_sales.h"
#include "reports/fds040_department_analysis.h"
#include "reports/fds050_outlet_daily_sales.h"
#include "tests/reports/sales_reports_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace sales_demo_test {

using sales_reports_test::SalesReportsTest;

// Sales report fixture whose databases also hold the demo data.
class SalesDemoTest : public SalesReportsTest {
protected:
    void SetUp() override {
        SalesReportsTest::SetUp();
        // A skipped run leaves the database unprepared, so the demo is not loaded.
        if (IsSkipped())
            return;
        // Loads the demo under the key "demo-key" after the base SetUp has installed the database
        // and the clocks.
        schema::loadDemo(db(), QStringLiteral("demo-key"));
    }
};

TEST_P(SalesDemoTest, TheDemoShowsEachCaseOfTheReports) {
    // Menu M60 must list both programs, FDS050 and FDS070.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZA050MS WHERE MENU_ID = 'M60' AND PROGRAM_ID IN ('FDS050', 'FDS070')"),
              QStringLiteral("2"))
        << "both reachable from the 실적 menu";
    {
        reports::TfrmFDS020 s;
        ASSERT_TRUE(showActive(&s));
        QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        // Each row is column 0 and column 6 joined by "|", for example "홍길동|사랑회 정기총회".
        const QStringList names = rows(s.RealGrid10, {0, 6});
        // filter matches substrings, so this expects exactly one row whose joined text holds the
        // banquet name.
        EXPECT_EQ(names.filter(QStringLiteral("사랑회 정기총회")).size(), 1) << "December holds one of the two";
        EXPECT_TRUE(names.contains(QStringLiteral("|담당 미정 세미나")));
        EXPECT_TRUE(names.contains(QStringLiteral("박판촉|대한건설 신입 연수"))) << "begun in November";
        s.bbtCancelClick();
        // After cancel, the search starts at month 202611, and the expectation below looks for the
        // row with 홍길동.
        s.msk_Sale_Date_From->setValue(QStringLiteral("202611"));
        QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        EXPECT_TRUE(rows(s.RealGrid10, {0, 6}).contains(QStringLiteral("홍길동|사랑회 정기총회")));
    }
    {
        reports::TfrmFDS040 s;
        ASSERT_TRUE(showActive(&s));
        s.med_From_Date->setValue(QStringLiteral("20261201"));
        QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        // 직원명, 영업소, 레져 (the leased 5008 with its column), 임대식음 (the leased 4001).
        const QStringList staff = rows(s.RealGrid10, {0, 1, 18, 13});
        EXPECT_TRUE(staff.contains(QStringLiteral("최지점||0|0"))) << staff.join('\n').toStdString();
        EXPECT_TRUE(staff.contains(QStringLiteral("김영희|본사|500000|140000"))) << staff.join('\n').toStdString();
        // The pattern matches rows whose first two columns are both empty. Exactly one such row
        // must exist.
        EXPECT_TRUE(staff.filter(QRegularExpression(QStringLiteral("^\\|\\|"))).size() == 1) << "no staff";
    }
    {
        reports::TfrmFDS050 s;
        ASSERT_TRUE(showActive(&s));
        s.med_From_Date->setValue(QStringLiteral("20261214"));
        s.med_To_Date->setValue(QStringLiteral("20261214"));
        s.edt_Upjang_No->setText(QStringLiteral("3001"));
        QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        // value(2) reads the third row and gives an empty string when there are fewer rows, so the
        // check fails instead of reading past the end.
        EXPECT_EQ(rows(s.rgrGrid, {1, 6, 8, 11}).value(2), QStringLiteral("구분없슴|0|0|60000"));
        // The final row carries the total label in column 0 and 765000 in column 11.
        EXPECT_EQ(rows(s.rgrGrid, {0, 11}).last(), QStringLiteral("총    계|765000"));
    }
}

PILO_DB_TEST_SUITE(SalesDemoTest);

} // namespace sales_demo_test
