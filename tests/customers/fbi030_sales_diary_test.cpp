// The sales activity diary on both engines: its procedure (numbers per staff
// member and date drawn at the save, codes of their class offered to the
// diary, times of a day, refusals that write nothing) and the screen FBI030
// driven by keys and clicks (the day's list and its filter, the empty row of
// an empty day, Copy, the grid lookups, refusals, the save's staff and day).
#include "customers/fbi030_sales_diary.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace fbi030_test {

using namespace customers_test;

// kStaff is the staff member whose demo diary is listed. kOther exists only to show that numbering
// is per staff member.
const QString kStaff = QStringLiteral("202400100");
const QString kOther = QStringLiteral("202400200");
const QString kDay = QStringLiteral("20261120");   // no demo entries

// One diary entry as the screen sends it.
struct Entry {
    // The defaults form an entry the procedure accepts: a time as HHMM, codes 1, 2 and 3 of the
    // offered classes, and the mark Y. The cases change one field at a time.
    QString time = QStringLiteral("0930");
    QString upmu = QStringLiteral("1");
    QString contents = QStringLiteral("2");
    QString way = QStringLiteral("3");
    QString company = QStringLiteral("한빛전자");
    QString guest = QStringLiteral("김부장");
    QString tel = QStringLiteral("02-555-1200");
    QString consult = QStringLiteral("워크숍 문의");
    QString report = QStringLiteral("Y");
};

// Calls PR_FBI030MS_01 directly, with no screen. Tests check what it stores, numbers and refuses.
class DiaryProcedureTest : public CustomersTest {
protected:
    // Returns the number the procedure gave back.
    QString call(db::Connection &c, const QString &status, const QString &emp, const QString &day, const QString &seq,
                 const Entry &e = {}) {
        // Status "2" adds an entry, "1" changes the entry numbered AKEY_SEQ, and "3" removes that
        // entry, as the first test shows.
        db::StoredProc p(c, QStringLiteral("PR_FBI030MS_01"));
        p.setParam(QStringLiteral("AEMP_NO"), emp).setParam(QStringLiteral("ASALE_DATE"), day);
        p.setParam(QStringLiteral("ASALE_TIME"), e.time).setParam(QStringLiteral("AUPMU_GUBUN"), e.upmu);
        p.setParam(QStringLiteral("ACONTENTS_GUBUN"), e.contents).setParam(QStringLiteral("ACONSULT_WAY"), e.way);
        p.setParam(QStringLiteral("ACOMPANY_NAME"), e.company).setParam(QStringLiteral("AGUEST_NAME"), e.guest);
        p.setParam(QStringLiteral("AGUEST_TEL"), e.tel).setParam(QStringLiteral("ACONSULT_CONTENTS"), e.consult);
        p.setParam(QStringLiteral("AREPORT_GUBUN"), e.report).setParam(QStringLiteral("AKEY_SEQ"), seq);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001")).setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.setParam(QStringLiteral("AEDITSTATUS"), status);
        // A refusal surfaces here as a thrown db::DbError, which the refusal test catches.
        p.exec();
        // AKEY_SEQ is also an output: for a new entry it carries back the number drawn at the
        // save.
        return p.outputText(QStringLiteral("AKEY_SEQ"));
    }
    QString call(const QString &status, const QString &emp, const QString &day, const QString &seq, const Entry &e = {}) {
        return call(db(), status, emp, day, seq, e);
    }
    // Lists the day's entries ordered by staff and then number. The audit user is included to
    // check who saved them.
    QStringList entries(const QString &day = kDay) {
        return rowsOf(db(), QStringLiteral("SELECT EMP_NO, KEY_SEQ, SALE_TIME, UPMU_GUBUN, COMPANY_NAME, REPORT_GUBUN, "
                                           "U_EMP_NO FROM FB030MS WHERE SALE_DATE = '%1' ORDER BY EMP_NO, KEY_SEQ")
                                .arg(day));
    }
};

