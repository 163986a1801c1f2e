/*
 * Searches banquet contracts into a two-line list, with each team's state over its planned amount,
 * and acts on its rows: flipping and saving the marketing-confirm mark, editing the reservation
 * remark or block date in two hidden panels, acknowledging a team's line in a dialog, and opening
 * other programs from a right-click menu. bbtSearchClick builds the query with statusSql, reads
 * cells by position, fills the total and records each event's mark in m_loadedMarks; BitBtn1Click
 * saves the rows whose mark differs from that record. Each save runs a stored procedure in a
 * transaction, checked against FA010MS rows read before and after it.
 */
#include "operations/fas010_status_list.h"

#include "app/common_routines.h"
#include "app/contract_total.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "operations/fap010_status_print.h"
#include "operations/fas011_acknowledgement_dialog.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace operations {

namespace {

namespace cols = platform::cols;
namespace ct = app::contract;
using platform::GridColumn;

// Every failed save shows this text followed by the database error's userText(); the two \r put a
// blank line between them.
const QString kStatusSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

// The banquets' header rows a save of this list writes (each write raises
// the version), read before and after it: a COMMIT that may have written is
// read back.
db::StoredRows headerRows(const QStringList &eventNos, const QString &what) {
    // Each save calls takeBefore on these rows, runs its procedure, calls takeAfter and then hands
    // checkStoredRows(stored) to the commit. The caller's what text names the save and its
    // banquets, e.g. "연회번호 A의 블럭일자".
    return db::storedRowsWhereIn(QStringLiteral("SELECT EVENT_NO, ROW_VERSION, MARKET_CONFIRM_EMP, RSV_REMARKS, "
                                                "BLOCK_CANCELDATE FROM FA010MS"),
                                 QStringLiteral("EVENT_NO"), eventNos, what);
}
// Shared by the four search dates and the block date; the code treats such a field as holding a
// date only when value() has 8 characters.
const QString kStatusDateMask = QStringLiteral("!9999-!99-99;0; ");

// The six teams: name in the dialog, code, the check box's caption, the
// FA010HH prefix, the state column and the amount column.
struct TeamInfo {
    // name goes to TfrmFAS011 as TeamName and code as TeamCode, caption labels the team's check
    // box, and prefix picks the FA010HH columns <prefix>_REVISE and <prefix>_HISTORY.
    const char *name, *code, *caption, *prefix;
    // Grid column indexes: the team's check box shows or hides both, and a click on either opens
    // that team's acknowledgement.
    int stateCol, amountCol;
};
// The index into this table is shared: chk_Team[i], the state columns statusSql selects and
// acknowledge(row, i) all follow this order, rooms first and marketing last. The amount columns
// run the other way in the grid (AMT_60 first), which works only because each entry names its own
// columns.
const TeamInfo kTeamInfo[] = {
    {"객실", "10", "객실", "HOTEL", TfrmFAS010::cHotel, TfrmFAS010::cAmtHotel},
    {"골프", "20", "골프장", "GOLF", TfrmFAS010::cGolf, TfrmFAS010::cAmtGolf},
    {"식음료", "30", "식음료", "FB", TfrmFAS010::cFB, TfrmFAS010::cAmtFB},
    {"부대업장", "40", "부대업장", "ADDUPJANG", TfrmFAS010::cAddUpjang, TfrmFAS010::cAmtAddUpjang},
    {"스포츠", "50", "스포츠", "SPORTS", TfrmFAS010::cSports, TfrmFAS010::cAmtSports},
    {"세미나", "60", "판촉", "MARKETING", TfrmFAS010::cMarketing, TfrmFAS010::cAmtMarketing},
};

// The name is read as Latin-1 and the title and group as UTF-8; without a group an empty string
// goes to withGroup.
GridColumn plain(const char *name, const char *title, int width, const char *group = "") {
    return cols::Text(QString::fromLatin1(name), QString::fromUtf8(title), width).withGroup(QString::fromUtf8(group));
}
// Dates arrive as 8-digit strings and are shown through the 9999-99-99 format, 80 pixels wide and
// centred.
GridColumn ymd(const char *name, const char *title, const char *group = "") {
    return plain(name, title, 80, group).withFormat(QStringLiteral("9999-99-99")).withAlign(Qt::AlignCenter);
}
// Every amount column gets the same title "예상금액" and a summed footer; only the group tells the
// teams apart, and bbtExcelClick uses that group to rename them in the export.
GridColumn amount(const char *name, const char *group) {
    return cols::Money(QString::fromLatin1(name), QStringLiteral("예상금액"), 90, platform::FooterKind::Sum)
        .withGroup(QString::fromUtf8(group))
        .withLowerLine();
}

// A record in two lines: the event over its group ("일자" over "정산일자"),
// each team's state over its planned amount.
QList<GridColumn> statusColumns() {
    // The mark's cell holds "Y" or "N" as text, as statusSql selects it; the click timer flips
    // those strings.
    GridColumn mark = cols::Check(QStringLiteral("MARKET_CONFIRM"), QStringLiteral("판촉확인"), 56);
    // A column's position here is its index: it must match the SELECT order of statusSql and the
    // c-constants of TfrmFAS010, because bbtSearchClick copies q.value(i) into column i.
    QList<GridColumn> c = {mark,
                           plain("DATA_STATE", "자료상태", 56),
                           plain("APPROVAL", "결재상태", 90),
                           ymd("DATE_FROM", "일자", "연회"),
                           plain("EVENT_NO", "연회번호", 86, "연회"),
                           plain("EVENT_NAME", "연회명", 150, "연회"),
                           ymd("FINISH_DATE", "정산일자", "연회").withLowerLine(),
                           plain("MEMBER_NO", "단체번호", 86, "연회").withLowerLine(),
                           plain("MEMBER_NAME", "단체명", 120, "연회").withLowerLine(),
                           plain("TERM", "행사기간", 170),
                           cols::Integer(QStringLiteral("CNT"), QStringLiteral("인원"), 50),
                           plain("SALES_EMP_NAME", "담당자", 70),
                           plain("RSV_REMARKS", "예약비고", 150),
                           plain("HOTEL_STATE", "객실", 90, "객실"),
                           plain("GOLF_STATE", "골프장", 90, "골프"),
                           plain("FB_STATE", "식음료", 90, "식음료"),
                           plain("ADDUPJANG_STATE", "부대업장", 90, "부대업장"),
                           plain("SPORTS_STATE", "스포츠", 90, "스포츠"),
                           plain("MARKETING_STATE", "판촉", 90, "판촉"),
                           amount("AMT_60", "판촉"),
                           amount("AMT_50", "스포츠"),
                           amount("AMT_40", "부대업장"),
                           amount("AMT_30", "식음료"),
                           amount("AMT_20", "골프"),
                           amount("AMT_10", "객실"),
                           cols::Money(QStringLiteral("AMT_TOT"), QStringLiteral("합계"), 100, platform::FooterKind::Sum),
                           plain("BLOCK_STATE", "블럭상태", 66),
                           ymd("BLOCK_CANCELDATE", "블럭취소일"),
                           plain("ROOM_STATE", "객실상태", 80, "예약상태값"),
                           plain("GOLF_RSV_STATE", "골프상태", 80, "예약상태값")};
    // With every column read-only, marks, states and remarks change only through the click
    // handlers, the dialog and the panels.
    for (GridColumn &col : c)
        col.readOnly = true;
    return c;
}

// Maps the team's REVISE code to its state text, e.g. '2' gives "변경". NULL, as when the LEFT JOIN
// finds no FA010HH row, gives an empty cell, and so does any other code.
QString teamState(const char *prefix) {
    return QStringLiteral("CASE h.%1_REVISE WHEN '1' THEN '신규' WHEN '2' THEN '변경' WHEN '3' THEN '취소' "
                          "WHEN '0' THEN '확인' ELSE '' END")
        .arg(QLatin1String(prefix));
}

// condition is the index of the checked radio button; -1 or any value outside 0–4 adds no
// condition. Each optional filter is written as (:p IS NULL OR ...), so it drops out when its
// parameter is NULL.
QString statusSql(int condition) {
    QString sql = QStringLiteral(
        "SELECT CASE WHEN a.MARKET_CONFIRM_EMP IS NULL THEN 'N' ELSE 'Y' END, "
        "CASE WHEN a.CANCEL_DATE IS NOT NULL THEN '취소' WHEN a.FINISH_DATE IS NOT NULL THEN '마감' ELSE '정상' END, "
        "CASE WHEN a.CONFIRM_DATE IS NULL THEN CASE a.LEVEL_APPROVE WHEN '001' THEN '견적중' WHEN '002' THEN '소장결재요청' "
        "WHEN '006' THEN '소장재결재요청' WHEN '003' THEN '팀장결재요청' WHEN '004' THEN '여신관리결재' "
        "WHEN '005' THEN '팀장재결재요청' WHEN '007' THEN '팀장결재보류' WHEN '008' THEN '객실블럭' ELSE '' END "
        "ELSE (SELECT MIN(x.SALES_EMP_NAME) FROM AD010MS x WHERE SUBSTR(x.SALES_EMP_NO, 1, 8) = a.CONFIRM_EMP_NO) END, "
        "a.DATE_FROM, a.EVENT_NO, a.EVENT_NAME, a.FINISH_DATE, a.MEMBER_NO, g.MEMBER_NAME, "
        "SUBSTR(a.DATE_FROM, 1, 4) || '-' || SUBSTR(a.DATE_FROM, 5, 2) || '-' || SUBSTR(a.DATE_FROM, 7, 2) || ' ~ ' || "
        "SUBSTR(a.DATE_TO, 1, 4) || '-' || SUBSTR(a.DATE_TO, 5, 2) || '-' || SUBSTR(a.DATE_TO, 7, 2), "
        "COALESCE(a.ADULT_CNT, 0) + COALESCE(a.CHILD_CNT, 0), s.SALES_EMP_NAME, a.RSV_REMARKS, ");
    // Six state columns in kTeamInfo order, HOTEL first, matching HOTEL_STATE through
    // MARKETING_STATE in the grid.
    for (const TeamInfo &t : kTeamInfo)
        sql += teamState(t.prefix) + QStringLiteral(", ");
    // The planned amounts come in reverse team order, seminar first, to match the grid's AMT_60
    // down to AMT_10.
    sql += QStringLiteral(
        "%1, %2, %3, %4, %5, %6, ").arg(
        ct::kindTotalSql(ct::Kind::Seminar, QStringLiteral("a.EVENT_NO")),
        ct::kindTotalSql(ct::Kind::Sports, QStringLiteral("a.EVENT_NO")),
        ct::kindTotalSql(ct::Kind::Ancillary, QStringLiteral("a.EVENT_NO")),
        ct::kindTotalSql(ct::Kind::FoodBeverage, QStringLiteral("a.EVENT_NO")),
        ct::kindTotalSql(ct::Kind::Golf, QStringLiteral("a.EVENT_NO")),
        ct::kindTotalSql(ct::Kind::Rooms, QStringLiteral("a.EVENT_NO")));
    // The empty string holds the AMT_TOT slot, which bbtSearchClick fills. "블럭완료" (a CA080MS row
    // in state R) wins over "예약완료" (a CA010MS reservation in R or U from the start date on). Room
    // and golf states stay empty unless FA010VE says 확정. Equal contracted and reserved counts,
    // zero included, show the reservation's own state. No contracted rooms shows nothing, none
    // reserved shows "[신규]", and any other mismatch shows "[객실변경]" or "[골프변경]".
    sql += QStringLiteral(
        "'', "
        "CASE WHEN EXISTS (SELECT 1 FROM CA080MS b WHERE b.EVENT_NO = a.EVENT_NO AND b.STATUS_CODE = 'R') THEN '블럭완료' "
        "WHEN EXISTS (SELECT 1 FROM CA010MS r WHERE r.MEMBER_NO = a.EVENT_NO AND r.CHECKIN_DATE >= a.DATE_FROM "
        "AND r.STATUS_CODE IN ('R', 'U')) THEN '예약완료' ELSE '' END, "
        "a.BLOCK_CANCELDATE, "
        "CASE WHEN v.EVENT_STAT <> '확정' OR v.EVENT_STAT IS NULL THEN '' WHEN v.CONT_ROOMCNT = v.RSV_ROOMCNT THEN v.RSV_ROOMSTAT "
        "WHEN v.CONT_ROOMCNT = 0 THEN '' WHEN v.RSV_ROOMCNT = 0 THEN '[신규]' ELSE '[객실변경]' END, "
        "CASE WHEN v.EVENT_STAT <> '확정' OR v.EVENT_STAT IS NULL THEN '' WHEN v.CONT_GOLFCNT = v.RSV_GOLFCNT THEN v.RSV_GOLFSTAT "
        "WHEN v.CONT_GOLFCNT = 0 THEN '' WHEN v.RSV_GOLFCNT = 0 THEN '[신규]' ELSE '[골프변경]' END "
        "FROM FA010MS a LEFT JOIN BA040MS g ON g.MEMBER_NO = a.MEMBER_NO "
        "LEFT JOIN AD010MS s ON s.SALES_EMP_NO = a.EMP_CONTRACT_NO "
        "LEFT JOIN FA010HH h ON h.EVENT_NO = a.EVENT_NO LEFT JOIN FA010VE v ON v.EVENT_NO = a.EVENT_NO "
        "WHERE (:member_no IS NULL OR a.MEMBER_NO = :member_no) "
        "AND (:emp_contract_no IS NULL OR a.EMP_CONTRACT_NO = :emp_contract_no) "
        "AND (:date_from IS NULL OR a.DATE_FROM >= :date_from) AND (:date_to IS NULL OR a.DATE_FROM <= :date_to) "
        "AND (:accept_date_from IS NULL OR a.ACCEPT_DATE >= :accept_date_from) "
        "AND (:accept_date_to IS NULL OR a.ACCEPT_DATE <= :accept_date_to) "
        "AND (:TICKET_CHK IS NULL OR a.TICKET_CHK = :TICKET_CHK) ");
    // In radio-button order: cancelled; pending approval without a cancel date; pending with
    // charge code 004; confirmed and not cancelled; confirmed with charge code 004.
    static const char *const conditions[] = {
        "AND a.CANCEL_DATE IS NOT NULL ",
        "AND a.CONFIRM_DATE IS NULL AND a.CANCEL_DATE IS NULL ",
        "AND a.CHARGE_CODE = '004' AND a.CONFIRM_DATE IS NULL ",
        "AND a.CONFIRM_DATE IS NOT NULL AND a.CANCEL_DATE IS NULL ",
        "AND a.CHARGE_CODE = '004' AND a.CONFIRM_DATE IS NOT NULL ",
    };
    if (condition >= 0 && condition < 5)
        sql += QLatin1String(conditions[condition]);
    // The list shows its rows in this order: by start date, then by event number.
    return sql + QStringLiteral("ORDER BY a.DATE_FROM, a.EVENT_NO");
}

// Every date field of the screen gets the same mask and an 86-pixel width.
platform::TwMaskEdit *dateEdit(const char *name) {
    auto *m = new platform::TwMaskEdit;
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(kStatusDateMask);
    m->setFixedWidth(86);
    return m;
}

} // namespace

