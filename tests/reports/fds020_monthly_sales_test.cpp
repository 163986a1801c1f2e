// The monthly banquet sales driven as a user would: the month of today,
// one row per banquet (two of one name stay two), the banquet without
// staff, the one begun last month, Excel cancelled and written, F11 doing
// nothing, and the print's lines read back from PDF against a table of its
// detail, 일계, 계약자계 and 총계 rows.
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fds020_monthly_sales.h"
#include "tests/reports/sales_reports_fixture.h"

#include <QPushButton>
#include <QTableView>

namespace fds020_test {

using reports::TfrmFDS020;
using sales_reports_test::SalesReportsTest;

class Fds020Test : public SalesReportsTest {
protected:
    // Runs the shared set-up first and returns at once when it skipped the test, so the inserts
    // below only run when the base set-up went through.
    void SetUp() override {
        SalesReportsTest::SetUp();
        if (IsSkipped())
            return;
        // The detail code 001 under F0001, F0002 and F0004 resolves the banquets' event, area and
        // market codes; the rows below show them as 워크숍, 서울 and 대기업, and E3's NULL market as an
        // empty column.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('F0001', '001', '워크숍'), "
             "('F0002', '001', '서울'), ('F0004', '001', '대기업')");
        // S1 and S2 name the contract staff; a banquet with no staff member lists under an empty
        // name, which sorts ahead of both.
        exec("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME) VALUES ('S1', '홍길동'), ('S2', '김영희')");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('G1', '가나상사'), ('G2', '다라학교')");
        // The outlet names appear only in the print, where each sale keeps its own line.
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '호텔'), ('3001', '한식당')");
        // E1 and E2 share a name; E3 has no staff and no market; E4 began in November.
        exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, EVENT_CODE, AREA_CODE, "
             "MARKET_CODE, EMP_CONTRACT_NO, ADULT_CNT, CHILD_CNT) VALUES "
             "('E1', '정기총회', 'G1', '20261210', '20261211', '001', '001', '001', 'S1', 20, 2), "
             "('E2', '정기총회', 'G2', '20261212', '20261212', '001', '001', '001', 'S2', 8, 0), "
             "('E3', '무담당', 'G2', '20261205', '20261205', '001', '001', NULL, NULL, 3, 0), "
             "('E4', '지난달시작', 'G1', '20261128', '20261202', '001', '001', '001', 'S1', 4, 0)");
        // One sale each; quantity and amount pass to addSale unchanged.
        const struct {
            const char *date, *outlet, *event;
            int qty, amount;
        } sales[] = {
            {"20261210", "1001", "E1", 2, 200000}, {"20261210", "3001", "E1", 10, 300000},
            {"20261211", "3001", "E1", 5, 100000}, {"20261212", "3001", "E2", 3, 90000},
            {"20261205", "1001", "E3", 1, 50000},  {"20261128", "3001", "E4", 4, 40000},   // November
            {"20261201", "3001", "E4", 4, 44000},  {"20270102", "3001", "E1", 1, 1000},    // January
        };
        for (const auto &s : sales)
            addSale(s.date, s.outlet, s.event, s.qty, s.amount);
    }
    // ASSERT_TRUE here ends only this helper on failure, not the calling test.
    void open() {
        s = std::make_unique<TfrmFDS020>();
        ASSERT_TRUE(showActive(s.get()));
    }
    std::unique_ptr<TfrmFDS020> s;
};

// Each banquet's row shows adults plus children as persons, with the month's sale amounts summed.
TEST_P(Fds020Test, OneRowPerBanquetWithItsStaffCodesAndTheMonthsSales) {
    open();
    // The field starts at the current month, which the data above sets in December 2026.
    EXPECT_EQ(s->msk_Sale_Date_From->value(), QStringLiteral("202612"));
    EXPECT_FALSE(s->bbtExcel->isEnabled());
    QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // E1 gives 20+2=22 persons and 200000+300000+100000=600000; its January sale of 1000 falls
    // outside the month. E4 began on 11-28, but only its 12-01 sale of 44000 counts. E1 and E2
    // share the name 정기총회 yet stay two rows. The rows run by staff name, then by start date.
    EXPECT_EQ(rows(s->RealGrid10), (QStringList{
                                       "|20261205|20261205|워크숍|서울||무담당|3|50000",
                                       "김영희|20261212|20261212|워크숍|서울|대기업|정기총회|8|90000",
                                       "홍길동|20261128|20261202|워크숍|서울|대기업|지난달시작|4|44000",
                                       "홍길동|20261210|20261211|워크숍|서울|대기업|정기총회|22|600000",
                                   }));
    // The sales amount is shown with thousands separators.
    EXPECT_EQ(s->RealGrid10->view()->model()->index(3, 8).data().toString(), QStringLiteral("600,000"));
    EXPECT_TRUE(s->bbtExcel->isEnabled());
    EXPECT_TRUE(s->bbtPrint->isEnabled());
    // Cancel empties the grid, and Excel is disabled again until the next search.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_FALSE(s->bbtExcel->isEnabled());

    // November lists its own sales only, its last day included.
    addSale("20261130", "3001", "E4", 1, 500);
    s->msk_Sale_Date_From->setFocus();
    s->msk_Sale_Date_From->setValue(QStringLiteral("202611"));
    QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
    // Columns 6 and 8 are the banquet name and the amount: 40000 from 11-28 plus 500 from 11-30
    // gives 40500, and no other banquet sold in November.
    EXPECT_EQ(rows(s->RealGrid10, {6, 8}), QStringList{"지난달시작|40500"});
    // And December its 31st.
    addSale("20261231", "3001", "E2", 1, 10000);
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->msk_Sale_Date_From->setFocus();
    s->msk_Sale_Date_From->setValue(QStringLiteral("202612"));
    QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
    // E2 now holds 90000+10000=100000 because the sale on the 31st counts.
    EXPECT_EQ(rows(s->RealGrid10, {6, 8}), (QStringList{"무담당|50000", "정기총회|100000", "지난달시작|44000", "정기총회|600000"}));
}

