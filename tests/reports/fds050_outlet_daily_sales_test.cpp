// The outlet's daily sales driven as a user would: dates and outlet typed
// with Enter moving on, the outlet's name, the lookup, a table of point-of-
// sale lines by class and customer kind with day and grand totals (a menu
// without class under 구분없슴, bill heads and other outlets left out), and
// an empty outlet listing nothing.
#include "platform/widgets/edit_widgets.h"
#include "reports/fds050_outlet_daily_sales.h"
#include "tests/reports/sales_reports_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fds050_test {

using reports::TfrmFDS050;
using sales_reports_test::SalesReportsTest;

class Fds050Test : public SalesReportsTest {
protected:
    void SetUp() override {
        SalesReportsTest::SetUp();
        if (IsSkipped())
            return;
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('3001', '한식당', 'Y'), "
             "('3002', '연회장', 'Y'), ('3009', '폐점', 'N')");
        // M3 has no class; M4 has one only at the other outlet.
        exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, DAESO_CODE) VALUES "
             "('3001', 'M1', '정식', '1'), ('3001', 'M2', '어린이 정식', '2'), ('3001', 'M3', '특선', NULL), "
             "('3002', 'M4', '뷔페', '1')");
        const struct {
            const char *date, *outlet, *kind, *menu, *customer;
            int seq, qty, amount;
        } lines[] = {
            {"20261214", "3001", "P", "M1", "0011111111", 1, 2, 20000},   // member
            {"20261214", "3001", "P", "M1", "4126110001", 2, 1, 10000},   // a banquet as account
            {"20261214", "3001", "P", "M2", "4200000001", 3, 3, 15000},   // day ski
            {"20261214", "3001", "P", "M3", nullptr, 4, 1, 7000},         // no class
            {"20261214", "3001", "P", "M4", "9900000000", 5, 2, 8000},    // no class at this outlet
            {"20261214", "3001", "H", "00000000", nullptr, 6, 1, 60000},  // the bill head
            {"20261215", "3001", "P", "M1", nullptr, 1, 1, 10000},
            {"20261216", "3001", "P", "M1", nullptr, 1, 9, 90000},        // after the period
            {"20261214", "3002", "P", "M4", nullptr, 1, 5, 50000},        // another outlet
        };
        for (const auto &l : lines) {
            db::Query q(db(), QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, "
                                             "LINE_KIND, MENU_CODE, ACCEPT_MEMBER_NO, SALE_QTY, SALE_AMT) "
                                             "VALUES (:d, :u, '11', 1, :s, :k, :m, :c, :q, :a)"));
            q.setParam(QStringLiteral("d"), QString::fromLatin1(l.date));
            q.setParam(QStringLiteral("u"), QString::fromLatin1(l.outlet));
            q.setParam(QStringLiteral("s"), l.seq);
            q.setParam(QStringLiteral("k"), QString::fromLatin1(l.kind));
            q.setParam(QStringLiteral("m"), QString::fromLatin1(l.menu));
            q.setParam(QStringLiteral("c"), l.customer ? QString::fromLatin1(l.customer) : QString());
            q.setParam(QStringLiteral("q"), qint64(l.qty));
            q.setParam(QStringLiteral("a"), qint64(l.amount));
            q.exec();
        }
    }
    void open() {
        s = std::make_unique<TfrmFDS050>();
        ASSERT_TRUE(showActive(s.get()));
    }
    // Types the period and the outlet, Enter after each field.
    void typeSearch(const QString &from, const QString &to, const QString &outlet) {
        s->med_From_Date->setFocus();
        s->med_From_Date->selectAll();
        QTest::keyClicks(s->med_From_Date, from);
        QTest::keyClick(s->med_From_Date, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s->med_To_Date);
        s->med_To_Date->selectAll();
        QTest::keyClicks(s->med_To_Date, to);
        QTest::keyClick(s->med_To_Date, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s->edt_Upjang_No);
        s->edt_Upjang_No->clear();
        QTest::keyClicks(s->edt_Upjang_No, outlet);
    }
    std::unique_ptr<TfrmFDS050> s;
};

