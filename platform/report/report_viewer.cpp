/*
 * Fetches one report over HTTP and either shows it in a text browser or saves it and hands it to a
 * desktop program. OpenReport resets the outputs, builds the request with requestUrl, and starts
 * an asynchronous GET through IoLibrary together with a single-shot timer. onReplyFinished sorts
 * the answer into showHtml, showPlain, showFailure or openWithProgram. onTimeLimit only aborts;
 * the finish that follows does the reporting. m_reply marks the one live request and m_requestId
 * the report whose late program callback still counts, so a newer OpenReport silences everything
 * from the previous one, which then emits no finished signal.
 */
#include "platform/report/report_viewer.h"

#include "platform/cp949.h"
#include "platform/io_library.h"
#include "platform/prompts.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {
namespace report_detail {

// The page width a report keeps when it is not fitted to the viewer: A4 at
// 96 dots per inch.
constexpr int kPageWidthPx = 794;
// How much of a failed answer is shown.
constexpr int kAnswerChars = 2000;

// A text browser that loads nothing on its own: no local files, no links
// followed. A report is one document from the server.
class ReportBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Returning an empty variant for every resource means images and style sheets that the HTML
    // refers to are not fetched, so the page shows without them.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// A content type naming 949 or euc-kr goes straight to CP949. Otherwise the body is decoded as
// strict UTF-8 and falls back to CP949 when any byte sequence is invalid, so an undeclared legacy
// Korean page is still decoded as CP949.
QString decodeBody(const QByteArray &body, const QString &contentType) {
    const bool declaredKorean = contentType.contains(QLatin1String("949")) ||
                                contentType.contains(QLatin1String("euc-kr"), Qt::CaseInsensitive);
    if (!declaredKorean) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(body);
        if (!utf8.hasError())
            return text;
    }
    return cp949::decode(body);
}

// The extension of a document from its content type, its suggested file name
// or the URL; letters and digits only, so it cannot change where it is written.
QString extensionFor(const QString &contentType, const QString &disposition, const QUrl &url) {
    static const QList<QPair<QString, QString>> known = {
        {QStringLiteral("application/pdf"), QStringLiteral("pdf")},
        {QStringLiteral("application/vnd.ms-excel"), QStringLiteral("xls")},
        {QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
         QStringLiteral("xlsx")},
        {QStringLiteral("application/msword"), QStringLiteral("doc")},
        {QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         QStringLiteral("docx")},
        {QStringLiteral("application/rtf"), QStringLiteral("rtf")},
        {QStringLiteral("image/png"), QStringLiteral("png")},
        {QStringLiteral("image/jpeg"), QStringLiteral("jpg")},
        {QStringLiteral("text/csv"), QStringLiteral("csv")},
    };
    // Only the media type before any parameters counts: "Application/PDF; name=x" becomes
    // "application/pdf" and maps to pdf.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    for (const auto &[mime, ext] : known)
        if (type == mime)
            return ext;
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    static const QRegularExpression named(QStringLiteral("filename\\s*=\\s*\"?([^\";]+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(disposition);
    if (m.hasMatch()) {
        // The last dot-separated piece of the suggested name is the candidate:
        // filename="month.report.xlsx" gives "xlsx". A name with no dot would give the whole name,
        // hence the dot test. Pieces like "x/y" or nine characters fail the pattern and fall
        // through to the URL, then to "bin".
        const QString ext = m.captured(1).trimmed().section(QLatin1Char('.'), -1);
        if (m.captured(1).contains(QLatin1Char('.')) && safe.match(ext).hasMatch())
            return ext.toLower();
    }
    const QString file = url.fileName();
    const QString ext = file.section(QLatin1Char('.'), -1);
    if (file.contains(QLatin1Char('.')) && safe.match(ext).hasMatch())
        return ext.toLower();
    return QStringLiteral("bin");
}

} // namespace report_detail

using namespace report_detail;

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new ReportBrowser(this);
    m_browser->setObjectName(QStringLiteral("reportPage"));
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    // pointSizeF is -1 when the font is sized in pixels, so 9 points is used then. Zoom always
    // scales this base rather than the current size, so repeated zoom changes do not compound.
    m_basePointSize = m_browser->font().pointSizeF();
    if (m_basePointSize <= 0)
        m_basePointSize = 9;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ReportViewer::onTimeLimit);
    applyZoom();
}

ReportViewer::~ReportViewer() { dropReply(); }

void ReportViewer::setZoomRatio(int percent) {
    m_zoom = qBound(10, percent, 400);
    applyZoom();
}

void ReportViewer::setAutoAdjust(int on) {
    m_autoAdjust = on ? 1 : 0;
    applyZoom();
}

// Values below 1 become 1 ms; the limit is read by the next OpenReport, not by a request already
// under way.
void ReportViewer::setTimeLimit(int milliseconds) { m_timeLimitMs = qMax(1, milliseconds); }

