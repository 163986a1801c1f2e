// The leased-outlet banquet sales (FCS150): the settlement data's sale lines
// of one outlet or of all, never its receipts, and a date that is none
// refused with the focus kept on it.
#include "outlet_sales/fcs150_leased_banquet_sales.h"

#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/pos_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace fcs150_test {

using outlet_sales::TfrmFCS150;

// Each test starts from the six sale lines seeded below, so the expected lists depend only on
// those rows and on the outlet and event names they join to.
class Fcs150 : public pos_test::PosTest {
protected:
    void SetUp() override {
        PosTest::SetUp();
        // A skipped engine has no database to seed, so the method returns before any exec.
        if (IsSkipped())
            return;
        // The table is emptied first because listed() compares exact lists, and rows left by other
        // tests would show up in them.
        exec("DELETE FROM FA060MS");
        // event, day, outlet, kind, pay, menu kind, quantity, amount
        const char *lines[][8] = {
            {"4126120001", "20261214", "4001", "S", "", "01", "30", "240000"},
            {"4126120001", "20261215", "4002", "S", "", "02", "2", "60000"},
            {"4126120001", "20261215", "4001", "R", "150", "", "0", "240000"},   // a receipt
            {"4126120002", "20261216", "4001", "S", "", "01", "10", "80000"},
            {"4126120002", "20261220", "4001", "S", "", "01", "5", "40000"},     // after the period
            {"4199999999", "20261215", "4099", "S", "", "01", "1", "1000"},      // no contract, no outlet
        };
        // The eight fields fill the placeholders in column order; quantity and amount are left
        // unquoted so they go in as numbers.
        for (const auto &l : lines)
            exec(QStringLiteral("INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                                "SALE_QTY, SALE_AMT) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7, %8)")
                     .arg(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]));
    }
    // listed() presses search, then sbtLast, and joins columns 0 to 3 and 7 (date, outlet, outlet
    // name, event, amount) into one string per row.
    QStringList listed() {
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::mouseClick(s->sbtLast, Qt::LeftButton);
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << QStringList{s->rgrGrid->cell(r, 0), s->rgrGrid->cell(r, 1), s->rgrGrid->cell(r, 2),
                               s->rgrGrid->cell(r, 3), s->rgrGrid->cell(r, 7)}
                       .join(QLatin1Char('|'));
        // Sorting makes the comparison independent of the order the grid lists its rows in.
        out.sort();
        return out;
    }
    TfrmFCS150 *s = nullptr;
};

TEST_P(Fcs150, TheSaleLinesOfOneOrEveryOutletInThePeriod) {
    s = show<TfrmFCS150>();
    // The from date starts at the fixture's today, and the weekday label beside it is filled.
    EXPECT_EQ(s->med_From_Date->value(), "20261216");
    EXPECT_FALSE(s->wlbl_From_Yoil->text().isEmpty());
    // Moving only the from date back widens the period to the earlier rows, while the row dated
    // after today still falls outside it.
    s->med_From_Date->setValue(QStringLiteral("20261201"));
    // The kind R row and the late row are missing, and outlet 4099 is listed with an empty name
    // rather than dropped.
    EXPECT_EQ(listed(), (QStringList{"20261214|4001|커피숍(임대)|4126120001|240000",
                                     "20261215|4002|노래방(임대)|4126120001|60000",
                                     "20261215|4099||4199999999|1000",
                                     "20261216|4001|커피숍(임대)|4126120002|80000"}))
        << "receipts never, names by outer joins";
    // Typing the outlet code shows its name in the label and narrows the next search to that
    // outlet.
    s->searchFields()->edit(QStringLiteral("UPJANG_CODE"))->setText(QStringLiteral("4001"));
    EXPECT_EQ(s->searchFields()->nameLabel(QStringLiteral("UPJANG_CODE"))->text(), "커피숍(임대)");
    EXPECT_EQ(listed(), (QStringList{"20261214|4001|커피숍(임대)|4126120001|240000",
                                     "20261216|4001|커피숍(임대)|4126120002|80000"}));
    // Column 4 is not part of listed(), so it is only checked for being filled here.
    EXPECT_FALSE(s->rgrGrid->cell(0, 4).isEmpty()) << "the event's name";
}

TEST_P(Fcs150, ADateThatIsNoneIsRefusedAndKeepsTheFocus) {
    s = show<TfrmFCS150>();
    // A 32nd day is not a date, so the search must stop before querying.
    s->med_To_Date->setValue(QStringLiteral("20261232"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_EQ(prompts.lastText(), "일자가 잘못되엇습니다");
    EXPECT_EQ(QApplication::focusWidget(), s->med_To_Date);
    // An empty grid shows that no search ran after the refusal.
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
}

PILO_DB_TEST_SUITE(Fcs150);

} // namespace fcs150_test
