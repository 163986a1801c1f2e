// The seminar-room board driven as its users drive it: F3 builds the five
// boards, a click lists a cell's entries, a double click books the room
// through the entry dialog, a double click on an entry changes it, Delete
// (or F6) removes it after the password; the entry dialog's own checks. What
// the boxes said and what reached FA012HH, on both engines.
#include "app/program_handover.h"
#include "operations/fas080_seminar_board.h"
#include "operations/fas081_booking_dialogs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/operations/seminar_board_fixture.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/modal_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace fas080_seminar_board_test {

using namespace seminar_test;
using modal_driver::withModal;
using operations::TfrmFAS080;
using operations::TfrmFAS081;
using operations::TfrmFAS082;
using platform::Grid;

// The exact message of a successful save, which the boxes must show.
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
// Wrong-password text of the entry dialog. The delete password dialog uses a different text.
const QString kWrongPassword = QStringLiteral("비밀번호가 일치하지 않습니다\r\n계약건의 결재를 하실수 없습니다");
// Shown when the person in charge is not the logged-in user and that user may not name others.
const QString kNotSamePerson = QStringLiteral("로그인 사용자와 담당자가 동일해야 등록하거나 변경 가능합니다.");

// Stands in for the main frame: hosts the board and records its hand-overs.
class Host : public QWidget {
public:
    // Each hand-over reads "programId|value|caption". The board list button is expected to add one
    // with an empty value.
    QStringList handOvers;

protected:
    // Takes the board's HandOverProgramEvent instead of a main frame. It returns true so the event
    // goes no further; every other event takes the normal path.
    bool event(QEvent *e) override {
        if (e->type() == app::HandOverProgramEvent::eventType()) {
            auto *h = static_cast<app::HandOverProgramEvent *>(e);
            handOvers << h->programId() + QLatin1Char('|') + h->value() + QLatin1Char('|') + h->caption();
            // Marks the program as opened, so the board acts as if the list was shown.
            h->setOpened(true);
            return true;
        }
        return QWidget::event(e);
    }
};

