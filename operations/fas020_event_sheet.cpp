/*
 * Turns sections of contract lines into positioned cells and paints them. layoutSheet walks the
 * sections top to bottom, giving each one a title cell, a header row, its data rows and an
 * optional remarks row, and sizes each column with pixelWidth from its percent of the reference
 * width. EventSheet receives the finished list through setCells, derives its own size from the
 * union of the cells, and paints only the cells that touch the exposed area.
 */
#include "operations/fas020_event_sheet.h"

#include "app/common_routines.h"
#include "platform/widgets/edit_widgets.h"

#include <QPaintEvent>
#include <QPainter>

namespace operations::fas020 {

// Integer arithmetic rounds a half to the even neighbour. 5 % gives 4350, which is 43 rest 50; 43
// is odd, so the result is 44. 15 % gives 13050, which is 130 rest 50; 130 is even, so it stays
// 130. 10 % comes out at exactly 87.
int pixelWidth(int percent) {
    const int scaled = kReferenceWidth * percent;
    const int whole = scaled / 100;
    const int rest = scaled % 100;
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

// Text is returned untouched. The other formats work on the trimmed value and return it unchanged
// when it cannot be formatted: an empty or unparseable amount, or a time that is not exactly four
// characters. For example, "0930" becomes "09:30".
QString formatCell(const QString &value, CellFormat format) {
    const QString v = value.trimmed();
    switch (format) {
    case CellFormat::Text:
        return value;
    case CellFormat::Date:
        return app::FormatYmd(v);
    case CellFormat::Money: {
        qint64 n = 0;
        if (v.isEmpty() || !platform::parseThousands(v, &n))
            return v;
        return platform::formatThousands(n);
    }
    case CellFormat::Time:
        if (v.size() != 4)
            return v;
        return v.left(2) + QLatin1Char(':') + v.mid(2);
    }
    return value;
}

QList<SheetCell> layoutSheet(const QList<SheetSection> &sections) {
    QList<SheetCell> cells;
    qsizetype total = 0;
    // The reserve counts two cells (title and remarks) for each non-empty section, whether or not
    // its remarks row is used. It then adds one header cell and one data cell per line for every
    // column.
    for (const SheetSection &section : sections)
        if (!section.lines.isEmpty())
            total += 2 + section.columns.size() * (1 + section.lines.size());
    cells.reserve(total);
    const int titleWidth = pixelWidth(kTitlePercent);
    const int firstLeft = kLeftMargin + titleWidth;
    int top = kTopMargin;
    for (int s = 0; s < sections.size(); ++s) {
        const SheetSection &section = sections[s];
        if (section.lines.isEmpty())
            continue;
        // The title spans the header row plus every data and remarks row, and the same height
        // moves the next section down. Three lines with a remarks row give rows = 4, a title 100
        // pixels high, and a next top 100 pixels lower.
        const int rows = int(section.lines.size()) + (section.hasRemarksRow ? 1 : 0);
        cells.append({QRect(kLeftMargin, top, titleWidth, kRowHeight * (1 + rows)), section.title,
                      SheetCell::Kind::Title, s, Qt::AlignCenter});
        int left = firstLeft;
        for (const SheetColumn &c : section.columns) {
            const int w = pixelWidth(c.percent);
            cells.append(
                {QRect(left, top, w, kRowHeight), c.title, SheetCell::Kind::Header, s, Qt::AlignCenter});
            left += w;
        }
        int y = top + kRowHeight;
        for (const QStringList &line : section.lines) {
            left = firstLeft;
            for (int c = 0; c < section.columns.size(); ++c) {
                const SheetColumn &col = section.columns[c];
                const int w = pixelWidth(col.percent);
                const Qt::Alignment align =
                    col.format == CellFormat::Money ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
                // A line shorter than the column list yields empty cells, because value() returns
                // an empty string past the end.
                cells.append({QRect(left, y, w, kRowHeight), line.value(c), SheetCell::Kind::Data, s, align});
                left += w;
            }
            y += kRowHeight;
        }
        // The remarks row spans the full reference width from the first column, whatever the
        // column percents add up to.
        if (section.hasRemarksRow)
            cells.append({QRect(firstLeft, y, kReferenceWidth, kRowHeight), section.remarks,
                          SheetCell::Kind::Remarks, s, Qt::AlignLeft | Qt::AlignVCenter});
        top += kRowHeight * (1 + rows);
    }
    return cells;
}

EventSheet::EventSheet(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheet"));
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EventSheet::setCells(QList<SheetCell> cells) {
    m_cells = std::move(cells);
    QRect extent;
    for (const SheetCell &c : m_cells)
        extent |= c.rect;
    // QRect::right() is left + width − 1, hence the + 1; the margins are then repeated on the
    // right and bottom. A remarks row ending at 102 + 870 gives a width of 971 + 1 + 15 = 987. An
    // empty list gives 0 × 0, but the widget is still resized to at least 1 × 1.
    m_extent = m_cells.isEmpty() ? QSize(0, 0)
                                 : QSize(extent.right() + 1 + kLeftMargin, extent.bottom() + 1 + kTopMargin);
    updateGeometry();
    resize(m_extent.expandedTo(QSize(1, 1)));
    update();
}

QSize EventSheet::sizeHint() const {
    return m_extent;
}

void EventSheet::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().window());
    const QColor titleFill(0xE8, 0xEE, 0xF6);
    const QColor headerFill(0xF2, 0xF2, 0xF2);
    const QColor border(0x60, 0x60, 0x60);
    for (const SheetCell &c : m_cells) {
        if (!c.rect.intersects(event->rect()))
            continue;
        // Shrinking by one pixel keeps each border inside its own cell rectangle, so cells that
        // meet draw their edges side by side instead of over each other.
        const QRect r = c.rect.adjusted(0, 0, -1, -1);
        if (c.kind == SheetCell::Kind::Title)
            p.fillRect(r, titleFill);
        else if (c.kind == SheetCell::Kind::Header)
            p.fillRect(r, headerFill);
        else
            p.fillRect(r, Qt::white);
        p.setPen(border);
        p.drawRect(r);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect text = c.rect.adjusted(3, 0, -3, 0);
        // Titles keep their line breaks and are never elided. Other cells turn line breaks into
        // spaces and are cut with an ellipsis to the width left after 3 pixels of padding on each
        // side.
        const QString shown =
            c.kind == SheetCell::Kind::Title
                ? c.text
                : p.fontMetrics().elidedText(QString(c.text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                             Qt::ElideRight, text.width());
        p.drawText(text, int(c.alignment), shown);
    }
}

} // namespace operations::fas020
