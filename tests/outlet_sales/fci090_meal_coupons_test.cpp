// The package meal coupons: redemption at a leased outlet (FCI090), checked
// in its order with the reason in a box and in red, removal of a coupon's
// own line, and the use per outlet with its report (FCS091) against the
// loopback report server.
#include "outlet_sales/fci090_meal_coupons.h"

#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/outlet_sales/pos_fixture.h"
#include "tests/support/http_server.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <chrono>
#include <latch>
#include <thread>

namespace fci090_test {

using outlet_sales::TfrmFCI090;
using outlet_sales::TfrmFCS091;

// Beyond the base fixture, this fixture stores coupon master rows (number, name, validity) in
// BA040MS, two earlier coupon lines at outlet 4002, and one priced sale line at outlet 4001 on the
// clock's day.
class Fci090 : public pos_test::PosTest {
protected:
    void SetUp() override {
        PosTest::SetUp();
        if (IsSkipped())
            return;
        // number, name, valid to; and lines at leased outlets on days before.
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000005', '패키지 스파 쿠폰', '20271231')");
        // The case table's "a name of four bytes": this coupon is refused as not registered.
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000006', '쿠폰', '20271231')");
        // Registered, but the case table calls it not a package coupon.
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('6000000001', '객실 패키지 쿠폰', '20271231')");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000007', '패키지 바 쿠폰', '20271231')");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000008', '패키지 사우나 쿠폰', '20271231')");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000011', '패키지 수영 쿠폰', '20271231')");
        exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('7000000012', '패키지 볼링 쿠폰', '20271231')");
        // These two lines are the earlier uses behind the "used 366 days ago" and "used 364 days
        // ago" cases; both coupons are refused as used.
        exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, "
             "SALE_QTY, UNIT_AMT, SALE_AMT) VALUES ('20251215', '4002', '01', 1, 1, 'P', '7000000005', 1, 0, 0)");
        exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, "
             "SALE_QTY, UNIT_AMT, SALE_AMT) VALUES ('20251217', '4002', '01', 1, 1, 'P', '7000000007', 1, 0, 0)");
        // A sale line of the outlet today, charged to an event: no coupon.
        exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, "
             "SALE_QTY, UNIT_AMT, SALE_AMT) VALUES ('20261216', '4001', '01', 1, 1, 'P', '4126120001', 2, 8000, 16000)");
    }
    // The outlet code is typed rather than set, because four characters start the search on their
    // own. The screen is then ready for coupons, with the focus in the coupon field.
    TfrmFCI090 *open() {
        s = show<TfrmFCI090>();
        typeInto(s->wedt_Upjang_Code, "4001");   // four characters search at once
        return s;
    }
    // Counts the zero-priced lines of outlet 4001 on the clock's day, returned as text ("0", "1").
    QString couponLines() {
        return scalar("SELECT COUNT(*) FROM IA010MS WHERE UPJANG_CODE = '4001' AND SALE_DATE = '20261216' "
                      "AND UNIT_AMT = 0");
    }
    // A single click first makes the row current, then the double click lands on the same spot,
    // the centre of the row's first cell.
    void doubleClick(int row) {
        QTableView *v = s->rgrGrid->view();
        const QPoint at = v->visualRect(v->model()->index(row, 0)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    }
    // Returns the first grid row whose first cell holds the number, or -1 when there is none.
    int rowOf(const QString &coupon) {
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            if (s->rgrGrid->cell(r, 0) == coupon)
                return r;
        return -1;
    }
    // Only checks that the label's style sheet mentions "red".
    bool red() const { return s->lbl_Error->styleSheet().contains(QStringLiteral("red")); }
    TfrmFCI090 *s = nullptr;
};