// Builds the board inside a Host and drives it with real clicks, keys and modal dialogs. It then
// compares the boxes shown and the rows in FA012HH.
class SeminarBoardTest : public SeminarTest {
protected:
    void TearDown() override {
        // The board is a child of host, so it is destroyed here, before SeminarTest tears down
        // what the board still uses.
        host.reset();
        SeminarTest::TearDown();
    }
    static void settle() {
        // Three passes let events posted while handling other events run too.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Each call replaces the host and board, so a test that opens again starts from a new search.
    // F3 is pressed in the from-date field to search.
    TfrmFAS080 &open(const QString &from = QStringLiteral("20261215"), const QString &to = QStringLiteral("20261217")) {
        host = std::make_unique<Host>();
        host->resize(1024, 700);
        auto *layout = new QVBoxLayout(host.get());
        board = new TfrmFAS080(host.get());
        layout->addWidget(board);
        host->show();
        // The host is made the active window so focus and key clicks reach the board's fields.
        QApplication::setActiveWindow(host.get());
        settle();
        board->med_From_Date->setValue(from);
        board->med_To_Date->setValue(to);
        board->med_From_Date->setFocus();
        QTest::keyClick(board->med_From_Date, Qt::Key_F3);
        settle();
        return *board;
    }
    static QPoint cellPoint(Grid *g, int row, int column) {
        QTableView *v = g->view();
        // The cell is scrolled into view first, so its visualRect lies inside the viewport and the
        // click lands on it.
        v->scrollTo(v->model()->index(row, column));
        return v->visualRect(v->model()->index(row, column)).center();
    }
    static void click(Grid *g, int row, int column) {
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, cellPoint(g, row, column));
        settle();
    }
    static void doubleClick(Grid *g, int row, int column) {
        const QPoint at = cellPoint(g, row, column);
        // A single click comes before the double click, as with a real mouse. The click selects
        // the cell and fills the entry list before the double click acts on it.
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    // Finds a room by its code in column 0, the hidden code column. It returns -1 when the room is
    // absent.
    static int rowOf(const Grid *g, const QString &code) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->cell(r, 0) == code)
                return r;
        return -1;
    }
    // Runs the action and fails when it opens any modal window.
    static void expectNoModal(const std::function<void()> &action) {
        QStringList opened;
        // Polls every 5 ms, because a modal window blocks the action until it is closed.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(w->metaObject()->className());
                // Closing the window lets the action's modal loop return, so the test fails
                // instead of hanging.
                w->close();
            }
        });
        poll.start();
        action();
        settle();
        poll.stop();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(',')).toStdString();
    }
    // Fills the entry dialog as a user does and presses OK.
    static void fillAndConfirm(TfrmFAS081 &d, const QString &start, const QString &end, const QString &password,
                               int status = 0, const QString &remarks = QStringLiteral("세미나 행사")) {
        // selectAll lets the typed digits replace the field's current text. The times are typed
        // without a colon, such as "0800", and the field shows "08:00".
        d.msk_Start_Time->setFocus();
        d.msk_Start_Time->selectAll();
        QTest::keyClicks(d.msk_Start_Time, start);
        d.msk_End_Time->setFocus();
        d.msk_End_Time->selectAll();
        QTest::keyClicks(d.msk_End_Time, end);
        // Index 0 stores status 1 and index 1 stores status 2, as the booking and change tests
        // show.
        d.cmb_Status->setCurrentIndex(status);
        d.edt_Remarks->setText(remarks);
        d.edt_Pass->setFocus();
        QTest::keyClicks(d.edt_Pass, password);
        // OK is pressed last. Any refusal box appears while the dialog stays open.
        QTest::mouseClick(d.bbtOK, Qt::LeftButton);
    }
    // Runs `start` and drives each showing of the entry dialog in turn
    // (`shown` from 0); a dialog shown more than three times is closed and
    // fails the test.
    static void driveEntryDialogs(const std::function<void()> &start,
                                  const std::function<void(TfrmFAS081 &, int shown)> &drive) {
        // shown counts the showings already driven. up is true while one showing is open, so the
        // same showing is not driven twice.
        int shown = 0;
        bool up = false;
        QElapsedTimer clock;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *w = qobject_cast<TfrmFAS081 *>(QApplication::activeModalWidget());
            // The dialog is closed or hidden, so the next time it is visible counts as a new
            // showing.
            if (!w || !w->isVisible()) {
                up = false;
                return;
            }
            if (up) {
                // A showing left open for over 3 seconds is rejected so the test can end.
                if (clock.elapsed() > 3000) {
                    ADD_FAILURE() << "the entry dialog stayed open";
                    w->reject();
                }
                return;
            }
            up = true;
            clock.start();
            // The dialog is activated so the typed keys reach its fields.
            QApplication::setActiveWindow(w);
            if (shown >= 3) {
                ADD_FAILURE() << "the entry dialog was shown again and again";
                w->reject();
            } else {
                drive(*w, shown++);
            }
            // After OK, a refused entry leaves the dialog visible and it stays up. An accepted one
            // hides it, and a later reopening counts as a new showing.
            up = w->isVisible();
        });
        poll.start();
        start();
        poll.stop();
    }
    // Entries of outlet 6002 for the given date and room, in the
    // "seq|start-end|status|emp|remarks" form.
    QStringList day(const QString &date, const QString &menu = QStringLiteral("R01")) {
        return entries(db(), date, QStringLiteral("6002"), menu);
    }

    std::unique_ptr<Host> host;
    // Owned by host through the Qt parent, so it is never deleted here.
    TfrmFAS080 *board = nullptr;
};

