// TKVCard against the loopback card server: every script's outcome, the
// repeat rule, the ledger, time limits.
#include "platform/clock.h"
#include "platform/cp949.h"
#include "settlement/card_message.h"
#include "settlement/kvcard.h"
#include "tests/support/card_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvcard_exchange_test {

using namespace std::chrono_literals;
using settlement::TKVCard;
using test_support::CardServer;
using test_support::CardServerScript;
namespace card = settlement::card;


const QString kTrack = QStringLiteral("9410123456781234=28121010000000000");
const QString kOtherTrack = QStringLiteral("5522333344445555=27011010000000000");
// These texts are compared verbatim with card.Note() for a read time-out, bad data, a server that
// closed early and a reset.
const QString kReadNote = QStringLiteral("신용카드 승인 시간이 초과되었습니다.");
const QString kDataNote = QStringLiteral("수신 데이터에 이상이 있습니다.");
const QString kClosedNote = QStringLiteral("신용카드 서버가 응답을 다 보내기 전에 연결을 끊었습니다.");
const QString kResetNote = QStringLiteral("신용카드 서버와의 연결이 응답을 받는 중에 끊어졌습니다.");

using Clock = std::chrono::steady_clock;

// A port on 127.0.0.1 with nobody listening.
int closedPort() {
    // Binding port 0 lets the system pick a free loopback port, and getsockname reads which one it
    // picked. Once the socket is closed, nobody listens there, so a connect to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class KVCardExchange : public ::testing::Test {
protected:
    // The installed FixedClock drives the ten-second repeat rule, so tests move it with
    // clock.advance instead of waiting. The third time limit is the read limit that the cases
    // below vary.
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        platform::Clock::install(&clock);
        card.setTimeLimits({1000ms, 1000ms, 2000ms});
    }
    // Uninstalls the clock so that no later test sees this fixture's fixed time.
    void TearDown() override { platform::Clock::install(nullptr); }

    // One exchange as the payment dialogs run it.
    bool request(qint64 amount, bool approval = true, const QString &track = kTrack,
                 const QString &orgAgreeNo = QString(), const QString &terminal = QStringLiteral("1234567890")) {
        // ResetMessages comes first and every field is then set. Each call builds its request from
        // scratch, unlike the direct RequestApproval calls in some tests.
        card.ResetMessages();
        card.setHost(QStringLiteral("127.0.0.1"));
        card.setPort(server.port());
        card.setUpjangCode(QStringLiteral("60"));
        card.setUpjangSeq(QStringLiteral("01"));
        card.setSaleDate(QStringLiteral("20261215"));
        card.setSeqNo1(1);
        card.setSeqNo2(1);
        card.setTerminalID(terminal);
        card.setSaleAmt(amount);
        card.setApproval(approval);
        card.setKeyIn(false);
        card.setCardTrack2(track);
        card.setHalbuMonth(0);
        card.setOrgAgreeNo(orgAgreeNo);
        return card.RequestApproval();
    }

    // The clock only moves when a test calls advance.
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    CardServer server;
    TKVCard card;
};