TEST_P(Fci090, CouponsAreCheckedInOrderWithTheReasonInABoxAndInRed) {
    open();
    ASSERT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->wlbl_Upjang_code->text(), "커피숍(임대)");
    EXPECT_EQ(QApplication::focusWidget(), s->edt_Coupon);
    EXPECT_EQ(s->rgrGrid->rowCount(), 1) << "today's sale line of the outlet";
    // Each bad number must raise exactly one error box, in the order the screen checks them. Both
    // uses count as used: with the 366-day case, the second use is refused even more than a year
    // later.
    const struct {
        const char *what, *coupon, *message;
    } cases[] = {
        {"eleven characters", "70000000041", "쿠폰번호가 10자리 이상 등록되었습니다.  확인하시기 바랍니다."},
        {"not registered", "7999999999", "등록되지 않은 쿠폰입니다."},
        {"used 364 days ago", "7000000007", "이미 사용된 쿠폰입니다."},
        {"used 366 days ago: once in its life", "7000000005", "이미 사용된 쿠폰입니다."},
        {"expired", "7000000009", "사용유효기간가 지나간 쿠폰입니다."},
        {"not a package coupon", "6000000001", "패키지쿠폰이 아닙니다."},
        {"a name of four bytes", "7000000006", "등록되지 않은 쿠폰입니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        // setText delivers the whole number at once, like a barcode read. Each number triggers the
        // check and writes no line.
        s->edt_Coupon->setText(QString::fromUtf8(c.coupon));   // a barcode read at once
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
        EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.message));
        // The label and its colour are only compared for numbers of up to ten characters. The
        // eleven-character case is checked through its box alone.
        if (QString::fromUtf8(c.coupon).size() <= 10) {
            EXPECT_EQ(s->lbl_Error->text(), QString::fromUtf8(c.message));
            EXPECT_TRUE(red());
        }
        EXPECT_EQ(s->edt_Coupon->text(), QString::fromUtf8(c.coupon)) << "the number stays";
        EXPECT_EQ(QApplication::focusWidget(), s->edt_Coupon);
        EXPECT_EQ(couponLines(), "0");
        s->edt_Coupon->clear();
    }
    // A good coupon, typed as a reader types it.
    prompts.clear();
    // typeInto sends the characters one by one. The accepted coupon leaves no prompt, puts the
    // prompt text back in the label without red, empties the field and lists the coupon's row.
    typeInto(s->edt_Coupon, "7000000008");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.");
    EXPECT_EQ(s->lbl_Error->text(), TfrmFCI090::PromptText());
    EXPECT_FALSE(red());
    EXPECT_EQ(s->edt_Coupon->text(), "");
    const int r = rowOf("7000000008");
    ASSERT_GE(r, 0);
    EXPECT_EQ(s->rgrGrid->cell(r, 1), "패키지 사우나 쿠폰");
    // The stored line has POS 01, quantity 1, a zero unit amount and kind P, with the employee
    // number shown in U_EMP_NO.
    EXPECT_EQ(rows("SELECT POS_NO, SALE_QTY, UNIT_AMT, LINE_KIND, U_EMP_NO FROM IA010MS "
                   "WHERE ACCEPT_MEMBER_NO = '7000000008' AND SALE_DATE = '20261216'"),
              QStringList{"01|1|0|P|2024001"});
    // The coupon's bill number equals the day's highest bill number at the outlet, so it was not
    // numbered below the existing sale line.
    EXPECT_EQ(scalar("SELECT BILL_NO FROM IA010MS WHERE ACCEPT_MEMBER_NO = '7000000008' AND SALE_DATE = '20261216'"),
              scalar("SELECT MAX(BILL_NO) FROM IA010MS WHERE UPJANG_CODE = '4001' AND SALE_DATE = '20261216'"))
        << "the outlet's next bill of the day";
}

