/*
 * Lists the built agency sales of a date range from FE030MS, with agency and outlet names,
 * subtotals by agency and day, and a grand total; it also prints and exports them. The list
 * declaration drives the inherited list screen. After the base search, bbtSearchClick blanks
 * repeated agency and date cells and looks up days that have agency point-of-sale lines but no
 * built sales. Up to five of those days are named in the status. agencyPrint builds TfrmFEP010
 * from the grid as shown, so the blanked cells and formatted values appear in the printout.
 */
#include "customers/fes010_agency_sales.h"

#include "app/common_routines.h"
#include "app/list_declaration.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

namespace customers {

namespace fes010_detail {

namespace cols = platform::cols;

// Agencies in number order (the same on both engines), their days, their outlets.
const char *kAgencySalesSql =
    "SELECT F.AGENT_NAME, A.SALE_DATE, J.UPJANG_NAME, A.SALE_AMT, A.REMARKS "
    "FROM FE030MS A JOIN FE010MS F ON F.AGENT_NO = A.AGENT_NO JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "WHERE A.SALE_DATE BETWEEN :Date_From AND :Date_To ORDER BY A.AGENT_NO, A.SALE_DATE, A.UPJANG_CODE";

// Days of the period with agency point-of-sale lines and nothing built.
const char *kUnbuiltDaysSql =
    "SELECT DISTINCT I.SALE_DATE FROM IA010MS I JOIN FE010MS F ON F.AGENT_NO = I.ACCEPT_MEMBER_NO "
    "WHERE I.LINE_KIND = 'P' AND I.SALE_DATE BETWEEN :Date_From AND :Date_To "
    "AND NOT EXISTS (SELECT 1 FROM FE030MS E WHERE E.SALE_DATE = I.SALE_DATE) ORDER BY 1";

// The print form is filled from RealGrid10 as it stands and from the two search dates, which
// become the printed condition.
std::unique_ptr<app::TfrmZZP010> agencyPrint(app::TfrmFZS010 &screen) {
    auto form = std::make_unique<TfrmFEP010>();
    form->fill(*screen.RealGrid10, screen.searchValue(QStringLiteral("Date_From")).toString(),
               screen.searchValue(QStringLiteral("Date_To")).toString());
    return form;
}

// The rollup levels run outer to inner, agency then day. A 일계 row therefore closes each day within
// an agency, and only SALE_AMT is summed.
app::list::Declaration agencySalesList() {
    return {.caption = QStringLiteral("여행사별 매출 실적 조회"),
            .sql = QString::fromUtf8(kAgencySalesSql),
            .search = {app::list::DateField(QStringLiteral("Date_From"), QStringLiteral("* 매출일자")),
                       app::list::DateField(QStringLiteral("Date_To"), QStringLiteral("~"))},
            .columns = {cols::Text("AGENT_NAME", QStringLiteral("여행사"), 160),
                        cols::Date("SALE_DATE", QStringLiteral("일자"), 90),
                        cols::Text("UPJANG_NAME", QStringLiteral("영업장"), 150).withAlign(Qt::AlignCenter),
                        cols::Money("SALE_AMT", QStringLiteral("매출액"), 120),
                        cols::Text("REMARKS", QStringLiteral("비고"), 260)},
            .excelName = QStringLiteral("FES010"),
            .printForm = agencyPrint,
            .rollup = {.levels = {{QStringLiteral("AGENT_NAME"), QStringLiteral("여행사계")},
                                  {QStringLiteral("SALE_DATE"), QStringLiteral("일계")}},
                       .grandTotal = QStringLiteral("총계"),
                       .sums = {QStringLiteral("SALE_AMT")}}};
}

// A value of 8 characters gains dashes after the fourth and sixth characters. Any other length,
// empty included, is returned unchanged.
QString dashed(const QString &ymd) {
    return ymd.size() == 8 ? ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6) : ymd;
}

} // namespace fes010_detail

using namespace fes010_detail;

// RealGrid1 is the same grid as the base's RealGrid10. The date edits are found by the names of
// the declaration's search fields, so renaming one there breaks these casts.
TfrmFES010::TfrmFES010(QWidget *parent) : TfrmFZS010(parent, agencySalesList()) {
    setObjectName(QStringLiteral("frmFES010"));
    RealGrid1 = RealGrid10;
    edt_Sale_Date_From = qobject_cast<platform::TwMaskEdit *>(searchWidget(QStringLiteral("Date_From")));
    edt_Sale_Date_To = qobject_cast<platform::TwMaskEdit *>(searchWidget(QStringLiteral("Date_To")));
}

// Both dates are reset to today every time the form is shown.
void TfrmFES010::FormShow() {
    TfrmFZS010::FormShow();
    edt_Sale_Date_From->setValue(app::TodayYmd());
    edt_Sale_Date_To->setValue(app::TodayYmd());
}

