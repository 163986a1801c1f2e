// The settlement screen on the demo database, driven by keys and clicks on
// both engines: the figures of the demo event, closing and reopening with the
// caption following the database, an unknown event, and the hand-over.
#include "app/program_handover.h"
#include "app/running_values.h"
#include "platform/clock.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/fdi010_settlement_screen.h"
#include "tests/settlement/fdi010_test_support.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using settlement::TfrmFDI010;
using test_support::PromptRecorder;

namespace fdi010_screen_test {

// Adds figures(), which reads the eight number fields in a fixed order: contract, sale, direct,
// credit, deposit, calculated, pay total and remain. The tests compare that list whole, either
// against zeros or against the shared settlement rule.
class Fdi010Screen : public fdi010_test::Fdi010Test {
protected:
    QList<qint64> figures() const {
        // The order here must match the list built from settlementFigures in the first test, where
        // the pay-total field is expected to hold saleTotal and not a separate figure.
        return {screen->nl_Contract->value(), screen->nl_Sale->value(),    screen->nl_Direct->value(),
                screen->nl_Credit->value(),   screen->nl_Deposit->value(), screen->nl_Calcu->value(),
                screen->nl_PayTotal->value(), screen->nl_Remain->value()};
    }
};

TEST_P(Fdi010Screen, EnterSearchesTheDemoEventAndShowsItsFiguresBesideTheSharedRule) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    // Any message box raised during the search is recorded, so an empty recorder means the search
    // ran silently; the joined texts name whatever was shown.
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_FALSE(screen->isSearchMode());
    // settlementFigures is the rule the other screens use too, so the screen's fields must come
    // out equal to it, not to a value of their own.
    const auto f = settlement::settlementFigures(db(), eventNo);
    EXPECT_EQ(figures(), (QList<qint64>{f.contractTotal, f.saleTotal, f.direct, f.credit, f.depositBalance,
                                        f.settled, f.saleTotal, f.remain}));
    // The demo's own figures: 3002 6,600,000 + 4001 60,000 (a leased outlet counts like any other)
    // + 4053 800,000 + 4058 400,000 + 7001 300,000; charged 5,000,000 + 500,000 + 400,000,
    // settled 2,000,000 in cash.
    EXPECT_EQ(screen->nl_Sale->value(), 8160000);
    EXPECT_EQ(screen->nl_Credit->value(), 5900000);
    EXPECT_EQ(screen->nl_Calcu->value(), 2000000);
    // Remain is charged minus settled: 5,900,000 − 2,000,000 = 3,900,000.
    EXPECT_EQ(screen->nl_Remain->value(), 3900000);
    EXPECT_EQ(screen->header.value("Member_No")->text(), "4000100100");
    EXPECT_FALSE(screen->header.value("Event_Name")->text().isEmpty());
    // The count is read straight from the database after the search, so it shows the search itself
    // wrote FA060MS rows for outlet 4058.
    EXPECT_EQ(payment_tests::cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA060MS WHERE EVENT_NO = '%1' "
                                                       "AND UPJANG_CODE = '4058'").arg(eventNo)),
              "2")
        << "the search rebuilt the settlement data";
    EXPECT_FALSE(screen->bbtSave->isVisible());

    // F8 empties the screen and keeps the number.
    QTest::keyClick(screen, Qt::Key_F8);
    // F8 brings back search mode, sets all eight figures to 0 and leaves the typed event number
    // for the next search.
    EXPECT_TRUE(screen->isSearchMode());
    EXPECT_EQ(figures(), QList<qint64>(8, 0));
    EXPECT_EQ(screen->wedt_Event_No->text(), eventNo);
}

