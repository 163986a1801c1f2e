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
#include "tests/support/typing.h"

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
    QString missing;                   // what the user is told when the changed row is gone ("%1": its key)
    const char *deleteSql;             // another workstation deletes the listed row of key :k
    const char *setupSql = nullptr;
    int listedOther = -1;              // otherColumn's place in rowsSql when it differs
    const char *searchField = nullptr; // a search field filled before the search
    const char *searchText = nullptr;
};

const Case kCases[] = {
    {"FBI010", "SELECT PLAN_JU, DATE_FROM, DATE_TO, COALESCE(REMARKS, '') FROM FB010MS WHERE YEAR_MON = '202612'",
     "SELECT YEAR_MON, PLAN_JU, DATE_FROM, DATE_TO FROM FB010MS WHERE YEAR_MON <> '202612' ORDER BY 1, 2", "4", "3",
     "5", 3, "둘째 주말", kGridFailed + QStringLiteral("이미 등록된 주차입니다: 3"),
     QStringLiteral("자료를 저장했습니다."), kGridFailed + QStringLiteral("등록되지 않은 주차입니다: %1"),
     "DELETE FROM FB010MS WHERE YEAR_MON = '202612' AND PLAN_JU = :k",
     "DELETE FROM FB010MS WHERE YEAR_MON = '202612' AND PLAN_JU = '5'"},
    {"FBI020",
     "SELECT PLAN_JU, PLAN_INWON, PLAN_AMT, COALESCE(IMPORTANCE_PLAN, '') FROM FB020MS "
     "WHERE YEAR_MON = '202612' AND EMP_NO = '202400100'",
     "SELECT YEAR_MON, EMP_NO, PLAN_JU, PLAN_INWON, PLAN_AMT FROM FB020MS "
     "WHERE NOT (YEAR_MON = '202612' AND EMP_NO = '202400100') ORDER BY 1, 2, 3",
     "3", "2", "4", 3, "신규 목표", kGridFailed + QStringLiteral("이미 등록된 주차입니다: 2"),
     QStringLiteral("자료를 저장했습니다."), kGridFailed + QStringLiteral("등록되지 않은 주차입니다: %1"),
     "DELETE FROM FB020MS WHERE YEAR_MON = '202612' AND EMP_NO = '202400100' AND PLAN_JU = :k"},
    {"FCI080", "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS WHERE EMP_NO LIKE '16%'",
     "SELECT EMP_NO, EMP_NAME FROM FC020MS WHERE EMP_NO NOT LIKE '16%' ORDER BY 1", "16000001", "16000002",
     "16000009", 1, "김민서", QStringLiteral("자료를 저장하지 못했습니다"),
     QStringLiteral("자료를 정상적으로 저장했습니다."), QStringLiteral("자료를 저장하지 못했습니다"),
     "DELETE FROM FC020MS WHERE EMP_NO = :k"},
    {"FCI070", "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS WHERE EMP_NO LIKE '16%'",
     "SELECT EMP_NO, EMP_NAME FROM FC020MS WHERE EMP_NO NOT LIKE '16%' ORDER BY 1", "16000003", "16000002",
     "16000008", 1, "이하은", QStringLiteral("자료를 저장하지 못했습니다"),
     QStringLiteral("자료를 정상적으로 저장했습니다."), QStringLiteral("자료를 저장하지 못했습니다"),
     "DELETE FROM FC020MS WHERE EMP_NO = :k"},
    // The outlet's name follows its code: the list leaves it out.
    {"FCI085", "SELECT UPJANG_CODE, EMP_NO, EMP_NAME, USE_YN FROM FC030MS",
     "SELECT UPJANG_CODE FROM JA010MS ORDER BY 1", "4001", "4002", "4053", 3, "한서윤",
     QStringLiteral("자료를 저장하지 못했습니다"), QStringLiteral("자료를 정상적으로 저장했습니다."),
     QStringLiteral("자료를 저장하지 못했습니다"), "DELETE FROM FC030MS WHERE UPJANG_CODE = :k", nullptr, 2},
    {"FFI030",
     "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'F0002' AND COALESCE(TRIM(DETAIL), '') <> ''",
     "SELECT HEAD, DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD <> 'F0002' ORDER BY 1, 2", "004", "001", "009", 1,
     "부산광역시", QStringLiteral("키항목이 겹치거나 값이 없습니다"), QStringLiteral("자료를 정상적으로 저장했습니다."),
     QStringLiteral("자료를 저장하지 못했습니다\n등록되지 않은 코드입니다: %1"),
     "DELETE FROM ZX010MS WHERE HEAD = 'F0002' AND DETAIL = :k", nullptr, -1, "edt_Code", "F0002"},
};

enum class Change { TakenKey, FreeKey, OtherCell, Swapped, OldRowDeleted };

const char *changeName(Change c) {
    switch (c) {
    case Change::TakenKey: return " taken key";
    case Change::FreeKey: return " free key";
    case Change::OtherCell: return " other cell";
    case Change::Swapped: return " two rows swapped";
    case Change::OldRowDeleted: return " old row deleted meanwhile";
    }
    return "";
}

