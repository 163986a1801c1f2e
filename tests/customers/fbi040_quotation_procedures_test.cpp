// The quotation procedures: numbers drawn per database month under the lock,
// the line total computed by the database, the copy and the delete, and the
// refusals that leave nothing written.
#include "customers_fixture.h"

#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "schema/protect.h"

#include <functional>
#include <latch>
#include <thread>

namespace fbi040_proc_test {

using customers_test::CustomersTest;

// Fixture that drives the quotation stored procedures the way a screen would. Each helper opens a
// transaction, fills the parameters, executes and commits, so every test reads back committed rows
// through value, rows and counts.
class QuotationProcs : public CustomersTest {
protected:
    // Defaults for a valid header: a three-day event in March 2027, and a reference date in the
    // database's month of December 2026. Tests override only the field they are about.
    struct Header {
        QString from = QStringLiteral("20270301");
        QString to = QStringLiteral("20270303");
        QString standard = QStringLiteral("20261215");
        QString emp = QStringLiteral("1010001000");
    };
    // A new header through the procedure, in a transaction of its own;
    // its number.
    QString addHeader(const Header &h) { return addHeaderOn(db(), h); }
    // Static and taking a connection so that threads can use it on connections of their own. The
    // number comes back in the VQUOTATION_NO output after commit; on a refusal exec throws before
    // commit.
    static QString addHeaderOn(db::Connection &c, const Header &h) {
        db::Transaction t(c, true);
        db::StoredProc p(c, QStringLiteral("PR_FBI040MS_01"));
        fillHeader(p, h);
        p.exec();
        t.commit();
        return p.outputText(QStringLiteral("VQUOTATION_NO"));
    }
    // Edit status 2 makes a new header; the tests below use 1 to change, 3 to delete and 4 to
    // copy. Fixed contact values let the contact-storage and copy checks compare against known
    // text.
    static void fillHeader(db::StoredProc &p, const Header &h) {
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
        p.setParam(QStringLiteral("aEMP_NO"), h.emp);
        p.setParam(QStringLiteral("ACOMPANY_NAME"), QStringLiteral("똠방상사"));
        p.setParam(QStringLiteral("AEVENT_NAME"), QStringLiteral("봄 워크숍"));
        p.setParam(QStringLiteral("ASALE_DATE_FROM"), h.from);
        p.setParam(QStringLiteral("ASALE_DATE_TO"), h.to);
        p.setParam(QStringLiteral("ASALE_INWON"), QStringLiteral("30"));
        p.setParam(QStringLiteral("AHANDPHONE"), QStringLiteral("010-1234-5678"));
        p.setParam(QStringLiteral("AGUEST_TEL"), QStringLiteral("02-123-4567"));
        p.setParam(QStringLiteral("AGUEST_EMAIL"), QStringLiteral("guest@example.com"));
        p.setParam(QStringLiteral("ACONFIRM_YN"), QStringLiteral("N"));
        p.setParam(QStringLiteral("ASTANDARD_DATE"), h.standard);
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10100010"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
    }
    // An empty seq on a new line lets the database assign the next line number. Empty quantity,
    // nights and price are left to each test to set.
    struct Line {
        QString kind = QStringLiteral("1");
        QString date = QStringLiteral("20270301");
        QString qty = {}, nights = {}, price = {};
        QString status = QStringLiteral("2");
        QString seq = {};
    };
    // ATOT_AMT is sent as 1 so that any total the database stores other than quantity x nights x
    // price shows up in the expectations: 10 x 2 x 50000 stores 1000000, not 1.
    static void fillLine(db::StoredProc &p, const QString &no, const Line &l) {
        p.setParam(QStringLiteral("AEDITSTATUS"), l.status);
        p.setParam(QStringLiteral("aQUOTATION_NO"), no);
        p.setParam(QStringLiteral("ASEQ_NO"), l.seq);
        p.setParam(QStringLiteral("AUPJANG_GUBUN"), l.kind);
        p.setParam(QStringLiteral("ASALE_DATE"), l.date);
        p.setParam(QStringLiteral("AMENU_GUBUN"), QStringLiteral("RM DLX"));
        p.setParam(QStringLiteral("ASALE_INWON"), l.qty);
        p.setParam(QStringLiteral("ANIGHTS"), l.nights);
        p.setParam(QStringLiteral("ABASIC_AMT"), QStringLiteral("0"));
        p.setParam(QStringLiteral("ADANGA_AMT"), l.price);
        p.setParam(QStringLiteral("ATOT_AMT"), QStringLiteral("1"));   // never taken as sent
    }
    // Uses the same edit status field as the header, so status 3 with a seq deletes a line through
    // this helper too.
    void addLine(const QString &no, const Line &l) {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FBI040DT_01"));
        fillLine(p, no, l);
        p.exec();
        t.commit();
    }
    QStringList rows(const QString &sql) { return customers_test::rowsOf(db(), sql); }
    // Header and line counts joined as "headers/lines" in one string, so a single comparison shows
    // that a refused call wrote to neither table.
    QString counts() {
        return value("SELECT (SELECT COUNT(*) FROM FB040MS) || '/' || (SELECT COUNT(*) FROM FB040DT) FROM DUAL");
    }
};

TEST_P(QuotationProcs, NewHeadersAreNumberedInTheDatabasesMonthAndStoreContactsProtected) {
    // The demo holds 2026120001 .. 2026120005; the database's date is 2026-12-15.
    const QString first = addHeader({});
    // The five demo numbers for 202612 are taken, so the first new number is the sixth.
    EXPECT_EQ(first, "2026120006");
    // The workstation's clock does not name the month; the database's does.
    platform::FixedClock workstation{QDateTime(QDate(2027, 1, 3), QTime(9, 0))};
    platform::Clock::install(&workstation);
    EXPECT_EQ(addHeader({}), "2026120007");
    // The fixture clock is restored before the database clock changes, so the next number reflects
    // only the database clock.
    platform::Clock::install(&clock);
    platform::FixedClock nextMonth{QDateTime(QDate(2027, 1, 2), QTime(9, 0))};
    db::dialect::installDatabaseClock(&nextMonth);
    // A new database month starts its own sequence at 0001.
    EXPECT_EQ(addHeader({}), "2027010001");
    // Restored so the later inserts and the refusal run in December again.
    db::dialect::installDatabaseClock(&clock);

    // Phone and e-mail are stored in protected form rather than as sent.
    EXPECT_TRUE(schema::isProtected(value("SELECT HANDPHONE FROM FB040MS WHERE QUOTATION_NO = '2026120006'")));
    EXPECT_TRUE(schema::isProtected(value("SELECT GUEST_EMAIL FROM FB040MS WHERE QUOTATION_NO = '2026120006'")));
    // The stored telephone, read through FN_ZA010MS_04, equals the value sent; the staff number,
    // reference date and head count are stored as sent.
    EXPECT_EQ(value("SELECT FN_ZA010MS_04(GUEST_TEL) || ' ' || EMP_NO || ' ' || STANDARD_DATE || ' ' || SALE_INWON "
                    "FROM FB040MS WHERE QUOTATION_NO = '2026120006'"),
              "02-123-4567 1010001000 20261215 30");

    // The month's last number taken: the next save is refused, nothing written.
    db().execute(QStringLiteral("INSERT INTO FB040MS (QUOTATION_NO, EMP_NO) VALUES ('2026129999', '1010001000')"));
    // 9999 is now taken for December, so there is no next number; the counts before and after show
    // the refused save left no header behind.
    const QString before = counts();
    EXPECT_THROW(addHeader({}), db::DbError);
    EXPECT_EQ(counts(), before);
}

TEST_P(QuotationProcs, TwoWorkstationsSavingNewHeadersAtOnceGetTwoNumbers) {
    // Each thread opens its connection first and waits here, so both saves reach the procedure
    // together and must be told apart by the numbering lock.
    std::latch start(2);
    QString numbers[2], failures[2];
    // Exceptions are kept as text, because gtest assertions belong on the main thread; an empty
    // string means that thread succeeded.
    auto run = [&](int i) {
        try {
            db::Connection c;
            c.open(database().params());
            start.arrive_and_wait();
            numbers[i] = addHeaderOn(c, {});
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    // Either thread may get either number, so the two are sorted before the comparison; two equal
    // numbers or a gap would fail it.
    QStringList got{numbers[0], numbers[1]};
    got.sort();
    EXPECT_EQ(got, (QStringList{"2026120006", "2026120007"}));
}

TEST_P(QuotationProcs, LinesAreNumberedPerQuotationAndTotalledByTheDatabase) {
    const QString no = addHeader({});
    // 10 x 2 x 50000 = 1000000.
    addLine(no, {.qty = "10", .nights = "2", .price = "50000"});
    // Empty nights counts as one: 10 x 50000 = 500000. The date is the header's last event day,
    // the latest a line may take.
    addLine(no, {.kind = "3", .date = "20270303", .qty = "10", .nights = "", .price = "50000"});
    // Zero nights also counts as one: 4 x 190000 = 760000. The lines get 1, 2 and 3 in the order
    // saved.
    addLine(no, {.kind = "2", .qty = "4", .nights = "0", .price = "190000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT SEQ_NO, UPJANG_GUBUN, TOT_AMT FROM FB040DT WHERE QUOTATION_NO = '%1' "
                                    "ORDER BY SEQ_NO")
                         .arg(no)),
              (QStringList{"1|1|1000000", "2|3|500000", "3|2|760000"}));
    // Another quotation numbers its lines from 1.
    const QString other = addHeader({});
    // Line numbers are counted per quotation, so this line gets 1 although the other quotation
    // already has three lines.
    addLine(other, {.qty = "1", .price = "1"});
    EXPECT_EQ(value(QStringLiteral("SELECT SEQ_NO FROM FB040DT WHERE QUOTATION_NO = '%1'").arg(other)), "1");

    // A change recomputes the total from what it sends and what is stored.
    {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FBI040DT_01"));
        // Only the key and the new nights are sent. Quantity 10 and price 50000 come from the
        // stored row: 10 x 3 x 50000 = 1500000.
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
        p.setParam(QStringLiteral("aQUOTATION_NO"), no);
        p.setParam(QStringLiteral("ASEQ_NO"), QStringLiteral("1"));
        p.setParam(QStringLiteral("ANIGHTS"), QStringLiteral("3"));
        p.exec();
        t.commit();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT TOT_AMT FROM FB040DT WHERE QUOTATION_NO = '%1' AND SEQ_NO = 1").arg(no)),
              "1500000");
    // Deleting a line removes that line only.
    addLine(no, {.status = "3", .seq = "2"});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM FB040DT WHERE QUOTATION_NO = '%1'").arg(no)), "2");
}

TEST_P(QuotationProcs, RefusalsWriteNothing) {
    const QString no = addHeader({});
    // This line falls on 20270301, the header's first day; the period case below depends on it.
    addLine(no, {.qty = "1", .price = "100"});
    const QString before = counts();
    // One refusal per entry: a description for the trace, the fill, the procedure and the leading
    // text of the error expected.
    struct Case {
        const char *what;
        std::function<void(db::StoredProc &)> fill;
        const char *proc;
        QString message;   // the start of the refusal
    };
    const Case cases[] = {
        {"not a date", [](db::StoredProc &p) { fillHeader(p, {.from = "20241399"}); }, "PR_FBI040MS_01",
         "ASALE_DATE_FROM 의 일자가 잘못되었습니다: 20241399"},
        {"to before from", [](db::StoredProc &p) { fillHeader(p, {.from = "20270305", .to = "20270301"}); },
         "PR_FBI040MS_01", "시작일자가 종료일자보다 늦습니다."},
        {"no reference date", [](db::StoredProc &p) { fillHeader(p, {.standard = ""}); }, "PR_FBI040MS_01",
         "ASTANDARD_DATE 의 값이 없습니다."},
        {"a head count that is no number",
         [](db::StoredProc &p) {
             fillHeader(p, {});
             p.setParam(QStringLiteral("ASALE_INWON"), QStringLiteral("3O"));
         },
         "PR_FBI040MS_01", "ASALE_INWON 의 값이 숫자가 아닙니다: 3O"},
        {"a period that leaves a line outside",
         [&](db::StoredProc &p) {
             p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
             p.setParam(QStringLiteral("AQUOTATION_NO"), no);
             p.setParam(QStringLiteral("ASALE_DATE_FROM"), QStringLiteral("20270302"));
         },
         "PR_FBI040MS_01", "행사기간을 벗어나는 견적 세부내용이 있습니다."},
        {"a line a day after the event", [&](db::StoredProc &p) { fillLine(p, no, {.date = "20270304", .qty = "1", .price = "1"}); },
         "PR_FBI040DT_01", "행사예정일자를 벗어나는 일자입니다."},
        {"a line of an unsaved header", [](db::StoredProc &p) { fillLine(p, "2026120999", {.qty = "1", .price = "1"}); },
         "PR_FBI040DT_01", "견적서가 없습니다: 2026120999"},
        {"a line of no header number", [](db::StoredProc &p) { fillLine(p, "", {.qty = "1", .price = "1"}); },
         "PR_FBI040DT_01", "AQUOTATION_NO 의 값이 없습니다."},
        {"an outlet kind that is no code", [&](db::StoredProc &p) { fillLine(p, no, {.kind = "9", .qty = "1", .price = "1"}); },
         "PR_FBI040DT_01", "업장구분을 확인하세요: 9"},
        {"a unit price that is no number", [&](db::StoredProc &p) { fillLine(p, no, {.qty = "1", .price = "5만"}); },
         "PR_FBI040DT_01", "ADANGA_AMT 의 값이 숫자가 아닙니다: 5만"},
        {"a negative quantity", [&](db::StoredProc &p) { fillLine(p, no, {.qty = "-1", .price = "5"}); },
         "PR_FBI040DT_01", "ASALE_INWON 의 값이 범위를 벗어났습니다: -1"},
        {"a copy without a reference date",
         [&](db::StoredProc &p) {
             // A copy needs its own reference date even when the original exists.
             p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("4"));
             p.setParam(QStringLiteral("AQUOTATION_NO"), no);
         },
         "PR_FBI040MS_01", "ASTANDARD_DATE 의 값이 없습니다."},
        {"a copy of no quotation",
         [](db::StoredProc &p) {
             p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("4"));
             p.setParam(QStringLiteral("AQUOTATION_NO"), QStringLiteral("2026120999"));
             p.setParam(QStringLiteral("ASTANDARD_DATE"), QStringLiteral("20261216"));
         },
         "PR_FBI040MS_01", "복사할 견적서가 없습니다: 2026120999"},
    };
    // Each case gets its own transaction that is never committed. Only the start of the message is
    // compared, and the full text is printed when it differs.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QString::fromLatin1(c.proc));
        c.fill(p);
        try {
            p.exec();
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }
    // Quantity x nights x price beyond what a whole-won amount holds.
    {
        // This transaction is never committed either, so the final count check expects none of
        // this line to stay.
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FBI040DT_01"));
        fillLine(p, no, {.qty = "9999", .nights = "99", .price = "99999999"});
        EXPECT_NO_THROW(p.exec());   // 98 990 000 000 000 fits
    }
    // Every case above, refused or not, must leave the same header and line counts.
    EXPECT_EQ(counts(), before);
}

