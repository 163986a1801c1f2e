/*
 * Moves whole sales bills from a searched source banquet onto a chosen target banquet. A search
 * lists the source's bills, one row per bill with its lines summed, in rgr_From_Sale. Loading the
 * target fills its panel and rgr_To_Sale with the target's own bills. "매출조정" copies the current
 * source row into the target grid and keeps the source event number in it, which is what marks the
 * row as moved and draws it red. Save sends those rows through saveMoves in one transaction, after
 * targetStands and the settlement questions pass. m_target, m_sourceEvent and m_sourceClosed link
 * search, target loading, move and save, and Cancel resets all three.
 */
#include "settlement/fdi030_sales_adjustment.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/bill_rows_check.h"
#include "settlement/event_refusal.h"
#include "settlement/settlement_figures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace settlement {

namespace fdi030_detail {

namespace cols = platform::cols;

// Messages for ErrorBox, shown by targetStands and bbtSaveClick when a move or save is refused or
// there is nothing to send.
const QString kChooseTarget = QStringLiteral("매출조정할 연회번호를 선택해 주세요");
const QString kNoGroup = QStringLiteral("단체번호가 없는 연회로는 매출조정할 수 없습니다.");
const QString kNothingMoved = QStringLiteral("변경된 자료가 없습니다.");
// A closed event's settlement stands: no bill moves off or onto it.
QString closedRefusal(const QString &eventNo) {
    return QStringLiteral("마감된 연회의 매출은 조정할 수 없습니다: %1").arg(eventNo);
}

// True only when the event row exists and its FINISH_DATE is not blank. A number with no row
// counts as open.
bool eventClosed(const QString &eventNo) {
    db::Query q(app::Db(), QStringLiteral("SELECT FINISH_DATE FROM FA010MS WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    return !q.eof() && !q.str(QStringLiteral("FINISH_DATE")).trimmed().isEmpty();
}

// The question before sales move off an event that has taken settlement
// payments: the settlement would stay, the sales it paid for would go.
QString askMoveOffPaid(const QString &eventNo, qint64 received) {
    return QStringLiteral("연회 %1 에 정산 입금액 %2원이 있습니다.\r\n매출을 다른 연회로 옮기시겠습니까?")
        .arg(eventNo, platform::formatThousands(received));
}

// The settlement received by an event changed since the clerk was asked.
struct ReceivedChanged {
    QString eventNo;
    qint64 received = 0;
};

// Builds one of the two bill grids, which share one layout. The column order must match the Column
// enum in the header (ColEvent through ColAmt), because every cell is read by those indexes. The
// footer sums the amounts of the rows shown, and row selection makes currentRow the bill that
// Adjust moves.
platform::Grid *billGrid(const char *name) {
    auto *g = new platform::Grid;
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns({cols::Text("EVENT_NO", "연회번호").withHidden(), cols::Date("SALE_DATE", "매출일자", 90),
                   cols::Text("UPJANG_CODE", "영업장코드").withHidden(), cols::Text("UPJANG_NAME", "영업장", 140),
                   cols::Text("POS_NO", "포스번호", 70), cols::Integer("BILL_NO", "Bill 번호", 80),
                   cols::Money("SALE_AMT", "금액", 110, platform::FooterKind::Sum)});
    g->setFooterVisible(true);
    platform::GridOptions o = g->options();
    o.rowSelect = true;
    g->setOptions(o);
    return g;
}

// A bordered label with a minimum width, used for the target panel's read-only values.
platform::TwLabel *box(int width) {
    auto *l = new platform::TwLabel;
    l->setLineBorder(true);
    l->setMinimumWidth(width);
    return l;
}

// The bills of an event, optionally of one sale date and outlet and within
// amount bounds (0: no bound).
void loadBills(platform::Grid *g, const QString &eventNo, const QString &saleDate = QString(),
               const QString &upjang = QString(), qint64 amtFrom = 0, qint64 amtTo = 0) {
    // The query returns one row per bill: FA040MS lines are grouped by event, date, outlet, POS
    // and bill, and SALE_AMT is summed, so a move always carries a whole bill. The date and outlet
    // conditions apply only when their parameter is not NULL. The LEFT JOIN keeps a bill whose
    // outlet has no JA010MS row, with a blank name.
    QString sql = QStringLiteral(
        "SELECT A.EVENT_NO, A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME, A.POS_NO, A.BILL_NO, "
        "CAST(SUM(A.SALE_AMT) AS BIGINT) AS SALE_AMT FROM FA040MS A "
        "LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE WHERE A.EVENT_NO = :aEventNo "
        "AND (:aSaleDate IS NULL OR A.SALE_DATE = :aSaleDate) AND (:aUpjang IS NULL OR A.UPJANG_CODE = :aUpjang) "
        "GROUP BY A.EVENT_NO, A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME, A.POS_NO, A.BILL_NO");
    // The bounds filter the summed bill amount, not single lines, and each is added only when
    // positive. For example, from 10000 and to 0 keeps every bill of 10000 or more. A bound of 0
    // or less is never bound as a parameter either.
    QStringList having;
    if (amtFrom > 0)
        having << QStringLiteral("SUM(A.SALE_AMT) >= :aAmtFrom");
    if (amtTo > 0)
        having << QStringLiteral("SUM(A.SALE_AMT) <= :aAmtTo");
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO");
    db::Query q(app::Db(), sql);
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.setParam(QStringLiteral("aSaleDate"), saleDate);
    q.setParam(QStringLiteral("aUpjang"), upjang);
    if (amtFrom > 0)
        q.setParam(QStringLiteral("aAmtFrom"), amtFrom);
    if (amtTo > 0)
        q.setParam(QStringLiteral("aAmtTo"), amtTo);
    // The grid is cleared before loading and the footers are recomputed afterwards, so the sum
    // always matches the rows shown.
    g->clearRows();
    g->beginLoad();
    for (q.open(); !q.eof(); q.next())
        g->addRow({q.str(QStringLiteral("EVENT_NO")), q.str(QStringLiteral("SALE_DATE")),
                   q.str(QStringLiteral("UPJANG_CODE")), q.str(QStringLiteral("UPJANG_NAME")),
                   q.str(QStringLiteral("POS_NO")), q.str(QStringLiteral("BILL_NO")),
                   q.str(QStringLiteral("SALE_AMT"))});
    g->endLoad();
    g->calcFooters();
}

// A title row selected from DUAL with ORD 0 sorts ahead of the active outlets. The outlets are
// matched by code or name against :aParam and ordered by code.
QString upjangLookupSql() {
    return QStringLiteral(
        "SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL UNION ALL "
        "SELECT 1 AS ORD, UPJANG_CODE AS C0, UPJANG_NAME AS C1 FROM JA010MS WHERE USE_YN = 'Y' "
        "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0");
}

} // namespace fdi030_detail

using namespace fdi030_detail;

TfrmFDI030::TfrmFDI030(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFDI030"));
    setWindowTitle(QStringLiteral("매출조정"));

    wedt_Event_No_From = inquiry::makeEventField(QStringLiteral("wedt_Event_No_From"), QStringLiteral("bbt_Event_No_From"));
    bindButton(wedt_Event_No_From.button, [this] { inquiry::lookupEvent(wedt_Event_No_From); });
    edt_Amt_From = new platform::TwNumEdit;
    edt_Amt_From->setObjectName(QStringLiteral("edt_Amt_From"));
    edt_Amt_To = new platform::TwNumEdit;
    edt_Amt_To->setObjectName(QStringLiteral("edt_Amt_To"));
    for (platform::TwNumEdit *e : {edt_Amt_From, edt_Amt_To}) {
        e->setFixedWidth(90);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    edt_Sale_Date_From = inquiry::makeDateField(QStringLiteral("edt_Sale_Date_From"), QString());
    edt_Upjang_Code_From = new platform::TwEdit;
    edt_Upjang_Code_From->setObjectName(QStringLiteral("edt_Upjang_Code_From"));
    edt_Upjang_Code_From->setMaxLength(4);
    edt_Upjang_Code_From->setFixedWidth(50);
    bbt_Upjang_Code_From = inquiry::lookupButton(QStringLiteral("bbt_Upjang_Code_From"));
    lbl_Upjang_Name_From = box(120);
    addSearchField(inquiry::searchRows(
        {{new QLabel(QStringLiteral("* 연회번호")), wedt_Event_No_From.edit, wedt_Event_No_From.button,
          wedt_Event_No_From.label, new QLabel(QStringLiteral("  금액범위")), edt_Amt_From, new QLabel(QStringLiteral("~")),
          edt_Amt_To},
         {new QLabel(QStringLiteral("* 매출일자")), edt_Sale_Date_From.edit, edt_Sale_Date_From.weekday,
          new QLabel(QStringLiteral("  * 영업장")), edt_Upjang_Code_From, bbt_Upjang_Code_From, lbl_Upjang_Name_From}}));
    panSearch->setFixedHeight(66);   // two rows of conditions
    searchLayout()->addStretch(1);
    // Every edit of the outlet code looks up its name into the label, inside runHandler. Without a
    // database nothing is queried.
    connect(edt_Upjang_Code_From, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (app::HasDb())
            runHandler([&] {
                app::LookupNameToLabel(lbl_Upjang_Name_From,
                                       QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                                       t.trimmed());
            });
    });
    // The lookup starts from the code typed so far. The field changes only when a code comes back,
    // so closing the lookup empty keeps the typed text.
    bindButton(bbt_Upjang_Code_From, [this] {
        QString code, name;
        app::OpenLookup(QStringLiteral("영업장"), upjangLookupSql(), code, name, edt_Upjang_Code_From->text().trimmed());
        edt_Upjang_Code_From->setFocus();
        if (!code.isEmpty())
            edt_Upjang_Code_From->setText(code);
    });

    rgr_From_Sale = billGrid("rgr_From_Sale");
    rgr_To_Sale = billGrid("rgr_To_Sale");
    // A target row whose hidden event number differs from the loaded target is a moved, unsaved
    // bill and is drawn red. bbtSaveClick picks the rows to send by the same test, and after a
    // save it rewrites their event number so they draw normally again.
    connect(rgr_To_Sale, &platform::Grid::drawCell, this, [this](int row, int, platform::CellStyle &style) {
        if (rgr_To_Sale->cell(row, ColEvent) != m_target.eventNo)
            style.foreground = Qt::red;
    });

    auto *outer = new QVBoxLayout(panMain);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(rgr_From_Sale, 1);
    auto *targetPanel = new QGridLayout;
    outer->addLayout(targetPanel);
    wedt_Event_No_To = inquiry::makeEventField(QStringLiteral("wedt_Event_No_To"), QStringLiteral("bbt_Event_No_To"));
    // Choosing the target from its lookup loads it at once, so m_target follows the field.
    bindButton(wedt_Event_No_To.button, [this] {
        inquiry::lookupEvent(wedt_Event_No_To);
        loadTarget();
    });
    lbl_Member_No = box(90);
    lbl_Member_Name = box(160);
    edt_Date_From = inquiry::makeDateField(QStringLiteral("edt_Date_From"), QString());
    edt_Date_To = inquiry::makeDateField(QStringLiteral("edt_Date_To"), QString());
    lbl_Emp_Name = box(90);
    lbl_Person_Cnt = box(50);
    lbl_Person_Cnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bbt_Adjust = new QPushButton(QStringLiteral("매출조정"));
    bbt_Adjust->setObjectName(QStringLiteral("bbt_Adjust"));
    bbt_Adjust->setAutoDefault(false);
    bindButton(bbt_Adjust, [this] { bbtAdjustClick(); });
    const auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    targetPanel->addWidget(new QLabel(QStringLiteral("* 연회번호")), 0, 0);
    targetPanel->addLayout(row({wedt_Event_No_To.edit, wedt_Event_No_To.button, wedt_Event_No_To.label}), 0, 1);
    targetPanel->addWidget(new QLabel(QStringLiteral("단      체")), 0, 2);
    targetPanel->addLayout(row({lbl_Member_No, lbl_Member_Name}), 0, 3);
    targetPanel->addWidget(new QLabel(QStringLiteral("행사일자")), 1, 0);
    targetPanel->addLayout(row({edt_Date_From.edit, edt_Date_From.weekday, new QLabel(QStringLiteral("~")),
                                edt_Date_To.edit, edt_Date_To.weekday}),
                           1, 1);
    targetPanel->addWidget(new QLabel(QStringLiteral("계약자")), 1, 2);
    targetPanel->addLayout(row({lbl_Emp_Name, new QLabel(QStringLiteral("인  원")), lbl_Person_Cnt}), 1, 3);
    targetPanel->addWidget(bbt_Adjust, 0, 4, 2, 1);
    targetPanel->setColumnStretch(3, 1);
    // The target's event dates are shown only and can never be edited.
    readOnlyAlways(edt_Date_From.edit);
    readOnlyAlways(edt_Date_To.edit);
    outer->addWidget(rgr_To_Sale, 1);

    lbl_Note = new platform::TwLabel(QStringLiteral("[ 매출조정은 전표 단위로 처리 됩니다. ]"));
    lbl_Note->setObjectName(QStringLiteral("lbl_Note"));
    lbl_Note->setStyleSheet(QStringLiteral("color: blue;"));
    addLeftButton(lbl_Note);
}

// Enter or F1 in the target field loads the target. F1 in the source field only opens the lookup,
// because the source is read at search time. Handled keys return true, and any other key goes to
// the base handler.
bool TfrmFDI030::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && control == wedt_Event_No_To.edit) {
        loadTarget();
        return true;
    }
    if (event->key() == Qt::Key_F1 && control == wedt_Event_No_From.edit) {
        inquiry::lookupEvent(wedt_Event_No_From);
        return true;
    }
    if (event->key() == Qt::Key_F1 && control == wedt_Event_No_To.edit) {
        inquiry::lookupEvent(wedt_Event_No_To);
        loadTarget();
        return true;
    }
    return TfrmFZI010::edt_KeyPress(control, event);
}

