// The lookup dialog and the lookup routines against a real database: the
// title row, the "%" search, the :param filter, what OK, Enter, double click
// and Close hand back, the column widths, and errors from the server.
#include "app/fah010_lookup_dialog.h"
#include "app/lookup_routines.h"
#include "app/running_values.h"
#include "db/query.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using test_support::PromptRecorder;

namespace lookup_test {

// Code and name of the region codes, with the title row first.
const QString kRegionSql = QStringLiteral(
    "SELECT '지역코드' AS CODE, '지역명' AS NAME FROM DUAL "
    "UNION ALL "
    "SELECT CODE, NAME FROM (SELECT DETAIL AS CODE, DETAIL_NAME AS NAME FROM ZX010MS "
    "WHERE HEAD = :param AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam) ORDER BY DETAIL) d");

// Fixture for the lookup tests, run once for each database engine. Every test starts with six
// ZX010MS rows and an empty running search text, and any message box shown during the test is
// caught by `recorder`, so a test can count and inspect the prompts.
class LookupTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skips this engine there is no database, so nothing is installed or
        // inserted.
        if (IsSkipped())
            return;
        // The lookup routines reach the database through this installed handle, so it must be set
        // before any OpenLookup call. TearDown puts nullptr back.
        app::InstallDb(&db());
        // The running search text carries over into the next dialog: the test that presets it sees
        // the dialog open with that text in its box. Clearing it here and in TearDown keeps one
        // test's text out of another's.
        app::Running().LookupSearchText.clear();
        // Four F0002 rows that the region search returns ordered by DETAIL (01 to 04). An F0099
        // row shows that :param filters on HEAD. An F0098 row has a code that trims to empty, for
        // the "no data row" case.
        const struct {
            const char *head, *detail, *name;
        } rows[] = {
            {"F0002", "01", "서울"},     {"F0002", "02", "경기"},       {"F0002", "03", "강원"},
            {"F0002", "04", "경상북도"}, {"F0099", "A1", "다른 분류"},  {"F0098", "", "코드 없는 행"},
        };
        for (const auto &r : rows) {
            // A new Query for each row, with its values bound by name rather than spliced into the
            // statement.
            db::Query q(db(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) "
                                             "VALUES (:h, :d, :n, 'Y')"));
            q.setParam(QStringLiteral("h"), QString::fromUtf8(r.head));
            // An empty text would be NULL; the column needs a value, so the
            // "empty code" row carries a blank that the SQL trims away.
            q.setParam(QStringLiteral("d"), *r.detail ? QString::fromUtf8(r.detail) : QStringLiteral(" "));
            q.setParam(QStringLiteral("n"), QString::fromUtf8(r.name));
            q.exec();
        }
    }
    void TearDown() override {
        // Clears the handle before the base fixture tears the database down, so no lookup can
        // reach a closed connection.
        app::InstallDb(nullptr);
        app::Running().LookupSearchText.clear();
        DbTest::TearDown();
    }

    // Runs OpenLookup with `drive` acting on the dialog once it is up; a
    // dialog the driver leaves open is closed after two seconds (a failure).
    void lookup(const QString &title, const QString &sql, QString &code, QString &name, const QString &param,
                const std::function<void(app::TfrmFAH010 &)> &drive) {
        // code and name go in by reference, so the caller reads what the dialog handed back once
        // withLookup returns.
        lookup_driver::withLookup([&] { app::OpenLookup(title, sql, code, name, param); }, drive);
    }

    // The header titles come from the first result row, not the SQL aliases. In kRegionSql the
    // aliases are CODE and NAME, but the headers read 지역코드 and 지역명.
    static QStringList headerTitles(const app::LookupGrid *g) {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->headerText(c);
        return t;
    }
    // Reads every data row of column c. The title row is not among the grid's rows, so row 0 is
    // the first data row.
    static QStringList column(const app::LookupGrid *g, int c) {
        QStringList t;
        for (int r = 0; r < g->rowCount(); ++r)
            t << g->text(r, c);
        return t;
    }

    // The recorder is declared before its scope, so the scope is built after it and destroyed
    // before it, by member order.
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
};

} // namespace lookup_test

using namespace lookup_test;

