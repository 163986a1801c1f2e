// The quotation screens driven as a user drives them: FBI040 (a staff
// member's headers of a reference date), its lines dialog FBI041, the search
// FBS042 with its header dialog FBS043, and the print FBP041 at a loopback
// report server.
#include "customers_fixture.h"

#include "customers/fbi040_quotations.h"
#include "customers/fbs042_quotation_search.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/http_server.h"
#include "tests/support/modal_driver.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace fbi040_screen_test {

using customers::TfrmFBI040;
using customers::TfrmFBI041;
using customers::TfrmFBP041;
using customers::TfrmFBS042;
using customers::TfrmFBS043;
using customers_test::CustomersTest;
using customers_test::hotKey;

// The exact prompt expected when a date cell is given something that is not a real date. It is
// compared whole, so any change in the screen's wording, including the \r\n, fails these tests.
const QString kDateFormat = QStringLiteral("행사예정일자 포맷이 맞지 않습니다.\r\n20060101형식으로 입력하세요");
// The prompt the lines, print and copy buttons each show while the current header has no quotation
// number yet.
const QString kSaveFirst = QStringLiteral("견적서를 먼저 저장하세요.");

// Every test starts logged in as one staff member, with a loopback HTTP server standing in as the
// report server so that prints can be checked by the request they send.
class QuotationScreens : public CustomersTest {
protected:
    // The order matters: the server must be running before the ini is written, because its base
    // url goes into the file, and the ini is complete before the login and before any screen
    // opens.
    void SetUp() override {
        CustomersTest::SetUp();
        // When the base fixture has skipped the test, nothing else is set up.
        if (IsSkipped())
            return;
        // A failed ASSERT in SetUp ends SetUp, and the test body does not run.
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>견적서</p>").toUtf8();
        // Any request without a response of its own gets this small page, so a print window always
        // has something to load.
        server.setFallback(page);
        // The ini goes into the fixture's home directory under the name the application looks for.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // %1 becomes the loopback server's base url, so a print pressed on any screen reaches this
        // test's server. The sections and lines end in \r\n.
        ini.write(QStringLiteral("[Security]\r\nPasswordKey=demo-key\r\n[Server]\r\nReportServerUrl=%1\r\n")
                      .arg(server.baseUrl())
                      .toUtf8());
        // Closing flushes the file before the login that follows.
        ini.close();
        // 박판촉, staff number 1010001000.
        login(QStringLiteral("10100010"));
    }
    // Types into a cell through its editor and leaves it with Tab.
    static void typeCell(platform::Grid *grid, int row, int column, const QString &text) {
        // The editor is taken only after the cell is current, because focusTarget returns the
        // widget of whatever cell is current.
        grid->setCurrentCell(row, column);
        QWidget *editor = grid->focusTarget();
        // Select-all plus Delete empties a plain line edit. A masked edit keeps its placeholders,
        // so the cursor goes back to the start and typing then fills the mask from its first
        // position.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            if (!line->inputMask().isEmpty())
                line->setCursorPosition(0);
        }
        // Typing key by key goes through the same validators a clerk meets; setting the text
        // directly would not.
        test_support::typeAsUser(editor, text);
        // Tab leaves the cell. The tests read prompts right after typeCell, because refusals come
        // when the cell is left.
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // Sets the reference date, puts focus on the date field as a user would have it, and searches
    // with F3. The screen returned is owned by the fixture's show.
    TfrmFBI040 *openFbi040(const QString &referenceDate) {
        auto *s = show(new TfrmFBI040);
        s->edt_Sale_Date->setValue(referenceDate);
        s->edt_Sale_Date->setFocus();
        hotKey(Qt::Key_F3);
        return s;
    }
    // Returns one column's text for every row, top to bottom, so a whole list can be compared in a
    // single EXPECT.
    static QStringList column(platform::Grid *g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->cell(r, c);
        return out;
    }
    // The one request since the last call, as its raw target.
    QByteArray askedTarget() {
        // If no request arrives, a marker string is returned so that the failing EXPECT shows what
        // happened instead of an empty target.
        if (!server.waitForRequests(1))
            return "nothing asked";
        // This short wait lets a second request arrive, so it is counted and not missed.
        QTest::qWait(20);
        const auto all = server.requests();
        // Clearing makes the next call see only requests made after this one.
        server.clearRequests();
        // With two requests the result is "2 requests", which can never equal an expected target.
        return all.size() == 1 ? all[0].target : QByteArray::number(all.size()) + " requests";
    }
    // Each row of the query's result as one string, in the order the query returns them.
    QStringList rows(const QString &sql) { return customers_test::rowsOf(db(), sql); }

