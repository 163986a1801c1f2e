/*
 * Shows one banquet's settlement: header details, actual sales in panels by outlet type, contract
 * panels, and boxes of money figures. It also opens the payment dialog for the remaining balance.
 * A search runs loadEvent. loadEvent clears the screen and fills the header labels by the query's
 * column aliases. It then fills the contract and actual grids and takes every figure from
 * settlementFigures. The 라엘관 panel is taken out of the actual column and shown separately as an
 * admission panel, and its grid is put back at the same index when the grids are filled.
 * m_hasGroup decides whether payment is enabled; Retry and Save are not offered.
 */
#include "settlement/fdi099_older_settlement.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/event_refusal.h"
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace settlement {

namespace fdi099_detail {

using app::money::addChecked;

// Where 라엘관 stands among actualPanels().
int laelPanel() {
    // The index is looked up by objectName on each call, so it follows the order actualPanels()
    // returns. With no panActualLael panel it throws std::logic_error rather than returning an
    // index.
    const QList<PanelSpec> specs = actualPanels();
    for (int i = 0; i < specs.size(); ++i)
        if (specs[i].objectName == QLatin1String("panActualLael"))
            return i;
    throw std::logic_error("settlement panels: 라엘관 missing");
}

// A bordered display label with a minimum width, used for the header values and the accounting
// date.
platform::TwLabel *boxLabel(int minWidth) {
    auto *l = new platform::TwLabel;
    l->setLineBorder(true);
    l->setMinimumWidth(minWidth);
    return l;
}

} // namespace fdi099_detail

using namespace fdi099_detail;

TfrmFDI099::TfrmFDI099(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFDI099"));
    setWindowTitle(QStringLiteral("연회정산"));

    // Search panel: no Enter or F1 of its own in the event field.
    wedt_Event_No = inquiry::makeEventField(QStringLiteral("wedt_Event_No"), QStringLiteral("bbt_Event_No"), 220);
    addSearchField(new QLabel(QStringLiteral("* 연회번호")));
    addSearchField(wedt_Event_No.edit);
    addSearchField(wedt_Event_No.button);
    addSearchField(wedt_Event_No.label);
    bindButton(wedt_Event_No.button, [this] { inquiry::lookupEvent(wedt_Event_No); });
    addSearchField(new QLabel(QStringLiteral("  * 정산일자")));
    edt_Account_Date = boxLabel(130);
    edt_Account_Date->setObjectName(QStringLiteral("edt_Account_Date"));
    addSearchField(edt_Account_Date);
    searchLayout()->addStretch(1);
    // Today's date and weekday are shown only when a database is connected. loadEvent rewrites
    // them at each search.
    if (app::HasDb()) {
        const QString today = app::TodayYmd();
        edt_Account_Date->setText(app::FormatYmd(today) + QLatin1Char(' ') + app::WeekdayNameDb(today));
    }

    auto *outer = new QVBoxLayout(panMain);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *head = new QGridLayout;
    outer->addLayout(head);
    edt_Date_From = inquiry::makeDateField(QStringLiteral("edt_Date_From"), QString());
    edt_Date_To = inquiry::makeDateField(QStringLiteral("edt_Date_To"), QString());
    // Each label is registered in header under key, which must equal a column alias in loadEvent's
    // query, because loadEvent fills every label with q.str(key). Titles take even grid columns
    // and their labels the odd column after, so col 1 means grid columns 2 and 3.
    const auto place = [&](const QString &key, const QString &title, int row, int col, int minWidth) {
        auto *l = boxLabel(minWidth);
        l->setObjectName(QStringLiteral("lbl_") + key);
        header.insert(key, l);
        head->addWidget(new QLabel(title), row, col * 2);
        head->addWidget(l, row, col * 2 + 1);
    };
    place(QStringLiteral("Event_Name"), QStringLiteral("* 연회명(행사명)"), 0, 0, 200);
    place(QStringLiteral("Member_No"), QStringLiteral("* 단 체 번 호"), 0, 1, 90);
    place(QStringLiteral("Member_Name"), QStringLiteral("* 단  체  명"), 0, 2, 150);
    head->addWidget(new QLabel(QStringLiteral("* 행 사 기 간")), 1, 0);
    {
        auto *dates = new QHBoxLayout;
        dates->setSpacing(4);
        for (QWidget *w : {static_cast<QWidget *>(edt_Date_From.edit), static_cast<QWidget *>(edt_Date_From.weekday),
                           static_cast<QWidget *>(new QLabel(QStringLiteral("~"))),
                           static_cast<QWidget *>(edt_Date_To.edit), static_cast<QWidget *>(edt_Date_To.weekday)})
            dates->addWidget(w);
        dates->addStretch(1);
        head->addLayout(dates, 1, 1);
    }
    // This sits in grid columns 2 and 3 of row 1, beside the period dates, which take grid column
    // 1.
    place(QStringLiteral("cnt"), QStringLiteral("* 인     원"), 1, 1, 90);
    place(QStringLiteral("contract_name"), QStringLiteral("* 계 약 직 원"), 1, 2, 150);
    place(QStringLiteral("facing_name"), QStringLiteral("* 담 당 직 원"), 2, 0, 200);
    place(QStringLiteral("remarks"), QStringLiteral("* 비     고"), 2, 1, 90);
    head->setColumnStretch(5, 1);

    // Sets the member through the reference while building the box, so each nl_ pointer is valid
    // once the figure box exists.
    const auto figure = [](platform::TwNumLabel *&field, const char *name) {
        field = new platform::TwNumLabel;
        field->setObjectName(QString::fromLatin1(name));
        field->setMinimumWidth(120);
        return field;
    };
    const auto figureBox = [](const QList<QPair<QString, platform::TwNumLabel *>> &rows) {
        auto *box = new QWidget;
        auto *g = new QGridLayout(box);
        g->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < rows.size(); ++i) {
            g->addWidget(new QLabel(rows[i].first), i, 0);
            g->addWidget(rows[i].second, i, 1);
        }
        g->setRowStretch(rows.size(), 1);
        return box;
    };

    pgc_Main = new QTabWidget;
    pgc_Main->setObjectName(QStringLiteral("pgc_Main"));
    outer->addWidget(pgc_Main, 1);
    // 정산내역: the actual panels of the outlet types; the admission panel stays hidden.
    {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        // The 라엘관 spec is removed before the column is built, so colActual holds every other panel
        // and returns one grid fewer than actualPanels() has. The admission panel reuses that
        // spec's columns under its own name and title.
        QList<PanelSpec> specs = actualPanels();
        const PanelSpec admission = specs.takeAt(laelPanel());
        colActual = new PanelColumn(specs);
        colActual->setObjectName(QStringLiteral("colActual"));
        panActualAdmission = new SettlementPanel({QStringLiteral("panActualAdmission"), QStringLiteral("입국료"), admission.columns});
        panActualAdmission->hide();
        l->addWidget(colActual, 0, 0, 2, 1);
        l->addWidget(panActualAdmission, 2, 0);
        l->addWidget(figureBox({{QStringLiteral("직영업장"), figure(nl_Direct_Upjang, "nl_Direct_Upjang")},
                                {QStringLiteral("임대업장"), figure(nl_Lease_Upjang, "nl_Lease_Upjang")},
                                {QStringLiteral("결재총액"), figure(nl_PayTotal, "nl_PayTotal")},
                                {QStringLiteral("정산액"), figure(nl_Calcu, "nl_Calcu")},
                                {QStringLiteral("결재잔액"), figure(nl_Remain, "nl_Remain")}}),
                     0, 1);
        l->addWidget(figureBox({{QStringLiteral("매출총액"), figure(nl_Sale, "nl_Sale")},
                                {QStringLiteral("현장직불"), figure(nl_Direct, "nl_Direct")},
                                {QStringLiteral("단체후불"), figure(nl_Credit, "nl_Credit")}}),
                     1, 1);
        l->setColumnStretch(0, 1);
        pgc_Main->addTab(page, QStringLiteral("정산내역"));
    }
    // 예약내역: the contract panels.
    {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        colContract = new PanelColumn(contractPanels());
        colContract->setObjectName(QStringLiteral("colContract"));
        // A contract-side admission panel with the same columns as 라엘관. It starts hidden, and
        // loadEvent neither fills nor shows it.
        panContractAdmission = new SettlementPanel(
            {QStringLiteral("panContractAdmission"), QStringLiteral("입국료"), actualPanels().at(laelPanel()).columns});
        panContractAdmission->hide();
        l->addWidget(colContract, 0, 0, 2, 1);
        l->addWidget(panContractAdmission, 2, 0);
        l->addWidget(figureBox({{QStringLiteral("계약금"), figure(nl_Deposit, "nl_Deposit")},
                                {QStringLiteral("계약총액"), figure(nl_Contract, "nl_Contract")}}),
                     0, 1);
        l->setColumnStretch(0, 1);
        pgc_Main->addTab(page, QStringLiteral("예약내역"));
    }
    // Switching tabs lays out the panels of the tab now shown.
    connect(pgc_Main, &QTabWidget::currentChanged, this, [this](int index) {
        (index == 0 ? colActual : colContract)->relayout();
    });

    bbt_Pay = new QPushButton(QStringLiteral("입금처리"));
    bbt_Pay->setObjectName(QStringLiteral("bbt_Pay"));
    bbt_Pay->setProperty("Hint", QStringLiteral("Y"));
    bbt_Retry = new QPushButton(QStringLiteral("입금취소"));
    bbt_Retry->setObjectName(QStringLiteral("bbt_Retry"));
    bbt_Retry->setProperty("Hint", QStringLiteral("N"));
    for (QPushButton *b : {bbt_Pay, bbt_Retry}) {
        b->setMinimumWidth(90);
        b->setAutoDefault(false);
        insertButtonBefore(bbtSave, b);
    }
    bindButton(bbt_Pay, [this] { bbtPayClick(); });
    // A payment is written under the contract's group: without one nothing is paid.
    enableOnlyWhen(bbt_Pay, [this] { return m_hasGroup; });
    // Retry and Save are not offered, and Save is also hidden. clearScreen runs last, so the
    // screen starts empty with the rules applied for no group.
    markNotOffered(bbt_Retry);
    bbtSave->hide();
    markNotOffered(bbtSave);
    clearScreen();
}

