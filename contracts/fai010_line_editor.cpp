// The line editor of the banquet contract screen: the edit panel above each
// line grid, bound to the grid's current line through one binding table per
// kind (panel control -> grid column). A panel shows the current line after
// a row change, an append, a removal or a page change; whatever is typed
// reaches the line when the field is left, followed by the line's revise
// code, the date rules, the prices and the line amount.
#include "contracts/fai010_screen.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_line_model.h"
#include "contracts/fai010_line_data.h"
#include "contracts/fai010_revision.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace contracts {

using fai010::LineKind;
using platform::Grid;
using platform::Panel;
using platform::TwCombo;
using platform::TwEdit;
using platform::TwLabel;
using platform::TwMaskEdit;
using platform::TwNumEdit;

namespace fai010_line_editor_detail {

const QString kLineDateMask = QStringLiteral("!9999-!99-!99;0; ");
const QString kLineTimeMask = QStringLiteral("!99:99;0; ");
const QString kCrLf = QStringLiteral("\r\n");

// The last column of the range that must be filled before a line is appended.
int lastRequiredColumn(LineKind kind) { return fai010::lineKindSpec(kind).appendRequiredTo; }

TwEdit *lineEdit(const QString &name, int maxLength, int width, bool digits = false) {
    auto *e = new TwEdit;
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    return e;
}

TwMaskEdit *lineMask(const QString &name, const QString &mask, int width) {
    auto *e = new TwMaskEdit;
    e->setObjectName(name);
    e->setEditMask(mask);
    e->setFixedWidth(width);
    return e;
}

// Prices, fees and amounts of a line: whole won, never negative.
TwNumEdit *lineNum(const QString &name, int width = 90) {
    auto *e = new TwNumEdit;
    e->setObjectName(name);
    e->setAllowNegative(false);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

TwLabel *lineLabel(const QString &name, int width = 110) {
    auto *l = new TwLabel;
    l->setObjectName(name);
    l->setLineBorder(true);
    l->setFixedWidth(width);
    return l;
}

QPushButton *lineLookupButton(const QString &name) { return app::lookupButton(name); }

QLabel *lineCaption(const QString &text) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

qint64 wholeOf(const QString &text) { return app::StrToInt64Safe(text.trimmed()); }

const QString kAmountTooLarge = QStringLiteral("금액이 너무 큽니다. 단가와 인원을 확인하세요.");

// The value a control shows, as the grid stores it.
QString controlValue(const QWidget *w, bool *writes) {
    *writes = true;
    if (auto *n = qobject_cast<const TwNumEdit *>(w))
        return QString::number(n->value());
    if (auto *m = qobject_cast<const TwMaskEdit *>(w))
        return m->value();
    if (auto *cb = qobject_cast<const QCheckBox *>(w))
        return cb->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        // The rate-kind list: its text ("일반", "패키지", "가이드"), nothing unchosen.
        if (c->currentIndex() < 0) {
            *writes = false;
            return QString();
        }
        return c->currentText();
    }
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    *writes = false;
    return QString();
}

// The code of the kind's row a panel control is the field of; null for any
// other control.
const app::LineCodeSpec *codeOfField(const TfrmFAI010 &s, LineKind kind, const QWidget *control) {
    if (!control)
        return nullptr;
    for (const app::LineCodeSpec &c : fai010::lineKindSpec(kind).codes)
        if (s.boundControl(kind, c.column) == control)
            return &c;
    return nullptr;
}

// The name label a code field of the panels takes along (nullptr for any
// other control): the control bound to the name column of its code.
QWidget *nameLabelOf(const TfrmFAI010 &s, const QWidget *control) {
    const int k = s.panelKindOf(control);
    if (k < 0)
        return nullptr;
    const app::LineCodeSpec *code = codeOfField(s, LineKind(k), control);
    return code ? s.boundControl(LineKind(k), code->nameColumn) : nullptr;
}

// The text of a panel's code field.
QString codeText(const QWidget *field) {
    auto *e = qobject_cast<const QLineEdit *>(field);
    return e ? e->text() : QString();
}

// The look-up a code of a line opens: its SQL text and the value of its
// :param. An outlet kind's own list replaces the list of outlets or menus
// by type where the site does not list them by type.
QPair<QString, QString> codeLookup(const TfrmFAI010 &s, LineKind kind, const app::LineCodeSpec &code,
                                   bool listsByType) {
    namespace ls = fai010::line_lookup_sql;
    const bool own = code.ownList != app::OwnList::None && !listsByType;
    const QString param = code.paramColumn ? codeText(s.boundControl(kind, code.paramColumn))
                          : own            ? QString()
                                           : QString::fromLatin1(code.listParam);
    switch (code.ownList) {
    case app::OwnList::None: break;
    case app::OwnList::DirectFoodOutlets:
        if (own)
            return {ls::fbOutlet(), param};
        break;
    case app::OwnList::AncillaryOutlets:
        if (own)
            return {ls::ancillaryOutlet(), param};
        break;
    case app::OwnList::ListedMenus:
        if (own)
            return {ls::sportsMenu(), param};
        break;
    }
    switch (code.list) {
    case app::CodeList::Hotels: return {ls::hotel(), param};
    case app::CodeList::RoomTypes: return {ls::roomType(), param};
    case app::CodeList::CommonCodes: return {ls::commonCode(), param};
    case app::CodeList::Outlets: return {ls::outletsOfType(), param};
    case app::CodeList::Menus: return {ls::menu(), param};
    }
    return {};
}

// Whether the control brings a value the kind's current line does not hold
// yet. A code field counts its name label too: a code typed before it had a
// name (an unknown code, or a menu typed before its outlet) and named later
// by its look-up brings the name, and with it the price the name lets fetch.
bool bringsNewValue(const TfrmFAI010 &s, QWidget *control, LineKind kind) {
    const Grid *g = s.lineGrid(kind);
    if (g->rowCount() == 0 || g->currentRow() < 0)
        return false;
    const int row = g->currentRow();
    const auto differs = [&](const QWidget *w) {
        bool writes = false;
        const QString value = controlValue(w, &writes);
        if (!writes)
            return false;
        for (const TfrmFAI010::LineBinding &b : s.lineBindings(kind))
            if (b.control == w && g->cell(row, b.column) != value)
                return true;
        return false;
    };
    if (differs(control))
        return true;
    const QWidget *label = nameLabelOf(s, control);
    return label && differs(label);
}

// The first cell of the last line that must be filled before another line
// is appended and is empty; -1 when there is none (or no line).
int firstMissingAppendCell(const Grid *g, LineKind kind) {
    if (g->rowCount() == 0)
        return -1;
    const int last = g->rowCount() - 1;
    for (int c = 2; c <= lastRequiredColumn(kind); ++c)
        if (g->cell(last, c).isEmpty())
            return c;
    return -1;
}

} // namespace fai010_line_editor_detail

using namespace fai010_line_editor_detail;

// ============================================================== construction

TfrmFAI010::OutletPanel &TfrmFAI010::outletPanel(LineKind kind) {
    Q_ASSERT_X(fai010::lineKindSpec(kind).shape == app::LineShape::Outlet, "TfrmFAI010::outletPanel",
               fai010::lineKindSpec(kind).controlName);
    return outletPanels[std::size_t(kind)];
}

