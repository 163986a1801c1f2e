#pragma once
// TKVCard carries one credit-card approval ("D1") or cancellation ("D2") to
// the card-approval server and back: it fills the fixed-width request through
// its setters, sends it, and reads the fixed-width answer back through its
// getters. Each payment dialog owns one; an exchange blocks the calling
// (user-interface) thread, bounded by the time limits.
//
// A repeat within ten seconds of an identical request (same kind, card,
// amount, original approval number and terminal) is answered from memory
// when the first was granted, and refused with "TIME" when the first got no
// answer, so a quick double press never charges a card twice. The memory
// keeps only a keyed hash of the request, never the card text.
//
// Card data lives only in the request buffer; it is wiped on ResetMessages,
// after it is sent, and on destruction, and is never logged.
#include "settlement/card_message.h"
#include "settlement/card_transport.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace settlement {

struct CardServerSettings;

class TKVCard {
public:
    TKVCard();
    ~TKVCard();
    TKVCard(const TKVCard &) = delete;
    TKVCard &operator=(const TKVCard &) = delete;

    // Server and time limits.
    QString Host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    int Port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    CardTimeLimits timeLimits() const { return m_limits; }
    void setTimeLimits(const CardTimeLimits &limits) { m_limits = limits; }
    // Host, port and time limits at once, as read from the settings.
    void applySettings(const CardServerSettings &settings);

    // Request fields.
    QString AreaCode() const;
    void setAreaCode(const QString &v);
    QString UpjangCode() const;
    void setUpjangCode(const QString &v);
    QString UpjangSeq() const;
    void setUpjangSeq(const QString &v);
    int SeqNo1() const;
    void setSeqNo1(int v);
    int SeqNo2() const;
    void setSeqNo2(int v);
    bool Approval() const { return m_approval; }
    void setApproval(bool approval);
    bool KeyIn() const;
    void setKeyIn(bool keyIn);
    // Written after KeyIn: typed in, the text is split at its first "=" into
    // number and expiry; from the stripe it stands whole.
    QString CardTrack2() const;
    void setCardTrack2(const QString &v);
    int HalbuMonth() const;
    void setHalbuMonth(int months);
    // The amount as given. One outside 1 .. 99,999,999 is kept aside (the
    // field shows zeros) and RequestApproval refuses it before connecting.
    qint64 SaleAmt() const;
    void setSaleAmt(qint64 amount);
    QString OrgAgreeNo() const;
    void setOrgAgreeNo(const QString &v);
    QString TerminalID() const;
    void setTerminalID(const QString &v);
    // "YYYYMMDD" in, "20" + YYMMDD out.
    QString SaleDate() const;
    void setSaleDate(const QString &yyyymmdd);
    QString MemberNo() const;
    void setMemberNo(const QString &v);
    QString PhoneNo() const;
    void setPhoneNo(const QString &v);

    // Response fields.
    QString ErrCode() const;
    void setErrCode(const QString &code);
    QString CompCode() const;
    QString CompName() const;
    QString BalgupsaCode() const { return QString(); }   // the answer has no such field
    QString BalgupsaName() const;
    QString AgreeNo() const;
    qint64 AgreeAmt() const;
    QString Note() const;
    void setNote(const QString &note);
    QString KamaengNo() const;
    QString AgreeDate() const;

    // True after an exchange whose request may have reached the server but
    // whose answer did not come back whole or readable ("READ", "DATA", "CODE"): the
    // card may have been charged. OutcomeWarning() then says so, to be shown
    // beside Note; both clear on ResetMessages and on the next exchange.
    bool OutcomeUnknown() const { return m_outcomeUnknown; }
    QString OutcomeWarning() const;

    // True after RequestApproval answered a quick repeat of a granted request
    // from memory: no request was sent and nothing was charged again.
    bool AnsweredFromMemory() const { return m_fromMemory; }
    // The caller found that a granted answer cannot belong to this request
    // (its approval number stands for another charge): the outcome is then
    // unknown, ErrCode and Note say `code` and `note` (a note as long as the
    // answer's note field holds), and a quick repeat of
    // the request is refused ("TIME") rather than answered with it.
    void DiscardAnswer(const char *code, const QString &note);

    // Called once the connection stands, right before the request is sent.
    // False keeps the request from being sent: ErrCode "JRNL" with the
    // hook's note. The payment dialogs journal the approval there, so that
    // no request leaves without a record of it. Kept until set again.
    using BeforeSend = std::function<bool(QString *note)>;
    void setBeforeSend(BeforeSend hook) { m_beforeSend = std::move(hook); }

    void ResetMessages();
    // One approval or cancellation; true when granted ("0000"). Never throws;
    // on false, ErrCode and Note say why.
    bool RequestApproval();
    // Checks a raw answer and makes it the current response; else "DATA".
    void AcceptResponse(const QByteArray &raw);

    // The request as it would be sent (without CR LF); for tests and the
    // fuzz harness. The caller should wipe its copy.
    QByteArray requestBytes() const { return QByteArray(m_request.constData(), m_request.size()); }
    QByteArray responseBytes() const { return m_response; }

    static const QString &timeNote();
    static const QString &amountNote();

private:
    QByteArray repeatKey() const;
    bool exchange();
    void fail(const char *code, const QString &note);

    QString m_host;
    int m_port = 0;
    CardTimeLimits m_limits;
    bool m_approval = true;
    qint64 m_saleAmt = 0;
    QByteArray m_request;
    QByteArray m_response;
    bool m_outcomeUnknown = false;
    bool m_fromMemory = false;
    BeforeSend m_beforeSend;

    // The last exchange: when it started, a keyed hash of what was asked,
    // and the raw answer when one was read whole.
    struct LastExchange {
        std::chrono::steady_clock::time_point at;
        QByteArray key;
        QByteArray response;
    };
    std::optional<LastExchange> m_last;
    QByteArray m_hashKey;   // random per instance
};

} // namespace settlement
