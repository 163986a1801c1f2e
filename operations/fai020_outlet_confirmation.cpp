/*
 * Lists the contract lines that outlets must answer, with one grid per section, searched either by
 * one event number across every section or by one outlet, which loads only the section whose code
 * equals the outlet's type. sectionSql builds each section's query, and loadSection fills the grid
 * by position, so the select order must match the column order. A right-click menu sets the mode
 * for double-clicks: sign-off through TfrmFAH020, which marks the row changed, or hand-over to the
 * contract screen. Save sends the changed rows through PR_FAI020_01 in one transaction.
 */
#include "operations/fai020_outlet_confirmation.h"

#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "operations/fah020_signoff_dialog.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace operations {

namespace {

namespace cols = platform::cols;
using platform::GridColumn;

// Prefix of the box shown when a save fails, followed by the database error text; \r breaks the
// lines.
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kDateMask = QStringLiteral("!9999-!99-99;0; ");

// The columns every section begins with: the answer and the line's state
// (centred in blue), the signer and the signer's remarks.
QList<GridColumn> headColumns() {
    // Other code depends on these five columns' positions: signOff and bbtSaveClick read and write
    // cells 0 (answer), 1 (state), 2 (signer id), 3 (signer name) and 4 (signer remarks) by index.
    const QColor blue(Qt::blue);
    GridColumn confirm = cols::Text(QStringLiteral("CONFIRM_TEXT"), QStringLiteral("업장확인"), 60)
                             .withAlign(Qt::AlignCenter);
    confirm.fontColor = blue;
    GridColumn revise = cols::Text(QStringLiteral("REVISE_TEXT"), QStringLiteral("자료상태"), 60)
                            .withAlign(Qt::AlignCenter);
    revise.fontColor = blue;
    return {confirm, revise, cols::Text(QStringLiteral("SIGN_EMP_NO"), QStringLiteral("확인자ID"), 70).withHidden(),
            cols::Text(QStringLiteral("SIGN_EMP_NAME"), QStringLiteral("확인자"), 70),
            cols::Text(QStringLiteral("SIGN_REMARKS"), QStringLiteral("확인자 비고"), 140)};
}

// Dates arrive as 8-digit text and are shown with the 9999-99-99 format; 80 pixels wide and
// centred.
GridColumn dateCol(const char *name, const char *title) {
    return cols::Text(QString::fromLatin1(name), QString::fromUtf8(title), 80)
        .withFormat(QStringLiteral("9999-99-99"))
        .withAlign(Qt::AlignCenter);
}
GridColumn timeCol(const char *name, const char *title) {
    return cols::Text(QString::fromLatin1(name), QString::fromUtf8(title), 50)
        .withFormat(QStringLiteral("99:99"))
        .withAlign(Qt::AlignCenter);
}
GridColumn numCol(const char *name, const char *title, int width = 70) {
    GridColumn c = cols::Money(QString::fromLatin1(name), QString::fromUtf8(title), width);
    // Replaces the format that cols::Money sets with "0,".
    c.format = QStringLiteral("0,");
    return c;
}
GridColumn textCol(const char *name, const char *title, int width = 90) {
    return cols::Text(QString::fromLatin1(name), QString::fromUtf8(title), width);
}

// The hidden "Sign_YN" column is found by its title in buildSections, so renaming that title would
// leave signCol at -1.
QList<GridColumn> tailColumns(const char *remarksTitle) {
    return {textCol("SALES_EMP_NAME", "담당자", 70), dateCol("ACCEPT_YMD", "접수일자"),
            textCol("REMARKS", remarksTitle, 160), textCol("SIGN_YN", "Sign_YN", 40).withHidden()};
}

// Room and golf lines are the only ones with a "예약번호" column, so every other section's rsvCol
// stays -1 and saves send an empty reservation number. The hotel code carries the title "업장코드", so
// outletCol finds it the same way as an outlet code.
QList<GridColumn> roomColumns() {
    return headColumns() +
           QList<GridColumn>{textCol("RSV_NO", "예약번호", 90),     textCol("EVENT_NO", "연회번호", 90),
                             textCol("EVENT_NAME", "연회명", 160),  textCol("KEY_SEQ", "순번", 40),
                             dateCol("CHECKIN_DATE", "입실일자"),   numCol("NIGHTS", "박수", 40),
                             textCol("HOTEL_CODE", "업장코드", 60).withHidden(),
                             textCol("HOTEL_NAME", "호텔구분", 90), textCol("ROOM_TYPE_NAME", "객실타입", 80),
                             numCol("ROOM_CNT", "객실수", 50),      numCol("UNIT_AMT", "정상단가", 80),
                             numCol("SALE_AMT", "판매단가", 80)} +
           tailColumns("비고사항");
}

QList<GridColumn> seminarColumns() {
    return headColumns() +
           QList<GridColumn>{textCol("EVENT_NO", "연회번호", 90),   textCol("EVENT_NAME", "연회명", 160),
                             textCol("KEY_SEQ", "순번", 40),        dateCol("START_DATE", "일자"),
                             timeCol("START_TIME", "시작"),         timeCol("END_TIME", "종료"),
                             textCol("UPJANG_CODE", "업장코드", 60).withHidden(),
                             textCol("UPJANG_NAME", "업장", 90),    textCol("MENU_NAME", "강의장", 110),
                             numCol("PERSON_CNT", "인원", 50),      numCol("UNIT_AMT", "정상금액", 90),
                             numCol("SALE_AMT", "판매금액", 90)} +
           tailColumns("비고");
}

// The sports remarks come last, matching sectionSql, which appends h.SPORTS_REMARKS after the tail
// fields for code "50".
QList<GridColumn> itemColumns(bool sports) {
    QList<GridColumn> c = headColumns() +
                          QList<GridColumn>{textCol("EVENT_NO", "연회번호", 90), textCol("EVENT_NAME", "연회명", 160),
                                            textCol("KEY_SEQ", "순번", 40),      dateCol("START_DATE", "일자"),
                                            textCol("START_TIME", "시간", 50).withAlign(Qt::AlignCenter),
                                            textCol("UPJANG_CODE", "업장코드", 60).withHidden(),
                                            textCol("UPJANG_NAME", "업장", 90),  textCol("MENU", "메뉴", 110),
                                            numCol("UNIT_AMT", "정상단가", 80), numCol("SALE_AMT", "판매단가", 80),
                                            numCol("PERSON_CNT", "인원", 50),    numCol("PLAN_AMT", "예상금액", 90)} +
                          tailColumns("비고");
    if (sports)
        c << textCol("SPORTS_REMARKS", "스포츠비고", 160);
    return c;
}

// Golf has no "업장코드" column and its section has no code, so it is never loaded, signed or saved.
QList<GridColumn> golfColumns() {
    return headColumns() + QList<GridColumn>{textCol("RSV_NO", "예약번호", 90),    textCol("EVENT_NO", "연회번호", 90),
                                             textCol("EVENT_NAME", "연회명", 160), textCol("KEY_SEQ", "순번", 40),
                                             dateCol("COME_DATE", "내장일자"),     textCol("COME_TIME", "티업", 50),
                                             numCol("GREEN_FEE", "그린피", 80),    numCol("CART_FEE", "카트료", 80),
                                             numCol("UNIT_AMT", "정상단가", 80),   numCol("SALE_AMT", "판매단가", 80),
                                             numCol("PERSON_CNT", "인원", 50)} +
           tailColumns("비고");
}

// The answer code of the "업장확인" text, the revise code of "자료상태".
QString confirmCode(const QString &text) {
    // Both "확인" and "승인" give "1": the query shows stored code 1 as "승인", while signOff writes
    // "확인". Any other text, including empty, gives an empty code.
    if (text == QStringLiteral("확인") || text == QStringLiteral("승인"))
        return QStringLiteral("1");
    if (text == QStringLiteral("거부"))
        return QStringLiteral("2");
    if (text == QStringLiteral("보류"))
        return QStringLiteral("3");
    return QString();
}

QString reviseCode(const QString &text) {
    static const QStringList names = {QStringLiteral("정상"), QStringLiteral("신규"), QStringLiteral("변경"),
                                      QStringLiteral("취소")};
    // The position in the list is the code, matching the CASE in kHeadFields: "정상" gives "0" and
    // "취소" gives "3"; an unknown text gives an empty string.
    const int i = int(names.indexOf(text));
    return i < 0 ? QString() : QString::number(i);
}

// The five head fields in the order of headColumns, with the stored codes turned into the texts
// that confirmCode and reviseCode turn back.
const QString kHeadFields = QStringLiteral(
    "CASE a.CONFIRM WHEN '1' THEN '승인' WHEN '2' THEN '거부' WHEN '3' THEN '보류' ELSE '' END AS CONFIRM_TEXT, "
    "CASE a.REVISE WHEN '0' THEN '정상' WHEN '1' THEN '신규' WHEN '2' THEN '변경' WHEN '3' THEN '취소' ELSE '' END "
    "AS REVISE_TEXT, s.SIGN_EMP_NO, z.EMP_NAME AS SIGN_EMP_NAME, s.REMARKS AS SIGN_REMARKS, ");
const QString kTailFields =
    QStringLiteral("p.SALES_EMP_NAME, SUBSTR(a.U_DATE, 1, 8) AS ACCEPT_YMD, a.REMARKS, s.SIGN_YN");

// The joins every section has: the contract, its sales person, the outlet,
// the sign-off of (event, outlet, line) and the signer.
QString commonJoins(const QString &table, const QString &outletColumn) {
    // %2 is the outlet column (HOTEL_CODE for rooms) for both the outlet name and the sign-off
    // join. The left joins keep lines that have no sign-off, sales person or signer, leaving those
    // cells empty; the inner join keeps only lines whose contract exists.
    return QStringLiteral("FROM %1 a JOIN FA010MS m ON m.EVENT_NO = a.EVENT_NO "
                          "LEFT JOIN AD010MS p ON p.SALES_EMP_NO = m.EMP_CONTRACT_NO "
                          "LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.%2 "
                          "LEFT JOIN FA015MS s ON s.EVENT_NO = a.EVENT_NO AND s.UPJANG_CODE = a.%2 "
                          "AND s.KEY_SEQ = a.KEY_SEQ "
                          "LEFT JOIN ZA010MS z ON z.EMP_NO = s.SIGN_EMP_NO ")
        .arg(table, outletColumn);
}

// The section's query: by event (:event_no) or by outlet (:upjang_code, the
// date bounds, the entry-date bounds and the two filters).
QString sectionSql(const TfrmFAI020::Section &s, bool byEvent, int confirmFilter, int statusFilter) {
    QString fields, from, dateColumn;
    QString outletColumn = QStringLiteral("UPJANG_CODE");
    // Code "10" is rooms, in FA011MS with the check-in date; every other section reads FA012MS
    // (seminar, "60") or FA013MS, keyed by START_DATE.
    if (s.code == QLatin1String("10")) {
        outletColumn = QStringLiteral("HOTEL_CODE");
        dateColumn = QStringLiteral("a.CHECKIN_DATE");
        fields = QStringLiteral("a.RSV_NO, a.EVENT_NO, m.EVENT_NAME, a.KEY_SEQ, a.CHECKIN_DATE, a.NIGHTS, "
                                "a.HOTEL_CODE, u.UPJANG_NAME AS HOTEL_NAME, t.DETAIL_NAME AS ROOM_TYPE_NAME, "
                                "a.ROOM_CNT, a.UNIT_AMT, a.SALE_AMT, ");
        from = commonJoins(QStringLiteral("FA011MS"), outletColumn) +
               QStringLiteral("LEFT JOIN ZX010MS t ON t.HEAD = 'DA009' AND t.DETAIL = a.ROOM_TYPE "
                              "AND t.DETAIL IN (SELECT d.ROOM_TYPE FROM DZ022MS d WHERE d.UPJANG_CODE = a.HOTEL_CODE) ");
    } else {
        dateColumn = QStringLiteral("a.START_DATE");
        const bool seminar = s.code == QLatin1String("60");
        const bool sports = s.code == QLatin1String("50");
        // Food and ancillary lines searched by event show the raw menu code instead of the joined
        // menu name.
        const QString menu = (byEvent && !seminar && !sports) ? QStringLiteral("a.MENU_CODE") : QStringLiteral("b.MENU_NAME");
        if (seminar)
            fields = QStringLiteral("a.EVENT_NO, m.EVENT_NAME, a.KEY_SEQ, a.START_DATE, a.START_TIME, a.END_TIME, "
                                    "a.UPJANG_CODE, u.UPJANG_NAME, b.MENU_NAME, a.PERSON_CNT, a.UNIT_AMT, a.SALE_AMT, ");
        else
            fields = QStringLiteral("a.EVENT_NO, m.EVENT_NAME, a.KEY_SEQ, a.START_DATE, a.START_TIME, a.UPJANG_CODE, "
                                    "u.UPJANG_NAME, %1 AS MENU, a.UNIT_AMT, a.SALE_AMT, a.PERSON_CNT, a.PLAN_AMT, ")
                         .arg(menu);
        // Food and ancillary lines searched by outlet name only the menus
        // whose five item flags are all '1'; the line shows without a name
        // otherwise.
        const QString menuFlags = (!byEvent && !seminar && !sports)
                                      ? QStringLiteral("AND b.MENU_ITEM1 = '1' AND b.MENU_ITEM2 = '1' AND b.MENU_ITEM3 = '1' "
                                                       "AND b.MENU_ITEM4 = '1' AND b.MENU_ITEM5 = '1' ")
                                      : QString();
        // menuFlags directly follows the JB010MS join's ON clause, so it narrows the join rather
        // than the rows.
        from = commonJoins(seminar ? QStringLiteral("FA012MS") : QStringLiteral("FA013MS"), outletColumn) +
               QStringLiteral("LEFT JOIN JB010MS b ON b.UPJANG_CODE = a.UPJANG_CODE AND b.MENU_CODE = a.MENU_CODE ") +
               menuFlags;
        if (sports)
            from += QStringLiteral("LEFT JOIN FA010HH h ON h.EVENT_NO = a.EVENT_NO ");
    }
    // The selected fields must line up one for one with the section's grid columns, because
    // loadSection copies them by position.
    QString sql = QStringLiteral("SELECT ") + kHeadFields + fields + kTailFields;
    if (s.code == QLatin1String("50"))
        sql += QStringLiteral(", h.SPORTS_REMARKS");
    // Only lines of contracts with a confirm date are listed.
    sql += QLatin1Char(' ') + from + QStringLiteral("WHERE m.CONFIRM_DATE IS NOT NULL ");
    // s.func is the fixed value set for the section in buildSections ("1", "2", "3" or empty), not
    // user input.
    if (!s.func.isEmpty())
        sql += QStringLiteral("AND a.FUNC_CODE = '%1' ").arg(s.func);
    if (byEvent) {
        sql += QStringLiteral("AND a.EVENT_NO = :event_no ");
    } else {
        sql += QStringLiteral("AND a.%1 = :upjang_code "
                              "AND (:start_date IS NULL OR %2 >= :start_date) "
                              "AND (:end_date IS NULL OR %2 <= :end_date) "
                              "AND (:Accept_From_Date IS NULL OR SUBSTR(a.U_DATE, 1, 8) >= :Accept_From_Date) "
                              "AND (:Accept_To_Date IS NULL OR SUBSTR(a.U_DATE, 1, 8) <= :Accept_To_Date) ")
                   .arg(outletColumn, dateColumn);
        // Radio ids 1..3 are "확인", "거부", "보류", the same as stored codes '1'..'3'; id 0 ("전체") adds
        // no filter.
        if (confirmFilter >= 1 && confirmFilter <= 3)
            sql += QStringLiteral("AND a.CONFIRM = '%1' ").arg(confirmFilter);
        // The status radios are ordered 전체, 취소, 정상, 신규, 변경, so the id must be remapped to the
        // stored REVISE code: id 1 ("취소") becomes '3' and id 2 ("정상") becomes '0'. The answer and
        // state filters apply only to the outlet search.
        static const char *const revise[] = {"", "3", "0", "1", "2"};
        if (statusFilter >= 1 && statusFilter <= 4)
            sql += QStringLiteral("AND a.REVISE = '%1' ").arg(QLatin1String(revise[statusFilter]));
    }
    return sql + QStringLiteral("ORDER BY a.EVENT_NO, a.KEY_SEQ");
}

// Each button's id is its caption index, laid out row by row in `columns` columns. The first
// button starts checked, so captions must not be empty; group returns the new QButtonGroup through
// the reference.
QList<QRadioButton *> radioGroup(QGroupBox *box, QButtonGroup *&group, const QStringList &captions, int columns) {
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    group = new QButtonGroup(box);
    QList<QRadioButton *> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], box);
        group->addButton(r, i);
        layout->addWidget(r, i / columns, i % columns);
        out << r;
    }
    out.first()->setChecked(true);
    return out;
}

} // namespace

