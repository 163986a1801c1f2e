/*
 * Lists a date range of seminar-room board rows on a search grid and on a printable report: either
 * the board's own entries or, when the status item is "확정", the contracts' seminar lines. The
 * screen and the report both take their query from fas086::listSql and bind the same ListFilter
 * through fas086::bindFilter, so both show the same rows. They differ only in the event-name
 * column of board entries. TfrmFas086 reads the filter from its search fields and opens it into
 * its result set on search. For print or preview it builds a TfrmFap086, which runs the query
 * itself, turns each row into display text and hands the table to the report. Key presses on the
 * search fields pass through the event filter: F1 on the staff field opens the lookup and Enter
 * moves the focus on.
 */
#include "operations/fas086_board_list.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/dialect.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/fas081_booking_dialogs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace operations {

namespace fas086_detail {

namespace cols = platform::cols;

// Serves both as a status combo item and as the text filter() compares against, so the two must
// stay identical.
const QString kConfirmedItem = QStringLiteral("확정");

// The board entries: the person's name by the first eight characters of the
// staff number (the employee number when there is none), names of outlet
// and room; an entry has no head count or amount.
const char *kEntriesSql = R"SQL(
SELECT A.START_DATE,
       COALESCE((SELECT MIN(S.SALES_EMP_NAME) FROM AD010MS S WHERE SUBSTR(S.SALES_EMP_NO, 1, 8) = A.FACING_EMP_NO),
                A.FACING_EMP_NO) AS SALES_EMP_NAME,
       %1 AS EVENT_NAME, J.UPJANG_NAME, M.MENU_NAME, A.KEY_SEQ, A.START_TIME, A.END_TIME,
       CAST(NULL AS INTEGER) AS PERSON_CNT, CAST(NULL AS BIGINT) AS SALE_AMT,
       CASE A.STATUS WHEN '1' THEN '견적중' WHEN '2' THEN '확정' END AS CONFIRM,
       A.BLOCKDATE, A.REMARKS
  FROM FA012HH A
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE
  LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE
 WHERE A.START_DATE BETWEEN :START_FROM_DATE AND :START_TO_DATE
   AND (:SALES_EMP_NO IS NULL OR A.FACING_EMP_NO || '00' = :SALES_EMP_NO)
   AND (:EVENT_NAME IS NULL OR A.REMARKS LIKE :EVENT_NAME)
 ORDER BY A.START_DATE, A.UPJANG_CODE, A.MENU_CODE, A.START_TIME, A.KEY_SEQ
)SQL";

// The contracts' seminar lines in the same columns: the contract employee,
// the contract's event name, "확정" for a line in use, no block date.
const char *kLinesSql = R"SQL(
SELECT A.START_DATE,
       COALESCE((SELECT MIN(S.SALES_EMP_NAME) FROM AD010MS S WHERE S.SALES_EMP_NO = B.EMP_CONTRACT_NO),
                B.EMP_CONTRACT_NO) AS SALES_EMP_NAME,
       B.EVENT_NAME, J.UPJANG_NAME, M.MENU_NAME, A.KEY_SEQ, A.START_TIME, A.END_TIME,
       A.PERSON_CNT, A.SALE_AMT,
       CASE A.STATUS_CODE WHEN 'Y' THEN '확정' ELSE '블럭' END AS CONFIRM,
       CAST(NULL AS VARCHAR(8)) AS BLOCKDATE, A.REMARKS
  FROM FA012MS A
  JOIN FA010MS B ON B.EVENT_NO = A.EVENT_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE
  LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE
 WHERE A.START_DATE BETWEEN :START_FROM_DATE AND :START_TO_DATE
   AND (:SALES_EMP_NO IS NULL OR B.EMP_CONTRACT_NO = :SALES_EMP_NO)
   AND (:EVENT_NAME IS NULL OR B.EVENT_NAME LIKE :EVENT_NAME)
 ORDER BY A.START_DATE, A.UPJANG_CODE, A.MENU_CODE, A.START_TIME, A.EVENT_NO, A.KEY_SEQ
)SQL";

