#pragma once
// The rest of a banquet paid at the settlement counter, as the clerk keys it
// in the settlement payment dialog: the deposit applied (선수금대체), one
// card read and approved, the rest in cash. OK (Enter in the cash field) is
// left to the caller.
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdh011_settlement_payment_dialog.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace fdh011_tests {

inline void clickTab(settlement::TfrmFDH011 &d, int index) {
    QTabBar *bar = d.pgc_Pay->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

inline void enterRemainderByKeys(settlement::TfrmFDH011 &d, qint64 deposit, qint64 card, const QString &track,
                                 qint64 cash) {
    clickTab(d, 4);
    d.edt_Pre_Accept->selectAll();
    QTest::keyClicks(d.edt_Pre_Accept, QString::number(deposit));
    clickTab(d, 1);
    d.edt_Card_Amt->selectAll();
    QTest::keyClicks(d.edt_Card_Amt, QString::number(card));
    QTest::keyClick(d.edt_Card_Amt, Qt::Key_Return);
    QTest::keyClicks(d.edt_Card_No, track);
    QTest::keyClick(d.edt_Card_No, Qt::Key_Return);
    QTest::keyClick(d.edt_Card_Halbu, Qt::Key_Return);
    clickTab(d, 0);
    d.edt_Cash->selectAll();
    QTest::keyClicks(d.edt_Cash, QString::number(cash));
}

// One 이지체크 row as the clerk keys it: amount, card number, validity,
// instalment, approval number and date, each left with Enter; the tab is
// left shown.
inline void enterEasyCheckByKeys(settlement::TfrmFDH011 &d, qint64 amount, const QString &cardNo,
                                 const QString &valid, const QString &agreeNo) {
    clickTab(d, 2);
    d.edt_Easy_Amt->selectAll();
    QTest::keyClicks(d.edt_Easy_Amt, QString::number(amount));
    QTest::keyClick(d.edt_Easy_Amt, Qt::Key_Return);
    QTest::keyClicks(d.edt_Easy_No, cardNo);
    QTest::keyClick(d.edt_Easy_No, Qt::Key_Return);
    QTest::keyClicks(d.edt_Easy_Valid, valid);
    QTest::keyClick(d.edt_Easy_Valid, Qt::Key_Return);
    QTest::keyClick(d.edt_Easy_Halbu, Qt::Key_Return);
    QTest::keyClicks(d.edt_Easy_Agree_No, agreeNo);
    QTest::keyClick(d.edt_Easy_Agree_No, Qt::Key_Return);
    QTest::keyClick(d.edt_Agree_Date, Qt::Key_Return);
}

} // namespace fdh011_tests