// The search panel comes first because buildSections and the hint rely on the panels the base form
// provides. The hint stays hidden until the first search and starts with the text for the sign-off
// mode not yet chosen.
TfrmFAI020::TfrmFAI020(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFAI020"));
    setWindowTitle(QStringLiteral("업장 확인"));
    buildSearchPanel();
    buildSections();

    bbtExcel = new QPushButton(QStringLiteral("Excel"));
    bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
    bbtExcel->setAutoDefault(false);
    insertButtonBefore(bbtClose, bbtExcel);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    lbl_Hint = new QLabel;
    lbl_Hint->setObjectName(QStringLiteral("lbl_Hint"));
    lbl_Hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_Hint->hide();
    showModeHint();
    addLeftButton(lbl_Hint);
}

void TfrmFAI020::buildSearchPanel() {
    auto *conditions = new QWidget;
    auto *row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);

    grp_Upjang = new QGroupBox(QStringLiteral("영업장으로 조회"), conditions);
    grp_Upjang->setObjectName(QStringLiteral("grp_Upjang"));
    auto *g1 = new QGridLayout(grp_Upjang);
    g1->setContentsMargins(6, 2, 6, 2);
    g1->setVerticalSpacing(2);
    wedt_Upjang_Code = new platform::TwEdit(grp_Upjang);
    wedt_Upjang_Code->setObjectName(QStringLiteral("wedt_Upjang_Code"));
    wedt_Upjang_Code->setMaxLength(4);
    wedt_Upjang_Code->setFixedWidth(60);
    // Both lookup buttons are built with LookupFocus::Never; F1 in the field opens the same lookup
    // through edt_KeyPress.
    bbt_Upjang_Code = app::lookupButton(QStringLiteral("bbt_Upjang_Code"), 26, app::LookupFocus::Never, grp_Upjang);
    wlbl_Upjang_code = new platform::TwLabel(grp_Upjang);
    wlbl_Upjang_code->setObjectName(QStringLiteral("wlbl_Upjang_code"));
    wlbl_Upjang_code->setLineBorder(true);
    wlbl_Upjang_code->setMinimumWidth(110);
    const auto dateField = [this](const char *name) {
        auto *m = new platform::TwMaskEdit(grp_Upjang);
        m->setObjectName(QString::fromLatin1(name));
        m->setEditMask(kDateMask);
        m->setFixedWidth(86);
        return m;
    };
    // The two pairs bound the event date and the entry date; only an outlet search uses them.
    med_From_Date = dateField("med_From_Date");
    med_To_Date = dateField("med_To_Date");
    Accept_From_Date = dateField("Accept_From_Date");
    Accept_To_Date = dateField("Accept_To_Date");
    g1->addWidget(new QLabel(QStringLiteral("* 영업장")), 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(2);
    codeRow->addWidget(wedt_Upjang_Code);
    codeRow->addWidget(bbt_Upjang_Code);
    codeRow->addWidget(wlbl_Upjang_code, 1);
    g1->addLayout(codeRow, 0, 1, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("행사일자")), 1, 0);
    g1->addWidget(med_From_Date, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("∼")), 1, 2);
    g1->addWidget(med_To_Date, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("입력일자")), 2, 0);
    g1->addWidget(Accept_From_Date, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("∼")), 2, 2);
    g1->addWidget(Accept_To_Date, 2, 3);
    row->addWidget(grp_Upjang);

    grp_Event = new QGroupBox(QStringLiteral("연회번호로 조회"), conditions);
    grp_Event->setObjectName(QStringLiteral("grp_Event"));
    auto *g2 = new QGridLayout(grp_Event);
    g2->setContentsMargins(6, 2, 6, 2);
    wedt_Event_No = new platform::TwEdit(grp_Event);
    wedt_Event_No->setObjectName(QStringLiteral("wedt_Event_No"));
    wedt_Event_No->setMaxLength(10);
    wedt_Event_No->setFixedWidth(96);
    bbt_Party_No = app::lookupButton(QStringLiteral("bbt_Party_No"), 26, app::LookupFocus::Never, grp_Event);
    wlbl_Party_No = new platform::TwLabel(grp_Event);
    wlbl_Party_No->setObjectName(QStringLiteral("wlbl_Party_No"));
    wlbl_Party_No->setLineBorder(true);
    wlbl_Party_No->setMinimumWidth(150);
    g2->addWidget(new QLabel(QStringLiteral("* 연회번호")), 0, 0);
    g2->addWidget(wedt_Event_No, 0, 1);
    g2->addWidget(bbt_Party_No, 0, 2);
    g2->addWidget(wlbl_Party_No, 1, 0, 1, 3);
    row->addWidget(grp_Event, 0, Qt::AlignTop);

    auto *confirmBox = new QGroupBox(QStringLiteral("업장확인"), conditions);
    confirmBox->setObjectName(QStringLiteral("rgp_Confirm"));
    rdo_Confirm = radioGroup(confirmBox, m_confirmGroup,
                             {QStringLiteral("전체"), QStringLiteral("확인"), QStringLiteral("거부"), QStringLiteral("보류")}, 2);
    auto *statusBox = new QGroupBox(QStringLiteral("자료상태"), conditions);
    statusBox->setObjectName(QStringLiteral("rgp_Status"));
    rdo_Status = radioGroup(statusBox, m_statusGroup,
                            {QStringLiteral("전체"), QStringLiteral("취소"), QStringLiteral("정상"), QStringLiteral("신규"),
                             QStringLiteral("변경")},
                            3);
    row->addWidget(confirmBox, 0, Qt::AlignTop);
    row->addWidget(statusBox, 0, Qt::AlignTop);
    addSearchField(conditions, 1);
    // Three rows of conditions in the outlet group.
    panSearch->setFixedHeight(104);

    bindButton(bbt_Upjang_Code, [this] { bbt_Upjang_CodeClick(); });
    bindButton(bbt_Party_No, [this] { bbt_Party_NoClick(); });
    // Each keystroke resolves the code to a name in the label, and that label decides which search
    // group is open.
    connect(wedt_Upjang_Code, &QLineEdit::textChanged, this, [this] { runHandler([this] { wedt_Upjang_CodeChange(); }); });
    connect(wedt_Event_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { wedt_Event_NoChange(); }); });
    // At most one way of searching is open once a valid number is entered.
    enableOnlyWhen(grp_Upjang, [this] { return upjangGroupOpen(); });
    enableOnlyWhen(grp_Event, [this] { return eventGroupOpen(); });
}

