/*
 * Shows, for each of four lodgings, the rooms that remain per room type over 31 days from one
 * date, with one grid per tab. The lodging table drives everything. The constructor builds each
 * tab's columns from it, and the search builds each query's field list and each row's cells from
 * the same entries in the same order. A tab's grid, its lodging entry and its outlet code
 * therefore share one index. Each count column pairs a CA002VE field with the CA009VE field of the
 * same name plus "0", read back under the alias field + "_2", which decides the brackets.
 */
#include "operations/fas070_remaining_rooms.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/site_settings.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace operations {

namespace {

// One count column: its header, or null to take the next site-defined suite title, and the CA002VE
// field it shows.
struct CountColumn {
    const char *title;
    const char *field;   // of CA002VE; CA009VE's is the same with "0" appended
};

// The layout of one lodging's tab; blankRepeats and exclusiveColumn change both the columns built
// and the cells filled.
struct Lodging {
    const char *tab;
    const char *grid;
    bool blankRepeats;     // a date equal to the row above's is blank
    bool exclusiveColumn;  // "전용구분" after the date
    QList<CountColumn> counts;
};

// The lodgings in tab order; the outlet of each is the site's list.
const QList<Lodging> &lodgings() {
    // Order matters: the constructor binds the grids to rgr_Family, rgr_Hanul, rgr_Blta and
    // rgr_Youth by position, and the search pairs entry t with grid t and with outlet t of the
    // site list.
    static const QList<Lodging> list = {
        {"가족호텔", "rgr_Family", true, true,
         {{"HoeneyMoon", "r_h"}, {"Silver", "r_s"}, {"Gold", "r_g"}, {"Royal", "r_r"},
          {"Pent House", "r_p"}, {"Deluxe", "r_d"}}},
        {"한울호텔", "rgr_Hanul", true, false, {{"NA", "r_na"}, {"NB", "r_nb"}, {"NC", "r_nc"}, {"ND", "r_nd"}}},
        {"벨타호텔", "rgr_Blta", false, false,
         {{"Deluxe", "r_dx"}, {"Twin", "r_tw"}, {"Premier", "r_pr"}, {"Execurive Room", "r_ex"},
          {"Junior Suite", "r_js"}, {nullptr, "r_ms"}, {nullptr, "r_fs"}, {nullptr, "r_gs"}, {nullptr, "r_as"},
          {nullptr, "r_au"}, {nullptr, "r_ts"}, {nullptr, "r_ss"}}},
        {"유스호스텔", "rgr_Youth", true, false, {{"YA", "r_ya"}, {"YB", "r_yb"}, {"YC", "r_yc"}}},
    };
    return list;
}

// Maps the exclusive code to its label: "01" to 일반객실, "02" to 전용객실, anything else to an empty
// cell.
QString exclusiveName(const QString &code) {
    if (code == QLatin1String("01"))
        return QStringLiteral("일반객실");
    if (code == QLatin1String("02"))
        return QStringLiteral("전용객실");
    return QString();
}

// The count shown: in brackets when the second count is zero or less.
QString countText(const QVariant &count, const QVariant &second) {
    // A null count gives an empty text, so a null count with a second count of -1 shows as "[]", 5
    // with 0 shows as "[5]", and 5 with a null second count shows as "5".
    const QString text = count.isNull() ? QString() : QString::number(count.toLongLong());
    if (!second.isNull() && second.toLongLong() <= 0)
        return QLatin1Char('[') + text + QLatin1Char(']');
    return text;
}

} // namespace

bool IsSaturdayText(const QString &dateView) {
    // A date text whose encoding is shorter than nine bytes yields a shorter slice and so never
    // counts as Saturday.
    return platform::cp949::encode(dateView).mid(7, 2) == platform::cp949::encode(QStringLiteral("토"));
}

TfrmFAS070::TfrmFAS070(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("잔여객실현황"),
          .search = {app::list::DateField(QStringLiteral("From_Date"), QStringLiteral("일 자"))},
      }) {
    setObjectName(QStringLiteral("frmFAS070"));
    med_From_Date = searchField(QStringLiteral("From_Date"));
    wlbl_Yoil = addWeekdayLabel(*this, QStringLiteral("From_Date"), true);
    auto *note = new QLabel(QStringLiteral("[ 일자부터 한달간을 조회 합니다 ]"));
    // The note goes right after the weekday label in the search row.
    searchLayout()->insertWidget(searchLayout()->indexOf(wlbl_Yoil) + 1, note);
    bbtExcel->hide();
    bbtPrint->hide();
    bbtPreview->hide();

    // The inherited grid stays hidden; the tab widget takes its place in the main panel.
    RealGrid10->hide();
    pgcMain = new QTabWidget(panMain);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    panMain->layout()->addWidget(pgcMain);
    // Site titles for the count columns that have no title of their own; a shorter list leaves the
    // remaining headers empty, since value() returns an empty string past the end.
    const QStringList suites = app::SiteSettings::codes(app::site::RemainingRoomSuiteTitles);
    m_outlets = app::SiteSettings::codes(app::site::RemainingRoomLodgings);
    for (const Lodging &l : lodgings()) {
        auto *g = new platform::Grid;
        g->setObjectName(QString::fromLatin1(l.grid));
        platform::GridOptions opts;
        opts.rowSelect = true;
        g->setOptions(opts);
        QList<platform::GridColumn> columns;
        const int centre = Qt::AlignCenter;
        columns << platform::cols::Text(QStringLiteral("Use_Date_View"), QStringLiteral("일자"), 90).withAlign(centre);
        if (l.exclusiveColumn)
            columns << platform::cols::Text(QStringLiteral("Exclusive_Code"), QStringLiteral("전용구분"), 80)
                           .withAlign(centre);
        // Restarts for each lodging, so every lodging's untitled columns take titles from the
        // start of the site list.
        int suite = 0;
        for (const CountColumn &c : l.counts) {
            const QString title = c.title ? QString::fromUtf8(c.title) : suites.value(suite++);
            columns << platform::cols::Text(QString::fromLatin1(c.field), title, 80).withAlign(centre);
        }
        g->setColumns(columns);
        // Column 0 of a row whose date text passes the Saturday test is drawn red; the rowCount
        // guard keeps an empty grid from being read.
        connect(g, &platform::Grid::drawCell, g, [g](int row, int column, platform::CellStyle &style) {
            if (column == 0 && g->rowCount() > 0 && IsSaturdayText(g->cell(row, 0)))
                style.foreground = Qt::red;
        });
        pgcMain->addTab(g, QString::fromUtf8(l.tab));
        m_grids << g;
    }
    // Relies on the lodging table having exactly these four entries in this order.
    rgr_Family = m_grids[0];
    rgr_Hanul = m_grids[1];
    rgr_Blta = m_grids[2];
    rgr_Youth = m_grids[3];
}

