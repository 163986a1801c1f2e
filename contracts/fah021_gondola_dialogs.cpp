/*
 * Provides the contract screen's two gondola dialogs, both display-only lists on the grid-edit
 * template. TfrmFAH021 lists the sale slots of UseDate with capacity, reserved and remaining
 * seats; a double-click stores the start time in SlotTime and closes with OK. TfrmFAH022 lists,
 * from today on, each slot in which the event has gondola contract lines or reservations. A
 * double-click decides to reserve, change or cancel and checks seats against the list and again
 * against the slot's current state. It then sends PR_JXI300_01 in a transaction whose commit is
 * checked against the event's reservation rows, and afterwards searches the list again.
 */
#include "contracts/fah021_gondola_dialogs.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "contracts/fai010_line_data.h"
#include "db/commit_check.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace contracts {

namespace fah021_detail {

// Outcome texts of a reservation: kSaveFailed is followed by the error's user text, and
// kNoSeatsLeft answers a failed fresh seat check.
const QString kSaved = QStringLiteral("자료를 저장했습니다.");
const QString kSaveFailed = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
const QString kNoSeatsLeft = QStringLiteral("잔여 예약수량이 남아있지 않습니다. 확인바랍니다.\r\n^^*");

// The hourglass for the length of a scope.
class BusyCursor {
public:
    // The destructor restores the cursor, so the hourglass ends on every exit from the scope, an
    // exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted because two copies would restore the cursor twice for one override.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Read-only column builders for these display-only grids; the field name is given in Latin-1.
platform::GridColumn readOnlyText(const char *name, const QString &title, int width) {
    return platform::cols::Text(QString::fromLatin1(name), title, width).withReadOnly();
}
platform::GridColumn readOnlyCount(const char *name, const QString &title, int width) {
    return platform::cols::Integer(QString::fromLatin1(name), title, width).withReadOnly();
}

// The event's gondola contract lines and its reservations of one date and
// start time.
const QString kContractLines = QStringLiteral(
    "FROM FA013MS L WHERE L.EVENT_NO = :aEVENT_NO AND L.UPJANG_CODE IN ('5002', '5096') "
    "AND L.STATUS_CODE = 'Y' AND L.START_DATE = K.USE_DATE AND L.START_TIME = K.FROM_TIME");
// Reservations with status R or U whose accepting member number is the event number. Like
// kContractLines, it is a FROM clause tied to the slot row K and completed by a SELECT in
// reservationSql.
const QString kReservations = QStringLiteral(
    "FROM JK010MS R WHERE R.ACCEPT_MEMBER_NO = :aEVENT_NO AND R.STATUS_CODE IN ('R', 'U') "
    "AND R.USE_DATE = K.USE_DATE AND R.FROM_TIME = K.FROM_TIME");

// K is the union of every slot (date, start time) from today on where the event has an active
// gondola line or a reservation; UNION keeps each slot once. Each row computes the slot's
// remaining seats as set minus reserved, counting nulls as 0. It also sums the contracted persons
// and the reserved quantity, adds their state texts, and takes the highest reservation number. The
// inner join on FA010MS adds the contract's contact name and mobile to every row, so an event
// without a header row lists nothing.
QString reservationSql() {
    return QStringLiteral(
               "SELECT K.USE_DATE, K.FROM_TIME, "
               "(SELECT COALESCE(S.RSV_SETINWON, 0) - COALESCE(S.RSV_INWON, 0) FROM JK030DT S "
               "  WHERE S.SALE_DATE = K.USE_DATE AND S.FROM_TIME = K.FROM_TIME) AS REMAIN_CNT, "
               "COALESCE((SELECT SUM(L.PERSON_CNT) %1), 0) AS CONT_CNT, "
               "CASE WHEN EXISTS (SELECT 1 %1) THEN '계약' ELSE NULL END AS CONT_STAT, "
               "COALESCE((SELECT SUM(R.SALE_QTY) %2), 0) AS RSV_CNT, "
               "CASE WHEN EXISTS (SELECT 1 %2) THEN '예약' ELSE NULL END AS RSV_STAT, "
               "(SELECT MAX(R.RSV_NO) %2) AS RSV_NO, "
               "A.CUST_EMP_NAME, FN_ZA010MS_04(A.CUST_MOBILE_NO) AS CUST_MOBILE_NO, "
               "(SELECT S.TO_TIME FROM JK030DT S WHERE S.SALE_DATE = K.USE_DATE AND S.FROM_TIME = K.FROM_TIME) "
               "AS TO_TIME "
               "FROM (SELECT L.START_DATE AS USE_DATE, L.START_TIME AS FROM_TIME FROM FA013MS L "
               "       WHERE L.EVENT_NO = :aEVENT_NO AND L.UPJANG_CODE IN ('5002', '5096') "
               "         AND L.STATUS_CODE = 'Y' AND L.START_DATE >= :aTODAY "
               "      UNION "
               "      SELECT R.USE_DATE, R.FROM_TIME FROM JK010MS R "
               "       WHERE R.ACCEPT_MEMBER_NO = :aEVENT_NO AND R.STATUS_CODE IN ('R', 'U') "
               "         AND R.USE_DATE >= :aTODAY) K "
               "JOIN FA010MS A ON A.EVENT_NO = :aEVENT_NO "
               "ORDER BY K.USE_DATE, K.FROM_TIME")
        .arg(kContractLines, kReservations);
}

} // namespace fah021_detail

using namespace fah021_detail;

// Hides add, delete and save, and turns off grid editing, inserting and deleting while keeping
// whole-row selection. The dialog then only lists rows and reacts to double-clicks.
void MakeDisplayOnly(app::GridEditTemplate &screen) {
    for (QPushButton *b : {screen.bbtAdd, screen.bbtDelete, screen.bbtSave})
        b->hide();
    platform::GridOptions o = screen.rgrGrid->options();
    o.editing = false;
    o.alwaysShowEditor = false;
    o.inserting = false;
    o.deleting = false;
    o.confirmDelete = false;
    o.rowSelect = true;
    screen.rgrGrid->setOptions(o);
}

// ---------------------------------------------------------------- slot picker

TfrmFAH021::TfrmFAH021(QWidget *parent)
    : TfrmZZI080({.sql = QStringLiteral("SELECT FROM_TIME || '-' || TO_TIME AS USE_TIME, RSV_SETINWON, RSV_INWON, "
                                        "COALESCE(RSV_SETINWON, 0) - COALESCE(RSV_INWON, 0) AS REMAIN_CNT "
                                        "FROM JK030DT WHERE SALE_DATE = :aUSE_DATE AND USE_YN = 'Y' "
                                        "ORDER BY FROM_TIME"),
                  .columns = {readOnlyText("USE_TIME", QStringLiteral("이용시간"), 110),
                              readOnlyCount("RSV_SETINWON", QStringLiteral("가능인원"), 80),
                              readOnlyCount("RSV_INWON", QStringLiteral("예약인원"), 80),
                              readOnlyCount("REMAIN_CNT", QStringLiteral("잔여"), 80)},
                  .procName = QString()},
                 parent) {
    setObjectName(QStringLiteral("frmFAH021"));
    setWindowTitle(QStringLiteral("frmFAH021"));
    resize(460, 420);
    MakeDisplayOnly(*this);
    edt_Use_Date = new platform::TwEdit;
    edt_Use_Date->setObjectName(QStringLiteral("edt_Use_Date"));
    edt_Use_Date->setReadOnly(true);
    edt_Use_Date->setFocusPolicy(Qt::NoFocus);
    edt_Use_Date->setFixedWidth(90);
    addSearchField(new QLabel(QStringLiteral("이용일자")));
    addSearchField(edt_Use_Date);
    rgrGrid->setToolTip(QStringLiteral("시간 선택은 그리드 더블클릭"));
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
}

void TfrmFAH021::FormShow() {
    TfrmZZI080::FormShow();
    // UseDate is shown formatted and is also bound as aUSE_DATE by the search that follows.
    edt_Use_Date->setText(app::FormatYmd(UseDate));
    bbtSearchClick();
}

void TfrmFAH021::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("aUSE_DATE"), UseDate);
    TfrmZZI080::bbtSearchClick();
}

