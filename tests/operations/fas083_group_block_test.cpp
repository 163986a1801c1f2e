// The board's group dialogs driven as a user drives them, on both engines:
// the block entry's checks, conflict panel, proposal of one row per day, an
// unticked day left out, a day booked meanwhile refusing the whole save; the
// removal's list by person and status, ticked rows removed, a declined save;
// the "확정" right of the convention part; both dialogs opened from the board.
#include "operations/fas080_seminar_board.h"
#include "operations/fas083_group_block_dialogs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/seminar_board_fixture.h"
#include "tests/support/modal_driver.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace fas083_group_block_test {

using namespace seminar_test;
using operations::TfrmFAS083;
using operations::TfrmFAS087;
using operations::TfrmFAS080;
using modal_driver::withModal;
using platform::Grid;

// Text of the question every save raises first; save() queues its answer on the recorder before
// pressing F2, and the tests expect it as the first recorded message.
const QString kSaveQuestion = QStringLiteral("저장 하시겠습니까?");
// Message recorded when a user other than kConvention picks status index 1 in the block entry
// dialog; the combo then falls back to index 0.
const QString kNoConfirmRight = QStringLiteral("확정권한이 없습니다.\r\n컨벤션 파트에 문의하세요");

// Drives both group dialogs only through focus, key clicks, grid edits and button clicks, and
// checks the outcome through the recorded message boxes and a dump of the FA012HH table.
class GroupBlockTest : public SeminarTest {
protected:
    // Three passes rather than one, so events posted while earlier events are handled also run
    // before the next assertion.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The dialog is shown and made the active window before it is returned, because setFocus and
    // the later key clicks only reach widgets of the active window; the unique_ptr closes it when
    // the test ends.
    template <class Dialog>
    std::unique_ptr<Dialog> open() {
        auto d = std::make_unique<Dialog>();
        d->show();
        QApplication::setActiveWindow(d.get());
        settle();
        return d;
    }
    // Only fills both date ends; no search starts until search() presses F3.
    static void setPeriod(operations::SeminarGroupDialog &d, const QString &from, const QString &to) {
        d.edt_Sale_Date_From->setValue(from);
        d.edt_Sale_Date_To->setValue(to);
    }
    // A search starts from F3 pressed in the from-date field, so focus is moved there first.
    static void search(operations::SeminarGroupDialog &d) {
        d.edt_Sale_Date_From->setFocus();
        QTest::keyClick(d.edt_Sale_Date_From, Qt::Key_F3);
        settle();
    }
    // The answer must be queued before F2, because the save question comes up while the key click
    // is still being handled; yes=false declines it.
    void save(operations::SeminarGroupDialog &d, bool yes = true) {
        if (yes)
            recorder.answerYes();
        else
            recorder.answerNo();
        d.rgrGrid->setFocus();
        QTest::keyClick(d.rgrGrid->view(), Qt::Key_F2);
        settle();
    }
    // Ticks or unticks one row's mark as a user does, through the grid.
    static void mark(operations::SeminarGroupDialog &d, int row, const QString &value) {
        Grid *g = d.rgrGrid;
        // Column 9 holds the Y/N mark, as the grid dumps below show; an ASSERT failure here leaves
        // only this helper, so the calling test goes on.
        ASSERT_TRUE(g->setCurrentCell(row, 9));
        g->editCell(row, 9, value);
        // post() commits the edit, so the dialog sees the new mark just as it would after a user's
        // edit.
        g->post();
    }
    // One string per row, in row order, made of the chosen columns joined by '|'; for example {0,
    // 9} gives "20261216|N".
    static QStringList gridRows(const Grid *g, const QList<int> &columns) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << g->cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList all() {
        QStringList out;
        // COALESCE keeps a row with no BLOCKDATE from turning the whole concatenation into NULL;
        // the outlet code is left out, so rows are told apart by date, menu code and KEY_SEQ, e.g.
        // "20261229 R01 1 1200-1800 1 20261230".
        db::Query q(db(), QStringLiteral("SELECT START_DATE || ' ' || MENU_CODE || ' ' || KEY_SEQ || ' ' || START_TIME "
                                         "|| '-' || END_TIME || ' ' || STATUS || ' ' || COALESCE(BLOCKDATE, '') AS V "
                                         "FROM FA012HH ORDER BY START_DATE, MENU_CODE, KEY_SEQ"));
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("V"));
        return out;
    }
};

