/*
 * Runs the day-ski prize lottery screen: a one-row base grid (date, entries, three prize
 * quantities) sits above a grid of per-kind regional minimums, with a report viewer listing the
 * winners. Searching binds the day to the base query; when no row is stored, it proposes one from
 * the calendar, the day's ticket sales and the common codes, then reloads the minimums and asks
 * for the report. Saving checks both grids, then calls one stored procedure per minimums row
 * inside a checked transaction. A draw saves first, then runs the draw procedure the same way in a
 * second transaction. The draw button's caption, read back from the stored winners, decides
 * whether a reason is asked first.
 */
#include "customers/fei040_ski_lottery.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/report_url.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "app/site_settings.h"
#include "customers/register_support.h"
#include "db/commit_check.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/db_log.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

// Captions of the draw button. bbt_LotSaveClick compares the button's text with kRedraw, so the
// caption itself is the state that decides whether a reason is required before drawing.
const QString TfrmFEI040::kDraw = QStringLiteral("추첨하기");
const QString TfrmFEI040::kRedraw = QStringLiteral("재추첨하기");

namespace fei040_detail {

namespace cols = platform::cols;

// Prefix of save failures; the database error's user text is appended after the blank line.
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kNoBaseData = QStringLiteral("추첨 기초자료가 없습니다.");
const QString kWholeNumbers = QStringLiteral("경품수량과 지역 최소당첨수량은 0 이상의 정수로 입력하세요.");
const QString kMinimumsAbove = QStringLiteral("지역 최소당첨수량이 경품수량보다 많습니다.");
const QString kReportFile = QStringLiteral("일일스키경품당첨번호.mrd");

// Columns of the base-data row and of the minimums.
enum BaseColumn { LotDate, LotQty, Item1Qty, Item2Qty, Item3Qty };
// Column indexes of rgrMinWinning in minimumColumns order. This order also matches the field order
// of the fillMinimums query and the params table in callPerKind, which walks ItemCode through
// Busan as a range.
enum MinColumn { ItemCode, ItemName, WeekQty, WeekendQty, Seoul, Daejeon, Jeonju, Busan };

// Returns a copy of the column made read-only; used for the base date and entry count, which come
// from the search or the proposal and are not typed.
platform::GridColumn fixed(platform::GridColumn c) {
    c.readOnly = true;
    return c;
}

// The base row: date and entry count are fixed, while the three prize quantities (lift, rental,
// meal) are editable and checked by storeBaseData.
QList<platform::GridColumn> baseColumns() {
    return {fixed(cols::Date(QStringLiteral("LOT_DATE"), QStringLiteral("추첨일자"), 100)),
            fixed(cols::Text(QStringLiteral("LOT_QTY"), QStringLiteral("추첨대상"), 90)),
            cols::Text(QStringLiteral("ITEM1_QTY"), QStringLiteral("리프트"), 90),
            cols::Text(QStringLiteral("ITEM2_QTY"), QStringLiteral("렌탈"), 90),
            cols::Text(QStringLiteral("ITEM3_QTY"), QStringLiteral("식사권"), 90)};
}

// The minimums grid: code (hidden), name and the weekday and weekend quantities are grey and
// read-only; only the four regional minimums are edited.
QList<platform::GridColumn> minimumColumns() {
    const QColor grey(236, 236, 236);
    auto painted = [&](platform::GridColumn c) {
        c.readOnly = true;
        c.color = grey;
        return c;
    };
    return {painted(cols::Text(QStringLiteral("DETAIL"), QStringLiteral("경품코드"), 50)).withHidden(),
            painted(cols::Text(QStringLiteral("DETAIL_NAME"), QStringLiteral("경품종류"), 120)),
            painted(cols::Text(QStringLiteral("ITEM1"), QStringLiteral("주중수량"), 80)),
            painted(cols::Text(QStringLiteral("ITEM2"), QStringLiteral("주말수량"), 80)),
            cols::Text(QStringLiteral("ITEM3"), QStringLiteral("수도권"), 80),
            cols::Text(QStringLiteral("ITEM4"), QStringLiteral("충청권"), 80),
            cols::Text(QStringLiteral("ITEM5"), QStringLiteral("전라권"), 80),
            cols::Text(QStringLiteral("ITEM6"), QStringLiteral("경상권"), 80)};
}

// Accepts one to six ASCII digits after trimming, so the value is at most 999999. For example "12"
// and " 7 " pass, while "", "-1", "1.5" and "1234567" fail.
bool wholeNumber(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Joins a site setting's codes with commas, so codes A and B give "A,B"; used as query and
// procedure parameters.
QString siteList(const char *key) { return app::SiteSettings::codes(key).join(QLatin1Char(',')); }

// Shows the wait cursor for its lifetime; the destructor restores it on every exit, including an
// exception leaving the scope. Copying is deleted so each object pairs with exactly one override.
class LotteryBusy {
public:
    LotteryBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LotteryBusy() { QApplication::restoreOverrideCursor(); }
    LotteryBusy(const LotteryBusy &) = delete;
    LotteryBusy &operator=(const LotteryBusy &) = delete;
};

} // namespace fei040_detail

using namespace fei040_detail;

// The base grid reads the stored base row of one day from FE040MS; :LOT_DATE is bound in
// bbtSearchClick before the inherited search runs.
TfrmFEI040::TfrmFEI040(QWidget *parent)
    : app::TfrmZZI090({.sql = QStringLiteral("SELECT LOT_DATE, LOT_QTY, ITEM1_QTY, ITEM2_QTY, ITEM3_QTY FROM FE040MS "
                                             "WHERE LOT_DATE = :LOT_DATE"),
                       .columns = baseColumns(),
                       .procName = QStringLiteral("PR_FEI040MS_01"),
                       .footer = false},
                      parent) {
    setObjectName(QStringLiteral("frmFEI040"));
    setWindowTitle(QStringLiteral("일일스키 경품 추첨"));
    buildLayout();
    // Each button is wired to its handler. The reason panel's cancel goes to the screen's full
    // cancel, which also hides the panel and resets the caption.
    bindButton(bbt_BasicSave, [this] { bbt_BasicSaveClick(); });
    bindButton(bbt_LotSave, [this] { bbt_LotSaveClick(); });
    bindButton(bbt_Confirm, [this] { bbt_ConfirmClick(); });
    bindButton(bbt_ReCancel, [this] { bbtCancelClick(); });
    // The box only shows or hides the panel; storeBaseData still checks and sends every minimums
    // row whatever the box shows.
    connect(chkminWinning, &QCheckBox::toggled, this, [this](bool on) { panMinWinning->setVisible(on); });
}

void TfrmFEI040::buildLayout() {
    addSearchField(new QLabel(QStringLiteral("추첨 일자")));
    edtLotDate = new platform::TwMaskEdit;
    edtLotDate->setObjectName(QStringLiteral("edtLotDate"));
    edtLotDate->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    edtLotDate->setFixedWidth(90);
    addSearchField(edtLotDate);

    // Saving goes only through this screen's own buttons, so the inherited save button is hidden.
    bbtSave->hide();
    EditRowsInPlace(this);
    // Room for the single base row.
    rgrGrid->setFixedHeight(60);

    // The cast relies on Panel1's layout being a vertical box; the title is inserted above
    // everything already in it.
    auto *layout = static_cast<QVBoxLayout *>(Panel1->layout());
    auto *title = new QLabel(QStringLiteral("추첨 기초 등록"), Panel1);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->insertWidget(0, title);

    auto *actions = new QHBoxLayout;
    bbt_BasicSave = new QPushButton(QStringLiteral("기초등록 저장"), Panel1);
    bbt_BasicSave->setObjectName(QStringLiteral("bbt_BasicSave"));
    bbt_LotSave = new QPushButton(kDraw, Panel1);
    bbt_LotSave->setObjectName(QStringLiteral("bbt_LotSave"));
    chkminWinning = new QCheckBox(QStringLiteral("지역최소당첨수량등록"), Panel1);
    chkminWinning->setObjectName(QStringLiteral("chkminWinning"));
    // Checked at start, so the minimums panel is visible from the first show.
    chkminWinning->setChecked(true);
    actions->addWidget(bbt_BasicSave);
    actions->addWidget(bbt_LotSave);
    actions->addSpacing(12);
    actions->addWidget(chkminWinning);
    actions->addStretch(1);
    layout->addLayout(actions);

    panMinWinning = new platform::Panel(Panel1);
    panMinWinning->setObjectName(QStringLiteral("panMinWinning"));
    auto *minLayout = new QVBoxLayout(panMinWinning);
    minLayout->setContentsMargins(0, 4, 0, 0);
    minLayout->addWidget(new QLabel(QStringLiteral("지역 최소 당첨수량 등록"), panMinWinning));
    rgrMinWinning = new platform::Grid(panMinWinning);
    rgrMinWinning->setObjectName(QStringLiteral("rgrMinWinning"));
    platform::GridOptions mo = rgrMinWinning->options();
    mo.editing = true;
    mo.alwaysShowEditor = true;
    mo.enterMovesLikeTab = true;
    mo.skipReadOnly = true;
    // Rows come only from fillMinimums; the clerk can neither add nor delete kinds.
    mo.inserting = false;
    mo.deleting = false;
    rgrMinWinning->setOptions(mo);
    rgrMinWinning->setColumns(minimumColumns());
    rgrMinWinning->setFixedHeight(110);
    minLayout->addWidget(rgrMinWinning);
    layout->addWidget(panMinWinning);

    panReLot = new platform::Panel(Panel1);
    panReLot->setObjectName(QStringLiteral("panReLot"));
    auto *reLot = new QHBoxLayout(panReLot);
    reLot->addWidget(new QLabel(QStringLiteral("재추첨을 하시려면 사유를 입력하시고 확인버튼을 눌러주세요."), panReLot));
    reLot->addWidget(new QLabel(QStringLiteral("재추첨 사유"), panReLot));
    edt_Remarks = new platform::TwEdit(panReLot);
    edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
    // The reason is capped at 30 bytes; bbt_ConfirmClick requires at least 4.
    edt_Remarks->setMaxBytes(30);
    edt_Remarks->setKoreanInput(true);
    edt_Remarks->setFixedWidth(180);
    reLot->addWidget(edt_Remarks);
    bbt_ReCancel = new QPushButton(QStringLiteral("  취   소"), panReLot);
    bbt_ReCancel->setObjectName(QStringLiteral("bbt_ReCancel"));
    bbt_Confirm = new QPushButton(QStringLiteral("  확   인"), panReLot);
    bbt_Confirm->setObjectName(QStringLiteral("bbt_Confirm"));
    reLot->addWidget(bbt_ReCancel);
    reLot->addWidget(bbt_Confirm);
    reLot->addStretch(1);
    // Hidden at start; only bbt_LotSaveClick shows it, when the day is already drawn.
    panReLot->hide();
    layout->addWidget(panReLot);

    lblMethod = new QLabel(
        QStringLiteral("추첨방법 : 추첨번호 난수 처리 후 번호가 낮은순으로 배열하여 순서대로 당첨처리"), Panel1);
    lblMethod->setObjectName(QStringLiteral("lblMethod"));
    layout->addWidget(lblMethod);
    auto *result = new QLabel(QStringLiteral("추첨 결과 리스트"), Panel1);
    result->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(result);
    Rdviewer401 = new platform::ReportViewer(Panel1);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    layout->addWidget(Rdviewer401, 1);
    // Only the report viewer takes the spare height.
    layout->setStretchFactor(rgrGrid, 0);
}

void TfrmFEI040::FormShow() {
    TfrmZZI090::FormShow();
    // Opens on today's date; nothing is searched until the clerk asks.
    edtLotDate->setValue(app::TodayYmd());
}

// The day the base row holds, or empty when there is no row. The report and the saves use it
// rather than the date field, which may have been edited since the search.
QString TfrmFEI040::lotDate() const { return rgrGrid->rowCount() > 0 ? rgrGrid->cell(0, LotDate) : QString(); }

// Order matters here. The day is bound before the inherited search, the caption is read after it,
// and a proposal is made only when no stored row came back. The minimums are then always reloaded
// from the common codes, not from anything stored for the day, and the report is asked for the
// grid's day.
void TfrmFEI040::bbtSearchClick() {
    const QString day = edtLotDate->value();
    qryQuery().setParam(QStringLiteral("LOT_DATE"), day);
    TfrmZZI090::bbtSearchClick();
    refreshDrawCaption();
    if (rgrGrid->rowCount() == 0) {
        proposeBaseData(day);
        // A proposal was added, so the status line is cleared.
        if (rgrGrid->rowCount() > 0)
            SetStatusMessage(QString());
    }
    fillMinimums();
    ReportShow();
}

// The day's proposal: its tickets, and each kind's prizes of a weekday or a
// weekend day.
void TfrmFEI040::proposeBaseData(const QString &day) {
    db::Query cal(app::Db(), QStringLiteral("SELECT CALN_DATE, SKI_MENU_ITEM2 FROM ZX020MS WHERE CALN_DATE = :d"));
    cal.setParam(QStringLiteral("d"), day);
    cal.open();
    // No calendar row for the day means no proposal: the grid stays empty and storeBaseData later
    // refuses with the no-base-data message.
    if (cal.eof())
        return;
    // Kind "2" selects the weekend quantities (ITEM2); any other value selects the weekday ones
    // (ITEM1).
    const QString kind = cal.str(QStringLiteral("SKI_MENU_ITEM2")).trimmed();
    cal.close();
    const QStringList posNos = app::SiteSettings::codes(app::site::LotteryPosNos);
    QStringList marks;
    // One placeholder per configured POS number; for example, three numbers give ":pos0, :pos1,
    // :pos2" in the IN list, each bound in the loop below.
    for (int i = 0; i < posNos.size(); ++i)
        marks << QStringLiteral(":pos%1").arg(i);
    qint64 entries = 0;
    // With no POS numbers configured, the sum is not queried and entries stay 0.
    if (!posNos.isEmpty()) {
        db::Query t(app::Db(), QStringLiteral("SELECT SUM(SALE_QTY) AS QTY FROM IA010MS WHERE SALE_DATE = :d "
                                              "AND UPJANG_CODE = :outlet AND SERIES_TICKET_CODE = :ticket "
                                              "AND LINE_KIND = 'P' AND SALE_QTY > 0 AND POS_NO IN (%1)")
                                   .arg(marks.join(QStringLiteral(", "))));
        t.setParam(QStringLiteral("d"), day)
            .setParam(QStringLiteral("outlet"), siteList(app::site::LotteryOutlet))
            .setParam(QStringLiteral("ticket"), siteList(app::site::LotterySeriesTicket));
        for (int i = 0; i < posNos.size(); ++i)
            t.setParam(QStringLiteral("pos%1").arg(i), posNos.at(i));
        t.open();
        // Counts only positive sale quantities of line kind P; no result row reads as 0.
        entries = t.eof() ? 0 : t.int64(QStringLiteral("QTY"));
    }
    QStringList cells{day, QString::number(entries)};
    // One prize quantity per kind 01 to 03, in the column order Item1Qty to Item3Qty; a kind
    // missing from F0033 proposes "0".
    for (const char *detail : {"01", "02", "03"}) {
        db::Query p(app::Db(), QStringLiteral("SELECT ITEM1, ITEM2 FROM ZX010MS WHERE HEAD = 'F0033' AND DETAIL = :k"));
        p.setParam(QStringLiteral("k"), QString::fromLatin1(detail));
        p.open();
        cells << (p.eof() ? QStringLiteral("0")
                          : p.str(kind == QLatin1String("2") ? QStringLiteral("ITEM2") : QStringLiteral("ITEM1")).trimmed());
    }
    cells << QString();   // the row id of the template
    rgrGrid->addRow(cells);
}

void TfrmFEI040::fillMinimums() {
    // Cleared first so a repeated search does not append. Each row's fields are copied in select
    // order, which matches MinColumn.
    rgrMinWinning->clearRows();
    db::Query q(app::Db(), QStringLiteral("SELECT DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM5, ITEM6 FROM ZX010MS "
                                          "WHERE HEAD = 'F0033' AND DETAIL IN ('01', '02', '03') ORDER BY DETAIL"));
    rgrMinWinning->beginLoad();
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.value(c).toString();
        rgrMinWinning->addRow(cells);
    }
    rgrMinWinning->endLoad();
}

