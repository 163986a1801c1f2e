// What the status list and the acknowledgement write, on both engines: the
// marketing confirmation, the reservation remarks, the block-cancel date and
// a team's acknowledgement reach the banquet they name, raise its version,
// and every refused call writes nothing.
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "tests/operations/operations_demo_fixture.h"
#include "tests/support/row_version_check.h"

#include <QMap>

namespace fas010_status_procedures_test {
using operations_test::column;

// Adds two helpers to the demo fixture. One runs a procedure the way the screens do. The other
// snapshots every column the procedures under test may write, so a refused call can be checked by
// comparing two snapshots.
class StatusProcedures : public operations_test::OperationsDemoTest {
protected:
    using Params = QMap<QString, QString>;
    // Binds each map entry as a named text parameter, executes and commits. When exec throws,
    // commit is skipped and the exception reaches the caller, which is how the refused cases see
    // the error.
    void run(const QString &proc, const Params &params) {
        db::Transaction t(db());
        db::StoredProc p(db(), proc);
        for (auto it = params.begin(); it != params.end(); ++it)
            p.setParam(it.key(), it.value());
        p.exec();
        t.commit();
    }
    // Joins four dumps into one list: the banquet master, the acknowledgement header and two line
    // tables. Each query orders its rows, so two snapshots of unchanged data compare equal.
    QStringList state() {
        QStringList out = column(db(), QStringLiteral("SELECT EVENT_NO, MARKET_CONFIRM_EMP, RSV_REMARKS, BLOCK_CANCELDATE, "
                                                      "ROW_VERSION FROM FA010MS ORDER BY 1"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, HOTEL_REVISE, HOTEL_HISTORY, HOTEL_ACK_DATE, FB_REVISE, "
                                           "FB_HISTORY, FB_ACK_DATE, SPORTS_REVISE FROM FA010HH ORDER BY 1"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, KEY_SEQ, REVISE FROM FA011MS ORDER BY 1, 2"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, FUNC_CODE, KEY_SEQ, REVISE FROM FA013MS ORDER BY 1, 2, 3"));
        return out;
    }
};

TEST_P(StatusProcedures, EachWriteReachesItsBanquetAndRaisesItsVersion) {
    // The first argument is the column expression and the second the event number, so one template
    // serves every single-cell read below.
    const QString one = QStringLiteral("SELECT %1 FROM FA010MS WHERE EVENT_NO = '%2'");
    test_support::ExpectRaisesContractVersion(db(), approved, [&] {
        run("PR_FDS040_01", {{"AEVENT_NO", approved}, {"AEDITSTATUS", "1"}, {"AMARKET_CONFIRM_EMP", "10100010"}});
    });
    EXPECT_EQ(operations_test::cell(db(), one.arg("MARKET_CONFIRM_EMP", approved)), "10100010");
    // Sending an empty employee number clears the column on both engines; the COALESCE below turns
    // the stored NULL into '-'.
    run("PR_FDS040_01", {{"AEVENT_NO", approved}, {"AEDITSTATUS", "1"}, {"AMARKET_CONFIRM_EMP", ""}});
    EXPECT_EQ(operations_test::cell(db(), one.arg("COALESCE(MARKET_CONFIRM_EMP, '-')", approved)), "-");

    // At 50 characters the text sits exactly on the limit; the refused case sends 51 of the same
    // character and expects the byte-limit message.
    const QString remarks = QString(50, QChar(0xAC00));   // 100 bytes exactly
    test_support::ExpectRaisesContractVersion(db(), approved, [&] {
        // Edit status 4 writes the remarks and status 1 the confirming employee; the refused cases
        // show that 2 and an empty status are rejected.
        run("PR_FDS040_01", {{"AEVENT_NO", approved}, {"AEDITSTATUS", "4"}, {"ARSV_REMARKS", remarks}});
    });
    EXPECT_EQ(operations_test::cell(db(), one.arg("RSV_REMARKS", approved)), remarks);

    test_support::ExpectRaisesContractVersion(db(), quotation, [&] {
        run("PR_FAS010_03", {{"AEVENT_NO", quotation}, {"ABLOCK_DATE", "20270131"}, {"AU_EMP_NO", "10100040"}});
    });
    EXPECT_EQ(operations_test::cell(db(), one.arg("BLOCK_CANCELDATE", quotation)), "20270131");

    // The rooms team of the approved contract acknowledges; its lines become
    // unchanged, the other teams' lines stay.
    db().execute(QStringLiteral("UPDATE FA011MS SET REVISE = '2' WHERE EVENT_NO = '%1'").arg(approved));
    // Team code 10 writes the HOTEL_ columns and the rooms lines in FA011MS, and the history text
    // is stored as sent.
    test_support::ExpectRaisesContractVersion(db(), approved, [&] {
        run("PR_FAS010_02", {{"AEVENT_NO", approved}, {"AGUBUN", "10"}, {"AREVISE", "0"}, {"AHISTORY", "10100040(OK)"}});
    });
    // Traced: revise '0', then history '10100040(OK)', then '/', then 14, the length of the
    // acknowledgement date the procedure stamped.
    EXPECT_EQ(value("SELECT HOTEL_REVISE || HOTEL_HISTORY || '/' || LENGTH(HOTEL_ACK_DATE) FROM FA010HH WHERE EVENT_NO = '%1'"),
              "010100040(OK)/14");
    // Both rooms lines were set to '2' above and are now '0'.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT REVISE FROM FA011MS WHERE EVENT_NO = '%1' ORDER BY KEY_SEQ").arg(approved)),
              (QStringList{"0", "0"}));
    // The function lines in FA013MS keep their mixed values, so a rooms acknowledgement leaves the
    // other team's lines alone.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT REVISE FROM FA013MS WHERE EVENT_NO = '%1' ORDER BY FUNC_CODE, KEY_SEQ")
                               .arg(approved)),
              (QStringList{"0", "2", "1", "1", "1"}));
    // A banquet without section texts gets its row.
    run("PR_FAS010_02", {{"AEVENT_NO", quotation}, {"AGUBUN", "50"}, {"AREVISE", "0"}, {"AHISTORY", "12345678()"}});
    // The expected text joins SPORTS_REVISE '0', the history as sent and the row's HOTEL_REMARKS.
    // The COALESCE keeps a NULL remark from emptying the whole text.
    EXPECT_EQ(operations_test::cell(db(), QStringLiteral("SELECT SPORTS_REVISE || SPORTS_HISTORY || COALESCE(HOTEL_REMARKS, '') "
                                                         "FROM FA010HH WHERE EVENT_NO = '%1'").arg(quotation)),
              "012345678()블럭 20실");
}

