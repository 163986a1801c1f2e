#pragma once
// Writer of the workbook files the module exports: a minimal worksheet stream
// of consecutive records (BOF, CODEPAGE, LABEL, NUMBER, EOF), numbers
// little-endian, text cells in code page 949, which the CODEPAGE record right
// after BOF names (949) so that readers decode the texts without being told. The records are gathered in a buffer of 4 MB
// and written to a temporary file beside the target each time it fills; the
// file is moved into place only when the last record is written, so a failed
// or abandoned write keeps the old file. Texts are converted into the
// record from their UTF-16 units or UTF-8 bytes: from UTF-8, ASCII and
// Hangul syllables in runs in line (platform::cp949::asciiAndSyllablesInto),
// any other text a character at a time from the code page's table
// (fromUtf8Into, fromUtf16Into).
//
//   BiffXlsFile xls(path);
//   if (!xls.begin()) ...;
//   xls.label(0, 0, title);  xls.number(3, 1, 12500);  ...
//   if (!xls.finish()) show(xls.errorString());
//
// The move is one step within the folder (an exchange with the old file,
// whose new name is then removed, or a rename when there is none): readers
// see the old file or the whole new one. The writer does not wait for the
// disk (no sync): an export is written again from the database whenever it
// is wanted.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtEndian>

#include "platform/cp949.h"

#include <algorithm>
#include <cstring>
#include <memory>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QTemporaryFile;

namespace app {

class BiffXlsFile {
public:
    enum class Status {
        Ok,
        NotStarted,     // a cell or finish() before begin()
        CannotWrite,    // creating, writing or moving the file into place failed
        TooManyRows,    // a row past the last one a sheet can address
        TooManyColumns, // a column past the last one a sheet can address
        OutOfOrder,     // cells must come row by row, left to right, once each
        Finished,       // a cell or begin() after finish() or cancel()
    };

    // Rows and columns are zero-based. A sheet addresses 65,536 rows (16 bits)
    // and, in the spreadsheet programs that read this format, 256 columns.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // A record's data length is 16 bits; longer texts are cut on a character
    // boundary so the record stays whole.
    static constexpr int MaxLabelBytes = 0xFFFF - 8;

    // Record numbers.
    static constexpr quint16 RecBof = 0x0809;
    static constexpr quint16 RecCodePage = 0x0042;
    static constexpr quint16 CodePage949 = 949;
    static constexpr quint16 RecLabel = 0x0204;
    static constexpr quint16 RecNumber = 0x0203;
    static constexpr quint16 RecEof = 0x000A;

    explicit BiffXlsFile(QString path);
    ~BiffXlsFile();   // an unfinished file is discarded; the old one stays
    BiffXlsFile(const BiffXlsFile &) = delete;
    BiffXlsFile &operator=(const BiffXlsFile &) = delete;

