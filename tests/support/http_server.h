#pragma once
// A small HTTP server on 127.0.0.1, port 0 (the kernel picks a free one), for
// tests of the clients that ask a web server: it answers GET requests from a
// table of routes (404 for anything else), records every request and closes
// itself when destroyed. It runs in the test's own event loop.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

namespace test_support {

class HttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        int delayMs = 0;            // answer after this long
        bool never = false;         // accept the request, never answer
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    struct Request {
        QByteArray method;
        QByteArray target;          // as sent: path and query, percent-encoded
        QString path;               // decoded
        QUrlQuery query;            // decoded with queryItemValue(..., QUrl::FullyDecoded)
        QHash<QByteArray, QByteArray> headers;   // names lower-cased
    };

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // Listens on 127.0.0.1:0; false when it cannot.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    // Answer for a decoded path (without the query).
    void route(const QString &path, const Response &response);
    // Answer for every path without a route (default: 404 naming the path).
    void setFallback(const Response &response);

    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Waits (running the event loop) until n requests arrived.
    bool waitForRequests(int n, int timeoutMs = 5000);

    // A port on which nothing listens (bound once, then closed).
    static quint16 closedPort();

signals:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);

    QTcpServer *m_server = nullptr;
    QHash<QString, Response> m_routes;
    Response m_fallback;
    bool m_hasFallback = false;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<Request> m_requests;
};

} // namespace test_support
