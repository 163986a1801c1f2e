/*
 * Posts one menu sale of an outlet to a banquet event as a bill through PR_FCI030MS_01. The grid
 * lists the outlet's active menus, and a double click copies one into the sale form. In that form
 * the event fills its group, and price times quantity gives the total. "정   산" validates the form
 * and builds the full parameter list. It then settles any earlier sale whose commit outcome was
 * lost, runs the procedure and commits with a check built from the bill the procedure reports.
 * With the base's Save, Add and Delete hidden, that button is the screen's only write.
 */
#include "outlet_sales/fci030_deferred_menu_sale.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "db/db_error.h"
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

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace outlet_sales {

namespace cols = platform::cols;

namespace fci030_detail {

// Column indices of the menu grid, in the order the query selects them; rgrGridDblClick reads
// MlCode.
enum MenuCol { MlCode, MlName, MlUnit };

// The query's :UPJANG_CODE is bound by bbtSearchClick from the outlet field before the base search
// opens it. USE_YN = 'Y' limits the list to menus in use.
app::GridEditDecl declaration() {
    return {.sql = QStringLiteral("SELECT MENU_CODE, MENU_NAME, UNIT_AMT FROM JB010MS "
                                  "WHERE UPJANG_CODE = :UPJANG_CODE AND USE_YN = 'Y'"),
            .columns = {pos::ReadOnly(cols::Text("MENU_CODE", QStringLiteral("메뉴코드"), 80), false),
                        pos::ReadOnly(cols::Text("MENU_NAME", QStringLiteral("메뉴명"), 220)),
                        pos::ReadOnly(cols::Integer("UNIT_AMT", QStringLiteral("단가"), 80), false)},
            .procName = QString()};
}

// The messages that bbt_AccountClick's checks and its outcome show.
const QString kNoEvent = QStringLiteral("연회번호가 입력되지 않았습니다.확인하세요.");
const QString kNoPrice = QStringLiteral("판매단가가 입력되지 않았습니다.확인하세요.");
const QString kNoQty = QStringLiteral("판매수량이 입력되지 않았습니다.확인하세요.");
const QString kNoTotal = QStringLiteral("판매금액이 입력되지 않았습니다.확인하세요.");
const QString kBadDate = QStringLiteral("일자가 잘못되었습니다.");
const QString kFailed = QStringLiteral("자료 처리중 에러 발생!");
const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");

} // namespace fci030_detail

using namespace fci030_detail;

TfrmFCI030::TfrmFCI030(QWidget *parent) : TfrmFZI020(declaration(), parent) {
    setObjectName(QStringLiteral("frmFCI030"));
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();

    edt_Upjang_Code = pos::CodeEdit("edt_Upjang_Code", 4, 60);
    bbt_Upjang_Code = pos::LookupButton("bbt_Upjang_Code");
    wlbl_Upjang_Name = pos::NameLabel("wlbl_Upjang_Name", 160);
    addSearchField(new QLabel(QStringLiteral("* 영 업 장")));
    addSearchField(edt_Upjang_Code);
    addSearchField(bbt_Upjang_Code);
    addSearchField(wlbl_Upjang_Name);

    // The menus on the left, the sale on the right.
    platform::GridOptions o;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
    // Moves the grid out of Panel1's vertical layout into a horizontal row, where it stretches,
    // with the fixed-width sale form on its right.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(body);
    body->addWidget(rgrGrid, 1);

    auto *sale = new QGroupBox(Panel1);
    sale->setObjectName(QStringLiteral("grpSale"));
    sale->setFixedWidth(460);
    auto *form = new QFormLayout(sale);
    edt_Event_No = pos::CodeEdit("edt_Event_No", 10, 90);
    bbt_Event_No = pos::LookupButton("bbt_Event_No");
    wlbl_Event_Name = pos::NameLabel("wlbl_Event_Name", 220);
    edt_Group_No = pos::CodeEdit("edt_Group_No", 10, 90);
    // Group number, menu code and list price are filled by lookups, never typed, so they are
    // read-only and skipped by focus.
    edt_Group_No->setReadOnly(true);
    edt_Group_No->setFocusPolicy(Qt::NoFocus);
    wlbl_Group_Name = pos::NameLabel("wlbl_Group_Name", 220);
    msk_Sale = pos::DateEdit("msk_Sale");
    edt_Menu_Code = pos::CodeEdit("edt_Menu_Code", 13, 90);
    edt_Menu_Code->setReadOnly(true);
    edt_Menu_Code->setFocusPolicy(Qt::NoFocus);
    wlbl_Menu_Name = pos::NameLabel("wlbl_Menu_Name", 220);
    edt_Unit_Amt = pos::AmountEdit("edt_Unit_Amt", 12, 110);
    edt_Unit_Amt->setReadOnly(true);
    edt_Unit_Amt->setFocusPolicy(Qt::NoFocus);
    edt_sale_amt = pos::AmountEdit("edt_sale_amt", 8, 110);
    edt_Sale_Cnt = pos::AmountEdit("edt_Sale_Cnt", 4, 60);
    // Quantity starts at 1, so a price alone already gives a total.
    edt_Sale_Cnt->setValue(1);
    edt_Use_Amt_Tot = pos::AmountEdit("edt_Use_Amt_Tot", 12, 110);
    for (QWidget *w : {static_cast<QWidget *>(edt_Group_No), static_cast<QWidget *>(edt_Menu_Code),
                       static_cast<QWidget *>(edt_Unit_Amt), static_cast<QWidget *>(edt_Use_Amt_Tot)})
        pos::Grey(w);
    cmb_Pay_Code = new QComboBox;
    cmb_Pay_Code->setObjectName(QStringLiteral("cmb_Pay_Code"));
    cmb_Pay_Code->addItems({QStringLiteral("    후    불"), QStringLiteral("    직    불")});
    cmb_Pay_Code->setFixedWidth(110);
    bbt_Account = new QPushButton(QStringLiteral("정   산"));
    bbt_Account->setObjectName(QStringLiteral("bbt_Account"));
    bbt_Account->setMinimumHeight(34);
    form->addRow(QStringLiteral("연회번호"), pos::FieldRow({edt_Event_No, bbt_Event_No, wlbl_Event_Name}));
    form->addRow(QStringLiteral("단체번호"), pos::FieldRow({edt_Group_No, wlbl_Group_Name}));
    form->addRow(QStringLiteral("매출일자"), pos::FieldRow({msk_Sale}));
    form->addRow(QStringLiteral("메    뉴"), pos::FieldRow({edt_Menu_Code, wlbl_Menu_Name}));
    form->addRow(QStringLiteral("단    가"), pos::FieldRow({edt_Unit_Amt}));
    form->addRow(QStringLiteral("판매단가"), pos::FieldRow({edt_sale_amt}));
    form->addRow(QStringLiteral("수    량"), pos::FieldRow({edt_Sale_Cnt}));
    form->addRow(QStringLiteral("판매금액"), pos::FieldRow({edt_Use_Amt_Tot}));
    form->addRow(QStringLiteral("결재방법"), pos::FieldRow({cmb_Pay_Code}));
    form->addRow(bbt_Account);
    body->addWidget(sale);

    for (QWidget *f : {static_cast<QWidget *>(edt_Upjang_Code), static_cast<QWidget *>(edt_Event_No),
                       static_cast<QWidget *>(msk_Sale), static_cast<QWidget *>(edt_sale_amt),
                       static_cast<QWidget *>(edt_Sale_Cnt), static_cast<QWidget *>(edt_Use_Amt_Tot),
                       static_cast<QWidget *>(cmb_Pay_Code)})
        bindEditField(f);
    // Each change runs through runHandler. The outlet name, the event's name and group, the menu's
    // name and price, and the total follow their fields as they change. Price and quantity share
    // the total's handler.
    connect(edt_Upjang_Code, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Upjang_CodeChange(); }); });
    connect(edt_Event_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edtChange(edt_Event_No); }); });
    connect(edt_Menu_Code, &QLineEdit::textChanged, this, [this] { runHandler([this] { edtChange(edt_Menu_Code); }); });
    connect(edt_sale_amt, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_sale_amtChange(); }); });
    connect(edt_Sale_Cnt, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_sale_amtChange(); }); });
    bindButton(bbt_Upjang_Code, [this] { bbt_Upjang_CodeClick(); });
    bindButton(bbt_Event_No, [this] { bbt_Event_NoClick(); });
    bindButton(bbt_Account, [this] { bbt_AccountClick(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });

    // The default outlet is set after the connections, so its textChanged already asks for the
    // name.
    edt_Upjang_Code->setText(QStringLiteral("6009"));
    setTabOrder(edt_Event_No, msk_Sale);
    setTabOrder(msk_Sale, edt_sale_amt);
    setTabOrder(edt_sale_amt, edt_Sale_Cnt);
    setTabOrder(edt_Sale_Cnt, edt_Use_Amt_Tot);
    setTabOrder(edt_Use_Amt_Tot, cmb_Pay_Code);
    setTabOrder(cmb_Pay_Code, bbt_Account);
}

