/*
 * Runs a sales-entry screen for leased and other outlets. A search on date, outlet and event loads
 * the stored sale lines into RealGrid1, and the side panel edits the current line through an
 * app::RowEditor that ties panel fields to grid columns. A new line gets a provisional bill number
 * and stays unstored until Save stores it (leased mode) or the payment dialog does (other mode).
 * Stored lines are only removed, and each removed one is copied into the hidden RemovedLinesGrid
 * marked "D". Saves and removals whose commit outcome is unknown are remembered in m_unsure and
 * m_unsureRemoval and read back before the next save, payment or removal, so that a line is not
 * stored twice.
 */
#include "outlet_sales/fci010_sales_entry.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/db_error.h"
#include "db/query.h"
#include "outlet_sales/fci010_sales_store.h"
#include "platform/grid/grid.h"
#include "platform/pay_codes.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/event_refusal.h"
#include "settlement/fdh010_payment_dialog.h"
#include "settlement/payment_save.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace outlet_sales {

namespace fci010_detail {

namespace cols = platform::cols;

// The captions of the two modes are shared by the radio buttons and the Pan_Message banner, so
// both show the same words for a mode.
const QString kLeasedCaption = QStringLiteral("임   대");
const QString kOtherCaption = QStringLiteral("기   타");
const QString kNoQuantity = QStringLiteral("판매수량이 없습니다! 결재할 내역이 없습니다.");
const QString kTooLarge = QStringLiteral("금액이 너무 큽니다.");
const QString kSaved = QStringLiteral("자료를 정상적으로 저장했습니다.");
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다");
const QString kAskRemove = QStringLiteral("선택된 매출건을 삭제 합니다.");

// The "…" button beside a code field. NoFocus keeps Tab moving from edit to edit, and F1 in the
// edit reaches the same lookup through edt_KeyPress.
QPushButton *lookupButton(const char *name, QWidget *parent) {
    auto *b = new QPushButton(QStringLiteral("…"), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

platform::TwLabel *nameLabel(const char *name, int width, QWidget *parent) {
    auto *l = new platform::TwLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setLineBorder(true);
    l->setMinimumWidth(width);
    return l;
}

// A code field limited to maxBytes, with a fixed pixel width. Both panels use 4 for outlet codes
// and 10 for event and group numbers.
platform::TwEdit *codeEdit(const char *name, int maxBytes, int width, QWidget *parent) {
    auto *e = new platform::TwEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxBytes(maxBytes);
    e->setFixedWidth(width);
    return e;
}

// Number fields refuse negatives. digits caps their length: 8 for the price field, 4 for quantity,
// 12 for the list price and 18 for the amount.
platform::TwNumEdit *numberEdit(const char *name, int digits, QWidget *parent) {
    auto *e = new platform::TwNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAllowNegative(false);
    e->setMaxDigits(digits);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

platform::TwNumLabel *amountLabel(const char *name, QWidget *parent) {
    auto *l = new platform::TwNumLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

// Stores in the "hint" property the grid column title that a field mirrors; the two pay buttons
// get "Y" here instead.
void setHint(QWidget *w, const QString &hint) { w->setProperty("hint", hint); }

QLabel *caption(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setMinimumWidth(64);
    return l;
}

// Each line on two levels: 연회번호, 연회명, 일자, 영업장, 단체번호 and 단체명
// over 판매구분, 메뉴코드, 메뉴, 단가, 수량 and 판매금액, with 결재 on the
// lower level of a place of its own (a pair is as wide as its upper column).
QList<platform::GridColumn> lineColumns() {
    // hidden keeps a column in each row's cells without showing it. upper and lower both join the
    // "라인" group, and lower adds the second level. The titles here are the same strings as
    // kSaleLineTitles, in the same order. bbtAddClick and reloadLines rely on that, because they
    // pass row values keyed by title, and the c-prefixed indices follow this cell order.
    const auto hidden = [](platform::GridColumn c) { return c.withHidden(); };
    const auto upper = [](platform::GridColumn c) { return c.withGroup(QStringLiteral("라인")); };
    const auto lower = [](platform::GridColumn c) { return c.withGroup(QStringLiteral("라인")).withLowerLine(); };
    return {
        upper(cols::Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 86)),
        upper(cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 110)),
        upper(cols::Date(QStringLiteral("SALE_DATE"), QStringLiteral("일자"), 100)),
        hidden(cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"), 50)),
        upper(cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장"), 80)),
        hidden(cols::Integer(QStringLiteral("BILL_NO"), QStringLiteral("전표번호"), 50)),
        hidden(cols::Integer(QStringLiteral("BILL_SEQ"), QStringLiteral("순번"), 40)),
        upper(cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 86)),
        upper(cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 90)),
        lower(cols::Text(QStringLiteral("SALE_YN"), QStringLiteral("판매구분"), 52).withAlign(Qt::AlignCenter)),
        lower(cols::Text(QStringLiteral("MENU_CODE"), QStringLiteral("메뉴코드"), 66)),
        lower(cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("메뉴"), 100)),
        lower(cols::Money(QStringLiteral("UNIT_AMT"), QStringLiteral("단가"), 72).withFormat(QStringLiteral("0,"))),
        lower(cols::Money(QStringLiteral("SALE_QTY"), QStringLiteral("수량"), 44).withFormat(QStringLiteral("0,"))),
        lower(cols::Money(QStringLiteral("PAN_AMT"), QStringLiteral("판매금액"), 84).withFormat(QStringLiteral("0,"))),
        lower(cols::Text(QStringLiteral("PAY_CODE"), QStringLiteral("결재"), 60).withAlign(Qt::AlignCenter)),
        hidden(cols::Text(QStringLiteral("REMARKS"), QStringLiteral("비고"), 80)),
        hidden(cols::Text(QStringLiteral("TAX_YN"), QStringLiteral("Tex_YN"), 30)),
        hidden(cols::Text(QStringLiteral("TAX_CALCU_CODE"), QStringLiteral("Tex_Calcu_Code"), 30)),
        hidden(cols::Integer(QStringLiteral("MENU_UNIT_AMT"), QStringLiteral("Unit_Amt"), 60)),
    };
}

// Menu facts for one outlet and menu code. found stays false when either code is empty or no
// JB010MS row matches; the strings then stay empty and listPrice stays 0.
struct MenuData {
    QString name, taxYn, taxCalcuCode;
    qint64 listPrice = 0;
    bool found = false;
};

MenuData menuOf(const QString &upjang, const QString &menu) {
    MenuData m;
    if (upjang.isEmpty() || menu.isEmpty())
        return m;
    db::Query q(app::Db(), QStringLiteral("SELECT MENU_NAME, TAX_YN, TAX_CALCU_CODE, UNIT_AMT FROM JB010MS "
                                          "WHERE UPJANG_CODE = :u AND MENU_CODE = :m"));
    q.setParam(QStringLiteral("u"), upjang);
    q.setParam(QStringLiteral("m"), menu);
    q.open();
    if (q.eof())
        return m;
    m.found = true;
    m.name = q.str(QStringLiteral("MENU_NAME"));
    m.taxYn = q.str(QStringLiteral("TAX_YN"));
    m.taxCalcuCode = q.str(QStringLiteral("TAX_CALCU_CODE"));
    m.listPrice = q.int64(QStringLiteral("UNIT_AMT"));
    return m;
}

// Runs a one-column query whose result is aliased "name", with the trimmed value bound to :param.
// A blank value returns an empty string without querying, and no match also returns empty.
// bbtSearchClick relies on that empty label to reject an unknown code.
QString nameOf(const QString &sql, const QString &value) {
    if (value.trimmed().isEmpty())
        return QString();
    db::Query q(app::Db(), sql);
    q.setParam(QStringLiteral("param"), value.trimmed());
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("name"));
}

const QString kEventNameSql = QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param");
const QString kUpjangNameSql = QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param");
const QString kMemberNameSql = QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param");
// Despite the alias, this returns the event's MEMBER_NO, so its result fills a group number rather
// than a name.
const QString kEventMemberSql = QStringLiteral("SELECT MEMBER_NO AS name FROM FA010MS WHERE EVENT_NO = :param");

// The hourglass for the length of a scope.
class BusyCursor {
public:
    // Override cursors stack in QApplication, so each BusyCursor restores the one it set when its
    // scope ends, including a scope left by an exception. Copying is deleted so that no second
    // restore happens.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Gives a weekday label only for a valid YYYYMMDD value. A half-typed date therefore leaves the
// label blank, and bbtSearchClick treats a blank label as a bad date.
QString weekdayOf(const QString &ymd) {
    if (!app::IsYmdDate(ymd))
        return QString();
    return app::WeekdayNameDb(ymd);
}

} // namespace fci010_detail

using namespace fci010_detail;

// The column titles in grid order, with STATUS last. The c-prefixed constants index this array,
// and the RowEditor keys are its first eleven entries, 연회번호 through 메뉴코드.
const QString TfrmFCI010::kSaleLineTitles[] = {
    QStringLiteral("연회번호"), QStringLiteral("연회명"),   QStringLiteral("일자"),     QStringLiteral("영업장코드"),
    QStringLiteral("영업장"),   QStringLiteral("전표번호"), QStringLiteral("순번"),     QStringLiteral("단체번호"),
    QStringLiteral("단체명"),   QStringLiteral("판매구분"), QStringLiteral("메뉴코드"), QStringLiteral("메뉴"),
    QStringLiteral("단가"),     QStringLiteral("수량"),     QStringLiteral("판매금액"), QStringLiteral("결재"),
    QStringLiteral("비고"),     QStringLiteral("Tex_YN"),   QStringLiteral("Tex_Calcu_Code"),
    QStringLiteral("Unit_Amt"), QStringLiteral("STATUS")};

// Delegates to the main constructor with a value-initialized Profile.
TfrmFCI010::TfrmFCI010(QWidget *parent) : TfrmFCI010(Profile{}, parent) {}

TfrmFCI010::TfrmFCI010(Profile profile, QWidget *parent) : app::TfrmFZI010(parent), m_profile(profile) {
    setObjectName(QStringLiteral("frmFCI010"));
    setWindowTitle(QStringLiteral("기타업장(임대업장포함) 매출등록"));
    // buildLayout must run before bindLookups and the rules below, since they use the widget
    // pointers it creates.
    buildLayout();
    bindLookups();

    // The line editor's own panel of the line's date, outlet, event and
    // group is never edited; the payment panel belongs to "기   타".
    markNotOffered(pan_Item1);
    // m_other is set only by a search, so the payment panel follows the mode last searched rather
    // than the radio button as it stands now. The sale date, by contrast, follows the radio button
    // at once.
    enableOnlyWhen(pan_Pay, [this] { return m_other; });
    readOnlyWhen(msk_Sale_Date, [this] { return rdo_Other->isChecked(); });
    // Save while more was sold than paid.
    enableOnlyWhen(bbtSave, [this] { return wlbl_Tot_Amt->value() > wlbl_Paid_Amt->value(); });
    readOnlyAlways(edt_Unit_Amt);
    readOnlyAlways(edt_Use_Amt_Tot);
    // A stored line is what its bill holds (paid, or charged to the group):
    // none of its fields changes on screen; it is removed, never edited.
    const auto storedLine = [this] {
        // r >= 0 covers an empty grid, where currentRow is negative and no line counts as stored.
        // showCurrentLine and setTotals call applyModeRules, so these conditions are read again on
        // each row or totals change.
        const int r = RealGrid1->currentRow();
        return r >= 0 && isStored(r);
    };
    for (QWidget *w : std::initializer_list<QWidget *>{cmb_Sale_YN, edt_Menu_Code, bbt_Menu_Code, edt_Sale_Amt,
                                                       edt_Sale_Cnt, Memo1, cmb_Pay_Code})
        readOnlyWhen(w, storedLine);
}

void TfrmFCI010::buildSearchConditions() {
    // Two rows: the date, outlet and event; then the mode.
    auto *box = new QWidget(panSearch);
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    g->addWidget(caption(QStringLiteral("* 매출일자"), box), 0, 0);
    msk_Sale_Date = new platform::TwMaskEdit(box);
    msk_Sale_Date->setObjectName(QStringLiteral("msk_Sale_Date"));
    msk_Sale_Date->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    msk_Sale_Date->setFixedWidth(84);
    g->addWidget(msk_Sale_Date, 0, 1);
    wlbl_Sale_Date_Name = nameLabel("wlbl_Sale_Date_Name", 24, box);
    g->addWidget(wlbl_Sale_Date_Name, 0, 2);

    g->addWidget(caption(QStringLiteral("* 영 업 장"), box), 0, 3);
    edt_Upjang_Code = codeEdit("edt_Upjang_Code", 4, 46, box);
    g->addWidget(edt_Upjang_Code, 0, 4);
    bbt_Upjang_Code = lookupButton("bbt_Upjang_Code", box);
    g->addWidget(bbt_Upjang_Code, 0, 5);
    wlbl_Upjang_Name = nameLabel("wlbl_Upjang_Name", 120, box);
    g->addWidget(wlbl_Upjang_Name, 0, 6);

    g->addWidget(caption(QStringLiteral("* 연회번호"), box), 0, 7);
    edt_Event = codeEdit("edt_Event", 10, 84, box);
    g->addWidget(edt_Event, 0, 8);
    bbt_Event = lookupButton("bbt_Event", box);
    g->addWidget(bbt_Event, 0, 9);
    wlbl_Event = nameLabel("wlbl_Event", 180, box);
    g->addWidget(wlbl_Event, 0, 10);

    rdo_Upjang_Gubun = new QGroupBox(box);
    rdo_Upjang_Gubun->setObjectName(QStringLiteral("rdo_Upjang_Gubun"));
    rdo_Upjang_Gubun->setFlat(true);
    auto *radios = new QHBoxLayout(rdo_Upjang_Gubun);
    radios->setContentsMargins(0, 0, 0, 0);
    rdo_Leased = new QRadioButton(kLeasedCaption, rdo_Upjang_Gubun);
    rdo_Leased->setObjectName(QStringLiteral("rdo_Leased"));
    rdo_Other = new QRadioButton(kOtherCaption, rdo_Upjang_Gubun);
    rdo_Other->setObjectName(QStringLiteral("rdo_Other"));
    radios->addWidget(rdo_Leased);
    radios->addWidget(rdo_Other);
    radios->addStretch(1);
    rdo_Leased->setChecked(true);
    g->addWidget(caption(QStringLiteral("업장선택"), box), 1, 0);
    g->addWidget(rdo_Upjang_Gubun, 1, 1, 1, 2);

    chk_DirectYN = new QCheckBox(QStringLiteral("직영영업장"), box);
    chk_DirectYN->setObjectName(QStringLiteral("chk_DirectYN"));
    // With byStaffNumber set, the direct-outlet box is hidden and the staff-number edit takes its
    // cells in row 1. The outlet code also becomes read-only and its lookup button is hidden,
    // which in turn turns off F1 for that field in edt_KeyPress.
    chk_DirectYN->setHidden(m_profile.byStaffNumber);
    g->addWidget(chk_DirectYN, 1, 4, 1, 3);
    if (m_profile.byStaffNumber) {
        // The outlet follows the tenant's staff number.
        g->addWidget(caption(QStringLiteral("* 임대사번"), box), 1, 3);
        auto *staff = new QHBoxLayout;
        edtGUBUN = codeEdit("edtGUBUN", 8, 84, box);
        edtGUBUN->setKoreanInput(true);
        edtGUBUN->setAlignment(Qt::AlignCenter);
        staff->addWidget(edtGUBUN);
        wlbNAME = nameLabel("wlbNAME", 80, box);
        staff->addWidget(wlbNAME, 1);
        g->addLayout(staff, 1, 4, 1, 3);
        readOnlyAlways(edt_Upjang_Code);
        bbt_Upjang_Code->setHidden(true);
        QWidget::setTabOrder(rdo_Other, edtGUBUN);
    }

    // The bill choice is never shown; FormShow sets it to "1" on each show.
    cmb_Bill_No = new platform::TwCombo(box);
    cmb_Bill_No->setObjectName(QStringLiteral("cmb_Bill_No"));
    cmb_Bill_No->addCode(QStringLiteral("0"), QStringLiteral("신규"));
    cmb_Bill_No->addCode(QStringLiteral("1"), QStringLiteral("전체"));
    cmb_Bill_No->setHidden(true);
    g->addWidget(cmb_Bill_No, 1, 8);
    addSearchField(box);
    searchLayout()->addStretch(1);
    panSearch->setFixedHeight(60);
    searchLayout()->setContentsMargins(6, 4, 6, 4);

    // Other outlets sell today only.
    connect(rdo_Other, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            msk_Sale_Date->setValue(app::TodayYmd());
        applyModeRules();
    });
}

