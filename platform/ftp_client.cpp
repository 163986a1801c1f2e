/*
 * Runs FTP calls over libcurl synchronously, driving a multi handle and pumping Qt events while it
 * waits. FtpClient keeps one easy and one multi handle between calls, so the control connection
 * stays open. connectToServer logs in and, in Auto mode, sends FEAT to choose UTF-8 or code page
 * 949 for names. download, upload and list each check their path segments, connect on demand
 * through readyForTransfer, set options with applyCommonOptions and hand a Transfer to run.
 * BusyScope refuses nested calls during event processing, and a cancelled run closes both handles
 * so the next call reconnects.
 */
#include "platform/ftp_client.h"

#include "platform/cp949.h"
#include "platform/ini_file.h"
#include "platform/network_address.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include "platform/curl_library.h"


namespace platform {

namespace {

CURLM *multiOf(void *p) { return static_cast<CURLM *>(p); }
CURL *easyOf(void *p) { return static_cast<CURL *>(p); }

// Rounds up to whole seconds with a floor of 1, for options that take seconds: 1500 ms gives 2,
// 200 ms gives 1.
long wholeSeconds(std::chrono::milliseconds ms) {
    const auto s = (ms.count() + 999) / 1000;
    return s < 1 ? 1 : static_cast<long>(s);
}

// One segment of a path in code page 949 (or UTF-8) with every byte outside
// the unreserved characters percent-encoded.
bool encodeSegment(const QString &segment, QByteArray &out, QString *error, bool utf8) {
    // These would name no file or would step into another folder.
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
        *error = QStringLiteral("파일 또는 폴더 이름이 올바르지 않습니다: %1").arg(segment);
        return false;
    }
    for (const QChar ch : segment) {
        // Separators and control characters are refused, so one segment stays one path element and
        // no control byte reaches a server command.
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 0x20 || ch.unicode() == 0x7f) {
            *error = QStringLiteral("파일 또는 폴더 이름에 쓸 수 없는 문자가 있습니다: %1").arg(segment);
            return false;
        }
    }
    const QByteArray bytes = utf8 ? segment.toUtf8() : cp949::encode(segment);
    // Round trip: a character the encoding cannot hold comes back changed, so the name is refused
    // rather than sent altered.
    if ((utf8 ? QString::fromUtf8(bytes) : cp949::decode(bytes)) != segment) {
        *error = utf8 ? QStringLiteral("파일 또는 폴더 이름을 UTF-8로 나타낼 수 없습니다: %1").arg(segment)
                      : QStringLiteral("파일 또는 폴더 이름을 코드 페이지 949로 나타낼 수 없습니다: %1").arg(segment);
        return false;
    }
    // With no exceptions given, everything except letters, digits and "-._~" is escaped; "a b"
    // becomes "a%20b".
    out += bytes.toPercentEncoding();
    return true;
}

// The server's replies, line by line (libcurl hands an FTP server's replies
// to the header function): the FEAT reply's lines are kept.
size_t keepReplyLine(char *data, size_t size, size_t count, void *user) {
    // user is the list set as CURLOPT_HEADERDATA in connectToServer; every reply line is kept,
    // trimmed of surrounding whitespace and its line ending.
    auto *lines = static_cast<QList<QByteArray> *>(user);
    const size_t n = size * count;
    lines->append(QByteArray(data, static_cast<qsizetype>(n)).trimmed());
    // Returning the full count tells libcurl the data was taken; any other value would abort the
    // call.
    return n;
}

