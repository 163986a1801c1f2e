/*
 * Builds and runs the banquet contract screen on the app::TfrmFZI010 frame, under a
 * ContractProfile that switches its captions, checks and defaults. The constructor makes every
 * declared header control first (makeHeaderControls), places them across the pages, and then
 * placeHeaderControls proves each one was placed and chains the tab order. A search checks the
 * number, clears the screen, marks the number in use and loads the header, version, attachments,
 * line grids and stored total. It ends with keepShownAsLoaded, the snapshot hasUnsavedChanges
 * compares against. Cancel, Close and the destructor release the number's mark through
 * releaseMark. Field handlers run through runHandler, and the mode rules declared at construction
 * lock a finished contract.
 */
#include "contracts/fai010_screen.h"
#include "db/db_log.h"

#include "app/common_routines.h"
#include "app/contract_total.h"
#include "app/lookup_widgets.h"
#include "app/money_rule.h"
#include "app/lookup_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_banner.h"
#include "contracts/fai010_header.h"
#include "contracts/fai010_information.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai012_email.h"
#include "contracts/fai912_group_dialog.h"
#include "db/dialect.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include "app/module_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>
#include <tuple>

#include <vector>

namespace contracts {

using fai010::LineKind;
using platform::Grid;
using platform::Panel;
using platform::TwCombo;
using platform::TwEdit;
using platform::TwLabel;
using platform::TwMaskEdit;
using platform::TwNumEdit;

namespace fai010_screen_detail {

// The mask every dateEdit field gets. The rest of the screen reads these fields through value()
// and treats a date as complete only when it has eight characters, YYYYMMDD: see weekdayInitial,
// dateFromChanged and the room-block rule.
const QString kDateMask = QStringLiteral("!9999-!99-!99;0; ");

// The stem of a kind's control names ("Hotel": rgr_Hotel, pan_Hotel_Top, ...).
QString kindName(int k) { return QLatin1String(fai010::lineKindSpec(LineKind(k)).controlName); }
// The FA010HH column of a kind's section note: HOTEL_REMARKS ...
QString sectionColumn(LineKind kind) {
    // For example, a kind whose spec section is "HOTEL" gives "HOTEL_REMARKS". loadHeaderFields
    // uses the name to fill each section's remark edit from the loaded header's value map.
    return QStringLiteral("%1_REMARKS").arg(QLatin1String(fai010::lineKindSpec(kind).section));
}

// The workstation's date, used for the new-contract dates, the empty-date default on entry, the
// room-block rule and the start-date rule.
QString todayYmd() { return app::TodayYmd(); }

// The date by the database's clock, passed as the parameter of the two sales-staff look-ups.
QString databaseTodayYmd() { return app::DbTodayYmd(app::Db()); }

// bbt_NewClick keeps this number in m_drawnEventNo, which lets searchContract record and mark it
// before any contract is stored under it.
QString nextEventNo() { return app::NextEventNo(app::Db()); }

// The first character of the weekday name the database gives the date.
QString weekdayInitial(const QString &ymd) {
    // Text that is not eight characters long returns empty without asking the database, so a
    // partly typed date empties its weekday label.
    if (ymd.size() != 8)
        return QString();
    return app::WeekdayNameDb(app::Db(), ymd).left(1);
}

// Asks the database whether the text is a date it accepts; headerFieldExit refuses the event dates
// with it.
bool isValidDateDb(const QString &text) { return app::IsValidDateDb(app::Db(), text); }

QString addDaysYmd(const QString &ymd, int days) { return app::AddDaysYmd(ymd, days); }

// Trims the cell text before converting it; ContractTotal reads grid cells through this, including
// the persons column of per-person kinds.
qint64 numberOf(const QString &text) { return app::StrToInt64Safe(text.trimmed()); }

} // namespace fai010_screen_detail

using namespace fai010_screen_detail;

// ============================================================== construction

TfrmFAI010::TfrmFAI010(QWidget *parent) : TfrmFAI010(contractProfile(), parent) {}

// The order matters: buildLayout creates every widget the connect functions and declareModeRules
// reach, and declareModeRules walks findChildren, so it must come after the whole layout exists.
// The banner needs wlbl_Top_Msg from buildSearchPanel, and applyProfile runs last, over finished
// controls.
TfrmFAI010::TfrmFAI010(const ContractProfile &profile, QWidget *parent)
    : app::TfrmFZI010(parent), m_profile(profile) {
    setObjectName(QStringLiteral("frm") + profile.programId);
    setWindowTitle(profile.caption);
    buildLayout();
    connectFieldHandlers();
    connectLineEditor();
    connectCopyButtons();
    connectSideActions();
    applyInputLimits();
    declareModeRules();
    // A number handed over by another screen is opened at once, when a
    // contract is stored under it: any other number opens nothing, so it is
    // neither marked, recorded nor ever saved under.
    onHandOver([this](const QString &no) {
        // Only a well-formed number that has no stored contract is refused here. A malformed
        // number falls through to the search, whose own check refuses it before anything is
        // cleared or marked.
        if (fai010::isValidEventNo(no.trimmed()) && !ContractStored(app::Db(), no.trimmed())) {
            platform::ErrorBox(QStringLiteral("등록되지 않은 연회번호입니다: %1").arg(no.trimmed()));
            return;
        }
        // Setting the text and calling the search handler directly runs the same path as a user's
        // search, including the take-over check of askTakeOver profiles.
        wedt_Event_No->setText(no);
        bbtSearchClick();
    });
    m_banner = new fai010::ContractBanner(wlbl_Top_Msg, this);
    m_banner->start();
    applyProfile();
}

// The null check covers a construction that failed before buildSearchPanel made the field, and
// HasDb a screen outliving its connection. Every exception is swallowed because a destructor must
// not throw.
TfrmFAI010::~TfrmFAI010() {
    // The screen's end releases the mark of the shown number once more.
    const QString no = wedt_Event_No ? wedt_Event_No->text() : QString();
    if (app::HasDb()) {
        try {
            // releaseMark rethrows every database error except Busy; the catch below absorbs those
            // here.
            releaseMark(no);
        } catch (...) {
            // Nothing can be reported from a screen that is going away.
        }
    }
}

// The trimmed number that Cancel and Close hand to releaseMark.
QString TfrmFAI010::shownEventNo() const { return wedt_Event_No->text().trimmed(); }

namespace fai010_screen_detail {

// A right-aligned caption, so the grid columns line up against their fields.
QLabel *caption(const QString &text, QWidget *parent = nullptr) {
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A maxLength or width of 0 keeps the edit's defaults; makeHeaderControls passes 0 for a field
// that refuses longer input with a message, so typing is never cut short there.
TwEdit *edit(const char *name, int maxLength, int width = 0) {
    auto *e = new TwEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// A telephone number as the staff block shows it.
const QString kPhoneWidth = QStringLiteral("000-0000-0000");

// As wide as the text in the screen's font, with the edit's frame.
int fieldWidthFor(const QString &text, int frame = 12) {
    // Measures with app::formFont, so widths follow the screen's font. For example, "0000000000"
    // gives the width of the ten-digit code fields (tenDigits).
    return QFontMetrics(app::formFont()).horizontalAdvance(text) + frame;
}

TwMaskEdit *dateEdit(const char *name) {
    auto *e = new TwMaskEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setEditMask(kDateMask);
    // Unlike the plain fields, a frame of 16 pixels leaves room for the mask's cursor.
    e->setFixedWidth(fieldWidthFor(QStringLiteral("0000-00-00"), 16));   // and the mask's cursor
    return e;
}

TwNumEdit *numEdit(const char *name, int width = 100) {
    auto *e = new TwNumEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    // Right-aligned, as amounts and counts are shown.
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QPushButton *lookupButton(const char *name) { return app::lookupButton(QString::fromLatin1(name)); }

QPushButton *button(const char *name, const QString &text, int minWidth = 80) {
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(minWidth);
    return b;
}

// Only the last widget gets the stretch. For three widgets the counter reaches 3 on the third, so
// it alone gets stretchLast. Callers end a row with a bare QWidget so that spacer takes the spare
// width and the fields keep their fixed widths.
QWidget *row(std::initializer_list<QWidget *> widgets, int stretchLast = 1) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    int i = 0;
    const int n = int(widgets.size());
    for (QWidget *x : widgets) {
        l->addWidget(x, (++i == n) ? stretchLast : 0);
    }
    return w;
}

// A row-selecting grid with the given columns, used for the history, approval, reference, result,
// attachment and overview grids.
Grid *infoGrid(const char *name, const QList<platform::GridColumn> &columns) {
    auto *g = new Grid;
    g->setObjectName(QString::fromLatin1(name));
    platform::GridOptions o;
    o.rowSelect = true;
    g->setOptions(o);
    g->setColumns(columns);
    return g;
}

} // namespace fai010_screen_detail

// ---- the header's controls, made from their declaration

void TfrmFAI010::makeHeaderControls() {
    // Every declared field's control, as its entry says: a field that
    // refuses a longer edit with a message is not cut short while typed; a
    // code has its look-up button and name label.
    using C = fai010::HeaderField::Control;
    // m_header keeps the declaration order. placeHeaderControls builds the tab walk from it and
    // loadHeaderFields fills in that order, which puts the group's fill before the contract's own
    // values.
    for (const fai010::HeaderField &f : fai010::headerFields()) {
        HeaderControl made{&f, nullptr, nullptr, nullptr};
        const QByteArray name = f.control.toLatin1();
        switch (f.made) {
        case C::Edit: {
            // A field with refuseLonger gets no length limit here, so its check can refuse the
            // whole text with a message instead.
            TwEdit *e = edit(name.constData(), f.refuseLonger ? 0 : f.maxChars);
            if (f.koreanInput)
                e->setKoreanInput(true);
            made.control = e;
            break;
        }
        case C::Memo: made.control = new QPlainTextEdit; break;
        case C::DateEdit: made.control = dateEdit(name.constData()); break;
        case C::NumEdit: made.control = numEdit(name.constData()); break;
        case C::Combo: made.control = new TwCombo; break;
        case C::CheckBox: made.control = new QCheckBox; break;
        }
        // The name is set after the switch because the Memo, Combo and CheckBox branches create
        // unnamed widgets. findChild lookups by name, such as the profile's absentHeaderControls,
        // depend on it.
        made.control->setObjectName(f.control);
        if (!f.caption.isEmpty())
            platform::setFieldCaption(made.control, f.caption);   // its refusals name it so
        // Only an entry naming a look-up button gets the button and the name label; headerCode
        // throws for a column that lacks either.
        if (!f.button.isEmpty()) {
            made.button = app::lookupButton(f.button);
            made.nameLabel = valueLabel(f.label, 46);
        }
        m_header.append(made);
    }
}

// A linear search of m_header by column name. An undeclared column throws logic_error, so a
// misspelt column stops the screen at construction, not at use.
const TfrmFAI010::HeaderControl &TfrmFAI010::headerField(const char *column) const {
    for (const HeaderControl &f : m_header)
        if (f.decl->column == QLatin1String(column))
            return f;
    throw std::logic_error(std::string("TfrmFAI010: no header field declared for the column ") + column);
}

// The qobject_cast proves the declaration made the class the layout expects; a mismatch throws
// instead of handing back a null pointer.
template <class W>
W *TfrmFAI010::headerControl(const char *column, int width) {
    W *w = qobject_cast<W *>(headerField(column).control);
    if (!w)
        throw std::logic_error(std::string("TfrmFAI010: the header field ") + column + " is made as another class");
    // Only a positive width fixes the size; 0 leaves the control's own sizing.
    if (width > 0)
        w->setFixedWidth(width);
    return w;
}

// Each label is registered in m_valueLabels, which is how clearContract empties all of them on
// every search.
TwLabel *TfrmFAI010::valueLabel(const QString &name, int minWidth) {
    auto *l = new TwLabel;
    l->setObjectName(name);
    l->setLineBorder(true);
    l->setMinimumWidth(minWidth);
    m_valueLabels << l;
    return l;
}

// Ties a declared code's edit, look-up button and name label together for codeField. The name
// label's minimum width is set here because the declaration made it with its own default.
TfrmFAI010::HeaderCode TfrmFAI010::headerCode(const char *column, int width, int nameMinWidth) {
    const HeaderControl &made = headerField(column);
    HeaderCode c;
    c.edit = headerControl<TwEdit>(column, width);
    c.button = made.button;
    c.name = qobject_cast<TwLabel *>(made.nameLabel);
    if (!c.button || !c.name)
        throw std::logic_error(std::string("TfrmFAI010: the header field ") + column + " is no code with its name");
    c.name->setMinimumWidth(nameMinWidth);
    return c;
}

// Runs last in buildLayout, after every page has taken its controls. isAncestorOf fails for any
// declared control never put into this widget's tree, which throws.
void TfrmFAI010::placeHeaderControls() {
    // Every declared control has its place on the screen.
    QList<QWidget *> walk;
    for (const HeaderControl &f : m_header) {
        if (!isAncestorOf(f.control))
            throw std::logic_error("TfrmFAI010: the header control " + f.decl->control.toStdString() +
                                   " was not placed");
        // Only fields flagged Walked join the Tab/Enter chain; the others are still required to be
        // placed.
        if (f.decl->has(fai010::HeaderField::Walked))
            walk << f.control;
    }
    // Tab and Enter walk the declared fields in their order; the key-person
    // button follows the customer's name, the remaining amount (worked out,
    // never stored) the deposit.
    walk.insert(walk.indexOf(wedt_Cust_Emp_Name) + 1, BitBtn7);
    walk.insert(walk.indexOf(edt_Pre_Accept_Amt) + 1, edt_Remain_Amt);
    // This matches buildContractPage, which puts the English name under the customer block's
    // caption when the profile gives one.
    if (!m_profile.customerBlockCaption.isEmpty()) {
        // The English name leads the customer's fields.
        walk.removeOne(wedt_Cust_Buseo_Name);
        walk.insert(walk.indexOf(wedt_Cust_Emp_Name), wedt_Cust_Buseo_Name);
    }
    // Chains each field to the next: for fields a, b, c this calls setTabOrder(a, b) and then
    // setTabOrder(b, c).
    for (qsizetype i = 1; i < walk.size(); ++i)
        QWidget::setTabOrder(walk.at(i - 1), walk.at(i));
}

// Copies the declaration's record part and points it at the control made for it. headerValue,
// connectFieldHandlers and loadHeaderFields all work through this copy.
app::RecordField TfrmFAI010::headerRecordField(const HeaderControl &field) const {
    // The declaration's record field on the control made for it.
    app::RecordField f = *field.decl;
    f.control = field.control;
    // A name the screen looks up itself is not the field's own.
    f.nameLabel = f.nameSql.isEmpty() ? nullptr : field.nameLabel;
    return f;
}

// The cast order matters. Number and mask edits are line edits too (clearContract finds them
// through findChildren<QLineEdit>), so testing QLineEdit first would return a number's shown text
// instead of its value. For example, an empty count returns "0" through value().
QString TfrmFAI010::headerValue(const HeaderControl &field) const {
    // The header keeps what its fields show: edits as typed (a code with
    // its blanks, as the procedure has always had it), a figure as its
    // number (a blank count is 0); choices and memos as their kind reads them.
    if (auto *num = qobject_cast<TwNumEdit *>(field.control))
        return QString::number(num->value());
    if (auto *mask = qobject_cast<TwMaskEdit *>(field.control))
        return mask->value();
    if (auto *line = qobject_cast<QLineEdit *>(field.control))
        return line->text();
    return app::FieldValue(headerRecordField(field));
}

// makeHeaderControls must run first because every build step fetches its declared controls by
// column. buildContractPage's page is not added here: buildInformationPages puts tabContract in as
// the first tab of pgc_Master.
void TfrmFAI010::buildLayout() {
    makeHeaderControls();
    buildSearchPanel();
    auto *main = new QVBoxLayout(panMain);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(2);
    main->addWidget(buildApprovalBar());
    QWidget *master = buildContractPage();
    Q_UNUSED(master);
    main->addWidget(buildInformationPages());
    main->addWidget(buildReviseBar());
    main->addWidget(buildLinePages(), 1);
    buildButtonBar();
    placeHeaderControls();
}

// The number field is read-only; it is filled by the look-up, New or a hand-over, and Enter on it
// searches (eventFilter).
QWidget *TfrmFAI010::buildSearchPanel() {
    addSearchField(new QLabel(QStringLiteral("* 연회번호")));
    wedt_Event_No = edit("wedt_Event_No", 10, 100);
    wedt_Event_No->setReadOnly(true);
    addSearchField(wedt_Event_No);
    bbt_Event_No = lookupButton("bbt_Event_No");
    addSearchField(bbt_Event_No);
    bbt_New = button("bbt_New", QStringLiteral("신규"), 60);
    addSearchField(bbt_New);
    wlbl_Top_Msg = new QLabel;
    wlbl_Top_Msg->setObjectName(QStringLiteral("wlbl_Top_Msg"));
    QFont f = wlbl_Top_Msg->font();
    f.setBold(true);
    f.setPixelSize(16);
    wlbl_Top_Msg->setFont(f);
    wlbl_Top_Msg->setMinimumWidth(220);
    wlbl_Top_Msg->setAlignment(Qt::AlignCenter);
    wlbl_Top_Msg->setAutoFillBackground(true);
    QPalette p = wlbl_Top_Msg->palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x80));
    wlbl_Top_Msg->setPalette(p);
    addSearchField(wlbl_Top_Msg, 1);
    bindButton(bbt_Event_No, [this] { bbt_Event_NoClick(); });
    bindButton(bbt_New, [this] { bbt_NewClick(); });
    return panSearch;
}

// The level list is cut to the profile's levelCount. A profile text overrides the listed text per
// index while it has one, so with three levels and two texts the third keeps its listText.
QWidget *TfrmFAI010::buildApprovalBar() {
    Panel1 = new Panel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *l = new QHBoxLayout(Panel1);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(4);
    Level_Approve = headerControl<TwCombo>("LEVEL_APPROVE");
    const QList<fai010::ApprovalLevel> levels = fai010::approvalLevels().mid(0, m_profile.levelCount);
    for (qsizetype i = 0; i < levels.size(); ++i)
        Level_Approve->addCode(levels[i].code,
                               i < m_profile.levelTexts.size() ? m_profile.levelTexts[i] : levels[i].listText);
    // No level is chosen until loadHeaderFields sets one.
    Level_Approve->setCurrentIndex(-1);
    Level_Approve->setMinimumWidth(230);
    // Read-only: the save count is worked out by the save, not typed.
    edt_Save_Cnt = headerControl<TwEdit>("SAVE_CNT", 50);
    edt_Save_Cnt->setReadOnly(true);
    auto *hint = new QLabel(QStringLiteral("[ 리바이스 발생시 리바이스란에 리바이스 내역을 입력해 주세요 ]"));
    hint->setStyleSheet(QStringLiteral("color: #0000C0;"));
    // Hidden until something shows it; Cancel hides it again.
    lbl_File_Exist = new QLabel(m_profile.attachmentLabel);
    lbl_File_Exist->setObjectName(QStringLiteral("lbl_File_Exist"));
    lbl_File_Exist->setStyleSheet(QStringLiteral("color: #C00000;"));
    lbl_File_Exist->hide();
    l->addWidget(new QLabel(QStringLiteral("* 결재수준")));
    l->addWidget(Level_Approve);
    l->addSpacing(8);
    l->addWidget(new QLabel(QStringLiteral("* 저장횟수")));
    l->addWidget(edt_Save_Cnt);
    l->addSpacing(8);
    l->addWidget(hint);
    l->addWidget(lbl_File_Exist);
    l->addStretch(1);
    return Panel1;
}

QWidget *TfrmFAI010::buildContractPage() {
    tabContract = new QWidget;
    tabContract->setObjectName(QStringLiteral("tabContract"));
    auto *outer = new QHBoxLayout(tabContract);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(4);

    // Labels made here are registered through valueLabel, so a search clears them too.
    auto nameLabel = [this](const char *name, int minWidth = 46) { return valueLabel(QLatin1String(name), minWidth); };
    // A declared code with its look-up button and name label.
    auto codeField = [this](const char *column, platform::TwEdit *&edit, QPushButton *&button, TwLabel *&label,
                            int width, int nameMinWidth = 46) {
        const HeaderCode c = headerCode(column, width, nameMinWidth);
        edit = c.edit;
        button = c.button;
        label = c.name;
    };

    // ---- the contract header
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("panEvent"));
    auto *g = new QGridLayout(left);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);

    // The header's fields are made as declared (contracts/fai010_header.cpp);
    // the widths are the layout's.
    const int tenDigits = fieldWidthFor(QStringLiteral("0000000000"));
    codeField("MEMBER_NO", wedt_Member_No, bbt_Member_No, wlbl_Member_Name, tenDigits, 60);
    wedt_Event_Name = headerControl<TwEdit>("EVENT_NAME");
    wedt_Cust_Buseo_Name = headerControl<TwEdit>("CUST_BUSEO_NAME");
    wedt_Cust_Buseo_Name->setToolTip(QStringLiteral("연회영문명"));
    codeField("EVENT_CODE", wedt_Event_Gubun, bbt_Event_Gubun, wlbl_Event_Gubun, 36);
    codeField("AREA_CODE", wedt_Area_Gubun, bbt_Area_Gubun, wlbl_Area_Gubun, 36);
    codeField("SPHERE_CODE", wedt_sphere_gubun, bbt_sphere_gubun, wlbl_sphere_gubun, 36);
    codeField("MARKET_CODE1", wedt_Market_Gubun1, bbt_Market_Gubun1, wlbl_Market_Gubun1, 36);
    codeField("MARKET_CODE", wedt_Market_Gubun, bbt_Market_Gubun, wlbl_Market_Gubun, 36);

    msk_Date_From = headerControl<TwMaskEdit>("DATE_FROM");
    lbl_Date_From_Week = nameLabel("lbl_Date_From_Week", 20);
    msk_Date_To = headerControl<TwMaskEdit>("DATE_TO");
    lbl_Date_To_Week = nameLabel("lbl_Date_To_Week", 20);
    edt_Adult_Cnt = headerControl<TwNumEdit>("ADULT_CNT", 44);
    edt_Child_Cnt = headerControl<TwNumEdit>("CHILD_CNT", 44);
    lbl_Person_Cnt = nameLabel("lbl_Person_Cnt", 44);
    lbl_Person_Cnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmb_Charge_Code = headerControl<TwCombo>("CHARGE_CODE");
    cmb_Charge_Code->setFixedWidth(84);
    lbl_item = new QLabel;
    lbl_item->setObjectName(QStringLiteral("lbl_item"));
    lbl_item->hide();
    m_valueLabels << lbl_item;
    Label17 = new QLabel(QStringLiteral("* 외상상세"));
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->hide();
    // The header's ADMIT_PAY_CODE_COMMANT, shown only by cmb_Charge_CodeChange. The fixed height
    // keeps it to one line in the row.
    edt_cmb_Admit_Charge = headerControl<QPlainTextEdit>("ADMIT_PAY_CODE_COMMANT");
    edt_cmb_Admit_Charge->setFixedHeight(22);
    edt_cmb_Admit_Charge->setMinimumWidth(60);
    edt_cmb_Admit_Charge->hide();
    // keepEnterKey lets the memo keep Enter rather than pass it to the field walk.
    keepEnterKey(edt_cmb_Admit_Charge);
    cmb_Admit_Pay_Code = headerControl<TwCombo>("ADMIT_PAY_CODE");
    cmb_Admit_Pay_Code->hide();
    edt_Admit_Amt = headerControl<TwNumEdit>("ADMIT_AMT");
    edt_Admit_Amt->hide();
    edt_Tot_Admit_Amt = headerControl<TwNumEdit>("TOT_ADMIT_AMT");
    edt_Tot_Admit_Amt->hide();
    // Read-only because recalcPersons writes it: persons times the admission amount.
    edt_Tot_Admit_Amt->setReadOnly(true);

    wedt_Cust_Emp_Name = headerControl<TwEdit>("CUST_EMP_NAME", 100);
    wedt_Cust_Tel_No = headerControl<TwEdit>("CUST_TEL_NO", 100);
    wedt_Cust_Mobile_No = headerControl<TwEdit>("CUST_MOBILE_NO");
    wedt_Cust_Mobile_No->setMinimumWidth(90);
    wedt_Cust_Fax_No = headerControl<TwEdit>("CUST_FAX_NO", 100);
    wedt_Cust_Email = headerControl<TwEdit>("CUST_EMAIL");
    wedt_Cust_Email->setMinimumWidth(80);
    BitBtn7 = button("BitBtn7", QStringLiteral("키맨등록"), 64);

    codeField("GUEST_TYPE", edt_GuestType, bbt_GuestType, wlbl_GuestType, 36);
    cmb_Ticket_Chk = headerControl<TwCombo>("TICKET_CHK");
    cmb_Ticket_Chk->addCode(QStringLiteral("N"), QStringLiteral("N"));
    cmb_Ticket_Chk->addCode(QStringLiteral("Y"), QStringLiteral("Y"));
    cmb_Ticket_Chk->setCurrentIndex(-1);
    cmb_Tax_Yn = headerControl<TwCombo>("TAX_YN");
    cmb_Tax_Yn->addCode(QStringLiteral("N"), QStringLiteral("N"));
    cmb_Tax_Yn->addCode(QStringLiteral("Y"), QStringLiteral("Y"));
    cmb_Tax_Yn->setCurrentIndex(-1);
    cmb_Tax_Yn->hide();
    chkYusNotax = headerControl<QCheckBox>("YUS_NOTAX");
    chkYusNotax->setText(QStringLiteral("유스호스텔 면세"));
    chkReturnAmt = headerControl<QCheckBox>("RETURNAMT_YN");
    chkReturnAmt->setText(QStringLiteral("리프트 보증금"));
    chkReturnAmt->hide();
    GroupPoint = new Panel;
    GroupPoint->setObjectName(QStringLiteral("GroupPoint"));
    auto *gp = new QHBoxLayout(GroupPoint);
    gp->setContentsMargins(0, 0, 0, 0);
    // Not a declared header field, so headerValue never reads it. groupChanged and clearContract
    // set its text.
    edt_Spare_Point = edit("edt_Spare_Point", 12, 80);
    edt_Point_Chk = headerControl<TwEdit>("POINT_CHK", 20);
    gp->addWidget(edt_Spare_Point);
    gp->addWidget(edt_Point_Chk);
    GroupPoint->hide();

    // The header reads column by column: the event (group to customer), the
    // classification, the staff block, the dates and the money; Enter and Tab
    // follow the same order. Every field has a fixed width that shows its
    // whole value, the name labels take what is left, and what a choice shows
    // (the credit details) has its place kept while it is hidden, so nothing
    // moves when it appears.
    auto keepPlace = [](QWidget *w) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    };
    auto grid = [](QWidget *owner) {
        auto *l = new QGridLayout(owner);
        l->setContentsMargins(0, 0, 0, 0);
        l->setHorizontalSpacing(4);
        l->setVerticalSpacing(3);
        return l;
    };
    // The row counter is shared by the event column and the addEnglishName lambda, which takes the
    // next row wherever it is called.
    int r = 0;
    // ---- the event: group, names, dates, persons, pay method, customer
    g->addWidget(caption(QStringLiteral("* 단체번호")), r, 0);
    g->addWidget(row({wedt_Member_No, bbt_Member_No, wlbl_Member_Name}), r++, 1);
    g->addWidget(caption(QStringLiteral("* 연회명")), r, 0);
    g->addWidget(wedt_Event_Name, r++, 1);
    // The English name ("부서명" where the customer's fields have a caption
    // of their own: it is the first of them).
    const bool customerBlock = !m_profile.customerBlockCaption.isEmpty();
    // Captures r by reference, so the English name goes either right after the event name or under
    // the customer block's caption, depending on customerBlock.
    auto addEnglishName = [&] {
        QLabel *cap = caption(QStringLiteral("영문명"));
        cap->setObjectName(QStringLiteral("lbl_Cust_Buseo_Name"));
        g->addWidget(cap, r, 0);
        g->addWidget(wedt_Cust_Buseo_Name, r++, 1);
    };
    if (!customerBlock)
        addEnglishName();
    g->addWidget(caption(QStringLiteral("* 행사일자")), r, 0);
    g->addWidget(row({msk_Date_From, lbl_Date_From_Week, new QLabel(QStringLiteral("~")), msk_Date_To,
                      lbl_Date_To_Week, new QWidget}),
                 r++, 1);
    g->addWidget(caption(QStringLiteral("* 인 원")), r, 0);
    // The profile chooses whether the total leads the adult and child counts or follows them; both
    // layouts use the same three controls.
    if (m_profile.personsTotalFirst)
        g->addWidget(row({lbl_Person_Cnt, new QLabel(QStringLiteral("명")), new QLabel(QStringLiteral("(대:")),
                          edt_Adult_Cnt, new QLabel(QStringLiteral("소:")), edt_Child_Cnt,
                          new QLabel(QStringLiteral(")")), new QWidget}),
                     r++, 1);
    else
        g->addWidget(row({new QLabel(QStringLiteral("대:")), edt_Adult_Cnt, new QLabel(QStringLiteral("소:")),
                          edt_Child_Cnt, new QLabel(QStringLiteral("계:")), lbl_Person_Cnt, new QWidget}),
                     r++, 1);
    g->addWidget(caption(m_profile.chargeCaption), r, 0);
    keepPlace(Label17);
    keepPlace(edt_cmb_Admit_Charge);
    g->addWidget(row({cmb_Charge_Code, Label17, edt_cmb_Admit_Charge, lbl_item}), r++, 1);
    // The admission and its payment (shown by a profile).
    for (auto [text, line] : {std::pair{"* 입장료", row({edt_Admit_Amt, new QLabel(QStringLiteral("계:")),
                                                       edt_Tot_Admit_Amt, new QWidget})},
                              std::pair{"* 입장료결제", row({cmb_Admit_Pay_Code, new QWidget})}}) {
        QLabel *cap = caption(QString::fromUtf8(text));
        g->addWidget(cap, r, 0);
        g->addWidget(line, r++, 1);
        m_rowCaptions.insert(line, cap);
        cap->hide();
        line->hide();
    }
    if (customerBlock) {
        auto *blockCaption = new QLabel(m_profile.customerBlockCaption);
        blockCaption->setObjectName(QStringLiteral("lbl_Customer_Block"));
        g->addWidget(blockCaption, r++, 0, 1, 2);
        addEnglishName();
    }
    g->addWidget(caption(QStringLiteral("고객명")), r, 0);
    g->addWidget(row({wedt_Cust_Emp_Name, BitBtn7, new QWidget}), r++, 1);
    g->addWidget(caption(QStringLiteral("TEL")), r, 0);
    g->addWidget(row({wedt_Cust_Tel_No, caption(QStringLiteral("H.P")), wedt_Cust_Mobile_No}), r++, 1);
    g->addWidget(caption(QStringLiteral("FAX")), r, 0);
    g->addWidget(row({wedt_Cust_Fax_No, caption(QStringLiteral("E-Mail")), wedt_Cust_Email}), r++, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r, 1);
    outer->addWidget(left, 1);

    // ---- the classification
    auto *middle = new QWidget;
    middle->setObjectName(QStringLiteral("panClassification"));
    auto *cg = grid(middle);
    r = 0;
    // The classification codes, one row each. The empty caption for the second market is replaced
    // by the profile's market2Caption below.
    for (auto [text, code, lookup, name] :
         {std::tuple{"* 행사구분", wedt_Event_Gubun, bbt_Event_Gubun, wlbl_Event_Gubun},
          std::tuple{"* 지역구분", wedt_Area_Gubun, bbt_Area_Gubun, wlbl_Area_Gubun},
          std::tuple{"* 영역구분", wedt_sphere_gubun, bbt_sphere_gubun, wlbl_sphere_gubun},
          std::tuple{"* 시장구분1", wedt_Market_Gubun1, bbt_Market_Gubun1, wlbl_Market_Gubun1},
          std::tuple{"", wedt_Market_Gubun, bbt_Market_Gubun, wlbl_Market_Gubun},
          std::tuple{"객실요금구분", edt_GuestType, bbt_GuestType, wlbl_GuestType}}) {
        QLabel *cap = caption(code == wedt_Market_Gubun ? m_profile.market2Caption : QString::fromUtf8(text));
        QWidget *line = row({code, lookup, name});
        m_rowCaptions.insert(line, cap);
        cg->addWidget(cap, r, 0);
        cg->addWidget(line, r++, 1);
    }
    {
        QLabel *cap = caption(QStringLiteral("쿠폰사용여부"));
        QWidget *line = row({cmb_Ticket_Chk, cmb_Tax_Yn, GroupPoint, new QWidget});
        m_rowCaptions.insert(line, cap);
        cg->addWidget(cap, r, 0);
        cg->addWidget(line, r++, 1);
    }
    // The check boxes share one captionless row in the field column.
    cg->addWidget(row({chkYusNotax, chkReturnAmt, new QWidget}), r++, 1);
    cg->setColumnStretch(1, 1);
    cg->setRowStretch(r, 1);
    outer->addWidget(middle, 1);

    // ---- "[ 필로 정보 ]"
    auto *staff = new QGroupBox(QStringLiteral("[ 필로 정보 ]"));
    staff->setObjectName(QStringLiteral("grpStaff"));
    auto *sg = new QGridLayout(staff);
    sg->setContentsMargins(4, 4, 4, 4);
    sg->setVerticalSpacing(3);
    codeField("EMP_CONTRACT_NO", wedt_Emp_Contract_No, bbt_Emp_Contract_No, wlbl_Emp_Contract_Name, tenDigits);
    codeField("EMP_FACING_NO", wedt_Emp_Facing_No, bbt_Emp_Facing_No, wlbl_Emp_Facing_Name, tenDigits);
    codeField("EMP_OPERATING_NO", wedt_Emp_Operating_No, bbt_Emp_Operating_No, wlbl_Emp_Operating_Name, tenDigits);
    wlbl_Staff_Company = nameLabel("wlbl_Staff_Company", 30);
    wlbl_Staff_Name = nameLabel("wlbl_Staff_Name", 60);
    // The phone labels are as wide as kPhoneWidth in the form font, so a full number fits without
    // moving the layout.
    wlbl_Staff_Tel = nameLabel("wlbl_Staff_Tel", fieldWidthFor(kPhoneWidth));
    wlbl_Staff_Mobile = nameLabel("wlbl_Staff_Mobile", fieldWidthFor(kPhoneWidth));
    wlbl_Staff_Fax = nameLabel("wlbl_Staff_Fax", fieldWidthFor(kPhoneWidth));
    wlbl_Staff_Email = nameLabel("wlbl_Staff_Email", 60);
    sg->addWidget(caption(QStringLiteral("* 계약직원")), 0, 0);
    sg->addWidget(row({wedt_Emp_Contract_No, bbt_Emp_Contract_No, wlbl_Emp_Contract_Name}), 0, 1, 1, 3);
    sg->addWidget(caption(QStringLiteral("* 대응직원")), 1, 0);
    sg->addWidget(row({wedt_Emp_Facing_No, bbt_Emp_Facing_No, wlbl_Emp_Facing_Name}), 1, 1, 1, 3);
    {
        QLabel *cap = caption(QStringLiteral("* 영업활동"));
        QWidget *line = row({wedt_Emp_Operating_No, bbt_Emp_Operating_No, wlbl_Emp_Operating_Name});
        m_rowCaptions.insert(line, cap);
        sg->addWidget(cap, 2, 0);
        sg->addWidget(line, 2, 1, 1, 3);
    }
    sg->addWidget(caption(QStringLiteral("소속")), 3, 0);
    sg->addWidget(wlbl_Staff_Company, 3, 1);
    sg->addWidget(caption(QStringLiteral("성명")), 3, 2);
    sg->addWidget(wlbl_Staff_Name, 3, 3);
    sg->addWidget(caption(QStringLiteral("TEL")), 4, 0);
    sg->addWidget(wlbl_Staff_Tel, 4, 1);
    sg->addWidget(caption(QStringLiteral("H.P")), 4, 2);
    sg->addWidget(wlbl_Staff_Mobile, 4, 3);
    sg->addWidget(caption(QStringLiteral("FAX")), 5, 0);
    sg->addWidget(wlbl_Staff_Fax, 5, 1);
    // An address is longer than a phone number: its own line, the section wide.
    sg->addWidget(caption(QStringLiteral("E-Mail")), 6, 0);
    sg->addWidget(wlbl_Staff_Email, 6, 1, 1, 3);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);
    sg->setRowStretch(7, 1);
    outer->addWidget(staff, 1);

    // ---- "[ 일자 정보 ]" and "[ 정산 정보 ]"
    auto *right = new QWidget;
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(2);
    auto *dates = new QGroupBox(QStringLiteral("[ 일자 정보 ]"));
    dates->setObjectName(QStringLiteral("grpDates"));
    auto *dg = new QGridLayout(dates);
    dg->setContentsMargins(4, 4, 4, 4);
    msk_Accept_Date = headerControl<TwMaskEdit>("ACCEPT_DATE");
    msk_Confirm_Date = headerControl<TwMaskEdit>("CONFIRM_DATE");
    msk_Cancel_Date = headerControl<TwMaskEdit>("CANCEL_DATE");
    msk_Change_Date = headerControl<TwMaskEdit>("CHANGE_DATE");
    msk_Finish_Date = headerControl<TwMaskEdit>("FINISH_DATE");
    msk_Finish_Date->hide();
    // The date fields are shown, never typed. dateRows below decides which of them appear.
    for (TwMaskEdit *e : {msk_Accept_Date, msk_Confirm_Date, msk_Cancel_Date, msk_Change_Date})
        e->setReadOnly(true);
    edt_Block_CancelDate = headerControl<TwMaskEdit>("BLOCK_CANCELDATE");
    lbl_Block_Week = nameLabel("lbl_Block_Week", 20);
    // One date a line, the money below: the column stays narrow.
    dg->setVerticalSpacing(1);
    r = 0;
    const QList<TwMaskEdit *> dateFields = {msk_Accept_Date, msk_Confirm_Date, msk_Cancel_Date, msk_Change_Date,
                                            msk_Finish_Date};
    // Each profile row places the field whose object name matches. A name matching no field places
    // nothing, so a date left out of dateRows stays unplaced at this point.
    for (const auto &[text, name] : m_profile.dateRows) {
        for (TwMaskEdit *field : dateFields) {
            if (field->objectName() != name)
                continue;
            field->setReadOnly(true);
            dg->addWidget(caption(text), r, 0);
            dg->addWidget(field, r++, 1);
            // Shown only once it has its parent: a widget shown without one
            // is a window of its own, which takes the activation.
            field->show();
        }
    }
    {
        QLabel *cap = caption(QStringLiteral("블럭취소일자"));
        // When a profile row has already placed the finish date in the grid, the block-cancel row
        // leaves it out; otherwise the still-hidden finish date rides in this row so that it has a
        // parent.
        QWidget *line = dg->indexOf(msk_Finish_Date) >= 0 ? row({edt_Block_CancelDate, lbl_Block_Week})
                                                          : row({edt_Block_CancelDate, lbl_Block_Week, msk_Finish_Date});
        m_rowCaptions.insert(line, cap);
        dg->addWidget(cap, r, 0);
        dg->addWidget(line, r++, 1);
    }
    rl->addWidget(dates);
    auto *money = new QGroupBox(QStringLiteral("[ 정산 정보 ]"));
    money->setObjectName(QStringLiteral("grpMoney"));
    auto *mg = new QGridLayout(money);
    mg->setContentsMargins(4, 4, 4, 4);
    mg->setVerticalSpacing(1);
    edt_Contract_Tot_Amt = headerControl<TwNumEdit>("CONTRACT_TOT_AMT", 112);
    edt_Pre_Accept_Amt = headerControl<TwNumEdit>("PRE_ACCEPT_AMT", 112);
    // Not a header field: recalcRemaining fills it as total minus deposit.
    edt_Remain_Amt = numEdit("edt_Remain_Amt", 112);
    for (TwNumEdit *e : {edt_Contract_Tot_Amt, edt_Pre_Accept_Amt, edt_Remain_Amt})
        e->setReadOnly(true);
    mg->addWidget(caption(QStringLiteral("계약 총액")), 0, 0);
    mg->addWidget(edt_Contract_Tot_Amt, 0, 1);
    mg->addWidget(caption(QStringLiteral("계약금")), 1, 0);
    mg->addWidget(edt_Pre_Accept_Amt, 1, 1);
    mg->addWidget(caption(m_profile.remainingCaption), 2, 0);
    mg->addWidget(edt_Remain_Amt, 2, 1);
    rl->addWidget(money);

    // Values the save sends back as they were loaded or set by the approval.
    auto *hidden = new Panel;
    hidden->setObjectName(QStringLiteral("panHidden"));
    auto *hl = new QHBoxLayout(hidden);
    hl->setContentsMargins(0, 0, 0, 0);
    PassWord = headerControl<TwEdit>("CONFIRM_EMP_NO");
    Confirm_Remarks = headerControl<TwEdit>("CONFIRM_REMARKS");
    wedt_mid_confirm_no = headerControl<TwEdit>("MID_CONFIRM_NO");
    wedt_mid_confirm_date = headerControl<TwEdit>("MID_CONFIRM_DATE");
    edt_Market_Confirm_Emp = headerControl<TwEdit>("MARKET_CONFIRM_EMP");
    msk_Confirm_Date_Back = dateEdit("msk_Confirm_Date_Back");
    msk_Cancel_Date_Back = dateEdit("msk_Cancel_Date_Back");
    mem_Remarks_1 = new QPlainTextEdit;
    mem_Remarks_1->setObjectName(QStringLiteral("mem_Remarks_1"));
    edt_File_Name = edit("edt_File_Name", 400);
    // The transfer type of the attachment send. clearContract never resets it, and searchContract
    // sets it to the second entry before each load.
    rdo_Choice = new QComboBox;
    rdo_Choice->setObjectName(QStringLiteral("rdo_Choice"));
    rdo_Choice->addItems({QStringLiteral("아스키"), QStringLiteral("바이너리")});
    rdo_Choice->setCurrentIndex(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{PassWord, Confirm_Remarks, wedt_mid_confirm_no,
                                                       wedt_mid_confirm_date, edt_Market_Confirm_Emp,
                                                       msk_Confirm_Date_Back, msk_Cancel_Date_Back, mem_Remarks_1,
                                                       edt_File_Name, rdo_Choice})
        hl->addWidget(w);
    hidden->hide();
    rl->addWidget(hidden);
    rl->addStretch(1);
    outer->addWidget(right, 0);

    // Tab and Enter go down each column of the header in turn, as declared
    // (placeHeaderControls).
    m_f1Fields = {wedt_Member_No,     wedt_Area_Gubun,      wedt_Event_Gubun,     wedt_Market_Gubun,
                  wedt_Emp_Facing_No, wedt_Emp_Contract_No, wedt_Emp_Operating_No, wedt_Event_No};
    // In eventFilter, F1 on these fields clicks their look-up button, and Enter on wedt_Event_No
    // runs the search.
    for (QWidget *w : m_f1Fields)
        w->installEventFilter(this);
    return tabContract;
}

