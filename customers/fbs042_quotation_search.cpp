/*
 * Lists quotations whose event period lies within two dates, for one staff member or for all, and
 * opens a quotation's header dialog, its lines or its print from the current row. TfrmFBS042
 * checks both dates, binds them with the staff number into kListSql, and reads the chosen row by
 * ListColumn positions into a QuotationRef. TfrmFBS043 loads one header by QuotationNo and checks
 * each row's period as cells change and again before saving through PR_FBI040MS_01. It then
 * cancels and searches again so the grid shows what was stored. Both enums index cells directly,
 * so they must match the column order of their grids.
 */
#include "customers/fbs042_quotation_search.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace customers {

namespace fbs042_detail {

namespace cols = platform::cols;

// FBS042's columns, in the order of its query.
enum ListColumn { sStaff, sNo, sStandard, sCompany, sEvent, sFrom, sTo, sPersons, sGuest, sConfirm, sTotal };
// FBS043's columns, in the order of its query.
enum DialogColumn { dNo, dEmp, dCompany, dEvent, dFrom, dTo };

// The staff member's name is the member name of the staff number, or the
// staff register's name where the member master holds none.
const QString kListSql = QStringLiteral(
    "SELECT COALESCE(M.MEMBER_NAME, (SELECT MIN(S.SALES_EMP_NAME) FROM AD010MS S WHERE S.SALES_EMP_NO = A.EMP_NO)) "
    "AS EMP_NAME, A.QUOTATION_NO, A.STANDARD_DATE, A.COMPANY_NAME, A.EVENT_NAME, A.SALE_DATE_FROM, A.SALE_DATE_TO, "
    "A.SALE_INWON, A.GUEST_NAME, A.CONFIRM_YN, "
    "COALESCE((SELECT SUM(D.TOT_AMT) FROM FB040DT D WHERE D.QUOTATION_NO = A.QUOTATION_NO), 0) AS TOT_AMT "
    "FROM FB040MS A LEFT JOIN BA040MS M ON M.MEMBER_NO = A.EMP_NO "
    "WHERE (:EMP_NO IS NULL OR A.EMP_NO = :EMP_NO) AND A.SALE_DATE_FROM >= :DATE_FROM "
    "AND A.SALE_DATE_FROM <= :DATE_TO AND A.SALE_DATE_TO <= :DATE_TO "
    "ORDER BY A.SALE_DATE_FROM, A.QUOTATION_NO");

// One quotation header by its number; the protected contact columns come back readable under their
// own names. The first six columns must follow DialogColumn.
const QString kDialogSql = QStringLiteral(
    "SELECT QUOTATION_NO, EMP_NO, COMPANY_NAME, EVENT_NAME, SALE_DATE_FROM, SALE_DATE_TO, SALE_INWON, GUEST_NAME, "
    "FN_ZA010MS_04(HANDPHONE) AS HANDPHONE, FN_ZA010MS_04(GUEST_TEL) AS GUEST_TEL, GUEST_FAX, "
    "FN_ZA010MS_04(GUEST_EMAIL) AS GUEST_EMAIL, DETAIL_CONTENTS, CONFIRM_YN, STANDARD_DATE FROM FB040MS "
    "WHERE QUOTATION_NO = :QUOTATION_NO");

// The order must match ListColumn and kListSql, because current() reads cells by those positions.
// The period filter keeps a quotation only if it starts within the range and ends by DATE_TO. For
// example, with the range 20060101 to 20060131, a quotation running 20060130 to 20060202 is left
// out. TOT_AMT is the sum of the quotation's FB040DT lines, or 0 when it has none.
QList<platform::GridColumn> listColumns() {
    return {cols::Text(QStringLiteral("EMP_NAME"), QStringLiteral("직원명"), 70),
            cols::Text(QStringLiteral("QUOTATION_NO"), QStringLiteral("Quotation#"), 90),
            cols::Date(QStringLiteral("STANDARD_DATE"), QStringLiteral("기준일자"), 85),
            cols::Text(QStringLiteral("COMPANY_NAME"), QStringLiteral("단체명"), 130),
            cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 130),
            cols::Date(QStringLiteral("SALE_DATE_FROM"), QStringLiteral("시작일자"), 85),
            cols::Date(QStringLiteral("SALE_DATE_TO"), QStringLiteral("종료일자"), 85),
            cols::Money(QStringLiteral("SALE_INWON"), QStringLiteral("인원"), 50),
            cols::Text(QStringLiteral("GUEST_NAME"), QStringLiteral("고객"), 70),
            cols::Text(QStringLiteral("CONFIRM_YN"), QStringLiteral("Y/N"), 35).withAlign(Qt::AlignCenter),
            cols::Money(QStringLiteral("TOT_AMT"), QStringLiteral("견적총금액"), 110)};
}

