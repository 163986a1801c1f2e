// The day-ski desk: the bus counts of a day (FEI020) and the prize lottery
// (FEI040, its procedures and its list from a loopback report server).
#include "customers/fei020_bus_counts.h"
#include "customers/fei040_ski_lottery.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "schema/procedures/agency_procedures.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/http_server.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <latch>
#include <map>
#include <set>
#include <thread>

namespace day_ski_test {

using agency_test::typeText;
using customers::TfrmFEI020;
using customers::TfrmFEI040;

// ---- FEI020

class Fei020 : public agency_test::AgencyTest {
protected:
    // Shows the FEI020 screen, sets the sale day and presses F3 so the grid is loaded for that day
    // before rowOf, listed or any edit is used.
    TfrmFEI020 *open(const QString &day) {
        auto *s = show<TfrmFEI020>();
        s->edt_Sale_Date->setValue(day);
        QTest::keyClick(s, Qt::Key_F3);
        return s;
    }
    // Scans column 2, the member number, from the top and returns the first matching row, or -1
    // when the member is not listed, which the callers assert against.
    int rowOf(TfrmFEI020 *s, const QString &member) {
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            if (s->rgrGrid->cell(r, 2) == member)
                return r;
        return -1;
    }
    // Returns column 2 of every row in grid order, so a comparison against it checks both which
    // agencies are listed and their sort order.
    QStringList listed(TfrmFEI020 *s) {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, 2);
        return out;
    }
    // Arms the prompt stub with a yes before F2, so a confirmation that F2 raises is accepted.
    void save(TfrmFEI020 *s) {
        prompts.answerYes();
        QTest::keyClick(s, Qt::Key_F2);
    }
};

// Member 4224110104 starts with a stored count for the day and 4224110101 has none, so the first
// case inserts a row and the second updates one.
TEST_P(Fei020, CountsOfTheDayAreStoredAndBadOnesRefused) {
    exec("INSERT INTO FE020MS (SALE_DATE, MEMBER_NO, BUS_QTY, BUS_INWON) VALUES ('20261216', '4224110104', 1, 30)");
    auto *s = open("20261216");
    EXPECT_EQ(listed(s), (QStringList{"4224110104", "4224110101"})) << "by sort order, the ended agency hidden";
    // Column 1 is the season and column 4 the stored bus quantity, which is 1 from the row
    // inserted above.
    EXPECT_EQ(s->rgrGrid->cell(0, 1), "2026");
    EXPECT_EQ(s->rgrGrid->cell(0, 4), "1");
    // Each case edits the quantity and people of one member's row and saves. An empty refusal
    // means the save must succeed and the stored pair is read back. The last three cases probe a
    // non-number, a negative and 10000, each just outside the 0 to 9999 integer range.
    const struct {
        const char *member;
        const char *qty;
        const char *people;
        const char *refusal;   // "" when saved
    } cases[] = {
        {"4224110101", "2", "85", ""},     // no row yet: inserted
        {"4224110104", "3", "110", ""},    // updated
        {"4224110101", "abc", "85", "수량과 인원은 0에서 9999 사이의 정수로 입력하세요."},
        {"4224110101", "-1", "85", "수량과 인원은 0에서 9999 사이의 정수로 입력하세요."},
        {"4224110101", "1", "10000", "수량과 인원은 0에서 9999 사이의 정수로 입력하세요."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qty);
        // Looked up again in each case because a refused case reloads the grid with F8 and F3.
        const int r = rowOf(s, QString::fromLatin1(c.member));
        ASSERT_GE(r, 0);
        s->rgrGrid->setCurrentCell(r, 4);
        s->rgrGrid->editCell(r, 4, QString::fromLatin1(c.qty));
        s->rgrGrid->editCell(r, 5, QString::fromLatin1(c.people));
        // Moves to the other of the two rows (row 0 goes to 1, any other row goes to 0), leaving
        // the edited row as a user would before F2.
        s->rgrGrid->setCurrentRow(r == 0 ? 1 : 0);
        // Cleared so the check below only sees the prompts of this save.
        prompts.clear();
        save(s);
        if (*c.refusal) {
            // The refusal is shown as the screen's save-failure header, separated by carriage
            // returns, followed by the database's message.
            EXPECT_TRUE(prompts.texts().contains(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") +
                                                 QString::fromUtf8(c.refusal)))
                << prompts.texts().join(" / ").toStdString();
            // Put back what the row held so the next case starts clean.
            prompts.answerYes();
            // F8 clears the screen and F3 reads the day again, so the grid shows the stored values
            // and not the refused ones.
            QTest::keyClick(s, Qt::Key_F8);
            QTest::keyClick(s, Qt::Key_F3);
        } else {
            EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
            // Reads the stored row back as "quantity/people", for example "2/85" after the first
            // case.
            EXPECT_EQ(cell(QStringLiteral("SELECT BUS_QTY || '/' || BUS_INWON FROM FE020MS WHERE SALE_DATE = '20261216' "
                                          "AND MEMBER_NO = '%1'")
                               .arg(QString::fromLatin1(c.member))),
                      QString::fromLatin1(c.qty) + "/" + QString::fromLatin1(c.people));
        }
    }
    // Exactly two rows remain: the pre-inserted one, updated in place, and the one inserted by the
    // first case. No refused case added a row.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE020MS"), "2");
}

