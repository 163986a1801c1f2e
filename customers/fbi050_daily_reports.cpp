/*
 * Builds the daily sales report screens and their three print pop-ups. The main grid lists one
 * FB050MS row per staff member for the searched day. Each search, and each move to another row,
 * remembers that row's staff number and department and refills the seven read-only lists below it.
 * The statements for those lists come from SubListQueries in the same order as subLists(). Search
 * also settles which comment column the user may write (m_writable), and ExecuteProc drops the
 * other comment parameters before the save procedure runs. The part level additionally reads the
 * user's department and level first.
 */
#include "customers/fbi050_daily_reports.h"

#include "app/common_routines.h"
#include "app/contract_total.h"
#include "app/module_routines.h"
#include "app/money_rule.h"
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "customers/register_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace customers {

namespace fbi050_detail {

namespace cols = platform::cols;

// Grid indexes of ORDER_0..ORDER_2: they follow the three leading columns EMP_NO, DEPT_NAME and
// EMP_NAME, so they stay valid only while reportColumns keeps that order.
constexpr int kOrder0 = 3;
constexpr int kOrder1 = 4;
constexpr int kOrder2 = 5;

// Both levels build the same six columns in the same order, so the kOrder indexes work for either
// one; only visibility, width and read-only state differ.
QList<platform::GridColumn> reportColumns(DailyReportScreen::Level level) {
    auto ro = [](platform::GridColumn c) { return c.withReadOnly(); };
    auto comment = [](const char *name, const char *title) {
        return cols::Text(QLatin1String(name), QString::fromUtf8(title), 260).withMaxLength(50);
    };
    QList<platform::GridColumn> c{ro(cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("Staff #"), 90)),
                                  ro(cols::Text(QStringLiteral("DEPT_NAME"), QStringLiteral("Dept"), 100)),
                                  ro(cols::Text(QStringLiteral("EMP_NAME"), QStringLiteral("Name"), 80))};
    // At team level the two lower comments stay loaded but are hidden and read-only, and only
    // ORDER_2 is editable, widened to 600.
    if (level == DailyReportScreen::Level::Team) {
        c << ro(comment("ORDER_0", "Indivisual Recoding")).withHidden() << ro(comment("ORDER_1", "Part Recoding")).withHidden()
          << comment("ORDER_2", "Teamjang Opinion").withMaxLength(50);
        c.last().width = 600;
    } else {
        // The three comments side by side within the frame's smallest width.
        c << comment("ORDER_0", "Individual Opinion") << comment("ORDER_1", "Partjang Opinion")
          << ro(comment("ORDER_2", "Teamjang Opinion"));
        // At part level ORDER_0 and ORDER_1 start editable; bbtSearchClick then makes one of them
        // read-only to match the user's level (3 × 236 = 708 pixels of comments).
        for (int i = kOrder0; i <= kOrder2; ++i)
            c[i].width = 236;
    }
    return c;
}

// Every staff row of the day, grouped by department.
const QString kTeamListSql = QStringLiteral(
    "SELECT EMP_NO, DEPT_NAME, EMP_NAME, ORDER_0, ORDER_1, ORDER_2 FROM FB050MS WHERE SALE_DATE = :SALE_DATE "
    "ORDER BY DEPT_NAME, EMP_NO");
// One department's rows; EMP_NO narrows them to one person unless the bound value is null, in
// which case the OR branch lets the whole department through.
const QString kPartListSql = QStringLiteral(
    "SELECT EMP_NO, DEPT_NAME, EMP_NAME, ORDER_0, ORDER_1, ORDER_2 FROM FB050MS WHERE SALE_DATE = :SALE_DATE "
    "AND DEPT_NAME = :DEPT_NAME AND (EMP_NO = :EMP_NO OR :EMP_NO IS NULL) ORDER BY EMP_NO");