// Whether a FEAT reply offers UTF8: a feature line " UTF8" between
// "211-..." and "211 ...".
bool offersUtf8(const QList<QByteArray> &replies) {
    // Since lines are trimmed, " UTF8" compares equal; a line must match whole, in any case.
    for (const QByteArray &line : replies)
        if (line.compare("UTF8", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

FtpLimits FtpLimits::load(const IniFile &ini) {
    // Missing keys give 15 and 60 seconds, and zero or negative values are replaced by the same
    // defaults.
    FtpLimits l;
    const QString section = QStringLiteral("FTP");
    const int connect = ini.readInteger(section, QStringLiteral("ConnectTimeout"), 15);
    const int idle = ini.readInteger(section, QStringLiteral("IdleTimeout"), 60);
    l.connect = std::chrono::seconds(connect > 0 ? connect : 15);
    l.idle = std::chrono::seconds(idle > 0 ? idle : 60);
    return l;
}

FtpNameEncoding loadFtpNameEncoding(const IniFile &ini) {
    const QString v = ini.readString(QStringLiteral("FTP"), QStringLiteral("NameEncoding"), QString()).trimmed();
    // Any other value, empty included, means Auto.
    if (v.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0 || v.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return FtpNameEncoding::Utf8;
    if (v.compare(QLatin1String("CP949"), Qt::CaseInsensitive) == 0)
        return FtpNameEncoding::Cp949;
    return FtpNameEncoding::Auto;
}

// What one call moves and how it ends.
struct FtpClient::Transfer {
    // Kind decides which byte counts progress reports and whether a failure counts as Connect or
    // Transfer.
    enum class Kind { Connect, Download, Upload, List, Command } kind = Kind::Connect;
    // Kept here so the pointer given to CURLOPT_URL stays valid for the whole run.
    QByteArray url;
    FtpTransferType type = FtpTransferType::Binary;
    // Each call sets only the target its kind needs; writeToSink branches on which one is set.
    QSaveFile *sink = nullptr;      // a download
    QByteArray *buffer = nullptr;   // a listing
    QFile *source = nullptr;        // an upload
    // Owned by the caller, who frees them after run returns.
    curl_slist *postQuote = nullptr;
    curl_slist *quote = nullptr;
    // Starts at -1 so the first progress report, even at 0 bytes, is emitted.
    qint64 lastDone = -1;
    FtpClient *client = nullptr;
    // Zeroed so that an empty first byte after a failure means libcurl wrote no detail.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

size_t writeToSink(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<FtpClient::Transfer *>(user);
    const size_t n = size * count;
    if (t->sink)
        return t->sink->write(data, static_cast<qint64>(n)) == static_cast<qint64>(n) ? n : 0;
    if (t->buffer)
        t->buffer->append(data, static_cast<qsizetype>(n));
    // With no target (a connect or a command), incoming data is accepted and dropped.
    return n;
}

size_t readFromSource(char *data, size_t size, size_t count, void *user) {
    auto *t = static_cast<FtpClient::Transfer *>(user);
    const qint64 n = t->source->read(data, static_cast<qint64>(size * count));
    // A read error aborts the upload; 0 at end of file ends it normally.
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

} // namespace

// Friend-free access to the private parts the callbacks need.
class FtpCallbacks {
public:
    // Cancel is checked before and after the signal, since a slot connected to progress may call
    // cancel(); a nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
    static int progress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto *t = static_cast<FtpClient::Transfer *>(user);
        FtpClient *c = t->client;
        if (c->m_cancel)
            return 1;
        const bool up = t->kind == FtpClient::Transfer::Kind::Upload;
        const qint64 done = up ? ulNow : dlNow;
        const qint64 total = up ? ulTotal : dlTotal;
        // Only downloads and uploads report, and only when their byte count has changed, so idle
        // callbacks emit nothing.
        if ((t->kind == FtpClient::Transfer::Kind::Download || up) && done != t->lastDone) {
            t->lastDone = done;
            emit c->progress(done, total);
        }
        return c->m_cancel ? 1 : 0;
    }
};

FtpClient::FtpClient(QObject *parent) : QObject(parent) {}

FtpClient::~FtpClient() { disconnectFromServer(); }

void FtpClient::setServer(const FtpServer &server) {
    // Only a change of host, port, user or password drops the kept connection; other fields are
    // stored without reconnecting.
    if (server.host != m_server.host || server.port != m_server.port || server.user != m_server.user ||
        server.password != m_server.password)
        disconnectFromServer();
    m_server = server;
}

bool FtpClient::ensureHandles() {
    // Handles are created lazily and kept for later calls; if either init fails, false is returned
    // and the other handle stays set.
    if (!CurlLibrary::load())
        return false;
    if (!m_multi)
        m_multi = libcurl().multi_init();
    if (!m_easy)
        m_easy = libcurl().easy_init();
    return m_multi && m_easy;
}

void FtpClient::disconnectFromServer() {
    if (m_busy) {
        // This can be reached from inside run's event processing, where the handles are in use;
        // the flag makes run stop and close them itself.
        m_cancel = true;   // the running call ends and closes the connection
        return;
    }
    closeHandles();
}

void FtpClient::closeHandles() {
    // The easy handle is detached from the multi handle before either is cleaned up.
    if (m_easy && m_multi)
        libcurl().multi_remove_handle(multiOf(m_multi), easyOf(m_easy));
    if (m_easy)
        libcurl().easy_cleanup(easyOf(m_easy));
    if (m_multi)
        libcurl().multi_cleanup(multiOf(m_multi));   // closes the kept control connection
    m_easy = nullptr;
    m_multi = nullptr;
    m_connected = false;
}

void FtpClient::cancel() {
    if (m_busy)
        m_cancel = true;
}

// Builds "/" plus encoded segments: folder "a/b" with name "c" gives "/a/b/c", and an empty name
// gives "/a/b/", a folder URL. Empty parts of folder are skipped, so "" and "/" give "/". The
// first bad segment returns an empty array, with the reason in error when it is given.
QByteArray FtpClient::remotePath(const QString &folder, const QString &name, QString *error, bool utf8) {
    QByteArray path("/");
    QString ignored;
    QString &err = error ? *error : ignored;
    const QStringList segments = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &s : segments) {
        if (!encodeSegment(s, path, &err, utf8))
            return {};
        path += '/';
    }
    if (!name.isEmpty() && !encodeSegment(name, path, &err, utf8))
        return {};
    return path;
}

// Raw bytes, not percent-encoded, in the connection's encoding, for names sent inside commands
// such as RNTO.
QByteArray FtpClient::nameBytes(const QString &name) const {
    return m_utf8 ? name.toUtf8() : cp949::encode(name);
}

void FtpClient::applyCommonOptions(Transfer &t, const QByteArray &url) {
    CURL *e = easyOf(m_easy);
    // The reset clears every option the previous call set (callbacks, quote lists, NOBODY, UPLOAD,
    // DIRLISTONLY), so each call starts from the same base and adds only what it needs.
    libcurl().easy_reset(e);   // keeps the open connection
    t.url = url;
    t.client = this;
    libcurl().easy_setopt(e, CURLOPT_URL, t.url.constData());
    libcurl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    libcurl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray password = m_server.password.toUtf8();
    libcurl().easy_setopt(e, CURLOPT_USERNAME, user.constData());     // copied by libcurl
    libcurl().easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    libcurl().easy_setopt(e, CURLOPT_FTPPORT, static_cast<char *>(nullptr));   // passive
    libcurl().easy_setopt(e, CURLOPT_FTP_USE_EPSV, 1L);
    libcurl().easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);   // data only to the server's own address
    // With this method libcurl changes into each folder segment in turn, which fits the
    // per-segment path remotePath builds.
    libcurl().easy_setopt(e, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    libcurl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_server.limits.connect.count()));
    // Together with the two low-speed options, a call ends when the server does not reply within
    // the idle time, or when fewer than 1 byte per second moves for that long.
    libcurl().easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds(m_server.limits.idle));
    libcurl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    libcurl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, wholeSeconds(m_server.limits.idle));
    libcurl().easy_setopt(e, CURLOPT_TRANSFERTEXT, t.type == FtpTransferType::Ascii ? 1L : 0L);
    // libcurl keeps pointers into t from here on, so t must outlive run; every caller keeps it on
    // its stack around the run call.
    libcurl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    libcurl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    libcurl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::progress);
    libcurl().easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    libcurl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeToSink);
    libcurl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
}

