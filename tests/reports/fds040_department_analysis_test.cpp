// The monthly analysis by department driven as a user would: the default
// period, a table of sales each landing in exactly one column, the footer,
// the print's summary and condition read back from PDF, an empty date, the
// F8 hot key and Cancel, Excel with its proposed name.
#include "platform/widgets/edit_widgets.h"
#include "reports/fds040_department_analysis.h"
#include "tests/reports/sales_reports_fixture.h"

#include <QFile>
#include <QPushButton>

namespace fds040_test {

using reports::TfrmFDP040;
using reports::TfrmFDS040;
using sales_reports_test::SalesReportsTest;

class Fds040Test : public SalesReportsTest {
protected:
    void SetUp() override {
        SalesReportsTest::SetUp();
        if (IsSkipped())
            return;
        // 4053 is leased and has a column of its own, 4001 is leased without
        // one, 3004 is one of the 벨타식음 outlets, 3001 is in no list, 9999
        // is no outlet at all.
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) VALUES "
             "('4053', '사우나', '40', 'Y', 'N'), ('4001', '커피숍', '40', 'Y', 'N'), "
             "('3004', '벨타뷔페', '30', 'Y', 'Y'), ('3001', '한식당', '30', 'Y', 'Y'), "
             "('1002', '가족호텔', '10', 'Y', 'Y')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0020', '001', '본사')");
        exec("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE) VALUES "
             "('S1', '홍길동', '001'), ('S2', '김영희', '009')");
        // E3 has no staff member, E5 one that AD010MS does not know.
        exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, EMP_CONTRACT_NO, ADULT_CNT, CHILD_CNT) VALUES "
             "('E1', '하나', 'S1', 10, 2), ('E2', '둘', 'S1', 5, NULL), ('E3', '셋', NULL, 3, 0), "
             "('E4', '넷', 'S2', 4, 0), ('E5', '다섯', 'S9', 7, 0), ('E6', '여섯', 'S1', 50, 0)");
        const struct {
            const char *date, *outlet, *event;
            int amount;
        } sales[] = {
            {"20261215", "4053", "E1", 100000}, {"20261216", "4001", "E1", 20000},
            {"20261220", "3004", "E1", 30000},  {"20261231", "3001", "E1", 5000},
            {"20261214", "1002", "E1", 1000},   // before the period
            {"20270101", "1002", "E1", 2000},   // after it
            {"20261215", "9999", "E2", 7000},   {"20261218", "3004", "E3", 11000},
            {"20261218", "4053", "E4", 2000},   {"20261219", "4001", "E5", 3000},
            {"20261219", "3004", "E9", 50000},  // no contract
        };
        for (const auto &s : sales)
            addSale(s.date, s.outlet, s.event, 1, s.amount);
    }
    void open() {
        s = std::make_unique<TfrmFDS040>();
        ASSERT_TRUE(showActive(s.get()));
    }
    std::unique_ptr<TfrmFDS040> s;
};

// Grid columns: 0 직원명, 1 영업소, 2 인원, 3 총매출, 4 가족호텔, 5 사우나, 6 한울호텔,
// 7 객실소계, 8 벨타객실, 9 벨타식음, 10 카페테리아, 11 세미나, 12 벨타소계,
// 13 임대식음, 14 입장료, 15 곤도라, 16 리프트, 17 골프/스키학교, 18 레져, 19 기타.
const QList<int> kExclusive = {4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};

TEST_P(Fds040Test, EachSaleLandsInExactlyOneColumnAndTheFooterTotalsThePeriod) {
    open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("월 부문별 매출분석"));
    // Today to the month's last day.
    EXPECT_EQ(s->med_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->med_To_Date->value(), QStringLiteral("20261231"));
    QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    const QStringList expected = {
        // No staff (E3) and an unknown one (E5) under empty names, each head count once.
        "||10|14000|0|0|0|0|0|11000|0|0|11000|3000|0|0|0|0|0|0",
        // An office without a name.
        "김영희||4|2000|0|2000|0|2000|0|0|0|0|0|0|0|0|0|0|0|0",
        // The leased 4053 only under 사우나, the leased 4001 under 임대식음,
        // 3001 and the unknown 9999 under 기타.
        "홍길동|본사|17|162000|0|100000|0|100000|0|30000|0|0|30000|20000|0|0|0|0|0|12000",
    };
    ASSERT_EQ(rows(s->RealGrid10), expected);
    for (int r = 0; r < s->RealGrid10->rowCount(); ++r) {
        qint64 exclusive = 0;
        for (int c : kExclusive)
            exclusive += s->RealGrid10->cell(r, c).toLongLong();
        EXPECT_EQ(exclusive, s->RealGrid10->cell(r, 3).toLongLong()) << "row " << r;
    }
    const QString all = scalar("SELECT SUM(F.SALE_AMT) FROM FA040MS F JOIN FA010MS A ON A.EVENT_NO = F.EVENT_NO "
                               "WHERE F.SALE_DATE BETWEEN '20261215' AND '20261231'");
    EXPECT_EQ(all, QStringLiteral("178000"));
    EXPECT_EQ(s->RealGrid10->footerDisplayText(0), QStringLiteral("총계"));
    const QStringList footer = footers(s->RealGrid10, 2, 19);
    EXPECT_EQ(footer, (QStringList{"31", "178,000", "0", "102,000", "0", "102,000", "0", "41,000", "0", "0",
                                   "41,000", "23,000", "0", "0", "0", "0", "0", "12,000"}));

    // Print and Preview both preview; the summary band holds the footer.
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    ASSERT_EQ(printer.kinds, (QStringList{"preview", "preview"}));
    const QString text = printer.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-15부터2026-12-31까지"))) << text.left(300).toStdString();
    // The text comes column by column: the names, then each row's figures.
    EXPECT_TRUE(text.contains(QStringLiteral("김영희홍길동본사총계"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("17162,0000100,0000100,000030,0000030,00020,0000000012,000")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12,00031178,0000102,0000102,000041,0000041,00023,0000000012,000")))
        << "the summary after the last row: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1/1"))) << "the page total is filled";
    auto form = s->makePrintForm();
    auto &fdp = static_cast<TfrmFDP040 &>(*form);
    QStringList summary;
    for (const auto *e : fdp.qrlTotals)
        summary << e->text;
    EXPECT_EQ(summary, footer);
    EXPECT_EQ(fdp.cdsQuery.rowCount(), 3);
}

