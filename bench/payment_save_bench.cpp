// Saving one paid bill of 50 sale lines and 50 card payment lines, through
// settlement::SavePayment, beside a bare twin that writes the same rows with
// the same statements (key look-ups, inserts, the bill number and the lock)
// through plain QSqlQuery in one transaction.
//
//   build-rel/bench/bench_payment_save [--rows=N] [--smoke]
//   build-rel/bench/bench_payment_save --clerks=1,16,1,16 [--rounds=N] [--detail]
//
// SQLite (a file in a temporary folder) and PostgreSQL when PILO_TEST_PG
// names a server (a database of its own, dropped at the end). Before timing,
// one bill is saved by each and read back: the same rows, or exit code 1.
//
// --clerks: instead of the figures, that many clerks (threads, each a
// workstation with its own connection) settle a banquet each at the counter
// at once, --rounds times (default 5), all starting together, on PostgreSQL
// (SQLite's writers queue on its write lock by design). Prints the median,
// the 95th percentile and the longest save and checks that every bill landed
// under a number of its own. Several counts are run in turn, alternating.
// Each clerk's connection saves once before the timing starts (a workstation
// that has settled before). The counter's settlements of a day are one
// sequence of bill numbers (date, outlet 6001, POS 01) whatever the
// workstation; --outlets makes each clerk pay an outlet bill at an outlet of
// its own instead (sixteen sequences).
#include "bench/bench_pg_params.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "schema/schema.h"
#include "settlement/payment_save.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace payment_save_bench {

// The event, member, sale date and outlet every bill draft of the figures carries; prepare stores
// the event row under the same event and member numbers, so the saves find their banquet.
const QString kEvent = QStringLiteral("4126120001");
const QString kMember = QStringLiteral("4000100100");
const QString kDate = QStringLiteral("20261216");
const QString kUpjang = QStringLiteral("3002");

// Sale lines, and as many card payments, per bill; --rows=N sets it, never below 1. prepare
// expects 3 × g_rows + 2 stored rows per bill.
int g_rows = 50;
// Timed saves per clerk in each run of clerks; --rounds=N, at least 1.
int g_rounds = 5;
QList<int> g_clerks;   // --clerks=1,16: clerks settling at once
// --smoke: each figure runs one iteration and no repetitions, as a quick check that both savers
// work.
bool g_smoke = false;
// Set by fail; main returns 1 when it is set, even after the benchmarks ran.
bool g_failed = false;
// --detail: beside each run of clerks, what a save is made of: the client's
// CPU per save, the server processes' CPU per save, the statements per save
// (pg_stat_statements, when the server has it loaded) and what the clerks'
// sessions were seen waiting on (pg_stat_activity, sampled).
bool g_detail = false;
// --outlets: each clerk pays a bill of its banquet at an outlet of its own
// (each bill number drawn in a sequence of its own) instead of settling it at
// the counter (every number drawn in the counter's one sequence of the day).
bool g_outlets = false;

// Source of the card approval numbers: each card in each draft takes the next one, so the first is
// "30000001" and no two saves book the same approval. Atomic because drafts can be built on
// several threads.
std::atomic<qint64> g_agreeNo{30000000};

// Records the failure and prints it; it does not stop the run, so the callers return or skip on
// their own.
void fail(const QString &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", what.toUtf8().constData());
}

// One bill of g_rows sale lines and g_rows card payments. For line i = 1: quantity 1 + 1 % 4 = 2,
// list price 10,500, sale amount 2 × 10,500 − 100 = 20,900; for i = 3: quantity 4, price 11,500,
// amount 46,000 with no discount.
settlement::PaymentDraft billDraft() {
    settlement::PaymentDraft d;
    d.eventNo = kEvent;
    d.memberNo = kMember;
    d.upjangCode = kUpjang;
    d.saleDate = kDate;
    d.empNo = QStringLiteral("2024001");
    d.ip = QStringLiteral("10.0.0.7");
    for (int i = 1; i <= g_rows; ++i) {
        settlement::SaleLine l;
        l.eventNo = kEvent;
        l.saleDate = kDate;
        l.upjangCode = kUpjang;
        l.billSeq = i;
        l.memberNo = kMember;
        l.menuCode = QStringLiteral("F2%1").arg(i, 3, 10, QLatin1Char('0'));
        l.saleQty = 1 + i % 4;
        l.listPrice = l.unitAmt = 10000 + 500 * i;
        l.saleAmt = l.saleQty * l.listPrice - 100 * (i % 3);
        l.status = QStringLiteral("I");
        d.saleLines << l;
        settlement::CardPayment card;
        card.amount = 1000 + i;
        // A 16-digit number, "1234561000000001" for i = 1; the bare twin stores it masked as its
        // first six and last four digits.
        card.cardNo = QStringLiteral("123456%1").arg(1000000000LL + i);
        card.halbuMonth = i % 4;
        card.validThru = QStringLiteral("2812");
        // Each approval its own number, as the card server gives them: one
        // approval is booked once.
        card.agreeNo = QString::number(++g_agreeNo);
        card.companyCode = QStringLiteral("03");
        card.companyName = QStringLiteral("바다카드");
        card.agreeDate = kDate;
        d.cards << card;
    }
    return d;
}

