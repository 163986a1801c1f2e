// The settlement screen's contract and actual columns, its result remark and
// its event lookup, on the demo database and on scripted changes of it, both
// engines: the rows each grid shows, which panels stand and how high, what
// reached FA010DS, and a rebuild that fails in the middle of a search.
#include "db/transaction.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi010_settlement_panels.h"
#include "tests/settlement/fdi010_test_support.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/prompt_recorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <functional>

using settlement::PanelColumn;
using test_support::Engine;
using test_support::PromptRecorder;

namespace fdi010_panels_test {

using Rows = QList<QStringList>;

Rows rowsOf(const platform::Grid *g) {
    Rows out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->rowCells(r);
    return out;
}

// The titles of the shown panels, top to bottom, and whether each is as
// high as the column divided by their number.
QStringList shownPanels(const PanelColumn *col) {
    QStringList out;
    for (auto *p : col->panels())
        if (!p->isHidden())
            out << p->title->text();
    return out;
}

void expectEqualHeights(const PanelColumn *col) {
    const QStringList shown = shownPanels(col);
    if (shown.isEmpty())
        return;
    const int each = qRound(double(col->height()) / shown.size());
    int top = 0;
    for (auto *p : col->panels()) {
        if (p->isHidden())
            continue;
        EXPECT_EQ(p->height(), each) << p->title->text().toStdString();
        EXPECT_EQ(p->y(), top) << p->title->text().toStdString();
        top += each;
    }
}

// The shown panels of a column stand top to bottom without a gap. When
// each one's rows fit into an equal share, all are equally high (as the
// column divided by their number); otherwise they fill the column exactly,
// every panel shows at least its first row, and when all rows fit into the
// column every row is shown.
void expectPanelsPlaced(const PanelColumn *col) {
    QList<const settlement::SettlementPanel *> shown;
    for (auto *p : col->panels())
        if (!p->isHidden())
            shown << p;
    if (shown.isEmpty())
        return;
    const int each = qRound(double(col->height()) / shown.size());
    bool equalShowsAll = true;
    int need = 0, top = 0;
    for (auto *p : shown) {
        const int rows = p->grid->rowCount() * p->grid->rowHeight();
        const int overhead = p->height() - p->grid->view()->viewport()->height();
        equalShowsAll = equalShowsAll && overhead + rows <= each;
        need += overhead + rows;
        EXPECT_EQ(p->y(), top) << p->title->text().toStdString();
        top += p->height();
    }
    if (equalShowsAll) {
        for (auto *p : shown)
            EXPECT_EQ(p->height(), each) << p->title->text().toStdString();
        return;
    }
    EXPECT_EQ(top, col->height());
    for (auto *p : shown) {
        const int viewport = p->grid->view()->viewport()->height();
        EXPECT_GE(viewport, p->grid->rowHeight()) << p->title->text().toStdString();
        if (need <= col->height()) {
            EXPECT_GE(viewport, p->grid->rowCount() * p->grid->rowHeight()) << p->title->text().toStdString();
        }
    }
}

class Fdi010Panels : public fdi010_test::Fdi010Test {
protected:
    // Types the text into the memo key by key (Korean included).
    void type(const QString &text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, screen->Memo_Remarks, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // A click on the check box's square.
    void tick() {
        QTest::mouseClick(screen->Chk_Result, Qt::LeftButton, {}, QPoint(7, screen->Chk_Result->height() / 2));
    }
};

TEST_P(Fdi010Panels, TheDemoEventShowsEveryContractLineAndEachOutletsTakingsPerDay) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    ASSERT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();

