/*
 * Declares the outlet-sales report viewers and adds date checks and month stepping to their
 * screens. Each report function returns the report file, its input fields and the parameter string
 * that passes those fields to the viewer. Four of them share monthReport, which has a single
 * aMonth field. MonthReportTab places a step-back and a step-forward button around the month
 * field. MonthReportTab, TfrmFCS135 and TfrmFCS140 run datesValid before handing the search to
 * their base.
 */
#include "outlet_sales/fcs_report_viewers.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/screen_support.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace outlet_sales {

namespace report = app::report;

namespace fcs_viewers_detail {

const QString kReportBadDate = QStringLiteral("일자가 잘못되었습니다.");

// The single month field, aMonth, is both the only input and the only parameter.
app::ReportDeclaration monthReport(const char *file) {
    return {.file = QString::fromUtf8(file), .fields = {report::Month(QStringLiteral("aMonth"), QStringLiteral("조회 년월"))},
            .params = QStringLiteral("/rp [:aMonth]")};
}

bool isReportDate(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// Every date field of the declared report holds a calendar date (a month
// field: its first day); otherwise the refusal is shown and false returned.
bool datesValid(app::DeclaredReport *r) {
    // With no declared report there is nothing to check, so the search goes on.
    if (!r)
        return true;
    for (const app::list::SearchField &f : r->declaration().fields) {
        const bool month = f.kind == app::list::SearchField::Kind::Month;
        if (!month && f.kind != app::list::SearchField::Kind::Date)
            continue;
        const QString v = r->fields().value(f.param).toString().trimmed();
        // A month value gets 01 appended and must then be a calendar date, its first day. Only
        // Date and Month fields are checked, in declaration order, and the first one that fails
        // takes the focus.
        if (!isReportDate(month ? v + QStringLiteral("01") : v)) {
            platform::InfoBox(kReportBadDate);
            if (QWidget *w = r->fields().widget(f.param))
                w->setFocus();
            return false;
        }
    }
    return true;
}

QToolButton *stepButton(const char *name, const QString &text) {
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace fcs_viewers_detail

using namespace fcs_viewers_detail;

app::ReportDeclaration LeasedResultsReport() { return monthReport("임대업장실적보고.mrd"); }
app::ReportDeclaration LeasedDetailReport() { return monthReport("임대업장세부실적.mrd"); }
app::ReportDeclaration LeasedSharePaymentReport() { return monthReport("임대업장매출분지급현황.mrd"); }
app::ReportDeclaration LeasedGroupUseReport() { return monthReport("임대업장월별단체이용매출분비교내역.mrd"); }
app::ReportDeclaration LeasedDeferredReport() {
    return {.file = QStringLiteral("임대업장후불상세현황.mrd"),
            .fields = {report::Date(QStringLiteral("aDate"), QStringLiteral("* 조회일자"))},
            .params = QStringLiteral("/rp [:aDate]")};
}
// The office lookup lists ZX010MS rows under HEAD A0020 with a non-blank DETAIL; the name query
// reads the same head.
app::ReportDeclaration LeasedSalesShareReport() {
    const QString lookup = app::TitledLookupSql(
        {QStringLiteral("영업소"), QStringLiteral("영업소명칭")}, {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
        QStringLiteral("FROM ZX010MS WHERE HEAD = 'A0020' AND TRIM(DETAIL) <> '' "
                       "AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
        QStringLiteral("C0"));
    return {.file = QStringLiteral("임대업장매출점유율현황.mrd"),
            .fields = {report::Date(QStringLiteral("aFrom"), QStringLiteral("* 조회기간")),
                       report::Date(QStringLiteral("aTo"), QStringLiteral("~")),
                       report::Code(QStringLiteral("aOffice"), QStringLiteral("영업소"), QStringLiteral("영업소"), lookup,
                                    QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = 'A0020' "
                                                   "AND DETAIL = :param"))},
            .params = QStringLiteral("/rp [:aFrom] [:aTo] [:aOffice]")};
}
// No fields and no parameter string: this report takes no input.
app::ReportDeclaration ThreeMonthSalesReport() { return {.file = QStringLiteral("3months_sale.mrd")}; }

// ---- month tabs

MonthReportTab::MonthReportTab(QWidget *parent, const app::ReportDeclaration &declaration)
    : TfrmZZS040(parent, declaration) {
    medMonth = qobject_cast<platform::TwMaskEdit *>(declaredReport()->fields().widget(QStringLiteral("aMonth")));
    btnMinus = stepButton("btnMinus", QStringLiteral("◀"));
    btnPlus = stepButton("btnPlus", QStringLiteral("▶"));
    if (medMonth) {
        // Inserting the minus button at the month's index pushes the month one place on, so the
        // plus button lands at that index plus two, right after the month. Example: a month at
        // index 3 gives minus at 3, month at 4 and plus at 5. Without a month field neither button
        // is placed.
        const int at = searchLayout()->indexOf(medMonth);
        searchLayout()->insertWidget(at, btnMinus);
        searchLayout()->insertWidget(at + 2, btnPlus);
    }
    // The buttons are bound even without a month field; their handlers then do nothing.
    bindButton(btnMinus, [this] { btnMinusClick(); });
    bindButton(btnPlus, [this] { btnPlusClick(); });
}

void MonthReportTab::btnMinusClick() {
    // StepMonth receives the current value, the step and today's date, and its result replaces the
    // field.
    if (medMonth)
        medMonth->setValue(StepMonth(medMonth->value(), -1, app::TodayYmd()));
}

void MonthReportTab::btnPlusClick() {
    if (medMonth)
        medMonth->setValue(StepMonth(medMonth->value(), +1, app::TodayYmd()));
}

void MonthReportTab::bbtSearchClick() {
    app::guardButton(bbtSearch);
    if (!datesValid(declaredReport()))
        return;
    TfrmZZS040::bbtSearchClick();
}

TfrmFCS110::TfrmFCS110(QWidget *parent) : MonthReportTab(parent, LeasedResultsReport()) {
    setObjectName(QStringLiteral("frmFCS110"));
}
TfrmFCS120::TfrmFCS120(QWidget *parent) : MonthReportTab(parent, LeasedDetailReport()) {
    setObjectName(QStringLiteral("frmFCS120"));
}
TfrmFCS130::TfrmFCS130(QWidget *parent) : MonthReportTab(parent, LeasedSharePaymentReport()) {
    setObjectName(QStringLiteral("frmFCS130"));
}
TfrmFCS092::TfrmFCS092(QWidget *parent) : MonthReportTab(parent, LeasedGroupUseReport()) {
    setObjectName(QStringLiteral("frmFCS092"));
}

// ---- the others

TfrmFCS135::TfrmFCS135(QWidget *parent) : TfrmFZS020(parent, LeasedDeferredReport()) {
    setObjectName(QStringLiteral("frmFCS135"));
}

void TfrmFCS135::bbSearchClick() {
    if (!datesValid(declaredReport()))
        return;
    TfrmFZS020::bbSearchClick();
    Rdviewer401->setAutoAdjust(1);
}

TfrmFCS140::TfrmFCS140(QWidget *parent) : TfrmZZS040(parent, LeasedSalesShareReport()) {
    setObjectName(QStringLiteral("frmFCS140"));
}

// Same check as MonthReportTab, here over the period's two date fields; the office code is not
// checked.
void TfrmFCS140::bbtSearchClick() {
    app::guardButton(bbtSearch);
    if (!datesValid(declaredReport()))
        return;
    TfrmZZS040::bbtSearchClick();
}

TfrmFJS010::TfrmFJS010(QWidget *parent) : TfrmFZS020(parent, ThreeMonthSalesReport()) {
    setObjectName(QStringLiteral("frmFJS010"));
}

void TfrmFJS010::FormShow() {
    TfrmFZS020::FormShow();
    // The three-month report needs no input: it opens when shown, and again on 조회.
    bbSearchClick();
}

} // namespace outlet_sales
