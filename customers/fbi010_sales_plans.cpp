/*
 * Implements three grid-edit screens on the shared TfrmFZI020 base, each giving it a select
 * statement, its grid columns and a save procedure. A search sets the query's parameters from the
 * search fields and lets the base list the rows. FBI010 and FBI020 also keep the month (and staff
 * number) of that search and hand them to the procedure at save. Editing the fields after a search
 * therefore does not move the saved rows to another month or person. FBI020 rebuilds its panel so
 * a read-only week list stands beside the plan grid, and FBI021 lists again after each save.
 */
#include "customers/fbi010_sales_plans.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

namespace fbi010_detail {

namespace cols = platform::cols;

// Adds the caption and a year-month mask to the search row. The mask keeps four digits, a dash and
// two digits; its ";0" part leaves the dash out of the value, which is six digits, year then
// month, the same shape FormShow writes.
platform::TwMaskEdit *monthField(app::TfrmZZI010 *screen, const QString &caption) {
    screen->addSearchField(new QLabel(caption));
    auto *m = new platform::TwMaskEdit;
    m->setObjectName(QStringLiteral("msk_Plan_ym"));
    m->setEditMask(QStringLiteral("9999-99;0; "));
    m->setFixedWidth(70);
    screen->addSearchField(m);
    return m;
}

// The staff field (with its lookup button when asked) and its name label.
platform::TwEdit *staffField(app::TfrmZZI010 *screen, const QString &caption, QPushButton **button, QLabel **label) {
    screen->addSearchField(new QLabel(caption));
    auto *e = new platform::TwEdit;
    e->setObjectName(QStringLiteral("edt_Emp_No"));
    e->setMaxLength(10);
    e->setFixedWidth(90);
    screen->addSearchField(e);
    auto *b = new QPushButton(QStringLiteral("…"));
    b->setObjectName(QStringLiteral("bbt_Emp_No"));
    b->setFixedWidth(24);
    // Neither Enter nor Tab lands on the button: it is not an auto-default button and takes no
    // focus, so it is only clicked.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    screen->addSearchField(b);
    auto *l = new QLabel;
    l->setObjectName(QStringLiteral("wlbl_Emp_No"));
    l->setMinimumWidth(90);
    screen->addSearchField(l);
    *button = b;
    *label = l;
    // The button and label come back through the out-pointers so the caller can bind the button
    // and fill the label.
    return e;
}

// The label gets what LookupNameToLabel finds for the number under the contract-staff name query,
// so a number with no match leaves whatever that routine writes for a miss.
void showStaffName(QLabel *label, const QString &empNo) { app::LookupNameToLabel(label, app::ContractStaffNameSql(), empNo); }

// The staff number is the login's employee number with "00" appended, for example "1234" becomes
// "123400".
QString ownStaffNumber() { return app::Running().LoginEmpNo + QStringLiteral("00"); }

// Shared first column of the week grids and the plan grid: the week, one character.
platform::GridColumn weekColumn() { return cols::Text(QStringLiteral("PLAN_JU"), QStringLiteral("Week"), 50).withMaxLength(1); }

// Column order follows the four fields of kWeeksSql, and FBI020 fills its side list by field name
// in this same order.
QList<platform::GridColumn> weekColumns() {
    return {weekColumn(), cols::Date(QStringLiteral("DATE_FROM"), QStringLiteral("Date From"), 100),
            cols::Date(QStringLiteral("DATE_TO"), QStringLiteral("Date To"), 100),
            cols::Text(QStringLiteral("REMARKS"), QStringLiteral("Remarks"), 260).withMaxLength(30)};
}

// Serves both as FBI010's editable query and as the read-only side list of FBI020, so both screens
// show the same weeks of a month.
const QString kWeeksSql = QStringLiteral(
    "SELECT PLAN_JU, DATE_FROM, DATE_TO, REMARKS FROM FB010MS WHERE YEAR_MON = :YEAR_MON ORDER BY PLAN_JU");

// Order follows FB020MS's select: week, head count, amount, main target. Column 1 is the head
// count that a new row sets to "0".
QList<platform::GridColumn> weekPlanColumns() {
    platform::GridColumn people = cols::Money(QStringLiteral("PLAN_INWON"), QStringLiteral("PAX (인원)"), 90);
    platform::GridColumn amount = cols::Money(QStringLiteral("PLAN_AMT"), QStringLiteral("REV (매출)"), 130);
    return {weekColumn(), people, amount,
            cols::Text(QStringLiteral("IMPORTANCE_PLAN"), QStringLiteral("Main Target (중점목표)"), 320).withMaxLength(50)};
}

// Ten columns in the order of kTargetsSql's ten fields. Only PLAN_AMT and the hidden
// IMPORTANCE_PLAN are editable. YEAR_DATE, EMP_NO and LARGE_SEGMENT are hidden but carried in each
// row, filled from the search's parameters.
QList<platform::GridColumn> targetColumns() {
    auto ro = [](platform::GridColumn c) { return c.withReadOnly(); };
    return {ro(cols::Text(QStringLiteral("YEAR_DATE"), QStringLiteral("목표년도"), 60)).withHidden(),
            ro(cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 80)).withHidden(),
            ro(cols::Text(QStringLiteral("LARGE_SEGMENT"), QStringLiteral("대분류 세그먼트 코드"), 60)).withHidden(),
            ro(cols::Text(QStringLiteral("LARGE_SEGMENT_NAME"), QStringLiteral("대분류 세그먼트 명"), 140)),
            ro(cols::Text(QStringLiteral("MARKET_GUBUN"), QStringLiteral("마케팅매출구분"), 110)),
            ro(cols::Text(QStringLiteral("SEGMENT_CODE"), QStringLiteral("세그먼트코드"), 90)),
            ro(cols::Text(QStringLiteral("SEGMENT_NAME"), QStringLiteral("세그먼트 명"), 150)),
            cols::Money(QStringLiteral("PLAN_AMT"), QStringLiteral("목표금액"), 140),
            ro(cols::Money(QStringLiteral("TOT_PLAN_AMT"), QStringLiteral("목표 합계금액"), 140)),
            cols::Text(QStringLiteral("IMPORTANCE_PLAN"), QStringLiteral("비 고"), 200).withHidden()};
}

