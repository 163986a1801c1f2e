#pragma once
// Code page 949 at the edges that need bytes: fixed-width messages, workbook
// cells, files a peer reads. Conversion goes through glibc iconv, which maps
// the whole unified Hangul set (Qt's "CP949" does not).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#include <cstring>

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

// The code page's two bytes (lead byte first) of each Hangul syllable,
// U+AC00 to U+D7A3 in order, made the first time they are asked; nullptr
// if the code page lacked any of them two bytes.
constexpr unsigned kSyllables = 11172;
struct SyllableCodes {
    unsigned char code[kSyllables][2];
};
const SyllableCodes *syllableCodes();

// fromUtf8Into for a text of ASCII and Hangul syllables alone, in line
// where a cell is written: ASCII eight bytes at a time, a run of syllables
// three bytes to two by their table (codes, from syllableCodes()). Returns
// -1 at any other byte (another character, broken UTF-8: for fromUtf8Into
// then; what out holds is then of no meaning).
inline qsizetype asciiAndSyllablesInto(QByteArrayView utf8, char *out, const SyllableCodes *codes);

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

inline qsizetype asciiAndSyllablesInto(QByteArrayView utf8, char *out, const SyllableCodes *codes) {
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *s = begin;
    const unsigned char *const end = s + utf8.size();
    char *o = out;
    // What is written never runs ahead of what is read (a syllable's three
    // bytes become two), so eight bytes stored where eight are read stay
    // within out's room.
    constexpr quint64 high = 0x8080808080808080ULL;
    for (;;) {
        qsizetype ascii;   // ASCII bytes at s, then another one
        if (end - s >= 8) {
            // ASCII eight bytes at a time: the word is stored whole; where
            // another byte comes, the bytes from it on are written again.
            quint64 w;
            std::memcpy(&w, s, sizeof w);
            std::memcpy(o, &w, sizeof w);
            const quint64 wide = w & high;
            if (wide == 0) {
                s += 8;
                o += 8;
                continue;
            }
            ascii = qsizetype(qCountTrailingZeroBits(wide) >> 3);
        } else {
            if (s == end)
                return o - out;
            // Fewer than eight bytes left, and the text's last eight hold
            // them: when those are all ASCII they are out's last eight as
            // well; otherwise the eight ending where the rest ends in out
            // are the bytes written before it, then the rest, stored as one
            // word (when eight were read and written before it).
            const qsizetype left = end - s;
            if (s - begin >= 8 - left && o - out >= 8 - left) {
                quint64 w, before;
                std::memcpy(&w, end - 8, sizeof w);
                if ((w & high) == 0) {
                    // All eight ASCII: in out they are the last eight too.
                    std::memcpy(o + left - 8, &w, sizeof w);
                    return o + left - out;
                }
                std::memcpy(&before, o + left - 8, sizeof before);
                const int keep = int(8 - left) * 8;
                const quint64 kept = (quint64(1) << keep) - 1;
                const quint64 merged = (before & kept) | (w & ~kept);
                std::memcpy(o + left - 8, &merged, sizeof merged);
                const quint64 wide = (w >> keep) & high;
                if (wide == 0)
                    return o + left - out;
                ascii = qsizetype(qCountTrailingZeroBits(wide) >> 3);
            } else {
                ascii = 0;
                for (; ascii < left && s[ascii] < 0x80; ++ascii)
                    o[ascii] = char(s[ascii]);
                if (ascii == left)
                    return o + left - out;
            }
        }
        s += ascii;
        o += ascii;
        // A run of syllables; anything else is not for here.
        if (!codes)
            return -1;
        // Two at a time while eight bytes are left to read.
        while (end - s >= 8) {
            quint64 w;
            std::memcpy(&w, s, sizeof w);
            if ((w & 0xC0C0F0C0C0F0ULL) != 0x8080E08080E0ULL)
                break;
            const unsigned i = unsigned((w & 0x0F) << 12 | (w >> 2 & 0xFC0) | (w >> 16 & 0x3F)) - 0xAC00;
            const unsigned j = unsigned((w >> 24 & 0x0F) << 12 | (w >> 26 & 0xFC0) | (w >> 40 & 0x3F)) - 0xAC00;
            if (i >= kSyllables || j >= kSyllables)
                break;
            std::memcpy(o, codes->code[i], 2);
            std::memcpy(o + 2, codes->code[j], 2);
            s += 6;
            o += 4;
        }
        while (s < end && *s >= 0x80) {
            if (end - s < 3)
                return -1;
            const unsigned b0 = s[0], b1 = s[1], b2 = s[2];
            const unsigned i = ((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F)) - 0xAC00;
            if ((b0 & 0xF0) != 0xE0 || ((b1 | b2 << 8) & 0xC0C0) != 0x8080 || i >= kSyllables)
                return -1;
            std::memcpy(o, codes->code[i], 2);
            s += 3;
            o += 2;
        }
    }
}

} // namespace platform::cp949
