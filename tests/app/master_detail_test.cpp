// The master/detail list template: columns bound by position at the first
// search, the record counter in the footer, the detail rows of the current
// row, the sort order of up to three clicked columns, and a database error
// shown rather than looking like an empty result.
#include "app/fzs040_master_detail.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "tests/app/bases_fixture.h"
#include "tests/app/sample_list_screen.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

using test_support::PromptRecorder;
namespace cols = platform::cols;

namespace master_detail_test {

// Columns without field names, one more than the query has fields.
class TfrmFXS993 : public app::TfrmFZS040 {
public:
    // Gives the grid five columns with empty field names while the query yields four fields
    // (EVENT_NO, GROUP_NAME, PERSONS, RATED), so the base can only bind by position and the fifth
    // column, 비고, is left without a field.
    TfrmFXS993() {
        setObjectName(QStringLiteral("frmFXS993"));
        setWindowTitle(QStringLiteral("인원별 매출"));
        rgrGrid->setColumns({cols::Integer({}, "번호", 60), cols::Text({}, "단체명", 120),
                             cols::Integer({}, "인원", 50), cols::Float({}, "환산액", 100),
                             cols::Text({}, "비고", 80)});
        rgrSub->setColumns({cols::Integer({}, "번호", 60), cols::Text({}, "단체명", 120)});
        // The :aMost cap on EVENT_NO is set from most by bbtSearchClick before every search, so a
        // test changes the size of the result by changing most before it clicks Search.
        qryQuery().setSql(QStringLiteral("SELECT EVENT_NO, GROUP_NAME, PERSONS,\n"
                                         "  CAST(SALE_AMT AS DOUBLE PRECISION) * 1.5 AS RATED\n"
                                         "FROM ZT_LIST_SALE WHERE EVENT_NO <= :aMost"));
    }
    // Only the detail test calls this, before ensureCreated; the other tests leave qrySub without
    // SQL. That test shows :PERSONS receiving the PERSONS of the current master row: row 0 (one
    // person) gives the events 1, 51 and 101.
    void withDetail() {
        qrySub().setSql(QStringLiteral("SELECT EVENT_NO, GROUP_NAME FROM ZT_LIST_SALE "
                                       "WHERE PERSONS = :PERSONS ORDER BY EVENT_NO"));
    }
    // The parameter is set before the base handler because the base runs the query; a value set
    // afterwards would only reach the next search.
    void bbtSearchClick() override {
        qryQuery().setParam(QStringLiteral("aMost"), most);
        TfrmFZS040::bbtSearchClick();
    }
    // Counts after the base handler returns, so previews tells how often the preview handler ran,
    // whether from the Print button or from F11.
    void bbtPreviewClick() override {
        TfrmFZS040::bbtPreviewClick();
        ++previews;
    }
    // The 250 matches the 250 rows created by the first test, so an F3 search there covers the
    // whole table.
    int most = 250;
    int previews = 0;
};

// Parameterised over the database engines. SetUp installs the fixture's connection as the
// application's database, and TearDown clears it before the base fixture tears the database down.
class MasterDetail : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        app::InstallDb(&db());
    }
    void TearDown() override {
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    // Clicks 5 pixels right of the section's left edge, at half the header's height, so the click
    // lands on that column's title and not on the border of the column before it.
    static void clickTitle(platform::Grid *g, int column) {
        QHeaderView *h = g->view()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    // scope is declared after prompts, so it is built after the recorder and destroyed before it;
    // every message box raised during a test is recorded instead of shown.
    PromptRecorder prompts;
    PromptRecorder::Scope scope{prompts};
};

TEST_P(MasterDetail, BindsByPositionAndCountsRecords) {
    sample::createSaleTable(250);
    TfrmFXS993 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    // F3 runs the search in the same way as the Search button.
    QTest::keyClick(&s, Qt::Key_F3);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_TRUE(s.masterBound());
    EXPECT_EQ(s.fieldNames().size(), 4);
    // Only the first packet of 30 rows is fetched, out of 250.
    EXPECT_EQ(s.rgrGrid->rowCount(), 30);   // one packet
    EXPECT_EQ(s.rgrGrid->cell(0, 1), QStringLiteral("단체1"));
    EXPECT_EQ(s.rgrGrid->cell(0, 4), QString());   // no fifth field: unbound
    // The Float column gets the format "0,": thousands grouping, no decimals, so 15000.0 is shown
    // as 15,000.
    EXPECT_EQ(s.rgrGrid->column(3).format, QStringLiteral("0,"));
    EXPECT_EQ(s.displayedText(9, 3), QStringLiteral("15,000"));   // 10000 * 1.5
    // Away from the last record, the footer title shows the one-based current record number and
    // the count cell is empty.
    EXPECT_EQ(s.rgrGrid->footerTitle(), QStringLiteral("1"));
    EXPECT_EQ(s.rgrGrid->footerText(0), QString());

    // Going to the last record fetches the whole result; currentRecord is zero-based (249 of 250),
    // and the footer changes to "Cnt: " with the total in column 0.
    QTest::mouseClick(s.sbtLast, Qt::LeftButton);
    EXPECT_EQ(s.currentRecord(), 249);
    EXPECT_EQ(s.rgrGrid->footerTitle(), QStringLiteral("Cnt: "));
    EXPECT_EQ(s.rgrGrid->footerText(0), QStringLiteral("250"));
    // Leaving the last record puts the record number (249, one-based) back into the title and
    // clears the count.
    QTest::mouseClick(s.sbtPrior, Qt::LeftButton);
    EXPECT_EQ(s.rgrGrid->footerTitle(), QStringLiteral("249"));
    EXPECT_EQ(s.rgrGrid->footerText(0), QString());

    // A second search keeps one placeholder line.
    const QString sql = s.qryQuery().sql();
    // After the first search the SQL ends in a placeholder line "\n " that later holds an ORDER
    // BY. A second search must reuse that line, not append another, so the text stays equal.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("\n ")));
    s.most = 5;
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s.qryQuery().sql(), sql);
    // With most = 5, five rows come back: fewer than one packet.
    EXPECT_EQ(s.rgrGrid->rowCount(), 5);

    // Nothing found.
    s.most = 0;
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    // "메세지" is the status shown for an empty result; DatabaseErrorIsShownNotAnEmptyResult checks
    // that an error does not show it.
    EXPECT_EQ(s.statusMessage(), QStringLiteral("메세지"));

    // The Print button runs the preview handler, and F11 follows it.
    QTest::mouseClick(s.bbtPrint, Qt::LeftButton);
    QTest::keyClick(&s, Qt::Key_F11);
    EXPECT_EQ(s.previews, 2);
    // With the Print button disabled, F11 no longer reaches the preview handler, so the count
    // stays at 2.
    s.bbtPrint->setEnabled(false);
    QTest::keyClick(&s, Qt::Key_F11);
    EXPECT_EQ(s.previews, 2);
}

