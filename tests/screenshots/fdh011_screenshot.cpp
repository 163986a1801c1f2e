// Takes the screenshot of the settlement payment dialog ("결재") paying an
// event's remainder with cash and two cards approved by a loopback card
// server, the card tab open. Run it under an X server at the frame's
// smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fdh011_screenshot docs/screenshots
//
// (one command line).
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "tests/screenshots/payment_shot_bench.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }

void tab(settlement::TfrmFDH011 *d, int index) {
    QTabBar *bar = d->pgc_Pay->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void swipe(settlement::TfrmFDH011 *d, qint64 amount, const QString &track, int halbu) {
    tab(d, 1);
    d->edt_Card_Amt->selectAll();
    QTest::keyClicks(d->edt_Card_Amt, QString::number(amount));
    key(d->edt_Card_Amt, Qt::Key_Return);
    QTest::keyClicks(d->edt_Card_No, track);
    key(d->edt_Card_No, Qt::Key_Return);
    d->edt_Card_Halbu->selectAll();
    QTest::keyClicks(d->edt_Card_Halbu, QString::number(halbu));
    key(d->edt_Card_Halbu, Qt::Key_Return);
}

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);

    payment_shot::Bench bench;

    auto *d = new settlement::TfrmFDH011;
    d->EventNo = QStringLiteral("4126120001");
    d->MemberNo = QStringLiteral("4000100100");
    d->UpjangCode = QStringLiteral("6001");
    d->SaleDate = QStringLiteral("20261216");
    d->edt_Use_Amt->setValue(650000);
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    tab(d, 0);
    QTest::keyClicks(d->edt_Cash, QStringLiteral("100000"));
    swipe(d, 300000, QStringLiteral("9410123456781234=28121010000000000"), 3);
    swipe(d, 150000, QStringLiteral("5522333344445555=27011010000000000"), 0);
    QTest::qWait(300);

    const bool ok = payment_shot::Bench::grab(d, out + QStringLiteral("/fdh011-settlement-payment-dialog.png"),
                                              d->rgr_Card->rowCount() == 2 && d->edt_Pay_Amt->value() == 550000 &&
                                                  d->edt_Remain_Amt->value() == 100000);
    delete d;
    return ok ? 0 : 1;
}
