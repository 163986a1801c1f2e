/*
 * The banquet settlement screen: a clerk enters or looks up an event number, and a search rebuilds
 * the event's settlement data through a stored procedure, then reads the event's header, fills the
 * contract and actual panel columns and shows the money figures. Other actions close or reopen the
 * event, save a settlement-result remark and open the settlement reports. Every write runs in one
 * transaction whose commit is given a check that reads the rows back when the COMMIT's outcome is
 * unclear. m_inDoubt quietens the data build while reloadAfterPayment reloads after an unsure
 * payment, and m_closed and m_mayPay carry the closing and payment state between the methods.
 */
#include "settlement/fdi010_settlement_screen.h"

#include "settlement/event_refusal.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/commit_check.h"
#include "db/db_error.h"
#include "db/db_log.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/fdp011_settlement_reports.h"
#include "settlement/payment_save.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace settlement {

namespace {

// Shown by the data build when it fails, unless a reload after an unsure payment is running.
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다");
// Added by reloadAfterPayment to the payment's own message when the figures could not be read
// back.
const QString kFiguresUnread = QStringLiteral("연회정산 금액을 읽지 못했습니다. 연결이 돌아오면 다시 조회(F3)하십시오.");
// Both captions are also the intent: bbtPointEndClick compares the button's text with kClose to
// choose close or reopen, so the caption must stay one of these two strings.
const QString kClose = QStringLiteral("연회종료");
const QString kReopen = QStringLiteral("연회종료 취소");
constexpr int kMemoChars = 100;   // what Memo_Remarks takes
// Counted in CP949 bytes, not characters: a Hangul syllable takes two bytes there, so the
// prefilled memo holds at most 50 of them.
constexpr int kPrefillBytes = 100;

// A procedure's refusal in its own words after the lead text, a failure of
// a known kind (busy, full, read-only, connection lost) in its sentence; any
// other failure of the database with the lead text alone (its raw text goes
// to the log, never the box).
void tellNotSaved(const db::DbError &e) {
    // The order sets which detail wins: a known kind's sentence beats a procedure's text, and an
    // unsure commit then replaces the whole text, lead text included.
    QString text = QStringLiteral("자료를 저장하지 못했습니다.");
    const QString said = db::dbErrorKindSentence(e.kind());
    if (!said.isEmpty())
        text += QStringLiteral("\n\n에러내용:\n") + said;
    else if (dynamic_cast<const db::ProcedureError *>(&e) && !e.message().trimmed().isEmpty())
        text += QStringLiteral("\n\n에러내용:\n") + e.message();
    // A save that may be stored is never told not saved: its sentence alone.
    if (dynamic_cast<const db::CommitOutcomeUnknown *>(&e))
        text = e.message();
    platform::ErrorBox(text);
}

// The check of a close or reopen whose COMMIT may have written: the
// procedure raised the event's ROW_VERSION by one under the row's lock and
// set its finish date and writer marks; those read back are stored, the
// version before it is not.
db::CommitCheck closingCommitCheck(db::Connection &c, const QString &eventNo, const QString &intent) {
    // Called after the procedure ran and before the commit, so this reads the row as this
    // transaction left it.
    db::Query q(c, QStringLiteral("SELECT ROW_VERSION, FINISH_DATE, U_EMP_NO, U_IP, U_DATE FROM FA010MS "
                                  "WHERE EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    db::StoredRow row;
    row.table = QStringLiteral("FA010MS");
    row.keyColumns = QStringList{QStringLiteral("EVENT_NO")};
    row.key = QVariantList{eventNo};
    row.what = QStringLiteral("연회번호 %1의 %2").arg(eventNo, intent);
    // With no event row there is nothing to compare against, and an unclear commit stays unknown.
    if (q.eof())
        return db::cannotCheck(row.what);
    row.expected = q.int64(QStringLiteral("ROW_VERSION"));
    // For example, a procedure that raised the version from 7 to 8: reading back 8 with the same
    // marks means stored, reading 7 means not stored.
    row.before = row.expected - 1;
    row.sameColumns = QStringList{QStringLiteral("FINISH_DATE"), QStringLiteral("U_EMP_NO"), QStringLiteral("U_IP"),
                                  QStringLiteral("U_DATE")};
    // The marks are compared as text, in the order of sameColumns.
    for (const QString &column : row.sameColumns)
        row.sameValues << q.str(column);
    return db::checkStoredRow(row);
}

// The check of the settlement data's rebuild: the event's rows before the
// procedure and as it left them, read inside the transaction. The rebuild
// gives the same rows from the same sales and payments, so rows that read
// back as it left them are the data built, whether or not they differ from
// those before (db::checkStoredRows would not tell then); the rows before
// it, when they differ, are the rebuild not stored.
db::StoredRows settlementDataRows(const QString &eventNo) {
    return db::StoredRows{.sql = QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, SALE_CODE, PAY_CODE, MENU_GUBUN, "
                                                "SALE_QTY, SALE_AMT FROM FA060MS WHERE EVENT_NO = :e"),
                          .params = {{QStringLiteral("e"), eventNo}},
                          .what = QStringLiteral("연회번호 %1의 정산 데이타").arg(eventNo)};
}

// After is tested first, so a rebuild that changed nothing (before equals after) counts as Saved,
// not NotSaved; rows is captured by value, so the check outlives the caller's StoredRows.
db::CommitCheck settlementDataCommitCheck(const db::StoredRows &rows) {
    db::CommitCheck check;
    check.what = rows.what;
    check.stored = [rows](db::Connection &other) {
        const QStringList now = db::readRows(other, rows.sql, rows.params);
        if (now == rows.after)
            return db::CommitOutcome::Saved;
        // Rows matching neither snapshot, such as another build meanwhile, leave the outcome
        // unknown.
        return now == rows.before ? db::CommitOutcome::NotSaved : db::CommitOutcome::Unknown;
    };
    return check;
}

// The bordered read-only box used for the search row's name and date and for every header field.
platform::TwLabel *boxLabel(QWidget *parent, int minWidth) {
    auto *l = new platform::TwLabel(parent);
    l->setLineBorder(true);
    l->setMinimumWidth(minWidth);
    return l;
}

} // namespace

// Builds the search row, header grid, panel columns, figures and buttons in screen order;
// clearScreen comes last because it touches the header labels, figures, columns, result panel and
// closing button, all created above.
TfrmFDI010::TfrmFDI010(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFDI010"));
    setWindowTitle(QStringLiteral("연회정산"));

    addSearchField(new QLabel(QStringLiteral("* 연회번호")));
    wedt_Event_No = new platform::TwEdit;
    wedt_Event_No->setObjectName(QStringLiteral("wedt_Event_No"));
    wedt_Event_No->setMaxLength(10);
    wedt_Event_No->setFixedWidth(110);
    addSearchField(wedt_Event_No);
    bbt_Event_No = app::lookupButton(QStringLiteral("bbt_Event_No"));
    addSearchField(bbt_Event_No);
    bindButton(bbt_Event_No, [this] { bbt_Event_NoClick(); });
    lbl_Event_Name = boxLabel(nullptr, 220);
    addSearchField(lbl_Event_Name);
    addSearchField(new QLabel(QStringLiteral("* 정산일자")));
    edt_Account_Date = boxLabel(nullptr, 130);
    edt_Account_Date->setObjectName(QStringLiteral("edt_Account_Date"));
    addSearchField(edt_Account_Date);
    bbt_Date_Construct = new QPushButton(QStringLiteral("정산 데이타 생성 조회"));
    bbt_Date_Construct->setObjectName(QStringLiteral("bbt_Date_Construct"));
    bbt_Date_Construct->setAutoDefault(false);
    addSearchField(bbt_Date_Construct, 1);
    bindButton(bbt_Date_Construct, [this] { bbtDateConstructClick(); });
    // Each change of the event number, every keystroke included, reads the name; an unknown number
    // blanks it, and without a database nothing is read.
    connect(wedt_Event_No, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!app::HasDb())
            return;
        db::Query q(app::Db(), QStringLiteral("SELECT EVENT_NAME FROM FA010MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), text.trimmed());
        q.open();
        lbl_Event_Name->setText(q.eof() ? QString() : q.str(QStringLiteral("EVENT_NAME")));
    });

    auto *outer = new QVBoxLayout(panMain);
    outer->setContentsMargins(12, 12, 12, 12);
    auto *head = new QGridLayout;
    outer->addLayout(head);
    // The keys are the column aliases of loadEvent's query: each label is filled from the column
    // of its own key, so a key and its alias must match.
    const QList<QPair<QString, QString>> headerFields = {
        {QStringLiteral("Event_Name"), QStringLiteral("* 연회명(행사명)")},
        {QStringLiteral("Member_No"), QStringLiteral("* 단 체 번 호")},
        {QStringLiteral("Member_Name"), QStringLiteral("* 단  체  명")},
        {QStringLiteral("date_from"), QStringLiteral("* 행 사 기 간")},
        {QStringLiteral("date_to"), QStringLiteral("~")},
        {QStringLiteral("cnt"), QStringLiteral("* 인     원")},
        {QStringLiteral("contract_name"), QStringLiteral("* 계 약 직 원")},
        {QStringLiteral("facing_name"), QStringLiteral("* 담 당 직 원")},
        {QStringLiteral("remarks"), QStringLiteral("* 비     고")},
    };
    for (int i = 0; i < headerFields.size(); ++i) {
        auto *l = boxLabel(panMain, 160);
        l->setObjectName(QStringLiteral("lbl_") + headerFields[i].first);
        l->setToolTip(headerFields[i].first);
        header.insert(headerFields[i].first, l);
        // Three fields to a row: field i sits in row i/3, its caption in column (i%3)*2 and its
        // box beside it; for example date_to (i = 4) goes to row 1, columns 2 and 3.
        head->addWidget(new QLabel(headerFields[i].second, panMain), i / 3, (i % 3) * 2);
        head->addWidget(l, i / 3, (i % 3) * 2 + 1);
    }

    // Built before the figures so the two columns sit between header and figures and take the
    // stretch of 1.
    buildPanels(outer);

    auto *figures = new QGridLayout;
    outer->addSpacing(4);
    outer->addLayout(figures);
    // Each figure takes two grid columns, caption then value, so col n lands in grid columns 2n
    // and 2n+1.
    const auto figure = [&](platform::TwNumLabel *&field, const char *name, const char *title, int row, int col) {
        field = new platform::TwNumLabel(panMain);
        field->setObjectName(QString::fromLatin1(name));
        field->setMinimumWidth(140);
        figures->addWidget(new QLabel(QString::fromUtf8(title), panMain), row, col * 2);
        figures->addWidget(field, row, col * 2 + 1);
    };
    figure(nl_Contract, "nl_Contract", "계약총액", 0, 0);
    figure(nl_Sale, "nl_Sale", "매출총액", 0, 1);
    figure(nl_Direct, "nl_Direct", "현장직불", 0, 2);
    figure(nl_Credit, "nl_Credit", "단체후불", 0, 3);
    figure(nl_Deposit, "nl_Deposit", "선수잔액", 1, 0);
    figure(nl_Calcu, "nl_Calcu", "정산액", 1, 1);
    // Row 2 starts at col 1 because grid columns 0 and 1 hold the result caption and remarks from
    // buildResultPanel, and the check box takes columns 6 and 7.
    figure(nl_PayTotal, "nl_PayTotal", "결재총액", 2, 1);
    figure(nl_Remain, "nl_Remain", "결재잔액", 2, 2);
    buildResultPanel(figures);

    bbt_PointEnd = new QPushButton(kClose);
    bbt_PointEnd->setObjectName(QStringLiteral("bbt_PointEnd"));
    bbt_PointEnd->setMinimumWidth(110);
    // Placed before the save button, as the print buttons are, so they stay in front of it in the
    // button bar.
    insertButtonBefore(bbtSave, bbt_PointEnd);
    bindButton(bbt_PointEnd, [this] { bbtPointEndClick(); });
    buildPrintButtons();
    buildPaymentButtons();
    // No save on this screen: the button is gone and F2 finds it hidden.
    bbtSave->hide();
    markNotOffered(bbtSave);
    // Eleven buttons once "입금취소" shows: at 1024 pixels they give up their
    // padding before any caption is cut.
    for (QPushButton *b : panButtons->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The minimum is the caption's width plus 12 pixels: a caption 80 pixels wide keeps at
        // least 92.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
    }

    // A value handed over from another screen becomes the event number and is searched at once.
    onHandOver([this](const QString &value) {
        wedt_Event_No->setText(value);
        bbtSearchClick();
    });
    clearScreen();
}

// Two columns side by side with equal stretch, each a centred bold title over a PanelColumn that
// takes the spare height and never goes below 120 pixels.
void TfrmFDI010::buildPanels(QVBoxLayout *outer) {
    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    outer->addSpacing(6);
    outer->addLayout(columns, 1);
    const auto column = [&](PanelColumn *&col, const QList<PanelSpec> &specs, const QString &title,
                            const QString &name) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *t = new QLabel(title, panMain);
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("font-weight: bold; background: #dfe7f1; padding: 2px;"));
        box->addWidget(t);
        col = new PanelColumn(specs, panMain);
        col->setObjectName(name);
        col->setMinimumHeight(120);
        box->addWidget(col, 1);
        columns->addLayout(box, 1);
    };
    column(colContract, contractPanels(), QStringLiteral("계약사항"), QStringLiteral("colContract"));
    column(colActual, actualPanels(), QStringLiteral("실행사항"), QStringLiteral("colActual"));
}

