#pragma once
// The demo database of the module with the clocks fixed at 2026-12-15
// 10:00, a private settings folder, the prompt recorder and the forms of
// the contract and operations folders registered, for the screens of the
// operations folder driven as a user would.
#include "app/program_registry.h"
#include "app/running_values.h"
#include "contracts/contracts_programs.h"
#include "db/dialect.h"
#include "db/query.h"
#include "operations/operations_programs.h"
#include "platform/clock.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace operations_test {

// Demo contracts of December 2026.
inline const QString kApproved =
    QStringLiteral("4126120001"); // approved, lines of every kind, two attachments
inline const QString kQuotation = QStringLiteral("4126120002"); // a quotation
inline const QString kAwaiting = QStringLiteral("4126120003");  // awaiting approval
inline const QString kCancelled = QStringLiteral("4126120004");
inline const QString kFinished = QStringLiteral("4126120005"); // settled and closed

class OperationsTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        platform::Clock::install(&m_clock);
        db::dialect::installDatabaseClock(&m_clock);
        qputenv("PILO_HOME", home.path().toUtf8());
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        r.LookupSearchText.clear();
        contracts::registerPrograms(app::ProgramRegistry::instance());
        operations::registerPrograms(app::ProgramRegistry::instance());
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        db::dialect::installDatabaseClock(nullptr);
        platform::Clock::install(nullptr);
        qunsetenv("PILO_HOME");
        DbTest::TearDown();
    }

    void writeSettings(const QByteArray &text) {
        QFile f(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void exec(const QString &sql) {
        db::Query q(db(), sql);
        q.exec();
    }
    QString scalar(const QString &sql) {
        db::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir home;
    platform::FixedClock m_clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope promptScope{prompts};
};

} // namespace operations_test
