// The seminar-room board list driven as a user: the board entries of a
// period with names, the contracts' seminar lines with "확정", the employee
// and event-name filters and "Clear", the print and preview (the list's rows
// in its order, the entry's group name as 연회명), Excel, a failing query,
// and the board's button opening the list, on both engines.
#include "app/program_registry.h"
#include "operations/fas086_board_list.h"
#include "operations/operations_programs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/operations/boards_fixture.h"
#include "tests/operations/seminar_board_fixture.h"
#include "tests/support/lookup_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

namespace fas086_board_list_test {

using namespace seminar_test;
using operations::TfrmFas086;

// 행사일자, 판촉직원, 연회명, 영업장명, 세미나실, 순번, 시작, 종료, 인원, 금액, 상태, 블럭제한일자, 비고
const QList<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Fixture for the board list screen: it seeds board entries, contracts and contract lines, and
// each test builds a fresh screen with open() and runs queries through search().
class Fas086Test : public SeminarTest {
protected:
    void SetUp() override {
        SeminarTest::SetUp();
        if (IsSkipped())
            return;
        // Six entries, of which the ones on 20261214 and 20261217 fall outside the 15–16 period
        // the tests search, so that search lists four entries.
        putEntry(db(), "20261215", "6002", "R01", 100, "0900", "1200", "2", kOrdinary, "한빛전자 교육");
        putEntry(db(), "20261215", "6002", "R02", 100, "1300", "1700", "1", kOther, "미래 연수");
        // kNoEmployee is expected in the list as 외부인, and the entry below with "10100555", which
        // has no staff row, is expected to show that number itself.
        putEntry(db(), "20261216", "6003", "R03", 100, "1000", "1200", "2", kNoEmployee, "친목 교육");
        putEntry(db(), "20261216", "6002", "R01", 200, "1300", "1500", "1", "10100555", "외부 행사");
        putEntry(db(), "20261214", "6002", "R01", 100, "0900", "1200", "2", kOrdinary, "전날 교육");
        putEntry(db(), "20261217", "6002", "R01", 100, "0900", "1200", "2", kOrdinary, "다음날 교육");
        // The contracts' names become the 연회명 of their lines in the contract mode; the staff
        // number kOrdinary + "00" is the one the lookup test chooses.
        contract("4126120001", "한빛전자 송년회", kOrdinary + QStringLiteral("00"));
        contract("4126120002", "미래 신년회", kOther + QStringLiteral("00"));
        // Lines with status "Y" are expected as 확정 and "N" as 블럭; the line on 20261218 lies
        // outside the searched period and must never appear.
        line("4126120001", 1, "Y", "20261215", "6002", "R01", "0900", "1200", 30, 500000, "본행사");
        line("4126120001", 2, "N", "20261216", "6003", "R03", "1300", "1500", 10, 200000, "취소분");
        line("4126120002", 1, "Y", "20261216", "6002", "R02", "1000", "1800", 120, 1250000, "");
        line("4126120002", 2, "Y", "20261218", "6002", "R02", "1000", "1800", 120, 1250000, "기간 밖");
    }
    void TearDown() override {
        // The screen is destroyed first, so it is gone before the base fixture tears down what it
        // set up.
        s.reset();
        SeminarTest::TearDown();
    }
    void contract(const char *eventNo, const char *name, const QString &staffNo) {
        exec(db(), QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, EMP_CONTRACT_NO, ROW_VERSION) "
                                  "VALUES ('%1', '%2', '%3', 1)")
                       .arg(QString::fromUtf8(eventNo), QString::fromUtf8(name), staffNo));
    }
    void line(const char *eventNo, int seq, const char *status, const char *date, const char *upjang, const char *menu,
              const char *start, const char *end, int persons, qint64 amount, const char *remarks) {
        // Each chained arg() fills the lowest remaining placeholder, so once %1 to %9 are filled,
        // %10 takes the amount and %11 the remarks.
        exec(db(), QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, "
                                  "MENU_CODE, START_TIME, END_TIME, PERSON_CNT, SALE_AMT, REMARKS) "
                                  "VALUES ('%1', %2, '%3', '%4', '%5', '%6', '%7', '%8', %9, %10, '%11')")
                       .arg(QString::fromUtf8(eventNo))
                       .arg(seq)
                       .arg(QString::fromUtf8(status), QString::fromUtf8(date), QString::fromUtf8(upjang),
                            QString::fromUtf8(menu), QString::fromUtf8(start), QString::fromUtf8(end))
                       .arg(persons)
                       .arg(amount)
                       .arg(QString::fromUtf8(remarks)));
    }
    // The screen is sized and shown as the active window before any test drives it; the unique_ptr
    // keeps it until TearDown.
    void open() {
        s = std::make_unique<TfrmFas086>();
        s->resize(1024, 700);
        ASSERT_TRUE(boards_test::showActive(s.get()));
    }
    // The choice is the mode combo's index: 0 lists board entries, 1 lists contract lines, as the
    // tests below expect.
    void search(const QString &from, const QString &to, int choice = 0) {
        s->med_From_Date->setValue(from);
        s->med_To_Date->setValue(to);
        s->chkcond->setCurrentIndex(choice);
        // The window is activated and the from-date field focused so that the F3 key press that
        // runs the query reaches the screen.
        QApplication::setActiveWindow(s.get());
        s->med_From_Date->setFocus();
        QTest::keyClick(s->med_From_Date, Qt::Key_F3);
    }
    // kAll takes all thirteen columns in the order named above it; a test passes a shorter list to
    // compare only the columns it cares about.
    QStringList shown(const QList<int> &columns = kAll) const { return boards_test::rows(s->rgrGrid, columns); }
    std::unique_ptr<TfrmFas086> s;
};

