#include "tests/support/db_fixture.h"

#include "db/query.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace test_support {
namespace db_fixture_detail {

void ensureRegistered() {
    static const bool done = [] {
        schema::registerAll();
        return true;
    }();
    (void)done;
}

QString pgSetting() { return qEnvironmentVariable("PILO_TEST_PG").trimmed(); }

const char *kTestProtectKey = "test-protect-key";

// The compiled-in schema files, hashed: a database prepared from another
// schema never stands in for this one.
QString schemaHash() {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayLiteral("pilo test template 1\n"));
    for (const schema::ScriptFile &f : schema::schemaFiles()) {
        h.addData(f.name.toUtf8());
        h.addData(QByteArrayView("\0", 1));
        h.addData(f.text.toUtf8());
        h.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

bool pgTemplateReady(db::Connection &admin, const QString &name) {
    db::Query q(admin, QStringLiteral("SELECT datistemplate AS T FROM pg_database WHERE datname = :n"));
    q.setParam(QStringLiteral("n"), name);
    q.open();
    return !q.eof() && q.value(QStringLiteral("T")).toBool();
}

bool pgDatabaseExists(db::Connection &admin, const QString &name) {
    db::Query q(admin, QStringLiteral("SELECT 1 AS X FROM pg_database WHERE datname = :n"));
    q.setParam(QStringLiteral("n"), name);
    q.open();
    return !q.eof();
}

// A template database holding the schema, on the test server: built once by
// whichever test process comes first (the others wait on an advisory lock
// and then find it ready), then marked as a template that takes no
// connections, so a copy is never refused for someone using it.
QString postgresTemplate() {
    static std::mutex mutex;
    static QString ready;
    std::lock_guard<std::mutex> guard(mutex);
    if (!ready.isEmpty())
        return ready;
    const QString hash = schemaHash();
    const QString name = QStringLiteral("pilo_tpl_%1").arg(hash);
    db::Connection admin;
    admin.open(postgresServerParams());
    if (!pgTemplateReady(admin, name)) {
        const qint64 lockKey = static_cast<qint64>(hash.left(15).toULongLong(nullptr, 16));
        admin.execute(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(lockKey));
        try {
            if (!pgTemplateReady(admin, name)) {
                // Left half built by a process that ended while building.
                if (pgDatabaseExists(admin, name))
                    admin.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
                admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
                {
                    db::Connection c;
                    c.open(postgresServerParams(name));
                    schema::create(c);
                    c.close();
                }
                admin.execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(name));
                admin.execute(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true").arg(name));
            }
        } catch (...) {
            admin.execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lockKey));
            throw;
        }
        admin.execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lockKey));
    }
    ready = name;
    return ready;
}

// Creates `database` as a copy of `templateName`. A copy is refused while
// another session is connected to the template; the template takes no
// connections, but a server process may still be leaving it: try again.
void createPostgresCopy(db::Connection &admin, const QString &database, const QString &templateName) {
    for (int attempt = 0;; ++attempt) {
        try {
            admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(database, templateName));
            return;
        } catch (const db::DbError &e) {
            if (e.nativeCode() != QLatin1String("55006") || attempt >= 100)
                throw;
        }
        QThread::msleep(50);
    }
}