TEST_P(Fei020, TheSortOrderIsDigitsOnlyAndAStoredTextComesLast) {
    // A sort order that is not digits, set straight in the table, must not break the query.
    exec("UPDATE BA040MS SET NATION_CODE = 'x' WHERE MEMBER_NO = '4224110104'");
    const QString countRows = QStringLiteral("SELECT COUNT(*) FROM FE020MS WHERE SALE_DATE = '20261216'");
    // No bus rows exist for the day, so the last count shows that saving sort orders alone writes
    // none.
    ASSERT_EQ(cell(countRows), "0");
    auto *s = open("20261216");
    // The digit order of 4224110101 comes first and the text order of 4224110104 falls to the end.
    EXPECT_EQ(listed(s), (QStringList{"4224110101", "4224110104"})) << "a stored text orders last, without an error";
    EXPECT_FALSE(s->Chk_OrderChange->isChecked());
    // Clicks eight pixels from the left at mid-height, where the check box's indicator sits.
    // Ticking it makes the sort-order column 9 editable.
    QTest::mouseClick(s->Chk_OrderChange, Qt::LeftButton, {}, QPoint(8, s->Chk_OrderChange->height() / 2));
    ASSERT_FALSE(s->rgrGrid->column(9).readOnly);
    s->rgrGrid->setCurrentCell(0, 9);
    // A non-digit sort order typed on the screen is refused with the offending value quoted, and
    // the stored order of 4224110101 stays 2.
    s->rgrGrid->editCell(0, 9, QStringLiteral("x"));
    s->rgrGrid->setCurrentRow(1);
    save(s);
    EXPECT_TRUE(prompts.texts().contains(
        QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r정렬순서는 0에서 9999 사이의 숫자로 입력하세요: x")));
    EXPECT_EQ(cell("SELECT NATION_CODE FROM BA040MS WHERE MEMBER_NO = '4224110101'"), "2");
    s->rgrGrid->setCurrentCell(0, 9);
    // Valid orders 5 and 1 reverse the two agencies once the day is read again.
    s->rgrGrid->editCell(0, 9, QStringLiteral("5"));
    s->rgrGrid->setCurrentCell(1, 9);
    s->rgrGrid->editCell(1, 9, QStringLiteral("1"));
    s->rgrGrid->setCurrentRow(0);
    save(s);
    EXPECT_EQ(cell("SELECT NATION_CODE FROM BA040MS WHERE MEMBER_NO = '4224110101'"), "5");
    EXPECT_EQ(cell("SELECT NATION_CODE FROM BA040MS WHERE MEMBER_NO = '4224110104'"), "1");
    EXPECT_EQ(cell(countRows), "0") << "a sort order alone records no buses of the day";
    // F8 unticks the sort-order box and makes column 9 read-only again.
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_FALSE(s->Chk_OrderChange->isChecked());
    EXPECT_TRUE(s->rgrGrid->column(9).readOnly);
    QTest::keyClick(s, Qt::Key_F3);
    // With orders 1 and 5 stored, 4224110104 now lists first.
    EXPECT_EQ(listed(s), (QStringList{"4224110104", "4224110101"}));
}

// A season changes in July. Days in January and June give the previous year, and days in July and
// December give their own year.
TEST_P(Fei020, SeasonsFollowTheMonthAndAllShowsTheEndedAgency) {
    const struct {
        const char *day, *season;
    } seasons[] = {{"20240115", "2023"}, {"20240630", "2023"}, {"20240701", "2024"}, {"20241231", "2024"}};
    for (const auto &c : seasons)
        EXPECT_EQ(TfrmFEI020::SeasonOf(QString::fromLatin1(c.day)), QString::fromLatin1(c.season)) << c.day;
    auto *s = show<TfrmFEI020>();
    // The screen opens on the fixture's current day.
    EXPECT_EQ(s->edt_Sale_Date->value(), "20261216");
    s->edt_Sale_Date->setValue(QStringLiteral("20240115"));
    // The "all" radio button also lists the ended agency 4223010101, which sorts after the two
    // active ones.
    QTest::mouseClick(s->rbtAll, Qt::LeftButton, {}, QPoint(8, s->rbtAll->height() / 2));
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(listed(s), (QStringList{"4224110104", "4224110101", "4223010101"}));
    // A January day falls in the previous year's season, and column 0 repeats the chosen day.
    EXPECT_EQ(s->rgrGrid->cell(0, 1), "2023");
    EXPECT_EQ(s->rgrGrid->cell(0, 0), "20240115");
}

PILO_DB_TEST_SUITE(Fei020);

// ---- FEI040

class Fei040 : public agency_test::AgencyTest {
protected:
    // Returns early when the base fixture skipped, and again when the report server could not
    // start, so no rows are written in either case.
    void SetUp() override {
        AgencyTest::SetUp();
        if (IsSkipped())
            return;
        startReportServer(server);
        if (HasFatalFailure())
            return;
        // Reason 05 puts agent 4224110103 in region group 4 and reason 03 puts 4224110102 in group
        // 2, going by the region lists passed to PR_FEI040MS_02 in the two-workstation test.
        exec("INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, REASON) VALUES ('4224110103', '남도투어', '05')");
        exec("INSERT INTO FE010MS (AGENT_NO, AGENT_NAME, REASON) VALUES ('4224110102', '충청관광', '03')");
        // Today: 12 tickets of 서울 (01), 3 of an unmapped area, one of 경상 (05), one of 충청, and lines
        // the lottery leaves out (another point of sale, another ticket, a refund).
        ticket("20261216", "65", 1, "4224110101", 12);
        // The counted lines are points of sale 65 and 66 with ticket series 5099: 12 + 3 + 1 + 1 =
        // 17 tickets, the total the base row shows. Point of sale 70, series 5098, the refund of
        // -2 and the other day's 30 are not counted.
        ticket("20261216", "65", 2, "4224110104", 3);
        ticket("20261216", "66", 1, "4224110103", 1);
        ticket("20261216", "66", 2, "4224110102", 1);
        ticket("20261216", "70", 1, "4224110101", 9);
        ticket("20261216", "67", 1, "4224110101", 4, "5098");
        ticket("20261216", "67", 2, "4224110101", -2);
        ticket("20261219", "65", 1, "4224110101", 30);
    }
    // Resets the fixed lottery seed so it cannot carry into later tests.
    void TearDown() override {
        schema::procedures::setLotterySeed(std::nullopt);
        AgencyTest::TearDown();
    }
    // Inserts one sale line of one bill at business 5001. The default series 5099 is the ticket
    // the draw counts.
    void ticket(const char *day, const char *pos, int bill, const char *agent, int qty, const char *series = "5099") {
        exec(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, LINE_KIND, "
                            "ACCEPT_MEMBER_NO, SALE_QTY, SERIES_TICKET_CODE) VALUES ('%1', '5001', '%2', %3, 1, 'P', "
                            "'%4', %5, '%6')")
                 .arg(QString::fromLatin1(day), QString::fromLatin1(pos))
                 .arg(bill)
                 .arg(QString::fromLatin1(agent))
                 .arg(qty)
                 .arg(QString::fromLatin1(series)));
    }
    // The query also asks the report server for the winners report, and asked() takes that request
    // here so later checks see only newer ones.
    TfrmFEI040 *open(const QString &day) {
        auto *s = show<TfrmFEI040>();
        s->edtLotDate->setValue(day);
        QTest::keyClick(s, Qt::Key_F3);
        asked();
        return s;
    }
    // Cells 0 to 4 of the base row are the day, the ticket total and the quantities of the three
    // prize kinds, for example 17 tickets with 5, 3 and 2 prizes.
    QStringList baseRow(TfrmFEI040 *s) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << s->rgrGrid->cell(0, c);
        return cells;
    }
    QString asked() { return askedOf(server); }
    // The winners of a kind as "rank:entry:region".
    QStringList winners(const QString &kind) {
        // Each winner becomes "rank:entry:region". COALESCE turns a missing region into an empty
        // third section instead of a null row.
        return rows(QStringLiteral("SELECT RANK_NO || ':' || ENTRY_NO || ':' || COALESCE(REGION, '') FROM FE040DT "
                                   "WHERE LOT_DATE = '20261216' AND ITEM_CODE = '%1' ORDER BY RANK_NO")
                        .arg(kind));
    }
    test_support::HttpServer server;
};