TfrmFAS010::TfrmFAS010(QWidget *parent)
    : app::TfrmFZS010(parent, app::list::Declaration{
                                  .caption = QStringLiteral("연회별 예약 현황 조회"),
                                  .excelName = QStringLiteral("FAS010"),
                                  .printForm = [](app::TfrmFZS010 &screen) -> std::unique_ptr<app::TfrmZZP010> {
                                      // The print form is filled from this screen; the cast relies
                                      // on screen being this TfrmFAS010.
                                      auto form = std::make_unique<TfrmFAP010>();
                                      form->load(static_cast<TfrmFAS010 &>(screen));
                                      return form;
                                  },
                              }) {
    setObjectName(QStringLiteral("frmFAS010"));
    setWindowTitle(QStringLiteral("연회별 예약 현황 조회"));
    RealGrid10->setColumns(statusColumns());
    RealGrid10->setFooterVisible(true);
    RealGrid10->setFrozenColor(QColor(0xBF, 0xC0, 0xE1));
    buildSearchPanel();
    buildPanels();

    // The button that saves changed marks sits just before the Excel button.
    BitBtn1 = new QPushButton(QStringLiteral("판촉확인저장"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    insertButtonBefore(bbtExcel, BitBtn1);
    bindButton(BitBtn1, [this] { BitBtn1Click(); });

    // One single-shot timer delays the mark flip past the double-click interval. m_clickRow, set
    // by RealGrid10Click, names the row, and a newer click restarts the timer for its own row.
    m_clickTimer = new QTimer(this);
    m_clickTimer->setSingleShot(true);
    connect(m_clickTimer, &QTimer::timeout, this, [this] {
        runHandler([this] {
            // The row is checked again when the timer fires, because the list may have been
            // searched again in the meantime.
            const int r = m_clickRow;
            if (r < 0 || r >= RealGrid10->rowCount())
                return;
            // Only "Y" turns into "N"; any other text, "N" or empty, becomes "Y".
            RealGrid10->setCell(r, cMarket, RealGrid10->cell(r, cMarket) == QLatin1String("Y") ? QStringLiteral("N")
                                                                                                : QStringLiteral("Y"));
            RealGrid10->repaintCells();
        });
    });
    connect(RealGrid10, &platform::Grid::cellClicked, this,
            [this](int r, int c) { runHandler([this, r, c] { RealGrid10Click(r, c); }); });
    // Stopping the timer drops the flip scheduled by the first click of the pair, so a
    // double-click on the mark columns leaves the mark as it was.
    connect(RealGrid10, &platform::Grid::cellDoubleClicked, this, [this](int, int) {
        m_clickTimer->stop();
        runHandler([this] { RealGrid10DblClick(); });
    });
    // Colours are decided per cell from its text; a later rule overwrites an earlier one for the
    // same cell.
    connect(RealGrid10, &platform::Grid::drawCell, this, [this](int row, int column, platform::CellStyle &style) {
        const QString text = RealGrid10->cell(row, column);
        if (column == cDataState && (text == QStringLiteral("취소") || text == QStringLiteral("마감")))
            style.foreground = Qt::red;
        // A cancelled contract whose block or reservation is still in place shows its approval
        // text in red.
        if (column == cApproval && RealGrid10->cell(row, cDataState) == QStringLiteral("취소") &&
            (RealGrid10->cell(row, cBlockState) == QStringLiteral("블럭완료") ||
             RealGrid10->cell(row, cBlockState) == QStringLiteral("예약완료")))
            style.foreground = Qt::red;
        // These approval texts are coloured in whatever column they appear, not only in cApproval.
        if (text == QStringLiteral("팀장결재요청") || text == QStringLiteral("여신관리결재"))
            style.foreground = Qt::red;
        if (text == QStringLiteral("팀장결재보류") || text == QStringLiteral("팀장재결재요청"))
            style.foreground = Qt::blue;
        // Only the rooms' state column colours new, changed and cancelled lines; the other teams'
        // states keep the default colour.
        if (column == cHotel && (text == QStringLiteral("변경") || text == QStringLiteral("취소") ||
                                 text == QStringLiteral("신규")))
            style.foreground = Qt::red;
        // Room and golf reservation states are always drawn red.
        if (column == cRoomState || column == cGolfState)
            style.foreground = Qt::red;
    });
    // Right-clicks are caught on this viewport; the frozen part's viewport gets the same filter
    // after each search.
    RealGrid10->view()->viewport()->installEventFilter(this);
}

void TfrmFAS010::buildSearchPanel() {
    auto *box = new QWidget;
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    med_Event_From_Date = dateEdit("med_Event_From_Date");
    med_Event_To_Date = dateEdit("med_Event_To_Date");
    med_Accept_From_Date = dateEdit("med_Accept_From_Date");
    med_Accept_To_Date = dateEdit("med_Accept_To_Date");
    lbl_From_Week = new QLabel;
    lbl_To_Week = new QLabel;
    lbl_From_Week->setMinimumWidth(40);
    lbl_To_Week->setMinimumWidth(40);
    edt_Member_No = new platform::TwEdit;
    edt_Member_No->setObjectName(QStringLiteral("edt_Member_No"));
    edt_Member_No->setMaxLength(10);
    edt_Member_No->setFixedWidth(90);
    wlb_Member_No = new platform::TwLabel;
    wlb_Member_No->setLineBorder(true);
    wlb_Member_No->setMinimumWidth(120);
    edt_Contract_Emp = new platform::TwEdit;
    edt_Contract_Emp->setObjectName(QStringLiteral("edt_Contract_Emp"));
    edt_Contract_Emp->setMaxLength(10);
    edt_Contract_Emp->setFixedWidth(90);
    wlbl_Contract_Emp = new platform::TwLabel;
    wlbl_Contract_Emp->setLineBorder(true);
    wlbl_Contract_Emp->setMinimumWidth(80);
    auto *bbtMember = app::lookupButton(QString(), 26);
    auto *bbtEmp = app::lookupButton(QString(), 26);
    // Row 0 holds the event dates with their weekday labels, row 1 the input dates and row 2 the
    // group and staff; the condition box spans all three rows in column 6.
    g->addWidget(new QLabel(QStringLiteral("행사일자")), 0, 0);
    g->addWidget(med_Event_From_Date, 0, 1);
    g->addWidget(lbl_From_Week, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("∼")), 0, 3);
    g->addWidget(med_Event_To_Date, 0, 4);
    g->addWidget(lbl_To_Week, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("입력일자")), 1, 0);
    g->addWidget(med_Accept_From_Date, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("∼")), 1, 3);
    g->addWidget(med_Accept_To_Date, 1, 4);
    auto *people = new QHBoxLayout;
    people->setSpacing(2);
    people->addWidget(new QLabel(QStringLiteral("단체")));
    people->addWidget(edt_Member_No);
    people->addWidget(bbtMember);
    people->addWidget(wlb_Member_No, 1);
    people->addSpacing(8);
    people->addWidget(new QLabel(QStringLiteral("담당자")));
    people->addWidget(edt_Contract_Emp);
    people->addWidget(bbtEmp);
    people->addWidget(wlbl_Contract_Emp, 1);
    g->addLayout(people, 2, 0, 1, 6);
    wlb_Member_No->setMinimumWidth(90);
    wlbl_Contract_Emp->setMinimumWidth(70);

    auto *conditions = new QGroupBox(QStringLiteral("검색조건"));
    auto *c = new QGridLayout(conditions);
    c->setContentsMargins(6, 2, 6, 2);
    c->setSpacing(2);
    int i = 0;
    // autoExclusive is off and the toggled handler unchecks the others instead. At most one button
    // is checked, but a click on the checked one clears it, and the search then has no condition
    // (-1). The five buttons fill a 3-wide grid: indexes 0–2 in row 0 and 3–4 in row 1.
    for (const char *caption : {"취소건", "결재진행건(판촉)", "결재진행건(여신)", "결재완료건", "여신완료건"}) {
        auto *r = new QRadioButton(QString::fromUtf8(caption));
        r->setAutoExclusive(false);
        c->addWidget(r, i / 3, i % 3);
        ++i;
        rdo_Condition << r;
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on)
                for (QRadioButton *o : std::as_const(rdo_Condition))
                    if (o != r)
                        o->setChecked(false);
        });
    }
    i = 0;
    auto *teamsRow = new QHBoxLayout;
    teamsRow->setSpacing(4);
    c->addLayout(teamsRow, 2, 0, 1, 3);
    // chk_Team is filled in kTeamInfo order, so chk_Team[i] switches kTeamInfo[i]'s columns in
    // bbtSearchClick.
    for (const TeamInfo &t : kTeamInfo) {
        auto *b = new QCheckBox(QString::fromUtf8(t.caption));
        teamsRow->addWidget(b);
        ++i;
        chk_Team << b;
    }
    // When checked, the coupon box limits the search to TICKET_CHK = 'Y'.
    chk_Coupon = new QCheckBox(QStringLiteral("쿠폰"));
    teamsRow->addWidget(chk_Coupon);
    g->addWidget(conditions, 0, 6, 3, 1);
    addSearchWidget(box);
    panSearch->setFixedHeight(100);

    // The weekday label follows its field: an 8-character value gets its weekday name from
    // WeekdayNameDb, and anything shorter clears the label.
    const auto weekday = [this](platform::TwMaskEdit *edit, QLabel *label) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit, label] {
            runHandler([edit, label] {
                const QString v = edit->value();
                label->setText(v.size() == 8 ? app::WeekdayNameDb(v) : QString());
            });
        });
    };
    weekday(med_Event_From_Date, lbl_From_Week);
    weekday(med_Event_To_Date, lbl_To_Week);
    // Every change to the group number looks its name up again into the label beside it.
    connect(edt_Member_No, &QLineEdit::textChanged, this, [this] {
        runHandler([this] {
            app::LookupNameToLabel(wlb_Member_No, QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param"),
                                   edt_Member_No->text().trimmed());
        });
    });
    connect(edt_Contract_Emp, &QLineEdit::textChanged, this, [this] {
        runHandler([this] {
            // Staff are matched on the first 8 characters of their number; when several match, the
            // smallest name is taken.
            app::LookupNameToLabel(wlbl_Contract_Emp,
                                   QStringLiteral("SELECT MIN(SALES_EMP_NAME) AS name FROM AD010MS "
                                                  "WHERE SUBSTR(SALES_EMP_NO, 1, 8) = SUBSTR(:param, 1, 8)"),
                                   edt_Contract_Emp->text().trimmed());
        });
    });
    // The lookup lists only group numbers from "40" up to but not including "41" whose use date
    // runs past today, searched by number or name. An empty result code leaves the field as it
    // was, and setting the text refreshes the name label through the handler above.
    bindButton(bbtMember, [this] {
        QString code = edt_Member_No->text(), name;
        app::OpenLookup(QStringLiteral("단체번호"),
                        QStringLiteral("SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '단체번호' AS C0, '단체명' AS C1, '지역코드' AS C2 "
                                       "FROM DUAL UNION ALL SELECT 1 AS ORD, MEMBER_NO, MEMBER_NAME, NATION_CODE FROM BA040MS "
                                       "WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND USE_DATE_TO > :param "
                                       "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)) L ORDER BY ORD, C0"),
                        code, name, app::TodayYmd());
        if (!code.isEmpty())
            edt_Member_No->setText(code);
        edt_Member_No->setFocus();
    });
    // The staff lookup lists numbers starting with "10" whose code is not 003 and whose end date
    // lies after today. For a chosen code, the name from the lookup is written to the label after
    // setText.
    bindButton(bbtEmp, [this] {
        QString code = edt_Contract_Emp->text(), name;
        app::OpenLookup(QStringLiteral("계약직원"),
                        QStringLiteral("SELECT C0, C1 FROM (SELECT 0 AS ORD, '사원번호' AS C0, '사원명' AS C1 FROM DUAL "
                                       "UNION ALL SELECT 1 AS ORD, SALES_EMP_NO, SALES_EMP_NAME FROM AD010MS "
                                       "WHERE COALESCE(SALES_EMP_CODE, ' ') <> '003' AND SALES_EMP_NO LIKE '10%' "
                                       "AND END_DATE > :param AND (SALES_EMP_NO LIKE :aParam OR SALES_EMP_NAME LIKE :aParam)) L "
                                       "ORDER BY ORD, C1"),
                        code, name, app::TodayYmd());
        if (!code.isEmpty()) {
            edt_Contract_Emp->setText(code);
            wlbl_Contract_Emp->setText(name);
        }
        edt_Contract_Emp->setFocus();
    });
}

