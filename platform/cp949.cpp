#include "platform/cp949.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace platform::cp949 {
namespace {

// iconv descriptors are not thread-safe; conversions are short, so one lock
// per direction is enough.
struct Converter {
    iconv_t cd;
    std::mutex lock;
    Converter(const char *to, const char *from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

Converter &toCp949() {
    static Converter c("CP949", "UTF-8");
    return c;
}

Converter &fromCp949() {
    static Converter c("UTF-8", "CP949");
    return c;
}

// Converts one code point's UTF-8 bytes; false when the code page lacks it.
bool convertChunk(Converter &c, const char *in, size_t inLen, QByteArray &out) {
    char buf[16];
    char *src = const_cast<char *>(in);
    size_t srcLeft = inLen;
    char *dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return false;
    out.append(buf, static_cast<int>(dst - buf));
    return true;
}

} // namespace

QByteArray encode(const QString &text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    Converter &c = toCp949();
    std::lock_guard<std::mutex> guard(c.lock);
    const QByteArray utf8 = text.toUtf8();
    // Fast path: the whole text at once.
    {
        QByteArray whole(utf8.size() * 2 + 4, Qt::Uninitialized);
        char *src = const_cast<char *>(utf8.constData());
        size_t srcLeft = static_cast<size_t>(utf8.size());
        char *dst = whole.data();
        size_t dstLeft = static_cast<size_t>(whole.size());
        size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        if (r != static_cast<size_t>(-1) && srcLeft == 0) {
            whole.truncate(static_cast<int>(dst - whole.data()));
            return whole;
        }
    }
    // Slow path: character by character, '?' for what the code page lacks.
    for (int i = 0; i < text.size();) {
        int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray ch = text.mid(i, len).toUtf8();
        if (!convertChunk(c, ch.constData(), static_cast<size_t>(ch.size()), out))
            out.append('?');
        i += len;
    }
    return out;
}

bool tryDecode(const QByteArray &bytes, QString *out) {
    Converter &c = fromCp949();
    std::lock_guard<std::mutex> guard(c.lock);
    QByteArray utf8(bytes.size() * 3 + 4, Qt::Uninitialized);
    char *src = const_cast<char *>(bytes.constData());
    size_t srcLeft = static_cast<size_t>(bytes.size());
    char *dst = utf8.data();
    size_t dstLeft = static_cast<size_t>(utf8.size());
    size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(utf8.constData(), static_cast<int>(dst - utf8.data()));
    return true;
}

QString decode(const QByteArray &bytes) {
    QString whole;
    if (tryDecode(bytes, &whole))
        return whole;
    // Lenient: walk the bytes; ASCII passes, a lead byte takes its trail byte
    // when the pair decodes, anything else becomes U+FFFD.
    QString out;
    out.reserve(bytes.size());
    for (int i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.append(QChar(b));
            ++i;
            continue;
        }
        if (i + 1 < bytes.size()) {
            QString pair;
            if (tryDecode(bytes.mid(i, 2), &pair) && pair.size() == 1) {
                out.append(pair);
                i += 2;
                continue;
            }
        }
        out.append(QChar(0xFFFD));
        ++i;
    }
    return out;
}

int byteLength(const QString &text) { return encode(text).size(); }

namespace {

// The code page's bytes for each character of the basic plane, 256
// characters a page, each page asked of iconv the first time one of its
// characters is met (a Korean text meets the 44 pages of the syllables and
// a few of symbols). A code is 0 when the code page lacks the character
// (encode() writes '?'), below 0x100 a single byte, else lead byte * 256 +
// trail byte. ASCII never comes here: it is its own byte.
struct CodePage {
    quint16 code[256];
};

std::atomic<const CodePage *> g_pages[256];
std::mutex g_pagesLock;

// Appends the UTF-8 bytes of a character of the basic plane.
char *putUtf8(char *p, char32_t u) {
    if (u < 0x80) {
        *p++ = char(u);
    } else if (u < 0x800) {
        *p++ = char(0xC0 | (u >> 6));
        *p++ = char(0x80 | (u & 0x3F));
    } else {
        *p++ = char(0xE0 | (u >> 12));
        *p++ = char(0x80 | ((u >> 6) & 0x3F));
        *p++ = char(0x80 | (u & 0x3F));
    }
    return p;
}

const CodePage *makePage(unsigned page) {
    std::lock_guard<std::mutex> pages(g_pagesLock);
    if (const CodePage *known = g_pages[page].load(std::memory_order_acquire))
        return known;
    auto *made = new CodePage{};
    // Surrogates are no characters: their page stays empty (valid UTF-8
    // never holds them; the callers send such text the slow way).
    if (page < 0xD8 || page > 0xDF) {
        Converter &c = toCp949();
        std::lock_guard<std::mutex> guard(c.lock);
        // Most pages are whole in the code page, two bytes a character: one
        // conversion of the page then says it. Otherwise character by
        // character, as encode() converts them.
        bool whole = false;
        if (page != 0) {
            char in[256 * 3];
            char *end = in;
            for (char32_t u = 0; u < 256; ++u)
                end = putUtf8(end, char32_t(page) << 8 | u);
            unsigned char outBuf[256 * 2 + 16];
            char *src = in;
            size_t srcLeft = size_t(end - in);
            char *dst = reinterpret_cast<char *>(outBuf);
            size_t dstLeft = sizeof outBuf;
            const size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
            if (r != static_cast<size_t>(-1) && srcLeft == 0 && dst - reinterpret_cast<char *>(outBuf) == 512) {
                // Every character took at most two bytes, so each took two.
                for (int u = 0; u < 256; ++u)
                    made->code[u] = quint16(outBuf[2 * u] << 8 | outBuf[2 * u + 1]);
                whole = true;
            }
        }
        if (!whole) {
            for (char32_t u = (page == 0 ? 0x80 : 0); u < 256; ++u) {
                char in[4];
                const char *end = putUtf8(in, char32_t(page) << 8 | u);
                QByteArray out;
                if (convertChunk(c, in, size_t(end - in), out) && (out.size() == 1 || out.size() == 2))
                    made->code[u] = out.size() == 1 ? quint16(uchar(out[0]))
                                                    : quint16(uchar(out[0]) << 8 | uchar(out[1]));
            }
        }
    }
    g_pages[page].store(made, std::memory_order_release);
    return made;
}

inline quint16 codeOf(char32_t u) {
    const CodePage *p = g_pages[u >> 8].load(std::memory_order_acquire);
    if (!p)
        p = makePage(unsigned(u >> 8));
    return p->code[u & 0xFF];
}

// Eight bytes at a time while they are ASCII.
inline bool eightAscii(const uchar *s) {
    quint64 w;
    std::memcpy(&w, s, sizeof w);
    return (w & 0x8080808080808080ULL) == 0;
}

// The character of the basic plane that a two- or three-byte UTF-8
// sequence at s (before end) spells, and its length; 0 for anything else
// (a four-byte sequence, a surrogate, an overlong or broken one), which is
// left to QString's decoding and encode().
inline int basicCharacter(const uchar *s, const uchar *end, char32_t *u) {
    const uchar b = s[0];
    if (b >= 0xC2 && b <= 0xDF) {
        if (end - s < 2 || (s[1] & 0xC0) != 0x80)
            return 0;
        *u = char32_t(b & 0x1F) << 6 | (s[1] & 0x3F);
        return 2;
    }
    if ((b & 0xF0) == 0xE0) {
        if (end - s < 3 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80)
            return 0;
        const char32_t v = char32_t(b & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))
            return 0;
        *u = v;
        return 3;
    }
    return 0;
}

} // namespace

