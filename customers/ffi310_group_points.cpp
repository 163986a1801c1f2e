/*
 * One screen class shows group point balances in three grids: a per-group balance summary, the
 * selected group's earnings, and its uses. The uses grid is the base TfrmZZI090 grid, saved
 * through PR_FF020MS_01. Picking a balance row reloads the other two. In the editable form a side
 * panel mirrors the current use row and, for a new row only, writes each typed field back into the
 * row's cells. Saving checks each logged change, asks about groups that would go negative, and
 * passes each procedure call a running balance; a "balance moved" refusal repeats the
 * check-and-save loop. The list-only form TfrmFFS330 has no panel and adds a report preview.
 */
#include "customers/ffi310_group_points.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/report_declaration.h"
#include "app/screen_support.h"
#include "customers/register_support.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

namespace ffi310_detail {

namespace cols = platform::cols;

// Shown when the balance search finds no group.
const QString kNoData = QStringLiteral("데이타가 존재하지 않습니다.");
// Asked by mayLeaveGroup, through AskSaveDiscardStay, when a typed use would be left behind.
const QString kTypedUseQuestion =
    QStringLiteral("입력 중인 포인트 사용 내역이 저장되지 않았습니다.\r저장하시겠습니까?\r(아니요: 입력한 내용을 버리고 다른 단체를 봅니다)");
// PR_FF020MS_01's refusal when a group's balance moved since the screen read it.
const QString kBalanceMoved = QStringLiteral("잔여 포인트가 그 사이에 변경되었습니다. 다시 확인하세요.");

// Earnings are summed per group from FF010MS. Uses come from a correlated subquery, so they are
// not multiplied by the earning rows. Each sum is COALESCEd to 0, and REMAIN_AMT is earned minus
// used. Each filter drops out when its parameter is NULL. A group with no earning row never
// appears, because the outer query starts from FF010MS.
const QString kBalanceSql = QStringLiteral(
    "SELECT X.MEMBER_NO, X.MEMBER_NAME, CAST(COALESCE(X.TOT_AMT, 0) AS BIGINT) AS TOT_AMT, "
    "CAST(COALESCE(X.POINT_AMT, 0) AS BIGINT) AS POINT_AMT, CAST(COALESCE(X.USE_AMT, 0) AS BIGINT) AS USE_AMT, "
    "CAST(COALESCE(X.POINT_AMT, 0) - COALESCE(X.USE_AMT, 0) AS BIGINT) AS REMAIN_AMT "
    "FROM (SELECT A.MEMBER_NO, B.MEMBER_NAME, SUM(A.SALE_AMT) AS TOT_AMT, SUM(A.POINT_AMT) AS POINT_AMT, "
    "(SELECT SUM(U.POINT_AMT) FROM FF020MS U WHERE U.MEMBER_NO = A.MEMBER_NO) AS USE_AMT "
    "FROM FF010MS A JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
    "WHERE (A.MEMBER_NO = :MEMBER_NO OR :MEMBER_NO IS NULL) "
    "AND (B.MEMBER_NAME LIKE :MEMBER_NAME OR :MEMBER_NAME IS NULL) "
    "GROUP BY A.MEMBER_NO, B.MEMBER_NAME) X ORDER BY X.MEMBER_NO");

// The earning list; the list twin adds the contracting staff member and the
// banquet's contact.
QString earningSql(bool listOnly) {
    // EVENT_NAME takes the BA040MS name of EVENT_NO when such a group exists, and FA010MS's event
    // name otherwise. The list form adds the contract staff join and two columns, matching
    // earningColumns(true).
    return QStringLiteral("SELECT A.MEMBER_NO, A.SAVE_DATE, A.EVENT_NO, COALESCE(E.MEMBER_NAME, F.EVENT_NAME) AS EVENT_NAME, "
                          "A.SALE_AMT, A.POINT_AMT%1 FROM FF010MS A "
                          "LEFT JOIN BA040MS E ON E.MEMBER_NO = A.EVENT_NO "
                          "LEFT JOIN FA010MS F ON F.EVENT_NO = A.EVENT_NO%2 "
                          "WHERE A.MEMBER_NO = :MEMBER_NO ORDER BY A.SAVE_DATE, A.EVENT_NO")
        .arg(listOnly ? QStringLiteral(", S.SALES_EMP_NAME, "
                                       "TRIM(COALESCE(F.CUST_EMP_NAME, '') || ' ' || "
                                       "COALESCE(FN_ZA010MS_04(F.CUST_MOBILE_NO), '')) AS CUST_CONTACT")
                      : QString(),
             listOnly ? QStringLiteral(" LEFT JOIN AD010MS S ON S.SALES_EMP_NO = F.EMP_CONTRACT_NO") : QString());
}

// The select order is the uses grid's column order. The Use* indexes used with cell() and
// editCell() depend on it. The menu name is a MAX subquery, so a menu code listed twice for an
// outlet still yields one value.
const QString kUseSql = QStringLiteral(
    "SELECT U.SAVE_DATE, U.MEMBER_NO, U.EVENT_NO, U.SEQ_NO, COALESCE(E.MEMBER_NAME, F.EVENT_NAME) AS EVENT_NAME, "
    "U.UPJANG_CODE, J.UPJANG_NAME, U.MENU_CODE, "
    "(SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = U.UPJANG_CODE AND M.MENU_CODE = U.MENU_CODE) "
    "AS MENU_NAME, U.POINT_AMT, U.REMARKS, U.MENU_ITEM3 FROM FF020MS U "
    "LEFT JOIN BA040MS E ON E.MEMBER_NO = U.EVENT_NO LEFT JOIN FA010MS F ON F.EVENT_NO = U.EVENT_NO "
    "LEFT JOIN JA010MS J ON J.UPJANG_CODE = U.UPJANG_CODE "
    "WHERE U.MEMBER_NO = :MEMBER_NO ORDER BY U.SAVE_DATE, U.EVENT_NO, U.SEQ_NO");

platform::GridColumn fixed(platform::GridColumn c) {
    c.readOnly = true;
    return c;
}

// Every use column is read-only. New values reach the grid only through panelChanged's editCell
// calls.
QList<platform::GridColumn> useColumns() {
    return {fixed(cols::Date(QStringLiteral("SAVE_DATE"), QStringLiteral("사용일자"), 74)),
            fixed(cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"))).withHidden(),
            fixed(cols::Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 84)),
            fixed(cols::Integer(QStringLiteral("SEQ_NO"), QStringLiteral("순번"), 36)),
            fixed(cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 82)),
            fixed(cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("업장코드"))).withHidden(),
            fixed(cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("업장명"), 70)),
            fixed(cols::Text(QStringLiteral("MENU_CODE"), QStringLiteral("메뉴코드"))).withHidden(),
            fixed(cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("메뉴명"), 80)),
            fixed(cols::Money(QStringLiteral("POINT_AMT"), QStringLiteral("포인트"), 60)),
            fixed(cols::Text(QStringLiteral("REMARKS"), QStringLiteral("비 고"))).withHidden(),
            fixed(cols::Text(QStringLiteral("MENU_ITEM3"), QStringLiteral("MENU_ITEM3"))).withHidden()};
}

