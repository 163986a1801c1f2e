// The group and staff registration procedures on both engines: numbers from
// the range and the series, drawn once each and advanced, also by two
// workstations at once; protected columns stored protected; every refusal
// leaves the tables as they were.
#include "db/db_error.h"
#include "db/transaction.h"
#include "schema/protect.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/contracts/registration_fixture.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

namespace registration_procedures_test {

using contract_tests::Params;
using contract_tests::runProc;
using namespace registration_test;

// Parameters for PR_FAI911_01. AMEMBER_NO is empty, so the call draws a number. In these tests
// AEDITSTATUS "2" goes with a new group and "1" with a change.
Params contractGroup(const QString &name) {
    return {{"AMEMBER_NO", ""},
            {"AMEMBER_NAME", name},
            {"ANATION_CODE", "001"},
            {"AJOB_CODE", "G"},
            {"ACOMPANY_NAME", "001"},
            {"APOST_NAME", "002"},
            {"AOFFICE_POSITION", QStringLiteral("최담당")},
            {"AE_MAIL", "new@group.example"},
            {"AOFFICE_TEL", "02-111-2222"},
            {"AOFFICE_FAX", "02-111-2223"},
            {"AMOBILE_TEL", "010-1111-2222"},
            {"AOFFICE_POST", "135080"},
            {"AOFFICE_ADDRESS1", QStringLiteral("서울 강남구 역삼동")},
            {"AOFFICE_ADDRESS2", QStringLiteral("1층")},
            {"AUSE_DATE_FROM", "20261215"},
            {"AUSE_DATE_TO", "99990101"},
            {"AMEMBER_REMARK", ""},
            {"AHOME_FAX", "Y"},
            {"AU_EMP_NO", "10123456"},
            {"AU_IP", "10.0.0.5"},
            {"AEDITSTATUS", "2"}};
}

// Parameters for PR_FA010MS_98, with ASTATUS "I" for new and "U" for a change. An empty or
// blank-masked AID_NO draws from the series, and a typed one is kept. AAREA_CODE 003 is read back
// later as NATION_CODE.
Params registerGroup(const QString &name, const QString &idNo, const QString &status = QStringLiteral("I")) {
    return {{"AMEMBER_NO", ""},
            {"AMEMBER_NAME", name},
            {"AID_NO", idNo},
            {"APASSWORD_NO", ""},
            {"ACOMPANY_NAME", "001"},
            {"APOST_NAME", QStringLiteral("서비스")},
            {"AE_MAIL", "ski@club.example"},
            {"AOFFICE_TEL", "033-100-2000"},
            {"AOFFICE_FAX", ""},
            {"AMOBILE_TEL", "010-9999-0000"},
            {"AOFFICE_POST", "215800"},
            {"AOFFICE_ADDRESS1", QStringLiteral("강원 홍천군")},
            {"AOFFICE_ADDRESS2", ""},
            {"AUSE_DATE_FROM", "20261215"},
            {"AUSE_DATE_TO", "99991231"},
            {"AAREA_CODE", "003"},
            {"AMEMBER_REMARK", ""},
            {"AU_EMP_NO", "10123456"},
            {"AU_IP", "10.0.0.5"},
            {"ASTATUS", status}};
}

// Parameters for PR_FA010MS_88. aStatus is "N" whether the number is new or already stored; the
// staff test relies on this to both insert and change.
Params staffRow(const QString &no) {
    return {{"aSALES_EMP_NO", no},
            {"aSALES_EMP_NAME", QStringLiteral("신딜러")},
            {"aID_NO", "123-45-00001"},
            {"aCOMPANY_CODE", "002"},
            {"aPOST_NAME", QStringLiteral("영업")},
            {"aOFFICE_POSITION", QStringLiteral("대표")},
            {"aEMP_REBATE_RATE", "0"},
            {"aPOST_NO", "135080"},
            {"aADDRESS1", QStringLiteral("서울 강남구")},
            {"aADDRESS2", QStringLiteral("2층")},
            {"aHOUSE_TEL_NO", ""},
            {"aOFFICE_TEL_NO", "02-333-4444"},
            {"aMOBIL_TEL_NO", "010-3333-4444"},
            {"aFAX_NO", "02-333-4445"},
            {"aEMAIL_ADRESS", "dealer@new.example"},
            {"aBEGIN_DATE", "20261215"},
            {"aEND_DATE", "99991231"},
            {"aSALES_EMP_CODE", "002"},
            {"aLEVEL_CODE", "002"},
            {"aU_EMP_NO", "10123456"},
            {"aU_IP", "10.0.0.5"},
            {"aStatus", "N"},
            {"aGUEST_TYPE", "102"},
            {"aGOLF_CODE", "03"},
            {"aUSE_ROOM_TYPE", "99"}};
}

// What a refused call must leave alone.
QString stateOf(db::Connection &c) {
    // Joins five values with '|': group count, staff count, range LAST_NO, BA_01 SEQ_NO and
    // ZX040MS rows. Just after seeding this reads "6|5|1009|00005|1".
    return regCell(c, QStringLiteral("SELECT COUNT(*) FROM BA040MS")) + QLatin1Char('|') +
           regCell(c, QStringLiteral("SELECT COUNT(*) FROM AD010MS")) + QLatin1Char('|') +
           regCell(c, QStringLiteral("SELECT LAST_NO FROM AX010MS")) + QLatin1Char('|') +
           regCell(c, QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'")) +
           QLatin1Char('|') + regCell(c, QStringLiteral("SELECT COUNT(*) FROM ZX040MS"));
}

// Procedures are called directly, so only the seed is needed; no connection is installed and no
// boxes are recorded.
class RegistrationProceduresTest : public test_support::DbTest {
protected:
    void SetUp() override {
        test_support::DbTest::SetUp();
        if (!IsSkipped())
            seedRegistration(db());
    }
    // One call in a transaction of its own, as a dialog's save runs it.
    QMap<QString, QVariant> save(const QString &proc, const Params &p) {
        db::Transaction t(db(), true);
        // commit is reached only when runProc returns; a refusal leaves by its exception before
        // it.
        auto out = runProc(db(), proc, p);
        t.commit();
        return out;
    }
    fai010_test::FixedClocks clocks;
};

TEST_P(RegistrationProceduresTest, NewGroupsTakeTheNextFreeNumbersOfTheRange) {
    // Both group procedures draw from the one range; a number stored by hand
    // is passed over.
    const auto first = save(QStringLiteral("PR_FAI911_01"), contractGroup(QStringLiteral("새단체")));
    // LAST_NO 1009 gives 1010 and 4000101000. The hand-stored 4000101100 uses up 1011, and the
    // second draw stops at 1012, 4000101200, which is why LAST_NO reads 1012.
    EXPECT_EQ(first.value("vmember_no").toString(), kNextGroup);
    regExec(db(), QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME) "
                                 "VALUES ('4000101100', '40', '수기 등록')"));
    const auto second =
        save(QStringLiteral("PR_FA010MS_98"), registerGroup(QStringLiteral("스키동호회"), ""));
    EXPECT_EQ(second.value("vmember_no").toString(), QStringLiteral("4000101200"));
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT LAST_NO FROM AX010MS")), QStringLiteral("1012"));