const TfrmFAI010::OutletPanel &TfrmFAI010::outletPanel(LineKind kind) const {
    return const_cast<TfrmFAI010 *>(this)->outletPanel(kind);
}

void TfrmFAI010::bind(LineKind kind, QWidget *control, const char *field) {
    const app::LineKindSpec &spec = fai010::lineKindSpec(kind);
    // The grid's edge: the field's place in the kind's columns.
    const int column = spec.columnOf(field);
    Q_ASSERT_X(column >= 0, "TfrmFAI010::bind", field);
    // The column's title is the control's hint: a refused save finds the
    // field of a missing cell by it.
    control->setProperty("hint", QString::fromUtf8(spec.columns.value(column).title));
    m_bindings[int(kind)].append({control, column});
}

void TfrmFAI010::buildLinePanel(LineKind kind, Panel *panel) {
    const app::LineKindSpec &spec = fai010::lineKindSpec(kind);
    const QString kn = QLatin1String(spec.controlName);
    const QString remarksName = QLatin1String(spec.remarksControl);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(4, 3, 4, 3);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    int col = 0;
    int row = 0;
    // Five fields a row; four where the sports editor has the longer
    // captions of a profile, so that the panel keeps to the frame's width.
    const int perRow = kind == LineKind::Sports && !m_profile.sportsCaptions.isEmpty() ? 8 : 10;
    // Places a caption and its controls side by side; wraps after `perRow`.
    auto place = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        g->addWidget(lineCaption(caption), row, col++);
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        g->addLayout(h, row, col++);
        if (col >= perRow) {
            col = 0;
            ++row;
        }
    };
    auto lookup = [this](QPushButton *b, TwEdit *field) {
        m_lineF1Buttons.insert(field, b);
        bindButton(b, [this, b] { bbt_Hotel_GubunClick(b); });
    };

    // A shape's panel: rooms, golf and seminar have one each, the outlet
    // kinds one per kind (outletPanels).
    switch (spec.shape) {
    case app::LineShape::Rooms: {
        edt_Checkin_Date = lineMask(QStringLiteral("edt_Checkin_Date"), kLineDateMask, 84);
        edt_Night = lineEdit(QStringLiteral("edt_Night"), 2, 30, true);
        edt_Hotel_Gubun = lineEdit(QStringLiteral("edt_Hotel_Gubun"), 4, 44);
        bbt_Hotel_Gubun = lineLookupButton(QStringLiteral("bbt_Hotel_Gubun"));
        wlbl_Hotel_Gubun = lineLabel(QStringLiteral("wlbl_Hotel_Gubun"));
        edt_Hotel_Type = lineEdit(QStringLiteral("edt_Hotel_Type"), 2, 30);
        bbt_Hotel_Type = lineLookupButton(QStringLiteral("bbt_Hotel_Type"));
        wlbl_Hotel_Type = lineLabel(QStringLiteral("wlbl_Hotel_Type"), 90);
        cmb_Gubun = new TwCombo;
        cmb_Gubun->setObjectName(QStringLiteral("cmb_Gubun"));
        cmb_Gubun->addCode(QStringLiteral("310"), QStringLiteral("일반"));
        cmb_Gubun->addCode(QStringLiteral("703"), QStringLiteral("패키지"));
        cmb_Gubun->addCode(QStringLiteral("900"), QStringLiteral("가이드"));
        cmb_Gubun->setCurrentIndex(-1);
        edt_Room_Cnt = lineEdit(QStringLiteral("edt_Room_Cnt"), 3, 36, true);
        edt_Hotel_Normal_Amt = lineNum(QStringLiteral("edt_Hotel_Normal_Amt"));
        edt_Hotel_Sale_Amt = lineNum(QStringLiteral("edt_Hotel_Sale_Amt"));
        edt_Hotel_Sale_Amt_Weekend = lineNum(QStringLiteral("edt_Hotel_Sale_Amt_Weekend"));
        edt_Hotel_Pan_Amt = lineNum(QStringLiteral("edt_Hotel_Pan_Amt"));
        edt_Hotel_Remarks = lineEdit(remarksName, 200, 100);
        GroupPointH = new Panel(panel);
        GroupPointH->setObjectName(QStringLiteral("GroupPointH"));
        place(QStringLiteral("입실일자"), {edt_Checkin_Date});
        place(QStringLiteral("박수"), {edt_Night});
        place(QStringLiteral("호텔구분"), {edt_Hotel_Gubun, bbt_Hotel_Gubun, wlbl_Hotel_Gubun});
        place(QStringLiteral("객실타입"), {edt_Hotel_Type, bbt_Hotel_Type, wlbl_Hotel_Type});
        place(QStringLiteral("구분"), {cmb_Gubun});
        place(QStringLiteral("객실수"), {edt_Room_Cnt});
        place(QStringLiteral("정상단가"), {edt_Hotel_Normal_Amt});
        place(QStringLiteral("판매(주중)"), {edt_Hotel_Sale_Amt});
        place(QStringLiteral("판매(주말)"), {edt_Hotel_Sale_Amt_Weekend});
        g->addWidget(edt_Hotel_Pan_Amt, row + 1, 0);
        g->addWidget(edt_Hotel_Remarks, row + 1, 1);
        edt_Hotel_Pan_Amt->hide();
        edt_Hotel_Remarks->hide();
        GroupPointH->hide();
        lookup(bbt_Hotel_Gubun, edt_Hotel_Gubun);
        lookup(bbt_Hotel_Type, edt_Hotel_Type);
        bind(kind, edt_Checkin_Date, "CHECKIN_DATE");
        bind(kind, edt_Night, "NIGHTS");
        bind(kind, edt_Hotel_Gubun, "HOTEL_CODE");
        bind(kind, wlbl_Hotel_Gubun, "UPJANG_NAME");
        bind(kind, edt_Hotel_Type, "ROOM_TYPE");
        bind(kind, wlbl_Hotel_Type, "ROOM_TYPE_NAME");
        bind(kind, cmb_Gubun, "GUEST_TYPE_TEXT");
        bind(kind, edt_Room_Cnt, "ROOM_CNT");
        bind(kind, edt_Hotel_Normal_Amt, "UNIT_AMT");
        bind(kind, edt_Hotel_Sale_Amt, "SALE_AMT");
        bind(kind, edt_Hotel_Sale_Amt_Weekend, "SALE_AMT_WEEKEND");
        bind(kind, edt_Hotel_Pan_Amt, "SALE_AMT_TOT");
        bind(kind, edt_Hotel_Remarks, "REMARKS");
        break;
    }
    case app::LineShape::Golf: {
        edt_Golf_Admit_Date = lineMask(QStringLiteral("edt_Golf_Admit_Date"), kLineDateMask, 84);
        edt_Tup_Time = lineMask(QStringLiteral("edt_Tup_Time"), kLineTimeMask, 48);
        edt_Golf_Course = lineEdit(QStringLiteral("edt_Golf_Course"), 3, 36);
        bbt_Golg_Course = lineLookupButton(QStringLiteral("bbt_Golg_Course"));
        wlbl_Golf_Course = lineLabel(QStringLiteral("wlbl_Golf_Course"), 90);
        edt_Golf_Round = lineEdit(QStringLiteral("edt_Golf_Round"), 3, 36);
        bbt_Golg_Round = lineLookupButton(QStringLiteral("bbt_Golg_Round"));
        wlbl_Golf_Round = lineLabel(QStringLiteral("wlbl_Golf_Round"), 80);
        edt_Golf_Charge = lineEdit(QStringLiteral("edt_Golf_Charge"), 3, 36);
        bbt_Golg_Charge = lineLookupButton(QStringLiteral("bbt_Golg_Charge"));
        wlbl_Golf_Charge = lineLabel(QStringLiteral("wlbl_Golf_Charge"), 90);
        edt_Admit_Cnt = lineEdit(QStringLiteral("edt_Admit_Cnt"), 4, 40, true);
        edt_Green_Fee = lineNum(QStringLiteral("edt_Green_Fee"));
        edt_Cart_Fee = lineNum(QStringLiteral("edt_Cart_Fee"));
        edt_Sale_Amt = lineNum(QStringLiteral("edt_Sale_Amt"));
        wEdit11 = lineEdit(remarksName, 200, 100);
        place(QStringLiteral("내장일자"), {edt_Golf_Admit_Date});
        place(QStringLiteral("티업시간"), {edt_Tup_Time});
        place(QStringLiteral("코스"), {edt_Golf_Course, bbt_Golg_Course, wlbl_Golf_Course});
        place(QStringLiteral("라운드"), {edt_Golf_Round, bbt_Golg_Round, wlbl_Golf_Round});
        place(QStringLiteral("요금구분"), {edt_Golf_Charge, bbt_Golg_Charge, wlbl_Golf_Charge});
        place(QStringLiteral("인원"), {edt_Admit_Cnt});
        place(QStringLiteral("그린피"), {edt_Green_Fee});
        place(QStringLiteral("카트료"), {edt_Cart_Fee});
        g->addWidget(edt_Sale_Amt, row + 1, 0);
        g->addWidget(wEdit11, row + 1, 1);
        edt_Sale_Amt->hide();
        wEdit11->hide();
        lookup(bbt_Golg_Course, edt_Golf_Course);
        lookup(bbt_Golg_Round, edt_Golf_Round);
        lookup(bbt_Golg_Charge, edt_Golf_Charge);
        bind(kind, edt_Golf_Admit_Date, "COME_DATE");
        bind(kind, edt_Tup_Time, "COME_TIME");
        bind(kind, edt_Golf_Course, "COURSE_CODE");
        bind(kind, wlbl_Golf_Course, "COURSE_NAME");
        bind(kind, edt_Golf_Round, "ROUND_GUBUN");
        bind(kind, wlbl_Golf_Round, "ROUND_NAME");
        bind(kind, edt_Golf_Charge, "CHARGE_GUBUN");
        bind(kind, wlbl_Golf_Charge, "CHARGE_NAME");
        bind(kind, edt_Admit_Cnt, "PERSON_CNT");
        bind(kind, edt_Green_Fee, "GREEN_FEE");
        bind(kind, edt_Cart_Fee, "CART_FEE");
        bind(kind, edt_Sale_Amt, "SALE_AMT");
        bind(kind, wEdit11, "REMARKS");
        break;
    }
    case app::LineShape::Outlet: {
        OutletPanel &p = outletPanel(kind);
        // Sports has the gondola's time button, and the captions and the
        // persons' length of a profile.
        const bool sportsPanel = kind == LineKind::Sports;
        const app::LineCodeSpec *outletCode = spec.codeOf("UPJANG_CODE");
        const QString pre = QStringLiteral("edt_%1_").arg(kn);
        p.useDate = lineMask(pre + QStringLiteral("Use_Date"), kLineDateMask, 84);
        p.startTime = lineMask(pre + QStringLiteral("Start_Time"), kLineTimeMask, 48);
        p.upjang = lineEdit(pre + QStringLiteral("Upjang"), 4, 44);
        p.upjangButton = lineLookupButton(outletCode && outletCode->button ? QLatin1String(outletCode->button)
                                                                           : QStringLiteral("bbt_%1_Upjang").arg(kn));
        p.upjangName = lineLabel(QStringLiteral("wlbl_%1_Upjang").arg(kn), 120);
        p.menu = lineEdit(pre + QStringLiteral("Menu"), 13, 90);
        p.menuButton = lineLookupButton(QStringLiteral("bbt_%1_Menu").arg(kn));
        p.menuName = lineLabel(QStringLiteral("wlbl_%1_Menu").arg(kn), 140);
        p.normalAmt = lineNum(pre + QStringLiteral("Normal_Amt"));
        p.saleAmt = lineNum(pre + QStringLiteral("Sale_Amt"));
        p.personCnt = lineEdit(pre + QStringLiteral("Person_Cnt"), sportsPanel ? m_profile.sportsPersonsChars : 4, 40,
                               true);
        // The captions: the profile's own for the sports editor, if it has them.
        const QStringList own = sportsPanel ? m_profile.sportsCaptions : QStringList();
        auto captionOf = [&own](int i, const QString &text) { return i < own.size() ? own.at(i) : text; };
        p.panAmt = lineNum(pre + QStringLiteral("Pan_Amt"));
        p.remarks = lineEdit(remarksName, 200, 100);
        if (sportsPanel) {
            bbt_GonRsv = new QPushButton(QStringLiteral("시간"));
            bbt_GonRsv->setObjectName(QStringLiteral("bbt_GonRsv"));
            bbt_GonRsv->setAutoDefault(false);
            bbt_GonRsv->setFocusPolicy(Qt::NoFocus);
            place(captionOf(0, QStringLiteral("사용일자")), {p.useDate});
            place(captionOf(1, QStringLiteral("시간")), {p.startTime, bbt_GonRsv});
        } else {
            place(QStringLiteral("사용일자"), {p.useDate});
            place(QStringLiteral("시간"), {p.startTime});
        }
        place(captionOf(2, QStringLiteral("영업장")), {p.upjang, p.upjangButton, p.upjangName});
        place(captionOf(3, QStringLiteral("메뉴")), {p.menu, p.menuButton, p.menuName});
        place(captionOf(4, QStringLiteral("정상단가")), {p.normalAmt});
        place(captionOf(5, QStringLiteral("판매단가")), {p.saleAmt});
        place(captionOf(6, QStringLiteral("인원수")), {p.personCnt});
        g->addWidget(p.panAmt, row + 1, 0);
        g->addWidget(p.remarks, row + 1, 1);
        p.panAmt->hide();
        p.remarks->hide();
        lookup(p.upjangButton, p.upjang);
        lookup(p.menuButton, p.menu);
        bind(kind, p.useDate, "START_DATE");
        bind(kind, p.startTime, "START_TIME");
        bind(kind, p.upjang, "UPJANG_CODE");
        bind(kind, p.upjangName, "UPJANG_NAME");
        bind(kind, p.menu, "MENU_CODE");
        bind(kind, p.menuName, "MENU_NAME");
        bind(kind, p.normalAmt, "UNIT_AMT");
        bind(kind, p.saleAmt, "SALE_AMT");
        bind(kind, p.personCnt, "PERSON_CNT");
        bind(kind, p.panAmt, "LINE_AMT");
        bind(kind, p.remarks, "REMARKS");
        break;
    }
    case app::LineShape::Seminar: {
        edt_Marketing_Use_Date = lineMask(QStringLiteral("edt_Marketing_Use_Date"), kLineDateMask, 84);
        edt_Marketing_Start_Time = lineMask(QStringLiteral("edt_Marketing_Start_Time"), kLineTimeMask, 48);
        edt_Marketing_Use_Time = lineMask(QStringLiteral("edt_Marketing_Use_Time"), kLineTimeMask, 48);
        edt_Marketing_Upjang = lineEdit(QStringLiteral("edt_Marketing_Upjang"), 4, 44);
        bbt_Marketing_Upjang = lineLookupButton(QStringLiteral("bbt_Marketing_Upjang"));
        wlbl_Marketing_Upjang = lineLabel(QStringLiteral("wlbl_Marketing_Upjang"), 120);
        edt_Marketing_Menu = lineEdit(QStringLiteral("edt_Marketing_Menu"), 13, 90);
        bbt_Marketing_Menu = lineLookupButton(QStringLiteral("bbt_Marketing_Menu"));
        wlbl_Marketing_Menu = lineLabel(QStringLiteral("wlbl_Marketing_Menu"), 140);
        edt_Marketing_Normal_Amt = lineNum(QStringLiteral("edt_Marketing_Normal_Amt"));
        wNumEdit13 = lineNum(QStringLiteral("wNumEdit13"));
        wEdit3 = lineEdit(QStringLiteral("wEdit3"), 20, 100);
        wEdit30 = lineEdit(QStringLiteral("wEdit30"), 4, 40, true);
        wEdit31 = lineEdit(remarksName, 200, 100);
        GroupPointS = new Panel(panel);
        GroupPointS->setObjectName(QStringLiteral("GroupPointS"));
        place(QStringLiteral("사용일자"), {edt_Marketing_Use_Date});
        place(QStringLiteral("시간"), {edt_Marketing_Start_Time, new QLabel(QStringLiteral("~")), edt_Marketing_Use_Time});
        place(QStringLiteral("영업장"), {edt_Marketing_Upjang, bbt_Marketing_Upjang, wlbl_Marketing_Upjang});
        place(QStringLiteral("메뉴"), {edt_Marketing_Menu, bbt_Marketing_Menu, wlbl_Marketing_Menu});
        place(QStringLiteral("정상금액"), {edt_Marketing_Normal_Amt});
        place(QStringLiteral("판매금액"), {wNumEdit13});
        place(QStringLiteral("TableSet"), {wEdit3});
        place(QStringLiteral("인원수"), {wEdit30});
        g->addWidget(wEdit31, row + 1, 0);
        wEdit31->hide();
        GroupPointS->hide();
        lookup(bbt_Marketing_Upjang, edt_Marketing_Upjang);
        lookup(bbt_Marketing_Menu, edt_Marketing_Menu);
        bind(kind, edt_Marketing_Use_Date, "START_DATE");
        bind(kind, edt_Marketing_Start_Time, "START_TIME");
        bind(kind, edt_Marketing_Use_Time, "END_TIME");
        bind(kind, edt_Marketing_Upjang, "UPJANG_CODE");
        bind(kind, wlbl_Marketing_Upjang, "UPJANG_NAME");
        bind(kind, edt_Marketing_Menu, "MENU_CODE");
        bind(kind, wlbl_Marketing_Menu, "MENU_NAME");
        bind(kind, edt_Marketing_Normal_Amt, "UNIT_AMT");
        bind(kind, wNumEdit13, "SALE_AMT");
        bind(kind, wEdit3, "TABLE_SET");
        bind(kind, wEdit30, "PERSON_CNT");
        bind(kind, wEdit31, "REMARKS");
        break;
    }
    }
    g->setColumnStretch(12, 1);
    for (const LineBinding &b : m_bindings[int(kind)])
        if (qobject_cast<QLineEdit *>(b.control))
            b.control->installEventFilter(this);
    // Every code of the row is a field of the panel with its name label and
    // look-up button, the line remark its hidden field.
    for (const app::LineCodeSpec &c : spec.codes) {
        Q_ASSERT_X(boundControl(kind, c.column) && boundControl(kind, c.nameColumn) &&
                       m_lineF1Buttons.contains(boundControl(kind, c.column)),
                   "TfrmFAI010::buildLinePanel", c.column);
    }
    Q_ASSERT_X(boundControl(kind, "REMARKS") && boundControl(kind, "REMARKS")->objectName() == remarksName,
               "TfrmFAI010::buildLinePanel", spec.remarksControl);
}