// The user's department and level: the current sales-promotion staff row of
// the employee, the employee's affiliated department.
const QString kUserDeptSql = QStringLiteral(
    "SELECT D.AFF_DEPT_NAME AS DEPT_NAME, S.LEVEL_CODE FROM AD010MS S "
    "JOIN QA010MS E ON S.SALES_EMP_NO = E.EMP_NO || '00' "
    "JOIN QA160MS D ON D.EMP_NO = E.EMP_NO AND D.AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE "
    "WHERE S.SALES_EMP_NO LIKE :PATTERN AND S.END_DATE >= :TODAY AND S.SALES_EMP_CODE = '001' ORDER BY S.SALES_EMP_NO");

// Diary entries of one staff member and day, only those marked REPORT_GUBUN = 'Y', for one
// UPMU_GUBUN kind. The two code lookups are left joins, so an entry whose code has no name still
// appears, with an empty name.
const QString kDiarySql = QStringLiteral(
    "SELECT A.SALE_TIME, C.DETAIL_NAME AS CONTENTS_NAME, W.DETAIL_NAME AS WAY_NAME, A.COMPANY_NAME, A.GUEST_NAME, "
    "A.GUEST_TEL, A.CONSULT_CONTENTS FROM FB030MS A "
    "LEFT JOIN ZX010MS C ON C.HEAD = 'F0022' AND C.DETAIL = A.CONTENTS_GUBUN "
    "LEFT JOIN ZX010MS W ON W.HEAD = 'F0023' AND W.DETAIL = A.CONSULT_WAY "
    "WHERE A.EMP_NO = :EMP_NO AND A.SALE_DATE = :SALE_DATE AND A.UPMU_GUBUN = :KIND AND A.REPORT_GUBUN = 'Y' "
    "ORDER BY A.SALE_TIME, A.KEY_SEQ");

// A sum per class: the values counted where the class column is the class.
QString classSums(const QString &classExpr, const QString &amount) {
    // Builds seven select terms: AMT_1 to AMT_6, each summing `amount` where `classExpr` equals
    // that digit, plus AMT_TOTAL. For example, classSums("X", "Y") starts with CAST(SUM(CASE WHEN
    // X = '1' THEN Y ELSE 0 END) AS BIGINT) AS AMT_1. AMT_TOTAL sums every row, so values of a
    // class outside 1..6 count only in the total.
    QStringList sums;
    for (int k = 1; k <= 6; ++k)
        sums << QStringLiteral("CAST(SUM(CASE WHEN %1 = '%2' THEN %3 ELSE 0 END) AS BIGINT) AS AMT_%2")
                    .arg(classExpr)
                    .arg(k)
                    .arg(amount);
    sums << QStringLiteral("CAST(SUM(%1) AS BIGINT) AS AMT_TOTAL").arg(amount);
    return sums.join(QStringLiteral(", "));
}

// One row per quotation of the staff member whose period starts on or after the searched day. The
// inner join to FB040DT drops quotations that have no lines. MAX() only carries the header fields
// through the GROUP BY.
QString quotationSql() {
    return QStringLiteral("SELECT M.QUOTATION_NO, MAX(M.EVENT_NAME) AS EVENT_NAME, MAX(M.SALE_DATE_FROM) AS DATE_FROM, "
                          "MAX(M.SALE_DATE_TO) AS DATE_TO, %1 FROM FB040MS M JOIN FB040DT D ON D.QUOTATION_NO = M.QUOTATION_NO "
                          "WHERE M.EMP_NO = :EMP_NO AND M.SALE_DATE_FROM >= :SALE_DATE GROUP BY M.QUOTATION_NO "
                          "ORDER BY M.QUOTATION_NO")
        .arg(classSums(QStringLiteral("D.UPJANG_GUBUN"), QStringLiteral("D.TOT_AMT")));
}

