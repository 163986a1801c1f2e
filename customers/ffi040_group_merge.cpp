/*
 * Two screens on the grid-edit base TfrmFZI020 share one query builder, the column helpers and the
 * all-flags routine. TfrmFFI040 lists groups by name, lets the user flag them, and saves the flags
 * through the base save. It then opens TfrmFFI042 for the same name and searches again. TfrmFFI042
 * lists the flagged groups, marks every row changed as soon as it loads, and checks the standard
 * number before it hands that number to the base save. Both override SaveAll only to set
 * m_saveRan, so their save handlers can tell an abort that came before any saving from one that
 * came during it.
 */
#include "customers/ffi040_group_merge.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "customers/register_support.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace customers {

namespace ffi040_detail {

namespace cols = platform::cols;

// Shown by TfrmFFI042's save when it has no name to merge by.
const QString kNameRequired = QStringLiteral("단체명을 입력하세요.");

// The groups of the name: FFI040 those valid after today, FFI042 the flagged
// ones valid until today at least.
QString groupsSql(bool flaggedOnly) {
    // %1 adds USE_DATE_TO only to the list form, and %2 picks the date and flag filter. Under
    // string comparison, '40' <= MEMBER_NO < '41' keeps exactly the numbers that begin with "40".
    // The LEFT JOIN keeps a group that has no industry code row; its UPJONG_NAME is then null. For
    // example, groupsSql(true) yields "...B.SEX_CODE FROM..." with "B.USE_DATE_TO >= :today AND
    // B.SEX_CODE = 'Y'" in the WHERE.
    return QStringLiteral("SELECT B.MEMBER_NO, B.MEMBER_NAME, FN_ZA010MS_04(B.ID_NO) AS ID_NO, Z.DETAIL_NAME AS UPJONG_NAME, "
                          "B.POST_NAME, B.SEX_CODE%1 FROM BA040MS B "
                          "LEFT JOIN ZX010MS Z ON Z.HEAD = 'F0013' AND Z.DETAIL = B.COMPANY_NAME "
                          "WHERE B.MEMBER_NO >= '40' AND B.MEMBER_NO < '41' AND %2 AND B.MEMBER_NAME LIKE :member_name "
                          "ORDER BY B.MEMBER_NAME, B.MEMBER_NO")
        .arg(flaggedOnly ? QString() : QStringLiteral(", B.USE_DATE_TO"),
             flaggedOnly ? QStringLiteral("B.USE_DATE_TO >= :today AND B.SEX_CODE = 'Y'")
                         : QStringLiteral("B.USE_DATE_TO > :today"));
}

// Takes the column by value and returns a read-only copy. It is used for every column except the
// flag.
platform::GridColumn fixed(platform::GridColumn c) {
    c.readOnly = true;
    return c;
}

// The flag is editable by hand only in the FFI040 list. In the dialog it is set through
// setAllFlags.
platform::GridColumn flagColumn(bool readOnly) {
    platform::GridColumn c = cols::Check(QStringLiteral("SEX_CODE"), QStringLiteral("Y/N"), 40);
    c.readOnly = readOnly;
    return c;
}

// The order must match TfrmFFI040::Column, which the code indexes by: IdNo is 2 and Flag is 5.
QList<platform::GridColumn> listColumns() {
    return {fixed(cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 90)),
            fixed(cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 200)),
            fixed(cols::Text(QStringLiteral("ID_NO"), QStringLiteral("사업자 등록번호"), 120)),
            fixed(cols::Text(QStringLiteral("UPJONG_NAME"), QStringLiteral("업종명"), 120)),
            fixed(cols::Text(QStringLiteral("POST_NAME"), QStringLiteral("업태명"), 120)),
            flagColumn(false),
            fixed(cols::Date(QStringLiteral("USE_DATE_TO"), QStringLiteral("유효일자"), 90))};
}