void TfrmFAI010::connectLineEditor() {
    using app::LookupNameToLabel;
    auto onText = [this](QLineEdit *e, std::function<void()> f) {
        connect(e, &QLineEdit::textChanged, this, [this, f = std::move(f)] { runHandler(f); });
    };
    // Every code field of the panels names itself as it is typed.
    for (LineKind kind : fai010::lineKinds())
        for (const app::LineCodeSpec &c : fai010::lineKindSpec(kind).codes)
            if (auto *code = qobject_cast<TwEdit *>(boundControl(kind, c.column)))
                onText(code, [this, code] { codeFieldChanged(code); });
    onText(edt_Room_Cnt, [this] { edt_Room_CntChange(); });
    onText(sports.startTime, [this] { edt_Sports_Start_TimeChange(sports.startTime); });
    onText(sports.personCnt, [this] { edt_Sports_Start_TimeChange(sports.personCnt); });
    connect(chkYusNotax, &QCheckBox::clicked, this, [this](bool on) { runHandler([this, on] { chkYusNotaxClick(on); }); });

    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        connect(lineGrids[k], &Grid::rowChanged, this, [this, kind] { runHandler([this, kind] { rgr_HotelRowChange(kind); }); });
        connect(overviewGrids[k], &Grid::rowChanged, this, [this, kind, k](int row) {
            runHandler([this, kind, k, row] {
                // A row of the overview makes that line the kind's current one.
                if (row >= 0 && row < lineGrids[k]->rowCount())
                    lineGrids[k]->setCurrentRow(row);
                rgr_HotelRowChange(kind);
            });
        });
        connect(lineGrids[k], &Grid::cellClicked, this,
                [this, kind](int, int column) { runHandler([this, kind, column] { Grid_Focus(kind, column); }); });
        bindButton(appendButtons[k], [this, kind] { bbt_Append_HotelClick(kind); });
        bindButton(deleteButtons[k], [this, kind] { bbt_Delete_HotelClick(kind); });
    }
    bindButton(bbt_Append, [this] { bbt_AppendClick(); });
    addHotkey(QStringLiteral("F71"), QStringLiteral("추가 F7"), QKeySequence(Qt::Key_F7), [this] { F71Click(); });
    addHotkey(QStringLiteral("F61"), QStringLiteral("삭제 F6"), QKeySequence(Qt::Key_F6), [this] { F61Click(); });
}

