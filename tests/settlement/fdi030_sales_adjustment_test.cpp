// The sales adjustment screen driven as a user would, on both engines: the
// bill search with its bounds, moving bills to a target event, the save as
// one transaction of one call per moved bill in grid order, a refusal that
// leaves every bill in place, a target changed after loading, a second save,
// a target without a group; and the procedure's own refusals.
#include "db/collected_charges.h"
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi030_sales_adjustment.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/settlement/inquiry_screen_test.h"
#include "tests/support/database_failure_rig.h"
#include "tests/support/qstring_print.h"

#include <QPushButton>

#include <functional>
#include <utility>

namespace fdi030_adjustment_test {

using namespace inquiry_fixture;
using settlement::TfrmFDI030;
using test_support::PromptRecorder;

// Records every call of PR_FDI030_1 (bill number, inside a transaction) and
// passes it on; restores the procedure when it goes.
class CallRecorder {
public:
    CallRecorder() : m_original(*db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FDI030_1"))) {
        db::ProcedureDef wrapped = m_original;
        wrapped.body = [this](db::ProcedureCall &call) {
            calls << QStringLiteral("%1%2").arg(call.text(QStringLiteral("ABILL_NO")),
                                               call.db().inTransaction() ? QString() : QStringLiteral("!"));
            m_original.body(call);
        };
        db::ProcedureRegistry::global().addProcedure(wrapped);
    }
    ~CallRecorder() { db::ProcedureRegistry::global().addProcedure(m_original); }
    QStringList calls;

private:
    db::ProcedureDef m_original;
};

class Fdi030Adjustment : public inquiry_screen_test::InquiryScreenTest {
protected:
    void SetUp() override {
        InquiryScreenTest::SetUp();
        if (IsSkipped())
            return;
        // Two more bills of E5: a banquet bill with its head, payments and a card, and a golf bill.
        sale(db(), "20250320", "3002", 6, 1, E5, G2, "30020001", 1, 30000, 30000);
        sale(db(), "20250320", "3002", 6, 2, E5, G2, "30020002", 1, 20000, 20000);
        pay(db(), "20250320", "3002", 6, "150", 1, E5, G2, 30000);
        pay(db(), "20250320", "3002", 6, "120", 1, E5, G2, 20000);
        db().execute(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                                    "EVENT_NO, MEMBER_NO, SALE_AMT) VALUES ('20250320', '3002', '01', 6, 0, 'H', '%1', '%2', 50000)")
                         .arg(E5, G2));
        db().execute(QStringLiteral("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, EVENT_NO, "
                                    "SALE_AMT, CARD_NO) VALUES ('20250320', '3002', '01', 6, 1, '%1', 20000, '123456******3456')")
                         .arg(E5));
        sale(db(), "20250321", "2001", 7, 1, E5, G2, "20010001", 1, 20000, 20000);
        // A target without a group.
        contract(db(), QStringLiteral("4125030006"), QStringLiteral("무소속 행사"), QString(), QString(),
                 QStringLiteral("20250322"), QStringLiteral("20250322"));
    }
    TfrmFDI030 *open() { return showOwn(m_screen); }
    void searchSource(TfrmFDI030 *s, const QString &event, qint64 from = 0, qint64 to = 0,
                      const QString &date = QString(), const QString &upjang = QString()) {
        if (!s->isSearchMode())
            QTest::keyClick(s, Qt::Key_F8);
        s->wedt_Event_No_From.edit->setText(event);
        s->edt_Amt_From->setValue(from);
        s->edt_Amt_To->setValue(to);
        s->edt_Sale_Date_From.edit->setValue(date);
        s->edt_Upjang_Code_From->setText(upjang);
        QTest::keyClick(s, Qt::Key_F3);
        settle();
    }
    void chooseTarget(TfrmFDI030 *s, const QString &event) {
        s->wedt_Event_No_To.edit->setFocus();
        s->wedt_Event_No_To.edit->setText(event);
        QTest::keyClick(s->wedt_Event_No_To.edit, Qt::Key_Return);
        settle();
    }
    void move(TfrmFDI030 *s, int row = 0) {
        s->rgr_From_Sale->setCurrentRow(row);
        QTest::mouseClick(s->bbt_Adjust, Qt::LeftButton);
        settle();
    }
    static QStringList bills(platform::Grid *g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->cell(r, TfrmFDI030::ColBill) + QLatin1Char(':') + g->cell(r, TfrmFDI030::ColAmt);
        return out;
    }
    // Where the bill's rows are, as "event/member" per table.
    QString bookedTo(int bill) {
        QStringList out;
        for (const char *t : {"FA040MS", "FA050MS", "IA010MS"})
            out << rows(QStringLiteral("SELECT DISTINCT EVENT_NO, MEMBER_NO FROM %1 WHERE BILL_NO = %2 AND UPJANG_CODE <> '6001'")
                            .arg(QString::fromLatin1(t))
                            .arg(bill))
                       .join(QLatin1Char(','));
        out << rows(QStringLiteral("SELECT DISTINCT EVENT_NO FROM IA030MS WHERE BILL_NO = %1").arg(bill))
                   .join(QLatin1Char(','));
        return out.join(QLatin1Char(' '));
    }
    std::unique_ptr<TfrmFDI030> m_screen;
};

