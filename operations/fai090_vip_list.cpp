/*
 * Keeps a list of VIP visits for a check-in period, with a side panel that mirrors the grid's
 * current row. A search fills the grid, and ShowVipRow copies the current row into the panel,
 * while ClearVipFields empties the panel. Both of these set m_showing, which makes
 * edt_VipNameChange return without writing back. Typing in a panel field goes through
 * edt_VipNameChange: columnOf finds the field's column and editRow gives the row to write, adding
 * one when the list has none. Save posts the grid, then checks every logged row that is not
 * deleted for a name, a head count and a valid period before the base class saves.
 */
#include "operations/fai090_vip_list.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "db/dialect.h"
#include "db/query.h"
#include "operations/operations_widgets.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace operations {

namespace cols = platform::cols;

namespace fai090_detail {

// Query field order; the hidden columns stay in the row for the save.
enum Col { SeqNo, RsvNo, Greeting, VipName, VipPax, Company, Title, CheckIn, CheckOut, RoomNo, RoomType, Remarks, CancelYn };

// Besides SQL and columns, the base class gets the procedure that stores the rows. The ORDER BY
// sorts SEQ_NO by length before value, so text sequence numbers sort as numbers: "9" comes before
// "10", where plain text order would put "10" first.
app::GridEditDecl declaration() {
    return {.sql = QStringLiteral(
                "SELECT SEQ_NO, RSV_NO, GREETING, VIP_NAME, VIP_PAX, COMPANY, TITLE, CHECKIN_DATE, CHECKOUT_DATE, "
                "ROOM_NO, ROOM_TYPE, REMARKS, CANCEL_YN FROM CA060MS "
                "WHERE CHECKIN_DATE BETWEEN :IN_DATE AND :OUT_DATE AND (:VIP_NAME IS NULL OR VIP_NAME LIKE :VIP_NAME) "
                "ORDER BY CHECKIN_DATE, VIP_NAME, LENGTH(SEQ_NO), SEQ_NO"),
            .columns = {ReadOnly(cols::Text("SEQ_NO", QStringLiteral("순번"), 50), false),
                        ReadOnly(cols::Text("RSV_NO", QStringLiteral("예약번호"), 80)),
                        ReadOnly(cols::Text("GREETING", QStringLiteral("접대자"), 80), false),
                        ReadOnly(cols::Text("VIP_NAME", QStringLiteral("VIP성명"), 110)),
                        ReadOnly(cols::Text("VIP_PAX", QStringLiteral("인원"), 45)),
                        ReadOnly(cols::Text("COMPANY", QStringLiteral("회사"), 130)),
                        ReadOnly(cols::Text("TITLE", QStringLiteral("직책"), 90)),
                        ReadOnly(cols::Date("CHECKIN_DATE", QStringLiteral("도착일자"), 85)),
                        ReadOnly(cols::Date("CHECKOUT_DATE", QStringLiteral("출발일자"), 85)),
                        ReadOnly(cols::Text("ROOM_NO", QStringLiteral("객실번호"), 60), false),
                        ReadOnly(cols::Text("ROOM_TYPE", QStringLiteral("객실형"), 60), false),
                        ReadOnly(cols::Text("REMARKS", QStringLiteral("비고"), 150)),
                        ReadOnly(cols::Text("CANCEL_YN", QStringLiteral("취소여부"), 60))},
            .procName = QStringLiteral("PR_FA090MS_01")};
}

// Builds a TwEdit with an object name, a byte limit, a tooltip and an input mode. The korean
// argument defaults to true, so the reservation number and head count pass false.
platform::TwEdit *textEdit(const char *name, int maxBytes, const QString &hint, bool korean = true) {
    auto *e = new platform::TwEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxBytes(maxBytes);
    e->setToolTip(hint);
    e->setKoreanInput(korean);
    return e;
}

// The size check demands exactly eight characters, and QDate rejects impossible days. For example,
// a month 02 with day 30 fails even though it has the right length.
bool isYmd(const QString &text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace fai090_detail

using namespace fai090_detail;

// Delete is hidden on this screen; a visit is marked cancelled through the radio buttons instead.
// The static_cast assumes Panel1's layout is a QVBoxLayout.
TfrmFAI090::TfrmFAI090(QWidget *parent) : TfrmZZI080(declaration(), parent) {
    setObjectName(QStringLiteral("frmFAI090"));
    setWindowTitle(QStringLiteral("VIP 고객 관리"));
    bbtDelete->hide();

    // The three search fields only feed the :VIP_NAME, :IN_DATE and :OUT_DATE parameters in
    // bbtSearchClick.
    edt_VipNameS = textEdit("edt_VipNameS", 30, QString());
    edt_VipNameS->setFixedWidth(120);
    edt_FromDate = DateEdit("edt_FromDate");
    edt_ToDate = DateEdit("edt_ToDate");
    addSearchField(new QLabel(QStringLiteral("VIP 성명")));
    addSearchField(edt_VipNameS);
    addSearchField(new QLabel(QStringLiteral("조회일자")));
    addSearchField(edt_FromDate);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(edt_ToDate);

    // The list on the left, the fields on the right.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    // The grid is taken out of the outer layout first, so that only listLayout manages it once it
    // moves into listBox.
    outer->removeWidget(rgrGrid);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(row);
    auto *listBox = new QGroupBox(QStringLiteral("VIP 고객 리스트"), Panel1);
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(rgrGrid);
    // Stretch 1 gives the list all spare width, because the edit box beside it is fixed at 330.
    row->addWidget(listBox, 1);

    auto *editBox = new QGroupBox(QStringLiteral("VIP 정보 수정 및 등록"), Panel1);
    editBox->setFixedWidth(330);
    auto *form = new QFormLayout(editBox);
    edt_RsvNo = textEdit("edt_RsvNo", 8, QStringLiteral("예약번호"), false);
    // The reservation number only shows the row's value. It has no column in columnOf and no
    // textEdited connection, so it never writes to the grid.
    edt_RsvNo->setReadOnly(true);
    edt_RsvNo->setFocusPolicy(Qt::NoFocus);
    edt_VipName = textEdit("edt_VipName", 30, QStringLiteral("VIP성명"));
    edt_Inwon = textEdit("edt_Inwon", 3, QStringLiteral("인원"), false);
    // Zero to three digits are accepted, so an emptied head count passes here and is refused at
    // save instead.
    edt_Inwon->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edt_Inwon));
    edt_Inwon->setFixedWidth(60);
    edt_Company = textEdit("edt_Company", 30, QStringLiteral("회사"));
    edt_Title = textEdit("edt_Title", 20, QStringLiteral("직책"));
    edt_InDate = DateEdit("edt_InDate");
    edt_InDate->setToolTip(QStringLiteral("도착일자"));
    edt_OutDate = DateEdit("edt_OutDate");
    edt_OutDate->setToolTip(QStringLiteral("출발일자"));
    edt_Remarks = textEdit("edt_Remarks", 50, QStringLiteral("비고"));
    auto *period = new QHBoxLayout;
    period->addWidget(edt_InDate);
    period->addWidget(new QLabel(QStringLiteral("~")));
    period->addWidget(edt_OutDate);
    period->addStretch();
    // The two radio buttons become children of grpCancel through its layout, so Qt's
    // auto-exclusivity keeps exactly one of them checked.
    grpCancel = new QGroupBox(QStringLiteral("[ 취소여부 ]"));
    grpCancel->setObjectName(QStringLiteral("grpCancel"));
    rbt_cancel = new QRadioButton(QStringLiteral("취소"));
    rbt_cancel->setObjectName(QStringLiteral("rbt_cancel"));
    rbt_vizit = new QRadioButton(QStringLiteral("방문"));
    rbt_vizit->setObjectName(QStringLiteral("rbt_vizit"));
    auto *radios = new QHBoxLayout(grpCancel);
    radios->addWidget(rbt_cancel);
    radios->addWidget(rbt_vizit);
    form->addRow(QStringLiteral("예약번호"), edt_RsvNo);
    form->addRow(QStringLiteral("VIP 성명"), edt_VipName);
    form->addRow(QStringLiteral("인원"), edt_Inwon);
    form->addRow(QStringLiteral("회      사"), edt_Company);
    form->addRow(QStringLiteral("직      책"), edt_Title);
    form->addRow(QStringLiteral("방문기간"), period);
    form->addRow(QStringLiteral("비      고"), edt_Remarks);
    form->addRow(grpCancel);
    row->addWidget(editBox);