// Five entries: two for R01 on the 15th, one block for R02 on the 16th, and two for rooms of
// outlets 6003 and 6007 on other days.
TEST_P(SeminarBoardTest, SearchBuildsTheFiveBoardsWithEveryEntryCounted) {
    putEntry(db(), QStringLiteral("20261215"), QStringLiteral("6002"), QStringLiteral("R01"), 100, QStringLiteral("0900"),
             QStringLiteral("1000"), QStringLiteral("2"), kOrdinary);
    putEntry(db(), QStringLiteral("20261215"), QStringLiteral("6002"), QStringLiteral("R01"), 200, QStringLiteral("1400"),
             QStringLiteral("1500"), QStringLiteral("1"), kNoEmployee, QStringLiteral("외부 행사"));
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R02"), 1, QStringLiteral("1200"),
             QStringLiteral("2400"), QStringLiteral("1"), kOther);
    putEntry(db(), QStringLiteral("20261214"), QStringLiteral("6003"), QStringLiteral("R03"), 100, QStringLiteral("0900"),
             QStringLiteral("1000"), QStringLiteral("2"), kOther);
    putEntry(db(), QStringLiteral("20261217"), QStringLiteral("6007"), QStringLiteral("R07"), 100, QStringLiteral("0900"),
             QStringLiteral("1000"), QStringLiteral("2"), kOther);
    TfrmFAS080 &b = open();
    EXPECT_EQ(b.wlb_From_Yoil->text().isEmpty(), false);
    QStringList tabs;
    for (int i = 0; i < b.pgcBoard->count(); ++i)
        tabs << b.pgcBoard->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"벨타세미나", "토르반세미나", "캠프파이어", "야외시설", "부대업장"}));
    EXPECT_EQ(b.pgcBoard->currentIndex(), 0);
    Grid *g = b.rgr_Belta;
    QStringList titles;
    for (int c = 0; c < g->columnCount(); ++c)
        titles << g->column(c).title;
    // One column for each day from the 15th to the 17th, after the hidden code column and the room
    // name column.
    EXPECT_EQ(titles, (QStringList{"코드", "세미나실", "26/12/15(화)", "26/12/16(수)", "26/12/17(목)"}));
    EXPECT_FALSE(g->column(0).visible);
    // Rooms in board order; a room out of use and the common code are not rooms.
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r)
        rows << g->rowCells(r).join(QLatin1Char('|'));
    // R02 comes before R01 in board order. Each day cell holds a count: R01 has 2 entries on the
    // 15th and R02 has 1 on the 16th.
    EXPECT_EQ(rows, (QStringList{"R02|비실||1|", "R01|에이실|2||"}));
    // R03's entry is on the 14th, before the from-date, so its row has no counts.
    EXPECT_EQ(b.rgr_Hanuel->rowCells(0).join(QLatin1Char('|')), QStringLiteral("R03|토르반실|||"));
    // R07's entry on the 17th is counted in the last day column.
    EXPECT_EQ(b.rgr_FB->rowCells(0).join(QLatin1Char('|')), QStringLiteral("R07|노래방|||1"));

    // A click lists the cell's entries, the one whose person is not an
    // employee by number.
    click(g, 1, 2);
    Grid *d = b.rgr_Belta_Sub;
    ASSERT_EQ(d->rowCount(), 2);
    // The list rows follow sequence order: 100, a confirmation by an employee, then 200, a block
    // by kNoEmployee.
    EXPECT_EQ(d->cell(0, TfrmFAS080::DStatus), QStringLiteral("2. 확 정"));
    EXPECT_EQ(d->cell(0, TfrmFAS080::DEmpName), QStringLiteral("박판촉"));
    EXPECT_EQ(d->cell(1, TfrmFAS080::DSeq), QStringLiteral("200"));
    // kNoEmployee is not in the employee master, so the name column shows the number itself.
    EXPECT_EQ(d->cell(1, TfrmFAS080::DEmpName), kNoEmployee);
    EXPECT_EQ(d->cell(1, TfrmFAS080::DStatus), QStringLiteral("1. 블 럭"));
    // A double click on the room column opens nothing; a click there empties the list.
    expectNoModal([&] { doubleClick(g, 1, 1); });
    EXPECT_EQ(d->rowCount(), 0);
    // Cancel empties every grid and returns to the search.
    QTest::mouseClick(b.bbtCancel, Qt::LeftButton);
    // Cancel removes the columns as well as the rows, and puts the board back in search mode.
    EXPECT_EQ(g->columnCount(), 0);
    EXPECT_TRUE(b.isSearchMode());
    // No box was shown while searching, clicking or cancelling.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('/')).toStdString();
    // The board list opens without a value, replacing an open one.
    QTest::keyClick(b.med_From_Date, Qt::Key_F3);
    QTest::mouseClick(b.Button1, Qt::LeftButton);
    // The list opens with an empty value and the board's caption.
    EXPECT_EQ(host->handOvers, QStringList{QStringLiteral("FAS086||세미나실현황판 조회")});
}

