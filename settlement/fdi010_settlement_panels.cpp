/*
 * Builds the settlement screen's two columns of panels, each a titled read-only grid, and fills
 * them from the database. contractPanels and actualPanels give the specs. PanelColumn makes one
 * SettlementPanel per spec, keeps it hidden until relayout finds rows in its grid, and stacks the
 * shown panels over its height, calling sharedHeights when equal shares would cut rows off.
 * fillContractGrids writes each contract kind's lines into the grid at that kind's index and
 * returns their summed amount. fillActualGrids groups outlet payments into one row per sale date
 * and outlet across eight grids, so both fill functions need the grids in the order of their spec
 * list.
 */
#include "settlement/fdi010_settlement_panels.h"

#include "app/contract_total.h"
#include "app/money_rule.h"
#include "db/query.h"
#include "platform/grid/grid.h"

#include <QLabel>
#include <QMap>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace settlement {

namespace cols = platform::cols;
using app::money::addChecked;
namespace fdi010_panels_detail {}
using namespace fdi010_panels_detail;

namespace fdi010_panels_detail {

// Outlet code of 라엘관: fillActualGrids routes its payments to the 라엘관 panel whatever its outlet
// type, and reads its 매출액 from its sales in FA040MS instead of from the payments.
const QString kLaelOutlet = QStringLiteral("7001");

// The amount column of each contract grid is its last one.
QList<platform::GridColumn> itemColumns() {
    // Shared by the food and beverage, ancillary and sports panels, whose one query returns the
    // same fields. UNIT_AMT shows the stored AMT, and the last column receives the line amount
    // that fillContractGrids computes, not a stored field.
    return {cols::Integer("KEY_SEQ", "순번", 30), cols::Date("START_DATE", "일자", 72),
            cols::Text("UPJANG_NAME", "영업장", 85), cols::Text("MENU_NAME", "메뉴", 95),
            cols::Money("UNIT_AMT", "단가", 60), cols::Integer("PERSON_CNT", "수량", 36),
            cols::Money("AMT", "금액", 72)};
}

// nameTitle changes only the heading of the outlet name column. The hidden DIRECT_MANAGE column
// still receives the 직영/임대 text that fillActualGrids writes in fourth place.
QList<platform::GridColumn> actualColumns(const char *nameTitle) {
    return {cols::Date("SALE_DATE", "일자", 72),
            cols::Text("UPJANG_CODE", "코드", 40),
            cols::Text("UPJANG_NAME", nameTitle, 100),
            cols::Text("DIRECT_MANAGE", "임대여부", 50).withHidden(),
            cols::Money("SALE_AMT", "매출액", 80),
            cols::Money("DIRECT_AMT", "현장직불", 75),
            cols::Money("CREDIT_AMT", "단체후불", 75)};
}

QString num(qint64 v) { return QString::number(v); }

// The panels' grids in the order of the specs; a missing grid is an error of
// the caller, never of the data.
platform::Grid *gridAt(const QList<platform::Grid *> &grids, int i) {
    // Throwing instead of returning null stops a fill from writing past a shorter list, e.g.
    // fillActualGrids' eight indexes against six contract grids.
    if (i >= grids.size() || !grids[i])
        throw std::logic_error("settlement panels: grid missing");
    return grids[i];
}

} // namespace fdi010_panels_detail

// The grid list built from these specs is indexed by fillContractGrids with
// static_cast<int>(kind), so this order must follow the kind order.
QList<PanelSpec> contractPanels() {
    return {
        {QStringLiteral("panContractRoom"), QStringLiteral("객실"),
         {cols::Integer("KEY_SEQ", "순번", 30), cols::Text("RSV_NO", "예약번호", 80),
          cols::Text("UPJANG_NAME", "영업장", 90), cols::Date("CHECKIN_DATE", "입실일자", 72),
          cols::Integer("NIGHTS", "박수", 36), cols::Integer("ROOM_CNT", "객실수", 45),
          cols::Money("SALE_AMT", "객실료", 80)}},
        {QStringLiteral("panContractGolf"), QStringLiteral("골프장"),
         {cols::Integer("KEY_SEQ", "순번", 30), cols::Date("COME_DATE", "일자", 72),
          cols::Time("COME_TIME", "티업시간", 60), cols::Text("COURSE_NAME", "코스", 100),
          cols::Integer("PERSON_CNT", "인원", 40), cols::Money("SALE_AMT", "금액", 80)}},
        {QStringLiteral("panContractFood"), QStringLiteral("식음료"), itemColumns()},
        {QStringLiteral("panContractAdd"), QStringLiteral("부대"), itemColumns()},
        {QStringLiteral("panContractSports"), QStringLiteral("스포츠"), itemColumns()},
        {QStringLiteral("panContractSeminar"), QStringLiteral("판촉"),
         {cols::Integer("KEY_SEQ", "순번", 30), cols::Date("START_DATE", "일자", 72),
          cols::Time("START_TIME", "시작", 45), cols::Time("END_TIME", "종료", 45),
          cols::Text("MENU_NAME", "강의장", 100), cols::Integer("PERSON_CNT", "인원", 40),
          cols::Money("SALE_AMT", "금액", 90)}},
    };
}