// TfrmFFI042 addresses these columns by plain indexes, so their order is fixed: 0 number, 1 name,
// 2 ID, 5 flag.
QList<platform::GridColumn> dialogColumns() {
    return {fixed(cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 90)),
            fixed(cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 200)),
            fixed(cols::Text(QStringLiteral("ID_NO"), QStringLiteral("사업자등록번호"), 120)),
            fixed(cols::Text(QStringLiteral("UPJONG_NAME"), QStringLiteral("업종"), 100)),
            fixed(cols::Text(QStringLiteral("POST_NAME"), QStringLiteral("업태"), 100)),
            flagColumn(true),
            fixed(cols::Text(QStringLiteral("TOTAL"), QStringLiteral("합계"))).withHidden(),
            fixed(cols::Text(QStringLiteral("DETAIL"), QStringLiteral("세부내용"))).withHidden()};
}

// "Y/N All Check": every row from the first to the last is put into
// editing, given the flag and posted, so that every row enters the change
// log as changed, also one whose flag was that already. True when there
// were rows.
bool setAllFlags(platform::Grid *grid, int column, bool on) {
    // On an empty grid the loop body never runs, so no row is touched and the caller leaves
    // DataChanged alone.
    const QString flag = on ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 0; r < grid->rowCount(); ++r) {
        // Each row is made current and opened for editing before the cell is written. post() then
        // commits it, so every row is logged one by one.
        grid->setCurrentRow(r);
        grid->beginRowEdit(r);
        grid->editCell(r, column, flag);
        grid->post();
    }
    if (grid->rowCount() == 0)
        return false;
    // After the loop the cursor rests on the last row, so it is put back on the first.
    grid->setCurrentRow(0);
    return true;
}

// A resident number is never shown whole; a business number is.
void maskResidentNumbers(platform::Grid *grid, int column) {
    // Only a value of exactly 13 characters is replaced with app::MaskResidentNo's form. A
    // 10-character number, or any other length, stays as read.
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString id = grid->cell(r, column);
        if (id.size() == 13)
            grid->setCell(r, column, app::MaskResidentNo(id));
    }
}

// Both screens create the check box here, so it carries the same object name on each.
QCheckBox *allCheck(QWidget *owner) {
    auto *c = new QCheckBox(QStringLiteral("Y/N All Check"), owner);
    c->setObjectName(QStringLiteral("ckbAllYn"));
    return c;
}

} // namespace ffi040_detail

using namespace ffi040_detail;

// ---- FFI040 --------------------------------------------------------------

TfrmFFI040::TfrmFFI040(QWidget *parent)
    : app::TfrmFZI020({.sql = groupsSql(false), .columns = listColumns(), .procName = QStringLiteral("PR_FFI040MS_01")},
                      parent) {
    // The object name doubles as the window title.
    setObjectName(QStringLiteral("frmFFI040"));
    setWindowTitle(objectName());
    addSearchField(new QLabel(QStringLiteral("단 체 명")));
    edt_member_name = RegisterEdit("edt_member_name", QString(), 60, 200);
    edt_member_name->setKoreanInput(true);
    addSearchField(edt_member_name);
    // Called after the search field exists, so it applies to the finished search row.
    offerChangesOnly();

    // The check box and the ▶ button go just before Save. ▶ runs the same bbtSaveClick as Save.
    ckbAllYn = allCheck(this);
    insertButtonBefore(bbtSave, ckbAllYn);
    sbtListS2D = new QToolButton;
    sbtListS2D->setObjectName(QStringLiteral("sbtListS2D"));
    sbtListS2D->setText(QStringLiteral("▶"));
    sbtListS2D->setToolTip(QStringLiteral("통합 대상 저장"));
    insertButtonBefore(bbtSave, sbtListS2D);
    // clicked fires only on a user click, never on setChecked. So resetting the box after a search
    // does not rewrite every flag.
    connect(ckbAllYn, &QCheckBox::clicked, this, [this] { runHandler([this] { ckbAllYnClick(); }); });
    bindButton(sbtListS2D, [this] { bbtSaveClick(); });

    // The default handler runs the dialog modally on the stack. MemberName must be set before
    // ShowModal, because the dialog's FormShow searches with it at once.
    openMergeDialog = [this](const QString &name) {
        TfrmFFI042 dialog(this);
        dialog.MemberName = name;
        dialog.ShowModal();
    };
}

void TfrmFFI040::FormShow() {
    TfrmFZI020::FormShow();
    edt_member_name->setFocus();
}

