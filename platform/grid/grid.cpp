/*
 * Shows rows of cell texts in a table view over a GridModel, adding editing, one- or two-line
 * column titles, a frozen left block and a footer line of totals. GridView hands every key to
 * handleKeyPress and every move to a new cell to moveTo. moveTo asks rowExit first, then closes
 * the open editor (which commits its text), posts the row that was left, and only then sets the
 * new current cell and reopens an editor when alwaysShowEditor is set. A row being typed in is
 * tracked as fresh or modified, with a copy of its cells in before; postRow turns that into a row
 * state and cancelEdit undoes it. relayoutLines computes which columns are paired one above the
 * other, and the header, the delegate and the footer bar all paint from that result. Footers are
 * recomputed by calcFooters after rows or summed cells change, except while a load is running.
 */
#include "platform/grid/grid.h"

#include "platform/grid/cell_editor.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid_model.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>

namespace platform {
namespace grid_detail {

// The grid's own question before it deletes a row through its keys.
const QString kGridDeleteQuestion = QStringLiteral("선택한 자료를 삭제하시겠습니까?");

// The grid's main table view. It keeps no state of its own apart from the deferred-layout flags;
// keys, moves and editing all go back to the Grid.
class GridView final : public QTableView {
public:
    explicit GridView(Grid *grid) : QTableView(grid), m_grid(grid) {}

