/*
 * Exercises the contract record through its stored procedures, on a database whose clock is fixed
 * and whose running login and address are set. Headers are saved by saveHeader with a loaded
 * version, and lines are written by runProc, mostly inside writeInTx. The tests cover the
 * read-back of sent columns, the row version that is raised once per writing transaction and
 * refuses stale or duplicate saves, absent versus empty parameters, and bounds and bad values
 * refused by name with nothing written. They also cover protected personal columns, approval
 * history, event-number marks and allocation, attachments, the price procedures, reference lines
 * and the reserved-rooms view. Parameters prefixed B land in FA010HH, the header's section table.
 */
#include "app/module_routines.h"
// The contract record on both engines: the header and the six kinds of lines
// written through their procedures, kept columns, versions, marks, numbers,
// attachments and prices.
#include "app/running_values.h"
#include "contracts/contract_record.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "schema/protect.h"
#include "tests/contracts/contract_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/row_version_check.h"

#include <gtest/gtest.h>

using namespace contract_tests;
using test_support::DbTest;

namespace contract_record_tests {

// Its first six digits are 41 plus the fixed clock's year and month, so NextEventNo starts a fresh
// month at this same number.
const QString kEvent = QStringLiteral("4126060001");

class ContractRecordTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // History rows check U_DATE against this time in yyyyMMddHHmmss form.
        m_clock = std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        db::dialect::installDatabaseClock(m_clock.get());
        // The procedures stamp U_EMP_NO from this login, which is why the history and FA910MS
        // checks expect 20240010.
        app::Running().LoginEmpNo = QStringLiteral("20240010");
        app::Running().LocalIp = QStringLiteral("10.0.0.15");
    }
    void TearDown() override {
        db::dialect::installDatabaseClock(nullptr);
        DbTest::TearDown();
    }
    // Reads the stored row version of a contract, kEvent by default.
    qint64 version(const QString &eventNo = kEvent) { return contracts::ContractVersion(db(), eventNo); }
    // Commits only if runProc returns. A thrown DbError leaves before commit, which the refusal
    // tests rely on to find nothing written.
    void writeInTx(const QString &proc, const Params &p) {
        db::Transaction t(db(), true);
        runProc(db(), proc, p);
        t.commit();
    }
    // The column text is spliced into the SQL, so callers can pass expressions such as
    // FN_ZA010MS_04(CUST_EMAIL).
    QString header(const QString &column, const QString &eventNo = kEvent) {
        return cell(db(), QStringLiteral("SELECT %1 FROM FA010MS WHERE EVENT_NO = :e").arg(column), {{"e", eventNo}});
    }
    // Reads FA010HH, where the B-prefixed header parameters are stored.
    QString sections(const QString &column) {
        return cell(db(), QStringLiteral("SELECT %1 FROM FA010HH WHERE EVENT_NO = :e").arg(column), {{"e", kEvent}});
    }
    std::unique_ptr<platform::FixedClock> m_clock;
};