void TfrmFAH021::rgrGridDblClick() {
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    // Column 0 holds FROM_TIME || '-' || TO_TIME, so its first four characters are the start time:
    // "0900-0930" gives "0900".
    SlotTime = rgrGrid->cell(row, 0).left(4);
    EndModal(ModalResult::OK);
}

// ---------------------------------------------------------------- reservations

TfrmFAH022::TfrmFAH022(QWidget *parent)
    : TfrmZZI080({.sql = reservationSql(),
                  .columns = {platform::cols::Date(QStringLiteral("USE_DATE"), QStringLiteral("이용일자"), 90)
                                  .withReadOnly()
                                  .withGroup(QStringLiteral("계약사항")),
                              platform::cols::Time(QStringLiteral("FROM_TIME"), QStringLiteral("이용시간"), 60)
                                  .withReadOnly()
                                  .withGroup(QStringLiteral("계약사항")),
                              readOnlyCount("REMAIN_CNT", QStringLiteral("잔여인원"), 60).withGroup(QStringLiteral("계약사항")),
                              readOnlyCount("CONT_CNT", QStringLiteral("계약인원"), 60).withGroup(QStringLiteral("계약사항")),
                              readOnlyText("CONT_STAT", QStringLiteral("계약상태"), 60).withGroup(QStringLiteral("계약사항")),
                              readOnlyCount("RSV_CNT", QStringLiteral("예약인원"), 60).withGroup(QStringLiteral("예약사항")),
                              readOnlyText("RSV_STAT", QStringLiteral("예약상태"), 60).withGroup(QStringLiteral("예약사항")),
                              readOnlyText("RSV_NO", QStringLiteral("예약번호"), 90).withGroup(QStringLiteral("예약사항")),
                              readOnlyText("CUST_EMP_NAME", QStringLiteral("거래처담당자명"), 100)
                                  .withGroup(QStringLiteral("예약사항")),
                              readOnlyText("CUST_MOBILE_NO", QStringLiteral("담당자핸드폰"), 110)
                                  .withGroup(QStringLiteral("예약사항")),
                              platform::cols::Time(QStringLiteral("TO_TIME"), QStringLiteral("이용시간(FROM)"), 90)
                                  .withReadOnly()
                                  .withGroup(QStringLiteral("예약사항"))},
                  .procName = QString()},
                 parent) {
    setObjectName(QStringLiteral("frmFAH022"));
    setWindowTitle(QStringLiteral("frmFAH022"));
    resize(940, 460);
    MakeDisplayOnly(*this);
    rgrGrid->setToolTip(QStringLiteral("변경/취소는 그리드 더블클릭"));
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this, [this] { runHandler([this] { rgrGridDblClick(); }); });
}

