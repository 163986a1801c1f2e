/*
 * Builds the printed list of planned groups from a TfrmFAS010 screen. The constructor lays out a
 * two-line column header, two-line detail fields and a summary band from printColumns. load then
 * writes the search conditions, fetches each event's O/X mark per team from FA010MS in chunks, and
 * copies every grid row with its formatted amounts into cdsQuery. The summary sums come from the
 * grid footer and are not recomputed, and a note appears when cancelled rows still carry team
 * amounts. load relies on the labels the constructor created by name.
 */
#include "operations/fap010_status_print.h"

#include "app/contract_total.h"
#include "app/running_values.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/fas010_status_list.h"
#include "platform/widgets/edit_widgets.h"

#include "platform/grid/grid.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace operations {

namespace {

using namespace platform::print;

// The teams in print order: code, title, whether a line exists, the kind
// whose planned amount (app/contract_total.h) the team shows.
struct PrintTeam {
    // table is the table that holds a team's lines. func, when not empty, also restricts those
    // FA013MS lines to one FUNC_CODE.
    const char *code, *title, *table, *func;
    app::contract::Kind kind;
};
// This order fixes the TEAM_ column order, the order of each event's marks list, and the pairing
// with kAmountColumns by index.
const PrintTeam kPrintTeams[] = {
    {"10", "객실", "FA011MS", "", app::contract::Kind::Rooms},
    {"20", "골프장", "FA014MS", "", app::contract::Kind::Golf},
    {"30", "식음료", "FA013MS", "1", app::contract::Kind::FoodBeverage},
    {"40", "부대업장", "FA013MS", "2", app::contract::Kind::Ancillary},
    {"50", "스포츠", "FA013MS", "3", app::contract::Kind::Sports},
    {"60", "판촉", "FA012MS", "", app::contract::Kind::Seminar},
};

// The marks "O" / "X" of the listed contracts: a line of the team's kind,
// in any state. The rows themselves are the screen's.
QString marksSql(int events) {
    // One EXISTS test per team gives "O" or "X". With events = 2 the query ends in "WHERE
    // a.EVENT_NO IN (:e0, :e1)", and the event numbers are bound as parameters.
    QString sql = QStringLiteral("SELECT a.EVENT_NO");
    for (const PrintTeam &t : kPrintTeams) {
        const QString where = QStringLiteral("l.EVENT_NO = a.EVENT_NO") +
                              (*t.func ? QStringLiteral(" AND l.FUNC_CODE = '%1'").arg(QLatin1String(t.func)) : QString());
        sql += QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM %1 l WHERE %2) THEN 'O' ELSE 'X' END AS TEAM_%3")
                   .arg(QLatin1String(t.table), where, QLatin1String(t.code));
    }
    // events must be at least 1, since zero would produce "IN ()". load never passes 0 because its
    // chunk loop does not run for an empty grid.
    QStringList params;
    for (int i = 0; i < events; ++i)
        params << QStringLiteral(":e%1").arg(i);
    return sql + QStringLiteral(" FROM FA010MS a WHERE a.EVENT_NO IN (%1)").arg(params.join(QStringLiteral(", ")));
}

// The screen's amount column of each print team (rooms .. seminar).
const int kAmountColumns[] = {TfrmFAS010::cAmtHotel,     TfrmFAS010::cAmtGolf,   TfrmFAS010::cAmtFB,
                              TfrmFAS010::cAmtAddUpjang, TfrmFAS010::cAmtSports, TfrmFAS010::cAmtMarketing};

// The columns: upper title and field over lower title and field, width in form pixels.
struct TwoRow {
    const char *upperTitle, *upperField, *lowerTitle, *lowerField;
    int width;
    int align;
};

// Five fixed columns, six team columns and the total column give 70+76+150+150+40 + 6×76 + 86 =
// 1028 form pixels in all.
QList<TwoRow> printColumns() {
    QList<TwoRow> c = {{"일자", "DATE_FROM_VIEW", "정산일자", "FINISH_VIEW", 70, Qt::AlignCenter},
                       {"연회번호", "EVENT_NO", "단체번호", "MEMBER_NO", 76, Qt::AlignLeft},
                       {"연회명", "EVENT_NAME", "단체명", "MEMBER_NAME", 150, Qt::AlignLeft},
                       {"행사기간", "DATE_TERM", "", "", 150, Qt::AlignCenter},
                       {"인원", "CNT", "", "", 40, Qt::AlignRight}};
    static const char *const marks[] = {"TEAM_10", "TEAM_20", "TEAM_30", "TEAM_40", "TEAM_50", "TEAM_60"};
    static const char *const amounts[] = {"AMT_10", "AMT_20", "AMT_30", "AMT_40", "AMT_50", "AMT_60"};
    // i indexes kPrintTeams, marks and amounts together, so all three must keep six entries in the
    // same order.
    for (int i = 0; i < 6; ++i)
        c << TwoRow{kPrintTeams[i].title, marks[i], "예상금액", amounts[i], 76, Qt::AlignRight};
    c << TwoRow{"합계", "AMT_TOT", "", "", 86, Qt::AlignRight};
    return c;
}

} // namespace

