// The deferred menu sale (FCI030): an outlet's menu sold to a banquet on its
// account, posted through PR_FCI030MS_01 with the values the procedure
// receives, refused when senseless, and found in the event's money.
#include "outlet_sales/fci030_deferred_menu_sale.h"

#include "app/money_rule.h"
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/commit_faults.h"
#include "tests/outlet_sales/pos_fixture.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/database_failure_rig.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace fci030_test {

using outlet_sales::TfrmFCI030;

class Fci030 : public pos_test::PosTest {
protected:
    TfrmFCI030 *open() {
        s = show<TfrmFCI030>();
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        return s;
    }
    void doubleClickMenu(int row) {
        QTableView *v = s->rgrGrid->view();
        const QRect r = v->visualRect(v->model()->index(row, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The menu, the event, the price and the quantity, as the user types them.
    void fill(const QString &eventNo, const QString &price, const QString &qty) {
        doubleClickMenu(0);
        typeInto(s->edt_Event_No, eventNo);
        typeInto(s->edt_sale_amt, price);
        typeInto(s->edt_Sale_Cnt, qty);
    }
    void account(bool yes = true) {
        if (yes)
            prompts.answerYes();
        else
            prompts.answerNo();
        QTest::mouseClick(s->bbt_Account, Qt::LeftButton);
    }
    QString money() {
        return scalar("SELECT (SELECT COUNT(*) FROM IA010MS WHERE UPJANG_CODE = '6009') || '/' || "
                      "(SELECT COUNT(*) FROM FA040MS WHERE UPJANG_CODE = '6009') || '/' || "
                      "(SELECT COUNT(*) FROM FA050MS WHERE UPJANG_CODE = '6009') FROM DUAL");
    }
    TfrmFCI030 *s = nullptr;
};

TEST_P(Fci030, TheOutletsMenusArePickedAndTheTotalFollowsPriceAndQuantity) {
    open();
    EXPECT_EQ(s->wlbl_Upjang_Name->text(), "판촉 후불 카운터");
    ASSERT_EQ(s->rgrGrid->rowCount(), 3) << "the menus in use of 6009";
    doubleClickMenu(1);
    EXPECT_EQ(s->edt_Menu_Code->text(), "60090002");
    EXPECT_EQ(s->wlbl_Menu_Name->text(), "행사 현수막");
    EXPECT_EQ(s->edt_Unit_Amt->value(), 80000);
    EXPECT_EQ(s->msk_Sale->value(), "20261216");
    EXPECT_EQ(QApplication::focusWidget(), s->edt_Event_No);
    typeInto(s->edt_Event_No, pos_test::kEvent);
    EXPECT_FALSE(s->wlbl_Event_Name->text().isEmpty());
    EXPECT_EQ(s->edt_Group_No->text(), pos_test::kEventMember);
    EXPECT_EQ(s->wlbl_Group_Name->text(), "한빛전자");
    typeInto(s->edt_sale_amt, "75000");
    EXPECT_EQ(s->edt_Use_Amt_Tot->value(), 75000) << "quantity 1 as it starts";
    typeInto(s->edt_Sale_Cnt, "4");
    EXPECT_EQ(s->edt_Use_Amt_Tot->value(), 300000);
    typeInto(s->edt_sale_amt, "-5");
    EXPECT_EQ(s->edt_sale_amt->value(), 5) << "no minus sign is taken";
    typeInto(s->edt_Event_No, "4126129999");
    EXPECT_EQ(s->wlbl_Event_Name->text(), "");
    EXPECT_EQ(s->edt_Group_No->text(), "");
}

TEST_P(Fci030, SenselessSalesAreRefusedInOrderAndWriteNothing) {
    const struct {
        const char *what, *eventNo, *price, *qty, *date, *message;
        const char *focus;
    } cases[] = {
        {"no contract", "4126129999", "10000", "1", "", "연회번호가 입력되지 않았습니다.확인하세요.", "edt_Event_No"},
        {"price 0", "4126120001", "0", "1", "", "판매단가가 입력되지 않았습니다.확인하세요.", "edt_sale_amt"},
        {"quantity 0", "4126120001", "10000", "0", "", "판매수량이 입력되지 않았습니다.확인하세요.", "edt_Sale_Cnt"},
        {"no such day", "4126120001", "10000", "2", "20261232", "일자가 잘못되었습니다.", "msk_Sale"},
        {"no date", "4126120001", "10000", "2", "-", "일자가 잘못되었습니다.", "msk_Sale"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        fill(QString::fromUtf8(c.eventNo), QString::fromUtf8(c.price), QString::fromUtf8(c.qty));
        if (*c.date)
            s->msk_Sale->setValue(QString::fromUtf8(c.date) == "-" ? QString() : QString::fromUtf8(c.date));
        prompts.clear();
        QTest::mouseClick(s->bbt_Account, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focus));
        EXPECT_EQ(money(), "0/0/0");
    }
}

TEST_P(Fci030, ASaleIsPostedWithItsValuesAndChargedToTheEvent) {
    // Record what the procedure receives, then let it do its work.
    const db::ProcedureDef *real = db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FCI030MS_01"));
    ASSERT_NE(real, nullptr);
    const db::ProcedureDef original = *real;
    QStringList received;
    db::ProcedureDef recorder = original;
    QString billOut;
    recorder.body = [&](db::ProcedureCall &call) {
        for (const db::ParamDecl &d : original.params)
            if (d.dir == db::ParamDir::In)
                received << d.name + QLatin1Char('=') + call.text(d.name);
        original.body(call);
        billOut = call.outputs().value(QStringLiteral("VBILL_NO")).toString();
    };
    db::ProcedureRegistry::global().addProcedure(recorder);
    struct Restore {
        db::ProcedureDef def;
        ~Restore() { db::ProcedureRegistry::global().addProcedure(def); }
    } restore{original};

    open();
    fill(pos_test::kEvent, "12000", "3");
    s->cmb_Pay_Code->setCurrentIndex(1);   // "직불" still posts 150
    account();
    EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", "정상적으로 처리 하였습니다."}));
    ASSERT_EQ(received.size(), 62);
    const QStringList expected = {
        "ASALE_DATE=20261216", "AUPJANG_CODE=6009", "APOS_NO=01", "ABILL_NO=0", "ABILL_SEQ=1", "ASALE_YN=Y",
        "AMENU_CODE=60090001", "AMENU_ITEM1=1", "AMENU_ITEM2=1", "AMENU_ITEM3=1", "AMENU_ITEM4=1", "AMENU_ITEM5=1",
        "ATAX_YN=Y", "ATAX_CALCU_CODE=", "AUNIT_AMT=12000", "ASALE_QTY=3", "ADC_RATE=0", "ADC_AMT=0",
        "ASALE_AMT=36000", "ANET_AMT=32727", "AVAT_AMT=3273"};
    EXPECT_EQ(received.mid(0, expected.size()), expected);
    EXPECT_EQ(received.mid(21, 11).join(","), "AEXCISE_AMT=0,AEDU_AAMT=0,AVILLAGE_AMT=0,ASPORTS_AMT=0,ATOUR_AMT=0,"
                                              "AASSOC_AMT=0,ATIP_AMT=0,AETC1_AMT=0,AETC2_AMT=0,AKOREAN_QTY=0,"
                                              "AFOREIGN_QTY=0");
    EXPECT_EQ(received[36], "AACCEPT_MEMBER_NO=" + pos_test::kEvent);
    EXPECT_EQ(received[37], "AMEMBER_NO=" + pos_test::kEventMember);
    EXPECT_EQ(received[52], "APAY_CODE=150");
    EXPECT_EQ(received[60], "AU_EMP_NO=2024001");
    EXPECT_EQ(received[61], "AU_IP=10.1.2.3");
    for (int i : {32, 33, 34, 35, 38, 39, 40, 41, 42, 47, 48, 49, 50, 51, 53, 54, 59})
        EXPECT_TRUE(received[i].endsWith(QLatin1Char('='))) << received[i].toStdString();

    EXPECT_EQ(rows("SELECT LINE_KIND, BILL_NO, EVENT_NO, ACCEPT_MEMBER_NO, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, "
                   "VAT_AMT FROM IA010MS WHERE UPJANG_CODE = '6009'"),
              QStringList{"P|1|" + pos_test::kEvent + "|" + pos_test::kEvent + "|12000|3|36000|32727|3273"});
    EXPECT_EQ(rows("SELECT BILL_NO, EVENT_NO, MEMBER_NO, MENU_CODE, SALE_AMT FROM FA040MS WHERE UPJANG_CODE = '6009'"),
              QStringList{"1|" + pos_test::kEvent + "|" + pos_test::kEventMember + "|60090001|36000"});
    EXPECT_EQ(rows("SELECT BILL_NO, PAY_CODE, EVENT_NO, SALE_AMT FROM FA050MS WHERE UPJANG_CODE = '6009'"),
              QStringList{"1|150|" + pos_test::kEvent + "|36000"});
    EXPECT_EQ(billOut, "1") << "the procedure names the bill it wrote";

    // The fields stay: a second press asks again and posts the next bill.
    const app::money::Settled before = app::money::settledAmount(db(), pos_test::kEvent);
    EXPECT_EQ(s->edt_Use_Amt_Tot->value(), 36000);
    account(false);
    EXPECT_EQ(money(), "1/1/1");
    account();
    EXPECT_EQ(scalar("SELECT MAX(BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6009'"), "2");
    const app::money::Settled after = app::money::settledAmount(db(), pos_test::kEvent);
    EXPECT_EQ(after.deferred - before.deferred, 36000) << "charged to the event";
}

TEST_P(Fci030, TheProcedureRefusesWhatTheScreenRefuses) {
    const auto call = [&](const QList<QPair<QString, QString>> &changes) {
        db::StoredProc p(db(), QStringLiteral("PR_FCI030MS_01"));
        const QList<QPair<QString, QString>> base = {
            {"ASALE_DATE", "20261216"}, {"AUPJANG_CODE", "6009"}, {"APOS_NO", "01"}, {"ABILL_NO", "0"},
            {"ABILL_SEQ", "1"}, {"ASALE_YN", "Y"}, {"AMENU_CODE", "60090001"}, {"AUNIT_AMT", "10000"},
            {"ASALE_QTY", "1"}, {"ASALE_AMT", "10000"}, {"ANET_AMT", "9091"}, {"AVAT_AMT", "909"},
            {"AACCEPT_MEMBER_NO", pos_test::kEvent}, {"AMEMBER_NO", pos_test::kEventMember}, {"APAY_CODE", "150"},
            {"AU_EMP_NO", "2024001"}, {"AU_IP", "10.1.2.3"}};
        for (const auto &[k, v] : base)
            p.setParam(k, v);
        for (const auto &[k, v] : changes)
            p.setParam(k, v);
        db::Transaction t(db(), true);
        p.exec();
        t.commit();
    };
    const struct {
        const char *what;
        QList<QPair<QString, QString>> changes;
        const char *message;
    } cases[] = {
        {"no contract", {{"AACCEPT_MEMBER_NO", "4126129999"}}, "연회번호가 입력되지 않았습니다"},
        {"negative price", {{"AUNIT_AMT", "-10000"}}, "AUNIT_AMT"},
        {"price 0", {{"AUNIT_AMT", "0"}}, "판매단가가 입력되지 않았습니다"},
        {"quantity 0", {{"ASALE_QTY", "0"}}, "판매수량이 입력되지 않았습니다"},
        {"no such day", {{"ASALE_DATE", "20261301"}}, "일자가 잘못되었습니다."},
        {"tax split", {{"ANET_AMT", "9090"}, {"AVAT_AMT", "910"}}, "공급가와 부가세"},
        {"another pay code", {{"APAY_CODE", "110"}}, "결재코드"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            call(c.changes);
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(money(), "0/0/0");
    call({});
    call({});
    EXPECT_EQ(rows("SELECT BILL_NO FROM FA050MS WHERE UPJANG_CODE = '6009' ORDER BY BILL_NO"),
              (QStringList{"1", "2"}));
}

TEST_P(Fci030, TheTaxSplitIsWholeWon) {
    const struct {
        qint64 total, net, vat;
    } cases[] = {{10000, 9091, 909},
                 {11000, 10000, 1000},
                 {15000, 13636, 1364},
                 {1, 1, 0},
                 {99'999'999LL * 9'999, 908'999'990'910LL, 90'899'999'091LL}};   // the largest line
    for (const auto &c : cases) {
        const auto t = TfrmFCI030::SplitTax(c.total);
        EXPECT_EQ(t.net, c.net) << c.total;
        EXPECT_EQ(t.vat, c.vat) << c.total;
    }
}

// Filled in while the event was open; the event is closed, then cancelled,
// by another workstation before "정   산": refused in words, nothing
// stored, the fields kept.
// The database failing under "정   산" (the journal removed under COMMIT;
// COMMIT's answer cut, and the server out of reach afterwards): a sale the
// server stored is told done; one whose outcome cannot be told says so and
// keeps the fields, and the same sale's next "정   산" asks the database
// before it writes: found stored, told done; found not stored, posted then.
// The group is charged 36,000 once; only a press after that is a new sale.
TEST_P(Fci030, ASaleWhoseCommitFailedIsToldTheTruthAndNeverPostedTwiceByItsRetry) {
    using outlet_faults::Fault;
    const QString done = QStringLiteral("정상적으로 처리 하였습니다.");
    const QString unknownLead = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    open();
    fill(pos_test::kEvent, "36000", "1");
    int sales = 0;
    const auto expectPosted = [&] {
        EXPECT_EQ(money(), QStringLiteral("%1/%1/%1").arg(sales));
        EXPECT_EQ(scalar("SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA050MS WHERE UPJANG_CODE = '6009' AND PAY_CODE = '150'"),
                  QString::number(36000 * sales));
    };
    for (const outlet_faults::Round &round : outlet_faults::roundsOf(engine())) {
        const auto &[f, storedMeanwhile] = round;
        SCOPED_TRACE(round.name());
        prompts.clear();
        {
            outlet_faults::CommitFault fault(f, db(), database().params());
            fault.during([&] { account(); });
            ++sales;
            expectPosted();   // the server committed
            if (!fault.outcomeKnown()) {
                ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join(" / ").toStdString();
                EXPECT_TRUE(prompts.lastText().startsWith(unknownLead)) << prompts.lastText().toStdString();
                EXPECT_TRUE(prompts.lastText().contains(outlet_sales::salesOfDay(pos_test::kEvent, "6009", "20261216")));
                EXPECT_FALSE(prompts.lastText().contains(QStringLiteral("에러 발생")));
                EXPECT_EQ(s->edt_sale_amt->value(), 36000) << "the fields stay as typed";
                EXPECT_EQ(s->edt_Event_No->text(), pos_test::kEvent);
                if (!storedMeanwhile) {
                    const QString bill = scalar("SELECT MAX(BILL_NO) FROM FA050MS WHERE UPJANG_CODE = '6009'");
                    for (const char *t : {"IA010MS", "FA040MS", "FA050MS"})
                        exec(QStringLiteral("DELETE FROM %1 WHERE UPJANG_CODE = '6009' AND BILL_NO = %2")
                                 .arg(QString::fromLatin1(t), bill));
                    --sales;
                }
                fault.serverBack();
                prompts.clear();
                account();   // the clerk tries the same sale again
                if (!storedMeanwhile)
                    ++sales;
            }
        }
        EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", done}));
        expectPosted();
    }
    // The doubt ended: a press now is the clerk's next sale.
    prompts.clear();
    account();
    EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", done}));
    ++sales;
    expectPosted();
}

// PostgreSQL: while this sale is between its procedure and its COMMIT,
// another workstation posts a sale of the same outlet and day (of another
// banquet): it draws the next bill and commits first. This sale's COMMIT
// then meets each fault: its answer cut (stored), cut with the server away
// afterwards (stored), and never passed on with the server away (not
// stored). The screen checks the bill it wrote, never the day's highest
// (the other's, stored whatever became of this one): stored is told done,
// and the retry of one it cannot tell, the server back, finds it stored
// (done, nothing posted again) or not (posted then). Each banquet is
// charged once per round.
TEST_P(Fci030, ASaleChecksItsOwnBillThoughAnotherSaleOfTheDayCommittedTheNextFirst) {
    if (engine() != test_support::Engine::Postgres)
        GTEST_SKIP() << "two writers side by side: a server's connections";
    const QString other = QStringLiteral("4126120003");
    const QString done = QStringLiteral("정상적으로 처리 하였습니다.");
    test_support::CommitCutProxy proxy;
    ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
    db::Connection through;
    through.open(proxy.params(database().params()));
    app::InstallDb(&through);
    struct Back {
        db::Connection &own;
        ~Back() { app::InstallDb(&own); }
    } back{db()};
    const auto direct = database().openAnother();

    // The other workstation's sale, posted and committed from inside this
    // one's procedure call (this one holds its bill, its event's row).
    const db::ProcedureDef original = *db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FCI030MS_01"));
    struct Restore {
        db::ProcedureDef def;
        ~Restore() { db::ProcedureRegistry::global().addProcedure(def); }
    } restore{original};
    bool posting = false, alongside = true;
    db::ProcedureDef meanwhile = original;
    meanwhile.body = [&](db::ProcedureCall &call) {
        original.body(call);
        if (posting || !alongside || &call.db() != &through)
            return;
        posting = true;
        db::Transaction t(*direct, true);
        db::StoredProc p(*direct, QStringLiteral("PR_FCI030MS_01"));
        for (const auto &[k, v] : {std::pair{"ASALE_DATE", "20261216"}, {"AUPJANG_CODE", "6009"}, {"APOS_NO", "01"},
                                   {"ABILL_NO", "0"}, {"ABILL_SEQ", "1"}, {"ASALE_YN", "Y"},
                                   {"AMENU_CODE", "60090001"}, {"AUNIT_AMT", "50000"}, {"ASALE_QTY", "1"},
                                   {"ASALE_AMT", "50000"}, {"APAY_CODE", "150"}, {"AMEMBER_NO", "4000100300"},
                                   {"AU_EMP_NO", "10100030"}, {"AU_IP", "10.0.0.9"}})
            p.setParam(QString::fromLatin1(k), QString::fromLatin1(v));
        p.setParam(QStringLiteral("AACCEPT_MEMBER_NO"), other);
        p.exec();
        t.commit();
        posting = false;
    };
    db::ProcedureRegistry::global().addProcedure(meanwhile);

    open();
    fill(pos_test::kEvent, "36000", "1");
    const auto charged = [&](const QString &eventNo) {
        return test_support::cellOf(*direct, QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) "
                                                            "FROM FA050MS WHERE UPJANG_CODE = '6009' AND "
                                                            "PAY_CODE = '150' AND EVENT_NO = '%1'")
                                                .arg(eventNo));
    };
    const struct {
        const char *what;
        void (test_support::CommitCutProxy::*arm)(int);
        bool toldUnknown;
    } rounds[] = {
        {"COMMIT's answer cut", &test_support::CommitCutProxy::arm, false},
        {"COMMIT's answer cut, the server away", &test_support::CommitCutProxy::armAndRefuse, true},
        {"COMMIT never passed on, the server away", nullptr, true},
    };
    int n = 0;
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.what);
        ++n;
        prompts.clear();
        alongside = true;
        if (round.arm)
            (proxy.*round.arm)(0);
        else
            proxy.armDropAndRefuse();
        account();
        EXPECT_EQ(proxy.cuts(), n);
        EXPECT_EQ(charged(other), QStringLiteral("%1/%2").arg(n).arg(50000 * n)) << "the other sale stands";
        if (round.toldUnknown) {
            ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join(" / ").toStdString();
            EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다.")))
                << prompts.lastText().toStdString();
            EXPECT_EQ(s->edt_Use_Amt_Tot->value(), 36000) << "the fields stay as typed";
            proxy.accept();
            prompts.clear();
            alongside = false;
            account();   // the clerk tries the same sale again, the server back
        }
        EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", done}));
        EXPECT_EQ(charged(pos_test::kEvent), QStringLiteral("%1/%2").arg(n).arg(36000 * n))
            << "this sale stored once, whatever the fault";
    }
}

TEST_P(Fci030, ASaleToAnEventClosedOrCancelledMeanwhileIsRefusedInWords) {
    open();
    fill(pos_test::kEvent, "75000", "2");
    const auto other = database().openAnother();
    for (const auto &[set, said] :
         {std::pair{"FINISH_DATE = '20261216'", "이미 종료된 연회입니다: "},
          std::pair{"FINISH_DATE = NULL, CANCEL_DATE = '20261216'", "취소된 연회입니다: "}}) {
        test_support::execOn(*other, QStringLiteral("UPDATE FA010MS SET %1 WHERE EVENT_NO = '%2'")
                                         .arg(QString::fromLatin1(set), pos_test::kEvent));
        prompts.clear();
        account();
        EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까",
                                                "자료 처리중 에러 발생!\r\n\r\n" + QString::fromUtf8(said) +
                                                    pos_test::kEvent}));
        EXPECT_EQ(money(), "0/0/0");
        EXPECT_EQ(s->edt_Use_Amt_Tot->value(), 150000) << "the fields stay";
    }
}