// One row per segment of F0001, by large-segment name, then segment name;
// the amounts as numbers (the grid shows their separators).
const QString kTargetsSql = QStringLiteral(
    "SELECT :YEAR_DATE AS YEAR_DATE, :EMP_NO AS EMP_NO, S.ITEM1 AS LARGE_SEGMENT, L.DETAIL_NAME AS LARGE_SEGMENT_NAME, "
    "S.ITEM5 AS MARKET_GUBUN, S.DETAIL AS SEGMENT_CODE, S.DETAIL_NAME AS SEGMENT_NAME, P.PLAN_AMT, "
    "(SELECT CAST(SUM(T.PLAN_AMT) AS BIGINT) FROM FB021MS T WHERE T.YEAR_DATE = :YEAR_DATE "
    "AND T.SEGMENT_CODE = S.DETAIL) AS TOT_PLAN_AMT, P.IMPORTANCE_PLAN "
    "FROM ZX010MS S LEFT JOIN ZX010MS L ON L.HEAD = 'Z0030' AND L.DETAIL = S.ITEM1 "
    "LEFT JOIN FB021MS P ON P.YEAR_DATE = :YEAR_DATE AND P.EMP_NO = :EMP_NO AND P.SEGMENT_CODE = S.DETAIL "
    "WHERE S.HEAD = 'F0001' AND TRIM(S.DETAIL) <> '' "
    "ORDER BY COALESCE(L.DETAIL_NAME, ''), COALESCE(S.DETAIL_NAME, ''), S.DETAIL");

} // namespace fbi010_detail

using namespace fbi010_detail;

// ---- FBI010 ------------------------------------------------------------------

TfrmFBI010::TfrmFBI010(QWidget *parent)
    : app::TfrmFZI020({.sql = kWeeksSql, .columns = weekColumns(), .procName = QStringLiteral("PR_FB010MS_01")}, parent) {
    setObjectName(QStringLiteral("frmFBI010"));
    setWindowTitle(QStringLiteral("판촉 주간 계획 기간 등록"));
    msk_Plan_ym = monthField(this, QStringLiteral("Year/Month"));
}

