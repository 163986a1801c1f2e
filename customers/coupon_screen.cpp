/*
 * Builds the frame the mobile-coupon screens share on the grid-edit template and runs its flow.
 * The constructor moves the template's line grid into a left column over the coupon and history
 * grids, puts the hidden send panel beside them, and binds each grid and button to a handler: some
 * are done here, the rest are left to the derived screen. A row change in the line grid loads
 * coupons and a row change in the coupon grid loads history, but only while m_loading is false.
 * loadQuietly and searchQuietly set that flag around their fills, so the handlers stay quiet while
 * a grid is being filled. A send goes through sendThrough: it first settles an earlier send whose
 * commit could not be told, then runs the procedure in one transaction.
 */
#include "customers/coupon_screen.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "customers/coupon_support.h"
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "platform/widgets/shown_values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers::coupons {

CouponScreen::CouponScreen(const app::GridEditDecl &lines, const QList<platform::GridColumn> &coupons,
                           const QList<platform::GridColumn> &history, QWidget *parent)
    : TfrmZZI080(lines, parent) {
    offerSearchOnly({bbtSave});

    edt_Event_No = Edit("edt_Event_No", 10, 90);
    bbt_event = app::lookupButton(QStringLiteral("bbt_event"));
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
    // The template's grid is taken out of the outer layout so it can go into the left column,
    // where it gets stretch 3 against 2 for each of the other two grids.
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
    // Row 0 holds the title across all four columns; m_panelRow starts at 1, so the first addPanel
    // call lands under it.
    m_panelLayout = new QGridLayout(pan_Mobille);
    m_panelLayout->setVerticalSpacing(4);
    auto *title = new QLabel(QStringLiteral("모바일쿠폰 바코드 발송"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; background: #dde6f2; padding: 4px;"));
    m_panelLayout->addWidget(title, 0, 0, 1, 4);
    // Starts hidden; closePanel hides it again and never clears its fields.
    pan_Mobille->hide();
    whole->addWidget(pan_Mobille);
    outer->addLayout(whole, 1);

    // The shared panel fields are created here but not placed in m_panelLayout; the addPanel
    // helpers place them in the order the screen calls them.
    edt_User = Edit("edt_User", 30);
    edt_User->setKoreanInput(true);
    edt_DateFrom = PeriodEdit("edt_DateFrom", QStringLiteral("9999-99-99;0;"));
    edt_DateTo = PeriodEdit("edt_DateTo", QStringLiteral("9999-99-99;0;"));
    edt_MmsMobileNo = Edit("edt_MmsMobileNo", 30);
    MemoRemarks = new QPlainTextEdit;
    MemoRemarks->setObjectName(QStringLiteral("MemoRemarks"));
    MemoRemarks->setTabChangesFocus(true);
    MemoRemarks->setFixedHeight(60);
    bbt_MmsSend = new QPushButton(QStringLiteral(" MMS 발송"));
    bbt_MmsSend->setObjectName(QStringLiteral("bbt_MmsSend"));
    bbt_MmsClose = new QPushButton(QStringLiteral(" 종  료"));
    bbt_MmsClose->setObjectName(QStringLiteral("bbt_MmsClose"));
    for (QWidget *w : {static_cast<QWidget *>(edt_User), static_cast<QWidget *>(edt_DateFrom),
                       static_cast<QWidget *>(edt_DateTo), static_cast<QWidget *>(edt_MmsMobileNo)})
        bindEditField(w);

    // The name label is looked up again on every keystroke in the banquet number.
    connect(edt_Event_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Event_NoChange(); }); });
    bindButton(bbt_event, [this] { bbt_eventClick(); });
    bindButton(bbtMobile, [this] { bbtMobileClick(); });
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
    connect(rgrGridDetail, &platform::Grid::rowChanged, this,
            [this] { runHandler([this] { rgrGridDetailRowChange(); }); });
    // The history grid's double click goes to the same handler as the coupon grid's.
    for (platform::Grid *g : {rgrGridDetail, rgrGridHistory})
        connect(g, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDetailDblClick(); }); });
    bindButton(bbt_MmsSend, [this] { bbt_MmsSendClick(); });
    bindButton(bbt_MmsClose, [this] { bbt_MmsCloseClick(); });
}

