/*
 * Controls a Python proxy process over its standard input and output. start() launches the script
 * with the real server's host and port and learns the proxy's own port, and params() points a copy
 * of the server parameters at it. Each control call writes one command line and waits for the
 * answer line that carries its prefix.
 */
#include "tests/support/commit_cut_proxy.h"

#include "tests/support/python_server.h"

#include <QElapsedTimer>

namespace test_support {

CommitCutProxy::~CommitCutProxy() { stopPythonServer(&m_process); }

bool CommitCutProxy::start(const db::ConnectionParams &server) {
    const QStringList args{QStringLiteral(PILO_SOURCE_DIR "/tests/support/cut_after_commit_proxy.py"), server.host,
                           QString::number(server.port)};
    return startPythonServer(m_process, args, QStringLiteral("python3"), &m_port, &m_failure);
}

db::ConnectionParams CommitCutProxy::params(const db::ConnectionParams &server) const {
    db::ConnectionParams p = server;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    return p;
}

// Lines without the expected prefix are dropped whole and reading goes on, for five seconds in
// all. A time-out returns an empty string, which cuts() turns into 0.
QString CommitCutProxy::ask(const QByteArray &line, const QByteArray &answerPrefix) {
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(2000);
    QByteArray out;
    QElapsedTimer t;
    t.start();
    // A partial line stays in out and is completed by later reads before the prefix is tested.
    while (t.elapsed() < 5000) {
        if (m_process.canReadLine() || m_process.waitForReadyRead(100)) {
            out += m_process.readLine();
            if (out.startsWith(answerPrefix) && out.endsWith('\n'))
                return QString::fromLatin1(out.mid(answerPrefix.size()).trimmed());
            if (out.endsWith('\n'))
                out.clear();
        }
    }
    return QString();
}

// The answer text is ignored; the call only waits for the acknowledgement, or five seconds.
void CommitCutProxy::arm(int skip) { ask("arm " + QByteArray::number(skip), "ARMED "); }

void CommitCutProxy::armAndRefuse(int skip) { ask("arm-and-refuse " + QByteArray::number(skip), "ARMED "); }

void CommitCutProxy::armDropAndRefuse(int skip) { ask("arm-drop-and-refuse " + QByteArray::number(skip), "ARMED "); }

void CommitCutProxy::accept() { ask("accept", "ACCEPTING "); }

void CommitCutProxy::delayAnswers(int ms) { ask("delay " + QByteArray::number(ms), "DELAY "); }

void CommitCutProxy::delayNextAnswer(int ms) { ask("delay-next " + QByteArray::number(ms), "DELAY-NEXT "); }

void CommitCutProxy::down() { ask("down", "DOWN "); }

int CommitCutProxy::cuts() { return ask("cuts?", "CUTS ").toInt(); }

} // namespace test_support