// ------------------------------------------------------------ the bare twin

class Bare {
public:
    // Chooses the PostgreSQL or the SQLite form of the transaction start and lock once, from the
    // connection's driver.
    explicit Bare(db::Connection &c) : m_c(c), m_pg(c.driver() == db::Driver::Postgres) {}

    // Writes one bill in one transaction and returns its number. Any failing statement throws
    // std::runtime_error out of run, scalar or plain, so COMMIT is not reached.
    qint64 save(const settlement::PaymentDraft &d) {
        // SQLite's BEGIN IMMEDIATE takes the write lock at the start, so no other writer comes
        // between reading the highest bill number and inserting under the next; on PostgreSQL the
        // transaction-scoped advisory lock 42 does this and is released at COMMIT.
        plain(m_pg ? "BEGIN" : "BEGIN IMMEDIATE");
        if (m_pg)
            run("SELECT pg_advisory_xact_lock(42)", {});
        // The next bill number is one past the highest of the day, outlet and POS 01 over the
        // sales, payments and head tables. With none stored the MAX is NULL, scalar reads it as 0,
        // and the bill is 1.
        const qint64 bill = scalar("SELECT MAX(B) FROM (SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = ? AND "
                                   "UPJANG_CODE = ? AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) FROM FA050MS WHERE "
                                   "SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) "
                                   "FROM IA010MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01') X",
                                   {d.saleDate, d.upjangCode, d.saleDate, d.upjangCode, d.saleDate, d.upjangCode}) +
                            1;
        // Every row's U_DATE carries this one fixed timestamp, so the two savers' rows differ only
        // where the compared columns allow.
        const QString now = QStringLiteral("20261216120000");
        qint64 total = 0;
        // Per sale line: the discount, net and VAT split from lineAmounts, a key look-up whose
        // result is not used, then the insert.
        for (const settlement::SaleLine &l : d.saleLines) {
            const auto a = settlement::lineAmounts(l.saleQty, l.listPrice, l.saleAmt);
            scalar("SELECT 1 FROM FA040MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? "
                   "AND BILL_SEQ = ?",
                   {d.saleDate, d.upjangCode, bill, l.billSeq});
            run("INSERT INTO FA040MS (EVENT_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, "
                "MENU_GUBUN_CODE, MEMBER_NO, MENU_CODE, UNIT_AMT, SALE_QTY, DC_RATE, DC_AMT, NET_AMT, VAT_AMT, SALE_AMT, "
                "STATUS, U_EMP_NO, U_IP, U_DATE) VALUES (?, ?, ?, '01', ?, ?, 'Y', '00', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'I', "
                "?, ?, ?)",
                {l.eventNo, d.saleDate, d.upjangCode, bill, l.billSeq, l.memberNo, l.menuCode, l.unitAmt, l.saleQty,
                 a.dcRate.toLongLong(), a.dcAmt, a.netAmt, a.vatAmt, l.saleAmt, d.empNo, d.ip, now});
        }
        // The head row's amount is read back as the sum of the lines just inserted; COALESCE gives
        // 0 for a bill without lines.
        const qint64 sales = scalar("SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA040MS WHERE SALE_DATE = ? AND "
                                    "UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ?",
                                    {d.saleDate, d.upjangCode, bill});
        // Key look-up before the head row; only its round trip counts.
        scalar("SELECT 1 FROM IA010MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? AND "
               "BILL_SEQ = 1",
               {d.saleDate, d.upjangCode, bill});
        run("INSERT INTO IA010MS (EVENT_NO, MEMBER_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, "
            "MENU_CODE, SALE_QTY, LINE_KIND, SALE_AMT, U_EMP_NO, U_IP, U_DATE) VALUES (?, ?, ?, ?, '01', ?, 1, 'Y', "
            "'00000000', 1, 'H', ?, ?, ?, ?)",
            {d.eventNo, d.memberNo, d.saleDate, d.upjangCode, bill, sales, d.empNo, d.ip, now});
        // The 151 line carries the sum of the card amounts: for 50 cards, 50 × 1,000 + (1 + … +
        // 50) = 51,275.
        for (const auto &c : d.cards)
            total += c.amount;
        payLine("151", 1, total, d, bill, now);
        int seq = 0;
        // Per card: a 120 pay line numbered from 1, a key look-up, the two approval look-ups and
        // the card row; the same seq numbers the FA050MS and IA030MS rows.
        for (const settlement::CardPayment &card : d.cards) {
            payLine("120", ++seq, card.amount, d, bill, now);
            scalar("SELECT 1 FROM IA030MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? "
                   "AND PAY_SEQ = ?",
                   {d.saleDate, d.upjangCode, bill, seq});
            // The approval number booked once: on the stored card lines and
            // the journal's open entries.
            scalar("SELECT 1 FROM IA030MS WHERE AGREE_NO = ? AND ORG_BILL_NO IS NULL AND COALESCE(CANCEL_YN, 'N') <> 'Y'",
                   {card.agreeNo});
            // Binding 0 makes the look-up see every journal entry whose number is not 0.
            scalar("SELECT JOURNAL_NO FROM FA051MS WHERE AGREE_NO = ? AND STATUS = 'O' AND JOURNAL_NO <> ?",
                   {card.agreeNo, 0});
            run("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, EVENT_NO, SALE_AMT, CARD_NO, "
                "SALE_YN, HALBU_MONTH, VALID_THRU, AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME, AGREE_DATE, "
                "NORMAL_AGREE_YN, U_EMP_NO, U_IP, U_DATE) VALUES (?, ?, '01', ?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?, ?, ?, "
                "'Y', ?, ?, ?)",
                {d.saleDate, d.upjangCode, bill, seq, d.eventNo, card.amount,
                 card.cardNo.left(6) + QStringLiteral("******") + card.cardNo.right(4), card.halbuMonth,
                 card.validThru, card.agreeNo, card.companyCode, card.companyName, card.agreeDate, d.empNo, d.ip,
                 now});
        }
        plain("COMMIT");
        return bill;
    }

private:
    // Key look-up, then the insert of one payment line; the look-up's result is not used.
    void payLine(const char *code, int seq, qint64 amount, const settlement::PaymentDraft &d, qint64 bill,
                 const QString &now) {
        scalar("SELECT 1 FROM FA050MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? AND "
               "PAY_CODE = ? AND PAY_SEQ = ?",
               {d.saleDate, d.upjangCode, bill, QString::fromLatin1(code), seq});
        run("INSERT INTO FA050MS (EVENT_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, "
            "PAY_GUBUN, MEMBER_NO, SALE_AMT, U_EMP_NO, U_IP, U_DATE) VALUES (?, ?, ?, '01', ?, 'Y', ?, ?, '0', ?, ?, ?, "
            "?, ?)",
            {d.eventNo, d.saleDate, d.upjangCode, bill, QString::fromLatin1(code), seq, d.memberNo, amount, d.empNo,
             d.ip, now});
    }
    // Runs an unprepared statement on the connection's QSqlDatabase, throwing with the driver's
    // error text.
    void plain(const char *sql) {
        QSqlQuery q(m_c.sql());
        if (!q.exec(QString::fromLatin1(sql)))
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    // Prepares each statement on first use and keeps it for every later save on this Bare. The
    // cache is keyed by the literal's address, not its text.
    QSqlQuery &prepared(const char *sql) {
        auto it = m_cache.find(sql);
        if (it == m_cache.end()) {
            it = m_cache.emplace(sql, QSqlQuery(m_c.sql())).first;
            if (!it->second.prepare(QString::fromUtf8(sql)))
                throw std::runtime_error(it->second.lastError().text().toStdString());
        }
        return it->second;
    }
    // Binds the values by position in order, so the list must follow the placeholders of the text.
    QSqlQuery &exec(const char *sql, const QVariantList &values) {
        QSqlQuery &q = prepared(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        return q;
    }
    // finish releases the result so the cached statement can run again.
    void run(const char *sql, const QVariantList &values) { exec(sql, values).finish(); }
    // First column of the first row, or 0 when there is no row; a NULL also reads as 0.
    qint64 scalar(const char *sql, const QVariantList &values) {
        QSqlQuery &q = exec(sql, values);
        const qint64 v = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return v;
    }
    db::Connection &m_c;
    bool m_pg;
    // Owns the prepared queries; they must be destroyed before the connection they were prepared
    // on.
    std::map<const char *, QSqlQuery> m_cache;
};

// ------------------------------------------------------------ the databases

struct Engine {
    QString name;
    QTemporaryDir dir;
    // Declared before conn, so destroyed after it.
    std::unique_ptr<bench_support::ScratchPgDatabase> pg;   // dropped after the connection closed
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<Bare> bare;
    // The prepared queries go first, then the connection, then the scratch database and the
    // temporary folder.
    ~Engine() {
        bare.reset();
        conn.reset();
    }
};

// Flattens a bill's rows from four tables into "a|b|c" strings in a fixed order, so two bills
// compare as two lists. Rows are picked by BILL_NO alone.
QStringList billRows(db::Connection &c, qint64 bill) {
    QStringList out;
    for (const char *sql : {"SELECT BILL_SEQ, SALE_AMT, DC_RATE, NET_AMT FROM FA040MS WHERE BILL_NO = :b ORDER BY BILL_SEQ",
                            "SELECT PAY_CODE, PAY_SEQ, SALE_AMT FROM FA050MS WHERE BILL_NO = :b ORDER BY PAY_CODE, PAY_SEQ",
                            "SELECT PAY_SEQ, SALE_AMT, CARD_NO FROM IA030MS WHERE BILL_NO = :b ORDER BY PAY_SEQ",
                            "SELECT LINE_KIND, SALE_AMT FROM IA010MS WHERE BILL_NO = :b"}) {
        db::Query q(c, QString::fromLatin1(sql));
        q.setParam(QStringLiteral("b"), bill);
        for (q.open(); !q.eof(); q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.value(i).toString();
            out << cols.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Opens the database, creates the schema and the banquet, saves one bill through SavePayment and
// one through the twin, and requires the same rows from both. Returns false after fail, so main
// stops before any figure.
bool prepare(Engine &e, const db::ConnectionParams &params) {
    e.conn = std::make_unique<db::Connection>();
    e.conn->open(params);
    schema::create(*e.conn);
    e.conn->execute(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, ROW_VERSION) "
                                   "VALUES ('4126120001', '결재 벤치', '4000100100', 1)"));
    e.bare = std::make_unique<Bare>(*e.conn);
    const auto r = settlement::SavePayment(*e.conn, billDraft());
    if (!r.saved) {
        fail(e.name + QStringLiteral(": the save failed: ") + r.detail);
        return false;
    }
    const qint64 bareBill = e.bare->save(billDraft());
    const QStringList saved = billRows(*e.conn, r.billNo), bare = billRows(*e.conn, bareBill);
    // For 50 lines: 50 sale rows, 51 payment rows, 50 card rows and 1 head row, 152 in all.
    if (saved != bare || saved.size() != 3 * g_rows + 2) {
        fail(e.name + QStringLiteral(": the bare twin wrote other rows (%1 against %2)").arg(bare.size()).arg(saved.size()));
        return false;
    }
    return true;
}

// Returns null when prepare fails; the engine, with its temporary folder, is then destroyed.
std::unique_ptr<Engine> sqliteEngine() {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("Sqlite");
    db::ConnectionParams p;
    p.path = e->dir.filePath(QStringLiteral("bench.sqlite"));
    return prepare(*e, p) ? std::move(e) : nullptr;
}

// Without PILO_TEST_PG no PostgreSQL engine is made, and its figures are left out with a notice.
std::unique_ptr<Engine> postgresEngine() {
    if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
        std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figures are left out.\n");
        return nullptr;
    }
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("Postgres");
    e->pg = std::make_unique<bench_support::ScratchPgDatabase>(QStringLiteral("pilo_paybench"));
    return prepare(*e, e->pg->params()) ? std::move(e) : nullptr;
}

// Registers two figures per engine, named like "Sqlite/SavePayment" and "Sqlite/BareTwin", each
// saving a new bill per iteration.
void registerFigures(Engine *e) {
    const std::string prefix = e->name.toStdString() + "/";
    auto add = [&](const char *name, std::function<void(Engine *)> once) {
        auto *b = benchmark::RegisterBenchmark((prefix + name).c_str(), [e, once](benchmark::State &state) {
            // An exception ends this figure's loop, marks the run failed and the figure skipped;
            // the other figures still run.
            try {
                for (auto _ : state)
                    once(e);
            } catch (const std::exception &ex) {
                fail(e->name + QStringLiteral(": ") + QString::fromUtf8(ex.what()));
                state.SkipWithError("a database error");
            }
            // The sale and card lines of one bill, 100 at the default size.
            state.counters["rows"] = 2 * g_rows;
        });
        // 20 saves per repetition and 5 repetitions, reporting only their aggregates; --smoke
        // keeps one save and one repetition.
        b->Unit(benchmark::kMillisecond)->Iterations(g_smoke ? 1 : 20);
        if (!g_smoke)
            b->Repetitions(5)->ReportAggregatesOnly(true);
    };
    // A fresh draft per save, so each save books new approval numbers.
    add("SavePayment", [](Engine *e) {
        const auto r = settlement::SavePayment(*e->conn, billDraft());
        if (!r.saved)
            throw std::runtime_error(r.detail.toStdString());
    });
    add("BareTwin", [](Engine *e) { e->bare->save(billDraft()); });
}

// ---------------------------------------------------------------- clerks at once

// The banquets the clerks settle: one contract each, owing an outlet's
// charge to the group, so that its settlement is taken. Each settlement is
// of a banquet of its own (a clerk's n-th of the bench), as at the counter,
// where a banquet is settled once: no banquet's payments pile up.
QString clerkEvent(int clerk, int n) {
    // "41", the clerk in two digits, n in six: clerk 3, n 12 gives "4103000012";
    // storeClerkBanquets builds the same text in SQL.
    return QStringLiteral("41%1%2").arg(clerk, 2, 10, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0'));
}

// For each clerk 0 … clerks − 1 and each n 0 … each − 1, stores a banquet and a 150 line of
// 1,000,000,000 owed under bill K × 1,000,000 + N, each bill its own. generate_series and LPAD are
// PostgreSQL functions, as the clerks run only there.
void storeClerkBanquets(db::Connection &c, int clerks, int each) {
    const QString events = QStringLiteral(
        "SELECT '41' || LPAD(CAST(K AS TEXT), 2, '0') || LPAD(CAST(N AS TEXT), 6, '0') AS E, K * 1000000 + N AS B "
        "FROM generate_series(0, %1) K, generate_series(0, %2) N").arg(clerks - 1).arg(each - 1);
    c.execute(QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                             "PRE_ACCEPT_AMT, ROW_VERSION) SELECT E, '정산 벤치', '%1', '20261216', '20261217', 0, 1 "
                             "FROM (%2) X").arg(kMember, events));
    // Dated 20261201, so these lines are not among the day's bills that counterBills counts.
    c.execute(QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                             "EVENT_NO, MEMBER_NO, SALE_AMT, PAY_GUBUN, SALE_YN) SELECT '20261201', '3002', '01', B, "
                             "'150', 1, E, '%1', 1000000000, '0', 'Y' FROM (%2) X").arg(kMember, events));
}

// The bills of the day, by outlet and number.
qint64 counterBills(db::Connection &c) {
    // The number of distinct (outlet, bill number) pairs paid on the bench day at POS 01; a run's
    // bills stored are its change in this count.
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT DISTINCT UPJANG_CODE, BILL_NO FROM FA050MS "
                                  "WHERE SALE_DATE = :d AND POS_NO = '01') X"));
    q.setParam(QStringLiteral("d"), kDate);
    q.open();
    return q.int64(0);
}

