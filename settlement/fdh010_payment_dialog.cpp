#include "settlement/fdh010_payment_dialog.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/running_values.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/card_mask.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/approval_journal.h"
#include "settlement/card_settings.h"
#include "settlement/event_refusal.h"
#include "settlement/fdp999_receipt.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlement {

namespace fdh010_detail {

TfrmFDH010::CardClientFactory &factory() {
    static TfrmFDH010::CardClientFactory f;
    return f;
}

std::unique_ptr<TKVCard> makeCardClient() {
    if (factory())
        return factory()();
    auto card = std::make_unique<TKVCard>();
    card->applySettings(loadCardServerSettings());
    return card;
}

const QString kDateMask = QStringLiteral("!####-!##-!##;0; ");
const QString kExpiryMask = QStringLiteral("99-99;0; ");
const QString kDateWrong = QStringLiteral("일자가 잘못되었습니다.");
const QString kCardWrong = QStringLiteral("카드번호 또는 유효기간이 잘못되었습니다.");
const QString kDuplicate = QStringLiteral("이미 등록된 승인번호입니다: %1\r\n"
                                          "10초 안에 같은 카드, 같은 금액으로 다시 요청하여 카드 서버에 보내지 않고 "
                                          "앞의 승인(%2)을 그대로 받았습니다. 카드는 다시 승인되지 않았습니다.");
const QString kAnswerNotOurs = QStringLiteral("신용카드 서버의 응답이 이 승인 요청의 응답이 아닙니다: "
                                              "승인번호 %1은(는) 이미 %2의 승인번호입니다.");
const QString kAnswerNotOursNote = QStringLiteral("다른 승인의 승인번호로 응답했습니다.");
const QString kAnswerUnchecked = QStringLiteral("신용카드 서버가 보낸 승인번호 %1이(가) 다른 승인의 번호인지 "
                                                "카드 승인 기록에서 확인하지 못했습니다.");
const QString kOwnRow = QStringLiteral("이 결제의 %1번째 카드");
const QString kDoneElsewhere = QStringLiteral("이 카드 승인 기록은 그 사이에 다른 곳에서 처리되었습니다.");
const QString kHandRowIsEntry = QStringLiteral("승인번호 %1은(는) %2의 카드 승인입니다.\r\n%3\r\n"
                                               "이 승인은 그 카드 승인 기록으로만 결제에 포함할 수 있습니다.");
const QString kHandRowHeld = QStringLiteral("열려 있는 다른 결제 화면에 있는 카드 승인입니다.");
const QString kHandRowTwice = QStringLiteral("같은 카드의 승인번호 %1이(가) 두 번 입력되었습니다.");
const QString kAskHandRowCharged =
    QStringLiteral("이 카드에는 승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.\r\n%1\r\n"
                   "입력한 승인번호 %2이(가) 이 카드 승인의 승인번호입니까?");
const QString kAskHandRowUnknown =
    QStringLiteral("이 카드에는 승인 결과를 알 수 없는 카드 승인 요청이 있습니다.\r\n%1\r\n"
                   "입력한 승인번호 %2이(가) 이 요청의 승인번호입니까?");
const QString kJournalUnread = QStringLiteral("카드 승인 기록을 읽지 못해 카드를 추가하지 않았습니다.");
const QString kNotCancelled = QStringLiteral("취소되지 않은 카드 승인이 있습니다.");
const QString kAskCancel = QStringLiteral("승인된 카드를 자동 취소하시겠습니까");
const QString kUnknownKeepsCards = QStringLiteral("저장 여부를 확인하지 못한 결재이므로 카드 승인을 취소하지 않습니다.\r\n"
                                                  "결재 내역을 확인하십시오.\r\n승인번호: %1");
const QString kLeaveOpen = QStringLiteral("취소하지 않고 종료하시겠습니까?\r\n"
                                          "단말기에서 직접 취소해 주십시오.");
const QString kOpenEntries = QStringLiteral("저장되지 않은 카드 승인이 있습니다.");
const QString kAskTerminal = QStringLiteral("단말기에서 취소하셨습니까?");
const QString kNothingPaid = QStringLiteral("입금 금액이 없습니다.");
const QString kCardPending = QStringLiteral("카드 금액이 없습니다. 할부기간에서 엔터키를 눌러 주세요");
const QString kEasyPending = QStringLiteral("카드 금액이 없습니다. 승인일자에서 엔터키를 눌러 주세요");
const QString kNotEqual = QStringLiteral("입금금액이 결재하실 금액과 같지 않습니다.");
const QString kAskSave = QStringLiteral("결재됨과 동시에 매출건은 자동저장 됩니다\r\n계속진행하시겠습니까?");
const QString kJournalCancelled =
    QStringLiteral("카드 승인 기록을 저장하지 못해 승인을 취소했습니다.\r\n다시 승인해 주십시오.");
const QString kJournalNotCancelled =
    QStringLiteral("카드 승인 기록을 저장하지 못했고 승인 취소도 되지 않았습니다.\r\n"
                   "단말기에서 승인번호 %1 을(를) 취소해 주십시오.");
const QString kCancelNotRecorded =
    QStringLiteral("카드 승인은 취소되었으나 취소 기록을 저장하지 못했습니다: 승인번호 %1");
const QString kNotRequested = QStringLiteral("카드 승인을 요청하지 않았습니다.");
const QString kUnknownCancelled = QStringLiteral("카드 승인을 취소했습니다. 다시 승인해 주십시오.");
const QString kUnknownNotCancelled =
    QStringLiteral("카드 승인을 취소하지도 못했습니다.\r\n단말기에서 승인번호 %1 을(를) 취소해 주십시오.");
const QString kCancelUnknown = QStringLiteral("카드 승인은 취소되었습니다: 승인번호 %1");
const QString kJournalNotWritten = QStringLiteral("카드 승인 기록을 저장하지 못했습니다.");
const QString kPendingNotRecorded =
    QStringLiteral("카드 승인 기록을 저장하지 못해 승인을 요청하지 않았습니다.");
const QString kUnknownKept = QStringLiteral("이 승인 요청은 '승인 결과 확인 필요'로 카드 승인 기록에 남았습니다.");
const QString kAskRepeat = QStringLiteral("같은 카드, 같은 금액으로 승인 결과를 알 수 없는 요청이 있습니다.\r\n"
                                          "%1\r\n"
                                          "카드가 이미 승인되었을 수 있습니다. 다시 승인을 요청하시겠습니까?");
const QString kUnknownEntry = QStringLiteral("승인 결과를 알 수 없는 카드 승인 요청이 있습니다.");
const QString kAskChecked = QStringLiteral("단말기나 카드사에서 승인 여부를 확인하셨습니까?");
const QString kAskCharged = QStringLiteral("카드가 승인되었습니까?");
const QString kAskTakeIn = QStringLiteral("이 결제에 포함하시겠습니까?\r\n"
                                          "카드대체(이지체크)에 유효기간과 단말기의 승인번호를 입력해 주십시오.");
const QString kAskTakeInAgain = QStringLiteral("이 결제에 포함하시겠습니까?\r\n"
                                               "카드대체(이지체크)에 유효기간을 입력하고 승인번호를 확인해 주십시오.");
const QString kChargedUnsaved =
    QStringLiteral("승인된 것으로 확인되었으나 결제에 저장되지 않은 카드 승인이 있습니다.");
const QString kElsewhere = QStringLiteral("다른 결제의 카드 승인 기록이 있습니다. 해당 계약의 결제 화면에서 확인해 "
                                          "주십시오. 이 결제에는 포함할 수 없습니다.");
const QString kTakeInNotRecorded =
    QStringLiteral("카드 승인 기록에 승인번호를 저장하지 못해 이 결제에 포함하지 않았습니다.\r\n%1");
const QString kTakeInDiffers =
    QStringLiteral("카드대체(이지체크)의 %1이(가) 카드 승인 기록과 다릅니다.\r\n%2\r\n"
                   "이 카드 승인은 기록된 카드와 금액으로만 이 결제에 포함할 수 있습니다.\r\n"
                   "이 카드 승인 기록을 이 결제에서 빼시겠습니까?");
const QString kAskTakeInTaken =
    QStringLiteral("그 결제가 저장되지 않았을 때만 이 결제에 포함하십시오. 이 결제에 포함하시겠습니까?");
const QString kTakeInUnknown =
    QStringLiteral("이 결제에는 포함하지 않았습니다. 결제 화면을 다시 열면 이 카드 승인을 다시 묻습니다.");
const QString kManualMissing = QStringLiteral("카드대체(이지체크) 입력이 끝나지 않았습니다: %1 을(를) 입력해 주십시오.");
const QString kCardTitle = QStringLiteral("신용카드 승인 - 카드 서버에 승인을 요청합니다");
const QString kEasyTitle = QStringLiteral("카드대체(이지체크) - 단말기에서 승인된 카드를 수기로 입력합니다 (서버 미승인)");

// One journal entry as the questions show it: its contract and group, then
// the request.
QString entryLine(const JournalEntry &e) {
    const QString d = e.requestDate;
    const QString when = d.size() == 14 ? QStringLiteral("%1-%2-%3 %4:%5:%6")
                                              .arg(d.mid(0, 4), d.mid(4, 2), d.mid(6, 2), d.mid(8, 2), d.mid(10, 2),
                                                   d.mid(12, 2))
                                        : d;
    return EntryContractText(e) + QStringLiteral("\r\n") +
           QStringLiteral("요청 %1  카드 %2  금액 %3원  (%4)")
               .arg(when, e.cardNo, platform::formatThousands(e.amount), e.workstation);
}

QString digitsOf(const QString &s) {
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// A card number typed in: 13 to 19 digits; an expiry YYMM with a real month
// that has not passed by the sale date.
bool validKeyIn(const QString &number, const QString &yymm, const QString &saleDate) {
    if (number.size() < 13 || number.size() > 19 || digitsOf(number) != number)
        return false;
    if (yymm.size() != 4 || digitsOf(yymm) != yymm)
        return false;
    const int month = yymm.mid(2, 2).toInt();
    if (month < 1 || month > 12)
        return false;
    return QStringLiteral("20") + yymm >= saleDate.left(6);
}

void wipe(QString &s) {
    s.fill(QLatin1Char(' '));
    s.clear();
}

QString money(qint64 v) { return platform::formatThousands(v); }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

platform::TwNumEdit *numEdit(const QString &name, int tag, int digits) {
    auto *e = new platform::TwNumEdit;
    e->setObjectName(name);
    e->setProperty("Tag", tag);
    e->setAllowNegative(false);
    e->setMaxDigits(digits);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValue(0);
    return e;
}

// Tag -1: none (the field is walked by its own rule).
platform::TwEdit *textEdit(const QString &name, int tag, int maxLength) {
    auto *e = new platform::TwEdit;
    e->setObjectName(name);
    if (tag >= 0)
        e->setProperty("Tag", tag);
    e->setMaxLength(maxLength);
    return e;
}

platform::TwMaskEdit *maskEdit(const QString &name, int tag, const QString &mask) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(name);
    if (tag >= 0)
        e->setProperty("Tag", tag);
    e->setEditMask(mask);
    return e;
}

QLabel *label(const QString &text, QWidget *buddy = nullptr) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A caption and its field in a grid layout; the field spans `span` columns.
void place(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1) {
    grid->addWidget(label(caption, field), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

// A panel's title bar: what the panel is for, in its own colour.
QLabel *panelTitle(const QString &name, const QString &text, const QColor &colour) {
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setAutoFillBackground(true);
    l->setWordWrap(true);
    l->setContentsMargins(6, 3, 6, 3);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QList<platform::GridColumn> cardColumns() {
    using namespace platform;
    return {cols::Integer(QStringLiteral("SEQ"), QStringLiteral("순번"), 36),
            cols::Money(QStringLiteral("AMT"), QStringLiteral("금액"), 80),
            cols::Text(QStringLiteral("CARD_NO"), QStringLiteral("카드번호"), 130),
            cols::Integer(QStringLiteral("HALBU"), QStringLiteral("할부"), 36),
            cols::Text(QStringLiteral("VALID"), QStringLiteral("유효기간"), 60),
            cols::Text(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"), 80),
            cols::Text(QStringLiteral("KIND"), QStringLiteral("구분"), 100)};
}

// The shown columns of a card grid; the rest stays in the rows. A manual
// row says it was not approved through the card server.
void fillCardGrid(platform::Grid *grid, const QList<FDH010CardRow> &rows, bool manual) {
    grid->clearRows();
    grid->beginLoad();
    for (int i = 0; i < rows.size(); ++i) {
        const FDH010CardRow &r = rows[i];
        grid->addRow({QString::number(i + 1), QString::number(r.amount), platform::maskCardNumber(r.cardNumber()),
                      QString::number(r.halbuMonth), r.validThru, r.agreeNo,
                      manual ? TfrmFDH010::kManualKind : TfrmFDH010::kServerKind});
    }
    grid->endLoad();
}

} // namespace fdh010_detail

using namespace fdh010_detail;

const QString TfrmFDH010::kReadCard = QStringLiteral("카드를 읽어 주세요");
const QString TfrmFDH010::kKeyIn = QStringLiteral("Key IN 승인 입니다..");
const QString TfrmFDH010::kRequesting = QStringLiteral("카드 승인 요청중입니다...");
const QString TfrmFDH010::kAskSaveText = fdh010_detail::kAskSave;
const QString TfrmFDH010::kServerKind = QStringLiteral("서버승인");
const QString TfrmFDH010::kManualKind = QStringLiteral("수기(서버미승인)");

QString FDH010CardRow::cardNumber() const {
    const qsizetype eq = cardText.indexOf(QLatin1Char('='));
    return eq < 0 ? cardText : cardText.left(eq);
}

void TfrmFDH010::setCardClientFactory(CardClientFactory f) { factory() = std::move(f); }

TfrmFDH010::TfrmFDH010(QWidget *parent) : app::TfrmZZH000(parent), m_card(makeCardClient()) {
    setObjectName(QStringLiteral("frmFDH010"));
    setWindowTitle(QStringLiteral("정  산"));
    // Enter belongs to the walk through the fields, not to a default button.
    bbtOK->setDefault(false);
    buildLayout();
}

TfrmFDH010::~TfrmFDH010() {
    if (app::HasDb()) {
        db::Connection &c = app::Db();
        for (const qint64 n : std::as_const(m_held))
            ReleaseEntry(c, n);
    }
    wipe(m_cardSwipe);
    wipe(m_cardKeyed);
    wipe(m_easyKeyed);
    for (FDH010CardRow &r : m_cardRows)
        wipe(r.cardText);
}

void TfrmFDH010::buildLayout() {
    auto *root = new QHBoxLayout(panMain);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(8);

    // Left: the date and the pay fields.
    pan_Master = new platform::Panel;
    pan_Master->setObjectName(QStringLiteral("pan_Master"));
    pan_Master->setFrameShape(QFrame::StyledPanel);
    auto *m = new QGridLayout(pan_Master);
    m->setContentsMargins(8, 8, 8, 8);
    m->setVerticalSpacing(5);

    msk_Sale_Date = maskEdit(QStringLiteral("msk_Sale_Date"), -1, kDateMask);
    m->addWidget(label(QStringLiteral("* 정산일자"), msk_Sale_Date), 0, 0);
    m->addWidget(msk_Sale_Date, 0, 1);

    edt_Cash = numEdit(QStringLiteral("edt_Cash"), 0, 11);
    edt_Card = numEdit(QStringLiteral("edt_Card"), 1, 11);
    edt_Easy = numEdit(QStringLiteral("edt_Easy"), 2, 11);
    edt_Goods = numEdit(QStringLiteral("edt_Goods"), 3, 11);
    edt_Hubul = numEdit(QStringLiteral("edt_Hubul"), 4, 11);
    edt_Bank = numEdit(QStringLiteral("edt_Bank"), 5, 11);
    edt_Group_Hubul = numEdit(QStringLiteral("edt_Group_Hubul"), 6, 11);
    edt_Pre_Accept = numEdit(QStringLiteral("edt_Pre_Accept"), 7, 11);
    edt_Card->setProperty("Hint", QStringLiteral("카드"));
    edt_Easy->setProperty("Hint", QStringLiteral("카드대체"));
    edt_Goods->setProperty("Hint", QStringLiteral("상품권"));
    edt_Hubul->setProperty("Hint", QStringLiteral("외상"));
    edt_Bank->setProperty("Hint", QStringLiteral("예금"));
    edt_Cash->setProperty("Hint", QStringLiteral("현금"));
    // The card fields are the sums of their rows.
    edt_Card->setReadOnly(true);
    edt_Easy->setReadOnly(true);
    const struct {
        platform::TwNumEdit *field;
        const char *caption;
    } pays[] = {{edt_Cash, "현      금"},  {edt_Card, "카      드"},     {edt_Easy, "이지체크"},
                {edt_Goods, "상 품 권"},   {edt_Hubul, "외     상"},      {edt_Bank, "예     금"},
                {edt_Group_Hubul, "단체후불"}, {edt_Pre_Accept, "선수금대체"}};
    int row = 1;
    for (const auto &p : pays) {
        QLabel *l = label(QString::fromUtf8(p.caption), p.field);
        l->setObjectName(QStringLiteral("lbl") + p.field->objectName().mid(3));
        m->addWidget(l, row, 0);
        m->addWidget(p.field, row, 1);
        m_payFields << p.field;
        ++row;
    }
    // Vouchers and credit are not offered in this dialog.
    for (platform::TwNumEdit *off : {edt_Goods, edt_Hubul}) {
        off->setEnabled(false);
        if (auto *l = qobject_cast<QLabel *>(m->itemAtPosition(m_payFields.indexOf(off) + 1, 0)->widget()))
            l->setEnabled(false);
    }
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m->addWidget(rule, row++, 0, 1, 2);
    edt_Use_Amt = numEdit(QStringLiteral("edt_Use_Amt"), -1, 12);
    edt_Pay_Amt = numEdit(QStringLiteral("edt_Pay_Amt"), -1, 12);
    for (platform::TwNumEdit *ro : {edt_Use_Amt, edt_Pay_Amt}) {
        ro->setReadOnly(true);
        ro->setFocusPolicy(Qt::NoFocus);
        QFont f = ro->font();
        f.setBold(true);
        ro->setFont(f);
    }
    m->addWidget(label(QStringLiteral("정 산 액"), edt_Use_Amt), row, 0);
    m->addWidget(edt_Use_Amt, row++, 1);
    m->addWidget(label(QStringLiteral("결 재 액"), edt_Pay_Amt), row, 0);
    m->addWidget(edt_Pay_Amt, row++, 1);
    m->setRowStretch(row, 1);
    m->setColumnMinimumWidth(1, 130);
    root->addWidget(pan_Master);

    // Right: one panel per Hint.
    pan_Detail = new platform::Panel;
    pan_Detail->setObjectName(QStringLiteral("pan_Detail"));
    pan_Detail->setFrameShape(QFrame::StyledPanel);
    auto *d = new QVBoxLayout(pan_Detail);
    d->setContentsMargins(6, 6, 6, 6);
    root->addWidget(pan_Detail, 1);

    const auto panel = [&](const QString &name, const QString &hint) {
        auto *p = new platform::Panel;
        p->setObjectName(name);
        p->setProperty("Hint", hint);
        d->addWidget(p, 1);
        return p;
    };

    // Card panel.
    pan_Card = panel(QStringLiteral("pan_Card"), QStringLiteral("카드"));
    auto *c = new QGridLayout(pan_Card);
    c->setContentsMargins(0, 0, 0, 0);
    lbl_Card_Title = panelTitle(QStringLiteral("lbl_Card_Title"), kCardTitle, QColor(0x00, 0x00, 0x80));
    c->addWidget(lbl_Card_Title, 0, 0, 1, 4);
    edt_Card_Amt = numEdit(QStringLiteral("edt_Card_Amt"), 0, 8);
    edt_Card_No = textEdit(QStringLiteral("edt_Card_No"), 1, 100);
    edt_Card_Vallid = maskEdit(QStringLiteral("edt_Card_Vallid"), -1, kExpiryMask);
    edt_Card_Agree_No = textEdit(QStringLiteral("edt_Card_Agree_No"), -1, 8);
    edt_Card_Halbu = numEdit(QStringLiteral("edt_Card_Halbu"), 3, 2);
    edt_Card_Vallid->setReadOnly(true);
    edt_Card_Agree_No->setReadOnly(true);
    place(c, 1, 0, QStringLiteral("금     액"), edt_Card_Amt);
    place(c, 2, 0, QStringLiteral("카드번호"), edt_Card_No, 3);
    place(c, 3, 0, QStringLiteral("유효기간"), edt_Card_Vallid);
    place(c, 3, 2, QStringLiteral("승인번호"), edt_Card_Agree_No);
    place(c, 4, 0, QStringLiteral("할부기간"), edt_Card_Halbu);
    pnl_Card_Caption = new QLabel(kReadCard);
    pnl_Card_Caption->setObjectName(QStringLiteral("pnl_Card_Caption"));
    pnl_Card_Caption->setAlignment(Qt::AlignCenter);
    pnl_Card_Caption->setAutoFillBackground(true);
    {
        QPalette pal = pnl_Card_Caption->palette();
        pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
        pal.setColor(QPalette::WindowText, Qt::white);
        pnl_Card_Caption->setPalette(pal);
        QFont f = pnl_Card_Caption->font();
        f.setBold(true);
        pnl_Card_Caption->setFont(f);
    }
    pnl_Card_Caption->setMinimumHeight(24);
    pnl_Card_Caption->hide();
    c->addWidget(pnl_Card_Caption, 5, 0, 1, 4);
    rgr_Card = new platform::Grid;
    rgr_Card->setObjectName(QStringLiteral("rgr_Card"));
    rgr_Card->setColumns(cardColumns());
    {
        platform::GridOptions o = rgr_Card->options();
        o.rowSelect = true;
        rgr_Card->setOptions(o);
    }
    c->addWidget(rgr_Card, 6, 0, 1, 4);
    c->setRowStretch(6, 1);
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);
    bbt_Card = new QPushButton(QStringLiteral("카드추가"), pan_Card);
    bbt_Card->setObjectName(QStringLiteral("bbt_Card"));
    bbt_Card->hide();
    bbt_Card_Canedl = new QPushButton(QStringLiteral("카드취소"), pan_Card);
    bbt_Card_Canedl->setObjectName(QStringLiteral("bbt_Card_Canedl"));
    bbt_Card_Canedl->hide();

    // Manual card panel.
    pan_Easy = panel(QStringLiteral("pan_Easy"), QStringLiteral("카드대체"));
    auto *e = new QGridLayout(pan_Easy);
    e->setContentsMargins(0, 0, 0, 0);
    lbl_Easy_Title = panelTitle(QStringLiteral("lbl_Easy_Title"), kEasyTitle, QColor(0x80, 0x00, 0x00));
    e->addWidget(lbl_Easy_Title, 0, 0, 1, 4);
    edt_Easy_Amt = numEdit(QStringLiteral("edt_Easy_Amt"), 0, 11);
    edt_Easy_No = textEdit(QStringLiteral("edt_Easy_No"), 1, 100);
    edt_Easy_Valid = maskEdit(QStringLiteral("edt_Easy_Valid"), 2, kExpiryMask);
    edt_Easy_Halbu = numEdit(QStringLiteral("edt_Easy_Halbu"), 3, 2);
    edt_Easy_Agree_No = textEdit(QStringLiteral("edt_Easy_Agree_No"), 4, 8);
    edt_Agree_Date = maskEdit(QStringLiteral("edt_Agree_Date"), 5, kDateMask);
    place(e, 1, 0, QStringLiteral("금      액"), edt_Easy_Amt);
    place(e, 2, 0, QStringLiteral("카드번호"), edt_Easy_No, 3);
    place(e, 3, 0, QStringLiteral("유효기간"), edt_Easy_Valid);
    place(e, 3, 2, QStringLiteral("할부기간"), edt_Easy_Halbu);
    place(e, 4, 0, QStringLiteral("승인번호"), edt_Easy_Agree_No);
    place(e, 4, 2, QStringLiteral("승인일자"), edt_Agree_Date);
    rgr_Easy = new platform::Grid;
    rgr_Easy->setObjectName(QStringLiteral("rgr_Easy"));
    rgr_Easy->setColumns(cardColumns());
    e->addWidget(rgr_Easy, 5, 0, 1, 4);
    e->setRowStretch(5, 1);
    e->setColumnStretch(1, 1);
    e->setColumnStretch(3, 1);
    bbt_Easy = new QPushButton(QStringLiteral("추가"), pan_Easy);
    bbt_Easy->setObjectName(QStringLiteral("bbt_Easy"));
    bbt_Easy->hide();

    // Voucher and credit panels: laid out, never opened (their fields are disabled).
    pan_Goods = panel(QStringLiteral("pan_Goods"), QStringLiteral("상품권"));
    pan_Hubul = panel(QStringLiteral("pan_Hubul"), QStringLiteral("외상"));

    // Bank panel.
    pan_Bank = panel(QStringLiteral("pan_Bank"), QStringLiteral("예금"));
    auto *b = new QVBoxLayout(pan_Bank);
    lbl_Bank = new QLabel(QStringLiteral("예금(계좌이체) 입금액을 왼쪽 예금 칸에 입력합니다."));
    lbl_Bank->setObjectName(QStringLiteral("lbl_Bank"));
    lbl_Bank->setWordWrap(true);
    b->addWidget(lbl_Bank);
    b->addStretch(1);
    d->addStretch(0);

    bindButton(bbt_Card, [this] { bbt_CardClick(); });
    bindButton(bbt_Easy, [this] { bbt_EasyClick(); });
    bindButton(bbt_Card_Canedl, [this] { bbt_Card_CanedlClick(); });
    connect(rgr_Card, &platform::Grid::cellClicked, this,
            [this](int r, int) { runHandler([this, r] { rgr_CardClick(r); }); });

    for (QWidget *w : QList<QWidget *>{msk_Sale_Date} + m_payFields +
                          QList<QWidget *>{edt_Card_Amt, edt_Card_No, edt_Card_Vallid, edt_Card_Agree_No,
                                           edt_Card_Halbu, edt_Easy_Amt, edt_Easy_No, edt_Easy_Valid,
                                           edt_Easy_Halbu, edt_Easy_Agree_No, edt_Agree_Date})
        w->installEventFilter(this);
    QWidget::setTabOrder(msk_Sale_Date, edt_Cash);
    for (int i = 0; i + 1 < m_payFields.size(); ++i)
        QWidget::setTabOrder(m_payFields[i], m_payFields[i + 1]);
    QWidget *prev = edt_Pre_Accept;
    for (QWidget *w : QList<QWidget *>{edt_Card_Amt, edt_Card_No, edt_Card_Vallid, edt_Card_Agree_No, edt_Card_Halbu,
                                       edt_Easy_Amt, edt_Easy_No, edt_Easy_Valid, edt_Easy_Halbu,
                                       edt_Easy_Agree_No, edt_Agree_Date}) {
        QWidget::setTabOrder(prev, w);
        prev = w;
    }
    // Read-only fields are grey from the start, as they are after a visit.
    for (QWidget *ro : {static_cast<QWidget *>(edt_Card), static_cast<QWidget *>(edt_Easy)})
        SetFocusColor(ro, platform::colors::clWhite());
    showDetailFor(edt_Cash);
    resize(800, 470);
}

// --- Opening, focus --------------------------------------------------------

void TfrmFDH010::FormShow() {
    syncHolds();
    if (!m_cardRows.isEmpty() || !m_easyRows.isEmpty()) {
        // Shown again: what was entered stays as it is.
        listOpenApprovals();
        return;
    }
    offerPayKinds();
    msk_Sale_Date->setValue(SaleDate.isEmpty() ? app::TodayYmd() : SaleDate);
    if (edt_Agree_Date->value().isEmpty())
        edt_Agree_Date->setValue(msk_Sale_Date->value());
    recomputePaid();
    edt_Cash->setFocus();
    listOpenApprovals();
}

void TfrmFDH010::offerPayKinds() {
    // A deposit is money received: no charge to the group, no transfer of
    // the deposit itself. At the counter a charge to the group would settle
    // nothing. The save refuses them too.
    const PaymentPurpose purpose = paymentPurpose();
    const bool deposit = purpose == PaymentPurpose::Deposit;
    const bool settlement = purpose == PaymentPurpose::Settlement;
    const struct {
        platform::TwNumEdit *field;
        bool offered;
    } kinds[] = {{edt_Group_Hubul, !deposit && !settlement}, {edt_Pre_Accept, !deposit}};
    for (const auto &k : kinds) {
        k.field->setEnabled(k.offered);
        if (!k.offered)
            k.field->setValue(0);
        if (auto *l = findChild<QLabel *>(QStringLiteral("lbl") + k.field->objectName().mid(3)))
            l->setEnabled(k.offered);
    }
}

void TfrmFDH010::showDetailFor(QWidget *payField) {
    const QString hint = payField->property("Hint").toString();
    if (!payField->property("Hint").isValid())
        return;   // 단체후불, 선수금대체: the right side stays as it is
    for (platform::Panel *p : {pan_Card, pan_Easy, pan_Goods, pan_Hubul, pan_Bank})
        p->setVisible(p->property("Hint").toString() == hint);
}

void TfrmFDH010::edtEnter(QWidget *control) {
    app::TfrmZZH000::edtEnter(control);
    if (m_payFields.contains(control))
        showDetailFor(control);
    if (control == edt_Card_No) {
        if (m_showingRow)
            clearCardPanel();
        pnl_Card_Caption->setText(kReadCard);
        pnl_Card_Caption->show();
        edt_Card_No->selectAll();
    } else if (control == edt_Easy_No) {
        edt_Easy_No->selectAll();
    }
}

void TfrmFDH010::edtExit(QWidget *control) {
    app::TfrmZZH000::edtExit(control);
    if (control == edt_Card_No)
        takeCardNumber(false);
    else if (control == edt_Easy_No)
        takeEasyNumber(false);
    recomputePaid();
}

// --- Keys ------------------------------------------------------------------

bool TfrmFDH010::eventFilter(QObject *watched, QEvent *event) {
    if (m_dropInput) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
    if (event->type() != QEvent::KeyPress || watched == qApp)
        return app::TfrmZZH000::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    auto *k = static_cast<QKeyEvent *>(event);
    if (!w || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    bool taken = false;
    runHandler([&] {
        if (w->parentWidget() == pan_Easy)
            taken = edt_Easy_AmtKeyPress(w, k->key());
        else if (w == edt_Card_Vallid)
            taken = edt_Card_VallidKeyDown(k->key());
        else if (w == edt_Card_Agree_No)
            taken = edt_Card_Agree_NoKeyDown(k->key());
        else
            taken = edt_Key_Down(w, k->key());
    });
    return taken;
}

void TfrmFDH010::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (focusWidget() == bbtOK)
            bbtOK->click();
        return;
    }
    app::TfrmZZH000::keyPressEvent(event);
}

bool TfrmFDH010::edt_Key_Down(QWidget *control, int key) {
    if (key == Qt::Key_Right) {
        if (control == edt_Card) {
            edt_Card_Amt->setFocus();
            return true;
        }
        if (control == edt_Easy) {
            edt_Easy_Amt->setFocus();
            return true;
        }
        return false;
    }
    if (!isEnter(key))
        return false;
    if (control == edt_Pre_Accept) {
        bbtOK->setFocus();
    } else if (control == edt_Card) {
        // The card field leads into its own panel, never into the manual
        // one: a card is charged only through the approval below.
        edt_Card_Amt->setFocus();
    } else if (control == msk_Sale_Date) {
        edt_Cash->setFocus();
    } else if (control == edt_Card_Amt) {
        edt_Card_No->setFocus();
    } else if (control == edt_Card_No) {
        takeCardNumber(true);
    } else if (control == edt_Card_Halbu) {
        requestApproval();
    } else {
        Next_Focus(control);
    }
    return true;
}

bool TfrmFDH010::edt_Card_VallidKeyDown(int key) {
    if (!isEnter(key))
        return false;
    edt_Card_Agree_No->setFocus();
    return true;
}

bool TfrmFDH010::edt_Card_Agree_NoKeyDown(int key) {
    if (!isEnter(key))
        return false;
    edt_Card_Halbu->setFocus();
    return true;
}

bool TfrmFDH010::edt_Easy_AmtKeyPress(QWidget *control, int key) {
    if (!isEnter(key))
        return false;
    if (control == edt_Agree_Date)
        bbt_Easy->click();
    else if (control == edt_Easy_No)
        takeEasyNumber(true);
    else
        Next_Focus(control);
    return true;
}

void TfrmFDH010::Next_Focus(QWidget *control) {
    const QVariant tag = control->property("Tag");
    if (!tag.isValid() || !control->parentWidget())
        return;
    const int next = tag.toInt() + 1;
    for (QWidget *w : control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w == control || !w->property("Tag").isValid() || w->property("Tag").toInt() != next)
            continue;
        if (qobject_cast<QLineEdit *>(w) && w->isEnabled())
            w->setFocus();
        return;
    }
}

// --- Card numbers ----------------------------------------------------------

void TfrmFDH010::takeCardNumber(bool moveFocus) {
    // A reader may send the track's sentinels with it; they are no part of
    // the card and never reach the server, the grid or the journal.
    const QString text = platform::withoutTrackSentinels(edt_Card_No->text());
    if (text == m_cardNoShown && !text.isEmpty()) {
        if (moveFocus)
            (m_cardKeyInMode ? static_cast<QWidget *>(edt_Card_Vallid) : edt_Card_Halbu)->setFocus();
        return;
    }
    wipe(m_cardSwipe);
    wipe(m_cardKeyed);
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        // A swipe of track 2: number "=" YYMM and the rest.
        m_cardSwipe = text;
        m_cardKeyInMode = false;
        edt_Card_Vallid->setValue(text.mid(eq + 1, 4));
        edt_Card_Vallid->setReadOnly(true);
        edt_Card_Agree_No->setReadOnly(true);
        m_cardNoShown = platform::maskCardNumber(text);
        edt_Card_No->setText(m_cardNoShown);
        pnl_Card_Caption->hide();
        if (moveFocus)
            edt_Card_Halbu->setFocus();
    } else {
        m_cardKeyInMode = true;
        m_cardKeyed = text;
        m_cardNoShown = text.isEmpty() ? QString() : platform::maskCardNumber(text);
        edt_Card_No->setText(m_cardNoShown);
        edt_Card_Vallid->setReadOnly(false);
        edt_Card_Agree_No->setReadOnly(false);
        pnl_Card_Caption->setText(kKeyIn);
        pnl_Card_Caption->show();
        if (moveFocus)
            edt_Card_Vallid->setFocus();
    }
}

