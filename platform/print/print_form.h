#pragma once
// Print forms: a report of bands (title, page header, column header, detail,
// summary, page footer) laid out on A4 in millimetres and painted with
// QPainter on a printer or a PDF writer. prepare() lays the report out once
// and counts its pages, so every page can print "n / N"; print() paints onto
// any paged device (a printer in full-page mode, a PDF file), preview() shows
// the print preview.
//
//   platform::print::Report r(Orientation::Portrait);
//   Band &title = r.addBand(BandKind::Title, "qrbHeader", 18.5);
//   title.addLabel("qrlTitle", {0, 2, 190, 9}, "제목", Font{"굴림", 16, true}, Qt::AlignCenter);
//   Band &footer = r.addBand(BandKind::PageFooter, "qrbFooter", 13);
//   footer.addSystemLabel("qrlPage", {...}, SystemField::PageNumber);
//   r.setData(&table);   // detail band: one per row
//   r.printToPdf(path);
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace platform::print {

enum class Orientation { Portrait, Landscape };
// A Child band prints right after its parent band (setParentBand) whether or
// not the parent is enabled, and only when it is enabled itself; children of
// children follow in turn. Children of the summary are placed; others wait
// for a form that needs them.
// A SubDetail band prints the child rows of each detail row right after it:
// its own rows (Band::setData) whose child field equals the detail row's
// master field (Band::setMasterLink), one band per child row, in the order
// of its rows; a detail row without children prints none. Several
// sub-detail bands follow each other in the order they were added.
enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter, Child, SubDetail };
enum class SystemField { None, PageNumber, PageCount, PrintDate, PrintDateTime };

// Form pixels (96 per inch, as print-form layouts are drawn) to millimetres.
constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

// A font as the layouts name it ("굴림", "굴림체", "돋움", "바탕", "Arial"…),
// in points.
struct Font {
    QString family = QStringLiteral("굴림");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
};

// The installed family that stands for a layout's family: the Korean system
// fonts map to the Nanum families, others to themselves when installed, else
// to a Korean-capable sans-serif.
QString mappedFamily(const QString &family);
QFont qfont(const Font &font);

// Rows the detail band prints, with named fields (case-insensitive).
class DataTable {
public:
    DataTable() = default;
    explicit DataTable(QStringList fields) : m_fields(std::move(fields)) {}
    void setFields(const QStringList &fields) { m_fields = fields; }
    const QStringList &fields() const { return m_fields; }
    void addRow(const QVariantList &values) { m_rows.append(values); }
    void clear() { m_rows.clear(); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int column) const;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// What an element sees when it is painted.
struct PrintContext {
    int page = 0;        // 1-based
    int pageCount = 0;
    int row = -1;        // the data row of a detail or sub-detail band, else -1
    int masterRow = -1;  // a sub-detail band's detail row, else -1
    QDateTime printedAt;
    const DataTable *data = nullptr;      // a sub-detail band's own rows
    const DataTable *masterData = nullptr;   // the report's rows
};

struct Element {
    enum class Kind { Text, Rect, Line, Image };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;                   // millimetres, relative to the band's top-left
    bool enabled = true;           // a disabled element is not printed
    // Text: fixed text, or a data field of the current row, or a system field,
    // or computed; the first that is set wins in the order compute, field,
    // system, text.
    QString text;
    QString dataField;
    SystemField system = SystemField::None;
    std::function<QString(const PrintContext &)> compute;
    std::function<QString(const QVariant &)> format;   // for data fields
    Font font;
    bool fontSet = false;          // false: the report's font
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Text: a text wider than its rect is set smaller, down to 6 points,
    // then cut with "…", rather than clipped at the rect's edge.
    bool fitWidth = false;
    QColor color = Qt::black;
    // Rect and line: outline (pen width in mm, 0 = none) and fill.
    QColor pen = Qt::black;
    double penWidth = 0.2;
    QColor fill = Qt::transparent;
    QImage image;

    QString textFor(const PrintContext &context) const;
};

class Band {
public:
    Band(BandKind kind, QString name, double height) : m_kind(kind), m_name(std::move(name)), m_height(height) {}
    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    const Band *parentBand() const { return m_parent; }
    void setParentBand(const Band *parent) { m_parent = parent; }
    // A sub-detail band's own rows and how they hang on the detail rows.
    void setData(const DataTable *data) { m_data = data; }
    const DataTable *data() const { return m_data; }
    void setMasterLink(const QString &masterField, const QString &childField) {
        m_masterField = masterField;
        m_childField = childField;
    }
    const QString &masterField() const { return m_masterField; }
    const QString &childField() const { return m_childField; }