// The field names must match the column aliases that both queries select.
QList<platform::GridColumn> listColumns() {
    return {
        cols::Date(QStringLiteral("START_DATE"), QStringLiteral("행사일자"), 84),
        cols::Text(QStringLiteral("SALES_EMP_NAME"), QStringLiteral("판촉직원"), 70),
        cols::Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연 회 명"), 110),
        cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 80),
        cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("세미나실"), 100),
        cols::Integer(QStringLiteral("KEY_SEQ"), QStringLiteral("순번"), 40),
        cols::Time(QStringLiteral("START_TIME"), QStringLiteral("시작시간"), 60),
        cols::Time(QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60),
        cols::Integer(QStringLiteral("PERSON_CNT"), QStringLiteral("사용인원"), 55),
        cols::Money(QStringLiteral("SALE_AMT"), QStringLiteral("판매금액"), 80),
        cols::Text(QStringLiteral("CONFIRM"), QStringLiteral("상태"), 50).withAlign(Qt::AlignCenter),
        cols::Date(QStringLiteral("BLOCKDATE"), QStringLiteral("블럭제한일자"), 84).withAlign(Qt::AlignCenter),
        cols::Text(QStringLiteral("REMARKS"), QStringLiteral("비고"), 140),
    };
}

// Only a four-character value gets a colon, e.g. "0930" becomes "09:30"; "930" or an empty value
// is returned unchanged.
QString colonTime(const QString &hhmm) {
    return hhmm.size() == 4 ? hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2) : hhmm;
}

} // namespace fas086_detail
using namespace fas086_detail;

// ---- the list's query ----

QString fas086::listSql(bool confirmed, bool forPrint) {
    // Contract lines do not use %1, so forPrint has no effect on them.
    if (confirmed)
        return QString::fromUtf8(kLinesSql);
    // For board entries %1 becomes the entry's remarks when printing; on the grid it is the fixed
    // text '블럭지정', so every entry shows the same event name there.
    return QString::fromUtf8(kEntriesSql)
        .arg(forPrint ? QStringLiteral("A.REMARKS") : QStringLiteral("'블럭지정'"));
}

// Binds the four named parameters that both queries share. The staff number is compared as given:
// a board entry matches when its number plus "00" equals it, e.g. "12345678" matches "1234567800",
// while a contract line must match exactly.
void fas086::bindFilter(db::Query &query, const ListFilter &filter) {
    query.setParam(QStringLiteral("START_FROM_DATE"), filter.fromDate);
    query.setParam(QStringLiteral("START_TO_DATE"), filter.toDate);
    query.setParam(QStringLiteral("SALES_EMP_NO"), filter.salesEmpNo);
    // The name is escaped by the dialect and wrapped in '%' on both sides, so it matches anywhere
    // in the text; an empty name binds QString() rather than "%%".
    query.setParam(QStringLiteral("EVENT_NAME"), filter.eventName.isEmpty()
                                                     ? QString()
                                                     : QLatin1Char('%') + db::dialect::likeText(filter.eventName) + QLatin1Char('%'));
}

// ---- TfrmFap086 ----