void TfrmFAS070::FormShow() {
    TfrmFZS010::FormShow();
    static_cast<platform::TwMaskEdit *>(med_From_Date)->setValue(app::TodayYmd());
    // Opens on the fourth tab, the youth hostel.
    pgcMain->setCurrentIndex(3);
}

void TfrmFAS070::bbtSearchClick() {
    TfrmZZS010::bbtSearchClick();
    // The base handler runs first; when it leaves the search button disabled or hidden, no grid is
    // reloaded.
    if (!bbtSearch->isEnabled() || bbtSearch->isHidden())
        return;
    const QString from = static_cast<platform::TwMaskEdit *>(med_From_Date)->value();
    // Only an eight-character date that the database accepts is searched; otherwise the date field
    // takes the focus again.
    if (!app::IsValidDateDb(from) || from.size() != 8) {
        app::ErrorBox(QStringLiteral("일자가 잘못되엇습니다"));
        med_From_Date->setFocus();
        return;
    }
    SetResultMode(true);
    pgcMain->setCurrentIndex(0);
    // BETWEEN includes both ends, so the start date plus 30 days gives 31 days of rows.
    const QString to = app::AddDaysYmd(from, 30);
    app::WaitCursor wait;
    for (int t = 0; t < m_grids.size(); ++t) {
        const Lodging &l = lodgings()[t];
        platform::Grid *g = m_grids[t];
        QStringList fields;
        // For field r_h this yields "A.r_h, B.r_h0 AS r_h_2": the CA002VE count, and the CA009VE
        // count that countText reads back as the second count.
        for (const CountColumn &c : l.counts)
            fields << QStringLiteral("A.%1, B.%1").arg(QString::fromLatin1(c.field)) + QStringLiteral("0 AS %1_2").arg(QString::fromLatin1(c.field));
        db::Query q(app::Db(),
                    QStringLiteral("SELECT A.Use_Date_View, A.Exclusive_Code, %1 FROM CA002VE A "
                                   "JOIN CA009VE B ON B.USE_DATE = A.USE_DATE AND B.SEASON_CODE = A.SEASON_CODE "
                                   "AND B.UPJANG_CODE = A.UPJANG_CODE AND B.Exclusive_Code = A.Exclusive_Code "
                                   "WHERE A.UPJANG_CODE = :aUpjang AND A.USE_DATE BETWEEN :aFrom AND :aTo "
                                   "ORDER BY A.USE_DATE, A.Exclusive_Code, A.SEASON_CODE")
                        .arg(fields.join(QStringLiteral(", "))));
        // A site list shorter than the lodging table gives this tab an empty outlet code.
        q.setParam(QStringLiteral("aUpjang"), m_outlets.value(t));
        q.setParam(QStringLiteral("aFrom"), from);
        q.setParam(QStringLiteral("aTo"), to);
        g->clearRows();
        g->beginLoad();
        QString lastDate, lastExclusive;
        bool first = true;
        for (q.open(); !q.eof(); q.next()) {
            const QString date = q.str(QStringLiteral("Use_Date_View"));
            const QString exclusive = q.str(QStringLiteral("Exclusive_Code"));
            // Compared against the raw date of the row above, not the shown cell, so a blanked
            // date still counts as a repeat for the next row.
            const bool sameDate = !first && date == lastDate;
            QStringList cells;
            cells << (l.blankRepeats && sameDate ? QString() : date);
            // The exclusive label is blanked only when both the date and the exclusive code
            // repeat; a new date always shows it again.
            if (l.exclusiveColumn)
                cells << (sameDate && exclusive == lastExclusive ? QString() : exclusiveName(exclusive));
            for (const CountColumn &c : l.counts) {
                const QString f = QString::fromLatin1(c.field);
                cells << countText(q.value(f), q.value(f + QStringLiteral("_2")));
            }
            g->addRow(cells);
            lastDate = date;
            lastExclusive = exclusive;
            first = false;
        }
        g->endLoad();
    }
}

void TfrmFAS070::bbtCancelClick() {
    // Clears every tab's rows and returns to the first tab, leaving the columns in place.
    TfrmFZS010::bbtCancelClick();
    for (platform::Grid *g : m_grids)
        g->clearRows();
    pgcMain->setCurrentIndex(0);
}

} // namespace operations
