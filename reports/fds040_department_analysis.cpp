/*
 * Builds the monthly department analysis from one table of amount columns, which drives the
 * generated SQL, the grid columns, the print columns and the code parameters, so all of them line
 * up by table index. Each outlet code list is read from the site settings once, when the screen is
 * made. That one shared set of lists feeds the SQL builder, the search's bind hook and bindCodes,
 * so the number of placeholders written into the SQL matches the values bound. The print form
 * reruns the screen's SQL with its dates and codes and copies the grid's footer into its summary
 * band.
 */
#include "reports/fds040_department_analysis.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/module_routines.h"
#include "app/site_settings.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "reports/sales_report_support.h"

#include <QAction>
#include <QPushButton>

namespace reports {

namespace fds040_detail {

using namespace platform::cols;
using platform::FooterKind;
namespace ss = sales_support;
using CodeLists = TfrmFDS040::CodeLists;

// One amount column of the analysis: an exclusive column of outlet codes
// (a site code list), the leased outlets, the rest, or a subtotal of
// exclusive columns.
struct AmountColumn {
    const char *field;
    const char *title;
    // Codes, Leased and Rest columns each get their own per-event sum (E.C plus the index);
    // Subtotal columns have none and are added up from their parts.
    enum Kind { Codes, Leased, Rest, Subtotal } kind;
    const char *siteKey = nullptr;   // Codes
    // Parts must name non-Subtotal rows, since only those have an E.C column to add.
    QList<int> parts{};              // Subtotal: indexes of this table
};

// An index here is also the column's CASE value, its C column and its code parameter, so inserting
// a row shifts every later Subtotal part index and the print's column positions.
const QList<AmountColumn> &amountColumns() {
    static const QList<AmountColumn> columns = {
        {"Sale_Amt_1002", "가족호텔", AmountColumn::Codes, app::site::AnalysisFamilyHotel},
        {"Sale_Amt_4053", "사우나", AmountColumn::Codes, app::site::AnalysisSauna},
        {"Sale_Amt_1003", "한울호텔", AmountColumn::Codes, app::site::AnalysisHanulHotel},
        {"Sale_Amt_Room", "객실소계", AmountColumn::Subtotal, nullptr, {0, 1, 2}},
        {"Sale_Amt_1001", "벨타객실", AmountColumn::Codes, app::site::AnalysisBeltaRooms},
        {"sale_amt_eatdrink", "벨타식음", AmountColumn::Codes, app::site::AnalysisBeltaFood},
        {"Sale_Amt_3006", "카페테리아", AmountColumn::Codes, app::site::AnalysisCafeteria},
        {"sale_amt_semina", "세미나", AmountColumn::Codes, app::site::AnalysisSeminar},
        {"sale_amt_belta", "벨타소계", AmountColumn::Subtotal, nullptr, {4, 5, 6, 7}},
        {"sale_amt_lent", "임대식음", AmountColumn::Leased},
        {"Sale_Amt_7001", "입장료", AmountColumn::Codes, app::site::AnalysisAdmission},
        {"Sale_Amt_5002", "곤도라", AmountColumn::Codes, app::site::AnalysisGondola},
        {"Sale_Amt_5001", "리프트", AmountColumn::Codes, app::site::AnalysisLift},
        {"Sale_Amt_GS", "골프/스키학교", AmountColumn::Codes, app::site::AnalysisGolfSkiSchool},
        {"Sale_Amt_leisure", "레져", AmountColumn::Codes, app::site::AnalysisLeisure},
        {"Sale_Amt_Etc", "기타", AmountColumn::Rest},
    };
    return columns;
}

// Names the placeholder of a column's codes: index 4 gives "aCol04" and index 13 gives "aCol13".
QString codeParam(int index) { return QStringLiteral("aCol%1").arg(index, 2, 10, QLatin1Char('0')); }

// The codes of every Codes column, by index of the table (empty for the others).
CodeLists readCodeLists() {
    // One entry per table row, so lists[i] belongs to column i even when that column has no codes.
    CodeLists lists;
    for (const AmountColumn &c : amountColumns())
        lists << (c.kind == AmountColumn::Codes ? app::SiteSettings::codes(c.siteKey) : QStringList());
    return lists;
}

// The analysis: the period's sales of existing contracts per event and
// outlet, each outlet's sales given to the first column whose codes hold
// it, else to the leased column when the outlet is leased, else to the
// rest; then per event, then per staff member and office with the
// contracts' head counts (one per banquet).
QString analysisSql(const CodeLists &codes) {
    const QList<AmountColumn> &cols = amountColumns();
    // The WHENs follow table order, so an outlet in two code lists goes to the earlier column; a
    // code in both the 가족호텔 and 벨타객실 lists lands in column 0.
    QString which = QStringLiteral("CASE");
    int leased = -1, rest = -1;
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].kind == AmountColumn::Codes)
            which += QStringLiteral(" WHEN %1 THEN %2").arg(ss::inCodes(QStringLiteral("S.UPJANG_CODE"), codeParam(i),
                                                                         codes[i].size()))
                         .arg(i);
        else if (cols[i].kind == AmountColumn::Leased)
            leased = i;
        else if (cols[i].kind == AmountColumn::Rest)
            rest = i;
    }
    // After the code tests, an outlet whose DIRECT_MANAGE_YN is 'N' goes to the leased column (9).
    // Anything else goes to the rest column (15), including an outlet missing from JA010MS, whose
    // flag is NULL.
    which += QStringLiteral(" WHEN S.DIRECT_MANAGE_YN = 'N' THEN %1 ELSE %2 END").arg(leased).arg(rest);

    QStringList perEvent, perStaff;
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].kind == AmountColumn::Subtotal) {
            QStringList parts;
            for (int p : cols[i].parts)
                parts << QStringLiteral("E.C%1").arg(p);
            // For example, 객실소계 becomes SUM(E.C0 + E.C1 + E.C2) AS Sale_Amt_Room.
            perStaff << QStringLiteral("SUM(%1) AS %2").arg(parts.join(QStringLiteral(" + ")),
                                                             QLatin1String(cols[i].field));
        } else {
            perEvent << QStringLiteral("SUM(CASE WHEN W.COL = %1 THEN W.AMT ELSE 0 END) AS C%1").arg(i);
            perStaff << QStringLiteral("SUM(E.C%1) AS %2").arg(i).arg(QLatin1String(cols[i].field));
        }
    }
    // The inner join of S to FA010MS keeps only sales of events that have a contract row. E has
    // one row per event, so the second join adds each event's adults and children once, however
    // many outlets it sold in. Grouping on staff number and office code as well keeps two staff
    // members with the same name apart.
    return QStringLiteral(
               "WITH S AS ("
               " SELECT F.EVENT_NO, F.UPJANG_CODE, J.DIRECT_MANAGE_YN, SUM(F.SALE_AMT) AS AMT"
               "   FROM FA040MS F"
               "   JOIN FA010MS A ON A.EVENT_NO = F.EVENT_NO"
               "   LEFT JOIN JA010MS J ON J.UPJANG_CODE = F.UPJANG_CODE"
               "  WHERE F.SALE_DATE BETWEEN :Sale_Date_From AND :Sale_Date_To"
               "  GROUP BY F.EVENT_NO, F.UPJANG_CODE, J.DIRECT_MANAGE_YN),"
               // Each sale's column once: W is read by every amount column
               // of E, which would otherwise work out the codes' CASE again
               // for each of them.
               " W AS MATERIALIZED (SELECT S.EVENT_NO, S.AMT, %1 AS COL FROM S),"
               " E AS (SELECT W.EVENT_NO, SUM(W.AMT) AS TOT, %2 FROM W GROUP BY W.EVENT_NO)"
               " SELECT D.SALES_EMP_NAME AS Sales_Emp_Name, Z.DETAIL_NAME AS Detail_Name,"
               "        SUM(COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0)) AS Admit_Cnt,"
               "        SUM(E.TOT) AS Sale_Amt_Tot, %3"
               "   FROM E"
               "   JOIN FA010MS A ON A.EVENT_NO = E.EVENT_NO"
               "   LEFT JOIN AD010MS D ON D.SALES_EMP_NO = A.EMP_CONTRACT_NO"
               "   LEFT JOIN ZX010MS Z ON Z.HEAD = 'A0020' AND Z.DETAIL = D.COMPANY_CODE"
               "  GROUP BY D.SALES_EMP_NO, D.SALES_EMP_NAME, D.COMPANY_CODE, Z.DETAIL_NAME"
               "  ORDER BY COALESCE(D.SALES_EMP_NAME, ''), COALESCE(D.SALES_EMP_NO, ''),"
               "           COALESCE(Z.DETAIL_NAME, ''), COALESCE(D.COMPANY_CODE, '')")
        .arg(which, perEvent.join(QStringLiteral(", ")), perStaff.join(QStringLiteral(", ")));
}