void TfrmFAI020::buildSections() {
    auto *stack = new QVBoxLayout(panMain);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(2);
    // s is a copy filled here and then appended to m_sections; the column indices come from the
    // titles, so a section without a titled column keeps -1 for it. The last two numbers of each
    // entry are the frozen-column counts that loadSection chooses between.
    const auto add = [&](Section s, platform::Grid *&grid, const QList<GridColumn> &columns) {
        s.panel = new QGroupBox(s.title, panMain);
        s.panel->setObjectName(QStringLiteral("pan_") + s.name);
        auto *l = new QVBoxLayout(s.panel);
        l->setContentsMargins(2, 2, 2, 2);
        grid = new platform::Grid(s.panel);
        grid->setObjectName(QStringLiteral("rgr_") + s.name);
        grid->setToolTip(grid->objectName());
        platform::GridOptions o;
        o.rowSelect = true;
        o.columnSizing = true;
        grid->setOptions(o);
        grid->setColumns(columns);
        // Every cell is read-only: rows change only through signOff's setCell.
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnReadOnly(c, true);
        l->addWidget(grid);
        s.grid = grid;
        s.signCol = grid->columnByTitle(QStringLiteral("Sign_YN"));
        s.eventCol = grid->columnByTitle(QStringLiteral("연회번호"));
        s.seqCol = grid->columnByTitle(QStringLiteral("순번"));
        s.outletCol = grid->columnByTitle(QStringLiteral("업장코드"));
        s.rsvCol = grid->columnByTitle(QStringLiteral("예약번호"));
        stack->addWidget(s.panel, 1);
        // Each section stays hidden until a search gives it rows; the order of the add calls is
        // the top-to-bottom order on screen.
        s.panel->hide();
        connect(grid, &platform::Grid::cellDoubleClicked, this,
                [this, grid](int, int) { runHandler([this, grid] { rgr_HotelDblClick(grid); }); });
        // Double-clicks on any section go to rgr_HotelDblClick with that grid, not just on the
        // hotel grid.
        watchGrid(grid);
        m_sections << s;
    };
    // Rooms use code "10" and no function code; the section codes match the outlet types read by
    // ReadOutletType.
    add({QStringLiteral("Hotel"), QStringLiteral("객실"), QStringLiteral("10"), QString(), nullptr, nullptr, -1, -1, -1, -1,
         -1, 6, 8},
        rgr_Hotel, roomColumns());
    add({QStringLiteral("Golf"), QStringLiteral("골프"), QString(), QString(), nullptr, nullptr, -1, -1, -1, -1, -1, 5, 7},
        rgr_Golf, golfColumns());
    add({QStringLiteral("Marketing"), QStringLiteral("판촉"), QStringLiteral("60"), QString(), nullptr, nullptr, -1, -1, -1,
         -1, -1, 5, 7},
        rgr_Marketing, seminarColumns());
    add({QStringLiteral("FB"), QStringLiteral("식음료"), QStringLiteral("30"), QStringLiteral("1"), nullptr, nullptr, -1, -1,
         -1, -1, -1, 5, 7},
        rgr_FB, itemColumns(false));
    add({QStringLiteral("AddUpjang"), QStringLiteral("부대업장"), QStringLiteral("40"), QStringLiteral("2"), nullptr,
         nullptr, -1, -1, -1, -1, -1, 5, 7},
        rgr_AddUpjang, itemColumns(false));
    add({QStringLiteral("Sports"), QStringLiteral("스포츠"), QStringLiteral("50"), QStringLiteral("3"), nullptr, nullptr,
         -1, -1, -1, -1, -1, 5, 7},
        rgr_Sports, itemColumns(true));
    // The trailing stretch is the last layout item, and ArrangeSections gives it all the spare
    // height when no section is shown.
    stack->addStretch(0);
}