    const QString row =
        QStringLiteral("SELECT MEMBER_GROUP_CODE || '|' || MEMBER_NAME || '|' || HOME_FAX || '|' || "
                       "JOB_CODE || '|' || USE_DATE_TO || '|' || U_SYS_DATE FROM BA040MS "
                       "WHERE MEMBER_NO = :p");
    // U_SYS_DATE is the fixed clock's today, and USE_DATE_TO and HOME_FAX are stored as passed.
    EXPECT_EQ(regCell(db(), row, kNextGroup), QStringLiteral("40|새단체|Y|G|99990101|20261215"));
    // Group code "40" followed by NATION_CODE "003", which the area code of registerGroup fills.
    EXPECT_EQ(
        regCell(db(),
                QStringLiteral("SELECT MEMBER_GROUP_CODE || NATION_CODE FROM BA040MS WHERE MEMBER_NO = :p"),
                QStringLiteral("4000101200")),
        QStringLiteral("40003"));
}

TEST_P(RegistrationProceduresTest, ProtectedColumnsAreStoredProtectedAndReadBackPlain) {
    // The three saves give kNextGroup to the contract group and kSecondGroup to the registered
    // one, since nothing is stored by hand between them.
    save(QStringLiteral("PR_FAI911_01"), contractGroup(QStringLiteral("새단체")));
    save(QStringLiteral("PR_FA010MS_98"), registerGroup(QStringLiteral("스키동호회"), "123-45-67890"));
    save(QStringLiteral("PR_FA010MS_88"), staffRow(QStringLiteral("2300000200")));
    struct Case {
        QString table, key, no, column, plain;
    };
    const QList<Case> cases = {
        {"BA040MS", "MEMBER_NO", kNextGroup, "E_MAIL", "new@group.example"},
        {"BA040MS", "MEMBER_NO", kNextGroup, "OFFICE_TEL", "02-111-2222"},
        {"BA040MS", "MEMBER_NO", kNextGroup, "MOBILE_TEL", "010-1111-2222"},
        {"BA040MS", "MEMBER_NO", kSecondGroup, "ID_NO", "123-45-67890"},
        {"BA040MS", "MEMBER_NO", kSecondGroup, "E_MAIL", "ski@club.example"},
        {"AD010MS", "SALES_EMP_NO", "2300000200", "ID_NO", "123-45-00001"},
        {"AD010MS", "SALES_EMP_NO", "2300000200", "ADDRESS1", QStringLiteral("서울 강남구")},
        {"AD010MS", "SALES_EMP_NO", "2300000200", "OFFICE_TEL_NO", "02-333-4444"},
        {"AD010MS", "SALES_EMP_NO", "2300000200", "MOBIL_TEL_NO", "010-3333-4444"},
        {"AD010MS", "SALES_EMP_NO", "2300000200", "EMAIL_ADRESS", "dealer@new.example"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.table + "." + c.column).toStdString());
        // The raw column, read without decoding, must be protected, while decoded must give back
        // the plain value.
        const QString raw = regCell(
            db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :p").arg(c.column, c.table, c.key), c.no);
        EXPECT_TRUE(schema::isProtected(raw)) << raw.toStdString();
        EXPECT_EQ(decoded(db(), c.table, c.key, c.no, c.column), c.plain);
    }
    // The fax is not protected.
    EXPECT_EQ(
        regCell(db(), QStringLiteral("SELECT OFFICE_FAX FROM BA040MS WHERE MEMBER_NO = :p"), kNextGroup),
        QStringLiteral("02-111-2223"));
}