    // A cell right of the frozen block is never left under it.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override {
        // Qt scrolls first. Then, if the cell's left edge lies under the frozen block, the view
        // scrolls back by the covered amount. For example, a frozen width of 140 and a cell left
        // of 100 lowers the scroll value by 40, so the cell starts at 140. The scroll value is in
        // pixels because setFrozenColumns turns on per-pixel horizontal scrolling.
        QTableView::scrollTo(index, hint);
        // Frozen columns are always in sight, and with no frozen block there is nothing to
        // correct.
        if (!index.isValid() || index.column() < m_grid->m_frozenCount || m_grid->m_frozenCount <= 0)
            return;
        const int covered = m_grid->frozenWidth();
        const QRect r = visualRect(index);
        if (r.left() < covered)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (covered - r.left()));
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QTableView::resizeEvent(event);
        // The frozen view's height follows the viewport's height, so it has to be placed again
        // after every resize.
        m_grid->syncFrozen();
    }
    // Until the view is first shown, its header heights, margins and scroll
    // ranges are laid out once, when it is: each change of the columns of a
    // view not yet shown (a form created hidden at start) would otherwise
    // measure every title again.
    void updateGeometries() override {
        // The skipped layout is only recorded here; showEvent carries it out.
        if (!m_shownOnce && !isVisible()) {
            m_geometriesPending = true;
            return;
        }
        QTableView::updateGeometries();
    }
    void showEvent(QShowEvent *event) override {
        m_shownOnce = true;
        // The deferred layout runs before Qt's own show handling, and the frozen block is then
        // fitted to the header height and viewport it produced.
        if (m_geometriesPending) {
            m_geometriesPending = false;
            QTableView::updateGeometries();
            m_grid->syncFrozen();
        }
        QTableView::showEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override {
        // QTableView::keyPressEvent is never called, so Qt's own cursor movement and edit triggers
        // do not run. A key the grid does not take is ignored, which lets it reach the parent
        // widgets.
        if (m_grid->handleKeyPress(event, this)) {
            event->accept();
            return;
        }
        event->ignore();
    }
    void keyReleaseEvent(QKeyEvent *event) override {
        // keyUp is emitted for every release, and the view then handles the release as usual.
        m_grid->handleKeyRelease(event);
        QTableView::keyReleaseEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override {
        // Stored for the clicked and doubleClicked handlers in the constructor, which use it to
        // tell the upper line of a pair from the lower one.
        m_grid->m_pressPos = event->position().toPoint();
        const QModelIndex idx = indexAt(event->position().toPoint());
        if (idx.isValid() && idx != currentIndex()) {
            const QPersistentModelIndex target(idx);
            // A move that is refused (by rowExit, for example) swallows the press, so the current
            // cell stays where it was.
            if (!m_grid->moveTo(idx.row(), idx.column()))
                return;
            // Posting the row that was left may have removed rows; pass the
            // press on only when it still lands on the cell moved to.
            if (!target.isValid() || indexAt(event->position().toPoint()) != QModelIndex(target)) {
                setFocus();
                return;
            }
        }
        QTableView::mousePressEvent(event);
        // After Qt has handled the press, focus goes to an open editor so that typing lands in it.
        if (m_grid->m_editor)
            m_grid->m_editor->setFocus();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        m_grid->m_pressPos = event->position().toPoint();
        QTableView::mouseDoubleClickEvent(event);
        const QModelIndex idx = indexAt(event->position().toPoint());
        // Opens an editor for a double-clicked cell that has none yet, which happens when
        // alwaysShowEditor is off. Frozen and boolean columns never pass cellEditable.
        if (idx.isValid() && !m_grid->m_editor && m_grid->cellEditable(idx.row(), idx.column()))
            m_grid->openEditorAt(idx, true);
    }
    void focusInEvent(QFocusEvent *event) override {
        QTableView::focusInEvent(event);
        // Entering the view gives it a current cell when it has rows and columns, so keys have a
        // cell to act on from the start.
        m_grid->ensureCurrent();
        if (m_grid->m_editor)
            m_grid->m_editor->setFocus();
    }
    bool focusNextPrevChild(bool next) override {
        // Tab stays inside the grid (handled as a key).
        QKeyEvent ev(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        keyPressEvent(&ev);
        return true;
    }

private:
    // The grid this view belongs to, which is also its parent widget.
    Grid *m_grid;
    // Set by the first show. After that, geometry updates are never deferred again, even while the
    // view is hidden.
    bool m_shownOnce = false;
    bool m_geometriesPending = false;
};

// The band over column c in header h: the neighbouring sections shown with
// the same band caption, in h's viewport coordinates, upper half.
QRect bandSpan(const Grid *grid, const QHeaderView *h, int c) {
    // Returns an empty rect for a column with no band caption or with a hidden section.
    const QString caption = grid->bandCaption(c);
    if (caption.isEmpty() || h->isSectionHidden(c))
        return {};
    int first = c, last = c;
    // Goes left and then right from c, passing over hidden sections and stopping at the first
    // shown section with a different caption. For example, if columns 2, 3 and 4 share a caption
    // and 3 is hidden, then c = 2 gives first = 2 and last = 4.
    for (int i = c - 1; i >= 0; --i) {
        if (h->isSectionHidden(i))
            continue;
        if (grid->bandCaption(i) != caption)
            break;
        first = i;
    }
    for (int i = c + 1; i < grid->columnCount(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        if (grid->bandCaption(i) != caption)
            break;
        last = i;
    }
    // The span reaches from the left edge of the first section to the right edge of the last one,
    // so a hidden section in between is covered too.
    const int x0 = h->sectionViewportPosition(first);
    const int x1 = h->sectionViewportPosition(last) + h->sectionSize(last);
    return {x0, 0, x1 - x0, h->height() / 2};
}

// Column titles on one or two lines: a band above the titles of a group that
// stands on one line (its caption spans its columns, each title below), and
// the titles of a two-line group's pair one above the other.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(Grid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

    // Two lines are needed when any band exists or any pair of columns stands one above the other.
    bool twoLines() const { return m_grid->m_hasBands || m_grid->m_twoLine; }
    // A fixed height is set through setHeaderHeight; syncFrozen copies it to the frozen header.
    // length() is the total width of the sections.
    QSize sizeHint() const override {
        // A header of fixed height needs no measuring of its titles (which
        // costs a text layout per title each time the columns change).
        if (minimumHeight() == maximumHeight())
            return {length(), minimumHeight()};
        QSize size = QHeaderView::sizeHint();
        // The measured height is for one line of titles; a two-line header doubles it.
        if (twoLines())
            size.setHeight(size.height() * 2);
        return size;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override {
        // Out-of-range sections and single-line headers are painted the ordinary way.
        if (logicalIndex < 0 || logicalIndex >= m_grid->columnCount() || !twoLines()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int half = rect.height() / 2;
        const QRect upper(rect.left(), rect.top(), rect.width(), half);
        const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        // For a pair, the upper column's title goes in the upper half. The lower column's title is
        // painted in the lower half of the same section, because the lower column never has a
        // section of its own.
        if (const int under = m_grid->lowerColumn(logicalIndex); under >= 0) {
            QHeaderView::paintSection(painter, upper, logicalIndex);
            QHeaderView::paintSection(painter, lower, under);
            return;
        }
        if (m_grid->lowerLineOnly(logicalIndex)) {
            // An empty upper line over the title.
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = upper;
            opt.section = logicalIndex;
            // Only the header frame is drawn on the upper half; no text is set, so that half stays
            // blank.
            style()->drawControl(QStyle::CE_Header, &opt, painter, this);
            QHeaderView::paintSection(painter, lower, logicalIndex);
            return;
        }
        // A section without a band caption fills the whole height with its own title.
        const QRect band = bandSpan(m_grid, this, logicalIndex);
        if (band.isEmpty()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        painter->save();
        // The band rect is as wide as all its sections, but each section paints it clipped to its
        // own rect. Together the slices show one frame with one centred caption. bandSpan gives
        // the rect with a top of 0, so it is moved down to the section's top.
        painter->setClipRect(rect);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = band.translated(0, rect.top());
        opt.text = m_grid->bandCaption(logicalIndex);
        opt.textAlignment = Qt::AlignCenter;
        opt.section = logicalIndex;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
        // The column's own title goes under the band.
        QHeaderView::paintSection(painter, lower, logicalIndex);
    }

private:
    Grid *m_grid;
};

// The row indicator. Its width is fixed (the grid sets it), so its size hint
// needs no measuring: Qt's header measures the title of up to 200 rows, with
// a bold copy of the font each, whenever rows were added or removed, and the
// view asks for it on every layout pass.
class GridRowHeader final : public QHeaderView {
public:
    // Same setup as the view's own default row header.
    explicit GridRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {
        // As the view's own row header is set up.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override {
        // A fixed width is set by the grid's constructor, updateIndicatorWidth and syncFrozen, so
        // the hint needs no measuring.
        if (minimumWidth() == maximumWidth())
            return {minimumWidth(), defaultSectionSize()};
        return QHeaderView::sizeHint();
    }
};

// The frozen block: a second view of the same rows over the left of the
// grid's view, showing only the frozen columns, sharing the model, the
// selection (so the current cell is one) and the delegate. It takes no
// keyboard: a click there moves the grid's current cell and leaves the
// keys with the grid's view; its wheel scrolls the grid's view.
class GridFrozenView final : public QTableView {
public:
    // This widget is a child of the main view, so setGeometry in syncFrozen places it over the
    // main view's left edge. Its scroll bars are off. The vertical position is copied by the
    // scroll-bar connections in setFrozenColumns and syncFrozen, and the horizontal one never
    // moves.
    GridFrozenView(Grid *grid, QTableView *main) : QTableView(main), m_grid(grid), m_main(main) {
        setHorizontalHeader(new GridHeader(grid));
        setVerticalHeader(new GridRowHeader(this));
        setModel(main->model());
        setSelectionModel(main->selectionModel());
        setItemDelegate(main->itemDelegate());
        // With NoFocus the keys stay with the main view and its editors.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(main->verticalScrollMode());
        setSelectionMode(main->selectionMode());
        setSelectionBehavior(main->selectionBehavior());
        // Cells are never edited here; cellEditable also refuses every frozen column.
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionsClickable(true);
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(8);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        const QModelIndex idx = indexAt(event->position().toPoint());
        // Focus moves to the main view first, so the keys that follow are handled there.
        m_main->setFocus(Qt::MouseFocusReason);
        // cellClicked is emitted only when the cell is already current or the move was allowed.
        // lineColumnAt reports the lower column of a pair when the click was on the lower half.
        if (idx.isValid() && (idx == m_main->currentIndex() || m_grid->moveTo(idx.row(), idx.column())))
            emit m_grid->cellClicked(idx.row(), m_grid->lineColumnAt(this, idx, event->position().toPoint()));
        // The press is never passed to QTableView; with release and move also swallowed, no
        // selection or drag starts in this view.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        const QModelIndex idx = indexAt(event->position().toPoint());
        if (idx.isValid())
            emit m_grid->cellDoubleClicked(idx.row(), m_grid->lineColumnAt(this, idx, event->position().toPoint()));
        event->accept();
    }
    // The wheel scrolls the main view. Its scroll-bar change is copied back to this view by the
    // connection made in setFrozenColumns.
    void wheelEvent(QWheelEvent *event) override { QCoreApplication::sendEvent(m_main->viewport(), event); }

private:
    Grid *m_grid;
    QTableView *m_main;
};

// A cell as the Fusion style draws a view item, for the common cell: no
// check box, no icon, not selected, no focus mark, one line of text that
// fits its place. The style lays that text out five times (the text's place
// three times, the eliding, the drawing); this lays it out once and draws the
// same pixels the same way (the style's margin, alignment, pen, clip). False,
// having drawn nothing, for any other cell or style: the style draws it.
bool drawPlainCell(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style, const QWidget *widget) {
    // The drawing copies how Fusion draws an item, so any other style, recognised by its class
    // name, is left to the style itself.
    if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                        QStyleOptionViewItem::WrapText))
        return false;
    if (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing))
        return false;
    // Without these the style places the text elsewhere or paints under it.
    if (!opt.showDecorationSelected || opt.backgroundBrush.style() != Qt::NoBrush)
        return false;
    // Returns true with nothing drawn, just as the style would draw no text.
    if (opt.text.isEmpty())
        return true;   // the style draws nothing either
    // The horizontal text margin is the focus-frame margin plus one pixel, on each side of the
    // cell.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(textMargin, 0, -textMargin, 0);
    QTextOption textOption;
    // With manual wrapping, a second line can only come from a line break inside the text.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return false;
    }
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    // Asks for a second line only to learn whether the text has one; the check must happen before
    // endLayout.
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    // Text wider than its place would be elided by the style, so the style draws it instead.
    if (!oneLine || line.naturalTextWidth() > textRect.width())
        return false;   // more lines, or elided: the style's own way
    // alignedRect places the laid-out text's height within the cell for the vertical alignment.
    // The horizontal alignment is already applied by the text option within the line's width,
    // which is why drawing starts at textRect.x().
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    // Same colour group as the style would pick: Disabled for a disabled item, Inactive when the
    // window is not active, Normal otherwise.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
    return true;
}

// Creates CellEditor editors, paints cells one or two lines high, and sends key events from open
// editors to Grid::handleKeyPress.
class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
        // Each editor is built from the column's definition. Because of this, setColumn closes an
        // editor on a column it changes.
        auto *ed = new CellEditor(m_grid->column(index.column()), parent);
        return ed;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        // The editor gets the stored text (EditRole), not the formatted display text.
        if (auto *ed = dynamic_cast<CellEditor *>(editor))
            ed->setRawValue(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // Writes the editor's raw value back as the cell's stored text.
        if (auto *ed = dynamic_cast<CellEditor *>(editor))
            model->setData(index, ed->rawValue(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override {
        // The editor's rect is the cell's rect, cut to the right line and narrowed by the column's
        // margins.
        const GridColumn &col = m_grid->column(index.column());
        QRect r = option.rect;
        // The upper column of a pair is the editor's index, so it edits in the upper half.
        if (m_grid->lowerColumn(index.column()) >= 0)
            r.setHeight(r.height() / 2);   // the upper line of a pair
        else if (m_grid->lowerLineOnly(index.column()))
            r.setTop(r.top() + r.height() / 2);
        editor->setGeometry(r.adjusted(col.marginLeft, 0, -col.marginRight, 0));
    }
    // Three layouts: a lower-line column alone (upper half blank), a plain cell, or a pair with
    // the lower column read from the same row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const int under = m_grid->lowerColumn(index.column());
        if (m_grid->lowerLineOnly(index.column())) {
            // The cell on the lower line, the upper one empty in the row's colours.
            const int half = option.rect.height() / 2;
            QStyleOptionViewItem upper(option), lower(option);
            upper.rect.setHeight(half);
            lower.rect.setTop(option.rect.top() + half);
            // withText false paints only the background, so the blank upper half has the row's
            // colours.
            paintCell(painter, upper, index, false);
            paintCell(painter, lower, index);
            painter->save();
            painter->setPen(option.palette.color(QPalette::Midlight));
            // The Midlight line marks where the two halves meet.
            painter->drawLine(option.rect.left(), lower.rect.top(), option.rect.right(), lower.rect.top());
            painter->restore();
        } else if (under < 0) {
            paintCell(painter, option, index);
        } else {
            // A pair: the upper column's cell above the lower one's, a line between.
            const int half = option.rect.height() / 2;
            QStyleOptionViewItem upper(option), lower(option);
            upper.rect.setHeight(half);
            lower.rect.setTop(option.rect.top() + half);
            paintCell(painter, upper, index);
            // siblingAtColumn reads the lower column's cell from the same row; that column has no
            // section of its own to paint it.
            paintCell(painter, lower, index.siblingAtColumn(under));
            painter->save();
            painter->setPen(option.palette.color(QPalette::Midlight));
            painter->drawLine(option.rect.left(), lower.rect.top(), option.rect.right(), lower.rect.top());
            painter->restore();
        }
        // The focus mark is drawn over the whole cell, both halves. paintCell removes HasFocus so
        // the style does not also draw one.
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            QPen pen(option.palette.color(QPalette::WindowText));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
    // withText false: only the cell's background (the empty upper line of a
    // lower-line column standing alone).
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   bool withText = true) const {
        QStyleOptionViewItem opt(option);
        // initStyleOption fills in the cell's text, font, alignment and check state from the
        // model.
        initStyleOption(&opt, index);
        const GridColumn &col = m_grid->column(index.column());
        // The lower column of a pair takes its upper column's place, so a pair in the frozen block
        // gets the frozen colour on both lines.
        const int place = m_grid->upperColumn(index.column()) >= 0 ? m_grid->upperColumn(index.column()) : index.column();
        // The frozen colour applies only to columns that have no colour of their own.
        const QColor base = !col.color.isValid() && place < m_grid->m_frozenCount ? m_grid->m_frozenColor : col.color;
        CellStyle style;
        style.background = base;
        style.foreground = col.fontColor;
        style.selected = opt.state & QStyle::State_Selected;
        // Listeners of drawCell receive the row, the column and the style; any change they make to
        // the style is read back below.
        emit m_grid->drawCell(index.row(), index.column(), style);

        const bool selected = opt.state & QStyle::State_Selected;
        QColor bg = style.background;
        QColor fg = style.foreground;
        // Selection colours are used only when the background is unset or still the base colour.
        // The text colour switches only if it was left unset or at the column's own font colour.
        if (selected && !(bg.isValid() && bg != base)) {
            // Selection colours, unless a listener chose its own background.
            bg = opt.palette.color(QPalette::Highlight);
            if (!fg.isValid() || fg == col.fontColor)
                fg = opt.palette.color(QPalette::HighlightedText);
        }
        // An invalid colour means no fill, so the view's own background shows through.
        if (bg.isValid())
            painter->fillRect(opt.rect, bg);
        if (!withText)
            return;
        // The selection has already been painted here. With the flag and brush cleared, the style
        // paints no highlight over it, and drawPlainCell can take the cell.
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = Qt::NoBrush;
        if (fg.isValid()) {
            opt.palette.setColor(QPalette::Text, fg);
            // The colour is set for both roles, so it holds whichever one the style reads.
            opt.palette.setColor(QPalette::HighlightedText, fg);
        }
        if (style.bold)
            opt.font.setBold(true);
        if (col.type == DataType::Boolean)
            opt.displayAlignment = Qt::AlignCenter;
        // The margins are applied to the text rect only; the background was already filled over
        // the whole cell.
        opt.rect.adjust(col.marginLeft, 0, -col.marginRight, 0);
        opt.state &= ~QStyle::State_HasFocus;
        const QWidget *w = opt.widget;
        QStyle *st = w ? w->style() : QApplication::style();
        // The quick path is tried first. The style draws everything that path declines.
        if (!drawPlainCell(painter, opt, st, w))
            st->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    }
    // The delegate acts as the event filter of its editors. Returning true keeps
    // QStyledItemDelegate's own handling of Tab, Enter and Escape from running.
    bool eventFilter(QObject *object, QEvent *event) override {
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // A key the grid takes (moving, posting, cancelling) never reaches the editor.
            if (m_grid->handleKeyPress(static_cast<QKeyEvent *>(event), editor))
                return true;
            // The editor has the key; one the editor does not take ends here
            // rather than reaching the view a second time.
            static_cast<QObject *>(editor)->event(event);
            return true;
        case QEvent::KeyRelease:
            m_grid->handleKeyRelease(static_cast<QKeyEvent *>(event));
            // keyUp reaches listeners even for keys typed into an editor.
            static_cast<QObject *>(editor)->event(event);
            return true;
        case QEvent::FocusIn:
            // Entering a cell selects its text, so typing replaces it.
            if (auto *ed = dynamic_cast<CellEditor *>(editor))
                ed->selectAll();
            return false;
        case QEvent::MouseButtonDblClick:
            // A double-click in the open editor is a double-click on its cell.
            if (editor == m_grid->m_editor && m_grid->m_editorIndex.isValid()) {
                // The cell is read from the persistent index the grid keeps for its open editor.
                const QPersistentModelIndex at = m_grid->m_editorIndex;
                emit m_grid->cellDoubleClicked(at.row(), at.column());
            }
            return false;
        case QEvent::FocusOut:
            // Leaving the editor keeps what was typed in the cell.
            if (editor == m_grid->m_editor && m_grid->m_editorIndex.isValid())
                emit const_cast<GridDelegate *>(this)->commitData(editor);
            return false;
        default:
            return false;
        }
    }

private:
    Grid *m_grid;
};

// Paints the footer line under the view; it has no data of its own and reads everything from the
// Grid.
class GridFooterBar final : public QWidget {
public:
    explicit GridFooterBar(Grid *grid) : QWidget(grid), m_grid(grid) {
        setAutoFillBackground(false);
    }
    // Tall enough for two lines when some pair has a footer on both of its columns.
    QSize sizeHint() const override { return {100, m_grid->footerHeight()}; }
    QSize minimumSizeHint() const override { return {0, m_grid->footerHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QTableView *view = m_grid->view();
        QHeaderView *header = view->horizontalHeader();
        // The footer sits under the view in a layout with no margins. The viewport's x, just right
        // of the row indicator and frame, is therefore where column 0 starts here too.
        const int left = view->viewport()->geometry().x();
        const int right = left + view->viewport()->width();
        if (!m_grid->m_footerTitle.isEmpty()) {
            p.setPen(palette().color(QPalette::ButtonText));
            // The footer title uses the strip under the row indicator; updateIndicatorWidth widens
            // that strip to fit it.
            p.drawText(QRect(2, 0, left - 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_grid->m_footerTitle);
        }
        // The scrolling columns right of the frozen block, then the frozen
        // ones at their fixed places.
        const int frozenCount = std::min(m_grid->m_frozenCount, m_grid->columnCount());
        const int frozenRight = left + m_grid->frozenWidth();
        for (int pass = 0; pass < 2; ++pass) {
            const bool frozenPass = pass == 1;
            if (frozenPass && frozenCount <= 0)
                break;
            p.setClipRect(frozenPass ? QRect(left, 0, frozenRight - left, height())
                                     : QRect(frozenRight, 0, right - frozenRight, height()));
            for (int c = frozenPass ? 0 : frozenCount; c < (frozenPass ? frozenCount : m_grid->columnCount()); ++c)
                paintFooterCell(p, header, c, frozenPass ? left + header->sectionPosition(c)
                                                         : left + header->sectionViewportPosition(c),
                                left, right);
        }
    }

private:
    void paintFooterCell(QPainter &p, QHeaderView *header, int c, int x, int left, int right) {
        // Lower columns of pairs always have hidden sections, so they are painted only as part of
        // their upper column's cell.
        if (header->isSectionHidden(c))
            return;
        const QRect cell(x, 0, header->sectionSize(c), height());
        // Cells outside the viewport's span are skipped.
        if (cell.right() < left || cell.left() > right)
            return;
        // A pair shows the footers of both its columns, one above the other
        // when both have one.
        const int under = m_grid->lowerColumn(c);
        const bool upperHas = m_grid->column(c).footer.kind != FooterKind::None;
        const bool lowerHas = under >= 0 && m_grid->column(under).footer.kind != FooterKind::None;
        // The background and border come from the upper column, unless only the lower column has a
        // footer.
        const int frameColumn = !upperHas && lowerHas ? under : c;
        const GridFooter &f = m_grid->column(frameColumn).footer;
        if (f.background.isValid())
            p.fillRect(cell, f.background);
        if (f.sunken)
            qDrawShadePanel(&p, cell, palette(), true, 1);
        else {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(cell.topRight(), cell.bottomRight());
        }
        // Halves are used only when both columns have a footer; a single footer gets the full
        // height.
        if (upperHas && lowerHas) {
            const int half = cell.height() / 2;
            paintFooterText(p, c, QRect(cell.left(), cell.top(), cell.width(), half));
            paintFooterText(p, under, QRect(cell.left(), cell.top() + half, cell.width(), cell.height() - half));
        } else {
            paintFooterText(p, frameColumn, cell);
        }
    }
    void paintFooterText(QPainter &p, int c, const QRect &cell) {
        const GridColumn &col = m_grid->column(c);
        const GridFooter &f = col.footer;
        // Empty texts draw nothing, so a column without a footer paints only its frame.
        const QString text = m_grid->footerDisplayText(c);
        if (text.isEmpty())
            return;
        p.setPen(f.color.isValid() ? f.color : palette().color(QPalette::ButtonText));
        // An alignment of 0 in the footer means it follows the column's own alignment.
        const int align = f.alignment ? f.alignment : col.alignment;
        // Two pixels of padding plus the column's and footer's margins.
        const QRect textRect = cell.adjusted(2 + col.marginLeft, f.marginTop, -2 - f.marginRight - col.marginRight, 0);
        p.drawText(textRect, Qt::Alignment(align) | Qt::AlignVCenter, text);
    }

    Grid *m_grid;
};

} // namespace grid_detail

using grid_detail::GridDelegate;
using grid_detail::GridFooterBar;
using grid_detail::GridFrozenView;
using grid_detail::GridView;

// The header, the row header, the model and the delegate are set before any column exists;
// setColumns and addColumn then lay out the sections.
Grid::Grid(QWidget *parent) : QWidget(parent) {
    m_model = new GridModel(this);
    m_view = new GridView(this);
    m_view->setHorizontalHeader(new grid_detail::GridHeader(this));
    m_view->setVerticalHeader(new grid_detail::GridRowHeader(m_view));
    m_view->setModel(m_model);
    m_delegate = new GridDelegate(this);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's Tab handling never runs, because GridView sends Tab to handleKeyPress itself.
    m_view->setTabKeyNavigation(true);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(8);
    // 22 pixels is the starting row height; relayoutLines and setRowHeight change it through
    // m_lineHeight.
    m_view->verticalHeader()->setDefaultSectionSize(22);
    // 14 pixels is the same minimum width that updateIndicatorWidth uses.
    m_view->verticalHeader()->setFixedWidth(14);
    // Focus given to the grid goes to its view.
    setFocusProxy(m_view);

    m_footer = new GridFooterBar(this);
    // The footer stays hidden until setFooterVisible.
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

    // Edits reported by the model reach listeners as valueChanged.
    m_model->onEdited = [this](int r, int c) { cellEdited(r, c); };
    // A changed cell of a summed or counted column moves its footer, however
    // it was changed (typed, or set by the program).
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Nothing is done while footers are hidden or a load runs; endLoad recalculates
                // afterwards. One summed or counted column in the changed range is enough for one
                // full recalculation.
                if (!m_footerVisible || m_model->loading())
                    return;
                for (int c = topLeft.column(); c <= bottomRight.column() && c < columnCount(); ++c)
                    if (column(c).footer.kind != FooterKind::None && column(c).footer.kind != FooterKind::Text) {
                        calcFooters();
                        return;
                    }
            });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &Grid::onCurrentChanged);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        emit columnTitleClick(c);
        if (m_options.titleClickSorts) {
            // A click sorts ascending unless the column is already marked ascending. The first
            // click therefore goes ascending, the second descending and the third ascending again,
            // and the other columns lose their marks.
            const bool ascending = sortMark(c) != SortMark::Ascending;
            clearSortMarks(c);
            setSortMark(c, ascending ? SortMark::Ascending : SortMark::Descending);
            sortByColumn(c, ascending);
        }
    });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // A user's resize is stored in the column, so a later setColumn built from column(c) keeps
        // it. applyColumnLayout blocks the header's signals, so its own resizes do not come
        // through here.
        if (c >= 0 && c < columnCount() && size > 0)
            m_model->columnRef(c).width = size;
        // A band's caption is centred over all its columns.
        if (m_hasBands)
            m_view->horizontalHeader()->viewport()->update();
        m_footer->update();
    });
    // Footer cells follow the columns as the view scrolls sideways.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, [this] { m_footer->update(); });
    // m_pressPos is recorded by GridView on press and double-click, so the reported column is the
    // lower one of a pair when the lower half was hit.
    connect(m_view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit cellClicked(i.row(), lineColumnAt(m_view, i, m_pressPos)); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit cellDoubleClicked(i.row(), lineColumnAt(m_view, i, m_pressPos)); });
    // Editors are children of the view, so moving focus between the view and an editor does not
    // count as entering; only focus arriving from outside emits focusEntered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        auto inside = [this](QWidget *w) { return w && (w == m_view || m_view->isAncestorOf(w)); };
        if (inside(now) && !inside(old))
            emit focusEntered();
    });
}