// The base search fills the grid first. The blanking compares each row with the previous row's
// original values, not its blanked ones, so runs of any length stay blank. For example, with rows
// (A,d1), (A,d1), (A,d2), (B,d2), row two blanks both cells and row three blanks only the agency.
// Row four keeps both, because the date run restarts with each new agency.
void TfrmFES010::bbtSearchClick() {
    TfrmFZS010::bbtSearchClick();
    // Equal values of 여행사 and 일자 once per run (a day within its agency).
    QString agent, date;
    for (int r = 0; r < RealGrid1->rowCount(); ++r) {
        const QString a = RealGrid1->cell(r, cAgent), d = RealGrid1->cell(r, cDate);
        const bool sameAgent = r > 0 && a == agent;
        const bool sameDate = sameAgent && d == date;
        agent = a;
        date = d;
        if (sameAgent)
            RealGrid1->setCell(r, cAgent, QString());
        if (sameDate)
            RealGrid1->setCell(r, cDate, QString());
    }
    // The raw search values are passed here, so this check covers the same period as the list
    // above it.
    db::Query q(app::Db(), QString::fromUtf8(kUnbuiltDaysSql));
    q.setParam(QStringLiteral("Date_From"), searchValue(QStringLiteral("Date_From")));
    q.setParam(QStringLiteral("Date_To"), searchValue(QStringLiteral("Date_To")));
    QStringList days;
    for (q.open(); !q.eof(); q.next())
        days << dashed(q.str(QStringLiteral("SALE_DATE")));
    if (days.isEmpty())
        return;
    // At most five days are listed. With seven unbuilt days, the first five are shown, followed by
    // " 외 2일".
    const int shown = 5;
    QString text = QStringLiteral("여행사 매출이 집계되지 않은 일자: ") + days.mid(0, shown).join(QStringLiteral(", "));
    if (days.size() > shown)
        text += QStringLiteral(" 외 %1일").arg(days.size() - shown);
    SetStatusMessage(text);
}

// ---- TfrmFEP010 ----

TfrmFEP010::TfrmFEP010() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFEP010"));
    qrlTitle->text = QStringLiteral("여행사별 매출실적");
    // Each band's height is passed through px. The column widths are converted the same way, so
    // the header and detail cells line up.
    Band &head = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(22));
    Band &detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), px(18));
    struct Col {
        const char *title, *field;
        double width;
        Qt::Alignment align;
    };
    const Col columns[] = {{"여 행 사", "AGENT_NAME", 160, Qt::AlignLeft}, {"일 자", "SALE_DATE", 90, Qt::AlignCenter},
                           {"영업장", "UPJANG_NAME", 150, Qt::AlignCenter}, {"매출액", "SALE_AMT", 110, Qt::AlignRight},
                           {"비 고", "REMARKS", 200, Qt::AlignLeft}};
    // x adds up the converted column widths. Each label and field is inset by half a unit on both
    // sides. The header line runs along the bottom of the header for the total width x.
    double x = 0;
    int i = 0;
    for (const Col &c : columns) {
        const double w = px(c.width);
        head.addLabel(QStringLiteral("qrlHead%1").arg(i), {x + 0.5, 1, w - 1, head.height() - 2},
                      QString::fromUtf8(c.title), Qt::AlignCenter);
        detail.addField(QStringLiteral("qrdField%1").arg(i), {x + 0.5, 0.3, w - 1, detail.height() - 0.6},
                        QString::fromLatin1(c.field), c.align | Qt::AlignVCenter);
        x += w;
        ++i;
    }
    head.addLine(QStringLiteral("qrsHeadLine"), {0, head.height() - 0.3, x, 0});
}

// An 8-character yyyymmdd becomes yyyy년mm월dd일. Any other length is returned as is, so an empty
// date prints empty.
QString TfrmFEP010::spelledDate(const QString &ymd) {
    if (ymd.size() != 8)
        return ymd;
    return QStringLiteral("%1년%2월%3일").arg(ymd.left(4), ymd.mid(4, 2), ymd.mid(6, 2));
}

// cdsQuery is replaced on every fill. Each cell is copied as the grid's display text, so the
// report shows the same formatting and blank repeats as the screen. ensureCreated runs first so
// that qrlCondition exists.
void TfrmFEP010::fill(const platform::Grid &grid, const QString &dateFrom, const QString &dateTo) {
    ensureCreated();
    qrlCondition->text =
        QStringLiteral("매출일자 : ") + spelledDate(dateFrom) + QStringLiteral(" ~ ") + spelledDate(dateTo);
    cdsQuery = platform::print::DataTable({QStringLiteral("AGENT_NAME"), QStringLiteral("SALE_DATE"),
                                           QStringLiteral("UPJANG_NAME"), QStringLiteral("SALE_AMT"),
                                           QStringLiteral("REMARKS")});
    for (int r = 0; r < grid.rowCount(); ++r) {
        QVariantList row;
        // Only the first five grid columns are copied, in the order of the declaration and the
        // DataTable names.
        for (int c = 0; c < 5; ++c)
            row << platform::cellfmt::displayText(grid.column(c), grid.cell(r, c));
        cdsQuery.addRow(row);
    }
    qrpReport.setData(&cdsQuery);
}

} // namespace customers