QWidget *TfrmFAI010::buildInformationPages() {
    pgc_Master = new QTabWidget;
    pgc_Master->setObjectName(QStringLiteral("pgc_Master"));
    // tabContract must exist by now: buildLayout calls buildContractPage before this.
    pgc_Master->addTab(tabContract, QStringLiteral("연회계약"));

    // "REVISE 정보": the line history per kind.
    pgc_Sub = new QTabWidget;
    pgc_Sub->setObjectName(QStringLiteral("pgc_Sub"));
    // Six short captions: on top, written across, every one in sight.
    pgc_Sub->setTabPosition(QTabWidget::North);
    pgc_Sub->setUsesScrollButtons(false);
    // One history grid per kind, stored at int(kind) and paged in lineKinds() order.
    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        Grid *h = infoGrid(QStringLiteral("rgr_Hist_%1").arg(kindName(k)).toLatin1().constData(),
                           fai010::historyColumns(kind));
        historyGrids[k] = h;
        pgc_Sub->addTab(h, fai010::historyPageCaption(kind));
    }
    pgc_Master->addTab(pgc_Sub, QStringLiteral("REVISE 정보"));

    rgr_Approval = infoGrid("rgr_Approval", fai010::approvalColumns());
    pgc_Master->addTab(rgr_Approval, QStringLiteral("결재정보"));

    auto *ref = new QWidget;
    ref->setObjectName(QStringLiteral("tabReference"));
    auto *rl = new QHBoxLayout(ref);
    rl->setContentsMargins(4, 4, 4, 4);
    auto *memoBox = new QGroupBox(QStringLiteral("행사참고자료"));
    auto *ml = new QVBoxLayout(memoBox);
    mem_Reference = new QPlainTextEdit;
    mem_Reference->setObjectName(QStringLiteral("mem_Reference"));
    ml->addWidget(mem_Reference);
    rl->addWidget(memoBox, 2);
    auto *attach = new QWidget;
    auto *al = new QVBoxLayout(attach);
    al->setContentsMargins(0, 0, 0, 0);
    RealGrid1 = infoGrid("RealGrid1", {platform::cols::Text(QStringLiteral("FILE_NAME"), QStringLiteral("첨부파일"), 260)
                                           .withReadOnly()});
    bbt_Append = button("bbt_Append", QStringLiteral("저장"), 60);
    // A double-click opens the attachment of that row through runHandler, like every other handler
    // of the screen.
    connect(RealGrid1, &Grid::cellDoubleClicked, this,
            [this](int row, int) { runHandler([this, row] { RealGrid1DblClick(row); }); });
    al->addWidget(RealGrid1, 1);
    al->addWidget(bbt_Append, 0, Qt::AlignRight);
    rl->addWidget(attach, 1);
    // A grid with its dialog's button at its right.
    auto besideButton = [](Grid *grid, QPushButton *b) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(grid, 1);
        auto *bl = new QVBoxLayout;
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(b);
        bl->addStretch(1);
        l->addLayout(bl);
        return w;
    };
    rgr_reference = infoGrid("rgr_reference", fai010::referenceColumns());
    bbt_reference = button("bbt_reference", QStringLiteral("등록"), 60);
    rl->addWidget(besideButton(rgr_reference, bbt_reference), 2);
    pgc_Master->addTab(ref, QStringLiteral("계약서Reference"));

    rgr_eventorder = infoGrid("rgr_eventorder", fai010::resultColumns());
    bbt_Order_regist = button("bbt_Order_regist", QStringLiteral("결과등록"), 70);
    bbt_Order_Print = button("bbt_Order_Print", QStringLiteral("결과출력"), 70);
    bbt_Order_Print->hide();   // the event-order report is opened from the event statement
    QWidget *result = besideButton(rgr_eventorder, bbt_Order_regist);
    result->setObjectName(QStringLiteral("tabEventOrder"));
    // Depends on besideButton's structure: item 1 of the row's layout is the button column.
    // Inserting at index 1 puts the print button under the register button and above the stretch.
    static_cast<QBoxLayout *>(result->layout()->itemAt(1)->layout())->insertWidget(1, bbt_Order_Print);
    pgc_Master->addTab(result, QStringLiteral("행사결과"));
    bindButton(bbt_reference, [this] { bbt_referenceClick(); });
    bindButton(bbt_Order_regist, [this] { bbt_Order_registClick(); });
    // The fixed height leaves the remaining height to the line pages, which buildLayout adds with
    // stretch 1.
    pgc_Master->setFixedHeight(266);
    return pgc_Master;
}