TEST_P(RegistrationProceduresTest, GeneralGroupsDrawTheSeriesAndStoredGroupsKeepTheirNumber) {
    const auto general =
        save(QStringLiteral("PR_FA010MS_98"), registerGroup(QStringLiteral("일반모임"), "   -  -     "));
    EXPECT_EQ(general.value("vid_no").toString(), kNextBusinessNo);
    EXPECT_EQ(decoded(db(), "BA040MS", "MEMBER_NO", kNextGroup, "ID_NO"), kNextBusinessNo);
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'")),
              QStringLiteral("00006"));

    // A change sends the stored number back: nothing is drawn, the area and
    // a password number stored elsewhere stay.
    regExec(db(), QStringLiteral("UPDATE BA040MS SET PASSWORD_NO = '77' WHERE MEMBER_NO = '4000101000'"));
    // The change passes the stored business number, so nothing is drawn.
    Params change = registerGroup(QStringLiteral("일반모임 (변경)"), kNextBusinessNo, QStringLiteral("U"));
    change["AMEMBER_NO"] = kNextGroup;
    const auto changed = save(QStringLiteral("PR_FA010MS_98"), change);
    EXPECT_EQ(changed.value("vmember_no").toString(), kNextGroup);
    EXPECT_EQ(decoded(db(), "BA040MS", "MEMBER_NO", kNextGroup, "ID_NO"), kNextBusinessNo);
    // The name changes, NATION_CODE holds the area 003, and PASSWORD_NO keeps 77 although the call
    // passes it empty.
    EXPECT_EQ(
        regCell(db(),
                QStringLiteral("SELECT MEMBER_NAME || '|' || NATION_CODE || '|' || PASSWORD_NO FROM BA040MS "
                               "WHERE MEMBER_NO = :p"),
                kNextGroup),
        QStringLiteral("일반모임 (변경)|003|77"));
    // A corporate group keeps the number typed for it.
    save(QStringLiteral("PR_FA010MS_98"), registerGroup(QStringLiteral("법인"), "123-45-67890"));
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'")),
              QStringLiteral("00006"));
    // Six numbers start with 40: the four seeded groups, the general group and the corporate
    // group. The change adds no row.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO LIKE '40%'")),
              QStringLiteral("6"));
}