void TfrmFDI099::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    loadEvent();
}

void TfrmFDI099::loadEvent() {
    // The date is refreshed and the screen cleared first. An unknown event therefore leaves the
    // header blank, m_hasGroup false and payment disabled, while the grids and figures are still
    // read for that number.
    const QString today = app::TodayYmd();
    edt_Account_Date->setText(app::FormatYmd(today) + QLatin1Char(' ') + app::WeekdayNameDb(today));
    clearScreen();
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No.edit->text().trimmed();
    db::Query q(c, QStringLiteral(
        "SELECT A.EVENT_NAME AS Event_Name, A.MEMBER_NO AS Member_No, B.MEMBER_NAME AS Member_Name, "
        "A.DATE_FROM, A.DATE_TO, COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS cnt, "
        "C.SALES_EMP_NAME AS contract_name, D.SALES_EMP_NAME AS facing_name, A.REMARKS AS remarks FROM FA010MS A "
        "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
        "LEFT JOIN AD010MS C ON C.SALES_EMP_NO = A.EMP_CONTRACT_NO "
        "LEFT JOIN AD010MS D ON D.SALES_EMP_NO = A.EMP_FACING_NO WHERE A.EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    if (!q.eof()) {
        for (auto it = header.begin(); it != header.end(); ++it)
            it.value()->setText(q.str(it.key()));
        edt_Date_From.edit->setValue(q.str(QStringLiteral("DATE_FROM")));
        edt_Date_To.edit->setValue(q.str(QStringLiteral("DATE_TO")));
    }
    // The flag comes from the displayed group number, so an event without a group, or one not
    // found, has payment disabled through applyModeRules.
    m_hasGroup = !header.value(QStringLiteral("Member_No"))->text().trimmed().isEmpty();
    applyModeRules();

    fillContractGrids(c, eventNo, colContract->grids());
    // The grids in the order of actualPanels(): the admission panel in the place of 라엘관.
    QList<platform::Grid *> actual = colActual->grids();
    // Inserting the admission grid at laelPanel() restores the full actualPanels() order for
    // fillActualGrids. For example, with 라엘관 third, the list is grid 0, grid 1, the admission
    // grid, then the rest.
    actual.insert(laelPanel(), panActualAdmission->grid);
    fillActualGrids(c, eventNo, actual);
    // The admission outlet's lines stand in the admission panel, shown when
    // it has any: the lines listed add up to the figures below.
    panActualAdmission->setVisible(panActualAdmission->grid->rowCount() > 0);
    // The banquet's figures are the settlement's (as the settlement screen
    // shows them), never worked out from the grids: 결재잔액 is what the
    // payment dialog is handed and what the payment save allows.
    const SettlementFigures f = settlementFigures(c, eventNo);
    nl_Sale->setValue(f.saleTotal);
    nl_Direct->setValue(f.direct);
    nl_Credit->setValue(f.credit);
    nl_Lease_Upjang->setValue(f.leased);
    // The direct-outlet figure is total sales less leased sales, through addChecked: 500000 in
    // sales with 120000 leased shows 380000. 결재총액 shows the deferred (credit) amount.
    nl_Direct_Upjang->setValue(addChecked(f.saleTotal, -f.leased));
    nl_PayTotal->setValue(f.credit);
    nl_Calcu->setValue(f.settled);
    nl_Remain->setValue(f.remain);
    nl_Deposit->setValue(f.depositBalance);
    nl_Contract->setValue(f.contractTotal);
    (pgc_Main->currentIndex() == 0 ? colActual : colContract)->relayout();
}

// The remainder is read fresh from storage; a DbError while reading it is reported and ends the
// click.
void TfrmFDI099::bbtPayClick() {
    app::guardButton(bbt_Pay);
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No.edit->text().trimmed();
    // What is left to pay as stored now (another counter may have collected
    // it since the search), and whether the event takes money at all: no
    // dialog opens, and no card is charged, for a payment the save refuses.
    qint64 remain = 0;
    try {
        remain = settlementFigures(c, eventNo).remain;
    } catch (const db::DbError &e) {
        platform::ErrorBox(FailureText(QStringLiteral("결재잔액을 읽지 못했습니다."), e));
        return;
    }
    // With nothing left to pay, the screen reloads only when the stored remainder differs from the
    // one shown, so a balance settled elsewhere shows before the notice.
    if (remain <= 0) {
        if (remain != nl_Remain->value())
            loadEvent();
        platform::InfoBox(QStringLiteral("결제할 금액이 없습니다."));
        return;
    }
    // A non-empty refusal text stops the payment before any dialog opens; an empty one lets it go
    // ahead.
    const QString refusal = MoneyDoorRefusal(c, eventNo);
    if (!refusal.isEmpty()) {
        platform::ErrorBox(refusal);
        return;
    }
    TfrmFDH010 dlg(this);
    dlg.UpjangCode = kSettlementUpjang;
    // The next bill of the counter today, from the payment save's allocator
    // (the save draws it again under its lock).
    dlg.BillNo = QString::number(NextBillNo(c, app::TodayYmd(), kSettlementUpjang));
    dlg.Purpose = PaymentPurpose::Settlement;
    // The dialog starts with the whole remainder as the amount. EventNo, MemberNo and Purpose tie
    // the payment to this banquet's settlement.
    dlg.edt_Use_Amt->setValue(remain);
    dlg.EventNo = eventNo;
    dlg.MemberNo = header.value(QStringLiteral("Member_No"))->text().trimmed();
    dlg.exec();
    // What was paid shows at once: the screen reads the event again.
    loadEvent();
}

void TfrmFDI099::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    clearScreen();
}

// Resets the header labels, both dates, all ten figures and every grid in both panel columns, then
// clears m_hasGroup and reapplies the rules, which disables payment.
void TfrmFDI099::clearScreen() {
    for (auto *l : std::as_const(header))
        l->clear();
    edt_Date_From.edit->setValue(QString());
    edt_Date_To.edit->setValue(QString());
    for (platform::TwNumLabel *n : {nl_Direct_Upjang, nl_Lease_Upjang, nl_PayTotal, nl_Calcu, nl_Remain, nl_Sale,
                                    nl_Direct, nl_Credit, nl_Deposit, nl_Contract})
        n->setValue(0);
    // The grids are emptied; the panels keep their visibility until the next search.
    for (PanelColumn *col : {colActual, colContract})
        for (platform::Grid *g : col->grids())
            g->clearRows();
    m_hasGroup = false;
    applyModeRules();
}

} // namespace settlement