void TfrmFDH010::takeEasyNumber(bool moveFocus) {
    const QString text = platform::withoutTrackSentinels(edt_Easy_No->text());
    if (text == m_easyNoShown && !text.isEmpty()) {
        if (moveFocus)
            Next_Focus(edt_Easy_No);
        return;
    }
    wipe(m_easyKeyed);
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    m_easyKeyed = eq >= 0 ? text.left(eq) : text;
    m_easyNoShown = m_easyKeyed.isEmpty() ? QString() : platform::maskCardNumber(m_easyKeyed);
    edt_Easy_No->setText(m_easyNoShown);
    if (eq >= 0) {
        edt_Easy_Valid->setValue(text.mid(eq + 1, 4));
        if (moveFocus)
            edt_Easy_Halbu->setFocus();
    } else if (moveFocus) {
        Next_Focus(edt_Easy_No);
    }
}

// --- Card approval ---------------------------------------------------------

QString TfrmFDH010::terminalId() const {
    db::Query q(app::Db(), QStringLiteral("SELECT CARD_TID FROM JA010DT WHERE UPJANG_CODE = :u AND POS_NO = :p"));
    q.setParam(QStringLiteral("u"), UpjangCode).setParam(QStringLiteral("p"), kPosNo);
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("CARD_TID"));
}

