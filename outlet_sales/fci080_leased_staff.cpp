/*
 * Builds the two leased-outlet staff screens on one base. LeasedStaffScreen lays out the list and
 * the entry panel, declares the record's checks and hands loading, adding and saving to an
 * app::RowEditor. Each subclass passes a Profile with its widget names, captions, procedure and
 * save scope. 조회 loads every staff number starting with "16", and 취소 empties the list. TfrmFCI080
 * saves only the selected row and removes a stored member in its own checked transaction.
 * TfrmFCI070 sends every changed row in one save and only takes rows out of the list when
 * removing.
 */
#include "outlet_sales/fci080_leased_staff.h"
#include "outlet_sales/leased_outlets.h"

#include "app/lookup_routines.h"
#include "app/record_form.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/commit_check.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace outlet_sales {

namespace fci080_detail {

namespace cols = platform::cols;

// The list's column titles. The RowEditor keys, storedValue and bind's r.value all find cells by
// these titles, not by column names, so each title must stay the same in all of those uses.
const QString kStaffTitle = QStringLiteral("사 번");
const QString kNameTitle = QStringLiteral("이 름");
const QString kUpjangNameTitle = QStringLiteral("영업장명");

} // namespace fci080_detail

using namespace fci080_detail;

LeasedStaffScreen::LeasedStaffScreen(const Profile &profile, QWidget *parent)
    : app::TfrmFZI010(parent), m_profile(profile) {
    // Object names come from the profile so each subclass keeps its own widget names. The aliases
    // the subclasses set after construction point at these same widgets.
    setObjectName(QString::fromLatin1(profile.objectName));
    setWindowTitle(QString::fromUtf8(profile.caption));
    addSearchField(new QLabel(QStringLiteral("임대업장 사원 (사번 16으로 시작)")));
    searchLayout()->addStretch(1);

    auto *row = new QHBoxLayout(panMain);
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);
    auto *panel = new platform::Panel(panMain);
    panel->setObjectName(QStringLiteral("panEdit"));
    panel->setFixedWidth(330);
    auto *form = new QFormLayout(panel);
    const auto edit = [&](const char *name) {
        auto *e = new platform::TwEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    staffEdit = edit(profile.staffName);
    form->addRow(profile.staffCaption, staffEdit);
    nameEdit = edit(profile.nameName);
    nameEdit->setKoreanInput(true);
    form->addRow(profile.nameCaption, nameEdit);
    upjangEdit = edit(profile.upjangName);
    upjangButton = new QPushButton(QStringLiteral("…"), panel);
    upjangButton->setObjectName(QString::fromLatin1(profile.buttonName));
    upjangButton->setFixedWidth(24);
    upjangButton->setFocusPolicy(Qt::NoFocus);
    upjangLabel = new platform::TwLabel(panel);
    upjangLabel->setObjectName(QString::fromLatin1(profile.labelName));
    upjangLabel->setLineBorder(true);
    auto *outlet = new QHBoxLayout;
    upjangEdit->setFixedWidth(60);
    outlet->addWidget(upjangEdit);
    outlet->addWidget(upjangButton);
    outlet->addWidget(upjangLabel, 1);
    form->addRow(profile.upjangCaption, outlet);
    row->addWidget(panel);
    // Each edit of the outlet code looks the name up again. A code that names no leased outlet
    // leaves the label empty, and the UPJANG_NAME check below then refuses it.
    connect(upjangEdit, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { upjangLabel->setText(LeasedOutletName(upjangEdit->text().trimmed())); }); });
    bindButton(upjangButton, [this] { openOutletLookup(); });

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtDelete = app::makeBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    // Both buttons go before 저장 on the bar, 신규 first. The F4 and F9 hotkeys call the same handlers
    // as the buttons.
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });
    addHotkey(QStringLiteral("popAdd"), bbtAdd->text(), QKeySequence(Qt::Key_F4), [this] { bbtAddClick(); });
    addHotkey(QStringLiteral("popDelete"), bbtDelete->text(), QKeySequence(Qt::Key_F9), [this] { bbtDeleteClick(); });

    // The entry fields, their lengths and checks in the order they run (the
    // row editor shows the selected row in them and saves the rows); a field
    // is added here and as a column of the list below under the same name.
    static const QRegularExpression staffNo(QStringLiteral("^16[0-9]{0,6}$"));
    declareRecord({
        .fields = {app::Text(staffEdit, QStringLiteral("EMP_NO"), 8, QStringLiteral("사번을 입력하지 않았습니다."))
                       .withRule([](const QString &no, const app::RecordValues &) {
                           // The number is trimmed, then must be "16" followed by at most six
                           // digits. "16001234" passes, while "17001234" and "16A" fail; a bare
                           // "16" also passes.
                           return staffNo.match(no.trimmed()).hasMatch() ? QString()
                                                                         : QStringLiteral("사번을 확인해 주세요.");
                       }),
                   app::Text(nameEdit, QStringLiteral("EMP_NAME"), 40, QStringLiteral("이름를 입력하지 않았습니다.")),
                   app::Text(upjangEdit, QStringLiteral("UPJANG_CODE"), 4),
                   // The name of a code that names no leased outlet is empty.
                   app::Shown(upjangLabel, QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장을 입력하지 않았습니다."))
                       .focusing(upjangEdit)},
    });
    // The editor shows the selected row in the record's fields, tracks each row's state and saves
    // through the profile's procedure. The batch screen saves every changed row; the single screen
    // saves the current row only.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .columns = {cols::Text(QStringLiteral("EMP_NO"), kStaffTitle, 90),
                           cols::Text(QStringLiteral("EMP_NAME"), kNameTitle, 120),
                           cols::Text(QStringLiteral("UPJANG_CODE"), profile.upjangTitle, 80),
                           cols::Text(QStringLiteral("UPJANG_NAME"), kUpjangNameTitle, 160)},
               .keys = {kStaffTitle, kNameTitle},
               .logChanged = false,
               .procedure = QString::fromLatin1(profile.procedure),
               .bind =
                   [](db::StoredProc &p, const app::RowEditorRow &r) {
                       // A stored row goes as a change; the list shows it blank.
                       if (r.state.trimmed().isEmpty())
                           p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("U"));
                       // Every saved row also carries its outlet name, read by title from the
                       // list's UPJANG_NAME cell.
                       p.setParam(QStringLiteral("AUPJANG_NAME"), r.value(kUpjangNameTitle));
                   },
               .scope = profile.batch ? app::RowEditor::SaveScope::ChangedRows : app::RowEditor::SaveScope::CurrentRow,
               .record = &record()});
}

