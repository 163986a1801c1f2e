// The contract screen's line editor driven with keys against the demo
// database: lines of each kind added, typed through their panels and
// removed; prices and amounts; revise codes; the use flag; the date rules;
// the room block and the gondola checks; the seminar board.
#include "tests/contracts/fai010_demo_screen.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/qstring_print.h"
#include "tests/support/typing.h"

namespace fai010_line_editor_test {
using namespace fai010_demo_screen;
class Fai010LineEditorTest : public Fai010DemoScreenTest {
protected:
    // The window system gives the screen back its activation after a dialog.
    void backFromTheDialog() {
        QApplication::setActiveWindow(screen);
        settle();
    }
};
} // namespace fai010_line_editor_test

using namespace fai010_line_editor_test;
using namespace lookup_driver;

TEST_P(Fai010LineEditorTest, RoomsLineTypedThroughItsPanelGetsItsPriceAndAmount) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Rooms);
    ASSERT_EQ(grid(LineKind::Rooms)->rowCount(), 0);
    pressKey(Qt::Key_F7);
    ASSERT_EQ(grid(LineKind::Rooms)->rowCount(), 1);
    EXPECT_EQ(lastCell(LineKind::Rooms, 0), QStringLiteral("1"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 1), QStringLiteral("Y"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 18), QStringLiteral("1"));
    // The new line starts at the event's first day, with the focus in its date.
    EXPECT_EQ(s->edt_Checkin_Date->value(), QStringLiteral("20270318"));
    EXPECT_TRUE(s->edt_Checkin_Date->hasFocus());
    leave(s->edt_Checkin_Date);
    EXPECT_EQ(lastCell(LineKind::Rooms, 2), QStringLiteral("20270318"));

    type(s->edt_Hotel_Gubun, QStringLiteral("1001"));
    EXPECT_EQ(s->wlbl_Hotel_Gubun->text(), QStringLiteral("호텔 본관"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 4), QStringLiteral("1001"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 5), QStringLiteral("호텔 본관"));
    // The first line of a contract starts as "일반", the guest type is not chosen.
    EXPECT_EQ(s->cmb_Gubun->currentIndex(), 0);
    EXPECT_EQ(lastCell(LineKind::Rooms, 8), QStringLiteral("일반"));
    type(s->edt_Hotel_Type, QStringLiteral("01"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 7), QStringLiteral("스탠다드"));
    // The list rate of the room reaches the field; the line takes it when the field is left.
    EXPECT_EQ(s->edt_Hotel_Normal_Amt->value(), 180000);
    passThrough(s->edt_Hotel_Normal_Amt);
    EXPECT_EQ(lastCell(LineKind::Rooms, 10), QStringLiteral("180000"));

    type(s->edt_Night, QStringLiteral("2"));
    type(s->edt_Room_Cnt, QStringLiteral("3"));
    type(s->edt_Hotel_Sale_Amt, QStringLiteral("150000"));
    // The weekend price follows the weekday price while it is 0.
    EXPECT_EQ(s->edt_Hotel_Sale_Amt_Weekend->value(), 150000);
    EXPECT_EQ(lastCell(LineKind::Rooms, 13), QStringLiteral("900000"));
    type(s->edt_Hotel_Sale_Amt_Weekend, QStringLiteral("170000"));
    // Thursday at the weekday price, Friday at the weekend price, three rooms.
    EXPECT_EQ(lastCell(LineKind::Rooms, 12), QStringLiteral("170000"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 13), QStringLiteral("960000"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 18), QStringLiteral("1"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();

    // A line appended next starts as "일반" too, whatever the panel showed
    // (the room count typed while both sale prices were 0 turned it "가이드").
    EXPECT_EQ(s->cmb_Gubun->currentIndex(), 2);
    s->cmb_Gubun->setCurrentIndex(1);
    pressKey(Qt::Key_F7);
    EXPECT_EQ(s->cmb_Gubun->currentIndex(), 0);
    passThrough(s->cmb_Gubun);
    EXPECT_EQ(lastCell(LineKind::Rooms, 8), QStringLiteral("일반"));
    pressKey(Qt::Key_F6);
    ASSERT_EQ(grid(LineKind::Rooms)->rowCount(), 1);

    // Both sale prices 0: the guest type turns "가이드".
    type(s->edt_Hotel_Sale_Amt, QStringLiteral("0"));
    type(s->edt_Hotel_Sale_Amt_Weekend, QStringLiteral("0"));
    EXPECT_EQ(s->cmb_Gubun->currentIndex(), 2);
    EXPECT_EQ(lastCell(LineKind::Rooms, 8), QStringLiteral("가이드"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 13), QStringLiteral("0"));

    // The overview shows the kinds with lines, with their lines.
    s->pgc_Main->setCurrentIndex(0);
    settle();
    EXPECT_FALSE(s->overviewPanels[int(LineKind::Rooms)]->isHidden());
    EXPECT_TRUE(s->overviewPanels[int(LineKind::FoodBeverage)]->isHidden());
    EXPECT_FALSE(s->overviewPanels[int(LineKind::Golf)]->isHidden());
    EXPECT_EQ(s->overviewGrid(LineKind::Rooms)->rowCount(), 1);
    EXPECT_EQ(s->overviewGrid(LineKind::Golf)->rowCount(), 2);
    EXPECT_EQ(s->overviewGrid(LineKind::Golf)->footerDisplayText(14), QStringLiteral("1,240,000"));
    EXPECT_EQ(s->overviewGrid(LineKind::Ancillary)->footerDisplayText(11), QStringLiteral("1,000,000"));
}

TEST_P(Fai010LineEditorTest, TheHeaderTotalFollowsEveryLineAsItIsTypedAndEveryRoomLineFetchesItsPrice) {
    // The stored total, then two room lines and a food line typed.
    TfrmFAI010 *s = open(kAwaiting);
    const qint64 stored = s->edt_Contract_Tot_Amt->value();
    ASSERT_GT(stored, 0);
    page(LineKind::Rooms);
    qint64 expected = stored;
    for (int line = 0; line < 2; ++line) {
        pressKey(Qt::Key_F7);
        leave(s->edt_Checkin_Date);
        type(s->edt_Hotel_Gubun, QStringLiteral("1001"));
        type(s->edt_Hotel_Type, QStringLiteral("01"));
        // Each line's normal price is fetched, the first one's as the second's.
        EXPECT_EQ(s->edt_Hotel_Normal_Amt->value(), 180000) << "line " << line + 1;
        EXPECT_EQ(lastCell(LineKind::Rooms, 10), QStringLiteral("180000")) << "line " << line + 1;
        EXPECT_EQ(lastCell(LineKind::Rooms, 8), QStringLiteral("일반"));
        type(s->edt_Hotel_Sale_Amt, QStringLiteral("100000"));
        type(s->edt_Night, QStringLiteral("1"));
        type(s->edt_Room_Cnt, QStringLiteral("2"));
        // Thursday 2027-03-18, one night, two rooms: the header follows at once.
        expected += 200000;
        EXPECT_EQ(lastCell(LineKind::Rooms, 13), QStringLiteral("200000"));
        EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), expected) << "line " << line + 1;
        EXPECT_EQ(s->edt_Remain_Amt->value(), expected - s->edt_Pre_Accept_Amt->value());
    }
    EXPECT_EQ(lastCell(LineKind::Rooms, 8), QStringLiteral("일반"));
    // A changed figure moves the total by the difference, and an outlet line
    // counts its unit price times its persons.
    type(s->edt_Room_Cnt, QStringLiteral("3"));
    expected += 100000;
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), expected);
    page(LineKind::FoodBeverage);
    pressKey(Qt::Key_F7);
    leave(s->fb.useDate);
    type(s->fb.upjang, QStringLiteral("3001"));
    type(s->fb.menu, QStringLiteral("F1001"));
    type(s->fb.saleAmt, QStringLiteral("25000"));
    type(s->fb.personCnt, QStringLiteral("40"));
    expected += 1000000;
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), expected);
    // Removing a line takes its amount off.
    pressKey(Qt::Key_F6);
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), expected - 1000000);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Fai010LineEditorTest, GolfAndOutletAmountsAndTheMenuPrice) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Golf);
    pressKey(Qt::Key_F7);
    ASSERT_EQ(grid(LineKind::Golf)->rowCount(), 3);
    EXPECT_EQ(lastCell(LineKind::Golf, 0), QStringLiteral("3"));
    EXPECT_EQ(lastCell(LineKind::Golf, 4), QStringLiteral("00"));
    leave(s->edt_Golf_Admit_Date);
    type(s->edt_Tup_Time, QStringLiteral("0730"));
    EXPECT_EQ(lastCell(LineKind::Golf, 3), QStringLiteral("0730"));
    type(s->edt_Golf_Course, QStringLiteral("001"));
    type(s->edt_Golf_Round, QStringLiteral("003"));
    type(s->edt_Golf_Charge, QStringLiteral("002"));
    EXPECT_EQ(s->wlbl_Golf_Round->text(), QStringLiteral("27홀"));
    EXPECT_EQ(s->wlbl_Golf_Charge->text(), QStringLiteral("비회원"));
    EXPECT_EQ(lastCell(LineKind::Golf, 6), QStringLiteral("동코스"));
    type(s->edt_Admit_Cnt, QStringLiteral("4"));
    type(s->edt_Green_Fee, QStringLiteral("100000"));
    type(s->edt_Cart_Fee, QStringLiteral("80000"));
    // Players times the green fee, the cart fee once per line.
    EXPECT_EQ(lastCell(LineKind::Golf, 14), QStringLiteral("480000"));

    page(LineKind::FoodBeverage);
    pressKey(Qt::Key_F7);
    ASSERT_EQ(grid(LineKind::FoodBeverage)->rowCount(), 1);
    leave(s->fb.useDate);
    type(s->fb.startTime, QStringLiteral("1830"));
    type(s->fb.upjang, QStringLiteral("3001"));
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, 5), QStringLiteral("한식당"));
    type(s->fb.menu, QStringLiteral("F1001"));
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, 7), QStringLiteral("한정식 A코스"));
    EXPECT_EQ(s->fb.normalAmt->value(), 45000);
    passThrough(s->fb.normalAmt);
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, 8), QStringLiteral("45000"));
    type(s->fb.saleAmt, QStringLiteral("25000"));
    type(s->fb.personCnt, QStringLiteral("12"));
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, 11), QStringLiteral("300000"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();

    // The line grid left: the contract total follows every line in use.
    s->lineGrid(LineKind::FoodBeverage)->view()->setFocus();
    settle();
    s->wedt_Event_Name->setFocus();
    settle();
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), 800000 + 440000 + 480000 + 1000000 + 2200000 + 300000);
}

