// The gondola substitute vouchers: the package stays of the period, a
// reservation number restricting from six characters, every changed row
// checked before the save, and the voucher numbers and sending times the
// database gave shown after it.
#include "customers/fei080_gondola_vouchers.h"

#include "db/stored_proc.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"

#include <QPushButton>

namespace fei080_test {

using namespace customers_test;
using customers::TfrmFEI080;

// Grid column indexes in order from zero, so Rsv is 1, Mobile is 6 and Sent is 9; every cell read
// and edit below uses these names, so they must follow the grid's real column order.
enum { RegDate, Rsv, Guest, Type, In, Out, Mobile, Coupon, Remarks, Sent };

class Fei080Test : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        // Stops before inserting anything when the base fixture has marked the test skipped.
        if (IsSkipped())
            return;
        // A package stay of two days from yesterday, one from today and a room-only stay.
        for (const char *sql : {
                 "INSERT INTO DA010MS (SALE_DATE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, "
                 "CHECKOUT_DATE) VALUES ('20261214', '3680000101', 1, '01201', '김패키', '610', '20261214', '20261216')",
                 "INSERT INTO DA010MS (SALE_DATE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, "
                 "CHECKOUT_DATE) VALUES ('20261215', '3680000101', 1, '01201', '김패키', '610', '20261214', '20261216')",
                 "INSERT INTO DA010MS (SALE_DATE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, "
                 "CHECKOUT_DATE) VALUES ('20261215', '3680000102', 1, '01202', '이스키', '710', '20261215', '20261216')",
                 "INSERT INTO DA010MS (SALE_DATE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, "
                 "CHECKOUT_DATE) VALUES ('20261215', '3680000103', 1, '01203', '박객실', '310', '20261215', '20261216')"}) {
            // The package stay has two sale-date rows under one reservation number, and the first
            // test expects it listed only once; the room-only stay, guest type 310, must never be
            // listed.
            db::Query q(db(), QString::fromUtf8(sql));
            q.exec();
        }
    }
    // Reads the reservation column from top to bottom, so each comparison checks the listed order
    // as well as the contents.
    static QStringList reservations(TfrmFEI080 *s) {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, Rsv);
        return out;
    }
    // One string shows whether a save wrote anything: every voucher whose member number starts
    // with 50, joined by ';', then a '/' and the outbox count. FN_ZA010MS_04 turns the stored
    // mobile back into digits, so a typed 010-5310-0101 compares as 01053100101.
    QString vouchers() {
        return rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, CAP_MEMBER_NO, FN_ZA010MS_04(MOBILE_TEL), MEMBER_REMARK "
                                           "FROM BA040MS WHERE MEMBER_NO LIKE '50%' ORDER BY MEMBER_NO"))
                   .join(QLatin1Char(';')) +
               QLatin1Char('/') + value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX"));
    }
    // Makes the cell current before editing it, as a user would.
    static void edit(TfrmFEI080 *s, int row, int column, const QString &text) {
        s->rgrGrid->setCurrentCell(row, column);
        s->rgrGrid->editCell(row, column, text);
    }
};

TEST_P(Fei080Test, PackageStaysOfThePeriodAndSixCharactersRestrict) {
    auto *s = show(new TfrmFEI080);
    // The period opens on the seeded sale dates, yesterday to today, so both package rows fall
    // inside it.
    EXPECT_EQ(s->edt_Sale_Date_From->value(), QStringLiteral("20261214"));
    EXPECT_EQ(s->edt_Sale_Date_To->value(), QStringLiteral("20261215"));
    struct Case {
        const char *typed;
        QStringList listed;
    } cases[] = {
        {"", {"3680000101", "3000000001", "3680000102"}},
        {"00001", {"3680000101", "3000000001", "3680000102"}},   // five characters do not restrict
        {"000001", {"3000000001"}},
        {"%00001", {}},   // a typed "%" is a character, not a pattern
    };
    // Each case retypes the reservation field and searches. Cancel runs after each case so the
    // next search starts over.
    for (const Case &c : cases) {
        retype(s->wedt_RsvNo, QString::fromUtf8(c.typed));
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        EXPECT_EQ(reservations(s), c.listed) << c.typed;
        if (s->rgrGrid->rowCount() > 0) {
            // The listed package stay carries the later of its two sale dates.
            EXPECT_EQ(s->rgrGrid->cell(0, RegDate), QStringLiteral("20261215")) << c.typed;
        }
        QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    }
}