void TfrmFAI020::watchGrid(platform::Grid *grid) {
    // loadSection calls this again so that a frozen view made by setFrozenColumns is watched too;
    // Qt does not run a filter twice when it is installed twice on one object.
    grid->view()->viewport()->installEventFilter(this);
    if (QTableView *f = grid->frozenView())
        f->viewport()->installEventFilter(this);
}

QGroupBox *TfrmFAI020::sectionPanel(const platform::Grid *grid) const {
    const Section *s = sectionOf(grid);
    return s ? s->panel : nullptr;
}

QList<platform::Grid *> TfrmFAI020::sectionGrids() const {
    QList<platform::Grid *> out;
    for (const Section &s : m_sections)
        out << s.grid;
    return out;
}

// Linear search by grid pointer; the returned pointer points into m_sections, which grows only in
// buildSections.
const TfrmFAI020::Section *TfrmFAI020::sectionOf(const platform::Grid *grid) const {
    for (const Section &s : m_sections)
        if (s.grid == grid)
            return &s;
    return nullptr;
}

// Both return the checked button's index, from 0 for "전체" upward, as set up by radioGroup.
int TfrmFAI020::confirmFilter() const { return m_confirmGroup->checkedId(); }
int TfrmFAI020::statusFilter() const { return m_statusGroup->checkedId(); }