// The SQLite database with the schema, made once per test program as built
// (in the build folder, named by the schema's hash and the program file's
// time and size, shared by its processes: ctest runs each case in a process
// of its own, and making it took a third of a second a case); each case
// copies the file. Made aside and renamed into place, so a process never
// copies a file half written; a process that finds it missing makes its own
// (two at once both rename one whole file).
QString sqliteTemplate() {
    static std::mutex mutex;
    static QString ready;
    std::lock_guard<std::mutex> guard(mutex);
    if (!ready.isEmpty())
        return ready;
    const QDir folder(QStringLiteral(PILO_BUILD_DIR "/test-templates"));
    if (!QDir().mkpath(folder.path()))
        throw std::runtime_error("cannot make the test templates' folder");
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(schemaHash().toLatin1());
    h.addData(program.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    h.addData(QByteArray::number(program.size()));
    const QString name = QStringLiteral("schema-%1.sqlite").arg(QString::fromLatin1(h.result().toHex().left(20)));
    const QString path = folder.filePath(name);
    if (!QFileInfo::exists(path)) {
        const QString aside =
            folder.filePath(QStringLiteral("making-%1-%2.sqlite").arg(getpid()).arg(QRandomGenerator::global()->generate()));
        {
            db::ConnectionParams p;
            p.driver = db::Driver::Sqlite;
            p.path = aside;
            db::Connection c;
            c.open(p);
            schema::create(c);
            c.close();
        }
        QFile::remove(aside + QStringLiteral("-journal"));
        if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(aside);
            throw std::runtime_error("cannot put the SQLite test template in place");
        }
        // Those of programs built a day ago and more go (a program of the
        // same build may still be copying its own).
        const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
        for (const QFileInfo &old : folder.entryInfoList({QStringLiteral("schema-*.sqlite")}, QDir::Files))
            if (old.lastModified() < dayAgo)
                QFile::remove(old.filePath());
    }
    ready = path;
    return ready;
}

} // namespace db_fixture_detail

using namespace db_fixture_detail;

std::string engineName(Engine e) { return e == Engine::Sqlite ? "Sqlite" : "Postgres"; }

bool postgresAvailable() {
    if (!pgSetting().isEmpty())
        return true;
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "NOTICE: PILO_TEST_PG is not set; PostgreSQL cases are skipped "
                             "(./scripts/test starts a private server).\n");
    }
    return false;
}

QString sourceFolder() { return QStringLiteral(PILO_SOURCE_DIR); }
QString buildFolder() { return QStringLiteral(PILO_BUILD_DIR); }

TestDatabase::TestDatabase(Engine engine, bool withSchema) : m_engine(engine) {
    ensureRegistered();
    if (engine == Engine::Sqlite) {
        m_params.driver = db::Driver::Sqlite;
        m_params.path = m_dir.filePath(QStringLiteral("test.sqlite"));
        if (withSchema && !QFile::copy(sqliteTemplate(), m_params.path))
            throw std::runtime_error("cannot copy the prepared test database");
    } else {
        m_pgDatabase = QStringLiteral("pilo_t_%1_%2")
                           .arg(getpid())
                           .arg(QRandomGenerator::global()->bounded(1u << 30));
        const QString templateName = withSchema ? postgresTemplate() : QString();
        db::Connection admin;
        admin.open(postgresServerParams());
        if (withSchema)
            createPostgresCopy(admin, m_pgDatabase, templateName);
        else
            admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_pgDatabase));
        admin.close();
        m_params = postgresServerParams(m_pgDatabase);
    }
    m_params.protectKey = QString::fromLatin1(kTestProtectKey);
    m_conn = std::make_unique<db::Connection>();
    m_conn->open(m_params);
}

TestDatabase::~TestDatabase() {
    m_conn.reset();
    if (m_engine == Engine::Postgres && !m_pgDatabase.isEmpty()) {
        try {
            db::Connection admin;
            admin.open(postgresServerParams());
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "could not drop test database: %s\n", e.what());
        }
    }
}

std::unique_ptr<db::Connection> TestDatabase::openAnother() const {
    auto c = std::make_unique<db::Connection>();
    c->open(m_params);
    return c;
}

void TestDatabase::writeAlias(const QString &folder, const QString &alias) const {
    QFile f(folder + QStringLiteral("/databases.ini"));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error("cannot write databases.ini");
    QTextStream out(&f);
    out << "[" << alias << "]\n";
    if (m_engine == Engine::Sqlite) {
        out << "Driver=sqlite\nPath=" << m_params.path << "\n";
    } else {
        out << "Driver=postgres\nHost=" << m_params.host << "\nPort=" << m_params.port
            << "\nDatabase=" << m_params.database << "\n";
    }
    out << "ProtectKey=" << m_params.protectKey << "\n\n";
}

void DbTest::SetUp() {
    if (GetParam() == Engine::Postgres && !postgresAvailable())
        GTEST_SKIP() << "PILO_TEST_PG is not set";
    m_db = std::make_unique<TestDatabase>(GetParam());
}

void DbTest::TearDown() { m_db.reset(); }

} // namespace test_support