TEST_P(DiaryProcedureTest, NewEntriesAreNumberedPerStaffAndDateChangedInPlaceAndRemoved) {
    // Without a number, the first entry of a staff member and day draws 1.
    EXPECT_EQ(call("2", kStaff, kDay, QString()), "1");
    // A number "0" is treated like no number, and draws the next one, 2.
    EXPECT_EQ(call("2", kStaff, kDay, QStringLiteral("0")), "2");
    EXPECT_EQ(call("2", kOther, kDay, QString()), "1") << "numbered per staff member";
    // The entry of another day draws 1 again. It is not in entries(), which lists kDay only.
    EXPECT_EQ(call("2", kStaff, QStringLiteral("20261121"), QString()), "1") << "and per date";
    EXPECT_EQ(entries(), (QStringList{"202400100|1|0930|1|한빛전자|Y|2024001", "202400100|2|0930|1|한빛전자|Y|2024001",
                                      "202400200|1|0930|1|한빛전자|Y|2024001"}));
    Entry changed;
    changed.time = QStringLiteral("2359");
    changed.upmu = QStringLiteral("2");
    changed.company = QStringLiteral("가람건설");
    changed.report = QStringLiteral("N");
    // Status "1" keeps entry 2's number and replaces its fields.
    call("1", kStaff, kDay, QStringLiteral("2"), changed);
    // Removing entry 1 does not renumber entry 2.
    call("3", kStaff, kDay, QStringLiteral("1"));
    EXPECT_EQ(entries(), (QStringList{"202400100|2|2359|2|가람건설|N|2024001", "202400200|1|0930|1|한빛전자|Y|2024001"}));

    // Empty codes and time stay empty; the entry is still numbered.
    Entry bare;
    // The time, the three codes and the mark are all emptied, while the company and other texts
    // keep their defaults.
    bare.time = bare.upmu = bare.contents = bare.way = bare.report = QString();
    // After the removal, kStaff has one entry, numbered 2, and the new one draws 3. So the number
    // follows the highest stored number, not the count of entries.
    EXPECT_EQ(call("2", kStaff, kDay, QString(), bare), "3");
    // The stored time and work group stay null, so COALESCE shows "-" for them. The emptied mark
    // is stored as N, giving "--N".
    EXPECT_EQ(value("SELECT COALESCE(SALE_TIME, '-') || COALESCE(UPMU_GUBUN, '-') || COALESCE(REPORT_GUBUN, '-') "
                    "FROM FB030MS WHERE EMP_NO = '202400100' AND SALE_DATE = '20261120' AND KEY_SEQ = '3'"),
              "--N")
        << "an unticked mark is stored as N";

    // A second workstation's entry takes the next number; ten entries
    // number past nine as numbers, not texts.
    auto other = database().openAnother();
    // The second connection draws 4, so the number comes from the stored rows at the moment of the
    // save.
    EXPECT_EQ(call(*other, "2", kStaff, kDay, QString()), "4");
    for (int i = 5; i <= 11; ++i)
        EXPECT_EQ(call("2", kStaff, kDay, QString()), QString::number(i));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT KEY_SEQ) FROM FB030MS WHERE EMP_NO = '202400100' AND SALE_DATE = '20261120'"),
              "10");
}

TEST_P(DiaryProcedureTest, WrongEntriesAreRefusedWithTheirMessageAndWriteNothing) {
    // One stored entry makes before non-empty and gives the change cases an entry numbered 1.
    call("2", kStaff, kDay, QString());
    const QStringList before = entries();
    struct Case {
        const char *name;
        const char *status, *emp, *day, *seq;
        Entry entry;
        // An empty message means only the refusal itself is checked.
        const char *message;   // "" when the message is not checked
    };
    // Builds a default Entry with one field changed by the lambda.
    const auto with = [](auto change) {
        Entry e;
        change(e);
        return e;
    };
    const Case cases[] = {
        {"a work group not offered to the diary", "2", "202400100", "20261120", "", with([](Entry &e) { e.upmu = "9"; }),
         "업무구분을 확인하세요."},
        {"a work group of no class", "1", "202400100", "20261120", "1", with([](Entry &e) { e.upmu = "7"; }),
         "업무구분을 확인하세요."},
        {"a contents group of no class", "2", "202400100", "20261120", "", with([](Entry &e) { e.contents = "8"; }),
         "내용구분을 확인하세요."},
        {"a consult way of no class", "2", "202400100", "20261120", "", with([](Entry &e) { e.way = "6"; }),
         "상담방법을 확인하세요."},
        {"hour 24", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "2400"; }), "시간을 확인하세요."},
        {"minute 60", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "1260"; }), "시간을 확인하세요."},
        {"three digits", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "930"; }), "시간을 확인하세요."},
        {"a mark neither Y nor N", "2", "202400100", "20261120", "", with([](Entry &e) { e.report = "X"; }), ""},
        {"a company name too long", "2", "202400100", "20261120", "",
         with([](Entry &e) { e.company = QString(31, QChar(0xAC00)); }), ""},
        {"no staff", "2", "", "20261120", "", Entry{}, ""},
        {"no date", "2", "202400100", "", "", Entry{}, ""},
        {"a date that is none", "2", "202400100", "20261131", "", Entry{}, ""},
        {"a change without number", "1", "202400100", "20261120", "", Entry{}, ""},
        {"a change of an entry not stored", "1", "202400100", "20261120", "7", Entry{}, ""},
        {"a number that is no number", "1", "202400100", "20261120", "1a", Entry{}, ""},
        {"an unknown state", "4", "202400100", "20261120", "1", Entry{}, ""},
    };
    // SCOPED_TRACE puts the case name on any failure inside this iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            call(QString::fromLatin1(c.status), QString::fromLatin1(c.emp), QString::fromLatin1(c.day),
                 QString::fromLatin1(c.seq), c.entry);
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << "not refused";
        } catch (const db::DbError &e) {
            // The message is compared only when the case names one.
            if (*c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
        }
        // Checked after every case, so a single case that wrote anything fails here, including a
        // change aimed at stored entry 1.
        EXPECT_EQ(entries(), before);
    }
}

