#pragma once
// TfrmZZS020: a list screen over the result of qryQuery. The result is read
// into cdsQuery in packets (100 records by default) as the grid needs them;
// rgrGrid shows the records read so far, one grid row per record, each
// column showing the record's field named by the column (GridColumn::name).
// Navigation buttons, a pop-up menu that shows and hides columns (rebuilt at
// every search), and the Excel export of the whole result (ExportToExcel,
// Excel button and Ctrl+F11).
//
// A derived screen declares rgrGrid's columns, sets qryQuery's SQL text and
// parameters in its bbtSearchClick after calling the base, then calls
// openResult(). Or it is a declaration (list::Declaration: caption, SQL,
// search fields, columns), and the base runs the search itself:
//
//   TfrmFXS930::TfrmFXS930(QWidget *p) : TfrmZZS020(p, {
//       .caption = "업장별 매출",
//       .sql = "SELECT ... WHERE (:aUpjang IS NULL OR UPJANG_CODE = :aUpjang) ...",
//       .search = {list::ComboSqlField("aUpjang", "업장", upjangSql, "전체")},
//       .columns = {cols::Text("UPJANG_NAME", "업장", 120), cols::Money("SALE_AMT", "매출액", 100)},
//   }) {}
#include "app/list_declaration.h"
#include "app/zzs010_list_screen.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <memory>
#include <vector>

class QMenu;
class QSplitter;
class QToolButton;

namespace db {
class Query;
}
namespace platform {
class Grid;
struct GridColumn;
class PackedStore;
}

namespace app {

// The records of a query result, read from the query in packets. Each
// record is kept as one block in a packed store: a text as its UTF-8 bytes,
// a whole number or a double as its 8 bytes (a 32-bit one as its 4), and
// any other value (NULL, a date, bytes, ...) as the value itself beside the
// records; value() gives back the very value the query gave, and an export
// reads the cells as they are kept (cell()).
class ClientDataset {
public:
    explicit ClientDataset(int packetRecords = 100);
    ~ClientDataset();
    ClientDataset(const ClientDataset &) = delete;
    ClientDataset &operator=(const ClientDataset &) = delete;

    int packetRecords() const { return m_packet; }
    void setPacketRecords(int n) { m_packet = qMax(1, n); }

    // Opens the query and reads the first packet.
    void open(db::Query &query);
    void close();
    bool active() const { return m_active; }
    // Reads the next packet; returns how many records came.
    int fetchMore();
    void fetchAll();
    bool allFetched() const { return m_done; }

    int recordCount() const { return static_cast<int>(m_records.size()); }   // read so far
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const QStringList &fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;   // case-insensitive, -1 when absent
    QVariant value(int record, int field) const;
    // A value as text: NULL gives "", whole numbers plain digits.
    static QString text(const QVariant &value);
    // text(value(record, field)), made from the kept bytes.
    QString text(int record, int field) const;