// The order must match DialogColumn, since the dialog reads number, company, event and period
// cells by those positions.
QList<platform::GridColumn> dialogColumns() {
    platform::GridColumn persons = cols::Money(QStringLiteral("SALE_INWON"), QStringLiteral("PAX"), 50);
    // The head count gets its own data width of 4.
    persons.dataWidth = 4;
    return {cols::Text(QStringLiteral("QUOTATION_NO"), QStringLiteral("Quotation No"), 90).withHidden().withReadOnly(),
            cols::Text(QStringLiteral("EMP_NO"), QStringLiteral("EMP_NO"), 90).withHidden().withReadOnly(),
            cols::Text(QStringLiteral("COMPANY_NAME"), QStringLiteral("Company Name"), 130).withHidden().withMaxLength(30),
            cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("Function Name (행사명)"), 130).withHidden().withMaxLength(30),
            cols::Date(QStringLiteral("SALE_DATE_FROM"), QStringLiteral("Date From"), 90),
            cols::Date(QStringLiteral("SALE_DATE_TO"), QStringLiteral("Date To"), 90),
            persons,
            cols::Text(QStringLiteral("GUEST_NAME"), QStringLiteral("Guest Name"), 80).withMaxLength(20),
            cols::Text(QStringLiteral("HANDPHONE"), QStringLiteral("HANDPHONE"), 100).withMaxLength(20),
            cols::Text(QStringLiteral("GUEST_TEL"), QStringLiteral("TEL"), 100).withMaxLength(20),
            cols::Text(QStringLiteral("GUEST_FAX"), QStringLiteral("FAX"), 100).withMaxLength(15),
            cols::Text(QStringLiteral("GUEST_EMAIL"), QStringLiteral("E-MAIL"), 140).withMaxLength(30),
            cols::Text(QStringLiteral("DETAIL_CONTENTS"), QStringLiteral("Detail Contents"), 220).withMaxLength(200),
            cols::Check(QStringLiteral("CONFIRM_YN"), QStringLiteral("Y/N"), 40),
            cols::Text(QStringLiteral("STANDARD_DATE"), QStringLiteral("STANDARD_DATE"), 80).withHidden()};
}

platform::TwMaskEdit *dateField(const char *name) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    e->setFixedWidth(90);
    return e;
}

} // namespace fbs042_detail

using namespace fbs042_detail;

// ---------------------------------------------------------------- FBS042