// Registers the TEST_P cases of DiaryProcedureTest for each database engine.
PILO_DB_TEST_SUITE(DiaryProcedureTest);

// ---- the screen

using customers::TfrmFBI030;

// kSaved is the status text after a save. kNoChanges is the only prompt when there is nothing to
// save.
const QString kSaved = QStringLiteral("자료를 저장했습니다.");
const QString kNoChanges = QStringLiteral("변경된 자료가 없습니다.");

class DiaryScreenTest : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        // The screens run as user "2024001". The procedure helper above passes the same user
        // directly.
        login(QStringLiteral("2024001"));
    }
    // Shows FBI030 and, when a day is given, sets it before F3 searches.
    TfrmFBI030 *open(const QString &day = QString()) {
        auto *s = show(new TfrmFBI030);
        if (!day.isEmpty())
            s->edt_Sale_Date->setValue(day);
        hotKey(Qt::Key_F3);
        return s;
    }
    // Returns one grid column's texts from top to bottom.
    static QStringList column(TfrmFBI030 *s, int c) {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, c);
        return out;
    }
    // Makes the cell current, then writes the text through the grid's editCell.
    static void type(TfrmFBI030 *s, int row, int c, const QString &text) {
        s->rgrGrid->setCurrentCell(row, c);
        s->rgrGrid->editCell(row, c, text);
    }
    // A key where the user's focus is inside the grid.
    static void gridKey(TfrmFBI030 *s, Qt::Key key) {
        // If the focus is not in the grid after events are processed, the key goes to the grid's
        // view, so F1 still reaches the grid.
        s->rgrGrid->setFocus();
        QApplication::processEvents();
        QWidget *w = QApplication::focusWidget();
        if (!w || (w != s->rgrGrid && !s->rgrGrid->isAncestorOf(w)))
            w = s->rgrGrid->view();
        QTest::keyClick(w, key);
    }
    void save() {
        prompts.answerYes();
        hotKey(Qt::Key_F2);
    }
    // Lists every stored field of the day's entries, ordered by staff and number.
    QStringList stored(const QString &day) {
        return rowsOf(db(), QStringLiteral("SELECT EMP_NO, KEY_SEQ, SALE_TIME, UPMU_GUBUN, CONTENTS_GUBUN, CONSULT_WAY, "
                                           "COMPANY_NAME, GUEST_NAME, GUEST_TEL, CONSULT_CONTENTS, REPORT_GUBUN "
                                           "FROM FB030MS WHERE SALE_DATE = '%1' ORDER BY EMP_NO, KEY_SEQ")
                                .arg(day));
    }
};