// Adds the easy handle to the multi handle, drives it until it finishes or is cancelled, then
// reads the result and removes the handle again.
FtpResult FtpClient::run(Transfer &t) {
    CURLM *multi = multiOf(m_multi);
    CURL *easy = easyOf(m_easy);
    // On a UTF-8 connection every transfer first asks for UTF-8 names (some
    // servers want it; one that refuses it still speaks UTF-8: "*" goes on).
    curl_slist *quote = nullptr;
    // The connect call is left out. The copy keeps the caller's own quote commands after the OPTS
    // line.
    if (m_utf8 && t.kind != Transfer::Kind::Connect) {
        quote = libcurl().slist_append(nullptr, "*OPTS UTF8 ON");
        for (curl_slist *q = t.quote; q; q = q->next)
            quote = libcurl().slist_append(quote, q->data);
    }
    // Frees only the list built here; t.quote and t.postQuote stay the caller's.
    struct FreeList {
        curl_slist *list;
        ~FreeList() { if (list) libcurl().slist_free_all(list); }
    } freeQuote{quote};
    // When neither list exists, QUOTE is not set, and the reset in applyCommonOptions has already
    // cleared the previous one.
    if (quote || t.quote)
        libcurl().easy_setopt(easy, CURLOPT_QUOTE, quote ? quote : t.quote);
    if (t.postQuote)
        libcurl().easy_setopt(easy, CURLOPT_POSTQUOTE, t.postQuote);
    libcurl().multi_add_handle(multi, easy);
    int running = 1;
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    // Each pass performs, waits up to 20 ms for socket activity, then processes Qt events for up
    // to 20 ms, so the UI keeps responding and cancel() can arrive meanwhile.
    while (running) {
        if (libcurl().multi_perform(multi, &running) != CURLM_OK)
            break;
        // Checking running before the cancel flag lets a call that finished on this pass count as
        // finished.
        if (!running)
            break;
        if (m_cancel) {
            cancelled = true;
            break;
        }
        libcurl().multi_poll(multi, nullptr, 0, 20, nullptr);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (m_cancel) {
            cancelled = true;
            break;
        }
    }
    int queued = 0;
    // Drains every queued message; only the DONE message for this easy handle sets code.
    while (CURLMsg *msg = libcurl().multi_info_read(multi, &queued))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
            code = msg->data.result;
    libcurl().multi_remove_handle(multi, easy);
    // A cancel flagged after the loop ended, or an abort from the progress callback, also counts
    // as cancelled.
    if (m_cancel || code == CURLE_ABORTED_BY_CALLBACK)
        cancelled = true;

    FtpResult r;
    if (cancelled) {
        r.failure = FtpResult::Failure::Cancelled;
        r.error = QStringLiteral("전송을 취소했습니다.");
        // A transfer cut short leaves the control connection in no known
        // state: the next call starts a new one.
        closeHandles();
        return r;
    }
    if (code != CURLE_OK) {
        long reply = 0;
        libcurl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply);
        // libcurl's own error text is preferred, with the code's generic text as the fallback; a
        // server reply code is appended, as in "detail (550)".
        const QString detail = t.errorText[0] ? QString::fromLocal8Bit(t.errorText)
                                               : QString::fromUtf8(libcurl().easy_strerror(code));
        // The kind of failure follows the call, not the libcurl code.
        r.failure = t.kind == Transfer::Kind::Connect ? FtpResult::Failure::Connect : FtpResult::Failure::Transfer;
        r.error = reply > 0 ? QStringLiteral("%1 (%2)").arg(detail).arg(reply) : detail;
    }
    return r;
}

