/*
 * Serves HTTP on the loopback inside the test's event loop. Each accepted socket gets a byte
 * buffer in m_pending, and readyRead appends to that buffer until a blank line ends the request
 * head. The head is then parsed into a Request, recorded, and answered from the route table, the
 * fallback or a 404. Every answer carries Content-Length and Connection: close and then
 * disconnects, so a socket serves one request. The disconnected handler drops the buffer and
 * schedules the socket's deletion.
 */
#include "tests/support/http_server.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace test_support {
namespace http_detail {

// Any status outside this table, such as 418, gets the word "Status", so the status line stays
// well formed.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace http_detail

HttpServer::HttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer() {
    // Closing the listener first stops new connections from arriving while the open ones are
    // aborted; the loop walks a copy of the keys.
    m_server->close();
    for (QTcpSocket *s : m_pending.keys())
        s->abort();
}

bool HttpServer::start() { return m_server->listen(QHostAddress::LocalHost, 0); }

quint16 HttpServer::port() const { return m_server->serverPort(); }

QString HttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void HttpServer::route(const QString &path, const Response &response) { m_routes.insert(path, response); }

void HttpServer::setFallback(const Response &response) {
    m_fallback = response;
    m_hasFallback = true;
}

// QTest::qWait processes events, so sockets are accepted and parsed during the wait; with n 2 and
// 2000 ms it returns false if fewer than two requests are recorded after about two seconds.
bool HttpServer::waitForRequests(int n, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (m_requests.size() < n && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return m_requests.size() >= n;
}

// Binding port 0 lets the kernel pick a free port, whose number is kept after the probe is closed.
quint16 HttpServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 p = probe.serverPort();
    probe.close();
    return p;
}

void HttpServer::onNewConnection() {
    // Drains every queued connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket) {
    if (!m_pending.contains(socket))
        return;
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // A head split across reads stays in the buffer until the blank line that ends it arrives.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Splitting on '\n' leaves a '\r' at each line end, which trimmed() removes below.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    // A scheme and host are prefixed so QUrl can split the raw target; "/a%20b?x=1" gives path "/a
    // b" and query x=1.
    const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + request.target);
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Lines with no colon, or one in first place, are skipped; a repeated header name keeps
        // its last value.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Recording and signalling come before any answer, so never and delayed responses are still
    // counted.
    m_requests.append(request);
    emit requestReceived();

    Response response;
    if (m_routes.contains(request.path)) {
        response = m_routes.value(request.path);
    } else if (m_hasFallback) {
        response = m_fallback;
    } else {
        response.status = 404;
        response.contentType = "text/plain; charset=utf-8";
        response.body = "Not Found: " + request.path.toUtf8();
    }
    // A never response leaves the socket open and unanswered until the client closes it or the
    // server is destroyed.
    if (response.never)
        return;
    if (response.delayMs > 0) {
        // The guard turns null if the socket is deleted after a disconnect before the timer fires.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (guard)
                answer(guard, response);
        });
        return;
    }
    answer(socket, response);
}

void HttpServer::answer(QTcpSocket *socket, const Response &response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      http_detail::reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // Connection: close tells the client the socket ends after this one response.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
}

} // namespace test_support
