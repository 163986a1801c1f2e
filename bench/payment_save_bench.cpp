// Saving one paid bill of 50 sale lines and 50 card payment lines, through
// settlement::SavePayment, beside a bare twin that writes the same rows with
// the same statements (key look-ups, inserts, the bill number and the lock)
// through plain QSqlQuery in one transaction.
//
//   build-rel/bench/bench_payment_save [--rows=N] [--smoke]
//   build-rel/bench/bench_payment_save --clerks=1,16,1,16 [--rounds=N]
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

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace payment_save_bench {

const QString kEvent = QStringLiteral("4126120001");
const QString kMember = QStringLiteral("4000100100");
const QString kDate = QStringLiteral("20261216");
const QString kUpjang = QStringLiteral("3002");

int g_rows = 50;
int g_rounds = 5;
QList<int> g_clerks;   // --clerks=1,16: clerks settling at once
bool g_smoke = false;
bool g_failed = false;

void fail(const QString &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", what.toUtf8().constData());
}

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
        card.cardNo = QStringLiteral("123456%1").arg(1000000000LL + i);
        card.halbuMonth = i % 4;
        card.validThru = QStringLiteral("2812");
        card.agreeNo = QStringLiteral("3%1").arg(i, 7, 10, QLatin1Char('0'));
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
    explicit Bare(db::Connection &c) : m_c(c), m_pg(c.driver() == db::Driver::Postgres) {}

    qint64 save(const settlement::PaymentDraft &d) {
        plain(m_pg ? "BEGIN" : "BEGIN IMMEDIATE");
        if (m_pg)
            run("SELECT pg_advisory_xact_lock(42)", {});
        const qint64 bill = scalar("SELECT MAX(B) FROM (SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = ? AND "
                                   "UPJANG_CODE = ? AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) FROM FA050MS WHERE "
                                   "SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) "
                                   "FROM IA010MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01') X",
                                   {d.saleDate, d.upjangCode, d.saleDate, d.upjangCode, d.saleDate, d.upjangCode}) +
                            1;
        const QString now = QStringLiteral("20261216120000");
        qint64 total = 0;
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
        const qint64 sales = scalar("SELECT COALESCE(SUM(SALE_AMT), 0) FROM FA040MS WHERE SALE_DATE = ? AND "
                                    "UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ?",
                                    {d.saleDate, d.upjangCode, bill});
        scalar("SELECT 1 FROM IA010MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? AND "
               "BILL_SEQ = 1",
               {d.saleDate, d.upjangCode, bill});
        run("INSERT INTO IA010MS (EVENT_NO, MEMBER_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, "
            "MENU_CODE, SALE_QTY, LINE_KIND, SALE_AMT, U_EMP_NO, U_IP, U_DATE) VALUES (?, ?, ?, ?, '01', ?, 1, 'Y', "
            "'00000000', 1, 'H', ?, ?, ?, ?)",
            {d.eventNo, d.memberNo, d.saleDate, d.upjangCode, bill, sales, d.empNo, d.ip, now});
        for (const auto &c : d.cards)
            total += c.amount;
        payLine("151", 1, total, d, bill, now);
        int seq = 0;
        for (const settlement::CardPayment &card : d.cards) {
            payLine("120", ++seq, card.amount, d, bill, now);
            scalar("SELECT 1 FROM IA030MS WHERE SALE_DATE = ? AND UPJANG_CODE = ? AND POS_NO = '01' AND BILL_NO = ? "
                   "AND PAY_SEQ = ?",
                   {d.saleDate, d.upjangCode, bill, seq});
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
    void plain(const char *sql) {
        QSqlQuery q(m_c.sql());
        if (!q.exec(QString::fromLatin1(sql)))
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    QSqlQuery &prepared(const char *sql) {
        auto it = m_cache.find(sql);
        if (it == m_cache.end()) {
            it = m_cache.emplace(sql, QSqlQuery(m_c.sql())).first;
            if (!it->second.prepare(QString::fromUtf8(sql)))
                throw std::runtime_error(it->second.lastError().text().toStdString());
        }
        return it->second;
    }
    QSqlQuery &exec(const char *sql, const QVariantList &values) {
        QSqlQuery &q = prepared(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        return q;
    }
    void run(const char *sql, const QVariantList &values) { exec(sql, values).finish(); }
    qint64 scalar(const char *sql, const QVariantList &values) {
        QSqlQuery &q = exec(sql, values);
        const qint64 v = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return v;
    }
    db::Connection &m_c;
    bool m_pg;
    std::map<const char *, QSqlQuery> m_cache;
};

// ------------------------------------------------------------ the databases

struct Engine {
    QString name;
    QTemporaryDir dir;
    std::unique_ptr<bench_support::ScratchPgDatabase> pg;   // dropped after the connection closed
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<Bare> bare;
    ~Engine() {
        bare.reset();
        conn.reset();
    }
};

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
    if (saved != bare || saved.size() != 3 * g_rows + 2) {
        fail(e.name + QStringLiteral(": the bare twin wrote other rows (%1 against %2)").arg(bare.size()).arg(saved.size()));
        return false;
    }
    return true;
}

std::unique_ptr<Engine> sqliteEngine() {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("Sqlite");
    db::ConnectionParams p;
    p.path = e->dir.filePath(QStringLiteral("bench.sqlite"));
    return prepare(*e, p) ? std::move(e) : nullptr;
}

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

void registerFigures(Engine *e) {
    const std::string prefix = e->name.toStdString() + "/";
    auto add = [&](const char *name, std::function<void(Engine *)> once) {
        auto *b = benchmark::RegisterBenchmark((prefix + name).c_str(), [e, once](benchmark::State &state) {
            try {
                for (auto _ : state)
                    once(e);
            } catch (const std::exception &ex) {
                fail(e->name + QStringLiteral(": ") + QString::fromUtf8(ex.what()));
                state.SkipWithError("a database error");
            }
            state.counters["rows"] = 2 * g_rows;
        });
        b->Unit(benchmark::kMillisecond)->Iterations(g_smoke ? 1 : 20);
        if (!g_smoke)
            b->Repetitions(5)->ReportAggregatesOnly(true);
    };
    add("SavePayment", [](Engine *e) {
        const auto r = settlement::SavePayment(*e->conn, billDraft());
        if (!r.saved)
            throw std::runtime_error(r.detail.toStdString());
    });
    add("BareTwin", [](Engine *e) { e->bare->save(billDraft()); });
}

// ---------------------------------------------------------------- clerks at once

// The banquets the clerks settle: one contract each, owing an outlet's
// charge to the group, so that every round's settlement is taken.
QString clerkEvent(int clerk) { return QStringLiteral("41261290%1").arg(clerk, 2, 10, QLatin1Char('0')); }

void storeClerkBanquets(db::Connection &c, int clerks) {
    for (int k = 0; k < clerks; ++k) {
        db::Query q(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, "
                                      "PRE_ACCEPT_AMT, ROW_VERSION) VALUES (:e, '정산 벤치', :m, '20261216', '20261217', 0, 1)"));
        q.setParam(QStringLiteral("e"), clerkEvent(k));
        q.setParam(QStringLiteral("m"), kMember);
        q.exec();
        db::Query charge(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, "
                                           "PAY_SEQ, EVENT_NO, MEMBER_NO, SALE_AMT, PAY_GUBUN, SALE_YN) VALUES "
                                           "('20261201', '3002', '01', :b, '150', 1, :e, :m, 1000000000, '0', 'Y')"));
        charge.setParam(QStringLiteral("b"), 9000 + k);
        charge.setParam(QStringLiteral("e"), clerkEvent(k));
        charge.setParam(QStringLiteral("m"), kMember);
        charge.exec();
    }
}

// The counter's bills of the day, by number.
qint64 counterBills(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT COUNT(DISTINCT BILL_NO) AS N FROM FA050MS WHERE SALE_DATE = :d "
                                  "AND UPJANG_CODE = '6001' AND POS_NO = '01'"));
    q.setParam(QStringLiteral("d"), kDate);
    q.open();
    return q.int64(0);
}