// The list form hides TOT_AMT at index 2.
QList<platform::GridColumn> balanceColumns(bool listOnly) {
    QList<platform::GridColumn> c = {
        cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 84),
        cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 82),
        cols::Money(QStringLiteral("TOT_AMT"), QStringLiteral("매출금액"), 84),
        cols::Money(QStringLiteral("POINT_AMT"), QStringLiteral("적   립포인트"), 80),
        cols::Money(QStringLiteral("USE_AMT"), QStringLiteral("사   용포인트"), 80),
        cols::Money(QStringLiteral("REMAIN_AMT"), QStringLiteral("잔   여포인트"), 80)};
    if (listOnly)
        c[2].visible = false;
    return c;
}

// The list form hides SALE_AMT at index 4 and appends the two columns that earningSql(true)
// selects.
QList<platform::GridColumn> earningColumns(bool listOnly) {
    QList<platform::GridColumn> c = {
        cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호")).withHidden(),
        cols::Date(QStringLiteral("SAVE_DATE"), QStringLiteral("적립일자"), 80),
        cols::Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 80),
        cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 130),
        cols::Money(QStringLiteral("SALE_AMT"), QStringLiteral("매출금액"), 90),
        cols::Money(QStringLiteral("POINT_AMT"), QStringLiteral("포인트"), 70)};
    if (listOnly) {
        c[4].visible = false;
        c << cols::Text(QStringLiteral("SALES_EMP_NAME"), QStringLiteral("계약직원"), 70)
          << cols::Text(QStringLiteral("CUST_CONTACT"), QStringLiteral("연회담당"), 130);
    }
    return c;
}

QLabel *caption(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// A whole number of points above 0 (at most 18 digits).
bool validPoints(const QString &text) {
    // For example, " 120 " passes. "0", "-5" and "1,000" fail: the minus sign and the comma are
    // not digits, and 0 is not above 0. The 18-digit cap keeps toLongLong well inside qint64.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return t.toLongLong() > 0;
}

QString nameOf(const QString &sql, const QString &param, const QString &param1 = QString()) {
    // Starts empty and returns whatever app::LookupName leaves in it.
    QString name;
    app::LookupName(name, sql, param, param1);
    return name;
}

const QString kEventNameSql = QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param");
const QString kOutletNameSql = QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param");
// A menu code is looked up within an outlet; :param1 carries the outlet code.
const QString kMenuNameSql = QStringLiteral(
    "SELECT MAX(MENU_NAME) AS name FROM JB010MS WHERE MENU_CODE = :param AND UPJANG_CODE = :param1");
const QString kGroupNameSql = QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param");

} // namespace ffi310_detail

using namespace ffi310_detail;

// The public constructor builds the editable form.
TfrmFFI310::TfrmFFI310(QWidget *parent) : TfrmFFI310(false, parent) {}

