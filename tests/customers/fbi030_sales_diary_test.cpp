// The sales activity diary on both engines: its procedure (numbers per staff
// member and date drawn at the save, codes of their class offered to the
// diary, times of a day, refusals that write nothing).
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "tests/customers/customers_fixture.h"

#include <gtest/gtest.h>

namespace fbi030_test {

using namespace customers_test;

const QString kStaff = QStringLiteral("202400100");
const QString kOther = QStringLiteral("202400200");
const QString kDay = QStringLiteral("20261120");   // no demo entries

// One diary entry as the screen sends it.
struct Entry {
    QString time = QStringLiteral("0930");
    QString upmu = QStringLiteral("1");
    QString contents = QStringLiteral("2");
    QString way = QStringLiteral("3");
    QString company = QStringLiteral("한빛전자");
    QString guest = QStringLiteral("김부장");
    QString tel = QStringLiteral("02-555-1200");
    QString consult = QStringLiteral("워크숍 문의");
    QString report = QStringLiteral("Y");
};

class DiaryProcedureTest : public CustomersTest {
protected:
    // Returns the number the procedure gave back.
    QString call(db::Connection &c, const QString &status, const QString &emp, const QString &day, const QString &seq,
                 const Entry &e = {}) {
        db::StoredProc p(c, QStringLiteral("PR_FBI030MS_01"));
        p.setParam(QStringLiteral("AEMP_NO"), emp).setParam(QStringLiteral("ASALE_DATE"), day);
        p.setParam(QStringLiteral("ASALE_TIME"), e.time).setParam(QStringLiteral("AUPMU_GUBUN"), e.upmu);
        p.setParam(QStringLiteral("ACONTENTS_GUBUN"), e.contents).setParam(QStringLiteral("ACONSULT_WAY"), e.way);
        p.setParam(QStringLiteral("ACOMPANY_NAME"), e.company).setParam(QStringLiteral("AGUEST_NAME"), e.guest);
        p.setParam(QStringLiteral("AGUEST_TEL"), e.tel).setParam(QStringLiteral("ACONSULT_CONTENTS"), e.consult);
        p.setParam(QStringLiteral("AREPORT_GUBUN"), e.report).setParam(QStringLiteral("AKEY_SEQ"), seq);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001")).setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.setParam(QStringLiteral("AEDITSTATUS"), status);
        p.exec();
        return p.outputText(QStringLiteral("AKEY_SEQ"));
    }
    QString call(const QString &status, const QString &emp, const QString &day, const QString &seq, const Entry &e = {}) {
        return call(db(), status, emp, day, seq, e);
    }
    QStringList entries(const QString &day = kDay) {
        return rowsOf(db(), QStringLiteral("SELECT EMP_NO, KEY_SEQ, SALE_TIME, UPMU_GUBUN, COMPANY_NAME, REPORT_GUBUN, "
                                           "U_EMP_NO FROM FB030MS WHERE SALE_DATE = '%1' ORDER BY EMP_NO, KEY_SEQ")
                                .arg(day));
    }
};

TEST_P(DiaryProcedureTest, NewEntriesAreNumberedPerStaffAndDateChangedInPlaceAndRemoved) {
    EXPECT_EQ(call("2", kStaff, kDay, QString()), "1");
    EXPECT_EQ(call("2", kStaff, kDay, QStringLiteral("0")), "2");
    EXPECT_EQ(call("2", kOther, kDay, QString()), "1") << "numbered per staff member";
    EXPECT_EQ(call("2", kStaff, QStringLiteral("20261121"), QString()), "1") << "and per date";
    EXPECT_EQ(entries(), (QStringList{"202400100|1|0930|1|한빛전자|Y|2024001", "202400100|2|0930|1|한빛전자|Y|2024001",
                                      "202400200|1|0930|1|한빛전자|Y|2024001"}));
    Entry changed;
    changed.time = QStringLiteral("2359");
    changed.upmu = QStringLiteral("2");
    changed.company = QStringLiteral("가람건설");
    changed.report = QStringLiteral("N");
    call("1", kStaff, kDay, QStringLiteral("2"), changed);
    call("3", kStaff, kDay, QStringLiteral("1"));
    EXPECT_EQ(entries(), (QStringList{"202400100|2|2359|2|가람건설|N|2024001", "202400200|1|0930|1|한빛전자|Y|2024001"}));

    // Empty codes, time and mark stay empty; the entry is still numbered.
    Entry bare;
    bare.time = bare.upmu = bare.contents = bare.way = bare.report = QString();
    EXPECT_EQ(call("2", kStaff, kDay, QString(), bare), "3");
    EXPECT_EQ(value("SELECT COALESCE(SALE_TIME, '-') || COALESCE(UPMU_GUBUN, '-') || COALESCE(REPORT_GUBUN, '-') "
                    "FROM FB030MS WHERE EMP_NO = '202400100' AND SALE_DATE = '20261120' AND KEY_SEQ = '3'"),
              "---");

    // A second workstation's entry takes the next number; ten entries
    // number past nine as numbers, not texts.
    auto other = database().openAnother();
    EXPECT_EQ(call(*other, "2", kStaff, kDay, QString()), "4");
    for (int i = 5; i <= 11; ++i)
        EXPECT_EQ(call("2", kStaff, kDay, QString()), QString::number(i));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT KEY_SEQ) FROM FB030MS WHERE EMP_NO = '202400100' AND SALE_DATE = '20261120'"),
              "10");
}

