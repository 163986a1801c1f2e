/*
 * Shows a booking board for one outlet: a grid with a row per outlet and day and 24 hour columns
 * holding how many in-use FA013MS lines of uncancelled contracts start in that hour. Clicking an
 * hour cell lists the lines it counted in a lower grid with a person-count total, and two buttons
 * open report windows for the chosen cell or for the whole range. FormShow fills the outlet types
 * kept by the site settings and sets both dates to today. A type change clears the code, and a
 * code change refreshes the name label that the search requires. Site settings can count one
 * outlet's lines on another's row. Search and click both build the same SQL expression for this
 * and bind it the same way.
 */
#include "operations/fas040_booking_board.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/site_settings.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/far040_board_reports.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace operations {

namespace {

using namespace platform::cols;

// The outlets counted on another's row ("from:to" pairs of the site list).
QList<QPair<QString, QString>> mergedOutlets() {
    // Each entry must be exactly one "from:to" pair with both sides non-blank after trimming. For
    // example, "A1:A2" gives (A1, A2), while "A1" and "A1:A2:A3" are dropped.
    QList<QPair<QString, QString>> out;
    for (const QString &pair : app::SiteSettings::codes(app::site::OutletBoardMergedOutlets)) {
        const QStringList p = pair.split(QLatin1Char(':'));
        if (p.size() == 2 && !p[0].trimmed().isEmpty() && !p[1].trimmed().isEmpty())
            out << qMakePair(p[0].trimmed(), p[1].trimmed());
    }
    return out;
}

// The outlet a line is counted on, as SQL over L.UPJANG_CODE; binds :aMergeFromN/:aMergeToN.
QString countedOutlet(int pairs) {
    // With no pairs this is the plain column. With two pairs it is "CASE WHEN L.UPJANG_CODE =
    // :aMergeFrom0 THEN :aMergeTo0 WHEN L.UPJANG_CODE = :aMergeFrom1 THEN :aMergeTo1 ELSE
    // L.UPJANG_CODE END". The count given here must equal the number of pairs bindMerged binds, so
    // both callers take it from the same list.
    if (pairs == 0)
        return QStringLiteral("L.UPJANG_CODE");
    QString s = QStringLiteral("CASE");
    for (int i = 0; i < pairs; ++i)
        s += QStringLiteral(" WHEN L.UPJANG_CODE = :aMergeFrom%1 THEN :aMergeTo%1").arg(i);
    return s + QStringLiteral(" ELSE L.UPJANG_CODE END");
}

void bindMerged(db::Query &q, const QList<QPair<QString, QString>> &pairs) {
    // The index in each parameter name matches the WHEN clause of countedOutlet built with the
    // same index.
    for (int i = 0; i < pairs.size(); ++i)
        q.setParam(QStringLiteral("aMergeFrom%1").arg(i), pairs[i].first)
            .setParam(QStringLiteral("aMergeTo%1").arg(i), pairs[i].second);
}

// The lines of the board: in use, of contracts not cancelled, of the kind.
QString lineConditions(const QString &outlet) {
    // A null :upjang_code would take every outlet. Otherwise a line qualifies when it is at the
    // chosen outlet or is counted on it, so choosing a merge target also brings in the lines of
    // the outlets merged into it.
    return QStringLiteral("L.STATUS_CODE = 'Y' AND L.FUNC_CODE = :func_code "
                          "AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
                          "AND (:upjang_code IS NULL OR L.UPJANG_CODE = :upjang_code OR %1 = :upjang_code) ")
        .arg(outlet);
}

// Entry 0 is used for the first type in the combo, or when none is chosen, and binds no :param.
// Entry 1 binds :param to the chosen type.
const char *kTypeLookup[] = {
    // The first type: directly managed food and beverage outlets.
    "SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL "
    "UNION ALL SELECT 1, UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_TYPE = '30' AND DIRECT_MANAGE_YN = 'Y' "
    "AND USE_YN = 'Y' AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0",
    // The others: the outlets in use of the type (:param).
    "SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL "
    "UNION ALL SELECT 1, UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_TYPE = :param "
    "AND USE_YN = 'Y' AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0",
};

// The unmasked value of a date edit, as bound to the date parameters.
QString maskValue(QLineEdit *e) { return static_cast<platform::TwMaskEdit *>(e)->value(); }

} // namespace