TEST_P(Fci090, ARedeemedCouponIsListedRemovedAndRedeemedAgainAndF2ChecksFirst) {
    open();
    typeInto(s->edt_Coupon, "7000000004");
    ASSERT_EQ(couponLines(), "1");
    // F2 on the coupon just used: refused by the check, nothing written.
    prompts.clear();
    // Nine characters are typed, then a key click adds the tenth. That tenth key is what runs the
    // check, which refuses the coupon just redeemed.
    typeInto(s->edt_Coupon, "700000000");
    QTest::keyClick(s->edt_Coupon, Qt::Key_4);
    EXPECT_EQ(prompts.texts(), QStringList{"이미 사용된 쿠폰입니다."});
    prompts.clear();
    // F2 runs the same check on the number still in the field and writes nothing.
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"이미 사용된 쿠폰입니다."});
    EXPECT_EQ(couponLines(), "1");

    // A double-click on the sale line sends nothing.
    prompts.clear();
    // The sale line has a price, so a double-click on it neither asks nor deletes. The day still
    // has two lines at 4001: the sale line and the coupon.
    doubleClick(rowOf("4126120001"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE UPJANG_CODE = '4001' AND SALE_DATE = '20261216'"), "2");

    // The coupon's own line is removed after the question, then redeemed again.
    prompts.answerNo();
    doubleClick(rowOf("7000000004"));
    EXPECT_EQ(couponLines(), "1");
    prompts.answerYes();
    doubleClick(rowOf("7000000004"));
    EXPECT_EQ(prompts.lastText(), "현재 자료를 삭제하시겠습니까?");
    EXPECT_EQ(couponLines(), "0");
    EXPECT_EQ(rowOf("7000000004"), -1);
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.");
    prompts.clear();
    typeInto(s->edt_Coupon, "7000000004");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(couponLines(), "1");
}

// The database failing under a redemption (the journal removed under
// COMMIT; COMMIT's answer cut, and the server out of reach afterwards): a
// coupon the server stored is told saved, never "자료를 저장하지 못했습니다"
// nor, on its retry, "이미 사용된 쿠폰입니다."; one whose outcome cannot be
// told says so and stays in the field, and its next try (F2) asks the
// database first: found stored, told saved; found not stored, redeemed then.
TEST_P(Fci090, ARedemptionWhoseCommitFailedIsToldTheTruthAndItsRetryAsksFirst) {
    using outlet_faults::Fault;
    // A message that begins with this says the save's outcome could not be told. It must never be
    // the failure message.
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    open();
    // Each round, depending on the engine, gives a fault and whether the line should count as
    // stored meanwhile. Each round uses its own coupon, so one round's line cannot trip the next
    // round's "used" check.
    const QList<outlet_faults::Round> rounds = outlet_faults::roundsOf(engine());
    const QStringList coupons = {"7000000004", "7000000008", "7000000011"};
    for (qsizetype i = 0; i < rounds.size(); ++i) {
        const auto &[f, storedMeanwhile] = rounds[i];
        const QString coupon = coupons.value(i);
        SCOPED_TRACE(rounds[i].name() + " " + coupon.toStdString());
        const QString used = QStringLiteral("SELECT COUNT(*) FROM IA010MS WHERE ACCEPT_MEMBER_NO = '%1'").arg(coupon);
        prompts.clear();
        {
            outlet_faults::CommitFault fault(f, db(), database().params());
            // The tenth character checks the coupon and posts it while the fault is active. In
            // every round the server ends up holding the line.
            fault.during([&] { typeInto(s->edt_Coupon, coupon); });   // checked and posted at the tenth character
            EXPECT_EQ(scalar(used), "1") << "the server committed";
            // When the outcome is known, the screen reports saved with no prompt and nothing else
            // happens here. When it is unknown, exactly one prompt names the coupon's use record,
            // and the number stays in the field for a retry.
            if (!fault.outcomeKnown()) {
                ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join(" / ").toStdString();
                EXPECT_TRUE(prompts.lastText().startsWith(unknownLead)) << prompts.lastText().toStdString();
                EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("쿠폰번호 %1의 사용 내역").arg(coupon)));
                EXPECT_EQ(s->edt_Coupon->text(), coupon) << "the number stays in the field";
                // Without storedMeanwhile the line is deleted, so the retry's database check finds
                // nothing and redeems the coupon. Otherwise the check finds the line and reports
                // saved, without a "used" refusal.
                if (!storedMeanwhile)
                    exec(QStringLiteral("DELETE FROM IA010MS WHERE ACCEPT_MEMBER_NO = '%1'").arg(coupon));
                fault.serverBack();
                prompts.clear();
                QTest::keyClick(s, Qt::Key_F2);
            }
        }
        // After either path there are no prompts, the status says saved, there is exactly one
        // line, the row is listed and the field is empty.
        EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
        EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.");
        EXPECT_EQ(scalar(used), "1") << "redeemed once";
        EXPECT_NE(rowOf(coupon), -1) << "listed again from the database";
        EXPECT_TRUE(s->edt_Coupon->text().isEmpty()) << "ready for the next coupon";
    }
}