TEST_P(DiaryProcedureTest, WrongEntriesAreRefusedWithTheirMessageAndWriteNothing) {
    call("2", kStaff, kDay, QString());
    const QStringList before = entries();
    struct Case {
        const char *name;
        const char *status, *emp, *day, *seq;
        Entry entry;
        const char *message;   // "" when the message is not checked
    };
    const auto with = [](auto change) {
        Entry e;
        change(e);
        return e;
    };
    const Case cases[] = {
        {"a work group not offered to the diary", "2", "202400100", "20261120", "", with([](Entry &e) { e.upmu = "9"; }),
         "업무구분을 확인하세요."},
        {"a work group of no class", "1", "202400100", "20261120", "1", with([](Entry &e) { e.upmu = "7"; }),
         "업무구분을 확인하세요."},
        {"a contents group of no class", "2", "202400100", "20261120", "", with([](Entry &e) { e.contents = "8"; }),
         "내용구분을 확인하세요."},
        {"a consult way of no class", "2", "202400100", "20261120", "", with([](Entry &e) { e.way = "6"; }),
         "상담방법을 확인하세요."},
        {"hour 24", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "2400"; }), "시간을 확인하세요."},
        {"minute 60", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "1260"; }), "시간을 확인하세요."},
        {"three digits", "2", "202400100", "20261120", "", with([](Entry &e) { e.time = "930"; }), "시간을 확인하세요."},
        {"a mark neither Y nor N", "2", "202400100", "20261120", "", with([](Entry &e) { e.report = "X"; }), ""},
        {"a company name too long", "2", "202400100", "20261120", "",
         with([](Entry &e) { e.company = QString(31, QChar(0xAC00)); }), ""},
        {"no staff", "2", "", "20261120", "", Entry{}, ""},
        {"no date", "2", "202400100", "", "", Entry{}, ""},
        {"a date that is none", "2", "202400100", "20261131", "", Entry{}, ""},
        {"a change without number", "1", "202400100", "20261120", "", Entry{}, ""},
        {"a change of an entry not stored", "1", "202400100", "20261120", "7", Entry{}, ""},
        {"a number that is no number", "1", "202400100", "20261120", "1a", Entry{}, ""},
        {"an unknown state", "4", "202400100", "20261120", "1", Entry{}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            call(QString::fromLatin1(c.status), QString::fromLatin1(c.emp), QString::fromLatin1(c.day),
                 QString::fromLatin1(c.seq), c.entry);
            ADD_FAILURE() << "not refused";
        } catch (const db::DbError &e) {
            if (*c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
        }
        EXPECT_EQ(entries(), before);
    }
}

PILO_DB_TEST_SUITE(DiaryProcedureTest);

} // namespace fbi030_test