void TfrmFEI040::refreshDrawCaption() {
    // After a save the database may be out of reach (the save has told the
    // clerk so): the caption then stays as it was.
    try {
        db::Query q(app::Db(), QStringLiteral("SELECT COUNT(*) FROM FE040DT WHERE LOT_DATE = :d"));
        q.setParam(QStringLiteral("d"), edtLotDate->value());
        q.open();
        // The caption becomes Redraw once any winner row exists for the date field's day,
        // otherwise Draw.
        bbt_LotSave->setText(!q.eof() && q.value(0).toLongLong() > 0 ? kRedraw : kDraw);
    } catch (const db::DbError &e) {
        // Only errors of kind Other propagate; any other kind is logged and leaves the caption
        // unchanged.
        if (e.kind() == db::DbErrorKind::Other)
            throw;
        qCWarning(db::dbLog()) << "the draw caption was not read:" << e.message();
    }
}

void TfrmFEI040::ReportShow() {
    // The report takes the base row's day as its only parameter; with no row that day is empty.
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(70);
    app::OpenReportChecked(*Rdviewer401, app::ReportUrl(app::ReportServer::Main, kReportFile),
                           app::ReportParams().add(lotDate()));
}

bool TfrmFEI040::storeBaseData(const QString &reason) {
    // Pending cell edits are committed first so the checks and the procedure see what is on
    // screen.
    rgrGrid->commitEditor();
    rgrMinWinning->commitEditor();
    if (rgrGrid->rowCount() == 0 || rgrMinWinning->rowCount() == 0 || lotDate().isEmpty()) {
        platform::InfoBox(kNoBaseData);
        return false;
    }
    // Each prize quantity must be a whole number; the cursor is put on the first bad cell before
    // the message.
    for (int c : {Item1Qty, Item2Qty, Item3Qty})
        if (!wholeNumber(rgrGrid->cell(0, c))) {
            rgrGrid->setCurrentRow(0);
            rgrGrid->setCurrentColumn(c);
            platform::InfoBox(kWholeNumbers);
            return false;
        }
    for (int r = 0; r < rgrMinWinning->rowCount(); ++r) {
        qint64 sum = 0;
        for (int c : {Seoul, Daejeon, Jeonju, Busan}) {
            const QString v = rgrMinWinning->cell(r, c);
            // An empty regional minimum is allowed and counts as 0 in the sum.
            if (!v.trimmed().isEmpty() && !wholeNumber(v)) {
                rgrMinWinning->setCurrentRow(r);
                rgrMinWinning->setCurrentColumn(c);
                platform::InfoBox(kWholeNumbers);
                return false;
            }
            sum += v.trimmed().toLongLong();
        }
        const int kind = rgrMinWinning->cell(r, ItemCode).toInt();   // "01".."03"
        // Kinds 1 to 3 map onto Item1Qty to Item3Qty. For example, a row "02" with minimums 3, 2,
        // 2 and 1 sums to 8 and is refused when the rental quantity is 5. Codes outside 1 to 3
        // skip this check.
        if (kind >= 1 && kind <= 3 && sum > rgrGrid->cell(0, Item1Qty + kind - 1).toLongLong()) {
            rgrMinWinning->setCurrentRow(r);
            platform::InfoBox(kMinimumsAbove);
            return false;
        }
    }
    db::Connection &conn = app::Db();
    // The wait cursor lasts until return, including while the error boxes are shown.
    LotteryBusy busy;
    db::Transaction transaction(conn, true);
    try {
        // The day's base row, before and after: a COMMIT that may have
        // written is read back.
        db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE040MS WHERE LOT_DATE = :d"),
                              .params = {{QStringLiteral("d"), rgrGrid->cell(0, LotDate)}},
                              .what = QStringLiteral("%1 일자의 추첨 기본자료").arg(app::FormatYmd(rgrGrid->cell(0, LotDate)))};
        stored.takeBefore(conn);
        callPerKind(QStringLiteral("PR_FEI040MS_01"), reason);
        stored.takeAfter(conn);
        // Commits with the before-and-after comparison of the day's base row.
        transaction.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // It may be stored: never told failed; what was typed stays.
        platform::ErrorBox(e.message());
        return false;
    } catch (const db::DbError &e) {
        // A plain failure is rolled back; what was typed stays for another try.
        transaction.rollback();
        platform::ErrorBox(kSaveFailed + e.userText());
        return false;
    }
    SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
    // Cleared only after a confirmed commit.
    DataChanged = false;
    return true;
}

