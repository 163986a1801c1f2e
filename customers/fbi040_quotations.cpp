/*
 * Edits sales quotations: FBI040 lists a staff member's quotation headers for a reference date and
 * saves them through PR_FBI040MS_01, FBI041 edits the lines of one saved quotation through
 * PR_FBI040DT_01, and FBP041 prints one. From FBI040 a double click, F1 or bbtEstimate turns the
 * current row into a QuotationRef through currentQuotation, and OpenQuotationLines shows FBI041
 * modally, which searches its lines as soon as it is shown. Both grid screens keep a
 * QuotationGridGuard that holds a snapshot of the current row's cells, so that a refused edit can
 * be put back to the last accepted value. Copying a quotation calls the header procedure directly
 * and reads the new header back before committing, and an unsettled commit is resolved by the next
 * copy of the same quotation on the same date.
 */
#include "customers/fbi040_quotations.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace customers {

namespace fbi040_detail {

namespace cols = platform::cols;

// The search panel's date and every date cell are tested with isYmd before this text is shown.
const QString kDateFormat = QStringLiteral("행사예정일자 포맷이 맞지 않습니다.\r\n20060101형식으로 입력하세요");
const QString kOutsideEvent = QStringLiteral("행사예정일자를 벗어나는 일자입니다.\r\n확인하시고 다시입력하세요");
const QString kReversed = QStringLiteral("시작일자가 종료일자보다 늦습니다.");
const QString kSaveFirst = QStringLiteral("견적서를 먼저 저장하세요.");
const QString kNoReferenceDate = QStringLiteral("기준일자를 입력하세요.");

// FBI040's columns, in the order of its query.
enum HeaderColumn { hNo, hCompany, hEvent, hFrom, hTo, hPersons, hGuest, hMobile, hTel, hFax, hEmail, hDetail, hConfirm, hStandard };
// FBI041's columns, in the order of its query.
enum LineColumn { lKind, lSeq, lDate, lMenu, lQty, lNights, lBasic, lPrice, lTotal, lDetail };

// Accepts exactly eight characters that form a real day: "20060230" is refused because February
// has no 30th, and "2006-01-01" is refused for its length. Because the format is fixed-width
// digits, the plain string comparisons used later order these dates correctly.
bool isYmd(const QString &t) {
    return t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

// A money column that refuses negatives and holds at most the given number of digits; for example,
// SALE_INWON allows four.
platform::GridColumn number(const char *name, const char *title, int width, int digits) {
    platform::GridColumn c = cols::Money(QString::fromLatin1(name), QString::fromUtf8(title), width);
    c.dataWidth = digits;
    c.allowNegative = false;   // counts and amounts: never below zero
    return c;
}

// The order of these columns must match HeaderColumn and kHeaderSelect, because cells are read by
// index, such as hFrom for column 3. QUOTATION_NO is hidden and read-only: a new row gets its
// number only when it is saved and the list is searched again.
QList<platform::GridColumn> headerColumns() {
    return {cols::Text(QStringLiteral("QUOTATION_NO"), QStringLiteral("Quotation No"), 90).withHidden().withReadOnly(),
            cols::Text(QStringLiteral("COMPANY_NAME"), QStringLiteral("단체명"), 130).withMaxLength(30),
            cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("행사명"), 130).withMaxLength(30),
            cols::Date(QStringLiteral("SALE_DATE_FROM"), QStringLiteral("Date From"), 90),
            cols::Date(QStringLiteral("SALE_DATE_TO"), QStringLiteral("Date To"), 90),
            number("SALE_INWON", "행사인원", 60, 4),
            cols::Text(QStringLiteral("GUEST_NAME"), QStringLiteral("고객명"), 80).withMaxLength(20),
            cols::Text(QStringLiteral("HANDPHONE"), QStringLiteral("핸드폰"), 100).withMaxLength(20),
            cols::Text(QStringLiteral("GUEST_TEL"), QStringLiteral("전화번호"), 100).withMaxLength(20),
            cols::Text(QStringLiteral("GUEST_FAX"), QStringLiteral("FAX"), 100).withMaxLength(15),
            cols::Text(QStringLiteral("GUEST_EMAIL"), QStringLiteral("E-MAIL"), 140).withMaxLength(30),
            cols::Text(QStringLiteral("DETAIL_CONTENTS"), QStringLiteral("세부내용"), 200).withMaxLength(200),
            cols::Check(QStringLiteral("CONFIRM_YN"), QStringLiteral("행사여부"), 60),
            cols::Date(QStringLiteral("STANDARD_DATE"), QStringLiteral("기준일자"), 90)};
}

// The order must match LineColumn and kLinesSql. TOT_AMT is read-only because computeTotal writes
// it from the quantity, nights and unit price.
QList<platform::GridColumn> lineColumns() {
    return {cols::Text(QStringLiteral("UPJANG_GUBUN"), QStringLiteral("업장구분"), 60).withMaxLength(1),
            cols::Integer(QStringLiteral("SEQ_NO"), QStringLiteral("SeqNo"), 40).withHidden().withReadOnly(),
            cols::Date(QStringLiteral("SALE_DATE"), QStringLiteral("일자"), 90),
            cols::Text(QStringLiteral("MENU_GUBUN"), QStringLiteral("메뉴구분"), 130).withMaxLength(20),
            number("SALE_INWON", "수량", 60, 4),
            number("NIGHTS", "박수", 50, 2),
            number("BASIC_AMT", "기본요금", 90, 12),
            number("DANGA_AMT", "단가", 90, 8),
            cols::Money(QStringLiteral("TOT_AMT"), QStringLiteral("합계"), 110).withReadOnly(),
            cols::Text(QStringLiteral("DETAIL_CONTENTS"), QStringLiteral("세부내용"), 220).withMaxLength(100)};
}

// FN_ZA010MS_04 opens the protected contact columns for the screen.
const QString kHeaderSelect = QStringLiteral(
    "SELECT QUOTATION_NO, COMPANY_NAME, EVENT_NAME, SALE_DATE_FROM, SALE_DATE_TO, SALE_INWON, GUEST_NAME, "
    "FN_ZA010MS_04(HANDPHONE) AS HANDPHONE, FN_ZA010MS_04(GUEST_TEL) AS GUEST_TEL, GUEST_FAX, "
    "FN_ZA010MS_04(GUEST_EMAIL) AS GUEST_EMAIL, DETAIL_CONTENTS, CONFIRM_YN, STANDARD_DATE FROM FB040MS ");

// The :QUOTATION_NO parameter is set by TfrmFBI041::bbtSearchClick. The lines come back in SEQ_NO
// order.
const QString kLinesSql = QStringLiteral(
    "SELECT UPJANG_GUBUN, SEQ_NO, SALE_DATE, MENU_GUBUN, SALE_INWON, NIGHTS, BASIC_AMT, DANGA_AMT, TOT_AMT, "
    "DETAIL_CONTENTS FROM FB040DT WHERE QUOTATION_NO = :QUOTATION_NO ORDER BY SEQ_NO");

// Shows the message, puts focus on the field and then ends the handler through silentAbort.
// Because the function is declared noreturn, callers go on only when the check passed.
[[noreturn]] void refuseAt(QWidget *field, const QString &text) {
    platform::ErrorBox(text);
    field->setFocus();
    app::silentAbort();
}

} // namespace fbi040_detail