TEST_F(KVCardExchange, ApprovalSendsTheRequestLineAndReadsTheAnswer) {
    ASSERT_TRUE(request(55000)) << card.Note().toStdString();
    EXPECT_EQ(card.ErrCode(), QStringLiteral("0000"));
    // The server numbers its grants in order, so the first approval of a fresh server gets
    // 30000001.
    EXPECT_EQ(card.AgreeNo(), QStringLiteral("30000001"));
    EXPECT_EQ(card.AgreeAmt(), 55000);
    EXPECT_EQ(card.CompCode(), QStringLiteral("016"));
    EXPECT_EQ(card.CompName().trimmed(), QStringLiteral("똠카드"));
    EXPECT_EQ(card.BalgupsaName().trimmed(), QStringLiteral("뷁은행"));
    EXPECT_EQ(card.KamaengNo().trimmed(), QStringLiteral("123456789"));
    EXPECT_EQ(card.AgreeDate(), QStringLiteral("20261215"));
    EXPECT_EQ(card.Note(), QStringLiteral("정상승인"));
    EXPECT_FALSE(card.OutcomeUnknown());

    ASSERT_TRUE(server.waitForHandled(1));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().at(0), card.requestBytes());   // 123 bytes, then CR LF on the wire
    EXPECT_EQ(server.requests().at(0).size(), card::RequestLength);
    ASSERT_EQ(server.ledger().size(), 1);
    EXPECT_EQ(server.ledger().at(0).amount, 55000);
    // The whole exchange, request and answer, uses a single connection.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(KVCardExchange, EachScriptGivesItsOutcome) {
    const QString fullNote = QString(32, QChar(0xD55C));   // 한 x 32: the whole 64-byte field
    const QString cutNote = QString(31, QChar(0xAC70)) + QStringLiteral("X");
    // The 31 two-byte characters plus 'X' make 63 bytes, and the lone 0xb0 fills the 64th. The
    // expected note is cutNote, with that half character dropped.
    const QByteArray cutBytes = platform::cp949::encode(cutNote) + QByteArray("\xb0", 1);
    const struct {
        const char *name;
        CardServerScript script;
        bool granted;
        QString code;
        QString note;
        bool unknown;
        std::chrono::milliseconds readLimit;
    } cases[] = {
        {"approve", CardServerScript::answer(), true, "0000", "정상승인", false, 2000ms},
        {"refuse", CardServerScript::refuse("7001", QStringLiteral("한도초과 거래불가")), false, "7001",
         "한도초과 거래불가", false, 2000ms},
        {"refuse, note fills its field", CardServerScript::refuse("7002", fullNote), false, "7002", fullNote, false,
         2000ms},
        {"refuse, note ends on a split character", CardServerScript::refuseRaw("7003", cutBytes), false, "7003",
         cutNote, false, 2000ms},
        {"wrong kind", CardServerScript::wrongKind(), false, "DATA", kDataNote, true, 2000ms},
        {"short answer then silence", CardServerScript::shortThenSilent(100), false, "READ", kReadNote, true, 400ms},
        // A connection the server dropped is told as that, not as a time-out.
        {"close without answering", CardServerScript::closeWithoutAnswer(), false, "READ", kClosedNote, true, 2000ms},
        {"more than 213 bytes", CardServerScript::oversized(QByteArray(40, 'Z')), true, "0000", "정상승인", false,
         2000ms},
        {"late, within the limit", CardServerScript::late(300ms), true, "0000", "정상승인", false, 2000ms},
        {"late, past the limit", CardServerScript::late(900ms), false, "READ", kReadNote, true, 300ms},
        // A trickled answer is put together, however slowly a loaded machine
        // schedules the bytes: the limit here is far beyond their pace.
        {"one byte at a time", CardServerScript::trickle(2ms), true, "0000", "정상승인", false, 15000ms},
        {"reset", CardServerScript::reset(), false, "READ", kResetNote, true, 2000ms},
        // The right kind, but a code the server never gives: charged or not,
        // nobody can tell from it.
        {"garbled code", CardServerScript::overwritten(33, QByteArray("\x01?A ", 4)), false, "CODE",
         QStringLiteral("신용카드 서버의 응답 코드(??A )를 알 수 없습니다."), true, 2000ms},
        {"blank code", CardServerScript::overwritten(33, QByteArray("    ")), false, "CODE",
         QStringLiteral("신용카드 서버의 응답 코드(    )를 알 수 없습니다."), true, 2000ms},
        {"a grant without its number", CardServerScript::overwritten(81, QByteArray(8, ' ')), false, "DATA",
         QStringLiteral("신용카드 서버의 승인 응답에 승인번호가 없습니다."), true, 2000ms},
    };
    // The fixed clock never moves in this loop. Only the amount, one higher each case, keeps the
    // repeat rule out.
    qint64 amount = 10000;
    int connections = 0;
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        server.enqueue(tc.script);
        // Each case's read limit replaces the one from SetUp.
        card.setTimeLimits({1000ms, 1000ms, tc.readLimit});
        // Elapsed time is measured with the real steady clock, because the fixed clock does not
        // measure waiting.
        const auto started = Clock::now();
        const bool granted = request(++amount);   // a new amount each time: never a repeat
        const auto took = Clock::now() - started;
        ++connections;
        EXPECT_EQ(granted, tc.granted);
        EXPECT_EQ(card.ErrCode(), tc.code);
        EXPECT_EQ(card.Note(), tc.note);
        EXPECT_EQ(card.OutcomeUnknown(), tc.unknown);
        // A warning text is present exactly when the outcome is unknown.
        EXPECT_EQ(card.OutcomeWarning().isEmpty(), !tc.unknown);
        if (tc.granted) {
            EXPECT_EQ(card.AgreeAmt(), amount);
        }
        // Nothing waits past the read limit (plus a margin for a slow machine).
        EXPECT_LT(took, tc.readLimit + 1000ms);
        // Waiting until the server has finished each connection keeps the queued scripts paired
        // with the connections in order.
        EXPECT_TRUE(server.waitForHandled(connections, 5s));
    }
    EXPECT_EQ(server.connectionCount(), connections);
}

