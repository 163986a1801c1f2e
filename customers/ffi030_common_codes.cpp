/*
 * Edits the detail codes of one code class in ZX010MS. A search accepts only a class whose HEAD
 * starts with 'F' and that has a header row with a blank DETAIL. The grid then lists that class's
 * detail rows, and the side panel edits the current row through the RowEditor. New and Delete, on
 * buttons or F4/F9, go to the RowEditor, and Save sends the rows to PR_FFI030MS_01. m_head is set
 * only by a search that passed the class check, and the bind callback sends m_head, so anything
 * typed into edt_Code after the search does not change where rows are saved.
 */
#include "customers/ffi030_common_codes.h"

#include "app/lookup_routines.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace customers {

namespace ffi030_detail {

const QString kCode = QStringLiteral("코드");
const QString kCodeName = QStringLiteral("코드명");

// Lists only class header rows: HEAD starting with 'F' and a null or blank DETAIL. This is the
// same filter moduleClassName uses to accept a class.
QString classLookupSql() {
    return app::TitledLookupSql({kCode, kCodeName}, {QStringLiteral("HEAD"), QStringLiteral("DETAIL_NAME")},
                                QStringLiteral("FROM ZX010MS WHERE HEAD LIKE 'F%' AND COALESCE(TRIM(DETAIL), '') = ''"),
                                QStringLiteral("C0"));
}

} // namespace ffi030_detail

using namespace ffi030_detail;

TfrmFFI030::TfrmFFI030(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFFI030"));
    setWindowTitle(QStringLiteral("공통코드 등록"));

    addSearchField(RegisterCaption(QStringLiteral("* 코드분류"), true));
    edt_Code = RegisterEdit("edt_Code", QString(), 10, 90);
    bbt_Code = RegisterLookupButton("bbt_Code");
    wlbl_Code_Name = RegisterNameLabel("wlbl_Code_Name", 200);
    addSearchField(edt_Code);
    addSearchField(bbt_Code);
    addSearchField(wlbl_Code_Name);
    searchLayout()->addStretch(1);

    auto *row = new QHBoxLayout(panMain);
    row->setContentsMargins(4, 4, 4, 4);
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);
    auto *panel = new platform::Panel(panMain);
    panel->setObjectName(QStringLiteral("panEdit"));
    auto *form = new QGridLayout(panel);
    form->setContentsMargins(6, 6, 6, 6);
    edt_Detai = RegisterEdit("edt_Detai", kCode, 20, 120);
    edt_Detail_Name = RegisterEdit("edt_Detail_Name", kCodeName, 200);
    edt_Detail_Name->setKoreanInput(true);
    form->addWidget(RegisterCaption(QStringLiteral("코         드"), false), 0, 0);
    form->addWidget(edt_Detai, 0, 1, Qt::AlignLeft);
    form->addWidget(RegisterCaption(QStringLiteral("코   드   명"), false), 1, 0);
    form->addWidget(edt_Detail_Name, 1, 1);
    form->setRowStretch(2, 1);
    panel->setFixedWidth(360);
    row->addWidget(panel);

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtDelete = app::makeBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    const auto add = [this] {
        app::guardButton(bbtAdd);
        // Focus moves to the code field on every result except KeyRefused.
        if (m_rows->add() != app::RowEditor::AddResult::KeyRefused)
            edt_Detai->setFocus();
    };
    const auto remove = [this] {
        app::guardButton(bbtDelete);
        m_rows->removeCurrent();
    };
    bindButton(bbtAdd, add);
    bindButton(bbtDelete, remove);
    addHotkey(QStringLiteral("popAdd"), bbtAdd->text(), QKeySequence(Qt::Key_F4), add);
    addHotkey(QStringLiteral("popDelete"), bbtDelete->text(), QKeySequence(Qt::Key_F9), remove);

    namespace cols = platform::cols;
    // The code column is the row key, so a changed code counts as a changed key.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .fields = {edt_Detai, edt_Detail_Name},
               .columns = {cols::Text(QStringLiteral("DETAIL"), kCode, 100),
                           cols::Text(QStringLiteral("DETAIL_NAME"), kCodeName, 260)},
               .keys = {kCode},
               .logChanged = true,
               .procedure = QStringLiteral("PR_FFI030MS_01"),
               .bind =
                   [this](db::StoredProc &p, const app::RowEditorRow &r) {
                       p.setParam(QStringLiteral("aHead"), m_head);
                       // A changed code replaces the stored one.
                       const QString stored = r.loadedValue(kCode);
                       // For example, a loaded row with code "A1" edited to "B1" has state "U" and
                       // a stored code that differs. It goes out with aStatus "I" and aFrom_Detail
                       // "A1". A new row or an unchanged code skips these two parameters.
                       if (r.state == QLatin1String("U") && !stored.isEmpty() && stored != r.value(kCode)) {
                           p.setParam(QStringLiteral("aStatus"), QStringLiteral("I"));
                           p.setParam(QStringLiteral("aFrom_Detail"), stored);
                       }
                   },
               .tellReason = true});

    bindButton(bbt_Code, [this] {
        QString code = edt_Code->text();
        QString name;
        // OpenLookup writes the chosen code and name back through its arguments. An empty code
        // leaves the field and label as they were.
        app::OpenLookup(QStringLiteral("코드분류"), classLookupSql(), code, name);
        if (!code.isEmpty()) {
            edt_Code->setText(code);
            wlbl_Code_Name->setText(name);
        }
        edt_Code->setFocus();
    });
    QWidget::setTabOrder(edt_Code, RealGrid1);
    QWidget::setTabOrder(RealGrid1, edt_Detai);
    QWidget::setTabOrder(edt_Detai, edt_Detail_Name);
}

// Returns an empty name without a query when the head does not start with 'F', so an empty head or
// "A01" is rejected at once. It also returns empty when the class has no header row.
QString TfrmFFI030::moduleClassName(const QString &head) {
    if (!head.startsWith(QLatin1Char('F')))
        return QString();
    db::Query q(app::Db(), QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :h AND COALESCE(TRIM(DETAIL), '') = ''"));
    q.setParam(QStringLiteral("h"), head);
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("DETAIL_NAME"));
}

void TfrmFFI030::bbtSearchClick() {
    app::guardButton(bbtSearch);
    const QString head = edt_Code->text().trimmed();
    const QString title = moduleClassName(head);
    // A rejected class stops here, before the base search. m_head, the label and the grid keep the
    // previous class.
    if (title.isEmpty()) {
        platform::ErrorBox(QStringLiteral("코드분류를 확인하세요."));
        edt_Code->setFocus();
        return;
    }
    TfrmFZI010::bbtSearchClick();
    m_head = head;
    wlbl_Code_Name->setText(title);
    m_rows->clear();
    // The class header row has a blank DETAIL, so the TRIM filter leaves it out. Detail rows come
    // back ordered by code.
    m_rows->load(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :aHead "
                                "AND TRIM(DETAIL) <> '' ORDER BY DETAIL"),
                 {{QStringLiteral("aHead"), head}});
}

void TfrmFFI030::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    m_rows->save();
}

void TfrmFFI030::bbtCancelClick() {
    // Asks before unsaved edits go; No ends here.
    TfrmFZI010::bbtCancelClick();
    // m_head is cleared with the rows, so the next class can only come from a new search.
    m_rows->clear();
    m_head.clear();
}

// Only outside search mode can rows hold edits, so search mode never reports changes.
bool TfrmFFI030::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

} // namespace customers
