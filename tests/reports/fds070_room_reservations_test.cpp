// The period room reservations driven as a user would: the start date
// copied into the end date, the overlap edges, package and dealer
// conditions alone and combined, the amount, rooms, remarks on one line and
// the change column, Cancel, and the Excel file read back.
#include "platform/widgets/edit_widgets.h"
#include "reports/fds070_room_reservations.h"
#include "tests/reports/sales_reports_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fds070_test {

using reports::TfrmFDS070;
using sales_reports_test::SalesReportsTest;

// Seeds the codes, one employee, three members and six reservations that every test below shares;
// open builds a fresh form and typePeriod fills its dates, so each test works against the same
// rows whatever an earlier test searched.
class Fds070Test : public SalesReportsTest {
protected:
    void SetUp() override {
        // Once the base setup has marked the test skipped, nothing is seeded.
        SalesReportsTest::SetUp();
        if (IsSkipped())
            return;
        // The names the grid looks up: way 01 shows as 전화 and status R as 예약 in row 12000002;
        // status U is seeded too, yet 12000003, which is checked in, is expected to show 투숙.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0017', '01', '전화'), "
             "('C0001', 'R', '예약'), ('C0001', 'U', '변경')");
        // Only E1 has a name, so 12000003, changed by E9, ends its change column in an empty name
        // after the comma.
        exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('E1', '김예약')");
        // 5310000001 is the package in use, 5310000009 one whose USE_DATE_TO has passed, and
        // 2300000001 the dealer; the package lookup is expected to offer only the first of these.
        exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('5310000001', '스키패키지', '20991231'), "
             "('5310000009', '지난패키지', '20261130'), ('2300000001', '동해딜러', '20991231')");
        const char *sql =
            "INSERT INTO CA010MS (RSV_NO, ACCEPT_NO, MEMBER_NO, CHECKIN_DATE, CHECKOUT_DATE, NIGHTS, ROOM_TYPE, "
            "ROOM_CNT, GUEST_TYPE, STATUS_CODE, CHECKIN_YN, ACCEPT_NAME, GUEST_NAME, GUEST_TEL_NO, RSV_WAY, REMARKS, "
            "U_EMP_NO, U_DATE) VALUES ";
        // 01 checks out on the start date; 04 checks in on the end date; 05 is
        // cancelled; 06 checks in after the end.
        exec(QString::fromUtf8(sql) +
             "('2612000001', '5310000001', '2300000001', '20261214', '20261215', 1, 'DX', 1, '100', 'R', 'N', "
             " '가신청', '가고객', '010-1111-0001', '01', NULL, 'E1', '20261201090000'), "
             "('2612000002', '5310000001', '2300000001', '20261215', '20261217', 2, 'DX', 2, '100', 'R', 'N', "
             " '나신청', '나고객', '010-1111-0002', '01', NULL, 'E1', '20261210093000'), "
             "('2612000003', '5310000001', '1010000001', '20261216', '20261218', 2, 'TW', 1, '200', 'U', 'Y', "
             " '다신청', '다고객', '010-1111-0003', NULL, NULL, 'E9', '20261211140500'), "
             "('2612000004', '4000000001', '2300000001', '20261217', '20261219', 2, 'TW', 1, '100', 'R', 'N', "
             " '라신청', '라고객', '010-1111-0004', '01', NULL, NULL, NULL), "
             "('2612000005', '5310000001', '2300000001', '20261215', '20261216', 1, 'DX', 1, '100', 'C', 'N', "
             " '마신청', '마고객', '010-1111-0005', '01', NULL, 'E1', '20261201090000'), "
             "('2612000006', '5310000001', '2300000001', '20261218', '20261219', 1, 'DX', 1, '100', 'R', 'N', "
             " '바신청', '바고객', '010-1111-0006', '01', NULL, 'E1', '20261201090000')");
        // Set through a bound parameter so the CR LF pair is stored as it stands; the grid and the
        // Excel file are both expected to show it on one line, as 창가 금연.
        db::Query remarks(db(), QStringLiteral("UPDATE CA010MS SET REMARKS = :r WHERE RSV_NO = '2612000002'"));
        remarks.setParam(QStringLiteral("r"), QStringLiteral("창가\r\n금연"));
        remarks.exec();
        // The nights of 12000002: with its two rooms, the expected amount is (100000 + 120000) × 2
        // = 440000.
        exec("INSERT INTO CA011DT (RSV_NO, USE_DATE, USE_AMT) VALUES ('2612000002', '20261215', 100000), "
             "('2612000002', '20261216', 120000)");
        // Inserted as 05102 before 05101, yet the expected rooms column reads 05101,05102, in
        // number order whatever the insertion order.
        exec("INSERT INTO DA100MS (TASK_DATE, ROOM_NO, RSV_NO, DATE_FROM) VALUES ('20261215', '05102', '2612000002', "
             "'20261215'), ('20261215', '05101', '2612000002', '20261215')");
    }
    // Each call creates a new form, and assigning it destroys the previous one; ASSERT_TRUE inside
    // this void helper returns only from the helper, so the caller goes on after a failed show.
    void open() {
        s = std::make_unique<TfrmFDS070>();
        ASSERT_TRUE(showActive(s.get()));
    }
    // The period typed: the start date first (which overwrites the end), then the end.
    void typePeriod(const QString &from, const QString &to) {
        // The start goes first because setting it overwrites the end. Each field is emptied with
        // Delete and typed from position 0, so the digits fill the mask from its left.
        for (auto [field, value] : {std::pair{s->wmeCheckDateFrom, from}, std::pair{s->wmeCheckDateTo, to}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            field->setCursorPosition(0);
            QTest::keyClicks(field, value);
        }
    }
    // Column 0 holds the reservation number without its first two digits: 2612000002 is listed as
    // 12000002.
    QStringList numbers() const { return rows(s->RealGrid10, {0}); }
    std::unique_ptr<TfrmFDS070> s;
};