// Binds every index under its codeParam name, in the same order analysisSql used, including the
// empty lists of the non-Codes columns.
void bindCodeLists(db::Query &q, const CodeLists &codes) {
    for (int i = 0; i < codes.size(); ++i)
        ss::bindCodes(q, codeParam(i), codes[i]);
}

// Grid column indexes: 0 and 1 are the names, 2 is 인원, 3 is 총매출, and the amount columns follow
// from 4 in table order; TfrmFDP040::load reads the footer by these indexes.
QList<platform::GridColumn> gridColumns() {
    QList<platform::GridColumn> out = {
        Text(QStringLiteral("Sales_Emp_Name"), QStringLiteral("직원명"), 70).withFooter(FooterKind::Text,
                                                                                      QStringLiteral("총계")),
        Text(QStringLiteral("Detail_Name"), QStringLiteral("영업소"), 70),
        Integer(QStringLiteral("Admit_Cnt"), QStringLiteral("인원"), 45).withAlign(Qt::AlignRight | Qt::AlignVCenter)
            .withFooter(FooterKind::Sum),
        Money(QStringLiteral("Sale_Amt_Tot"), QStringLiteral("총매출"), 90, FooterKind::Sum),
    };
    for (const AmountColumn &c : amountColumns())
        out << Money(QLatin1String(c.field), QString::fromUtf8(c.title), 80, FooterKind::Sum);
    return out;
}