// The caption goes in column 0 and the field from column 1 over `span` columns; the post-increment
// moves to the next row, so the first call fills row 1 and the second row 2.
void CouponScreen::addPanelRow(const QString &caption, QWidget *field, int span, Qt::Alignment captionAlignment) {
    m_panelLayout->addWidget(Caption(caption), m_panelRow, 0, captionAlignment);
    m_panelLayout->addWidget(field, m_panelRow++, 1, 1, span);
}

// Fills all four columns of one row: caption, field, caption, field.
void CouponScreen::addPanelPair(const QString &caption, QWidget *field, const QString &caption2, QWidget *field2) {
    m_panelLayout->addWidget(Caption(caption), m_panelRow, 0);
    m_panelLayout->addWidget(field, m_panelRow, 1);
    m_panelLayout->addWidget(Caption(caption2), m_panelRow, 2);
    m_panelLayout->addWidget(field2, m_panelRow++, 3);
}

// Column 0 is left empty so the field lines up with the captioned fields above it.
void CouponScreen::addPanelField(QWidget *field) { m_panelLayout->addWidget(field, m_panelRow++, 1, 1, 3); }

// The "~" sits in column 2 between the two dates, where addPanelPair puts its second caption.
void CouponScreen::addPanelPeriod() {
    m_panelLayout->addWidget(Caption(QStringLiteral("사용기간")), m_panelRow, 0);
    m_panelLayout->addWidget(edt_DateFrom, m_panelRow, 1);
    m_panelLayout->addWidget(new QLabel(QStringLiteral("~")), m_panelRow, 2, Qt::AlignCenter);
    m_panelLayout->addWidget(edt_DateTo, m_panelRow++, 3);
}

// Must be the last panel call: the buttons take the next row across all four columns, pushed right
// by the stretch. The row after them is then stretched, so that the rows above stay packed at the
// top.
void CouponScreen::finishPanel() {
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbt_MmsSend);
    buttons->addWidget(bbt_MmsClose);
    m_panelLayout->addLayout(buttons, m_panelRow++, 0, 1, 4);
    m_panelLayout->setRowStretch(m_panelRow, 1);
}

void CouponScreen::edt_Event_NoChange() {
    // Without a database connection the label is left as it is.
    if (!app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_name, EventNameSql(), edt_Event_No->text().trimmed());
}

void CouponScreen::bbt_eventClick() {
    // The focus moves to Search only when the lookup returned a code.
    if (LookupEvent(edt_Event_No))
        bbtSearch->setFocus();
}

void CouponScreen::bbtSaveClick() {
    // Nothing is saved through the template here; its key does nothing.
}

// After the template's cancel, the panel is closed and the two lower grids are emptied.
void CouponScreen::bbtCancelClick() {
    TfrmZZI080::bbtCancelClick();
    closePanel();
    rgrGridDetail->clearRows();
    rgrGridHistory->clearRows();
}

void CouponScreen::bbtMobileClick() {
    app::guardButton(bbtMobile);
    // Nothing opens when there are no lines or no current line.
    if (rgrGrid->rowCount() == 0 || rgrGrid->currentRow() < 0)
        return;
    openNewCoupon();
}

void CouponScreen::rgrGridRowChange() {
    // Skipped during quiet fills, so that FillGrid's move to row 0 does not trigger a load in the
    // middle of another load.
    if (!loading())
        loadCoupons();
}

void CouponScreen::rgrGridDetailRowChange() {
    if (!loading())
        loadHistory();
}

void CouponScreen::bbt_MmsCloseClick() { closePanel(); }

void CouponScreen::searchLines() {
    closePanel();
    rgrGridDetail->clearRows();
    rgrGridHistory->clearRows();
    // The search runs quietly, so the row changes it causes load nothing; the first line's coupons
    // are then loaded once, explicitly.
    searchQuietly();
    if (rgrGrid->rowCount() > 0) {
        rgrGrid->setCurrentRow(0);
        loadCoupons();
    }
}