// Two hidden panels sit above the list, the remark panel at index 0 and the block-date panel at
// index 1 of the main layout. Each opens from the list and closes on its own cancel button or
// after a successful save.
void TfrmFAS010::buildPanels() {
    auto *mainLayout = static_cast<QVBoxLayout *>(panMain->layout());
    Pan_Rsv_Input = new platform::Panel(panMain);
    Pan_Rsv_Input->setObjectName(QStringLiteral("Pan_Rsv_Input"));
    Pan_Rsv_Input->setFrameShape(QFrame::Box);
    auto *r = new QHBoxLayout(Pan_Rsv_Input);
    r->addWidget(new QLabel(QStringLiteral("예약비고 입력 및 수정")));
    edt_Rsv_Input = new platform::TwEdit;
    edt_Rsv_Input->setObjectName(QStringLiteral("edt_Rsv_Input"));
    // The remark is limited to 100 bytes, not 100 characters.
    edt_Rsv_Input->setMaxBytes(100);
    r->addWidget(edt_Rsv_Input, 1);
    bbt_Rsv_Save = new QPushButton(QStringLiteral("저장"));
    bbt_Rsv_Save->setObjectName(QStringLiteral("bbtSave"));
    bbt_Rsv_Cancel = new QPushButton(QStringLiteral("취소"));
    bbt_Rsv_Cancel->setObjectName(QStringLiteral("bbt_Rsv_Cancel"));
    r->addWidget(bbt_Rsv_Save);
    r->addWidget(bbt_Rsv_Cancel);
    mainLayout->insertWidget(0, Pan_Rsv_Input);
    Pan_Rsv_Input->hide();

    panBlockDate = new platform::Panel(panMain);
    panBlockDate->setObjectName(QStringLiteral("panBlockDate"));
    panBlockDate->setFrameShape(QFrame::Box);
    auto *b = new QHBoxLayout(panBlockDate);
    b->addWidget(new QLabel(QStringLiteral("블럭일자 변경")));
    b->addWidget(new QLabel(QStringLiteral("블럭일자")));
    edt_BlockDate = dateEdit("edt_BlockDate");
    b->addWidget(edt_BlockDate);
    bbt_BlockCancel = new QPushButton(QStringLiteral("취소"));
    bbt_BlockCancel->setObjectName(QStringLiteral("bbt_BlockCancel"));
    bbt_BlockSave = new QPushButton(QStringLiteral("저장"));
    bbt_BlockSave->setObjectName(QStringLiteral("bbt_BlockSave"));
    b->addWidget(bbt_BlockCancel);
    b->addWidget(bbt_BlockSave);
    b->addStretch(1);
    mainLayout->insertWidget(1, panBlockDate);
    panBlockDate->hide();

    bindButton(bbt_Rsv_Save, [this] { rsvSaveClick(); });
    bindButton(bbt_Rsv_Cancel, [this] { Pan_Rsv_Input->hide(); });
    bindButton(bbt_BlockSave, [this] { blockSaveClick(); });
    bindButton(bbt_BlockCancel, [this] { panBlockDate->hide(); });
}