// Header and detail rows are each split into two halves of 17 px, one for the upper field and one
// for the lower.
TfrmFAP010::TfrmFAP010() {
    setObjectName(QStringLiteral("qrpFAP010"));
    qrlTitle->text = QStringLiteral("예정 단체 현황");
    qrbColumnHeader->setHeight(px(40));
    qrbDetail->setHeight(px(34));
    // The sums' line, and under it the note on cancelled contracts.
    Band &summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), px(40));
    // The sums take the top 22 px of the 40-px summary band, and the note fills the rest: 40 − 22
    // − 0.5 = 17.5 px.
    const double sumsHeight = px(22);
    const double half = px(17);
    double x = 0;
    int i = 0;
    int totalAt = 0;
    // x advances by each column's width. The 0.5 px inset and the width minus 1 keep neighbouring
    // boxes from touching.
    for (const TwoRow &c : printColumns()) {
        const double w = px(c.width);
        const auto align = Qt::Alignment(c.align) | Qt::AlignVCenter;
        qrbColumnHeader->addLabel(QStringLiteral("qrlHeadUp%1").arg(i), {x + 0.5, 1, w - 1, half}, QString::fromUtf8(c.upperTitle),
                                  Qt::AlignCenter);
        // A value wider than its column is set smaller, then cut with "…".
        qrbDetail->addField(QStringLiteral("qrdUp%1").arg(i), {x + 0.5, 0.3, w - 1, half - 0.6},
                            QString::fromLatin1(c.upperField), *c.lowerField ? align : (Qt::Alignment(c.align) | Qt::AlignVCenter))
            .fitWidth = true;
        // Only columns with a lower field get a second header label and field. The term, count and
        // total columns keep just their upper half.
        if (*c.lowerField) {
            qrbColumnHeader->addLabel(QStringLiteral("qrlHeadDown%1").arg(i), {x + 0.5, 1 + half, w - 1, half},
                                      QString::fromUtf8(c.lowerTitle), Qt::AlignCenter);
            qrbDetail->addField(QStringLiteral("qrdDown%1").arg(i), {x + 0.5, half, w - 1, half - 0.6},
                                QString::fromLatin1(c.lowerField), align)
                .fitWidth = true;
        }
        // The summary: "계" under the names, the sums under the amounts.
        const QString field = QString::fromLatin1(*c.lowerField && QByteArray(c.lowerField).startsWith("AMT_") ? c.lowerField
                                                                                                                 : c.upperField);
        // Column 2 is the event name column, under which the sums' title sits.
        if (i == 2)
            summary.addLabel(QStringLiteral("qrlSumTitle"), {x + 0.5, 0.5, w - 1, sumsHeight - 1},
                             QStringLiteral("계"), Qt::AlignCenter);
        // Sum labels are named after their field, which is how load finds them by name: six team
        // sums plus qrlSum_AMT_TOT.
        if (field.startsWith(QLatin1String("AMT_")))
            summary.addLabel(QStringLiteral("qrlSum_") + field, {x + 0.5, 0.5, w - 1, sumsHeight - 1}, QString(),
                             Qt::AlignRight | Qt::AlignVCenter);
        x += w;
        ++i;
        totalAt = int(x);
    }
    Q_UNUSED(totalAt);
    // The note spans the full printed width x that the loop accumulated.
    summary.addLabel(QStringLiteral("qrlCancelledNote"), {0.5, sumsHeight, x - 1, summary.height() - sumsHeight - 0.5},
                     QString(), Qt::AlignLeft | Qt::AlignVCenter);
    // Each record's rule under its second line.
    qrsDetailLine->rect = QRectF(0, qrbDetail->height() - px(1), qrsDetailLine->rect.width(), px(1));
}