// The region title searches as soon as the dialog opens, with empty text, and shows all four F0002
// rows. F12 then closes without confirming, even though a row is current.
TEST_P(LookupTest, SearchesAtOnceWithTheTitleRowAndAnEmptySearchMatchingAll) {
    QString code = QStringLiteral("99"), name = QStringLiteral("이전 이름");
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        EXPECT_EQ(d.lbl_Help_Form->text(), QStringLiteral("지역구분"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("기본 Help"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtR_Help_Form);
        // The value bound to :aParam is the box text between two "%" signs. An empty box gives
        // "%%", which LIKE matches against every code and name.
        EXPECT_EQ(d.lastSearchParameter(), QStringLiteral("%%"));
        EXPECT_EQ(headerTitles(d.grdR_Help), (QStringList{QStringLiteral("지역코드"), QStringLiteral("지역명")}));
        EXPECT_EQ(column(d.grdR_Help, 0),
                  (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}));
        EXPECT_TRUE(d.bbtOK->isEnabled());
        // Fixed sizes: a 21-pixel header and 18-pixel rows.
        EXPECT_EQ(d.grdR_Help->horizontalHeader()->height(), 21);
        EXPECT_EQ(d.grdR_Help->rowHeight(0), 18);
        // Closing with F12 after choosing a row.
        d.grdR_Help->setCurrentCell(2, 0);
        QTest::keyClick(d.grdR_Help, Qt::Key_F12);
    });
    // Closing without a choice leaves code as it was ("99") but empties name.
    EXPECT_EQ(code, QStringLiteral("99"));
    EXPECT_EQ(name, QString());
    EXPECT_TRUE(recorder.empty());
}

// With these two titles the dialog opens with an empty grid and has run no search, not even the
// empty one, until the user presses F3.
TEST_P(LookupTest, GroupAndEventNumberTitlesWaitForTheUser) {
    for (const QString &title : {QStringLiteral("단체번호"), QStringLiteral("연회번호")}) {
        QString code, name;
        lookup(title, kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
            EXPECT_EQ(d.grdR_Help->columnCount(), 0);
            EXPECT_EQ(d.lastSearchParameter(), QString());
            // The typed text between "%" signs; F3 searches.
            d.edtR_Help_Form->insert(QStringLiteral("경"));
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
            // "경" becomes "%경%". No code contains it, so only the two names that do are found.
            EXPECT_EQ(d.lastSearchParameter(), QStringLiteral("%경%"));
            EXPECT_EQ(column(d.grdR_Help, 1), (QStringList{QStringLiteral("경기"), QStringLiteral("경상북도")}));
            // F10 confirms the current row. After a search that is the first data row, 02 경기.
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_F10);
        });
        EXPECT_EQ(code, QStringLiteral("02"));
        EXPECT_EQ(name, QStringLiteral("경기"));
    }
}

TEST_P(LookupTest, ParamFiltersAndEnterInTheGridReturnsTheChosenRow) {
    QString code, name;
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        d.grdR_Help->setFocus();
        // Each Down moves one row from the first, so two presses reach row 2, code 03.
        QTest::keyClick(d.grdR_Help, Qt::Key_Down);
        QTest::keyClick(d.grdR_Help, Qt::Key_Down);
        EXPECT_EQ(d.grdR_Help->currentRow(), 2);
        QTest::keyClick(d.grdR_Help, Qt::Key_Return);
    });
    EXPECT_EQ(code, QStringLiteral("03"));
    EXPECT_EQ(name, QStringLiteral("강원"));

    // The second call reuses code and name, now holding 03 and 강원. With F0099 only the A1 row
    // passes HEAD = :param.
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0099"), [&](app::TfrmFAH010 &d) {
        EXPECT_EQ(column(d.grdR_Help, 0), QStringList{QStringLiteral("A1")});
        QTest::keyClick(d.grdR_Help, Qt::Key_F10);
    });
    EXPECT_EQ(code, QStringLiteral("A1"));
    EXPECT_EQ(name, QStringLiteral("다른 분류"));
}