// Runs the base's show first, then sets the month to today's first six digits (year and month).
void TfrmFBI010::FormShow() {
    TfrmFZI020::FormShow();
    msk_Plan_ym->setValue(app::TodayYmd().left(6));
}

// The month is kept before the base search runs, so a save always uses the month the grid was
// listed for. A month with no weeks then opens one new row to type into.
void TfrmFBI010::bbtSearchClick() {
    m_month = msk_Plan_ym->value();
    qryQuery().setParam(QStringLiteral("YEAR_MON"), m_month);
    TfrmFZI020::bbtSearchClick();
    if (rgrGrid->rowCount() == 0)
        bbtAddClick();
}

// The month must be set on the procedure before the base save runs. With no search done it is
// empty.
void TfrmFBI010::bbtSaveClick() {
    prcProc().setParam(QStringLiteral("AYEAR_MON"), m_month);
    TfrmFZI020::bbtSaveClick();
}

// ---- FBI020 ------------------------------------------------------------------

TfrmFBI020::TfrmFBI020(QWidget *parent)
    : app::TfrmFZI020({.sql = QStringLiteral("SELECT PLAN_JU, PLAN_INWON, PLAN_AMT, IMPORTANCE_PLAN FROM FB020MS "
                                             "WHERE YEAR_MON = :YEAR_MON AND EMP_NO = :EMP_NO ORDER BY PLAN_JU"),
                       .columns = weekPlanColumns(),
                       .procName = QStringLiteral("PR_FB020MS_01")},
                      parent) {
    setObjectName(QStringLiteral("frmFBI020"));
    setWindowTitle(QStringLiteral("판촉 주간 계획 등록"));
    msk_Plan_ym = monthField(this, QStringLiteral("Year / Month"));
    edt_Emp_No = staffField(this, QStringLiteral("Staff Numer"), &bbt_Emp_No, &wlbl_Emp_No);
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
    bindButton(bbt_Emp_No, [this] { app::PickContractStaff(edt_Emp_No, wlbl_Emp_No); });

    // The month's weeks stand beside the plan, for reading.
    rgrJugan = new platform::Grid;
    rgrJugan->setObjectName(QStringLiteral("rgrJugan"));
    // A copy of the editable week columns, all made read-only, with the remarks column at 140
    // instead of 260 so both grids fit side by side.
    QList<platform::GridColumn> weeks = weekColumns();
    for (platform::GridColumn &c : weeks)
        c.readOnly = true;
    weeks[3].width = 140;
    rgrJugan->setColumns(weeks);
    // The side list cannot be edited, added to or deleted from. A click selects a whole row.
    platform::GridOptions o = rgrJugan->options();
    o.editing = false;
    o.inserting = false;
    o.deleting = false;
    o.rowSelect = true;
    rgrJugan->setOptions(o);
    rgrJugan->setRowHeight(25);
    rgrJugan->setHeaderHeight(30);
    auto *side = new QHBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    // The cast assumes the base built Panel1 with a vertical layout. The plan grid is taken out of
    // it and put into a horizontal row with the week list, at stretch 3 to 2.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    side->addWidget(rgrGrid, 3);
    side->addWidget(rgrJugan, 2);
    outer->addLayout(side);
    // In Qt, changing a widget's parent hides it, so both grids are shown again after being
    // reparented.
    rgrJugan->setParent(Panel1);
    rgrGrid->setParent(Panel1);
    rgrJugan->show();
    rgrGrid->show();
    // A new week's head count starts at 0.
    connect(rgrGrid, &platform::Grid::afterInsert, this, [this](int row) { rgrGrid->setCell(row, 1, QStringLiteral("0")); });
}

void TfrmFBI020::FormShow() {
    TfrmFZI020::FormShow();
    msk_Plan_ym->setValue(app::TodayYmd().left(6));
    edt_Emp_No->setText(ownStaffNumber());
}