TEST_P(Fdi030Adjustment, TheBillSearchKeepsToItsBounds) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    struct Case {
        const char *name;
        qint64 from, to;
        const char *date, *upjang;
        QStringList bills;
    };
    const QList<Case> cases = {
        {"no bounds", 0, 0, "", "", {"1:540000", "2:60000"}},
        {"at least 50,000", 50000, 0, "", "", {"1:540000", "2:60000"}},
        {"at least 100,000", 100000, 0, "", "", {"1:540000"}},
        {"at most 100,000", 0, 100000, "", "", {"2:60000"}},
        {"between", 60000, 60000, "", "", {"2:60000"}},
        {"the outlet", 0, 0, "", "4001", {"2:60000"}},
        {"another day", 0, 0, "20250311", "", {}},
        {"the day", 0, 0, "20250310", "3002", {"1:540000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        searchSource(s, E1, c.from, c.to, QString::fromLatin1(c.date), QString::fromLatin1(c.upjang));
        EXPECT_FALSE(s->isSearchMode());
        EXPECT_EQ(bills(s->rgr_From_Sale), c.bills);
    }
    EXPECT_EQ(s->lbl_Upjang_Name_From->text(), "그랜드 연회장");
    EXPECT_EQ(s->lbl_Note->text(), "[ 매출조정은 전표 단위로 처리 됩니다. ]");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

TEST_P(Fdi030Adjustment, ThreeMovesAreThreeCallsInGridOrderInOneTransaction) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    ASSERT_EQ(bills(s->rgr_From_Sale), (QStringList{"5:80000", "6:50000", "7:20000"}));
    chooseTarget(s, E2);
    EXPECT_EQ(s->wedt_Event_No_To.label->text(), "누리 총회");
    EXPECT_EQ(s->lbl_Member_No->text(), G2);
    EXPECT_EQ(s->lbl_Member_Name->text(), "누리협회");
    EXPECT_EQ(s->lbl_Emp_Name->text(), "최영업");
    EXPECT_EQ(s->lbl_Person_Cnt->text(), "22");
    EXPECT_FALSE(s->edt_Date_From.weekday->text().isEmpty());
    EXPECT_EQ(bills(s->rgr_To_Sale), QStringList{"3:100000"});
    // Moved in the order 7, 5, 6.
    move(s, 2);
    move(s, 0);
    move(s, 0);
    EXPECT_EQ(s->rgr_From_Sale->rowCount(), 0);
    EXPECT_EQ(s->rgr_From_Sale->footerText(TfrmFDI030::ColAmt), "0");
    EXPECT_EQ(bills(s->rgr_To_Sale), (QStringList{"3:100000", "7:20000", "5:80000", "6:50000"}));
    EXPECT_EQ(s->rgr_To_Sale->footerText(TfrmFDI030::ColAmt), "250000");
    move(s);   // nothing left to move
    EXPECT_EQ(s->rgr_To_Sale->rowCount(), 4);

    CallRecorder recorder;
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    EXPECT_EQ(recorder.calls, (QStringList{"7", "5", "6"})) << "the target's own bill is not sent";
    const QString target = E2 + QLatin1Char('|') + G2;
    EXPECT_EQ(bookedTo(5), QStringLiteral("%1 %1  ").arg(target));
    EXPECT_EQ(bookedTo(6), QStringLiteral("%1 %1 %1 %2").arg(target, E2)) << "head and card go with the bill";
    EXPECT_EQ(bookedTo(7), QStringLiteral("%1   ").arg(target));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE EVENT_NO = '%1'").arg(E5)), "0");
    EXPECT_EQ(cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(E2)), "1")
        << "nothing of the contract changed";

    // A second save has nothing to send: it says so and tells nothing saved.
    prompts.clear();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(recorder.calls.size(), 3);
    EXPECT_EQ(prompts.texts(), QStringList{"변경된 자료가 없습니다."});
}

