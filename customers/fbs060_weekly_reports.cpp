/*
 * Three sales report tabs share one class, whose Kind picks the report file, server and parameter
 * string, the title, and whether a week combo, a staff field or a part combo is shown. The month
 * and week set the period shown in two labels, looked up in FB010MS. On search every report
 * parameter is filled from those labels and fields, and each report's "/rp" string takes the ones
 * it names. Widgets a kind does not create stay null, which is why the search tests cmbDept and
 * edt_Emp_No.
 */
#include "customers/fbs060_weekly_reports.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/report_declaration.h"
#include "db/query.h"
#include "platform/widgets/edit_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace customers {

namespace fbs060_detail {

// Only the part weekly report names the second server; the other two give none, leaving the
// declaration's default. PartMonth breaks out of the switch to the monthly declaration, which is
// also returned for any value the switch does not list.
app::ReportDeclaration declarationOf(SalesReportTab::Kind kind) {
    switch (kind) {
    case SalesReportTab::Kind::PartWeek:
        return {.file = QStringLiteral("WeeklySalesReport_Part.mrd"),
                .server = app::ReportServer::Second,
                .params = QStringLiteral("/rp [:aDateFrom] [:aDateTo] [:aDept]")};
    case SalesReportTab::Kind::StaffWeek:
        return {.file = QStringLiteral("WeekSalesReport_Individual.mrd"),
                .params = QStringLiteral("/rp [:aStaff] [:aDateFrom] [:aDateTo]")};
    case SalesReportTab::Kind::PartMonth:
        break;
    }
    return {.file = QStringLiteral("MonthlySalesReport_Part.mrd"), .params = QStringLiteral("/rp [:aMonth] [:aDept]")};
}

QLabel *periodLabel(const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setFixedWidth(70);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace fbs060_detail

using namespace fbs060_detail;

// The part names fill cmbDept, and the chosen text is passed unchanged as :aDept.
QStringList SalesPartNames() { return {QStringLiteral("판촉A파트"), QStringLiteral("판촉B파트")}; }

SalesReportTab::SalesReportTab(QWidget *parent, Kind kind) : TfrmFZS020(parent, declarationOf(kind)), m_kind(kind) {
    // Only the two weekly kinds get a week combo, so cmbPlanJu is null on PartMonth.
    const bool weekly = kind != Kind::PartMonth;
    setObjectName(kind == Kind::PartWeek    ? QStringLiteral("frmFBS060")
                  : kind == Kind::StaffWeek ? QStringLiteral("frmFBS061")
                                            : QStringLiteral("frmFBS070"));
    setWindowTitle(kind == Kind::PartWeek    ? QStringLiteral("파트별 주간 영업 보고")
                   : kind == Kind::StaffWeek ? QStringLiteral("개인별 주간 영업 보고")
                                             : QStringLiteral("파트별 월간 영업 보고"));
    bbSearch->setText(QStringLiteral("Search(F3)"));
    bbtClose->setText(QStringLiteral("Close(F12)"));

    addSearchField(new QLabel(QStringLiteral("Search Year/Month")));
    msk_Plan_ym = new platform::TwMaskEdit;
    msk_Plan_ym->setObjectName(QStringLiteral("msk_Plan_ym"));
    msk_Plan_ym->setEditMask(QStringLiteral("9999-99;0; "));
    msk_Plan_ym->setFixedWidth(70);
    addSearchField(msk_Plan_ym);
    if (weekly) {
        cmbPlanJu = new QComboBox;
        cmbPlanJu->setObjectName(QStringLiteral("cmbPlanJu"));
        cmbPlanJu->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")});
        // No week is chosen at first, so a month change alone does not look up a week until one is
        // picked.
        cmbPlanJu->setCurrentIndex(-1);
        cmbPlanJu->setFixedWidth(50);
        addSearchField(cmbPlanJu);
        addSearchField(new QLabel(QStringLiteral("째주")));
        connect(cmbPlanJu, &QComboBox::activated, this, [this] { runHandler([this] { cmbPlanJuChange(); }); });
    }
    wlbDateFrom = periodLabel("wlbDateFrom");
    addSearchField(wlbDateFrom);
    addSearchField(new QLabel(QStringLiteral("~")));
    wlbDateTo = periodLabel("wlbDateTo");
    addSearchField(wlbDateTo);
    if (kind == Kind::StaffWeek) {
        addSearchField(new QLabel(QStringLiteral("Staff Number")));
        edt_Emp_No = new platform::TwEdit;
        edt_Emp_No->setObjectName(QStringLiteral("edt_Emp_No"));
        edt_Emp_No->setMaxLength(10);
        edt_Emp_No->setFixedWidth(90);
        addSearchField(edt_Emp_No);
        bbt_Emp_No = new QPushButton(QStringLiteral("…"));
        bbt_Emp_No->setObjectName(QStringLiteral("bbt_Emp_No"));
        bbt_Emp_No->setFixedWidth(24);
        bbt_Emp_No->setAutoDefault(false);
        bbt_Emp_No->setFocusPolicy(Qt::NoFocus);
        addSearchField(bbt_Emp_No);
        wlbl_Emp_No = new QLabel;
        wlbl_Emp_No->setObjectName(QStringLiteral("wlbl_Emp_No"));
        wlbl_Emp_No->setMinimumWidth(80);
        addSearchField(wlbl_Emp_No);
        connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
        connect(bbt_Emp_No, &QPushButton::clicked, this, [this] { runHandler([this] { bbt_Emp_NoClick(); }); });
    } else {
        addSearchField(new QLabel(QStringLiteral("Dept Name")));
        cmbDept = new QComboBox;
        cmbDept->setObjectName(QStringLiteral("cmbDept"));
        cmbDept->addItems(SalesPartNames());
        cmbDept->setFixedWidth(110);
        addSearchField(cmbDept);
    }
    connect(msk_Plan_ym, &QLineEdit::textChanged, this, [this] { runHandler([this] { msk_Plan_ymChange(); }); });
}

void SalesReportTab::FormShow() {
    TfrmFZS020::FormShow();
    const QString today = app::TodayYmd();
    // Setting the month fires msk_Plan_ymChange. On the weekly kinds that does nothing yet because
    // no week is chosen, so the lookup below sets the week.
    msk_Plan_ym->setValue(today.left(6));
    if (m_kind == Kind::PartMonth)
        return;   // the month's change has shown its days
    // The GOLF_REST_REMARK of today's calendar row is taken as the week. With no row the week is
    // empty, and showWeek then clears the period.
    db::Query q(app::Db(), QStringLiteral("SELECT GOLF_REST_REMARK FROM ZX020MS WHERE CALN_DATE = :d"));
    q.setParam(QStringLiteral("d"), today);
    q.open();
    showWeek(today.left(6), q.eof() ? QString() : q.str(QStringLiteral("GOLF_REST_REMARK")).trimmed());
}

// Without a week or without a matching FB010MS row, both labels are cleared. The combo also goes
// to -1, because findText("") matches none of the items 1 to 5.
void SalesReportTab::showWeek(const QString &month, const QString &week) {
    QString from, to, found;
    if (!week.isEmpty()) {
        db::Query q(app::Db(), QStringLiteral("SELECT PLAN_JU, DATE_FROM, DATE_TO FROM FB010MS "
                                              "WHERE YEAR_MON = :month AND PLAN_JU = :week"));
        q.setParam(QStringLiteral("month"), month);
        q.setParam(QStringLiteral("week"), week);
        q.open();
        if (!q.eof()) {
            found = q.str(QStringLiteral("PLAN_JU"));
            from = q.str(QStringLiteral("DATE_FROM"));
            to = q.str(QStringLiteral("DATE_TO"));
        }
    }
    wlbDateFrom->setText(from);
    wlbDateTo->setText(to);
    cmbPlanJu->setCurrentIndex(cmbPlanJu->findText(found));
}

void SalesReportTab::cmbPlanJuChange() { showWeek(msk_Plan_ym->value(), cmbPlanJu->currentText()); }

void SalesReportTab::msk_Plan_ymChange() {
    if (m_kind != Kind::PartMonth) {
        // The chosen week of the month now shown, once the month is whole.
        if (cmbPlanJu->currentIndex() >= 0 && msk_Plan_ym->value().size() == 6)
            showWeek(msk_Plan_ym->value(), cmbPlanJu->currentText());
        return;
    }
    // The month's period runs from its earliest week start to its latest week end in FB010MS.
    db::Query q(app::Db(), QStringLiteral("SELECT MIN(DATE_FROM) AS DATE_FROM, MAX(DATE_TO)  AS DATE_TO FROM FB010MS "
                                          "WHERE YEAR_MON = :month"));
    q.setParam(QStringLiteral("month"), msk_Plan_ym->value());
    q.open();
    wlbDateFrom->setText(q.eof() ? QString() : q.str(QStringLiteral("DATE_FROM")));
    wlbDateTo->setText(q.eof() ? QString() : q.str(QStringLiteral("DATE_TO")));
}

void SalesReportTab::edt_Emp_NoChange() { app::LookupNameToLabel(wlbl_Emp_No, app::ContractStaffNameSql(), edt_Emp_No->text()); }

void SalesReportTab::bbt_Emp_NoClick() { app::PickContractStaff(edt_Emp_No, wlbl_Emp_No); }

// All five values are set whatever the kind; each report's "/rp" string uses only the ones it
// names. Fields a kind lacks give empty strings.
void SalesReportTab::bbSearchClick() {
    app::DeclaredReport *r = declaredReport();
    r->setValue(QStringLiteral("aDateFrom"), wlbDateFrom->text());
    r->setValue(QStringLiteral("aDateTo"), wlbDateTo->text());
    r->setValue(QStringLiteral("aMonth"), msk_Plan_ym->value());
    r->setValue(QStringLiteral("aDept"), cmbDept ? cmbDept->currentText() : QString());
    r->setValue(QStringLiteral("aStaff"), edt_Emp_No ? edt_Emp_No->text() : QString());
    TfrmFZS020::bbSearchClick();
}

} // namespace customers