// The pixels of the button's caption drawn in red.
int redPixels(QWidget *w) {
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The comparison adds 1 for each strongly red pixel. Callers only test for zero or
            // more than zero, so the exact count, which depends on font and style, is never
            // checked.
            n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

// In search mode the closing button is disabled and drawn without red; once an open event is found
// it is enabled and drawn in red.
TEST_P(Fdi010Screen, TheClosingButtonIsDisabledAndLooksSoBeforeASearch) {
    show();
    EXPECT_TRUE(screen->isSearchMode());
    EXPECT_FALSE(screen->bbt_PointEnd->isEnabled());
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료");
    EXPECT_EQ(redPixels(screen->bbt_PointEnd), 0) << "a disabled button is not drawn in red";
    search(eventNo);
    EXPECT_TRUE(screen->bbt_PointEnd->isEnabled());
    EXPECT_GT(redPixels(screen->bbt_PointEnd), 0) << "an open event's closing button is red";
}

// Closing, then reopening, then two changes made straight in the database show that the click acts
// on what the caption says. The outcome is checked against FINISH_DATE and the caption is
// refreshed from it.
TEST_P(Fdi010Screen, CloseAndReopenAreTwoIntentsAndAnotherWorkstationsCloseIsNeverUndone) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    ASSERT_EQ(screen->bbt_PointEnd->text(), "연회종료");
    const QString finish = QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo);

    // The first question is declined, so no later question is asked and FINISH_DATE stays empty.
    prompts.answerNo();
    QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    EXPECT_EQ(payment_tests::cell(db(), finish), "") << "declined: nothing happens";

    // The demo event still owes and holds a deposit: asked about first.
    prompts.answerYes(2);
    QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    // Only the length is checked, since the stored date is today's and eight characters hold a
    // yyyyMMdd value.
    EXPECT_EQ(payment_tests::cell(db(), finish).size(), 8);
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료 취소");

    // Reopening asks one question, so one yes is enough.
    prompts.answerYes();
    QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    EXPECT_EQ(payment_tests::cell(db(), finish), "");
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료");

    // Another workstation closes the event; this one's "연회종료" (what it
    // showed) is refused in words, the close stands and the caption follows it.
    db().execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20261215' WHERE EVENT_NO = '%1'").arg(eventNo));
    // The screen still asks both questions before it tries to write, so two yeses are queued; the
    // write is then refused.
    prompts.answerYes(2);
    QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "자료를 저장하지 못했습니다.\n\n에러내용:\n이미 종료된 연회입니다.");
    EXPECT_EQ(payment_tests::cell(db(), finish), "20261215");
    // After the refusal the caption follows the database, which now says closed.
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료 취소");
    // And the other way: reopened elsewhere, "연회종료 취소" is refused.
    db().execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = NULL WHERE EVENT_NO = '%1'").arg(eventNo));
    // The caption reads "연회종료 취소", so the click is a request to reopen, with its single question.
    prompts.answerYes();
    QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "자료를 저장하지 못했습니다.\n\n에러내용:\n종료되지 않은 연회입니다.");
    EXPECT_EQ(payment_tests::cell(db(), finish), "");
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료");
}



