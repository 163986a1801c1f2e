// The procedures of the leased outlets on both engines: staff by staff
// number, accounts by outlet with the password stored protected, and the
// commission of a day's sales to an event.
#include "tests/outlet_sales/outlet_sales_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/qstring_print.h"

#include "db/db_error.h"

namespace leased_outlet_procedures_test {

using namespace outlet_sales_tests;

class LeasedOutletProcedures : public test_support::DbTest {
protected:
    void SetUp() override {
        // The basics are written only after the base setup has run and only when the test is not
        // skipped, so a skipped engine gets no inserts.
        DbTest::SetUp();
        if (IsSkipped())
            return;
        storeOutletSalesBasics(db());
    }
    // AUPJANG_NAME is passed but not stored: the first test expects 16000001 moved to 4002 to read
    // back as 노래방(임대), the outlet's own name.
    static Params staff(const QString &status, const QString &no, const QString &name, const QString &upjang) {
        return {{"AEMP_NO", no}, {"AEMP_NAME", name}, {"AUPJANG_CODE", upjang}, {"AUPJANG_NAME", "무시되는 이름"},
                {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}, {"AEDITSTATUS", status}};
    }
    // A complete insert for outlet kLeased with the plain-text password coffee4001, rate 5 and the
    // year 20260101 to 20261231. AUPJANG_NAME is empty, yet the row reads back as 커피숍(임대).
    static Params account(const QString &status, const QString &upjang = kLeased) {
        return {{"AUPJANG_CODE", upjang}, {"AUPJANG_NAME", ""}, {"AUSE_YN", "Y"}, {"ADATE_FROM", "20260101"},
                {"ADATE_TO", "20261231"}, {"AUPJANG_RATE", "5"}, {"AEMP_NO", "2148612345"},
                {"AEMP_NAME", "최가온"}, {"APASSWORD_CODE", "coffee4001"}, {"AEDITSTATUS", status},
                {"AI_EMP_NO", "20110123"}, {"AU_EMP_NO", "20110123"}, {"AI_IP", "10.0.0.7"}, {"AU_IP", "10.0.0.7"}};
    }
    // Ordered by EMP_NO so the comparison does not depend on the order each engine returns rows
    // in.
    QStringList staffRows() { return rows(db(), "SELECT EMP_NO, EMP_NAME, UPJANG_CODE, UPJANG_NAME FROM FC020MS ORDER BY EMP_NO"); }
};

TEST_P(LeasedOutletProcedures, StaffAreAddedChangedAndRemovedByTheirNumber) {
    // Both procedure names go through the same four calls and must leave the same single row. The
    // table is emptied first so the second name does not meet the first name's staff.
    for (const char *proc : {"PR_FCI020MS_11", "PR_FC020MS_11"}) {
        db().execute("DELETE FROM FC020MS");
        runProc(db(), proc, staff("I", "16000001", "김민지", "4001"));
        runProc(db(), proc, staff("I", "16000002", "박서준", "4002"));
        runProc(db(), proc, staff("U", "16000001", "김민지", "4002"));
        // A removal passes an empty name and outlet, so D needs only the number.
        runProc(db(), proc, staff("D", "16000002", "", ""));
        EXPECT_EQ(staffRows(), QStringList{"16000001|김민지|4002|노래방(임대)"}) << proc;
    }
}

TEST_P(LeasedOutletProcedures, StaffRefusalsWriteNothing) {
    // One stored member gives the duplicate case something to collide with and gives every case
    // the same single row to compare against.
    runProc(db(), "PR_FC020MS_11", staff("I", "16000001", "김민지", "4001"));
    struct Case {
        const char *what, *message;
        Params params;
    };
    // The cases cover the number's shape (starting 17, with a letter, nine digits), whether it is
    // present for I, U and D, a name of one blank, an outlet of type 50 and an empty status. Each
    // expects the exact message text.
    const std::vector<Case> cases = {
        {"a number not 16", "사번을 확인해 주세요.", staff("I", "17000001", "이하늘", "4001")},
        {"a number with letters", "사번을 확인해 주세요.", staff("I", "1600A001", "이하늘", "4001")},
        {"a number of nine", "사번을 확인해 주세요.", staff("I", "160000011", "이하늘", "4001")},
        {"a stored number added", "이미 등록된 사번입니다: 16000001", staff("I", "16000001", "이하늘", "4001")},
        {"an unknown number changed", "등록되지 않은 사번입니다: 16000009", staff("U", "16000009", "이하늘", "4001")},
        {"an unknown number removed", "등록되지 않은 사번입니다: 16000009", staff("D", "16000009", "", "")},
        {"no name", "이름를 입력하지 않았습니다.", staff("I", "16000003", " ", "4001")},
        {"an outlet that is not leased", "영업장을 확인해 주세요", staff("I", "16000003", "이하늘", "5001")},
        {"no status", "처리구분이 잘못되었습니다: ", staff("", "16000003", "이하늘", "4001")},
    };
    for (const Case &c : cases) {
        try {
            runProc(db(), "PR_FC020MS_11", c.params);
            // Reaching this line means the call returned normally, which counts as the case being
            // accepted.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.what;
        }
        // This is checked whether or not the call threw, so a refusal must leave exactly the first
        // row as it was.
        EXPECT_EQ(staffRows(), QStringList{"16000001|김민지|4001|커피숍(임대)"}) << c.what;
    }
}

TEST_P(LeasedOutletProcedures, AnAccountsPasswordIsStoredProtectedAndReadBackThroughTheFunction) {
    runProc(db(), "PR_FC020MS_41", account("I"));
    // The stored code must differ from the plain text and must not contain "coffee", yet
    // FN_ZA010MS_04 must turn it back into coffee4001.
    const QString stored = cell(db(), "SELECT PASSWORD_CODE FROM FC030MS WHERE UPJANG_CODE = '4001'");
    EXPECT_NE(stored, "coffee4001");
    EXPECT_FALSE(stored.contains("coffee"));
    EXPECT_EQ(rows(db(), "SELECT UPJANG_NAME, EMP_NO, EMP_NAME, FN_ZA010MS_04(PASSWORD_CODE), USE_YN, DATE_FROM, "
                         "DATE_TO, UPJANG_RATE, I_EMP_NO FROM FC030MS"),
              QStringList{"커피숍(임대)|2148612345|최가온|coffee4001|Y|20260101|20261231|5|20110123"});
    Params change = account("U");
    change["APASSWORD_CODE"] = "newpass99";
    // The change sets a new password and an empty AUSE_YN; the read-back shows that the empty flag
    // is stored as N.
    change["AUSE_YN"] = "";
    runProc(db(), "PR_FC020MS_41", change);
    EXPECT_EQ(rows(db(), "SELECT FN_ZA010MS_04(PASSWORD_CODE), USE_YN FROM FC030MS"), QStringList{"newpass99|N"});
    // The delete is keyed by the outlet, so the default 4001 removes the one row.
    runProc(db(), "PR_FC020MS_41", account("D"));
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FC030MS"), "0");
}

TEST_P(LeasedOutletProcedures, AccountRefusalsWriteNothing) {
    runProc(db(), "PR_FC020MS_41", account("I"));
    // The whole table is kept as text so that each refusal can be checked to leave every column
    // unchanged.
    const QStringList before = rows(db(), "SELECT * FROM FC030MS");
    // Copies the parameter set and replaces one key. The value goes through fromUtf8 so Korean
    // values such as 오 arrive intact.
    const auto with = [](Params p, const char *k, const char *v) {
        p[QString::fromLatin1(k)] = QString::fromUtf8(v);
        return p;
    };
    struct Case {
        const char *message;
        Params params;
    };
    // Four and twenty-one characters are both refused for the password. 20260230 is not a calendar
    // date, and 20251231 ends before DATE_FROM 20260101. The rates 101, 오 and -1 are all refused.
    const std::vector<Case> cases = {
        {"비밀번호는 5자리 이상으로 입력하세요", with(account("U"), "APASSWORD_CODE", "1234")},
        {"비밀번호는 5자리 이상으로 입력하세요", with(account("U"), "APASSWORD_CODE", "123456789012345678901")},
        {"사업자번호을 입력하지 않았습니다.", with(account("U"), "AEMP_NO", " ")},
        {"대표자명을 입력하지 않았습니다.", with(account("U"), "AEMP_NAME", "")},
        {"영업장을 확인해 주세요", account("I", "5001")},
        {"이미 등록된 영업장입니다: 4001", account("I")},
        {"등록되지 않은 영업장입니다: 4002", account("U", "4002")},
        {"일자가 잘못되었습니다.", with(account("U"), "ADATE_FROM", "20260230")},
        {"일자가 잘못되었습니다.", with(account("U"), "ADATE_TO", "20251231")},
        {"수수료율을 확인해 주세요.", with(account("U"), "AUPJANG_RATE", "101")},
        {"수수료율을 확인해 주세요.", with(account("U"), "AUPJANG_RATE", "오")},
        {"수수료율을 확인해 주세요.", with(account("U"), "AUPJANG_RATE", "-1")},
    };
    for (const Case &c : cases) {
        try {
            runProc(db(), "PR_FC020MS_41", c.params);
            ADD_FAILURE() << c.message << " was not said";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // Compared after every case, thrown or not, against the snapshot taken before the loop.
        EXPECT_EQ(rows(db(), "SELECT * FROM FC030MS"), before) << c.message;
    }
}

TEST_P(LeasedOutletProcedures, ACommissionReplacesTheStoredOne) {
    const Params first = {{"AUPJANG_CODE", kLeased}, {"ASALE_DATE", kDate}, {"AEVENT_NO", kEvent},
                          {"ASALE_AMT", "280000"}, {"ACOMMISSION", "14000"}, {"AREMARKS", ""},
                          {"AU_EMP_NO", "20110123"}, {"AU_IP", "10.0.0.7"}};
    // The first call stores commission 14,000. The second call uses the same outlet, date and
    // event, and the table then holds one row with 12,000, so the call replaces the stored row
    // rather than adding one.
    runProc(db(), "PR_FC011MS_01", first);
    Params second = first;
    second["ACOMMISSION"] = "12000";
    runProc(db(), "PR_FC011MS_01", second);
    EXPECT_EQ(rows(db(), "SELECT UPJANG_CODE, SALE_DATE, EVENT_NO, SALE_AMT, COMMISSION FROM FC010MS"),
              QStringList{"4001|20261216|4126110001|280000|12000"});
    // Each pair changes one key of the first parameter set: a negative, non-numeric or empty
    // commission, month 13, and a three-digit event number. Every one must throw.
    for (const auto &[k, v] : std::vector<std::pair<QString, QString>>{
             {"ACOMMISSION", "-1"}, {"ACOMMISSION", "abc"}, {"ACOMMISSION", ""}, {"ASALE_DATE", "20261301"},
             {"AEVENT_NO", "123"}}) {
        Params bad = first;
        bad[k] = v;
        EXPECT_THROW(runProc(db(), "PR_FC011MS_01", bad), db::DbError) << k.toStdString() << "=" << v.toStdString();
    }
    // After all the refusals the commission is still 12,000, so none of them wrote.
    EXPECT_EQ(cell(db(), "SELECT COMMISSION FROM FC010MS"), "12000");
}

PILO_DB_TEST_SUITE(LeasedOutletProcedures);

} // namespace leased_outlet_procedures_test