TEST_P(QuotationProcs, ACopyBelongsToTheOriginalsStaffMemberAndADeleteTakesTheLines) {
    // A staff member other than AU_EMP_NO, to show which one the copy takes.
    const QString no = addHeader({.emp = QStringLiteral("1010002000")});
    addLine(no, {.qty = "10", .nights = "2", .price = "50000"});
    addLine(no, {.kind = "3", .qty = "5", .price = "30000"});
    QString copy;
    {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FBI040MS_01"));
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("4"));
        p.setParam(QStringLiteral("AQUOTATION_NO"), no);
        p.setParam(QStringLiteral("ASTANDARD_DATE"), QStringLiteral("20261218"));
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10100010"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.exec();
        t.commit();
        // The copy's number is read after commit, the same as for a new header.
        copy = p.outputText(QStringLiteral("VQUOTATION_NO"));
    }
    // 2026120006 went to the original, so the copy is the next number in the month.
    EXPECT_EQ(copy, "2026120007");
    // The copy keeps the original's staff member, not the saving user, takes the new reference
    // date, and carries the company name and phone over.
    EXPECT_EQ(value(QStringLiteral("SELECT EMP_NO || ' ' || STANDARD_DATE || ' ' || COMPANY_NAME || ' ' || "
                                   "FN_ZA010MS_04(HANDPHONE) FROM FB040MS WHERE QUOTATION_NO = '%1'")
                        .arg(copy)),
              "1010002000 20261218 똠방상사 010-1234-5678");
    const QString lines = QStringLiteral("SELECT SEQ_NO, UPJANG_GUBUN, TOT_AMT FROM FB040DT WHERE QUOTATION_NO = '%1' "
                                         "ORDER BY SEQ_NO");
    // The copy's lines match the original's in number, outlet kind and total, and are numbered
    // from 1 on their own quotation.
    EXPECT_EQ(rows(lines.arg(copy)), rows(lines.arg(no)));
    EXPECT_EQ(rows(lines.arg(copy)).size(), 2);

    {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FBI040MS_01"));
        // Deleting the header by status 3 also removes its lines.
        p.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("3"));
        p.setParam(QStringLiteral("AQUOTATION_NO"), no);
        p.exec();
        t.commit();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM FB040MS WHERE QUOTATION_NO = '%1'").arg(no)), "0");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM FB040DT WHERE QUOTATION_NO = '%1'").arg(no)), "0");
    // The copy's two lines survive deleting the original.
    EXPECT_EQ(rows(lines.arg(copy)).size(), 2);
}

PILO_DB_TEST_SUITE(QuotationProcs);

} // namespace fbi040_proc_test