// With 60 rows, PERSONS is EVENT_NO % 50, so the values run from 0 (event 50) to 49, and 50 never
// occurs.
TEST_P(MasterDetail, SortsByUpToThreeClickedColumns) {
    sample::createSaleTable(60);
    TfrmFXS993 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    s.most = 60;
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    clickTitle(s.rgrGrid, 2);   // PERSONS: 50 (no 50) sorts first with 0
    // The key is the field's one-based position in the select list (PERSONS is third), written on
    // the placeholder line.
    EXPECT_TRUE(s.qryQuery().sql().endsWith(QStringLiteral("\nORDER BY 3 ")))
        << s.qryQuery().sql().toStdString();
    EXPECT_EQ(s.rgrGrid->cell(0, 2), QStringLiteral("0"));
    clickTitle(s.rgrGrid, 1);
    clickTitle(s.rgrGrid, 0);
    EXPECT_EQ(s.sortFields().size(), 3);
    const QString threeKeys = s.qryQuery().sql();
    // The three keys share the last line, joined by ", ".
    EXPECT_TRUE(threeKeys.section(QLatin1Char('\n'), -1).contains(QStringLiteral(", ")));
    // A fourth column is refused with the message, nothing changes.
    clickTitle(s.rgrGrid, 3);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("정렬선택은 3개까지 가능합니다.")});
    EXPECT_EQ(s.qryQuery().sql(), threeKeys);
    EXPECT_EQ(s.rgrGrid->sortMark(3), platform::SortMark::None);
    // A second click reverses a column, a third takes it out again.
    clickTitle(s.rgrGrid, 2);
    EXPECT_EQ(s.sortFields().size(), 3);
    EXPECT_EQ(s.rgrGrid->sortMark(2), platform::SortMark::Descending);
    EXPECT_EQ(s.rgrGrid->cell(0, 2), QStringLiteral("49"));
    // A third click removes the key, which leaves the name and then the number, in the order they
    // were clicked. The name sorts as text, so 단체10 comes right after 단체1.
    clickTitle(s.rgrGrid, 2);
    EXPECT_EQ(s.sortFields().size(), 2);
    EXPECT_EQ(s.rgrGrid->sortMark(2), platform::SortMark::None);
    EXPECT_EQ(s.rgrGrid->cell(0, 1), QStringLiteral("단체1"));   // by name: 단체1, 단체10, ...
    EXPECT_EQ(s.rgrGrid->cell(1, 1), QStringLiteral("단체10"));
    // Still one prompt: none of the later clicks was refused.
    EXPECT_EQ(prompts.texts().size(), 1);
}