TEST_F(KVCardExchange, ASilentServerIsGivenUpOnAtTheReadLimit) {
    // 212 bytes is one short of a full answer, so the read can only end at the read limit.
    server.enqueue(CardServerScript::shortThenSilent(212));
    card.setTimeLimits({1000ms, 1000ms, 500ms});
    const auto started = Clock::now();
    EXPECT_FALSE(request(20000));
    const auto took = Clock::now() - started;
    EXPECT_EQ(card.ErrCode(), QStringLiteral("READ"));
    // At least about the 500 ms limit and well under SetUp's 2000 ms, so the shorter limit set
    // here is the one used.
    EXPECT_GE(took, 450ms);
    EXPECT_LT(took, 1500ms);
}

TEST_F(KVCardExchange, AReadTimeOutSaysTheCardMayHaveBeenCharged) {
    // The server approves, but its answer comes too late.
    server.enqueue(CardServerScript::late(800ms));
    // The 200 ms read limit runs out long before the server's 800 ms delay.
    card.setTimeLimits({1000ms, 1000ms, 200ms});
    EXPECT_FALSE(request(33000));
    EXPECT_EQ(card.Note(), kReadNote);
    EXPECT_TRUE(card.OutcomeUnknown());
    EXPECT_TRUE(card.OutcomeWarning().contains(QStringLiteral("승인되었을 수 있으니")));
    ASSERT_TRUE(server.waitForHandled(1));
    ASSERT_EQ(server.ledger().size(), 1);   // it was charged
    // A quick repeat is refused rather than charging again.
    EXPECT_FALSE(request(33000));
    EXPECT_EQ(card.ErrCode(), QStringLiteral("TIME"));
    EXPECT_EQ(card.Note(), QStringLiteral("같은 카드로 10초 이내에 재승인을 할 수 없습니다."));
    // The refusal happens in the client: the clock has not moved, and the timed-out exchange
    // already counts for the repeat rule.
    EXPECT_EQ(server.connectionCount(), 1);
}

// An answer the client could not read is kept for no repeat: a quick repeat
// is refused, since the card may have been charged, and never answered with
// it; the same holds for a grant its caller found to be another request's.
TEST_F(KVCardExchange, AQuickRepeatAfterAnUnreadableOrDiscardedAnswerIsRefusedNotSent) {
    const struct {
        const char *name;
        CardServerScript script;
        bool discard;
    } cases[] = {
        {"garbled code", CardServerScript::overwritten(33, QByteArray("0O00")), false},
        {"wrong kind", CardServerScript::wrongKind(), false},
        {"a grant found to be another's", CardServerScript::answer(), true},
    };
    qint64 amount = 61000;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const int before = server.connectionCount();
        server.enqueue(k.script);
        const bool granted = request(++amount);
        if (k.discard) {
            ASSERT_TRUE(granted);
            EXPECT_FALSE(card.AnsweredFromMemory());
            // After a discard the grant reads as unknown, with the caller's code, just like an
            // unreadable answer.
            card.DiscardAnswer("DUPL", QStringLiteral("다른 요청의 응답"));
            EXPECT_EQ(card.ErrCode(), QStringLiteral("DUPL"));
        } else {
            ASSERT_FALSE(granted);
        }
        EXPECT_TRUE(card.OutcomeUnknown());
        ASSERT_TRUE(server.waitForHandled(before + 1));
        // Two seconds later is still inside the ten-second window, so the same amount must be
        // refused with TIME.
        clock.advance(2s);
        EXPECT_FALSE(request(amount));
        EXPECT_EQ(card.ErrCode(), QStringLiteral("TIME"));
        EXPECT_FALSE(card.AnsweredFromMemory());
        EXPECT_EQ(server.connectionCount(), before + 1) << "nothing more was sent";
        // Moving past the window keeps one case's refusal from reaching the next.
        clock.advance(11s);
    }
}