using namespace fbi040_detail;

// ---------------------------------------------------------------- shared

platform::TwLabel *quotationNameLabel(const char *name, int width) {
    // A bordered label that shows the name beside a code field. The caller adds it to the screen.
    auto *l = new platform::TwLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setLineBorder(true);
    l->setMinimumWidth(width);
    return l;
}

QPushButton *quotationButton(const char *name, const QString &text) {
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Returns an empty string when both dates are valid and from is not later than to, so equal dates
// pass. Format is tested first: a seven-digit from date gives kDateFormat even when the pair is
// also reversed. From "20060105" with to "20060101" gives kReversed.
QString quotationPeriodProblem(const QString &from, const QString &to) {
    for (const QString &d : {from, to})
        if (!isYmd(d))
            return kDateFormat;
    return from > to ? kReversed : QString();
}

// A row out of range, such as -1 after a cancel, leaves an empty snapshot, so a later refuse on
// any row writes an empty value back.
void QuotationGridGuard::remember(int row) {
    m_row = row;
    m_cells = row >= 0 && row < m_grid->rowCount() ? m_grid->rowCells(row) : QStringList();
}

// Entering another row takes a fresh snapshot of the whole row. On the same row only the accepted
// column is updated, so a refusal brings back the last accepted value rather than the value the
// row had when it was entered.
void QuotationGridGuard::accept(int row, int column) {
    if (row != m_row)
        remember(row);
    else if (column >= 0 && column < m_cells.size())
        m_cells[column] = m_grid->cell(row, column);
}

// m_restoring stays true while the old value is written back, so the value-changed handlers that
// editCell may trigger skip their checks and do not refuse the restored value again. On a row
// other than the snapshot's, the cell is cleared instead.
void QuotationGridGuard::refuse(app::GridEditTemplate *screen, int row, int column, const QString &message) {
    m_restoring = true;
    m_grid->editCell(row, column, row == m_row ? m_cells.value(column) : QString());
    m_restoring = false;
    platform::ErrorBox(message);
    m_grid->setCurrentCell(row, column);
    screen->ErrFocus(m_grid, column);
}

// Reacts only to edits of the from or to column, and does nothing while a value is being restored.
void QuotationGridGuard::checkPeriod(app::GridEditTemplate *screen, int row, int column, int fromColumn,
                                     int toColumn) {
    if (m_restoring || (column != fromColumn && column != toColumn))
        return;
    if (!isYmd(m_grid->cell(row, column)))
        refuse(screen, row, column, kDateFormat);
    // The order of the two dates is judged only when both are valid, so a period with one side
    // still empty is never called reversed.
    const QString from = m_grid->cell(row, fromColumn), to = m_grid->cell(row, toColumn);
    if (isYmd(from) && isYmd(to) && from > to)
        refuse(screen, row, column, kReversed);
}

// Builds the staff number edit, its lookup button and its name label on the search panel. The
// reference parameters let the caller's members point to the created widgets.
void addStaffFields(app::GridEditTemplate *screen, platform::TwEdit *&edit, QPushButton *&lookup,
                    platform::TwLabel *&label) {
    edit = new platform::TwEdit;
    edit->setObjectName(QStringLiteral("edt_Emp_No"));
    edit->setMaxLength(10);
    edit->setFixedWidth(90);
    screen->addSearchField(edit);
    lookup = app::lookupButton(QStringLiteral("bbt_Emp_No"), 28, app::LookupFocus::Tab);
    screen->addSearchField(lookup);
    label = quotationNameLabel("wlbl_Emp_No", 90);
    screen->addSearchField(label);
    screen->bindEditField(edit);
    // The lambdas below capture these local copies by value, not the reference parameters.
    platform::TwEdit *field = edit;
    platform::TwLabel *name = label;
    // Each text change looks up the staff name for the trimmed number and shows it in the label.
    // Nothing is looked up while there is no database.
    QObject::connect(edit, &QLineEdit::textChanged, screen, [screen, field, name] {
        screen->runHandler([&] {
            if (app::HasDb())
                app::LookupNameToLabel(name, app::ContractStaffNameSql(), field->text().trimmed());
        });
    });
    // The picker fills both the number and the name label.
    screen->bindButton(lookup, [field, name] { app::PickContractStaff(field, name); });
}

// The dialog lives on the stack and closes before this returns. The ref must carry a saved number,
// because the dialog's first search refuses an empty one.
void OpenQuotationLines(QWidget *parent, const QuotationRef &ref) {
    TfrmFBI041 dialog(parent);
    dialog.setQuotation(ref);
    dialog.ShowModal();
}

// The quotation number is handed to the report as its parameter.
void PrintQuotation(const QString &quotationNo) {
    TfrmFBP041 popup(quotationNo);
    popup.ShowModal();
}

// ---------------------------------------------------------------- FBI040

TfrmFBI040::TfrmFBI040(QWidget *parent)
    : app::TfrmFZI020({.sql = QString(), .columns = headerColumns(), .procName = QStringLiteral("PR_FBI040MS_01")},
                      parent),
      m_guard(rgrGrid) {
    // The query text is left empty here and set on the first search.
    setObjectName(QStringLiteral("frmFBI040"));
    setWindowTitle(QStringLiteral("견적서 등록"));

    // The search panel holds, in order, the staff fields, the reference date and the company name.
    addSearchField(new QLabel(QStringLiteral("담당직원")));
    addStaffFields(this, edt_Emp_No, bbt_Emp_No, wlbl_Emp_No);
    addSearchField(new QLabel(QStringLiteral("기준일자")));
    edt_Sale_Date = new platform::TwMaskEdit;
    edt_Sale_Date->setObjectName(QStringLiteral("edt_Sale_Date"));
    // Search and save pass value() through isYmd, so an entry is accepted only as the eight digits
    // of a real day, or as empty.
    edt_Sale_Date->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    edt_Sale_Date->setFixedWidth(90);
    addSearchField(edt_Sale_Date);
    addSearchField(new QLabel(QStringLiteral("단체명")));
    edt_CompanyName = new platform::TwEdit;
    edt_CompanyName->setObjectName(QStringLiteral("edt_CompanyName"));
    edt_CompanyName->setMaxLength(30);
    edt_CompanyName->setKoreanInput(true);
    edt_CompanyName->setFixedWidth(130);
    addSearchField(edt_CompanyName);
    // The staff edit was already bound inside addStaffFields.
    bindEditField(edt_Sale_Date);
    bindEditField(edt_CompanyName);

    lblHint = new QLabel(QStringLiteral("일자는 20070101 형태로 입력"));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    addLeftButton(lblHint);
    bbtEstimate = quotationButton("bbtEstimate", QStringLiteral("견적서등록"));
    BitBtn1 = quotationButton("BitBtn1", QStringLiteral("견적서출력"));
    bbtContractCopy = quotationButton("bbtContractCopy", QStringLiteral("견적서복사"));
    // The three buttons are placed before the add button.
    for (QPushButton *b : {bbtEstimate, BitBtn1, bbtContractCopy})
        insertButtonBefore(bbtAdd, b);

    // bbtEstimate opens the lines exactly as a double click does.
    bindButton(bbtEstimate, [this] { rgrGridDblClick(); });
    bindButton(BitBtn1, [this] { BitBtn1Click(); });
    bindButton(bbtContractCopy, [this] { bbtContractCopyClick(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
    // Each row entered is snapshotted so that a refused edit of it can be restored.
    connect(rgrGrid, &platform::Grid::rowEnter, this, [this](int row) { m_guard.remember(row); });
}

// Defaults the reference date to today and the staff number to the login number followed by "00";
// for example, login "1234" gives "123400".
void TfrmFBI040::FormShow() {
    TfrmFZI020::FormShow();
    edt_Sale_Date->setValue(app::TodayYmd());
    edt_Emp_No->setText(app::Running().LoginEmpNo + QStringLiteral("00"));
}

// An empty date is let through to the query, while a malformed one is refused before anything is
// read.
void TfrmFBI040::bbtSearchClick() {
    const QString day = edt_Sale_Date->value();
    if (!day.isEmpty() && !isYmd(day))
        refuseAt(edt_Sale_Date, kDateFormat);
    db::Query &q = qryQuery();
    // The WHERE clause is added only once, on the first search, and later searches change only the
    // parameters.
    if (q.sql().isEmpty())
        q.setSql(kHeaderSelect + QStringLiteral("WHERE EMP_NO = :EMP_NO AND (:STANDARD_DATE IS NULL OR STANDARD_DATE = "
                                                ":STANDARD_DATE) AND (:COMPANY IS NULL OR COMPANY_NAME LIKE :COMPANY) "
                                                "ORDER BY QUOTATION_NO"));
    const QString company = edt_CompanyName->text().trimmed();
    q.setParam(QStringLiteral("EMP_NO"), edt_Emp_No->text().trimmed());
    q.setParam(QStringLiteral("STANDARD_DATE"), day);
    // An empty company name is sent as a null QString, which switches the LIKE test off. Otherwise
    // the text is passed through likeText and wrapped in "%" on both sides, so it matches anywhere
    // in COMPANY_NAME.
    q.setParam(QStringLiteral("COMPANY"),
               company.isEmpty() ? QString() : QStringLiteral("%") + db::dialect::likeText(company) + QStringLiteral("%"));
    TfrmFZI020::bbtSearchClick();
    // An empty result opens a new row at once, so a first header can be typed straight away.
    if (rgrGrid->rowCount() == 0)
        bbtAddClick();
    // The snapshot follows the current row of the reloaded grid.
    m_guard.remember(rgrGrid->currentRow());
}

// The base handler runs first. accept runs only after checkPeriod, so a refused value never enters
// the snapshot.
void TfrmFBI040::rgrGridValueChanged(platform::Grid *grid, int row, int column) {
    TfrmFZI020::rgrGridValueChanged(grid, row, column);
    if (grid != rgrGrid)
        return;
    m_guard.checkPeriod(this, row, column, hFrom, hTo);
    m_guard.accept(row, column);
}

void TfrmFBI040::bbtSaveClick() {
    // post puts a cell that is still being edited into the grid before the checks below read it.
    rgrGrid->post();
    const QString staff = edt_Emp_No->text().trimmed();
    const QString day = edt_Sale_Date->value();
    if (!day.isEmpty() && !isYmd(day))
        refuseAt(edt_Sale_Date, kDateFormat);
    // Every header about to be written is checked, and one without a
    // reference date of its own is filed under the screen's.
    const int rowIdCol = rgrGrid->columnCount() - 1;
    const app::ChangeLog &log = changeLog();
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        const QString rid = rgrGrid->cell(r, rowIdCol);
        if (rid.isEmpty())
            continue;
        // Only rows recorded in the change log are checked. Rows that are unchanged or deleted are
        // not.
        const int entry = log.indexOfRowId(rid.toLongLong());
        if (entry < 0 || log.at(entry).state == platform::RowState::Deleted)
            continue;
        const QString problem = quotationPeriodProblem(rgrGrid->cell(r, hFrom), rgrGrid->cell(r, hTo));
        if (!problem.isEmpty()) {
            // Focus goes to the from column when from is malformed, otherwise to the to column.
            // From "20060105" with to "20060101" puts focus on the to column.
            rgrGrid->setCurrentCell(r, isYmd(rgrGrid->cell(r, hFrom)) ? hTo : hFrom);
            platform::ErrorBox(problem);
            ErrFocus(rgrGrid, -1);
        }
        bool filled = false;
        // A header without an eight-character reference date takes the screen's date. When the
        // screen has none, the user is asked for the row's own date.
        if (rgrGrid->cell(r, hStandard).size() != 8) {
            if (day.isEmpty()) {
                // The search panel waits in edit mode: the row's own date is asked for.
                rgrGrid->setCurrentCell(r, hStandard);
                platform::ErrorBox(kNoReferenceDate);
                ErrFocus(rgrGrid, hStandard);
            }
            // filled sends the written defaults through GridAfterPost, as a user's edit of the row
            // would be.
            rgrGrid->setCell(r, hStandard, day);
            filled = true;
        }
        // An empty confirm flag is stored as "N".
        if (rgrGrid->cell(r, hConfirm).isEmpty()) {
            rgrGrid->setCell(r, hConfirm, QStringLiteral("N"));
            filled = true;
        }
        if (filled)
            GridAfterPost(rgrGrid, r);
    }
    // The staff number is checked only after every row has been checked.
    if (staff.isEmpty())
        refuseAt(edt_Emp_No, QStringLiteral("담당직원을 입력하세요."));
    // Both values go with the save of every changed header.
    prcProc().setParam(QStringLiteral("aEMP_NO"), staff);
    prcProc().setParam(QStringLiteral("ASTANDARD_DATE"), day);
    TfrmFZI020::bbtSaveClick();
    // The new headers show their numbers.
    TfrmFZI020::bbtCancelClick();
    // The search runs again with the same panel values, so an empty result again starts a blank
    // row.
    bbtSearchClick();
}

void TfrmFBI040::bbtCancelClick() {
    TfrmFZI020::bbtCancelClick();
    // Clears the snapshot, since the grid's rows are discarded.
    m_guard.remember(-1);
}

// Refuses when there is no current row or when the row has no number yet, as with a header that
// has not been saved. Otherwise it returns the number, company, event and period that the lines
// dialog needs.
QuotationRef TfrmFBI040::currentQuotation() {
    const int r = rgrGrid->currentRow();
    const QString no = r >= 0 ? rgrGrid->cell(r, hNo) : QString();
    if (no.isEmpty()) {
        platform::ErrorBox(kSaveFirst);
        app::silentAbort();
    }
    return {no, rgrGrid->cell(r, hCompany), rgrGrid->cell(r, hEvent), rgrGrid->cell(r, hFrom), rgrGrid->cell(r, hTo)};
}

void TfrmFBI040::rgrGridDblClick() {
    // In search mode there is no row to open, so nothing happens.
    if (isSearchMode())
        return;
    OpenQuotationLines(this, currentQuotation());
}

void TfrmFBI040::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    if (grid == rgrGrid && key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        // Setting key to 0 swallows F1, so the base handler never sees it.
        key = 0;
        rgrGridDblClick();
        return;
    }
    TfrmFZI020::GridKeyDown(grid, key, modifiers);
}

void TfrmFBI040::BitBtn1Click() {
    if (isSearchMode())
        return;
    // currentQuotation refuses an unsaved row before anything is printed.
    PrintQuotation(currentQuotation().quotationNo);
}

void TfrmFBI040::bbtContractCopyClick() {
    if (isSearchMode())
        return;
    const QuotationRef ref = currentQuotation();
    const QString day = edt_Sale_Date->value();
    // The copy is filed under the screen's reference date, so a missing date and a malformed one
    // each get their own message.
    if (!isYmd(day)) {
        // The copy is filed under the reference date, which is given in
        // search mode.
        platform::ErrorBox(day.isEmpty() ? kNoReferenceDate : kDateFormat);
        // Going back to search mode lets the user type the date.
        bbtCancelClick();
        edt_Sale_Date->setFocus();
        app::silentAbort();
    }
    if (!platform::ConfirmYesNo(QStringLiteral("견적서를 복사하시겠습니까?")))
        return;
    db::Connection &conn = app::Db();
    // The same copy again after one that could not be told: that one is
    // read back first, never made a second time.
    const QString values = ref.quotationNo + QChar(0x1f) + day;
    // Saved: an earlier copy that could not be confirmed turned out to be stored, so success is
    // shown and the list is reloaded without calling the procedure again. Unknown: it still cannot
    // be told, so its text is shown and nothing is sent. NotSaved: a new copy is made below.
    switch (m_unsettledCopy.settle(conn, values)) {
    case db::CommitOutcome::Saved:
        platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
        bbtCancelClick();
        bbtSearchClick();
        return;
    case db::CommitOutcome::Unknown:
        platform::ErrorBox(m_unsettledCopy.sentence());
        return;
    case db::CommitOutcome::NotSaved:
        break;
    }
    {
        // Commit and rollback go through t only when it owns the transaction; otherwise they go
        // through the connection's own.
        db::Transaction t(conn, true);
        db::CommitCheck check;
        try {
            db::StoredProc p(conn, QStringLiteral("PR_FBI040MS_01"));
            p.setParam(QStringLiteral("aQUOTATION_NO"), ref.quotationNo);
            p.setParam(QStringLiteral("ASTANDARD_DATE"), day);
            p.setParam(QStringLiteral("aeditstatus"), QStringLiteral("4"));
            p.setParam(QStringLiteral("aU_EMP_NO"), app::Running().LoginEmpNo);
            p.setParam(QStringLiteral("aU_IP"), app::Running().LocalIp);
            p.exec();
            // The copy is a header under a number drawn by the call: no row
            // had it before. A COMMIT that may have written is read back.
            const QString copyNo = p.outputText(QStringLiteral("VQUOTATION_NO"));
            // The header row under the drawn number is read after the call, and checkStoredRows
            // turns it into the check that the commit is given.
            db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FB040MS WHERE QUOTATION_NO = :n"),
                                  .params = {{QStringLiteral("n"), copyNo}},
                                  .what = QStringLiteral("견적번호 %1의 복사본(견적번호 %2)").arg(ref.quotationNo, copyNo)};
            stored.takeAfter(conn);
            check = db::checkStoredRows(stored);
            if (t.ownsTransaction())
                t.commit(check);
            else
                conn.commit(check);
        } catch (const db::CommitOutcomeUnknown &e) {
            // It may be stored: never told failed. The list stays as it is
            // (the database is out of reach); the next copy of the same
            // quotation reads this one back first.
            m_unsettledCopy.keep(check, e.message(), values);
            platform::ErrorBox(e.message());
            return;
        } catch (const db::DbError &) {
            if (t.ownsTransaction())
                t.rollback();
            else if (conn.inTransaction())
                conn.rollback();
            platform::InfoBox(QStringLiteral("자료를 저장하지 못했습니다"));
        }
    }
    // Leaves edit mode and reloads, so a new copy appears with its number.
    bbtCancelClick();
    bbtSearchClick();
}

// ---------------------------------------------------------------- FBI041

QuotationDialog::QuotationDialog(const app::GridEditDecl &decl, const QString &name, const QString &caption,
                                 QWidget *parent)
    : app::TfrmFZI020(decl, parent), m_guard(rgrGrid) {
    // The search panel shows the quotation read-only: its number and the company and event names.
    setObjectName(name);
    setWindowTitle(caption);
    addSearchField(new QLabel(QStringLiteral("Quotation No")));
    edt_quotation = new platform::TwEdit;
    edt_quotation->setObjectName(QStringLiteral("edt_quotation"));
    edt_quotation->setReadOnly(true);
    edt_quotation->setFixedWidth(100);
    addSearchField(edt_quotation);
    wlbl_Company = quotationNameLabel("wlbl_Company", 160);
    addSearchField(wlbl_Company);
    wlbl_EventName = quotationNameLabel("wlbl_EventName", 160);
    addSearchField(wlbl_EventName);
    connect(rgrGrid, &platform::Grid::rowEnter, this, [this](int row) { m_guard.remember(row); });
}

// Only stores the values. They appear when FormShow calls showQuotation, so this must be called
// before the dialog is shown, as OpenQuotationLines does.
void QuotationDialog::setQuotation(const QuotationRef &ref) {
    QuotationNo = ref.quotationNo;
    CompanyName = ref.companyName;
    EventName = ref.eventName;
    DateFrom = ref.dateFrom;
    DateTo = ref.dateTo;
}

// Fills the search panel again from the stored fields. This is needed after a cancel, which clears
// the two labels.
void QuotationDialog::showQuotation() {
    edt_quotation->setText(QuotationNo);
    wlbl_Company->setText(CompanyName);
    wlbl_EventName->setText(EventName);
}

void QuotationDialog::FormShow() {
    TfrmFZI020::FormShow();
    // The quotation is displayed before the search that reads its lines.
    showQuotation();
    bbtSearchClick();
}

TfrmFBI041::TfrmFBI041(QWidget *parent)
    : QuotationDialog({.sql = kLinesSql, .columns = lineColumns(), .procName = QStringLiteral("PR_FBI040DT_01")},
                      QStringLiteral("frmFBI041"), QStringLiteral("견적서 세부내용 등록"), parent) {
    resize(1000, 560);
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
    // A new line starts with 0 in quantity and unit price.
    connect(rgrGrid, &platform::Grid::afterInsert, this, [this](int row) {
        // These two defaults are what GridAfterPost treats as "nothing entered".
        rgrGrid->setCell(row, lQty, QStringLiteral("0"));
        rgrGrid->setCell(row, lPrice, QStringLiteral("0"));
        // A refused first edit of the new row goes back to these defaults.
        m_guard.remember(row);
    });
}

void TfrmFBI041::bbtSearchClick() {
    // Lines belong to a saved header; the openers make sure of it.
    if (QuotationNo.isEmpty()) {
        platform::ErrorBox(kSaveFirst);
        app::silentAbort();
    }
    qryQuery().setParam(QStringLiteral("QUOTATION_NO"), QuotationNo);
    TfrmFZI020::bbtSearchClick();
    // A quotation without lines opens on a new blank line.
    if (rgrGrid->rowCount() == 0)
        bbtAddClick();
    m_guard.remember(rgrGrid->currentRow());
}

void TfrmFBI041::bbtSaveClick() {
    // Every saved line is stored under this dialog's quotation.
    prcProc().setParam(QStringLiteral("aQUOTATION_NO"), QuotationNo);
    TfrmFZI020::bbtSaveClick();
    // The new lines show their numbers and totals as stored.
    TfrmFZI020::bbtCancelClick();
    // The cancel cleared the company and event labels, so they are filled again before the search.
    showQuotation();
    bbtSearchClick();
}

void TfrmFBI041::bbtCloseClick() { TfrmFZI020::bbtCloseClick(); }

// Clears the two labels and the snapshot; showQuotation puts the labels back.
void TfrmFBI041::bbtCancelClick() {
    TfrmFZI020::bbtCancelClick();
    wlbl_Company->clear();
    wlbl_EventName->clear();
    m_guard.remember(-1);
}

// An inserted row is checked up to, but not including, its last column.
void TfrmFBI041::GridAfterPost(platform::Grid *grid, int row) {
    // A new line holding nothing but its defaults is no line.
    if (grid == rgrGrid && row >= 0 && row < rgrGrid->rowCount() &&
        rgrGrid->rowState(row) == platform::RowState::Inserted) {
        bool onlyDefaults = true;
        for (int c = 0; c < rgrGrid->columnCount() - 1; ++c) {
            const QString t = rgrGrid->cell(row, c);
            // A row holding only empty cells, or "0" in quantity or unit price, is dropped. A
            // quantity of "2", or any text in the other columns, keeps the row.
            onlyDefaults = onlyDefaults && (t.isEmpty() || ((c == lQty || c == lPrice) && t == QLatin1String("0")));
        }
        if (onlyDefaults) {
            // GridBeforeDelete runs first, so the row's removal is handled like a delete before it
            // is taken out of the grid.
            GridBeforeDelete(rgrGrid, row);
            rgrGrid->removeRow(row);
            return;
        }
    }
    TfrmFZI020::GridAfterPost(grid, row);
}

// Lists codes from ZX010MS head F0025 whose DETAIL is not blank, matching on code or name. A
// cancelled lookup returns an empty code and changes nothing.
void TfrmFBI041::pickOutletKind(int row) {
    QString code, name;
    app::OpenLookup(QStringLiteral("업장구분"),
                    app::TitledLookupSql({QStringLiteral("업장구분코드"), QStringLiteral("업장구분명")},
                                         {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                                         QStringLiteral("FROM ZX010MS WHERE HEAD = 'F0025' AND TRIM(DETAIL) <> '' "
                                                        "AND (DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    if (!code.isEmpty())
        rgrGrid->editCell(row, lKind, code);
}

// The row's current kind is passed as :param, so only menus with that ITEM1 are offered.
void TfrmFBI041::pickMenu(int row) {
    QString code, name;
    app::OpenLookup(QStringLiteral("세부메뉴"),
                    app::TitledLookupSql({QStringLiteral("세부메뉴"), QStringLiteral("상세내용")},
                                         {QStringLiteral("ITEM2 || ' ' || ITEM3"), QStringLiteral("ITEM5")},
                                         QStringLiteral("FROM ZX010MS WHERE HEAD = 'F0034' AND ITEM1 = :param "
                                                        "AND (ITEM2 || ' ' || ITEM3 LIKE :aParam OR ITEM5 LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name, rgrGrid->cell(row, lKind));
    if (code.isEmpty())
        return;
    // The picked code and name are joined with a space and cut to 20 characters for the menu
    // column and 100 for the detail, matching those columns' maximum lengths.
    const QString text = code + QLatin1Char(' ') + name;
    rgrGrid->editCell(row, lMenu, text.left(20));
    rgrGrid->editCell(row, lDetail, text.left(100));
}

// Opens the lookup of the current column. Other columns ignore the double click, as do search mode
// and a grid without rows.
void TfrmFBI041::rgrGridDblClick() {
    const int r = rgrGrid->currentRow();
    if (r < 0 || isSearchMode())
        return;
    if (rgrGrid->currentColumn() == lKind)
        pickOutletKind(r);
    else if (rgrGrid->currentColumn() == lMenu)
        pickMenu(r);
}

void TfrmFBI041::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    // F1 opens only the kind lookup; the menu lookup is reached only by double click.
    if (grid == rgrGrid && key == Qt::Key_F1 && modifiers == Qt::NoModifier && rgrGrid->currentColumn() == lKind) {
        key = 0;
        pickOutletKind(rgrGrid->currentRow());
        return;
    }
    TfrmFZI020::GridKeyDown(grid, key, modifiers);
}

// total = quantity × nights × unit price. An empty nights cell, or 0 nights, counts as 1. Quantity
// 3, nights 2 and price 50000 give 300000; with nights empty the same line gives 150000. An empty
// quantity or price leaves the total untouched.
void TfrmFBI041::computeTotal(int row) {
    const QString qty = rgrGrid->cell(row, lQty).trimmed(), nights = rgrGrid->cell(row, lNights).trimmed(),
                  price = rgrGrid->cell(row, lPrice).trimmed();
    if (qty.isEmpty() || price.isEmpty())
        return;
    bool okQ = false, okN = true, okP = false;
    const qint64 q = qty.toLongLong(&okQ);
    const qint64 n = nights.isEmpty() ? 1 : nights.toLongLong(&okN);
    const qint64 p = price.toLongLong(&okP);
    // Unreadable or negative numbers are reported here.
    if (!okQ || !okN || !okP || q < 0 || n < 0 || p < 0) {
        platform::ErrorBox(QStringLiteral("숫자를 확인하세요."));
        ErrFocus(rgrGrid, -1);
    }
    qint64 total = 0;
    // __builtin_mul_overflow reports whether a product leaves qint64, for either of the two
    // multiplications.
    if (__builtin_mul_overflow(q, n > 0 ? n : 1, &total) || __builtin_mul_overflow(total, p, &total)) {
        platform::ErrorBox(QStringLiteral("합계 금액이 범위를 벗어났습니다."));
        ErrFocus(rgrGrid, -1);
    }
    rgrGrid->editCell(row, lTotal, QString::number(total));
}

// Compares the yyyyMMdd strings, and an empty bound leaves that side open. For an event from
// "20060101" to "20060103", "20060104" is outside.
bool TfrmFBI041::insideEvent(const QString &day) const {
    return (DateFrom.isEmpty() || day >= DateFrom) && (DateTo.isEmpty() || day <= DateTo);
}

void TfrmFBI041::rgrGridValueChanged(platform::Grid *grid, int row, int column) {
    TfrmFZI020::rgrGridValueChanged(grid, row, column);
    // Skipped while a refused value is being written back, so the restore neither recomputes
    // anything nor gets refused again.
    if (grid != rgrGrid || m_guard.restoring())
        return;
    switch (column) {
    case lQty:
    case lNights:
    case lPrice:
        computeTotal(row);
        break;
    case lKind:
        if (!rgrGrid->cell(row, lKind).isEmpty()) {
            // The first line opens on today when the event holds it, else on
            // its first day; a later line on the date of the line above.
            QString day = app::TodayYmd();
            if (row > 0)
                day = rgrGrid->cell(row - 1, lDate);
            else if (!insideEvent(day))
                day = DateFrom;
            if (isYmd(day))
                rgrGrid->editCell(row, lDate, day);
        }
        break;
    case lDate: {
        // Format is checked first, then the event period.
        const QString day = rgrGrid->cell(row, lDate);
        if (!isYmd(day))
            m_guard.refuse(this, row, column, kDateFormat);
        if (!insideEvent(day))
            m_guard.refuse(this, row, column, kOutsideEvent);
        break;
    }
    default:
        break;
    }
    // accept runs last, so only values that passed reach the snapshot.
    m_guard.accept(row, column);
}

// ---------------------------------------------------------------- FBP041

TfrmFBP041::TfrmFBP041(const QString &quotationNo)
    : TfrmFZP010(nullptr, {.file = QStringLiteral("Quotation견적서.mrd"), .params = QStringLiteral("/rp [:aQuotationNo]")}),
      QuotationNo(quotationNo) {
    // The report file and its /rp parameter are given in the base declaration, and the quotation
    // number is bound to aQuotationNo for that parameter.
    setObjectName(QStringLiteral("frmFBP041"));
    setWindowTitle(QStringLiteral("견적서 출력"));
    resize(900, 640);
    setReportValue(QStringLiteral("aQuotationNo"), quotationNo);
}

} // namespace customers