// Calls the procedure once per minimums row, reusing one statement whose parameters are cleared
// each time. Every call repeats the base row values, the reason, the login and the site's outlet,
// ticket, POS and four regional code lists. It runs inside the caller's transaction and opens none
// of its own.
void TfrmFEI040::callPerKind(const QString &procedure, const QString &reason) {
    db::StoredProc p(app::Db(), procedure);
    for (int r = 0; r < rgrMinWinning->rowCount(); ++r) {
        p.clearParams();
        p.setParam(QStringLiteral("ALOT_DATE"), rgrGrid->cell(0, LotDate));
        p.setParam(QStringLiteral("ALOT_QTY"), rgrGrid->cell(0, LotQty));
        p.setParam(QStringLiteral("AITEM1_QTY"), rgrGrid->cell(0, Item1Qty).trimmed());
        p.setParam(QStringLiteral("AITEM2_QTY"), rgrGrid->cell(0, Item2Qty).trimmed());
        p.setParam(QStringLiteral("AITEM3_QTY"), rgrGrid->cell(0, Item3Qty).trimmed());
        p.setParam(QStringLiteral("AREMARKS"), reason);
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        const char *params[] = {"AITEM_CODE", "AITEM_NAME", "AWEEK_QTY", "AWEEKEND_QTY",
                                "ASEOUL_QTY", "ADAEJEON_QTY", "AJUNJU_QTY", "ABUSAN_QTY"};
        // params is indexed by MinColumn, so the cell of column c goes to params[c]; the enum and
        // this table must keep the same order.
        for (int c = ItemCode; c <= Busan; ++c)
            p.setParam(QString::fromLatin1(params[c]), rgrMinWinning->cell(r, c).trimmed());
        p.setParam(QStringLiteral("ALOT_UPJANG"), siteList(app::site::LotteryOutlet));
        p.setParam(QStringLiteral("ALOT_TICKET"), siteList(app::site::LotterySeriesTicket));
        p.setParam(QStringLiteral("ALOT_POS_NOS"), siteList(app::site::LotteryPosNos));
        p.setParam(QStringLiteral("AREGION1"), siteList(app::site::LotteryRegionCapital));
        p.setParam(QStringLiteral("AREGION2"), siteList(app::site::LotteryRegionChungcheong));
        p.setParam(QStringLiteral("AREGION3"), siteList(app::site::LotteryRegionJeolla));
        p.setParam(QStringLiteral("AREGION4"), siteList(app::site::LotteryRegionGyeongsang));
        p.exec();
    }
}

