// The outlet sign-off procedure on both engines: an answer reaches exactly
// the line it names under its signer, is written again in place, raises the
// contract's version, and every refused call writes nothing.
#include "db/db_error.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "tests/operations/operations_demo_fixture.h"
#include "tests/support/row_version_check.h"

#include <QMap>

namespace fai020_signoff_procedure_test {
using operations_test::column;

// Each test drives PR_FAI020_01 with a parameter map built from roomLine, changes only the keys
// its case is about, and compares state() before and after the call.
class SignoffProcedure : public operations_test::OperationsDemoTest {
protected:
    using Params = QMap<QString, QString>;
    // A room line of the approved contract answered by 10100040.
    Params roomLine() const {
        // AGUBUN 10 with an empty AFUNC is the rooms section, written to FA011MS. ACONFIRM 2 and
        // AREVISE 0 are what make that line read "20" once CONFIRM and REVISE are joined.
        // AUPJANG_CODE 1001 is the outlet under which the sign-off row is keyed.
        return {{"AGUBUN", "10"},           {"AFUNC", ""},          {"AEVENT_NO", approved},
                {"AKEY_SEQ", "2"},          {"ARSV_NO", "X999"},    {"ACONFIRM", "2"},
                {"AREVISE", "0"},           {"AUPJANG_CODE", "1001"}, {"ASIGN_EMP_NO", "10100040"},
                {"ASIGN_YN", "2"},          {"AREMARKS", "만실"},    {"AU_EMP_NO", "10100040"},
                {"AU_IP", "10.1.2.3"}};
    }
    // Each call gets its own transaction, so an answer is committed before the next state() reads
    // it. When exec throws, commit is not reached and the error goes up to the test.
    void run(const Params &params) {
        db::Transaction t(db());
        db::StoredProc p(db(), QStringLiteral("PR_FAI020_01"));
        // Every key is bound as text by its name. QMap hands the keys over in key order, not in
        // the order roomLine lists them.
        for (auto it = params.begin(); it != params.end(); ++it)
            p.setParam(it.key(), it.value());
        p.exec();
        t.commit();
    }
    // Everything a call may touch: the sign-offs and the answers of all lines.
    QStringList state() {
        // Rows are flattened to strings and ordered, so two snapshots compare row by row. A
        // changed row shows up as a string that is absent from the other snapshot.
        QStringList out = column(db(), QStringLiteral("SELECT EVENT_NO, UPJANG_CODE, KEY_SEQ, SIGN_EMP_NO, SIGN_YN, "
                                                      "REMARKS, U_EMP_NO FROM FA015MS ORDER BY 1, 2, 3"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, KEY_SEQ, CONFIRM, REVISE, RSV_NO FROM FA011MS ORDER BY 1, 2"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, KEY_SEQ, CONFIRM, REVISE FROM FA012MS ORDER BY 1, 2"));
        out << column(db(), QStringLiteral("SELECT EVENT_NO, FUNC_CODE, KEY_SEQ, CONFIRM, REVISE FROM FA013MS ORDER BY 1, 2, 3"));
        // The contract header's ROW_VERSION is part of the snapshot, so a raised version counts as
        // one changed row.
        out << column(db(), QStringLiteral("SELECT EVENT_NO, ROW_VERSION FROM FA010MS ORDER BY 1"));
        return out;
    }
};

TEST_P(SignoffProcedure, EachSectionWritesItsOwnLineAndTheSignOffUnderTheSigner) {
    struct Case {
        const char *gubun, *func, *outlet, *table, *lineWhere;
        int seq;
    };
    // Sections 30, 40 and 50 share FA013MS and are told apart by FUNC_CODE 1, 2 and 3. lineWhere
    // adds that filter so the check reads only the one function's line.
    const Case cases[] = {
        {"10", "", "1001", "FA011MS", "", 2},
        {"60", "", "6002", "FA012MS", "", 1},
        {"30", "1", "3001", "FA013MS", " AND FUNC_CODE = '1'", 2},
        {"40", "2", "4001", "FA013MS", " AND FUNC_CODE = '2'", 1},
        {"50", "3", "5002", "FA013MS", " AND FUNC_CODE = '3'", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gubun);
        // Only the section, function, outlet and line number change. The signer, answer and
        // remarks stay those of roomLine, which the sign-off check below expects.
        Params p = roomLine();
        p["AGUBUN"] = c.gubun;
        p["AFUNC"] = c.func;
        p["AUPJANG_CODE"] = c.outlet;
        p["AKEY_SEQ"] = QString::number(c.seq);
        const QStringList before = state();
        test_support::ExpectRaisesContractVersion(db(), approved, [&] { run(p); });
        EXPECT_EQ(value(QStringLiteral("SELECT SIGN_EMP_NO || '/' || SIGN_YN || '/' || REMARKS || '/' || U_EMP_NO "
                                       "FROM FA015MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '") +
                        c.outlet + QStringLiteral("' AND KEY_SEQ = ") + QString::number(c.seq)),
                  "10100040/2/만실/10100040");
        // For section 30 this reads SELECT CONFIRM || REVISE FROM FA013MS WHERE EVENT_NO =
        // '<approved>' AND KEY_SEQ = 2 AND FUNC_CODE = '1', and it is expected to give "20" from
        // ACONFIRM 2 and AREVISE 0.
        const QString line = QStringLiteral("SELECT CONFIRM || REVISE FROM %1 WHERE EVENT_NO = '%2' AND KEY_SEQ = %3%4")
                                 .arg(QLatin1String(c.table), approved, QString::number(c.seq), QLatin1String(c.lineWhere));
        EXPECT_EQ(operations_test::cell(db(), line), "20");
        // Nothing else changed: one sign-off row more or rewritten, one line
        // answered, one version raised.
        const QStringList after = state();
        // Only rows of the new snapshot that are missing from the old one are counted. The
        // sign-off row, the answered line and the contract's version row make at most 3.
        int differing = 0;
        for (const QString &row : after)
            differing += before.contains(row) ? 0 : 1;
        EXPECT_LE(differing, 3) << after.join('\n').toStdString();
    }
    // The reservation number is accepted, not stored.
    EXPECT_EQ(value(QStringLiteral("SELECT RSV_NO FROM FA011MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 2")), "9926070015");

    // A second answer rewrites the row in place; an empty revise keeps the line's.
    Params again = roomLine();
    // The answer becomes 3 and revise is left empty, so the line should read "30", keeping the
    // revise 0 stored by the first answer.
    again["ACONFIRM"] = "3";
    again["ASIGN_YN"] = "3";
    again["AREVISE"] = "";
    again["AREMARKS"] = "";
    // A different signer on the same outlet and line must replace the earlier signer rather than
    // add a second row.
    again["ASIGN_EMP_NO"] = "10100020";
    run(again);
    // COUNT(*) of 1 shows the row was rewritten in place. The expected '-' from COALESCE means
    // MAX(REMARKS) is NULL after the empty remarks were sent.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) || '/' || MAX(SIGN_EMP_NO) || '/' || MAX(SIGN_YN) || '/' || "
                                   "COALESCE(MAX(REMARKS), '-') FROM FA015MS WHERE EVENT_NO = '%1' AND UPJANG_CODE = '1001' "
                                   "AND KEY_SEQ = 2")),
              "1/10100020/3/-");
    EXPECT_EQ(value(QStringLiteral("SELECT CONFIRM || REVISE FROM FA011MS WHERE EVENT_NO = '%1' AND KEY_SEQ = 2")), "30");
}

