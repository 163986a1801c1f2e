#pragma once
// A workstation of its own: a separate process on the test's database, so
// that several writers meet as several workstations do and one can be
// killed inside its transaction. The child program takes the database as
//   <program> sqlite <path> <protect key> <mode> ...
//   <program> postgres <host> <port> <user> <database> <protect key> <mode> ...
// (a PostgreSQL password in the environment as PILO_CHILD_PG_PASSWORD) and
// talks on its standard output, a line at a time.
#include "db/connection.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace test_support {

class ChildWorkstations {
public:
    ChildWorkstations() = default;
    ChildWorkstations(const ChildWorkstations &) = delete;
    ChildWorkstations &operator=(const ChildWorkstations &) = delete;
    ~ChildWorkstations() { killAll(); }

    // Starts `program` (a path under the build folder) on the database of
    // `params` with the mode's arguments.
    QProcess &start(const QString &program, const db::ConnectionParams &params, const QStringList &modeArgs);
    // The child's next line of output, or "! no answer" after `timeoutMs`.
    static QString nextLine(QProcess &p, int timeoutMs = 60000);
    // SIGKILL, as a power cut or a killed task does; waits for the end.
    static bool killHard(QProcess &p);
    void killAll();
    std::vector<std::unique_ptr<QProcess>> &children() { return m_children; }

private:
    std::vector<std::unique_ptr<QProcess>> m_children;
};

} // namespace test_support
