// libpilo_io.so: the calls into Qt Network, Qt Print Support and Qt Serial
// Port (platform/io_library.h). It uses nothing of the executable: only Qt.
#include "platform/io_library.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSerialPort>

namespace {

// Only direct children are searched, so one manager per owner is made on its first request and
// reused afterwards.
QNetworkAccessManager *managerOf(QObject *owner) {
    auto *m = owner->findChild<QNetworkAccessManager *>(QString(), Qt::FindDirectChildrenOnly);
    return m ? m : new QNetworkAccessManager(owner);
}

QIODevice *httpGet(const QUrl &url, const platform::HttpGetOptions &options, QObject *owner,
                   std::function<void(QIODevice *reply)> finished) {
    QNetworkRequest request(url);
    if (options.transferTimeoutMs > 0)
        request.setTransferTimeout(options.transferTimeoutMs);
    if (options.noLessSafeRedirects)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = managerOf(owner)->get(request);
    // owner is the connection's context, so finished runs in owner's thread, and finished is moved
    // into the lambda, which lives as long as the connection.
    QObject::connect(reply, &QNetworkReply::finished, owner, [reply, finished = std::move(finished)] { finished(reply); });
    return reply;
}

platform::HttpAnswer httpAnswer(QIODevice *device) {
    platform::HttpAnswer a;
    auto *reply = qobject_cast<QNetworkReply *>(device);
    if (!reply)
        return a;
    a.requested = reply->request().url();
    a.url = reply->url();
    // status stays 0 when no HTTP answer arrived, because toInt() of an invalid QVariant is 0.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    a.contentDisposition = reply->rawHeader("Content-Disposition");
    // Only cancellation and time-out get a kind of their own; every other network or HTTP error is
    // Other.
    switch (reply->error()) {
    case QNetworkReply::NoError:
        a.failure = platform::HttpAnswer::Failure::None;
        break;
    case QNetworkReply::OperationCanceledError:
        a.failure = platform::HttpAnswer::Failure::Canceled;
        break;
    case QNetworkReply::TimeoutError:
        a.failure = platform::HttpAnswer::Failure::TimedOut;
        break;
    default:
        a.failure = platform::HttpAnswer::Failure::Other;
        break;
    }
    a.errorString = reply->errorString();
    return a;
}

void httpAbort(QIODevice *device) {
    if (auto *reply = qobject_cast<QNetworkReply *>(device))
        reply->abort();
}

QIODevice *openSerialPort(const QString &devicePath, int baud, QObject *parent, QString *error) {
    auto *port = new QSerialPort(parent);
    port->setPortName(devicePath);
    // The port is opened before it is configured. The chain stops at the first setting that fails
    // and the port is closed again, so the caller never gets a half-configured port.
    bool ok = port->open(QIODevice::ReadOnly);
    if (ok) {
        ok = port->setBaudRate(baud) && port->setDataBits(QSerialPort::Data8) &&
             port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::OneStop) &&
             port->setFlowControl(QSerialPort::NoFlowControl);
        if (!ok)
            port->close();
    }
    if (!ok) {
        // errorString is read before the delete; the port is freed here rather than left to its
        // parent.
        if (error)
            *error = port->errorString();
        delete port;
        return nullptr;
    }
    return port;
}

void printPreview(QWidget *parent, const platform::PaintPrintout &paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    // paint is captured by reference, which holds because exec() blocks until the dialog closes;
    // on every page request full-page mode is set again before painting.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&paint](QPrinter *p) {
        p->setFullPage(true);
        paint(*p);
    });
    dialog.exec();
}

bool printOnDefaultPrinter(const platform::PaintPrintout &paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // There is no dialog: the printer is the default one at high resolution, and the result is
    // whatever paint returns.
    return paint(printer);
}

// The initialisers follow IoLibrary's member order: httpGet, httpAnswer, httpAbort,
// openSerialPort, printPreview, printOnDefaultPrinter.
const platform::IoLibrary kLibrary{httpGet, httpAnswer, httpAbort, openSerialPort, printPreview,
                                   printOnDefaultPrinter};

} // namespace

// Default visibility keeps this one symbol exported for dlsym in IoLibrary::load. The table is a
// static constant, so the pointer stays valid for as long as the library stays loaded.
extern "C" __attribute__((visibility("default"))) const platform::IoLibrary *pilo_io_library() { return &kLibrary; }