QString TfrmFDH010::saleDateText() const { return msk_Sale_Date->value(); }

bool TfrmFDH010::checkSaleDate() {
    if (app::IsYmdDate(saleDateText()))
        return true;
    platform::ErrorBox(kDateWrong);
    msk_Sale_Date->setFocus();
    return false;
}

void TfrmFDH010::dropInputTypedMeanwhile() {
    // Keys and clicks that arrived while the exchange blocked the dialog are
    // thrown away: they were aimed at a state that is gone.
    m_dropInput = true;
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(this);
    m_dropInput = false;
}

bool TfrmFDH010::ApproveCard(const QString &saleDate, const QString &cardText, bool keyIn, bool approval,
                             int halbuMonth, qint64 amount, const QString &orgAgreeNo) {
    if (m_exchanging)
        return false;
    db::Connection &c = app::Db();
    const qint64 seq = NextBillNo(c, saleDate, UpjangCode, kPosNo);
    const QString tid = terminalId();
    TKVCard &k = *m_card;
    k.ResetMessages();
    k.setUpjangCode(QStringLiteral("60"));
    k.setUpjangSeq(QStringLiteral("01"));
    k.setSaleDate(saleDate);
    k.setSeqNo1(int(qMin<qint64>(seq, 9999)));
    k.setSeqNo2(1);
    k.setTerminalID(tid);
    k.setSaleAmt(amount);
    k.setApproval(approval);
    k.setKeyIn(keyIn);
    k.setCardTrack2(cardText);
    k.setHalbuMonth(halbuMonth);
    k.setOrgAgreeNo(orgAgreeNo);
    m_pendingJournalNo = 0;
    if (approval) {
        // No approval leaves without a record: the entry is committed as
        // pending once the connection stands, before the request is sent.
        PendingApproval pending;
        pending.eventNo = EventNo;
        pending.saleDate = saleDate;
        pending.upjangCode = UpjangCode;
        pending.cardText = platform::maskCardNumber(cardText);
        pending.halbuMonth = halbuMonth;
        pending.amount = amount;
        pending.terminalId = tid;
        pending.empNo = app::Running().LoginEmpNo;
        pending.ip = app::Running().LocalIp;
        pending.purpose = paymentPurpose();
        k.setBeforeSend([this, pending](QString *note) {
            try {
                m_pendingJournalNo = RecordPendingApproval(app::Db(), pending);
                // This dialog's own while the answer is awaited: no other
                // window takes it for a request whose workstation died.
                syncHolds();
                return true;
            } catch (const db::CommitOutcomeUnknown &u) {
                // Perhaps recorded: it is listed as unknown next time, and
                // nothing was charged, the request never having left.
                *note = u.message() + QStringLiteral("\r\n") + kNotRequested;
                return false;
            } catch (const db::DbError &) {
                *note = kPendingNotRecorded;
                return false;
            }
        });
    } else {
        k.setBeforeSend(nullptr);
    }
    m_exchanging = true;
    bool granted = k.RequestApproval();
    m_exchanging = false;
    k.setBeforeSend(nullptr);
    dropInputTypedMeanwhile();
    QString whyNotOurs;
    if (granted && approval) {
        // A grant is booked only when it can be this request's: its number
        // must stand nowhere yet. One that stands elsewhere answers another
        // request (or repeats one); this request's outcome is then unknown.
        // It is never cancelled here: the number is another charge's.
        bool unreadable = false;
        const QString agreeNo = k.AgreeNo();
        const QString holder = approvalHolder(agreeNo, &unreadable);
        if (k.AnsweredFromMemory()) {
            // Nothing was sent: the earlier grant came back from memory.
            if (!holder.isEmpty()) {
                platform::ErrorBox(kDuplicate.arg(agreeNo, holder));
                syncHolds();
                return false;
            }
        } else if (!holder.isEmpty() || unreadable) {
            // The card client's note is as short as the answer's; the clerk
            // hears the whole of it.
            whyNotOurs = unreadable ? kAnswerUnchecked.arg(agreeNo) : kAnswerNotOurs.arg(agreeNo, holder);
            k.DiscardAnswer("DUPL", kAnswerNotOursNote);
            granted = false;
        }
    }
    bool unknownKept = false;
    if (!granted && m_pendingJournalNo > 0) {
        // Refused, or no whole answer: the outcome is known only to the server.
        // An entry whose answer cannot be written stays pending, which the
        // next dialog lists as unknown too.
        const ApprovalOutcome outcome = k.OutcomeUnknown() ? ApprovalOutcome::Unknown : ApprovalOutcome::Refused;
        try {
            RecordApprovalOutcome(app::Db(), m_pendingJournalNo, outcome, k.ErrCode(), QString(), QString(), QString(),
                                  app::Running().LoginEmpNo, app::Running().LocalIp);
        } catch (const db::DbError &) {
        }
        unknownKept = outcome == ApprovalOutcome::Unknown;
        m_pendingJournalNo = 0;
    }
    if (!granted) {
        QString text = whyNotOurs.isEmpty() ? k.Note() : whyNotOurs;
        if (k.OutcomeUnknown())
            text += QStringLiteral("\r\n") + k.OutcomeWarning();
        if (unknownKept)
            text += QStringLiteral("\r\n") + kUnknownKept;
        syncHolds();
        platform::ErrorBox(text);
        return false;
    }
    // The answer's text fields are read as they stand in the message, blanks
    // and all; what is kept of them is trimmed.
    m_answer = Answer{k.AgreeNo(),
                      k.CompCode().trimmed(),
                      k.CompName().trimmed(),
                      k.BalgupsaCode().trimmed(),
                      k.BalgupsaName().trimmed(),
                      k.KamaengNo().trimmed(),
                      k.AgreeDate()};
    return true;
}