TEST_P(GroupBlockTest, BlockEntryChecksConflictsAndSavesTheTickedDays) {
    auto d = open<TfrmFAS083>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("frmFAS083"));
    EXPECT_TRUE(d->bbtAdd->isHidden());
    EXPECT_EQ(d->wlbl_Upjang_Code->text(), QStringLiteral("벨타세미나"));
    EXPECT_EQ(d->edt_Marketing_Start_Time->value() + d->edt_Marketing_Use_Time->value(), QStringLiteral("12002400"));
    EXPECT_EQ(d->edt_Emp_No->text(), kOrdinary);
    EXPECT_EQ(d->wlbl_Emp_No->text(), QStringLiteral("박판촉"));
    // For an ordinary user the block-limit date starts filled in and cannot be edited.
    EXPECT_EQ(d->med_BlockDate->value(), QStringLiteral("20261230"));
    EXPECT_TRUE(d->med_BlockDate->isReadOnly());
    EXPECT_FALSE(d->ckbAllYn->isEnabled());

    // The search's checks, in order.
    struct Check {
        // Name shown through SCOPED_TRACE when a check fails.
        const char *name;
        // Each change is applied on top of every earlier one; it fixes the previous check's fault,
        // so only the next check can fire.
        std::function<void(TfrmFAS083 &)> change;
        // The only message the search may raise after this change.
        QString box;
    };
    // The order matters: every entry relies on the fields its predecessors filled in.
    const QList<Check> checks = {
        {"no room", [](TfrmFAS083 &) {}, QStringLiteral("세미나실코드를 입력하지 않았습니다.\r\n확인하세요")},
        {"no group name", [](TfrmFAS083 &x) { x.edt_Marketing_Menu->setText(QStringLiteral("R01")); },
         QStringLiteral("연회명을 입력하지 않았습니다.\r\n확인하세요")},
        {"no outlet", [](TfrmFAS083 &x) {
             x.edt_Remarks->setText(QStringLiteral("대한건설 연수"));
             x.edt_Upjang_Code->clear();
         },
         QStringLiteral("영업장코드를 입력하지 않았습니다.\r\n확인하세요")},
        {"end before start", [](TfrmFAS083 &x) {
             x.edt_Upjang_Code->setText(QStringLiteral("6002"));
             // An end of 1100 before the start of 1200 triggers the time check.
             x.edt_Marketing_Use_Time->setValue(QStringLiteral("1100"));
         },
         QStringLiteral("사용시간을 확인하세요.")},
    };
    for (const Check &c : checks) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        c.change(*d);
        search(*d);
        EXPECT_EQ(recorder.texts(), QStringList{c.box});
        // A failed check must leave the dialog in search mode, so the next search is not blocked.
        EXPECT_TRUE(d->isSearchMode());
    }
    // A valid end time is restored, so later searches get past all the checks.
    d->edt_Marketing_Use_Time->setValue(QStringLiteral("1800"));

    // Any entry of the room in the period, even at other hours, shows the conflict panel.
    putEntry(db(), QStringLiteral("20261218"), QStringLiteral("6002"), QStringLiteral("R01"), 100,
             QStringLiteral("0700"), QStringLiteral("0800"), QStringLiteral("2"), kOther);
    // The entry on 20261218 runs 0700-0800, away from 1200-1800, yet it still counts as a conflict
    // because the room is taken within the period.
    recorder.clear();
    setPeriod(*d, QStringLiteral("20261216"), QStringLiteral("20261219"));
    search(*d);
    EXPECT_TRUE(recorder.empty());
    EXPECT_FALSE(d->panCheck->isHidden());
    // The panel lists the conflicting entry's date, times and status, and the status "2" appears
    // as its text; no rows are proposed.
    EXPECT_EQ(gridRows(d->rgrCheck, {0, 1, 2, 3}), QStringList{QStringLiteral("20261218|0700|0800|확정")});
    EXPECT_EQ(d->rgrGrid->rowCount(), 0);
    // Button1 closes the conflict panel.
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_TRUE(d->panCheck->isHidden());

    // A free period proposes one row per day, all ticked; an unticked day is left out.
    setPeriod(*d, QStringLiteral("20261229"), QStringLiteral("20270101"));
    // The period crosses the year end: 29 Dec to 1 Jan gives four days, each with KEY_SEQ 1 and
    // the entered times.
    search(*d);
    ASSERT_EQ(d->rgrGrid->rowCount(), 4);
    EXPECT_EQ(gridRows(d->rgrGrid, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
              (QStringList{"20261229|6002|R01|1|1200|1800|1|10100010|대한건설 연수|Y",
                           "20261230|6002|R01|1|1200|1800|1|10100010|대한건설 연수|Y",
                           "20261231|6002|R01|1|1200|1800|1|10100010|대한건설 연수|Y",
                           "20270101|6002|R01|1|1200|1800|1|10100010|대한건설 연수|Y"}));
    EXPECT_TRUE(d->ckbAllYn->isChecked());
    // Row 1 is 20261230; unticking it must keep that day out of the save.
    mark(*d, 1, QStringLiteral("N"));
    recorder.clear();
    save(*d);
    EXPECT_EQ(recorder.texts(), QStringList{kSaveQuestion});
    // The earlier entry stays and 20261230 is missing; every new row carries KEY_SEQ 1 and status
    // 1.
    EXPECT_EQ(all(), (QStringList{"20261218 R01 100 0700-0800 2 20261230", "20261229 R01 1 1200-1800 1 20261230",
                                  "20261231 R01 1 1200-1800 1 20261230", "20270101 R01 1 1200-1800 1 20261230"}));
}