// m_listOnly is set in the initializer list because buildLayout reads it before the body's later
// steps.
TfrmFFI310::TfrmFFI310(bool listOnly, QWidget *parent)
    : app::TfrmZZI090({.sql = kUseSql, .columns = useColumns(), .procName = QStringLiteral("PR_FF020MS_01")}, parent),
      m_listOnly(listOnly) {
    setObjectName(listOnly ? QStringLiteral("frmFFS330") : QStringLiteral("frmFFI310"));
    setWindowTitle(objectName());
    // Layout first: bindPanel connects widgets that buildLayout creates.
    buildLayout();
    bindPanel();
}

void TfrmFFI310::buildLayout() {
    addSearchField(new QLabel(QStringLiteral("단체번호")));
    wedt_Member_No = RegisterEdit("wedt_Member_No", QString(), 10, 90);
    addSearchField(wedt_Member_No);
    bbt_Member_No = RegisterLookupButton("bbt_Member_No");
    addSearchField(bbt_Member_No);
    wlbl_Member_Name = RegisterNameLabel("wlbl_Member_Name");
    addSearchField(wlbl_Member_Name);
    addSearchField(new QLabel(QStringLiteral("  단체명")));
    wedt_MemName = RegisterEdit("wedt_MemName", QString(), 10, 100);
    wedt_MemName->setKoreanInput(true);
    addSearchField(wedt_MemName);

    // The base grid is taken out of Panel1's vertical layout and put back in the right column
    // under its own caption.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(6);
    outer->addLayout(columns, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("단체 포인트 현황 집계"), Panel1));
    rgrGridPointSum = RegisterListGrid(Panel1, "rgrGridPointSum", balanceColumns(m_listOnly));
    left->addWidget(rgrGridPointSum, 1);
    left->addWidget(caption(QStringLiteral("포인트 세부 적립 내역"), Panel1));
    rgrGridDetail = RegisterListGrid(Panel1, "rgrGridDetail", earningColumns(m_listOnly));
    left->addWidget(rgrGridDetail, 1);
    columns->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(caption(QStringLiteral("포인트 세부 사용 내역"), Panel1));
    right->addWidget(rgrGrid, 1);
    columns->addLayout(right, 1);

    // The list form returns before the panel is built, so its panel widgets stay null. Every
    // method that touches them checks m_listOnly first. The preview is enabled only while the
    // balance list has rows.
    if (m_listOnly) {
        offerSearchOnly({bbtSave});
        bbtPreview = new QPushButton(QStringLiteral("미리보기"));
        bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
        bbtPreview->setMinimumWidth(90);
        insertButtonBefore(bbtCancel, bbtPreview);
        bindButton(bbtPreview, [this] { bbtPreviewClick(); });
        enableOnlyWhen(bbtPreview, [this] { return rgrGridPointSum->rowCount() > 0; });
        return;
    }
    // Every use column is read-only; the panel fills a new use.
    platform::GridOptions o = rgrGrid->options();
    // With inserting off, a new use row comes only from bbtAddClick's appendRowForEdit.
    o.inserting = false;
    o.rowSelect = true;
    rgrGrid->setOptions(o);

    panRegister = new platform::Panel(Panel1);
    panRegister->setObjectName(QStringLiteral("panRegister"));
    auto *panelLayout = new QVBoxLayout(panRegister);
    panelLayout->setContentsMargins(0, 4, 0, 0);
    panelLayout->addWidget(caption(QStringLiteral("신규 포인트 사용 등록"), panRegister));
    auto *formPanel = new QWidget(panRegister);
    panelLayout->addWidget(formPanel);
    // Each line below is a caption followed by its widgets, added to formPanel through
    // RegisterForm.
    RegisterForm form(formPanel);
    const auto line = [&](const QString &text, std::initializer_list<QWidget *> widgets) {
        form.line(text, false, widgets);
    };
    edt_EventNo = RegisterEdit("edt_EventNo", QString(), 10, 90);
    bbt_EventNo = RegisterLookupButton("bbt_EventNo");
    wlbl_Event_No = RegisterNameLabel("wlbl_Event_No");
    line(QStringLiteral("연회번호"), {edt_EventNo, bbt_EventNo, wlbl_Event_No});
    edt_SeqNo = RegisterEdit("edt_SeqNo", QString(), 10, 50);
    line(QStringLiteral("순     번"), {edt_SeqNo});
    edt_upjang_code = RegisterEdit("edt_upjang_code", QString(), 4, 60);
    bbt_Upjang_Code = RegisterLookupButton("bbt_Upjang_Code");
    lbl_upjang_name = RegisterNameLabel("lbl_upjang_name");
    line(QStringLiteral("영 업 장"), {edt_upjang_code, bbt_Upjang_Code, lbl_upjang_name});
    edt_menu_code = RegisterEdit("edt_menu_code", QString(), 10, 90);
    bbt_help_menu_code = RegisterLookupButton("bbt_help_menu_code");
    lbl_menu_name = RegisterNameLabel("lbl_menu_name");
    line(QStringLiteral("메     뉴"), {edt_menu_code, bbt_help_menu_code, lbl_menu_name});
    edt_PointAmt = RegisterEdit("edt_PointAmt", QString(), 18, 100);
    edt_PointAmt->setAlignment(Qt::AlignRight);
    line(QStringLiteral("포 인 트"), {edt_PointAmt});
    edt_Remarks = RegisterEdit("edt_Remarks", QString(), 50, 260);
    edt_Remarks->setKoreanInput(true);
    line(QStringLiteral("비     고"), {edt_Remarks});
    // The panel sits below the uses grid in the right column.
    right->addWidget(panRegister);
}