// Result_Remarks shows the stored remark read-only; ticking Chk_Result opens panResult, which
// edits a new remark and spans all eight grid columns of row 3, hidden until then.
void TfrmFDI010::buildResultPanel(QGridLayout *figures) {
    figures->addWidget(new QLabel(QStringLiteral("정산결과"), panMain), 2, 0);
    Result_Remarks = new QPlainTextEdit(panMain);
    Result_Remarks->setObjectName(QStringLiteral("Result_Remarks"));
    Result_Remarks->setReadOnly(true);
    Result_Remarks->setFixedHeight(40);
    Result_Remarks->setMinimumWidth(140);
    figures->addWidget(Result_Remarks, 2, 1);
    Chk_Result = new QCheckBox(QStringLiteral("정산결과등록"), panMain);
    Chk_Result->setObjectName(QStringLiteral("Chk_Result"));
    figures->addWidget(Chk_Result, 2, 6, 1, 2);
    // clicked fires only on the user's click, not on setChecked, so clearScreen and the save
    // unticking the box never run Chk_ResultClick.
    connect(Chk_Result, &QCheckBox::clicked, this, [this] { runHandler([this] { Chk_ResultClick(); }); });

    panResult = new platform::Panel(panMain);
    panResult->setObjectName(QStringLiteral("panResult"));
    panResult->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(panResult);
    l->setContentsMargins(6, 4, 6, 4);
    l->addWidget(new QLabel(QStringLiteral("정 산 자"), panResult));
    edt_EmpName = new platform::TwEdit(panResult);
    edt_EmpName->setObjectName(QStringLiteral("edt_EmpName"));
    edt_EmpName->setFixedWidth(90);
    l->addWidget(edt_EmpName);
    l->addWidget(new QLabel(QStringLiteral("정산방법"), panResult));
    cmb_Method = new platform::TwCombo(panResult);
    cmb_Method->setObjectName(QStringLiteral("cmb_Method"));
    // Each method's code is its caption, so Chk_ResultClick picks the first by setCode with the
    // same text.
    for (const QString &m : {QStringLiteral("카드"), QStringLiteral("현금"), QStringLiteral("통장입금")})
        cmb_Method->addCode(m, m);
    l->addWidget(cmb_Method);
    // Choosing a method moves straight on to the memo.
    connect(cmb_Method, &QComboBox::activated, this, [this] { Memo_Remarks->setFocus(); });
    l->addWidget(new QLabel(QStringLiteral("Remarks"), panResult));
    Memo_Remarks = new QPlainTextEdit(panResult);
    Memo_Remarks->setObjectName(QStringLiteral("Memo_Remarks"));
    Memo_Remarks->setFixedHeight(40);
    Memo_Remarks->setTabChangesFocus(true);
    keepEnterKey(Memo_Remarks);
    // Typing stops at 100 characters.
    connect(Memo_Remarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo_Remarks->toPlainText();
        if (text.size() <= kMemoChars)
            return;
        // The blocker keeps setPlainText from calling this handler again; the cursor is put back
        // at the end because setPlainText resets it, so a paste of 130 characters keeps the first
        // 100.
        QSignalBlocker block(Memo_Remarks);
        Memo_Remarks->setPlainText(text.left(kMemoChars));
        Memo_Remarks->moveCursor(QTextCursor::End);
    });
    l->addWidget(Memo_Remarks, 1);
    bbt_Result_Save = new QPushButton(QStringLiteral("저장"), panResult);
    bbt_Result_Save->setObjectName(QStringLiteral("bbt_Result_Save"));
    bbt_Result_Save->setAutoDefault(false);
    l->addWidget(bbt_Result_Save);
    bindButton(bbt_Result_Save, [this] { bbt_Result_SaveClick(); });
    // Shown only by ticking Chk_Result.
    panResult->hide();
    figures->addWidget(panResult, 3, 0, 1, 8);
}