// Both event dates default to today, so a first search covers a single day.
void TfrmFAS010::FormShow() {
    app::TfrmFZS010::FormShow();
    med_Event_From_Date->setValue(app::TodayYmd());
    med_Event_To_Date->setValue(app::TodayYmd());
}

QString TfrmFAS010::SearchSql(int condition) { return statusSql(condition); }

QString TfrmFAS010::rowEvent(int row) const { return RealGrid10->cell(row, cEventNo); }

// Compares each row's mark with the value loaded for its event, so a mark flipped twice (N → Y →
// N) does not count. An event missing from m_loadedMarks compares against an empty string, so
// either mark counts as changed.
QList<int> TfrmFAS010::changedMarks() const {
    QList<int> out;
    for (int r = 0; r < RealGrid10->rowCount(); ++r)
        if (RealGrid10->cell(r, cMarket) != m_loadedMarks.value(rowEvent(r)))
            out << r;
    return out;
}

void TfrmFAS010::bbtSearchClick() {
    app::TfrmFZS010::bbtSearchClick();
    // The teams' columns follow their check boxes; "예약비고" the rooms'.
    for (int i = 0; i < chk_Team.size(); ++i) {
        RealGrid10->setColumnVisible(kTeamInfo[i].stateCol, chk_Team[i]->isChecked());
        RealGrid10->setColumnVisible(kTeamInfo[i].amountCol, chk_Team[i]->isChecked());
    }
    RealGrid10->setColumnVisible(cRsvRemarks, chk_Team[0]->isChecked());
    // If more than one box is checked, the last one wins; none leaves -1, the search without a
    // condition.
    int condition = -1;
    for (int i = 0; i < rdo_Condition.size(); ++i)
        if (rdo_Condition[i]->isChecked())
            condition = i;
    app::WaitCursor wait;
    db::Query q(app::Db(), statusSql(condition));
    q.setParam(QStringLiteral("member_no"), edt_Member_No->text().trimmed());
    q.setParam(QStringLiteral("emp_contract_no"), edt_Contract_Emp->text().trimmed());
    q.setParam(QStringLiteral("date_from"), med_Event_From_Date->value());
    q.setParam(QStringLiteral("date_to"), med_Event_To_Date->value());
    q.setParam(QStringLiteral("accept_date_from"), med_Accept_From_Date->value());
    q.setParam(QStringLiteral("accept_date_to"), med_Accept_To_Date->value());
    // A checked box sends "Y"; an unchecked one sends an empty value.
    q.setParam(QStringLiteral("TICKET_CHK"), chk_Coupon->isChecked() ? QStringLiteral("Y") : QString());
    // Rows and loaded marks are cleared together, so changedMarks afterwards compares only with
    // this search.
    RealGrid10->clearRows();
    m_loadedMarks.clear();
    RealGrid10->beginLoad();
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < cColumnCount; ++i)
            cells << q.value(i).toString();
        // The total of the six amounts, in checked whole won; 0 when cancelled.
        qint64 total = 0;
        bool overflow = false;
        // cAmtMarketing to cAmtHotel are the six contiguous amount columns. toLongLong turns an
        // empty or non-numeric cell into 0, and any overflow stops the whole search with a DbError
        // that names the event. Example: 1,200,000 for food and 3,000,000 for rooms give
        // 4,200,000; a cancelled row shows 0 instead, while its team cells and their footer sums
        // keep the amounts.
        for (int c = cAmtMarketing; c <= cAmtHotel; ++c)
            overflow = overflow || __builtin_add_overflow(total, cells[c].toLongLong(), &total);
        if (overflow)
            throw db::DbError(QStringLiteral("합계가 너무 커서 낼 수 없습니다: %1").arg(cells[cEventNo]));
        cells[cTotal] = cells[cDataState] == QStringLiteral("취소") ? QStringLiteral("0") : QString::number(total);
        // The loaded mark is keyed by event number; a second row of the same event replaces the
        // first row's entry.
        m_loadedMarks.insert(cells[cEventNo], cells[cMarket]);
        RealGrid10->addRow(std::move(cells));
    }
    RealGrid10->endLoad();
    // After each load the first four columns are frozen, and the frozen view is fetched again to
    // receive the right-click filter.
    RealGrid10->setFrozenColumns(4);
    if (QTableView *f = RealGrid10->frozenView())
        f->viewport()->installEventFilter(this);
    // Footers are summed once all rows are loaded.
    RealGrid10->calcFooters();
}