// The day's outlet payments on the staff member's contracts, by the money
// rule (summary lines and the settlement counter's receipts left out), per
// outlet class.
QString productionSql() {
    // The payment condition from app::money sits in the join's ON clause, so only payments of the
    // day that pass it are summed. The outlet class is the first character of UPJANG_CODE.
    // Contracts without such payments drop out through the inner join.
    return QStringLiteral("SELECT E.EVENT_NO, MAX(E.EVENT_NAME) AS EVENT_NAME, MAX(E.DATE_FROM) AS DATE_FROM, "
                          "MAX(E.DATE_TO) AS DATE_TO, %1 FROM FA010MS E JOIN FA050MS P ON P.EVENT_NO = E.EVENT_NO "
                          "AND P.SALE_DATE = :SALE_DATE AND %2 WHERE E.EMP_CONTRACT_NO = :EMP_NO GROUP BY E.EVENT_NO "
                          "ORDER BY E.EVENT_NO")
        .arg(classSums(QStringLiteral("SUBSTR(P.UPJANG_CODE, 1, 1)"), QStringLiteral("P.SALE_AMT")),
             app::money::outletPaymentSql(QStringLiteral("P")));
}

// Contracts cancelled on the day whose first day is still to come, with the
// contract total of their lines in use (app/contract_total.h).
const QString kCancelSql = QStringLiteral(
    "SELECT EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, %1 AS CONTRACT_TOT_AMT, "
    "CASE WHEN CONFIRM_DATE IS NULL THEN '견적' ELSE '확정' END AS CONFIRM_GUBUN, REMARKS FROM FA010MS F "
    "WHERE EMP_CONTRACT_NO = :EMP_NO AND CANCEL_DATE = :SALE_DATE AND DATE_FROM > :TODAY ORDER BY EVENT_NO")
    .arg(app::contract::contractTotalSql(QStringLiteral("F.EVENT_NO")));

// The attendance row of one employee and day. The inner join to QB100MS means no row appears when
// there is no leave-balance record for :MONTH. TRIP carries WORK_REM only when WORK_KIND is '07',
// and is null otherwise.
const QString kAttendanceSql = QStringLiteral(
    "SELECT A.EMP_NO, K.DETAIL_NAME AS WORK_NAME, B.R_ACCU_HOLI, CASE WHEN A.WORK_KIND = '07' THEN A.WORK_REM END "
    "AS TRIP FROM QB040MS A JOIN QB100MS B ON B.EMP_NO = A.EMP_NO AND B.WORK_MONT = :MONTH "
    "LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND "
    "WHERE A.EMP_NO = :EMP AND A.WORK_DATE = :SALE_DATE");

// A read-only sub-list of the day (every column read-only).
platform::Grid *reportSubList(const char *name, QList<platform::GridColumn> columns) {
    // Any read-only setting on the given columns is overridden here, so callers can pass their
    // columns unchanged.
    for (platform::GridColumn &c : columns)
        c.readOnly = true;
    platform::Grid *g = RegisterListGrid(nullptr, name, columns);
    g->setHeaderHeight(24);
    // Each title is read whole: a column is at least as wide as its title
    // (the list scrolls sideways when they do not all fit).
    for (int c = 0; c < g->columnCount(); ++c) {
        const QHeaderView *header = g->view()->horizontalHeader();
        if (!header || !g->column(c).visible)
            continue;
        // For example, with a header margin metric of 4 and a title 60 pixels wide, needed = 60 +
        // 2·4 + 8 = 76, so a column declared at 50 is widened to 76. Hidden columns are skipped so
        // they keep their width.
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
        const int needed = header->fontMetrics().horizontalAdvance(g->column(c).title) + margin;
        if (g->column(c).width < needed)
            g->setColumnWidth(c, needed);
    }
    return g;
}