TEST_P(Fds050Test, SalesByDayClassAndCustomerKindWithTheirTotals) {
    open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("frmFDS050"));
    EXPECT_EQ(s->med_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->med_To_Date->value(), QStringLiteral("20261215"));
    EXPECT_TRUE(s->bbtPrint->isHidden());
    EXPECT_TRUE(s->bbtPreview->isHidden());
    typeSearch(QStringLiteral("20261214"), QStringLiteral("20261215"), QStringLiteral("3001"));
    EXPECT_EQ(s->wlb_Upjang_No->text(), QStringLiteral("한식당"));
    QTest::keyClick(s->edt_Upjang_No, Qt::Key_F3);
    EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // 판매일자, 대소구분, 일반, 회원, 일일스키, 판촉단체, 총계 (수량, 판매금액 each).
    EXPECT_EQ(rows(s->rgrGrid), (QStringList{
                                    "20261214|대    인|0|0|2|20000|0|0|1|10000|3|30000",
                                    "20261214|소    인|0|0|0|0|3|15000|0|0|3|15000",
                                    "20261214|구분없슴|3|15000|0|0|0|0|0|0|3|15000",
                                    "일    계||3|15000|2|20000|3|15000|1|10000|9|60000",
                                    "20261215|대    인|1|10000|0|0|0|0|0|0|1|10000",
                                    "일    계||1|10000|0|0|0|0|0|0|1|10000",
                                    "총    계||4|25000|2|20000|3|15000|1|10000|10|70000",
                                }));
}

TEST_P(Fds050Test, AnEmptyOutletListsNothingAndTheLookupFillsTheField) {
    open();
    typeSearch(QStringLiteral("20261214"), QStringLiteral("20261215"), QString());
    EXPECT_EQ(s->wlb_Upjang_No->text(), QString());
    QTest::keyClick(s->edt_Upjang_No, Qt::Key_F3);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);

    // The lookup offers the outlets in use, by code; the choice fills the field and its name.
    QStringList offered;
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Upjang_No, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  offered = lookup_driver::codes(d.grdR_Help);
                                  lookup_driver::choose(d, QStringLiteral("3002"));
                              });
    EXPECT_EQ(offered, (QStringList{"3001", "3002"}));
    EXPECT_EQ(s->edt_Upjang_No->text(), QStringLiteral("3002"));
    EXPECT_EQ(s->wlb_Upjang_No->text(), QStringLiteral("연회장"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(rows(s->rgrGrid, {0, 1, 10, 11}),
              (QStringList{"20261214|대    인|5|50000", "일    계||5|50000", "총    계||5|50000"}));
}

TEST_P(Fds050Test, ExcelWritesTheHeadingsAndEveryRowAsShown) {
    open();
    typeSearch(QStringLiteral("20261214"), QStringLiteral("20261215"), QStringLiteral("3001"));
    QTest::keyClick(s->edt_Upjang_No, Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 7);
    const QString path = home.filePath(QStringLiteral("fds050.xls"));
    prompts.answerSaveFile(path);
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 파일(fds050.xls)을 Excel로 불러올까요?")});
    EXPECT_TRUE(prompts.opened().isEmpty());
    // The caption, an empty row (the five groups over their 수량 and 판매금액
    // are not written), the titles, then every row as the grid lists it (the
    // grand total last).
    const QStringList written = sales_reports_test::xlsRows(path, 0);
    EXPECT_EQ(written.mid(0, 3),
              (QStringList{"frmFDS050|||||||||||", "|||||||||||",
                           "판매일자|대소구분|수량|판매금액|수량|판매금액|수량|판매금액|수량|판매금액|수량|판매금액"}));
    EXPECT_EQ(written.mid(3), rows(s->rgrGrid));
    EXPECT_EQ(written.value(9), QStringLiteral("총    계||4|25000|2|20000|3|15000|1|10000|10|70000"));
    EXPECT_EQ(sales_reports_test::xlsNumberColumns(path, 9), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

PILO_DB_TEST_SUITE(Fds050Test);

} // namespace fds050_test
