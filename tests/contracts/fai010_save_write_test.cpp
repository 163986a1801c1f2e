// Writing a banquet contract: a full contract of the six kinds saved and
// read back equal, a new contract under an allocated number, a refused line
// rolling back the header and every line, a cancelled contract's section
// codes, a stale second save refused, two new contracts saved at once.
#include "app/module_routines.h"
#include "app/running_values.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_save.h"
#include "db/collected_charges.h"
#include "db/connection.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "settlement/settlement_figures.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/row_version_check.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

namespace fai010_save_write_test {

using namespace contracts::fai010;
using namespace fai010_test;

class Fai010SaveWriteTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        seed(db());
        app::Running().LoginEmpNo = kLoginEmp;
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
    }
    SavePlan planOf(db::Connection &c, const ShownContract &s) {
        const SaveCheck r = checkSave(c, s, kLoginEmp);
        EXPECT_TRUE(r.ready()) << r.message.toStdString();
        return r.plan;
    }
    QString fingerprint() {
        QString out;
        for (const char *t : {"FA010MS", "FA010HH", "FA011MS", "FA012MS", "FA013MS", "FA014MS", "FA011MH",
                              "FA012MH", "FA013MH", "FA014MH", "FA100MS", "BA040MS"})
            out += scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))) + QLatin1Char('/');
        return out + scalar(db(), QStringLiteral("SELECT SUM(ROW_VERSION) FROM FA010MS")) +
               scalar(db(), QStringLiteral("SELECT REMARKS FROM FA010MS WHERE EVENT_NO = '4126120001'"));
    }
    FixedClocks clocks;
};

// A shown contract as the lines and header a search shows, for comparing.
void expectSameContract(const ShownContract &a, const ShownContract &b, const QStringList &skipHeader) {
    for (auto it = a.header.cbegin(); it != a.header.cend(); ++it)
        if (!skipHeader.contains(it.key())) {
            EXPECT_EQ(b.value(it.key()), it.value()) << it.key().toStdString();
        }
    for (int k = 0; k < kLineKindCount; ++k) {
        for (int r = 0; r < a.lines[k].size(); ++r)
            EXPECT_EQ(b.lines[k].value(r).join(QLatin1Char('|')).toStdString(),
                      a.lines[k][r].join(QLatin1Char('|')).toStdString())
                << "kind " << k << " row " << r;
        EXPECT_EQ(b.lines[k].size(), a.lines[k].size()) << "kind " << k;
    }
    EXPECT_EQ(b.sectionRemarks, a.sectionRemarks);
    EXPECT_EQ(b.remarksInfo, a.remarksInfo);
    EXPECT_EQ(b.attachments, a.attachments);
}

} // namespace fai010_save_write_test

using namespace fai010_save_write_test;

