#pragma once
// A card as a clerk enters it in the payment dialog: from the card field,
// Right to the card panel, the amount, Enter, the card read (the reader types
// its track and Enter), the instalment months; swipeByKeys adds the Enter in
// the instalment field that asks the card server.
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh010_payment_dialog.h"

#include <QTest>

namespace fdh010_tests {

inline void fillCardByKeys(settlement::TfrmFDH010 &d, qint64 amount, const QString &track, int halbu) {
    d.edt_Card->setFocus();
    QTest::keyClick(d.edt_Card, Qt::Key_Right);
    d.edt_Card_Amt->selectAll();
    QTest::keyClicks(d.edt_Card_Amt, QString::number(amount));
    QTest::keyClick(d.edt_Card_Amt, Qt::Key_Return);
    QTest::keyClicks(d.edt_Card_No, track);
    QTest::keyClick(d.edt_Card_No, Qt::Key_Return);
    d.edt_Card_Halbu->selectAll();
    QTest::keyClicks(d.edt_Card_Halbu, QString::number(halbu));
}

inline void swipeByKeys(settlement::TfrmFDH010 &d, qint64 amount, const QString &track, int halbu) {
    fillCardByKeys(d, amount, track, halbu);
    QTest::keyClick(d.edt_Card_Halbu, Qt::Key_Return);
}

// A deposit as the contract screen's clerk takes it: one card swiped, the
// rest in cash; OK (F10 in the cash field) is left to the caller.
inline void enterDepositByKeys(settlement::TfrmFDH010 &d, qint64 card, const QString &track, qint64 cash) {
    swipeByKeys(d, card, track, 0);
    d.edt_Cash->setFocus();
    d.edt_Cash->selectAll();
    QTest::keyClicks(d.edt_Cash, QString::number(cash));
}

} // namespace fdh010_tests
