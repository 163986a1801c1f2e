/*
 * Builds the grid's column presets and converts between a cell's stored text and the text it
 * shows. A numeric format, made only of '#', '0', ',' and '.', rounds to its count of decimal
 * places and groups thousands when it holds a comma; any other format is a mask whose placeholders
 * take the stored characters in order, with its literals placed between them. displayText formats
 * per call, with the last mask's layout cached per thread by maskLayout, while ShownText lays out
 * a column's format once and reuses its buffers across rows. parseDigits reads plain stored digits
 * without a cleaned copy, and parseInt64 falls back to Qt's parser for anything else.
 */
#include "platform/grid/cell_format.h"
#include "platform/thousands.h"

#include <QLocale>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

bool isIntegerType(DataType t) {
    switch (t) {
    case DataType::Byte:
    case DataType::Short:
    case DataType::Small:
    case DataType::Word:
    case DataType::Long:
    case DataType::Int64:
        return true;
    default:
        return false;
    }
}

// Float is numeric but not integer; Date, Time, Text and Boolean are neither.
bool isNumericType(DataType t) { return isIntegerType(t) || t == DataType::Float; }

GridColumn &GridColumn::withFooter(FooterKind k, const QString &textOrFormat) {
    // A Text footer keeps the string as its caption, every other kind as its format; the column is
    // returned for chaining.
    footer.kind = k;
    if (k == FooterKind::Text)
        footer.text = textOrFormat;
    else
        footer.format = textOrFormat;
    return *this;
}