TEST_P(LookupTest, DoubleClickAndEnterInTheSearchBoxConfirm) {
    QString code, name;
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        // Model row 3 is the fourth data row, code 04. The click lands on the name column, yet the
        // code handed back still comes from column 0.
        const QRect cell = d.grdR_Help->visualRect(d.grdR_Help->model()->index(3, 1));
        // The single click makes the row current before the double click confirms it.
        QTest::mouseClick(d.grdR_Help->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.grdR_Help->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(code, QStringLiteral("04"));
    EXPECT_EQ(name, QStringLiteral("경상북도"));

    // Enter in the search box searches and then confirms the first row found.
    app::Running().LookupSearchText = QStringLiteral("강");
    lookup(QStringLiteral("단체번호"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        EXPECT_EQ(d.edtR_Help_Form->text(), QStringLiteral("강"));
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);
    });
    EXPECT_EQ(code, QStringLiteral("03"));
    EXPECT_EQ(name, QStringLiteral("강원"));
}

// After a search that finds nothing, OK is disabled and F10, Return in the box and Return in the
// grid all leave the dialog open. Only Close ends it, keeping code at 77 and emptying name.
TEST_P(LookupTest, WithoutADataRowNothingCanBeConfirmed) {
    QString code = QStringLiteral("77"), name = QStringLiteral("x");
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        d.edtR_Help_Form->insert(QStringLiteral("없는말"));
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
        EXPECT_EQ(d.grdR_Help->rowCount(), 0);
        EXPECT_EQ(d.grdR_Help->columnCount(), 2);   // the title row still names the columns
        EXPECT_FALSE(d.bbtOK->isEnabled());
        // Refused: there is no data row to confirm.
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F10);
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_Return);   // searches again, finds nothing
        d.grdR_Help->setFocus();
        // Return in an empty grid confirms nothing either.
        QTest::keyClick(d.grdR_Help, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.bbtClose, Qt::LeftButton);
    });
    EXPECT_EQ(code, QStringLiteral("77"));
    EXPECT_EQ(name, QString());

    // A first data row with an empty code does not count as data.
    const QString sql = QStringLiteral("SELECT '코드' AS C, '명' AS N FROM DUAL UNION ALL "
                                       "SELECT TRIM(DETAIL), DETAIL_NAME FROM ZX010MS WHERE HEAD = :param");
    // F0098's single row trims to an empty code, so it shows as a row but is not taken as data: OK
    // stays disabled and F10 is refused.
    lookup(QStringLiteral("지역구분"), sql, code, name, QStringLiteral("F0098"), [&](app::TfrmFAH010 &d) {
        EXPECT_EQ(d.grdR_Help->rowCount(), 1);
        EXPECT_FALSE(d.bbtOK->isEnabled());
        QTest::keyClick(d.grdR_Help, Qt::Key_F10);
        EXPECT_TRUE(d.isVisible());
        // Escape closes the dialog without a choice.
        QTest::keyClick(d.grdR_Help, Qt::Key_Escape);
    });
    EXPECT_EQ(code, QStringLiteral("77"));
    EXPECT_EQ(name, QString());   // the refused OK left nothing chosen
}

// F8 empties the grid of rows and columns and returns focus to the search box. Afterwards F10 has
// nothing to confirm.
TEST_P(LookupTest, CancelClearsTheGridAndOKWithIt) {
    QString code = QStringLiteral("55"), name;
    lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
        // ASSERT leaves the drive callback at once if the opening search did not fill four rows.
        ASSERT_EQ(d.grdR_Help->rowCount(), 4);
        QTest::keyClick(d.grdR_Help, Qt::Key_F8);
        EXPECT_EQ(d.grdR_Help->rowCount(), 0);
        EXPECT_EQ(d.grdR_Help->columnCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.edtR_Help_Form);
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F10);   // nothing left to confirm
        EXPECT_TRUE(d.isVisible());
        // The Cancel button and F12 follow. The test checks only that code still holds 55
        // afterwards.
        QTest::mouseClick(d.bbtCancel, Qt::LeftButton);
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F12);
    });
    EXPECT_EQ(code, QStringLiteral("55"));
}