TEST_P(RegistrationProceduresTest, RefusalsLeaveEveryTableAsItWas) {
    struct Case {
        const char *name;
        QString proc;
        Params params;
        QString setup;   // run before the call
        QString message; // part of the refusal
    };
    // A name of only spaces counts as no name.
    Params noName = contractGroup(QStringLiteral("  "));
    Params noStart = registerGroup(QStringLiteral("단체"), "");
    noStart["AUSE_DATE_FROM"] = "";
    Params badDate = contractGroup(QStringLiteral("단체"));
    // Month 13 is not a date; the refusal names the parameter.
    badDate["AUSE_DATE_TO"] = "20261332";
    Params badFlag = contractGroup(QStringLiteral("단체"));
    badFlag["AHOME_FAX"] = "X";
    Params unknown = contractGroup(QStringLiteral("단체"));
    unknown["AMEMBER_NO"] = "4000999900";
    unknown["AEDITSTATUS"] = "1";
    Params notAGroup = registerGroup(QStringLiteral("단체"), "123-45-67890", QStringLiteral("U"));
    // kStaff is in BA040MS only as an employee with group code 11, so it counts as no registered
    // group.
    notAGroup["AMEMBER_NO"] = kStaff;
    Params taken = registerGroup(QStringLiteral("단체"), "123-45-67890");
    taken["AMEMBER_NO"] = kPointGroup;
    Params noOffice = staffRow(QStringLiteral("2300000200"));
    // The seeded codes have no 009.
    noOffice["aCOMPANY_CODE"] = "009";
    Params noKind = staffRow(QStringLiteral("2300000200"));
    noKind["aSALES_EMP_CODE"] = "";
    Params noLevel = staffRow(QStringLiteral("2300000200"));
    noLevel["aLEVEL_CODE"] = "";
    // Setups with two statements are separated by "; ". The two used-up range cases leave no free
    // number, either through the counter alone or through the counter plus the one number left
    // stored by hand.
    const QList<Case> cases = {
        {"no name", "PR_FAI911_01", noName, "", "단체명을 입력하지 않았습니다."},
        {"no start", "PR_FA010MS_98", noStart, "", "사용일자를 입력하지 않았습니다."},
        {"bad end date", "PR_FAI911_01", badDate, "", "AUSE_DATE_TO"},
        {"bad point flag", "PR_FAI911_01", badFlag, "", "AHOME_FAX"},
        {"change of an unknown group", "PR_FAI911_01", unknown, "", "등록되지 않은 단체번호"},
        {"change of a member that is no group", "PR_FA010MS_98", notAGroup, "", "등록되지 않은 단체번호"},
        {"new group with a number in use", "PR_FA010MS_98", taken, "", "이미 등록된 단체번호"},
        {"range used up", "PR_FAI911_01", contractGroup(QStringLiteral("단체")),
         "UPDATE AX010MS SET LAST_NO = 999999", "모두 사용했습니다"},
        {"range used up but one", "PR_FAI911_01", contractGroup(QStringLiteral("단체")),
         "UPDATE AX010MS SET LAST_NO = 999998; INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE) "
         "VALUES ('4099999900', '40')",
         "모두 사용했습니다"},
        {"range not registered", "PR_FA010MS_98", registerGroup(QStringLiteral("단체"), "123-45-67890"),
         "UPDATE ZX010MS SET ITEM3 = '002000' WHERE HEAD = 'B0001'", "등록되어 있지 않습니다"},
        {"series used up", "PR_FA010MS_98", registerGroup(QStringLiteral("단체"), ""),
         "UPDATE ZX040MS SET SEQ_NO = '100000' WHERE SEQ_GROUP = 'BA_01'", "더 만들 수 없습니다"},
        {"series missing", "PR_FA010MS_98", registerGroup(QStringLiteral("단체"), ""),
         "DELETE FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'", "BA_01"},
        {"staff without number", "PR_FA010MS_88", staffRow(""), "", "직원/딜러 번호가 없습니다."},
        {"unknown office", "PR_FA010MS_88", noOffice, "", "영업소 코드는 필수 항목입니다."},
        {"no kind", "PR_FA010MS_88", noKind, "", "직원구분은 필수 항목입니다."},
        {"no level", "PR_FA010MS_88", noLevel, "", "권한구분은 필수 항목입니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty setup splits into nothing and runs no statement.
        for (const QString &stmt : c.setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            regExec(db(), stmt);
        // Taken after the setup, so only the refused call is judged.
        const QString before = stateOf(db());
        QString refusal;
        try {
            save(c.proc, c.params);
        } catch (const db::DbError &e) {
            refusal = e.message();
        }
        // A call that is not refused leaves refusal empty, which fails unless the expected message
        // is empty too.
        EXPECT_TRUE(refusal.contains(c.message)) << refusal.toStdString();
        EXPECT_EQ(stateOf(db()), before);
        // Back to the seeded counters for the next case.
        regExec(db(), QStringLiteral("UPDATE AX010MS SET LAST_NO = 1009"));
        regExec(db(), QStringLiteral("UPDATE ZX010MS SET ITEM3 = '001000' WHERE HEAD = 'B0001'"));
        regExec(db(), QStringLiteral("DELETE FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'"));
        regExec(db(), QStringLiteral("INSERT INTO ZX040MS (SEQ_GROUP, SEQ_NO) VALUES ('BA_01', '00005')"));
        regExec(db(), QStringLiteral("DELETE FROM BA040MS WHERE MEMBER_NO = '4099999900'"));
    }
}

TEST_P(RegistrationProceduresTest, DealerNumbersPassEveryStoredOneAndEndWithAMessage) {
    // No parameters. Seeded dealer 2300000100 is passed, so the first number is 2300000101.
    const auto first = save(QStringLiteral("PR_FA010MS_14"), {});
    EXPECT_EQ(first.value("amember_no").toString(), QStringLiteral("2300000101"));
    const auto second = save(QStringLiteral("PR_FA010MS_14"), {});
    EXPECT_EQ(second.value("amember_no").toString(), QStringLiteral("2300000102"));
    // A dealer stored by hand beyond the counter is passed too.
    regExec(db(), QStringLiteral(
                      "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME) VALUES ('2300000500', '수기')"));
    // The draw jumps past the hand-stored 2300000500.
    EXPECT_EQ(save(QStringLiteral("PR_FA010MS_14"), {}).value("amember_no").toString(),
              QStringLiteral("2300000501"));
    regExec(db(), QStringLiteral("UPDATE ZX040MS SET SEQ_NO = '99999999' WHERE SEQ_GROUP = 'AD_23'"));
    const QString message = save(QStringLiteral("PR_FA010MS_14"), {}).value("amember_no").toString();
    // A dealer number has 10 characters, so a longer value shows the message came back in place of
    // a number.
    EXPECT_GT(message.size(), 10);
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'AD_23'")),
              QStringLiteral("99999999"));
}

// Inserts a new dealer, then changes kCreditManager with the same aStatus.
TEST_P(RegistrationProceduresTest, StaffSaveInsertsAndChangesByNumberKeepingCodesBeyondTheChoices) {
    save(QStringLiteral("PR_FA010MS_88"), staffRow(QStringLiteral("2300000200")));
    EXPECT_EQ(
        regCell(db(), QStringLiteral(
                          "SELECT SALES_EMP_NAME || '|' || SALES_EMP_CODE || '|' || LEVEL_CODE || '|' || "
                          "GUEST_TYPE || GOLF_CODE || USE_ROOM_TYPE || '|' || U_EMP_NO FROM AD010MS "
                          "WHERE SALES_EMP_NO = '2300000200'")),
        QStringLiteral("신딜러|002|002|1020399|10123456"));
    Params change = staffRow(kCreditManager);
    change["aSALES_EMP_NAME"] = QStringLiteral("윤여신");
    change["aSALES_EMP_CODE"] = "001";
    change["aLEVEL_CODE"] = "005";
    save(QStringLiteral("PR_FA010MS_88"), change);
    EXPECT_EQ(
        regCell(db(),
                QStringLiteral("SELECT SALES_EMP_NAME || LEVEL_CODE FROM AD010MS WHERE SALES_EMP_NO = :p"),
                kCreditManager),
        QStringLiteral("윤여신005"));
    // Five seeded plus the one inserted; the change added no row.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT COUNT(*) FROM AD010MS")), QStringLiteral("6"));
}

TEST_P(RegistrationProceduresTest, TwoWorkstationsRegisteringGeneralGroupsAtOnceGetTwoOfEach) {
    // Three rounds of two threads; each thread registers one general group on its own connection.
    for (int round = 0; round < 3; ++round) {
        std::latch start(2);
        QString results[2];
        auto run = [&](int i) {
            try {
                db::Connection c;
                c.open(database().params());
                // Both threads open their connections first and then wait here, so the two
                // procedure calls start together.
                start.arrive_and_wait();
                db::Transaction t(c); // the lock comes from the procedure
                const auto out = runProc(c, QStringLiteral("PR_FA010MS_98"),
                                         registerGroup(QStringLiteral("동시 %1").arg(i), ""));
                t.commit();
                results[i] =
                    out.value("vmember_no").toString() + QLatin1Char('|') + out.value("vid_no").toString();
            } catch (const std::exception &e) {
                results[i] = QStringLiteral("!") + QString::fromUtf8(e.what());
            }
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        EXPECT_FALSE(results[0].startsWith(QLatin1Char('!'))) << results[0].toStdString();
        EXPECT_FALSE(results[1].startsWith(QLatin1Char('!'))) << results[1].toStdString();
        const QStringList one = results[0].split(QLatin1Char('|')), two = results[1].split(QLatin1Char('|'));
        // QStringList::value gives an empty string for a missing part; both the group number and
        // the business number must differ.
        EXPECT_NE(one.value(0), two.value(0));
        EXPECT_NE(one.value(1), two.value(1));
    }
    // Six registrations over three rounds, each with its own business number.
    EXPECT_EQ(
        regCell(
            db(),
            QStringLiteral(
                "SELECT COUNT(DISTINCT FN_ZA010MS_04(ID_NO)) FROM BA040MS WHERE MEMBER_NAME LIKE '동시%'")),
        QStringLiteral("6"));
    // Six draws from '00005' leave SEQ_NO at '00011'.
    EXPECT_EQ(regCell(db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'")),
              QStringLiteral("00011"));
}

PILO_DB_TEST_SUITE(RegistrationProceduresTest);

} // namespace registration_procedures_test