// Signed rows are those signOff marked Changed; a grid that belongs to no section gives an empty
// list.
QList<int> TfrmFAI020::signedRows(const platform::Grid *grid) const {
    QList<int> out;
    const Section *s = sectionOf(grid);
    if (!s)
        return out;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rowState(r) == platform::RowState::Changed)
            out << r;
    return out;
}

// The outlet group counts as open while no event name is resolved, and the event group while no
// outlet name is resolved, so both are open when neither is.
bool TfrmFAI020::upjangGroupOpen() const { return wlbl_Party_No->text().isEmpty(); }
bool TfrmFAI020::eventGroupOpen() const { return wlbl_Upjang_code->text().isEmpty(); }

void TfrmFAI020::FormShow() {
    app::TfrmFZI010::FormShow();
    // Each show starts with empty, hidden sections and both filters on "전체".
    ClearSections();
    rdo_Confirm.first()->setChecked(true);
    rdo_Status.first()->setChecked(true);
}

bool TfrmFAI020::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == wedt_Upjang_Code || control == wedt_Event_No) {
        // F1 opens the lookup of whichever of the two code fields has focus.
        if (event->key() == Qt::Key_F1) {
            if (control == wedt_Upjang_Code)
                bbt_Upjang_CodeClick();
            else
                bbt_Party_NoClick();
            return true;
        }
        // Enter is always consumed in these two fields, but moves focus to the event-date field
        // only from the outlet code, or from the event field while the outlet group is open.
        if (enter) {
            if (control == wedt_Upjang_Code || upjangGroupOpen())
                med_From_Date->setFocus();
            return true;
        }
    }
    return app::TfrmFZI010::edt_KeyPress(control, event);
}