// One text width is used for every column, including the two-character code and the one-letter
// remark column. So the longest text in the grid, counted in code page bytes, sets all three
// columns.
TEST_P(LookupTest, ColumnsFitTheLongestTextInBytes) {
    struct Case {
        QString text;
        int columnWidth;
    };
    // Ten bytes stay below the minimum of 19 (137 pixels); 30 bytes (15
    // Korean syllables) give 217. The syllables outside the basic Korean set
    // take two bytes as well; a character the code page lacks is written as
    // one '?', so it counts one (25 bytes: 181), whatever its UTF-8 length.
    const Case cases[] = {{QStringLiteral("0123456789"), 137},
                          {QStringLiteral("가나다라마바사아자차카타파하거"), 217},
                          {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"), 217},
                          {QStringLiteral("똠쌰뷁똠쌰뷁똠쌰뷁똠쌰뷁똠쌰뷁"), 217},
                          {QString(25, QChar(0x0E01)), 181},
                          {QStringLiteral("뷁뷁뷁뷁뷁뷁뷁뷁뷁뷁") + QString(5, QChar(0x0E01)), 181},
                          {QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀😀똠쌰뷁똠"), 145}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString sql = QStringLiteral("SELECT '코드' AS C, '명' AS N, '비고' AS R FROM DUAL UNION ALL "
                                           "SELECT 'K1', :param, 'x' FROM DUAL");
        QString code, name;
        // The case text is bound to :param, so it becomes the name of the one data row, whose code
        // is K1.
        lookup(QStringLiteral("지역구분"), sql, code, name, c.text, [&](app::TfrmFAH010 &d) {
            ASSERT_EQ(d.grdR_Help->columnCount(), 3);
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(d.grdR_Help->columnWidth(col), c.columnWidth);
            // The dialog is the three equal columns plus 70 pixels. For 217-pixel columns that is
            // 721.
            EXPECT_EQ(d.width(), 3 * c.columnWidth + 70);
            QTest::keyClick(d.grdR_Help, Qt::Key_F10);
        });
        EXPECT_EQ(code, QStringLiteral("K1"));
        // Width is counted in bytes, but the name handed back is the text unchanged, even with
        // characters the code page lacks.
        EXPECT_EQ(name, c.text);
    }
}

// The grid keeps the result's texts as they came and makes a cell's text
// when it is asked for: a NULL reads as empty, a number (SQLite keeps its
// kind per cell) as its digits, Korean text whole; a second search in the
// open dialog replaces every row and cell of the first.
TEST_P(LookupTest, RepeatedSearchReplacesTheRowsAndReadsEveryKindOfCell) {
    // SQLite keeps a number's kind per cell, so bare literals work there. The other engine casts
    // them to text so the UNION ALL column types agree with the text title row.
    const bool sqlite = engine() == test_support::Engine::Sqlite;
    const QString number = sqlite ? QStringLiteral("12345") : QStringLiteral("CAST(12345 AS VARCHAR(10))");
    const QString fraction = sqlite ? QStringLiteral("2.5") : QStringLiteral("CAST(2.5 AS VARCHAR(10))");
    // O keeps the title row first and exempts it from the pattern through "O = 0". The outer
    // SELECT drops O, so the grid shows three columns.
    const QString sql = QStringLiteral("SELECT C, N, Q FROM (SELECT 0 AS O, '코드' AS C, '명' AS N, '수' AS Q FROM DUAL "
                                       "UNION ALL SELECT 1, 'K1', NULL, %1 FROM DUAL "
                                       "UNION ALL SELECT 2, 'K2', '가나다라마바사', %2 FROM DUAL "
                                       "UNION ALL SELECT 3, 'M3', 'ab', 'x' FROM DUAL) L "
                                       "WHERE O = 0 OR C LIKE :aParam ORDER BY O")
                            .arg(number, fraction);
    QString code, name;
    // This title does not search on open, so F3 with an empty box runs the "%%" search that
    // matches all three codes.
    lookup(QStringLiteral("연회번호"), sql, code, name, QString(), [&](app::TfrmFAH010 &d) {
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
        EXPECT_EQ(headerTitles(d.grdR_Help), (QStringList{QStringLiteral("코드"), QStringLiteral("명"), QStringLiteral("수")}));
        EXPECT_EQ(column(d.grdR_Help, 0), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("M3")}));
        // The NULL name of K1 reads as an empty string, not as "NULL" or a null marker.
        EXPECT_EQ(column(d.grdR_Help, 1), (QStringList{QString(), QStringLiteral("가나다라마바사"), QStringLiteral("ab")}));
        EXPECT_EQ(column(d.grdR_Help, 2), (QStringList{QStringLiteral("12345"), QStringLiteral("2.5"), QStringLiteral("x")}));
        const app::LookupModel *m = d.grdR_Help->lookupModel();
        EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("가나다라마바사"));
        // Index 3 is past the three data rows, and the model answers with an invalid value.
        EXPECT_FALSE(m->data(m->index(3, 0), Qt::DisplayRole).isValid());   // no fourth row
        // Fourteen bytes in code page 949 stay below the minimum of 19.
        EXPECT_EQ(d.longestTextLength, 19);

        // The box now holds "M", so the pattern is "%M%" and only code M3 matches.
        d.edtR_Help_Form->insert(QStringLiteral("M"));
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
        EXPECT_EQ(d.grdR_Help->rowCount(), 1);
        EXPECT_EQ(column(d.grdR_Help, 1), (QStringList{QStringLiteral("ab")}));
        EXPECT_EQ(d.grdR_Help->text(0, 2), QStringLiteral("x"));
        // Row 1 no longer exists after the second search and reads as empty. Nothing from the
        // first result is left.
        EXPECT_EQ(d.grdR_Help->text(1, 0), QString());
        QTest::keyClick(d.grdR_Help, Qt::Key_F10);
    });
    EXPECT_EQ(code, QStringLiteral("M3"));
    EXPECT_EQ(name, QStringLiteral("ab"));
}