// Answers as scripted; the first question also lets another workstation
// act right after it was asked (before the save's transaction).
class AskedWhileOthersAct : public PromptRecorder {
public:
    std::function<void()> onFirstQuestion;
    bool confirmYesNo(const QString &text) override {
        if (onFirstQuestion)
            std::exchange(onFirstQuestion, nullptr)();
        return PromptRecorder::confirmYesNo(text);
    }
};

// Sales leaving an event that the counter has taken money for: the clerk is
// asked first, naming the event and what it received; a payment made while
// the question stood is asked about again with the amount at the save.
TEST_P(Fdi030Adjustment, MovingSalesOffAnEventWithSettlementPaymentsAsksFirstWithWhatItReceived) {
    // E5 was charged 110,000 (bills 5 and 6); the counter has taken 20,000.
    pay(db(), "20250325", "6001", 90, "110", 1, E5, G2, 20000);
    AskedWhileOthersAct prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    chooseTarget(s, E1);
    move(s);
    const QString bill = s->rgr_To_Sale->cell(s->rgr_To_Sale->rowCount() - 1, TfrmFDI030::ColBill);
    const QString before = bookedTo(bill.toInt());
    const auto asked = [&](const char *amount) {
        return QStringLiteral("연회 %1 에 정산 입금액 %2원이 있습니다.\r\n매출을 다른 연회로 옮기시겠습니까?")
            .arg(E5, QString::fromLatin1(amount));
    };

    prompts.answerNo();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{asked("20,000")});
    EXPECT_EQ(bookedTo(bill.toInt()), before) << "No: nothing moved";

    // Asked, and meanwhile the counter takes 10,000 more: asked again with it.
    prompts.clear();
    prompts.onFirstQuestion = [&] {
        auto other = database().openAnother();
        pay(*other, "20250325", "6001", 91, "110", 1, E5, G2, 10000);
    };
    prompts.answerYes();
    prompts.answerNo();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{asked("20,000"), asked("30,000")}));
    EXPECT_EQ(bookedTo(bill.toInt()), before) << "agreed to less than it received: nothing moved";

    prompts.clear();
    prompts.answerYes();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{asked("30,000"), "자료를 정상적으로 저장했습니다."}));
    EXPECT_TRUE(bookedTo(bill.toInt()).startsWith(E1 + QLatin1Char('|'))) << bookedTo(bill.toInt()).toStdString()
        << "the 30,000 settled stay within the 30,000 still charged";
}

