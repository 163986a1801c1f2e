/*
 * Drives the seminar-room board: five tabs, each with a board grid of rooms by days showing how
 * many entries a cell holds, above a detail grid listing that cell's entries. Searching builds
 * each board's day columns from the calendar and fills in the counts. Clicking a day cell loads
 * its entries, double-clicking it opens the booking dialog for a new entry, and double-clicking a
 * detail row opens that entry for a change. Saves and deletes go through the fas080 data
 * functions; each outcome is shown and the board cell is then recounted. The delete button works
 * only while a detail grid has the focus.
 */
#include "operations/fas080_seminar_board.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "operations/board_fields.h"
#include "operations/fas081_booking_dialogs.h"
#include "operations/fas083_group_block_dialogs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace operations {

namespace board_detail {
// Background of every day column.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
constexpr int kDayWidth = 80;
constexpr int kRowHeight = 25;
constexpr int kHeaderHeight = 22;

// The busy cursor while a save runs.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Drops the separator by position: "09:30" gives "0930", and whatever character sits in position 2
// is skipped.
QString hhmmOf(const QString &hhColonMm) {
    return hhColonMm.mid(0, 2) + hhColonMm.mid(3, 2);
}
// "0930" gives "09:30"; a value that is not four characters long gives an empty text.
QString colonOf(const QString &hhmm) {
    return hhmm.size() == 4 ? hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2) : QString();
}

QList<platform::GridColumn> detailColumns() {
    using namespace platform;
    // ShowCellEntries adds cells in this order and detailEntry reads them back by the D column
    // indexes, so all three must change together.
    QList<GridColumn> c = {
        cols::Text(QStringLiteral("MENU_CODE"), QStringLiteral("코드"), 80).withHidden(),
        cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("세미나실"), 120),
        cols::Text(QStringLiteral("START_DATE"), QStringLiteral("일자"), 80).withFormat(QStringLiteral("9999-99-99")),
        cols::Text(QStringLiteral("KEY_SEQ"), QStringLiteral("순번"), 40),
        cols::Text(QStringLiteral("START_TIME"), QStringLiteral("시작시간"), 60).withFormat(QStringLiteral("99:99")),
        cols::Text(QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60).withFormat(QStringLiteral("99:99")),
        cols::Text(QStringLiteral("STATUS"), QStringLiteral("자료상태"), 70),
        cols::Text(QStringLiteral("FACING_EMP_NO"), QStringLiteral("담당자ID"), 80).withHidden(),
        cols::Text(QStringLiteral("EMP_NAME"), QStringLiteral("담당자"), 70),
        cols::Text(QStringLiteral("REMARKS"), QStringLiteral("단체/연회명"), 220),
        cols::Text(QStringLiteral("THE_DATE"), QStringLiteral("최초블럭일시"), 130).withFormat(QStringLiteral("9999-99-99 99:99:99")),
        cols::Text(QStringLiteral("BLOCKDATE"), QStringLiteral("블럭제한일자"), 90).withFormat(QStringLiteral("9999-99-99")),
    };
    // Every detail column is read-only; entries change only through the dialogs.
    for (GridColumn &col : c)
        col.readOnly = true;
    return c;
}

} // namespace board_detail
using namespace board_detail;