TEST_P(Fai010SaveWriteTest, FullContractIsSavedAndReadBackEqual) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    ASSERT_EQ(s.attachments.size(), 2);
    for (int k = 0; k < kLineKindCount; ++k)
        ASSERT_FALSE(s.lines[k].isEmpty()) << k;
    s.header[QStringLiteral("REMARKS")] = QStringLiteral("  무대 추가  ");
    s.header[QStringLiteral("CUST_EMP_NAME")] = QStringLiteral("정부장");
    s.sectionRemarks[1] = QStringLiteral("티업 07:30 확정");
    s.header[QStringLiteral("GOLF_REMARKS")] = s.sectionRemarks[1];
    const qint64 before = contracts::ContractVersion(db(), kOpenEvent);

    const SaveResult r = writeContract(db(), planOf(db(), s));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("자료를 정상적으로 저장했습니다."));
    EXPECT_EQ(r.eventNo, kOpenEvent);
    EXPECT_GT(r.version, before);
    EXPECT_EQ(r.version, contracts::ContractVersion(db(), kOpenEvent));

    const ShownContract back = shownFromDatabase(db(), kOpenEvent);
    // The room line not in use goes out as cancelled.
    ShownContract expected = s;
    ASSERT_EQ(expected.lines[0][1][1], QStringLiteral("N"));
    expected.lines[0][1][col::RoomsRevise] = QStringLiteral("3");
    expectSameContract(expected, back,
                       {QStringLiteral("REMARKS"), QStringLiteral("CHANGE_DATE"), QStringLiteral("CONTRACT_TOT_AMT")});
    EXPECT_EQ(back.value(QStringLiteral("REMARKS")), QStringLiteral("무대 추가"));
    EXPECT_EQ(back.value(QStringLiteral("CHANGE_DATE")), QStringLiteral("20261215"));
    // The listed lines in use and the food line whose menu is gone.
    EXPECT_EQ(back.value(QStringLiteral("CONTRACT_TOT_AMT")), QString::number(5980000 + 10000));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT FILE_NAME FROM FA100MS WHERE EVENT_NO = '4126120001' AND KEY_SEQ = 2")),
              QStringLiteral("배치도.png"));
    // Never approved: no section codes; the room reservation number round trip.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COALESCE(HOTEL_REVISE, '') FROM FA010HH WHERE EVENT_NO = '4126120001'")),
              QString());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT RSV_NO FROM FA011MS WHERE EVENT_NO = '4126120001' AND KEY_SEQ = 2")),
              QStringLiteral("9912345678"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT U_EMP_NO FROM FA013MS WHERE EVENT_NO = '4126120001' AND FUNC_CODE = '3'")),
              kLoginEmp);

    // The next save of the same screen sends the version it got back.
    ShownContract again = back;
    again.header[QStringLiteral("REMARKS")] = QStringLiteral("두 번째");
    const SaveResult r2 = writeContract(db(), planOf(db(), again));
    ASSERT_TRUE(r2.ok) << r2.message.toStdString();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT REMARKS FROM FA010MS WHERE EVENT_NO = '4126120001'")),
              QStringLiteral("두 번째"));
}

TEST_P(Fai010SaveWriteTest, NewContractIsStoredUnderTheNumberMarkedForItAndFoundByIt) {
    // New showed 4126120005 (recorded and marked); the contract is a copy of the open one.
    contracts::RecordLastEventNo(db(), QStringLiteral("4126120005"));
    contracts::MarkEventInUse(db(), QStringLiteral("4126120005"), QStringLiteral("I"));
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    s.eventNo = QStringLiteral("4126120005");
    s.markedEventNo = s.eventNo;
    s.loadedVersion = 0;

    const SaveResult r = writeContract(db(), planOf(db(), s));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(r.eventNo, QStringLiteral("4126120005"));
    EXPECT_FALSE(r.renumbered);
    EXPECT_EQ(r.message, kSaveDoneMessage);
    const ShownContract back = shownFromDatabase(db(), r.eventNo);
    ShownContract expected = s;
    expected.lines[0][1][col::RoomsRevise] = QStringLiteral("3");
    expected.lines[1][0][18].clear();   // the golf sign-off belongs to the other contract
    expectSameContract(expected, back,
                       {QStringLiteral("EVENT_NO"), QStringLiteral("CHANGE_DATE"), QStringLiteral("CONTRACT_TOT_AMT"),
                        QStringLiteral("GUEST_TYPE"), QStringLiteral("PRE_ACCEPT_AMT")});
    EXPECT_EQ(back.value(QStringLiteral("GUEST_TYPE")), QStringLiteral("320"));   // the new event's own account
    EXPECT_EQ(back.value(QStringLiteral("PRE_ACCEPT_AMT")), QString());   // a deposit is taken by the payment save
    EXPECT_EQ(r.version, back.loadedVersion);
}