// Marks the client busy for one transfer; the cancel request ends with it.
class FtpClient::BusyScope {
public:
    // Clearing m_cancel on entry drops a cancel() made before the call, and clearing it on exit
    // keeps it from reaching the next call.
    explicit BusyScope(FtpClient &c) : m_client(c) {
        m_client.m_busy = true;
        m_client.m_cancel = false;
    }
    ~BusyScope() {
        m_client.m_busy = false;
        m_client.m_cancel = false;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    FtpClient &m_client;
};

QByteArray FtpClient::baseUrl() const {
    // Each call appends a path that starts with "/".
    return QStringLiteral("ftp://%1:%2").arg(m_server.host).arg(m_server.port).toUtf8();
}

FtpResult FtpClient::connectToServer() {
    FtpResult r;
    r.failure = FtpResult::Failure::Connect;
    // Refused while busy so that a nested call during run's event processing never touches the
    // handles in use.
    if (m_busy) {
        r.error = QStringLiteral("다른 전송이 진행 중입니다.");
        return r;
    }
    if (!isValidHostName(m_server.host) || m_server.port <= 0 || m_server.port > 65535) {
        r.error = QStringLiteral("파일서버 주소가 올바르지 않습니다: %1:%2").arg(m_server.host).arg(m_server.port);
        return r;
    }
    // Loading here first lets the load failure's reason reach the message; ensureHandles then
    // reuses the cached result.
    if (QString why; !CurlLibrary::load(&why)) {
        r.error = QStringLiteral("FTP 연결을 준비할 수 없습니다. %1").arg(why);
        return r;
    }
    if (!ensureHandles()) {
        r.error = QStringLiteral("FTP 연결을 준비할 수 없습니다.");
        return r;
    }
    // Utf8 forces UTF-8 and Cp949 forces code page 949; Auto starts as code page 949 and is
    // decided below.
    m_utf8 = m_server.names == FtpNameEncoding::Utf8;
    {
        BusyScope busy(*this);
        Transfer t;
        t.kind = Transfer::Kind::Connect;
        applyCommonOptions(t, baseUrl() + "/");
        libcurl().easy_setopt(easyOf(m_easy), CURLOPT_NOBODY, 1L);   // greeting, login, nothing moved
        // Auto: the FEAT reply says whether the server takes UTF-8 names (a
        // server without FEAT answers 500 and is taken for code page 949).
        QList<QByteArray> replies;
        curl_slist *feat = nullptr;
        // FEAT goes as a "*" quote, so an error reply to it does not fail the login.
        if (m_server.names == FtpNameEncoding::Auto) {
            feat = libcurl().slist_append(nullptr, "*FEAT");
            t.quote = feat;
            libcurl().easy_setopt(easyOf(m_easy), CURLOPT_HEADERFUNCTION, &keepReplyLine);
            libcurl().easy_setopt(easyOf(m_easy), CURLOPT_HEADERDATA, &replies);
        }
        r = run(t);
        if (feat)
            libcurl().slist_free_all(feat);
        // A failed connect leaves Auto on code page 949.
        if (m_server.names == FtpNameEncoding::Auto)
            m_utf8 = r.ok() && offersUtf8(replies);
    }
    // Any failure closes both handles, so the next call starts afresh.
    m_connected = r.ok();
    if (!r.ok())
        closeHandles();
    return r;
}

namespace {

FtpResult transferFailure(const QString &text) {
    FtpResult r;
    r.failure = FtpResult::Failure::Transfer;
    r.error = text;
    return r;
}

} // namespace

FtpResult FtpClient::readyForTransfer() {
    if (m_busy)
        return transferFailure(QStringLiteral("다른 전송이 진행 중입니다."));
    // Connects on demand; a failed connect's result, with its Connect failure, goes back to the
    // caller.
    if (!m_connected)
        return connectToServer();
    return {};
}

FtpResult FtpClient::download(const QString &folder, const QString &name, const QString &localPath,
                              FtpTransferType type) {
    QString error;
    if (name.isEmpty())
        return transferFailure(QStringLiteral("받을 파일 이름이 없습니다."));
    // The encoding is unknown before connecting, so UTF-8 is used here; the check is repeated
    // after connecting in the chosen encoding, which may refuse characters code page 949 lacks.
    if (remotePath(folder, name, &error, true).isEmpty())   // the name's shape, before connecting
        return transferFailure(error);
    if (const FtpResult ready = readyForTransfer(); !ready.ok())
        return ready;
    // The path in the encoding the connection settled on.
    const QByteArray path = remotePath(folder, name, &error, m_utf8);
    if (path.isEmpty())
        return transferFailure(error);
    // QSaveFile writes to a temporary file and replaces localPath only on commit, so a failed
    // download leaves any existing file as it was.
    QSaveFile sink(localPath);
    if (!sink.open(QIODevice::WriteOnly))
        return transferFailure(QStringLiteral("로컬 파일을 만들 수 없습니다: %1 (%2)").arg(localPath, sink.errorString()));
    FtpResult r;
    {
        BusyScope busy(*this);
        Transfer t;
        t.kind = Transfer::Kind::Download;
        t.type = type;
        t.sink = &sink;
        applyCommonOptions(t, baseUrl() + path);
        r = run(t);
    }
    if (!r.ok()) {
        sink.cancelWriting();
        return r;
    }
    if (!sink.commit())
        return transferFailure(QStringLiteral("로컬 파일을 쓸 수 없습니다: %1 (%2)").arg(localPath, sink.errorString()));
    return r;
}

FtpResult FtpClient::upload(const QString &localPath, const QString &folder, const QString &name,
                            FtpTransferType type) {
    QString error;
    if (name.isEmpty())
        return transferFailure(QStringLiteral("올릴 파일 이름이 없습니다."));
    // Folder and name are checked separately because the data goes to the folder under the aside
    // name, and the real name travels only in RNTO.
    if (remotePath(QString(), name, &error, true).isEmpty() || remotePath(folder, QString(), &error, true).isEmpty())
        return transferFailure(error);   // the names' shape, before connecting
    if (m_busy)
        return transferFailure(QStringLiteral("다른 전송이 진행 중입니다."));
    // The local file is opened before connecting, so a missing file costs no connection.
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly))
        return transferFailure(QStringLiteral("로컬 파일을 읽을 수 없습니다: %1 (%2)").arg(localPath, source.errorString()));
    if (const FtpResult ready = readyForTransfer(); !ready.ok())
        return ready;
    const QByteArray folderPath = remotePath(folder, QString(), &error, m_utf8);
    if (folderPath.isEmpty() || remotePath(QString(), name, &error, m_utf8).isEmpty())
        return transferFailure(error);
    // Stored aside under a name of plain letters, then renamed.
    const QByteArray aside =
        ".pilo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
    // POSTQUOTE commands run after the transfer; without a "*" prefix, a failed RNFR or RNTO fails
    // the call.
    curl_slist *post = libcurl().slist_append(nullptr, ("RNFR " + aside).constData());
    post = libcurl().slist_append(post, ("RNTO " + nameBytes(name)).constData());
    FtpResult r;
    {
        BusyScope busy(*this);
        Transfer t;
        t.kind = Transfer::Kind::Upload;
        t.type = type;
        t.source = &source;
        t.postQuote = post;
        applyCommonOptions(t, baseUrl() + folderPath + aside);
        CURL *e = easyOf(m_easy);
        libcurl().easy_setopt(e, CURLOPT_UPLOAD, 1L);
        libcurl().easy_setopt(e, CURLOPT_READFUNCTION, &readFromSource);
        libcurl().easy_setopt(e, CURLOPT_READDATA, &t);
        // The known size gives the progress callback its upload total.
        libcurl().easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.size()));
        r = run(t);
    }
    libcurl().slist_free_all(post);
    // A failed upload's partial file is taken away, as far as the server
    // still lets us (a cancel has closed the connection already).
    if (!r.ok() && m_connected && m_easy) {
        curl_slist *del = libcurl().slist_append(nullptr, ("DELE " + aside).constData());
        {
            BusyScope busy(*this);
            Transfer cleanup;
            // With NOBODY set, only the DELE quote runs, in the upload's folder; its result is
            // ignored and r stays the upload's.
            cleanup.kind = Transfer::Kind::Command;
            cleanup.quote = del;
            applyCommonOptions(cleanup, baseUrl() + folderPath);
            libcurl().easy_setopt(easyOf(m_easy), CURLOPT_NOBODY, 1L);
            run(cleanup);
        }
        libcurl().slist_free_all(del);
    }
    return r;
}