    // One loopback server per test, started in SetUp.
    test_support::HttpServer server;
};

TEST_P(QuotationScreens, Fbi040ListsTheStaffMembersQuotationsOfTheDate) {
    auto *s = openFbi040(QStringLiteral("20261215"));
    EXPECT_EQ(s->edt_Emp_No->text(), "1010001000");
    EXPECT_EQ(s->wlbl_Emp_No->text(), "박판촉");
    // In the demo data, staff member 1010001000 has exactly one quotation with reference date
    // 20261215.
    EXPECT_EQ(column(s->rgrGrid, 0), QStringList{"2026120002"});
    // The grid shows the mobile number readable, although the column holding it is stored
    // protected, as the save test checks.
    EXPECT_EQ(s->rgrGrid->cell(0, 7), "010-2100-0002") << "the mobile number is shown readable";

    // Without a date every quotation of the staff member, with part of a name only those.
    hotKey(Qt::Key_F8);
    // An empty date drops the date condition. Part of a company name then narrows the staff
    // member's quotations to the two that match.
    s->edt_Sale_Date->setValue(QString());
    customers_test::retype(s->edt_CompanyName, QStringLiteral("한빛"));
    hotKey(Qt::Key_F3);
    EXPECT_EQ(column(s->rgrGrid, 0), (QStringList{"2026120001", "2026120003"}));

    // A date without quotations opens one empty row ready for input.
    hotKey(Qt::Key_F8);
    s->edt_CompanyName->clear();
    s->edt_Sale_Date->setValue(QStringLiteral("20261220"));
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 1);
    // The single row is a new, unnumbered header, not a listed quotation.
    EXPECT_EQ(s->rgrGrid->cell(0, 0), QString());
}

TEST_P(QuotationScreens, Fbi040SavesANewHeaderAndShowsItsNumber) {
    auto *s = openFbi040(QStringLiteral("20261220"));
    platform::Grid *g = s->rgrGrid;
    // A company name alone makes a pending header with no number, which is the state the three
    // buttons refuse.
    typeCell(g, 0, 1, QStringLiteral("똠방상사"));
    // Lines, print and copy wait for the header to be saved.
    for (QPushButton *b : {s->bbtEstimate, s->BitBtn1, s->bbtContractCopy}) {
        SCOPED_TRACE(b->objectName().toStdString());
        prompts.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{kSaveFirst});
    }
    // Dates are real dates, the first day not after the last.
    prompts.clear();
    // Month 13 and day 99 make no real date. The prompt is shown and the cell is left empty, not
    // holding a partial value.
    typeCell(g, 0, 3, QStringLiteral("20241399"));
    EXPECT_EQ(prompts.texts(), QStringList{kDateFormat});
    EXPECT_EQ(g->cell(0, 3), QString());
    // A from-date of 20270310 followed by a to-date of 20270305 is refused at the to-date, which
    // is cleared; the from-date stays.
    typeCell(g, 0, 3, QStringLiteral("20270310"));
    typeCell(g, 0, 4, QStringLiteral("20270305"));
    EXPECT_EQ(prompts.lastText(), "시작일자가 종료일자보다 늦습니다.");
    EXPECT_EQ(g->cell(0, 4), QString());
    typeCell(g, 0, 4, QStringLiteral("20270312"));
    typeCell(g, 0, 5, QStringLiteral("25"));
    typeCell(g, 0, 7, QStringLiteral("010-9999-0001"));
    // The demo data holds five headers, so an unchanged count shows that typing alone writes
    // nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB040MS"), "5") << "nothing written before the save";

    prompts.clear();
    // Queues a yes for the save question, which the screen asks before writing.
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"저장 하시겠습니까?"});
    ASSERT_EQ(g->rowCount(), 1);
    // The new header gets 2026120006, the next number after the demo's highest, 2026120005. It is
    // shown in the same row after the save.
    EXPECT_EQ(g->cell(0, 0), "2026120006");
    EXPECT_EQ(g->cell(0, 7), "010-9999-0001");
    // The reference date 20261220 is stored as STANDARD_DATE and the staff member as EMP_NO, and a
    // new header starts unconfirmed (N).
    EXPECT_EQ(value("SELECT EMP_NO || ' ' || STANDARD_DATE || ' ' || CONFIRM_YN || ' ' || SALE_INWON || ' ' || "
                    "SALE_DATE_FROM || '-' || SALE_DATE_TO FROM FB040MS WHERE QUOTATION_NO = '2026120006'"),
              "1010001000 20261220 N 25 20270310-20270312");
    // The stored HANDPHONE is protected, while the grid above shows it readable.
    EXPECT_TRUE(schema::isProtected(value("SELECT HANDPHONE FROM FB040MS WHERE QUOTATION_NO = '2026120006'")));
}

