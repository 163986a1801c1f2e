/*
 * Takes banquet event charges at one fixed outlet and POS terminal and posts each bill in one
 * transaction. After the search, which only outlet kOutlet with terminal kTerminal may run,
 * rgr_Menu holds the outlet's menus. Picking a menu and entering a sale price and quantity appends
 * a line to rgr_List, and entering an event number loads the event, its admission contract and its
 * earlier bills. 매출발생 builds a PosBill from the screen and passes it to PostPosBill, which writes
 * every line and one group-charge payment, then commits with a check. A commit whose outcome is
 * unknown is kept in m_unsure and rechecked before the next posting, so the same lines are not
 * stored twice.
 */
#include "outlet_sales/ffi100_back_office_pos.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "db/bill_number.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "outlet_sales/pos_widgets.h"
#include "platform/grid/grid.h"
#include "platform/pay_codes.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/event_refusal.h"
#include "settlement/payment_save.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace outlet_sales {

namespace cols = platform::cols;

namespace ffi100_detail {

// The search refuses any outlet or terminal other than these two codes, and FormShow fills them
// in.
const QString kOutlet = QStringLiteral("7001");
const QString kTerminal = QStringLiteral("80");

// rgr_Menu, filled by position from the menu query.
enum PosMenuCol { MCode, MItem1, MKind = 6, MName, MUnit };
// rgr_List.
enum PosLineCol { LSeq, LCode, LItem1, LKind = 7, LName, LQty, LAmt, LUnit };

// Every column is wrapped read-only but keeps its visibility; rows are selected whole and are 22
// pixels high.
platform::Grid *readOnlyGrid(const char *name, const QList<platform::GridColumn> &columns) {
    auto *g = new platform::Grid;
    g->setObjectName(QLatin1String(name));
    platform::GridOptions o;
    o.rowSelect = true;
    g->setOptions(o);
    QList<platform::GridColumn> ro;
    for (const platform::GridColumn &c : columns)
        ro << pos::ReadOnly(c, c.visible);
    g->setColumns(ro);
    g->setRowHeight(22);
    return g;
}

platform::GridColumn hidden(platform::GridColumn c) { return c.withHidden(); }

platform::TwNumLabel *numLabel(const char *name) {
    auto *l = new platform::TwNumLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Both procedures of a posting receive the same audit pair.
void setAudit(db::StoredProc &p, const QString &empNo, const QString &ip) {
    p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    p.setParam(QStringLiteral("AU_IP"), ip);
}

} // namespace ffi100_detail

using namespace ffi100_detail;

// An empty bill throws before any transaction opens. The bill number is drawn inside the
// transaction. Each line then goes through PR_FFI100_1 with BILL_SEQ set to its position counted
// from 1, followed by one PR_FFI100_2 payment of the total. Example: lines of 10000 x 2 and 5000 x
// 1 post as sequences 1 and 2 with a payment of 25000.
qint64 PostPosBill(db::Connection &c, const PosBill &bill, const QString &empNo, const QString &ip,
                   db::UnsettledSave *unsettled) {
    if (bill.lines.isEmpty())
        throw db::DbError(QStringLiteral("판매수량이 없습니다! 결재할 내역이 없습니다."));
    // The number, the lines and the payment all belong to this one transaction.
    db::Transaction t(c, true);
    const qint64 billNo = db::drawBillNo(c, bill.saleDate, bill.upjangCode, bill.posNo);
    qint64 total = 0;
    db::StoredProc line(c, QStringLiteral("PR_FFI100_1"));
    for (qsizetype i = 0; i < bill.lines.size(); ++i) {
        const PosBillLine &l = bill.lines[i];
        // The line amount is unit price times quantity, and VAT is the amount less netOfVat's net,
        // so net and VAT always add back to the amount.
        const qint64 amount = app::money::mulChecked(l.unitAmt, l.saleQty);
        const qint64 net = app::money::netOfVat(amount);
        total = app::money::addChecked(total, amount);
        line.setParam(QStringLiteral("AEVENT_NO"), bill.eventNo);
        line.setParam(QStringLiteral("AMEMBER_NO"), bill.memberNo);
        line.setParam(QStringLiteral("ASALE_DATE"), bill.saleDate);
        line.setParam(QStringLiteral("AUPJANG_CODE"), bill.upjangCode);
        line.setParam(QStringLiteral("APOS_NO"), bill.posNo);
        line.setParam(QStringLiteral("ABILL_NO"), pos::num(billNo));
        line.setParam(QStringLiteral("ABILL_SEQ"), pos::num(i + 1));
        line.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
        line.setParam(QStringLiteral("AMENU_CODE"), l.menuCode);
        // All five item parameters are sent every time; QList::value gives an empty string for any
        // position the line lacks.
        for (int k = 0; k < 5; ++k)
            line.setParam(QStringLiteral("AMENU_ITEM%1").arg(k + 1), l.menuItems.value(k));
        line.setParam(QStringLiteral("ATAX_YN"), QStringLiteral("Y"));
        line.setParam(QStringLiteral("ATAX_CALCU_CODE"), QStringLiteral("1"));
        line.setParam(QStringLiteral("AUNIT_AMT"), pos::num(l.unitAmt));
        line.setParam(QStringLiteral("ASALE_QTY"), pos::num(l.saleQty));
        line.setParam(QStringLiteral("ADC_RATE"), QStringLiteral("0"));
        line.setParam(QStringLiteral("ADC_AMT"), QStringLiteral("0"));
        line.setParam(QStringLiteral("ASALE_AMT"), pos::num(amount));
        line.setParam(QStringLiteral("ANET_AMT"), pos::num(net));
        line.setParam(QStringLiteral("AVAT_AMT"), pos::num(amount - net));
        setAudit(line, empNo, ip);
        line.exec();
    }
    db::StoredProc pay(c, QStringLiteral("PR_FFI100_2"));
    pay.setParam(QStringLiteral("AEVENT_NO"), bill.eventNo);
    pay.setParam(QStringLiteral("AMEMBER_NO"), bill.eventNo);   // the event is the account charged
    pay.setParam(QStringLiteral("AMEMBER_NAME"), bill.eventName);
    pay.setParam(QStringLiteral("ASALE_DATE"), bill.saleDate);
    pay.setParam(QStringLiteral("AUPJANG_CODE"), bill.upjangCode);
    pay.setParam(QStringLiteral("APOS_NO"), bill.posNo);
    pay.setParam(QStringLiteral("ABILL_NO"), pos::num(billNo));
    pay.setParam(QStringLiteral("ASALE_YN"), QStringLiteral("Y"));
    pay.setParam(QStringLiteral("APAY_CODE"), QString(platform::pay::kGroupCharge));
    // A single payment row, sequence 1, carries the whole total under the group-charge pay code.
    pay.setParam(QStringLiteral("APAY_SEQ"), QStringLiteral("1"));
    pay.setParam(QStringLiteral("ASALE_AMT"), pos::num(total));
    setAudit(pay, empNo, ip);
    pay.exec();
    // The check names the new bill and the event's sales of the day at this outlet. The same check
    // goes to commit and, when the outcome is unknown, is kept in unsettled so recheck can ask
    // again later.
    const db::CommitCheck check = newBillsCheck(c, {BillKey{bill.saleDate, bill.upjangCode, bill.posNo, billNo}},
                                                salesOfDay(bill.eventNo, bill.upjangCode, bill.saleDate));
    try {
        t.commit(check);
    } catch (const db::CommitOutcomeUnknown &e) {
        // The exception is rethrown whether or not an unsettled store was given, so the caller
        // never treats the bill as posted.
        if (unsettled)
            unsettled->keep(check, e.message(), QString(), QString(), {billNo});
        throw;
    }
    return billNo;
}

TfrmFFI100::TfrmFFI100(QWidget *parent) : TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFFI100"));
    setWindowTitle(QStringLiteral("기타Pos"));
    bbtSave->hide();

