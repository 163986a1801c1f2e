#include "db/connection.h"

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
        throw DbError(QStringLiteral("%1 [%2] %3=%4: %5에서 %6 사이의 숫자여야 합니다.")
                          .arg(file, alias, key, text)
                          .arg(low)
                          .arg(high));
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

} // namespace connection_detail

using namespace connection_detail;

ConnectionParams paramsForAlias(const QString &alias, const QString &settingsFolder) {
    QString folder = settingsFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + QStringLiteral("databases.ini");
    const platform::IniFile ini(file);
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
            throw DbError(QStringLiteral("데이터베이스 별칭 '%1'에 Path가 없습니다.").arg(alias));
        if (QFileInfo(path).isRelative())
            path = folder + path;
        p.path = QDir::cleanPath(path);
    } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        p.driver = Driver::Postgres;
        p.host = ini.readString(alias, QStringLiteral("Host"), QStringLiteral("127.0.0.1")).trimmed();
        p.port = integerSetting(ini, file, alias, QStringLiteral("Port"), 5432, 1, 65535);
        p.database = ini.readString(alias, QStringLiteral("Database")).trimmed();
        if (p.database.isEmpty())
            throw DbError(QStringLiteral("데이터베이스 별칭 '%1'에 Database가 없습니다.").arg(alias));
    } else {
        throw DbError(QStringLiteral("%3 [%1] Driver=%2: 알 수 없는 데이터베이스 종류입니다(sqlite 또는 postgres).")
                          .arg(alias, driver, file));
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

Connection::~Connection() { close(); }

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
    if (params.driver == Driver::Sqlite && QFileInfo(params.path).isDir()) {
        // Neither missing nor a database: say what it is.
        close();
        throw DbError(QStringLiteral("데이터베이스 파일 %1은(는) 파일이 아니라 폴더입니다.").arg(params.path));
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
        m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(1, params.connectTimeoutSeconds)));
    }
    if (!m_db.open()) {
        const QSqlError err = m_db.lastError();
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
        } else {
            execute(QStringLiteral("SET client_min_messages = warning"));
            execute(QStringLiteral("SET standard_conforming_strings = on"));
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
}

bool Connection::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

void Connection::begin(bool writeLock) {
    if (m_inTransaction)
        throw DbError(QStringLiteral("이미 트랜잭션이 열려 있습니다."));
    if (m_params.driver == Driver::Sqlite)
        execute(writeLock ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        execute(QStringLiteral("BEGIN"));
    m_inTransaction = true;
    m_writeLocked = writeLock;
    m_transactionNow = QDateTime();
    m_transactionNotes.clear();
}

void Connection::commit() {
    if (!m_inTransaction)
        return;
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failed commit leaves nothing half done: roll back what is left.
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
        m_writeLocked = false;
        throw;
    }
    m_inTransaction = false;
    m_writeLocked = false;
}

void Connection::rollback() {
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_writeLocked = false;
    execute(QStringLiteral("ROLLBACK"));
}

void Connection::execute(const QString &sql) {
    if (!isOpen())
        throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    QSqlQuery q(m_db);
    const bool ok = q.exec(sql);
    if (changesSchema(sql))
        schemaChanged();
    if (!ok)
        throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
}

} // namespace db