TEST_P(ContractRecordTest, HeaderAndLinesOfAllSixKindsReadBackEqualWithHistory) {
    qint64 v = 0;
    // Version 0 means a new contract, and the first save stores it at version 1.
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0, &v), QString());
    EXPECT_EQ(v, 1);
    // Each of these six writes runs in its own transaction, so each raises the version once: 1 + 6
    // gives the 7 checked below.
    writeInTx(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1));
    writeInTx(QStringLiteral("PR_FA014MS_01"), golfLine(kEvent, 1));
    for (const char *f : {"1", "2", "3"})
        writeInTx(QStringLiteral("PR_FA013MS_01"), outletLine(kEvent, 1, QString::fromLatin1(f)));
    writeInTx(QStringLiteral("PR_FA012MS_01"), seminarLine(kEvent, 1));

    // Header values as sent; personal columns read back through FN_ZA010MS_04.
    const Params h = newHeader(kEvent);
    // Each column is compared with the newHeader parameter of the same name prefixed with A.
    for (const char *col : {"EVENT_NAME", "MEMBER_NO", "DATE_FROM", "DATE_TO", "CUST_BUSEO_NAME", "CUST_FAX_NO",
                            "ADULT_CNT", "CONTRACT_TOT_AMT", "PRE_ACCEPT_AMT", "LEVEL_APPROVE", "SPHERE_CODE",
                            "REMARKS", "EMP_CONTRACT_NO", "TICKET_CHK"})
        EXPECT_EQ(header(QString::fromLatin1(col)), h.value(QStringLiteral("A") + QString::fromLatin1(col)).toString())
            << col;
    for (const char *col : {"CUST_TEL_NO", "CUST_MOBILE_NO", "CUST_EMAIL"}) {
        const QString c = QString::fromLatin1(col);
        // The raw stored value must be in protected form, while reading through FN_ZA010MS_04 must
        // give back exactly what was sent.
        EXPECT_TRUE(schema::isProtected(header(c))) << col;
        EXPECT_EQ(header(QStringLiteral("FN_ZA010MS_04(%1)").arg(c)), h.value(QStringLiteral("A") + c).toString());
    }
    EXPECT_EQ(header(QStringLiteral("CONFIRM_DATE")), QString());   // "" stored as NULL
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE CONFIRM_DATE IS NULL AND EVENT_NO = :e"),
                   {{"e", kEvent}}),
              QStringLiteral("1"));
    EXPECT_EQ(sections(QStringLiteral("FB_REMARKS")), QStringLiteral("채식 10명"));
    EXPECT_EQ(sections(QStringLiteral("REMARKS")), QStringLiteral("1일차 세미나\n2일차 골프"));
    // The save also creates an account row in BA040MS keyed by the event number, with the guest
    // type sent.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT GUEST_TYPE FROM BA040MS WHERE MEMBER_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("310"));

    // Lines as sent, each with one snapshot; every line write raised the version.
    struct LineCase {
        // where picks the single line, which for outlet lines includes FUNC_CODE because the three
        // outlet kinds share FA013MS.
        const char *table, *history, *where;
        Params sent;
        QStringList columns;
    } cases[] = {
        {"FA011MS", "FA011MH", "KEY_SEQ = 1", roomLine(kEvent, 1),
         {"CHECKIN_DATE", "NIGHTS", "HOTEL_CODE", "ROOM_TYPE", "MENU_GUEST_TYPE", "ROOM_CNT", "UNIT_AMT", "SALE_AMT",
          "SALE_AMT_WEEKEND", "SALE_AMT_TOT", "REMARKS", "CONFIRM", "REVISE", "POINT_CHK"}},
        {"FA014MS", "FA014MH", "KEY_SEQ = 1", golfLine(kEvent, 1),
         {"COME_DATE", "COME_TIME", "UPJANG_CODE", "COURSE_CODE", "ROUND_GUBUN", "CHARGE_GUBUN", "RATE_GUBUN",
          "GREEN_FEE", "CART_FEE", "UNIT_AMT", "SALE_AMT", "PERSON_CNT"}},
        {"FA013MS", "FA013MH", "FUNC_CODE = '1' AND KEY_SEQ = 1", outletLine(kEvent, 1, "1"),
         {"START_DATE", "START_TIME", "UPJANG_CODE", "MENU_CODE", "UNIT_AMT", "SALE_AMT", "PERSON_CNT", "PLAN_AMT"}},
        {"FA013MS", "FA013MH", "FUNC_CODE = '2' AND KEY_SEQ = 1", outletLine(kEvent, 1, "2"),
         {"UPJANG_CODE", "MENU_CODE", "SALE_AMT", "PERSON_CNT"}},
        {"FA013MS", "FA013MH", "FUNC_CODE = '3' AND KEY_SEQ = 1", outletLine(kEvent, 1, "3"),
         {"UPJANG_CODE", "MENU_CODE", "SALE_AMT", "PERSON_CNT"}},
        {"FA012MS", "FA012MH", "KEY_SEQ = 1", seminarLine(kEvent, 1),
         {"EVENT_NAME", "START_DATE", "START_TIME", "END_TIME", "UPJANG_CODE", "MENU_CODE", "PERSON_CNT", "UNIT_AMT",
          "SALE_AMT", "YAEYAK_STATUS", "TABLE_SET", "POINT_CHK"}},
    };
    // Each sent column must read back as sent, and each line's history table must hold exactly one
    // snapshot stamped with the fixed login and clock.
    for (const LineCase &lc : cases) {
        for (const QString &col : lc.columns)
            EXPECT_EQ(cell(db(), QStringLiteral("SELECT %1 FROM %2 WHERE EVENT_NO = :e AND %3")
                                     .arg(col, QLatin1String(lc.table), QLatin1String(lc.where)),
                           {{"e", kEvent}}),
                      lc.sent.value(QStringLiteral("A") + col).toString())
                << lc.table << " " << col.toStdString();
        EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EVENT_NO = :e AND %2 AND U_EMP_NO = '20240010' "
                                            "AND U_DATE = '20260615103000'")
                                 .arg(QLatin1String(lc.history), QLatin1String(lc.where)),
                       {{"e", kEvent}}),
                  QStringLiteral("1"))
            << lc.history;
    }
    EXPECT_EQ(version(), 7);
    // The room line's empty reservation number is stored as NULL.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE RSV_NO IS NULL")), QStringLiteral("1"));
}

// Every writer of what the contract save writes back raises the version, so a
// workstation holding the contract from before is refused instead of writing
// the loaded values over it: the header, each kind's line (a new line, a
// changed one and an outlet's answer alone), with and without a transaction.
TEST_P(ContractRecordTest, EveryWriterOfTheSavedColumnsRaisesTheVersion) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent)), QString());
    writeInTx(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1));
    // Builds a write that carries only the keys and user stamps plus ACONFIRM = 1. Since absent
    // parameters keep their stored values, the procedure changes only the confirmation.
    const auto answer = [](Params p) {
        Params out;
        for (const char *k : {"AEVENT_NO", "AKEY_SEQ", "AFUNC_CODE", "AU_EMP_NO", "AU_IP"})
            if (p.contains(QString::fromLatin1(k)))
                out.insert(QString::fromLatin1(k), p.value(QString::fromLatin1(k)));
        out.insert(QStringLiteral("ACONFIRM"), QStringLiteral("1"));
        return out;
    };
    Params changedRoom = roomLine(kEvent, 1);
    // The room count is changed, and the total is adjusted with it so the line stays consistent.
    changedRoom.insert(QStringLiteral("AROOM_CNT"), QStringLiteral("31"));
    changedRoom.insert(QStringLiteral("ASALE_AMT_TOT"), QStringLiteral("10540000"));   // 31 x (170,000 x 2)
    struct Case {
        const char *what;
        const char *procedure;
        Params params;
        bool ownTransaction;
    } cases[] = {
        {"room line, new", "PR_FA011MS_01", roomLine(kEvent, 2), true},
        {"room line, changed", "PR_FA011MS_01", changedRoom, true},
        {"room line, outlet answer", "PR_FA011MS_01", answer(roomLine(kEvent, 1)), true},
        {"golf line", "PR_FA014MS_01", golfLine(kEvent, 1), true},
        {"golf line, outlet answer", "PR_FA014MS_01", answer(golfLine(kEvent, 1)), false},
        {"food and beverage line", "PR_FA013MS_01", outletLine(kEvent, 1, QStringLiteral("1")), true},
        {"ancillary line", "PR_FA013MS_01", outletLine(kEvent, 1, QStringLiteral("2")), false},
        {"sports line", "PR_FA013MS_01", outletLine(kEvent, 1, QStringLiteral("3")), true},
        {"sports line, outlet answer", "PR_FA013MS_01", answer(outletLine(kEvent, 1, QStringLiteral("3"))), true},
        {"seminar line", "PR_FA012MS_01", seminarLine(kEvent, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The check wraps each write, which runs either in its own transaction or, for the rows
        // marked false, with no transaction object at all.
        test_support::ExpectRaisesContractVersion(db(), kEvent, [&] {
            if (c.ownTransaction)
                writeInTx(QString::fromLatin1(c.procedure), c.params);
            else
                runProc(db(), QString::fromLatin1(c.procedure), c.params);
        });
    }
    // Shows that the outlet answer alone set CONFIRM on the sports line written just before it.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT CONFIRM FROM FA013MS WHERE EVENT_NO = :e AND FUNC_CODE = '3'"), {{"e", kEvent}}),
              QStringLiteral("1"));
    // A header save at the current version is the last writer checked. ASSERT inside the lambda
    // only stops the lambda.
    test_support::ExpectRaisesContractVersion(db(), kEvent, [&] {
        Params h = newHeader(kEvent);
        h.insert(QStringLiteral("ABLOCK_CANCELDATE"), QStringLiteral("20260701"));
        ASSERT_EQ(saveHeader(db(), h, version()), QString());
    });
}