    // Opens the temporary file and writes BOF and CODEPAGE.
    bool begin();
    // A text cell (LABEL); an empty text gives a label of length 0.
    bool label(int row, int column, QStringView text);
    bool label(int row, int column, const QString &text) { return label(row, column, QStringView(text)); }
    // The same for text given as UTF-8, converted from its bytes straight
    // into the record (the record label() writes for its text).
    bool utf8Label(int row, int column, QByteArrayView utf8);
    // A number cell (NUMBER).
    bool number(int row, int column, double value);
    // Number cells in consecutive columns of one row, from firstColumn on:
    // the same records as number() for each, the cells' order and the
    // buffer's room looked at once for them all.
    bool numbers(int row, int firstColumn, const double *values, int count);
    // Whole numbers in consecutive columns of one row, each a NUMBER cell
    // (as number() of the value as a double); they must lie within +-2^53,
    // which a double holds exactly.
    bool wholeNumbers(int row, int firstColumn, const qint64 *values, int count);
    // NUMBER cells in consecutive columns of one row, from firstColumn on,
    // at most count, from whole numbers kept as 8 bytes each (in the
    // machine's order, one after the other from values), for as long as
    // cell i is one ((marks[i] & mask) == whole) and lies strictly within
    // +-limit (limit at most 2^53): each written as number() writes it.
    // Returns how many it wrote (0 when the first is not one: nothing is
    // taken), or -1 when the cells were refused (as number() refuses them).
    template <typename Mark>
    int wholeNumbersWhile(int row, int firstColumn, int count, qint64 limit, const char *values, const Mark *marks,
                          Mark mask, Mark whole);
    // The code page 949 bytes label() writes for a text (cut on a character
    // boundary when longer than a record holds).
    static QByteArray labelText(QStringView text);
    // A text cell of bytes labelText() made: the record label() writes for
    // their text.
    bool labelBytes(int row, int column, const QByteArray &cp949);
    // The LABEL record of a text that recurs, made once (keepLabel, at most
    // ShortLabel bytes of code page 949) and written at any cell
    // (keptLabel): the record labelBytes() writes for those bytes, copied in
    // whole pieces of 16 with the cell's place put in.
    static constexpr qsizetype ShortLabel = 128;
    struct KeptLabel {
        qsizetype size = 0;   // of the record
        char record[(12 + ShortLabel + 15) / 16 * 16] = {};
    };
    static void keepLabel(KeptLabel &kept, const char *cp949, qsizetype size);
    bool keptLabel(int row, int column, const KeptLabel &kept);
    // Writes EOF and moves the file into place.
    bool finish();
    // Drops what was written; the old file stays.
    void cancel();

    Status status() const { return m_status; }
    bool ok() const { return m_error.isEmpty(); }
    // The failure in the module's words; empty while all is well.
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    qint64 bytesWritten() const { return m_written; }

    // The bytes of single records, for tests and for tools that build streams.
    static QByteArray bofRecord();
    static QByteArray codePageRecord();
    // BOF and CODEPAGE: the first bytes of every file the writer makes.
    static QByteArray streamStart() { return bofRecord() + codePageRecord(); }
    static QByteArray labelRecord(int row, int column, const QByteArray &cp949Text);
    static QByteArray numberRecord(int row, int column, double value);
    static QByteArray eofRecord();

    // The records are written out whenever this much is gathered (fewer,
    // larger writes cost the system less than many small ones; the export
    // benches' plain write uses the same pieces, bench_ratio::kExportPiece).
    static constexpr qsizetype WriteSize = 4 * 1024 * 1024;

private:
    // The buffer holds WriteSize and one record more.
    static constexpr qsizetype kChunk = WriteSize;
    static constexpr qsizetype kBuffer = kChunk + 12 + MaxLabelBytes + 64;

    // Whether the next cell may go at (row, column); takes it when so. Cells
    // are numbered row by row, so "after the last one" is one comparison.
    bool takes(int row, int column) {
        const int cell = row * MaxColumns + column;
        if (m_status != Status::Ok || unsigned(row) >= unsigned(MaxRows) || unsigned(column) >= unsigned(MaxColumns) ||
            cell <= m_lastCell)
            return false;
        m_lastCell = cell;
        return true;
    }
    // The first eight bytes of a cell record: number, length, row, column.
    static void putCellHead(char *p, quint16 record, qsizetype length, int row, int column) {
        qToLittleEndian<quint64>(quint64(record) | quint64(quint16(length)) << 16 | quint64(quint16(row)) << 32 |
                                     quint64(quint16(column)) << 48,
                                 p);
    }
    // Sets the status and message of a cell that was not taken; false.
    bool refuse(int row, int column);
    static void putLabelHeader(char *p, int row, int column, qsizetype length) {
        putCellHead(p, RecLabel, 8 + length, row, column);
        // cell format index 0, then the text's length
        qToLittleEndian<quint32>(quint32(quint16(length)) << 16, p + 8);
    }
    // The LABEL of a text that is not all ASCII (the cell's place taken).
    bool encodedLabel(int row, int column, QStringView text);
    // The LABEL of UTF-8 longer than a record holds (cut; the place taken).
    bool longUtf8Label(int row, int column, QByteArrayView utf8);
    // A LABEL record of n code page 949 bytes at the end of the buffer (the
    // cell's place already taken).
    bool putLabel(int row, int column, const char *cp949, qsizetype n);
    template <typename Value>
    bool putNumbers(int row, int firstColumn, const Value *values, int count);
    // Copies n UTF-16 units as bytes to out, eight at a time where it can;
    // false when one of them is not ASCII (out then holds no meaning).
    static bool copyAscii(const char16_t *src, qsizetype n, char *out) {
        qsizetype i = 0;
#ifdef __SSE2__
        __m128i any = _mm_setzero_si128();
        for (; i + 8 <= n; i += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
            any = _mm_or_si128(any, units);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(units, units));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, _mm_set1_epi16(qint16(0xFF80))),
                                              _mm_setzero_si128())) != 0xFFFF)
            return false;
