/*
 * Shared fixture for the boards tests. It provides SQL helpers, a fixed seed data set, a way to
 * show a window and wait until it is active, grids flattened to strings, and a print service that
 * saves each report as a PDF. SetUp points the platform clock, the database dialect clock and the
 * app database at this test's objects, opens a prompt-recorder scope, and then seeds. TearDown
 * undoes these steps in reverse order before the base teardown runs.
 */
#include "tests/operations/boards_fixture.h"

#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "tests/support/pdf_tools.h"

#include <QApplication>
#include <QTest>

namespace boards_test {

// Runs a statement whose results are not needed; the query object is discarded straight after
// exec.
void exec(db::Connection &c, const QString &sql) { db::Query(c, sql).exec(); }

// Returns column 0 of the first row as text, or a null QString when the query returns no rows; any
// further rows are ignored.
QString scalar(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    // If eof is true right after open, the result set is empty.
    return q.eof() ? QString() : q.value(0).toString();
}

// Inserts the whole data set inside one transaction, which is committed only after every statement
// in the list has run.
void seed(db::Connection &c) {
    db::Transaction tx(c);
    const QStringList sql = {
        // Outlets: hotels, golf, food and beverage, ancillary, sports, seminar rooms.
        "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_SHORT_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) VALUES "
        "('1001', '벨타호텔', '벨타', '10', 'Y', 'Y'), ('1002', '가족호텔', '가족', '10', 'Y', 'Y'), "
        "('1003', '한울호텔', '한울', '10', 'Y', 'Y'), ('2001', '골프장', '골프', '20', 'Y', 'Y'), "
        "('3001', '한식당', '한식', '30', 'Y', 'Y'), ('3002', '연회장', '연회', '30', 'Y', 'Y'), "
        "('4001', '커피숍', '커피', '40', 'Y', 'N'), ('4110', '스파', '스파', '40', 'Y', 'N'), "
        "('2002', '스파(통합)', '스파', '40', 'Y', 'N'), ('5001', '스키장', '스키', '50', 'Y', 'Y'), "
        "('6002', '벨타세미나', '벨세', '60', 'Y', 'Y')",
        "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES "
        "('3001', 'M1', '한정식', 50000, 'Y'), ('3002', 'M2', '뷔페', 40000, 'Y'), ('4001', 'C1', '커피', 5000, 'Y'), "
        "('4110', 'S1', '스파이용', 30000, 'Y'), ('5001', 'L1', '리프트', 60000, 'Y'), "
        "('6002', 'R1', '대회의실', 800000, 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ, USE_YN) VALUES "
        "('DA009', '01', '스탠다드', NULL, 1, 'Y'), ('DA009', '02', '디럭스', NULL, 2, 'Y'), "
        "('F0004', '011', '기업행사', 'CORP', 1, 'Y'), ('F0004', '012', '기업교육', 'EDU', 2, 'Y'), "
        "('J0003', '10', '객실', NULL, 1, 'Y'), ('J0003', '20', '골프', NULL, 2, 'Y'), "
        "('J0003', '30', '식음', NULL, 3, 'Y'), ('J0003', '40', '부대업장', NULL, 4, 'Y'), "
        "('J0003', '50', '스포츠', NULL, 5, 'Y'), ('J0003', '60', '판촉', NULL, 6, 'Y')",
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, NATION_CODE, USE_DATE_FROM, USE_DATE_TO) VALUES "
        "('4000000001', '가나상사', '01', '20260101', '20271231'), ('4000000002', '다라학교', '02', '20260101', '20271231'), "
        "('4000000003', '지난단체', '01', '20200101', '20201231')",
        "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME) VALUES ('1012345600', '김계약'), ('1065432100', '이현장')",
        // Contracts: A confirmed (3 days around today), B confirmed without a facing
        // employee, C cancelled, D a quotation, E confirmed without an acceptance date.
        "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, CHILD_CNT, "
        "ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE, CHARGE_CODE, ADMIT_PAY_CODE, CONTRACT_TOT_AMT, EMP_CONTRACT_NO, "
        "EMP_FACING_NO, MARKET_CODE) VALUES "
        "('4126120001', '송년회', '4000000001', '20261214', '20261216', 40, 5, '20261201', '20261205', NULL, '002', "
        "'002', 12500000, '1012345600', '1065432100', '011'), "
        "('4126120002', '워크숍', '4000000002', '20261215', '20261215', 20, 0, '20261210', '20261211', NULL, '001', "
        "'001', 3000000, '1012345600', NULL, '012'), "
        "('4126120003', '취소행사', '4000000001', '20261215', '20261215', 10, 0, '20261202', '20261203', "
        "'20261204', '001', '001', 100000, '1012345600', '1065432100', '011'), "
        "('4126120004', '견적행사', '4000000002', '20261215', '20261216', 10, 0, '20261212', NULL, NULL, '001', "
        "'001', 100000, '1012345600', '1065432100', '011'), "
        "('4126120005', '미접수행사', '4000000001', '20261220', '20261220', 10, 0, NULL, '20261213', NULL, '003', "
        "'003', 100000, '1012345600', '1065432100', '012')",
        // Room lines: two of A in use, a cancelled one, one of B, one of the quotation,
        // one of E without a check-in date.
        "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, ROOM_TYPE, ROOM_CNT, "
        "UNIT_AMT, SALE_AMT, SALE_AMT_WEEKEND, CONFIRM, RSV_NO, REMARKS) VALUES "
        "('4126120001', 1, 'Y', '20261214', 2, '1001', '01', 10, 200000, 150000, 180000, '1', 'R000000001', '본관'), "
        "('4126120001', 2, 'Y', '20261215', 1, '1002', '02', 5, 300000, 250000, 280000, NULL, 'R000000002', NULL), "
        "('4126120001', 3, 'N', '20261215', 1, '1003', '01', 7, 100000, 90000, 95000, '3', NULL, '취소'), "
        "('4126120002', 1, 'Y', '20261215', 1, '1001', '02', 3, 300000, 200000, 220000, '2', 'R000000003', NULL), "
        "('4126120004', 1, 'Y', '20261215', 1, '1002', '01', 4, 200000, 100000, 120000, '', NULL, NULL), "
        "('4126120005', 1, 'Y', NULL, 1, '1001', '01', 2, 200000, 150000, 150000, '1', NULL, NULL)",
        // Food and beverage (three at nine o'clock), ancillary (one at 4110), sports.
        "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
        "MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT, U_DATE) VALUES "
        "('4126120001', '1', 1, 'Y', '20261215', '0900', '3001', 'M1', 50000, 45000, 40, '20261201100000'), "
        "('4126120001', '1', 2, 'Y', '20261215', '0930', '3001', 'M1', 50000, 45000, 5, '20261201100100'), "
        "('4126120002', '1', 1, 'Y', '20261215', '0945', '3001', 'M1', 50000, 40000, 20, '20261210100000'), "
        "('4126120003', '1', 1, 'Y', '20261215', '0910', '3001', 'M1', 50000, 40000, 10, '20261202100000'), "
        "('4126120001', '1', 3, 'Y', '20261215', '1800', '3002', 'M2', 40000, 38000, 45, '20261201100200'), "
        "('4126120001', '2', 1, 'Y', '20261215', '1400', '4110', 'S1', 30000, 25000, 12, '20261201100300'), "
        "('4126120001', '2', 2, 'Y', '20261215', '2000', '4001', 'C1', 5000, 4500, 45, '20261201100400'), "
        "('4126120002', '3', 1, 'Y', '20261215', '1000', '5001', 'L1', 60000, 50000, 20, '20261210100100')",
        "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, UPJANG_CODE, "
        "MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT) VALUES "
        "('4126120001', 1, 'Y', '20261215', '1300', '1700', '6002', 'R1', 45, 800000, 700000)",
        // Front desk: rooms in building "05" and "12", assignments of the two reservations.
        "INSERT INTO DZ021MS (DONG_GUBUN, DONG_SHORT_NAME) VALUES ('05', '별관'), ('12', '본관')",
        "INSERT INTO DZ020MS (ROOM_NO, UPJANG_CODE, ROOM_TYPE) VALUES ('05101', '1001', '01'), "
        "('05102', '1001', '01'), ('12201', '1002', '02'), ('12202', '1002', '02')",
        "INSERT INTO DZ022MS (UPJANG_CODE, ROOM_TYPE, USE_YN) VALUES ('1001', '01', 'Y'), ('1002', '02', 'Y')",
        "INSERT INTO DA100MS (TASK_DATE, ROOM_NO, RSV_NO, DATE_FROM) VALUES "
        "('20261214', '05101', 'R000000001', '20261214'), ('20261214', '05102', 'R000000001', '20261214'), "
        "('20261215', '05101', 'R000000001', '20261214'), ('20261215', '12201', 'R000000002', '20261215'), "
        "('20261215', '12202', 'R000000002', '20261215'), ('20261216', '12201', 'R000000003', '20261215')",
    };
    // Statements run in list order within the open transaction.
    for (const QString &s : sql)
        exec(c, s);
    // Without this commit the rows would not be committed; the Transaction object is still in
    // scope at this point.
    tx.commit();
}