// "31" and the clerk in two digits: clerk 5 pays at "3105".
QString clerkOutlet(int clerk) { return QStringLiteral("31%1").arg(clerk, 2, 10, QLatin1Char('0')); }

// A bill's key as one number: its outlet and number.
qint64 billKey(const settlement::PaymentDraft &d, qint64 billNo) { return d.upjangCode.toLongLong() * 10000000 + billNo; }

// A settlement with no sale lines and no cards, 10,000 in cash. Clerk 7 gets staff number
// "2024007" and address 10.0.1.8.
settlement::PaymentDraft settlementDraft(int clerk, int n) {
    settlement::PaymentDraft d;
    d.eventNo = clerkEvent(clerk, n);
    d.memberNo = kMember;
    d.upjangCode = g_outlets ? clerkOutlet(clerk) : QStringLiteral("6001");
    d.purpose = g_outlets ? settlement::PaymentPurpose::OutletBill : settlement::PaymentPurpose::Settlement;
    d.saleDate = kDate;
    d.empNo = QStringLiteral("2024%1").arg(clerk, 3, 10, QLatin1Char('0'));
    d.ip = QStringLiteral("10.0.1.%1").arg(clerk + 1);
    d.cash = 10000;
    return d;
}

// CPU time of this thread, in milliseconds.
double threadCpuMs() {
    // CPU time of the calling thread only, as the POSIX thread clock counts it; seconds and
    // nanoseconds together in ms.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The time a process (a server's backend on this machine) ran on a CPU, in
// milliseconds (/proc/PID/schedstat); 0 when it cannot be read.
double processCpuMs(qint64 pid) {
    // The first field of Linux's schedstat is the time on a CPU in nanoseconds; a missing file,
    // such as a server on another machine, reads as 0.
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    return (in >> ns) ? ns / 1e6 : 0.0;
}

// Creates the statement statistics extension if it can and clears its figures, so the next print
// covers one run; any error means no statement figures.
bool statementsKept(db::Connection &c) {
    try {
        c.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements"));
        c.execute(QStringLiteral("SELECT pg_stat_statements_reset()"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The statements of the bench's database since the last reset, per save.
void printStatements(db::Connection &c, qint64 saves) {
    // Only this database's statements, leaving out the extension's own queries, ordered by their
    // total execution time.
    db::Query q(c, QStringLiteral("SELECT S.CALLS, S.TOTAL_EXEC_TIME, S.ROWS, S.QUERY FROM pg_stat_statements S "
                                  "JOIN pg_database D ON D.oid = S.dbid WHERE D.datname = current_database() "
                                  "AND S.QUERY NOT LIKE '%pg_stat%' AND S.QUERY NOT LIKE '%COUNT(DISTINCT BILL_NO)%' "
                                  "ORDER BY S.TOTAL_EXEC_TIME DESC"));
    double calls = 0, ms = 0;
    QStringList lines;
    for (q.open(); !q.eof(); q.next()) {
        const double n = q.value(0).toDouble(), t = q.value(1).toDouble();
        calls += n;
        ms += t;
        QString text = q.value(3).toString().simplified();
        if (text.size() > 110)
            text = text.left(110) + QStringLiteral("...");
        // Calls and execution time as averages per save; the text is cut to 110 characters.
        lines << QStringLiteral("    %1 calls/save %2 ms/save  %3")
                     .arg(n / double(saves), 6, 'f', 2)
                     .arg(t / double(saves), 7, 'f', 3)
                     .arg(text);
    }
    std::printf("  statements: %.2f a save, %.3f ms of the server's execution a save\n", calls / double(saves),
                ms / double(saves));
    for (const QString &l : std::as_const(lines))
        std::printf("%s\n", l.toUtf8().constData());
}

// What the clerks' sessions are doing, sampled until `done`.
struct WaitSampler {
    // Polls pg_stat_activity on its own connection about every 2 ms until done, counting each
    // "state wait type:wait event" seen among the other client sessions of this database.
    std::atomic<bool> done{false};
    std::map<QString, int> seen;
    int samples = 0;
    std::thread thread;
    void start(const db::ConnectionParams &params) {
        // params is captured by value, as the thread outlives the call to start.
        thread = std::thread([this, params] {
            try {
                db::Connection c;
                c.open(params);
                while (!done.load()) {
                    db::Query q(c, QStringLiteral("SELECT COALESCE(state, '') || ' ' || COALESCE(wait_event_type, '-') "
                                                  "|| ':' || COALESCE(wait_event, '-') AS W FROM pg_stat_activity "
                                                  "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                                  "AND backend_type = 'client backend'"));
                    for (q.open(); !q.eof(); q.next())
                        ++seen[q.value(0).toString()];
                    ++samples;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            } catch (const std::exception &e) {
                std::fprintf(stderr, "the sampler stopped: %s\n", e.what());
            }
        });
    }
    // Must follow start: joining a thread never started throws.
    void stopAndPrint() {
        done = true;
        thread.join();
        std::printf("  sessions seen in %d samples:", samples);
        for (const auto &[what, n] : seen)
            std::printf("  [%s] %d", what.toUtf8().constData(), n);
        std::printf("\n");
    }
};

// The upper middle for an even count: {1, 2, 3, 4} gives 3; 0 when empty.
double medianOf(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `clerks` workstations settle their own banquet g_rounds times each, all
// starting together; every save's wall time is kept.
bool clerksAtOnce(const db::ConnectionParams &params, db::Connection &reader, int clerks, int run) {
    // This run's banquets: each clerk's warm-up and its rounds.
    const int first = run * (g_rounds + 1);
    // One slot per clerk, each written only by its own thread and read after all are joined. Run r
    // uses banquets r × (rounds + 1) on: run 2 of 5 rounds takes 12 for the warm-up and 13 … 17
    // for the timed saves.
    std::vector<std::vector<double>> times(static_cast<size_t>(clerks));
    std::vector<QList<qint64>> numbers(static_cast<size_t>(clerks));
    std::vector<QString> errors(static_cast<size_t>(clerks));
    std::vector<std::vector<double>> cpu(static_cast<size_t>(clerks));
    std::vector<double> serverCpu(static_cast<size_t>(clerks), 0.0);
    // The day's bills before the run, to count what it stores.
    const qint64 before = counterBills(reader);
    // With --detail, clears the statement figures now so they cover only this run.
    const bool kept = g_detail && statementsKept(reader);
    // Each clerk arrives after connecting and its warm-up save, so the timed saves of all clerks
    // start together.
    std::latch start(clerks);
    auto clerk = [&](int k) {
        try {
            db::Connection c;
            c.open(params);
            // The session's server process, whose CPU schedstat reports.
            qint64 backend = 0;
            if (g_detail) {
                db::Query q(c, QStringLiteral("SELECT pg_backend_pid() AS P"));
                q.open();
                backend = q.int64(0);
            }
            // A workstation has settled before (its statements prepared in
            // its session, as after its first bill of the day); not timed.
            const settlement::PaymentResult warm = settlement::SavePayment(c, settlementDraft(k, first));
            if (!warm.saved)
                throw std::runtime_error((warm.message + QLatin1Char(' ') + warm.detail).toStdString());
            // The warm-up's bill is kept among the numbers too, so the distinct and stored checks
            // cover all rounds + 1 bills of each clerk.
            numbers[size_t(k)] << billKey(settlementDraft(k, first), warm.billNo);
            start.arrive_and_wait();
            const double serverBefore = backend ? processCpuMs(backend) : 0.0;
            for (int r = 0; r < g_rounds; ++r) {
                QElapsedTimer t;
                t.start();
                const double cpuBefore = threadCpuMs();
                const settlement::PaymentResult res = settlement::SavePayment(c, settlementDraft(k, first + 1 + r));
                // Wall time includes any wait on locks; the CPU figure counts only this client
                // thread.
                times[size_t(k)].push_back(double(t.nsecsElapsed()) / 1e6);
                cpu[size_t(k)].push_back(threadCpuMs() - cpuBefore);
                // A failed save records its message and ends this clerk's rounds; its server CPU
                // stays 0.
                if (!res.saved) {
                    errors[size_t(k)] = res.message + QLatin1Char(' ') + res.detail;
                    return;
                }
                numbers[size_t(k)] << billKey(settlementDraft(k, first + 1 + r), res.billNo);
            }
            if (backend)
                serverCpu[size_t(k)] = processCpuMs(backend) - serverBefore;
        } catch (const std::exception &ex) {
            errors[size_t(k)] = QString::fromUtf8(ex.what());
        }
    };
    WaitSampler sampler;
    if (g_detail)
        sampler.start(params);
    // Covers thread starts, connects and warm-ups as well as the timed saves.
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    for (int k = 0; k < clerks; ++k)
        threads.emplace_back(clerk, k);
    for (std::thread &t : threads)
        t.join();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    std::vector<double> all;
    QList<qint64> drawn;
    bool good = true;
    for (int k = 0; k < clerks; ++k) {
        all.insert(all.end(), times[size_t(k)].begin(), times[size_t(k)].end());
        drawn += numbers[size_t(k)];
        if (!errors[size_t(k)].isEmpty()) {
            fail(QStringLiteral("a clerk's settlement failed: ") + errors[size_t(k)]);
            good = false;
        }
    }
    std::sort(all.begin(), all.end());
    // Nearest rank by index: of 80 saves, p95 is index 76 and p50 index 40 of the sorted times.
    const auto at = [&](double q) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * double(all.size())))];
    };
    // Bill keys are outlet × 10,000,000 + number: outlet 6001, bill 37 gives 60,010,000,037.
    const qsizetype distinct = QSet<qint64>(drawn.begin(), drawn.end()).size();
    const qint64 stored = counterBills(reader) - before;
    std::printf("%2d clerk(s) x %d %s: p50 %7.2f ms  p95 %7.2f ms  max %7.2f ms  wall %8.1f ms  "
                "saves %lld, numbers distinct %lld, bills stored %lld\n",
                clerks, g_rounds, g_outlets ? "outlet bills" : "settlements", at(0.5), at(0.95),
                all.empty() ? 0.0 : all.back(), wallMs,
                static_cast<long long>(all.size()), static_cast<long long>(distinct), static_cast<long long>(stored));
    std::fflush(stdout);
    if (g_detail) {
        sampler.stopAndPrint();
        std::vector<double> allCpu;
        double server = 0;
        for (int k = 0; k < clerks; ++k) {
            allCpu.insert(allCpu.end(), cpu[size_t(k)].begin(), cpu[size_t(k)].end());
            server += serverCpu[size_t(k)];
        }
        double clientSum = 0;
        for (const double v : allCpu)
            clientSum += v;
        std::printf("  p90 %.2f ms, p99 %.2f ms\n", at(0.9), at(0.99));
        // Server CPU summed over the clerks' sessions from the start signal on, so the warm-ups
        // are left out, then divided by the timed saves.
        std::printf("  client CPU a save: median %.3f ms, mean %.3f ms; the backends' CPU a save: %.3f ms "
                    "(schedstat)\n",
                    medianOf(allCpu), allCpu.empty() ? 0.0 : clientSum / double(allCpu.size()),
                    all.empty() ? 0.0 : server / double(all.size()));
        if (kept)
            printStatements(reader, qint64(all.size()));
    }
    // Every bill drawn must be distinct and the day's count must have grown by just as many; a
    // shared number or a lost save fails the run.
    if (distinct != drawn.size() || stored != drawn.size()) {
        fail(QStringLiteral("duplicate or lost bill numbers"));
        good = false;
    }
    return good;
}

} // namespace payment_save_bench

// Takes out its own flags and passes the rest on to QCoreApplication and the benchmark library.
int main(int argc, char **argv) {
    using namespace payment_save_bench;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--clerks=", 9) == 0)
            for (const QString &k : QString::fromLatin1(argv[i] + 9).split(QLatin1Char(',')))
                g_clerks << std::max(1, k.toInt());
        else if (std::strcmp(argv[i], "--smoke") == 0)
            g_smoke = true;
        else if (std::strcmp(argv[i], "--detail") == 0)
            g_detail = true;
        else if (std::strcmp(argv[i], "--outlets") == 0)
            g_outlets = true;
        else
            argv[out++] = argv[i];
    }
    argc = out;
    QCoreApplication app(argc, argv);
    schema::registerAll();
    // With --clerks the figures are not run; the clerks need PostgreSQL and end with code 0 and a
    // notice without it.
    if (!g_clerks.isEmpty()) {
        if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
            std::printf("NOTICE: PILO_TEST_PG is not set; the clerks settle on PostgreSQL only.\n");
            return 0;
        }
        try {
            // The reader is closed at the end of the inner block, before the scratch database is
            // dropped.
            bench_support::ScratchPgDatabase pg(QStringLiteral("pilo_paybench"));
            {
                db::Connection reader;
                reader.open(pg.params());
                schema::create(reader);
                // Banquets for the largest count of clerks, rounds + 1 per run per clerk, so every
                // run settles banquets of its own.
                storeClerkBanquets(reader, *std::max_element(g_clerks.begin(), g_clerks.end()),
                                   int(g_clerks.size()) * (g_rounds + 1));
                // Statistics for the planner on the stored banquets before any timing.
                reader.execute(QStringLiteral("ANALYZE"));
                // Each run's result is not checked here; its failures set g_failed through fail.
                for (int run = 0; run < g_clerks.size(); ++run)
                    clerksAtOnce(pg.params(), reader, g_clerks.at(run), run);
            }
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
        }
        return g_failed ? 1 : 0;
    }
    // Figures mode: a failed prepare or a database error ends the program with 1 before any
    // benchmark.
    std::unique_ptr<Engine> sqlite, postgres;
    try {
        sqlite = sqliteEngine();
        postgres = postgresEngine();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    if (g_failed)
        return 1;
    // An engine left out, PostgreSQL without PILO_TEST_PG, registers no figures.
    for (Engine *e : {sqlite.get(), postgres.get()})
        if (e)
            registerFigures(e);
    // Sees only the arguments left after this program's own flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A figure's database error during the benchmarks also gives 1.
    return g_failed ? 1 : 0;
}
