#pragma once
// The in-place editor of a grid cell: plain text (with a length limit), a
// number (64-bit whole numbers or decimals, shown with thousands separators
// while typing when the column's format groups digits) or a mask. The editor
// reads and writes the cell's stored text.
#include "platform/grid/grid_column.h"

#include <QLineEdit>

namespace platform {

class CellEditor final : public QLineEdit {
public:
    enum class Kind { Text, Integer, Decimal, Mask };

    CellEditor(const GridColumn &column, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The stored form of what is typed: digits without separators for a
    // number ("" when empty), the placeholders' characters for a mask.
    QString rawValue() const;
    void setRawValue(const QString &raw);

    // True when the caret stands at the start (end) of the text or the whole
    // text is selected, so that Left (Right) may leave the cell.
    bool atLeftEdge() const;
    bool atRightEdge() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void regroup();
    void refuseTextEdit();
    // The refusal of typing or pasting `typed` into a number cell.
    QString numberRefusal(const QString &typed) const;
    GridColumn m_column;
    QString m_before;
    QString m_current;
    bool m_restoring = false;
    bool m_refusingFraction = false;   // the digits after a refused decimal point
    Kind m_kind = Kind::Text;
    QString m_mask;
    bool m_grouping = false;
    bool m_regrouping = false;
};

} // namespace platform
