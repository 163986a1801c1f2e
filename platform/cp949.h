#pragma once
// Code page 949 at the edges that need bytes: fixed-width messages, workbook
// cells, files a peer reads. Conversion goes through glibc iconv, which maps
// the whole unified Hangul set (Qt's "CP949" does not).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::cp949 {

// Encodes text as code page 949. A character the code page lacks becomes '?'.
QByteArray encode(const QString &text);

// Decodes code page 949 bytes leniently: an invalid or truncated sequence
// (a lone lead byte at the end, say) becomes U+FFFD; nothing is dropped
// silently except a trailing lone lead byte, which becomes U+FFFD too.
QString decode(const QByteArray &bytes);

// Strict decode: false when the bytes are not valid code page 949.
bool tryDecode(const QByteArray &bytes, QString *out);

// Length of the text in code page 949 bytes (Korean characters count two).
int byteLength(const QString &text);

// The same for text given as UTF-8, counted from the bytes without
// converting them: ASCII one byte, a character the code page has two, any
// other one ('?'); exactly byteLength(QString::fromUtf8(utf8)).
int byteLengthOfUtf8(QByteArrayView utf8);

// The code page 949 bytes of text given as UTF-8 (exactly
// encode(QString::fromUtf8(utf8))), written to out, which has room for
// utf8.size() bytes (the code page never takes more); returns how many.
qsizetype fromUtf8Into(QByteArrayView utf8, char *out);
QByteArray fromUtf8(QByteArrayView utf8);

// The code page 949 bytes of the text (exactly encode(text)), written to
// out, which has room for 2 * text.size() bytes; returns how many.
qsizetype fromUtf16Into(QStringView text, char *out);

// The longest prefix of the text whose encoding fits in maxBytes; a
// double-byte character is never split.
QString leftBytes(const QString &text, int maxBytes);

// The characters whose bytes lie within `count` bytes from byte `start`
// (1-based) of the text's encoding. A double-byte character cut by either
// end of the range is left out, never split; a start below 1 counts from 1.
QString midBytes(const QString &text, int start, int count);

// Encodes the text into exactly width bytes: cut on a character boundary,
// then padded with the fill byte.
QByteArray fixedWidth(const QString &text, int width, char fill = ' ');

} // namespace platform::cp949