// A bill charged to the group that the counter collected does not leave
// its event while the settlement would then exceed the charges: asked, then
// refused with the settled amount and 입금취소 at the counter, nothing moved,
// the rows stay as they were. A bill not charged to the group still goes.
TEST_P(Fdi030Adjustment, ACollectedBillStaysOnItsEventUntilTheCounterReverses) {
    // E5 was charged 110,000 (bills 5 and 6); the counter has taken 50,000.
    pay(db(), "20250325", "6001", 90, "110", 1, E5, G2, 50000);
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    ASSERT_EQ(bills(s->rgr_From_Sale), (QStringList{"5:80000", "6:50000", "7:20000"}));
    chooseTarget(s, E1);
    move(s, 0);   // bill 5, 80,000 charged to the group
    const QStringList before = {bookedTo(5), bookedTo(6), bookedTo(7)};
    const QString asked = QStringLiteral("연회 %1 에 정산 입금액 50,000원이 있습니다.\r\n매출을 다른 연회로 옮기시겠습니까?").arg(E5);
    prompts.answerYes();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{asked, QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n") +
                                                       db::settledBeyondChargesText(E5, 50000, 30000)}));
    EXPECT_EQ((QStringList{bookedTo(5), bookedTo(6), bookedTo(7)}), before) << "nothing moved";
    EXPECT_EQ(bills(s->rgr_To_Sale).last(), "5:80000");
    EXPECT_NE(s->rgr_To_Sale->cell(s->rgr_To_Sale->rowCount() - 1, TfrmFDI030::ColEvent), E1) << "still to be moved";

    // The golf bill, charged to nobody, goes.
    QTest::keyClick(s, Qt::Key_F8);
    searchSource(s, E5);
    chooseTarget(s, E1);
    move(s, 2);
    prompts.clear();
    prompts.answerYes();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{asked, "자료를 정상적으로 저장했습니다."}));
    EXPECT_TRUE(bookedTo(7).startsWith(E1 + QLatin1Char('|'))) << bookedTo(7).toStdString();
    EXPECT_EQ(bookedTo(5), before.first());
}

// The moves saved with the COMMIT failing (the journal removed; the answer
// cut; the server out of reach afterwards): moved and told saved, the rows
// the target's; or told it cannot be checked, the rows staying red, and the
// next save (the server back) moves nothing twice: the procedure finds the
// bills moved and says so.
TEST_P(Fdi030Adjustment, MovesWhoseCommitFailedAreToldTheTruthAndNeverMovedTwice) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    for (outlet_faults::Fault f : outlet_faults::faultsOf(engine())) {
        SCOPED_TRACE(outlet_faults::nameOf(f));
        // Back where they were for each round.
        for (const char *t : {"FA040MS", "FA050MS", "IA010MS"})
            db().execute(QStringLiteral("UPDATE %1 SET EVENT_NO = '%2', MEMBER_NO = '%3' WHERE BILL_NO IN (5, 6, 7) "
                                        "AND UPJANG_CODE <> '6001'")
                             .arg(QString::fromLatin1(t), E5, G2));
        TfrmFDI030 *s = open();
        searchSource(s, E5);
        chooseTarget(s, E2);
        move(s, 0);
        move(s, 0);
        prompts.clear();
        outlet_faults::CommitFault fault(f, db(), database().params());
        fault.during([&] { QTest::keyClick(s, Qt::Key_F2); });
        const QString target = E2 + QLatin1Char('|') + G2;
        EXPECT_TRUE(bookedTo(5).startsWith(target)) << "the server committed";
        EXPECT_TRUE(bookedTo(6).startsWith(target));
        if (fault.outcomeKnown()) {
            EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
            for (int r = 0; r < s->rgr_To_Sale->rowCount(); ++r)
                EXPECT_EQ(s->rgr_To_Sale->cell(r, TfrmFDI030::ColEvent), E2) << "no longer to be moved";
        } else {
            ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join(" / ").toStdString();
            EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다.")));
            EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("연회번호 %1의 매출").arg(E2)));
            EXPECT_EQ(s->rgr_To_Sale->cell(s->rgr_To_Sale->rowCount() - 1, TfrmFDI030::ColEvent), E5)
                << "the rows stay as they were";
            fault.serverBack();
            prompts.clear();
            QTest::keyClick(s, Qt::Key_F2);
            EXPECT_TRUE(prompts.lastText().startsWith(
                QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n연회 %1 에 매출조정할 전표가 없습니다: ").arg(E5)))
                << prompts.lastText().toStdString();
        }
        EXPECT_TRUE(bookedTo(5).startsWith(target));
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE EVENT_NO = '%1'").arg(E5)), "1")
            << "the golf bill stayed";
        QTest::keyClick(s, Qt::Key_F8);
    }
}