void TfrmFCI030::FormShow() {
    TfrmFZI020::FormShow();
    // Repeats the name lookup once the form is shown, because the constructor's call did nothing
    // while no database was open.
    edt_Upjang_CodeChange();
}

void TfrmFCI030::edt_Upjang_CodeChange() {
    // Without a database the name label is left as it is.
    if (!app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_Upjang_Name, QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                           edt_Upjang_Code->text().trimmed());
}

void TfrmFCI030::bbt_Upjang_CodeClick() {
    QString code, name;
    // Lists outlet codes 6001 to 6006 whose code or name matches. The returned code is written
    // back even when it is empty.
    app::OpenLookup(QStringLiteral("영업장"),
                    app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                         {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                         QStringLiteral("FROM JA010MS WHERE UPJANG_CODE BETWEEN '6001' AND '6006' "
                                                        "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    edt_Upjang_Code->setText(code);
    edt_Upjang_Code->setFocus();
}

void TfrmFCI030::bbtSearchClick() {
    // Binds the outlet into the menu query before the base search opens it.
    qryQuery().setParam(QStringLiteral("UPJANG_CODE"), edt_Upjang_Code->text().trimmed());
    TfrmFZI020::bbtSearchClick();
}

void TfrmFCI030::edtChange(QWidget *control) {
    TfrmFZI020::edtChange(control);
    if (!app::HasDb())
        return;
    if (control == edt_Event_No) {
        const QString eventNo = edt_Event_No->text().trimmed();
        // An event number drives three lookups: its name, its group's member number from FA010MS
        // into the read-only group field, and that member's name. An unknown event leaves the
        // member empty, and the group name is then looked up with the empty value.
        app::LookupNameToLabel(wlbl_Event_Name, pos::EventNameSql(), eventNo);
        QString member;
        app::LookupName(member, QStringLiteral("SELECT MEMBER_NO AS name FROM FA010MS WHERE EVENT_NO = :param"), eventNo,
                        QString());
        edt_Group_No->setText(member);
        app::LookupNameToLabel(wlbl_Group_Name, QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param"),
                               member);
    } else if (control == edt_Menu_Code) {
        const QString upjang = edt_Upjang_Code->text().trimmed();
        const QString menu = edt_Menu_Code->text().trimmed();
        QString name;
        // Name and price are read by separate queries. GROUP BY UNIT_AMT folds rows of one menu
        // that share a price into one value.
        app::LookupName(name, QStringLiteral("SELECT MENU_NAME AS name FROM JB010MS WHERE UPJANG_CODE = :param AND MENU_CODE = :param1"),
                        upjang, menu);
        wlbl_Menu_Name->setText(name);
        QString price;
        app::LookupName(price, QStringLiteral("SELECT UNIT_AMT AS name FROM JB010MS WHERE UPJANG_CODE = :param "
                                              "AND MENU_CODE = :param1 GROUP BY UNIT_AMT"),
                        upjang, menu);
        // The price becomes the read-only list price; the price actually sold at is typed into
        // edt_sale_amt.
        edt_Unit_Amt->setValue(app::StrToInt64Safe(price));
    }
}

void TfrmFCI030::bbt_Event_NoClick() {
    QString code = edt_Event_No->text();
    QString name;
    const QString before = code;
    app::OpenLookup(QStringLiteral("연회번호"), pos::EventLookupSql(), code, name);
    // Only a different, non-empty code overwrites the field. Cancelling the lookup or picking the
    // same event keeps the text and does not rerun the event lookups.
    if (!code.isEmpty() && code != before)
        edt_Event_No->setText(code);
    edt_Event_No->setFocus();
}

void TfrmFCI030::rgrGridDblClick() {
    const int r = rgrGrid->currentRow();
    // Does nothing when there is no valid current row.
    if (r < 0 || r >= rgrGrid->rowCount())
        return;
    // Setting the menu code runs its name and price lookup. The date is then set to today and
    // focus goes to the event, the next field to fill.
    edt_Menu_Code->setText(rgrGrid->cell(r, MlCode));
    msk_Sale->setValue(app::TodayYmd());
    edt_Event_No->setFocus();
}

void TfrmFCI030::edt_sale_amtChange() {
    // Both fields hold at most 8 and 4 digits: the product fits.
    edt_Use_Amt_Tot->setValue(app::money::mulChecked(edt_sale_amt->value(), edt_Sale_Cnt->value()));
}

// VAT is whatever remains after netOfVat, so net plus VAT always equals the total, whatever
// rounding netOfVat does.
TfrmFCI030::TaxSplit TfrmFCI030::SplitTax(qint64 total) {
    TaxSplit t;
    t.net = app::money::netOfVat(total);
    t.vat = total - t.net;
    return t;
}

// Every check in bbt_AccountClick passes its message and the field to fix through here, which ends
// in app::silentAbort.
void TfrmFCI030::refuse(const QString &text, QWidget *focus) {
    platform::InfoBox(text);
    if (focus)
        focus->setFocus();
    app::silentAbort();
}

void TfrmFCI030::bbt_AccountClick() {
    SetStatusMessage(QString());
    // The checks run in order. The event must have been found (its name label filled). Price,
    // quantity and total must each be at least 1. The date must be eight characters and a real
    // day, and a menu must be chosen. Only after that is the user asked to confirm.
    app::guardButton(bbt_Account);
    if (wlbl_Event_Name->text().isEmpty())
        refuse(kNoEvent, edt_Event_No);
    if (edt_sale_amt->value() < 1)
        refuse(kNoPrice, edt_sale_amt);
    if (edt_Sale_Cnt->value() < 1)
        refuse(kNoQty, edt_Sale_Cnt);
    const qint64 total = edt_Use_Amt_Tot->value();
    if (total < 1)
        refuse(kNoTotal, edt_Use_Amt_Tot);
    const QString saleDate = msk_Sale->value().trimmed();
    // fromString rejects a day that does not exist, such as the 31st of a 30-day month, even when
    // the text has eight digits.
    if (saleDate.size() != 8 || !QDate::fromString(saleDate, QStringLiteral("yyyyMMdd")).isValid())
        refuse(kBadDate, msk_Sale);
    if (edt_Menu_Code->text().trimmed().isEmpty())
        refuse(QStringLiteral("메뉴가 선택되지 않았습니다."), rgrGrid);
    if (!platform::ConfirmYesNo(QStringLiteral("정산하시겠습니까")))
        return;

    // ASALE_AMT and its net and VAT split are taken from the total field's value.
    const TaxSplit tax = SplitTax(total);
    const QString empty;
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    // Every parameter of PR_FCI030MS_01 by name, and the same list serves as the sale's identity
    // for the retry below. ABILL_NO goes as 0 because the procedure draws the bill. AUNIT_AMT
    // carries the price sold at, not the list price. AACCEPT_MEMBER_NO carries the event number,
    // and AMEMBER_NO carries the event's group.
    const QList<QPair<const char *, QString>> values = {
        {"ASALE_DATE", saleDate},
        {"AUPJANG_CODE", edt_Upjang_Code->text().trimmed()},
        {"APOS_NO", QStringLiteral("01")},
        {"ABILL_NO", zero},
        {"ABILL_SEQ", one},
        {"ASALE_YN", QStringLiteral("Y")},
        {"AMENU_CODE", edt_Menu_Code->text().trimmed()},
        {"AMENU_ITEM1", one},
        {"AMENU_ITEM2", one},
        {"AMENU_ITEM3", one},
        {"AMENU_ITEM4", one},
        {"AMENU_ITEM5", one},
        {"ATAX_YN", QStringLiteral("Y")},
        {"ATAX_CALCU_CODE", empty},
        {"AUNIT_AMT", pos::num(edt_sale_amt->value())},
        {"ASALE_QTY", pos::num(edt_Sale_Cnt->value())},
        {"ADC_RATE", zero},
        {"ADC_AMT", zero},
        {"ASALE_AMT", pos::num(total)},
        {"ANET_AMT", pos::num(tax.net)},
        {"AVAT_AMT", pos::num(tax.vat)},
        {"AEXCISE_AMT", zero},
        {"AEDU_AAMT", zero},
        {"AVILLAGE_AMT", zero},
        {"ASPORTS_AMT", zero},
        {"ATOUR_AMT", zero},
        {"AASSOC_AMT", zero},
        {"ATIP_AMT", zero},
        {"AETC1_AMT", zero},
        {"AETC2_AMT", zero},
        {"AKOREAN_QTY", zero},
        {"AFOREIGN_QTY", zero},
        {"ATICKET_KIND", empty},
        {"ATABLE_NO", empty},
        {"AMEMBER_GROUP_CODE", empty},
        {"AGUEST_TYPE", empty},
        {"AACCEPT_MEMBER_NO", edt_Event_No->text().trimmed()},
        {"AMEMBER_NO", edt_Group_No->text().trimmed()},
        {"AMEMBER_ADD_NO", empty},
        {"AKEYIN_YN", empty},
        {"AMODIFY_YN", empty},
        {"ACOOK_METHOD", empty},
        {"ASET_MENU_BILL_SEQ", empty},
        {"ASET_MENU_BILL_SEQ1", empty},
        {"ASET_MENU_BILL_SEQ2", empty},
        {"ASET_MENU_BILL_SEQ3", empty},
        {"ASET_MENU_BILL_SEQ4", empty},
        {"ASET_MENU_BILL_SEQ5", empty},
        {"ASERIES_TICKET_CODE", empty},
        {"ASERIES_TICKET_NAME", empty},
        {"AREMARKS", empty},
        {"ADC_REMARKS", empty},
        {"APAY_CODE", QString(platform::pay::kGroupCharge)},   // whatever the pay list shows
        {"APAY_SEQ", empty},
        {"AGOLF_LOCKER_NO", empty},
        {"AHOTEL_UPJANG_CODE", empty},
        {"AHOTEL_RSV_NO", empty},
        {"AHOTEL_MANAGE_NO", empty},
        {"AHOTEL_SEQ_NO", empty},
        {"AHOTEL_ROOM_NO", empty},
        {"AU_EMP_NO", app::Running().LoginEmpNo},
        {"AU_IP", app::Running().LocalIp},
    };

    db::Connection &conn = app::Db();
    // A closed connection is reopened with its own parameters before the retry check and the
    // write.
    if (!conn.isOpen())
        conn.open(conn.params());
    app::WaitCursor busy;
    // The same sale again after "저장 여부를 확인하지 못했습니다": asked of
    // the database first (another sale is another posting).
    QStringList sent;
    // Every parameter becomes a name=value line. Only a sale with identical values, login and IP
    // included, counts as the pending one; any difference is posted as a new sale.
    for (const auto &[name, value] : values)
        sent << QString::fromLatin1(name) + QLatin1Char('=') + value;
    const QString subject = sent.join(QLatin1Char('\n'));
    // Saved means the earlier attempt did store this sale, so it is reported done and not posted
    // twice. Unknown means it still cannot be told, so the kept sentence is shown and nothing is
    // posted.
    switch (m_unsure.settle(conn, subject)) {
    case db::CommitOutcome::Saved:
        platform::InfoBox(kDone);
        return;
    case db::CommitOutcome::Unknown:
        platform::ErrorBox(m_unsure.sentence());
        return;
    case db::CommitOutcome::NotSaved:
        break;   // nothing kept, or not stored: posted now
    }
    const QString upjang = edt_Upjang_Code->text().trimmed();
    try {
        db::Transaction t(conn, true);
        db::StoredProc p(conn, QStringLiteral("PR_FCI030MS_01"));
        for (const auto &[name, value] : values)
            p.setParam(QString::fromLatin1(name), value);
        p.exec();
        // The bill the procedure drew and wrote under, as it says: another
        // workstation may have drawn the next number and committed it
        // meanwhile, so the day's highest need not be this sale's.
        const qint64 bill = p.outputText(QStringLiteral("VBILL_NO")).toLongLong();
        const QString what = salesOfDay(edt_Event_No->text().trimmed(), upjang, saleDate);
        // A VBILL_NO that is not positive leaves no bill to look for, so the check is one that
        // cannot tell (db::cannotCheck).
        const db::CommitCheck check =
            bill > 0 ? newBillsCheck(conn, {BillKey{saleDate, upjang, QStringLiteral("01"), bill}}, what)
                     : db::cannotCheck(what);
        try {
            t.commit(check);
        } catch (const db::CommitOutcomeUnknown &e) {
            // The subject kept with the check is what settle compares on the next click; the
            // rethrow reaches the outer handler below.
            m_unsure.keep(check, e.message(), subject, QString(), {bill});
            throw;
        }
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps stored: never told failed; the fields stay as typed.
        platform::ErrorBox(e.message());
        return;
    } catch (const db::DbError &e) {
        // Rolled back whole; the fields keep what was typed. A refusal (a
        // closed or cancelled event) is told in its own words.
        platform::ErrorBox(settlement::FailureText(kFailed, e));
        return;
    }
    // Reached only after a commit that went through.
    platform::InfoBox(kDone);
}

} // namespace outlet_sales