// The database failing under "정   산" (SQLite: the disk full; PostgreSQL:
// the server out of reach): the lead and what became of the database, as
// the contract screen says it; nothing posted, the fields kept. With room
// again (the server back) the next press posts the sale once.
TEST_P(Fci030, AFailureOfTheDatabaseIsToldWithItsReasonAndTheNextPressPostsOnce) {
    test_support::DatabaseFailureRig rig(engine(), database().params(), db());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    open();
    fill(pos_test::kEvent, "36000", "2");
    rig.fail();
    prompts.clear();
    account();
    EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", "자료 처리중 에러 발생!\n" + rig.reason()}));
    EXPECT_EQ(money(), "0/0/0");
    EXPECT_EQ(s->edt_sale_amt->value(), 36000) << "the fields stay as typed";
    EXPECT_EQ(s->edt_Sale_Cnt->value(), 2);
    EXPECT_EQ(s->edt_Event_No->text(), pos_test::kEvent);
    rig.heal();
    prompts.clear();
    account();
    EXPECT_EQ(prompts.texts(), (QStringList{"정산하시겠습니까", "정상적으로 처리 하였습니다."}));
    EXPECT_EQ(money(), "1/1/1");
    EXPECT_EQ(scalar("SELECT SUM(SALE_AMT) FROM FA050MS WHERE UPJANG_CODE = '6009'"), "72000");
    delete window;   // before the rig gives the test's connection back
    window = nullptr;
}

PILO_DB_TEST_SUITE(Fci030);

} // namespace fci030_test