// The first six follow fillActualGrids' types list ("10" to "60"); 라엘관 and 기타 sit at indexes 6 and
// 7, where that function puts them.
QList<PanelSpec> actualPanels() {
    return {
        {QStringLiteral("panActualRoom"), QStringLiteral("객실"), actualColumns("영업장명")},
        {QStringLiteral("panActualGolf"), QStringLiteral("골프장"), actualColumns("영업장명")},
        {QStringLiteral("panActualFood"), QStringLiteral("식음료"), actualColumns("영업장명")},
        {QStringLiteral("panActualAdd"), QStringLiteral("부대"), actualColumns("영업장명")},
        {QStringLiteral("panActualSports"), QStringLiteral("스포츠"), actualColumns("영업장명")},
        {QStringLiteral("panActualSeminar"), QStringLiteral("판촉"), actualColumns("영업장명")},
        {QStringLiteral("panActualLael"), QStringLiteral("라엘관"), actualColumns("영업장")},
        {QStringLiteral("panActualEtc"), QStringLiteral("기타"), actualColumns("영업장명")},
    };
}

SettlementPanel::SettlementPanel(const PanelSpec &spec, QWidget *parent) : QFrame(parent) {
    setObjectName(spec.objectName);
    setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(this);
    // Tight above and below: six panels of the walk-through's banquet (two
    // room lines, one line of each other kind) show every line at 1024 x 746.
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(0);
    title = new QLabel(spec.title, this);
    // Child names drop the three-letter "pan" prefix of the spec's name, e.g. panActualGolf gives
    // lblActualGolf and grdActualGolf.
    title->setObjectName(QStringLiteral("lbl") + spec.objectName.mid(3));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(title);
    grid = new platform::Grid(this);
    grid->setObjectName(QStringLiteral("grd") + spec.objectName.mid(3));
    platform::GridOptions o;
    o.rowSelect = true;
    grid->setOptions(o);
    QList<platform::GridColumn> columns = spec.columns;
    // Every column is forced read-only here, so a spec need not set it.
    for (auto &c : columns)
        c.readOnly = true;
    grid->setColumns(columns);
    grid->setRowHeight(18);
    grid->setHeaderHeight(18);
    // Stretch 1 gives the grid all the height the title does not take.
    l->addWidget(grid, 1);
}

// The panels' order is both the stacking order and the order grids() returns.
PanelColumn::PanelColumn(const QList<PanelSpec> &specs, QWidget *parent) : QWidget(parent) {
    for (const PanelSpec &s : specs) {
        auto *p = new SettlementPanel(s, this);
        p->hide();
        m_panels << p;
    }
}

QList<platform::Grid *> PanelColumn::grids() const {
    QList<platform::Grid *> out;
    for (auto *p : m_panels)
        out << p->grid;
    return out;
}

// Call after loading the grids: a panel is shown exactly when its grid has at least one row, and
// heights are shared again.
void PanelColumn::relayout() {
    for (auto *p : std::as_const(m_panels))
        p->setHidden(p->grid->rowCount() == 0);
    place();
}

void PanelColumn::clear() {
    for (auto *p : std::as_const(m_panels)) {
        p->grid->clearRows();
        p->hide();
    }
}

void PanelColumn::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    place();
}

