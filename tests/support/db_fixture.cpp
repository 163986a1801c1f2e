#include "tests/support/db_fixture.h"

#include "db/query.h"
#include "schema/schema.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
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

db::ConnectionParams postgresServerParams(const QString &database) {
    db::ConnectionParams p;
    p.driver = db::Driver::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.user = QStringLiteral("postgres");
    p.database = database;
    p.connectTimeoutSeconds = 5;
    for (const QString &part : pgSetting().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
    }
    return p;
}

QString sourceFolder() { return QStringLiteral(PILO_SOURCE_DIR); }
QString buildFolder() { return QStringLiteral(PILO_BUILD_DIR); }

TestDatabase::TestDatabase(Engine engine, bool withSchema) : m_engine(engine) {
    ensureRegistered();
    if (engine == Engine::Sqlite) {
        m_params.driver = db::Driver::Sqlite;
        m_params.path = m_dir.filePath(QStringLiteral("test.sqlite"));
    } else {
        m_pgDatabase = QStringLiteral("pilo_t_%1_%2")
                           .arg(getpid())
                           .arg(QRandomGenerator::global()->bounded(1u << 30));
        db::Connection admin;
        admin.open(postgresServerParams());
        admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_pgDatabase));
        admin.close();
        m_params = postgresServerParams(m_pgDatabase);
    }
    m_params.protectKey = QString::fromLatin1(kTestProtectKey);
    m_conn = std::make_unique<db::Connection>();
    m_conn->open(m_params);
    if (withSchema)
        schema::create(*m_conn);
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