void TfrmFAS010::bbtExcelClick() {
    // Does nothing while the Excel button is disabled or hidden.
    if (!bbtExcel->isEnabled() || bbtExcel->isHidden())
        return;
    bbtExcel->setFocus();
    // A hidden copy of the list whose amount columns carry their team's name:
    // the screen's own titles stay as they are while the save dialog is open.
    platform::Grid copy(this);
    copy.hide();
    QList<GridColumn> columns;
    for (int c = 0; c < RealGrid10->columnCount(); ++c)
        columns << RealGrid10->column(c);
    for (const TeamInfo &t : kTeamInfo)
        columns[t.amountCol].title = columns[t.amountCol].group + QStringLiteral(" 예상금액");
    copy.setColumns(columns);
    copy.beginLoad();
    for (int r = 0; r < RealGrid10->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < RealGrid10->columnCount(); ++c)
            cells << RealGrid10->cell(r, c);
        copy.addRow(std::move(cells));
    }
    copy.endLoad();
    app::ExcelButtonExport(&copy, windowTitle(), QStringLiteral("FAS010"));
}

// Besides the base cancel, this forgets the loaded marks, hides both panels and unchecks every
// radio button, so the next search has no condition until one is chosen again.
void TfrmFAS010::bbtCancelClick() {
    app::TfrmFZS010::bbtCancelClick();
    m_loadedMarks.clear();
    med_Event_From_Date->setFocus();
    Pan_Rsv_Input->hide();
    panBlockDate->hide();
    for (QRadioButton *r : std::as_const(rdo_Condition))
        r->setChecked(false);
}

