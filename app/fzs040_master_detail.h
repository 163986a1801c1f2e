#pragma once
// TfrmFZS040: the template of read-only lists over one query, optionally with
// a grid of detail rows for the current row.
//
// The derived screen declares rgrGrid's columns in the order of the query's
// fields (titles, widths, alignment, formats; no field names: the first
// search binds column i to field i), sets qryQuery's SQL text (without an
// ORDER BY: the template keeps its last line for the sort order the user
// picks by clicking column titles, up to three columns) and, before calling
// bbtSearchClick, its parameters. Optionally it sets qrySub's SQL text and
// rgrSub's columns: the detail query runs at every row change; its
// parameters named like a field of the master query take the current row's
// value, and beforeDetail() may set others.
//
// The footer counts records: the row number in the footer title, and at the
// last record "Cnt: " with the record count under the first visible column.
#include "app/zzs020_list_screen.h"

class QKeyEvent;

namespace app {

class TfrmFZS040 : public TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFZS040(QWidget *parent = nullptr);
    ~TfrmFZS040() override;

    platform::Grid *rgrSub = nullptr;
    platform::Panel *panInfo2 = nullptr;
    QMenu *popSub = nullptr;
    ClientDataset cdsSub{30};
    db::Query &qrySub();

    // Template state.
    const QStringList &fieldNames() const { return m_fieldNames; }
    bool masterBound() const { return m_masterBound; }
    bool detailBound() const { return m_detailBound; }
    const QStringList &sortFields() const { return m_sortFields; }
    static constexpr int MostSortColumns = 3;
    static constexpr int HeaderHeight = 25;
    static constexpr int RowHeight = 23;

    void FormShow() override;
    void bbtSearchClick() override;
    virtual void rgrGridColumnTitleClick(int column);
    virtual void rgrGridRowChange();
    virtual void rgrSubRowChange();
    // Enter is swallowed and moves the focus on; reaching bbtSearch searches.
    virtual void edtKeyPress(QWidget *control, int &key);
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    // Makes the column current (unless -1), focuses the grid and ends the
    // handler silently.
    [[noreturn]] void ErrFocus(platform::Grid *grid, int column);
    // Enables (and empties) the controls inside the panel, six levels deep;
    // the panel itself and speed buttons keep their state.
    void EnablePanel(QWidget *panel, bool enabled, bool empty);
    // Installs the Enter handling on an editor of the screen.
    void watchEditor(QWidget *editor);

protected:
    // Sets the detail query's own parameters for the master record.
    virtual void beforeDetail(db::Query &detail, int masterRecord);
    void resultOpened() override;
    void recordsShown() override;
    int fieldOfColumn(int column) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void styleGrid(platform::Grid *grid, bool detail);
    void clearSortAndFooters(platform::Grid *grid);
    void showCounter(platform::Grid *grid, const ClientDataset &data);
    void runDetail();
    void applyOrderBy();
    int fieldOfSubColumn(int column) const;
    void showSubRecords();

    db::Query *m_sub = nullptr;
    QStringList m_fieldNames;
    QStringList m_sortFields;
    bool m_masterBound = false;
    bool m_detailBound = false;
    bool m_placeholderAdded = false;
    QList<QWidget *> m_editors;
};

} // namespace app