void LeasedStaffScreen::openOutletLookup() { OpenLeasedOutletLookup(upjangEdit); }

// Clearing first keeps rows from an earlier search, edited or not, out of the reload. Only numbers
// starting with "16" are listed, in number order.
void LeasedStaffScreen::loadList() {
    m_rows->clear();
    m_rows->load(QStringLiteral("SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS "
                                "WHERE EMP_NO LIKE '16%' ORDER BY EMP_NO"));
}

// The base's own search step runs first; the list is then reloaded and the staff number field
// takes the cursor.
void LeasedStaffScreen::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    loadList();
    staffEdit->setFocus();
}

// The list is emptied after the base cancel, so no row or unsaved edit survives into the next
// search.
void LeasedStaffScreen::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
}

// When the editor refuses the new row's key, the focus stays where it was. On any other result the
// staff number field takes it, ready for the new number.
void LeasedStaffScreen::bbtAddClick() {
    app::guardButton(bbtAdd);
    if (m_rows->add() != app::RowEditor::AddResult::KeyRefused)
        staffEdit->setFocus();
}

// Unsaved edits count only outside search mode, where the list and its edits live.
bool LeasedStaffScreen::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

bool LeasedStaffScreen::checkCurrentRow() {
    // The focused field's pending text goes into the row first, so the checks see what was just
    // typed rather than the last committed value.
    m_rows->commitFocusedField();
    return record().check();
}

// --- One at a time ----------------------------------------------------------------

TfrmFCI080::TfrmFCI080(QWidget *parent)
    : LeasedStaffScreen({.objectName = "frmFCI080", .caption = "임대업장 사원등록", .procedure = "PR_FCI020MS_11",
                         .staffName = "edt_Sabun", .nameName = "edt_Name", .upjangName = "edt_Upjang",
                         .buttonName = "bbt_area", .labelName = "lbl_UpjangName",
                         .upjangTitle = QStringLiteral("영업장"), .staffCaption = QStringLiteral("사   번"),
                         .nameCaption = QStringLiteral("이   름"), .upjangCaption = QStringLiteral("영업장")},
                        parent) {
    // These are the form's own names for the base's widgets; they alias the same objects and own
    // nothing.
    edt_Sabun = staffEdit;
    edt_Name = nameEdit;
    edt_Upjang = upjangEdit;
    bbt_area = upjangButton;
    lbl_UpjangName = upjangLabel;
}

void TfrmFCI080::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    // Nothing is saved with no row selected or when a check fails. The save then covers only the
    // selected row.
    if (RealGrid1->currentRow() < 0 || !checkCurrentRow())
        return;
    m_rows->save();
}