TEST_P(DiaryScreenTest, TheDayIsListedWithItsFilterAndAnEmptyDayOpensOneRowThatIsNotSaved) {
    auto *s = show(new TfrmFBI030);
    // The screen opens on staff 202400100, the logged-in user's number, and on the clock's day.
    EXPECT_EQ(s->edt_Emp_No->text(), "202400100");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "홍길동");
    EXPECT_EQ(s->edt_Sale_Date->value(), "20261215");
    EXPECT_EQ(s->lblLegendUpmu->text(), "■. 업무구분 : 1 (NEW), 2 (PACC), 3 (Schedule)");
    EXPECT_EQ(s->lblLegendContents->text(), "■. 내용구분 : 1 (Cold Call), 2 (Courtesy Call), 3 (Function Consult)");
    EXPECT_EQ(s->lblLegendConsult->text(), "■. 상담방법 : 1 (Visit), 2 (Inq), 3 (Tel), 4 (Fax), 5 (E-mail)");
    // The titles are checked in column order. The last column, the number, is hidden.
    const QStringList titles = {"Time", "Work Group", "Contents Group", "Consult Way", "Company Name",
                                "Guest Name", "Guest Tel", "Consult Contents", "Y/N", "순번"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(s->rgrGrid->column(c).title, titles.at(c));
    EXPECT_FALSE(s->rgrGrid->column(TfrmFBI030::kKeySeq).visible);

    // F3 lists the clock day's three demo entries, ordered by number.
    hotKey(Qt::Key_F3);
    EXPECT_EQ(column(s, TfrmFBI030::kCompany), (QStringList{"한빛전자", "동해교육청", "서울의료재단"}));
    EXPECT_EQ(column(s, TfrmFBI030::kKeySeq), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(s, TfrmFBI030::kTime), (QStringList{"0930", "1100", "1530"}));

    // Work group "2": the PACC entries only.
    hotKey(Qt::Key_F8);
    // A work group typed into the filter and left fills the filter's label, and F3 lists only that
    // group's entries.
    retype(s->edt_upmu, QStringLiteral("2"));
    EXPECT_EQ(s->wlbl_upmu->text(), "PACC");
    hotKey(Qt::Key_F3);
    EXPECT_EQ(column(s, TfrmFBI030::kUpmu), QStringList{"2"});
    EXPECT_EQ(column(s, TfrmFBI030::kCompany), QStringList{"동해교육청"});

    // A day without entries: one row to write into; left as it is, nothing is saved.
    hotKey(Qt::Key_F8);
    // The filter is emptied first, so it does not apply to the empty day.
    retype(s->edt_upmu, QString());
    s->edt_Sale_Date->setValue(kDay);
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    // The new row's cells up to the number, joined together, hold nothing but the unticked mark N.
    EXPECT_EQ(s->rgrGrid->rowCells(0).mid(0, TfrmFBI030::kKeySeq + 1).join(QString()).remove(QLatin1Char('N')), QString());
    prompts.clear();
    // No yes is queued. An unchanged empty row gets only kNoChanges and no save confirmation.
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{kNoChanges});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB030MS WHERE SALE_DATE = '20261120'"), "0");
}