QList<platform::GridColumn> reportDiaryColumns() {
    return {cols::Time(QStringLiteral("SALE_TIME"), QStringLiteral("Time"), 50),
            cols::Text(QStringLiteral("CONTENTS_NAME"), QStringLiteral("Type"), 90),
            cols::Text(QStringLiteral("WAY_NAME"), QStringLiteral("Method"), 60),
            cols::Text(QStringLiteral("COMPANY_NAME"), QStringLiteral("Company Name"), 110),
            cols::Text(QStringLiteral("GUEST_NAME"), QStringLiteral("Guest Name"), 70),
            cols::Text(QStringLiteral("GUEST_TEL"), QStringLiteral("Guest Tel"), 90).withHidden(),
            cols::Text(QStringLiteral("CONSULT_CONTENTS"), QStringLiteral("Sales Specifics"), 220)};
}

QList<platform::GridColumn> reportAmountColumns(const QString &number, const QString &name, const QStringList &amounts) {
    // The four leading columns are shared by the quotation and production lists. Each amount is a
    // money column whose field name and title are the same given text.
    QList<platform::GridColumn> c{cols::Text(QStringLiteral("NO"), number, 80), cols::Text(QStringLiteral("NAME"), name, 110),
                                  cols::Date(QStringLiteral("DATE_FROM"), QStringLiteral("Date From"), 80),
                                  cols::Date(QStringLiteral("DATE_TO"), QStringLiteral("Date To"), 80)};
    for (const QString &a : amounts)
        c << cols::Money(a, a, 80);
    return c;
}

QLabel *reportCaption(const QString &text) {
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace fbi050_detail

using namespace fbi050_detail;

// ---- the pop-ups -------------------------------------------------------------

TfrmFBP050::TfrmFBP050(QWidget *parent)
    : TfrmFZP010(parent, {.file = QStringLiteral("DailySalesReport.mrd"),
                          .server = app::ReportServer::Second,
                          .params = QStringLiteral("/rp [:aStaff] [:aDate] [:aNext]")}) {
    setObjectName(QStringLiteral("frmFBP050"));
    setWindowTitle(QStringLiteral("Indivisual Sales Daily Report"));
}

TfrmFBP051::TfrmFBP051(QWidget *parent)
    : TfrmFZP010(parent, {.file = QStringLiteral("DailySalesReport_Part.mrd"),
                          .server = app::ReportServer::Second,
                          .params = QStringLiteral("/rp [:aDate] [:aDept]")}) {
    setObjectName(QStringLiteral("frmFBP051"));
    setWindowTitle(QStringLiteral("Daily Report - Part "));
}

TfrmFBP052::TfrmFBP052(QWidget *parent)
    : TfrmFZP010(parent, {.file = QStringLiteral("DailySalesReport_Team.mrd"), .params = QStringLiteral("/rp [:aDate]")}) {
    setObjectName(QStringLiteral("frmFBP052"));
    setWindowTitle(QStringLiteral("Daily Report - Part "));
}

// ---- the screens -------------------------------------------------------------

DailyReportScreen::DailyReportScreen(QWidget *parent, Level level)
    : app::TfrmFZI020({.sql = level == Level::Team ? kTeamListSql : kPartListSql,
                       .columns = reportColumns(level),
                       .procName = QStringLiteral("PR_FBI050MS_01")},
                      parent),
      m_level(level) {
    // The same class serves FBI050 and FBI051; only the level passed in picks the object name,
    // title, list statement and columns.
    setObjectName(level == Level::Team ? QStringLiteral("frmFBI050") : QStringLiteral("frmFBI051"));
    setWindowTitle(level == Level::Team ? QStringLiteral("일일 영업 보고 (팀)") : QStringLiteral("일일 영업 보고 (파트)"));

    addSearchField(new QLabel(QStringLiteral("Date")));
    edt_Sale_Date = new platform::TwMaskEdit;
    edt_Sale_Date->setObjectName(QStringLiteral("edt_Sale_Date"));
    edt_Sale_Date->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    edt_Sale_Date->setFixedWidth(90);
    addSearchField(edt_Sale_Date);

    // Comments are written into the rows of the day; none is added or removed.
    EditRowsInPlace(this);

    // Each print button sits just before Save and is enabled only while the main grid has rows.
    auto printButton = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(110);
        insertButtonBefore(bbtSave, b);
        enableOnlyWhen(b, [this] { return rgrGrid->rowCount() > 0; });
        return b;
    };
    bbtPrint = printButton("bbtPrint", QStringLiteral("Print_Individual"));
    bbtPrint_Part = printButton("bbtPrint_Part", QStringLiteral("Print_Part"));
    // bbtPrint_Team is created only at team level and otherwise stays null, which is why its
    // binding below is guarded.
    if (level == Level::Team)
        bbtPrint_Team = printButton("bbtPrint_Team", QStringLiteral("Print_Team"));
    bindButton(bbtPrint, [this] { bbtPrintClick(); });
    bindButton(bbtPrint_Part, [this] { bbtPrint_PartClick(); });
    if (bbtPrint_Team)
        bindButton(bbtPrint_Team, [this] { bbtPrint_TeamClick(); });

    // The sub-lists must exist before rowChanged is connected, because the handler clears and
    // fills them.
    buildSubLists();
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
}