TEST_F(KVCardExchange, BytesAfterThe213thAreIgnored) {
    // What follows the answer looks like a second, refusing answer.
    const QByteArray trailing = CardServer::buildAnswer(QByteArray(123, ' '), "9999", {}, 0, "NO");
    server.enqueue(CardServerScript::oversized(trailing));
    ASSERT_TRUE(request(41000));
    EXPECT_EQ(card.ErrCode(), QStringLiteral("0000"));
    EXPECT_EQ(card.AgreeNo(), QStringLiteral("30000001"));
    // Only the first ResponseLength bytes are kept as the answer.
    EXPECT_EQ(card.responseBytes().size(), card::ResponseLength);
    // The next exchange starts clean on a new connection.
    ASSERT_TRUE(request(42000));
    // 30000002 shows the second request reached the server and got its own grant.
    EXPECT_EQ(card.AgreeNo(), QStringLiteral("30000002"));
}

TEST_F(KVCardExchange, AGrantedRequestRepeatedWithinTenSecondsMakesNoConnection) {
    ASSERT_TRUE(request(55000));
    const QString agreeNo = card.AgreeNo();
    clock.advance(3s);
    ASSERT_TRUE(request(55000));
    EXPECT_EQ(card.AgreeNo(), agreeNo);
    EXPECT_EQ(card.ErrCode(), QStringLiteral("0000"));
    EXPECT_TRUE(card.AnsweredFromMemory());
    clock.advance(6999ms);   // 9.999 s after the first
    ASSERT_TRUE(request(55000));
    // Three grants but one connection and one charge: the two later requests were answered from
    // memory.
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.ledger().size(), 1);
}

TEST_F(KVCardExchange, RepeatsThatAreNotIdenticalOrNotQuickGoToTheServer) {
    ASSERT_TRUE(request(55000));
    int expected = 1;
    // A different amount.
    ASSERT_TRUE(request(55001));
    EXPECT_EQ(server.connectionCount(), ++expected);
    // A different card.
    ASSERT_TRUE(request(55001, true, kOtherTrack));
    EXPECT_EQ(server.connectionCount(), ++expected);
    // A different terminal.
    ASSERT_TRUE(request(55001, true, kOtherTrack, QString(), QStringLiteral("9999999999")));
    EXPECT_EQ(server.connectionCount(), ++expected);
    // Ten seconds after the last exchange the same request goes again.
    clock.advance(10s);
    ASSERT_TRUE(request(55001, true, kOtherTrack, QString(), QStringLiteral("9999999999")));
    EXPECT_EQ(server.connectionCount(), ++expected);
    // Five approvals went to the server, and each was charged once.
    EXPECT_EQ(server.ledger().size(), 5);
}

