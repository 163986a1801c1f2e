// The agency sales list (FES010) over agency sales built by PR_FEI030MS_01,
// on both engines: day, agency and grand totals, repeats shown once, the
// days not built named in the status, Excel and the print read back.
#include "customers/fes010_agency_sales.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/xls_sheet.h"

#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QFileInfo>
#include <QPushButton>

namespace fes010_agency_sales_test {

using customers::TfrmFES010;

// Fixture for the agency sales list. It adds two outlets and seven agency sale lines, builds the
// agency sales of 15 and 16 December with PR_FEI030MS_01, and then puts a remark on one built row.
// The line of 14 December is never built, so the list cannot show it and the status has to name
// that day.
class Fes010Test : public agency_test::AgencyTest {
protected:
    void SetUp() override {
        AgencyTest::SetUp();
        // When the base setup has skipped the test, nothing is inserted or built.
        if (IsSkipped())
            return;
        for (const char *sql : {
                 "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('3001', '한식당', '30', 'Y')",
                 "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('5001', '스키장', '50', 'Y')",
             })
            agency_test::execOn(db(), QString::fromUtf8(sql));
        // day, outlet, bill, agency, amount
        const char *lines[][5] = {
            {"20261215", "3001", "1", "4224110101", "60000"}, {"20261215", "3001", "2", "4224110101", "40000"},
            {"20261215", "5001", "1", "4224110101", "50000"}, {"20261216", "3001", "3", "4224110101", "30000"},
            {"20261216", "5001", "2", "4224110104", "20000"}, {"20261216", "5001", "3", "4000100100", "9000"},
            {"20261214", "3001", "1", "4224110101", "7000"},   // never built
        };
        // Each row becomes one sale line of kind 'P' on POS '01' with BILL_SEQ 1. The bill and the
        // amount go in unquoted, as numbers.
        for (const auto &l : lines)
            agency_test::execOn(db(), QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, "
                                                     "LINE_KIND, ACCEPT_MEMBER_NO, SALE_AMT) VALUES ('%1', '%2', '01', %3, "
                                                     "1, 'P', '%4', %5)")
                                          .arg(l[0], l[1], l[2], l[3], l[4]));
        // Only 15 and 16 December are built, each day in its own transaction. Each transaction is
        // committed so that the screen's own query can read the result.
        for (const char *day : {"20261215", "20261216"}) {
            db::Transaction t(db());
            db::StoredProc p(db(), QStringLiteral("PR_FEI030MS_01"));
            p.setParam(QStringLiteral("ASALE_DATE"), QString::fromLatin1(day));
            p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
            p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
            p.exec();
            t.commit();
        }
        // The remark is written after the build. It therefore turns up in the fifth column of the
        // 16 December 한식당 row.
        agency_test::execOn(db(), QStringLiteral("UPDATE FE030MS SET REMARKS = '단체 점심' WHERE SALE_DATE = '20261216' "
                                                 "AND UPJANG_CODE = '3001'"));
    }
    // Reads the first five grid columns of every row and joins them with '|'. An empty cell leaves
    // nothing between two bars, so a day total reads "|일계||150000|".
    QStringList listed(const TfrmFES010 &s) const {
        QStringList out;
        for (int r = 0; r < s.RealGrid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << s.RealGrid1->cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Searches from 14 December onward and checks the grouping. For agency 4224110101, 한식당 on the 15th
// has 60000 + 40000 = 100000, 스키장 has 50000, and the day comes to 150000. The 16th adds 30000, so
// the agency total is 180000. Agency 4224110104 has only 20000 on the 16th. The grand total is
// 180000 + 20000 = 200000. The 9000 of 4000100100 and the unbuilt 7000 of the 14th appear nowhere.
TEST_P(Fes010Test, TheBuiltSalesByAgencyDayAndOutletWithTheirTotals) {
    auto *s = show<TfrmFES010>();
    EXPECT_EQ(s->edt_Sale_Date_From->value(), "20261216");
    // Excel stays disabled until a search has filled the grid.
    EXPECT_FALSE(s->bbtExcel->isEnabled());
    s->edt_Sale_Date_From->setValue(QStringLiteral("20261214"));
    QTest::keyClick(s, Qt::Key_F3);
    // Written by hand: the point-of-sale line of a group (not an agency) is left out.
    EXPECT_EQ(listed(*s), (QStringList{"한빛여행사|20261215|한식당|100000|",
                                       "||스키장|50000|",
                                       "|일계||150000|",
                                       "|20261216|한식당|30000|단체 점심",
                                       "|일계||30000|",
                                       "여행사계|||180000|",
                                       "바다버스여행|20261216|스키장|20000|",
                                       "|일계||20000|",
                                       "여행사계|||20000|",
                                       "총계|||200000|"}));
    // The 14th falls inside the period and has a sale line, but FE030MS has no rows for it, so the
    // status names it in dashed form.
    EXPECT_EQ(s->statusMessage(), "여행사 매출이 집계되지 않은 일자: 2026-12-14");
    EXPECT_TRUE(s->bbtExcel->isEnabled());

    // Excel and the print carry the same rows.
    const QString xls = home.path() + QStringLiteral("/FES010.xls");
    // The prompts are queued before the click: the save dialog is answered with the path, and the
    // next question is answered with No.
    prompts.answerSaveFile(xls);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    // The save dialog is offered "FES010" as its default file name.
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), "FES010");
    const QStringList sheet = test_support::xlsSheetRows(xls);
    // The sheet has three leading rows followed by the ten grid rows, 3 + 10 = 13. Row 3 is the
    // first data row and row 12 is the grand total. Dates are written with dashes and amounts as
    // numbers with ".0".
    ASSERT_EQ(sheet.size(), 13);
    EXPECT_EQ(sheet[3], "한빛여행사|2026-12-15|한식당|100000.0|");
    EXPECT_EQ(sheet[12], "총계|||200000.0|");

    customers::TfrmFEP010 form;
    // The print form is filled from the grid as shown plus the period, which goes into its
    // heading. The form's own rows carry thousands separators, for example 100,000.
    form.fill(*s->RealGrid1, QStringLiteral("20261214"), QStringLiteral("20261216"));
    const QString pdf = home.path() + QStringLiteral("/fep010.pdf");
    ASSERT_TRUE(form.printToPdf(pdf));
    const QString text = test_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("여행사별매출실적"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("매출일자:2026년12월14일~2026년12월16일"))) << text.toStdString();
    // The form's rows are the list's as shown; the PDF carries each of them.
    ASSERT_EQ(form.cdsQuery.rowCount(), 10);
    const auto printed = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << form.cdsQuery.value(r, c).toString();
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(printed(0), "한빛여행사|2026-12-15|한식당|100,000|");
    EXPECT_EQ(printed(2), "|일계||150,000|");
    EXPECT_EQ(printed(9), "총계|||200,000|");
    // Every piece has to occur somewhere in the PDF text. The remark is searched as 단체점심, without
    // the space it has in the grid.
    for (const char *piece : {"한빛여행사", "2026-12-15", "100,000", "150,000", "단체점심", "180,000", "바다버스여행",
                              "여행사계", "총계", "200,000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
    // The form the screen makes for printing itself holds the same ten rows.
    EXPECT_EQ(s->makePrintForm()->cdsQuery.rowCount(), 10);

    // No rows, no totals.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    // Cancel returns to the search panel. A single day without sales then gives an empty grid, and
    // Excel is disabled again.
    s->edt_Sale_Date_From->setValue(QStringLiteral("20261201"));
    s->edt_Sale_Date_To->setValue(QStringLiteral("20261201"));
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(s->RealGrid1->rowCount(), 0);
    EXPECT_FALSE(s->bbtExcel->isEnabled());
}

PILO_DB_TEST_SUITE(Fes010Test);

} // namespace fes010_agency_sales_test
