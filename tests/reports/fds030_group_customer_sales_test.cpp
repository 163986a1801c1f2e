// Sales by group customer driven as a user would: a table of the Part's
// cases (one group or all, open period ends, a banquet without sales in
// the period, an unknown or expired group typed by hand), the total row
// once, the weekday labels, the lookup over valid groups, the print's
// condition line and rows read back from PDF.
#include "platform/widgets/edit_widgets.h"
#include "reports/fds030_group_customer_sales.h"
#include "tests/reports/sales_reports_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fds030_test {

using reports::TfrmFDS030;
using sales_reports_test::SalesReportsTest;

class Fds030Test : public SalesReportsTest {
protected:
    void SetUp() override {
        SalesReportsTest::SetUp();
        if (IsSkipped())
            return;
        // USE_DATE_TO bounds each group's validity: 4000000003 ends on 12-15, and 1010000001 lacks
        // the 40 prefix, so the lookup later offers neither. A search typed by hand still finds
        // the expired one.
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO, NATION_CODE) VALUES "
             "('4000000001', '가나상사', '20991231', '01'), ('4000000002', '다라학교', '20261231', '02'), "
             "('4000000003', '만료회', '20261215', '01'), ('1010000001', '개인', '20991231', '01')");
        // The outlet type picks the amount column: 10 is 객실, 20 골프장, 30 식음료, 40 부대업장, 50 스포츠 and
        // 60 판촉, so 기타 stays zero throughout.
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE) VALUES ('1001', '호텔', '10'), "
             "('2001', '골프', '20'), ('3001', '한식당', '30'), ('4001', '커피숍', '40'), ('5001', '스키', '50'), "
             "('6001', '판촉', '60')");
        // 송년회 has 10+2=12 persons, and 수련회's NULL children count as zero, giving 8. 신년회 has no
        // sales and never appears.
        exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, CHILD_CNT) VALUES "
             "('4126120101', '송년회', '4000000001', '20261210', '20261211', 10, 2), "
             "('4126120102', '신년회', '4000000001', '20270105', '20270105', 30, 0), "
             "('4126120103', '수련회', '4000000002', '20261212', '20261213', 8, NULL), "
             "('4126120104', '마지막 모임', '4000000003', '20261214', '20261214', 5, 0)");
        const struct {
            const char *date, *outlet, *event;
            int amount;
        } sales[] = {
            {"20261210", "1001", "4126120101", 100000}, {"20261210", "3001", "4126120101", 50000},
            {"20261211", "6001", "4126120101", 20000},  {"20261130", "2001", "4126120101", 9999},
            {"20261212", "4001", "4126120103", 30000},  {"20261213", "5001", "4126120103", 40000},
            {"20261214", "3001", "4126120104", 7000},
        };
        // Every sale has quantity 1, so only the amounts differ.
        for (const auto &s : sales)
            addSale(s.date, s.outlet, s.event, 1, s.amount);
    }
    void open() {
        s = std::make_unique<TfrmFDS030>();
        ASSERT_TRUE(showActive(s.get()));
    }
    // Types the group and Return, then clears and types each date with Return. After each Return
    // focus must have moved to the next date field, so a broken focus chain shows up here. F3 on
    // the form runs the search.
    void search(const QString &group, const QString &from, const QString &to) {
        QApplication::setActiveWindow(s.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get(), 2000));
        // Clearing before typing keeps the previous case's group from lingering.
        s->edt_Group_No->setFocus();
        s->edt_Group_No->clear();
        QTest::keyClicks(s->edt_Group_No, group);
        QTest::keyClick(s->edt_Group_No, Qt::Key_Return);
        for (auto [field, value] : {std::pair{s->med_From_Date, from}, std::pair{s->med_To_Date, to}}) {
            EXPECT_EQ(QApplication::focusWidget(), field);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            // The cursor returns to the start so the typed digits fill the mask from its first
            // position.
            field->setCursorPosition(0);
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::keyClick(s.get(), Qt::Key_F3);
    }
    std::unique_ptr<TfrmFDS030> s;
};

