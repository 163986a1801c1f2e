/*
 * Implements the sales diary: one staff member's entries for one day, optionally narrowed to one
 * work group, edited in a grid over FB030MS and saved through PR_FBI030MS_01. The select is built
 * on the first search, because it needs the connection's driver to cast KEY_SEQ. Saving posts the
 * grid and refuses any changed row whose time is not HHMM or whose code is not offered in ZX010MS
 * (ITEM4 'Y'). Added rows left blank are dropped. The rows are then stored under the staff member
 * and day of the last search, and listed again with the search fields put back. Code cells open
 * their lookup on double-click or F1. Copy adds a row carrying over the row above's codes and
 * guest data.
 */
#include "customers/fbi030_sales_diary.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace customers {

namespace fbi030_detail {

namespace cols = platform::cols;

// A code column of the grid and the lookup that fills it.
struct CodeColumn {
    // Index of the grid column this lookup and check apply to.
    int column;
    // The ZX010MS HEAD whose DETAIL values are the valid codes, for both the lookup and the save
    // check.
    const char *head;
    const char *title;        // the lookup's title
    const char *codeTitle;    // its column titles
    const char *nameTitle;
    const char *refusal;      // a code that is none of the head's
};
// The first entry (work group, F0021) also drives the search field's lookup in bbt_upmuClick, so
// it must stay first.
constexpr CodeColumn kCodeColumns[] = {
    {TfrmFBI030::kUpmu, "F0021", "업무구분", "업무구분코드", "업무구분명", "업무구분을 확인하세요."},
    {TfrmFBI030::kContents, "F0022", "내용구분", "내용구분코드", "내용구분명", "내용구분을 확인하세요."},
    {TfrmFBI030::kConsultWay, "F0023", "상담방법", "상담방법코드", "상담방법내용", "상담방법을 확인하세요."},
};

// Returns nullptr for columns without a code lookup. Double-click and F1 then do nothing there.
const CodeColumn *codeColumn(int column) {
    for (const CodeColumn &c : kCodeColumns)
        if (c.column == column)
            return &c;
    return nullptr;
}

// The codes of the head that the diary offers (ITEM4 "Y").
QString codeLookupSql(const CodeColumn &c) {
    return app::TitledLookupSql({QString::fromUtf8(c.codeTitle), QString::fromUtf8(c.nameTitle)},
                                {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                                QStringLiteral("FROM ZX010MS WHERE HEAD = '%1' AND ITEM4 = 'Y'").arg(QLatin1String(c.head)),
                                QStringLiteral("C0"));
}

// Reads the offered codes of one head, one query per head. checkRows calls it once per head for
// each save check.
QSet<QString> offeredCodes(const char *head) {
    QSet<QString> out;
    db::Query q(app::Db(), QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = :h AND ITEM4 = 'Y'"));
    q.setParam(QStringLiteral("h"), QString::fromLatin1(head));
    for (q.open(); !q.eof(); q.next())
        out.insert(q.str(QStringLiteral("DETAIL")));
    return out;
}

// Accepts exactly four digits as hours and minutes. "0930" passes (09 < 24, 30 < 60). "2400" fails
// on the hour, "0960" on the minutes, and "9:30" because ':' is not a digit.
bool isDayTime(const QString &t) {
    if (t.size() != 4)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return t.left(2).toInt() < 24 && t.mid(2).toInt() < 60;
}

// Order must match diarySql's fields and the class's column indices (kTime, kUpmu, ... kKeySeq).
// KEY_SEQ, hidden and read-only, is last because checkRows finds a row by its last cell.
QList<platform::GridColumn> diaryColumns() {
    return {cols::Time(QStringLiteral("SALE_TIME"), QStringLiteral("Time"), 55),
            cols::Text(QStringLiteral("UPMU_GUBUN"), QStringLiteral("Work Group"), 75).withMaxLength(1).withAlign(Qt::AlignCenter),
            cols::Text(QStringLiteral("CONTENTS_GUBUN"), QStringLiteral("Contents Group"), 90).withMaxLength(1).withAlign(Qt::AlignCenter),
            cols::Text(QStringLiteral("CONSULT_WAY"), QStringLiteral("Consult Way"), 80).withMaxLength(1).withAlign(Qt::AlignCenter),
            cols::Text(QStringLiteral("COMPANY_NAME"), QStringLiteral("Company Name"), 140).withMaxLength(30),
            cols::Text(QStringLiteral("GUEST_NAME"), QStringLiteral("Guest Name"), 90).withMaxLength(20),
            cols::Text(QStringLiteral("GUEST_TEL"), QStringLiteral("Guest Tel"), 100).withMaxLength(15),
            cols::Text(QStringLiteral("CONSULT_CONTENTS"), QStringLiteral("Consult Contents"), 260).withMaxLength(70),
            cols::Check(QStringLiteral("REPORT_GUBUN"), QStringLiteral("Y/N"), 40),
            cols::Text(QStringLiteral("KEY_SEQ"), QStringLiteral("순번"), 40).withHidden().withReadOnly()};
}

// The entries of the staff member's day in the order they were entered.
QString diarySql(db::Driver driver) {
    // A null :aUPMU_GUBUN lists every work group. Sorting on KEY_SEQ cast to an integer puts "9"
    // before "10", which a text sort would reverse.
    return QStringLiteral("SELECT SALE_TIME, UPMU_GUBUN, CONTENTS_GUBUN, CONSULT_WAY, COMPANY_NAME, GUEST_NAME, "
                          "GUEST_TEL, CONSULT_CONTENTS, REPORT_GUBUN, KEY_SEQ FROM FB030MS "
                          "WHERE EMP_NO = :aEMP_NO AND SALE_DATE = :aSALE_DATE "
                          "AND (:aUPMU_GUBUN IS NULL OR UPMU_GUBUN = :aUPMU_GUBUN) ORDER BY %1")
        .arg(db::dialect::castToInteger(driver, QStringLiteral("KEY_SEQ")));
}

QLabel *legend(const char *name, const QString &text) {
    auto *l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: navy; font-size: 10px;"));
    return l;
}

} // namespace fbi030_detail

using namespace fbi030_detail;

// The select is left empty here because building it needs the database driver. search() fills it
// in on first use.
TfrmFBI030::TfrmFBI030(QWidget *parent)
    : app::TfrmFZI020({.sql = QString(), .columns = diaryColumns(), .procName = QStringLiteral("PR_FBI030MS_01")},
                      parent) {
    setObjectName(QStringLiteral("frmFBI030"));
    setWindowTitle(QStringLiteral("영업일지"));

    edt_Emp_No = RegisterEdit("edt_Emp_No", QString(), 0, 90);
    edt_Emp_No->setMaxLength(10);
    bbt_Emp_No = RegisterLookupButton("bbt_Emp_No");
    wlbl_Emp_No = RegisterNameLabel("wlbl_Emp_No", 100);
    edt_Sale_Date = RegisterMaskEdit("edt_Sale_Date", QString(), QStringLiteral("!9999-!99-99;0; "), 90);
    edt_upmu = RegisterEdit("edt_upmu", QString(), 0, 30);
    edt_upmu->setMaxLength(1);
    bbt_upmu = RegisterLookupButton("bbt_upmu");
    wlbl_upmu = RegisterNameLabel("wlbl_upmu", 90);
    addSearchField(new QLabel(QStringLiteral("Staff Number")));
    addSearchField(edt_Emp_No);
    addSearchField(bbt_Emp_No);
    addSearchField(wlbl_Emp_No);
    addSearchField(new QLabel(QStringLiteral("  Schedule Date")));
    addSearchField(edt_Sale_Date);
    addSearchField(new QLabel(QStringLiteral("  Work Group")));
    addSearchField(edt_upmu);
    addSearchField(bbt_upmu);
    addSearchField(wlbl_upmu);
    searchLayout()->addStretch(1);
    // The three search fields are bound as edit fields of the screen.
    for (QWidget *w : {static_cast<QWidget *>(edt_Emp_No), static_cast<QWidget *>(edt_Sale_Date),
                       static_cast<QWidget *>(edt_upmu)})
        bindEditField(w);

    bbtcopy = new QPushButton(QStringLiteral("Copy"));
    bbtcopy->setObjectName(QStringLiteral("bbtcopy"));
    bbtcopy->setMinimumWidth(70);
    // Copy sits just before Save in the button row.
    insertButtonBefore(bbtSave, bbtcopy);

    // The legend of the codes, at the left of the button row.
    auto *legends = new QWidget;
    legends->setObjectName(QStringLiteral("panLegend"));
    auto *lines = new QVBoxLayout(legends);
    lines->setContentsMargins(2, 0, 2, 0);
    lines->setSpacing(0);
    lblLegendUpmu = legend("lblLegendUpmu", QStringLiteral("■. 업무구분 : 1 (NEW), 2 (PACC), 3 (Schedule)"));
    lblLegendContents = legend("lblLegendContents",
                               QStringLiteral("■. 내용구분 : 1 (Cold Call), 2 (Courtesy Call), 3 (Function Consult)"));
    lblLegendConsult = legend("lblLegendConsult",
                              QStringLiteral("■. 상담방법 : 1 (Visit), 2 (Inq), 3 (Tel), 4 (Fax), 5 (E-mail)"));
    for (QLabel *l : {lblLegendUpmu, lblLegendContents, lblLegendConsult})
        lines->addWidget(l);
    addLeftButton(legends);
    // Three lines of legend beside the buttons.
    panButtons->setFixedHeight(50);

    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    bindButton(bbt_upmu, [this] { bbt_upmuClick(); });
    bindButton(bbtcopy, [this] { bbtcopyClick(); });
    // Name labels follow their fields on every text change, including the text FormShow and the
    // save's relisting set.
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
    connect(edt_upmu, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_upmuChange(); }); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { rgrGridDblClick(); }); });
}