QWidget *TfrmFAI010::buildReviseBar() {
    Panel21 = new Panel;
    Panel21->setObjectName(QStringLiteral("Panel21"));
    auto *l = new QHBoxLayout(Panel21);
    l->setContentsMargins(4, 2, 4, 2);
    auto *cap = new QLabel(QStringLiteral("REVISE"));
    cap->setStyleSheet(QStringLiteral("font-weight: bold; color: #C00000;"));
    // The header's REMARKS field is the REVISE memo. loadHeaderFields also copies it into
    // mem_Remarks_1 as loaded, for the save to compare.
    mem_Remarks = headerControl<QPlainTextEdit>("REMARKS");
    mem_Remarks->setFixedHeight(44);
    keepEnterKey(mem_Remarks);
    auto *note = new QPlainTextEdit;
    note->setObjectName(QStringLiteral("mem_Revise_Note"));
    note->setReadOnly(true);
    note->setFixedHeight(44);
    note->setFixedWidth(360);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setPlainText(QStringLiteral(" -. Revise란은 재결재요청 및 계약사항  체크사항만 입력\n"
                                      " -. 영업장 이용사항은 영업장 비고란에 입력"));
    note->setStyleSheet(QStringLiteral("color: #0000C0;"));
    wlbl_Center_Message = new QLabel;
    wlbl_Center_Message->setObjectName(QStringLiteral("wlbl_Center_Message"));
    wlbl_Center_Message->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    wlbl_Center_Message->hide();
    l->addWidget(cap);
    l->addWidget(mem_Remarks, 1);
    l->addWidget(wlbl_Center_Message);
    l->addWidget(note);
    return Panel21;
}

