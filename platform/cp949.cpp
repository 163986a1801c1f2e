#include "platform/cp949.h"

#include <cerrno>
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
