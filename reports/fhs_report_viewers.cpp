/*
 * Maps the program IDs of the performance tabs and the form IDs of the pop-ups to report
 * declarations through two lookup tables, and builds the tab, pop-up and two custom tab widgets
 * from them. A tab's constructor looks up its declaration by ID and hands it to its screen base,
 * so the table entry alone decides the report file, the filter fields and the parameter string. An
 * unknown ID yields an empty declaration. FHS050 derives its date range from a term code read from
 * ZX010MS. FHS090 derives it from a month stepped by two buttons, with the end capped at the
 * database's today. NewPerformancePopup turns a form ID into a concrete pop-up class by string
 * comparison.
 */
#include "reports/fhs_report_viewers.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/fhs_performance_filters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace reports {

namespace fhs_viewers_detail {

using app::ReportDeclaration;
using app::ReportServer;
using Fields = QList<app::list::SearchField>;
namespace f = filters;

// Converts the UTF-8 literals used for file names, captions and parameter strings; QLatin1String
// would garble the non-ASCII ones.
QString u(const char *text) { return QString::fromUtf8(text); }
// Lets field lists be chained with +: the left list is taken by value and appended to, so neither
// operand passed in is changed.
Fields operator+(Fields a, const Fields &b) { return a << b; }
Fields operator+(Fields a, const app::list::SearchField &b) { return a << b; }

// Two period captions, one with a leading "* " marker; each table entry picks one of them.
const QString kStar = QStringLiteral("* 조회기간");
const QString kPlain = QStringLiteral("조회기간");
const QString kStaffNumber = QStringLiteral("Staff Number");

// One tab: its ID, its base-screen flag and a factory that builds its declaration anew on each
// lookup.
struct TabEntry {
    const char *id;
    bool plain;   // on TfrmFZS020
    // A factory rather than a stored value, so values such as FHS031's default start date are
    // computed at lookup time and not once at static initialisation.
    std::function<ReportDeclaration()> make;
};

// Built once, on the first call, as a function-local static. The order of entries here is the
// order PerformanceTabIds returns.
const QList<TabEntry> &tabs() {
    static const QList<TabEntry> list = {
        {"FHS001", false, [] {
             return ReportDeclaration{.file = u("마케팅매출현황.mrd"),
                                      .fields = f::Period(kPlain) + f::Office() + f::ContractStaff(u("담당자")),
                                      .params = u("/rp [:_Sale_Date_From][:_Sale_Date_To][:_Emp_No][:_Local_Office]")};
         }},
        {"FHS010", false, [] {
             return ReportDeclaration{
                 .file = u("단체별매출실적조회.mrd"),
                 .fields = Fields{f::ContractStaff(u("판촉직원")), f::Group(u("단체번호"))} + f::Period(kPlain),
                 .params = u("/rp [:_Member_No][:_Sale_Date_From][:_Sale_Date_To][:_Emp_No]")};
         }},
        {"FHS011", true, [] {
             return ReportDeclaration{.file = u("업종별매출실적조회.mrd"),
                                      .fields = f::Period(kStar) + f::BusinessType(),
                                      .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_Member_No]")};
         }},
        {"FHS012", true, [] {
             // FHS012 takes only a year and passes it as its single report parameter.
             return ReportDeclaration{.file = u("업종별년간매출실적조회.mrd"), .fields = {f::Year()}, .params = u("/rp [:_year]")};
         }},
        {"FHS013", false, [] {
             return ReportDeclaration{.file = u("일자별연회매출실적조회.mrd"),
                                      .fields = f::Period(kStar) + f::ContractStaff(kStaffNumber),
                                      .params = u("/rp [:_Emp_No] [:_Sale_Date_From] [:_Sale_Date_To]")};
         }},
        {"FHS016", false, [] {
             return ReportDeclaration{.file = u("단체별객실매출실적.mrd"),
                                      .fields = f::Period(kStar) + f::Group(u("단체번호"), QStringLiteral("_MemberNo")),
                                      .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_MemberNo]")};
         }},
        {"FHS026", false, [] {
             return ReportDeclaration{
                 .file = u("마케팅월별매출실적조회.mrd"),
                 .fields = f::Period(kStar) + f::ContractStaff(u("사원번호"), QLatin1String(f::kStaffKind), u("직원번호")),
                 .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_Staff_Gubun] [:_Staff_Gubun.name]")};
         }},
        {"FHS027", false, [] {
             return ReportDeclaration{.file = u("영업활동직원매출실적조회.mrd"),
                                      .server = ReportServer::Second,
                                      .fields = f::Period(kStar) + f::Employee(u("사원번호")),
                                      .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_Staff_Gubun]")};
         }},
        {"FHS030", false, [] {
             return ReportDeclaration{
                 .file = u("세그먼트별매출실적조회.mrd"),
                 .fields = f::Period(kStar) + f::Office() + f::ContractStaff(kStaffNumber),
                 .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_Emp_No]  [:_Local_Office]")};
         }},
        {"FHS031", false, [] {
             return ReportDeclaration{
                 .file = u("세그먼트별년간매출실적조회.mrd"),
                 .fields = f::Period(kPlain, app::TodayYmd().left(4) + QStringLiteral("0101")) + f::Office() +
                           f::ContractStaff(kStaffNumber),
                 .params = u("/rp [:_Sale_Date_From]  [:_Sale_Date_To]  [:_Emp_No] [:_Local_Office] "
                             "[:_Local_Office.name] [:_Emp_No.name]")};
         }},
        {"FHS034", false, [] {
             return ReportDeclaration{.file = u("세그먼트연회별실적조회.mrd"),
                                      .fields = f::Period(kStar) + f::EventKind(),
                                      .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To] [:_Event_Gubun]")};
         }},
        {"FHS050", true, [] {
             return ReportDeclaration{.file = u("객실형요일별매출집계.mrd"),
                                      .fields = Fields{f::Hotel(), f::Term()} + f::Period(kPlain),
                                      .params = u("/rp [:_Sale_Date_From]  [:_Sale_Date_To]  [:_upjang_code]")};
         }},
        {"FHS060", false, [] {
             return ReportDeclaration{.file = u("마케팅영업장월별매출집계.mrd"), .fields = f::Period(kPlain),
                                      .params = u("/rp [:_Sale_Date_From][:_Sale_Date_To]")};
         }},
        {"FHS070", false, [] {
             return ReportDeclaration{.file = u("일자별외부발주현황.mrd"), .fields = f::Period(kStar),
                                      .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To]")};
         }},
        {"FHS090", false, [] {
             // The month field's parameter name "Month" is the name TfrmFHS090 looks up in its
             // constructor, so the two must stay equal.
             return ReportDeclaration{
                 .file = u("단체영업팀월일별매출현황.mrd"),
                 .fields = Fields{app::report::Month(QStringLiteral("Month"), u("조회 년월"))} + f::Period(kPlain),
                 .params = u("/rp [:_Sale_Date_From] [:_Sale_Date_To]")};
         }},
    };
    return list;
}

// One pop-up: its form ID, report file, server and parameter string. It is a plain struct so the
// table below can be a constant array.
struct PopupEntry {
    const char *id;
    const char *file;
    ReportServer server;
    const char *params;
};

// The bracketed names (aFrom, aStaff, aEventNo and so on) are the names the openers pass to
// setReportValue, so a grid's pop-up value list must use the same spelling.
const PopupEntry kPopups[] = {
    {"FHR022", "판촉직원별객실매출실적조회.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aKind] [:aOffice]"},
    {"FHP023", "판촉직원별매출실적조회.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aKind] [:aOffice]"},
    {"FHP024", "판촉직원별년간매출실적조회.mrd", ReportServer::Main, "/rp [:aYear] [:aKind] [:aOffice]"},
    {"FHP025", "판촉직원별연회매출실적조회.mrd", ReportServer::Main, "/rp [:aStaff]"},
    {"FHP040", "매출순위별연회실적조회.mrd", ReportServer::Main, "/rp [:aStaff] [:aYear] [:aMonth]"},
    {"FHH040", "연회별매출세부실적조회.mrd", ReportServer::Main, "/rp [:aEventNo]"},
    {"FHR014", "연회기간별매출실적조회.mrd", ReportServer::Second, "/rp [:aFrom] [:aTo] [:aStaff]"},
    {"FHR033_1", "시장구분1매출조회.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aStaff] [:aOffice] [] [] [] []"},
    {"FHR033_2", "시장구분2매출조회.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aStaff] [:aOffice] [] [] [] []"},
    {"FHR033_3", "행사구분매출조회.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aStaff] [:aOffice] [] [] [] []"},
    {"FIR010", "패키지매출집계.mrd", ReportServer::Second, "/rp [:aFrom] [:aTo] [:aStay]"},
    {"FIR011", "패키지별매출세부집계.mrd", ReportServer::Second, "/rp [:aFrom] [:aTo] [:aStay] [:aPackage]"},
    {"FIP010", "객실패키지매출집계.mrd", ReportServer::Main, "/rp [:aFrom] [:aTo] [:aStay]"},
};

// A small arrow button for stepping the month; with Qt::NoFocus a click leaves keyboard focus
// where it was.
QToolButton *stepButton(const char *name, const QString &text) {
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The two messages of FHS090's step buttons: a month that is not a valid year-month, and a step
// past the current month.
const QString kBadMonth = QStringLiteral("일자가 잘못되었습니다.");
const QString kFutureMonth = QStringLiteral("현재일자보다 년월입니다. 확인하시기 바랍니다.");

} // namespace fhs_viewers_detail

using namespace fhs_viewers_detail;

// Linear search by exact ID. The factory runs on each call, and an ID not in the table returns a
// default-constructed declaration.
app::ReportDeclaration PerformanceTabReport(const QString &programId) {
    for (const TabEntry &t : tabs())
        if (programId == QLatin1String(t.id))
            return t.make();
    return {};
}

// Builds a declaration with only file, server and parameters and no filter fields; a pop-up gets
// its values from its opener instead.
app::ReportDeclaration PerformancePopupReport(const QString &formId) {
    for (const PopupEntry &p : kPopups)
        if (formId == QLatin1String(p.id))
            return {.file = u(p.file), .server = p.server, .params = u(p.params)};
    return {};
}

// In table order, for callers that enumerate every tab.
QStringList PerformanceTabIds() {
    QStringList ids;
    for (const TabEntry &t : tabs())
        ids << QLatin1String(t.id);
    return ids;
}

// In kPopups order, the same IDs that NewPerformancePopup recognises.
QStringList PerformancePopupIds() {
    QStringList ids;
    for (const PopupEntry &p : kPopups)
        ids << QLatin1String(p.id);
    return ids;
}

// ---- the tabs

PerformanceTab::PerformanceTab(QWidget *parent, const QString &programId)
    : TfrmZZS040(parent, PerformanceTabReport(programId)) {
    // For example "frmFHS001"; the same prefix is used for the pop-ups and grids.
    setObjectName(QStringLiteral("frm") + programId);
}

// Looks the editor up by parameter name in the declared report's fields, so the name must be the
// one the filter helpers gave it, such as filters::kTerm.
QLineEdit *PerformanceTab::field(const char *param) const {
    return declaredReport()->fields().edit(QLatin1String(param));
}

PerformancePlainTab::PerformancePlainTab(QWidget *parent, const QString &programId)
    : TfrmFZS020(parent, PerformanceTabReport(programId)) {
    setObjectName(QStringLiteral("frm") + programId);
}

QLineEdit *PerformancePlainTab::field(const char *param) const {
    return declaredReport()->fields().edit(QLatin1String(param));
}

// ---- FHS050: the term gives the period

TfrmFHS050::TfrmFHS050(QWidget *parent) : PerformancePlainTab(parent, QStringLiteral("FHS050")) {
    // Holds the concatenated ITEM1 and ITEM2 of the chosen term; it stays hidden and is only
    // written by wedt_kisuChange.
    lbl_kisu_period = new QLabel(this);
    lbl_kisu_period->setObjectName(QStringLiteral("lbl_kisu_period"));
    lbl_kisu_period->hide();
    // Every text change of the term re-runs the lookup, wrapped in runHandler like the other event
    // handlers.
    if (QLineEdit *term = field(filters::kTerm))
        connect(term, &QLineEdit::textChanged, this, [this] { runHandler([this] { wedt_kisuChange(); }); });
}

void TfrmFHS050::FormShow() {
    PerformancePlainTab::FormShow();
    if (QLineEdit *term = field(filters::kTerm)) {
        term->setText(QStringLiteral("17"));
        wedt_kisuChange();   // also when the field held "17" already
    }
}

void TfrmFHS050::wedt_kisuChange() {
    // An empty term skips the query, so period stays empty and both date fields are cleared.
    const QString term = field(filters::kTerm)->text().trimmed();
    QString period;
    if (!term.isEmpty()) {
        // COALESCE on each item keeps one NULL item from making the whole concatenation NULL.
        db::Query q(app::Db(), QStringLiteral("SELECT COALESCE(ITEM1, '') || COALESCE(ITEM2, '') AS PERIOD FROM ZX010MS "
                                              "WHERE HEAD = 'C0018' AND DETAIL = :aDetail"));
        q.setParam(QStringLiteral("aDetail"), term);
        q.open();
        // A term with no row in head C0018 leaves period empty, the same as an empty term.
        if (!q.eof())
            period = q.value(QStringLiteral("PERIOD")).toString();
    }
    lbl_kisu_period->setText(period);
    auto *from = qobject_cast<platform::TwMaskEdit *>(field(filters::kFrom));
    auto *to = qobject_cast<platform::TwMaskEdit *>(field(filters::kTo));
    // The first eight characters become the start and the next eight the end. A 16-character value
    // AAAAAAAABBBBBBBB gives AAAAAAAA and BBBBBBBB; an 8-character value gives an empty end.
    from->setValue(period.mid(0, 8));
    to->setValue(period.mid(8, 8));
}

// ---- FHS090: the month and its period

TfrmFHS090::TfrmFHS090(QWidget *parent) : PerformanceTab(parent, QStringLiteral("FHS090")) {
    // The month editor is the declared "Month" field, renamed so it can be addressed as medMonth.
    medMonth = qobject_cast<platform::TwMaskEdit *>(field("Month"));
    medMonth->setObjectName(QStringLiteral("medMonth"));
    btnMinus = stepButton("btnMinus", QStringLiteral("◀"));
    btnPlus = stepButton("btnPlus", QStringLiteral("▶"));
    // Inserting the minus button at the month's index pushes the month to at + 1, so the plus
    // button at at + 2 lands after it: minus, month, plus.
    const int at = searchLayout()->indexOf(medMonth);
    searchLayout()->insertWidget(at, btnMinus);
    searchLayout()->insertWidget(at + 2, btnPlus);
    bindButton(btnMinus, [this] { btnMinusClick(); });
    bindButton(btnPlus, [this] { btnPlusClick(); });
}

void TfrmFHS090::FormShow() {
    PerformanceTab::FormShow();
    // The first six characters of the database's today, YYYYMM.
    const QString month = app::DbTodayYmd().left(6);
    medMonth->setValue(month);
    setPeriodOf(month);
}

void TfrmFHS090::setPeriodOf(const QString &month) {
    const db::Driver d = app::Db().driver();
    using namespace db::dialect;
    // The last day is the day before the first of the next month. It is computed through the
    // dialect helpers so the same text runs on each database driver.
    db::Query q(app::Db(), QStringLiteral("SELECT :IN_MONTH AS FROM_DATE, %1 AS TO_DATE FROM DUAL")
                               .arg(dateToYmd(d, addDays(d, ymdToDate(d, QStringLiteral(":NEXT_MONTH")), QStringLiteral("-1")))));
    // The first day is the month with "01" appended, passed straight through as FROM_DATE.
    q.setParam(QStringLiteral("IN_MONTH"), month + QStringLiteral("01"));
    // The next month's first day, built with StepMonth; the query subtracts one day from it. For a
    // February the end is the 28th or 29th, as the database computes it.
    q.setParam(QStringLiteral("NEXT_MONTH"), app::StepMonth(month, +1, month + QStringLiteral("01")) + QStringLiteral("01"));
    q.open();
    const QString today = app::DbTodayYmd();
    QString last = q.value(QStringLiteral("TO_DATE")).toString();
    // Both values are YYYYMMDD strings of equal width, so string comparison orders them as dates;
    // the end of the current month is cut to today.
    if (last > today)
        last = today;
    qobject_cast<platform::TwMaskEdit *>(field(filters::kFrom))->setValue(q.value(QStringLiteral("FROM_DATE")).toString());
    qobject_cast<platform::TwMaskEdit *>(field(filters::kTo))->setValue(last);
}

void TfrmFHS090::btnMinusClick() {
    const QString text = medMonth->value().trimmed();
    // An empty month passes through to StepMonth with today as its third argument; only a
    // non-empty text that is not a valid year-month is refused.
    if (!text.isEmpty() && !app::IsYmMonth(text)) {
        platform::ErrorBox(kBadMonth);
        return;
    }
    const QString month = app::StepMonth(text, -1, app::DbTodayYmd());
    medMonth->setValue(month);
    setPeriodOf(month);
}

void TfrmFHS090::btnPlusClick() {
    const QString text = medMonth->value().trimmed();
    if (!text.isEmpty() && !app::IsYmMonth(text)) {
        platform::ErrorBox(kBadMonth);
        return;
    }
    const QString today = app::DbTodayYmd();
    const QString month = app::StepMonth(text, +1, today);
    // Refuses when the stepped month's first day lies after today. In the current month, stepping
    // forward gives next month, whose day 01 is later than today.
    if (month + QStringLiteral("01") > today) {
        medMonth->setValue(text);   // the month returns, the period stays
        platform::ErrorBox(kFutureMonth);
        return;
    }
    medMonth->setValue(month);
    setPeriodOf(month);
}

// ---- the pop-ups

PerformancePopup::PerformancePopup(QWidget *parent, const QString &formId)
    : TfrmFZP010(parent, PerformancePopupReport(formId)) {
    // Name and title are both "frm" plus the form ID; a subclass may replace the title afterwards,
    // as TfrmFHR022 does.
    setObjectName(QStringLiteral("frm") + formId);
    setWindowTitle(QStringLiteral("frm") + formId);
}

TfrmFHR022::TfrmFHR022(QWidget *parent) : PerformancePopup(parent, QStringLiteral("FHR022")) {
    setWindowTitle(QStringLiteral("Indivisual Sales Daily Report"));
}

// Covers the same IDs as kPopups and returns nullptr for any other. The window is created without
// a parent and returned to the caller.
PerformancePopup *NewPerformancePopup(const QString &formId) {
    if (formId == QLatin1String("FHR022"))
        return new TfrmFHR022;
    if (formId == QLatin1String("FHP023"))
        return new TfrmFHP023;
    if (formId == QLatin1String("FHP024"))
        return new TfrmFHP024;
    if (formId == QLatin1String("FHP025"))
        return new TfrmFHP025;
    if (formId == QLatin1String("FHP040"))
        return new TfrmFHP040;
    if (formId == QLatin1String("FHH040"))
        return new TfrmFHH040;
    if (formId == QLatin1String("FHR014"))
        return new TfrmFHR014;
    if (formId == QLatin1String("FHR033_1"))
        return new TfrmFHR033_1;
    if (formId == QLatin1String("FHR033_2"))
        return new TfrmFHR033_2;
    if (formId == QLatin1String("FHR033_3"))
        return new TfrmFHR033_3;
    if (formId == QLatin1String("FIR010"))
        return new TfrmFIR010;
    if (formId == QLatin1String("FIR011"))
        return new TfrmFIR011;
    if (formId == QLatin1String("FIP010"))
        return new TfrmFIP010;
    return nullptr;
}

} // namespace reports
