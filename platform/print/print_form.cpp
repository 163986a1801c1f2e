/*
 * Lays out banded print forms in millimetres and paints them on paged devices. A Report owns its
 * Bands, and each Band owns its Elements. prepare() runs the before-print hook, then builds the
 * page list: each page holds placed bands with their top offset and data row. print() calls
 * prepare() again, gives the device the report's paper with zero margins, and paints each page
 * through paintPage and paintBand, converting millimetres to device dots. Layout font names are
 * mapped to installed families. Preview and direct printing go through a replaceable PrintService.
 */
#include "platform/print/print_form.h"

#include "platform/clock.h"
#include "platform/font_families.h"
#include "platform/io_library.h"

#include <QHash>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <functional>
#include <stdexcept>

namespace platform::print {
namespace print_detail {

// The dots per inch of a PDF (as a high-resolution printer's PDF file).
constexpr int kPdfResolution = 1200;

// Layout families and the installed families that stand for them.
struct FamilyMap {
    const char *layout;
    const char *installed;
};
// Lookups use a trimmed, lower-cased family, so the Latin keys are written in lower case to match
// "Arial" or "Courier New".
constexpr FamilyMap kFamilies[] = {
    {"굴림", "NanumGothic"},          {"gulim", "NanumGothic"},
    {"돋움", "NanumGothic"},          {"dotum", "NanumGothic"},
    {"굴림체", "NanumGothicCoding"},  {"gulimche", "NanumGothicCoding"},
    {"돋움체", "NanumGothicCoding"},  {"dotumche", "NanumGothicCoding"},
    {"바탕", "NanumMyeongjo"},        {"batang", "NanumMyeongjo"},
    {"바탕체", "NanumMyeongjo"},      {"batangche", "NanumMyeongjo"},
    {"궁서", "NanumMyeongjo"},        {"맑은 고딕", "NanumBarunGothic"},
    {"arial", "DejaVu Sans"},         {"ms sans serif", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},        {"courier new", "DejaVu Sans Mono"},
};

bool installed(const QString &family) { return fontFamilyInstalled(family); }

// An invalid or null value gives an empty string, and paintBand skips empty text, so a missing
// field prints nothing.
QString themText(const QVariant &v) {
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

} // namespace print_detail

using namespace print_detail;

// Lookup order: the mapped target if it is installed, then the family itself, then the first
// installed fallback, else the family unchanged. The break lets a known key whose target is
// missing fall through. Example: "Arial" becomes "DejaVu Sans" if installed, else "Arial" if
// installed, else "NanumGothic"…
QString mappedFamily(const QString &family) {
    const QString key = family.trimmed().toLower();
    for (const FamilyMap &m : kFamilies) {
        if (key == QString::fromUtf8(m.layout)) {
            const QString target = QString::fromUtf8(m.installed);
            if (installed(target))
                return target;
            break;
        }
    }
    if (!family.isEmpty() && installed(family))
        return family;
    for (const char *fallback : {"NanumGothic", "NanumBarunGothic", "DejaVu Sans"})
        if (installed(QString::fromLatin1(fallback)))
            return QString::fromLatin1(fallback);
    return family;
}

QFont qfont(const Font &font) {
    QFont f(mappedFamily(font.family));
    // A point size of zero or less falls back to 9 points.
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The comparison ignores case. The first matching field wins, and an unknown name gives -1.
int DataTable::fieldIndex(const QString &name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataTable::value(int row, const QString &field) const { return value(row, fieldIndex(field)); }

// An unknown field gives column -1 and so an invalid QVariant. A column past the row's values also
// gives an invalid QVariant through QList::value.
QVariant DataTable::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QVariant();
    return m_rows[row].value(column);
}

// Precedence is compute, then dataField, then system field, then fixed text. A data field with no
// table still goes through format, with an invalid QVariant.
QString Element::textFor(const PrintContext &context) const {
    if (compute)
        return compute(context);
    if (!dataField.isEmpty()) {
        const QVariant v = context.data ? context.data->value(context.row, dataField) : QVariant();
        return format ? format(v) : themText(v);
    }
    switch (system) {
    case SystemField::PageNumber:
        return QString::number(context.page);
    case SystemField::PageCount:
        return QString::number(context.pageCount);
    case SystemField::PrintDate:
        return context.printedAt.toString(QStringLiteral("yyyy-MM-dd"));
    case SystemField::PrintDateTime:
        return context.printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case SystemField::None:
        break;
    }
    return text;
}

// Elements are held by unique_ptr, so the returned reference stays valid when later adds grow the
// vector.
Element &Band::add(Element element) {
    m_elements.push_back(std::make_unique<Element>(std::move(element)));
    return *m_elements.back();
}

Element &Band::addLabel(const QString &name, const QRectF &rect, const QString &text, Qt::Alignment alignment) {
    Element e;
    e.kind = Element::Kind::Text;
    e.name = name;
    e.rect = rect;
    e.text = text;
    e.alignment = alignment;
    return add(std::move(e));
}

Element &Band::addLabel(const QString &name, const QRectF &rect, const QString &text, const Font &font,
                        Qt::Alignment alignment) {
    // Builds on the plain label and sets fontSet, so paintBand uses this font instead of the
    // report's.
    Element &e = addLabel(name, rect, text, alignment);
    e.font = font;
    e.fontSet = true;
    return e;
}

Element &Band::addField(const QString &name, const QRectF &rect, const QString &field, Qt::Alignment alignment) {
    Element &e = addLabel(name, rect, QString(), alignment);
    e.dataField = field;
    return e;
}

Element &Band::addSystemLabel(const QString &name, const QRectF &rect, SystemField field,
                              Qt::Alignment alignment) {
    Element &e = addLabel(name, rect, QString(), alignment);
    e.system = field;
    return e;
}

Element &Band::addRect(const QString &name, const QRectF &rect, const QColor &fill, const QColor &pen,
                       double penWidth) {
    Element e;
    e.kind = Element::Kind::Rect;
    e.name = name;
    e.rect = rect;
    e.fill = fill;
    e.pen = pen;
    e.penWidth = penWidth;
    return add(std::move(e));
}

Element &Band::addLine(const QString &name, const QRectF &rect, double penWidth) {
    Element e;
    e.kind = Element::Kind::Line;
    e.name = name;
    e.rect = rect;
    e.penWidth = penWidth;
    return add(std::move(e));
}

Element &Band::addImage(const QString &name, const QRectF &rect, const QImage &image) {
    Element e;
    e.kind = Element::Kind::Image;
    e.name = name;
    e.rect = rect;
    e.image = image;
    return add(std::move(e));
}

Element *Band::element(const QString &name) {
    for (auto &e : m_elements)
        if (e->name == name)
            return e.get();
    return nullptr;
}

Report::Report(Orientation orientation) : m_orientation(orientation) {}

Report::~Report() = default;

// A custom size is used only when it is valid and non-empty. Otherwise A4 is used, 210×297 mm,
// swapped to 297×210 for landscape.
QSizeF Report::paperSize() const {
    if (m_customPaper.isValid() && !m_customPaper.isEmpty())
        return m_customPaper;
    return m_orientation == Orientation::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

void Report::setMargins(double left, double top, double right, double bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_prepared = false;
}

double Report::bandWidth() const { return paperSize().width() - m_left - m_right; }

// Bands keep the order they are added. prepare() takes the first enabled band of each single kind,
// and places sub-detail bands in this order.
Band &Report::addBand(BandKind kind, const QString &name, double height) {
    m_bands.push_back(std::make_unique<Band>(kind, name, height));
    m_prepared = false;
    return *m_bands.back();
}

Band *Report::band(const QString &name) {
    for (auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

// Returns the first band of the kind whether or not it is enabled, unlike the lookup prepare()
// uses.
Band *Report::band(BandKind kind) {
    for (auto &b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

Element *Report::element(const QString &name) {
    for (auto &b : m_bands)
        if (Element *e = b->element(name))
            return e;
    return nullptr;
}

void Report::runBeforePrint() {
    if (m_beforePrint)
        m_beforePrint(*this);
}

int Report::prepare() {
    // The hook runs before anything is read, so it can still change bands, data or enabled flags
    // for this layout.
    runBeforePrint();
    m_pages.clear();
    // Only the first enabled band of each kind takes part; any later band of the same kind is
    // ignored.
    auto first = [this](BandKind kind) -> const Band * {
        for (auto &b : m_bands)
            if (b->kind() == kind && b->enabled())
                return b.get();
        return nullptr;
    };
    const Band *title = first(BandKind::Title);
    const Band *pageHeader = first(BandKind::PageHeader);
    const Band *columnHeader = first(BandKind::ColumnHeader);
    const Band *detail = first(BandKind::Detail);
    const Band *summary = first(BandKind::Summary);
    const Band *footer = first(BandKind::PageFooter);

    const double paperHeight = paperSize().height();
    // The body may not reach below the paper height minus the bottom margin and the footer.
    // Example: A4 portrait, 10 mm margin, 13 mm footer gives 297 − 10 − 13 = 274 mm.
    const double bottom = paperHeight - m_bottom - (footer ? footer->height() : 0);
    double y = 0;
    auto place = [&](const Band *b, int row = -1, int masterRow = -1) {
        m_pages.back().bands.push_back({b, y, row, masterRow});
        y += b->height();
    };
    // Each page starts at the top margin with the page header, then the title (first page only),
    // then the column header.
    auto newPage = [&] {
        m_pages.emplace_back();
        y = m_top;
        if (pageHeader)
            place(pageHeader);
        if (title && m_pages.size() == 1)
            place(title);
        if (columnHeader)
            place(columnHeader);
    };
    newPage();
    // Without data no detail rows are placed, but the first page already exists, so the count is
    // at least one.
    const int rows = m_data ? m_data->rowCount() : 0;
    // The sub-detail bands with their child rows by the value of the link.
    struct SubDetail {
        const Band *band;
        int masterField;
        QHash<QString, QList<int>> children;
    };
    std::vector<SubDetail> subDetails;
    for (auto &b : m_bands) {
        // A sub-detail band is skipped when disabled, without its own rows, of zero height, or
        // when the report has no data.
        if (b->kind() != BandKind::SubDetail || !b->enabled() || !b->data() || b->height() <= 0 || !m_data)
            continue;
        SubDetail sub{b.get(), m_data->fieldIndex(b->masterField()), {}};
        const int childField = b->data()->fieldIndex(b->childField());
        if (sub.masterField < 0 || childField < 0)
            continue;
        // Child rows are grouped by the string value of the child field, keeping row order.
        // Example: child rows 0 and 2 with key "A" give children["A"] = {0, 2}.
        for (int c = 0; c < b->data()->rowCount(); ++c)
            sub.children[b->data()->value(c, childField).toString()].append(c);
        subDetails.push_back(std::move(sub));
    }
    int onPage = 0;
    // A band that does not fit goes to the next page; a band taller than a
    // whole page still gets a page of its own.
    auto placeRow = [&](const Band *b, int row, int masterRow) {
        // The 1e-9 absorbs rounding. The onPage > 0 guard places an oversized band on a fresh page
        // instead of opening new pages forever. Example: y 270 + height 6 = 276 > 274 starts a new
        // page.
        if (y + b->height() > bottom + 1e-9 && onPage > 0) {
            newPage();
            onPage = 0;
        }
        place(b, row, masterRow);
        ++onPage;
    };
    if (detail && detail->height() > 0) {
        for (int r = 0; r < rows; ++r) {
            placeRow(detail, r, -1);
            for (const SubDetail &sub : subDetails) {
                // The detail row's master value, as a string, is looked up among the grouped child
                // keys; a detail row with no match prints no children.
                const auto it = sub.children.constFind(m_data->value(r, sub.masterField).toString());
                if (it == sub.children.constEnd())
                    continue;
                for (int c : *it)
                    placeRow(sub.band, c, r);
            }
        }
    }
    if (summary) {
        // The summary moves to a new page if it does not fit. It is placed even if it is taller
        // than the page.
        if (y + summary->height() > bottom + 1e-9)
            newPage();
        place(summary);
    }
    // Children of the summary, enabled or not, and their children in turn.
    std::function<void(const Band *)> placeChildren = [&](const Band *parent) {
        // Recurses depth-first. A disabled child is not placed, but its own children are still
        // visited and may be placed.
        for (auto &b : m_bands) {
            if (b->kind() != BandKind::Child || b->parentBand() != parent)
                continue;
            if (b->enabled()) {
                if (y + b->height() > bottom + 1e-9)
                    newPage();
                place(b.get());
            }
            placeChildren(b.get());
        }
    };
    // Every Summary band is a root here, including disabled ones and those after the first.
    for (auto &b : m_bands)
        if (b->kind() == BandKind::Summary)
            placeChildren(b.get());
    // The footer is added last on each page at a fixed position, paper height minus bottom margin
    // minus footer height, so it paints over any body band it overlaps.
    if (footer) {
        for (Page &p : m_pages)
            p.bands.push_back({footer, paperHeight - m_bottom - footer->height(), -1});
    }
    m_pageCount = static_cast<int>(m_pages.size());
    m_prepared = true;
    return m_pageCount;
}

bool Report::print(QPagedPaintDevice &printer) {
    prepare();
    const QPageSize pageSize = m_customPaper.isValid() && !m_customPaper.isEmpty()
                                   ? QPageSize(m_customPaper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                                   : QPageSize(QPageSize::A4);
    // Zero device margins make positions measure from the paper edge; paintBand adds the report's
    // own margins itself.
    printer.setPageLayout(QPageLayout(pageSize,
                                      m_orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                             : QPageLayout::Landscape,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Example: a PDF at 1200 dpi gives about 47.24 dots per mm, so a 10 mm margin lands at about
    // 472 dots.
    const double scale = printer.logicalDpiX() / 25.4;   // device dots per millimetre
    for (int i = 0; i < m_pageCount; ++i) {
        // newPage() separates pages; the device already starts on the first page.
        if (i > 0)
            printer.newPage();
        paintPage(painter, m_pages[static_cast<size_t>(i)], i + 1, scale);
    }
    return painter.end();
}

bool Report::printToPdf(const QString &path) {
    QPdfWriter writer(path);
    writer.setResolution(print_detail::kPdfResolution);
    return print(writer);
}

void Report::paintPage(QPainter &painter, const Page &page, int number, double scale) {
    PrintContext ctx;
    ctx.page = number;
    ctx.pageCount = m_pageCount;
    // Without a set time the clock is read once per page, and every band on the page shares it.
    ctx.printedAt = m_printedAt.isValid() ? m_printedAt : Clock::instance().now();
    ctx.data = m_data;
    // Both start as the report's rows; paintBand swaps data for a sub-detail band's own table.
    ctx.masterData = m_data;
    for (const Placed &placed : page.bands)
        paintBand(painter, placed, ctx, scale);
}

void Report::paintBand(QPainter &painter, const Placed &placed, const PrintContext &pageCtx, double scale) {
    const Band &band = *placed.band;
    // Maps millimetres relative to the band to device dots by adding the left margin and the
    // band's placed top. Example: x 5 mm with a 10 mm margin becomes 15 × scale.
    auto device = [&](const QRectF &mm) {
        return QRectF((m_left + mm.x()) * scale, (placed.y + mm.y()) * scale, mm.width() * scale,
                      mm.height() * scale);
    };
    // The default white, an invalid colour or a fully transparent one paints no background.
    if (band.color().isValid() && band.color() != Qt::white && band.color().alpha() > 0)
        painter.fillRect(device(QRectF(0, 0, bandWidth(), band.height())), band.color());
    PrintContext ctx = pageCtx;
    ctx.row = placed.row;
    ctx.masterRow = placed.masterRow;
    if (band.kind() == BandKind::SubDetail && band.data())
        ctx.data = band.data();
    for (const auto &holder : band.elements()) {
        const Element &e = *holder;
        if (!e.enabled)
            continue;
        const QRectF r = device(e.rect);
        switch (e.kind) {
        case Element::Kind::Rect: {
            painter.save();
            // A pen width of 0 draws no outline, and a fully transparent fill draws no brush, so
            // an element can be fill-only or outline-only.
            if (e.penWidth > 0)
                painter.setPen(QPen(e.pen, e.penWidth * scale));
            else
                painter.setPen(Qt::NoPen);
            painter.setBrush(e.fill.alpha() > 0 ? QBrush(e.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.restore();
            break;
        }
        case Element::Kind::Line: {
            painter.save();
            // The pen is at least 0.1 mm. A rect wider than it is tall draws a horizontal line
            // through its vertical centre, otherwise a vertical one. Example: {0, 5, 190, 0} draws
            // horizontally.
            painter.setPen(QPen(e.pen, qMax(0.1, e.penWidth) * scale));
            if (e.rect.height() <= e.rect.width())
                painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            else
                painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            painter.restore();
            break;
        }
        case Element::Kind::Image:
            if (!e.image.isNull())
                painter.drawImage(r, e.image);
            break;
        case Element::Kind::Text: {
            // Empty text is skipped before any font is built.
            const QString text = e.textFor(ctx);
            if (text.isEmpty())
                break;
            painter.save();
            QFont font = qfont(e.fontSet ? e.font : m_font);
            QString shown = text;
            // The size drops in 0.5 pt steps, measured against the painter's device so widths are
            // in the same dots as r, down to 6 pt. Whatever is still too wide is then cut with an
            // ellipsis. Example: 9 pt text that fits at 7.5 pt stops there.
            if (e.fitWidth) {
                while (QFontMetricsF(font, painter.device()).horizontalAdvance(shown) > r.width() &&
                       font.pointSizeF() > 6.0)
                    font.setPointSizeF(qMax(6.0, font.pointSizeF() - 0.5));
                shown = QFontMetricsF(font, painter.device()).elidedText(shown, Qt::ElideRight, r.width());
            }
            painter.setFont(font);
            painter.setPen(e.color);
            // Text is always drawn on one line within r, using the element's alignment.
            painter.drawText(r, static_cast<int>(e.alignment) | Qt::TextSingleLine, shown);
            painter.restore();
            break;
        }
        }
    }
}

namespace print_detail {

class QtPrintService final : public PrintService {
public:
    void preview(Report &report, QWidget *parent) override {
        QString error;
        // A failure to load the library throws its error text, and no preview is shown.
        const IoLibrary *io = IoLibrary::load(&error);
        if (!io)
            throw std::runtime_error(error.toStdString());
        io->printPreview(parent, [&report](QPagedPaintDevice &p) { return report.print(p); });
    }
    void print(Report &report) override {
        const IoLibrary *io = IoLibrary::load();
        // A library that fails to load and a print that fails both throw the same message.
        if (!io || !io->printOnDefaultPrinter([&report](QPagedPaintDevice &p) { return report.print(p); }))
            throw std::runtime_error("인쇄하지 못했습니다. 프린터를 확인하십시오.");
    }
};

// The installed service; not owned. nullptr means the built-in Qt service.
PrintService *g_printService = nullptr;

} // namespace print_detail

PrintService &PrintService::instance() {
    static QtPrintService qtService;
    // The installed service is checked on every call, so install() takes effect at once and
    // install(nullptr) restores the built-in one.
    return g_printService ? *g_printService : qtService;
}

void PrintService::install(PrintService *service) { g_printService = service; }

void Report::preview(QWidget *parent) { PrintService::instance().preview(*this, parent); }

void Report::printDirect() { PrintService::instance().print(*this); }

} // namespace platform::print
