// Saving a banquet contract of 500 lines (84 rooms, 84 golf, 83 each of food
// and beverage, ancillary outlets, sports and seminar rooms) on the demo
// database, without the screen: the checks of the save, the first save of a
// new contract (its number drawn under the lock), a re-save of the stored
// contract (every line written again) and the reload a search does.
//
//   build/bench/bench_contract_save [--lines=N] [--rounds=N] [--smoke] [--writers=1,8,16]
//
// --writers: instead of the figures below, that many clerks (threads, each
// with its connection) save new contracts at once on PostgreSQL, --rounds
// saves each (concurrentNewSaves below).
//
// Runs on SQLite (a file in a temporary folder) and on PostgreSQL when
// PILO_TEST_PG names a reachable server ("host=... port=... user=...", as
// ./scripts/test and scripts/pg-test-server set it); a database of its own is
// created there and dropped at the end. Without a server the PostgreSQL
// figures are left out with a notice. Each figure is the median of --rounds
// repetitions (default 5), wall ("Time") and this process's CPU ("CPU";
// the PostgreSQL server's own work is not in it).
//
// Beside the program's first save and re-save stand their bare twins: the
// statements the save sent, captured once (SQLite's statement trace,
// libpq's protocol trace of the PostgreSQL connection) with their values in
// place, replayed through the engine's own library (sqlite3 / libpq) on a
// connection of its own, one round after the other (on PostgreSQL a
// statement the program sent prepared is prepared once on the twin's
// connection too and run with the same values); the ratio program /
// bare is printed at the end. The first save's twin stores under numbers of
// a month the program never draws ("419912" and a serial); the re-save's
// twin rewrites a copy stored that way, its version set back (untimed)
// before each round so that the captured version check passes as it did.
//
// The figures run one after the other, each its repetitions in a row; with
// --benchmark_enable_random_interleaving=true the repetitions of the
// program and its twin alternate, so that a slower spell of a shared
// machine (or of the server after the setup) falls on both.
//
// On PostgreSQL each save figure also gives "server_ms", the on-CPU time a
// save took of the server process behind the connection (its schedstat;
// the server runs on this machine), so that wall - CPU - server_ms is what
// the save spent waiting.
//
// Before timing, each engine's contract is saved once and read back: every
// line of every kind must come back with the same contract total, or the
// program ends with exit code 1. --smoke does only that and one round of
// each figure on 60 lines (the ctest bench.ContractSaveSmoke).
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "contracts/fai010_contract_data.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_save.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/query.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <latch>
#include <map>
#include <thread>
#include <string>
#include <vector>
#include <memory>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace contract_save_bench {

using namespace contracts::fai010;

// The demo employee of the run command, and his workstation.
const QString kLoginEmp = QStringLiteral("2024001");

struct Options {
    int lines = 500;
    int rounds = 5;
    bool smoke = false;
    QList<int> writers;   // --writers=1,8,16: clerks saving new contracts at once
};
Options g_options;
bool g_failed = false;

void fail(const QString &what) {
    g_failed = true;
    std::fprintf(stderr, "FAILED: %s\n", what.toUtf8().constData());
}

// ---------------------------------------------------------------- the lines
//
// Rows in the grids' column order (fai010_line_columns.h), with codes and
// names of the demo data, as the line editor fills them for new lines
// (REVISE "1", no outlet confirmation yet).

QString n(qint64 v) { return QString::number(v); }
QString seqText(int seq) { return n(seq); }

struct Hotel {
    const char *code, *name, *roomType, *roomTypeName;
};
const Hotel kHotels[] = {{"1001", "호텔 본관", "01", "스탠다드"}, {"1001", "호텔 본관", "02", "디럭스"},
                         {"1001", "호텔 본관", "03", "스위트"},   {"1002", "콘도 동관", "01", "스탠다드"},
                         {"1002", "콘도 동관", "04", "패밀리"},   {"1004", "유스호스텔", "04", "패밀리"}};
const char *const kGuestTexts[] = {"일반", "패키지", "가이드"};
const char *const kDays[] = {"20270707", "20270708", "20270709"};

QStringList roomRow(int seq) {
    const Hotel &h = kHotels[seq % 6];
    // One price for every night (weekend price = weekday price), so the line
    // total is rooms x nights x price, as the line procedure checks it.
    const qint64 rooms = 1 + seq % 9, unit = 150000 + (seq % 4) * 10000, sale = unit - 20000, nights = 1 + seq % 2;
    return {seqText(seq), QStringLiteral("Y"), QLatin1String(kDays[seq % 3]), n(nights),
            QLatin1String(h.code), QString::fromUtf8(h.name), QLatin1String(h.roomType),
            QString::fromUtf8(h.roomTypeName), QString::fromUtf8(kGuestTexts[seq % 3]), n(rooms), n(unit), n(sale),
            n(sale), n(rooms * nights * sale), QString(), QStringLiteral("객실 %1").arg(seq), QString(), QString(),
            QStringLiteral("1"), QStringLiteral("N")};
}

const char *const kCourses[][2] = {{"001", "동코스"}, {"002", "서코스"}, {"003", "남코스"}};
const char *const kRounds[][2] = {{"001", "18홀"}, {"002", "9홀"}, {"003", "27홀"}};
const char *const kCharges[][2] = {{"001", "회원"}, {"002", "비회원"}, {"003", "단체할인"}};