void TfrmFAH022::FormShow() {
    TfrmZZI080::FormShow();
    bbtSearchClick();
}

// aTODAY keeps past slots out of both halves of the union.
void TfrmFAH022::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("aEVENT_NO"), EventNo);
    qryQuery().setParam(QStringLiteral("aTODAY"), app::TodayYmd());
    TfrmZZI080::bbtSearchClick();
}

void TfrmFAH022::rgrGridDblClick() {
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    const QString contState = rgrGrid->cell(row, ContState);
    const QString rsvState = rgrGrid->cell(row, RsvState);
    const QString rsvNo = rgrGrid->cell(row, RsvNo);
    const qint64 cont = app::StrToInt64Safe(rgrGrid->cell(row, ContPersons));
    const qint64 rsv = app::StrToInt64Safe(rgrGrid->cell(row, RsvPersons));
    const qint64 remain = app::StrToInt64Safe(rgrGrid->cell(row, Remain));
    // A row is refused when it has neither a contract line nor a reservation.
    if (contState.isEmpty() && rsvState != QStringLiteral("예약")) {
        platform::ErrorBox(QStringLiteral("곤도라 계약사항이 등록되지 않았습니다"));
        return;
    }
    // The contracted persons may use what is still free in the slot plus
    // what the event holds already.
    if (rsv + remain - cont < 0) {
        platform::ErrorBox(QStringLiteral("곤도라 예약가능인원을 초과하였습니다."));
        return;
    }
    QString status;
    qint64 persons = cont;
    // A 10-character reservation number together with contract lines means a change to the
    // contracted persons, skipped when both counts already match. A reservation without contract
    // lines is cancelled with its reserved quantity. Any other row becomes a new reservation of
    // the contracted persons.
    if (rsvNo.size() == 10 && contState == QStringLiteral("계약")) {
        if (rgrGrid->cell(row, ContPersons) == rgrGrid->cell(row, RsvPersons))
            return;
        if (!platform::ConfirmYesNo(QStringLiteral("곤도라 예약을 변경하시겠습니까?")))
            return;
        status = QStringLiteral("U");
    } else if (rsvNo.size() == 10) {
        if (!platform::ConfirmYesNo(QStringLiteral("곤도라 예약을 취소하시겠습니까?")))
            return;
        status = QStringLiteral("C");
        persons = rsv;
    } else {
        if (!platform::ConfirmYesNo(QStringLiteral("곤도라 예약을 진행하시겠습니까?")))
            return;
        status = QStringLiteral("R");
    }
    // What the slot holds now, not what the list showed.
    const fai010::GondolaCheck now =
        fai010::gondolaCheck(app::Db(), EventNo, rgrGrid->cell(row, UseDate), rgrGrid->cell(row, FromTime));
    // The seat test repeats with the remaining seats read now; when gondolaCheck finds no slot
    // (slotCount 0), this second test is skipped.
    if (now.slotCount > 0 && rsv + now.remaining - cont < 0) {
        platform::ErrorBox(kNoSeatsLeft);
        return;
    }
    reserve(row, status, persons);
}