// bindMore captures the same codes pointer, so each search binds exactly the lists whose sizes
// were written into .sql.
app::list::Declaration analysisDeclaration(const std::shared_ptr<const CodeLists> &codes) {
    return {
        .caption = QStringLiteral("월 부문별 매출분석"),
        .sql = analysisSql(*codes),
        .search = {app::list::DateField(QStringLiteral("Sale_Date_From"), QStringLiteral("* 분석기간")),
                   app::list::DateField(QStringLiteral("Sale_Date_To"), QStringLiteral("∼"))},
        .columns = gridColumns(),
        .excelName = QStringLiteral("FDS040"),
        .landscape = true,
        .printForm = [](app::TfrmFZS010 &screen) -> std::unique_ptr<app::TfrmZZP010> {
            // The static_cast holds because only TfrmFDS040's constructor uses this declaration.
            auto form = std::make_unique<TfrmFDP040>();
            form->load(static_cast<TfrmFDS040 &>(screen));
            return form;
        },
        .bindMore = [codes](db::Query &q) { bindCodeLists(q, *codes); },
    };
}

} // namespace fds040_detail
using namespace fds040_detail;

// The code lists are read here once, so later site setting changes reach only screens made
// afterwards.
TfrmFDS040::TfrmFDS040(QWidget *parent) : TfrmFDS040(parent, std::make_shared<const CodeLists>(readCodeLists())) {}

// The base is built before m_codes, so codes is still whole when analysisDeclaration copies it;
// the move into m_codes comes only afterwards.
TfrmFDS040::TfrmFDS040(QWidget *parent, std::shared_ptr<const CodeLists> codes)
    : TfrmFZS010(parent, analysisDeclaration(codes)), m_codes(std::move(codes)) {
    setObjectName(QStringLiteral("frmFDS040"));
    // The cast relies on a DateField search field being a TwMaskEdit.
    med_From_Date = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("Sale_Date_From")));
    med_To_Date = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("Sale_Date_To")));
    med_From_Date->setObjectName(QStringLiteral("med_From_Date"));
    med_To_Date->setObjectName(QStringLiteral("med_To_Date"));
    RealGrid10->setObjectName(QStringLiteral("RealGrid1"));
    N1 = addHotkey(QStringLiteral("N1"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8), [this] { N1Click(); });
}

void TfrmFDS040::bindCodes(db::Query &q) const { bindCodeLists(q, *m_codes); }

void TfrmFDS040::FormShow() {
    TfrmFZS010::FormShow();
    // The period runs from today to the last day of the month of the database's today.
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(sales_support::lastDayOfMonth(app::DbTodayYmd()));
}