void TfrmFFI310::bindPanel() {
    // Every keystroke in the group number looks up its name for the label.
    connect(wedt_Member_No, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { app::LookupNameToLabel(wlbl_Member_Name, kGroupNameSql, wedt_Member_No->text().trimmed()); });
    });
    // The group lookup is filtered by the database's today. An empty code after the lookup leaves
    // the field as it was.
    bindButton(bbt_Member_No, [this] {
        QString code = wedt_Member_No->text();
        QString name;
        app::OpenLookup(QStringLiteral("단체번호"), app::StandardGroupLookupSql(), code, name, app::DbTodayYmd());
        if (!code.isEmpty())
            wedt_Member_No->setText(code);
        wedt_Member_No->setFocus();
    });
    // A new use typed for the group shown is not dropped by moving to
    // another group: the user is asked first.
    connect(rgrGridPointSum, &platform::Grid::rowExit, this, [this](int, bool &allow) {
        // A refill sets m_loading, so row moves during loadBalances are not questioned. A move
        // with nothing typed passes too.
        if (m_loading || !typedUsePending())
            return;
        // Refused first, so if the handler ends by an exception before mayLeaveGroup returns, the
        // move stays refused.
        allow = false;
        runHandler([this, &allow] { allow = mayLeaveGroup(); });
    });
    connect(rgrGridPointSum, &platform::Grid::rowChanged, this, [this] {
        // loadBalances moves the cursor itself and the caller loads the lists after it, so
        // loading-time row changes are ignored here.
        if (!m_loading)
            runHandler([this] { rgrGridPointSumRowChange(); });
    });
    QWidget::setTabOrder(wedt_Member_No, wedt_MemName);
    if (m_listOnly)
        return;

    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { fillPanelFromRow(); }); });
    // The sequence field is not connected: its value comes from nextSeqFor, never from typing.
    for (platform::TwEdit *e : {edt_EventNo, edt_upjang_code, edt_menu_code, edt_PointAmt, edt_Remarks})
        connect(e, &QLineEdit::textChanged, this, [this, e] { runHandler([this, e] { panelChanged(e); }); });
    // The event number is only ever set by its lookup button, and the sequence by code. The other
    // fields and the lookup buttons work only while the current use row is new.
    readOnlyAlways(edt_EventNo);
    readOnlyAlways(edt_SeqNo);
    for (QWidget *w : std::initializer_list<QWidget *>{edt_upjang_code, edt_menu_code, edt_PointAmt, edt_Remarks})
        readOnlyWhen(w, [this] { return !currentUseIsNew(); });
    for (QWidget *w : std::initializer_list<QWidget *>{bbt_EventNo, bbt_Upjang_Code, bbt_help_menu_code})
        enableOnlyWhen(w, [this] { return currentUseIsNew(); });

    // Setting the text fires panelChanged, which fills the event's cells and sequence. Focus then
    // moves on to the outlet.
    bindButton(bbt_EventNo, [this] {
        QString code = edt_EventNo->text();
        QString name;
        app::OpenLookup(QStringLiteral("연회번호"),
                        app::EventNoLookupSql(),
                        code, name);
        if (!code.isEmpty())
            edt_EventNo->setText(code);
        edt_upjang_code->setFocus();
    });
    bindButton(bbt_Upjang_Code, [this] {
        QString code = edt_upjang_code->text();
        QString name;
        app::OpenLookup(QStringLiteral("영업장"),
                        app::TitledLookupSql({QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")},
                                             {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
                                             QStringLiteral("FROM JA010MS WHERE USE_YN = 'Y' AND "
                                                            "(UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
                                             QStringLiteral("C0")),
                        code, name);
        if (!code.isEmpty())
            edt_upjang_code->setText(code);
        edt_upjang_code->setFocus();
    });
    // The outlet code is passed as the extra argument, filling :param, so only that outlet's menus
    // in use are offered.
    bindButton(bbt_help_menu_code, [this] {
        QString code = edt_menu_code->text();
        QString name;
        app::OpenLookup(QStringLiteral("영업장"),
                        app::TitledLookupSql({QStringLiteral("메뉴 코드"), QStringLiteral("메뉴 명")},
                                             {QStringLiteral("MENU_CODE"), QStringLiteral("MENU_NAME")},
                                             QStringLiteral("FROM JB010MS WHERE UPJANG_CODE = :param AND USE_YN = 'Y' "
                                                            "AND (MENU_CODE LIKE :aParam OR MENU_NAME LIKE :aParam)"),
                                             QStringLiteral("C0, C1")),
                        code, name, edt_upjang_code->text().trimmed());
        if (!code.isEmpty())
            edt_menu_code->setText(code);
        edt_menu_code->setFocus();
    });
    for (platform::TwEdit *e : {edt_EventNo, edt_upjang_code, edt_menu_code, edt_PointAmt, edt_Remarks})
        bindEditField(e);
    // Tab runs outlet, menu, points, then remarks; the read-only event and sequence fields are
    // skipped.
    QWidget::setTabOrder(edt_upjang_code, edt_menu_code);
    QWidget::setTabOrder(edt_menu_code, edt_PointAmt);
    QWidget::setTabOrder(edt_PointAmt, edt_Remarks);
}

QString TfrmFFI310::balanceSql() { return kBalanceSql; }
QString TfrmFFI310::earningListSql() { return earningSql(false); }
QString TfrmFFI310::useListSql() { return kUseSql; }

// Column 0 of the current balance row. It is empty when no row is current.
QString TfrmFFI310::selectedGroup() const {
    const int r = rgrGridPointSum->currentRow();
    return r >= 0 ? rgrGridPointSum->cell(r, 0) : QString();
}

bool TfrmFFI310::loadBalances(const QString &keep) {
    // m_loading silences the rowExit and rowChanged handlers during the fill. The catch resets it,
    // so a failed query does not leave them silent.
    m_loading = true;
    db::Query q(app::Db(), kBalanceSql);
    q.setParam(QStringLiteral("MEMBER_NO"), wedt_Member_No->text().trimmed());
    q.setParam(QStringLiteral("MEMBER_NAME"), QStringLiteral("%") + db::dialect::likeText(wedt_MemName->text().trimmed()) + QStringLiteral("%"));
    try {
        FillListGrid(rgrGridPointSum, q);
    } catch (...) {
        m_loading = false;
        throw;
    }
    // The kept group is re-selected if it is still listed; otherwise the first row is. For
    // example, a keep found at row 3 selects row 3, and an empty list selects nothing.
    int row = rgrGridPointSum->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < rgrGridPointSum->rowCount() && !keep.isEmpty(); ++r)
        if (rgrGridPointSum->cell(r, 0) == keep)
            row = r;
    if (row >= 0)
        rgrGridPointSum->setCurrentRow(row);
    m_loading = false;
    applyModeRules();
    // The caller uses this to decide whether to load the detail lists.
    return rgrGridPointSum->rowCount() > 0;
}

// The earning and use lists of the selected group.
void TfrmFFI310::loadGroupLists() {
    const QString group = selectedGroup();
    // Earnings use a query of their own. Uses go through the base query, so its change tracking
    // covers them.
    db::Query q(app::Db(), earningSql(m_listOnly));
    q.setParam(QStringLiteral("MEMBER_NO"), group);
    FillListGrid(rgrGridDetail, q);
    // Checked before the refill, because filling the uses grid may take the focus; it is handed
    // back at the end.
    const bool listHadFocus = rgrGridPointSum->hasFocus() || rgrGridPointSum->isAncestorOf(QApplication::focusWidget());
    qryQuery().setParam(QStringLiteral("MEMBER_NO"), group);
    // In search mode the base search runs. Otherwise loadQueryRows reloads the rows in place.
    if (isSearchMode())
        TfrmZZI090::bbtSearchClick();
    else
        loadQueryRows();
    if (!m_listOnly) {
        // Cleared first, so a group with no uses shows an empty panel, not the previous group's
        // row.
        clearPanel();
        fillPanelFromRow();
    }
    if (listHadFocus)
        rgrGridPointSum->setFocus();
}

void TfrmFFI310::bbtSearchClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSearch);
    // The earnings of the old selection are dropped before the new search, even if it finds
    // nothing.
    rgrGridDetail->clearRows();
    if (!loadBalances(QString())) {
        rgrGrid->clearRows();
        platform::InfoBox(kNoData);
        return;
    }
    loadGroupLists();
    applyModeRules();
}