void DailyReportScreen::buildSubLists() {
    rgrSalesCall = reportSubList("rgrSalesCall", reportDiaryColumns());
    rgrVisitPlan = reportSubList("rgrVisitPlan", reportDiaryColumns());
    rgrSchedule = reportSubList("rgrSchedule", reportDiaryColumns());
    pgcPlan = new QTabWidget;
    pgcPlan->setObjectName(QStringLiteral("pgcPlan"));
    pgcPlan->addTab(rgrSalesCall, QStringLiteral("NEW"));
    pgcPlan->addTab(rgrVisitPlan, QStringLiteral("PACC"));
    pgcPlan->addTab(rgrSchedule, QStringLiteral("Schedule"));

    // Seven amount columns, matching the seven AMT terms that classSums gives quotationSql and
    // productionSql.
    rgrQuotation = reportSubList("rgrQuotation",
                           reportAmountColumns(QStringLiteral("No."), QStringLiteral("Function Name"),
                                         {QStringLiteral("Room Amt"), QStringLiteral("Golf Amt"), QStringLiteral("F&B Amt"),
                                          QStringLiteral("Lease Amt"), QStringLiteral("Sports Amt"),
                                          QStringLiteral("Seminar Amt"), QStringLiteral("Total Amt")}));
    rgrProduction = reportSubList("rgrProduction",
                            reportAmountColumns(QStringLiteral("Function #"), QStringLiteral("Function Name"),
                                          {QStringLiteral("Room Rev"), QStringLiteral("Golf Rev"), QStringLiteral("F&B Rev"),
                                           QStringLiteral("Lease Rev"), QStringLiteral("Sports Rev"),
                                           QStringLiteral("Seminar Rev"), QStringLiteral("Total Rev")}));
    pgcQuotation = new QTabWidget;
    pgcQuotation->setObjectName(QStringLiteral("pgcQuotation"));
    pgcQuotation->addTab(rgrQuotation, QStringLiteral("Quotation Report"));
    pgcQuotation->addTab(rgrProduction, QStringLiteral("Production Report"));
    // The production tab is the one shown first, ahead of the quotation tab.
    pgcQuotation->setCurrentWidget(rgrProduction);

    // Narrow enough that "Confirm" stands within the half width.
    rgrCancel = reportSubList("rgrCancel", {cols::Text(QStringLiteral("EVENT_NO"), QStringLiteral("Function #"), 80),
                                      cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("Function Name"), 110),
                                      cols::Date(QStringLiteral("DATE_FROM"), QStringLiteral("Date From"), 80),
                                      cols::Date(QStringLiteral("DATE_TO"), QStringLiteral("Date To"), 80),
                                      cols::Money(QStringLiteral("CONTRACT_TOT_AMT"), QStringLiteral("Total Rev"), 80),
                                      cols::Text(QStringLiteral("CONFIRM_GUBUN"), QStringLiteral("Confirm"), 50),
                                      cols::Text(QStringLiteral("REMARKS"), QStringLiteral("Specifics"), 150)});
    const bool team = m_level == Level::Team;
    // The staff-number column is shown only at team level; the titles also switch language with
    // the level.
    QList<platform::GridColumn> attendance{
        cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("사번"), 70).withHidden(!team),
        cols::Text(QStringLiteral("WORK_NAME"), team ? QStringLiteral("Individual Daily Diligence And Indolence")
                                                     : QStringLiteral("개인일일근태"),
                   120),
        cols::Text(QStringLiteral("R_ACCU_HOLI"), team ? QStringLiteral("Last Month Heaping Rest") : QStringLiteral("전월적치휴무"),
                   100)
            .withAlign(Qt::AlignRight | Qt::AlignVCenter),
        cols::Text(QStringLiteral("TRIP"), team ? QStringLiteral("Business Trip Detail") : QStringLiteral("출장시 세부내용"), 180)};
    rgrkuntae = reportSubList("rgrkuntae", attendance);

    // The report rows above; the day's lists below them.
    auto *lower = new QWidget;
    auto *grid = new QGridLayout(lower);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setSpacing(4);
    grid->addWidget(pgcPlan, 0, 0);
    grid->addWidget(pgcQuotation, 0, 1);
    grid->addWidget(reportCaption(QStringLiteral("Daily Turn Down (Cancel) & Loss Reprot")), 1, 0, 1, 2);
    grid->addWidget(reportCaption(QStringLiteral("Daily Turn Down (Cancel) Report")), 2, 0);
    grid->addWidget(reportCaption(QStringLiteral("Diligence And Indolence")), 2, 1);
    grid->addWidget(rgrCancel, 3, 0);
    grid->addWidget(rgrkuntae, 3, 1);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(3, 2);
    // Assumes Panel1 holds a QVBoxLayout whose first item is the main grid. That grid gets stretch
    // 2 and the new lower block gets stretch 3.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->setStretch(0, 2);
    outer->addWidget(lower, 3);
    lower->setParent(Panel1);
    lower->show();
}