TEST_P(Fds030Test, TheCasesOfOneGroupAllGroupsAndOpenPeriods) {
    // The label is the group name shown after Return, and the rows are the expected grid rows, the
    // total row last.
    const struct Case {
        const char *group, *from, *to, *label;
        QStringList rows;
    } cases[] = {
        {"4000000001", "20261201", "20261231", "가나상사",
         {"4000000001|가나상사|4126120101|송년회|20261210|20261211|12|100000|0|50000|0|0|20000|0",
          "4000000001|합  계|||||12|100000|0|50000|0|0|20000|0"}},
        // Every group; the total row carries the largest group number and sums the persons.
        {"", "20261201", "20261231", "",
         {"4000000001|가나상사|4126120101|송년회|20261210|20261211|12|100000|0|50000|0|0|20000|0",
          "4000000002|다라학교|4126120103|수련회|20261212|20261213|8|0|0|0|30000|40000|0|0",
          "4000000003|만료회|4126120104|마지막 모임|20261214|20261214|5|0|0|7000|0|0|0|0",
          "4000000003|합  계|||||25|100000|0|57000|30000|40000|20000|0"}},
        // An empty start date leaves the period open before the end.
        {"4000000001", "", "20261130", "가나상사",
         {"4000000001|가나상사|4126120101|송년회|20261210|20261211|12|0|9999|0|0|0|0|0",
          "4000000001|합  계|||||12|0|9999|0|0|0|0|0"}},
        // The group's banquets had no sales from 12-12 on: nothing, not even a total.
        {"4000000001", "20261212", "", "가나상사", {}},
        // A group that does not exist.
        {"4000000009", "20261201", "20261231", "", {}},
        // An expired group typed by hand is searched.
        {"4000000003", "", "", "만료회",
         {"4000000003|만료회|4126120104|마지막 모임|20261214|20261214|5|0|0|7000|0|0|0|0",
          "4000000003|합  계|||||5|0|0|7000|0|0|0|0"}},
    };
    // A fresh form for each case, since replacing the pointer destroys the previous one, so no
    // case inherits another's grid, label or dates.
    for (const Case &c : cases) {
        open();
        search(QString::fromLatin1(c.group), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(s->wlbl_Group_Name->text(), QString::fromUtf8(c.label)) << c.group;
        EXPECT_EQ(rows(s->RealGrid10), c.rows) << c.group << " " << c.from << "-" << c.to;
        // The total row appears exactly once when anything is listed and not at all otherwise.
        EXPECT_EQ(rows(s->RealGrid10).filter(QStringLiteral("합  계")).size(), c.rows.isEmpty() ? 0 : 1);
    }
}

TEST_P(Fds030Test, WeekdaysLookupAndThePrintsConditionLine) {
    open();
    // The lookup offers the "40" groups valid after today.
    QStringList offered;
    // The first lambda opens the lookup; the second drives the lookup dialog, searching only when
    // the dialog opened empty, then records the offered codes and picks 4000000001.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Group, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  if (d.grdR_Help->rowCount() == 0)
                                      QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                  offered = lookup_driver::codes(d.grdR_Help);
                                  lookup_driver::choose(d, QStringLiteral("4000000001"));
                              });
    EXPECT_EQ(offered, (QStringList{"4000000001", "4000000002"}));
    EXPECT_EQ(s->edt_Group_No->text(), QStringLiteral("4000000001"));
    EXPECT_EQ(s->wlbl_Group_Name->text(), QStringLiteral("가나상사"));
    search(QStringLiteral("4000000001"), QStringLiteral("20261201"), QStringLiteral("20261231"));
    // 2026-12-01 falls on a Tuesday and 2026-12-31 on a Thursday.
    EXPECT_EQ(s->wlbl_From_Yoil->text(), QStringLiteral("화요일"));
    EXPECT_EQ(s->wlbl_To_Yoil->text(), QStringLiteral("목요일"));
    // One banquet row plus its total.
    ASSERT_EQ(s->RealGrid10->rowCount(), 2);

    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    ASSERT_EQ(printer.kinds, (QStringList{"preview", "print"}));
    const QString text = test_support::pdfText(printer.written.last());
    // The condition line writes the group name and the dates as year, month and day.
    EXPECT_TRUE(text.contains(QStringLiteral("단체:가나상사기간:2026년12월01일~2026년12월31일"))) << text.toStdString();
    const QStringList lines = sales_reports_test::pdfLines(printer.written.last());
    EXPECT_TRUE(lines.contains(QStringLiteral("4000000001 가나상사 4126120101 송년회 2026-12-10 2026-12-11 12 100,000 0 "
                                              "50,000 0 0 20,000 0")))
        << lines.join('\n').toStdString();
    // Matching on 합 alone, with a separate start and end check, tolerates whatever spacing lies
    // between 합 and 계 in the extracted line.
    const QStringList totals = lines.filter(QStringLiteral("합"));
    ASSERT_EQ(totals.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(totals[0].startsWith(QStringLiteral("4000000001 합")));
    EXPECT_TRUE(totals[0].endsWith(QStringLiteral("계 12 100,000 0 50,000 0 0 20,000 0"))) << totals[0].toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("1 / 1")).size(), 1);

    // Cancel empties the list and returns to the search.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_TRUE(s->edt_Group_No->isEnabled());
}

