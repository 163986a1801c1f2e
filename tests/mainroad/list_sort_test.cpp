// Every list and master/detail program of the registry, searched on the demo
// database and sorted by a click on each of its titles (ascending, reversed,
// taken out again), on both engines: no click shows a message, and a list
// that sorts in its query gets the clicked column back sorted. The programs
// are registered by their own subsystems, as the executable does it.
#include "app/fzs040_master_detail.h"
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "app/zzs010_list_screen.h"
#include "contracts/contracts_programs.h"
#include "customers/customers_programs.h"
#include "db/query.h"
#include "operations/operations_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "platform/grid/grid.h"
#include "reports/reports_programs.h"
#include "schema/schema.h"
#include "settlement/settlement_programs.h"
#include "tests/mainroad/demo_registry_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace list_sort_test {

using mainroad_test::registerAll;
using test_support::PromptRecorder;

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A click on the title of column c where the user would click it.
void clickTitle(platform::Grid *g, int c) {
    QHeaderView *h = (g->frozenView() && c < g->frozenColumns()) ? g->frozenView()->horizontalHeader()
                                                                  : g->view()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, g->headerTitleRect(c).center());
}

class ListSorting : public mainroad_test::DemoRegistryTest {};

TEST_P(ListSorting, EveryTitleOfEveryListSortsWithoutAMessage) {
    QStringList failures;
    QStringList lists, sortedInQuery;
    int titles = 0;
    for (const app::ProgramInfo &p : app::ProgramTable()) {
        if (!registry.isBuilt(p.id))
            continue;
        std::unique_ptr<QWidget> w(registry.create(p.id, nullptr));
        auto *list = dynamic_cast<app::TfrmZZS010 *>(w.get());
        if (!list)
            continue;
        lists << p.id;
        // Wide enough for every column to stand in view.
        w->resize(4000, 746);
        w->show();
        QApplication::setActiveWindow(w.get());
        settle();
        recorder.clear();
        if (!list->bbtSearch->isHidden() && list->bbtSearch->isEnabled())
            QTest::mouseClick(list->bbtSearch, Qt::LeftButton);
        settle();
        const QStringList searched = recorder.texts();
        auto *master = dynamic_cast<app::TfrmFZS040 *>(list);
        if (master && !master->masterBound()) {
            failures << p.id + QStringLiteral(": the search did not run: ") + searched.join(QLatin1Char('|'));
            continue;
        }
        for (platform::Grid *g : w->findChildren<platform::Grid *>()) {
            if (g->isHidden())
                continue;
            for (int c : g->visibleColumns()) {
                if (g->headerTitleRect(c).isEmpty())
                    continue;
                ++titles;
                for (int click = 0; click < 3; ++click) {
                    recorder.clear();
                    clickTitle(g, c);
                    settle();
                    if (!recorder.empty())
                        failures << QStringLiteral("%1 \"%2\" click %3: %4")
                                        .arg(p.id, g->column(c).title)
                                        .arg(click + 1)
                                        .arg(recorder.texts().join(QLatin1Char('|')));
                    if (master && g == master->rgrGrid && click == 0 && c < master->fieldNames().size()) {
                        // The clicked column is the query's order, the result is open again.
                        const QString last = master->qryQuery().sql().section(QLatin1Char('\n'), -1);
                        if (!last.startsWith(QStringLiteral("ORDER BY %1 ").arg(c + 1)) || !master->cdsQuery.active())
                            failures << QStringLiteral("%1 \"%2\": not sorted by it: %3")
                                            .arg(p.id, g->column(c).title, last);
                        else if (!sortedInQuery.contains(p.id))
                            sortedInQuery << p.id;
                    }
                }
            }
        }
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // The lists of the registry, among them the joined outlet list of the report.
    EXPECT_TRUE(lists.contains(QStringLiteral("FCS150"))) << lists.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(sortedInQuery.contains(QStringLiteral("FCS150"))) << sortedInQuery.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(sortedInQuery.size(), 4) << sortedInQuery.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(lists.size(), 20) << lists.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(titles, 100);
}

// Each subsystem registers its own programs: the settlement programs come
// with the settlement subsystem, not with the contracts.
TEST(SubsystemPrograms, EachSubsystemRegistersItsOwnPrograms) {
    app::ProgramRegistry contractsOnly;
    contracts::registerPrograms(contractsOnly);
    app::ProgramRegistry settlementOnly;
    settlement::registerPrograms(settlementOnly);
    for (const char *id : {"FDI010", "FDI020", "FDI030", "FDI099", "FDS060", "FDS080"}) {
        EXPECT_FALSE(contractsOnly.isBuilt(QLatin1String(id))) << id;
        EXPECT_TRUE(settlementOnly.isBuilt(QLatin1String(id))) << id;
    }
    EXPECT_TRUE(contractsOnly.isBuilt(QStringLiteral("FAI010")));
    EXPECT_FALSE(settlementOnly.isBuilt(QStringLiteral("FAI010")));
    // Every program a subsystem registers is one of its own subsystem's.
    app::ProgramRegistry all;
    registerAll(all);
    for (const app::ProgramInfo &p : app::ProgramTable()) {
        if (settlementOnly.isBuilt(p.id)) {
            EXPECT_EQ(p.subsystem, 3) << p.id.toStdString();
        }
    }
    // And the hidden start-up forms are all built: the settlement prints'
    // and the boards' report windows among them.
    EXPECT_EQ(all.startupFormsBuilt(), app::StartupFormClasses());
}

PILO_DB_TEST_SUITE(ListSorting);

} // namespace list_sort_test
