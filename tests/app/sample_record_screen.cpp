/*
 * Builds the sample record screen TfrmFXI998 and the procedure it saves through. The constructor
 * puts the member number in the search panel and one widget of each kind in the working area, then
 * declareRecord binds each widget to a column of the load SELECT and names PR_RECORD_T_01 as the
 * save procedure. A search loads the record by number, or clears the form when none is stored; a
 * save passes the remembered number along. prepareRecordTable must run first: it registers the
 * procedure, whose body logs every passed parameter into g_recordCalls before writing RECORD_T.
 */
#include "tests/app/sample_record_screen.h"

#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sample {

// Cleared only in prepareRecordTable, so calls from every save after it accumulate here.
std::vector<QHash<QString, QString>> g_recordCalls;

TfrmFXI998::TfrmFXI998(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFXI998"));
    setWindowTitle(QStringLiteral("견본 단체 등록"));

    addSearchField(new QLabel(QStringLiteral("단체번호")));
    edtMemberNo = new platform::TwEdit;
    edtMemberNo->setObjectName(QStringLiteral("edtMemberNo"));
    edtMemberNo->setFixedWidth(110);
    addSearchField(edtMemberNo);

    auto *outer = new QVBoxLayout(panMain);
    auto *host = new QWidget(panMain);
    outer->addWidget(host);
    outer->addStretch(1);
    auto *form = new QFormLayout(host);
    edtMemberName = new platform::TwEdit(host);
    edtMemberName->setObjectName(QStringLiteral("edtMemberName"));
    edtMemberName->setKoreanInput(true);
    form->addRow(QStringLiteral("* 단체명"), edtMemberName);
    memRemarks = new QPlainTextEdit(host);
    memRemarks->setObjectName(QStringLiteral("memRemarks"));
    memRemarks->setFixedHeight(50);
    keepEnterKey(memRemarks);
    form->addRow(QStringLiteral("비고"), memRemarks);
    nedDeposit = new platform::TwNumEdit(host);
    nedDeposit->setObjectName(QStringLiteral("nedDeposit"));
    nedDeposit->setAllowNegative(false);
    form->addRow(QStringLiteral("계약금"), nedDeposit);
    medStart = new platform::TwMaskEdit(host);
    medStart->setObjectName(QStringLiteral("medStart"));
    medStart->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    form->addRow(QStringLiteral("시작일자"), medStart);
    cboKind = new platform::TwCombo(host);
    cboKind->setObjectName(QStringLiteral("cboKind"));
    cboKind->addCode(QStringLiteral("10"), QStringLiteral("일반"));
    cboKind->addCode(QStringLiteral("20"), QStringLiteral("여행사"));
    form->addRow(QStringLiteral("구분"), cboKind);
    chkUse = new QCheckBox(QStringLiteral("사용"), host);
    chkUse->setObjectName(QStringLiteral("chkUse"));
    form->addRow(QString(), chkUse);

    // The lengths of 20 match the VARCHAR(20) columns. Only the name carries a message, the text a
    // record check returns when that field is empty.
    declareRecord({
        .load = QStringLiteral("SELECT MEMBER_NAME, REMARKS, DEPOSIT_AMT, START_DATE, KIND_CODE, USE_YN "
                               "FROM RECORD_T WHERE MEMBER_NO = :aMemberNo"),
        .save = QStringLiteral("PR_RECORD_T_01"),
        .fields = {app::Text(edtMemberName, QStringLiteral("MEMBER_NAME"), 20, QStringLiteral("단체명을 입력해 주세요.")),
                   app::Text(memRemarks, QStringLiteral("REMARKS"), 20), app::Number(nedDeposit, QStringLiteral("DEPOSIT_AMT")),
                   app::Date(medStart, QStringLiteral("START_DATE")), app::Choice(cboKind, QStringLiteral("KIND_CODE")),
                   app::Check(chkUse, QStringLiteral("USE_YN"))},
    });
}

// An empty or blank number stops with an error box before the base runs. The number is remembered
// even when nothing is stored under it, so the cleared form saves as a new record under that
// number.
void TfrmFXI998::bbtSearchClick() {
    const QString no = edtMemberNo->text().trimmed();
    if (no.isEmpty()) {
        platform::ErrorBox(QStringLiteral("단체번호를 입력해 주세요."));
        return;
    }
    TfrmFZI010::bbtSearchClick();
    m_memberNo = no;
    if (!record().load({{QStringLiteral("aMemberNo"), no}}))
        record().clear();   // not stored yet: a new record
}

// The member number is a search field, not a record field, so it is passed to the save separately.
// Before any search it is an empty string. A save that fails returns without the info box.
void TfrmFXI998::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    if (!record().save({{QStringLiteral("AMEMBER_NO"), m_memberNo}}))
        return;
    platform::InfoBox(QStringLiteral("자료를 저장했습니다."));
}