TfrmFap086::TfrmFap086() {
    setObjectName(QStringLiteral("qrpFap086"));
    using platform::print::px;
    qrlTitle->text = QStringLiteral("일자별 세미나실 현황판");
    qrbHeader->addLabel(QStringLiteral("qrlDateCaption"), {px(10), px(74), px(70), px(16)},
                        QStringLiteral("조회일자 :"));
    // addLabel's result is kept so that load() can fill in the shown dates; the from label ends at
    // x 80+80=160, where the 16-wide tilde starts, and the to label starts at 176.
    From_date = &qrbHeader->addLabel(QStringLiteral("From_date"), {px(80), px(74), px(80), px(16)}, QString());
    qrbHeader->addLabel(QStringLiteral("qrlDateTilde"), {px(160), px(74), px(16), px(16)}, QStringLiteral("~"),
                        Qt::AlignCenter);
    To_date = &qrbHeader->addLabel(QStringLiteral("To_date"), {px(176), px(74), px(80), px(16)}, QString());
    // Takes the same thirteen fields in the same order as the grid, with print widths.
    layoutPrintColumns(*this, {{"행사일자", "START_DATE", 72, Qt::AlignCenter},
                               {"판촉직원", "SALES_EMP_NAME", 70},
                               {"연회명", "EVENT_NAME", 130},
                               {"영업장명", "UPJANG_NAME", 80},
                               {"세미나실", "MENU_NAME", 100},
                               {"순번", "KEY_SEQ", 34, Qt::AlignRight},
                               {"시작시간", "START_TIME", 50, Qt::AlignCenter},
                               {"종료시간", "END_TIME", 50, Qt::AlignCenter},
                               {"사용인원", "PERSON_CNT", 50, Qt::AlignCenter},
                               {"판매금액", "SALE_AMT", 76, Qt::AlignRight},
                               {"상태", "CONFIRM", 46, Qt::AlignCenter},
                               {"블럭제한일자", "BLOCKDATE", 76, Qt::AlignCenter},
                               {"비  고", "REMARKS", 175}});
}

void TfrmFap086::load(const fas086::ListFilter &filter, const QString &fromShown, const QString &toShown) {
    ensureCreated();
    From_date->text = fromShown;
    To_date->text = toShown;
    // forPrint is true here, so board entries print their remarks in the event-name column.
    db::Query q(app::Db(), fas086::listSql(filter.confirmed, true));
    fas086::bindFilter(q, filter);
    const QStringList fields = {QStringLiteral("START_DATE"), QStringLiteral("SALES_EMP_NAME"),
                                QStringLiteral("EVENT_NAME"), QStringLiteral("UPJANG_NAME"),
                                QStringLiteral("MENU_NAME"),  QStringLiteral("KEY_SEQ"),
                                QStringLiteral("START_TIME"), QStringLiteral("END_TIME"),
                                QStringLiteral("PERSON_CNT"), QStringLiteral("SALE_AMT"),
                                QStringLiteral("CONFIRM"),    QStringLiteral("BLOCKDATE"),
                                QStringLiteral("REMARKS")};
    // A new table on each load discards the rows of any earlier load.
    cdsQuery = platform::print::DataTable(fields);
    for (q.open(); !q.eof(); q.next()) {
        // The amount is read as text first: board entries select a NULL amount, which leaves the
        // cell blank instead of a formatted zero.
        const QString amount = q.str(QStringLiteral("SALE_AMT"));
        cdsQuery.addRow({DashedDate(q.str(QStringLiteral("START_DATE"))), q.str(QStringLiteral("SALES_EMP_NAME")),
                         q.str(QStringLiteral("EVENT_NAME")), q.str(QStringLiteral("UPJANG_NAME")),
                         q.str(QStringLiteral("MENU_NAME")), q.str(QStringLiteral("KEY_SEQ")),
                         colonTime(q.str(QStringLiteral("START_TIME"))), colonTime(q.str(QStringLiteral("END_TIME"))),
                         q.str(QStringLiteral("PERSON_CNT")),
                         amount.isEmpty() ? QString() : ThousandsText(q.int64(QStringLiteral("SALE_AMT"))),
                         q.str(QStringLiteral("CONFIRM")), DashedDate(q.str(QStringLiteral("BLOCKDATE"))),
                         q.str(QStringLiteral("REMARKS"))});
    }
    // The report gets the member table by address, so it stays valid for the life of this form.
    qrpReport.setData(&cdsQuery);
}

// ---- TfrmFas086 ----

