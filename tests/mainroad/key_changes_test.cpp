// Every registered program that edits keyed rows (the grid-edit templates and
// the row editors), opened from the registry on the demo database of both
// engines and driven as a user would: a stored row whose key is changed to a
// key another row holds is refused and writes nothing; changed to a free key,
// the row itself moves and nothing else changes; a stored row whose other
// cells alone are edited is stored.
#include "app/fzi020_grid_edit.h"
#include "app/program_registry.h"
#include "app/row_editor.h"
#include "customers/customers_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "tests/customers/customers_fixture.h"

#include <QInputMethodEvent>
#include <QLineEdit>

#include <algorithm>
#include <gtest/gtest.h>

namespace key_changes_test {

using namespace customers_test;

const QString kGridFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

struct Case {
    const char *program;
    // The rows the screen lists, their cells in the grid's column order (the
    // key first), and the rest of the table, which no save may touch.
    const char *rowsSql;
    const char *restSql;
    const char *from, *taken, *free;   // keys: the row changed, one held, one free
    int otherColumn;                   // a cell that is no key, and its new value
    const char *otherValue;
    QString refusal;                   // what the user is told of a taken key
    QString saved;                     // the box (row editor) or status (grid) after a save
    const char *setupSql = nullptr;
};

const Case kCases[] = {
    {"FBI010", "SELECT PLAN_JU, DATE_FROM, DATE_TO, COALESCE(REMARKS, '') FROM FB010MS WHERE YEAR_MON = '202612'",
     "SELECT YEAR_MON, PLAN_JU, DATE_FROM, DATE_TO FROM FB010MS WHERE YEAR_MON <> '202612' ORDER BY 1, 2", "4", "3",
     "5", 3, "둘째 주말", kGridFailed + QStringLiteral("이미 등록된 주차입니다: 3"),
     QStringLiteral("자료를 저장했습니다."), "DELETE FROM FB010MS WHERE YEAR_MON = '202612' AND PLAN_JU = '5'"},
    {"FBI020",
     "SELECT PLAN_JU, PLAN_INWON, PLAN_AMT, COALESCE(IMPORTANCE_PLAN, '') FROM FB020MS "
     "WHERE YEAR_MON = '202612' AND EMP_NO = '202400100'",
     "SELECT YEAR_MON, EMP_NO, PLAN_JU, PLAN_INWON, PLAN_AMT FROM FB020MS "
     "WHERE NOT (YEAR_MON = '202612' AND EMP_NO = '202400100') ORDER BY 1, 2, 3",
     "3", "2", "4", 3, "신규 목표", kGridFailed + QStringLiteral("이미 등록된 주차입니다: 2"),
     QStringLiteral("자료를 저장했습니다.")},
    {"FCI080", "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS WHERE EMP_NO LIKE '16%'",
     "SELECT EMP_NO, EMP_NAME FROM FC020MS WHERE EMP_NO NOT LIKE '16%' ORDER BY 1", "16000001", "16000002",
     "16000009", 1, "김민서", QStringLiteral("자료를 저장하지 못했습니다"),
     QStringLiteral("자료를 정상적으로 저장했습니다.")},
    {"FCI070", "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS WHERE EMP_NO LIKE '16%'",
     "SELECT EMP_NO, EMP_NAME FROM FC020MS WHERE EMP_NO NOT LIKE '16%' ORDER BY 1", "16000003", "16000002",
     "16000008", 1, "이하은", QStringLiteral("자료를 저장하지 못했습니다"),
     QStringLiteral("자료를 정상적으로 저장했습니다.")},
};

enum class Change { TakenKey, FreeKey, OtherCell };

class KeyChanges : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        login(QStringLiteral("2024001"));
        customers::registerPrograms(registry);
        outlet_sales::registerPrograms(registry);
    }
    static void key(Qt::Key k) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w, k);
    }
    QStringList sorted(QStringList rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList listed(const Case &c) { return sorted(rowsOf(db(), QString::fromUtf8(c.rowsSql))); }

    // Changes the cell of the row holding `from` as the user would and saves;
    // returns what the user was told.
    QString changeAndSave(QWidget *screen, const Case &c, int column, const QString &text) {
        if (auto *g = qobject_cast<app::GridEditTemplate *>(screen)) {
            platform::Grid *grid = g->rgrGrid;
            int row = -1;
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->cell(r, 0) == QLatin1String(c.from))
                    row = r;
            EXPECT_GE(row, 0) << "the grid lists " << c.from;
            if (row < 0)
                return QString();
            grid->setFocus();
            EXPECT_TRUE(grid->setCurrentCell(row, column));
            auto *line = qobject_cast<QLineEdit *>(grid->openEditor());
            EXPECT_TRUE(line) << "no editor in column " << column;
            if (!line)
                return QString();
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            for (const QChar ch : text) {
                if (ch.unicode() < 0x80) {
                    QTest::keyClicks(line, QString(ch));
                    continue;
                }
                // Hangul as the input method commits it.
                QInputMethodEvent commit;
                commit.setCommitString(QString(ch));
                QCoreApplication::sendEvent(line, &commit);
            }
            QTest::keyClick(line, Qt::Key_Return);
            prompts.clear();
            prompts.answerYes();
            key(Qt::Key_F2);
            const QStringList told = prompts.texts();
            return told.size() > 1 ? told.last() : g->statusMessage();
        }
        auto *editor = screen->findChild<app::RowEditor *>();
        EXPECT_TRUE(editor) << "neither a grid-edit screen nor a row editor";
        if (!editor)
            return QString();
        platform::Grid *grid = editor->grid();
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cell(r, 0) == QLatin1String(c.from))
                row = r;
        EXPECT_GE(row, 0) << "the list shows " << c.from;
        if (row < 0)
            return QString();
        clickRow(grid, row);
        QLineEdit *field = nullptr;
        for (QWidget *f : editor->declaration().fields)
            if (editor->boundColumn(f) == column)
                field = qobject_cast<QLineEdit *>(f);
        EXPECT_TRUE(field) << "no field bound to column " << column;
        if (!field)
            return QString();
        retype(field, text);
        prompts.clear();
        key(Qt::Key_F2);
        return prompts.texts().join(QLatin1Char('/'));
    }

    app::ProgramRegistry registry;
};