// What a clerk types or pastes that a column cannot hold is refused with a
// word naming the column, never stored as something else: a negative
// 행사인원, a decimal point (that "1.5" became 15), a line break in the
// company's name; a row holding such a value however it got there is
// refused by the save, naming the column, and nothing is written.
TEST_P(QuotationScreens, Fbi040RefusesWhatAColumnCannotHoldNamingIt) {
    auto *s = openFbi040(QStringLiteral("20261220"));
    platform::Grid *g = s->rgrGrid;
    typeCell(g, 0, 1, QStringLiteral("똠방상사"));
    typeCell(g, 0, 3, QStringLiteral("20270310"));
    typeCell(g, 0, 4, QStringLiteral("20270312"));
    prompts.clear();
    // "-7" is refused and the cell keeps "7": the minus sign is dropped and the digits stay.
    typeCell(g, 0, 5, QStringLiteral("-7"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("행사인원에는 0보다 작은 값은 입력할 수 없습니다.")});
    EXPECT_EQ(g->cell(0, 5), QStringLiteral("7"));
    prompts.clear();
    // "1.5" is refused and the cell keeps "1". The point is not removed, which would have joined
    // the digits into 15.
    typeCell(g, 0, 5, QStringLiteral("1.5"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("행사인원에는 소수점 없이 정수만 입력할 수 있습니다.")});
    EXPECT_EQ(g->cell(0, 5), QStringLiteral("1"));
    // A pasted name with a line break is refused whole.
    prompts.clear();
    // The paste goes through the editor with Ctrl+V, as a clerk does, so the editor's own paste
    // handling is what gets tested.
    g->setCurrentCell(0, 1);
    auto *editor = qobject_cast<QLineEdit *>(g->focusTarget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("똠방\r\n상사"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // The editor still holds the name typed earlier. The pasted text is refused whole, not stored
    // with its line break stripped.
    EXPECT_EQ(editor->text(), QStringLiteral("똠방상사"));
    // The refusal's wording comes from the shared platform function given the column title, so
    // this test follows that function's wording.
    EXPECT_EQ(prompts.texts(), QStringList{platform::controlCharacterRefusal(QStringLiteral("단체명"))});

    // A negative count the screen was handed: the save names the column.
    g->editCell(0, 5, QStringLiteral("-7"));
    g->post();
    prompts.clear();
    hotKey(Qt::Key_F2);
    // The save names the column and the value after a colon, and asks no save question first: the
    // check comes before it.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("행사인원에는 0보다 작은 값은 입력할 수 없습니다: -7")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB040MS"), "5") << "nothing written";
    // The current column moves to the offending column, so the clerk lands on the value to
    // correct.
    EXPECT_EQ(g->currentColumn(), 5);

    // Once the count is corrected the save goes through, and the stored name shows that the
    // refused paste left it as typed.
    g->editCell(0, 5, QStringLiteral("1"));
    g->post();
    prompts.clear();
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"저장 하시겠습니까?"});
    EXPECT_EQ(value("SELECT COMPANY_NAME || ' ' || SALE_INWON FROM FB040MS WHERE QUOTATION_NO = '2026120006'"),
              "똠방상사 1");
}