int byteLengthOfUtf8(QByteArrayView utf8) {
    const auto *s = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *end = s + utf8.size();
    qsizetype n = 0;
    while (s < end) {
        while (end - s >= 8 && eightAscii(s)) {
            s += 8;
            n += 8;
        }
        if (s == end)
            break;
        if (*s < 0x80) {
            ++s;
            ++n;
            continue;
        }
        char32_t u;
        const int len = basicCharacter(s, end, &u);
        if (len == 0)
            return byteLength(QString::fromUtf8(utf8));
        n += codeOf(u) >= 0x100 ? 2 : 1;
        s += len;
    }
    return int(n);
}

const SyllableCodes *syllableCodes() {
    static const SyllableCodes *const codes = [] {
        auto *made = new SyllableCodes;
        for (unsigned i = 0; i < kSyllables; ++i) {
            const quint16 code = codeOf(char32_t(0xAC00 + i));
            if (code < 0x100) {
                delete made;
                return static_cast<SyllableCodes *>(nullptr);
            }
            made->code[i][0] = uchar(code >> 8);
            made->code[i][1] = uchar(code);
        }
        return made;
    }();
    return codes;
}

qsizetype fromUtf8Into(QByteArrayView utf8, char *out) {
    const qsizetype quick = asciiAndSyllablesInto(utf8, out, syllableCodes());
    if (quick >= 0)
        return quick;
    // Any character of the basic plane by its page.
    const auto *s = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *end = s + utf8.size();
    char *o = out;
    while (s < end) {
        while (end - s >= 8 && eightAscii(s)) {
            std::memcpy(o, s, 8);
            s += 8;
            o += 8;
        }
        if (s == end)
            break;
        if (*s < 0x80) {
            *o++ = char(*s++);
            continue;
        }
        char32_t u;
        const int len = basicCharacter(s, end, &u);
        if (len == 0) {
            // Not text of the basic plane alone: as encode() has it (no
            // longer than the UTF-8: a replaced or unknown character is '?').
            const QByteArray bytes = encode(QString::fromUtf8(utf8));
            const qsizetype n = std::min<qsizetype>(bytes.size(), utf8.size());
            std::memcpy(out, bytes.constData(), size_t(n));
            return n;
        }
        const quint16 code = codeOf(u);
        if (code >= 0x100) {
            o[0] = char(code >> 8);
            o[1] = char(code);
            o += 2;
        } else {
            *o++ = code == 0 ? '?' : char(code);
        }
        s += len;
    }
    return o - out;
}