// The period 20261215 to 20261217 keeps 12000002, 12000003 and 12000004: 01 leaves on the start
// date and drops out, 04 arrives on the end date and is kept, 05 is cancelled and 06 arrives after
// the end.
TEST_P(Fds070Test, StaysOverlappingThePeriodUnderEachCondition) {
    const struct Case {
        int pkg, dealer;
        const char *packageNo, *dealerNo;
        QStringList numbers;
    } cases[] = {
        {0, 0, "", "", {"12000002", "12000003", "12000004"}},
        {1, 0, "", "", {"12000002", "12000003"}},
        {0, 1, "", "", {"12000002", "12000004"}},
        // The package choice and a dealer number combine.
        {1, 0, "", "2300000001", {"12000002"}},
        {0, 0, "5310000001", "", {"12000002", "12000003"}},
        {0, 0, "5310000009", "", {}},
    };
    // Each case opens its own form, so no condition of an earlier case carries over. Index 1 of
    // the package choice keeps 02 and 03, whose ACCEPT_NO is 5310000001; index 1 of the dealer
    // choice keeps 02 and 04, whose MEMBER_NO is 2300000001.
    for (const Case &c : cases) {
        open();
        typePeriod(QStringLiteral("20261215"), QStringLiteral("20261217"));
        s->cmbPkg->setCurrentIndex(c.pkg);
        s->CmbDealer->setCurrentIndex(c.dealer);
        s->wedMember->setText(QString::fromLatin1(c.packageNo));
        s->WedMemberDealer->setText(QString::fromLatin1(c.dealerNo));
        // F3 on the form runs the search.
        QTest::keyClick(s.get(), Qt::Key_F3);
        // The streamed values name the failing case.
        EXPECT_EQ(numbers(), c.numbers) << c.pkg << c.dealer << c.packageNo << c.dealerNo;
    }
}

