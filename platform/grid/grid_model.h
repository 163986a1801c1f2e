#pragma once
// The table model behind Grid: columns, rows of text cells and their row
// states. Screens talk to Grid; the model is what QTableView reads.
#include "platform/grid/grid_column.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>

namespace platform {

struct GridRow {
    QVector<QString> cells;
    int state = RowState::None;
    bool fresh = false;       // inserted by the user and never posted
    bool modified = false;    // edited since the last post
    QVector<QString> before;  // the cells when the pending edit began (for cancel)
};

class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(QObject *parent = nullptr);

    // Columns.
    int columnCountValue() const { return int(m_columns.size()); }
    const GridColumn &column(int c) const { return m_columns.at(c); }
    GridColumn &columnRef(int c) { return m_columns[c]; }   // caller announces header changes
    void setColumns(const QList<GridColumn> &columns);
    int addColumn(const GridColumn &column);
    void columnChanged(int c);   // header and cells of the column need repainting

    // Rows.
    int rowCountValue() const { return int(m_rows.size()); }
    const GridRow &row(int r) const { return m_rows.at(r); }
    GridRow &rowRef(int r) { return m_rows[r]; }
    int appendRow(const QStringList &cells, int state);
    int appendRow(QStringList &&cells, int state);   // takes the cells over
    int insertRowAt(int at, const QStringList &cells, int state);
    void removeRowAt(int r);
    void clearRows();
    // Bulk load: appends are collected and announced once at the end.
    void beginLoad();
    void endLoad();
    bool loading() const { return m_loading; }
    void setCellText(int r, int c, const QString &text);   // no edit notification
    void cellsChanged(int firstRow, int lastRow);

    // Sort stably by one column; numeric types compare as numbers.
    void sortRows(int c, bool ascending);

    void setEditable(bool on) { m_editable = on; }
    // Called after a user edit changed a cell's text (not for setCellText).
    std::function<void(int row, int column)> onEdited;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    GridRow makeRow(const QStringList &cells, int state) const;
    GridRow makeRow(QStringList &&cells, int state) const;
    QList<GridColumn> m_columns;
    QVector<GridRow> m_rows;
    bool m_editable = false;
    bool m_loading = false;
    int m_loadFirst = 0;
};

} // namespace platform