QStringList golfRow(int seq) {
    const qint64 persons = 4, green = 120000 + (seq % 3) * 10000, cart = 80000;
    const int k = seq % 3;
    return {seqText(seq), QStringLiteral("Y"), QLatin1String(kDays[seq % 3]),
            QStringLiteral("%1%2").arg(6 + seq % 8, 2, 10, QLatin1Char('0')).arg((seq % 6) * 10, 2, 10, QLatin1Char('0')),
            QStringLiteral("00"), QLatin1String(kCourses[k][0]), QString::fromUtf8(kCourses[k][1]),
            QLatin1String(kRounds[(seq / 3) % 3][0]), QString::fromUtf8(kRounds[(seq / 3) % 3][1]),
            QLatin1String(kCharges[(seq / 9) % 3][0]), QString::fromUtf8(kCharges[(seq / 9) % 3][1]), n(persons),
            n(green), n(cart), n(persons * green + cart), QString(), QStringLiteral("%1팀").arg(seq), QString(),
            QString(), QStringLiteral("1")};
}

struct Menu {
    const char *outlet, *outletName, *menu, *menuName;
    qint64 unit;
};
const Menu kFoodMenus[] = {{"3001", "한식당", "F1001", "한정식 A코스", 45000},
                           {"3001", "한식당", "F1002", "한정식 B코스", 35000},
                           {"3002", "그랜드 연회장", "F2001", "연회 뷔페", 55000},
                           {"3002", "그랜드 연회장", "F2002", "바비큐 파티", 40000}};
const Menu kAncillaryMenus[] = {{"4001", "커피숍(임대)", "A1001", "커피 브레이크", 8000},
                                {"4002", "노래방(임대)", "A2001", "노래방 2시간", 30000}};
const Menu kSportsMenus[] = {{"5001", "스키장", "S1001", "리프트 1일권", 60000},
                             {"5002", "곤도라", "S2001", "곤도라 왕복", 15000},
                             {"5097", "레저체험", "S9701", "래프팅", 50000},
                             {"5097", "레저체험", "S9702", "짚라인", 25000}};

QStringList outletRow(int seq, const Menu &m) {
    const qint64 persons = 10 + seq % 40, sale = m.unit - 1000 * (seq % 3);
    return {seqText(seq), QStringLiteral("Y"), QLatin1String(kDays[seq % 3]),
            QStringLiteral("%1%2").arg(8 + seq % 12, 2, 10, QLatin1Char('0')).arg((seq % 2) * 30, 2, 10, QLatin1Char('0')),
            QLatin1String(m.outlet), QString::fromUtf8(m.outletName), QLatin1String(m.menu), QString::fromUtf8(m.menuName),
            n(m.unit), n(sale), n(persons), n(sale * persons), QString(), QString(), QString(), QStringLiteral("1")};
}

const Menu kSeminarRooms[] = {{"6002", "벨타세미나", "R0101", "벨타 1세미나실", 1500000},
                              {"6002", "벨타세미나", "R0102", "벨타 2세미나실", 900000},
                              {"6003", "그랜드세미나", "R0201", "그랜드볼룸", 3000000},
                              {"6008", "컨벤션센터", "R0801", "컨벤션홀", 5000000}};

QStringList seminarRow(int seq) {
    const Menu &m = kSeminarRooms[seq % 4];
    const int start = 9 + seq % 8;
    return {seqText(seq), QStringLiteral("Y"), QLatin1String(kDays[seq % 3]),
            QStringLiteral("%1").arg(start, 2, 10, QLatin1Char('0')) + QStringLiteral("00"),
            QStringLiteral("%1").arg(start + 2, 2, 10, QLatin1Char('0')) + QStringLiteral("00"), QLatin1String(m.outlet),
            QString::fromUtf8(m.outletName), QLatin1String(m.menu), QString::fromUtf8(m.menuName), n(m.unit),
            n(m.unit - 100000), QStringLiteral("강의식"), n(20 + seq % 100), QString(), QString(), QString(),
            QStringLiteral("1"), QStringLiteral("N")};
}

// `total` lines over the six kinds, the first kinds taking the remainder.
std::array<QList<QStringList>, kLineKindCount> contractLines(int total) {
    std::array<QList<QStringList>, kLineKindCount> lines;
    for (int k = 0; k < kLineKindCount; ++k) {
        const int count = total / kLineKindCount + (k < total % kLineKindCount ? 1 : 0);
        for (int seq = 1; seq <= count; ++seq) {
            switch (static_cast<LineKind>(k)) {
            case LineKind::Rooms: lines[k] << roomRow(seq); break;
            case LineKind::Golf: lines[k] << golfRow(seq); break;
            case LineKind::FoodBeverage: lines[k] << outletRow(seq, kFoodMenus[seq % 4]); break;
            case LineKind::Ancillary: lines[k] << outletRow(seq, kAncillaryMenus[seq % 2]); break;
            case LineKind::Sports: lines[k] << outletRow(seq, kSportsMenus[seq % 4]); break;
            case LineKind::Seminar: lines[k] << seminarRow(seq); break;
            }
        }
    }
    return lines;
}