QByteArray fromUtf8(QByteArrayView utf8) {
    QByteArray out(utf8.size(), Qt::Uninitialized);
    out.truncate(fromUtf8Into(utf8, out.data()));
    return out;
}

qsizetype fromUtf16Into(QStringView text, char *out) {
    const char16_t *s = text.utf16();
    const char16_t *end = s + text.size();
    char *o = out;
    for (; s < end; ++s) {
        const char16_t u = *s;
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            // Beyond the basic plane, or a lone half: as encode() has it.
            const QByteArray bytes = encode(text.toString());
            const qsizetype n = std::min<qsizetype>(bytes.size(), 2 * text.size());
            std::memcpy(out, bytes.constData(), size_t(n));
            return n;
        }
        const quint16 code = codeOf(u);
        if (code >= 0x100) {
            o[0] = char(code >> 8);
            o[1] = char(code);
            o += 2;
        } else {
            *o++ = code == 0 ? '?' : char(code);
        }
    }
    return o - out;
}

namespace {

// Width in bytes of the character at i (a pair of surrogates is one '?'),
// and how many QChars it takes.
int charWidth(const QString &text, int i, int *units) {
    const QChar ch = text.at(i);
    *units = 1;
    if (ch.unicode() < 0x80)
        return 1;
    if (ch.isHighSurrogate() && i + 1 < text.size()) {
        *units = 2;
        return 1;
    }
    return encode(QString(ch)).size();
}

} // namespace

QString leftBytes(const QString &text, int maxBytes) {
    int n = 0;
    int i = 0;
    while (i < text.size()) {
        int units = 1;
        const int w = charWidth(text, i, &units);
        if (n + w > maxBytes)
            break;
        n += w;
        i += units;
    }
    return text.left(i);
}

QString midBytes(const QString &text, int start, int count) {
    const int from = qMax(1, start) - 1;
    const qint64 to = qint64(from) + qMax(0, count);
    QString out;
    int n = 0;
    for (int i = 0; i < text.size() && n < to;) {
        int units = 1;
        const int w = charWidth(text, i, &units);
        if (n >= from && n + w <= to)
            out.append(text.mid(i, units));
        n += w;
        i += units;
    }
    return out;
}

QByteArray fixedWidth(const QString &text, int width, char fill) {
    QByteArray b = encode(leftBytes(text, width));
    if (b.size() < width)
        b.append(QByteArray(width - b.size(), fill));
    return b;
}

} // namespace platform::cp949
