/*
 * Builders shared by the registration screens: captions, edits, lookup buttons, bordered name
 * labels, read-only list grids and a grid-beside-panel row. RegisterForm lays caption-and-field
 * lines into a two-column grid layout, one row per call, in the order the calls are made; end()
 * goes last so leftover height collects below the lines. FillListGrid loads any query's rows into
 * a grid as text. CodeNameSql and CodeLookupSql build ZX010MS statements for one code head.
 */
#include "customers/register_support.h"

#include "app/fzi020_grid_edit.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace customers {

// Required captions are maroon and the others black; both are bold and right-aligned.
QLabel *RegisterCaption(const QString &text, bool required) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(required ? QStringLiteral("color: maroon; font-weight: bold;")
                              : QStringLiteral("color: black; font-weight: bold;"));
    return l;
}

// The hint is stored as the dynamic property "hint" only when it is non-empty; a maxBytes or width
// of 0 or less keeps the widget's defaults.
platform::TwEdit *RegisterEdit(const char *name, const QString &hint, int maxBytes, int width) {
    auto *e = new platform::TwEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        e->setProperty("hint", hint);
    if (maxBytes > 0)
        e->setMaxBytes(maxBytes);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// Unlike RegisterEdit, the mask and width are always applied.
platform::TwMaskEdit *RegisterMaskEdit(const char *name, const QString &hint, const QString &mask, int width) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        e->setProperty("hint", hint);
    e->setEditMask(mask);
    e->setFixedWidth(width);
    return e;
}

QPushButton *RegisterLookupButton(const char *name) {
    return app::lookupButton(QString::fromLatin1(name), app::kLookupButtonFitsText);
}

platform::TwLabel *RegisterNameLabel(const char *name, int width) {
    auto *l = new platform::TwLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setLineBorder(true);
    l->setMinimumWidth(width);
    return l;
}

// A view-only list: no editing, inserting or deleting, whole-row selection and 22-pixel rows.
platform::Grid *RegisterListGrid(QWidget *parent, const char *name, const QList<platform::GridColumn> &columns) {
    auto *g = new platform::Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    platform::GridOptions o = g->options();
    o.editing = false;
    o.inserting = false;
    o.deleting = false;
    o.rowSelect = true;
    g->setOptions(o);
    g->setRowHeight(22);
    g->setColumns(columns);
    return g;
}

// Hides the add and delete buttons and turns off row insertion and deletion in the grid, leaving
// only edits to existing rows.
void EditRowsInPlace(app::GridEditTemplate *screen) {
    screen->bbtAdd->hide();
    screen->bbtDelete->hide();
    platform::GridOptions o = screen->rgrGrid->options();
    o.inserting = false;
    o.deleting = false;
    screen->rgrGrid->setOptions(o);
}

// The grid is cleared first, so a query with no rows leaves it empty. Nulls become empty text, Int
// and LongLong values go through digitsText, and everything else through toString.
void FillListGrid(platform::Grid *grid, db::Query &q) {
    grid->clearRows();
    grid->beginLoad();
    try {
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.value(i);
                const int t = v.typeId();
                cells << (v.isNull() ? QString()
                          : (t == QMetaType::LongLong || t == QMetaType::Int)
                              ? platform::cellfmt::digitsText(v.toLongLong())
                              : v.toString());
            }
            grid->addRow(std::move(cells));
        }
    } catch (...) {
        // endLoad also runs when reading fails, before the rethrow, so the grid is not left
        // loading; the query is closed only on success.
        grid->endLoad();
        throw;
    }
    grid->endLoad();
    q.close();
}

// Column 0 holds the captions and column 1 the fields.
RegisterForm::RegisterForm(QWidget *panel) : m_grid(new QGridLayout(panel)) {
    m_grid->setContentsMargins(6, 6, 6, 6);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(4);
}

// The given widgets share one horizontal row in column 1. The stretchy one takes the spare width;
// without one, a trailing stretch keeps them packed to the left.
void RegisterForm::line(const QString &caption, bool required, std::initializer_list<QWidget *> widgets,
                        QWidget *stretchy) {
    m_grid->addWidget(RegisterCaption(caption, required), m_row, 0);
    auto *h = new QHBoxLayout;
    h->setSpacing(2);
    for (QWidget *w : widgets)
        h->addWidget(w, w == stretchy ? 1 : 0);
    if (!stretchy)
        h->addStretch(1);
    m_grid->addLayout(h, m_row++, 1);
}

// Spans from fromColumn through column 1: 0 spans both columns, 1 only the field column.
void RegisterForm::full(QWidget *widget, int fromColumn) {
    m_grid->addWidget(widget, m_row++, fromColumn, 1, 2 - fromColumn);
}

// Stretches the row after the last line, so the lines stay at the top of the panel.
void RegisterForm::end() { m_grid->setRowStretch(m_row, 1); }

// The grid takes all the spare width; the panel factory is called once and its widget is placed to
// the right of the grid.
platform::Grid *RegisterGridBesidePanel(QWidget *host, const std::function<QWidget *()> &panel) {
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(4, 4, 4, 4);
    auto *grid = new platform::Grid(host);
    grid->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(grid, 1);
    row->addWidget(panel());
    return grid;
}

platform::TwLabel *RegisterShownIdLabel(QWidget *panel) {
    auto *l = new platform::TwLabel(panel);
    l->setObjectName(QStringLiteral("lbl_ID_Shown"));
    l->hide();
    return l;
}

// Each member of f receives the widget created for it. Phone, fax and mobile are 140 wide, and the
// postcode is 70 wide with RegisterPostMask. The two address lines take Korean input and span both
// columns.
void RegisterContactLines(RegisterForm &form, const RegisterContactFields &f, const QString &postCaption) {
    f.email = RegisterEdit("edt_EMail", QString(), 0);
    form.line(QStringLiteral("E-MAIL 주소"), false, {f.email}, f.email);
    f.phone = RegisterEdit("edt_Phone", QString(), 0, 140);
    form.line(QStringLiteral("전화번호"), false, {f.phone});
    f.fax = RegisterEdit("edt_Fax", QString(), 0, 140);
    form.line(QStringLiteral("FAX 번호"), false, {f.fax});
    f.mobile = RegisterEdit("edt_HP", QString(), 0, 140);
    form.line(QStringLiteral("HP 번호"), false, {f.mobile});
    f.post = RegisterMaskEdit("edt_Post", QString(), RegisterPostMask(), 70);
    form.line(postCaption, false, {f.post});
    f.address1 = RegisterEdit("edt_Office_Address1", QString(), 0);
    f.address1->setKoreanInput(true);
    form.full(f.address1);
    f.address2 = RegisterEdit("edt_Office_Address2", QString(), 0);
    f.address2->setKoreanInput(true);
    form.full(f.address2);
}

QString CodeNameSql(const QString &head) {
    // The head is one of the screens' own constants, never user text. The
    // code is looked up without the blanks around it, as typed or trimmed.
    return QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = TRIM(:param)").arg(head);
}

// Lists codes and names of one head, skipping null or blank codes, and matches :aParam against
// either the code or the name with LIKE.
QString CodeLookupSql(const QString &head, const QString &codeTitle, const QString &nameTitle) {
    return app::TitledLookupSql({codeTitle, nameTitle}, {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                                QStringLiteral("FROM ZX010MS WHERE HEAD = '%1' AND DETAIL IS NOT NULL AND "
                                               "TRIM(DETAIL) <> '' AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)")
                                    .arg(head),
                                QStringLiteral("C0"));
}

} // namespace customers
