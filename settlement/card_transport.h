#pragma once
// One blocking TCP connection to the card-approval server, bounded by time
// limits: it runs on the user-interface thread and needs no event loop.
// Plain POSIX sockets with poll(): the deadlines are exact, and every send
// uses MSG_NOSIGNAL, so a write to a connection the peer has reset fails with
// an error instead of ending the process with SIGPIPE.
#include <QString>

#include <chrono>

namespace settlement {

struct CardTimeLimits {
    std::chrono::milliseconds connect{5000};   // name lookup aside
    std::chrono::milliseconds write{5000};     // the whole request line
    std::chrono::milliseconds read{30000};     // the whole response, from the first byte wait on
};

class CardConnection {
public:
    CardConnection() = default;
    ~CardConnection();
    CardConnection(const CardConnection &) = delete;
    CardConnection &operator=(const CardConnection &) = delete;

    // Connects to host:port, trying each address the host resolves to within
    // the time limit (the name lookup itself is the resolver's). False on
    // failure; the reason is in errorText().
    bool connectTo(const QString &host, int port, std::chrono::milliseconds limit);
    // Sends all size bytes within the time limit.
    bool sendAll(const char *data, int size, std::chrono::milliseconds limit);
    // How the last read ended short of its bytes.
    enum class ReadEnd {
        Whole,      // every byte arrived
        TimedOut,   // the time limit passed
        Closed,     // the server closed the connection
        Reset,      // the connection was reset (or broken) under the read
        Failed,     // any other error of the socket
    };
    // Reads exactly size bytes within the total time limit; nothing beyond
    // them is read. On failure *got says how many bytes arrived and
    // readEnd() how the read ended.
    bool readExactly(char *buffer, int size, std::chrono::milliseconds limit, int *got = nullptr);
    ReadEnd readEnd() const { return m_readEnd; }
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Why the last step failed, in plain words (no message data in it).
    QString errorText() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
    ReadEnd m_readEnd = ReadEnd::Whole;
};

} // namespace settlement