    // A field of a record as it is kept (record and field within range).
    enum class Kind : quint8 { Text, Long, Int, ULong, Double, Other };
    struct Cell {
        Kind kind;
        const char *data;   // Text: the UTF-8 bytes; a number: its 8 bytes, an Int widened (read by memcpy)
        qsizetype size;
        const QVariant *other;   // Other: the value (valid until more records are read)
    };
    // A record's block: a kind byte a field (padded to eight), then eight
    // bytes a field (a number's own bytes, a 32-bit one widened; a text's
    // place and length among the texts after them; an Other's index), then
    // the texts' bytes.
    const char *recordBlock(int record) const { return m_records[size_t(record)]; }
    Kind kindOf(const char *block, int field) const { return Kind(kindsOf(block)[field]); }
    static const quint8 *kindsOf(const char *block) { return reinterpret_cast<const quint8 *>(block); }
    // The eight bytes of a field (of a Long, ULong or Double: its value).
    const char *wordOf(const char *block, int field) const { return block + m_kindBytes + 8 * qsizetype(field); }
    Cell cellOf(const char *block, int field) const {
        const Kind kind = kindOf(block, field);
        quint64 word;
        std::memcpy(&word, wordOf(block, field), sizeof word);
        switch (kind) {
        case Kind::Text:
            return {kind, block + m_kindBytes + 8 * qsizetype(m_fields.size()) + qsizetype(word >> 32),
                    qsizetype(quint32(word)), nullptr};
        case Kind::Other:
            return {kind, nullptr, 0, &m_others[size_t(word)]};
        default:
            return {kind, wordOf(block, field), 8, nullptr};
        }
    }
    Cell cell(int record, int field) const { return cellOf(recordBlock(record), field); }
    // The value a kept cell gives back.
    static QVariant valueOf(const Cell &cell);

private:
    int readRows(int most);
    void keep(const QVariantList &values);
    db::Query *m_query = nullptr;
    QStringList m_fields;
    std::vector<const char *> m_records;
    std::unique_ptr<platform::PackedStore> m_store;
    std::vector<QVariant> m_others;   // the Other values, by the index their cell holds
    qsizetype m_kindBytes = 0;   // the kind bytes of a block, padded to eight
    // A record's texts and kinds while it is kept.
    std::vector<QByteArray> m_utf8;
    std::vector<Kind> m_kinds;
    int m_packet;
    bool m_active = false;
    bool m_done = true;
};

class TfrmZZS020 : public TfrmZZS010 {
    Q_OBJECT
public:
    explicit TfrmZZS020(QWidget *parent = nullptr);
    TfrmZZS020(QWidget *parent, list::Declaration declaration);
    ~TfrmZZS020() override;

    const list::Declaration &declaration() const { return m_decl; }
    // The declared search fields (nullptr when the screen declares none).
    list::SearchFields *searchFields() const { return m_fields; }

    QToolButton *sbtFirst = nullptr;
    QToolButton *sbtPrior = nullptr;
    QToolButton *sbtNext = nullptr;
    QToolButton *sbtLast = nullptr;
    QPushButton *bbtExcel = nullptr;
    QAction *popHotkeyExcel = nullptr;
    platform::Grid *rgrGrid = nullptr;
    QSplitter *splSplitter = nullptr;
    platform::Panel *panInfo = nullptr;
    QMenu *popGrid = nullptr;
    ClientDataset cdsQuery;

    // Opens cdsQuery over qryQuery and shows its first packet in rgrGrid.
    void openResult();
    void closeResult();
    // The record rgrGrid stands on (-1 when none).
    int currentRecord() const;

    // Exports the whole result (every record, the visible columns in display
    // order) and returns the path written, or an empty text. A field of a
    // right-aligned column whose value is a whole number (digits with at
    // most a leading minus, or empty) becomes a NUMBER cell with that value;
    // every other field is written as the text the grid shows. Digits that
    // a number would change stay text: a leading zero ("001") or more than
    // 15 digits.
    QString ExportToExcel();

    void FormShow() override;
    // The guard and the column menu; a declared screen then binds its search
    // fields to its SQL text and opens the result.
    void bbtSearchClick() override;
    virtual void bbtExcelClick();
    virtual void sbtFirstClick();
    virtual void sbtPriorClick();
    virtual void sbtNextClick();
    virtual void sbtLastClick();
    // False while the grid shows column groups: the menu does not open then.
    virtual bool popGridPopup();
    virtual void popGridClick(int column);

    // The text rgrGrid shows for a record's field in a column.
    QString displayedText(int record, int column) const;

protected:
    // Called when cdsQuery has been opened, before its records are shown (a
    // derived template binds its columns here).
    virtual void resultOpened() {}
    // Called after records were added to the grid (a derived template keeps
    // its footer counter).
    virtual void recordsShown() {}
    // The dataset field a grid column shows (-1 when none).
    virtual int fieldOfColumn(int column) const;
    void showFetchedRecords();
    void fetchIfAtEnd();
    // Whether bbtSearchClick opens a declared screen's result (a template
    // that opens it in its own search turns this off).
    bool m_opensDeclaredResult = true;

private:
    list::Declaration m_decl;
    list::SearchFields *m_fields = nullptr;
    void rebuildColumnMenu();
    int m_shownRecords = 0;
};

} // namespace app