TEST_P(Fdi030Adjustment, ARefusalOfTheThirdLeavesAllThreeInPlace) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    chooseTarget(s, E1);
    move(s);
    move(s);
    move(s);
    // Another workstation has moved the third bill away meanwhile.
    db().execute(QStringLiteral("UPDATE FA040MS SET EVENT_NO = '%1' WHERE BILL_NO = 7").arg(E3));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(prompts.lastText().startsWith(
        QStringLiteral("자료를 저장하지 못했습니다\r\n\r\n연회 %1 에 매출조정할 전표가 없습니다: ").arg(E5)))
        << prompts.lastText().toStdString();
    for (int bill : {5, 6})
        EXPECT_TRUE(bookedTo(bill).startsWith(E5 + QLatin1Char('|') + G2)) << bill;
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE EVENT_NO = '%1'").arg(E1)), "3");
    EXPECT_EQ(s->rgr_To_Sale->rowCount(), 5) << "the grids stay as they were";
}

TEST_P(Fdi030Adjustment, AChangedTargetAndATargetWithoutGroupAreRefused) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    // No target yet.
    move(s);
    EXPECT_EQ(prompts.lastText(), "매출조정할 연회번호를 선택해 주세요");
    // A number not on file.
    chooseTarget(s, QStringLiteral("4199999999"));
    EXPECT_TRUE(s->wedt_Event_No_To.label->text().isEmpty());
    EXPECT_EQ(s->lbl_Person_Cnt->text(), "0");
    prompts.clear();
    move(s);
    EXPECT_EQ(prompts.lastText(), "매출조정할 연회번호를 선택해 주세요");
    EXPECT_EQ(s->rgr_From_Sale->rowCount(), 3);
    // A target without a group.
    prompts.clear();
    chooseTarget(s, QStringLiteral("4125030006"));
    EXPECT_EQ(s->wedt_Event_No_To.label->text(), "무소속 행사");
    move(s);
    EXPECT_EQ(prompts.lastText(), "단체번호가 없는 연회로는 매출조정할 수 없습니다.");
    EXPECT_EQ(s->rgr_To_Sale->rowCount(), 0);

    // Loaded E1, a bill moved, then the field changed to E2 without loading it.
    chooseTarget(s, E1);
    move(s);
    s->wedt_Event_No_To.edit->setText(E2);
    settle();
    prompts.clear();
    CallRecorder recorder;
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), "매출조정할 연회번호를 선택해 주세요");
    EXPECT_TRUE(recorder.calls.isEmpty());
    move(s);
    EXPECT_EQ(s->rgr_To_Sale->rowCount(), 3) << "E1's two bills and the one moved";
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA040MS WHERE EVENT_NO = '%1'").arg(E5)), "4");
    // Cancel discards the move.
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->rgr_To_Sale->rowCount(), 0);
    EXPECT_TRUE(s->wedt_Event_No_From.edit->hasFocus());
}

