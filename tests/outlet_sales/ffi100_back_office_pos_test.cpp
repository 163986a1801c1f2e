// The back-office point of sale (FFI100): only outlet 7001 on terminal 80,
// bills built from the menus and posted with one payment charged to the
// event, numbered inside the posting, kept whole when a posting fails.
#include "outlet_sales/ffi100_back_office_pos.h"

#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/outlet_sales/pos_fixture.h"
#include "tests/support/database_failure_rig.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <latch>
#include <thread>

namespace ffi100_test {

using outlet_sales::TfrmFFI100;

// The helpers drive the form as a user would: open it, pick menus, type price and quantity, and
// count what reached the database.
class Ffi100 : public pos_test::PosTest {
protected:
    // F3 runs the search with the default outlet and terminal, leaving search mode with the menus
    // loaded.
    TfrmFFI100 *open() {
        s = show<TfrmFFI100>();
        QTest::keyClick(s, Qt::Key_F3);
        return s;
    }
    void clickMenu(int row) {
        QTableView *v = s->rgr_Menu->view();
        // It clicks the centre of the column-7 cell, the menu's short name, in the given row.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 7)).center());
    }
    // Zero price or zero quantity gives a prompt instead of a bill line.
    void addLine(int menuRow, const QString &price, const QString &qty) {
        clickMenu(menuRow);
        typeInto(s->edt_Sale_Amt, price);
        typeInto(s->edt_Sale_Qty, qty);
        QTest::mouseClick(s->bbt_Sale, Qt::LeftButton);
    }
    // The result is "lines/FA040MS rows/payments" for outlet 7001 on terminal 80; a three-line
    // bill posted once gives "3/3/1".
    QString posted() {
        return scalar("SELECT (SELECT COUNT(*) FROM IA010MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80') || '/' || "
                      "(SELECT COUNT(*) FROM FA040MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80') || '/' || "
                      "(SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80') FROM DUAL");
    }
    TfrmFFI100 *s = nullptr;
};

TEST_P(Ffi100, OnlyTerminal80OfTheAttractionMaySearch) {
    s = show<TfrmFFI100>();
    EXPECT_EQ(s->edt_Upjang->text(), "7001");
    EXPECT_EQ(s->edt_Pos->text(), "80");
    EXPECT_EQ(s->wlbl_Upjang->text(), "라엘관");
    EXPECT_EQ(s->msk_Sale_Date->value(), "20261216");
    EXPECT_FALSE(s->wlb_From_Yoil->text().isEmpty());
    // A wrong outlet with terminal 80 and the right outlet with terminal 81 get the same refusal;
    // the form stays in search mode and loads no menus.
    for (const auto &[outlet, terminal] : {std::pair{"7001", "81"}, std::pair{"6001", "80"}}) {
        SCOPED_TRACE(outlet);
        typeInto(s->edt_Upjang, QString::fromLatin1(outlet));
        typeInto(s->edt_Pos, QString::fromLatin1(terminal));
        prompts.clear();
        QTest::keyClick(s, Qt::Key_F3);
        EXPECT_EQ(prompts.texts(), QStringList{"라엘관 의 80번 포스만이 사용가능 합니다."});
        EXPECT_TRUE(s->isSearchMode());
        EXPECT_EQ(s->rgr_Menu->rowCount(), 0);
    }
    typeInto(s->edt_Upjang, "7001");
    typeInto(s->edt_Pos, "80");
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_FALSE(s->isSearchMode());
    // A valid search loads four menus and starts at bill 1; posting stays disabled until an event
    // is entered.
    EXPECT_EQ(s->rgr_Menu->rowCount(), 4) << "every menu of the outlet";
    EXPECT_EQ(s->rgr_Menu->cell(0, 7), "입장 성인") << "the short name";
    EXPECT_EQ(s->wlbl_Bill_No->text(), "1");
    EXPECT_FALSE(s->bbt_Sale_Exec->isEnabled()) << "no event yet";
}

TEST_P(Ffi100, BillsArePostedAsLinesAndOnePaymentUnderTheNextNumbers) {
    open();
    addLine(0, "15000", "2");
    addLine(1, "10000", "1");
    addLine(2, "11000", "3");
    ASSERT_EQ(s->rgr_List->rowCount(), 3);
    EXPECT_EQ(s->rgr_List->cell(2, 0), "3");
    EXPECT_EQ(s->rgr_List->cell(2, 10), "33000");
    // Worked total: 15000×2 + 10000×1 + 11000×3 = 30000 + 10000 + 33000 = 73000.
    EXPECT_EQ(s->edt_Use_Amt->value(), 73000);
    // Typing the event number shows its member number and name, and enables posting.
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    EXPECT_EQ(s->wlbl_Member_No->text(), pos_test::kEventMember);
    EXPECT_EQ(s->wlbl_Member_Name->text(), "한빛전자");
    ASSERT_TRUE(s->bbt_Sale_Exec->isEnabled());
    const int billsBefore = s->rgr_Sale_Detail->rowCount();
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});

    // Each line is split into net and VAT at 10 percent: 30000 → 27273 + 2727, 10000 → 9091 + 909,
    // 33000 → 30000 + 3000. All three share bill 1 with sequences 1 to 3.
    EXPECT_EQ(rows("SELECT LINE_KIND, BILL_NO, BILL_SEQ, EVENT_NO, MENU_CODE, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, "
                   "VAT_AMT, TAX_CALCU_CODE FROM IA010MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80' ORDER BY BILL_SEQ"),
              (QStringList{"P|1|1|" + pos_test::kEvent + "|70010001|15000|2|30000|27273|2727|1",
                           "P|1|2|" + pos_test::kEvent + "|70010002|10000|1|10000|9091|909|1",
                           "P|1|3|" + pos_test::kEvent + "|70010003|11000|3|33000|30000|3000|1"}));
    EXPECT_EQ(rows("SELECT BILL_NO, BILL_SEQ, MEMBER_NO, SALE_AMT FROM FA040MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80' "
                   "ORDER BY BILL_SEQ"),
              (QStringList{"1|1|" + pos_test::kEventMember + "|30000", "1|2|" + pos_test::kEventMember + "|10000",
                           "1|3|" + pos_test::kEventMember + "|33000"}));
    // One payment of the whole 73000 with pay code 150 and sequence 1; its member column holds the
    // event number.
    EXPECT_EQ(rows("SELECT BILL_NO, POS_NO, PAY_CODE, PAY_SEQ, EVENT_NO, MEMBER_NO, SALE_AMT FROM FA050MS "
                   "WHERE UPJANG_CODE = '7001' AND POS_NO = '80'"),
              QStringList{"1|80|150|1|" + pos_test::kEvent + "|" + pos_test::kEvent + "|73000"});
    // A successful posting clears the lines and the total, and moves the bill number on to 2.
    EXPECT_EQ(s->rgr_List->rowCount(), 0);
    EXPECT_EQ(s->edt_Use_Amt->value(), 0);
    EXPECT_EQ(s->wlbl_Bill_No->text(), "2");
    EXPECT_EQ(s->rgr_Sale_Detail->rowCount(), billsBefore + 1) << "the new bill is listed with the event";

    prompts.clear();
    addLine(0, "15000", "1");
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    // The second bill takes number 2, and its payment is only its own 15000.
    EXPECT_EQ(scalar("SELECT SALE_AMT FROM FA050MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80' AND BILL_NO = 2"), "15000");
    EXPECT_EQ(s->wlbl_Bill_No->text(), "3");
}