TEST_P(DiaryScreenTest, CopyRepeatsTheSevenColumnsAndTheRowsAreSavedUnderTheSearchedStaffAndDay) {
    auto *s = open(kDay);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    type(s, 0, TfrmFBI030::kTime, QStringLiteral("0930"));
    type(s, 0, TfrmFBI030::kUpmu, QStringLiteral("1"));
    type(s, 0, TfrmFBI030::kContents, QStringLiteral("2"));
    type(s, 0, TfrmFBI030::kConsultWay, QStringLiteral("3"));
    type(s, 0, TfrmFBI030::kCompany, QStringLiteral("한빛전자"));
    type(s, 0, TfrmFBI030::kGuest, QStringLiteral("김부장"));
    type(s, 0, TfrmFBI030::kGuestTel, QStringLiteral("02-555-1200"));
    type(s, 0, TfrmFBI030::kConsult, QStringLiteral("워크숍 문의"));
    type(s, 0, TfrmFBI030::kReport, QStringLiteral("Y"));
    // Copy adds a row below the current one and moves to it.
    QTest::mouseClick(s->bbtcopy, Qt::LeftButton);
    ASSERT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->currentRow(), 1);
    // The copy repeats the work group through the consult contents, seven columns in all. It
    // leaves the time and the number empty.
    EXPECT_EQ(s->rgrGrid->rowCells(1).mid(0, TfrmFBI030::kKeySeq + 1),
              (QStringList{"", "1", "2", "3", "한빛전자", "김부장", "02-555-1200", "워크숍 문의",
                           s->rgrGrid->cell(1, TfrmFBI030::kReport), ""}));
    // The mark is not copied from the row above.
    EXPECT_NE(s->rgrGrid->cell(1, TfrmFBI030::kReport), "Y");
    type(s, 1, TfrmFBI030::kTime, QStringLiteral("1400"));
    type(s, 1, TfrmFBI030::kConsult, QStringLiteral("견적 송부"));

    // The search fields changed after the search do not move the rows.
    s->edt_Emp_No->setText(QStringLiteral("202400200"));
    s->edt_Sale_Date->setValue(QStringLiteral("20261121"));
    prompts.clear();
    save();
    // The save asks for confirmation once, for both new rows together.
    EXPECT_EQ(prompts.texts(), QStringList{"저장 하시겠습니까?"});
    EXPECT_EQ(s->statusMessage(), kSaved);
    // Both rows are stored under the searched staff and day. The second row's uncopied mark is
    // stored as N.
    EXPECT_EQ(stored(kDay), (QStringList{"202400100|1|0930|1|2|3|한빛전자|김부장|02-555-1200|워크숍 문의|Y",
                                         "202400100|2|1400|1|2|3|한빛전자|김부장|02-555-1200|견적 송부|N"}));
    // The changed day gained no rows under anyone except 202400200, the staff member the field was
    // changed to.
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB030MS WHERE EMP_NO = '202400200' OR SALE_DATE = '20261121'"),
              value("SELECT COUNT(*) FROM FB030MS WHERE EMP_NO = '202400200'"));
    // Listed again with their numbers, under the staff member and day saved.
    EXPECT_EQ(s->edt_Emp_No->text(), "202400100");
    EXPECT_EQ(s->edt_Sale_Date->value(), kDay);
    EXPECT_EQ(column(s, TfrmFBI030::kKeySeq), (QStringList{"1", "2"}));

    // A change and a removal go to the stored entries.
    type(s, 0, TfrmFBI030::kCompany, QStringLiteral("가람건설"));
    // The F9 removal is confirmed with the queued yes, and the next save deletes the stored entry
    // 2.
    s->rgrGrid->setCurrentRow(1);
    prompts.answerYes();
    hotKey(Qt::Key_F9);
    save();
    EXPECT_EQ(s->statusMessage(), kSaved) << prompts.texts().join(" / ").toStdString();
    // The save changed entry 1 and removed entry 2.
    EXPECT_EQ(stored(kDay), QStringList{"202400100|1|0930|1|2|3|가람건설|김부장|02-555-1200|워크숍 문의|Y"});

    // Copy with no row above adds only the empty row.
    hotKey(Qt::Key_F8);
    s->edt_Sale_Date->setValue(QStringLiteral("20261122"));
    hotKey(Qt::Key_F3);
    // This day also opens with one empty row. Cancelling its edit drops the row, leaving the grid
    // empty.
    s->rgrGrid->cancelEdit();
    ASSERT_EQ(s->rgrGrid->rowCount(), 0);
    // With no row above, Copy adds a single empty row.
    QTest::mouseClick(s->bbtcopy, Qt::LeftButton);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFBI030::kCompany), QString());
}

TEST_P(DiaryScreenTest, CodesNotOfferedAndTimesOfNoDayAreRefusedAndNothingIsWritten) {
    auto *s = open(kDay);
    type(s, 0, TfrmFBI030::kTime, QStringLiteral("0930"));
    // All three code columns are set to "1", so the base row is valid before the cases begin.
    for (int c : {int(TfrmFBI030::kUpmu), int(TfrmFBI030::kContents), int(TfrmFBI030::kConsultWay)})
        type(s, 0, c, QStringLiteral("1"));
    type(s, 0, TfrmFBI030::kCompany, QStringLiteral("한빛전자"));
    const struct {
        int column;
        const char *typed, *valid, *message;
    } cases[] = {
        {TfrmFBI030::kUpmu, "9", "1", "업무구분을 확인하세요."},   // a code of the class not offered to the diary
        {TfrmFBI030::kUpmu, "7", "1", "업무구분을 확인하세요."},
        {TfrmFBI030::kContents, "4", "1", "내용구분을 확인하세요."},
        {TfrmFBI030::kConsultWay, "6", "1", "상담방법을 확인하세요."},
        {TfrmFBI030::kTime, "2400", "0930", "시간을 확인하세요."},
        {TfrmFBI030::kTime, "1260", "0930", "시간을 확인하세요."},
    };
    // Each case puts one bad value into the valid row. F2 then shows only the case's message, with
    // no confirmation, and moves the current column to the faulty cell.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        type(s, 0, c.column, QString::fromLatin1(c.typed));
        prompts.clear();
        hotKey(Qt::Key_F2);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(s->rgrGrid->currentColumn(), c.column);
        // Nothing was written for the day.
        EXPECT_EQ(value("SELECT COUNT(*) FROM FB030MS WHERE SALE_DATE = '20261120'"), "0");
        // The valid value is put back, so each case tests a single fault.
        type(s, 0, c.column, QString::fromLatin1(c.valid));
    }
    prompts.clear();
    save();
    // With every value valid again, the row saves as one entry.
    EXPECT_EQ(s->statusMessage(), kSaved) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB030MS WHERE SALE_DATE = '20261120'"), "1");
}

