// pilo_report: the report-server stand-in. A demo installation has no report
// server; this small HTTP server on 127.0.0.1 answers the viewer in its place
// with a page that says plainly that it is a stand-in and names the report
// file and the parameter string (rp) it received, blanks as received. What a report holds is the
// report server's; this page shows none of it.
//
//   pilo_report [--port N] [--port-file PATH] [--watch-pid PID]
//
// --port 0 (the default) lets the kernel choose; the port is printed on
// standard output and written to --port-file. With --watch-pid it ends once
// that process is gone (the run command passes the launcher's).
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

// Caps the bytes buffered before the blank line that ends the headers. Past it the client gets
// 431.
constexpr qsizetype kMaxRequest = 64 * 1024;

// Connection: close matches finish(), which disconnects after one answer. Content-Length counts
// the body's bytes.
QByteArray response(int status, const QByteArray &reason, const QByteArray &type, const QByteArray &body) {
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    r += "Content-Type: " + type + "\r\n";
    r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    return r + body;
}

// Only the title is escaped here; the content is inserted as given, so callers escape their own
// pieces, as answer() does.
QByteArray page(const QString &title, const QString &content) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body>%2</body></html>")
        .arg(title.toHtmlEscaped(), content)
        .toUtf8();
}

// The answer to one request line.
QByteArray answer(const QByteArray &method, const QByteArray &target) {
    if (method != "GET")
        return response(405, "Method Not Allowed", "text/plain; charset=utf-8", "GET only\n");
    // The request target is a path and query, so a fixed origin is prefixed to parse it. For
    // example, "/r/a.mrd?rp=x%20y" gives path "/r/a.mrd" and rp "x y".
    const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + target);
    const QString path = url.path(QUrl::FullyDecoded);
    if (path == QLatin1String("/rdviewer.html"))
        return response(200, "OK", "text/html; charset=utf-8",
                        page(QStringLiteral("보고서 서버 대역"),
                             QStringLiteral("<p>보고서 서버 대역(stand-in): 뷰어 페이지</p>")));
    if (!path.endsWith(QLatin1String(".mrd"), Qt::CaseInsensitive))
        return response(404, "Not Found", "text/plain; charset=utf-8",
                        QStringLiteral("보고서를 찾을 수 없습니다: %1\n").arg(path).toUtf8());
    // The file is what follows the last slash: "/r/a.mrd" gives "a.mrd".
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // An absent rp yields an empty string, shown as an empty cell.
    const QString rp = QUrlQuery(url).queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    const QString body =
        QStringLiteral("<h3>보고서 서버 대역(stand-in)</h3>"
                       "<p>이 화면은 보고서 서버 대신 데모 설치가 보여 주는 대역 페이지입니다. "
                       "보고서의 내용은 보고서 서버에 있습니다.</p>"
                       "<table border=\"1\" cellpadding=\"4\">"
                       "<tr><td>보고서 파일</td><td style=\"white-space:pre\">%1</td></tr>"
                       "<tr><td>경로</td><td style=\"white-space:pre\">%2</td></tr>"
                       "<tr><td>rp</td><td style=\"white-space:pre\">%3</td></tr></table>")
            .arg(file.toHtmlEscaped(), path.toHtmlEscaped(), rp.toHtmlEscaped());
    return response(200, "OK", "text/html; charset=utf-8", page(QStringLiteral("보고서 서버 대역: ") + file, body));
}

class StandIn : public QObject {
public:
    bool listen(quint16 port) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        // LocalHost keeps the server on loopback. Port 0 lets the kernel choose, and port() reads
        // back the choice.
        return m_server.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return m_server.serverPort(); }
    QString error() const { return m_server.errorString(); }

private:
    void accept() {
        // Drains every pending connection, since one signal may stand for several.
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            // The socket is deleted later on disconnect. The QPointer then reads null, so the
            // readyRead and timeout lambdas do nothing.
            QPointer<QTcpSocket> socket(s);
            connect(s, &QTcpSocket::readyRead, this, [this, socket] {
                if (socket)
                    read(socket);
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            // A client that never finishes its request is let go.
            QTimer::singleShot(10000, s, [socket] {
                if (socket)
                    socket->abort();
            });
        }
    }
    void read(QTcpSocket *socket) {
        // operator[] creates an empty buffer on the first read, and data accumulates across
        // readyRead signals.
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        // Only the headers are awaited; any body is ignored.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > kMaxRequest) {
                socket->write(response(431, "Request Header Fields Too Large", "text/plain", "too large\n"));
                finish(socket);
            }
            return;
        }
        // "GET /x HTTP/1.1" splits into three parts. A line with any other number of
        // space-separated parts gets 400.
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        socket->write(line.size() == 3 ? answer(line[0], line[1])
                                       : response(400, "Bad Request", "text/plain", "bad request\n"));
        finish(socket);
    }
    void finish(QTcpSocket *socket) {
        // The buffer is dropped before disconnecting. disconnectFromHost() closes only after the
        // written answer has been sent.
        m_pending.remove(socket);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    QString portFile;
    qint64 watchPid = 0;
    const QStringList args = app.arguments();
    // Each option needs a following value. A missing value, an unknown word or a bad number prints
    // usage and exits with 2.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--port") && hasValue) {
            // 0 passes, letting the kernel choose the port.
            const uint p = args[++i].toUInt(&ok);
            ok = ok && p <= 65535;
            port = static_cast<quint16>(p);
        } else if (a == QLatin1String("--port-file") && hasValue) {
            portFile = args[++i];
        } else if (a == QLatin1String("--watch-pid") && hasValue) {
            watchPid = args[++i].toLongLong(&ok);
            ok = ok && watchPid > 0;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: pilo_report [--port N] [--port-file PATH] [--watch-pid PID]\n");
            return 2;
        }
    }
    StandIn standIn;
    if (!standIn.listen(port)) {
        std::fprintf(stderr, "pilo_report: cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(standIn.error()));
        return 1;
    }
    if (!portFile.isEmpty()) {
        QSaveFile f(portFile);
        // QSaveFile writes to a temporary file and renames it on commit(), so a reader never sees
        // a partial port number.
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(standIn.port()) + '\n') < 0 || !f.commit()) {
            std::fprintf(stderr, "pilo_report: cannot write %s\n", qPrintable(portFile));
            return 1;
        }
    }
    std::printf("pilo_report: report-server stand-in on http://127.0.0.1:%u\n", standIn.port());
    std::fflush(stdout);
    QTimer watch;
    if (watchPid > 0) {
        QObject::connect(&watch, &QTimer::timeout, &app, [&app, watchPid] {
            // Signal 0 only tests whether the process exists. Only ESRCH means it is gone, so
            // EPERM, where the process lives but is not ours, keeps the server running. It is
            // polled once a second.
            if (::kill(static_cast<pid_t>(watchPid), 0) != 0 && errno == ESRCH)
                app.quit();
        });
        watch.start(1000);
    }
    return app.exec();
}