// Booking R01 on the 16th, where a block from 1000 to 1200 is already stored. Only the case with
// free hours adds an entry.
TEST_P(SeminarBoardTest, ADoubleClickBooksTheRoomThroughTheEntryDialog) {
    putEntry(db(), QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R01"), 100, QStringLiteral("1000"),
             QStringLiteral("1200"), QStringLiteral("1"), kOther);
    TfrmFAS080 &b = open();
    Grid *g = b.rgr_Belta;
    const int r01 = rowOf(g, QStringLiteral("R01"));
    struct Case {
        const char *name, *start, *end, *password;
        QStringList boxes;
        QString stored;   // the new entry, empty when none
    };
    const QList<Case> cases = {
        {"wrong password", "13:00", "14:00", "nope", {kWrongPassword}, {}},
        {"meets the stored entry at its end", "12:00", "13:00", "pw10",
         {QStringLiteral("이대응 님에 의해서블럭되어있습니다.")}, {}},
        {"encloses it", "09:00", "13:00", "pw10", {QStringLiteral("이대응 님에 의해서블럭되어있습니다.")}, {}},
        {"free hours", "08:00", "09:59", "pw10", {kSaved}, QStringLiteral("200|0800-0959|1|10100010|세미나 행사")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        // Column 3 is the 16th.
        withModal<TfrmFAS081>([&] { doubleClick(g, r01, 3); },
                              [&](TfrmFAS081 &d) {
                                  EXPECT_EQ(d.med_From_Date->value(), QStringLiteral("20261216"));
                                  EXPECT_EQ(d.wlbl_Member_Name->text(), QStringLiteral("에이실"));
                                  EXPECT_EQ(d.cmb_Status->currentIndex(), 0);
                                  // An ordinary user keeps today plus 15 days.
                                  EXPECT_EQ(d.med_BlockDate->value(), QStringLiteral("20261230"));
                                  EXPECT_TRUE(d.med_BlockDate->isReadOnly());
                                  d.setEmpNo(kOrdinary);
                                  // Setting the employee number fills in that employee's name.
                                  EXPECT_EQ(d.wlbl_Emp_No->text(), QStringLiteral("박판촉"));
                                  // The case times are written with a colon for reading, and the
                                  // colon is removed before typing.
                                  fillAndConfirm(d, QString::fromLatin1(c.start).remove(QLatin1Char(':')),
                                                 QString::fromLatin1(c.end).remove(QLatin1Char(':')),
                                                 QString::fromLatin1(c.password));
                              });
        EXPECT_EQ(recorder.texts(), c.boxes);
        const QStringList stored = day(QStringLiteral("20261216"));
        // A refused case leaves only the stored block, and a saved one adds one entry.
        EXPECT_EQ(stored.size(), c.stored.isEmpty() ? 1 : 2);
        if (!c.stored.isEmpty()) {
            // The new sequence is 100 + 100 = 200. Status index 0 stored status "1".
            EXPECT_EQ(stored.last(), c.stored);
        }
    }
    // The cell and the list were read again.
    EXPECT_EQ(g->cell(r01, 3), QStringLiteral("2"));
    ASSERT_EQ(b.rgr_Belta_Sub->rowCount(), 2);
    EXPECT_EQ(b.rgr_Belta_Sub->cell(1, TfrmFAS080::DEmpName), QStringLiteral("박판촉"));
    // The new entry's THE_DATE is the clock's time, 2026-12-15 10:00:00.
    EXPECT_EQ(b.rgr_Belta_Sub->cell(1, TfrmFAS080::DTheDate), QStringLiteral("20261215100000"));
}

// A booking through every fault a COMMIT can meet on the engine: stored
// and told so, or told it cannot be known with the entry dialog open again
// as typed; booked again, the server back, it is refused as the room is
// held (by the clerk's own entry), never booked twice.
TEST_P(SeminarBoardTest, ABookingWhoseCommitFailsIsToldWhatWasStoredAndOffersWhatWasTyped) {
    Grid *g = nullptr;
    int r01 = -1;
    QString start, end, remarks;
    // Empty unless the dialog opened a second time, the way a save with an unknown outcome offers
    // the typed values again.
    QStringList reopened;   // what the dialog showed when it opened again
    test_support::FaultedSave booking;
    booking.name = "a new entry";
    // Each fault run opens a fresh board and uses its own hours. For n = 1 the hour is "10",
    // giving 1000 to 1030.
    booking.prepare = [&](int n) {
        TfrmFAS080 &b = open();
        g = b.rgr_Belta;
        r01 = rowOf(g, QStringLiteral("R01"));
        // The hour is padded to two digits, so n = 0 gives "08".
        const QString hour = QStringLiteral("%1").arg(8 + 2 * n, 2, 10, QLatin1Char('0'));
        start = hour + QStringLiteral("00");
        end = hour + QStringLiteral("30");
        remarks = QStringLiteral("세미나 %1").arg(n);
        reopened.clear();
    };
    booking.save = [&] {
        driveEntryDialogs([&] { doubleClick(g, r01, 3); },
                          [&](TfrmFAS081 &d, int shown) {
                              // The first showing is filled and confirmed as the clerk does.
                              if (shown == 0) {
                                  d.setEmpNo(kOrdinary);
                                  fillAndConfirm(d, start, end, QStringLiteral("pw10"), 0, remarks);
                                  return;
                              }
                              // A later showing is the dialog offered again. Its fields are
                              // recorded and it is closed without saving.
                              reopened = QStringList{d.msk_Start_Time->text(), d.msk_End_Time->text(),
                                                     d.edt_Remarks->text(), d.edt_Emp_No->text()};
                              QTest::mouseClick(d.bbtClose, Qt::LeftButton);
                          });
    };
    // What the 16th holds for R01, joined into one text so the runs can compare it.
    booking.stored = [](db::Connection &c) {
        return entries(c, QStringLiteral("20261216"), QStringLiteral("6002"), QStringLiteral("R01"))
            .join(QLatin1Char(','));
    };
    booking.toldSaved = [&](const QStringList &told) {
        EXPECT_EQ(told, QStringList{kSaved});
        EXPECT_TRUE(reopened.isEmpty()) << "the dialog was not offered again";
        // The cell shows the count read again from the table.
        EXPECT_EQ(g->cell(r01, 3), QString::number(day(QStringLiteral("20261216")).size())) << "the cell read again";
    };
    booking.kept = [&] {
        // Turns "0800" into "08:00", the way the dialog shows a time it was given.
        const auto colon = [](const QString &hhmm) { return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2); };
        EXPECT_EQ(reopened, (QStringList{colon(start), colon(end), remarks, kOrdinary}));
    };
    booking.retryTold = [&](const QStringList &told) {
        // The retry is refused by the clerk's own earlier entry, which is a block because status
        // index 0 was chosen.
        EXPECT_EQ(told, QStringList{QStringLiteral("박판촉 님에 의해서블럭되어있습니다.")});
    };
    test_support::runThroughCommitFaults(engine(), db(), database(), recorder, {booking}, QStringLiteral("20261216"));
}