TEST_P(GroupBlockTest, ADayBookedSinceTheSearchRefusesTheWholeSave) {
    auto d = open<TfrmFAS083>();
    d->edt_Marketing_Menu->setText(QStringLiteral("R02"));
    d->edt_Remarks->setText(QStringLiteral("연수"));
    // A period whose end lies before its start proposes nothing.
    setPeriod(*d, QStringLiteral("20261227"), QStringLiteral("20261226"));
    // The reversed period raises no message box, only a status message.
    search(*d);
    EXPECT_EQ(d->rgrGrid->rowCount(), 0);
    EXPECT_EQ(d->statusMessage(), QStringLiteral("조회할 내용이 없습니다."));
    // Cancel drops the empty result before the corrected period is searched.
    QTest::mouseClick(d->bbtCancel, Qt::LeftButton);
    setPeriod(*d, QStringLiteral("20261226"), QStringLiteral("20261227"));
    search(*d);
    ASSERT_EQ(d->rgrGrid->rowCount(), 2);
    // Another workstation books the second day meanwhile.
    putEntry(db(), QStringLiteral("20261227"), QStringLiteral("6002"), QStringLiteral("R02"), 100,
             QStringLiteral("0700"), QStringLiteral("0800"), QStringLiteral("1"), kOther);
    // The second day is now taken by an entry inserted after the search, with status 1.
    recorder.clear();
    save(*d);
    ASSERT_GE(recorder.texts().size(), 2);
    EXPECT_EQ(recorder.texts()[0], kSaveQuestion);
    EXPECT_TRUE(recorder.texts()[1].startsWith(QStringLiteral("자료를 저장하지 못했습니다.")));
    EXPECT_TRUE(recorder.texts()[1].contains(QStringLiteral("20261227"))) << recorder.texts()[1].toStdString();
    // Not even the free day 20261226 is stored, so the failing day refuses the whole save, and the
    // grid keeps both proposed rows for another try.
    EXPECT_EQ(all(), QStringList{QStringLiteral("20261227 R02 100 0700-0800 1 20261230")});
    EXPECT_EQ(d->rgrGrid->rowCount(), 2);
}

