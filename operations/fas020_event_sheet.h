#pragma once
// The sheet of the event statement: one section per kind of contract line
// (rooms, golf, food and beverage, ancillary outlets, sports, seminar), laid
// out like the paper contract in bordered cells 20 pixels high.
//
// A section is a title cell at the left margin (87 wide, as high as the
// section), a header row of column titles starting at 102, a row per line
// and, when the event has a texts row, a remarks row 870 wide at 102. The
// first section stands at the top margin; each next one starts 20 x (1 +
// rows) lower. A kind without lines has no section.
//
// layoutSheet() computes the cells; EventSheet paints them. Tests read the
// cells (rectangle, text, kind) straight from the widget.
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace operations::fas020 {

inline constexpr int kRowHeight = 20;
inline constexpr int kReferenceWidth = 870; // the 100 % of the column widths
inline constexpr int kLeftMargin = 15;
inline constexpr int kTopMargin = 10;
inline constexpr int kTitlePercent = 10;

// 870 x percent / 100, a half rounded to the even neighbour (5 % = 44).
int pixelWidth(int percent);

enum class CellFormat { Text, Date, Money, Time };

struct SheetColumn {
    QString title;
    int percent = 0;
    CellFormat format = CellFormat::Text;
};

// One section as read: the lines' cells already formatted for display.
struct SheetSection {
    QString title;
    QList<SheetColumn> columns;
    QList<QStringList> lines;
    bool hasRemarksRow = false; // the event has a texts row
    QString remarks;
};

struct SheetCell {
    enum class Kind { Title, Header, Data, Remarks };
    QRect rect;
    QString text;
    Kind kind = Kind::Data;
    int section = 0; // index into the sections passed to layoutSheet
    Qt::Alignment alignment = Qt::AlignCenter;
};

// The cells of the sections in order; sections without lines are left out.
QList<SheetCell> layoutSheet(const QList<SheetSection> &sections);

// A value as the sheet shows it: dates "YYYY-MM-DD", amounts with
// thousands separators, times "HH:MM".
QString formatCell(const QString &value, CellFormat format);

class EventSheet : public QWidget {
    Q_OBJECT
public:
    explicit EventSheet(QWidget *parent = nullptr);

    void setCells(QList<SheetCell> cells);
    void clear() { setCells({}); }
    const QList<SheetCell> &cells() const { return m_cells; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<SheetCell> m_cells;
    QSize m_extent;
};

} // namespace operations::fas020