int lineCount(const ShownContract &s) {
    int lines = 0;
    for (const auto &rows : s.lines)
        lines += int(rows.size());
    return lines;
}

// ---------------------------------------------------------------- the databases

using bench_support::pgParams;

struct Engine {
    QString name;
    QTemporaryDir dir;
    std::unique_ptr<bench_support::ScratchPgDatabase> pg;   // dropped after the connections closed
    std::unique_ptr<db::Connection> conn;
    ShownContract unsaved;      // the contract as New and the line editor leave it
    ShownContract stored;       // the same contract as a search shows it after the first save
    qint64 total = 0;           // its contract total
    // Carried from one round to the next: the number the last new contract
    // got, the version the stored one has now.
    QString lastNewNo;
    qint64 storedVersion = 0;
    // The statements one first save and one re-save sent, and what the twin
    // needs to replay them.
    QStringList firstStatements, resaveStatements;
    QString firstNo;            // the number the captured first save drew
    qint64 resaveVersion = 0;   // the version the captured re-save sent
    QString bareCopyNo;         // the twin's copy of the stored contract
    int bareSerial = 0;
    std::unique_ptr<db::Connection> bareConn;
    sqlite3 *bareLite = nullptr;
    PGconn *barePg = nullptr;
    QHash<QByteArray, QByteArray> barePrepared;   // text -> name on barePg
    db::ConnectionParams params;

    ~Engine() {
        bareConn.reset();   // owns bareLite
        if (barePg)
            PQfinish(barePg);
        conn.reset();
    }
};