TEST_P(QuotationScreens, Fbi040CopiesAQuotationUnderTheReferenceDate) {
    auto *s = openFbi040(QStringLiteral("20261215"));
    // Listed without a reference date, a copy is refused with the date field
    // focused for one; nothing is written.
    hotKey(Qt::Key_F8);
    s->edt_Sale_Date->setValue(QString());
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    s->rgrGrid->setCurrentRow(1);
    prompts.clear();
    QTest::mouseClick(s->bbtContractCopy, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"기준일자를 입력하세요."});
    // Focus moves to the date field so the clerk can type the missing date straight away.
    EXPECT_EQ(QApplication::focusWidget(), s->edt_Sale_Date);
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB040MS"), "5");

    // With the date set and searched again, the current row is 2026120002, the only quotation of
    // that date, and it is the one copied.
    s->edt_Sale_Date->setValue(QStringLiteral("20261215"));
    hotKey(Qt::Key_F3);
    prompts.clear();
    prompts.answerYes();
    QTest::mouseClick(s->bbtContractCopy, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"견적서를 복사하시겠습니까?"});
    // The copy gets the next number and the same reference date, so it appears in the current list
    // without a new search.
    EXPECT_EQ(column(s->rgrGrid, 0), (QStringList{"2026120002", "2026120006"})) << "the copy is listed at once";
    // Both lines of 2026120002 are copied under the new number with their sequence numbers, kinds
    // and totals.
    EXPECT_EQ(rows("SELECT SEQ_NO || ' ' || UPJANG_GUBUN || ' ' || TOT_AMT FROM FB040DT "
                   "WHERE QUOTATION_NO = '2026120006' ORDER BY SEQ_NO"),
              (QStringList{"1 6 4000000", "2 3 6000000"}));

    // Deleting the copy's header takes its lines with it.
    s->rgrGrid->setCurrentRow(1);
    prompts.clear();
    prompts.answerYes(2);
    hotKey(Qt::Key_F9);
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), (QStringList{"자료를 삭제하시겠습니까?", "저장 하시겠습니까?"}));
    EXPECT_EQ(column(s->rgrGrid, 0), QStringList{"2026120002"});
    // The header and its lines are both gone after the save. Neither was removed by F9 alone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB040MS WHERE QUOTATION_NO = '2026120006'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FB040DT WHERE QUOTATION_NO = '2026120006'"), "0");
}