TEST_P(Ffi100, EmptyAndSenselessBillsAreRefused) {
    open();
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    // With no lines the posting is refused before any database call.
    EXPECT_EQ(prompts.texts(), QStringList{"판매수량이 없습니다! 결재할 내역이 없습니다."});
    prompts.clear();
    addLine(0, "0", "2");
    addLine(0, "15000", "0");
    EXPECT_EQ(prompts.texts(), (QStringList{"판매단가가 입력되지 않았습니다.확인하세요.",
                                            "판매수량이 입력되지 않았습니다.확인하세요."}));
    EXPECT_EQ(s->rgr_List->rowCount(), 0);
    typeInto(s->edt_Sale_Qty, "123456");
    // The quantity edit keeps four digits, so 123456 becomes 1234.
    EXPECT_EQ(s->edt_Sale_Qty->value(), 1234) << "at most 9,999";
    typeInto(s->wedt_Event_No, "4126129999");
    // An event with no contract clears the member label and disables posting.
    EXPECT_FALSE(s->bbt_Sale_Exec->isEnabled()) << "no contract: no posting";
    EXPECT_EQ(s->wlbl_Member_No->text(), "");
    EXPECT_EQ(posted(), "0/0/0");

    // The payment is refused on its own too: no amount, or not the lines' total.
    for (const char *amount : {"0", "5000"}) {
        SCOPED_TRACE(amount);
        // The payment procedure is called directly for bill 1, which has no lines. Both a zero
        // amount and one that is not the lines' total must throw DbError and write nothing.
        db::StoredProc p(db(), QStringLiteral("PR_FFI100_2"));
        for (const auto &[k, v] : {std::pair{"AEVENT_NO", pos_test::kEvent}, std::pair{"AMEMBER_NO", pos_test::kEvent},
                                   std::pair{"ASALE_DATE", QStringLiteral("20261216")},
                                   std::pair{"AUPJANG_CODE", QStringLiteral("7001")},
                                   std::pair{"APOS_NO", QStringLiteral("80")}, std::pair{"ABILL_NO", QStringLiteral("1")},
                                   std::pair{"ASALE_YN", QStringLiteral("Y")}, std::pair{"APAY_CODE", QStringLiteral("150")},
                                   std::pair{"APAY_SEQ", QStringLiteral("1")},
                                   std::pair{"ASALE_AMT", QString::fromLatin1(amount)}})
            p.setParam(QString::fromLatin1(k), v);
        EXPECT_THROW(p.exec(), db::DbError);
    }
    EXPECT_EQ(posted(), "0/0/0");
}