bool CouponScreen::refusesEnded(const QString &to) {
    // The period end and today are compared as strings, so both must have the same fixed-width
    // digit form. With >=, a coupon ending today still passes, and one that ended yesterday is
    // refused.
    if (to >= app::TodayYmd())
        return false;
    platform::ErrorBox(QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다."));
    return true;
}

void CouponScreen::checkUserName() {
    // An empty refusal text means the name passed; refuse does not return.
    if (const QString t = UserNameRefusal(edt_User->text()); !t.isEmpty())
        refuse(t, edt_User);
}

void CouponScreen::checkMobile() {
    if (const QString t = MobileRefusal(edt_MmsMobileNo->text()); !t.isEmpty())
        refuse(t, edt_MmsMobileNo);
}

void CouponScreen::checkPeriod() {
    // Both dates must be valid and From must not be after To; in every failing case the focus goes
    // to the From date.
    if (!app::IsYmdDate(edt_DateFrom->value()) || !app::IsYmdDate(edt_DateTo->value()) ||
        edt_DateFrom->value() > edt_DateTo->value())
        refuse(QStringLiteral("사용기간을 확인하세요."), edt_DateFrom);
}

void CouponScreen::sendThrough(const QString &procName, db::StoredRows stored,
                               const std::function<void(db::StoredProc &)> &fill) {
    // The same send again after one that could not be told: that one is
    // read back first, never sent a second time.
    QStringList key{procName};
    // The key is the procedure name, each parameter of the read-back, and everything shown on the
    // panel, joined with 0x1f. A later send therefore counts as "the same" only when all of these
    // match.
    for (auto it = stored.params.cbegin(); it != stored.params.cend(); ++it)
        key << it.value().toString();
    const QString values = key.join(QChar(0x1f)) + QChar(0x1f) + platform::shownValues(pan_Mobille);
    switch (m_unsettled.settle(app::Db(), values)) {
    // The earlier send turned out to be stored: it is reported as saved, and the procedure is not
    // run again.
    case db::CommitOutcome::Saved:
        SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
        closePanel();
        loadCoupons();
        return;
    // Still undecided: the same sentence is shown again and nothing is sent.
    case db::CommitOutcome::Unknown:
        platform::ErrorBox(m_unsettled.sentence());
        return;
    case db::CommitOutcome::NotSaved:
        break;
    }
    try {
        db::Connection &conn = app::Db();
        db::Transaction t(conn, true);
        // The "before" picture must be taken inside the transaction and before exec, and the
        // "after" picture right after it, so that checkStoredRows can tell afterwards whether the
        // procedure wrote.
        stored.takeBefore(conn);
        db::StoredProc p(conn, procName);
        fill(p);
        p.setParam(QStringLiteral("AUSENAME"), edt_User->text().trimmed());
        p.setParam(QStringLiteral("AFROMDATE"), edt_DateFrom->value());
        p.setParam(QStringLiteral("ATODATE"), edt_DateTo->value());
        p.setParam(QStringLiteral("AMOBILENO"), edt_MmsMobileNo->text().trimmed());
        p.setParam(QStringLiteral("AREMARKS"), MemoRemarks->toPlainText().trimmed());
        // Who sent it: the logged-in employee number and the local IP.
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.exec();
        stored.takeAfter(conn);
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // It may be stored (and the message queued): never told failed; the
        // panel keeps what was typed.
        m_unsettled.keep(db::checkStoredRows(stored), e.message(), values);
        platform::ErrorBox(e.message());
        return;
    } catch (const db::DbError &e) {
        // A plain database failure is not kept, so the next press of Send runs the procedure
        // afresh.
        showSendFailure(e);
        return;
    }
    SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
    closePanel();
    loadCoupons();
}

void CouponScreen::loadQuietly(platform::Grid *grid, db::Query &q) {
    // If the fill throws, the flag is reset before the exception is rethrown, so a failed load
    // does not leave the row-change handlers muted.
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

// Ends through silentAbort, so no check after the first refused one runs.
void CouponScreen::refuse(const QString &text, QWidget *field) {
    platform::ErrorBox(text);
    field->setFocus();
    app::silentAbort();
}

void CouponScreen::showSendFailure(const db::DbError &error) {
    // The "\r" pairs set the server's text apart from the fixed sentence.
    platform::ErrorBox(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + error.userText());
}

void CouponScreen::closePanel() { pan_Mobille->hide(); }

} // namespace customers::coupons