TEST_P(KeyChanges, EveryKeyedProgramWritesAChangedRowAsThatRow) {
    for (const Case &c : kCases) {
        if (c.setupSql)
            db().execute(QString::fromUtf8(c.setupSql));
        // Each step starts from what the one before left.
        for (const Change change : {Change::TakenKey, Change::OtherCell, Change::FreeKey}) {
            SCOPED_TRACE(std::string(c.program) + (change == Change::TakenKey ? " taken key"
                                                   : change == Change::FreeKey ? " free key"
                                                                               : " other cell"));
            const QStringList before = listed(c);
            const QStringList rest = rowsOf(db(), QString::fromUtf8(c.restSql));
            ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const QString &r) {
                return r.startsWith(QLatin1String(c.taken) + QLatin1Char('|'));
            })) << "the taken key is stored";

            QWidget *screen = registry.create(QString::fromLatin1(c.program), nullptr);
            ASSERT_TRUE(screen) << c.program;
            show(screen);
            key(Qt::Key_F3);

            // The stored row as it should read afterwards.
            QStringList expected = before;
            const int at = int(std::find_if(expected.begin(), expected.end(),
                                            [&](const QString &r) {
                                                return r.startsWith(QLatin1String(c.from) + QLatin1Char('|'));
                                            }) -
                               expected.begin());
            ASSERT_LT(at, expected.size());
            QStringList cells = expected[at].split(QLatin1Char('|'));
            QString told;
            switch (change) {
            case Change::TakenKey:
                told = changeAndSave(screen, c, 0, QString::fromLatin1(c.taken));
                EXPECT_EQ(told, c.refusal);
                break;
            case Change::FreeKey:
                told = changeAndSave(screen, c, 0, QString::fromLatin1(c.free));
                EXPECT_EQ(told, c.saved);
                cells[0] = QString::fromLatin1(c.free);
                expected[at] = cells.join(QLatin1Char('|'));
                break;
            case Change::OtherCell:
                told = changeAndSave(screen, c, c.otherColumn, QString::fromUtf8(c.otherValue));
                EXPECT_EQ(told, c.saved);
                cells[c.otherColumn] = QString::fromUtf8(c.otherValue);
                expected[at] = cells.join(QLatin1Char('|'));
                break;
            }
            EXPECT_EQ(listed(c), sorted(expected));
            EXPECT_EQ(rowsOf(db(), QString::fromUtf8(c.restSql)), rest) << "the rest of the table";
            delete shownScreen;
            shownScreen = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

PILO_DB_TEST_SUITE(KeyChanges);

} // namespace key_changes_test