TEST_P(Ffi100, AFailureMidwayRollsTheWholeBillBackAndKeepsItsLines) {
    // The wrapper counts the calls of the line procedure and throws on the third, after two lines
    // of the bill have gone through.
    const db::ProcedureDef original = *db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FFI100_1"));
    int calls = 0;
    db::ProcedureDef failing = original;
    failing.body = [&](db::ProcedureCall &call) {
        if (++calls == 3)
            throw db::ProcedureError(QStringLiteral("디스크가 가득 찼습니다."));
        original.body(call);
    };
    // The wrapper is registered under the same name; Restore puts the copied original back in its
    // destructor, so later tests get the real procedure even if this one ends early.
    db::ProcedureRegistry::global().addProcedure(failing);
    struct Restore {
        db::ProcedureDef def;
        ~Restore() { db::ProcedureRegistry::global().addProcedure(def); }
    } restore{original};

    open();
    addLine(0, "15000", "2");
    addLine(1, "10000", "1");
    addLine(2, "11000", "3");
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    // A procedure refusal is shown as the lead, a blank line (\r\n\r\n), and then the procedure's
    // own text.
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다\r\n\r\n디스크가 가득 찼습니다."})
        << "the procedure's refusal in its words";
    EXPECT_EQ(posted(), "0/0/0") << "the first two lines went with the rest";
    EXPECT_EQ(s->rgr_List->rowCount(), 3);
    EXPECT_EQ(s->edt_Use_Amt->value(), 73000);
    // The bill number is not moved on, so the retry reuses number 1.
    EXPECT_EQ(s->wlbl_Bill_No->text(), "1");
    prompts.clear();
    // The call counter is now past three, so every call passes through and the same three lines
    // post whole.
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."}) << "posted again, whole";
    EXPECT_EQ(posted(), "3/3/1");
}