void TfrmFBI020::edt_Emp_NoChange() { showStaffName(wlbl_Emp_No, edt_Emp_No->text()); }

// The base lists the plan. The week list is then cleared and reloaded through its own query on
// every search, so it always shows the weeks of the searched month, whether or not the plan has
// rows.
void TfrmFBI020::bbtSearchClick() {
    m_month = msk_Plan_ym->value();
    m_empNo = edt_Emp_No->text().trimmed();
    qryQuery().setParam(QStringLiteral("YEAR_MON"), m_month);
    qryQuery().setParam(QStringLiteral("EMP_NO"), m_empNo);
    TfrmFZI020::bbtSearchClick();
    rgrJugan->clearRows();
    db::Query q(app::Db(), kWeeksSql);
    q.setParam(QStringLiteral("YEAR_MON"), m_month);
    // beginLoad and endLoad bracket the added rows, so the grid takes them as one load.
    rgrJugan->beginLoad();
    for (q.open(); !q.eof(); q.next())
        rgrJugan->addRow({q.str(QStringLiteral("PLAN_JU")), q.str(QStringLiteral("DATE_FROM")),
                          q.str(QStringLiteral("DATE_TO")), q.str(QStringLiteral("REMARKS"))});
    rgrJugan->endLoad();
}

// The month and staff number kept at search time are passed, not the fields' current text.
void TfrmFBI020::bbtSaveClick() {
    prcProc().setParam(QStringLiteral("AYEAR_MON"), m_month);
    prcProc().setParam(QStringLiteral("AEMP_NO"), m_empNo);
    TfrmFZI020::bbtSaveClick();
}

// ---- FBI021 ------------------------------------------------------------------

TfrmFBI021::TfrmFBI021(QWidget *parent)
    : app::TfrmFZI020({.sql = kTargetsSql, .columns = targetColumns(), .procName = QStringLiteral("PR_FB021MS_01")},
                      parent) {
    setObjectName(QStringLiteral("frmFBI021"));
    setWindowTitle(QStringLiteral("세그먼트별 년간 목표 등록"));
    // The staff field comes first in the search row, followed by the target year.
    edt_Emp_No = staffField(this, QStringLiteral("직 원 명"), &bbt_Emp_No, &wlbl_Emp_No);
    addSearchField(new QLabel(QStringLiteral("목표 년도")));
    edt_Year = new platform::TwEdit;
    edt_Year->setObjectName(QStringLiteral("edt_Year"));
    edt_Year->setMaxLength(4);
    edt_Year->setFixedWidth(50);
    addSearchField(edt_Year);
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
    bindButton(bbt_Emp_No, [this] { app::PickContractStaff(edt_Emp_No, wlbl_Emp_No); });

    // One row per segment: nothing is added or removed, only the target typed.
    EditRowsInPlace(this);
}

// The target year starts as the first four digits of today, and the staff field as the user's own
// staff number.
void TfrmFBI021::FormShow() {
    TfrmFZI020::FormShow();
    edt_Year->setText(app::TodayYmd().left(4));
    edt_Emp_No->setText(ownStaffNumber());
}

void TfrmFBI021::edt_Emp_NoChange() { showStaffName(wlbl_Emp_No, edt_Emp_No->text()); }

// The same two parameters also fill the query's constant YEAR_DATE and EMP_NO columns, so every
// listed row carries the searched year and staff number in its hidden cells.
void TfrmFBI021::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("YEAR_DATE"), edt_Year->text().trimmed());
    qryQuery().setParam(QStringLiteral("EMP_NO"), edt_Emp_No->text().trimmed());
    TfrmFZI020::bbtSearchClick();
}

// After the base save the screen is cancelled and searched again, so the all-staff totals include
// the amounts just stored. The save's status message is kept and shown again afterwards. The
// search uses the fields' current text.
void TfrmFBI021::bbtSaveClick() {
    TfrmFZI020::bbtSaveClick();
    // The totals include what was just stored.
    const QString saved = statusMessage();
    TfrmFZI020::bbtCancelClick();
    bbtSearchClick();
    SetStatusMessage(saved);
}

} // namespace customers
