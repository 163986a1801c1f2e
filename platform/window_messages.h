#pragma once
// The window messages between screens and the main frame, as custom events
// whose numbers are 1024 + the offset. They are delivered synchronously with
// QCoreApplication::sendEvent.
#include <QEvent>
#include <QSize>
#include <QString>

namespace platform {

enum WindowMessage : int {
    UM_RESIZE_PROGRAM = 1024 + 100,  // frame -> screens: tab sheet size
    UM_CLOSE_PROGRAM = 1024 + 290,   // screen -> frame: close the active tab
    UM_OPEN_PROGRAM = 1024 + 300,    // screen -> frame: open a program
    UM_RFID_CARD = 1024 + 400,       // frame -> active screen: a card was read
    UM_MODULE_CLOSED = 1024 + 900,   // module -> launcher: the module closed
};

inline QEvent::Type eventType(WindowMessage m) { return static_cast<QEvent::Type>(static_cast<int>(m)); }

class ResizeProgramEvent : public QEvent {
public:
    explicit ResizeProgramEvent(QSize size) : QEvent(eventType(UM_RESIZE_PROGRAM)), m_size(size) {}
    QSize size() const { return m_size; }

private:
    QSize m_size;
};

class CloseProgramEvent : public QEvent {
public:
    CloseProgramEvent() : QEvent(eventType(UM_CLOSE_PROGRAM)) {}
};

class OpenProgramEvent : public QEvent {
public:
    OpenProgramEvent(QString caption, QString programId)
        : QEvent(eventType(UM_OPEN_PROGRAM)), m_caption(std::move(caption)),
          m_programId(std::move(programId)) {}
    QString caption() const { return m_caption; }
    QString programId() const { return m_programId; }

private:
    QString m_caption;
    QString m_programId;
};

class RfidCardEvent : public QEvent {
public:
    explicit RfidCardEvent(QString cardNo) : QEvent(eventType(UM_RFID_CARD)), m_cardNo(std::move(cardNo)) {}
    QString cardNo() const { return m_cardNo; }

private:
    QString m_cardNo;
};

} // namespace platform