TEST_P(Fai010LineEditorTest, EveryKindAddsARemovableLineAndKeepsItsStoredOnes) {
    TfrmFAI010 *s = open(kApproved);
    for (LineKind kind : contracts::fai010::lineKinds()) {
        SCOPED_TRACE(int(kind));
        page(kind);
        Grid *g = grid(kind);
        const int stored = g->rowCount();
        ASSERT_GT(stored, 0);
        int highest = 0;
        for (int r = 0; r < stored; ++r)
            highest = qMax(highest, cell(kind, r, 0).toInt());
        pressKey(Qt::Key_F7);
        ASSERT_EQ(g->rowCount(), stored + 1);
        EXPECT_EQ(lastCell(kind, 0), QString::number(highest + 1));
        EXPECT_EQ(lastCell(kind, 1), QStringLiteral("Y"));
        EXPECT_EQ(lastCell(kind, contracts::fai010::reviseColumn(kind)), QStringLiteral("1"));
        // The focus waits in the line's date, which starts at the event's first day.
        auto *date = qobject_cast<platform::TwMaskEdit *>(QApplication::focusWidget());
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date, s->editorByHint(kind, g->column(2).title));
        EXPECT_EQ(date->value(), QStringLiteral("20270707"));
        recorder.clear();
        pressKey(Qt::Key_F6);
        EXPECT_EQ(g->rowCount(), stored);
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        // A stored line is refused with a pointer to the use flag (or its
        // reservation's own message).
        g->setCurrentRow(0);
        settle();
        pressKey(Qt::Key_F6);
        EXPECT_EQ(g->rowCount(), stored);
        ASSERT_EQ(recorder.texts().size(), 1);
        EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("사용여부")) ||
                    recorder.texts().first().contains(QStringLiteral("곤도라")))
            << recorder.texts().first().toStdString();
    }
}