TfrmFAS080::TfrmFAS080(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFAS080"));
    setWindowTitle(QStringLiteral("세미나실 현황판"));

    med_From_Date = newDateField("med_From_Date");
    med_To_Date = newDateField("med_To_Date");
    wlb_From_Yoil = new platform::TwLabel;
    wlb_From_Yoil->setObjectName(QStringLiteral("wlb_From_Yoil"));
    wlb_From_Yoil->setMinimumWidth(50);
    wlb_To_Yoil = new platform::TwLabel;
    wlb_To_Yoil->setObjectName(QStringLiteral("wlb_To_Yoil"));
    wlb_To_Yoil->setMinimumWidth(50);
    addSearchField(new QLabel(QStringLiteral("조회일자")));
    addSearchField(med_From_Date);
    addSearchField(wlb_From_Yoil);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(med_To_Date);
    addSearchField(wlb_To_Yoil, 1);
    // Each date field refreshes its own weekday label when editing finishes.
    for (platform::TwMaskEdit *e : {med_From_Date, med_To_Date}) {
        platform::TwLabel *label = e == med_From_Date ? wlb_From_Yoil : wlb_To_Yoil;
        connect(e, &QLineEdit::editingFinished, this,
                [this, e, label] { runHandler([e, label] { label->setText(app::WeekdayNameDb(e->value())); }); });
    }

    pgcBoard = new QTabWidget;
    pgcBoard->setObjectName(QStringLiteral("pgcBoard"));
    auto *mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(pgcBoard);
    // Five slots each, one per outlet of boardOutlets, filled by tab index.
    platform::Grid **boards[] = {&rgr_Belta, &rgr_Hanuel, &rgr_Etc, &rgr_Fields, &rgr_FB};
    platform::Grid **details[] = {&rgr_Belta_Sub, &rgr_Hanuel_Sub, &rgr_Etc_Sub, &rgr_Fields_Sub, &rgr_FB_Sub};
    const QList<fas080::BoardOutlet> &outlets = fas080::boardOutlets();
    for (int tab = 0; tab < outlets.size(); ++tab) {
        auto *split = new QSplitter(Qt::Vertical);
        auto *b = new platform::Grid;
        b->setObjectName(outlets[tab].boardName);
        b->setRowHeight(kRowHeight);
        b->setHeaderHeight(kHeaderHeight);
        auto *d = new platform::Grid;
        d->setObjectName(outlets[tab].detailName);
        platform::GridOptions opts = d->options();
        opts.rowSelect = true;
        d->setOptions(opts);
        d->setColumns(detailColumns());
        split->addWidget(b);
        split->addWidget(d);
        // The board takes three fifths of the height and the detail grid two.
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
        pgcBoard->addTab(split, outlets[tab].caption);
        *boards[tab] = b;
        *details[tab] = d;
        m_boards << b;
        m_details << d;
        // tab is captured by value, so each grid's handlers act on its own outlet.
        connect(b, &platform::Grid::cellClicked, this, [this, tab] { runHandler([this, tab] { ShowCellEntries(tab); }); });
        connect(b, &platform::Grid::cellDoubleClicked, this,
                [this, tab] { runHandler([this, tab] { NewBoardEntry(tab); }); });
        connect(d, &platform::Grid::cellDoubleClicked, this,
                [this, tab] { runHandler([this, tab] { EditBoardEntry(tab); }); });
        // The delete button follows the focus: off in a board, on in a detail grid.
        connect(b, &platform::Grid::focusEntered, this, [this] {
            m_detailFocused = false;
            applyModeRules();
        });
        connect(d, &platform::Grid::focusEntered, this, [this] {
            m_detailFocused = true;
            applyModeRules();
        });
    }

    // Entries are saved through dialogs, so the inherited save button is hidden.
    bbtSave->hide();
    bbt_Delete_Hotel = new QPushButton(QStringLiteral("삭제(F6)"));
    bbt_Delete_Hotel->setObjectName(QStringLiteral("bbt_Delete_Hotel"));
    Button1 = new QPushButton(QStringLiteral("현황판 조회"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("세미나실 그룹지정"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("세미나실 그룹삭제"));
    Button3->setObjectName(QStringLiteral("Button3"));
    insertButtonBefore(bbtCancel, Button1);
    insertButtonBefore(bbtCancel, Button2);
    insertButtonBefore(bbtCancel, Button3);
    insertButtonBefore(bbtCancel, bbt_Delete_Hotel);
    // Tied to m_detailFocused, which only the focus handlers and bbtCancelClick change.
    enableOnlyWhen(bbt_Delete_Hotel, [this] { return m_detailFocused; });
    bindButton(bbt_Delete_Hotel, [this] { bbt_Delete_HotelClick(); });
    // F6 works while the delete button could be clicked.
    addHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), QKeySequence(Qt::Key_F6),
              [this] { bbt_Delete_HotelClick(); });
    bindButton(Button1, [this] { Button1Click(); });
    bindButton(Button2, [this] { Button2Click(); });
    bindButton(Button3, [this] { Button3Click(); });
}

void TfrmFAS080::FormShow() {
    app::TfrmFZI010::FormShow();
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(app::TodayYmd());
    // The labels are set here to match the dates just written.
    wlb_From_Yoil->setText(app::WeekdayNameDb(med_From_Date->value()));
    wlb_To_Yoil->setText(app::WeekdayNameDb(med_To_Date->value()));
}