TEST_P(Fai010SaveWriteTest, ANewContractUnderANumberNotMarkedForItOrTakenGetsTheNextOnEitherProfile) {
    // The marks of the month: 4126120005 recorded and marked, nothing above it.
    contracts::RecordLastEventNo(db(), QStringLiteral("4126120005"));
    contracts::MarkEventInUse(db(), QStringLiteral("4126120005"), QStringLiteral("I"));
    const struct {
        const char *what;
        const contracts::ContractProfile *profile;
        const char *shown;
        const char *marked;
        bool storeMarkedFirst;   // another workstation stores the marked number first
    } cases[] = {
        {"mistyped number handed over, contract screen", &contracts::contractProfile(), "4126129999", "", false},
        {"mistyped number handed over, daily ski", &contracts::dailySkiProfile(), "4126129999", "", false},
        {"another number than the one marked", &contracts::dailySkiProfile(), "4126129999", "4126120005", false},
        {"the marked number stored meanwhile, contract screen", &contracts::contractProfile(), "4126120005",
         "4126120005", true},
        {"the marked number stored meanwhile, daily ski", &contracts::dailySkiProfile(), "4126120005", "4126120005",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storeMarkedFirst && !contracts::ContractStored(db(), QStringLiteral("4126120005"))) {
            ShownContract first = shownFromDatabase(db(), kOpenEvent);
            first.eventNo = first.markedEventNo = QStringLiteral("4126120005");
            first.loadedVersion = 0;
            ASSERT_EQ(writeContract(db(), planOf(db(), first)).eventNo, QStringLiteral("4126120005"));
        }
        const QString expected = app::NextEventNo(db());
        ShownContract s = shownFromDatabase(db(), kOpenEvent);
        s.profile = c.profile;
        s.eventNo = QString::fromLatin1(c.shown);
        s.markedEventNo = QString::fromLatin1(c.marked);
        s.loadedVersion = 0;
        s.loadedConfirmDate.clear();
        const SaveResult r = writeContract(db(), planOf(db(), s));
        ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
        EXPECT_EQ(r.eventNo, expected);
        EXPECT_TRUE(r.renumbered);
        EXPECT_EQ(r.message, QStringLiteral("자료를 정상적으로 저장했습니다.\r\n연회번호 %1 대신 %2 번으로 저장했습니다.")
                                 .arg(s.eventNo, expected));
        EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO = '4126129999'")),
                  QStringLiteral("0"));
    }
    // The month goes on numbering.
    EXPECT_EQ(app::NextEventNo(db()), QStringLiteral("4126120011"));
}

TEST_P(Fai010SaveWriteTest, RefusedLineRollsBackTheHeaderAndEveryLine) {
    const QString before = fingerprint();
    // Stored contract: the last line (seminar) is refused by its procedure.
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    s.header[QStringLiteral("REMARKS")] = QStringLiteral("바뀐 메모");
    s.attachments << QStringLiteral("새 첨부.pdf");
    s.lines[5][0][1] = QStringLiteral("X");   // no such use flag
    SaveResult r = writeContract(db(), planOf(db(), s));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("자료를 저장하지 못했습니다"));
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(fingerprint(), before);

    // New contract: nothing stored under its number either.
    s.eventNo = s.markedEventNo = QStringLiteral("4126120005");
    s.loadedVersion = 0;
    r = writeContract(db(), planOf(db(), s));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA010MS WHERE EVENT_NO LIKE '41261200%' AND EVENT_NO > '4126120004'")),
              QStringLiteral("0"));
    // The connection is usable afterwards.
    s.lines[5][0][1] = QStringLiteral("Y");
    r = writeContract(db(), planOf(db(), s));
    EXPECT_TRUE(r.ok) << r.detail.toStdString();
}

TEST_P(Fai010SaveWriteTest, CancelledContractSendsCancelledForEverySection) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    s.header[QStringLiteral("CANCEL_DATE")] = QStringLiteral("20261215");
    const SavePlan plan = planOf(db(), s);
    for (const QString &code : plan.sectionCodes)
        EXPECT_EQ(code, QStringLiteral("3"));
    const SaveResult r = writeContract(db(), plan);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT HOTEL_REVISE || GOLF_REVISE || FB_REVISE || ADDUPJANG_REVISE || "
                                          "SPORTS_REVISE || MARKETING_REVISE FROM FA010HH WHERE EVENT_NO = '4126120001'")),
              QStringLiteral("333333"));
}

TEST_P(Fai010SaveWriteTest, SecondSaveOfTheSameLoadedContractIsRefused) {
    auto other = database().openAnother();
    ShownContract mine = shownFromDatabase(db(), kOpenEvent);
    ShownContract theirs = shownFromDatabase(*other, kOpenEvent);
    mine.header[QStringLiteral("REMARKS")] = QStringLiteral("먼저 저장");
    theirs.header[QStringLiteral("REMARKS")] = QStringLiteral("나중 저장");
    theirs.lines[2][0][10] = QStringLiteral("99");

    ASSERT_TRUE(writeContract(db(), planOf(db(), mine)).ok);
    const SaveResult r = writeContract(*other, planOf(*other, theirs));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다"))) << r.message.toStdString();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT REMARKS FROM FA010MS WHERE EVENT_NO = '4126120001'")),
              QStringLiteral("먼저 저장"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT PERSON_CNT FROM FA013MS WHERE EVENT_NO = '4126120001' AND FUNC_CODE = '1' "
                                          "AND KEY_SEQ = 1")),
              QStringLiteral("40"));
}

