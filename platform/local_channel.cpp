#include "platform/local_channel.h"

#include "platform/instance_lock.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

QString windowChannelPath(const QString &windowClass) {
    const QString folder = userRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + windowClass;
}

bool sendWindowMessage(const QString &windowClass, int message, int timeoutMs) {
    const QString path = windowChannelPath(windowClass);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(QByteArray::number(message) + '\n');
    const bool written = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

WindowEndpoint::WindowEndpoint(const QString &windowClass, QObject *parent)
    : QObject(parent), m_class(windowClass) {}

WindowEndpoint::~WindowEndpoint() = default;

bool WindowEndpoint::listen() {
    if (m_server && m_server->isListening())
        return true;
    const QString path = windowChannelPath(m_class);
    if (path.isEmpty())
        return false;
    {
        // Someone answers there: that window exists already.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(200)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    QLocalServer::removeServer(path);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &WindowEndpoint::onNewConnection);
    }
    return m_server->listen(path);
}

bool WindowEndpoint::isListening() const { return m_server && m_server->isListening(); }

void WindowEndpoint::onNewConnection() {
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { readFrom(s); });
        connect(s, &QLocalSocket::disconnected, this, [this, s] {
            readFrom(s);
            s->deleteLater();
        });
        readFrom(s);
    }
}

void WindowEndpoint::readFrom(QLocalSocket *socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(64).trimmed();
        bool ok = false;
        const int message = line.toInt(&ok);
        if (!ok)
            continue;
        ++m_received;
        emit messageReceived(message);
    }
    // A peer that sends a long line without an end gets no further hearing.
    if (socket->bytesAvailable() > 64)
        socket->abort();
}

} // namespace platform