TEST_P(Fdi030Adjustment, TheProcedureRefusesWhatItCannotMove) {
    struct Case {
        const char *name, *source, *target, *bill;
    };
    const QList<Case> cases = {
        {"no such bill of the source", "4125030001", "4125030002", "7"},
        {"the target is the source", "4125030005", "4125030005", "7"},
        {"a target not on file", "4125030005", "4199999999", "7"},
        {"a target without group", "4125030005", "4125030006", "7"},
        {"a bill number that is none", "4125030005", "4125030002", "7a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::StoredProc p(db(), QStringLiteral("PR_FDI030_1"));
        p.setParam(QStringLiteral("AEVENT_NO"), QString::fromLatin1(c.source));
        p.setParam(QStringLiteral("AEVENT_NAME"), QStringLiteral("x"));
        p.setParam(QStringLiteral("AMEMBER_NO"), G2);
        p.setParam(QStringLiteral("ASALE_DATE"), QStringLiteral("20250321"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001"));
        p.setParam(QStringLiteral("APOS_NO"), QStringLiteral("01"));
        p.setParam(QStringLiteral("ABILL_NO"), QString::fromLatin1(c.bill));
        p.setParam(QStringLiteral("BEVENT_NO"), QString::fromLatin1(c.target));
        EXPECT_THROW(p.exec(), db::DbError);
        EXPECT_EQ(bookedTo(7), QStringLiteral("%1|%2   ").arg(E5, G2));
    }
}

// A closed event is settled: no bill moves off it or onto it, neither on
// the screen nor through the procedure, and nothing is written.
TEST_P(Fdi030Adjustment, BillsMoveNeitherOffNorOntoAClosedEvent) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    const auto close = [&](const QString &event, bool closed) {
        db().execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = %1 WHERE EVENT_NO = '%2'")
                         .arg(closed ? QStringLiteral("'20250325'") : QStringLiteral("NULL"), event));
    };
    const auto callMove = [&](const QString &source, const QString &target) {
        db::StoredProc p(db(), QStringLiteral("PR_FDI030_1"));
        p.setParam(QStringLiteral("AEVENT_NO"), source);
        p.setParam(QStringLiteral("AEVENT_NAME"), QStringLiteral("x"));
        p.setParam(QStringLiteral("AMEMBER_NO"), G2);
        p.setParam(QStringLiteral("ASALE_DATE"), QStringLiteral("20250321"));
        p.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("2001"));
        p.setParam(QStringLiteral("APOS_NO"), QStringLiteral("01"));
        p.setParam(QStringLiteral("ABILL_NO"), QStringLiteral("7"));
        p.setParam(QStringLiteral("BEVENT_NO"), target);
        try {
            p.exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    const struct {
        const char *what;
        const QString &closed;
    } cases[] = {{"off a closed event", E5}, {"onto a closed event", E2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        close(c.closed, true);
        searchSource(s, E5);
        chooseTarget(s, E2);
        prompts.clear();
        move(s);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("마감된 연회의 매출은 조정할 수 없습니다: ") + c.closed});
        EXPECT_EQ(s->rgr_From_Sale->rowCount(), 3) << "nothing moved";
        EXPECT_EQ(bills(s->rgr_To_Sale), QStringList{"3:100000"});
        // F2 after the refusal: nothing moved, nothing sent, nothing told saved.
        {
            CallRecorder calls;
            const QString version = cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(E2));
            prompts.clear();
            QTest::keyClick(s, Qt::Key_F2);
            settle();
            EXPECT_EQ(prompts.texts(), QStringList{"변경된 자료가 없습니다."});
            EXPECT_TRUE(calls.calls.isEmpty());
            EXPECT_EQ(cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(E2)), version);
        }
        EXPECT_EQ(callMove(E5, E2), QStringLiteral("마감된 연회의 매출은 조정할 수 없습니다: ") + c.closed);
        EXPECT_EQ(bookedTo(7), QStringLiteral("%1|%2   ").arg(E5, G2));
        close(c.closed, false);
    }
    EXPECT_EQ(callMove(E5, E2), QString()) << "both open again";
}