    // QLineEdit emits textEdited only for user edits, never for setText, and the lambda passes the
    // field itself so columnOf can find its column. The cast assumes both edit types derive from
    // QLineEdit.
    for (QWidget *f : {static_cast<QWidget *>(edt_VipName), static_cast<QWidget *>(edt_Inwon),
                       static_cast<QWidget *>(edt_Company), static_cast<QWidget *>(edt_Title),
                       static_cast<QWidget *>(edt_InDate), static_cast<QWidget *>(edt_OutDate),
                       static_cast<QWidget *>(edt_Remarks)}) {
        bindEditField(f);
        connect(static_cast<QLineEdit *>(f), &QLineEdit::textEdited, this,
                [this, f] { runHandler([this, f] { edt_VipNameChange(f); }); });
    }
    // The search fields are bound but get no textEdited handler, so typing in them never touches
    // the grid.
    bindEditField(edt_VipNameS);
    bindEditField(edt_FromDate);
    bindEditField(edt_ToDate);
    connect(rbt_cancel, &QRadioButton::clicked, this, [this] { runHandler([this] { rbt_cancelClick(); }); });
    connect(rbt_vizit, &QRadioButton::clicked, this, [this] { runHandler([this] { rbt_vizitClick(); }); });
    // Moving to another row refills the panel from that row.
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { rgrGridRowChange(); }); });
    // edt_RsvNo is left out of the chain because it takes no focus.
    setTabOrder(edt_VipNameS, edt_FromDate);
    setTabOrder(edt_FromDate, edt_ToDate);
    setTabOrder(edt_VipName, edt_Inwon);
    setTabOrder(edt_Inwon, edt_Company);
    setTabOrder(edt_Company, edt_Title);
    setTabOrder(edt_Title, edt_InDate);
    setTabOrder(edt_InDate, edt_OutDate);
    setTabOrder(edt_OutDate, edt_Remarks);
    setTabOrder(edt_Remarks, rbt_cancel);
}

