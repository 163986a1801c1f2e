#pragma once
// The card-approval server's two fixed-width messages: the 123-byte request
// (sent with CR LF) and the 213-byte response. Pure byte work, no I/O: texts
// go in and out in code page 949 at fixed byte positions; a field is cut on a
// character boundary (a double-byte character is never split), padded with
// spaces, and read back leniently.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace settlement::card {

inline constexpr int RequestLength = 123;
inline constexpr int ResponseLength = 213;

// A field of a message: its first byte (1-based, as the layout is written
// down) and its width in bytes.
struct Field {
    int first;
    int width;
    constexpr int offset() const { return first - 1; }
    constexpr int last() const { return first + width - 1; }
};

// Request layout.
namespace request {
inline constexpr Field AreaCode{1, 2};
inline constexpr Field UpjangCode{3, 4};
inline constexpr Field UpjangSeq{7, 8};
inline constexpr Field SeqNo1{15, 4};
inline constexpr Field SeqNo2{19, 4};
inline constexpr Field Reserved{23, 8};
inline constexpr Field Kind{31, 2};          // "D1" approval, "D2" cancellation
inline constexpr Field KeyIn{33, 1};         // "@" typed in, "A" magnetic stripe
inline constexpr Field CardTrack2{34, 37};   // whole card text (stripe)
inline constexpr Field CardNumber{34, 29};   // typed in: number before "="
inline constexpr Field CardExpiry{63, 8};    // typed in: what follows "="
inline constexpr Field HalbuMonth{71, 2};
inline constexpr Field SaleAmt{73, 8};
inline constexpr Field OrgAgreeNo{81, 8};
inline constexpr Field TerminalID{89, 10};
inline constexpr Field SaleDate{99, 6};
inline constexpr Field MemberNo{105, 8};
inline constexpr Field PhoneNo{113, 11};
} // namespace request

// Response layout.
namespace response {
inline constexpr Field Head{1, 30};          // not read
inline constexpr Field Kind{31, 2};
inline constexpr Field ErrCode{33, 4};
inline constexpr Field CompCode{37, 3};
inline constexpr Field CompName{40, 14};
inline constexpr Field BalgupsaName{54, 14};
inline constexpr Field AgreeDate{68, 6};
inline constexpr Field AgreeNo{81, 8};
inline constexpr Field AgreeAmt{89, 8};
inline constexpr Field Note{97, 64};
inline constexpr Field KamaengNo{161, 15};
} // namespace response

inline constexpr char ApprovalKind[] = "D1";
inline constexpr char CancellationKind[] = "D2";
inline constexpr char GrantedCode[] = "0000";

// Largest amount the 8-digit amount field can carry.
inline constexpr qint64 MaxSaleAmt = 99'999'999;

// The request as it stands after a reset: spaces, "0000" sequence numbers,
// "D1", "A", "00" months, "00000000" amount.
QByteArray requestTemplate();
// The response template: 14 spaces, "00000000", 8 spaces, "D1", ">.<;", the
// amount "00000000", spaces elsewhere.
QByteArray responseTemplate();

// Writes text left-aligned into the field in place: encoded in code page 949,
// cut to the width on a character boundary, padded with spaces. The message
// must be long enough to hold the field; the buffer is not reallocated.
void writeText(QByteArray &message, Field field, const QString &text);
// Writes raw bytes into the field (cut or padded with spaces), in place.
void writeBytes(QByteArray &message, Field field, const QByteArray &bytes);

// The field's bytes; missing positions of a short message read as nothing.
QByteArray fieldBytes(const QByteArray &message, Field field);
// The field decoded leniently, as is (spaces kept). A lone lead byte that
// the field's end cut off its character is dropped; any other byte that is
// not code page 949 becomes U+FFFD.
QString readText(const QByteArray &message, Field field);
// The same with surrounding spaces trimmed.
QString readTrimmed(const QByteArray &message, Field field);
// The field read as a whole number; 0 when empty or not a number.
qint64 readNumber(const QByteArray &message, Field field);

// Lenient decode of one field's bytes (see readText).
QString decodeField(const QByteArray &bytes);

// A number zero-padded to the width; a number wider than the width keeps its
// leading characters.
QString formatNumber(qint64 value, int width);

// Instalment months as the request carries them: below 2 a lump sum (0),
// above 99 capped at 99.
int clampHalbuMonth(int months);

// True when raw is a response of the given kind: exactly 213 bytes whose
// kind field is "D1" for an approval or "D2" for a cancellation.
bool isResponseOf(const QByteArray &raw, bool approval);

// True when the response's result code is one the server gives: four
// digits ("0000" granted, any other a refusal). A code of blanks, letters or
// stray bytes is no answer the client can read: whether the card was
// charged is not known.
bool isWellFormedCode(const QByteArray &raw);

// Every readable field of a response, as the client's getters give them.
struct ResponseFields {
    QString kind;
    QString errCode;       // as is
    QString compCode;      // as is
    QString compName;      // as is
    QString balgupsaName;  // as is
    QString agreeDate;     // "20" + YYMMDD (the six positions trimmed)
    QString agreeNo;
    qint64 agreeAmt = 0;
    QString note;
    QString kamaengNo;     // as is
};
ResponseFields decodeResponse(const QByteArray &raw);

// Overwrites the bytes of a buffer that held card data before it is freed.
void wipe(QByteArray &buffer);

} // namespace settlement::card
