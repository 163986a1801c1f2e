// The older settlement screen driven as a user would, on both engines: the
// actual and contract tabs worked out from the grids, an event taken only at
// leased outlets, what the counter has settled already, a payment through
// the payment dialog against the loopback card server shown at once, two
// events paid on one day under two bills, an event without a group, Cancel.
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/fdi099_older_settlement.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/settlement/fdh010_test_support.h"
#include "tests/settlement/inquiry_screen_test.h"
#include "tests/support/card_server.h"
#include "tests/support/modal_driver.h"

#include <QPushButton>
#include <QTabWidget>

namespace fdi099_older_test {

using namespace inquiry_fixture;
using namespace std::chrono_literals;
using settlement::TfrmFDH010;
using settlement::TfrmFDI099;

inline const QString kLeased = QStringLiteral("4125030008");
inline const QString kNoGroup = QStringLiteral("4125030006");

class Fdi099Older : public inquiry_screen_test::InquiryScreenTest {
protected:
    void SetUp() override {
        InquiryScreenTest::SetUp();
        if (IsSkipped())
            return;
        platform::Clock::install(&clock);
        // An event that only took money at the leased coffee shop.
        contract(db(), kLeased, QStringLiteral("임대 전용 행사"), G1, QStringLiteral("1010001000"), "20250315", "20250315");
        sale(db(), "20250315", "4001", 11, 1, kLeased, G1, "40010001", 5, 6000, 30000);
        pay(db(), "20250315", "4001", 11, "110", 1, kLeased, G1, 10000);
        pay(db(), "20250315", "4001", 11, "150", 1, kLeased, G1, 20000);
        contract(db(), kNoGroup, QStringLiteral("무소속 행사"), QString(), QString(), "20250322", "20250322");
        // Contract lines of E1 for its reservation tab.
        db().execute(QStringLiteral("INSERT INTO FA013MS (EVENT_NO, KEY_SEQ, FUNC_CODE, UPJANG_CODE, MENU_CODE, START_DATE, "
                                    "SALE_AMT, PERSON_CNT, STATUS_CODE) VALUES ('%1', 1, '1', '3002', '30020001', '20250310', "
                                    "30000, 20, 'Y')")
                         .arg(E1));
        server = std::make_unique<test_support::CardServer>();
        TfrmFDH010::setCardClientFactory([this] {
            auto card = std::make_unique<settlement::TKVCard>();
            card->setHost(QStringLiteral("127.0.0.1"));
            card->setPort(server->port());
            card->setTimeLimits({1000ms, 1000ms, 600ms});
            return card;
        });
    }
    void TearDown() override {
        m_screen.reset();
        TfrmFDH010::setCardClientFactory(nullptr);
        server.reset();
        platform::Clock::install(nullptr);
        InquiryScreenTest::TearDown();
    }
    TfrmFDI099 *open() { return showOwn(m_screen); }
    void search(TfrmFDI099 *s, const QString &event) {
        QApplication::setActiveWindow(s);
        settle();
        if (!s->isSearchMode())
            QTest::keyClick(s, Qt::Key_F8);
        s->wedt_Event_No.edit->setFocus();
        s->wedt_Event_No.edit->setText(event);
        QTest::keyClick(s, Qt::Key_F3);
        settle();
    }
    // 직영업장, 임대업장, 결재총액, 정산액, 결재잔액, 매출총액, 현장직불, 단체후불, 계약금, 계약총액.
    static QList<qint64> figures(TfrmFDI099 *s) {
        return {s->nl_Direct_Upjang->value(), s->nl_Lease_Upjang->value(), s->nl_PayTotal->value(),
                s->nl_Calcu->value(),         s->nl_Remain->value(),       s->nl_Sale->value(),
                s->nl_Direct->value(),        s->nl_Credit->value(),       s->nl_Deposit->value(),
                s->nl_Contract->value()};
    }
    // Pays the remainder in the dialog: a card of the amount at the loopback
    // server, then OK; returns the bill the dialog used.
    QString payByCard(TfrmFDI099 *s, qint64 amount) {
        QString bill;
        modal_driver::withModal<TfrmFDH010>([&] { QTest::mouseClick(s->bbt_Pay, Qt::LeftButton); },
                                            [&](TfrmFDH010 &d) {
                                                EXPECT_EQ(d.UpjangCode, "6001");
                                                EXPECT_EQ(d.Purpose, settlement::PaymentPurpose::Settlement);
                                                EXPECT_TRUE(d.SaleDate.isEmpty());
                                                EXPECT_EQ(d.EventNo, s->wedt_Event_No.edit->text());
                                                EXPECT_EQ(d.MemberNo, s->header.value("Member_No")->text());
                                                EXPECT_EQ(d.edt_Use_Amt->value(), amount);
                                                EXPECT_EQ(d.BillNo, QString::number(settlement::NextBillNo(
                                                                        db(), QStringLiteral("20261216"), "6001")));
                                                fdh010_tests::swipeByKeys(d, amount, payment_tests::kTrack, 0);
                                                EXPECT_EQ(d.rgr_Card->rowCount(), 1);
                                                prompts.answerYes();
                                                QTest::keyClick(&d, Qt::Key_F10);
                                                bill = QString::number(d.BillNoUsed);
                                            });
        settle();
        return bill;
    }

    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope{prompts};
    fdh010_tests::CapturingPrinter printer;
    std::unique_ptr<test_support::CardServer> server;
    std::unique_ptr<TfrmFDI099> m_screen;
};

TEST_P(Fdi099Older, TheFiguresComeFromTheGridsAndTheCountersSettledAmount) {
    TfrmFDI099 *s = open();
    EXPECT_EQ(s->edt_Account_Date->text(), "2026-12-16 수요일");
    EXPECT_FALSE(s->bbtSave->isVisible());
    EXPECT_TRUE(s->bbt_Retry->isVisible());
    // Enter in the event field does not search on this screen.
    s->wedt_Event_No.edit->setFocus();
    s->wedt_Event_No.edit->setText(E1);
    QTest::keyClick(s->wedt_Event_No.edit, Qt::Key_Return);
    EXPECT_TRUE(s->isSearchMode());

    struct Case {
        const char *name;
        QString event;
        QList<qint64> figures;
    };
    const QList<Case> cases = {
        // 3002: 500,000 charged + 40,000 card; 4001 (leased) 60,000 cash; 300,000
        // settled at the counter; a deposit of 100,000; a contract line 30,000 x 20.
        {"half settled", E1, {540000, 60000, 500000, 300000, 200000, 600000, 100000, 500000, 100000, 600000}},
        {"only leased outlets", kLeased, {0, 30000, 20000, 0, 20000, 30000, 10000, 20000, 0, 0}},
        {"settled from its deposit", E2, {100000, 0, 100000, 100000, 0, 100000, 0, 100000, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        search(s, c.event);
        EXPECT_FALSE(s->isSearchMode());
        EXPECT_EQ(figures(s), c.figures);
        // Every figure is the settlement's, as the settlement screen shows it.
        const settlement::SettlementFigures f = settlement::settlementFigures(db(), c.event);
        EXPECT_EQ(figures(s), (QList<qint64>{f.saleTotal - f.leased, f.leased, f.credit, f.settled, f.remain, f.saleTotal,
                                             f.direct, f.credit, f.depositBalance, f.contractTotal}));
        EXPECT_EQ(s->nl_Calcu->value(), f.settled) << "the settlement screen's settled amount";
    }
    // The actual tab shows the panels with rows; the contract tab lays out on switching.
    search(s, E1);
    EXPECT_EQ(s->header.value("Event_Name")->text(), "한빛 창립행사");
    EXPECT_EQ(s->header.value("Member_Name")->text(), "한빛상사");
    EXPECT_EQ(s->edt_Date_From.edit->value(), "20250310");
    EXPECT_FALSE(s->edt_Date_From.weekday->text().isEmpty());
    QStringList shown;
    for (auto *p : s->colActual->panels())
        if (p->isVisible())
            shown << p->title->text();
    EXPECT_EQ(shown, (QStringList{"식음료", "부대"}));
    EXPECT_FALSE(s->panActualAdmission->isVisible());
    s->pgc_Main->setCurrentIndex(1);
    settle();
    shown.clear();
    for (auto *p : s->colContract->panels())
        if (p->isVisible())
            shown << p->title->text();
    EXPECT_EQ(shown, QStringList{"식음료"});
    // The header dates are editable and their weekdays follow.
    s->edt_Date_To.edit->setValue(QStringLiteral("20250316"));
    EXPECT_EQ(s->edt_Date_To.weekday->text(), "일요일");

    // F8: everything emptied and zero.
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(figures(s), QList<qint64>(10, 0));
    EXPECT_TRUE(s->header.value("Event_Name")->text().isEmpty());
    for (auto *g : s->colContract->grids())
        EXPECT_EQ(g->rowCount(), 0);
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
}

// The admission outlet's sales count in 매출총액 as on the settlement screen,
// and its lines stand in the admission panel: what the tab lists adds up to
// the figure it shows.
TEST_P(Fdi099Older, TheAdmissionOutletsLinesAreListedWhereItsSalesCount) {
    db().execute(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, "
                                "SORT_SEQ) VALUES ('7001', '라엘관', '70', 'Y', 'Y', 80)"));
    sale(db(), "20250311", "7001", 21, 1, E1, G1, "70010001", 10, 30000, 300000);
    pay(db(), "20250311", "7001", 21, "150", 1, E1, G1, 300000);
    TfrmFDI099 *s = open();
    search(s, E1);
    ASSERT_FALSE(s->isSearchMode());
    EXPECT_EQ(s->nl_Sale->value(), settlement::settlementFigures(db(), E1).saleTotal);
    EXPECT_TRUE(s->panActualAdmission->isVisible());
    ASSERT_EQ(s->panActualAdmission->grid->rowCount(), 1);
    EXPECT_EQ(s->panActualAdmission->grid->cell(0, QStringLiteral("코드")), "7001");
    qint64 listed = 0;
    QList<platform::Grid *> grids = s->colActual->grids();
    grids << s->panActualAdmission->grid;
    for (platform::Grid *g : grids)
        for (int r = 0; r < g->rowCount(); ++r)
            listed += g->cell(r, QStringLiteral("매출액")).remove(QLatin1Char(',')).toLongLong();
    EXPECT_EQ(listed, s->nl_Sale->value());
}

TEST_P(Fdi099Older, PayingTheRestShowsNothingLeftAndTwoEventsOfOneDayGetTwoBills) {
    TfrmFDI099 *s = open();
    search(s, E1);
    ASSERT_EQ(s->nl_Remain->value(), 200000);
    ASSERT_TRUE(s->bbt_Pay->isEnabled());
    EXPECT_FALSE(s->bbt_Retry->isEnabled()) << "입금취소 is not offered";
    const QString first = payByCard(s, 200000);
    EXPECT_EQ(s->nl_Calcu->value(), 500000) << "read again after the dialog";
    EXPECT_EQ(s->nl_Remain->value(), 0);
    EXPECT_EQ(s->nl_Calcu->value(), settlement::settlementFigures(db(), E1).settled);

    search(s, E5);
    ASSERT_EQ(s->nl_Remain->value(), 80000);
    const QString second = payByCard(s, 80000);
    EXPECT_EQ(s->nl_Remain->value(), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(rows(QStringLiteral("SELECT BILL_NO, EVENT_NO, SALE_AMT FROM FA050MS WHERE SALE_DATE = '20261216' "
                                  "AND UPJANG_CODE = '6001' AND PAY_CODE = '151' ORDER BY BILL_NO")),
              (QStringList{first + "|" + E1 + "|200000", second + "|" + E5 + "|80000"}));

    // An event without a group pays nothing here.
    search(s, kNoGroup);
    EXPECT_FALSE(s->isSearchMode());
    EXPECT_FALSE(s->bbt_Pay->isEnabled());
}

// "입금처리" opens no payment dialog for a banquet closed or cancelled at
// another desk, nor for one whose remainder another counter collected since
// the search: each said in the words of the save, read from the database,
// and no card is read. Closed while the dialog stands, after a card was
// approved: OK is refused and tells the clerk how to cancel the card here;
// F12 cancels it at the card server, and nothing is stored.
TEST_P(Fdi099Older, NoDialogOpensForABanquetThatTakesNoPaymentAndACardChargedMeanwhileIsCancelledOnLeaving) {
    TfrmFDI099 *s = open();
    search(s, E1);
    ASSERT_EQ(s->nl_Remain->value(), 200000);
    auto other = database().openAnother();
    const auto state = [&](const char *sql) { other->execute(QString::fromLatin1(sql).arg(E1)); };
    const QString books = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA050MS");
    const QString before = rows(books).value(0);
    struct Case {
        const char *what;
        const char *sql;
        QString told;
    };
    const Case cases[] = {
        {"closed", "UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'",
         QStringLiteral("이미 종료된 연회입니다: %1").arg(E1)},
        {"cancelled", "UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = '20261216' WHERE EVENT_NO = '%1'",
         QStringLiteral("취소된 연회입니다: %1").arg(E1)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        state(k.sql);
        prompts.clear();
        QTest::mouseClick(s->bbt_Pay, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{k.told});
        EXPECT_EQ(prompts.prompts().value(0).kind, platform::BoxKind::Error);
    }
    EXPECT_EQ(server->connectionCount(), 0);

    state("UPDATE FA010MS SET FINISH_DATE = NULL, CANCEL_DATE = NULL WHERE EVENT_NO = '%1'");
    QString agreeNo;
    modal_driver::withModal<TfrmFDH010>([&] { QTest::mouseClick(s->bbt_Pay, Qt::LeftButton); },
                                        [&](TfrmFDH010 &d) {
                                            fdh010_tests::swipeByKeys(d, 200000, payment_tests::kTrack, 0);
                                            ASSERT_EQ(d.rgr_Card->rowCount(), 1);
                                            agreeNo = d.cardRows().at(0).agreeNo;
                                            state("UPDATE FA010MS SET FINISH_DATE = '20261216' WHERE EVENT_NO = '%1'");
                                            prompts.clear();
                                            prompts.answerYes();
                                            QTest::keyClick(&d, Qt::Key_F10);
                                            EXPECT_EQ(prompts.lastText(),
                                                      QStringLiteral("이미 종료된 연회입니다: %1\r\n\r\n"
                                                                     "이 결재는 저장할 수 없습니다. 승인된 카드를 이 화면에서 "
                                                                     "취소해 주십시오.\r\n종료(F12)를 누르고 \"승인된 카드를 "
                                                                     "자동 취소하시겠습니까\"에 예를 누르십시오.\r\n승인번호: %2")
                                                          .arg(E1, agreeNo));
                                            EXPECT_TRUE(d.isVisible());
                                            prompts.clear();
                                            prompts.answerYes();
                                            QTest::keyClick(&d, Qt::Key_F12);
                                            EXPECT_EQ(prompts.texts().value(0),
                                                      QStringLiteral("승인된 카드를 자동 취소하시겠습니까"));
                                        });
    settle();
    const QList<test_support::CardServer::LedgerEntry> ledger = server->ledger();
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0].agreeNo, agreeNo.toLatin1());
    EXPECT_EQ(ledger[0].amount, 200000);
    EXPECT_TRUE(ledger[0].cancelled) << "no charge is left at the card company";
    EXPECT_EQ(server->requests().size(), 2);
    EXPECT_EQ(rows(books).value(0), before) << "nothing stored";

    // Open again, its remainder collected at another counter after the
    // search: nothing is left, and the screen shows what is stored.
    state("UPDATE FA010MS SET FINISH_DATE = NULL WHERE EVENT_NO = '%1'");
    settlement::PaymentDraft paid = payment_tests::draft(QStringLiteral("6001"), settlement::PaymentPurpose::Settlement);
    paid.eventNo = E1;
    paid.memberNo = G1;
    paid.saleDate = QStringLiteral("20261216");
    paid.cash = 200000;
    ASSERT_TRUE(settlement::SavePayment(*other, paid).saved);
    ASSERT_EQ(s->nl_Remain->value(), 200000);
    prompts.clear();
    QTest::mouseClick(s->bbt_Pay, Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("결제할 금액이 없습니다.")});
    EXPECT_EQ(s->nl_Remain->value(), 0);
    EXPECT_EQ(server->requests().size(), 2) << "no card read";
}

PILO_DB_TEST_SUITE(Fdi099Older);

} // namespace fdi099_older_test
