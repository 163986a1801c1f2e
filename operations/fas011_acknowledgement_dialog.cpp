/*
 * Shows and saves one outlet team's acknowledgement of a banquet's changes. The constructor builds
 * a left and a right grid for each of six teams and records them in m_pairs, keyed by the team's
 * display text. FormShow shows and loads only the pair whose key equals TeamName, so TeamName,
 * TeamCode and EventNo must be set before it runs. load reads the team's acknowledgement time from
 * FA010HH through the column ackColumn picks, then fills the left grid from the history table and
 * the right one from the live table, using SQL that linesSql builds to match columnsOf position by
 * position. bbtOKClick checks the password and calls PR_FAS010_02 inside a checked transaction.
 */
#include "operations/fas011_acknowledgement_dialog.h"

#include "app/excel_export.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace {

namespace cols = platform::cols;
using platform::GridColumn;

// Prefix of the error box when the save fails; the error's own text is appended after it.
const QString kAckSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");

// These columns carry no field name because load fills cells by position, so a column's place must
// match the place of its field in linesSql.
GridColumn text(const char *title, int width = 70) { return cols::Text(QString(), QString::fromUtf8(title), width); }
// A text column 80 wide, displayed through the 9999-99-99 mask.
GridColumn date(const char *title) { return text(title, 80).withFormat(QStringLiteral("9999-99-99")); }
// Only the last column of every layout passes sum = true, so each grid's footer totals the amount
// column alone.
GridColumn money(const char *title, bool sum = false) {
    GridColumn c = cols::Money(QString(), QString::fromUtf8(title), 80,
                               sum ? platform::FooterKind::Sum : platform::FooterKind::None);
    return c;
}

// 객실 and 골프 get 11 columns and 세미나 gets 10. Any other text (식음료, 부대업장, 스포츠) gets the last layout
// of 10. Each count matches the field list that linesSql selects for the same text.
QList<GridColumn> columnsOf(const QString &hint) {
    if (hint == QStringLiteral("객실"))
        return {text("순번", 40), text("상태", 40), date("일자"),     money("박수"),  text("호텔", 80),
                text("타입"),     text("구분", 50), money("객실수"), money("주중"), money("주말"), money("금액", true)};
    if (hint == QStringLiteral("골프"))
        return {text("순번", 40), text("상태", 40), date("일자"),  text("시간", 50), text("코스"),         text("라운드"),
                text("요금"),     money("인원"),    money("그린휘"), money("카트료"), money("금액", true)};
    if (hint == QStringLiteral("세미나"))
        return {text("순번", 40), text("상태", 40), date("일자"), text("시작", 50), text("종료", 50),
                text("영업장", 80), text("메뉴", 90), money("단가"), money("인원"), money("금액", true)};
    return {text("순번", 40),   text("상태", 40),   date("일자"),      text("시간", 50),  text("영업장", 80),
            text("메뉴", 90),   money("정상단가"), money("판매단가"), money("인원"),      money("금액", true)};
}

// A STATUS_CODE of 'Y' shows as 사용; any other value, NULL included, falls to ELSE and shows as 취소.
const QString kStatus = QStringLiteral("CASE a.STATUS_CODE WHEN 'Y' THEN '사용' ELSE '취소' END");