// The database failing under "매출발생" (the journal removed under COMMIT;
// COMMIT's answer cut, and the server out of reach afterwards): a bill the
// server stored is told saved and its lines go; one whose outcome cannot be
// told says so and keeps its lines, and the next "매출발생" asks the
// database before it writes: found stored, told saved; found not stored,
// posted then. The event is never charged twice for one bill.
TEST_P(Ffi100, APostingWhoseCommitFailedIsToldTheTruthAndNeverPostedTwice) {
    using outlet_faults::Fault;
    const QString saved = QStringLiteral("자료를 정상적으로 저장했습니다.");
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    open();
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    int bills = 0;
    // Each bill here is 15000×2 + 10000 = 40000 in two lines, so the expected counts are 2×bills
    // lines and FA040MS rows, bills payments, and 40000×bills charged.
    const auto expectPosted = [&] {
        EXPECT_EQ(posted(), QStringLiteral("%1/%1/%2").arg(2 * bills).arg(bills));
        EXPECT_EQ(scalar("SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA050MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80'"),
                  QString::number(40000 * bills))
            << "the event charged once a bill";
    };
    // Each round pairs a commit fault for this engine with whether the bill is to count as stored
    // while the outcome was unknown.
    for (const outlet_faults::Round &round : outlet_faults::roundsOf(engine())) {
        const auto &[f, storedMeanwhile] = round;
        SCOPED_TRACE(round.name());
        addLine(0, "15000", "2");
        addLine(1, "10000", "1");
        // The bill number is read before posting so that this bill's rows can be deleted below.
        const QString bill = s->wlbl_Bill_No->text();
        prompts.clear();
        {
            outlet_faults::CommitFault fault(f, db(), database().params());
            fault.during([&] { QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton); });
            // In every round the server commits, so the count is raised before the first check.
            ++bills;
            expectPosted();   // the server committed
            if (!fault.outcomeKnown()) {
                ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join(" / ").toStdString();
                EXPECT_TRUE(prompts.lastText().startsWith(unknownLead)) << prompts.lastText().toStdString();
                // The unknown-outcome prompt must include the event's sales of the day at outlet
                // 7001, and must not use the failure lead.
                EXPECT_TRUE(prompts.lastText().contains(outlet_sales::salesOfDay(pos_test::kEvent, "7001", "20261216")))
                    << prompts.lastText().toStdString();
                EXPECT_FALSE(prompts.lastText().contains(QStringLiteral("저장하지 못했습니다")));
                EXPECT_EQ(s->rgr_List->rowCount(), 2) << "the lines stay to be looked at";
                EXPECT_EQ(s->edt_Use_Amt->value(), 40000);
                // The rows are deleted to act out a commit that never landed; the retry must then
                // post the bill anew instead of reporting it saved.
                if (!storedMeanwhile) {
                    for (const char *t : {"IA010MS", "FA040MS", "FA050MS"})
                        exec(QStringLiteral("DELETE FROM %1 WHERE UPJANG_CODE = '7001' AND POS_NO = '80' AND BILL_NO = %2")
                                 .arg(QString::fromLatin1(t), bill));
                    --bills;
                }
                fault.serverBack();
                prompts.clear();
                QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
                // A bill found stored is reported as saved without new rows; one found missing is
                // posted, which raises the count.
                if (!storedMeanwhile)
                    ++bills;
            }
        }
        // Every path ends with the saved prompt and an empty bill.
        EXPECT_EQ(prompts.texts(), QStringList{saved});
        EXPECT_EQ(s->rgr_List->rowCount(), 0);
        EXPECT_EQ(s->edt_Use_Amt->value(), 0);
        expectPosted();
        // The next bill number is always one past the bills that were posted.
        EXPECT_EQ(s->wlbl_Bill_No->text(), QString::number(bills + 1));
        // Nothing left: a second press posts nothing.
        prompts.clear();
        QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{"판매수량이 없습니다! 결재할 내역이 없습니다."});
        expectPosted();
    }
}