void TfrmFAS010::RealGrid10Click(int row, int column) {
    if (row < 0 || row >= RealGrid10->rowCount())
        return;
    // A click on the columns from cMarket to cMemberName only schedules the flip; the timer does
    // the rest.
    if (column >= cMarket && column <= cMemberName) {
        // The mark flips once the double-click time has passed without a
        // second click: a double-click does not flip it.
        m_clickRow = row;
        m_clickTimer->start(QApplication::doubleClickInterval());
        return;
    }
    // A click on the remark opens the remark panel with the current text and remembers the event
    // for the save.
    if (column == cRsvRemarks) {
        m_rsvEvent = rowEvent(row);
        edt_Rsv_Input->setText(RealGrid10->cell(row, cRsvRemarks));
        Pan_Rsv_Input->show();
        edt_Rsv_Input->setFocus();
        return;
    }
    // A click on any other team column, state or amount, opens that team's acknowledgement.
    for (int i = 0; i < 6; ++i)
        if (column == kTeamInfo[i].stateCol || column == kTeamInfo[i].amountCol) {
            acknowledge(row, i);
            return;
        }
}

void TfrmFAS010::acknowledge(int row, int teamIndex) {
    const TeamInfo &t = kTeamInfo[teamIndex];
    // A planned amount of 0 opens no dialog.
    if (app::StrToInt64Safe(RealGrid10->cell(row, t.amountCol)) == 0)
        return;
    TfrmFAS011 dialog(this);
    dialog.TeamName = QString::fromUtf8(t.name);
    dialog.TeamCode = QLatin1String(t.code);
    dialog.EventNo = rowEvent(row);
    db::Query q(app::Db(), QStringLiteral("SELECT %1_HISTORY AS H FROM FA010HH WHERE EVENT_NO = :Event_No")
                               .arg(QLatin1String(t.prefix)));
    q.setParam(QStringLiteral("Event_No"), dialog.EventNo);
    q.open();
    // The dialog's remark starts from the team's FA010HH history, read through remarksOfHistory;
    // when there is no history row it gets an empty string.
    dialog.edt_Confirm_Remarks->setText(TfrmFAS011::remarksOfHistory(q.eof() ? QString() : q.str(QStringLiteral("H"))));
    q.close();
    // On acceptance only the grid cell changes to "확인"; the list is not searched again.
    if (dialog.exec() == QDialog::Accepted)
        RealGrid10->setCell(row, t.stateCol, QStringLiteral("확인"));
}

