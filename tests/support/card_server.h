#pragma once
// A loopback card-approval server for tests. It listens on 127.0.0.1 on a
// port the kernel picks, speaks the 123-byte request / 213-byte response
// format, and keeps a ledger of the approvals it granted, so a cancellation
// of an unknown, already cancelled or different-amount approval is refused.
// Each connection takes the next script from a queue (the default approves
// or cancels by the ledger). It runs in a thread of its own, so a blocking
// client on the test thread can talk to it, and it stops itself: when it is
// destroyed, and at the latest after its lifetime (60 s) has passed.
//
// Its byte layout is written out here on its own, not borrowed from the
// client, so the two check each other.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace test_support {

struct CardServerScript {
    enum class Kind {
        Answer,              // approve / cancel by the ledger
        Refuse,              // answer code and raw note bytes
        WrongKind,           // answer "D2" to "D1" and "D1" to "D2"
        ShortThenSilent,     // send `bytes` bytes of the answer, then say nothing
        CloseWithoutAnswer,  // read the request, close
        Oversized,           // the answer followed by `extra`
        Late,                // the answer after `delay`
        Trickle,             // the answer one byte at a time, `delay` between bytes
        Reset,               // read the request, reset the connection (RST)
        ResetOnAccept,       // reset after `delay` (0: at once), before reading anything
        Raw,                 // send `extra` as it stands, whatever was asked
        Overwritten,         // approve / cancel by the ledger, then answer with `extra` written at `bytes`
    };
    Kind kind = Kind::Answer;
    QByteArray code;                 // Refuse: 4 characters
    QByteArray note;                 // Refuse: code page 949 bytes as sent (may split a character)
    int bytes = 0;                   // ShortThenSilent; Overwritten: the first position (1-based)
    QByteArray extra;                // Oversized, Raw
    std::chrono::milliseconds delay{0};
    // Runs on the server's thread once the request was read whole, before
    // the script goes on (what happens elsewhere while a request is served).
    std::function<void()> onRequest;

    static CardServerScript answer() { return {}; }
    static CardServerScript refuse(const QByteArray &code, const QString &note);
    static CardServerScript refuseRaw(const QByteArray &code, const QByteArray &noteBytes);
    static CardServerScript wrongKind() { return withKind(Kind::WrongKind); }
    static CardServerScript shortThenSilent(int bytes);
    static CardServerScript closeWithoutAnswer() { return withKind(Kind::CloseWithoutAnswer); }
    static CardServerScript oversized(const QByteArray &extra);
    static CardServerScript late(std::chrono::milliseconds delay);
    static CardServerScript trickle(std::chrono::milliseconds perByte);
    static CardServerScript reset() { return withKind(Kind::Reset); }
    static CardServerScript raw(const QByteArray &bytes) {
        CardServerScript s = withKind(Kind::Raw);
        s.extra = bytes;
        return s;
    }
    // The ledger's answer (the card charged, or the cancellation made) with
    // `with` written from position `first` on: another request's approval
    // number at 81, a code the server never gives at 33.
    static CardServerScript overwritten(int first, const QByteArray &with) {
        CardServerScript s = withKind(Kind::Overwritten);
        s.bytes = first;
        s.extra = with;
        return s;
    }
    static CardServerScript resetOnAccept(std::chrono::milliseconds after = std::chrono::milliseconds(0)) {
        CardServerScript s = withKind(Kind::ResetOnAccept);
        s.delay = after;
        return s;
    }

private:
    static CardServerScript withKind(Kind k) {
        CardServerScript s;
        s.kind = k;
        return s;
    }
};

class CardServer {
public:
    // Codes the server answers with.
    static constexpr char Granted[] = "0000";
    static constexpr char UnknownApproval[] = "8001";
    static constexpr char AlreadyCancelled[] = "8002";
    static constexpr char AmountDiffers[] = "8003";
    static constexpr char BadRequest[] = "9001";

    struct LedgerEntry {
        QByteArray agreeNo;
        QByteArray card;        // card field as received (test data only)
        QByteArray terminal;
        qint64 amount = 0;
        bool cancelled = false;
        QByteArray cancelAgreeNo;   // the cancellation's own number
    };

    explicit CardServer(std::chrono::milliseconds lifetime = std::chrono::seconds(60));
    ~CardServer();
    CardServer(const CardServer &) = delete;
    CardServer &operator=(const CardServer &) = delete;

    quint16 port() const { return m_port; }
    bool listening() const { return m_listenFd >= 0; }

    // Scripts for the next connections, in order; when none is queued a
    // connection gets Answer.
    void enqueue(const CardServerScript &script);

    int connectionCount() const { return m_connections.load(); }
    // Request lines received whole (123 bytes, without CR LF), in order.
    QList<QByteArray> requests() const;
    QList<LedgerEntry> ledger() const;
    // Waits until the server has finished with n connections (or the wait
    // runs out); true when it has.
    bool waitForHandled(int n, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    void stop();

    // The answer the server would give to a request under the ledger, without
    // recording it: for building expected bytes in tests.
    static QByteArray buildAnswer(const QByteArray &request, const QByteArray &code, const QByteArray &agreeNo,
                                  qint64 amount, const QByteArray &note);

private:
    void run(std::chrono::steady_clock::time_point until);
    void serve(int fd);
    QByteArray answerByLedger(const QByteArray &request);
    CardServerScript nextScript();

    int m_listenFd = -1;
    quint16 m_port = 0;
    int m_stopPipe[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    mutable std::condition_variable m_handledCv;
    int m_handled = 0;
    std::deque<CardServerScript> m_scripts;
    QList<QByteArray> m_requests;
    QList<LedgerEntry> m_ledger;
    int m_nextAgreeNo = 30000001;
    std::thread m_thread;
};

} // namespace test_support
