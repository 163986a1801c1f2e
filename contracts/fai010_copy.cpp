// "계약복사" and the "복사" buttons under the line grids of the banquet
// contract screen. Neither writes to the database: the contract copy turns
// the shown contract into a new, never stored one (the save draws its number
// and inserts it), and a line copy is an appended line like one of "추가(F7)".
#include "contracts/fai010_screen.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "contracts/fai010_banner.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_revision.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace contracts {

using fai010::LineKind;
using platform::Grid;

namespace fai010_copy_detail {

// A line copy takes the columns from "사용" up to "판매금액" (seminar: "인원수").
int lastCopiedColumn(LineKind kind) { return fai010::lineKindSpec(kind).lastCopiedCell; }

// "업장확인" and "확인자" (the cell after it).
int outletAnswerColumn(LineKind kind) { return fai010::lineKindSpec(kind).confirmCell; }
int answeredByColumn(LineKind kind) { return fai010::lineKindSpec(kind).confirmCell + 1; }

} // namespace fai010_copy_detail

using namespace fai010_copy_detail;

void TfrmFAI010::connectCopyButtons() {
    for (LineKind kind : fai010::lineKinds())
        bindButton(copyButtons[int(kind)], [this, kind] { bbt_Copy_HotelClick(kind); });
    bindButton(BitBtn1, [this] { BitBtn1Click(); });
}

void TfrmFAI010::bbt_Copy_HotelClick(LineKind kind) {
    Grid *g = lineGrid(kind);
    // What is being typed belongs to the line it was typed for.
    commitFocusedField(int(kind));
    const int row = g->currentRow();
    if (g->rowCount() == 0 || row < 0)
        return;
    const QStringList source = g->rowCells(row);
    QStringList cells;
    QList<QStringList> rows;
    for (int r = 0; r < g->rowCount(); ++r)
        rows << g->rowCells(r);
    for (int c = 0; c < g->columnCount(); ++c)
        cells << QString();
    for (int c = fai010::col::Use; c <= lastCopiedColumn(kind); ++c)
        cells[c] = source.value(c);
    // A new line of the contract: numbered as an appended one, never with a
    // stored line's number, and marked new for the outlets.
    cells[fai010::col::Seq] = QString::number(fai010::nextLineSeq(app::Db(), kind, shownEventNo(), rows));
    cells[fai010::reviseColumn(kind)] = fai010::kReviseNew;
    g->addRow(cells);
    // The current line and the edit panel stay as they are.
    if (g->currentRow() != row)
        g->setCurrentRow(row);
    ContractTotal();
}

void TfrmFAI010::BitBtn1Click() {
    app::guardButton(BitBtn1);
    if (isSearchMode() || m_finished)
        return;
    if (!platform::ConfirmYesNo(QStringLiteral("계약복사를 하시겠습니까?\r\n"
                                               "내용수정후 저장버튼을 누르시면 신규연회번호로 저장됩니다.")))
        return;
    commitFocusedField();
    // The number shown is a proposal: the save draws the new contract's own
    // number in its transaction.
    const QString proposal = app::NextEventNo(app::Db());
    // The source is no longer open on this screen.
    releaseMark(shownEventNo());

    wedt_Event_No->setText(proposal);
    m_loadedVersion = 0;   // never stored: the save inserts it
    msk_Accept_Date->setValue(app::TodayYmd());
    for (platform::TwMaskEdit *date :
         {msk_Confirm_Date, msk_Change_Date, msk_Cancel_Date, msk_Confirm_Date_Back, msk_Cancel_Date_Back})
        date->setValue(QString());
    edt_Save_Cnt->setText(QStringLiteral("1"));
    // Nothing the old contract earned: no approver, no intermediate or
    // marketing sign-off, no deposit, no REVISE text it was loaded with.
    for (platform::TwEdit *e : {PassWord, Confirm_Remarks, wedt_mid_confirm_no, wedt_mid_confirm_date,
                                edt_Market_Confirm_Emp})
        e->clear();
    edt_Pre_Accept_Amt->setValue(0);
    mem_Remarks_1->clear();
    m_loadedConfirmDate.clear();

    for (LineKind kind : fai010::lineKinds()) {
        Grid *g = lineGrid(kind);
        for (int r = 0; r < g->rowCount(); ++r) {
            for (const char *column : fai010::lineKindSpec(kind).copyClearedColumns)
                g->setCell(r, fai010::lineKindSpec(kind).columnOf(column), QString());
            g->setCell(r, outletAnswerColumn(kind), QString());
            g->setCell(r, answeredByColumn(kind), QString());
            g->setCell(r, fai010::reviseColumn(kind), fai010::kReviseNew);
        }
    }
    // Every line is an unsaved line of the new contract, and the copy itself
    // is what an untouched line keeps.
    keepLoadedLines();
    for (QSet<int> &seqs : m_storedSeqs)
        seqs.clear();
    rgr_Approval->clearRows();
    for (Grid *g : historyGrids)
        g->clearRows();
    pgc_MainChange(pgc_Main->currentIndex());
    showBannerAfterSearch();
}

} // namespace contracts