// ensureCreated runs first so that the labels and fields set up in the constructor exist before
// their texts are set.
void TfrmFAP010::load(const TfrmFAS010 &screen) {
    ensureCreated();
    const QString from = screen.med_Event_From_Date->value(), to = screen.med_Event_To_Date->value();
    // A period is printed only when at least one weekday label beside the date fields has text;
    // otherwise the condition reads as the whole period.
    QString condition = (!screen.lbl_From_Week->text().isEmpty() || !screen.lbl_To_Week->text().isEmpty())
                            ? QStringLiteral("기간 : %1 ~ %2").arg(DashedDate(from), DashedDate(to))
                            : QStringLiteral("기간 : 전체");
    if (!screen.wlb_Member_No->text().isEmpty())
        condition += QStringLiteral("      단체 : ") + screen.wlb_Member_No->text();
    if (!screen.wlbl_Contract_Emp->text().isEmpty())
        condition += QStringLiteral("      담당자 : ") + screen.wlbl_Contract_Emp->text();
    const QString acceptFrom = screen.med_Accept_From_Date->value(), acceptTo = screen.med_Accept_To_Date->value();
    if (!acceptFrom.isEmpty() || !acceptTo.isEmpty())
        condition += QStringLiteral("      입력일자 : %1 ~ %2").arg(DashedDate(acceptFrom), DashedDate(acceptTo));
    // The radio button the list was searched with names what it lists.
    for (int i = 0; i < screen.rdo_Condition.size(); ++i)
        if (screen.rdo_Condition[i]->isChecked())
            condition += QStringLiteral("      검색조건 : ") +
                         (i == 0 ? QStringLiteral("취소건만") : screen.rdo_Condition[i]->text());
    if (screen.chk_Coupon->isChecked())
        condition += QStringLiteral("      쿠폰건만");
    qrlCondition->text = condition;

    // The rows the screen lists, in its order, with its amounts (its
    // filters and the cancelled contract's 합계 0 included).
    const platform::Grid *grid = screen.RealGrid10;
    const int rows = grid->rowCount();
    QHash<QString, QStringList> marks;
    // Chunks bound the number of bind parameters per query: 450 rows give queries of 200, 200 and
    // 50 events.
    constexpr int kChunk = 200;
    for (int first = 0; first < rows; first += kChunk) {
        const int n = std::min(kChunk, rows - first);
        db::Query q(app::Db(), marksSql(n));
        for (int i = 0; i < n; ++i)
            q.setParam(QStringLiteral("e%1").arg(i), grid->cell(first + i, TfrmFAS010::cEventNo));
        for (q.open(); !q.eof(); q.next()) {
            QStringList m;
            for (const PrintTeam &t : kPrintTeams)
                m << q.str(QStringLiteral("TEAM_") + QLatin1String(t.code));
            // Marks are keyed by event number, so duplicate numbers in the grid share one entry.
            marks.insert(q.str(QStringLiteral("EVENT_NO")), m);
        }
    }
    QStringList fields = {QStringLiteral("DATE_FROM_VIEW"), QStringLiteral("FINISH_VIEW"), QStringLiteral("EVENT_NO"),
                          QStringLiteral("MEMBER_NO"),      QStringLiteral("EVENT_NAME"),  QStringLiteral("MEMBER_NAME"),
                          QStringLiteral("DATE_TERM"),      QStringLiteral("CNT")};
    for (const PrintTeam &t : kPrintTeams)
        fields << QStringLiteral("TEAM_") + QLatin1String(t.code) << QStringLiteral("AMT_") + QLatin1String(t.code);
    fields << QStringLiteral("AMT_TOT");
    // The field order here must match the order in which each row's values are appended below.
    cdsQuery = DataTable(fields);
    // Amounts are stored as integer text and printed with thousands separators; text that is not a
    // number becomes 0 through toLongLong.
    const auto amountText = [](const QString &stored) { return ThousandsText(stored.toLongLong()); };
    int cancelledWithAmounts = 0;
    for (int r = 0; r < rows; ++r) {
        const QString eventNo = grid->cell(r, TfrmFAS010::cEventNo);
        // Counts cancelled rows that still hold a non-zero amount in any team column.
        if (grid->cell(r, TfrmFAS010::cDataState) == QStringLiteral("취소") &&
            std::any_of(std::begin(kAmountColumns), std::end(kAmountColumns),
                        [&](int c) { return grid->cell(r, c).toLongLong() != 0; }))
            ++cancelledWithAmounts;
        // An event missing from the query result gets six "X" marks.
        const QStringList m = marks.value(eventNo, QStringList(6, QStringLiteral("X")));
        QVariantList row;
        row << DashedDate(grid->cell(r, TfrmFAS010::cDateFrom)) << DashedDate(grid->cell(r, TfrmFAS010::cFinishDate))
            << eventNo << grid->cell(r, TfrmFAS010::cMemberNo) << grid->cell(r, TfrmFAS010::cEventName)
            << grid->cell(r, TfrmFAS010::cMemberName) << grid->cell(r, TfrmFAS010::cTerm)
            << grid->cell(r, TfrmFAS010::cCount);
        for (int i = 0; i < 6; ++i)
            row << m.value(i) << amountText(grid->cell(r, kAmountColumns[i]));
        row << amountText(grid->cell(r, TfrmFAS010::cTotal));
        cdsQuery.addRow(row);
    }
    // The summary is the screen's footer.
    for (int i = 0; i < 6; ++i)
        qrpReport.element(QStringLiteral("qrlSum_AMT_") + QLatin1String(kPrintTeams[i].code))->text =
            amountText(grid->footerText(kAmountColumns[i]));
    qrpReport.element(QStringLiteral("qrlSum_AMT_TOT"))->text = amountText(grid->footerText(TfrmFAS010::cTotal));
    // A cancelled contract keeps its teams' planned amounts and has 합계 0:
    // the teams' sums and 합계 differ by them, and the print says so.
    qrpReport.element(QStringLiteral("qrlCancelledNote"))->text =
        cancelledWithAmounts == 0
            ? QString()
            : QStringLiteral("※ 취소건 %1건: 예상금액은 팀별 금액에 들어 있고 합계(0)에는 들어 있지 않습니다.")
                  .arg(cancelledWithAmounts);
    // The report's fields read cdsQuery's columns by the names given in fields.
    qrpReport.setData(&cdsQuery);
}

} // namespace operations