QString scalarOf(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

bool prepareBare(Engine &e);

// The on-CPU nanoseconds of a server process so far (0 when unknown).
double serverCpuNs(int pid) {
    if (pid <= 0)
        return 0;
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().split(' ').value(0).toDouble();
}

// A server on this machine (its processes' figures are readable here).
bool serverIsLocal(const db::ConnectionParams &p) {
    return p.host.isEmpty() || p.host.startsWith(QLatin1Char('/')) || p.host == QLatin1String("127.0.0.1") ||
           p.host == QLatin1String("localhost") || p.host == QLatin1String("::1");
}

int backendOf(db::Connection &c) {
    if (c.driver() != db::Driver::Postgres || !serverIsLocal(c.params()))
        return 0;
    return scalarOf(c, QStringLiteral("SELECT pg_backend_pid()")).toInt();
}

int bareBackendOf(const Engine &e) {
    return e.barePg && serverIsLocal(e.params) ? PQbackendPID(e.barePg) : 0;
}

// The server's CPU over the loop of a figure, per save.
class ServerCpu {
public:
    explicit ServerCpu(int pid) : m_pid(pid), m_start(serverCpuNs(pid)) {}
    void report(benchmark::State &state) const {
        if (m_pid > 0 && state.iterations() > 0)
            state.counters["server_ms"] = (serverCpuNs(m_pid) - m_start) / 1e6 / double(state.iterations());
    }

private:
    int m_pid;
    double m_start;
};

// The demo database, the 500-line contract built on the header of the demo
// contract awaiting approval, saved once and read back.
bool prepare(Engine &e, const db::ConnectionParams &params) {
    e.params = params;
    e.conn = std::make_unique<db::Connection>();
    e.conn->open(params);
    db::Connection &c = *e.conn;
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench-password-key"));

    const QString templateNo = scalarOf(c, QStringLiteral("SELECT EVENT_NO FROM FA010MS WHERE EVENT_NO LIKE '41____0003'"));
    if (templateNo.isEmpty()) {
        fail(e.name + QStringLiteral(": the demo contract awaiting approval is missing"));
        return false;
    }
    ShownContract s = shownFromDatabase(c, templateNo);
    s.eventNo = templateNo.left(6) + QStringLiteral("0006");   // what New shows
    s.loadedVersion = 0;
    s.loadedConfirmDate.clear();
    s.loadedCancelDate.clear();
    s.loadedReviseMemo.clear();
    s.header[QStringLiteral("EVENT_NAME")] = QStringLiteral("대규모 연수 (500행)");
    s.lines = contractLines(g_options.lines);
    s.attachments = {QStringLiteral("계약서.pdf"), QStringLiteral("배치도.png")};
    // The seminar line in the editor is the one the demo board confirms.
    s.seminarEditor = {QStringLiteral("6002"), QStringLiteral("20270707"), QStringLiteral("R0101"),
                       QStringLiteral("1400"), QStringLiteral("1800")};
    e.unsaved = s;
    e.total = contractTotalOf(s);

    const SaveCheck check = checkSave(c, s, kLoginEmp);
    if (!check.ready()) {
        fail(e.name + QStringLiteral(": the checks refused the contract: ") + check.message);
        return false;
    }
    const SaveResult r = writeContract(c, check.plan);
    if (!r.ok) {
        fail(e.name + QStringLiteral(": the first save failed: ") + r.message + QLatin1Char(' ') + r.detail);
        return false;
    }
    e.stored = shownFromDatabase(c, r.eventNo);
    e.lastNewNo = r.eventNo;
    e.storedVersion = e.stored.loadedVersion;
    bool same = e.stored.loadedVersion == r.version && e.stored.attachments == s.attachments &&
                contractTotalOf(e.stored) == e.total;
    for (int k = 0; k < kLineKindCount; ++k)
        same = same && e.stored.lines[k].size() == s.lines[k].size();
    if (!same) {
        fail(e.name + QStringLiteral(": the contract read back differs (%1 of %2 lines, total %3 of %4)")
                          .arg(lineCount(e.stored))
                          .arg(lineCount(s))
                          .arg(contractTotalOf(e.stored))
                          .arg(e.total));
        return false;
    }
    if (!prepareBare(e)) {
        if (g_failed)
            return false;
        std::printf("NOTICE: %s: no statements of the save could be captured; its bare figures are left out.\n",
                    e.name.toUtf8().constData());
    }
    return true;
}

std::unique_ptr<Engine> sqliteEngine() {
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("Sqlite");
    db::ConnectionParams p;
    p.driver = db::Driver::Sqlite;
    p.path = e->dir.filePath(QStringLiteral("bench.sqlite"));
    p.protectKey = QStringLiteral("bench-protect-key");
    return prepare(*e, p) ? std::move(e) : nullptr;
}

std::unique_ptr<Engine> postgresEngine() {
    if (qEnvironmentVariable("PILO_TEST_PG").trimmed().isEmpty()) {
        std::printf("NOTICE: PILO_TEST_PG is not set; the PostgreSQL figures are left out "
                    "(./scripts/test or scripts/pg-test-server start a private server).\n");
        return nullptr;
    }
    auto e = std::make_unique<Engine>();
    e->name = QStringLiteral("Postgres");
    db::Connection admin;
    try {
        admin.open(pgParams(QStringLiteral("postgres")));
    } catch (const std::exception &ex) {
        std::printf("NOTICE: no PostgreSQL server answers at PILO_TEST_PG (%s); the PostgreSQL figures are "
                    "left out.\n",
                    ex.what());
        return nullptr;
    }
    // A server that answers but refuses the bench its database is a failure
    // (thrown to main), not a reason to leave PostgreSQL out.
    admin.close();
    e->pg = std::make_unique<bench_support::ScratchPgDatabase>(QStringLiteral("pilo_bench"));
    db::ConnectionParams p = e->pg->params();
    p.protectKey = QStringLiteral("bench-protect-key");
    return prepare(*e, p) ? std::move(e) : nullptr;
}

// ---------------------------------------------------------------- capture and replay

int sqliteTrace(unsigned type, void *context, void *p, void *x) {
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char *text = static_cast<const char *>(x);
    if (text && std::strncmp(text, "--", 2) == 0)
        return 0;   // a trigger's statement: part of the one that fired it
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    static_cast<QStringList *>(context)->append(QString::fromUtf8(expanded ? expanded : text));
    sqlite3_free(expanded);
    return 0;
}

// A statement sent with its values apart (Parse, Bind, Execute) is kept as
// its text, kValues, then each value after kValue (kNull for a NULL), so
// that withNumber rewrites the values with the text; replay prepares the
// text once on the twin's connection and runs it with the values, as the
// program does.
constexpr QChar kValues = QChar(0x1f);
constexpr QChar kValue = QChar(0x1e);
constexpr QChar kNull = QChar(0x1d);

// A value of a Bind message as libpq's trace writes it: its bytes, those
// not printable as \xNN.
QByteArray traceValue(const QByteArray &trace, qsizetype &at, qsizetype bytes) {
    QByteArray v;
    while (v.size() < bytes && at < trace.size()) {
        const auto hex = [&](qsizetype i) { return i < trace.size() && std::isxdigit(uchar(trace[i])); };
        if (trace[at] == '\\' && at + 3 < trace.size() && trace[at + 1] == 'x' && hex(at + 2) && hex(at + 3)) {
            v += char(trace.mid(at + 2, 2).toInt(nullptr, 16));
            at += 4;
        } else {
            v += trace[at++];
        }
    }
    return v;
}

// The statements of a libpq trace: "F\t<length>\tQuery\t \"<text>\"" (the
// text being length - 5 bytes, line breaks and all), and a prepared
// statement's run, "Parse\t \"<name>\" \"<text>\" 0" once per session and
// then "Bind\t \"\" \"<name>\" 0 <n> <bytes> '<value>' ... -1 ..." and
// "Execute". The savepoint the library tries a text under is left out.
QStringList queriesOfTrace(const QByteArray &trace) {
    QStringList out;
    QHash<QByteArray, QString> texts;   // prepared statement name -> text
    QString bound;
    qsizetype at = 0;
    while (at < trace.size()) {
        qsizetype lineEnd = trace.indexOf('\n', at);
        if (lineEnd < 0)
            lineEnd = trace.size();
        const QByteArray line = trace.mid(at, lineEnd - at);
        const QList<QByteArray> head = line.split('\t');
        qsizetype next = lineEnd + 1;
        if (head.size() >= 3 && head[0] == "F") {
            const qsizetype length = head[1].toLongLong();
            const QByteArray &type = head[2];
            const qsizetype body = at + head[0].size() + head[1].size() + head[2].size() + 3;
            if (type == "Query" && length >= 5) {
                const QString text = QString::fromUtf8(trace.mid(body + 2, length - 5));
                if (!text.contains(QLatin1String("SAVEPOINT pilo_prepare")))
                    out << text;
                next = trace.indexOf('\n', body + 2 + (length - 5)) + 1;
            } else if (type == "Parse") {
                const qsizetype nameEnd = trace.indexOf('"', body + 2);
                const QByteArray name = trace.mid(body + 2, nameEnd - body - 2);
                const qsizetype textLength = length - 4 - (name.size() + 1) - 1 - 2;
                texts.insert(name, QString::fromUtf8(trace.mid(nameEnd + 3, textLength)));
                next = trace.indexOf('\n', nameEnd + 3 + textLength) + 1;
            } else if (type == "Bind") {
                qsizetype p = body;
                const auto quoted = [&]() {
                    const qsizetype open = trace.indexOf('"', p);
                    const qsizetype close = trace.indexOf('"', open + 1);
                    p = close + 1;
                    return trace.mid(open + 1, close - open - 1);
                };
                const auto number = [&]() {
                    while (p < trace.size() && trace[p] == ' ')
                        ++p;
                    const qsizetype start = p;
                    while (p < trace.size() && (trace[p] == '-' || std::isdigit(uchar(trace[p]))))
                        ++p;
                    return trace.mid(start, p - start).toLongLong();
                };
                quoted();   // the portal
                bound = texts.value(quoted()) + kValues;
                const qsizetype formats = number();
                for (qsizetype i = 0; i < formats; ++i)
                    number();
                const qsizetype values = number();
                for (qsizetype i = 0; i < values; ++i) {
                    const qsizetype bytes = number();
                    bound += kValue;
                    if (bytes < 0) {
                        bound += kNull;
                        continue;
                    }
                    p += 2;   // " '"
                    bound += QString::fromUtf8(traceValue(trace, p, bytes));
                    ++p;   // "'"
                }
            } else if (type == "Execute" && !bound.isEmpty()) {
                out << bound;
                bound.clear();
            }
        }
        if (next <= at)
            break;
        at = next;
    }
    return out;
}

// Runs `write` on the engine's connection and returns the statements it sent.
template <typename Write>
QStringList captured(Engine &e, Write &&write) {
    QStringList statements;
    const QVariant handle = e.conn->sql().driver()->handle();
    if (e.params.driver == db::Driver::Sqlite) {
        sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, sqliteTrace, &statements);
        write();
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        return statements;
    }
    PGconn *pg = *static_cast<PGconn *const *>(handle.data());
    // Its statements prepared again under new names, so that the trace
    // holds each one's text.
    e.conn->statements().clear();
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("trace.txt")).toLocal8Bit();
    FILE *f = std::fopen(path.constData(), "w");
    PQtrace(pg, f);
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
    write();
    PQuntrace(pg);
    std::fclose(f);
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::ReadOnly))
        statements = queriesOfTrace(file.readAll());
    return statements;
}

