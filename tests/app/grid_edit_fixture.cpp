/*
 * Sets up the grid-edit tests' database and procedures. createTable builds GRID_T plus a
 * parent/child pair whose deferred foreign key makes a write fail only at commit.
 * registerRecordingProcedures installs two procedures that share one body: it appends each call's
 * passed parameters to g_calls, then inserts, updates or deletes a GRID_T row according to
 * AEDITSTATUS. GridEditTest::SetUp runs these on the base fixture's connection, installs that
 * connection for the app and resets the running values and g_calls. Tests then check results
 * through g_calls and tableRows.
 */
#include "tests/app/grid_edit_fixture.h"

#include "app/running_values.h"
#include "db/procedure_registry.h"
#include "db/query.h"
#include "platform/grid/grid_column.h"

#include <QApplication>
#include <QTest>

namespace grid_edit_test {

// Filled by gridProcBody in call order and cleared in both SetUp and TearDown, so each test sees
// only the calls its own actions made.
std::vector<ProcCall> g_calls;

namespace fixture_detail {

// Records the call before any check, so a call refused for the name FAIL or for a bad AEDITSTATUS
// still appears in g_calls. Only names the call actually passed are kept, keyed upper-case, so
// PR_GRID_T_02's "aEVENT_NO" is recorded as "AEVENT_NO".
void gridProcBody(db::ProcedureCall &call, const QStringList &names) {
    ProcCall rec;
    for (const QString &n : names)
        if (call.passed(n))
            rec.values.insert(n.toUpper(), call.text(n));
    g_calls.push_back(rec);
    if (call.text(QStringLiteral("ANAME")) == QLatin1String("FAIL"))
        throw db::ProcedureError(QStringLiteral("이름이 잘못되었습니다"));
    const QString status = call.text(QStringLiteral("AEDITSTATUS"));
    db::Query q(call.db());
    // This runs before the row's own statement, so that statement succeeds and the orphan GRID_C
    // row breaks only at commit.
    if (call.text(QStringLiteral("ANAME")) == QLatin1String("COMMITFAIL")) {
        // A row whose key the deferred check refuses only at the commit.
        db::Query orphan(call.db(), QStringLiteral("INSERT INTO GRID_C (PID) VALUES (999)"));
        orphan.exec();
    }
    // AEDITSTATUS "2" inserts, "1" updates and "3" deletes by EVENT_NO and SEQ. Any other value,
    // including empty, throws before any statement runs.
    if (status == QLatin1String("2")) {
        q.setSql(QStringLiteral("INSERT INTO GRID_T (EVENT_NO, SEQ, NAME, GUBUN, AMT) "
                                "VALUES (:aEVENT_NO, :aSEQ, :aNAME, :aGUBUN, :aAMT)"));
    } else if (status == QLatin1String("1")) {
        q.setSql(QStringLiteral("UPDATE GRID_T SET NAME = :aNAME, GUBUN = :aGUBUN, AMT = :aAMT "
                                "WHERE EVENT_NO = :aEVENT_NO AND SEQ = :aSEQ"));
    } else if (status == QLatin1String("3")) {
        q.setSql(QStringLiteral("DELETE FROM GRID_T WHERE EVENT_NO = :aEVENT_NO AND SEQ = :aSEQ"));
    } else {
        throw db::ProcedureError(QStringLiteral("AEDITSTATUS가 잘못되었습니다: ") + status);
    }
    q.setParam(QStringLiteral("aEVENT_NO"), call.text(QStringLiteral("AEVENT_NO")));
    q.setParam(QStringLiteral("aSEQ"), call.int64(QStringLiteral("ASEQ")));
    q.setParam(QStringLiteral("aNAME"), call.text(QStringLiteral("ANAME")));
    q.setParam(QStringLiteral("aGUBUN"), call.text(QStringLiteral("AGUBUN")));
    // An empty AAMT binds SQL NULL instead of reading int64 from empty text, so a blank amount is
    // stored as NULL; an AAMT of "1500" binds 1500.
    q.setParam(QStringLiteral("aAMT"), call.text(QStringLiteral("AAMT")).isEmpty()
                                           ? QVariant()
                                           : QVariant(call.int64(QStringLiteral("AAMT"))));
    q.exec();
}

// Every parameter is declared In and Text. The lambda captures names by value, so the body records
// exactly the list the definition declares.
db::ProcedureDef gridProc(const QString &name, const QString &eventParam) {
    const QStringList names{eventParam, "ASEQ", "ANAME", "AGUBUN", "AAMT", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"};
    db::ProcedureDef def;
    def.name = name;
    for (const QString &n : names)
        def.params.append({n, db::ParamDir::In, db::ParamType::Text});
    def.body = [names](db::ProcedureCall &call) { gridProcBody(call, names); };
    return def;
}

} // namespace fixture_detail
using namespace fixture_detail;

// The two registrations differ only in how the event parameter is spelled, which lets tests check
// a lower-case declared name.
void registerRecordingProcedures() {
    db::ProcedureRegistry::global().addProcedure(gridProc(QStringLiteral("PR_GRID_T_01"), QStringLiteral("AEVENT_NO")));
    db::ProcedureRegistry::global().addProcedure(gridProc(QStringLiteral("PR_GRID_T_02"), QStringLiteral("aEVENT_NO")));
}

void createTable(db::Connection &db) {
    db.execute(QStringLiteral("CREATE TABLE GRID_T (EVENT_NO VARCHAR(12) NOT NULL, SEQ INTEGER NOT NULL, "
                              "NAME VARCHAR(40), GUBUN VARCHAR(10), AMT BIGINT, PRIMARY KEY (EVENT_NO, SEQ))"));
    db.execute(QStringLiteral("CREATE TABLE GRID_P (ID INTEGER PRIMARY KEY)"));
    // The child's reference is checked only at commit, which is what the COMMITFAIL branch of
    // gridProcBody relies on.
    db.execute(QStringLiteral("CREATE TABLE GRID_C (PID INTEGER REFERENCES GRID_P (ID) DEFERRABLE INITIALLY DEFERRED)"));
}

// Each row reads "SEQ|NAME|GUBUN|AMT", ordered by SEQ; for example, seq 1 named A with gubun G and
// amount 100 gives "1|A|G|100".
QStringList tableRows(db::Connection &db, const QString &eventNo) {
    db::Query q(db, QStringLiteral("SELECT SEQ, NAME, GUBUN, AMT FROM GRID_T WHERE EVENT_NO = :aEVENT_NO ORDER BY SEQ"));
    q.setParam(QStringLiteral("aEVENT_NO"), eventNo);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.str(QStringLiteral("SEQ")), q.str(QStringLiteral("NAME")), q.str(QStringLiteral("GUBUN")),
                        q.str(QStringLiteral("AMT")));
    return out;
}

// Writes straight to GRID_T without the procedure, so seeding rows leaves g_calls untouched.
void insertRow(db::Connection &db, const QString &eventNo, int seq, const QString &name, const QString &gubun,
               qint64 amt) {
    db::Query q(db, QStringLiteral("INSERT INTO GRID_T (EVENT_NO, SEQ, NAME, GUBUN, AMT) "
                                   "VALUES (:e, :s, :n, :g, :a)"));
    q.setParam(QStringLiteral("e"), eventNo);
    q.setParam(QStringLiteral("s"), seq);
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("g"), gubun);
    q.setParam(QStringLiteral("a"), amt);
    q.exec();
}