// The base FormShow runs first, then the search period defaults to today through today plus 30
// days.
void TfrmFAI090::FormShow() {
    TfrmZZI080::FormShow();
    const QString today = app::TodayYmd();
    edt_FromDate->setValue(today);
    edt_ToDate->setValue(app::AddDaysYmd(today, 30));
}

// Returns -1 for any widget not listed, which edt_VipNameChange treats as nothing to write.
int TfrmFAI090::columnOf(QWidget *field) const {
    if (field == edt_VipName) return VipName;
    if (field == edt_Inwon) return VipPax;
    if (field == edt_Company) return Company;
    if (field == edt_Title) return Title;
    if (field == edt_InDate) return CheckIn;
    if (field == edt_OutDate) return CheckOut;
    if (field == edt_Remarks) return Remarks;
    return -1;
}

// A mask edit gives value(), a plain edit gives text(). Both are trimmed, so stored cells have no
// surrounding spaces and the save's empty checks see "  " as empty.
QString TfrmFAI090::fieldValue(QWidget *field) {
    if (auto *m = qobject_cast<platform::TwMaskEdit *>(field))
        return m->value().trimmed();
    return static_cast<QLineEdit *>(field)->text().trimmed();
}

// If the list is empty or has no current row, a row is appended for editing. The result can still
// be negative, so callers check it; typing a name into an empty list therefore creates the row
// that receives it.
int TfrmFAI090::editRow() {
    if (rgrGrid->rowCount() == 0 || rgrGrid->currentRow() < 0)
        rgrGrid->appendRowForEdit();
    return rgrGrid->currentRow();
}

// The name is escaped for LIKE and wrapped in %, so it matches anywhere in VIP_NAME. An empty name
// gives "%%", which matches every non-null name. After the base search, ShowVipRow fills or clears
// the panel.
void TfrmFAI090::bbtSearchClick() {
    const QString name = edt_VipNameS->text().trimmed();
    qryQuery().setParam(QStringLiteral("IN_DATE"), edt_FromDate->value());
    qryQuery().setParam(QStringLiteral("OUT_DATE"), edt_ToDate->value());
    qryQuery().setParam(QStringLiteral("VIP_NAME"), QStringLiteral("%") + db::dialect::likeText(name) + QStringLiteral("%"));
    TfrmZZI080::bbtSearchClick();
    ShowVipRow();
}

// After the base cancel, the rows and the panel are emptied, leaving an empty list until the next
// search.
void TfrmFAI090::bbtCancelClick() {
    TfrmZZI080::bbtCancelClick();
    rgrGrid->clearRows();
    ClearVipFields();
}

// Pending grid or field changes are kept if the user declines the question, and nothing else
// happens.
void TfrmFAI090::bbtAddClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtAdd);
    // What is not saved yet goes only when the user says so.
    if ((DataChanged || rgrGrid->rowPending()) &&
        !platform::ConfirmYesNo(QStringLiteral("변경된 자료가 있습니다. 자료를 취소하시겠습니까?")))
        return;
    // The base cancel, not this class's override, drops the pending edits but leaves the listed
    // rows in place before the new row is added.
    TfrmZZI080::bbtCancelClick();
    EnterEditMode();
    ClearVipFields();
    TfrmZZI080::bbtAddClick();
    // The new row holds what its fields show.
    const QString today = app::TodayYmd();
    edt_InDate->setValue(today);
    edt_OutDate->setValue(today);
    // setChecked does not emit clicked, so this only sets the panel and leaves the new row's
    // CancelYn as the base add left it. ShowVipRow reads any value but "Y" as a visit.
    rbt_vizit->setChecked(true);
    const int row = rgrGrid->currentRow();
    if (row >= 0) {
        rgrGrid->editCell(row, CheckIn, today);
        rgrGrid->editCell(row, CheckOut, today);
    }
    edt_VipName->setFocus();
}

