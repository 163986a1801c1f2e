#include "operations/fap010_status_print.h"

#include "app/contract_total.h"
#include "app/running_values.h"
#include "db/db_error.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/fas010_status_list.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>

namespace operations {

namespace {

using namespace platform::print;

// The teams in print order: code, title, whether a line exists, the kind
// whose planned amount (app/contract_total.h) the team shows.
struct PrintTeam {
    const char *code, *title, *table, *func;
    app::contract::Kind kind;
};
const PrintTeam kPrintTeams[] = {
    {"10", "객실", "FA011MS", "", app::contract::Kind::Rooms},
    {"20", "골프장", "FA014MS", "", app::contract::Kind::Golf},
    {"30", "식음료", "FA013MS", "1", app::contract::Kind::FoodBeverage},
    {"40", "부대업장", "FA013MS", "2", app::contract::Kind::Ancillary},
    {"50", "스포츠", "FA013MS", "3", app::contract::Kind::Sports},
    {"60", "판촉", "FA012MS", "", app::contract::Kind::Seminar},
};

QString printSql() {
    QString sql = QStringLiteral("SELECT a.DATE_FROM, a.FINISH_DATE, a.EVENT_NO, a.MEMBER_NO, a.EVENT_NAME, g.MEMBER_NAME, "
                                 "a.DATE_TO, COALESCE(a.ADULT_CNT, 0) + COALESCE(a.CHILD_CNT, 0) AS CNT");
    for (const PrintTeam &t : kPrintTeams) {
        const QString where = QStringLiteral("l.EVENT_NO = a.EVENT_NO") +
                              (*t.func ? QStringLiteral(" AND l.FUNC_CODE = '%1'").arg(QLatin1String(t.func)) : QString());
        sql += QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM %1 l WHERE %2) THEN 'O' ELSE 'X' END AS TEAM_%3"
                              ", %4 AS AMT_%3")
                   .arg(QLatin1String(t.table), where, QLatin1String(t.code),
                        app::contract::kindTotalSql(t.kind, QStringLiteral("a.EVENT_NO")));
    }
    return sql + QStringLiteral(
                     " FROM FA010MS a LEFT JOIN BA040MS g ON g.MEMBER_NO = a.MEMBER_NO "
                     "WHERE (:member_no IS NULL OR a.MEMBER_NO = :member_no) "
                     "AND (:date_from IS NULL OR a.DATE_FROM >= :date_from) AND (:date_to IS NULL OR a.DATE_FROM <= :date_to) "
                     "AND (:accept_date_from IS NULL OR a.ACCEPT_DATE >= :accept_date_from) "
                     "AND (:accept_date_to IS NULL OR a.ACCEPT_DATE <= :accept_date_to) "
                     "ORDER BY a.DATE_FROM, a.EVENT_NO");
}

// The columns: upper title and field over lower title and field, width in form pixels.
struct TwoRow {
    const char *upperTitle, *upperField, *lowerTitle, *lowerField;
    int width;
    int align;
};

QList<TwoRow> printColumns() {
    QList<TwoRow> c = {{"일자", "DATE_FROM_VIEW", "정산일자", "FINISH_VIEW", 70, Qt::AlignCenter},
                       {"연회번호", "EVENT_NO", "단체번호", "MEMBER_NO", 76, Qt::AlignLeft},
                       {"연회명", "EVENT_NAME", "단체명", "MEMBER_NAME", 150, Qt::AlignLeft},
                       {"행사기간", "DATE_TERM", "", "", 150, Qt::AlignCenter},
                       {"인원", "CNT", "", "", 40, Qt::AlignRight}};
    static const char *const marks[] = {"TEAM_10", "TEAM_20", "TEAM_30", "TEAM_40", "TEAM_50", "TEAM_60"};
    static const char *const amounts[] = {"AMT_10", "AMT_20", "AMT_30", "AMT_40", "AMT_50", "AMT_60"};
    for (int i = 0; i < 6; ++i)
        c << TwoRow{kPrintTeams[i].title, marks[i], "예상금액", amounts[i], 76, Qt::AlignRight};
    c << TwoRow{"합계", "AMT_TOT", "", "", 86, Qt::AlignRight};
    return c;
}

} // namespace