TEST_P(Fai010SaveWriteTest, TwoNewContractsSavedAtOnceGetTwoNumbers) {
    const ShownContract base = shownFromDatabase(db(), kOpenEvent);
    std::latch start(2);
    SaveResult results[2];
    auto run = [&](int i) {
        db::Connection c;
        c.open(database().params());
        // Two screens that drew the same number at the same moment.
        ShownContract s = base;
        s.eventNo = s.markedEventNo = QStringLiteral("4126120005");
        s.loadedVersion = 0;
        const SaveCheck check = checkSave(c, s, kLoginEmp);
        start.arrive_and_wait();
        if (check.ready())
            results[i] = writeContract(c, check.plan);
        else
            results[i].message = check.message;
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    ASSERT_TRUE(results[0].ok) << results[0].message.toStdString() << results[0].detail.toStdString();
    ASSERT_TRUE(results[1].ok) << results[1].message.toStdString() << results[1].detail.toStdString();
    EXPECT_NE(results[0].eventNo, results[1].eventNo);
    // The first to save keeps the number; the other is told which it got.
    EXPECT_EQ(int(results[0].renumbered) + int(results[1].renumbered), 1);
    EXPECT_TRUE(results[0].eventNo == QLatin1String("4126120005") || results[1].eventNo == QLatin1String("4126120005"));
    for (const SaveResult &r : results)
        EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA012MS WHERE EVENT_NO = '%1'").arg(r.eventNo)),
                  QStringLiteral("1"));
}

// What other workstations write between this screen's load and its save:
// the header (the block cancel date, the deposit) and an outlet's answer to a
// line. Each raises the version, so the save that would write the loaded
// values back is refused and what the other wrote stays.
TEST_P(Fai010SaveWriteTest, AWriteByAnotherConnectionBetweenLoadAndSaveRefusesTheSave) {
    struct Case {
        const char *what;
        const char *procedure;
        QList<QPair<const char *, QString>> params;
        const char *check;   // SQL of the value the other wrote
        const char *written;
    } cases[] = {
        {"block cancel date", "PR_FA010MS_01", {{"ABLOCK_CANCELDATE", "20261201"}},
         "SELECT BLOCK_CANCELDATE FROM FA010MS WHERE EVENT_NO = '4126120001'", "20261201"},
        {"deposit", "PR_FA010MS_01", {{"APRE_ACCEPT_AMT", "700000"}},
         "SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '4126120001'", "700000"},
        {"outlet answer", "PR_FA013MS_01",
         {{"AKEY_SEQ", "1"}, {"AFUNC_CODE", "1"}, {"ACONFIRM", "2"}},
         "SELECT CONFIRM FROM FA013MS WHERE EVENT_NO = '4126120001' AND FUNC_CODE = '1' AND KEY_SEQ = 1", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShownContract mine = shownFromDatabase(db(), kOpenEvent);
        mine.header[QStringLiteral("REMARKS")] = QStringLiteral("내 저장");
        const SavePlan plan = planOf(db(), mine);

        auto other = database().openAnother();
        test_support::ExpectRaisesContractVersion(*other, kOpenEvent, [&] {
            db::Transaction t(*other, true);
            db::StoredProc p(*other, QString::fromLatin1(c.procedure));
            p.setParam(QStringLiteral("AEVENT_NO"), kOpenEvent);
            if (QLatin1String(c.procedure) == QLatin1String("PR_FA010MS_01"))
                p.setParam(QStringLiteral("AROW_VERSION"), QString::number(contracts::ContractVersion(*other, kOpenEvent)));
            for (const auto &kv : c.params)
                p.setParam(QString::fromLatin1(kv.first), kv.second);
            p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("20990001"));
            p.exec();
            t.commit();
        });

        const SaveResult r = writeContract(db(), plan);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("다른 사용자가 이 연회계약을 먼저 변경했습니다")))
            << r.message.toStdString();
        EXPECT_EQ(scalar(db(), QString::fromLatin1(c.check)), QString::fromLatin1(c.written));
        EXPECT_NE(scalar(db(), QStringLiteral("SELECT REMARKS FROM FA010MS WHERE EVENT_NO = '4126120001'")),
                  QStringLiteral("내 저장"));
    }
}

