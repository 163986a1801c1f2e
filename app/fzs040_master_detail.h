#pragma once
// TfrmFZS040: the template of read-only lists over one query, optionally with
// a grid of detail rows for the current row.
//
// The derived screen declares rgrGrid's columns in the order of the query's
// fields (titles, widths, alignment, formats; no field names: the first
// search binds column i to field i), sets qryQuery's SQL text and, before
// calling bbtSearchClick, its parameters.
//
// The sort order the user picks by clicking column titles (up to three
// columns: a click adds a column ascending, a second click on a marked title
// reverses it, a third takes it out) is written as the last line of the
// query, "ORDER BY" and the clicked fields by their place in the select list
// (a name may be ambiguous in a joined query). The statement is composed from
// the screen's own SQL text every time, never from the text last run: a
// screen whose SQL ends in an ORDER BY keeps that order behind the clicked
// columns, and a failed query leaves nothing behind for the next search. Optionally it sets qrySub's SQL text and
// rgrSub's columns: the detail query runs at every row change; its
// parameters named like a field of the master query take the current row's
// value, and beforeDetail() may set others.
//
// The footer counts records: the row number in the footer title, and at the
// last record "Cnt: " with the record count under the first visible column.
#include "app/zzs020_list_screen.h"

class QKeyEvent;

namespace app {

// A statement cut around its last ORDER BY outside parentheses, strings and
// comments: what stands before it, its sort keys, and what follows the keys
// (LIMIT, OFFSET, FETCH or FOR); keys and tail are empty when there is none.
// Trailing blanks and semicolons are dropped.
struct SqlOrderParts {
    QString head;
    QString keys;
    QString tail;
};
SqlOrderParts SplitOrderBy(const QString &sql);

class TfrmFZS040 : public TfrmZZS020 {
    Q_OBJECT
public:
    explicit TfrmFZS040(QWidget *parent = nullptr);
    // A declared screen: the declaration's SQL text is the screen's own, its
    // search fields are bound at each search, its detail query and columns
    // fill rgrSub.
    TfrmFZS040(QWidget *parent, list::Declaration declaration);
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
    // The sort entries in the order they were added: the field name followed
    // by one blank, or by "DESC" when reversed.
    QStringList sortFields() const;
    // The screen's own SQL text, without the template's last line.
    const QString &baseSql() const { return m_baseSql; }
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
    void setUp();
    void styleGrid(platform::Grid *grid, bool detail);
    void clearSortAndFooters(platform::Grid *grid);
    void showCounter(platform::Grid *grid, const ClientDataset &data);
    void runDetail();
    struct SortKey {
        int column = -1;
        bool descending = false;
    };
    // The screen's SQL text with the sort order as its last line.
    QString composedSql() const;
    // Takes the query's text as the screen's own unless it is the one the
    // template wrote last, then writes the composed statement.
    void writeQuerySql();
    void showSortMarks();
    int fieldOfSubColumn(int column) const;
    void showSubRecords();

    db::Query *m_sub = nullptr;
    QStringList m_fieldNames;
    QList<SortKey> m_sortKeys;
    QString m_baseSql;
    QString m_writtenSql;
    bool m_masterBound = false;
    bool m_detailBound = false;
    QList<QWidget *> m_editors;
};

} // namespace app
