// "계약복사" and the "복사" buttons under the line grids, driven on the demo
// database: what the question said, what the grids show, and what the next
// save stored under which number, with the source contract left alone.
#include "contracts/fai010_revision.h"
#include "tests/contracts/fai010_demo_screen.h"

#include <QPlainTextEdit>

namespace fai010_copy_test {
using namespace fai010_demo_screen;
namespace col = contracts::fai010::col;

// The question asked by the contract copy button (BitBtn1), whether the answer is yes or no.
const QString kCopyQuestion = QStringLiteral("계약복사를 하시겠습니까?\r\n"
                                             "내용수정후 저장버튼을 누르시면 신규연회번호로 저장됩니다.");
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");

class Fai010CopyTest : public Fai010DemoScreenTest {
protected:
    void save() {
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    QString sql(const QString &text) { return scalar(db(), text); }
    // What of a contract a copy must never touch.
    QString sourceState(const QString &eventNo) {
        QStringList parts;
        for (const char *table : {"FA011MS", "FA014MS", "FA013MS", "FA012MS", "FA015MS", "FA100MS"})
            parts << sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EVENT_NO = '%2'").arg(QLatin1String(table), eventNo));
        parts << sql(QStringLiteral("SELECT ROW_VERSION || '/' || PRE_ACCEPT_AMT || '/' || CONFIRM_DATE || '/' || "
                                    "SAVE_CNT FROM FA010MS WHERE EVENT_NO = '%1'")
                         .arg(eventNo));
        parts << sql(QStringLiteral("SELECT RSV_NO FROM FA011MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 2").arg(eventNo));
        parts << sql(QStringLiteral("SELECT RSV_NO FROM FA014MS WHERE EVENT_NO = '%1'").arg(eventNo));
        return parts.join(QLatin1Char('|'));
    }
    // The answer is queued on the recorder before the click, because the question is asked while
    // click() is running.
    void copyContract(bool yes) {
        if (yes)
            recorder.answerYes();
        else
            recorder.answerNo();
        screen->BitBtn1->click();
        settle();
    }
};

} // namespace fai010_copy_test

using namespace fai010_copy_test;

TEST_P(Fai010CopyTest, LineCopyAppendsTheCurrentLinesValuesUnderTheNextNumber) {
    TfrmFAI010 *s = open(kApproved);
    struct Case {
        LineKind kind;
        // The highest column copied from the source line; columns after it are left empty, except
        // the revise column, which is set to "1".
        int lastCopied;   // "판매금액", seminar "인원수"
    };
    const Case cases[] = {{LineKind::Rooms, col::rooms::Amount},         {LineKind::Golf, col::golf::Amount},
                          {LineKind::FoodBeverage, col::outlet::Amount}, {LineKind::Ancillary, col::outlet::Amount},
                          {LineKind::Sports, col::outlet::Amount},       {LineKind::Seminar, col::seminar::Persons}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        page(c.kind);
        Grid *g = grid(c.kind);
        ASSERT_GT(g->rowCount(), 0);
        g->setCurrentRow(0);
        settle();
        const QStringList source = g->rowCells(0);
        const int before = g->rowCount();
        // The next number is the highest Seq plus one, not the row count, because stored numbers
        // may have gaps.
        int highest = 0;
        for (int r = 0; r < before; ++r)
            highest = qMax(highest, cell(c.kind, r, col::Seq).toInt());
        recorder.clear();
        s->copyButtons[int(c.kind)]->click();
        settle();
        EXPECT_TRUE(recorder.empty());
        ASSERT_EQ(g->rowCount(), before + 1);
        const QStringList copy = g->rowCells(before);
        EXPECT_EQ(copy.value(col::Seq), QString::number(highest + 1));
        // Checks every column from Use to the end. A column up to lastCopied repeats the source,
        // the kind's revise column is "1", and every other column is empty.
        for (int i = col::Use; i < copy.size(); ++i) {
            const QString expected = i <= c.lastCopied ? source.value(i)
                                     : i == contracts::fai010::reviseColumn(c.kind) ? QStringLiteral("1")
                                                                                     : QString();
            EXPECT_EQ(copy.value(i), expected) << "column " << i;
        }
        // The line being edited stays the current one, and so does its panel.
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(g->rowCells(0), source);
    }
}

TEST_P(Fai010CopyTest, CopiedLineTakesNoStoredNumberAndIsStored) {
    // Rooms lines 1, 2 and 5 are stored; line 5 is one the screen does not
    // list (its hotel is unknown), so only the stored numbers tell of it.
    exec(db(), QStringLiteral("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                              "ROOM_TYPE, MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, "
                              "CONFIRM, REVISE, U_EMP_NO, U_DATE) VALUES ('%1', 5, 'Y', '20270707', 1, '9999', '01', "
                              "'310', 1, 1000, 1000, 1000, 1000, '1', '0', '2024001', '20261210093000')")
                           .arg(kApproved));
    TfrmFAI010 *s = open(kApproved);
    page(LineKind::Rooms);
    Grid *g = grid(LineKind::Rooms);
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentRow(1);
    settle();
    const QString roomsShown = s->edt_Room_Cnt->text();
    s->copyButtons[int(LineKind::Rooms)]->click();
    settle();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(lastCell(LineKind::Rooms, col::Seq), QStringLiteral("6"));
    // The copy has no reservation number, and the edit panel still shows the line it showed
    // before.
    EXPECT_EQ(lastCell(LineKind::Rooms, col::rooms::RsvNo), QString());
    EXPECT_EQ(s->edt_Room_Cnt->text(), roomsShown);

    s->mem_Remarks->setPlainText(QStringLiteral("임원 객실 추가"));
    recorder.clear();
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(sql(QStringLiteral("SELECT ROOM_CNT || '/' || SALE_AMT_TOT || '/' || ROOM_TYPE || '/' || REVISE || '/' || "
                                 "COALESCE(RSV_NO, '-') FROM FA011MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 6")
                      .arg(kApproved)),
              QStringLiteral("2/1600000/03/1/-"));
}

// For every grid that has no rows on the awaiting contract, its copy button adds nothing and shows
// no box.
TEST_P(Fai010CopyTest, LineCopyUnderAnEmptyGridDoesNothing) {
    TfrmFAI010 *s = open(kAwaiting);
    for (LineKind kind : contracts::fai010::lineKinds()) {
        if (grid(kind)->rowCount() > 0)
            continue;
        page(kind);
        recorder.clear();
        s->copyButtons[int(kind)]->click();
        settle();
        EXPECT_EQ(grid(kind)->rowCount(), 0) << int(kind);
        EXPECT_TRUE(recorder.empty());
    }
}

TEST_P(Fai010CopyTest, NoLeavesTheContractAsItWas) {
    TfrmFAI010 *s = open(kApproved);
    const QString accepted = s->msk_Accept_Date->value();
    const QString confirmed = s->msk_Confirm_Date->value();
    const QString rsvNo = cell(LineKind::Rooms, 1, col::rooms::RsvNo);
    ASSERT_FALSE(rsvNo.isEmpty());
    recorder.clear();
    // Answering no keeps the number, the dates, the prepayment, the reservation number and loaded
    // version 1, so the screen still edits the stored source.
    copyContract(false);
    EXPECT_EQ(recorder.texts(), QStringList{kCopyQuestion});
    EXPECT_EQ(s->wedt_Event_No->text(), kApproved);
    EXPECT_EQ(s->msk_Accept_Date->value(), accepted);
    EXPECT_EQ(s->msk_Confirm_Date->value(), confirmed);
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 5000000);
    EXPECT_EQ(cell(LineKind::Rooms, 1, col::rooms::RsvNo), rsvNo);
    EXPECT_EQ(s->loadedVersion(), 1);
}