QList<platform::Grid *> DailyReportScreen::subLists() const {
    // This order must match SubListQueries: loadSubLists pairs the two lists by index.
    return {rgrSalesCall, rgrVisitPlan, rgrSchedule, rgrQuotation, rgrProduction, rgrCancel, rgrkuntae};
}

// An unparsable day falls back to its first six characters. On a valid day, the 16th or later
// moves to the next month through QDate::addMonths, so a December 16th gives January of the
// following year.
QString DailyReportScreen::LeaveMonthOf(const QString &ymd) {
    const QDate d = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return ymd.left(6);
    return (d.day() >= 16 ? d.addMonths(1) : d).toString(QStringLiteral("yyyyMM"));
}

void DailyReportScreen::FormShow() {
    TfrmFZI020::FormShow();
    // The base FormShow runs first, then the date field is set to today, so the field never shows
    // an earlier value on opening.
    edt_Sale_Date->setValue(app::TodayYmd());
}

void DailyReportScreen::bbtSearchClick() {
    // The day is kept at search time; save and the prints use it even if the field has been edited
    // since.
    m_date = edt_Sale_Date->value();
    db::Query &q = qryQuery();
    q.setParam(QStringLiteral("SALE_DATE"), m_date);
    if (m_level == Level::Team) {
        m_writable = QStringLiteral("ORDER_2");
    } else {
        // Read again at every search, so a change in the user's staff record takes effect at the
        // next search.
        db::Query user(app::Db(), kUserDeptSql);
        user.setParam(QStringLiteral("PATTERN"), app::Running().LoginEmpNo + QStringLiteral("%"));
        user.setParam(QStringLiteral("TODAY"), app::DbTodayYmd());
        user.open();
        // When no current staff row matches, department and level stay empty: the department
        // filter then finds no rows and the user counts as a non-head.
        m_userDept = user.eof() ? QString() : user.str(QStringLiteral("DEPT_NAME"));
        m_userLevel = user.eof() ? QString() : user.str(QStringLiteral("LEVEL_CODE"));
        user.close();
        // A level of 003 or 004 makes the user a head, who writes ORDER_1; anyone else writes
        // ORDER_0.
        const bool head = m_userLevel == QLatin1String("003") || m_userLevel == QLatin1String("004");
        m_writable = head ? QStringLiteral("ORDER_1") : QStringLiteral("ORDER_0");
        // Heads may edit only ORDER_1, others only ORDER_0, and ORDER_2 is read-only at this level
        // either way.
        rgrGrid->setColumnReadOnly(kOrder0, head);
        rgrGrid->setColumnReadOnly(kOrder1, !head);
        rgrGrid->setColumnReadOnly(kOrder2, true);
        q.setParam(QStringLiteral("DEPT_NAME"), m_userDept);
        // A head passes no staff number, so the whole department is listed. Anyone else passes the
        // login number plus "00", the same staff-number form kUserDeptSql joins on.
        q.setParam(QStringLiteral("EMP_NO"), head ? QString() : app::Running().LoginEmpNo + QStringLiteral("00"));
    }
    // Suppresses rgrGridRowChange while the base search moves the current row. The flag is reset
    // even if the search throws, so row changes are not ignored afterwards.
    m_searching = true;
    try {
        TfrmFZI020::bbtSearchClick();
    } catch (...) {
        m_searching = false;
        throw;
    }
    m_searching = false;
    // Once the search has finished, the sub-lists are loaded a single time for the row it left
    // current.
    rememberCurrentRow();
    loadSubLists();
    applyModeRules();
}