void TfrmFFI310::rgrGridPointSumRowChange() {
    // Nothing loads for an empty list or while isSearchMode() holds.
    if (rgrGridPointSum->rowCount() == 0 || isSearchMode())
        return;
    if (m_balancesStale) {
        // A use was saved on the way here: the balances as stored now.
        m_balancesStale = false;
        // selectedGroup is already the row moved to, so the reload keeps the cursor on it.
        loadBalances(selectedGroup());
    }
    loadGroupLists();
}

bool TfrmFFI310::typedUsePending() const {
    if (m_listOnly || isSearchMode())
        return false;
    const int r = rgrGrid->currentRow();
    // Only a row still pending in the grid counts. A freshly added row with every field blank does
    // not ask.
    if (r < 0 || !rgrGrid->rowPending())
        return false;
    for (const int c : {UseEvent, UseOutlet, UseMenu, UsePoints, UseRemarks})
        if (!rgrGrid->cell(r, c).trimmed().isEmpty())
            return true;
    return false;
}

bool TfrmFFI310::mayLeaveGroup() {
    // Stay refuses the move and returns focus to the uses. Discard cancels the typed row and
    // allows it. Save falls through.
    switch (platform::AskSaveDiscardStay(kTypedUseQuestion)) {
    case platform::SaveChoice::Stay:
        rgrGrid->setFocus();
        return false;
    case platform::SaveChoice::Discard:
        rgrGrid->cancelEdit();
        return true;
    case platform::SaveChoice::Save:
        break;
    }
    // A refused or failed save ends here (its box said why): the group and
    // everything typed stay. The lists are read again for the group the
    // user moves to.
    m_leavingGroup = true;
    try {
        saveAnsweredYes();
    } catch (...) {
        m_leavingGroup = false;
        // On a refused or failed save the exception leaves mayLeaveGroup with the move still
        // refused.
        throw;
    }
    m_leavingGroup = false;
    // The saved use changed the balances, so the next row change reads them again before loading
    // the lists.
    m_balancesStale = true;
    return true;
}