void TfrmFEI040::bbt_BasicSaveClick() {
    app::guardButton(bbt_BasicSave);
    storeBaseData(QString());
    // The caption is re-read whether or not the save succeeded.
    refreshDrawCaption();
}

// The base data are saved and committed first, in their own transaction. A refused or failed save
// stops here before anything is drawn, while a later draw failure leaves the saved base data in
// place.
void TfrmFEI040::draw(const QString &reason) {
    if (!storeBaseData(reason)) {
        refreshDrawCaption();
        return;
    }
    db::Connection &conn = app::Db();
    {
        // Scoped so the wait cursor is gone before the completion message and the report.
        LotteryBusy busy;
        db::Transaction transaction(conn, true);
        try {
            // The day's winners (each draw numbered), before and after.
            db::StoredRows stored{.sql = QStringLiteral("SELECT * FROM FE040DT WHERE LOT_DATE = :d"),
                                  .params = {{QStringLiteral("d"), rgrGrid->cell(0, LotDate)}},
                                  .what = QStringLiteral("%1 일자의 추첨 결과").arg(app::FormatYmd(rgrGrid->cell(0, LotDate)))};
            stored.takeBefore(conn);
            // The same per-kind calls as the base save, now with the draw procedure and the same
            // reason.
            callPerKind(QStringLiteral("PR_FEI040MS_02"), reason);
            stored.takeAfter(conn);
            transaction.commit(db::checkStoredRows(stored));
        } catch (const db::CommitOutcomeUnknown &e) {
            // The winners may be stored: not announced, never told failed.
            platform::ErrorBox(e.message());
            refreshDrawCaption();
            return;
        } catch (const db::DbError &e) {
            transaction.rollback();
            // The caption is re-read so it reflects whether winners exist after the rollback.
            refreshDrawCaption();
            platform::ErrorBox(kSaveFailed + e.userText());
            return;
        }
    }
    // The winners are stored: only now are they announced and listed.
    refreshDrawCaption();
    platform::InfoBox(QStringLiteral("추첨이 완료되었습니다,"));
    SetStatusMessage(QStringLiteral("자료를 저장했습니다."));
    DataChanged = false;
    ReportShow();
}

