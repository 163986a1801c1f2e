#pragma once
// The demo database with the module's connection installed, a settings
// folder whose password key opens the demo's passwords, the logged-in user,
// a prompt recorder, and every program registered by its own subsystem, as
// the executable does it.
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "app/running_values.h"
#include "contracts/contracts_programs.h"
#include "customers/customers_programs.h"
#include "operations/operations_programs.h"
#include "outlet_sales/outlet_sales_programs.h"
#include "reports/reports_programs.h"
#include "settlement/settlement_programs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/demo_home.h"
#include "tests/support/prompt_recorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mainroad_test {

inline void registerAll(app::ProgramRegistry &registry) {
    contracts::registerPrograms(registry);
    settlement::registerPrograms(registry);
    operations::registerPrograms(registry);
    outlet_sales::registerPrograms(registry);
    customers::registerPrograms(registry);
    reports::registerPrograms(registry);
}

class DemoRegistryTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(test_support::openDemoUnderHome(db(), home));
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LoginUserName = QStringLiteral("홍길동");
        r.LocalIp = QStringLiteral("10.1.2.3");
        app::HandOverList().clear();
        registerAll(registry);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::HandOverList().clear();
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }

    QTemporaryDir home;
    test_support::PromptRecorder recorder;
    test_support::PromptRecorder::Scope scope{recorder};
    app::ProgramRegistry registry;
};

} // namespace mainroad_test
