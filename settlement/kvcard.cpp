#include "settlement/kvcard.h"

#include "platform/clock.h"
#include "settlement/card_settings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace settlement {

using namespace card;

namespace kvcard_detail {

// A granted request repeated within this window is answered from memory.
constexpr std::chrono::milliseconds kRepeatWindow{10'000};

const QString kConnNote = QStringLiteral("신용카드 서버(%1:%2)와 연결할 수 없습니다.");
const QString kWritNote = QStringLiteral("신용카드 서버(%1:%2)에 전문을 보내지 못했습니다.");
const QString kReadNote = QStringLiteral("신용카드 승인 시간이 초과되었습니다.");
const QString kDataNote = QStringLiteral("수신 데이터에 이상이 있습니다.");
// How a read of the answer ended short: each told as it happened, since a
// clerk who hears "timed out" waits and tries again, while a connection the
// server dropped is a fault to report.
const QString kClosedNote = QStringLiteral("신용카드 서버가 응답을 다 보내기 전에 연결을 끊었습니다.");
const QString kResetNote = QStringLiteral("신용카드 서버와의 연결이 응답을 받는 중에 끊어졌습니다.");
const QString kReadFailedNote = QStringLiteral("신용카드 서버의 응답을 읽지 못했습니다.");
const QString kCodeNote = QStringLiteral("신용카드 서버의 응답 코드(%1)를 알 수 없습니다.");
const QString kNoAgreeNoNote = QStringLiteral("신용카드 서버의 승인 응답에 승인번호가 없습니다.");

QString readNote(CardConnection::ReadEnd end) {
    switch (end) {
    case CardConnection::ReadEnd::Closed: return kClosedNote;
    case CardConnection::ReadEnd::Reset: return kResetNote;
    case CardConnection::ReadEnd::Failed: return kReadFailedNote;
    case CardConnection::ReadEnd::TimedOut:
    case CardConnection::ReadEnd::Whole: break;
    }
    return kReadNote;
}

// The code field as the clerk may read it: stray bytes shown as "?".
QString printableCode(const QByteArray &raw) {
    QString out;
    for (const char ch : fieldBytes(raw, response::ErrCode))
        out += (ch >= 0x20 && ch < 0x7f) ? QLatin1Char(ch) : QLatin1Char('?');
    return out;
}

} // namespace kvcard_detail

using namespace kvcard_detail;

const QString &TKVCard::timeNote() {
    static const QString note = QStringLiteral("같은 카드로 10초 이내에 재승인을 할 수 없습니다.");
    return note;
}

const QString &TKVCard::amountNote() {
    static const QString note = QStringLiteral("승인 금액은 1원부터 99,999,999원까지입니다.");
    return note;
}

QString TKVCard::OutcomeWarning() const {
    if (!m_outcomeUnknown)
        return QString();
    return QStringLiteral("승인 결과를 알 수 없습니다. 카드가 승인되었을 수 있으니 "
                          "단말기에서 승인 여부를 확인한 후 다시 시도하십시오.");
}

TKVCard::TKVCard() {
    m_hashKey.resize(32);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(m_hashKey.data()),
                                         reinterpret_cast<quint32 *>(m_hashKey.data() + m_hashKey.size()));
    m_request = requestTemplate();
    m_response = responseTemplate();
    ResetMessages();
}

TKVCard::~TKVCard() {
    wipe(m_request);
    if (m_last)
        wipe(m_last->key);
    wipe(m_hashKey);
}

void TKVCard::applySettings(const CardServerSettings &settings) {
    setHost(settings.host);
    setPort(settings.port);
    setTimeLimits(settings.limits);
}

void TKVCard::DiscardAnswer(const char *code, const QString &note) {
    m_outcomeUnknown = true;
    m_fromMemory = false;
    fail(code, note);
    // A quick repeat of the request is refused, never answered with it.
    if (m_last)
        m_last->response.clear();
}

void TKVCard::ResetMessages() {
    // Overwrite in place, so the card text of the last request is gone from
    // the buffer rather than left in freed memory.
    const QByteArray tmpl = requestTemplate();
    if (m_request.size() != RequestLength || !m_request.isDetached()) {
        wipe(m_request);
        m_request = QByteArray(tmpl.constData(), tmpl.size());
    } else {
        writeBytes(m_request, Field{1, RequestLength}, tmpl);
    }
    m_response = responseTemplate();
    m_saleAmt = 0;
    m_outcomeUnknown = false;
    m_fromMemory = false;
    setApproval(true);
    setKeyIn(false);
    setNote(QString());
}

// Request fields -----------------------------------------------------------