// The opening search fails on a missing column. The server's error appears as one Error box, the
// dialog stays open and OK stays disabled.
TEST_P(LookupTest, ServerErrorIsShownAndTheDialogStaysOpen) {
    QString code = QStringLiteral("1"), name;
    lookup(QStringLiteral("지역구분"), QStringLiteral("SELECT NO_SUCH_COLUMN FROM ZX010MS WHERE HEAD = :param"), code,
           name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
               // The prompt was raised by the opening search, before this callback ran.
               ASSERT_EQ(recorder.prompts().size(), 1);
               EXPECT_EQ(recorder.prompts().first().kind, platform::BoxKind::Error);
               EXPECT_TRUE(d.isVisible());
               EXPECT_FALSE(d.bbtOK->isEnabled());
               // The search text is bound, never part of the statement.
               d.sqlText = kRegionSql;
               d.paramValue = QStringLiteral("F0002");
               d.edtR_Help_Form->setText(QStringLiteral("' OR '1'='1"));
               QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
               // The quote text is matched only as a literal piece of a code or name. None
               // contains it, so nothing is found.
               EXPECT_EQ(d.grdR_Help->rowCount(), 0);
               QTest::keyClick(d.edtR_Help_Form, Qt::Key_Escape);
           });
    EXPECT_EQ(code, QStringLiteral("1"));
    // The second search raised no further box.
    EXPECT_EQ(recorder.prompts().size(), 1);
}