TEST_P(Fai010LineEditorTest, APriceAnswerThatIsAMessageIsShownAndGivesZero) {
    exec(db(), QStringLiteral("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN) "
                              "VALUES ('3001', 'F1009', '시가 메뉴', 'Y')"));
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::FoodBeverage);
    pressKey(Qt::Key_F7);
    leave(s->fb.useDate);
    type(s->fb.upjang, QStringLiteral("3001"));
    s->fb.normalAmt->setValue(777);
    type(s->fb.menu, QStringLiteral("F1009"));
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(recorder.texts().first(), QStringLiteral("해당 메뉴의 단가가 등록되어 있지 않습니다."));
    EXPECT_EQ(s->fb.normalAmt->value(), 0);
}

TEST_P(Fai010LineEditorTest, ReviseCodesOfUntouchedEditedAndNewLines) {
    TfrmFAI010 *s = open(kApproved);
    page(LineKind::Rooms);
    Grid *g = grid(LineKind::Rooms);
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentRow(0);
    settle();
    ASSERT_EQ(s->edt_Room_Cnt->text(), QStringLiteral("40"));
    // Tabbing through the untouched line keeps its code.
    for (QWidget *w : {static_cast<QWidget *>(s->edt_Night), static_cast<QWidget *>(s->edt_Room_Cnt),
                       static_cast<QWidget *>(s->edt_Hotel_Sale_Amt)})
        passThrough(w);
    EXPECT_EQ(cell(LineKind::Rooms, 0, 18), QStringLiteral("0"));
    // The room count is not compared: a history snapshot still matches.
    type(s->edt_Room_Cnt, QStringLiteral("35"));
    EXPECT_EQ(cell(LineKind::Rooms, 0, 9), QStringLiteral("35"));
    EXPECT_EQ(cell(LineKind::Rooms, 0, 18), QStringLiteral("2"));
    // A weekday price never saved before makes it a new line for the outlet.
    type(s->edt_Hotel_Sale_Amt, QStringLiteral("140000"));
    EXPECT_EQ(cell(LineKind::Rooms, 0, 18), QStringLiteral("1"));
    // Back to the values as loaded: the loaded code again.
    type(s->edt_Hotel_Sale_Amt, QStringLiteral("150000"));
    type(s->edt_Room_Cnt, QStringLiteral("40"));
    EXPECT_EQ(cell(LineKind::Rooms, 0, 18), QStringLiteral("0"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Fai010LineEditorTest, RemovingAndAddingNeverReusesAStoredLineNumber) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Golf);
    Grid *g = grid(LineKind::Golf);
    // A stored line stays: F6 points to the use flag.
    g->setCurrentRow(1);
    settle();
    pressKey(Qt::Key_F6);
    EXPECT_EQ(g->rowCount(), 2);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(recorder.texts().first().contains(QStringLiteral("사용여부"))) << recorder.texts().first().toStdString();
    recorder.clear();

    // Another workstation stored line 7 meanwhile.
    exec(db(), QStringLiteral("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                              "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, RATE_GUBUN, GREEN_FEE, CART_FEE, UNIT_AMT, "
                              "SALE_AMT, PERSON_CNT, CONFIRM, REVISE) VALUES ('%1', 7, 'Y', '20270319', '1300', '2001', "
                              "'001', '001', '001', '00', 1, 0, 0, 4, 4, '3', '1')").arg(kAwaiting));
    pressKey(Qt::Key_F7);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(lastCell(LineKind::Golf, 0), QStringLiteral("8"));
    // A line not stored yet is removed, and the panel shows the current line.
    pressKey(Qt::Key_F6);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->edt_Golf_Course->text(), cell(LineKind::Golf, g->currentRow(), 5));
    pressKey(Qt::Key_F7);
    EXPECT_EQ(lastCell(LineKind::Golf, 0), QStringLiteral("8"));

    // F7 pressed while a field is being typed: the value stays with its line.
    type(s->edt_Tup_Time, QStringLiteral("1400"));
    type(s->edt_Golf_Course, QStringLiteral("002"));
    s->edt_Admit_Cnt->setFocus();
    settle();
    s->edt_Admit_Cnt->selectAll();
    QTest::keyClicks(s->edt_Admit_Cnt, QStringLiteral("12"));
    QTest::keyClick(s->edt_Admit_Cnt, Qt::Key_F7);
    settle();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(cell(LineKind::Golf, 2, 11), QStringLiteral("12"));
    EXPECT_EQ(lastCell(LineKind::Golf, 11), QString());
    EXPECT_EQ(lastCell(LineKind::Golf, 0), QStringLiteral("9"));
    pressKey(Qt::Key_F6);
    ASSERT_EQ(g->rowCount(), 3);

    // An incomplete last line takes no line after it: F7 names the cell it
    // lacks and puts the focus into its field.
    type(s->edt_Golf_Admit_Date, QString());
    EXPECT_EQ(lastCell(LineKind::Golf, 2), QString());
    recorder.clear();
    pressKey(Qt::Key_F7);
    settle();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("내장일자 의 입력이 누락됐습니다.")});
    EXPECT_TRUE(s->edt_Golf_Admit_Date->hasFocus());

    // On the overview page F6 and F7 do nothing.
    s->pgc_Main->setCurrentIndex(0);
    settle();
    QTest::keyClick(s->scb_Main, Qt::Key_F7);
    QTest::keyClick(s->scb_Main, Qt::Key_F6);
    settle();
    EXPECT_EQ(g->rowCount(), 3);
}

