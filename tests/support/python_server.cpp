/*
 * Launches a Python loopback server and waits for the line "PORT <n>" on its standard output,
 * giving up after 30 seconds or when the process ends. stopPythonServer ends the server by closing
 * its standard input and kills it if it lingers.
 */
#include "tests/support/python_server.h"

#include <QElapsedTimer>

namespace test_support {

bool startPythonServer(QProcess &process, const QStringList &scriptAndArgs, const QString &package, int *port,
                       QString *failure) {
    // Stderr is forwarded to the test's own, so readAll sees only standard output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), scriptAndArgs);
    if (!process.waitForStarted(5000)) {
        *failure = QStringLiteral("/usr/bin/python3 did not start: ") + process.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    QByteArray out;
    while (t.elapsed() < 30000) { // python with its imports can take long on a busy machine
        // Stops early when nothing arrived and the process has already ended.
        if (!process.waitForReadyRead(200) && process.state() == QProcess::NotRunning)
            break;
        out += process.readAll();
        const int at = out.indexOf("PORT ");
        const int end = at >= 0 ? out.indexOf('\n', at) : -1;
        // The newline must have arrived, so "PORT 401" from a partial read waits for the rest;
        // "PORT 40123\n" gives 40123, and a non-number gives 0 and false.
        if (end > at) {
            *port = out.mid(at + 5, end - at - 5).trimmed().toInt();
            return *port > 0;
        }
    }
    *failure = QStringLiteral("%1 did not report its port (is %2 installed?): %3")
                   .arg(scriptAndArgs.value(0).section(QLatin1Char('/'), -1), package, QString::fromUtf8(out));
    return false;
}

void stopPythonServer(QProcess *process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Closing standard input is the script's signal to end; it is killed if it has not ended after
    // 3 s.
    process->closeWriteChannel();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(2000);
    }
}

} // namespace test_support