QString TfrmFDH010::approvalHolder(const QString &agreeNo, bool *unreadable) const {
    *unreadable = false;
    for (int i = 0; i < m_cardRows.size(); ++i)
        if (m_cardRows[i].agreeNo == agreeNo)
            return kOwnRow.arg(i + 1);
    try {
        return ApprovalNumberHolder(app::Db(), agreeNo, m_pendingJournalNo);
    } catch (const db::DbError &) {
        *unreadable = true;
        return QString();
    }
}

void TfrmFDH010::requestApproval() {
    if (m_showingRow) {
        // A clicked row is shown for reading; a new approval needs a new card.
        clearCardPanel();
        edt_Card_No->setFocus();
        return;
    }
    if (!checkSaleDate())
        return;
    const QString saleDate = saleDateText();
    QString cardText;
    bool keyIn = false;
    if (!m_cardSwipe.isEmpty()) {
        cardText = m_cardSwipe;
    } else {
        const QString yymm = edt_Card_Vallid->value();
        if (!validKeyIn(m_cardKeyed, yymm, saleDate)) {
            platform::ErrorBox(kCardWrong);
            (m_cardKeyed.isEmpty() ? static_cast<QWidget *>(edt_Card_No) : edt_Card_Vallid)->setFocus();
            return;
        }
        cardText = m_cardKeyed + QLatin1Char('=') + yymm;
        keyIn = true;
    }
    const qint64 amountAsked = edt_Card_Amt->value();
    if (amountAsked > 0) {
        // A request of this card and amount whose answer was lost may have
        // charged it: the clerk decides before it is asked again.
        QList<JournalEntry> unknown;
        try {
            unknown = UnknownApprovalsOfCard(app::Db(), cardText, amountAsked);
        } catch (const db::DbError &) {
            // A journal that cannot be read cannot take the pending entry
            // either: the request below is refused before it is sent.
        }
        if (!unknown.isEmpty()) {
            QStringList lines;
            for (const JournalEntry &e : unknown)
                lines << entryLine(e);
            if (!platform::ConfirmYesNo(kAskRepeat.arg(lines.join(QStringLiteral("\r\n"))))) {
                wipe(cardText);
                return;
            }
        }
    }
    pnl_Card_Caption->setText(kRequesting);
    pnl_Card_Caption->show();
    pnl_Card_Caption->repaint();
    const int halbu = int(edt_Card_Halbu->value());
    const qint64 amount = edt_Card_Amt->value();
    const bool granted = ApproveCard(saleDate, cardText, keyIn, true, halbu, amount, QString());
    pnl_Card_Caption->hide();
    if (!granted) {
        wipe(cardText);
        return;
    }
    FDH010CardRow row;
    row.amount = amount;
    row.cardText = cardText;
    row.keyIn = keyIn;
    row.halbuMonth = halbu;
    const qsizetype eq = cardText.indexOf(QLatin1Char('='));
    row.validThru = cardText.mid(eq + 1, 4);
    row.agreeNo = m_answer.agreeNo;
    row.compCode = m_answer.compCode;
    row.compName = m_answer.compName;
    row.balgupsaCode = m_answer.balgupsaCode;
    row.balgupsaName = m_answer.balgupsaName;
    row.kamaengNo = m_answer.kamaengNo;
    row.agreeDate = m_answer.agreeDate;
    wipe(cardText);
    recordApproval(std::move(row));
}