// In one transaction the header and any number of lines raise the version
// once; a second transaction raises it again.
TEST_P(ContractRecordTest, OneTransactionRaisesTheVersionOnce) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent)), QString());
    const qint64 start = version();
    {
        db::Transaction t(db(), true);
        Params h = newHeader(kEvent);
        // The header save inside the open transaction must name the current version or it would be
        // refused as stale.
        h.insert(QStringLiteral("AROW_VERSION"), QString::number(start));
        runProc(db(), QStringLiteral("PR_FA010MS_01"), h);
        // Ten line writes plus the header save share one transaction, and the version still rises
        // by one only.
        for (int seq = 1; seq <= 5; ++seq) {
            runProc(db(), QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, seq));
            runProc(db(), QStringLiteral("PR_FA013MS_01"), outletLine(kEvent, seq, QStringLiteral("2")));
        }
        t.commit();
    }
    EXPECT_EQ(version(), start + 1);
    {
        db::Transaction t(db(), true);
        // A second transaction with three golf lines raises it exactly once more, to start + 2.
        for (int seq = 1; seq <= 3; ++seq)
            runProc(db(), QStringLiteral("PR_FA014MS_01"), golfLine(kEvent, seq));
        t.commit();
    }
    EXPECT_EQ(version(), start + 2);
    // A line of a contract that is not stored is still refused.
    db::Transaction t(db(), true);
    EXPECT_THROW(runProc(db(), QStringLiteral("PR_FA011MS_01"), roomLine(QStringLiteral("4126060002"), 1)),
                 db::DbError);
}

TEST_P(ContractRecordTest, AbsentParameterKeepsAndEmptyParameterClears) {
    qint64 v = 0;
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0, &v), QString());
    // Only a few parameters: what is not passed stays as stored.
    Params part = {{"AEVENT_NO", kEvent}, {"AEVENT_NAME", QStringLiteral("이름 변경")}, {"ACUST_FAX_NO", ""},
                   {"AADULT_CNT", ""}, {"BFB_REMARKS", ""}, {"AU_EMP_NO", "20240020"}};
    // v is both the loaded version passed in and the new version received, so later saves in this
    // test stay current.
    ASSERT_EQ(saveHeader(db(), part, v, &v), QString());
    EXPECT_EQ(header(QStringLiteral("EVENT_NAME")), QStringLiteral("이름 변경"));
    EXPECT_EQ(header(QStringLiteral("CUST_FAX_NO")), QString());
    EXPECT_EQ(header(QStringLiteral("ADULT_CNT")), QString());
    // CHILD_CNT and the others were not passed, so they keep what newHeader stored.
    EXPECT_EQ(header(QStringLiteral("CHILD_CNT")), QStringLiteral("5"));
    EXPECT_EQ(header(QStringLiteral("CUST_BUSEO_NAME")), QStringLiteral("HANBIT WORKSHOP"));
    EXPECT_EQ(header(QStringLiteral("FN_ZA010MS_04(CUST_EMAIL)")), QStringLiteral("kim@hanbit.example"));
    EXPECT_EQ(sections(QStringLiteral("FB_REMARKS")), QString());
    EXPECT_EQ(sections(QStringLiteral("HOTEL_REMARKS")), QStringLiteral("본관 우선 배정"));

    // The same for a line.
    writeInTx(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1));
    // A partial line write: 35 rooms at 340,000 per room gives 11,900,000. REMARKS is cleared, and
    // the weekend price, which was not passed, stays 170,000.
    writeInTx(QStringLiteral("PR_FA011MS_01"),
              {{"AEVENT_NO", kEvent}, {"AKEY_SEQ", "1"}, {"AROOM_CNT", "35"}, {"ASALE_AMT_TOT", "11900000"},
               {"AREMARKS", ""}});
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT ROOM_CNT FROM FA011MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("35"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA011MS WHERE REMARKS IS NULL")), QStringLiteral("1"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT SALE_AMT_WEEKEND FROM FA011MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("170000"));
    // The partial write still adds a snapshot, which makes two history rows for the line.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA011MH WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("2"));
}