QString TKVCard::AreaCode() const { return readTrimmed(m_request, request::AreaCode); }
void TKVCard::setAreaCode(const QString &v) { writeText(m_request, request::AreaCode, v); }
QString TKVCard::UpjangCode() const { return readTrimmed(m_request, request::UpjangCode); }
void TKVCard::setUpjangCode(const QString &v) { writeText(m_request, request::UpjangCode, v); }
QString TKVCard::UpjangSeq() const { return readTrimmed(m_request, request::UpjangSeq); }
void TKVCard::setUpjangSeq(const QString &v) { writeText(m_request, request::UpjangSeq, v); }
int TKVCard::SeqNo1() const { return static_cast<int>(readNumber(m_request, request::SeqNo1)); }
void TKVCard::setSeqNo1(int v) { writeText(m_request, request::SeqNo1, formatNumber(v, 4)); }
int TKVCard::SeqNo2() const { return static_cast<int>(readNumber(m_request, request::SeqNo2)); }
void TKVCard::setSeqNo2(int v) { writeText(m_request, request::SeqNo2, formatNumber(v, 4)); }

void TKVCard::setApproval(bool approval) {
    m_approval = approval;
    writeBytes(m_request, request::Kind, approval ? ApprovalKind : CancellationKind);
    if (approval)
        writeBytes(m_request, request::OrgAgreeNo, QByteArray());
}

bool TKVCard::KeyIn() const { return fieldBytes(m_request, request::KeyIn) == "@"; }
void TKVCard::setKeyIn(bool keyIn) { writeBytes(m_request, request::KeyIn, keyIn ? "@" : "A"); }

QString TKVCard::CardTrack2() const { return readTrimmed(m_request, request::CardTrack2); }