void TfrmFDH010::recordApproval(FDH010CardRow row) {
    GrantedApproval a;
    a.eventNo = EventNo;
    a.saleDate = saleDateText();
    a.upjangCode = UpjangCode;
    a.cardText = row.cardNumber();
    a.halbuMonth = row.halbuMonth;
    a.agreeNo = row.agreeNo;
    a.agreeDate = row.agreeDate;
    a.amount = row.amount;
    a.terminalId = terminalId();
    a.kamaengNo = row.kamaengNo;
    a.empNo = app::Running().LoginEmpNo;
    a.ip = app::Running().LocalIp;
    a.purpose = paymentPurpose();
    const qint64 pending = m_pendingJournalNo;
    m_pendingJournalNo = 0;
    try {
        if (pending > 0) {
            RecordApprovalOutcome(app::Db(), pending, ApprovalOutcome::Granted, QStringLiteral("0000"), a.agreeNo,
                                  a.agreeDate, a.kamaengNo, a.empNo, a.ip);
            row.journalNo = pending;
        } else {
            // Answered from memory (a quick repeat): no request was sent.
            row.journalNo = RecordGrantedApproval(app::Db(), a);
        }
    } catch (const db::DbError &err) {
        // Not in the books: not charged either. An answer whose record cannot
        // be told stored is cancelled too, and its entry then marked
        // cancelled when it was stored after all.
        const bool unknown = dynamic_cast<const db::CommitOutcomeUnknown *>(&err) != nullptr;
        const bool cancelled = ApproveCard(a.saleDate, row.cardText, row.keyIn, false, row.halbuMonth, row.amount,
                                           row.agreeNo);
        const qint64 entry = pending > 0 ? pending : 0;
        if (unknown && cancelled && entry > 0) {
            try {
                RecordCancelledApproval(app::Db(), entry, a.empNo, a.ip, m_answer.agreeNo);
            } catch (const db::DbError &) {
                // Not stored as granted: it stays pending and is asked about.
            }
        }
        QString text = cancelled ? kJournalCancelled : kJournalNotCancelled.arg(row.agreeNo);
        if (unknown)
            text = err.message() + QStringLiteral("\r\n") +
                   (cancelled ? kUnknownCancelled : kUnknownNotCancelled.arg(row.agreeNo));
        syncHolds();
        platform::ErrorBox(text);
        wipe(row.cardText);
        return;
    }
    m_cardRows << row;
    syncHolds();
    bbt_Card->click();
}

