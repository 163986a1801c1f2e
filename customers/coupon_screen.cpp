#include "customers/coupon_screen.h"

#include "app/lookup_routines.h"
#include "app/running_values.h"
#include "customers/coupon_support.h"
#include "db/db_error.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers::coupons {

CouponScreen::CouponScreen(const app::GridEditDecl &lines, const QList<platform::GridColumn> &coupons,
                           const QList<platform::GridColumn> &history, QWidget *parent)
    : TfrmZZI080(lines, parent) {
    offerSearchOnly({bbtSave});

    edt_Event_No = Edit("edt_Event_No", 10, 90);
    bbt_event = new QPushButton(QStringLiteral("..."));
    bbt_event->setObjectName(QStringLiteral("bbt_event"));
    bbt_event->setFixedWidth(24);
    bbt_event->setFocusPolicy(Qt::NoFocus);
    wlbl_name = new QLabel;
    wlbl_name->setObjectName(QStringLiteral("wlbl_name"));
    wlbl_name->setMinimumWidth(180);
    addSearchField(new QLabel(QStringLiteral("* 연회번호")));
    addSearchField(edt_Event_No);
    addSearchField(bbt_event);
    addSearchField(wlbl_name);
    bindEditField(edt_Event_No);

    bbtMobile = app::makeBarButton(QStringLiteral("bbtMobile"), QStringLiteral("모바일 쿠폰 발송"));
    bbtMobile->setMinimumWidth(120);
    insertButtonBefore(bbtCancel, bbtMobile);

    // The lines over the coupons and their history; the send panel beside
    // all three, over the whole height.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    auto *whole = new QHBoxLayout;
    auto *grids = new QVBoxLayout;
    rgrGridDetail = ReadOnlyGrid(Panel1, "rgrGridDetail", coupons);
    rgrGridHistory = ReadOnlyGrid(Panel1, "rgrGridHistory", history);
    auto *historyCaption = new QLabel(QStringLiteral("모바일 쿠폰 히스토리"));
    historyCaption->setObjectName(QStringLiteral("lbl_History"));
    historyCaption->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px;"));
    grids->addWidget(rgrGrid, 3);
    grids->addWidget(rgrGridDetail, 2);
    grids->addWidget(historyCaption);
    grids->addWidget(rgrGridHistory, 2);
    whole->addLayout(grids, 1);
    pan_Mobille = new platform::Panel(Panel1);
    pan_Mobille->setObjectName(QStringLiteral("pan_Mobille"));
    pan_Mobille->setFixedWidth(330);
    m_panelLayout = new QGridLayout(pan_Mobille);
    m_panelLayout->setVerticalSpacing(4);
    auto *title = new QLabel(QStringLiteral("모바일쿠폰 바코드 발송"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; background: #dde6f2; padding: 4px;"));
    m_panelLayout->addWidget(title, 0, 0, 1, 4);
    pan_Mobille->hide();
    whole->addWidget(pan_Mobille);
    outer->addLayout(whole, 1);

    connect(edt_Event_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Event_NoChange(); }); });
    bindButton(bbt_event, [this] { bbt_eventClick(); });
    bindButton(bbtMobile, [this] { bbtMobileClick(); });
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
    connect(rgrGridDetail, &platform::Grid::rowChanged, this,
            [this] { runHandler([this] { rgrGridDetailRowChange(); }); });
    for (platform::Grid *g : {rgrGridDetail, rgrGridHistory})
        connect(g, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDetailDblClick(); }); });
}

void CouponScreen::edt_Event_NoChange() {
    if (!app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_name, EventNameSql(), edt_Event_No->text().trimmed());
}

void CouponScreen::bbt_eventClick() {
    if (LookupEvent(edt_Event_No))
        bbtSearch->setFocus();
}

void CouponScreen::bbtSaveClick() {
    // Nothing is saved through the template here; its key does nothing.
}

void CouponScreen::bbtCancelClick() {
    TfrmZZI080::bbtCancelClick();
    closePanel();
    rgrGridDetail->clearRows();
    rgrGridHistory->clearRows();
}

void CouponScreen::loadQuietly(platform::Grid *grid, db::Query &q) {
    m_loading = true;
    try {
        FillGrid(grid, q);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void CouponScreen::searchQuietly() {
    m_loading = true;
    try {
        TfrmZZI080::bbtSearchClick();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void CouponScreen::refuse(const QString &text, QWidget *field) {
    platform::ErrorBox(text);
    field->setFocus();
    app::silentAbort();
}

void CouponScreen::showSendFailure(const db::DbError &error) {
    platform::ErrorBox(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + error.message());
}

void CouponScreen::closePanel() { pan_Mobille->hide(); }

} // namespace customers::coupons