void ReportViewer::applyZoom() {
    QFont f = m_browser->font();
    // Example: a 9 pt base at 150% gives 13.5 pt, and without auto-adjust the page wraps at
    // 794*150/100 = 1191 px.
    f.setPointSizeF(m_basePointSize * m_zoom / 100.0);
    m_browser->document()->setDefaultFont(f);
    if (m_autoAdjust) {
        m_browser->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        m_browser->setLineWrapMode(QTextEdit::FixedPixelWidth);
        m_browser->setLineWrapColumnOrWidth(kPageWidthPx * m_zoom / 100);
    }
}

QUrl ReportViewer::requestUrl(const QString &url, const QString &parameters) {
    QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        u.host().isEmpty())
        return QUrl();
    QString query = u.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QLatin1String("rp=") + QString::fromLatin1(QUrl::toPercentEncoding(parameters));
    u.setQuery(query, QUrl::StrictMode);
    return u;
}

void ReportViewer::dropReply() {
    m_timer->stop();
    if (!m_reply)
        return;
    QIODevice *reply = m_reply;
    // m_reply is cleared before the abort so that a finish delivered for this reply fails the
    // reply != m_reply test in onReplyFinished. The disconnect removes any other signal from it to
    // this viewer.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (const IoLibrary *io = IoLibrary::load())
        io->httpAbort(reply);
    reply->deleteLater();
}

bool ReportViewer::OpenReport(const QString &url, const QString &parameters) {
    dropReply();
    // Bumping the id first makes a program callback still pending from an earlier openWithProgram
    // return without touching the viewer.
    ++m_requestId;
    m_failure.clear();
    m_openedFile.clear();
    m_savedFile.clear();
    m_timedOut = false;
    const QUrl request = requestUrl(url, parameters);
    m_lastRequest = request;
    if (!request.isValid()) {
        showFailure(QStringLiteral("보고서 서버 주소가 올바르지 않습니다."), url,
                    QStringLiteral("보고서 서버 설정(ReportServerUrl)을 확인하십시오."));
        emit finished(false);
        return false;
    }
    m_state = State::Loading;
    m_browser->setHtml(QStringLiteral("<p>보고서를 불러오는 중입니다...</p><p>%1</p>")
                           .arg(request.toDisplayString().toHtmlEscaped()));
    QString error;
    const IoLibrary *io = IoLibrary::load(&error);
    if (!io) {
        showFailure(QStringLiteral("보고서 서버에 연결할 수 없습니다."), request.toDisplayString(), error);
        emit finished(false);
        return false;
    }
    HttpGetOptions options;
    options.transferTimeoutMs = m_timeLimitMs;
    options.noLessSafeRedirects = true;
    m_reply = io->httpGet(request, options, this, [this](QIODevice *reply) { onReplyFinished(reply); });
    // The transfer timeout and this timer carry the same limit; the timer sets m_timedOut so an
    // abort it causes is reported as the time limit.
    m_timer->start(m_timeLimitMs);
    return true;
}

void ReportViewer::onTimeLimit() {
    if (!m_reply)
        return;
    m_timedOut = true;
    IoLibrary::load()->httpAbort(m_reply);   // finished follows
}

void ReportViewer::onReplyFinished(QIODevice *reply) {
    // Ignores finishes for replies dropped by dropReply or replaced by a newer OpenReport.
    if (!reply || reply != m_reply)
        return;
    m_reply = nullptr;
    m_timer->stop();
    reply->deleteLater();

    const HttpAnswer a = IoLibrary::load()->httpAnswer(reply);
    const QString shownUrl = a.requested.toDisplayString();
    const int status = a.status;
    const QString &reason = a.reason;
    const QString &contentType = a.contentType;
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();

    // Checked first so that any abort, by the timer or the transfer timeout, gets the time-limit
    // message whatever else the answer holds. 30000 ms shows as "30", 2500 as "2.5".
    if (m_timedOut || a.failure == HttpAnswer::Failure::Canceled || a.failure == HttpAnswer::Failure::TimedOut) {
        showFailure(QStringLiteral("보고서 서버가 제한 시간(%1초) 안에 응답하지 않았습니다.")
                        .arg(QString::number(m_timeLimitMs / 1000.0, 'g', 3)),
                    shownUrl, a.errorString);
        emit finished(false);
        return;
    }
    if (status == 0) {   // no HTTP answer at all: refused, unknown host, broken connection
        showFailure(QStringLiteral("보고서 서버에 연결할 수 없습니다."), shownUrl, a.errorString);
        emit finished(false);
        return;
    }
    // Example: a 500 with an HTML body shows "HTTP 500 <reason>" followed by the page's plain
    // text, trimmed and cut to 2000 characters; a 404 gets its own lead line.
    if (status >= 300) {
        QString answer = QStringLiteral("HTTP %1 %2").arg(status).arg(reason);
        QString text = decodeBody(body, contentType);
        if (contentType.contains(QLatin1String("html"), Qt::CaseInsensitive))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        text = text.trimmed();
        if (!text.isEmpty())
            answer += QStringLiteral("\n") + text.left(kAnswerChars);
        showFailure(status == 404 ? QStringLiteral("보고서를 찾을 수 없습니다.")
                                  : QStringLiteral("보고서를 불러오지 못했습니다."),
                    shownUrl, answer);
        emit finished(false);
        return;
    }
    if (a.failure != HttpAnswer::Failure::None) {
        showFailure(QStringLiteral("보고서를 불러오지 못했습니다."), shownUrl, a.errorString);
        emit finished(false);
        return;
    }
    // A success status with no body, such as 204, is a failure rather than an empty page.
    if (body.isEmpty()) {
        showFailure(QStringLiteral("보고서 서버가 빈 문서를 보냈습니다."), shownUrl,
                    QStringLiteral("HTTP %1 %2").arg(status).arg(reason));
        emit finished(false);
        return;
    }
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml")) {
        showHtml(decodeBody(body, contentType));
        emit finished(true);
        return;
    }
    if (type == QLatin1String("text/plain")) {
        showPlain(decodeBody(body, contentType));
        emit finished(true);
        return;
    }
    openWithProgram(body, contentType, a.url, QString::fromLatin1(a.contentDisposition));
}