    const QList<platform::Grid *> contract = screen->colContract->grids();
    // "객실료" is the line total: 40 rooms x 2 nights x 150,000; 2 x 2 x 400,000.
    EXPECT_EQ(rowsOf(contract[0]), (Rows{{"1", "", "호텔 본관", "20270707", "2", "40", "12000000"},
                                         {"2", "9926070015", "호텔 본관", "20270707", "2", "2", "1600000"}}));
    EXPECT_EQ(rowsOf(contract[1]), (Rows{{"1", "20270708", "0730", "동코스", "16", "2500000"}}));
    // Unit price times persons.
    EXPECT_EQ(rowsOf(contract[2]),
              (Rows{{"1", "20270707", "그랜드 연회장", "연회 뷔페", "50000", "125", "6250000"},
                    {"2", "20270708", "한식당", "한정식 B코스", "30000", "120", "3600000"}}));
    EXPECT_EQ(rowsOf(contract[3]), (Rows{{"1", "20270708", "커피숍(임대)", "커피 브레이크", "7000", "120", "840000"}}));
    EXPECT_EQ(rowsOf(contract[4]), (Rows{{"1", "20270708", "레저체험", "래프팅", "45000", "60", "2700000"},
                                         {"2", "20270709", "곤도라", "곤도라 왕복", "12000", "125", "1500000"}}));
    EXPECT_EQ(rowsOf(contract[5]), (Rows{{"1", "20270707", "1400", "1800", "벨타 1세미나실", "125", "1200000"}}));
    EXPECT_EQ(contract[5]->view()->model()->index(0, 2).data().toString(), "14:00");
    // 13,600,000 + 2,500,000 + 9,850,000 + 840,000 + 4,200,000 + 1,200,000.
    EXPECT_EQ(screen->nl_Contract->value(), 32190000);
    EXPECT_EQ(screen->nl_Contract->value(), settlement::settlementFigures(db(), eventNo).contractTotal);

    const QList<platform::Grid *> actual = screen->colActual->grids();
    // The grand hall's bill: its summary line 151 does not count again; the
    // counter's own payments (6001) stand in no panel.
    EXPECT_EQ(rowsOf(actual[2]), (Rows{{"20261212", "3002", "그랜드 연회장", "직영", "6600000", "1600000", "5000000"}}));
    EXPECT_EQ(rowsOf(actual[3]), (Rows{{"20261213", "4001", "커피숍(임대)", "임대", "60000", "60000", "0"},
                                       {"20261213", "4053", "라운지 바", "직영", "800000", "300000", "500000"},
                                       {"20261213", "4058", "스파", "직영", "400000", "0", "400000"}}));
    EXPECT_EQ(rowsOf(actual[6]), (Rows{{"20261213", "7001", "라엘관", "직영", "300000", "300000", "0"}}));
    EXPECT_FALSE(actual[3]->column(actual[3]->columnByName("DIRECT_MANAGE")).visible) << "임대여부 is hidden";

    EXPECT_EQ(shownPanels(screen->colContract),
              (QStringList{"객실", "골프장", "식음료", "부대", "스포츠", "판촉"}));
    EXPECT_EQ(shownPanels(screen->colActual), (QStringList{"식음료", "부대", "라엘관"}));
    expectPanelsPlaced(screen->colContract);
    expectPanelsPlaced(screen->colActual);