TEST_P(Fai010LineEditorTest, UseFlagToggledByAClickAndRefusedInTheFreeze) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Golf);
    const qint64 before = s->edt_Contract_Tot_Amt->value();
    clickUseCell(LineKind::Golf, 0);
    EXPECT_EQ(cell(LineKind::Golf, 0, 1), QStringLiteral("N"));
    EXPECT_EQ(cell(LineKind::Golf, 0, 19), QStringLiteral("1"));   // the revise code stays
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), before - 800000);
    clickUseCell(LineKind::Golf, 0);
    EXPECT_EQ(cell(LineKind::Golf, 0, 1), QStringLiteral("Y"));
    delete screen;
    screen = nullptr;

    // An approved contract starting tomorrow, for an ordinary sales employee.
    exec(db(), QStringLiteral("UPDATE FA010MS SET DATE_FROM = '20261216', DATE_TO = '20261217' WHERE EVENT_NO = '%1'")
                   .arg(kApproved));
    app::Running().LoginEmpNo = QStringLiteral("10100010");
    open(kApproved);
    page(LineKind::FoodBeverage);
    recorder.clear();
    clickUseCell(LineKind::FoodBeverage, 0);
    EXPECT_EQ(cell(LineKind::FoodBeverage, 0, 1), QStringLiteral("Y"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("취소를 할수 없습니다.\r\n계약자 본인만이 계약취소를 할수 있습니다.")});
}

TEST_P(Fai010LineEditorTest, LineDatesAreCheckedWhenLeft) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::FoodBeverage);
    // Typing into a panel without a line.
    type(s->fb.upjang, QStringLiteral("3001"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("신규계약건의 추가는 추가버튼을 먼저 누르세요")});
    recorder.clear();

    pressKey(Qt::Key_F7);
    type(s->fb.useDate, QStringLiteral("20271340"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("일자가 잘못되었습니다.")});
    EXPECT_EQ(lastCell(LineKind::FoodBeverage, 2), QStringLiteral("20271340"));
    recorder.clear();
    type(s->fb.useDate, QStringLiteral("20270320"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("일자가 행사일자를 벗어납니다.")});
    settle();
    EXPECT_TRUE(s->msk_Date_From->hasFocus());
}

// The first line of a page, added by a click of its "추가(F7)" while the
// focus is in the page's empty date field (the field is left for the
// button): no box, the line is added at the event's first day. A line date
// cleared later is no date outside the event either: the next 추가(F7) names
// it as missing.
TEST_P(Fai010LineEditorTest, TheFirstAppendFromAnEmptyLineDateAddsTheLine) {
    TfrmFAI010 *s = show();
    s->bbt_New->click();
    settle();
    type(s->msk_Date_From, QStringLiteral("20261220"));
    ASSERT_EQ(s->msk_Date_To->value(), QStringLiteral("20261220"));
    const struct {
        LineKind kind;
        platform::TwMaskEdit *date;
        QString title;
    } pages[] = {
        {LineKind::Rooms, s->edt_Checkin_Date, QStringLiteral("입실일자")},
        {LineKind::Golf, s->edt_Golf_Admit_Date, QStringLiteral("내장일자")},
        {LineKind::FoodBeverage, s->fb.useDate, QStringLiteral("사용일자")},
        {LineKind::Ancillary, s->addUpjang.useDate, QStringLiteral("사용일자")},
        {LineKind::Sports, s->sports.useDate, QStringLiteral("사용일자")},
        {LineKind::Seminar, s->edt_Marketing_Use_Date, QStringLiteral("사용일자")},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(int(p.kind));
        page(p.kind);
        ASSERT_EQ(grid(p.kind)->rowCount(), 0);
        QTest::mouseClick(p.date, Qt::LeftButton);
        settle();
        ASSERT_TRUE(p.date->hasFocus());
        ASSERT_TRUE(p.date->value().isEmpty());
        recorder.clear();
        QTest::mouseClick(s->appendButtons[int(p.kind)], Qt::LeftButton);
        settle();
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(grid(p.kind)->rowCount(), 1);
        EXPECT_EQ(p.date->value(), QStringLiteral("20261220"));
        EXPECT_TRUE(p.date->hasFocus());
        // The date emptied and left: the line holds no date, and no box says
        // it lies outside the event.
        type(p.date, QString());
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(lastCell(p.kind, 2).isEmpty());
        pressKey(Qt::Key_F7);
        EXPECT_EQ(recorder.texts(), QStringList{p.title + QStringLiteral(" 의 입력이 누락됐습니다.")});
        EXPECT_EQ(grid(p.kind)->rowCount(), 1);
        recorder.clear();
    }
}