// A save raises the version once, however many lines it writes, and never
// sends the deposit: the payment save owns it.
TEST_P(Fai010SaveWriteTest, ASaveRaisesTheVersionOnceAndLeavesTheDeposit) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    const QString deposit = scalar(db(), QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '4126120001'"));
    s.header[QStringLiteral("PRE_ACCEPT_AMT")] = QStringLiteral("123");
    const qint64 before = s.loadedVersion;
    const SaveResult r = writeContract(db(), planOf(db(), s));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(r.version, before + 1);
    EXPECT_EQ(contracts::ContractVersion(db(), kOpenEvent), before + 1);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT PRE_ACCEPT_AMT FROM FA010MS WHERE EVENT_NO = '4126120001'")), deposit);

    ShownContract fresh = s;
    fresh.eventNo = QStringLiteral("4126120005");
    fresh.loadedVersion = 0;
    const SaveResult n = writeContract(db(), planOf(db(), fresh));
    ASSERT_TRUE(n.ok) << n.message.toStdString() << n.detail.toStdString();
    EXPECT_EQ(n.version, 1);
}

// The stored total is the sum of every line in use stored for the event,
// the ones the screen does not list (their masters are missing) included.
TEST_P(Fai010SaveWriteTest, TheStoredTotalCountsEveryStoredLineInUse) {
    ASSERT_NO_THROW(db().execute(QStringLiteral(
        "UPDATE FA011MS SET SALE_AMT_TOT = 777000 WHERE EVENT_NO = '4126120001' AND KEY_SEQ = 3")));
    ASSERT_NO_THROW(db().execute(QStringLiteral(
        "UPDATE FA014MS SET SALE_AMT = 50000 WHERE EVENT_NO = '4126120001' AND KEY_SEQ = 2")));
    const ShownContract s = shownFromDatabase(db(), kOpenEvent);
    const SavePlan plan = planOf(db(), s);
    const SaveResult r = writeContract(db(), plan);
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    const QString stored = scalar(db(), QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(SALE_AMT_TOT), 0) FROM FA011MS WHERE EVENT_NO = '4126120001' AND STATUS_CODE = 'Y') + "
        "(SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA014MS WHERE EVENT_NO = '4126120001' AND STATUS_CODE = 'Y') + "
        "(SELECT COALESCE(SUM(SALE_AMT * PERSON_CNT), 0) FROM FA013MS WHERE EVENT_NO = '4126120001' AND STATUS_CODE = 'Y') + "
        "(SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA012MS WHERE EVENT_NO = '4126120001' AND STATUS_CODE = 'Y') FROM DUAL"));
    EXPECT_EQ(stored, QString::number(plan.contractTotal + 777000 + 50000 + 10000));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT CONTRACT_TOT_AMT FROM FA010MS WHERE EVENT_NO = '4126120001'")), stored);
    EXPECT_EQ(QString::number(r.contractTotal), stored);
    EXPECT_EQ(r.remainingAmount, r.contractTotal - 1000000);
}

// A line stored as not used and set back in use is stored in use with the
// changed code, waiting for the outlet again.
TEST_P(Fai010SaveWriteTest, AReinstatedLineIsStoredChanged) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    ASSERT_EQ(s.lines[0][1][col::Use], QStringLiteral("N"));
    ASSERT_TRUE(writeContract(db(), planOf(db(), s)).ok);
    const QString room2 = QStringLiteral(
        "SELECT STATUS_CODE || REVISE || CONFIRM FROM FA011MS WHERE EVENT_NO = '4126120001' AND KEY_SEQ = 2");
    EXPECT_EQ(scalar(db(), room2), QStringLiteral("N33"));

    ShownContract again = shownFromDatabase(db(), kOpenEvent);
    ASSERT_EQ(again.lines[0][1][col::RoomsRevise], QStringLiteral("3"));
    again.lines[0][1][col::Use] = QStringLiteral("Y");
    const SaveResult r = writeContract(db(), planOf(db(), again));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(scalar(db(), room2), QStringLiteral("Y23"));
}


// ============================================================== a cancel and a charge