// A screen whose own SQL text ends in an ORDER BY.
class TfrmFXS994 : public app::TfrmFZS040 {
public:
    // The screen's own SQL ends in ORDER BY EVENT_NO DESC followed by a semicolon, and it has a
    // quoted alias with a space. Clicked sort keys must work together with that ending instead of
    // adding a second ORDER BY.
    TfrmFXS994() {
        setObjectName(QStringLiteral("frmFXS994"));
        rgrGrid->setColumns({cols::Integer({}, "번호", 60), cols::Text({}, "단체명", 120),
                             cols::Integer({}, "인원", 50)});
        qryQuery().setSql(QStringLiteral("SELECT EVENT_NO, GROUP_NAME, PERSONS AS \"인원 수\"\n"
                                         "FROM ZT_LIST_SALE WHERE EVENT_NO <= :aMost\n"
                                         "ORDER BY EVENT_NO DESC;"));
    }
    void bbtSearchClick() override {
        qryQuery().setParam(QStringLiteral("aMost"), 60);
        TfrmFZS040::bbtSearchClick();
    }
};

// Every record of the result as (event number, persons), read to the end.
QList<QPair<int, int>> allRows(TfrmFXS994 &s) {
    // Going to the last record first makes the grid fetch every row, so the rows read below are
    // not just the first packet.
    QTest::mouseClick(s.sbtLast, Qt::LeftButton);
    QList<QPair<int, int>> out;
    for (int r = 0; r < s.rgrGrid->rowCount(); ++r)
        out.append({s.rgrGrid->cell(r, 0).toInt(), s.rgrGrid->cell(r, 2).toInt()});
    return out;
}

// The rows 1..60 of the sale table (persons = number % 50) in the order:
// persons ascending or descending, then the screen's own order (number
// descending).
QList<QPair<int, int>> expectedRows(int personsOrder) {
    // Builds events 60 down to 1 (the screen's own order), then sorts stably by persons, so equal
    // persons keep the number descending. With order 1 the list starts (50,0), (51,1), (1,1),
    // (52,2). With order 0 the comparator is always false and the built order stays.
    QList<QPair<int, int>> out;
    for (int no = 60; no >= 1; --no)
        out.append({no, no % 50});
    std::stable_sort(out.begin(), out.end(), [personsOrder](const QPair<int, int> &a, const QPair<int, int> &b) {
        return personsOrder > 0 ? a.second < b.second : personsOrder < 0 ? a.second > b.second : false;
    });
    return out;
}

// The expected rows show that a clicked key comes ahead of the statement's own ORDER BY, which
// then only breaks ties.
TEST_P(MasterDetail, SortOnAStatementEndingInOrderByStaysValidThroughSearches) {
    sample::createSaleTable(60);
    TfrmFXS994 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    // The SQL is captured before any search, and every step must leave baseSql equal to it, so
    // sort keys never pile up in the stored text.
    const QString base = s.qryQuery().sql();
    QTest::keyClick(&s, Qt::Key_F3);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_EQ(allRows(s), expectedRows(0));

    struct Step {
        bool click;   // a click on the persons title, else a search
        platform::SortMark mark;
        int order;
    };
    // Clicks run the persons column through ascending, descending and none; each search in between
    // must keep both the mark and the row order.
    const QList<Step> steps = {{true, platform::SortMark::Ascending, 1},   {false, platform::SortMark::Ascending, 1},
                               {true, platform::SortMark::Descending, -1}, {false, platform::SortMark::Descending, -1},
                               {false, platform::SortMark::Descending, -1}, {true, platform::SortMark::None, 0},
                               {false, platform::SortMark::None, 0}};
    for (int i = 0; i < steps.size(); ++i) {
        // The trace shows the SQL as it was before the step.
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << s.qryQuery().sql().toStdString());
        if (steps[i].click)
            clickTitle(s.rgrGrid, 2);
        else
            QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
        ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
        EXPECT_EQ(s.rgrGrid->sortMark(2), steps[i].mark);
        EXPECT_EQ(allRows(s), expectedRows(steps[i].order));
        EXPECT_EQ(s.baseSql(), base);
    }
}