TEST_P(Fai010LineEditorTest, RoomBlockDisablesTheRoomFields) {
    TfrmFAI010 *s = open(kBlocked);
    page(LineKind::Rooms);
    ASSERT_FALSE(recorder.texts().isEmpty());
    EXPECT_EQ(recorder.texts().last(),
              QStringLiteral("객실블럭이 지정되어 있습니다.\r\n블럭객실을 추가하거나 변경하려면 예약팀으로 문의 바랍니다."));
    EXPECT_FALSE(s->edt_Room_Cnt->isEnabled());
    EXPECT_FALSE(s->edt_Hotel_Type->isEnabled());
    EXPECT_FALSE(s->edt_Night->isEnabled());
    EXPECT_TRUE(s->edt_Hotel_Gubun->isEnabled());
}

TEST_P(Fai010LineEditorTest, GondolaChecksOfSportsLines) {
    // The gondola line of the approved contract still has its reservation.
    TfrmFAI010 *s = open(kApproved);
    page(LineKind::Sports);
    Grid *g = grid(LineKind::Sports);
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentRow(1);
    settle();
    ASSERT_EQ(s->sports.upjang->text(), QStringLiteral("5002"));
    recorder.clear();
    pressKey(Qt::Key_F6);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("곤도라 예약이 취소되지 않았습니다. 취소하시고 삭제하세요..\r\n^^*")});
    delete screen;
    screen = nullptr;

    // A slot of 40 with 30 taken on the contract's second day.
    exec(db(), QStringLiteral("INSERT INTO JK030DT (SALE_DATE, FROM_TIME, TO_TIME, RSV_SETINWON, RSV_INWON, USE_YN) "
                              "VALUES ('20270319', '1000', '1100', 40, 30, 'Y')"));
    exec(db(), QStringLiteral("INSERT INTO JK030DT (SALE_DATE, FROM_TIME, TO_TIME, RSV_SETINWON, RSV_INWON, USE_YN) "
                              "VALUES ('20270319', '1100', '1200', 40, 40, 'Y')"));
    s = open(kAwaiting);
    page(LineKind::Sports);
    pressKey(Qt::Key_F7);
    type(s->sports.useDate, QStringLiteral("20270319"));
    recorder.clear();
    s->sports.personCnt->clear();
    type(s->sports.startTime, QStringLiteral("1100"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("잔여 예약수량이 남아있지 않습니다. 확인바랍니다.\r\n^^*")});
    recorder.clear();
    type(s->sports.startTime, QStringLiteral("1000"));
    EXPECT_TRUE(recorder.empty());
    type(s->sports.personCnt, QStringLiteral("11"));
    // "1" still fits; "11" does not.
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("입력된 수량이 잔여 예약수량을 넘어섰습니다. 확인바랍니다.\r\n^^*")});
}

TEST_P(Fai010LineEditorTest, SeminarAmountChecksTheRoomBoard) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Seminar);
    pressKey(Qt::Key_F7);
    leave(s->edt_Marketing_Use_Date);
    type(s->edt_Marketing_Start_Time, QStringLiteral("0900"));
    type(s->edt_Marketing_Use_Time, QStringLiteral("1200"));
    type(s->edt_Marketing_Upjang, QStringLiteral("6002"));
    // The seminar room's name follows the typed code, as on the outlet pages.
    EXPECT_EQ(s->wlbl_Marketing_Upjang->text(), QStringLiteral("벨타세미나"));
    type(s->edt_Marketing_Menu, QStringLiteral("R0102"));
    recorder.clear();
    type(s->wNumEdit13, QStringLiteral("800000"));
    EXPECT_EQ(lastCell(LineKind::Seminar, 10), QStringLiteral("800000"));
    EXPECT_EQ(lastCell(LineKind::Seminar, 16), QStringLiteral("1"));
    // The board holds the room with status "1" (blocked, not confirmed).
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("현재 세미나실이 확정되어 있지 않습니다.\r\n케이터링파트로 문의하세요.")});
    recorder.clear();
    type(s->edt_Marketing_Menu, QStringLiteral("R0101"));
    type(s->wNumEdit13, QStringLiteral("900000"));
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("현재 해당 세미나실이 확정되어 있지 않습니다.\r\n케이터링파트로 문의하세요.")});
}

TEST_P(Fai010LineEditorTest, YouthHostelBoxRemindsOfTheTax) {
    TfrmFAI010 *s = open(kAwaiting);
    QTest::mouseClick(s->chkYusNotax, Qt::LeftButton);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("유스호스텔 비과세 체크가 되어있으면 유스호스텔 객실에 대한 부가세가 "
                                                           "발생하지 않습니다.\r꼭 확인하세요")});
    recorder.clear();
    QTest::mouseClick(s->chkYusNotax, Qt::LeftButton);
    settle();
    EXPECT_TRUE(recorder.empty());
}