// A coupon is redeemed once in its life, whatever sale date each reading
// carries, and only on a day up to today inside its validity; a refusal
// after a saved coupon does not leave "saved" in the status bar.
TEST_P(Fci090, ACouponIsRedeemedOnceOnADayUpToTodayInsideItsValidity) {
    open();
    // Each reading cancels with F8, sets the sale date, searches again with F3 and types the
    // coupon. It returns the prompts joined with " / ", so "" means the coupon was accepted.
    const auto readAt = [&](const char *date, const char *coupon) {
        QTest::keyClick(s, Qt::Key_F8);
        s->med_From_Date->setValue(QString::fromLatin1(date));
        QTest::keyClick(s, Qt::Key_F3);
        prompts.clear();
        typeInto(s->edt_Coupon, QString::fromLatin1(coupon));
        return prompts.texts().join(QStringLiteral(" / "));
    };
    const auto lines = [&](const char *coupon) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM IA010MS WHERE ACCEPT_MEMBER_NO = '%1'").arg(QLatin1String(coupon)));
    };
    // A reading on an earlier sale date is accepted. The coupon now has its one line, and that
    // date's use blocks it on every other date.
    EXPECT_EQ(readAt("20250101", "7000000008"), "");
    EXPECT_EQ(lines("7000000008"), "1");
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.");
    // Read again at once: refused, and the status bar no longer says saved.
    prompts.clear();
    // The refused repeat also clears the saved status left by the previous coupon.
    typeInto(s->edt_Coupon, "7000000008");
    EXPECT_EQ(prompts.texts(), QStringList{"이미 사용된 쿠폰입니다."});
    EXPECT_EQ(s->statusMessage(), "");
    // Today, the same coupon: used already.
    EXPECT_EQ(readAt("20261216", "7000000008"), "이미 사용된 쿠폰입니다.");
    EXPECT_EQ(lines("7000000008"), "1");

    // Dates after the clock's day are refused whatever the coupon. 7000000004 is valid only from
    // the clock's day on, so the day before is refused too, while 7000000009 has expired. Each
    // refusal writes no line and turns the label red.
    const struct {
        const char *what, *date, *coupon, *message;
    } cases[] = {
        {"a day after today", "20261217", "7000000004", "일자가 잘못되었습니다."},
        {"far ahead", "20991231", "7000000004", "일자가 잘못되었습니다."},
        {"before the coupon's validity (from today)", "20261215", "7000000004", "일자가 잘못되었습니다."},
        {"after the coupon's validity", "20210105", "7000000009", "사용유효기간가 지나간 쿠폰입니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readAt(c.date, c.coupon), QString::fromUtf8(c.message));
        EXPECT_EQ(lines(c.coupon), "0");
        EXPECT_TRUE(red());
    }
    EXPECT_EQ(readAt("20261216", "7000000004"), "") << "its first day of validity, today";
    EXPECT_EQ(lines("7000000004"), "1");

    // The procedure itself, as another workstation would call it.
    const auto call = [&](const QString &date, const QString &coupon) {
        db::StoredProc p(db(), QStringLiteral("PR_FCI090MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE2"), date);
        p.setParam(QStringLiteral("AUPJANG_CODE2"), QStringLiteral("4001"));
        p.setParam(QStringLiteral("AACCEPT_MEMBER_NO2"), coupon);
        p.setParam(QStringLiteral("AQ_GUBUN"), QStringLiteral("I"));
        db::Transaction t(db(), true);
        p.exec();
        t.commit();
    };
    call(QStringLiteral("20250101"), QStringLiteral("7000000011"));
    // The second call is refused although its date is different: the coupon's first line, on an
    // earlier date, already counts.
    EXPECT_THROW(call(QStringLiteral("20261216"), QStringLiteral("7000000011")), db::DbError);
    // A date past the clock's day is refused by the procedure itself, not only by the screen.
    EXPECT_THROW(call(QStringLiteral("20991231"), QStringLiteral("7000000012")), db::DbError);
    EXPECT_EQ(lines("7000000011"), "1");
    EXPECT_EQ(lines("7000000012"), "0");
}