// ============================================================== bindings

QWidget *TfrmFAI010::editorByHint(LineKind kind, const QString &hint) const {
    for (const LineBinding &b : m_bindings[int(kind)])
        if (b.control->property("hint").toString() == hint) {
            // A name is typed as its code: the label's field is the code
            // field it follows.
            if (qobject_cast<QLabel *>(b.control))
                for (const LineBinding &code : m_bindings[int(kind)])
                    if (nameLabelOf(*this, code.control) == b.control)
                        return code.control;
            return b.control;
        }
    return nullptr;
}

int TfrmFAI010::panelKindOf(const QWidget *control) const {
    if (!control)
        return -1;
    for (int k = 0; k < fai010::kLineKindCount; ++k)
        for (const LineBinding &b : m_bindings[k])
            if (b.control == control)
                return k;
    return -1;
}

QWidget *TfrmFAI010::boundControl(LineKind kind, const char *column) const {
    const int c = column ? fai010::lineKindSpec(kind).columnOf(column) : -1;
    if (c < 0)
        return nullptr;
    for (const LineBinding &b : m_bindings[int(kind)])
        if (b.column == c)
            return b.control;
    return nullptr;
}

QWidget *TfrmFAI010::boundControl(LineKind kind, app::CellType type) const {
    const app::LineKindSpec &spec = fai010::lineKindSpec(kind);
    return boundControl(kind, spec.columns.value(spec.firstColumnOf(type)).name);
}