namespace kvcard_detail {
// Card text into a field. Card data is plain ASCII: it is copied byte for
// byte and the copy wiped; anything else goes the code page 949 way.
void writeCardText(QByteArray &message, Field field, QStringView text) {
    bool ascii = true;
    for (const QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    if (!ascii) {
        writeText(message, field, text.toString());
        return;
    }
    QByteArray bytes(std::min<qsizetype>(text.size(), field.width), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(text[i].unicode());
    writeBytes(message, field, bytes);
    wipe(bytes);
}
} // namespace kvcard_detail

void TKVCard::setCardTrack2(const QString &v) {
    if (!KeyIn()) {
        writeCardText(m_request, request::CardTrack2, v);
        return;
    }
    const qsizetype eq = v.indexOf(QLatin1Char('='));
    const QStringView text(v);
    writeCardText(m_request, request::CardNumber, eq < 0 ? QStringView() : text.left(eq));
    writeCardText(m_request, request::CardExpiry, eq < 0 ? QStringView() : text.mid(eq + 1));
}

int TKVCard::HalbuMonth() const { return static_cast<int>(readNumber(m_request, request::HalbuMonth)); }
void TKVCard::setHalbuMonth(int months) {
    writeText(m_request, request::HalbuMonth, formatNumber(clampHalbuMonth(months), 2));
}

qint64 TKVCard::SaleAmt() const { return m_saleAmt; }
void TKVCard::setSaleAmt(qint64 amount) {
    m_saleAmt = amount;
    const bool fits = amount >= 0 && amount <= MaxSaleAmt;
    writeText(m_request, request::SaleAmt, formatNumber(fits ? amount : 0, request::SaleAmt.width));
}

QString TKVCard::OrgAgreeNo() const {
    return m_approval ? QString() : readTrimmed(m_request, request::OrgAgreeNo);
}
void TKVCard::setOrgAgreeNo(const QString &v) {
    writeText(m_request, request::OrgAgreeNo, m_approval ? QString() : v);
}

QString TKVCard::TerminalID() const { return readTrimmed(m_request, request::TerminalID); }
void TKVCard::setTerminalID(const QString &v) { writeText(m_request, request::TerminalID, v); }

QString TKVCard::SaleDate() const { return QStringLiteral("20") + readTrimmed(m_request, request::SaleDate); }
void TKVCard::setSaleDate(const QString &yyyymmdd) {
    writeText(m_request, request::SaleDate, yyyymmdd.mid(2, 6));
}

QString TKVCard::MemberNo() const { return readTrimmed(m_request, request::MemberNo); }
void TKVCard::setMemberNo(const QString &v) { writeText(m_request, request::MemberNo, v); }
QString TKVCard::PhoneNo() const { return readTrimmed(m_request, request::PhoneNo); }
void TKVCard::setPhoneNo(const QString &v) { writeText(m_request, request::PhoneNo, v); }

// Response fields ----------------------------------------------------------

QString TKVCard::ErrCode() const { return readText(m_response, response::ErrCode); }
void TKVCard::setErrCode(const QString &code) {
    writeText(m_response, response::ErrCode, code == QLatin1String("    ") ? QStringLiteral(">.<;") : code);
}
QString TKVCard::CompCode() const { return readText(m_response, response::CompCode); }
QString TKVCard::CompName() const { return readText(m_response, response::CompName); }
QString TKVCard::BalgupsaName() const { return readText(m_response, response::BalgupsaName); }
QString TKVCard::AgreeNo() const { return readTrimmed(m_response, response::AgreeNo); }
qint64 TKVCard::AgreeAmt() const { return readNumber(m_response, response::AgreeAmt); }
QString TKVCard::Note() const { return readTrimmed(m_response, response::Note); }
void TKVCard::setNote(const QString &note) { writeText(m_response, response::Note, note); }
QString TKVCard::KamaengNo() const { return readText(m_response, response::KamaengNo); }
QString TKVCard::AgreeDate() const { return QStringLiteral("20") + readTrimmed(m_response, response::AgreeDate); }

// Exchange -----------------------------------------------------------------

void TKVCard::AcceptResponse(const QByteArray &raw) {
    if (raw == m_response)
        return;
    if (isResponseOf(raw, m_approval)) {
        m_response = raw;
        return;
    }
    setErrCode(QStringLiteral("DATA"));
    setNote(kDataNote);
}

void TKVCard::fail(const char *code, const QString &note) {
    setErrCode(QLatin1String(code));
    setNote(note);
}

QByteArray TKVCard::repeatKey() const {
    // What makes two requests the same charge: kind, entry mode and card,
    // amount, the approval being cancelled, and the terminal.
    // Read straight from the request buffer: no copy of the card text is made.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, m_hashKey);
    const auto add = [&](Field f) { mac.addData(m_request.constData() + f.offset(), f.width); };
    add(request::Kind);
    add(Field{request::KeyIn.first, request::KeyIn.width + request::CardTrack2.width});
    add(request::SaleAmt);
    add(request::OrgAgreeNo);
    add(request::TerminalID);
    return mac.result();
}

bool TKVCard::RequestApproval() {
    m_outcomeUnknown = false;
    m_fromMemory = false;
    if (m_saleAmt < 1 || m_saleAmt > MaxSaleAmt) {
        fail("AMNT", amountNote());
        return false;
    }

    const QByteArray key = repeatKey();
    const auto now = platform::Clock::instance().monotonic();
    if (m_last && m_last->key == key && now - m_last->at < kRepeatWindow) {
        if (m_last->response.isEmpty()) {
            fail("TIME", timeNote());
            return false;
        }
        AcceptResponse(m_last->response);
        if (ErrCode() == QLatin1String(GrantedCode)) {
            m_fromMemory = true;
            return true;
        }
    }

    if (m_last)
        wipe(m_last->key);
    m_last = LastExchange{now, key, QByteArray()};
    return exchange();
}

bool TKVCard::exchange() {
    CardConnection connection;
    const QString host = m_host.trimmed();
    if (!connection.connectTo(host, m_port, m_limits.connect)) {
        fail("CONN", kConnNote.arg(host).arg(m_port));
        return false;
    }

    if (m_beforeSend) {
        QString note;
        if (!m_beforeSend(&note)) {
            connection.close();
            fail("JRNL", note);
            return false;
        }
    }

    // The line on the wire: the request and CR LF, in a buffer of its own
    // that is wiped as soon as it has gone.
    QByteArray line(RequestLength + 2, Qt::Uninitialized);
    std::memcpy(line.data(), m_request.constData(), RequestLength);
    line[RequestLength] = '\r';
    line[RequestLength + 1] = '\n';
    const bool sent = connection.sendAll(line.constData(), static_cast<int>(line.size()), m_limits.write);
    wipe(line);
    if (!sent) {
        connection.close();
        fail("WRIT", kWritNote.arg(host).arg(m_port));
        return false;
    }

    QByteArray raw(ResponseLength, Qt::Uninitialized);
    const bool read = connection.readExactly(raw.data(), ResponseLength, m_limits.read);
    connection.close();
    if (!read) {
        m_outcomeUnknown = true;
        fail("READ", readNote(connection.readEnd()));
        return false;
    }
    // A fresh answer is always checked, even when it equals the current
    // response byte for byte (an approval's answer coming back for a
    // cancellation must not read as a granted cancellation). An answer of
    // the wrong kind answers some other request, and one whose code the
    // server never gives, or a grant without its number, cannot be read:
    // what became of this request is not known. Such an answer is not kept,
    // so a quick repeat is refused rather than answered with it.
    if (!isResponseOf(raw, m_approval)) {
        m_outcomeUnknown = true;
        fail("DATA", kDataNote);
        return false;
    }
    if (!isWellFormedCode(raw)) {
        m_outcomeUnknown = true;
        const QString shown = printableCode(raw);
        fail("CODE", kCodeNote.arg(shown));
        return false;
    }
    m_response = raw;
    const bool granted = ErrCode() == QLatin1String(GrantedCode);
    if (granted && m_approval && AgreeNo().isEmpty()) {
        m_outcomeUnknown = true;
        fail("DATA", kNoAgreeNoNote);
        return false;
    }
    m_last->response = raw;
    return granted;
}

} // namespace settlement