// The fields of a team's lines from the line table (history or live).
QString linesSql(const QString &hint, bool history) {
    // Each branch names a base table. The live query reads it with the suffix S and the history
    // query with the suffix H, so FA011M gives FA011MS and FA011MH.
    QString table, fields, joins, where = QStringLiteral("a.EVENT_NO = :Event_No");
    if (hint == QStringLiteral("객실")) {
        table = QStringLiteral("FA011M");
        fields = QStringLiteral("a.KEY_SEQ, %1, a.CHECKIN_DATE, a.NIGHTS, u.UPJANG_NAME, t.DETAIL_NAME, "
                                "CASE a.MENU_GUEST_TYPE WHEN '310' THEN '일반' WHEN '703' THEN '패키지' "
                                "WHEN '900' THEN '가이드' ELSE '' END, a.ROOM_CNT, a.SALE_AMT, a.SALE_AMT_WEEKEND, "
                                "a.SALE_AMT_TOT").arg(kStatus);
        // The joins end in a space because the templates below put %3 straight before WHERE. LEFT
        // JOIN keeps a line whose hotel or room type has no name row; its name cells are simply
        // empty.
        joins = QStringLiteral("LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.HOTEL_CODE "
                               "LEFT JOIN ZX010MS t ON t.HEAD = 'DA009' AND t.DETAIL = a.ROOM_TYPE ");
    } else if (hint == QStringLiteral("골프")) {
        table = QStringLiteral("FA014M");
        fields = QStringLiteral("a.KEY_SEQ, %1, a.COME_DATE, a.COME_TIME, c1.DETAIL_NAME, c2.DETAIL_NAME, c3.DETAIL_NAME, "
                                "a.PERSON_CNT, a.GREEN_FEE, a.CART_FEE, a.SALE_AMT").arg(kStatus);
        joins = QStringLiteral("LEFT JOIN ZX010MS c1 ON c1.HEAD = 'C0101' AND c1.DETAIL = a.COURSE_CODE "
                               "LEFT JOIN ZX010MS c2 ON c2.HEAD = 'H0002' AND c2.DETAIL = a.ROUND_GUBUN "
                               "LEFT JOIN ZX010MS c3 ON c3.HEAD = 'B0003' AND c3.DETAIL = a.CHARGE_GUBUN ");
    } else if (hint == QStringLiteral("세미나")) {
        table = QStringLiteral("FA012M");
        fields = QStringLiteral("a.KEY_SEQ, %1, a.START_DATE, a.START_TIME, a.END_TIME, u.UPJANG_NAME, b.MENU_NAME, "
                                "a.UNIT_AMT, a.PERSON_CNT, a.SALE_AMT").arg(kStatus);
        joins = QStringLiteral("LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.UPJANG_CODE "
                               "LEFT JOIN JB010MS b ON b.UPJANG_CODE = a.UPJANG_CODE AND b.MENU_CODE = a.MENU_CODE ");
    } else {
        table = QStringLiteral("FA013M");
        // Food, outlet and sports lines share FA013M and are told apart by FUNC_CODE: 식음료 gives
        // '1', 부대업장 gives '2' and any other text gives '3'.
        const char *func = hint == QStringLiteral("식음료") ? "1" : hint == QStringLiteral("부대업장") ? "2" : "3";
        // The last field is sale price times persons, with NULL counted as 0. For example, 50,000
        // × 20 gives 1,000,000, and a missing person count gives 0.
        fields = QStringLiteral("a.KEY_SEQ, %1, a.START_DATE, a.START_TIME, u.UPJANG_NAME, b.MENU_NAME, a.UNIT_AMT, "
                                "a.SALE_AMT, a.PERSON_CNT, COALESCE(a.SALE_AMT, 0) * COALESCE(a.PERSON_CNT, 0)").arg(kStatus);
        joins = QStringLiteral("LEFT JOIN JA010MS u ON u.UPJANG_CODE = a.UPJANG_CODE "
                               "LEFT JOIN JB010MS b ON b.UPJANG_CODE = a.UPJANG_CODE AND b.MENU_CODE = a.MENU_CODE ");
        where += QStringLiteral(" AND a.FUNC_CODE = '%1'").arg(QLatin1String(func));
    }
    // Both forms sort by KEY_SEQ, so the two sides list lines in the same order. In the history
    // form the team filter is applied to the chosen snapshot, and a line whose snapshots all come
    // after the acknowledgement is absent on the left.
    if (!history)
        return QStringLiteral("SELECT %1 FROM %2S a %3WHERE %4 ORDER BY a.KEY_SEQ").arg(fields, table, joins, where);
    // Per line its latest snapshot at or before the team's acknowledgement.
    return QStringLiteral("SELECT %1 FROM (SELECT h.*, ROW_NUMBER() OVER (PARTITION BY h.KEY_SEQ ORDER BY h.U_DATE DESC) "
                          "AS RN FROM %2H h WHERE h.EVENT_NO = :Event_No AND h.U_DATE <= :ack_date) a %3"
                          "WHERE a.RN = 1 AND %4 ORDER BY a.KEY_SEQ")
        .arg(fields, table, joins, where);
}

// Maps "10" to HOTEL_ACK_DATE, "30" to FB_ACK_DATE and "60" to MARKETING_ACK_DATE. A code that is
// not two characters ending in 0 gives an empty name, as does a first digit of 0 or above 6, e.g.
// "70". A non-digit first character reads as 0 and also gives an empty name.
QString ackColumn(const QString &teamCode) {
    static const QStringList prefixes = {QStringLiteral("HOTEL"), QStringLiteral("GOLF"), QStringLiteral("FB"),
                                         QStringLiteral("ADDUPJANG"), QStringLiteral("SPORTS"), QStringLiteral("MARKETING")};
    const int i = teamCode.size() == 2 && teamCode.endsWith(QLatin1Char('0')) ? teamCode.left(1).toInt() - 1 : -1;
    return i >= 0 && i < prefixes.size() ? prefixes[i] + QStringLiteral("_ACK_DATE") : QString();
}

} // namespace