// ---- the registration panel ---------------------------------------------

bool TfrmFFI310::currentUseIsNew() const {
    if (m_listOnly || isSearchMode())
        return false;
    const int r = rgrGrid->currentRow();
    // A row counts as new when the grid reports it fresh (added, not yet posted) or when it is
    // posted as Inserted.
    return r >= 0 && (rgrGrid->rowFresh(r) || rgrGrid->rowState(r) == platform::RowState::Inserted);
}

void TfrmFFI310::clearPanel() {
    // m_fillingPanel keeps panelChanged from writing the blanked fields into the grid row.
    m_fillingPanel = true;
    for (platform::TwEdit *e : {edt_EventNo, edt_SeqNo, edt_upjang_code, edt_menu_code, edt_PointAmt, edt_Remarks})
        e->clear();
    for (platform::TwLabel *l : {wlbl_Event_No, lbl_upjang_name, lbl_menu_name})
        l->clear();
    m_fillingPanel = false;
}

void TfrmFFI310::fillPanelFromRow() {
    if (m_listOnly)
        return;
    const int r = rgrGrid->currentRow();
    // With no current row the panel keeps what it shows, but the mode rules are still applied.
    if (r >= 0) {
        m_fillingPanel = true;
        edt_EventNo->setText(rgrGrid->cell(r, UseEvent));
        wlbl_Event_No->setText(rgrGrid->cell(r, UseEventName));
        edt_SeqNo->setText(rgrGrid->cell(r, UseSeq));
        edt_upjang_code->setText(rgrGrid->cell(r, UseOutlet));
        lbl_upjang_name->setText(rgrGrid->cell(r, UseOutletName));
        edt_menu_code->setText(rgrGrid->cell(r, UseMenu));
        lbl_menu_name->setText(rgrGrid->cell(r, UseMenuName));
        edt_PointAmt->setText(rgrGrid->cell(r, UsePoints));
        edt_Remarks->setText(rgrGrid->cell(r, UseRemarks));
        m_fillingPanel = false;
    }
    applyModeRules();
}

QString TfrmFFI310::nextSeqFor(const QString &member, const QString &eventNo) const {
    // The highest stored number for this group and event. COALESCE gives 0 when there is none, so
    // the first use numbers 1.
    db::Query q(app::Db(), QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) AS N FROM FF020MS "
                                          "WHERE MEMBER_NO = :m AND EVENT_NO = :e"));
    q.setParam(QStringLiteral("m"), member).setParam(QStringLiteral("e"), eventNo);
    q.open();
    qint64 top = q.int64(QStringLiteral("N"));
    q.close();
    // The pending new uses: logged ones and those of the grid not yet posted.
    for (const app::ChangeLogEntry &e : changeLog().entries())
        if (e.state == platform::RowState::Inserted && e.cells.value(UseMember) == member &&
            e.cells.value(UseEvent) == eventNo)
            top = std::max(top, e.cells.value(UseSeq).toLongLong());
    const int current = rgrGrid->currentRow();
    // The current row is skipped, since it is the one being numbered. For example, stored 3, a
    // logged insert with 4 and another fresh row with 5 give "6".
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
        if (r != current && (rgrGrid->rowFresh(r) || rgrGrid->rowState(r) == platform::RowState::Inserted) &&
            rgrGrid->cell(r, UseMember) == member && rgrGrid->cell(r, UseEvent) == eventNo)
            top = std::max(top, rgrGrid->cell(r, UseSeq).toLongLong());
    return QString::number(top + 1);
}

void TfrmFFI310::panelChanged(QWidget *changed) {
    // Only a new current row is written. Filling or clearing the panel, or editing while an old
    // row is shown, changes nothing.
    if (m_fillingPanel || !currentUseIsNew())
        return;
    const int r = rgrGrid->currentRow();
    const QString text = static_cast<QLineEdit *>(changed)->text().trimmed();
    if (changed == edt_EventNo) {
        const QString name = nameOf(kEventNameSql, text);
        const QString group = selectedGroup();
        wlbl_Event_No->setText(name);
        rgrGrid->editCell(r, UseEvent, text);
        // Choosing the event also stamps the use with today and the selected group. Both are
        // needed later by nextSeqFor and askAboutShortfalls.
        rgrGrid->editCell(r, UseDate, app::TodayYmd());
        rgrGrid->editCell(r, UseMember, group);
        rgrGrid->editCell(r, UseEventName, name);
        // An emptied event clears the sequence instead of numbering it.
        const QString seq = text.isEmpty() ? QString() : nextSeqFor(group, text);
        m_fillingPanel = true;
        edt_SeqNo->setText(seq);
        m_fillingPanel = false;
        rgrGrid->editCell(r, UseSeq, seq);
    } else if (changed == edt_upjang_code) {
        const QString name = nameOf(kOutletNameSql, text);
        lbl_upjang_name->setText(name);
        rgrGrid->editCell(r, UseOutlet, text);
        rgrGrid->editCell(r, UseOutletName, name);
        // The menu belongs to the outlet: its name follows.
        const QString menuName = nameOf(kMenuNameSql, rgrGrid->cell(r, UseMenu), text);
        lbl_menu_name->setText(menuName);
        rgrGrid->editCell(r, UseMenuName, menuName);
    } else if (changed == edt_menu_code) {
        const QString name = nameOf(kMenuNameSql, text, rgrGrid->cell(r, UseOutlet));
        lbl_menu_name->setText(name);
        rgrGrid->editCell(r, UseMenu, text);
        rgrGrid->editCell(r, UseMenuName, name);
    } else if (changed == edt_PointAmt) {
        rgrGrid->editCell(r, UsePoints, text);
    } else if (changed == edt_Remarks) {
        // Remarks are stored as typed, untrimmed, unlike the other fields.
        rgrGrid->editCell(r, UseRemarks, static_cast<QLineEdit *>(changed)->text());
    }
}