settlement::PaymentDraft settlementDraft(int clerk) {
    settlement::PaymentDraft d;
    d.eventNo = clerkEvent(clerk);
    d.memberNo = kMember;
    d.upjangCode = QStringLiteral("6001");
    d.purpose = settlement::PaymentPurpose::Settlement;
    d.saleDate = kDate;
    d.empNo = QStringLiteral("2024%1").arg(clerk, 3, 10, QLatin1Char('0'));
    d.ip = QStringLiteral("10.0.1.%1").arg(clerk + 1);
    d.cash = 10000;
    return d;
}

// `clerks` workstations settle their own banquet g_rounds times each, all
// starting together; every save's wall time is kept.
bool clerksAtOnce(const db::ConnectionParams &params, db::Connection &reader, int clerks) {
    std::vector<std::vector<double>> times(static_cast<size_t>(clerks));
    std::vector<QList<qint64>> numbers(static_cast<size_t>(clerks));
    std::vector<QString> errors(static_cast<size_t>(clerks));
    const qint64 before = counterBills(reader);
    std::latch start(clerks);
    auto clerk = [&](int k) {
        try {
            db::Connection c;
            c.open(params);
            start.arrive_and_wait();
            for (int r = 0; r < g_rounds; ++r) {
                QElapsedTimer t;
                t.start();
                const settlement::PaymentResult res = settlement::SavePayment(c, settlementDraft(k));
                times[size_t(k)].push_back(double(t.nsecsElapsed()) / 1e6);
                if (!res.saved) {
                    errors[size_t(k)] = res.message + QLatin1Char(' ') + res.detail;
                    return;
                }
                numbers[size_t(k)] << res.billNo;
            }
        } catch (const std::exception &ex) {
            errors[size_t(k)] = QString::fromUtf8(ex.what());
        }
    };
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
    const auto at = [&](double q) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * double(all.size())))];
    };
    const qsizetype distinct = QSet<qint64>(drawn.begin(), drawn.end()).size();
    const qint64 stored = counterBills(reader) - before;
    std::printf("%2d clerk(s) x %d settlements: p50 %7.2f ms  p95 %7.2f ms  max %7.2f ms  wall %8.1f ms  "
                "saves %lld, numbers distinct %lld, bills stored %lld\n",
                clerks, g_rounds, at(0.5), at(0.95), all.empty() ? 0.0 : all.back(), wallMs,
                static_cast<long long>(all.size()), static_cast<long long>(distinct), static_cast<long long>(stored));
    std::fflush(stdout);
    if (distinct != drawn.size() || stored != drawn.size()) {
        fail(QStringLiteral("duplicate or lost bill numbers"));
        good = false;
    }
    return good;
}

} // namespace payment_save_bench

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
        else
            argv[out++] = argv[i];
    }
    argc = out;
    QCoreApplication app(argc, argv);
    schema::registerAll();
    if (!g_clerks.isEmpty()) {
        if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
            std::printf("NOTICE: PILO_TEST_PG is not set; the clerks settle on PostgreSQL only.\n");
            return 0;
        }
        try {
            bench_support::ScratchPgDatabase pg(QStringLiteral("pilo_paybench"));
            {
                db::Connection reader;
                reader.open(pg.params());
                schema::create(reader);
                storeClerkBanquets(reader, *std::max_element(g_clerks.begin(), g_clerks.end()));
                reader.execute(QStringLiteral("ANALYZE"));
                for (const int k : std::as_const(g_clerks))
                    clerksAtOnce(pg.params(), reader, k);
            }
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
        }
        return g_failed ? 1 : 0;
    }
    std::unique_ptr<Engine> sqlite, postgres;
    try {
        sqlite = sqliteEngine();
        postgres = postgresEngine();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    if (g_failed)
        return 1;
    for (Engine *e : {sqlite.get(), postgres.get()})
        if (e)
            registerFigures(e);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