void TfrmFEI040::bbt_LotSaveClick() {
    app::guardButton(bbt_LotSave);
    // An already drawn day is drawn again only through the reason panel and bbt_ConfirmClick.
    if (bbt_LotSave->text() == kRedraw) {
        panReLot->show();
        edt_Remarks->setFocus();
        return;
    }
    draw(QString());
}

void TfrmFEI040::bbt_ConfirmClick() {
    app::guardButton(bbt_Confirm);
    const QString reason = edt_Remarks->text().trimmed();
    // Length is counted in CP949 bytes, where a Hangul syllable takes two and an ASCII letter one.
    // So two syllables pass, while one syllable or "abc" is refused.
    if (platform::cp949::byteLength(reason) < 4) {
        platform::InfoBox(QStringLiteral("재추첨사유를 정확히 입력하시기 바랍니다."));
        edt_Remarks->setFocus();
        return;
    }
    // The panel is hidden before drawing, whatever the draw's outcome.
    panReLot->hide();
    draw(reason);
}

void TfrmFEI040::bbtCancelClick() {
    // Also clears the reason and the minimums, hides the reason panel and resets the caption to
    // Draw until the next search.
    TfrmZZI090::bbtCancelClick();
    edt_Remarks->clear();
    rgrMinWinning->clearRows();
    panReLot->hide();
    bbt_LotSave->setText(kDraw);
}

} // namespace customers