TwMaskEdit *TfrmFAI010::lineDateField(LineKind kind) const {
    // The field of the kind's line date: its first date column.
    return qobject_cast<TwMaskEdit *>(boundControl(kind, app::CellType::Date));
}

// ============================================================== panel and line

void TfrmFAI010::ClearLinePanel(LineKind kind) {
    for (const LineBinding &b : m_bindings[int(kind)]) {
        if (auto *n = qobject_cast<TwNumEdit *>(b.control))
            n->setValue(0);
        else if (auto *m = qobject_cast<TwMaskEdit *>(b.control))
            m->setValue(QString());
        else if (auto *e = qobject_cast<QLineEdit *>(b.control))
            e->clear();
        else if (auto *l = qobject_cast<QLabel *>(b.control))
            l->clear();
        // The rate-kind list keeps its position.
    }
}

void TfrmFAI010::FillLinePanel(LineKind kind) {
    Grid *g = lineGrid(kind);
    const int row = g->currentRow();
    if (g->rowCount() == 0 || row < 0) {
        ClearLinePanel(kind);
        return;
    }
    // Column by column, as the binding lists them; setting a field fires its
    // change handler as typing would (name labels, room block, gondola).
    QList<LineBinding> ordered = m_bindings[int(kind)];
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LineBinding &a, const LineBinding &b) { return a.column < b.column; });
    for (const LineBinding &b : ordered) {
        const QString cell = g->cell(row, b.column);
        if (auto *n = qobject_cast<TwNumEdit *>(b.control))
            n->setValue(wholeOf(cell));
        else if (auto *m = qobject_cast<TwMaskEdit *>(b.control))
            m->setValue(cell);
        else if (auto *c = qobject_cast<QComboBox *>(b.control)) {
            if (const int i = c->findText(cell); i >= 0)
                c->setCurrentIndex(i);   // any other text keeps the position
        } else if (auto *e = qobject_cast<QLineEdit *>(b.control))
            e->setText(cell);
        else if (auto *l = qobject_cast<QLabel *>(b.control))
            l->setText(cell);
    }
}

void TfrmFAI010::WriteLineField(QWidget *field, LineKind kind) {
    Grid *g = lineGrid(kind);
    if (g->rowCount() == 0 || g->currentRow() < 0) {
        const bool textField = qobject_cast<QLineEdit *>(field) && !qobject_cast<TwNumEdit *>(field);
        bool writes = false;
        if (textField && !controlValue(field, &writes).isEmpty())
            platform::ErrorBox(QStringLiteral("신규계약건의 추가는 추가버튼을 먼저 누르세요"));
        return;
    }
    bool writes = false;
    const QString value = controlValue(field, &writes);
    if (!writes)
        return;
    const int row = g->currentRow();
    for (const LineBinding &b : m_bindings[int(kind)])
        if (b.control == field && g->cell(row, b.column) != value)
            g->setCell(row, b.column, value);
}

void TfrmFAI010::refreshRevise(LineKind kind) {
    Grid *g = lineGrid(kind);
    const int row = g->currentRow();
    if (row < 0 || row >= g->rowCount())
        return;
    const fai010::LineRecord line = lineRecord(kind, row);
    const QString code = fai010::reviseAfterEdit(app::Db(), shownEventNo(), line,
                                                 fai010::loadedLine(m_loadedLines[int(kind)], line));
    if (line.revise() != code)
        setLineField(kind, row, "REVISE", code);
}

bool TfrmFAI010::LastLineComplete(LineKind kind) const { return firstMissingAppendCell(lineGrid(kind), kind) < 0; }

void TfrmFAI010::CopyGridRows(Grid *source, Grid *target) {
    const int cols = target->columnCount();
    target->clearRows();
    target->beginLoad();
    for (int r = 0; r < source->rowCount(); ++r)
        target->addRow(source->rowCells(r).mid(0, cols));
    target->endLoad();
}

void TfrmFAI010::FocusEditorByHint(LineKind kind, const QString &hint) {
    {
        const QSignalBlocker block(pgc_Main);
        pgc_Main->setCurrentIndex(int(kind) + 1);
    }
    if (QWidget *w = editorByHint(kind, hint))
        focusLater(w);
}

void TfrmFAI010::prepareLineEditor(LineKind kind) {
    if (m_loading)
        return;   // the search fills the shown page once it has loaded everything
    if (m_profile.pageChangeSetsDefaults && kind == LineKind::Sports && sports.personCnt->text().isEmpty()) {
        const QSignalBlocker block(sports.personCnt);
        sports.personCnt->setText(QStringLiteral("0"));
    }
    FillLinePanel(kind);
}

fai010::LineRecord TfrmFAI010::lineRecord(LineKind kind, int row) const {
    return fai010::LineRecord::fromRow(kind, lineGrid(kind)->rowCells(row));
}

QList<fai010::LineRecord> TfrmFAI010::lineRecords(LineKind kind) const {
    QList<fai010::LineRecord> lines;
    const Grid *g = lineGrid(kind);
    for (int r = 0; r < g->rowCount(); ++r)
        lines << lineRecord(kind, r);
    return lines;
}

void TfrmFAI010::setLineField(LineKind kind, int row, const char *field, const QString &value) {
    const int column = fai010::lineKindSpec(kind).columnOf(field);
    Q_ASSERT_X(column >= 0, "TfrmFAI010::setLineField", field);
    lineGrid(kind)->setCell(row, column, value);
}