TEST_P(Fas086Test, EntriesAndContractLinesFillTheThirteenColumns) {
    open();
    // The screen opens on today's date at both ends of the period, in the 전체 mode at index 0.
    EXPECT_EQ(s->med_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->med_To_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->chkcond->currentText(), QStringLiteral("전체"));
    search("20261215", "20261216");
    // An empty recorder means the query raised no message box.
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    // Names instead of codes; a person without staff row by number; no head count or amount.
    EXPECT_EQ(shown(), (QStringList{
                           "20261215|박판촉|블럭지정|벨타세미나|에이실|100|0900|1200|||확정|20261230|한빛전자 교육",
                           "20261215|이대응|블럭지정|벨타세미나|비실|100|1300|1700|||견적중|20261230|미래 연수",
                           "20261216|10100555|블럭지정|벨타세미나|에이실|200|1300|1500|||견적중|20261230|외부 행사",
                           "20261216|외부인|블럭지정|토르반세미나|토르반실|100|1000|1200|||확정|20261230|친목 교육",
                       }));
    // The grid holds "0900" and "20261230" as stored, and only the displayed text carries the time
    // and date separators.
    EXPECT_EQ(s->displayedText(0, 6), QStringLiteral("09:00"));
    EXPECT_EQ(s->displayedText(0, 11), QStringLiteral("2026-12-30"));

    // In contract mode a line shows its head count and amount, takes its remarks as 비고, and leaves
    // 블럭제한일자 empty.
    search("20261215", "20261216", 1);
    EXPECT_EQ(shown(), (QStringList{
                           "20261215|박판촉|한빛전자 송년회|벨타세미나|에이실|1|0900|1200|30|500000|확정||본행사",
                           "20261216|이대응|미래 신년회|벨타세미나|비실|1|1000|1800|120|1250000|확정||",
                           "20261216|박판촉|한빛전자 송년회|토르반세미나|토르반실|2|1300|1500|10|200000|블럭||취소분",
                       }));
    // The amount 1250000 is displayed with thousands separators as "1,250,000".
    EXPECT_EQ(s->displayedText(1, 9), QStringLiteral("1,250,000"));

    // Nothing lies on the 19th or 20th, so the grid is emptied and the status bar's second panel
    // reports it.
    search("20261219", "20261220");
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(s->stbMessage->panelText(1), QStringLiteral("조회할 내용이 없습니다."));
}