// Page 0 is the overview and pages 1 to kLineKindCount are the kinds in lineKinds() order.
// pgc_MainChange maps page i back to LineKind(i - 1).
QWidget *TfrmFAI010::buildLinePages() {
    pgc_Main = new QTabWidget;
    pgc_Main->setObjectName(QStringLiteral("pgc_Main"));

    // Page 0 "전체사항": one panel per kind with a copy of its lines.
    scb_Main = new QScrollArea;
    scb_Main->setObjectName(QStringLiteral("scb_Main"));
    scb_Main->setWidgetResizable(true);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("scb_Main_Box"));
    auto *bl = new QVBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(1);
    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        auto *p = new Panel;
        p->setObjectName(QStringLiteral("pan_%1_Main").arg(kindName(k)));
        auto *pl = new QHBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        auto *cap = new QLabel(fai010::linePageCaption(kind).simplified());
        cap->setFixedWidth(56);
        cap->setAlignment(Qt::AlignCenter);
        Grid *og = infoGrid(QStringLiteral("rgr_%1_Main").arg(kindName(k)).toLatin1().constData(),
                            fai010::overviewColumns(kind));
        // Each overview panel shows its kind's sum under its lines.
        og->setFooterVisible(true);   // each kind's sum under its lines
        pl->addWidget(cap);
        pl->addWidget(og, 1);
        overviewPanels[k] = p;
        overviewGrids[k] = og;
        // Hidden until pgc_MainChange finds the kind has lines.
        p->hide();
        bl->addWidget(p);
    }
    bl->addStretch(1);
    scb_Main->setWidget(box);
    pgc_Main->addTab(scb_Main, QStringLiteral("전체사항"));

    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        const QString kn = kindName(k);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tab_%1").arg(kn));
        auto *vl = new QVBoxLayout(page);
        vl->setContentsMargins(0, 0, 0, 0);
        vl->setSpacing(1);
        auto *editor = new Panel;
        editor->setObjectName(QStringLiteral("pan_%1_Top").arg(kn));
        editPanels[k] = editor;
        // buildLinePanel builds the kind's editor fields; the line grid and the bottom bar follow
        // it on the page.
        buildLinePanel(kind, editor);
        vl->addWidget(editor);

        auto *grid = new Grid;
        grid->setObjectName(QStringLiteral("rgr_%1").arg(kn));
        platform::GridOptions o;
        o.rowSelect = true;
        grid->setOptions(o);
        grid->setColumns(fai010::lineColumns(kind));
        grid->setFooterVisible(true);
        lineGrids[k] = grid;
        vl->addWidget(grid, 1);

        auto *bottom = new Panel;
        bottom->setObjectName(QStringLiteral("pan_%1_Bottom").arg(kn));
        auto *bl2 = new QHBoxLayout(bottom);
        bl2->setContentsMargins(2, 1, 2, 1);
        auto *remark = new TwEdit;
        remark->setObjectName(QStringLiteral("edt_%1_Section_Remarks").arg(kn));
        // Each kind's note is limited by its own spec, sectionRemarkLength.
        remark->setMaxLength(fai010::lineKindSpec(kind).sectionRemarkLength);
        remark->setKoreanInput(true);
        sectionRemarks[k] = remark;
        // Made unnamed and named after the kind, as bbt_Append_Hotel and so on.
        auto *add = button("", QStringLiteral("추가(F7)"), 70);
        add->setObjectName(QStringLiteral("bbt_Append_%1").arg(kn));
        auto *del = button("", QStringLiteral("삭제(F6)"), 70);
        del->setObjectName(QStringLiteral("bbt_Delete_%1").arg(kn));
        auto *copy = button("", QStringLiteral("복사"), 50);
        copy->setObjectName(QStringLiteral("bbt_Copy_%1").arg(kn));
        appendButtons[k] = add;
        deleteButtons[k] = del;
        copyButtons[k] = copy;
        bl2->addWidget(new QLabel(kind == LineKind::Sports ? m_profile.sportsRemarksCaption : QStringLiteral("비고")));
        bl2->addWidget(remark, 1);
        // Only the sports page has the gondola reservation search.
        if (kind == LineKind::Sports) {
            bbt_GonRsvNoSearch = button("bbt_GonRsvNoSearch", QStringLiteral("곤도라예약조회"), 100);
            bl2->addWidget(bbt_GonRsvNoSearch);
        }
        bl2->addWidget(add);
        bl2->addWidget(del);
        bl2->addWidget(copy);
        vl->addWidget(bottom);
        pgc_Main->addTab(page, fai010::linePageCaption(kind));
    }
    bindButton(bbt_GonRsv, [this] { bbt_GonRsvClick(); });
    bindButton(bbt_GonRsvNoSearch, [this] { bbt_GonRsvNoSearchClick(); });
    return pgc_Main;
}