#endif
        char16_t rest = 0;
        for (; i < n; ++i) {
            rest |= src[i];
            out[i] = static_cast<char>(src[i]);
        }
        return rest < 0x80;
    }
    bool flush();
    bool fail(Status status, const QString &message);

    QString m_path;
    QString m_target;   // the file the path names (a link followed)
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    Status m_status = Status::NotStarted;
    QString m_error;
    int m_lastCell = -1;   // row * MaxColumns + column of the last cell
    qint64 m_written = 0;
    const platform::cp949::SyllableCodes *m_syllables = platform::cp949::syllableCodes();
};

inline bool BiffXlsFile::number(int row, int column, double value) {
    if (!takes(row, column))
        return refuse(row, column);
    char *p = m_buffer.get() + m_used;
    m_used += 18;
    putCellHead(p, RecNumber, 14, row, column);
    qToLittleEndian<quint16>(0, p + 8);   // cell format index
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, p + 10);
    return m_used < kChunk || flush();
}

template <typename Value>
inline bool BiffXlsFile::putNumbers(int row, int firstColumn, const Value *values, int count) {
    if (count <= 0)
        return true;
    if (!takes(row, firstColumn))
        return refuse(row, firstColumn);
    if (count > MaxColumns - firstColumn)
        return refuse(row, MaxColumns);   // past the last column
    m_lastCell = row * MaxColumns + firstColumn + count - 1;
    // At most 256 records of 18 bytes: the room past kChunk holds them.
    char *p = m_buffer.get() + m_used;
    const quint64 head = quint64(RecNumber) | quint64(14) << 16 | quint64(quint16(row)) << 32;
    for (int i = 0; i < count; ++i, p += 18) {
        qToLittleEndian<quint64>(head | quint64(quint16(firstColumn + i)) << 48, p);
        qToLittleEndian<quint16>(0, p + 8);   // cell format index
        const double value = static_cast<double>(values[i]);
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, p + 10);
    }
    m_used += qsizetype(count) * 18;
    return m_used < kChunk || flush();
}

template <typename Mark>
inline int BiffXlsFile::wholeNumbersWhile(int row, int firstColumn, int count, qint64 limit, const char *values,
                                          const Mark *marks, Mark mask, Mark whole) {
    if (count <= 0)
        return 0;
    const int first = row * MaxColumns + firstColumn;
    if (m_status != Status::Ok || unsigned(row) >= unsigned(MaxRows) || unsigned(firstColumn) >= unsigned(MaxColumns) ||
        first <= m_lastCell) {
        refuse(row, firstColumn);
        return -1;
    }
    if (count > MaxColumns - firstColumn) {
        refuse(row, MaxColumns);   // past the last column
        return -1;
    }
    // At most 256 records of 18 bytes: the room past kChunk holds them.
    char *const start = m_buffer.get() + m_used;
    char *p = start;
    quint64 head = quint64(RecNumber) | quint64(14) << 16 | quint64(quint16(row)) << 32 |
                   quint64(quint16(firstColumn)) << 48;
    const quint64 bias = quint64(limit - 1), width = quint64(2 * limit - 1);
    int i = 0;
    for (; i < count; ++i, p += 18, values += 8, head += quint64(1) << 48) {
        qint64 v;
        std::memcpy(&v, values, sizeof v);
        if ((marks[i] & mask) != whole || quint64(v) + bias >= width)
            break;
        qToLittleEndian<quint64>(head, p);
        qToLittleEndian<quint16>(0, p + 8);   // cell format index
        const double d = static_cast<double>(v);
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        qToLittleEndian(bits, p + 10);
    }
    if (i == 0)
        return 0;
    m_lastCell = first + i - 1;
    m_used += p - start;
    return m_used < kChunk || flush() ? i : -1;
}