void TfrmFDI030::bbtSearchClick() {
    // An empty sale date means any date. A non-empty one must be 8 characters and a valid date in
    // the database's check; otherwise the search stops before the base search runs and focus
    // returns to the date field.
    const QString saleDate = edt_Sale_Date_From.edit->value();
    if (!saleDate.isEmpty() && (saleDate.size() != 8 || !app::IsValidDateDb(saleDate))) {
        SetStatusMessage(QString());
        app::guardButton(bbtSearch);
        platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
        edt_Sale_Date_From.edit->setFocus();
        return;
    }
    TfrmFZI010::bbtSearchClick();
    // The source event and its closed state are captured only here. targetStands refuses moves and
    // saves out of a closed source from these values, even if the field is edited later.
    m_sourceEvent = wedt_Event_No_From.edit->text().trimmed();
    m_sourceClosed = eventClosed(m_sourceEvent);
    loadBills(rgr_From_Sale, wedt_Event_No_From.edit->text().trimmed(), edt_Sale_Date_From.edit->value(),
              edt_Upjang_Code_From->text().trimmed(), edt_Amt_From->value(), edt_Amt_To->value());
}

// The target grid is reloaded with only the target's stored bills, so moved rows that were not
// saved disappear from it. The source grid keeps them removed until the next search.
void TfrmFDI030::loadTarget() {
    const QString eventNo = wedt_Event_No_To.edit->text().trimmed();
    wedt_Event_No_To.edit->setFocus();
    loadBills(rgr_To_Sale, eventNo);
    db::Query q(app::Db(), QStringLiteral(
        "SELECT A.EVENT_NAME, A.MEMBER_NO, B.MEMBER_NAME, A.DATE_FROM, A.DATE_TO, C.SALES_EMP_NAME, A.FINISH_DATE, "
        "COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS CNT FROM FA010MS A "
        "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
        "LEFT JOIN AD010MS C ON C.SALES_EMP_NO = A.EMP_CONTRACT_NO WHERE A.EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    // An unknown number leaves m_target empty and the panel blank with a count of 0, so
    // targetStands answers kChooseTarget. A blank group number trims to empty and gives kNoGroup.
    // closed uses the same non-blank FINISH_DATE test as eventClosed.
    const bool found = !q.eof();
    m_target = found ? Target{eventNo, q.str(QStringLiteral("EVENT_NAME")), q.str(QStringLiteral("MEMBER_NO")).trimmed(),
                              !q.str(QStringLiteral("FINISH_DATE")).trimmed().isEmpty()}
                     : Target{};
    lbl_Member_No->setText(found ? m_target.memberNo : QString());
    lbl_Member_Name->setText(found ? q.str(QStringLiteral("MEMBER_NAME")) : QString());
    edt_Date_From.edit->setValue(found ? q.str(QStringLiteral("DATE_FROM")) : QString());
    edt_Date_To.edit->setValue(found ? q.str(QStringLiteral("DATE_TO")) : QString());
    lbl_Emp_Name->setText(found ? q.str(QStringLiteral("SALES_EMP_NAME")) : QString());
    lbl_Person_Cnt->setText(found ? q.str(QStringLiteral("CNT")) : QStringLiteral("0"));
    // Repainting applies the red marking against the newly loaded target number.
    rgr_To_Sale->repaintCells();
}

// The checks run in a fixed order and the first failure wins. First: no loaded target, an empty
// name label, or a field edited away from the loaded number. For example, loading 1001 and then
// typing 1002 gives kChooseTarget. Next comes a target without a group, then a closed source, then
// a closed target.
bool TfrmFDI030::targetStands(QString &refusal) const {
    if (m_target.eventNo.isEmpty() || wedt_Event_No_To.label->text().isEmpty() ||
        wedt_Event_No_To.edit->text().trimmed() != m_target.eventNo) {
        refusal = kChooseTarget;
        return false;
    }
    if (m_target.memberNo.isEmpty()) {
        refusal = kNoGroup;
        return false;
    }
    if (m_sourceClosed) {
        refusal = closedRefusal(m_sourceEvent);
        return false;
    }
    if (m_target.closed) {
        refusal = closedRefusal(m_target.eventNo);
        return false;
    }
    return true;
}

void TfrmFDI030::bbtAdjustClick() {
    app::guardButton(bbt_Adjust);
    QString refusal;
    if (!targetStands(refusal)) {
        platform::ErrorBox(refusal);
        return;
    }
    // Only the current source row moves, and only when the grid has rows and a row is current.
    // Both footers are recomputed so the two sums follow the move.
    const int row = rgr_From_Sale->currentRow();
    if (rgr_From_Sale->rowCount() > 0 && row >= 0) {
        rgr_To_Sale->addRow(rgr_From_Sale->rowCells(row));
        rgr_From_Sale->removeRow(row);
    }
    rgr_From_Sale->calcFooters();
    rgr_To_Sale->calcFooters();
}

void TfrmFDI030::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    // The moved rows are the target-grid rows whose event is not the target's. Rows moved and
    // saved earlier already carry the target's number and are skipped.
    QList<int> moved;
    for (int r = 0; r < rgr_To_Sale->rowCount(); ++r)
        if (rgr_To_Sale->cell(r, ColEvent) != m_target.eventNo)
            moved << r;
    // No bill moved (none chosen, a move refused, or every one saved
    // already): nothing is sent and nothing is told saved.
    if (moved.isEmpty()) {
        platform::ErrorBox(kNothingMoved);
        return;
    }
    QString refusal;
    if (!targetStands(refusal)) {
        platform::ErrorBox(refusal);
        return;
    }
    db::Connection &c = app::Db();
    // Each event the bills leave that has taken settlement payments is named
    // with what it received, and the clerk asked first.
    QStringList sources;
    // Distinct source events in first-seen order, so each source is asked about once however many
    // of its bills moved.
    for (int r : std::as_const(moved))
        if (!sources.contains(rgr_To_Sale->cell(r, ColEvent)))
            sources << rgr_To_Sale->cell(r, ColEvent);
    // agreed records the amount each source had received when asked, 0 included. saveMoves
    // compares the stored amounts against it.
    QHash<QString, qint64> agreed;
    try {
        for (const QString &e : std::as_const(sources)) {
            // Declining for any one source ends the whole save before anything is written.
            const qint64 received = settlementFigures(c, e).settled;
            if (received > 0 && !platform::ConfirmYesNo(askMoveOffPaid(e, received)))
                return;
            agreed.insert(e, received);
        }
    } catch (const db::DbError &e) {
        // What became of the database, as the save's own failure says it.
        platform::ErrorBox(FailureText(QStringLiteral("자료를 저장하지 못했습니다"), e));
        return;
    } catch (const std::exception &) {
        platform::ErrorBox(QStringLiteral("자료를 저장하지 못했습니다"));
        return;
    }
    // The save repeats until it commits or fails. Each ReceivedChanged asks again with the new
    // amount, and if accepted, reruns the whole transaction with that amount agreed. Declining or
    // any other failure returns with the rows still red.
    for (;;) {
        try {
            saveMoves(moved, sources, agreed);
            break;
        } catch (const ReceivedChanged &changed) {
            // Paid meanwhile at the counter: asked again with what it is now.
            if (!platform::ConfirmYesNo(askMoveOffPaid(changed.eventNo, changed.received)))
                return;
            agreed.insert(changed.eventNo, changed.received);
        } catch (const db::CommitOutcomeUnknown &e) {
            // Perhaps moved: never told failed; the rows stay as they were.
            platform::ErrorBox(e.message());
            return;
        } catch (const db::DbError &e) {
            platform::ErrorBox(FailureText(QStringLiteral("자료를 저장하지 못했습니다"), e));
            return;
        } catch (const std::exception &) {
            platform::ErrorBox(QStringLiteral("자료를 저장하지 못했습니다"));
            return;
        }
    }
    // The moved bills are the target's now: no longer red, not sent again.
    for (int r : std::as_const(moved))
        rgr_To_Sale->setCell(r, ColEvent, m_target.eventNo);
    rgr_To_Sale->repaintCells();
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

void TfrmFDI030::saveMoves(const QList<int> &moved, const QStringList &sources, const QHash<QString, qint64> &agreed) {
    app::WaitCursor wait;
    db::Connection &c = app::Db();
    db::Transaction t(c, true);
    // The events locked for the transaction in the order of their numbers
    // (PR_FD010MS_09; the procedure's own lock of each then holds already),
    // then what each source has received read as it stands: the clerk
    // agreed to that amount, no other. What the counter collected for a
    // source stays charged to it: the procedure refuses a move that takes
    // the charges below it.
    QStringList events = sources + QStringList{m_target.eventNo};
    // The target and sources are trimmed, then blanks and duplicates are dropped and the list is
    // sorted, so the same set of events is always locked in the same order. For example, sources
    // "1003 " and "1001" with target "1001" lock 1001 and then 1003.
    for (QString &e : events)
        e = e.trimmed();
    events.removeAll(QString());
    events.removeDuplicates();
    std::sort(events.begin(), events.end());
    for (const QString &e : std::as_const(events))
        EventMoneyRefusal(c, e);
    // The amounts are read after the locks. Only a positive amount that differs from the agreed
    // one throws, so a source now at 0 passes whatever was agreed. The throw leaves saveMoves
    // before the commit.
    for (const QString &e : sources) {
        const qint64 received = settlementFigures(c, e).settled;
        if (received > 0 && received != agreed.value(e))
            throw ReceivedChanged{e, received};
    }
    // Each moved row becomes a BillKey of date, outlet, POS and bill number, the number parsed
    // with StrToInt64Safe. takeBefore and takeAfter bracket the procedure calls, and check's
    // result is passed to commit.
    ChangedBills bills;
    for (int r : moved)
        bills.bills << BillKey{rgr_To_Sale->cell(r, ColDate), rgr_To_Sale->cell(r, ColUpjang),
                               rgr_To_Sale->cell(r, ColPos), app::StrToInt64Safe(rgr_To_Sale->cell(r, ColBill))};
    bills.takeBefore(c);
    {
        // One procedure object is reused with fresh parameters for each bill. AEVENT_NO is the
        // bill's source event and BEVENT_NO the target; the target's name comes from the field's
        // label and its group from m_target.
        db::StoredProc p(c, QStringLiteral("PR_FDI030_1"));
        for (int r : moved) {
            p.setParam(QStringLiteral("AEVENT_NO"), rgr_To_Sale->cell(r, ColEvent));
            p.setParam(QStringLiteral("AEVENT_NAME"), wedt_Event_No_To.label->text());
            p.setParam(QStringLiteral("AMEMBER_NO"), m_target.memberNo);
            p.setParam(QStringLiteral("ASALE_DATE"), rgr_To_Sale->cell(r, ColDate));
            p.setParam(QStringLiteral("AUPJANG_CODE"), rgr_To_Sale->cell(r, ColUpjang));
            p.setParam(QStringLiteral("APOS_NO"), rgr_To_Sale->cell(r, ColPos));
            p.setParam(QStringLiteral("ABILL_NO"), rgr_To_Sale->cell(r, ColBill));
            p.setParam(QStringLiteral("BEVENT_NO"), m_target.eventNo);
            p.exec();
        }
    }
    bills.takeAfter(c);
    t.commit(bills.check(QStringLiteral("연회번호 %1의 매출").arg(m_target.eventNo)));
}

// Clears both grids and their footers and resets the target and source state, so neither a move
// nor a save can use the previous search.
void TfrmFDI030::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    rgr_From_Sale->clearRows();
    rgr_To_Sale->clearRows();
    rgr_From_Sale->calcFooters();
    rgr_To_Sale->calcFooters();
    m_target = Target{};
    m_sourceEvent.clear();
    m_sourceClosed = false;
    wedt_Event_No_From.edit->setFocus();
}

} // namespace settlement