// Between open events with settlement data, the data of both are rebuilt
// in the move's transaction: each equals its event's sales after it.
TEST_P(Fdi030Adjustment, AMoveBetweenSettledOpenEventsRebuildsBothSettlements) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    for (const QString &e : {E5, E2}) {
        db::StoredProc p(db(), QStringLiteral("PR_FD010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), e);
        p.exec();
    }
    const auto settledSales = [&](const QString &e) {
        return cell(QStringLiteral("SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) FROM FA060MS WHERE EVENT_NO = '%1' AND SALE_CODE = 'S'")
                        .arg(e));
    };
    const auto sales = [&](const QString &e) {
        return cell(QStringLiteral("SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) FROM FA040MS WHERE EVENT_NO = '%1'").arg(e));
    };
    const auto settledPaid = [&](const QString &e) {
        return cell(QStringLiteral("SELECT CAST(COALESCE(SUM(SALE_AMT), 0) AS BIGINT) FROM FA060MS WHERE EVENT_NO = '%1' AND SALE_CODE = 'R' "
                                   "AND UPJANG_CODE = '3002'")
                        .arg(e));
    };
    ASSERT_EQ(settledSales(E5), "150000");
    ASSERT_EQ(settledPaid(E2), "0");
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    chooseTarget(s, E2);
    move(s, 1);   // bill 6: its sales 50,000 and its two payments
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    for (const QString &e : {E5, E2}) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_EQ(settledSales(e), sales(e));
    }
    EXPECT_EQ(settledSales(E5), "100000");
    EXPECT_EQ(settledPaid(E2), "50000") << "the bill's payments went with it";
    EXPECT_EQ(settledPaid(E5), "80000") << "bill 5's own payment stays";
    // An event without settlement data gets none from a move.
    searchSource(s, E5);
    chooseTarget(s, E3);
    move(s);
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM FA060MS WHERE EVENT_NO = '%1'").arg(E3)), "0");
    EXPECT_EQ(settledSales(E5), sales(E5));
}

// A sale date that is no date is said so, and nothing is searched.
TEST_P(Fdi030Adjustment, ASaleDateThatIsNoDateIsRefused) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    TfrmFDI030 *s = open();
    searchSource(s, E1, 0, 0, QStringLiteral("20261399"));
    EXPECT_EQ(prompts.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(s->rgr_From_Sale->rowCount(), 0);
    EXPECT_TRUE(s->edt_Sale_Date_From.edit->hasFocus());
}

// The database failing under F2 (SQLite: the disk full; PostgreSQL: the
// server out of reach): the lead and what became of the database, as the
// contract screen says it; nothing moved, the moves kept on the screen.
// With room again (the server back) the next F2 moves the bill once.
TEST_P(Fdi030Adjustment, AFailureOfTheDatabaseIsToldWithItsReasonAndTheNextSaveMovesOnce) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    test_support::DatabaseFailureRig rig(engine(), database().params(), db());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    TfrmFDI030 *s = open();
    searchSource(s, E5);
    chooseTarget(s, E2);
    move(s, 2);   // the golf bill, charged to nobody
    const QString before = bookedTo(7);
    rig.fail();
    prompts.clear();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다\n" + rig.reason()});
    EXPECT_EQ(bookedTo(7), before) << "nothing moved";
    EXPECT_EQ(bills(s->rgr_To_Sale), (QStringList{"3:100000", "7:20000"})) << "the move stays on the screen";
    rig.heal();
    CallRecorder recorder;
    prompts.clear();
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(recorder.calls, QStringList{"7"});
    EXPECT_EQ(bookedTo(7), QStringLiteral("%1|%2   ").arg(E2, G2));
    m_screen.reset();   // before the rig gives the test's connection back
}

PILO_DB_TEST_SUITE(Fdi030Adjustment);

} // namespace fdi030_adjustment_test