void TfrmFAI020::bbt_Upjang_CodeClick() {
    QString code = wedt_Upjang_Code->text();
    QString name;
    app::OpenLookup(QStringLiteral("영업장"),
                    QStringLiteral("SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL "
                                   "UNION ALL SELECT 1 AS ORD, UPJANG_CODE AS C0, UPJANG_NAME AS C1 FROM JA010MS "
                                   "WHERE USE_YN = 'Y' AND (:param IS NULL OR UPJANG_TYPE = :param) "
                                   "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0"),
                    code, name, QString());
    // An empty result, as when the lookup is left without a choice, keeps the typed code; setting
    // the text fires the change handler, which fills the name label.
    if (!code.isEmpty())
        wedt_Upjang_Code->setText(code);
    wedt_Upjang_Code->setFocus();
}

void TfrmFAI020::bbt_Party_NoClick() {
    QString code = wedt_Event_No->text();
    QString name;
    app::OpenLookup(QStringLiteral("연회번호"),
                    QStringLiteral("SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, "
                                   "'단체번호' AS C2 FROM DUAL UNION ALL SELECT 1 AS ORD, EVENT_NO AS C0, EVENT_NAME AS C1, "
                                   "MEMBER_NO AS C2 FROM FA010MS WHERE EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam) L "
                                   "ORDER BY ORD, C0, C1"),
                    code, name, QString());
    // The event name is set here directly, and the change handler fired by setText resolves it
    // again from FA010MS.
    if (!code.isEmpty()) {
        wedt_Event_No->setText(code);
        wlbl_Party_No->setText(name);
    }
    wedt_Event_No->setFocus();
}

void TfrmFAI020::wedt_Upjang_CodeChange() {
    app::LookupNameToLabel(wlbl_Upjang_code, QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param"),
                           wedt_Upjang_Code->text().trimmed());
    // applyModeRules runs after the label is set, because the open state of each group is read
    // from these labels.
    applyModeRules();
}

void TfrmFAI020::wedt_Event_NoChange() {
    app::LookupNameToLabel(wlbl_Party_No, QStringLiteral("SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param"),
                           wedt_Event_No->text().trimmed());
    applyModeRules();
}

QString TfrmFAI020::ReadOutletType() const {
    db::Query q(app::Db(), QStringLiteral("SELECT UPJANG_TYPE FROM JA010MS WHERE UPJANG_CODE = :upjang_code"));
    q.setParam(QStringLiteral("upjang_code"), wedt_Upjang_Code->text().trimmed());
    q.open();
    // An unknown code gives an empty type, which matches no section.
    return q.eof() ? QString() : q.str(QStringLiteral("UPJANG_TYPE"));
}

void TfrmFAI020::bbtSearchClick() {
    app::guardButton(bbtSearch);
    lbl_Hint->show();
    bool failed = false;
    const bool upjangOpen = upjangGroupOpen();
    const bool eventOpen = eventGroupOpen();
    // Every check runs, so with neither name resolved all three boxes appear in turn and focus
    // ends on the outlet code.
    if (upjangOpen && eventOpen) {
        platform::ErrorBox(QStringLiteral("영업장 과 연회번호 동시에 조회할수 없습니다."));
        wedt_Upjang_Code->setFocus();
        failed = true;
    }
    if (eventOpen && wlbl_Party_No->text().isEmpty()) {
        platform::ErrorBox(QStringLiteral("연회번호를 정확히 입력하세요"));
        wedt_Event_No->setFocus();
        failed = true;
    }
    if (upjangOpen && wlbl_Upjang_code->text().isEmpty()) {
        platform::ErrorBox(QStringLiteral("영업장 코드는 필수입력 사항 입니다"));
        wedt_Upjang_Code->setFocus();
        failed = true;
    }
    if (failed)
        return;
    app::TfrmFZI010::bbtSearchClick();
    ClearSections();
    // A resolved event name wins: the event search loads sections in code order 10, 30, 40, 50,
    // 60, so golf, which has no code, is never loaded.
    if (!wlbl_Party_No->text().isEmpty()) {
        for (const QString &code : {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("40"),
                                    QStringLiteral("50"), QStringLiteral("60")})
            for (const Section &s : std::as_const(m_sections))
                if (s.code == code)
                    loadSection(s, true, QString());
    } else {
        // An outlet search loads only the section whose code equals the outlet's type, e.g. type
        // "30" loads only food and drink; an unknown type loads nothing.
        const QString type = ReadOutletType();
        for (const Section &s : std::as_const(m_sections))
            if (!s.code.isEmpty() && s.code == type)
                loadSection(s, false, wedt_Upjang_Code->text().trimmed());
    }
    ArrangeSections();
}