void TfrmFFI040::bbtSearchClick() {
    // The trimmed name is escaped for LIKE and wrapped in %, so "abc" matches any name containing
    // it. An empty name becomes "%%", which matches every name.
    qryQuery().setParam(QStringLiteral("member_name"),
                        QStringLiteral("%") + db::dialect::likeText(edt_member_name->text().trimmed()) + QStringLiteral("%"));
    qryQuery().setParam(QStringLiteral("today"), app::DbTodayYmd());
    TfrmFZI020::bbtSearchClick();
    // Masking runs after the base fill, because the fill writes the ID column as read.
    maskResidentNumbers(rgrGrid, IdNo);
    // The flags of a fresh list have not been touched, so the all-check box starts unchecked.
    ckbAllYn->setChecked(false);
}

void TfrmFFI040::ckbAllYnClick() {
    app::guardButton(ckbAllYn);
    if (setAllFlags(rgrGrid, Flag, ckbAllYn->isChecked()))
        DataChanged = true;
}

void TfrmFFI040::SaveAll() {
    // Set before the base SaveAll runs. bbtSaveClick reads it to learn that saving began.
    m_saveRan = true;
    TfrmFZI020::SaveAll();
}

void TfrmFFI040::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    // The name is read before the save and the cancel below, so the dialog and the new search both
    // use what the user typed.
    const QString name = edt_member_name->text().trimmed();
    // The flags first; a declined question still leads to the merge, a
    // failed save (already reported) and "nothing changed" do not.
    m_saveRan = false;
    try {
        TfrmFZI020::bbtSaveClick();
    } catch (const app::SilentAbort &) {
        // Three outcomes reach here. If nothing changed, the abort is re-thrown and no dialog
        // opens. If SaveAll ran and then failed, the abort is re-thrown as well. If the abort came
        // before SaveAll while changes were pending (the declined question), it is swallowed and
        // the merge goes on. A save that returns normally also reaches the dialog.
        const bool declined = !m_saveRan && DataChanged;
        if (!declined)
            throw;
    }
    // After the dialog, the base cancel drops the grid state. The name is put back and the list is
    // read again, so merged groups show as stored now.
    openMergeDialog(name);
    TfrmFZI020::bbtCancelClick();
    edt_member_name->setText(name);
    bbtSearchClick();
}

// ---- FFI042 --------------------------------------------------------------

TfrmFFI042::TfrmFFI042(QWidget *parent)
    : app::TfrmFZI020({.sql = groupsSql(true), .columns = dialogColumns(), .procName = QStringLiteral("PR_FFI040DT_01")},
                      parent) {
    setObjectName(QStringLiteral("frmFFI042"));
    setWindowTitle(objectName());
    // Fixed starting size of the dialog.
    resize(820, 480);
    // The standard group is chosen while the list is shown (edit mode).
    auto *standardRow = new QHBoxLayout;
    standardRow->addWidget(new QLabel(QStringLiteral("기준 단체"), Panel1));
    edt_MemberNo = RegisterEdit("edt_MemberNo", QString(), 10, 100);
    standardRow->addWidget(edt_MemberNo);
    wlbl_MemberName = RegisterNameLabel("wlbl_MemberName", 200);
    standardRow->addWidget(wlbl_MemberName);
    standardRow->addStretch(1);
    // Inserted at index 0 of Panel1's vertical layout, so the standard-group row sits above the
    // grid.
    static_cast<QVBoxLayout *>(Panel1->layout())->insertLayout(0, standardRow);
    offerChangesOnly({bbtCancel});
    // The grid is not editable and selects whole rows. Flags change only through setAllFlags, and
    // a double click picks the standard.
    platform::GridOptions o = rgrGrid->options();
    o.editing = false;
    o.alwaysShowEditor = false;
    o.rowSelect = true;
    rgrGrid->setOptions(o);
    ckbAllYn = allCheck(this);
    insertButtonBefore(bbtSave, ckbAllYn);
    connect(ckbAllYn, &QCheckBox::clicked, this, [this] { runHandler([this] { ckbAllYnClick(); }); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this,
            [this](int row, int) { runHandler([this, row] { rgrGridDblClick(row); }); });
    // A number typed by hand shows the name of the listed group it names.
    connect(edt_MemberNo, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Each row is compared with the trimmed text in column 0. If several match, the last one's
        // name wins. If none matches, the label is cleared.
        QString name;
        for (int r = 0; r < rgrGrid->rowCount(); ++r)
            if (rgrGrid->cell(r, 0) == t.trimmed())
                name = rgrGrid->cell(r, 1);
        wlbl_MemberName->setText(name);
    });
}