void TfrmFDH010::bbt_CardClick() {
    // The row was recorded by the approval; here it joins the grid and the
    // panel is emptied for the next card.
    refillCardGrid();
    clearCardPanel();
    recomputeCardTotals();
    edt_Card->setFocus();
}

void TfrmFDH010::refillCardGrid() { fillCardGrid(rgr_Card, m_cardRows, false); }

void TfrmFDH010::refillEasyGrid() { fillCardGrid(rgr_Easy, m_easyRows, true); }

void TfrmFDH010::clearCardPanel() {
    edt_Card_Amt->setValue(0);
    edt_Card_Halbu->setValue(0);
    edt_Card_No->clear();
    edt_Card_Vallid->clear();
    edt_Card_Agree_No->clear();
    edt_Card_Vallid->setReadOnly(true);
    edt_Card_Agree_No->setReadOnly(true);
    wipe(m_cardSwipe);
    wipe(m_cardKeyed);
    m_cardKeyInMode = false;
    m_cardNoShown.clear();
    m_showingRow = false;
}

void TfrmFDH010::clearEasyPanel() {
    edt_Easy_Amt->setValue(0);
    edt_Easy_Halbu->setValue(0);
    edt_Easy_No->clear();
    edt_Easy_Valid->clear();
    edt_Easy_Agree_No->clear();
    wipe(m_easyKeyed);
    m_easyNoShown.clear();
    m_easyJournalNo = 0;
    m_easyEntry = JournalEntry();
    syncHolds();
}

void TfrmFDH010::recomputeCardTotals() {
    qint64 card = 0, easy = 0;
    for (const FDH010CardRow &r : std::as_const(m_cardRows))
        card = app::money::addChecked(card, r.amount);
    for (const FDH010CardRow &r : std::as_const(m_easyRows))
        easy = app::money::addChecked(easy, r.amount);
    edt_Card->setValue(card);
    edt_Easy->setValue(easy);
    recomputePaid();
}

void TfrmFDH010::recomputePaid() {
    qint64 total = 0;
    for (QWidget *w : std::as_const(m_payFields))
        total = app::money::addChecked(total, static_cast<platform::TwNumEdit *>(w)->value());
    edt_Pay_Amt->setValue(total);
}

void TfrmFDH010::bbt_EasyClick() {
    takeEasyNumber(false);
    const qint64 amount = edt_Easy_Amt->value();
    const QString valid = edt_Easy_Valid->value();
    const QString agreeNo = edt_Easy_Agree_No->text().trimmed();
    if (amount > 0 && !valid.isEmpty() && !agreeNo.isEmpty() && !m_easyKeyed.isEmpty()) {
        FDH010CardRow row;
        row.amount = amount;
        row.cardText = m_easyKeyed;
        row.halbuMonth = int(edt_Easy_Halbu->value());
        row.validThru = valid;
        row.agreeNo = agreeNo;
        row.agreeDate = edt_Agree_Date->value();
        // The charge whose answer was lost stays with its journal entry
        // whatever is typed over it; the row is the entry's or none. A row
        // typed in without it is looked for in the journal first: an
        // approval the journal holds is booked only through its entry.
        if ((m_easyJournalNo == 0 && !linkHandRowToJournal(row)) ||
            (m_easyJournalNo > 0 && !takeInTheEntry(row))) {
            recomputeCardTotals();
            return;
        }
        m_easyRows << row;
        refillEasyGrid();
        clearEasyPanel();
    }
    recomputeCardTotals();
    edt_Easy->setFocus();
}

bool TfrmFDH010::takeInTheEntry(FDH010CardRow &row) {
    const JournalEntry &e = m_easyEntry;
    // The entry is one charge of its amount on its card: a row of another
    // amount or card would leave the charge unbooked and be a charge of
    // its own. It is asked about, naming the entry; nothing is added.
    const bool sameAmount = row.amount == e.amount;
    const bool sameCard = platform::maskCardNumber(m_easyKeyed) == e.cardNo;
    if (!sameAmount || !sameCard) {
        const QString differs = !sameAmount ? QStringLiteral("금액 %1원").arg(money(row.amount))
                                            : QStringLiteral("카드 %1").arg(platform::maskCardNumber(m_easyKeyed));
        if (platform::ConfirmYesNo(
                kTakeInDiffers.arg(differs, JournalEntryText(e.journalNo) + QStringLiteral("\r\n") + entryLine(e)))) {
            // Left out of this payment: the entry is offered again. The
            // number typed for it stays its own here: a row typed again
            // with it is the entry's.
            m_excluded.insert(e.journalNo, row.agreeNo.trimmed());
            clearEasyPanel();
            edt_Easy_Amt->setFocus();
        } else {
            takeInAsManualRow(e, /*keepTyped=*/true);
        }
        return false;
    }
    db::Connection &c = app::Db();
    QString seen = e.takenDate;
    try {
        // Another clerk who took the entry in since it was offered here is
        // named before this one books it too.
        const TakenIn now = TakeInOf(c, e.journalNo);
        if (now.taken() && now.date != seen) {
            if (!platform::ConfirmYesNo(TakenInText(e.journalNo, now) + QStringLiteral("\r\n") + kAskTakeInTaken))
                return false;
            seen = now.date;
        }
        // The terminal's number goes to the entry now, so that a payment
        // never saved leaves it to be taken in again with that number.
        RecordTakeIn(c, e.journalNo, journalPayment(), row.agreeNo, row.agreeDate, row.halbuMonth,
                     app::Running().LoginEmpNo, app::Running().LocalIp, seen);
    } catch (const db::CommitOutcomeUnknown &u) {
        platform::ErrorBox(u.message() + QStringLiteral("\r\n") + kTakeInUnknown);
        return false;
    } catch (const db::DbError &err) {
        platform::ErrorBox(kTakeInNotRecorded.arg(err.message()));
        return false;
    }
    row.journalNo = e.journalNo;
    m_easyJournalNo = 0;
    return true;
}

bool TfrmFDH010::linkHandRowToJournal(FDH010CardRow &row) {
    db::Connection &c = app::Db();
    const QString agreeNo = row.agreeNo.trimmed();
    QList<JournalEntry> found;
    QSet<qint64> heldElsewhere;
    try {
        found = EntriesOfHandApproval(c, m_easyKeyed, agreeNo);
        QList<qint64> numbers;
        for (const JournalEntry &e : std::as_const(found))
            numbers << e.journalNo;
        heldElsewhere = EntriesHeld(c, numbers);
    } catch (const db::DbError &err) {
        platform::ErrorBox(kJournalUnread +
                           (err.userText().isEmpty() ? QString() : QStringLiteral("\r\n") + err.userText()));
        return false;
    }
    QList<qint64> mine;
    for (const FDH010CardRow &r : std::as_const(m_cardRows))
        mine << r.journalNo;
    for (const FDH010CardRow &r : std::as_const(m_easyRows))
        mine << r.journalNo;
    const JournalPayment here = journalPayment();
    const auto linkTo = [&](JournalEntry e) {
        // Taken in as the entry offered at opening would be: its amount and
        // card are asked, and a clerk who took it in elsewhere is named.
        e.takenDate.clear();
        m_easyJournalNo = e.journalNo;
        m_easyEntry = e;
        syncHolds();
        return takeInTheEntry(row);
    };
    // The number is the entry's (as booked, taken in, or typed for it
    // before it was left out here).
    for (const JournalEntry &e : std::as_const(found)) {
        const bool sameNumber = !agreeNo.isEmpty() &&
                                (e.agreeNo == agreeNo || m_excluded.value(e.journalNo) == agreeNo);
        if (!sameNumber)
            continue;
        if (mine.contains(e.journalNo)) {
            platform::ErrorBox(kHandRowTwice.arg(agreeNo));
            return false;
        }
        const bool takeable = e.status == QLatin1String("O") && e.resolvedKind == QLatin1String("Y") &&
                              EntryBelongsTo(e, here) && !heldElsewhere.contains(e.journalNo);
        if (takeable)
            return linkTo(e);
        QString where = entryLine(e);
        if (heldElsewhere.contains(e.journalNo))
            where += QStringLiteral("\r\n") + kHandRowHeld;
        else if (!EntryBelongsTo(e, here))
            where = EntryElsewhereNote(e) + QStringLiteral("\r\n") + where;
        platform::ErrorBox(kHandRowIsEntry.arg(agreeNo, JournalEntryText(e.journalNo), where));
        return false;
    }
    // A charge of this card and payment whose number is not known yet: the
    // clerk says whether the row is it.
    for (const JournalEntry &e : std::as_const(found)) {
        if (!EntryBelongsTo(e, here) || heldElsewhere.contains(e.journalNo) || mine.contains(e.journalNo) ||
            !e.agreeNo.isEmpty())
            continue;
        const bool unknown = e.status == QLatin1String("U");
        const bool charged = e.status == QLatin1String("O") && e.resolvedKind == QLatin1String("Y");
        if (!unknown && !charged)
            continue;
        if (!platform::ConfirmYesNo((unknown ? kAskHandRowUnknown : kAskHandRowCharged).arg(entryLine(e), agreeNo)))
            continue;
        if (unknown) {
            try {
                ResolveUnknownApproval(c, e.journalNo, true, app::Running().LoginEmpNo, app::Running().LocalIp, here);
            } catch (const db::DbError &err) {
                tellJournalNotWritten(err, e.journalNo);
                return false;
            }
        }
        return linkTo(e);
    }
    return true;
}