    msk_Sale_Date = pos::DateEdit("msk_Sale_Date");
    wlb_From_Yoil = new QLabel;
    wlb_From_Yoil->setObjectName(QStringLiteral("wlb_From_Yoil"));
    wlb_From_Yoil->setMinimumWidth(50);
    edt_Upjang = pos::CodeEdit("edt_Upjang", 4, 50);
    bbt_Upjang = pos::LookupButton("bbt_Upjang");
    wlbl_Upjang = pos::NameLabel("wlbl_Upjang", 120);
    edt_Pos = pos::CodeEdit("edt_Pos", 2, 36);
    addSearchField(new QLabel(QStringLiteral("* 매출일자")));
    addSearchField(msk_Sale_Date);
    addSearchField(wlb_From_Yoil);
    addSearchField(new QLabel(QStringLiteral("* 영업장")));
    addSearchField(edt_Upjang);
    addSearchField(bbt_Upjang);
    addSearchField(wlbl_Upjang);
    addSearchField(new QLabel(QStringLiteral("* POS번호")));
    addSearchField(edt_Pos);

    auto *body = new QHBoxLayout(panMain);
    body->setContentsMargins(4, 4, 4, 4);

    // Menus.
    auto *menuBox = new QGroupBox(QStringLiteral("메         뉴"));
    menuBox->setFixedWidth(170);
    auto *menuLayout = new QVBoxLayout(menuBox);
    // Column order must match the menu query of bbtSearchClick and the PosMenuCol indexes: MKind
    // 6, MName 7 and MUnit 8 follow the code and the five items.
    rgr_Menu = readOnlyGrid("rgr_Menu", {hidden(cols::Text("MENU_CODE", QStringLiteral("메뉴코드"))),
                                         hidden(cols::Text("MENU_ITEM1", QStringLiteral("항목1"))),
                                         hidden(cols::Text("MENU_ITEM2", QStringLiteral("항목2"))),
                                         hidden(cols::Text("MENU_ITEM3", QStringLiteral("항목3"))),
                                         hidden(cols::Text("MENU_ITEM4", QStringLiteral("항목4"))),
                                         hidden(cols::Text("MENU_ITEM5", QStringLiteral("항목5"))),
                                         hidden(cols::Text("MENU_GUBUN_CODE", QStringLiteral("메뉴구분"))),
                                         cols::Text("MENU_SHORT_NAME", QStringLiteral("메뉴명"), 140),
                                         hidden(cols::Integer("UNIT_AMT", QStringLiteral("단가")))});
    rgr_Menu->view()->horizontalHeader()->hide();
    menuLayout->addWidget(rgr_Menu);
    body->addWidget(menuBox);

