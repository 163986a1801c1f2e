#pragma once
// The RFID card reader on a serial port: 19200 baud, 8 data bits, no parity,
// 1 stop bit, no flow control. The port number of the settings file (section
// "RF15693", key "PORT"; 0 or less: no reader) names the port "COM<n>"; the
// serial device of that port comes from the setting "DEVICE" of the same
// section, a device path in which "%1" stands for the port number less one
// and "%2" for the port number (default "/dev/ttyS%1": COM1 is /dev/ttyS0).
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace app {

QString RfidDevicePath(const QString &pattern, int portNumber);

class RfidReader : public QObject {
    Q_OBJECT
public:
    explicit RfidReader(QObject *parent = nullptr);
    ~RfidReader() override;

    // Opens the device at 19200 8N1; false (with errorString()) on failure.
    bool open(const QString &devicePath);
    void close();
    bool isOpen() const;
    QString errorString() const;

signals:
    // The characters of one receive event.
    void received(const QByteArray &data);

private:
    QSerialPort *m_port = nullptr;
};

} // namespace app