QWidget *TfrmFDH010::manualPanelMissing() const {
    const bool amount = edt_Easy_Amt->value() > 0;
    const bool number = !edt_Easy_No->text().trimmed().isEmpty();
    const bool valid = !edt_Easy_Valid->value().isEmpty();
    const bool agreeNo = !edt_Easy_Agree_No->text().trimmed().isEmpty();
    if (!(amount || number || valid || agreeNo) || (amount && number && valid && agreeNo))
        return nullptr;   // untouched, or whole and waiting for Enter in the approval date
    if (!amount)
        return edt_Easy_Amt;
    if (!number)
        return edt_Easy_No;
    if (!valid)
        return edt_Easy_Valid;
    return edt_Easy_Agree_No;
}

bool TfrmFDH010::refuseHalfFilledManualPanel() {
    QWidget *missing = manualPanelMissing();
    if (!missing)
        return false;
    const QString name = missing == edt_Easy_Amt     ? QStringLiteral("금액")
                         : missing == edt_Easy_No    ? QStringLiteral("카드번호")
                         : missing == edt_Easy_Valid ? QStringLiteral("유효기간")
                                                     : QStringLiteral("승인번호");
    platform::InfoBox(kManualMissing.arg(name));
    showDetailFor(edt_Easy);
    missing->setFocus();
    return true;
}

void TfrmFDH010::bbt_GoodsClick() {
    // Vouchers are not offered in this dialog.
    app::silentAbort();
}

void TfrmFDH010::bbt_Card_CanedlClick() { app::guardButton(bbt_Card_Canedl); }

void TfrmFDH010::rgr_CardClick(int row) {
    if (row < 0 || row >= m_cardRows.size())
        return;
    // Shown for reading: the swipe text stays out of the panel, so Enter in
    // the instalment field cannot charge the card again.
    clearCardPanel();
    const FDH010CardRow &r = m_cardRows[row];
    edt_Card_Amt->setValue(r.amount);
    edt_Card_No->setText(platform::maskCardNumber(r.cardNumber()));
    edt_Card_Vallid->setValue(r.validThru);
    edt_Card_Halbu->setValue(r.halbuMonth);
    edt_Card_Agree_No->setText(r.agreeNo);
    m_cardNoShown = edt_Card_No->text();
    m_showingRow = true;
}

// --- OK --------------------------------------------------------------------

PaymentDraft TfrmFDH010::draft() const {
    PaymentDraft d;
    d.eventNo = EventNo;
    d.memberNo = MemberNo;
    d.upjangCode = UpjangCode;
    d.billNo = app::StrToInt64Safe(BillNo);
    d.purpose = paymentPurpose();
    d.saleDate = saleDateText();
    d.saleLines = SaleLines;
    d.cash = edt_Cash->value();
    const auto payment = [](const FDH010CardRow &r) {
        CardPayment p;
        p.amount = r.amount;
        p.cardNo = r.cardNumber();
        p.halbuMonth = r.halbuMonth;
        p.validThru = r.validThru;
        p.agreeNo = r.agreeNo;
        p.companyCode = r.compCode;
        p.companyName = r.compName;
        p.issueCode = r.balgupsaCode;
        p.issueName = r.balgupsaName;
        p.joinNo = r.kamaengNo;
        p.agreeDate = r.agreeDate;
        p.journalNo = r.journalNo;
        return p;
    };
    for (const FDH010CardRow &r : m_cardRows)
        d.cards << payment(r);
    for (const FDH010CardRow &r : m_easyRows)
        d.manualCards << payment(r);
    d.bank = edt_Bank->value();
    d.groupHubul = edt_Group_Hubul->value();
    d.preAccept = edt_Pre_Accept->value();
    d.empNo = app::Running().LoginEmpNo;
    d.ip = app::Running().LocalIp;
    return d;
}

void TfrmFDH010::bbtOKClick() {
    app::guardButton(bbtOK);
    if (!checkSaleDate())
        return;
    recomputeCardTotals();
    if (edt_Pay_Amt->value() == 0) {
        platform::InfoBox(kNothingPaid);
        edt_Cash->setFocus();
        return;
    }
    // An amount typed into a card panel but never approved or added.
    if (edt_Card_Amt->value() > 0 && !m_showingRow) {
        platform::InfoBox(kCardPending);
        showDetailFor(edt_Card);   // OK pressed from another pay field hid the card panel
        edt_Card_Halbu->setFocus();
        return;
    }
    if (refuseHalfFilledManualPanel())
        return;
    if (edt_Easy_Amt->value() > 0) {
        platform::InfoBox(kEasyPending);
        showDetailFor(edt_Easy);
        edt_Agree_Date->setFocus();
        return;
    }
    if (Purpose != PaymentPurpose::Deposit && edt_Use_Amt->value() != edt_Pay_Amt->value()) {
        platform::ErrorBox(kNotEqual);
        edt_Cash->setFocus();
        return;
    }
    if (!platform::ConfirmYesNo(kAskSave) || !saveAndAccept())
        return;
    if (Purpose != PaymentPurpose::Deposit) {
        const QString error = PrintSettlementReceipt(app::Db(), EventNo);
        if (!error.isEmpty())
            platform::ErrorBox(error);
    }
}

bool TfrmFDH010::saveAndAccept() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PaymentResult r = SavePayment(app::Db(), draft());
    QApplication::restoreOverrideCursor();
    if (!r.saved) {
        platform::ErrorBox(r.message + cardsLeftChargedText(r));
        // Perhaps stored: no second payment before the bill was looked at,
        // and no card of it cancelled on leaving. The caller reads it back
        // once the dialog is closed (SaveResult).
        if (r.outcomeUnknown) {
            bbtOK->setEnabled(false);
            m_outcomeUnknown = true;
            SaveResult = r;
        }
        return false;
    }
    BillNoUsed = r.billNo;
    SaveResult = r;
    for (FDH010CardRow &row : m_cardRows)
        wipe(row.cardText);   // saved: nothing is left to cancel
    platform::InfoBox(r.message);
    m_leaving = true;
    app::TfrmZZH000::bbtOKClick();
    return true;
}

QString TfrmFDH010::cardsLeftChargedText(const PaymentResult &r) const {
    if (r.saved || r.outcomeUnknown || m_cardRows.isEmpty())
        return QString();
    // The event closed or cancelled since the dialog opened (another
    // workstation): this payment can never be stored, and the cards it
    // charged stand at the card company until cancelled here.
    QString refusal;
    try {
        refusal = EventMoneyRefusal(app::Db(), EventNo);
    } catch (const db::DbError &) {
        return QString();   // the failure told is the save's own
    }
    if (refusal.isEmpty())
        return QString();
    return QStringLiteral("\r\n\r\n이 결재는 저장할 수 없습니다. 승인된 카드를 이 화면에서 취소해 주십시오.\r\n") +
           howToCancelCards() + QStringLiteral("\r\n승인번호: ") + openAgreeNos().join(QStringLiteral(", "));
}

QString TfrmFDH010::howToCancelCards() const {
    return QStringLiteral("종료(F12)를 누르고 \"승인된 카드를 자동 취소하시겠습니까\"에 예를 누르십시오.");
}

// --- Close -----------------------------------------------------------------

QStringList TfrmFDH010::openAgreeNos() const {
    QStringList out;
    for (const FDH010CardRow &r : m_cardRows)
        out << r.agreeNo;
    return out;
}

bool TfrmFDH010::cancelRow(int row) {
    FDH010CardRow &r = m_cardRows[row];
    if (!ApproveCard(saleDateText(), r.cardText, r.keyIn, false, r.halbuMonth, r.amount, r.agreeNo)) {
        m_cancelFailed = true;
        return false;
    }
    try {
        RecordCancelledApproval(app::Db(), r.journalNo, app::Running().LoginEmpNo, app::Running().LocalIp,
                                m_answer.agreeNo);
    } catch (const db::CommitOutcomeUnknown &u) {
        platform::ErrorBox(kCancelUnknown.arg(r.agreeNo) + QStringLiteral("\r\n") + u.message());
    } catch (const db::DbError &) {
        // Returned to the guest; the open entry is listed next time.
        platform::ErrorBox(kCancelNotRecorded.arg(r.agreeNo));
    }
    wipe(r.cardText);
    m_cardRows.removeAt(row);
    syncHolds();
    return true;
}