TEST_P(LookupTest, RoutinesFillLabelsAndValuesFromTheFirstRow) {
    QLabel label(QStringLiteral("이전"));
    // The first row's first value goes to the label. The alias is spelled Name, NAME and name
    // across these calls, and each still fills its target.
    app::LookupNameToLabel(&label,
                           QStringLiteral("SELECT DETAIL_NAME AS Name FROM ZX010MS WHERE HEAD = 'F0002' AND "
                                          "DETAIL = :param"),
                           QStringLiteral("02"));
    EXPECT_EQ(label.text(), QStringLiteral("경기"));
    app::LookupNameToLabel(&label,
                           QStringLiteral("SELECT DETAIL_NAME AS NAME FROM ZX010MS WHERE HEAD = 'F0002' AND "
                                          "DETAIL = :param"),
                           QStringLiteral("99"));
    // No row for code 99, so the label is emptied rather than left at its old text.
    EXPECT_EQ(label.text(), QString());

    QString name = QStringLiteral("x");
    // Two parameters: the second value binds to :param1.
    app::LookupName(name,
                    QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = :param AND DETAIL = :param1"),
                    QStringLiteral("F0099"), QStringLiteral("A1"));
    EXPECT_EQ(name, QStringLiteral("다른 분류"));

    QString sphere, m1, m2, area, cname, tel, mobil, fax, email, spare = QStringLiteral("x");
    const QString customerSql = QStringLiteral(
        "SELECT '1' AS SPHERE, '11' AS MARKET1, '12' AS MARKET2, '강원' AS AREA, '한국상사' AS NAME, "
        "'033-000-0000' AS TEL, '010-0000-0000' AS MOBIL, '033-111-1111' AS FAX, 'a@b.kr' AS EMAIL, "
        "'01500' AS SPARE_POINT FROM DUAL WHERE :param = 'G1'");
    // Each output takes the column of the same name from the first row. SPARE_POINT '01500' comes
    // back as "1500", read as a number and written as its digits.
    app::LookupCustomer(sphere, m1, m2, area, cname, tel, mobil, fax, email, spare, customerSql, QStringLiteral("G1"));
    EXPECT_EQ((QStringList{sphere, m1, m2, area, cname, tel, mobil, fax, email, spare}),
              (QStringList{"1", "11", "12", QStringLiteral("강원"), QStringLiteral("한국상사"), "033-000-0000",
                           "010-0000-0000", "033-111-1111", "a@b.kr", "1500"}));
    // No row for G2: the text outputs are emptied and the spare points become "0".
    app::LookupCustomer(sphere, m1, m2, area, cname, tel, mobil, fax, email, spare, customerSql, QStringLiteral("G2"));
    EXPECT_EQ((QStringList{sphere, cname, email, spare}), (QStringList{"", "", "", "0"}));

    QString company, pname, ptel, pmobil, pfax, pemail;
    const QString companySql = QStringLiteral(
        "SELECT 'C01' AS company, '김영업' AS name, '02' AS tel, '010' AS mobil, '03' AS fax, 'k@c.kr' AS email "
        "FROM DUAL WHERE :param = 'E1'");
    app::LookupCompany(company, pname, ptel, pmobil, pfax, pemail, companySql, QStringLiteral("E1"));
    EXPECT_EQ((QStringList{company, pname, ptel, pmobil, pfax, pemail}),
              (QStringList{"C01", QStringLiteral("김영업"), "02", "010", "03", "k@c.kr"}));
    // No row for E2, so all six company outputs are emptied.
    app::LookupCompany(company, pname, ptel, pmobil, pfax, pemail, companySql, QStringLiteral("E2"));
    EXPECT_EQ(company + pname + pemail, QString());

    // A failing statement reaches the caller as the database's error.
    EXPECT_THROW(app::LookupName(name, QStringLiteral("SELECT NAME FROM NO_SUCH_TABLE"), QString(), QString()),
                 db::DbError);
}

PILO_DB_TEST_SUITE(LookupTest);