TEST_P(Fei080Test, EveryChangedRowIsCheckedAndASaveShowsNumberAndTime) {
    auto *s = show(new TfrmFEI080);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // Stops here on a different order, since the edits below address rows 0 and 2 by index.
    ASSERT_EQ(reservations(s), (QStringList{"3680000101", "3000000001", "3680000102"}));
    edit(s, 0, Mobile, QStringLiteral("010-5310-0101"));
    edit(s, 0, Remarks, QStringLiteral("곤도라 운휴"));
    edit(s, 2, Mobile, QStringLiteral("01053100102"));
    edit(s, 2, Remarks, QStringLiteral("김"));
    // Moves the current row away from row 2, so the save itself has to select the failing row, as
    // the checks below expect.
    s->rgrGrid->setCurrentRow(1);
    // Snapshot taken before any refused save. Each refusal must leave it unchanged, including row
    // 0's valid edits.
    const QString before = vouchers();
    struct Case {
        const char *what;
        int row, column;
        QString text, message;
    } cases[] = {
        {"one syllable", 2, Remarks, QStringLiteral("김"), QStringLiteral("곤도라 대체쿠폰 발송사유를 입력하세요")},
        {"bad mobile", 2, Mobile, QStringLiteral("0105310"), QStringLiteral("핸드폰번호가 등록되지 않았습니다.")},
    };
    for (const Case &c : cases) {
        // For the mobile case, row 2's remark is made valid first. Otherwise the one-syllable
        // remark check would fire first and hide the mobile check.
        if (c.column == Mobile) {
            edit(s, 2, Remarks, QStringLiteral("곤도라 점검"));
            edit(s, 2, Mobile, c.text);
            s->rgrGrid->setCurrentRow(1);
        }
        prompts.clear();
        // F2 saves. Exactly one prompt must appear, and the failing cell must be selected.
        hotKey(Qt::Key_F2);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(s->rgrGrid->currentRow(), c.row) << c.what << ": the failing row is selected";
        EXPECT_EQ(s->rgrGrid->currentColumn(), c.column) << c.what;
        EXPECT_EQ(vouchers(), before) << c.what;
    }

    // A full hyphenated number lets row 2 pass. Row 1 was never edited, so it gets no voucher.
    edit(s, 2, Mobile, QStringLiteral("010-5310-0102"));
    s->rgrGrid->setCurrentRow(1);
    prompts.clear();
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    // Two vouchers and an outbox count of 2: one message for each saved row.
    EXPECT_EQ(vouchers(), QStringLiteral("5000010100|3680000101|01053100101|곤도라 운휴;"
                                         "5000010200|3680000102|01053100102|곤도라 점검/2"));
    // Searched again: the numbers and the sending time.
    ASSERT_EQ(reservations(s), (QStringList{"3680000101", "3000000001", "3680000102"}));
    EXPECT_EQ(s->rgrGrid->cell(0, Coupon), QStringLiteral("5000010100"));
    EXPECT_EQ(s->rgrGrid->cell(0, Sent), QStringLiteral("20261215100000"));
    EXPECT_EQ(s->rgrGrid->cell(1, Coupon), QString());
    // After the save the grid is searched again, so row 2 shows the mobile as stored digits,
    // without hyphens.
    EXPECT_EQ(s->rgrGrid->cell(2, Mobile), QStringLiteral("01053100102"));

    // A second save of the same reservation updates its voucher.
    edit(s, 0, Remarks, QStringLiteral("곤도라 운휴 연장"));
    s->rgrGrid->setCurrentRow(1);
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    // The reservation still has exactly one voucher, so the second save updated it and did not
    // insert another.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE CAP_MEMBER_NO = '3680000101'")),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT MEMBER_REMARK FROM BA040MS WHERE MEMBER_NO = '5000010100'")),
              QStringLiteral("곤도라 운휴 연장"));
}

TEST_P(Fei080Test, TheProcedureRefusesAStayThatIsNoPackage) {
    // Calls the procedure directly for the room-only stay, which the screen's search never lists.
    // This shows the refusal happens in the database itself.
    db::StoredProc p(db(), QStringLiteral("PR_FEI080_01"));
    p.setParam(QStringLiteral("ARSV_NO"), QStringLiteral("3680000103"));
    p.setParam(QStringLiteral("AMOBILE_TEL"), QStringLiteral("01053100103"));
    p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("곤도라 운휴"));
    p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    EXPECT_THROW(p.exec(), db::DbError);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '50%'")), QStringLiteral("0"));
}

PILO_DB_TEST_SUITE(Fei080Test);

} // namespace fei080_test