// The person in charge comes from the staff lookup. An ordinary user may name only themself; a
// team leader may name anyone and set the block limit date.
TEST_P(SeminarBoardTest, ThePersonInChargeIsChosenInTheStaffLookup) {
    TfrmFAS080 &b = open();
    const int r02 = rowOf(b.rgr_Belta, QStringLiteral("R02"));
    // An ordinary user choosing someone else: the dialog ends with the message.
    withModal<TfrmFAS081>([&] { doubleClick(b.rgr_Belta, r02, 2); },
                          [&](TfrmFAS081 &d) {
                              lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Emp_No, Qt::LeftButton); },
                                                        [&](app::TfrmFAH010 &l) {
                                                            // Codes in the lookup are the employee number
                                                            // followed by "00".
                                                            lookup_driver::choose(l, kOther + QStringLiteral("00"));
                                                        });
                          });
    EXPECT_EQ(recorder.texts(), QStringList{kNotSamePerson});
    // The refusal closed the dialog with nothing stored for R02.
    EXPECT_TRUE(day(QStringLiteral("20261215"), QStringLiteral("R02")).isEmpty());
    // A team leader picks anyone and sets the block-limit date.
    recorder.clear();
    login(kLeader);
    withModal<TfrmFAS081>([&] { doubleClick(b.rgr_Belta, r02, 2); },
                          [&](TfrmFAS081 &d) {
                              // A team leader may edit the block limit date, unlike the ordinary
                              // user.
                              EXPECT_FALSE(d.med_BlockDate->isReadOnly());
                              lookup_driver::withLookup([&] { QTest::mouseClick(d.bbt_Emp_No, Qt::LeftButton); },
                                                        [&](app::TfrmFAH010 &l) {
                                                            // A staff member who has left is not offered in the
                                                            // lookup.
                                                            EXPECT_EQ(lookup_driver::rowOf(l.grdR_Help, kEnded + "00"), -1);
                                                            lookup_driver::choose(l, kOther + QStringLiteral("00"));
                                                        });
                              EXPECT_EQ(d.wlbl_Emp_No->text(), QStringLiteral("이대응"));
                              d.med_BlockDate->setValue(QStringLiteral("20261216"));
                              // Status index 1 stores status "2".
                              fillAndConfirm(d, QStringLiteral("1300"), QStringLiteral("1500"), QStringLiteral("pw30"), 1);
                          });
    EXPECT_EQ(recorder.texts(), QStringList{kSaved});
    EXPECT_EQ(day(QStringLiteral("20261215"), QStringLiteral("R02")),
              QStringList{QStringLiteral("100|1300-1500|2|10100020|세미나 행사")});
    // Block date 20261216 followed by 10100030 in U_EMP_NO. The saver is recorded, not the person
    // in charge, 10100020.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT BLOCKDATE || U_EMP_NO FROM FA012HH")), QStringLiteral("2026121610100030"));
}