Grid::~Grid() {
    // Child widgets and the model are destroyed after this body, by QWidget's destructor. Blocking
    // signals and clearing the callback keeps them from calling back into a Grid that is already
    // partly gone.
    blockSignals(true);
    m_model->onEdited = nullptr;
}

void Grid::setOptions(const GridOptions &options) {
    // The open editor is committed and closed before the options change, because the new options
    // may turn editing off.
    closeEditorAt();
    m_options = options;
    m_model->setEditable(options.editing);
    m_view->setSelectionBehavior(options.rowSelect ? QAbstractItemView::SelectRows
                                                   : QAbstractItemView::SelectItems);
    m_view->horizontalHeader()->setSectionResizeMode(options.columnSizing ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
    const QModelIndex cur = m_view->currentIndex();
    // With alwaysShowEditor set, the current cell gets an editor under the new options right away.
    if (cur.isValid() && m_options.alwaysShowEditor)
        openEditorAt(cur, gridHasFocus());
}

// ---- columns ---------------------------------------------------------------

int Grid::columnCount() const { return m_model->columnCountValue(); }
const GridColumn &Grid::column(int c) const { return m_model->column(c); }

void Grid::setColumns(const QList<GridColumn> &columns) {
    closeEditorAt();
    m_model->setColumns(columns);
    // One empty footer text per column, to match the new columns.
    m_footerTexts = QStringList();
    for (int i = 0; i < columns.size(); ++i)
        m_footerTexts.append(QString());
    relayoutLines();
    applyAllColumnLayouts();
    // Resetting the last row means the next current cell always emits rowEnter and rowChanged,
    // even when it is on the same row number.
    m_lastRow = -1;
    ensureCurrent();
}

int Grid::addColumn(const GridColumn &column) {
    // relayoutLines runs for every added column because it resizes the pairing lists to the new
    // column count.
    const int c = m_model->addColumn(column);
    m_footerTexts.append(QString());
    if (column.group.isEmpty()) {
        relayoutLines();
        applyColumnLayout(c);
    } else {
        // The pairs of the lines may change.
        relayoutLines();
        // A grouped column can change which columns pair up, so every section is laid out again.
        applyAllColumnLayouts();
    }
    return c;
}

void Grid::setColumn(int c, const GridColumn &column) {
    if (c < 0 || c >= columnCount())
        return;
    // The open editor was built from the old column definition, so it is closed (committing its
    // text) and reopened afterwards.
    const bool editorHere = m_editorIndex.isValid() && m_editorIndex.column() == c;
    if (editorHere)
        closeEditorAt();
    // A change of group or line can move pairs and bands, so that case needs a full relayout.
    const bool regroup = this->column(c).group != column.group || this->column(c).lowerLine != column.lowerLine;
    const bool shownChange = this->column(c).visible != column.visible;
    m_model->columnRef(c) = column;
    m_model->columnChanged(c);
    if (regroup) {
        relayoutLines();
        applyAllColumnLayouts();
    } else {
        applyColumnLayout(c);
        // A lower-line column shows with the column it stands under.
        if (shownChange && m_lowerOf.value(c, -1) >= 0)
            applyColumnLayout(m_lowerOf.value(c));
    }
    m_footer->update();
    if (editorHere && m_options.alwaysShowEditor)
        openEditorAt(m_view->currentIndex(), gridHasFocus());
}

void Grid::setColumnVisible(int c, bool visible) {
    // These setters copy the column, change one field and go through setColumn, so the editor and
    // layout follow the change.
    GridColumn col = column(c);
    col.visible = visible;
    setColumn(c, col);
}

void Grid::setColumnReadOnly(int c, bool readOnly) {
    GridColumn col = column(c);
    col.readOnly = readOnly;
    setColumn(c, col);
}

void Grid::setColumnWidth(int c, int width) {
    GridColumn col = column(c);
    col.width = width;
    setColumn(c, col);
}

int Grid::columnByTitle(const QString &title) const {
    // The match is exact and case-sensitive; the first match wins, and -1 means none.
    for (int c = 0; c < columnCount(); ++c)
        if (column(c).title == title)
            return c;
    return -1;
}

int Grid::columnByName(const QString &name) const {
    // Case-insensitive; columns with an empty name never match.
    for (int c = 0; c < columnCount(); ++c)
        if (!column(c).name.isEmpty() && column(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QList<int> Grid::visibleColumns() const {
    QList<int> out;
    for (int c = 0; c < columnCount(); ++c) {
        // A lower column counts as visible only while its upper column is too, even though it
        // never has a section of its own.
        const int upper = upperColumn(c);
        if (column(c).visible && (upper < 0 || column(upper).visible))
            out.append(c);
    }
    return out;
}

// QList::value returns -1 for any index outside the lists, such as a column added before
// relayoutLines ran.
int Grid::lowerColumn(int c) const { return m_lowerOf.value(c, -1); }
int Grid::upperColumn(int c) const { return m_upperOf.value(c, -1); }

// Only visible columns that are not the lower line of a pair get a header section.
bool Grid::sectionShown(int c) const { return column(c).visible && upperColumn(c) < 0; }

QString Grid::bandCaption(int c) const {
    if (c < 0 || c >= columnCount() || !m_hasBands)
        return {};
    const QString &group = column(c).group;
    // A group is a band caption only on single-line groups, and not for a group made of one column
    // whose title is the group name (that title already says it).
    return m_twoLineGroups.contains(group) || m_titleGroups.contains(group) ? QString() : group;
}

void Grid::relayoutLines() {
    // Rebuilds every pairing from scratch. It must run after any change to the columns' group,
    // lowerLine or count, before the lists are read.
    const int n = columnCount();
    m_lowerOf.fill(-1, n);
    m_upperOf.fill(-1, n);
    m_lowerOnly.fill(false, n);
    m_twoLineGroups.clear();
    m_titleGroups.clear();
    m_twoLine = false;
    m_hasBands = false;
    m_twoLineFooter = false;
    QStringList groups;
    // First pass: the groups in column order, and which of them have any lower-line column.
    for (int c = 0; c < n; ++c) {
        const GridColumn &col = column(c);
        if (col.group.isEmpty())
            continue;
        if (!groups.contains(col.group))
            groups.append(col.group);
        if (col.lowerLine && !m_twoLineGroups.contains(col.group))
            m_twoLineGroups.append(col.group);
    }
    for (const QString &group : std::as_const(groups)) {
        // A group with no lower line becomes a band drawn over its columns.
        if (!m_twoLineGroups.contains(group)) {
            m_hasBands = true;
            int only = -1, count = 0;
            for (int c = 0; c < n; ++c)
                if (column(c).group == group) {
                    only = c;
                    ++count;
                }
            if (count == 1 && column(only).title == group)
                m_titleGroups.append(group);
            continue;
        }
        // The k-th column of the lower line under the k-th of the upper one.
        QList<int> upper, lower;
        for (int c = 0; c < n; ++c)
            if (column(c).group == group)
                (column(c).lowerLine ? lower : upper).append(c);
        for (int k = 0; k < std::min(upper.size(), lower.size()); ++k) {
            m_lowerOf[upper[k]] = lower[k];
            m_upperOf[lower[k]] = upper[k];
            m_twoLine = true;
            // The footer needs two lines only when both columns of some pair have a footer.
            if (column(upper[k]).footer.kind != FooterKind::None && column(lower[k]).footer.kind != FooterKind::None)
                m_twoLineFooter = true;
        }
        // The rest of the lower line stands under empty upper lines.
        for (qsizetype k = upper.size(); k < lower.size(); ++k) {
            m_lowerOnly[lower[k]] = true;
            m_twoLine = true;
        }
    }
    // Two-line rows are twice the line height minus 4, so a 22-pixel line gives 40-pixel rows.
    m_view->verticalHeader()->setDefaultSectionSize(m_twoLine ? 2 * m_lineHeight - 4 : m_lineHeight);
    // The footer's height is fixed only after setRowHeight; otherwise its size hint, which reads
    // footerHeight, decides.
    if (m_fixedRowHeight)
        m_footer->setFixedHeight(footerHeight());
    m_footer->updateGeometry();
    m_view->horizontalHeader()->updateGeometry();
    m_view->horizontalHeader()->viewport()->update();
}

int Grid::footerHeight() const { return m_twoLineFooter ? 2 * m_lineHeight - 4 : m_lineHeight; }

int Grid::lineColumnAt(const QTableView *view, const QModelIndex &index, const QPoint &pos) const {
    if (!index.isValid())
        return -1;
    // A column not in a pair is returned as it is. For a pair, a point in the lower half selects
    // the lower column: with a cell top of 0 and a height of 40, y = 20 gives the lower column.
    const int under = lowerColumn(index.column());
    if (under < 0)
        return index.column();
    const QRect r = view->visualRect(index);
    return pos.y() >= r.top() + r.height() / 2 ? under : index.column();
}

QHeaderView *Grid::headerOf(int c) const {
    // Titles of frozen columns are seen in the frozen view's header, which covers the main header
    // there.
    if (m_frozen && c < m_frozenCount)
        return m_frozen->horizontalHeader();
    return m_view->horizontalHeader();
}

QRect Grid::headerBandRect(int c) const {
    if (c < 0 || c >= columnCount())
        return {};
    // Given in the viewport coordinates of whichever header shows the column.
    return grid_detail::bandSpan(this, headerOf(c), c);
}

QRect Grid::headerTitleRect(int c) const {
    if (c < 0 || c >= columnCount() || !visibleColumns().contains(c))
        return {};
    const int upper = upperColumn(c);
    // A lower column's title is drawn inside its upper column's section.
    const int section = upper >= 0 ? upper : c;
    const QHeaderView *h = headerOf(section);
    if (h->isSectionHidden(section))
        return {};
    const int x = h->sectionViewportPosition(section);
    const int w = h->sectionSize(section);
    const int height = h->height();
    const int half = height / 2;
    // The lower half belongs to a lower column, a lower-line column alone, or a title under a
    // band; the upper half belongs to the upper column of a pair; any other title uses the full
    // height.
    if (upper >= 0 || lowerLineOnly(c) || !bandCaption(c).isEmpty())
        return {x, half, w, height - half};
    if (lowerColumn(c) >= 0)
        return {x, 0, w, half};
    return {x, 0, w, height};
}

void Grid::applyColumnLayout(int c) {
    const GridColumn &col = column(c);
    // With signals blocked, resizeSection does not reach the sectionResized handlers, which would
    // store the width or resize the frozen header.
    const QSignalBlocker block(m_view->horizontalHeader());
    m_view->setColumnHidden(c, !sectionShown(c));
    if (m_hasBands)
        m_view->horizontalHeader()->viewport()->update();
    if (sectionShown(c)) {
        int width = col.width;
        if (col.type == DataType::Date) {
            // A date is shown whole, whatever the font.
            const int whole = m_view->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 10;
            width = std::max(width, whole);
        }
        m_view->horizontalHeader()->resizeSection(c, width);
    }
    // The frozen block follows every change to a section's width or visibility.
    syncFrozen();
}

void Grid::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Date columns are as wide as a date in the font now in use.
    if (event->type() == QEvent::FontChange)
        for (int c = 0; c < columnCount(); ++c)
            if (column(c).type == DataType::Date)
                applyColumnLayout(c);
}

void Grid::applyAllColumnLayouts() {
    for (int c = 0; c < columnCount(); ++c)
        applyColumnLayout(c);
    m_footer->update();
}

void Grid::setFrozenColumns(int count) {
    // Negative counts mean none.
    count = std::max(0, count);
    if (count == m_frozenCount)
        return;
    m_frozenCount = count;
    if (count > 0 && !m_frozen) {
        // The frozen view is created on first use. Per-pixel scrolling lets GridView::scrollTo
        // move by exact pixel amounts.
        m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_frozen = new GridFrozenView(this, m_view);
        QHeaderView *main = m_view->horizontalHeader();
        QHeaderView *own = m_frozen->horizontalHeader();
        // A title click or a resize in the block is one on the grid.
        connect(own, &QHeaderView::sectionClicked, main, &QHeaderView::sectionClicked);
        connect(own, &QHeaderView::sectionResized, this, [this, main, own](int c, int, int size) {
            // A resize in the block resizes the main section, and the main header's sectionResized
            // then runs syncFrozen.
            if (main->sectionSize(c) != size)
                main->resizeSection(c, size);
            if (m_hasBands)
                own->viewport()->update();
        });
        // The two vertical scroll bars copy each other. Setting a slider to the value it already
        // has emits nothing, so the pair does not loop.
        connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(main, &QHeaderView::sectionResized, this, [this] { syncFrozen(); });
        m_frozen->show();
    } else if (count == 0 && m_frozen) {
        // Deleting the view also drops its connections.
        delete m_frozen;
        m_frozen = nullptr;
    }
    syncFrozen();
    m_view->viewport()->update();
    m_footer->update();
}

void Grid::setFrozenColor(const QColor &color) {
    m_frozenColor = color;
    repaintCells();
    if (m_frozen)
        m_frozen->viewport()->update();
}

int Grid::frozenWidth() const {
    // Sums the main header's widths of the shown frozen sections; for example, frozen widths of 80
    // and 60 give 140. A count above the number of columns is capped.
    int w = 0;
    QHeaderView *header = m_view->horizontalHeader();
    for (int c = 0; c < std::min(m_frozenCount, columnCount()); ++c)
        if (!header->isSectionHidden(c))
            w += header->sectionSize(c);
    return w;
}

QTableView *Grid::frozenView() const { return m_frozen; }

void Grid::syncFrozen() {
    if (!m_frozen)
        return;
    QHeaderView *main = m_view->horizontalHeader();
    QHeaderView *own = m_frozen->horizontalHeader();
    {
        // Blocked so that these resizes do not reach the frozen header's sectionResized handler.
        const QSignalBlocker block(own);
        for (int c = 0; c < columnCount(); ++c) {
            // Every non-frozen column is hidden in the block, and frozen ones take their width
            // from the main header.
            const bool shown = c < m_frozenCount && !main->isSectionHidden(c);
            m_frozen->setColumnHidden(c, !shown);
            if (shown)
                own->resizeSection(c, main->sectionSize(c));
        }
    }
    m_frozen->setSelectionBehavior(m_view->selectionBehavior());
    m_frozen->setPalette(m_view->palette());
    m_frozen->verticalHeader()->setDefaultSectionSize(m_view->verticalHeader()->defaultSectionSize());
    m_frozen->verticalHeader()->setFixedWidth(m_view->verticalHeader()->width());
    own->setFixedHeight(main->height());
    const int frame = m_view->frameWidth();
    const int top = m_view->viewport()->geometry().top();
    // Placed inside the frame, as wide as the row indicator plus the frozen columns, and reaching
    // from the top of the header to the bottom of the viewport.
    m_frozen->setGeometry(frame, frame, m_view->verticalHeader()->width() + frozenWidth(),
                          top - frame + m_view->viewport()->height());
    m_frozen->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
    // Raised so it stays above the main viewport, which is its sibling.
    m_frozen->raise();
}

// ---- rows ------------------------------------------------------------------

int Grid::rowCount() const { return m_model->rowCountValue(); }

QString Grid::cell(int row, int column) const {
    // Out-of-range cells read as an empty text.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return m_model->text(row, column);
}

QString Grid::cell(int row, const QString &title) const { return cell(row, columnByTitle(title)); }

void Grid::setCell(int row, int column, const QString &text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_model->fillTexts(row);
    GridRow &r = m_model->rowRef(row);
    // Only a fresh row is marked modified by a program's value: postRow would otherwise drop the
    // row as untouched. A posted row changed here keeps its flags.
    if (r.fresh && !r.modified && r.cells.at(column) != text) {
        // A value put into a new row keeps it when it is left.
        r.before = r.cells;
        r.modified = true;
    }
    m_model->setCellText(row, column, text);
}

QStringList Grid::rowCells(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    // A packed row's texts are made now.
    if (m_model->packedRow(row)) {
        QStringList cells;
        cells.reserve(columnCount());
        for (int c = 0; c < columnCount(); ++c)
            cells.append(m_model->text(row, c));
        return cells;
    }
    // A shared copy of the row's list (QVector<QString> is QStringList): the
    // cells are copied only when one side writes. A cell given only its
    // value reads as its digits.
    QStringList cells = m_model->row(row).cells;
    if (m_model->rowValues(row))
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (cells.at(c).isNull()) {
                QString shown = m_model->text(row, int(c));
                if (!shown.isNull())
                    cells[c] = std::move(shown);
            }
    return cells;
}

void Grid::setRowCells(int row, const QStringList &cells) {
    // Cells past the last column are ignored, and columns without a given cell keep their text.
    const int n = std::min(int(cells.size()), columnCount());
    for (int c = 0; c < n; ++c)
        setCell(row, c, cells.at(c));
}

int Grid::rowState(int row) const {
    // A row outside the range reads as RowState::None.
    return (row >= 0 && row < rowCount()) ? m_model->row(row).state : RowState::None;
}

void Grid::setRowState(int row, int state) {
    if (row >= 0 && row < rowCount())
        m_model->rowRef(row).state = state;
}

void Grid::setAllRowStates(int state) {
    for (int r = 0; r < rowCount(); ++r)
        m_model->rowRef(r).state = state;
}

// Copies the list and passes it to the moving overload.
int Grid::addRow(const QStringList &cells, int state) { return addRow(QStringList(cells), state); }

int Grid::addRow(QStringList &&cells, int state) {
    const int r = m_model->appendRow(std::move(cells), state);
    // During a load, the current cell and footers are left to endLoad, once for all rows.
    if (!m_model->loading()) {
        ensureCurrent();
        footersMayChange();
    }
    return r;
}

int Grid::addUtf8Row(const QByteArrayView *cells, qsizetype count, const qint64 *values, int state) {
    const int r = m_model->appendUtf8Row(cells, count, values, state);
    if (!m_model->loading()) {
        ensureCurrent();
        footersMayChange();
    }
    return r;
}

int Grid::addRow(QStringList &&cells, const QVector<qint64> &values, int state) {
    const int r = m_model->appendRow(std::move(cells), values, state);
    if (!m_model->loading()) {
        ensureCurrent();
        footersMayChange();
    }
    return r;
}

int Grid::insertRow(int at, const QStringList &cells, int state) {
    // Not checked against a running load: the current cell and footers are updated at once.
    const int r = m_model->insertRowAt(at, cells, state);
    ensureCurrent();
    footersMayChange();
    return r;
}

void Grid::removeRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    // The editor on the removed row is committed first and closed; focus goes to the view, since
    // the editor widget is about to go.
    if (m_editorIndex.isValid() && m_editorIndex.row() == row) {
        const bool focus = gridHasFocus();
        closeEditorAt();
        if (focus)
            m_view->setFocus();
    }
    m_model->removeRowAt(row);
    footersMayChange();
}

void Grid::clearRows() {
    const bool focus = gridHasFocus();
    // Pending changes are dropped with the rows.
    if (m_editorIndex.isValid()) {
        const QPersistentModelIndex idx = m_editorIndex;
        m_editorIndex = QPersistentModelIndex();
        m_editor = nullptr;
        if (focus)
            m_view->setFocus();
        m_view->closePersistentEditor(idx);
    }
    m_model->clearRows();
    footersMayChange();
}

// ShareRecurring is the only choice that turns the model's sharing on.
void Grid::beginLoad(LoadTexts texts) { m_model->beginLoad(texts == LoadTexts::ShareRecurring); }

void Grid::endLoad() {
    m_model->endLoad();
    ensureCurrent();
    footersMayChange();
}

bool Grid::rowFresh(int row) const { return row >= 0 && row < rowCount() && m_model->row(row).fresh; }
bool Grid::rowModified(int row) const { return row >= 0 && row < rowCount() && m_model->row(row).modified; }

bool Grid::rowPending() const {
    const int r = currentRow();
    if (r < 0)
        return false;
    // Text still in the open editor that differs from the cell counts as pending, even before it
    // is committed.
    if (m_editor && m_editorIndex.isValid()) {
        auto *ed = dynamic_cast<CellEditor *>(m_editor.data());
        if (ed && ed->rawValue() != cell(r, m_editorIndex.column()))
            return true;
    }
    return rowFresh(r) || rowModified(r);
}

// ---- user operations -------------------------------------------------------

bool Grid::appendRowForEdit() {
    const int cur = currentRow();
    if (cur >= 0) {
        bool allowExit = true;
        // A listener can veto leaving the current row, and nothing is changed then.
        emit rowExit(cur, allowExit);
        if (!allowExit)
            return false;
        const bool focus = gridHasFocus();
        closeEditorAt();
        if (focus)
            m_view->setFocus();
        // Posting removes a fresh row nobody typed in, so a row is never left behind untouched.
        postRow(cur);
    }
    bool allow = true;
    emit beforeInsert(allow);
    if (!allow)
        return false;
    const int r = m_model->appendRow({}, RowState::None);
    m_model->rowRef(r).fresh = true;
    // setCurrentDirect is used because the row left has already been asked about and posted.
    setCurrentDirect(r, firstStopColumn());
    emit afterInsert(r);
    return true;
}

bool Grid::insertRowForEdit() {
    int cur = currentRow();
    if (cur >= 0) {
        bool allowExit = true;
        emit rowExit(cur, allowExit);
        if (!allowExit)
            return false;
        // The persistent index follows the current row if postRow removes or shifts rows.
        const QPersistentModelIndex keep(m_model->index(cur, 0));
        const bool focus = gridHasFocus();
        closeEditorAt();
        if (focus)
            m_view->setFocus();
        postRow(cur);
        // If the current row itself was removed, the insert falls back to its old position, capped
        // at the row count. For example, with 5 rows where untouched row 4 goes, the new row is
        // inserted at 4, the end.
        cur = keep.isValid() ? keep.row() : std::min(cur, rowCount());
    }
    bool allow = true;
    emit beforeInsert(allow);
    if (!allow)
        return false;
    const int r = m_model->insertRowAt(cur < 0 ? 0 : cur, {}, RowState::None);
    m_model->rowRef(r).fresh = true;
    setCurrentDirect(r, firstStopColumn());
    emit afterInsert(r);
    return true;
}

bool Grid::deleteCurrentRow(bool ask) {
    const int r = currentRow();
    if (r < 0)
        return false;
    const bool focus = gridHasFocus();
    // A fresh row is dropped through cancelEdit, without asking and without beforeDelete.
    if (rowFresh(r)) {
        // A row never posted is simply dropped.
        cancelEdit();
        if (focus)
            m_view->setFocus();
        return true;
    }
    if (ask && !ConfirmYesNo(grid_detail::kGridDeleteQuestion))
        return false;
    // Unposted changes of the row go with it.
    if (m_editorIndex.isValid() && m_editorIndex.row() == r) {
        // As in clearRows, clearing the index first makes the editor close without committing.
        const QPersistentModelIndex idx = m_editorIndex;
        m_editorIndex = QPersistentModelIndex();
        m_editor = nullptr;
        if (focus)
            m_view->setFocus();
        m_view->closePersistentEditor(idx);
    }
    // The row's unposted changes are undone before beforeDelete, so listeners see its stored
    // values.
    m_model->restoreBefore(r);
    bool allow = true;
    emit beforeDelete(r, allow);
    if (!allow) {
        // After a veto, the dropped editor is opened again on the current cell.
        if (m_options.alwaysShowEditor)
            openEditorAt(m_view->currentIndex(), focus);
        return false;
    }
    // Checked because a beforeDelete listener may itself have removed rows.
    if (r < rowCount())
        m_model->removeRowAt(r);
    emit afterDelete();
    footersMayChange();
    if (focus)
        m_view->setFocus();
    return true;
}

void Grid::commitEditor() {
    // Writes the editor's raw value into the model without closing the editor.
    if (m_editor && m_editorIndex.isValid())
        m_delegate->setModelData(m_editor, m_model, m_editorIndex);
}

void Grid::post() {
    // The editor's text goes into the row before postRow reads its flags.
    commitEditor();
    const int r = currentRow();
    if (r >= 0) {
        const QModelIndex cur = m_view->currentIndex();
        const bool reopen = m_editorIndex.isValid();
        postRow(r);
        // The row may be gone (an untouched new row); keep an editor on the current cell.
        if (reopen && !m_editorIndex.isValid() && m_options.alwaysShowEditor)
            openEditorAt(m_view->currentIndex(), gridHasFocus());
        Q_UNUSED(cur);
    }
}

void Grid::cancelEdit() {
    const int r = currentRow();
    if (r < 0)
        return;
    const bool focus = gridHasFocus();
    if (m_editorIndex.isValid()) {
        // The editor closes without committing, by the same clearing of the index as in clearRows.
        const QPersistentModelIndex idx = m_editorIndex;
        m_editorIndex = QPersistentModelIndex();
        m_editor = nullptr;
        if (focus)
            m_view->setFocus();
        m_view->closePersistentEditor(idx);
    }
    GridRow &row = m_model->rowRef(r);
    // A fresh row is removed, and a modified one gets its before-copy back.
    if (row.fresh) {
        m_model->removeRowAt(r);
        footersMayChange();
    } else if (row.modified) {
        m_model->restoreBefore(r);
        footersMayChange();
    }
    const QModelIndex cur = m_view->currentIndex();
    if (cur.isValid() && m_options.alwaysShowEditor)
        openEditorAt(cur, focus);
}

void Grid::editCell(int row, int column, const QString &text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    const QModelIndex idx = m_model->index(row, column);
    // Goes through the model's setData, as a typed edit does.
    m_model->setData(idx, text, Qt::EditRole);
    // An editor left showing the old text would write it back when left.
    if (m_editor && m_editorIndex.isValid() && QModelIndex(m_editorIndex) == idx)
        m_view->itemDelegate()->setEditorData(m_editor, idx);
}

void Grid::beginRowEdit(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_model->fillTexts(row);
    GridRow &r = m_model->rowRef(row);
    // The first snapshot is kept; later calls before postRow do not overwrite it.
    if (!r.modified) {
        r.before = r.cells;
        r.modified = true;
    }
}

void Grid::postRow(int r) {
    if (r < 0 || r >= rowCount())
        return;
    GridRow &row = m_model->rowRef(r);
    // A row that is neither fresh nor modified is left as it is, and afterPost is not emitted.
    if (!row.fresh && !row.modified)
        return;
    if (row.fresh && !row.modified) {
        // A new row left untouched disappears again.
        m_model->removeRowAt(r);
        return;
    }
    // A fresh row becomes Inserted; a changed row with no state becomes Changed, and any other
    // state it already has is kept.
    if (row.fresh)
        row.state = RowState::Inserted;
    else if (row.state == RowState::None)
        row.state = RowState::Changed;
    row.fresh = false;
    row.modified = false;
    // The before-copy is dropped, so the row can no longer be restored.
    row.before.clear();
    emit afterPost(r);
    footersMayChange();
}

void Grid::cellEdited(int row, int column) {
    emit valueChanged(row, column);
}

// ---- current cell ----------------------------------------------------------

int Grid::currentRow() const {
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int Grid::currentColumn() const {
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.column() : -1;
}

bool Grid::setCurrentCell(int row, int column) { return moveTo(row, column); }

bool Grid::setCurrentRow(int row) {
    // The current column is kept, or the first stop column is used when there is none.
    int c = currentColumn();
    if (c < 0)
        c = firstStopColumn();
    return moveTo(row, c);
}

bool Grid::setCurrentColumn(int column) {
    const int r = currentRow();
    if (r < 0)
        return false;
    return moveTo(r, column);
}

void Grid::first() { if (rowCount() > 0) setCurrentRow(0); }
void Grid::prior() { if (currentRow() > 0) setCurrentRow(currentRow() - 1); }
void Grid::next() { if (currentRow() >= 0 && currentRow() + 1 < rowCount()) setCurrentRow(currentRow() + 1); }
void Grid::last() { if (rowCount() > 0) setCurrentRow(rowCount() - 1); }

int Grid::firstStopColumn() const {
    // The first stop column is preferred; failing that, the first shown column; failing that, 0;
    // and -1 only when there are no columns.
    for (int c = 0; c < columnCount(); ++c)
        if (cellStop(c))
            return c;
    for (int c = 0; c < columnCount(); ++c)
        if (sectionShown(c))
            return c;
    return columnCount() > 0 ? 0 : -1;
}

void Grid::ensureCurrent() {
    // Does nothing once a current cell exists, or while there are no rows or columns.
    if (m_view->currentIndex().isValid() || rowCount() == 0 || columnCount() == 0)
        return;
    setCurrentDirect(0, firstStopColumn());
}

void Grid::setCurrentDirect(int row, int column) {
    // This sets the cell without rowExit, posting or opening an editor; callers do those first.
    // onCurrentChanged still runs through the selection model.
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    const QModelIndex idx = m_model->index(row, column);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_options.rowSelect)
        flags |= QItemSelectionModel::Rows;
    m_view->selectionModel()->setCurrentIndex(idx, flags);
    // The first row of a grid scrolled to its top left is in sight already:
    // no scrolling, so a load ends without laying out rows nobody sees.
    if (row == 0 && m_view->verticalScrollBar()->value() == 0 && m_view->horizontalScrollBar()->value() == 0 &&
        m_view->columnViewportPosition(column) >= 0)
        return;
    m_view->scrollTo(idx);
}

bool Grid::moveTo(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const int cur = currentRow();
    // Moving to the cell that is already current succeeds with nothing done.
    if (row == cur && column == currentColumn())
        return true;
    // A listener can veto leaving the row; moves within the row are never asked about.
    if (row != cur && cur >= 0) {
        bool allow = true;
        emit rowExit(cur, allow);
        if (!allow)
            return false;
    }
    const QPersistentModelIndex target(m_model->index(row, column));
    const bool focus = gridHasFocus();
    // The editor is committed and closed before posting, so its text belongs to the posted row.
    // Focus goes to the view because the editor widget is destroyed.
    closeEditorAt();
    if (focus)
        m_view->setFocus();
    if (row != cur && cur >= 0)
        postRow(cur);
    // postRow may remove the row left (a fresh, untouched one), which moves the target up by one
    // or, if the target was that row, removes it. For example, leaving untouched row 5 for row 6
    // ends on row 5.
    if (!target.isValid())
        return false;
    setCurrentDirect(target.row(), target.column());
    // Moving within the cell that is already current (after a removal) still needs its editor.
    if (!m_editorIndex.isValid() && m_options.alwaysShowEditor)
        openEditorAt(m_view->currentIndex(), focus);
    return true;
}

bool Grid::cellEditable(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const GridColumn &col = this->column(column);
    // Frozen columns never get an editor, and boolean cells are toggled with Space, not edited.
    return m_options.editing && !col.readOnly && sectionShown(column) && col.type != DataType::Boolean && isEnabled() &&
           column >= m_frozenCount;
}

bool Grid::cellStop(int column) const {
    const GridColumn &col = this->column(column);
    if (!sectionShown(column))
        return false;
    // Hidden and lower-line columns are never stops; read-only ones are skipped only with
    // skipReadOnly.
    return !(m_options.skipReadOnly && col.readOnly);
}

bool Grid::moveNextCell(bool forward) {
    const int r = currentRow();
    const int n = columnCount();
    if (n == 0)
        return false;
    if (r < 0) {
        if (rowCount() > 0)
            return moveTo(0, firstStopColumn());
        return false;
    }
    int c = currentColumn();
    bool anyStop = false;
    // If no column qualifies as a stop (for example, all are read-only and skipped), any shown
    // column is used.
    for (int i = 0; i < n; ++i)
        anyStop = anyStop || cellStop(i);
    auto stop = [&](int col) { return anyStop ? cellStop(col) : sectionShown(col); };
    if (forward) {
        for (int cc = c + 1; cc < n; ++cc)
            if (stop(cc))
                return moveTo(r, cc);
        // Past the last stop, the move wraps to the first stop of the next row.
        if (r + 1 < rowCount()) {
            for (int cc = 0; cc < n; ++cc)
                if (stop(cc))
                    return moveTo(r + 1, cc);
            return false;
        }
        // On the last row, a new row is appended, unless the current row is itself a fresh one
        // with nothing typed.
        if (m_options.inserting && m_options.editing && !(rowFresh(r) && !rowPending()))
            return appendRowForEdit();
        return false;
    }
    for (int cc = c - 1; cc >= 0; --cc)
        if (stop(cc))
            return moveTo(r, cc);
    // Backwards, the move wraps to the previous row's last stop; nothing happens at row 0.
    if (r > 0) {
        for (int cc = n - 1; cc >= 0; --cc)
            if (stop(cc))
                return moveTo(r - 1, cc);
    }
    return false;
}

bool Grid::moveRow(int delta, bool mayAppend) {
    const int r = currentRow();
    if (r < 0) {
        if (rowCount() > 0)
            return moveTo(0, firstStopColumn());
        if (mayAppend && m_options.inserting && m_options.editing)
            return appendRowForEdit();
        return false;
    }
    // Moving down from the last row appends a row under the same rule as moveNextCell.
    if (delta > 0 && r == rowCount() - 1) {
        if (mayAppend && m_options.inserting && m_options.editing && !(rowFresh(r) && !rowPending()))
            return appendRowForEdit();
        return false;
    }
    // Page moves are clamped to the first or last row; for example, a page of 9 from row 3 of 8
    // rows lands on row 7.
    const int target = std::clamp(r + delta, 0, rowCount() - 1);
    if (target == r)
        return false;
    return moveTo(target, currentColumn());
}

bool Grid::moveColumn(int delta) {
    const int r = currentRow();
    if (r < 0)
        return false;
    int c = currentColumn() + delta;
    // Hidden sections, lower columns among them, are passed in steps of delta. There is no
    // wrapping at the edges.
    while (c >= 0 && c < columnCount() && !sectionShown(c))
        c += delta;
    if (c < 0 || c >= columnCount())
        return false;
    return moveTo(r, c);
}

void Grid::closeEditorAt() {
    if (!m_editorIndex.isValid()) {
        m_editor = nullptr;
        return;
    }
    // The editor's text is committed before it closes.
    commitEditor();
    const QPersistentModelIndex idx = m_editorIndex;
    // The index is cleared before closing, so the editor's FocusOut does not commit a second time.
    m_editorIndex = QPersistentModelIndex();
    m_editor = nullptr;
    if (idx.isValid())
        m_view->closePersistentEditor(idx);
}

void Grid::openEditorAt(const QModelIndex &index, bool focus) {
    if (!index.isValid() || !cellEditable(index.row(), index.column()))
        return;
    if (m_editorIndex.isValid()) {
        // Asking for the cell that already has the editor leaves that editor as it is.
        if (m_editorIndex == index)
            return;
        closeEditorAt();
    }
    // The delegate creates the editor and fills it with the cell's stored text; indexWidget then
    // gives access to it.
    m_view->openPersistentEditor(index);
    m_editorIndex = QPersistentModelIndex(index);
    m_editor = m_view->indexWidget(index);
    if (m_editor) {
        emit editorOpened(m_editor);
        if (focus)
            m_editor->setFocus();
        if (auto *ed = dynamic_cast<CellEditor *>(m_editor.data()))
            ed->selectAll();
    }
}

void Grid::onCurrentChanged(const QModelIndex &current, const QModelIndex &) {
    // A change of current cell made without moveTo (a sort, for example) still closes the editor
    // on the old cell.
    if (m_editorIndex.isValid() && m_editorIndex != current) {
        const bool focus = gridHasFocus();
        closeEditorAt();
        if (focus)
            m_view->setFocus();
    }
    if (current.isValid() && m_options.alwaysShowEditor)
        openEditorAt(current, gridHasFocus());
    const int row = current.isValid() ? current.row() : -1;
    // Only a change of row is reported; moves between columns of the same row emit nothing. A row
    // of -1 means there is no current cell.
    if (row != m_lastRow) {
        m_lastRow = row;
        emit rowEnter(row);
        emit rowChanged(row);
    }
}

bool Grid::gridHasFocus() const {
    QWidget *f = QApplication::focusWidget();
    // Editors count, since they are children of the view.
    return f && (f == m_view || m_view->isAncestorOf(f));
}

QWidget *Grid::focusTarget() const {
    // The open editor, or the view when no editor is open.
    if (m_editor)
        return m_editor;
    return m_view;
}

QWidget *Grid::openEditor() const { return m_editor; }

// ---- keys ------------------------------------------------------------------

bool Grid::handleKeyPress(QKeyEvent *event, QWidget *source) {
    int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // keyDown is emitted first, for every key that reaches the grid. A returned true means
    // handled; false leaves the key to the editor, or lets the view ignore it.
    emit keyDown(key, mods);
    // A key code of 0 is consumed with nothing else done.
    if (key == 0)
        return true;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    auto *ed = dynamic_cast<CellEditor *>(source);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With enterMovesLikeTab, Enter moves like Tab and Shift+Enter goes back; otherwise Enter
        // only commits the editor's text.
        if (m_options.enterMovesLikeTab)
            moveNextCell(!shift);
        else
            commitEditor();
        return true;
    case Qt::Key_Tab:
        moveNextCell(true);
        return true;
    case Qt::Key_Backtab:
        moveNextCell(false);
        return true;
    case Qt::Key_Up:
        moveRow(-1, false);
        return true;
    case Qt::Key_Down:
        // Only a plain Down may append a row at the end.
        moveRow(1, mods == Qt::NoModifier);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page is the number of whole rows in the viewport minus one, and at least 1. For
        // example, a 230-pixel viewport with 22-pixel rows gives 10 - 1 = 9.
        const int page = std::max(1, m_view->viewport()->height() / std::max(1, rowHeight()) - 1);
        moveRow(key == Qt::Key_PageUp ? -page : page, false);
        return true;
    }
    case Qt::Key_Left:
        // In an editor, Left and Right move the cursor until it reaches the edge of the text.
        if (ed && !ed->atLeftEdge())
            return false;
        moveColumn(-1);
        return true;
    case Qt::Key_Right:
        if (ed && !ed->atRightEdge())
            return false;
        moveColumn(1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            if (key == Qt::Key_Home)
                first();
            else
                last();
            return true;
        }
        // Without Ctrl, an editor keeps Home and End for its own text.
        if (ed)
            return false;
        if (currentRow() >= 0) {
            QList<int> vis = visibleColumns();
            // Lower columns are visible but have no section, so they cannot be jump targets.
            vis.removeIf([this](int c) { return !sectionShown(c); });
            if (!vis.isEmpty())
                moveTo(currentRow(), key == Qt::Key_Home ? vis.first() : vis.last());
        }
        return true;
    case Qt::Key_Insert:
        // Only a plain Insert adds a row; any other modifier leaves the key to others.
        if (mods == Qt::NoModifier && m_options.inserting && m_options.editing) {
            insertRowForEdit();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (ctrl && m_options.deleting && m_options.editing) {
            deleteCurrentRow(m_options.confirmDelete);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape cancels only when there is something to cancel; otherwise it reaches the editor
        // or the parent.
        if (m_options.editing && rowPending()) {
            cancelEdit();
            return true;
        }
        return false;
    case Qt::Key_Space: {
        const int r = currentRow(), c = currentColumn();
        if (!ed && r >= 0 && m_options.editing && column(c).type == DataType::Boolean && !column(c).readOnly) {
            const QModelIndex i = m_model->index(r, c);
            // Space toggles a boolean cell through its check state, in place of opening an editor.
            const bool checked = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            m_model->setData(i, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return true;
        }
        break;
    }
    case Qt::Key_F2:
        if (!ed && mods == Qt::NoModifier && cellEditable(currentRow(), currentColumn())) {
            openEditorAt(m_view->currentIndex(), true);
            return true;
        }
        return false;
    default:
        break;
    }
    // A character typed on the grid itself starts editing the current cell.
    if (!ed && source == m_view && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier)) && cellEditable(currentRow(), currentColumn())) {
        openEditorAt(m_view->currentIndex(), true);
        if (m_editor) {
            QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(m_editor, &copy);
            return true;
        }
    }
    return false;
}

void Grid::handleKeyRelease(QKeyEvent *event) {
    int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // The keypad flag is removed here as well, so keyUp reports the same modifiers as keyDown.
    emit keyUp(key, mods);
}

// ---- sorting ---------------------------------------------------------------

void Grid::sortByColumn(int column, bool ascending) {
    if (column < 0 || column >= columnCount())
        return;
    const bool focus = gridHasFocus();
    // The editor is closed and the current row posted before sorting, so typed text is kept and an
    // untouched new row is not sorted in.
    closeEditorAt();
    if (focus)
        m_view->setFocus();
    const int cur = currentRow();
    if (cur >= 0)
        postRow(cur);
    m_model->sortRows(column, ascending);
    const QModelIndex now = m_view->currentIndex();
    if (now.isValid()) {
        m_view->scrollTo(now);
        if (m_options.alwaysShowEditor)
            openEditorAt(now, focus);
        // Only rowChanged is emitted when the current row's number changed; rowEnter is not.
        if (now.row() != m_lastRow) {
            m_lastRow = now.row();
            emit rowChanged(now.row());
        }
    }
}

SortMark Grid::sortMark(int column) const {
    // Out-of-range columns read as SortMark::None.
    return (column >= 0 && column < columnCount()) ? this->column(column).sortMark : SortMark::None;
}

void Grid::setSortMark(int column, SortMark mark) {
    if (column < 0 || column >= columnCount())
        return;
    m_model->columnRef(column).sortMark = mark;
    // Emitted so the header repaints the column's mark.
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void Grid::clearSortMarks(int keep) {
    // Clears every mark except the one on keep.
    for (int c = 0; c < columnCount(); ++c)
        if (c != keep && sortMark(c) != SortMark::None)
            setSortMark(c, SortMark::None);
}

// ---- footer ----------------------------------------------------------------

void Grid::setFooterVisible(bool on) {
    // Footers are not computed while hidden, so they are brought up to date when shown.
    m_footerVisible = on;
    m_footer->setVisible(on);
    if (on)
        calcFooters();
}

QString Grid::footerText(int column) const {
    return (column >= 0 && column < m_footerTexts.size()) ? m_footerTexts.at(column) : QString();
}

void Grid::setFooterText(int column, const QString &text) {
    if (column < 0 || column >= m_footerTexts.size())
        return;
    // The next calcFooters overwrites this text for every kind but Custom.
    m_footerTexts[column] = text;
    m_footer->update();
}

QString Grid::footerDisplayText(int column) const {
    const QString t = footerText(column);
    const GridColumn &col = this->column(column);
    // Empty texts, texts with no footer format, and Text footers are shown as they are.
    if (t.isEmpty() || col.footer.format.isEmpty() || col.footer.kind == FooterKind::Text)
        return t;
    // Only numeric formats are applied; any other format leaves the text unchanged.
    if (cellfmt::isNumericFormat(col.footer.format))
        return cellfmt::applyNumericFormat(t, col.footer.format);
    return t;
}

void Grid::setFooterTitle(const QString &title) {
    m_footerTitle = title;
    // The title is drawn under the row indicator, so the indicator is widened to fit it.
    updateIndicatorWidth();
    m_footer->update();
}

void Grid::updateIndicatorWidth() {
    int w = 14;
    // Width is 14 pixels, or the title's width plus 8 when that is wider; a title 50 pixels wide
    // gives 58.
    if (!m_footerTitle.isEmpty())
        w = std::max(w, m_view->fontMetrics().horizontalAdvance(m_footerTitle) + 8);
    const bool changed = m_view->verticalHeader()->width() != w;
    m_view->verticalHeader()->setFixedWidth(w);
    // The cells move over to make room (a wider indicator would cover the
    // first column until the view next lays itself out).
    if (changed)
        QMetaObject::invokeMethod(m_view, "updateGeometries", Qt::DirectConnection);
    syncFrozen();
}

void Grid::footersMayChange() {
    // Skipped while hidden or loading; setFooterVisible and endLoad make up for it.
    if (m_footerVisible && !m_model->loading())
        calcFooters();
}

void Grid::calcFooters() {
    // Grows the text list when columns were added without resetting it.
    while (m_footerTexts.size() < columnCount())
        m_footerTexts.append(QString());
    const int rows = rowCount();
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn &col = column(c);
        switch (col.footer.kind) {
        case FooterKind::None:
            m_footerTexts[c].clear();
            break;
        case FooterKind::Text:
            m_footerTexts[c] = col.footer.text;
            break;
        case FooterKind::Count:
            m_footerTexts[c] = QString::number(rows);
            break;
        case FooterKind::Custom:
            // Custom texts are left as setFooterText set them; listeners of afterCalcFooters may
            // fill them.
            break;
        case FooterKind::Sum: {
            qint64 whole = 0;
            double real = 0;
            // A Float column's sum is never shown as a whole number.
            bool allWhole = col.type != DataType::Float;
            for (int r = 0; r < rows; ++r) {
                // A cell's value is the number its text says (the text
                // itself is then not read).
                qint64 v = 0;
                // A cell holding a value gives it directly, and its text is not read.
                bool ok = m_model->cellValue(r, c, &v);
                if (!ok) {
                    const QString t = m_model->text(r, c);
                    if (t.isEmpty())
                        continue;
                    // parseInt64 ignores thousands separators, so "1,500" adds 1500. A fraction
                    // such as "1.5" fails there, turns the sum real, and adds 1.5.
                    v = cellfmt::parseInt64(t, &ok);
                    if (!ok) {
                        allWhole = false;
                        real += cellfmt::parseDouble(t);
                        continue;
                    }
                }
                // On overflow the sum is no longer shown as whole; real has accumulated every
                // value all along, so it can still show the total.
                if (allWhole && __builtin_add_overflow(whole, v, &whole))
                    allWhole = false;
                real += double(v);
            }
            // A whole sum is written as plain digits; footerDisplayText adds the format when
            // shown.
            if (allWhole) {
                m_footerTexts[c] = QString::number(whole);
            } else {
                const QString fmt = col.footer.format.isEmpty() ? col.format : col.footer.format;
                // A real sum takes as many decimals as the footer's numeric format has (or the
                // column's, when the footer has none), so 1503.5 with "#,##0.00" becomes
                // "1503.50". Without a numeric format, it uses 15 significant digits.
                m_footerTexts[c] = cellfmt::isNumericFormat(fmt)
                                       ? QString::number(real, 'f', cellfmt::decimalsOf(fmt))
                                       : QString::number(real, 'g', 15);
            }
            break;
        }
        }
    }
    // Emitted before the repaint, so listeners can still change texts.
    emit afterCalcFooters();
    m_footer->update();
}

// ---- appearance ------------------------------------------------------------

void Grid::setRowHeight(int pixels) {
    m_lineHeight = pixels;
    // Once a height is set, the footer's height is fixed too, here and in every later
    // relayoutLines.
    m_fixedRowHeight = true;
    // Two-line grids use 2 * pixels - 4, as relayoutLines does.
    m_view->verticalHeader()->setDefaultSectionSize(m_twoLine ? 2 * pixels - 4 : pixels);
    m_footer->setFixedHeight(footerHeight());
    m_footer->updateGeometry();
    syncFrozen();
}

// This is the full row height, so two lines in a grid with pairs.
int Grid::rowHeight() const { return m_view->verticalHeader()->defaultSectionSize(); }

void Grid::setHeaderHeight(int pixels) {
    // A fixed height lets GridHeader::sizeHint skip measuring, and syncFrozen copies it to the
    // frozen header.
    m_view->horizontalHeader()->setFixedHeight(pixels);
    syncFrozen();
}

void Grid::setBorder(bool on) { m_view->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

void Grid::setGridBackground(const QColor &color) {
    QPalette p = m_view->palette();
    // Base is the palette role the view fills behind its cells; syncFrozen copies the view's
    // palette to the frozen block.
    p.setColor(QPalette::Base, color);
    m_view->setPalette(p);
}

void Grid::repaintCells() {
    // Repaints the view, the frozen block and the footer, without changing any data.
    m_view->viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
    m_footer->update();
}

QTableView *Grid::view() const { return m_view; }

} // namespace platform