FtpResult FtpClient::list(const QString &folder, QStringList *names) {
    QString error;
    // UTF-8 again before connecting; the check in the chosen encoding follows below, as in
    // download.
    if (remotePath(folder, QString(), &error, true).isEmpty())   // the name's shape, before connecting
        return transferFailure(error);
    if (const FtpResult ready = readyForTransfer(); !ready.ok())
        return ready;
    const QByteArray path = remotePath(folder, QString(), &error, m_utf8);
    if (path.isEmpty())
        return transferFailure(error);
    QByteArray listing;
    FtpResult r;
    {
        BusyScope busy(*this);
        Transfer t;
        t.kind = Transfer::Kind::List;
        t.buffer = &listing;
        applyCommonOptions(t, baseUrl() + path);
        // The server sends bare names, one per line, into listing through writeToSink.
        libcurl().easy_setopt(easyOf(m_easy), CURLOPT_DIRLISTONLY, 1L);
        r = run(t);
    }
    // names is replaced only on success; after a failure it keeps what it held.
    if (r.ok() && names) {
        names->clear();
        for (const QByteArray &line : listing.split('\n')) {
            // Lines end in CRLF or LF: the CR is chopped, empty lines are skipped, and each name
            // is decoded in the connection's encoding.
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            if (!l.isEmpty())
                *names << (m_utf8 ? QString::fromUtf8(l) : cp949::decode(l));
        }
    }
    return r;
}

} // namespace platform