bool TfrmFAS010::eventFilter(QObject *watched, QEvent *event) {
    // Only an unmodified right-button press on either viewport opens the menu; the event still
    // goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == RealGrid10->view()->viewport() ||
         (RealGrid10->frozenView() && watched == RealGrid10->frozenView()->viewport()))) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton && me->modifiers() == Qt::NoModifier) {
            runHandler([this, me] {
                // The menu is built once, on the first right-click, from the login employee's
                // first AD010MS row by number: code 005 adds "계약서등록" before "계약서출력". Later changes
                // to that row are not seen by this screen.
                if (!m_popMenu) {
                    db::Query q(app::Db(), QStringLiteral("SELECT SALES_EMP_CODE FROM AD010MS WHERE SALES_EMP_NO LIKE :emp "
                                                          "ORDER BY SALES_EMP_NO"));
                    q.setParam(QStringLiteral("emp"), app::Running().LoginEmpNo + QLatin1Char('%'));
                    q.open();
                    const bool registers = !q.eof() && q.str(QStringLiteral("SALES_EMP_CODE")) == QLatin1String("005");
                    m_popMenu = new QMenu(this);
                    m_popMenu->setObjectName(QStringLiteral("popMenu"));
                    QStringList items;
                    if (registers)
                        items << QStringLiteral("계약서등록");
                    items << QStringLiteral("계약서출력");
                    for (const QString &caption : std::as_const(items))
                        connect(m_popMenu->addAction(caption), &QAction::triggered, this,
                                [this, caption] { runHandler([this, caption] { popupChosen(caption); }); });
                }
                m_popMenu->popup(me->globalPosition().toPoint());
            });
        }
    }
    return app::TfrmFZS010::eventFilter(watched, event);
}

void TfrmFAS010::popupChosen(const QString &caption) {
    // The caption reaches RealGrid10DblClick through m_popupCaption, which that method reads and
    // clears first, so a real double-click always sees an empty caption.
    m_popupCaption = caption;
    RealGrid10DblClick();
}

void TfrmFAS010::RealGrid10DblClick() {
    const QString caption = m_popupCaption;
    m_popupCaption.clear();
    const int row = RealGrid10->currentRow();
    if (row < 0 || row >= RealGrid10->rowCount())
        return;
    // Both menu items hand the current row's event number to another program, FAS020 or FAI010,
    // with its title.
    if (caption == QStringLiteral("계약서출력")) {
        HandOverProgram(QStringLiteral("FAS020"), rowEvent(row), QStringLiteral("단체 계약서"));
        return;
    }
    if (caption == QStringLiteral("계약서등록")) {
        HandOverProgram(QStringLiteral("FAI010"), rowEvent(row), QStringLiteral("연회계약등록"));
        return;
    }
    // A plain double-click opens the block-date panel only when the row's cBlockDate cell has 8
    // characters and the login employee has a PILO_C row of level 905 or 995 in ZA130MS.
    const QString blockDate = RealGrid10->cell(row, cBlockDate);
    if (blockDate.size() != 8)
        return;
    db::Query q(app::Db(), QStringLiteral("SELECT COUNT(*) AS N FROM ZA130MS WHERE PROJECT_ID = 'PILO_C' "
                                          "AND PROJECT_LEVEL IN ('905', '995') AND EMP_NO = :emp"));
    q.setParam(QStringLiteral("emp"), app::Running().LoginEmpNo);
    q.open();
    if (q.int64(QStringLiteral("N")) == 0)
        return;
    m_blockEvent = rowEvent(row);
    edt_BlockDate->setValue(blockDate);
    panBlockDate->show();
    edt_BlockDate->setFocus();
}