// A copy made through every fault a COMMIT can meet on the engine: stored
// and listed, or told it cannot be known with the list as it was; copied
// again, the server back, it is read back and told saved, never copied
// twice.
TEST_P(QuotationScreens, Fbi040ACopyWhoseCommitFailsIsToldWhatWasStoredAndNeverMadeTwice) {
    // prepare assigns s. The other callbacks capture it by reference, so they act on whichever
    // screen prepare opened last.
    TfrmFBI040 *s = nullptr;
    const QString question = QStringLiteral("견적서를 복사하시겠습니까?");
    test_support::FaultedSave copy;
    copy.name = "a copy of 2026120002";
    // The int argument is unused. prepare asserts that the current row is 2026120002, so every
    // copy is made from the same quotation.
    copy.prepare = [&](int) {
        s = openFbi040(QStringLiteral("20261215"));
        ASSERT_GE(s->rgrGrid->rowCount(), 1);
        s->rgrGrid->setCurrentRow(0);
        ASSERT_EQ(s->rgrGrid->cell(0, 0), QStringLiteral("2026120002"));
    };
    // A yes is queued before the click, because the copy asks its question synchronously while
    // handling the click.
    copy.save = [&] {
        prompts.answerYes();
        QTest::mouseClick(s->bbtContractCopy, Qt::LeftButton);
    };
    // Sums up what is stored as the header count and the line count joined by a slash, read
    // through the connection passed in.
    copy.stored = [](db::Connection &c) {
        return customers_test::cell(c, QStringLiteral("SELECT COUNT(*) FROM FB040MS")) + QLatin1Char('/') +
               customers_test::cell(c, QStringLiteral("SELECT COUNT(*) FROM FB040DT"));
    };
    // A saved copy shows only the question, and the highest stored number is in the list.
    copy.toldSaved = [&](const QStringList &told) {
        EXPECT_EQ(told, QStringList{question});
        EXPECT_TRUE(column(s->rgrGrid, 0).contains(value("SELECT MAX(QUOTATION_NO) FROM FB040MS")))
            << "the copy is listed";
    };
    // When the outcome cannot be known, the screen keeps its reference date and stays on
    // 2026120002.
    copy.kept = [&] {
        EXPECT_EQ(s->edt_Sale_Date->value(), QStringLiteral("20261215"));
        ASSERT_GE(s->rgrGrid->rowCount(), 1);
        EXPECT_EQ(s->rgrGrid->cell(s->rgrGrid->currentRow(), 0), QStringLiteral("2026120002"));
    };
    // A retry that finds the copy already stored shows the question and then the saved message.
    copy.retryTold = [&](const QStringList &told) {
        EXPECT_EQ(told, (QStringList{question, QStringLiteral("자료를 정상적으로 저장했습니다.")}));
    };
    copy.readsBack = true;
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {copy},
                                         QStringLiteral("견적번호 2026120002의 복사본"));
}

TEST_P(QuotationScreens, Fbi041EditsTheLinesOfAQuotation) {
    // The header is inserted directly, with an event from 20261214 to 20261216 and no lines, so
    // the dialog opens on an empty quotation.
    db().execute(QStringLiteral("INSERT INTO FB040MS (QUOTATION_NO, EMP_NO, COMPANY_NAME, SALE_DATE_FROM, "
                                "SALE_DATE_TO, STANDARD_DATE) VALUES ('2026120099', '1010001000', '똠방상사', "
                                "'20261214', '20261216', '20261214')"));
    auto *d = new TfrmFBI041;
    // The fields are the quotation number, company, event name, and the event's first and last
    // day.
    d->setQuotation({"2026120099", "똠방상사", "송년회", "20261214", "20261216"});
    show(d);
    EXPECT_EQ(d->edt_quotation->text(), "2026120099");
    EXPECT_EQ(d->wlbl_Company->text(), "똠방상사");
    platform::Grid *g = d->rgrGrid;
    ASSERT_EQ(g->rowCount(), 1) << "an empty quotation opens one new line";

    // The first line opens on today, inside the event; the next on the line above's date.
    typeCell(g, 0, 0, QStringLiteral("1"));
    // The test runs on 20261215 (today), which lies inside the event, so the first line takes it.
    EXPECT_EQ(g->cell(0, 2), "20261215");
    typeCell(g, 0, 4, QStringLiteral("10"));
    typeCell(g, 0, 5, QStringLiteral("2"));
    typeCell(g, 0, 7, QStringLiteral("50000"));
    // 10 × 2 × 50000 = 1000000, from columns 4, 5 and 7 into column 8.
    EXPECT_EQ(g->cell(0, 8), "1000000");
    // A day after the event is refused and the line keeps its date.
    prompts.clear();
    // 20261217 is after the event's last day. It is refused and the line keeps 20261215.
    typeCell(g, 0, 2, QStringLiteral("20261217"));
    EXPECT_EQ(prompts.texts(), QStringList{"행사예정일자를 벗어나는 일자입니다.\r\n확인하시고 다시입력하세요"});
    EXPECT_EQ(g->cell(0, 2), "20261215");

    // F4 adds a line, whose column 4 starts at 0.
    hotKey(Qt::Key_F4);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 4), "0");
    typeCell(g, 1, 0, QStringLiteral("3"));
    EXPECT_EQ(g->cell(1, 2), "20261215");
    typeCell(g, 1, 4, QStringLiteral("10"));
    typeCell(g, 1, 7, QStringLiteral("50000"));
    // Here column 5 is never typed, and the total is 10 × 50000 = 500000.
    EXPECT_EQ(g->cell(1, 8), "500000");
    // A new line holding only its defaults is no line.
    hotKey(Qt::Key_F4);
    prompts.clear();
    prompts.answerYes();
    hotKey(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"저장 하시겠습니까?"});
    EXPECT_EQ(rows("SELECT SEQ_NO || ' ' || UPJANG_GUBUN || ' ' || SALE_DATE || ' ' || TOT_AMT FROM FB040DT "
                   "WHERE QUOTATION_NO = '2026120099' ORDER BY SEQ_NO"),
              (QStringList{"1 1 20261215 1000000", "2 3 20261215 500000"}));
    // Sequence numbers are assigned by the save and only show in the grid through the search that
    // follows it.
    EXPECT_EQ(column(g, 1), (QStringList{"1", "2"})) << "the search after the save shows the numbers";
}