QColor HourBandColor(int hour) {
    // The colours as stored: blue, green, red bytes.
    const auto bgr = [](unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); };
    // The bands are hours 0–6, 7–12, 13–18 and 19–23, and each hour column takes the colour of its
    // band.
    if (hour <= 6)
        return bgr(0xBFDDD6);
    if (hour <= 12)
        return bgr(0xDB99C7);
    if (hour <= 18)
        return bgr(0xBF9B9F);
    return bgr(0xDBC6C1);
}

TfrmFAS040::TfrmFAS040(QWidget *parent) : TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFAS040"));
    setWindowTitle(QStringLiteral("업장 예약현황 조회"));
    // The board only reads, so saving is hidden.
    bbtSave->hide();

    cmb_Upjang_Type = new platform::TwCombo;
    cmb_Upjang_Type->setObjectName(QStringLiteral("cmb_Upjang_Type"));
    cmb_Upjang_Type->setMinimumWidth(150);
    wedt_Upjang_Code = new platform::TwEdit;
    wedt_Upjang_Code->setObjectName(QStringLiteral("wedt_Upjang_Code"));
    wedt_Upjang_Code->setFixedWidth(60);
    bbt_Upjang_Code = app::lookupButton(QStringLiteral("bbt_Upjang_Code"));
    wlbl_Upjang_Code = new platform::TwLabel;
    wlbl_Upjang_Code->setObjectName(QStringLiteral("wlbl_Upjang_Code"));
    wlbl_Upjang_Code->setMinimumWidth(120);
    med_From_Date = MakeDateEdit("med_From_Date");
    med_To_Date = MakeDateEdit("med_To_Date");
    addSearchField(cmb_Upjang_Type);
    addSearchField(new QLabel(QStringLiteral("* 영업장")));
    addSearchField(wedt_Upjang_Code);
    addSearchField(bbt_Upjang_Code);
    addSearchField(wlbl_Upjang_Code);
    addSearchField(new QLabel(QStringLiteral("연회일자")));
    addSearchField(med_From_Date);
    addSearchField(new QLabel(QStringLiteral("∼")));
    addSearchField(med_To_Date);

    bbtPreview = new QPushButton(QStringLiteral("미리보기"));
    bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
    bbtTotalView = new QPushButton(QStringLiteral("전체보기"));
    bbtTotalView->setObjectName(QStringLiteral("bbtTotalView"));
    insertButtonBefore(bbtCancel, bbtPreview);
    insertButtonBefore(bbtCancel, bbtTotalView);
    // Each click, change and key handler goes through runHandler, so this screen's handlers are
    // all invoked the same way.
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
    bindButton(bbtTotalView, [this] { bbtTotalViewClick(); });
    bindButton(bbt_Upjang_Code, [this] { bbt_Upjang_CodeClick(); });
    // Clearing the code re-runs the name lookup whenever the text actually changes, so a code of
    // the previous type cannot stay resolved.
    connect(cmb_Upjang_Type, &QComboBox::currentIndexChanged, this,
            [this] { runHandler([this] { cmb_Upjang_TypeChange(); }); });
    connect(wedt_Upjang_Code, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { wedt_Upjang_CodeChange(); }); });
    wedt_Upjang_Code->installEventFilter(this);

    rgr_Main = new platform::Grid;
    rgr_Main->setObjectName(QStringLiteral("rgr_Main"));
    // The three leading columns hold the outlet code, the outlet name and the day, in the order
    // the search builds each row. Hour h then sits at the hour columns' start plus h.
    QList<platform::GridColumn> columns = {Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드")).withHidden(),
                                           Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명")).withHidden(),
                                           Date(QStringLiteral("START_DATE"), QStringLiteral("일자"), 85)};
    for (int h = 0; h < 24; ++h) {
        // Titles are two-digit hours such as "07". The search finds a column by matching this
        // title to SUBSTR(START_TIME, 1, 2), and the click uses it as a START_TIME prefix.
        platform::GridColumn c = Text(QString(), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), 30)
                                     .withAlign(Qt::AlignCenter);
        c.color = HourBandColor(h);
        columns << c;
    }
    rgr_Main->setColumns(columns);
    // The chosen cell is red.
    connect(rgr_Main, &platform::Grid::drawCell, this, [this](int row, int column, platform::CellStyle &style) {
        // This is drawn from the grid's current cell, so rgr_MainClick repaints after every click
        // to move the red mark.
        if (row == rgr_Main->currentRow() && column == rgr_Main->currentColumn())
            style.background = Qt::red;
    });
    connect(rgr_Main, &platform::Grid::cellClicked, this,
            [this](int row, int column) { runHandler([this, row, column] { rgr_MainClick(row, column); }); });

    rgr_Sub = new platform::Grid;
    rgr_Sub->setObjectName(QStringLiteral("rgr_Sub"));
    platform::GridOptions opts;
    opts.rowSelect = true;
    rgr_Sub->setOptions(opts);
    // The sum footer on PERSON_CNT totals the lines of the clicked cell and needs calcFooters
    // after each reload or clear.
    rgr_Sub->setColumns({Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 85),
                         Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 160),
                         Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 85),
                         Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 140),
                         Text(QStringLiteral("MENU_NAME"), QStringLiteral("메뉴"), 140),
                         Integer(QStringLiteral("PERSON_CNT"), QStringLiteral("인원"), 50)
                             .withFooter(platform::FooterKind::Sum),
                         Text(QStringLiteral("CONTRACT_NAME"), QStringLiteral("계약직원"), 80),
                         Text(QStringLiteral("FACING_NAME"), QStringLiteral("대응직원"), 80),
                         Text(QStringLiteral("START_TIME"), QStringLiteral("시작시간"), 70)
                             .withFormat(QStringLiteral("99:99"))
                             .withAlign(Qt::AlignCenter)});
    rgr_Sub->setFooterVisible(true);
    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(rgr_Main);
    split->addWidget(rgr_Sub);
    layout->addWidget(split);
}

