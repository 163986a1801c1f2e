// The settlement inquiry and the unsettled-event list driven as a user
// would, on both engines: the inquiry's categories, Comp and Void, room
// postings, the heading and the payments, one event after another and an
// unknown event; the unsettled events of a period, the employee filter and
// its lookup, and the hand-over to the settlement screen.
#include "app/common_routines.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fds060_settlement_inquiry.h"
#include "tests/settlement/inquiry_screen_test.h"
#include "tests/support/lookup_driver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace fds060_inquiry_test {

using namespace inquiry_fixture;
using settlement::TfrmFDS060;
using settlement::TfrmFDS080;
using test_support::PromptRecorder;

class Fds060Inquiry : public inquiry_screen_test::InquiryScreenTest {
protected:
    void SetUp() override {
        InquiryScreenTest::SetUp();
        if (IsSkipped())
            return;
        // E1 also stayed in room 1203 (complimentary), voided a golf round, and
        // a golf charge was posted to its room account.
        db().execute(QStringLiteral("INSERT INTO F010VE (ROOM_NO, ROOM_NAME, RSV_NO) VALUES (1203, '1203호', 'R1')"));
        // Two lines of the same golf bill, quantity 1 and -1 at 100,000, net to zero and must show
        // as one Void row with zeros.
        sale(db(), "20250310", "1001", 1203, 1, E1, G1, "10010001", 1, 0, 0);
        sale(db(), "20250310", "2001", 8, 1, E1, G1, "20010001", 1, 100000, 100000);
        sale(db(), "20250310", "2001", 8, 2, E1, G1, "20010001", -1, 100000, -100000);
        // Room account A1 ties reservation R1 and room 1203 to E1, so the 30,000 posting from
        // outlet 2001 appears as E1's 2025-03-11 room row.
        db().execute(QStringLiteral("INSERT INTO DC020MS (ACCOUNT_NO, RSV_NO, ROOM_NO, ACCEPT_MEMBER_NO) VALUES ('A1', 'R1', 1203, '%1')")
                         .arg(E1));
        db().execute(QStringLiteral("INSERT INTO DC040MS (ACCOUNT_NO, SEQ, TASK_DATE, RAISE_UPJANG_CODE, UPJANG_CODE, DEFERED_AMT) "
                                    "VALUES ('A1', 1, '20250311', '2001', '1001', 30000)"));
        // A posting cancelled out by another one is no row.
        db().execute(QStringLiteral("INSERT INTO DC040MS (ACCOUNT_NO, SEQ, TASK_DATE, RAISE_UPJANG_CODE, UPJANG_CODE, DEFERED_AMT) "
                                    "VALUES ('A1', 2, '20250312', '3002', '1001', 5000)"));
        db().execute(QStringLiteral("INSERT INTO DC040MS (ACCOUNT_NO, SEQ, TASK_DATE, RAISE_UPJANG_CODE, UPJANG_CODE, DEFERED_AMT) "
                                    "VALUES ('A1', 3, '20250312', '3002', '1001', -5000)"));
        // E2's golf bill also carries its summary line: counted once.
        pay(db(), "20250311", "2001", 3, "151", 1, E2, G2, 100000);
    }
    TfrmFDS060 *open() { return showOwn(m_screen); }
    // Focus goes on the event field before typing, as a user would, then F3 runs the query;
    // settle() runs before anything is read.
    void search(TfrmFDS060 *s, const QString &event) {
        s->wedt_Event_No->setFocus();
        s->wedt_Event_No->setText(event);
        QTest::keyClick(s, Qt::Key_F3);
        settle();
    }
    // What the grid shows, each row's nine columns joined by "|".
    static QStringList shown(TfrmFDS060 *s) {
        // fetchAll comes first, so the loop reads every row of the query and not only those
        // fetched so far.
        s->cdsQuery.fetchAll();
        QStringList out;
        for (int r = 0; r < s->cdsQuery.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < s->rgrGrid->columnCount(); ++c)
                cells << s->displayedText(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::unique_ptr<TfrmFDS060> m_screen;
};

TEST_P(Fds060Inquiry, AnEventsSalesByCategoryOutletDateAndRoomThenItsPayments) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDS060 *s = open();
    EXPECT_TRUE(s->wedt_Event_No->hasFocus());
    search(s, E1);
    EXPECT_EQ(s->searchFields()->nameLabel(QStringLiteral("aEventNo"))->text(), "한빛 창립행사");
    // The name label is checked after each search; the rows list categories in order, then the
    // payment heading and the payment rows.
    EXPECT_EQ(shown(s), (QStringList{
        "호텔|호텔 본관|0|0|2025-03-10|객실료| 1203호 Comp|1|0",
        "||||2025-03-11|업장룸후불|골프장|1|30,000",
        "골프|골프장|0|0|2025-03-10|그린피| Void|0|0",
        "F/B|그랜드 연회장|40,000|500,000|2025-03-10|연회 정식||10|300,000",
        "|||||음료 세트||20|240,000",
        "부대업장|커피숍(임대)|60,000|0|2025-03-10|커피||10|60,000",
        "지불내역||||판매일자|영업장|지불수단||금액",
        "||||2025-03-10|그랜드 연회장|신용카드||40,000",
        "||||2025-03-10|그랜드 연회장|단체후불||500,000",
        "||||2025-03-10|커피숍(임대)|현금||60,000",
        "||||2025-03-12|판촉|현금||300,000",
    }));

    // Event B after event A: B's lines only; its summary line is not a payment.
    search(s, E2);
    // Searching E2 right after E1 must leave none of E1's rows behind.
    EXPECT_EQ(shown(s), (QStringList{
        "골프|골프장|0|100,000|2025-03-11|그린피||1|100,000",
        "지불내역||||판매일자|영업장|지불수단||금액",
        "||||2025-03-11|골프장|단체후불||100,000",
        "||||2025-03-11|판촉|선수금대체||100,000",
    }));
    // An event not on file: the heading alone.
    search(s, QStringLiteral("4199999999"));
    // An unknown event yields only the payment heading and raises no prompt.
    EXPECT_EQ(shown(s), QStringList{"지불내역||||판매일자|영업장|지불수단||금액"});
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

class Fds080Unsettled : public inquiry_screen_test::InquiryScreenTest {
protected:
    void SetUp() override {
        InquiryScreenTest::SetUp();
        if (IsSkipped())
            return;
        // E3 was settled once; later sales do not bring it back.
        db().execute(QStringLiteral("INSERT INTO FA060MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                                    "SALE_QTY, SALE_AMT) VALUES ('%1', '20250310', '3002', 'S', '', '', 2, 70000)")
                         .arg(E3));
        // This later 10,000 sale of E3 must not bring the already settled event back into the
        // list.
        sale(db(), "20250315", "3002", 9, 1, E3, "4200100300", "30020001", 1, 10000, 10000);
        // A cancelled event, and a sale of E5 after the period.
        contract(db(), QStringLiteral("4125030007"), QStringLiteral("취소 행사"), G1, QStringLiteral("1010001000"),
                 QStringLiteral("20250325"), QStringLiteral("20250325"), QStringLiteral("20250301"));
        // The cancel date makes 4125030007 a cancelled event, so it must not be listed although it
        // falls in the month.
        db().execute(QStringLiteral("UPDATE FA010MS SET CANCEL_DATE = '20250305' WHERE EVENT_NO = '4125030007'"));
        // E5's 40,000 sale on 2025-04-01 lies outside March and is counted only when the period
        // reaches April.
        sale(db(), "20250401", "3002", 10, 1, E5, G2, "30020001", 1, 40000, 40000);
        // Staff the lookup leaves out: code 003, gone, not a sales number.
        db().execute(QStringLiteral("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, END_DATE) VALUES "
                                    "('1010003000', '정대리점', '003', '29991231')"));
        db().execute(QStringLiteral("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, END_DATE) VALUES "
                                    "('1010004000', '한퇴직', '001', '20200101')"));
        db().execute(QStringLiteral("INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, SALES_EMP_CODE, END_DATE) VALUES "
                                    "('2010005000', '딜러', '001', '29991231')"));
    }
    TfrmFDS080 *open() { return showOwn(m_screen); }
    void search(TfrmFDS080 *s, const QString &from, const QString &to, const QString &emp = QString()) {
        // F8 is pressed only when the screen is not already in search mode, so the helper works on
        // a fresh screen and after earlier results.
        if (!s->isSearchMode())
            QTest::keyClick(s, Qt::Key_F8);
        s->edt_Sale_Date_From.edit->setValue(from);
        s->edt_Sale_Date_To.edit->setValue(to);
        s->edt_Emp_No->setText(emp);
        QTest::keyClick(s, Qt::Key_F3);
        settle();
    }
    // Columns 0, 4, 5 and 6 are joined per row, as in the cases' strings: event number, employee
    // number, employee name and sale total.
    static QStringList listed(TfrmFDS080 *s) {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << QStringList{s->rgrGrid->cell(r, 0), s->rgrGrid->cell(r, 4), s->rgrGrid->cell(r, 5),
                               s->rgrGrid->cell(r, 6)}
                       .join(QLatin1Char('|'));
        return out;
    }
    std::unique_ptr<TfrmFDS080> m_screen;
};

TEST_P(Fds080Unsettled, ConfirmedUnsettledEventsOfThePeriodWithTheirSales) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDS080 *s = open();
    // A fresh screen starts its period on today's date, with save, add and delete hidden.
    EXPECT_EQ(s->edt_Sale_Date_From.edit->value(), app::TodayYmd());
    EXPECT_FALSE(s->bbtSave->isVisible());
    EXPECT_FALSE(s->bbtAdd->isVisible());
    EXPECT_FALSE(s->bbtDelete->isVisible());
    struct Case {
        const char *name, *from, *to, *emp;
        QStringList events;
    };
    // E5's total grows from 80,000 to 120,000 once the period reaches the 40,000 April sale; the
    // employee case keeps only that employee's event.
    const QList<Case> cases = {
        // E3 has settlement data, E4 is not confirmed, 4125030007 is cancelled;
        // E5's April sale is after the period.
        {"the month", "20250301", "20250331", "",
         {"4125030001|1010001000|박판촉|600000", "4125030002|1010002000||100000", "4125030005|1010001000|박판촉|80000"}},
        {"one employee", "20250301", "20250331", "1010002000", {"4125030002|1010002000||100000"}},
        {"events must lie within", "20250311", "20250331", "", {"4125030002|1010002000||100000",
                                                                 "4125030005|1010001000|박판촉|80000"}},
        {"no sales in the period", "20250320", "20250320", "", {"4125030005|1010001000|박판촉|80000"}},
        {"a sale after the period", "20250320", "20250401", "", {"4125030005|1010001000|박판촉|120000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        search(s, QString::fromLatin1(c.from), QString::fromLatin1(c.to), QString::fromLatin1(c.emp));
        EXPECT_EQ(listed(s), c.events);
    }
    // The name label follows the first eight characters of the number.
    s->edt_Emp_No->setText(QStringLiteral("10100020"));
    EXPECT_EQ(s->lbl_Emp_Name->text(), "최영업");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

TEST_P(Fds080Unsettled, TheEmployeeLookupAndTheHandOver) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDS080 *s = open();
    s->edt_Emp_No->setFocus();
    // F1 on the number field opens the lookup; the second lambda checks its codes, then picks one.
    lookup_driver::withLookup([&] { QTest::keyClick(s->edt_Emp_No, Qt::Key_F1); },
                              [&](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(lookup_driver::codes(d.grdR_Help),
                                            (QStringList{"1010001000", "1010002000"}))
                                      << "by name, sales staff in service only";
                                  lookup_driver::choose(d, QStringLiteral("1010002000"));
                              });
    settle();
    EXPECT_EQ(s->edt_Emp_No->text(), "1010002000");
    EXPECT_EQ(s->lbl_Emp_Name->text(), "최영업");
    EXPECT_EQ(s->focusWidget(), s->edt_Emp_No);
    // The standalone screen is destroyed before the frame opens, so only the frame's tabs remain.
    m_screen.reset();

    app::TfrmF0Main &f = frame({{QStringLiteral("FDS080"), [](QWidget *p) { return new TfrmFDS080(p); }}});
    ASSERT_TRUE(f.OpenProgram(QStringLiteral("미정산 연회 조회"), QStringLiteral("FDS080")));
    auto *list = tabScreen<TfrmFDS080>(QStringLiteral("FDS080"));
    ASSERT_NE(list, nullptr);
    search(list, "20250301", "20250331");
    ASSERT_EQ(list->rgrGrid->rowCount(), 3);
    QTableView *view = list->rgrGrid->view();
    // Row 2 is E5's row in the March list, and the double-click is aimed at the centre of its
    // second cell.
    const QRect at = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    settle();
    // The double-click opens the settlement screen as a second tab beside the list.
    EXPECT_EQ(tabs(), (QStringList{"FDS080", "FDI010"}));
    auto *settle010 = tabScreen<settlement::TfrmFDI010>(QStringLiteral("FDI010"));
    ASSERT_NE(settle010, nullptr);
    EXPECT_EQ(settle010->wedt_Event_No->text(), E5);
    // The settlement screen shows E5's 120,000 including the April sale, although the list's
    // period ended in March.
    EXPECT_EQ(settle010->nl_Sale->value(), 120000);
    // The hand-over list is empty again after the settlement screen has taken the event number.
    EXPECT_EQ(app::HandOverList().size(), 0);
}

PILO_DB_TEST_SUITE(Fds060Inquiry);
TEST_P(Fds080Unsettled, APeriodDateThatIsNoDateIsRefused) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDS080 *s = open();
    search(s, QStringLiteral("20250301"), QStringLiteral("20250331"));
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    // Each side of the period gets the impossible date 20261399 in turn while the other side stays
    // valid.
    for (const auto &[from, to] : {std::pair{"20261399", "20250331"}, std::pair{"20250301", "20261399"}}) {
        SCOPED_TRACE(std::string(from) + " ~ " + to);
        prompts.clear();
        search(s, QString::fromLatin1(from), QString::fromLatin1(to));
        // The refusal shows one prompt, keeps search mode, empties the grid and puts focus back on
        // the field that held the bad date.
        EXPECT_EQ(prompts.texts(), QStringList{"일자가 잘못되었습니다."});
        EXPECT_TRUE(s->isSearchMode());
        EXPECT_EQ(s->rgrGrid->rowCount(), 0);
        EXPECT_TRUE((QString::fromLatin1(from) == QLatin1String("20261399") ? s->edt_Sale_Date_From.edit
                                                                            : s->edt_Sale_Date_To.edit)
                        ->hasFocus());
    }
}

PILO_DB_TEST_SUITE(Fds080Unsettled);

} // namespace fds060_inquiry_test