void TfrmFCI010::buildLayout() {
    buildSearchConditions();

    auto *row = new QHBoxLayout(panMain);
    row->setContentsMargins(2, 2, 2, 2);
    // RealGrid1 holds the lines on screen. RemovedLinesGrid is never shown; it collects the stored
    // lines removed in this search, with an extra STATUS column set to "D".
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);
    RemovedLinesGrid = new platform::Grid(panMain);
    RemovedLinesGrid->setObjectName(QStringLiteral("RemovedLinesGrid"));
    RemovedLinesGrid->setHidden(true);
    Panel1 = new platform::Panel(panMain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(318);
    row->addWidget(Panel1);
    buildEditor(Panel1);

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtDelete = app::makeBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });
    // The keys the two captions name (a disabled button refuses its key too).
    addHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), QKeySequence(Qt::Key_F4), [this] { bbtAddClick(); });
    addHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), QKeySequence(Qt::Key_F9),
              [this] { bbtDeleteClick(); });
    bindButton(bbt_Pay, [this] { bbt_PayClick(); });
    bindButton(bbt_Pay_Back, [this] { bbt_Pay_BackClick(); });

    QList<platform::GridColumn> removed = lineColumns();
    removed.append(cols::Text(QStringLiteral("STATUS"), QStringLiteral("STATUS"), 20));
    RemovedLinesGrid->setColumns(removed);

    // The RowEditor ties each listed field to a line column, loads and adds rows, and tracks each
    // row's state. The eleven keys are the titles given as the line's key, and currentKeyOk and
    // keyOk check them later.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .fields = {msk_Sale, edt_Upjang, wlbl_Upjang, edt_Event_No, wlbl_Event_Name, edt_Group_No,
                          wlbl_Group_Name, wlbl_Bill_No, wlbl_Seq_No, cmb_Sale_YN, edt_Menu_Code, wlbl_Menu_Name,
                          edt_Sale_Amt, edt_Sale_Cnt, edt_Use_Amt_Tot, Memo1},
               .columns = lineColumns(),
               .keys = {kSaleLineTitles[0], kSaleLineTitles[1], kSaleLineTitles[2], kSaleLineTitles[3],
                        kSaleLineTitles[4], kSaleLineTitles[5], kSaleLineTitles[6], kSaleLineTitles[7],
                        kSaleLineTitles[8], kSaleLineTitles[9], kSaleLineTitles[10]},
               .procedure = QStringLiteral("PR_FC010MS_01"),
               // 결재 of a stored line: its bill's pay codes as stored.
               .derive = [this](QStringList &cells) {
                   // derive fills 결재 of each loaded line from m_billPayCodes, using its bill
                   // number. A bill with no entry shows a single space, which showCurrentLine
                   // treats as neither cash nor group charge. For this reason loadStoredLines
                   // reads the pay codes before loading the lines.
                   cells[cPayCode] = m_billPayCodes.value(app::StrToInt64Safe(cells.value(cBillNo)),
                                                          QStringLiteral(" "));
               }});
    connect(RealGrid1, &platform::Grid::rowChanged, this, [this](int) { showCurrentLine(); });
    // Only the current row is painted in a fixed green with black text, which marks the line the
    // side panel shows.
    connect(RealGrid1, &platform::Grid::drawCell, this, [this](int r, int, platform::CellStyle &style) {
        if (r == RealGrid1->currentRow()) {
            style.background = QColor(191, 225, 206);
            style.foreground = Qt::black;
        }
    });
    // Totals are summed only when the row may be left, so a refused exit leaves them as they were.
    connect(RealGrid1, &platform::Grid::rowExit, this, [this](int, bool &allow) {
        if (allow)
            sumLineAmounts();
    });
}