    // F8 empties every grid and hides every panel.
    QTest::keyClick(screen, Qt::Key_F8);
    EXPECT_TRUE(shownPanels(screen->colContract).isEmpty());
    EXPECT_TRUE(shownPanels(screen->colActual).isEmpty());
    for (auto *g : screen->colContract->grids() + screen->colActual->grids())
        EXPECT_EQ(g->rowCount(), 0);
}

TEST(Fdi010PanelHeights, WhereAnEqualShareWouldCutRowsThePanelsFollowTheirRows) {
    struct Case {
        const char *what;
        QList<int> overhead, rows;
        int total;
        QList<int> heights;
    };
    // Rows of 18 pixels, 40 pixels beside them.
    const Case cases[] = {
        {"all fit: each its rows and an equal part of the rest", {40, 40, 40}, {2, 1, 1}, 240, {92, 74, 74}},
        {"the rest does not divide evenly", {40, 40, 40}, {1, 1, 1}, 176, {59, 59, 58}},
        {"not all fit: a first row each, then one at a time to the fewest", {40, 40, 40}, {4, 1, 3}, 230,
         {95, 59, 76}},
        {"one panel of many rows", {40}, {10}, 100, {100}},
        {"not a row each: equal shares", {40, 40, 40}, {2, 2, 2}, 150, {50, 50, 50}},
    };
    for (const Case &c : cases) {
        const QList<int> h = settlement::sharedHeights(c.overhead, c.rows, 18, c.total);
        EXPECT_EQ(h, c.heights) << c.what;
        int sum = 0;
        for (int v : h)
            sum += v;
        EXPECT_EQ(sum, c.total) << c.what;
    }
}

TEST_P(Fdi010Panels, AtTheFramesSmallestSizeEveryLineOfAKindIsShown) {
    // The screen as high as the frame leaves it at 1024 x 746 (the window's
    // frame, the menu and the tab bar above it).
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    screen->resize(1024, 680);
    QCoreApplication::processEvents();
    // The walk-through's banquet: two room lines, one line of each other kind.
    db().execute(QStringLiteral("UPDATE FA013MS SET STATUS_CODE = 'N' WHERE EVENT_NO = '%1' AND KEY_SEQ = 2").arg(eventNo));
    search(eventNo);
    ASSERT_EQ(screen->colContract->grids()[0]->rowCount(), 2);
    ASSERT_EQ(shownPanels(screen->colContract).size(), 6);
    for (auto *p : screen->colContract->panels())
        EXPECT_GE(p->grid->view()->viewport()->height(), p->grid->rowCount() * p->grid->rowHeight())
            << p->title->text().toStdString();
    expectPanelsPlaced(screen->colContract);
    expectPanelsPlaced(screen->colActual);
    // A taller screen: equal shares show every row again.
    screen->resize(1024, 900);
    QCoreApplication::processEvents();
    expectEqualHeights(screen->colContract);
}

TEST_P(Fdi010Panels, PanelsWithoutRowsStandDownAndTheRestShareTheColumn) {
    struct Case {
        const char *what;
        QStringList sql;   // %1 is the event
        QStringList contractShown, actualShown;
        qint64 contractTotal;
    };
    const QList<Case> cases = {
        {"no golf and no seminar lines in force",
         {"UPDATE FA014MS SET STATUS_CODE = 'N' WHERE EVENT_NO = '%1'",
          "UPDATE FA012MS SET STATUS_CODE = 'N' WHERE EVENT_NO = '%1'"},
         {"객실", "식음료", "부대", "스포츠"},
         {"식음료", "부대", "라엘관"},
         32190000 - 2500000 - 1200000},
        {"an F&B line of 30,000 for 10 persons adds 300,000",
         {"INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, MENU_CODE, "
          "SALE_AMT, PERSON_CNT) VALUES ('%1', '1', 3, 'Y', '20270709', '3001', 'F1002', 30000, 10)"},
         {"객실", "골프장", "식음료", "부대", "스포츠", "판촉"},
         {"식음료", "부대", "라엘관"},
         32190000 + 300000},
        {"receipts at the hotel and the golf course, none at the hall",
         {"INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT, "
          "PAY_GUBUN) VALUES ('20261214', '1001', '01', 900, '150', 1, '%1', 700000, '0')",
          "INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT, "
          "PAY_GUBUN) VALUES ('20261214', '2001', '01', 901, '120', 1, '%1', 900000, '0')",
          "DELETE FROM FA040MS WHERE UPJANG_CODE = '7001'", "DELETE FROM FA050MS WHERE UPJANG_CODE = '7001'"},
         {"객실", "골프장", "식음료", "부대", "스포츠", "판촉"},
         {"객실", "골프장", "식음료", "부대"},
         32190000},
        {"a second admission outlet and a group charge at the counter stand in 기타 and 판촉",
         {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN, SORT_SEQ) "
          "VALUES ('7002', '워터파크', '70', 'Y', 'Y', 99)",
          "INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT, "
          "PAY_GUBUN) VALUES ('20261214', '7002', '01', 902, '150', 1, '%1', 50000, '0')",
          "INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, SALE_AMT, "
          "PAY_GUBUN) VALUES ('20261214', '6001', '01', 903, '150', 1, '%1', 7000, '0')"},
         {"객실", "골프장", "식음료", "부대", "스포츠", "판촉"},
         {"식음료", "부대", "판촉", "라엘관", "기타"},
         32190000},
        {"an event without any line or payment",
         {"DELETE FROM FA011MS WHERE EVENT_NO = '%1'", "DELETE FROM FA012MS WHERE EVENT_NO = '%1'",
          "DELETE FROM FA013MS WHERE EVENT_NO = '%1'", "DELETE FROM FA014MS WHERE EVENT_NO = '%1'",
          "DELETE FROM FA040MS WHERE EVENT_NO = '%1'", "DELETE FROM FA050MS WHERE EVENT_NO = '%1'"},
         {},
         {},
         0},
    };
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is undone with the transaction it runs in (the screen's
        // own saves nest in it).
        db::Transaction undo(db());
        for (const QString &sql : c.sql)
            db().execute(sql.contains(QLatin1String("%1")) ? sql.arg(eventNo) : sql);
        QTest::keyClick(screen, Qt::Key_F8);
        search(eventNo);
        EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
        EXPECT_EQ(shownPanels(screen->colContract), c.contractShown);
        EXPECT_EQ(shownPanels(screen->colActual), c.actualShown);
        EXPECT_EQ(screen->nl_Contract->value(), c.contractTotal);
        // Every outlet payment of the figures stands in one panel.
        qint64 direct = 0, credit = 0;
        for (const platform::Grid *g : screen->colActual->grids())
            for (int r = 0; r < g->rowCount(); ++r) {
                direct += g->cell(r, 5).toLongLong();
                credit += g->cell(r, 6).toLongLong();
            }
        EXPECT_EQ(direct, screen->nl_Direct->value());
        EXPECT_EQ(credit, screen->nl_Credit->value());
        expectPanelsPlaced(screen->colContract);
        expectPanelsPlaced(screen->colActual);
        prompts.clear();
    }
}

