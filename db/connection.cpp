#include "db/connection.h"

#include "db/db_log.h"
#include "db/procedure_registry.h"
#include "db/sqlite_like.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sys/socket.h>

namespace db {
namespace connection_detail {

std::atomic<int> g_connectionSerial{0};

QString errorText(const QSqlError &e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// A whole number setting of an alias: the default when the key is absent,
// refused when it is written but not a number in [low, high].
int integerSetting(const platform::IniFile &ini, const QString &file, const QString &alias, const QString &key,
                   int defaultValue, int low, int high) {
    if (!ini.hasKey(alias, key))
        return defaultValue;
    const QString text = ini.readString(alias, key).trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        throw SettingError(QStringLiteral("%1 [%2] %3=%4: %5에서 %6 사이의 숫자여야 합니다.")
                               .arg(file, alias, key, text)
                               .arg(low)
                               .arg(high),
                           QStringLiteral("%1 [%2] %3=").arg(file, alias, key));
    return n;
}

// One registered function as the SQLite handle sees it.
struct SqliteFunctionSlot {
    Connection *connection = nullptr;
    FunctionDef def;
};

QVariant fromSqliteValue(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    }
}

void setSqliteResult(sqlite3_context *ctx, const QVariant &r) {
    if (r.isNull() || !r.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (r.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, r.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, r.toDouble());
        return;
    default: {
        const QString s = r.toString();
        if (s.isEmpty()) {
            // Empty texts are NULL in this database.
            sqlite3_result_null(ctx);
            return;
        }
        const QByteArray u = s.toUtf8();
        sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    }
    }
}

void sqliteCall(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    auto *slot = static_cast<SqliteFunctionSlot *>(sqlite3_user_data(ctx));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << fromSqliteValue(argv[i]);
    try {
        QVariant r;
        if (slot->def.sqliteOnConnection)
            r = slot->def.sqliteOnConnection(*slot->connection, args);
        else if (slot->def.sqlite)
            r = slot->def.sqlite(args);
        setSqliteResult(ctx, r);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void sqliteDestroy(void *p) { delete static_cast<SqliteFunctionSlot *>(p); }

// PILO_TO_INTEGER(x): x as a whole number, as PostgreSQL's cast to BIGINT
// reads it (blanks around it, an optional sign, digits, in range); anything
// else is an error, where SQLite's own cast would read the leading digits.
void sqliteToInteger(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    const QByteArray text(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    const QByteArray digits = text.trimmed();
    const bool plain = !digits.isEmpty() &&
                       std::all_of(digits.begin() + ((digits[0] == '-' || digits[0] == '+') ? 1 : 0), digits.end(),
                                   [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!ok || !plain) {
        const QByteArray message =
            QStringLiteral("정수가 아닌 값입니다: \"%1\"").arg(QString::fromUtf8(text)).toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
        return;
    }
    sqlite3_result_int64(ctx, v);
}

// A function of libpq as Qt's driver has loaded it (the library is never
// loaded here); nullptr when it is not loaded.
template <typename F> F loadedPq(const char *name) {
    void *h = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
    return h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
}

using PqStatusFn = int (*)(const void *);
PqStatusFn pqStatus() {
    static const PqStatusFn fn = loadedPq<PqStatusFn>("PQstatus");
    return fn;
}
constexpr int kConnectionBad = 1;   // libpq's CONNECTION_BAD

using PqSocketFn = int (*)(const void *);
PqSocketFn pqSocket() {
    static const PqSocketFn fn = loadedPq<PqSocketFn>("PQsocket");
    return fn;
}

// How much longer than the bound the workstation's watch waits for a
// statement the server should have cancelled at the bound.
constexpr qint64 kWatchMarginMs = 1000;

const QString kAnswerWaitUsedUp = QStringLiteral("데이터베이스의 응답을 기다리는 시간이 다 되었습니다.");

qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const QString kNotConnected = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");

} // namespace connection_detail

using namespace connection_detail;

// The workstation's own watch over a statement's answer: a thread that, when
// the answer has not come by the deadline, shuts the connection's socket
// down. libpq, blocked on the socket, then returns at once with the
// connection lost; the server ends the session (and its transaction) when it
// meets the closed socket, or by its own statement_timeout. The thread only
// ever touches the socket number it was given, never libpq.
class AnswerWatch {
public:
    AnswerWatch() = default;
    ~AnswerWatch() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    AnswerWatch(const AnswerWatch &) = delete;
    AnswerWatch &operator=(const AnswerWatch &) = delete;

    void arm(int socket, qint64 limitMs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_socket = socket;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        m_armed = true;
        m_fired.store(false);
        // The thread sleeps until the deadline it knows; only an earlier one
        // needs it woken.
        if (m_deadline < m_waitsUntil)
            m_cv.notify_one();
    }
    void disarm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
    }
    // The last statement watched was cut.
    bool fired() const { return m_fired.load(); }
    void clearFired() { m_fired.store(false); }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_waitsUntil = std::chrono::steady_clock::time_point::max();
                m_cv.wait(lock);
                continue;
            }
            m_waitsUntil = m_deadline;
            m_cv.wait_until(lock, m_deadline);
            if (m_armed && !m_stop && std::chrono::steady_clock::now() >= m_deadline) {
                // Told before the cut: the blocked statement returns at once
                // and asks.
                m_fired.store(true);
                m_armed = false;
                ::shutdown(m_socket, SHUT_RDWR);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    bool m_stop = false;
    bool m_armed = false;
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_waitsUntil = std::chrono::steady_clock::time_point::max();
    std::atomic<bool> m_fired{false};
};

const QLoggingCategory &dbLog() {
    static const QLoggingCategory category("pilo.db");
    return category;
}

namespace {

int sqlitePrimary(const QString &code, bool *ok) {
    const int n = code.toInt(ok);
    return n & 0xff;
}

bool lostConnectionText(const QString &m) {
    for (const char *t : {"server closed the connection", "no connection to the server", "terminating connection",
                          "could not receive data from server", "could not send data to server",
                          "connection to server", "SSL SYSCALL error", "connection not open", "Connection refused",
                          "the database system is shutting down", "the database system is starting up"})
        if (m.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return m == kNotConnected;
}

} // namespace

DbErrorKind classifyDbError(const QString &nativeCode, const QString &message) {
    const QString code = nativeCode.trimmed();
    if (code.size() == 5) {
        // PostgreSQL's SQLSTATE.
        if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02") ||
            code == QLatin1String("57P03"))
            return DbErrorKind::ConnectionLost;
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("40001"))
            return DbErrorKind::Busy;
        if (code == QLatin1String("53100"))
            return DbErrorKind::DiskFull;
        if (code == QLatin1String("25006"))
            return DbErrorKind::ReadOnly;
        if (code == QLatin1String("58030"))
            return DbErrorKind::IoError;
        // Cancelled: by the server's statement_timeout (the only cancel the
        // module sends is none).
        if (code == QLatin1String("57014"))
            return DbErrorKind::TimedOut;
        return DbErrorKind::Other;
    }
    bool ok = false;
    const int primary = code.isEmpty() ? -1 : sqlitePrimary(code, &ok);
    if (!code.isEmpty()) {
        // SQLite's result code: its number alone says the kind.
        if (!ok)
            return DbErrorKind::Other;
        switch (primary) {
        case 5:    // SQLITE_BUSY
        case 6:    // SQLITE_LOCKED
            return DbErrorKind::Busy;
        case 13:   // SQLITE_FULL
            return DbErrorKind::DiskFull;
        case 8:    // SQLITE_READONLY
            return DbErrorKind::ReadOnly;
        case 10:   // SQLITE_IOERR
        case 14:   // SQLITE_CANTOPEN
            return DbErrorKind::IoError;
        default:
            return DbErrorKind::Other;
        }
    }
    if (lostConnectionText(message))
        return DbErrorKind::ConnectionLost;
    return DbErrorKind::Other;
}

QString dbErrorKindSentence(DbErrorKind kind) {
    switch (kind) {
    case DbErrorKind::Busy:
        return QStringLiteral("다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오.");
    case DbErrorKind::DiskFull:
        return QStringLiteral("데이터베이스의 저장 공간이 부족합니다. 관리자에게 알리십시오.");
    case DbErrorKind::ReadOnly:
        return QStringLiteral("데이터베이스가 읽기 전용이어서 저장할 수 없습니다. 관리자에게 알리십시오.");
    case DbErrorKind::IoError:
        return QStringLiteral("데이터베이스 파일을 읽거나 쓰지 못했습니다. 관리자에게 알리십시오.");
    case DbErrorKind::ConnectionLost:
        return QStringLiteral("데이터베이스 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.");
    case DbErrorKind::TimedOut:
        return QStringLiteral("데이터베이스가 제때 응답하지 않아 기다리기를 멈췄습니다. 잠시 후 다시 시도하십시오.");
    case DbErrorKind::Other:
        break;
    }
    return QString();
}

QString commitUnknownSentence(const QString &what) {
    QString s = QStringLiteral("저장 여부를 확인하지 못했습니다.");
    if (!what.isEmpty())
        s += QStringLiteral("\n%1을(를) 다시 조회하여 저장되었는지 확인하십시오.").arg(what);
    return s;
}

CommitCheck checkStoredRow(const StoredRow &row) {
    CommitCheck check;
    check.what = row.what;
    check.stored = [row](Connection &c) {
        QString sql = QStringLiteral("SELECT ROW_VERSION");
        for (const QString &column : row.sameColumns)
            sql += QStringLiteral(", ") + column;
        sql += QStringLiteral(" FROM %1 WHERE ").arg(row.table);
        for (int i = 0; i < row.keyColumns.size(); ++i) {
            if (i)
                sql += QStringLiteral(" AND ");
            sql += QStringLiteral("%1 = :k%2").arg(row.keyColumns[i]).arg(i);
        }
        QSqlQuery q(c.sql());
        // Values bound as Qt binds them; the table and columns are the
        // caller's names, never a user's text.
        QString text = sql;
        for (int i = int(row.keyColumns.size()) - 1; i >= 0; --i)
            text.replace(QStringLiteral(":k%1").arg(i), QStringLiteral("?"));
        q.prepare(text);
        for (int i = 0; i < row.keyColumns.size(); ++i)
            q.addBindValue(row.key.value(i));
        bool ran = false;
        {
            const Connection::StatementWatch watch(c);
            ran = q.exec();
        }
        if (!ran)
            throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
        const bool found = q.next();
        const qint64 stored = found ? q.value(0).toLongLong() : 0;
        bool same = found;
        for (int i = 0; same && i < row.sameColumns.size(); ++i)
            same = q.value(i + 1).toString() == row.sameValues.value(i).toString();
        if (stored == row.expected && same)
            return CommitOutcome::Saved;
        if (stored == row.before)
            return CommitOutcome::NotSaved;
        return CommitOutcome::Unknown;
    };
    return check;
}

ConnectionParams paramsForAlias(const QString &alias, const QString &settingsFolder) {
    QString folder = settingsFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + QStringLiteral("databases.ini");
    const platform::IniFile ini(file);
    if (!ini.problem().isEmpty())
        throw DbError(ini.problem());
    bool found = false;
    for (const QString &s : ini.sections())
        if (s.compare(alias, Qt::CaseInsensitive) == 0)
            found = true;
    if (alias.trimmed().isEmpty() || !found)
        throw DbError(QStringLiteral("데이터베이스 별칭 '%1'이(가) %2에 없습니다.").arg(alias, file));

    ConnectionParams p;
    const QString driver = ini.readString(alias, QStringLiteral("Driver")).trimmed().toLower();
    if (driver == QLatin1String("sqlite")) {
        p.driver = Driver::Sqlite;
        QString path = ini.readString(alias, QStringLiteral("Path")).trimmed();
        if (path.isEmpty())
            throw SettingError(QStringLiteral("데이터베이스 별칭 '%1'에 Path가 없습니다.").arg(alias),
                               QStringLiteral("%1 [%2] Path=").arg(file, alias));
        if (QFileInfo(path).isRelative())
            path = folder + path;
        p.path = QDir::cleanPath(path);
    } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        p.driver = Driver::Postgres;
        p.host = ini.readString(alias, QStringLiteral("Host"), QStringLiteral("127.0.0.1")).trimmed();
        p.port = integerSetting(ini, file, alias, QStringLiteral("Port"), 5432, 1, 65535);
        p.database = ini.readString(alias, QStringLiteral("Database")).trimmed();
        if (p.database.isEmpty())
            throw SettingError(QStringLiteral("데이터베이스 별칭 '%1'에 Database가 없습니다.").arg(alias),
                               QStringLiteral("%1 [%2] Database=").arg(file, alias));
    } else {
        throw SettingError(QStringLiteral("%3 [%1] Driver=%2: 알 수 없는 데이터베이스 종류입니다(sqlite 또는 postgres).")
                               .arg(alias, driver, file),
                           QStringLiteral("%1 [%2] Driver=").arg(file, alias));
    }
    p.connectTimeoutSeconds = integerSetting(ini, file, alias, QStringLiteral("ConnectTimeout"), 10, 1, 3600);
    p.protectKey = ini.readString(alias, QStringLiteral("ProtectKey"));
    return p;
}

bool changesSchema(const QString &sql) {
    const int n = static_cast<int>(sql.size());
    int i = 0;
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.at(i) == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (sql.at(i) == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char *verb : {"CREATE", "ALTER", "DROP"})
        if (word.compare(QLatin1String(verb), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Connection::Connection() {
    m_name = QStringLiteral("pilo_db_%1").arg(++g_connectionSerial);
}

Connection::~Connection() {
    close();
    m_watch.reset();
}

void Connection::open(const ConnectionParams &params) {
    close();
    m_statements->clear();
    m_params = params;
    const QString driverName =
        params.driver == Driver::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    m_db = QSqlDatabase::addDatabase(driverName, m_name);
    if (!m_db.isValid()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(QStringLiteral("데이터베이스 드라이버 %1을(를) 찾을 수 없습니다.").arg(driverName));
    }
    if (params.driver == Driver::Sqlite) {
        // Neither missing nor a database (a folder, a FIFO, a device): say
        // what it is, without opening it (a FIFO would hold the start).
        const QString kind = platform::notAFileKind(params.path);
        if (!kind.isEmpty()) {
            close();
            throw DbError(QStringLiteral("데이터베이스 파일 %1은(는) 파일이 아니라 %2입니다.").arg(params.path, kind));
        }
    }
    if (params.driver == Driver::Sqlite && !params.createMissing) {
        if (!QFileInfo(params.path).isFile()) {
            close();
            throw DbError(QStringLiteral("데이터베이스 파일 %1이(가) 없습니다. 데이터베이스는 suite-db로 만듭니다.")
                              .arg(params.path));
        }
        // Read-write, never create: the file must be there when SQLite opens it.
        m_db.setDatabaseName(QUrl::fromLocalFile(params.path).toString(QUrl::FullyEncoded) +
                             QStringLiteral("?mode=rw"));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(params.busyTimeoutMs));
    } else if (params.driver == Driver::Sqlite) {
        m_db.setDatabaseName(params.path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(params.busyTimeoutMs));
    } else {
        m_db.setHostName(params.host);
        m_db.setPort(params.port);
        m_db.setDatabaseName(params.database);
        m_db.setUserName(params.user);
        m_db.setPassword(params.password);
        // A server that went silent (a cable, a machine gone) is noticed by
        // TCP keepalive within half a minute; data sent and never
        // acknowledged ends the connection after the answer bound.
        QString options = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=10;keepalives_interval=5;"
                                         "keepalives_count=3")
                              .arg(qMax(1, params.connectTimeoutSeconds));
        if (params.answerWaitMs > 0)
            options += QStringLiteral(";tcp_user_timeout=%1").arg(params.answerWaitMs);
        m_db.setConnectOptions(options);
    }
    if (!m_db.open()) {
        const QSqlError err = m_db.lastError();
        qCWarning(dbLog()) << "open failed:" << errorText(err) << err.nativeErrorCode();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(errorText(err), err.nativeErrorCode());
    }
    try {
        if (params.driver == Driver::Sqlite) {
            // Functions first: SQLite refuses to replace one (like()) while a
            // statement is active.
            registerSqliteFunctions();
            // SQLite reads the file only at the first statement.
            QSqlQuery probe(m_db);
            if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
                throw DbError(probe.lastError().nativeErrorCode() == QLatin1String("26")
                                  ? QStringLiteral("%1은(는) 데이터베이스 파일이 아닙니다.").arg(params.path)
                                  : errorText(probe.lastError()),
                              probe.lastError().nativeErrorCode());
            execute(QStringLiteral("PRAGMA foreign_keys = ON"));
            m_lockWaitMs = qMax(0, params.busyTimeoutMs);
            m_readOnly = sqlite3_db_readonly(m_sqlite, "main") == 1;
        } else {
            execute(QStringLiteral("SET client_min_messages = warning"));
            execute(QStringLiteral("SET standard_conforming_strings = on"));
            // A lock another session holds is waited for this long, then the
            // statement is refused as busy (55P03).
            execute(QStringLiteral("SET lock_timeout = %1").arg(qMax(0, params.busyTimeoutMs)));
            m_lockWaitMs = qMax(0, params.busyTimeoutMs);
            // A statement runs at most as long as the workstation waits for
            // its answer; the server then cancels it (57014).
            if (params.answerWaitMs > 0)
                execute(QStringLiteral("SET statement_timeout = %1").arg(params.answerWaitMs));
            // The module's tables stay in the server's memory, where a page
            // read through an index costs little more than one read in turn.
            // At the server's default (4, a page off a spinning disk) the
            // planner reads every contract to join a month's few thousand
            // lines to theirs instead of looking each one up (a month's
            // payments by banquet at ten years: 120 ms against 20 ms). A
            // value the server was given by its administrator is kept.
            execute(QStringLiteral("SELECT set_config('random_page_cost', '1.1', false) "
                                   "WHERE current_setting('random_page_cost') = '4'"));
            if (!params.protectKey.isEmpty()) {
                // The protected-column function reads its key from the session.
                QSqlQuery q(m_db);
                q.prepare(QStringLiteral("SELECT set_config('pilo.protect_key', ?, false)"));
                q.addBindValue(params.protectKey);
                if (!q.exec())
                    throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
            }
        }
    } catch (...) {
        close();
        throw;
    }
    m_everOpened = true;
    m_lost = false;
}

void Connection::registerSqliteFunctions() {
    const QVariant h = m_db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("SQLite 핸들을 얻을 수 없습니다."));
    sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
    if (!handle)
        throw DbError(QStringLiteral("SQLite 핸들을 얻을 수 없습니다."));
    m_sqlite = handle;
    if (registerSqliteLike(handle) != SQLITE_OK)
        throw DbError(QStringLiteral("함수 LIKE을(를) 등록할 수 없습니다: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle))));
    if (sqlite3_create_function_v2(handle, "PILO_TO_INTEGER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &sqliteToInteger, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("함수 PILO_TO_INTEGER을(를) 등록할 수 없습니다: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(handle))));
    for (const FunctionDef &f : ProcedureRegistry::global().functions()) {
        if (!f.sqlite && !f.sqliteOnConnection)
            continue;
        auto *slot = new SqliteFunctionSlot{this, f};
        const QByteArray name = f.name.toUtf8();
        const int rc = sqlite3_create_function_v2(handle, name.constData(), f.argumentCount,
                                                  SQLITE_UTF8, slot, &sqliteCall, nullptr, nullptr,
                                                  &sqliteDestroy);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("함수 %1을(를) 등록할 수 없습니다: %2")
                              .arg(f.name, QString::fromUtf8(sqlite3_errmsg(handle))));
    }
}

void Connection::close() {
    // Statements go before the connection does (SQLite refuses to close a
    // handle with a statement still prepared).
    m_statements->finalizeAll();
    m_sqlite = nullptr;
    if (m_db.isValid()) {
        if (m_db.isOpen()) {
            if (m_inTransaction) {
                QSqlQuery q(m_db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            m_db.close();
        }
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    m_inTransaction = false;
    m_writeLocked = false;
    m_everOpened = false;
    m_lost = false;
    m_readOnly = false;
}

bool Connection::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

void Connection::begin(bool writeLock) {
    if (m_inTransaction)
        throw DbError(QStringLiteral("이미 트랜잭션이 열려 있습니다."));
    const QString sql = m_params.driver == Driver::Sqlite && writeLock ? QStringLiteral("BEGIN IMMEDIATE")
                                                                      : QStringLiteral("BEGIN");
    try {
        execute(sql);
    } catch (const DbError &e) {
        // A BEGIN that found the server gone has sent nothing of the save:
        // it is sent again once on a new connection.
        if (e.kind() != DbErrorKind::ConnectionLost || !m_lost || !reconnectIfLost())
            throw;
        execute(sql);
    }
    m_inTransaction = true;
    m_writeLocked = writeLock;
    m_transactionNow = QDateTime();
    m_transactionNotes.clear();
    m_transactionAnswerMs = 0;
    ++m_transactionsBegun;
}

void Connection::commit(const CommitCheck &check) {
    if (!m_inTransaction)
        return;
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        // A COMMIT given up for its answer (the watch cut the connection)
        // may have reached the server as one lost does.
        const bool mayHaveWritten = e.kind() == DbErrorKind::IoError || e.kind() == DbErrorKind::ConnectionLost ||
                                    e.kind() == DbErrorKind::TimedOut;
        // What is left of the transaction is rolled back (nothing, when the
        // engine ended it); the connection is outside one from here on.
        if (isOpen() && !m_lost) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        m_inTransaction = false;
        m_writeLocked = false;
        if (!mayHaveWritten)
            throw;
        if (!check) {
            // Nothing to read what is stored with: the COMMIT may have
            // written, so it is never told as failed.
            qCWarning(dbLog()) << "COMMIT failed and no check was given; whether it stored is unknown:" << e.message()
                               << e.nativeCode();
            throw CommitOutcomeUnknown(commitUnknownSentence(check.what), e.message(), e.nativeCode());
        }
        qCWarning(dbLog()) << "COMMIT failed, checking what is stored:" << e.message() << e.nativeCode();
        switch (runCommitCheck(check, e)) {
        case CommitOutcome::Saved:
            qCWarning(dbLog()) << "the save was stored:" << check.what;
            return;
        case CommitOutcome::NotSaved:
            qCWarning(dbLog()) << "the save was not stored:" << check.what;
            throw;
        case CommitOutcome::Unknown:
            break;
        }
        qCWarning(dbLog()) << "whether the save was stored is unknown:" << check.what;
        throw CommitOutcomeUnknown(commitUnknownSentence(check.what), e.message(), e.nativeCode());
    }
    m_inTransaction = false;
    m_writeLocked = false;
}

CommitOutcome Connection::runCommitCheck(const CommitCheck &check, const DbError &cause) {
    // The check gets its own answer bound, whatever the save used.
    const UnboundedByShare own(*this);
    try {
        if (cause.kind() == DbErrorKind::ConnectionLost || m_lost || !isOpen()) {
            m_lost = true;
            if (!reconnectIfLost())
                return CommitOutcome::Unknown;
        }
        return check.stored(*this);
    } catch (const std::exception &e) {
        qCWarning(dbLog()) << "the check of what is stored failed:" << e.what();
        return CommitOutcome::Unknown;
    }
}

void Connection::setLockWait(int ms) {
    ms = qMax(0, ms);
    if (!isOpen())
        return;
    const UnboundedByShare own(*this);
    if (m_params.driver == Driver::Sqlite) {
        if (m_sqlite)
            sqlite3_busy_timeout(m_sqlite, ms);
    } else {
        // PostgreSQL's 0 is "wait for ever": the least it knows is 1 ms.
        execute(QStringLiteral("SET lock_timeout = %1").arg(ms == 0 ? 1 : ms));
    }
    m_lockWaitMs = ms;
}

NoLockWait::NoLockWait(Connection &c) : m_c(c), m_was(c.lockWait()) {
    try {
        m_c.setLockWait(0);
    } catch (const DbError &e) {
        // The statements then wait as before; nothing else changes.
        qCWarning(dbLog()) << "the lock wait could not be lifted:" << e.message();
    }
}

NoLockWait::~NoLockWait() {
    try {
        if (m_c.isOpen() && m_c.lockWait() != m_was)
            m_c.setLockWait(m_was);
    } catch (const DbError &e) {
        // A lost connection takes the setting again when it is opened anew.
        qCWarning(dbLog()) << "the lock wait could not be set back:" << e.message();
    }
}

bool Connection::serverGone() const {
    if (m_params.driver != Driver::Postgres || !m_db.isValid())
        return false;
    if (!m_db.isOpen())
        return true;
    const PqStatusFn status = pqStatus();
    const QVariant h = m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (!status || !h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return false;
    const void *conn = *static_cast<void *const *>(h.constData());
    return !conn || status(conn) == kConnectionBad;
}

DbError Connection::failure(const QString &message, const QString &nativeCode) {
    DbErrorKind kind = classifyDbError(nativeCode, message);
    if (m_statementDepth > 0 && m_watch && m_watch->fired()) {
        // No answer within the bound: the watch cut the connection.
        kind = DbErrorKind::TimedOut;
        m_lost = true;
        m_cutByWatch = true;
    } else if (kind == DbErrorKind::ConnectionLost || serverGone()) {
        kind = DbErrorKind::ConnectionLost;
        m_lost = true;
    }
    if (kind == DbErrorKind::TimedOut && m_cutByWatch)
        qCWarning(dbLog()) << "no answer within" << m_watchLimitMs << "ms (the bound is" << m_params.answerWaitMs
                           << "ms): the connection was cut:" << message;
    else if (kind != DbErrorKind::Other)
        qCWarning(dbLog()) << "statement failed:" << message << nativeCode;
    return DbError(message, nativeCode, kind);
}

bool Connection::reconnectIfLost() {
    if (m_inTransaction || !m_everOpened)
        return isOpen() && !m_lost;
    if (isOpen() && !m_lost)
        return true;
    const ConnectionParams params = m_params;
    try {
        open(params);
    } catch (const DbError &e) {
        qCWarning(dbLog()) << "reconnect failed:" << e.message() << e.nativeCode();
        // Still lost: the next statement tries again.
        m_everOpened = true;
        m_lost = true;
        m_params = params;
        return false;
    }
    ++m_reconnects;
    qCInfo(dbLog()) << "reconnected";
    // After a cut of the answer watch the clerk was told of the wait; the
    // connection it took is given back without a word.
    const bool announce = !m_cutByWatch;
    m_cutByWatch = false;
    if (announce && m_reconnectListener)
        m_reconnectListener();
    return true;
}

void Connection::ensureConnected() {
    if ((m_lost || !isOpen()) && m_everOpened) {
        if (m_inTransaction)
            throw DbError(QStringLiteral("데이터베이스 연결이 끊어졌습니다."), QString(), DbErrorKind::ConnectionLost);
        if (!reconnectIfLost())
            throw DbError(QStringLiteral("데이터베이스에 다시 연결하지 못했습니다."), QString(),
                          DbErrorKind::ConnectionLost);
    }
    if (!isOpen())
        throw DbError(kNotConnected);
}

void Connection::rollback() {
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_writeLocked = false;
    // A lost connection took its transaction with it: nothing to roll back,
    // and no reconnect for it.
    if (m_lost || !isOpen())
        return;
    const UnboundedByShare own(*this);
    execute(QStringLiteral("ROLLBACK"));
}

void Connection::execute(const QString &sql) {
    ensureConnected();
    QSqlQuery q(m_db);
    const StatementWatch watch(*this);
    const bool ok = q.exec(sql);
    if (changesSchema(sql))
        schemaChanged();
    if (!ok)
        throw failure(errorText(q.lastError()), q.lastError().nativeErrorCode());
}

int Connection::postgresSocket() const {
    if (m_params.driver != Driver::Postgres || !m_db.isValid() || !m_db.isOpen())
        return -1;
    const PqSocketFn socket = pqSocket();
    const QVariant h = m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (!socket || !h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return -1;
    const void *conn = *static_cast<void *const *>(h.constData());
    return conn ? socket(conn) : -1;
}

void Connection::statementStarting() {
    const int bound = m_params.driver == Driver::Postgres ? m_params.answerWaitMs : 0;
    if (bound > 0) {
        // What the transaction and the action have left of the bound.
        qint64 left = bound;
        if (m_unboundedDepth == 0) {
            if (m_inTransaction)
                left = qMin(left, bound - m_transactionAnswerMs);
            if (m_actionDepth > 0)
                left = qMin(left, bound - (m_answerTimeMs - m_actionStartMs));
        }
        if (left <= 0) {
            qCWarning(dbLog()) << "the answer bound of" << bound << "ms is used up; the statement is not sent";
            throw DbError(kAnswerWaitUsedUp, QString(), DbErrorKind::TimedOut);
        }
        // A statement given the whole bound is cancelled by the server at
        // the bound (statement_timeout), which keeps the session: the watch
        // waits a little longer, for an answer that does not come at all.
        // A statement given less (what its transaction or action has left)
        // is cut by the watch alone.
        const qint64 watchMs = left >= bound ? bound + kWatchMarginMs : left;
        if (const int socket = postgresSocket(); socket >= 0) {
            if (!m_watch)
                m_watch = std::make_unique<AnswerWatch>();
            m_watch->arm(socket, watchMs);
            m_watchLimitMs = watchMs;
        }
    }
    if (m_statementListener)
        m_statementListener();
    m_statementStartNs = monotonicNs();
}

void Connection::statementEnded() {
    if (m_watch) {
        m_watch->disarm();
        if (m_watch->fired()) {
            // Cut just as the answer came: the connection is gone all the same.
            m_lost = true;
            m_cutByWatch = true;
        }
        m_watch->clearFired();
    }
    const qint64 ms = (monotonicNs() - m_statementStartNs) / 1000000;
    m_answerTimeMs += ms;
    if (m_inTransaction)
        m_transactionAnswerMs += ms;
}

Connection::StatementWatch::StatementWatch(Connection &c) : m_c(c) {
    // Round trips inside one watched statement (a prepare, a savepoint)
    // belong to it.
    if (m_c.m_statementDepth > 0) {
        ++m_c.m_statementDepth;
        return;
    }
    m_c.statementStarting();
    m_outer = true;
    ++m_c.m_statementDepth;
}

Connection::StatementWatch::~StatementWatch() {
    --m_c.m_statementDepth;
    if (m_outer)
        m_c.statementEnded();
}

ActionWait::ActionWait(Connection &c)
    : m_c(c), m_savedDepth(c.m_actionDepth), m_savedStartMs(c.m_actionStartMs), m_startMs(c.m_answerTimeMs) {
    m_c.m_actionStartMs = m_startMs;
    ++m_c.m_actionDepth;
}

ActionWait::~ActionWait() {
    // What this action waited does not count for the one it ran inside.
    m_c.m_actionStartMs = m_savedStartMs + (m_c.m_answerTimeMs - m_startMs);
    m_c.m_actionDepth = m_savedDepth;
}

} // namespace db