// Each extra button goes before the frame's Save, in the listed order.
void TfrmFAI010::buildButtonBar() {
    bbt_Deposit = button("bbt_Deposit", QStringLiteral("계약금"), 60);
    bbt_Contract_Cancel = button("bbt_Contract_Cancel", QStringLiteral("계약취소"), 70);
    bbt_Group_Regist = button("bbt_Group_Regist", QStringLiteral("단체등록"), 70);
    bbt_Staff_Regist = button("bbt_Staff_Regist", QStringLiteral("직원등록"), 70);
    bbt_Approval = button("bbt_Approval", QStringLiteral("결재"), 50);
    BitBtn5 = button("BitBtn5", QStringLiteral("계약서출력"), 80);
    BitBtn1 = button("BitBtn1", QStringLiteral("계약복사"), 70);
    bbtEventMobileCoupon = button("bbtEventMobileCoupon", QStringLiteral("단체연회 모바일 발송"), 130);
    bbtMobileCoupon = button("bbtMobileCoupon", QStringLiteral("여행사 모바일쿠폰발송"), 130);
    bbt_EMail = button("bbt_EMail", QStringLiteral("E-Mail"), 60);
    // A modal mail dialog given the number as the field shows it, untrimmed.
    bindButton(bbt_EMail, [this] {
        TfrmFAI012 mail(this);
        mail.EventNo = wedt_Event_No->text();
        mail.exec();
    });
    for (QPushButton *b : {bbt_Deposit, bbt_Contract_Cancel, bbt_Group_Regist, bbt_Staff_Regist, bbt_Approval,
                           BitBtn5, BitBtn1, bbtEventMobileCoupon, bbtMobileCoupon, bbt_EMail})
        insertButtonBefore(bbtSave, b);
    bindButton(bbt_Approval, [this] { bbt_ApprovalClick(); });
    bindButton(bbt_Group_Regist, [this] { bbt_Group_RegistClick(); });
    // Thirteen buttons share the row: at the frame's smallest width each
    // may narrow to its caption.
    const QFontMetrics fm(app::formFont());
    // Every button in the bar may shrink to its caption plus 14 pixels, so they fit the frame's
    // smallest width.
    for (QPushButton *b : panButtons->findChildren<QPushButton *>()) {
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
        b->setMinimumWidth(fm.horizontalAdvance(b->text()) + 14);
    }
}

void TfrmFAI010::connectFieldHandlers() {
    // Every text handler runs through runHandler, as the buttons do.
    auto onText = [this](QLineEdit *e, std::function<void()> f) {
        connect(e, &QLineEdit::textChanged, this, [this, f = std::move(f)] { runHandler(f); });
    };
    // The name labels of the header's codes follow them as declared; the
    // group (its fill), the second market (the ski-camp rule) and the
    // contract staff (the staff block) have handlers of their own.
    for (const HeaderControl &field : m_header)
        app::FollowFieldName(headerRecordField(field), [this](const std::function<void()> &f) { runHandler(f); });
    onText(wedt_Member_No, [this] { groupChanged(); });
    onText(wedt_Market_Gubun, [this] { market2Changed(); });
    onText(wedt_Emp_Contract_No, [this] { contractStaffChanged(); });
    onText(msk_Date_From, [this] { dateFromChanged(); });
    onText(msk_Date_To, [this] { dateToChanged(); });
    // textEdited comes only from the user's typing, never from setValue. So an end date set by the
    // screen keeps following the start date (headerFieldExit) until the user types one.
    connect(msk_Date_To, &QLineEdit::textEdited, this, [this] { m_endDateTyped = true; });
    onText(edt_Block_CancelDate, [this] { lbl_Block_Week->setText(weekdayInitial(edt_Block_CancelDate->value())); });
    // The admission amount also feeds recalcPersons, because the admission total is persons times
    // amount.
    connect(edt_Adult_Cnt, &TwNumEdit::valueChanged, this, [this] { recalcPersons(); });
    connect(edt_Child_Cnt, &TwNumEdit::valueChanged, this, [this] { recalcPersons(); });
    connect(edt_Admit_Amt, &TwNumEdit::valueChanged, this, [this] { recalcPersons(); });
    connect(edt_Contract_Tot_Amt, &TwNumEdit::valueChanged, this, [this] { recalcRemaining(); });
    connect(edt_Pre_Accept_Amt, &TwNumEdit::valueChanged, this, [this] { recalcRemaining(); });
    connect(cmb_Charge_Code, &QComboBox::currentIndexChanged, this, [this] { runHandler([this] { cmb_Charge_CodeChange(); }); });
    // activated is emitted only on the user's choice, so the setCode and setCurrentIndex calls of
    // a load do not run the level rules; searchContract calls applyLevelRules itself.
    connect(Level_Approve, &QComboBox::activated, this, [this] { runHandler([this] { Level_ApproveChange(); }); });
    connect(pgc_Main, &QTabWidget::currentChanged, this, [this](int i) { runHandler([this, i] { pgc_MainChange(i); }); });
    connect(pgc_Master, &QTabWidget::currentChanged, this,
            [this](int i) { runHandler([this, i] { pgc_MasterChange(i); }); });
    connect(pgc_Sub, &QTabWidget::currentChanged, this, [this](int i) { runHandler([this, i] { pgc_SubChange(i); }); });

    // Header lookups.
    bindButton(bbt_Member_No, [this] { bbt_Member_NoClick(); });
    bindButton(bbt_Area_Gubun, [this] {
        openHeaderLookup(wedt_Area_Gubun, QStringLiteral("지역구분"), fai010::lookup_sql::area(m_profile.areaLookupTitles), QString(), true);
    });
    bindButton(bbt_Event_Gubun, [this] {
        // With sphereCascade, each look-up is filtered by the code above it: event kind by the
        // second market, the first market by the sphere, the second market by the first market.
        if (!m_profile.sphereCascade)
            openHeaderLookup(wedt_Event_Gubun, QStringLiteral("행사구분"),
                             fai010::lookup_sql::commonCodeOf(QStringLiteral("F0001"), m_profile.eventKindLookupTitles),
                             QString(), true);
        else
            openHeaderLookup(wedt_Event_Gubun, QStringLiteral("행사구분"), fai010::lookup_sql::eventKind(),
                             wedt_Market_Gubun->text(), true);
    });
    bindButton(bbt_sphere_gubun, [this] {
        openHeaderLookup(wedt_sphere_gubun, QStringLiteral("영역구분"), fai010::lookup_sql::sphere(), QString(), false);
    });
    bindButton(bbt_GuestType, [this] {
        openHeaderLookup(edt_GuestType, QStringLiteral("객실요금구분"), fai010::lookup_sql::guestType(), QString(), false);
    });
    bindButton(bbt_Market_Gubun1, [this] {
        openHeaderLookup(wedt_Market_Gubun1, QStringLiteral("시장구분1"), fai010::lookup_sql::market1(),
                         wedt_sphere_gubun->text(), false);
    });
    bindButton(bbt_Market_Gubun, [this] {
        if (!m_profile.sphereCascade)
            openHeaderLookup(wedt_Market_Gubun, QStringLiteral("시장구분2"),
                             fai010::lookup_sql::commonCodeOf(QStringLiteral("F0004"), m_profile.marketLookupTitles),
                             QString(), false);
        else
            openHeaderLookup(wedt_Market_Gubun, QStringLiteral("시장구분2"), fai010::lookup_sql::market2(),
                             wedt_Market_Gubun1->text(), false);
    });
    bindButton(bbt_Emp_Facing_No, [this] {
        // The sales-staff look-ups get the database's date as their parameter.
        openHeaderLookup(wedt_Emp_Facing_No, QStringLiteral("대응직원"), fai010::lookup_sql::salesStaff(),
                         databaseTodayYmd(), true);
    });
    bindButton(bbt_Emp_Contract_No, [this] {
        openHeaderLookup(wedt_Emp_Contract_No, QStringLiteral("계약직원"), fai010::lookup_sql::salesStaff(),
                         databaseTodayYmd(), true);
    });
    bindButton(bbt_Emp_Operating_No, [this] {
        openHeaderLookup(wedt_Emp_Operating_No, QStringLiteral("계약직원"), fai010::lookup_sql::operatingStaff(),
                         QString(), true);
    });
}

// ============================================================== handlers


void TfrmFAI010::bbt_Event_NoClick() {
    // A changed choice only writes the number and moves the focus to Search; the contract is
    // loaded only when the user searches.
    app::guardButton(bbt_Event_No);
    QString code = wedt_Event_No->text();
    QString name;
    app::OpenLookup(QStringLiteral("연회번호"), fai010::lookup_sql::eventNo(), code, name);
    if (code != wedt_Event_No->text()) {
        wedt_Event_No->setText(code);
        bbtSearch->setFocus();
    }
}

void TfrmFAI010::bbt_NewClick() {
    app::guardButton(bbt_New);
    // Kept before the search, so searchContract takes this number as drawn and records and marks
    // it though no contract is stored under it yet.
    m_drawnEventNo = nextEventNo();
    wedt_Event_No->setText(m_drawnEventNo);
    bbtSearchClick();
    {
        // What a new contract starts with.
        wedt_sphere_gubun->setText(QStringLiteral("G"));
        cmb_Ticket_Chk->setCode(QStringLiteral("N"));
        cmb_Tax_Yn->setCode(QStringLiteral("N"));
        edt_GuestType->setText(QStringLiteral("310"));
        wlbl_GuestType->setText(QStringLiteral("판촉"));
    }
    // Snapshot after the defaults, so the defaults alone never count as unsaved changes.
    keepShownAsLoaded();
}