void ReportViewer::showHtml(const QString &html) {
    m_state = State::Shown;
    m_browser->setHtml(html);
    applyZoom();
}

void ReportViewer::showPlain(const QString &text) {
    m_state = State::Shown;
    m_browser->setPlainText(text);
    applyZoom();
}

void ReportViewer::showFailure(const QString &lead, const QString &url, const QString &answer) {
    m_state = State::Failed;
    // m_failure holds the same three parts as plain text for failureText(). The HTML escapes each
    // part so server text cannot add markup, and the pre element keeps the answer's line breaks.
    m_failure = lead + QStringLiteral("\n주소: ") + url + QStringLiteral("\n서버 응답: ") + answer;
    QString html = QStringLiteral("<h3>%1</h3><p><b>주소:</b> %2</p><p><b>서버 응답:</b></p><pre>%3</pre>")
                       .arg(lead.toHtmlEscaped(), url.toHtmlEscaped(), answer.toHtmlEscaped());
    m_browser->setHtml(html);
}

void ReportViewer::openWithProgram(const QByteArray &body, const QString &contentType, const QUrl &url,
                                   const QString &disposition) {
    const QString ext = extensionFor(contentType, disposition, url);
    // QTemporaryFile replaces XXXXXX with unique characters and leaves the extension from
    // extensionFor last, so the saved file carries the document's type.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/pilo-report-XXXXXX.") + ext);
    file.setAutoRemove(false);   // the program that opens it reads it later
    // A short write counts as a failure; the partly written file is removed because auto-removal
    // was turned off.
    if (!file.open() || file.write(body) != body.size() || !file.flush()) {
        showFailure(QStringLiteral("보고서 파일을 저장할 수 없습니다."), url.toDisplayString(),
                    file.errorString());
        file.remove();
        emit finished(false);
        return;
    }
    const QString path = file.fileName();
    file.close();
    // Set before any program is tried, so savedFile() names the file whether or not a program
    // takes it; neither callback outcome clears it.
    m_savedFile = path;
    m_browser->setHtml(QStringLiteral("<p>보고서 파일을 여는 중입니다...</p><p>%1</p>").arg(path.toHtmlEscaped()));
    // Told opened only once a program took the file; else where it lies.
    const quint64 request = m_requestId;
    const QString shownUrl = url.toDisplayString();
    Prompts::instance().openWithProgramThen(path, this, [this, request, path, shownUrl](bool opened) {
        if (request != m_requestId)
            return;   // another report was asked for meanwhile
        if (!opened) {
            m_state = State::Failed;
            const QString lead = QStringLiteral("보고서 파일을 열 프로그램을 찾을 수 없습니다.");
            // When no program takes the file it stays in the temporary folder, and the page shows
            // its path so it can be opened by hand.
            m_failure = lead + QStringLiteral("\n보고서 파일: ") + path + QStringLiteral("\n주소: ") + shownUrl;
            m_browser->setHtml(QStringLiteral("<h3>%1</h3><p><b>보고서 파일:</b> %2</p><p><b>주소:</b> %3</p>")
                                   .arg(lead.toHtmlEscaped(), path.toHtmlEscaped(), shownUrl.toHtmlEscaped()));
            emit finished(false);
            return;
        }
        m_state = State::Opened;
        m_openedFile = path;
        m_browser->setHtml(QStringLiteral("<p>보고서를 연결된 프로그램으로 열었습니다.</p><p>%1</p>")
                               .arg(path.toHtmlEscaped()));
        emit finished(true);
    });
}

} // namespace platform