TEST_P(Fai010CopyTest, CopyIsSavedAsANewContractAndTheSourceStaysUntouched) {
    // The source starts tomorrow: saved itself by an ordinary employee it is
    // frozen, and it was approved, so a save of it asks for a REVISE text.
    exec(db(), QStringLiteral("UPDATE FA010MS SET DATE_FROM = '20261216', DATE_TO = '20261217' WHERE EVENT_NO = '%1'")
                   .arg(kApproved));
    TfrmFAI010 *s = open(kApproved);
    recorder.clear();
    save();
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts().at(0).startsWith(QStringLiteral("행사일자 2일전에는 수정할수 없습니다.")));
    // Snapshot of the source and the grid row counts, taken before the copy; lineCounts is later
    // indexed by int(kind).
    const QString before = sourceState(kApproved);
    QList<int> lineCounts;
    for (LineKind kind : contracts::fai010::lineKinds())
        lineCounts << grid(kind)->rowCount();

    recorder.clear();
    copyContract(true);
    EXPECT_EQ(recorder.texts(), QStringList{kCopyQuestion});
    // The new number is proposed on the screen before any save, and must differ from the source's
    // number.
    const QString proposal = s->wedt_Event_No->text();
    EXPECT_NE(proposal, kApproved);
    // The copy takes kToday's date as its accept date. It clears the confirm, change and cancel
    // dates, resets the save count to 1 and the prepayment to 0 so that the remaining amount
    // equals the total, and empties the password. Loaded version 0 marks the copy as unsaved.
    EXPECT_EQ(s->msk_Accept_Date->value(), QStringLiteral("20261215"));
    for (platform::TwMaskEdit *d : {s->msk_Confirm_Date, s->msk_Change_Date, s->msk_Cancel_Date})
        EXPECT_EQ(d->value(), QString()) << d->objectName().toStdString();
    EXPECT_EQ(s->edt_Save_Cnt->text(), QStringLiteral("1"));
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 0);
    EXPECT_EQ(s->edt_Remain_Amt->value(), s->edt_Contract_Tot_Amt->value());
    EXPECT_EQ(s->PassWord->text(), QString());
    EXPECT_EQ(s->loadedVersion(), 0);
    // Other header values stay as shown.
    EXPECT_EQ(s->wedt_Event_Name->text(), QStringLiteral("한빛전자 하계 워크숍"));
    EXPECT_EQ(s->mem_Remarks->toPlainText(), QStringLiteral("인원 확정, 세미나실 변경"));
    for (LineKind kind : contracts::fai010::lineKinds()) {
        // In every copied line the revise column is "1", and the two columns before it (업장확인 and
        // 확인자) are cleared.
        const int revise = contracts::fai010::reviseColumn(kind);
        for (int r = 0; r < grid(kind)->rowCount(); ++r) {
            EXPECT_EQ(cell(kind, r, revise), QStringLiteral("1")) << int(kind) << "/" << r;
            EXPECT_EQ(cell(kind, r, revise - 2), QString()) << int(kind) << "/" << r;   // 업장확인
            EXPECT_EQ(cell(kind, r, revise - 1), QString()) << int(kind) << "/" << r;   // 확인자
        }
    }
    // Reservation numbers and the rooms remark are cleared in the copy.
    EXPECT_EQ(cell(LineKind::Rooms, 1, col::rooms::RsvNo), QString());
    EXPECT_EQ(cell(LineKind::Rooms, 0, col::rooms::Remarks), QString());
    EXPECT_EQ(cell(LineKind::Golf, 0, col::golf::RsvNo), QString());
    // A food-and-beverage line keeps its own remark.
    EXPECT_EQ(cell(LineKind::FoodBeverage, 0, col::outlet::Remarks), QStringLiteral("환영 만찬"));

    // Every copied line is an unsaved line of the new contract.
    page(LineKind::FoodBeverage);
    grid(LineKind::FoodBeverage)->setCurrentRow(1);
    settle();
    recorder.clear();
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(grid(LineKind::FoodBeverage)->rowCount(), lineCounts[int(LineKind::FoodBeverage)] - 1);
    lineCounts[int(LineKind::FoodBeverage)] -= 1;

    // Saved by the same ordinary employee, untouched: neither frozen nor
    // asked for a REVISE text.
    recorder.clear();
    // The copy saves with only the success box, because the start-date and revise checks that
    // applied to the source do not stop it.
    save();
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    const QString stored = s->wedt_Event_No->text();
    EXPECT_EQ(stored, proposal);
    // The new header stores no prepayment or approval values, save count 1 and the copied event
    // name.
    EXPECT_EQ(sql(QStringLiteral("SELECT COALESCE(PRE_ACCEPT_AMT, 0) || '/' || COALESCE(CONFIRM_DATE, '-') || '/' || "
                                 "COALESCE(CANCEL_DATE, '-') || '/' || COALESCE(MID_CONFIRM_NO, '-') || '/' || "
                                 "COALESCE(MARKET_CONFIRM_EMP, '-') || '/' || COALESCE(CONFIRM_EMP_NO, '-') || '/' || "
                                 "SAVE_CNT || '/' || EVENT_NAME FROM FA010MS WHERE EVENT_NO = '%1'")
                      .arg(stored)),
              QStringLiteral("0/-/-/-/-/-/1/한빛전자 하계 워크숍"));
    // FA013MS holds three kinds of lines, told apart by FUNC_CODE 1, 2 and 3; the other kinds each
    // have a table of their own.
    const struct {
        const char *table;
        const char *where;
        LineKind kind;
    } tables[] = {{"FA011MS", "1 = 1", LineKind::Rooms},           {"FA014MS", "1 = 1", LineKind::Golf},
                  {"FA013MS", "FUNC_CODE = '1'", LineKind::FoodBeverage},
                  {"FA013MS", "FUNC_CODE = '2'", LineKind::Ancillary}, {"FA013MS", "FUNC_CODE = '3'", LineKind::Sports},
                  {"FA012MS", "1 = 1", LineKind::Seminar}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.table);
        const QString where = QStringLiteral("FROM %1 WHERE EVENT_NO = '%2' AND %3")
                                  .arg(QLatin1String(t.table), stored, QLatin1String(t.where));
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) ") + where), QString::number(lineCounts[int(t.kind)]));
        // Every stored line of the copy must have REVISE '1' and CONFIRM '3'.
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) ") + where + QStringLiteral(" AND (REVISE <> '1' OR CONFIRM <> '3')")),
                  QStringLiteral("0"));
    }
    // No rooms or golf line of the copy stores a reservation number.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = '%1' AND RSV_NO IS NOT NULL").arg(stored)),
              QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM FA014MS WHERE EVENT_NO = '%1' AND RSV_NO IS NOT NULL").arg(stored)),
              QStringLiteral("0"));
    // The source never changed, and reloads as it was.
    EXPECT_EQ(sourceState(kApproved), before);
    // Cancelling and then pressing F3 on the source number reloads the source, which must still
    // show its prepayment and its reservation number.
    s->bbtCancel->click();
    settle();
    s->wedt_Event_No->setText(kApproved);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_EQ(s->edt_Pre_Accept_Amt->value(), 5000000);
    EXPECT_FALSE(cell(LineKind::Rooms, 1, col::rooms::RsvNo).isEmpty());
}

PILO_DB_TEST_SUITE(Fai010CopyTest);