// The date starts as today, and the staff number as the login's employee number with "00"
// appended.
void TfrmFBI030::FormShow() {
    TfrmFZI020::FormShow();
    edt_Sale_Date->setValue(app::TodayYmd());
    edt_Emp_No->setText(app::Running().LoginEmpNo + QStringLiteral("00"));
}

// Without a database the label is left as it is.
void TfrmFBI030::edt_Emp_NoChange() {
    if (app::HasDb())
        app::LookupNameToLabel(wlbl_Emp_No, app::ContractStaffNameSql(), edt_Emp_No->text().trimmed());
}

void TfrmFBI030::edt_upmuChange() {
    if (app::HasDb())
        app::LookupNameToLabel(wlbl_upmu, CodeNameSql(QStringLiteral("F0021")), edt_upmu->text().trimmed());
}

void TfrmFBI030::bbt_Emp_NoClick() { app::PickContractStaff(edt_Emp_No, wlbl_Emp_No); }

// A cancelled lookup (empty code) leaves the field and label unchanged. Focus goes back to the
// field either way.
void TfrmFBI030::bbt_upmuClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("업무구분"), codeLookupSql(kCodeColumns[0]), code, name);
    if (!code.isEmpty()) {
        edt_upmu->setText(code);
        wlbl_upmu->setText(name);
    }
    edt_upmu->setFocus();
}