TfrmFAS011::TfrmFAS011(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS011"));
    setWindowTitle(QStringLiteral("연회수신"));
    auto *root = new QVBoxLayout(panMain);
    root->setContentsMargins(6, 6, 6, 6);
    pan_Title = new QLabel;
    pan_Title->setObjectName(QStringLiteral("pan_Title"));
    pan_Title->setAlignment(Qt::AlignCenter);
    pan_Title->setFrameShape(QFrame::Panel);
    pan_Title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    pan_Title->setMinimumHeight(26);
    root->addWidget(pan_Title);
    auto *split = new QHBoxLayout;
    root->addLayout(split, 1);
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    auto *leftTitle = new QLabel(QStringLiteral("변경 전 (마지막 수신)")), *rightTitle = new QLabel(QStringLiteral("현재"));
    left->addWidget(leftTitle);
    right->addWidget(rightTitle);
    split->addLayout(left, 1);
    split->addLayout(right, 1);
    // Creates a team's two grids, named rgr_Before_<name> and rgr_After_<name>, and writes them
    // into the given members. The pair is recorded under the team text, which FormShow and the
    // grid accessors compare with TeamName; the Marketing pair is keyed 세미나.
    const auto pair = [&](const char *name, const char *hint, platform::Grid *&before, platform::Grid *&after) {
        const QString h = QString::fromUtf8(hint);
        for (auto [grid, side, layout] : {std::tuple{&before, "Before", left}, std::tuple{&after, "After", right}}) {
            auto *g = new platform::Grid;
            g->setObjectName(QStringLiteral("rgr_%1_%2").arg(QLatin1String(side), QLatin1String(name)));
            g->setToolTip(h);
            platform::GridOptions o;
            o.rowSelect = true;
            g->setOptions(o);
            g->setColumns(columnsOf(h));
            g->setFooterVisible(true);
            layout->addWidget(g);
            // Every grid starts hidden; FormShow shows only the pair of the chosen team.
            g->hide();
            *grid = g;
        }
        m_pairs.append({h, before, after});
    };
    pair("Hotel", "객실", rgr_Before_Hotel, rgr_After_Hotel);
    pair("Golf", "골프", rgr_Before_Golf, rgr_After_Golf);
    pair("FB", "식음료", rgr_Before_FB, rgr_After_FB);
    pair("AddUpjang", "부대업장", rgr_Before_AddUpjang, rgr_After_AddUpjang);
    pair("Sports", "스포츠", rgr_Before_Sports, rgr_After_Sports);
    pair("Marketing", "세미나", rgr_Before_Marketing, rgr_After_Marketing);

    auto *bottom = new QGridLayout;
    root->addLayout(bottom);
    edt_Pass = new platform::TwEdit;
    edt_Pass->setObjectName(QStringLiteral("edt_Pass"));
    edt_Pass->setEchoMode(QLineEdit::Password);
    edt_Pass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edt_Pass->setMaxLength(20);
    // FormShow selects this placeholder, so the first key typed replaces it.
    edt_Pass->setText(QStringLiteral("*****"));
    edt_Confirm_Remarks = new platform::TwEdit;
    edt_Confirm_Remarks->setObjectName(QStringLiteral("edt_Confirm_Remarks"));
    // The history text holds the employee number, the brackets and these.
    edt_Confirm_Remarks->setMaxBytes(380);
    bottom->addWidget(new QLabel(QStringLiteral("[ 비밀번호 ]")), 0, 0);
    bottom->addWidget(edt_Pass, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("[ 확인비고 ]")), 0, 2);
    bottom->addWidget(edt_Confirm_Remarks, 0, 3);
    bottom->setColumnStretch(3, 1);
    QWidget::setTabOrder(edt_Pass, edt_Confirm_Remarks);
    resize(1000, 520);
}

// Returns the first pair whose key equals TeamName, or null when TeamName matches none of the six,
// e.g. while it is still empty.
platform::Grid *TfrmFAS011::beforeGrid() const {
    for (const Pair &p : m_pairs)
        if (p.hint == TeamName)
            return p.before;
    return nullptr;
}

platform::Grid *TfrmFAS011::afterGrid() const {
    for (const Pair &p : m_pairs)
        if (p.hint == TeamName)
            return p.after;
    return nullptr;
}

// "1001(회의실 변경)" gives "회의실 변경"; "1001(a)b)" gives "a)b" because the last ")" closes; "1001" and
// ")(" give empty text.
QString TfrmFAS011::remarksOfHistory(const QString &history) {
    const qsizetype open = history.indexOf(QLatin1Char('('));
    const qsizetype close = history.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && close > open ? history.mid(open + 1, close - open - 1) : QString();
}