    // The bill being built.
    auto *billBox = new QGroupBox(QStringLiteral("매출/입금"));
    auto *billLayout = new QVBoxLayout(billBox);
    auto *entry = new QFormLayout;
    wlbl_Menu_Name = pos::NameLabel("wlbl_Menu_Name", 160);
    wlbl_Unit_Amt = numLabel("wlbl_Unit_Amt");
    edt_Sale_Amt = pos::AmountEdit("edt_Sale_Amt", 8, 100);
    edt_Sale_Qty = pos::AmountEdit("edt_Sale_Qty", 4, 60);
    wlbl_Sale_Amt = numLabel("wlbl_Sale_Amt");
    edt_Remarks = pos::CodeEdit("edt_Remarks", 100, 200);
    wlbl_Bill_No = pos::NameLabel("wlbl_Bill_No", 60);
    bbt_Sale = new QPushButton(QStringLiteral("발생"));
    bbt_Sale->setObjectName(QStringLiteral("bbt_Sale"));
    entry->addRow(QStringLiteral("메     뉴"), pos::FieldRow({wlbl_Menu_Name}));
    entry->addRow(QStringLiteral("단     가"), pos::FieldRow({wlbl_Unit_Amt}));
    entry->addRow(QStringLiteral("판매 단가"), pos::FieldRow({edt_Sale_Amt}));
    entry->addRow(QStringLiteral("수     량"), pos::FieldRow({edt_Sale_Qty, bbt_Sale}));
    entry->addRow(QStringLiteral("금     액"), pos::FieldRow({wlbl_Sale_Amt}));
    entry->addRow(QStringLiteral("비     고"), pos::FieldRow({edt_Remarks}));
    entry->addRow(QStringLiteral("전표번호"), pos::FieldRow({wlbl_Bill_No}));
    billLayout->addLayout(entry);
    // Column order is the one bbt_SaleClick builds and PosLineCol reads: sequence, code, five
    // items, kind, name, quantity, amount and unit price, with LKind at 7 and LUnit at 11.
    rgr_List = readOnlyGrid("rgr_List", {cols::Integer("BILL_SEQ", QStringLiteral("순번"), 40),
                                         hidden(cols::Text("MENU_CODE", QStringLiteral("메뉴코드"))),
                                         hidden(cols::Text("MENU_ITEM1", QStringLiteral("항목1"))),
                                         hidden(cols::Text("MENU_ITEM2", QStringLiteral("항목2"))),
                                         hidden(cols::Text("MENU_ITEM3", QStringLiteral("항목3"))),
                                         hidden(cols::Text("MENU_ITEM4", QStringLiteral("항목4"))),
                                         hidden(cols::Text("MENU_ITEM5", QStringLiteral("항목5"))),
                                         hidden(cols::Text("MENU_GUBUN_CODE", QStringLiteral("메뉴구분"))),
                                         cols::Text("MENU_NAME", QStringLiteral("메뉴"), 130),
                                         cols::Money("SALE_QTY", QStringLiteral("수량"), 50),
                                         cols::Money("SALE_AMT", QStringLiteral("금액"), 100),
                                         hidden(cols::Money("UNIT_AMT", QStringLiteral("판매단가")))});
    billLayout->addWidget(rgr_List, 1);
    pgcPay = new QTabWidget;
    pgcPay->setObjectName(QStringLiteral("pgcPay"));
    pgcPay->setDocumentMode(true);
    auto *deferred = new QWidget;
    auto *deferredForm = new QFormLayout(deferred);
    edt_Use_Amt = numLabel("edt_Use_Amt");
    edt_Pay_Amt = pos::AmountEdit("edt_Pay_Amt", 12, 100);
    edt_Pay_Remarks = pos::CodeEdit("edt_Pay_Remarks", 100, 200);
    deferredForm->addRow(QStringLiteral("결재총액"), pos::FieldRow({edt_Use_Amt}));
    deferredForm->addRow(QStringLiteral("결재액"), pos::FieldRow({edt_Pay_Amt}));
    deferredForm->addRow(QStringLiteral("비     고"), pos::FieldRow({edt_Pay_Remarks}));
    pgcPay->addTab(deferred, QStringLiteral("단체후불"));
    pgcPay->addTab(new QLabel(QStringLiteral("현금 결재는 이 화면에서 받지 않습니다.")), QStringLiteral(" 현 금"));
    pgcPay->addTab(new QLabel(QStringLiteral("카드 결재는 이 화면에서 받지 않습니다.")), QStringLiteral(" 카 드"));
    // Only the group-deferred tab can be used; the cash and card tabs are disabled and hold only a
    // notice.
    pgcPay->setTabEnabled(1, false);
    pgcPay->setTabEnabled(2, false);
    billLayout->addWidget(pgcPay);
    bbt_Sale_Exec = new QPushButton(QStringLiteral("매출발생"));
    bbt_Sale_Exec->setObjectName(QStringLiteral("bbt_Sale_Exec"));
    bbt_Sale_Exec->setMinimumHeight(32);
    billLayout->addWidget(bbt_Sale_Exec);
    body->addWidget(billBox, 1);