void TfrmFAS080::bbtSearchClick() {
    app::TfrmFZI010::bbtSearchClick();
    // Days are read once and shared by all five boards.
    m_days = fas080::boardDays(app::Db(), med_From_Date->value(), med_To_Date->value());
    const QList<fas080::BoardOutlet> &outlets = fas080::boardOutlets();
    for (int tab = 0; tab < outlets.size(); ++tab) {
        BuildDateColumns(m_boards[tab]);
        LoadRoomCounts(m_boards[tab], outlets[tab].upjangCode);
        // Old entries are cleared because the board they came from has been rebuilt.
        m_details[tab]->clearRows();
    }
    pgcBoard->setCurrentIndex(0);
}

void TfrmFAS080::BuildDateColumns(platform::Grid *grid) {
    grid->clearRows();
    QList<platform::GridColumn> columns = {
        platform::cols::Text(QStringLiteral("CODE"), QStringLiteral("코드"), 100).withHidden().withReadOnly(),
        platform::cols::Text(QStringLiteral("ROOM"), QStringLiteral("세미나실"), 100).withReadOnly(),
    };
    columns.reserve(2 + m_days.size());
    for (const fas080::BoardDay &day : m_days) {
        // The day's YYYYMMDD becomes the column's name, which cellDay returns and refreshCell
        // looks up.
        platform::GridColumn c = platform::cols::Text(day.ymd, day.title, kDayWidth);
        c.alignment = Qt::AlignCenter;
        c.color = kMoneyGreen;
        c.readOnly = true;
        columns << c;
    }
    grid->setColumns(columns);
    // The code and room columns stay in view while the days scroll.
    grid->setFrozenColumns(2);
}

void TfrmFAS080::LoadRoomCounts(platform::Grid *grid, const QString &upjangCode) {
    const QList<fas080::BoardRoom> rooms = fas080::boardRooms(app::Db(), upjangCode);
    QHash<QString, int> rowOf, columnOf;
    // Day i of the period is column i + 2, after the code and room columns, so the first day is
    // column 2.
    for (int i = 0; i < m_days.size(); ++i)
        columnOf.insert(m_days[i].ymd, i + 2);
    const int width = 2 + int(m_days.size());
    grid->beginLoad();
    for (const fas080::BoardRoom &room : rooms) {
        QStringList cells;
        cells.reserve(width);
        cells << room.code << room.name;
        for (int i = 2; i < width; ++i)
            cells << QString();
        // Rows are first added empty, and the index addRow returns is kept per room code so the
        // counts can be placed afterwards.
        rowOf.insert(room.code, grid->addRow(std::move(cells)));
    }
    grid->endLoad();
    for (const fas080::RoomCount &n : fas080::roomCounts(app::Db(), upjangCode, med_From_Date->value(),
                                                          med_To_Date->value())) {
        const auto r = rowOf.constFind(n.menuCode);
        const auto c = columnOf.constFind(n.ymd);
        // Counts for a room not in boardRooms, or for a day not in Fa_Caln, are dropped.
        if (r != rowOf.constEnd() && c != columnOf.constEnd())
            grid->setCell(*r, *c, QString::number(n.count));
    }
}

QString TfrmFAS080::cellDay(int tab) const {
    const platform::Grid *b = m_boards[tab];
    const int col = b->currentColumn();
    // Columns 0 and 1 hold no day, and having no current row also gives an empty result.
    if (col < 2 || col >= b->columnCount() || b->currentRow() < 0)
        return QString();
    return b->column(col).name;
}

void TfrmFAS080::ShowCellEntries(int tab) {
    platform::Grid *d = m_details[tab];
    // Cleared before the check, so a click outside a day column leaves the detail grid empty.
    d->clearRows();
    const QString day = cellDay(tab);
    if (day.isEmpty())
        return;
    const platform::Grid *b = m_boards[tab];
    // The room code comes from hidden column 0.
    const QString room = b->cell(b->currentRow(), 0);
    d->beginLoad();
    for (const fas080::BoardEntry &e :
         fas080::cellEntries(app::Db(), day, fas080::boardOutlets()[tab].upjangCode, room))
        d->addRow({e.menuCode, e.menuName, e.date, QString::number(e.seq), e.startTime, e.endTime,
                   fas080::statusText(e.status), e.facingEmpNo, e.facingEmpName, e.remarks, e.theDate, e.blockDate});
    d->endLoad();
}