namespace cols {

GridColumn Text(const QString &name, const QString &title, int width) {
    GridColumn c;
    c.name = name;
    c.title = title;
    c.width = width;
    return c;
}

GridColumn Integer(const QString &name, const QString &title, int width) {
    GridColumn c = Text(name, title, width);
    c.type = DataType::Int64;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn Money(const QString &name, const QString &title, int width, FooterKind footer) {
    GridColumn c = Integer(name, title, width);
    // Thousands grouping without decimals, in the cells and in the footer.
    c.format = QStringLiteral("#,##0");
    c.footer.kind = footer;
    c.footer.format = QStringLiteral("#,##0");
    return c;
}

GridColumn Float(const QString &name, const QString &title, int width) {
    GridColumn c = Text(name, title, width);
    c.type = DataType::Float;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn Date(const QString &name, const QString &title, int width) {
    GridColumn c = Text(name, title, width);
    c.type = DataType::Date;
    c.alignment = Qt::AlignCenter;
    c.format = QStringLiteral("9999-99-99");
    c.editMask = QStringLiteral("9999-99-99");
    // Stored as the eight digits without literals, "20240131" showing as "2024-01-31".
    c.dataWidth = 8;
    return c;
}

GridColumn Time(const QString &name, const QString &title, int width) {
    GridColumn c = Text(name, title, width);
    c.type = DataType::Time;
    c.alignment = Qt::AlignCenter;
    c.format = QStringLiteral("99:99");
    c.editMask = QStringLiteral("99:99");
    // Four stored digits, "0930" showing as "09:30".
    c.dataWidth = 4;
    return c;
}

GridColumn Check(const QString &name, const QString &title, int width) {
    GridColumn c = Text(name, title, width);
    c.type = DataType::Boolean;
    c.alignment = Qt::AlignCenter;
    return c;
}

} // namespace cols

namespace cellfmt {

QString thousands(qint64 value) { return formatThousands(value); }

static QString cellfmtCleanNumber(const QString &text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t;
}

qint64 parseInt64(const QString &text, bool *ok) {
    // Stored numbers are plain digits: read those without a cleaned copy.
    qint64 plain = 0;
    // Takes an optional '-' and up to 18 digits; "1,234", " 12" or a 19-digit value go to the
    // cleaned parse, which drops blanks at the ends and commas.
    if (parseDigits(text, &plain)) {
        if (ok)
            *ok = true;
        return plain;
    }
    bool good = false;
    const qint64 v = cellfmtCleanNumber(text).toLongLong(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

double parseDouble(const QString &text, bool *ok) {
    bool good = false;
    const double v = cellfmtCleanNumber(text).toDouble(&good);
    // An infinite or NaN result sets *ok false.
    if (ok)
        *ok = good && std::isfinite(v);
    return good ? v : 0.0;
}

QString digitsText(qint64 value) {
    // Twenty characters fit the longest value, "-9223372036854775808".
    char16_t buf[20];
    char16_t *end = buf + 20, *p = end;
    // The magnitude as unsigned, so that the smallest value has one too.
    quint64 v = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // A do-while, so zero gives "0".
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

bool parseDigits(QStringView text, qint64 *value) {
    const char16_t *p = text.utf16();
    const char16_t *end = p + text.size();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    // Refuses empty text, a lone "-" and more than 18 digits, so v stays below 10^18 and never
    // overflows.
    if (p == end || end - p > 18)
        return false;
    quint64 v = 0;
#if defined(__SSE2__)
    // Eight characters a step: every lane less '0' must be at most 9; the
    // digits are then joined in pairs and the pairs in fours.
    while (end - p >= 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // A character below '0' wraps to a large lane, so only true digits leave zero after the
        // saturating subtraction of 9.
        const __m128i d = _mm_sub_epi16(x, _mm_set1_epi16(0x30));
        const __m128i over = _mm_subs_epu16(d, _mm_set1_epi16(9));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF)
            return false;
        // For "12345678" the pairs are 12, 34, 56, 78; packed to 16 bits, as none passes 99, they
        // join to 1234 and 5678, and v gains 12345678.
        const __m128i pairs = _mm_madd_epi16(d, _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1));
        const __m128i fours =
            _mm_madd_epi16(_mm_packs_epi32(pairs, pairs), _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
        const quint64 high = quint32(_mm_cvtsi128_si32(fours));
        const quint64 low = quint32(_mm_cvtsi128_si32(_mm_srli_si128(fours, 4)));
        v = v * 100000000 + high * 10000 + low;
        p += 8;
    }
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Four characters a step, each in a 16-bit lane of one word (the first
    // character in the lowest lane): every lane must be 0x0030..0x0039.
    constexpr quint64 kHigh = 0xFFF0FFF0FFF0FFF0ULL;
    constexpr quint64 kZeros = 0x0030003000300030ULL;
    constexpr quint64 kSix = 0x0006000600060006ULL;
    while (end - p >= 4) {
        quint64 x;
        std::memcpy(&x, p, sizeof x);
        // The first test keeps lanes 0x0030..0x003F; adding 6 lifts 0x003A..0x003F to 0x0040 or
        // more, failing the second, and no lane carries into the next.
        if ((x & kHigh) != kZeros || ((x + kSix) & kHigh) != kZeros)
            return false;
        const quint64 d = x - kZeros;
        // Lane 0: d0 * 10 + d1, lane 2: d2 * 10 + d3 (no lane passes 99).
        const quint64 pairs = d * 10 + (d >> 16);
        // For "2024", lane 0 holds 20 and lane 2 holds 24, adding 2024; lanes 1 and 3 stay below
        // 100 and are masked off.
        v = v * 10000 + (pairs & 0xFFFF) * 100 + ((pairs >> 32) & 0xFFFF);
        p += 4;
    }
#endif
    for (; p != end; ++p) {
        // Unsigned, so characters below '0' wrap above 9 and are refused too.
        const unsigned d = unsigned(*p) - u'0';
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    if (value)
        *value = negative ? -qint64(v) : qint64(v);
    return true;
}

bool isNumericFormat(const QString &format) {
    // "#,##0.00" is numeric; the date mask "9999-99-99" is not, and "," alone is not, having no
    // digit place.
    if (format.isEmpty())
        return false;
    bool digit = false;
    for (QChar c : format) {
        if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            digit = true;
        else if (c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return digit;
}

int decimalsOf(const QString &format) {
    const int dot = int(format.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return 0;
    int n = 0;
    // Counts digit places after the first point: "#,##0.00" gives 2, "#,##0" gives 0.
    for (int i = dot + 1; i < format.size(); ++i)
        if (format.at(i) == QLatin1Char('0') || format.at(i) == QLatin1Char('#'))
            ++n;
    return n;
}

QString applyNumericFormat(const QString &raw, const QString &format) {
    const QString t = cellfmtCleanNumber(raw);
    // Text blank after cleaning, like text that is no number below, comes back as given.
    if (t.isEmpty())
        return raw;
    const bool grouping = format.contains(QLatin1Char(','));
    const int decimals = decimalsOf(format);
    bool isInt = false;
    const qint64 iv = t.toLongLong(&isInt);
    // A whole value under a format without decimals skips the double and keeps all 64 bits of
    // precision.
    if (isInt && decimals == 0)
        return grouping ? thousands(iv) : QString::number(iv);
    bool isNum = false;
    const double dv = t.toDouble(&isNum);
    if (!isNum || !std::isfinite(dv))
        return raw;
    if (decimals == 0) {
        // Whole-number format of a fraction: rounded half away from zero.
        const double r = std::round(dv);
        // Below 9e18 the rounded value fits in qint64; beyond it, it is written ungrouped.
        // "1234.5" under "#,##0" rounds to 1235 and shows "1,235".
        if (std::fabs(r) < 9.0e18)
            return grouping ? thousands(qint64(r)) : QString::number(qint64(r));
        return QString::number(r, 'f', 0);
    }
    QString s = QString::number(dv, 'f', decimals);
    if (!grouping)
        return s;
    const int dot = int(s.indexOf(QLatin1Char('.')));
    const QString whole = s.left(dot);
    bool ok = false;
    const qint64 w = whole.toLongLong(&ok);
    // A whole part beyond qint64 stays ungrouped.
    if (!ok)
        return s;
    QString head = thousands(w);
    // "-0.4" under "#,##0.00" gives "-0.40", whose whole part "-0" reads as 0 and would lose its
    // sign in thousands, so the sign is put back.
    if (w == 0 && whole.startsWith(QLatin1Char('-')))
        head = QStringLiteral("-0");
    return head + s.mid(dot);
}

// Walks the mask, calling f(isPlaceholder, character) for each position.
template <typename F>
static void cellfmtWalkMask(const QString &mask, F f) {
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // A backslash makes the next character a literal; a trailing lone backslash is judged like
        // any other character.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            f(false, mask.at(++i));
            continue;
        }
        f(isMaskPlaceholder(c), c);
    }
}

int maskLength(const QString &mask) {
    int n = 0;
    cellfmtWalkMask(mask, [&](bool ph, QChar) { n += ph ? 1 : 0; });
    return n;
}

namespace mask_detail {

// A mask laid out once: the text of a fully filled mask with the literals in
// place, and where each stored character goes. Masks are few (dates, times,
// registration numbers) and asked for again and again.
struct MaskLayout {
    QString mask;
    QString filled;                 // literals in place, placeholders blank
    std::vector<qsizetype> places;   // position in `filled` of each placeholder
};

MaskLayout layOut(const QString &mask) {
    MaskLayout l;
    l.mask = mask;
    const char16_t *m = reinterpret_cast<const char16_t *>(mask.constData());
    const qsizetype n = mask.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = m[i];
        if (c == u'\\' && i + 1 < n) {
            l.filled += QChar(m[++i]);
        } else if (isMaskPlaceholder(QChar(c))) {
            // Each placeholder is a blank in filled and records its position there.
            l.places.push_back(l.filled.size());
            l.filled += QLatin1Char(' ');
        } else {
            l.filled += QChar(c);
        }
    }
    return l;
}

const MaskLayout &maskLayout(const QString &mask) {
    thread_local MaskLayout last;
    // One entry per thread, reused only when mask shares the cached string's data and size, as
    // copies of one column format do. A mask with no placeholders is laid out again on every call.
    // The reference holds until this thread asks for another mask.
    if (last.mask.constData() == mask.constData() && last.mask.size() == mask.size() && !last.places.empty())
        return last;
    last = layOut(mask);
    return last;
}

} // namespace mask_detail

void applyMask(QStringView raw, const QString &mask, QString &out) {
    if (mask.isEmpty()) {
        out = raw.toString();
        return;
    }
    const mask_detail::MaskLayout &l = mask_detail::maskLayout(mask);
    const qsizetype placed = std::min<qsizetype>(raw.size(), qsizetype(l.places.size()));
    // Reached when raw is empty or the mask has no placeholder; only then are raw's characters
    // kept, all lying beyond the mask.
    if (placed == 0) {
        // No placeholder reached: only characters beyond the mask remain.
        out = l.places.empty() ? raw.toString() : QString();
        return;
    }
    // The literals up to the last placed character, the stored characters in
    // their slots, then whatever the mask has no room for.
    const qsizetype end = l.places[size_t(placed - 1)] + 1;
    const qsizetype rest = raw.size() - placed;
    out.resize(end + rest);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    std::memcpy(o, l.filled.constData(), size_t(end) * sizeof(char16_t));
    const char16_t *r = raw.utf16();
    for (qsizetype k = 0; k < placed; ++k)
        o[l.places[size_t(k)]] = r[k];
    if (rest > 0)
        std::memcpy(o + end, r + placed, size_t(rest) * sizeof(char16_t));
}

QString applyMask(const QString &raw, const QString &mask) {
    if (mask.isEmpty())
        return raw;
    QString out;
    applyMask(raw, mask, out);
    return out;
}

QString stripMask(const QString &masked, const QString &mask, QChar blank) {
    if (mask.isEmpty())
        return masked;
    QString out;
    int pos = 0;
    bool aligned = true;
    cellfmtWalkMask(mask, [&](bool ph, QChar c) {
        // Once the text leaves the mask, the walk takes nothing more.
        if (!aligned || pos >= masked.size())
            return;
        const QChar m = masked.at(pos);
        if (ph) {
            // A blank or a space in a placeholder slot is no stored character.
            if (m != blank && m != QLatin1Char(' '))
                out += m;
            ++pos;
        } else if (m == c) {
            ++pos;
        } else {
            // The text does not follow the mask (typed without literals):
            // keep what is left, less the blanks.
            aligned = false;
        }
    });
    // The unmatched rest, e.g. "1234" typed without the colon under "99:99": "12" match, ':'
    // misses at '3', and "34" is appended, giving "1234".
    if (pos < masked.size()) {
        for (int i = pos; i < masked.size(); ++i) {
            const QChar m = masked.at(i);
            if (m != blank && m != QLatin1Char(' '))
                out += m;
        }
    }
    return out;
}

QString toQtInputMask(const QString &mask, QChar blank) {
    // Literals that Qt's input-mask syntax reads as mask characters get a backslash.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    QString out;
    cellfmtWalkMask(mask, [&](bool ph, QChar c) {
        if (ph) {
            switch (c.unicode()) {
            case '0': out += QLatin1Char('9'); break;   // digit required
            case '9': out += QLatin1Char('0'); break;   // digit permitted
            case '#': out += QLatin1Char('#'); break;
            case 'L': out += QLatin1Char('A'); break;
            case 'l': out += QLatin1Char('a'); break;
            case 'A': out += QLatin1Char('N'); break;
            case 'a': out += QLatin1Char('n'); break;
            case 'C': out += QLatin1Char('X'); break;
            // Any other placeholder becomes Qt's optional any-character place.
            default: out += QLatin1Char('x'); break;
            }
        } else {
            if (qtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    });
    // Qt's input mask ends with ';' and the character shown in unfilled places.
    out += QLatin1Char(';');
    out += blank;
    return out;
}

bool usesThousands(const GridColumn &column) {
    return isNumericFormat(column.format) && column.format.contains(QLatin1Char(','));
}

// The result is raw itself or scratch, so both must outlive its use; without a format raw comes
// back uncopied, and a check column shows nothing.
const QString &displayText(const GridColumn &column, const QString &raw, QString &scratch) {
    if (column.type == DataType::Boolean) {
        scratch.clear();
        return scratch;
    }
    if (raw.isEmpty() || column.format.isEmpty())
        return raw;
    if (isNumericFormat(column.format))
        scratch = applyNumericFormat(raw, column.format);
    else
        applyMask(raw, column.format, scratch);
    return scratch;
}

ShownText::ShownText(const GridColumn &column) : m_format(column.format) {
    if (column.type == DataType::Boolean) {
        m_kind = Kind::Nothing;
    } else if (m_format.isEmpty()) {
        m_kind = Kind::Stored;
    } else if (isNumericFormat(m_format)) {
        m_kind = Kind::Numeric;
    } else {
        // Laid out once per column here, apart from maskLayout's cache.
        const mask_detail::MaskLayout l = mask_detail::layOut(m_format);
        // A format without placeholders shows the stored text unchanged, as applyMask does.
        m_kind = l.places.empty() ? Kind::MaskLiterals : Kind::Mask;
        m_filled.assign(reinterpret_cast<const char16_t *>(l.filled.constData()),
                        reinterpret_cast<const char16_t *>(l.filled.constData()) + l.filled.size());
        m_places = l.places;
    }
}

// The view points into raw, m_text or m_out, so it holds only until the next call or until raw
// changes.
QStringView ShownText::operator()(const QString &raw) {
    switch (m_kind) {
    case Kind::Nothing:
        return {};
    case Kind::Stored:
    case Kind::MaskLiterals:   // no placeholder: the text as stored
        return raw;
    case Kind::Numeric:
        if (raw.isEmpty())
            return raw;
        m_text = applyNumericFormat(raw, m_format);
        return m_text;
    case Kind::Mask:
        break;
    }
    // As applyMask: the literals up to the last placed character, the stored
    // characters in their slots, then whatever the mask has no room for.
    const qsizetype placed = std::min<qsizetype>(raw.size(), qsizetype(m_places.size()));
    if (placed == 0)
        return raw;   // empty
    const qsizetype end = m_places[size_t(placed - 1)] + 1;
    const qsizetype rest = raw.size() - placed;
    // m_out only grows, so later rows reuse the longest row's storage.
    if (m_out.size() < size_t(end + rest))
        m_out.resize(size_t(end + rest));
    char16_t *o = m_out.data();
    std::memcpy(o, m_filled.data(), size_t(end) * sizeof(char16_t));
    const char16_t *r = reinterpret_cast<const char16_t *>(raw.constData());
    for (qsizetype k = 0; k < placed; ++k)
        o[m_places[size_t(k)]] = r[k];
    if (rest > 0)
        std::memcpy(o + end, r + placed, size_t(rest) * sizeof(char16_t));
    return QStringView(o, end + rest);
}

QString displayText(const GridColumn &column, const QString &raw) {
    if (raw.isEmpty() || column.type == DataType::Boolean)
        return column.type == DataType::Boolean ? QString() : raw;
    if (column.format.isEmpty())
        return raw;
    if (isNumericFormat(column.format))
        return applyNumericFormat(raw, column.format);
    return applyMask(raw, column.format);
}

} // namespace cellfmt
} // namespace platform
