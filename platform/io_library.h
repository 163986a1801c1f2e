#pragma once
// The module's library of network, printer and serial-port access,
// "libpilo_io.so" beside the executable, opened on the first request,
// printout or serial port that needs it.
//
// Qt Network, Qt Print Support and Qt Serial Port bring a dozen libraries of
// their own (Kerberos, the proxy resolver, udev, the print system); linked
// into the executable they are loaded and relocated at every start, before
// the first window, although the start uses none of them. The library holds
// only the calls into those modules: what it hands back is a QIODevice (the
// reply, the port) that the caller reads through Qt Core, and a printout is
// painted by the caller's function onto the printer it is given.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;
class QObject;
class QPagedPaintDevice;
class QWidget;

namespace platform {

struct HttpGetOptions {
    int transferTimeoutMs = 0;          // 0: no limit
    bool noLessSafeRedirects = false;   // follow redirects that keep (or raise) https
};

// What came back for a finished request.
struct HttpAnswer {
    enum class Failure { None, Canceled, TimedOut, Other };
    QUrl requested;        // the request's URL
    QUrl url;              // where the answer came from (after redirects)
    int status = 0;        // 0: no HTTP answer at all
    QString reason;
    QString contentType;
    QByteArray contentDisposition;
    Failure failure = Failure::None;
    QString errorString;
};

// Paints a printout onto the printer it is given (in full-page mode, at its
// own resolution); false when the painter cannot start on it.
using PaintPrintout = std::function<bool(QPagedPaintDevice &printer)>;

struct IoLibrary {
    // Sends GET; the reply is a child of a network access manager of the
    // owner (made on the first request of that owner, and gone with it).
    // `finished` runs once with the reply, in the owner's thread, when the
    // answer (or the failure) is in; the caller deletes the reply
    // (deleteLater) after it.
    QIODevice *(*httpGet)(const QUrl &url, const HttpGetOptions &options, QObject *owner,
                          std::function<void(QIODevice *reply)> finished) = nullptr;
    // The answer of a reply httpGet made.
    HttpAnswer (*httpAnswer)(QIODevice *reply) = nullptr;
    // Stops a request under way; `finished` runs before it returns.
    void (*httpAbort)(QIODevice *reply) = nullptr;

    // Opens a serial port read-only at baud, 8 data bits, no parity, one stop
    // bit, no flow control; nullptr (and *error) when it cannot be opened or
    // set. The port is a child of parent.
    QIODevice *(*openSerialPort)(const QString &devicePath, int baud, QObject *parent, QString *error) = nullptr;

    // The print preview of the system's printers (modal), painting with paint.
    void (*printPreview)(QWidget *parent, const PaintPrintout &paint) = nullptr;
    // Prints on the default printer; false when the printer cannot print.
    bool (*printOnDefaultPrinter)(const PaintPrintout &paint) = nullptr;

    // The library, opened on the first call; nullptr when it cannot be opened
    // (then `error`, when given, says why). It stays loaded.
    static const IoLibrary *load(QString *error = nullptr);
};

} // namespace platform

// The one symbol the library exports.
extern "C" const platform::IoLibrary *pilo_io_library();