    // The event.
    auto *eventBox = new QGroupBox(QStringLiteral("[ 기본사항 ]"));
    eventBox->setFixedWidth(400);
    auto *eventLayout = new QVBoxLayout(eventBox);
    auto *eventForm = new QFormLayout;
    wedt_Event_No = pos::CodeEdit("wedt_Event_No", 10, 90);
    bbt_Event = pos::LookupButton("bbt_Event");
    wlbl_Event_No = pos::NameLabel("wlbl_Event_No", 150);
    wlbl_Member_No = pos::NameLabel("wlbl_Member_No", 90);
    wlbl_Member_Name = pos::NameLabel("wlbl_Member_Name", 150);
    msk_Date_From = pos::DateEdit("msk_Date_From");
    msk_Date_From->setEditMask(QStringLiteral("9999-99-99;0; "));
    msk_Date_To = pos::DateEdit("msk_Date_To");
    msk_Date_To->setEditMask(QStringLiteral("9999-99-99;0; "));
    wlbl_Admit_Cnt = numLabel("wlbl_Admit_Cnt");
    wlbl_Admit_Unit = numLabel("wlbl_Admit_Unit");
    wlbl_Admit_Amt = numLabel("wlbl_Admit_Amt");
    eventForm->addRow(QStringLiteral("* 연회번호"), pos::FieldRow({wedt_Event_No, bbt_Event, wlbl_Event_No}));
    eventForm->addRow(QStringLiteral("단     체"), pos::FieldRow({wlbl_Member_No, wlbl_Member_Name}));
    auto *period = pos::FieldRow({msk_Date_From, new QLabel(QStringLiteral("~")), msk_Date_To});
    eventForm->addRow(QStringLiteral("행사일자"), period);
    eventLayout->addLayout(eventForm);
    auto *admit = new QGroupBox(QStringLiteral("입장료 계약사항"));
    auto *admitForm = new QFormLayout(admit);
    admitForm->addRow(QStringLiteral("인     원"), pos::FieldRow({wlbl_Admit_Cnt}));
    admitForm->addRow(QStringLiteral("단 가"), pos::FieldRow({wlbl_Admit_Unit}));
    admitForm->addRow(QStringLiteral("금 액"), pos::FieldRow({wlbl_Admit_Amt}));
    eventLayout->addWidget(admit);
    rgr_Sale_Detail = readOnlyGrid("rgr_Sale_Detail", {hidden(cols::Text("EVENT_NO", QStringLiteral("연회번호"))),
                                                       cols::Date("SALE_DATE", QStringLiteral("일자"), 80),
                                                       hidden(cols::Text("UPJANG_CODE", QStringLiteral("영업장코드"))),
                                                       cols::Text("UPJANG_NAME", QStringLiteral("영업장"), 90),
                                                       cols::Text("POS_NO", QStringLiteral("포스번호"), 55),
                                                       cols::Integer("BILL_NO", QStringLiteral("전표번호"), 55),
                                                       cols::Money("SALE_AMT", QStringLiteral("금액"), 80)});
    eventLayout->addWidget(rgr_Sale_Detail, 1);
    body->addWidget(eventBox);