// Only AMT sums in the footer, and GUBUN is read-only, so a test can check both behaviours on one
// screen.
app::GridEditDecl sampleDecl() {
    using namespace platform;
    return {
        .sql = QStringLiteral("SELECT SEQ, NAME, GUBUN, AMT FROM GRID_T WHERE EVENT_NO = :aEVENT_NO ORDER BY SEQ"),
        .columns = {cols::Integer("SEQ", "순번", 60), cols::Text("NAME", "내용", 200),
                    cols::Text("GUBUN", "구분", 60).withReadOnly(),
                    cols::Integer("AMT", "금액", 120).withFooter(FooterKind::Sum)},
        .procName = QStringLiteral("PR_GRID_T_01"),
        .footer = true,
    };
}

app::GridEditDecl eventNoDecl() {
    using namespace platform;
    return {
        .sql = QStringLiteral(
            "SELECT EVENT_NO, SEQ, NAME, GUBUN, AMT FROM GRID_T WHERE EVENT_NO = :aEVENT_NO ORDER BY SEQ"),
        .columns = {cols::Text("EVENT_NO", "연회번호", 90).withReadOnly(), cols::Integer("SEQ", "순번", 60),
                    cols::Text("NAME", "내용", 200), cols::Text("GUBUN", "구분", 60).withReadOnly(),
                    cols::Integer("AMT", "금액", 120)},
        .procName = QStringLiteral("PR_GRID_T_02"),
    };
}

// Waits at most 2000 ms for activation, then handles the events that activation queued before the
// test acts. Returns false if the window never became active and leaves the failure to the caller.
bool showScreen(QWidget *window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    const bool ok = QTest::qWaitForWindowActive(window, 2000);
    QApplication::processEvents();
    return ok;
}

void GridEditTest::SetUp() {
    test_support::DbTest::SetUp();
    // When the base fixture marks the test skipped, nothing is registered or installed, and
    // TearDown still runs.
    if (IsSkipped())
        return;
    registerRecordingProcedures();
    createTable(db());
    app::InstallDb(&db());
    app::Running().LoginEmpNo = QStringLiteral("E0042");
    app::Running().LocalIp = QStringLiteral("10.1.2.3");
    app::Running().SaveDeclinedFlag.clear();
    g_calls.clear();
    // The recorder scope lives until TearDown resets it first.
    scope = std::make_unique<test_support::PromptRecorder::Scope>(prompts);
}

void GridEditTest::TearDown() {
    // Undoes SetUp in reverse order: the prompt scope first, then the installed connection, before
    // the base fixture releases the database.
    scope.reset();
    app::InstallDb(nullptr);
    g_calls.clear();
    test_support::DbTest::TearDown();
}

} // namespace grid_edit_test