void TfrmFAI010::bbtSearchClick() {
    const QString no = wedt_Event_No->text().trimmed();
    // isValidEventNo judges the trimmed text; an invalid number leaves the screen exactly as it
    // was.
    if (!fai010::isValidEventNo(no)) {
        // Refused before anything is cleared, marked or switched to editing.
        platform::ErrorBox(QStringLiteral("연회번호가 잘못되었습니다"));
        focusLater(wedt_Event_No);
        return;
    }
    if (m_profile.askTakeOver) {
        // The base's guard first: a search in edit mode does nothing at all.
        if (!bbtSearch->isEnabled() || bbtSearch->isHidden())
            app::silentAbort();
        if (!takeOverIfInUse(no))
            return;
    }
    // The frame's search runs first and switches modes; searchContract then fills the screen.
    TfrmFZI010::bbtSearchClick();
    searchContract(no);
}

void TfrmFAI010::searchContract(const QString &eventNo) {
    db::Connection &c = app::Db();
    const app::RunningValues &rv = app::Running();
    // The guard resets m_loading however the load ends, including by an exception. Handlers such
    // as dateFromChanged skip their rules while it is set.
    m_loading = true;
    struct LoadingGuard {
        bool &flag;
        ~LoadingGuard() { flag = false; }
    } guard{m_loading};

    // Cleared first so a previous finished contract's lock does not apply while the new one loads.
    m_finished = false;
    forgetUnknownSave();
    // Worked out again for each search, for the employee logged in.
    m_canRegisterStaff = fai010::CanRegisterStaff(c, rv.LoginEmpNo);
    rdo_Choice->setCurrentIndex(1);   // "바이너리"
    clearContract();
    // The pay lists are refilled before the header loads, so its stored codes find their entries.
    fillPayLists();
    // Only a number New drew or one a contract is stored under counts for
    // the numbering; a search for any other number writes nothing.
    if (eventNo == m_drawnEventNo || ContractStored(c, eventNo)) {
        // Bookkeeping of the numbers: a search only reads, so a database
        // that refuses the writes (busy, full, read-only) never ends it, and
        // another workstation's write lock is not waited for: the window
        // answers at once.
        try {
            const db::NoLockWait atOnce(c);
            RecordLastEventNo(c, eventNo);
            MarkEventInUse(c, eventNo, QStringLiteral("I"));
        } catch (const db::DbError &e) {
            qCWarning(db::dbLog()) << "search of" << eventNo << ": the number's marks were not written:"
                                   << e.message();
        }
    }
    loadHeaderFields(eventNo);
    // The version a later save sends back; 0 here means no contract is stored under the number.
    m_loadedVersion = ContractVersion(c, eventNo);
    loadAttachments(eventNo);
    loadLineGrids(eventNo);
    // Needs the line grids already loaded, because the unlisted part is the stored total minus
    // what the grids sum.
    showStoredTotal(eventNo);
    keepLoadedLines();
    // While m_loading is set this only prepares the current page's editor; the overview is skipped
    // until every kind is loaded.
    pgc_MainChange(pgc_Main->currentIndex());
    // An empty accept date after the load means no stored header supplied one.
    if (m_profile.newContractToday && msk_Accept_Date->value().isEmpty()) {
        // A new contract starts and ends today.
        msk_Date_From->setValue(todayYmd());
        msk_Date_To->setValue(todayYmd());
    }
    // A stored contract's end date was given; a new one's follows the start
    // date until it is typed.
    m_endDateTyped = m_loadedVersion > 0 && !msk_Date_To->value().isEmpty();
    // Defaults set after the end-date test above, so they do not count as a typed end date.
    if (msk_Accept_Date->value().isEmpty())
        msk_Accept_Date->setValue(todayYmd());
    if (msk_Change_Date->value().isEmpty())
        msk_Change_Date->setValue(todayYmd());
    // What every search of the profile puts into the header.
    if (!m_profile.forcedEventCode.isEmpty())
        wedt_Event_Gubun->setText(m_profile.forcedEventCode);
    if (!m_profile.forcedMarketCode.isEmpty())
        wedt_Market_Gubun->setText(m_profile.forcedMarketCode);

    // A contract with a finish date is finished; applyModeRules below locks it.
    m_finished = !msk_Finish_Date->value().isEmpty();
    showBannerAfterSearch();
    m_loading = false;
    // Runs again with m_loading cleared, so page 0 now fills the overview.
    pgc_MainChange(pgc_Main->currentIndex());
    if (m_profile.sportsDateToday) {
        // The editor's date reaches a line only when the field is left.
        const QSignalBlocker block(sports.useDate);
        sports.useDate->setValue(todayYmd());
    }
    applyLevelRules();
    cmb_Charge_CodeChange();
    // Set on every search of a profile that has the field, overwriting the sphere the header
    // loaded.
    if (!m_profile.absentHeaderControls.contains(QStringLiteral("wedt_sphere_gubun")))
        wedt_sphere_gubun->setText(QStringLiteral("G"));
    applyModeRules();   // a finished contract is locked now
    // Taken after every default and rule above, so a fresh search reports no unsaved changes.
    keepShownAsLoaded();
    if (m_finished) {
        // The focus stays on the screen, so that the hot keys of Cancel and
        // Close keep working: on the first usable field, else on Cancel.
        QWidget *f = QApplication::focusWidget();
        // Only when the focus is not already on an enabled field of this screen.
        if (!f || !isAncestorOf(f) || !f->isEnabled()) {
            if (!app::focusFirstInside(panMain))
                bbtCancel->setFocus();
        }
    }
}

// Fields, memos and combos are emptied with their signals blocked; check boxes are not. Number
// edits go to 0 and masks to empty. rdo_Choice is left for the search to set, and the REVISE note
// is skipped because it is read-only.
void TfrmFAI010::clearContract() {
    // Every field and value label of the contract emptied, without the name
    // fill-in of each field running for its empty code.
    QList<QWidget *> containers = {tabContract, Panel1, Panel21};
    for (QWidget *container : containers) {
        for (QLineEdit *e : container->findChildren<QLineEdit *>()) {
            if (e->parent() && qobject_cast<QComboBox *>(e->parent()))
                continue;   // a combo box's own editor
            const QSignalBlocker block(e);
            if (auto *n = qobject_cast<TwNumEdit *>(e))
                n->setValue(0);
            else if (auto *m = qobject_cast<TwMaskEdit *>(e))
                m->setValue(QString());
            else
                e->clear();
        }
        for (QPlainTextEdit *m : container->findChildren<QPlainTextEdit *>()) {
            if (m->isReadOnly())
                continue;   // notes of the screen itself
            m->clear();
        }
        for (QComboBox *cb : container->findChildren<QComboBox *>()) {
            if (cb == rdo_Choice)
                continue;
            const QSignalBlocker block(cb);
            cb->setCurrentIndex(-1);
        }
        for (QCheckBox *cb : container->findChildren<QCheckBox *>())
            cb->setChecked(false);
    }
    for (QLabel *l : m_valueLabels)
        l->clear();
    // The persons label shows "0", not empty, as recalcPersons would show it for no persons.
    lbl_Person_Cnt->setText(QStringLiteral("0"));
    edt_Spare_Point->setText(QStringLiteral("0"));
    mem_Reference->clear();
    for (TwEdit *e : sectionRemarks)
        e->clear();
    for (Grid *g : historyGrids)
        g->clearRows();
    rgr_Approval->clearRows();
    rgr_reference->clearRows();
    rgr_eventorder->clearRows();
    Label17->hide();
    edt_cmb_Admit_Charge->hide();
    // Back to "nothing stored": a length of 0 lets the room-block rule compute a block-cancel date
    // again.
    m_loadedConfirmDate.clear();
    m_loadedVersion = 0;
    m_unlistedTotal = 0;
    m_loadedBlockCancelLength = 0;
    {
        // Blocked so returning to the first pages does not run pgc_MasterChange, which would load
        // an information page.
        const QSignalBlocker b1(pgc_Master);
        const QSignalBlocker b2(pgc_Sub);
        pgc_Master->setCurrentIndex(0);
        pgc_Sub->setCurrentIndex(0);
    }
    focusLater(wedt_Member_No);
}

// Both pay lists get the same entries, all methods or the pay list by profile. Signals are blocked
// so cmb_Charge_CodeChange does not run while the list is rebuilt.
void TfrmFAI010::fillPayLists() {
    const QList<fai010::PayItem> items =
        m_profile.allPayMethods ? fai010::loadAllPayMethods(app::Db()) : fai010::loadPayList(app::Db());
    for (TwCombo *cb : {cmb_Charge_Code, cmb_Admit_Pay_Code}) {
        const QSignalBlocker block(cb);
        cb->clear();
        for (const fai010::PayItem &it : items)
            cb->addCode(it.code, it.name);
        cb->setCurrentIndex(-1);
    }
}

void TfrmFAI010::loadHeaderFields(const QString &eventNo) {
    const fai010::ContractHeader h = fai010::loadHeader(app::Db(), eventNo);
    // Reads one loaded column by name; a column the header lacks gives an empty string.
    auto v = [&h](const char *col) { return h.value(QLatin1String(col)); };

    // The declared fields in their order: the group first, so its fill runs
    // and the contract's own values then overwrite what it filled. A choice
    // (the pay lists, the coupon and tax flags) shows its first entry for a
    // stored code none of its entries has.
    for (const HeaderControl &field : m_header)
        if (field.decl->has(fai010::HeaderField::Loaded))
            app::ShowFieldValue(headerRecordField(field), h.value(field.decl->column));
    // The approval dates and the REVISE memo once more as loaded: the save
    // compares with them.
    msk_Confirm_Date_Back->setValue(v("CONFIRM_DATE"));
    msk_Cancel_Date_Back->setValue(v("CANCEL_DATE"));
    mem_Remarks_1->setPlainText(v("REMARKS"));
    // The checkboxes are stored "F" (youth hostel tax-free) and "Y".
    chkYusNotax->setChecked(v("YUS_NOTAX") == QLatin1String("F"));
    chkReturnAmt->setChecked(v("RETURNAMT_YN") == QLatin1String("Y"));
    // The sections' notes and the information page's memo, saved beside the header.
    for (LineKind kind : fai010::lineKinds())
        sectionRemarks[int(kind)]->setText(h.value(sectionColumn(kind)));
    mem_Reference->setPlainText(v("REMARKS_INFO"));
    // An approved contract is shown at the first level.
    const QString level = h.found ? fai010::normalizeLevel(v("LEVEL_APPROVE")) : fai010::kLevelQuoting;
    {
        const QSignalBlocker block(Level_Approve);
        // Signals are blocked, so Level_ApproveChange does not run. A code with no entry leaves no
        // level chosen.
        if (!msk_Confirm_Date->value().isEmpty())
            Level_Approve->setCurrentIndex(0);
        else if (!Level_Approve->setCode(level))
            Level_Approve->setCurrentIndex(-1);
    }
    recalcRemaining();
    // Kept as loaded: the start-date rule in headerFieldExit applies only to a contract that was
    // confirmed when it was loaded.
    m_loadedConfirmDate = msk_Confirm_Date->value();
    // A length of 8 means a full block-cancel date was stored. applyLevelRules and dateFromChanged
    // then skip the room-block rule, so the stored date is never worked out again.
    m_loadedBlockCancelLength = int(edt_Block_CancelDate->value().size());
    // The absent header fields keep nothing of the stored contract: the
    // save does not send them.
    for (const QString &name : m_profile.absentHeaderControls) {
        QWidget *w = findChild<QWidget *>(name);
        const QSignalBlocker block(w);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->setCurrentIndex(-1);
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(false);
    }
    // The level's banner text appears only on a contract neither cancelled nor confirmed, and only
    // for a level the list offers.
    if (msk_Cancel_Date->value().isEmpty() && msk_Confirm_Date->value().isEmpty() &&
        Level_Approve->indexOfCode(level) >= 0) {
        const QString text = fai010::levelBannerText(level);
        if (!text.isEmpty())
            m_banner->setText(text);
    }
}

void TfrmFAI010::loadAttachments(const QString &eventNo) {
    const QStringList names = fai010::loadAttachmentNames(app::Db(), eventNo);
    RealGrid1->clearRows();
    // The rows are added between beginLoad and endLoad, one grid row per stored file name.
    RealGrid1->beginLoad();
    for (const QString &n : names)
        RealGrid1->addRow({n});
    RealGrid1->endLoad();
}