// Each report opens with the event number as the edit holds it at the click, trimmed, which need
// not be the event last loaded.
void TfrmFDI010::buildPrintButtons() {
    const auto print = [this](QPushButton *&b, const char *name, const char *caption,
                              const std::function<void(const QString &)> &open) {
        b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(name));
        insertButtonBefore(bbtSave, b);
        bindButton(b, [this, b, open] {
            app::guardButton(b);
            open(wedt_Event_No->text().trimmed());
        });
    };
    print(bbt_Print7, "bbt_Print7", "연회정산서(new)", [](const QString &e) { openSettlementReport<TfrmFdp011_7>(e); });
    print(bbt_Print8, "bbt_Print8", "연회 세부내역서", [](const QString &e) { openSettlementReport<TfrmFdp011_8>(e); });
    print(bbt_Print9, "bbt_Print9", "연회정산서(결재본)",
          [](const QString &e) { openSettlementReport<TfrmFdp011_9>(e); });
    print(bbt_Print10, "bbt_Print10", "연회 세부내역서(임대업장포함)",
          [](const QString &e) { openSettlementReport<TfrmFDP011_10>(e); });
    print(bbt_Print11, "bbt_Print11", "연회 세부내역서(NET)",
          [](const QString &e) { openSettlementReport<TfrmFDP011_11>(e); });
}