void TfrmFAI010::keepLoadedLines() {
    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        Grid *g = lineGrids[k];
        m_loadedLines[k].clear();
        m_storedSeqs[k].clear();
        m_loadedLines[k].reserve(g->rowCount());
        for (int r = 0; r < g->rowCount(); ++r) {
            const fai010::LineRecord &line = m_loadedLines[k].emplaceBack(lineRecord(kind, r));
            m_storedSeqs[k].insert(int(wholeOf(line.seq())));
        }
    }
}

bool TfrmFAI010::storedLine(LineKind kind, int row) const {
    const Grid *g = lineGrid(kind);
    if (row < 0 || row >= g->rowCount())
        return false;
    return m_storedSeqs[int(kind)].contains(int(wholeOf(lineRecord(kind, row).seq())));
}

// ============================================================== row change, append, remove

void TfrmFAI010::rgr_HotelRowChange(LineKind kind) {
    if (m_loading)
        return;
    if (QWidget *date = lineDateField(kind); date && date->hasFocus())
        return;   // the line date being typed keeps the panel as it is
    FillLinePanel(kind);
}

void TfrmFAI010::bbt_Append_HotelClick(LineKind kind) {
    Grid *g = lineGrid(kind);
    // What is being typed belongs to the line it was typed for.
    commitFocusedField(int(kind));
    // An incomplete last line takes no line after it: the cell it lacks is
    // named and its field takes the focus.
    if (const int missing = firstMissingAppendCell(g, kind); missing >= 0) {
        const QString title = QString::fromUtf8(fai010::lineKindSpec(kind).columns.value(missing).title);
        platform::ErrorBox(title + QStringLiteral(" 의 입력이 누락됐습니다."));
        g->setCurrentRow(g->rowCount() - 1);
        FocusEditorByHint(kind, title);
        return;
    }
    fai010::LineRecord line(kind);
    line.setUse(QStringLiteral("Y"));
    line.setRevise(fai010::kReviseNew);
    if (kind == LineKind::Golf)
        line.setField("RATE_GUBUN", QStringLiteral("00"));
    // A room line starts as "일반", so that its room type fetches the normal
    // price as on every later line.
    if (kind == LineKind::Rooms)
        line.setField("GUEST_TYPE_TEXT", QStringLiteral("일반"));
    // One above the grid's lines and every line stored for the contract.
    line.setSeq(QString::number(fai010::nextLineSeqAfter(app::Db(), kind, shownEventNo(), lineRecords(kind))));
    ClearLinePanel(kind);
    const int row = g->addRow(line.toRow());
    g->setCurrentRow(row);
    FillLinePanel(kind);
    TwMaskEdit *date = lineDateField(kind);
    if (m_committed.control && m_committed.control != date) {
        // The field is left for the new line's date without a value of its own.
        bool writes = false;
        m_committed.value = controlValue(m_committed.control, &writes);
    }
    date->setValue(msk_Date_From->value());
    date->setFocus();
}

void TfrmFAI010::bbt_Delete_HotelClick(LineKind kind) {
    Grid *g = lineGrid(kind);
    const int row = g->currentRow();
    if (g->rowCount() == 0 || row < 0)
        return;
    const bool guards = m_profile.reservationRemovalGuards;
    if (guards && kind == LineKind::Rooms && !lineRecord(kind, row).field("RSV_TEXT").isEmpty()) {
        platform::ErrorBox(QStringLiteral("이미 객실 예약번호가 확정되어 있어 삭제할수 없습니다. "
                                          "사용여부를 체크하여 주시기 바랍니다."));
        return;
    }
    if (guards && kind == LineKind::Golf && !lineRecord(kind, row).field("RSV_NO").isEmpty()) {
        platform::ErrorBox(QStringLiteral("이미 골프 예약번호가 확정되어 있어 삭제할수 없습니다. "
                                          "사용여부를 체크하여 주시기 바랍니다."));
        return;
    }
    if (guards && kind == LineKind::Sports && sports.upjang->text() == fai010::kGondolaOutlet) {
        const fai010::GondolaCheck check =
            fai010::gondolaCheck(app::Db(), shownEventNo(), sports.useDate->value(), sports.startTime->value());
        if (check.reservations > 0) {
            platform::ErrorBox(QStringLiteral("곤도라 예약이 취소되지 않았습니다. 취소하시고 삭제하세요..") + kCrLf +
                               QStringLiteral("^^*"));
            return;
        }
    }
    // A stored line stays in the database whatever the grid shows: it is
    // withdrawn through its use flag, never dropped from the grid.
    if (storedLine(kind, row)) {
        platform::ErrorBox(QStringLiteral("이미 저장된 내역은 삭제할수 없습니다.") + kCrLf +
                           QStringLiteral("사용여부를 체크하여 취소하여 주시기 바랍니다."));
        return;
    }
    g->removeRow(row);
    if (g->rowCount() > 0)
        g->setCurrentRow(qMin(row, g->rowCount() - 1));
    FillLinePanel(kind);
    ContractTotal();
}

void TfrmFAI010::F71Click() {
    const int page = pgc_Main->currentIndex();
    if (page >= 1 && page <= fai010::kLineKindCount) {
        app::guardButton(appendButtons[page - 1]);
        bbt_Append_HotelClick(LineKind(page - 1));
    }
}

void TfrmFAI010::F61Click() {
    const int page = pgc_Main->currentIndex();
    if (page >= 1 && page <= fai010::kLineKindCount) {
        app::guardButton(deleteButtons[page - 1]);
        bbt_Delete_HotelClick(LineKind(page - 1));
    }
}

void TfrmFAI010::Grid_Focus(LineKind kind, int column) {
    Grid *g = lineGrid(kind);
    if (g->rowCount() == 0 || column != fai010::lineKindSpec(kind).columnOf("STATUS_CODE") || isSearchMode() ||
        m_finished)
        return;
    const int row = g->currentRow();
    if (row < 0)
        return;
    const fai010::StaffRow staff = fai010::staffRowOf(app::Db(), app::Running().LoginEmpNo);
    if (!msk_Confirm_Date->value().isEmpty() && !fai010::isPrivilegedCode(staff.salesEmpCode) &&
        !fai010::IsOutsideFreeze(app::Db(), msk_Date_From->value())) {
        platform::ErrorBox(QStringLiteral("취소를 할수 없습니다.") + kCrLf +
                           QStringLiteral("계약자 본인만이 계약취소를 할수 있습니다."));
        return;
    }
    const bool inUse = lineRecord(kind, row).use() == QLatin1String("Y");
    setLineField(kind, row, "STATUS_CODE", inUse ? QStringLiteral("N") : QStringLiteral("Y"));
    ContractTotal();
}

// ============================================================== lookups and names

void TfrmFAI010::openCodeLookup(TwEdit *codeField, QLabel *nameLabel, const QString &param, const QString &sql,
                                const QString &title) {
    QString code = codeField->text();
    QString name;
    app::OpenLookup(title, sql, code, name, param);
    if (!name.isEmpty()) {
        codeField->setText(code);
        nameLabel->setText(name);
    }
    codeField->setFocus();
}