void TfrmFDS040::bbtCancelClick() {
    TfrmFZS010::bbtCancelClick();
    // Clearing the rows and recalculating the footers resets the 총계 totals that the print copies.
    RealGrid10->clearRows();
    RealGrid10->calcFooters();
    med_From_Date->setFocus();
}

void TfrmFDS040::N1Click() {
    // F8 does nothing unless the Cancel button is both enabled and shown, so the hot key follows
    // the button's state.
    if (!bbtCancel->isEnabled() || bbtCancel->isHidden())
        return;
    bbtCancel->click();
}

// Print, after its own guard, opens the same preview as the Preview button.
void TfrmFDS040::bbtPrintClick() {
    TfrmZZS010::bbtPrintClick();
    // The busy cursor lasts until this method returns, covering the query and the preview.
    app::WaitCursor wait;
    makePrintForm()->preview(this);
}

// ---- TfrmFDP040 ----

TfrmFDP040::TfrmFDP040() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFDP040"));
    qrlTitle->text = QStringLiteral("월 부문별 매출분석");
    qrpReport.setFont(Font{QStringLiteral("굴림체"), 7});
    QList<sales_support::PrintColumn> columns = {
        {QStringLiteral("직원명"), QStringLiteral("SALES_EMP_NAME"), 62},
        {QStringLiteral("영업소"), QStringLiteral("DETAIL_NAME"), 56},
        {QStringLiteral("인원"), QStringLiteral("ADMIT_CNT"), 31, Qt::AlignRight},
        {QStringLiteral("총매출"), QStringLiteral("SALE_AMT_TOT"), 56, Qt::AlignRight},
    };
    // A title with a slash ("골프/스키학교") is too wide for its column on one
    // line: it is printed on two, broken after the slash.
    for (const AmountColumn &c : amountColumns())
        columns << sales_support::PrintColumn{QString::fromUtf8(c.title).replace(QLatin1Char('/'), QStringLiteral("/\n")),
                                              QString::fromLatin1(c.field).toUpper(), 51, Qt::AlignRight};
    // starts[i] is the left edge of print column i; the print columns follow the grid's order,
    // which load relies on.
    const QList<int> starts = sales_support::layoutColumns(*this, columns);
    // Columns from 총매출 on get thousands separators; 인원 (index 2) prints as it comes.
    for (int i = 3; i < columns.size(); ++i)
        qrbDetail->element(QStringLiteral("qrdField%1").arg(i))->format = [](const QVariant &v) {
            return sales_support::thousands(v);
        };
    qrbSummary = &qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), px(26));
    qrbSummary->addLine(QStringLiteral("qrsSummaryLine"), {0, 0, px(bandPixels()), 0}, px(1));
    // The caption spans the name and office columns, up to where 인원 starts.
    qrlSumCaption = &qrbSummary->addLabel(QStringLiteral("qrlSumCaption"), {0, px(2), px(starts[2]), px(20)},
                                          QStringLiteral("총  계"), Qt::AlignCenter);
    // Each total label sits half a pixel inside its column and is one pixel narrower; qrlTotals[k]
    // belongs to column k + 2.
    for (int i = 2; i < columns.size(); ++i)
        qrlTotals << &qrbSummary->addLabel(QStringLiteral("qrlTotal%1").arg(i),
                                           {px(starts[i]) + 0.5, px(2), px(columns[i].width) - 1, px(20)}, QString(),
                                           Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmFDP040::load(TfrmFDS040 &screen) {
    ensureCreated();
    const QString from = screen.med_From_Date->value(), to = screen.med_To_Date->value();
    qrlCondition->text = sales_support::dashedDate(from) + QStringLiteral(" 부터 ") + sales_support::dashedDate(to) +
                         QStringLiteral(" 까지");
    db::Query &q = qryQuery();
    // Reusing the screen's SQL text and code lists keeps the print's placeholders and bindings
    // identical to the search's.
    q.setSql(screen.declaration().sql);
    q.setParam(QStringLiteral("Sale_Date_From"), from);
    q.setParam(QStringLiteral("Sale_Date_To"), to);
    screen.bindCodes(q);
    // The summary totals are not summed from these rows: they are copied from the grid's footer,
    // with qrlTotals[i] taking grid column i + 2.
    openQuery();
    // The screen's footer, "인원" to "기타", as the grid shows it.
    for (int i = 0; i < qrlTotals.size(); ++i)
        qrlTotals[i]->text = screen.RealGrid10->footerDisplayText(i + 2);
}

} // namespace reports