void TfrmFDH010::runCloseRule() {
    if (m_cardRows.isEmpty()) {
        leave();
        return;
    }
    // The bill may be stored with these cards: cancelling them could refund
    // a stored payment. They stay open in the journal (asked about on the
    // next opening unless the stored bill settled them).
    if (m_outcomeUnknown) {
        platform::InfoBox(kUnknownKeepsCards.arg(openAgreeNos().join(QStringLiteral(", "))));
        leave();
        return;
    }
    if (platform::ConfirmYesNo(kAskCancel)) {
        for (int i = 0; i < m_cardRows.size();)
            if (!cancelRow(i))
                ++i;
        refillCardGrid();
        recomputeCardTotals();
        if (m_cardRows.isEmpty()) {
            leave();
            return;
        }
        platform::InfoBox(notCancelledText(openAgreeNos()));
        return;
    }
    // Without the server the clerk is not held here: the approvals stay
    // open in the journal and are asked about on the next opening.
    if (m_cancelFailed && confirmLeaveOpen())
        leave();
}

QString TfrmFDH010::notCancelledText(const QStringList &agreeNos) {
    return kNotCancelled + QStringLiteral("\r\n승인번호: ") + agreeNos.join(QStringLiteral(", "));
}

bool TfrmFDH010::confirmLeaveOpen() const {
    return platform::ConfirmYesNo(notCancelledText(openAgreeNos()) + QStringLiteral("\r\n") + kLeaveOpen);
}

void TfrmFDH010::leave() {
    m_leaving = true;
    QDialog::reject();
}

void TfrmFDH010::bbtCloseClick() {
    app::guardButton(bbtClose);
    runCloseRule();
}

void TfrmFDH010::reject() {
    if (m_leaving) {
        QDialog::reject();
        return;
    }
    runHandler([this] { runCloseRule(); });
}

// --- Approvals left open ---------------------------------------------------

void TfrmFDH010::syncHolds() {
    QSet<qint64> want;
    if (isVisible() || m_exchanging) {
        want << m_pendingJournalNo << m_easyJournalNo;
        for (const QList<FDH010CardRow> *rows : {&m_cardRows, &m_easyRows})
            for (const FDH010CardRow &r : *rows)
                want << r.journalNo;
        want.remove(0);
    }
    if (want == m_held || !app::HasDb())
        return;
    db::Connection &c = app::Db();
    for (const qint64 n : m_held - want)
        ReleaseEntry(c, n);
    for (const qint64 n : want - m_held)
        HoldEntry(c, n);
    m_held = want;
}

void TfrmFDH010::done(int r) {
    QDialog::done(r);
    // Closed: what it showed is left to the next dialog.
    syncHolds();
}

PaymentPurpose TfrmFDH010::paymentPurpose() const { return Purpose; }

JournalPayment TfrmFDH010::journalPayment() const { return JournalPayment{EventNo.trimmed(), paymentPurpose()}; }

void TfrmFDH010::takeInAsManualRow(const JournalEntry &e, bool keepTyped) {
    // The charge stands at the card server without an answer here: it is
    // entered as a card approved elsewhere, with the terminal's approval
    // number, and the save marks the entry saved with this bill. Its
    // amount and card are the entry's (keepTyped: what the clerk typed in
    // the other fields stays).
    if (!keepTyped)
        clearEasyPanel();
    m_easyJournalNo = e.journalNo;
    m_easyEntry = e;
    edt_Easy_Amt->setValue(e.amount);
    wipe(m_easyKeyed);
    m_easyKeyed = e.cardNo;
    m_easyNoShown = e.cardNo;
    edt_Easy_No->setText(e.cardNo);
    if (!keepTyped) {
        // Typed at a take-in whose payment was never saved.
        edt_Easy_Halbu->setValue(e.halbuMonth);
        edt_Easy_Agree_No->setText(e.agreeNo);
        if (!e.agreeDate.isEmpty())
            edt_Agree_Date->setValue(e.agreeDate);
    }
    syncHolds();
    showDetailFor(edt_Easy);
    (keepTyped ? static_cast<QWidget *>(edt_Easy_Amt) : edt_Easy_Valid)->setFocus();
}

void TfrmFDH010::listOpenApprovals() {
    db::Connection &c = app::Db();
    const QString ip = app::Running().LocalIp;
    const QString emp = app::Running().LoginEmpNo;
    const JournalPayment here = journalPayment();
    // Requests whose answer never came back: this workstation's, and those
    // of the outlet's other workstations once no exchange can still be
    // under way. Each is asked about on its own; one left unchecked stays.
    const CardTimeLimits limits = m_card->timeLimits();
    const qint64 longest = (limits.connect + limits.write + limits.read).count() / 1000 + 60;
    const QString staleBefore = app::DbNow().addSecs(-longest).toString(QStringLiteral("yyyyMMddHHmmss"));
    QList<qint64> own;   // a dialog shown again keeps its own rows
    for (const FDH010CardRow &r : std::as_const(m_cardRows))
        own << r.journalNo;
    for (const FDH010CardRow &r : std::as_const(m_easyRows))
        own << r.journalNo;
    if (m_easyJournalNo > 0)
        own << m_easyJournalNo;
    const ApprovalsToAsk found = ApprovalsForPayment(c, here, UpjangCode, ip, staleBefore, own);
    const bool mayTakeIn = takesPayment() && !m_askingOnly;

    // Another contract's (or another kind of payment's) entries are named
    // and left to the dialog of their own payment.
    if (!found.elsewhere.isEmpty()) {
        QStringList lines;
        for (const JournalEntry &e : found.elsewhere)
            lines << EntryElsewhereNote(e) + QStringLiteral("\r\n") + entryLine(e);
        platform::InfoBox(kElsewhere + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")));
    }

    for (const JournalEntry &e : found.unknown) {
        const QString head = kUnknownEntry + QStringLiteral("\r\n") + entryLine(e) + QStringLiteral("\r\n");
        if (!platform::ConfirmYesNo(head + kAskChecked))
            continue;
        const bool charged = platform::ConfirmYesNo(head + kAskCharged);
        try {
            ResolveUnknownApproval(c, e.journalNo, charged, emp, ip, here);
            if (charged && platform::ConfirmYesNo(head + kAskTerminal))
                RecordCancelledAtTerminal(c, e.journalNo, emp, ip, here);
            else if (charged && mayTakeIn && m_easyJournalNo == 0 && platform::ConfirmYesNo(head + kAskTakeIn))
                takeInAsManualRow(e);
        } catch (const db::DbError &err) {
            tellJournalNotWritten(err, e.journalNo);
        }
    }

    // Charges found after a lost answer that no saved payment holds (not
    // taken in yet, or taken in by a dialog that never saved): into this
    // payment, with the approval number typed then, or cancelled at the
    // terminal; else they stay for the next dialog.
    for (const JournalEntry &e : found.chargedUnsaved) {
        QString head = kChargedUnsaved + QStringLiteral("\r\n") + entryLine(e) + QStringLiteral("\r\n");
        if (!e.agreeNo.isEmpty())
            head += QStringLiteral("승인번호 %1\r\n").arg(e.agreeNo);
        // Taken in by a clerk whose payment is not saved (yet): he is named.
        if (!e.takenDate.isEmpty())
            head += TakenInText(e.journalNo, TakenIn{e.takenEmpNo, e.takenDate}) + QStringLiteral("\r\n");
        try {
            if (mayTakeIn && m_easyJournalNo == 0 &&
                platform::ConfirmYesNo(head + (e.agreeNo.isEmpty() ? kAskTakeIn : kAskTakeInAgain)))
                takeInAsManualRow(e);
            else if (platform::ConfirmYesNo(head + kAskTerminal))
                RecordCancelledAtTerminal(c, e.journalNo, emp, ip, here);
        } catch (const db::DbError &err) {
            tellJournalNotWritten(err, e.journalNo);
        }
    }

    // Granted approvals of this workstation left open.
    if (found.openOfWorkstation.isEmpty())
        return;
    QStringList lines;
    for (const JournalEntry &e : found.openOfWorkstation)
        lines << QStringLiteral("승인번호 %1  카드 %2  금액 %3원").arg(e.agreeNo, e.cardNo, money(e.amount));
    if (!platform::ConfirmYesNo(kOpenEntries + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) +
                                QStringLiteral("\r\n") + kAskTerminal))
        return;
    for (const JournalEntry &e : found.openOfWorkstation) {
        try {
            RecordCancelledAtTerminal(c, e.journalNo, emp, ip, here);
        } catch (const db::DbError &err) {
            tellJournalNotWritten(err, e.journalNo);
        }
    }
}

void TfrmFDH010::tellJournalNotWritten(const db::DbError &err, qint64 journalNo) {
    // Resolved, saved or cancelled meanwhile elsewhere: the procedure's
    // refusal. Nothing is left to do here, and the clerk hears what became
    // of the entry and who did it, not silence.
    if (dynamic_cast<const db::ProcedureError *>(&err)) {
        QString state;
        try {
            state = journalNo > 0 ? EntryStateText(app::Db(), journalNo) : err.message();
        } catch (const db::DbError &) {
            state = err.message();
        }
        platform::InfoBox(kDoneElsewhere + QStringLiteral("\r\n") + state);
        return;
    }
    // Perhaps written: the sentence names the entry to look at.
    if (dynamic_cast<const db::CommitOutcomeUnknown *>(&err)) {
        platform::InfoBox(err.message());
        return;
    }
    platform::ErrorBox(kJournalNotWritten + (err.userText().isEmpty() ? QString() : QStringLiteral("\r\n") + err.userText()));
}

bool TfrmFDH010::AskAboutOpenApprovals() {
    // Nothing is paid here: a charge found is resolved or cancelled at the
    // terminal, never taken in.
    m_askingOnly = true;
    listOpenApprovals();
    m_askingOnly = false;
    return true;
}

} // namespace settlement