void TfrmFAI020::loadSection(const Section &section, bool byEvent, const QString &outletCode) {
    db::Query q(app::Db(), sectionSql(section, byEvent, confirmFilter(), statusFilter()));
    if (byEvent) {
        q.setParam(QStringLiteral("event_no"), wedt_Event_No->text().trimmed());
    } else {
        q.setParam(QStringLiteral("upjang_code"), outletCode);
        q.setParam(QStringLiteral("start_date"), med_From_Date->value());
        q.setParam(QStringLiteral("end_date"), med_To_Date->value());
        q.setParam(QStringLiteral("Accept_From_Date"), Accept_From_Date->value());
        q.setParam(QStringLiteral("Accept_To_Date"), Accept_To_Date->value());
    }
    platform::Grid *grid = section.grid;
    grid->beginLoad();
    const int fields = grid->columnCount();
    // Each row gets exactly as many cells as the grid has columns: query fields beyond that are
    // dropped, and missing ones are left empty.
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        cells.reserve(fields);
        for (int i = 0; i < fields; ++i)
            cells << (i < q.fieldCount() ? q.value(i).toString() : QString());
        grid->addRow(std::move(cells));
    }
    grid->endLoad();
    grid->setFrozenColumns(byEvent ? section.frozenByEvent : section.frozenByOutlet);
    watchGrid(grid);
    // Only a section that got rows is shown, with its first row made current so a double-click has
    // a row.
    if (grid->rowCount() > 0) {
        section.panel->show();
        grid->setCurrentRow(0);
    }
}

void TfrmFAI020::ClearSections() {
    for (const Section &s : std::as_const(m_sections)) {
        s.grid->clearRows();
        s.panel->hide();
    }
}

// Every visible section gets an equal share of the main panel's height,
// stacked from the top.
void TfrmFAI020::ArrangeSections() {
    // Hidden sections take no space, so the shown ones share the height. invalidate and activate
    // apply the new stretch at once, not on the next layout pass.
    auto *stack = static_cast<QVBoxLayout *>(panMain->layout());
    int visible = 0;
    for (const Section &s : std::as_const(m_sections))
        visible += s.panel->isVisibleTo(panMain) ? 1 : 0;
    // The trailing stretch takes the spare height only when no section is visible.
    stack->setStretch(stack->count() - 1, visible == 0 ? 1 : 0);
    stack->invalidate();
    stack->activate();
}

void TfrmFAI020::bbtCancelClick() {
    app::TfrmFZI010::bbtCancelClick();
    lbl_Hint->hide();
    ClearSections();
    // Focus goes to whichever search field has a resolved name, the outlet first.
    if (!wlbl_Upjang_code->text().isEmpty())
        wedt_Upjang_Code->setFocus();
    else if (!wlbl_Party_No->text().isEmpty())
        wedt_Event_No->setFocus();
    applyModeRules();
}

bool TfrmFAI020::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Section &s : std::as_const(m_sections)) {
            const bool onGrid = watched == s.grid->view()->viewport() ||
                                (s.grid->frozenView() && watched == s.grid->frozenView()->viewport());
            if (!onGrid)
                continue;
            // Any press records the grid, so a later menu choice acts on the grid last clicked.
            m_pressedGrid = s.grid;
            auto *me = static_cast<QMouseEvent *>(event);
            // Only a plain right-click opens the menu, which is built once on first use and reused
            // after that.
            if (me->button() == Qt::RightButton && me->modifiers() == Qt::NoModifier) {
                if (!m_popMenu) {
                    m_popMenu = new QMenu(this);
                    m_popMenu->setObjectName(QStringLiteral("popMenu"));
                    for (const QString &caption : {QStringLiteral("결재"), QStringLiteral("계약서")}) {
                        QAction *a = m_popMenu->addAction(caption);
                        connect(a, &QAction::triggered, this,
                                [this, caption] { runHandler([this, caption] { popupChosen(caption); }); });
                    }
                }
                // popup does not block and the press still reaches the grid through the base
                // filter, so the clicked row is current before a menu item is chosen.
                m_popMenu->popup(me->globalPosition().toPoint());
            }
            break;
        }
    }
    return app::TfrmFZI010::eventFilter(watched, event);
}

void TfrmFAI020::showModeHint() {
    // Until "결재" is chosen from the right button's menu a double-click
    // opens the event statement, not the sign-off.
    lbl_Hint->setText(m_popupCaption.startsWith(QStringLiteral("결재"))
                          ? QStringLiteral("[ 업장 확인은 해당 자료를 더블 클릭 하세요 ]")
                          : QStringLiteral("[ 업장 확인은 오른쪽 버튼의 결재를 선택하세요 ]"));
}

void TfrmFAI020::popupChosen(const QString &caption) {
    // The mode stays until another menu item is chosen: after "결재", every double-click signs off;
    // after "계약서", it hands over.
    m_popupCaption = caption;
    showModeHint();
    // The choice also acts at once on the current row of the grid last pressed.
    if (m_pressedGrid)
        rgr_HotelDblClick(m_pressedGrid);
}

void TfrmFAI020::rgr_HotelDblClick(platform::Grid *grid) {
    const Section *s = sectionOf(grid);
    // A section without a code (golf) does nothing on a double-click.
    if (!s || s->code.isEmpty())
        return;
    const int row = grid->currentRow();
    if (row < 0 || row >= grid->rowCount())
        return;
    if (m_popupCaption.startsWith(QStringLiteral("결재"))) {
        signOff(*s, row);
        return;
    }
    // Outside sign-off mode, the row's event number goes to the contract screen FAS020.
    HandOverProgram(QStringLiteral("FAS020"), grid->cell(row, s->eventCol), QStringLiteral("단체 계약서"));
}