TEST_P(SignoffProcedure, RefusedCallsWriteNothing) {
    struct Case {
        const char *what;
        Params change;
        const char *message;   // part of the refusal
    };
    // 201 two-byte characters make 402 bytes in that code page, just past the 400-byte limit that
    // the refusal names.
    const QString longText(201, QChar(0xAC00));   // 402 bytes in code page 949
    // Each case changes one to three keys of roomLine. An empty expected message, as in the
    // wrong-function case, matches any refusal, because every string contains the empty string.
    const QList<Case> cases = {
        {"unknown section", {{"AGUBUN", "20"}}, "AGUBUN"},
        {"rooms with a function", {{"AFUNC", "1"}}, "AFUNC"},
        {"food with the sports function", {{"AGUBUN", "30"}, {"AFUNC", "3"}, {"AUPJANG_CODE", "3001"}}, "AFUNC"},
        {"answer outside 1-3", {{"ACONFIRM", "4"}}, "ACONFIRM"},
        {"no answer", {{"ACONFIRM", ""}}, "ACONFIRM"},
        {"sign code outside 1-3", {{"ASIGN_YN", "0"}}, "ASIGN_YN"},
        {"revise outside 0-3", {{"AREVISE", "5"}}, "AREVISE"},
        {"no signer", {{"ASIGN_EMP_NO", ""}}, "ASIGN_EMP_NO"},
        {"line not on file", {{"AKEY_SEQ", "9"}}, "확인할 계약 내역이 없습니다"},
        {"line number no number", {{"AKEY_SEQ", "x"}}, "AKEY_SEQ"},
        {"another hotel", {{"AUPJANG_CODE", "1002"}}, "업장이"},
        {"the line's own outlet, wrong function", {{"AGUBUN", "40"}, {"AFUNC", "2"}, {"AUPJANG_CODE", "3001"}}, ""},
        {"remarks past 400 bytes", {{"AREMARKS", longText}}, "400"},
        {"unknown event", {{"AEVENT_NO", "4199999999"}}, "확인할 계약 내역이 없습니다"},
    };
    // The snapshot is taken once, so every refused call is compared with the untouched start. A
    // write left behind by one case would fail that case and every later one.
    const QStringList before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Params p = roomLine();
        for (auto it = c.change.begin(); it != c.change.end(); ++it)
            p[it.key()] = it.value();
        try {
            run(p);
            // This is reached only when run returned without throwing, which counts as the call
            // being accepted.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(state(), before);
    }
}

PILO_DB_TEST_SUITE(SignoffProcedure);

} // namespace fai020_signoff_procedure_test