TEST_P(Fas086Test, EmployeeAndEventNameFilterBothModesAndClearKeepsThePeriod) {
    open();
    // The employee chosen in the lookup: the entries of the person in charge.
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Contract_Emp, Qt::LeftButton); },
                              [&](app::TfrmFAH010 &l) { lookup_driver::choose(l, kOrdinary + QStringLiteral("00")); });
    // After the choice the edit holds the staff number, the label shows the person's name, and
    // focus is back on the edit.
    EXPECT_EQ(s->edt_name->text(), kOrdinary + QStringLiteral("00"));
    EXPECT_EQ(s->wlbl_Contract_Emp->text(), QStringLiteral("박판촉"));
    EXPECT_EQ(s->focusWidget(), s->edt_name);
    // Each case sets both filters and the mode and compares date, room, sequence and remarks; an
    // empty text leaves that filter off, and an empty row list means nothing may match.
    const struct Case {
        const char *emp, *event;
        int choice;
        QStringList rows;   // 행사일자|세미나실|순번|비고
    } cases[] = {
        {"1010001000", "", 0, {"20261215|에이실|100|한빛전자 교육"}},
        {"1010001000", "", 1, {"20261215|에이실|1|본행사", "20261216|토르반실|2|취소분"}},
        // The event name matches an entry's group name, a line's contract name.
        {"", "교육", 0, {"20261215|에이실|100|한빛전자 교육", "20261216|토르반실|100|친목 교육"}},
        {"", "신년", 1, {"20261216|비실|1|"}},
        {"", "신년", 0, {}},
        {"1010002000", "교육", 0, {}},
        {"1010002000", "신년", 1, {"20261216|비실|1|"}},
        // Eight characters are no staff number.
        {"10100010", "", 0, {}},
    };
    // Every case sets both fields before it searches, so no filter value from an earlier case
    // carries over.
    for (const Case &c : cases) {
        s->edt_name->setText(QString::fromLatin1(c.emp));
        s->edt_eventname->setText(QString::fromUtf8(c.event));
        search("20261215", "20261216", c.choice);
        EXPECT_EQ(shown({0, 4, 5, 12}), c.rows) << c.emp << " " << c.event << " " << c.choice;
    }
    // No case, not even the eight-character number, may raise a message.
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();

    s->edt_name->setText(kOrdinary + QStringLiteral("00"));
    s->wlbl_Contract_Emp->setText(QStringLiteral("박판촉"));
    s->edt_eventname->setText(QStringLiteral("교육"));
    // Button1 is the Clear button: it empties the employee, its name label and the event name and
    // puts focus on the event name, while the period of the last search (15–16) stays.
    QTest::mouseClick(s->Button1, Qt::LeftButton);
    EXPECT_TRUE(s->edt_name->text().isEmpty());
    EXPECT_TRUE(s->wlbl_Contract_Emp->text().isEmpty());
    EXPECT_TRUE(s->edt_eventname->text().isEmpty());
    EXPECT_EQ(s->focusWidget(), s->edt_eventname);
    EXPECT_EQ(s->med_From_Date->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->med_To_Date->value(), QStringLiteral("20261216"));
}

TEST_P(Fas086Test, PrintAndPreviewListTheRowsInOrderWithTheGroupNameAsEventName) {
    open();
    // The PdfPrints helper collects the print jobs made while it exists; kinds lists them in the
    // order they were made, so preview comes before print.
    boards_test::PdfPrints pdf;
    search("20261215", "20261216");
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    // The F11 key press goes to the screen itself, which starts a print.
    s->setFocus();
    QTest::keyClick(s.get(), Qt::Key_F11);
    ASSERT_EQ(pdf.kinds, (QStringList{"preview", "print"}));
    // All whitespace is stripped so the checks do not depend on how the report lays out its text.
    QString text = pdf.lastText().remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("일자별세미나실현황판")));
    EXPECT_TRUE(text.contains(QStringLiteral("조회일자:2026-12-15")));
    EXPECT_TRUE(text.contains(QStringLiteral("~2026-12-16")));
    // The grid's 연회명 for entries reads 블럭지정, but the printout puts the group name there instead,
    // so that word must not appear.
    EXPECT_FALSE(text.contains(QStringLiteral("블럭지정")));
    // Each group name twice (연회명 and 비고), the rows in the list's order.
    const QStringList inOrder = {"한빛전자교육", "미래연수", "외부행사", "친목교육"};
    // at starts at -1 so the first name may appear anywhere; each later name's first occurrence
    // must come after the one before, which proves the list's order.
    qsizetype at = -1;
    for (const QString &name : inOrder) {
        EXPECT_EQ(text.count(name), 2) << name.toStdString();
        const qsizetype first = text.indexOf(name);
        EXPECT_GT(first, at) << name.toStdString();
        at = first;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-15박판촉한빛전자교육벨타세미나에이실")));
    // The end time prints as "12:00", followed by the status and the block date in its display
    // form.
    EXPECT_TRUE(text.contains(QStringLiteral("12:00확정2026-12-30")));
    EXPECT_TRUE(text.contains(QStringLiteral("1/1")));

    // The contract lines print as listed, with their amounts.
    search("20261215", "20261216", 1);
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    text = pdf.lastText().remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("한빛전자송년회")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,250,000")));
    EXPECT_LT(text.indexOf(QStringLiteral("본행사")), text.indexOf(QStringLiteral("취소분")));
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
}