// Runs the reservation call in its own transaction and reports the outcome. A commit whose result
// is unknown is shown as is; any other database error is rolled back, shown, and rethrown after
// the relist.
void TfrmFAH022::reserve(int row, const QString &status, qint64 persons) {
    db::Connection &conn = app::Db();
    std::optional<db::DbError> failure;
    QString unknown;
    {
        // Declared inside the block, so the cursor is restored and the transaction object is gone
        // before any message box appears.
        BusyCursor busy;
        db::Transaction transaction(conn, true);
        try {
            // The event's reservations with their writer's marks, before and
            // after the call: a COMMIT that may have written is read back.
            db::StoredRows stored{
                .sql = QStringLiteral("SELECT RSV_NO, USE_DATE, FROM_TIME, STATUS_CODE, CANCEL_CODE, SALE_QTY, U_EMP_NO, "
                                      "U_IP, U_DATE FROM JK010MS WHERE ACCEPT_MEMBER_NO = :e"),
                .params = {{QStringLiteral("e"), EventNo}},
                .what = QStringLiteral("연회번호 %1의 곤도라 예약").arg(EventNo)};
            stored.takeBefore(conn);
            db::StoredProc p(conn, QStringLiteral("PR_JXI300_01"));
            const QString empNo = app::Running().LoginEmpNo;
            const QString zero = QStringLiteral("0");
            p.setParam(QStringLiteral("ASTATUS_CODE"), status);
            // Only a cancel sends cancel code "1".
            p.setParam(QStringLiteral("ACANCEL_CODE"), status == QLatin1String("C") ? QStringLiteral("1") : QString());
            p.setParam(QStringLiteral("ARSV_NO"), rgrGrid->cell(row, RsvNo));
            p.setParam(QStringLiteral("AUSE_DATE"), rgrGrid->cell(row, UseDate));
            p.setParam(QStringLiteral("AFROM_TIME"), rgrGrid->cell(row, FromTime));
            p.setParam(QStringLiteral("ATO_TIME"), rgrGrid->cell(row, ToTime));
            p.setParam(QStringLiteral("AACCEPT_MEMBER_NO"), EventNo);
            p.setParam(QStringLiteral("AUPJANG_CODE"), fai010::kGondolaOutlet);
            p.setParam(QStringLiteral("AGUEST_GUBUN"), QStringLiteral("2"));
            p.setParam(QStringLiteral("ADAESO_GUBUN"), QStringLiteral("1"));
            p.setParam(QStringLiteral("AMENU_GUBUN"), QStringLiteral("1"));
            p.setParam(QStringLiteral("AGUEST_ID"), empNo);
            p.setParam(QStringLiteral("AGUEST_TEL"), rgrGrid->cell(row, ContactMobile));
            p.setParam(QStringLiteral("AGUEST_NAME"), rgrGrid->cell(row, ContactName));
            p.setParam(QStringLiteral("ASALE_QTY"), QString::number(persons));
            // Amounts, rate and remarks go as "0" and the other optional fields as empty. The
            // logged-in employee is also sent as the guest id.
            for (const char *n : {"AUNIT_AMT", "ASALE_AMT", "ADC_RATE", "ADC_AMT", "AREMARKS"})
                p.setParam(QString::fromLatin1(n), zero);
            for (const char *n : {"AMEMBER_ADD_NO", "AGUEST_TYPE", "AMENU_CODE", "AID_NO", "ACANCEL_REMARKS", "AGUEST_YN"})
                p.setParam(QString::fromLatin1(n), QString());
            p.setParam(QStringLiteral("AU_EMP_NO"), empNo);
            p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
            p.setParam(QStringLiteral("AMSG"), QString());
            p.exec();
            // The gondola module may refuse by its message alone.
            const QString refusal = p.outputText(QStringLiteral("AMSG"));
            // A non-empty AMSG becomes an error here, so the after-image and the commit are
            // skipped.
            if (!refusal.isEmpty())
                throw db::ProcedureError(refusal);
            stored.takeAfter(conn);
            transaction.commit(db::checkStoredRows(stored));
        } catch (const db::CommitOutcomeUnknown &e) {
            // Kept apart from other errors: no rollback is tried, and only its message is shown.
            unknown = e.message();
        } catch (const db::DbError &e) {
            // Rolled back only while ownsTransaction() holds; the error is kept and reported after
            // the block.
            if (transaction.ownsTransaction())
                transaction.rollback();
            failure = e;
        }
    }
    if (!unknown.isEmpty())
        platform::ErrorBox(unknown);
    else if (failure)
        platform::ErrorBox(kSaveFailed + failure->userText());
    // Listed again either way: what the slot and the event hold now (a list
    // that cannot be read stays empty, so nothing is reserved twice from a
    // row that may be stale).
    bbtCancelClick();
    bbtSearchClick();
    // Rethrown only after the relist, so the list is fresh while the screen reports the error.
    if (failure)
        throw *failure;   // and on to the screen's error report
    // The success text appears only when the commit is known to have succeeded; a failure has
    // already left by the throw.
    if (unknown.isEmpty())
        SetStatusMessage(kSaved);
}

} // namespace contracts