TfrmFAP010::TfrmFAP010() {
    setObjectName(QStringLiteral("qrpFAP010"));
    qrlTitle->text = QStringLiteral("예정 단체 현황");
    qrbColumnHeader->setHeight(px(40));
    qrbDetail->setHeight(px(34));
    Band &summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), px(22));
    const double half = px(17);
    double x = 0;
    int i = 0;
    int totalAt = 0;
    for (const TwoRow &c : printColumns()) {
        const double w = px(c.width);
        const auto align = Qt::Alignment(c.align) | Qt::AlignVCenter;
        qrbColumnHeader->addLabel(QStringLiteral("qrlHeadUp%1").arg(i), {x + 0.5, 1, w - 1, half}, QString::fromUtf8(c.upperTitle),
                                  Qt::AlignCenter);
        qrbDetail->addField(QStringLiteral("qrdUp%1").arg(i), {x + 0.5, 0.3, w - 1, half - 0.6},
                            QString::fromLatin1(c.upperField), *c.lowerField ? align : (Qt::Alignment(c.align) | Qt::AlignVCenter));
        if (*c.lowerField) {
            qrbColumnHeader->addLabel(QStringLiteral("qrlHeadDown%1").arg(i), {x + 0.5, 1 + half, w - 1, half},
                                      QString::fromUtf8(c.lowerTitle), Qt::AlignCenter);
            qrbDetail->addField(QStringLiteral("qrdDown%1").arg(i), {x + 0.5, half, w - 1, half - 0.6},
                                QString::fromLatin1(c.lowerField), align);
        }
        // The summary: "계" under the names, the sums under the amounts.
        const QString field = QString::fromLatin1(*c.lowerField && QByteArray(c.lowerField).startsWith("AMT_") ? c.lowerField
                                                                                                                 : c.upperField);
        if (i == 2)
            summary.addLabel(QStringLiteral("qrlSumTitle"), {x + 0.5, 0.5, w - 1, summary.height() - 1},
                             QStringLiteral("계"), Qt::AlignCenter);
        if (field.startsWith(QLatin1String("AMT_")))
            summary.addLabel(QStringLiteral("qrlSum_") + field, {x + 0.5, 0.5, w - 1, summary.height() - 1}, QString(),
                             Qt::AlignRight | Qt::AlignVCenter);
        x += w;
        ++i;
        totalAt = int(x);
    }
    Q_UNUSED(totalAt);
}

void TfrmFAP010::load(const TfrmFAS010 &screen) {
    ensureCreated();
    const QString from = screen.med_Event_From_Date->value(), to = screen.med_Event_To_Date->value();
    QString condition = (!screen.lbl_From_Week->text().isEmpty() || !screen.lbl_To_Week->text().isEmpty())
                            ? QStringLiteral("기간 : %1 ~ %2").arg(DashedDate(from), DashedDate(to))
                            : QStringLiteral("기간 : 전체");
    if (!screen.wlb_Member_No->text().isEmpty())
        condition += QStringLiteral("      단체 : ") + screen.wlb_Member_No->text();
    qrlCondition->text = condition;

    db::Query q(app::Db(), printSql());
    q.setParam(QStringLiteral("member_no"), screen.edt_Member_No->text().trimmed());
    q.setParam(QStringLiteral("date_from"), from);
    q.setParam(QStringLiteral("date_to"), to);
    q.setParam(QStringLiteral("accept_date_from"), screen.med_Accept_From_Date->value());
    q.setParam(QStringLiteral("accept_date_to"), screen.med_Accept_To_Date->value());
    QStringList fields = {QStringLiteral("DATE_FROM_VIEW"), QStringLiteral("FINISH_VIEW"), QStringLiteral("EVENT_NO"),
                          QStringLiteral("MEMBER_NO"),      QStringLiteral("EVENT_NAME"),  QStringLiteral("MEMBER_NAME"),
                          QStringLiteral("DATE_TERM"),      QStringLiteral("CNT")};
    for (const PrintTeam &t : kPrintTeams)
        fields << QStringLiteral("TEAM_") + QLatin1String(t.code) << QStringLiteral("AMT_") + QLatin1String(t.code);
    fields << QStringLiteral("AMT_TOT");
    cdsQuery = DataTable(fields);
    qint64 sums[7] = {};
    const auto add = [](qint64 &into, qint64 v) {
        if (__builtin_add_overflow(into, v, &into))
            throw db::DbError(QStringLiteral("합계가 너무 커서 낼 수 없습니다."));
    };
    for (q.open(); !q.eof(); q.next()) {
        QVariantList row;
        row << DashedDate(q.str(QStringLiteral("DATE_FROM"))) << DashedDate(q.str(QStringLiteral("FINISH_DATE")))
            << q.str(QStringLiteral("EVENT_NO")) << q.str(QStringLiteral("MEMBER_NO")) << q.str(QStringLiteral("EVENT_NAME"))
            << q.str(QStringLiteral("MEMBER_NAME"))
            << DashedDate(q.str(QStringLiteral("DATE_FROM"))) + QStringLiteral("~") + DashedDate(q.str(QStringLiteral("DATE_TO")))
            << q.str(QStringLiteral("CNT"));
        qint64 total = 0;
        for (int i = 0; i < 6; ++i) {
            const QString code = QLatin1String(kPrintTeams[i].code);
            const qint64 amount = q.int64(QStringLiteral("AMT_") + code);
            row << q.str(QStringLiteral("TEAM_") + code) << ThousandsText(amount);
            add(total, amount);
            add(sums[i], amount);
        }
        add(sums[6], total);
        row << ThousandsText(total);
        cdsQuery.addRow(row);
    }
    for (int i = 0; i < 6; ++i)
        qrpReport.element(QStringLiteral("qrlSum_AMT_") + QLatin1String(kPrintTeams[i].code))->text = ThousandsText(sums[i]);
    qrpReport.element(QStringLiteral("qrlSum_AMT_TOT"))->text = ThousandsText(sums[6]);
    qrpReport.setData(&cdsQuery);
}

} // namespace operations