TEST_P(LookupTest, TypedBackslashPercentUnderscoreAndQuoteFindTheSameRowsOnBothEngines) {
    // Nine names under F0077. The codes are L1 to L9 in this order, so ORDER BY DETAIL returns
    // them in the same order as `all`.
    const char *names[] = {"a\\b", "ab", "50%", "500", "a_b", "axb", "it's", "its", "ABC"};
    int n = 0;
    for (const char *nm : names) {
        db::Query q(db(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) "
                                         "VALUES ('F0077', :d, :n, 'Y')"));
        q.setParam(QStringLiteral("d"), QStringLiteral("L%1").arg(++n));
        q.setParam(QStringLiteral("n"), QString::fromUtf8(nm));
        q.exec();
    }
    // Traced cases: "0%" becomes "%0%%" and finds 50% and 500. "a_b" becomes "%a_b%", where "_"
    // stands for any one character, so a\b, a_b and axb match but not ab. "_" alone matches any
    // non-empty name. "abc" misses ABC because case counts.
    const QStringList all = {QStringLiteral("a\\b"), QStringLiteral("ab"), QStringLiteral("50%"),
                             QStringLiteral("500"), QStringLiteral("a_b"), QStringLiteral("axb"),
                             QStringLiteral("it's"), QStringLiteral("its"), QStringLiteral("ABC")};
    // "\" is a plain character; "%" and "_" are the search box's wildcards;
    // case counts.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("\\"), {QStringLiteral("a\\b")}},
        {QStringLiteral("a\\b"), {QStringLiteral("a\\b")}},
        {QStringLiteral("\\b"), {QStringLiteral("a\\b")}},
        {QStringLiteral("%"), all},
        {QStringLiteral("0%"), {QStringLiteral("50%"), QStringLiteral("500")}},
        {QStringLiteral("a_b"), {QStringLiteral("a\\b"), QStringLiteral("a_b"), QStringLiteral("axb")}},
        {QStringLiteral("_"), all},
        {QStringLiteral("'"), {QStringLiteral("it's")}},
        {QStringLiteral("it's"), {QStringLiteral("it's")}},
        {QStringLiteral("abc"), {}},
    };
    for (const auto &c : cases) {
        QString code, name;
        lookup(QStringLiteral("검색"), kRegionSql, code, name, QStringLiteral("F0077"), [&](app::TfrmFAH010 &d) {
            // Empties whatever text the dialog opened with, so only the typed case is searched.
            d.edtR_Help_Form->clear();
            // Typed key by key, as a user would, rather than set as text.
            QTest::keyClicks(d.edtR_Help_Form, c.typed);
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
            EXPECT_EQ(column(d.grdR_Help, 1), c.found) << c.typed.toStdString();
            // Escape closes without a choice, so each case opens a new dialog.
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_Escape);
        });
    }
    EXPECT_TRUE(recorder.empty());
}

// A look-up's search is planned for its pattern at every search: an empty
// field matches every row, a typed one a few, and PostgreSQL's plan for a
// statement prepared once per session is made without the pattern from its
// sixth run on. Seven searches in one dialog and seven dialogs, the rows
// right each time, and no statement of the look-up kept prepared.
TEST_P(LookupTest, EverySearchIsPlannedForItsPatternNeverByTheSessionsOnePlan) {
    // Seven dialogs of seven searches each pass the sixth run of any statement the session might
    // keep.
    for (int press = 0; press < 7; ++press) {
        QString code, name;
        lookup(QStringLiteral("지역구분"), kRegionSql, code, name, QStringLiteral("F0002"), [&](app::TfrmFAH010 &d) {
            for (int search = 0; search < 7; ++search) {
                // Even searches use an empty box and get all four rows. Odd ones use "경" and get
                // two.
                d.edtR_Help_Form->setText(search % 2 ? QStringLiteral("경") : QString());
                QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
                EXPECT_EQ(column(d.grdR_Help, 1),
                          search % 2 ? (QStringList{QStringLiteral("경기"), QStringLiteral("경상북도")})
                                     : (QStringList{QStringLiteral("서울"), QStringLiteral("경기"),
                                                    QStringLiteral("강원"), QStringLiteral("경상북도")}))
                    << press << " " << search;
            }
            QTest::keyClick(d.edtR_Help_Form, Qt::Key_Escape);
        });
    }
    EXPECT_TRUE(recorder.empty());
    // Only PostgreSQL has pg_prepared_statements, which lists the statements prepared in the
    // current session. SQLite stops here.
    if (engine() == test_support::Engine::Sqlite)
        return;
    db::Query kept(db(), QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE "
                                        "'%FROM ZX010MS WHERE HEAD = %'"));
    kept.open();
    EXPECT_EQ(kept.int64(0), 0);
}