// The type is the first two characters of the combo text, for example "30 - 식음료" gives "30".
QString TfrmFAS040::outletType() const { return cmb_Upjang_Type->currentText().left(2); }

// Types 30, 40 and 50 map to line kinds 1, 2 and 3, and any other type gives an empty code.
QString TfrmFAS040::funcCode() const {
    // The line kind from the outlet type itself, whatever order the types come in.
    const QString t = outletType();
    if (t == QLatin1String("30"))
        return QStringLiteral("1");
    if (t == QLatin1String("40"))
        return QStringLiteral("2");
    if (t == QLatin1String("50"))
        return QStringLiteral("3");
    return QString();
}

void TfrmFAS040::FormShow() {
    TfrmFZI010::FormShow();
    const QStringList kept = app::SiteSettings::codes(app::site::OutletBoardTypes);
    // Signals are blocked while the combo is refilled, so filling it does not run
    // cmb_Upjang_TypeChange for each added item.
    cmb_Upjang_Type->blockSignals(true);
    cmb_Upjang_Type->clear();
    db::Query q(app::Db(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0003' "
                                          "AND DETAIL IS NOT NULL AND TRIM(DETAIL) <> '' ORDER BY SORT_SEQ, DETAIL"));
    for (q.open(); !q.eof(); q.next()) {
        const QString d = q.str(QStringLiteral("DETAIL"));
        QString text = d + QStringLiteral(" - ") + q.str(QStringLiteral("DETAIL_NAME"));
        // Types 30 and 60 get fixed texts in place of their stored names. The kept list is then
        // matched on the first two characters, so those texts still carry the type code.
        if (d == QLatin1String("30"))
            text = QStringLiteral("30 - 식음료");
        else if (d == QLatin1String("60"))
            text = QStringLiteral("60 - 세미나실 및 야외시설");
        if (kept.contains(text.left(2)))
            cmb_Upjang_Type->addItem(text);
    }
    // The first kept type is selected, or none when no stored type is kept.
    cmb_Upjang_Type->setCurrentIndex(cmb_Upjang_Type->count() > 0 ? 0 : -1);
    cmb_Upjang_Type->blockSignals(false);
    static_cast<platform::TwMaskEdit *>(med_From_Date)->setValue(app::TodayYmd());
    static_cast<platform::TwMaskEdit *>(med_To_Date)->setValue(app::TodayYmd());
}

void TfrmFAS040::cmb_Upjang_TypeChange() { wedt_Upjang_Code->clear(); }

void TfrmFAS040::bbt_Upjang_CodeClick() {
    QString code = wedt_Upjang_Code->text().trimmed();
    QString name;
    // An index of 0 or less means the first combo entry or no selection, which uses the fixed
    // type-30 directly managed query with no :param.
    const bool first = cmb_Upjang_Type->currentIndex() <= 0;
    app::OpenLookup(QStringLiteral("영업장"), QString::fromUtf8(kTypeLookup[first ? 0 : 1]), code, name,
                    first ? QString() : outletType());
    // The lookup fills the code when one is picked. The typed text stays only when it comes back
    // empty.
    if (!code.isEmpty())
        wedt_Upjang_Code->setText(code);
    wedt_Upjang_Code->setFocus();
}