// The report path the screen requests. The request is this path plus " /rp [day]", with empty
// brackets when the day has no calendar row.
const QString kReport = QStringLiteral("/REPORT/단체관리/일일스키경품당첨번호.mrd");

TEST_P(Fei040, ProposalsFollowTheCalendarAndAStoredBaseIsShown) {
    auto *s = open("20261216");
    // A weekday with 17 counted tickets proposes 5, 3 and 2 prizes.
    EXPECT_EQ(baseRow(s), (QStringList{"20261216", "17", "5", "3", "2"})) << "a weekday, the day's tickets";
    EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kDraw);
    // Three rows of regional minimums, each proposing 1.
    ASSERT_EQ(s->rgrMinWinning->rowCount(), 3);
    EXPECT_EQ(s->rgrMinWinning->cell(0, 4), "1");
    // The report viewer opens at 70 percent zoom with auto-adjust off.
    EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 70);
    EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 0);
    QTest::keyClick(s, Qt::Key_F8);
    s->edtLotDate->setValue(QStringLiteral("20261219"));
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(asked(), kReport + " /rp [20261219]");
    // A weekend day with 30 tickets proposes 10, 6 and 4.
    EXPECT_EQ(baseRow(s), (QStringList{"20261219", "30", "10", "6", "4"})) << "a weekend day";

    // Stored base data are shown as stored; the minimums start from the codes again.
    s->rgrGrid->editCell(0, 2, QStringLiteral("7"));
    // Both the prize quantity and a minimum are edited and saved. After a fresh query the quantity
    // comes back as the stored 7, while the minimum returns to its proposed 1.
    s->rgrMinWinning->editCell(0, 4, QStringLiteral("2"));
    QTest::mouseClick(s->bbt_BasicSave, Qt::LeftButton);
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.");
    QTest::keyClick(s, Qt::Key_F8);
    QTest::keyClick(s, Qt::Key_F3);
    asked();
    EXPECT_EQ(baseRow(s), (QStringList{"20261219", "30", "7", "6", "4"}));
    EXPECT_EQ(s->rgrMinWinning->cell(0, 4), "1");

    // A day without a calendar row has nothing to store.
    QTest::keyClick(s, Qt::Key_F8);
    s->edtLotDate->setValue(QStringLiteral("20261217"));
    QTest::keyClick(s, Qt::Key_F3);
    // A day without a calendar row sends empty brackets to the report server.
    EXPECT_EQ(asked(), kReport + " /rp []");
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "추첨 기초자료가 없습니다.");
    // The only FE040MS row is the one saved for the weekend day. The refused draw stored nothing.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE040MS"), "1");
}

