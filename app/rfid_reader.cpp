#include "app/rfid_reader.h"

#include <QSerialPort>

namespace app {

QString RfidDevicePath(const QString &pattern, int portNumber) {
    QString p = pattern.isEmpty() ? QStringLiteral("/dev/ttyS%1") : pattern;
    p.replace(QLatin1String("%1"), QString::number(portNumber - 1));
    p.replace(QLatin1String("%2"), QString::number(portNumber));
    return p;
}

RfidReader::RfidReader(QObject *parent) : QObject(parent), m_port(new QSerialPort(this)) {
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray data = m_port->readAll();
        if (!data.isEmpty())
            emit received(data);
    });
}

RfidReader::~RfidReader() { close(); }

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
    if (m_port && m_port->isOpen())
        m_port->close();
}

bool RfidReader::isOpen() const { return m_port->isOpen(); }

QString RfidReader::errorString() const { return m_port->errorString(); }

} // namespace app