void TfrmFAI010::bbt_Hotel_GubunClick(QPushButton *button) {
    // The code field the button looks up, with its kind's row of it.
    QWidget *field = m_lineF1Buttons.key(button);
    const int k = panelKindOf(field);
    if (k < 0)
        return;
    const LineKind kind = LineKind(k);
    const app::LineCodeSpec *code = codeOfField(*this, kind, field);
    auto *codeField = qobject_cast<TwEdit *>(field);
    auto *nameLabel = qobject_cast<QLabel *>(code ? boundControl(kind, code->nameColumn) : nullptr);
    if (!code || !codeField || !nameLabel)
        return;
    if (code->list == app::CodeList::Hotels && cmb_Gubun && cmb_Gubun->currentIndex() == 1)
        platform::InfoBox(QStringLiteral("현재 패키지는 벨타호텔에만 해당됩니다."));
    const auto [sql, param] = codeLookup(*this, kind, *code, m_profile.outletLookupsByType);
    openCodeLookup(codeField, nameLabel, param, sql, QString::fromUtf8(code->title));
}

void TfrmFAI010::codeFieldChanged(TwEdit *field) {
    using app::LookupNameToLabel;
    namespace ns = fai010::name_sql;
    const int k = panelKindOf(field);
    if (k < 0)
        return;
    const LineKind kind = LineKind(k);
    const app::LineCodeSpec *code = codeOfField(*this, kind, field);
    auto *label = qobject_cast<QLabel *>(code ? boundControl(kind, code->nameColumn) : nullptr);
    if (!code || !label)
        return;
    const QString text = field->text();
    switch (code->list) {
    case app::CodeList::Hotels:
    case app::CodeList::Outlets: LookupNameToLabel(label, fai010::line_name_sql::outlet(), text); break;
    case app::CodeList::RoomTypes: LookupNameToLabel(label, ns::commonCode(QStringLiteral("DA009")), text); break;
    case app::CodeList::CommonCodes:
        LookupNameToLabel(label, ns::commonCode(QString::fromLatin1(code->listParam)), text);
        break;
    case app::CodeList::Menus: {
        // A menu of the outlet typed beside it.
        QString name;
        app::LookupName(name, fai010::line_name_sql::menu(), text, codeText(boundControl(kind, code->paramColumn)));
        label->setText(name);
        break;
    }
    }
}

// ============================================================== checks while typing

void TfrmFAI010::edt_Room_CntChange() {
    if (isSearchMode() || m_loading || !m_profile.roomBlockCheck)
        return;
    const fai010::RoomBlockState s = fai010::roomBlockState(app::Db(), shownEventNo(), app::Running().LoginEmpNo);
    if (s.confirmDateLength == 8)
        return;
    if (s.blockRows == 0) {
        edt_Room_Cnt->setEnabled(true);
        setSaveEnabled(true);
        return;
    }
    platform::ErrorBox(QStringLiteral("객실블럭이 지정되어 있습니다.") + kCrLf +
                       QStringLiteral("블럭객실을 추가하거나 변경하려면 예약팀으로 문의 바랍니다."));
    edt_Room_Cnt->setEnabled(false);
    edt_Hotel_Type->setEnabled(false);
    edt_Night->setEnabled(false);
    setSaveEnabled(s.levelCode == QLatin1String("004") || s.levelCode == QLatin1String("001"));
}

void TfrmFAI010::edt_Sports_Start_TimeChange(QWidget *changed) {
    if (isSearchMode() || m_loading)
        return;
    const QString time = sports.startTime->value();
    const QString date = sports.useDate->value();
    const QString kNone = QStringLiteral("잔여 예약수량이 남아있지 않습니다. 확인바랍니다.") + kCrLf + QStringLiteral("^^*");
    if (changed == sports.startTime) {
        if (time.size() != 4 || !sports.personCnt->text().isEmpty())
            return;
        if (date.size() != 8) {
            platform::ErrorBox(QStringLiteral("시간을 셋팅하시려면 사용일자를 먼저 입력해주세요."));
            sports.useDate->selectAll();
            focusLater(sports.useDate);
            return;
        }
        const fai010::GondolaCheck c = fai010::gondolaCheck(app::Db(), shownEventNo(), date, time);
        if (c.slotCount > 0 && c.remaining < 1)
            platform::ErrorBox(kNone);
        return;
    }
    const QString persons = sports.personCnt->text();
    if (persons.isEmpty())
        return;
    const fai010::GondolaCheck c = fai010::gondolaCheck(app::Db(), shownEventNo(), date, time);
    if (c.slotCount == 0)
        return;
    if (c.remaining > 0 && c.reservations < 1 && c.remaining - wholeOf(persons) < 0) {
        platform::ErrorBox(QStringLiteral("입력된 수량이 잔여 예약수량을 넘어섰습니다. 확인바랍니다.") + kCrLf +
                           QStringLiteral("^^*"));
        sports.personCnt->selectAll();
        focusLater(sports.personCnt);
    } else if (c.remaining <= 0) {
        platform::ErrorBox(kNone);
    }
}

void TfrmFAI010::chkYusNotaxClick(bool checked) {
    if (checked)
        platform::InfoBox(QStringLiteral("유스호스텔 비과세 체크가 되어있으면 유스호스텔 객실에 대한 부가세가 "
                                         "발생하지 않습니다.\r꼭 확인하세요"));
}

void TfrmFAI010::wNumEdit13Exit() {
    // The amount reached the line and its revise code with the field's exit.
    const QString date = edt_Marketing_Use_Date->value();
    if (date.isEmpty())
        return;
    const fai010::SeminarBoard board =
        fai010::seminarBoard(app::Db(), date, edt_Marketing_Upjang->text(), edt_Marketing_Menu->text(),
                             edt_Marketing_Start_Time->value(), edt_Marketing_Use_Time->value());
    if (!board.found) {
        platform::ErrorBox(QStringLiteral("현재 해당 세미나실이 확정되어 있지 않습니다.") + kCrLf +
                           QStringLiteral("케이터링파트로 문의하세요."));
    } else if (board.status == QLatin1String("1")) {
        platform::ErrorBox(QStringLiteral("현재 세미나실이 확정되어 있지 않습니다.") + kCrLf +
                           QStringLiteral("케이터링파트로 문의하세요."));
    }
}

// ============================================================== leaving a field

bool TfrmFAI010::lineDateExit(QWidget *control) {
    auto *field = static_cast<TwMaskEdit *>(control);
    if (!app::IsValidDateDb(app::Db(), field->value())) {
        platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
        focusLater(field);
        return false;
    }
    // An empty line date lies nowhere: the line lacks its date, which the
    // next 추가(F7) and the save name ("사용일자 의 입력이 누락됐습니다.").
    if (!field->value().isEmpty() &&
        fai010::DateWithinEvent(field->value(), msk_Date_From->value(), msk_Date_To->value()).isEmpty()) {
        platform::ErrorBox(QStringLiteral("일자가 행사일자를 벗어납니다."));
        focusLater(msk_Date_From);
        return false;
    }
    return true;
}

void TfrmFAI010::commitFocusedField(int onlyKind) {
    QWidget *f = QApplication::focusWidget();
    const int kind = panelKindOf(f);
    m_committed = {};
    if (kind < 0 || isSearchMode() || (onlyKind >= 0 && kind != onlyKind))
        return;
    // Nothing typed that has not reached the line yet: nothing to do.
    if (!bringsNewValue(*this, f, LineKind(kind)))
        return;
    lineFieldExit(f, LineKind(kind));
    bool writes = false;
    m_committed = {f, controlValue(f, &writes)};
}

