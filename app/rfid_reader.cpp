/*
 * Turns a serial RFID reader's byte stream into one received() signal per card. Bytes go from the
 * port's readyRead into take(), which collects them in m_pending. A terminator byte, or the
 * single-shot idle timer after IdleGapMs of silence, calls flush(), which emits and empties the
 * buffer. open() always closes any earlier port first, and close() also drops a half-read card.
 */
#include "app/rfid_reader.h"

#include "platform/io_library.h"

#include <QIODevice>
#include <QTimer>

namespace app {

QString RfidDevicePath(const QString &pattern, int portNumber) {
    QString p = pattern.isEmpty() ? QStringLiteral("/dev/ttyS%1") : pattern;
    // "%1" is replaced before "%2". Pattern "/dev/ttyUSB%1" with port 3 gives "/dev/ttyUSB2", and
    // "COM%2" with port 3 gives "COM3".
    p.replace(QLatin1String("%1"), QString::number(portNumber - 1));
    p.replace(QLatin1String("%2"), QString::number(portNumber));
    return p;
}

RfidReader::RfidReader(QObject *parent)
    : QObject(parent), m_idle(new QTimer(this)) {
    m_idle->setSingleShot(true);
    m_idle->setInterval(IdleGapMs);
    connect(m_idle, &QTimer::timeout, this, &RfidReader::flush);
}

RfidReader::~RfidReader() { close(); }

void RfidReader::take(const QByteArray &chunk) {
    if (chunk.isEmpty())
        return;
    // Trace: chunks "\x02AB" then "CD\r" drop the STX, collect "ABCD" and emit it at the CR. An
    // STX in the middle of a card is kept as data.
    for (const char c : chunk) {
        if (c == '\r' || c == '\n' || c == '\x03') {
            flush();
        } else if (c == '\x02' && m_pending.isEmpty()) {
            continue;
        } else {
            m_pending.append(c);
        }
    }
    // The timer restarts after every chunk that leaves bytes pending, so a card without a
    // terminator is emitted 100 ms after its last chunk.
    if (m_pending.isEmpty())
        m_idle->stop();
    else
        m_idle->start();
}

void RfidReader::flush() {
    m_idle->stop();
    if (m_pending.isEmpty())
        return;
    // The buffer is emptied before the emit, so a slot that feeds or closes the reader during the
    // signal starts from an empty buffer.
    const QByteArray card = m_pending;
    m_pending.clear();
    emit received(card);
}

bool RfidReader::open(const QString &devicePath) {
    close();
    // On failure, load() and openSerialPort() leave their reason in m_error, and errorString()
    // reports that reason while no port is open.
    const platform::IoLibrary *io = platform::IoLibrary::load(&m_error);
    if (!io)
        return false;
    m_port = io->openSerialPort(devicePath, 19200, this, &m_error);
    if (!m_port)
        return false;
    m_error.clear();
    QIODevice *port = m_port;
    // The lambda captures the port pointer itself, and close() disconnects it before the port is
    // released.
    connect(port, &QIODevice::readyRead, this, [this, port] { take(port->readAll()); });
    return true;
}

void RfidReader::close() {
    m_idle->stop();
    m_pending.clear();
    if (m_port) {
        // Not deleted at once: close() may run from the port's own signal.
        disconnect(m_port, nullptr, this, nullptr);
        m_port->close();
        m_port->deleteLater();
        m_port = nullptr;
    }
}

bool RfidReader::isOpen() const { return m_port && m_port->isOpen(); }

// While a port is open, errors come from the port itself; otherwise the last open() failure is
// reported.
QString RfidReader::errorString() const { return m_port ? m_port->errorString() : m_error; }

} // namespace app