TEST_P(GroupBlockTest, OnlyTheConventionPartChoosesConfirmed) {
    // The table is emptied and a new user logged in on each pass, so each pass saves into an empty
    // table.
    for (const QString &who : {kOrdinary, kConvention}) {
        SCOPED_TRACE(who.toStdString());
        exec(db(), QStringLiteral("DELETE FROM FA012HH"));
        login(who);
        recorder.clear();
        auto d = open<TfrmFAS083>();
        d->cmb_Status->setCurrentIndex(1);
        const bool allowed = who == kConvention;
        EXPECT_EQ(recorder.texts(), allowed ? QStringList() : QStringList{kNoConfirmRight});
        EXPECT_EQ(d->cmb_Status->currentIndex(), allowed ? 1 : 0);
        // The hidden status code follows the combo: "2" once the choice is accepted, "1" after it
        // falls back.
        EXPECT_EQ(d->lbl_Status->text(), allowed ? QStringLiteral("2") : QStringLiteral("1"));
        // Kind "005" may also set the block-limit date.
        EXPECT_EQ(d->med_BlockDate->isReadOnly(), !allowed);
        d->edt_Marketing_Menu->setText(QStringLiteral("R01"));
        d->edt_Remarks->setText(QStringLiteral("컨벤션"));
        setPeriod(*d, QStringLiteral("20261220"), QStringLiteral("20261220"));
        search(*d);
        save(*d);
        // The saved row's status is the one the combo kept, 2 or 1; the end 2400 is the dialog's
        // default use time.
        EXPECT_EQ(all(), QStringList{QStringLiteral("20261220 R01 1 1200-2400 %1 20261230").arg(allowed ? 2 : 1)});
    }
}

TEST_P(GroupBlockTest, RemovalListsByPersonAndStatusAndRemovesTheTickedRows) {
    // Three R01 blocks of kOrdinary at outlet 6002, plus one at outlet 6003, one confirmed entry
    // of kOrdinary, and one entry of kOther.
    for (const char *day : {"20261215", "20261216", "20261217"})
        putEntry(db(), QString::fromLatin1(day), QStringLiteral("6002"), QStringLiteral("R01"), 1,
                 QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("1"), kOrdinary);
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6003"), QStringLiteral("R03"), 100,
             QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("1"), kOrdinary);
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R02"), 100,
             QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("2"), kOrdinary);
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R02"), 200,
             QStringLiteral("1100"), QStringLiteral("1200"), QStringLiteral("1"), kOther);
    auto d = open<TfrmFAS087>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("frmFAS087"));
    EXPECT_EQ(d->edt_Emp_No->text(), kOrdinary);
    setPeriod(*d, QStringLiteral("20261215"), QStringLiteral("20261217"));
    // Date, outlet, menu code, KEY_SEQ, status, person number and mark; columns 6 and 7 hold the
    // status and the person, as the rows below show.
    const QList<int> key = {0, 1, 2, 3, 6, 7, 9};
    // With an outlet: its blocks of the person; without: every outlet's.
    search(*d);
    EXPECT_EQ(gridRows(d->rgrGrid, key),
              (QStringList{"20261215|6002|R01|1|1|10100010|N", "20261216|6002|R01|1|1|10100010|N",
                           "20261217|6002|R01|1|1|10100010|N"}));
    QTest::mouseClick(d->bbtCancel, Qt::LeftButton);
    d->edt_Upjang_Code->clear();
    search(*d);
    // The three R01 blocks plus the 6003 block; the confirmed entry and kOther's entry stay out.
    EXPECT_EQ(d->rgrGrid->rowCount(), 4);
    // Ticked and unticked again is sent with "N" and removes nothing.
    mark(*d, 0, QStringLiteral("Y"));
    mark(*d, 1, QStringLiteral("Y"));
    mark(*d, 1, QStringLiteral("N"));
    recorder.clear();
    save(*d);
    EXPECT_EQ(recorder.texts(), QStringList{kSaveQuestion});
    EXPECT_EQ(all(), (QStringList{"20261216 R01 1 1200-2400 1 20261230", "20261216 R02 100 0900-1000 2 20261230",
                                  "20261216 R02 200 1100-1200 1 20261230", "20261216 R03 100 0900-1000 1 20261230",
                                  "20261217 R01 1 1200-2400 1 20261230"}));
    // What remains is listed again, unticked.
    EXPECT_EQ(gridRows(d->rgrGrid, {0, 9}), (QStringList{"20261216|N", "20261216|N", "20261217|N"}));
    // A declined save keeps the ticked list.
    mark(*d, 0, QStringLiteral("Y"));
    recorder.clear();
    save(*d, false);
    EXPECT_EQ(recorder.texts(), QStringList{kSaveQuestion});
    EXPECT_EQ(d->rgrGrid->cell(0, 9), QStringLiteral("Y"));
    EXPECT_EQ(all().size(), 5);
    // Another person's blocks by typing that number; the confirmed entry is
    // not listed for an ordinary user.
    recorder.answerYes();
    QTest::mouseClick(d->bbtCancel, Qt::LeftButton);
    // Two extra characters are typed, yet the field holds kOther alone and the name label is
    // filled in from it.
    d->edt_Emp_No->setText(kOther + QStringLiteral("00"));
    EXPECT_EQ(d->edt_Emp_No->text(), kOther);
    EXPECT_EQ(d->wlbl_Emp_No->text(), QStringLiteral("이대응"));
    search(*d);
    EXPECT_EQ(gridRows(d->rgrGrid, key), QStringList{QStringLiteral("20261216|6002|R02|200|1|10100020|N")});
    mark(*d, 0, QStringLiteral("Y"));
    save(*d);
    // kOther's entry is gone; kOrdinary's confirmed entry is still in the table.
    EXPECT_EQ(all().size(), 4);

    // The convention part lists and removes confirmed entries.
    login(kConvention);
    // A new dialog after login, so the convention user's rights apply to it; status index 1 lists
    // confirmed entries only.
    auto c = open<TfrmFAS087>();
    c->edt_Emp_No->setText(kOrdinary);
    c->cmb_Status->setCurrentIndex(1);
    setPeriod(*c, QStringLiteral("20261215"), QStringLiteral("20261217"));
    search(*c);
    EXPECT_EQ(gridRows(c->rgrGrid, key), QStringList{QStringLiteral("20261216|6002|R02|100|2|10100010|N")});
    mark(*c, 0, QStringLiteral("Y"));
    save(*c);
    EXPECT_EQ(all().size(), 3);
}

