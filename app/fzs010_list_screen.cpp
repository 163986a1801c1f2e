/*
 * Builds the declared list screen on the list base: declared search fields, a row-select grid
 * filled from the declared SQL, and Excel, Cancel, Print and Preview buttons. SetResultMode
 * switches between search mode and result mode. A search with rows enters result mode; Cancel, a
 * failure or an empty result returns to search mode. Printing uses the declaration's own form, or
 * a portrait or landscape form whose bands get one header label and one field per visible grid
 * column, filled with the grid's display texts.
 */
#include "app/fzs010_list_screen.h"

#include "app/excel_export.h"
#include "app/fzp001_print_base.h"
#include "app/grid_loader.h"
#include "app/zzs020_list_screen.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <optional>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {


TfrmFZS010::TfrmFZS010(QWidget *parent, list::Declaration declaration)
    : TfrmZZS010(parent), m_decl(std::move(declaration)) {
    setWindowTitle(m_decl.caption.isEmpty() ? QStringLiteral("단체상위(조회/출력)") : m_decl.caption);

    bbtExcel = new QPushButton(QStringLiteral("Excel"));
    bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
    bbtExcel->setMinimumWidth(90);
    // Excel goes just before Print, and Cancel just before Close, in the base's button row.
    insertButtonBefore(bbtPrint, bbtExcel);
    bbtCancel = new QPushButton(QStringLiteral("취소(F8)"));
    bbtCancel->setObjectName(QStringLiteral("bbtCancel"));
    bbtCancel->setMinimumWidth(90);
    insertButtonBefore(bbtClose, bbtCancel);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    // The key obeys the button: nothing while no result is shown.
    if (m_decl.cancelKey)
        addHotkey(QStringLiteral("N1"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8), [this] {
            if (bbtCancel->isEnabled() && !bbtCancel->isHidden())
                bbtCancel->click();
        });

    auto *mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    RealGrid10 = new platform::Grid(panMain);
    RealGrid10->setObjectName(QStringLiteral("RealGrid10"));
    platform::GridOptions opts;
    opts.rowSelect = true;
    RealGrid10->setOptions(opts);
    mainLayout->addWidget(RealGrid10);

    // The footer row is shown as soon as any column declares a footer kind. A declaration without
    // columns leaves the grid as the base built it.
    if (!m_decl.columns.isEmpty()) {
        RealGrid10->setColumns(m_decl.columns);
        for (const auto &c : m_decl.columns)
            if (c.footer.kind != platform::FooterKind::None) {
                RealGrid10->setFooterVisible(true);
                break;
            }
    }

    // The search fields place their editors in the search panel and run their handlers through
    // runHandler. The filter installed on each editor routes its key presses to edt_KeyPress.
    m_fields = new list::SearchFields(
        this, m_decl.search, [this](QWidget *w) { addSearchWidget(w); },
        [this](const std::function<void()> &h) { return runHandler(h); });
    for (QWidget *editor : m_fields->editors())
        editor->installEventFilter(this);
    SetResultMode(false);
}

TfrmFZS010::~TfrmFZS010() = default;

QLineEdit *TfrmFZS010::searchField(const QString &param) const { return m_fields->edit(param); }

QWidget *TfrmFZS010::searchWidget(const QString &param) const { return m_fields->widget(param); }

QVariant TfrmFZS010::searchValue(const QString &param) const { return m_fields->value(param); }

QString TfrmFZS010::searchConditions() const { return m_fields->conditions(); }

void TfrmFZS010::SetResultMode(bool hasResult) {
    m_result = hasResult;
    // The search panel and the result panel are enabled in turn; Close stays enabled in both
    // modes.
    panSearch->setEnabled(!hasResult);
    panMain->setEnabled(hasResult);
    bbtExcel->setEnabled(hasResult);
    bbtPrint->setEnabled(hasResult);
    bbtPreview->setEnabled(hasResult);
    bbtCancel->setEnabled(hasResult);
    bbtClose->setEnabled(true);
}

void TfrmFZS010::FormShow() {
    TfrmZZS010::FormShow();
    m_fields->load();
    SetResultMode(false);
}

void TfrmFZS010::bbtSearchClick() {
    TfrmZZS010::bbtSearchClick();
    // Result mode is entered before the query runs. The declared search switches back if it throws
    // or finds no row, and without declared SQL the screen stays in result mode.
    SetResultMode(true);
    if (!m_decl.sql.trimmed().isEmpty())
        runDeclaredSearch();
}

