/*
 * Starts child workstation processes from the build folder and owns them until they are killed.
 * start() turns the connection parameters into the argument line the child expects and passes a
 * PostgreSQL password in the environment rather than the arguments. Each QProcess is kept in
 * m_children, so the reference start() returns stays valid until killAll() clears the list.
 */
#include "tests/support/child_workstation.h"

#include "tests/support/db_fixture.h"

#include <QProcessEnvironment>

#include <signal.h>

namespace test_support {

QProcess &ChildWorkstations::start(const QString &program, const db::ConnectionParams &params,
                                   const QStringList &modeArgs) {
    QStringList args;
    auto p = std::make_unique<QProcess>();
    if (params.driver == db::Driver::Sqlite) {
        args << QStringLiteral("sqlite") << params.path;
    } else {
        args << QStringLiteral("postgres") << params.host << QString::number(params.port) << params.user
             << params.database;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PILO_CHILD_PG_PASSWORD"), params.password);
        p->setProcessEnvironment(env);
    }
    // The protect key always follows the database arguments, before the mode's own.
    args << params.protectKey << modeArgs;
    p->setProgram(buildFolder() + QLatin1Char('/') + program);
    p->setArguments(args);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    p->waitForStarted(10000);
    m_children.push_back(std::move(p));
    return *m_children.back();
}

QString ChildWorkstations::nextLine(QProcess &p, int timeoutMs) {
    // Each wait gets the full timeout again, so output that trickles in without a newline can
    // stretch the total wait.
    while (!p.canReadLine())
        if (!p.waitForReadyRead(timeoutMs))
            return QStringLiteral("! no answer");
    return QString::fromUtf8(p.readLine()).trimmed();
}

bool ChildWorkstations::killHard(QProcess &p) {
    if (p.state() == QProcess::NotRunning)
        return true;
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    return p.waitForFinished(20000);
}

void ChildWorkstations::killAll() {
    for (auto &p : m_children)
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    // Clearing destroys every QProcess, which ends all references handed out by start().
    m_children.clear();
}

} // namespace test_support