    // loadEvent fills the event period, and the user cannot edit it.
    for (QWidget *w : {static_cast<QWidget *>(msk_Date_From), static_cast<QWidget *>(msk_Date_To)})
        readOnlyAlways(w);
    // Posting is possible only while the event name label shows a found event.
    enableOnlyWhen(bbt_Sale_Exec, [this] { return !wlbl_Event_No->text().isEmpty(); });

    // Every handler runs through runHandler. The sale date's weekday follows each text change,
    // both price and quantity edits recompute the line amount, and either a menu click or a row
    // change picks the menu.
    connect(msk_Sale_Date, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { wlb_From_Yoil->setText(app::WeekdayNameDb(msk_Sale_Date->value())); });
    });
    connect(edt_Upjang, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_UpjangChange(); }); });
    connect(edt_Sale_Qty, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Sale_QtyChange(); }); });
    connect(edt_Sale_Amt, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Sale_QtyChange(); }); });
    connect(wedt_Event_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { wedt_Event_NoChange(); }); });
    connect(rgr_Menu, &platform::Grid::cellClicked, this, [this] { runHandler([this] { rgr_MenuClick(); }); });
    connect(rgr_Menu, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgr_MenuClick(); }); });
    // All menu cells are bold and the current row is highlighted; rgr_MenuClick repaints so the
    // highlight follows the selection.
    connect(rgr_Menu, &platform::Grid::drawCell, this, [this](int row, int, platform::CellStyle &style) {
        style.bold = true;
        if (row == rgr_Menu->currentRow()) {
            style.background = QColor(193, 198, 219);
            style.foreground = Qt::black;
        }
    });
    bindButton(bbt_Upjang, [this] { bbt_UpjangClick(); });
    bindButton(bbt_Sale, [this] { bbt_SaleClick(); });
    bindButton(bbt_Event, [this] { bbt_EventClick(); });
    bindButton(bbt_Sale_Exec, [this] { bbt_Sale_ExecClick(); });

    setTabOrder(msk_Sale_Date, edt_Upjang);
    setTabOrder(edt_Upjang, edt_Pos);
    setTabOrder(edt_Sale_Amt, edt_Sale_Qty);
    setTabOrder(edt_Sale_Qty, bbt_Sale);
    setTabOrder(bbt_Sale, edt_Remarks);
    setTabOrder(edt_Remarks, wedt_Event_No);
    setTabOrder(wedt_Event_No, bbt_Sale_Exec);
}

// The fixed outlet and terminal are filled in so that the search passes.
void TfrmFFI100::FormShow() {
    TfrmFZI010::FormShow();
    msk_Sale_Date->setValue(app::TodayYmd());
    edt_Upjang->setText(kOutlet);
    edt_Pos->setText(kTerminal);
}

void TfrmFFI100::edt_UpjangChange() {
    // Typing a code refreshes the outlet name, but only while a database is connected.
    if (app::HasDb())
        app::LookupNameToLabel(wlbl_Upjang, QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                               edt_Upjang->text().trimmed());
}