TEST_P(ContractRecordTest, HeaderSaveKeepsWhatOtherPartsOwn) {
    qint64 v = 0;
    Params h = newHeader(kEvent);
    // Stores HOTEL_REVISE as 1 so that a later empty value can be shown not to clear it.
    h.insert(QStringLiteral("BHOTEL_REVISE"), QStringLiteral("1"));
    ASSERT_EQ(saveHeader(db(), h, 0, &v), QString());
    // Settlement closes the event, operations acknowledge and confirm.
    db::Query(db(), QStringLiteral("UPDATE FA010MS SET FINISH_DATE = '20260713', MARKET_CONFIRM_EMP = '20249999', "
                                   "RSV_REMARKS = '예약팀 메모', REPORT_CHK = 'Y' WHERE EVENT_NO = '4126060001'"))
        .exec();
    db::Query(db(), QStringLiteral("UPDATE FA010HH SET HOTEL_HISTORY = '20249999(OK)', GOLF_REVISE = '0' "
                                   "WHERE EVENT_NO = '4126060001'"))
        .exec();
    // Re-read so that the save below is not refused as stale, whatever the direct updates did to
    // the version.
    v = version();

    // Empty values for columns owned elsewhere do not clear them, unlike the empty CUST_FAX_NO in
    // the previous test. Only BFB_REVISE, given a value, changes.
    h.insert(QStringLiteral("AFINISH_DATE"), QString());
    h.insert(QStringLiteral("AMARKET_CONFIRM_EMP"), QString());
    h.insert(QStringLiteral("BHOTEL_REVISE"), QString());     // empty: the stored code stays
    h.insert(QStringLiteral("BFB_REVISE"), QStringLiteral("2"));
    h.insert(QStringLiteral("BHOTEL_HISTORY"), QString());
    ASSERT_EQ(saveHeader(db(), h, v), QString());

    EXPECT_EQ(header(QStringLiteral("FINISH_DATE")), QStringLiteral("20260713"));
    EXPECT_EQ(header(QStringLiteral("MARKET_CONFIRM_EMP")), QStringLiteral("20249999"));
    EXPECT_EQ(header(QStringLiteral("RSV_REMARKS")), QStringLiteral("예약팀 메모"));
    EXPECT_EQ(header(QStringLiteral("REPORT_CHK")), QStringLiteral("Y"));
    EXPECT_EQ(sections(QStringLiteral("HOTEL_HISTORY")), QStringLiteral("20249999(OK)"));
    EXPECT_EQ(sections(QStringLiteral("HOTEL_REVISE")), QStringLiteral("1"));
    EXPECT_EQ(sections(QStringLiteral("GOLF_REVISE")), QStringLiteral("0"));
    EXPECT_EQ(sections(QStringLiteral("FB_REVISE")), QStringLiteral("2"));
}

TEST_P(ContractRecordTest, StaleOrNewSaveOverAStoredContractIsRefusedAndWritesNothing) {
    qint64 loaded = 0;
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0, &loaded), QString());

    // Another workstation saves first; then an outlet's line write raises the
    // version once more.
    Params other = newHeader(kEvent);
    other.insert(QStringLiteral("AEVENT_NAME"), QStringLiteral("먼저 저장한 이름"));
    qint64 after = 0;
    ASSERT_EQ(saveHeader(db(), other, loaded, &after), QString());
    // The other workstation's save raises the version from loaded to loaded + 1, so loaded is now
    // stale.
    EXPECT_EQ(after, loaded + 1);

    Params mine = newHeader(kEvent);
    mine.insert(QStringLiteral("AEVENT_NAME"), QStringLiteral("늦게 저장한 이름"));
    mine.insert(QStringLiteral("BFB_REMARKS"), QStringLiteral("덮어쓰면 안 됨"));
    mine.insert(QStringLiteral("AGUEST_TYPE"), QStringLiteral("703"));
    // The stale save is refused with a message, and none of its parts are written: not the header
    // name, not the FA010HH remark and not the BA040MS guest type. The version stays at after.
    const QString stale = saveHeader(db(), mine, loaded);
    EXPECT_TRUE(stale.contains(QStringLiteral("먼저 변경했습니다"))) << stale.toStdString();
    EXPECT_EQ(header(QStringLiteral("EVENT_NAME")), QStringLiteral("먼저 저장한 이름"));
    EXPECT_EQ(sections(QStringLiteral("FB_REMARKS")), QStringLiteral("채식 10명"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT GUEST_TYPE FROM BA040MS WHERE MEMBER_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("310"));
    EXPECT_EQ(version(), after);

    // An outlet line write also makes after stale, so a save holding after is refused as well.
    writeInTx(QStringLiteral("PR_FA013MS_01"), outletLine(kEvent, 1, QStringLiteral("1")));
    EXPECT_EQ(version(), after + 1);
    EXPECT_FALSE(saveHeader(db(), mine, after).isEmpty());

    // A "new" contract under a stored number never replaces it.
    const QString dup = saveHeader(db(), mine, 0);
    EXPECT_TRUE(dup.contains(QStringLiteral("이미 저장된 연회번호"))) << dup.toStdString();
    EXPECT_EQ(header(QStringLiteral("EVENT_NAME")), QStringLiteral("먼저 저장한 이름"));
    // A version of a contract that is not stored is no new contract either.
    EXPECT_FALSE(saveHeader(db(), newHeader(QStringLiteral("4126060099")), 3).isEmpty());
    EXPECT_FALSE(contracts::ContractStored(db(), QStringLiteral("4126060099")));
}