TfrmFas086::TfrmFas086(QWidget *parent) : app::TfrmZZS020(parent) {
    setObjectName(QStringLiteral("frmFas086"));
    setWindowTitle(QStringLiteral("세미나실현황판 조회"));
    // The grid columns come from listColumns, matching the aliases of both queries.
    rgrGrid->setColumns(listColumns());

    med_From_Date = newDateField("med_From_Date");
    med_To_Date = newDateField("med_To_Date");
    edt_name = new platform::TwEdit;
    edt_name->setObjectName(QStringLiteral("edt_name"));
    edt_name->setMaxLength(10);
    edt_name->setFixedWidth(90);
    bbt_Contract_Emp = app::lookupButton(QStringLiteral("bbt_Contract_Emp"));
    wlbl_Contract_Emp = new platform::TwLabel;
    wlbl_Contract_Emp->setObjectName(QStringLiteral("wlbl_Contract_Emp"));
    wlbl_Contract_Emp->setLineBorder(true);
    wlbl_Contract_Emp->setMinimumWidth(80);
    edt_eventname = new platform::TwEdit;
    edt_eventname->setObjectName(QStringLiteral("edt_eventname"));
    edt_eventname->setFixedWidth(150);
    chkcond = new QComboBox;
    chkcond->setObjectName(QStringLiteral("chkcond"));
    chkcond->addItems({QStringLiteral("전체"), kConfirmedItem});

    addSearchWidget(new QLabel(QStringLiteral("조회일자")));
    addSearchWidget(med_From_Date);
    addSearchWidget(new QLabel(QStringLiteral("~")));
    addSearchWidget(med_To_Date);
    addSearchWidget(new QLabel(QStringLiteral("  판촉직원")));
    addSearchWidget(edt_name);
    addSearchWidget(bbt_Contract_Emp);
    addSearchWidget(wlbl_Contract_Emp);
    addSearchWidget(new QLabel(QStringLiteral("  연 회 명")));
    addSearchWidget(edt_eventname);
    addSearchWidget(chkcond);
    // Only these five fields report their key presses to eventFilter; the lookup button and the
    // name label do not.
    for (QWidget *w : {static_cast<QWidget *>(med_From_Date), static_cast<QWidget *>(med_To_Date),
                       static_cast<QWidget *>(edt_name), static_cast<QWidget *>(edt_eventname),
                       static_cast<QWidget *>(chkcond)})
        w->installEventFilter(this);
    // The Tab chain runs through the search fields in the order shown and ends at the search
    // button.
    setTabOrder(med_From_Date, med_To_Date);
    setTabOrder(med_To_Date, edt_name);
    setTabOrder(edt_name, edt_eventname);
    setTabOrder(edt_eventname, chkcond);
    setTabOrder(chkcond, bbtSearch);

    Button1 = new QPushButton(QStringLiteral("Clear"));
    Button1->setObjectName(QStringLiteral("Button1"));
    insertButtonBefore(bbtExcel, Button1);
    bindButton(Button1, [this] { Button1Click(); });
    bindButton(bbt_Contract_Emp, [this] { bbt_Contract_EmpClick(); });
    // Leaving the staff field refreshes the name label: an empty code clears it, otherwise the
    // trimmed code is looked up; the work runs inside runHandler like the key handling.
    connect(edt_name, &QLineEdit::editingFinished, this, [this] {
        runHandler([this] {
            if (edt_name->text().trimmed().isEmpty())
                wlbl_Contract_Emp->clear();
            else
                app::LookupNameToLabel(wlbl_Contract_Emp, app::ContractStaffNameSql(), edt_name->text().trimmed());
        });
    });
}