TEST_P(Fds030Test, ExcelWritesTheTitleTheHeadingsAndEveryRowAsShown) {
    open();
    // An empty group searches all groups: three banquet rows plus the total.
    search(QString(), QStringLiteral("20261201"), QStringLiteral("20261231"));
    ASSERT_EQ(s->RealGrid10->rowCount(), 4);
    const QString path = home.filePath(QStringLiteral("fds030.xls"));
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    EXPECT_TRUE(prompts.opened().isEmpty());
    // The caption, an empty row (the band "기간" is not written), the titles,
    // then the rows as listed with the total last; the amounts are numbers.
    EXPECT_EQ(sales_reports_test::xlsRows(path, 0),
              (QStringList{
                  "단체고객별 실적 조회/출력|||||||||||||",
                  "|||||||||||||",
                  "단체번호|단체명|연회번호|연회명|시작|종료|인원|객실|골프장|식음료|부대업장|스포츠|판촉|기타",
                  "4000000001|가나상사|4126120101|송년회|20261210|20261211|12|100000|0|50000|0|0|20000|0",
                  "4000000002|다라학교|4126120103|수련회|20261212|20261213|8|0|0|0|30000|40000|0|0",
                  "4000000003|만료회|4126120104|마지막 모임|20261214|20261214|5|0|0|7000|0|0|0|0",
                  "4000000003|합  계|||||25|100000|0|57000|30000|40000|20000|0",
              }));
    // Sheet row 3 is the first banquet and row 6 the total, after the caption, the empty row and
    // the titles. Columns 7 to 13, 인원 through 기타, must be numeric cells there.
    for (int row : {3, 6})
        EXPECT_EQ(sales_reports_test::xlsNumberColumns(path, row), (QList<int>{7, 8, 9, 10, 11, 12, 13})) << row;
}

PILO_DB_TEST_SUITE(Fds030Test);

// The print's heading: "기간" over "시작" and "종료", the other titles over
// the heading's whole height, every text within its cell.
TEST(Fdp030Heading, ThePeriodHeadsItsTwoDatesAndEveryTitleFits) {
    // The print form is built on its own, with no search, to measure its heading.
    reports::TfrmFDP030 form;
    const QList<sales_reports_test::HeadingCell> cells = sales_reports_test::headingCells(form.qrpReport);
    QStringList texts;
    for (const auto &c : cells) {
        texts << c.text;
        EXPECT_LE(c.textWidth, c.rect.width()) << c.text.toStdString();
    }
    // 기간 precedes 시작 and 종료, which are cells 5 and 6. The name column is cell 3.
    ASSERT_EQ(texts, (QStringList{"단체번호", "단체명", "연회번호", "연회명", "기간", "시작", "종료", "인원", "객실",
                                  "골프장", "식음료", "부대업장", "스포츠", "판촉", "기타"}));
    const QRectF period = cells[4].rect, from = cells[5].rect, to = cells[6].rect, name = cells[3].rect;
    // 기간 spans exactly from 시작's left edge to 종료's right edge and sits above them. 연회명 runs from
    // 기간's top to the dates' bottom, the heading's whole height.
    EXPECT_NEAR(period.left(), from.left(), 0.01);
    EXPECT_NEAR(period.right(), to.right(), 0.01);
    EXPECT_LE(period.bottom(), from.top() + 0.01);
    EXPECT_NEAR(from.top(), to.top(), 0.01);
    EXPECT_NEAR(name.top(), period.top(), 0.01);
    EXPECT_NEAR(name.bottom(), from.bottom(), 0.01);
}

} // namespace fds030_test