// A connection of the engine's own library to the bench database.
bool openBare(Engine &e) {
    if (e.params.driver == db::Driver::Sqlite) {
        // A connection of its own with the database functions the
        // statements call (LIKE, PILO_TO_INTEGER, FN_...), driven through
        // the sqlite3 library directly.
        e.bareConn = std::make_unique<db::Connection>();
        e.bareConn->open(e.params);
        const QVariant handle = e.bareConn->sql().driver()->handle();
        e.bareLite = *static_cast<sqlite3 *const *>(handle.data());
        return e.bareLite != nullptr;
    }
    const QString conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                 .arg(e.params.host)
                                 .arg(e.params.port)
                                 .arg(e.params.user, e.params.database) +
                             (e.params.password.isEmpty() ? QString() : QStringLiteral(" password=") + e.params.password);
    e.barePg = PQconnectdb(conninfo.toUtf8().constData());
    return PQstatus(e.barePg) == CONNECTION_OK;
}

// Replays statements as they stand; false with the engine's message on the
// first that fails.
bool replay(Engine &e, const QStringList &statements, QString *error) {
    for (const QString &text : statements) {
        const QByteArray sql = text.toUtf8();
        if (e.bareLite) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(e.bareLite, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
                *error = QString::fromUtf8(sqlite3_errmsg(e.bareLite));
                return false;
            }
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE) {
                *error = QString::fromUtf8(sqlite3_errmsg(e.bareLite));
                return false;
            }
        } else if (text.contains(kValues)) {
            const QStringList parts = text.split(kValues);
            const QByteArray statement = parts[0].toUtf8();
            QByteArray &name = e.barePrepared[statement];
            if (name.isEmpty()) {
                name = "bare" + QByteArray::number(e.barePrepared.size());
                PGresult *p = PQprepare(e.barePg, name.constData(), statement.constData(), 0, nullptr);
                const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
                if (!ok)
                    *error = QString::fromUtf8(PQresultErrorMessage(p));
                PQclear(p);
                if (!ok) {
                    e.barePrepared.remove(statement);
                    return false;
                }
            }
            const QStringList given = parts.value(1).split(kValue).mid(1);
            std::vector<QByteArray> bytes;
            std::vector<const char *> values;
            bytes.reserve(size_t(given.size()));
            for (const QString &v : given) {
                bytes.push_back(v.toUtf8());
                values.push_back(v == kNull ? nullptr : bytes.back().constData());
            }
            PGresult *r = PQexecPrepared(e.barePg, name.constData(), int(values.size()), values.data(), nullptr,
                                         nullptr, 0);
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                *error = QString::fromUtf8(PQresultErrorMessage(r));
                PQclear(r);
                return false;
            }
            for (int row = 0; row < PQntuples(r); ++row)
                for (int i = 0; i < PQnfields(r); ++i)
                    benchmark::DoNotOptimize(PQgetvalue(r, row, i));
            PQclear(r);
        } else {
            PGresult *r = PQexec(e.barePg, sql.constData());
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                *error = QString::fromUtf8(PQresultErrorMessage(r));
                PQclear(r);
                return false;
            }
            for (int row = 0; row < PQntuples(r); ++row)
                for (int i = 0; i < PQnfields(r); ++i)
                    benchmark::DoNotOptimize(PQgetvalue(r, row, i));
            PQclear(r);
        }
    }
    return true;
}