TEST_P(Fds020Test, ExcelCancelledSaysSoAndWrittenReadsBack) {
    open();
    QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
    // An empty answer to the save dialog stands for no file name chosen, and the form reports it
    // as an error.
    prompts.answerSaveFile(QString());
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.")});
    EXPECT_EQ(prompts.prompts().value(0).kind, platform::BoxKind::Error);
    prompts.clear();

    const QString path = home.filePath(QStringLiteral("fds020.xls"));
    prompts.answerSaveFile(path);
    // Answering No to the offer to open the file keeps the test from launching anything.
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    const QStringList written = sales_reports_test::xlsRows(path, 0);
    // Excel holds the raw amount without the grid's thousands separators.
    EXPECT_TRUE(written.join('\n').contains(QStringLiteral("홍길동|20261210|20261211|워크숍|서울|대기업|정기총회|22|600000")))
        << written.join('\n').toStdString();
}

TEST_P(Fds020Test, ThePrintTotalsEachDayEachStaffMemberAndTheMonth) {
    open();
    QTest::keyClick(s->msk_Sale_Date_From, Qt::Key_F3);
    // F11 and Shift+F11 neither print nor preview here.
    QTest::keyClick(s.get(), Qt::Key_F11);
    QTest::keyClick(s.get(), Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(printer.written.isEmpty());
    // The printer records each job's kind in order, so the preview must come before the print.
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    ASSERT_EQ(printer.kinds, (QStringList{"preview", "print"}));
    const QStringList lines = sales_reports_test::pdfLines(printer.written.last());
    // Finding the heading line anchors the expected rows, wherever the title and condition lines
    // fall.
    const int first = static_cast<int>(lines.indexOf(QStringLiteral("계약자 일자 지역 행사 시장 단체명 영업장 매출수량 매출금액")));
    ASSERT_GE(first, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(test_support::pdfText(printer.written.last()).contains(QStringLiteral("해당년월:2026년12월")));
    const QStringList expected = {
        "2026-12-05 서울 워크숍 다라학교 호텔 1 50,000",
        "일계 1 50,000",
        "계약자계 1 50,000",
        "김영희 2026-12-12 서울 워크숍 대기업 다라학교 한식당 3 90,000",
        "김영희 일계 3 90,000",
        "계약자계 3 90,000",
        "홍길동 2026-12-01 서울 워크숍 대기업 가나상사 한식당 4 44,000",
        "홍길동 일계 4 44,000",
        "홍길동 2026-12-10 서울 워크숍 대기업 가나상사 호텔 2 200,000",
        "홍길동 2026-12-10 서울 워크숍 대기업 가나상사 한식당 10 300,000",
        "홍길동 일계 12 500,000",
        "홍길동 2026-12-11 서울 워크숍 대기업 가나상사 한식당 5 100,000",
        "홍길동 일계 5 100,000",
        "계약자계 21 644,000",
        "총계 25 784,000",
    };
    // The print has one line per sale, not per banquet, and only December's sales: on 12-10,
    // 2+10=12 and 200,000+300,000=500,000 make one 일계. 홍길동's 계약자계 is 4+12+5=21 and
    // 44,000+500,000+100,000=644,000, and the 총계 is 1+3+21=25 and 50,000+90,000+644,000=784,000.
    // These figures are sale quantities, not persons.
    EXPECT_EQ(lines.mid(first + 1, expected.size()), expected) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("1 / 1")).size() == 1) << "the page total from the first pass";
}

PILO_DB_TEST_SUITE(Fds020Test);

} // namespace fds020_test