void TfrmFAI010::loadLineGrids(const QString &eventNo) {
    for (LineKind kind : fai010::lineKinds()) {
        Grid *g = lineGrid(kind);
        const QList<QStringList> rows = fai010::loadLines(app::Db(), kind, eventNo);
        g->clearRows();
        g->beginLoad();
        for (const QStringList &r : rows)
            g->addRow(r);
        g->endLoad();
        // Each grid's footer sums are worked out after its load, and its first row, if any,
        // becomes current.
        g->calcFooters();
        if (g->rowCount() > 0)
            g->setCurrentRow(0);
    }
}

void TfrmFAI010::showBannerAfterSearch() {
    // bannerAfterSearch decides from the finish, cancel and confirm dates and the level; no text
    // leaves the banner's current text, and the banner is restarted either way.
    const std::optional<QString> text =
        fai010::bannerAfterSearch(msk_Finish_Date->value(), msk_Cancel_Date->value(), msk_Confirm_Date->value(),
                                  Level_Approve->code());
    if (text)
        m_banner->setText(*text);
    m_banner->start();
}

void TfrmFAI010::bbtCancelClick() {
    // The mark is released by number before clearContract and the field clear below empty it.
    TfrmFZI010::bbtCancelClick();   // guard, then search mode
    releaseMark(shownEventNo());
    // m_finished is reset before applyModeRules, so the mode rules unlock the controls.
    m_finished = false;
    applyModeRules();
    {
        // Blocked so pgc_MainChange does not run for the start page while the screen is being
        // emptied.
        const QSignalBlocker block(pgc_Main);
        pgc_Main->setCurrentIndex(m_profile.startLinePage);
    }
    clearContract();
    clearLineGrids();
    for (Panel *p : overviewPanels)
        p->hide();
    RealGrid1->clearRows();
    edt_File_Name->clear();
    lbl_File_Exist->hide();
    chkYusNotax->setChecked(false);
    m_banner->clear();
    Label17->hide();
    edt_cmb_Admit_Charge->hide();
    wedt_mid_confirm_no->clear();
    wedt_mid_confirm_date->clear();
    // A profile with cancelKeepsNumber leaves the number shown for the next search.
    if (!m_profile.cancelKeepsNumber)
        wedt_Event_No->clear();
    SetSearchMode(true);
}

void TfrmFAI010::clearLineGrids() {
    for (Grid *g : lineGrids)
        g->clearRows();
    for (Grid *g : overviewGrids)
        g->clearRows();
    // The blockers live until the end of each pass, so every bound control of the kind stays
    // silent while ClearLinePanel empties it. The loaded lines and stored sequence numbers of the
    // kind are forgotten too.
    for (LineKind kind : fai010::lineKinds()) {
        // Emptied without the name and block checks of each field running.
        std::vector<QSignalBlocker> blocks;
        blocks.reserve(size_t(lineBindings(kind).size()));
        for (const LineBinding &b : lineBindings(kind))
            blocks.emplace_back(b.control);
        ClearLinePanel(kind);
        m_loadedLines[int(kind)].clear();
        m_storedSeqs[int(kind)].clear();
    }
}

void TfrmFAI010::bbtCloseClick() {
    // Read before the frame's handler, which may end the screen.
    const QString no = shownEventNo();
    TfrmFZI010::bbtCloseClick();
    // The frame ends the screen after this handler; its mark goes now
    // (unless the user kept the screen open for its unsaved input).
    if (isClosing())
        releaseMark(no);
}

// Marks the number "D" without waiting for locks. Only Busy is absorbed; any other database error
// goes to the caller, and the destructor catches everything.
void TfrmFAI010::releaseMark(const QString &eventNo) {
    // Cancel, close and the screen's end never wait on another
    // workstation's write lock: a mark left (busy) is skipped by the next
    // draws as every mark left is.
    db::Connection &c = app::Db();
    try {
        const db::NoLockWait atOnce(c);
        MarkEventInUse(c, eventNo, QStringLiteral("D"));
    } catch (const db::DbError &e) {
        if (e.kind() != db::DbErrorKind::Busy)
            throw;
        // An empty number (the screen after Cancel) marks no contract:
        // nothing was left.
        if (!eventNo.trimmed().isEmpty())
            qCWarning(db::dbLog()).noquote() << "the mark of the contract" << eventNo
                                             << "was left: the database is busy:" << e.message();
    }
}

// ============================================================== pages

void TfrmFAI010::pgc_MainChange(int index) {
    // Pages 1 to kLineKindCount are the kinds: page 3, for example, prepares LineKind(2)'s editor.
    // Page 0 and any other index prepare nothing.
    if (index >= 1 && index <= fai010::kLineKindCount)
        prepareLineEditor(LineKind(index - 1));
    // Rooms and sports leave the Save button as it is.
    if (index != 1 && index != 5 && m_profile.pageChangeSetsDefaults)
        setSaveEnabled(true);
    // The overview is filled once a search has loaded every kind.
    if (index != 0 || m_loading)
        return;
    // The overview: one panel per kind that has lines, sharing the height.
    int shown = 0;
    for (LineKind kind : fai010::lineKinds()) {
        const int k = int(kind);
        Grid *src = lineGrid(kind);
        Grid *dst = overviewGrid(kind);
        const bool has = src->rowCount() > 0;
        overviewPanels[k]->setVisible(has);
        dst->clearRows();
        // Copies the line grid's texts as they are shown, not reformatted.
        dst->beginLoad(Grid::LoadTexts::AsGiven);   // the line grid's own texts
        if (has) {
            ++shown;
            const int cols = dst->columnCount();
            for (int r = 0; r < src->rowCount(); ++r)
                dst->addRow(src->rowCells(r).mid(0, cols));
        }
        dst->endLoad();
        dst->calcFooters();
    }
    // The viewport height is shared by the shown kinds and rounded: 400 pixels over 3 kinds gives
    // 133.33, plus 0.5, truncated to 133. With no kinds shown the height is 0.
    const int height = shown > 0 ? int(double(scb_Main->viewport()->height()) / shown + 0.5) : 0;
    for (LineKind kind : fai010::lineKinds()) {
        Panel *p = overviewPanels[int(kind)];
        if (p->isHidden()) {
            // A hidden panel gets height 0 so it takes no room in the box.
            p->setFixedHeight(0);
            continue;
        }
        // Never less than the titles, two lines and the sum: the box scrolls
        // when the kinds shown need more than it has.
        const Grid *og = overviewGrid(kind);
        // The least height is the header row, three row heights, the scroll bar, both frames and 2
        // pixels. The panel takes the larger of that and its share.
        const int least = og->view()->horizontalHeader()->sizeHint().height() + 3 * og->rowHeight() +
                          og->view()->horizontalScrollBar()->sizeHint().height() + 2 * og->view()->frameWidth() + 2;
        p->setFixedHeight(qMax(height, least));
    }
}

void TfrmFAI010::pgc_MasterChange(int index) {
    // Page 0 is the contract itself; each other page is loaded every time it is chosen.
    if (index > 0)
        loadInformationPage(index);
}


// ============================================================== level rules

void TfrmFAI010::Level_ApproveChange() { applyLevelRules(); }

// An empty level changes nothing but the block-cancel field's state. With no full block-cancel
// date stored, the room-block level works the date out; every other case disables the field.
void TfrmFAI010::applyLevelRules() {
    const QString level = Level_Approve->code();
    // Any level but quoting sends a confirmed contract back into approval.
    if (!level.isEmpty() && level != fai010::kLevelQuoting)
        msk_Confirm_Date->setValue(QString());
    if (m_loadedBlockCancelLength != 8 && level == fai010::kLevelRoomBlock) {
        applyRoomBlockRule();
        return;
    }
    edt_Block_CancelDate->setEnabled(false);
}

// The dates are YYYYMMDD strings, whose text order is their date order. A start empty or within
// seven days is refused. A start beyond fourteen days gets today + 14; otherwise it gets the start
// minus seven. For example, a start ten days ahead gets today + 3, and one twenty days ahead gets
// today + 14.
void TfrmFAI010::applyRoomBlockRule() {
    const QString start = msk_Date_From->value();
    const QString today = todayYmd();
    const QString plus7 = addDaysYmd(today, 7);
    const QString plus14 = addDaysYmd(today, 14);
    if (start.isEmpty() || start <= plus7) {
        platform::ErrorBox(QStringLiteral("블럭지정이 가능하지 않는 행사일입니다. "));
        return;
    }
    edt_Block_CancelDate->setValue(start > plus14 ? plus14 : addDaysYmd(start, -7));
    edt_Block_CancelDate->setEnabled(false);
}

void TfrmFAI010::cmb_Charge_CodeChange() {
    const QString code = cmb_Charge_Code->code();
    // lbl_item is hidden; it carries the chosen charge code on the screen.
    lbl_item->setText(code);
    // With admitCommentItem set, the comment field follows the admission pay list's index.
    // Otherwise only the credit charge code shows the credit details and its caption.
    if (m_profile.admitCommentItem >= 0) {
        // The comment of the admission payment, while its entry is chosen.
        edt_cmb_Admit_Charge->setVisible(cmb_Admit_Pay_Code->currentIndex() == m_profile.admitCommentItem);
        return;
    }
    const bool credit = code == fai010::kChargeCredit;
    Label17->setVisible(credit);
    edt_cmb_Admit_Charge->setVisible(credit);
}

// ============================================================== header fields

void TfrmFAI010::groupChanged() {
    const QString no = wedt_Member_No->text();
    // The group's name is looked up on every change; without groupFill that is all.
    app::LookupNameToLabel(wlbl_Member_Name, fai010::name_sql::group(), no);
    if (!m_profile.groupFill)
        return;
    // Each setText below fires its field's own handlers; the second market's runs market2Changed,
    // with its ski-camp check.
    const app::CustomerLookup g = app::LookupCustomer(fai010::name_sql::groupFill(), no);
    wedt_sphere_gubun->setText(g.sphere);
    wedt_Market_Gubun1->setText(g.market1);
    wedt_Market_Gubun->setText(g.market2);
    wedt_Area_Gubun->setText(g.area);
    wedt_Cust_Emp_Name->setText(g.name);
    wedt_Cust_Tel_No->setText(g.tel);
    wedt_Cust_Mobile_No->setText(g.mobil);
    wedt_Cust_Fax_No->setText(g.fax);
    wedt_Cust_Email->setText(g.email);
    // An empty spare point is shown as "0".
    edt_Spare_Point->setText(g.sparePoint.isEmpty() ? QStringLiteral("0") : g.sparePoint);
}

void TfrmFAI010::market2Changed() {
    const QString code = wedt_Market_Gubun->text();
    if (!m_profile.skiCampRule) {
        app::LookupNameToLabel(wlbl_Market_Gubun, fai010::name_sql::commonCode(QStringLiteral("F0004")), code);
        return;
    }
    // A ski-camp group's code is tested once it is complete (or when the
    // field is left): every code of two characters would be refused on the
    // way to "024" otherwise.
    const bool typing = wedt_Market_Gubun->hasFocus() && code.size() < wedt_Market_Gubun->maxLength();
    if (typing && fai010::isSkiCampGroup(wedt_Member_No->text())) {
        app::LookupNameToLabel(wlbl_Market_Gubun, fai010::name_sql::commonCode(QStringLiteral("F0004")), code);
        return;
    }
    const QString refusal = fai010::skiCampRefusal(wedt_Member_No->text(), code);
    if (!refusal.isEmpty()) {
        {
            // Cleared with signals blocked, so this handler does not run again for the empty text
            // before the refusal is shown.
            const QSignalBlocker block(wedt_Market_Gubun);
            wedt_Market_Gubun->clear();
        }
        wlbl_Market_Gubun->clear();
        platform::ErrorBox(refusal);
        return;
    }
    app::LookupNameToLabel(wlbl_Market_Gubun, fai010::name_sql::commonCode(QStringLiteral("F0004")), code);
}

void TfrmFAI010::contractStaffChanged() {
    const QString no = wedt_Emp_Contract_No->text();
    // The name is looked up by the first eight characters; the staff block below is looked up by
    // the whole number.
    app::LookupNameToLabel(wlbl_Emp_Contract_Name, fai010::name_sql::salesStaff(), no.left(8));
    QString company, name, tel, mobil, fax, email;
    app::LookupCompany(company, name, tel, mobil, fax, email, fai010::name_sql::contractStaffBlock(), no);
    wlbl_Staff_Company->setText(company);
    wlbl_Staff_Name->setText(name);
    wlbl_Staff_Tel->setText(tel);
    wlbl_Staff_Mobile->setText(mobil);
    wlbl_Staff_Fax->setText(fax);
    wlbl_Staff_Email->setText(email);
}