// After one working sort on persons, a sort on the name column is made to fail. The mark, the key
// list and the next search must all stay with the last order that worked.
TEST_P(MasterDetail, AFailedSortKeepsTheOrderThatWorkedAndTheScreenUsable) {
    sample::createSaleTable(60);
    TfrmFXS994 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    clickTitle(s.rgrGrid, 2);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // The grid holds every row before the table is dropped.
    QTest::mouseClick(s.sbtLast, Qt::LeftButton);   // the whole result read

    // Dropping the table through the installed connection makes the query of the next sort fail.
    db::Query(app::Db(), QStringLiteral("DROP TABLE ZT_LIST_SALE")).exec();
    clickTitle(s.rgrGrid, 1);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
    // The failed column gets no mark, and persons keeps its ascending mark and stays the only key.
    EXPECT_EQ(s.rgrGrid->sortMark(1), platform::SortMark::None);
    EXPECT_EQ(s.rgrGrid->sortMark(2), platform::SortMark::Ascending);
    EXPECT_EQ(s.sortFields().size(), 1);

    // The table is back: the next search runs, sorted as the marks show.
    prompts.clear();
    sample::createSaleTable(60);
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // After the table comes back, a plain search applies the surviving persons key ahead of the
    // screen's own order.
    EXPECT_EQ(allRows(s), expectedRows(1));
}

// Trailing semicolons and whitespace are dropped. LIMIT and OFFSET go to tail even when there is
// no ORDER BY. An ORDER BY inside parentheses, a quoted string, a quoted name or a comment is not
// taken. Only the one closing a UNION is split off. A doubled quote stays inside its string, and
// any run of whitespace may separate ORDER and BY.
TEST(SplitOrderBy, FindsTheLastOrderByOutsideParenthesesStringsAndComments) {
    struct Case {
        QString sql, head, keys, tail;
    };
    const QList<Case> cases = {
        {"SELECT A FROM T", "SELECT A FROM T", "", ""},
        {"SELECT A FROM T\nORDER BY A DESC, B ;\n", "SELECT A FROM T", "A DESC, B", ""},
        {"select a from t order by a limit 10 offset 5", "select a from t", "a", "limit 10 offset 5"},
        {"SELECT A FROM T LIMIT 3", "SELECT A FROM T", "", "LIMIT 3"},
        {"SELECT A, ROW_NUMBER() OVER (ORDER BY B) FROM (SELECT * FROM T ORDER BY C) X",
         "SELECT A, ROW_NUMBER() OVER (ORDER BY B) FROM (SELECT * FROM T ORDER BY C) X", "", ""},
        {"SELECT 'x ORDER BY y' AS \"ORDER BY\" FROM T -- ORDER BY z\n/* ORDER BY w */",
         "SELECT 'x ORDER BY y' AS \"ORDER BY\" FROM T -- ORDER BY z\n/* ORDER BY w */", "", ""},
        {"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1", "SELECT A FROM T UNION SELECT B FROM U", "1", ""},
        {"SELECT 'it''s' FROM T ORDER  BY\tA", "SELECT 'it''s' FROM T", "A", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const app::SqlOrderParts p = app::SplitOrderBy(c.sql);
        EXPECT_EQ(p.head, c.head);
        EXPECT_EQ(p.keys, c.keys);
        EXPECT_EQ(p.tail, c.tail);
    }
}

// 120 rows, so each persons value from 1 to 19 occurs three times: the master row's event and the
// events 50 and 100 after it.
TEST_P(MasterDetail, DetailRowsFollowTheCurrentRow) {
    sample::createSaleTable(120);
    TfrmFXS993 s;
    s.withDetail();
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // Row 0 is event 1 with 1 person: events 1, 51, 101.
    EXPECT_TRUE(s.detailBound());
    ASSERT_EQ(s.rgrSub->rowCount(), 3);
    EXPECT_EQ(s.rgrSub->cell(2, 1), QStringLiteral("단체101"));
    // The next master row is event 2, so the detail reloads with events 2, 52 and 102.
    QTest::mouseClick(s.sbtNext, Qt::LeftButton);
    ASSERT_EQ(s.rgrSub->rowCount(), 3);
    EXPECT_EQ(s.rgrSub->cell(0, 0), QStringLiteral("2"));
    // Like the master grid, the detail footer shows the count only on the last record.
    s.rgrSub->last();
    EXPECT_EQ(s.rgrSub->footerTitle(), QStringLiteral("Cnt: "));
    EXPECT_EQ(s.rgrSub->footerText(0), QStringLiteral("3"));
}

TEST_P(MasterDetail, DatabaseErrorIsShownNotAnEmptyResult) {
    // No table is created, so the search's query fails in the database.
    TfrmFXS993 s;   // no table
    s.ensureCreated();
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
    // The failure raises exactly one error box and does not show the empty-result status.
    EXPECT_NE(s.statusMessage(), QStringLiteral("메세지"));
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
}

// Instantiates the parameterised MasterDetail tests; without it the TEST_P cases above would not
// run.
PILO_DB_TEST_SUITE(MasterDetail);

} // namespace master_detail_test