// Calls the removal procedure directly, without the dialog. kOrdinary goes first, so the confirmed
// row still exists when the procedure refuses; the kConvention pass then removes it.
TEST_P(GroupBlockTest, RemovalOfAConfirmedEntryNeedsTheConventionPartInTheProcedureToo) {
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R02"), 100,
             QStringLiteral("0900"), QStringLiteral("1000"), QStringLiteral("2"), kOrdinary);
    for (const QString &who : {kOrdinary, kConvention}) {
        db::StoredProc p(db(), QStringLiteral("PR_FAS080_04"));
        for (const auto &[k, v] : {std::pair{"ASTART_DATE", "20261216"}, std::pair{"AUPJANG_CODE", "6002"},
                                   std::pair{"AMENU_CODE", "R02"}, std::pair{"AKEY_SEQ", "100"},
                                   std::pair{"ACHK_DEL", "Y"}})
            p.setParam(QString::fromLatin1(k), QString::fromLatin1(v));
        p.setParam(QStringLiteral("AU_EMP_NO"), who);
        bool refused = false;
        try {
            // A refusal shows up as a DbError.
            p.exec();
        } catch (const db::DbError &) {
            refused = true;
        }
        EXPECT_EQ(refused, who == kOrdinary);
        EXPECT_EQ(all().size(), who == kOrdinary ? 1 : 0);
    }
}

TEST_P(GroupBlockTest, TheBoardOpensBothDialogsModally) {
    // A search from the board's from-date field with F3 comes before the buttons are used.
    TfrmFAS080 board;
    board.show();
    settle();
    board.med_From_Date->setFocus();
    QTest::keyClick(board.med_From_Date, Qt::Key_F3);
    settle();
    // withModal clicks the opening button and then acts on the modal dialog that comes up; here it
    // only closes it again, once for Button2 with TfrmFAS083 and once for Button3 with TfrmFAS087.
    withModal<TfrmFAS083>([&] { QTest::mouseClick(board.Button2, Qt::LeftButton); },
                          [](TfrmFAS083 &d) { QTest::mouseClick(d.bbtClose, Qt::LeftButton); });
    withModal<TfrmFAS087>([&] { QTest::mouseClick(board.Button3, Qt::LeftButton); },
                          [](TfrmFAS087 &d) { QTest::mouseClick(d.bbtClose, Qt::LeftButton); });
    // Opening and closing either dialog records no message box.
    EXPECT_TRUE(recorder.empty());
}

PILO_DB_TEST_SUITE(GroupBlockTest);

} // namespace fas083_group_block_test