TEST_P(Fai010LineEditorTest, CodeLookupsOfThePanelsFillCodeAndName) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Rooms);
    pressKey(Qt::Key_F7);
    leave(s->edt_Checkin_Date);
    // Package rates are offered by one hotel only: said before the hotels are listed.
    s->cmb_Gubun->setCurrentIndex(1);
    s->edt_Hotel_Gubun->setFocus();
    settle();
    withLookup([&] { QTest::keyClick(s->edt_Hotel_Gubun, Qt::Key_F1); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(d.lbl_Help_Form->text(), QStringLiteral("호텔구분"));
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{"1001", "1002", "1004"}));
                   choose(d, QStringLiteral("1002"));
               });
    backFromTheDialog();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("현재 패키지는 벨타호텔에만 해당됩니다.")});
    EXPECT_EQ(s->edt_Hotel_Gubun->text(), QStringLiteral("1002"));
    EXPECT_EQ(s->wlbl_Hotel_Gubun->text(), QStringLiteral("콘도 동관"));
    EXPECT_TRUE(s->edt_Hotel_Gubun->hasFocus());
    leave(s->edt_Hotel_Gubun);
    // The room types are those of the chosen hotel.
    withLookup([&] { QTest::mouseClick(s->bbt_Hotel_Type, Qt::LeftButton); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(codes(d.grdR_Help), (QStringList{"01", "04"}));
                   choose(d, QStringLiteral("04"));
               });
    backFromTheDialog();
    EXPECT_EQ(s->wlbl_Hotel_Type->text(), QStringLiteral("패밀리"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 4), QStringLiteral("1002"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 5), QStringLiteral("콘도 동관"));
    leave(s->edt_Hotel_Type);
    EXPECT_EQ(lastCell(LineKind::Rooms, 6), QStringLiteral("04"));
    EXPECT_EQ(lastCell(LineKind::Rooms, 7), QStringLiteral("패밀리"));

    // Sports menus of the leisure outlet are only those listed for it.
    page(LineKind::Sports);
    pressKey(Qt::Key_F7);
    leave(s->sports.useDate);
    type(s->sports.upjang, QStringLiteral("5097"));
    s->sports.menu->setFocus();
    settle();
    withLookup([&] { QTest::keyClick(s->sports.menu, Qt::Key_F1); },
               [&](app::TfrmFAH010 &d) {
                   EXPECT_EQ(d.lbl_Help_Form->text(), QStringLiteral("메뉴"));
                   EXPECT_EQ(codes(d.grdR_Help), QStringList{"S9701"});
                   choose(d, QStringLiteral("S9701"));
               });
    backFromTheDialog();
    EXPECT_EQ(s->sports.menuName->text(), QStringLiteral("래프팅"));
    // Up goes back to the previous field of the panel.
    QTest::keyClick(s->sports.menu, Qt::Key_Up);
    settle();
    EXPECT_TRUE(s->sports.upjang->hasFocus());
    EXPECT_EQ(lastCell(LineKind::Sports, 6), QStringLiteral("S9701"));
    EXPECT_EQ(lastCell(LineKind::Sports, 7), QStringLiteral("래프팅"));
}

PILO_DB_TEST_SUITE(Fai010LineEditorTest);

