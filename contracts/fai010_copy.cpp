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

// A line copy of a line: the fields from "사용" up to the kind's last copied
// one ("판매금액"; seminar: "인원수"), numbered as an appended line, never
// with a stored line's number, and marked new for the outlets.
fai010::LineRecord lineCopy(const fai010::LineRecord &source, int seq) {
    fai010::LineRecord copy(source.kind());
    const app::LineKindSpec &spec = source.spec();
    for (int c = spec.columnOf("STATUS_CODE"); c <= spec.lastCopiedCell; ++c)
        copy.setAt(c, source.at(c));
    copy.setSeq(QString::number(seq));
    copy.setRevise(fai010::kReviseNew);
    return copy;
}

// A line of a contract copy: nothing the copied contract's outlets
// answered, none of its reservations, and new for the outlets.
fai010::LineRecord lineOfContractCopy(fai010::LineRecord line) {
    for (const char *field : line.spec().copyClearedColumns)
        line.setField(field, QString());
    line.setAnswer(QString());
    line.setAnsweredBy(QString());
    line.setRevise(fai010::kReviseNew);
    return line;
}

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
    const int seq = fai010::nextLineSeqAfter(app::Db(), kind, shownEventNo(), lineRecords(kind));
    g->addRow(lineCopy(lineRecord(kind, row), seq).toRow());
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
    // The source is no longer open on this screen, nor a new contract's
    // save that could not tell.
    releaseMark(shownEventNo());
    forgetUnknownSave();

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
            const fai010::LineRecord before = lineRecord(kind, r);
            const QStringList after = lineOfContractCopy(before).toRow();
            // Only the cells the copy changes are written.
            const QStringList was = before.toRow();
            for (int c = 0; c < after.size(); ++c)
                if (after.at(c) != was.at(c))
                    g->setCell(r, c, after.at(c));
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
