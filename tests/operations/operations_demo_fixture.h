#pragma once
// The demo database with the module's connection installed, a settings
// folder whose password key opens the demo's passwords, and the logged-in
// user; helpers to read a value back and to find the demo contracts.
#include "app/program_handover.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "schema/protect.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/demo_home.h"

#include <QFile>
#include <QWidget>
#include <QTemporaryDir>

#include <ostream>
#include "tests/support/qstring_print.h"

namespace operations_test {

inline QString cell(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

inline QStringList column(db::Connection &c, const QString &sql) {
    QStringList out;
    db::Query q(c, sql);
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// The grid's rows, each the cells of the titled columns joined by "|".
inline QStringList gridRows(const platform::Grid *g, const QStringList &titles) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (const QString &t : titles)
            row << g->cell(r, t);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// The frame's stand-in: records what a hosted screen hands over to another
// program ("program:value:caption").
class HandOverHost : public QWidget {
public:
    QStringList handed;
    bool event(QEvent *e) override {
        if (e->type() == app::HandOverProgramEvent::eventType()) {
            auto *h = static_cast<app::HandOverProgramEvent *>(e);
            handed << h->programId() + QLatin1Char(':') + h->value() + QLatin1Char(':') + h->caption();
            h->setOpened(true);
            return true;
        }
        return QWidget::event(e);
    }
};

class OperationsDemoTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(test_support::openDemoUnderHome(db(), home));
        login(QStringLiteral("10100040"), QStringLiteral("정객실"));
        approved = eventNamed(QStringLiteral("한빛전자 하계 워크숍"));
        quotation = eventNamed(QStringLiteral("대한건설 송년회"));
        settled = eventNamed(QStringLiteral("설악초 겨울 스키캠프"));
    }
    void TearDown() override {
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    void login(const QString &empNo, const QString &name) {
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = empNo;
        r.LoginUserName = name;
        r.LocalIp = QStringLiteral("10.1.2.3");
    }
    // Stores the employee's password as the demo stores passwords.
    void setPassword(const QString &empNo, const QString &password) {
        db::Query u(db(), QStringLiteral("UPDATE ZA010MS SET PASSWORD_CODE = :p WHERE EMP_NO = :e"));
        u.setParam(QStringLiteral("p"), schema::protectText(QStringLiteral("demo-key"), password));
        u.setParam(QStringLiteral("e"), empNo);
        u.exec();
    }
    QString eventNamed(const QString &name) {
        db::Query q(db(), QStringLiteral("SELECT EVENT_NO FROM FA010MS WHERE EVENT_NAME = :n"));
        q.setParam(QStringLiteral("n"), name);
        q.open();
        return q.str(QStringLiteral("EVENT_NO"));
    }
    QString value(const QString &sql) { return cell(db(), sql.arg(approved)); }

    QTemporaryDir home;
    QString approved, quotation, settled;
};

} // namespace operations_test