TfrmFBS042::TfrmFBS042(QWidget *parent)
    : app::TfrmFZI020({.sql = kListSql, .columns = listColumns(), .procName = QString()}, parent) {
    setObjectName(QStringLiteral("frmFBS042"));
    setWindowTitle(QStringLiteral("견적서 조회"));

    addSearchField(new QLabel(QStringLiteral("* 행사예정일자")));
    edt_Sale_Date_From = dateField("edt_Sale_Date_From");
    addSearchField(edt_Sale_Date_From);
    addSearchField(new QLabel(QStringLiteral("~")));
    edt_Sale_Date_To = dateField("edt_Sale_Date_To");
    addSearchField(edt_Sale_Date_To);
    bindEditField(edt_Sale_Date_From);
    bindEditField(edt_Sale_Date_To);
    addSearchField(new QLabel(QStringLiteral("Staff Number")));
    addStaffFields(this, edt_Emp_No, bbt_Emp_No, wlbl_Emp_No);

    offerSearchOnly({bbtSave});
    BitBtn1 = quotationButton("BitBtn1", QStringLiteral("Print"));
    bbtEstimate = quotationButton("bbtEstimate", QStringLiteral("견적세부내용 등록"));
    insertButtonBefore(bbtCancel, BitBtn1);
    insertButtonBefore(bbtCancel, bbtEstimate);
    bindButton(BitBtn1, [this] { BitBtn1Click(); });
    bindButton(bbtEstimate, [this] { bbtEstimateClick(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
}

QString TfrmFBS042::SearchSql() { return kListSql; }

void TfrmFBS042::FormShow() {
    TfrmFZI020::FormShow();
    edt_Sale_Date_From->setValue(app::TodayYmd());
    edt_Sale_Date_To->setValue(app::TodayYmd());
}

void TfrmFBS042::bbtSearchClick() {
    for (platform::TwMaskEdit *e : {edt_Sale_Date_From, edt_Sale_Date_To}) {
        const QString d = e->value();
        // value() must be exactly eight characters forming a real yyyyMMdd date. For example,
        // 20060231 fails the QDate check, and a half-typed field fails the length check.
        if (d.size() != 8 || !QDate::fromString(d, QStringLiteral("yyyyMMdd")).isValid()) {
            platform::ErrorBox(QStringLiteral("행사예정일자 포맷이 맞지 않습니다.\r\n20060101형식으로 입력하세요"));
            e->setFocus();
            // Focus goes to the bad field first. silentAbort is relied on to end the handler here,
            // as nothing below checks the dates again.
            app::silentAbort();
        }
    }
    db::Query &q = qryQuery();
    // The trimmed staff number goes to :EMP_NO; the statement's IS NULL branch is the one that
    // lists all staff.
    q.setParam(QStringLiteral("EMP_NO"), edt_Emp_No->text().trimmed());
    q.setParam(QStringLiteral("DATE_FROM"), edt_Sale_Date_From->value());
    q.setParam(QStringLiteral("DATE_TO"), edt_Sale_Date_To->value());
    TfrmFZI020::bbtSearchClick();
}

// No quotation in search mode, with no current row, or where the row's number cell is empty.
bool TfrmFBS042::current(QuotationRef &ref) const {
    const int r = rgrGrid->currentRow();
    if (isSearchMode() || r < 0 || rgrGrid->cell(r, sNo).isEmpty())
        return false;
    ref = {rgrGrid->cell(r, sNo), rgrGrid->cell(r, sCompany), rgrGrid->cell(r, sEvent), rgrGrid->cell(r, sFrom),
           rgrGrid->cell(r, sTo)};
    return true;
}

void TfrmFBS042::BitBtn1Click() {
    QuotationRef ref;
    if (current(ref))
        PrintQuotation(ref.quotationNo);
}

void TfrmFBS042::bbtEstimateClick() {
    QuotationRef ref;
    if (current(ref))
        OpenQuotationLines(this, ref);
}

void TfrmFBS042::rgrGridDblClick() {
    QuotationRef ref;
    if (!current(ref))
        return;
    // The dialog lives on the stack, so it is modal and destroyed when ShowModal returns.
    TfrmFBS043 dialog(this);
    dialog.setQuotation(ref);
    dialog.ShowModal();
}

// ---------------------------------------------------------------- FBS043

TfrmFBS043::TfrmFBS043(QWidget *parent)
    : QuotationDialog({.sql = kDialogSql, .columns = dialogColumns(), .procName = QStringLiteral("PR_FBI040MS_01")},
                      QStringLiteral("frmFBS043"), QStringLiteral("견적서 등록"), parent) {
    resize(1000, 360);
    auto *hint = new QLabel(QStringLiteral("일자는 20070101 형태로 입력하시기 바랍니다."));
    hint->setObjectName(QStringLiteral("lblHint"));
    addLeftButton(hint);

    bbtRegist = quotationButton("bbtRegist", QStringLiteral("Regist"));
    BitBtn1 = quotationButton("BitBtn1", QStringLiteral("Print"));
    insertButtonBefore(bbtAdd, bbtRegist);
    insertButtonBefore(bbtAdd, BitBtn1);
    offerChangesOnly({bbtRegist, BitBtn1});
    bindButton(BitBtn1, [this] { BitBtn1Click(); });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
}

void TfrmFBS043::bbtSearchClick() {
    // QuotationNo must be set before the search, as it is the statement's only parameter.
    qryQuery().setParam(QStringLiteral("QUOTATION_NO"), QuotationNo);
    TfrmFZI020::bbtSearchClick();
    // The guard remembers the current row of the fresh result, which later change checks compare
    // against.
    m_guard.remember(rgrGrid->currentRow());
}

void TfrmFBS043::rgrGridValueChanged(platform::Grid *grid, int row, int column) {
    TfrmFZI020::rgrGridValueChanged(grid, row, column);
    if (grid != rgrGrid)
        return;
    // The base handler runs first. Only the header grid is checked: the period check of the
    // changed row and column against the From and To columns, then accept.
    m_guard.checkPeriod(this, row, column, dFrom, dTo);
    m_guard.accept(row, column);
}

void TfrmFBS043::bbtSaveClick() {
    // Posting first commits the cell being edited, so the check below sees its value.
    rgrGrid->post();
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        // Every row's period is checked before anything is saved. On a problem the cursor moves to
        // that row's From cell, shows the message and calls ErrFocus, which is relied on to stop
        // the save.
        const QString problem = quotationPeriodProblem(rgrGrid->cell(r, dFrom), rgrGrid->cell(r, dTo));
        if (!problem.isEmpty()) {
            rgrGrid->setCurrentCell(r, dFrom);
            platform::ErrorBox(problem);
            ErrFocus(rgrGrid, -1);
        }
    }
    prcProc().setParam(QStringLiteral("aQUOTATION_NO"), QuotationNo);
    TfrmFZI020::bbtSaveClick();
    // After saving, the edit state is cancelled and the header reloaded so the grid shows what the
    // procedure stored.
    TfrmFZI020::bbtCancelClick();
    bbtSearchClick();
}

void TfrmFBS043::rgrGridDblClick() {
    const int r = rgrGrid->currentRow();
    // Does nothing in search mode, without a row, or on a row with no quotation number.
    if (isSearchMode() || r < 0 || rgrGrid->cell(r, dNo).isEmpty())
        return;
    OpenQuotationLines(this, {rgrGrid->cell(r, dNo), rgrGrid->cell(r, dCompany), rgrGrid->cell(r, dEvent),
                              rgrGrid->cell(r, dFrom), rgrGrid->cell(r, dTo)});
}

void TfrmFBS043::GridKeyDown(platform::Grid *grid, int &key, Qt::KeyboardModifiers modifiers) {
    if (grid == rgrGrid && key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        // F1 without modifiers opens the lines. The key is cleared and the base handler skipped,
        // so the grid does not also handle it.
        key = 0;
        rgrGridDblClick();
        return;
    }
    TfrmFZI020::GridKeyDown(grid, key, modifiers);
}

void TfrmFBS043::BitBtn1Click() {
    // Prints only once a quotation number is set.
    if (!QuotationNo.isEmpty())
        PrintQuotation(QuotationNo);
}

} // namespace customers