TEST_P(Fds070Test, TheStartDateOverwritesTheEndAndTheColumnsShowTheStay) {
    open();
    // The form opens with both dates on 20261215 and both choices on 전체.
    EXPECT_EQ(s->wmeCheckDateFrom->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->wmeCheckDateTo->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->cmbPkg->currentText(), QStringLiteral("전체"));
    EXPECT_EQ(s->CmbDealer->currentText(), QStringLiteral("전체"));
    // Typing the end first: the start date then overwrites it, one day only.
    s->wmeCheckDateTo->setValue(QStringLiteral("20261231"));
    s->wmeCheckDateFrom->setValue(QStringLiteral("20261217"));
    EXPECT_EQ(s->wmeCheckDateTo->value(), QStringLiteral("20261217"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    // One day, 20261217: 02 leaves that day and drops out, 03 stays over it and 04 arrives, so two
    // rows are listed.
    EXPECT_EQ(numbers(), (QStringList{"12000003", "12000004"}));
    // Cancel empties the grid before the next search.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);

    // On 20261215 alone only 02 remains with the package: 01 leaves that day and 05 is cancelled.
    typePeriod(QStringLiteral("20261215"), QStringLiteral("20261215"));
    s->wedMember->setText(QStringLiteral("5310000001"));
    EXPECT_EQ(s->wlbMember->text(), QStringLiteral("스키패키지"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    // The row joins the CA010MS values of 12000002 with the looked-up names: the dealer 동해딜러, the
    // room numbers, 전화 and 예약, the remarks on one line, and the change time 20261210093000 shown
    // as 26/12/10 09:30, followed by the employee's name.
    ASSERT_EQ(s->RealGrid10->rowCount(), 1);
    EXPECT_EQ(rows(s->RealGrid10).value(0),
              QStringLiteral("12000002|5310000001|동해딜러|2300000001|나신청|나고객|010-1111-0002|100|DX|20261215|2|2|"
                             "440000|05101,05102|전화|예약|창가 금연|26/12/10 09:30, 김예약"));

    // Cancel empties both numbers and their names and goes to the package number.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_EQ(s->wedMember->text(), QString());
    EXPECT_EQ(s->wlbMember->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), s->wedMember);

    // A stay in house, an unknown employee, no way.
    typePeriod(QStringLiteral("20261216"), QStringLiteral("20261216"));
    // On 20261216, 02 and 03 overlap; 03 has no rooms, no way and no remarks, so those cells stay
    // empty.
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(rows(s->RealGrid10, {0, 13, 14, 15, 16, 17}),
              (QStringList{"12000002|05101,05102|전화|예약|창가 금연|26/12/10 09:30, 김예약",
                           "12000003|||투숙||26/12/11 14:05, "}));
}

// A period date that is no date is said so; nothing is searched.
TEST_P(Fds070Test, APeriodDateThatIsNoDateIsRefused) {
    open();
    typePeriod(QStringLiteral("20261215"), QStringLiteral("20261217"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    // The first search shows that this period finds three rows before the bad dates are tried.
    ASSERT_EQ(numbers().size(), 3);
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    // Only the box raised by the bad date is counted.
    prompts.clear();
    // Month 13 in the start date: the box names the error, no rows appear and focus returns to the
    // start field.
    typePeriod(QStringLiteral("20261399"), QStringLiteral("20261399"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("일자가 잘못되었습니다.")});
    EXPECT_EQ(s->RealGrid10->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), s->wmeCheckDateFrom);
    prompts.clear();
    // A valid start with day 32 in the end date raises the same box, this time with focus on the
    // end field.
    typePeriod(QStringLiteral("20261215"), QStringLiteral("20261232"));
    QTest::keyClick(s.get(), Qt::Key_F3);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("일자가 잘못되었습니다.")});
    EXPECT_EQ(QApplication::focusWidget(), s->wmeCheckDateTo);
}

TEST_P(Fds070Test, ThePackageLookupAndTheExcelFile) {
    open();
    QString offered;
    lookup_driver::withLookup([&] { QTest::mouseClick(s->sbtMemberPkg, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  // The lookup may open with an empty list; its own search fills
                                  // the list before the codes are read.
                                  if (d.grdR_Help->rowCount() == 0)
                                      QTest::mouseClick(d.bbtSearch, Qt::LeftButton);
                                  offered = lookup_driver::codes(d.grdR_Help).join(',');
                                  lookup_driver::choose(d, QStringLiteral("5310000001"));
                              });
    EXPECT_EQ(offered, QStringLiteral("5310000001")) << "packages in use only";
    EXPECT_EQ(s->wlbMember->text(), QStringLiteral("스키패키지"));
    // The lookup dialog took the active window; the form is made active again so the click lands
    // on it, waiting up to two seconds.
    QApplication::setActiveWindow(s.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get(), 2000));
    // With the opening date, 20261215, and the chosen package, only 12000002 is found.
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_EQ(numbers(), QStringList{"12000002"});

    const QString path = home.filePath(QStringLiteral("fds070.xls"));
    prompts.answerSaveFile(path);
    // Answering No to the question leaves the saved file unopened.
    prompts.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    const QStringList written = sales_reports_test::xlsRows(path, 0);
    ASSERT_FALSE(written.isEmpty());
    // The file is checked by content rather than row by row; it must hold the found row and its
    // remarks on one line.
    EXPECT_TRUE(written.join('\n').contains(QStringLiteral("12000002|5310000001|동해딜러|2300000001|나신청|나고객|"
                                                           "010-1111-0002")))
        << written.join('\n').toStdString();
    EXPECT_TRUE(written.join('\n').contains(QStringLiteral("창가 금연|26/12/10 09:30, 김예약")));
}

PILO_DB_TEST_SUITE(Fds070Test);

} // namespace fds070_test