TEST_P(Fei040, EveryMinimumIsMetNoEntryWinsTwiceAndTheSameSeedDrawsTheSame) {
    std::map<QString, QStringList> first;
    // Each seed draws from cleared tables, so every round is a first draw that starts with the
    // draw label.
    for (std::uint64_t seed : {1ULL, 7ULL, 42ULL, 1234567ULL, 99ULL}) {
        SCOPED_TRACE(seed);
        schema::procedures::setLotterySeed(seed);
        exec("DELETE FROM FE040DT");
        exec("DELETE FROM FE040MS");
        auto *s = open("20261216");
        QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
        // The completion prompt ends with a comma, as the screen shows it.
        EXPECT_EQ(prompts.lastText(), "추첨이 완료되었습니다,");
        EXPECT_EQ(asked(), kReport + " /rp [20261216]");
        EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kRedraw);
        const int prizes[] = {5, 3, 2};
        const char *kinds[] = {"01", "02", "03"};
        for (int k = 0; k < 3; ++k) {
            const QStringList w = winners(QString::fromLatin1(kinds[k]));
            // Each kind draws exactly its proposed quantity, 5, 3 and 2.
            ASSERT_EQ(w.size(), prizes[k]);
            std::set<QString> entries;
            int seoul = 0, chungcheong = 0, gyeongsang = 0;
            for (const QString &x : w) {
                // The second section is the entry number and the third the region group, where 1,
                // 2 and 4 are the groups checked below.
                entries.insert(x.section(':', 1, 1));
                const QString region = x.section(':', 2, 2);
                seoul += region == "1";
                chungcheong += region == "2";
                gyeongsang += region == "4";
                // Every entry number stays within the 17 counted tickets.
                EXPECT_LE(x.section(':', 1, 1).toInt(), 17);
            }
            EXPECT_EQ(int(entries.size()), prizes[k]) << "no entry twice in a kind";
            // Only kind 01 is checked for regional minimums. Region group 2 has a single ticket
            // and entries are distinct, so it wins exactly once.
            if (k == 0) {
                EXPECT_GE(seoul, 1);
                EXPECT_EQ(chungcheong, 1);
                EXPECT_EQ(gyeongsang, 1) << "the lone 경상권 entry always wins";
            }
        }
        first[QString::number(seed)] = winners("01");
        // Deleting the screen makes the next open build a fresh one.
        delete window;
        window = nullptr;
    }
    // The same seed again draws the same winners.
    schema::procedures::setLotterySeed(42);
    exec("DELETE FROM FE040DT");
    auto *s = open("20261216");
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    EXPECT_EQ(winners("01"), first["42"]);
}