// post() runs first so that an edit still open in the grid reaches the change log before the
// entries are checked.
void TfrmFAI090::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    rgrGrid->post();
    // Every row the save would send, in log order; the first that fails is shown.
    for (const app::ChangeLogEntry &e : changeLog().entries()) {
        if (e.state == platform::RowState::Deleted)
            continue;
        // A column beyond the entry's cells reads as empty, so a short entry fails the checks
        // instead of reading out of range.
        const auto cell = [&](int c) { return c < e.cells.size() ? e.cells.at(c).trimmed() : QString(); };
        QString refusal;
        // The checks run in order: name and head count, then both dates present, then the date
        // format and order. The text comparison is valid only because both dates have passed
        // isYmd: two eight-digit yyyyMMdd strings compare in the same order as the dates they
        // hold.
        if (cell(VipName).isEmpty() || cell(VipPax).isEmpty())
            refusal = QStringLiteral("VIP 성명 및 인원이 입력되지 않았습니다.");
        else if (cell(CheckIn).isEmpty() || cell(CheckOut).isEmpty())
            refusal = QStringLiteral("방분기간이 입력되지 않았습니다. 확인하세요");
        else if (!isYmd(cell(CheckIn)) || !isYmd(cell(CheckOut)) || cell(CheckOut) < cell(CheckIn))
            refusal = QStringLiteral("방문기간을 확인하세요.");
        // A row that passes every check adds nothing and the loop moves on.
        if (refusal.isEmpty())
            continue;
        // The grid's last column is compared with the entry's rowId to find the failing row on
        // screen. If no row matches, the current row stays as it was.
        const int rowIdCol = rgrGrid->columnCount() - 1;
        for (int r = 0; r < rgrGrid->rowCount(); ++r)
            if (rgrGrid->cell(r, rowIdCol) == QString::number(e.rowId)) {
                rgrGrid->setCurrentRow(r);
                break;
            }
        // The panel is refilled before the message, so the user sees the failing visit while
        // reading it.
        ShowVipRow();
        platform::InfoBox(refusal);
        app::silentAbort();
    }
    TfrmZZI080::bbtSaveClick();
}

// Connected to the grid's rowChanged signal in the constructor.
void TfrmFAI090::rgrGridRowChange() { ShowVipRow(); }

// Marks the current row cancelled, adding a row first if the list is empty.
void TfrmFAI090::rbt_cancelClick() {
    const int row = editRow();
    if (row >= 0)
        rgrGrid->editCell(row, CancelYn, QStringLiteral("Y"));
}

// An empty CancelYn marks a visit, which ShowVipRow and the save both read as not cancelled.
void TfrmFAI090::rbt_vizitClick() {
    const int row = editRow();
    if (row >= 0)
        rgrGrid->editCell(row, CancelYn, QString());
}

// While the panel is being filled, nothing is written, so showing a row never edits it.
void TfrmFAI090::edt_VipNameChange(QWidget *field) {
    if (m_showing)
        return;
    const int column = columnOf(field);
    const int row = editRow();
    if (column < 0 || row < 0)
        return;
    // Writes the field's trimmed value into the mapped column of the current row, so the row stays
    // equal to what the panel shows.
    rgrGrid->editCell(row, column, fieldValue(field));
}

// With no rows or no current row the panel is cleared instead, so it never shows a row that is not
// there.
void TfrmFAI090::ShowVipRow() {
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == 0 || row < 0) {
        ClearVipFields();
        return;
    }
    // The flag stays set for every assignment below and is reset at the end, after the radio
    // button is set.
    m_showing = true;
    edt_RsvNo->setText(rgrGrid->cell(row, RsvNo));
    edt_VipName->setText(rgrGrid->cell(row, VipName));
    edt_Inwon->setText(rgrGrid->cell(row, VipPax));
    edt_Company->setText(rgrGrid->cell(row, Company));
    edt_Title->setText(rgrGrid->cell(row, Title));
    edt_InDate->setValue(rgrGrid->cell(row, CheckIn));
    edt_OutDate->setValue(rgrGrid->cell(row, CheckOut));
    edt_Remarks->setText(rgrGrid->cell(row, Remarks));
    if (rgrGrid->cell(row, CancelYn) == QLatin1String("Y"))
        rbt_cancel->setChecked(true);
    else
        rbt_vizit->setChecked(true);
    m_showing = false;
}

// Clearing also checks "visit", the same default a new row shows.
void TfrmFAI090::ClearVipFields() {
    m_showing = true;
    for (platform::TwEdit *e : {edt_RsvNo, edt_VipName, edt_Inwon, edt_Company, edt_Title, edt_Remarks})
        e->clear();
    edt_InDate->setValue(QString());
    edt_OutDate->setValue(QString());
    rbt_vizit->setChecked(true);
    m_showing = false;
}

} // namespace operations