// withLookup runs the action that opens the lookup and then drives the lookup dialog with the
// second lambda.
TEST_P(DiaryScreenTest, TheLookupsOfferTheDiaryCodesAndFillTheCellOrTheField) {
    auto *s = show(new TfrmFBI030);
    // The work-group filter's lookup.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_upmu, Qt::LeftButton); },
                              [](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(d.title, "업무구분");
                                  EXPECT_EQ(lookup_driver::codes(d.grdR_Help), (QStringList{"1", "2", "3"}));
                                  // Choosing "3" fills the filter with the code and its label with
                                  // the code's name.
                                  lookup_driver::choose(d, QStringLiteral("3"));
                              });
    EXPECT_EQ(s->edt_upmu->text(), "3");
    EXPECT_EQ(s->wlbl_upmu->text(), "Schedule");
    // The staff lookup.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Emp_No, Qt::LeftButton); },
                              [](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(d.title, "계약직원");
                                  lookup_driver::choose(d, QStringLiteral("1010001000"));
                              });
    EXPECT_EQ(s->edt_Emp_No->text(), "1010001000");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "박판촉");

    // The screen is made active again after the dialog closes, so the typing and hot keys reach
    // it.
    QApplication::setActiveWindow(s);
    retype(s->edt_Emp_No, QStringLiteral("202400100"));
    retype(s->edt_upmu, QString());
    // With staff 202400100 and no filter, F3 lists the clock day's entries. This gives row 0 to
    // work in.
    hotKey(Qt::Key_F3);
    // A double click in "Work Group", F1 in "Contents Group" and "Consult Way".
    QTableView *view = s->rgrGrid->view();
    const QRect at = view->visualRect(view->model()->index(0, TfrmFBI030::kUpmu));
    // The first click opens the cell's editor, which takes the second.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    QWidget *editor = QApplication::focusWidget();
    // The focused widget must be the cell's editor inside the grid.
    ASSERT_TRUE(editor && s->rgrGrid->isAncestorOf(editor));
    lookup_driver::withLookup([&] { QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center()); },
                              [](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(d.title, "업무구분");
                                  lookup_driver::choose(d, QStringLiteral("2"));
                              });
    // The code chosen in the lookup is written into the cell.
    EXPECT_EQ(s->rgrGrid->cell(0, TfrmFBI030::kUpmu), "2");
    QApplication::setActiveWindow(s);
    // F1 opens a lookup in the contents and consult-way columns, which offer three and five codes.
    const struct {
        int column;
        const char *title;
        QStringList codes;
        const char *chosen;
    } keys[] = {{TfrmFBI030::kContents, "내용구분", {"1", "2", "3"}, "3"},
                {TfrmFBI030::kConsultWay, "상담방법", {"1", "2", "3", "4", "5"}, "5"}};
    for (const auto &k : keys) {
        s->rgrGrid->setCurrentCell(0, k.column);
        lookup_driver::withLookup([&] { gridKey(s, Qt::Key_F1); },
                                  [&](app::TfrmFAH010 &d) {
                                      EXPECT_EQ(d.title, QString::fromUtf8(k.title));
                                      EXPECT_EQ(lookup_driver::codes(d.grdR_Help), k.codes);
                                      lookup_driver::choose(d, QString::fromLatin1(k.chosen));
                                  });
        EXPECT_EQ(s->rgrGrid->cell(0, k.column), QString::fromLatin1(k.chosen));
        QApplication::setActiveWindow(s);
    }
    // F1 in a column without codes opens nothing.
    s->rgrGrid->setCurrentCell(0, TfrmFBI030::kCompany);
    gridKey(s, Qt::Key_F1);
    // No modal dialog is open after F1 in the company column.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    save();
    // Entry 1 of the clock's day now holds the three codes chosen in the lookups, 2, 3 and 5.
    EXPECT_EQ(value("SELECT UPMU_GUBUN || CONTENTS_GUBUN || CONSULT_WAY FROM FB030MS WHERE EMP_NO = '202400100' "
                    "AND SALE_DATE = '20261215' AND KEY_SEQ = '1'"),
              "235");
}

// Registers the TEST_P cases of DiaryScreenTest for each database engine.
PILO_DB_TEST_SUITE(DiaryScreenTest);

} // namespace fbi030_test