void TfrmFFI042::FormShow() {
    TfrmFZI020::FormShow();
    // Clicking Search on show loads the list for MemberName without any user action.
    bbtSearch->click();
}

void TfrmFFI042::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("member_name"), QStringLiteral("%") + db::dialect::likeText(MemberName.trimmed()) + QStringLiteral("%"));
    qryQuery().setParam(QStringLiteral("today"), app::DbTodayYmd());
    TfrmFZI020::bbtSearchClick();
    // Column 2 holds ID_NO in dialogColumns.
    maskResidentNumbers(rgrGrid, 2);
    if (rgrGrid->rowCount() == 0)
        return;
    // Every listed group goes to the merge, its flag to be cleared.
    ckbAllYn->setChecked(true);
    ckbAllYnClick();
    ckbAllYn->setChecked(false);
    ckbAllYnClick();
    edt_MemberNo->setFocus();
}

void TfrmFFI042::ckbAllYnClick() {
    // Same routine as FFI040. An empty list leaves DataChanged alone, so a later save finds
    // nothing to merge.
    if (setAllFlags(rgrGrid, 5, ckbAllYn->isChecked()))
        DataChanged = true;
}

void TfrmFFI042::rgrGridDblClick(int row) {
    // Guards against a double click that reports no valid row, such as a negative index.
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    edt_MemberNo->setText(rgrGrid->cell(row, 0));
    wlbl_MemberName->setText(rgrGrid->cell(row, 1));
}

void TfrmFFI042::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    // Without a name every flagged group of every name would be folded together.
    if (MemberName.trimmed().isEmpty()) {
        platform::ErrorBox(kNameRequired);
        app::silentAbort();
    }
    // The standard number must be exactly 10 characters after trimming. A partial number is
    // refused before any further check.
    const QString standard = edt_MemberNo->text().trimmed();
    if (standard.size() != 10) {
        platform::ErrorBox(QStringLiteral("기준단체번호를 선택하지 않았습니다.\r\n확인하시기 바랍니다."));
        edt_MemberNo->setFocus();
        app::silentAbort();
    }
    // The search loop only ever sets listed, never clears it, so one match anywhere is enough.
    bool listed = false;
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
        listed = listed || rgrGrid->cell(r, 0) == standard;
    // With an empty list this check is skipped. The save then finds no changes and keeps the
    // dialog open.
    if (!listed && rgrGrid->rowCount() > 0) {
        platform::ErrorBox(QStringLiteral("기준 단체는 조회된 단체 중에서 선택하세요."));
        edt_MemberNo->setFocus();
        app::silentAbort();
    }
    // Set on the procedure before the base save, so every call the save makes carries the same
    // standard number.
    prcProc().setParam(QStringLiteral("aSTANDARD_MEMBER"), standard);
    m_saveRan = false;
    try {
        TfrmFZI020::bbtSaveClick();
    } catch (const app::SilentAbort &) {
        // Declined: the dialog ends; refused by the database or nothing to
        // merge: it stays.
        if (m_saveRan || !DataChanged)
            throw;
    }
    // The dialog closes with the same result after a successful save and after a decline; FFI040
    // does not read that result.
    EndModal(ModalResult::Cancel);
}

void TfrmFFI042::SaveAll() {
    // Marks that the base save started. Without it a database refusal would look like a decline
    // and close the dialog.
    m_saveRan = true;
    TfrmFZI020::SaveAll();
}

void TfrmFFI042::bbtCloseClick() {
    // The base close runs first, then EndModal ends ShowModal's loop in FFI040.
    TfrmFZI020::bbtCloseClick();
    EndModal(ModalResult::Cancel);
}

} // namespace customers