// What the screen refuses the procedures refuse too, when another program
// calls them directly: negative figures, counts wider than their fields,
// line amounts that would not fit, texts longer than their columns. Nothing
// of a refused call is written.
TEST_P(ContractRecordTest, FiguresAndTextsBeyondTheirBoundsAreRefusedAndNothingIsWritten) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent)), QString());
    // Hangul characters are used so that the length limits are checked in characters rather than
    // bytes.
    const QString hangul81 = QString(81, QChar(0xAC00));   // "가" x 81
    struct LineCase {
        const char *what;
        const char *procedure;
        Params params;
        const char *named;   // the parameter the refusal names
    };
    auto with = [](Params p, const char *param, const QString &value) {
        p.insert(QString::fromLatin1(param), value);
        return p;
    };
    // 999999999999999999 is about 10^18. Times 9999 persons, or times 20 players, it exceeds the
    // 64-bit range, about 9.22 x 10^18.
    const QString big = QStringLiteral("999999999999999999");
    const LineCase lines[] = {
        {"negative sale price", "PR_FA013MS_01", with(outletLine(kEvent, 1, "1"), "ASALE_AMT", "-25000"), "ASALE_AMT"},
        {"persons x price beyond 64 bits", "PR_FA013MS_01",
         with(with(outletLine(kEvent, 1, "2"), "ASALE_AMT", big), "APERSON_CNT", "9999"), "APERSON_CNT"},
        {"five-digit persons", "PR_FA013MS_01", with(outletLine(kEvent, 1, "3"), "APERSON_CNT", "10000"), "APERSON_CNT"},
        {"three-digit nights", "PR_FA011MS_01", with(roomLine(kEvent, 1), "ANIGHTS", "100"), "ANIGHTS"},
        {"four-digit rooms", "PR_FA011MS_01", with(roomLine(kEvent, 1), "AROOM_CNT", "1000"), "AROOM_CNT"},
        {"negative room amount", "PR_FA011MS_01", with(roomLine(kEvent, 1), "ASALE_AMT_TOT", "-1"), "ASALE_AMT_TOT"},
        {"players x green fee + cart fee beyond 64 bits", "PR_FA014MS_01",
         with(with(golfLine(kEvent, 1), "AGREEN_FEE", big), "APERSON_CNT", "20"), "AGREEN_FEE"},
        {"negative cart fee", "PR_FA014MS_01", with(golfLine(kEvent, 1), "ACART_FEE", "-80000"), "ACART_FEE"},
        {"21-character table layout", "PR_FA012MS_01", with(seminarLine(kEvent, 1), "ATABLE_SET", QString(21, QChar(0xAC00))),
         "ATABLE_SET"},
        {"persons of a seminar line", "PR_FA012MS_01", with(seminarLine(kEvent, 1), "APERSON_CNT", "-3"), "APERSON_CNT"},
    };
    // Each case must throw DbError naming the offending parameter. A case that returns is reported
    // as accepted.
    for (const LineCase &c : lines) {
        SCOPED_TRACE(c.what);
        try {
            writeInTx(QString::fromLatin1(c.procedure), c.params);
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.named))) << e.message().toStdString();
        }
    }
    // The sum over all four line tables is 0, so no refused call left a line behind.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM FA011MS) + (SELECT COUNT(*) FROM FA012MS) + "
                                        "(SELECT COUNT(*) FROM FA013MS) + (SELECT COUNT(*) FROM FA014MS) FROM DUAL")),
              QStringLiteral("0"));
    // The largest figures the screen takes are stored.
    writeInTx(QStringLiteral("PR_FA013MS_01"),
              with(with(outletLine(kEvent, 1, "1"), "APERSON_CNT", "9999"), "ASALE_AMT", QStringLiteral("922337203685477")));

    // The header: its texts to their lengths, counts and amounts not negative.
    struct HeaderCase {
        const char *param;
        QString value;
    } headers[] = {
        {"AADMIT_PAY_CODE_COMMANT", hangul81},
        {"BREMARKS_INFO", QString(1201, QChar(0xAC00))},
        {"AEVENT_NAME", QString(31, QChar(0xAC00))},
        {"BFB_REMARKS", QString(301, QChar(0xAC00))},
        {"AADULT_CNT", QStringLiteral("-40")},
        {"ACONTRACT_TOT_AMT", QStringLiteral("-1000000")},
    };
    // Every refused header save uses this same version. The unchanged version afterwards shows
    // that none of them wrote.
    const qint64 v = version();
    for (const HeaderCase &c : headers) {
        SCOPED_TRACE(c.param);
        Params h = newHeader(kEvent);
        h.insert(QString::fromLatin1(c.param), c.value);
        const QString msg = saveHeader(db(), h, v);
        EXPECT_TRUE(msg.contains(QString::fromLatin1(c.param))) << msg.toStdString();
    }
    EXPECT_EQ(version(), v);
    EXPECT_EQ(header(QStringLiteral("ADULT_CNT")), newHeader(kEvent).value(QStringLiteral("AADULT_CNT")).toString());
    // At the limits the texts are stored whole.
    Params h = newHeader(kEvent);
    // 80 and 1200 characters are the limits, one under the refused 81 and 1201, and they are
    // stored without truncation.
    h.insert(QStringLiteral("AADMIT_PAY_CODE_COMMANT"), QString(80, QChar(0xAC00)));
    h.insert(QStringLiteral("BREMARKS_INFO"), QString(1200, QChar(0xAC01)));
    ASSERT_EQ(saveHeader(db(), h, v), QString());
    EXPECT_EQ(header(QStringLiteral("ADMIT_PAY_CODE_COMMANT")), QString(80, QChar(0xAC00)));
    EXPECT_EQ(sections(QStringLiteral("REMARKS")), QString(1200, QChar(0xAC01)));
}

TEST_P(ContractRecordTest, BadValuesAreRefusedWithTheirNamesAndNothingIsWritten) {
    Params h = newHeader(kEvent);
    // Both bad values are reported in one message: a count that is not digits and a day that does
    // not exist in its month.
    h.insert(QStringLiteral("AADULT_CNT"), QStringLiteral("백이십"));
    h.insert(QStringLiteral("ADATE_TO"), QStringLiteral("20260231"));
    const QString msg = saveHeader(db(), h, 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("AADULT_CNT"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("ADATE_TO"))) << msg.toStdString();
    // The refused first save leaves no contract behind.
    EXPECT_FALSE(contracts::ContractStored(db(), kEvent));
    EXPECT_FALSE(saveHeader(db(), newHeader(QStringLiteral("4226060001")), 0).isEmpty());

    // Lines: a wrong value, and a line of a contract that is not stored.
    EXPECT_THROW(writeInTx(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1)), db::DbError);
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0), QString());
    Params bad = golfLine(kEvent, 1);
    // Each of these throws on one bad field: a time not in the expected form, FUNC_CODE outside 1
    // to 3, and an empty key sequence.
    bad.insert(QStringLiteral("ACOME_TIME"), QStringLiteral("7:30"));
    EXPECT_THROW(writeInTx(QStringLiteral("PR_FA014MS_01"), bad), db::DbError);
    Params badKind = outletLine(kEvent, 1, QStringLiteral("1"));
    badKind.insert(QStringLiteral("AFUNC_CODE"), QStringLiteral("4"));
    EXPECT_THROW(writeInTx(QStringLiteral("PR_FA013MS_01"), badKind), db::DbError);
    Params noSeq = roomLine(kEvent, 1);
    noSeq.insert(QStringLiteral("AKEY_SEQ"), QString());
    EXPECT_THROW(writeInTx(QStringLiteral("PR_FA011MS_01"), noSeq), db::DbError);
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM FA014MS) + (SELECT COUNT(*) FROM FA013MS) + "
                                        "(SELECT COUNT(*) FROM FA011MS) + (SELECT COUNT(*) FROM FA014MH) FROM DUAL")),
              QStringLiteral("0"));
    // Only the header save raised the version. None of the refused line writes did, and the check
    // above includes FA014MH to show that no history was written either.
    EXPECT_EQ(version(), 1);
}