// Drives the entry dialog directly, for use date 20261220, logged in as a team leader.
TEST_P(SeminarBoardTest, TheEntryDialogRefusesWhatItCannotAccept) {
    struct Case {
        const char *name;
        QString start, end, blockDate, emp, box;
    };
    const QString kTimes = QStringLiteral("시간입력은 필수 사항입니다.");
    const QString kHours = QStringLiteral("사용시간을 확인하세요.");
    const QString kNoRight = QStringLiteral("권한이 없는 직원입니다.\r\n확인하세요");
    const QList<Case> cases = {
        {"both times empty", "", "", "20261230", kOrdinary, kTimes},
        {"end time empty", "0900", "", "20261230", kOrdinary, kTimes},
        {"hour 25", "2500", "2600", "20261230", kOrdinary, kHours},
        {"end before start", "1200", "1100", "20261230", kOrdinary, kHours},
        {"block date short", "0900", "1000", "2026123", kOrdinary, QStringLiteral("블럭제한일자 입력을 확인하세요.")},
        {"block date today", "0900", "1000", "20261215", kOrdinary,
         QStringLiteral("블럭제한일자는 세미나실 사용일자보다 크게 입력해야 합니다.확인하세요.")},
        {"no person in charge", "0900", "1000", "20261216", "", kNoRight},
        {"ended staff", "0900", "1000", "20261216", kEnded, kNoRight},
        {"tomorrow and up to 24:00", "2300", "2400", "20261216", kOrdinary, ""},
    };
    // The leader may name anyone, so only the case's own value can cause the refusal.
    login(kLeader);   // may name anyone
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        TfrmFAS081 d;
        d.med_From_Date->setValue(QStringLiteral("20261220"));
        d.show();
        QApplication::setActiveWindow(&d);
        settle();
        // An empty number and an ended employee both get the no-right message.
        d.setEmpNo(c.emp);
        d.med_BlockDate->setValue(c.blockDate);
        fillAndConfirm(d, c.start, c.end, QStringLiteral("pw30"));
        settle();
        EXPECT_EQ(recorder.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        // The dialog is accepted exactly when no box was shown.
        EXPECT_EQ(d.result() == QDialog::Accepted, c.box.isEmpty());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(d.PasswordOk);
            // The times keep their colons, for example "23:00" and "24:00". 2400 is accepted as an
            // end time.
            EXPECT_EQ(d.StartTimeText + d.EndTimeText, QStringLiteral("23:0024:00"));
            // Status index 0 gives a status text that starts with "1".
            EXPECT_EQ(d.StatusText.trimmed().left(1), QStringLiteral("1"));
            EXPECT_EQ(d.EmpNo, kOrdinary);
            // The block date 20261216 is accepted, while 20261215 in an earlier case is refused.
            EXPECT_EQ(d.BlockDate, QStringLiteral("20261216"));
        } else {
            // After a refusal the dialog stays open so the user can correct it.
            EXPECT_TRUE(d.isVisible());
        }
    }
}