namespace fai010_save_write_test {

// A charge of 100,000 to the group at the leased outlet 4001 on another
// workstation (the sale line and its payment 150 in one transaction, as the
// outlet sales entry saves them). What it told.
QString chargeAtTheOutlet(db::Connection &c) {
    try {
        db::Transaction t(c, true);
        const auto call = [&](const char *proc, const std::vector<std::pair<const char *, QString>> &values) {
            db::StoredProc p(c, QString::fromLatin1(proc));
            for (const auto &[name, value] : values)
                p.setParam(QString::fromLatin1(name), value);
            p.exec();
        };
        const std::vector<std::pair<const char *, QString>> bill = {
            {"AEVENT_NO", kOpenEvent}, {"ASALE_DATE", "20261215"}, {"AUPJANG_CODE", "4001"}, {"APOS_NO", "01"},
            {"ABILL_NO", "700"},       {"ASALE_YN", "Y"},          {"AMEMBER_NO", "4000000001"},
            {"AU_EMP_NO", "2024009"},  {"AU_IP", "10.1.2.9"},      {"ASTATUS", "I"}};
        std::vector<std::pair<const char *, QString>> line = bill;
        line.insert(line.end(), {{"ABILL_SEQ", "1"}, {"AMENU_GUBUN_CODE", "00"}, {"AMENU_CODE", "K01"},
                                 {"AUNIT_AMT", "100000"}, {"ASALE_QTY", "1"}, {"ADC_RATE", "0"}, {"ADC_AMT", "0"},
                                 {"ANET_AMT", "0"}, {"AVAT_AMT", "0"}, {"ASALE_AMT", "100000"}});
        call("PR_FC010MS_01", line);
        std::vector<std::pair<const char *, QString>> pay = bill;
        pay.insert(pay.end(), {{"APAY_CODE", "150"}, {"APAY_GUBUN", "0"}, {"ASALE_AMT", "100000"}});
        call("PR_FC010MS_02", pay);
        t.commit();
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    }
}

// The contract as the cancelling screen loaded it, cancelled as "계약취소"
// prepares it; the save of it. What it told.
ShownContract cancelledAsShown(db::Connection &c) {
    ShownContract s = shownFromDatabase(c, kOpenEvent);
    s.header[QStringLiteral("CANCEL_DATE")] = QStringLiteral("20261215");
    s.header[QStringLiteral("CONFIRM_DATE")] = QString();
    return s;
}
QString saveTheCancel(db::Connection &c, const ShownContract &shown) {
    const SaveCheck check = checkSave(c, shown, kLoginEmp);
    if (!check.ready())
        return QStringLiteral("not ready: ") + check.message;
    const SaveResult r = writeContract(c, check.plan);
    return r.ok ? QString() : r.message;
}

} // namespace fai010_save_write_test