void DailyReportScreen::rememberCurrentRow() {
    const int r = rgrGrid->currentRow();
    // With no rows or no current row, both values are cleared, and loadSubLists then leaves the
    // lists empty.
    const bool any = r >= 0 && r < rgrGrid->rowCount();
    m_staffNo = any ? rgrGrid->cell(r, 0) : QString();
    m_dept = any ? rgrGrid->cell(r, 1) : QString();
}

void DailyReportScreen::clearSubLists() {
    for (platform::Grid *g : subLists())
        g->clearRows();
}

QList<DailyReportScreen::SubListQuery> DailyReportScreen::SubListQueries(const QString &staffNo, const QString &date,
                                                                         const QString &today) {
    const QPair<QString, QVariant> staff{QStringLiteral("EMP_NO"), staffNo};
    const QPair<QString, QVariant> day{QStringLiteral("SALE_DATE"), date};
    // The list is built in subLists() order: three diary kinds, quotations, production,
    // cancellations, attendance. An attendance example: staff number "1234500" is passed as
    // employee "12345".
    QList<SubListQuery> out;
    // Kinds "1", "2" and "3" fill the NEW, PACC and Schedule tabs, in that order.
    for (const char *kind : {"1", "2", "3"})
        out.append({kDiarySql, {staff, day, {QStringLiteral("KIND"), QString::fromLatin1(kind)}}});
    out.append({quotationSql(), {staff, day}});
    out.append({productionSql(), {staff, day}});
    out.append({kCancelSql, {staff, day, {QStringLiteral("TODAY"), today}}});
    // Attendance is kept by employee number: the staff number less its last two characters.
    out.append({kAttendanceSql,
                {{QStringLiteral("EMP"), staffNo.size() > 2 ? staffNo.chopped(2) : staffNo},
                 day,
                 {QStringLiteral("MONTH"), LeaveMonthOf(date)}}});
    return out;
}