void TfrmFAS080::refreshCell(int tab, const QString &day, const QString &menuCode) {
    platform::Grid *b = m_boards[tab];
    // Every row with this room code is updated, recounted through cellEntries.
    for (int r = 0; r < b->rowCount(); ++r) {
        if (b->cell(r, 0) != menuCode)
            continue;
        const int col = b->columnByName(day);
        if (col >= 0) {
            const int n = int(fas080::cellEntries(app::Db(), day, fas080::boardOutlets()[tab].upjangCode, menuCode).size());
            // Empty for zero, matching the blank cells of LoadRoomCounts.
            b->setCell(r, col, n > 0 ? QString::number(n) : QString());
        }
    }
    // The detail grid is reloaded only when the current cell is the one just changed.
    if (cellDay(tab) == day && b->cell(b->currentRow(), 0) == menuCode)
        ShowCellEntries(tab);
}

void TfrmFAS080::showOutcome(const fas080::SaveOutcome &outcome) {
    if (outcome.info)
        app::InfoBox(outcome.message);
    else
        app::ErrorBox(outcome.message);
}

void TfrmFAS080::NewBoardEntry(int tab) {
    const QString day = cellDay(tab);
    if (day.isEmpty())
        return;   // the code and room columns hold no day
    // Shows the cell's entries before the dialog opens.
    ShowCellEntries(tab);
    platform::Grid *b = m_boards[tab];
    const QString room = b->cell(b->currentRow(), 0);
    TfrmFAS081 dlg(this);
    dlg.med_From_Date->setValue(day);
    // The room name comes from column 1.
    dlg.wlbl_Member_Name->setText(b->cell(b->currentRow(), 1));
    fas080::BoardEntry e;
    e.date = day;
    e.upjangCode = fas080::boardOutlets()[tab].upjangCode;
    e.menuCode = room;
    saveThroughDialog(tab, e, dlg, true);
}

void TfrmFAS080::saveThroughDialog(int tab, const fas080::BoardEntry &e, TfrmFAS081 &dlg, bool isNew) {
    // A save the database failed, or could not tell, opens the dialog again
    // as typed: saved again, or left with Close.
    for (;;) {
        // Every pass starts from the same base entry e. Only keepTyped, set for a database fault
        // or an unknown COMMIT, loops back with the dialog still holding what was typed. Refusals
        // such as overlapping hours or a wrong password end the loop.
        if (dlg.exec() != QDialog::Accepted)
            return;
        const fas080::SaveOutcome outcome = saveFromDialog(e, dlg, isNew);
        showOutcome(outcome);
        // On success the count is refreshed, and so are the detail rows if they are showing this
        // cell.
        if (outcome.saved)
            refreshCell(tab, e.date, e.menuCode);
        if (!outcome.keepTyped)
            return;
    }
}

fas080::SaveOutcome TfrmFAS080::saveFromDialog(fas080::BoardEntry e, const TfrmFAS081 &dlg, bool isNew) {
    // A wrong password stores nothing, shows an error box and ends the dialog loop, since
    // keepTyped stays false.
    if (!dlg.PasswordOk) {
        fas080::SaveOutcome refused;
        refused.info = false;
        refused.message = QStringLiteral("비밀번호가 일치하지 않습니다\r\n계약건의 결재를 하실수 없습니다");
        return refused;
    }
    e.startTime = hhmmOf(dlg.StartTimeText);
    e.endTime = hhmmOf(dlg.EndTimeText);
    // Takes the first character of the trimmed status text: "2. 확 정" gives "2".
    e.status = dlg.StatusText.trimmed().left(1);
    e.facingEmpNo = dlg.EmpNo;
    e.remarks = dlg.RemarksText;
    e.blockDate = dlg.BlockDate;
    // The busy cursor lasts until the save returns.
    BusyCursor busy;
    return isNew ? fas080::saveNewEntry(app::Db(), e, app::Running().LoginEmpNo, app::Running().LocalIp)
                 : fas080::saveChangedEntry(app::Db(), e, app::Running().LoginEmpNo, app::Running().LocalIp);
}

fas080::BoardEntry TfrmFAS080::detailEntry(int tab, int row) const {
    const platform::Grid *d = m_details[tab];
    fas080::BoardEntry e;
    e.upjangCode = fas080::boardOutlets()[tab].upjangCode;
    e.menuCode = d->cell(row, DCode);
    e.menuName = d->cell(row, DRoom);
    e.date = d->cell(row, DDate);
    e.seq = d->cell(row, DSeq).toInt();
    e.startTime = d->cell(row, DStart);
    e.endTime = d->cell(row, DEnd);
    // Turns the shown status text back into its code: "1. 블 럭" gives "1".
    e.status = d->cell(row, DStatus).left(1);
    e.facingEmpNo = d->cell(row, DEmpNo);
    e.facingEmpName = d->cell(row, DEmpName);
    e.remarks = d->cell(row, DRemarks);
    e.theDate = d->cell(row, DTheDate);
    e.blockDate = d->cell(row, DBlockDate);
    return e;
}