TEST_P(ContractRecordTest, ProtectedColumnsStoredUnprotectedReadBackUnchanged) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0), QString());
    // Writes a clear-text telephone directly. FN_ZA010MS_04 returns such an unprotected value
    // unchanged.
    db::Query(db(), QStringLiteral("UPDATE FA010MS SET CUST_TEL_NO = '031-000-1111' WHERE EVENT_NO = '4126060001'"))
        .exec();
    EXPECT_EQ(header(QStringLiteral("FN_ZA010MS_04(CUST_TEL_NO)")), QStringLiteral("031-000-1111"));
    // A protected value sent back as stored is not protected twice.
    const QString stored = header(QStringLiteral("CUST_EMAIL"));
    ASSERT_TRUE(schema::isProtected(stored));
    // Sends the stored protected value back. The procedure recognises it, so it decodes to the
    // original e-mail rather than to protected text.
    ASSERT_EQ(saveHeader(db(), {{"AEVENT_NO", kEvent}, {"ACUST_EMAIL", stored}}, version()), QString());
    EXPECT_EQ(header(QStringLiteral("FN_ZA010MS_04(CUST_EMAIL)")), QStringLiteral("kim@hanbit.example"));
}

TEST_P(ContractRecordTest, EarlierApproverGoesToTheApprovalHistory) {
    Params h = newHeader(kEvent);
    h.insert(QStringLiteral("ACONFIRM_DATE"), QStringLiteral("20260605"));
    h.insert(QStringLiteral("ACONFIRM_EMP_NO"), QStringLiteral("20240001"));
    h.insert(QStringLiteral("ACONFIRM_REMARKS"), QStringLiteral("승인"));
    ASSERT_EQ(saveHeader(db(), h, 0), QString());
    // Resending an unchanged approval records no history.
    ASSERT_EQ(saveHeader(db(), h, version()), QString());   // same approval: no history
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA010MH")), QStringLiteral("0"));
    // Clearing the approval date and approver moves the earlier approver, date and remark into
    // FA010MH as one row.
    h.insert(QStringLiteral("ACONFIRM_DATE"), QString());   // sent back into approval
    h.insert(QStringLiteral("ACONFIRM_EMP_NO"), QString());
    ASSERT_EQ(saveHeader(db(), h, version()), QString());
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT CONFIRM_EMP_NO || '/' || CONFIRM_DATE || '/' || CONFIRM_REMARKS "
                                        "FROM FA010MH WHERE EVENT_NO = :e"),
                   {{"e", kEvent}}),
              QStringLiteral("20240001/20260605/승인"));
}

