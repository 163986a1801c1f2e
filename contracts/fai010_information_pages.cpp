// The information pages of the contract screen: "REVISE 정보" (the change
// history of the kind chosen in pgc_Sub), "결재정보", "계약서Reference" and
// "행사결과". Each list is read again every time its page is shown; nothing
// on these pages is written.
#include "contracts/fai010_screen.h"

#include "app/running_values.h"
#include "contracts/fai010_information.h"
#include "platform/grid/grid.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace contracts {

namespace fai010_info_pages_detail {

// The rows of a list into its grid, cell by cell in the query's order; an
// empty list leaves the grid empty.
void fillInfoGrid(platform::Grid *grid, const QList<QStringList> &rows) {
    grid->clearRows();
    grid->beginLoad();
    for (const QStringList &row : rows)
        grid->addRow(row);
    grid->endLoad();
}

} // namespace fai010_info_pages_detail

void TfrmFAI010::loadInformationPage(int index) {
    using fai010_info_pages_detail::fillInfoGrid;
    QWidget *page = pgc_Master->widget(index);
    if (!page)
        return;
    const QString eventNo = shownEventNo();
    if (page == pgc_Sub)
        pgc_SubChange(pgc_Sub->currentIndex());
    else if (page == rgr_Approval)
        fillInfoGrid(rgr_Approval, fai010::loadApprovals(app::Db(), eventNo));
    else if (page->isAncestorOf(rgr_reference))
        fillInfoGrid(rgr_reference, fai010::loadReferenceLines(app::Db(), eventNo));
    else if (page->isAncestorOf(rgr_eventorder))
        fillInfoGrid(rgr_eventorder, fai010::loadEventResults(app::Db(), eventNo));
}

void TfrmFAI010::pgc_SubChange(int index) {
    if (index < 0 || index >= fai010::kLineKindCount)
        return;
    const auto kind = fai010::LineKind(index);
    {
        // The line pages follow to the same kind; its editor is not
        // prepared and the Save button keeps its state.
        const QSignalBlocker block(pgc_Main);
        pgc_Main->setCurrentIndex(index + 1);
    }
    fai010_info_pages_detail::fillInfoGrid(historyGrids[index],
                                           fai010::loadLineHistory(app::Db(), kind, shownEventNo()));
}

} // namespace contracts