// Returns false if the window has not become active within 2000 ms, so callers can check this
// before they send hot keys.
bool showActive(QWidget *window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, 2000);
}

// Produces one string per grid row, in row order, using only the listed columns in the order
// given. For example, columns {0, 2} over the cells "a", "b", "c" give "a|c". An empty column list
// gives an empty string for each row.
QStringList rows(const platform::Grid *grid, const QList<int> &columns) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << grid->cell(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Builds the column list 0 to columnCount()-1, so every cell of every row is included.
QStringList rows(const platform::Grid *grid) {
    QList<int> all;
    for (int c = 0; c < grid->columnCount(); ++c)
        all << c;
    return rows(grid, all);
}

// Installing itself here and installing nullptr in the destructor means prints are captured only
// while this object exists.
PdfPrints::PdfPrints() { install(this); }
PdfPrints::~PdfPrints() { install(nullptr); }

void PdfPrints::write(platform::print::Report &report, const char *kind) {
    // The name is the kind plus the number of files already written. For example, after one
    // successful preview, a print is saved as "print_1.pdf". A failed write adds no entry, so the
    // next write reuses the same number.
    const QString path = m_dir.path() + QStringLiteral("/%1_%2.pdf").arg(QLatin1String(kind)).arg(written.size());
    // Only successful writes are recorded, and both lists are appended together, so written[i] and
    // kinds[i] always describe the same file.
    if (report.printToPdf(path)) {
        written << path;
        kinds << QLatin1String(kind);
    }
}

// Extracts the text of the most recently written file; the older files are not read.
QString PdfPrints::lastText() const { return written.isEmpty() ? QString() : test_support::pdfText(written.last()); }

// A skipped base test returns before anything is installed; TearDown then installs nullptr and
// resets an empty scope, which undoes nothing that was set.
void BoardsTest::SetUp() {
    DbTest::SetUp();
    if (IsSkipped())
        return;
    // Both clocks point at the same FixedClock, so application code and the database see the same
    // date and time.
    platform::Clock::install(&clock);
    db::dialect::installDatabaseClock(&clock);
    app::InstallDb(&db());
    scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
    // Seeding comes last, after the database clock and the prompt scope are installed.
    seed(db());
}

// The prompt scope is released first and the clocks last, the reverse of SetUp, before the base
// fixture tears down the database.
void BoardsTest::TearDown() {
    scope.reset();
    app::InstallDb(nullptr);
    db::dialect::installDatabaseClock(nullptr);
    platform::Clock::install(nullptr);
    DbTest::TearDown();
}

} // namespace boards_test
