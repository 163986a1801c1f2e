#pragma once
// An FTP client on libcurl for the attachment server: passive data
// connections (EPSV, falling back to PASV, always to the control
// connection's address), binary or ASCII transfers, file and folder names in
// the server's encoding, and the limits of pilo_f.ini [FTP]. Names travel in
// UTF-8 when the server offers UTF8 in its FEAT reply (and "OPTS UTF8 ON" is
// sent before each transfer, its refusal tolerated), else in code page 949,
// as the resort's older attachment servers speak them; [FTP] NameEncoding
// (UTF8 or CP949) forces either. A download is written into a temporary file beside the chosen one
// and moved over it only when complete; an upload is stored under a
// temporary name and renamed when complete; so neither side ever shows half
// a file under its real name.
//
// Every call blocks its caller but keeps the user-interface thread's events
// flowing: progress() is emitted on that thread while bytes move, and a slot
// there (a Cancel button) may call cancel(), after which the running call
// returns Failure::Cancelled.
//
//   platform::FtpServer server;
//   server.host = settings.FileServerHost;
//   server.limits = platform::FtpLimits::load(ini);
//   platform::FtpClient ftp;
//   ftp.setServer(server);
//   if (!ftp.connectToServer().ok()) { ErrorBox("접속에러"); return; }
//   const platform::FtpResult r = ftp.download("Market", name, localPath, platform::FtpTransferType::Binary);
//   if (!r.ok()) { ErrorBox("다운로드 에러"); ftp.disconnectFromServer(); }
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace platform {

class IniFile;

// pilo_f.ini [FTP]: ConnectTimeout, the seconds until the server has greeted
// and accepted the login (default 15); IdleTimeout, the seconds a transfer
// or a command may go without a byte or a reply (default 60). A missing,
// non-numeric or non-positive value gives the default.
struct FtpLimits {
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds idle{60'000};
    static FtpLimits load(const IniFile &ini);
};

enum class FtpTransferType { Binary, Ascii };

// How file and folder names travel: as the server's FEAT reply says (Auto),
// or always in one encoding.
enum class FtpNameEncoding { Auto, Utf8, Cp949 };
// pilo_f.ini [FTP] NameEncoding: "UTF8" (or "UTF-8"), "CP949", anything else Auto.
FtpNameEncoding loadFtpNameEncoding(const IniFile &ini);

struct FtpServer {
    QString host;                                  // a host name or an IPv4 address
    int port = 21;
    QString user = QStringLiteral("anonymous");
    QString password;                              // none for anonymous
    FtpLimits limits;
    FtpNameEncoding names = FtpNameEncoding::Auto;
};

struct FtpResult {
    enum class Failure { None, Connect, Transfer, Cancelled };
    Failure failure = Failure::None;
    QString error;                                 // what the server or the transport said
    bool ok() const { return failure == Failure::None; }
};

class FtpClient : public QObject {
    Q_OBJECT
public:
    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    void setServer(const FtpServer &server);       // disconnects first when the server changes
    const FtpServer &server() const { return m_server; }

    // Connects and logs in; Failure::Connect when the server cannot be
    // reached in the connect limit or refuses the login.
    FtpResult connectToServer();
    bool isConnected() const { return m_connected; }
    // Whether names travel in UTF-8 on this connection (known once connected).
    bool namesInUtf8() const { return m_utf8; }
    void disconnectFromServer();

    // folder/name to localPath, replacing a file there; connects first when
    // not connected. A failure or a cancel leaves localPath as it was.
    FtpResult download(const QString &folder, const QString &name, const QString &localPath,
                       FtpTransferType type = FtpTransferType::Binary);
    // localPath to folder/name, replacing a file there.
    FtpResult upload(const QString &localPath, const QString &folder, const QString &name,
                     FtpTransferType type = FtpTransferType::Binary);
    // The names of a folder's entries.
    FtpResult list(const QString &folder, QStringList *names);

    // Stops the running call (from a slot while it runs); a no-op otherwise.
    void cancel();
    bool isBusy() const { return m_busy; }

    // The URL path of folder/name, each segment's bytes (code page 949, or
    // UTF-8 with utf8 set) percent-encoded; empty with *error set when a
    // segment is empty, "." or "..", holds "/", "\" or a control character,
    // or has no form in the encoding. An empty name gives the folder's path
    // with a trailing "/".
    static QByteArray remotePath(const QString &folder, const QString &name, QString *error, bool utf8 = false);

    // One call's state, for libcurl's callbacks.
    struct Transfer;

signals:
    // Bytes moved so far and the whole size (0 while unknown).
    void progress(qint64 done, qint64 total);

private:
    friend class FtpCallbacks;
    class BusyScope;
    FtpResult run(Transfer &t);
    bool ensureHandles();
    void closeHandles();
    QByteArray baseUrl() const;                    // "ftp://host:port"
    FtpResult readyForTransfer();                  // not busy, connected
    void applyCommonOptions(Transfer &t, const QByteArray &url);
    QByteArray nameBytes(const QString &name) const;   // in this connection's encoding

    FtpServer m_server;
    void *m_multi = nullptr;   // CURLM*, owning the connection between calls
    void *m_easy = nullptr;    // CURL*
    bool m_connected = false;
    bool m_utf8 = false;       // names in UTF-8 on this connection
    bool m_busy = false;
    bool m_cancel = false;
};

} // namespace platform