void TfrmFAI010::dateFromChanged() {
    const QString start = msk_Date_From->value();
    lbl_Date_From_Week->setText(weekdayInitial(start));
    // The rule is not applied while a search loads, or when a full block-cancel date was stored,
    // or before the start date has all eight characters; it runs only at the room-block level.
    if (!m_loading && m_loadedBlockCancelLength != 8 && start.size() == 8 &&
        Level_Approve->code() == fai010::kLevelRoomBlock)
        applyRoomBlockRule();
}

void TfrmFAI010::dateToChanged() { lbl_Date_To_Week->setText(weekdayInitial(msk_Date_To->value())); }

void TfrmFAI010::recalcPersons() {
    const qint64 persons = fai010::personTotal(edt_Adult_Cnt->value(), edt_Child_Cnt->value());
    lbl_Person_Cnt->setText(platform::formatThousands(persons));
    qint64 total = 0;
    // The persons times the admission amount; a product that does not fit 64 bits shows 0.
    if (!fai010::checked::multiply(persons, edt_Admit_Amt->value(), &total))
        total = 0;   // an amount beyond 64 bits is no total
    edt_Tot_Admit_Amt->setValue(total);
}

// Total minus deposit, worked out again whenever either changes and not stored with the header.
void TfrmFAI010::recalcRemaining() { edt_Remain_Amt->setValue(edt_Contract_Tot_Amt->value() - edt_Pre_Accept_Amt->value()); }

void TfrmFAI010::showStoredTotal(const QString &eventNo) {
    // The stored lines' total by the contract's one rule; what the grids do
    // not list (lines whose masters are missing) stays in the total.
    qint64 stored = 0;
    // The stored total by app::contract::contractTotal. If that overflows, the total the header
    // loaded into the field stands in for it.
    try {
        stored = app::contract::contractTotal(app::Db(), eventNo).total;
    } catch (const std::overflow_error &) {
        stored = edt_Contract_Tot_Amt->value();
    }
    // Zeroed first so ContractTotal sums only the grids. If the database has 1000 and the listed
    // lines sum to 800, the unlisted part is 200, and the field shows 1000.
    m_unlistedTotal = 0;
    ContractTotal();
    m_unlistedTotal = stored - edt_Contract_Tot_Amt->value();
    edt_Contract_Tot_Amt->setValue(stored);
    recalcRemaining();
}

void TfrmFAI010::ContractTotal() {
    // The lines as the grids hold them, by their stored figures, through the
    // contract's one rule (app/contract_total.h): each kind's stored amount
    // column (app/line_kind.h), times the persons for the outlet kinds.
    app::contract::ContractTotal shown;
    qint64 total = 0;
    try {
        for (LineKind kind : fai010::lineKinds()) {
            Grid *g = lineGrid(kind);
            const app::LineKindSpec &spec = fai010::lineKindSpec(kind);
            const int amount = spec.columnOf(spec.amountColumn);
            const int persons = spec.amountRule == app::AmountRule::PerPerson ? spec.columnOf("PERSON_CNT") : -1;
            // Only lines whose use flag is "Y" count. A kind without a per-person rule counts each
            // line's amount once, with persons given as 1.
            for (int r = 0; r < g->rowCount(); ++r)
                if (lineRecord(kind, r).use() == QLatin1String("Y"))
                    shown.addFigures(kind, numberOf(g->cell(r, amount)),
                                     persons < 0 ? 1 : numberOf(g->cell(r, persons)));
        }
        // The stored lines in use the grids do not list.
        total = app::money::addChecked(m_loadedVersion > 0 ? m_unlistedTotal : 0, shown.total);
    } catch (const std::overflow_error &) {
        // The field keeps its previous total, and the remaining amount is not worked out again.
        return;   // a line beyond 64 bits is refused where it is typed and by the save
    }
    edt_Contract_Tot_Amt->setValue(total);
    recalcRemaining();
}

// The look-up edits the code in place. Only a changed code is written back, so picking the same
// code does not run the field's change handlers again.
void TfrmFAI010::openHeaderLookup(TwEdit *field, const QString &title, const QString &sql, const QString &param,
                                  bool focusBack) {
    QString code = field->text();
    QString name;
    app::OpenLookup(title, sql, code, name, param);
    if (code != field->text())
        field->setText(code);
    if (focusBack)
        field->setFocus();
}

// ============================================================== focus and keys

void TfrmFAI010::edtEnter(QWidget *control) {
    // The frame's handling runs first; the screen's own additions follow.
    TfrmFZI010::edtEnter(control);
    // Entering an empty event date puts today into it.
    if ((control == msk_Date_From || control == msk_Date_To) && static_cast<TwMaskEdit *>(control)->value().isEmpty()) {
        auto *date = static_cast<TwMaskEdit *>(control);
        date->setValue(todayYmd());
        // Selected, as every field entered: what is typed next replaces it.
        date->selectAll();
    }
    if (m_profile.lineTimeMessages) {
        // A line's (first) time: the tee-off, an outlet's or the seminar's start.
        const int kind = panelKindOf(control);
        // The time hint shows only for the kind's time-typed bound control; the outlet use-time
        // field has a hint of its own.
        const bool lineTime = kind >= 0 && control == boundControl(LineKind(kind), app::CellType::Time);
        if (lineTime)
            wlbl_Center_Message->setText(QStringLiteral("시간은 01 ~ 24 시로 입력 합니다."));
        else if (control == edt_Marketing_Use_Time)
            wlbl_Center_Message->setText(QStringLiteral("사용시간은 4시간 단위로 입력합니다"));
    }
}

void TfrmFAI010::edtExit(QWidget *control) {
    TfrmFZI010::edtExit(control);
    if (m_profile.lineTimeMessages)
        wlbl_Center_Message->clear();
    // Leaving a cell of any line grid recalculates the total, before the mode test, and skips
    // every field check.
    for (Grid *g : lineGrids)
        if (g && g->isAncestorOf(control)) {
            ContractTotal();
            return;
        }
    // In search mode no field is checked.
    if (isSearchMode())
        return;
    if (const int kind = panelKindOf(control); kind >= 0) {
        lineFieldExit(control, LineKind(kind));
        return;
    }
    headerFieldExit(control);
}

void TfrmFAI010::headerFieldExit(QWidget *control) {
    // Leaving the field tests the second market in full, even a short code the typing rule let
    // pass.
    if (control == wedt_Market_Gubun && !isSearchMode()) {
        market2Changed();
        return;
    }
    if (control != msk_Date_From && control != msk_Date_To)
        return;
    if (isSearchMode())
        return;
    auto *field = static_cast<TwMaskEdit *>(control);
    // An invalid date is refused and the focus returns to the same field once the handler has
    // ended.
    if (!isValidDateDb(field->value())) {
        platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
        focusLater(field);
        return;
    }
    const QString start = msk_Date_From->value();
    if (control == msk_Date_To) {
        const QString end = msk_Date_To->value();
        // Only a complete range is compared; the end is refused by sending the focus back to the
        // start date.
        if (!start.isEmpty() && !end.isEmpty() && end < start) {
            platform::ErrorBox(QStringLiteral("일자범위가 잘못되었습니다."));
            focusLater(msk_Date_From);
        }
        return;
    }
    // An end date not given yet (empty, or only what the screen put there)
    // follows the start date: a one-day event until it is typed.
    if (start.size() == 8 && (msk_Date_To->value().isEmpty() || !m_endDateTyped)) {
        msk_Date_To->setValue(start);
        // Tab went on into it: what is typed there replaces it.
        if (msk_Date_To->hasFocus())
            msk_Date_To->selectAll();
    }
    // A confirmed contract's start date must lie after today for staff
    // other than the privileged.
    if (m_profile.startDateRule && !m_loadedConfirmDate.isEmpty() && !start.isEmpty() && start <= todayYmd()) {
        const fai010::StaffRow staff = fai010::staffRowOf(app::Db(), app::Running().LoginEmpNo);
        if (!fai010::isPrivilegedCode(staff.salesEmpCode)) {
            platform::ErrorBox(QStringLiteral("행사 3일전에 연회등록을 해야합니다. 행사일자를 확인하세요."));
            focusLater(msk_Date_From);
        }
    }
}

// The focus moves on a zero timer, after the current handler and its message box have finished.
// QPointer skips a widget deleted meanwhile, and a disabled one is not focused.
void TfrmFAI010::focusLater(QWidget *w) {
    QPointer<QWidget> p(w);
    QTimer::singleShot(0, this, [p] {
        if (p && p->isEnabled())
            p->setFocus();
    });
}

bool TfrmFAI010::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Enter on the number runs the search and is consumed.
        if (watched == wedt_Event_No && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            runHandler([this] { bbtSearchClick(); });
            return true;
        }
        if (auto *w = qobject_cast<QWidget *>(watched); w && panelKindOf(w) >= 0) {
            // F1 on a line editor field clicks the look-up button m_lineF1Buttons maps it to; a
            // field without one consumes the key anyway.
            if (ke->key() == Qt::Key_F1) {
                if (QPushButton *b = m_lineF1Buttons.value(w); b && b->isEnabled())
                    b->click();
                return true;
            }
            if (ke->key() == Qt::Key_Up && ke->modifiers() == Qt::NoModifier) {
                // Up goes back to the previous field of the same panel.
                for (QWidget *p = w->previousInFocusChain(); p && p != w; p = p->previousInFocusChain()) {
                    if (p->parentWidget() != w->parentWidget())
                        continue;
                    if (p->isVisible() && p->isEnabled() && (p->focusPolicy() & Qt::TabFocus)) {
                        p->setFocus(Qt::BacktabFocusReason);
                        break;
                    }
                }
                return true;
            }
        }
        if (ke->key() == Qt::Key_F1 && m_f1Fields.contains(qobject_cast<QWidget *>(watched))) {
            // The number's look-up, or the look-up button of the declared code.
            QPushButton *b = watched == wedt_Event_No ? bbt_Event_No : nullptr;
            // A declared header field's own button wins; wedt_Event_No has no header entry, so it
            // keeps bbt_Event_No.
            for (const HeaderControl &field : m_header)
                if (field.control == watched)
                    b = field.button;
            if (b && b->isEnabled())
                b->click();
            return true;
        }
    }
    // Every other key and event goes to the frame's filter.
    return TfrmFZI010::eventFilter(watched, event);
}

// ============================================================== modes

void TfrmFAI010::setSaveEnabled(bool on) {
    // Save stays off when the profile does not offer it, in search mode and on a finished
    // contract, whatever is asked.
    if (isNotOffered(bbtSave))
        on = false;
    bbtSave->setEnabled(on && !isSearchMode() && !m_finished);
}

// The snapshot hasUnsavedChanges compares against; it is taken after loads and after New's
// defaults.
void TfrmFAI010::keepShownAsLoaded() { m_shownAsLoaded = shownContract(); }

bool TfrmFAI010::hasUnsavedChanges() const {
    // Search mode and a finished contract never count as unsaved.
    if (isSearchMode() || m_finished)
        return false;
    const fai010::ShownContract now = shownContract();
    const fai010::ShownContract &was = m_shownAsLoaded;
    const auto sameSeminar = [](const fai010::SeminarEditorLine &a, const fai010::SeminarEditorLine &b) {
        return a.upjangCode == b.upjangCode && a.startDate == b.startDate && a.menuCode == b.menuCode &&
               a.startTime == b.startTime && a.endTime == b.endTime;
    };
    // The loaded values, the Save guard and the profile are not compared, so only what the user
    // can change counts. A seminar editor line that differs from the snapshot counts too.
    return now.eventNo != was.eventNo || now.header != was.header || now.lines != was.lines ||
           now.sectionRemarks != was.sectionRemarks || now.remarksInfo != was.remarksInfo ||
           now.attachments != was.attachments || now.attachmentFileName != was.attachmentFileName ||
           !sameSeminar(now.seminarEditor, was.seminarEditor);
}

// The rules cover the widgets that exist when the constructor calls this: line edits except combo
// box editors, every grid, and every button but Cancel, Close and those not offered.
void TfrmFAI010::declareModeRules() {
    // The block cancel date is worked out from the start date, never typed.
    enableOnlyWhen(edt_Block_CancelDate, [] { return false; });
    // A finished contract is shown read-only: in edit mode only Cancel and
    // Close work. Lists, memos and check boxes of the header stay as they are.
    const auto open = [this] { return !m_finished || isSearchMode(); };
    // The whole approval bar is enabled or disabled as one.
    enableOnlyWhen(Panel1, open);
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (e->parent() && qobject_cast<QComboBox *>(e->parent()))
            continue;
        enableOnlyWhen(e, open);
    }
    for (Grid *g : findChildren<Grid *>())
        enableOnlyWhen(g, open);
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b != bbtCancel && b != bbtClose && !isNotOffered(b))
            enableOnlyWhen(b, open);
}

} // namespace contracts