QString TfrmFAI010::boundColumnName(const QWidget *control, LineKind kind) const {
    for (const LineBinding &b : m_bindings[int(kind)])
        if (b.control == control)
            return QString::fromLatin1(fai010::lineKindSpec(kind).columns.value(b.column).name);
    return QString();
}

fai010::LineFigures TfrmFAI010::lineFigures(LineKind kind) {
    fai010::LineFigures f;
    switch (fai010::lineKindSpec(kind).shape) {
    case app::LineShape::Rooms:
        f.hotelNamed = !wlbl_Hotel_Gubun->text().isEmpty();
        f.roomTypeNamed = !wlbl_Hotel_Type->text().isEmpty();
        f.nightsGiven = !edt_Night->text().isEmpty();
        f.roomsGiven = !edt_Room_Cnt->text().isEmpty();
        f.weekdayPrice = edt_Hotel_Sale_Amt->value();
        f.weekendPrice = edt_Hotel_Sale_Amt_Weekend->value();
        break;
    case app::LineShape::Golf:
        f.players = wholeOf(edt_Admit_Cnt->text());
        f.greenFee = edt_Green_Fee->value();
        f.cartFee = edt_Cart_Fee->value();
        break;
    case app::LineShape::Outlet: {
        const OutletPanel &p = outletPanel(kind);
        f.menuNamed = !p.menuName->text().isEmpty();
        f.persons = wholeOf(p.personCnt->text());
        f.salePrice = p.saleAmt->value();
        break;
    }
    case app::LineShape::Seminar:
        f.menuNamed = !wlbl_Marketing_Menu->text().isEmpty();
        break;
    }
    return f;
}

void TfrmFAI010::lineFieldExit(QWidget *control, LineKind kind) {
    if (m_committed.control && m_committed.control == control) {
        bool writes = false;
        const bool unchanged = controlValue(control, &writes) == m_committed.value;
        m_committed = {};
        if (unchanged)
            return;   // handled already, and nothing typed since
    }
    Grid *g = lineGrid(kind);
    const bool hasLines = g->rowCount() > 0 && g->currentRow() >= 0;
    // Whether the field brings a value the line does not hold yet: only
    // then are the line's computed amounts worked out again (a loaded line
    // merely passed through keeps the amount it was stored with).
    const bool changed = bringsNewValue(*this, control, kind);
    // What the exit fetches and works out (contracts/fai010_line_model.h),
    // from the line's figures as the panel holds them.
    const fai010::LineExitPlan plan =
        fai010::planLineExit(kind, boundColumnName(control, kind), lineFigures(kind), changed, hasLines);
    // A figure whose line amount would not fit is refused before it
    // reaches the line; the field keeps what was typed, for correcting.
    if (plan.refused) {
        platform::ErrorBox(kAmountTooLarge);
        focusLater(control);
        return;
    }
    // The field's value reaches the current line; the line's revise code
    // follows once every value this exit works out has been written too.
    WriteLineField(control, kind);
    auto writeBack = [&](QWidget *w) {
        if (hasLines)
            WriteLineField(w, kind);
    };

    // The steps of the exit, in their order; a refused date ends them.
    [&] {
        // A code field takes its name label along.
        if (QWidget *label = nameLabelOf(*this, control))
            writeBack(label);

        if (control == lineDateField(kind) && !lineDateExit(control))
            return;

        if (plan.fetchRoomPrice) {
            const QString guest =
                fai010::roomPriceGuestType(cmb_Gubun->currentIndex(), edt_Hotel_Gubun->text(),
                                           m_profile.youthHostel && chkYusNotax->isChecked());
            if (!guest.isEmpty()) {
                const fai010::PriceAnswer a = fai010::RoomUnitPrice(app::Db(), edt_Checkin_Date->value(),
                                                                    edt_Hotel_Gubun->text(), guest, edt_Hotel_Type->text());
                if (!a.message.isEmpty())
                    platform::InfoBox(a.message);
                edt_Hotel_Normal_Amt->setValue(a.value);
                // The price fetched is the line's at once: the panel never
                // shows another figure than the line holds.
                writeBack(edt_Hotel_Normal_Amt);
            }
        }
        if (plan.fetchMenuPrice) {
            // The menu of the outlet on the line's date, as the panel holds them.
            auto *normal = qobject_cast<TwNumEdit *>(boundControl(kind, "UNIT_AMT"));
            Q_ASSERT_X(normal && lineDateField(kind), "TfrmFAI010::lineFieldExit", "a menu price without its fields");
            const fai010::PriceAnswer a =
                fai010::MenuUnitPrice(app::Db(), codeText(boundControl(kind, "UPJANG_CODE")),
                                      lineDateField(kind)->value(), codeText(boundControl(kind, "MENU_CODE")));
            if (!a.message.isEmpty())
                platform::InfoBox(a.message);
            normal->setValue(a.value);
            writeBack(normal);
        }
        if (plan.lineAmount) {
            // Golf: players times the green fee and the cart fee once per
            // line; the outlet kinds: persons times the sale unit price. It
            // goes into the field of the line's amount cell.
            const app::LineKindSpec &spec = fai010::lineKindSpec(kind);
            auto *amount = qobject_cast<TwNumEdit *>(boundControl(kind, spec.columns.value(spec.amountCell).name));
            Q_ASSERT_X(amount, "TfrmFAI010::lineFieldExit", "a line amount without its field");
            amount->setValue(*plan.lineAmount);
            writeBack(amount);
        }

        // Rooms: one sale price fills the other while it is 0, then the line amount.
        if (plan.copy == fai010::SalePriceCopy::WeekdayToWeekend)
            edt_Hotel_Sale_Amt_Weekend->setValue(edt_Hotel_Sale_Amt->value());
        if (plan.copy == fai010::SalePriceCopy::WeekendToWeekday)
            edt_Hotel_Sale_Amt->setValue(edt_Hotel_Sale_Amt_Weekend->value());
        if (plan.askRoomAmount) {
            const fai010::PriceAnswer a = fai010::RoomLineAmount(
                app::Db(), edt_Hotel_Gubun->text(), edt_Checkin_Date->value(), edt_Night->text(), edt_Room_Cnt->text(),
                edt_Hotel_Sale_Amt->value(), edt_Hotel_Sale_Amt_Weekend->value());
            if (!a.message.isEmpty())
                platform::InfoBox(a.message);
            edt_Hotel_Pan_Amt->setValue(a.value);
            if (plan.guideWhenFree) {
                cmb_Gubun->setCurrentIndex(2);   // "가이드"
                writeBack(cmb_Gubun);
            }
            writeBack(edt_Hotel_Pan_Amt);
        }

        if (control == wNumEdit13)
            wNumEdit13Exit();
    }();
    if (hasLines) {
        refreshRevise(kind);
        // The header's total follows the line as it is typed.
        ContractTotal();
    }
}

} // namespace contracts