void TfrmFAS010::BitBtn1Click() {
    app::guardButton(BitBtn1);
    const QList<int> rows = changedMarks();
    // If no mark changed since the search or the last save, an error box shows and no transaction
    // starts.
    if (rows.isEmpty()) {
        platform::ErrorBox(QStringLiteral("변경된 자료가 없습니다."));
        return;
    }
    try {
        app::WaitCursor wait;
        // All changed rows go into one transaction, with one procedure call per row using edit
        // status 1. The confirmer is the login employee for "Y" and an empty value for any other
        // mark.
        db::Transaction t(app::Db(), true);
        QStringList events;
        for (int r : rows)
            events << rowEvent(r);
        // The description lists every event number, e.g. "마케팅 확인(연회번호 A, B)".
        db::StoredRows stored = headerRows(events, QStringLiteral("마케팅 확인(연회번호 %1)").arg(events.join(QStringLiteral(", "))));
        stored.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QStringLiteral("PR_FDS040_01"));
        for (int r : rows) {
            p.setParam(QStringLiteral("AEVENT_NO"), rowEvent(r));
            p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            p.setParam(QStringLiteral("AMARKET_CONFIRM_EMP"),
                       RealGrid10->cell(r, cMarket) == QLatin1String("Y") ? app::Running().LoginEmpNo : QString());
            p.exec();
        }
        stored.takeAfter(app::Db());
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // It may be stored: the marks stay as set, never told failed.
        platform::ErrorBox(e.message());
        return;
    } catch (const db::DbError &e) {
        // A known failure leaves m_loadedMarks untouched, so the same rows still count as changed
        // and a second press sends them again.
        platform::ErrorBox(kStatusSaveFailed + e.userText());
        return;
    }
    // Only after a commit do the loaded marks take the saved values, so the next press finds
    // nothing to save for these rows.
    for (int r : rows)
        m_loadedMarks.insert(rowEvent(r), RealGrid10->cell(r, cMarket));
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

// Finds the row of the banquet a panel was opened for (the list may have
// been searched again since; then there is none).
static int rowOfEvent(const platform::Grid *grid, const QString &eventNo) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->cell(r, TfrmFAS010::cEventNo) == eventNo)
            return r;
    // Returns -1 when the event is no longer listed; the saves then leave the grid as it is.
    return -1;
}

void TfrmFAS010::rsvSaveClick() {
    // Answering no closes the panel without saving; the next opening replaces the typed text with
    // the row's remark.
    if (!platform::ConfirmYesNo(QStringLiteral("예약비고란을 등록 하시겠습니까?"))) {
        Pan_Rsv_Input->hide();
        return;
    }
    // The text is taken before the transaction and written to the grid only after a commit.
    const QString text = edt_Rsv_Input->text();
    try {
        db::Transaction t(app::Db(), true);
        db::StoredRows stored = headerRows({m_rsvEvent}, QStringLiteral("연회번호 %1의 예약비고").arg(m_rsvEvent));
        stored.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QStringLiteral("PR_FDS040_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), m_rsvEvent);
        p.setParam(QStringLiteral("ARSV_REMARKS"), text);
        // Edit status 4 with ARSV_REMARKS writes the remark through the same procedure the marks
        // use with status 1.
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("4"));
        p.exec();
        stored.takeAfter(app::Db());
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        platform::ErrorBox(e.message());   // the panel keeps the text
        return;
    } catch (const db::DbError &e) {
        platform::ErrorBox(kStatusSaveFailed + e.userText());
        return;
    }
    platform::InfoBox(QStringLiteral("예약비고란을 등록하였습니다."));
    const int row = rowOfEvent(RealGrid10, m_rsvEvent);
    if (row >= 0)
        RealGrid10->setCell(row, cRsvRemarks, text);
    Pan_Rsv_Input->hide();
}

void TfrmFAS010::blockSaveClick() {
    const QString date = edt_BlockDate->value();
    // The date must have 8 characters and pass IsValidDateDb; otherwise focus returns to the field
    // and nothing is written.
    if (date.size() != 8 || !app::IsValidDateDb(date)) {
        platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
        edt_BlockDate->setFocus();
        return;
    }
    try {
        db::Transaction t(app::Db(), true);
        db::StoredRows stored = headerRows({m_blockEvent}, QStringLiteral("연회번호 %1의 블럭일자").arg(m_blockEvent));
        stored.takeBefore(app::Db());
        // Along with the event and the date, the procedure gets the login employee number.
        db::StoredProc p(app::Db(), QStringLiteral("PR_FAS010_03"));
        p.setParam(QStringLiteral("AEVENT_NO"), m_blockEvent);
        p.setParam(QStringLiteral("ABLOCK_DATE"), date);
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.exec();
        stored.takeAfter(app::Db());
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        platform::ErrorBox(e.message());   // the panel keeps the date
        return;
    } catch (const db::DbError &e) {
        platform::ErrorBox(kStatusSaveFailed + e.userText());
        return;
    }
    platform::InfoBox(QStringLiteral("블럭일자를 변경하였습니다."));
    const int row = rowOfEvent(RealGrid10, m_blockEvent);
    // The new date appears in the cBlockDate cell only if the event is still listed after the
    // save.
    if (row >= 0)
        RealGrid10->setCell(row, cBlockDate, date);
    panBlockDate->hide();
}

} // namespace operations