TEST_P(Fei040, ARefusedDrawShowsNoCompletionAndARedrawNeedsItsReason) {
    auto *s = open("20261216");
    // Minimums above the prizes: refused on the screen, nothing stored.
    s->rgrMinWinning->editCell(2, 4, QStringLiteral("3"));
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "지역 최소당첨수량이 경품수량보다 많습니다.");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE040MS"), "0");
    s->rgrMinWinning->editCell(2, 4, QStringLiteral("0"));

    // The draw fails in the database after the base data were stored (the tickets are gone):
    // no completion, still "추첨하기".
    exec("UPDATE IA010MS SET SALE_DATE = '20261218' WHERE SALE_DATE = '20261216'");
    prompts.clear();
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다.\r\r에러내용:\r추첨 기초자료가 없습니다."});
    EXPECT_EQ(cell("SELECT LOT_QTY FROM FE040MS"), "17") << "the base data were stored first";
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE040DT"), "0");
    EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kDraw);
    // With the tickets back, the same click draws and completes.
    exec("UPDATE IA010MS SET SALE_DATE = '20261216' WHERE SALE_DATE = '20261218'");
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "추첨이 완료되었습니다,");
    asked();

    // The re-draw asks for a reason of four bytes or more.
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    ASSERT_FALSE(s->panReLot->isHidden());
    const struct {
        const char *reason;
        bool accepted;
    } reasons[] = {{"ab", false}, {"가", false}, {"가나", true}};
    for (const auto &r : reasons) {
        SCOPED_TRACE(r.reason);
        prompts.clear();
        s->edt_Remarks->clear();
        s->edt_Remarks->setFocus();
        typeText(s->edt_Remarks, QString::fromUtf8(r.reason));
        QTest::mouseClick(s->bbt_Confirm, Qt::LeftButton);
        if (!r.accepted) {
            EXPECT_EQ(prompts.lastText(), "재추첨사유를 정확히 입력하시기 바랍니다.");
            // A refused reason leaves the first draw, number 1, as the latest.
            EXPECT_EQ(cell("SELECT MAX(DRAW_NO) FROM FE040DT"), "1");
        } else {
            EXPECT_EQ(prompts.lastText(), "추첨이 완료되었습니다,");
        }
    }
    // Only draw 2's rows remain, each carrying the accepted reason, so the redraw replaced draw
    // 1's winners.
    EXPECT_EQ(rows("SELECT DISTINCT DRAW_NO || '|' || REMARKS FROM FE040DT"), QStringList{"2|가나"});
    EXPECT_EQ(cell("SELECT REMARKS FROM FE040MS"), "가나");
    EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kRedraw);

    // A re-draw without a reason is refused by the procedure too.
    db::StoredProc p(db(), QStringLiteral("PR_FEI040MS_02"));
    p.setParam(QStringLiteral("ALOT_DATE"), QStringLiteral("20261216"));
    p.setParam(QStringLiteral("AITEM_CODE"), QStringLiteral("01"));
    // Called directly with a two-letter reason on a drawn day, the procedure itself raises a
    // database error.
    p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("ab"));
    db::Transaction t(db());
    EXPECT_THROW(p.exec(), db::DbError);
}