QStringList withNumber(const QStringList &statements, const QString &from, const QString &to) {
    QStringList out;
    out.reserve(statements.size());
    for (const QString &s : statements)
        out << QString(s).replace(from, to);
    return out;
}

QString nextBareNo(Engine &e) { return QStringLiteral("419912%1").arg(++e.bareSerial, 4, 10, QLatin1Char('0')); }

// Captures one first save and one re-save and stores the twin's copy.
bool prepareBare(Engine &e) {
    db::Connection &c = *e.conn;
    const SaveCheck first = checkSave(c, e.unsaved, kLoginEmp);
    SaveResult r;
    e.firstStatements = captured(e, [&] { r = writeContract(c, first.plan); });
    if (!r.ok) {
        fail(e.name + QStringLiteral(": the captured first save failed: ") + r.message + QLatin1Char(' ') + r.detail);
        return false;
    }
    e.firstNo = e.lastNewNo = r.eventNo;
    SaveCheck again = checkSave(c, e.stored, kLoginEmp);
    again.plan.shown.loadedVersion = e.resaveVersion = e.storedVersion;
    e.resaveStatements = captured(e, [&] { r = writeContract(c, again.plan); });
    if (!r.ok) {
        fail(e.name + QStringLiteral(": the captured re-save failed: ") + r.message + QLatin1Char(' ') + r.detail);
        return false;
    }
    e.storedVersion = r.version;
    if (e.firstStatements.isEmpty() || e.resaveStatements.isEmpty())
        return false;
    if (!openBare(e)) {
        fail(e.name + QStringLiteral(": the bare connection could not be opened"));
        return false;
    }
    e.bareCopyNo = nextBareNo(e);
    QString error;
    if (!replay(e, withNumber(e.firstStatements, e.firstNo, e.bareCopyNo), &error)) {
        fail(e.name + QStringLiteral(": the bare first save failed: ") + error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the figures

void setCounters(benchmark::State &state, const ShownContract &s) { state.counters["lines"] = lineCount(s); }

void checks(benchmark::State &state, Engine *e) {
    db::Connection &c = *e->conn;
    for (auto _ : state) {
        const SaveCheck r = checkSave(c, e->stored, kLoginEmp);
        if (!r.ready()) {
            fail(e->name + QStringLiteral(": checks refused: ") + r.message);
            state.SkipWithError("the checks refused the contract");
            break;
        }
        benchmark::DoNotOptimize(r.plan.contractTotal);
    }
    setCounters(state, e->stored);
}

void firstSave(benchmark::State &state, Engine *e) {
    db::Connection &c = *e->conn;
    const SaveCheck check = checkSave(c, e->unsaved, kLoginEmp);
    const ServerCpu server(backendOf(c));
    for (auto _ : state) {
        const SaveResult r = writeContract(c, check.plan);
        // Every save draws the next number.
        const bool drawn = r.eventNo.toLongLong() == e->lastNewNo.toLongLong() + 1;
        e->lastNewNo = r.eventNo;
        if (!r.ok || !drawn) {
            fail(e->name + QStringLiteral(": first save failed: ") + r.message + QLatin1Char(' ') + r.detail);
            state.SkipWithError("the first save failed");
            break;
        }
    }
    server.report(state);
    setCounters(state, e->unsaved);
}

void resave(benchmark::State &state, Engine *e) {
    db::Connection &c = *e->conn;
    SaveCheck check = checkSave(c, e->stored, kLoginEmp);
    check.plan.shown.loadedVersion = e->storedVersion;
    const ServerCpu server(backendOf(c));
    for (auto _ : state) {
        const SaveResult r = writeContract(c, check.plan);
        if (!r.ok) {
            fail(e->name + QStringLiteral(": re-save failed: ") + r.message + QLatin1Char(' ') + r.detail);
            state.SkipWithError("the re-save failed");
            break;
        }
        // The screen sends the version it got back with its next save.
        check.plan.shown.loadedVersion = e->storedVersion = r.version;
    }
    server.report(state);
    setCounters(state, e->stored);
}

void bareFirstSave(benchmark::State &state, Engine *e) {
    QString error;
    const ServerCpu server(bareBackendOf(*e));
    for (auto _ : state) {
        const QStringList statements = withNumber(e->firstStatements, e->firstNo, nextBareNo(*e));
        if (!replay(*e, statements, &error)) {
            fail(e->name + QStringLiteral(": bare first save failed: ") + error);
            state.SkipWithError("the bare first save failed");
            break;
        }
    }
    server.report(state);
    // The twin stored what the program stores.
    const QString last = QStringLiteral("419912%1").arg(e->bareSerial, 4, 10, QLatin1Char('0'));
    db::Query q(*e->conn, QStringLiteral("SELECT (SELECT COUNT(*) FROM FA011MS WHERE EVENT_NO = :e) + "
                                         "(SELECT COUNT(*) FROM FA012MS WHERE EVENT_NO = :e) + "
                                         "(SELECT COUNT(*) FROM FA013MS WHERE EVENT_NO = :e) + "
                                         "(SELECT COUNT(*) FROM FA014MS WHERE EVENT_NO = :e) AS N FROM DUAL"));
    q.setParam(QStringLiteral("e"), last);
    q.open();
    if (q.int64(QStringLiteral("N")) != lineCount(e->unsaved))
        fail(e->name + QStringLiteral(": the bare first save stored %1 lines").arg(q.int64(QStringLiteral("N"))));
    state.counters["statements"] = double(e->firstStatements.size());
    setCounters(state, e->unsaved);
}

void bareResave(benchmark::State &state, Engine *e) {
    const QStringList statements = withNumber(e->resaveStatements, e->stored.eventNo, e->bareCopyNo);
    const QStringList reset = {QStringLiteral("UPDATE FA010MS SET ROW_VERSION = %1 WHERE EVENT_NO = '%2'")
                                   .arg(e->resaveVersion)
                                   .arg(e->bareCopyNo)};
    QString error;
    const ServerCpu server(bareBackendOf(*e));
    double resetNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = serverCpuNs(bareBackendOf(*e));
        const bool ok = replay(*e, reset, &error);
        resetNs += serverCpuNs(bareBackendOf(*e)) - before;
        state.ResumeTiming();
        if (!ok || !replay(*e, statements, &error)) {
            fail(e->name + QStringLiteral(": bare re-save failed: ") + error);
            state.SkipWithError("the bare re-save failed");
            break;
        }
    }
    server.report(state);
    if (state.counters.count("server_ms"))
        state.counters["server_ms"] = state.counters["server_ms"] - resetNs / 1e6 / double(state.iterations());
    // The captured version check passed: the header was written.
    const QString version =
        scalarOf(*e->conn, QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(e->bareCopyNo));
    if (version.toLongLong() != e->resaveVersion + 1)
        fail(e->name + QStringLiteral(": the bare re-save left version %1").arg(version));
    state.counters["statements"] = double(e->resaveStatements.size());
    setCounters(state, e->stored);
}

void reload(benchmark::State &state, Engine *e) {
    db::Connection &c = *e->conn;
    for (auto _ : state) {
        const ShownContract s = shownFromDatabase(c, e->stored.eventNo);
        if (lineCount(s) != lineCount(e->stored)) {
            fail(e->name + QStringLiteral(": reload read %1 lines").arg(lineCount(s)));
            state.SkipWithError("the reload missed lines");
            break;
        }
    }
    setCounters(state, e->stored);
}

void registerFigures(Engine *e) {
    const std::string prefix = e->name.toStdString() + "/";
    const int rounds = g_options.smoke ? 1 : g_options.rounds;
    auto add = [&](const char *name, void (*fn)(benchmark::State &, Engine *), int iterations) {
        auto run = [fn, e](benchmark::State &state) {
            try {
                fn(state, e);
            } catch (const std::exception &ex) {
                fail(e->name + QStringLiteral(": ") + QString::fromUtf8(ex.what()));
                state.SkipWithError("a database error");
            }
        };
        auto *b = benchmark::RegisterBenchmark((prefix + name).c_str(), run);
        b->Unit(benchmark::kMillisecond)->Iterations(g_options.smoke ? 1 : iterations);
        if (rounds > 1)
            b->Repetitions(rounds)->ReportAggregatesOnly(true);
    };
    add("Checks", checks, 20);
    add("FirstSave", firstSave, 3);
    if (!e->bareCopyNo.isEmpty())
        add("FirstSaveBare", bareFirstSave, 3);
    add("Resave", resave, 3);
    if (!e->bareCopyNo.isEmpty())
        add("ResaveBare", bareResave, 3);
    add("Reload", reload, 10);
}

// The console report, and the medians (or single runs) kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (single || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                m_ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\nprogram / bare (median wall time, %d lines):\n", g_options.lines);
        for (const char *engine : {"Sqlite", "Postgres"})
            for (const char *figure : {"FirstSave", "Resave"}) {
                const std::string program = std::string(engine) + "/" + figure;
                const auto a = m_ms.find(program), b = m_ms.find(program + "Bare");
                if (a != m_ms.end() && b != m_ms.end() && b->second > 0)
                    std::printf("  %-18s %9.2f ms / %9.2f ms = %.2fx\n", program.c_str(), a->second, b->second,
                                a->second / b->second);
            }
    }

private:
    std::map<std::string, double> m_ms;
};

