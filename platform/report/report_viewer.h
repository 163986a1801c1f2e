#pragma once
// The report-viewer control of the report screens. It asks the report server
// for a report over HTTP and shows what comes back: an HTML document in the
// widget at the zoom, any other document saved to a temporary file and opened
// with its program through the prompt service (told opened once a program
// took it; otherwise the viewer says where the file lies). Nothing blocks:
// OpenReport sends the request and returns; the answer (or the failure: bad
// address, unreachable server, HTTP error, time limit) is shown inside the
// viewer with the address asked and the server's answer.
//
// The request: GET <report URL>?rp=<parameter string>, the parameter string
// percent-encoded as UTF-8 ("/rp [4124120001]" -> "rp=%2Frp%20%5B4124120001%5D").
#include <QUrl>
#include <QWidget>

class QIODevice;
class QTextBrowser;
class QTimer;

namespace platform {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class State {
        Idle,      // nothing asked yet
        Loading,   // a request is under way
        Shown,     // an HTML (or plain text) report is shown
        Opened,    // another document type was taken by its program
        Failed,    // the failure is shown in the viewer
    };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // Zoom in percent (10..400); applies to what is shown now and later.
    int ZoomRatio() const { return m_zoom; }
    void setZoomRatio(int percent);
    // 1: the report fits the viewer's width; 0: it keeps its page width at the zoom.
    int AutoAdjust() const { return m_autoAdjust; }
    void setAutoAdjust(int on);

    // Time limit of one request in milliseconds, from connecting to the last
    // byte of the answer.
    int timeLimit() const { return m_timeLimitMs; }
    void setTimeLimit(int milliseconds);

    // Asks the server for the report and returns at once; a request still
    // under way is dropped. False when no request could be sent (the failure
    // is shown in the viewer).
    bool OpenReport(const QString &url, const QString &parameters);

    // The request OpenReport sends for the URL and parameter string; invalid
    // when the URL is not an http(s) address.
    static QUrl requestUrl(const QString &url, const QString &parameters);

    State state() const { return m_state; }
    QUrl lastRequest() const { return m_lastRequest; }
    // What the failure page says, as plain text; empty unless Failed.
    QString failureText() const { return m_failure; }
    // The file handed to its program; empty unless Opened.
    QString openedFile() const { return m_openedFile; }
    // Where a document that is not shown in the viewer was saved, opened by
    // a program or not; empty when none was.
    QString savedFile() const { return m_savedFile; }
    // The page the viewer shows (report, failure or progress).
    QTextBrowser *browser() const { return m_browser; }

signals:
    // The request ended: shown, opened or failed.
    void finished(bool ok);

private:
    void onReplyFinished(QIODevice *reply);
    void onTimeLimit();
    void showHtml(const QString &html);
    void showPlain(const QString &text);
    void showFailure(const QString &lead, const QString &url, const QString &answer);
    void openWithProgram(const QByteArray &body, const QString &contentType, const QUrl &url,
                         const QString &disposition);
    void applyZoom();
    void dropReply();

    QTextBrowser *m_browser = nullptr;
    QIODevice *m_reply = nullptr;   // the request under way (platform/io_library.h)
    QTimer *m_timer = nullptr;
    int m_zoom = 100;
    int m_autoAdjust = 1;
    int m_timeLimitMs = 30000;
    bool m_timedOut = false;
    qreal m_basePointSize = 0;
    State m_state = State::Idle;
    QUrl m_lastRequest;
    QString m_failure;
    QString m_openedFile;
    QString m_savedFile;
    quint64 m_requestId = 0;   // the request the answers belong to
};

} // namespace platform