TEST_P(StatusProcedures, RefusedCallsWriteNothing) {
    struct Case {
        const char *proc;
        Params params;
        const char *message;
    };
    // Shortens the approved event number so the case table stays readable.
    const QString a = approved;
    // Each case gives a procedure, its parameters and a fragment its error must contain.
    // 4199999999 is an event with no contract. The date cases cover an impossible day, seven
    // digits and an empty value. 201 history characters draw the 400 message.
    const QList<Case> cases = {
        {"PR_FDS040_01", {{"AEVENT_NO", "4199999999"}, {"AEDITSTATUS", "1"}, {"AMARKET_CONFIRM_EMP", "1"}}, "연회계약이 없습니다"},
        {"PR_FDS040_01", {{"AEVENT_NO", a}, {"AEDITSTATUS", "2"}}, "AEDITSTATUS"},
        {"PR_FDS040_01", {{"AEVENT_NO", a}, {"AEDITSTATUS", ""}}, "AEDITSTATUS"},
        {"PR_FDS040_01", {{"AEVENT_NO", a}, {"AEDITSTATUS", "1"}, {"AMARKET_CONFIRM_EMP", "12345678901"}}, "10자"},
        {"PR_FDS040_01", {{"AEVENT_NO", a}, {"AEDITSTATUS", "4"}, {"ARSV_REMARKS", QString(51, QChar(0xAC00))}}, "100바이트"},
        {"PR_FAS010_03", {{"AEVENT_NO", a}, {"ABLOCK_DATE", "20270230"}}, "일자가 잘못되었습니다"},
        {"PR_FAS010_03", {{"AEVENT_NO", a}, {"ABLOCK_DATE", "2027013"}}, "일자가 잘못되었습니다"},
        {"PR_FAS010_03", {{"AEVENT_NO", a}, {"ABLOCK_DATE", ""}}, "일자가 잘못되었습니다"},
        {"PR_FAS010_03", {{"AEVENT_NO", "4199999999"}, {"ABLOCK_DATE", "20270131"}}, "연회계약이 없습니다"},
        {"PR_FAS010_02", {{"AEVENT_NO", a}, {"AGUBUN", "70"}, {"AREVISE", "0"}}, "AGUBUN"},
        {"PR_FAS010_02", {{"AEVENT_NO", a}, {"AGUBUN", "10"}, {"AREVISE", "9"}}, "AREVISE"},
        {"PR_FAS010_02", {{"AEVENT_NO", a}, {"AGUBUN", "10"}, {"AREVISE", "0"}, {"AHISTORY", QString(201, QChar(0xAC00))}}, "400"},
        {"PR_FAS010_02", {{"AEVENT_NO", "4199999999"}, {"AGUBUN", "10"}, {"AREVISE", "0"}}, "연회계약이 없습니다"},
    };
    // One snapshot is taken before all the cases and each is compared with it, so a write by one
    // case would also fail every later case's check.
    const QStringList before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.proc);
        try {
            run(QString::fromLatin1(c.proc), c.params);
            // Reaching this line means the procedure returned normally, which counts as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            // Only the fragment must appear; any text around it in the message is not checked.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(state(), before);
    }
}

// Instantiates the parameterised tests above; TEST_P cases run only once their suite is
// instantiated.
PILO_DB_TEST_SUITE(StatusProcedures);

} // namespace fas010_status_procedures_test
