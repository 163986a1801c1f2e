/*
 * Builds the two grid editors of an event's lines. Both show the event number with its account's
 * name above the grid and bind EventNo as aEVENT_NO into every search and save. The shared base
 * fills the number field on show, which triggers the name lookup, then searches; after a save it
 * searches again and keeps the save's status text. TfrmFAH018 edits the contract reference lines.
 * TfrmFAH019 edits the event orders and adds an order-code lookup on column 0 and a hidden
 * order-code filter.
 */
#include "contracts/fah018_event_line_dialogs.h"

#include "app/lookup_routines.h"
#include "contracts/fai010_contract_data.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>

namespace contracts {

namespace fah018_detail {
// The name of the account the event number also is.
const QString kAccountName = QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param");
// Both editors cap their ORDER_CONTENTS column at this many characters.
constexpr int kOrderContentsLength = 200;
} // namespace fah018_detail
using namespace fah018_detail;

// The caption names and titles the dialog. The search row holds the label, the read-only number
// field that takes no focus, and the name label, which gets the stretch.
EventLineDialog::EventLineDialog(const app::GridEditDecl &decl, const QString &caption, QWidget *parent)
    : TfrmFZI020(decl, parent) {
    setObjectName(caption);
    setWindowTitle(caption);
    resize(760, 480);
    lblMemberNo = new QLabel(QStringLiteral("* 연회번호"));
    wedt_Member_No = new platform::TwEdit;
    wedt_Member_No->setObjectName(QStringLiteral("wedt_Member_No"));
    wedt_Member_No->setReadOnly(true);
    wedt_Member_No->setFixedWidth(100);
    wedt_Member_No->setFocusPolicy(Qt::NoFocus);
    wlbl_Member_Name = new platform::TwLabel;
    wlbl_Member_Name->setObjectName(QStringLiteral("wlbl_Member_Name"));
    wlbl_Member_Name->setLineBorder(true);
    wlbl_Member_Name->setMinimumWidth(260);
    addSearchField(lblMemberNo);
    addSearchField(wedt_Member_No);
    addSearchField(wlbl_Member_Name, 1);
    // The name follows the number shown.
    connect(wedt_Member_No, &QLineEdit::textChanged, this, [this](const QString &no) {
        runHandler([this, no] { app::LookupNameToLabel(wlbl_Member_Name, kAccountName, no); });
    });
}

// The base show runs first. Setting the number then fires the name lookup, and only after that are
// the lines searched with EventNo.
void EventLineDialog::FormShow() {
    TfrmFZI020::FormShow();
    wedt_Member_No->setText(EventNo);
    bbtSearchClick();
}

void EventLineDialog::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("aEVENT_NO"), EventNo);
    TfrmFZI020::bbtSearchClick();
}

void EventLineDialog::bbtSaveClick() {
    prcProc().setParam(QStringLiteral("aEVENT_NO"), EventNo);
    TfrmFZI020::bbtSaveClick();
    // The numbers the database gave the new lines are shown; a new line
    // changed again is then sent with its number, never as another new one.
    const QString saved = statusMessage();
    // The save's status text is kept across the search back in search mode and shown again once
    // the lines are relisted.
    SetSearchMode(true);
    bbtSearchClick();
    SetStatusMessage(saved);
}

TfrmFAH018::TfrmFAH018(QWidget *parent)
    : EventLineDialog(
          {.sql = QStringLiteral("SELECT SEQ_NO, ORDER_CONTENTS FROM FA018MT WHERE EVENT_NO = :aEVENT_NO "
                                 "ORDER BY SEQ_NO"),
           .columns = {platform::cols::Integer(QStringLiteral("SEQ_NO"), QStringLiteral("순번"), 60).withReadOnly(),
                       platform::cols::Text(QStringLiteral("ORDER_CONTENTS"), QStringLiteral("계약서 Reference"), 620)
                           .withMaxLength(kOrderContentsLength)},
           .procName = QStringLiteral("PR_FA018MS_01")},
          QStringLiteral("frmFAH018"), parent) {}

// With aORDER_CODE NULL the filter matches every order of the event. The code takes at most 3
// characters, and the KEY_SEQ key stays hidden and read-only.
TfrmFAH019::TfrmFAH019(QWidget *parent)
    : EventLineDialog(
          {.sql = QStringLiteral("SELECT ORDER_CODE, KEY_SEQ, ORDER_CONTENTS FROM FA019MS WHERE EVENT_NO = :aEVENT_NO "
                                 "AND (:aORDER_CODE IS NULL OR ORDER_CODE = :aORDER_CODE)"),
           .columns = {platform::cols::Text(QStringLiteral("ORDER_CODE"), QStringLiteral("행사코드"), 80).withMaxLength(3),
                       platform::cols::Integer(QStringLiteral("KEY_SEQ"), QStringLiteral("No"), 40)
                           .withReadOnly()
                           .withHidden(),
                       platform::cols::Text(QStringLiteral("ORDER_CONTENTS"), QStringLiteral("행사 내용"), 600)
                           .withMaxLength(kOrderContentsLength)},
           .procName = QStringLiteral("PR_FA019MS_01")},
          QStringLiteral("frmFAH019"), parent) {
    edt_Order_Code = new platform::TwEdit(this);
    edt_Order_Code->setObjectName(QStringLiteral("edt_Order_Code"));
    edt_Order_Code->hide();
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
}

void TfrmFAH019::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("aORDER_CODE"), edt_Order_Code->text());
    EventLineDialog::bbtSearchClick();
}

void TfrmFAH019::rgrGridDblClick() {
    // The lookup opens only on column 0 of an existing current row; anywhere else nothing happens.
    if (rgrGrid->rowCount() == 0 || rgrGrid->currentColumn() != 0 || rgrGrid->currentRow() < 0)
        return;
    const int row = rgrGrid->currentRow();
    QString code = rgrGrid->cell(row, 0);
    const QString before = code;
    QString name;
    app::OpenLookup(QStringLiteral("Order구분"), fai010::lookup_sql::orderKind(), code, name);
    // The cell is written only when the lookup returned another code. A cell holding "A01" where
    // "B02" is chosen becomes "B02"; keeping "A01" leaves the row as it was.
    if (code != before)
        rgrGrid->editCell(row, 0, code);
}

void TfrmFAH019::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    // The template handles the key first. F1 with no modifier is then consumed by setting key to 0
    // and opens the lookup.
    TfrmFZI020::GridKeyDown(grid, key, modifiers);
    if (grid == rgrGrid && key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        key = 0;
        rgrGridDblClick();
    }
}

} // namespace contracts
