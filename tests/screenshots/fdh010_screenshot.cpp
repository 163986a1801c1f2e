// Takes the screenshot of the payment dialog ("정  산") taking a deposit of
// cash and two cards approved by a loopback card server, the card panel
// open; then the manual card panel with one card typed in. Run it under an X server at the frame's smallest size:
//
//   xvfb-run -a -s "-screen 0 1024x746x24" env QT_QPA_PLATFORM=xcb
//       build/tests/screenshots/fdh010_screenshot docs/screenshots
//
// (one command line).
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh010_payment_dialog.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/screenshots/payment_shot_bench.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }

} // namespace

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);

    payment_shot::Bench bench;

    auto *d = new settlement::TfrmFDH010;
    d->EventNo = QStringLiteral("4126120001");
    d->MemberNo = QStringLiteral("4000100100");
    d->UpjangCode = QStringLiteral("6001");
    d->Purpose = settlement::PaymentPurpose::Deposit;
    d->SaleDate = QStringLiteral("20261216");
    d->move(0, 0);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::qWait(300);
    QTest::keyClicks(d->edt_Cash, QStringLiteral("100000"));
    key(d->edt_Cash, Qt::Key_Return);
    fdh010_tests::swipeByKeys(*d, 300000, QStringLiteral("9410123456781234=28121010000000000"), 3);
    fdh010_tests::swipeByKeys(*d, 150000, QStringLiteral("5522333344445555=27011010000000000"), 0);
    d->edt_Card->setFocus();
    key(d->edt_Card, Qt::Key_Right);
    QTest::qWait(300);

    bool ok = payment_shot::Bench::grab(d, out + QStringLiteral("/fdh010-payment-dialog.png"),
                                        d->rgr_Card->rowCount() == 2 && d->edt_Pay_Amt->value() == 550000);

    // The manual card panel ("카드대체"), reached from its own field: one
    // card approved on a terminal and typed in, marked as not approved here.
    d->edt_Easy->setFocus();
    key(d->edt_Easy, Qt::Key_Right);
    QTest::keyClicks(d->edt_Easy_Amt, QStringLiteral("50000"));
    key(d->edt_Easy_Amt, Qt::Key_Return);
    QTest::keyClicks(d->edt_Easy_No, QStringLiteral("4518441234567890"));
    key(d->edt_Easy_No, Qt::Key_Return);
    QTest::keyClicks(d->edt_Easy_Valid, QStringLiteral("2905"));
    key(d->edt_Easy_Valid, Qt::Key_Return);
    key(d->edt_Easy_Halbu, Qt::Key_Return);
    QTest::keyClicks(d->edt_Easy_Agree_No, QStringLiteral("77001234"));
    key(d->edt_Easy_Agree_No, Qt::Key_Return);
    key(d->edt_Agree_Date, Qt::Key_Return);
    key(d->edt_Easy, Qt::Key_Right);
    QTest::qWait(300);
    ok = payment_shot::Bench::grab(d, out + QStringLiteral("/fdh010-manual-card-panel.png"),
                                   d->rgr_Easy->rowCount() == 1 && d->edt_Pay_Amt->value() == 600000) &&
         ok;
    delete d;
    return ok ? 0 : 1;
}