bool TfrmFDI010::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    // F1 only without modifiers; Return or Enter with any modifier searches; every other key goes
    // to the base screen.
    if (control == wedt_Event_No && event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        bbt_Event_NoClick();
        return true;
    }
    if (control == wedt_Event_No && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        bbtSearchClick();
        return true;
    }
    return TfrmFZI010::edt_KeyPress(control, event);
}

void TfrmFDI010::FormShow() {
    TfrmFZI010::FormShow();
    // Set after the base show so the settlement date is today's when the screen opens.
    showAccountDate();
}

void TfrmFDI010::showAccountDate() {
    // TodayYmd is sliced as an eight-character year-month-day, shown with dashes and the weekday
    // name.
    const QString today = app::TodayYmd();
    edt_Account_Date->setText(QStringLiteral("%1-%2-%3 %4")
                                  .arg(today.left(4), today.mid(4, 2), today.mid(6, 2), app::WeekdayNameDb(today)));
}

void TfrmFDI010::bbtSearchClick() {
    // The base search runs first, then the event is read.
    TfrmFZI010::bbtSearchClick();
    loadEvent();
}

// Order matters: the screen is cleared, the settlement data rebuilt, and only then are the header,
// grids and figures read, so they come from the rebuilt rows. A failed build is reported but
// reading goes on; a failed read throws out of here, leaving the figures blank.
void TfrmFDI010::loadEvent() {
    // Empty only when FormShow has not yet run.
    if (edt_Account_Date->text().isEmpty())
        showAccountDate();
    clearScreen();
    // Until they are read the figures show nothing (not 0), and no payment
    // is taken on them: a read that fails leaves them so.
    for (platform::TwNumLabel *n : {nl_Contract, nl_Sale, nl_Direct, nl_Credit, nl_Deposit, nl_Calcu, nl_PayTotal, nl_Remain})
        n->clear();
    // Payment stays refused until updatePaymentRight runs after the figures are read.
    m_mayPay = false;
    applyModeRules();
    bbtDateConstructClick();
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No->text().trimmed();
    // The aliases match the header keys; cnt counts adults and children with null as 0, and the
    // LEFT JOINs keep the event when its group, staff or result row is missing, leaving those
    // boxes empty.
    db::Query q(c, QStringLiteral(
        "SELECT A.EVENT_NAME AS Event_Name, A.MEMBER_NO AS Member_No, B.MEMBER_NAME AS Member_Name, "
        "A.DATE_FROM AS date_from, A.DATE_TO AS date_to, COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS cnt, "
        "C.SALES_EMP_NAME AS contract_name, D.SALES_EMP_NAME AS facing_name, A.REMARKS AS remarks, "
        "A.FINISH_DATE, R.RESULT_REMARKS FROM FA010MS A "
        "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
        "LEFT JOIN AD010MS C ON C.SALES_EMP_NO = A.EMP_CONTRACT_NO "
        "LEFT JOIN AD010MS D ON D.SALES_EMP_NO = A.EMP_FACING_NO "
        "LEFT JOIN FA010DS R ON R.EVENT_NO = A.EVENT_NO WHERE A.EVENT_NO = :e"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.open();
    // No event row leaves the header blank and the event shown as open, as clearScreen left it.
    if (!q.eof()) {
        for (auto it = header.begin(); it != header.end(); ++it)
            it.value()->setText(q.str(it.key()));
        showClosingState(q.str(QStringLiteral("FINISH_DATE")));
        Result_Remarks->setPlainText(q.str(QStringLiteral("RESULT_REMARKS")));
    }
    fillContractGrids(c, eventNo, colContract->grids());
    fillActualGrids(c, eventNo, colActual->grids());
    // After the fills, since a panel shows only when its grid has rows.
    colContract->relayout();
    colActual->relayout();
    const SettlementFigures f = settlementFigures(c, eventNo);
    nl_Contract->setValue(f.contractTotal);
    nl_Sale->setValue(f.saleTotal);
    nl_Direct->setValue(f.direct);
    nl_Credit->setValue(f.credit);
    nl_Deposit->setValue(f.depositBalance);
    nl_Calcu->setValue(f.settled);
    // 결재총액 shows the sale total.
    nl_PayTotal->setValue(f.saleTotal);
    nl_Remain->setValue(f.remain);
    updatePaymentRight();
}

// One transaction: the event's rows are read before and after PR_FD010MS_01 on the same
// connection, so the commit check knows both. No DbError leaves this method: it is shown or kept
// quiet, so loadEvent always goes on reading.
void TfrmFDI010::bbtDateConstructClick() {
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No->text().trimmed();
    try {
        db::Transaction t(c, true);
        db::StoredRows rows = settlementDataRows(eventNo);
        rows.takeBefore(c);
        db::StoredProc p(c, QStringLiteral("PR_FD010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.exec();
        rows.takeAfter(c);
        t.commit(settlementDataCommitCheck(rows));
    } catch (const db::CommitOutcomeUnknown &e) {
        // Perhaps built: never told not saved.
        if (!m_inDoubt)
            platform::InfoBox(e.message());
    } catch (const db::DbError &) {
        // After a payment or reversal that could not be told, the clerk
        // would take "not saved" for it: what is stored is told instead
        // (reloadAfterPayment).
        if (!m_inDoubt)
            platform::InfoBox(kNotSaved);
    }
}

// A payment whose outcome is known just reloads. Otherwise the reload runs with m_inDoubt set, so
// the data build shows no box, and only figures that were read are trusted to decide the message.
void TfrmFDI010::reloadAfterPayment(const PaymentResult &told) {
    if (!told.outcomeUnknown) {
        loadEvent();
        return;
    }
    // The figures are read from the payment lines themselves: read, they
    // are what is stored, and the payment (or reversal) is read back to
    // say so; not read, nothing is shown for them and the clerk is told
    // that it cannot be told.
    bool read = false;
    m_inDoubt = true;
    try {
        loadEvent();
        read = true;
    } catch (const db::DbError &e) {
        qCWarning(db::dbLog()) << "the settlement of" << wedt_Event_No->text().trimmed()
                               << "could not be read after an unsure payment:" << e.message();
    }
    m_inDoubt = false;
    db::CommitOutcome outcome = db::CommitOutcome::Unknown;
    // The check runs only after a successful read, when the payment gave a check and no
    // transaction is open on the connection; in any other case the outcome stays unknown.
    if (read && told.check) {
        db::Connection &c = app::Db();
        try {
            if (!c.inTransaction())
                outcome = told.check.stored(c);
        } catch (const db::DbError &e) {
            qCWarning(db::dbLog()) << "an unsure payment could not be read back:" << e.message();
        }
    }
    switch (outcome) {
    case db::CommitOutcome::Saved:
        platform::InfoBox(QStringLiteral("저장되어 있습니다: %1").arg(told.check.what));
        return;
    case db::CommitOutcome::NotSaved:
        platform::InfoBox(QStringLiteral("저장되지 않았습니다: %1").arg(told.check.what));
        return;
    case db::CommitOutcome::Unknown:
        break;
    }
    // Unknown outcome: the payment's own message, with kFiguresUnread added when the figures could
    // not be read.
    platform::ErrorBox(read ? told.message : told.message + QStringLiteral("\r\n") + kFiguresUnread);
}

// The caption decides close or reopen. Closing first reads the figures afresh and asks again when
// anything is owed either way or a deposit is held: remain of -5000 or a deposit of 100 both ask,
// zero remain with no deposit does not.
void TfrmFDI010::bbtPointEndClick() {
    app::guardButton(bbt_PointEnd);
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No->text().trimmed();
    if (bbt_PointEnd->text() == kClose) {
        // Money still owed by the group, owed back to it, or held for it as
        // a deposit is named before the event closes: once closed it takes
        // no payment, reversal or deposit. Read now, not as the screen shows it.
        const SettlementFigures f = settlementFigures(c, eventNo);
        if ((f.remain != 0 || f.depositBalance > 0) && !platform::ConfirmYesNo(closingWithMoneyText(f)))
            return;
    }
    // Asked for both close and reopen.
    if (!platform::ConfirmYesNo(QStringLiteral("연회가 종료되면 더이상 매출이 발생되지 않습니다.\r\n연회를 종료하시겠습니까?")))
        return;
    // Reads the stored finish date and sets the button from it; a missing row shows the event as
    // open.
    const auto showStoredState = [&] {
        db::Query q(c, QStringLiteral("SELECT FINISH_DATE FROM FA010MS WHERE EVENT_NO = :e"));
        q.setParam(QStringLiteral("e"), eventNo);
        q.open();
        showClosingState(q.eof() ? QString() : q.str(QStringLiteral("FINISH_DATE")));
    };
    // Taken before the write so the procedure's flag and the check's wording follow what the
    // button showed.
    const QString intent = bbt_PointEnd->text();
    try {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FD010MS_02"));
        p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
        // The group number as the header shows it, empty when no event row was read.
        p.setParam(QStringLiteral("AMEMBER_NO"), header.value(QStringLiteral("Member_No"))->text());
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        // What the button showed is what the clerk means: another clerk's
        // close meanwhile is refused, never undone.
        p.setParam(QStringLiteral("AFINISH_YN"), intent == kClose ? QStringLiteral("Y") : QStringLiteral("N"));
        p.exec();
        t.commit(closingCommitCheck(c, eventNo, intent));
    } catch (const db::DbError &e) {
        // After a failure the button follows what is stored; if that read fails too it is dropped,
        // so the message already shown stands alone.
        tellNotSaved(e);
        // The button follows the stored state (another clerk's change).
        try {
            showStoredState();
        } catch (const db::DbError &) {
        }
        return;
    }
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
    showStoredState();
}

// Both amounts are shown with thousands separators, a negative remain with its sign.
QString TfrmFDI010::closingWithMoneyText(const SettlementFigures &f) {
    return QStringLiteral("결재잔액 %1원, 선수잔액 %2원이 남아 있습니다.\r\n"
                          "종료된 연회는 결재, 입금취소, 계약금 입금을 받지 않습니다.\r\n"
                          "그래도 연회를 종료하시겠습니까?")
        .arg(platform::formatThousands(f.remain), platform::formatThousands(f.depositBalance));
}

void TfrmFDI010::bbt_Event_NoClick() {
    app::guardButton(bbt_Event_No);
    QString code = wedt_Event_No->text();
    QString name;
    // The ORD 0 row carries the column titles ahead of the events; code and name go in and come
    // back through the call.
    app::OpenLookup(QStringLiteral("연회번호"),
                    QStringLiteral("SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, "
                                   "'단체번호' AS C2 FROM DUAL UNION ALL SELECT 1 AS ORD, EVENT_NO, EVENT_NAME, "
                                   "MEMBER_NO FROM FA010MS WHERE (EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam)) L "
                                   "ORDER BY ORD, C0, C1"),
                    code, name);
    // Only a changed code is written, which reads its name through textChanged and moves focus to
    // search, without searching.
    if (code != wedt_Event_No->text()) {
        wedt_Event_No->setText(code);
        bbtSearch->setFocus();
    }
}

// Unticked hides the editor; ticked prefills the login user's name, card as the method and the
// memo from the stored remark after its first blank.
void TfrmFDI010::Chk_ResultClick() {
    if (!Chk_Result->isChecked()) {
        panResult->hide();
        return;
    }
    edt_EmpName->setText(app::Running().LoginUserName);
    cmb_Method->setCode(QStringLiteral("카드"));
    // The stored remark is "name method memo": the memo starts with the word
    // after the name, cut at 100 bytes without splitting a character.
    const QString remark = Result_Remarks->toPlainText();
    // For a stored remark "X 현금 late" the blank is at index 1 and the memo gets "현금 late", method
    // word included; a remark without a blank gives an empty memo.
    const qsizetype blank = remark.indexOf(QLatin1Char(' '));
    Memo_Remarks->setPlainText(blank < 0 ? QString()
                                         : platform::cp949::leftBytes(remark.mid(blank + 1), kPrefillBytes));
    panResult->show();
    edt_EmpName->setFocus();
}

// The remark is built and shown in Result_Remarks before the save runs, and the editor is closed
// and unticked first.
void TfrmFDI010::bbt_Result_SaveClick() {
    app::guardButton(bbt_Result_Save);
    panResult->hide();
    Chk_Result->setChecked(false);
    // For name "X", method 현금 and memo "late" the remark is "X 현금 late"; an empty memo leaves a
    // trailing blank.
    const QString remark = edt_EmpName->text() + QLatin1Char(' ') + cmb_Method->code() + QLatin1Char(' ') +
                           Memo_Remarks->toPlainText();
    Result_Remarks->setPlainText(remark);
    db::Connection &c = app::Db();
    const QString eventNo = wedt_Event_No->text().trimmed();
    try {
        db::Transaction t(c, true);
        // The event's remark row before and after the procedure wrote it: a
        // COMMIT that may have written is checked against what is stored.
        db::StoredRows stored{
            .sql = QStringLiteral("SELECT RESULT_REMARKS, U_EMP_NO, U_IP, U_DATE FROM FA010DS WHERE EVENT_NO = :e"),
            .params = {{QStringLiteral("e"), eventNo}},
            .what = QStringLiteral("연회번호 %1의 정산결과").arg(eventNo)};
        stored.takeBefore(c);
        db::StoredProc p(c, QStringLiteral("PR_FD010MS_03"));
        p.setParam(QStringLiteral("AEVENT_NO"), eventNo);
        p.setParam(QStringLiteral("AREMARKS"), remark);
        p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
        p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
        p.exec();
        stored.takeAfter(c);
        // The snapshots before and after decide an unsure commit: rows read as after mean stored,
        // as before mean not.
        t.commit(db::checkStoredRows(stored));
    } catch (const db::DbError &e) {
        tellNotSaved(e);
        return;
    }
    platform::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
}

// After the base cancel the screen is blanked and "입금취소" hidden.
void TfrmFDI010::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    clearScreen();
    bbt_Retry->hide();
}

void TfrmFDI010::clearScreen() {
    for (auto *l : std::as_const(header))
        l->clear();
    for (auto *n : {nl_Contract, nl_Sale, nl_Direct, nl_Credit, nl_Deposit, nl_Calcu, nl_PayTotal, nl_Remain})
        n->setValue(0);
    Result_Remarks->clear();
    Chk_Result->setChecked(false);
    panResult->hide();
    colContract->clear();
    colActual->clear();
    // An empty finish date shows the event as open, with the close caption.
    showClosingState(QString());
}

void TfrmFDI010::showClosingState(const QString &finishDate) {
    // A blank or whitespace finish date means open.
    const bool open = finishDate.trimmed().isEmpty();
    // A closed event takes no payment back: "입금취소" goes with the closing.
    m_closed = !open;
    if (m_closed)
        bbt_Retry->hide();
    bbt_PointEnd->setText(open ? kClose : kReopen);
    // Red only while it can be pressed: disabled (before a search) it reads
    // as disabled like the buttons beside it.
    bbt_PointEnd->setStyleSheet(open ? QStringLiteral("QPushButton:enabled { color: red; }") : QString());
}

} // namespace settlement