// The staff number, date and work group are kept only after the base search, and save and
// relisting use them.
void TfrmFBI030::search(const QString &empNo, const QString &date, const QString &upmu) {
    db::Query &q = qryQuery();
    if (q.sql().isEmpty())
        q.setSql(diarySql(app::Db().driver()));
    q.setParam(QStringLiteral("aEMP_NO"), empNo);
    q.setParam(QStringLiteral("aSALE_DATE"), date);
    q.setParam(QStringLiteral("aUPMU_GUBUN"), upmu);
    TfrmFZI020::bbtSearchClick();
    m_empNo = empNo;
    m_date = date;
    m_upmu = upmu;
    // A day without entries opens with one row to write into.
    if (rgrGrid->rowCount() == 0)
        bbtAddClick();
}

// Refuses an empty staff number or a date IsYmdDate rejects. Each refusal shows its message,
// focuses the field and ends with silentAbort, before search runs.
void TfrmFBI030::bbtSearchClick() {
    app::guardButton(bbtSearch);
    const QString empNo = edt_Emp_No->text().trimmed();
    const QString date = edt_Sale_Date->value();
    if (empNo.isEmpty()) {
        platform::ErrorBox(QStringLiteral("직원번호를 입력하세요."));
        edt_Emp_No->setFocus();
        app::silentAbort();
    }
    if (!app::IsYmdDate(date)) {
        platform::ErrorBox(QStringLiteral("일자를 확인하세요."));
        edt_Sale_Date->setFocus();
        app::silentAbort();
    }
    search(empNo, date, edt_upmu->text().trimmed());
}

// Looks only at the cells before KEY_SEQ. The Y/N cell counts as touched only when it is "Y"; any
// other cell counts when it holds non-blank text. A new row that is blank except for its report
// flag is untouched, and a row with just a time is not.
bool TfrmFBI030::untouched(const QStringList &cells) {
    for (int c = 0; c < kKeySeq && c < cells.size(); ++c) {
        if (c == kReport ? cells.at(c) == QLatin1String("Y") : !cells.at(c).trimmed().isEmpty())
            return false;
    }
    return true;
}

