#pragma once
// A contract line as a record of named fields. The fields are the kind's
// columns (app/line_kind.h, LineKindSpec::columns), named by their query
// columns; the record is made from a grid row and turned back into one at
// the grid's edge only, so that the save, the copy and the revision read a
// line by its field names and never by a column number.
//
//   const LineRecord line = LineRecord::fromRow(LineKind::Rooms, grid->rowCells(r));
//   line.field("ROOM_TYPE")    // the room type code
//   line.seq(), line.inUse()   // KEY_SEQ, 사용 not "N"
//   grid->addRow(copy.toRow());
//
// A field the kind has not reads empty; setting one is a fault of the
// caller (asserted).
#include "contracts/fai010_contract_data.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace contracts::fai010 {

class LineRecord {
public:
    // An empty line of the kind: every field empty.
    explicit LineRecord(LineKind kind = LineKind::Rooms);
    // The grid's row, cell by cell in the kind's column order; a short row
    // reads its missing fields empty.
    static LineRecord fromRow(LineKind kind, const QStringList &row);
    // The grid's row: one cell per column of the kind.
    QStringList toRow() const;

    LineKind kind() const { return m_kind; }
    const app::LineKindSpec &spec() const { return lineKindSpec(m_kind); }

    // A field by its query column; empty for a column the kind has not.
    QString field(const char *column) const;
    void setField(const char *column, const QString &value);
    bool hasField(const char *column) const { return spec().columnOf(column) >= 0; }
    // A field by its place in the kind's column list, for the table's own
    // data that names cells so (the procedure parameters, the required and
    // copied ranges).
    QString at(int index) const { return index >= 0 && index < m_cells.size() ? m_cells.at(index) : QString(); }
    void setAt(int index, const QString &value);
    int fieldCount() const { return int(m_cells.size()); }

    // The fields every kind has.
    QString seq() const { return field("KEY_SEQ"); }
    void setSeq(const QString &seq) { setField("KEY_SEQ", seq); }
    QString use() const { return field("STATUS_CODE"); }   // "Y", "N"; empty: not yet set
    void setUse(const QString &use) { setField("STATUS_CODE", use); }
    bool inUse() const { return use() != QLatin1String("N"); }
    QString revise() const { return field("REVISE"); }
    void setRevise(const QString &code) { setField("REVISE", code); }
    // The outlet's answer ("승인", "거부", "보류"; golf handed over as a
    // stored code) and who gave it.
    QString answer() const { return at(spec().confirmCell); }
    void setAnswer(const QString &text) { setAt(spec().confirmCell, text); }
    QString answeredBy() const { return field("CONFIRMER"); }
    void setAnsweredBy(const QString &text) { setField("CONFIRMER", text); }
    // The line's date ("YYYYMMDD"): the first date field of the kind.
    QString date() const;
    // The line amount as the grid holds it.
    QString amountText() const { return at(spec().amountCell); }

    bool operator==(const LineRecord &o) const { return m_kind == o.m_kind && m_cells == o.m_cells; }

private:
    struct NoCells {};
    LineRecord(LineKind kind, NoCells) : m_kind(kind) {}

    LineKind m_kind;
    QStringList m_cells;
};

// The rows of one grid as records, and back.
QList<LineRecord> lineRecords(LineKind kind, const QList<QStringList> &rows);
QList<QStringList> lineRows(const QList<LineRecord> &records);

} // namespace contracts::fai010