// Two workstations reading one coupon at the same moment, each on its own
// connection and for a sale date of its own: one redeems it, the other is
// told it was used.
TEST_P(Fci090, TwoWorkstationsReadingOneCouponAtOnceRedeemItOnce) {
    for (const char *coupon : {"7000000011", "7000000012"}) {
        SCOPED_TRACE(coupon);
        // The latch releases both threads only once each has opened its own connection, so their
        // transactions overlap.
        std::latch start(2);
        QString results[2];
        auto run = [&](int station) {
            try {
                db::Connection c;
                c.open(database().params());
                start.arrive_and_wait();
                db::Transaction t(c, true);
                db::StoredProc p(c, QStringLiteral("PR_FCI090MS_01"));
                // The two stations use different outlets and different sale dates, so only the
                // once-per-coupon rule can refuse one of them.
                p.setParam(QStringLiteral("ASALE_DATE2"), station == 0 ? QStringLiteral("20261216") : QStringLiteral("20261215"));
                p.setParam(QStringLiteral("AUPJANG_CODE2"), station == 0 ? QStringLiteral("4001") : QStringLiteral("4002"));
                p.setParam(QStringLiteral("AACCEPT_MEMBER_NO2"), QString::fromLatin1(coupon));
                p.setParam(QStringLiteral("AQ_GUBUN"), QStringLiteral("I"));
                p.exec();
                // The 200 ms pause holds each transaction open after its insert, so the other
                // station's call runs while it is still uncommitted.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                t.commit();
                results[station] = QStringLiteral("saved");
            } catch (const db::DbError &e) {
                results[station] = e.message();
            }
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        QStringList outcome{results[0], results[1]};
        // Sorting makes the result independent of which station won. "saved" sorts first, because
        // 's' comes before any Hangul character in UTF-16.
        outcome.sort();
        EXPECT_EQ(outcome, (QStringList{QStringLiteral("saved"), QStringLiteral("이미 사용된 쿠폰입니다.")}))
            << outcome.join(" / ").toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IA010MS WHERE ACCEPT_MEMBER_NO = '%1'").arg(QLatin1String(coupon))),
                  "1");
    }
}