    Element &add(Element element);
    Element &addLabel(const QString &name, const QRectF &rect, const QString &text,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Element &addLabel(const QString &name, const QRectF &rect, const QString &text, const Font &font,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Element &addField(const QString &name, const QRectF &rect, const QString &field,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Element &addSystemLabel(const QString &name, const QRectF &rect, SystemField field,
                            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Element &addRect(const QString &name, const QRectF &rect, const QColor &fill, const QColor &pen = Qt::black,
                     double penWidth = 0.2);
    Element &addLine(const QString &name, const QRectF &rect, double penWidth = 0.2);
    Element &addImage(const QString &name, const QRectF &rect, const QImage &image);

    Element *element(const QString &name);
    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
    QColor m_color = Qt::white;
    bool m_enabled = true;
    const Band *m_parent = nullptr;
    const DataTable *m_data = nullptr;
    QString m_masterField, m_childField;
    std::vector<std::unique_ptr<Element>> m_elements;
};

class Report {
public:
    explicit Report(Orientation orientation = Orientation::Portrait);
    ~Report();

    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o) { m_orientation = o; m_prepared = false; }
    // Paper size in mm (A4 in the orientation unless a custom size is set) and
    // the margins.
    QSizeF paperSize() const;
    void setPaperSize(const QSizeF &mm) { m_customPaper = mm; m_prepared = false; }
    void setMargins(double left, double top, double right, double bottom);
    double leftMargin() const { return m_left; }
    double topMargin() const { return m_top; }
    // The width bands have: paper width minus the side margins.
    double bandWidth() const;

    const Font &font() const { return m_font; }
    void setFont(const Font &font) { m_font = font; }

    Band &addBand(BandKind kind, const QString &name, double height);
    Band *band(const QString &name);
    Band *band(BandKind kind);
    Element *element(const QString &name);   // in any band

    void setData(const DataTable *data) { m_data = data; m_prepared = false; }
    const DataTable *data() const { return m_data; }

    // Called once before the report is laid out for printing or preview.
    void setBeforePrint(std::function<void(Report &)> hook) { m_beforePrint = std::move(hook); }

    // The time the date fields print; the workstation's clock unless set.
    void setPrintedAt(const QDateTime &at) { m_printedAt = at; }

    // Lays the report out and counts its pages (at least one: a report with no
    // rows still prints its title and footer).
    int prepare();
    int pageCount() const { return m_pageCount; }

    // Paints every page onto the device (a printer in full-page mode, a PDF
    // writer) at the report's paper size, at the device's resolution. False
    // when the painter cannot start on it.
    bool print(QPagedPaintDevice &device);
    bool printToPdf(const QString &path);
    // The print preview, or printing on the default printer, through the
    // print service in force.
    void preview(QWidget *parent = nullptr);
    void printDirect();

private:
    struct Placed {
        const Band *band;
        double y;
        int row;
        int masterRow = -1;
    };
    struct Page {
        std::vector<Placed> bands;
    };
    void paintPage(QPainter &painter, const Page &page, int number, double scale);
    void paintBand(QPainter &painter, const Placed &placed, const PrintContext &ctx, double scale);
    void runBeforePrint();

    Orientation m_orientation;
    QSizeF m_customPaper;
    double m_left = 10, m_top = 10, m_right = 10, m_bottom = 10;
    Font m_font;
    std::vector<std::unique_ptr<Band>> m_bands;
    const DataTable *m_data = nullptr;
    std::function<void(Report &)> m_beforePrint;
    QDateTime m_printedAt;
    std::vector<Page> m_pages;
    int m_pageCount = 0;
    bool m_prepared = false;
};

// Where preview and direct printing go; tests install one that prints to PDF.
// print() throws std::runtime_error when the printer cannot print.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual void preview(Report &report, QWidget *parent) = 0;
    virtual void print(Report &report) = 0;

    static PrintService &instance();
    // nullptr: the Qt dialogs and the system's printers (platform/io_library.h);
    // not owned.
    static void install(PrintService *service);
};

} // namespace platform::print