// ---------------------------------------------------------------- clerks at once
//
// `writers` threads, each a workstation with its own connection, save a new
// contract of the bench's lines --rounds times each, all starting together;
// every save's wall time is kept. Prints the median, the 95th percentile and
// the longest save, and checks that every save landed under a number of its
// own (no duplicate, none refused, every number stored with its lines).
bool concurrentNewSaves(Engine &e, int writers) {
    std::vector<std::vector<double>> times(static_cast<size_t>(writers));
    std::vector<QStringList> numbers(static_cast<size_t>(writers));
    std::vector<QString> errors(static_cast<size_t>(writers));
    std::latch start(writers);
    auto clerk = [&](int w) {
        try {
            db::Connection c;
            c.open(e.params);
            const SaveCheck check = checkSave(c, e.unsaved, kLoginEmp);
            if (!check.ready()) {
                errors[size_t(w)] = check.message;
                start.count_down();
                return;
            }
            start.arrive_and_wait();
            for (int r = 0; r < g_options.rounds; ++r) {
                QElapsedTimer t;
                t.start();
                const SaveResult res = writeContract(c, check.plan);
                times[size_t(w)].push_back(double(t.nsecsElapsed()) / 1e6);
                if (!res.ok) {
                    errors[size_t(w)] = res.message + QLatin1Char(' ') + res.detail;
                    return;
                }
                numbers[size_t(w)] << res.eventNo;
            }
        } catch (const std::exception &ex) {
            errors[size_t(w)] = QString::fromUtf8(ex.what());
        }
    };
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back(clerk, w);
    for (std::thread &t : threads)
        t.join();
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    std::vector<double> all;
    QStringList drawn;
    bool good = true;
    for (int w = 0; w < writers; ++w) {
        all.insert(all.end(), times[size_t(w)].begin(), times[size_t(w)].end());
        drawn += numbers[size_t(w)];
        if (!errors[size_t(w)].isEmpty()) {
            fail(e.name + QStringLiteral(": a clerk's save failed: ") + errors[size_t(w)]);
            good = false;
        }
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(q * double(all.size())))]; };
    const qsizetype distinct = QSet<QString>(drawn.begin(), drawn.end()).size();
    qsizetype stored = 0;
    for (const QString &no : drawn)
        stored += scalarOf(*e.conn, QStringLiteral("SELECT COUNT(*) FROM FA013MS WHERE EVENT_NO = '%1'").arg(no)).toInt() > 0;
    std::printf("%-8s %2d clerk(s) x %d new %d-line saves: p50 %7.1f ms  p95 %7.1f ms  max %7.1f ms  wall %7.1f ms  "
                "saves %lld, numbers distinct %lld, stored with lines %lld\n",
                e.name.toUtf8().constData(), writers, g_options.rounds, g_options.lines, at(0.5), at(0.95),
                all.empty() ? 0.0 : all.back(), wallMs, static_cast<long long>(all.size()),
                static_cast<long long>(distinct), static_cast<long long>(stored));
    std::fflush(stdout);
    if (distinct != drawn.size() || stored != drawn.size()) {
        fail(e.name + QStringLiteral(": duplicate or lost numbers"));
        good = false;
    }
    return good;
}

