#pragma once
// Local channels stand where top-level windows found by class name stood: a
// program that owns a window class ("TfrmF0Main", "Tfrm_0Main") listens on a
// local socket named after it in the user's private runtime folder, and
// another process of the same user sends it a message number there. Nobody
// else can connect: the folder is the user's own (mode 0700) and the socket
// is made for the user only.
//
// Wire format: the message number in decimal, then '\n'; one or more per
// connection. The channel is a Unix-domain stream socket made with the
// system's own calls (no network library is loaded for it at start).
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

// Asks the window to come to the front (a second start of the module).
constexpr int BringToFrontMessage = 6;

// The socket path of a window class; empty when there is no runtime folder.
QString windowChannelPath(const QString &windowClass);

// Sends a message to the window of that class. False (and nothing sent) when
// no such window listens. Waits at most timeoutMs to connect and write.
bool sendWindowMessage(const QString &windowClass, int message, int timeoutMs = 1000);

// The listening end: a window of a class.
class WindowEndpoint : public QObject {
    Q_OBJECT
public:
    explicit WindowEndpoint(const QString &windowClass, QObject *parent = nullptr);
    ~WindowEndpoint() override;

    // Starts listening. A stale socket file of a dead owner is replaced; a
    // live owner keeps it and listen() gives false.
    bool listen();
    bool isListening() const;
    QString windowClass() const { return m_class; }
    int received() const { return m_received; }

signals:
    void messageReceived(int message);

private:
    struct Peer;
    void close();
    void onNewConnection();
    void readFrom(Peer *peer);
    void drop(Peer *peer);

    QString m_class;
    QString m_path;   // the socket file while listening
    int m_listener = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
    int m_received = 0;
};

} // namespace platform