void TfrmFAS011::FormShow() {
    // The base form runs first. Then every pair is hidden except the one matching TeamName, so
    // with an unknown TeamName no grid shows and nothing is queried.
    app::TfrmZZH000::FormShow();
    pan_Title->setText(TeamName);
    for (const Pair &p : std::as_const(m_pairs)) {
        const bool shown = p.hint == TeamName;
        p.before->setVisible(shown);
        p.after->setVisible(shown);
        if (shown)
            load(p);
    }
    edt_Pass->setFocus();
    edt_Pass->selectAll();
}

void TfrmFAS011::load(const Pair &pair) {
    QString ackDate;
    // Only a name from ackColumn's fixed list goes into the SQL text. With an empty name the
    // lookup is skipped and ackDate stays empty, as it also does when FA010HH has no row for the
    // banquet.
    const QString column = ackColumn(TeamCode);
    if (!column.isEmpty()) {
        db::Query a(app::Db(), QStringLiteral("SELECT %1 AS ACK FROM FA010HH WHERE EVENT_NO = :e").arg(column));
        a.setParam(QStringLiteral("e"), EventNo);
        a.open();
        ackDate = a.eof() ? QString() : a.str(QStringLiteral("ACK"));
    }
    for (platform::Grid *g : {pair.before, pair.after}) {
        g->clearRows();
        const bool history = g == pair.before;
        // The left grid is queried only when the acknowledgement time is known, so before the
        // first acknowledgement it stays empty. The right grid is always loaded.
        if (!history || !ackDate.isEmpty()) {
            db::Query q(app::Db(), linesSql(pair.hint, history));
            q.setParam(QStringLiteral("Event_No"), EventNo);
            if (history)
                q.setParam(QStringLiteral("ack_date"), ackDate);
            g->beginLoad();
            for (q.open(); !q.eof(); q.next()) {
                QStringList cells;
                // Each row gets exactly columnCount cells: missing fields are padded with empty
                // text and extra fields are dropped.
                for (int i = 0; i < g->columnCount(); ++i)
                    cells << (i < q.fieldCount() ? q.value(i).toString() : QString());
                g->addRow(std::move(cells));
            }
            g->endLoad();
        }
        // Footers are recomputed for every grid, including a left grid that was cleared and left
        // empty.
        g->calcFooters();
    }
}

void TfrmFAS011::bbtOKClick() {
    app::guardButton(bbtOK);
    // A wrong password ends here, before any database write; the dialog stays open with focus back
    // on the password.
    if (!app::CheckPassword(app::Running().LoginEmpNo, edt_Pass->text())) {
        platform::ErrorBox(QStringLiteral("비밀번호가 일치하지 않습니다"));
        edt_Pass->setFocus();
        return;
    }
    try {
        app::WaitCursor wait;
        db::Transaction t(app::Db(), true);
        // The team's acknowledgement and the contract's version (raised by
        // it), before and after: a COMMIT that may have written is read back.
        db::StoredRows stored{.sql = QStringLiteral("SELECT M.ROW_VERSION, H.* FROM FA010MS M LEFT JOIN FA010HH H "
                                                    "ON H.EVENT_NO = M.EVENT_NO WHERE M.EVENT_NO = :e"),
                              .params = {{QStringLiteral("e"), EventNo}},
                              .what = QStringLiteral("연회번호 %1의 변경 확인").arg(EventNo)};
        stored.takeBefore(app::Db());
        db::StoredProc p(app::Db(), QStringLiteral("PR_FAS010_02"));
        p.setParam(QStringLiteral("AEVENT_NO"), EventNo);
        // AGUBUN takes the team code, the same code ackColumn maps to the column that load reads.
        p.setParam(QStringLiteral("AGUBUN"), TeamCode);
        p.setParam(QStringLiteral("AREVISE"), QStringLiteral("0"));
        // The history text is the login employee number, then "(", the remarks and ")", e.g.
        // "1001(확인)", the shape remarksOfHistory takes apart.
        p.setParam(QStringLiteral("AHISTORY"),
                   app::Running().LoginEmpNo + QLatin1Char('(') + edt_Confirm_Remarks->text() + QLatin1Char(')'));
        p.exec();
        stored.takeAfter(app::Db());
        // The commit receives the check built from the rows read before and after the procedure
        // within this transaction.
        t.commit(db::checkStoredRows(stored));
    } catch (const db::CommitOutcomeUnknown &e) {
        // It may be stored: never told failed; the dialog stays open.
        platform::ErrorBox(e.message());
        return;
    } catch (const db::DbError &e) {
        platform::ErrorBox(kAckSaveFailed + e.userText());
        return;
    }
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
    // The base OK handler runs only after the acknowledgement was stored and reported.
    app::TfrmZZH000::bbtOKClick();
}

} // namespace operations