// Two entries on the 15th in R01: a block by kOther from 1000 to 1200, and a confirmed entry by
// kOrdinary from 1400 to 1500.
TEST_P(SeminarBoardTest, AnEntryIsChangedOnlyByItsPersonOrByThoseWhoMayPickAnyone) {
    putEntry(db(), QStringLiteral("20261215"), QStringLiteral("6002"), QStringLiteral("R01"), 100, QStringLiteral("1000"),
             QStringLiteral("1200"), QStringLiteral("1"), kOther, QStringLiteral("이대응 행사"));
    putEntry(db(), QStringLiteral("20261215"), QStringLiteral("6002"), QStringLiteral("R01"), 200, QStringLiteral("1400"),
             QStringLiteral("1500"), QStringLiteral("2"), kOrdinary);
    TfrmFAS080 &b = open();
    Grid *g = b.rgr_Belta;
    Grid *d = b.rgr_Belta_Sub;
    click(g, rowOf(g, QStringLiteral("R01")), 2);
    ASSERT_EQ(d->rowCount(), 2);
    const QStringList before = day(QStringLiteral("20261215"));
    // Another's entry: the check refuses while the board fills the dialog,
    // which is never shown.
    expectNoModal([&] { doubleClick(d, 0, 2); });
    EXPECT_EQ(recorder.texts(), QStringList{kNotSamePerson});
    EXPECT_EQ(day(QStringLiteral("20261215")), before);
    // The team leader moves it onto the other entry: refused; then free hours.
    login(kLeader);
    struct Case {
        QString start, end, box;
    };
    // 1300 to 1430 meets the confirmed 1400–1500 entry, so it is refused. 0900 to 1300 is free and
    // is saved.
    for (const Case &c : {Case{"1300", "1430", QStringLiteral("박판촉 님에 의해서확정되어있습니다.")},
                          Case{"0900", "1300", kSaved}}) {
        recorder.clear();
        withModal<TfrmFAS081>([&] { doubleClick(d, 0, 2); },
                              [&](TfrmFAS081 &dlg) {
                                  // The dialog is filled from the stored entry. Its status 1 shows
                                  // as index 0.
                                  EXPECT_EQ(dlg.edt_Emp_No->text(), kOther);
                                  EXPECT_EQ(dlg.msk_Start_Time->text(), QStringLiteral("10:00"));
                                  EXPECT_EQ(dlg.cmb_Status->currentIndex(), 0);
                                  EXPECT_EQ(dlg.edt_Remarks->text(), QStringLiteral("이대응 행사"));
                                  EXPECT_EQ(dlg.med_BlockDate->value(), QStringLiteral("20261230"));
                                  fillAndConfirm(dlg, c.start, c.end, QStringLiteral("pw30"), 1,
                                                 QStringLiteral("이대응 행사"));
                              });
        EXPECT_EQ(recorder.texts(), QStringList{c.box});
    }
    // The changed entry keeps its person, 10100020, and now has status 2 from index 1.
    EXPECT_EQ(day(QStringLiteral("20261215")).first(), QStringLiteral("100|0900-1300|2|10100020|이대응 행사"));
    // The list was read again after the save.
    EXPECT_EQ(d->cell(0, TfrmFAS080::DStart), QStringLiteral("0900"));
}

