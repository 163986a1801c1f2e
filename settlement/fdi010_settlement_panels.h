#pragma once
// The two columns of the banquet settlement screen: "계약사항" (what the
// contract promised, per outlet type) and "실행사항" (what the outlets took,
// per sale date and outlet). Each column holds one titled panel per outlet
// type with one read-only grid; a panel shows only when its grid has rows
// and the shown panels of a column share its height equally.
//
//   auto *contract = new settlement::PanelColumn(settlement::contractPanels());
//   qint64 total = settlement::fillContractGrids(conn, eventNo, contract->grids());
//   contract->relayout();
#include "db/connection.h"
#include "platform/grid/grid_column.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {
class Grid;
}

namespace settlement {

struct PanelSpec {
    QString objectName;   // the panel's name (the grid's is "grd" + the part after "pan")
    QString title;        // "객실", "골프장", ...
    QList<platform::GridColumn> columns;
};

// The six contract panels: 객실, 골프장, 식음료, 부대, 스포츠, 판촉.
QList<PanelSpec> contractPanels();
// The eight actual panels: the six outlet types, 라엘관 (outlet 7001) and
// 기타 (every other outlet: another admission outlet, a type without a panel).
QList<PanelSpec> actualPanels();

// One panel: its title over its grid.
class SettlementPanel : public QFrame {
    Q_OBJECT
public:
    SettlementPanel(const PanelSpec &spec, QWidget *parent = nullptr);
    QLabel *title = nullptr;
    platform::Grid *grid = nullptr;
};

// A column of panels laid out by itself: the panels whose grid has rows are
// shown, stacked, each as high as the column divided by their number (to the
// nearest pixel); with none shown nothing is resized. When an equal share
// would cut a grid's rows, the heights follow the rows instead
// (sharedHeights): a panel never shows part of a row where a whole one fits,
// so that a kind of two lines shows both at the frame's smallest size.
class PanelColumn : public QWidget {
    Q_OBJECT
public:
    explicit PanelColumn(const QList<PanelSpec> &specs, QWidget *parent = nullptr);
    const QList<SettlementPanel *> &panels() const { return m_panels; }
    QList<platform::Grid *> grids() const;
    // Shows and hides the panels after their grids were filled, then places them.
    void relayout();
    // Empties every grid and hides every panel.
    void clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QList<SettlementPanel *> m_panels;
};

// The heights of panels in a column of `total` pixels, each needing
// `overhead` beside its grid's `rows` of `rowHeight`: when all rows fit, each
// panel its rows and an equal part of what is left; otherwise each panel its
// first row and then one whole row at a time to the panel showing the fewest,
// while rows fit (the others scroll), the pixels left shared out equally.
QList<int> sharedHeights(const QList<int> &overhead, const QList<int> &rows, int rowHeight, int total);

// Fills the contract grids (in the order of contractPanels()) with the
// event's lines in use, ordered by line number, each line's amount by the
// contract's rule (app/contract_total.h: rooms their line total); returns
// the sum of the amount columns, which is app::contract::contractTotal
// (checked: throws std::overflow_error).
qint64 fillContractGrids(db::Connection &c, const QString &eventNo, const QList<platform::Grid *> &grids);
// Fills the actual grids (in the order of actualPanels()): per sale date and
// outlet its payments (the outlet payments of app/money_rule.h: leased
// outlets included, the counter's settlement receipts never) as 매출액,
// 현장직불 (all but 150) and 단체후불 (150); for 라엘관 매출액 is its sales.
void fillActualGrids(db::Connection &c, const QString &eventNo, const QList<platform::Grid *> &grids);

} // namespace settlement
