#include "app/rfid_reader.h"

#include <QSerialPort>
#include <QTimer>

namespace app {

QString RfidDevicePath(const QString &pattern, int portNumber) {
    QString p = pattern.isEmpty() ? QStringLiteral("/dev/ttyS%1") : pattern;
    p.replace(QLatin1String("%1"), QString::number(portNumber - 1));
    p.replace(QLatin1String("%2"), QString::number(portNumber));
    return p;
}

RfidReader::RfidReader(QObject *parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_idle(new QTimer(this)) {
    m_idle->setSingleShot(true);
    m_idle->setInterval(IdleGapMs);
    connect(m_idle, &QTimer::timeout, this, &RfidReader::flush);
    connect(m_port, &QSerialPort::readyRead, this, [this] { take(m_port->readAll()); });
}

RfidReader::~RfidReader() { close(); }

void RfidReader::take(const QByteArray &chunk) {
    if (chunk.isEmpty())
        return;
    for (const char c : chunk) {
        if (c == '\r' || c == '\n' || c == '\x03') {
            flush();
        } else if (c == '\x02' && m_pending.isEmpty()) {
            continue;
        } else {
            m_pending.append(c);
        }
    }
    if (m_pending.isEmpty())
        m_idle->stop();
    else
        m_idle->start();
}

void RfidReader::flush() {
    m_idle->stop();
    if (m_pending.isEmpty())
        return;
    const QByteArray card = m_pending;
    m_pending.clear();
    emit received(card);
}

bool RfidReader::open(const QString &devicePath) {
    close();
    m_port->setPortName(devicePath);
    if (!m_port->open(QIODevice::ReadOnly))
        return false;
    const bool set = m_port->setBaudRate(QSerialPort::Baud19200) && m_port->setDataBits(QSerialPort::Data8) &&
                     m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop) &&
                     m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        m_port->close();
        return false;
    }
    return true;
}

void RfidReader::close() {
    m_idle->stop();
    m_pending.clear();
    if (m_port && m_port->isOpen())
        m_port->close();
}

bool RfidReader::isOpen() const { return m_port->isOpen(); }

QString RfidReader::errorString() const { return m_port->errorString(); }

} // namespace app
