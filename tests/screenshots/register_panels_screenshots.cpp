// Takes the registers whose edit panel follows the selected row (FFI010,
// FFI020, FEI010, FCI080, FCI085) on the demo database, hosted as the main
// frame hosts them at the frame's smallest size: after a search with the
// second row chosen ("조회"), and after "신규(F4)" with a field typed. The grabs are
// the widgets' own, so the offscreen platform gives the same pixels on every
// run (a change to a panel shows up in a pixel comparison of two runs):
//
//   QT_QPA_PLATFORM=offscreen build/tests/screenshots/register_panels_screenshots OUTDIR
//
// (one command line).
#include "customers/fei010_agency_register.h"
#include "customers/ffi010_group_register.h"
#include "customers/ffi020_sales_staff.h"
#include "outlet_sales/fci080_leased_staff.h"
#include "outlet_sales/fci085_leased_accounts.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/screenshots/screenshot_db.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

bool save(QWidget *w, const QString &path) {
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The screen in a frame: searched (F3), the second row chosen, grabbed;
// then New with a value typed, grabbed again.
template <class Screen>
bool shoot(const QString &out, const QString &name, const std::function<void(Screen *)> &beforeSearch,
           const std::function<QWidget *(Screen *)> &newRow, const QString &typed) {
    QMainWindow frame;
    auto *s = new Screen;
    screenshots::hostLikeTheFrame(frame, s, s->windowTitle(), QSize(1024, 746));
    if (beforeSearch)
        beforeSearch(s);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    QTest::qWait(100);
    if (s->RealGrid1->rowCount() < 2) {
        std::printf("%s: fewer than two rows\n", qPrintable(name));
        return false;
    }
    s->RealGrid1->setCurrentRow(1);
    QTest::qWait(100);
    bool ok = save(&frame, out + QStringLiteral("/%1-row.png").arg(name));
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    QTest::qWait(100);
    if (QWidget *field = newRow(s)) {
        field->setFocus();
        // Latin key by key, Korean as the input method commits it.
        test_support::typeAsUser(field, typed);
    }
    QTest::qWait(100);
    ok = save(&frame, out + QStringLiteral("/%1-new.png").arg(name)) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("register-panels");
    QDir().mkpath(out);
    screenshots::ScreenshotDb database(screenshots::ScreenshotDb::Data::Demo);
    app::Running().LoginEmpNo = QStringLiteral("10100040");
    bool ok = true;
    ok = shoot<customers::TfrmFFI010>(
             out, QStringLiteral("ffi010"), {}, [](auto *s) { return s->edt_Group_No; }, QStringLiteral("새 단체")) &&
         ok;
    ok = shoot<customers::TfrmFFI020>(
             out, QStringLiteral("ffi020"), [](auto *s) { s->Cmb_Staff->setCurrentIndex(0); },
             [](auto *s) { return s->edt_Emp_Name; }, QStringLiteral("새 딜러")) &&
         ok;
    ok = shoot<customers::TfrmFEI010>(
             out, QStringLiteral("fei010"), {}, [](auto *s) { return s->edt_Agent_Name; }, QStringLiteral("새 여행사")) &&
         ok;
    ok = shoot<outlet_sales::TfrmFCI080>(
             out, QStringLiteral("fci080"), {}, [](auto *s) { return s->edt_Sabun; }, QStringLiteral("1699")) &&
         ok;
    ok = shoot<outlet_sales::TfrmFCI085>(
             out, QStringLiteral("fci085"), {}, [](auto *s) { return s->edt_Upjang; }, QStringLiteral("4002")) &&
         ok;
    return ok ? 0 : 1;
}