// The shared titled look-up: the title row first, then the data rows in the
// order asked for, whatever order the table holds them in. The contracts go
// in shuffled, their names in another order than their numbers; the staff-
// style order (name, then code) has ties on the name.
TEST_P(LookupTest, TitledLookupsGiveTheTitleRowFirstThenTheRowsInTheirOrder) {
    QStringList numbers;
    // 7919 shares no factor with 100000, so i from 0 to 299 gives 300 distinct five-digit endings.
    // For example, i = 1 gives 4126107919, while i = 13 gives 102947 mod 100000, so 4126102947,
    // which is smaller than the one inserted before it.
    for (int i = 0; i < 300; ++i)
        numbers << QStringLiteral("41261%1").arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
    for (const QString &no : numbers) {
        db::Query q(db(), QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO) VALUES (:no, :name, :m)"));
        q.setParam(QStringLiteral("no"), no);
        // The name runs against the number: "행사 99999" for the smallest.
        q.setParam(QStringLiteral("name"), QStringLiteral("행사 %1").arg(99999 - no.right(5).toInt(), 5, 10, QLatin1Char('0')));
        // The member number is 409000 followed by the last four digits: 4126107919 gives
        // 4090007919.
        q.setParam(QStringLiteral("m"), QStringLiteral("409000%1").arg(no.right(4)));
        q.exec();
    }
    QStringList sorted = numbers;
    sorted.sort();
    // Rows go in out of number order, so a sorted result proves the SQL's ordering, not the
    // table's.
    ASSERT_NE(sorted, numbers);
    const auto nameOf = [](const QString &no) {
        return QStringLiteral("행사 %1").arg(99999 - no.right(5).toInt(), 5, 10, QLatin1Char('0'));
    };

    QString code, name;
    // An empty :param, and no search until F3.
    lookup(QStringLiteral("연회번호"), app::EventNoLookupSql(), code, name, QString(), [&](app::TfrmFAH010 &d) {
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
        EXPECT_EQ(headerTitles(d.grdR_Help),
                  (QStringList{QStringLiteral("연회번호"), QStringLiteral("연회명"), QStringLiteral("단체번호")}));
        EXPECT_EQ(column(d.grdR_Help, 0), sorted);
        ASSERT_EQ(d.grdR_Help->rowCount(), sorted.size());
        EXPECT_EQ(d.grdR_Help->text(0, 1), nameOf(sorted.first()));
        EXPECT_EQ(d.grdR_Help->text(sorted.size() - 1, 2), QStringLiteral("409000%1").arg(sorted.last().right(4)));
        // A name fragment: the matching contracts, still by number.
        d.edtR_Help_Form->insert(QStringLiteral("행사 9"));
        QTest::keyClick(d.edtR_Help_Form, Qt::Key_F3);
        QStringList nines;
        for (const QString &no : sorted)
            if (nameOf(no).startsWith(QStringLiteral("행사 9")))
                nines << no;
        ASSERT_FALSE(nines.isEmpty());
        EXPECT_EQ(column(d.grdR_Help, 0), nines);
        // The first row of this search is 4126100000, which is also the smallest overall. That is
        // why code equals sorted.first().
        QTest::keyClick(d.grdR_Help, Qt::Key_F10);
    });
    EXPECT_EQ(code, sorted.first());
    EXPECT_EQ(name, nameOf(sorted.first()));

    // Name first, the code breaking ties.
    for (const auto &[detail, detailName] : {std::pair{"B2", "같은"}, std::pair{"C1", "가"}, std::pair{"A9", "같은"},
                                             std::pair{"A1", "힣"}}) {
        db::Query q(db(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, USE_YN) "
                                         "VALUES ('F0055', :d, :n, 'Y')"));
        q.setParam(QStringLiteral("d"), QString::fromUtf8(detail));
        q.setParam(QStringLiteral("n"), QString::fromUtf8(detailName));
        q.exec();
    }
    // The order list names C1 before C0, and the expected rows follow the name first, then the
    // code. 가 (C1) comes first, then the tie on 같은 broken by code (A9 before B2), then 힣 (A1).
    const QString byName = app::TitledLookupSql(
        {QStringLiteral("코드"), QStringLiteral("코드명")}, {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
        QStringLiteral("FROM ZX010MS WHERE HEAD = :param AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
        QStringLiteral("C1, C0"));
    lookup(QStringLiteral("코드"), byName, code, name, QStringLiteral("F0055"), [&](app::TfrmFAH010 &d) {
        EXPECT_EQ(headerTitles(d.grdR_Help), (QStringList{QStringLiteral("코드"), QStringLiteral("코드명")}));
        EXPECT_EQ(column(d.grdR_Help, 0),
                  (QStringList{QStringLiteral("C1"), QStringLiteral("A9"), QStringLiteral("B2"), QStringLiteral("A1")}));
        QTest::keyClick(d.grdR_Help, Qt::Key_Escape);
    });
    // None of these look-ups raised a message box.
    EXPECT_TRUE(recorder.empty());
}