void TfrmFAS040::wedt_Upjang_CodeChange() {
    // An unknown code leaves this label empty, and bbtSearchClick refuses the search on that.
    app::LookupNameToLabel(wlbl_Upjang_Code,
                           QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                           wedt_Upjang_Code->text().trimmed());
}

bool TfrmFAS040::eventFilter(QObject *watched, QEvent *event) {
    // F1 in the code field opens the lookup and consumes the key, so the field never sees it.
    if (watched == wedt_Upjang_Code && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        runHandler([this] { bbt_Upjang_CodeClick(); });
        return true;
    }
    return TfrmFZI010::eventFilter(watched, event);
}

void TfrmFAS040::bbtSearchClick() {
    if (wlbl_Upjang_Code->text().isEmpty()) {
        app::InfoBox(QStringLiteral("영업장 코드는 필수입력 사항 입니다"));
        wedt_Upjang_Code->setFocus();
        return;
    }
    TfrmFZI010::bbtSearchClick();
    // The outlet expression appears twice in the statement, in the select list and in the GROUP
    // BY, and bindMerged binds each pair once by name.
    const auto pairs = mergedOutlets();
    const QString outlet = countedOutlet(int(pairs.size()));
    // One grouped query: outlet (as counted), day, hour and the count.
    db::Query q(app::Db(),
                QStringLiteral("SELECT B.UPJANG, J.UPJANG_NAME, B.START_DATE, B.HH, B.CNT "
                               "  FROM (SELECT %1 AS UPJANG, L.START_DATE, SUBSTR(L.START_TIME, 1, 2) AS HH, "
                               "               COUNT(*) AS CNT "
                               "          FROM FA013MS L JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO "
                               "         WHERE %2 "
                               "           AND (:from_date IS NULL OR L.START_DATE >= :from_date) "
                               "           AND (:to_date IS NULL OR L.START_DATE <= :to_date) "
                               "         GROUP BY %1, L.START_DATE, SUBSTR(L.START_TIME, 1, 2)) B "
                               "  LEFT JOIN JA010MS J ON J.UPJANG_CODE = B.UPJANG "
                               " ORDER BY B.UPJANG, B.START_DATE, B.HH")
                    .arg(outlet, lineConditions(outlet)));
    bindMerged(q, pairs);
    q.setParam(QStringLiteral("func_code"), funcCode())
        .setParam(QStringLiteral("upjang_code"), wedt_Upjang_Code->text().trimmed())
        .setParam(QStringLiteral("from_date"), maskValue(med_From_Date))
        .setParam(QStringLiteral("to_date"), maskValue(med_To_Date));
    rgr_Main->clearRows();
    rgr_Sub->clearRows();
    // Rows come ordered by outlet, day and hour, so each grid row is built up until the outlet or
    // the day changes. For example, (A, D1, 09, 2), (A, D1, 14, 1) and (A, D2, 09, 3) give two
    // rows, with D1 holding 2 at 09 and 1 at 14.
    rgr_Main->beginLoad();
    QStringList row;
    const auto flush = [this, &row] {
        if (!row.isEmpty())
            rgr_Main->addRow(row);
        row.clear();
    };
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.str(QStringLiteral("UPJANG"));
        const QString day = q.str(QStringLiteral("START_DATE"));
        if (row.isEmpty() || row[0] != code || row[2] != day) {
            flush();
            // The list mirrors the grid's columns: code, name and day at 0–2, then 24 empty hour
            // cells, so a grid column index is also an index into it.
            row = QStringList{code, q.str(QStringLiteral("UPJANG_NAME")), day};
            for (int h = 0; h < 24; ++h)
                row << QString();
        }
        const int column = rgr_Main->columnByTitle(q.str(QStringLiteral("HH")));
        // Only hour columns take a count, so an hour that matches no hour title is left out of the
        // row.
        if (column >= m_firstHour)
            row[column] = QString::number(q.int64(QStringLiteral("CNT")));
    }
    // The last row built is added only here, after the loop.
    flush();
    rgr_Main->endLoad();
    // The lower grid was emptied above, so its person total is recomputed to match.
    rgr_Sub->calcFooters();
}