// Two workstations draw the same day at once: the one that waited for the
// other is told in words that the day is drawn (never the database's
// duplicate key), and the day keeps the first one's winners.
TEST_P(Fei040, TheLoserOfTwoSimultaneousDrawsIsToldTheDayIsDrawnInWords) {
    auto *s = open("20261216");
    // The base data are saved first, so the other connection's procedure finds its base row.
    QTest::mouseClick(s->bbt_BasicSave, Qt::LeftButton);
    ASSERT_EQ(cell("SELECT LOT_QTY FROM FE040MS"), "17");
    // The other thread counts down once it has drawn all three kinds but before it commits, or
    // when it fails, so the screen's draw starts while those rows are still uncommitted.
    std::latch drawn(1);
    QString otherFailure;
    std::thread other([&] {
        try {
            auto c = database().openAnother();
            db::Transaction t(*c, true);
            db::StoredProc p(*c, QStringLiteral("PR_FEI040MS_02"));
            // Calls the procedure once per kind, with the business, ticket series, points of sale
            // 65 to 69 and the four region groups. Parameters are cleared between kinds.
            for (const char *kind : {"01", "02", "03"}) {
                p.clearParams();
                const std::pair<const char *, const char *> values[] = {
                    {"ALOT_DATE", "20261216"}, {"AITEM_CODE", kind},         {"ALOT_UPJANG", "5001"},
                    {"ALOT_TICKET", "5099"},   {"ALOT_POS_NOS", "65,66,67,68,69"}, {"AREGION1", "01,02"},
                    {"AREGION2", "03"},        {"AREGION3", "04"},           {"AREGION4", "05"}};
                for (const auto &[name, value] : values)
                    p.setParam(QString::fromLatin1(name), QString::fromLatin1(value));
                p.exec();
            }
            drawn.count_down();
            // Holds the uncommitted draw for 300 ms, so the screen's draw has to wait on it and
            // only then meets the committed rows.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            t.commit();
        } catch (const std::exception &e) {
            otherFailure = QString::fromUtf8(e.what());
            drawn.count_down();
        }
    });
    drawn.wait();
    prompts.clear();
    QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton);
    other.join();
    // The other workstation's draw must itself have succeeded.
    ASSERT_EQ(otherFailure, QString());
    // The waiting draw gets the worded "already drawn" refusal with the day formatted, not the
    // database's duplicate-key error.
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다.\r\r에러내용:\r이미 추첨된 일자입니다: 2026-12-16. "
                                           "다시 조회하여 당첨 결과를 확인하십시오."});
    EXPECT_EQ(rows("SELECT DISTINCT DRAW_NO FROM FE040DT"), QStringList{"1"}) << "drawn once";
    // Ten rows are the other draw's 5 + 3 + 2 winners and nothing more.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FE040DT"), "10");
    EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kRedraw);
}