namespace record_sample_detail {

// Registered as inputs of the procedure, and the only names the body checks for.
const char *const kParams[] = {"AMEMBER_NO", "AMEMBER_NAME", "AREMARKS",    "ADEPOSIT_AMT", "ASTART_DATE",
                               "AKIND_CODE", "AUSE_YN",      "AEDITSTATUS", "AU_EMP_NO",    "AU_IP"};

// Only parameters the screen actually passed are kept, so a hash shows what was sent. AEDITSTATUS
// "2" inserts; any other value updates by MEMBER_NO.
void recordProcBody(db::ProcedureCall &call) {
    QHash<QString, QString> passed;
    for (const char *n : kParams)
        if (call.passed(QString::fromLatin1(n)))
            passed.insert(QString::fromLatin1(n), call.text(QString::fromLatin1(n)));
    g_recordCalls.push_back(passed);
    const bool insert = call.text(QStringLiteral("AEDITSTATUS")) == QLatin1String("2");
    db::Query q(call.db(), insert ? QStringLiteral("INSERT INTO RECORD_T (MEMBER_NO, MEMBER_NAME, REMARKS, DEPOSIT_AMT, "
                                                   "START_DATE, KIND_CODE, USE_YN) VALUES (:no, :name, :rem, :amt, "
                                                   ":start, :kind, :use)")
                                  : QStringLiteral("UPDATE RECORD_T SET MEMBER_NAME = :name, REMARKS = :rem, "
                                                   "DEPOSIT_AMT = :amt, START_DATE = :start, KIND_CODE = :kind, "
                                                   "USE_YN = :use WHERE MEMBER_NO = :no"));
    q.setParam(QStringLiteral("no"), call.text(QStringLiteral("AMEMBER_NO")));
    q.setParam(QStringLiteral("name"), call.text(QStringLiteral("AMEMBER_NAME")));
    q.setParam(QStringLiteral("rem"), call.text(QStringLiteral("AREMARKS")));
    // A null deposit stays null in the table; any other value is read as a 64-bit integer.
    q.setParam(QStringLiteral("amt"), call.value(QStringLiteral("ADEPOSIT_AMT")).isNull()
                                          ? QVariant()
                                          : QVariant(call.int64(QStringLiteral("ADEPOSIT_AMT"))));
    q.setParam(QStringLiteral("start"), call.text(QStringLiteral("ASTART_DATE")));
    q.setParam(QStringLiteral("kind"), call.text(QStringLiteral("AKIND_CODE")));
    q.setParam(QStringLiteral("use"), call.text(QStringLiteral("AUSE_YN")));
    q.exec();
    // The write has already run when remarks "FAIL" throws, so a test can see that the caller
    // rolls it back.
    if (call.text(QStringLiteral("AREMARKS")) == QLatin1String("FAIL"))
        throw db::ProcedureError(QStringLiteral("비고가 잘못되었습니다."));
}

} // namespace record_sample_detail

// Puts the procedure in the global registry, creates RECORD_T on the given connection and empties
// the call log.
void prepareRecordTable(db::Connection &db) {
    db::ProcedureDef def;
    def.name = QStringLiteral("PR_RECORD_T_01");
    for (const char *n : record_sample_detail::kParams)
        def.params.append({QString::fromLatin1(n), db::ParamDir::In, db::ParamType::Text});
    def.body = record_sample_detail::recordProcBody;
    db::ProcedureRegistry::global().addProcedure(def);
    db.execute(QStringLiteral("CREATE TABLE RECORD_T (MEMBER_NO VARCHAR(10) PRIMARY KEY, MEMBER_NAME VARCHAR(20), "
                              "REMARKS VARCHAR(20), DEPOSIT_AMT BIGINT, START_DATE VARCHAR(8), KIND_CODE VARCHAR(2), "
                              "USE_YN VARCHAR(1))"));
    g_recordCalls.clear();
}

// The six load columns in load order, joined by "|", so a stored row always gives five separators.
// An absent member gives an empty string.
QString storedRecord(db::Connection &db, const QString &memberNo) {
    db::Query q(db, QStringLiteral("SELECT MEMBER_NAME, REMARKS, DEPOSIT_AMT, START_DATE, KIND_CODE, USE_YN "
                                   "FROM RECORD_T WHERE MEMBER_NO = :no"));
    q.setParam(QStringLiteral("no"), memberNo);
    q.open();
    if (q.eof())
        return QString();
    QStringList cells;
    for (const char *c : {"MEMBER_NAME", "REMARKS", "DEPOSIT_AMT", "START_DATE", "KIND_CODE", "USE_YN"})
        cells << q.str(QString::fromLatin1(c));
    return cells.join(QLatin1Char('|'));
}

} // namespace sample
