/*
 * Asks for a deposit's sale date. The field starts at today and every edit refreshes the weekday
 * label beside it. OK copies the date into SaleDate only when it has eight characters and passes
 * app::IsValidDateDb; otherwise it shows a refusal, reselects the field and leaves the dialog
 * open.
 */
#include "contracts/fai011_deposit_date.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace contracts {

TfrmFAI011::TfrmFAI011(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAI011"));
    setWindowTitle(QStringLiteral("입금일자 확인"));

    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    Label1 = new QLabel(QStringLiteral("입금 일자를 확인해 주세요"));
    Label1->setObjectName(QStringLiteral("Label1"));
    msk_Sale_Date = new platform::TwMaskEdit;
    msk_Sale_Date->setObjectName(QStringLiteral("msk_Sale_Date"));
    msk_Sale_Date->setEditMask(QStringLiteral("!####-!##-!##;0; "));
    msk_Sale_Date->setFixedWidth(100);
    lbl_Week = new QLabel;
    lbl_Week->setObjectName(QStringLiteral("lbl_Week"));
    lbl_Week->setMinimumWidth(50);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(msk_Sale_Date, 1, 0);
    grid->addWidget(lbl_Week, 1, 1);
    grid->setColumnStretch(2, 1);
    connect(msk_Sale_Date, &QLineEdit::textChanged, this, [this] { runHandler([this] { dateChanged(); }); });
    msk_Sale_Date->setValue(app::TodayYmd());
    // Called directly so the weekday label is filled for the starting date even if setValue raised
    // no change signal.
    dateChanged();
    resize(300, 150);
    msk_Sale_Date->setFocus();
}

void TfrmFAI011::dateChanged() { lbl_Week->setText(app::WeekdayNameDb(msk_Sale_Date->value())); }

void TfrmFAI011::bbtOKClick() {
    app::guardButton(bbtOK);
    const QString ymd = msk_Sale_Date->value();
    // The length test comes first, so a partly typed date such as "202403" is refused without
    // asking the database.
    if (ymd.size() != 8 || !app::IsValidDateDb(ymd)) {
        platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
        msk_Sale_Date->setFocus();
        msk_Sale_Date->selectAll();
        return;
    }
    // Set before the base OK closes the dialog, so the caller finds it afterwards.
    SaleDate = ymd;
    app::TfrmZZH000::bbtOKClick();
}

} // namespace contracts