void TfrmFFI100::bbt_UpjangClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("영업장"),
                    app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                         {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                         QStringLiteral("FROM JA010MS WHERE USE_YN = 'Y' "
                                                        "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    // A cancelled lookup leaves the code unchanged. Setting a picked code fires the change
    // handler, which looks the name up again, and the focus returns to the code either way.
    if (!code.isEmpty()) {
        edt_Upjang->setText(code);
        wlbl_Upjang->setText(name);
    }
    edt_Upjang->setFocus();
}

void TfrmFFI100::bbtSearchClick() {
    // The search is refused with a message unless both trimmed codes equal the fixed ones; in that
    // case the base search does not run.
    if (edt_Upjang->text().trimmed() != kOutlet || edt_Pos->text().trimmed() != kTerminal) {
        SetStatusMessage(QString());
        app::guardButton(bbtSearch);
        platform::InfoBox(QStringLiteral("라엘관 의 80번 포스만이 사용가능 합니다."));
        return;
    }
    TfrmFZI010::bbtSearchClick();
    showNextBillNo();
    // Cells are taken by position, so the SELECT order must stay in step with rgr_Menu's columns;
    // the short name falls back to the full menu name.
    db::Query q(app::Db(), QStringLiteral("SELECT MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, "
                                          "MENU_GUBUN_CODE, COALESCE(MENU_SHORT_NAME, MENU_NAME), UNIT_AMT "
                                          "FROM JB010MS WHERE UPJANG_CODE = :u ORDER BY MENU_CODE"));
    q.setParam(QStringLiteral("u"), edt_Upjang->text().trimmed());
    rgr_Menu->clearRows();
    rgr_Menu->beginLoad();
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString();
        rgr_Menu->addRow(std::move(cells));
    }
    rgr_Menu->endLoad();
    applyModeRules();
    rgr_Menu->setFocus();
}

void TfrmFFI100::showNextBillNo() {
    // A look only: the posting draws its number again, under the lock.
    wlbl_Bill_No->setText(pos::num(settlement::NextBillNo(app::Db(), msk_Sale_Date->value(), edt_Upjang->text().trimmed(),
                                                     edt_Pos->text().trimmed())));
}

void TfrmFFI100::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    // Cancel drops a pending uncertain posting and its line count, so that posting is not
    // rechecked before the next one.
    m_unsure.forget();
    m_unsureLines = 0;
    for (platform::Grid *g : {rgr_Menu, rgr_List, rgr_Sale_Detail})
        g->clearRows();
    // The total, the menu and unit fields and every entry field go back to empty or 0, and
    // clearEvent empties the event panel.
    edt_Use_Amt->setValue(0);
    for (QLabel *l : {wlbl_Menu_Name, wlbl_Bill_No})
        l->clear();
    for (platform::TwNumLabel *l : {wlbl_Unit_Amt, wlbl_Sale_Amt})
        l->setValue(0);
    edt_Sale_Amt->clear();
    edt_Sale_Qty->clear();
    edt_Pay_Amt->clear();
    edt_Remarks->clear();
    edt_Pay_Remarks->clear();
    wedt_Event_No->clear();
    clearEvent();
}

void TfrmFFI100::rgr_MenuClick() {
    const int r = rgr_Menu->currentRow();
    // A row index out of range, as when no menus are loaded, leaves the fields unchanged.
    if (r < 0 || r >= rgr_Menu->rowCount())
        return;
    wlbl_Menu_Name->setText(rgr_Menu->cell(r, MName));
    // The unit price label shows the menu's UNIT_AMT; the sale price field is left for the user to
    // enter.
    wlbl_Unit_Amt->setValue(app::StrToInt64Safe(rgr_Menu->cell(r, MUnit)));
    rgr_Menu->repaintCells();
}

void TfrmFFI100::edt_Sale_QtyChange() {
    // Example: a price of 12000 and a quantity of 3 show 36000.
    wlbl_Sale_Amt->setValue(app::money::mulChecked(edt_Sale_Amt->value(), edt_Sale_Qty->value()));
}

void TfrmFFI100::bbt_SaleClick() {
    SetStatusMessage(QString());
    app::guardButton(bbt_Sale);
    const int r = rgr_Menu->currentRow();
    // A line needs a selected menu, a sale price of at least 1 and a quantity of at least 1. The
    // first missing value gets the message and the focus.
    if (r < 0 || r >= rgr_Menu->rowCount())
        return;
    // The fields take whole numbers of at most 8 and 4 digits.
    if (edt_Sale_Amt->value() < 1) {
        platform::InfoBox(QStringLiteral("판매단가가 입력되지 않았습니다.확인하세요."));
        edt_Sale_Amt->setFocus();
        return;
    }
    if (edt_Sale_Qty->value() < 1) {
        platform::InfoBox(QStringLiteral("판매수량이 입력되지 않았습니다.확인하세요."));
        edt_Sale_Qty->setFocus();
        return;
    }
    QStringList cells;
    // The sequence shown is the row count plus one. Posting numbers lines by their position
    // instead, so rows kept after billPosted still show their earlier number here but post from 1.
    cells << pos::num(rgr_List->rowCount() + 1) << rgr_Menu->cell(r, MCode);
    for (int i = 0; i < 5; ++i)
        cells << rgr_Menu->cell(r, MItem1 + i);
    // Cells follow PosLineCol order. The amount is stored for display and for the total, while the
    // posting recomputes it from the unit price and quantity.
    cells << rgr_Menu->cell(r, MKind) << rgr_Menu->cell(r, MName) << pos::num(edt_Sale_Qty->value())
          << pos::num(app::money::mulChecked(edt_Sale_Amt->value(), edt_Sale_Qty->value())) << pos::num(edt_Sale_Amt->value());
    rgr_List->addRow(std::move(cells));
    recalcTotal();
}