void TfrmFZS010::runDeclaredSearch() {
    WaitCursor wait;
    RealGrid10->clearRows();
    try {
        db::Query &q = qryQuery();
        q.setSql(m_decl.sql);
        // The field values are loaded before they are bound as the query's parameters. bindMore
        // can then bind any parameters the fields do not cover.
        m_fields->load();
        m_fields->bind(q);
        if (m_decl.bindMore)
            m_decl.bindMore(q);
        q.open();
        const int columns = RealGrid10->columnCount();
        LongTaskProgress progress(this, QStringLiteral("자료를 조회하고 있습니다."), 0);
        std::optional<list::RollupBuilder> rollup;
        // With a declared roll-up, each row's texts go to the builder, which adds grid rows itself
        // through the callback. The builder is told the grid's column names in order.
        if (m_decl.rollup.declared()) {
            QStringList names;
            for (int c = 0; c < columns; ++c)
                names.append(RealGrid10->column(c).name);
            rollup.emplace(m_decl.rollup, names, [this](const QStringList &row, int) { RealGrid10->addRow(row); });
        }
        // The rows as the result's bytes; a number column filled from a whole
        // number keeps the number (the Excel button writes it); roll-up rows
        // keep texts.
        GridLoader rows(*RealGrid10, q, !rollup);
        // Blanking needs a repeat-key column inside the grid and no roll-up. A row the loader
        // reports as repeating that column gets cells 0 to blankRepeats - 1 blanked, capped at the
        // column count; with blankRepeats 2, columns 0 and 1 go blank.
        const bool blanking = m_decl.blankRepeats > 0 && m_decl.repeatKey >= 0 && m_decl.repeatKey < columns && !rollup;
        // beginLoad is matched by endLoad both here and in the catch, so a failed read does not
        // leave the grid loading.
        RealGrid10->beginLoad();
        int n = 0;
        for (; !q.eof(); q.next()) {
            rows.read(q);
            if (blanking && rows.sameAsBefore(m_decl.repeatKey))
                for (int c = 0; c < m_decl.blankRepeats && c < columns; ++c)
                    rows.blank(c);
            if (rollup)
                rollup->add(rows.texts());
            else
                rows.append();
            // Passes the row count rounded down to a multiple of 256: rows 1 to 255 pass 0, rows
            // 256 to 511 pass 256.
            progress.step(++n & ~255);
        }
        if (rollup)
            rollup->finish();
        RealGrid10->endLoad();
        q.close();
    } catch (...) {
        RealGrid10->endLoad();
        RealGrid10->clearRows();
        SetResultMode(false);
        throw;
    }
    RealGrid10->calcFooters();
    // An empty result returns to search mode with the declared message, and focus goes to the
    // first search field.
    if (RealGrid10->rowCount() == 0) {
        SetResultMode(false);
        SetStatusMessage(m_decl.nothingFound);
        focusFirstInside(panSearch);
        return;
    }
    RealGrid10->setCurrentRow(0);
    RealGrid10->setFocus();
}

void TfrmFZS010::bbtCancelClick() {
    RealGrid10->clearRows();
    // Footers are recalculated over the emptied grid, so they no longer show the cleared rows'
    // totals.
    if (RealGrid10->footerVisible())
        RealGrid10->calcFooters();
    SetResultMode(false);
    focusFirstInside(panSearch);
}

void TfrmFZS010::bbtExcelClick() {
    if (!bbtExcel->isEnabled() || bbtExcel->isHidden())
        return;
    bbtExcel->setFocus();
    ExcelButtonExport(RealGrid10, windowTitle(), m_decl.excelName);
}