TEST_P(ContractRecordTest, MarksAreIdempotentAndNextNumberSkipsMarkedAndRecorded) {
    using contracts::MarkEventInUse;
    using app::NextEventNo;
    using contracts::RecordLastEventNo;
    // With no marks or records this month, the first number has sequence 0001.
    EXPECT_EQ(NextEventNo(db()), QStringLiteral("4126060001"));
    MarkEventInUse(db(), QStringLiteral("4126060015"), QStringLiteral("I"));
    // Marking twice keeps one FA900MS row, and the next number steps past the marked 0015 to 0016.
    MarkEventInUse(db(), QStringLiteral("4126060015"), QStringLiteral("I"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA900MS")), QStringLiteral("1"));
    EXPECT_EQ(NextEventNo(db()), QStringLiteral("4126060016"));
    // Deleting a mark that does not exist, or one with no number, is accepted without error.
    MarkEventInUse(db(), QStringLiteral("4126060099"), QStringLiteral("D"));   // never marked
    MarkEventInUse(db(), QString(), QStringLiteral("D"));                        // Close with no number
    // The recorded number 0020 lifts the next number to 0021. Recording it again changes nothing,
    // and a number from an earlier month does not count.
    RecordLastEventNo(db(), QStringLiteral("4126060020"));
    RecordLastEventNo(db(), QStringLiteral("4126060020"));
    RecordLastEventNo(db(), QStringLiteral("4126059999"));   // an earlier month counts not
    EXPECT_EQ(NextEventNo(db()), QStringLiteral("4126060021"));
    // A stored contract at 0030 counts as well, so the next number is 0031.
    ASSERT_EQ(saveHeader(db(), newHeader(QStringLiteral("4126060030")), 0), QString());
    EXPECT_EQ(NextEventNo(db()), QStringLiteral("4126060031"));
    // Deleting the mark twice leaves no rows. The next number still comes from the recorded and
    // stored numbers.
    MarkEventInUse(db(), QStringLiteral("4126060015"), QStringLiteral("D"));
    MarkEventInUse(db(), QStringLiteral("4126060015"), QStringLiteral("D"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA900MS")), QStringLiteral("0"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT U_EMP_NO FROM FA910MS WHERE LAST_EVENT_NO = '4126060020'")),
              QStringLiteral("20240010"));
    // A number that is no event number is refused, so the month's count stays sound.
    EXPECT_THROW(MarkEventInUse(db(), QStringLiteral("41260600AB"), QStringLiteral("I")), db::DbError);
    EXPECT_THROW(RecordLastEventNo(db(), QStringLiteral("4126")), db::DbError);
    EXPECT_THROW(MarkEventInUse(db(), kEvent, QStringLiteral("X")), db::DbError);
    // The month's numbers used up: refused instead of spilling into the next month.
    RecordLastEventNo(db(), QStringLiteral("4126069999"));
    EXPECT_THROW(NextEventNo(db()), db::DbError);
}

TEST_P(ContractRecordTest, NewThenSaveStoresUnderTheFollowingNumberAndTheShownOneStaysTaken) {
    // New: a number is drawn, recorded and marked as the screen opens it.
    const QString shown = app::NextEventNo(db());
    contracts::RecordLastEventNo(db(), shown);
    contracts::MarkEventInUse(db(), shown, QStringLiteral("I"));
    // The first save draws the stored number inside its transaction.
    QString stored;
    {
        db::Transaction t(db(), true);
        ASSERT_FALSE(contracts::ContractStored(db(), shown));
        // Allocation happens inside the save transaction and skips the taken shown number, so it
        // gives 0002. The empty AROW_VERSION marks a new contract.
        stored = contracts::AllocateEventNo(db());
        Params h = newHeader(stored);
        h.insert(QStringLiteral("AROW_VERSION"), QString());
        // An empty out_message means the procedure accepted the header.
        ASSERT_EQ(runProc(db(), QStringLiteral("PR_FA010MS_01"), h).value(QStringLiteral("out_message")).toString(),
                  QString());
        t.commit();
    }
    EXPECT_EQ(shown, QStringLiteral("4126060001"));
    EXPECT_EQ(stored, QStringLiteral("4126060002"));
    EXPECT_TRUE(contracts::ContractStored(db(), stored));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126060003"));
    // Close releases the shown number's mark; the recorded number still counts.
    contracts::MarkEventInUse(db(), shown, QStringLiteral("D"));
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126060003"));
}

TEST_P(ContractRecordTest, AllocationNeedsTheSaveTransaction) {
    // Outside a transaction, allocation throws. Inside one, it returns the month's first number.
    EXPECT_THROW(contracts::AllocateEventNo(db()), db::DbError);
    db::Transaction t(db(), true);
    EXPECT_EQ(contracts::AllocateEventNo(db()), QStringLiteral("4126060001"));
}

TEST_P(ContractRecordTest, AttachmentsAreRewrittenWholeAndNumberedPerEvent) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0), QString());
    auto attach = [&](const char *gubun, const QString &seq, const QString &file) {
        runProc(db(), QStringLiteral("PR_FAI010_100"),
                {{"AGUBUN", gubun}, {"AEVENT_NO", kEvent}, {"AKEY_SEQ", seq}, {"AFILE_NAME", file},
                 {"AU_EMP_NO", "20240010"}, {"AU_IP", "10.0.0.15"}});
    };
    {
        db::Transaction t(db(), true);
        attach("D", QStringLiteral("1"), QString());
        attach("I", QStringLiteral("1"), QStringLiteral("계약서.pdf"));
        attach("I", QString(), QStringLiteral("견적서.xls"));
        t.commit();
    }
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT FILE_NAME FROM FA100MS WHERE KEY_SEQ = 2")), QStringLiteral("견적서.xls"));
    {
        db::Transaction t(db(), true);
        // Inserting an existing sequence throws. The transaction is never committed.
        EXPECT_THROW(attach("I", QStringLiteral("1"), QStringLiteral("중복.pdf")), db::DbError);
    }
    {
        db::Transaction t(db(), true);
        // D removes all of the event's attachments whatever sequence it is given. That is why 1
        // and 2 can be inserted again right after, leaving 2 rows.
        attach("D", QStringLiteral("3"), QString());
        attach("I", QStringLiteral("1"), QStringLiteral("계약서.pdf"));
        attach("I", QStringLiteral("2"), QStringLiteral("견적서.xls"));
        t.commit();
    }
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA100MS WHERE EVENT_NO = :e"), {{"e", kEvent}}),
              QStringLiteral("2"));
    {
        db::Transaction t(db(), true);
        // D with no sequence leaves the table empty.
        attach("D", QString(), QString());
        t.commit();
    }
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) FROM FA100MS")), QStringLiteral("0"));
}