TEST_P(QuotationScreens, Fbi041OpensTheFirstLineOnTheEventsFirstDayWhenTodayIsOutside) {
    auto *d = new TfrmFBI041;
    d->setQuotation({"2026120001", "한빛전자", "신년 워크숍", "20270114", "20270116"});
    show(d);
    // Quotation 2026120001 in the demo data has three lines and an event from 20270114 to
    // 20270116, so today lies outside it.
    ASSERT_EQ(d->rgrGrid->rowCount(), 3);
    hotKey(Qt::Key_F4);
    typeCell(d->rgrGrid, 3, 0, QStringLiteral("5"));
    // The new fourth line copies line three's date. The rule for lines after the first does not
    // look at today.
    EXPECT_EQ(d->rgrGrid->cell(3, 2), "20270115") << "a later line takes the date of the line above";
    // The lines are deleted behind the dialog. A yes is queued before F8 because the dialog still
    // holds the unsaved fourth line.
    db().execute(QStringLiteral("DELETE FROM FB040DT WHERE QUOTATION_NO = '2026120001'"));
    prompts.answerYes();
    hotKey(Qt::Key_F8);
    hotKey(Qt::Key_F3);
    ASSERT_EQ(d->rgrGrid->rowCount(), 1);
    typeCell(d->rgrGrid, 0, 0, QStringLiteral("1"));
    // With no line above and today outside the event, the first line opens on the event's first
    // day.
    EXPECT_EQ(d->rgrGrid->cell(0, 2), "20270114");
}

TEST_P(QuotationScreens, Fbs042ListsThePeriodOfOneOrAllStaffMembers) {
    auto *s = show(new TfrmFBS042);
    // Each search clears the screen, sets the period and staff number, and returns the quotation
    // numbers from column 1.
    auto search = [&](const char *from, const char *to, const char *staff) {
        hotKey(Qt::Key_F8);
        s->edt_Sale_Date_From->setValue(QString::fromLatin1(from));
        s->edt_Sale_Date_To->setValue(QString::fromLatin1(to));
        s->edt_Emp_No->setText(QString::fromLatin1(staff));
        s->edt_Sale_Date_From->setFocus();
        hotKey(Qt::Key_F3);
        return column(s->rgrGrid, 1);
    };
    EXPECT_EQ(search("20270101", "20270228", ""),
              (QStringList{"2026120001", "2026120002", "2026120003", "2026120004", "2026120005"}));
    EXPECT_EQ(s->rgrGrid->cell(0, 0), "박판촉");
    // Column 10 holds the total, 12000000 + 1520000 + 4400000 = 17920000, the same sum the daily
    // report lists for 2026120001.
    EXPECT_EQ(s->rgrGrid->cell(0, 10), "17920000");
    // A staff number limits the list to that member's two quotations.
    EXPECT_EQ(search("20270101", "20270228", "1010002000"), (QStringList{"2026120004", "2026120005"}));
    // 2026120001 runs to 20270116, past the to-date 20270115. Only quotations wholly inside the
    // period are listed, so none are.
    EXPECT_EQ(search("20270101", "20270115", ""), QStringList{}) << "a quotation reaching past the to-date";
    // 2026120001 and 2026120002 lie wholly inside 20270114 to 20270122.
    EXPECT_EQ(search("20270114", "20270122", ""), (QStringList{"2026120001", "2026120002"}));
}