TEST_P(Fas086Test, ExcelWritesTheVisibleColumnsOfEveryRow) {
    open();
    search("20261215", "20261216");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.xls"));
    // The recorder answers the save dialog with the temporary path and answers "No" to opening the
    // file in Excel.
    recorder.answerSaveFile(path);
    recorder.answerNo();
    QTest::mouseClick(s->bbtExcel, Qt::LeftButton);
    EXPECT_EQ(recorder.lastText(), QStringLiteral("저장한 파일(board.xls)을 Excel로 불러올까요?"));
    // The saved sheet is read back with Python's xlrd, which needs python3 and xlrd installed, and
    // printed as JSON rows of cell strings.
    const QString script = QStringLiteral(
        "import json,sys,xlrd\n"
        "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "print(json.dumps([[str(s.cell(r,c).value) for c in range(s.ncols)] for r in range(s.nrows)]))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray sheet = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // Three heading rows come before the four data rows of the 15–16 search.
    ASSERT_EQ(sheet.size(), 3 + 4);
    EXPECT_EQ(sheet[0].toArray()[0].toString(), QStringLiteral("세미나실현황판 조회"));
    EXPECT_EQ(sheet[2].toArray()[2].toString(), QStringLiteral("연 회 명"));
    EXPECT_EQ(sheet[2].toArray()[12].toString(), QStringLiteral("비고"));
    EXPECT_EQ(sheet[3].toArray()[0].toString(), QStringLiteral("2026-12-15"));
    EXPECT_EQ(sheet[3].toArray()[12].toString(), QStringLiteral("한빛전자 교육"));
    // Row 6 is the fourth data row, the kNoEmployee entry on the 16th, shown as 외부인.
    EXPECT_EQ(sheet[6].toArray()[1].toString(), QStringLiteral("외부인"));
}

TEST_P(Fas086Test, AFailingQueryShowsItsErrorAndLeavesTheListEmpty) {
    open();
    search("20261215", "20261216");
    ASSERT_EQ(s->rgrGrid->rowCount(), 4);
    // After the table is dropped, the same search fails: the grid that held four rows is emptied
    // and exactly one Error box is shown.
    exec(db(), QStringLiteral("DROP TABLE FA012HH"));
    search("20261215", "20261216");
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    ASSERT_EQ(recorder.prompts().size(), 1);
    EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
    // The print query fails the same way, and nothing is printed.
    boards_test::PdfPrints pdf;
    // The print runs its own query, so it fails as well: a second prompt appears and no PDF is
    // written.
    QTest::mouseClick(s->bbtPrint, Qt::LeftButton);
    EXPECT_EQ(recorder.prompts().size(), 2);
    EXPECT_TRUE(pdf.written.isEmpty());
}

TEST_P(Fas086Test, TheBoardListIsARegisteredProgram) {
    app::ProgramRegistry registry;
    operations::registerPrograms(registry);
    // The registry builds the screen from its program id with no parent, and the unique_ptr owns
    // it.
    std::unique_ptr<QWidget> screen(registry.create(QStringLiteral("FAS086"), nullptr));
    ASSERT_NE(qobject_cast<TfrmFas086 *>(screen.get()), nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("세미나실현황판 조회"));
}

PILO_DB_TEST_SUITE(Fas086Test);

} // namespace fas086_board_list_test