// One cell typed: in the row whose key cell shows `row`, column `column`.
struct Edit {
    QString row;
    int column;
    QString text;
};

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

    static int rowShowing(platform::Grid *grid, const QString &key) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cell(r, 0) == key)
                return r;
        return -1;
    }

    // Types the edits as the user would, in order, and saves; returns what
    // the user was told.
    QString editAndSave(QWidget *screen, const QList<Edit> &edits) {
        if (auto *g = qobject_cast<app::GridEditTemplate *>(screen)) {
            platform::Grid *grid = g->rgrGrid;
            for (const Edit &e : edits) {
                const int row = rowShowing(grid, e.row);
                EXPECT_GE(row, 0) << "the grid lists " << e.row.toStdString();
                if (row < 0)
                    return QString();
                grid->setFocus();
                EXPECT_TRUE(grid->setCurrentCell(row, e.column));
                auto *line = qobject_cast<QLineEdit *>(grid->openEditor());
                EXPECT_TRUE(line) << "no editor in column " << e.column;
                if (!line)
                    return QString();
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
                test_support::typeAsUser(line, e.text);
                QTest::keyClick(line, Qt::Key_Return);
            }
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
        prompts.clear();
        for (const Edit &e : edits) {
            const int row = rowShowing(grid, e.row);
            EXPECT_GE(row, 0) << "the list shows " << e.row.toStdString();
            if (row < 0)
                return QString();
            clickRow(grid, row);
            QLineEdit *field = nullptr;
            for (QWidget *f : editor->declaration().fields)
                if (editor->boundColumn(f) == e.column)
                    field = qobject_cast<QLineEdit *>(f);
            EXPECT_TRUE(field) << "no field bound to column " << e.column;
            if (!field)
                return QString();
            retype(field, e.text);
        }
        EXPECT_TRUE(prompts.texts().isEmpty()) << "while typing: " << prompts.texts().join(QLatin1Char('/')).toStdString();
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
        const QString from = QString::fromLatin1(c.from), taken = QString::fromLatin1(c.taken),
                      free = QString::fromLatin1(c.free);
        // Each step starts from what the one before left: after the free key
        // the changed row is stored under `free` and `from` is free.
        for (const Change change :
             {Change::TakenKey, Change::OtherCell, Change::FreeKey, Change::Swapped, Change::OldRowDeleted}) {
            SCOPED_TRACE(std::string(c.program) + changeName(change));
            const QStringList before = listed(c);
            const QStringList rest = rowsOf(db(), QString::fromUtf8(c.restSql));
            ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const QString &r) {
                return r.startsWith(taken + QLatin1Char('|'));
            })) << "the taken key is stored";

            QWidget *screen = registry.create(QString::fromLatin1(c.program), nullptr);
            ASSERT_TRUE(screen) << c.program;
            show(screen);
            if (c.searchField) {
                auto *field = screen->findChild<QLineEdit *>(QString::fromLatin1(c.searchField));
                ASSERT_TRUE(field) << c.searchField;
                retype(field, QString::fromLatin1(c.searchText));
            }
            key(Qt::Key_F3);

            // The stored rows as they should read afterwards.
            QStringList expected = before;
            const auto at = [&](const QString &k) {
                return int(std::find_if(expected.begin(), expected.end(),
                                        [&](const QString &r) { return r.startsWith(k + QLatin1Char('|')); }) -
                           expected.begin());
            };
            const auto rekey = [&](const QString &k, const QString &to) {
                QStringList cells = expected[at(k)].split(QLatin1Char('|'));
                cells[0] = to;
                return cells.join(QLatin1Char('|'));
            };
            QString told;
            switch (change) {
            case Change::TakenKey:
                told = editAndSave(screen, {{from, 0, taken}});
                if (told.isEmpty())   // the row editor refused on leaving the field
                    told = prompts.texts().join(QLatin1Char('/'));
                EXPECT_EQ(told, c.refusal);
                break;
            case Change::FreeKey:
                ASSERT_LT(at(from), expected.size());
                told = editAndSave(screen, {{from, 0, free}});
                EXPECT_EQ(told, c.saved);
                expected[at(from)] = rekey(from, free);
                break;
            case Change::OtherCell: {
                ASSERT_LT(at(from), expected.size());
                told = editAndSave(screen, {{from, c.otherColumn, QString::fromUtf8(c.otherValue)}});
                EXPECT_EQ(told, c.saved);
                QStringList cells = expected[at(from)].split(QLatin1Char('|'));
                cells[c.listedOther >= 0 ? c.listedOther : c.otherColumn] = QString::fromUtf8(c.otherValue);
                expected[at(from)] = cells.join(QLatin1Char('|'));
                break;
            }
            case Change::Swapped: {
                // The rows under `free` and `taken` trade keys through the
                // free `from`, in one save: either both move or neither,
                // and the user is told which.
                ASSERT_LT(at(free), expected.size());
                told = editAndSave(screen, {{free, 0, from}, {taken, 0, free}, {from, 0, taken}});
                QStringList swapped = expected;
                swapped[at(free)] = rekey(free, taken);
                swapped[at(taken)] = rekey(taken, free);
                const QStringList now = listed(c);
                if (told == c.saved)
                    EXPECT_EQ(now, sorted(swapped));
                else
                    EXPECT_EQ(now, sorted(expected)) << "refused (" << told.toStdString() << ") yet written";
                expected = now;
                break;
            }
            case Change::OldRowDeleted: {
                // Another workstation deletes the row while it is on the
                // screen; its key change then writes nothing at all.
                ASSERT_LT(at(free), expected.size());
                {
                    db::Query d(db(), QString::fromUtf8(c.deleteSql));
                    d.setParam(QStringLiteral("k"), free);
                    d.exec();
                }
                expected.removeAt(at(free));
                ASSERT_EQ(listed(c), sorted(expected)) << "the row is deleted behind the screen";
                told = editAndSave(screen, {{free, 0, from}});
                EXPECT_EQ(told, c.missing.contains(QLatin1String("%1")) ? c.missing.arg(free) : c.missing);
                break;
            }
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