TEST_P(ContractRecordTest, PriceProceduresAnswerValuesOrMessages) {
    // One room price and one menu price are stored so that the procedures have a value to find.
    db::Query(db(), QStringLiteral("INSERT INTO DZ023MS (UPJANG_CODE, ROOM_TYPE, GUEST_TYPE, DATE_FROM, DATE_TO, UNIT_AMT) "
                                   "VALUES ('1001', '01', '310', '20260101', '20261231', 180000)"))
        .exec();
    db::Query(db(), QStringLiteral("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) "
                                   "VALUES ('3001', 'M01', '한정식', 35000, 'Y')"))
        .exec();
    auto room = [&](const char *date, const char *guest) {
        return runProc(db(), QStringLiteral("PR_FA010MS_11"),
                       {{"aUPJANG_CODE", "1001"}, {"aUSE_DATE", date}, {"aUSER_TYPE", guest}, {"aTYPE_CODE", "01"}})
            .value(QStringLiteral("aunit_amt"))
            .toString();
    };
    // A found price comes back in aunit_amt. A missing guest-type price or a malformed date puts a
    // message in the same field, told apart here by being longer than ten characters.
    EXPECT_EQ(room("20260710", "310"), QStringLiteral("180000"));
    EXPECT_GT(room("20260710", "703").size(), 10);
    EXPECT_GT(room("2026", "310").size(), 10);

    // 2026-07-09 is a Thursday: Thu weekday, Fri and Sat weekend, Sun weekday.
    struct AmountCase {
        const char *date, *nights, *rooms, *weekday, *weekend, *expected;
    } cases[] = {
        {"20260709", "4", "3", "100000", "150000", "1500000"},
        {"20260709", "1", "2", "120000.0", "", "240000"},
        {"20260710", "0", "3", "100000", "150000", "0"},
    };
    for (const AmountCase &c : cases)
        EXPECT_EQ(runProc(db(), QStringLiteral("PR_FA010MS_17"),
                          {{"aUPJANG_CODE", "1001"}, {"aDate", c.date}, {"aNights", c.nights},
                           {"aRoom_Cnt", c.rooms}, {"aNormal_Amt", c.weekday}, {"aSpecial_Amt", c.weekend}})
                      .value(QStringLiteral("aamt_tot"))
                      .toString(),
                  QString::fromLatin1(c.expected))
            << c.date << " " << c.nights;
    const QString huge = runProc(db(), QStringLiteral("PR_FA010MS_17"),
                                 {{"aDate", "20260709"}, {"aNights", "30"}, {"aRoom_Cnt", "900"},
                                  {"aNormal_Amt", "9000000"}, {"aSpecial_Amt", "9000000"}})
                             .value(QStringLiteral("aamt_tot"))
                             .toString();
    EXPECT_GT(huge.size(), 10);

    auto menu = [&](const char *outlet, const char *code) {
        return runProc(db(), QStringLiteral("PR_FA010MS_12"),
                       {{"aUPJANG_CODE", outlet}, {"aCALN_DATE", "20260710"}, {"aMENU_CODE", code}})
            .value(QStringLiteral("aunit_amt"))
            .toString();
    };
    // An existing menu gives its price, and an unknown menu code gives a message in aunit_amt.
    EXPECT_EQ(menu("3001", "M01"), QStringLiteral("35000"));
    EXPECT_GT(menu("3001", "M99").size(), 10);
}

TEST_P(ContractRecordTest, ReferenceLinesFollowTheRowStates) {
    ASSERT_EQ(saveHeader(db(), newHeader(kEvent), 0), QString());
    db::Transaction t(db(), true);
    const Params base = {{"AEVENT_NO", kEvent}, {"AU_EMP_NO", "20240010"}, {"AU_IP", "10.0.0.15"}};
    Params p = base;
    // Without AEDITSTATUS the procedure changes nothing, so no row is added here.
    runProc(db(), QStringLiteral("PR_FA018MS_02"), p);   // the save's call: no row state, no effect
    // Edit status 2 inserts, and an empty ASEQ_NO takes the next number, so the two inserts become
    // sequences 1 and 2.
    p.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    p.insert(QStringLiteral("ASEQ_NO"), QString());
    p.insert(QStringLiteral("AORDER_CONTENTS"), QStringLiteral("첫째 줄"));
    runProc(db(), QStringLiteral("PR_FA018MS_01"), p);
    p.insert(QStringLiteral("AORDER_CONTENTS"), QStringLiteral("둘째 줄"));
    runProc(db(), QStringLiteral("PR_FA018MS_01"), p);
    // Edit status 1 updates sequence 1 and status 3 deletes sequence 2, leaving one row with the
    // updated text.
    p.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
    p.insert(QStringLiteral("ASEQ_NO"), QStringLiteral("1"));
    p.insert(QStringLiteral("AORDER_CONTENTS"), QStringLiteral("고친 줄"));
    runProc(db(), QStringLiteral("PR_FA018MS_01"), p);
    p.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("3"));
    p.insert(QStringLiteral("ASEQ_NO"), QStringLiteral("2"));
    runProc(db(), QStringLiteral("PR_FA018MS_01"), p);
    Params o = base;
    o.insert(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
    o.insert(QStringLiteral("AORDER_CODE"), QStringLiteral("001"));
    o.insert(QStringLiteral("AORDER_CONTENTS"), QStringLiteral("만족"));
    // The same insert twice into FA019MS numbers the rows 1 and 2 under order code 001.
    runProc(db(), QStringLiteral("PR_FA019MS_01"), o);
    runProc(db(), QStringLiteral("PR_FA019MS_01"), o);
    t.commit();
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT COUNT(*) || ':' || MAX(ORDER_CONTENTS) FROM FA018MT")),
              QStringLiteral("1:고친 줄"));
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT MAX(KEY_SEQ) FROM FA019MS WHERE ORDER_CODE = '001'")),
              QStringLiteral("2"));
}

TEST_P(ContractRecordTest, ReservedRoomsViewComparesContractAndReservations) {
    Params h = newHeader(kEvent);
    h.insert(QStringLiteral("ACONFIRM_DATE"), QStringLiteral("20260605"));
    ASSERT_EQ(saveHeader(db(), h, 0), QString());
    writeInTx(QStringLiteral("PR_FA011MS_01"), roomLine(kEvent, 1));
    // A reservation of 30 rooms is added under the event's number as MEMBER_NO, against the
    // contract's room line.
    db::Query(db(), QStringLiteral("INSERT INTO CA010MS (RSV_NO, MEMBER_NO, CHECKIN_DATE, ROOM_TYPE, ROOM_CNT, STATUS_CODE) "
                                   "VALUES ('2026070001', '4126060001', '20260710', '01', 30, 'R')"))
        .exec();
    // The view shows the confirmed state because a confirm date was saved. It also shows the
    // contract's room count, the reserved room count (30 and 30) and no golf lines.
    EXPECT_EQ(cell(db(), QStringLiteral("SELECT EVENT_STAT || ':' || CONT_ROOMCNT || ':' || RSV_ROOMCNT || ':' || "
                                        "CONT_GOLFCNT FROM FA010VE WHERE EVENT_NO = :e"),
                   {{"e", kEvent}}),
              QStringLiteral("확정:30:30:0"));
}

PILO_DB_TEST_SUITE(ContractRecordTest);

} // namespace contract_record_tests
