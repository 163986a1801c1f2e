#pragma once
// The loopback servers written in Python (tests/support/*.py) run under
// /usr/bin/python3, the interpreter Debian's packages install into; each
// prints "PORT <n>" once it listens and ends when its standard input closes.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support {

// Starts the script with its arguments and waits for its port; false with
// *failure set (naming the Debian package it needs) when it cannot.
bool startPythonServer(QProcess &process, const QStringList &scriptAndArgs, const QString &package, int *port,
                       QString *failure);
// Closes its standard input and waits for it to end, killing it after a while.
void stopPythonServer(QProcess *process);

} // namespace test_support