TEST_P(Fci090, OnlyALeasedOutletIsSearchedAndTheProcedureRefusesTheRest) {
    s = show<TfrmFCI090>();
    EXPECT_EQ(s->med_From_Date->value(), "20261216");
    // 4053 is not a leased outlet. The screen shows a prompt and stays in search mode.
    typeInto(s->wedt_Upjang_Code, "4053");   // run by the resort
    EXPECT_EQ(prompts.texts(), QStringList{"영업장을 확인해 주세요"});
    EXPECT_TRUE(s->isSearchMode());
    const auto call = [&](const QString &gubun, const QString &outlet, const QString &coupon) {
        db::StoredProc p(db(), QStringLiteral("PR_FCI090MS_01"));
        p.setParam(QStringLiteral("ASALE_DATE2"), QStringLiteral("20261216"));
        p.setParam(QStringLiteral("AUPJANG_CODE2"), outlet);
        p.setParam(QStringLiteral("AACCEPT_MEMBER_NO2"), coupon);
        p.setParam(QStringLiteral("AQ_GUBUN"), gubun);
        db::Transaction t(db(), true);
        p.exec();
        t.commit();
    };
    // All three calls are refused: a redemption at 4053, a removal of a coupon with no line that
    // day, and a removal aimed at the priced sale line. The outlet's only line, the sale line,
    // remains.
    EXPECT_THROW(call("I", "4053", "7000000004"), db::DbError);
    EXPECT_THROW(call("D", "4001", "7000000004"), db::DbError) << "nothing to remove";
    EXPECT_THROW(call("D", "4001", "4126120001"), db::DbError) << "a sale line is no coupon";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE SALE_DATE = '20261216' AND UPJANG_CODE = '4001'"), "1");
}

PILO_DB_TEST_SUITE(Fci090);

// The fixture adds nothing to ReportServerTest; the tests use its report server, its requests and
// asked().
class Fcs091 : public pos_test::ReportServerTest {
protected:
};

TEST_P(Fcs091, UseIsCountedPerLeasedOutletAndTheReportFollowsTheRow) {
    // A sale line at a leased outlet (a price) and a coupon at the resort's own bar do not count.
    exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, "
         "SALE_QTY, UNIT_AMT, SALE_AMT) VALUES ('20261215', '4001', '01', 7, 1, 'P', '7000000003', 1, 8000, 8000)");
    exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, ACCEPT_MEMBER_NO, "
         "SALE_QTY, UNIT_AMT, SALE_AMT) VALUES ('20261215', '3001', '01', 7, 1, 'P', '7000000003', 1, 0, 0)");
    auto *s = show<TfrmFCS091>();
    // Both dates default to the clock's day, and the weekday label is filled in.
    EXPECT_EQ(s->med_From_Date->value(), "20261216");
    EXPECT_EQ(s->med_To_Date->value(), "20261216");
    EXPECT_FALSE(s->wlb_To_Yoil->text().isEmpty());
    s->med_From_Date->setValue(QStringLiteral("20261201"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    // One row per leased outlet with uses in the range, giving the code, the name and the count: 2
    // at 4001 and 1 at 4002.
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->rowCells(0).mid(0, 3), (QStringList{"4001", "커피숍(임대)", "2"}));
    EXPECT_EQ(s->rgrGrid->rowCells(1).mid(0, 3), (QStringList{"4002", "노래방(임대)", "1"}));
    // The report request is this path, with its trailing space, followed by the from-date, the
    // to-date and the current row's outlet code. Moving the cursor to row 1 sends a new request
    // with 4002.
    const QString M = QStringLiteral("/REPORT/단체관리/임대업장식사쿠폰이용내역.mrd ");
    EXPECT_EQ(asked(), M + "/rp [20261201] [20261216] [4001]");
    s->rgrGrid->setCurrentRow(1);
    EXPECT_EQ(asked(), M + "/rp [20261201] [20261216] [4002]");

    // A range with no uses gives an empty grid and the "nothing to show" status.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->med_From_Date->setValue(QStringLiteral("20260101"));
    s->med_To_Date->setValue(QStringLiteral("20260131"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(s->statusMessage(), "조회할 내용이 없습니다.");
    // The 50 ms wait gives any late request time to arrive before the server's request list is
    // checked for emptiness.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty()) << "an empty result opens no report";
}

// Instantiates the report tests the same way as the Fci090 suite.
PILO_DB_TEST_SUITE(Fcs091);

} // namespace fci090_test