// Equal shares are tried first; only when the neediest panel's title, header, frames and rows
// exceed a share are heights set from sharedHeights.
void PanelColumn::place() {
    QList<SettlementPanel *> shown;
    for (auto *p : std::as_const(m_panels))
        if (!p->isHidden())
            shown << p;
    if (shown.isEmpty())
        return;
    const int n = int(shown.size());
    // E.g. a 600-pixel column with three shown panels gives each 200; with qRound the last panel
    // can end a pixel past or short of the bottom.
    const int each = qRound(double(height()) / n);
    for (int i = 0; i < n; ++i)
        shown[i]->setGeometry(0, i * each, width(), each);
    // What each panel needs beside its grid's rows (title, header, frames,
    // a scroll bar), measured with room to spare (a panel squeezed below its
    // contents' minimum would hide part of it), and its rows.
    QList<int> overhead, rows;
    int largest = 0;
    const int rowHeight = shown.first()->grid->rowHeight();
    for (SettlementPanel *p : shown) {
        const QRect at = p->geometry();
        // Stretched to at least the column height before measuring, so the viewport is not
        // squeezed and the difference is fixed overhead; the share geometry is put back right
        // after.
        p->setGeometry(at.x(), at.y(), at.width(), qMax(height(), each));
        overhead << p->height() - p->grid->view()->viewport()->height();
        p->setGeometry(at);
        rows << p->grid->rowCount();
        // Every panel's rows are counted at the first shown panel's row height; the constructor
        // sets 18 on all of them.
        largest = qMax(largest, overhead.last() + rows.last() * rowHeight);
    }
    if (largest <= each)
        return;   // equal shares show every row
    const QList<int> heights = sharedHeights(overhead, rows, rowHeight, height());
    int top = 0;
    for (int i = 0; i < n; ++i) {
        shown[i]->setGeometry(0, top, width(), heights[i]);
        top += heights[i];
    }
}

// Returns one height per panel that sums to total whenever panels exist and rowHeight is positive;
// otherwise all zeros. It only takes numbers, so it can be checked without widgets.
QList<int> sharedHeights(const QList<int> &overhead, const QList<int> &rows, int rowHeight, int total) {
    const int n = int(overhead.size());
    QList<int> out(n, 0);
    if (n == 0 || rowHeight <= 0)
        return out;
    QList<int> shownRows(n, 0);
    int used = 0;
    for (int i = 0; i < n; ++i)
        used += overhead[i] + rows[i] * rowHeight;
    if (used <= total) {
        shownRows = rows;
    } else {
        // Each panel its first row, then one row at a time to the panel that
        // shows the fewest, while whole rows fit.
        used = 0;
        for (int i = 0; i < n; ++i) {
            // A panel with no rows starts at zero and never gets one, since rows are added only
            // while below its count.
            shownRows[i] = qMin(rows[i], 1);
            used += overhead[i] + shownRows[i] * rowHeight;
        }
        if (used > total) {
            // Not even a row each: equal shares, as without rows to follow.
            for (int i = 0; i < n; ++i)
                out[i] = total / n + (i < total % n ? 1 : 0);
            return out;
        }
        // E.g. rows {5,1,3}, overhead 40 each, row 18, total 250: one row each uses 174; rows then
        // go to panels 0, 2, 0, 2 (ties to the lowest index, panel 1 being full), reaching 246.
        // Spare 4 gives heights 96, 59, 95.
        while (used + rowHeight <= total) {
            int pick = -1;
            for (int i = 0; i < n; ++i)
                if (shownRows[i] < rows[i] && (pick < 0 || shownRows[i] < shownRows[pick]))
                    pick = i;
            if (pick < 0)
                break;
            ++shownRows[pick];
            used += rowHeight;
        }
    }
    // The pixels left over are shared out equally (never below zero).
    const int spare = total - used;
    for (int i = 0; i < n; ++i) {
        const int extra = spare >= 0 ? spare / n + (i < spare % n ? 1 : 0) : 0;
        out[i] = overhead[i] + shownRows[i] * rowHeight + extra;
    }
    return out;
}

