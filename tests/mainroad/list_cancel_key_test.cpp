// Every program of the registry on the module's list base, opened at the
// frame's smallest size on the demo database of both engines, searched, then
// F8 pressed where the focus stands: the lists whose cancel is bound to F8
// leave their result as "취소(F8)" does (the rows gone, the search panel
// usable again); the others keep their result; before a search F8 changes
// nothing anywhere.
#include "app/fzs010_list_screen.h"
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "contracts/contracts_programs.h"
#include "customers/customers_programs.h"
#include "operations/operations_programs.h"
#include "outlet_sales/fcs010_outlet_sales_list.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "reports/reports_programs.h"
#include "schema/schema.h"
#include "settlement/settlement_programs.h"
#include "tests/mainroad/demo_registry_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace list_cancel_key_test {

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The lists whose cancel answers F8 (their button reads "취소(F8)" and the
// key is theirs); every other list on the base binds no F8.
const QStringList kCancelByF8 = {QStringLiteral("FCS010"), QStringLiteral("FDS040")};

class ListCancelKey : public mainroad_test::DemoRegistryTest {
protected:
    // What the list holds for the test to compare.
    static QString state(app::TfrmFZS010 *list) {
        return QStringLiteral("result %1, rows %2, search panel %3")
            .arg(list->resultMode())
            .arg(list->RealGrid10->rowCount())
            .arg(list->panSearch->isEnabled());
    }
    static void pressF8(QWidget *screen) {
        QWidget *at = QApplication::focusWidget();
        QTest::keyClick(at && screen->isAncestorOf(at) ? at : screen, Qt::Key_F8);
        settle();
    }
};

TEST_P(ListCancelKey, TheListsWhoseCancelIsF8AnswerTheKeyAndTheOthersKeepTheirResult) {
    QStringList lists, cancelledByKey;
    for (const app::ProgramInfo &p : app::ProgramTable()) {
        if (!registry.isBuilt(p.id))
            continue;
        std::unique_ptr<QWidget> w(registry.create(p.id, nullptr));
        auto *list = dynamic_cast<app::TfrmFZS010 *>(w.get());
        if (!list)
            continue;
        SCOPED_TRACE(p.id.toStdString());
        lists << p.id;
        w->resize(1024, 746);
        w->show();
        QApplication::setActiveWindow(w.get());
        settle();
        // Before a search the key changes nothing.
        const QString before = state(list);
        pressF8(w.get());
        EXPECT_EQ(state(list), before);
        // The outlets' list over the whole demo: every kind of outlet, the
        // charged payments of any day.
        if (auto *outlets = dynamic_cast<outlet_sales::TfrmFCS010 *>(list)) {
            outlets->med_From_Date->setValue(QStringLiteral("20200101"));
            outlets->med_To_Date->setValue(QStringLiteral("20301231"));
            outlets->cmb_Upjang_Gubun->setCode(QString::fromLatin1(outlet_sales::kFcs010All));
            outlets->cmb_Pay_Gubun->setCode(QStringLiteral("150"));
        }
        recorder.clear();
        if (!list->bbtSearch->isHidden() && list->bbtSearch->isEnabled())
            QTest::mouseClick(list->bbtSearch, Qt::LeftButton);
        settle();
        if (!list->resultMode()) {
            EXPECT_FALSE(kCancelByF8.contains(p.id)) << "no result to cancel: " << recorder.texts().join('|').toStdString();
            continue;
        }
        const bool rows = list->RealGrid10->rowCount() > 0;
        pressF8(w.get());
        if (kCancelByF8.contains(p.id)) {
            EXPECT_EQ(state(list), QStringLiteral("result 0, rows 0, search panel 1"));
            if (rows)
                cancelledByKey << p.id;
        } else {
            EXPECT_TRUE(list->resultMode()) << "F8 is not this list's key";
        }
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The base's lists of the registry, the two with the key among them,
    // each cancelled from a result with rows.
    EXPECT_GE(lists.size(), 10) << lists.join(' ').toStdString();
    QStringList expected = kCancelByF8;
    expected.sort();
    cancelledByKey.sort();
    EXPECT_EQ(cancelledByKey, expected) << lists.join(' ').toStdString();
}

PILO_DB_TEST_SUITE(ListCancelKey);

} // namespace list_cancel_key_test