TEST_P(QuotationScreens, Fbs043SavesTheHeaderAndKeepsTheContactReadable) {
    auto *s = show(new TfrmFBS042);
    s->edt_Sale_Date_From->setValue(QStringLiteral("20270101"));
    s->edt_Sale_Date_To->setValue(QStringLiteral("20270131"));
    s->edt_Sale_Date_From->setFocus();
    hotKey(Qt::Key_F3);
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    s->rgrGrid->setCurrentRow(0);
    // withModal opens the dialog with the double click, runs the lambda while the dialog is modal,
    // and returns whether the dialog appeared.
    bool driven = modal_driver::withModal<TfrmFBS043>(
        [&] { s->rgrGridDblClick(); },
        [&](TfrmFBS043 &d) {
            EXPECT_EQ(d.edt_quotation->text(), "2026120001");
            EXPECT_EQ(d.rgrGrid->cell(0, 8), "010-2100-0001");
            typeCell(d.rgrGrid, 0, 7, QStringLiteral("김영수"));
            prompts.answerYes();
            // F2 is sent to the dialog itself, because the modal dialog holds the focus.
            QTest::keyClick(&d, Qt::Key_F2);
            EXPECT_EQ(d.rgrGrid->cell(0, 7), "김영수");
            d.close();
        });
    EXPECT_TRUE(driven);
    // Through FN_ZA010MS_04 the three contact columns read back as they were. Only GUEST_NAME
    // changed, and EMP_NO is kept.
    EXPECT_EQ(value("SELECT GUEST_NAME || ' ' || FN_ZA010MS_04(HANDPHONE) || ' ' || FN_ZA010MS_04(GUEST_TEL) || ' ' "
                    "|| FN_ZA010MS_04(GUEST_EMAIL) || ' ' || EMP_NO FROM FB040MS WHERE QUOTATION_NO = '2026120001'"),
              "김영수 010-2100-0001 02-2100-0001 kim@hanbit.example 1010001000");
    // Read raw, the three contact columns stay protected after the dialog's save.
    for (const char *c : {"HANDPHONE", "GUEST_TEL", "GUEST_EMAIL"})
        EXPECT_TRUE(schema::isProtected(
            value(QStringLiteral("SELECT %1 FROM FB040MS WHERE QUOTATION_NO = '2026120001'").arg(QLatin1String(c)))));
}

TEST_P(QuotationScreens, ThePrintAsksTheReportServerForTheQuotation) {
    // The path is percent-encoded with "/" left as is, and the query is the encoding of "/rp
    // [2026120002]", compared byte for byte.
    const QByteArray expected = QUrl::toPercentEncoding(QStringLiteral("/REPORT/단체관리/Quotation견적서.mrd"), "/") +
                                "?rp=%2Frp%20%5B2026120002%5D";
    auto *s = openFbi040(QStringLiteral("20261215"));
    // The print dialog is modal, so the request is checked inside it, and closing it ends
    // withModal.
    bool driven = modal_driver::withModal<TfrmFBP041>([&] { QTest::mouseClick(s->BitBtn1, Qt::LeftButton); },
                                                      [&](TfrmFBP041 &p) {
                                                          EXPECT_EQ(askedTarget(), expected);
                                                          p.close();
                                                      });
    EXPECT_TRUE(driven);
}

PILO_DB_TEST_SUITE(QuotationScreens);

} // namespace fbi040_screen_test