// Each query must return AMT and PERSON_CNT beside its shown fields: a row gets the fields, then
// the computed line amount, matching its spec's columns in order. A line lineAmount cannot compute
// throws std::overflow_error.
qint64 fillContractGrids(db::Connection &c, const QString &eventNo, const QList<platform::Grid *> &grids) {
    using app::contract::Kind;
    qint64 total = 0;
    // Reads the lines in use of the kind into its grid: `fields` in column
    // order, then the line's amount by the contract's rule
    // (app/contract_total.h): rooms their line total, golf and seminar their
    // amount, the outlet kinds unit price x persons.
    const auto fill = [&](Kind kind, const QString &sql, const QStringList &fields) {
        platform::Grid *g = gridAt(grids, static_cast<int>(kind));
        // %1 in each query becomes the kind's in-use condition on alias A, so only lines in use
        // are shown and counted in the total.
        db::Query q(c, sql.arg(app::contract::lineInUseSql(kind, QStringLiteral("A"))));
        q.setParam(QStringLiteral("e"), eventNo);
        g->beginLoad();
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            cells.reserve(fields.size() + 1);
            for (const QString &f : fields)
                cells << q.str(f);
            qint64 line = 0;
            if (!app::contract::lineAmount(kind, q.int64(QStringLiteral("AMT")), q.int64(QStringLiteral("PERSON_CNT")),
                                           &line))
                throw std::overflow_error("금액이 너무 큽니다.");
            total = addChecked(total, line);
            cells << num(line);
            g->addRow(std::move(cells));
        }
        g->endLoad();
    };
    // Rooms select their line total as AMT and a constant PERSON_CNT of 1, so the same lambda
    // serves them.
    fill(Kind::Rooms,
         QStringLiteral("SELECT A.KEY_SEQ, A.RSV_NO, B.UPJANG_NAME, A.CHECKIN_DATE, A.NIGHTS, A.ROOM_CNT, "
                        "A.SALE_AMT_TOT AS AMT, 1 AS PERSON_CNT FROM FA011MS A "
                        "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.HOTEL_CODE "
                        "WHERE A.EVENT_NO = :e AND %1 ORDER BY A.KEY_SEQ"),
         {QStringLiteral("KEY_SEQ"), QStringLiteral("RSV_NO"), QStringLiteral("UPJANG_NAME"),
          QStringLiteral("CHECKIN_DATE"), QStringLiteral("NIGHTS"), QStringLiteral("ROOM_CNT")});
    fill(Kind::Golf,
         QStringLiteral("SELECT A.KEY_SEQ, A.COME_DATE, A.COME_TIME, C.DETAIL_NAME AS COURSE_NAME, A.PERSON_CNT, "
                        "A.SALE_AMT AS AMT FROM FA014MS A LEFT JOIN ZX010MS C ON C.HEAD = 'C0101' "
                        "AND C.DETAIL = A.COURSE_CODE AND TRIM(C.DETAIL) <> '' "
                        "WHERE A.EVENT_NO = :e AND %1 ORDER BY A.KEY_SEQ"),
         {QStringLiteral("KEY_SEQ"), QStringLiteral("COME_DATE"), QStringLiteral("COME_TIME"),
          QStringLiteral("COURSE_NAME"), QStringLiteral("PERSON_CNT")});
    const QStringList itemFields = {QStringLiteral("KEY_SEQ"), QStringLiteral("START_DATE"),
                                    QStringLiteral("UPJANG_NAME"), QStringLiteral("MENU_NAME"),
                                    QStringLiteral("AMT"), QStringLiteral("PERSON_CNT")};
    const QString items = QStringLiteral(
        "SELECT A.KEY_SEQ, A.START_DATE, B.UPJANG_NAME, M.MENU_NAME, A.SALE_AMT AS AMT, A.PERSON_CNT "
        "FROM FA013MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
        "LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
        "WHERE A.EVENT_NO = :e AND %1 ORDER BY A.KEY_SEQ");
    // The three outlet kinds run the same query text; only the kind's in-use condition put into %1
    // tells their lines apart.
    fill(Kind::FoodBeverage, items, itemFields);
    fill(Kind::Ancillary, items, itemFields);
    fill(Kind::Sports, items, itemFields);
    fill(Kind::Seminar,
         QStringLiteral("SELECT A.KEY_SEQ, A.START_DATE, A.START_TIME, A.END_TIME, M.MENU_NAME, A.PERSON_CNT, "
                        "A.SALE_AMT AS AMT FROM FA012MS A LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE "
                        "AND M.MENU_CODE = A.MENU_CODE "
                        "WHERE A.EVENT_NO = :e AND %1 ORDER BY A.KEY_SEQ"),
         {QStringLiteral("KEY_SEQ"), QStringLiteral("START_DATE"), QStringLiteral("START_TIME"),
          QStringLiteral("END_TIME"), QStringLiteral("MENU_NAME"), QStringLiteral("PERSON_CNT")});
    return total;
}

