#pragma once
// The RFID card reader on a serial port: 19200 baud, 8 data bits, no parity,
// 1 stop bit, no flow control. The port number of the settings file (section
// "RF15693", key "PORT"; 0 or less: no reader) names the port "COM<n>"; the
// serial device of that port comes from the setting "DEVICE" of the same
// section, a device path in which "%1" stands for the port number less one
// and "%2" for the port number (default "/dev/ttyS%1": COM1 is /dev/ttyS0).
//
// A serial read may hold only part of a card number (or more than one). The
// reader assembles the characters of one card until the reader's terminator
// (carriage return, line feed or ETX; a leading STX is dropped) or until the
// line has been idle for IdleGapMs, and only then hands the card on.
#include <QByteArray>
#include <QObject>
#include <QString>

class QIODevice;
class QTimer;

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

    static constexpr int IdleGapMs = 100;

    // Takes characters as the port delivers them (the port's read handler;
    // tests may feed it directly).
    void take(const QByteArray &chunk);

signals:
    // The characters of one card, without the terminator.
    void received(const QByteArray &data);

private:
    void flush();
    QIODevice *m_port = nullptr;   // the open port (platform/io_library.h)
    QString m_error;
    QTimer *m_idle = nullptr;
    QByteArray m_pending;
};

} // namespace app