// Line amounts follow their figures: whichever figure of a golf or outlet
// line changes, the amount is worked out again, and a room line asks its
// amount again when its check-in date, nights, hotel or rooms change. A
// loaded line merely passed through keeps the amount it was stored with.
// What the panel shows, what the line holds, what is stored and the total
// agree.
TEST_P(Fai010LineEditorTest, LineAmountsFollowEveryFigureAndAnUntouchedLineKeepsItsStoredAmount) {
    // A room line on the event's Thursday, stored with an amount of its day
    // (1), and a golf line whose stored amount is not its product.
    ASSERT_NO_THROW(db().execute(QStringLiteral(
        "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, "
        "MENU_GUEST_TYPE, ROOM_CNT, UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, CONFIRM, REVISE) VALUES "
        "('4126120003', 1, 'Y', '20270318', 1, '1002', '04', '310', 20, 220000, 200000, 230000, 1, '3', '1')")));
    ASSERT_NO_THROW(db().execute(
        QStringLiteral("UPDATE FA014MS SET SALE_AMT = 1 WHERE EVENT_NO = '4126120003' AND KEY_SEQ = 2")));
    TfrmFAI010 *s = open(kAwaiting);
    ASSERT_EQ(grid(LineKind::Rooms)->rowCount(), 1);

    // Passing through every figure of the loaded lines changes no amount.
    page(LineKind::Golf);
    grid(LineKind::Golf)->setCurrentRow(1);
    settle();
    for (QWidget *f : std::initializer_list<QWidget *>{s->edt_Admit_Cnt, s->edt_Green_Fee, s->edt_Cart_Fee})
        passThrough(f);
    EXPECT_EQ(cell(LineKind::Golf, 1, 14), QStringLiteral("1"));
    page(LineKind::Rooms);
    for (QWidget *f : std::initializer_list<QWidget *>{s->edt_Night, s->edt_Hotel_Gubun, s->edt_Room_Cnt})
        passThrough(f);
    EXPECT_EQ(cell(LineKind::Rooms, 0, 13), QStringLiteral("1"));

    struct Case {
        const char *what;
        LineKind kind;
        int row;
        QWidget *field;
        const char *typed;
        QWidget *amountField;
        int amountColumn;
        qint64 amount;
    } cases[] = {
        // Golf, fees 180,000 and 80,000: players changed after the fees.
        {"golf players 4 -> 6", LineKind::Golf, 0, s->edt_Admit_Cnt, "6", s->edt_Sale_Amt, 14, 6 * 180000 + 80000},
        {"golf green fee", LineKind::Golf, 0, s->edt_Green_Fee, "100000", s->edt_Sale_Amt, 14, 6 * 100000 + 80000},
        {"golf cart fee", LineKind::Golf, 0, s->edt_Cart_Fee, "90000", s->edt_Sale_Amt, 14, 6 * 100000 + 90000},
        {"ancillary persons 40 -> 50", LineKind::Ancillary, 0, s->addUpjang.personCnt, "50", s->addUpjang.panAmt, 11,
         50 * 25000},
        {"sports sale price", LineKind::Sports, 0, s->sports.saleAmt, "50000", s->sports.panAmt, 11, 40 * 50000},
        // Rooms, 200,000 on weekdays and 230,000 on Fridays and Saturdays.
        {"room hotel changed", LineKind::Rooms, 0, s->edt_Hotel_Gubun, "1004", s->edt_Hotel_Pan_Amt, 13, 20 * 200000},
        {"room check-in moved to Friday", LineKind::Rooms, 0, s->edt_Checkin_Date, "20270319", s->edt_Hotel_Pan_Amt, 13,
         20 * 230000},
        {"room count", LineKind::Rooms, 0, s->edt_Room_Cnt, "10", s->edt_Hotel_Pan_Amt, 13, 10 * 230000},
        {"room nights", LineKind::Rooms, 0, s->edt_Night, "2", s->edt_Hotel_Pan_Amt, 13, 10 * (230000 + 230000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        page(c.kind);
        grid(c.kind)->setCurrentRow(c.row);
        settle();
        type(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(static_cast<platform::TwNumEdit *>(c.amountField)->value(), c.amount);
        EXPECT_EQ(cell(c.kind, c.row, c.amountColumn), QString::number(c.amount));
    }
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();

    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
    settle();
    ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    const auto stored = [this](const QString &sql) { return scalar(db(), sql.arg(kAwaiting)); };
    EXPECT_EQ(stored(QStringLiteral("SELECT SALE_AMT_TOT FROM FA011MS WHERE EVENT_NO = '%1'")), QString::number(4600000));
    EXPECT_EQ(stored(QStringLiteral("SELECT SALE_AMT FROM FA014MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 1")),
              QString::number(690000));
    EXPECT_EQ(stored(QStringLiteral("SELECT SALE_AMT FROM FA014MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 2")),
              QStringLiteral("1"));
    const qint64 total = 4600000 + 690000 + 1 + 50 * 25000 + 40 * 50000;
    EXPECT_EQ(stored(QStringLiteral("SELECT CONTRACT_TOT_AMT FROM FA010MS WHERE EVENT_NO = '%1'")), QString::number(total));
    EXPECT_EQ(s->edt_Contract_Tot_Amt->value(), total);
}

// Figures have no negative meaning and take the widths of their columns; an
// amount that would not fit is refused with the figure's field focused and
// the line unchanged.
TEST_P(Fai010LineEditorTest, FiguresAreBoundedAndAnAmountBeyondItsColumnIsRefused) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Golf);
    grid(LineKind::Golf)->setCurrentRow(0);
    settle();
    // A minus sign is not taken; counts keep to their widths.
    type(s->edt_Green_Fee, QStringLiteral("-25000"));
    EXPECT_EQ(s->edt_Green_Fee->value(), 25000);
    EXPECT_EQ(cell(LineKind::Golf, 0, 12), QStringLiteral("25000"));
    type(s->edt_Admit_Cnt, QStringLiteral("123456"));
    EXPECT_EQ(cell(LineKind::Golf, 0, 11), QStringLiteral("1234"));
    EXPECT_EQ(s->edt_Sale_Amt->value(), 1234 * 25000 + 80000);
    const struct {
        QWidget *field;
        int maxLength;
    } widths[] = {{s->edt_Night, 2}, {s->edt_Room_Cnt, 3}, {s->edt_Admit_Cnt, 4}, {s->fb.personCnt, 4},
                  {s->wEdit30, 4}, {s->wEdit3, 20}};
    for (const auto &w : widths)
        EXPECT_EQ(static_cast<QLineEdit *>(w.field)->maxLength(), w.maxLength) << w.field->objectName().toStdString();
    for (platform::TwNumEdit *n : {s->edt_Hotel_Sale_Amt, s->edt_Green_Fee, s->fb.saleAmt, s->wNumEdit13,
                                   s->edt_Adult_Cnt})
        EXPECT_FALSE(n->allowNegative()) << n->objectName().toStdString();

    // 999,999,999,999,999,999 x 1,234 players does not fit: refused.
    type(s->edt_Green_Fee, QStringLiteral("999999999999999999"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("금액이 너무 큽니다. 단가와 인원을 확인하세요.")});
    EXPECT_TRUE(s->edt_Green_Fee->hasFocus());
    EXPECT_EQ(cell(LineKind::Golf, 0, 12), QStringLiteral("25000"));
    EXPECT_EQ(cell(LineKind::Golf, 0, 14), QString::number(1234 * 25000 + 80000));

    // Corrected, the fee is taken.
    recorder.clear();
    type(s->edt_Green_Fee, QStringLiteral("30000"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(cell(LineKind::Golf, 0, 14), QString::number(1234 * 30000 + 80000));

    page(LineKind::Sports);
    type(s->sports.saleAmt, QStringLiteral("999999999999999999"));
    EXPECT_EQ(recorder.texts().size(), 1);
    EXPECT_TRUE(s->sports.saleAmt->hasFocus());
    EXPECT_EQ(cell(LineKind::Sports, 0, 9), QStringLiteral("55000"));
    EXPECT_EQ(cell(LineKind::Sports, 0, 11), QString::number(55000 * 40));
}

// Every line page takes its codes typed key by key, as a user types them,
// each field left with Tab: the names follow the codes on the panel and in
// the line, the menu's (the room type's) normal price is fetched and reaches
// the line, and the line is complete enough for F7 to append the next one.
TEST_P(Fai010LineEditorTest, EveryLinePageTakesItsCodesTypedByKeys) {
    struct Code {
        std::function<QWidget *(TfrmFAI010 *)> field;
        const char *typed;
        int nameColumn;   // the name's column; the code stands just before it
        const char *name;
    };
    struct Page {
        LineKind kind;
        QList<Code> codes;
        int priceColumn;   // -1: no price fetched from a code
        qint64 price;
    };
    const auto outlet = [](LineKind kind, bool menu) {
        return [kind, menu](TfrmFAI010 *s) -> QWidget * {
            TfrmFAI010::OutletPanel &p = s->outletPanel(kind);
            return menu ? p.menu : p.upjang;
        };
    };
    const Page pages[] = {
        {LineKind::Rooms,
         {{[](TfrmFAI010 *s) { return s->edt_Hotel_Gubun; }, "1001", 5, "호텔 본관"},
          {[](TfrmFAI010 *s) { return s->edt_Hotel_Type; }, "01", 7, "스탠다드"}},
         10, 180000},
        {LineKind::Golf,
         {{[](TfrmFAI010 *s) { return s->edt_Golf_Course; }, "001", 6, "동코스"},
          {[](TfrmFAI010 *s) { return s->edt_Golf_Round; }, "003", 8, "27홀"},
          {[](TfrmFAI010 *s) { return s->edt_Golf_Charge; }, "002", 10, "비회원"}},
         -1, 0},
        {LineKind::FoodBeverage,
         {{outlet(LineKind::FoodBeverage, false), "3001", 5, "한식당"},
          {outlet(LineKind::FoodBeverage, true), "F1001", 7, "한정식 A코스"}},
         8, 45000},
        {LineKind::Ancillary,
         {{outlet(LineKind::Ancillary, false), "4001", 5, "커피숍(임대)"},
          {outlet(LineKind::Ancillary, true), "A1001", 7, "커피 브레이크"}},
         8, 8000},
        {LineKind::Sports,
         {{outlet(LineKind::Sports, false), "5001", 5, "스키장"},
          {outlet(LineKind::Sports, true), "S1001", 7, "리프트 1일권"}},
         -1, 0},   // fetched when the price field itself is left
        {LineKind::Seminar,
         {{[](TfrmFAI010 *s) { return s->edt_Marketing_Upjang; }, "6002", 6, "벨타세미나"},
          {[](TfrmFAI010 *s) { return s->edt_Marketing_Menu; }, "R0102", 8, "벨타 2세미나실"}},
         9, 900000},
    };
    TfrmFAI010 *s = open(kAwaiting);
    for (const Page &p : pages) {
        SCOPED_TRACE(int(p.kind));
        page(p.kind);
        const int lines = grid(p.kind)->rowCount();
        pressKey(Qt::Key_F7);
        ASSERT_EQ(grid(p.kind)->rowCount(), lines + 1) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
        recorder.clear();
        for (const Code &c : p.codes) {
            QWidget *w = c.field(s);
            w->setFocus();
            settle();
            test_support::typeAsUser(w, QString::fromLatin1(c.typed));
            QTest::keyClick(w, Qt::Key_Tab);
            settle();
            EXPECT_EQ(lastCell(p.kind, c.nameColumn), QString::fromUtf8(c.name)) << c.typed;
            EXPECT_EQ(lastCell(p.kind, c.nameColumn - 1), QString::fromLatin1(c.typed));
        }
        if (p.priceColumn >= 0) {
            EXPECT_EQ(lastCell(p.kind, p.priceColumn), QString::number(p.price)) << "the normal price reached the line";
        }
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// The seminar page: a menu typed before its room has no name and no price;
// named later through its look-up (the same code), it is priced when the
// field is left, and the line stores the price. A code with no name leaves
// the line incomplete: F7 names the cell and focuses the code's field.
TEST_P(Fai010LineEditorTest, ASeminarMenuNamedLaterByItsLookupIsPricedAndAMissingNameIsSaid) {
    TfrmFAI010 *s = open(kAwaiting);
    page(LineKind::Seminar);
    const int lines = grid(LineKind::Seminar)->rowCount();
    pressKey(Qt::Key_F7);
    ASSERT_EQ(grid(LineKind::Seminar)->rowCount(), lines + 1);
    leave(s->edt_Marketing_Use_Date);
    type(s->edt_Marketing_Start_Time, QStringLiteral("0900"));
    type(s->edt_Marketing_Use_Time, QStringLiteral("1200"));
    type(s->edt_Marketing_Menu, QStringLiteral("R0102"));
    EXPECT_EQ(s->wlbl_Marketing_Menu->text(), QString()) << "no room yet: no menu of it";
    EXPECT_EQ(s->edt_Marketing_Normal_Amt->value(), 0);

    // F7 names what the line lacks first: the room's code, its field focused.
    recorder.clear();
    pressKey(Qt::Key_F7);
    settle();
    EXPECT_EQ(grid(LineKind::Seminar)->rowCount(), lines + 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("영업장코드 의 입력이 누락됐습니다.")});
    EXPECT_TRUE(s->edt_Marketing_Upjang->hasFocus());

    recorder.clear();
    type(s->edt_Marketing_Upjang, QStringLiteral("6002"));
    // The menu typed before the room is still unnamed: F7 names the name's
    // cell, and the focus goes to the code that names it.
    pressKey(Qt::Key_F7);
    settle();
    EXPECT_EQ(grid(LineKind::Seminar)->rowCount(), lines + 1);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("메뉴명 의 입력이 누락됐습니다.")});
    EXPECT_TRUE(s->edt_Marketing_Menu->hasFocus());

    // Named through the look-up (the same code): the price follows.
    recorder.clear();
    withLookup([&] { QTest::keyClick(s->edt_Marketing_Menu, Qt::Key_F1); },
               [&](app::TfrmFAH010 &d) { choose(d, QStringLiteral("R0102")); });
    backFromTheDialog();
    EXPECT_EQ(s->wlbl_Marketing_Menu->text(), QStringLiteral("벨타 2세미나실"));
    leave(s->edt_Marketing_Menu);
    EXPECT_EQ(s->edt_Marketing_Normal_Amt->value(), 900000);
    EXPECT_EQ(lastCell(LineKind::Seminar, 8), QStringLiteral("벨타 2세미나실"));
    EXPECT_EQ(lastCell(LineKind::Seminar, 9), QStringLiteral("900000"));
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QStringLiteral(" | ")).toStdString();
}