// The filter is rebuilt from the fields on each call, so a print reflects the fields as they are
// now, even if they changed after the last search.
fas086::ListFilter TfrmFas086::filter() const {
    fas086::ListFilter f;
    f.fromDate = med_From_Date->value();
    f.toDate = med_To_Date->value();
    f.salesEmpNo = edt_name->text().trimmed();
    f.eventName = edt_eventname->text().trimmed();
    // Any other item, including "전체", lists only the board entries.
    f.confirmed = chkcond->currentText().trimmed() == kConfirmedItem;
    return f;
}

void TfrmFas086::FormShow() {
    app::TfrmZZS020::FormShow();
    // Both dates start at today, so the first search covers a single day.
    med_From_Date->setValue(app::TodayYmd());
    med_To_Date->setValue(app::TodayYmd());
    med_From_Date->setFocus();
}

void TfrmFas086::bbtSearchClick() {
    app::TfrmZZS020::bbtSearchClick();
    const fas086::ListFilter f = filter();
    // The grid query is the non-print variant, so board entries show the fixed event name.
    qryQuery().setSql(fas086::listSql(f.confirmed, false));
    fas086::bindFilter(qryQuery(), f);
    try {
        openResult();
    } catch (...) {
        // A failing query leaves the list empty; the boundary shows its error.
        closeResult();
        throw;
    }
    // An empty result leaves the focus where it was and shows a status message.
    if (cdsQuery.recordCount() == 0)
        SetStatusMessage(QStringLiteral("조회할 내용이 없습니다."));
    else
        rgrGrid->setFocus();
}

// A new report form is built, loaded and prepared on every call; the caller's temporary unique_ptr
// frees it once that statement ends.
std::unique_ptr<TfrmFap086> TfrmFas086::preparedPrint() {
    auto form = std::make_unique<TfrmFap086>();
    // The query uses the field values, while the header shows the dates exactly as they are
    // displayed in the two date fields.
    form->load(filter(), med_From_Date->text(), med_To_Date->text());
    form->prepare();
    return form;
}

void TfrmFas086::bbtPrintClick() {
    // The base handler runs first, before the report is built.
    app::TfrmZZS020::bbtPrintClick();
    preparedPrint()->print();
}

void TfrmFas086::bbtPreviewClick() {
    // Preview answers to the print guard, as print does.
    app::TfrmZZS020::bbtPrintClick();
    preparedPrint()->preview(this);
}

// The lookup is given the database's current date as its last argument.
void TfrmFas086::bbt_Contract_EmpClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("계약직원"), app::ContractStaffLookupSql(), code, name, app::DbTodayYmd());
    // A cancelled lookup leaves the code and the name as they were.
    if (!code.isEmpty()) {
        edt_name->setText(code);
        wlbl_Contract_Emp->setText(name);
    }
    // Focus goes back to the staff field either way, so editingFinished can run when the user
    // leaves it.
    edt_name->setFocus();
}

void TfrmFas086::Button1Click() {
    edt_name->clear();
    wlbl_Contract_Emp->clear();
    edt_eventname->clear();
    edt_eventname->setFocus();
}

// Returns true when the key was consumed; false lets it reach the widget.
bool TfrmFas086::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    // F1 opens the staff lookup only on the staff field and only with no modifier held.
    if (control == edt_name && event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        bbt_Contract_EmpClick();
        return true;
    }
    // The keypad modifier is the only one allowed, so keypad Enter counts, while Shift+Enter or
    // Ctrl+Enter passes through unhandled.
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    app::focusNextInside(this, control, true);
    return true;
}

bool TfrmFas086::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        // Only key presses of widgets inside this form are taken; everything else goes straight to
        // the base filter.
        if (auto *w = qobject_cast<QWidget *>(watched); w && isAncestorOf(w)) {
            bool handled = false;
            runHandler([&] { handled = edt_KeyPress(w, static_cast<QKeyEvent *>(event)); });
            // A handled key is swallowed so the field never sees it; an unhandled one falls
            // through to the base class's filter.
            if (handled)
                return true;
        }
    }
    return app::TfrmZZS020::eventFilter(watched, event);
}

} // namespace operations