TEST_P(Fdi010Panels, TheRemarkIsStoredAsNameMethodMemoAndPrefillsFromTheWordAfterTheName) {
    // Names of two, three and four syllables: the memo always comes back from
    // the method on, whatever the name's length in bytes.
    const QStringList names = {QStringLiteral("홍길"), QStringLiteral("홍길동"), QStringLiteral("남궁민수")};
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    const QString stored = QStringLiteral("SELECT RESULT_REMARKS FROM FA010DS WHERE EVENT_NO = '%1'").arg(eventNo);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        prompts.clear();
        app::Running().LoginUserName = name;
        tick();
        ASSERT_FALSE(screen->panResult->isHidden());
        EXPECT_EQ(screen->edt_EmpName->text(), name);
        EXPECT_EQ(screen->cmb_Method->code(), "카드");
        // Choosing another method moves on to the memo.
        screen->cmb_Method->setFocus();
        QTest::keyClick(screen->cmb_Method, Qt::Key_Down);
        EXPECT_EQ(screen->cmb_Method->code(), "현금");
        EXPECT_EQ(QApplication::focusWidget(), screen->Memo_Remarks);
        screen->Memo_Remarks->clear();
        type(QStringLiteral("잔액 정산 완료"));
        QTest::mouseClick(screen->bbt_Result_Save, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
        EXPECT_EQ(cell(stored), name + " 현금 잔액 정산 완료");
        EXPECT_EQ(screen->Result_Remarks->toPlainText(), name + " 현금 잔액 정산 완료");
        EXPECT_TRUE(screen->panResult->isHidden());
        EXPECT_FALSE(screen->Chk_Result->isChecked());

        tick();
        EXPECT_EQ(screen->Memo_Remarks->toPlainText(), "현금 잔액 정산 완료");
        tick();
        EXPECT_TRUE(screen->panResult->isHidden()) << "clearing the tick hides the panel";
    }

    // Typing stops at 100 characters; the pre-fill stops at 100 bytes without
    // splitting a character ("카드 " is 5 bytes, then 47 syllables: 99).
    prompts.clear();
    tick();
    screen->Memo_Remarks->clear();
    type(QString(120, QChar(0xB611)));   // 똑
    EXPECT_EQ(screen->Memo_Remarks->toPlainText(), QString(100, QChar(0xB611)));
    QTest::mouseClick(screen->bbt_Result_Save, Qt::LeftButton);
    EXPECT_EQ(cell(stored), "남궁민수 카드 " + QString(100, QChar(0xB611)));
    tick();
    EXPECT_EQ(screen->Memo_Remarks->toPlainText(), "카드 " + QString(47, QChar(0xB611)));
    EXPECT_EQ(platform::cp949::byteLength(screen->Memo_Remarks->toPlainText()), 99);

    // A remark for an event not on file is refused: the box says so with the
    // server's words, nothing is written, the composed remark stays shown.
    QTest::keyClick(screen, Qt::Key_F8);
    search(QStringLiteral("4199999999"));
    prompts.clear();
    tick();
    type(QStringLiteral("메모"));
    QTest::mouseClick(screen->bbt_Result_Save, Qt::LeftButton);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(prompts.lastText().startsWith("자료를 저장하지 못했습니다.\n\n에러내용:\n")) << prompts.lastText().toStdString();
    EXPECT_GT(prompts.lastText().size(), QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n").size());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM FA010DS WHERE EVENT_NO = '4199999999'"), "0");
    EXPECT_EQ(screen->Result_Remarks->toPlainText(), "남궁민수 카드 메모");
}