// Two threads, each with its own connection, post the same bill at once; the latch lets both
// finish connecting before either posts.
TEST_P(Ffi100, TwoWorkstationsPostingAtOnceGetTwoNumbers) {
    outlet_sales::PosBill bill;
    bill.eventNo = pos_test::kEvent;
    bill.memberNo = pos_test::kEventMember;
    bill.saleDate = QStringLiteral("20261216");
    bill.upjangCode = QStringLiteral("7001");
    bill.posNo = QStringLiteral("80");
    // One line of menu 70010001 at 15000×2 = 30000.
    bill.lines << outlet_sales::PosBillLine{QStringLiteral("70010001"), {"1", "1", "1", "1", "1"}, 15000, 2};
    std::latch start(2);
    QString failures[2];
    qint64 numbers[2] = {0, 0};
    auto run = [&](int i) {
        try {
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            numbers[i] = outlet_sales::PostPosBill(c, bill, QStringLiteral("2024001"), QStringLiteral("10.0.0.1"));
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    // Distinct numbers 1 and 2 sum to 3; a duplicate number would give 2 or 4.
    EXPECT_EQ(numbers[0] + numbers[1], 3) << "1 and 2";
    EXPECT_EQ(rows("SELECT BILL_NO, SALE_AMT FROM FA050MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80' ORDER BY BILL_NO"),
              (QStringList{"1|30000", "2|30000"}));
}

// The event was loaded while open; closed meanwhile by the counter: the
// posting is refused in words and the bill's lines stay.
TEST_P(Ffi100, APostingToAnEventClosedMeanwhileIsRefusedInWordsAndKeepsTheLines) {
    open();
    addLine(0, "15000", "2");
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    ASSERT_TRUE(s->bbt_Sale_Exec->isEnabled());
    // A second connection closes the event after the form has loaded it, so only the posting
    // itself can notice.
    const auto other = database().openAnother();
    test_support::execOn(*other, QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'")
                                     .arg(pos_test::kEvent));
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    // The procedure's refusal names the event, and nothing is written.
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n이미 종료된 연회입니다: %1").arg(pos_test::kEvent)});
    EXPECT_EQ(posted(), "0/0/0");
    EXPECT_EQ(s->rgr_List->rowCount(), 1);
}

// The database failing under "결  재" (SQLite: the disk full; PostgreSQL:
// the server out of reach): the lead and what became of the database, as
// the contract screen says it; nothing posted, the bill kept as typed. With
// room again (the server back) the next press posts it once.
TEST_P(Ffi100, AFailureOfTheDatabaseIsToldWithItsReasonAndTheNextPressPostsOnce) {
    // The rig must be ready before the test goes on; otherwise its failure text is shown.
    test_support::DatabaseFailureRig rig(engine(), database().params(), db());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    open();
    addLine(0, "15000", "2");
    addLine(1, "10000", "1");
    typeInto(s->wedt_Event_No, pos_test::kEvent);
    rig.fail();
    prompts.clear();
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    // Database failures use a single \n between the lead and the rig's reason, unlike procedure
    // refusals.
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다\n" + rig.reason()});
    EXPECT_EQ(posted(), "0/0/0");
    EXPECT_EQ(s->rgr_List->rowCount(), 2) << "the bill stays as typed";
    EXPECT_EQ(s->edt_Use_Amt->value(), 40000);
    EXPECT_EQ(s->wlbl_Bill_No->text(), "1");
    rig.heal();
    prompts.clear();
    QTest::mouseClick(s->bbt_Sale_Exec, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    // After healing, one press posts the bill once: 2 lines, 2 FA040MS rows and a 40000 payment.
    EXPECT_EQ(posted(), "2/2/1");
    EXPECT_EQ(scalar("SELECT SALE_AMT FROM FA050MS WHERE UPJANG_CODE = '7001' AND POS_NO = '80' AND BILL_NO = 1"), "40000");
    delete window;   // before the rig gives the test's connection back
    // Clearing the pointer leaves no dangling pointer to the deleted form.
    window = nullptr;
}

PILO_DB_TEST_SUITE(Ffi100);

} // namespace ffi100_test