// The base data and the draw through every fault a COMMIT can meet on the
// engine: stored and told so, or told it cannot be known with what was
// typed still shown; the retry, the server back, stores nothing twice (a
// day drawn is refused in words, its winners as they were).
TEST_P(Fei040, ASaveWhoseCommitFailsIsToldWhatWasStoredAndItsRetryDrawsOnce) {
    TfrmFEI040 *s = nullptr;
    QString typed;
    // Replaces the screen with a fresh one opened on the day, which also takes its report request.
    auto reopen = [&] {
        delete window;
        window = nullptr;
        s = open("20261216");
    };
    test_support::FaultedSave base;
    base.name = "the base data";
    base.prepare = [&](int n) {
        reopen();
        // Each round types a different quantity, 5 plus the round number, so the stored snapshot
        // tells the rounds apart.
        typed = QString::number(5 + n);
        s->rgrGrid->editCell(0, 2, typed);
    };
    base.save = [&] { QTest::mouseClick(s->bbt_BasicSave, Qt::LeftButton); };
    // Reads through the given connection as "day:quantity" rows joined by commas.
    base.stored = [](db::Connection &c) {
        return customers_test::rowsOf(c, QStringLiteral("SELECT LOT_DATE || ':' || ITEM1_QTY FROM FE040MS"))
            .join(QLatin1Char(','));
    };
    base.toldSaved = [&](const QStringList &told) {
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));
    };
    // When the outcome cannot be known, the grid must still show what was typed.
    base.kept = [&] { EXPECT_EQ(s->rgrGrid->cell(0, 2), typed); };

    test_support::FaultedSave draw;
    draw.name = "the draw";
    draw.prepare = [&](int) {
        // Clears the winners before each round, so the draw is a first draw and the assertion on
        // the draw label holds.
        exec("DELETE FROM FE040DT");
        reopen();
        ASSERT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kDraw);
        typed = s->rgrGrid->cell(0, 2);
    };
    draw.save = [&] { QTest::mouseClick(s->bbt_LotSave, Qt::LeftButton); };
    draw.commitsBefore = 1;   // the base data, stored first
    // The snapshot is "rows/distinct draws", for example "10/1" after one complete draw.
    draw.stored = [](db::Connection &c) {
        return customers_test::cell(c, QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT DRAW_NO) FROM FE040DT "
                                                      "WHERE LOT_DATE = '20261216'"));
    };
    draw.toldSaved = [&](const QStringList &told) {
        EXPECT_EQ(told, QStringList{"추첨이 완료되었습니다,"});
        EXPECT_EQ(asked(), kReport + " /rp [20261216]");
        EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kRedraw);
    };
    draw.kept = [&] {
        EXPECT_EQ(s->rgrGrid->cell(0, 0), QStringLiteral("20261216"));
        EXPECT_EQ(s->rgrGrid->cell(0, 2), typed);
        // No report request means the winners report was not opened.
        EXPECT_EQ(server.requests().size(), 0) << "no winners shown";
    };
    // A retry after a commit that did land is refused as already drawn, and the button turns to
    // redraw.
    draw.retryTold = [&](const QStringList &told) {
        EXPECT_EQ(told, QStringList{"자료를 저장하지 못했습니다.\r\r에러내용:\r이미 추첨된 일자입니다: 2026-12-16. "
                                    "다시 조회하여 당첨 결과를 확인하십시오."});
        EXPECT_EQ(s->bbt_LotSave->text(), TfrmFEI040::kRedraw);
    };
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {base, draw},
                                         QStringLiteral("일자의 추첨 "));
}

PILO_DB_TEST_SUITE(Fei040);

} // namespace day_ski_test