void TfrmFAS080::EditBoardEntry(int tab) {
    const platform::Grid *d = m_details[tab];
    const int row = d->currentRow();
    if (row < 0 || row >= d->rowCount())
        return;
    fas080::BoardEntry e = detailEntry(tab, row);
    TfrmFAS081 dlg(this);
    dlg.med_From_Date->setValue(e.date);
    dlg.wlbl_Member_Name->setText(e.menuName);
    dlg.msk_Start_Time->setText(colonOf(e.startTime));
    dlg.msk_End_Time->setText(colonOf(e.endTime));
    // Codes 1 and 2 select items 0 and 1.
    dlg.cmb_Status->setCurrentIndex(e.status.toInt() - 1);
    dlg.edt_Remarks->setText(e.remarks);
    dlg.setEmpNo(e.facingEmpNo);
    // When the dialog reports Refused after taking the person in charge, the entry is not opened.
    if (dlg.Refused())
        return;
    dlg.wlbl_Emp_No->setText(e.facingEmpName);
    dlg.med_BlockDate->setValue(e.blockDate);
    saveThroughDialog(tab, e, dlg, false);
}

void TfrmFAS080::DeleteBoardEntry(int tab) {
    const platform::Grid *d = m_details[tab];
    const int row = d->currentRow();
    if (row < 0 || row >= d->rowCount())
        return;
    const fas080::BoardEntry e = detailEntry(tab, row);
    const fas080::StaffRights rights = fas080::staffRights(app::Db(), app::Running().LoginEmpNo);
    // Staff of kinds 000 and 005 may delete any entry; everyone else may delete only entries where
    // they are the person in charge.
    if (rights.kind != QLatin1String("000") && rights.kind != QLatin1String("005") &&
        e.facingEmpNo != app::Running().LoginEmpNo) {
        app::InfoBox(QStringLiteral("계약담당자와 사번이 다릅니다. 다시한번 확인하시기 바랍니다."));
        return;
    }
    TfrmFAS082 pass(this);
    if (pass.exec() != QDialog::Accepted)
        return;
    if (!pass.PasswordOk) {
        app::InfoBox(QStringLiteral("비밀번호가 맞지 않습니다."));
        return;
    }
    // Two or more rows with this key refuse the delete; zero or one go on to the stored procedure.
    if (fas080::entryKeyCount(app::Db(), e.date, e.upjangCode, e.menuCode, e.seq) >= 2) {
        app::InfoBox(QStringLiteral("삭제도중 문제가 생겼습니다. 판촉 사무실로 연락주세요"));
        return;
    }
    showOutcome(fas080::deleteEntry(app::Db(), e));
}

void TfrmFAS080::bbt_Delete_HotelClick() {
    app::guardButton(bbt_Delete_Hotel);
    DeleteBoardEntry(pgcBoard->currentIndex());
    // Whatever the delete did, the board is cleared and searched again, so every count and detail
    // grid is reloaded from the database.
    bbtCancelClick();
    bbtSearchClick();
}

void TfrmFAS080::bbtCancelClick() {
    app::TfrmFZI010::bbtCancelClick();
    for (platform::Grid *g : m_boards) {
        // The columns are removed too; the next search rebuilds them from the days.
        g->clearRows();
        g->setColumns({});
    }
    for (platform::Grid *g : m_details)
        g->clearRows();
    // After the reset no detail grid counts as focused, so the delete button goes off.
    m_detailFocused = false;
    applyModeRules();
}

void TfrmFAS080::Button1Click() {
    // Hands over to program FAS086 with no parameter.
    HandOverProgram(QStringLiteral("FAS086"), QString(), QStringLiteral("세미나실현황판 조회"));
}

void TfrmFAS080::Button2Click() {
    // Opens the group dialog modally; the board is not reloaded afterwards.
    TfrmFAS083 dialog(this);
    dialog.ShowModal();
}

void TfrmFAS080::Button3Click() {
    TfrmFAS087 dialog(this);
    dialog.ShowModal();
}

} // namespace operations
