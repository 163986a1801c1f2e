#pragma once
// TfrmFAH010 ("기본 Help"): the lookup dialog. It runs the caller's SQL with
// the typed text, shows the rows in a grid and returns the code (column 0)
// and the name (column 1) of the row chosen with OK.
//
// The SQL's first row holds the column titles, the rows after it the data;
// it may bind :aParam (the search text between two "%" signs) and :param
// (the caller's parameter value).
#include "app/zzh010_search_dialog.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>
#include <QTableView>

#include <vector>

class QLabel;

namespace platform {
class TwEdit;
}

namespace app {

// The rows of a look-up, as its grid shows them: texts only, every cell on
// the money-green ground, left-aligned. No item is made per cell: the cells'
// texts are kept as UTF-8 in one buffer, row after row, and a cell's text is
// made only when it is asked for (the grid asks for the rows it shows).
class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Leaves its storage to the next look-up's first search (see takeRows).
    ~LookupModel() override;
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() || m_titles.isEmpty() ? 0 : int(m_ends.size() / size_t(m_titles.size()));
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_titles.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows of a search, gathered before they are shown: titles first,
    // then each row's cells in column order (one cell after another).
    class Rows {
    public:
        explicit Rows(QStringList titles) : m_titles(std::move(titles)) {}
        void addCell(QByteArrayView utf8) {
            m_text.append(utf8);
            m_ends.push_back(m_text.size());
        }
        void addCell(const QString &text) { addCell(QByteArrayView(text.toUtf8())); }
        // Starts again with these titles and no cell, keeping the storage
        // already allocated (a repeated search fills it again in place).
        void restart(QStringList titles) {
            m_titles = std::move(titles);
            m_text.resize(0);
            m_ends.clear();
        }
        int columns() const { return int(m_titles.size()); }
        qsizetype rows() const { return m_titles.isEmpty() ? 0 : qsizetype(m_ends.size()) / m_titles.size(); }
        // The text of a cell already added.
        QString text(qsizetype row, int column) const;

    private:
        friend class LookupModel;
        QStringList m_titles;
        QByteArray m_text;
        std::vector<qsizetype> m_ends;   // where each cell's text ends in m_text
    };

    // Replaces titles and rows at once (one reset, however many rows).
    void setRows(Rows rows);
    // As above, from texts (a row shorter than the titles is filled with
    // empty cells).
    void setRows(QStringList titles, const QList<QStringList> &rows);
    void clear() { setRows(Rows({})); }
    // Empties the model and hands its storage over for the next rows
    // (memory already in use: fresh pages cost more than the rows' copying).
    // A model that has held no rows yet hands over the storage of the last
    // look-up closed: each press of a look-up button opens a new dialog, and
    // its first search fills what the one before left.
    Rows takeRows();
    QString text(int row, int column) const;
    QString title(int column) const { return m_titles.value(column); }

private:
    QStringList m_titles;
    QByteArray m_text;
    std::vector<qsizetype> m_ends;
};

// The look-up's grid: a view on a LookupModel with the few calls of a table
// that the dialog and its callers use.
class LookupGrid : public QTableView {
    Q_OBJECT
public:
    explicit LookupGrid(QWidget *parent = nullptr);
    LookupModel *lookupModel() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }
    QString text(int row, int column) const { return m_model->text(row, column); }
    QString headerText(int column) const { return m_model->title(column); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void setCurrentCell(int row, int column) { setCurrentIndex(m_model->index(row, column)); }

private:
    LookupModel *m_model = nullptr;
};

class TfrmFAH010 : public TfrmZZH010 {
    Q_OBJECT
public:
    explicit TfrmFAH010(QWidget *parent = nullptr);

    QLabel *lbl_Help_Form = nullptr;
    platform::TwEdit *edtR_Help_Form = nullptr;
    LookupGrid *grdR_Help = nullptr;
    QPushButton *bbtCancel = nullptr;
    QAction *N1 = nullptr;

    // Inputs.
    QString title;
    QString sqlText;
    QString paramValue;
    // Outputs: empty until OK.
    QString chosenCode;
    QString chosenName;
    // The longest data text of the last search, in bytes of code page 949.
    int longestTextLength = 19;

    void bbtSearchClick() override;
    void bbtOKClick() override;
    virtual void bbtCancelClick();
    void N1Click() { bbtCancelClick(); }
    void FormShow() override;
    void FitColumns();

    // What the search bound to :aParam the last time.
    QString lastSearchParameter() const { return m_lastSearchParameter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edtR_Help_FormKeyDown(QKeyEvent *event, bool &handled);
    void grdR_HelpKeyDown(QKeyEvent *event, bool &handled);
    void grdR_HelpDblClick();
    QString m_lastSearchParameter;
};

} // namespace app