inline bool BiffXlsFile::numbers(int row, int firstColumn, const double *values, int count) {
    return putNumbers(row, firstColumn, values, count);
}

inline bool BiffXlsFile::wholeNumbers(int row, int firstColumn, const qint64 *values, int count) {
    return putNumbers(row, firstColumn, values, count);
}

inline void BiffXlsFile::keepLabel(KeptLabel &kept, const char *cp949, qsizetype size) {
    size = std::min(size, ShortLabel);
    putLabelHeader(kept.record, 0, 0, size);
    std::memcpy(kept.record + 12, cp949, size_t(size));
    kept.size = 12 + size;
}

inline bool BiffXlsFile::keptLabel(int row, int column, const KeptLabel &kept) {
    if (!takes(row, column))
        return refuse(row, column);
    // The buffer has room for a whole piece past any record it takes.
    char *p = m_buffer.get() + m_used;
    for (qsizetype at = 0; at < kept.size; at += 16)
        std::memcpy(p + at, kept.record + at, 16);
    qToLittleEndian<quint32>(quint32(quint16(row)) | quint32(quint16(column)) << 16, p + 4);
    m_used += kept.size;
    return m_used < kChunk || flush();
}

inline bool BiffXlsFile::putLabel(int row, int column, const char *cp949, qsizetype n) {
    char *p = m_buffer.get() + m_used;
    putLabelHeader(p, row, column, n);
    std::memcpy(p + 12, cp949, size_t(n));
    m_used += 12 + n;
    return m_used < kChunk || flush();
}

inline bool BiffXlsFile::labelBytes(int row, int column, const QByteArray &cp949) {
    if (!takes(row, column))
        return refuse(row, column);
    return putLabel(row, column, cp949.constData(), std::min<qsizetype>(cp949.size(), MaxLabelBytes));
}

inline bool BiffXlsFile::utf8Label(int row, int column, QByteArrayView utf8) {
    if (!takes(row, column))
        return refuse(row, column);
    if (utf8.size() > MaxLabelBytes)
        return longUtf8Label(row, column, utf8);
    // The code page takes no more bytes than UTF-8: the record has room.
    char *p = m_buffer.get() + m_used;
    qsizetype n = platform::cp949::asciiAndSyllablesInto(utf8, p + 12, m_syllables);
    if (n < 0)
        n = platform::cp949::fromUtf8Into(utf8, p + 12);
    putLabelHeader(p, row, column, n);
    m_used += 12 + n;
    return m_used < kChunk || flush();
}

inline bool BiffXlsFile::label(int row, int column, QStringView text) {
    if (!takes(row, column))
        return refuse(row, column);
    // Most cells are plain ASCII (numbers as text, codes, dates): those bytes
    // are the characters themselves, copied while they are checked.
    const qsizetype n = text.size();
    if (n > MaxLabelBytes)
        return encodedLabel(row, column, text);
    char *p = m_buffer.get() + m_used;
    if (!copyAscii(text.utf16(), n, p + 12))
        return encodedLabel(row, column, text);
    putLabelHeader(p, row, column, n);
    m_used += 12 + n;
    return m_used < kChunk || flush();
}

} // namespace app