// Checks every changed row except deleted ones and added rows left untouched. A blank time or code
// passes. Anything else must be a valid HHMM time and a code among its head's offered codes,
// loaded once per check.
void TfrmFBI030::checkRows() {
    QHash<int, QSet<QString>> offered;
    for (const CodeColumn &c : kCodeColumns)
        offered.insert(c.column, offeredCodes(c.head));
    for (const app::ChangeLogEntry &e : changeLog().entries()) {
        if (e.state == platform::RowState::Deleted || (e.state == platform::RowState::Inserted && untouched(e.cells)))
            continue;
        // The grid row is found by the hidden KEY_SEQ in the last column. Where several rows share
        // that value, the last of them ends up current before the message and ErrFocus.
        const auto refuse = [&](int column, const QString &message) {
            for (int r = 0; r < rgrGrid->rowCount(); ++r)
                if (rgrGrid->cell(r, rgrGrid->columnCount() - 1) == e.cells.last())
                    rgrGrid->setCurrentCell(r, column);
            platform::ErrorBox(message);
            ErrFocus(rgrGrid, column);
        };
        const QString time = e.cells.value(kTime).trimmed();
        if (!time.isEmpty() && !isDayTime(time))
            refuse(kTime, QStringLiteral("시간을 확인하세요."));
        for (const CodeColumn &c : kCodeColumns) {
            const QString code = e.cells.value(c.column).trimmed();
            if (!code.isEmpty() && !offered.value(c.column).contains(code))
                refuse(c.column, QString::fromUtf8(c.refusal));
        }
    }
}

void TfrmFBI030::bbtSaveClick() {
    app::guardButton(bbtSave);
    // post commits the cell still being edited, so the change log and checks see its value.
    rgrGrid->post();
    checkRows();
    // Rows the user added and left as they came are no entries.
    bool anyEntry = false;
    // If every logged change is an added untouched row, DataChanged is cleared, so the base save
    // has nothing of substance to store.
    for (const app::ChangeLogEntry &e : changeLog().entries())
        anyEntry = anyEntry || e.state != platform::RowState::Inserted || !untouched(e.cells);
    if (!anyEntry)
        DataChanged = false;
    // The rows belong to the staff member and day of the search.
    prcProc().setParam(QStringLiteral("AEMP_NO"), m_empNo);
    prcProc().setParam(QStringLiteral("ASALE_DATE"), m_date);
    TfrmFZI020::bbtSaveClick();
    // Listed again, so that new entries show their numbers.
    const QString saved = statusMessage();
    // Cancel, then put the kept search values back in the fields before listing again, so the
    // fields match what is listed and saving again writes to the same staff member and day.
    TfrmFZI020::bbtCancelClick();
    edt_Emp_No->setText(m_empNo);
    edt_Sale_Date->setValue(m_date);
    edt_upmu->setText(m_upmu);
    search(m_empNo, m_date, m_upmu);
    SetStatusMessage(saved);
}

// Works on a copy of the change log, dropping added untouched rows from the copy while looping
// over the unchanged original. Only the rest is sent to SaveRows.
void TfrmFBI030::SaveAll() {
    app::ChangeLog log = changeLog();
    for (const app::ChangeLogEntry &e : changeLog().entries())
        if (e.state == platform::RowState::Inserted && untouched(e.cells))
            log.removeRowId(e.rowId);
    SaveRows(rgrGrid, log, prcProc());
}

// Does nothing without a current row or on a column with no code lookup. A cancelled lookup leaves
// the cell as it was, and a chosen code goes in through editCell.
void TfrmFBI030::openCodeLookup(int column) {
    const CodeColumn *c = codeColumn(column);
    const int row = rgrGrid->currentRow();
    if (!c || row < 0)
        return;
    QString code, name;
    app::OpenLookup(QString::fromUtf8(c->title), codeLookupSql(*c), code, name);
    if (!code.isEmpty())
        rgrGrid->editCell(row, column, code);
}

void TfrmFBI030::rgrGridDblClick() { openCodeLookup(rgrGrid->currentColumn()); }

// The base handles the key first. F1 with no modifier on a code column then opens the lookup, and
// the key is set to 0 so nothing else acts on it.
void TfrmFBI030::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    TfrmFZI020::GridKeyDown(grid, key, modifiers);
    if (grid == rgrGrid && key == Qt::Key_F1 && modifiers == Qt::NoModifier && codeColumn(rgrGrid->currentColumn())) {
        openCodeLookup(rgrGrid->currentColumn());
        key = 0;
    }
}

// Nothing is copied if the add was refused (row count unchanged) or the new row is the first.
// Otherwise the row above's three codes, company, guest, telephone and consult text are copied.
// The time, Y/N and KEY_SEQ are not.
void TfrmFBI030::bbtcopyClick() {
    app::guardButton(bbtcopy);
    const int before = rgrGrid->rowCount();
    bbtAddClick();
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == before || row <= 0)
        return;
    for (int c : {int(kUpmu), int(kContents), int(kConsultWay), int(kCompany), int(kGuest), int(kGuestTel), int(kConsult)})
        rgrGrid->editCell(row, c, rgrGrid->cell(row - 1, c));
}

} // namespace customers