void TfrmFFI100::recalcTotal() {
    // The total is the sum of the amount column, so an empty list gives 0.
    qint64 total = 0;
    for (int r = 0; r < rgr_List->rowCount(); ++r)
        total = app::money::addChecked(total, app::StrToInt64Safe(rgr_List->cell(r, LAmt)));
    edt_Use_Amt->setValue(total);
}

void TfrmFFI100::bbt_EventClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("연회번호"), pos::EventLookupSql(), code, name);
    // Setting a picked number fires wedt_Event_NoChange, which looks the name up again and loads
    // the event.
    if (!code.isEmpty()) {
        wedt_Event_No->setText(code);
        wlbl_Event_No->setText(name);
    }
    wedt_Event_No->setFocus();
}

void TfrmFFI100::wedt_Event_NoChange() {
    // The name lookup decides what happens: no name clears the event panel, a name loads it, and
    // the mode rules are applied again afterwards.
    if (!app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_Event_No, pos::EventNameSql(), wedt_Event_No->text().trimmed());
    if (wlbl_Event_No->text().isEmpty())
        clearEvent();
    else
        loadEvent();
    applyModeRules();
}

void TfrmFFI100::clearEvent() {
    wlbl_Event_No->clear();
    wlbl_Member_No->clear();
    wlbl_Member_Name->clear();
    msk_Date_From->setValue(QString());
    msk_Date_To->setValue(QString());
    for (platform::TwNumLabel *l : {wlbl_Admit_Cnt, wlbl_Admit_Unit, wlbl_Admit_Amt})
        l->setValue(0);
    rgr_Sale_Detail->clearRows();
    applyModeRules();
}