void TfrmFFI310::bbtAddClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtAdd);
    // A use needs a selected group; without one Add does nothing.
    if (selectedGroup().isEmpty())
        return;
    rgrGrid->setFocus();
    // Focus moves to the grid first, so the appended row becomes its current row.
    rgrGrid->appendRowForEdit();
    clearPanel();
    applyModeRules();
    // The banquet comes first (F1 opens its lookup).
    edt_EventNo->setFocus();
}

// ---- save ----------------------------------------------------------------

// Every new or changed use must name its banquet, outlet and menu and carry
// points above 0; the first that does not is shown with its message.
void TfrmFFI310::checkPendingUses() {
    const QList<app::ChangeLogEntry> &entries = changeLog().entries();
    for (const app::ChangeLogEntry &e : entries) {
        // A deleted use needs no values.
        if (e.state == platform::RowState::Deleted)
            continue;
        QString message;
        if (e.cells.value(UseEvent).trimmed().isEmpty())
            message = QStringLiteral("연회번호를 선택하세요.");
        else if (e.cells.value(UseOutlet).trimmed().isEmpty())
            message = QStringLiteral("영업장을 선택하세요.");
        else if (e.cells.value(UseMenu).trimmed().isEmpty())
            message = QStringLiteral("메뉴를 선택하세요.");
        else if (!validPoints(e.cells.value(UsePoints)))
            message = QStringLiteral("포인트를 확인하세요.");
        if (message.isEmpty())
            continue;
        // The rowId is matched against the grid's last column to find the offending row and make
        // it current before the message.
        for (int r = 0; r < rgrGrid->rowCount(); ++r)
            if (rgrGrid->cell(r, rgrGrid->columnCount() - 1).toLongLong() == e.rowId)
                rgrGrid->setCurrentRow(r);
        platform::InfoBox(message);
        // Only the first faulty entry is reported. The save stops there.
        app::silentAbort();
    }
}

// A use beyond a group's balance is recorded (the outlet gave it already),
// but only once the user has seen by how much the balance falls short. The
// balance each group's decision rests on is kept for the save: the
// procedure re-reads it under the group's lock and stops the save when
// another workstation changed it in between.
void TfrmFFI310::askAboutShortfalls() {
    QHash<QString, qint64> change;   // group -> points used more (less) after the save
    QStringList order;
    // A logged row missing from FF020MS counts as 0 stored points.
    auto storedPoints = [](const QStringList &cells) {
        db::Query q(app::Db(), QStringLiteral("SELECT POINT_AMT FROM FF020MS WHERE MEMBER_NO = :m AND EVENT_NO = :e "
                                              "AND SEQ_NO = :s"));
        q.setParam(QStringLiteral("m"), cells.value(UseMember))
            .setParam(QStringLiteral("e"), cells.value(UseEvent))
            .setParam(QStringLiteral("s"), cells.value(UseSeq).toLongLong());
        q.open();
        return q.eof() ? qint64(0) : q.int64(QStringLiteral("POINT_AMT"));
    };
    m_entryChange.clear();
    m_seenBalance.clear();
    for (const app::ChangeLogEntry &e : changeLog().entries()) {
        const QString group = e.cells.value(UseMember);
        // Groups are remembered in first-seen order, so questions come in change-log order.
        if (!change.contains(group))
            order << group;
        qint64 &d = change[group];
        const qint64 now = e.cells.value(UsePoints).trimmed().toLongLong();
        qint64 entry = 0;
        // An insert adds its points, a change adds the difference to the stored value, and a
        // delete gives the stored points back. For example, a balance of 100 with inserts of 80
        // and 50 nets 130, which is 30 short.
        if (e.state == platform::RowState::Inserted)
            entry = now;
        else if (e.state == platform::RowState::Changed)
            entry = now - storedPoints(e.cells);
        else if (e.state == platform::RowState::Deleted)
            entry = -storedPoints(e.cells);
        d += entry;
        // One value per change-log entry, in log order. ExecuteProc reads it by the same index.
        m_entryChange << entry;
    }
    for (const QString &group : order) {
        db::Query q(app::Db(), QStringLiteral(
                                   "SELECT CAST(COALESCE((SELECT SUM(POINT_AMT) FROM FF010MS WHERE MEMBER_NO = :m), 0) - "
                                   "COALESCE((SELECT SUM(POINT_AMT) FROM FF020MS WHERE MEMBER_NO = :m), 0) AS BIGINT) AS REMAIN "
                                   "FROM DUAL"));
        q.setParam(QStringLiteral("m"), group);
        q.open();
        const qint64 remain = q.int64(QStringLiteral("REMAIN"));
        q.close();
        // Every group's balance is kept, including groups that are never asked about, because
        // ExecuteProc passes each to the procedure.
        m_seenBalance.insert(group, remain);
        // A net decrease or no change cannot make a balance fall short, so it is not asked about.
        if (change.value(group) <= 0)
            continue;
        const qint64 after = remain - change.value(group);
        if (after >= 0)
            continue;
        const QString question =
            QStringLiteral("%1(%2)의 잔여 포인트가 %3 포인트 부족합니다.\r부족한 채로 사용 내역을 저장하시겠습니까?")
                .arg(nameOf(kGroupNameSql, group), group, platform::cellfmt::thousands(-after));
        if (!platform::ConfirmYesNo(question))
            app::silentAbort();
    }
}