void TfrmFCI080::bbtDeleteClick() {
    app::guardButton(bbtDelete);
    const int r = RealGrid1->currentRow();
    if (r < 0)
        return;
    // A row added with 신규 and never stored is taken out of the list without asking and without
    // touching the database.
    if (m_rows->rowState(r) == QLatin1String("I")) {
        m_rows->removeCurrent();
        return;
    }
    if (!platform::ConfirmYesNo(QStringLiteral("다음 자료를 삭제하시겠습니까?")))
        return;
    // The cells are read as the row shows them, including any unsaved edit of the name or outlet.
    // The staff number is the stored one instead.
    const QStringList cells = m_rows->rowCells(r);
    const QString stored = m_rows->storedValue(r, kStaffTitle);
    try {
        db::Transaction t(app::Db(), true);
        // The member's row before and after, for the check of a COMMIT that
        // may have removed it.
        db::StoredRows row{.sql = QStringLiteral("SELECT EMP_NO, EMP_NAME, UPJANG_CODE, U_EMP_NO, U_IP, U_DATE "
                                                 "FROM FC020MS WHERE EMP_NO = :e"),
                           .params = {{QStringLiteral("e"), stored}},
                           .what = QStringLiteral("사번 %1의 임대업장 사원").arg(stored)};
        // The before-image is read ahead of the procedure and the after-image once it has run,
        // both inside the open transaction.
        row.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QString::fromLatin1(m_profile.procedure));
        // The member as stored goes, also when its number was edited.
        p.setParam(QStringLiteral("AEMP_NO"), m_rows->storedValue(r, kStaffTitle));
        p.setParam(QStringLiteral("AOLD_EMP_NO"), m_rows->storedValue(r, kStaffTitle));
        // Cells are taken by position: 1 is the name, 2 the outlet code and 3 the outlet name,
        // following the column order set in the constructor. value() gives an empty string for a
        // missing index.
        p.setParam(QStringLiteral("AEMP_NAME"), cells.value(1));
        p.setParam(QStringLiteral("AUPJANG_CODE"), cells.value(2));
        p.setParam(QStringLiteral("AUPJANG_NAME"), cells.value(3));
        // The signed-in user's number and the machine's address go as the updater.
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("D"));
        p.exec();
        row.takeAfter(app::Db());
        t.commit(db::checkStoredRows(row));
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps removed: never told failed; the row stays to be looked at.
        platform::InfoBox(e.message());
        // Returning here skips dropRow, so the list still shows the member until a later search
        // shows whether it went.
        return;
    } catch (const db::DbError &) {
        platform::InfoBox(QStringLiteral("자료를 저장하지 못했습니다"));
        // On any other database error the row and its edits stay in the list.
        return;
    }
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
    // The row gone, nothing left to send for it; the other rows keep their
    // unsaved edits.
    m_rows->dropRow(r);
}

// --- In a batch -----------------------------------------------------------------------

TfrmFCI070::TfrmFCI070(QWidget *parent)
    : LeasedStaffScreen({.objectName = "frmFCI070", .caption = "임대업장 사원등록(일괄)", .procedure = "PR_FC020MS_11",
                         .staffName = "edt_Detai", .nameName = "edt_Detail_Name", .upjangName = "edt_Upjang_Code",
                         .buttonName = "bbt_Upjang_Code", .labelName = "wlbl_Upjang_Name",
                         .upjangTitle = QStringLiteral("영업장코드"), .batch = true,
                         .staffCaption = QStringLiteral("사         번"),
                         .nameCaption = QStringLiteral("이        름"), .upjangCaption = QStringLiteral("영  업  장")},
                        parent) {
    edt_Detai = staffEdit;
    edt_Detail_Name = nameEdit;
    edt_Upjang_Code = upjangEdit;
    bbt_Upjang_Code = upjangButton;
    wlbl_Upjang_Name = upjangLabel;
}

void TfrmFCI070::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    // Nothing is sent when no row has changed.
    if (!m_rows->hasChanges())
        return;
    // Only the selected row, and only when it was newly added, runs its entry checks here before
    // the whole set is saved.
    if (RealGrid1->currentRow() >= 0 && m_rows->rowState(RealGrid1->currentRow()) == QLatin1String("I") &&
        !checkCurrentRow())
        return;
    m_rows->save();
}

void TfrmFCI070::bbtDeleteClick() {
    app::guardButton(bbtDelete);
    // Nothing is written here. The current row only leaves the list, and the batch save of the
    // next 저장 carries the removal.
    m_rows->removeCurrent();
}

} // namespace outlet_sales