void TfrmFFI100::loadEvent() {
    const QString eventNo = wedt_Event_No->text().trimmed();
    // Persons are adults plus children, with a missing count taken as 0, and the admission amount
    // shown is persons times the unit amount. Example: 30 persons at 15000 show 450000.
    db::Query q(app::Db(), QStringLiteral("SELECT A.MEMBER_NO, B.MEMBER_NAME, A.DATE_FROM, A.DATE_TO, "
                                          "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS PERSONS, "
                                          "COALESCE(A.ADMIT_AMT, 0) AS ADMIT_AMT FROM FA010MS A "
                                          "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO WHERE A.EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    // An event number without an FA010MS row clears the whole panel, including the name label.
    if (q.eof()) {
        clearEvent();
        return;
    }
    wlbl_Member_No->setText(q.str(QStringLiteral("MEMBER_NO")));
    wlbl_Member_Name->setText(q.str(QStringLiteral("MEMBER_NAME")));
    msk_Date_From->setValue(q.str(QStringLiteral("DATE_FROM")));
    msk_Date_To->setValue(q.str(QStringLiteral("DATE_TO")));
    const qint64 persons = q.int64(QStringLiteral("PERSONS"));
    const qint64 admit = q.int64(QStringLiteral("ADMIT_AMT"));
    wlbl_Admit_Cnt->setValue(persons);
    wlbl_Admit_Unit->setValue(admit);
    wlbl_Admit_Amt->setValue(app::money::mulChecked(persons, admit));

    // Earlier bills of the event, one row per bill with its lines' amounts summed, ordered by
    // date, outlet, terminal and bill.
    db::Query s(app::Db(), QStringLiteral("SELECT A.EVENT_NO, A.SALE_DATE, A.UPJANG_CODE, B.UPJANG_NAME, A.POS_NO, "
                                          "A.BILL_NO, SUM(A.SALE_AMT) AS SALE_AMT FROM FA040MS A "
                                          "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :e "
                                          "GROUP BY A.EVENT_NO, A.SALE_DATE, A.UPJANG_CODE, B.UPJANG_NAME, A.POS_NO, "
                                          "A.BILL_NO ORDER BY A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO"));
    s.setParam(QStringLiteral("e"), eventNo);
    rgr_Sale_Detail->clearRows();
    rgr_Sale_Detail->beginLoad();
    for (s.open(); !s.eof(); s.next()) {
        QStringList cells;
        for (int i = 0; i < s.fieldCount(); ++i)
            cells << s.value(i).toString();
        rgr_Sale_Detail->addRow(std::move(cells));
    }
    rgr_Sale_Detail->endLoad();
}

PosBill TfrmFFI100::currentBill() const {
    // The member number and event name come from the labels loadEvent filled. Quantity and unit
    // price are read back from the list, and the amount is left to PostPosBill.
    PosBill b;
    b.eventNo = wedt_Event_No->text().trimmed();
    b.memberNo = wlbl_Member_No->text();
    b.eventName = wlbl_Event_No->text();
    b.saleDate = msk_Sale_Date->value();
    b.upjangCode = edt_Upjang->text().trimmed();
    b.posNo = edt_Pos->text().trimmed();
    for (int r = 0; r < rgr_List->rowCount(); ++r) {
        PosBillLine l;
        l.menuCode = rgr_List->cell(r, LCode);
        for (int i = 0; i < 5; ++i)
            l.menuItems << rgr_List->cell(r, LItem1 + i);
        l.unitAmt = app::StrToInt64Safe(rgr_List->cell(r, LUnit));
        l.saleQty = app::StrToInt64Safe(rgr_List->cell(r, LQty));
        b.lines << l;
    }
    return b;
}

void TfrmFFI100::bbt_Sale_ExecClick() {
    SetStatusMessage(QString());
    app::guardButton(bbt_Sale_Exec);
    // Same refusal as PostPosBill's, shown before any connection is opened.
    if (rgr_List->rowCount() == 0) {
        platform::InfoBox(QStringLiteral("판매수량이 없습니다! 결재할 내역이 없습니다."));
        return;
    }
    db::Connection &conn = app::Db();
    // A closed connection is opened with its own parameters. An earlier uncertain posting is then
    // settled first, and if that returns false nothing is posted now.
    if (!conn.isOpen())
        conn.open(conn.params());
    if (!settleUnsurePosting())
        return;
    // The line count is taken before posting, so billPosted removes exactly the lines that were
    // sent.
    const int lines = rgr_List->rowCount();
    {
        app::WaitCursor busy;
        try {
            PostPosBill(conn, currentBill(), app::Running().LoginEmpNo, app::Running().LocalIp, &m_unsure);
        } catch (const db::CommitOutcomeUnknown &e) {
            // Perhaps stored: never told failed. The lines stay to be
            // looked at; the next "매출발생" asks first, never posts them twice.
            m_unsureLines = lines;
            platform::ErrorBox(e.message());
            return;
        } catch (const db::DbError &e) {
            // Rolled back whole; the lines stay for another try. A refusal
            // (a closed event) is told in its own words.
            platform::ErrorBox(settlement::FailureText(QStringLiteral("자료를 저장하지 못했습니다"), e));
            return;
        }
    }
    billPosted(lines);
}

bool TfrmFFI100::settleUnsurePosting() {
    if (!m_unsure.pending())
        return true;
    db::CommitOutcome outcome;
    {
        app::WaitCursor busy;
        outcome = m_unsure.recheck(app::Db());
    }
    // NotSaved lets the current lines post. Unknown shows the stored sentence and stops. Saved
    // treats the earlier lines as posted, removes them and returns false, so this click posts
    // nothing more.
    switch (outcome) {
    case db::CommitOutcome::NotSaved:
        return true;   // nothing of it stored: posted now as it stands
    case db::CommitOutcome::Unknown:
        platform::ErrorBox(m_unsure.sentence());
        return false;
    case db::CommitOutcome::Saved:
        break;
    }
    billPosted(m_unsureLines);
    return false;
}

// Rows 0 to lines minus one are removed from the bottom up so that the lower indexes stay valid.
// With 3 lines sent and 5 in the list, rows 2, 1 and 0 go and two remain.
void TfrmFFI100::billPosted(int lines) {
    // Only now, the bill stored: its lines go (any added since stay for the
    // next bill), and the next one begins.
    for (int r = std::min(lines, rgr_List->rowCount()) - 1; r >= 0; --r)
        rgr_List->removeRow(r);
    m_unsureLines = 0;
    recalcTotal();
    showNextBillNo();
    // Reloads the event and its earlier bills after the posting.
    loadEvent();
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

// Unsaved work means any line in the list while outside search mode.
bool TfrmFFI100::hasUnsavedChanges() const { return !isSearchMode() && rgr_List->rowCount() > 0; }

} // namespace outlet_sales