// Takes the bench's own options out of argv.
void parseOptions(int &argc, char **argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strncmp(a, "--lines=", 8) == 0)
            g_options.lines = std::max(6, std::atoi(a + 8));
        else if (std::strncmp(a, "--rounds=", 9) == 0)
            g_options.rounds = std::max(1, std::atoi(a + 9));
        else if (std::strcmp(a, "--smoke") == 0)
            g_options.smoke = true;
        else if (std::strncmp(a, "--writers=", 10) == 0)
            for (const QString &w : QString::fromLatin1(a + 10).split(QLatin1Char(',')))
                g_options.writers << std::max(1, w.toInt());
        else
            argv[out++] = argv[i];
    }
    argc = out;
    if (g_options.smoke)
        g_options.lines = 60;
}

} // namespace contract_save_bench

int main(int argc, char **argv) {
    using namespace contract_save_bench;
    QCoreApplication app(argc, argv);
    parseOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    schema::registerAll();
    app::Running().LoginEmpNo = kLoginEmp;
    app::Running().LocalIp = QStringLiteral("127.0.0.1");

    std::unique_ptr<Engine> engines[2];
    try {
        engines[0] = sqliteEngine();
        engines[1] = postgresEngine();
    } catch (const std::exception &e) {
        fail(QStringLiteral("setting up: ") + QString::fromUtf8(e.what()));
    }
    if (!g_options.writers.isEmpty()) {
        // PostgreSQL only: on SQLite every save holds the database's write
        // lock, so clerks queue by design (beyond the busy timeout they fail).
        if (engines[1])
            for (int w : g_options.writers)
                concurrentNewSaves(*engines[1], w);
        for (auto &e : engines)
            e.reset();
        return g_failed ? 1 : 0;
    }
    for (auto &e : engines)
        if (e)
            registerFigures(e.get());
    if (!g_failed) {
        std::printf("%d lines per contract, %d round(s) per figure\n", g_options.lines, g_options.smoke ? 1 : g_options.rounds);
        std::fflush(stdout);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printRatios();
    }
    benchmark::Shutdown();
    for (auto &e : engines)
        e.reset();
    return g_failed ? 1 : 0;
}