void TfrmFCI010::buildEditor(QWidget *host) {
    auto *v = new QVBoxLayout(host);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    // Shows the mode of the last search. It starts with the leased caption, and bbtSearchClick
    // sets it again on each search.
    Pan_Message = new QLabel(kLeasedCaption, host);
    Pan_Message->setObjectName(QStringLiteral("Pan_Message"));
    Pan_Message->setAlignment(Qt::AlignCenter);
    Pan_Message->setFrameShape(QFrame::Panel);
    Pan_Message->setFrameShadow(QFrame::Raised);
    Pan_Message->setMinimumHeight(24);
    QFont f = Pan_Message->font();
    f.setBold(true);
    Pan_Message->setFont(f);
    v->addWidget(Pan_Message);

    // Each panel is added under the previous ones in the host's column, and the lambda returns its
    // grid layout for the caller to fill.
    const auto panel = [&](const char *name) {
        auto *p = new platform::Panel(host);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameShape(QFrame::StyledPanel);
        auto *g = new QGridLayout(p);
        g->setContentsMargins(4, 3, 4, 3);
        g->setHorizontalSpacing(3);
        g->setVerticalSpacing(2);
        v->addWidget(p);
        return std::pair{p, g};
    };

    // The line's date, outlet, event and group.
    auto [p1, g1] = panel("pan_Item1");
    pan_Item1 = p1;
    g1->addWidget(caption(QStringLiteral("* 매출일자"), p1), 0, 0);
    msk_Sale = new platform::TwMaskEdit(p1);
    msk_Sale->setObjectName(QStringLiteral("msk_Sale"));
    msk_Sale->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    msk_Sale->setFixedWidth(84);
    // Each hint names the kSaleLineTitles entry that its field mirrors.
    setHint(msk_Sale, kSaleLineTitles[cSaleDate]);
    g1->addWidget(msk_Sale, 0, 1, 1, 2);
    wlbl_Sale = nameLabel("wlbl_Sale", 24, p1);
    g1->addWidget(wlbl_Sale, 0, 3);
    const auto codeRow = [&](int r, const QString &cap, platform::TwEdit *&edit, const char *editName, int bytes,
                             int width, QPushButton *&button, const char *buttonName, platform::TwLabel *&label,
                             const char *labelName, const QString &hint, const QString &labelHint) {
        g1->addWidget(caption(cap, p1), r, 0);
        edit = codeEdit(editName, bytes, width, p1);
        setHint(edit, hint);
        g1->addWidget(edit, r, 1);
        button = lookupButton(buttonName, p1);
        g1->addWidget(button, r, 2);
        label = nameLabel(labelName, 100, p1);
        setHint(label, labelHint);
        g1->addWidget(label, r, 3);
    };
    // The byte limits match the search fields: 4 for the outlet code, 10 for event and group
    // numbers.
    codeRow(1, QStringLiteral("* 영 업 장"), edt_Upjang, "edt_Upjang", 4, 60, bbt_Upjang, "bbt_Upjang", wlbl_Upjang,
            "wlbl_Upjang", kSaleLineTitles[cUpjangCode], kSaleLineTitles[cUpjangName]);
    codeRow(2, QStringLiteral("* 연회번호"), edt_Event_No, "edt_Event_No", 10, 84, bbt_Event_No, "bbt_Event_No",
            wlbl_Event_Name, "wlbl_Event_Name", kSaleLineTitles[cEventNo], kSaleLineTitles[cEventName]);
    codeRow(3, QStringLiteral("단    체"), edt_Group_No, "edt_Group_No", 10, 84, bbt_Group_No, "bbt_Group_No",
            wlbl_Group_Name, "wlbl_Group_Name", kSaleLineTitles[cMemberNo], kSaleLineTitles[cMemberName]);
    g1->setColumnStretch(3, 1);

    // Bill, sale kind, menu and prices.
    auto [p2, g2] = panel("pan_Item2");
    pan_Item2 = p2;
    g2->addWidget(caption(QStringLiteral("* 전표번호"), p2), 0, 0);
    wlbl_Bill_No = nameLabel("wlbl_Bill_No", 60, p2);
    setHint(wlbl_Bill_No, kSaleLineTitles[cBillNo]);
    g2->addWidget(wlbl_Bill_No, 0, 1);
    g2->addWidget(caption(QStringLiteral("* 순  번"), p2), 0, 2);
    wlbl_Seq_No = nameLabel("wlbl_Seq_No", 40, p2);
    setHint(wlbl_Seq_No, kSaleLineTitles[cBillSeq]);
    g2->addWidget(wlbl_Seq_No, 0, 3);
    g2->addWidget(caption(QStringLiteral("* 판매구분"), p2), 1, 0);
    cmb_Sale_YN = new platform::TwCombo(p2);
    cmb_Sale_YN->setObjectName(QStringLiteral("cmb_Sale_YN"));
    // Only the "Y" sale kind is offered; the placeholder shows while nothing is chosen.
    cmb_Sale_YN->addCode(QStringLiteral("Y"), QStringLiteral("      판매"));
    cmb_Sale_YN->setPlaceholderText(QStringLiteral("  판매 및 반품"));
    setHint(cmb_Sale_YN, kSaleLineTitles[cSaleYn]);
    g2->addWidget(cmb_Sale_YN, 1, 1, 1, 3);
    g2->addWidget(caption(QStringLiteral("메    뉴"), p2), 2, 0);
    auto *menuRow = new QHBoxLayout;
    edt_Menu_Code = codeEdit("edt_Menu_Code", 13, 70, p2);
    setHint(edt_Menu_Code, kSaleLineTitles[cMenuCode]);
    menuRow->addWidget(edt_Menu_Code);
    bbt_Menu_Code = lookupButton("bbt_Menu_Code", p2);
    menuRow->addWidget(bbt_Menu_Code);
    wlbl_Menu_Name = nameLabel("wlbl_Menu_Name", 100, p2);
    setHint(wlbl_Menu_Name, kSaleLineTitles[cMenuName]);
    menuRow->addWidget(wlbl_Menu_Name, 1);
    g2->addLayout(menuRow, 2, 1, 1, 3);
    g2->addWidget(caption(QStringLiteral("단    가"), p2), 3, 0);
    edt_Unit_Amt = numberEdit("edt_Unit_Amt", 12, p2);
    // The list price is shown but is never focused or edited here; refreshLabels fills it from the
    // menu.
    edt_Unit_Amt->setFocusPolicy(Qt::NoFocus);
    g2->addWidget(edt_Unit_Amt, 3, 1, 1, 3);
    g2->addWidget(caption(QStringLiteral("판    촉"), p2), 4, 0);
    // Despite its caption, this is the price a line uses. syncLine multiplies it by the quantity
    // to get 판매금액, and its hint is the 단가 column.
    edt_Sale_Amt = numberEdit("edt_Sale_Amt", 8, p2);
    setHint(edt_Sale_Amt, kSaleLineTitles[cUnitAmt]);
    g2->addWidget(edt_Sale_Amt, 4, 1, 1, 3);

    // Quantity, amount, remarks.
    auto [p3, g3] = panel("pan_Item3");
    pan_Item3 = p3;
    g3->addWidget(caption(QStringLiteral("수    량"), p3), 0, 0);
    edt_Sale_Cnt = numberEdit("edt_Sale_Cnt", 4, p3);
    setHint(edt_Sale_Cnt, kSaleLineTitles[cSaleQty]);
    g3->addWidget(edt_Sale_Cnt, 0, 1);
    g3->addWidget(caption(QStringLiteral("금    액"), p3), 1, 0);
    edt_Use_Amt_Tot = numberEdit("edt_Use_Amt_Tot", 18, p3);
    edt_Use_Amt_Tot->setFocusPolicy(Qt::NoFocus);
    setHint(edt_Use_Amt_Tot, kSaleLineTitles[cSaleAmt]);
    g3->addWidget(edt_Use_Amt_Tot, 1, 1);
    g3->addWidget(caption(QStringLiteral("비    고"), p3), 2, 0, Qt::AlignTop);
    Memo1 = new QPlainTextEdit(p3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(44);
    setHint(Memo1, kSaleLineTitles[cRemarks]);
    g3->addWidget(Memo1, 2, 1);

    // Pay kind of a new line.
    auto [p4, g4] = panel("pan_Item4");
    pan_Item4 = p4;
    g4->addWidget(caption(QStringLiteral("결    재"), p4), 0, 0);
    cmb_Pay_Code = new platform::TwCombo(p4);
    cmb_Pay_Code->setObjectName(QStringLiteral("cmb_Pay_Code"));
    // Only two pay kinds are offered. A stored line with any other code shows that code as the
    // placeholder in showCurrentLine.
    cmb_Pay_Code->addCode(platform::pay::kCash, QStringLiteral("    직    불"));
    cmb_Pay_Code->addCode(platform::pay::kGroupCharge, QStringLiteral("    후    불"));
    setHint(cmb_Pay_Code, kSaleLineTitles[cPayCode]);
    g4->addWidget(cmb_Pay_Code, 0, 1);
    g4->addWidget(new QLabel(QStringLiteral("[ 조회시 결재수단 무시 ]"), p4), 0, 2);

    // The last payment through the dialog, and the buttons of "기   타".
    auto [pp, gp] = panel("pan_Pay");
    pan_Pay = pp;
    const auto payRow = [&](int r, int c, const QString &cap, platform::TwNumLabel *&label, const char *name) {
        auto *l = caption(cap, pp);
        l->setMinimumWidth(52);
        gp->addWidget(l, r, c);
        label = amountLabel(name, pp);
        label->setMinimumWidth(70);
        gp->addWidget(label, r, c + 1);
    };
    payRow(0, 0, QStringLiteral("현    금"), wlbl_Cash_Amt, "wlbl_Cash_Amt");
    payRow(0, 2, QStringLiteral("카    드"), wlbl_Card_Amt, "wlbl_Card_Amt");
    payRow(1, 0, QStringLiteral("이지체크"), wlbl_Easy_Amt, "wlbl_Easy_Amt");
    payRow(1, 2, QStringLiteral("단체후불"), wlbl_Group_Hubul, "wlbl_Group_Hubul");
    bbt_Pay = new QPushButton(QStringLiteral("결재"), pp);
    bbt_Pay->setObjectName(QStringLiteral("bbt_Pay"));
    bbt_Pay->setProperty("hint", QStringLiteral("Y"));
    bbt_Pay_Back = new QPushButton(QStringLiteral("결재취소"), pp);
    bbt_Pay_Back->setObjectName(QStringLiteral("bbt_Pay_Back"));
    bbt_Pay_Back->setProperty("hint", QStringLiteral("Y"));
    gp->addWidget(bbt_Pay, 2, 0, 1, 2);
    gp->addWidget(bbt_Pay_Back, 2, 2, 1, 2);

    // The totals.
    auto *totals = new platform::Panel(host);
    totals->setObjectName(QStringLiteral("Panel4"));
    auto *gt = new QGridLayout(totals);
    gt->setContentsMargins(4, 3, 4, 3);
    gt->addWidget(caption(QStringLiteral("결재총액"), totals), 0, 0);
    // 결재총액 is the sum of the line amounts from sumLineAmounts, and 정산총액 comes from ReadPaidTotal.
    // Save is enabled only while the first is greater than the second.
    wlbl_Tot_Amt = amountLabel("wlbl_Tot_Amt", totals);
    gt->addWidget(wlbl_Tot_Amt, 0, 1);
    gt->addWidget(caption(QStringLiteral("정산총액"), totals), 1, 0);
    wlbl_Paid_Amt = amountLabel("wlbl_Paid_Amt", totals);
    gt->addWidget(wlbl_Paid_Amt, 1, 1);
    v->addWidget(totals);
    v->addStretch(1);
}

void TfrmFCI010::bindLookups() {
    // Each change of a code or date field refreshes only its own label, so a label follows the
    // current text. The search checks read those labels rather than the codes.
    if (edt_Event) {
        bindButton(bbt_Event, [this] { openEventLookup(); });
        connect(edt_Event, &QLineEdit::textChanged, this, [this] { refreshLabels(edt_Event); });
    }
    if (bbt_Upjang_Code)
        bindButton(bbt_Upjang_Code, [this] { openOutletLookup(); });
    if (edt_Upjang_Code)
        connect(edt_Upjang_Code, &QLineEdit::textChanged, this, [this] { refreshLabels(edt_Upjang_Code); });
    if (msk_Sale_Date)
        connect(msk_Sale_Date, &QLineEdit::textChanged, this, [this] { refreshLabels(msk_Sale_Date); });
    bindButton(bbt_Menu_Code, [this] { openMenuLookup(); });
    for (QLineEdit *e : {static_cast<QLineEdit *>(msk_Sale), static_cast<QLineEdit *>(edt_Upjang),
                         static_cast<QLineEdit *>(edt_Event_No), static_cast<QLineEdit *>(edt_Group_No),
                         static_cast<QLineEdit *>(edt_Menu_Code)})
        connect(e, &QLineEdit::textChanged, this, [this, e] { refreshLabels(e); });
}

// --- Labels and lookups ----------------------------------------------------

void TfrmFCI010::refreshLabels(QWidget *source) {
    // Each branch runs only the query for the field that changed, inside runHandler.
    runHandler([&] {
        if (source == msk_Sale_Date)
            wlbl_Sale_Date_Name->setText(weekdayOf(msk_Sale_Date->value()));
        else if (source == msk_Sale)
            wlbl_Sale->setText(weekdayOf(msk_Sale->value()));
        else if (source == edt_Event)
            wlbl_Event->setText(nameOf(kEventNameSql, edt_Event->text()));
        else if (source == edt_Upjang_Code)
            wlbl_Upjang_Name->setText(nameOf(kUpjangNameSql, edt_Upjang_Code->text()));
        else if (source == edt_Upjang)
            wlbl_Upjang->setText(nameOf(kUpjangNameSql, edt_Upjang->text()));
        else if (source == edt_Event_No) {
            // Changing the line's event also replaces its group number with the event's MEMBER_NO.
            // Through the edt_Group_No connection, that change then refreshes the group name as
            // well.
            wlbl_Event_Name->setText(nameOf(kEventNameSql, edt_Event_No->text()));
            edt_Group_No->setText(nameOf(kEventMemberSql, edt_Event_No->text()));
        } else if (source == edt_Group_No)
            wlbl_Group_Name->setText(nameOf(kMemberNameSql, edt_Group_No->text()));
        else if (source == edt_Menu_Code) {
            // The menu is looked up under the line's outlet code. Changing the outlet alone
            // therefore leaves the menu name and list price as they were; only a change of menu
            // code rereads them.
            const MenuData m = menuOf(edt_Upjang->text().trimmed(), edt_Menu_Code->text().trimmed());
            wlbl_Menu_Name->setText(m.name);
            edt_Unit_Amt->setValue(m.listPrice);
        }
    });
}

void TfrmFCI010::openEventLookup() {
    QString code, name;
    app::OpenLookup(QStringLiteral("연회번호"),
                    app::EventNoLookupSql(),
                    code, name);
    // When the lookup returns no code, the event number already typed is kept.
    if (!code.isEmpty())
        edt_Event->setText(code);
    edt_Event->setFocus();
}

void TfrmFCI010::openOutletLookup() {
    QString where;
    // The outlet list depends on the mode. The other radio and the direct checkbox each pick a
    // type filter; without either, only outlets with DIRECT_MANAGE_YN = 'N' are listed. When both
    // are set, the other radio decides.
    if (rdo_Other->isChecked())
        where = QStringLiteral("FROM JA010MS WHERE UPJANG_TYPE = '60' AND UPJANG_CODE <> '6001'");
    else if (chk_DirectYN->isChecked())
        where = QStringLiteral("FROM JA010MS WHERE UPJANG_TYPE = '50' AND UPJANG_CODE <> '6001'");
    else
        where = QStringLiteral("FROM JA010MS WHERE DIRECT_MANAGE_YN = 'N'");
    QString code, name;
    app::OpenLookup(QStringLiteral("영업장"),
                    app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                         {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                         where + QStringLiteral(" AND (UPJANG_CODE LIKE :aParam OR "
                                                                "UPJANG_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    // Unlike the event and menu lookups, an empty result is written here too, so a lookup that
    // returns no code clears the outlet code and its label.
    edt_Upjang_Code->setText(code);
    edt_Upjang_Code->setFocus();
}

void TfrmFCI010::openMenuLookup() {
    // The menu list is filtered by the line's outlet code, passed as :param, and shows only menus
    // with USE_YN = 'Y'.
    app::guardButton(bbt_Menu_Code);
    QString code, name;
    app::OpenLookup(QStringLiteral("메뉴"),
                    app::TitledLookupSql({QStringLiteral("메뉴 코드"), QStringLiteral("메뉴 명")},
                                         {QStringLiteral("MENU_CODE"), QStringLiteral("MENU_NAME")},
                                         QStringLiteral("FROM JB010MS WHERE UPJANG_CODE = :param AND USE_YN = 'Y' "
                                                        "AND (MENU_CODE LIKE :aParam OR MENU_NAME LIKE :aParam) "
                                                        "GROUP BY UPJANG_CODE, MENU_CODE, MENU_NAME"),
                                         QStringLiteral("C0")),
                    code, name, edt_Upjang->text().trimmed());
    if (!code.isEmpty())
        edt_Menu_Code->setText(code);
    edt_Menu_Code->setFocus();
}

bool TfrmFCI010::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    // F1 without modifiers opens the lookup of the field it came from. For the event and the
    // outlet this happens only while their button is shown. Any other key or field goes to the
    // base handler.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (control == edt_Event && bbt_Event && !bbt_Event->isHidden()) {
            openEventLookup();
            return true;
        }
        if (control == edt_Upjang_Code && bbt_Upjang_Code && !bbt_Upjang_Code->isHidden()) {
            openOutletLookup();
            return true;
        }
        if (control == edt_Menu_Code) {
            openMenuLookup();
            return true;
        }
    }
    return TfrmFZI010::edt_KeyPress(control, event);
}

// --- The line editor ---------------------------------------------------------

bool TfrmFCI010::isStored(int row) const { return m_rows->rowState(row) != QLatin1String("I"); }

// Builds the settlement view of one row from trimmed cells, converting number cells with
// StrToInt64Safe. status carries the trimmed RowEditor state, which is "I" for a line added on
// screen.
settlement::SaleLine TfrmFCI010::saleLineOf(int row) const {
    const auto cell = [&](int col) { return RealGrid1->cell(row, col).trimmed(); };
    const auto number = [&](int col) { return app::StrToInt64Safe(cell(col)); };
    settlement::SaleLine l;
    l.eventNo = cell(cEventNo);
    l.saleDate = cell(cSaleDate);
    l.upjangCode = cell(cUpjangCode);
    l.billSeq = number(cBillSeq);
    l.memberNo = cell(cMemberNo);
    l.saleYn = cell(cSaleYn);
    l.menuCode = cell(cMenuCode);
    l.unitAmt = number(cUnitAmt);
    l.saleQty = number(cSaleQty);
    l.saleAmt = number(cSaleAmt);
    l.remarks = cell(cRemarks);
    l.taxYn = cell(cTaxYn);
    l.taxCalcuCode = cell(cTaxCalcuCode);
    l.listPrice = number(cListPrice);
    l.status = m_rows->rowState(row).trimmed();
    return l;
}

// Appends the row state after the column cells, so the list lines up with RemovedLinesGrid, whose
// extra last column is STATUS.
QStringList TfrmFCI010::lineCells(int row) const {
    QStringList cells = m_rows->rowCells(row);
    cells << m_rows->rowState(row);
    return cells;
}

// applyModeRules runs first so that read-only states match the new row before the pay choice is
// set. The placeholder is cleared each time so that a previous stored line's codes do not linger.
void TfrmFCI010::showCurrentLine() {
    // A stored line's fields are read-only: it is what its bill holds.
    applyModeRules();
    const int r = RealGrid1->currentRow();
    cmb_Pay_Code->setPlaceholderText(QString());
    if (r < 0) {
        cmb_Pay_Code->setCurrentIndex(-1);
        return;
    }
    const QString code = RealGrid1->cell(r, cPayCode).trimmed();
    // For example, a stored line whose bill has no pay-code entry holds a single space, so no
    // choice is selected and the placeholder is blank. A stored line with the cash code shows 직불.
    if (isStored(r) && code != platform::pay::kCash && code != platform::pay::kGroupCharge) {
        // Paid otherwise (a card, a bill split over several kinds) or not
        // at all: the choice shows none of its two, the codes as stored.
        cmb_Pay_Code->setCurrentIndex(-1);
        cmb_Pay_Code->setPlaceholderText(code);
        return;
    }
    // A new line's "110" shows as direct, anything else as charged.
    cmb_Pay_Code->setCode(code == platform::pay::kCash ? platform::pay::kCash : platform::pay::kGroupCharge);
}

// Writes the editor's price and quantity into a new row and rereads its menu facts. For example,
// price 5000 and quantity 3 give 15000, both in 판매금액 and in the amount field. A product beyond the
// qint64 range shows kTooLarge instead, and app::silentAbort is called. Cells are written only
// when they differ.
void TfrmFCI010::syncLine(int row) {
    if (row < 0 || row >= RealGrid1->rowCount())
        return;
    const qint64 unit = edt_Sale_Amt->value();
    const qint64 qty = edt_Sale_Cnt->value();
    qint64 amount = 0;
    try {
        amount = app::money::mulChecked(unit, qty);
    } catch (const std::overflow_error &) {
        platform::ErrorBox(kTooLarge);
        app::silentAbort();
    }
    edt_Use_Amt_Tot->setValue(amount);
    const auto put = [&](int c, const QString &v) {
        if (RealGrid1->cell(row, c) != v)
            RealGrid1->setCell(row, c, v);
    };
    put(cUnitAmt, QString::number(unit));
    put(cSaleQty, QString::number(qty));
    put(cSaleAmt, QString::number(amount));
    const MenuData m = menuOf(RealGrid1->cell(row, cUpjangCode), RealGrid1->cell(row, cMenuCode).trimmed());
    put(cMenuName, m.name);
    put(cTaxYn, m.taxYn);
    put(cTaxCalcuCode, m.taxCalcuCode);
    put(cListPrice, m.found ? QString::number(m.listPrice) : QString());
    // 결재 is written here only while the pay choice itself has focus and a selection; otherwise
    // edtExit writes it when the choice is left.
    if (cmb_Pay_Code->currentIndex() >= 0 && QApplication::focusWidget() == cmb_Pay_Code)
        put(cPayCode, cmb_Pay_Code->code());
}

// Commits the focused field into the grid first and then recomputes a new current line. A stored
// line is left as loaded.
void TfrmFCI010::commitEditor() {
    m_rows->commitFocusedField();
    const int r = RealGrid1->currentRow();
    if (r >= 0 && !isStored(r))
        syncLine(r);
}

void TfrmFCI010::edtExit(QWidget *control) {
    TfrmFZI010::edtExit(control);
    const int r = RealGrid1->currentRow();
    // Nothing is written in search mode or when there is no current row.
    if (r < 0 || isSearchMode())
        return;
    // A stored line's cells are what is stored: only a new line takes the choice.
    if (control == cmb_Pay_Code && cmb_Pay_Code->currentIndex() >= 0 && !isStored(r))
        RealGrid1->setCell(r, cPayCode, cmb_Pay_Code->code());
    // Only price, quantity and menu changes recompute the line, and only for a new line; the
    // totals are summed after any field.
    if (control == edt_Sale_Amt || control == edt_Sale_Cnt || control == edt_Menu_Code) {
        if (!isStored(r))
            syncLine(r);
    }
    sumLineAmounts();
}

// --- Totals --------------------------------------------------------------------

void TfrmFCI010::setTotals(qint64 total, qint64 paid) {
    wlbl_Tot_Amt->setValue(total);
    wlbl_Paid_Amt->setValue(paid);
    applyModeRules();
}

// Sums 판매금액 over every row, with an overflow check, and converts each cell with StrToInt64Safe.
// The paid total is kept as it is.
void TfrmFCI010::sumLineAmounts() {
    qint64 total = 0;
    try {
        for (int r = 0; r < RealGrid1->rowCount(); ++r)
            total = app::money::addChecked(total, app::StrToInt64Safe(RealGrid1->cell(r, cSaleAmt)));
    } catch (const std::overflow_error &) {
        platform::ErrorBox(kTooLarge);
        app::silentAbort();
    }
    setTotals(total, wlbl_Paid_Amt->value());
}

// Keeps the sold total and rereads the paid total for the searched event, date and outlet, so it
// relies on a search having set the m_search fields.
void TfrmFCI010::readPaidTotal() {
    setTotals(wlbl_Tot_Amt->value(), ReadPaidTotal(app::Db(), m_searchEvent, m_searchDate, m_searchUpjang));
}

// The next number the database would give, raised past any bill already in the grid. For example,
// if NextBillNo returns 8 and the grid holds bills 5 and 9, highest becomes 9 and the new line
// gets 10. Several new lines thus get distinct numbers, although none is drawn from the database
// here.
qint64 TfrmFCI010::provisionalBillNo() const {
    qint64 highest = settlement::NextBillNo(app::Db(), m_searchDate, m_searchUpjang, kSalesPosNo) - 1;
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        highest = std::max(highest, app::StrToInt64Safe(RealGrid1->cell(r, cBillNo)));
    return highest + 1;
}

// --- Search ----------------------------------------------------------------------

void TfrmFCI010::FormShow() {
    // Each show resets the date to today, the mode to leased, the bill choice to "1" and both
    // totals to zero.
    TfrmFZI010::FormShow();
    if (msk_Sale_Date)
        msk_Sale_Date->setValue(app::TodayYmd());
    rdo_Leased->setChecked(true);
    cmb_Bill_No->setCode(QStringLiteral("1"));
    setTotals(0, 0);
}

void TfrmFCI010::bbtSearchClick() {
    app::guardButton(bbtSearch);
    SetStatusMessage(QString());
    if (rdo_Other->isChecked())
        msk_Sale_Date->setValue(app::TodayYmd());
    // Each condition is judged by its name label, because an empty label means the code or date
    // did not resolve. The checks run in the order event, date, outlet, and the first bad field
    // gets focus.
    if (wlbl_Event->text().trimmed().isEmpty()) {
        platform::ErrorBox(QStringLiteral("연회번호를 확인해 주세요"));
        edt_Event->setFocus();
        return;
    }
    if (wlbl_Sale_Date_Name->text().trimmed().isEmpty()) {
        platform::ErrorBox(QStringLiteral("일자를 확인해 주세요"));
        msk_Sale_Date->setFocus();
        return;
    }
    if (wlbl_Upjang_Name->text().trimmed().isEmpty()) {
        platform::ErrorBox(QStringLiteral("영업장을 확인해 주세요"));
        edt_Upjang_Code->setFocus();
        return;
    }
    // The mode and the three search keys are fixed here. Later adds, saves, payments and removals
    // use these copies, not the fields as they may since have been edited.
    m_other = rdo_Other->isChecked();
    Pan_Message->setText(m_other ? kOtherCaption : kLeasedCaption);
    m_searchEvent = edt_Event->text().trimmed();
    m_searchDate = msk_Sale_Date->value();
    m_searchUpjang = edt_Upjang_Code->text().trimmed();
    TfrmFZI010::bbtSearchClick();

    // What is stored is shown now: nothing is left to ask.
    m_unsure.forget();
    m_unsureRemoval.forget();
    m_rows->clear();
    RemovedLinesGrid->clearRows();
    for (platform::TwNumLabel *l : {wlbl_Cash_Amt, wlbl_Card_Amt, wlbl_Easy_Amt, wlbl_Group_Hubul})
        l->setValue(0);
    loadStoredLines();
    showCurrentLine();
    // The paid label is zeroed first, so sumLineAmounts carries zero for it; readPaidTotal then
    // replaces it with the stored figure.
    setTotals(0, 0);
    sumLineAmounts();
    readPaidTotal();
    if (RealGrid1->rowCount() > 0)
        RealGrid1->setFocus();
    else
        bbtAdd->setFocus();
}

// --- Add, delete -----------------------------------------------------------------

void TfrmFCI010::bbtAddClick() {
    app::guardButton(bbtAdd);
    // The edited line is committed and its key checked before a new line is added, so an
    // incomplete line blocks the add.
    commitEditor();
    if (!m_rows->currentKeyOk(true))
        return;
    const qint64 bill = provisionalBillNo();
    // A new line's group is the searched event's member number and its name. It starts as a sale
    // with zero quantity and amounts, bill sequence 1 and the group-charge pay code.
    const QString member = nameOf(kEventMemberSql, m_searchEvent);
    const auto result = m_rows->add({{kSaleLineTitles[cEventNo], m_searchEvent},
                                     {kSaleLineTitles[cEventName], wlbl_Event->text()},
                                     {kSaleLineTitles[cSaleDate], m_searchDate},
                                     {kSaleLineTitles[cUpjangCode], m_searchUpjang},
                                     {kSaleLineTitles[cUpjangName], wlbl_Upjang_Name->text()},
                                     {kSaleLineTitles[cBillNo], QString::number(bill)},
                                     {kSaleLineTitles[cBillSeq], QStringLiteral("1")},
                                     {kSaleLineTitles[cMemberNo], member},
                                     {kSaleLineTitles[cMemberName], nameOf(kMemberNameSql, member)},
                                     {kSaleLineTitles[cSaleYn], QStringLiteral("Y")},
                                     {kSaleLineTitles[cSaleQty], QStringLiteral("0")},
                                     {kSaleLineTitles[cUnitAmt], QStringLiteral("0")},
                                     {kSaleLineTitles[cSaleAmt], QStringLiteral("0")},
                                     {kSaleLineTitles[cPayCode], platform::pay::kGroupCharge}});
    // If the RowEditor does not add the row, nothing else changes.
    if (result != app::RowEditor::AddResult::Added)
        return;
    showCurrentLine();
    sumLineAmounts();
    cmb_Sale_YN->setFocus();
}

// A stored line is copied into RemovedLinesGrid, with its state replaced by "D", before the
// RowEditor drops it; a new line simply disappears.
void TfrmFCI010::removeCurrentLine(bool stored) {
    const int r = RealGrid1->currentRow();
    if (stored) {
        QStringList cells = lineCells(r);
        cells.last() = QStringLiteral("D");
        RemovedLinesGrid->addRow(cells);
    }
    m_rows->removeCurrent();
    showCurrentLine();
    sumLineAmounts();
}

void TfrmFCI010::bbtDeleteClick() {
    app::guardButton(bbtDelete);
    const int r = RealGrid1->currentRow();
    if (r < 0)
        return;
    // An unsaved line is removed without asking. A stored one needs the leased mode, a
    // confirmation and a database removal with gubun "0".
    if (!isStored(r)) {
        removeCurrentLine(false);
        return;
    }
    if (m_other)
        return;   // a paid line of another outlet goes through "결재취소"
    if (!platform::ConfirmYesNo(kAskRemove))
        return;
    // The key is the searched event, date and outlet, together with the row's sale kind, bill
    // number and sequence.
    StoredLineKey key{m_searchEvent, m_searchDate, m_searchUpjang, RealGrid1->cell(r, cSaleYn),
                      app::StrToInt64Safe(RealGrid1->cell(r, cBillNo)), app::StrToInt64Safe(RealGrid1->cell(r, cBillSeq))};
    // The grid line goes only after removeStored reports that the removal is stored.
    if (!removeStored(QStringLiteral("0"), key))
        return;
    removeCurrentLine(true);
    readPaidTotal();
}

// --- Save ----------------------------------------------------------------------------

bool TfrmFCI010::currentQuantityMissing() {
    // True when there is no current row, or when its quantity is zero or less; a cell that does
    // not parse is treated as StrToInt64Safe converts it.
    const int r = RealGrid1->currentRow();
    return r < 0 || app::StrToInt64Safe(RealGrid1->cell(r, cSaleQty)) <= 0;
}

void TfrmFCI010::bbtSaveClick() {
    try {
        // A database error during the commit is reported here. While an earlier save is still
        // unresolved, only the error's own text is shown.
        commitEditor();   // reads the typed line's menu
    } catch (const db::DbError &e) {
        // What became of the database, as the save's own failure says it;
        // after a save of unknown outcome (perhaps stored) only what became
        // of the database, never "not saved".
        platform::ErrorBox(m_unsure.pending() ? e.userText() : settlement::FailureText(kNotSaved, e));
        return;
    }
    sumLineAmounts();
    // For example, 30000 sold and 30000 settled means everything is paid, so nothing is saved.
    if (wlbl_Tot_Amt->value() == wlbl_Paid_Amt->value()) {
        platform::ErrorBox(QStringLiteral("정산이 이미 완료되었습니다."));
        return;
    }
    TfrmFZI010::bbtSaveClick();
    QList<int> fresh;
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        if (!isStored(r))
            fresh << r;
    if (fresh.isEmpty())
        return;
    // The current line is checked first, with its message. Each new line is then checked quietly,
    // and the first one that fails becomes current before the message, so the user sees which line
    // to fix.
    if (!m_rows->currentKeyOk(true))
        return;
    for (int r : fresh) {
        if (!m_rows->keyOk(r, false)) {
            RealGrid1->setCurrentRow(r);
            platform::InfoBox(QString::fromUtf8(app::RowEditor::kKeyMessage));
            return;
        }
        if (app::StrToInt64Safe(RealGrid1->cell(r, cSaleQty)) <= 0) {
            RealGrid1->setCurrentRow(r);
            platform::ErrorBox(kNoQuantity);
            edt_Sale_Cnt->setFocus();
            return;
        }
    }
    // In the other mode a new line is stored only through payment, so Save offers the payment
    // dialog instead.
    if (m_other) {
        if (platform::ConfirmYesNo(QStringLiteral("정산을 하셔야 저장할수 있습니다.")))
            bbt_PayClick();
        return;
    }
    // An earlier save of unknown outcome is resolved first. If it turns out stored,
    // settleUnsureSave reloads the lines and returns false, so this save stops instead of storing
    // the lines a second time.
    if (!settleUnsureSave())
        return;
    // The new rows are gathered again because settleUnsureSave may have marked some of them as
    // stored.
    fresh.clear();
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        if (!isStored(r))
            fresh << r;
    if (fresh.isEmpty())
        return;

    QList<LeasedSale> sales;
    for (int r : fresh) {
        LeasedSale s;
        s.eventNo = RealGrid1->cell(r, cEventNo);
        s.saleDate = RealGrid1->cell(r, cSaleDate);
        s.upjangCode = RealGrid1->cell(r, cUpjangCode);
        s.memberNo = RealGrid1->cell(r, cMemberNo);
        s.saleYn = RealGrid1->cell(r, cSaleYn);
        s.menuCode = RealGrid1->cell(r, cMenuCode).trimmed();
        s.remarks = RealGrid1->cell(r, cRemarks);
        // Any pay code other than cash is saved as group charge.
        s.payCode = RealGrid1->cell(r, cPayCode) == platform::pay::kCash ? platform::pay::kCash
                                                                         : platform::pay::kGroupCharge;
        s.unitAmt = app::StrToInt64Safe(RealGrid1->cell(r, cUnitAmt));
        s.saleQty = app::StrToInt64Safe(RealGrid1->cell(r, cSaleQty));
        s.saleAmt = app::StrToInt64Safe(RealGrid1->cell(r, cSaleAmt));
        sales << s;
    }
    QList<qint64> bills;
    QString failure;
    {
        BusyCursor busy;
        try {
            // The save is given m_unsure so that, after an unknown commit, the catch below can
            // read the bill numbers it drew.
            bills = SaveLeasedSales(app::Db(), sales, app::Running().LoginEmpNo, app::Running().LocalIp, &m_unsure);
        } catch (const db::CommitOutcomeUnknown &e) {
            // Perhaps stored: never told failed. The lines stay as typed,
            // under the numbers the save drew, and the next Save asks first.
            for (qsizetype i = 0; i < fresh.size() && i < m_unsure.drawn().size(); ++i)
                RealGrid1->setCell(fresh[i], cBillNo, QString::number(m_unsure.drawn()[i]));
            failure = e.message();
        } catch (const db::DbError &e) {
            // A refusal (a closed event) in its own words, else the lead and
            // what became of the database.
            failure = settlement::FailureText(kNotSaved, e);
        }
    }
    if (!failure.isEmpty()) {
        platform::ErrorBox(failure);
        return;
    }
    // A blank STATUS marks the saved rows as stored, so reloadLines does not carry them over as
    // new rows and they appear once, from the database.
    for (int r : fresh)
        RealGrid1->setCell(r, cStatus, QStringLiteral(" "));
    reloadLines();
    platform::InfoBox(kSaved);
}

// Resolves a remembered save of unknown outcome. It returns true when there is none, or when
// nothing of it was stored, so the caller may save the lines as typed. It returns false while the
// outcome is still unknown, with a message unless quiet. It also returns false once the save is
// found stored: the matching new rows are then marked stored, the lines reloaded and kSaved shown.
bool TfrmFCI010::settleUnsureSave(bool quiet) {
    if (!m_unsure.pending())
        return true;
    // The drawn bill numbers are taken before the recheck and used afterwards to find the rows
    // that were stored.
    const QList<qint64> bills = m_unsure.drawn();
    db::CommitOutcome outcome;
    {
        BusyCursor busy;
        outcome = m_unsure.recheck(app::Db());
    }
    switch (outcome) {
    case db::CommitOutcome::NotSaved:
        return true;   // nothing of it stored: saved now as typed
    case db::CommitOutcome::Unknown:
        if (!quiet)
            platform::ErrorBox(m_unsure.sentence());
        return false;
    case db::CommitOutcome::Saved:
        break;
    }
    // Stored: its lines are the stored ones now, shown as stored.
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        if (!isStored(r) && bills.contains(app::StrToInt64Safe(RealGrid1->cell(r, cBillNo))))
            RealGrid1->setCell(r, cStatus, QStringLiteral(" "));
    reloadLines();
    platform::InfoBox(kSaved);
    return false;
}

// The pay codes are read before the lines so that the RowEditor's derive step finds them.
void TfrmFCI010::loadStoredLines() {
    m_billPayCodes = BillPayCodes(app::Db(), m_searchDate, m_searchUpjang);
    m_rows->load(SalesLinesSql(), {{QStringLiteral("event_no"), m_searchEvent},
                                   {QStringLiteral("sale_date"), m_searchDate},
                                   {QStringLiteral("upjang_code"), m_searchUpjang}});
}

// Keeps the cells of the new rows, reloads the stored lines, then adds the new rows back keyed by
// column title. Rows marked stored beforehand are not kept; they return only if the database holds
// them.
void TfrmFCI010::reloadLines() {
    QList<QStringList> fresh;
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        if (!isStored(r))
            fresh << m_rows->rowCells(r);
    m_rows->clear();
    loadStoredLines();
    const QList<platform::GridColumn> columns = lineColumns();
    for (const QStringList &cells : fresh) {
        QHash<QString, QString> values;
        for (int c = 0; c < columns.size(); ++c)
            values.insert(columns[c].title, cells.value(c));
        m_rows->add(values);
    }
    showCurrentLine();
    sumLineAmounts();
    readPaidTotal();
}

// --- Paying, cancelling a payment -------------------------------------------

void TfrmFCI010::bbt_PayClick() {
    app::guardButton(bbt_Pay);
    // A save or payment of these lines that could not be told is read back
    // before anything else: a line found stored is shown so, and not paid a
    // second time.
    if (!settleUnsureSave())
        return;
    commitEditor();
    if (currentQuantityMissing()) {
        platform::ErrorBox(kNoQuantity);
        return;
    }
    if (!m_rows->currentKeyOk(true))
        return;
    const int r = RealGrid1->currentRow();
    {
        // A closed or cancelled event takes no sale, and a stored line whose
        // bill is paid takes no second payment: said before a card is
        // charged in the dialog, in the words of its save (which refuses
        // both again under its locks).
        QString refusal = settlement::MoneyDoorRefusal(app::Db(), m_searchEvent);
        if (refusal.isEmpty() && isStored(r)) {
            try {
                refusal = settlement::PaidBillRefusal(app::Db(), RealGrid1->cell(r, cSaleDate),
                                                      RealGrid1->cell(r, cUpjangCode),
                                                      app::StrToInt64Safe(RealGrid1->cell(r, cBillNo)));
            } catch (const db::DbError &e) {
                refusal = settlement::FailureText(QStringLiteral("결재 내역을 읽지 못했습니다."), e);
            }
        }
        if (!refusal.isEmpty()) {
            platform::ErrorBox(refusal);
            return;
        }
    }
    settlement::TfrmFDH010 dlg(this);
    dlg.Purpose = m_other ? settlement::PaymentPurpose::PosLine : settlement::PaymentPurpose::OutletBill;
    dlg.UpjangCode = RealGrid1->cell(r, cUpjangCode);
    // A stored line keeps its bill; a new one gets its number in the dialog's save.
    dlg.BillNo = isStored(r) ? RealGrid1->cell(r, cBillNo) : QString();
    dlg.EventNo = m_searchEvent;
    dlg.MemberNo = RealGrid1->cell(r, cMemberNo);
    dlg.MemberName = RealGrid1->cell(r, cMemberName);
    dlg.edt_Use_Amt->setValue(app::StrToInt64Safe(RealGrid1->cell(r, cSaleAmt)));
    dlg.SaleLines = {saleLineOf(r)};
    if (dlg.exec() != QDialog::Accepted) {
        // Closed after an OK that could not be told: the line may be stored
        // with its payment under the bill that OK drew. It is read back now
        // (the server may be back) and, until it is told, before the next
        // payment or save, so that it is never stored twice.
        if (dlg.SaveResult.outcomeUnknown && dlg.SaveResult.check) {
            // The unknown outcome is remembered with the one bill drawn and rechecked quietly at
            // once. If it proves not saved, the user is told what was not saved. If it proves
            // saved, settleUnsureSave reloads the lines. If it is still unknown, the check waits
            // for the next payment or save.
            const qint64 bill = dlg.SaveResult.billNo;
            if (!isStored(r) && bill > 0)
                RealGrid1->setCell(r, cBillNo, QString::number(bill));
            m_unsure.keep(dlg.SaveResult.check, dlg.SaveResult.message, QString(), QString(), {bill});
            if (settleUnsureSave(true))
                platform::InfoBox(QStringLiteral("저장되지 않았습니다: %1").arg(dlg.SaveResult.check.what));
        }
        return;
    }
    // After a payment, the four labels show the amounts the dialog ended with.
    wlbl_Cash_Amt->setValue(dlg.edt_Cash->value());
    wlbl_Card_Amt->setValue(dlg.edt_Card->value());
    wlbl_Easy_Amt->setValue(dlg.edt_Easy->value());
    wlbl_Group_Hubul->setValue(dlg.edt_Group_Hubul->value());
    // The paid line is stored now under the bill the dialog drew.
    if (!isStored(r)) {
        // The new row takes the bill the dialog used and a blank STATUS, so reloadLines treats it
        // as stored and shows it from the database.
        RealGrid1->setCell(r, cBillNo, QString::number(dlg.BillNoUsed));
        RealGrid1->setCell(r, cStatus, QStringLiteral(" "));
    }
    reloadLines();
}

void TfrmFCI010::bbt_Pay_BackClick() {
    // Unlike Delete, this asks first for every line. A stored line is removed with gubun "1", in
    // either mode.
    app::guardButton(bbt_Pay_Back);
    const int r = RealGrid1->currentRow();
    if (r < 0)
        return;
    if (!platform::ConfirmYesNo(kAskRemove))
        return;
    if (!isStored(r)) {
        removeCurrentLine(false);
        return;
    }
    StoredLineKey key{m_searchEvent, m_searchDate, m_searchUpjang, RealGrid1->cell(r, cSaleYn),
                      app::StrToInt64Safe(RealGrid1->cell(r, cBillNo)), app::StrToInt64Safe(RealGrid1->cell(r, cBillSeq))};
    if (!removeStored(QStringLiteral("1"), key))
        return;
    removeCurrentLine(true);
    readPaidTotal();
}

// Returns true when the line is gone, either because an earlier unknown removal proves stored or
// because this removal succeeds. An earlier outcome that is still unknown stops here with its
// sentence. Otherwise the removal runs, and any refusal or failure text is shown and the paid
// total read again.
bool TfrmFCI010::removeStored(const QString &gubun, const StoredLineKey &key) {
    // The same removal again after "저장 여부를 확인하지 못했습니다": the
    // database is asked first whether the earlier one is stored.
    db::CommitOutcome outcome;
    {
        BusyCursor busy;
        outcome = m_unsureRemoval.settle(app::Db(), storedLineRemoval(gubun, key));
    }
    if (outcome == db::CommitOutcome::Saved) {
        platform::InfoBox(kSaved);
        return true;
    }
    if (outcome == db::CommitOutcome::Unknown) {
        platform::ErrorBox(m_unsureRemoval.sentence());
        return false;
    }
    QString refusal;
    {
        BusyCursor busy;
        try {
            refusal = RemoveStoredLine(app::Db(), gubun, key, &m_unsureRemoval);
        } catch (const db::CommitOutcomeUnknown &e) {
            refusal = e.message();   // perhaps removed: never told failed
        } catch (const db::DbError &e) {
            refusal = settlement::FailureText(kNotSaved, e);
        }
    }
    if (!refusal.isEmpty()) {
        platform::ErrorBox(refusal);
        readPaidTotal();
        return false;
    }
    platform::InfoBox(kSaved);
    return true;
}

// --- Cancel ----------------------------------------------------------------------

void TfrmFCI010::bbtCancelClick() {
    // Clears everything the search built: the remembered outcomes, the lines, the removed lines,
    // the payment labels, the list price, the pay choice and the totals.
    TfrmFZI010::bbtCancelClick();
    m_unsure.forget();
    m_unsureRemoval.forget();
    m_rows->clear();
    RemovedLinesGrid->clearRows();
    for (platform::TwNumLabel *l : {wlbl_Cash_Amt, wlbl_Card_Amt, wlbl_Easy_Amt, wlbl_Group_Hubul})
        l->setValue(0);
    edt_Unit_Amt->setValue(0);
    cmb_Pay_Code->setCurrentIndex(-1);
    setTotals(0, 0);
}

// Only new rows count as unsaved, and search mode never has any. Stored lines and removals are
// already in the database.
bool TfrmFCI010::hasUnsavedChanges() const {
    if (isSearchMode())
        return false;
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        if (!isStored(r))
            return true;
    return false;
}

} // namespace outlet_sales