namespace fdi010_panels_detail {

// One row of an actual grid: a sale date at an outlet.
struct ActualRow {
    QString date, code, name, direct;
    qint64 sale = 0, directAmt = 0, credit = 0;
};

// Each payment goes to exactly one of credit and direct, by whether its pay code is deferred. The
// sale column takes it too unless countsAsSale is false, as for 라엘관.
void addPayment(ActualRow &r, const QString &payCode, qint64 amt, bool countsAsSale) {
    if (countsAsSale)
        r.sale = addChecked(r.sale, amt);
    if (app::money::isDeferredCode(payCode))
        r.credit = addChecked(r.credit, amt);
    else
        r.directAmt = addChecked(r.directAmt, amt);
}

// QMap iterates by key, so rows come out sorted by the "date|code" key: by date, then by outlet
// code.
void load(platform::Grid *g, const QMap<QString, ActualRow> &rows) {
    g->beginLoad();
    for (const ActualRow &r : rows)
        g->addRow({r.date, r.code, r.name, r.direct, num(r.sale), num(r.directAmt), num(r.credit)});
    g->endLoad();
}

} // namespace fdi010_panels_detail

void fillActualGrids(db::Connection &c, const QString &eventNo, const QList<platform::Grid *> &grids) {
    static const QStringList types = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                      QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")};
    const auto directText = [](const QString &yn) {
        return yn == QLatin1String("Y") ? QStringLiteral("직영") : QStringLiteral("임대");
    };
    // The six outlet types, then 라엘관 (outlet 7001), then 기타: every other
    // outlet (another admission outlet, a type without a panel), so each
    // outlet payment the figures count stands in one panel.
    const int laelIndex = int(types.size()), etcIndex = laelIndex + 1;
    // One map per panel index; the "date|code" key merges every payment of an outlet on one day
    // into one row.
    QList<QMap<QString, ActualRow>> byType(etcIndex + 1);
    {
        db::Query q(c, QStringLiteral("SELECT A.SALE_DATE, A.UPJANG_CODE, A.PAY_CODE, A.SALE_AMT, B.UPJANG_NAME, "
                                      "B.UPJANG_TYPE, B.DIRECT_MANAGE_YN FROM FA050MS A "
                                      "LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                                      "WHERE A.EVENT_NO = :e AND ") +
                           app::money::outletPaymentSql(QStringLiteral("A")));
        q.setParam(QStringLiteral("e"), eventNo);
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.str(QStringLiteral("UPJANG_CODE"));
            const bool lael = code == kLaelOutlet;
            // indexOf gives -1 for a type outside the six, which falls to 기타; 7001 goes to 라엘관
            // before its type is looked at.
            int t = lael ? laelIndex : int(types.indexOf(q.str(QStringLiteral("UPJANG_TYPE"))));
            if (t < 0)
                t = etcIndex;
            const QString date = q.str(QStringLiteral("SALE_DATE"));
            ActualRow &r = byType[t][date + QLatin1Char('|') + code];
            r.date = date;
            r.code = code;
            r.name = q.str(QStringLiteral("UPJANG_NAME"));
            r.direct = directText(q.str(QStringLiteral("DIRECT_MANAGE_YN")));
            // countsAsSale is false only for 라엘관, whose 매출액 is filled by the next query, so it is
            // not counted twice.
            addPayment(r, q.str(QStringLiteral("PAY_CODE")), q.int64(QStringLiteral("SALE_AMT")), !lael);
        }
    }
    {
        // 라엘관 takes its 매출액 from its sales.
        db::Query q(c, QStringLiteral("SELECT A.SALE_DATE, A.SALE_AMT, B.UPJANG_NAME, B.DIRECT_MANAGE_YN "
                                      "FROM FA040MS A LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE "
                                      "WHERE A.EVENT_NO = :e AND A.UPJANG_CODE = :u"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.setParam(QStringLiteral("u"), kLaelOutlet);
        for (q.open(); !q.eof(); q.next()) {
            const QString date = q.str(QStringLiteral("SALE_DATE"));
            // A 라엘관 sale day without payments still makes a row, with zero 현장직불 and 단체후불.
            ActualRow &r = byType[laelIndex][date + QLatin1Char('|') + kLaelOutlet];
            r.date = date;
            r.code = kLaelOutlet;
            r.name = q.str(QStringLiteral("UPJANG_NAME"));
            r.direct = directText(q.str(QStringLiteral("DIRECT_MANAGE_YN")));
            r.sale = addChecked(r.sale, q.int64(QStringLiteral("SALE_AMT")));
        }
    }
    // All eight indexes are loaded, so the grid list must hold eight grids or gridAt throws.
    for (int t = 0; t < byType.size(); ++t)
        load(gridAt(grids, t), byType[t]);
}

} // namespace settlement