TEST_P(Fds040Test, AnEmptyDateListsNothingAndCancelAndF8ReturnToTheStartDate) {
    open();
    // Sales made earlier in the month count once the start date says so.
    s->med_From_Date->setFocus();
    s->med_From_Date->setValue(QStringLiteral("20261201"));
    QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    EXPECT_EQ(s->RealGrid10->cell(2, 3), QStringLiteral("163000"));
    EXPECT_EQ(s->RealGrid10->cell(2, 4), QStringLiteral("1000"));

    // F8 is the Cancel button: the grid empties, the footers go to zero.
    QTest::keyClick(s.get(), Qt::Key_F8);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_EQ(footers(s->RealGrid10, 2, 3), (QStringList{"0", "0"}));
    EXPECT_EQ(QApplication::focusWidget(), s->med_From_Date);
    EXPECT_TRUE(s->med_From_Date->isEnabled());

    s->med_To_Date->setFocus();
    s->med_To_Date->setValue(QString());
    QTest::keyClick(s->med_To_Date, Qt::Key_F3);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_EQ(footers(s->RealGrid10, 2, 19), QStringList(18, QStringLiteral("0")));
    EXPECT_FALSE(s->bbtExcel->isEnabled());

    // The button does the same as the key.
    s->med_To_Date->setValue(QStringLiteral("20261231"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_EQ(s->RealGrid10->rowCount(), 3);
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), s->med_From_Date);
}

TEST_P(Fds040Test, ExcelProposesItsNameAndWritesTheRows) {
    open();
    QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    const QString path = home.filePath(QStringLiteral("fds040.xls"));
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    EXPECT_TRUE(prompts.fileDialogDefaults().value(0).contains(QStringLiteral("FDS040")));
    const QStringList written = sales_reports_test::xlsRows(path, 0);
    EXPECT_TRUE(written.join('\n').contains(QStringLiteral("홍길동|본사|17|162000|0|100000"))) << written.join('\n').toStdString();
}

TEST_P(Fds040Test, ASiteListMovesAnOutletIntoItsColumn) {
    // The sauna column's codes are the site's: 3001 listed there leaves 기타.
    QFile f(home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Site]\nAnalysisSauna=4053,3001\nAnalysisLeisure=\n");
    f.close();
    open();
    QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    EXPECT_EQ(rows(s->RealGrid10, {0, 3, 5, 13, 19}).value(2), QStringLiteral("홍길동|162000|105000|20000|7000"));
}

PILO_DB_TEST_SUITE(Fds040Test);

// The print's heading: the twenty titles in grid order, "골프/스키학교" on two
// lines of its column, every text within its cell.
TEST(Fdp040Heading, EveryTitleFitsItsColumn) {
    TfrmFDP040 form;
    const QList<sales_reports_test::HeadingCell> cells = sales_reports_test::headingCells(form.qrpReport);
    QStringList texts;
    for (const auto &c : cells) {
        texts << c.text;
        EXPECT_LE(c.textWidth, c.rect.width()) << c.text.toStdString();
    }
    ASSERT_EQ(texts, (QStringList{"직원명", "영업소", "인원", "총매출", "가족호텔", "사우나", "한울호텔", "객실소계",
                                  "벨타객실", "벨타식음", "카페테리아", "세미나", "벨타소계", "임대식음", "입장료",
                                  "곤도라", "리프트", "골프/", "스키학교", "레져", "기타"}));
    EXPECT_NEAR(cells[17].rect.left(), cells[18].rect.left(), 0.01);
    EXPECT_LE(cells[17].rect.bottom(), cells[18].rect.top() + 0.01);
}

} // namespace fds040_test