// No money the group owes is stranded by a cancel: a charge to the group
// taken after the cancelling screen loaded the contract (stale), or at the
// same moment (simultaneous), lands first and the cancel is then refused
// naming it and what to do, or the cancel lands first and the charge is
// refused as one onto a cancelled banquet; never both. Read under the
// event's lock in each save's own transaction.
TEST_P(Fai010SaveWriteTest, ACancelAndAChargeToTheGroupNeverBothLand) {
    ASSERT_EQ(settlement::settlementFigures(db(), kOpenEvent).remain, 0);
    const QString owedTold = db::cancelOwedText(kOpenEvent, 100000);
    ASSERT_EQ(owedTold, QStringLiteral("결재잔액 100,000원이 남아 있어 계약을 취소할 수 없습니다: 4126120001\r\n"
                                       "먼저 연회정산에서 결재잔액을 받거나, 매출조정으로 매출을 다른 연회로 옮기십시오."));
    const QString cancelledTold = QStringLiteral("취소된 연회입니다: 4126120001");
    const QString stored = QStringLiteral(
        "SELECT CASE WHEN COALESCE(CANCEL_DATE, '') = '' THEN 'open' ELSE 'cancelled' END || '/' || "
        "(SELECT COUNT(*) FROM FA050MS WHERE EVENT_NO = '4126120001' AND PAY_CODE = '150') || '/' || "
        "(SELECT COUNT(*) FROM FA040MS WHERE EVENT_NO = '4126120001') FROM FA010MS WHERE EVENT_NO = '4126120001'");
    const QString before = scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126120001'"));
    const auto reset = [&] {
        exec(db(), QStringLiteral("DELETE FROM FA050MS"));
        exec(db(), QStringLiteral("DELETE FROM FA040MS"));
        exec(db(), QStringLiteral("DELETE FROM IA010MS"));
        exec(db(), QStringLiteral("UPDATE FA010MS SET CANCEL_DATE = NULL, ROW_VERSION = %1 WHERE EVENT_NO = '4126120001'")
                       .arg(before));
    };
    {
        SCOPED_TRACE("stale: charged after the cancelling screen loaded");
        auto cancelling = database().openAnother();
        auto outlet = database().openAnother();
        const ShownContract shown = cancelledAsShown(*cancelling);
        EXPECT_EQ(chargeAtTheOutlet(*outlet), QString());
        EXPECT_EQ(saveTheCancel(*cancelling, shown), owedTold);
        EXPECT_EQ(scalar(db(), stored), QStringLiteral("open/1/1"));
    }
    reset();
    {
        SCOPED_TRACE("stale: cancelled after the outlet's screen showed the banquet");
        auto cancelling = database().openAnother();
        auto outlet = database().openAnother();
        EXPECT_EQ(saveTheCancel(*cancelling, cancelledAsShown(*cancelling)), QString());
        EXPECT_EQ(chargeAtTheOutlet(*outlet), cancelledTold);
        EXPECT_EQ(scalar(db(), stored), QStringLiteral("cancelled/0/0"));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        reset();
        std::latch start(2);
        QString told[2];
        auto run = [&](int i) {
            db::Connection c;
            c.open(database().params());
            const ShownContract shown = cancelledAsShown(c);
            start.arrive_and_wait();
            told[i] = i == 0 ? saveTheCancel(c, shown) : chargeAtTheOutlet(c);
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        if (told[0].isEmpty()) {
            EXPECT_EQ(told[1], cancelledTold);
            EXPECT_EQ(scalar(db(), stored), QStringLiteral("cancelled/0/0"));
        } else {
            EXPECT_EQ(told[0], owedTold);
            EXPECT_EQ(told[1], QString());
            EXPECT_EQ(scalar(db(), stored), QStringLiteral("open/1/1"));
        }
    }
}

// The header's procedure refuses such a cancel on its own, whoever calls it:
// under the event's lock, from the stored charges, in the screen's words; the
// contract stays open at its version. Once the counter has collected it, the
// same call cancels.
TEST_P(Fai010SaveWriteTest, TheHeadersProcedureRefusesACancelWhileTheGroupOwes) {
    ASSERT_EQ(chargeAtTheOutlet(db()), QString());
    const QString version = scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126120001'"));
    const auto cancel = [&] {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FA010MS_01"));
        p.setParam(QStringLiteral("AEVENT_NO"), kOpenEvent);
        p.setParam(QStringLiteral("AROW_VERSION"), scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS "
                                                                                "WHERE EVENT_NO = '4126120001'")));
        p.setParam(QStringLiteral("ACANCEL_DATE"), QStringLiteral("20261215"));
        p.setParam(QStringLiteral("AU_EMP_NO"), kLoginEmp);
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.exec();
        const QString told = p.outputText(QStringLiteral("OUT_MESSAGE"));
        if (told.isEmpty())
            t.commit();
        return told;
    };
    const QString state = QStringLiteral("SELECT COALESCE(CANCEL_DATE, 'open') || '/' || ROW_VERSION FROM FA010MS "
                                         "WHERE EVENT_NO = '4126120001'");
    EXPECT_EQ(cancel(), db::cancelOwedText(kOpenEvent, 100000));
    EXPECT_EQ(scalar(db(), state), QStringLiteral("open/") + version);
    // Collected at the counter: 100,000 settled in cash at 6001.
    exec(db(), QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, EVENT_NO, "
                              "MEMBER_NO, SALE_YN, PAY_GUBUN, SALE_AMT) VALUES "
                              "('20261215', '6001', '01', 900, '110', 1, '4126120001', '4000000001', 'Y', '0', 100000)"));
    EXPECT_EQ(cancel(), QString());
    EXPECT_EQ(scalar(db(), state), QStringLiteral("20261215/") + QString::number(version.toLongLong() + 1));
}

PILO_DB_TEST_SUITE(Fai010SaveWriteTest);