namespace {
// The save stopped because a group's balance moved since it was read.
struct BalanceMoved {};
} // namespace

void TfrmFFI310::SaveAll() {
    // Each save attempt, including a retry after BalanceMoved, starts counting from the first
    // entry with the balances just read.
    m_saveIndex = 0;
    m_runningBalance = m_seenBalance;
    TfrmZZI090::SaveAll();
}

void TfrmFFI310::ExecuteProc() {
    const QList<app::ChangeLogEntry> &entries = changeLog().entries();
    // Each call takes the next change-log entry in order, so the i-th call is treated as the i-th
    // entry.
    const int i = m_saveIndex++;
    const QString group = i < entries.size() ? entries.at(i).cells.value(UseMember) : QString();
    // The balance as the user saw it, less this save's rows before this one.
    if (i < m_entryChange.size() && m_runningBalance.contains(group))
        prcProc().setParam(QStringLiteral("ABALANCE"), QString::number(m_runningBalance.value(group)));
    else
        prcProc().setParam(QStringLiteral("ABALANCE"), QString());
    try {
        TfrmZZI090::ExecuteProc();
    } catch (const db::DbError &e) {
        // Only the procedure's exact balance message becomes BalanceMoved. Other database errors
        // pass through unchanged.
        if (e.message() == kBalanceMoved)
            throw BalanceMoved{};
        throw;
    }
    if (i < m_entryChange.size())
        m_runningBalance[group] -= m_entryChange.at(i);
}

void TfrmFFI310::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    // A pending edit is posted first, so it is in the change log before the checks read it. The
    // group is noted to reselect after the save.
    rgrGrid->post();
    const QString group = selectedGroup();
    for (;;) {
        // The checks run only when something is pending; each retry reads the balances again.
        if (DataChanged) {
            checkPendingUses();
            askAboutShortfalls();
        }
        // The loop ends only on a normal return. Any other exception, including a declined
        // question, leaves the method.
        try {
            TfrmZZI090::bbtSaveClick();
            break;
        } catch (const BalanceMoved &) {
            // Rolled back whole; asked again with the balance as it is now.
        }
    }
    // Saved on the way to another group: that group's lists are read next.
    if (m_leavingGroup)
        return;
    // Saved: the lists as stored now, the group still selected.
    if (loadBalances(group))
        loadGroupLists();
    else {
        rgrGridDetail->clearRows();
        rgrGrid->clearRows();
    }
    SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
}

void TfrmFFI310::bbtCancelClick() {
    // Cancel empties all three lists, the balances as well, so nothing is shown until the next
    // search.
    TfrmZZI090::bbtCancelClick();
    if (!m_listOnly)
        clearPanel();
    rgrGridPointSum->clearRows();
    rgrGridDetail->clearRows();
    rgrGrid->clearRows();
    applyModeRules();
}

void TfrmFFI310::bbtPreviewClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtPreview);
    // A top-level window with no parent, opened for the selected group; it may be empty if no row
    // is current.
    auto *w = new TfrmFFR330(selectedGroup());
    w->show();
}

// The list-only form: no registration panel, plus the preview button.
TfrmFFS330::TfrmFFS330(QWidget *parent) : TfrmFFI310(true, parent) {}

TfrmFFR330::TfrmFFR330(const QString &memberNo)
    : TfrmFZP010(nullptr, {.file = QStringLiteral("단체포인트정보조회.mrd"), .params = QStringLiteral("/rp [:aMemberNo]")}) {
    setObjectName(QStringLiteral("frmFFR330"));
    setWindowTitle(QStringLiteral("단체포인트정보조회"));
    // The group number fills the report's aMemberNo parameter named in params.
    setReportValue(QStringLiteral("aMemberNo"), memberNo);
}

} // namespace customers