TEST_P(SeminarBoardTest, DeletionByKindOfStaffAfterThePassword) {
    struct Case {
        const char *name;
        QString login, owner, password;   // password empty: the dialog is cancelled
        QStringList boxes;
        bool dialog, deleted;
    };
    const QString kOtherOwner = QStringLiteral("계약담당자와 사번이 다릅니다. 다시한번 확인하시기 바랍니다.");
    // Staff kinds 000 and 005 may delete another's entry. An ordinary user may delete only their
    // own.
    const QList<Case> cases = {
        {"own entry", kOrdinary, kOrdinary, "pw10", {kSaved}, true, true},
        {"another's entry", kOrdinary, kOther, "pw10", {kOtherOwner}, false, false},
        {"kind 000, another's", kLeader, kOther, "pw30", {kSaved}, true, true},
        {"kind 005, another's", kConvention, kOther, "pw70", {kSaved}, true, true},
        {"wrong password", kOrdinary, kOrdinary, "pw11", {QStringLiteral("비밀번호가 맞지 않습니다.")}, true, false},
        {"cancelled", kOrdinary, kOrdinary, "", {}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with one entry, owned by the case's owner.
        exec(db(), QStringLiteral("DELETE FROM FA012HH"));
        putEntry(db(), QStringLiteral("20261215"), QStringLiteral("6002"), QStringLiteral("R01"), 100,
                 QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("1"), c.owner);
        login(c.login);
        recorder.clear();
        // The board opens after the login, so it uses that user's rights.
        TfrmFAS080 &b = open();
        Grid *g = b.rgr_Belta;
        click(g, rowOf(g, QStringLiteral("R01")), 2);
        // In the board grid the delete button and F6 do nothing.
        EXPECT_FALSE(b.bbt_Delete_Hotel->isEnabled());
        // F6 in the board grid must not open the password dialog.
        QTest::keyClick(g->view(), Qt::Key_F6);
        settle();
        click(b.rgr_Belta_Sub, 0, 2);
        // A row chosen in the list turns delete on.
        ASSERT_TRUE(b.bbt_Delete_Hotel->isEnabled());
        if (c.dialog) {
            // F6 in the list opens the password dialog, as the delete button does.
            withModal<TfrmFAS082>([&] { QTest::keyClick(b.rgr_Belta_Sub->view(), Qt::Key_F6); },
                                  [&](TfrmFAS082 &p) {
                                      if (c.password.isEmpty()) {
                                          QTest::mouseClick(p.bbtClose, Qt::LeftButton);
                                          return;
                                      }
                                      QTest::keyClicks(p.edt_Pass, c.password);
                                      QTest::mouseClick(p.bbtOK, Qt::LeftButton);
                                  });
        } else {
            // Another's entry is refused before any password dialog opens.
            expectNoModal([&] { QTest::mouseClick(b.bbt_Delete_Hotel, Qt::LeftButton); });
        }
        EXPECT_EQ(recorder.texts(), c.boxes);
        EXPECT_EQ(day(QStringLiteral("20261215")).isEmpty(), c.deleted);
        // Whatever the outcome the board is built again.
        EXPECT_FALSE(b.isSearchMode());
        // The cell counts the entries left: empty after a delete, "1" otherwise.
        EXPECT_EQ(b.rgr_Belta->cell(rowOf(g, QStringLiteral("R01")), 2), c.deleted ? QString() : QStringLiteral("1"));
    }
}

PILO_DB_TEST_SUITE(SeminarBoardTest);

} // namespace fas080_seminar_board_test