void TfrmFAI020::signOff(const Section &s, int row) {
    platform::Grid *grid = s.grid;
    TfrmFAH020 dialog(this);
    dialog.EventNo = grid->cell(row, s.eventCol);
    dialog.UpjangCode = grid->cell(row, s.outletCol);
    dialog.KeySeq = grid->cell(row, s.seqCol);
    // A cancelled dialog leaves the row untouched; nothing is saved until bbtSaveClick.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int choice = dialog.cmb_Sing->currentIndex();
    if (choice < 0 || choice > 2) {
        // No answer, nothing to sign: the row stays as it was.
        platform::ErrorBox(QStringLiteral("결재구분을 선택하세요."));
        return;
    }
    static const QStringList answers = {QStringLiteral("확인"), QStringLiteral("거부"), QStringLiteral("보류")};
    // Index 1 ("거부") writes "거부" to the answer cell and "2" to the hidden sign code; the state is
    // always reset to "정상" and the signer becomes the logged-in user.
    grid->setCell(row, 0, answers[choice]);
    grid->setCell(row, 1, QStringLiteral("정상"));
    grid->setCell(row, s.signCol, QString::number(choice + 1));
    grid->setCell(row, 4, dialog.Memo1->text());
    grid->setCell(row, 2, app::Running().LoginEmpNo);
    grid->setCell(row, 3, app::Running().LoginUserName);
    // Marking the row Changed is what signedRows, and so bbtSaveClick, looks for.
    grid->setRowState(row, platform::RowState::Changed);
}

void TfrmFAI020::bbtSaveClick() {
    app::TfrmFZI010::bbtSaveClick();
    struct Pending {
        const Section *section;
        int row;
    };
    QList<Pending> pending;
    // Rows are collected in section-code order, so golf rows, having no code, are never sent.
    for (const QString &code :
         {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")})
        for (const Section &s : std::as_const(m_sections))
            if (s.code == code)
                for (int r : signedRows(s.grid))
                    pending.append({&s, r});
    if (pending.isEmpty()) {
        platform::ErrorBox(QStringLiteral("변경된 자료가 없습니다."));
        return;
    }
    const app::RunningValues &run = app::Running();
    try {
        app::WaitCursor wait;
        // The wait cursor and the transaction live inside the try block, so both are gone before
        // any box below is shown.
        db::Transaction t(app::Db(), true);
        // Each sign-off raises its contract's version: the banquets' versions
        // before and after tell a COMMIT that may have written.
        QStringList events;
        // Each event number is listed once, however many of its lines were signed.
        for (const Pending &item : std::as_const(pending))
            if (const QString e = item.section->grid->cell(item.row, item.section->eventCol); !events.contains(e))
                events << e;
        db::StoredRows stored = db::storedRowsWhereIn(
            QStringLiteral("SELECT EVENT_NO, ROW_VERSION, U_DATE FROM FA010MS"), QStringLiteral("EVENT_NO"), events,
            QStringLiteral("업장 확인(연회번호 %1)").arg(events.join(QStringLiteral(", "))));
        stored.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QStringLiteral("PR_FAI020_01"));
        for (const Pending &item : std::as_const(pending)) {
            const Section &s = *item.section;
            platform::Grid *g = s.grid;
            // The stored answer comes from the answer text and is sent both as ACONFIRM and
            // ASIGN_YN, e.g. "보류" sends "3" for both.
            const QString code = confirmCode(g->cell(item.row, 0));
            p.setParam(QStringLiteral("AGUBUN"), s.code);
            p.setParam(QStringLiteral("AFUNC"), s.func);
            p.setParam(QStringLiteral("AEVENT_NO"), g->cell(item.row, s.eventCol));
            p.setParam(QStringLiteral("AKEY_SEQ"), g->cell(item.row, s.seqCol));
            p.setParam(QStringLiteral("ARSV_NO"), s.rsvCol >= 0 ? g->cell(item.row, s.rsvCol) : QString());
            p.setParam(QStringLiteral("ACONFIRM"), code);
            // Signed rows always hold "정상" in column 1, so AREVISE is "0" for them.
            p.setParam(QStringLiteral("AREVISE"), reviseCode(g->cell(item.row, 1)));
            p.setParam(QStringLiteral("AUPJANG_CODE"), g->cell(item.row, s.outletCol));
            p.setParam(QStringLiteral("ASIGN_EMP_NO"), run.LoginEmpNo);
            p.setParam(QStringLiteral("ASIGN_YN"), code);
            p.setParam(QStringLiteral("AREMARKS"), g->cell(item.row, 4));
            p.setParam(QStringLiteral("AU_EMP_NO"), run.LoginEmpNo);
            p.setParam(QStringLiteral("AU_IP"), run.LocalIp);
            p.exec();
        }
        stored.takeAfter(app::Db());
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // It may be stored: the signed rows stay marked, never told failed.
        platform::ErrorBox(e.message());
        return;
    } catch (const db::DbError &e) {
        platform::ErrorBox(kSaveFailed + e.userText());
        return;
    }
    // Marks are cleared only after a commit that succeeded.
    for (const Pending &item : std::as_const(pending))
        item.section->grid->setRowState(item.row, platform::RowState::None);
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

void TfrmFAI020::bbtExcelClick() {
    app::guardButton(bbtExcel);
    app::WaitCursor wait;
    // The export uses the outlet field's type even after an event search, so at most one section
    // is exported, and none when that type matches no section.
    const QString type = ReadOutletType();
    for (const Section &s : std::as_const(m_sections))
        if (!s.code.isEmpty() && s.code == type) {
            app::ExcelButtonExport(s.grid, windowTitle(), QStringLiteral("FAI020"));
            return;
        }
}

} // namespace operations
