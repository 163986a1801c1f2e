// Every registered program whose rows can be edited (the grid-edit
// templates and the row editors), opened from the registry on the demo
// database of both engines: searched, one cell edited as a user would, then
// closed with F12 and with a close of its window. Each close asks first; No
// keeps the screen with its input, Yes lets it go.
#include "app/fzi020_grid_edit.h"
#include "app/program_registry.h"
#include "app/row_editor.h"
#include "app/screen_support.h"
#include "contracts/contracts_programs.h"
#include "customers/customers_programs.h"
#include "operations/operations_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "reports/reports_programs.h"
#include "tests/customers/customers_fixture.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace close_guard_test {

using namespace customers_test;

class CloseGuard : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        login(QStringLiteral("2024001"));
        contracts::registerPrograms(registry);
        operations::registerPrograms(registry);
        outlet_sales::registerPrograms(registry);
        customers::registerPrograms(registry);
        reports::registerPrograms(registry);
    }
    static void key(QWidget *screen, Qt::Key k) {
        QWidget *w = QApplication::focusWidget();
        QTest::keyClick(w && screen->isAncestorOf(w) ? w : screen, k);
    }
    // One cell of a grid-edit screen changed as the user would: typed into
    // the first editable column of the first row (a new row when there is
    // none), then Enter. True when the screen took it as a change.
    static bool editGrid(app::GridEditTemplate *s) {
        platform::Grid *g = s->rgrGrid;
        if (s->isSearchMode() || !g->options().editing || g->isHidden())
            return false;
        if (g->rowCount() == 0 && (!g->options().inserting || !g->appendRowForEdit()))
            return false;
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->column(c).readOnly || !g->column(c).visible)
                continue;
            g->setFocus();
            if (!g->setCurrentCell(0, c))
                continue;
            auto *line = qobject_cast<QLineEdit *>(g->openEditor());
            if (!line || line->isReadOnly())
                continue;
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, QStringLiteral("1"));
            QTest::keyClick(line, Qt::Key_Return);
            if (s->DataChanged || !s->changeLog().isEmpty())
                return true;
        }
        return false;
    }
    // The first bound entry field of a row editor's first row retyped.
    static bool editRows(app::TfrmZZI010 *s, app::RowEditor *rows) {
        if (s->isSearchMode() || rows->grid()->rowCount() == 0)
            return false;
        clickRow(rows->grid(), 0);
        for (QWidget *f : rows->declaration().fields) {
            auto *line = qobject_cast<QLineEdit *>(f);
            if (!line || rows->boundColumn(f) < 0 || !line->isEnabled() || line->isReadOnly() || line->isHidden())
                continue;
            retype(line, QStringLiteral("1"));
            if (rows->hasChanges())
                return true;
        }
        return false;
    }

    app::ProgramRegistry registry;
};

TEST_P(CloseGuard, EveryEditableProgramAsksBeforeItsEditsAreDiscarded) {
    // Searches of some programs ask or refuse without their own fields set:
    // every question not scripted here is answered No.
    test_support::PromptRecorder answers(test_support::PromptRecorder::Unscripted::AnswerNo);
    test_support::PromptRecorder::Scope use(answers);
    QStringList edited;
    for (const QString &id : registry.builtPrograms()) {
        QPointer<QWidget> w = registry.create(id, nullptr);
        ASSERT_TRUE(w) << id.toStdString();
        auto *grid = qobject_cast<app::GridEditTemplate *>(w.data());
        auto *input = qobject_cast<app::TfrmZZI010 *>(w.data());
        app::RowEditor *rows = w->findChild<app::RowEditor *>();
        if (!grid && !(input && rows)) {
            delete w;
            continue;
        }
        SCOPED_TRACE(id.toStdString());
        show(w.data());
        shownScreen = nullptr;   // this test deletes its screens
        key(w, Qt::Key_F3);
        const bool changed = grid ? editGrid(grid) : editRows(input, rows);
        if (!changed) {
            delete w;
            continue;
        }
        edited << id;
        const QString question = app::UnsavedInputQuestion(w->windowTitle().isEmpty() ? id : w->windowTitle());
        // F12 asks; No keeps the screen and what was typed.
        answers.clear();
        key(w, Qt::Key_F12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w) << "closed without a question";
        EXPECT_EQ(answers.texts(), QStringList{question});
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(qobject_cast<app::TfrmZZI000 *>(w.data())->hasUnsavedChanges());
        // The window's close asks the same; Yes lets the screen go.
        answers.clear();
        answers.answerYes();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(answers.texts(), QStringList{question});
        EXPECT_FALSE(w) << "still open after Yes";
        delete w;
    }
    // The programs this must reach at least: the grid-edit templates and the
    // row editors of the sales plans and the leased outlets' staff.
    for (const char *id : {"FBI010", "FBI020", "FCI070", "FCI080"})
        EXPECT_TRUE(edited.contains(QLatin1String(id))) << id << " was not edited; edited: "
                                                        << edited.join(QLatin1Char(' ')).toStdString();
    std::printf("edited and guarded: %lld programs: %s\n", qint64(edited.size()),
                edited.join(QLatin1Char(' ')).toLocal8Bit().constData());
}

PILO_DB_TEST_SUITE(CloseGuard);

} // namespace close_guard_test