TEST_P(Fdi010Panels, TheEventLookupOpensOnF1AndOnItsButtonAndPutsTheChosenNumberInTheField) {
    show();
    const QString other = cell("SELECT MAX(EVENT_NO) FROM FA010MS");
    ASSERT_NE(other, eventNo);
    struct Case {
        const char *how;
        std::function<void()> open;
        QString choose;
    };
    const QList<Case> cases = {
        {"F1 in the event field",
         [&] {
             screen->wedt_Event_No->setFocus();
             QTest::keyClick(screen->wedt_Event_No, Qt::Key_F1);
         },
         eventNo},
        {"the lookup button", [&] { QTest::mouseClick(screen->bbt_Event_No, Qt::LeftButton); }, other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        screen->wedt_Event_No->clear();
        lookup_driver::withLookup(c.open, [&](app::TfrmFAH010 &d) {
            EXPECT_EQ(d.title, "연회번호");
            // This lookup waits for the user's search: Enter with nothing typed.
            EXPECT_EQ(d.grdR_Help->rowCount(), 0);
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
            // Every contract, ordered by number, under the three titles.
            QStringList titles;
            for (int col = 0; col < d.grdR_Help->columnCount(); ++col)
                titles << d.grdR_Help->headerText(col);
            EXPECT_EQ(titles, (QStringList{"연회번호", "연회명", "단체번호"}));
            QStringList sorted = lookup_driver::codes(d.grdR_Help);
            EXPECT_EQ(sorted.size(), cell("SELECT COUNT(*) FROM FA010MS").toInt());
            QStringList copy = sorted;
            std::sort(copy.begin(), copy.end());
            EXPECT_EQ(sorted, copy);
            lookup_driver::choose(d, c.choose);
        });
        EXPECT_EQ(screen->wedt_Event_No->text(), c.choose);
        EXPECT_EQ(screen->lbl_Event_Name->text(),
                  cell(QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'").arg(c.choose)));
    }
}

TEST_P(Fdi010Panels, ARebuildThatFailsInASearchIsRolledBackToldAndTheSearchGoesOn) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    show();
    search(eventNo);
    const QString rows = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA060MS "
                                        "WHERE EVENT_NO = '%1'").arg(eventNo);
    const QString before = cell(rows);
    ASSERT_NE(before.left(2), "0/");
    // The settlement data can no longer be written: the rebuild deletes the
    // old rows and then fails on its first new one.
    if (engine() == Engine::Sqlite) {
        db().execute("CREATE TRIGGER FA060MS_REFUSE BEFORE INSERT ON FA060MS "
                     "BEGIN SELECT RAISE(ABORT, 'settlement data refused'); END");
    } else {
        db().execute("CREATE FUNCTION fa060ms_refuse() RETURNS trigger AS $$ BEGIN "
                     "RAISE EXCEPTION 'settlement data refused'; END $$ LANGUAGE plpgsql");
        db().execute("CREATE TRIGGER fa060ms_refuse BEFORE INSERT ON FA060MS FOR EACH ROW "
                     "EXECUTE FUNCTION fa060ms_refuse()");
    }
    QTest::keyClick(screen, Qt::Key_F8);
    prompts.clear();
    search(eventNo);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Info);
    EXPECT_EQ(prompts.lastText(), "자료를 저장하지 못했습니다");
    EXPECT_EQ(cell(rows), before) << "the old rows are back";
    EXPECT_FALSE(screen->isSearchMode());
    EXPECT_EQ(screen->header.value("Member_No")->text(), "4000100100");
    EXPECT_EQ(screen->nl_Remain->value(), 3900000);
    EXPECT_EQ(screen->nl_Contract->value(), 32190000);
    EXPECT_EQ(shownPanels(screen->colActual), (QStringList{"식음료", "부대", "라엘관"}));

    // The button (in search mode) alone does the same and nothing more.
    QTest::keyClick(screen, Qt::Key_F8);
    prompts.clear();
    QTest::mouseClick(screen->bbt_Date_Construct, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 저장하지 못했습니다"});
    EXPECT_EQ(cell(rows), before);
}

PILO_DB_TEST_SUITE(Fdi010Panels);

} // namespace fdi010_panels_test