void TfrmFAS040::rgr_MainClick(int row, int column) {
    rgr_Sub->clearRows();
    // Clicks outside the rows or on the three leading columns only clear the lower grid.
    if (row >= 0 && row < rgr_Main->rowCount() && column >= m_firstHour) {
        const auto pairs = mergedOutlets();
        const QString outlet = countedOutlet(int(pairs.size()));
        // The lines the cell counted, with both staff names where there are any.
        db::Query q(app::Db(),
                    QStringLiteral("SELECT L.EVENT_NO, A.EVENT_NAME, A.MEMBER_NO, M.MEMBER_NAME, N.MENU_NAME, "
                                   "       L.PERSON_CNT, C1.SALES_EMP_NAME AS CONTRACT_NAME, "
                                   "       C2.SALES_EMP_NAME AS FACING_NAME, L.START_TIME, L.U_DATE "
                                   "  FROM FA013MS L JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO "
                                   "  LEFT JOIN BA040MS M ON M.MEMBER_NO = A.MEMBER_NO "
                                   "  LEFT JOIN (SELECT UPJANG_CODE, MENU_CODE, MIN(MENU_NAME) AS MENU_NAME "
                                   "               FROM JB010MS GROUP BY UPJANG_CODE, MENU_CODE) N "
                                   "         ON N.UPJANG_CODE = L.UPJANG_CODE AND N.MENU_CODE = L.MENU_CODE "
                                   "  LEFT JOIN AD010MS C1 ON C1.SALES_EMP_NO = A.EMP_CONTRACT_NO "
                                   "  LEFT JOIN AD010MS C2 ON C2.SALES_EMP_NO = A.EMP_FACING_NO "
                                   " WHERE %1 AND %2 = :row_outlet AND L.START_DATE = :start_date "
                                   "   AND L.START_TIME LIKE :start_time "
                                   " ORDER BY L.U_DATE, L.EVENT_NO, L.KEY_SEQ")
                        .arg(lineConditions(outlet), outlet));
        bindMerged(q, pairs);
        q.setParam(QStringLiteral("func_code"), funcCode())
            .setParam(QStringLiteral("upjang_code"), wedt_Upjang_Code->text().trimmed())
            .setParam(QStringLiteral("row_outlet"), rgr_Main->cell(row, 0))
            .setParam(QStringLiteral("start_date"), rgr_Main->cell(row, 2))
            .setParam(QStringLiteral("start_time"), rgr_Main->column(column).title + QLatin1Char('%'));
        rgr_Sub->beginLoad();
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (const char *f : {"EVENT_NO", "EVENT_NAME", "MEMBER_NO", "MEMBER_NAME", "MENU_NAME", "PERSON_CNT",
                                  "CONTRACT_NAME", "FACING_NAME", "START_TIME"})
                cells << q.str(QString::fromLatin1(f));
            rgr_Sub->addRow(cells);
        }
        rgr_Sub->endLoad();
    }
    // These run on every click, so an empty lower grid has its total recomputed and the red cell
    // follows the click.
    rgr_Sub->calcFooters();
    rgr_Main->repaintCells();
}

void TfrmFAS040::bbtCancelClick() {
    // Both grids are emptied after the base cancel, and the lower total is recomputed so it no
    // longer shows the old sum.
    TfrmFZI010::bbtCancelClick();
    rgr_Main->clearRows();
    rgr_Sub->clearRows();
    rgr_Sub->calcFooters();
}

void TfrmFAS040::bbtPreviewClick() {
    const int row = rgr_Main->currentRow();
    const int column = rgr_Main->currentColumn();
    // A current cell is needed. The report gets that row's day (column 2) and outlet (column 0)
    // and the title of the current column.
    if (row < 0 || column < 0)
        return;
    // The window is created without a parent and shown at once, separate from this screen.
    auto *viewer = new TfrmFAR040(rgr_Main->cell(row, 2), rgr_Main->cell(row, 0), rgr_Main->column(column).title);
    viewer->show();
}

void TfrmFAS040::bbtTotalViewClick() {
    // The report gets the typed outlet code and both unmasked dates, whether or not a search has
    // run.
    auto *viewer = new TfrmFAR041(wedt_Upjang_Code->text().trimmed(), maskValue(med_From_Date), maskValue(med_To_Date));
    viewer->show();
}

} // namespace operations