void DailyReportScreen::loadSubLists() {
    clearSubLists();
    // Without a remembered staff member the lists stay empty, and no query runs.
    if (m_staffNo.isEmpty())
        return;
    const QList<SubListQuery> queries = SubListQueries(m_staffNo, m_date, app::DbTodayYmd());
    const QList<platform::Grid *> grids = subLists();
    // queries[i] fills grids[i]. Both lists hold seven entries, so adding a list means adding it
    // to both in the same position.
    for (qsizetype i = 0; i < grids.size(); ++i) {
        db::Query q(app::Db(), queries[i].sql);
        for (const auto &[name, value] : queries[i].params)
            q.setParam(name, value);
        FillListGrid(grids[i], q);
    }
}

void DailyReportScreen::rgrGridRowChange() {
    // During a search the row changes are ignored; bbtSearchClick loads the lists itself once the
    // search is done.
    if (m_searching)
        return;
    // The lists are cleared before anything else, so they never show the previous staff member's
    // day; in search mode they stay empty.
    clearSubLists();
    if (isSearchMode())
        return;
    rememberCurrentRow();
    loadSubLists();
}

void DailyReportScreen::bbtSaveClick() {
    // The procedure gets the searched day, not the current text of the date field.
    prcProc().setParam(QStringLiteral("ASALE_DATE"), m_date);
    TfrmFZI020::bbtSaveClick();
}

void DailyReportScreen::ExecuteProc() {
    // Only the comment this screen lets its user write goes to the procedure.
    for (const char *name : {"AORDER_0", "AORDER_1", "AORDER_2"}) {
        const QString param = QString::fromLatin1(name);
        // mid(1) strips the leading "A": "AORDER_1" becomes "ORDER_1". Every name not equal to
        // m_writable is unset, and before any search m_writable is empty, so all three comments
        // are unset then.
        if (param.mid(1) != m_writable)
            prcProc().unsetParam(param);
    }
    TfrmFZI020::ExecuteProc();
}

void DailyReportScreen::bbtCancelClick() {
    // Discards the edits without asking.
    rgrGrid->cancelEdit();
    // The grid edit is cancelled and DataChanged is cleared before the base cancel runs, so that
    // cancel sees no pending change.
    DataChanged = false;
    TfrmFZI020::bbtCancelClick();
    // After the base cancel, the sub-lists and the remembered row are cleared and focus returns to
    // the date field, ready for a new search.
    clearSubLists();
    m_staffNo.clear();
    m_dept.clear();
    edt_Sale_Date->setFocus();
}

void DailyReportScreen::bbtPrintClick() {
    app::guardButton(bbtPrint);
    // At team level the print uses the row remembered at the last search or row change. At part
    // level it reads the current row's staff number directly, or passes an empty value when no row
    // is current.
    const QString staff = m_level == Level::Team ? m_staffNo
                          : rgrGrid->currentRow() >= 0 ? rgrGrid->cell(rgrGrid->currentRow(), 0)
                                                       : QString();
    auto *popup = new TfrmFBP050;
    popup->setReportValue(QStringLiteral("aStaff"), staff);
    popup->setReportValue(QStringLiteral("aDate"), m_date);
    // The report gets both the searched day and the following day from app::NextDayDb.
    popup->setReportValue(QStringLiteral("aNext"), app::NextDayDb(m_date));
    popup->show();
}

void DailyReportScreen::bbtPrint_PartClick() {
    app::guardButton(bbtPrint_Part);
    auto *popup = new TfrmFBP051;
    popup->setReportValue(QStringLiteral("aDate"), m_date);
    // At team level this is the department of the remembered row; at part level it is the user's
    // own department, read at the last search.
    popup->setReportValue(QStringLiteral("aDept"), m_level == Level::Team ? m_dept : m_userDept);
    popup->show();
}

void DailyReportScreen::bbtPrint_TeamClick() {
    app::guardButton(bbtPrint_Team);
    auto *popup = new TfrmFBP052;
    // The team report takes only the day.
    popup->setReportValue(QStringLiteral("aDate"), m_date);
    popup->show();
}

} // namespace customers