namespace fzs010_detail {

// The standard print form of a declared list: the visible columns of the
// grid, scaled to the band when they are wider, as the grid shows them.
void fillStandardForm(TfrmZZP010 &form, TfrmFZS010 &screen) {
    using namespace platform::print;
    form.ensureCreated();
    form.qrlTitle->text = screen.windowTitle();
    form.qrlCondition->text = screen.searchConditions();
    Band *header = form.qrpReport.band(QStringLiteral("qrbColumnHeader"));
    Band *detail = form.qrpReport.band(QStringLiteral("qrbDetail"));
    platform::Grid *g = screen.RealGrid10;
    const QList<int> visible = g->visibleColumns();
    double total = 0;
    for (int c : visible)
        total += g->column(c).width;
    const double band = form.qrpReport.bandWidth();
    // Only grids wider than the band shrink; all columns shrink by the same factor. A band of 960
    // against 1200 converted pixels gives 0.8, and a zero total gives 1.
    const double scale = total <= 0 ? 1 : qMin(1.0, band / px(total));
    QStringList fields;
    double x = 0;
    // The grid's header bands over the titles of their columns.
    const double headerHeight = header ? header->height() : 0;
    const double half = headerHeight / 2;
    double bandLeft = 0;
    for (int i = 0; i < visible.size(); ++i) {
        const platform::GridColumn &col = g->column(visible[i]);
        const double w = px(col.width) * scale;
        const QString field = QStringLiteral("C%1").arg(i);
        fields.append(field);
        const auto align = Qt::Alignment(col.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        // Consecutive columns sharing a band caption get one band label in the header's upper
        // half, spanning from the first column's left to the last one's right, with their titles
        // below. Other columns use the full header height.
        const QString band = g->bandCaption(visible[i]);
        if (header && !band.isEmpty()) {
            if (i == 0 || g->bandCaption(visible[i - 1]) != band)
                bandLeft = x;
            if (i + 1 == visible.size() || g->bandCaption(visible[i + 1]) != band)
                header->addLabel(QStringLiteral("qrlBand%1").arg(i), {bandLeft + 0.5, 1, x + w - bandLeft - 1, half - 1.5},
                                 band, Qt::AlignCenter);
            header->addLabel(QStringLiteral("qrlHead%1").arg(i), {x + 0.5, half + 0.5, w - 1, headerHeight - half - 1.5},
                             col.title, Qt::AlignCenter);
        } else if (header) {
            header->addLabel(QStringLiteral("qrlHead%1").arg(i), {x + 0.5, 1, w - 1, headerHeight - 2}, col.title,
                             Qt::AlignCenter);
        }
        // Detail field i prints data column C<i>, inset half a pixel on each side.
        if (detail)
            detail->addField(QStringLiteral("qrdField%1").arg(i), {x + 0.5, 0.3, w - 1, detail->height() - 0.6}, field,
                             align);
        x += w;
    }
    // Each data row holds the display texts of the visible columns, in the same order as the C
    // fields.
    form.cdsQuery = DataTable(fields);
    for (int r = 0; r < g->rowCount(); ++r) {
        QVariantList row;
        for (int c : visible)
            row.append(platform::cellfmt::displayText(g->column(c), g->cell(r, c)));
        form.cdsQuery.addRow(row);
    }
    form.qrpReport.setData(&form.cdsQuery);
}

} // namespace fzs010_detail

std::unique_ptr<TfrmZZP010> TfrmFZS010::makePrintForm() {
    // A declared print form replaces the standard one; nothing else is filled here.
    if (m_decl.printForm)
        return m_decl.printForm(*this);
    std::unique_ptr<TfrmZZP010> form;
    if (m_decl.landscape)
        form = std::make_unique<TfrmFZP002>();
    else
        form = std::make_unique<TfrmFZP001>();
    form->setObjectName(QStringLiteral("qrp") + programId());
    fzs010_detail::fillStandardForm(*form, *this);
    return form;
}

void TfrmFZS010::bbtPrintClick() {
    TfrmZZS010::bbtPrintClick();
    WaitCursor wait;
    makePrintForm()->print();
}

void TfrmFZS010::bbtPreviewClick() {
    TfrmZZS010::bbtPreviewClick();
    WaitCursor wait;
    makePrintForm()->preview(this);
}

void TfrmFZS010::edt_KeyPress(QWidget *control, int &key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Setting key to 0 marks the Return as taken: focus moves on, and eventFilter then
        // swallows the key.
        key = 0;
        focusNextInside(this, control);
    }
}

void TfrmFZS010::FocusColor(QWidget *control, const QColor &color) {
    colourField(control, color, {platform::FieldClass::wEdit, platform::FieldClass::wNumEdit});
}

void TfrmFZS010::edtEnter(QWidget *control) {
    const auto k = platform::fieldClass(control);
    if (k == platform::FieldClass::wEdit || k == platform::FieldClass::wNumEdit)
        FocusColor(control, platform::colors::clYellow());
    else
        TfrmZZS010::edtEnter(control);
}

void TfrmFZS010::edtExit(QWidget *control) {
    const auto k = platform::fieldClass(control);
    if (k == platform::FieldClass::wEdit || k == platform::FieldClass::wNumEdit)
        FocusColor(control, platform::colors::clWindow());
    else
        TfrmZZS010::edtExit(control);
}

void TfrmFZS010::controlFocused(QWidget *control) { TfrmZZS010::controlFocused(control); }

bool TfrmFZS010::eventFilter(QObject *watched, QEvent *event) {
    // Only key presses in the search editors reach edt_KeyPress; a key left non-zero goes on to
    // the base's filter.
    if (event->type() == QEvent::KeyPress && m_fields->editors().contains(static_cast<QWidget *>(watched))) {
        auto *ke = static_cast<QKeyEvent *>(event);
        int key = ke->key();
        auto *w = static_cast<QWidget *>(watched);
        // The key is captured by reference, so the handler's change is visible to the check below.
        runHandler([this, w, &key] { edt_KeyPress(w, key); });
        if (key == 0)
            return true;
    }
    return TfrmZZS010::eventFilter(watched, event);
}

} // namespace app