// "연회종료" of an event that still owes, is owed or holds a deposit names
// both figures, as the settlement figures have them, before the usual
// question; an event without money left asks the usual question alone.
// Declined, nothing closes.
TEST_P(Fdi010Screen, ClosingAnEventWithMoneyLeftNamesTheBalanceAndTheDepositFirst) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    const QString usual = QStringLiteral("연회가 종료되면 더이상 매출이 발생되지 않습니다.\r\n연회를 종료하시겠습니까?");
    // Builds the balance-and-deposit question from the remain and deposit amounts, already
    // formatted with thousands separators.
    const auto money = [](const QString &remain, const QString &deposit) {
        return QStringLiteral("결재잔액 %1원, 선수잔액 %2원이 남아 있습니다.\r\n"
                              "종료된 연회는 결재, 입금취소, 계약금 입금을 받지 않습니다.\r\n"
                              "그래도 연회를 종료하시겠습니까?")
            .arg(remain, deposit);
    };
    // A copy of the demo event's contract without its sales and payments,
    // and the same with a deposit held.
    const QString bare = QStringLiteral("9900000001"), held = QStringLiteral("9900000002");
    // Each copy goes through a temporary table, so every column of the demo event's row is kept
    // while only EVENT_NO and FINISH_DATE change. The table is dropped each time so the same name
    // can be used again.
    for (const QString &no : {bare, held}) {
        db().execute(QStringLiteral("CREATE TEMP TABLE EV_COPY AS SELECT * FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
        db().execute(QStringLiteral("UPDATE EV_COPY SET EVENT_NO = '%1', FINISH_DATE = NULL").arg(no));
        db().execute(QStringLiteral("INSERT INTO FA010MS SELECT * FROM EV_COPY"));
        db().execute(QStringLiteral("DROP TABLE EV_COPY"));
    }
    // Only the held copy gets this 500,000 row; the case table expects it to show as a 500,000
    // deposit with a balance of 0.
    db().execute(QStringLiteral("INSERT INTO FD020MS (SALE_DATE, MEMBER_NO, SERIAL, EVENT_NO, GUBUN, PAY_CODE, AMT) "
                                "SELECT '20261201', MEMBER_NO, 1, EVENT_NO, '001', '110', 500000 FROM FA010MS "
                                "WHERE EVENT_NO = '%1'").arg(held));
    const settlement::SettlementFigures demo = settlement::settlementFigures(db(), eventNo);
    // The first two cases expect the balance question, which needs the demo event to owe something
    // and to hold a deposit.
    ASSERT_NE(demo.remain, 0);
    ASSERT_GT(demo.depositBalance, 0);
    const QString demoMoney =
        money(platform::formatThousands(demo.remain), platform::formatThousands(demo.depositBalance));
    struct Case {
        QString event;
        // For example {demoMoney, usual} with lastAnswer true queues one yes and then a final yes.
        QStringList asked;   // the questions, each answered yes but the last as given
        bool lastAnswer;
        bool closed;
    };
    // The eventNo and bare cases each appear with a final yes and a final no. Declining the first
    // question of eventNo ends the dialogue after the balance question.
    const Case cases[] = {
        {eventNo, {demoMoney, usual}, true, true},
        {eventNo, {demoMoney}, false, false},
        {held, {money("0", "500,000"), usual}, true, true},
        {bare, {usual}, true, true},
        {bare, {usual}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event.toStdString() + (c.lastAnswer ? " yes" : " no"));
        // A new screen for each case, so no caption or figures carry over; TearDown deletes the
        // last one.
        delete screen;
        show();
        search(c.event);
        ASSERT_EQ(screen->bbt_PointEnd->text(), "연회종료");
        // Cleared so told holds only what this click asked.
        prompts.clear();
        if (c.asked.size() > 1)
            prompts.answerYes(c.asked.size() - 1);
        if (c.lastAnswer)
            prompts.answerYes();
        else
            prompts.answerNo();
        QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
        QStringList told = prompts.texts();
        // A successful close adds the saved message after the questions; it is taken off before
        // the questions are compared.
        if (c.closed) {
            ASSERT_FALSE(told.isEmpty());
            EXPECT_EQ(told.takeLast(), "자료를 정상적으로 저장했습니다.");
        }
        EXPECT_EQ(told, c.asked);
        const QString finish = payment_tests::cell(
            db(), QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(c.event));
        EXPECT_EQ(finish.size(), c.closed ? 8 : 0);
        // Reopened straight in the database, so a later case on the same event finds it open and
        // its caption check holds.
        db().execute(QStringLiteral("UPDATE FA010MS SET FINISH_DATE = NULL WHERE EVENT_NO = '%1'").arg(c.event));
    }
}

TEST_P(Fdi010Screen, AnUnknownEventWritesNothingAndShowsNothing) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    // The whole table is counted rather than one event, so any row written for the unknown number
    // is caught.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM FA060MS");
    const QString before = payment_tests::cell(db(), count);
    search(QStringLiteral("4199999999"));
    EXPECT_EQ(payment_tests::cell(db(), count), before);
    EXPECT_EQ(figures(), QList<qint64>(8, 0));
    for (auto *l : std::as_const(screen->header))
        EXPECT_TRUE(l->text().isEmpty());
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료");
    // The panels of both columns must stay hidden when the search finds nothing.
    for (auto *col : {screen->colContract, screen->colActual})
        for (auto *p : col->panels())
            EXPECT_TRUE(p->isHidden()) << p->title->text().toStdString();
}

// Two hand-over entries for FDI010 are queued before the screen exists. Showing it takes only the
// first, searches that event, and leaves the second in the list.
TEST_P(Fdi010Screen, AHandOverSearchesAtOnceTakingOneEntry) {
    auto &list = app::HandOverList();
    list.clear();
    list.append(QStringLiteral("FDI010"), eventNo, app::HandOverTag);
    list.append(QStringLiteral("FDI010"), QStringLiteral("4199999999"), app::HandOverTag);
    show();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->wedt_Event_No->text(), eventNo);
    // 3,900,000 is the demo event's remain from the first test, so the hand-over ran a full
    // search.
    EXPECT_EQ(screen->nl_Remain->value(), 3900000);
    EXPECT_EQ(list.size(), 1);
    // peek reads the next entry without taking it, so the unknown number is still queued.
    EXPECT_EQ(list.peek(QStringLiteral("FDI010")).value_or(QString()), "4199999999");
    // Cleared so later tests start with an empty list.
    list.clear();
}

// The clerk opens the screen: "* 정산일자" shows today before anything is
// searched, and the search keeps it.
TEST_P(Fdi010Screen, TheSettlementDateShowsTodayAsSoonAsTheScreenIsShown) {
    // A fixed clock makes "today" 15 December 2026, a Tuesday, for the screen's date field.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    platform::Clock::install(&clock);
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    EXPECT_EQ(screen->edt_Account_Date->text(), QStringLiteral("2026-12-15 화요일"));
    search(eventNo);
    EXPECT_EQ(screen->edt_Account_Date->text(), QStringLiteral("2026-12-15 화요일"));
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    // Only EXPECT checks come before this line, so the clock is always removed before later tests.
    platform::Clock::install(nullptr);
}

PILO_DB_TEST_SUITE(Fdi010Screen);

} // namespace fdi010_screen_test