TEST_F(KVCardExchange, ARefusedRequestRepeatedQuicklyGoesToTheServerAgain) {
    server.enqueue(CardServerScript::refuse("7001", QStringLiteral("한도초과")));
    EXPECT_FALSE(request(70000));
    EXPECT_EQ(card.ErrCode(), QStringLiteral("7001"));
    // A refusal is not remembered, so two seconds later the same request goes out and the default
    // script approves it.
    clock.advance(2s);
    EXPECT_TRUE(request(70000));
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(KVCardExchange, ARepeatAfterAFailedConnectionIsRefusedWithTime) {
    const int port = closedPort();
    card.ResetMessages();
    // Only host, port, amount and track are set. The other fields keep what ResetMessages leaves.
    card.setHost(QStringLiteral("127.0.0.1"));
    card.setPort(port);
    card.setSaleAmt(1000);
    card.setCardTrack2(kTrack);
    EXPECT_FALSE(card.RequestApproval());
    EXPECT_EQ(card.ErrCode(), QStringLiteral("CONN"));
    // Nothing reached a server, so the outcome is known.
    EXPECT_FALSE(card.OutcomeUnknown());
    clock.advance(1s);
    // One second later a failed connection still counts for the repeat rule, so the request is
    // refused with TIME.
    EXPECT_FALSE(card.RequestApproval());
    EXPECT_EQ(card.ErrCode(), QStringLiteral("TIME"));
    clock.advance(9s);
    EXPECT_FALSE(card.RequestApproval());
    // Ten seconds after the failure the request goes out again and meets the closed port.
    EXPECT_EQ(card.ErrCode(), QStringLiteral("CONN"));
}

TEST_F(KVCardExchange, CancellationsOfDifferentApprovalsWithTheSameCardAndAmountBothGo) {
    ASSERT_TRUE(request(30000));
    const QString first = card.AgreeNo();
    clock.advance(11s);
    ASSERT_TRUE(request(30000));
    const QString second = card.AgreeNo();
    ASSERT_NE(first, second);
    clock.advance(11s);
    ASSERT_TRUE(request(30000, false, kTrack, first));
    const QString firstCancel = card.AgreeNo();   // the cancellation's own number
    clock.advance(3s);
    ASSERT_TRUE(request(30000, false, kTrack, second));
    const QString secondCancel = card.AgreeNo();
    // The cancellations share card and amount but name different original approvals, so the second
    // one is not a repeat.
    EXPECT_NE(firstCancel, secondCancel) << "the second was not answered from memory";
    EXPECT_EQ(server.connectionCount(), 4);
    const auto ledger = server.ledger();
    // Only the two approvals are ledger entries, and each cancellation marks its own entry.
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_TRUE(ledger.at(0).cancelled);
    EXPECT_TRUE(ledger.at(1).cancelled);
    EXPECT_EQ(QString::fromLatin1(ledger.at(0).cancelAgreeNo), firstCancel);
    EXPECT_EQ(QString::fromLatin1(ledger.at(1).cancelAgreeNo), secondCancel);
}

TEST_F(KVCardExchange, AnApprovalAndItsCancellationWithinTenSecondsBothGo) {
    ASSERT_TRUE(request(25000));
    const QString agreeNo = card.AgreeNo();
    clock.advance(2s);
    // The cancellation differs from the approval it names, so it goes out two seconds later.
    ASSERT_TRUE(request(25000, false, kTrack, agreeNo));
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_TRUE(server.ledger().at(0).cancelled);
}

TEST_F(KVCardExchange, TheLedgerRefusesBadCancellations) {
    ASSERT_TRUE(request(18000));
    const QString agreeNo = card.AgreeNo();

    clock.advance(11s);
    // Eleven seconds on, outside the window, a cancellation naming an approval the server never
    // gave.
    EXPECT_FALSE(request(18000, false, kTrack, QStringLiteral("99999999")));
    EXPECT_EQ(card.ErrCode(), QLatin1String(CardServer::UnknownApproval));
    EXPECT_EQ(card.Note(), QStringLiteral("원거래 승인번호가 없습니다."));

    // A cancellation of a real approval, but for another amount.
    EXPECT_FALSE(request(17000, false, kTrack, agreeNo));
    EXPECT_EQ(card.ErrCode(), QLatin1String(CardServer::AmountDiffers));

    EXPECT_TRUE(request(18000, false, kTrack, agreeNo));
    // The same cancellation at once is answered from memory: no second one sent.
    clock.advance(1s);
    EXPECT_TRUE(request(18000, false, kTrack, agreeNo));
    // One approval and three cancellation attempts reached the server. The repeat one second later
    // did not.
    EXPECT_EQ(server.connectionCount(), 4);
    // Later it goes to the server, which knows it is cancelled already.
    clock.advance(10s);
    // Eleven seconds after the granted cancellation it goes out again, and the ledger refuses it.
    EXPECT_FALSE(request(18000, false, kTrack, agreeNo));
    EXPECT_EQ(card.ErrCode(), QLatin1String(CardServer::AlreadyCancelled));
    EXPECT_EQ(server.connectionCount(), 5);
}

TEST_F(KVCardExchange, AnAmountTheFieldCannotCarryIsRefusedBeforeConnecting) {
    // Zero, negative and nine-digit amounts never leave the client. The tests below show 1 and
    // 99,999,999 are accepted.
    for (const qint64 amount : {qint64(0), qint64(-5000), qint64(100'000'000), qint64(123'456'789)}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(request(amount));
        EXPECT_EQ(card.ErrCode(), QStringLiteral("AMNT"));
        EXPECT_EQ(card.Note(), TKVCard::amountNote());
    }
    EXPECT_EQ(server.connectionCount(), 0);
    ASSERT_TRUE(request(99'999'999));
    EXPECT_EQ(card.AgreeAmt(), 99'999'999);
    ASSERT_TRUE(request(1));
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(KVCardExchange, AClosedPortGivesConnAtOnce) {
    const int port = closedPort();
    card.ResetMessages();
    card.setHost(QStringLiteral("127.0.0.1"));
    card.setPort(port);
    card.setSaleAmt(1000);
    card.setCardTrack2(kTrack);
    const auto started = Clock::now();
    EXPECT_FALSE(card.RequestApproval());
    // A refused connection fails at once, well inside the one-second limits set in SetUp.
    EXPECT_LT(Clock::now() - started, 500ms);
    EXPECT_EQ(card.ErrCode(), QStringLiteral("CONN"));
    EXPECT_EQ(card.Note(), QStringLiteral("신용카드 서버(127.0.0.1:%1)와 연결할 수 없습니다.").arg(port));
}

TEST_F(KVCardExchange, NoHostOrNoPortGivesConn) {
    // An empty host, port 0 and port 70000, which is above 65535, each give CONN.
    for (const auto &[host, port] : {std::pair{QString(), 3600}, std::pair{QStringLiteral("127.0.0.1"), 0},
                                     std::pair{QStringLiteral("127.0.0.1"), 70000}}) {
        card.ResetMessages();
        card.setHost(host);
        card.setPort(port);
        card.setSaleAmt(1000);
        card.setCardTrack2(kTrack);
        // Moving the clock 11 s each time keeps a TIME refusal from hiding the CONN result.
        clock.advance(11s);
        EXPECT_FALSE(card.RequestApproval());
        EXPECT_EQ(card.ErrCode(), QStringLiteral("CONN"));
    }
}

TEST_F(KVCardExchange, AResetBeforeTheRequestIsReadEndsInAFailureNotTheProcess) {
    server.enqueue(CardServerScript::resetOnAccept());
    EXPECT_FALSE(request(9000));
    // Whether the reset arrives while connecting, before or after the write,
    // the exchange fails cleanly and the process lives on.
    const QString code = card.ErrCode();
    EXPECT_TRUE(code == QStringLiteral("CONN") || code == QStringLiteral("WRIT") || code == QStringLiteral("READ"))
        << code.toStdString();
    // The failed exchange leaves nothing behind, so the next request works on a new connection.
    EXPECT_TRUE(request(9001));
}

TEST_F(KVCardExchange, AnApprovalsAnswerComingBackForACancellationIsNotAGrantedCancellation) {
    ASSERT_TRUE(request(45000));
    const QByteArray approvalAnswer = card.responseBytes();
    const QString agreeNo = card.AgreeNo();
    // The cancellation is set up on the same component without a reset, so
    // the current response is still the approval's; the server sends exactly
    // those bytes again.
    server.enqueue(CardServerScript::raw(approvalAnswer));
    card.setApproval(false);
    card.setOrgAgreeNo(agreeNo);
    clock.advance(11s);
    // The answer is of approval kind while the request was a cancellation, so it is rejected as
    // DATA and treated as unknown.
    EXPECT_FALSE(card.RequestApproval());
    EXPECT_EQ(card.ErrCode(), QStringLiteral("DATA"));
    EXPECT_TRUE(card.OutcomeUnknown());
    // The replayed bytes did not cancel anything on the server's ledger.
    EXPECT_FALSE(server.ledger().at(0).cancelled);
}

TEST_F(KVCardExchange, TheRequestIsSentAsItStandsWhenCalledTwiceWithoutAReset) {
    ASSERT_TRUE(request(46000));
    clock.advance(11s);
    // With no reset the component sends its previous request again. Eleven seconds on it is not
    // refused as a repeat, and it is charged a second time.
    EXPECT_TRUE(card.RequestApproval());
    ASSERT_TRUE(server.waitForHandled(2));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0), server.requests().at(1));
    EXPECT_EQ(server.ledger().size(), 2);
}

} // namespace kvcard_exchange_test
